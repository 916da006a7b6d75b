#include "screens/measured/measured_grid_screen.h"

#include <functional>
#include <QResizeEvent>
#include <QTimer>

#include "engine/corrections.h"
#include "engine/entrycheck.h"
#include "engine/measured.h"
#include "engine/prepare.h"
#include "engine/system.h"
#include "files/savedproject.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/variables.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/typed_verdicts.h"
#include "screens/fan/fan_controls.h"
#include "platform/widgets.h"
#include "shell/menubar.h"
#include "shell/registry.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

const QColor kFormGrey(192, 192, 192);
const QColor kJustComputedRed(255, 0, 0);
const QColor kGreyedCaption(96, 96, 96);
constexpr const char* kJustComputedCaption = "Just computed Fcorr values.";
constexpr const char* kComputeTip =
    "Click to compute Fcorr values using currently inputed values of length, roughness, etc. and measured values";
constexpr int kCanvasWidth = 30000, kCanvasHeight = 20000;
constexpr int kHeaderRowTwips = 300;
constexpr int kRowTwips = 280;

platform::CommandButton* MakeButton(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* button = new platform::CommandButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

}  // namespace

MeasuredGridScreen::MeasuredGridScreen(const ScreenRow& row, measured::FigureVariant variant, QWidget* parent)
    : Screen(row, parent) {
    client_ = fan::MakeClientWithCanvas(*this, kCanvasWidth, kCanvasHeight, canvas_);
    canvas_->SetBackColour(kFormGrey);
    figure_ = std::make_unique<measured::DuctFigure>(*canvas_, variant);

    grid_ = new platform::Grid(client_);
    grid_->setObjectName("vsGridTable");
    grid_->SetValidateEdit([this](int row, int col, const QString& text) { return vsGridTable_ValidateEdit(row, col, text); });
    connect(grid_, &platform::Grid::AfterEdit, this, &MeasuredGridScreen::OnCellEdited);
    connect(grid_, &platform::Grid::CellClicked, this, [this](int r, int) { OnRowClicked(r, true); });
    connect(grid_, &platform::Grid::CellDoubleClicked, this, [this](int r, int) { OnRowClicked(r, false); });

    compute_ = MakeButton(client_, "cmdComputeFcorrNow", kComputeCaption, kComputeTip);
    shape_ = MakeButton(client_, "cmdShape", "Toggle: Shape", "click to toggle from round to square or to flat oval");
    refresh_ = MakeButton(client_, "cmdRefresh", "Refresh", "Click to force recalculation and re-display");
    // Greyed while too few ducts are measured, the caption still reads: the
    // style's disabled text on the form's grey face all but vanished.
    QPalette greyed = compute_->palette();
    greyed.setColor(QPalette::Disabled, QPalette::ButtonText, kGreyedCaption);
    compute_->setPalette(greyed);
    ShowComputeButton(false);
    connect(compute_, &QPushButton::clicked, this, [this] { cmdComputeFcorrNow_Click(); });
    connect(shape_, &QPushButton::clicked, this, [this] { cmdShape_Click(); });

    timer_ = new QTimer(this);
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, [this] { Timer_Timer(); });
}

MeasuredGridScreen::~MeasuredGridScreen() = default;

void MeasuredGridScreen::Unloading() { timer_->stop(); }

void MeasuredGridScreen::ForgetProject() {
    ids_.clear();
    verdicts_.Forget();
}

void MeasuredGridScreen::SwitchedTo() {
    const bool activate = g.CurrentId == 0 && !MeasuredDuctIds().empty();
    if (!activate) return;
    upDate();
    NoteShowsCurrentValues();
}

void MeasuredGridScreen::makeListOfDucts() { ids_ = MeasuredDuctIds(); }

