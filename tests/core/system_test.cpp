#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "duct_system_fixture.h"
#include "engine/prepare.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "engine/generator.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/tree.h"
#include "files/savedproject.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/run_time_error.h"

namespace tml {
namespace {

using testing::FnSameProjectText;

using testing::Entry;

// ---- The compute order ----

TEST(OrderIdsUpstreamFirst, ListsEveryDuctAfterAllDuctsUpstreamOfIt) {
    ResetStore();
    testing::BuildStartupSystem();
    g.ComputeOrderList[10] = 555;  // beyond the count: left as it was
    Int counter = 0;
    OrderIdsUpstreamFirst(639, counter);
    ASSERT_EQ(counter, 9);
    // Collinear subtree first, then the second and the first branch.
    const int expected[] = {10, 20, 140, 30, 240, 40, 340, 630, 639};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(g.ComputeOrderList[i + 1], expected[i]) << i + 1;
        EXPECT_EQ(g.ComputeOrderPosition[expected[i]], i + 1);
    }
    EXPECT_EQ(g.ComputeOrderList[10], 555);
}

TEST(OrderIdsUpstreamFirst, FirstBranchComesAfterTheSecond) {
    ResetStore();
    testing::Link(1, 5, Entry::b1);
    testing::Link(2, 5, Entry::coll);
    testing::Link(3, 5, Entry::b2);
    Int counter = 0;
    OrderIdsUpstreamFirst(5, counter);
    ASSERT_EQ(counter, 4);
    EXPECT_EQ(g.ComputeOrderList[1], 2);
    EXPECT_EQ(g.ComputeOrderList[2], 3);
    EXPECT_EQ(g.ComputeOrderList[3], 1);
    EXPECT_EQ(g.ComputeOrderList[4], 5);
}

TEST(OrderIdsUpstreamFirst, LinksThatLoopRaiseTheSubscriptErrorInsteadOfRecursingForever) {
    ResetStore();
    testing::Link(7, 8, Entry::coll);
    testing::Link(8, 7, Entry::coll);
    Int counter = 0;
    EXPECT_EQ(testing::ErrorNumberOf([&] { OrderIdsUpstreamFirst(7, counter); }), kErrSubscript);
}

// ---- The start-up system, computed ----

class StartUpSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetUpNameTables();
        SetProgramDefaults();
        SetDefaultDiameterList();
        g.AirflowScaleFactor = 1.0f;
        g.CurrentFileName = "old.seg";
        Int n = 4;
        CreateStraightLineSystem(n, 0, kTrue);
    }
};

TEST_F(StartUpSystemTest, HoldsTheElevenDuctsOfTheStraightLine) {
    const std::vector<int> expected{10, 20, 30, 40, 140, 240, 340, 630, 639, 640, 641};
    ASSERT_EQ(g.NumberOfIdsInUse, 11);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(g.IdsInUseList[i + 1], expected[i]);
    EXPECT_EQ(g.CurrentId, 640);
    EXPECT_EQ(g.CurrentFileName, "tempvent.seg");
    EXPECT_EQ(g.SequenceList[1], 1000);
    EXPECT_EQ(g.LastMainId, 641);
    EXPECT_EQ(g.NumberOfAirCleaners, 1);
    EXPECT_EQ(g.AirCleanerList[1], 630);

    const int collinear[][2] = {{10, 140}, {140, 240}, {240, 340}, {340, 630},
                                {630, 639}, {639, 640}, {640, 641}, {641, 1000}};
    for (const auto& l : collinear) {
        EXPECT_EQ(g.DownId[l[0]], l[1]);
        EXPECT_EQ(g.UPcoll[l[1]], l[0]);
    }
    const int second[][2] = {{20, 140}, {30, 240}, {40, 340}};
    for (const auto& l : second) {
        EXPECT_EQ(g.DownId[l[0]], l[1]);
        EXPECT_EQ(g.UPb2[l[1]], l[0]);
    }
    const int types[][2] = {{10, 3}, {20, 3}, {30, 3}, {40, 3}, {140, 20}, {240, 20},
                            {340, 20}, {630, 9}, {639, 27}, {640, 13}, {641, 14}};
    for (const auto& t : types) EXPECT_EQ(g.DuctType[t[0]], t[1]) << t[0];
}

