/*
 * Shows the duct named by g.CurrentId with its airflow, hood, cross-section, elbows, friction and
 * predicted or measured values, and takes direct edits of length, Fmisc, an angle and the size
 * freeze. BuildControls creates the widgets once under fixed object names; UpdateDuctInputsScreen
 * finds them by those names and fills them from the global model after recomputing the system.
 * Loading, a project change, a list click, a finished edit and a timer all lead to that refresh.
 * The list's rows follow listOfDucts_ in order, so a clicked row is an index into that vector.
 */
#include "screens/quickinput/duct_overview_screen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <cmath>

#include "engine/computeduct.h"
#include "engine/ductoverview.h"
#include "engine/entrycheck.h"
#include "engine/geometry.h"
#include "files/savedproject.h"
#include "engine/hoods.h"
#include "engine/system.h"
#include "screens/help/layout_help_topics.h"
#include "model/elbows.h"
#include "model/errortrap.h"
#include "model/keptdesign.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/canvas.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/behind.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"
#include "screens/layout/schematic_fragment.h"
#include "shell/switchforms.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmDuctInputs";
constexpr int kClientWidth = 11450;
constexpr int kClientHeight = 6320;
// In milliseconds: the screen refreshes itself every 3.5 seconds while the timer runs.
constexpr int kTimerInterval = 3500;
constexpr int kCaptionGap = 120;  // between a caption's text and its value

// The compact fragment is drawn in the coordinates of its frame as designed;
// the canvas shows them from this corner, below the frame's title and 400
// twips further right, beside a list wide enough for its lines.
constexpr int kCanvasLeft = 1900, kCanvasTop = 200, kCanvasWidth = 4080, kCanvasHeight = 1000;
// The least width of the list; AssignItemsToList widens it for longer lines.
constexpr int kListWidth = 1700;
constexpr QPointF kCanvasOrigin{1500, 80};

const QColor kBackColour(255, 192, 128);  // light orange behind white frames

// Unit kinds of the values shown.
constexpr Int kNoUnit = 0, kSmallLength = 2, kRoughnessUnit = 3, kLength = 4, kVelocity = 5, kAirflow = 6,
              kPressure = 7, kArea = 9;

// Turns a box number into its place 0 to 2 in boxes_. Any number other than the length and Fmisc
// boxes lands on the angle box's place, so callers must pass one of the three known numbers.
int BoxSlot(int index) { return index == DuctOverviewScreen::kLengthBox ? 0 : index == DuctOverviewScreen::kFmiscBox ? 1 : 2; }

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Shown(Single value, int width, Int unitKind, bool withUnit = false) {
    return Q(FnFormatValue(value, width, unitKind, withUnit));
}

}  // namespace

DuctOverviewScreen::DuctOverviewScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = platform::ColouredPanel(this, kBackColour);
    QFont font = client->font();
    font.setPointSize(8);
    client->setFont(font);
    // The panel has to belong to the window before BuildControls runs, since that method already
    // looks up labels by searching the window's children.
    setCentralWidget(client);
    BuildControls(client);
    menus::SetHelpTopics(*this, DuctOverviewHelpTopics());

    // Created stopped. Load starts it after the first values are shown, and Unloading stops it so
    // that no timed refresh runs while the screen is being taken down.
    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(kTimerInterval);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // The client height leaves out the menu bar, so its height is added; without it the lowest
    // frames would be cut off.
    resize(platform::TwipsToPixelsX(kClientWidth, this),
           platform::TwipsToPixelsY(kClientHeight, this) + menuBar()->sizeHint().height());
}

// The name is the key by which Label() finds the label later, so it must be unique in the window
// and match the text used in UpdateDuctInputsScreen. The label is returned so that a tooltip can
// be set in the same statement.
QLabel* DuctOverviewScreen::AddLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                                     int width) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    SetGeometryTwips(label, left, top, width, 250);
    return label;
}

// Makes a button that leads to the screen named by target. The click handler keeps the pointer and
// not a copy of the text, so target must outlive the button, as a string literal does.
QPushButton* DuctOverviewScreen::AddButton(QWidget* parent, const QString& name, const QString& caption, int left,
                                           int top, int width, const char* target, bool refreshFirst) {
    auto* button = new platform::CommandButton(caption, parent);
    button->setObjectName(name);
    SetGeometryTwips(button, left, top, width, 400);
    // A caption that wraps onto two lines at the smallest readable size gets
    // the height they need.
    button->GrowToFitCaption();
    connect(button, &QPushButton::clicked, this, [this, target, refreshFirst] {
        // The refresh recomputes the system as well as the display, so the screen opened next
        // starts from freshly computed values when the computation succeeds.
        if (refreshFirst) UpdateDuctInputsScreen();
        SwitchForms(this, target);
    });
    return button;
}

