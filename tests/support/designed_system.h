#pragma once
// The measured round trip's system: the four-branch start-up system (hoods
// 10..40, junctions at mains 140, 240 and 340, the air-cleaning device 630,
// the fan chain) with design airflows, lengths, elbows and a device of known
// loss, computed; and "measurements" of it: the model's own hood velocities,
// hood static pressures and end static pressures, each off by a known factor.
#include <cmath>
#include <map>

#include "engine/corrections.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/startup_system.h"

namespace tml::testing {

inline constexpr Int kDesignedHoods[] = {10, 20, 30, 40};
inline constexpr Int kDesignedMeasured[] = {10, 20, 30, 40, 140, 240, 340, 630, 639, 641};

inline void BuildDesignedSystem() {
    BuildStartUpSystem();
    const float design[] = {800, 1000, 1200, 600};
    for (int i = 0; i < 4; ++i) {
        g.Qinput[kDesignedHoods[i]] = design[i];
        g.Length[kDesignedHoods[i]] = 20;
        g.NEL90[kDesignedHoods[i]] = 2;
    }
    for (Int id : {140, 240, 340, 639, 641}) g.Length[id] = 30;
    g.AirCleanerExponent[1] = 2;
    g.AirCleanerKnownSP[1] = 2;
    g.AirCleanerSPfixed[1] = 0.5f;
    ComputeSystem();
}

// Signed values as measured (suction negative), by duct.
struct Measurements {
    std::map<Int, double> hoodVelocity, hoodSP, endSP;
};

inline Measurements MeasurementsOffTheModel() {
    const float velocityFactor[] = {1.08f, 0.95f, 1.1f, 0.9f};
    const float hoodFactor[] = {1.2f, 0.9f, 1.1f, 1.05f};
    Measurements m;
    for (int i = 0; i < 4; ++i) {
        const Int h = kDesignedHoods[i];
        m.hoodVelocity[h] = g.Vint[h] * velocityFactor[i];
        m.hoodSP[h] = g.SPH[h] * hoodFactor[i];
    }
    bool up = true;
    for (Int id : kDesignedMeasured) {
        m.endSP[id] = g.SPbr[id] * (up ? 1.1f : 0.93f);
        up = !up;
    }
    return m;
}

// The designed system measured (the measurements typed as magnitudes, as
// the measured-data grids take them), its correction factors derived, and
// the measured-values mode off again.
inline void BuildCalibratedDesignedSystem() {
    BuildDesignedSystem();
    const Measurements m = MeasurementsOffTheModel();
    for (auto [h, v] : m.hoodVelocity) g.Vmeas[h] = static_cast<float>(v);
    for (auto [h, sp] : m.hoodSP) g.MeasSPh[h] = static_cast<float>(std::fabs(sp));
    for (auto [id, sp] : m.endSP) g.MeasSPend[id] = static_cast<float>(std::fabs(sp));
    ComputeCorrectionFactorsNow();
    SetMeasuredValuesMode(false);
    g.ComputeFcorrNow = kFalse;
}

// The end static pressure a reading of the duct is compared with: the one
// the tables show (SPbr, some diameters before the duct's end, ahead of its
// junction entry and, with measured values in use, of its correction
// factors) with the duct's own run correction (Fcorr) put back. The shown
// value stands that correction short of the reading, since it places the
// whole correction between the measuring point and the junction.
inline double EndSPWithItsRunCorrection(Int id) {
    Int s = 0;
    GetFanSideSign(id, s);
    const double m = g.UseMeasuredValues != 0 ? 1 : 0;
    return g.SPbr[id] + s * m * g.Fcorr[id] * g.VPactual[id];
}

}  // namespace tml::testing
