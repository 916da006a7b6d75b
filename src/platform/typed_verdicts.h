#pragma once
// The verdict colours of the table cells a user typed a value into, kept
// with the duct's cell (its ID and column, not the row it stood in) over
// every refill of the table: a refresh, a click, a switch, another unit
// system. The cell shows the verdict of the value now stored, as every cell
// judged by its stored value does, while that value is the one the edit
// stored; a value changed since by other means (an import, a deletion,
// another screen) was not typed here and has no verdict on this table.
//
// Usage
//   verdicts_.Note(id, col);  // after an edit judged and stored
//   // in the refill, after the cell's plain colours:
//   verdicts_.Colour(*grid_, row, col, id, [&] { return TypedVerdicts::Judged{value, verdict}; });
//   verdicts_.Forget();       // another project
#include <map>
#include <optional>
#include <utility>

#include "model/checked.h"

namespace tml::platform {

class Grid;

class TypedVerdicts {
public:
    // A stored value and the verdict it gets now.
    struct Judged {
        Single value = 0;
        Int verdict = -1;
    };

    // The cell of the duct and column was typed into and judged: the next
    // refill takes the value then stored as the one the edit stored (the
    // recompute after the edit may still settle it).
    void Note(Int id, int col);
    void Forget() { cells_.clear(); }
    // In a refill: colours the cell with the verdict of its value now stored
    // and returns true while it is the cell's typed value; false (the cell
    // left as the refill coloured it) for a cell not typed into, or whose
    // value changed since, or which judges no value now. `judge` gives the
    // stored value and its verdict (an optional Judged, or a Judged); it runs
    // for the cells typed into only, not for every cell of a large table.
    template <class Judge>
    bool Colour(Grid& grid, int row, int col, Int id, Judge&& judge) {
        if (cells_.find({id, col}) == cells_.end()) return false;
        return ColourJudged(grid, row, col, id, std::optional<Judged>(judge()));
    }

private:
    bool ColourJudged(Grid& grid, int row, int col, Int id, const std::optional<Judged>& now);

    // The value the edit stored, once a refill has seen it.
    std::map<std::pair<Int, int>, std::optional<Single>> cells_;
};

}  // namespace tml::platform
