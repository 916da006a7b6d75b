/*
 * Checks when a duct counts as a change of size or shape from the one before it, and which loss
 * coefficient and taper angle it then gets. A small system of three ducts in line is laid in the
 * store, the sizes of ducts 1 and 2 are set, and ComputeTransitionLoss(2) writes its results back
 * to duct 2. Where no transition applies it must clear both results, so tests put old values there
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/transitions.h"
#include "model/store.h"

namespace tml {
namespace {

// Dividing by 24 halves the diameter and turns inches into feet: 12 gives 3.1416 * 0.5 * 0.5 =
// 0.785.
Single RoundArea(Single dia) { return Single(3.141592654 * (dia / 24.0) * (dia / 24.0)); }

class TransitionTest : public ::testing::Test {
protected:
    // Duct 2 continues duct 1 straight: 1 -> 2 -> 3.
    void SetUp() override {
        // Links are written from both ends, DownId on the upper duct and UPcoll on the lower, and
        // both ducts start round so that the areas alone decide.
        ResetStore();
        SetProgramDefaults();
        g.DownId[1] = 2;
        g.UPcoll[2] = 1;
        g.DownId[2] = 3;
        g.UPcoll[3] = 2;
        for (Int id : {1, 2, 3}) g.IdInUse[id] = kTrue;
        g.Shape[1] = g.Shape[2] = 1;
    }
    void Sizes(Single upstreamDia, Single dia) {
        g.Dia[1] = upstreamDia;
        g.Area[1] = RoundArea(upstreamDia);
        g.Dia[2] = dia;
        g.Area[2] = RoundArea(dia);
    }
};

TEST_F(TransitionTest, CoefficientByTaperAngleAndAreaRatio) {
    struct Case {
        Single upstreamDia, dia, taper;
        Single coefficient, taperAfter;
    };
    const Case cases[] = {
        {14, 10, 0, 0.043f, 8},      // contraction r 0.51, missing taper taken as 8
        {14, 10, 30, 0.072f, 30},
        {14, 10, 90, 0.435f, 90},
        {10, 14, 8, 0.49f, 8},       // expansion r 1.96
        {10, 14, 45, 0.68f, 45},
        {12.3f, 12, 0, 0.1f, 8},     // 5.06 % of its own area: a transition
    };
    for (const Case& c : cases) {
        Sizes(c.upstreamDia, c.dia);
        // Set again for each case because ComputeTransitionLoss writes the field back: a 0 returns
        // as 8.
        g.TaperAngle[2] = c.taper;
        ComputeTransitionLoss(2);
        EXPECT_FLOAT_EQ(g.Ftransition[2], c.coefficient) << c.upstreamDia << " -> " << c.dia << " at " << c.taper;
        EXPECT_EQ(g.TaperAngle[2], c.taperAfter) << c.upstreamDia << " -> " << c.dia;
    }
}

// A value equal to a bound belongs to the next column or row. The second argument is the duct's
// area over that of its upstream duct, so 0.46 is a contraction.
TEST_F(TransitionTest, BoundsOfTheTableAreStrict) {
    EXPECT_FLOAT_EQ(FnTransitionCoefficient(5, 0.46f), 0.053f);  // not below 0.46
    EXPECT_FLOAT_EQ(FnTransitionCoefficient(5, 0.4599f), 0.051f);
    EXPECT_FLOAT_EQ(FnTransitionCoefficient(7, 0.46f), 0.043f);  // 7 already in the second row
    EXPECT_FLOAT_EQ(FnTransitionCoefficient(84, 0.5f), 0.435f);
    EXPECT_FLOAT_EQ(FnTransitionCoefficient(83.9f, 0.5f), 0.372f);
    EXPECT_FLOAT_EQ(FnTransitionCoefficient(20, 5.0f), 0.84f);   // beyond every bound
}

// The limit lies at 5 % of the duct's own area: (12.3² - 12²) / 12.3² is 4.82 %, while the same
// two sizes in reverse order give 5.06 % and do count.
TEST_F(TransitionTest, SmallChangeOfAreaHasNoTransition) {
    Sizes(12, 12.3f);  // 4.82 % of its own area
    g.TaperAngle[2] = 20;
    g.Ftransition[2] = 0.3f;
    EXPECT_FALSE(FnContinuesUpstreamDuct(2));
    ComputeTransitionLoss(2);
    EXPECT_EQ(g.Ftransition[2], 0);
    EXPECT_EQ(g.TaperAngle[2], 0);
}

// The areas are equal, so the change of shape alone makes the transition; the typed angle of 30 is
// replaced by 0.
TEST_F(TransitionTest, RectangularAfterRoundOfEqualAreaIsAStraightTransition) {
    Sizes(12, 12);
    g.Shape[2] = 2;
    g.TaperAngle[2] = 30;
    ComputeTransitionLoss(2);
    EXPECT_EQ(g.TaperAngle[2], 0);
    EXPECT_FLOAT_EQ(g.Ftransition[2], 0.03f);
}

TEST_F(TransitionTest, NoTransitionAtJunctionsDevicesAndTheFanChain) {
    Sizes(14, 10);
    g.UPb1[2] = 5;  // a branch makes the fitting a junction
    EXPECT_FALSE(FnContinuesUpstreamDuct(2));
    // Each condition is undone and the duct seen to qualify without it, so the next check fails
    // for its own reason.
    g.UPb1[2] = 0;
    EXPECT_TRUE(FnContinuesUpstreamDuct(2));
    g.AirCleanerNo[1] = 1;  // fed by an air-cleaning device
    EXPECT_FALSE(FnContinuesUpstreamDuct(2));
    g.AirCleanerNo[1] = 0;
    g.AirCleanerNo[2] = 1;  // is one
    EXPECT_FALSE(FnContinuesUpstreamDuct(2));
    g.AirCleanerNo[2] = 0;
    g.Area[1] = 0;
    EXPECT_FALSE(FnContinuesUpstreamDuct(2));

    // An area ratio of 4 would count between ordinary ducts; at these two the old coefficient and
    // angle are cleared all the same.
    for (Int fanDuct : {kFanId, kFanOutletId}) {
        g.UPcoll[fanDuct] = 1;
        g.Area[fanDuct] = RoundArea(20);
        g.Area[1] = RoundArea(10);
        g.Ftransition[fanDuct] = 0.5f;
        g.TaperAngle[fanDuct] = 10;
        ComputeTransitionLoss(fanDuct);
        EXPECT_EQ(g.Ftransition[fanDuct], 0) << fanDuct;
        EXPECT_EQ(g.TaperAngle[fanDuct], 0) << fanDuct;
    }
}

TEST_F(TransitionTest, MeasuredEndPressureCountsAboveOneThousandth) {
    g.MeasSPend[4] = -0.001f;
    EXPECT_FALSE(FnHasMeasuredSPend(4));
    g.MeasSPend[4] = -0.0011f;
    EXPECT_TRUE(FnHasMeasuredSPend(4));
    g.MeasSPend[4] = 0.0011f;
    EXPECT_TRUE(FnHasMeasuredSPend(4));
}

}  // namespace
}  // namespace tml
