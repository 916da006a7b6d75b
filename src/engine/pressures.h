#pragma once
// Total, velocity and static pressure (in. w.g.) at the upstream end of a
// duct, where its collinear duct and up to two branches deliver their air.
#include "model/store.h"

namespace tml {

// At an ordinary junction the incoming total pressures are mixed by actual
// airflow, each taken before the upstream duct's own junction entry loss and
// rescaled to its balanced airflow; with the manual's junction method
// (JunctionMethodOwn off) the static pressure is the junction's governing
// static pressure. A branch entry gets 0 for all three; with less than
// 0.0001 cfm arriving, TPin, VPin and SPin keep the caller's values.
// sign: +1 downstream of the fan, -1 otherwise; isBranchEntry: the duct is a
// hood end.
void ComputeDuctPressures(Int id, Int& sign, Flag& isBranchEntry, Single& TPin, Single& VPin, Single& SPin);

// What ComputeDuctPressures writes into the store (the floors and repairs of
// the duct and of its upstream ducts), without mixing the pressures.
void PrepareDuctPressures(Int id);

}  // namespace tml
