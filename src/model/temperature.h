#pragma once
// Temperature conversions between the stored degrees Fahrenheit and the
// displayed unit, and the step table of the highest humidity ratio a
// dry-bulb temperature can carry, on which the humidity limits are built.
#include "model/checked.h"

namespace tml {

// Highest humidity ratio (lb water / lb dry air) of air at dry-bulb T (°F),
// as a step table: 0.005 below 40 °F, rising in steps to 0.4 from 180 °F.
float FnSaturationHumidityRatio(float T);
// °F to °C: (T - 32) * 5 / 9.
float FnCelsius(float T);
// °C to °F: T * 9 / 5 + 32.
float FnFahrenheit(float T);
// The duct's dry-bulb temperature in the display unit (°C under S.I.).
float FnTdbForDisplay(Int id);
// A temperature stored in °F, in the display unit (°C under S.I.).
float FnTemperatureForDisplay(float T);

}  // namespace tml
