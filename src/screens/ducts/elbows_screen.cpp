#include "screens/ducts/elbows_screen.h"

#include <QAction>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/entrycheck.h"
#include "engine/geometry.h"
#include "engine/hoods.h"
#include "engine/system.h"
#include "files/savedproject.h"
#include "screens/help/duct_help_topics.h"
#include "model/elbows.h"
#include "model/errortrap.h"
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
#include "shell/commands.h"
#include "shell/help_channel.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "screens/layout/schematic_fragment.h"
#include "shell/behind.h"
#include "shell/registry.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmFelbows";

// The window, in twips.
constexpr int kWindowWidth = 11760;
constexpr int kWindowHeight = 8900;

// Timer1: every 15 s from the screen's creation, every second once the
// table has been edited.
constexpr int kIdleInterval = 15000;
constexpr int kAfterEditInterval = 1000;

// Elbow counts typed into a count box stay below 15; picked in the table,
// below 5 (10 for 45 and 90 degrees), the table's list going to 7.
constexpr int kMostElbowsInABox = 15;
constexpr int kGaugeLimit = 24;

enum Column {
    kColId = 0, kColType, kColDia, kColWidth, kColNel15, kColNel90 = 9, kColNoEq90, kColNoElb, kColFel,
    kColGauge, kColRoughness, kColLength, kColFf, kColCFsum, kColFcorr
};
constexpr const char* kHeaders[ElbowsScreen::kColumns] = {
    "ID",    "Type",   "Dia",  "Width", "15Elb",     "30Elb",  "45Elb", "60Elb", "75Elb", "90Elb",
    "NoEq90", "NoElb", "Fel",  "Gauge", "Roughness", "Length", "Ff",    "CFsum", "Fcorr"};
constexpr int kColumnWidths[ElbowsScreen::kColumns] = {520, 1000, 560, 600, 560, 560, 560, 560, 560, 560,
                                                       700, 600,  560, 600, 950, 700, 640, 640, 640};
constexpr const char* kCountList = "|0|1|2|3|4|5|6|7";

constexpr Int kVarLength = 317, kVarFel = 318, kVarRoughness = 330;

// The reference coefficients of one 90-degree elbow, by the shape of the duct.
constexpr const char* kRoundLines[ElbowsScreen::kPanelLines] = {
    "           ---- Radius/Diameter ---",
    "No.Sect.    0.5  .75  1.0  1.5  2.0  2.5",
    "________   ____ ____ ____ ____ ____ ____",
    "   3       0.90 0.54 0.42 0.34 0.33 0.33",
    "   4        --  0.50 0.37 0.27 0.24 0.23",
    "   5        --  0.46 0.33 0.24 0.19 0.17",
    " smooth    0.71 0.33 0.22 0.15 0.13 0.12",
    " [mitered= 1.20; with turning vanes= 0.6]",
    " [flatback=0.05 for R/D=2.5]",
};
constexpr const char* kAspectLines[ElbowsScreen::kPanelLines] = {
    "           ---- Aspect Ratio, W/D ---",
    "   R/D     0.25  .50  1.0  2.0  3.0  4.0",
    "________   ____ ____ ____ ____ ____ ____",
    " mitered   1.50 1.32 1.15 1.04 0.92 0.86",
    "   0.5     1.36 1.21 1.05 0.95 0.84 0.79",
    "   1.0     0.45 0.28 0.21 0.21 0.20 0.19",
    "   1.5     0.28 0.18 0.13 0.13 0.12 0.12",
    "   2.0     0.24 0.15 0.11 0.11 0.10 0.10",
    "   3.0     0.24 0.15 0.11 0.11 0.10 0.10",
};

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Formatted(Single value, int width, Int unitKind) { return Q(FnFormatValue(value, width, unitKind, false)); }

bool IsDuctOfTheTable(Int id) { return id >= 1 && id <= kMaxDuctId && id != kFanId; }

// What a refusal calls an entry of the screen.
std::string InputWhat(int index, Int id) {
    return std::string(index == 0 ? "Fel" : "Length") + " of duct " + std::to_string(id);
}
std::string GaugeWhat(Int id) { return "Gauge of duct " + std::to_string(id); }
std::string RoughnessWhat(Int id) { return "Roughness of duct " + std::to_string(id); }
std::string CountWhat(int angleIndex, Int id) {
    static constexpr const char* kAngles[6] = {"15", "30", "45", "60", "75", "90"};
    return std::string("the number of ") + kAngles[angleIndex] + "-degree elbows of duct " + std::to_string(id);
}

// The limit of an elbow count picked or typed in the table: 45 and 90
// degree elbows are the common ones.
int TableCountLimit(int col) { return (col == kColNel15 + 2 || col == kColNel90) ? 10 : 5; }

// Why a typed elbow count is refused with a message ("" when it is a count
// or is too many: that is told by a beep).
std::string CountRefusal(const std::string& typed, int angleIndex, Int id, int limit) {
    const std::optional<double> number = FnReadTypedNumber(typed, true);
    if (!number) return FnNoNumberMessage(typed, CountWhat(angleIndex, id));
    Int count = 0;
    if (CheckElbowCount(*number, limit, count) == ElbowCountCheck::Negative) return kNegativeElbowCountMessage;
    return {};
}