// Creates the frames and their contents at fixed twip positions. Labels made with an empty text
// get theirs from UpdateDuctInputsScreen, which also decides which frames are visible for the
// active duct.
void DuctOverviewScreen::BuildControls(QWidget* client) {
    const auto frame = [client](const char* name, const char* caption, int left, int top, int width, int height) {
        auto* f = new QGroupBox(QString::fromLatin1(caption), client);
        f->setObjectName(QString::fromLatin1(name));
        // Without the fill the white background set next would not be painted, and the orange
        // panel would show through.
        f->setAutoFillBackground(true);
        platform::SetBackColour(f, Qt::white);
        SetGeometryTwips(f, left, top, width, height);
        return f;
    };

    // The list of ducts and the compact fragment.
    QGroupBox* ids = frame("frmId", "ID for run of duct ", 120, 60, 6050, 1500);
    list_ = new QListWidget(ids);
    list_->setObjectName("LstBoxBody");
    list_->setToolTip("scroll then click on available ducts");
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetGeometryTwips(list_, 120, 240, kListWidth, 1160);
    // Connected to the user's click and not to a change of the current row, so refilling the list
    // does not change the active duct.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LstBoxBody_Click(list_->row(item)); });
    canvas_ = new platform::Canvas(ids);
    canvas_->setObjectName("Fragment");
    SetGeometryTwips(canvas_, kCanvasLeft, kCanvasTop, kCanvasWidth, kCanvasHeight);
    // Shifts the drawing so that the point (1500, 80) of the frame's designed coordinates falls on
    // the canvas's corner.
    canvas_->SetOrigin(kCanvasOrigin);
    fragment_ = new layout::SchematicFragment(canvas_, layout::StandardSetup(FragmentHost::DuctInputs), [this] {
        UpdateDuctInputsScreen();
        DrawLocalSchematic();
    });

    QGroupBox* airflow = frame("fraAirflow", "Minimum Airflow based on:", 6290, 60, 5040, 1500);
    AddButton(airflow, "cmdGetAirflow", "Input Q ,T", 120, 280, 1200, "frmGetAirflow", true);
    AddLabel(airflow, "lblDuctInputs(0)", "Qstd", 1450, 280, 1000);
    AddLabel(airflow, "zzzzzzz(29)", "Qalt", 2500, 280, 1000);
    AddLabel(airflow, "lblDuctInputs(30)", "Qact", 3550, 280, 1000);
    // The values stand at 1450, 2500 and 3550, each under its caption Qstd, Qalt or Qact.
    for (int i = 0; i < 3; ++i) AddLabel(airflow, QString("lblQvalues(%1)").arg(i), "", 1450 + 1050 * i, 540, 1000);
    AddLabel(airflow, "lblUnits(0)", "cfm", 4550, 540, 450);
    AddLabel(airflow, "lblDuctInputs(1)", "Tdb", 120, 880, 900);
    AddLabel(airflow, "lblDuctInputs(16)", "RH", 1250, 880, 900);
    AddLabel(airflow, "lblDuctInputs(2)", "w", 2380, 880, 900);
    AddLabel(airflow, "lblDuctInputs(20)", "df", 3510, 880, 900);
    AddLabel(airflow, "lblTdb", "", 120, 1140, 700);
    AddLabel(airflow, "lblUnits(20)", "F", 830, 1140, 300);
    AddLabel(airflow, "lblRelHum", "", 1250, 1140, 1000);
    AddLabel(airflow, "lblHumidityMassRatio", "", 2380, 1140, 1000);
    AddLabel(airflow, "lblDF", "", 3510, 1140, 1000);

    QGroupBox* hood = frame("fraHoodParameters(0)", "Hood parameters", 120, 1640, 5520, 1430);
    AddButton(hood, "cmdGetFhood", "Input hood losses", 120, 280, 1600, "frmFhood", false);
    AddLabel(hood, "lblDuctInputs(7)", "Hood entry coeff.", 120, 760, 1500);
    // Shows g.Fhood less 1 and not below 0: a stored 1.5 reads 0.5.
    AddLabel(hood, "lblFhood", "", 1700, 760, 800);
    AddLabel(hood, "lblDuctInputs(8)", "Hood filter (SPo)", 120, 1060, 1500);
    Label("lblDuctInputs(8)")->setToolTip("SP across a filter in the hood");
    AddLabel(hood, "lblSPfilter", "", 1700, 1060, 700)->setToolTip("SP across a filter in the hood");
    AddLabel(hood, "lblUnits(8)", "", 2450, 1060, 700);
    auto* slot = new QGroupBox("Slot", hood);
    slot->setObjectName("fraSlot");
    SetGeometryTwips(slot, 3300, 200, 2100, 1150);
    AddLabel(slot, "lblDuctInputs(9)", "Open area", 100, 260, 950);
    // The unit given here lasts until the first refresh, which writes the slot's area together
    // with its unit into this label. The velocity label below works the same way.
    AddLabel(slot, "lblUnits(9)", "sqft", 1050, 260, 1000);
    AddLabel(slot, "lblDuctInputs(10)", "Min. vel.", 100, 540, 950);
    AddLabel(slot, "lblUnits(10)", "fpm", 1050, 540, 1000);
    AddLabel(slot, "lblDuctInputs(11)", "Fslot", 100, 820, 950);
    AddLabel(slot, "lblFslot", "", 1050, 820, 1000);

    QGroupBox* section = frame("Frame3", "Duct cross-section ", 6290, 1640, 5040, 1540);
    AddButton(section, "cmdGetDuctSize(2)", "Input duct cross-sectional data", 120, 280, 2500, "frmDuctSize", false);
    chkFixDuctSize_ = new QCheckBox("Freeze dimensions", section);
    chkFixDuctSize_->setObjectName("chkFixDuctSize");
    chkFixDuctSize_->setToolTip("Program will not re-size while fixed");
    SetGeometryTwips(chkFixDuctSize_, 2750, 310, 2200, 300);
    // The clicked signal comes from the user alone; setChecked does not raise it, so a refresh
    // that sets the box does not call the handler.
    connect(chkFixDuctSize_, &QCheckBox::clicked, this, [this](bool checked) { chkFixDuctSize_Click(checked); });
    AddLabel(section, "lblDuctInputs(3)", "Duct diameter", 120, 760, 1200);
    AddLabel(section, "lblDuctInputs(4)", "Duct width", 120, 1020, 1200);
    AddLabel(section, "lblDuctInputs(5)", "Min. velocity", 2550, 760, 1200);
    AddLabel(section, "lblDuctInputs(6)", "Resulting vel.", 2550, 1020, 1200);
    AddLabel(section, "lblDuctSize(0)", "", 1350, 760, 1150);
    AddLabel(section, "lblDuctSize(1)", "", 1350, 1020, 1150);
    AddLabel(section, "lblDuctSize(2)", "", 3750, 760, 1200);
    AddLabel(section, "lblDuctSize(3)", "", 3750, 1020, 1200);
    AddLabel(section, "lblDuctSize(4)", "", 120, 1250, 2400);

    QGroupBox* elbows = frame("fraElbows(13)", "For elbows in this run ", 120, 3160, 5700, 1200);
    AddButton(elbows, "cmdGetFelbow(0)", "Input Elbows", 120, 280, 1300, "frmFelbows", true);
    // The caption labels' numbers do not follow the angles, so this table pairs them. The value
    // labels are numbered plainly: 0 to 5 for 15 to 90 degrees and 6 for the total, which is the
    // order of the counts in UpdateDuctInputsScreen.
    const int captionIndex[7] = {23, 24, 25, 26, 32, 27, 21};
    const char* angles[7] = {"15", "30", "45", "60", "75", "90", "Total"};
    for (int k = 0; k < 7; ++k) {
        AddLabel(elbows, QString("lblDuctInputs(%1)").arg(captionIndex[k]), angles[k], 1550 + 580 * k, 280, 560);
        AddLabel(elbows, QString("lblNelbows(%1)").arg(k), "", 1550 + 580 * k, 540, 560);
    }
    Label("lblDuctInputs(21)")->setToolTip("No. of 90degree elbows with same loss");
    AddLabel(elbows, "lblDuctInputs(14)", "Felbow =", 120, 860, 1000)
        ->setToolTip("loss coefficient for one 90degree elbow");
    AddLabel(elbows, "lblFelbow", "", 1150, 860, 900);

    QGroupBox* friction = frame("Frame5", "Friction loss ", 6290, 3220, 5040, 1020);
    AddButton(friction, "cmdGetFelbow(1)", "Input Roughness", 120, 280, 1600, "frmFelbows", true);
    AddLabel(friction, "lblUnits(13)", "", 1800, 330, 3150);
    AddLabel(friction, "lblDuctInputs(12)", "Duct length", 120, 700, 1100);
    AddLabel(friction, "lblUnits(12)", "ft", 2400, 700, 500);

    QGroupBox* misc = frame("fraMiscCoefficient", "Miscellaneous Coefficient", 6290, 4300, 2460, 1050);
    AddButton(misc, "cmdJunction(0)", "Fmisc =", 100, 280, 1000, "frmJunctionMisc", false);
    AddLabel(misc, "lblDuctInputs(15)", "Fmiscellaneous", 100, 740, 2200)->setToolTip("other loss coefficients");
    QGroupBox* angle = frame("fraTaperLatAngle", "Entry angle in degrees", 8870, 4300, 2460, 1050);
    AddButton(angle, "cmdJunction(1)", "Lateral Angle =", 100, 280, 1400, "frmJunctionMisc", false);
    AddLabel(angle, "lblDuctInputs(28)", "Angle in degrees", 100, 740, 2300);

    const struct {
        int index;
        QWidget* parent;
        int left, top, width;
        const char* tip;
    } boxes[3] = {{kLengthBox, friction, 1300, 680, 1000, nullptr},  // just below the Roughness button
                  {kFmiscBox, misc, 1200, 310, 1100, "other loss coefficients"},
                  {kAngleBox, angle, 1600, 310, 700, nullptr}};
    for (const auto& b : boxes) {
        auto* box = new QLineEdit(b.parent);
        box->setObjectName(QString("txtRunVar(%1)").arg(b.index));
        if (b.tip) box->setToolTip(QString::fromLatin1(b.tip));
        SetGeometryTwips(box, b.left, b.top, b.width, 330);
        // Copied so that the handler holds the number itself; the table it comes from is gone when
        // this method returns.
        const int index = b.index;
        // The signal can come for Enter and again when the focus leaves. The handler clears the
        // box's modified flag, so a second signal for the same entry does nothing.
        connect(box, &QLineEdit::editingFinished, this, [this, index] { txtRunVar_LostFocus(index); });
        boxes_[static_cast<std::size_t>(BoxSlot(index))] = box;
    }

    QGroupBox* measured = frame("fraMeasuredValues", "Measured values", 120, 4440, 5700, 1300);
    AddButton(measured, "cmdMearedValues", "Input measured values", 120, 280, 2000, "frmMeas", false);
    // The values stand clear of the longer caption, a blank's width or more
    // beyond it, whatever width the font gives it.
    const QString captions[2] = {"Duct velocity", "Hood static pressure"};
    const QFontMetrics metrics(measured->font());
    const int captionTwips =
        platform::PixelsToTwipsX(std::max(metrics.horizontalAdvance(captions[0]), metrics.horizontalAdvance(captions[1])),
                                 measured);
    // With a widest caption of 1600 twips the sum is 1840 and the values stay at 1850; with 1800
    // they move to 2040. Their right edge stays at 3300, where the next column starts, so a wider
    // caption takes its room from the values.
    const int valuesLeft = std::max(1850, 120 + captionTwips + kCaptionGap);
    AddLabel(measured, "lblDuctInputs(17)", captions[0], 120, 760, valuesLeft - 120);
    AddLabel(measured, "lblUnits(17)", "fpm", valuesLeft, 760, 3300 - valuesLeft);
    AddLabel(measured, "lblDuctInputs(18)", captions[1], 120, 1020, valuesLeft - 120);
    AddLabel(measured, "lblUnits(18)", "", valuesLeft, 1020, 3300 - valuesLeft);
    AddLabel(measured, "lblDuctInputs(19)", "Static Pr. at end", 3300, 760, 1700);
    AddLabel(measured, "lblUnits(19)", "in.wg", 3300, 1020, 1700);

    QGroupBox* sums = frame("Frame2", "sum of coefficients", 6290, 5430, 5040, 760);
    AddLabel(sums, "lblDuctInputs(13)", "CFsum=", 120, 320, 800);
    AddLabel(sums, "lblCFsum", "", 950, 320, 1300);
    AddLabel(sums, "lblDuctInputs(22)", "SPrun=", 2400, 320, 800);
    AddLabel(sums, "lblSPrun", "", 3230, 320, 1600);
}

