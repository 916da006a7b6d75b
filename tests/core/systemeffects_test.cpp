/*
 * Checks the loss coefficient computed for the ducts on either side of the fan against hand-picked
 * values. The id passed to the function selects the inlet or the outlet rules, and everything else
 * is read from the global store g. The fixture lays down the duct sizes and the velocity, each
 * test then sets the fan fields it needs and compares the number returned. Values set in g stay
 * until the next test's set-up, so steps within a test build on one another.
 */
#include "engine/systemeffects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/store.h"

namespace tml {
namespace {

class SystemEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        // A round 12 in. duct into the fan fed by a 12 in. duct, and a 24 in.
        // duct after the fan at 3500 fpm: its effective length is 7 ft.
        g.UPcoll[kFanInletId] = 500;
        g.Dia[kFanInletId] = 12;
        g.Dia[500] = 12;
        // 0.785 ft2 is the area of a 1 ft circle. The two ducts match in size and area, so no step
        // between them adds to a result.
        g.Area[kFanInletId] = 0.785f;
        g.Area[500] = 0.785f;
        g.Shape[kFanInletId] = 1;
        g.Dia[kFanOutletId] = 24;
        g.EffectiveDiameter[kFanOutletId] = 24;
        g.Vint[kFanOutletId] = 3500;
    }
};

// One row of inlet settings, copied unchanged into the store. Fields that the row's condition or
// shape does not use are left 0.
struct InletCase {
    const char* what;
    Int condition;
    Int shape;
    float straightFt;  // the duct into the fan is 1 ft across
    float sections, rd;
    Flag vanes;
    Int turn;
    float expected;
};

// The straight rows fit (1 - diameters / 5) squared: 2.5 diameters give 0.25, and 5 or more give
// 0. A round elbow scales with its turn, so 45 degrees halves 1.2 to 0.6, while the shape 3 row
// keeps 3.5. A combination the tables lack gives 0.
TEST_F(SystemEffectTest, InletConditions) {
    const InletCase cases[] = {
        {"straight, 2.5 diameters", 0, 1, 2.5f, 0, 0, 0, 0, 0.25f},
        {"straight, no straight duct", 0, 1, 0, 0, 0, 0, 0, 1.0f},
        {"straight, exactly 5 diameters", 0, 1, 5, 0, 0, 0, 0, 0},
        {"straight, beyond 5 diameters", 0, 1, 6, 0, 0, 0, 0, 0},
        {"round elbow 3 sections R/D 1, 1 diameter, 90", 1, 1, 1, 3, 1.0f, 0, 90, 1.2f},
        {"the same turned 45", 1, 1, 1, 3, 1.0f, 0, 45, 0.6f},
        {"the same 4 diameters away (column 5)", 1, 1, 4, 3, 1.0f, 0, 90, 0.33f},
        {"mitered round elbow R/D 1 has no entry", 1, 1, 0, 1, 1.0f, 0, 90, 0},
        {"mitered round elbow R/D 0.5", 1, 1, 2, 1, 0.5f, 0, 90, 2.0f},
        {"5-section round elbow R/D 0.75, 1 diameter", 1, 1, 1, 5, 0.75f, 0, 90, 1.4f},
        {"rectangular elbow with vanes R/D 0.5", 1, 2, 0, 0, 0.5f, kTrue, 90, 1.4f},
        {"rectangular elbow without vanes R/D 0.5", 1, 2, 0, 0, 0.5f, 0, 90, 3.5f},
        {"no turn factor for a non-round elbow", 1, 3, 0, 0, 0.5f, 0, 45, 3.5f},
        {"rectangular elbow with vanes R/D 0.75 has no entry", 1, 2, 0, 0, 0.75f, kTrue, 90, 0},
        {"other inlet condition", 4, 1, 4.9f, 0, 0, 0, 0, 0.15f},
        {"unknown code", 7, 1, 0, 0, 0, 0, 0, 0},
    };
    // The store is not reset between rows, so each row writes every field, zeros included;
    // otherwise vanes or a turn would carry over.
    for (const InletCase& c : cases) {
        g.FanInletCondition = c.condition;
        g.Shape[kFanInletId] = c.shape;
        g.FanInletStraightLength = c.straightFt;
        g.FanInletElbowSections = c.sections;
        g.FanInletElbowRD = c.rd;
        g.FanElbowHasVanes = c.vanes;
        g.FanInletElbowTurn = c.turn;
        EXPECT_NEAR(FnSystemEffectCoefficient(kFanInletId), c.expected, 1e-6) << c.what;
    }
}

