#include "engine/systemeffects.h"

#include <cmath>

#include "model/store.h"

namespace tml {

namespace {

// One row of a system-effect table: the factors for a straight duct of about
// 0, 1, 2 and 5 diameters (or effective lengths) between the disturbance and
// the fan. Combinations not listed have no factor (0).
struct EffectRow {
    int key1, key2;
    float c0, c1, c2, c5;
};

// Outlet: fan outlet condition, ten times the blast ratio.
constexpr EffectRow kOutletTable[] = {
    {0, 10, 1.0f, 0, 0, 0},         {0, 9, 0.22f, 0.14f, 0, 0},
    {0, 8, 0.47f, 0.22f, 0.10f, 0}, {0, 7, 0.80f, 0.40f, 0.14f, 0},
    {2, 10, 1.0f, 0.80f, 0.53f, 0.26f}, {2, 9, 0.66f, 0.53f, 0.40f, 0.18f},
    {2, 8, 0.80f, 0.66f, 0.47f, 0.22f}, {2, 7, 0.66f, 0.53f, 0.40f, 0.18f},
    {3, 10, 1.0f, 0.53f, 0.40f, 0.18f}, {3, 9, 1.0f, 0.80f, 0.53f, 0.26f},
    {3, 8, 1.2f, 1.0f, 0.66f, 0.33f},   {3, 7, 1.0f, 0.80f, 0.53f, 0.26f},
    {4, 10, 1.0f, 0.80f, 0.53f, 0.26f}, {4, 9, 1.2f, 1.0f, 0.66f, 0.33f},
    {4, 8, 1.6f, 1.4f, 1.0f, 0.40f},    {4, 7, 1.4f, 1.2f, 0.80f, 0.33f},
    {5, 10, 1.0f, 0.80f, 0.53f, 0.26f}, {5, 9, 1.0f, 0.80f, 0.53f, 0.26f},
    {5, 8, 1.4f, 1.2f, 0.80f, 0.33f},   {5, 7, 1.2f, 1.0f, 0.66f, 0.33f},
};

// Round elbow at the inlet: number of sections, four times R/D.
constexpr EffectRow kRoundElbowTable[] = {
    {1, 2, 4.5f, 3.2f, 2.0f, 1.0f},
    {3, 2, 3.0f, 2.5f, 1.6f, 0.80f}, {3, 3, 2.7f, 1.6f, 1.0f, 0.47f},
    {3, 4, 1.9f, 1.2f, 0.66f, 0.33f}, {3, 8, 1.6f, 1.0f, 0.53f, 0.33f},
    {4, 2, 2.8f, 1.8f, 1.0f, 0.53f}, {4, 3, 2.2f, 1.4f, 0.80f, 0.40f},
    {4, 4, 1.9f, 1.2f, 0.66f, 0.33f}, {4, 8, 1.9f, 1.0f, 0.53f, 0.33f},
    {5, 2, 3.2f, 2.2f, 1.3f, 0.70f}, {5, 3, 1.8f, 1.4f, 0.80f, 0.40f},
    {5, 4, 1.4f, 1.2f, 0.66f, 0.33f}, {5, 8, 1.6f, 1.0f, 0.53f, 0.33f},
};

// Rectangular or flat-oval elbow at the inlet: turning vanes (0 without,
// 1 with), four times R/D.
constexpr EffectRow kNonRoundElbowTable[] = {
    {0, 2, 3.5f, 2.5f, 1.6f, 0.80f}, {0, 3, 2.9f, 2.0f, 1.2f, 0.66f},
    {0, 4, 2.0f, 1.2f, 0.66f, 0.33f}, {0, 8, 1.2f, 0.80f, 0.47f, 0.26f},
    {1, 2, 1.4f, 0.80f, 0.47f, 0.26f}, {1, 4, 0.90f, 0.53f, 0.33f, 0.18f},
    {1, 8, 0.40f, 0.26f, 0.22f, 0.14f},
};

// The tables stop at R/D 2.0; the fan screen also offers 3.0 ("3.0 or
// more"). A gentler elbow disturbs the inlet less, so the 2.0 factors are the
// safe recommendation there rather than none at all.
constexpr int kLargestRDQuarters = 8;

template <std::size_t N>
float LookUp(const EffectRow (&table)[N], long key1, long key2, int column) {
    for (const EffectRow& row : table) {
        if (row.key1 != key1 || row.key2 != key2) continue;
        switch (column) {
            case 0: return row.c0;
            case 1: return row.c1;
            case 2: return row.c2;
            case 5: return row.c5;
            default: return 0;
        }
    }
    return 0;
}

// A value turned into a table index: rounded to the nearest integer, halves
// to the even neighbour.
long Nearest(double x) { return std::lrint(x); }

long ElbowRDIndex(const FanConditions& f) {
    long q = Nearest(4.0 * f.inletElbowRD);
    return q > kLargestRDQuarters ? kLargestRDQuarters : q;
}

// Straight length in diameters to the length column of the tables.
int LengthColumn(double r, bool outlet) {
    if (r < 0.5) return 0;
    if (r < 1.5) return 1;
    if (r < 3.5) return 2;
    if (!outlet || r < 6) return 5;
    return 7;
}

Single OutletEffect(const FanConditions& f, double effectiveLength) {
    // Without an effective length (no velocity or no size after the fan) the
    // outlet duct counts as having no straight length: the largest factor.
    double r = effectiveLength > 0 ? f.outletStraightLength / effectiveLength : 0;
    int column = LengthColumn(r, true);
    double turn = f.outletElbowTurn / 90.0;
    Single result = static_cast<Single>(
        turn * LookUp(kOutletTable, f.outletCondition, Nearest(10.0 * f.blastRatio), column));
    if (f.outletCondition == 6) result = 0.1f;
    return result;
}

Single InletEffect(const FanConditions& f) {
    Int up = g.UPcoll[kFanInletId];
    double dia = g.Dia[kFanInletId];
    double rD = g.Dia[up] > 0 ? dia / g.Dia[up] : 1.0;
    // A duct into the fan without a diameter reaches here only with no
    // straight length: it counts as having none.
    double r = dia > 0 ? f.inletStraightLength / (dia / 12.0) : 0;
    int column = LengthColumn(r, false);
    switch (f.inletCondition) {
        case 0:
            return r < 5 ? static_cast<Single>(((5 - r) / 5) * ((5 - r) / 5)) : 0;
        case 1:
            if (g.Shape[kFanInletId] < 2) {
                return static_cast<Single>(
                    f.inletElbowTurn / 90.0 *
                    LookUp(kRoundElbowTable, Nearest(f.inletElbowSections), ElbowRDIndex(f), column));
            }
            return LookUp(kNonRoundElbowTable, f.elbowHasVanes ? 1 : 0, ElbowRDIndex(f), column);
        case 2:
        case 3: {
            if (g.Area[kFanInletId] == g.Area[up] || r > 2) return 0;
            if (r == 2) return 0;
            double k = f.inletCondition == 2 ? 0.05 : 0.01;
            double f = (2 - r) / 2;
            return static_cast<Single>(k / std::pow(rD, 4) * f * f * f);
        }
        case 4: return 0.15f;
        default: return 0;
    }
}

}  // namespace

FanConditions FnStoredFanConditions() {
    FanConditions f;
    f.inletCondition = g.FanInletCondition;
    f.outletCondition = g.FanOutletCondition;
    f.inletStraightLength = g.FanInletStraightLength;
    f.outletStraightLength = g.FanOutletStraightLength;
    f.inletElbowRD = g.FanInletElbowRD;
    f.inletElbowSections = g.FanInletElbowSections;
    f.elbowHasVanes = g.FanElbowHasVanes;
    f.blastRatio = g.FanBlastRatio;
    f.inletElbowTurn = g.FanInletElbowTurn;
    f.outletElbowTurn = g.FanOutletElbowTurn;
    return f;
}

Single FnSystemEffectCoefficient(Int id) { return FnSystemEffectCoefficient(id, FnStoredFanConditions()); }

Single FnSystemEffectCoefficient(Int id, const FanConditions& f) {
    // 2.5 effective diameters at 2500 fpm, one more for every 1000 fpm above.
    double effectiveLength =
        g.EffectiveDiameter[kFanOutletId] / 12.0 * (2.5 + (g.Vint[kFanOutletId] - 2500.0) / 1000.0);

    // A disturbance more than five diameters away no longer affects the fan.
    if (id == kFanInletId) {
        if (f.inletStraightLength > 5 * g.Dia[kFanInletId] / 12) return 0;
    } else if (f.outletStraightLength > 5 * g.Dia[kFanOutletId] / 12) {
        return 0;
    }

    if (id == kFanOutletId) return OutletEffect(f, effectiveLength);
    if (id == kFanInletId) return InletEffect(f);
    return 0;
}

}  // namespace tml
