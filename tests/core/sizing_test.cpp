#include "engine/sizing.h"

#include <gtest/gtest.h>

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

TEST_F(SizingTest, IdealAboveTheListTakesTheLargestDiameter) {
    g.Qdry[10] = 1e6;  // ideal 247 in.
    SizeDuct(10);
    EXPECT_EQ(g.Dia[10], 240);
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
