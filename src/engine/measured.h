#pragma once
// Bookkeeping of the values measured on the installed system: whether
// there are enough of them to model the system, when a duct's correction
// factors take part, clearing them, and accepting imported ones.
#include <cmath>

#include "model/store.h"

namespace tml {

// A duct in use with a measured hood or end static pressure or velocity.
bool FnDuctHasMeasuredValues(Int id);
// More than a fifth of the ducts in use have measured values.
bool FnEnoughMeasuredDucts();
// The toggle "Use measured values to model system" for a duct with a
// measured end static pressure, else 0. A duct's correction factors enter
// its losses only while this is nonzero.
inline Flag FnUseMeasuredSPend(Int id) { return std::fabs(g.MeasSPend[id]) > 0 ? g.UseMeasuredValues : kFalse; }
// More than three nonzero static-pressure or velocity-pressure readings
// (hood, end, traverse points, centrelines) over the ducts in use.
bool FnMeasuredDataUsable();
// More than 5 % of the ducts in use have a correction coefficient.
bool FnFcorrValuesPresent();
// Clears the measured pressures, velocities, traverses, the import marks
// and the acceptance flags of every ID 0..1001 (not Fcorr, not MeasSPmid).
void ClearMeasuredValues();
// Clears every value measured on the installed system, as "Set all measured
// values to zero" means it: besides what ClearMeasuredValues clears, the
// measured mid pressure, temperatures (dry and wet bulb), humidity ratio, the
// other imported measurements and the connections the measurement program
// recorded. Correction factors are left.
void ClearEveryMeasuredValue();
// The measured-values mode of the measured-data screens at their load: it is
// switched off while a fifth or fewer of the ducts in use have measured
// values. Returns whether enough ducts are measured, the condition on which
// the screens offer their compute-correction-factors command. Whenever the
// modes end, the design values a calibration replaced come back
// (model/keptdesign.h).
bool KeepMeasuredModeOnlyWithEnoughDucts();
// The end of the compute-correction-factors-now mode (the user's command on
// the measured-values screen): the measured-values mode holds only while
// enough ducts are measured. Nothing is recomputed. Returns whether enough
// ducts are measured.
bool MeasuredModeTick();
// After measured values or correction factors were typed or deleted: the
// measured-values mode holds only while enough ducts are measured and
// correction factors are present, and correction factors are derived only
// while enough ducts are measured.
void KeepMeasuredModeOnlyWithFactors();
// After a value typed into a measured-data grid: the modes hold only while
// enough ducts are measured. Correction factors no entry of the grids
// writes, so their want ends nothing here: a project the user put in
// measured mode before any factors were derived stays in it, and a value
// typed and typed back leaves it as it was.
void KeepMeasuredModesAfterEntry();
// The user's switch of the measured-values mode (the measured-values
// screen's check box and menu item). On: the correction factors model the
// installed system, and the compute-correction-factors-now mode, automatic
// sizing and dampers are off. Off: the design comes back once the
// compute-correction-factors-now mode is over too.
void SetMeasuredValuesMode(bool on);
// The Action menu's "Compute Fcorr values now": the model is driven by the
// measured values, and with correction factors present it models the
// installed system with them; automatic sizing, dampers and the
// airflows set at the fan's level are off.
void StartComputeFcorrNowMode();
// A hood read without a velocity keeps, while factors are derived, the
// airflow of the model the derivation starts from: the one the last
// recompute gave it (the passes start from nothing, so a recompute has no
// airflow of its own to take it from). Every other duct keeps none.
void KeepAirflowsTheDerivationStartsFrom();
// Records that the imported values of a kind (1 hood static pressures, 2 end
// static pressures, 3 velocities, 4 all three) were accepted; kinds 1, 2 and
// 3 together count as 4.
void AcceptImportedMeasuredValues(Int kind);

// ---- Velocity-pressure traverses ----
// Readings of 0 are no readings; a negative one (only a file can hold one)
// counts as none.

// The average velocity pressure (in. w.g.) of traverse 1 or 2 over its
// points 1..10: the square of the mean of the square roots of its readings,
// since velocities average and velocity pressures do not; 0 without readings.
Single FnTraverseAverageVP(Int id, Int traverse);
// The mean velocity (fpm) of the traverse: 4004.68 x the mean of the square
// roots of its readings over the duct's density factor (1 when the duct has
// none); 0 without readings.
Single FnTraverseVelocity(Int id, Int traverse);
// The largest reading of both traverses, points and centrelines: what the
// traverse graph scales its bars by; 0 without readings.
Single FnTraverseReference(Int id);

}  // namespace tml
