#pragma once
// The fan and air-cleaner screens show small tables whole: each grid is
// sized to its cells as drawn (columns may be drawn wider than designed so
// that no text is cut), keeping its top-left corner.
namespace tml::platform {
class Grid;
}

namespace tml::fan {

// Resizes the grid to show every row and shown column without a scroll
// bar; returns its new height in twips.
int FitGridToCells(platform::Grid& grid);

}  // namespace tml::fan