QLineEdit* DuctOverviewScreen::txtRunVar(int index) const { return boxes_.at(static_cast<std::size_t>(BoxSlot(index))); }

// These three lookups return null for an unknown name, and their callers use the result unchecked.
// Renaming a widget in BuildControls therefore means changing each place that asks for it.
QLabel* DuctOverviewScreen::Label(const QString& name) const { return findChild<QLabel*>(name); }
QGroupBox* DuctOverviewScreen::Frame(const QString& name) const { return findChild<QGroupBox*>(name); }
QPushButton* DuctOverviewScreen::Button(const QString& name) const { return findChild<QPushButton*>(name); }

// The order counts: the list is made first because the active duct is chosen from it, the system
// is computed before its values are shown, and the timer starts last.
void DuctOverviewScreen::Load() {
    g.CurrentMainScreenName = kScreenName;
    const int freeWidth = platform::DisplayWidthTwips() - WidthTwips();
    const int freeHeight = platform::DisplayHeightTwips() - HeightTwips();
    // With 3000 twips free the window stands 1000 from the edge. If it is larger than the display,
    // say by 600, it moves to -300, so the excess is shared by both sides.
    MoveTwips(freeWidth > 0 ? freeWidth / 3 : freeWidth / 2, freeHeight > 0 ? freeHeight / 3 : freeHeight / 2);
    // (The standard menus' load emptied the help channel.)

    makeListOfDucts();
    AssignItemsToList();
    g.CurrentId = FnOverviewActiveId(g.CurrentId, listOfDucts_);
    // The system as the recompute leaves it: the screen shows its model.
    RunUnderErrorTrap("Form_Load in frmDuctInputs", [] { ComputeSystemChecked(); });
    UpdateDuctInputsScreen();
    DrawLocalSchematic();
    timer_->start();
}

