#include "engine/corrections.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/density.h"
#include "engine/fanpressure.h"
#include "engine/geometry.h"
#include "engine/lossratios.h"
#include "engine/measured.h"
#include "engine/pressures.h"
#include "engine/system.h"
#include "model/errors.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"

namespace tml {

namespace {

// An observed ratio that the measurements could form (999 marks one that
// they could not; it must never be taken for a loss).
bool IsObserved(Single x) { return x != kCannotBeFormed; }

// Measured static pressures are read as magnitudes and given the sign of the
// duct's side of the fan, as the loss ratios read them: a reading typed
// without its minus sign means the same suction.
Single SignedMeasuredSPend(Int id, Int s) { return static_cast<Single>(s * std::fabs(g.MeasSPend[id])); }

// A hood end without a measured velocity takes the velocity of a measured
// straight continuation (one or two ducts down, with no side branch) by
// continuity of the airflow.
// Otherwise it keeps the velocity of the airflow the model gave it, that of
// the model the derivation started from (ComputeAirflowsFromInputBasis).
void CarryMeasuredVelocityToHood(Int id) {
    if (g.Vmeas[id] >= 0.1f) {
        g.Vint[id] = g.Vmeas[id];
        return;
    }
    Single carried = 0;
    Int d = g.DownId[id];
    if (g.Vmeas[d] > 0 && g.Area[d] > 0 && g.Area[id] > 0 && g.UPb1[d] == 0 && g.UPb2[d] == 0 &&
        g.UPcoll[d] == id) {
        carried = g.Vmeas[d] * g.Area[d] / g.Area[id];
    }
    if (carried == 0) {
        Int d2 = g.DownId[d];
        if (g.Vmeas[d2] > 0 && g.Area[d2] > 0 && g.Area[id] > 0 && g.UPb1[d2] == 0 && g.UPb2[d2] == 0) {
            carried = g.Vmeas[d2] * g.Area[d2] / g.Area[id];
        }
    }
    if (carried != 0) g.Vint[id] = carried;
}

// A hood read without a velocity, none carried to it, that had an airflow
// where the derivation started: its airflow is its design's, which the
// recompute works out (FnDesignAirflowInModes).
bool KeepsStartAirflow(Int id) {
    return g.QdryAtDerivationStart[id] >= 0.1f && !FnHoodVelocityRead(id);
}

// Hood end: airflow from the measured velocity, hood coefficient from the
// measured hood static pressure, run correction from the measured end
// static pressure. False when the duct has no velocity pressure to relate
// them to.
bool CorrectHood(Int id) {
    CarryMeasuredVelocityToHood(id);
    const bool startAirflow = KeepsStartAirflow(id);
    // The airflow of its design is the one the recompute before gave it,
    // at the density the model gives it there: worked out again at the
    // measured end pressure, it would differ from the recompute's by the
    // density between the two, and the factors would not settle.
    const Single designAirflow = g.Qdry[id];
    if (startAirflow) g.Vint[id] = designAirflow * FnActualPerStandardVolume(id) / g.Area[id];
    g.QactFinal[id] = g.Vint[id] * g.Area[id];
    g.Qinputbasis[id] = 3;  // measured velocity
    g.Qinput[id] = g.QactFinal[id];
    g.Qdry[id] = startAirflow ? designAirflow : g.QactFinal[id] / FnActualPerStandardVolume(id);
    g.Qvar303[id] = g.Qdry[id];
    g.Qint[id] = FnFanFlowScale(id) * g.Qdry[id];
    g.Qfinal[id] = g.Qint[id];
    ComputeVelocityAndVP(id);
    Single vp = g.VP[id];
    if (vp == 0) return false;

    // The observed hood ratio is the hood's loss beyond the velocity
    // pressure, measured a few diameters down the duct and behind any hood
    // filter. The stored coefficient counts the velocity pressure in (it is
    // 1 + the entry loss), and holds neither the duct friction up to the
    // measuring point nor the filter's fixed loss, which the model adds by
    // itself.
    // The ratio is in actual velocity pressures, as the model's hood ratio.
    const Single vpa = g.VPactual[id] > 0 ? g.VPactual[id] : vp;
    if (IsObserved(g.ObsXh[id]) && g.ObsXh[id] > 0) {
        double friction = g.NumberDiaOfFrictionDownstreamFromHoods * g.Dia[id] / 12.0 * g.Ff[id] / 100;
        double filter = std::fabs(g.SPfixed[id]) / vpa;
        g.Fhood[id] = static_cast<Single>(1 + g.ObsXh[id] - friction - filter);
    }

    if (g.MeasSPend[id] != 0 && g.ObsXrun[id] != 0 && IsObserved(g.ObsXrun[id])) {
        g.Fcorr[id] = g.ObsXrun[id] - g.Xrun[id];
    } else {
        g.Fcorr[id] = 0;
    }
    return true;
}

// The static pressure at the very end of a duct, past its junction entry,
// as its measurement gives it (the model's where it has none).
double MeasuredSPAtEnd(Int x, Int s) {
    if (g.MeasSPend[x] == 0) return g.SPJ[x];
    return FnMeasuredSPAtRunEnd(x) + s * g.FentryJunction[x] * g.VPactual[x];
}

// Air-cleaning device: the rise of suction across it, measured, becomes its
// known pressure drop (less its fixed part) at the airflow, density and
// humidity it now carries, so that the device gives back that drop. The
// drop is what the device adds to the pressure at its inlet, as the model
// forms that pressure from the measured pressure of the duct feeding it
// (nothing measured there: no pressure), not its whole end pressure.
// Without a reading of its own nothing was measured across the device: its
// known point stays the user's. Forming it from the model's own outlet
// pressure would feed the device's last drop back into the next, and the
// factors would not settle.
void CorrectAirCleaner(Int id, Int n, Int s) {
    if (g.MeasSPend[id] == 0) return;
    g.AirCleanerKnownDensityFactor[n] = g.DenF[id];
    g.AirCleanerKnownAirflow[n] = g.Qfinal[id];
    g.AirCleanerKnownHumidityRatio[n] = g.H2O[id];
    const double end = MeasuredSPAtEnd(id, s);
    Int sign = s;
    Flag branchEntry = kFalse;
    Single tpIn = 0, vpIn = 0, spIn = 0;
    ComputeDuctPressures(id, sign, branchEntry, tpIn, vpIn, spIn);
    const double drop = std::fabs(end - spIn);
    g.AirCleanerKnownSP[n] = static_cast<Single>(std::fabs(drop - std::fabs(g.AirCleanerSPfixed[n])));
    // The device ends at the measured pressure, as every other measured duct.
    g.DuctSP[id] = static_cast<Single>(end);
}

// The suction a duct entering a junction shows at the junction: its
// measured end static pressure carried to its end, with its entry loss.
double JunctionSuction(Int x, Int s) { return -MeasuredSPAtEnd(x, s); }

// Entry corrections that raise every duct meeting at the junction id enters
// to the largest suction found there, each in its own velocity pressures.
void CorrectJunctionEntry(Int id, Int s) {
    Int c = 0, b1 = 0, b2 = 0, side = 0;
    Flag noBranches = 0;
    GetDownstreamJunction(id, c, b1, b2, side, noBranches);
    if (g.VP[id] == 0 || (b1 == 0 && b2 == 0)) {
        g.FcorEntr[id] = 0;
    } else {
        // The largest suction of the ducts that meet there; an absent link
        // brings none.
        double m = -1e30;
        for (Int x : {b1, b2, c}) {
            if (x == 0) continue;
            double t = JunctionSuction(x, s);
            if (t > m) m = t;
        }
        if (g.MeasSPend[id] != 0 && g.Vmeas[id] != 0 && g.VP[id] != 0) {
            g.FcorEntr[id] = static_cast<Single>((m - JunctionSuction(id, s)) / g.VP[id]);
        } else {
            g.FcorEntr[id] = 0;
        }
        for (Int x : {c, b1, b2}) {
            if (g.VP[x] > 0) g.FcorEntr[x] = static_cast<Single>((m - JunctionSuction(x, s)) / g.VP[x]);
        }
    }
    g.FcorEntr[0] = 0;
}

}  // namespace

void ComputeFcorrFromMeasuredValues(Int id) {
    if (g.ComputeFcorrNow == 0) return;

    // The measured system has the sizes it was built with; slots are taken
    // into the hood coefficient.
    g.FixedSize[id] = kTrue;
    g.Vslot[id] = 0;
    g.SPslot[id] = 0;
    g.SlotArea[id] = 0;
    g.SPvar337[id] = 0;
    Int s = 0;
    GetFanSideSign(id, s);
    if (g.MeasSPend[id] != 0) g.DuctSP[id] = SignedMeasuredSPend(id, s);
    ComputeVelocityAndVP(id);
    if (g.Area[id] == 0) {
        g.Fcorr[id] = 0;
        g.FcorEntr[id] = 0;
        return;
    }

    Int n = g.AirCleanerNo[id];
    if (FnIsBranchEntry(id) != 0) {
        if (!CorrectHood(id)) return;
    } else if (n > 0) {
        CorrectAirCleaner(id, n, s);
    } else {
        // A run is observed only between measured end pressures; the fan
        // has no run of its own.
        if (g.MeasSPend[id] != 0 && id != kFanId && g.ObsXrun[id] != 0 && IsObserved(g.ObsXrun[id])) {
            g.Fcorr[id] = g.ObsXrun[id] - g.Xrun[id];
        } else {
            g.Fcorr[id] = 0;
            return;
        }
    }
    CorrectJunctionEntry(id, s);
}

void ComputeFcorrForAllDucts() {
    if (g.ComputeFcorrNow != 0) KeepDesignOfSystem();
    ForEachDuctInComputeOrder(ComputeFcorrFromMeasuredValues, true);
}

namespace {

// Every value a derivation sets that the model then computes with.
std::vector<double> CorrectionFactors() {
    std::vector<double> factors;
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
        const Int id = g.IdsInUseList[i];
        // A hood read without a velocity keeps its standard airflow; its
        // actual one follows the density as the pressures settle.
        const double airflow = FnIsBranchEntry(id) != 0 && g.Vmeas[id] < 0.1f ? g.Qdry[id] : g.Qinput[id];
        for (double v : {double(g.Fcorr[id]), double(g.FcorEntr[id]), double(g.Fhood[id]), airflow})
            factors.push_back(v);
    }
    for (int n = 1; n <= 10; ++n) {
        for (double v : {double(g.AirCleanerKnownSP[n]), double(g.AirCleanerKnownAirflow[n]),
                         double(g.AirCleanerKnownDensityFactor[n])})
            factors.push_back(v);
    }
    return factors;
}

bool FactorsSettled(const std::vector<double>& before, const std::vector<double>& after) {
    if (before.size() != after.size()) return false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const double scale = std::max({1.0, std::fabs(before[i]), std::fabs(after[i])});
        if (!(std::fabs(after[i] - before[i]) <= 1e-4 * scale)) return false;
    }
    return true;
}

