#pragma once
// Relates the designed system to the fan of the vendor's table: the airflow
// the system moves through the fan inlet, and either the speed at which the
// fan delivers it or, in fan-level mode, the airflow the chosen fan would
// deliver on this system.

namespace tml {

// Fan line: Q / (N (D/12)^3) = FanInterceptUsed - |FanSlopeUsed| log10(Xsys),
// Q actual cfm, N rpm, D wheel diameter in., Xsys the SystemCoefficient left
// by the latest fan-pressure computation. Writes FanPredictedAirflow (cfm),
// FanRpmNeeded and FanRpmWillUse (rpm) and leaves AirflowScaleFactor at 1.
// In fan-level mode (SetAirflowsAtFanLevel) it also switches measured-value
// modelling and automatic duct sizing off.
void MatchAirflowsToFan();

}  // namespace tml
