#include "engine/computeduct.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/airflowbasis.h"
#include "engine/density.h"
#include "engine/fanpressure.h"
#include "engine/friction.h"
#include "engine/geometry.h"
#include "engine/hoods.h"
#include "engine/junctionloss.h"
#include "engine/measured.h"
#include "engine/prepare.h"
#include "engine/pressures.h"
#include "engine/sizing.h"
#include "engine/transitions.h"
#include "model/tree.h"

namespace tml {

namespace {

// What one call works out about the duct and carries from step to step.
struct DuctStep {
    Int id = 0;
    Int sign = -1;  // -1 suction side (and the fan), +1 after the fan
    Int collin = 0, upLeft = 0, dnRt = 0, down = 0;
    bool branchEntry = false;
    bool airCleaner = false;  // a device computed as a duct (only a collinear inlet)
    Int downUpLeft = 0, downDnRt = 0;  // branch links of the downstream duct
    Single Ffr = 0;   // friction coefficient over the duct length
    Single Fels = 0;  // coefficient of all elbows
    Single df = 1;    // density factor used for friction
};

bool IsAirCleanerId(Int id) { return id > 0 && g.AirCleanerNo[id] > 0; }

// 1. Static pressures are negative before the fan, positive after it.
void SetFanSide(DuctStep& s) {
    GetFanSideSign(s.id, s.sign);
    g.SPfixed[s.id] = FnOnFanSide(g.SPfixed[s.id], s.sign);
    g.SPslot[s.id] = FnOnFanSide(g.SPslot[s.id], s.sign);
}

// 2. The root stands for the discharge end of the last main duct, its shape
// too: a shape the root kept from before (a new system gives it one, a
// project read from its file none) would decide whether the last duct keeps
// its transition loss, and a device there its shape, so that the same
// project gave other results once saved and opened again.
void CopyLastMainDuctToRoot() {
    const Int root = g.RootId;
    const Int last = g.UPcoll[root];
    g.Dia[root] = g.Dia[last];
    g.Shape[root] = g.Shape[last];
    g.Width[root] = g.Width[last];
    g.Area[root] = g.Area[last];
    g.Vint[root] = g.Vint[last];
    g.VP[root] = g.VP[last];
}

// 3. A duct entering as a branch enters at its lateral angle; a collinear
// continuation enters straight.
void SetEntryAngle(Int id) {
    const Int down = g.DownId[id];
    if (down == 0) {
        g.LateralAngle[id] = 0;
        g.EntryAngle[id] = 0;
    } else if (g.UPb1[down] == id || g.UPb2[down] == id) {
        g.EntryAngle[id] = g.LateralAngle[id];
    } else {
        g.EntryAngle[id] = 0;
    }
}

// 5. Links and kind of duct.
void ReadLinks(DuctStep& s) {
    Flag branchEntry, airCleaner, fedByAirCleaner, fan, spare, singleRun, junction;
    GetJunctionInfo(s.id, s.collin, s.upLeft, s.dnRt, branchEntry, airCleaner, fedByAirCleaner, fan,
                    spare, singleRun, junction);
    s.airCleaner = airCleaner != 0;
    s.branchEntry = FnIsBranchEntry(s.id) != 0;
    Int self, collin, upLeft, dnRt, down2;
    GetConnections(s.id, s.down, self, collin, upLeft, dnRt, down2);
    SetDuctType(s.id);
}

// 6. A hood's airflow from its input airflow and input basis. The
// conversion ends by computing the velocity; computed again right away it
// would rewrite the same values (the pressure ratio, the one value a density
// refresh forms anew, is left out until step 27).
void TakeHoodAirflow(const DuctStep& s) {
    if (s.branchEntry) {
        Single qAltitude = 0, qDuct = 0;
        ComputeAirflowsFromInputBasis(s.id, qAltitude, qDuct);
    } else {
        ComputeVelocityAndVP(s.id);
    }
}

// 7. System defaults that must be usable.
void RepairModelDefaults(Int id) {
    if (g.DefaultMinimumAirflow < 0.01f) g.DefaultMinimumAirflow = 999;
    if (g.Vt[id] == 0) g.Vt[id] = g.DefaultTargetVelocity;
    g.DuctType[0] = 0;
}

// 8. An air-cleaning device feeding the duct has no duct losses of its own
// (its loss is its device law); an unsized or much smaller device takes the
// duct's cross-section.
void ClearUpstreamAirCleaner(const DuctStep& s) {
    const Int c = s.collin;
    if (!IsAirCleanerId(c)) return;
    g.Length[c] = 0;
    g.Fel[c] = 0;
    g.SumCF[c] = 0;
    g.EntryAngle[c] = 0;
    g.SPslot[c] = 0;
    g.FentryJunction[c] = 0;
    g.Roughness[c] = 0;
    g.Vslot[c] = 0;
    g.Ff[c] = 0;
    if (g.Area[c] == 0 || g.Area[c] < Single(0.35 * g.Area[s.id])) {
        g.Dia[c] = g.Dia[s.id];
        g.Width[c] = g.Width[s.id];
        g.Shape[c] = g.Shape[s.id];
    }
}

// 9. Branch links of the duct this one enters.
void ReadDownstreamJunction(DuctStep& s) {
    Int collin = 0, side = 0;
    Flag noBranches = kFalse;
    GetDownstreamJunction(s.id, collin, s.downUpLeft, s.downDnRt, side, noBranches);
}

// 10-11. Humidity never negative; missing roughness from the defaults row.
void RepairAirAndWall(Int id) {
    if (g.H2O[id] < 0) g.H2O[id] = 0;
    if (g.Roughness[id] <= 0) g.Roughness[id] = g.Roughness[0];
}

// 12. The duct into the fan hands its air over to the fan, the duct after
// the fan and the root.
void HandOverAtFan(Int id) {
    if (id != kFanInletId && id != kFanOutletId) return;
    const Int in = kFanInletId;
    const Int root = g.RootId;
    g.Qdry[kFanId] = g.Qdry[in];
    g.Qvar303[kFanId] = g.Qdry[in];
    g.Qscaled[kFanId] = g.Qdry[in];
    g.H2O[kFanId] = g.H2O[in];
    g.Tdb[kFanId] = g.Tdb[in];
    g.DuctSP[kFanId] = g.DuctSP[in];
    g.JunctionSP[kFanId] = g.DuctSP[in];
    g.Qdry[kFanOutletId] = g.Qdry[in];
    g.Qint[kFanOutletId] = g.Qdry[in];
    g.Qfinal[kFanOutletId] = g.Qdry[in];
    g.H2O[kFanOutletId] = g.H2O[in];
    g.Tdb[kFanOutletId] = g.Tdb[in];
    g.LastMainId = g.UPcoll[root];
    const Int last = g.LastMainId;
    g.Qdry[root] = g.Qdry[in];
    g.Qint[root] = g.Qint[in];
    g.Qscaled[root] = g.Qint[in];
    g.H2O[root] = g.H2O[last];
    g.DenF[root] = g.DenF[last];
    g.Area[root] = g.Area[last];
    g.Dia[root] = g.Dia[last];
    g.VP[root] = g.VP[last];
    g.Dia[kFanId] = g.Dia[in];
    g.DuctSP[root] = 0;
    g.Length[root] = 0;
    g.Fhood[root] = 0;
}

// 13. After the fan every duct carries the fan's airflow.
void TakeFanAirflowAfterFan(Int id) {
    if (!FnIsUpstreamOf(kFanId, id)) return;
    const Single q = g.Qdry[kFanInletId];
    g.Qdry[id] = q;
    g.Qint[id] = FnFanFlowScale(id) * q;
    g.Qfinal[id] = FnFanFlowScale(kFanInletId) * q;
}

// Weights of the upstream ducts for mixing: their intermediate airflows, or,
// when none has one yet, the scaled dry airflows the duct's airflow came from.
struct UpstreamWeights {
    Int links[3];
    double w[3];
    double total;
};
UpstreamWeights WeighUpstreamDucts(const DuctStep& s) {
    UpstreamWeights u{{s.collin, s.upLeft, s.dnRt}, {0, 0, 0}, 0};
    for (int k = 0; k < 3; ++k) u.w[k] = g.Qint[u.links[k]];
    u.total = u.w[0] + u.w[1] + u.w[2];
    if (u.total == 0) {
        for (int k = 0; k < 3; ++k)
            u.w[k] = double(FnFanFlowScale(u.links[k])) * g.Qdry[u.links[k]];
        u.total = u.w[0] + u.w[1] + u.w[2];
    }
    return u;
}

// 14. Sum of the airflows the upstream ducts deliver.
UpstreamWeights SumUpstreamAirflow(const DuctStep& s) {
    g.Qint[0] = 0;
    g.Qdry[0] = 0;
    g.Qvar303[0] = 0;
    const UpstreamWeights u = WeighUpstreamDucts(s);
    g.Qvar303[s.id] = g.Qdry[s.id];
    return u;
}

// The state of the air at the default hood conditions.
void TakeDefaultAir(Int id) {
    g.Tdb[id] = 70;
    g.H2O[id] = g.H2O[0];
}

// 15. Airflow, temperature and humidity: from the hood inputs at a hood end,
// else mixed from the upstream ducts by airflow. While correction factors are
// derived the measured airflows stand, even when 0.
void SetAirflowAndStateOfAir(const DuctStep& s, const UpstreamWeights& u) {
    const Int id = s.id;
    const Single qUp = Single(u.total);
    const bool deriving = g.ComputeFcorrNow != 0;
    if (!FnHasUpstream(id)) {
        if (!deriving && Single(g.Qdry[id] + g.Qvar303[id] + g.Qinput[id]) < 0.00001f) {
            g.Qdry[id] = g.DefaultMinimumAirflow;
            TakeDefaultAir(id);
            g.Qvar303[id] = g.Qdry[id];
        }
    } else if (qUp == 0) {
        if (!deriving) {
            g.Qdry[id] = g.DefaultMinimumAirflow;
            TakeDefaultAir(id);
        }
    } else if (qUp > 0) {
        g.Qdry[id] = qUp;
        g.Qint[id] = qUp;
        if (g.AirCleanerFixTandW[g.AirCleanerNo[id]] != 0) return;  // entered for the device
        g.Tdb[kFanId] = g.Tdb[kFanInletId];
        g.Tdb[kFanOutletId] = g.Tdb[kFanInletId];
        double heat = 0, water = 0;
        for (int k = 0; k < 3; ++k) {
            const Int up = u.links[k];
            if (up <= 0) continue;
            heat += u.w[k] * g.Tdb[up];
            water += u.w[k] * g.H2O[up];
        }
        g.Tdb[id] = Single(heat / qUp);
        g.H2O[id] = Single(water / qUp);
    } else {
        TakeDefaultAir(id);
    }
}

// From step 15, which mixes the duct's air, to the velocity computation of
// step 23 the density factor is formed where a step needs it
// (FnDensityFactor), not refreshed: a refresh there would write the density
// factor, which nothing reads before step 23 refreshes it again, the velocity
// pressure of the old one, which step 23 writes over, and the repairs of the
// upstream ducts, which step 6 made and nothing since has undone. Sizing
// refreshes as before.

// 16. The intermediate airflow is never far below the duct's own airflow.
void FloorIntermediateAirflow(Int id) {
    const Single scaled = FnFanFlowScale(id) * g.Qdry[id];
    if (Single(0.1 * scaled) > g.Qint[id]) {
        g.Qint[id] = scaled;
        g.Qfinal[id] = g.Qint[id];
    }
    g.Qscaled[id] = scaled;
}

// 17. Entry loss where the duct joins a junction, by the chosen method.
void SetJunctionEntryCoefficient(const DuctStep& s) {
    if (s.downUpLeft == 0 && s.downDnRt == 0) {
        g.FentryJunction[s.id] = 0;
        return;
    }
    Single own = 0, table = 0;
    ComputeJunctionEntryCoefficients(s.id, own, table);
    g.FentryJunction[s.id] = g.JunctionMethodOwn != 0 ? own : table;
}

// 18. Hood entry loss belongs to hood ends and to the duct after a device,
// which takes its air from the device's outlet plenum.
void SetHoodEntryCoefficient(const DuctStep& s) {
    if (IsAirCleanerId(s.collin)) return;
    if (!s.branchEntry) g.Fhood[s.id] = 0;
    else if (g.Fhood[s.id] == 0) g.Fhood[s.id] = g.Fhood[0];
}

bool Unsized(Int id) { return g.Dia[id] < 0.005f; }

// The per-duct computation sizes a duct up to three times (steps 20 and 27).
// Sizing is repeatable. Of the duct's own values it reads its target
// velocity, airflow, cross-section, fixed-size flag and the wall's reduction
// of the diameter; the rest it reads (the state of the duct's air, the
// airflows of the ducts upstream, the diameter list, the switches) these
// steps leave alone. It writes the diameter, the effective diameter and what
// the velocity computation writes. Sized again with the values it started
// from, and its diameter and effective diameter as it left them, the duct
// gets the same diameter and the same velocity computation; since the
// velocity is computed after every other change the steps between make
// (step 23), the repeat would change nothing but the pressure ratio, which
// is left out until step 27.
class Sizings {
public:
    explicit Sizings(Int id) : id_(id) {}

