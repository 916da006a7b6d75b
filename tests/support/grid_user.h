#pragma once
// A table of a screen as a user works it: click a cell, type into it and end
// the edit with Enter, pick an item of its drop-down list.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include "platform/grid.h"

namespace tml::testing {

// The row of a table whose first column shows the duct ID (with or without
// its sign blank); -1 when no row shows it.
inline int RowOfId(const platform::Grid* grid, int id) {
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->Text(r, 0).trimmed() == QString::number(id)) return r;
    return -1;
}

// Clicks a cell where the user sees it: a fixed column's cells are drawn by
// the strip in the data view's margin, which then takes the click.
inline void ClickCell(platform::Grid* grid, int row, int col) {
    QTableView* view = grid->View();
    view->scrollTo(view->model()->index(row, col));
    QList<QTableView*> views{view};
    views += view->findChildren<QTableView*>();
    for (QTableView* shown : views) {
        if (shown->isHidden() || shown->isRowHidden(row) || shown->isColumnHidden(col)) continue;
        const QRect rect = shown->visualRect(shown->model()->index(row, col));
        if (!rect.intersects(shown->viewport()->rect())) continue;
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, rect.center());
        return;
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, col)).center());
}

// The open editor of the grid (closed ones wait hidden for their deletion).
template <class Editor>
Editor* OpenEditorOf(platform::Grid* grid) {
    for (Editor* e : grid->View()->viewport()->findChildren<Editor*>(Qt::FindDirectChildrenOnly))
        if (e->isVisible()) return e;
    return nullptr;
}

// Types into a cell (F2 opens its editor) and ends the edit with Enter; any
// letters, not only ASCII ones.
inline void TypeInCell(platform::Grid* grid, int row, int col, const QString& text) {
    ClickCell(grid, row, col);
    QTest::keyClick(grid->View(), Qt::Key_F2);
    auto* combo = OpenEditorOf<QComboBox>(grid);
    QLineEdit* line = combo ? combo->lineEdit() : OpenEditorOf<QLineEdit>(grid);
    QVERIFY2(line, "no editor opened");
    line->selectAll();
    if (text.isEmpty()) QTest::keyClick(line, Qt::Key_Delete);  // nothing typed over the text clears it
    // Letters beyond ASCII come as the key events of a keyboard that has them.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(line, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(line, Qt::Key_Return);
}

// The key receiver of the open editor: the drop-down box or the line edit.
inline QWidget* OpenEditor(platform::Grid* grid) {
    if (auto* combo = OpenEditorOf<QComboBox>(grid)) return combo;
    return OpenEditorOf<QLineEdit>(grid);
}

// Types into the current cell straight away, as one enters a column of
// values: the first key opens the cell's editor, the others go to it, and
// `endKey` (Down, Up, Tab, Enter) ends the entry.
inline void TypeAndEnd(platform::Grid* grid, const QString& text, Qt::Key endKey) {
    QVERIFY(!text.isEmpty());
    QTest::keyClick(grid->View(), text.front().toLatin1());
    QWidget* editor = OpenEditor(grid);
    QVERIFY2(editor, "no editor opened");
    for (const QChar c : text.mid(1)) QTest::keyClick(editor, c.toLatin1());
    QTest::keyClick(editor, endKey);
}

// Clicks the cell and presses F2, as a user starting an entry; true when an
// editor opened (false for a cell that takes no entry).
inline bool StartEditIn(platform::Grid* grid, int row, int col) {
    ClickCell(grid, row, col);
    QTest::keyClick(grid->View(), Qt::Key_F2);
    auto* combo = OpenEditorOf<QComboBox>(grid);
    return (combo && combo->lineEdit()) || OpenEditorOf<QLineEdit>(grid) != nullptr;
}

// Opens the cell's drop-down list and picks the item shown as `item`.
inline void PickInCell(platform::Grid* grid, int row, int col, const QString& item) {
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
    QTest::keyClick(list, Qt::Key_Return);
}

}  // namespace tml::testing
