#pragma once
// The output variables: 65 named per-duct quantities in a fixed order, the
// columns of the duct values table and of the report. Each duct's row is the
// text of every variable as the last computation of the system left it, in
// the active unit system.
#include <array>
#include <string>
#include <vector>

#include "model/checked.h"

namespace tml {

constexpr int kOutputVariables = 65;        // indices 0..64
constexpr int kDuctTableShownVariables = 63;  // the table shows 0..62: not "FnCorr" nor "Full note"
constexpr int kDuctTableColumns = 64;       // the shown variables and one empty column at the right

// The 65 names in table order; "Fcorr" stands twice (53 and 62).
const std::array<const char*, kOutputVariables>& OutputVariableNameList();

// Writes the names into OutputVariableNames(0..64). The names are the same
// for every table number.
void SetOutputVariableNamesAndHeaders(Int tableNumber);

// Fills OutputTableRowText(0..64) with the cell texts of the duct (1..1000).
// First refreshes the duct's model values that the texts show (its model X
// values, final airflow, velocity and pressures, its density factor) and,
// for a duct whose damper is shut completely, its airflows Qint, Qfinal and
// Qvar303 to 1 cfm; sets ResultsAreFinal. Airflows scale the slot velocity by
// r = Qfinal/Qdry (1 when Qdry is not positive) and the slot, fixed, run and
// velocity pressures by r squared. Where the site's barometric pressure
// cannot be formed nothing is refreshed: the texts are of the values the
// model holds, the actual airflow (17) blank.
void WriteOutputTableRows(Int id);

using TextTable = std::vector<std::vector<std::string>>;

// The duct values table: a header row of the names 0..62, then one row per
// duct in use, IDs 1..1000 ascending, each with texts 0..62 of its
// WriteOutputTableRows; every row has kDuctTableColumns cells, the last one
// empty. The header is OutputVariableNames, which the build writes first
// (SetOutputVariableNamesAndHeaders with OutputTableToShow) and which keeps
// the names. The rows are built on the tree as RebuildIdGraph and SetDuctType
// make it, but the model is left exactly as it was found: only ResultsAreFinal
// is set once a row has been written.
TextTable DuctValuesTable();

}  // namespace tml