    // The steps after a sizing refresh the density before anything reads
    // what a refresh in the sizing would write (step 23, or the velocity
    // computation a sizing at step 27 follows).
    void Size() {
        start_ = Start();
        // The wall's reduction as the velocity computation will see it: the
        // sizing changes only the diameter before it.
        const bool ownGauge = g.IdIdentity[id_] == id_;
        const Single gaugeChange = FnGaugeDiameterChange(id_);
        velocity_.computed = SizeDuctAtPresentDensity(id_) && ownGauge;
        end_ = End();
        sized_ = true;
        ++sizes_;
        if (velocity_.computed) velocity_.inputs = VelocityInputs(gaugeChange);
    }

    void SizeAgain() {
        if (!WouldRepeat()) Size();
    }

    int sizes() const { return sizes_; }

    // Whether the velocity computation of the last sizing still holds: the
    // steps since have changed none of its inputs (those they can change are
    // the section, the wall's reduction of it and the scaled airflow), so
    // computed again it would rewrite the same values.
    bool VelocityStillHolds() const {
        return velocity_.computed && id_ != g.RootId && velocity_.inputs == VelocityInputs(FnGaugeDiameterChange(id_));
    }

private:
    struct StartValues {
        Single vt, qdry, width, gaugeChange;
        Int shape, fixedSize;
    };
    struct EndValues {
        Single dia, effectiveDiameter;
    };

