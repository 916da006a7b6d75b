#include <gtest/gtest.h>

#include <cmath>

#include "engine/hoodestimate.h"
#include "model/store.h"
#include "support/run_time_error.h"

namespace tml {
namespace {

constexpr Int kHood = 10;

struct Hood {
    Int type = 0;
    Single w = 0, h = 0, d = 0, flange = 0, lx = 0, ly = 0;
    Int level = 0;  // all four condition levels
};

class HoodEstimateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }

    static void Put(const Hood& hood) {
        g.HoodType[kHood] = hood.type;
        g.HoodFaceWidth[kHood] = hood.w;
        g.HoodFaceHeight[kHood] = hood.h;
        g.HoodDepth[kHood] = hood.d;
        g.FlangeWidth[kHood] = hood.flange;
        g.CaptureDistanceX[kHood] = hood.lx;
        g.CaptureDistanceY[kHood] = hood.ly;
        g.ProximityLevel[kHood] = g.HazardLevel[kHood] = hood.level;
        g.DisturbanceLevel[kHood] = g.CrossDraftLevel[kHood] = hood.level;
    }
};

TEST_F(HoodEstimateTest, VelocityAndAirflowOfTheWorkedHoods) {
    const double slotFar = 1 / std::pow(1.2501, 2);  // the blending weight at k = 1.25
    struct Case {
        const char* what;
        Hood hood;
        double v, q;
    };
    const Case cases[] = {
        // A = 7.5 ft2: V = 75 + 200 e^-1.5, Q = V A.
        {"benchtop 36 x 30", {0, 36, 30}, 119.626, 897.195},
        // A face of at most 5 ln 2.5 ft2 gets the whole 80 fpm; 75 + 80 + 45 + 10 = 210 is held at 200.
        {"small enclosure, levels 3", {0, 24, 24, 0, 0, 0, 0, 3}, 200, 200 * 4.0},
        {"walk-in 72 x 84", {1, 72, 84}, 75 + 200 * std::exp(-42.0 / 5), 42 * (75 + 200 * std::exp(-42.0 / 5))},
        // Canopy: 1.4 V Ly 2 (D + W) / 144, whatever the flange and the aspect.
        {"canopy 24, D 10, Ly 18", {5, 24, 0, 10, 0, 0, 18}, 90, 1071.0},
        {"canopy with flange", {5, 24, 100, 10, 9, 3, 18}, 90, 1071.0},
        // Slot hood, k = 0.125: 3.7 x 90 x 0.5 ft x 48 / 12 = 666, with Fs 0.9 and Ft 0.9 once Ly > 0.
        {"slot 48 x 2, Lx 6", {4, 48, 2, 0, 0, 6, 0}, 90, 666},
        {"slot 48 x 2, Lx 6, Ly 4", {4, 48, 2, 0, 0, 6, 4}, 90, 0.9 * 1 * 0.9 * 666},
        // k = 1.25: blended 3.7 x 90 x 5 x 4 and 90 (10 x 25 + 2/3).
        {"slot 48 x 2, Lx 60, Ly 4",
         {4, 48, 2, 0, 0, 60, 4},
         90,
         0.81 * (slotFar * 6660 + (1 - slotFar) * 90 * (250 + 2.0 / 3))},
        // Horizontal capturing hood, no flange: Fs 0.9, Ff 1, Ft 1 on V (10 Xc^2 + A).
        {"horizontal 24 x 12, Lx 12, Ly 10", {2, 24, 12, 0, 0, 12, 10}, 90, 0.9 * 90 * (10 + 2)},
        // A flange of at least 0.9 sqrt(A) (inches against feet) gets Ff 0.75.
        {"horizontal with flange 1.3", {2, 24, 12, 0, 1.3f, 12, 10}, 90, 0.9 * 0.75 * 90 * (10 + 2)},
        {"horizontal with flange 0.7", {2, 24, 12, 0, 0.7f, 12, 10}, 90, 0.9 * 0.85 * 90 * (10 + 2)},
        // Levels 3 on a capturing hood: 90 + 45 + 2 x 5 x 3^1.5 + 10.
        {"horizontal, levels 3", {2, 24, 12, 0, 0, 12, 10, 3}, 196.9615, 0.9 * 196.9615 * 12},
        // Tilted: Xc is the hypotenuse of Lx and Ly.
        {"tilted 24 x 12, Lx 36, Ly 48", {3, 24, 12, 0, 0, 36, 48}, 90, 0.9 * 90 * (10 * 25 + 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.hood);
        EstimateHoodAirflow(kHood);
        EXPECT_NEAR(g.RecommendedVelocity[kHood], c.v, 0.005);
        EXPECT_NEAR(g.RecommendedQ[kHood], c.q, 0.05);
    }
}

TEST_F(HoodEstimateTest, LevelsAddTheirIncrementsByClass) {
    struct Case {
        Int type, proximity, hazard, disturbance, crossDraft;
        double v;
    };
    // A 60 x 60 benchtop face (25 ft2) adds 200 e^-5 = 1.35 fpm.
    const double face = 200 * std::exp(-5.0);
    const Case cases[] = {
        {0, 1, 0, 0, 0, 75 + face},           // distance adds from level 2 on
        {0, 2, 0, 0, 0, 80 + face},
        {0, 3, 1, 2, 3, 75 + face + 10 + 5 + 10 + 15},
        {2, 0, 2, 0, 0, 90 + 5 * std::pow(2, 1.5)},
        {2, 0, 0, 2, 0, 110},                   // 5 x 2^2
        {2, 0, 0, 0, 1, 95},
        {7, 0, 0, 3, 0, 135},                   // an unknown type is no enclosure
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " levels " << c.proximity << c.hazard
                                          << c.disturbance << c.crossDraft);
        Put({c.type, 60, 60, 0, 0, 12, 10});
        g.ProximityLevel[kHood] = c.proximity;
        g.HazardLevel[kHood] = c.hazard;
        g.DisturbanceLevel[kHood] = c.disturbance;
        g.CrossDraftLevel[kHood] = c.crossDraft;
        EstimateHoodAirflow(kHood);
        EXPECT_NEAR(g.RecommendedVelocity[kHood], c.v, 0.005);
    }
}

