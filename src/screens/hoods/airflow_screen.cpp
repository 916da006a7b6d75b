#include "screens/hoods/airflow_screen.h"

#include <functional>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "engine/airflowbasis.h"
#include "engine/computeduct.h"
#include "engine/entrycheck.h"
#include "engine/prepare.h"
#include "engine/psychro.h"
#include "engine/system.h"
#include "files/savedproject.h"
#include "screens/help/hood_help_topics.h"
#include "model/errortrap.h"
#include "model/projectwriter.h"
#include "model/store.h"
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
#include "shell/registry.h"
#include "screens/layout/schematic_fragment.h"
#include "shell/switchforms.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmGetAirflow";

// The window as designed (its height), in twips.
constexpr int kWindowWidth = 11000;
constexpr int kWindowHeight = 8120;

// Timer1: created stopped at 1 s; 10 s while an edit is processed, 5 s after it.
constexpr int kTimerInterval = 1000;
constexpr int kEditInterval = 10000;
constexpr int kAfterEditInterval = 5000;

constexpr const char* kHeaders[AirflowScreen::kColumns] = {"ID",  "Type of duct", "Qinput",   "Type of Q", "Tdb",
                                                           "Twb", "Tdew",         "Rel.Hum.", "MassRat.",  "Enthalpy"};
constexpr int kColumnWidths[AirflowScreen::kColumns] = {820, 1300, 900, 1500, 750, 750, 750, 1000, 1000, 900};
enum Column { kColId = 0, kColType, kColQinput, kColBasis, kColTdb, kColTwb, kColTdew, kColRelHum, kColH2O, kColEnthalpy };
constexpr int kFixedColumns = 2;

constexpr Int kVarQinput = 301, kVarH2O = 343, kVarTdb = 344, kVarRelHum = 345;

// The number of an entry, read whole with its sign (judged before the edit ends).
Single EnteredValue(const std::string& typed) { return static_cast<Single>(FnReadTypedNumber(typed).value_or(0)); }

// What a refusal calls a cell: its column's header and the duct of its row.
std::string CellWhat(int col, Int id) {
    return std::string(kHeaders[col]) + (id == 0 ? " of the defaults" : " of duct " + std::to_string(id));
}

// What a refusal calls the basis the menu sets: the menu's title.
std::string BasisMenuWhat(Int id) { return "Basis for input of airflow of duct " + std::to_string(id); }

QString Q(const std::string& s) { return QString::fromStdString(s); }
// A caption made of the model's texts shows every "&" as itself.
QString Caption(const std::string& s) { return platform::PlainCaption(Q(s)); }

// The captions of the basis menu, by code.
constexpr const char* kBasisItems[4] = {"Dry air \"corrected\" to N.T.P.", "Density includes elevation, only",
                                        "Air entering the duct", "Based on measured duct velocity"};

// The basis code a typed or picked entry names, by its first two letters.
Int BasisOfText(const std::string& text) {
    std::string s = text.substr(0, 2);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "qa") return 1;
    if (s == "q ") return 2;
    if (s == "me") return 3;
    return 0;  // "dr" and anything else
}

// The texts of a table row: a duct's values, or the defaults' (ID 0).
std::array<std::string, AirflowScreen::kColumns> RowTexts(Int id) {
    const bool defaults = id == 0;
    std::array<std::string, AirflowScreen::kColumns> t;
    // The defaults row is ID 0's, and says what it holds in its type cell
    // whole (the words had been split over the two cells, "Default" |
    // "t values").
    t[kColId] = Str(static_cast<int>(id));
    t[kColType] = defaults ? "Default values" : FnDuctTypeLabel(id, false);
    t[kColQinput] = FnFormatValue(FnQinputOnShownBasis(id), 6, 6, false);
    t[kColBasis] = FnQinputBasisTextForId(id);
    t[kColTdb] = FnFormatValue(g.Tdb[id], 5, 20, false);
    t[kColTwb] = FnFormatValue(g.Twb[id], 5, 20, false);
    t[kColTdew] = FnFormatValue(g.Tdew[id], 5, 20, false);
    t[kColRelHum] = FnFormatValue(g.RelHum[id], 5, 0, false);
    t[kColH2O] = FnFormatValue(g.H2O[id], 6, 0, false);
    t[kColEnthalpy] = FnFormatValue(g.Enthalpy[id], 5, 11, false);
    for (std::string& s : t) ReplaceInchMarks(s);
    return t;
}

