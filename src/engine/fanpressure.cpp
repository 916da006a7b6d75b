#include "engine/fanpressure.h"

#include <cmath>

#include "engine/density.h"
#include "model/tree.h"

namespace tml {

namespace {

// The static pressure after the fan enters as a magnitude, the one before it
// with its sign, so suction adds to the fan pressure.
Single FanTotalPressureOfSystem() {
    return Single((std::fabs(g.SPJ[kFanOutletId]) + g.VP[kFanOutletId]) -
                  (double(g.DuctSP[kFanInletId]) + g.VP[kFanInletId]) - g.NegativePressureInBuilding);
}

Single SystemCoefficientOf(Single fanTotalPressure) {
    return g.VP[kFanInletId] > 0 ? fanTotalPressure / g.VP[kFanInletId] : 1.0f;
}

}  // namespace

void ComputeSystemCoefficient() { g.SystemCoefficient = SystemCoefficientOf(FanTotalPressureOfSystem()); }

void ComputeFanPressuresAndPower() {
    g.FanTotalPressure = FanTotalPressureOfSystem();
    g.FanStaticPressure = g.FanTotalPressure - g.VP[kFanOutletId];
    g.FanTotalPressureWithSystemEffects = Single(double(g.Finlet) * g.VP[kFanInletId] + g.FanTotalPressure +
                                                 double(g.Foutlet) * g.VP[kFanOutletId]);
    g.FanStaticPressureWithSystemEffects = g.FanTotalPressureWithSystemEffects - g.VP[kFanOutletId];
    // A vendor's table is stated for standard air.
    const Single inletDensity = g.DenF[kFanInletId];
    if (inletDensity > 0) {
        g.FanStaticPressureTable = g.FanStaticPressureWithSystemEffects / inletDensity;
        g.FanTotalPressureTable = g.FanTotalPressureWithSystemEffects / inletDensity;
    }
    g.SystemCoefficient = SystemCoefficientOf(g.FanTotalPressure);

    // The power the fan puts into the air: the actual airflow at its inlet
    // against the total pressure it must make, system effects included
    // (in HP); the brake power at a fan efficiency of 60 %.
    const Single inletDensityFactor = g.DenF[kFanInletId];
    const double actualAirflow = inletDensityFactor > 0
                                     ? g.Qint[kFanId] * FnMoistAirVolume(g.H2O[kFanInletId]) / inletDensityFactor
                                     : double(g.Qint[kFanId]);
    g.FanAirPower = Single(actualAirflow * g.FanTotalPressureWithSystemEffects / kCfmInWgPerHorsepower);
    g.FanBrakePower = Single(g.FanAirPower / 0.6);
}

}  // namespace tml
