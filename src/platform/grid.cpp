#include "platform/grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/twips.h"

namespace tml::platform {

namespace {

enum CellFlag : quint8 {
    kHasFore = 1,
    kHasBack = 2,
    kBold = 4,
    kItalic = 8,
    kCheckable = 16,
    kChecked = 32,
    kEditableSet = 64,
    kEditableOn = 128,
};

constexpr int kDefaultColWidthTwips = 960;
// Columns narrower than this are spacers and keep their width.
constexpr int kNarrowestFittedTwips = 100;
// Room left and right of a text, and for a check box.
constexpr int kTextMarginPixels = 10;
constexpr int kCheckBoxPixels = 20;
constexpr Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

struct Grid::Cell {
    QString text;
    QString toolTip;
    QRgb fore = 0;
    QRgb back = 0;
    Qt::Alignment alignment{};  // none set: the column's
    quint8 flags = 0;
};

struct Grid::Column {
    int widthTwips = kDefaultColWidthTwips;
    int neededPixels = 0;  // the widest text of the column, margins included
    bool hidden = false;
    bool editable = true;
    Qt::Alignment alignment = kDefaultAlignment;
    QString list;
};

// ---------------------------------------------------------------------------
// The table model: the grid's cells as Qt's views read them. setData is the
// user's road only; the grid's own setters write the cells directly.

class GridModel final : public QAbstractTableModel {
public:
    explicit GridModel(Grid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_->rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_->cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        const int r = index.row();
        const int c = index.column();
        const Grid::Cell* cell = grid_->Find(r, c);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell ? cell->text : QString();
        case Qt::ForegroundRole:
            return grid_->CellForeColour(r, c);
        case Qt::BackgroundRole:
            return grid_->CellBackColour(r, c);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(grid_->CellAlignment(r, c));
        case Qt::FontRole:
            if (cell && (cell->flags & (kBold | kItalic))) {
                QFont font = grid_->View()->font();
                font.setBold(cell->flags & kBold);
                font.setItalic(cell->flags & kItalic);
                return font;
            }
            return {};
        case Qt::CheckStateRole:
            if (cell && (cell->flags & kCheckable)) return (cell->flags & kChecked) ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::ToolTipRole:
            if (cell && !cell->toolTip.isEmpty()) return cell->toolTip;
            return grid_->toolTip_.isEmpty() ? QVariant() : QVariant(grid_->toolTip_);
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const int r = index.row();
        const int c = index.column();
        if (!grid_->CellEditable(r, c)) return f;
        const Grid::Cell* cell = grid_->Find(r, c);
        if (cell && (cell->flags & kCheckable)) return f | Qt::ItemIsUserCheckable;
        return f | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role == Qt::CheckStateRole) return grid_->CommitUserCheck(index.row(), index.column());
        if (role == Qt::EditRole) return grid_->CommitUserEdit(index.row(), index.column(), value.toString());
        return false;
    }

    void CellsChanged(int row1, int col1, int row2, int col2) {
        if (row2 < row1 || col2 < col1) return;
        emit dataChanged(index(row1, col1), index(row2, col2));
    }

private:
    friend class Grid;
    Grid* grid_;
};

// ---------------------------------------------------------------------------
// The view the user works in. Its viewport sits below and right of the
// frozen fixed rows and columns, which other views draw in the margins.

// The table's own headers only keep the room in which the frozen rows and
// columns are drawn: their size is the one set, never measured. Qt's header
// would measure every section's text for its size hint on each layout (a
// thousand rows: most of a refill's time).
class MarginHeader final : public QHeaderView {
public:
    MarginHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}
    QSize sizeHint() const override { return minimumSize(); }
};

class GridTable final : public QTableView {
public:
    explicit GridTable(QWidget* parent) : QTableView(parent) {
        setHorizontalHeader(new MarginHeader(Qt::Horizontal, this));
        setVerticalHeader(new MarginHeader(Qt::Vertical, this));
    }
    using QTableView::edit;
    // The table's own header sections, sized to the frozen rows and
    // columns, keep the room where the frozen views are drawn over them.
    void SetFrozenMargins(int left, int top) {
        verticalHeader()->setFixedWidth(left);
        verticalHeader()->setVisible(left > 0);
        horizontalHeader()->setFixedHeight(top);
        horizontalHeader()->setVisible(top > 0);
        updateGeometries();
    }
    QAbstractItemView::EditTrigger LastTrigger() const { return lastTrigger_; }
    std::function<void()> viewportResized;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        lastTrigger_ = trigger;
        return QTableView::edit(index, trigger, event);
    }
    bool viewportEvent(QEvent* event) override {
        const bool done = QTableView::viewportEvent(event);
        if (event->type() == QEvent::Resize && viewportResized) viewportResized();
        return done;
    }