void DuctOverviewScreen::Unloading() { timer_->stop(); }

// Clearing the flag has two effects: txtRunVar_LostFocus drops the text instead of storing it in
// the new project, and the next refresh may overwrite it.
void DuctOverviewScreen::ForgetProject() {
    // An entry begun in a box was for a duct of the project shown.
    for (QLineEdit* box : boxes_) box->setModified(false);
}

// Repeats the steps of Load that depend on the project, without moving the window or starting the
// timer.
void DuctOverviewScreen::ShowProject() {
    if (isUnloading()) return;
    makeListOfDucts();
    AssignItemsToList();
    // A duct that left the system (or the project) is active no longer: the
    // load's rule picks one the list holds. Behind another screen, that
    // screen's active duct stays.
    if (!FnShownBehindAnother(*this)) {
        Int active = g.CurrentId;
        // An id in range whose duct is gone becomes 0 before the choice is made. The range test
        // comes first because the id is an index into IdInUse.
        if (active >= 1 && active <= kMaxDuctId && !g.IdInUse[active]) active = 0;
        g.CurrentId = FnOverviewActiveId(active, listOfDucts_);
    }
    RunUnderErrorTrap("ShowProject in frmDuctInputs", [] { ComputeSystemChecked(); });
    UpdateDuctInputsScreen();
    DrawLocalSchematic();
}

