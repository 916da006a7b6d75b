#pragma once
// Junction entry coefficients and the static pressure lost in the junction
// fitting (or transition) at a duct's upstream end.
#include "model/store.h"

namespace tml {

// Entry loss coefficient of the duct where it enters its downstream duct, by
// the program's own area-ratio model (ownF) and by the published branch-entry
// table (tableF). tableF is left unchanged for a negative entry angle.
void ComputeJunctionEntryCoefficients(Int id, Single& ownF, Single& tableF);

// The branch-entry table by entry angle in degrees: the published values at
// 0, 15, 30, 45, 60 and 90 degrees and a fitted curve between them.
// Returns false (and leaves tableF) for a negative angle.
bool FnBranchEntryTableCoefficient(Single entryAngle, Single& tableF);

// Empirical junction loss correlation for two streams merging into one duct.
// VP1, VP2: velocity pressures of the entering streams (in. w.g.); D1, D2 their
// diameters and Dd the diameter of the duct they feed (in.); angle: entry angle
// of the second stream (degrees); bothBranches: neither stream is collinear.
// F1, F2: loss coefficients of the first and second stream; F3 is always 0.
void ComputeJunctionCorrelation(Single VP1, Single VP2, Single D1, Single D2, Single Dd,
                                Single angle, bool bothBranches, Single& F1, Single& F2,
                                Single& F3);

// Sets SPvar337 of the duct: the static pressure (in. w.g., negative) lost in
// the junction or transition at its upstream end. Repairs a junction duct's
// missing diameter, airflow and density factor on the way.
void ComputeJunctionLosses(Int id);

// The same for a caller whose own velocity computation of the duct still
// holds (none of its inputs has changed since): the repairs compute the
// velocity again only where they change something or would form the
// duct's pressure ratio.
void ComputeJunctionLossesWithVelocityHeld(Int id);

}  // namespace tml
