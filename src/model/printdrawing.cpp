#include "model/printdrawing.h"

#include <algorithm>
#include <cmath>

#include "model/layout.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr double kBaseScale = 2.5;
constexpr double kUnit = 30;     // u: the unit of the symbols
constexpr double kFirstY0 = 3000; // y of the layout's origin

// A coordinate as the drawing keeps it: rounded, halves to even, and held
// within the 16-bit range.
Int Coordinate(double value) {
    const double rounded = std::nearbyint(value);
    return static_cast<Int>(std::clamp(rounded, -32768.0, 32767.0));
}

}  // namespace

std::string FnPrintDrawingLabel(Int id, Single zoom) {
    const std::string& name = g.DuctTypeNames[g.DuctType[id]];
    const std::size_t letters = zoom >= 1 ? 5 : 4;
    return name.substr(0, std::min(letters, name.size())) + " " + std::to_string(id);
}

PrintDrawing DrawPrintSchematic(Single zoomFactor, Single horizontalPan, Single verticalPan, int windowWidthTwips) {
    RebuildIdGraph();
    for (Int id = 1; id <= 1001; ++id)
        if (g.IdInUse[id]) SetDuctType(id);
    const double z = zoomFactor == 0 ? 1.0 : zoomFactor;
    const double root = std::sqrt(z);
    const double s = kBaseScale * z * kUnit;
    const double x0 = windowWidthTwips / 2.0 - 100;

    SequenceAllIds();
    g.UPcoll[0] = 0;
    LayOutSchematic();

    // First pass: the horizontal extent, 0 always inside it.
    double smallest = 0, largest = 0;
    for (Int id = 1; id <= 1000; ++id) {
        if (!g.IdInUse[id]) continue;
        for (Int X : {g.DuctStartX[id], g.DuctEndX[id]}) {
            const double x = Coordinate(X * s + x0);
            smallest = std::min(smallest, x);
            largest = std::max(largest, x);
        }
    }
    const double x1 = kPrintDrawingPageWidth - (smallest + largest) / 2;

    PrintDrawing d;
    for (Int id = 1; id <= 1000; ++id) {
        if (!g.IdInUse[id]) continue;
        const Int xs = Coordinate(g.DuctStartX[id] * s + x1 + horizontalPan);
        const Int ys = Coordinate(kFirstY0 - g.DuctStartY[id] * s + verticalPan);
        const Int xe = Coordinate(g.DuctEndX[id] * s + x1 + horizontalPan);
        const Int ye = Coordinate(kFirstY0 - g.DuctEndY[id] * s + verticalPan);
        const bool vertical = xe == xs;
        const bool endLeft = g.DuctEndX[id] < g.DuctStartX[id];
        const bool endBelow = g.DuctEndY[id] > g.DuctStartY[id];
        const bool hood = FnIsBranchEntry(id) != 0;
        const bool device = g.AirCleanerNo[id] > 0;

        d.lines.push_back({id, double(xs), double(ys), double(xe), double(ye)});

        // The symbol.
        if (hood) {
            d.rects.push_back({id, xe - 60 * root, ye - 60 * root, xe + 60 * root, ye + 60 * root});
        } else if (id == kFanId) {
            const Int fx = Coordinate((xe + xs) / 2.0 + 4 * kUnit * z);
            const Int fy = Coordinate((ye + ys) / 2.0);
            d.rects.push_back({id, fx + 10 * root, ye + 10 * root, fx + 350 * root, ye + 110 * root});
            d.circles.push_back({id, double(fx), double(fy), 3.5 * kUnit * root});
            d.circles.push_back({id, double(fx), double(fy), 2 * kUnit * root});
        } else if (device) {
            const Int mx = FnMidpointInteger(xs, xe);
            const Int my = FnMidpointInteger(ys, ye);
            d.rects.push_back({id, mx - 100 * root, my - 100 * root, mx + 100 * root, my + 100 * root});
        } else {
            d.circles.push_back({id, double(xs), double(ys), kUnit * std::pow(z, 0.75)});
        }

        // The label.
        const double midX = FnMidpointInteger(xs, xe);
        const double midY = FnMidpointInteger(ys, ye);
        const double minX = FnMinInteger(xs, xe), maxX = FnMaxInteger(xs, xe);
        const double minY = FnMinInteger(ys, ye), maxY = FnMaxInteger(ys, ye);
        double lx = 0, ly = 0;
        if (hood && vertical) {
            lx = midX - 70 * z;
            ly = endBelow ? minY - 100 * z : maxY + 120 * z;
        } else if (hood) {
            lx = endLeft ? minX - 250 * z : maxX + 100 * z;
            ly = midY + 20 * z;
        } else if (vertical) {
            lx = midX - 50 * z;
            ly = midY;
        } else if (device) {
            lx = midX - 70 * z;
            ly = maxY - 90 * z;
        } else {
            lx = midX - 90 * z;
            ly = maxY - 30 * z;
        }
        d.texts.push_back({id, lx, ly, 100 * std::pow(z, 0.9), FnPrintDrawingLabel(id, static_cast<Single>(z))});
    }
    return d;
}

}  // namespace tml