// If the active duct already suits this screen's list, nothing is redrawn. Otherwise the id is set
// first, since ShowProject recomputes and fills the screen for g.CurrentId.
void DuctOverviewScreen::SwitchedTo() {
    if (isUnloading()) return;
    // Behind another screen it showed that screen's active duct as it was.
    const Int chosen = FnOverviewActiveId(g.CurrentId, listOfDucts_);
    if (chosen == g.CurrentId) return;
    g.CurrentId = chosen;
    ShowProject();
    NoteShowsCurrentValues();
}

void DuctOverviewScreen::makeListOfDucts() { listOfDucts_ = MakeListOfOverviewDucts(); }

// Rows are added in the order of listOfDucts_ and none is left out; LstBoxBody_Click relies on
// this to turn a row into a duct.
void DuctOverviewScreen::AssignItemsToList() {
    list_->clear();
    for (Int id : listOfDucts_) {
        // The type's whole name: cut to 8 letters, "FanExhaust" read "FanExhau".
        list_->addItem(Q(Str(int{id}) + "  " + FnDuctTypeName(id)));
    }
    // The list as wide as its longest line and its scroll bar; the fragment
    // beside it gives way.
    int widest = 0;
    for (int i = 0; i < list_->count(); ++i)
        widest = std::max(widest, list_->fontMetrics().horizontalAdvance(list_->item(i)->text()));
    // The sum is taken in pixels, with 12 to spare beside the text, scroll bar and frame, and then
    // converted to twips.
    const int needed = platform::PixelsToTwipsX(widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                                    2 * list_->frameWidth() + 12,
                                                this);
    const int listWidth = std::max(kListWidth, needed);
    SetGeometryTwips(list_, 120, 240, listWidth, 1160);
    // A list 1700 wide gives 120 + 1700 + 80 = 1900, the canvas's usual left edge. A list 2200
    // wide moves it to 2400 and narrows the canvas from 4080 to 3580, so its right edge stays at
    // 5980.
    const int canvasLeft = std::max(kCanvasLeft, 120 + listWidth + 80);
    SetGeometryTwips(canvas_, canvasLeft, kCanvasTop, kCanvasWidth - (canvasLeft - kCanvasLeft), kCanvasHeight);
}

void DuctOverviewScreen::DrawLocalSchematic() {
    fragment_->Draw();
}

void DuctOverviewScreen::Timer1_Timer() { UpdateDuctInputsScreen(); }

