/*
 * Checks the psychrometric solver in two layers. The first tests call the solver and its helper
 * functions directly, with one air sample held in a local struct and a pair code that says which
 * property is given beside the dry bulb. The later ones put the inputs into the slots of a duct in
 * the shared store `g` and let ComputePsychValuesForId repair and solve them in place. Barometric
 * pressure follows from `g.Altitude`, so the fixture resets the store and sets sea level before
 * each test.
 */
#include "engine/psychro.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/store.h"

namespace tml {
namespace {

// Passed straight to the helper functions, so tests that use these two don't depend on
// `g.Altitude`.
constexpr Single kSeaLevel = 29.921f;
constexpr Single kF = 1.0045f;

class PsychroTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        g.Altitude = 0;
    }

    // The whole state of one air sample, solved in place.
    struct State {
        // A test sets only the property its pair reads. The zeros elsewhere make an output that
        // was never written easy to tell.
        Single tdb = 70, twb = 0, rh = 0, w = 0, h = 0, tdew = 0, p = 0, pw = 0, psat = 0;
    };
    // The sample is taken by value because the solver writes through its arguments; the caller's
    // copy keeps the inputs.
    static State Solve(State s, Int pair) {
        SolvePsychrometrics(s.tdb, s.twb, s.rh, s.w, s.h, s.tdew, s.p, s.pw, s.psat, pair);
        return s;
    }
};

TEST_F(PsychroTest, SaturationPressureOverWaterAndIce) {
    struct Case { Single T; double inHg, tolerance; };
    const Case cases[] = {
        {212, 29.921, 1e-4},
        {70, 0.73916, 5e-5},
        {32, 0.18041, 5e-5},      // still over water
        {31.99f, 0.18222, 5e-5},  // over ice: a step of about 1 % at freezing
        {-459.688f, 0, 0},        // absolute zero: no vapour
        {-600, 0, 0},
    };
    // A tolerance of 0 demands exactly zero, so at and below absolute zero not even a tiny residue
    // passes.
    for (const auto& c : cases) EXPECT_NEAR(FnSaturationVaporPressure(c.T), c.inHg, c.tolerance) << c.T;
}

TEST_F(PsychroTest, StateFromHumidityRatio) {
    for (Int pair : {kPairHumidityRatio, kPairHumidityRatioColumn}) {
        State s;
        s.w = 0.008f;
        s = Solve(s, pair);
        EXPECT_NEAR(s.p, 29.921, 1e-5);
        EXPECT_NEAR(s.psat, 0.73916, 5e-5);
        // 0.24 · 70 + 0.008 · (1061 + 0.444 · 70) = 16.8 + 8.73664 = 25.53664, the enthalpy that
        // the round trip below feeds back in.
        EXPECT_NEAR(s.h, 25.5366, 1e-3) << pair;
        EXPECT_NEAR(s.rh, 51.17, 0.02);
        EXPECT_NEAR(s.twb, 58.76, 0.02);
        EXPECT_NEAR(s.tdew, 51.15, 0.02);
    }
    State hot;
    hot.tdb = 100;
    hot.w = 0.02f;
    hot = Solve(hot, kPairHumidityRatio);
    EXPECT_NEAR(hot.twb, 82.39, 0.02);
    EXPECT_NEAR(hot.tdew, 76.76, 0.02);
}

