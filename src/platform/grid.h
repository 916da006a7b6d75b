#pragma once
// Grid: the one table control of the program. Every table of every screen
// is a Grid; no screen writes a table model or paint code of its own.
//
// Usage
//   auto* grid = new platform::Grid(parent);
//   grid->SetSize(rows, cols);             // counts include the fixed rows/columns
//   grid->SetFixedRows(2); grid->SetFixedCols(2);   // kept as real rows: row 2 is
//                                                   // the first data row
//   grid->SetColWidthTwips(5, 630); grid->SetColHidden(9, true);
//   grid->SetRowHeightTwips(0, 260);
//   grid->SetMergeRow(0, true);            // equal neighbouring header texts
//                                          // show as one merged cell
//   {
//       platform::GridFill fill(*grid);    // bulk fill: views told once at the end
//       for (...) grid->SetText(r, c, text);
//   }
//   grid->SetCellBackColour(r, c, QColor(224, 224, 224));
//   grid->SetColComboList(5, "8|10|12|input diameter directly");
//   grid->SetColComboList(31, "0.0005\tdefault value|0.0003\tsmooth");  // two columns;
//                                          // a pick yields the text before the TAB
//   grid->SetValidateEdit([](int row, int col, const QString& text) {
//       return text != "bad";              // false refuses: nothing is stored
//   });
//   connect(grid, &platform::Grid::AfterEdit, this, &Screen::onCellEdited);
//
// Events. AfterEdit, the validate hook, CurrentCellChanged, CellClicked and
// CellDoubleClicked come from the user only: nothing a program sets (texts,
// check marks, the current cell, row counts, lists) ever raises them, so a
// handler that stores into the model can never store a value the program
// wrote. An edit that leaves a cell's text as it was raises no edit event
// either, so a rounded text shown is never stored back. Enter, Tab, Up and
// Down (in every column, a list's too: Alt+Down opens the list), a pick from
// an open list or leaving the cell ends an edit (synchronously: a test can
// check the model right after the key); Escape drops it. A check box is
// toggled by a click on it or the space bar, and raises the hook and
// AfterEdit with the cell's text.
//
// Lists. A column's list is "|"-separated (a "|" at the end adds no empty
// item); a list that begins with "|" can also be typed into, any other is
// picked from only. StartEdit is raised
// whenever an editor opens, before it reads the column's list, so a handler
// may set the list for that row. EditListItem tells which item an edit took
// (items may read alike); a pick from the open list is an edit even when the
// item reads as the cell does.
//
// Speed. SetText and the other setters outside a fill tell the views about
// one cell each; inside a GridFill they only store, and the end of the fill
// tells the views once: 1000 rows x 64 columns of formatted numbers fill in
// about 15 ms, most of it the number formatting (bench/ui/grid_bench.cpp).
//
// Fixed rows and columns stay in place while the rest scrolls; they are
// never edited and never become the current cell through the user. A click
// on a row's fixed cells (its ID column) makes that row current, in the
// current column (or the first data column), and raises CurrentCellChanged
// before CellClicked, as a click on its data cells does.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTableView;

namespace tml::platform {

class GridDelegate;
class GridModel;
class GridTable;

// A check box shown in a cell.
enum class CheckMark { kNone, kUnchecked, kChecked };

// The shown columns of a grid (or all of them, hidden ones flagged), as
// reports and text exports print them.
struct GridSnapshot {
    int fixedRows = 0;
    std::vector<int> columns;       // grid column of each column here
    std::vector<bool> hidden;       // whether the grid hides it
    std::vector<int> widthsTwips;   // its designed width
    std::vector<int> heightsTwips;  // every row's height as set; 0 where the default stands
    std::vector<bool> mergeRows;    // the rows whose equal header texts merge
    std::vector<QStringList> rows;  // every row's texts in the columns here
};

class Grid final : public QWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Hook run when the user ends an edit, before anything is stored;
    // returning false refuses the edit and the cell keeps its text.
    using ValidateHook = std::function<bool(int row, int col, const QString& text)>;