TEST_F(StartUpSystemTest, HoodsDrawTheDefaultAirflowInDuctsSizedForTheTargetVelocity) {
    for (int hood : {10, 20, 30, 40}) {
        EXPECT_FLOAT_EQ(g.Qdry[hood], 999) << hood;  // no airflow given: the default minimum
        // 7 in.: 999 cfm / 0.2673 ft2 = 3738 fpm; 8 in. would give 2862 fpm, below 3000.
        EXPECT_FLOAT_EQ(g.Dia[hood], 7) << hood;
        EXPECT_LT(g.DuctSP[hood], 0) << hood;
    }
}

TEST_F(StartUpSystemTest, JunctionsAreBalancedToTheirGoverningSuction) {
    const int junctions[][3] = {{140, 10, 20}, {240, 140, 30}, {340, 240, 40}};
    for (const auto& j : junctions) {
        SCOPED_TRACE(j[0]);
        const int a = j[1], b = j[2];
        const float governing = -std::max(std::fabs(g.DuctSP[a]), std::fabs(g.DuctSP[b]));
        EXPECT_FLOAT_EQ(g.JunctionSP[a], governing);
        EXPECT_FLOAT_EQ(g.JunctionSP[b], governing);
        EXPECT_NEAR(g.Qdry[j[0]], g.Qint[a] + g.Qint[b], 0.01);
        for (int x : {a, b}) {
            const double corrected =
                g.Qdry[x] * std::pow(governing / g.DuctSP[x], 1 / 1.97);
            EXPECT_NEAR(g.Qint[x], corrected, 0.01) << x;
            EXPECT_GE(g.Qint[x], g.Qdry[x]) << x;
        }
    }
}

TEST_F(StartUpSystemTest, FanAndDischargeCarryTheAirflowIntoTheFan) {
    EXPECT_GT(g.Qdry[639], 4 * 999);
    EXPECT_FLOAT_EQ(g.Qdry[640], g.Qdry[639]);
    EXPECT_FLOAT_EQ(g.Qdry[641], g.Qdry[639]);
    EXPECT_FLOAT_EQ(g.Qdry[630], g.Qdry[340]);
    EXPECT_FLOAT_EQ(g.Qdry[639], g.Qdry[630]);
    EXPECT_FLOAT_EQ(g.DuctSP[640], g.DuctSP[639]);
    EXPECT_FLOAT_EQ(g.SPJ[640], g.DuctSP[639]);
    EXPECT_FLOAT_EQ(g.JunctionSP[640], g.DuctSP[639]);
    EXPECT_FLOAT_EQ(g.SPJ[639], g.DuctSP[639]);
    EXPECT_LT(g.DuctSP[639], g.DuctSP[630]);  // the duct into the fan adds its own losses
    // No fan line yet: the fan just takes the system's actual airflow.
    EXPECT_NEAR(g.FanPredictedAirflow,
                g.Qint[639] / g.DenF[639] * (1 + 1.6078 * g.H2O[639]), 0.01);
    EXPECT_EQ(g.AirflowScaleFactor, 1.0f);
}

TEST_F(StartUpSystemTest, ShutDamperPassesOneCfm) {
    g.DamperShut[20] = kTrue;
    ComputeSystem();
    EXPECT_FLOAT_EQ(g.Qint[20], 1);
    EXPECT_FLOAT_EQ(g.Qfinal[20], 1);
    EXPECT_NEAR(g.Qdry[140], g.Qint[10] + 1, 0.01);
}

