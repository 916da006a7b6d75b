#include <gtest/gtest.h>

#include "engine/hoods.h"
#include "model/store.h"

namespace tml {
namespace {

// Hood end 10 (suction side) entering duct 20 collinearly.
class SlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
        g.IdInUse[10] = g.IdInUse[20] = kTrue;
        g.DownId[10] = 20;
        g.UPcoll[20] = 10;
        g.Qdry[10] = 1000;
        g.Qscaled[10] = 1000;
        g.Fslot[10] = 1.78f;
        g.Nslot[10] = 2;
        g.Hslot[10] = 1;
        g.Lslot[10] = 36;
        g.SlotComputedVariable[10] = kSlotVelocity;
    }
};

TEST_F(SlotTest, TwoSlotsOneBy36InchesAt1000Cfm) {
    ComputeSlotVelocityAndSP(10);
    EXPECT_FLOAT_EQ(g.SlotArea[10], 0.5f);
    EXPECT_FLOAT_EQ(g.Vslot[10], 2000);
    EXPECT_NEAR(g.SPslot[10], -0.4439605f, 1e-6);  // -1.78 (2000 / 4004.68)^2
}

TEST_F(SlotTest, AtAltitudeTheSlotVelocityIsActual) {
    g.BarometricRatio = 0.8f;
    ComputeSlotVelocityAndSP(10);
    EXPECT_FLOAT_EQ(g.Vslot[10], 2500);
    EXPECT_NEAR(g.SPslot[10], -0.5549507f, 1e-6);  // -0.8 * 1.78 (2500 / 4004.68)^2
}

TEST_F(SlotTest, DerivedLengthOrHeightKeepsTheGivenVelocity) {
    g.Vslot[10] = 2000;
    g.SlotComputedVariable[10] = kSlotLength;
    g.Lslot[10] = 5;
    ComputeSlotVelocityAndSP(10);
    EXPECT_FLOAT_EQ(g.SlotArea[10], 0.5f);
    EXPECT_FLOAT_EQ(g.Lslot[10], 36);
    EXPECT_NEAR(g.SPslot[10], -0.4439605f, 1e-6);

    g.SlotComputedVariable[10] = kSlotHeight;
    g.Hslot[10] = 3;
    ComputeSlotVelocityAndSP(10);
    EXPECT_FLOAT_EQ(g.Hslot[10], 1);
}

TEST_F(SlotTest, HoodWithoutSlotsOrWithAnUpstreamDuctHasNoSlotPressure) {
    g.SlotComputedVariable[10] = kSlotNone;
    g.SPslot[10] = -2;
    ComputeSlotVelocityAndSP(10);
    EXPECT_EQ(g.SlotArea[10], 0);
    EXPECT_EQ(g.SPslot[10], 0);

    g.SPslot[20] = -1;
    g.Vslot[20] = 1500;
    ComputeSlotVelocityAndSP(20);
    EXPECT_EQ(g.SPslot[20], 0);
    EXPECT_EQ(g.Vslot[20], 0);
}

// A hood without slots and without a slot height is given the height that
// carries its airflow through its slots at 2000 fpm: two slots 36 in. long
// at 1000 cfm, 1 in. It keeps no slot velocity, and the step run again (the
// next pass, the open of the project saved) leaves it as it was.
TEST_F(SlotTest, AHoodWithoutSlotsIsGivenAHeightAndKeepsNoVelocity) {
    g.SlotComputedVariable[10] = kSlotNone;
    g.Hslot[10] = 0;
    g.Vslot[10] = 0;
    ComputeSlotVelocityAndSP(10);
    EXPECT_FLOAT_EQ(g.Hslot[10], 1);
    EXPECT_EQ(g.Vslot[10], 0);
    EXPECT_EQ(g.SPslot[10], 0);
    ComputeSlotVelocityAndSP(10);
    EXPECT_FLOAT_EQ(g.Hslot[10], 1);
    EXPECT_EQ(g.Vslot[10], 0);
}

