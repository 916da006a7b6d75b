#pragma once
// The duct input table on a grid: the one-row table under the schematic and
// the Quick Inputs table of every duct are this class, each with its kind
// (engine/inputtable.h holds what they compute). Two header rows (group
// captions merged over their columns, column titles), the ID and type
// columns fixed, one row per listed duct from row 2; the six column groups
// hidden by the shared switches and their menu; cells filled from the model
// and coloured by the input checks; an edit stored for the row's duct.
//
// The screen owns the table and runs its steps in the order its refresh
// names them; the methods carry the names the screens call them by. What the
// screen does around an edit or a move of the current cell it sets in the
// three hooks below.
#include <QObject>
#include <functional>
#include <vector>

#include "engine/inputtable.h"

class QAction;
class QMenu;
class QWidget;

namespace tml {

namespace platform {
class Grid;
}

class DuctInputTable final : public QObject {
    Q_OBJECT
public:
    // The grid is made a child of parent.
    DuctInputTable(InputTableKind kind, QWidget* parent);

    InputTableKind kind() const { return kind_; }
    platform::Grid* grid() const { return grid_; }

    // ---- the steps of the screens' refreshes ----
    // The schematic lists the duct it has selected; Quick Inputs ignores it.
    void SetSelectedId(Int id) { selectedId_ = id; }
    void makeListOfDucts();
    // Shape, fixed rows and columns, grey display columns, alignments.
    void formatGridTable();
    // Both header rows, merging, widths and the hidden columns.
    void DoVSGridtableHeader();
    // The drop-down lists of the input columns.
    void SetColComboList();
    // The column-to-variable map is fixed (FnInputTableVariableNo): nothing
    // to fill; kept so the screens run the step where they name it.
    void SetVariableNoFromTableCol() {}
    // Every data row's texts and check box, then the verdict colours.
    void AssignItemsToList();
    void SetColorsOnGridForQuestionableInputs();
    // The fixed-size check box of every data row from the model.
    void SetFixedSizeChecks();

    // ---- rows and ducts ----
    const std::vector<Int>& TableIdList() const { return ids_; }
    int TableIdCount() const { return static_cast<int>(ids_.size()); }
    // The duct of a grid row; 0 for a header row or a row beyond the list.
    Int IdOfRow(int row) const;

    // ---- the hide-columns menu ----
    // Adds the six items mnuHideColumnsChoices(0..5) to the menu; a click
    // toggles the group's switch and runs refreshScreen.
    void BuildHideColumnsMenu(QMenu* menu);
    // An item is checked while its group is hidden.
    void SetHideColumnsMenuChecks();
    QAction* HideColumnsItem(int index) const;

    // ---- what the screen does around the table ----
    // The screen's full refresh (after a hide-columns click).
    std::function<void()> refreshScreen;
    // After an edit of a duct row was handled (stored, or beeped at).
    std::function<void(const InputTableEdit&)> afterEdit;
    // After the user moved the current cell onto a row (the schematic makes
    // the row's duct active).
    std::function<void(int row, int col)> currentCellMoved;

    // The schematic's move of the current cell: a duct row's duct (never the
    // fan) becomes the active duct; the tool tip names the active duct.
    void MakeRowDuctActive(int row);

private:
    bool Validate(int row, int col, const QString& text);
    void OnAfterEdit(int row, int col, const QString& text);
    void OnStartEdit(int row, int col);

    InputTableKind kind_;
    platform::Grid* grid_;
    std::vector<Int> ids_;
    Int selectedId_ = 0;
    std::vector<QAction*> hideItems_;
};

}  // namespace tml
