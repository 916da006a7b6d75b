#pragma once
// Bookkeeping of the values measured on the installed system: whether
// there are enough of them to model the system, when a duct's correction
// factors take part, clearing them, and accepting imported ones.
#include "model/store.h"

namespace tml {

// A duct in use with a measured hood or end static pressure or velocity.
bool FnDuctHasMeasuredValues(Int id);
// More than a fifth of the ducts in use have measured values.
bool FnEnoughMeasuredDucts();
// The toggle "Use measured values to model system" for a duct with a
// measured end static pressure, else 0. A duct's correction factors enter
// its losses only while this is nonzero.
Flag FnUseMeasuredSPend(Int id);
// More than three nonzero static-pressure or velocity-pressure readings
// (hood, end, traverse points, centrelines) over the ducts in use.
bool FnMeasuredDataUsable();
// More than 5 % of the ducts in use have a correction coefficient.
bool FnFcorrValuesPresent();
// Clears the measured pressures, velocities, traverses, the import marks
// and the acceptance flags of every ID 0..1001 (not Fcorr, not MeasSPmid).
void ClearMeasuredValues();
// Records that the imported values of a kind (1 hood static pressures, 2 end
// static pressures, 3 velocities, 4 all three) were accepted; kinds 1, 2 and
// 3 together count as 4.
void AcceptImportedMeasuredValues(Int kind);

}  // namespace tml
