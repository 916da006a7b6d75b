#include "engine/fanmatch.h"

#include <algorithm>
#include <cmath>

#include "model/store.h"

namespace tml {

void MatchAirflowsToFan() {
    const bool fanLevelMode = g.SetAirflowsAtFanLevel != 0;
    if (fanLevelMode) {
        g.UseMeasuredValues = kFalse;
        g.AutomaticDuctSizing = kFalse;
    }
    if (0.2f > g.DenF[kFanInletId]) g.DenF[kFanInletId] = 1.0f;

    // Standard dry airflow into the actual volume of the moist air at the fan
    // inlet; 1.6078 = 28.94 / 18, the volume of water vapour per unit humidity.
    const double q = static_cast<double>(g.Qint[kFanInletId]) / g.DenF[kFanInletId] *
                     (1 + 1.6078 * g.H2O[kFanInletId]);

    if (g.DuctSP[kFanInletId] == 0 || g.VP[kFanInletId] == 0 || g.FanInterceptUsed == 0 ||
        g.FanSlopeUsed == 0) {
        g.FanPredictedAirflow = static_cast<Single>(q);
        g.AirflowScaleFactor = 1.0f;
        return;
    }

    if (0.1f > g.SystemCoefficient) {
        // No fan pressure to speak of: the fan line cannot be read, and no
        // speed needed is known (not one of an earlier system either). At
        // fan level the speed is the user's and stays.
        if (!fanLevelMode) {
            g.FanRpmWillUse = 0;
            g.FanRpmNeeded = 0;
        }
        g.FanPredictedAirflow = static_cast<Single>(q);
    } else {
        const double perRpmPerWheel = g.FanInterceptUsed - std::fabs(g.FanSlopeUsed) *
                                                               std::log10(g.SystemCoefficient);
        const double wheel = std::pow(g.FanWheelDiameterWillUse / 12.0, 3);
        // A line below zero at Xsys moves no air, whatever the speed.
        if (g.FanRpmWillUse > 5 && fanLevelMode)
            g.FanPredictedAirflow = static_cast<Single>(std::max(0.0, perRpmPerWheel * g.FanRpmWillUse * wheel));
        else
            g.FanPredictedAirflow = static_cast<Single>(q);
        if (perRpmPerWheel * wheel > 0) {
            if (!fanLevelMode) g.FanRpmNeeded = static_cast<Single>(q / (perRpmPerWheel * wheel));
        } else {
            g.FanRpmNeeded = g.FanRpmWillUse;
        }
    }
    if (g.FanRpmNeeded > 0 && !fanLevelMode) g.FanRpmWillUse = g.FanRpmNeeded;
    g.AirflowScaleFactor = 1.0f;
}

bool FnFanSpeedFollowsTheSystem() {
    if (g.SetAirflowsAtFanLevel != 0) return false;
    if (g.DuctSP[kFanInletId] == 0 || g.VP[kFanInletId] == 0 || g.FanInterceptUsed == 0 || g.FanSlopeUsed == 0)
        return false;
    // Below 0.1 the matching clears the speed.
    if (0.1f > g.SystemCoefficient) return true;
    return !FnFanCannotDeliver() && g.FanWheelDiameterWillUse > 0 && g.Qint[kFanInletId] > 0;
}

std::optional<double> FnFanLineAtSystem() {
    if (g.FanInterceptUsed == 0 || g.FanSlopeUsed == 0 || 0.1f > g.SystemCoefficient) return std::nullopt;
    return g.FanInterceptUsed - std::fabs(g.FanSlopeUsed) * std::log10(g.SystemCoefficient);
}

bool FnFanCannotDeliver() {
    const std::optional<double> line = FnFanLineAtSystem();
    return line && *line <= 0;
}

}  // namespace tml
