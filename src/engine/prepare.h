#pragma once
// Preparing one duct for the computation: every input the user has not given
// gets a usable value from the defaults row (element 0) or a fixed rule, the
// junction angles follow from the duct's place in the tree, and a duct with
// upstream ducts takes the sum of their airflows.
#include <optional>

#include "model/elbows.h"
#include "model/errors.h"
#include "model/store.h"

namespace tml {

// Fills the missing inputs of an in-use duct; nothing for ID 0 or an ID not
// in use. "Missing" means exactly 0 (a gauge also 99 or -99).
void PrepareDuctInputs(Int id);

// The one preparation of the project's inputs, which every command that
// completes them runs: File > Open, an edit of a duct table, the edits of
// the layout (connect, insert, delete, disconnect, excise) and its tidy, a
// device made a duct, the end of the measured modes, a new straight-line
// system, the Quick Inputs and measured-data screens. A command then leaves
// the project that the open of its save gives: a value typed and typed back
// gives back the file opened. PrepareDuctInputs of every duct in use, in
// increasing ID order (the order matters: a duct takes the airflows and
// entry angles of the ducts upstream of it); then the slot step of every
// duct (ComputeSlotVelocityAndSP), as the open runs it on every record it
// reads, and PrepareDuctInputs of every duct again, as the open runs it
// after that step. A duct whose inputs cannot be completed (a hood whose
// air cannot be worked out) does not keep the others from theirs: the
// first error is returned.
std::optional<RuntimeError> PrepareProjectInputs();

// Where neither measured mode nor the derivation of correction factors is on
// any longer, the design they replaced comes back
// (RestoreDesignOutOfMeasuredMode); where it came back, or a derivation has
// ended (measured mode may go on), the project's inputs are completed by
// PrepareProjectInputs as the open of a file saved then completes them: a
// hood connected while factors were derived, which the derivation left
// without an airflow, has the default airflow as its input airflow, not in
// its results alone, and keeps the air given it. Returns the preparation's
// first error, if any; nothing is prepared where no mode ended.
std::optional<RuntimeError> EndMeasuredModesThatAreOff();

// A lateral angle given to duct id, typed or over-written from the
// defaults: a side branch enters its junction at it, its entry angle too; a
// duct that continues its downstream duct straight enters at 0 and takes
// none (its lateral angle is the mean entry angle of its own side branches,
// which the preparation works out). Returns whether the duct took it.
bool GiveLateralAngle(Int id, Single angle);

// A missing gauge (0, 99, -99) takes DefaultGauge, thinned for larger ducts
// by the band of the duct's EffectiveDiameter; negative (the wall reduces the
// inside diameter) when GaugeReducesDiameter is on. The fan has no gauge.
void SetGaugeFromDefault(Int id);

// A target velocity of exactly 0 takes Vt(0); after an air-cleaning device
// (where the dust load is gone) 80 % of it, down to whole hundreds of fpm,
// when the default is 2501 fpm or more.
void SetDefaultMinimumVelocity(Int id);

}  // namespace tml
