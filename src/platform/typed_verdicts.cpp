/*
 * Holds an entry for each typed cell, empty after Note and filled with the value the next judged
 * refill sees. Later refills colour the cell while that value stays.
 */
#include "platform/typed_verdicts.h"

#include <cstring>

#include "model/variables.h"
#include "platform/colour.h"
#include "platform/grid.h"

namespace tml::platform {

namespace {
// Every value equals itself, a NaN kept included.
bool SameValue(Single a, Single b) { return std::memcmp(&a, &b, sizeof a) == 0 || a == b; }
}  // namespace

void TypedVerdicts::Note(Int id, int col) { cells_[{id, col}] = std::nullopt; }

bool TypedVerdicts::ColourJudged(Grid& grid, int row, int col, Int id, const std::optional<Judged>& now) {
    const auto cell = cells_.find({id, col});
    if (cell == cells_.end()) return false;
    // An empty entry takes any value. A filled one that held 5 is erased on seeing 6, so a later
    // return to 5 stays uncoloured.
    if (!now || (cell->second && !SameValue(*cell->second, now->value))) {
        cells_.erase(cell);
        return false;
    }
    cell->second = now->value;
    const WarningColours colours = FnWarningColours(now->verdict);
    grid.SetCellForeColour(row, col, ColourFromBgr(colours.fore));
    grid.SetCellBackColour(row, col, ColourFromBgr(colours.back));
    return true;
}

}  // namespace tml::platform
