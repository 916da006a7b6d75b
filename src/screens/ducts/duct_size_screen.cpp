#include "screens/ducts/duct_size_screen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

#include "engine/airflowbasis.h"
#include "engine/computeduct.h"
#include "engine/entrycheck.h"
#include "engine/geometry.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/savedproject.h"
#include "screens/help/duct_help_topics.h"
#include "model/errortrap.h"
#include "model/keptdesign.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/behind.h"
#include "shell/commands.h"
#include "shell/help_channel.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "shell/switchforms.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmDuctSize";

// The window, in twips: its height as designed.
constexpr int kWindowWidth = 8900;
constexpr int kWindowHeight = 6800;

// The sketch: where it stands, the gap between it and its marks, the
// sizes of the "D" and "W" buttons, the ID label and the two size boxes.
constexpr double kSketchLeft = 2260;
constexpr double kSketchTop = 1680;
constexpr double kGap = 60;
constexpr double kButtonSide = 375;
constexpr double kIdWidth = 600, kIdHeight = 240;
constexpr double kBoxWidth = 750, kBoxHeight = 300;
constexpr int kCanvasWidth = 4300, kCanvasHeight = 3240;

constexpr const char* kHeaders[DuctSizeScreen::kColumns] = {"ID",    "type of duct", "BasisOfQinput", "Qinput",
                                                            "Qfinal", "Dia",         "Width",         "Shape",
                                                            "Vtarget", "Vint"};
constexpr double kWidthFactors[DuctSizeScreen::kColumns] = {0.7, 1.45, 1.8, 1, 1, 0.8, 0.8, 1.2, 0.9, 0.9};

// The items of the airflow-basis popup, by code.
constexpr const char* kBasisItems[4] = {"Dry air \"corrected\" to N.T.P.", "Density includes elevation, only",
                                        "Air entering the duct", "Based on measured duct velocity"};
constexpr const char* kShapeItems[3] = {"Round", "Rectangular", "Flat oval"};

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Formatted(Single value, int width, Int unitKind) { return Q(FnFormatValue(value, width, unitKind, false)); }

// What a refusal calls the entry of a box.
std::string BoxWhat(int index, Int id) {
    static constexpr const char* kNames[DuctSizeScreen::kBoxes] = {"the diameter", "the width", "the minimum velocity",
                                                                   "the minimum airflow"};
    return std::string(kNames[index]) + " of duct " + std::to_string(id);
}

// Why a text typed into a box is no value of its variable ("" when it is):
// no number, too large to store, or negative; for a hood, a minimum airflow
// that is none (the next recompute would prepare the hood anew, replacing
// its airflow, temperature and humidity by the defaults'). An emptied box is
// 0 (a diameter of 0 is one not given, which the refresh sizes). A value
// outside the variable's limits is the user's to keep; the verdict colours
// flag it.
std::string BoxRefusal(int index, Int id, const std::string& typed) {
    const std::string what = BoxWhat(index, id);
    std::string refusal =
        FnVariableEntryRefusal(typed, DuctSizeScreen::FNVariableNoFromIndexNo(index), id, what, true);
    if (refusal.empty() && index == 3 && FnIsBranchEntry(id))
        refusal = FnAirflowEntryRefusal(typed, FnReadTypedNumber(typed, true).value_or(0), what, true);
    if (refusal.empty() && index == 3)
        refusal = FnHoodAirflowInputRefusal(
            id, {HoodAirflowInput::Kind::Airflow, FnStoredValueOfTyped(301, FnReadTypedNumber(typed, true).value_or(0))},
            what);
    return refusal;
}

}  // namespace

DuctSizeScreen::DuctSizeScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    BuildControls(client);
    BuildPopups();

    // "Table of recommended minimum duct velocities" opens that table; the
    // other topics go to the help screen, which lists the five of them.
    auto topics = DuctSizeHelpTopics();
    std::vector<std::string> titles;
    for (const auto& t : topics) titles.push_back(t.title);
    topics[2] = {};
    menus::SetHelpTopics(*this, titles, [this, topics](int topic) {
        if (topic == 2)
            SwitchForms(this, "frmVt");
        else
            menus::ShowHelp(*this, topics, topic);
    });
    ResizeTwips(kWindowWidth, kWindowHeight);
}

