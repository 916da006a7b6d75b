#pragma once
// Preparing one duct for the computation: every input the user has not given
// gets a usable value from the defaults row (element 0) or a fixed rule, the
// junction angles follow from the duct's place in the tree, and a duct with
// upstream ducts takes the sum of their airflows.
#include "model/elbows.h"
#include "model/store.h"

namespace tml {

// Fills the missing inputs of an in-use duct; nothing for ID 0 or an ID not
// in use. "Missing" means exactly 0 (a gauge also 99 or -99).
void PrepareDuctInputs(Int id);

// PrepareDuctInputs of every duct in use, in increasing ID order.
void PrepareEveryDuct();

// A missing gauge (0, 99, -99) takes DefaultGauge, thinned for larger ducts
// by the band of the duct's EffectiveDiameter; negative (the wall reduces the
// inside diameter) when GaugeReducesDiameter is on. The fan has no gauge.
void SetGaugeFromDefault(Int id);

// A target velocity of exactly 0 takes Vt(0); after an air-cleaning device
// (where the dust load is gone) 80 % of it, down to whole hundreds of fpm,
// when the default is 2501 fpm or more.
void SetDefaultMinimumVelocity(Int id);

}  // namespace tml
