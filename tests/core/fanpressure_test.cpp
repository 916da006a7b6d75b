#include "engine/fanpressure.h"

#include <gtest/gtest.h>

#include "support/standard_air.h"

namespace tml {
namespace {

using testing::StandardAirTest;

class FanPressureTest : public StandardAirTest {
protected:
    void SetUp() override {
        StandardAirTest::SetUp();
        g.SPJ[641] = -0.5f;
        g.VP[641] = 1.0f;
        g.DuctSP[639] = -6.0f;
        g.VP[639] = 1.2f;
        g.NegativePressureInBuilding = -0.1f;
    }
};

TEST_F(FanPressureTest, PressuresWithAndWithoutSystemEffects) {
    g.Finlet = 0.5f;
    g.Foutlet = 0.3f;
    g.DenF[639] = 0.9f;
    ComputeFanPressuresAndPower();
    EXPECT_NEAR(g.FanTotalPressure, 6.4, 1e-5);
    EXPECT_NEAR(g.FanStaticPressure, 5.4, 1e-5);
    EXPECT_NEAR(g.SystemCoefficient, 5.3333, 1e-4);  // without the system effects
    EXPECT_NEAR(g.FanTotalPressureWithSystemEffects, 7.3, 1e-5);
    EXPECT_NEAR(g.FanStaticPressureWithSystemEffects, 6.3, 1e-5);
    EXPECT_NEAR(g.FanTotalPressureTable, 8.1111, 1e-4);
    EXPECT_NEAR(g.FanStaticPressureTable, 7.0, 1e-5);
}

TEST_F(FanPressureTest, DischargePressureCountsAsMagnitude) {
    ComputeFanPressuresAndPower();
    const Single suction = g.FanTotalPressure;
    g.SPJ[641] = 0.5f;
    ComputeFanPressuresAndPower();
    EXPECT_EQ(g.FanTotalPressure, suction);
}

TEST_F(FanPressureTest, GuardedDivisions) {
    g.FanTotalPressureTable = 11;
    g.FanStaticPressureTable = 12;
    g.DenF[639] = 0;
    g.VP[639] = 0;
    ComputeFanPressuresAndPower();
    EXPECT_EQ(g.SystemCoefficient, 1.0f);
    EXPECT_EQ(g.FanTotalPressureTable, 11);  // the previous call's values stay
    EXPECT_EQ(g.FanStaticPressureTable, 12);
}

TEST_F(FanPressureTest, AirAndBrakePowerAtTheActualAirflowThroughTheFan) {
    // 6.4 in. w.g. without system effects (set up above); air power is
    // cfm x in. w.g. / 6356 HP, brake power that at 60 % efficiency.
    struct Case {
        Single qint, h2o, denf, finlet, airHP;
    };
    const Case cases[] = {
        {3178, 0, 1, 0, 3.2f},                            // 3178 x 6.4 / 6356
        {3178, 0, 1, 0.5f, 3.5f},                         // 7.0 in. w.g. with 0.5 x VP 1.2 at the inlet
        {6356, 0.018f, 0.9f, 0, 6.4f * 1.02894f / 0.9f},  // actual cfm: moist volume over DenF
        {0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        g.Qint[640] = c.qint;
        g.H2O[639] = c.h2o;
        g.DenF[639] = c.denf;
        g.Finlet = c.finlet;
        ComputeFanPressuresAndPower();
        EXPECT_NEAR(g.FanAirPower, c.airHP, 1e-4 * (1 + c.airHP)) << c.qint << " " << c.finlet;
        EXPECT_NEAR(g.FanBrakePower, c.airHP / 0.6, 1e-4 * (1 + c.airHP)) << c.qint << " " << c.finlet;
        // Inputs are only read.
        EXPECT_EQ(g.Qint[640], c.qint);
        EXPECT_EQ(g.DenF[639], c.denf);
    }
}

TEST_F(FanPressureTest, AirflowScaleFactorActsOnHoodEndsOnly) {
    AddDuct(10);  // a hood end
    AddDuct(20);
    LinkCollinear(10, 20);
    struct Case { Int id; Single factor, qdry, scale; };
    const Case cases[] = {
        {10, 10, 1, 10},
        {10, 10.5f, 1, 1},     // above 10
        {10, 10, 0.99f, 1},    // less than 1 cfm
        {10, 0.1f, 500, 0.1f},
        {10, 0.09f, 500, 1},
        {20, 2, 500, 1},       // not a hood end
    };
    for (const auto& c : cases) {
        g.AirflowScaleFactor = c.factor;
        g.Qdry[c.id] = c.qdry;
        EXPECT_EQ(FnFanFlowScale(c.id), c.scale) << c.id << " " << c.factor << " " << c.qdry;
    }
}

}  // namespace
}  // namespace tml