QLabel* NewLabel(QWidget* parent, const QString& text, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

AirflowScreen::AirflowScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    BuildControls(client);
    BuildBasisMenu();
    menus::SetHelpTopics(*this, AirflowHelpTopics());
    // The import loads the schematic screen, whose load makes the duct into
    // the fan active in place of the defaults, also when no file is chosen
    // and nothing else changed: the frames then describe that duct. Runs
    // after the shared import, which is connected first.
    if (QAction* import = menus::Item(*this, "mnuFileImport"))
        connect(import, &QAction::triggered, this, [this] { upDate(); });

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(kTimerInterval);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    ResizeTwips(kWindowWidth, kWindowHeight);
}

void AirflowScreen::BuildControls(QWidget* client) {
    fraId_ = new QGroupBox("ID for run of duct ", client);
    fraId_->setObjectName("fraId");
    SetGeometryTwips(fraId_, 120, 60, 6000, 1560);
    fragmentCanvas_ = new platform::Canvas(fraId_);
    fragmentCanvas_->setObjectName("fragment");
    fragmentCanvas_->SetBackColour(palette().color(QPalette::Window));
    SetGeometryTwips(fragmentCanvas_, 60, 240, 5880, 980);
    fragment_ = new layout::SchematicFragment(fragmentCanvas_, layout::StandardSetup(FragmentHost::Airflow),
                                              [this] { UpdateAirflow(); });
    lblDuctType_ = NewLabel(fraId_, "", "lblDuctType(1)");
    SetGeometryTwips(lblDuctType_, 120, 1240, 3000, 260);

    fraAirflow_ = new QGroupBox("Minimum Airflow based on:", client);
    fraAirflow_->setObjectName("fraAirflow");
    SetGeometryTwips(fraAirflow_, 6240, 60, 4640, 1560);
    cmdAirflowBasedOn_ = new QPushButton("Toggle basis for QT", fraAirflow_);
    cmdAirflowBasedOn_->setObjectName("cmdAirflowBasedOn");
    cmdAirflowBasedOn_->setToolTip("click to select basis of airflow inputs from a menu");
    SetGeometryTwips(cmdAirflowBasedOn_, 120, 280, 2200, 375);
    connect(cmdAirflowBasedOn_, &QPushButton::clicked, this, [this] { cmdAirflowBasedOn_Click(); });
    lblQbasis_ = NewLabel(fraAirflow_, "Basis of Qinput", "lblQbasis");
    SetGeometryTwips(lblQbasis_, 2440, 330, 2100, 285);
    // The four airflows under their captions: input, standard, at the site's
    // elevation, in the duct.
    const struct {
        int caption;
        const char* text;
        int value;
    } airflows[4] = {{1, "Qinput", 3}, {0, "Qstd", 0}, {29, "Qalt", 1}, {30, "Qact", 2}};
    for (int k = 0; k < 4; ++k) {
        QLabel* caption = NewLabel(fraAirflow_, QString::fromLatin1(airflows[k].text),
                                   QString("lblDuctInputs(%1)").arg(airflows[k].caption));
        SetGeometryTwips(caption, 120 + 1120 * k, 780, 1050, 260);
        QLabel* value = NewLabel(fraAirflow_, "???", QString("lblQvalues(%1)").arg(airflows[k].value));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setAlignment(Qt::AlignCenter);
        SetGeometryTwips(value, 120 + 1120 * k, 1060, 1050, 300);
        qValues_[static_cast<std::size_t>(airflows[k].value)] = value;
    }

    fraOtherInputs_ = new QGroupBox("Psychrometric Values", client);
    fraOtherInputs_->setObjectName("fraOtherInputs");
    SetGeometryTwips(fraOtherInputs_, 120, 1700, 5400, 2200);
    const char* captions[6] = {"Dry bulb temperature", "Wet bulb temperature", "Dew point temperature",
                               "Relative humidity",    "Humidity mass ratio",  "Enthalpy"};
    const char* units[6] = {"F", "F", "F", "%", "H2O/dry", "Btu/lb"};
    for (int i = 0; i < 6; ++i) {
        QLabel* caption = NewLabel(fraOtherInputs_, QString::fromLatin1(captions[i]), QString("lblPscyhInput(%1)").arg(i));
        SetGeometryTwips(caption, 120, 300 + 310 * i, 2300, 285);
        QLabel* value = NewLabel(fraOtherInputs_, "value", QString("lblPsychValues(%1)").arg(i));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetGeometryTwips(value, 2500, 300 + 310 * i, 1100, 285);
        psychValues_[static_cast<std::size_t>(i)] = value;
        QLabel* unit = NewLabel(fraOtherInputs_, QString::fromLatin1(units[i]), QString("lblUnits(%1)").arg(i));
        SetGeometryTwips(unit, 3720, 300 + 310 * i, 1500, 285);
        units_[static_cast<std::size_t>(i)] = unit;
    }

    for (int k = 0; k < 2; ++k) {
        auto* refresh = new QPushButton("Re&fresh", client);
        refresh->setObjectName(QString("cmdRefresh(%1)").arg(k));
        refresh->setToolTip("click to force recalculation of psychrometric relationships");
        connect(refresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
        refresh_[static_cast<std::size_t>(k)] = refresh;
    }
    SetGeometryTwips(refresh_[0], 5700, 1780, 1300, 375);
    SetGeometryTwips(refresh_[1], 5700, 3440, 1300, 375);
    cmdEstimateQ_ = new QPushButton("Estimate Q  for simple hoods", client);
    cmdEstimateQ_->setObjectName("cmdEstimateQ");
    cmdEstimateQ_->setToolTip("Click to go to separate window to estimate airflow for generic hood designs");
    SetGeometryTwips(cmdEstimateQ_, 7200, 1780, 2800, 375);
    connect(cmdEstimateQ_, &QPushButton::clicked, this, [this] { cmdEstimateQ_Click(); });

    grid_ = new platform::Grid(client);
    grid_->setObjectName("vsGridTable");
    grid_->SetToolTipText("Click any cell in a  select ID");
    SetGeometryTwips(grid_, 120, 4000, kWindowWidth - 240, 3700);
    connect(grid_, &platform::Grid::CellClicked, this, [this](int, int) { vsGridTable_Click(); });
    grid_->SetValidateEdit([this](int row, int col, const QString& text) { return vsGridTable_ValidateEdit(row, col, text); });
    connect(grid_, &platform::Grid::AfterEdit, this,
            [this](int row, int col, const QString& text) { vsGridTable_AfterEdit(row, col, text); });
}

void AirflowScreen::BuildBasisMenu() {
    QMenu* menu = menus::Menu(*this, "mnuAirflowChoice");
    if (!menu) return;
    menu->setTitle("Basis for input of airflow");
    for (int code = 0; code < 4; ++code) {
        QAction* item = menu->addAction(QString::fromLatin1(kBasisItems[code]));
        item->setObjectName(QString("mnuQchoice(%1)").arg(code));
        connect(item, &QAction::triggered, this, [this, code] { mnuQchoice_Click(code); });
    }
}

void AirflowScreen::Load() {
    g.CurrentMainScreenName = kScreenName;
    MoveTwips(static_cast<int>((platform::DisplayWidthTwips() - WidthTwips()) / 2.5),
              (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    activeId_ = g.CurrentId;
    // Which humidity value of the active duct was typed is left as it is:
    // the recompute completes the air from the humidity ratio whatever it
    // was.
    FillFromProject();
}

void AirflowScreen::ForgetProject() {
    activeId_ = g.CurrentId;
    // The verdict colours of the cells typed into belong to the ducts of the
    // project shown before.
    grid_->SetRows(1);
}

void AirflowScreen::ShowProject() { FillFromProject(); }

void AirflowScreen::FillFromProject() {
    menus::ApplyAirCleanerRule(*this);
    // The branch ducts of the project as it now stands, one row each (an
    // edit of a row left from before would store into a duct no longer
    // there). Showing changes no input of the active duct.
    makeListOfDucts();

    grid_->SetCols(kColumns);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(kFixedColumns);
    SetupTable();

    UpdateAirflow();
    DisplayMessageTable();
    ShowFrames();
}

void AirflowScreen::ShowValues() {
    UpdateAirflow();
    DisplayMessageTable();
    ShowFrames();
}

void AirflowScreen::Unloading() { timer_->stop(); }

void AirflowScreen::makeListOfDucts() {
    Int counter = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0) continue;
        SetDuctType(id);
        if (FnIsBranchEntry(id)) {
            IncrementCount(counter);
            airflowIdList_[static_cast<std::size_t>(counter)] = id;
        }
    }
    numberOfAirflowIds_ = counter;
}

void AirflowScreen::ComputeAllPsychValuesForAllBranchDucts() {
    // The first pass of the recompute (ComputeSystem runs it too), ahead of
    // it: the air given, completed from the entry, whatever the passes after
    // it raise.
    const ProjectWriter recomputing(Writer::Recompute);
    ComputePsychValuesOfGivenAir();
}

Int AirflowScreen::IdOfRow(int row) const {
    if (row < 1 || row > numberOfAirflowIds_ + 1) return -1;
    return airflowIdList_[static_cast<std::size_t>(row - 1)];
}

void AirflowScreen::SetupTable() {
    platform::GridFill fill(*grid_);
    // The defaults row, then one row per branch duct.
    grid_->SetRows(numberOfAirflowIds_ + 2);
    for (int c = 0; c < kColumns; ++c) {
        grid_->SetColWidthTwips(c, kColumnWidths[c]);
        grid_->SetText(0, c, QString::fromLatin1(kHeaders[c]));
        grid_->SetColAlignment(c, c <= kColType ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    // Wet bulb, dew point and enthalpy follow from the dry bulb and the
    // humidity given: the psychrometric labels show them; the table neither
    // shows nor takes them.
    for (int c : {kColTwb, kColTdew, kColEnthalpy}) {
        grid_->SetColHidden(c, true);
        grid_->SetColEditable(c, false);
    }
    grid_->SetRowHeightTwips(0, 310);
    grid_->SetRowHeightTwips(1, 320);
    if (grid_->Rows() > 2) grid_->SetRowHeightTwips(2, 360);
    for (int r = 3; r < numberOfAirflowIds_; ++r) grid_->SetRowHeightTwips(r + 1, r % 3 == 0 ? 350 : 280);
    QStringList basis;
    for (Int code = 0; code < 4; ++code) basis << Q(FnQinputBasisText(code)) + "\t" + QString::number(code);
    // Picked, or typed by its first letters.
    grid_->SetColComboList(kColBasis, "|" + basis.join('|'));
}

void AirflowScreen::AssignItemsToList() {
    // The timer fills the table twice a tick, and mostly with the texts it
    // shows: a fill that would change no text is left out, since a fill
    // measures every column and places the frozen strips anew.
    std::vector<QString> texts;
    texts.reserve(static_cast<std::size_t>(grid_->Rows()) * kColumns);
    bool changed = false;
    for (int r = 1; r < grid_->Rows(); ++r) {
        const Int id = IdOfRow(r);
        if (id < 0) continue;
        for (const std::string& text : RowTexts(id)) {
            texts.push_back(Q(text));
            const int c = static_cast<int>((texts.size() - 1) % kColumns);
            changed = changed || grid_->Text(r, c) != texts.back();
        }
    }
    if (!changed) return;
    platform::GridFill fill(*grid_);
    std::size_t k = 0;
    for (int r = 1; r < grid_->Rows(); ++r) {
        if (IdOfRow(r) < 0) continue;
        for (int c = 0; c < kColumns; ++c) grid_->SetText(r, c, texts[k++]);
    }
}

void AirflowScreen::UpdatePsychValueLabels(Int id) {
    fraOtherInputs_->setTitle(id < 1 ? QString("Default values") : QString("Values for duct %1").arg(id));
    lblDuctType_->setText(Q(FnDuctTypeName(id) + " " + Str(static_cast<int>(id))));
    units_[0]->setText(Q(FnUnitLabel(20)));
    units_[1]->setText(Q(FnUnitLabel(20)));
    units_[2]->setText(Q(FnUnitLabel(20)));
    units_[3]->setText("%");
    units_[5]->setText(Q(FnUnitLabel(11)));
    const struct {
        Single value;
        int width;
        Int unitKind;
    } values[6] = {{g.Tdb[id], 5, 20},   {g.Twb[id], 6, 20}, {g.Tdew[id], 6, 20},
                   {g.RelHum[id], 6, 0}, {g.H2O[id], 7, 0},  {g.Enthalpy[id], 6, 11}};
    for (int i = 0; i < 6; ++i)
        psychValues_[static_cast<std::size_t>(i)]->setText(Q(FnFormatValue(values[i].value, values[i].width,
                                                                           values[i].unitKind, false)));
    if (id > 0) {
        // The airflows of the duct's input basis, worked out for the labels
        // alone: the duct keeps the airflow, velocity and velocity pressure
        // the recompute gave it (a device's input airflow is not cleared, its
        // velocity not worked out anew from it). The input airflow beside
        // its basis is the one the table shows, on the basis the label
        // tells, not the one the conversion would leave behind.
        Single qAltitude = 0, qActual = 0, qDry = 0;
        WithModelUnchanged([&] {
            RunUnderErrorTrap("UpdatePsychValueLabels in frmGetAirflow",
                              [&] { ComputeAirflowsFromInputBasis(id, qAltitude, qActual); });
            qDry = g.Qdry[id];
        });
        const Single qInput = FnQinputOnShownBasis(id);
        qValues_[0]->setText(Q(FnFormatValue(qDry, 5, 6, false)));
        qValues_[1]->setText(Q(FnFormatValue(qAltitude, 5, 6, false)));
        qValues_[2]->setText(Q(FnFormatValue(qActual, 5, 6, true)));
        qValues_[3]->setText(Q(FnFormatValue(qInput, 5, 6, false)));
        fraAirflow_->setTitle(Caption("Minimum airflow for " + g.DuctTypeNames[g.DuctType[id]] + " " + std::to_string(id)));
    }
    lblQbasis_->setText(Q(FnQinputBasisTextForId(id)));
}

void AirflowScreen::UpdateAirflow() {
    const Int id = g.CurrentId;
    menus::ApplyAirCleanerRule(*this);
    cmdAirflowBasedOn_->setText(Caption(FnQinputBasisTextForId(id)));
    menus::RefreshStandardMenus(*this);
    menus::RunHooks(*this, {menus::Hook::SaveCaption});
    // The active duct's air and airflows are the recompute's, which the
    // user's last action ran: shown, not computed again here.
    if (id > 0) DrawSchematicFragment();
    UpdatePsychValueLabels(id);
    cmdAirflowBasedOn_->setVisible(id > 0 && FnIsBranchEntry(id));
    AssignItemsToList();
}

void AirflowScreen::DisplayMessageTable() {
    DrawSchematicFragment();
    if (g.CurrentId > 0) SetDuctType(g.CurrentId);
    lblDuctType_->setText(Q(g.DuctTypeNames[g.DuctType[g.CurrentId]]));
}

void AirflowScreen::DrawSchematicFragment() { fragment_->Draw(); }

// On the defaults (ID 0) only the table and the psychrometric values are shown.
void AirflowScreen::ShowFrames() {
    const bool duct = g.CurrentId != 0;
    fraAirflow_->setVisible(duct);
    fraId_->setVisible(duct);
    cmdEstimateQ_->setVisible(duct);
}

Int AirflowScreen::FNVariableNoFromColNo(int col) {
    switch (col) {
    case kColQinput: return kVarQinput;
    case kColTdb: return kVarTdb;
    case kColRelHum: return kVarRelHum;
    case kColH2O: return kVarH2O;
    default: return 0;
    }
}

void AirflowScreen::cmdRefresh_Click() {
    timer_->stop();
    RunUnderErrorTrap("cmdRefresh_Click in frmGetAirflow", [this] { ComputeAllPsychValuesForAllBranchDucts(); });
    ComputeSystemUnderTrap("cmdRefresh_Click in frmGetAirflow");
    UpdateAirflow();
    timer_->start();
}

void AirflowScreen::cmdAirflowBasedOn_Click() {
    if (QMenu* menu = menus::Menu(*this, "mnuAirflowChoice")) {
        const QPoint centre = cmdAirflowBasedOn_->rect().center();
        menu->exec(cmdAirflowBasedOn_->mapToGlobal(centre - QPoint(menu->sizeHint().width() / 2, 0)));
    }
    UpdateAirflow();
}

void AirflowScreen::mnuQchoice_Click(int code) {
    const Int id = g.CurrentId;
    // Only a branch duct takes its airflow on a basis.
    if (!FnIsBranchEntry(id)) {
        Beep();
        return;
    }
    const HoodAirflowInput basis{HoodAirflowInput::Kind::Basis, double(code)};
    if (const std::string refusal = FnHoodAirflowInputRefusal(id, basis, BasisMenuWhat(id)); !refusal.empty()) {
        MsgBox(refusal, vbOKOnly + vbExclamation);
        UpdateAirflow();
        return;
    }
    TakeHoodAirflowInput(id, basis);
    cmdAirflowBasedOn_->setText(Caption(FnQinputBasisTextForId(id)));
    ComputeSystemUnderTrap("mnuQchoice_Click in frmGetAirflow");
    UpdateAirflow();
}

void AirflowScreen::cmdEstimateQ_Click() { SwitchForms(this, "frmEstimateQ"); }

void AirflowScreen::Timer1_Timer() {
    if (!isVisible() || ScreenRegistry::instance().FrontScreen() != this) return;
    // The air of every row, the mirrors of the defaults row
    // (DefaultTemperature, DefaultHumidityRatio) and the system are the
    // recompute's, which every user's action ends with: a tick redraws.
    ShowFrames();
    UpdateAirflow();
    DrawSchematicFragment();
    AssignItemsToList();
}

void AirflowScreen::vsGridTable_Click() {
    timer_->stop();
    const int row = grid_->Row();
    const Int id = IdOfRow(row);
    if (row >= 2 && id >= 1 && id <= kMaxDuctId && id != kFanId) g.CurrentId = id;
    if (row == 1) g.CurrentId = 0;
    grid_->SetToolTipText(Q("Active Id= " + std::to_string(g.CurrentId)));
    lblDuctType_->setText(Q(FnDuctTypeName(g.CurrentId) + " " + Str(static_cast<int>(g.CurrentId))));
    ShowFrames();
    DrawSchematicFragment();
    UpdatePsychValueLabels(g.CurrentId);
    UpdateAirflow();
}

// An entry that is no number (an empty one too) stores nothing, and neither
// does a minus sign where the quantity cannot be negative, nor an airflow of
// 0, which would have the hood prepared anew with the default airflow,
// temperature and humidity. A value outside its variable's limits is stored
// and shown in the verdict colours (a temperature held to -50..475 F, a
// humidity ratio above the temperature's maximum replaced, with a message).
bool AirflowScreen::vsGridTable_ValidateEdit(int row, int col, const QString& text) {
    const Int id = IdOfRow(row);
    const std::string typed = text.toStdString();
    if (col == kColBasis && id >= 1 && id <= kMaxDuctId) {
        const HoodAirflowInput basis{HoodAirflowInput::Kind::Basis, double(BasisOfText(typed))};
        if (const std::string refusal = FnHoodAirflowInputRefusal(id, basis, CellWhat(col, id)); !refusal.empty()) {
            MsgBox(refusal, vbOKOnly + vbExclamation);
            return false;
        }
    }
    if (FNVariableNoFromColNo(col) == 0 || id < 0 || id >= 1002 || id == kFanId) return true;
    const std::string what = CellWhat(col, id);
    std::string refusal = col == kColQinput ? FnAirflowEntryRefusal(typed, EnteredValue(typed), what) : std::string();
    if (refusal.empty()) refusal = FnVariableEntryRefusal(typed, FNVariableNoFromColNo(col), id, what);
    if (refusal.empty() && col == kColQinput)
        refusal = FnHoodAirflowInputRefusal(
            id, {HoodAirflowInput::Kind::Airflow, FnStoredValueOfTyped(kVarQinput, EnteredValue(typed))}, what);
    if (refusal.empty() && (col == kColTdb || col == kColRelHum || col == kColH2O))
        refusal = FnAirInModesRefusal(id, what);
    if (refusal.empty()) return true;
    MsgBox(refusal, vbOKOnly + vbExclamation);
    return false;
}

void AirflowScreen::vsGridTable_AfterEdit(int row, int col, const QString& text) {
    timer_->setInterval(kEditInterval);
    grid_->SetToolTipText("");
    const Int id = IdOfRow(row);
    // A row stands for a duct of the project shown, in use.
    if (id < 0 || id >= 1002 || id == kFanId || (id > 0 && g.IdInUse[id] == 0)) {
        Beep();
    } else if (StoreEntry(row, col, id, text.toStdString())) {
        UpdatePsychValueLabels(id);
    }
    RunUnderErrorTrap("vsGridTable_ValidateEdit in frmGetAirflow", [this] { ComputeAllPsychValuesForAllBranchDucts(); });
    ComputeSystemUnderTrap("vsGridTable_AfterEdit in frmGetAirflow");
    timer_->setInterval(kAfterEditInterval);
    // The row shows what was stored and what follows from it.
    UpdatePsychValueLabels(g.CurrentId);
    AssignItemsToList();
}

bool AirflowScreen::StoreEntry(int row, int col, Int id, const std::string& typed) {
    g.CurrentId = id;
    const Int varNo = FNVariableNoFromColNo(col);
    Single value = EnteredValue(typed);
    const auto store = [&] {
        if (col == kColBasis) {
            TakeHoodAirflowInput(id, {HoodAirflowInput::Kind::Basis, double(BasisOfText(typed))});
            return;
        }
        if (varNo == 0) return;
        Single display = value;
        AssignValueToVariableNo(varNo, id, value, display);
        // The defaults row shows the default airflow new ducts take: a value
        // typed there is that default.
        if (varNo == kVarQinput && id == 0) g.DefaultMinimumAirflow = g.Qinput[0];
        if (varNo == kVarQinput && id > 0) TakeHoodAirflowInput(id, {HoodAirflowInput::Kind::Airflow, g.Qinput[id]});
        // A relative humidity is turned into the humidity ratio now, at the
        // site's pressure as it stands: the ratio is what the file keeps and
        // what the recompute completes the air from, so the air typed holds
        // when the altitude or the dry bulb changes later, saved or not.
        if (col == kColRelHum) g.PsychInputPair[id] = kPairRelativeHumidity;
        if (col == kColH2O) g.PsychInputPair[id] = kPairHumidityRatioColumn;
        if (col == kColRelHum || col == kColH2O) ComputePsychValuesForId(id);
    };
    // A value the system cannot be computed with is refused, and the duct
    // keeps what it had.
    if (const std::string refusal = FnStoreUnlessUncomputable(store, typed, CellWhat(col, id)); !refusal.empty()) {
        MsgBox(refusal, vbOKOnly + vbExclamation);
        return false;
    }
    std::string message;
    if (col == kColBasis) {
        cmdAirflowBasedOn_->setText(Caption(FnQinputBasisTextForId(id)));
    } else if (varNo != 0) {
        // Stored even outside its limits, and shown so: the cell of a
        // temperature or humidity in the verdict's colours, every verdict in
        // the tool tip.
        Int verdict = kVerdictOk;
        CheckInputValue(id, verdict, value, varNo, message);
        std::string fore, back;
        GetWarningColors(verdict, fore, back);
        if (col > kFixedColumns) {
            grid_->SetCellForeColour(row, col, platform::ColourFromBgrText(fore));
            grid_->SetCellBackColour(row, col, platform::ColourFromBgrText(back));
        }
    }
    grid_->SetToolTipText(Q("Duct " + std::to_string(id) + ": " + message));
    return true;
}

}  // namespace tml
