#include "screens/hoods/hood_loss_screen.h"

#include <functional>
#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "engine/entrycheck.h"
#include "engine/hoods.h"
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
#include "platform/colour.h"
#include "platform/grid.h"
#include "platform/twips.h"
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

constexpr const char* kScreenName = "frmFhood";

// The window as designed, in twips.
// Wider than designed, so that every heading and value of the table shows
// in the fonts here.
constexpr int kWindowWidth = 12000;
constexpr int kWindowHeight = 8900;

// The fourth and fifth headings name the hood static pressure as computed
// and as the user states it for the hood (its target), from which its entry
// coefficient is fitted.
constexpr const char* kHeaders[HoodLossScreen::kColumns] = {
    "ID",    "DuctType", "Descr.", "comp.SPh", "target SPh", "SPfilter", "Fhood", "Computed",
    "Nslot", "Lslot",    "Hslot",  "Aslot",    "Vslot",    "Fslot",    "SPslot"};
constexpr int kColumnWidths[HoodLossScreen::kColumns] = {560, 950, 700, 1000, 1150, 860, 720, 1000,
                                                          680, 680, 760, 680, 680, 680, 760};
constexpr int kGivenSPhColumn = 4;
constexpr int kComputedColumn = 7;
constexpr const char* kSlotBasisList = "0  N/A|1  Lslot|2  Hslot|3  Vslot";

// The inputs of the active duct: caption, variable, width and unit kind of
// the value label, and whether a unit caption stands beside it.
struct Input {
    const char* caption;
    Int varNo;
    int width;
    Int unitKind;
    bool unitCaption;
};
constexpr Input kInputTable[HoodLossScreen::kInputs] = {
    {"Duct entry coeff.", 319, 5, 0, false},  {"H&ood filter (SPo)", 332, 5, 7, true},
    {"Length of each slot", 316, 6, 2, true}, {"Slot velocity", 309, 6, 5, true},
    {"Fslot", 320, 5, 0, false},              {"Height of each slot", 321, 5, 2, true},
    {"Number of slots", 311, 5, 0, false},
};

// Slot quantities and their variables.
constexpr Int kVarFhood = 319, kVarSPfilter = 332, kVarNslot = 311, kVarLslot = 316, kVarHslot = 321,
              kVarVslot = 309;

const QColor kLightGrey(0xE0, 0xE0, 0xE0);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// What a refusal calls the cell of a column and duct ("SPfilter of duct 10").
// The hood static pressure the user gives is named in words: its heading's
// abbreviation would open a sentence as a word of its own.
std::string CellWhat(int col, Int id) {
    const std::string what = col == kGivenSPhColumn ? "the specified hood static pressure" : kHeaders[col];
    return what + " of duct " + std::to_string(id);
}

// The filter loss and the slot columns: a row of a duct after an air-cleaner
// (a run start that is no hood end) has neither, and the recompute takes
// none typed there; its entry coefficient and specified hood static pressure
// it takes.
bool HoodEndsOnly(int col) { return col == 5 || col == kComputedColumn || (col >= 8 && col <= 13); }
std::string NotAHoodEnd(Int id) {
    return "Duct " + std::to_string(id) + " is not a hood end: only a hood end has a hood filter and slots.";
}

// Why an entry typed into the table is not stored ("" when it is): a filter
// or slot value on a row that is no hood end; text that
// is no number, or a minus sign (none of the hood's losses, sizes or counts
// is negative, the coefficient Fh typed without the 1 that Fhood adds
// included); a slot basis other than 0 to 3. A value outside its variable's
// limits is stored and shown in the verdict colours; an emptied cell is 0.
std::string EntryRefusal(int col, Int varNo, Int id, const std::string& typed) {
    if (!FnIsBranchEntry(id) && HoodEndsOnly(col))
        return NotAHoodEnd(id) + " \"" + typed + "\" was not stored; " +
               (col == kComputedColumn ? "the slot basis of duct " + std::to_string(id) : CellWhat(col, id)) +
               " stays as it was.";
    if (col == kComputedColumn) {
        const std::optional<double> number = FnReadTypedNumber(typed, true);
        if (!number) return FnNoNumberMessage(typed, CellWhat(col, id));
        if (*number != std::trunc(*number) || *number < 0 || *number > 3)
            return FnNotStoredMessage("The slot basis of duct " + std::to_string(id), "0, 1, 2 or 3", typed);
        return {};
    }
    return FnVariableEntryRefusal(typed, varNo, id, CellWhat(col, id), true);
}