TEST_F(HoodEstimateTest, UnknownHoodTypeKeepsItsAirflowAndHasNoName) {
    Put({9, 24, 12, 0, 0, 12, 10});
    g.RecommendedQ[kHood] = 321;
    EstimateHoodAirflow(kHood);
    EXPECT_FLOAT_EQ(g.RecommendedVelocity[kHood], 90);
    EXPECT_FLOAT_EQ(g.RecommendedQ[kHood], 321);
    EXPECT_EQ(FnCaptureDistance(kHood), 0);
    EXPECT_EQ(FnHoodTypeName(9), "");
    EXPECT_EQ(FnHoodTypeName(-1), "");
}

TEST_F(HoodEstimateTest, AMissingDistanceCountsAsAThousandthOfAFoot) {
    Put({2, 24, 12, 0, 0, 0, 0});
    EXPECT_FLOAT_EQ(FnCaptureDistance(kHood), 0.001f);
    g.HoodType[kHood] = kOverheadCanopy;
    EXPECT_FLOAT_EQ(FnCaptureDistance(kHood), 0.001f);
    g.HoodType[kHood] = kCapturingTilted;
    EXPECT_NEAR(FnCaptureDistance(kHood), 0.001 * std::sqrt(2.0), 1e-9);
    g.CaptureDistanceX[kHood] = 36;
    g.CaptureDistanceY[kHood] = 48;
    EXPECT_FLOAT_EQ(FnCaptureDistance(kHood), 5);
}

TEST_F(HoodEstimateTest, FormulasUseTheStoredVelocity) {
    Put({2, 48, 2, 0, 0, 6, 0});
    g.RecommendedVelocity[kHood] = 90;
    EXPECT_FLOAT_EQ(FnHoodFaceArea(kHood), 2.0f / 3);
    EXPECT_FLOAT_EQ(FnQSlotHood(kHood), 666);
    EXPECT_NEAR(FnQCapturingHood(kHood), 90 * (10 * 0.25 + 2.0 / 3), 1e-3);
}

TEST_F(HoodEstimateTest, ANegativeLevelIsARunTimeError) {
    Put({2, 24, 12, 0, 0, 12, 10});
    g.HazardLevel[kHood] = -1;
    EXPECT_EQ(testing::ErrorNumberOf([] { EstimateHoodAirflow(kHood); }), 5);
}

