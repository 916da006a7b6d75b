/*
 * Steps a Fahrenheit temperature to a humidity ratio and converts temperatures for display, where
 * a non-zero g.SIUnits selects Celsius.
 */
#include "model/temperature.h"

#include "model/store.h"

namespace tml {

float FnSaturationHumidityRatio(float T) {
    struct Step { float below; float ratio; };
    static constexpr Step kSteps[] = {
        {40, 0.005f},  {50, 0.00825f}, {60, 0.0115f}, {65, 0.013f},  {70, 0.0165f},
        {75, 0.0195f}, {80, 0.023f},   {85, 0.027f},  {90, 0.0315f}, {95, 0.037f},
        {100, 0.043f}, {105, 0.053f},  {110, 0.06f},  {120, 0.083f}, {125, 0.096f},
        {140, 0.16f},  {160, 0.22f},   {180, 0.3f},
    };
    // The rows ascend and the test is strict, so the first match wins: 40 fails the first row and
    // gives 0.00825, while 180 passes every row.
    for (const auto& step : kSteps)
        if (T < step.below) return step.ratio;
    return 0.4f;
}

float FnCelsius(float T) { return (T - 32) * 5 / 9; }

float FnFahrenheit(float T) { return T * 9 / 5 + 32; }

float FnTdbForDisplay(Int id) { return g.SIUnits != 0 ? FnCelsius(g.Tdb[id]) : g.Tdb[id]; }

float FnTemperatureForDisplay(float T) { return g.SIUnits != 0 ? static_cast<float>(5.0 / 9.0 * (T - 32)) : T; }

}  // namespace tml