TEST_F(StartUpSystemTest, DamperModeMovesTheDamperPressuresIntoTheHoods) {
    g.UseDampers = kTrue;
    ComputeSystem();
    for (int id : {140, 240, 340, 630, 639}) EXPECT_EQ(g.DamperSP[id], 0) << id;
    double largest = 0;
    for (int hood : {10, 20, 30, 40}) {
        SCOPED_TRACE(hood);
        // The damper pressure set at each junction on the hood's way to the
        // fan is the governing suction less the entering duct's own.
        double sum = 0;
        for (int x = hood; x != 639; x = g.DownId[x]) sum += g.JunctionSP[x] - g.DuctSP[x];
        EXPECT_NEAR(g.DamperSP[hood], sum, 1e-4);
        EXPECT_LE(g.DamperSP[hood], 0);
        EXPECT_FLOAT_EQ(g.SPJ[hood], g.DuctSP[hood] + g.DamperSP[hood]);
        // Fdamp is formed with the actual velocity pressure the pass before
        // left, which a settled computation reproduces.
        EXPECT_NEAR(g.Fdamp[hood], -g.DamperSP[hood] / g.VPactual[hood], 1e-4 * std::fabs(g.Fdamp[hood]));
        largest = std::max(largest, std::fabs(sum));
    }
    EXPECT_GT(largest, 0.01);  // the start-up hoods are not balanced by themselves
    for (int id : {10, 20, 30, 40, 140, 240, 340, 630, 639}) {
        EXPECT_FLOAT_EQ(g.Qfinal[id], g.Qdry[id]) << id;
        EXPECT_FLOAT_EQ(g.Qint[id], g.Qdry[id]) << id;
    }
}

TEST_F(StartUpSystemTest, ManualDamperOrBoosterTakesUpTheJunctionDifference) {
    g.DamperOrBoosterState[10] = 1;
    g.DamperOrBoosterState[30] = -1;
    g.DamperOrBoosterState[40] = 2;
    ComputeSystem();
    for (int id : {10, 30}) {
        EXPECT_FLOAT_EQ(g.DamperSP[id], g.JunctionSP[id] - g.DuctSP[id]) << id;
        EXPECT_NE(g.DamperSP[id], 0) << id;
        EXPECT_NEAR(g.Fdamp[id], -g.DamperSP[id] / g.VPactual[id], 1e-4 * std::fabs(g.Fdamp[id])) << id;
    }
    EXPECT_EQ(g.DamperSP[40], 0);
    EXPECT_EQ(g.Fdamp[40], 0);
    EXPECT_EQ(g.DamperSP[20], 0);
}

TEST_F(StartUpSystemTest, FinalAirflowsFollowTheCorrectionsDownstream) {
    // The fraction by which the final airflow of a duct exceeds its
    // intermediate one is that of the duct it enters.
    for (int id : {10, 20, 140, 30, 240, 40, 340}) {
        const int down = g.DownId[id];
        EXPECT_NEAR(g.Qfinal[id], g.Qint[id] * g.Qfinal[down] / g.Qdry[down], 0.01) << id;
        const double rescaled = g.DuctSP[id] * std::pow(g.Qfinal[id] / g.Qdry[id], 1.97);
        EXPECT_NEAR(g.SPJ[id], rescaled, 1e-4) << id;
    }
}

TEST_F(StartUpSystemTest, WhileCorrectionFactorsAreComputedOnlyMeasuredDuctsAreRecomputed) {
    g.ComputeFcorrNow = kTrue;
    g.MeasSPend[30] = -1.2f;
    for (int id : {20, 30, 630}) g.SumCF[id] = 123;
    g.SumCF[640] = 77;
    g.Qdry[630] = 5;
    ComputeSystem();
    EXPECT_EQ(g.SumCF[20], 123);  // no measured end pressure: left alone
    EXPECT_NE(g.SumCF[30], 123);
    EXPECT_NE(g.Qdry[630], 5);    // an air-cleaning device is computed all the same
    EXPECT_EQ(g.SumCF[640], 77);  // the fan itself is never computed
}