// The input (its index) of the slot quantity the hood computes from the
// others; -1 for a hood without slots.
int ComputedSlotInput(Int id) {
    switch (g.SlotComputedVariable[id]) {
    case 1: return 2;  // Lslot
    case 2: return 5;  // Hslot
    case 3: return 3;  // Vslot
    default: return -1;
    }
}

// The entry coefficient as the screen shows it: Fh = Fhood - 1.
Single ShownFh(Int id) { return g.Fhood[id] > 1 ? g.Fhood[id] - 1 : 0; }


void SetLabelColours(QLabel* label, const QColor& fore, const QColor& back) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::Window, back);
    label->setPalette(p);
}

QLabel* ValueLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

HoodLossScreen::HoodLossScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    BuildControls(client);
    BuildInfoPanels(client);

    // "Information on the screen" opens the table of transport velocities;
    // the other topics go to the help screen, which lists all seven.
    const auto hoodTopics = HoodLossHelpTopics();
    std::vector<std::string> titles;
    for (const auto& t : hoodTopics) titles.push_back(t.title);
    menus::SetHelpTopics(*this, titles, [this, hoodTopics](int topic) {
        if (topic == 2)
            SwitchForms(this, "frmVt");
        else
            menus::ShowHelp(*this, hoodTopics, topic);
    });

    ResizeTwips(kWindowWidth, kWindowHeight);
}

