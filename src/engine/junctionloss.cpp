#include "engine/junctionloss.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/density.h"
#include "engine/fanpressure.h"
#include "engine/geometry.h"
#include "engine/transitions.h"
#include "model/tree.h"

namespace tml {

namespace {

// Constants a, b of the own entry model F = a + b r^2 by lateral-angle band;
// the first pair holds for an entry angle below 5 degrees (the duct continues
// nearly straight), the second for a real branch entry.
struct EntryBand {
    Single from, to;
    Single aStraight, bStraight;
    Single aBranch, bBranch;
};
const EntryBand kEntryBands[] = {
    {-90, 35, -0.318f, 0.236f, 0.167f, -0.42f},
    {35.001f, 60, -0.2737f, 0.1561f, 0.1675f, -0.416f},
    {60.001f, 90, -0.196f, -0.0508f, -0.0826f, -0.85f},
};

// Area of the duct over that of the duct it enters; 0.8 when that is not a
// plausible ratio.
Single EntryAreaRatio(Int id) {
    const Int down = g.DownId[id];
    Single r = 0.8f;
    if (g.Area[down] > 0) r = g.Area[id] / g.Area[down];
    if (r < 0.01f || r > 1.5f) r = 0.8f;
    return r;
}

// Actual airflow (cfm of moist air at duct density) of an entering stream.
double ActualStreamAirflow(Int x) {
    if (x <= 0 || !(g.DenF[x] > 0)) return 0;
    return double(g.Qint[x]) / g.DenF[x] * FnMoistAirVolume(g.H2O[x]);
}

struct StreamCoefficients {
    Single coll = 0, b1 = 0, b2 = 0;
};

// Loss coefficients of the streams entering a junction duct, from the
// correlation applied to each pair of streams that meet.
StreamCoefficients JunctionStreamCoefficients(Int id, Int coll, Int b1, Int b2) {
    StreamCoefficients f;
    const Single Dd = g.Dia[id];
    Single F1 = 0, F2 = 0, F3 = 0;
    if (coll == 0) {
        ComputeJunctionCorrelation(g.VP[b1], g.VP[b2], g.Dia[b1], g.Dia[b2], Dd, g.EntryAngle[b2],
                                   true, F1, F2, F3);
        f.b1 = F1;
        f.b2 = F2;
    } else if (b1 != 0 && b2 != 0) {
        ComputeJunctionCorrelation(g.VP[coll], g.VP[b1], g.Dia[coll], g.Dia[b1], Dd,
                                   g.EntryAngle[b1], false, F1, F2, F3);
        const Single collWithB1 = F1;
        f.b1 = F2;
        ComputeJunctionCorrelation(g.VP[coll], g.VP[b2], g.Dia[coll], g.Dia[b2], Dd,
                                   g.EntryAngle[b2], false, F1, F2, F3);
        f.b2 = F2;
        f.coll = (collWithB1 + F1) / 2;
    } else if (b1 == 0) {
        ComputeJunctionCorrelation(g.VP[coll], g.VP[b2], g.Dia[coll], g.Dia[b2], Dd,
                                   g.EntryAngle[b2], false, F1, F2, F3);
        f.coll = F1;
        f.b2 = F2;
    } else {
        ComputeJunctionCorrelation(g.VP[coll], g.VP[b1], g.Dia[coll], g.Dia[b1], Dd,
                                   g.EntryAngle[b1], false, F1, F2, F3);
        f.coll = F1;
        f.b1 = F2;
    }
    return f;
}

// A junction duct that has not been sized or given airflow yet gets the
// cross-section and airflow of the ducts that feed it. velocityHeld: the
// duct's velocity computation still holds but for what the junction's repairs
// changed, if anything.
void RepairJunctionDuct(Int id, Int coll, Int b1, Int b2, bool velocityHeld) {
    if (g.Dia[id] < 0.0001f) {
        g.Dia[id] = Single(std::sqrt(double(g.Dia[coll]) * g.Dia[coll] +
                                     double(g.Dia[b1]) * g.Dia[b1] + double(g.Dia[b2]) * g.Dia[b2]));
        if (g.Dia[id] < 0.001f) g.Dia[id] = 10;
        velocityHeld = false;
    }
    if (g.Qdry[id] < 0.00001f) {
        g.Qdry[id] = g.Qint[coll] + g.Qint[b1] + g.Qint[b2];
        velocityHeld = false;
    }
    if (g.DenF[id] < 0.3f) {
        g.DenF[id] = 1;
        velocityHeld = false;
    }
    // Computed again from the same inputs the velocity would come out the
    // same; a refresh that forms the pressure ratio writes that as well.
    if (!velocityHeld || !FnPressureRatioLeftOut(id)) ComputeVelocityAndVP(id);
}

// Loss of the merging streams: the flow-weighted sum of each stream's loss,
// its velocity pressure rescaled from its dry to its balanced airflow,
// referred to the actual airflow of the duct they feed.
Single JunctionMixingLoss(Int id, Int coll, Int b1, Int b2, const double (&qa)[3], bool velocityHeld) {
    RepairJunctionDuct(id, coll, b1, b2, velocityHeld);
    const StreamCoefficients f = JunctionStreamCoefficients(id, coll, b1, b2);
    const Int streams[3] = {coll, b1, b2};
    const Single coefficients[3] = {f.coll, f.b1, f.b2};
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        const Int x = streams[k];
        if (!(g.DenF[x] > 0) || !(g.Qdry[x] > 0)) continue;
        const double balanced = double(g.Qint[x]) / (double(FnFanFlowScale(x)) * g.Qdry[x]);
        sum += coefficients[k] * qa[k] * balanced * balanced * g.VP[x];
    }
    if (!(double(g.Qdry[id]) * g.DenF[id] > 0)) return 0;
    const double actual =
        double(FnFanFlowScale(id)) * g.Qdry[id] / g.DenF[id] * FnMoistAirVolume(g.H2O[id]);
    return Single(-sum / actual);
}

}  // namespace