TEST_F(StartUpSystemTest, DischargeStackTakesItsPressureFromTheOutletBack) {
    // A 20 ft stack 700 after the fan outlet.
    testing::Link(641, 700, Entry::coll);
    testing::Link(700, 1000, Entry::coll);
    g.Length[700] = 20;
    RebuildIdGraph();
    SequenceAllIds();
    ComputeSystem();
    ComputeSystem();
    EXPECT_EQ(g.LastMainId, 700);
    EXPECT_FLOAT_EQ(g.Qdry[700], g.Qdry[639]);
    EXPECT_GT(g.SPrun[700], 0);
    EXPECT_EQ(g.SPJ[1000], 0);
    EXPECT_NEAR(g.VP[1000], g.VP[700], 1e-5);
    // Each duct's static pressure is the total pressure of the duct after it,
    // rescaled to its own density, plus its run loss and the fitting loss
    // into that duct, less its own velocity pressure.
    for (int id : {700, 641}) {
        SCOPED_TRACE(id);
        const int down = g.DownId[id];
        const double r = (g.DenF[id] / g.DenF[down]) * (1 + 1.60778 * g.H2O[down]) /
                         (1 + 1.60778 * g.H2O[id]);
        const double expected = std::fabs(g.SPrun[id]) + (g.SPJ[down] + g.VP[down]) * r -
                                g.VP[id] + std::fabs(g.SPvar337[down]);
        EXPECT_NEAR(g.SPJ[id], expected, 1e-5);
        ASSERT_GT(expected, 0);
        EXPECT_FLOAT_EQ(g.DuctSP[id], g.SPJ[id]);
        EXPECT_FLOAT_EQ(g.JunctionSP[id], g.SPJ[id]);
    }
    EXPECT_GT(g.SPJ[641], g.SPJ[700]);
}

// The root stands for the discharge end of the last duct: what it held
// before (a new system gives it a shape and a temperature, a project read
// from its file none) decides nothing, so a project gives the same results
// saved and opened again. The last duct keeps its transition loss or not as
// its own section says; a device there keeps its shape; while correction
// factors are derived the discharge pass takes the last duct's air.
TEST(RootOfTheDischargeSide, WhatItHeldBeforeDecidesNothing) {
    for (const char* name :
         {"duct of another size after the fan", "device ending the discharge side", "measured and Fcorr"}) {
        SCOPED_TRACE(name);
        for (const auto& k : testing::ProjectKinds())
            if (std::string(k.name) == name) k.build();
        const ProjectFileWritten built = ProjectFileItems();
        // As a project read from its file has it: nothing but its link to
        // the last duct.
        const Int last = g.UPcoll[1000];
        ClearPerDuctValues(1000, 1000);
        g.UPcoll[1000] = last;
        ComputeSystem();
        EXPECT_TRUE(FnSameProjectText(ProjectFileItems(), built));
    }
}

// ---- A lone branch ----

