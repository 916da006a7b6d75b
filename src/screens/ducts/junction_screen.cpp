#include "screens/ducts/junction_screen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <functional>

#include "engine/computeduct.h"
#include "engine/entrycheck.h"
#include "engine/junctioninputs.h"
#include "engine/system.h"
#include "engine/transitions.h"
#include "files/savedproject.h"
#include "screens/help/duct_help_topics.h"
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
#include "shell/behind.h"
#include "shell/commands.h"
#include "shell/help_channel.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "screens/layout/schematic_fragment.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmJunctionMisc";

// The window, in twips: its height as designed.
constexpr int kWindowWidth = 12200;  // the whole table in view
constexpr int kWindowHeight = 7630;

enum Column {
    kColId = 0, kColType, kColDia, kColWidth, kColFmisc, kColLateral, kColFentry, kColTaper, kColFtaper, kColVP,
    kColSPend, kColDamper
};
constexpr const char* kHeaders[JunctionScreen::kColumns] = {
    "ID number", "Type duct",   "Dia", "Width", "Fmisc", "Lateral angle", "Fentry coeff.", "Taper angle",
    "Ftaper coeff", "VP", "SPend", "Damper/Booster"};
constexpr double kWidthFactors[JunctionScreen::kColumns] = {0.65, 1.35, 0.75, 0.8, 0.8, 0.9,
                                                             0.9,  1.0,  1.0,  1.0, 1.0, 1.0};
// Computed columns stand on grey.
constexpr bool kComputed[JunctionScreen::kColumns] = {true, true, true, true, false, false,
                                                      false, false, false, true,  true,  true};
constexpr const char* kAngleList = "|15|30|45|60|75|90|input";
constexpr const char* kNotApplicable = "---";
constexpr Int kVarFmisc = 322;

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Formatted(Single value, int width, Int unitKind) { return Q(FnFormatValue(value, width, unitKind, false)); }
QString Number(Single value) { return Q(Str(value)); }
// A junction entry coefficient may be negative (a branch that draws the
// run's air along), and so may Fmisc (a fitting that recovers pressure):
// such a value takes the field of six, which keeps its two decimals where
// the field of five would show -0.26 as "-0".
QString Coefficient(Single value) { return Formatted(value, value < 0 ? 6 : 5, 0); }

// The duct continues its downstream duct straight: it has no entry angle.
bool IsCollinearOfItsDownstream(Int id) { return g.DownId[id] > 0 && g.UPcoll[g.DownId[id]] == id; }

std::string FmiscWhat(Int id) { return "Fmisc of duct " + std::to_string(id); }

}  // namespace

JunctionScreen::JunctionScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    BuildControls(client);
    menus::SetHelpTopics(*this, JunctionHelpTopics());
    ResizeTwips(kWindowWidth, kWindowHeight);
}