TEST_F(PsychroTest, EveryInputPairGivesBackTheHumidityRatio) {
    struct Case { Int pair; Single twb, tdew, rh, h; };
    const Case cases[] = {
        {kPairWetBulb, 58.76f, 0, 0, 0},
        {kPairDewPoint, 0, 51.15f, 0, 0},
        {kPairRelativeHumidity, 0, 0, 51.17f, 0},
        {kPairEnthalpy, 0, 0, 0, 25.53664f},
    };
    for (const auto& c : cases) {
        State s;
        s.twb = c.twb;
        s.tdew = c.tdew;
        s.rh = c.rh;
        s.h = c.h;
        s = Solve(s, c.pair);
        // The wet bulb, dew point and relative humidity fed in are rounded to two decimals, so
        // 0.008 comes back only to within a few millionths.
        EXPECT_NEAR(s.w, 0.0080, 5e-6) << c.pair;
        EXPECT_NEAR(s.h, 25.537, 0.01) << c.pair;
        EXPECT_NEAR(s.rh, 51.17, 0.05) << c.pair;
        EXPECT_NEAR(s.twb, 58.76, 0.05) << c.pair;
        EXPECT_NEAR(s.tdew, 51.15, 0.05) << c.pair;
    }
}

TEST_F(PsychroTest, DewPointAtTheDryBulbIsSaturation) {
    State s;
    s.tdew = 70;
    s = Solve(s, kPairDewPoint);
    // The factor raises the vapour pressure to 1.0045 · 0.73916 = 0.7425, and 0.622 · 0.7425 /
    // (29.921 - 0.7425) is about 0.01583.
    EXPECT_NEAR(s.w, 0.0158275, 2e-6);  // with the enhancement factor
    EXPECT_EQ(s.rh, 100);
    EXPECT_EQ(s.tdew, 70);
}

TEST_F(PsychroTest, RelativeHumidityOutsideItsRangeIsHeldAt99Or1) {
    // Saturation at 70 °F is about 0.01583, so 0.0159 is just over it. The result is 99, not 100,
    // although a dew point equal to the dry bulb solves to exactly 100.
    EXPECT_EQ(FnRelativeHumidity(70, 0.0159f, kSeaLevel, kF), 99);  // just above saturation
    EXPECT_EQ(FnRelativeHumidity(70, -0.001f, kSeaLevel, kF), 1);
}

TEST_F(PsychroTest, WetBulbAtOrAboveDryBulbGivesSaturationAtTheWetBulb) {
    EXPECT_EQ(FnVaporPressureFromWetBulb(70, 70, kSeaLevel, kF), FnSaturationVaporPressure(70));
    // With the wet bulb above the dry bulb, the depression term would turn negative and add
    // pressure; the result is plain saturation at 75 instead.
    EXPECT_EQ(FnVaporPressureFromWetBulb(70, 75, kSeaLevel, kF), FnSaturationVaporPressure(75));
}

TEST_F(PsychroTest, WetBulbOfFreezingAir) {
    // ps(30 °F) = 0.166298 over ice, less 5.704e-4 · P · (40 - 30) / 1.8
    EXPECT_NEAR(FnVaporPressureFromWetBulb(40, 30, kSeaLevel, kF), 0.166298 - 5.704e-4 * 29.921 * 10 / 1.8, 5e-6);
}

TEST_F(PsychroTest, SupersaturatedAirHasWetBulbJustBelowDryBulb) {
    EXPECT_EQ(FnWetBulb(70, 0.02f, kSeaLevel, kF), 69);
}

TEST_F(PsychroTest, DryAirDewPointIsWhereSaturationPressureVanishes) {
    // No vapour means a target pressure of 0, met where the saturation pressure becomes exactly 0
    // in a Single. The check one degree higher shows that the search stops at that edge and not
    // far below it.
    const Single t = FnDewPoint(70, 0, kSeaLevel, kF);
    EXPECT_LT(t, -300);
    EXPECT_EQ(FnSaturationVaporPressure(t), 0);
    EXPECT_GT(FnSaturationVaporPressure(t + 1), 0);
}

TEST_F(PsychroTest, IterationGuardAllowsFiveHundredPasses) {
    Int counter = 0;
    // The counter rises by 2 a pass, so pass 500 leaves it at 1000 and the next call puts it back
    // to 0.
    for (int pass = 1; pass <= 500; ++pass) {
        CountIteration(counter);
        ASSERT_EQ(counter, 2 * pass);
    }
    CountIteration(counter);
    EXPECT_EQ(counter, 0);
}

