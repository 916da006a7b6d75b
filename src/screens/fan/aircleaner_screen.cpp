#include "screens/fan/aircleaner_screen.h"

#include <functional>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <string>

#include "engine/aircleaners.h"
#include "engine/aircleanertable.h"
#include "engine/density.h"
#include "engine/display.h"
#include "engine/entrycheck.h"
#include "engine/fanmatch.h"
#include "engine/system.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "model/ui.h"
#include "model/variables.h"
#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/menubar.h"
#include "screens/fan/aircleaner_help.h"
#include "screens/fan/fan_controls.h"
#include "screens/fan/fit_grid.h"
#include "shell/registry.h"
#include "shell/switchforms.h"

namespace tml {

using fan::MakeButton;
using fan::MakeLabel;
using fan::Q;
using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmAirCleaner";

// The grid's texts; on a project that cannot be computed, with the airflows
// at the density factors the model holds.
std::vector<std::vector<std::string>> GridTexts() {
    return FormAtDensityUnderTrap("FillAirCleanerGrid in frmAirCleaner",
                                  [](AirflowDensity density) { return AirCleanerGridTexts(density); });
}

// The window as designed, menu bar included.
constexpr int kWindowWidth = 11060;
constexpr int kWindowHeight = 9000;
constexpr int kClientHeight = 8650;

constexpr int kLabelHeight = 285;
constexpr int kButtonHeight = 375;
constexpr int kGridLeft = 300;
constexpr int kGridTop = 5280;
constexpr int kGridWidth = 10600;
constexpr int kGridMostHeight = 1150;  // about three devices; more scroll

constexpr int kFirstTick = 1000;
constexpr int kLaterTicks = 4000;
constexpr int kAfterEdit = 20000;

const QColor kFrameGrey(224, 224, 224);
const QColor kLightOrange(255, 224, 192);
const QColor kDuctGrey(224, 224, 224);
const QColor kBody(176, 196, 222);
const QColor kLinkBlue(0, 0, 192);

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                 int height) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setAutoFillBackground(true);
    platform::SetBackColour(frame, kFrameGrey);
    SetGeometryTwips(frame, left, top, width, height);
    return frame;
}

QLabel* Placed(QLabel* label, int left, int top, int width) {
    SetGeometryTwips(label, left, top, width, kLabelHeight);
    return label;
}

}  // namespace

AirCleanerScreen::AirCleanerScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    QWidget* client = fan::MakeClientWithCanvas(*this, kWindowWidth, kClientHeight, canvas_);

    BuildFigure(client);
    BuildFrames(client);
    BuildGridAndTable(client);

    std::vector<std::string> titles;
    for (const menus::HelpTopic& topic : AirCleanerHelpTopics()) titles.push_back(topic.title);
    menus::SetHelpTopics(*this, titles, [this](int topic) {
        // The Fh topic is a table of its own, shown over this screen.
        if (topic == kFhTableTopic)
            ShowOver("frmFhoodTables");
        else
            menus::ShowHelp(*this, AirCleanerHelpTopics(), topic);
    });

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    connect(timer_, &QTimer::timeout, this, &AirCleanerScreen::Timer1_Timer);

    ResizeTwips(kWindowWidth, kWindowHeight);
}

