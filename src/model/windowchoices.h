#pragma once
// Choices a screen keeps for the whole run rather than for one showing of
// its window: a window unloaded on leaving and loaded again on return finds
// them as the user left them. They are no part of the project.
#include "model/checked.h"

namespace tml {

struct WindowChoices {
    // The fan-table screen's graph axes: 0 "Q/RPM", 1 "Xfan", 2 "Log(Xfan)";
    // 0 "FanTP/RPM2", 1 "Qfan/RPM", 2 "PowerBrake/RPM3", 3 "Efficiency".
    Int GraphXAxisChoice = 0;
    Int GraphYAxisChoice = 0;
};

// The choices of the running program; ResetStore puts them back as at start.
WindowChoices& RunChoices();

}  // namespace tml
