/*
 * Keeps a grid of duct inputs in step with the model: duct IDs become rows, the engine functions
 * supply texts, lists, marks and colours, and a finished edit goes back to them to be stored. The
 * list ids_ ties both sides together, since the row fill, the checks, the colours and the edit
 * handlers find a row's duct through it. The grid must be sized before the header, checks and
 * colours are written, because those steps work on the rows and columns it already has. What
 * follows an edit or a move of the current cell is left to the hooks the screen sets.
 */
#include "screens/schematic/input_table.h"

#include <QAction>
#include <QMenu>

#include "engine/display.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/ui.h"
#include "platform/colour.h"
#include "platform/grid.h"

namespace tml {

namespace {

// Rows 0 and 1 are the group captions and the titles, so the duct at index k of ids_ stands in row
// k + 2.
constexpr int kHeaderRows = 2;
constexpr int kFixedColumns = 2;
// Passed through ColourFromBgr; its three bytes are equal, so the byte order makes no difference
// here.
constexpr long kGrey = 0xE0E0E0;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Columns whose list SetColComboList sets once for the whole table. Column 5 is also a row list,
// so OnStartEdit replaces its list for the row being edited.
bool IsListColumn(int col) {
    switch (col) {
        case 2: case 5: case 10: case 20: case 22: case 23: case 31: case 32:
        case 34: case 35: case 36: case 37: case 38: case 39: return true;
        default: return false;
    }
}

// The lists that depend on the row's duct: the elbow coefficients and
// lateral angles it may take, and the diameter the sizing would choose for it.
bool IsRowListColumn(int col) { return col == 5 || col == 33 || col == 43; }

// Columns 4 to 46 are centred; 0 to 3 and those from 47 on are left-aligned.
Qt::Alignment ColumnAlignment(int col) {
    return (col >= 4 && col <= 46 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Every list may also be typed into: a typed number, a shape or basis name,
// or "input ..." are read the same way as a pick.
QString TypedList(const std::string& list) { return list.empty() ? QString() : "|" + Q(list); }

}  // namespace

DuctInputTable::DuctInputTable(InputTableKind kind, QWidget* parent)
    : QObject(parent), kind_(kind), grid_(new platform::Grid(parent)) {
    grid_->setObjectName("vsGridTable");
    grid_->SetValidateEdit([this](int row, int col, const QString& text) { return Validate(row, col, text); });
    connect(grid_, &platform::Grid::AfterEdit, this, &DuctInputTable::OnAfterEdit);
    connect(grid_, &platform::Grid::StartEdit, this, &DuctInputTable::OnStartEdit);
    connect(grid_, &platform::Grid::CurrentCellChanged, this, [this](int row, int col) {
        // The hook is tested at each move, not on connecting, so the screen may set it after
        // construction or leave it empty.
        if (currentCellMoved) currentCellMoved(row, col);
    });
}

// With three ducts listed, row 2 gives ids_[0] and row 4 gives ids_[2], while rows 0, 1 and 5 give
// 0. Callers must treat 0 as no duct.
Int DuctInputTable::IdOfRow(int row) const {
    const int k = row - kHeaderRows;
    return k >= 0 && k < TableIdCount() ? ids_[static_cast<size_t>(k)] : 0;
}

// Replaces the row-to-duct map at once, while the grid still shows the old rows. Resize and refill
// the grid after it, or an edit would be stored for a different duct than the row shows.
void DuctInputTable::makeListOfDucts() { ids_ = InputTableIds(kind_, selectedId_); }

void DuctInputTable::formatGridTable() {
    makeListOfDucts();
    const int cols = InputTableColumnCount(kind_);
    platform::GridFill fill(*grid_);
    grid_->SetSize(TableIdCount() + kHeaderRows, cols);
    grid_->SetFixedRows(kHeaderRows);
    grid_->SetFixedCols(kFixedColumns);
    const int rows = grid_->Rows();
    if (kind_ == InputTableKind::QuickInputs) {
        // Every third row a little higher, so the eye keeps its row.
        for (int r = 1; r < TableIdCount(); ++r) grid_->SetRowHeightTwips(r, r % 3 == 0 ? 350 : 280);
    }
    for (int c = 0; c < cols; ++c) {
        const InputTableColumn column = FnInputTableColumn(kind_, c);
        grid_->SetColAlignment(c, ColumnAlignment(c));
        grid_->SetColEditable(c, !column.displayOnly);
        // The grey starts at row 1, so the column's title is greyed with its data while the group
        // caption in row 0 is not.
        if (column.displayOnly) {
            for (int r = 1; r < rows; ++r) grid_->SetCellBackColour(r, c, platform::ColourFromBgr(kGrey));
        }
    }
}

// Takes the column count from the grid, so the grid must have been sized first. The group caption
// is written into every column of row 0, and merging that row joins the repeats into one heading.
void DuctInputTable::DoVSGridtableHeader() {
    const int cols = grid_->Cols();
    platform::GridFill fill(*grid_);
    grid_->SetRowHeightTwips(0, kind_ == InputTableKind::Schematic ? 260 : 300);
    grid_->SetMergeRow(0, true);
    for (int c = 0; c < cols; ++c) {
        const InputTableColumn column = FnInputTableColumn(kind_, c);
        // Columns 0 and 1 are left out, so the hide switches cannot touch the fixed ID and type
        // columns.
        if (c >= 2) grid_->SetColHidden(c, !FnInputTableColumnShown(kind_, c));
        grid_->SetText(0, c, Q(column.groupCaption));
        grid_->SetCellAlignment(0, c, Qt::AlignCenter);
        grid_->SetText(1, c, Q(column.title));
        grid_->SetColWidthTwips(c, column.widthTwips);
    }
}

void DuctInputTable::SetColComboList() {
    // The row-dependent lists start out as those of the first listed duct, or of ID 0 when no duct
    // is listed; OnStartEdit puts in the right ones before they are used.
    const Int rowId = IdOfRow(kHeaderRows);
    for (int c = 0; c < grid_->Cols(); ++c) {
        if (IsListColumn(c) || IsRowListColumn(c)) grid_->SetColComboList(c, TypedList(FnInputTableList(kind_, c, rowId)));
    }
}

void DuctInputTable::AssignItemsToList() {
    // The list is taken anew here as well as in formatGridTable, so a refill alone follows ducts
    // added or removed since.
    makeListOfDucts();
    const int cols = InputTableColumnCount(kind_);
    {
        platform::GridFill fill(*grid_);
        grid_->SetSize(TableIdCount() + kHeaderRows, cols);
        const std::vector<Single> hoodSums = HoodAirflowSumsUpstream();
        for (int k = 0; k < TableIdCount(); ++k) {
            const int row = k + kHeaderRows;
            const Int id = ids_[static_cast<size_t>(k)];
            // The sums are indexed by duct ID, not by row: duct 12 in the first data row reads
            // hoodSums[12].
            const std::vector<std::string> texts = InputTableRowTexts(kind_, id, hoodSums[static_cast<size_t>(id)]);
            for (int c = 0; c < cols; ++c) {
                const InputTableColumn column = FnInputTableColumn(kind_, c);
                if (c == 4) {
                    grid_->SetText(row, c, {});  // the check box alone
                    continue;
                }
                grid_->SetText(row, c, Q(texts[static_cast<size_t>(c)]));
                grid_->SetCellItalic(row, c, column.italic);
                // A cell that takes no value for the row's duct opens no
                // editor (what was typed there vanished), and says why.
                if (c >= kFixedColumns && !column.displayOnly) {
                    const std::string refusal = FnInputTableCellRefusal(c, id);
                    grid_->SetCellEditable(row, c, refusal.empty());
                    grid_->SetCellToolTip(row, c, Q(refusal));
                }
                // Quick Inputs greys the cells that do not apply to the duct.
                if (kind_ == InputTableKind::QuickInputs && texts[static_cast<size_t>(c)] == "---")
                    grid_->SetCellBackColour(row, c, platform::ColourFromBgr(kGrey));
            }
        }
    }
    // The verdict colours go last, so they replace the grey set above unless the verdict says to
    // keep the cell as it is.
    SetFixedSizeChecks();
    SetColorsOnGridForQuestionableInputs();
}

void DuctInputTable::SetFixedSizeChecks() {
    platform::GridFill fill(*grid_);
    for (int k = 0; k < TableIdCount(); ++k)
        grid_->SetCellCheck(k + kHeaderRows, 4,
                            FnInputTableFixedSizeChecked(ids_[static_cast<size_t>(k)]) ? platform::CheckMark::kChecked
                                                                                       : platform::CheckMark::kUnchecked);
}

void DuctInputTable::SetColorsOnGridForQuestionableInputs() {
    platform::GridFill fill(*grid_);
    for (int k = 0; k < TableIdCount(); ++k) {
        const int row = k + kHeaderRows;
        const std::vector<CellColours> colours = InputTableRowColours(kind_, ids_[static_cast<size_t>(k)]);
        // Stops at the shorter of the grid's columns and the colours returned, and leaves the two
        // fixed columns alone.
        for (int c = 2; c < grid_->Cols() && c < static_cast<int>(colours.size()); ++c) {
            const CellColours& cell = colours[static_cast<size_t>(c)];
            if (cell.keep) continue;
            grid_->SetCellForeColour(row, c, platform::ColourFromBgr(cell.fore));
            grid_->SetCellBackColour(row, c, platform::ColourFromBgr(cell.back));
        }
    }
}

void DuctInputTable::BuildHideColumnsMenu(QMenu* menu) {
    hideItems_.clear();
    for (int i = 0; i < 6; ++i) {
        QAction* item = menu->addAction(Q(FnHideColumnsCaption(kind_, i)));
        item->setObjectName(QString("mnuHideColumnsChoices(%1)").arg(i));
        item->setCheckable(true);
        // Qt has already flipped the item's mark when triggered arrives. The switch is what
        // counts, and the marks are set again from it; setChecked does not emit triggered, so this
        // cannot loop. Without a refreshScreen hook only the marks and the header follow the
        // switch.
        connect(item, &QAction::triggered, this, [this, i] {
            ToggleBoolean(ColumnGroupSwitch(i));
            if (refreshScreen) {
                refreshScreen();
            } else {
                SetHideColumnsMenuChecks();
                DoVSGridtableHeader();
            }
        });
        hideItems_.push_back(item);
    }
    SetHideColumnsMenuChecks();
}

// Checked means hidden, the reverse of ColumnGroupShown. Before the menu is built the list is
// empty and nothing happens.
void DuctInputTable::SetHideColumnsMenuChecks() {
    for (int i = 0; i < static_cast<int>(hideItems_.size()); ++i)
        hideItems_[static_cast<size_t>(i)]->setChecked(!ColumnGroupShown(i));
}

QAction* DuctInputTable::HideColumnsItem(int index) const {
    return index >= 0 && index < static_cast<int>(hideItems_.size()) ? hideItems_[static_cast<size_t>(index)] : nullptr;
}

void DuctInputTable::MakeRowDuctActive(int row) {
    if (row >= kHeaderRows) {
        const Int id = IdOfRow(row);
        // The range test must come before IdInUse is indexed. It also drops the 0 that IdOfRow
        // gives for a row beyond the list; the active duct then stays, and the tool tip is still
        // renewed.
        if (id >= 1 && id <= kMaxDuctId && id != kFanId && g.IdInUse[id]) g.CurrentId = id;
    }
    grid_->SetToolTipText(Q(FnActiveIdToolTip()));
}

// Runs before anything is stored: a refusal is shown to the user and false turns the entry down.
// The picked list item goes along with the text, as it does to StoreInputTableEdit.
bool DuctInputTable::Validate(int row, int col, const QString& text) {
    const std::string refusal = FnInputTableRefusal(col, IdOfRow(row), text.toStdString(), grid_->EditListItem(), kind_);
    if (refusal.empty()) return true;
    MsgBox(refusal, vbOKOnly + vbExclamation);
    return false;
}

void DuctInputTable::OnStartEdit(int row, int col) {
    // The lists that name the duct's own values follow the row being edited.
    if (IsRowListColumn(col)) grid_->SetColComboList(col, TypedList(FnInputTableList(kind_, col, IdOfRow(row))));
}

// The duct is looked up from the row before the hook runs, because the hook may recompute and
// refill the table. For the same reason the cell's text, colours and tool tip are set first and
// afterEdit is called last.
void DuctInputTable::OnAfterEdit(int row, int col, const QString& text) {
    grid_->SetToolTipText({});
    const InputTableEdit edit = StoreInputTableEdit(kind_, IdOfRow(row), col, text.toStdString(), grid_->EditListItem());
    if (edit.setCellText) grid_->SetText(row, col, Q(edit.cellText));
    if (edit.coloured) {
        grid_->SetCellForeColour(row, col, platform::ColourFromBgr(edit.fore));
        grid_->SetCellBackColour(row, col, platform::ColourFromBgr(edit.back));
    }
    if (edit.resetTableColours) grid_->SetDefaultColours(Qt::black, Qt::white);
    grid_->SetToolTipText(Q(edit.toolTip));
    if (afterEdit) afterEdit(edit);
}

}  // namespace tml