TEST_F(SlotTest, WhileDerivingCorrectionFactorsHoodsHaveNoSlots) {
    g.ComputeFcorrNow = kTrue;
    ComputeSlotVelocityAndSP(10);
    EXPECT_EQ(g.SlotComputedVariable[10], kSlotNone);
    EXPECT_EQ(g.SPslot[10], 0);
}

TEST_F(SlotTest, HoodWithoutAirflowTakesTheDefaultMinimum) {
    g.Qdry[10] = 0;
    g.Qscaled[10] = 0;
    ComputeSlotVelocityAndSP(10);
    EXPECT_EQ(g.Qdry[10], 999);
    EXPECT_EQ(g.Qscaled[10], 999);
}

TEST_F(SlotTest, SlotDimensionsFromTheInputAirflow) {
    g.Qinput[10] = 1000;
    g.Nslot[10] = 0;
    g.Hslot[10] = 0;
    g.Lslot[10] = 0;
    g.Vslot[10] = 0;
    g.Fslot[10] = 0;
    ComputeSlotDimensions(10);
    EXPECT_EQ(g.Nslot[10], 1);
    EXPECT_FLOAT_EQ(g.Hslot[10], 0.5f);
    EXPECT_FLOAT_EQ(g.Lslot[10], 144);  // 1000 cfm / 2000 fpm = 0.5 ft2 at 0.5 in.
    EXPECT_FLOAT_EQ(g.Fslot[10], 1.78f);
    EXPECT_FLOAT_EQ(g.Vslot[10], 2000);
}

TEST_F(SlotTest, HoodEntryLoss) {
    g.Fhood[10] = 0.5f;
    g.VP[10] = 1.0f;
    g.SPfixed[10] = -0.3f;
    g.SPslot[10] = -0.4f;
    EXPECT_FLOAT_EQ(FnHoodEntryLoss(10), 1.2f);

    g.UPb1[20] = 30;  // a main duct with upstream ducts has no hood
    g.Fhood[20] = 0.5f;
    g.VP[20] = 1.0f;
    EXPECT_EQ(FnHoodEntryLoss(20), 0);

    g.UPb1[20] = 0;  // the duct after an air-cleaning device has one
    g.AirCleanerNo[10] = 1;
    g.SPfixed[20] = -0.25f;
    EXPECT_FLOAT_EQ(FnHoodEntryLoss(20), 0.75f);
}

TEST(SpecifiedHoodStaticPressure, BecomesTheEntryCoefficientWhenItCanBeMet) {
    struct Case {
        Single expected, vp, spFixed, spSlot;
        Single fhood, expectedAfter;  // Fhood starts at 1.5
    };
    const Case cases[] = {
        {2.0f, 1.0f, 0.5f, -0.25f, 1.25f, 2.0f},  // (2 - 0.5 - 0.25) / 1
        {3.0f, 0.5f, 0, 0, 6.0f, 3.0f},
        {1.2f, 1.0f, 0.5f, 0, 1.5f, 0},             // 0.7 < 1: cannot be met, cleared
        {1.0f, 1.0f, 0, 0, 1.0f, 1.0f},             // exactly 1 is met
        {2.0f, 0, 0, 0, 1.5f, 2.0f},                // no velocity pressure yet: kept, Fhood unchanged
        {0, 1.0f, 0, 0, 1.5f, 0},
    };
    for (const auto& c : cases) {
        ResetStore();
        g.ExpectedSPH[10] = c.expected;
        g.VP[10] = c.vp;
        g.SPfixed[10] = c.spFixed;
        g.SPslot[10] = c.spSlot;
        g.Fhood[10] = 1.5f;
        ApplySpecifiedHoodStaticPressure(10);
        EXPECT_FLOAT_EQ(g.Fhood[10], c.fhood) << c.expected << " " << c.vp;
        EXPECT_FLOAT_EQ(g.ExpectedSPH[10], c.expectedAfter) << c.expected << " " << c.vp;
    }
}

}  // namespace
}  // namespace tml