void AirCleanerScreen::BuildFigure(QWidget* client) {
    // A device with a hopper under it, its inlet duct coming in from the
    // left and its outlet duct leaving at the upper right.
    platform::Canvas& c = *canvas_;
    auto rect = [&c](const char* key, int index, QRectF r, const QColor& fill) {
        c.SetRectangle(key, index, r);
        c.SetFill(key, index, fill);
        c.SetPen(key, index, Qt::black, 1);
    };
    rect("InletDuct", 0, {300, 1500, 1900, 300}, kDuctGrey);
    rect("OutletDuct", 0, {3700, 700, 2200, 300}, kDuctGrey);
    rect("shapeAirCleaner", 0, {2200, 600, 1500, 1500}, kBody);
    c.SetPolygon("shapeAirCleaner", 3, QPolygonF({{2200, 2100}, {3700, 2100}, {3100, 2600}, {2800, 2600}}));
    c.SetFill("shapeAirCleaner", 3, kBody);
    c.SetPen("shapeAirCleaner", 3, Qt::black, 1);
    rect("shapeAirCleaner", 4, {2800, 2600, 300, 120}, kBody);
    c.SetLine("lineHopper", 0, {2200, 2100}, {2800, 2600});
    c.SetLine("lineHopper", 1, {3700, 2100}, {3100, 2600});

    // The texts of the figure: what enters on the left, what leaves on the
    // right, the device's ID in its body. The ID and the duct names are links.
    struct Text {
        const char* key;
        int index;
        int left, top, width;
        const char* tip;
    };
    const Text texts[] = {
        {"lblId", 0, 2300, 1100, 1300, "Id number you assigned to this air-cleaning device"},
        {"lblDucts", 0, 300, 1150, 1800, "Click to go to"},
        {"lblDia", 0, 300, 1850, 1800, "Diameter of inlet duct must fit the connection"},
        {"lblQ", 0, 300, 2100, 1800, "Airflow level determined by inputs upstream of this air-cleaning device"},
        {"lblSP", 0, 300, 2350, 1800, "in the duct just upstream of the air-cleaning device"},
        {"lblTdb", 0, 300, 2600, 1800,
         "Temperature of air entering the device is determined by inputs upstream of this air-cleaning device"},
        {"lblW", 0, 300, 2850, 1800,
         " Humidity mass ratio of air entering the device is determined by inputs upstream of this air-cleaning "
         "device"},
        {"lblDucts", 1, 4000, 350, 1900, "Click to go to"},
        {"lblDia", 1, 4000, 1050, 1900,
         "Diameter of the outlet duct must fit the connection on the air-cleaning device"},
        {"lblQ", 1, 4000, 1300, 1900, ""},
        {"lblSP", 2, 4000, 1550, 1900, "SP in the duct just downstream of the air-cleaning device"},
        {"lblTdb", 1, 4000, 1800, 1900,
         "Dry bulb temperature of the air exiting from the air-cleaning device (important for scrubbers)"},
        {"lblW", 1, 4000, 2050, 1900,
         "Humidity to air mass ratio for the air exiting the air-cleaning device (important for scrubbers)"},
    };
    for (const Text& t : texts) {
        c.SetLabel(t.key, t.index, QRectF(t.left, t.top, t.width, kLabelHeight), "");
        c.SetFont(t.key, t.index, 8);
        c.SetZ(t.key, t.index, 2);
        if (*t.tip) c.SetToolTip(t.key, t.index, t.tip);
    }
    c.SetAlignment("lblId", 0, Qt::AlignCenter);
    c.SetFont("lblId", 0, 10, true);
    for (const auto& [key, index] : {std::pair{"lblId", 0}, std::pair{"lblDucts", 0}, std::pair{"lblDucts", 1}}) {
        c.SetClickable(key, index, true);
        if (std::string(key) == "lblDucts") c.SetTextColour(key, index, kLinkBlue);
    }
    connect(canvas_, &platform::Canvas::ItemClicked, this,
            [this](const QString& key, int index) { FigureClicked(key, index); });

    auto* spFrame = Frame(client, "fraSPrun", "SP due to air-cleaning device at this airflow", 3720, 2950, 4600, 600);
    auto* sp = Placed(MakeLabel(spFrame, "lblSP(1)", ""), 150, 270, 4300);
    sp->setToolTip("SP due to air-cleaning device at this airflow");

    cmdToggle_ = MakeButton(client, "cmdToggleAirCleaners", "Toggle ID", "Click to change to a different air-cleaner");
    SetGeometryTwips(cmdToggle_, 2400, 2900, 1100, kButtonHeight);
    connect(cmdToggle_, &QPushButton::clicked, this, [this] {
        // The next after the one shown, whatever duct is active.
        if (deviceId_ != 0) g.CurrentId = static_cast<Int>(deviceId_);
        NextAirCleaner();
        SelectCurrentAirCleaner();
    });
}

