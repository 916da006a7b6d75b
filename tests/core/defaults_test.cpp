// The defaults of new ducts as the defaults screen takes them: typed
// entries, their limits in both unit systems, and over-writing the ducts.
#include "engine/defaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/aircleaners.h"
#include "engine/generator.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"
#include "support/startup_system.h"

namespace tml {
namespace {

class DefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::BuildStartUpSystem();
        PrepareDefaultsTemplate();
    }
};

TEST_F(DefaultsTest, ProgramDefaultsAsTheBoxesShowThem) {
    EXPECT_EQ(FnDefaultText(4), "0.25");  // 1.25 stored
    EXPECT_EQ(FnDefaultText(5), "1.78");
    EXPECT_EQ(FnDefaultText(11), "0.19");
    EXPECT_EQ(FnGaugeText(22), " 22 ga");
    EXPECT_EQ(FnGaugeText(-22), "-22 ga");
}

TEST_F(DefaultsTest, EntriesStoredWithinTheirLimits) {
    struct Case {
        int index;
        const char* typed;
        bool si;
        bool stored;
        Single* where;
        double value;  // stored units
    };
    const Case cases[] = {
        {12, "44.96", false, true, &g.LateralAngle[0], 45},  // 44.96 x 1.001 = 45.005
        {12, "45.9", false, true, &g.LateralAngle[0], 45},
        {12, "90.0001", false, false, &g.LateralAngle[0], 30},
        {2, "-5", false, false, &g.NegativePressureInBuilding, 0},
        {2, "5", false, false, &g.NegativePressureInBuilding, 0},
        // Within the row's own range a default is stored, also beyond its
        // variable's limits (2 in.wg each way for the building pressure):
        // its box shows the verdict (-4.9 had been refused).
        {2, "-4.9", false, true, &g.NegativePressureInBuilding, -4.9},
        {2, "-2", false, true, &g.NegativePressureInBuilding, -2},
        {2, "2.1", false, true, &g.NegativePressureInBuilding, 2.1},
        {2, "-1.2433", true, false, &g.NegativePressureInBuilding, 0},  // 5 x 0.24866 kPa
        {2, "1.2433", true, false, &g.NegativePressureInBuilding, 0},
        {2, "-1.24", true, true, &g.NegativePressureInBuilding, -1.24 / 0.24866},
        {2, "-0.49", true, true, &g.NegativePressureInBuilding, -0.49 / 0.24866},
        {4, "0", false, false, &g.Fhood[0], 1.25},
        {4, "0.5", false, true, &g.Fhood[0], 1.5},
        {4, "-0.5", false, false, &g.Fhood[0], 1.25},  // the sign is read: no coefficient
        {4, "2099.5", false, true, &g.Fhood[0], 2100.5},  // beyond Fhood's 2100: stored, flagged
        {0, "99999999", false, true, &g.DefaultMinimumAirflow, 99999999},
        {0, "999999", false, true, &g.DefaultMinimumAirflow, 999999},
        {0, "-800", false, false, &g.DefaultMinimumAirflow, 999},
        {1, "500", false, true, &g.Tdb[0], 500},  // beyond 475 F
        {1, "-60", false, true, &g.Tdb[0], -60},
        {3, "200", false, true, &g.Vt[0], 200},  // below 300 fpm
        {3, "-3500", false, false, &g.Vt[0], 3000},  // a velocity cannot be negative
        {7, "2101", false, true, &g.Length[0], 2101},
        {7, "-3", false, false, &g.Length[0], 0},
        {6, "0.1", false, true, &g.H2O[0], 0.1},  // above saturation at 70 F
        {6, "-0.01", false, false, &g.H2O[0], 0.008},
        {12, "10", false, true, &g.LateralAngle[0], 10},  // below 15 degrees
        {15, "-2", false, false, &g.NumberDiaOfFrictionDownstreamFromHoods, 3},
        {5, "2", false, false, &g.Fslot[0], 1.78},
        {5, "0.5", false, false, &g.Fslot[0], 1.78},
        {5, "1.9", false, true, &g.Fslot[0], 1.9},
        {13, "18000", false, false, &g.Altitude, 0},
        {13, "17999", false, true, &g.Altitude, 17999},
        {13, "-304.8", true, false, &g.Altitude, 0},
        {13, "5486.4", true, false, &g.Altitude, 0},
        {13, "-300", true, true, &g.Altitude, -300 / 0.3048},
        {6, "0.2", false, false, &g.H2O[0], 0.008},
        {11, "2", false, false, &g.Fel[0], 0.19},
        {11, "0.33", false, true, &g.Fel[0], 0.33},
        {0, "", false, false, &g.DefaultMinimumAirflow, 999},  // an emptied airflow box is no airflow: refused
        {3, "3,500", false, true, &g.Vt[0], 3500},
        {3, "17.78", true, true, &g.Vt[0], 17.78 / 0.00508},
        {15, "8", false, false, &g.NumberDiaOfFrictionDownstreamFromHoods, 3},  // the program default stays
        {16, "4", false, true, &g.NumberDiaOfFrictionUpstream, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        g.H2O[0] = 0.008f;
        g.Tdb[0] = 70;
        g.Vt[0] = 3000;
        g.Length[0] = 0;
        g.DefaultMinimumAirflow = 999;
        g.LateralAngle[0] = 30;
        g.Fel[0] = 0.19f;
        g.Altitude = 0;
        g.NegativePressureInBuilding = 0;
        g.SIUnits = c.si ? kTrue : kFalse;
        const DefaultEntry e = StoreTypedDefault(c.index, c.typed);
        EXPECT_EQ(e.stored, c.stored) << c.index << " " << c.typed;
        EXPECT_NEAR(*c.where, c.value, 1e-3 * std::max(1.0, std::fabs(c.value))) << c.index << " " << c.typed;
        EXPECT_EQ(e.refusal.empty(), c.stored) << c.index << " " << c.typed;
    }
}

TEST_F(DefaultsTest, RefusalsSayWhyInTheDisplayUnits) {
    g.SIUnits = kFalse;
    EXPECT_EQ(StoreTypedDefault(2, "-5").refusal,
              "The building pressure must be more than -5 and less than 5 in.wg. \"-5\" was not stored; the default "
              "stays as it was.");
    g.SIUnits = kTrue;
    const std::string si = StoreTypedDefault(2, "-2").refusal;
    EXPECT_NE(si.find("more than -1.2433 and less than 1.2433 " + FnUnitLabel(7)), std::string::npos) << si;
    EXPECT_NE(StoreTypedDefault(13, "6000").refusal.find("-304.8 and less than 5486.4 m"), std::string::npos);
}

// A default beyond its variable's limits is stored and judged as on the
// ducts that take it; a minus sign where the quantity cannot be negative is
// refused and says so.
TEST_F(DefaultsTest, BeyondTheVariablesLimitsStoredAndJudged) {
    struct Case {
        int index;
        const char* typed;
        bool si;
        const char* verdict;
    };
    const Case cases[] = {
        {0, "99999999", false, "minimum airflow must NOT exceed 999999 cfm"},
        {3, "250", false, "minimum velocity must exceed 300 fpm"},
        {7, "2500", false, "duct length must NOT exceed 2100 ft"},
        {1, "250", true, "duct temperature must NOT exceed 246 C"},  // 482 F; 475 F is 246.1 C
    };
    for (const Case& c : cases) {
        SetUp();
        g.SIUnits = c.si ? kTrue : kFalse;
        ASSERT_TRUE(StoreTypedDefault(c.index, c.typed).stored) << c.typed;
        Int verdict = kVerdictOk;
        std::string text;
        CheckInputValue(0, verdict, FnDefaultValueToCheck(c.index), FNVariableNoFromIndexNo(c.index), text);
        EXPECT_EQ(verdict, kVerdictOutsideAbsolute) << c.typed;
        EXPECT_EQ(text, c.verdict);
    }
    g.SIUnits = kFalse;
    EXPECT_EQ(StoreTypedDefault(3, "-3500").refusal,
              "The default target velocity cannot be negative. \"-3500\" was not stored; it stays as it was.");
    EXPECT_EQ(StoreTypedDefault(7, "-3").refusal,
              "The default duct length cannot be negative. \"-3\" was not stored; it stays as it was.");
}

TEST_F(DefaultsTest, NegativeTemperaturesKeepTheirSign) {
    g.SIUnits = kTrue;
    EXPECT_TRUE(StoreTypedDefault(1, "-10").stored);
    EXPECT_NEAR(g.Tdb[0], 14.0, 1e-4);  // -10 C
    EXPECT_EQ(FnDefaultText(1), FnFormatValue(-10.0f, 7));
    g.SIUnits = kFalse;
    EXPECT_TRUE(StoreTypedDefault(1, "-10").stored);
    EXPECT_EQ(g.Tdb[0], -10.0f);
}

TEST_F(DefaultsTest, AnEntryThatIsNoNumberIsRefusedEverywhere) {
    struct Case {
        int index;
        const char* typed;
        const char* name;
    };
    const Case cases[] = {
        {1, "abc", "the default temperature"},   {1, "", "the default temperature"},
        {2, "1.2k", "the building pressure"},    {3, "o.6", "the default target velocity"},
        {4, "1,5", "the default hood entry coefficient"}, {6, "0.01.2", "the default humidity ratio"},
        {7, "ten", "the default duct length"},   {12, "45deg", "the default junction lateral angle"},
        {13, "1e+", "the altitude"},             {16, "", "the distance upstream of run endings"},
    };
    for (const Case& c : cases) {
        SetUp();
        g.Tdb[0] = 70;
        g.H2O[0] = 0.008f;
        g.DefaultHumidityRatio = 0;
        const auto before = SnapshotStore();
        const DefaultEntry e = StoreTypedDefault(c.index, c.typed);
        EXPECT_FALSE(e.stored) << c.index << " " << c.typed;
        EXPECT_EQ(e.refusal, "\"" + std::string(c.typed) + "\" is not a number. Nothing was stored: " + c.name +
                                 " stays as it was.");
        // Only the humidity ratio's default follows its template, entry or not.
        if (c.index == 6) {
            EXPECT_EQ(g.DefaultHumidityRatio, 0.008f);
            g.DefaultHumidityRatio = 0;
        }
        EXPECT_TRUE(*before == g) << c.index << " " << c.typed;
    }
    // An emptied length is the 0 it is best left at.
    EXPECT_TRUE(StoreTypedDefault(7, "").stored);
    EXPECT_EQ(g.Length[0], 0.0f);
}

TEST_F(DefaultsTest, HumidityRatioDefaultFollowsEvenARefusedEntry) {
    g.H2O[0] = 0.01f;
    g.DefaultHumidityRatio = 0;
    EXPECT_FALSE(StoreTypedDefault(6, "0.2").stored);
    EXPECT_EQ(g.DefaultHumidityRatio, 0.01f);
}

TEST_F(DefaultsTest, EmptiedVelocityBecomes3000AtTheNextRefresh) {
    StoreTypedDefault(3, "");
    EXPECT_EQ(g.Vt[0], 0);
    EnsureDefaultTargetVelocity();
    EXPECT_EQ(g.Vt[0], 3000);
    EXPECT_EQ(g.DefaultTargetVelocity, 3000);
}

TEST_F(DefaultsTest, TargetVelocityBehindAnAirCleanerIsFourFifths) {
    ASSERT_GT(g.NumberOfAirCleaners, 0);
    for (Single vt : {3000.0f, 2500.0f}) {
        g.Vt[0] = vt;
        OverwriteDuctsWithDefault(3);
        int behind = 0;
        for (Int id = 1; id <= 1001; ++id) {
            if (!g.IdInUse[id]) continue;
            const bool downstream = FnIsDownstreamOfAirCleaner(id);
            behind += downstream;
            EXPECT_EQ(g.Vt[id], downstream && vt == 3000 ? 2400 : vt) << id;
        }
        EXPECT_GT(behind, 0);
    }
}

TEST_F(DefaultsTest, HoodAirflowReachesBranchEntriesOnly) {
    g.DefaultMinimumAirflow = 777;
    OverwriteDuctsWithDefault(0);
    for (Int id = 1; id <= 1001; ++id) {
        if (!g.IdInUse[id]) continue;
        if (FnIsBranchEntry(id)) {
            EXPECT_EQ(g.Qinput[id], 777) << id;
            EXPECT_EQ(g.Qdry[id], 777) << id;
        } else {
            EXPECT_NE(g.Qinput[id], 777) << id;
        }
    }
}

TEST_F(DefaultsTest, EachBoxCopiesItsOwnDefault) {
    // Where a duct takes none of a value (the fan's gauge; the lateral angle
    // of a duct that continues its downstream duct straight, which is the
    // mean entry angle of its side branches: none at hood 10 and 639, hood
    // 20's at 140), it takes none from its box either.
    struct Box {
        int box;
        std::function<double(Int)> value;
        double expected;
        std::function<void()> set;
        std::vector<std::pair<Int, double>> takesNone = {};
    };
    const Box boxes[] = {
        {1, [](Int id) { return g.Tdb[id]; }, 95, [] { g.Tdb[0] = 95; }},
        {2, [](Int id) { return g.H2O[id]; }, 0.012, [] { g.H2O[0] = 0.012f; }},
        {4, [](Int id) { return g.Fhood[id]; }, 1.4, [] { g.Fhood[0] = 1.4f; }},
        {5, [](Int id) { return g.Fslot[id]; }, 1.5, [] { g.Fslot[0] = 1.5f; }},
        {6, [](Int id) { return g.Ga[id]; }, 16, [] { g.Ga[0] = 16; }, {{640, 0}}},
        {7, [](Int id) { return g.Length[id]; }, 12, [] { g.Length[0] = 12; }},
        {11, [](Int id) { return g.Fel[id]; }, 0.27, [] { g.Fel[0] = 0.27f; }},
        {12, [](Int id) { return g.LateralAngle[id]; }, 30, [] { g.LateralAngle[0] = 30; },
         {{10, 0}, {639, 0}, {640, 0}}},
        {13, [](Int id) { return g.Roughness[id]; }, 0.003, [] { g.Roughness[0] = 0.003f; }},
        {14, [](Int id) { return g.Qinputbasis[id]; }, 2, [] { g.Qinputbasis[0] = 2; }},
    };
    ASSERT_EQ(g.UPb2[140], 20);
    for (const Box& b : boxes) {
        b.set();
        OverwriteDuctsWithDefault(b.box);
        for (Int id : {10, 20, 140, 639, 640}) {
            double expected = b.expected;
            for (const auto& [at, none] : b.takesNone)
                if (at == id) expected = none;
            EXPECT_NEAR(b.value(id), expected, 1e-6) << b.box << " " << id;
        }
    }
    // The building pressure and the altitude have no box.
    const Store before = g;
    for (int box : {8, 9, 10}) OverwriteDuctsWithDefault(box);
    EXPECT_EQ(g.Tdb[10], before.Tdb[10]);
}

TEST_F(DefaultsTest, TypedDefaultsReachTheNextNewSystem) {
    struct Typed { int index; const char* text; };
    for (const Typed& t : {Typed{0, "777"}, Typed{1, "95"}, Typed{6, "0.012"}, Typed{3, "4000"}, Typed{4, "0.4"},
                           Typed{5, "1.5"}, Typed{7, "12"}, Typed{11, "0.27"}, Typed{12, "45"}})
        ASSERT_TRUE(StoreTypedDefault(t.index, t.text).stored) << t.index;
    g.Roughness[0] = 0.003f;
    SetDefaultGauge(16);
    Int branches = 4;
    CreateStraightLineSystem(branches, kFalse, kTrue);  // the defaults kept
    const Int hood = 10;
    Int lateral = 0;  // a branch that enters its junction from the side
    for (Int id : {10, 20, 30, 40})
        if (g.UPb1[g.DownId[id]] == id || g.UPb2[g.DownId[id]] == id) lateral = id;
    ASSERT_NE(lateral, 0);
    EXPECT_EQ(g.Qinput[hood], 777);
    EXPECT_EQ(g.Tdb[hood], 95);
    EXPECT_NEAR(g.H2O[hood], 0.012, 1e-7);
    EXPECT_NEAR(g.Fhood[hood], 1.4, 1e-6);
    EXPECT_NEAR(g.Fslot[hood], 1.5, 1e-6);
    EXPECT_EQ(g.Length[hood], 12);
    EXPECT_NEAR(g.Fel[hood], 0.27, 1e-6);
    EXPECT_NEAR(g.Roughness[hood], 0.003, 1e-7);
    // The gauge of 16 for small ducts, a heavier one for larger ones.
    for (Int id : {10, 20, 30, 40}) EXPECT_TRUE(g.Ga[id] == 16 || g.Ga[id] == 15 || g.Ga[id] == 13) << g.Ga[id];
    EXPECT_EQ(g.Vt[hood], 4000);
    EXPECT_EQ(g.LateralAngle[lateral], 45);
}

// A new system with the program defaults restored computes with those, the
// hood coefficient among them, and not with the ones typed before.
TEST_F(DefaultsTest, RestoredDefaultsReachTheNewSystemsHoods) {
    ASSERT_TRUE(StoreTypedDefault(4, "0.5").stored);
    Int branches = 4;
    CreateStraightLineSystem(branches, kFalse, kFalse);  // the defaults restored
    EXPECT_FLOAT_EQ(g.Fhood[0], 1.25f);
    for (Int id : {10, 20, 30, 40}) EXPECT_FLOAT_EQ(g.Fhood[id], 1.25f) << id;
}

}  // namespace
}  // namespace tml
