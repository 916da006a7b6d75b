#pragma once
// The system as a screen's load shows it, without the model computed by a
// refresh: a screen kept behind the one in use, or shown again, reads the
// results of the inputs as they stand now, and the model stays as the user
// and the screen in use left it.
#include <functional>

namespace tml {

// Runs show on the model as RebuildIdGraph, SequenceAllIds and ComputeSystem
// leave it, then puts every value of the model back as it was (also when
// show raises). A system that cannot be computed (a run-time error on the
// way) is shown as it stands. Returns whether it was computed.
bool ShowAsComputed(const std::function<void()>& show);

}  // namespace tml