void AirCleanerScreen::BuildFrames(QWidget* client) {
    auto* toggles = Frame(client, "fraDensity(1)", "Toggles", 936, 3600, 4935, 855);
    chkFixTandW_ = new QCheckBox("Input values of T and w", toggles);
    chkFixTandW_->setObjectName("chkFixTandW");
    chkFixTandW_->setToolTip("check if will be different conditions downstream then upstream");
    SetGeometryTwips(chkFixTandW_, 120, 250, 2600, kLabelHeight);
    chkHasFh_ = new QCheckBox("Has duct entry loss, Fh", toggles);
    chkHasFh_->setObjectName("chkHasFh");
    chkHasFh_->setToolTip("for baghouses, usually");
    SetGeometryTwips(chkHasFh_, 120, 520, 2400, kLabelHeight);
    lblValue_[7] = Placed(MakeLabel(toggles, "lblValue(7)", "Duct entry coef, Fh ="), 2550, 520, 1850);
    lblValue_[7]->setToolTip("Input duct entry coefficient (Fh) as if a hood to duct entry");
    lblInputs_[7] = Placed(MakeLabel(toggles, "lblInputs(7)", ""), 4420, 520, 450);

    connect(chkFixTandW_, &QCheckBox::clicked, this, [this](bool checked) {
        const auto device = static_cast<Int>(deviceId_);
        if (!DoCommandOrTellWhyNot([device, checked] { SetAirCleanerFixTandW(device, checked); }, "")) {
            ShowChecks();
            return;
        }
        if (checked) Beep();
        UpdateAirCleanerLabels();
    });
    // The click shows or hides the Fh value; the switch applies when the
    // user leaves the box (or a command goes on without leaving it).
    connect(chkHasFh_, &QCheckBox::clicked, this, [this] { UpdateAirCleanerLabels(); });
    platform::OnLeavingSwitch(chkHasFh_, [this](bool changed) { chkHasFh_LostFocus(changed); });

    auto* known = Frame(client, "fraKnown", "Known relationships", 6500, 720, 4455, 2175);
    const char* captions[] = {"Fixed SP", "Known SP for the known airflow", "Known Q for the Known SP",
                              "Known density for known Q", "Exponent for SP2=SP1*(Q2/Q1)^X"};
    for (int i = 2; i <= 6; ++i) {
        const int top = 300 + (i - 2) * 360;
        const auto k = static_cast<std::size_t>(i);
        lblInputs_[k] = Placed(MakeLabel(known, QString("lblInputs(%1)").arg(i), ""), 150, top, 900);
        lblInputs_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblInputs_[k]->setAutoFillBackground(true);
        lblValue_[k] = Placed(MakeLabel(known, QString("lblValue(%1)").arg(i), captions[i - 2]), 1150, top, 3200);
    }
    lblInputs_[7]->setAutoFillBackground(true);

    fraPsych_ = Frame(client, "fraPsych", "Psychrometric values", 6500, 3600, 4360, 855);
    cmdGetAirflow_ =
        MakeButton(fraPsych_, "cmdGetAirflow", "Psychr", "Click to open window to input temperature and humidity");
    SetGeometryTwips(cmdGetAirflow_, 150, 300, 900, kButtonHeight);
    connect(cmdGetAirflow_, &QPushButton::clicked, this, [this] { SwitchForms(this, "frmGetAirflow"); });
    auto* tdb = Placed(MakeLabel(fraPsych_, "lblDefaults(1)", "&Tdb"), 1200, 250, 900);
    tdb->setToolTip("Dry bulb temperature of the air flowing in the duct");
    auto* w = Placed(MakeLabel(fraPsych_, "lblDefaults(2)", "Hum ratio"), 1200, 520, 900);
    w->setToolTip("Ratio of mass of water vapor to mass of air flowing inside the duct");
    for (int i = 0; i < 2; ++i)
        lblDefaultUnits_[static_cast<std::size_t>(i)] =
            Placed(MakeLabel(fraPsych_, QString("lblDefaultUnits(%1)").arg(i + 1), ""), 2150, 250 + 270 * i, 2000);
}