// Hood 10 is the only duct entering main 100 (20 ft), which runs into the fan
// chain. Whether the hood is linked as the first or the second branch, it is
// the same duct system and gives the same pressures, with the manual's
// junction method as with the program's own.
TEST(LoneBranch, EitherBranchLinkGivesTheSamePressures) {
    // Linked by hand, with no active duct.
    const testing::StoreCheckOff handBuilt;
    for (Flag ownMethod : {kTrue, kFalse}) {
        SCOPED_TRACE(ownMethod ? "own junction method" : "manual's junction method");
        Single mainSP[2] = {}, inletSP[2] = {};
        for (int k = 0; k < 2; ++k) {
            ResetStore();
            SetUpNameTables();
            SetProgramDefaults();
            SetDefaultDiameterList();
            g.AirflowScaleFactor = 1;
            g.JunctionMethodOwn = ownMethod;
            testing::Link(10, 100, k == 0 ? Entry::b1 : Entry::b2);
            testing::Link(100, 639, Entry::coll);
            testing::Link(639, 640, Entry::coll);
            testing::Link(640, 641, Entry::coll);
            testing::Link(641, 1000, Entry::coll);
            g.Length[100] = 20;
            RebuildIdGraph();
            SequenceAllIds();
            for (int i = 1; i <= g.NumberOfIdsInUse; ++i) PrepareDuctInputs(g.IdsInUseList[i]);
            ComputeSystem();
            ComputeSystem();
            // The hood's suction carries on into the main, which adds its own losses.
            EXPECT_LT(g.DuctSP[100], g.DuctSP[10] - 0.1f) << k;
            mainSP[k] = g.DuctSP[100];
            inletSP[k] = g.DuctSP[639];
        }
        EXPECT_NEAR(mainSP[1], mainSP[0], 1e-4);
        EXPECT_NEAR(inletSP[1], inletSP[0], 1e-4);
    }
}

// ---- Generated systems of other sizes ----

class StraightLineSystemTest : public StartUpSystemTest {};

TEST_F(StraightLineSystemTest, KeepsOrRestoresTheDefaults) {
    for (Int keep : {kTrue, kFalse}) {
        SetUp();
        g.Vt[0] = 4000;  // target velocity for new ducts
        Int n = 4;
        CreateStraightLineSystem(n, 0, keep);
        // 999 cfm: 6 in. runs at 5088 fpm, 7 in. at 3738 fpm.
        EXPECT_FLOAT_EQ(g.Dia[10], keep == kTrue ? 6 : 7) << keep;
    }
}

TEST_F(StraightLineSystemTest, FlexibleDuctIsTheHoodEndOfEveryBranch) {
    Int n = 10;
    CreateStraightLineSystem(n, -1, kTrue);
    EXPECT_EQ(g.NumberOfIdsInUse, 10 + 9 + 10 + 4);
    for (int hood = 9; hood <= 99; hood += 10) {
        EXPECT_NE(FnIsBranchEntry(hood), kFalse) << hood;
        EXPECT_EQ(g.Length[hood], 3);
        EXPECT_FLOAT_EQ(g.Roughness[hood], 0.1f);
        EXPECT_FLOAT_EQ(g.Qdry[hood], 999);
    }
    EXPECT_EQ(FnIsBranchEntry(10), kFalse);
}

TEST_F(StraightLineSystemTest, EveryBranchOfACollidingCountReachesTheFan) {
    struct Case { Int n; Int withFlex; };
    const Case cases[] = {{1, 0},   {2, 0},   {44, 0},  {80, 0},  {95, 0},  {134, 0}, {210, 0},
                          {213, 0}, {260, 0}, {394, 0}, {395, 0}, {1, -1},  {150, -1}, {200, -1},
                          {260, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << " branches, flex " << c.withFlex);
        Int n = c.n;
        CreateStraightLineSystem(n, c.withFlex, kTrue);
        const int flex = (c.withFlex && c.n < 201) ? c.n : 0;
        EXPECT_EQ(g.NumberOfIdsInUse, c.n + (c.n - 1) + flex + 4);
        MakeListOfHoodIds();
        EXPECT_EQ(g.NumberOfHoodIds, c.n);
        for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
            const int id = g.IdsInUseList[i];
            if (id == 640 || id == 641) continue;
            ASSERT_NE(FnIsUpstreamOf(static_cast<Int>(id), 640), kFalse) << id;
        }
        // Balancing only ever adds air to a hood.
        EXPECT_GE(g.Qdry[639], c.n * 999 * 0.99999f);
        EXPECT_FLOAT_EQ(g.Qdry[641], g.Qdry[639]);
    }
}

}  // namespace
}  // namespace tml