private:
    EditTrigger lastTrigger_ = NoEditTriggers;
};

// A drop-down editor that commits a pick from its open list at once; on the
// closed box the arrow keys end the entry as in a plain cell (the delegate).
class GridCombo final : public QComboBox {
public:
    explicit GridCombo(QWidget* parent) : QComboBox(parent) {}
    void showPopup() override {
        popupUsed_ = true;
        QComboBox::showPopup();
    }
    bool PopupUsed() const { return popupUsed_; }

private:
    bool popupUsed_ = false;
};

class GridDelegate final : public QStyledItemDelegate {
public:
    GridDelegate(Grid* grid, GridTable* view) : QStyledItemDelegate(view), grid_(grid), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        grid_->NotifyStartEdit(index.row(), index.column());
        const QString list = grid_->ColComboList(index.column());
        if (list.isEmpty()) {
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            open_ = edit;
            return edit;
        }
        auto* combo = new GridCombo(parent);
        const bool typed = list.startsWith('|');
        combo->setEditable(typed);
        // A typed text is the cell's as typed: never completed to an item
        // it begins ("0.0008" is not "0.00085"), never a new item of the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (typed) combo->setCompleter(nullptr);
        QStringList items = (typed ? list.mid(1) : list).split('|');
        if (items.size() > 1 && items.back().isEmpty()) items.pop_back();  // "a|b|" offers a and b
        const bool twoColumns = list.contains('\t');
        auto* items2 = new QStandardItemModel(static_cast<int>(items.size()), twoColumns ? 2 : 1, combo);
        for (int k = 0; k < items.size(); ++k) {
            const QStringList parts = items[k].split('\t');
            items2->setItem(k, 0, new QStandardItem(parts.value(0)));
            if (twoColumns) items2->setItem(k, 1, new QStandardItem(parts.value(1)));
        }
        combo->setModel(items2);
        if (twoColumns) {
            auto* popup = new QTableView(combo);
            popup->horizontalHeader()->hide();
            popup->verticalHeader()->hide();
            popup->setShowGrid(false);
            popup->setSelectionBehavior(QAbstractItemView::SelectRows);
            combo->setView(popup);
            popup->resizeColumnsToContents();
            popup->setMinimumWidth(popup->horizontalHeader()->length() + 24);
        }
        combo->setMaxVisibleItems(16);
        open_ = combo;
        connect(combo, &QComboBox::activated, this, [this, combo] {
            if (!combo->PopupUsed()) return;
            auto* self = const_cast<GridDelegate*>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        const auto trigger = view_->LastTrigger();
        if (trigger == QAbstractItemView::DoubleClicked || trigger == QAbstractItemView::SelectedClicked)
            QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
        (void)option;
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // An editor shows the cell's text once, as it opens: a refill of the
        // grid while it is open (a timer's, a refresh's) never writes over
        // what the user is typing.
        if (editor->property("tmlFilled").toBool()) return;
        editor->setProperty("tmlFilled", true);
        const QString text = grid_->Text(index.row(), index.column());
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(text);
            edit->selectAll();
        } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            int shown = -1;
            for (int k = 0; k < combo->count() && shown < 0; ++k)
                if (combo->itemText(k).trimmed().compare(text.trimmed(), Qt::CaseInsensitive) == 0) shown = k;
            combo->setCurrentIndex(shown);
            if (combo->isEditable()) {
                combo->setEditText(text);
                combo->lineEdit()->selectAll();
            }
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (committing_) return;  // a message shown by the hook moved the focus away
        QScopedValueRollback guard(committing_, true);
        QString text;
        int item = -1;
        bool picked = false;
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            text = edit->text();
        } else if (auto* combo = dynamic_cast<GridCombo*>(editor)) {
            if (!combo->isEditable() && combo->currentIndex() < 0) return;  // nothing picked
            text = combo->currentText();
            if (combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == text) item = combo->currentIndex();
            picked = item >= 0 && combo->PopupUsed();
        }
        grid_->CommitUserEdit(index.row(), index.column(), text, item, picked);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (open_ == editor) open_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // Stores the open editor's text as Enter would; false when the grid
    // refused it.
    bool HasOpenEditor() const { return open_ != nullptr; }