void AirCleanerScreen::BuildGridAndTable(QWidget* client) {
    cmdRefresh_ = MakeButton(client, "cmdRefresh", "Refresh", "Recalculate all values and re-display results and inputs");
    SetGeometryTwips(cmdRefresh_, 5640, 4680, 1100, kButtonHeight);
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] {
        timer_->setInterval(kFirstTick);
        timer_->start();
        ComputeSystemUnderTrap("cmdRefresh_Click in frmAirCleaner");
        KeepDeviceShown(false);
        UpdateAirCleanerLabels();
        FillAirCleanerGrid();
    });

    vsGridTable_ = new platform::Grid(client);
    vsGridTable_->setObjectName("vsGridTable");
    vsGridTable_->SetFixedBackColour(kLightOrange);
    connect(vsGridTable_, &platform::Grid::AfterEdit, this, &AirCleanerScreen::vsGridTable_AfterEdit);
    // An entry that is no number, or a negative one where the quantity
    // cannot be, is refused with the reason; the cell keeps what it showed.
    vsGridTable_->SetValidateEdit([](int row, int col, const QString& text) {
        const std::string refusal = FnAirCleanerEntryRefusal(row, col, text.toStdString());
        if (refusal.empty()) return true;
        MsgBox(refusal, vbOKOnly + vbExclamation);
        return false;
    });

    fraListBox_ = Frame(client, "fraListBox", "Typical values", kGridLeft, 6600, kGridWidth, 2000);
    QFont fixed("Courier New", 8);
    fixed.setStyleHint(QFont::Monospace);
    lstHeader_ = new QListWidget(fraListBox_);
    lstHeader_->setObjectName("LstBoxHeader");
    lstBody_ = new QListWidget(fraListBox_);
    lstBody_->setObjectName("LstBoxBody");
    lstBody_->setToolTip("Advisory information. Clicking does nothing.");
    for (QListWidget* list : {lstHeader_, lstBody_}) {
        list->setFont(fixed);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
    }
    lstHeader_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// ---- Load, refresh and timer ----