    StartValues Start() const {
        return {g.Vt[id_], g.Qdry[id_], g.Width[id_], FnGaugeDiameterChange(id_), g.Shape[id_], g.FixedSize[id_]};
    }
    EndValues End() const { return {g.Dia[id_], g.EffectiveDiameter[id_]}; }

    static bool Same(Single a, Single b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

    // The defaults row takes the plenum's size and the root the last main
    // duct's: their diameters are not what the sizing chose.
    bool WouldRepeat() const {
        if (!sized_ || id_ == 0 || id_ == g.RootId) return false;
        const StartValues a = Start();
        const EndValues e = End();
        return Same(a.vt, start_.vt) && Same(a.qdry, start_.qdry) && Same(a.width, start_.width) &&
               Same(a.gaugeChange, start_.gaugeChange) && a.shape == start_.shape && a.fixedSize == start_.fixedSize &&
               Same(e.dia, end_.dia) && Same(e.effectiveDiameter, end_.effectiveDiameter);
    }

    struct VelocityInputValues {
        std::uint32_t dia, width, gaugeChange, qscaled, qdry;
        Int shape;
        bool operator==(const VelocityInputValues&) const = default;
    };
    VelocityInputValues VelocityInputs(Single gaugeChange) const {
        const auto bits = [](Single v) { return std::bit_cast<std::uint32_t>(v); };
        return {bits(g.Dia[id_]),     bits(g.Width[id_]), bits(gaugeChange),
                bits(g.Qscaled[id_]), bits(g.Qdry[id_]),  g.Shape[id_]};
    }

    Int id_;
    bool sized_ = false;
    int sizes_ = 0;
    StartValues start_{};
    EndValues end_{};
    struct {
        bool computed = false;
        VelocityInputValues inputs{};
    } velocity_;
};

// 19-20. A duct without size or target velocity cannot stay fixed; sizing
// picks a listed diameter for the target velocity.
void SizeTheDuct(Int id, Sizings& sizings) {
    if (Unsized(id) || g.Vt[id] < 1) g.FixedSize[id] = kFalse;
    if (!((g.AutomaticDuctSizing != 0 && g.FixedSize[id] == 0) || Unsized(id))) return;
    if (FnSizingNeeded(id)) sizings.Size();
    CheckTargetVelocityRangeAt(id, FnDensityFactor(id));
    if (!(g.Shape[id] >= 2 && !Unsized(id))) sizings.SizeAgain();
    if (g.EffectiveDiameter[id] < 0.001f) g.EffectiveDiameter[id] = g.Dia[id];
}

// 21. Density for friction and the hydraulic diameter of the section.
void PrepareFriction(DuctStep& s) {
    s.df = FnDensityFactor(s.id);
    ComputeHydraulicDiameter(g.EffectiveDiameter[s.id], g.Dia[s.id], g.Width[s.id], g.Shape[s.id]);
}

// 22. While correction factors are derived, a hood's airflow is its measured
// velocity over its area.
void TakeMeasuredHoodAirflow(const DuctStep& s) {
    const Int id = s.id;
    if (s.branchEntry && g.ComputeFcorrNow != 0 && g.Vmeas[id] > 0) {
        g.Qdry[id] = g.Vmeas[id] * g.Area[id] / FnActualPerStandardVolume(id);
        g.Qvar303[id] = g.Qdry[id];
        g.Qscaled[id] = g.Qdry[id];
    } else {
        g.Qscaled[id] = FnFanFlowScale(id) * g.Qdry[id];
    }
}

// 24. Friction loss over the duct's length.
void ComputeFriction(DuctStep& s) {
    const Int id = s.id;
    ComputeFrictionFactor(id, s.df, g.Vint[id], g.EffectiveDiameter[id], g.Tdb[id], g.Roughness[id],
                          g.Ff[id]);
    s.Ffr = g.Ff[id] * g.Length[id] / 100;
}

// 26. Transition at the duct's upstream end; none into a duct of the same
// shape and nearly the same area, none where the duct feeds a junction.
void SetTransitionCoefficient(const DuctStep& s) {
    const Int id = s.id;
    ComputeTransitionLoss(id);
    const bool sameSection =
        g.Area[id] != 0 && Single(std::fabs(g.Area[id] - g.Area[s.down]) / g.Area[id]) < 0.01f;
    if (sameSection) {
        if (g.Shape[id] == g.Shape[s.down]) g.Ftransition[id] = 0;
    } else if (g.UPb1[s.down] + g.UPb2[s.down] > 0) {
        g.Ftransition[id] = 0;
    }
}

// 27. Round ducts are sized again at the final airflow. The check of the
// target velocity refreshes the density for the last time in the call for
// most ducts: from there on the refreshes form the pressure ratio again.
// Where a later step forms the ratio (the recompute's loss ratios), the
// refresh would change nothing: the velocity computation of step 23, or a
// sizing after it, left the density and the velocity pressure as it forms
// them.
void SizeRoundDuct(Int id, Sizings& sizings, PressureRatioLeftOut& leftOut) {
    const bool automatic = g.Shape[id] == 1 && g.AutomaticDuctSizing != 0 && g.FixedSize[id] == 0;
    if (automatic || Unsized(id)) sizings.SizeAgain();
    leftOut.End();
    if (FnPressureRatioLeftOut(id))
        CheckTargetVelocityRangeAt(id, FnDensityFactor(id));
    else
        CheckTargetVelocityRange(id);
}

// 30, 35. Sum of the duct's loss coefficients; the correction coefficients
// from measured values count only where the duct's measured end pressure is used.
void SumLossCoefficients(const DuctStep& s) {
    const Int id = s.id;
    const Single m = FnUseMeasuredSPend(id) != 0 ? 1 : 0;
    g.SumCF[id] = g.Fhood[id] + g.FentryJunction[id] + (g.Fcorr[id] + g.FcorEntr[id]) * m + s.Fels +
                  s.Ffr + g.Fmisc[id] + g.DamperCoefficient[id];
}

// 31-32. Run static pressure of the duct; a fixed loss (hood filter, device)
// belongs only to hood ends and devices computed as ducts.
void SetRunStaticPressure(const DuctStep& s) {
    const Int id = s.id;
    if (s.branchEntry || s.airCleaner) g.SPfixed[id] = FnOnFanSide(g.SPfixed[id], s.sign);
    else g.SPfixed[id] = 0;
    g.SPrun[id] = s.sign * g.SumCF[id] * g.VP[id] + g.SPslot[id] + g.SPfixed[id];
    g.SPrun[0] = 0;
    g.SPvar337[id] = 0;
}

// 33.2 The duct after a device carries the device's velocity pressure and
// cross-section at the device's outlet.
void HandSectionToUpstreamAirCleaner(const DuctStep& s) {
    const Int id = s.id;
    if (IsAirCleanerId(s.collin)) {
        g.VP[s.collin] = g.VP[id];
        g.Dia[s.collin] = g.Dia[id];
        g.Width[s.collin] = g.Width[id];
        g.Shape[s.collin] = g.Shape[id];
    } else if (!s.branchEntry) {
        g.Fhood[id] = 0;
    }
}

// 33. Static pressure at the duct's downstream end: a hood end starts from
// its run loss alone; every other duct adds its run loss and the junction
// loss to the pressures its upstream ducts deliver (before the fan), or
// builds on the duct downstream of it (after the fan).
void SetDuctStaticPressure(DuctStep& s, bool velocityHeld) {
    const Int id = s.id;
    if (s.branchEntry) {
        g.SPrun[id] = -g.SumCF[id] * g.VP[id] + g.SPslot[id] + g.SPfixed[id];
        g.DuctSP[id] = g.SPrun[id];
        g.SPvar337[id] = 0;
        return;
    }
    if (velocityHeld)
        ComputeJunctionLossesWithVelocityHeld(id);
    else
        ComputeJunctionLosses(id);
    g.DuctSP[0] = 0;
    HandSectionToUpstreamAirCleaner(s);
    Single TPin = 0, VPin = 0, SPin = 0;
    Flag branchEntry = s.branchEntry ? kTrue : kFalse;
    ComputeDuctPressures(id, s.sign, branchEntry, TPin, VPin, SPin);

    const bool fedByDeviceBeforeFan = IsAirCleanerId(s.collin) && s.sign == -1;
    const bool feedsDeviceAfterFan = s.down > 0 && IsAirCleanerId(s.down) && s.sign == 1;
    if (fedByDeviceBeforeFan || feedsDeviceAfterFan) {
        g.DuctSP[id] = s.sign == 1 ? g.DuctSP[s.down] + g.SPrun[id] : SPin + g.SPrun[id];
    } else if (s.sign == -1) {
        g.DuctSP[id] = TPin + g.SPrun[id] - g.VP[id] + g.SPvar337[id];
    } else if (id == g.RootId) {
        g.DuctSP[id] = 0;
        g.VP[id] = g.VP[g.UPcoll[id]];
    } else {
        g.DuctSP[id] = g.DuctSP[s.down] + g.VP[s.down] + g.SPrun[id] - g.VP[id] +
                       std::fabs(g.SPvar337[s.down]);
    }
}

// 34. On a single run the junction pressure is the duct's own.
void SetJunctionStaticPressure(const DuctStep& s) {
    if (s.upLeft + s.dnRt == 0 && s.collin > 0) g.JunctionSP[s.id] = g.DuctSP[s.id];
}

// 36. Element 0 stands for an absent link and must add nothing.
void ClearDefaultsRowOfResults() {
    g.Qint[0] = 0;
    g.Qfinal[0] = 0;
    g.MeasSPend[0] = 0;
    g.MeasSPh[0] = 0;
    g.DuctSP[0] = 0;
    g.Qvar303[0] = 0;
}

}  // namespace

void ComputeDuct(Int id, Flag /*flag*/) {
    DuctStep s;
    s.id = id;
    PressureRatioLeftOut leftOut(id);       // until step 27
    SetFanSide(s);                          // 1
    CopyLastMainDuctToRoot();               // 2
    SetEntryAngle(id);                      // 3
    // 4, refreshing the density factor, is left to step 6, which refreshes
    // it first thing: nothing between reads what the refresh writes.
    ReadLinks(s);                           // 5
    // Up to the mixing of the duct's air (step 15) nothing changes upstream
    // of the duct but the hand-over at the fan (steps 12 and 13, which give
    // the fan and the ducts after it their airflow), and from there on
    // nothing but the junction losses (step 33), whose repairs are those a
    // refresh makes: the first refresh of the duct (step 6) repairs the
    // upstream ducts for all that follow.
    UpstreamRepairsMade upstreamRepairs(id);
    TakeHoodAirflow(s);                     // 6
    RepairModelDefaults(id);                // 7
    ClearUpstreamAirCleaner(s);             // 8
    ReadDownstreamJunction(s);              // 9
    RepairAirAndWall(id);                   // 10, 11
    HandOverAtFan(id);                      // 12
    TakeFanAirflowAfterFan(id);             // 13
    if (id == kFanInletId || id == kFanOutletId || FnIsUpstreamOf(kFanId, id)) upstreamRepairs.Renew();
    const UpstreamWeights upstream = SumUpstreamAirflow(s);  // 14
    SetAirflowAndStateOfAir(s, upstream);   // 15
    FloorIntermediateAirflow(id);           // 16
    SetJunctionEntryCoefficient(s);         // 17
    SetHoodEntryCoefficient(s);             // 18
    Sizings sizings(id);
    SizeTheDuct(id, sizings);               // 19, 20
    PrepareFriction(s);                     // 21
    TakeMeasuredHoodAirflow(s);             // 22
    if (!sizings.VelocityStillHolds()) ComputeVelocityAndVP(id);  // 23
    const int sizesBefore27 = sizings.sizes();
    ComputeFriction(s);                     // 24
    // 25, the velocity computed again, changes nothing: the friction writes
    // only Ff, which the velocity computation does not read, and a velocity
    // computation right after another rewrites the same values (but the
    // pressure ratio, left out until step 27).
    SetTransitionCoefficient(s);            // 26
    SizeRoundDuct(id, sizings, leftOut);    // 27
    // The velocity of step 23 holds on, unless step 27 sized the duct anew
    // (which holds where its own velocity computation still does): the steps
    // up to the junction losses write none of its inputs (the slot of a duct
    // without upstream ducts may give it an airflow).
    const bool velocityHeld =
        (sizings.sizes() == sizesBefore27 || sizings.VelocityStillHolds()) && FnHasUpstream(id) != 0;
    ComputeSlotVelocityAndSP(id);           // 28
    s.Fels = FnEquivalent90Elbows(id) * g.Fel[id];  // 29
    SumLossCoefficients(s);                 // 30
    SetRunStaticPressure(s);                // 31, 32
    SetDuctStaticPressure(s, velocityHeld); // 33
    SetJunctionStaticPressure(s);           // 34
    SumLossCoefficients(s);                 // 35
    ClearDefaultsRowOfResults();            // 36
}

}  // namespace tml