// A derivation starts from the model without correction factors, whatever an
// earlier one left. A duct without a reading counts with the pressure the
// model last computed for it (the derivation holds it), and where this
// derivation forms no factor a duct keeps the one it had (a run whose
// observed ratio cannot be formed its entry correction, a hood without a
// measured static pressure its coefficient, a device without a reading its
// known point), which the passes then count: both left by another
// derivation, of other readings, gave other factors for the same readings
// (a hood modelled at 889 acfm for 503 measured). So the design values a
// derivation writes over come back, the run and entry corrections are
// cleared, and the model is computed as measured mode computes it before the
// derivation starts. In a project opened with factors the hoods' standard
// airflows are among those values: the file gives each hood the basis of a
// measured velocity, which no pass forms an airflow from, so a pass keeps
// the one it finds, and the one an earlier derivation left gave the same
// readings other factors (FcorEntr 0.088 for 0.121). A hood read without a velocity keeps the airflow this
// model gives it: the design's, never the default airflow nor what an
// earlier derivation left.
void StartFromNoCorrectionFactors() {
    PutBackKeptDesign();
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
        const Int id = g.IdsInUseList[i];
        g.Fcorr[id] = 0;
        g.FcorEntr[id] = 0;
    }
    g.ComputeFcorrNow = kFalse;
    // The model the derivation starts from is the one measured mode
    // computes, not the end of the derivation before: nothing of that one
    // is left for the recompute to take for a derivation ended, and to
    // complete the inputs after.
    g.QdryAtDerivationStart.fill(0);
    g.LeftOutOfDerivation.clear();
    ComputeSystem();
    KeepAirflowsTheDerivationStartsFrom();
}

