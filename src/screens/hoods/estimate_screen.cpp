#include "screens/hoods/estimate_screen.h"

#include <functional>
#include <algorithm>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "engine/airflowbasis.h"
#include "engine/entrycheck.h"
#include "engine/hoodestimate.h"
#include "engine/system.h"
#include "files/savedproject.h"
#include "screens/help/hood_help_topics.h"
#include "model/errortrap.h"
#include "model/sequence.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"
#include "shell/registry.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

constexpr const char* kErrorLocation = "UpdateValues in frmEstimateQ";

// The client area, in twips: the sketch on the left, conditions and results
// on the right, the table of hoods underneath.
constexpr int kClientWidth = 12400;
constexpr int kClientHeight = 8300;
constexpr int kSketchWidth = static_cast<int>(HoodSketch::kWidth);
constexpr int kSketchHeight = static_cast<int>(HoodSketch::kHeight);

// Timer1: its designed interval, the idle refresh and the wait after a typed value.
constexpr int kDesignInterval = 2000;
constexpr int kIdleInterval = 10000;
constexpr int kTypingInterval = 500;

// Column headers (row 1) and the group labels over them (row 0).
constexpr const char* kHeaders[EstimateScreen::kColumns] = {
    "ID",        "Type",   "Vel",    "Airflow", "Proximity", "Hazard", "Disturb", "CrossDraft", "AboveTable",
    "Flange",    "Height", "Width",  "Depth",   "Lx",        "Ly",     "Height",  "Width",      "Depth"};
constexpr const char* kGroups[EstimateScreen::kColumns] = {
    "",     "Hood", "Recommended", "Recommended", "Conditions", "Conditions", "Conditions", "Conditions", "Hood",
    "Hood", "Hood", "Hood",        "Hood",        "Hood",       "Hood",       "Hood",       "Source",     "Source"};
constexpr int kColumnWidths[EstimateScreen::kColumns] = {500, 2350, 700, 800, 3000, 2500, 1000, 2150, 1150,
                                                          700, 680,  680, 680, 620, 620,  680,  680, 680};

// A value box: the length (or airflow) it holds and the open interval of
// typed values it stores, in inch-pound units.
struct BoxInput {
    const char* toolTip;
    Single (*value)(Int id);
    Single& (*store)(Int id);
    double low, high;
    bool stores;
};

#define TML_HOOD_FIELD(field) [](Int id) -> Single { return g.field[id]; }, [](Int id) -> Single& { return g.field[id]; }

const BoxInput kBoxInputs[EstimateScreen::kBoxes] = {
    {"Input face width for the hood", TML_HOOD_FIELD(HoodFaceWidth), 1, 200, true},
    {"Input face height of enclosure", TML_HOOD_FIELD(HoodFaceHeight), 1, 200, true},
    {"Ly: vertical height from source to midline of the hood face", TML_HOOD_FIELD(CaptureDistanceY), 1, 100, true},
    {"depth of source area", TML_HOOD_FIELD(SourceDepth), 1, 200, true},
    {"depth of hood", TML_HOOD_FIELD(HoodDepth), 1, 80, true},
    {"height of source", TML_HOOD_FIELD(SourceHeight), 1, 160, true},
    {"width of source area", TML_HOOD_FIELD(SourceWidth), 1, 160, true},
    {"Lx: distance from front of source to hood face", TML_HOOD_FIELD(CaptureDistanceX), 1, 160, true},
    {"height of source above surface", TML_HOOD_FIELD(SourceHeightAboveSurface), 0, 0, false},
    // Any flange width is taken; the limits move it where it cannot be.
    {"input flangewidth (same on all sides)", TML_HOOD_FIELD(FlangeWidth), -1e30, 1e30, true},
    {nullptr, nullptr, nullptr, 0, 0, false},
    {"Input airflow level for this branch duct", TML_HOOD_FIELD(Qinput), 1, 900000, true},
};

#undef TML_HOOD_FIELD

constexpr int kQinputBox = 11;

constexpr const char* kProposalNote =
    "Grey: the program's proposals. Typing, a choice or Refresh makes them the hood's.";
// The Qinput box's designed width and the designed place of the label beside
// it, in twips, and the least room between them in pixels.
constexpr int kQinputBoxWidth = 975;
constexpr int kLabel1Left = 9900;
constexpr int kGapPixels = 6;
constexpr int kLengthUnit = 2;
constexpr int kAirflowUnit = 6;

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kFlangeBox = 9;