    bool CommitOpenEditor() {
        QWidget* editor = open_;
        if (!editor) return true;
        grid_->lastEditRefused_ = false;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return !grid_->lastEditRefused_;
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

    // Enter ends an edit at once; Qt's own delegate would end it only once
    // control returns to the event loop, after the user may have moved on.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
            // Up and Down in a closed list end the entry and move on, as in a
            // plain cell (whose editor leaves them to the table): a count typed
            // down a column is stored as typed, never turned into the list's
            // next item. Alt opens the list; an open list keeps its keys.
            const bool alt = static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier;
            if ((key == Qt::Key_Up || key == Qt::Key_Down) && !alt && dynamic_cast<GridCombo*>(editor)) {
                QCoreApplication::sendEvent(view_, event);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        opt.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, opt, index);
        if (index == view_->currentIndex()) {
            painter->save();
            painter->setPen(QPen(Qt::black, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }

private:
    Grid* grid_;
    GridTable* view_;
    mutable bool committing_ = false;
    mutable QPointer<QWidget> open_;
};

// ---------------------------------------------------------------------------

namespace {

void SetUpView(QTableView* view) {
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->verticalHeader()->setMinimumSectionSize(0);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setWordWrap(false);
}

// A frozen part: drawn in the main view's margins, never focused or edited;
// its wheel turns scroll the data.
QTableView* MakeFrozenView(QTableView* main, QAbstractItemModel* model) {
    auto* view = new QTableView(main);
    SetUpView(view);
    view->setModel(model);
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    view->hide();
    return view;
}

class WheelForwarder final : public QObject {
public:
    WheelForwarder(QObject* parent, QWidget* target) : QObject(parent), target_(target) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        QCoreApplication::sendEvent(target_, event);
        return true;
    }

private:
    QWidget* target_;
};

}  // namespace

Grid::Grid(QWidget* parent) : QWidget(parent) {
    // The designed column widths of every table were drawn for an 8-point
    // font; a screen may set another.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    fixedBack_ = palette().color(QPalette::Button);
    model_ = new GridModel(this);
    view_ = new GridTable(this);
    SetUpView(view_);
    view_->setCornerButtonEnabled(false);
    view_->viewportResized = [this] { UpdateFrozenGeometry(); };
    view_->setModel(model_);
    delegate_ = new GridDelegate(this, view_);
    view_->setItemDelegate(delegate_);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    rowsView_ = MakeFrozenView(view_, model_);
    colsView_ = MakeFrozenView(view_, model_);
    cornerView_ = MakeFrozenView(view_, model_);
    cornerView_->raise();
    // A press on a row's fixed cells (its ID) picks that row, as a press on
    // any other of its cells does: on the press, like the data view, so the
    // row has moved before the click is reported.
    connect(colsView_, &QTableView::pressed, this, [this](const QModelIndex& i) { PickRowFromFixedCell(i.row()); });
    for (QTableView* v : {rowsView_, colsView_, cornerView_}) {
        v->viewport()->installEventFilter(new WheelForwarder(v, view_->viewport()));
        connect(v, &QTableView::clicked, this,
                [this](const QModelIndex& i) { emit CellClicked(i.row(), i.column()); });
        connect(v, &QTableView::doubleClicked, this,
                [this](const QModelIndex& i) { emit CellDoubleClicked(i.row(), i.column()); });
    }
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, rowsView_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, colsView_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& i) { emit CellClicked(i.row(), i.column()); });
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit CellDoubleClicked(i.row(), i.column()); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        row_ = i.row();
        col_ = i.column();
        if (!codeMovesCurrent_) emit CurrentCellChanged(row_, col_);
    });
    for (QTableView* v : Views()) v->verticalHeader()->setDefaultSectionSize(DefaultRowHeightPixels());
}

Grid::~Grid() = default;

std::vector<QTableView*> Grid::Views() const { return {view_, rowsView_, colsView_, cornerView_}; }

QTableView* Grid::View() const { return view_; }

int Grid::DefaultRowHeightPixels() const {
    if (rowHeightPixels_ == 0) rowHeightPixels_ = QFontMetrics(view_->font()).height() + 6;
    return rowHeightPixels_;
}

// ---- shape ----

void Grid::SetSize(int rows, int cols) {
    SetCols(cols);
    SetRows(rows);
}

void Grid::SetRows(int rows) {
    rows = std::max(rows, 0);
    if (rows == rows_) return;
    QScopedValueRollback guard(codeMovesCurrent_, true);
    if (rows > rows_) {
        model_->beginInsertRows({}, rows_, rows - 1);
        cells_.resize(static_cast<size_t>(rows) * cols_);
        rowHeightTwips_.resize(rows, -1);
        rows_ = rows;
        model_->endInsertRows();
    } else {
        model_->beginRemoveRows({}, rows, rows_ - 1);
        cells_.resize(static_cast<size_t>(rows) * cols_);
        rowHeightTwips_.resize(rows);
        rows_ = rows;
        model_->endRemoveRows();
    }
    ApplyFixedLayout();
    RestoreCurrent();
}