void MeasuredGridScreen::DoHeaderRowForTable() {
    platform::GridFill fill(*grid_);
    grid_->SetSize(static_cast<int>(ids_.size()) + 1, GridColumns());
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(2);
    for (int c = 0; c < GridColumns(); ++c) {
        const MeasuredColumn& column = GridColumn(c);
        grid_->SetColAlignment(c, c == 1 || c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        grid_->SetColWidthTwips(c, column.widthTwips);
        grid_->SetText(0, c, column.header);
        // Only sizes, shapes, measured values and readings take typing.
        grid_->SetColEditable(c, c == kShapeColumn || TakesNumber(c));
    }
}

// The shape may be picked or typed (a list that begins with "|" takes typing).
void MeasuredGridScreen::SetColComboList() { grid_->SetColComboList(kShapeColumn, QString("|") + kShapeList); }

void MeasuredGridScreen::AssignItemsToList() {
    platform::GridFill fill(*grid_);
    const int rows = static_cast<int>(ids_.size()) + 1;
    grid_->SetRows(rows);
    // The height a row of the grid's font needs, measured once by the grid:
    // row 0's own, as set by the fill before, would make the rows taller at
    // every refill after the first.
    const int textHeight = grid_->RowHeightTwips(-1);
    grid_->SetRowHeightTwips(0, std::max(kHeaderRowTwips, textHeight));
    for (int r = 1; r < rows; ++r) {
        const Int id = ids_[static_cast<std::size_t>(r - 1)];
        grid_->SetRowHeightTwips(r, std::max(kRowTwips, textHeight));
        const std::vector<std::string> texts = GridRowTexts(id);
        for (int c = 0; c < GridColumns(); ++c) {
            grid_->SetText(r, c, QString::fromStdString(texts[static_cast<std::size_t>(c)]));
            // A cell that takes no value for the row's duct opens no editor
            // (what was typed there was put back), and says why.
            if (c >= kShapeColumn && c <= kShapeColumn + 2) {
                const std::string refusal = FnMeasuredCellRefusal(id, c);
                grid_->SetCellEditable(r, c, refusal.empty());
                grid_->SetCellToolTip(r, c, QString::fromStdString(refusal));
            }
            // A verdict belongs to the duct's cell, not to the grid row it
            // stood in when it was typed, and judges the value stored, in
            // whichever units it is shown.
            if (!verdicts_.Colour(*grid_, r, c, id, [&] { return Judged(id, c); }) && c >= grid_->FixedCols()) {
                grid_->SetCellForeColour(r, c, Qt::black);
                grid_->SetCellBackColour(r, c, Qt::white);
            }
        }
    }
}

void MeasuredGridScreen::AssignValuesToInputValueLabels(Int id) {
    figure_->SetValueLabels(MeasuredValueLabels(id, TemperatureWithLetter()));
}

void MeasuredGridScreen::UpdateFigure() {
    figure_->Update(g.CurrentId);
    menus::ShowUnitsMarks(*this);
    menus::ShowUnitsTitle(*this);
    menus::ApplyAirCleanerRule(*this);
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);
}

void MeasuredGridScreen::cmdShape_Click() {
    if (g.CurrentId == 0) return;  // the template of new ducts is no duct to reshape
    // A device takes the shape of the duct it takes its air from: a shape
    // given here would be put back, its size left frozen.
    if (!FnMeasuredCellRefusal(g.CurrentId, kShapeColumn).empty()) {
        Beep();
        return;
    }
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot(
        [id] {
            Int& shape = g.Shape[id];
            IncrementCount(shape);
            if (shape < 1 || shape > 3) shape = 1;
            SquareUpDuct(id);
        },
        "the shape of duct " + std::to_string(id));
    upDate();
}

void MeasuredGridScreen::cmdComputeFcorrNow_Click() {
    ShowComputeButton(true);
    CorrectionFactorsDerived derived;
    SwitchMeasuredModes([&derived] { derived = ComputeCorrectionFactorsNow(); });
    upDate();
    if (!derived.formed)
        MsgBox(FnCorrectionsNotFormedText(), vbExclamation + vbOKOnly);
    else if (!derived.settled)
        MsgBox(FnCorrectionsNotSettledText(derived), vbExclamation + vbOKOnly);
    else if (!derived.notReproduced.empty())
        MsgBox(FnCorrectionsNotReproducedText(derived), vbExclamation + vbOKOnly);
}

void MeasuredGridScreen::Timer_Timer() {
    // A screen kept loaded behind another shows nothing: it refreshes when
    // it is shown again.
    if (!isVisible() || ScreenRegistry::instance().FrontScreen() != this) return;
    // The tick shows the modes as the project holds them and stores
    // nothing: ended here, the derivation of a project saved in its midst
    // was lost to a look at the screen, and with it the results it gives.
    // The user ends it (the screens' commands that leave or end it).
    ShowComputeButton(g.ComputeFcorrNow != 0);
    compute_->setEnabled(FnEnoughMeasuredDucts());
}

void MeasuredGridScreen::SquareUpDuct(Int id) {
    if (id < 1 || id > kMaxDuctId || g.Shape[id] <= 1) return;
    if (g.Width[id] == 0) g.Width[id] = g.Dia[id];
    // Given, in the modes too: the design keeps the size as well.
    GiveFixedSize(id, kTrue);
}

bool MeasuredGridScreen::InFrontOrComing() const {
    return !isVisible() || ScreenRegistry::instance().FrontScreen() == this;
}

void MeasuredGridScreen::ActivateFirstDuctWhenNone() {
    if (mayChooseDuct_ && g.CurrentId == 0 && !ids_.empty()) g.CurrentId = ids_.front();
}

