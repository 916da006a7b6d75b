#pragma once
// The fan record as the fan tables screen shows it and takes it: the rows of
// the fan description, the cells of the vendor table in its three views, and
// the rules by which a typed entry reaches the record. Entries are read in
// the units shown (S.I. or inch-pound), as the screen writes them ("1,200"),
// and stored inch-pound; an entry that is no number or lies outside its
// limits is not stored, and its refusal says why.
#include <string>

#include "engine/fantables.h"
#include "model/checked.h"

namespace tml {

// ---- The fan description: rows 0..13 ----

constexpr int kFanDescriptionRows = 14;
constexpr int kFanDescriptionCommentRow = 13;

// "Fan Manuf.", "Fan type", ... "Comment".
std::string FanDescriptionLabel(int row);
// The row's value in the display units, without a unit label; the outlet
// area in S.I. with its unit (cm^2), which the diameters' mm beside it
// would otherwise make read as another.
std::string FanDescriptionText(int row);
// Whether the row takes entries ("Ideal RPM", "Intercept computed" and
// "Slope computed" are results).
bool FanDescriptionEditable(int row);
// Stores a typed entry of the row. The used intercept and slope are asked
// for first ("Don't input these values unless ..."); typing either switches
// to the user's coefficients whatever the answer. A slope is stored
// negative, as the fan line falls. The wheel to use, its speed and the used
// coefficients reach the system's fan matching: an entry the system cannot
// be computed with is refused, the record keeps its value and the result
// says why ("" otherwise).
std::string StoreFanDescriptionEntry(int row, std::string text);
// Why a typed entry of the row would not be stored (it is no number, or
// outside the row's limits); empty when it would, and for the text rows.
std::string FanDescriptionRefusal(int row, const std::string& text);

// ---- The vendor table's entries ----

enum class FanTableEntry { none, airflow, outletVelocity, staticPressure, speed, power };

// Unit kind in which the entry is shown and typed. Static pressures are in
// in. w.g. in both unit systems, as vendors' tables give them: in S.I. their
// heading says so ("FSP in.wg="), as does the refusal of one.
Int FanTableEntryUnitKind(FanTableEntry entry);
// Stores a typed entry (no minus; an emptied cell is 0, no value) of table
// row `row`, column `col` when within the entry's limits; returns whether it
// was stored. A typed outlet velocity also sets the outlet area from its row,
// and is refused in a row without airflow. One the system cannot be computed
// with is refused in a message, the table as it was.
bool StoreTypedFanTableEntry(FanTableEntry entry, int row, int col, const std::string& text);
// Why a typed table entry of table row `row` would not be stored (it is no
// number, outside the entry's limits, or an outlet velocity in a row without
// airflow); empty when it would.
std::string FanTableEntryRefusal(FanTableEntry entry, int row, const std::string& text);
// The verdict of the entry's check.
FanCellVerdict CheckFanTableEntry(FanTableEntry entry, int row, int col);

// ---- The table grid ----

enum FanTableView : int {
    kFanViewInput = 0,       // speeds and powers
    kFanViewNormalized = 1,  // airflow per rpm and per square foot of wheel
    kFanViewEfficiency = 2,  // total efficiencies
};

// Grid row g (2..21) shows table row g - 1; static-pressure column k (1..12)
// takes grid columns 2k + 1 (speed) and 2k + 2 (power); row 0 holds the
// column headings, row 1 the labels and the static pressures.
constexpr int kFanGridRows = kFanTableRows + 2;
constexpr int kFanGridColumns = 2 * kFanTableColumns + 3;

struct FanTableGridCell {
    std::string text;
    FanTableEntry entry = FanTableEntry::none;  // the entry the cell takes
    int row = 0, col = 0;                        // its table row and column
    bool checked = false;                        // coloured by the entry's check
    bool editable = false;                       // a derived value of a view takes no entry
};

FanTableGridCell FanTableCellOf(int view, int gridRow, int gridCol);

}  // namespace tml