void Grid::SetCols(int cols) {
    cols = std::max(cols, 0);
    if (cols == cols_) return;
    QScopedValueRollback guard(codeMovesCurrent_, true);
    std::vector<Cell> cells(static_cast<size_t>(rows_) * cols);
    const int keep = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < keep; ++c) cells[static_cast<size_t>(r) * cols + c] = std::move(cells_[static_cast<size_t>(r) * cols_ + c]);
    if (cols > cols_) {
        model_->beginInsertColumns({}, cols_, cols - 1);
        cells_ = std::move(cells);
        columns_.resize(cols);
        cols_ = cols;
        model_->endInsertColumns();
    } else {
        model_->beginRemoveColumns({}, cols, cols_ - 1);
        cells_ = std::move(cells);
        columns_.resize(cols);
        cols_ = cols;
        model_->endRemoveColumns();
    }
    mergeCols_.resize(cols, false);
    ApplyFixedLayout();
    RestoreCurrent();
}

int Grid::Rows() const { return rows_; }
int Grid::Cols() const { return cols_; }

void Grid::SetFixedRows(int n) {
    fixedRows_ = std::max(n, 0);
    mergeRows_.resize(std::max<size_t>(mergeRows_.size(), fixedRows_), false);
    ApplyFixedLayout();
    RestoreCurrent();
}

void Grid::SetFixedCols(int n) {
    fixedCols_ = std::max(n, 0);
    ApplyFixedLayout();
    RestoreCurrent();
}

// ---- geometry ----

void Grid::SetColWidthTwips(int col, int twips) {
    if (col < 0 || col >= cols_) return;
    columns_[col].widthTwips = std::max(twips, 0);
    ApplyColumn(col);
    UpdateFrozenGeometry();
}

int Grid::ColWidthTwips(int col) const { return col >= 0 && col < cols_ ? columns_[col].widthTwips : 0; }

void Grid::SetColHidden(int col, bool hidden) {
    if (col < 0 || col >= cols_ || columns_[col].hidden == hidden) return;
    columns_[col].hidden = hidden;
    ApplyColumn(col);
    if (fillDepth_ == 0) RecomputeSpans();
    UpdateFrozenGeometry();
}

bool Grid::ColHidden(int col) const { return col >= 0 && col < cols_ && columns_[col].hidden; }

void Grid::SetRowHeightTwips(int row, int twips) {
    if (row < 0 || row >= rows_) return;
    rowHeightTwips_[row] = std::max(twips, 0);
    ApplyRowHeight(row);
    // Only the fixed rows make the frozen strip's height; placing the strips
    // asks the headers for their size, which measures every row, so a table
    // that sets the height of each of its 800 rows would place them 800
    // times (a fill places them once at its end).
    if (row < fixedRows_ && fillDepth_ == 0) UpdateFrozenGeometry();
}

int Grid::RowHeightTwips(int row) const {
    if (row >= 0 && row < rows_ && rowHeightTwips_[row] >= 0) return rowHeightTwips_[row];
    return PixelsToTwipsY(DefaultRowHeightPixels(), view_);
}

// A column is as wide as designed, or as its texts need where the fonts here
// are wider than those the widths were designed for: a text is never cut.
// Spacer columns of a few twips stay as narrow as designed.
void Grid::ApplyColumn(int col) {
    const Column& column = columns_[col];
    int px = TwipsToPixelsX(column.widthTwips, view_);
    if (column.widthTwips >= kNarrowestFittedTwips) px = std::max(px, column.neededPixels);
    const bool fixed = col < fixedCols_;
    for (QTableView* v : Views()) v->setColumnWidth(col, px);
    view_->setColumnHidden(col, column.hidden || fixed);
    rowsView_->setColumnHidden(col, column.hidden || fixed);
    colsView_->setColumnHidden(col, column.hidden || !fixed);
    cornerView_->setColumnHidden(col, column.hidden || !fixed);
}

int Grid::ColPixels(int col) const {
    if (col < 0 || col >= cols_ || columns_[col].hidden) return 0;
    return (col < fixedCols_ ? colsView_ : rowsView_)->columnWidth(col);
}

void Grid::ApplyRowHeight(int row) {
    const int px = rowHeightTwips_[row] >= 0 ? TwipsToPixelsY(rowHeightTwips_[row], view_) : DefaultRowHeightPixels();
    for (QTableView* v : Views()) v->setRowHeight(row, px);
}

// Fixed rows are hidden in the data view and its frozen column, which
// scroll; they show in the frozen row strip and the corner.
void Grid::ApplyFixedLayout() {
    const int upTo = std::min(rows_, std::max(fixedRows_, 8));
    for (int r = 0; r < upTo; ++r) {
        view_->setRowHidden(r, r < fixedRows_);
        colsView_->setRowHidden(r, r < fixedRows_);
    }
    for (int r = 0; r < rows_; ++r)
        if (rowHeightTwips_[r] >= 0) ApplyRowHeight(r);
    for (int c = 0; c < cols_; ++c) ApplyColumn(c);
    if (fillDepth_ == 0) RecomputeSpans();
    UpdateFrozenGeometry();
}