void HoodLossScreen::BuildControls(QWidget* client) {
    auto* frame3 = new QGroupBox("Select branch duct", client);
    frame3->setObjectName("Frame3");
    SetGeometryTwips(frame3, 120, 60, 4420, 2700);
    fragmentCanvas_ = new platform::Canvas(frame3);
    fragmentCanvas_->setObjectName("fragment");
    fragmentCanvas_->SetBackColour(palette().color(QPalette::Window));
    SetGeometryTwips(fragmentCanvas_, 60, 260, 4300, 2380);
    fragment_ = new layout::SchematicFragment(fragmentCanvas_, layout::StandardSetup(FragmentHost::Hood), [this] {
        UpdateHoodInputLabels();
        ShowHoodFrames();
    });

    lblId_ = new QLabel(client);
    lblId_->setObjectName("lblId");
    QFont bold = lblId_->font();
    bold.setBold(true);
    lblId_->setFont(bold);
    SetGeometryTwips(lblId_, 4700, 120, 3000, 300);

    lblUsingFcorr_ = new QLabel(
        "Modeling with measured data. Cannot input hood loss information since computed from observed SPH and VP",
        client);
    lblUsingFcorr_->setObjectName("lblUsingFcorr");
    lblUsingFcorr_->setWordWrap(true);
    SetLabelColours(lblUsingFcorr_, QColor(128, 0, 0), palette().color(QPalette::Window));
    SetGeometryTwips(lblUsingFcorr_, 4700, 420, 7100, 480);

    auto* chkBoxes = new QGroupBox("Hood includes:", client);
    chkBoxes->setObjectName("FraChkBoxes");
    SetGeometryTwips(chkBoxes, 4700, 960, 1900, 960);
    chkHasHoodFilter_ = new QCheckBox("Hood filter", chkBoxes);
    chkHasHoodFilter_->setObjectName("chkHasHoodFilter");
    SetGeometryTwips(chkHasHoodFilter_, 120, 300, 1650, 285);
    connect(chkHasHoodFilter_, &QCheckBox::clicked, this, [this] { chkHasHoodFilter_Click(); });
    chkHasSlot_ = new QCheckBox("Slot", chkBoxes);
    chkHasSlot_->setObjectName("chkHasSlot");
    SetGeometryTwips(chkHasSlot_, 120, 600, 1650, 285);
    connect(chkHasSlot_, &QCheckBox::clicked, this, [this] { chkHasSlot_Click(); });

    auto* fhood = new QGroupBox("Hood parameters", client);
    fhood->setObjectName("fraFhood");
    SetGeometryTwips(fhood, 6720, 960, 3700, 960);
    chkFhDefault_ = new QCheckBox("Set Fh = default", fhood);
    chkFhDefault_->setObjectName("chkFhDefault");
    chkFhDefault_->setToolTip("Click in check box to make Fh= default value");
    SetGeometryTwips(chkFhDefault_, 120, 300, 2400, 285);
    connect(chkFhDefault_, &QCheckBox::clicked, this, [this] { chkFhDefault_Click(); });

    auto* filter = new QGroupBox("filter in hood", client);
    filter->setObjectName("fraFilter");
    SetGeometryTwips(filter, 4700, 1980, 3700, 700);

    fraSlot_ = new QGroupBox("slot/plenum hood info", client);
    fraSlot_->setObjectName("fraSlot");
    SetGeometryTwips(fraSlot_, 4700, 2780, 7100, 1400);

    // Caption, value label and unit caption of each input, in its frame.
    struct Place {
        QWidget* parent;
        int left, top;
    };
    const Place places[kInputs] = {{fhood, 120, 600},     {filter, 120, 300},    {fraSlot_, 120, 660},
                                   {fraSlot_, 3450, 300}, {fraSlot_, 3450, 660}, {fraSlot_, 120, 1020},
                                   {fraSlot_, 120, 300}};
    for (int i = 0; i < kInputs; ++i) {
        const Place& p = places[i];
        // The access-key mark of a caption is not shown (no box takes the focus).
        auto* caption = new QLabel(QString::fromLatin1(kInputTable[i].caption).remove('&'), p.parent);
        caption->setObjectName(QString("lblDuctInputs(%1)").arg(i));
        SetGeometryTwips(caption, p.left, p.top, 1800, 285);
        QLabel* value = ValueLabel(p.parent, QString("lblInputs(%1)").arg(i));
        SetGeometryTwips(value, p.left + 1830, p.top - 20, 760, 300);
        inputs_[static_cast<std::size_t>(i)] = value;
        if (kInputTable[i].unitCaption) {
            auto* unit = new QLabel(p.parent);
            unit->setObjectName(QString("lblUnits(%1)").arg(i));
            SetGeometryTwips(unit, p.left + 2630, p.top, 1000, 285);
            units_[static_cast<std::size_t>(i)] = unit;
        }
    }

    cmdInfo_ = new QPushButton("Toggle information", client);
    cmdInfo_->setObjectName("CmdInfo");
    SetGeometryTwips(cmdInfo_, 8560, 2000, 1900, 375);
    connect(cmdInfo_, &QPushButton::clicked, this, [this] { CmdInfo_Click(); });
    cmdRefresh_ = new QPushButton("Refresh", client);
    cmdRefresh_->setObjectName("cmdRefresh");
    SetGeometryTwips(cmdRefresh_, 10600, 2000, 1200, 375);
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });

    grid_ = new platform::Grid(client);
    grid_->setObjectName("vsGridTable");
    SetGeometryTwips(grid_, 120, 4260, kWindowWidth - 240, 1960);
    grid_->SetValidateEdit([this](int row, int col, const QString& text) { return vsGridTable_ValidateEdit(row, col, text); });
    connect(grid_, &platform::Grid::AfterEdit, this,
            [this](int row, int col, const QString& text) { vsGridTable_AfterEdit(row, col, text); });
    connect(grid_, &platform::Grid::CellClicked, this, [this](int, int) { vsGridTable_SelectRow(); });

    auto* comments = new QGroupBox("Comments", client);
    comments->setObjectName("Frame2");
    SetGeometryTwips(comments, 6160, 6300, 5720, 2000);
    for (int i = 0; i < 8; ++i) {
        auto* line = new QLabel(comments);
        line->setObjectName(QString("lblHeading(%1)").arg(i));
        SetGeometryTwips(line, 120, 260 + 210 * i, 5000, 210);
        headings_[static_cast<std::size_t>(i)] = line;
    }
}

