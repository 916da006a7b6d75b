#include <gtest/gtest.h>

#include "engine/fanconditions.h"
#include "engine/fanmatch.h"
#include "model/store.h"

namespace tml {
namespace {

class FanMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
        g.AirflowScaleFactor = 0.5f;  // must come back as 1
    }
    // A system moving `qStandard` cfm of dry standard air into the fan, with
    // the fan line a = 1.5, b = -0.5 and a 24 in. wheel.
    void SystemWithFanLine(float qStandard) {
        g.Qint[639] = qStandard;
        g.DenF[639] = 1;
        g.H2O[639] = 0;
        g.DuctSP[639] = -5;
        g.VP[639] = 1;
        g.FanInterceptUsed = 1.5f;
        g.FanSlopeUsed = -0.5f;
        g.SystemCoefficient = 10;
        g.FanWheelDiameterWillUse = 24;
    }
};

TEST_F(FanMatchTest, WithoutFanLineThePredictionIsTheSystemAirflowAtTheInlet) {
    g.Qint[639] = 6000;
    g.DenF[639] = 0.9f;
    g.H2O[639] = 0.01f;
    g.DuctSP[639] = -4;
    g.VP[639] = 1;
    g.FanRpmWillUse = 777;
    g.FanRpmNeeded = 555;
    MatchAirflowsToFan();
    // 6000 / 0.9 * (1 + 1.6078 * 0.01)
    EXPECT_NEAR(g.FanPredictedAirflow, 6773.85, 0.05);
    EXPECT_EQ(g.AirflowScaleFactor, 1.0f);
    EXPECT_EQ(g.FanRpmWillUse, 777);
    EXPECT_EQ(g.FanRpmNeeded, 555);
    EXPECT_EQ(g.AutomaticDuctSizing, kTrue);  // mode off: toggles untouched
}

TEST_F(FanMatchTest, ModeOffFindsTheSpeedThatDeliversTheSystemAirflow) {
    SystemWithFanLine(8000);
    g.FanRpmWillUse = 1500;
    MatchAirflowsToFan();
    // L = 1.5 - 0.5 log10(10) = 1, W = (24/12)^3 = 8, rpm = 8000 / 8
    EXPECT_NEAR(g.FanRpmNeeded, 1000, 0.01);
    EXPECT_NEAR(g.FanRpmWillUse, 1000, 0.01);
    EXPECT_NEAR(g.FanPredictedAirflow, 8000, 0.01);
    EXPECT_EQ(g.AirflowScaleFactor, 1.0f);
}

TEST_F(FanMatchTest, FanLevelModePredictsTheAirflowOfTheChosenSpeed) {
    SystemWithFanLine(8000);
    g.SetAirflowsAtFanLevel = kTrue;
    g.UseMeasuredValues = kTrue;
    g.AutomaticDuctSizing = kTrue;
    g.FanRpmNeeded = 1000;
    g.FanRpmWillUse = 1200;
    MatchAirflowsToFan();
    EXPECT_NEAR(g.FanPredictedAirflow, 9600, 0.01);  // 1 * 1200 * 8
    EXPECT_EQ(g.FanRpmNeeded, 1000);
    EXPECT_EQ(g.FanRpmWillUse, 1200);
    EXPECT_EQ(g.UseMeasuredValues, kFalse);
    EXPECT_EQ(g.AutomaticDuctSizing, kFalse);
}

TEST_F(FanMatchTest, FanLevelModeAtFiveRpmOrLessFallsBackToTheSystemAirflow) {
    SystemWithFanLine(8000);
    g.SetAirflowsAtFanLevel = kTrue;
    g.FanRpmWillUse = 5;
    MatchAirflowsToFan();
    EXPECT_NEAR(g.FanPredictedAirflow, 8000, 0.01);
}

