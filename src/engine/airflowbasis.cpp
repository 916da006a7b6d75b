#include "engine/airflowbasis.h"

#include <bit>
#include <cstdint>

#include "engine/density.h"
#include "engine/geometry.h"
#include "model/errors.h"
#include "model/tree.h"
#include "model/variables.h"

namespace tml {

namespace {

// The ratio the conversions of the basis divide by: an out-of-range one
// (a file's, a damaged altitude's) counts as sea level.
Single BarometricRatioInUse() { return g.BarometricRatio < 0.3 || g.BarometricRatio > 1.3 ? 1.0f : g.BarometricRatio; }

}  // namespace

void ComputeAirflowsFromInputBasis(Int id, Single& qAltitude, Single& qDuct) {
    Int collin = 0, upLeft = 0, dnRt = 0;
    Flag isBranchEntry = 0, isAirCleaner = 0, fedByAirCleaner = 0, isFan = 0, spare = 0, onSingleRun = 0,
         isJunction = 0;
    GetJunctionInfo(id, collin, upLeft, dnRt, isBranchEntry, isAirCleaner, fedByAirCleaner, isFan, spare,
                    onSingleRun, isJunction);
    g.BarometricRatio = BarometricRatioInUse();
    // The velocity computation refreshes the density factor first thing.
    ComputeVelocityAndVP(id);

    // The density factor has just held BarometricRatio at 0.4 or above. A
    // refresh right after the velocity computation would change nothing:
    // the volume ratio is formed at the density factor as it stands.
    const Single actualPerStandard = ActualPerStandardVolumeAt(id, FnDensityFactor(id));
    Single& qDry = g.Qdry[id];
    const Single qDryBefore = qDry;
    bool velocityMoved = false;
    if (!isBranchEntry) {
        g.Qinput[id] = 0;
        qAltitude = qDry / g.BarometricRatio;
        qDuct = actualPerStandard * qDry;
    } else if (g.ComputeFcorrNow != 0 && g.Vmeas[id] < 0.1f && g.Area[id] > 0 &&
               g.QdryAtDerivationStart[id] >= 0.1f) {
        // A hood read without a velocity keeps the airflow of the model the
        // derivation started from, the design without correction factors:
        // none (then the default airflow the next recompute fills in) or an
        // earlier derivation's would give the same readings other factors.
        // A project opened while factors are derived starts from the airflow
        // it was saved with. A hood made since the derivation started has
        // none: its velocity read, none, gives its airflow.
        qDry = g.QdryAtDerivationStart[id];
        qAltitude = qDry / g.BarometricRatio;
        qDuct = actualPerStandard * qDry;
        g.Qinput[id] = qDuct;
        g.Qvar303[id] = qDry;
    } else if (g.ComputeFcorrNow != 0) {
        if (g.Area[id] > 0) {
            g.Qinput[id] = g.Vmeas[id] * g.Area[id];
            qDuct = g.Qinput[id];
            qDry = g.Qinput[id] / actualPerStandard;
            qAltitude = qDry / g.BarometricRatio;
            g.Qvar303[id] = qDry;
            g.Vint[id] = g.Vmeas[id];
            velocityMoved = true;
        }
    } else {
        switch (g.Qinputbasis[id]) {
        case kBasisDryAirNtp:
            qDry = g.Qinput[id];
            qAltitude = qDry / g.BarometricRatio;
            qDuct = actualPerStandard * qDry;
            break;
        case kBasisAltitude:
            qAltitude = g.Qinput[id];
            qDry = g.BarometricRatio * g.Qinput[id];
            qDuct = actualPerStandard * qDry;
            break;
        case kBasisInDuct:
            qDuct = g.Qinput[id];
            qDry = g.Qinput[id] / actualPerStandard;
            qAltitude = qDry / g.BarometricRatio;
            break;
        default:  // a measured velocity sets the airflow elsewhere
            break;
        }
    }
    // The velocity follows the new airflow; computed again from the same
    // inputs it would rewrite the same values.
    if (velocityMoved || std::bit_cast<std::uint32_t>(qDry) != std::bit_cast<std::uint32_t>(qDryBefore))
        ComputeVelocityAndVP(id);
}

Single FnQinputOnShownBasis(Int id) {
    if (id == 0) return g.DefaultMinimumAirflow;
    // Only a hood end is given an airflow (the conversion clears any other's).
    if (FnIsBranchEntry(id) == 0) return 0;
    const Int shown = FnAirflowBasisOfId(id);
    if (shown == g.Qinputbasis[id]) return g.Qinput[id];
    const Single qDry = g.Qdry[id];
    switch (shown) {
    case kBasisAltitude: {
        return qDry / BarometricRatioInUse();
    }
    case kBasisInDuct: {
        // The air's volume at the hood's density now, as the airflow screen's
        // actual airflow forms it; where the site's air cannot be worked out
        // (a project that cannot be computed, told elsewhere), at the density
        // the hood holds.
        Single actualPerStandard = 1;
        try {
            actualPerStandard = ActualPerStandardVolumeBy(id, AirflowDensity::Computed);
        } catch (const RuntimeError&) {
            actualPerStandard = ActualPerStandardVolumeBy(id, AirflowDensity::AsHeld);
        }
        return actualPerStandard * qDry;
    }
    default: return qDry;
    }
}

}  // namespace tml
