#include "engine/transitions.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

#include "model/tree.h"

namespace tml {

namespace {

// One row of the taper table: the coefficient of the first entry whose bound
// the area ratio lies strictly below, else the row's last value.
struct TaperEntry {
    Single below;
    Single coefficient;
};
struct TaperRow {
    Single angleBelow;  // the row holds for taper angles below this
    std::initializer_list<TaperEntry> entries;
    Single otherwise;
};

// Contraction (r < 1) and expansion (r > 1) coefficients by taper angle.
const TaperRow kTaperRows[] = {
    {7, {{0.46f, 0.051f}, {0.61f, 0.053f}, {0.9f, 0.067f}, {0.98f, 0.067f}, {1.0f, 0.03f},
         {1.02f, 0.03f}, {1.03f, 0.05f}, {1.05f, 0.08f}, {1.21f, 0.12f}, {1.7f, 0.15f},
         {2.6f, 0.17f}},
     0.21f},
    {18, {{0.37f, 0.051f}, {0.46f, 0.04f}, {0.61f, 0.043f}, {0.9f, 0.067f}, {1.03f, 0.1f},
          {1.21f, 0.17f}, {1.7f, 0.43f}, {2.6f, 0.49f}},
     0.6f},
    {26, {{0.37f, 0.066f}, {0.61f, 0.058f}, {0.9f, 0.073f}, {1.03f, 0.1f}, {1.29f, 0.19f},
          {1.7f, 0.44f}, {2.6f, 0.65f}, {3.6f, 0.77f}},
     0.84f},
    {39, {{0.37f, 0.081f}, {0.61f, 0.072f}, {0.9f, 0.08f}, {1.03f, 0.15f}, {1.21f, 0.25f},
          {1.7f, 0.44f}, {2.6f, 0.73f}, {3.6f, 0.81f}},
     0.88f},
    {53, {{0.37f, 0.192f}, {0.46f, 0.186f}, {0.61f, 0.18f}, {0.9f, 0.16f}, {1.03f, 0.1f},
          {1.21f, 0.2f}, {1.7f, 0.43f}, {2.6f, 0.68f}},
     0.86f},
    {68, {{0.61f, 0.29f}, {0.9f, 0.24f}, {1.03f, 0.2f}, {1.21f, 0.25f}, {1.7f, 0.41f},
          {2.6f, 0.67f}},
     0.86f},
    {84, {{0.61f, 0.372f}, {0.9f, 0.32f}, {1.21f, 0.36f}, {1.7f, 0.4f}, {2.6f, 0.66f}}, 0.86f},
    {INFINITY, {{0.61f, 0.435f}, {0.9f, 0.333f}, {1.03f, 0.25f}, {1.21f, 0.33f}, {1.7f, 0.4f},
                {2.6f, 0.66f}},
     0.86f},
};

}  // namespace

bool FnContinuesUpstreamDuct(Int id) {
    const Int coll = g.UPcoll[id];
    if (FnIsAirCleaner(id) || FnIsAirCleaner(coll)) return false;
    if (coll == 0) return false;
    if (id == kFanId || id == kFanOutletId) return false;
    const Single areaUp = g.Area[coll];
    const Single area = g.Area[id];
    if (areaUp == 0 || area == 0) return false;
    // A change of area under 5 % of the duct's own area needs no fitting.
    const Single change = std::fabs(areaUp - area) / area;
    if (g.Shape[coll] == g.Shape[id] && change < 0.05f) return false;
    // Where a branch enters, the fitting is a junction, not a transition.
    if (g.UPb1[id] > 0 || g.UPb2[id] > 0) return false;
    return true;
}

Single FnTransitionCoefficient(Single taperAngle, Single areaRatio) {
    for (const TaperRow& row : kTaperRows) {
        if (!(taperAngle < row.angleBelow)) continue;
        for (const TaperEntry& e : row.entries)
            if (areaRatio < e.below) return e.coefficient;
        return row.otherwise;
    }
    return kTaperRows[std::size(kTaperRows) - 1].otherwise;  // a NaN angle
}

void ComputeTransitionLoss(Int id) {
    if (!FnContinuesUpstreamDuct(id)) {
        g.Ftransition[id] = 0;
        g.TaperAngle[id] = 0;
        return;
    }
    const Int coll = g.UPcoll[id];
    Single r = 1;
    if (g.Area[id] > 0 && g.Area[coll] > 0) r = g.Area[id] / g.Area[coll];

    if (r > 0.98f && r < 1.02f) {
        g.TaperAngle[id] = 0;  // nearly equal areas: no taper to speak of
    } else if (g.TaperAngle[id] == 0) {
        g.TaperAngle[id] = 8;  // the usual fabricated taper
    }
    g.Ftransition[id] = FnTransitionCoefficient(g.TaperAngle[id], r);
}

bool FnHasMeasuredSPend(Int id) { return std::fabs(g.MeasSPend[id]) > 0.001f; }

}  // namespace tml