// The roughness list: the default, then the twelve classes; each item's
// first part is what the cell takes.
QString RoughnessList() {
    QString list = "|" + Formatted(g.Roughness[0], 6, 3) + "\tdefault value";
    for (Int k = 1; k <= 12; ++k) list += "|" + Formatted(g.RoughnessValues[k], 6, 3) + "  \t" + Q(g.RoughnessNames[k]);
    return list;
}

// The gauge list of a duct's row: its own gauge first, then 0..24, then -1..-24.
QString GaugeList(Int id) {
    QString list = "|" + Q(Str(static_cast<int>(g.Ga[id])));
    for (int k = 0; k <= kGaugeLimit; ++k) list += "|" + QString::number(k);
    for (int k = 1; k <= kGaugeLimit; ++k) list += "|" + QString::number(-k);
    return list;
}

QLabel* NewLabel(QWidget* parent, const QString& text, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

ElbowsScreen::ElbowsScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    BuildControls(client);
    BuildRoughnessMenu();
    menus::SetHelpTopics(*this, ElbowsHelpTopics());

    // Runs from the screen's creation.
    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(kIdleInterval);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    timer_->start();

    ResizeTwips(kWindowWidth, kWindowHeight);
}

void ElbowsScreen::BuildControls(QWidget* client) {
    auto* fraId = new QGroupBox("Select duct", client);
    fraId->setObjectName("fraId");
    SetGeometryTwips(fraId, 120, 60, 4420, 2760);
    fragmentCanvas_ = new platform::Canvas(fraId);
    fragmentCanvas_->setObjectName("fragment");
    fragmentCanvas_->SetBackColour(palette().color(QPalette::Window));
    SetGeometryTwips(fragmentCanvas_, 60, 260, 4300, 2440);
    auto setup = layout::StandardSetup(FragmentHost::Elbows);
    setup.frame.anchorX = 600;
    setup.frame.anchorY = 1150;
    setup.crossCentre = {3600, 1150};
    fragment_ = new layout::SchematicFragment(fragmentCanvas_, setup, [this] { RefreshFromTableRow(); });

    lblId_ = NewLabel(client, "", "lblID");
    QFont bold = lblId_->font();
    bold.setBold(true);
    lblId_->setFont(bold);
    SetGeometryTwips(lblId_, 4700, 120, 3000, 300);
    cmdRefresh_ = new QPushButton("Refresh", client);
    cmdRefresh_->setObjectName("cmdRefresh");
    SetGeometryTwips(cmdRefresh_, 10200, 80, 1300, 375);
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });

    // The elbows of the run: counts by turning angle, their coefficient,
    // radius ratio and sections.
    auto* fraElbows = new QGroupBox("For elbows in this run ", client);
    fraElbows->setObjectName("fraElbows");
    SetGeometryTwips(fraElbows, 4700, 520, 6800, 1480);
    const char* angles[6] = {"15", "30", "45", "60", "75", "90"};
    for (int i = 0; i < 6; ++i) {
        QLabel* caption = NewLabel(fraElbows, angles[i], QString("lblDuctInputs(%1)").arg(i));
        caption->setAlignment(Qt::AlignCenter);
        SetGeometryTwips(caption, 120 + 620 * i, 280, 560, 240);
        auto* box = new QLineEdit(fraElbows);
        box->setObjectName(QString("txtNoElbows(%1)").arg(i));
        box->setAlignment(Qt::AlignCenter);
        SetGeometryTwips(box, 120 + 620 * i, 540, 560, 300);
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString& text) { txtNoElbows_Change(i, text); });
        connect(box, &QLineEdit::editingFinished, this, [this, box] { EndEntry(box); });
        platform::OnFocusChange(box, [this, box](bool gained) { BoxFocus(box, gained); });
        counts_[static_cast<std::size_t>(i)] = box;
    }
    QLabel* rec = NewLabel(fraElbows, "Rec=", "lblDuctInputs(11)");
    rec->setToolTip("No. of 90degree elbows with same loss");
    SetGeometryTwips(rec, 120, 1000, 500, 285);
    QLabel* felCaption = NewLabel(fraElbows, "Fel", "lblDuctInputs(14)");
    felCaption->setToolTip("loss coefficient for one 90degree elbow");
    SetGeometryTwips(felCaption, 3900, 280, 700, 240);
    auto* fel = new QLineEdit(fraElbows);
    fel->setObjectName("txtInput(0)");
    SetGeometryTwips(fel, 3900, 540, 800, 300);
    inputs_[0] = fel;

    QLabel* rd = NewLabel(fraElbows, "Rad/D=", "lblDuctInputs(7)");
    SetGeometryTwips(rd, 4900, 280, 800, 285);
    cmdToggleRadius_ = new QPushButton(fraElbows);
    cmdToggleRadius_->setObjectName("cmdToggleRadius");
    SetGeometryTwips(cmdToggleRadius_, 5750, 240, 700, 340);
    connect(cmdToggleRadius_, &QPushButton::clicked, this, [this] { cmdToggleRadius_Click(); });
    QLabel* sect = NewLabel(fraElbows, "Sect.=", "lblDuctInputs(6)");
    sect->setToolTip("Number by count");
    SetGeometryTwips(sect, 4900, 720, 800, 285);
    cmdToggleSections_ = new QPushButton(fraElbows);
    cmdToggleSections_->setObjectName("cmdToggleSections");
    cmdToggleSections_->setToolTip("click to toggle number of sections");
    SetGeometryTwips(cmdToggleSections_, 5750, 680, 700, 340);
    connect(cmdToggleSections_, &QPushButton::clicked, this, [this] { cmdToggleSections_Click(); });

    // A sketch of an elbow with its centreline radius.
    auto* elbow = new platform::Canvas(fraElbows);
    elbow->setObjectName("elbowSketch");
    elbow->SetBackColour(palette().color(QPalette::Window));
    SetGeometryTwips(elbow, 720, 920, 3000, 500);
    QPolygonF outer, inner;
    for (int k = 0; k <= 12; ++k) {
        const double a = kPi / 2 * k / 12;
        outer << QPointF(60 + 420 * (1 - std::cos(a)), 460 - 420 * std::sin(a));
        inner << QPointF(60 + 420 - 220 * std::cos(a), 460 - 220 * std::sin(a));
    }
    elbow->SetPolyline("elbow", 0, outer);
    elbow->SetPolyline("elbow", 1, inner);
    elbow->SetLine("radius", 0, {480, 460}, {480 - 320 * std::cos(kPi / 4), 460 - 320 * std::sin(kPi / 4)});
    elbow->SetLabel("label", 0, QRectF(620, 160, 1000, 260), "Radius");

    // The straight duct: length, gauge and roughness.
    auto* frame5 = new QGroupBox("Duct", client);
    frame5->setObjectName("Frame5");
    SetGeometryTwips(frame5, 4700, 2060, 6800, 1700);
    QLabel* lengthCaption = NewLabel(frame5, "Length", "lblDuctInputs(8)");
    SetGeometryTwips(lengthCaption, 120, 300, 1100, 285);
    auto* length = new QLineEdit(frame5);
    length->setObjectName("txtInput(1)");
    SetGeometryTwips(length, 1260, 270, 900, 300);
    inputs_[1] = length;
    lblUnits_ = NewLabel(frame5, "", "lblUnits(12)");
    SetGeometryTwips(lblUnits_, 2220, 300, 500, 285);
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = inputs_[static_cast<std::size_t>(i)];
        box->setAlignment(Qt::AlignCenter);
        box->setAutoFillBackground(true);
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString& text) { txtInput_Change(i, text); });
        connect(box, &QLineEdit::editingFinished, this, [this, box] { EndEntry(box); });
        platform::OnFocusChange(box, [this, box](bool gained) { BoxFocus(box, gained); });
    }

    QLabel* gaugeCaption = NewLabel(frame5, "Gauge", "lblDuctInputs(9)");
    SetGeometryTwips(gaugeCaption, 120, 720, 1100, 285);
    hScrollGauge_ = new QScrollBar(Qt::Horizontal, frame5);
    hScrollGauge_->setObjectName("HScrollGauge");
    hScrollGauge_->setRange(-kGaugeLimit, kGaugeLimit);
    hScrollGauge_->setFocusPolicy(Qt::StrongFocus);
    SetGeometryTwips(hScrollGauge_, 1260, 720, 1700, 260);
    connect(hScrollGauge_, &QScrollBar::valueChanged, this, [this](int v) { HScrollGauge_Change(v); });
    platform::OnFocusChange(hScrollGauge_, [this](bool gained) {
        if (!gained) UpdateElbowScreen();
    });
    lblGauge_ = NewLabel(frame5, "", "lblGauge");
    SetGeometryTwips(lblGauge_, 3040, 720, 600, 285);

    QLabel* roughCaption = NewLabel(frame5, "Roughness", "lblDuctInputs(10)");
    SetGeometryTwips(roughCaption, 120, 1140, 1100, 285);
    hScrollRoughness_ = new QScrollBar(Qt::Horizontal, frame5);
    hScrollRoughness_->setObjectName("HScrollRoughness");
    hScrollRoughness_->setRange(1, 12);
    hScrollRoughness_->setPageStep(1);
    hScrollRoughness_->setFocusPolicy(Qt::StrongFocus);
    SetGeometryTwips(hScrollRoughness_, 1260, 1140, 1700, 260);
    connect(hScrollRoughness_, &QScrollBar::valueChanged, this, [this](int v) { HScrollRoughness_Change(v); });
    platform::OnFocusChange(hScrollRoughness_, [this](bool gained) {
        if (gained) return;
        ShowRoughnessClass(FnRoughnessClassOfId(g.CurrentId));
        UpdateElbowScreen();
    });
    lblRoughness_ = NewLabel(frame5, "", "lblRoughness");
    SetGeometryTwips(lblRoughness_, 3040, 1140, 1100, 285);
    cmdToggleRoughness_ = new platform::CommandButton("Roughness by example", frame5);
    cmdToggleRoughness_->setObjectName("cmdToggleRoughness");
    cmdToggleRoughness_->setToolTip("Examples for level of roughness");
    SetGeometryTwips(cmdToggleRoughness_, 4260, 260, 2400, 1300);
    connect(cmdToggleRoughness_, &QPushButton::clicked, this, [this] { cmdToggleRoughness_Click(); });

    // The reference panel, in a fixed-pitch font: its lines are columns by blanks.
    fraMessage_ = new QGroupBox("Message", client);
    fraMessage_->setObjectName("fraMessage");
    fraMessage_->setToolTip("values of Felbow");
    SetGeometryTwips(fraMessage_, 4700, 3820, 6800, 2300);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(std::max(fixed.pointSizeF(), 8.0));
    for (int k = 0; k < kPanelLines; ++k) {
        QLabel* line = NewLabel(fraMessage_, "", QString("lblHeading(%1)").arg(k));
        line->setFont(fixed);
        SetGeometryTwips(line, 160, 280 + 220 * k, 6500, 220);
        headings_[static_cast<std::size_t>(k)] = line;
    }
    fraMessage_->hide();

    grid_ = new platform::Grid(client);
    grid_->setObjectName("vsGridTable");
    grid_->SetToolTipText("Click row to select ID");
    SetGeometryTwips(grid_, 120, 6220, kWindowWidth - 240, 2400);
    connect(grid_, &platform::Grid::CellClicked, this, [this](int, int) { vsGridTable_Click(); });
    connect(grid_, &platform::Grid::StartEdit, this, [this](int row, int col) { vsGridTable_StartEdit(row, col); });
    grid_->SetValidateEdit([this](int row, int col, const QString& text) { return vsGridTable_ValidateEdit(row, col, text); });
    connect(grid_, &platform::Grid::AfterEdit, this,
            [this](int row, int col, const QString& text) { vsGridTable_AfterEdit(row, col, text); });
}