// What a refusal calls the value of a box: its tooltip's words.
std::string BoxWhat(int index, Int id);

// "" when the Qinput box's text is an airflow that may be stored, else why not.
std::string AirflowRefusal(const std::string& typed, Int id) {
    const std::string number = FnNumberTextWithoutUnit(typed, kAirflowUnit);
    const std::string what = "Qinput of duct " + std::to_string(id);
    const std::string refusal = FnAirflowEntryRefusal(number, FnReadTypedNumber(number).value_or(0), what);
    if (!refusal.empty()) return refusal;
    const double cfm = FnReadTypedNumber(number).value_or(0) / FnUnitFactor(kAirflowUnit);
    return FnHoodAirflowInputRefusal(id, {HoodAirflowInput::Kind::Airflow, cfm}, what);
}

std::string BoxWhat(int index, Int id) {
    static constexpr const char* kNames[EstimateScreen::kBoxes] = {
        "the face width", "the face height",   "Ly",  "the depth of the source", "the depth of the hood",
        "the height of the source", "the width of the source", "Lx", "the height above the surface",
        "the flange width", "", "Qinput"};
    return std::string(kNames[index]) + " of duct " + std::to_string(id);
}

// The captions of the level items by class: Proximity, HazardLevel,
// Disturbance, Crossdraft.
struct LevelMenu {
    const char* control;
    const char* caption;
    const char* items;
};
constexpr LevelMenu kLevelMenus[4] = {
    {"mnuProximity", "Proximity", "mnuProxLevel"},
    {"mnuHazard", "HazardLevel", "mnuHazardLevel"},
    {"mnuDisturbance", "Disturbance", "mnuDisturbanceLevel"},
    {"mnuCrossDraft", "Crossdraft", "mnuCrossDraftLevel"},
};

// The design look of the sketch.
const QColor kBenchFill(255, 128, 0), kBenchBorder(128, 64, 0);
const QColor kSourceFill(0, 128, 0), kSourceBorder(64, 0, 0);
const QColor kHoodBorder(64, 0, 0), kFlangeFill(192, 192, 192);
const QColor kDarkGrey(64, 64, 64), kGrey(128, 128, 128);

}  // namespace

EstimateScreen::EstimateScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    BuildControls(client);
    BuildMenus();
    menus::SetHelpTopics(*this, EstimateHelpTopics());

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(kDesignInterval);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    resize(platform::TwipsToPixelsX(kClientWidth, this),
           platform::TwipsToPixelsY(kClientHeight, this) + menuBar()->sizeHint().height());
}