void DuctSizeScreen::BuildControls(QWidget* client) {
    // The sketch, its marks and the size boxes, in the screen's own twips.
    canvas_ = new platform::Canvas(client);
    canvas_->setObjectName("sketch");
    canvas_->SetBackColour(palette().color(QPalette::Window));
    SetGeometryTwips(canvas_, 0, 0, kCanvasWidth, kCanvasHeight);
    const char* tips[kBoxes] = {"Diameter of round or vertical dimension of flat oval or rectangular",
                                "Width of flat oval or rectangular duct",
                                "Minimum acceptable velocity in this duct (VT)",
                                "Minimum acceptable airflow  in the duct (VT)"};
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new QLineEdit(i < 2 ? canvas_->viewport() : client);
        box->setObjectName(QString("txtInput(%1)").arg(i));
        box->setAlignment(Qt::AlignCenter);
        box->setToolTip(tips[i]);
        box->setAutoFillBackground(true);
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString& text) { txtInput_Change(i, text); });
        connect(box, &QLineEdit::editingFinished, this, [this, i] { EndEntry(i); });
        platform::OnFocusChange(box, [this, i](bool gained) {
            if (!gained) txtInput_LostFocus(i);
        });
        boxes_[static_cast<std::size_t>(i)] = box;
    }

    cmdShape_ = new QPushButton(client);
    cmdShape_->setObjectName("cmdShape");
    cmdShape_->setToolTip("Click to toggle  choices: round, rectangular, or flat oval cross-sectional shape");
    SetGeometryTwips(cmdShape_, 2060, 3300, 1800, 375);
    connect(cmdShape_, &QPushButton::clicked, this, [this] { cmdShape_Click(); });

    // The inputs beside the sketch.
    for (int k = 0; k < 2; ++k) {
        auto* refresh = new QPushButton("Refresh", client);
        refresh->setObjectName(QString("cmdRefresh(%1)").arg(k));
        refresh->setToolTip("Update all calculations based on these inputs");
        connect(refresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
        refresh_[static_cast<std::size_t>(k)] = refresh;
    }
    SetGeometryTwips(refresh_[0], 4500, 120, 1300, 375);
    SetGeometryTwips(refresh_[1], 4500, 3300, 1300, 375);
    chkFixDuctSize_ = new QCheckBox("Freeze ('fix') dimensions", client);
    chkFixDuctSize_->setObjectName("chkFixDuctSize");
    chkFixDuctSize_->setToolTip(
        "Check to keep the program from changing the values above. Automatically checked if you input one of the "
        "values ");
    SetGeometryTwips(chkFixDuctSize_, 4500, 640, 3400, 285);
    connect(chkFixDuctSize_, &QCheckBox::clicked, this, [this] { chkFixDuctSize_Click(); });
    chkSetToMinVel_ = new QCheckBox("Minimum vel = default", client);
    chkSetToMinVel_->setObjectName("chkSetToMinVel");
    chkSetToMinVel_->setToolTip(
        "Check to set minimum velocity for this duct equal to the default minimum value");
    SetGeometryTwips(chkSetToMinVel_, 4500, 1000, 3400, 285);
    connect(chkSetToMinVel_, &QCheckBox::clicked, this, [this] { chkSetToMinVel_Click(); });
    auto* minV = new QLabel("min V for this id =", client);
    minV->setObjectName("lblMinV");
    SetGeometryTwips(minV, 4500, 1420, 1800, 285);
    SetGeometryTwips(boxes_[2], 6360, 1390, 900, 300);
    velocityUnit_ = new QLabel(client);
    velocityUnit_->setObjectName("lblUnits");
    SetGeometryTwips(velocityUnit_, 7320, 1420, 700, 285);
    // The minimum airflow under the minimum velocity, inside the window (it
    // had been designed below the window's lower edge, where no user saw it).
    auto* minQ = new QLabel("min Q for this id =", client);
    minQ->setObjectName("lblMinQ");
    SetGeometryTwips(minQ, 4500, 1800, 1800, 285);
    SetGeometryTwips(boxes_[3], 6360, 1770, 900, 300);
    airflowUnit_ = new QLabel(client);
    airflowUnit_->setObjectName("lblAirflowUnits");
    SetGeometryTwips(airflowUnit_, 7320, 1800, 700, 285);

    cmdAirflowBasedOn_ = new QPushButton("Toggle basis for QT", client);
    cmdAirflowBasedOn_->setObjectName("cmdAirflowBasedOn");
    cmdAirflowBasedOn_->setToolTip("click to select basis of airflow inputs from a menu");
    SetGeometryTwips(cmdAirflowBasedOn_, 4500, 2240, 2600, 375);
    connect(cmdAirflowBasedOn_, &QPushButton::clicked, this, [this] { cmdAirflowBasedOn_Click(); });
    cmdDiameterFile_ = new QPushButton(client);
    cmdDiameterFile_->setObjectName("CmdDiameterFile");
    cmdDiameterFile_->setToolTip("Click to select list of diameter files");
    SetGeometryTwips(cmdDiameterFile_, 4500, 2740, 4200, 375);
    connect(cmdDiameterFile_, &QPushButton::clicked, this, [this] { CmdDiameterFile_Click(); });

    grid_ = new platform::Grid(client);
    grid_->setObjectName("vsGridTable");
    SetGeometryTwips(grid_, 120, 3800, kWindowWidth - 240, 2500);
    grid_->SetEditable(false);  // a table to read and click: nothing typed into it is stored
    connect(grid_, &platform::Grid::CellClicked, this, [this](int, int) { vsGridTable_Click(); });
    connect(grid_, &platform::Grid::CurrentCellChanged, this, [this](int, int) {
        // A click raises its own event; the keys move the row.
        if (QApplication::mouseButtons() == Qt::NoButton) vsGridTable_RowChanged();
    });
}