void ElbowsScreen::BuildRoughnessMenu() {
    QMenu* menu = menus::Menu(*this, "mnuRoughness");
    if (!menu) return;
    menu->setTitle("Roughness values");
    for (int k = 0; k <= 15; ++k) {
        QAction* item = menu->addAction("");
        item->setObjectName(QString("mnuRoughnessChoice(%1)").arg(k));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, k] { mnuRoughnessChoice_Click(k); });
    }
}

QPushButton* ElbowsScreen::cmdToggleRoughness() const { return cmdToggleRoughness_; }

void ElbowsScreen::Load() {
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2,
              (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    ShowProject();
}

void ElbowsScreen::ForgetProject() {
    // What a box held of the ducts of the project shown before.
    editing_ = nullptr;
    entryId_ = 0;
    countBefore_ = 0;
    valueBefore_ = 0;
}

bool ElbowsScreen::ChooseActiveDuct() {
    // The screen edits ducts: never the fan, nor a device, whose inlet duct
    // takes its place.
    return MakeActiveIdADuct();
}

void ElbowsScreen::ShowProject() {
    menus::ApplyAirCleanerRule(*this);
    // Behind another screen it shows that screen's active duct as it is.
    if (!FnShownBehindAnother(*this)) ChooseActiveDuct();

    UpdateElbowScreen();
    ComputeSystemUnderTrap("Form_Load in frmFelbows");
    AssignItemsToList();
    ShowFelTables();
    ShowRoughnessClass(FnRoughnessClassOfId(g.CurrentId));
    DoVSGridtableHeader();
    ShowRoughnessChoices();
}

void ElbowsScreen::upDate() {
    UpdateElbowScreen();
}

void ElbowsScreen::ShowValues() {
    UpdateElbowScreen();
    ShowFelTables();
    ShowRoughnessChoices();
}

void ElbowsScreen::SwitchedTo() {
    // Behind another screen it showed that screen's active duct as it was.
    if (!ChooseActiveDuct()) return;
    ShowValues();
    NoteShowsCurrentValues();
}

void ElbowsScreen::ShowRoughnessChoices() {
    // Value, then name; a name from the table shows an "&" as it is.
    for (int k = 0; k <= 15; ++k) {
        QAction* item = menus::Item(*this, "mnuRoughnessChoice", k);
        if (!item) continue;
        const bool named = g.RoughnessNames[k].size() > 1;
        item->setText(platform::PlainCaption(Q(CStr(g.RoughnessValues[k]) + ": \t" + g.RoughnessNames[k])));
        item->setVisible(named);
    }
}

void ElbowsScreen::ShowRoughnessClass(Int roughnessClass) {
    // The button draws its caption as it is, "&" included; a name with an
    // "&" in it gives the button no access key (it took Alt+Space).
    cmdToggleRoughness_->setText(Q(g.RoughnessNames[roughnessClass]));
    cmdToggleRoughness_->setShortcut(QKeySequence());
}

void ElbowsScreen::Unloading() { timer_->stop(); }

Int ElbowsScreen::FnVariableNoFromTableCol(int col) {
    switch (col) {
        case kColDia: return 313;
        case kColWidth: return 314;
        case kColFel: return kVarFel;
        case kColRoughness: return kVarRoughness;
        case kColLength: return kVarLength;
        default: return 0;
    }
}

void ElbowsScreen::DoVSGridtableHeader() {
    platform::GridFill fill(*grid_);
    for (int c = 0; c < kColumns; ++c) {
        grid_->SetText(0, c, QString::fromLatin1(kHeaders[c]));
        grid_->SetColWidthTwips(c, kColumnWidths[c]);
    }
}

void ElbowsScreen::ListDucts() {
    Int count = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] != 0 && g.DuctType[id] != kTypeCollector && id < kMaxDuctId && id != kFanId) {
            IncrementCount(count);
            elbowIdList_[static_cast<std::size_t>(count)] = id;
        }
    }
    numberOfElbowIds_ = count;
}