void AirCleanerScreen::Load() {
    g.CurrentMainScreenName = kScreenName;
    MoveTwips(static_cast<int>((platform::DisplayWidthTwips() - WidthTwips()) / 2.5),
              (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    ShowProject();
}

void AirCleanerScreen::Unloading() { timer_->stop(); }

bool AirCleanerScreen::InFrontOrComing() const {
    return !isVisible() || ScreenRegistry::instance().FrontScreen() == this;
}

void AirCleanerScreen::ShowProject() {
    // The device list is the recompute's, made before any screen shows.
    AssignItemsToList();
    if (InFrontOrComing()) {
        KeepDeviceShown(false);
        ShowDeviceAsActive();
        FillAirCleanerGrid();
        return;
    }
    // Behind the screen the user works on, whose active duct stays until the
    // user comes back here: it shows the project and stores nothing into it
    // (the fan matched to a project that cannot be computed); coming to the
    // front runs the load's steps.
    WithModelUnchanged([this] {
        KeepDeviceShown(false);
        ShowChecks();
        UpdateAirCleanerLabels();
        FillAirCleanerGrid();
    });
}

void AirCleanerScreen::ForgetProject() {
    deviceId_ = 0;
    cleaningDeviceNo_ = 0;
    inletDuctId_ = 0;
    outletDuctId_ = 0;
}

void AirCleanerScreen::SwitchedTo() {
    KeepDeviceShown(true);
    ShowDeviceAsActive();
    FillAirCleanerGrid();
    NoteShowsCurrentValues();
}

void AirCleanerScreen::upDate() {
    if (!InFrontOrComing()) return WithModelUnchanged([this] { ShowTheModel(); });
    KeepDeviceShown(false);
    UpdateAirCleanerLabels();
    FillAirCleanerGrid();
}

void AirCleanerScreen::ShowValues() {
    if (!InFrontOrComing()) return WithModelUnchanged([this] { ShowTheModel(); });
    ShowTheModel();
}

void AirCleanerScreen::ShowTheModel() {
    KeepDeviceShown(false);
    ShowChecks();
    UpdateAirCleanerLabels();
    FillAirCleanerGrid();
}

void AirCleanerScreen::Timer1_Timer() {
    const auto tick = [this] {
        ComputeSystemUnderTrap("Timer1_Timer in frmAirCleaner");
        KeepDeviceShown(false);
        UpdateAirCleanerLabels();
        FillAirCleanerGrid();
    };
    // Behind the screen the user works on it shows the project and computes
    // nothing into it (a project that cannot be computed came out half
    // computed); the load's steps run when it comes to the front.
    if (InFrontOrComing())
        tick();
    else
        WithModelUnchanged(tick);
    SetLocationsOnScreen();
    timer_->setInterval(kLaterTicks);
}

void AirCleanerScreen::SetLocationsOnScreen() { ResizeTwips(kWindowWidth, kWindowHeight); }

void AirCleanerScreen::KeepDeviceShown(bool activeFirst) {
    deviceId_ = FnAirCleanerToShow(static_cast<Int>(deviceId_), activeFirst);
}

void AirCleanerScreen::ShowDeviceAsActive() {
    if (deviceId_ != 0) g.CurrentId = static_cast<Int>(deviceId_);
    SelectCurrentAirCleaner();
}

// The active duct made a device, as the load makes it, and shown.
void AirCleanerScreen::SelectCurrentAirCleaner() {
    cleaningDeviceNo_ = tml::SelectCurrentAirCleaner();
    deviceId_ = g.CurrentId;
    const bool fixedBefore = chkFixTandW_->isChecked();
    ShowChecks();
    // A device whose exit temperature and humidity are inputs is announced
    // as a click on its box would, once, when the box comes to show it.
    if (chkFixTandW_->isChecked() && !fixedBefore) Beep();
    UpdateAirCleanerLabels();
}

// The boxes show the current device's switches; a box set here stores
// nothing. A switch the user set and has not left yet stays as they set it.
void AirCleanerScreen::ShowChecks() {
    const QSignalBlocker blockFh(chkHasFh_), blockTw(chkFixTandW_);
    const auto id = static_cast<Int>(deviceId_);
    if (!platform::SwitchPending(chkHasFh_)) chkHasFh_->setChecked(id > 0 && g.Fhood[g.DownId[id]] > 0);
    chkFixTandW_->setChecked(g.AirCleanerFixTandW[g.AirCleanerNo[id]] == kTrue);
}

void AirCleanerScreen::chkHasFh_LostFocus(bool changed) {
    // Only a switch the user set is stored: a box left untouched may show an
    // Fh typed as 0 into the grid, which left the duct its default entry loss.
    if (!changed) return;
    if (const std::string refused = SetOutletEntryLoss(static_cast<Int>(deviceId_), chkHasFh_->isChecked());
        !refused.empty())
        MsgBox(refused, vbOKOnly + vbExclamation);
    // Nothing is recomputed until the next refresh; the Fh value shows what
    // the duct now holds.
    UpdateAirCleanerLabels();
}

void AirCleanerScreen::UpdateAirCleanerLabels() {
    menus::RefreshStandardMenus(*this);
    const auto id = static_cast<Int>(deviceId_);
    cleaningDeviceNo_ = g.AirCleanerNo[id];
    inletDuctId_ = g.UPcoll[id];
    outletDuctId_ = g.DownId[id];
    // The known point is shown as the model holds it: the user's, or in
    // measured mode the one derived from the device's own reading. Taking
    // the operating point here made the device's drop depend on whether
    // the screen was looked at.
    const AirCleanerFigure f =
        FormAtDensityUnderTrap("UpdateAirCleanerLabels in frmAirCleaner",
                               [id](AirflowDensity density) { return AirCleanerFigureTexts(id, density); });
    platform::Canvas& c = *canvas_;
    c.SetText("lblId", 0, Q(f.id));
    for (int k = 0; k < 2; ++k) {
        c.SetText("lblDucts", k, Q(f.ducts[k]));
        c.SetText("lblDia", k, Q(f.dia[k]));
        c.SetText("lblQ", k, Q(f.q[k]));
        c.SetText("lblTdb", k, Q(f.tdb[k]));
        c.SetText("lblW", k, Q(f.w[k]));
    }
    c.SetText("lblSP", 0, Q(f.sp[0]));
    c.SetText("lblSP", 2, Q(f.sp[2]));
    findChild<QLabel*>("lblSP(1)")->setText(Q(f.sp[1]));

    const bool fixTandW = id > 0 && g.AirCleanerFixTandW[cleaningDeviceNo_] == kTrue;
    fraPsych_->setVisible(fixTandW);
    cmdToggle_->setVisible(g.NumberOfAirCleaners >= 2);
    lblInputs_[7]->setVisible(chkHasFh_->isChecked());
    lblValue_[7]->setVisible(chkHasFh_->isChecked());
    for (int i = 0; i < 2; ++i) lblDefaultUnits_[static_cast<std::size_t>(i)]->setText(Q(f.defaultUnits[i]));
    for (int i = 2; i <= 7; ++i) {
        lblInputs_[static_cast<std::size_t>(i)]->setText(Q(f.inputs[i]));
        SetInputMessageAndWarningColorsFor(i);
    }
    // While measured values drive the model a device read on its own takes
    // its known airflow and density from that reading.
    lblInputs_[4]->setEnabled(g.UseMeasuredValues == 0);
    lblInputs_[5]->setEnabled(g.UseMeasuredValues == 0);
    // The fan stays matched as the recompute left it: matched again here, a
    // project that cannot be computed had it from a half-computed system.
}

void AirCleanerScreen::SetInputMessageAndWarningColorsFor(int index) {
    QLabel* label = lblInputs_[static_cast<std::size_t>(index)];
    const AirCleanerInputVerdict v = AirCleanerLabelVerdict(index, static_cast<Int>(deviceId_));
    std::string fore, back;
    GetWarningColors(v.verdict, fore, back);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, platform::ColourFromBgrText(fore));
    // Outside the absolute limits white on red; otherwise on the frames' grey.
    palette.setColor(QPalette::Window,
                     v.verdict == kVerdictOutsideAbsolute ? platform::ColourFromBgrText(back) : kFrameGrey);
    label->setPalette(palette);
    label->setToolTip(Q(v.tip));
}

// ---- The grid and the table ----

void AirCleanerScreen::FillAirCleanerGrid() {
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);
    MakeListOfAirCleaners();
    const auto texts = GridTexts();
    platform::Grid& grid = *vsGridTable_;
    typedNotStored_.clear();
    {
        platform::GridFill fill(grid);
        grid.Clear();
        if (g.NumberOfAirCleaners == 0) {
            grid.SetSize(1, 1);
            grid.SetFixedRows(1);
            grid.SetFixedCols(0);
            grid.SetColWidthTwips(0, 4000);
            grid.SetText(0, 0, kNoAirCleanersText);
        } else {
            const int rows = static_cast<int>(texts.size());
            grid.SetSize(rows, kAirCleanerGridColumns);
            grid.SetFixedRows(1);
            grid.SetFixedCols(1);
            for (int c = 0; c < kAirCleanerGridColumns; ++c) {
                grid.SetColWidthTwips(c, kAirCleanerGridWidths[c]);
                grid.SetColAlignment(c, Qt::AlignCenter);
                // Every data cell takes typing; only the input columns store it.
                grid.SetColEditable(c, true);
            }
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < kAirCleanerGridColumns; ++c) {
                    grid.SetText(r, c, Q(texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
                    if (r > 0 && (c == 2 || c == 4 || c == 11)) grid.SetCellBackColour(r, c, kFrameGrey);
                }
            }
        }
    }
    PlaceGridAndTable();
}