void EstimateScreen::BuildControls(QWidget* client) {
    canvas_ = new platform::Canvas(client);
    canvas_->setObjectName("sketch");
    canvas_->SetBackColour(palette().color(QPalette::Window));
    SetGeometryTwips(canvas_, 0, 0, kSketchWidth, kSketchHeight);

    // The value boxes lie over the sketch, each on the dimension it labels.
    for (int i = 0; i < kBoxes; ++i) {
        if (i == HoodSketch::kNoBox) continue;
        QWidget* parent = i == kQinputBox ? client : canvas_->viewport();
        auto* box = new QLineEdit(parent);
        box->setObjectName(QString("txtInputValue(%1)").arg(i));
        box->setToolTip(QString::fromLatin1(kBoxInputs[i].toolTip));
        if (i != kQinputBox) {
            box->setAlignment(Qt::AlignCenter);
            box->setStyleSheet("QLineEdit { border: 1px solid #808080; padding: 0px; background: white; }");
        }
        connect(box, &QLineEdit::textEdited, this, [this, i] { txtInputValue_Change(i); });
        connect(box, &QLineEdit::editingFinished, this, [this, i] { txtInputValue_EditEnd(i); });
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    SetGeometryTwips(boxes_[kQinputBox], 8760, 3890, kQinputBoxWidth, 395);
    boxes_[8]->hide();  // mirrors a value the project file supplies; never typed
    // The boxes are first placed while the screen loads, before the sketch
    // has its size, and kept inside a sketch that small they stood piled in
    // its corner: placed again once it has its size.
    connect(canvas_, &platform::Canvas::Resized, this, [this] { PlaceBoxes(); });

    lblHoodType_ = new QLabel("Hood Type", client);
    lblHoodType_->setObjectName("lblHoodType");
    QFont bold = lblHoodType_->font();
    bold.setBold(true);
    lblHoodType_->setFont(bold);
    SetGeometryTwips(lblHoodType_, 7800, 120, 4480, 300);

    auto* conditions = new QGroupBox("Conditions", client);
    conditions->setObjectName("fraConditions");
    SetGeometryTwips(conditions, 7800, 480, 4480, 1650);
    const char* titles[4] = {"Proximity:", "Hazard:", "Disturbance:", "Crossdraft:"};
    const char* tips[4] = {"Distance of source from the worker's face",
                           "Degree of toxicity of the airborne contaminant",
                           "Mechanical or human motions that would disrupt the hood's ability to control the emission",
                           nullptr};
    for (int k = 0; k < 4; ++k) {
        auto* title = new QLabel(QString::fromLatin1(titles[k]), conditions);
        title->setObjectName(QString("lblConditionTitle(%1)").arg(k));
        SetGeometryTwips(title, 120, 330 + 320 * k, 1250, 285);
        auto* label = new QLabel(conditions);
        label->setObjectName(QString("lblCondition(%1)").arg(k));
        if (tips[k]) label->setToolTip(QString::fromLatin1(tips[k]));
        SetGeometryTwips(label, 1400, 330 + 320 * k, 3000, 285);
        lblCondition_[static_cast<std::size_t>(k)] = label;
    }

    auto* results = new QGroupBox("Recommended", client);
    results->setObjectName("FraResults");
    SetGeometryTwips(results, 7800, 2220, 4480, 1000);
    auto* velocityTitle = new QLabel("Control vel.", results);
    velocityTitle->setObjectName("lblConditionTitle(5)");
    SetGeometryTwips(velocityTitle, 120, 330, 1250, 285);
    auto* airflowTitle = new QLabel("Airflow", results);
    airflowTitle->setObjectName("lblConditionTitle(4)");
    SetGeometryTwips(airflowTitle, 120, 650, 1250, 285);
    const char* resultTips[2] = {"Value recommended by the program",
                                 "Estimated airflow requirement based on hood type, conditions, and the inputed "
                                 "dimensions"};
    for (int k = 0; k < 2; ++k) {
        auto* label = new QLabel(results);
        label->setObjectName(QString("lblRecommended(%1)").arg(k));
        label->setToolTip(QString::fromLatin1(resultTips[k]));
        SetGeometryTwips(label, 1400, 330 + 320 * k, 3000, 285);
        lblRecommended_[static_cast<std::size_t>(k)] = label;
    }

    cmdAccept_ = new QPushButton("Use recommended", client);
    cmdAccept_->setObjectName("cmdAccept");
    cmdAccept_->setToolTip("Let Q and V be determined by program recommendations based on your inputs here");
    SetGeometryTwips(cmdAccept_, 7800, 3330, 1800, 400);
    connect(cmdAccept_, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    cmdRefresh_ = new QPushButton("Refresh", client);
    cmdRefresh_->setObjectName("cmdRefresh");
    cmdRefresh_->setToolTip("recompute all values on this form");
    SetGeometryTwips(cmdRefresh_, 9750, 3330, 1200, 400);
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });

    auto* qinputLabel = new QLabel("Qinput", client);
    qinputLabel->setObjectName("lblInput(0)");
    SetGeometryTwips(qinputLabel, 7900, 3950, 800, 285);
    label1_ = new QLabel(client);
    label1_->setObjectName("Label1");
    SetGeometryTwips(label1_, kLabel1Left, 3950, 600, 285);

    // Tells what the greyed lengths in empty boxes are.
    lblProposal_ = new QLabel(QString::fromLatin1(kProposalNote), client);
    lblProposal_->setObjectName("lblProposal");
    lblProposal_->setWordWrap(true);
    lblProposal_->setStyleSheet("QLabel { color: #606060; }");
    SetGeometryTwips(lblProposal_, 7800, 4320, 4100, 560);
    lblProposal_->hide();

    grid_ = new platform::Grid(client);
    grid_->setObjectName("vsGridTable");
    grid_->SetEditable(false);
    grid_->SetToolTipText("Click on row to select different ID for input or review");
    SetGeometryTwips(grid_, 120, 4900, kClientWidth - 240, kClientHeight - 5000);
    connect(grid_, &platform::Grid::CellClicked, this, [this](int, int) { SelectRowID(); });
    connect(grid_, &platform::Grid::CurrentCellChanged, this, [this](int, int) { SelectRowID(); });
}