void ElbowsScreen::makeListOfDucts() {
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0) SetDuctType(id);
    ListDucts();
}

void ElbowsScreen::GiveListedDuctsTheirDefaults() {
    makeListOfDucts();
    for (int r = 1; r <= numberOfElbowIds_; ++r) GiveElbowAndGaugeDefaults(ElbowId(r));
}

void ElbowsScreen::GiveElbowAndGaugeDefaults(Int id) {
    // An elbow coefficient or a gauge of 0 stands for the default.
    if (g.IdInUse[id] == 0) return;
    if (g.Fel[id] == 0) g.Fel[id] = g.Fel[0];
    if (g.Ga[id] == 0) g.Ga[id] = g.DefaultGauge;
}

void ElbowsScreen::AssignItemsToList() {
    ListDucts();
    FillTable();
}

void ElbowsScreen::FillTable() {
    platform::GridFill fill(*grid_);
    grid_->SetCols(kColumns);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    grid_->SetRows(numberOfElbowIds_ + 1);
    for (int c = 0; c < kColumns; ++c) {
        // Every cell but the ID takes an edit; only the counts, Fel, gauge,
        // roughness and length store what is typed. A shown value retyped
        // (a diameter, a result) stores nothing and is written back at once.
        grid_->SetColEditable(c, c != kColId);
        grid_->SetColAlignment(c, c <= kColType ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    for (int c = kColNel15; c <= kColNel90; ++c) grid_->SetColComboList(c, kCountList);
    grid_->SetColComboList(kColRoughness, RoughnessList());
    for (int r = 1; r <= numberOfElbowIds_; ++r) {
        const Int id = ElbowId(r);
        // The ducts read in groups of three.
        if (r < numberOfElbowIds_) grid_->SetRowHeightTwips(r + 1, r % 3 == 0 ? 350 : 280);
        grid_->SetText(r, kColId, Q(Str(static_cast<int>(id))));
        grid_->SetText(r, kColType, Q(FnDuctTypeName(id)));
        grid_->SetText(r, kColDia, Formatted(g.Dia[id], 5, 2));
        grid_->SetText(r, kColWidth, Formatted(g.Width[id], 5, 2));
        for (int i = 0; i < 6; ++i) grid_->SetText(r, kColNel15 + i, QString::number(ElbowCountOfAngle(i, id)));
        QString equivalent, count;
        RunUnderErrorTrap("AssignItemsToList in frmFelbows", [&] {
            equivalent = Formatted(FnEquivalent90Elbows(id), 4, 0);
            count = QString::number(FnElbowCount(id));
        });
        grid_->SetText(r, kColNoEq90, equivalent);
        grid_->SetText(r, kColNoElb, count);
        grid_->SetText(r, kColFel, Formatted(g.Fel[id], 5, 0));
        grid_->SetText(r, kColGauge, Formatted(g.Ga[id], 5, 0));
        grid_->SetText(r, kColRoughness, Formatted(g.Roughness[id], 5, 3));
        grid_->SetText(r, kColLength, Formatted(g.Length[id], 5, 4));
        grid_->SetText(r, kColFf, Formatted(g.Ff[id], 6, 0));
        grid_->SetText(r, kColCFsum, Formatted(g.SumCF[id], 6, 0));
        grid_->SetText(r, kColFcorr, Formatted(g.Fcorr[id], 6, 0));
    }
}

int ElbowsScreen::RowOfId(Int id) const {
    for (int r = 1; r <= numberOfElbowIds_; ++r)
        if (ElbowId(r) == id) return r;
    return 0;
}

void ElbowsScreen::SetInputMessageAndWarningColorsFor(int index, Single& value) {
    const Int varNo = index == 0 ? kVarFel : kVarLength;
    value = FnValueOfVariableNo(varNo, g.CurrentId);
    Int verdict = kVerdictOk;
    std::string message, fore, back;
    CheckInputValue(g.CurrentId, verdict, value, varNo, message);
    g.InputWarningText[index] = message;
    GetWarningColors(verdict, fore, back);
    QLineEdit* box = inputs_[static_cast<std::size_t>(index)];
    platform::SetTextColours(box, platform::ColourFromBgrText(fore), platform::ColourFromBgrText(back));
    box->setToolTip(verdict == kVerdictOk ? QString("value is okay") : Q(message));
}

void ElbowsScreen::FillMissingInputs(Int id) {
    // A missing roughness and a gauge beyond the bar's reach take the
    // defaults row's.
    if (g.Roughness[id] == 0) g.Roughness[id] = g.Roughness[0];
    if (std::abs(g.Ga[id]) > kGaugeLimit) g.Ga[id] = g.Ga[0];
}

void ElbowsScreen::UpdateElbowScreen() { ShowElbowScreen(); }

void ElbowsScreen::ShowElbowScreen() {
    const Int id = g.CurrentId;
    fragment_->Draw();
    ListDucts();
    FillTable();
    if (const int r = RowOfId(id); r > 0) grid_->SetCurrentCell(r, std::max(grid_->Col(), 1));
    lblId_->setText(Q(FnDuctTypeName(id) + " " + Str(static_cast<int>(id))));
    menus::RefreshStandardMenus(*this);
    menus::RunHooks(*this, {menus::Hook::SaveCaption});

    // Roughness: the class it matches, if any, and its value.
    const Int roughnessClass = FnRoughnessClassOfId(id);
    ShowRoughnessClass(roughnessClass);
    if (roughnessClass >= 1 && roughnessClass <= 12) {
        const QSignalBlocker block(hScrollRoughness_);
        hScrollRoughness_->setValue(roughnessClass);
    }
    lblRoughness_->setText(Q(FnFormatValue(g.Roughness[id], 7, 3, true)));
    ShowBoxes();
    lblUnits_->setText(Q(FnUnitLabel(4)));
    {
        // The bar shows the gauge's size, the label its sign too.
        const QSignalBlocker block(hScrollGauge_);
        hScrollGauge_->setValue(std::min<int>(std::abs(g.Ga[id]), kGaugeLimit));
    }
    lblGauge_->setText(QString::number(g.Ga[id]));
    cmdToggleSections_->setText(Q(CStr(static_cast<Single>(FnElbowSectionsOf(id)))));
    cmdToggleRadius_->setText(Q(CStr(FnElbowRDOf(id))));
    // The duct overview screen shows these inputs too, when it is loaded; it
    // is not loaded for that (a hidden window would change which windows
    // close and unload, and run its own timer unseen).
    if (Screen* overview = ScreenRegistry::instance().Find("frmDuctInputs")) overview->update();
}

void ElbowsScreen::ShowBoxes() {
    const Int id = g.CurrentId;
    // The box being typed into keeps the user's text.
    const auto show = [this](QLineEdit* box, const QString& text) {
        if (box == editing_) return;
        const QSignalBlocker block(box);
        box->setText(text);
    };
    show(inputs_[0], Q(CStr(g.Fel[id])));
    show(inputs_[1], Formatted(g.Length[id], 6, 4));
    Single value = 0;
    for (int i = 0; i < 2; ++i) SetInputMessageAndWarningColorsFor(i, value);
    for (int i = 0; i < 6; ++i) show(counts_[static_cast<std::size_t>(i)], QString::number(ElbowCountOfAngle(i, id)));
}

void ElbowsScreen::ShowFelTables() {
    const Int id = g.CurrentId;
    // A frame's title takes an "&" as an access key; a shape's name shows it as it is.
    fraMessage_->setTitle(platform::PlainCaption(Q("Fel for " + FnShapeName(id))));
    const auto& lines = g.Shape[id] < 2 ? kRoundLines : kAspectLines;
    for (int k = 0; k < kPanelLines; ++k) {
        headings_[static_cast<std::size_t>(k)]->setText(QString::fromLatin1(lines[k]));
        headings_[static_cast<std::size_t>(k)]->show();
    }
    fraMessage_->show();
}

void ElbowsScreen::RefreshFromTableRow() {
    // The navigator has made a neighbour active: that duct is shown, and the
    // table's row follows it.
    UpdateElbowScreen();
    ShowFelTables();
}

void ElbowsScreen::StopTimerWhileEditing() { timer_->stop(); }

void ElbowsScreen::BoxFocus(QLineEdit* box, bool gained) {
    if (gained) {
        StopTimerWhileEditing();
        return;
    }
    EndEntry(box);
    // A value box shows what was stored as it is left; a count box keeps its
    // text until the next refresh.
    if (box == inputs_[0] || box == inputs_[1]) UpdateElbowScreen();
    timer_->start();
}

Single& ElbowsScreen::InputField(int index, Int id) { return index == 0 ? g.Fel[id] : g.Length[id]; }

Single ElbowsScreen::StoreInputText(int index, Int id, const std::string& typed) {
    // The number as shown (a length in m in S.I. units); AssignValueToVariableNo converts it.
    Single value = static_cast<Single>(FnReadTypedNumber(typed, true).value_or(0));
    Single display = value;
    AssignValueToVariableNo(index == 0 ? kVarFel : kVarLength, id, value, display);
    return value;
}

void ElbowsScreen::BeginEntry(QLineEdit* box) {
    if (editing_ == box) return;
    editing_ = box;
    entryId_ = g.CurrentId;
    for (int i = 0; i < 6; ++i)
        if (box == counts_[static_cast<std::size_t>(i)]) countBefore_ = ElbowCountOfAngle(i, entryId_);
    for (int i = 0; i < 2; ++i)
        if (box == inputs_[static_cast<std::size_t>(i)]) valueBefore_ = InputField(i, entryId_);
}

void ElbowsScreen::EndEntry(QLineEdit* box) {
    // Judged once, when the user ends the entry: what the keys stored stays
    // only when the whole text is taken and the system can be computed with
    // it, else the value from before the entry comes back and the user is
    // told why.
    if (editing_ != box) return;
    editing_ = nullptr;
    // Escape took the entry back (the model and the text as they were when
    // it began): there is nothing to judge, and the text shown, which may
    // round the value, is not stored back.
    if (!box->isModified()) return;
    box->setModified(false);
    const std::string typed = box->text().toStdString();
    for (int i = 0; i < 6; ++i) {
        if (box != counts_[static_cast<std::size_t>(i)]) continue;
        // The entry stores the count its whole text makes.
        StoreWhileTyping([this, i] { ElbowCountOfAngle(i, entryId_) = countBefore_; });
        const std::optional<double> number = FnReadTypedNumber(typed, true);
        Int count = 0;
        std::string refusal;
        if (number && CheckElbowCount(*number, kMostElbowsInABox, count) == ElbowCountCheck::Accepted) {
            refusal = FnStoreUnlessUncomputable([&] { ElbowCountOfAngle(i, entryId_) = count; }, typed,
                                                CountWhat(i, entryId_));
            // The box keeps what was typed until the next refresh, but a
            // number read as the 0 stored shows the 0, not a text that says
            // another.
            if (refusal.empty() && !FnTypedNumberVanishes(typed)) return;
        } else {
            // Too many elbows have had their beep.
            refusal = CountRefusal(typed, i, entryId_, kMostElbowsInABox);
        }
        if (!refusal.empty()) MsgBox(refusal, vbOKOnly + vbExclamation);
        const QSignalBlocker block(box);
        box->setText(QString::number(ElbowCountOfAngle(i, entryId_)));
    }
    for (int i = 0; i < 2; ++i) {
        if (box != inputs_[static_cast<std::size_t>(i)]) continue;
        const Int varNo = i == 0 ? kVarFel : kVarLength;
        const std::string what = InputWhat(i, entryId_);
        // The entry stores the value its whole text says, whatever happened
        // to the value between the keys (a screen behind filling a missing
        // input with its default).
        StoreWhileTyping([this, i] { InputField(i, entryId_) = valueBefore_; });
        std::string refusal = FnVariableEntryRefusal(typed, varNo, entryId_, what, true);
        if (refusal.empty())
            refusal = FnStoreUnlessUncomputable([&] { StoreInputText(i, entryId_, typed); }, typed, what);
        if (refusal.empty()) return;
        MsgBox(refusal, vbOKOnly + vbExclamation);
        UpdateElbowScreen();
    }
}

void ElbowsScreen::txtNoElbows_Change(int index, const QString& text) {
    StopTimerWhileEditing();
    BeginEntry(counts_[static_cast<std::size_t>(index)]);
    // Each key stores the count its text makes, when it makes one; a text
    // that makes none (yet) keeps the count from before the entry, and is
    // judged when the entry ends.
    const std::optional<double> number = FnReadTypedNumber(text.toStdString(), true);
    Int count = 0;
    const ElbowCountCheck check =
        number ? CheckElbowCount(*number, kMostElbowsInABox, count) : ElbowCountCheck::Negative;
    StoreWhileTyping([this, index, check, count] {
        Int& stored = ElbowCountOfAngle(index, entryId_);
        stored = check == ElbowCountCheck::Accepted ? count : countBefore_;
    });
    if (check == ElbowCountCheck::TooMany) Beep();
}

void ElbowsScreen::txtInput_Change(int index, const QString& text) {
    StopTimerWhileEditing();
    BeginEntry(inputs_[static_cast<std::size_t>(index)]);
    const Int varNo = index == 0 ? kVarFel : kVarLength;
    const std::string typed = text.toStdString();
    // Stored key by key while the text is a value the variable takes; the
    // value from before the entry while it is not.
    Single value = valueBefore_;
    StoreWhileTyping([&] {
        InputField(index, entryId_) = valueBefore_;
        if (FnVariableEntryRefusal(typed, varNo, entryId_, InputWhat(index, entryId_), true).empty())
            RunUnderErrorTrap("txtInput_Change in frmFelbows",
                              [&] { value = StoreInputText(index, entryId_, typed); });
    });
    SetInputMessageAndWarningColorsFor(index, value);
}

// The buttons step on from what they show, a default included.
void ElbowsScreen::cmdToggleRadius_Click() {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id] { g.ElbowRD[id] = FnNextElbowRD(FnElbowRDOf(id)); },
                          "the radius of the elbows of duct " + std::to_string(id));
    cmdToggleRadius_->setText(Q(CStr(g.ElbowRD[id])));
}

