#pragma once
// Clearing one class of values from every duct at once, as the RemoveValues
// menus of the schematic and layout screens offer it.
#include "model/checked.h"

namespace tml {

// For every ID 1..1001, in use or not: 0 the correction factors Fcorr and
// FcorEntr; 1 every frozen size (FixedSize, each flag given: a design value
// where the modes keep the design, GiveFixedSize); 2 the measured values MeasSPh,
// MeasSPend and Vmeas; 3 the miscellaneous loss coefficients Fmisc. Any
// other index clears nothing. Nothing is recomputed.
void RemoveValuesOfAllIds(Int index);

}  // namespace tml