bool FnBranchEntryTableCoefficient(Single entryAngle, Single& tableF) {
    const Single phi = entryAngle;
    if (phi == 90) tableF = 1.0f;
    else if (phi == 60) tableF = 0.44f;
    else if (phi == 45) tableF = 0.28f;
    else if (phi == 30) tableF = 0.18f;
    else if (phi == 15) tableF = 0.09f;
    else if (phi == 0) tableF = 0;
    else if (phi > 0) tableF = Single(std::pow(phi / 90.0, phi / 63.0 + 1.1));
    else return false;
    return true;
}

void ComputeJunctionEntryCoefficients(Int id, Single& ownF, Single& tableF) {
    const Single r = EntryAreaRatio(id);
    const Single theta = g.LateralAngle[id];
    const bool straight = g.EntryAngle[id] < 5;
    ownF = 0;  // lateral angles in no band (the gaps above 35 and 60 included)
    for (const EntryBand& band : kEntryBands) {
        if (theta >= band.from && theta <= band.to) {
            const Single a = straight ? band.aStraight : band.aBranch;
            const Single b = straight ? band.bStraight : band.bBranch;
            ownF = a + b * r * r;
            break;
        }
    }
    FnBranchEntryTableCoefficient(g.EntryAngle[id], tableF);
}

namespace {

struct CorrelationCoefficients {
    Single F1 = 0, F2 = 0;
};

CorrelationCoefficients CoefficientsOf(Single D1, Single D2, Single Dd, Single angle, bool bothBranches, bool E) {
    const double R1 = std::pow(double(D1) / Dd, 4);
    const double R2 = std::pow(double(D2) / Dd, 4);
    const double c = std::cos(angle * 3.141592654 / 180);

    double f1 = 0, f2 = 0, f1Both = 0;
    if (angle > 74) {
        f1 = E ? 0.5861 - 0.3576 * R1 : 0.614 - 0.2365 * R1;
        f2 = E ? 1.201 + 0.601 * R2 : 0.8529 + 2.127 * R2;
        f1Both = 1.181 + 0.4239 * R1;
    } else if (angle < 25 || angle > 50) {
        f1 = 0.223;
        f2 = 1.523 - 1.72 * c + 0.45 * R2;
        f1Both = 1.389 - 1.343 * c + 0.1533 * R1;
    } else if (angle < 39.1f) {
        f1 = E ? 0.0887 - 0.0658 * R1 : 0.0323;
        f2 = E ? 0.2841 + 0.1195 * R2 : 0.344;
        f1Both = 0.3649 - 0.15748 * R1;
    } else {
        f1 = E ? 0.1421 - 0.01726 * R1 : 0.1945 - 0.0804 * R1;
        f2 = E ? 0.3178 + 0.6345 * R2 : 0.3019 + 0.7246 * R2;
        f1Both = 0.4091 + 0.3584 * R1;
    }
    return {Single(bothBranches ? f1Both : f1), Single(f2)};
}

// The coefficients of a pair of streams, kept with all they are formed from:
// a recompute forms them for every junction on every pass, where the
// diameters and angles mostly stay as they were and the velocity pressures
// only choose the curves. Two powers and a cosine a junction are spared; what
// comes out is what forming them again would give.
CorrelationCoefficients KnownCoefficients(Single D1, Single D2, Single Dd, Single angle, bool bothBranches, bool E) {
    struct Entry {
        bool known = false;
        std::uint32_t d1 = 0, d2 = 0, dd = 0, angle = 0;
        bool both = false, e = false;
        CorrelationCoefficients coefficients;
    };
    static std::array<Entry, 512> kept;
    const auto bits = [](Single v) { return std::bit_cast<std::uint32_t>(v); };
    const std::uint32_t d1 = bits(D1), d2 = bits(D2), dd = bits(Dd), a = bits(angle);
    const std::uint64_t mix = (std::uint64_t(d1) * 0x9E3779B97F4A7C15ull) ^
                              (std::uint64_t(d2) * 0xC2B2AE3D27D4EB4Full) ^
                              (std::uint64_t(dd) * 0x165667B19E3779F9ull) ^
                              (std::uint64_t(a) * 0x27D4EB2F165667C5ull) ^ (bothBranches ? 1u : 0u) ^ (E ? 2u : 0u);
    Entry& entry = kept[(mix >> 40) % kept.size()];
    if (!entry.known || entry.d1 != d1 || entry.d2 != d2 || entry.dd != dd || entry.angle != a ||
        entry.both != bothBranches || entry.e != E)
        entry = {true, d1, d2, dd, a, bothBranches, E, CoefficientsOf(D1, D2, Dd, angle, bothBranches, E)};
    return entry.coefficients;
}

}  // namespace

