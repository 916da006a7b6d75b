#pragma once
// A vendor fan table whose every point lies on the fan line
// Q / RPM = 3 - log10(Xfan): a 12 in. wheel (to use as well), no inlet
// diameter (an inlet of 1 sq ft) and no outlet area, so that row 1's
// 4005 cfm has an inlet velocity pressure of 1 in. w.g. and each column's
// Xfan is its static pressure: 1, 10 and 100. Each cell has a power.
#include <cmath>

#include "model/store.h"

namespace tml::testing {

inline void FanOnALine() {
    g.FanWheelDiameter = 12;
    g.FanWheelDiameterWillUse = 12;
    g.FanTableQ[1] = 4005;
    const float xfan[] = {1, 10, 100};
    for (int c = 1; c <= 3; ++c) {
        g.FanTableSP[c] = xfan[c - 1];
        g.FanTableRPM(1, c) = 4005 / (3 - std::log10(xfan[c - 1]));
        g.FanTableBHP(1, c) = static_cast<float>(c);
    }
}

}  // namespace tml::testing
