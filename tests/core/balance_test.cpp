#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "duct_system_fixture.h"
#include "engine/balance.h"
#include "support/run_time_error.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/startup_system.h"

namespace tml {
namespace {

// Junction duct 100 fed by 10 (collinear) and 20 (second branch), both
// already computed; 100 feeds the fan chain.
class BalanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
        g.AirflowScaleFactor = 1;
        using testing::Entry;
        testing::Link(10, 100, Entry::coll);
        testing::Link(20, 100, Entry::b2);
        testing::Link(100, 639, Entry::coll);
        testing::Link(639, 640, Entry::coll);
        testing::Link(640, 641, Entry::coll);
        for (int id : {10, 20, 100}) {
            g.Shape[id] = 1;
            g.Dia[id] = 10;
            g.Tdb[id] = 70;
            g.DenF[id] = 1;
        }
        Duct(10, 1000, -4, 1);
        Duct(20, 500, -2.5f, 0.8f);
    }
    static void Duct(int id, float q, float sp, float vp) {
        g.Qdry[id] = q;
        g.Qfinal[id] = q;
        g.DuctSP[id] = sp;
        g.VP[id] = vp;
    }
};

TEST_F(BalanceTest, EqualSuctionChangesNoAirflow) {
    g.DuctSP[20] = -4;
    BalanceJunction(100);
    EXPECT_FLOAT_EQ(g.JunctionSP[10], -4);
    EXPECT_FLOAT_EQ(g.JunctionSP[20], -4);
    EXPECT_FLOAT_EQ(g.Qint[10], 1000);
    EXPECT_FLOAT_EQ(g.Qint[20], 500);
    EXPECT_FLOAT_EQ(g.Qdry[100], 1500);
}

TEST_F(BalanceTest, DuctWithLessSuctionGetsMoreAirByTheExponentLaw) {
    BalanceJunction(100);
    EXPECT_FLOAT_EQ(g.JunctionSP[10], -4);
    EXPECT_FLOAT_EQ(g.JunctionSP[20], -4);
    EXPECT_FLOAT_EQ(g.Qint[10], 1000);
    EXPECT_NEAR(g.Qint[20], 634.723, 0.01);  // 500 (4 / 2.5)^(1 / 1.97)
    EXPECT_NEAR(g.Qdry[100], 1634.723, 0.01);
    EXPECT_EQ(g.DamperSP[10], 0);
    EXPECT_EQ(g.DamperSP[20], 0);
    EXPECT_GT(g.VP[100], 0);  // the junction duct's velocity follows
}

TEST_F(BalanceTest, ZeroAirflowExponentIsADivisionByZero) {
    g.Qexponent = 0;
    EXPECT_EQ(testing::ErrorNumberOf([] { BalanceJunction(100); }), kErrDivisionByZero);
}

// A side stream of 3 % of the junction's air governs only when its VP is
// above 0.05 in. w.g.; either way it is corrected towards the governing suction.
TEST_F(BalanceTest, SmallSlowSideStreamDoesNotGovern) {
    struct Case { float vp; float spGov; float q10; float q20; };
    const Case cases[] = {
        {0.04f, -4, 970, 24.4194f},     // 30 (4/6)^(1/1.97)
        {0.06f, -6, 1191.676f, 30},     // 970 (6/4)^(1/1.97)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vp);
        Duct(10, 970, -4, 1);
        Duct(20, 30, -6, c.vp);
        BalanceJunction(100);
        EXPECT_FLOAT_EQ(g.JunctionSP[10], c.spGov);
        EXPECT_NEAR(g.Qint[10], c.q10, 0.01);
        EXPECT_NEAR(g.Qint[20], c.q20, 0.001);
    }
}

TEST_F(BalanceTest, ShutDamperNeverGovernsAndPassesOneCfm) {
    g.DuctSP[20] = -9;
    g.DamperShut[20] = kTrue;
    BalanceJunction(100);
    EXPECT_FLOAT_EQ(g.JunctionSP[10], -4);
    EXPECT_FLOAT_EQ(g.Qint[10], 1000);
    EXPECT_FLOAT_EQ(g.Qint[20], 1);
    EXPECT_FLOAT_EQ(g.Qdry[100], 1001);
}