void ComputeJunctionCorrelation(Single VP1, Single VP2, Single D1, Single D2, Single Dd,
                                Single angle, bool bothBranches, Single& F1, Single& F2,
                                Single& F3) {
    F3 = 0;
    if (!(VP1 >= 0.00001f && VP2 >= 0.00001f && Dd != 0)) {
        F1 = F2 = F3 = 0;
        return;
    }
    // A strongly unequal pair of velocity pressures follows other curves.
    const bool E = !(VP2 / VP1 <= 4 && VP1 / VP2 <= 4);
    const CorrelationCoefficients known = KnownCoefficients(D1, D2, Dd, angle, bothBranches, E);
    F1 = known.F1;
    F2 = known.F2;
}

namespace {

void JunctionLosses(Int id, bool velocityHeld) {
    // 1. Links; an absent link reads element 0, which must add nothing.
    // (The links as GetJunctionInfo gives them; the kind of junction it works
    // out as well is not needed here.)
    Int down, self, coll, b1, b2, down2;
    GetConnections(id, down, self, coll, b1, b2, down2);
    g.Qint[0] = 0;
    g.Qdry[0] = 0;

    // 2. Density factors and intermediate airflows not yet computed. (The
    // duct's velocity reads the airflows, and the repairs a refresh makes
    // upstream, the density factors.)
    for (Int x : {coll, b1, b2, id}) {
        if (g.DenF[x] == 0) {
            g.DenF[x] = 1;
            velocityHeld = velocityHeld && x == 0;
        }
    }
    for (Int x : {coll, b1, b2}) {
        if (g.Qint[x] == 0) {
            g.Qint[x] = FnFanFlowScale(x) * g.Qdry[x];
            velocityHeld = velocityHeld && (x == 0 || g.Qint[x] == 0);
        }
    }
    g.DenF[0] = 0;
    g.Qint[0] = 0;

    // 3. A shut damper lets 1 cfm through.
    for (Int x : {coll, b1, b2}) {
        if (g.DamperShut[x] != 0) {
            velocityHeld = velocityHeld && g.Qint[x] == 1 && g.Qfinal[x] == 1;
            g.Qint[x] = 1;
            g.Qfinal[x] = g.Qint[x];
        }
    }

    // 4. Actual airflows of the entering streams.
    const double qa[3] = {ActualStreamAirflow(coll), ActualStreamAirflow(b1),
                          ActualStreamAirflow(b2)};

    // 5. The first case that holds.
    if (coll > 0 && g.AirCleanerNo[coll] > 0) {
        g.SPvar337[id] = 0;  // the device's outlet loss is the duct's own Fhood
        return;
    }
    if (coll + b1 + b2 == 0) {
        g.SPvar337[id] = 0;  // a hood end: nothing enters
        return;
    }
    if (id == kFanId || id == kFanOutletId || id == g.RootId) {
        g.SPvar337[id] = 0;
        g.Ftransition[id] = 0;
        return;
    }
    if (FnContinuesUpstreamDuct(id)) {
        g.SPvar337[id] = -std::fabs(g.VP[id] - g.VP[coll]) * g.Ftransition[id];
    } else if (b1 != 0 || b2 != 0) {
        g.SPvar337[id] = JunctionMixingLoss(id, coll, b1, b2, qa, velocityHeld);
    }
    // With the manual's method the branches' entry coefficients carry the
    // whole junction loss.
    if ((b1 > 0 || b2 > 0) && g.JunctionMethodOwn == kFalse) g.SPvar337[id] = 0;
}

}  // namespace

void ComputeJunctionLosses(Int id) { JunctionLosses(id, false); }

void ComputeJunctionLossesWithVelocityHeld(Int id) { JunctionLosses(id, true); }

}  // namespace tml
