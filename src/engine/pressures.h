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

// A pressure of the given size with the sign of its side of the fan (sign
// -1 before the fan, +1 after it). No pressure stays +0: a -0 equals the 0
// the project holds but differs from it bit for bit, so a duct computed on
// its own to be shown would seem to have changed the project.
Single FnOnFanSide(Single pressure, Int sign);

}  // namespace tml
