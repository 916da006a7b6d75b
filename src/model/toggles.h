#pragma once
// The twelve toggles: system-wide switches (0 off, -1 on), named by the
// index of their check box on the toggles screen. Ten steer the calculation
// and are saved with the project; "Maximize all forms" (11) and "Start with
// Schematic" (13) steer the interface and live in the settings file.
#include <vector>

#include "model/checked.h"

namespace tml {

struct Toggle {
    int box;              // index of its check box (9, 10 and 12 are not used)
    Flag* flag;           // the global it switches
    const char* caption;  // "&" marks the access key
    const char* toolTip;
};

// The toggles in box order: 0..8, 11, 13, 14.
const std::vector<Toggle>& Toggles();
// The flag of a box; throws for an unused index.
Flag& ToggleFlag(int box);

// The rules between the toggles, applied to the flags: the measured-values
// mode allows no automatic sizing, no dampers, no airflows set at the fan's
// level and no very small diameters, and needs the static pressure's effect
// on density; airflows
// set at the fan's level allow neither measured values nor automatic sizing.
// Out of measured mode, the design values a calibration replaced and the
// switches the mode set come back (model/keptdesign.h). Returns whether
// anything came back: the inputs are then to be completed as at the end of
// the modes (engine/prepare.h).
bool ApplyToggleExclusions();

}  // namespace tml