TEST(HoodTexts, TypesAndConditionLevels) {
    const char* types[] = {"Benchtop enclosure",     "Walk-in enclosing hood", "Capturing hood- horizontal",
                           "Capturing hood- tilted", "Slot/plenum hood",       "Overhead canopy hood"};
    for (Int t = 0; t < 6; ++t) EXPECT_EQ(FnHoodTypeName(t), types[t]);

    struct Case {
        Int cls, level;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "> 5 x arm's length from source"},   {0, 3, " <1.5 x arm's length from source"},
        {1, 0, "barely hazardous, if at all"},      {1, 3, "very hazardous"},
        {2, 1, "typical"},                          {2, 3, "very bad"},
        {3, 0, "incredibly low (<10 fpm)"},         {3, 3, "high (>40 fpm)"},
        {4, 0, "?????"},                            {0, 4, "?????"},
        {-1, 0, "?????"},                           {2, -1, "?????"},
    };
    for (const auto& c : cases) EXPECT_EQ(FnConditionText(c.cls, c.level), c.text) << c.cls << "," << c.level;
}

// In S.I. units the cross-draft levels name their velocities in m/s (10 fpm
// is 0.0508 m/s, 30 fpm 0.1524, 40 fpm 0.2032); the other classes name no unit.
TEST(HoodTexts, CrossDraftLevelsFollowTheUnitSystem) {
    ResetStore();
    g.SIUnits = kTrue;
    const char* crossDraft[] = {"incredibly low (<0.05 m/s)", "low (0.05-0.15 m/s)", "moderate (0.15-0.2 m/s)",
                                "high (>0.2 m/s)"};
    for (Int level = 0; level < 4; ++level) EXPECT_EQ(FnConditionText(3, level), crossDraft[level]) << level;
    EXPECT_EQ(FnConditionText(2, 1), "typical");
    EXPECT_EQ(FnConditionText(0, 3), " <1.5 x arm's length from source");
    g.SIUnits = kFalse;
    EXPECT_EQ(FnConditionText(3, 0), "incredibly low (<10 fpm)");
}

TEST(HoodLimits, EnforceARangeTakesTheDefaultForZeroAndKeepsValuesOnALimit) {
    struct Case {
        Single value, def, min, max, result;
    };
    const Case cases[] = {
        {0, 36, 40, 84, 36},  // a default is not tested further
        {10, 36, 24, 84, 24}, {90, 36, 24, 84, 84}, {24, 36, 24, 84, 24}, {84, 36, 24, 84, 84},
        {-5, 36, 24, 84, 24},
    };
    for (const auto& c : cases) {
        Single v = c.value;
        EnforceAParticleRangeOfValues(v, c.def, c.min, c.max);
        EXPECT_EQ(v, c.result) << c.value;
    }
}

class HoodLimitsTest : public HoodEstimateTest {
protected:
    struct Dims {
        Single w, h, d, f, lx, ly, sw, sh, sd;
    };
    static Dims Read() {
        return {g.HoodFaceWidth[kHood],    g.HoodFaceHeight[kHood],   g.HoodDepth[kHood],
                g.FlangeWidth[kHood],      g.CaptureDistanceX[kHood], g.CaptureDistanceY[kHood],
                g.SourceWidth[kHood],      g.SourceHeight[kHood],     g.SourceDepth[kHood]};
    }
    static void ExpectDims(const Dims& want) {
        const Dims got = Read();
        EXPECT_NEAR(got.w, want.w, 1e-3);
        EXPECT_NEAR(got.h, want.h, 1e-3);
        EXPECT_NEAR(got.d, want.d, 1e-3);
        EXPECT_NEAR(got.f, want.f, 1e-3);
        EXPECT_NEAR(got.lx, want.lx, 1e-3);
        EXPECT_NEAR(got.ly, want.ly, 1e-3);
        EXPECT_NEAR(got.sw, want.sw, 1e-3);
        EXPECT_NEAR(got.sh, want.sh, 1e-3);
        EXPECT_NEAR(got.sd, want.sd, 1e-3);
    }
};

TEST_F(HoodLimitsTest, NewBenchtopEnclosureSettlesOnTheSecondCall) {
    g.HoodType[kHood] = kBenchtopEnclosure;
    RestrictToMaxAndMinDimensions(kHood);
    // The source depth's limit still has the zero hood depth as its maximum.
    ExpectDims({36, 30, 10, 0, 0, 0, 12, 2, 0});
    RestrictToMaxAndMinDimensions(kHood);
    ExpectDims({36, 30, 27, 1.8f, 2, 0, 12, 2, 2});
    RestrictToMaxAndMinDimensions(kHood);
    ExpectDims({36, 30, 27, 1.8f, 2, 0, 12, 2, 2});
}