void DuctSizeScreen::BuildPopups() {
    if (QMenu* menu = menus::Menu(*this, "mnuAirflowChoice")) {
        menu->setTitle("Basis of airflow input");
        for (int code = 0; code < 4; ++code) {
            QAction* item = menu->addAction(QString::fromLatin1(kBasisItems[code]));
            item->setObjectName(QString("mnuQchoice(%1)").arg(code));
            connect(item, &QAction::triggered, this, [this, code] { mnuQchoice_Click(code); });
        }
        connect(menu, &QMenu::aboutToHide, this, [this] {
            // After the item the user chose, if any, has been stored.
            QTimer::singleShot(0, this, [this] { AfterPopup(true); });
        });
    }
    if (QMenu* menu = menus::Menu(*this, "mnuShape")) {
        menu->setTitle("Choose duct shape");
        for (int index = 1; index <= 3; ++index) {
            QAction* item = menu->addAction(QString::fromLatin1(kShapeItems[index - 1]));
            item->setObjectName(QString("mnuShapeChoice(%1)").arg(index));
            connect(item, &QAction::triggered, this, [this, index] { mnuShapeChoice_Click(index); });
        }
        connect(menu, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] { AfterPopup(false); });
        });
    }
}

void DuctSizeScreen::Load() {
    MoveTwips(std::max(0, (platform::DisplayWidthTwips() - WidthTwips()) / 3),
              std::max(0, (platform::DisplayHeightTwips() - HeightTwips()) / 3));
    grid_->SetCols(kColumns);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    ShowProject();
}

void DuctSizeScreen::ForgetProject() {
    // The sketch a duct of the project shown before left (a duct without a
    // diameter keeps the width it had), and a popup it opened.
    sketchSize_ = {};
    popupOpen_ = false;
    popupChosen_ = false;
    entryBox_ = -1;
}

bool DuctSizeScreen::ChooseActiveDuct() {
    // A duct active: neither the defaults nor the fan.
    makeListOfDucts();
    if ((g.CurrentId != 0 && g.CurrentId != kFanId) || numberOfDuctSizeIds_ < 1) return false;
    g.CurrentId = DuctSizeId(1);
    return true;
}

