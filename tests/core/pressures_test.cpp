#include "engine/pressures.h"

#include <gtest/gtest.h>

#include "support/run_time_error.h"
#include "support/standard_air.h"

namespace tml {
namespace {

using testing::StandardAirTest;

// Duct 30 starts at the junction where its collinear duct 10 (1000 cfm as
// sized) and its branch 20 (500 cfm as sized, 600 cfm after balancing) meet.
class DuctPressuresTest : public StandardAirTest {
protected:
    void SetUp() override {
        StandardAirTest::SetUp();
        for (Int id : {10, 20, 30}) AddDuct(id);
        LinkCollinear(10, 30);
        LinkBranch(20, 30);
        g.Qdry[10] = g.Qint[10] = 1000;
        g.Qdry[20] = 500;
        g.Qint[20] = 600;
        g.VP[10] = 0.5f;
        g.VP[20] = 0.4f;
        g.DuctSP[10] = -3;
        g.DuctSP[20] = -2.5f;
        g.FentryJunction[10] = 0.1f;
        g.FentryJunction[20] = 0.3f;
        g.Area[10] = g.Area[20] = 0.7854f;
        g.VP[30] = 0.6f;
        g.Qexponent = 1.97f;
        g.JunctionMethodOwn = kTrue;
    }

    Int sign = 0;
    Flag isBranchEntry = 0;
    Single tp = 99, vp = 99, sp = 99;
    void Compute(Int id) { ComputeDuctPressures(id, sign, isBranchEntry, tp, vp, sp); }
};

TEST_F(DuctPressuresTest, JunctionMixesTotalPressuresByAirflow) {
    Compute(30);
    // TP_10 = -3 + 0.5 + 0.05; TP_20 = (-2.5 + 0.4 + 0.12)·1.2^1.97; weights 1000 and 600 cfm
    EXPECT_NEAR(tp, -2.594618, 1e-5);
    EXPECT_NEAR(vp, 0.5285, 1e-6);
    EXPECT_NEAR(sp, -3.123118, 1e-5);
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(isBranchEntry, kFalse);
}

TEST_F(DuctPressuresTest, ManualJunctionMethodStartsFromTheGoverningStaticPressure) {
    g.JunctionMethodOwn = kFalse;
    g.JunctionSP[20] = -3.4f;
    Compute(30);
    EXPECT_EQ(sp, -3.4f);  // collinear duct has none: the first branch's
    EXPECT_NEAR(vp, 0.5285, 1e-6);
    EXPECT_NEAR(tp, -3.4 + 0.5285, 1e-6);

    g.JunctionSP[10] = -3.2f;
    g.VP[30] = 0.5f;  // the mixed VP is never above the duct's own
    Compute(30);
    EXPECT_EQ(sp, -3.2f);
    EXPECT_EQ(vp, 0.5f);
    EXPECT_NEAR(tp, -2.7, 1e-6);
}

TEST_F(DuctPressuresTest, BranchEntryStartsFromNothing) {
    g.SPvar337[10] = 2;
    Compute(10);
    EXPECT_EQ(tp, 0);
    EXPECT_EQ(vp, 0);
    EXPECT_EQ(sp, 0);
    EXPECT_EQ(g.SPvar337[10], 0);
    EXPECT_EQ(isBranchEntry, kTrue);
}

TEST_F(DuctPressuresTest, TooLittleAirflowLeavesTheCallersValues) {
    g.Qint[10] = g.Qint[20] = 0;
    g.Qdry[10] = g.Qdry[20] = 0;
    Compute(30);
    EXPECT_EQ(tp, 99);
    EXPECT_EQ(vp, 99);
    EXPECT_EQ(sp, 99);
}

TEST_F(DuctPressuresTest, MissingBalancedAirflowFallsBackToScaledDryAirflow) {
    g.Qint[10] = g.Qint[20] = 0;
    Compute(30);
    // Each upstream Qint is raised to its dry airflow: r = 1 for both.
    const double tp10 = -3 + 0.5 + 0.05, tp20 = -2.5 + 0.4 + 0.12;
    EXPECT_NEAR(tp, (1000 * tp10 + 500 * tp20) / 1500, 1e-5);
    EXPECT_EQ(g.Qint[20], 500);
}

TEST_F(DuctPressuresTest, ShutDamperLetsOneCfmThrough) {
    g.DamperShut[20] = kTrue;
    Compute(30);
    EXPECT_EQ(g.Qint[20], 1);
    EXPECT_EQ(g.Qfinal[20], 1);
    // r = 1/500: the branch's share all but vanishes
    EXPECT_NEAR(vp, (1000 * 0.5 + 1 * 0.4 / 250000.0) / 1600, 1e-6);
}

TEST_F(DuctPressuresTest, DamperTakesTheJunctionPressureUnscaled) {
    g.DamperSP[20] = -0.5f;
    g.JunctionSP[20] = -3.0f;
    Compute(30);
    const double tp10 = -3 + 0.5 + 0.05, tp20 = -3.0 + 0.4 + 0.12;
    EXPECT_NEAR(tp, (1000 * tp10 + 600 * tp20) / 1600, 1e-5);
    EXPECT_NEAR(vp, (1000 * 0.5 + 600 * 0.4) / 1600.0, 1e-6);
}

TEST_F(DuctPressuresTest, FloorsOfDuctVelocityPressureAndDensity) {
    g.VP[30] = 0;
    g.DenF[30] = 0.1f;
    g.DenF[20] = 1.8f;
    Compute(30);
    EXPECT_EQ(g.VP[30], 0.0004f);
    EXPECT_EQ(g.DenF[30], 1.0f);
    EXPECT_EQ(g.DenF[20], 1.0f);
}

TEST_F(DuctPressuresTest, MeasuredModeUsesMeasuredEndPressuresAndVelocities) {
    g.ComputeFcorrNow = kTrue;
    g.MeasSPend[10] = -2.8f;
    g.MeasSPend[20] = 2.6f;  // the fan side gives the sign
    g.Vmeas[10] = 4004.68f;
    g.Vmeas[20] = 0;
    g.Vint[20] = 0;
    Compute(30);
    EXPECT_NEAR(g.VP[10], 1.0, 1e-6);
    EXPECT_EQ(g.VP[20], 0.009f);  // recomputed as 0
    EXPECT_NEAR(tp, (1000 * (-2.8 + 1.0) + 600 * (-2.6 + 0.009)) / 1600, 1e-5);
    EXPECT_NEAR(vp, (1000 * 1.0 + 600 * 0.009) / 1600, 1e-6);
}

TEST_F(DuctPressuresTest, NegativeAirflowRatioIsARunTimeErrorNotANumberlessPressure) {
    g.Qdry[20] = -500;  // a negative hood airflow against a positive balanced one
    EXPECT_EQ(testing::ErrorNumberOf([this] { Compute(30); }), 5);
}

TEST_F(DuctPressuresTest, DuctAfterTheFanStartsAtZeroStaticPressure) {
    for (Int id : {639, 640, 641}) AddDuct(id);
    LinkCollinear(30, 639);
    LinkCollinear(639, 640);
    LinkCollinear(640, 641);
    g.Qdry[640] = g.Qint[640] = 1600;
    g.DuctSP[639] = -6.5f;
    g.VP[641] = 0.8f;
    Compute(641);
    EXPECT_EQ(sp, 0);
    EXPECT_EQ(tp, 0.8f);
    EXPECT_EQ(vp, 0.8f);
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(g.SPJ[640], -6.5f);  // every call copies the fan inlet's pressure
}

TEST_F(DuctPressuresTest, DuctFedByAnAirCleanerStartsFromTheDevice) {
    AddDuct(40);
    LinkCollinear(30, 40);
    g.AirCleanerNo[30] = 2;
    g.UPb1[30] = 0;
    g.UPcoll[30] = 10;
    g.Qdry[30] = g.Qint[30] = 1000;
    g.DuctSP[30] = -5;
    g.MeasSPend[30] = -5.5f;
    Compute(40);
    EXPECT_EQ(sp, -5.0f);
    EXPECT_EQ(vp, 0.6f);
    EXPECT_NEAR(tp, -4.4, 1e-6);

    g.ComputeFcorrNow = kTrue;
    Compute(40);
    EXPECT_EQ(sp, -5.5f);  // the device's measured end pressure
    EXPECT_EQ(vp, g.VP[30]);
    EXPECT_NEAR(tp, -5 + g.VP[30], 1e-6);  // the total keeps the device's own static pressure

    // A reading typed as a magnitude is a suction before the fan; a device
    // without a reading starts the duct from its own static pressure.
    const Single readings[][2] = {{5.5f, -5.5f}, {0, -5.0f}};
    for (const auto& r : readings) {
        g.MeasSPend[30] = r[0];
        Compute(40);
        EXPECT_EQ(sp, r[1]) << r[0];
    }
}

TEST_F(DuctPressuresTest, RootStartsAtZeroWithTheOutletsVelocityPressure) {
    LinkCollinear(30, 1000);
    g.RootId = 1000;
    g.SPvar337[1000] = 3;
    g.Qint[30] = 1600;
    g.Qdry[30] = 1600;
    Compute(1000);
    EXPECT_EQ(sp, 0);
    EXPECT_EQ(vp, 0.6f);
    EXPECT_EQ(tp, 0.6f);
    EXPECT_EQ(g.SPvar337[1000], 0);
}

}  // namespace
}  // namespace tml
