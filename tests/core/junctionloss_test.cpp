/*
 * Checks how the pressure loss of a duct junction is worked out, from the coefficient functions up
 * to the routine that uses them. The first tests call the entry and correlation functions directly
 * and compare them with tabulated or independently computed numbers. The later ones build a small
 * network in the global store g, run ComputeJunctionLosses for one duct id and read the result
 * from g.SPvar337, where a loss is negative. All input passes through g, so each fixture rebuilds
 * it before every test.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/junctionloss.h"
#include "model/store.h"

namespace tml {
namespace {

class JunctionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
    }
};

TEST_F(JunctionTest, BranchEntryTableAndItsCurve) {
    struct Case {
        Single angle, coefficient;
    };
    // Curve values (phi/90)^(phi/63 + 1.1) worked out independently.
    const Case cases[] = {
        {90, 1.0f}, {60, 0.44f}, {45, 0.28f}, {30, 0.18f}, {15, 0.09f}, {0, 0},
        {50, 0.3285512f}, {75, 0.6586235f}, {10, 0.0629312f},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that the 0 expected at 0 degrees has to be written by the call.
        Single f = -1;
        EXPECT_TRUE(FnBranchEntryTableCoefficient(c.angle, f));
        EXPECT_NEAR(f, c.coefficient, 2e-6) << c.angle;
    }
    // A negative angle is refused: the call returns false and the caller's value stays as it was.
    Single kept = 0.7f;
    EXPECT_FALSE(FnBranchEntryTableCoefficient(-10, kept));
    EXPECT_EQ(kept, 0.7f);
}

TEST_F(JunctionTest, OwnEntryModelByLateralAngleBand) {
    // Duct 2 enters duct 5; area ratio 0.5 unless said otherwise.
    g.DownId[2] = 5;
    g.UPb1[5] = 2;
    g.Area[5] = 1.0f;
    struct Case {
        Single areaDown, lateral, entry, own;
    };
    // With Area[2] at 0.5 and areaDown 1, r is 0.5 and r squared 0.25, so 35 degrees gives 0.167 -
    // 0.105 = 0.062. Lateral and entry angle are separate inputs: lateral 90 gives different
    // results for entry 0 and entry 90.
    const Case cases[] = {
        {1, 35, 35, 0.167f - 0.42f * 0.25f},
        {1, 35.001f, 35.001f, 0.1675f - 0.416f * 0.25f},
        {1, 35.0005f, 35.0005f, 0},  // between the bands
        {1, 60.0005f, 60.0005f, 0},
        {1, -90, 0, -0.318f + 0.236f * 0.25f},
        {1, 90, 0, -0.196f - 0.0508f * 0.25f},  // entering nearly straight
        {1, 90, 90, -0.0826f - 0.85f * 0.25f},
        {1, 91, 90, 0},
        {0, 30, 30, 0.167f - 0.42f * 0.64f},    // downstream duct without area: r 0.8
        {0.25f, 30, 30, 0.167f - 0.42f * 0.64f}, // r 2 is implausible: 0.8
    };
    g.Area[2] = 0.5f;
    for (const Case& c : cases) {
        g.Area[5] = c.areaDown;
        g.LateralAngle[2] = c.lateral;
        g.EntryAngle[2] = c.entry;
        // The -9 shows that own is set to 0, not merely left alone, for angles outside the bands.
        Single own = -9, table = -9;
        ComputeJunctionEntryCoefficients(2, own, table);
        EXPECT_NEAR(own, c.own, 1e-6) << c.lateral << " / " << c.entry;
    }
    // A negative entry angle has no table coefficient, so the caller's 0.33 must survive.
    g.EntryAngle[2] = -5;
    Single own = 0, table = 0.33f;
    ComputeJunctionEntryCoefficients(2, own, table);
    EXPECT_EQ(table, 0.33f);
}

TEST_F(JunctionTest, CorrelationRows) {
    struct Case {
        Single VP1, VP2, D1, D2, Dd, angle;
        bool both;
        Single F1, F2;
    };
    // Expected values from the correlation worked out independently.
    const Case cases[] = {
        {1, 0.5f, 10, 6, 12, 90, false, 0.499947f, 0.985837f},
        {1, 0.2f, 10, 6, 12, 90, false, 0.413646f, 1.238563f},  // ratio 5: unequal pair
        {1, 0.5f, 10, 6, 12, 90, true, 1.385427f, 0.985837f},
        {1, 0.5f, 10, 6, 12, 60, false, 0.223f, 0.691125f},
        {1, 0.5f, 10, 6, 12, 20, true, 0.200922f, -0.065146f},
        {1, 0.5f, 10, 6, 12, 30, false, 0.0323f, 0.344f},
        {1, 5, 10, 6, 12, 30, false, 0.056968f, 0.291569f},
        {1, 0.5f, 10, 6, 12, 30, true, 0.288955f, 0.344f},
        {1, 0.5f, 10, 6, 12, 45, false, 0.155727f, 0.347187f},
        {0.1f, 0.5f, 10, 6, 12, 45, false, 0.133776f, 0.357456f},
    };
    // Setting both changes F1 but not F2: at 90 degrees F1 goes from 0.499947 to 1.385427 while F2
    // stays 0.985837. F3 enters as 9 to show that it is cleared.
    const auto check = [](const Case& c) {
        Single F1 = 0, F2 = 0, F3 = 9;
        ComputeJunctionCorrelation(c.VP1, c.VP2, c.D1, c.D2, c.Dd, c.angle, c.both, F1, F2, F3);
        EXPECT_NEAR(F1, c.F1, 2e-6) << c.angle << " both " << c.both << " VP2 " << c.VP2;
        EXPECT_NEAR(F2, c.F2, 2e-6) << c.angle << " both " << c.both << " VP2 " << c.VP2;
        EXPECT_EQ(F3, 0);
    };
    for (const Case& c : cases) check(c);
    // Asked again, the other way round, as the passes of a recompute ask
    // them: rows sharing diameters and angle but not the curves (an unequal
    // pair, both streams branches) keep their own values.
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) check(*c);
    // A nearly zero VP1, and then a zero Dd, must give zero coefficients. F1 and F2 go back to 1
    // between the calls, or the second check would pass on the zeros of the first.
    Single F1 = 1, F2 = 1, F3 = 1;
    ComputeJunctionCorrelation(0.000001f, 1, 10, 6, 12, 45, false, F1, F2, F3);
    EXPECT_EQ(F1, 0);
    EXPECT_EQ(F2, 0);
    F1 = F2 = 1;
    ComputeJunctionCorrelation(1, 1, 10, 6, 0, 45, false, F1, F2, F3);
    EXPECT_EQ(F1, 0);
    EXPECT_EQ(F2, 0);
}

// Junction duct 3 fed by collinear duct 1 (1000 cfm, VP 1, 10 in.) and branch
// duct 2 (400 cfm, VP 0.5, 6 in., entering at 45 degrees); standard air.
class JunctionLossTest : public JunctionTest {
protected:
    void SetUp() override {
        // Must come first: it resets the store, which would wipe the ducts fed in below.
        JunctionTest::SetUp();
        g.RootId = 1000;
        Feed(1, 1000, 1.0f, 10);
        Feed(2, 400, 0.5f, 6);
        g.UPcoll[3] = 1;
        g.UPb1[3] = 2;
        g.EntryAngle[2] = 45;
        g.IdInUse[3] = kTrue;
        g.Dia[3] = 12;
        g.Shape[3] = 1;
        g.Qdry[3] = 1400;
        g.Tdb[3] = 70;
        g.DenF[3] = 1;
    }
    // Links the feeder down to duct 3 only; the links up from duct 3 are set in SetUp. Area is not
    // filled in, so a test that needs it sets it.
    void Feed(Int id, Single q, Single vp, Single dia) {
        g.IdInUse[id] = kTrue;
        g.DownId[id] = 3;
        g.Qdry[id] = g.Qint[id] = q;
        g.VP[id] = vp;
        g.Dia[id] = dia;
        g.Shape[id] = 1;
        g.DenF[id] = 1;
        g.Tdb[id] = 70;
    }
};

TEST_F(JunctionLossTest, OwnMethodMixesTheStreamLosses) {
    // The two coefficients are those of the 45 degree row in CorrelationRows with the same
    // pressures and diameters. The sum is 155.727 + 69.437 = 225.164, and divided by 1400 cfm it
    // gives 0.160832. The method is not set here, so the test relies on the one the fixture leaves
    // in force.
    ComputeJunctionLosses(3);
    // -(0.155727 * 1000 * 1 + 0.347187 * 400 * 0.5) / 1400
    EXPECT_NEAR(g.SPvar337[3], -0.160832f, 2e-5);
}

TEST_F(JunctionLossTest, ManualMethodLeavesTheJunctionToTheEntryCoefficients) {
    g.JunctionMethodOwn = kFalse;
    g.Dia[3] = 0;  // still repaired: equal total cross-section of the feeders
    // A leftover value, so that the 0 below proves the old loss is cleared.
    g.SPvar337[3] = -0.5f;
    ComputeJunctionLosses(3);
    EXPECT_EQ(g.SPvar337[3], 0);
    EXPECT_NEAR(g.Dia[3], 11.6619f, 1e-4);  // sqrt(10^2 + 6^2)
}

TEST_F(JunctionLossTest, StraightRunTransitionLosesTheChangeOfVelocityPressure) {
    // Without the branch, duct 1 is the only feeder. Velocity pressure falls from 1 to 0.4, and
    // -0.6 * 0.17 = -0.102 is expected under either method.
    g.UPb1[3] = 0;
    g.Area[1] = 0.545f;  // 10 in.
    g.Area[3] = 0.785f;  // 12 in.
    g.VP[3] = 0.4f;
    g.Ftransition[3] = 0.17f;
    for (Flag own : {kTrue, kFalse}) {
        g.JunctionMethodOwn = own;
        ComputeJunctionLosses(3);
        EXPECT_NEAR(g.SPvar337[3], -0.6f * 0.17f, 1e-6);
    }
}

TEST_F(JunctionLossTest, NoLossAfterADeviceAtHoodEndsAndOnTheFanChain) {
    g.AirCleanerNo[1] = 1;
    g.SPvar337[3] = -1;
    ComputeJunctionLosses(3);
    EXPECT_EQ(g.SPvar337[3], 0);

    g.SPvar337[2] = -1;  // a hood end
    ComputeJunctionLosses(2);
    EXPECT_EQ(g.SPvar337[2], 0);

    for (Int id : {kFanId, kFanOutletId, Int(1000)}) {
        // Each id gets a feeder, so its zero cannot come from being a hood end as with duct 2
        // above. The transition factor must be cleared as well as the loss.
        g.UPcoll[id] = 3;
        g.SPvar337[id] = -1;
        g.Ftransition[id] = 0.2f;
        ComputeJunctionLosses(id);
        EXPECT_EQ(g.SPvar337[id], 0) << id;
        EXPECT_EQ(g.Ftransition[id], 0) << id;
    }
}

}  // namespace
}  // namespace tml