TEST_F(HoodLimitsTest, SettlingANewHoodAppliesTheLimitsUntilTheyHold) {
    g.HoodType[kHood] = kBenchtopEnclosure;
    SettleHoodEstimate(kHood);
    ExpectDims({36, 30, 27, 1.8f, 2, 0, 12, 2, 2});
    // No estimate was asked for yet.
    EXPECT_EQ(g.RecommendedVelocity[kHood], 0);
    EXPECT_EQ(g.RecommendedQ[kHood], 0);

    g.RecommendedVelocity[kHood] = 100;  // asked for
    SettleHoodEstimate(kHood);
    EXPECT_NEAR(g.RecommendedVelocity[kHood], 119.626, 0.005);
    EXPECT_NEAR(g.RecommendedQ[kHood], 897.195, 0.05);
}

TEST_F(HoodLimitsTest, NewHorizontalCapturingHoodGetsTheDiagonalAsFlange) {
    g.HoodType[kHood] = kCapturingHorizontal;
    RestrictToMaxAndMinDimensions(kHood);
    ExpectDims({24, 12, 10, 0, 10, 6, 0, 0, 2});
    RestrictToMaxAndMinDimensions(kHood);
    const float diagonal = std::sqrt(24.0f * 24 + 12 * 12);  // 26.833
    ExpectDims({24, 12, 10, diagonal, 10, 6 + diagonal, 0, 0, 2});
    EXPECT_NEAR(g.FlangeWidth[kHood], 26.833, 1e-3);
    EXPECT_NEAR(g.CaptureDistanceY[kHood], 32.833, 1e-3);
}

TEST_F(HoodLimitsTest, NewWalkInEnclosure) {
    g.HoodType[kHood] = kWalkInEnclosure;
    RestrictToMaxAndMinDimensions(kHood);
    // Sd held to D / 1.5; Lx raised to the source depth.
    ExpectDims({72, 84, 60, 0, 2, 0, 36, 36, 2});
    RestrictToMaxAndMinDimensions(kHood);
    // D at least 0.75 x the longer face side.
    ExpectDims({72, 84, 63, 84.0f / 40, 2, 0, 36, 36, 2});
}

TEST_F(HoodLimitsTest, SlotHoodNeverHasAFlange) {
    Put({4, 48, 2, 10, 5, 10, 0});
    RestrictToMaxAndMinDimensions(kHood);
    EXPECT_EQ(g.FlangeWidth[kHood], 0);
    EXPECT_FLOAT_EQ(g.CaptureDistanceY[kHood], 1);  // H / 2 + 0
}

TEST_F(HoodLimitsTest, TiltedHoodHoldsLxAroundTheSourceDepth) {
    struct Case {
        Single lx, result;
    };
    const Case cases[] = {{0, 20}, {5, 10}, {10, 10}, {40, 40}, {75, 70}};
    for (const auto& c : cases) {
        Put({3, 24, 40, 10, 0, c.lx, 30});
        g.SourceDepth[kHood] = 40;
        RestrictToMaxAndMinDimensions(kHood);
        // No raise to the source depth for the tilted hood.
        EXPECT_FLOAT_EQ(g.CaptureDistanceX[kHood], c.result) << c.lx;
    }
}

TEST_F(HoodLimitsTest, AValueOnALimitStays) {
    Put({2, 72, 60, 84, 1, 90, 30});
    g.SourceDepth[kHood] = 2;
    RestrictToMaxAndMinDimensions(kHood);
    EXPECT_EQ(g.HoodFaceWidth[kHood], 72);
    EXPECT_EQ(g.HoodFaceHeight[kHood], 60);
    EXPECT_EQ(g.HoodDepth[kHood], 84);
    EXPECT_EQ(g.CaptureDistanceX[kHood], 90);
}

TEST_F(HoodLimitsTest, ADeepSourceRaisesTheFaceBeyondItsLimitEveryTime) {
    Put({2, 24, 30, 10, 1, 80, 60});
    g.SourceDepth[kHood] = 80;
    for (int call = 0; call < 3; ++call) {
        RestrictToMaxAndMinDimensions(kHood);
        EXPECT_FLOAT_EQ(g.HoodFaceHeight[kHood], 64);  // 0.8 x Sd, above the limit of 60
        EXPECT_FLOAT_EQ(g.CaptureDistanceX[kHood], 80);
    }
}

