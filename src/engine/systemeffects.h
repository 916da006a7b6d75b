#pragma once
// Recommended fan system-effect coefficients: the allowance, in velocity
// pressures, for poor flow conditions at the fan inlet (duct 639) and outlet
// (duct 641) that the fan screen shows beside the entered Finlet and Foutlet.
#include "model/checked.h"

namespace tml {

// Recommended Finlet for id 639, recommended Foutlet for id 641, 0 for any
// other id. Reads the fan's inlet and outlet conditions from the fan record
// and the sizes of the ducts around the fan. Its only write: a duct after
// the fan without a diameter is given 24 in.
Single FnSystemEffectCoefficient(Int id);

}  // namespace tml