TEST_F(BalanceTest, DamperModeKeepsAirflowsAndGivesEachDuctItsDamperPressure) {
    g.UseDampers = kTrue;
    g.DamperSP[639] = 3;
    g.DamperSP[640] = 3;
    g.DamperSP[641] = 3;
    BalanceJunction(100);
    EXPECT_EQ(g.DamperSP[10], 0);  // the governing duct
    EXPECT_FLOAT_EQ(g.DamperSP[20], -1.5f);
    EXPECT_FLOAT_EQ(g.Qint[10], 1000);
    EXPECT_FLOAT_EQ(g.Qint[20], 500);
    EXPECT_FLOAT_EQ(g.Qdry[100], 1500);
    EXPECT_FLOAT_EQ(g.JunctionSP[20], -4);
    for (int id : {0, 639, 640, 641}) EXPECT_EQ(g.DamperSP[id], 0) << id;
}

TEST_F(BalanceTest, WhileCorrectionFactorsAreComputedNoAirflowIsCorrected) {
    g.ComputeFcorrNow = kTrue;
    testing::Link(30, 100, testing::Entry::b1);
    Duct(30, 200, -1, 0.5f);
    g.DamperShut[30] = kTrue;
    BalanceJunction(100);
    EXPECT_FLOAT_EQ(g.Qint[20], 500);
    EXPECT_FLOAT_EQ(g.Qint[30], 1);
    EXPECT_FLOAT_EQ(g.JunctionSP[20], -4);
}

TEST_F(BalanceTest, NoAirflowOrNoSuctionLeavesOnlyTheStartAirflows) {
    for (bool noAir : {true, false}) {
        SCOPED_TRACE(noAir);
        SetUp();
        if (noAir) {
            Duct(10, 0.00005f, -4, 1);
            Duct(20, 0.00005f, -2.5f, 1);
        } else {
            g.DuctSP[10] = 0;
            g.DuctSP[20] = 0;
        }
        g.Qint[20] = 777;
        g.JunctionSP[10] = -8;
        BalanceJunction(100);
        EXPECT_FLOAT_EQ(g.Qint[20], g.Qdry[20]);
        EXPECT_FLOAT_EQ(g.JunctionSP[10], -8);
        // The duct's velocity is refreshed from the unbalanced airflows.
        EXPECT_FLOAT_EQ(g.Qdry[100], g.Qdry[10] + g.Qdry[20]);
    }
}

TEST_F(BalanceTest, StraightRunCarriesTheAirflowAndKeepsItsOwnPressure) {
    g.UPb2[100] = 0;
    g.DownId[20] = 0;
    g.IdInUse[20] = kFalse;
    g.Qint[10] = 5;
    BalanceJunction(100);
    EXPECT_FLOAT_EQ(g.Qdry[100], 1000);
    EXPECT_FLOAT_EQ(g.JunctionSP[10], -4);
    EXPECT_FLOAT_EQ(g.Qint[10], 1000);
}

// The junction of 10 and 20 after balancing: 10 governs at -4 in. w.g.
class ImbalanceTest : public BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        g.JunctionSP[10] = -4;
        g.JunctionSP[20] = -4;
        g.SumCF[10] = 1;
        g.SumCF[20] = 1;
    }
};

TEST_F(ImbalanceTest, GoverningDuctWantsABoosterAndTheOtherADamper) {
    EXPECT_FLOAT_EQ(FnJunctionImbalance(10), -1.5f);   // -(4 - 2.5) / 1
    EXPECT_FLOAT_EQ(FnJunctionImbalance(20), 1.875f);  // (4 - 2.5) / 0.8
}

TEST_F(ImbalanceTest, ImbalanceBelowFifteenPercentOfTheDuctsLossesIsNotReported) {
    g.SumCF[20] = 12.4f;  // 0.15 * 12.4 = 1.86 < 1.875
    EXPECT_FLOAT_EQ(FnJunctionImbalance(20), 1.875f);
    g.SumCF[20] = 12.6f;  // 1.89 > 1.875
    EXPECT_EQ(FnJunctionImbalance(20), 0);
    g.SumCF[10] = 10.1f;
    EXPECT_EQ(FnJunctionImbalance(10), 0);
}

