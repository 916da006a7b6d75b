#include "engine/sizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/run_time_error.h"
#include "support/standard_air.h"

namespace tml {
namespace {

using testing::StandardAirTest;

class SizingTest : public StandardAirTest {
protected:
    void SetUp() override {
        StandardAirTest::SetUp();
        SetDefaultDiameterList();
        AddDuct(10, 0);
        g.Vt[10] = 3000;
        g.Qdry[10] = 1000;
        g.AutomaticDuctSizing = kTrue;
    }
};

TEST_F(SizingTest, DefaultDiameterList) {
    const auto& list = g.AvailableDiameters;
    EXPECT_EQ(g.NumberOfAvailableDiameters, 66);
    const Single expected[] = {1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 22, 24,
                               26, 28, 30, 32, 34, 36, 38, 40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84, 90, 96,
                               102, 108, 114, 120, 126, 132, 138, 144, 150, 156, 162, 168, 174, 180, 186, 192, 198,
                               204, 210, 216, 222, 228, 234, 240};
    static_assert(std::size(expected) == 66);
    EXPECT_EQ(list[0], 0);
    for (int k = 1; k <= 66; ++k) EXPECT_EQ(list[k], expected[k - 1]) << k;
    for (int k = 67; k <= 129; ++k) EXPECT_EQ(list[k], 999) << k;
    EXPECT_EQ(list[130], 0);
    EXPECT_FALSE(FnIsListedDiameter(11));
}

TEST_F(SizingTest, SizesToTheSmallerListedDiameterAsARule) {
    SizeDuct(10);
    EXPECT_EQ(g.Dia[10], 7);  // ideal 7.818 in., ratio 0.223
    EXPECT_EQ(g.EffectiveDiameter[10], 7);
    EXPECT_NEAR(g.Vint[10], 3741.77, 0.05);
    EXPECT_EQ(g.IdIdentity[10], 10);

    Single ideal = 0, lower = 0, upper = 0, chosen = 0;
    SizeDuctForVelocity(ideal, lower, upper, chosen, 10);
    EXPECT_NEAR(ideal, 7.81764, 1e-4);
    EXPECT_EQ(lower, 7);
    EXPECT_EQ(upper, 8);
    EXPECT_EQ(chosen, 7);
}

TEST_F(SizingTest, TakesTheLargerDiameterWhenTheIdealIsCloseBelowIt) {
    g.Qdry[10] = 1034.148f;  // ideal 7.95 in., ratio 0.053
    Single ideal = 0, lower = 0, upper = 0, chosen = 0;
    SizeDuctForVelocity(ideal, lower, upper, chosen, 10);
    EXPECT_NEAR(ideal, 7.95, 1e-4);
    EXPECT_EQ(chosen, 8);
    SizeDuct(10);
    EXPECT_EQ(g.Dia[10], 8);
}

TEST_F(SizingTest, SmallDuctKeepsItsIdealDiameter) {
    g.Qdry[10] = 20;
    SizeDuct(10);
    EXPECT_NEAR(g.Dia[10], 1.10558, 1e-4);
}

// Airflow (cfm) of standard dry air that a round duct of diameter d (in.)
// carries at 3000 fpm: the inverse of the ideal diameter.
double AirflowForIdeal(double d) { return std::pow(d / 24, 2) * 3000 * 3.14159265358979; }

// Fills the list with the given diameters; the empty slots hold 999 and
// slot 0 holds what a list file leaves (999) or the screen's additions (0).
void SetList(const std::vector<Single>& diameters, Single slotZero) {
    for (int k = 0; k <= 130; ++k) g.AvailableDiameters[k] = 999;
    g.AvailableDiameters[0] = slotZero;
    for (std::size_t i = 0; i < diameters.size(); ++i) g.AvailableDiameters[static_cast<int>(i) + 1] = diameters[i];
    g.NumberOfAvailableDiameters = static_cast<Int>(diameters.size());
}

// A tailored list gives every duct a listed size: between its first two
// diameters by the rule of the smaller one, below its first the first, past
// its last (where the rule would reach the 999 filler) the last.
TEST_F(SizingTest, ATailoredListGivesEveryDuctAListedDiameter) {
    const std::vector<Single> odd = {5, 9, 11, 13, 15, 17, 19, 21};
    struct Case {
        double ideal;  // in.
        Single dia;
        const char* why;
    };
    const Case cases[] = {
        {7.8176, 5, "ratio (9 - 7.818) / (7.818 - 5) = 0.42: the smaller"},
        {8.9, 9, "ratio (9 - 8.9) / (8.9 - 5) = 0.026: the larger"},
        {10, 9, "ratio 1 / 1: the smaller"},
        {1.1056, 5, "below the list: its first diameter"},
        {4.99, 5, "just below the list"},
        {30, 21, "above the list: its last diameter"},
        {950, 21, "where the rule takes the filler: (999 - 950) / (950 - 21) = 0.053"},
    };
    for (Single slotZero : {999.0f, 0.0f}) {
        SetList(odd, slotZero);
        for (const auto& c : cases) {
            g.Qdry[10] = static_cast<Single>(AirflowForIdeal(c.ideal));
            g.Dia[10] = 0;
            SizeDuct(10);
            EXPECT_EQ(g.Dia[10], c.dia) << c.why << ", slot 0 " << slotZero;
            EXPECT_TRUE(FnIsListedDiameter(g.Dia[10])) << c.why;
            Single ideal = 0, lower = 0, upper = 0, chosen = 0;
            SizeDuctForVelocity(ideal, lower, upper, chosen, 10);
            EXPECT_NEAR(ideal, c.ideal, 1e-3 * c.ideal) << c.why;
            EXPECT_EQ(chosen, c.dia) << c.why;
        }
    }
    // Between the first two: they are the bracket, not the ideal diameter.
    g.Qdry[10] = static_cast<Single>(AirflowForIdeal(7.8176));
    Single ideal = 0, lower = 0, upper = 0, chosen = 0;
    SizeDuctForVelocity(ideal, lower, upper, chosen, 10);
    EXPECT_EQ(lower, 5);
    EXPECT_EQ(upper, 9);
}

// A list a file holds out of order is bracketed by its first pair of
// neighbouring slots around the ideal diameter, as it stands.
TEST_F(SizingTest, AListOutOfOrderIsBracketedByItsFirstPairAroundTheIdeal) {
    SetList({5, 20, 7, 11, 13}, 0);
    g.Qdry[10] = static_cast<Single>(AirflowForIdeal(10));
    Single ideal = 0, lower = 0, upper = 0, chosen = 0;
    SizeDuctForVelocity(ideal, lower, upper, chosen, 10);
    EXPECT_EQ(lower, 5);  // slots 1 and 2, not 7 and 11 further on
    EXPECT_EQ(upper, 20);
    EXPECT_EQ(chosen, 5);  // (20 - 10) / (10 - 5) = 2: the smaller
    SizeDuct(10);
    EXPECT_EQ(g.Dia[10], 5);
}

// Only the default list uses a tiny ideal diameter (up to its 2 in.) as it
// is; the default's sizes read from a file are the default list. A list
// that begins as the default does but was tailored lists what can be bought.
TEST_F(SizingTest, OnlyTheDefaultListUsesTinyIdealDiametersAsTheyAre) {
    std::vector<Single> fromFile;
    SetDefaultDiameterList();
    for (int k = 1; k <= 66; ++k) fromFile.push_back(g.AvailableDiameters[k]);
    std::vector<Single> withEleven = fromFile;
    withEleven.insert(withEleven.begin() + 14, 11.0f);  // after 10 in.

    struct Case {
        double ideal;
        Single onDefault;  // 0: the ideal diameter itself
        Single onTailored;
    };
    const Case cases[] = {{1.1056, 0, 1.5f}, {1.8, 0, 1.5f}, {1.995, 0, 2}, {7.8176, 7, 7}, {10.95, 10, 11}};
    struct List {
        const char* name;
        std::vector<Single> diameters;  // empty: SetDefaultDiameterList
        bool tailored;
    };
    const List lists[] = {{"the default list", {}, false},
                          {"the default list read from a file", fromFile, false},
                          {"the default list with 11 in.", withEleven, true}};
    for (const auto& list : lists) {
        if (list.diameters.empty()) {
            SetDefaultDiameterList();
        } else {
            SetList(list.diameters, 999);
        }
        for (const auto& c : cases) {
            g.Qdry[10] = static_cast<Single>(AirflowForIdeal(c.ideal));
            SizeDuct(10);
            const Single expected = list.tailored ? c.onTailored : c.onDefault;
            if (expected == 0) {
                EXPECT_NEAR(g.Dia[10], c.ideal, 1e-3 * c.ideal) << list.name << " " << c.ideal;
            } else {
                EXPECT_EQ(g.Dia[10], expected) << list.name << " " << c.ideal;
            }
        }
    }
    // The default list after the tailoring is undone.
    SetDefaultDiameterList();
    g.Qdry[10] = 20;
    SizeDuct(10);
    EXPECT_NEAR(g.Dia[10], 1.10558, 1e-4);
}

TEST_F(SizingTest, IdealAboveTheListTakesTheLargestDiameter) {
    g.Qdry[10] = 1e6;  // ideal 247 in.
    SizeDuct(10);
    EXPECT_EQ(g.Dia[10], 240);
}

// The same duct sized again and again, its ideal diameter moving up and down
// the list and the list replaced in between: each sizing brackets its own
// ideal diameter, whatever the duct was sized to before.
TEST_F(SizingTest, EachSizingBracketsItsOwnIdealDiameter) {
    const std::vector<Single> odd = {5, 9, 11, 13, 15, 17, 19, 21};
    struct Case {
        bool tailored;  // the odd list, else the default one
        double ideal;   // in.
        Single lower, upper, chosen;
    };
    const Case cases[] = {
        {false, 7.8176, 7, 8, 7},    {false, 100, 96, 102, 96}, {false, 7.8176, 7, 8, 7},
        {false, 7.95, 7, 8, 8},      {false, 12.5, 12, 14, 12}, {false, 3.2, 3, 3.5f, 3},
        {true, 12.5, 11, 13, 11},    {true, 10, 9, 11, 9},      {true, 7.8176, 5, 9, 5},
        {true, 20.98, 19, 21, 21},   {false, 20.98, 20, 22, 20}, {false, 7.8176, 7, 8, 7},
    };
    for (const auto& c : cases) {
        if (c.tailored)
            SetList(odd, 999);
        else
            SetDefaultDiameterList();
        g.Qdry[10] = static_cast<Single>(AirflowForIdeal(c.ideal));
        Single ideal = 0, lower = 0, upper = 0, chosen = 0;
        SizeDuctForVelocity(ideal, lower, upper, chosen, 10);
        EXPECT_NEAR(ideal, c.ideal, 1e-3 * c.ideal) << c.ideal;
        EXPECT_EQ(lower, c.lower) << c.ideal;
        EXPECT_EQ(upper, c.upper) << c.ideal;
        EXPECT_EQ(chosen, c.chosen) << c.ideal;
        SizeDuct(10);
        EXPECT_EQ(g.Dia[10], c.chosen) << c.ideal;
    }
}

TEST_F(SizingTest, NegativeActualAirflowCannotBeSized) {
    g.H2O[10] = -0.7f;  // less than no water: a negative actual volume
    EXPECT_EQ(testing::ErrorNumberOf([] { SizeDuct(10); }), 5);
}

TEST_F(SizingTest, FixedSizeStaysUnlessItIsNoSize) {
    g.FixedSize[10] = kTrue;
    g.Dia[10] = 10;
    SizeDuct(10);
    EXPECT_EQ(g.Dia[10], 10);
    g.Dia[10] = 1.5f;  // 1.5 in. counts as unsized even when fixed
    SizeDuct(10);
    EXPECT_EQ(g.Dia[10], 7);

    g.FixedSize[10] = kFalse;
    g.UseMeasuredValues = kTrue;  // modelled from measurements: every size stays
    g.Dia[10] = 12;
    SizeDuct(10);
    EXPECT_EQ(g.Dia[10], 12);
}

TEST_F(SizingTest, SizingWritesOnlyTheDiameter) {
    g.Shape[10] = 2;
    g.Width[10] = 20;
    SizeDuct(10);
    EXPECT_EQ(g.Dia[10], 7);
    EXPECT_EQ(g.Shape[10], 2);
    EXPECT_EQ(g.Width[10], 20);
}

TEST_F(SizingTest, SizeIfNeededOnlyWhenAutomaticOrUnsized) {
    g.AutomaticDuctSizing = kFalse;
    g.Dia[10] = 1.5f;  // not below 1.5 in.: it has a size
    SizeDuctIfNeeded(10);
    EXPECT_EQ(g.Dia[10], 1.5f);
    g.Dia[10] = 1.4f;
    SizeDuctIfNeeded(10);
    EXPECT_EQ(g.Dia[10], 7);
    g.Dia[10] = 1.4f;
    g.Qdry[10] = 0;  // no airflow: nothing to size
    SizeDuctIfNeeded(10);
    EXPECT_EQ(g.Dia[10], 1.4f);
    g.AutomaticDuctSizing = kTrue;
    g.Dia[10] = 30;
    g.Qdry[10] = 1000;
    SizeDuctIfNeeded(10);
    EXPECT_EQ(g.Dia[10], 7);
}

TEST_F(SizingTest, TargetVelocityFollowsDensityWhenToggled) {
    g.Tdb[10] = 202.5f;  // density factor 530 / 662.5 = 0.8
    Single vt = 0;
    GetTargetVelocity(10, vt);
    EXPECT_EQ(vt, 3000);
    g.TargetVelocityChangesWithDensity = kTrue;
    GetTargetVelocity(10, vt);
    EXPECT_NEAR(vt, 3000 / 0.894427, 0.01);
}

TEST_F(SizingTest, ImplausibleTargetVelocityTakesTheDefault) {
    g.Vt[0] = 3500;
    struct Case { Flag toggle; Single vt; bool kept; };
    const Case cases[] = {
        {kFalse, 5, false}, {kFalse, 10, true}, {kFalse, 9990, true}, {kFalse, 9991, false},
        // density factor 0.8: accepted 11.18 .. 11169 fpm
        {kTrue, 11.1f, false}, {kTrue, 11.3f, true}, {kTrue, 11160, true}, {kTrue, 11180, false},
    };
    g.Tdb[10] = 202.5f;
    for (const auto& c : cases) {
        g.TargetVelocityChangesWithDensity = c.toggle;
        g.Vt[10] = c.vt;
        CheckTargetVelocityRange(10);
        EXPECT_EQ(g.Vt[10], c.kept ? c.vt : 3500) << c.toggle << " " << c.vt;
        EXPECT_NEAR(g.DenF[10], 0.8, 1e-6);
    }
}

TEST_F(SizingTest, DefaultsRowTakesThePlenumSize) {
    g.Dia[0] = 0;
    g.Qdry[0] = 1000;
    g.Tdb[0] = 70;
    g.H2O[0] = 0;
    g.PlenumDiameter = 30;
    g.PlenumWidth = 40;
    g.PlenumShape = 2;
    SizeDuct(0);
    EXPECT_EQ(g.Dia[0], 30);
    EXPECT_EQ(g.Width[0], 40);
    EXPECT_EQ(g.Shape[0], 2);
    EXPECT_EQ(g.EffectiveDiameter[0], 30);
}

TEST_F(SizingTest, NeighboursOnTheList) {
    struct Case { Single value, lower, upper; };
    const Case cases[] = {{12, 10, 14}, {11, 10, 12}, {1.5f, 0, 2}, {240, 234, 999}, {7.2f, 7, 8}};
    for (const auto& c : cases) {
        Single lower = -1, upper = -1;
        GetNextDiametersAround(c.value, lower, upper);
        EXPECT_EQ(lower, c.lower) << c.value;
        EXPECT_EQ(upper, c.upper) << c.value;
    }
}

// The schematic's size steps stop at the ends of the list: never the
// filler 999 above the largest diameter, nor slot 0 below the smallest.
TEST_F(SizingTest, SizeStepsStopAtTheEndsOfTheList) {
    struct Case { Single value, smaller, larger; };
    const Case cases[] = {{12, 10, 14},   {11, 10, 12},  {1.5f, 0, 2},  {1, 0, 1.5f},
                          {240, 234, 0},  {300, 240, 0}, {0, 0, 1.5f},  {7.2f, 7, 8}};
    for (const auto& c : cases) {
        Single smaller = -1, larger = -1;
        GetDiameterSteps(c.value, smaller, larger);
        EXPECT_EQ(smaller, c.smaller) << c.value;
        EXPECT_EQ(larger, c.larger) << c.value;
    }
    // A list of three diameters: its own ends hold.
    for (int k = 0; k <= 130; ++k) g.AvailableDiameters[k] = k >= 4 && k < 130 ? 999 : 0;
    g.AvailableDiameters[1] = 6;
    g.AvailableDiameters[2] = 8;
    g.AvailableDiameters[3] = 10;
    Single smaller = -1, larger = -1;
    GetDiameterSteps(10, smaller, larger);
    EXPECT_EQ(smaller, 8);
    EXPECT_EQ(larger, 0);
    GetDiameterSteps(6, smaller, larger);
    EXPECT_EQ(smaller, 0);
    EXPECT_EQ(larger, 8);
    // A list filled to its last scanned slot ends with slot 130's 0.
    for (int k = 1; k <= 129; ++k) g.AvailableDiameters[k] = static_cast<Single>(k);
    GetDiameterSteps(129, smaller, larger);
    EXPECT_EQ(smaller, 128);
    EXPECT_EQ(larger, 0);
    GetDiameterSteps(500, smaller, larger);
    EXPECT_EQ(smaller, 129);
    EXPECT_EQ(larger, 0);
}

TEST_F(SizingTest, ListedWithinATenthOfAPercent) {
    EXPECT_TRUE(FnIsListedDiameter(12.01f));
    EXPECT_FALSE(FnIsListedDiameter(12.02f));
    EXPECT_FALSE(FnIsListedDiameter(11));
    EXPECT_TRUE(FnIsListedDiameter(999));  // the filler counts
    EXPECT_FALSE(FnIsListedDiameter(0));
}

}  // namespace
}  // namespace tml