void JunctionScreen::BuildControls(QWidget* client) {
    auto* fraId = new QGroupBox("ID for run of duct ", client);
    fraId->setObjectName("fraId");
    SetGeometryTwips(fraId, 120, 60, 6000, 1560);
    fragmentCanvas_ = new platform::Canvas(fraId);
    fragmentCanvas_->setObjectName("fragment");
    fragmentCanvas_->SetBackColour(palette().color(QPalette::Window));
    SetGeometryTwips(fragmentCanvas_, 60, 240, 5880, 1260);
    fragment_ = new layout::SchematicFragment(fragmentCanvas_, layout::StandardSetup(FragmentHost::Junction), [this] {
        makeListOfDucts();
        AssignItemsToList();
        UpdateJunctionScreen();
    });

    lblDuctType_ = new QLabel("Type", client);
    lblDuctType_->setObjectName("lblDuctType");
    QFont bold = lblDuctType_->font();
    bold.setBold(true);
    lblDuctType_->setFont(bold);
    SetGeometryTwips(lblDuctType_, 6300, 120, 3000, 300);
    cmdRefresh_ = new QPushButton("Refresh", client);
    cmdRefresh_->setObjectName("cmdRefresh");
    SetGeometryTwips(cmdRefresh_, 9300, 80, 1300, 375);
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });

    fraTarmeloDampers_ = new QGroupBox("Tarmelo dampers", client);
    fraTarmeloDampers_->setObjectName("fraTarmeloDampers");
    SetGeometryTwips(fraTarmeloDampers_, 6300, 520, 4300, 640);
    chkDamperToggle_ = new QCheckBox("Toggle: Tarmelo sets all dampers", fraTarmeloDampers_);
    chkDamperToggle_->setObjectName("chkDamperToggle");
    chkDamperToggle_->setToolTip("Must open dampers to model installed system");
    SetGeometryTwips(chkDamperToggle_, 120, 280, 4000, 285);
    // The click only recomputes; the switch applies when the user leaves the
    // box, or when a command (a menu, a save, a switch of screens) first
    // commits it.
    platform::OnLeavingSwitch(chkDamperToggle_, [this](bool changed) { chkDamperToggle_LostFocus(changed); });
    connect(chkDamperToggle_, &QCheckBox::clicked, this, [this] { chkDamperToggle_Click(); });

    fraDampers_ = new QGroupBox("Allow manual damper or booster fan", client);
    fraDampers_->setObjectName("fraDampers");
    fraDampers_->setToolTip(
        "For this particular duct, check if you want a damper or a booster fan (whichever is appropriate)");
    SetGeometryTwips(fraDampers_, 6300, 1240, 4300, 1000);
    chkBooster_ = new QCheckBox("Booster fan", fraDampers_);
    chkBooster_->setObjectName("chkBooster");
    SetGeometryTwips(chkBooster_, 120, 300, 2000, 285);
    chkManDamper_ = new QCheckBox("Damper", fraDampers_);
    chkManDamper_->setObjectName("chkManDamper");
    chkManDamper_->setToolTip(
        "Set \"manual\" damper using Fmisc value (caution: program does not update values with changes)");
    SetGeometryTwips(chkManDamper_, 120, 620, 2000, 285);

    fraTaperLatAngle_ = new QGroupBox("Entry angle in degrees", client);
    fraTaperLatAngle_->setObjectName("fraTaperLatAngle");
    SetGeometryTwips(fraTaperLatAngle_, 120, 1700, 6000, 640);
    lblAngle_ = new QLabel("Angle in degrees", fraTaperLatAngle_);
    lblAngle_->setObjectName("lblDuctInputs(1)");
    lblAngle_->setToolTip("entry angle if this is a lateral entering a junction fitting");
    SetGeometryTwips(lblAngle_, 120, 280, 5000, 285);

    grid_ = new platform::Grid(client);
    grid_->setObjectName("vsGridTable");
    grid_->SetToolTipText("click on row to bring up particular ID");
    SetGeometryTwips(grid_, 120, 2440, kWindowWidth - 240, 4700);
    connect(grid_, &platform::Grid::CellClicked, this, [this](int, int) { vsGridTable_Click(); });
    connect(grid_, &platform::Grid::StartEdit, this, [this](int row, int col) { vsGridTable_StartEdit(row, col); });
    grid_->SetValidateEdit([this](int row, int col, const QString& text) { return vsGridTable_ValidateEdit(row, col, text); });
    connect(grid_, &platform::Grid::AfterEdit, this,
            [this](int row, int col, const QString& text) { vsGridTable_AfterEdit(row, col, text); });
}

void JunctionScreen::Load() {
    g.CurrentMainScreenName = kScreenName;
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2, (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    ShowProject();
}

bool JunctionScreen::ChooseActiveDuct() {
    // The screen describes ducts: the fan and a device give way to the duct into the fan.
    if (g.AirCleanerNo[g.CurrentId] == 0 && g.CurrentId != kFanId) return false;
    g.CurrentId = kFanInletId;
    return true;
}

void JunctionScreen::ShowProject() {
    // Behind another screen it shows that screen's active duct as it is.
    if (!FnShownBehindAnother(*this)) ChooseActiveDuct();
    makeListOfDucts();
    DoVSGridtableHeader();
    AssignItemsToList();
    UpdateJunctionScreen();
    menus::ApplyAirCleanerRule(*this);
}

void JunctionScreen::ForgetProject() { verdicts_.Forget(); }

void JunctionScreen::ShowValues() {
    AssignItemsToList();
    UpdateJunctionScreen();
}

void JunctionScreen::SwitchedTo() {
    // Behind another screen it showed that screen's active duct as it was.
    if (!ChooseActiveDuct()) return;
    ShowValues();
    NoteShowsCurrentValues();
}

void JunctionScreen::makeListOfDucts() {
    Int count = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0) continue;
        SetDuctType(id);
        if (g.AirCleanerNo[id] == 0 && id != kFanId) {
            IncrementCount(count);
            junctionIdList_[static_cast<std::size_t>(count)] = id;
        }
    }
    numberOfJunctionIds_ = count;
}