void DuctSizeScreen::ShowProject() {
    // Behind another screen it shows that screen's active duct as it is.
    if (FnShownBehindAnother(*this))
        makeListOfDucts();
    else
        ChooseActiveDuct();
    ComputeSystemUnderTrap("Form_Load in frmDuctSize");
    upDate();
}

void DuctSizeScreen::ShowValues() {
    // Kept loaded, it shows a duct as its load makes it: the fan made
    // active elsewhere gives way to the first duct before anything is
    // computed or shown for it; behind another screen, that screen's active
    // duct stays.
    if (FnShownBehindAnother(*this))
        makeListOfDucts();
    else
        ChooseActiveDuct();
    upDate();
}

void DuctSizeScreen::SwitchedTo() {
    // Behind another screen it showed that screen's active duct as it was.
    if (!ChooseActiveDuct()) return;
    ComputeSystemUnderTrap("SwitchedTo in frmDuctSize");
    upDate();
    NoteShowsCurrentValues();
}

void DuctSizeScreen::makeListOfDucts() {
    Int count = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] != 0 && id != kFanId) {
            IncrementCount(count);
            ductSizeIdList_[static_cast<std::size_t>(count)] = id;
        }
    }
    numberOfDuctSizeIds_ = count;
}

Int DuctSizeScreen::IdOfRow(int row) const {
    return row >= 1 && row <= numberOfDuctSizeIds_ ? DuctSizeId(row) : Int(0);
}

Int DuctSizeScreen::FNVariableNoFromIndexNo(int index) {
    switch (index) {
        case 0: return 313;
        case 1: return 314;
        case 2: return 307;
        case 3: return 301;
        default: return 0;
    }
}

bool DuctSizeScreen::SettleActiveDuct(const std::function<void()>& command, const std::string& what) {
    const bool taken = DoCommandOrTellWhyNot(
        [&command] {
            if (command) command();
            const Int id = g.CurrentId;
            // A rectangular or flat-oval duct without a width takes its
            // vertical dimension; the duct is recomputed, then its size rules
            // settled. The fan and a device are no ducts the recompute sizes:
            // they keep what they hold.
            GiveWidthToNonRoundDuct(id);
            RunUnderErrorTrap("upDate in frmDuctSize", [id] {
                if (id == kFanId || g.AirCleanerNo[id] > 0) return;
                if (g.Dia[id] == 0) SizeDuct(id);
                if (!FnComputedAsADuct(id)) return;
                ComputeVelocityAndVP(id);
                ComputeDuct(id, kFalse);
            });
            SettleDuctSize(id);
        },
        what);
    ComputeSystemUnderTrap("upDate in frmDuctSize");
    return taken;
}

void DuctSizeScreen::upDate() {
    const Int id = g.CurrentId;
    menus::RefreshStandardMenus(*this);
    menus::RunHooks(*this, {menus::Hook::SaveCaption});
    makeListOfDucts();

    // A file name shows an "&" in it as it is.
    cmdDiameterFile_->setText(g.DiameterListFileName.size() > 1 ? platform::PlainCaption(Q(g.DiameterListFileName))
                                                                 : QString("Using default diameter list"));
    switch (g.Shape[id]) {
        case 2: cmdShape_->setText("Toggle: rect."); break;
        case 3: cmdShape_->setText("Toggle: flat oval"); break;
        default: cmdShape_->setText("Toggle: round"); break;
    }

    // The system as its inputs give it (what the last recompute left is
    // left as it is), the sketch as the duct's size rules draw it.
    ComputeSystemUnderTrap("upDate in frmDuctSize");
    sketchSize_ = FnDuctSketchSize(id, sketchSize_.width);
    DrawSketch();
    AssignItemsToList();
    ShowBoxes();
}