// Whether a model value gives back a reading (both taken as magnitudes).
bool Reproduces(double model, double measured) {
    return std::fabs(std::fabs(model) - std::fabs(measured)) <= kReproducedWithin * std::fabs(measured);
}

// The hoods whose readings the model does not give back once the
// compute-now mode is over, as the user ends it and the next refresh
// computes; the model is left as it was.
std::vector<HoodNotReproduced> HoodsNotReproduced() {
    std::vector<HoodNotReproduced> departing;
    WithModelUnchanged([&departing] {
        MeasuredModeTick();
        try {
            ComputeSystem();
        } catch (const RuntimeError&) {
            return;  // the project's error, told by the refresh that computes it
        }
        for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
            const Int id = g.IdsInUseList[i];
            if (id == kFanId || FnIsBranchEntry(id) == 0) continue;
            HoodNotReproduced hood{id};
            hood.staticPressure = g.MeasSPh[id] != 0 && !Reproduces(g.SPH[id], g.MeasSPh[id]);
            hood.velocity = g.Vmeas[id] >= 0.1f && (!Reproduces(g.Vel[id], g.Vmeas[id]) ||
                                                    !Reproduces(g.QactFinal[id], double(g.Vmeas[id]) * g.Area[id]));
            hood.noVelocityRead = g.Vmeas[id] < 0.1f;
            hood.noEndSPRead = g.MeasSPend[id] == 0;
            if (hood.staticPressure || hood.velocity) departing.push_back(hood);
        }
    });
    return departing;
}