void DuctOverviewScreen::SetBox(int index, const std::string& text) {
    // What the user is typing stays until the edit ends (Escape ends it
    // with the text from before).
    QLineEdit* box = txtRunVar(index);
    if (box->isModified()) return;
    const QSignalBlocker block(box);
    // Setting the text also clears the modified flag, so text written by the program is not taken
    // for a user's entry in txtRunVar_LostFocus.
    box->setText(Q(text));
}

// Computes the system, then fills the controls from the model's arrays at the active duct.
// Visibility is first set by whether the duct is a branch entry, and the measured-values part
// further down may hide the hood and airflow frames again, so that part must stay after the hood
// part.
void DuctOverviewScreen::UpdateDuctInputsScreen() {
    const Int c = g.CurrentId;
    menus::SetCaption(*this, "mnuDuctId", "     Duct ID= " + Str(int{c}));
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);
    // A project that cannot be computed still shows the hood end's rows,
    // with the airflows the computation could not work out left at 0.
    OverviewDuct duct;
    // The successful computation replaces the whole of duct, so this value counts when the
    // computation stops before that.
    duct.branchEntry = FnIsOverviewBranchEntry(c);
    RunUnderErrorTrap("UpdateDuctInputsScreen in frmDuctInputs", [&duct, c] {
        ComputeSystem();
        duct = ComputeOverviewDuct(c);
    });
    menus::RefreshStandardMenus(*this);

    // The angle offered for input.
    const OverviewAngle angle = FnOverviewAngle(c);
    Frame("fraTaperLatAngle")->setVisible(angle.shown);
    if (angle.shown) Label("lblDuctInputs(28)")->setText(Q(angle.caption));
    SetBox(kAngleBox, angle.shown ? Str(FnValueOfVariableNo(angle.varNo, angle.id)) : std::string());

    // Cross-section.
    Label("lblDuctSize(0)")->setText(Shown(g.Dia[c], 6, kSmallLength, true));
    // A duct of any shape but rectangular or flat oval is round: it has no width.
    const bool hasWidth = g.Shape[c] == 2 || g.Shape[c] == 3;
    // Width is read for shape codes 2 and 3 alone; for other shapes 0 is passed, so a width still
    // stored for the duct does not appear.
    Label("lblDuctSize(1)")->setText(Shown(hasWidth ? g.Width[c] : Single(0), 6, kSmallLength, true));
    Label("lblDuctSize(2)")->setText(Shown(g.Vt[c], 6, kVelocity, true));
    Label("lblDuctSize(3)")->setText(Shown(g.Vint[c], 6, kVelocity, true));
    Label("lblDuctSize(1)")->setVisible(g.Shape[c] != 1);
    Label("lblDuctInputs(4)")->setVisible(g.Shape[c] > 1);
    Label("lblDuctSize(4)")->setText(Q("Shape: " + FnShapeName(c)));
    {
        const QSignalBlocker block(chkFixDuctSize_);
        chkFixDuctSize_->setChecked(g.FixedSize[c] != 0);
    }

    // Hood end rows and the airflow.
    QGroupBox* hood = Frame("fraHoodParameters(0)");
    // Visibility is set both ways at each refresh, because the same widgets serve whichever duct
    // is picked next.
    for (QWidget* w : std::initializer_list<QWidget*>{hood, Label("lblUnits(0)"), Label("lblUnits(18)"),
                                                      Label("lblDuctInputs(18)"), Button("cmdGetAirflow")})
        w->setVisible(duct.branchEntry);
    Label("lblUnits(0)")->setText(Q(FnUnitLabel(kAirflow)));
    Label("lblQvalues(0)")->setText(Shown(g.Qdry[c], 5, kAirflow));
    Label("lblQvalues(1)")->setText(Shown(duct.qAltitude, 5, kAirflow));
    Label("lblQvalues(2)")->setText(Shown(duct.qActual, 5, kAirflow));
    Label("lblTdb")->setText(Shown(g.Tdb[c], 4, kNoUnit));
    Label("lblRelHum")->setText(Shown(g.RelHum[c], 3, kNoUnit));
    Label("lblHumidityMassRatio")->setText(Shown(g.H2O[c], 5, kNoUnit));
    Label("lblDF")->setText(Shown(g.DenF[c], 5, kNoUnit));

    // Hood, filter and slot.
    Label("lblFhood")->setText(Shown(std::max(0.0f, g.Fhood[c] - 1), 5, kNoUnit));
    const bool filter = g.HasHoodFilter[c] != 0;
    for (const char* name : {"lblSPfilter", "lblUnits(8)", "lblDuctInputs(8)"}) Label(name)->setVisible(filter);
    // The sign is dropped: a stored -0.5 and a stored 0.5 both read 0.5.
    Label("lblSPfilter")->setText(Shown(std::fabs(g.SPfixed[c]), 5, kPressure));
    Label("lblUnits(8)")->setText(Q(FnUnitLabel(kPressure)));
    Frame("fraSlot")->setVisible(g.SlotComputedVariable[c] > 0);
    // The hood frame's size depends on the duct, so it is worked out and applied again at each
    // refresh; the call fills both members by reference.
    OverviewHoodFrameSize(c, hoodWidth_, hoodHeight_);
    SetGeometryTwips(hood, 120, 1640, hoodWidth_, hoodHeight_);
    Label("lblUnits(9)")->setText(Shown(g.SlotArea[c], 5, kArea, true));
    Label("lblUnits(10)")->setText(Shown(g.Vslot[c], 5, kVelocity, true));
    Label("lblFslot")->setText(Shown(g.Fslot[c], 5, kNoUnit));

    // Length, roughness, elbows and Fmisc.
    SetBox(kLengthBox, FnFormatValue(g.Length[c], 5, kLength));
    Label("lblUnits(12)")->setText(Q(FnUnitLabel(kLength)));
    Label("lblUnits(13)")->setText(Shown(g.Roughness[c], 8, kRoughnessUnit, true));
    Label("lblFelbow")->setText(Shown(g.Fel[c], 5, kNoUnit));
    SetBox(kFmiscBox, FnFormatValue(g.Fmisc[c], 5, kNoUnit));
    // The order must match the angle captions in BuildControls: counts[2] is the number of 45
    // degree elbows and goes to lblNelbows(2), under "45".
    const Int counts[6] = {g.NEL15[c], g.NEL30[c], g.NEL45[c], g.NEL60[c], g.NEL75[c], g.NEL90[c]};
    for (int k = 0; k < 6; ++k) Label(QString("lblNelbows(%1)").arg(k))->setText(Q(Str(int{counts[k]})));
    // The total comes from FnElbowCount and not from adding up the six counts.
    Label("lblNelbows(6)")->setText(Q(Str(int{FnElbowCount(c)})));

    // Predicted or measured values.
    QGroupBox* measured = Frame("fraMeasuredValues");
    QLabel* velocity = Label("lblUnits(17)");
    QLabel* hoodSP = Label("lblUnits(18)");
    // One frame serves both modes. Each branch sets the title, the visibility and the texts it
    // needs, so that a change of mode between two refreshes leaves nothing of the other mode
    // behind. The airflow frame, for one, is shown again nowhere but in the first branch.
    if (g.UseMeasuredValues == 0) {
        measured->setTitle("Predicted");
        if (duct.branchEntry) hood->show();
        Frame("fraAirflow")->show();
        velocity->show();
        velocity->setText(Shown(g.Vint[c], 5, kVelocity, true));
        if (duct.branchEntry) hoodSP->setText(Shown(FnHoodEntryLoss(c), 5, kPressure, true));
        Label("lblUnits(19)")->setText(Shown(std::fabs(g.DuctSP[c]), 6, kPressure, true));
    } else {
        measured->setTitle("Measured values");
        // Velocity and hood pressure are shown for a branch entry alone; the static pressure at
        // the end is shown for any duct.
        const bool hoodEnd = FnIsBranchEntry(c) != 0;
        velocity->setVisible(hoodEnd);
        hoodSP->setVisible(hoodEnd);
        velocity->setText(Shown(g.Vmeas[c], 6, kVelocity, true));
        hoodSP->setText(Shown(g.MeasSPh[c], 6, kPressure, true));
        Label("lblUnits(19)")->setText(Shown(std::fabs(g.MeasSPend[c]), 6, kPressure, true));
        hood->hide();
        Frame("fraAirflow")->hide();
    }
    Label("lblCFsum")->setText(Shown(g.SumCF[c], 6, kNoUnit, true));
    Label("lblSPrun")->setText(Shown(g.SPrun[c], 6, kPressure, true));

    // The fragment shows the duct the values are of.
    fragment_->Draw();
}

