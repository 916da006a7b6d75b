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
int RowOfId(const platform::Grid* grid, int id);

// The view that shows a cell where the user sees it, scrolled to it, and the
// cell's centre there: a fixed column's cells are drawn by the strip in the
// data view's margin. Null where no view shows it.
QTableView* ViewShowingCell(platform::Grid* grid, int row, int col, QPoint& centre);

// Clicks a cell where the user sees it: a fixed column's cells are drawn by
// the strip in the data view's margin, which then takes the click.
void ClickCell(platform::Grid* grid, int row, int col);

// The open editor of the grid (closed ones wait hidden for their deletion).
template <class Editor>
Editor* OpenEditorOf(platform::Grid* grid) {
    for (Editor* e : grid->View()->viewport()->findChildren<Editor*>(Qt::FindDirectChildrenOnly))
        if (e->isVisible()) return e;
    return nullptr;
}

// Types into a cell (F2 opens its editor) and ends the edit with Enter; any
// letters, not only ASCII ones.
void TypeInCell(platform::Grid* grid, int row, int col, const QString& text);

// The key receiver of the open editor: the drop-down box or the line edit.
QWidget* OpenEditor(platform::Grid* grid);

// Types into the current cell straight away, as one enters a column of
// values: the first key opens the cell's editor, the others go to it, and
// `endKey` (Down, Up, Tab, Enter) ends the entry.
void TypeAndEnd(platform::Grid* grid, const QString& text, Qt::Key endKey);

// Clicks the cell and presses F2, as a user starting an entry; true when an
// editor opened (false for a cell that takes no entry).
bool StartEditIn(platform::Grid* grid, int row, int col);

// Opens the cell's drop-down list and picks the item shown as `item`.
void PickInCell(platform::Grid* grid, int row, int col, const QString& item);

}  // namespace tml::testing
