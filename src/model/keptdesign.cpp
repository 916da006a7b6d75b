#include "model/keptdesign.h"

#include "model/store.h"

namespace tml {

namespace {

constexpr int kDeviceSlots = 10;

}  // namespace

void KeepDesignOfSystem() {
    for (int id = 1; id <= kMaxDuctId; ++id) {
        DuctDesign& d = g.KeptDuctDesign[id];
        if (d.kept || g.IdInUse[id] == kFalse) continue;
        d = {true,         g.Qinput[id],   g.Qinputbasis[id], g.Fhood[id], g.FixedSize[id], g.SlotComputedVariable[id],
             g.Vslot[id],  g.Lslot[id],    g.Hslot[id]};
    }
    for (int n = 1; n <= kDeviceSlots; ++n) {
        DeviceDesign& d = g.KeptDeviceDesign[n];
        if (d.kept) continue;
        d = {true, g.AirCleanerKnownSP[n], g.AirCleanerKnownAirflow[n], g.AirCleanerKnownDensityFactor[n],
             g.AirCleanerKnownHumidityRatio[n]};
    }
}

bool RestoreDesignOutOfMeasuredMode() {
    if (g.UseMeasuredValues != kFalse || g.ComputeFcorrNow != kFalse) return false;
    bool restored = false;
    for (int id = 1; id <= kMaxDuctId; ++id) {
        DuctDesign& d = g.KeptDuctDesign[id];
        if (!d.kept) continue;
        g.Qinput[id] = d.Qinput;
        g.Qinputbasis[id] = d.Qinputbasis;
        g.Fhood[id] = d.Fhood;
        g.FixedSize[id] = d.FixedSize;
        g.SlotComputedVariable[id] = d.SlotComputedVariable;
        g.Vslot[id] = d.Vslot;
        g.Lslot[id] = d.Lslot;
        g.Hslot[id] = d.Hslot;
        d = {};
        restored = true;
    }
    for (int n = 1; n <= kDeviceSlots; ++n) {
        DeviceDesign& d = g.KeptDeviceDesign[n];
        if (!d.kept) continue;
        g.AirCleanerKnownSP[n] = d.KnownSP;
        g.AirCleanerKnownAirflow[n] = d.KnownAirflow;
        g.AirCleanerKnownDensityFactor[n] = d.KnownDensityFactor;
        g.AirCleanerKnownHumidityRatio[n] = d.KnownHumidityRatio;
        d = {};
        restored = true;
    }
    return restored;
}

void ForgetKeptDesign() {
    g.KeptDuctDesign.fill({});
    g.KeptDeviceDesign.fill({});
}

}  // namespace tml