void Grid::UpdateFrozenGeometry() {
    if (placingFrozen_) return;  // the margins below resize the viewport, which calls here
    QScopedValueRollback guard(placingFrozen_, true);
    int height = 0;
    for (int r = 0; r < std::min(fixedRows_, rows_); ++r) height += rowsView_->rowHeight(r);
    int width = 0;
    for (int c = 0; c < std::min(fixedCols_, cols_); ++c)
        if (!columns_[c].hidden) width += colsView_->columnWidth(c);
    view_->SetFrozenMargins(width, height);
    const QRect port = view_->viewport()->geometry();
    rowsView_->setGeometry(port.left(), port.top() - height, port.width(), height);
    colsView_->setGeometry(port.left() - width, port.top(), width, port.height());
    cornerView_->setGeometry(port.left() - width, port.top() - height, width, height);
    rowsView_->setVisible(height > 0);
    colsView_->setVisible(width > 0);
    cornerView_->setVisible(height > 0 && width > 0);
    rowsView_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->value());
    colsView_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value());
}

void Grid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view_->setGeometry(rect());
    UpdateFrozenGeometry();
}

// ---- cells ----

Grid::Cell& Grid::At(int row, int col) { return cells_[static_cast<size_t>(row) * cols_ + col]; }

const Grid::Cell* Grid::Find(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return nullptr;
    return &cells_[static_cast<size_t>(row) * cols_ + col];
}

// The width of a text in one of the grid's four fonts (plain, bold, italic,
// both). Every cell of every fill is measured, so measuring must cost next
// to nothing: one font metrics per font, kept until the font changes; a text
// of plain characters as the sum of their advances, read from a table (no
// kerning is subtracted, so the sum is never narrower than the text drawn);
// any other text measured once and remembered.
struct Grid::Measure {
    QFontMetricsF metrics;
    std::array<qreal, 128> advance{};
    QHash<QString, int> others;
    explicit Measure(const QFont& font) : metrics(font) {
        for (int c = 32; c < 127; ++c) advance[static_cast<std::size_t>(c)] = metrics.horizontalAdvance(QChar(c));
    }
    int Width(const QString& text) {
        qreal sum = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 32 || u >= 127) return Other(text);
            sum += advance[u];
        }
        return static_cast<int>(std::ceil(sum));
    }
    int Other(const QString& text) {
        if (const auto it = others.constFind(text); it != others.constEnd()) return *it;
        const int px = static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
        others.insert(text, px);
        return px;
    }
};

Grid::Measure& Grid::MeasureOf(quint8 flags) const {
    const int variant = ((flags & kBold) ? 1 : 0) + ((flags & kItalic) ? 2 : 0);
    auto& measure = measures_[static_cast<std::size_t>(variant)];
    if (!measure) {
        QFont font = view_->font();
        font.setBold(flags & kBold);
        font.setItalic(flags & kItalic);
        measure = std::make_unique<Measure>(font);
    }
    return *measure;
}

int Grid::TextWidthPixels(const QString& text) const { return text.isEmpty() ? 0 : MeasureOf(0).Width(text); }

void Grid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        for (auto& measure : measures_) measure.reset();
        rowHeightPixels_ = 0;
    }
    QWidget::changeEvent(event);
}

int Grid::TextPixels(int row, int col) const {
    const Cell& cell = cells_[static_cast<size_t>(row) * cols_ + col];
    int px = 0;
    if (!cell.text.isEmpty()) px = MeasureOf(cell.flags).Width(cell.text) + kTextMarginPixels;
    if (cell.flags & kCheckable) px += kCheckBoxPixels;
    return px;
}

void Grid::MeasureColumns() {
    for (int c = 0; c < cols_; ++c) {
        int need = 0;
        for (int r = 0; r < rows_; ++r) {
            // A merged header cell has the width of its span.
            if (r < fixedRows_ && MergedSpan(r, c).first != MergedSpan(r, c).second) continue;
            need = std::max(need, TextPixels(r, c));
        }
        columns_[c].neededPixels = need;
    }
}

void Grid::CellChanged(int row, int col) {
    if (fillDepth_ > 0) return;
    const int need = TextPixels(row, col);
    if (need > columns_[col].neededPixels) {
        columns_[col].neededPixels = need;
        ApplyColumn(col);
        UpdateFrozenGeometry();
    }
    model_->CellsChanged(row, col, row, col);
    if (row < fixedRows_) RecomputeSpans();
}

void Grid::SetText(int row, int col, const QString& text) {
    if (!Find(row, col)) return;
    At(row, col).text = text;
    CellChanged(row, col);
}

