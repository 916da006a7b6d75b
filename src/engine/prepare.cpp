#include "engine/prepare.h"

#include <cmath>
#include <cstdlib>

#include "engine/aircleaners.h"
#include "engine/airflowbasis.h"
#include "engine/fanpressure.h"
#include "engine/hoods.h"
#include "engine/system.h"
#include "model/keptdesign.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/variables.h"

namespace tml {

namespace {

// The elbow geometry (sections, R/D) is not filled here: its default
// follows the duct's size and velocity whenever it is read
// (FnElbowSectionsOf), since a duct is often prepared before it has a
// diameter, and the project file keeps no geometry that would hold a
// default taken then.
void FillElbowDefaults(Int id) {
    if (g.Fel[id] == 0) g.Fel[id] = g.Fel[0];
}

// A new hood end takes the default hood coefficient, state of the air and
// input airflow; an input airflow already typed is kept with its basis and
// the hood's temperature and humidity. airflowOfModes: an input airflow of
// 0 may be the one a derivation of correction factors gave the hood (while
// it runs, and as the end of the modes finds it, in the design kept then
// too): a hood made while it ran has none until a velocity is read at it,
// which does not make it new again. Such a hood keeps the air and the basis
// it holds (the defaults its first preparation gave it, or what the user
// gave since) in every preparation as in the open of its file: the file
// holds them, not the defaults row's basis, which the user may have picked
// anew in between. Only a hood just made takes the defaults row's air and
// basis: one without an entry coefficient yet (a number not used before, a
// main or a device made a hood end) or without any air (the ducts of a new
// system, given their coefficients already). A hood left on the basis of a
// measured velocity, which would give the default airflow none, takes it
// as dry air at NTP, the basis its label showed while no velocity was read
// at it.
void FillHoodDefaults(Int id, bool airflowOfModes) {
    const bool made = g.Fhood[id] == 0 || (g.Tdb[id] == 0 && g.H2O[id] == 0);
    if (g.Fhood[0] == 0) g.Fhood[0] = g.DefaultHoodEntryCoefficient;
    if (g.Fhood[id] == 0) g.Fhood[id] = g.Fhood[0];
    if (g.Qinput[id] == 0) {
        if (made || !airflowOfModes) {
            g.H2O[id] = g.H2O[0];
            g.Tdb[id] = g.Tdb[0];
            g.Qinputbasis[id] = g.Qinputbasis[0];
        } else if (g.Qinputbasis[id] == kBasisMeasuredVelocity) {
            g.Qinputbasis[id] = kBasisDryAirNtp;
        }
        g.Qinput[id] = g.DefaultMinimumAirflow;
    }
    Single qAltitude = 0, qDuct = 0;
    ComputeAirflowsFromInputBasis(id, qAltitude, qDuct);
}

// An air-cleaning device's loss is its own law: it has no wall and no
// elbows, and takes no defaults for them (the recompute would clear them
// again, and a save in between would write them).
bool IsListedDevice(Int id) { return g.AirCleanerNo[id] >= 1; }

// Defaults of a duct that has no airflow or no input airflow yet.
void FillDuctDefaults(Int id, bool airflowOfModes) {
    if (FnIsBranchEntry(id)) FillHoodDefaults(id, airflowOfModes);
    if (g.Roughness[0] == 0) g.Roughness[0] = 0.0004f;
    if (!IsListedDevice(id)) {
        if (g.Roughness[id] == 0) g.Roughness[id] = g.Roughness[0];
        if (g.Length[id] == 0) g.Length[id] = g.Length[0];
    }
    if (g.Shape[id] == 0) g.Shape[id] = 1;
    SetGaugeFromDefault(id);
}

// The angle a side branch enters at: its lateral angle, where it is given
// (small angles are taken as not given), else the default.
Single BranchEntryAngle(Int b) { return g.LateralAngle[b] < 14 ? g.LateralAngle[0] : g.LateralAngle[b]; }

// A side branch enters at its lateral angle; the straight continuation
// enters at 0 and carries the mean entry angle of the branches that join at
// its own upstream end, as each branch enters (worked out here: a branch of
// a higher number is prepared after the duct it joins, and one that took
// its place just now, a straight run before, still holds 0).
void SetJunctionAngles(Int id) {
    const Int down = g.DownId[id];
    const Int b1 = g.UPb1[id];
    const Int b2 = g.UPb2[id];
    const int branches = (b1 > 0 ? 1 : 0) + (b2 > 0 ? 1 : 0);
    if (g.UPb1[down] == id || g.UPb2[down] == id) {
        g.LateralAngle[id] = BranchEntryAngle(id);
        g.EntryAngle[id] = g.LateralAngle[id];
    } else if (g.UPcoll[down] == id) {
        g.EntryAngle[id] = 0;
        const auto entering = [](Int b) { return b > 0 ? BranchEntryAngle(b) : g.EntryAngle[b]; };
        g.LateralAngle[id] = branches > 0 ? (entering(b1) + entering(b2)) / Single(branches) : 0;
    } else {
        g.EntryAngle[id] = 0;
    }
}

// What the upstream ducts of a duct fed by others deliver (their airflows
// at actual conditions).
Single AirflowDelivered(Int id) { return g.Qint[g.UPcoll[id]] + g.Qint[g.UPb2[id]] + g.Qint[g.UPb1[id]]; }

// Where the upstream ducts deliver nothing yet (ducts just linked, a project
// computed no further), the duct takes the sum of their standard airflows,
// each upstream duct fed by others taking its own by the same rule: worked
// out here, as if the ducts upstream were prepared first, whatever their
// numbers (a device put before a duct of a lower number held none yet, and
// the open of the project's save gave the duct another airflow).
Single StandardAirflowFromUpstream(Int id, int depth = 0) {
    const auto standard = [depth](Int u) {
        if (u <= 0 || !FnHasUpstream(u) || depth >= kMaxWalkSteps) return g.Qdry[u];
        const Single delivered = AirflowDelivered(u);
        return delivered >= 0.1f ? delivered : StandardAirflowFromUpstream(u, depth + 1);
    };
    const Int coll = g.UPcoll[id], b1 = g.UPb1[id], b2 = g.UPb2[id];
    return FnFanFlowScale(coll) * standard(coll) + FnFanFlowScale(b2) * standard(b2) +
           FnFanFlowScale(b1) * standard(b1);
}

// The duct carries what its upstream ducts deliver; ducts dropped from the
// system deliver nothing.
void SumUpstreamAirflows(Int id) {
    const Int links[3] = {g.UPcoll[id], g.UPb1[id], g.UPb2[id]};
    for (Int u : links) {
        if (g.IdInUse[u] != kTrue) {
            g.Qint[u] = 0;
            g.Qdry[u] = 0;
            g.Qfinal[u] = 0;
        }
    }
    if (!FnHasUpstream(id)) return;
    g.Qdry[id] = AirflowDelivered(id);
    if (g.Qdry[id] < 0.1f) g.Qdry[id] = StandardAirflowFromUpstream(id);
}

// The duct has no airflow or no input airflow yet, and takes them from the
// defaults. While correction factors are derived, a hood made since the
// derivation started takes its airflow from the velocity read at it: left
// out of the derivation with none read or carried to it, it has none,
// whatever a velocity typed before gave it (typed and emptied again,
// 383,163 cfm stayed). One the derivation works out forms it in every
// recompute.
bool TakesDefaults(Int id) {
    // While factors are derived, a hood read with a velocity has its airflow
    // formed from the reading at every recompute, whatever its file holds
    // for it: an airflow beyond a number's range, written as 0, gave it the
    // default basis at the open of its save.
    if (g.ComputeFcorrNow != 0 && FnIsBranchEntry(id) != 0 && g.Vmeas[id] >= 0.1f) return false;
    const auto airflowOfNoReading = [id] {
        return g.ComputeFcorrNow != 0 && FnSkippedForCorrectionFactors(id) && FnIsBranchEntry(id) != 0 &&
               g.QdryAtDerivationStart[id] < 0.1f && !FnHoodVelocityRead(id);
    };
    return !(g.Qdry[id] >= 0.1f && g.Qinput[id] != 0) || airflowOfNoReading();
}

// PrepareDuctInputs; modesEnded: the measured modes have just ended, and
// the hoods' input airflows are still those they gave them.
void PrepareDuct(Int id, bool modesEnded) {
    if (id == 0 || g.IdInUse[id] != kTrue) return;
    if (g.Qdry[id] > 0.1f && g.Qinput[id] == 0 && FnIsBranchEntry(id)) g.Qinput[id] = g.Qdry[id];
    SetDuctType(id);
    if (!IsListedDevice(id)) FillElbowDefaults(id);
    SetDefaultMinimumVelocity(id);
    // A duct whose defaults cannot be worked out (a hood whose air cannot be)
    // still takes the angles and airflows of its place: the open of its file
    // completes them, and the project reopens as it was left. The first
    // error is still the edit's.
    std::optional<RuntimeError> failed;
    const bool airflowOfModes = modesEnded || g.ComputeFcorrNow != 0;
    if (TakesDefaults(id))
        RunKeepingFirstError(failed, [id, airflowOfModes] { FillDuctDefaults(id, airflowOfModes); });
    RunKeepingFirstError(failed, [id] {
        SetJunctionAngles(id);
        SumUpstreamAirflows(id);
    });
    if (failed) throw *failed;
}

}  // namespace

void PrepareDuctInputs(Int id) { PrepareDuct(id, false); }

std::optional<RuntimeError> PrepareProjectInputs() {
    std::optional<RuntimeError> first;
    // A hood just made takes its defaults before the slot step, which gives
    // a hood without air the default airflow: after that the preparation
    // would take it for a hood with inputs and leave it without them. Every
    // other duct is prepared once, after the slots, which are a hood's alone.
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] && FnIsBranchEntry(id) && TakesDefaults(id))
            RunKeepingFirstError(first, [id] { PrepareDuct(id, true); });
    // The slots of every duct as the open of a file completes them, then
    // the preparation the open runs after them: a duct fed by a hood whose
    // air cannot be worked out carries the airflow the slot step gave it.
    // The recompute redoes the slots of every duct it computes; a duct it
    // leaves out while factors are derived, or does not come to in a
    // project that cannot be computed, keeps these, as its file reopens
    // with them.
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id]) RunKeepingFirstError(first, [id] { ComputeSlotVelocityAndSP(id); });
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id]) RunKeepingFirstError(first, [id] { PrepareDuct(id, true); });
    return first;
}