TEST_F(PsychroTest, SearchThatNeverMeetsItsTargetGivesZero) {
    // A negative humidity ratio has a negative vapour pressure, which no
    // saturation pressure reaches.
    EXPECT_EQ(FnDewPoint(70, -0.01f, kSeaLevel, kF), 0);
}

TEST_F(PsychroTest, UnknownPairRefreshesOnlyThePressure) {
    g.Altitude = 5000;
    State s;
    s.twb = 1;
    s.rh = 2;
    s.w = 3;
    s.h = 4;
    s.tdew = 5;
    // No input pair has the code 6. The five values differ from one another, so a field
    // overwritten or swapped would show.
    const State solved = Solve(s, 6);
    EXPECT_NEAR(solved.p, 24.9927, 1e-4);
    EXPECT_EQ(solved.twb, 1);
    EXPECT_EQ(solved.rh, 2);
    EXPECT_EQ(solved.w, 3);
    EXPECT_EQ(solved.h, 4);
    EXPECT_EQ(solved.tdew, 5);
}

TEST_F(PsychroTest, AltitudeBeyondThePressureLawSolvesNothing) {
    g.Altitude = 200000;
    State s;
    s.w = 0.008f;
    s.rh = 50;
    // Relative humidity is an output for this pair, so the 50 still there afterwards proves the
    // solver left before writing it.
    const State solved = Solve(s, kPairHumidityRatio);
    EXPECT_EQ(solved.p, 0);
    EXPECT_EQ(solved.rh, 50);
    EXPECT_EQ(solved.twb, 0);
    EXPECT_EQ(solved.h, 0);
}

TEST_F(PsychroTest, DewPointBelowAbsoluteZeroGivesDryAir) {
    State s;
    s.tdew = -500;
    s = Solve(s, kPairDewPoint);
    EXPECT_EQ(s.w, 0);
    EXPECT_FALSE(std::isnan(s.rh));
    EXPECT_EQ(s.rh, 0);
}

class PsychValuesForIdTest : public PsychroTest {
protected:
    void SetUp() override {
        // Must come first: it resets the store, which would wipe a dry bulb set before it.
        PsychroTest::SetUp();
        g.Tdb[7] = 70;
    }
};

TEST_F(PsychValuesForIdTest, SolvesTheDuctsOwnState) {
    g.H2O[7] = 0.008f;
    g.PsychInputPair[7] = kPairHumidityRatio;
    ComputePsychValuesForId(7);
    EXPECT_NEAR(g.BarometricPressure, 29.921, 1e-5);
    EXPECT_NEAR(g.Enthalpy[7], 25.537, 1e-3);
    EXPECT_NEAR(g.RelHum[7], 51.17, 0.02);
    EXPECT_NEAR(g.Twb[7], 58.76, 0.02);
    EXPECT_NEAR(g.Tdew[7], 51.15, 0.02);
    EXPECT_EQ(g.PsychEnhancementFactor, 1.0045f);
}

