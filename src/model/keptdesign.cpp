#include "model/keptdesign.h"

#include "model/store.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr int kDeviceSlots = 10;

// Each value a calibration replaces, paired with its kept copy: one list
// serves keeping and restoring, so neither can miss a value. The standard
// airflow is one: a hood whose basis is the measured velocity (a project
// opened with factors) computes with it as it stands.
template <class Visit>
void PairDuctValues(int id, DuctDesign& d, Visit&& visit) {
    visit(g.Qinput[id], d.Qinput);
    visit(g.Qinputbasis[id], d.Qinputbasis);
    visit(g.Qdry[id], d.Qdry);
    visit(g.Fhood[id], d.Fhood);
    visit(g.FixedSize[id], d.FixedSize);
    visit(g.SlotComputedVariable[id], d.SlotComputedVariable);
    visit(g.Vslot[id], d.Vslot);
    visit(g.Lslot[id], d.Lslot);
    visit(g.Hslot[id], d.Hslot);
}

template <class Visit>
void PairDeviceValues(int n, DeviceDesign& d, Visit&& visit) {
    visit(g.AirCleanerKnownSP[n], d.KnownSP);
    visit(g.AirCleanerKnownAirflow[n], d.KnownAirflow);
    visit(g.AirCleanerKnownDensityFactor[n], d.KnownDensityFactor);
    visit(g.AirCleanerKnownHumidityRatio[n], d.KnownHumidityRatio);
}

constexpr auto kKeep = [](const auto& live, auto& kept) { kept = live; };
constexpr auto kRestore = [](auto& live, const auto& kept) { live = kept; };

// Each switch measured mode sets, paired with its kept copy and with the
// value the mode gives it.
template <class Visit>
void PairSwitches(DesignSwitches& d, Visit&& visit) {
    visit(g.AutomaticDuctSizing, d.AutomaticDuctSizing, kFalse);
    visit(g.UseDampers, d.UseDampers, kFalse);
    visit(g.SetAirflowsAtFanLevel, d.SetAirflowsAtFanLevel, kFalse);
    visit(g.SPAffectsDensity, d.SPAffectsDensity, kTrue);
}

// Puts back the switches the mode set, each only while it stands as the mode
// set it: one the user changed since is the user's.
bool RestoreDesignSwitches() {
    DesignSwitches& d = g.KeptSwitches;
    if (!d.kept) return false;
    PairSwitches(d, [](Flag& live, Flag kept, Flag modes) {
        if (live == modes) live = kept;
    });
    d = {};
    return true;
}

}  // namespace

void KeepDesignSwitches() {
    DesignSwitches& d = g.KeptSwitches;
    if (d.kept) return;
    PairSwitches(d, [](Flag live, Flag& kept, Flag) { kept = live; });
    d.kept = true;
}

void KeepDesignOfDuct(Int id) {
    DuctDesign& d = g.KeptDuctDesign[id];
    if (d.kept) return;
    PairDuctValues(id, d, kKeep);
    d.kept = true;
}

void KeepDesignOfSystem() {
    for (int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != kFalse) KeepDesignOfDuct(static_cast<Int>(id));
    for (int n = 1; n <= kDeviceSlots; ++n) {
        DeviceDesign& d = g.KeptDeviceDesign[n];
        if (d.kept) continue;
        PairDeviceValues(n, d, kKeep);
        d.kept = true;
    }
}

namespace {

void RestoreAirState(int id, DuctDesign& d) {
    g.Tdb[id] = d.Tdb;
    g.H2O[id] = d.H2O;
    d.airKept = false;
    d.Tdb = d.H2O = 0;
}

}  // namespace

bool FnHoodAirIsMeasured(Int id) {
    if (g.UseMeasuredValues == kFalse && g.ComputeFcorrNow == kFalse) return false;
    return id >= 1 && id <= kMaxDuctId && g.IdInUse[id] != kFalse && FnIsBranchEntry(id) != kFalse &&
           (g.MeasTdb[id] != 0 || g.MeasHumRat[id] != 0);
}

void UseMeasuredAirStateOfHoods() {
    if (g.UseMeasuredValues == kFalse && g.ComputeFcorrNow == kFalse) return;
    for (int id = 1; id <= kMaxDuctId; ++id) {
        DuctDesign& d = g.KeptDuctDesign[id];
        if (!FnHoodAirIsMeasured(static_cast<Int>(id))) {
            if (d.airKept) RestoreAirState(id, d);
            continue;
        }
        if (!d.airKept) {
            d.Tdb = g.Tdb[id];
            d.H2O = g.H2O[id];
            d.airKept = true;
        }
        g.Tdb[id] = g.MeasTdb[id] != 0 ? g.MeasTdb[id] : d.Tdb;
        g.H2O[id] = g.MeasHumRat[id] != 0 ? g.MeasHumRat[id] : d.H2O;
    }
}

bool RestoreDesignOutOfMeasuredMode() {
    if (g.UseMeasuredValues != kFalse || g.ComputeFcorrNow != kFalse) return false;
    bool restored = RestoreDesignSwitches();
    // Every recompute outside the modes asks: most find nothing kept, a
    // block compare.
    if (g.KeptDuctDesign.all_bytes_zero() && g.KeptDeviceDesign.all_bytes_zero()) return restored;
    for (int id = 1; id <= kMaxDuctId; ++id) {
        DuctDesign& d = g.KeptDuctDesign[id];
        if (d.airKept) {
            RestoreAirState(id, d);
            restored = true;
        }
        if (!d.kept) continue;
        PairDuctValues(id, d, kRestore);
        d = {};
        restored = true;
    }
    for (int n = 1; n <= kDeviceSlots; ++n) {
        DeviceDesign& d = g.KeptDeviceDesign[n];
        if (!d.kept) continue;
        PairDeviceValues(n, d, kRestore);
        d = {};
        restored = true;
    }
    return restored;
}

void PutBackKeptDesign() {
    for (int id = 1; id <= kMaxDuctId; ++id) {
        DuctDesign& d = g.KeptDuctDesign[id];
        if (d.kept) PairDuctValues(id, d, kRestore);
    }
    for (int n = 1; n <= kDeviceSlots; ++n) {
        DeviceDesign& d = g.KeptDeviceDesign[n];
        if (d.kept) PairDeviceValues(n, d, kRestore);
    }
}

void ForgetKeptDesign() {
    g.KeptDuctDesign.fill({});
    g.KeptDeviceDesign.fill({});
    g.KeptSwitches = {};
    g.LeftOutOfDerivation.clear();
}

}  // namespace tml