// Gives the number of the variable a box edits and, through id, the duct it belongs to. Length and
// Fmisc belong to the active duct; the angle may belong to another one. A return of 0 means there
// is nothing to store, as when no angle is offered.
Int DuctOverviewScreen::VariableOfBox(int index, Int& id) const {
    id = g.CurrentId;
    switch (index) {
        case kLengthBox: return 317;
        case kFmiscBox: return 322;
        case kAngleBox: {
            const OverviewAngle angle = FnOverviewAngle(g.CurrentId);
            id = angle.id;
            return angle.shown ? angle.varNo : Int{0};
        }
        default: return 0;
    }
}

// Names the entry for messages, as in "Duct length of duct 12". An angle of the active duct is
// called a junction entry angle, and one held by another duct a taper angle.
std::string DuctOverviewScreen::BoxName(int index, Int id) const {
    const char* quantity = index == kLengthBox ? "Duct length" : index == kFmiscBox ? "Fmisc" : id == g.CurrentId ? "Junction entry angle" : "Taper angle";
    return std::string(quantity) + " of duct " + std::to_string(id);
}

// Takes an entry from text to model: reads it, checks it, stores it, recomputes the duct and then
// the system, and refreshes the screen. A refusal from the check or from the store ends up in the
// same message, and an empty refusal means the step went through.
void DuctOverviewScreen::txtRunVar_LostFocus(int index) {
    // Nothing typed, or taken back by Escape: nothing to store (not even the
    // text shown, which rounds the value).
    QLineEdit* box = txtRunVar(index);
    if (!box->isModified()) return;
    // Cleared before anything else. The message box below takes the focus and could raise the
    // signal again, and the closing refresh can write the model's value into the box only when it
    // is not marked as modified.
    box->setModified(false);
    Int id = 0;
    const Int varNo = VariableOfBox(index, id);
    // The number is read as every entry of the program reads one; text that
    // is none and a minus sign where the quantity cannot be negative are
    // refused with the reason, and so is a value the system cannot be
    // computed with. A value beyond the quantity's limits is stored (this
    // screen shows no verdict), and so is the 0 of a box left empty.
    // The length may be typed with its unit ("7.5 ft"), as the label beside it shows it.
    const std::string typed = FnNumberTextWithoutUnit(box->text().toStdString(),
                                                      index == kLengthBox ? Int{kLength} : Int{0});
    // The range is tested before id is used as an index. When the box has no variable or the duct
    // is not in use, nothing is stored and no message appears; the refresh just restores the box.
    const bool duct = varNo != 0 && id >= 1 && id <= 1000 && g.IdInUse[id] != 0;
    std::string refusal = duct ? FnVariableEntryRefusal(typed, varNo, id, BoxName(index, id), true) : "";
    if (duct && refusal.empty()) {
        // An empty box that passed the check has no number to read and so becomes 0.
        const auto number = static_cast<Single>(FnReadTypedNumber(typed, true).value_or(0));
        refusal = FnStoreUnlessUncomputable(
            [varNo, id, number] {
                Single value = number, display = number;
                AssignValueToVariableNo(varNo, id, value, display);
                // The entry angle shows the lateral angle typed at once.
                if (varNo == 346) g.EntryAngle[id] = g.LateralAngle[id];
                ComputeVelocityAndVP(g.CurrentId);
            },
            typed, BoxName(index, id));
        // The duct is computed alone first, and the whole system only if that succeeded. The flag
        // starts as false, so a computation that does not finish leaves the system step out.
        if (refusal.empty()) {
            bool computed = false;
            DoCommandOrTellWhyNot(
                [&computed] {
                    computed = RunUnderErrorTrap("txtRunVar_LostFocus in frmDuctInputs",
                                                 [] { ComputeDuct(g.CurrentId, kFalse); });
                },
                BoxName(index, id));
            if (computed) RunUnderErrorTrap("txtRunVar_LostFocus in frmDuctInputs", [] { ComputeSystemChecked(); });
        }
    }
    if (!refusal.empty()) MsgBox(refusal, vbOKOnly + vbExclamation);
    // Also runs after a refusal, which puts the model's value back in place of the refused text.
    // After a stored entry it shows the value in the screen's own format.
    UpdateDuctInputsScreen();
    DrawLocalSchematic();
}

void DuctOverviewScreen::chkFixDuctSize_Click(bool checked) {
    const Int id = g.CurrentId;
    if (!DoCommandOrTellWhyNot([id, checked] { GiveFixedSize(id, checked ? kTrue : kFalse); },
                               "the size of duct " + std::to_string(id))) {
        // The click has already changed the check mark, so when the command fails the box is set
        // back to what the model holds.
        const QSignalBlocker block(chkFixDuctSize_);
        chkFixDuctSize_->setChecked(g.FixedSize[id] != 0);
    }
}

void DuctOverviewScreen::LstBoxBody_Click(int row) {
    // The row is checked against the vector because it is used directly as its index.
    if (row < 0 || row >= static_cast<int>(listOfDucts_.size())) return;
    // The click takes the focus from an edited box before it arrives here, so a pending entry is
    // stored for the duct it was typed for while g.CurrentId still names that duct.
    g.CurrentId = listOfDucts_[static_cast<std::size_t>(row)];
    // The screen shows the duct picked at once.
    UpdateDuctInputsScreen();
    DrawLocalSchematic();
}

}  // namespace tml