// Whether every value a derivation sets that the model then computes with
// (and a project file holds) is a number.
bool FactorsAreNumbers() {
    const auto number = [](Single v) { return std::isfinite(v); };
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
        const Int id = g.IdsInUseList[i];
        for (Single v : {g.Fcorr[id], g.FcorEntr[id], g.Fhood[id], g.Qinput[id], g.Qdry[id]})
            if (!number(v)) return false;
    }
    for (int n = 1; n <= 10; ++n)
        for (Single v : {g.AirCleanerKnownSP[n], g.AirCleanerKnownAirflow[n], g.AirCleanerKnownDensityFactor[n],
                         g.AirCleanerKnownHumidityRatio[n]})
            if (!number(v)) return false;
    return true;
}

}  // namespace

CorrectionFactorsDerived ComputeCorrectionFactorsNow() {
    const std::unique_ptr<Store> asItWas = SnapshotStore();
    // The design's switches come back when the mode ends.
    KeepDesignSwitches();
    g.UseMeasuredValues = kTrue;
    g.AutomaticDuctSizing = kFalse;
    g.UseDampers = kFalse;
    StartFromNoCorrectionFactors();
    g.ComputeFcorrNow = kTrue;

    CorrectionFactorsDerived derived;
    while (derived.derivations < kMaxCorrectionDerivations && !derived.settled) {
        ComputeSystem();
        const std::vector<double> before = CorrectionFactors();
        ComputeFcorrForAllDucts();
        // What the derivation gave the ducts it leaves out is what they keep
        // from here on.
        g.LeftOutOfDerivation.clear();
        ++derived.derivations;
        if (!FactorsAreNumbers()) {
            RestoreStore(*asItWas);
            derived.formed = false;
            return derived;
        }
        derived.settled = FactorsSettled(before, CorrectionFactors());
    }
    ComputeSystem();
    KeepMeasuredModeOnlyWithFactors();
    if (derived.settled) derived.notReproduced = HoodsNotReproduced();
    return derived;
}

