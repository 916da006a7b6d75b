#pragma once
// Column widths of the reference tables: the designed widths in twips were
// drawn for narrower fonts, so a column is widened to its longest text.
namespace tml::platform {
class Grid;
}

namespace tml {

// Widens each column of the grid to its widest text (header included),
// never narrowing it below its set width.
void WidenColumnsToTexts(platform::Grid& grid);
// The width, in pixels, that shows every column of the grid without a
// horizontal scroll bar.
int GridWidthForColumns(const platform::Grid& grid);

}  // namespace tml
