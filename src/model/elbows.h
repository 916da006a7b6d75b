#pragma once
// Elbow counts of a duct: read by the schematic layout, the engine's
// per-duct losses and the warnings alike.
#include "model/checked.h"

namespace tml {

// Number of elbows of the duct (16-bit sum; overflow is run-time error 6).
Int FnElbowCount(Int id);

// Equivalent number of 90-degree elbows: the turning angles of all elbows
// over 90 degrees (16-bit sum; overflow is run-time error 6).
Single FnEquivalent90Elbows(Int id);

}  // namespace tml