void DuctSizeScreen::DrawSketch() {
    const Int id = g.CurrentId;
    const QRectF s(kSketchLeft, kSketchTop, sketchSize_.width, sketchSize_.height);
    switch (sketchSize_.figure) {
        case DuctSketchFigure::RoundedRectangle: canvas_->SetRoundedRectangle("ShapeDuct", 0, s, 140); break;
        case DuctSketchFigure::Ellipse: canvas_->SetEllipse("ShapeDuct", 0, s); break;
        case DuctSketchFigure::Circle: {
            // A circle in the middle of its box, as wide as the box's shorter side.
            const double side = std::min(s.width(), s.height());
            canvas_->SetEllipse("ShapeDuct", 0, QRectF(s.center().x() - side / 2, s.center().y() - side / 2, side, side));
            break;
        }
    }
    canvas_->SetPen("ShapeDuct", 0, Qt::black, 2);
    canvas_->SetFill("ShapeDuct", 0, QColor(0xE0, 0xE0, 0xE0));

    const bool widthShown = sketchSize_.figure != DuctSketchFigure::Circle;
    const QRectF dia(s.left() - kButtonSide - kGap, s.top() + s.height() / 2 - kButtonSide / 2, kButtonSide,
                     kButtonSide);
    const QRectF wid(s.left() + s.width() / 2 - kButtonSide / 2, s.top() - kButtonSide - 40, kButtonSide,
                     kButtonSide);
    canvas_->SetBox("cmdDiaButton", 0, dia, "D");
    canvas_->SetClickable("cmdDiaButton", 0, false);
    canvas_->SetBox("cmdWidthButton", 0, wid, "W");
    canvas_->SetClickable("cmdWidthButton", 0, false);
    canvas_->SetVisible("cmdWidthButton", 0, widthShown);
    canvas_->SetLabel("lblId", 0,
                      QRectF(s.left() + s.width() / 2 - kIdWidth / 2 - 80, s.top() + s.height() / 2 - kIdHeight / 2 + 20,
                             kIdWidth, kIdHeight),
                      Q(Str(static_cast<int>(id))));
    canvas_->SetAlignment("lblId", 0, Qt::AlignCenter);

    const auto line = [this](const char* key, QPointF from, QPointF to, bool shown) {
        canvas_->SetLine(key, 0, from, to);
        canvas_->SetPen(key, 0, Qt::black, 1);
        canvas_->SetVisible(key, 0, shown);
    };
    line("LineDiaUpperHor", {s.left() - 4 * kGap, s.top()}, {s.left() - kGap, s.top()}, true);
    line("LineDiaLowerHor", {s.left() - kButtonSide - kGap, s.bottom()}, {s.left() - kGap, s.bottom()}, true);
    const double diaX = dia.left() + dia.width() / 2;
    line("LineDiaVert", {diaX, s.top() + kGap / 2}, {diaX, s.bottom() - kGap / 2}, true);
    line("LineWleftVert", {s.left(), s.top() - kGap}, {s.left(), s.top() - 5 * kGap}, widthShown);
    line("LineWhor", {s.right(), s.top() - kGap}, {s.right(), s.top() - 5 * kGap}, widthShown);
    line("LineWrightVert", {s.left() + kGap, s.top() - 3 * kGap}, {s.right() - kGap, s.top() - 3 * kGap}, widthShown);

    // The size boxes beside their marks.
    const auto place = [this](QLineEdit* box, double left, double top) {
        const QPoint at = canvas_->ViewportPointOf(QPointF(left, top));
        box->setGeometry(at.x(), at.y(), platform::TwipsToPixelsX(static_cast<int>(kBoxWidth), box),
                         platform::TwipsToPixelsY(static_cast<int>(kBoxHeight), box));
    };
    place(boxes_[0], dia.left() - dia.width() - kBoxWidth / 2, dia.top());
    place(boxes_[1], wid.left() + wid.width() / 2 - kBoxWidth / 2, wid.top() - kBoxHeight - kGap);
    boxes_[0]->show();
    boxes_[1]->setVisible(widthShown);
}