Int JunctionScreen::IdOfRow(int row) const {
    return row >= 1 && row <= numberOfJunctionIds_ ? JunctionId(row) : Int(0);
}

Int JunctionScreen::FNVariableNoFromColNo(int col) {
    switch (col) {
        case kColFmisc: return kVarFmisc;
        case kColLateral: return 341;
        case kColTaper: return 340;
        case kColFtaper: return 311;
        default: return 0;
    }
}

void JunctionScreen::DoVSGridtableHeader() {
    platform::GridFill fill(*grid_);
    grid_->SetCols(kColumns);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    if (grid_->Rows() < 1) grid_->SetRows(1);
    for (int c = 0; c < kColumns; ++c) {
        grid_->SetColWidthTwips(c, static_cast<int>(std::lround(700 * kWidthFactors[c])));
        grid_->SetText(0, c, QString::fromLatin1(kHeaders[c]));
        grid_->SetColAlignment(c, c <= kColType ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        grid_->SetCellAlignment(0, c, Qt::AlignHCenter | Qt::AlignTop);
        // Only the Fmisc, angle and damper cells take input.
        grid_->SetColEditable(c, c == kColFmisc || c == kColLateral || c == kColDamper);
    }
    grid_->SetRowHeightTwips(0, 450);
    grid_->SetColComboList(kColLateral, kAngleList);
}

void JunctionScreen::AssignItemsToList() {
    ComputeSystemUnderTrap("AssignItemsToList in frmJunctionMisc");
    FillTable();
}

void JunctionScreen::FillTable() {
    platform::GridFill fill(*grid_);
    const int count = numberOfJunctionIds_;
    grid_->SetRows(count + 1);
    const QColor grey = platform::ColourFromBgr(static_cast<std::uint32_t>(g.ColourGrey));
    for (int r = 1; r <= count; ++r) {
        const Int id = JunctionId(r);
        // The transition's taper and coefficient as the recompute derived
        // them (a duct it leaves as it holds, while correction factors are
        // derived, shows what it holds).
        const bool transition = FnContinuesUpstreamDuct(id);
        if (r < count) grid_->SetRowHeightTwips(r + 1, r % 3 == 0 ? 350 : 280);
        const bool collinear = IsCollinearOfItsDownstream(id);
        const QString texts[kColumns] = {
            Q(Str(static_cast<int>(id))),
            Q(FnDuctTypeName(id)),
            Formatted(g.Dia[id], 5, 2),
            Formatted(g.Width[id], 5, 2),
            Coefficient(g.Fmisc[id]),
            collinear ? QString(kNotApplicable) : Number(g.EntryAngle[id]),
            transition ? QString(kNotApplicable) : Coefficient(g.FentryJunction[id]),
            transition ? Number(g.TaperAngle[id]) : QString(kNotApplicable),
            transition ? Formatted(g.Ftransition[id], 5, 0) : QString(kNotApplicable),
            Formatted(g.VP[id], 5, 7),
            Formatted(std::fabs(g.DuctSP[id]), 5, 7),
            Q(FnDamperOrBooster(id)),
        };
        for (int c = 0; c < kColumns; ++c) {
            grid_->SetText(r, c, texts[c]);
            grid_->SetCellBold(r, c, id == g.CurrentId);
            grid_->SetCellForeColour(r, c, Qt::black);
            if (kComputed[c])
                grid_->SetCellBackColour(r, c, grey);
            else
                grid_->SetCellBackColour(r, c, Qt::white);
        }
        // An Fmisc typed keeps the colours of its verdict.
        verdicts_.Colour(*grid_, r, kColFmisc, id, [id] {
            return platform::TypedVerdicts::Judged{g.Fmisc[id], FnStoredValueVerdict(id, kVarFmisc)};
        });
        // A duct running straight on has no entry angle to give.
        grid_->SetCellEditable(r, kColLateral, !collinear);
    }
}

void JunctionScreen::ShowDuctType() {
    lblDuctType_->setText(Q(FnDuctTypeNameAndId(g.CurrentId)));
}

void JunctionScreen::UpdateJunctionScreen() {
    const Int id = g.CurrentId;
    const Int down = g.DownId[id];
    menus::RefreshStandardMenus(*this);
    menus::RunHooks(*this, {menus::Hook::SaveCaption});

    const bool changesSection = FnChangesSection(id);
    ComputeSystemUnderTrap("UpdateJunctionScreen in frmJunctionMisc");
    ShowDuctType();
    const bool collinear = down > 0 && g.UPcoll[down] == id;

    // Which device would suit the duct; neither while correction factors are computed.
    const bool damper = FnDamperSuitsDuct(id);
    chkBooster_->setEnabled(!damper);
    chkManDamper_->setEnabled(damper);
    const bool computingCorrections = g.ComputeFcorrNow != 0;
    if (computingCorrections) chkBooster_->setEnabled(false);
    chkDamperToggle_->setEnabled(!computingCorrections);
    // A switch the user set and has not left yet stays as they set it.
    if (!platform::SwitchPending(chkDamperToggle_)) {
        const QSignalBlocker block(chkDamperToggle_);
        chkDamperToggle_->setChecked(g.UseDampers != 0);
    }

    const bool transition = down > 0 && g.UPcoll[down] > 0 && g.UPb1[down] + g.UPb2[down] == 0 && changesSection;
    fragment_->Draw();

    fraTaperLatAngle_->setVisible(true);
    const QString downText = Q(Str(static_cast<int>(down)));
    if (transition) {
        fraTaperLatAngle_->setTitle("Transition angle");
        lblAngle_->setToolTip("Input angle of transition to the cross-section of duct no. " + downText);
        lblAngle_->setText("Taper Angle = " + Number(g.TaperAngle[id]));
    } else {
        lblAngle_->setText("Entry Angle = " + Number(g.EntryAngle[id]));
        if (!collinear) {
            fraTaperLatAngle_->setTitle("Lateral entry angle");
            lblAngle_->setToolTip("Input lateral angle into junction terminating in duct " + downText);
        } else {
            fraTaperLatAngle_->setTitle("Entry angle in degrees");
            lblAngle_->setToolTip("entry angle if this is a lateral entering a junction fitting");
        }
    }
    fraDampers_->setVisible(true);
    fraDampers_->setTitle(Q("Allow isolated damper or booster fan for " + Str(static_cast<int>(id))));

    if (g.AirCleanerNo[id] > 0 || id == kFanId || id == kFanInletId) {
        fraDampers_->hide();
        fraTaperLatAngle_->hide();
    } else if (FnIsUpstreamOf(kFanId, id) != 0 || g.UseDampers != 0) {
        fraDampers_->hide();
    } else if (collinear && !transition) {
        fraTaperLatAngle_->hide();
    }
}

bool JunctionScreen::FnChangesSection(Int id) {
    const Int down = g.DownId[id];
    return g.Area[id] != g.Area[down] || g.Shape[id] != g.Shape[down];
}

void JunctionScreen::EnterAtLateralAngle(Int id) {
    // A duct entering a fitting of another size or shape enters at its
    // lateral angle. A duct running straight on into its downstream duct (a
    // main, or one ending in a transition) enters at no angle: the recompute
    // gives it 0.
    const Int down = g.DownId[id];
    if (FnChangesSection(id) && !(down > 0 && g.UPcoll[down] == id)) g.EntryAngle[id] = g.LateralAngle[id];
}

void JunctionScreen::cmdRefresh_Click() {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id] { EnterAtLateralAngle(id); }, "");
    ComputeSystemUnderTrap("cmdRefresh_Click in frmJunctionMisc");
    makeListOfDucts();
    AssignItemsToList();
    UpdateJunctionScreen();
}

