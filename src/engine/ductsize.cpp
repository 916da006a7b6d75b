#include "engine/ductsize.h"

#include "engine/geometry.h"

namespace tml {

namespace {

bool IsRound(Int id) { return g.Shape[id] < 2; }

DuctSketchFigure FigureOf(Int shape) {
    switch (shape) {
        case 2: return DuctSketchFigure::RoundedRectangle;
        case 3: return DuctSketchFigure::Ellipse;
        default: return DuctSketchFigure::Circle;
    }
}

}  // namespace

void GiveWidthToNonRoundDuct(Int id) {
    if (!IsRound(id) && g.Width[id] == 0) g.Width[id] = g.Dia[id];
}

DuctSketchSize FnDuctSketchSize(Int id, double previousWidth) {
    DuctSketchSize sketch;
    sketch.figure = FigureOf(g.Shape[id]);
    // The sides as the size rules leave them.
    const Single d = g.Dia[id];
    Single w = g.Width[id];
    if (!IsRound(id) && w == 0) w = d;
    if (d / 5 > w) w = d / 5;

    if (d == 0) {
        sketch.width = previousWidth;
    } else if (IsRound(id)) {
        // a circle of the full side
    } else if (const Single ratio = w / d; ratio > 1.5f) {
        sketch.height = kDuctSketchSide * d / w;
    } else if (ratio < 0.67f) {
        sketch.width = kDuctSketchSide * w / d;
    }
    return sketch;
}

void SettleDuctSize(Int id) {
    if (!IsRound(id) && g.Width[id] == 0) CheckDensityFactorAndWidth(id);

    // A non-round duct is at least a fifth as wide as it is high.
    const Single d = g.Dia[id];
    if (d / 5 > g.Width[id]) g.Width[id] = d / 5;

    if (d == 0)
        g.Dia[id] = kDiameterOfUnsizedDuct;
    else if (IsRound(id))
        g.Width[id] = 0;
}

DuctSketchSize SettleDuctSizeForSketch(Int id, double previousWidth) {
    const DuctSketchSize sketch = FnDuctSketchSize(id, previousWidth);
    SettleDuctSize(id);
    return sketch;
}

}  // namespace tml