    // ---- shape ----
    void SetSize(int rows, int cols);
    void SetRows(int rows);
    void SetCols(int cols);
    int Rows() const;
    int Cols() const;
    void SetFixedRows(int n);
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }

    // ---- geometry (twips) ----
    // A column is drawn at least as wide as designed, wider where its texts
    // need it: no text is ever cut; ColWidthTwips gives the designed width.
    void SetColWidthTwips(int col, int twips);
    int ColWidthTwips(int col) const;
    // The width the column is drawn at, in pixels: its designed width or
    // its texts' (0 while it is hidden).
    int ColPixels(int col) const;
    // A text's width in the cells' plain font as the grid measures it for
    // its columns (never narrower than the text drawn), in pixels, without
    // the cell's margins; 0 for an empty text. Costs next to nothing.
    int TextWidthPixels(const QString& text) const;
    void SetColHidden(int col, bool hidden);
    bool ColHidden(int col) const;
    void SetRowHeightTwips(int row, int twips);
    int RowHeightTwips(int row) const;  // the default height when none was set

    // ---- cells ----
    void SetText(int row, int col, const QString& text);
    QString Text(int row, int col) const;
    void SetCellForeColour(int row, int col, const QColor& colour);
    void SetCellBackColour(int row, int col, const QColor& colour);
    QColor CellForeColour(int row, int col) const;  // what the cell is drawn in
    QColor CellBackColour(int row, int col) const;
    void SetCellBold(int row, int col, bool bold);
    bool CellBold(int row, int col) const;
    void SetCellItalic(int row, int col, bool italic);
    bool CellItalic(int row, int col) const;
    void SetCellAlignment(int row, int col, Qt::Alignment alignment);
    Qt::Alignment CellAlignment(int row, int col) const;  // the column's when not set
    void SetColAlignment(int col, Qt::Alignment alignment);
    void SetCellCheck(int row, int col, CheckMark mark);
    CheckMark CellCheck(int row, int col) const;
    void SetCellToolTip(int row, int col, const QString& text);
    // Fills a block of cells with one fore and back colour (a default back
    // colour for fixed cells is kept separately).
    void SetBlockColours(int row1, int col1, int row2, int col2, const QColor& fore, const QColor& back);
    // Clears texts and formats of every cell.
    void Clear();

    // Grid-wide colours of cells that set none.
    void SetDefaultColours(const QColor& fore, const QColor& back);
    void SetFixedBackColour(const QColor& colour);

    // ---- editing ----
    void SetEditable(bool editable);  // the whole grid (default true)
    void SetColEditable(int col, bool editable);
    void SetCellEditable(int row, int col, bool editable);
    bool CellEditable(int row, int col) const;
    void SetColComboList(int col, const QString& list);
    QString ColComboList(int col) const;
    void SetValidateEdit(ValidateHook hook) { validate_ = std::move(hook); }
    // The text of the edit being validated or just ended.
    QString EditText() const { return editText_; }
    // The item of the column's list that edit took (0 the first), -1 when
    // its text was typed and is no item's. Items may read alike (values
    // rounded for display): the index tells which one the user chose.
    int EditListItem() const { return editListItem_; }
    // Opens the editor of a cell as a double click would (no event is
    // raised unless the user then ends the edit).
    void EditCell(int row, int col);
    // Ends the edit in progress as Enter would, storing what was typed
    // through the validate hook and AfterEdit. Returns false when the hook
    // refused it; true when it was taken or no editor was open.
    bool CommitOpenEdit();
    // Whether a cell's editor is open.
    bool HasOpenEdit() const;

    // ---- merging of header cells ----
    // Equal, non-empty neighbouring texts of fixed cells merge: across a
    // row marked here, down a column marked here.
    void SetMergeRow(int row, bool merge);
    void SetMergeCol(int col, bool merge);
    // The first and last column of the merged cell that shows (row, col).
    std::pair<int, int> MergedSpan(int row, int col) const;

    // ---- current cell ----
    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetCurrentCell(int row, int col);  // raises no event
    void SetToolTipText(const QString& text);
    QString ToolTipText() const { return toolTip_; }

    // ---- bulk fill ----
    // Between BeginFill and EndFill, texts and formats are only stored; the
    // views are told once at EndFill. Nested calls count.
    void BeginFill();
    void EndFill();

    // The shown columns; with withHidden every column.
    GridSnapshot Snapshot(bool withHidden = false) const;

    // The view the user works in (tests drive it like a user).
    QTableView* View() const;

    // Called by the editor and the model on a user's edit: listItem is the
    // list item the editor held (-1 for none), picked whether the user chose
    // it from the open list.
    bool CommitUserEdit(int row, int col, const QString& text, int listItem = -1, bool picked = false);
    bool CommitUserCheck(int row, int col);
    void NotifyStartEdit(int row, int col) { emit StartEdit(row, col); }
    bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

signals:
    void AfterEdit(int row, int col, const QString& text);
    void StartEdit(int row, int col);
    void CurrentCellChanged(int row, int col);
    void CellClicked(int row, int col);
    void CellDoubleClicked(int row, int col);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class GridModel;
    struct Cell;
    struct Column;
    struct Measure;
    Measure& MeasureOf(quint8 flags) const;

    Cell& At(int row, int col);
    const Cell* Find(int row, int col) const;
    void CellChanged(int row, int col);
    void ApplyColumn(int col);
    void ApplyRowHeight(int row);
    void ApplyFixedLayout();
    void UpdateFrozenGeometry();
    void RecomputeSpans();
    int TextPixels(int row, int col) const;
    void MeasureColumns();
    void RestoreCurrent();
    void FollowViewCurrent();
    void PickRowFromFixedCell(int row);
    int DefaultRowHeightPixels() const;
    std::vector<QTableView*> Views() const;

    GridModel* model_ = nullptr;
    GridTable* view_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    bool lastEditRefused_ = false;
    mutable std::array<std::unique_ptr<Measure>, 4> measures_;
    mutable int rowHeightPixels_ = 0;
    QTableView* rowsView_ = nullptr;    // the fixed rows, scrolled sideways with the data
    QTableView* colsView_ = nullptr;    // the fixed columns, scrolled up and down with the data
    QTableView* cornerView_ = nullptr;  // fixed rows x fixed columns, never scrolled

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    std::vector<Cell> cells_;
    std::vector<Column> columns_;
    std::vector<int> rowHeightTwips_;  // -1: the default height
    std::vector<bool> mergeRows_;
    std::vector<bool> mergeCols_;
    std::vector<std::pair<int, int>> spans_;  // per fixed-row cell: merged span, filled by RecomputeSpans

    QColor fore_ = Qt::black;
    QColor back_ = Qt::white;
    QColor fixedBack_;
    bool editable_ = true;
    int fillDepth_ = 0;
    bool codeMovesCurrent_ = false;
    bool placingFrozen_ = false;
    int row_ = 0;
    int col_ = 0;
    QString editText_;
    int editListItem_ = -1;
    QString toolTip_;
    ValidateHook validate_;

    friend class GridDelegate;
};

// Holds a grid in bulk-fill mode for its lifetime.
class GridFill {
public:
    explicit GridFill(Grid& grid) : grid_(grid) { grid_.BeginFill(); }
    ~GridFill() { grid_.EndFill(); }
    GridFill(const GridFill&) = delete;
    GridFill& operator=(const GridFill&) = delete;

private:
    Grid& grid_;
};

}  // namespace tml::platform