void JunctionScreen::chkDamperToggle_Click() {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot(
        [id] { RunUnderErrorTrap("chkDamperToggle_Click in frmJunctionMisc", [id] { ComputeDuct(id, kFalse); }); },
        "");
    AssignItemsToList();
}

void JunctionScreen::chkDamperToggle_LostFocus(bool changed) {
    // Only a switch the user set is stored: a box left untouched may show a
    // switch another screen has changed since.
    if (changed) {
        const Flag use = chkDamperToggle_->isChecked() ? kTrue : kFalse;
        DoCommandOrTellWhyNot([use] { g.UseDampers = use; }, "the use of dampers");
    }
    UpdateJunctionScreen();
    // The switch changes every row (the dampers' column, the pressures): the
    // table shows the system as now computed.
    FillTable();
}

void JunctionScreen::vsGridTable_Click() {
    const Int id = IdOfRow(grid_->Row());
    if (id > 0 && id < kMaxDuctId) g.CurrentId = id;
    // The frames describe the duct now active.
    UpdateJunctionScreen();
    FillTable();
}

void JunctionScreen::vsGridTable_StartEdit(int row, int col) {
    if (col == kColDamper && row >= 1 && row <= numberOfJunctionIds_)
        grid_->SetColComboList(col, Q("|" + FnDamperOrBoosterChoices(JunctionId(row))));
}

