#pragma once
// The cross-section of the active duct as the duct size screen keeps and
// draws it: a non-round duct always has a width (at least a fifth of its
// vertical dimension), a round one none, a duct without any size 8 in.; and
// the size of its sketch, whose longer side is drawn 1400 twips long and the
// other to scale, except that sides within the ratios 0.67..1.5 of each
// other are drawn square.
#include "model/store.h"

namespace tml {

// Longer side of the sketch, in twips.
constexpr double kDuctSketchSide = 1400;
// Vertical dimension (in.) given to a duct that still has none after sizing.
constexpr Single kDiameterOfUnsizedDuct = 8;

enum class DuctSketchFigure { Circle, RoundedRectangle, Ellipse };

struct DuctSketchSize {
    DuctSketchFigure figure = DuctSketchFigure::Circle;
    double width = kDuctSketchSide;   // twips
    double height = kDuctSketchSide;  // twips
};

// Before the duct is recomputed: a rectangular or flat-oval duct without a
// width takes its vertical dimension as width.
void GiveWidthToNonRoundDuct(Int id);

// The sketch of the duct as the size rules above leave it, the model
// unchanged: what a refresh draws.
DuctSketchSize FnDuctSketchSize(Int id, double previousWidth);

// After the duct is recomputed, at the user's action on its size or shape:
// the width and diameter rules above, into the model.
void SettleDuctSize(Int id);

// After the duct is recomputed: settles the width and diameter rules above
// in the model and gives the sketch. A round duct (a shape code of 0 counts
// as round, as everywhere else) is a circle of 1400; a duct still without a
// diameter keeps the sketch width it had (previousWidth) and is given 8 in.
DuctSketchSize SettleDuctSizeForSketch(Int id, double previousWidth);

}  // namespace tml