void DuctSizeScreen::ShowBoxes() {
    const Int id = g.CurrentId;
    // Display only: nothing shown here is stored back, and the box the user
    // is typing in keeps what is typed.
    const auto show = [](QLineEdit* box, const QString& text) {
        const QSignalBlocker block(box);
        platform::ShowBoxText(box, text);
    };
    show(boxes_[0], Formatted(g.Dia[id], 6, 2));
    show(boxes_[1], Formatted(g.Width[id], 6, 2));
    show(boxes_[2], Formatted(g.Vt[id], 7, 5));
    // The minimum airflow shows the duct's, as the other boxes show theirs
    // (it had kept its first text until typed into): the number the table
    // shows beside the hood's basis.
    show(boxes_[3], Formatted(FnQinputOnShownBasis(id), 7, 6));
    velocityUnit_->setText(Q(FnUnitLabel(5)));
    airflowUnit_->setText(Q(FnUnitLabel(6)));
    Single value = 0;
    for (int i = 0; i < kBoxes; ++i) SetInputMessageAndWarningColorsFor(i, value);
    chkSetToMinVel_->setChecked(g.Vt[id] == g.Vt[0]);
    chkFixDuctSize_->setChecked(g.FixedSize[id] != 0);
}

void DuctSizeScreen::SetInputMessageAndWarningColorsFor(int index, Single& value) {
    const Int varNo = FNVariableNoFromIndexNo(index);
    const Int id = g.CurrentId;
    value = FnValueOfVariableNo(varNo, id);
    Int verdict = kVerdictOk;
    std::string message, fore, back;
    CheckInputValue(id, verdict, value, varNo, message);
    g.InputWarningText[index] = message;
    GetWarningColors(verdict, fore, back);
    QLineEdit* box = boxes_[static_cast<std::size_t>(index)];
    QColor text = platform::ColourFromBgrText(fore), background = platform::ColourFromBgrText(back);
    box->setToolTip(verdict == kVerdictOk ? QString("Okay within expected ranges") : Q(message));
    if (index == 0 && !FnIsListedDiameter(g.Dia[id])) {
        box->setToolTip("Not on list of available diameters");
        text = Qt::white;
        background = Qt::red;
    }
    platform::SetTextColours(box, text, background);
}