// Without fan pressures the line cannot be read: no speed is needed, and
// none an earlier system needed is taken for this one's. At fan level the
// speed is the user's and stays.
TEST_F(FanMatchTest, WithoutFanPressuresNoSpeedIsNeededAndNoneOfAnEarlierSystem) {
    SystemWithFanLine(8000);
    g.SystemCoefficient = 0;
    g.FanRpmWillUse = 1500;
    g.FanRpmNeeded = 900;  // held from an earlier system
    MatchAirflowsToFan();
    EXPECT_NEAR(g.FanPredictedAirflow, 8000, 0.01);
    EXPECT_EQ(g.FanRpmNeeded, 0);
    EXPECT_EQ(g.FanRpmWillUse, 0);
    EXPECT_TRUE(FnFanSpeedFollowsTheSystem());

    g.SetAirflowsAtFanLevel = kTrue;
    g.FanRpmWillUse = 1500;
    MatchAirflowsToFan();
    EXPECT_EQ(g.FanRpmWillUse, 1500);
    EXPECT_FALSE(FnFanSpeedFollowsTheSystem());
}

TEST_F(FanMatchTest, FanLineBelowZeroKeepsTheChosenSpeed) {
    SystemWithFanLine(8000);
    g.SystemCoefficient = 1000;  // L = 1.5 - 0.5 * 3 = 0
    g.FanRpmWillUse = 1300;
    g.FanRpmNeeded = 200;
    MatchAirflowsToFan();
    EXPECT_EQ(g.FanRpmNeeded, 1300);
    EXPECT_EQ(g.FanRpmWillUse, 1300);
}

TEST_F(FanMatchTest, AnUnusableDensityFactorAtTheInletIsRepairedInTheModel) {
    g.Qint[639] = 1000;
    g.DenF[639] = 0.15f;
    MatchAirflowsToFan();
    EXPECT_EQ(g.DenF[639], 1.0f);
    EXPECT_NEAR(g.FanPredictedAirflow, 1000, 0.01);
}

// A fan line that falls below zero at the system's Xsys moves no air: with
// intercept 0.5 and slope 1 at Xsys 10 the line gives 0.5 - 1 = -0.5 cfm per
// rpm per cubic foot of wheel, which at 1000 rpm and a 12 in. wheel read
// -500 cfm. The screens say that the fan cannot deliver, in either mode.
TEST_F(FanMatchTest, AFanLineBelowZeroPredictsNoAirflowAndSaysTheFanCannotDeliver) {
    for (Flag fanLevel : {kTrue, kFalse}) {
        SystemWithFanLine(8000);
        g.FanInterceptUsed = 0.5f;
        g.FanSlopeUsed = -1;
        g.FanWheelDiameterWillUse = 12;
        g.FanRpmWillUse = 1000;
        g.SetAirflowsAtFanLevel = fanLevel;
        MatchAirflowsToFan();
        ASSERT_TRUE(FnFanLineAtSystem().has_value());
        EXPECT_NEAR(*FnFanLineAtSystem(), -0.5, 1e-6);
        EXPECT_TRUE(FnFanCannotDeliver());
        EXPECT_GE(g.FanPredictedAirflow, 0) << fanLevel;
        if (fanLevel) {
            EXPECT_EQ(g.FanPredictedAirflow, 0);
        }
        EXPECT_EQ(FnFanPredictionText(), "The fan cannot deliver against this system") << fanLevel;
    }
    // Where the line stays above zero the prediction is the line's.
    SystemWithFanLine(8000);
    g.SetAirflowsAtFanLevel = kTrue;
    g.FanRpmWillUse = 1000;
    MatchAirflowsToFan();
    EXPECT_FALSE(FnFanCannotDeliver());
    EXPECT_EQ(FnFanPredictionText().rfind("Qpred= ", 0), 0u);
    // Without fan pressures there is no Xsys to read the line at.
    g.SystemCoefficient = 0;
    EXPECT_FALSE(FnFanLineAtSystem().has_value());
    EXPECT_FALSE(FnFanCannotDeliver());
}

}  // namespace
}  // namespace tml