std::string FnCorrectionsNotFormedText() {
    return "The correction factors cannot be derived: with its values and the measured values the model gives "
           "values that are no numbers (the project cannot be computed with its values). Nothing was changed. "
           "Mend the value the system cannot be computed with (a value far outside its limits), then compute the "
           "Fcorr values again.";
}

std::string FnCorrectionsNotSettledText(const CorrectionFactorsDerived& derived) {
    return "The correction factors did not settle after " + std::to_string(derived.derivations) +
           " derivations: the model may not reproduce the measured values. Check the measured values for "
           "readings that contradict each other.";
}

namespace {

// "hood 10", "hood 10 and hood 20", "hood 10, hood 20 and hood 30".
template <class Part>
std::string ListOfHoods(const std::vector<HoodNotReproduced>& hoods, Part&& part) {
    std::string list;
    for (std::size_t k = 0; k < hoods.size(); ++k) {
        if (k > 0) list += k + 1 == hoods.size() ? " and " : ", ";
        list += part(hoods[k]);
    }
    return list;
}

bool LacksAReading(const HoodNotReproduced& h) { return h.noVelocityRead || h.noEndSPRead; }

}  // namespace

std::string FnCorrectionsNotReproducedText(const CorrectionFactorsDerived& derived) {
    const std::string hoods = ListOfHoods(derived.notReproduced, [](const HoodNotReproduced& h) {
        std::string what = "hood " + std::to_string(h.id) + " (";
        if (h.staticPressure) what += h.velocity ? "static pressure, velocity and airflow" : "static pressure";
        else what += "velocity and airflow";
        return what + ")";
    });
    std::string text =
        "The correction factors settled, but the model with them does not reproduce the measured values of " +
        hoods + ".";
    std::vector<HoodNotReproduced> contradicting;
    for (const HoodNotReproduced& h : derived.notReproduced) {
        if (!LacksAReading(h)) {
            contradicting.push_back(h);
            continue;
        }
        text += " Hood " + std::to_string(h.id) + " has ";
        if (h.noVelocityRead) text += h.noEndSPRead ? "no measured velocity and no static pressure measured at its end"
                                                    : "no measured velocity";
        else text += "no static pressure measured at its end";
        text += ": the factors cannot make the model give back its readings without ";
        text += h.noVelocityRead && h.noEndSPRead ? "them." : "it.";
    }
    if (contradicting.size() == derived.notReproduced.size())
        return text + " Check the measured values for readings that contradict each other.";
    if (contradicting.empty()) return text;
    return text + " Check the measured values of " +
           ListOfHoods(contradicting, [](const HoodNotReproduced& h) { return "hood " + std::to_string(h.id); }) +
           " for readings that contradict each other.";
}

std::string FnMeasuredBasisNote() {
    int hoods = 0, measured = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (id == kFanId || g.IdInUse[id] != kTrue) continue;
        if (FnIsBranchEntry(id) != 0) ++hoods;
        bool hasMeasurement = g.Vmeas[id] > 0 || g.MeasSPh[id] != 0 || g.MeasSPend[id] != 0;
        if (g.Fcorr[id] != 0 && hasMeasurement) ++measured;
    }
    return measured > hoods / 3.0 ? "Based on measured values" : "";
}

}  // namespace tml