void DuctSizeScreen::AssignItemsToList() {
    platform::GridFill fill(*grid_);
    const int count = numberOfDuctSizeIds_;
    grid_->SetCols(kColumns);
    // Every listed duct has its row.
    grid_->SetRows(count + 1);
    for (int c = 0; c < kColumns; ++c) {
        grid_->SetColWidthTwips(c, static_cast<int>(std::lround(710 * kWidthFactors[c])));
        std::string header = kHeaders[c];
        ReplaceInchMarks(header);
        grid_->SetText(0, c, Q(header));
        grid_->SetColAlignment(c, c <= 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    grid_->SetRowHeightTwips(0, 300);
    int activeRow = 0;
    for (int r = 1; r <= count; ++r) {
        const Int id = DuctSizeId(r);
        if (r < count) grid_->SetRowHeightTwips(r + 1, r % 3 == 0 ? 350 : 280);
        const QString texts[kColumns] = {
            Q(Str(static_cast<int>(id))),
            Q(FnDuctTypeLabel(id, false)),
            Q(FnQinputBasisTextForId(id)),
            FnIsBranchEntry(id) ? Formatted(FnQinputOnShownBasis(id), 5, 6) : QString(),
            Formatted(g.Qfinal[id], 5, 6),
            Formatted(g.Dia[id], 5, 2),
            Formatted(g.Shape[id] == 0 ? 0 : g.Width[id], 6, 2),
            Q(FnShapeName(id)),
            Formatted(g.Vt[id], 5, 5),
            Formatted(g.Vint[id], 5, 5),
        };
        const bool active = id == g.CurrentId;
        if (active) activeRow = r;
        for (int c = 0; c < kColumns; ++c) {
            grid_->SetText(r, c, texts[c]);
            grid_->SetCellBold(r, c, active);
        }
    }
    if (activeRow > 0) grid_->SetCurrentCell(activeRow, std::max(grid_->Col(), 1));
}

Single DuctSizeScreen::StoreBoxText(int index, Int id, const std::string& typed, bool ended) {
    // In S.I. units the number is the value shown; AssignValueToVariableNo
    // converts it.
    Single value = static_cast<Single>(FnReadTypedNumber(typed, true).value_or(0));
    Single display = value;
    const Int varNo = FNVariableNoFromIndexNo(index);
    // A size entered is given frozen, as every road gives one; the keys on
    // the way store it as it stands.
    if (ended)
        StoreEnteredValue(varNo, id, value, display);
    else
        AssignValueToVariableNo(varNo, id, value, display);
    if (index == 3) TakeHoodAirflowInput(id, {HoodAirflowInput::Kind::Airflow, g.Qinput[id]});
    return value;
}

Single& DuctSizeScreen::BoxField(int index, Int id) {
    switch (index) {
        case 0: return g.Dia[id];
        case 1: return g.Width[id];
        case 2: return g.Vt[id];
        default: return g.Qinput[id];
    }
}

void DuctSizeScreen::txtInput_Change(int index, const QString& text) {
    const Int varNo = FNVariableNoFromIndexNo(index);
    if (entryBox_ != index) {
        entryBox_ = index;
        entryId_ = g.CurrentId;
        valueBefore_ = FnValueOfVariableNo(varNo, entryId_);
    }
    // Each key stores the value its text makes, while the variable takes
    // it; else the value from before the entry stays, and the text is
    // judged when the entry ends.
    const std::string typed = text.toStdString();
    Single value = valueBefore_;
    StoreWhileTyping([&] {
        BoxField(index, entryId_) = valueBefore_;
        const bool takes = BoxRefusal(index, entryId_, typed).empty();
        if (takes && index == 3 && FnHoodAirflowIsDesignInModes(entryId_)) {
            // A hood's design airflow in the modes is kept apart from the
            // airflow it computes with: taken when the entry ends, not half
            // typed.
            value = FnStoredValueOfTyped(varNo, FnReadTypedNumber(typed, true).value_or(0));
        } else if (takes) {
            RunUnderErrorTrap("txtInput_Change in frmDuctSize",
                              [&] { value = StoreBoxText(index, entryId_, typed, false); });
        }
    });
    if (entryId_ == g.CurrentId) {
        SetInputMessageAndWarningColorsFor(index, value);
        if (index == 2) chkSetToMinVel_->setChecked(g.Vt[g.CurrentId] == g.Vt[0]);
    }
}

void DuctSizeScreen::EndEntry(int index) {
    // Judged once, when the user ends the entry: a text the box cannot take,
    // or a value the system cannot be computed with, gives back the value
    // from before the entry, and says why.
    if (entryBox_ != index) return;
    entryBox_ = -1;
    QLineEdit* box = boxes_[static_cast<std::size_t>(index)];
    // Escape took the entry back (the model and the text as they were when
    // it began): nothing is judged, and the text shown, which may round the
    // value, is not stored back.
    if (!box->isModified()) return;
    box->setModified(false);
    const std::string typed = box->text().toStdString();
    const std::string what = BoxWhat(index, entryId_);
    // What the entry stores is what its whole text says, whatever happened
    // to the value between the keys (a screen behind recomputing the system
    // sizes a duct whose size is not frozen yet). A size is frozen as it is
    // stored, so that the recompute that judges it computes with it, and no
    // later one sizes it back, whether the entry ends with Enter or by
    // leaving the box.
    StoreWhileTyping([this, index] { BoxField(index, entryId_) = valueBefore_; });
    std::string refusal = BoxRefusal(index, entryId_, typed);
    if (refusal.empty())
        refusal = FnStoreUnlessUncomputable([&] { StoreBoxText(index, entryId_, typed, true); }, typed, what);
    if (!refusal.empty()) {
        MsgBox(refusal, vbOKOnly + vbExclamation);
        ShowBoxes();
        return;
    }
    // The entry taken, the screen shows what it made, as leaving the box
    // shows it.
    if (entryId_ != g.CurrentId) return;
    SettleActiveDuct({}, what);
    upDate();
}

void DuctSizeScreen::txtInput_LostFocus(int index) {
    EndEntry(index);
    boxes_[static_cast<std::size_t>(index)]->setModified(false);
    // A size typed in (or a size box merely visited) freezes the size.
    const Int id = g.CurrentId;
    if (index == 0 || index == 1)
        SettleActiveDuct([id] { GiveFixedSize(id, kTrue); }, "the size of duct " + std::to_string(id));
    else
        SettleActiveDuct();
    upDate();
}

void DuctSizeScreen::chkFixDuctSize_Click() {
    const Int id = g.CurrentId;
    const Flag fixed = chkFixDuctSize_->isChecked() ? kTrue : kFalse;
    SettleActiveDuct([id, fixed] { GiveFixedSize(id, fixed); }, "the size of duct " + std::to_string(id));
    upDate();
}

void DuctSizeScreen::chkSetToMinVel_Click() {
    const Int id = g.CurrentId;
    if (chkSetToMinVel_->isChecked())
        DoCommandOrTellWhyNot([id] { g.Vt[id] = g.Vt[0]; }, "the minimum velocity of duct " + std::to_string(id));
    const QSignalBlocker block(boxes_[2]);
    boxes_[2]->setText(Formatted(g.Vt[id], 5, 5));
}

void DuctSizeScreen::OpenPopup(const char* menuName, QPushButton* button, bool recompute) {
    QMenu* menu = menus::Menu(*this, menuName);
    if (!menu) return;
    popupOpen_ = true;
    popupChosen_ = false;
    platform::PopupCentredOn(menu, button);
    if (!menu->isVisible()) AfterPopup(recompute);  // nothing to choose from: closed at once
}

void DuctSizeScreen::AfterPopup(bool recompute) {
    if (!popupOpen_) return;
    popupOpen_ = false;
    if (popupChosen_) return;  // the choice has refreshed the screen
    if (recompute) ComputeSystemUnderTrap("cmdAirflowBasedOn_Click in frmDuctSize");
    SettleActiveDuct();
    upDate();
}

void DuctSizeScreen::cmdAirflowBasedOn_Click() { OpenPopup("mnuAirflowChoice", cmdAirflowBasedOn_, true); }

void DuctSizeScreen::mnuQchoice_Click(int code) {
    popupChosen_ = true;
    // Stored for any duct; only a hood end's basis is used and shown.
    const Int id = g.CurrentId;
    const HoodAirflowInput basis{HoodAirflowInput::Kind::Basis, double(code)};
    const std::string what = "Basis for input of airflow of duct " + std::to_string(id);
    if (const std::string refusal = FnHoodAirflowInputRefusal(id, basis, what); !refusal.empty()) {
        MsgBox(refusal, vbOKOnly + vbExclamation);
        upDate();
        return;
    }
    if (DoCommandOrTellWhyNot([id, basis] { TakeHoodAirflowInput(id, basis); }, what)) {
        ComputeSystemUnderTrap("mnuQchoice_Click in frmDuctSize");
        SettleActiveDuct();
    }
    upDate();
}

void DuctSizeScreen::cmdShape_Click() { OpenPopup("mnuShape", cmdShape_, false); }

void DuctSizeScreen::mnuShapeChoice_Click(int index) {
    popupChosen_ = true;
    const Int id = g.CurrentId;
    const Int shape = index == 2 ? Int(2) : index == 3 ? Int(3) : Int(1);
    SettleActiveDuct([id, shape] { g.Shape[id] = shape; }, "the shape of duct " + std::to_string(id));
    upDate();
}

void DuctSizeScreen::CmdDiameterFile_Click() { SwitchForms(this, "frmTailorDiameterList"); }

void DuctSizeScreen::cmdRefresh_Click() {
    ComputeSystemUnderTrap("cmdRefresh_Click in frmDuctSize");
    makeListOfDucts();
    SettleActiveDuct();
    upDate();
}

void DuctSizeScreen::SelectRow(bool click) {
    const Int id = IdOfRow(grid_->Row());
    if (id > 0 && id < 1002 && id != kFanId) g.CurrentId = id;
    if (click) {
        chkSetToMinVel_->setChecked(g.Vt[g.CurrentId] == g.Vt[0]);
        chkFixDuctSize_->setChecked(g.FixedSize[g.CurrentId] != 0);
    }
    upDate();
}

void DuctSizeScreen::vsGridTable_Click() { SelectRow(true); }

void DuctSizeScreen::vsGridTable_RowChanged() {
    if (IdOfRow(grid_->Row()) != g.CurrentId) SelectRow(false);
}

}  // namespace tml