// A wet bulb, dew point or enthalpy given with the dry bulb (in either unit
// system, converted to inch-pound on the way in) stays as given, and the
// state solved from it is the one its humidity ratio gives back.
TEST_F(PsychValuesForIdTest, WetBulbDewPointOrEnthalpyGivenWithTheDryBulb) {
    struct Case {
        Single tdb;
        Int pair;
        Single given;  // °F, or Btu/lb for the enthalpy
    };
    const Case cases[] = {
        {100, kPairWetBulb, 80},     {100, kPairDewPoint, 60},    {100, kPairEnthalpy, 40},
        {104, kPairWetBulb, 80.6f},  {104, kPairDewPoint, 59},    {104, kPairEnthalpy, 70 / 2.326f},  // 40, 27, 15 C; 70 kJ/kg
    };
    for (const Case& c : cases) {
        g.Tdb[7] = c.tdb;
        // The store is not reset between cases, so the results solved for the last one are cleared
        // and only the given property remains.
        g.Twb[7] = c.pair == kPairWetBulb ? c.given : 0;
        g.Tdew[7] = c.pair == kPairDewPoint ? c.given : 0;
        g.Enthalpy[7] = c.pair == kPairEnthalpy ? c.given : 0;
        g.RelHum[7] = 0;
        g.H2O[7] = 0;
        g.PsychInputPair[7] = c.pair;
        ComputePsychValuesForId(7);
        const Single kept = c.pair == kPairWetBulb ? g.Twb[7] : c.pair == kPairDewPoint ? g.Tdew[7] : g.Enthalpy[7];
        EXPECT_NEAR(kept, c.given, 1e-4) << c.tdb << " " << c.pair;
        EXPECT_GT(g.H2O[7], 0) << c.pair;
        EXPECT_LT(g.RelHum[7], 100) << c.pair;
        EXPECT_LE(g.Tdew[7], g.Twb[7]) << c.pair;
        EXPECT_LE(g.Twb[7], c.tdb) << c.pair;

        // The same air given by its humidity ratio.
        g.Tdb[8] = c.tdb;
        // Duct 8 gets nothing but the dry bulb and the solved humidity ratio, so agreement shows
        // that duct 7's properties describe one and the same state.
        g.H2O[8] = g.H2O[7];
        g.PsychInputPair[8] = kPairHumidityRatioColumn;
        ComputePsychValuesForId(8);
        EXPECT_NEAR(g.Twb[8], g.Twb[7], 0.05) << c.tdb << " " << c.pair;
        EXPECT_NEAR(g.Tdew[8], g.Tdew[7], 0.05) << c.tdb << " " << c.pair;
        EXPECT_NEAR(g.Enthalpy[8], g.Enthalpy[7], 0.01) << c.tdb << " " << c.pair;
        EXPECT_NEAR(g.RelHum[8], g.RelHum[7], 0.05) << c.tdb << " " << c.pair;
    }
}

TEST_F(PsychValuesForIdTest, ZeroEnthalpyBecomesSeventeen) {
    g.PsychInputPair[7] = kPairEnthalpy;
    ComputePsychValuesForId(7);
    EXPECT_EQ(g.Enthalpy[7], 17);
    // Dry air at 70 °F already holds 16.8, so 17 leaves 0.2 / 1092.08, a small positive humidity
    // ratio of about 0.000183.
    EXPECT_NEAR(g.H2O[7], (17 - 0.24 * 70) / (0.444 * 70 + 1061), 1e-7);
}

TEST_F(PsychValuesForIdTest, WetBulbOfZeroOrAboveDryBulbIsReplaced) {
    g.PsychInputPair[7] = kPairWetBulb;
    // The wet bulb is set anew on each pass because the first leaves 63 in the store.
    for (Single twb : {0.0f, 75.0f}) {
        g.Twb[7] = twb;
        ComputePsychValuesForId(7);
        EXPECT_EQ(g.Twb[7], 63) << twb;  // 0.9 of the dry bulb
    }
}

TEST_F(PsychValuesForIdTest, InputsAboveTheirCapsAreHeld) {
    g.PsychInputPair[7] = 9;  // solve nothing: see the repairs alone
    g.RelHum[7] = 130;
    g.H2O[7] = 0.03f;
    ComputePsychValuesForId(7);
    EXPECT_EQ(g.RelHum[7], 100);
    // The cap lies a little under the saturation step: 0.99 · 0.99999 · 0.0195 is about 0.019305,
    // so 0.03 is cut back to that.
    EXPECT_NEAR(g.H2O[7], 0.99 * 0.99999 * 0.0195, 1e-8);  // saturation step 0.0195 at 70 °F
}

}  // namespace
}  // namespace tml