void EstimateScreen::BuildMenus() {
    if (QMenu* hood = menus::Menu(*this, "mnuHood")) {
        for (int i = 0; i < kHoodTypeCount; ++i) {
            QAction* item = hood->addAction(Q(FnHoodTypeName(static_cast<Int>(i))));
            item->setObjectName(QString("mnuHoodType(%1)").arg(i));
            connect(item, &QAction::triggered, this, [this, i] { mnuHoodType_Click(i); });
        }
    }
    if (QMenu* conditions = menus::Menu(*this, "mnuConditions")) {
        for (int k = 0; k < 4; ++k) {
            const LevelMenu& m = kLevelMenus[k];
            QMenu* sub = conditions->addMenu(QString::fromLatin1(m.caption));
            sub->setObjectName(QString::fromLatin1(m.control));
            sub->menuAction()->setObjectName(QString::fromLatin1(m.control));
            for (int i = 0; i < kConditionLevels; ++i) {
                QAction* item = sub->addAction(Q(FnConditionText(static_cast<Int>(k), static_cast<Int>(i))));
                item->setObjectName(QString("%1(%2)").arg(QString::fromLatin1(m.items)).arg(i));
                connect(item, &QAction::triggered, this, [this, k, i] { mnuLevel_Click(k, i); });
            }
        }
    }
}