void ElbowsScreen::cmdToggleSections_Click() {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id] { g.ElbowSections[id] = FnNextElbowSections(FnElbowSectionsOf(id)); },
                          "the sections of the elbows of duct " + std::to_string(id));
    cmdToggleSections_->setText(QString::number(g.ElbowSections[id]));
}

void ElbowsScreen::HScrollGauge_Change(int value) {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id, value] { g.Ga[id] = static_cast<Int>(value); }, GaugeWhat(id));
    lblGauge_->setText(QString::number(g.Ga[id]));
}

void ElbowsScreen::HScrollRoughness_Change(int value) {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id, value] { g.Roughness[id] = g.RoughnessValues[value]; }, RoughnessWhat(id));
    lblRoughness_->setText(Q(FnFormatValue(g.Roughness[id], 7, 3, true)));
    ShowRoughnessClass(static_cast<Int>(value));
}

void ElbowsScreen::cmdToggleRoughness_Click() {
    if (QMenu* menu = menus::Menu(*this, "mnuRoughness")) platform::PopupCentredOn(menu, cmdToggleRoughness_);
}

void ElbowsScreen::mnuRoughnessChoice_Click(int index) {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id, index] { g.Roughness[id] = g.RoughnessValues[index]; }, RoughnessWhat(id));
    for (int k = 1; k <= 15; ++k)
        if (QAction* item = menus::Item(*this, "mnuRoughnessChoice", k)) item->setChecked(k == index);
}

