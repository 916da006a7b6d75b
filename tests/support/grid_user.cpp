// A grid's cells worked as a user works them, compiled once.
#include "support/grid_user.h"

namespace tml::testing {

// Header rows are skipped and the first match wins; only the cell's text is trimmed, so " 7"
// matches id 7.
int RowOfId(const platform::Grid* grid, int id) {
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->Text(r, 0).trimmed() == QString::number(id)) return r;
    return -1;
}

// Scrolls before measuring, since a cell's rectangle depends on the scroll position, then tries
// the main view before the views nested in it. A view is passed over when it is hidden, hides the
// row or column, or has the cell wholly outside its viewport. The centre is set only on success,
// in that view's viewport coordinates.
QTableView* ViewShowingCell(platform::Grid* grid, int row, int col, QPoint& centre) {
    QTableView* view = grid->View();
    view->scrollTo(view->model()->index(row, col));
    QList<QTableView*> views{view};
    views += view->findChildren<QTableView*>();
    for (QTableView* shown : views) {
        if (shown->isHidden() || shown->isRowHidden(row) || shown->isColumnHidden(col)) continue;
        const QRect rect = shown->visualRect(shown->model()->index(row, col));
        if (!rect.intersects(shown->viewport()->rect())) continue;
        centre = rect.center();
        return shown;
    }
    return nullptr;
}

void ClickCell(platform::Grid* grid, int row, int col) {
    QPoint at;
    if (QTableView* shown = ViewShowingCell(grid, row, col, at)) {
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    // With no view showing the cell, the click still goes where the main view places it.
    QTableView* view = grid->View();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, col)).center());
}

void TypeInCell(platform::Grid* grid, int row, int col, const QString& text) {
    ClickCell(grid, row, col);
    QTest::keyClick(grid->View(), Qt::Key_F2);
    // The combo box comes first: its line edit is its own child, which a search of the viewport's
    // direct children misses.
    auto* combo = OpenEditorOf<QComboBox>(grid);
    QLineEdit* line = combo ? combo->lineEdit() : OpenEditorOf<QLineEdit>(grid);
    QVERIFY2(line, "no editor opened");
    line->selectAll();
    if (text.isEmpty()) QTest::keyClick(line, Qt::Key_Delete);  // nothing typed over the text clears it
    // Letters beyond ASCII come as the key events of a keyboard that has them.
    for (const QChar c : text) {
        // A char cannot carry every letter, so one like é, code 233, goes as an unnamed key with
        // its text.
        if (c.unicode() < 128)
            QTest::keyClick(line, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(line, Qt::Key_Return);
}

QWidget* OpenEditor(platform::Grid* grid) {
    if (auto* combo = OpenEditorOf<QComboBox>(grid)) return combo;
    return OpenEditorOf<QLineEdit>(grid);
}

// The text must be ASCII, as each letter is narrowed to one char; TypeInCell takes others.
void TypeAndEnd(platform::Grid* grid, const QString& text, Qt::Key endKey) {
    QVERIFY(!text.isEmpty());
    QTest::keyClick(grid->View(), text.front().toLatin1());
    QWidget* editor = OpenEditor(grid);
    QVERIFY2(editor, "no editor opened");
    for (const QChar c : text.mid(1)) QTest::keyClick(editor, c.toLatin1());
    QTest::keyClick(editor, endKey);
}

bool StartEditIn(platform::Grid* grid, int row, int col) {
    ClickCell(grid, row, col);
    QTest::keyClick(grid->View(), Qt::Key_F2);
    auto* combo = OpenEditorOf<QComboBox>(grid);
    return (combo && combo->lineEdit()) || OpenEditorOf<QLineEdit>(grid) != nullptr;
}

void PickInCell(platform::Grid* grid, int row, int col, const QString& item) {
    ClickCell(grid, row, col);
    QTest::keyClick(grid->View(), Qt::Key_F2);
    auto* combo = OpenEditorOf<QComboBox>(grid);
    QVERIFY2(combo, "no drop-down list");
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, item, 1, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable("no item " + item));
    list->setCurrentIndex(found.first());
    // Setting the current index only highlights the item; Return makes the combo box take it.
    QTest::keyClick(list, Qt::Key_Return);
}

}  // namespace tml::testing