// The grid shows its devices whole (about three before it scrolls); the
// table of typical values follows under it.
void AirCleanerScreen::PlaceGridAndTable() {
    SetGeometryTwips(vsGridTable_, kGridLeft, kGridTop, kGridWidth, 600);
    const int height = std::min(fan::FitGridToCells(*vsGridTable_), kGridMostHeight);
    SetGeometryTwips(vsGridTable_, kGridLeft, kGridTop, std::max(kGridWidth, platform::PixelsToTwipsX(vsGridTable_->width(), vsGridTable_)),
                     height);
    const int listTop = std::max(6600, kGridTop + height + 120);
    SetGeometryTwips(fraListBox_, kGridLeft, listTop, kGridWidth, kClientHeight - listTop - 50);
    const int inner = kClientHeight - listTop - 50;
    SetGeometryTwips(lstHeader_, 120, 250, kGridWidth - 240, 480);
    SetGeometryTwips(lstBody_, 120, 730, kGridWidth - 240, inner - 800);
}

void AirCleanerScreen::AssignItemsToList() {
    lstHeader_->clear();
    for (const std::string& line : AirCleanerTableHeader()) lstHeader_->addItem(Q(line));
    lstBody_->clear();
    for (int n = 1; n <= 31; ++n) lstBody_->addItem(Q(FNLstBodyText(n)));
}

