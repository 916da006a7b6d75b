#pragma once
// Relates the designed system to the fan of the vendor's table: the airflow
// the system moves through the fan inlet, and either the speed at which the
// fan delivers it or, in fan-level mode, the airflow the chosen fan would
// deliver on this system.

#include <optional>

namespace tml {

// Fan line: Q / (N (D/12)^3) = FanInterceptUsed - |FanSlopeUsed| log10(Xsys),
// Q actual cfm, N rpm, D wheel diameter in., Xsys the SystemCoefficient left
// by the latest fan-pressure computation. Writes FanPredictedAirflow (cfm),
// FanRpmNeeded and FanRpmWillUse (rpm) and leaves AirflowScaleFactor at 1.
// In fan-level mode (SetAirflowsAtFanLevel) it also switches measured-value
// modelling and automatic duct sizing off.
// A fan line that gives no airflow at Xsys predicts 0, never a negative
// airflow.
void MatchAirflowsToFan();

// Whether the matching writes the speed to use (FanRpmWillUse) from the
// system: a fan line in use, the airflows set by the design (not at fan
// level) and the system computed into the fan; then the speed is the
// system's, not the user's, unless the line gives no airflow at Xsys (the
// speed then stays as it was).
bool FnFanSpeedFollowsTheSystem();

// The fan line read at the system's Xsys: the airflow per rpm and per cubic
// foot of wheel, FanInterceptUsed - |FanSlopeUsed| log10(Xsys); nothing
// while there is no fan line (no intercept or slope) or no fan pressures
// (Xsys below 0.1) to read it at.
std::optional<double> FnFanLineAtSystem();
// The fan line gives no airflow (0 or less) at the system's Xsys: at no
// speed can the fan move air against this system.
bool FnFanCannotDeliver();
// What the screens say in place of a predicted airflow or speed then.
inline constexpr const char* kFanCannotDeliverText = "The fan cannot deliver against this system";

}  // namespace tml