QString Grid::Text(int row, int col) const {
    const Cell* cell = Find(row, col);
    return cell ? cell->text : QString();
}

void Grid::SetCellForeColour(int row, int col, const QColor& colour) {
    if (!Find(row, col)) return;
    Cell& cell = At(row, col);
    cell.fore = colour.rgb();
    cell.flags |= kHasFore;
    CellChanged(row, col);
}

void Grid::SetCellBackColour(int row, int col, const QColor& colour) {
    if (!Find(row, col)) return;
    Cell& cell = At(row, col);
    cell.back = colour.rgb();
    cell.flags |= kHasBack;
    CellChanged(row, col);
}

QColor Grid::CellForeColour(int row, int col) const {
    const Cell* cell = Find(row, col);
    return cell && (cell->flags & kHasFore) ? QColor(cell->fore) : fore_;
}

QColor Grid::CellBackColour(int row, int col) const {
    const Cell* cell = Find(row, col);
    if (cell && (cell->flags & kHasBack)) return QColor(cell->back);
    return IsFixed(row, col) ? fixedBack_ : back_;
}

void Grid::SetBlockColours(int row1, int col1, int row2, int col2, const QColor& fore, const QColor& back) {
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, rows_ - 1);
    col2 = std::min(col2, cols_ - 1);
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            Cell& cell = At(r, c);
            cell.fore = fore.rgb();
            cell.back = back.rgb();
            cell.flags |= kHasFore | kHasBack;
        }
    if (fillDepth_ == 0) model_->CellsChanged(row1, col1, row2, col2);
}

void Grid::SetCellBold(int row, int col, bool bold) {
    if (!Find(row, col)) return;
    Cell& cell = At(row, col);
    cell.flags = bold ? (cell.flags | kBold) : (cell.flags & ~kBold);
    CellChanged(row, col);
}

bool Grid::CellBold(int row, int col) const {
    const Cell* cell = Find(row, col);
    return cell && (cell->flags & kBold);
}

void Grid::SetCellItalic(int row, int col, bool italic) {
    if (!Find(row, col)) return;
    Cell& cell = At(row, col);
    cell.flags = italic ? (cell.flags | kItalic) : (cell.flags & ~kItalic);
    CellChanged(row, col);
}

bool Grid::CellItalic(int row, int col) const {
    const Cell* cell = Find(row, col);
    return cell && (cell->flags & kItalic);
}

void Grid::SetCellAlignment(int row, int col, Qt::Alignment alignment) {
    if (!Find(row, col)) return;
    At(row, col).alignment = alignment;
    CellChanged(row, col);
}

Qt::Alignment Grid::CellAlignment(int row, int col) const {
    const Cell* cell = Find(row, col);
    if (cell && cell->alignment) return cell->alignment;
    return col >= 0 && col < cols_ ? columns_[col].alignment : kDefaultAlignment;
}

void Grid::SetColAlignment(int col, Qt::Alignment alignment) {
    if (col < 0 || col >= cols_) return;
    columns_[col].alignment = alignment;
    if (fillDepth_ == 0) model_->CellsChanged(0, col, rows_ - 1, col);
}

void Grid::SetCellCheck(int row, int col, CheckMark mark) {
    if (!Find(row, col)) return;
    Cell& cell = At(row, col);
    cell.flags &= ~(kCheckable | kChecked);
    if (mark != CheckMark::kNone) cell.flags |= kCheckable;
    if (mark == CheckMark::kChecked) cell.flags |= kChecked;
    CellChanged(row, col);
}

CheckMark Grid::CellCheck(int row, int col) const {
    const Cell* cell = Find(row, col);
    if (!cell || !(cell->flags & kCheckable)) return CheckMark::kNone;
    return (cell->flags & kChecked) ? CheckMark::kChecked : CheckMark::kUnchecked;
}

void Grid::SetCellToolTip(int row, int col, const QString& text) {
    if (!Find(row, col)) return;
    At(row, col).toolTip = text;
}

void Grid::Clear() {
    for (Cell& cell : cells_) cell = Cell{};
    if (fillDepth_ == 0) {
        model_->CellsChanged(0, 0, rows_ - 1, cols_ - 1);
        RecomputeSpans();
    }
}

void Grid::SetDefaultColours(const QColor& fore, const QColor& back) {
    fore_ = fore;
    back_ = back;
    if (fillDepth_ == 0) model_->CellsChanged(0, 0, rows_ - 1, cols_ - 1);
}

void Grid::SetFixedBackColour(const QColor& colour) {
    fixedBack_ = colour;
    if (fillDepth_ == 0) model_->CellsChanged(0, 0, rows_ - 1, cols_ - 1);
}

// ---- editing ----

void Grid::SetEditable(bool editable) { editable_ = editable; }

