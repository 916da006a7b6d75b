#include "model/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/elbows.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {

namespace {

// Schematic coordinates are 16-bit; a system too long to fit is drawn
// squeezed at the edge rather than stopping the program.
Int ClampToInt16(int v) {
    return static_cast<Int>(
        std::clamp(v, int{std::numeric_limits<Int>::min()}, int{std::numeric_limits<Int>::max()}));
}

// Drawn length in grid units: grows slowly with the real length (ft) and
// shrinks by 1.3 for every equivalent 90-degree elbow; never below 6.
int DrawnLength(Int id) {
    const double length = g.Length[id];
    int drawn = 6;
    if (length > 5 && length < 99999) drawn = static_cast<int>(std::floor(std::pow(0.85 * length - 3, 0.7))) + 6;
    drawn = static_cast<int>(std::floor(1.1 * drawn / std::pow(1.3, FnEquivalent90Elbows(id))));
    return std::max(drawn, 6);
}

}  // namespace

void LayOutSchematic() {
    // The second pass meets every duct after its downstream duct and alone
    // decides the result.
    for (int pos = 1001; pos >= 1; --pos) {
        if (g.SequenceList[pos] > 0) SetSchematicPositionOfId(g.SequenceList[pos]);
    }
    for (int pos = 1; pos <= 1001; ++pos) {
        if (g.SequenceList[pos] > 0) SetSchematicPositionOfId(g.SequenceList[pos]);
    }
}

void SetSchematicPositionOfId(Int id) {
    // 1.
    ClearLinksOfIdZero();
    g.SequenceNo[0] = 0;
    g.DuctDirection[kFanInletId] = kDrawLeft;

    // 2. A collinear duct keeps the direction, the first branch turns a
    // quarter turn clockwise and the second branch counter-clockwise.
    const Int d = g.DownId[id];
    int direction = g.DuctDirection[id];
    if (id == g.UPb1[d]) {
        direction = g.DuctDirection[d] + 1;
    } else if (id == g.UPcoll[d]) {
        direction = g.DuctDirection[d];
    } else if (id == g.UPb2[d]) {
        direction = g.DuctDirection[d] + 3;
    }
    if (direction > 3) direction -= 4;
    if (direction < 0) direction += 4;
    g.DuctDirection[id] = static_cast<Int>(direction);
    // 3. The fan always points left.
    g.DuctDirection[kFanId] = kDrawLeft;

    // 4.
    g.DuctStartX[id] = g.DuctEndX[d];
    g.DuctStartY[id] = g.DuctEndY[d];

    // 5., 6.
    const int along = DrawnLength(id);
    const int across = static_cast<int>(std::floor(0.45 * along + 0.5));
    int dx = 0, dy = 0;
    switch (g.DuctDirection[id]) {
        case kDrawLeft: dx = -along; break;
        case kDrawUp: dy = -across; break;
        case kDrawRight: dx = along; break;
        case kDrawDown: dy = across; break;
        default: break;
    }
    if (g.UPcoll[id] == kFanId) dx = -6;  // the duct after the fan

    // 7.
    g.DuctEndX[id] = ClampToInt16(g.DuctStartX[id] + dx);
    g.DuctEndY[id] = ClampToInt16(g.DuctStartY[id] + dy);
}

Single FnSchematicSizeFactor(Int id) {
    // A negative diameter (never a valid input) is drawn as the smallest symbol.
    const double dia = std::max(0.0, double{g.Dia[id]});
    return static_cast<Single>(std::pow(dia / 4, 0.75) + 1);
}

Single FnSchematicLengthFactor(Int id) {
    if (g.Length[id] < 0) g.Length[id] = 0;
    return FnDrawnLengthFactor(id);
}

Single FnDrawnLengthFactor(Int id) {
    const double length = std::max(0.0, double{g.Length[id]});
    double factor = (id == kFanId) ? 0.4 : 0.5 + 0.5 * std::pow(length / 18.0, 0.6);
    const double elbows = FnEquivalent90Elbows(id);
    if (elbows > 0) factor /= std::sqrt(1 + elbows / 1.5);
    return static_cast<Single>(factor);
}

SchematicView PrepareSchematicView(int windowWidth, int windowHeight) {
    if (g.SchematicZoom < 20) g.SchematicZoom = 20;
    SchematicView v;
    v.scale = 50.0f / g.SchematicZoom;
    v.x0 = static_cast<Single>(windowWidth) - 100.0f + g.SchematicPanX * 200.0f;
    v.y0 = static_cast<int>(std::floor(windowHeight / 2.0) + std::nearbyint(g.SchematicPanY) * 200.0);
    v.radius = CInt(40.0f * v.scale);
    v.diameter = static_cast<Int>(2 * v.radius);
    return v;
}

Int FnSchematicLineWidth(Int id, Single scale) {
    const double width = std::sqrt(static_cast<double>(FnSchematicSizeFactor(id) * scale));
    return CInt(std::clamp(width, 1.0, 5.0));
}

Single FnSchematicBoxWidth(int characters, Single points) {
    return 14.0f * points * static_cast<Single>(characters) + 70.0f;
}

int FnShownValueLabelWidth(int characters) { return std::max(150 * characters + 70, 900); }

void PanSchematic(Int direction) {
    switch (direction) {
        case 2: g.SchematicPanY -= 1; break;
        case 1: g.SchematicPanX -= 2; break;
        case 3: g.SchematicPanY += 1; break;
        case 0: g.SchematicPanX += 2; break;
        default: break;
    }
    g.SchematicPanX = std::clamp(g.SchematicPanX, -200.0f, 200.0f);
    g.SchematicPanY = std::clamp(g.SchematicPanY, -225.0f, 225.0f);
}

void PanSchematicToward(Int id, bool vertically, bool horizontally) {
    // Layout coordinates span the whole 16-bit range: the pan is kept wider.
    if (vertically) g.SchematicPanY = static_cast<Single>(std::nearbyint(0.8 * (g.DuctEndY[kFanId] - g.DuctEndY[id])));
    if (horizontally)
        g.SchematicPanX = static_cast<Single>(std::nearbyint(0.8 * (g.DuctEndX[kFanId] - g.DuctEndX[id] + 10)));
}

}  // namespace tml