TEST_F(SystemEffectTest, ElbowOfRadiusThreeDiametersUsesTheLargestRadiusOfTheTables) {
    // The fan screen offers R/D "3.0 or more"; the tables end at 2.0.
    g.FanInletCondition = 1;
    g.FanInletElbowRD = 3.0f;
    g.FanInletStraightLength = 0;
    g.FanInletElbowTurn = 90;
    g.Shape[kFanInletId] = 2;
    EXPECT_FLOAT_EQ(FnSystemEffectCoefficient(kFanInletId), 1.2f);
    g.FanElbowHasVanes = kTrue;
    EXPECT_FLOAT_EQ(FnSystemEffectCoefficient(kFanInletId), 0.40f);
    // The vanes flag is still set from the step before; the round elbow is expected to give its
    // own value all the same.
    g.Shape[kFanInletId] = 1;
    g.FanInletElbowSections = 3;
    EXPECT_FLOAT_EQ(FnSystemEffectCoefficient(kFanInletId), 1.6f);
}

TEST_F(SystemEffectTest, ExpansionAndContractionNearTheInlet) {
    // rD = 15 / 12 = 1.25; one diameter of straight duct (15 in.).
    g.Dia[kFanInletId] = 15;
    // The area of a 15 in. circle, kept in step with the new diameter.
    g.Area[kFanInletId] = 1.227f;
    g.FanInletStraightLength = 1.25f;
    g.FanInletCondition = 2;
    EXPECT_NEAR(FnSystemEffectCoefficient(kFanInletId), 0.00256, 1e-7);
    g.FanInletCondition = 3;
    EXPECT_NEAR(FnSystemEffectCoefficient(kFanInletId), 0.000512, 1e-8);
    g.FanInletStraightLength = 2.5f;  // two diameters
    EXPECT_EQ(FnSystemEffectCoefficient(kFanInletId), 0);
    g.FanInletStraightLength = 1.25f;
    // The diameters still differ, 15 in. against 12 in., and the length is back at one diameter,
    // so the 0 comes from the equal areas alone.
    g.Area[kFanInletId] = g.Area[500];
    EXPECT_EQ(FnSystemEffectCoefficient(kFanInletId), 0);
}

TEST_F(SystemEffectTest, InletWithoutDiameterOrUpstreamDuct) {
    // No collinear duct into 639: the defaults row is read and rD is 1.
    g.UPcoll[kFanInletId] = 0;
    g.FanInletCondition = 0;
    g.FanInletStraightLength = 0;
    g.Dia[kFanInletId] = 0;
    // Length and diameter are both 0 here, and 0 / 0 would be NaN. The result must equal that of a
    // straight inlet with no straight duct, 1.0.
    Single f = FnSystemEffectCoefficient(kFanInletId);
    EXPECT_FALSE(std::isnan(f));
    EXPECT_FLOAT_EQ(f, 1.0f);
}

struct OutletCase {
    const char* what;
    Int condition;
    float blast;
    float straightFt;  // effective length 7 ft
    Int turn;
    float expected;
};