std::optional<RuntimeError> EndMeasuredModesThatAreOff() {
    // A derivation ended leaves the airflows its hoods started from, and
    // what the ducts it left out kept, until the recompute after it.
    // Every recompute outside the modes asks: most find the airflows as a
    // program just started holds them, a block compare.
    bool derivationEnded = g.ComputeFcorrNow == 0 && !g.LeftOutOfDerivation.empty();
    if (g.ComputeFcorrNow == 0 && !derivationEnded && !g.QdryAtDerivationStart.all_bytes_zero())
        for (Int id = 1; id <= kMaxDuctId && !derivationEnded; ++id) derivationEnded = g.QdryAtDerivationStart[id] != 0;
    const bool restored = RestoreDesignOutOfMeasuredMode();
    if (!restored && !derivationEnded) return std::nullopt;
    return PrepareProjectInputs();
}

bool GiveLateralAngle(Int id, Single angle) {
    if (g.UPcoll[g.DownId[id]] == id) {
        g.EntryAngle[id] = 0;
        return false;
    }
    // The entry angle at once: a duct continuing straight below it, which
    // the preparation may come to first, takes its angle from it.
    g.LateralAngle[id] = angle;
    g.EntryAngle[id] = angle;
    return true;
}

void SetGaugeFromDefault(Int id) {
    const Int at = g.IdIdentity[id];
    const Int gauge = g.Ga[at];
    if (gauge == 0 || gauge == 99 || gauge == -99) {
        // Larger ducts are made of heavier sheet (a smaller gauge number).
        const Single d = g.EffectiveDiameter[at];
        const double base = g.DefaultGauge;
        double band = std::fabs(base);
        if (d >= 30.01f) band = std::trunc(std::fabs(base / 1.4));
        else if (d >= 18.01f) band = std::trunc(std::fabs(base / 1.2));
        else if (d >= 8.01f) band = std::trunc(std::fabs(base / 1.03));
        const Int chosen = CInt(band);
        g.Ga[at] = g.GaugeReducesDiameter == kTrue ? Int(-chosen) : chosen;
    }
    g.Ga[kFanId] = 0;
}

void SetDefaultMinimumVelocity(Int id) {
    if (g.Vt[id] != 0) return;
    const Single standard = g.Vt[0];
    if (FnIsDownstreamOfAirCleaner(id) && standard >= 2501) {
        // Cleaned air carries no dust that could settle: a lower velocity will do.
        const Single reduced = Single(std::floor(0.8 * standard / 100) * 100);
        g.Vt[id] = reduced == 0 ? standard : reduced;
    } else {
        g.Vt[id] = standard;
    }
}

}  // namespace tml