void Grid::SetColEditable(int col, bool editable) {
    if (col >= 0 && col < cols_) columns_[col].editable = editable;
}

void Grid::SetCellEditable(int row, int col, bool editable) {
    if (!Find(row, col)) return;
    Cell& cell = At(row, col);
    cell.flags |= kEditableSet;
    cell.flags = editable ? (cell.flags | kEditableOn) : (cell.flags & ~kEditableOn);
}

bool Grid::CellEditable(int row, int col) const {
    const Cell* cell = Find(row, col);
    if (!cell || !editable_ || IsFixed(row, col)) return false;
    if (cell->flags & kEditableSet) return cell->flags & kEditableOn;
    return columns_[col].editable;
}

void Grid::SetColComboList(int col, const QString& list) {
    if (col >= 0 && col < cols_) columns_[col].list = list;
}

QString Grid::ColComboList(int col) const { return col >= 0 && col < cols_ ? columns_[col].list : QString(); }

void Grid::EditCell(int row, int col) {
    if (!Find(row, col)) return;
    SetCurrentCell(row, col);
    view_->edit(model_->index(row, col));
}

bool Grid::CommitOpenEdit() { return delegate_->CommitOpenEditor(); }

bool Grid::HasOpenEdit() const { return delegate_->HasOpenEditor(); }

bool Grid::CommitUserEdit(int row, int col, const QString& text, int listItem, bool picked) {
    if (!CellEditable(row, col)) return false;
    // Committing the text the cell already shows is no edit: a rounded
    // value on display must not be stored back as if typed. An item picked
    // from the open list is the user's choice even where its text is the
    // cell's (two items may read alike when rounded).
    if (text == Text(row, col) && !picked) return false;
    FollowViewCurrent();
    const int toRow = row_, toCol = col_;
    editText_ = text;
    editListItem_ = listItem;
    if (validate_ && !validate_(row, col, text)) {
        lastEditRefused_ = true;
        return false;
    }
    if (!Find(row, col)) return false;  // the hook reshaped the grid
    At(row, col).text = text;
    CellChanged(row, col);
    emit AfterEdit(row, col, text);
    // The user's move outlasts the handlers: a refresh that put the cursor
    // back on the row it knows (the active duct's) does not undo it.
    if ((toRow != row || toCol != col) && (row_ != toRow || col_ != toCol) && Find(toRow, toCol)) {
        row_ = toRow;
        col_ = toCol;
        RestoreCurrent();
    }
    return true;
}

bool Grid::CommitUserCheck(int row, int col) {
    if (!CellEditable(row, col) || CellCheck(row, col) == CheckMark::kNone) return false;
    FollowViewCurrent();
    editText_ = Text(row, col);
    editListItem_ = -1;
    if (validate_ && !validate_(row, col, editText_)) return false;
    if (!Find(row, col)) return false;
    At(row, col).flags ^= kChecked;
    CellChanged(row, col);
    emit AfterEdit(row, col, editText_);
    return true;
}

// ---- merging ----

void Grid::SetMergeRow(int row, bool merge) {
    if (row < 0) return;
    if (static_cast<size_t>(row) >= mergeRows_.size()) mergeRows_.resize(row + 1, false);
    mergeRows_[row] = merge;
    if (fillDepth_ == 0) RecomputeSpans();
}

void Grid::SetMergeCol(int col, bool merge) {
    if (col < 0 || col >= cols_) return;
    mergeCols_[col] = merge;
    if (fillDepth_ == 0) RecomputeSpans();
}

std::pair<int, int> Grid::MergedSpan(int row, int col) const {
    if (row >= 0 && row < fixedRows_ && row < rows_ && col >= 0 && col < cols_)
        return spans_[static_cast<size_t>(row) * cols_ + col];
    return {col, col};
}