TEST_F(ImbalanceTest, NothingToReportInDamperModeOrWithoutFlow) {
    struct Case { const char* what; void (*set)(); };
    const Case cases[] = {
        {"dampers", [] { g.UseDampers = kTrue; }},
        {"no VP", [] { g.VP[20] = 0; }},
        {"no Qdry", [] { g.Qdry[20] = 0; }},
        {"no Qfinal", [] { g.Qfinal[20] = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.set();
        g.DamperCoefficient[20] = 2;
        EXPECT_EQ(FnJunctionImbalance(20), 0);
        EXPECT_EQ(g.DamperCoefficient[20], 2);  // a query: the damper set by hand stays
    }
}

TEST_F(ImbalanceTest, ThreeDuctsWithTwoEqualSuctionsTakeTheSecondBranchAsTheMiddle) {
    testing::Link(30, 100, testing::Entry::b1);
    g.DuctSP[10] = -3;
    g.JunctionSP[10] = -3;
    g.DuctSP[30] = -3;
    g.DuctSP[20] = -2;
    EXPECT_FLOAT_EQ(FnJunctionImbalance(10), -1.0f);  // -(3 - 2) / 1
}

TEST_F(ImbalanceTest, DamperCoefficientIsTheDamperPressureInVelocityPressuresAtFinalAirflow) {
    g.DamperSP[20] = -1.5f;
    g.Qfinal[20] = 600;
    EXPECT_FLOAT_EQ(FnDamperCoefficient(20), 2.25f);  // 1.5 / 0.8 * 600 / 500
    g.Qdry[20] = 0;
    EXPECT_EQ(FnDamperCoefficient(20), 0);
}

// Pressures a project that cannot be computed leaves (a length of 3E+38
// ft): no number balances nothing, and no damper or booster fan is set to a
// coefficient a project file cannot hold.
TEST_F(ImbalanceTest, PressuresThatAreNoNumbersGiveNoImbalance) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Int id;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"governing junction pressure infinite", 10, [=] { g.JunctionSP[10] = g.DuctSP[10] = -inf; }},
        {"junction pressure no number", 20, [=] { g.JunctionSP[20] = nan; }},
        {"the other duct's pressure infinite", 20, [=] { g.DuctSP[10] = g.JunctionSP[20] = -inf; }},
        {"finite, but beyond a float", 20, [] { g.JunctionSP[20] = -3e38f; g.VP[20] = 1e-3f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.set();
        g.DamperCoefficient[c.id] = 0.25f;
        EXPECT_EQ(FnJunctionImbalance(c.id), 0);
        SetDamperForImbalance(c.id);
        EXPECT_EQ(g.DamperCoefficient[c.id], 0.25f);
    }
}

// ---- Dampers and booster fans set by hand ----

TEST_F(ImbalanceTest, ASecondDamperAddsWhatIsStillMissing) {
    SetDamperForImbalance(20);
    EXPECT_FLOAT_EQ(g.DamperCoefficient[20], 1.875f);
    // The computation with that damper left 20 short of 0.5 VP.
    g.DuctSP[20] = -3.6f;
    SetDamperForImbalance(20);
    EXPECT_FLOAT_EQ(g.DamperCoefficient[20], 1.875f + 0.5f);  // (4 - 3.6) / 0.8 more
    // A booster fan on the governing duct, likewise.
    g.DamperCoefficient[10] = -0.5f;
    SetDamperForImbalance(10);
    EXPECT_FLOAT_EQ(g.DamperCoefficient[10], -0.9f);  // -(4 - 3.6) / 1 more
}

TEST_F(ImbalanceTest, OnlyAHoodEndHoldsAShutDamper) {
    ToggleDamperShut(20);
    EXPECT_EQ(g.DamperShut[20], kTrue);
    ToggleDamperShut(20);
    EXPECT_EQ(g.DamperShut[20], kFalse);
    g.DamperShut[100] = kTrue;
    ToggleDamperShut(100);  // 100 has ducts upstream
    EXPECT_EQ(g.DamperShut[100], kFalse);
    ToggleDamperShut(100);
    EXPECT_EQ(g.DamperShut[100], kFalse);
}

// Freezing turns each hood end's damper pressure into a coefficient;
// unfreezing turns it back into a suction taken by the damper.
TEST_F(ImbalanceTest, FrozenDampersBecomeCoefficientsAndThawBackIntoDamperPressures) {
    g.DamperSP[20] = -1.5f;
    g.Qfinal[20] = 600;
    g.DamperCoefficient[10] = -0.7f;  // a booster fan stays as it is
    g.DamperSP[100] = -2;             // no hood end
    ToggleDampersFrozen();
    EXPECT_EQ(g.DampersFrozen, kTrue);
    EXPECT_FLOAT_EQ(g.DamperCoefficient[20], 2.25f);  // 1.5 / 0.8 * 600 / 500
    EXPECT_EQ(g.DamperSP[20], 0);
    EXPECT_FLOAT_EQ(g.DamperCoefficient[10], -0.7f);
    EXPECT_EQ(g.DamperCoefficient[100], 0);
    EXPECT_EQ(g.DamperSP[100], -2);

    ToggleDampersFrozen();
    EXPECT_EQ(g.DampersFrozen, kFalse);
    EXPECT_FLOAT_EQ(g.DamperSP[20], -1.8f);  // 2.25 VP of 0.8 in. w.g., a suction
    EXPECT_EQ(g.DamperCoefficient[20], 0);
    EXPECT_FLOAT_EQ(g.DamperCoefficient[10], -0.7f);
    EXPECT_EQ(g.DamperSP[10], 0);
}

TEST_F(ImbalanceTest, FreezingWithoutDamperPressuresChangesNoCoefficient) {
    g.DamperCoefficient[20] = 0.4f;
    ToggleDampersFrozen();
    EXPECT_EQ(g.DampersFrozen, kTrue);
    EXPECT_FLOAT_EQ(g.DamperCoefficient[20], 0.4f);
}

// On the computed start-up system: a damper on a duct that needs more loss,
// or a booster fan on one that needs less, balances its junction once the
// system is computed again; a shut damper lets 1 cfm through.
class HandBalancingTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::BuildStartUpSystem();
        ComputeSystem();
    }
    // The first duct in use whose imbalance has the sign asked for.
    static Int DuctNeeding(int sign) {
        for (Int id = 1; id <= kMaxDuctId; ++id)
            if (g.IdInUse[id] && FnJunctionImbalance(id) * sign > 0) return id;
        return 0;
    }
};

TEST_F(HandBalancingTest, ADamperOrABoosterFanBalancesItsJunction) {
    for (int sign : {1, -1}) {
        SCOPED_TRACE(sign > 0 ? "damper" : "booster fan");
        SetUp();
        const Int id = DuctNeeding(sign);
        ASSERT_NE(id, 0);
        const Single before = FnJunctionImbalance(id);
        SetDamperForImbalance(id);
        EXPECT_EQ(g.DamperCoefficient[id], before);
        ComputeSystem();
        // Within 15 % of the duct's own loss coefficients: nothing left to report.
        EXPECT_EQ(FnJunctionImbalance(id), 0) << id;
        EXPECT_LT(std::fabs(g.DuctSP[id] - g.JunctionSP[id]), 0.15 * g.SumCF[id] * g.VP[id]) << id;
    }
}

TEST_F(HandBalancingTest, AShutDamperLetsOneCfmThrough) {
    ToggleDamperShut(20);
    ComputeSystem();
    EXPECT_EQ(g.Qint[20], 1);
    EXPECT_EQ(g.Qfinal[20], 1);
    ToggleDamperShut(20);
    ComputeSystem();
    EXPECT_GT(g.Qfinal[20], 100);
}

}  // namespace
}  // namespace tml
