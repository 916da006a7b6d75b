#pragma once
// Transition fittings (tapers) where a duct continues its collinear upstream
// duct with another cross-section, and the small test for a usable measured
// end static pressure.
#include "model/store.h"

namespace tml {

// True when the duct continues its collinear upstream duct on a straight run
// (no junction, no air-cleaning device on either side, not the fan chain) and
// the cross-section changes: another shape, or an area differing by 5 % of the
// duct's own area or more.
bool FnContinuesUpstreamDuct(Int id);

// Loss coefficient (velocity pressures) of a taper with the given angle
// (degrees) for an area ratio r = downstream area / upstream area; r below 1
// is a contraction in the direction of flow.
Single FnTransitionCoefficient(Single taperAngle, Single areaRatio);

// Sets Ftransition of the duct from its taper angle and area ratio, or clears
// Ftransition and TaperAngle when there is no transition at its upstream end.
// A missing taper angle is taken as 8 degrees and written back; a taper angle
// between nearly equal areas is overwritten with 0.
void ComputeTransitionLoss(Int id);

// True when the duct has a measured end static pressure worth using
// (more than 0.001 in. w.g. either way).
bool FnHasMeasuredSPend(Int id);

}  // namespace tml