void ElbowsScreen::cmdRefresh_Click() {
    // The user's refresh gives what stands for a default its default: the
    // listed ducts' elbow coefficients and gauges, the active duct's
    // roughness and a gauge beyond the bar's reach. The results shown are
    // those of the inputs as they stand.
    DoCommandOrTellWhyNot(
        [this] {
            GiveListedDuctsTheirDefaults();
            FillMissingInputs(g.CurrentId);
        },
        "");
    ComputeSystemUnderTrap("cmdRefresh_Click in frmFelbows");
    UpdateElbowScreen();
}

void ElbowsScreen::Timer1_Timer() { ShowElbowScreen(); }

void ElbowsScreen::vsGridTable_Click() {
    timer_->stop();
    const int row = grid_->Row();
    if (row >= 1 && row <= numberOfElbowIds_ && IsDuctOfTheTable(ElbowId(row))) g.CurrentId = ElbowId(row);
    // The boxes show the duct now active.
    UpdateElbowScreen();
    ShowFelTables();
    grid_->SetToolTipText(Q("Active Id= " + std::to_string(g.CurrentId)));
}

void ElbowsScreen::vsGridTable_StartEdit(int row, int col) {
    timer_->stop();
    if (col == kColGauge && row >= 1 && row <= numberOfElbowIds_) grid_->SetColComboList(col, GaugeList(ElbowId(row)));
}