void EstimateScreen::Load() {
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2, (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    ShowProject();
    timer_->start();
}

void EstimateScreen::ShowProject() {
    menus::SetFileMenuCaptions(*this);
    refreshAllowed_ = true;

    // The screen opens on a hood (the recompute lists the hoods). Its
    // missing lengths are shown as the program's proposals, not stored:
    // looking at a hood changes nothing. Kept loaded behind the screen in
    // use, it leaves that screen's active duct alone.
    if (!isVisible() || ScreenRegistry::instance().FrontScreen() == this) ActivateAHood();

    DoVSGridtableHeader();
    UpdateValues();
    SetMenuCaptions();
    menus::SetFileMenuCaptions(*this);
}

void EstimateScreen::SwitchedTo() {
    if (FnIsOnList(g.CurrentId) || g.NumberOfHoodIds < 1) return;
    ActivateAHood();
    upDate();
}

void EstimateScreen::ActivateAHood() {
    if (!FnIsOnList(g.CurrentId) && g.NumberOfHoodIds >= 1) g.CurrentId = g.HoodIdList[1];
}

void EstimateScreen::ShowValues() { upDate(); }

void EstimateScreen::Unloading() { timer_->stop(); }

bool EstimateScreen::FnIsOnList(Int id) {
    if (id < 1) return false;
    for (int k = 1; k <= g.NumberOfHoodIds; ++k)
        if (g.HoodIdList[k] == id) return true;
    return false;
}

void EstimateScreen::DoVSGridtableHeader() {
    platform::GridFill fill(*grid_);
    grid_->SetCols(kColumns);
    grid_->SetRows(std::max<int>(2, grid_->Rows()));
    grid_->SetFixedRows(2);
    grid_->SetFixedCols(1);
    grid_->SetMergeRow(0, true);
    for (int c = 0; c < kColumns; ++c) {
        grid_->SetText(0, c, QString::fromLatin1(kGroups[c]));
        grid_->SetText(1, c, QString::fromLatin1(kHeaders[c]));
        grid_->SetColWidthTwips(c, kColumnWidths[c]);
        grid_->SetColAlignment(c, c == 1 || (c >= 4 && c <= 7) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
}

void EstimateScreen::AssignItemsToList() { FillTable(); }

void EstimateScreen::FillTable() {
    const int n = g.NumberOfHoodIds;
    platform::GridFill fill(*grid_);
    grid_->SetRows(n + 2);
    // Rows grouped by three.
    for (int r = 2; r < n - 1; ++r) grid_->SetRowHeightTwips(r + 1, r % 3 == 0 ? 350 : 280);

    const auto length = [](Single inches) { return Q(FnFormatValue(inches, 5, kLengthUnit, false)); };
    for (int k = 1; k <= n; ++k) {
        const int r = k + 1;
        const Int d = g.HoodIdList[k];
        grid_->SetText(r, 0, QString::number(d));
        if (g.RecommendedVelocity[d] == 0) {
            // No estimate asked for yet.
            for (int c = 1; c < kColumns; ++c) grid_->SetText(r, c, "---");
            continue;
        }
        const Int type = g.HoodType[d];
        // Flange and capture distances belong to the capturing hoods only.
        const bool capturing = type == kCapturingHorizontal || type == kCapturingTilted;
        const QString na = "N/A";
        grid_->SetText(r, 1, Q(FnHoodTypeName(type)));
        grid_->SetText(r, 2, Q(FnFormatValue(g.RecommendedVelocity[d], 5, 5, false)));
        grid_->SetText(r, 3, Q(FnFormatValue(g.RecommendedQ[d], 5, kAirflowUnit, false)));
        for (Int c = 0; c < 4; ++c) grid_->SetText(r, 4 + c, Q(FnConditionText(c, FnConditionLevel(d, c))));
        grid_->SetText(r, 8, length(g.SourceHeightAboveSurface[d]));
        grid_->SetText(r, 9, capturing ? length(g.FlangeWidth[d]) : na);
        grid_->SetText(r, 10, length(FnFaceHeightInUse(d)));
        grid_->SetText(r, 11, length(g.HoodFaceWidth[d]));
        grid_->SetText(r, 12, length(g.HoodDepth[d]));
        grid_->SetText(r, 13, capturing ? length(g.CaptureDistanceX[d]) : na);
        grid_->SetText(r, 14, capturing ? length(g.CaptureDistanceY[d]) : na);
        grid_->SetText(r, 15, length(g.SourceHeight[d]));
        grid_->SetText(r, 16, length(g.SourceWidth[d]));
        grid_->SetText(r, 17, length(g.SourceDepth[d]));
    }
}

void EstimateScreen::SetMenuCaptions() {
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < kConditionLevels; ++i)
            menus::SetCaption(*this, std::string(kLevelMenus[k].items) + "(" + std::to_string(i) + ")",
                              FnConditionText(static_cast<Int>(k), static_cast<Int>(i)));
    for (int i = 0; i < 4; ++i)
        menus::SetCaption(*this, "mnuHoodType(" + std::to_string(i) + ")", FnHoodTypeName(static_cast<Int>(i)));
    menus::SetCaption(*this, "mnuHoodType(4)", "Slot/plenum hood");
    menus::SetCaption(*this, "mnuHoodType(5)", "Overhead canopy");
}

void EstimateScreen::UpdateValues() {
    const Int id = g.CurrentId;
    // A box the user is typing in keeps what is typed until its edit ends.
    // The airflow on the basis the hood's label shows, as every screen shows it.
    const Single qInput = id > 0 ? FnQinputOnShownBasis(id) : g.Qinput[id];
    platform::ShowBoxText(boxes_[kQinputBox], Q(FnFormatValue(qInput, 7, kAirflowUnit, true)));
    FitQinputBox();
    menus::SetFileMenuCaptions(*this);

    // A hood shows what it holds; where it holds no length yet, the box
    // stays empty and shows the program's proposal greyed, and the sketch
    // draws the hood as the proposals make it. Only the user's own entry,
    // choice or Refresh makes them the hood's (SettleEdit): a look stores
    // nothing.
    const bool hood = FnIsBranchEntry(id) != 0;
    std::array<Single, 10> proposals{};
    HoodSketch::Inputs drawn;
    const auto read = [&proposals, &drawn, id] {
        drawn = HoodSketch::InputsOf(id);
        for (int i = 0; i <= 9; ++i) proposals[static_cast<std::size_t>(i)] = kBoxInputs[i].value(id);
    };
    if (hood) {
        WithSettledHoodEstimate(id, read);
    } else {
        read();
    }

    // The record's values; only a hood's may be typed over. The sketch
    // keeps each box at the width its value needs.
    std::array<bool, 10> proposed{};
    for (int i = 0; i <= 9; ++i) {
        QLineEdit* box = boxes_[static_cast<std::size_t>(i)];
        const Single held = kBoxInputs[i].value(id);
        const Single proposal = proposals[static_cast<std::size_t>(i)];
        bool& shownAsProposal = proposed[static_cast<std::size_t>(i)];
        shownAsProposal = held == 0 && proposal != 0;
        platform::ShowBoxText(box, shownAsProposal ? QString() : Q(FnFormatValue(held, 5, kLengthUnit, false)));
        box->setPlaceholderText(shownAsProposal ? Q(FnFormatValue(proposal, 5, kLengthUnit, false)) : QString());
        box->setReadOnly(!hood);
        const QString shown = box->text().isEmpty() ? box->placeholderText() : box->text();
        sketch_.SetBoxWidth(i, static_cast<float>(platform::PixelsToTwipsX(platform::WidthToShowWhole(box, shown), box)));
    }
    boxes_[kQinputBox]->setReadOnly(!hood);

    // The sketch and the screen settings its redraw keeps.
    sketch_.Redraw(drawn);
    timer_->setInterval(kIdleInterval);
    menus::SetCaption(*this, "mnuUnits", FnUnitSystemName());
    menus::ApplyAirCleanerRule(*this);
    ShowSketch();

    lblRecommended_[0]->setText(Q("Recom. V = " + FnFormatValue(g.RecommendedVelocity[id], 5, 5, true)));
    lblRecommended_[1]->setText(Q("Recom. Q = " + FnFormatValue(g.RecommendedQ[id], 5, kAirflowUnit, true)));
    bool proposing = false;
    for (int i = 0; i <= 9; ++i)
        if (proposed[static_cast<std::size_t>(i)] && i != 8 && sketch_.box[static_cast<std::size_t>(i)].visible)
            proposing = true;
    lblProposal_->setVisible(proposing);
    PlaceBoxes();
    lblHoodType_->setText(Q("ID " + Str(static_cast<int>(id)) + ": " + FnHoodTypeName(g.HoodType[id])));
    for (Int k = 0; k < 4; ++k)
        lblCondition_[static_cast<std::size_t>(k)]->setText(Q(FnConditionText(k, FnConditionLevel(id, k))));
    AssignItemsToList();
    label1_->setText(QString::number(g.HazardLevel[id]));
}

void EstimateScreen::ShowSketch() {
    platform::Canvas& c = *canvas_;
    const auto rect = [&c](const char* key, int i, const SketchRect& r, const QColor& border, const QColor& fill,
                           double z) {
        const QString k = QString::fromLatin1(key);
        c.SetRectangle(k, i, QRectF(r.left, r.top, r.width, r.height));
        c.SetPen(k, i, border, 1);
        c.SetFill(k, i, fill);
        c.SetZ(k, i, z);
        c.SetVisible(k, i, r.visible);
    };
    const auto line = [&c](const char* key, int i, const SketchLine& l, const QColor& colour, double width = 1) {
        const QString k = QString::fromLatin1(key);
        c.SetLine(k, i, QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
        c.SetPen(k, i, colour, width);
        c.SetZ(k, i, 4);
        c.SetVisible(k, i, l.visible);
    };

    // The flange lies behind everything; the face covers its middle.
    rect("ShapeFlange", 0, sketch_.flange, kHoodBorder, kFlangeFill, -1);
    for (int i = 0; i < 6; ++i) rect("ShapeTable", i, sketch_.table[static_cast<std::size_t>(i)], kBenchBorder, kBenchFill, 0);
    rect("ShapeSide", 0, sketch_.side, kHoodBorder, QColor(), 1);
    rect("ShapeFront", 0, sketch_.front, kHoodBorder, Qt::white, 1);
    // The source shows through an enclosure's open face.
    for (int i = 0; i < 2; ++i)
        rect("ShapeSource", i, sketch_.source[static_cast<std::size_t>(i)], kSourceBorder, kSourceFill, 2);
    for (int i = 0; i < 2; ++i) rect("ShapeSlot", i, sketch_.slot[static_cast<std::size_t>(i)], kHoodBorder, Qt::black, 3);

    line("LineFloor", 0, sketch_.floor, Qt::black);
    line("LineFloor2", 0, sketch_.floor2, Qt::black);
    for (int i = 0; i < 17; ++i) {
        const bool light = i == 2 || i == 4 || i == 7 || i == 11;
        line("LineDimWidth", i, sketch_.dimWidth[static_cast<std::size_t>(i)], light ? kGrey : kDarkGrey);
    }
    for (int i = 0; i < 7; ++i) line("LineDimHeight", i, sketch_.dimHeight[static_cast<std::size_t>(i)], kGrey);
    for (int i = 0; i < 5; ++i) line("LineDimHsource", i, sketch_.dimHsource[static_cast<std::size_t>(i)], Qt::black);
    line("LineFlange", 0, sketch_.flangeLine, Qt::black, 2);
    for (int i = 0; i < 8; ++i) line("lineTilt", i, sketch_.tilt[static_cast<std::size_t>(i)], Qt::black);
}

void EstimateScreen::PlaceBoxes() {
    for (int i = 0; i <= 9; ++i) {
        if (i == 8) continue;  // hidden for the life of the screen
        const SketchRect& r = sketch_.box[static_cast<std::size_t>(i)];
        const QPoint topLeft = canvas_->ViewportPointOf(QPointF(r.left, r.top));
        QLineEdit* box = boxes_[static_cast<std::size_t>(i)];
        const int designed = platform::TwipsToPixelsX(static_cast<int>(r.width), box);
        // A value longer than the designed box widens it about its centre,
        // so that the number is never cut off; the sketch kept the box so
        // widened whole and apart from the others.
        const QString shown = box->text().isEmpty() ? box->placeholderText() : box->text();
        const int width = std::max(designed, platform::WidthToShowWhole(box, shown));
        QRect place(topLeft.x() - (width - designed) / 2, topLeft.y(), width,
                    platform::TwipsToPixelsY(static_cast<int>(r.height), box));
        // Whole, inside the sketch, also before the sketch has its size.
        const QRect room = canvas_->viewport()->rect();
        place.moveLeft(std::clamp(place.left(), 0, std::max(0, room.width() - place.width())));
        place.moveTop(std::clamp(place.top(), 0, std::max(0, room.height() - place.height())));
        box->setGeometry(place);
        box->setVisible(r.visible);
    }
}

void EstimateScreen::FitQinputBox() {
    // The airflow with its unit ("0.471 m3/s") may need more than the
    // designed width; the box grows to the right, and the label beside it
    // moves along so that the two never touch.
    QLineEdit* box = boxes_[kQinputBox];
    const int designed = platform::TwipsToPixelsX(kQinputBoxWidth, box);
    box->resize(std::max(designed, platform::WidthToShowWhole(box, box->text())), box->height());
    const int designedLabel = platform::TwipsToPixelsX(kLabel1Left, label1_);
    label1_->move(std::max(designedLabel, box->geometry().right() + 1 + kGapPixels), label1_->y());
}

bool EstimateScreen::ActiveIsHood() const {
    if (FnIsBranchEntry(g.CurrentId)) return true;
    Beep();
    return false;
}

void EstimateScreen::SettleEdit(Int id, const std::function<void()>& edit) {
    if (!FnIsBranchEntry(id)) return;
    // The user's entry, choice, row click or Refresh asks for the estimate:
    // it is stored with the dimensions it takes, and the project changes.
    DoCommandOrTellWhyNot(
        [id, &edit] {
            if (edit) edit();
            RunUnderErrorTrap(kErrorLocation, [id] { SettleHoodEstimate(id); });
        },
        "");
}

void EstimateScreen::txtInputValue_Change(int) {
    refreshAllowed_ = false;
    timer_->setInterval(kTypingInterval);
}

void EstimateScreen::txtInputValue_EditEnd(int index) {
    refreshAllowed_ = true;
    QLineEdit* box = boxes_[static_cast<std::size_t>(index)];
    // Only what the user typed is stored: a box left as a refresh wrote it
    // stores nothing (its rounded text read back would move the value).
    if (box->isModified()) {
        box->setModified(false);
        StoreTypedValue(index, box->text());
    }
    UpdateValues();
}

void EstimateScreen::StoreTypedValue(int index, const QString& text) {
    const BoxInput& input = kBoxInputs[index];
    const Int id = g.CurrentId;
    if (!input.stores || !FnIsBranchEntry(id)) return;
    const std::string typed = text.toStdString();
    const bool airflow = index == kQinputBox;
    const Int unitKind = airflow ? kAirflowUnit : kLengthUnit;
    // An emptied flange box is a hood without a flange.
    const bool flange = index == kFlangeBox;
    const std::string number = airflow ? FnNumberTextWithoutUnit(typed, kAirflowUnit) : typed;
    const std::optional<double> shown = FnReadTypedNumber(number, flange);
    const double value = shown.value_or(0) / FnUnitFactor(unitKind);
    std::string refusal;
    if (airflow) {
        refusal = AirflowRefusal(typed, id);
    } else {
        refusal = shown ? std::string() : FnNoNumberMessage(typed, BoxWhat(index, id));
    }
    // Beyond its bounds a value is refused with them, in the display unit.
    if (refusal.empty() && flange && value < 0)
        refusal = FnNotStoredMessage(BoxWhat(index, id), "0 or more", typed);
    if (refusal.empty() && !flange && !(value > input.low && value < input.high))
        refusal = FnNotStoredMessage(BoxWhat(index, id), FnLimitsText(input.low, input.high, unitKind), typed);
    // A value the system cannot be computed with is refused as well.
    if (refusal.empty())
        refusal = FnStoreUnlessUncomputable(
            [&input, id, value, airflow] {
                input.store(id) = static_cast<Single>(value);
                if (airflow) TakeHoodAirflowInput(id, {HoodAirflowInput::Kind::Airflow, g.Qinput[id]});
            },
            typed, BoxWhat(index, id));
    if (!refusal.empty()) {
        MsgBox(refusal, vbOKOnly + vbExclamation, airflow ? "Qinput" : caption());
        return;
    }
    if (!airflow) SettleEdit(id);
}

void EstimateScreen::Timer1_Timer() {
    // The first tick after a typed key only re-arms; later ones redraw from
    // the model, the box being typed in left as typed.
    if (refreshAllowed_) UpdateValues();
    refreshAllowed_ = true;
}

void EstimateScreen::cmdAccept_Click() {
    const Int id = g.CurrentId;
    if (!FnIsBranchEntry(id)) {
        MsgBox("ID " + Str(static_cast<int>(id)) +
                   " is not a hood. A recommended airflow is the input airflow of a hood, the open end of a "
                   "branch duct: choose a hood in the table.",
               vbExclamation, "Use recommended");
        return;
    }
    if (g.RecommendedQ[id] <= 0) {
        MsgBox("No airflow is recommended for ID " + Str(static_cast<int>(id)) +
                   " yet. Click its row in the table to have it estimated.",
               vbExclamation, "Use recommended");
        return;
    }
    const std::string what = "The recommended airflow of duct " + std::to_string(id);
    const HoodAirflowInput recommended{HoodAirflowInput::Kind::Airflow, g.RecommendedQ[id]};
    if (const std::string refusal = FnHoodAirflowInputRefusal(id, recommended, what); !refusal.empty()) {
        MsgBox(refusal, vbExclamation, "Use recommended");
        return;
    }
    if (!DoCommandOrTellWhyNot([id, recommended] { TakeHoodAirflowInput(id, recommended); },
                               "the recommended airflow of duct " + std::to_string(id))) {
        UpdateValues();
        return;
    }
    ComputeSystemUnderTrap("cmdAccept_Click in frmEstimateQ");
    UpdateValues();
}

void EstimateScreen::cmdRefresh_Click() {
    SettleEdit(g.CurrentId);
    UpdateValues();
    ComputeSystemUnderTrap("cmdRefresh_Click in frmEstimateQ");
}

void EstimateScreen::mnuHoodType_Click(int type) {
    if (!ActiveIsHood()) return;
    const Int id = g.CurrentId;
    SettleEdit(id, [id, type] { g.HoodType[id] = static_cast<Int>(type); });
    UpdateValues();
}

void EstimateScreen::mnuLevel_Click(int conditionClass, int level) {
    if (!ActiveIsHood()) return;
    const Int id = g.CurrentId;
    const Int l = static_cast<Int>(level);
    Duct1001<Int>* levels = nullptr;
    switch (conditionClass) {
    case kProximity: levels = &g.ProximityLevel; break;
    case kHazard: levels = &g.HazardLevel; break;
    case kDisturbance: levels = &g.DisturbanceLevel; break;
    case kCrossDraft: levels = &g.CrossDraftLevel; break;
    default: return;
    }
    SettleEdit(id, [levels, id, l] { (*levels)[id] = l; });
    UpdateValues();
}

void EstimateScreen::SelectRowID() {
    const int r = grid_->Row();
    if (r <= 0 || g.CurrentId <= 0) return;
    const int k = r - 1;
    const Int id = k <= g.NumberOfHoodIds ? g.HoodIdList[k] : 0;
    if (id > 0 && id < 1002 && id != kFanId) g.CurrentId = id;
    // A hood not estimated yet gets a start velocity, so that its estimate runs.
    const Int hood = g.CurrentId;
    SettleEdit(hood, [hood] {
        if (g.RecommendedVelocity[hood] < 1) g.RecommendedVelocity[hood] = 100;
    });
    UpdateValues();
    SetMenuCaptions();
}

}  // namespace tml