// The length column follows from feet over 7: 9.8 ft is 1.4 and 2.1 ft is 0.3. The 24 in. duct
// also sets a limit of five diameters, 10 ft, which 10.5 ft passes. Condition 0 needs a turn to
// give anything, condition 6 does not.
TEST_F(SystemEffectTest, OutletConditions) {
    const OutletCase cases[] = {
        {"elbow opposite to scroll, blast 0.8, one effective length", 3, 0.8f, 7, 90, 1.0f},
        {"the same turned 45", 3, 0.8f, 7, 45, 0.5f},
        {"elbow back towards inlet, blast 0.8, no straight duct", 4, 0.8f, 0, 90, 1.6f},
        {"elbow in same direction, blast 0.7, 1.4 effective lengths", 5, 0.7f, 9.8f, 90, 1.0f},
        {"straight duct, blast 0.9, 0.3 effective lengths", 0, 0.9f, 2.1f, 90, 0.22f},
        {"straight duct without a turn gives nothing", 0, 0.9f, 2.1f, 0, 0},
        {"elbow in direction of scroll, 1.36 effective lengths", 2, 1.0f, 9.5f, 90, 0.80f},
        {"no duct", 1, 1.0f, 0, 90, 0},
        {"other", 6, 1.0f, 0, 0, 0.1f},
        {"longer than five diameters", 6, 1.0f, 10.5f, 90, 0},
    };
    for (const OutletCase& c : cases) {
        g.FanOutletCondition = c.condition;
        g.FanBlastRatio = c.blast;
        g.FanOutletStraightLength = c.straightFt;
        g.FanOutletElbowTurn = c.turn;
        EXPECT_NEAR(FnSystemEffectCoefficient(kFanOutletId), c.expected, 1e-6) << c.what;
    }
}

// One length falls in each column: 3 / 7 = 0.43, 4 / 7 = 0.57, 14 / 7 = 2, 28 / 7 = 4 and 45 / 7 =
// 6.4, the last beyond the final bound and so 0.
TEST_F(SystemEffectTest, OutletLengthColumns) {
    // Effective length 7 ft; ratio bounds 0.5, 1.5, 3.5, 6.
    g.FanOutletCondition = 2;
    g.FanBlastRatio = 1.0f;
    g.FanOutletElbowTurn = 90;
    // EffectiveDiameter stays at 24 in., so the effective length remains 7 ft although the duct is
    // now 10 ft across.
    g.Dia[kFanOutletId] = 120;  // keeps the five-diameter limit (50 ft) out of the way
    const struct { float ft; float expected; } cases[] = {
        {3.0f, 1.0f}, {4.0f, 0.80f}, {14.0f, 0.53f}, {28.0f, 0.26f}, {45.0f, 0},
    };
    for (const auto& c : cases) {
        g.FanOutletStraightLength = c.ft;
        EXPECT_NEAR(FnSystemEffectCoefficient(kFanOutletId), c.expected, 1e-6) << c.ft;
    }
}

TEST_F(SystemEffectTest, OutletWithoutEffectiveLengthCountsAsNoStraightDuct) {
    // At 2500 fpm, or with no velocity or size after the fan, the effective
    // length is 0; the outlet then takes the no-length column.
    g.FanOutletCondition = 3;
    g.FanBlastRatio = 0.8f;
    g.FanOutletElbowTurn = 90;
    g.FanOutletStraightLength = 0;
    g.Vint[kFanOutletId] = 0;
    g.EffectiveDiameter[kFanOutletId] = 0;
    g.Dia[kFanOutletId] = 0;
    // With both the length and the effective length 0, their ratio has no value, so the column has
    // to be chosen without dividing.
    Single f = FnSystemEffectCoefficient(kFanOutletId);
    EXPECT_FALSE(std::isnan(f));
    EXPECT_FLOAT_EQ(f, 1.2f);
    EXPECT_EQ(g.Dia[kFanOutletId], 0);  // left without a diameter: nothing written
}

// Both conditions give a coefficient above 0 in the tables tested earlier, so the zeros here come
// from the id and not from the fan settings.
TEST_F(SystemEffectTest, OtherIdsGiveNothing) {
    g.FanInletCondition = 4;
    g.FanOutletCondition = 6;
    EXPECT_EQ(FnSystemEffectCoefficient(640), 0);
    EXPECT_EQ(FnSystemEffectCoefficient(10), 0);
}

}  // namespace
}  // namespace tml