void HoodLossScreen::BuildInfoPanels(QWidget* client) {
    // Reference coefficients: the texts of both panels (lblTransition) are
    // information only; clicking them stores nothing.
    fraFhoodInfo_ = new QGroupBox("Fhood values", client);
    fraFhoodInfo_->setObjectName("FraFhoodInfo");
    SetGeometryTwips(fraFhoodInfo_, 120, 6300, 5900, 2000);
    struct Text {
        const char* text;
        int left, top, width;
    };
    const Text fhoodTexts[] = {
        {"unflanged duct", 120, 260, 2700},
        {"0.93", 2900, 260, 700},
        {"flanged duct", 120, 480, 2700},
        {"0.50", 2900, 480, 700},
        {"slot/plenum (compound loss)", 120, 700, 2700},
        {"1.78 for slots", 2900, 700, 1400},
        {"elbow hood", 120, 920, 2700},
        {"0.40", 2900, 920, 700},
        {"taper angle", 120, 1160, 2600},
        {"Ang   30   45   60", 120, 1360, 2600},
        {"con.  .15  .20  .25", 120, 1560, 2600},
        {"rect.  .20  .25  .30", 120, 1760, 2600},
    };
    int index = 0;
    for (const Text& t : fhoodTexts) {
        auto* label = new QLabel(QString::fromLatin1(t.text), fraFhoodInfo_);
        label->setObjectName(QString("lblTransition(%1)").arg(index++));
        SetGeometryTwips(label, t.left, t.top, t.width, 230);
    }

    fraSlotInfo_ = new QGroupBox("Slot/plenum hoods", client);
    fraSlotInfo_->setObjectName("FraSlotInfo");
    SetGeometryTwips(fraSlotInfo_, 120, 6300, 5900, 2000);
    // A slot/plenum hood seen from the front: the plenum with its slot, the
    // duct above it, and where each loss arises.
    auto* sketch = new platform::Canvas(fraSlotInfo_);
    sketch->setObjectName("slotSketch");
    sketch->SetBackColour(palette().color(QPalette::Window));
    SetGeometryTwips(sketch, 60, 240, 5780, 1700);
    sketch->SetRectangle("plenum", 0, QRectF(300, 500, 1800, 700));
    sketch->SetPen("plenum", 0, QColor(64, 0, 0));
    sketch->SetRectangle("slot", 0, QRectF(420, 980, 1560, 70));
    sketch->SetFill("slot", 0, Qt::black);
    sketch->SetRectangle("duct", 0, QRectF(1000, 80, 400, 420));
    sketch->SetPen("duct", 0, QColor(64, 0, 0));
    const Text slotTexts[] = {
        {"slot length", 2250, 1180, 1400},  {"slot ht", 2250, 900, 1400},
        {"slot entry loss", 2250, 620, 1700}, {"duct entry loss", 1500, 220, 1800},
        {"SPh = (1+Fh) VP + Fslot (VPslot) + SPfilter", 60, 1380, 5000},
    };
    for (const Text& t : slotTexts) {
        sketch->SetLabel("lblTransition", index, QRectF(t.left, t.top, t.width, 240), QString::fromLatin1(t.text));
        ++index;
    }
    // Load lays the slot panel over the coefficient panel.
    fraSlotInfo_->hide();
}

void HoodLossScreen::Load() {
    g.CurrentMainScreenName = kScreenName;
    MoveTwips(10, 10);
    ShowProject();
}

void HoodLossScreen::ShowProject() {
    menus::ApplyAirCleanerRule(*this);

    // The hoods of the project open, one row each; a hood of it active.
    MakeListOfRunStartIds();
    // Kept loaded and shown behind the screen in use (after an Open from
    // it, say), the screen leaves that screen's active duct alone; it takes
    // a hood of its own when it comes to the front.
    const bool inFrontOrComing = !isVisible() || ScreenRegistry::instance().FrontScreen() == this;
    if (inFrontOrComing && !FnIsOnList(g.CurrentId) && g.NumberOfHoodLossIds >= 1)
        g.CurrentId = g.HoodLossIdList[1];

    grid_->SetCols(kColumns);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    grid_->SetRows(g.NumberOfHoodLossIds + 1);

    // The slot values and the losses shown are the recompute's, which the
    // user's last action ran.
    UpdateHoodInputLabels();
    ShowHoodFrames();
    SetVsGridHeadings();
    AssignItemsToList();
    ShowFhoodNotes();

    fraFhoodInfo_->show();
    fraSlotInfo_->hide();
}

void HoodLossScreen::ForgetProject() {
    // The verdict colours of the cells typed into belong to the hoods of the
    // project shown before.
    grid_->SetRows(1);
}

void HoodLossScreen::SwitchedTo() {
    if (FnIsOnList(g.CurrentId) || g.NumberOfHoodLossIds < 1) return;
    RunUnderErrorTrap("ShowProject in frmFhood", [this] { ShowProject(); });
    NoteShowsCurrentValues();
}

void HoodLossScreen::upDate() {
    // Unit captions follow the unit system as the values do.
    UpdateHoodInputLabels();
    ShowHoodFrames();
}