void MeasuredGridScreen::ShowActiveDuctShape() {
    const Int shape = g.Shape[g.CurrentId];
    // An active ID of no duct of the project (one of the project before,
    // while another is being opened) is drawn as it holds.
    const bool drawnRound = (shape < 1 || shape > 3) && g.CurrentId != 0 && g.IdInUse[g.CurrentId] != 0;
    figure_->SetShapeStyle(drawnRound ? Int(1) : shape);
}

void MeasuredGridScreen::ShowComputeButton(bool justComputed, const char* idleCaption) {
    compute_->setText(justComputed ? kJustComputedCaption : idleCaption);
    QFont font = compute_->font();
    font.setBold(justComputed);
    compute_->setFont(font);
    platform::SetBackColour(compute_, justComputed ? kJustComputedRed : kFormGrey);
}

void MeasuredGridScreen::PlaceGrid(int left, int top, int width, int height) {
    SetGeometryTwips(grid_, left, top, width, height);
    figure_->FrameGrid(left, top, width, height);
}

std::optional<platform::TypedVerdicts::Judged> MeasuredGridScreen::Judged(Int id, int col) const {
    const std::optional<MeasuredCellJudgement> judged = FnMeasuredCellJudgement(id, GridColumn(col));
    if (!judged) return std::nullopt;
    return platform::TypedVerdicts::Judged{judged->value, judged->verdict};
}

Int MeasuredGridScreen::IdOfRow(int row) const {
    if (row < 1 || row > static_cast<int>(ids_.size())) return 0;
    return ids_[static_cast<std::size_t>(row - 1)];
}

bool MeasuredGridScreen::TakesNumber(int col) const {
    const MeasuredColumn& column = GridColumn(col);
    return column.variableNo != 0 || column.air != MeasuredAir::None || IsReadingColumn(col);
}

// A size, measured value or reading that is no number, or negative where
// its quantity cannot be, stores nothing (an emptied cell stores 0, which
// clears a measured value, and leaves a reading as it was); one outside its
// limits is stored and flagged.
bool MeasuredGridScreen::vsGridTable_ValidateEdit(int row, int col, const QString& text) {
    const Int id = IdOfRow(row);
    if (id == 0) return true;
    const std::string refusal = FnMeasuredEntryRefusal(GridColumn(col), IsReadingColumn(col), id, text.toStdString());
    if (refusal.empty()) return true;
    MsgBox(refusal, vbOKOnly + vbExclamation);
    return false;
}

void MeasuredGridScreen::OnCellEdited(int row, int col, const QString& text) {
    // The entry is stored whether or not the project computes: an error of
    // the project as it stands ends nothing here, and the edit's telling
    // comes with the recompute after the entry.
    const std::string location = "vsGridTable_AfterEdit in " + name();
    ComputeSystemUnderTrap(location);
    grid_->SetToolTipText("");
    const Int id = IdOfRow(row);
    bool stored = false;
    if (id >= 1 && id <= kMaxDuctId && id != kFanId) {
        g.CurrentId = id;
        const MeasuredEntry entry = StoreGridEntry(id, col, text.toStdString());
        stored = entry.stored;
        // The system cannot be computed with it: the value kept shows again
        // at the refresh below.
        if (!entry.refusal.empty()) MsgBox(entry.refusal, vbOKOnly + vbExclamation);
        if (entry.stored && !entry.message.empty()) verdicts_.Note(id, col);
        // The modes hold only while the measured values typed allow them:
        // the rule goes with the user's entry, not with a look or a tick.
        if (entry.stored) SwitchMeasuredModes(KeepMeasuredModesAfterEntry);
        if (col >= 2)
            grid_->SetToolTipText(QString::fromStdString("Duct " + TooltipId(id) + ": " + entry.message));
    }
    // A shape or size given: a non-round duct keeps its size. The inputs
    // are then completed as the open of the project's file completes them.
    std::optional<RuntimeError> unprepared;
    DoCommandOrTellWhyNot(
        [&] {
            if (stored) SquareUpDuct(id);
            unprepared = PrepareProjectInputs();
        },
        stored ? "the size of duct " + std::to_string(id) : "");
    if (unprepared) throw *unprepared;
    // An edit that leaves the project failing tells it once more, and the
    // screen goes on to show what the model holds.
    ComputeSystemUnderTrap(location);
    AssignValuesToInputValueLabels(g.CurrentId);
    // The refill shows every value as stored, the edited cell's too: a
    // minus read as a magnitude, a number flagged outside its limits and an
    // emptied reading read as the table beside shows them, not as typed.
    upDate();
}

void MeasuredGridScreen::OnRowClicked(int row, bool redrawFigure) {
    const Int id = IdOfRow(row);
    if (id >= 1 && id <= kMaxDuctId && id != kFanId) g.CurrentId = id;
    if (redrawFigure) UpdateFigure();
    AssignValuesToInputValueLabels(g.CurrentId);
    if (redrawFigure) AfterRowClicked();
}

}  // namespace tml
