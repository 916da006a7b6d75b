/*
 * Pins the step table of humidity ratio against temperature and the Celsius and Fahrenheit
 * conversions, first as plain functions, then through the display functions that read the store's
 * unit flag.
 */
#include "model/temperature.h"

#include <gtest/gtest.h>

#include "model/store.h"

namespace tml {
namespace {

// A bound belongs to the step above it and nothing is interpolated: 39.99 still gives 0.005, while
// 40 gives 0.00825.
TEST(SaturationHumidityRatio, StepsChangeAtEachBound) {
    struct Case { float T; float ratio; };
    const Case cases[] = {
        {-40, 0.005f}, {39.99f, 0.005f}, {40, 0.00825f}, {49.99f, 0.00825f}, {50, 0.0115f},
        {60, 0.013f},  {65, 0.0165f},    {70, 0.0195f},  {75, 0.023f},      {80, 0.027f},
        {85, 0.0315f}, {90, 0.037f},     {95, 0.043f},   {100, 0.053f},     {105, 0.06f},
        {110, 0.083f}, {119.99f, 0.083f}, {120, 0.096f}, {125, 0.16f},      {140, 0.22f},
        {160, 0.3f},   {179.99f, 0.3f},  {180, 0.4f},    {475, 0.4f},
    };
    for (const auto& c : cases) EXPECT_EQ(FnSaturationHumidityRatio(c.T), c.ratio) << c.T;
}

TEST(TemperatureConversions, CelsiusAndFahrenheit) {
    EXPECT_EQ(FnCelsius(212), 100);
    EXPECT_EQ(FnCelsius(32), 0);
    EXPECT_EQ(FnCelsius(-40), -40);
    EXPECT_EQ(FnFahrenheit(100), 212);
    EXPECT_EQ(FnFahrenheit(-40), -40);
    EXPECT_FLOAT_EQ(FnCelsius(70), 21.1111111f);
}

// The stored value stays in Fahrenheit and g.SIUnits is read at display time, so 70 shows as 70,
// then as (70 - 32) / 1.8 = 21.11.
TEST(TemperatureConversions, DisplayFollowsTheUnitSystem) {
    ResetStore();
    g.Tdb[7] = 70;
    g.SIUnits = kFalse;
    EXPECT_EQ(FnTdbForDisplay(7), 70);
    EXPECT_EQ(FnTemperatureForDisplay(212), 212);
    g.SIUnits = kTrue;
    EXPECT_NEAR(FnTdbForDisplay(7), 21.11f, 0.005f);
    EXPECT_FLOAT_EQ(FnTemperatureForDisplay(212), 100);
    g.SIUnits = 1;  // any non-zero value shows Celsius
    EXPECT_FLOAT_EQ(FnTemperatureForDisplay(50), 10);
}

}  // namespace
}  // namespace tml