void HoodLossScreen::ShowValues() { upDate(); }

bool HoodLossScreen::FnIsOnList(Int id) {
    for (int k = 1; k <= g.NumberOfHoodLossIds; ++k)
        if (g.HoodLossIdList[k] == id) return true;
    return false;
}

Int HoodLossScreen::IdOfRow(int row) const {
    if (row < 1 || row >= grid_->Rows() || row > g.NumberOfHoodLossIds) return 0;
    return g.HoodLossIdList[row];
}

void HoodLossScreen::DrawSchematicFragment() { fragment_->Draw(); }

void HoodLossScreen::UpdateLabelsAndSchematic() {
    const Int id = g.CurrentId;
    const bool slot = FnIsBranchEntry(id) && g.UseMeasuredValues == 0 && g.SlotComputedVariable[id] != 0;
    fraSlot_->setVisible(slot);
    lblId_->setText(Q(FnDuctTypeName(id) + " " + Str(static_cast<int>(id))));
    DrawSchematicFragment();
}

Int HoodLossScreen::FNVariableNoFromColNo(int col) {
    switch (col) {
    case 4: return 347;
    case 5: return kVarSPfilter;
    case 6: return kVarFhood;
    case 8: return kVarNslot;
    case 9: return kVarLslot;
    case 10: return kVarHslot;
    case 12: return kVarVslot;
    case 13: return 320;
    default: return 0;
    }
}

Int HoodLossScreen::FNVariableNoFromIndexNo(int index) {
    return index >= 0 && index < kInputs ? kInputTable[index].varNo : Int(0);
}

void HoodLossScreen::UpdateLblInputs() {
    const Int id = g.CurrentId;
    const Single values[kInputs] = {ShownFh(id), std::fabs(g.SPfixed[id]), g.Lslot[id], g.Vslot[id],
                                    g.Fslot[id], g.Hslot[id], g.Nslot[id]};
    for (int i = 0; i < kInputs; ++i)
        inputs_[static_cast<std::size_t>(i)]->setText(
            Q(FnFormatValue(values[i], kInputTable[i].width, kInputTable[i].unitKind, false)));
}

void HoodLossScreen::SetInputMessageAndWarningColorsFor(int index, Single& value) {
    const Int varNo = FNVariableNoFromIndexNo(index);
    value = FnValueOfVariableNo(varNo, g.CurrentId);
    Int verdict = kVerdictOk;
    std::string message, fore, back;
    CheckInputValue(g.CurrentId, verdict, value, varNo, message);
    GetWarningColors(verdict, fore, back);
    QLabel* label = inputs_[static_cast<std::size_t>(index)];
    // Only a value outside the absolute limits leaves the grey of the labels.
    SetLabelColours(label, platform::ColourFromBgrText(fore), verdict == kVerdictOutsideAbsolute ? platform::ColourFromBgrText(back) : kLightGrey);
    label->setToolTip(verdict == kVerdictOk ? "value is okay" : Q(message));
    // The slot quantity computed from the others shows beside its caption
    // in place of its box (UpdateHoodInputLabels), and with its verdict: a
    // slot 2 mm high gives the air 300 m/s.
    if (QLabel* shown = units_[static_cast<std::size_t>(index)]) {
        const bool flagged = ComputedSlotInput(g.CurrentId) == index && verdict != kVerdictOk;
        shown->setAutoFillBackground(flagged && verdict == kVerdictOutsideAbsolute);
        SetLabelColours(shown, flagged ? platform::ColourFromBgrText(fore) : palette().color(QPalette::WindowText),
                        flagged ? platform::ColourFromBgrText(back) : palette().color(QPalette::Window));
        shown->setToolTip(flagged ? Q(message) : QString());
    }
}

void HoodLossScreen::SetAllInputColors() {
    Single value = 0;
    for (int i = 0; i < kInputs; ++i) SetInputMessageAndWarningColorsFor(i, value);
}

