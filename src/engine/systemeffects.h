#pragma once
// Recommended fan system-effect coefficients: the allowance, in velocity
// pressures, for poor flow conditions at the fan inlet (duct 639) and outlet
// (duct 641) that the fan screen shows beside the entered Finlet and Foutlet.
#include "model/checked.h"

namespace tml {

// The fan's inlet and outlet conditions a recommendation is worked out
// from (meanings and codes as the fan record's FanInletCondition ...).
struct FanConditions {
    Int inletCondition = 0, outletCondition = 0;
    Single inletStraightLength = 0, outletStraightLength = 0;  // ft
    Single inletElbowRD = 0, inletElbowSections = 0;
    Flag elbowHasVanes = 0;
    Single blastRatio = 0;
    Int inletElbowTurn = 0, outletElbowTurn = 0;  // degrees
};
// The conditions as the fan record holds them.
FanConditions FnStoredFanConditions();

// Recommended Finlet for id 639, recommended Foutlet for id 641, 0 for any
// other id, from the conditions given (without them, the fan record's) and
// the sizes of the ducts around the fan. It writes nothing: a duct after the
// fan without a diameter stays without one (the outlet's factor never
// depended on it).
Single FnSystemEffectCoefficient(Int id, const FanConditions& conditions);
Single FnSystemEffectCoefficient(Int id);

}  // namespace tml