// An Fmisc that is no number, or too large to store, stores nothing (an
// empty cell stores 0). One outside its limits is stored and flagged.
bool JunctionScreen::vsGridTable_ValidateEdit(int row, int col, const QString& text) {
    if (col != kColFmisc || row < 1 || row > numberOfJunctionIds_) return true;
    const Int id = JunctionId(row);
    const std::string refusal = FnVariableEntryRefusal(text.toStdString(), kVarFmisc, id, FmiscWhat(id), true);
    if (refusal.empty()) return true;
    MsgBox(refusal, vbOKOnly + vbExclamation);
    return false;
}

void JunctionScreen::vsGridTable_AfterEdit(int row, int col, const QString& text) {
    grid_->SetToolTipText("");
    const Int id = IdOfRow(row);
    if (!(id > 0 && id < 1002 && id != kFanId && g.IdInUse[id] != 0)) {
        Beep();
        return;
    }
    g.CurrentId = id;
    const std::string typed = text.toStdString();
    std::string message;
    // Stored unless the system cannot be computed with it: then the reason
    // is shown and the duct keeps its value.
    const auto store = [](const std::function<void()>& assign, const std::string& entry, const std::string& what) {
        const std::string refusal = FnStoreUnlessUncomputable(assign, entry, what);
        if (!refusal.empty()) MsgBox(refusal, vbOKOnly + vbExclamation);
        return refusal.empty();
    };
    if (col == kColLateral) {
        // Whatever was chosen, the angle is asked for.
        const std::string answer = UI().InputBox(typed + "entry angle for " + FnDuctTypeNameAndId(id), "", "");
        const std::string what = "the lateral angle of duct " + std::to_string(id);
        const LateralAngleAnswer angle = FnLateralAngleFromAnswer(answer, what);
        if (angle.angle) {
            const Single held = *angle.angle;
            store([id, held] { g.EntryAngle[id] = g.LateralAngle[id] = held; }, answer, what);
        } else if (!angle.refusal.empty()) {
            MsgBox(angle.refusal, vbOKOnly + vbExclamation);
        }
    } else if (col == kColDamper) {
        if (const auto code = FnDamperOrBoosterCode(typed)) {
            const Int chosen = *code;
            store([id, chosen] { g.DamperOrBoosterState[id] = chosen; }, typed,
                  "the damper or booster fan of duct " + std::to_string(id));
        }
    } else if (col == kColFmisc) {
        // Judged before the edit ended: a number, its sign kept (a component
        // may recover pressure), stored even outside Fmisc's limits.
        const auto number = static_cast<Single>(FnReadTypedNumber(typed, true).value_or(0));
        const bool stored = store(
            [id, number] {
                Single value = number, display = number;
                AssignValueToVariableNo(FNVariableNoFromColNo(kColFmisc), id, value, display);
            },
            typed, FmiscWhat(id));
        if (stored) verdicts_.Note(id, kColFmisc);
    }
    // The edit takes effect at once: the system recomputed, the row showing
    // what was stored and what follows from it.
    DoCommandOrTellWhyNot([id] { EnterAtLateralAngle(id); }, "");
    ComputeSystemUnderTrap("vsGridTable_AfterEdit in frmJunctionMisc");
    UpdateJunctionScreen();
    FillTable();
    if (col == kColFmisc) FnStoredValueVerdict(id, kVarFmisc, &message);
    grid_->SetToolTipText(Q("Duct " + Str(static_cast<int>(id)) + ": " + message));
}

}  // namespace tml