TEST_F(HoodLimitsTest, EnclosureGrowsAroundItsSource) {
    Put({0, 30, 30, 40});
    g.SourceWidth[kHood] = 40;
    g.SourceHeight[kHood] = 30;
    g.SourceDepth[kHood] = 20;
    RestrictToMaxAndMinDimensions(kHood);
    EXPECT_FLOAT_EQ(g.HoodFaceWidth[kHood], 52);  // 1.3 x Sw, above 1.2 x Sw
    EXPECT_FLOAT_EQ(g.SourceHeight[kHood], 30);
    EXPECT_FLOAT_EQ(g.HoodFaceHeight[kHood], 45);  // 1.5 x Sh beats the 39 of 1.3 x Sh
    EXPECT_FLOAT_EQ(g.CaptureDistanceX[kHood], 20);
}

TEST_F(HoodLimitsTest, NewCanopyTakesItsDepthFromTheDiagonalOfItsSkirt) {
    g.HoodType[kHood] = kOverheadCanopy;
    RestrictToMaxAndMinDimensions(kHood);
    EXPECT_EQ(g.SourceDepth[kHood], 0);  // its maximum 1.5 L is still 0
    EXPECT_EQ(g.HoodDepth[kHood], 0);
    RestrictToMaxAndMinDimensions(kHood);
    EXPECT_EQ(g.SourceDepth[kHood], 2);
    EXPECT_NEAR(g.HoodDepth[kHood], std::hypot(24.0, 3.6), 1e-4);  // skirt 0.15 x 24 high
    EXPECT_EQ(g.CaptureDistanceX[kHood], 2);
}

TEST_F(HoodLimitsTest, TryingTheCanopyKeepsTheTypedFaceHeight) {
    Put({2, 40, 20, 10, 0, 12, 30});
    g.HoodType[kHood] = kOverheadCanopy;
    for (int i = 0; i < 2; ++i) {
        RestrictToMaxAndMinDimensions(kHood);
        EstimateHoodAirflow(kHood);
    }
    EXPECT_FLOAT_EQ(FnFaceHeightInUse(kHood), 6);  // 0.15 x 40
    EXPECT_EQ(g.HoodFaceHeight[kHood], 20);
    g.HoodType[kHood] = kCapturingHorizontal;
    EXPECT_EQ(FnFaceHeightInUse(kHood), 20);
}

// The tilted hood and the canopy hold a flange wider than three times the
// face's diagonal to that, as the horizontal capturing hood does; a flange
// of 0 (none) or within it stays as given, and so does one typed before the
// hood has a face. They had kept any width.
TEST_F(HoodLimitsTest, TheTiltedHoodAndTheCanopyHoldAWideFlange) {
    const double tilted = 3 * std::hypot(24.0, 12.0);       // 80.498
    const double canopy = 3 * std::hypot(24.0, 0.15 * 24);  // its skirt 3.6 high: 72.805
    struct Case {
        Int type;
        Single flange;
        double held;
    };
    const Case cases[] = {
        {kCapturingTilted, 99999, tilted}, {kCapturingTilted, 1e20f, tilted},
        {kCapturingTilted, 0, 0},          {kCapturingTilted, 80, 80},
        {kOverheadCanopy, 99999, canopy},  {kOverheadCanopy, 1e20f, canopy},
        {kOverheadCanopy, 0, 0},           {kOverheadCanopy, 5, 5},
    };
    for (const Case& c : cases) {
        ResetStore();
        Put({c.type, 24, 12, 10, c.flange, 10, 0});
        SettleHoodEstimate(kHood);
        EXPECT_NEAR(g.FlangeWidth[kHood], c.held, 1e-3) << c.type << " " << c.flange;
    }
    // Typed on a hood with no face yet: held to the face the hood then takes.
    for (const Int type : {kCapturingTilted, kOverheadCanopy}) {
        ResetStore();
        Put({type, 0, 0, 0, 50, 0, 0});
        SettleHoodEstimate(kHood);
        EXPECT_NEAR(g.FlangeWidth[kHood], 50, 1e-3) << type;
        Put({type, 0, 0, 0, 1000, 0, 0});
        SettleHoodEstimate(kHood);
        EXPECT_NEAR(g.FlangeWidth[kHood], type == kCapturingTilted ? tilted : canopy, 1e-3) << type;
    }
}

TEST_F(HoodLimitsTest, SourceHeightAboveSurfaceIsNeverTouched) {
    for (Int type = 0; type < 6; ++type) {
        ResetStore();
        g.HoodType[kHood] = type;
        g.SourceHeightAboveSurface[kHood] = 7.5f;
        RestrictToMaxAndMinDimensions(kHood);
        RestrictToMaxAndMinDimensions(kHood);
        EXPECT_EQ(g.SourceHeightAboveSurface[kHood], 7.5f) << type;
    }
}

}  // namespace
}  // namespace tml