void AirCleanerScreen::vsGridTable_AfterEdit(int row, int col, const QString& text) {
    timer_->stop();
    timer_->setInterval(kAfterEdit);
    const AirCleanerEntry entry = StoreAirCleanerEntry(row, col, text.toStdString());
    // The edited row's device is the one shown from now on.
    KeepDeviceShown(true);
    if (!entry.stored && entry.refusal.empty()) {
        // Nothing to store (a derived column, or a row without a device) and
        // nothing to judge: the typed text stays in its cell until the grid
        // is filled again, and the screen shows the device of the row.
        typedNotStored_.insert({row, col});
        ShowChecks();
        UpdateAirCleanerLabels();
        return;
    }
    if (entry.stored) {
        std::string fore, back;
        GetWarningColors(entry.verdict, fore, back);
        vsGridTable_->SetCellForeColour(row, col, platform::ColourFromBgrText(fore));
        vsGridTable_->SetCellBackColour(row, col, platform::ColourFromBgrText(back));
    } else {
        // The system cannot be computed with it: the cell shows the value kept.
        const auto texts = GridTexts();
        if (row < static_cast<int>(texts.size()))
            vsGridTable_->SetText(row, col, Q(texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]));
        MsgBox(entry.refusal, vbOKOnly + vbExclamation);
    }
    // The edited row's device is shown, with the results of what was typed;
    // typed cells keep their text and colours until the grid is filled again.
    ShowChecks();
    if (entry.stored && FnAirCleanerVariableOfColumn(col) == FnAirCleanerVariableOfLabel(7)) {
        // The box says whether an entry loss was typed: an Fh of 0 clears
        // it, although the duct then takes the default entry coefficient.
        const QSignalBlocker block(chkHasFh_);
        chkHasFh_->setChecked(entry.hasFh);
    }
    ComputeSystemUnderTrap("vsGridTable_AfterEdit in frmAirCleaner");
    UpdateAirCleanerLabels();
    const auto texts = GridTexts();
    for (int r = 1; r < static_cast<int>(texts.size()) && r < vsGridTable_->Rows(); ++r)
        for (int c = 1; c < kAirCleanerGridColumns; ++c)
            if (!FnAirCleanerInputColumn(c) && !typedNotStored_.count({r, c}))
                vsGridTable_->SetText(r, c, Q(texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
}

void AirCleanerScreen::FigureClicked(const QString& key, int index) {
    if (key == "lblId") {
        const Int inlet = g.UPcoll[static_cast<Int>(deviceId_)];
        if (inlet != 0) GoToInputScreenForId(inlet, kScreenName);
        return;
    }
    if (key != "lblDucts") return;
    const Int id = static_cast<Int>(index == 0 ? inletDuctId_ : outletDuctId_);
    if (id >= 1 && id != g.CurrentId) {
        g.CurrentId = id;
        SwitchForms(this, "frmQuickInput");
    }
}

}  // namespace tml