// Runs of equal texts in a merged header row become one cell; hidden
// columns neither break a run nor start one. A run never crosses from the
// fixed columns into the scrolled ones, which are drawn apart.
void Grid::RecomputeSpans() {
    for (QTableView* v : {rowsView_, cornerView_, colsView_}) v->clearSpans();
    const int headerRows = std::min(fixedRows_, rows_);
    spans_.assign(static_cast<size_t>(headerRows) * cols_, {0, 0});
    for (int r = 0; r < headerRows; ++r)
        for (int c = 0; c < cols_; ++c) spans_[static_cast<size_t>(r) * cols_ + c] = {c, c};
    auto mergeRange = [this](int r, int from, int to) {
        int c = from;
        while (c < to) {
            const QString& text = At(r, c).text;
            if (columns_[c].hidden || text.isEmpty()) {
                ++c;
                continue;
            }
            int last = c;
            int k = c + 1;
            for (; k < to; ++k) {
                if (columns_[k].hidden) continue;
                if (At(r, k).text != text) break;
                last = k;
            }
            if (last > c) {
                for (int j = c; j <= last; ++j) spans_[static_cast<size_t>(r) * cols_ + j] = {c, last};
                (c < fixedCols_ ? cornerView_ : rowsView_)->setSpan(r, c, 1, last - c + 1);
            }
            c = k;
        }
    };
    for (int r = 0; r < headerRows; ++r) {
        if (static_cast<size_t>(r) >= mergeRows_.size() || !mergeRows_[r]) continue;
        mergeRange(r, 0, std::min(fixedCols_, cols_));
        mergeRange(r, std::min(fixedCols_, cols_), cols_);
    }
    for (int c = 0; c < cols_; ++c) {
        if (!mergeCols_[c] || columns_[c].hidden) continue;
        int r = 0;
        while (r < headerRows) {
            const QString& text = At(r, c).text;
            int last = r;
            while (last + 1 < headerRows && !text.isEmpty() && At(last + 1, c).text == text &&
                   spans_[static_cast<size_t>(last + 1) * cols_ + c].first ==
                       spans_[static_cast<size_t>(last + 1) * cols_ + c].second &&
                   spans_[static_cast<size_t>(r) * cols_ + c].first == spans_[static_cast<size_t>(r) * cols_ + c].second)
                ++last;
            if (last > r) (c < fixedCols_ ? cornerView_ : rowsView_)->setSpan(r, c, last - r + 1, 1);
            r = last + 1;
        }
    }
}

// ---- current cell ----

void Grid::SetCurrentCell(int row, int col) {
    if (!Find(row, col)) return;
    QScopedValueRollback guard(codeMovesCurrent_, true);
    row_ = row;
    col_ = col;
    view_->selectionModel()->setCurrentIndex(model_->index(row, col), QItemSelectionModel::NoUpdate);
    view_->viewport()->update();
}

void Grid::PickRowFromFixedCell(int row) {
    if (row < fixedRows_ || row >= rows_ || fixedCols_ >= cols_) return;
    // The current cell stays in its column when that is a data column;
    // otherwise it goes to the first data column shown.
    int col = col_;
    if (col < fixedCols_ || col >= cols_ || ColHidden(col)) {
        col = fixedCols_;
        while (col < cols_ - 1 && ColHidden(col)) ++col;
    }
    view_->selectionModel()->setCurrentIndex(model_->index(row, col), QItemSelectionModel::NoUpdate);
    view_->viewport()->update();
}

void Grid::RestoreCurrent() {
    if (rows_ == 0 || cols_ == 0) return;
    QScopedValueRollback guard(codeMovesCurrent_, true);
    row_ = std::clamp(row_, 0, rows_ - 1);
    col_ = std::clamp(col_, 0, cols_ - 1);
    view_->selectionModel()->setCurrentIndex(model_->index(row_, col_), QItemSelectionModel::NoUpdate);
}

// An edit ended by a move (Down, Tab, a click elsewhere) is committed while
// the view tells of its new current cell, before the grid hears of it: the
// handlers of the edit, and any reshaping of the grid they do, keep the cell
// the user moved to, never put the cursor back on the edited one.
void Grid::FollowViewCurrent() {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return;
    row_ = current.row();
    col_ = current.column();
}

void Grid::SetToolTipText(const QString& text) { toolTip_ = text; }

// ---- bulk fill ----

void Grid::BeginFill() { ++fillDepth_; }

void Grid::EndFill() {
    if (fillDepth_ == 0 || --fillDepth_ > 0) return;
    model_->CellsChanged(0, 0, rows_ - 1, cols_ - 1);
    RecomputeSpans();
    MeasureColumns();
    for (int c = 0; c < cols_; ++c) ApplyColumn(c);
    UpdateFrozenGeometry();
}

GridSnapshot Grid::Snapshot(bool withHidden) const {
    GridSnapshot shot;
    shot.fixedRows = fixedRows_;
    for (int c = 0; c < cols_; ++c) {
        if (columns_[c].hidden && !withHidden) continue;
        shot.columns.push_back(c);
        shot.hidden.push_back(columns_[c].hidden);
        shot.widthsTwips.push_back(columns_[c].widthTwips);
    }
    shot.rows.reserve(rows_);
    for (int r = 0; r < rows_; ++r) {
        shot.heightsTwips.push_back(std::max(rowHeightTwips_[r], 0));
        shot.mergeRows.push_back(r < static_cast<int>(mergeRows_.size()) && mergeRows_[r]);
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(shot.columns.size()));
        for (int c : shot.columns) texts.push_back(Text(r, c));
        shot.rows.push_back(std::move(texts));
    }
    return shot;
}

}  // namespace tml::platform
