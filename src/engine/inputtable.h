#pragma once
// The duct input tables of the schematic and Quick Inputs screens: one row
// per duct with its inputs and a few results, in the same six column groups
// on both screens. The schematic's table lists the selected duct alone, the
// Quick Inputs table every duct but the fan and the air-cleaning devices.
// This module holds what the two tables compute: their columns, the texts
// and drop-down lists of a duct's row, the verdict colours of its input
// cells and the store of an edited cell. The screens only show and hand
// over what the user typed.
//
// Column numbers are those of the tables (0 the ID, 1 the type, 2 the shape
// ... 47 the comments and warnings); the Quick Inputs table has a 49th
// column, 48, that repeats the comments and is kept hidden.
#include <string>
#include <vector>

#include "model/checked.h"

namespace tml {

enum class InputTableKind { Schematic, QuickInputs };

int InputTableColumnCount(InputTableKind kind);  // 48 or 49

// Where a column belongs: shown always, in one of the six hideable groups
// (the index of ColumnGroupSwitch), or never.
constexpr int kColumnAlwaysShown = -1;
constexpr int kColumnAlwaysHidden = -2;

struct InputTableColumn {
    std::string groupCaption;  // row 0
    std::string title;         // row 1, in the active unit system
    int widthTwips = 0;        // in the active unit system
    int group = kColumnAlwaysShown;
    bool displayOnly = false;  // results: grey, never edited
    bool italic = false;       // the Quick Inputs table writes its results in italics
    Int variableNo = 0;        // what an edit of the column stores, 0 for a rule of its own
};

// A column as the table shows it now: its captions and width follow the
// unit system and the slot group's switch.
InputTableColumn FnInputTableColumn(InputTableKind kind, int col);
// True while the column is shown under the column-group switches.
bool FnInputTableColumnShown(InputTableKind kind, int col);
// The variable number an edit of the column stores (ColumnVariableNo).
Int FnInputTableVariableNo(int col);

// The captions of the hide-columns menu, item 0..5 (one per group).
std::string FnHideColumnsCaption(InputTableKind kind, int index);

// The IDs the table lists, in row order: the schematic's the selected duct
// when it is listable, the Quick Inputs table's every listable duct in
// ascending order. A duct is listable when it is in use, below 1001, not the
// fan and not an air-cleaning device. Every in-use ID on the way has its
// duct type refreshed.
std::vector<Int> InputTableIds(InputTableKind kind, Int selectedId);

// Ideal round diameter (in.) of the duct at its minimum velocity:
// 24·sqrt(Qdry·(1 + H2O·28.94/18)/df/Vt/π), df the density factor when the
// target velocity changes with density, else 1; 9.99 without airflow,
// minimum velocity or density factor.
Single FnInitialDiameter(Int id);

// The texts of the duct's row, one per column (column 4, the fixed-size
// check box, has none: see FnInputTableFixedSizeChecked). Also repairs what
// the table shows of the duct (a density factor below 0.1, a round duct's
// width), as writing its shape does.
std::vector<std::string> InputTableRowTexts(InputTableKind kind, Int id);
// The same with the duct's sum of hood airflows upstream already known (a
// table of many ducts works them out at once: HoodAirflowSumsUpstream).
std::vector<std::string> InputTableRowTexts(InputTableKind kind, Int id, Single hoodAirflowSum);
// The fixed-size check box of column 4 is checked while the size is fixed.
bool FnInputTableFixedSizeChecked(Int id);

// Why the cell of a column in the row of duct id takes no entry, "" when it
// takes one. A cell takes none where the duct has no such value (it shows
// "----", "---" or a round duct's "n/a": the hood, airflow-basis, filter and
// slot cells of a duct that is no branch, the slot sizes of a branch
// without slots, the take-off cells of a duct that is no hood end) and
// where the duct would not keep what is typed (the width and the duct
// temperature of a duct that is no hood end, the lateral angle of a duct
// that runs straight on into its downstream duct). Such a cell opens no
// editor, and its tool tip says why: a number typed there would vanish.
// Display columns are not asked about.
std::string FnInputTableCellRefusal(int col, Int id);

// The drop-down list of a column ("|" between items, a TAB between the two
// columns of an item), "" for none. Columns 33 (elbow coefficients, round
// ducts only) and 43 (lateral angles, ducts that enter their junction as a
// branch) depend on the row's duct, and so does the head of the diameter
// list of column 5 (the size the sizing would choose for that duct; for the
// active duct when rowId names none; no head where the site's barometric
// pressure cannot be formed).
std::string FnInputTableList(InputTableKind kind, int col, Int rowId);

// One item of a column's list: its text, and the value a pick of it stores,
// as the column shows it in inch-pound units (the hood column's entry
// coefficient, a diameter in in., a roughness in ft, a gauge, a count, an
// angle, a shape or basis code); none for an item that asks for the number
// ("input ..."). The list texts round what they show: the value is exact.
struct InputTableListItem {
    std::string text;
    bool hasValue = false;
    double value = 0;
};
std::vector<InputTableListItem> InputTableListItems(InputTableKind kind, int col, Int rowId);

// Colours of an input cell by the input checks, as colour numbers
// (&H00BBGGRR): white on red outside the absolute limits or for a diameter
// that is not on the list, red on white outside the typical range, black on
// white otherwise. keep: the cell keeps the colours it has (the take-off
// cells of a hood while neither take-off value is given).
struct CellColours {
    bool keep = false;
    long fore = 0;
    long back = 0xFFFFFF;
};
// The colours of columns 2 to the last for the duct's row; recomputes the
// duct's slot velocity and pressure first so that the slot cells judge
// current values. Entries 0 and 1 are unused (kept).
std::vector<CellColours> InputTableRowColours(InputTableKind kind, Int id);

// The message that refuses an entry into the row of duct id before anything
// is stored, "" when it may be stored. listItem is the item of the column's
// list the user picked (-1 for a typed text): a pick stores the item's value
// and is never refused. A typed text is read whole, as every entry of the
// program reads a number (FnReadTypedNumber; a list item typed out is read
// without its description, an emptied cell is 0). A number outside its
// quantity's limits is stored and flagged by the verdict colours; refused
// are text that is no number or too large to be kept (a gauge beyond a
// 16-bit whole number among them), a minus sign where the quantity cannot
// be negative (every column but the duct temperature, Fmisc and the gauge,
// an elbow count among them), a hood's input airflow not above 0 (the
// preparation of the inputs would put the hood's dry airflow in its place),
// and a text that names no shape in the shape column. A reading (SPh,
// SPend, Vmeas) is taken or refused by FnReadingRefusal
// (engine/readings.h), as on the measured-data grids. StoreInputTableEdit
// judges the answer of an input box the same way.
std::string FnInputTableRefusal(int col, Int id, const std::string& typed, int listItem = -1,
                                InputTableKind kind = InputTableKind::Schematic);

// What an edit did, for the screen to show.
struct InputTableEdit {
    bool stored = false;         // false: not a duct row (beeped) or refused
    bool setCellText = false;    // the edited cell's text to show instead of the typed one
    std::string cellText;
    bool coloured = false;       // the edited cell's verdict colours
    long fore = 0;
    long back = 0xFFFFFF;
    bool resetTableColours = false;  // the table's general colours back to black on white
    std::string toolTip;             // the table's tool tip
};

// Stores what the user typed or picked into cell (row of duct id, col):
// makes the duct active, takes the value of the item picked (listItem) or
// reads the number from the text (an item beginning with "input" asks for it
// in an input box), refuses with a message what FnInputTableRefusal refuses,
// stores it by the column's rule or variable number (typed S.I. values
// converted; a duct temperature held to -50..475 F, a humidity ratio above
// its cap replaced by 0.99 x the cap with a message; a reading as
// StoreReading stores it for every table of readings), applies the rules
// that tie inputs together (fixed size, slot defaults, take-off airflow,
// psychrometric pair, expected hood static pressure), judges the value and
// prepares every duct's inputs. An entry the system cannot be computed with
// (an elbow count whose turning angles a 16-bit whole number cannot add up,
// 400 elbows of 90 degrees) is refused with the reason and the model stays
// as it was. An id that is
// no duct (0, above 1001, the fan, one not in use) beeps and stores
// nothing. The system is not recomputed.
InputTableEdit StoreInputTableEdit(InputTableKind kind, Int id, int col, const std::string& typed,
                                   int listItem = -1);

// "Active Id= " and the active ID: the tool tip after the current cell moved.
std::string FnActiveIdToolTip();

}  // namespace tml