void HoodLossScreen::SetVsGridHeadings() {
    platform::GridFill fill(*grid_);
    for (int c = 0; c < kColumns; ++c) {
        grid_->SetColWidthTwips(c, kColumnWidths[c]);
        grid_->SetColAlignment(c, c <= 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        grid_->SetText(0, c, QString::fromLatin1(kHeaders[c]));
        // Only the columns of a stored variable, and the slot basis, take typing.
        grid_->SetColEditable(c, FNVariableNoFromColNo(c) != 0 || c == kComputedColumn);
    }
    grid_->SetColComboList(kComputedColumn, kSlotBasisList);
}

void HoodLossScreen::AssignItemsToList() {
    platform::GridFill fill(*grid_);
    const int rows = std::min<int>(grid_->Rows() - 1, g.NumberOfHoodLossIds);
    for (int r = 1; r <= rows; ++r) {
        const Int id = g.HoodLossIdList[r];
        const auto value = [](Single v, int width, Int kind) { return Q(FnFormatValue(v, width, kind, false)); };
        const Single fh = g.Fhood[id] > 1 ? g.Fhood[id] - 1 : g.Fhood[id];
        grid_->SetText(r, 0, Q(Str(static_cast<int>(id))));
        grid_->SetText(r, 1, Q(FnDuctTypeLabel(id, false)));
        grid_->SetText(r, 2, Q(g.Comment[id]));
        grid_->SetText(r, 3, value(FnHoodEntryLoss(id), 5, 7));
        grid_->SetText(r, 4, value(g.ExpectedSPH[id], 5, 7));
        grid_->SetText(r, 5, value(std::fabs(g.SPfixed[id]), 5, 7));
        grid_->SetText(r, 6, value(fh, 5, 0));
        grid_->SetText(r, 7, Q(FnComputedSlotVariableText(id)));
        grid_->SetText(r, 8, value(g.Nslot[id], 5, 0));
        grid_->SetText(r, 9, value(g.Lslot[id], 5, 2));
        grid_->SetText(r, 10, value(g.Hslot[id], 6, 2));
        grid_->SetText(r, 11, value(g.SlotArea[id], 5, 9));
        grid_->SetText(r, 12, value(g.Vslot[id], 5, 5));
        grid_->SetText(r, 13, Q(Str(g.Fslot[id])));
        grid_->SetText(r, 14, value(std::fabs(g.SPslot[id]), 5, 7));
    }
}

void HoodLossScreen::UpdateHoodInputLabels() {
    const Int id = g.CurrentId;
    chkHasSlot_->setChecked(g.SlotComputedVariable[id] > 0);
    // A hood with a filter loss typed on another screen has its flag from
    // the recompute (MarkHoodsWithFilterLoss).
    chkHasHoodFilter_->setChecked(g.HasHoodFilter[id] != 0);

    for (int i : {2, 5, 3}) inputs_[static_cast<std::size_t>(i)]->show();
    units_[2]->setText(Q(FnUnitLabel(2)));
    units_[5]->setText(Q(FnUnitLabel(2)));
    units_[3]->setText(Q(FnUnitLabel(5)));
    units_[1]->setText(Q(FnUnitLabel(7)));
    // The computed slot quantity shows in place of its value, with its unit.
    switch (g.SlotComputedVariable[id]) {
    case 1:
        inputs_[2]->hide();
        units_[2]->setText(Q(FnFormatValue(g.Lslot[id], 6, 2, true)));
        break;
    case 2:
        inputs_[5]->hide();
        units_[5]->setText(Q(FnFormatValue(g.Hslot[id], 6, 2, true)));
        break;
    case 3:
        inputs_[3]->hide();
        units_[3]->setText(Q(FnFormatValue(g.Vslot[id], 6, 5, true)));
        break;
    default: break;
    }
}

void HoodLossScreen::ShowHoodFrames() {
    const Int id = g.CurrentId;
    DrawSchematicFragment();
    menus::ApplyAirCleanerRule(*this);
    if (id >= 1) SetDuctType(id);
    AssignItemsToList();
    if (g.SlotComputedVariable[id] == 0) {
        cmdInfo_->hide();
        fraSlotInfo_->hide();
        fraFhoodInfo_->show();
    } else {
        // The slot panel lies over the coefficient panel.
        cmdInfo_->show();
        fraSlotInfo_->show();
        fraFhoodInfo_->hide();
    }
    menus::RunHooks(*this, {menus::Hook::SaveCaption});
    fraSlot_->setVisible(!FnHasUpstream(id) && g.UseMeasuredValues == 0);
    lblId_->setText(Q(FnDuctTypeName(id) + " " + Str(static_cast<int>(id))));
    lblUsingFcorr_->setVisible(g.UseMeasuredValues != 0);
    SetAllInputColors();
    UpdateLblInputs();
    inputs_[0]->setToolTip("");
}

void HoodLossScreen::ShowFhoodNotes() {
    constexpr const char* kNotes[8] = {
        "1. conical tapered takeoffs have lower losses",
        "    than rectangular takeoffs",
        "2. it doesn't matter whether a taper is connected",
        "    to an enclosure or not",
        "3. slot/plenum losses are computed separately from",
        "    the entry loss from the plenum to the duct",
        "4. for SPfilter, use the middle of the range of values",
        "  ",
    };
    for (int i = 0; i < 8; ++i) headings_[static_cast<std::size_t>(i)]->setText(QString::fromLatin1(kNotes[i]));
}

void HoodLossScreen::chkFhDefault_Click() {
    // Checking the box gives the active duct the default coefficient. The box
    // is the user's: it stays as the user left it, whatever a refresh shows.
    if (chkFhDefault_->isChecked()) {
        const Int id = g.CurrentId;
        if (const std::string refused =
                FnDoCommand([id] { g.Fhood[id] = g.Fhood[0]; }, "the entry coefficient of duct " + std::to_string(id));
            !refused.empty()) {
            const QSignalBlocker block(chkFhDefault_);
            chkFhDefault_->setChecked(false);
            MsgBox(refused, vbOKOnly + vbExclamation);
        }
    }
    ShowHoodFrames();
}

// A duct after an air-cleaner has neither filter nor slots: its box says
// so, and the box shows the model again.
bool HoodLossScreen::RefusedOffHoodEnd() {
    const Int id = g.CurrentId;
    if (id < 1 || FnIsBranchEntry(id)) return false;
    MsgBox(NotAHoodEnd(id) + " Nothing was changed.", vbOKOnly + vbExclamation);
    UpdateHoodInputLabels();
    return true;
}

void HoodLossScreen::chkHasHoodFilter_Click() {
    if (RefusedOffHoodEnd()) return;
    const Int id = g.CurrentId;
    const bool filter = chkHasHoodFilter_->isChecked();
    const bool taken = DoCommandOrTellWhyNot(
        [id, filter] {
            g.HasHoodFilter[id] = filter ? 1 : 0;
            // A hood without a filter has no filter loss either.
            if (!filter) g.SPfixed[id] = 0;
        },
        "the hood filter of duct " + std::to_string(id));
    if (!taken) {
        UpdateHoodInputLabels();
        return;
    }
    ComputeSystemUnderTrap("chkHasHoodFilter_Click in frmFhood");
    ShowHoodFrames();
    AssignItemsToList();
}

void HoodLossScreen::chkHasSlot_Click() {
    if (RefusedOffHoodEnd()) return;
    const Int id = g.CurrentId;
    const Int basis = chkHasSlot_->isChecked() ? 3 : 0;
    if (!DoCommandOrTellWhyNot([id, basis] { g.SlotComputedVariable[id] = basis; },
                               "the slots of duct " + std::to_string(id))) {
        UpdateHoodInputLabels();
        return;
    }
    // The slots the hood now has (or no longer has) are computed before
    // they are shown and judged.
    ComputeSystemUnderTrap("chkHasSlot_Click in frmFhood");
    ShowHoodFrames();
    AssignItemsToList();
    UpdateHoodInputLabels();
}

void HoodLossScreen::CmdInfo_Click() {
    const bool showFhood = fraFhoodInfo_->isHidden();
    fraFhoodInfo_->setVisible(showFhood);
    fraSlotInfo_->setVisible(!showFhood);
}

void HoodLossScreen::cmdRefresh_Click() {
    ComputeSystemUnderTrap("cmdRefresh_Click in frmFhood");
    ShowHoodFrames();
    AssignItemsToList();
}

// An entry that is no number, or a minus sign, stores nothing (an empty cell
// stores 0): the old value and everything fitted to it stay, and the user is
// told why.
bool HoodLossScreen::vsGridTable_ValidateEdit(int row, int col, const QString& text) {
    const Int id = IdOfRow(row);
    const Int varNo = FNVariableNoFromColNo(col);
    if ((varNo == 0 && col != kComputedColumn) || id < 1) return true;
    // A basis picked from the list is one of its four, for a hood end.
    if (col == kComputedColumn && grid_->EditListItem() >= 0 && FnIsBranchEntry(id)) return true;
    const std::string refusal = EntryRefusal(col, varNo, id, text.toStdString());
    if (refusal.empty()) return true;
    MsgBox(refusal, vbOKOnly + vbExclamation);
    return false;
}

void HoodLossScreen::vsGridTable_AfterEdit(int row, int col, const QString& text) {
    grid_->SetToolTipText("");
    const Int id = IdOfRow(row);
    if (id < 1 || id > kMaxDuctId || id == kFanId || g.IdInUse[id] == 0) {
        Beep();
        return;
    }
    g.CurrentId = id;

    // The entry was judged before the edit ended: a number the column takes.
    const int item = grid_->EditListItem();
    const Int varNo = FNVariableNoFromColNo(col);
    Single value = static_cast<Single>(FnReadTypedNumber(text.toStdString(), true).value_or(0));
    // What the entry stores, and what follows from it in the hood: the slot
    // first, so that a specified hood static pressure is met with the slot
    // pressure this edit gives.
    const auto store = [&] {
        if (col == kComputedColumn) {
            g.SlotComputedVariable[id] = item >= 0 ? static_cast<Int>(item) : std::clamp<Int>(CInt(value), 0, 3);
        } else if (varNo != 0) {
            // Fh is typed; Fhood holds 1 + Fh.
            if (varNo == kVarFhood) value += 1;
            Single display = value;
            AssignValueToVariableNo(varNo, id, value, display);
            if (varNo == kVarSPfilter) g.HasHoodFilter[id] = g.SPfixed[id] != 0 ? kTrue : kFalse;
            // The first slot value typed names the quantity computed from the others.
            if (g.SlotComputedVariable[id] == 0 && value != 0) {
                if (varNo == kVarNslot) g.SlotComputedVariable[id] = 3;
                if (varNo == kVarLslot) g.SlotComputedVariable[id] = 2;
                if (varNo == kVarHslot) g.SlotComputedVariable[id] = 1;
                if (varNo == kVarVslot) g.SlotComputedVariable[id] = 2;
            }
            if (varNo == kVarNslot) g.Nslot[id] = std::trunc(std::fabs(g.Nslot[id]));
        }
        ComputeSlotDimensions(id);
        if (g.Hslot[id] > 0 && g.Lslot[id] > 0 && g.Nslot[id] > 0)
            g.SlotArea[id] = g.Nslot[id] * g.Hslot[id] * g.Lslot[id] / 144;
        ApplySpecifiedHoodStaticPressure(id);
    };
    // A value the system cannot be computed with is refused, and the hood
    // keeps what it had.
    const bool typedEntry = varNo != 0 || col == kComputedColumn;
    const std::string refusal =
        typedEntry ? FnStoreUnlessUncomputable(store, text.toStdString(), CellWhat(col, id)) : std::string();
    if (!refusal.empty()) {
        MsgBox(refusal, vbOKOnly + vbExclamation);
        AssignItemsToList();
        return;
    }
    if (!typedEntry) RunUnderErrorTrap("vsGridTable_AfterEdit in frmFhood", store);

    std::string message;
    if (varNo != 0 && col != kComputedColumn) {
        // Stored even outside its limits, and shown so: white on red beyond
        // the absolute limits, red on white beyond the typical range.
        Int verdict = kVerdictOk;
        CheckInputValue(id, verdict, value, varNo, message);
        std::string fore, back;
        GetWarningColors(verdict, fore, back);
        grid_->SetCellForeColour(row, col, platform::ColourFromBgrText(fore));
        grid_->SetCellBackColour(row, col, platform::ColourFromBgrText(back));
    }
    if (col >= 3 && col < kColumns) grid_->SetToolTipText(Q("Duct " + std::to_string(id) + ": " + message));

    UpdateLblInputs();
    ComputeSystemUnderTrap("vsGridTable_AfterEdit in frmFhood");
    SetAllInputColors();
    UpdateLabelsAndSchematic();
    UpdateHoodInputLabels();
    // The row shows what was stored and what follows from it.
    AssignItemsToList();
}

void HoodLossScreen::vsGridTable_SelectRow() {
    const Int id = IdOfRow(grid_->Row());
    if (id > 0 && id < 1002 && id != kFanId) g.CurrentId = id;
    ShowFhoodNotes();
    UpdateHoodInputLabels();
    ShowHoodFrames();
    UpdateLabelsAndSchematic();
    grid_->SetToolTipText(Q("Active Id= " + std::to_string(g.CurrentId)));
}

}  // namespace tml