bool ElbowsScreen::vsGridTable_ValidateEdit(int row, int col, const QString& text) {
    const Int id = row >= 1 && row <= numberOfElbowIds_ ? ElbowId(row) : Int(0);
    if (!IsDuctOfTheTable(id)) return true;  // beeps after the edit
    const std::string typed = text.toStdString();
    const int item = grid_->EditListItem();
    std::string refusal;
    if (col >= kColNel15 && col <= kColNel90) {
        refusal = CountRefusal(typed, col - kColNel15, id, TableCountLimit(col));
    } else if (col == kColGauge) {
        Int gauge = 0;
        if (item < 0) refusal = FnGaugeEntryRefusal(typed, GaugeWhat(id), gauge);
    } else if (col == kColRoughness) {
        if (item < 0) refusal = FnVariableEntryRefusal(typed, kVarRoughness, id, RoughnessWhat(id));
    } else if (col == kColFel || col == kColLength) {
        refusal = FnVariableEntryRefusal(typed, FnVariableNoFromTableCol(col), id,
                                         InputWhat(col == kColFel ? 0 : 1, id), true);
    }
    if (refusal.empty()) return true;
    MsgBox(refusal, vbOKOnly + vbExclamation);
    return false;
}

void ElbowsScreen::vsGridTable_AfterEdit(int row, int col, const QString& text) {
    timer_->setInterval(kAfterEditInterval);
    timer_->stop();
    grid_->SetToolTipText("");
    const Int id = row >= 1 && row <= numberOfElbowIds_ ? ElbowId(row) : Int(0);
    if (!IsDuctOfTheTable(id)) {
        Beep();
    } else {
        g.CurrentId = id;
        const std::string typed = text.toStdString();
        bool accepted = true;
        std::string verdictText;
        // The entry was judged before the edit ended: it is a number the
        // column takes (an elbow count may still be too many).
        const double number = FnReadTypedNumber(typed, true).value_or(0);
        std::function<void()> store;
        std::string what;
        const Int varNo = FnVariableNoFromTableCol(col);
        if (col >= kColNel15 && col <= kColNel90) {
            Int count = 0;
            accepted = CheckElbowCount(number, TableCountLimit(col), count) == ElbowCountCheck::Accepted;
            if (accepted)
                store = [col, id, count] { ElbowCountOfAngle(col - kColNel15, id) = count; };
            else
                Beep();
            what = CountWhat(col - kColNel15, id);
        } else if (col == kColGauge) {
            // A gauge beyond the table is stored; the defaults given after
            // the edit give the duct the default gauge in its place.
            Int gauge = 0;
            if (FnGaugeEntryRefusal(typed, "", gauge).empty()) store = [id, gauge] { g.Ga[id] = gauge; };
            what = GaugeWhat(id);
        } else if (col == kColFel || col == kColRoughness || col == kColLength) {
            const int item = grid_->EditListItem();
            if (col == kColRoughness && item >= 0 && item <= 12) {
                // A class picked: its own value, not the rounded text shown.
                const Single value = item == 0 ? g.Roughness[0] : g.RoughnessValues[item];
                store = [id, value] { g.Roughness[id] = value; };
            } else {
                store = [varNo, id, number] {
                    Single value = static_cast<Single>(number);
                    Single display = value;
                    AssignValueToVariableNo(varNo, id, value, display);
                };
            }
            what = col == kColRoughness ? RoughnessWhat(id) : InputWhat(col == kColFel ? 0 : 1, id);
        }
        RunUnderErrorTrap("vsGridTable_AfterEdit in frmFelbows", [&] {
            if (!store) return;
            // Outside its limits a value is stored and judged; one the
            // system cannot be computed with is refused.
            const std::string refusal = FnStoreUnlessUncomputable(store, typed, what);
            if (!refusal.empty()) {
                accepted = false;
                MsgBox(refusal, vbOKOnly + vbExclamation);
            } else if (col == kColFel || col == kColRoughness || col == kColLength) {
                Int verdict = kVerdictOk;
                CheckInputValue(id, verdict, FnValueOfVariableNo(varNo, id), varNo, verdictText);
            }
        });
        if (col >= kColDia && col <= kColLength)
            grid_->SetToolTipText(Q("Duct " + std::to_string(id) + ": " + verdictText));
        // The edit gives the edited duct's inputs that stand for a default
        // their defaults, as its refresh did.
        DoCommandOrTellWhyNot(
            [accepted, id] {
                if (accepted) ApplySpecifiedHoodStaticPressure(id);
                GiveElbowAndGaugeDefaults(id);
                FillMissingInputs(id);
            },
            what);
    }
    ComputeSystemUnderTrap("vsGridTable_AfterEdit in frmFelbows");
    // The table and the boxes show what was stored and what follows from it.
    UpdateElbowScreen();
    timer_->start();
}

}  // namespace tml
