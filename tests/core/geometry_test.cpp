/*
 * Checks how a duct's area, velocity, velocity pressure, wall thickness and hydraulic diameter
 * follow from its shape, dimensions, gauge and airflow. Most tests set one duct's inputs in the
 * global store g, call a compute routine for its ID and read the results back from g; the
 * hydraulic diameter instead works on variables passed to it, which it may rewrite. Dimensions are
 * in inches, areas in square feet and velocities in feet per minute. A downstream duct takes its
 * values from the ducts entering it, so those must be set or computed first.
 */
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include "support/standard_air.h"

namespace tml {
namespace {

using testing::StandardAirTest;

class GeometryTest : public StandardAirTest {};

TEST_F(GeometryTest, AreaByShape) {
    struct Case { Int shape; Single dia, width, area; };
    // A 12 in. circle is pi/4 = 0.7854 ft2 and a 12 x 24 rectangle 288/144 = 2. The flat oval is
    // the circle plus a 12 x 12 middle part of 1 ft2. A needed dimension of 0 or below gives 99.99
    // instead of an area.
    const Case cases[] = {
        {1, 12, 0, 0.7854f},    // round
        {0, 12, 5, 0.7854f},    // a code below 2 is round
        {2, 12, 24, 2.0f},      // rectangular
        {3, 12, 24, 1.7854f},   // flat oval: 0.7854 + 1.0
        {1, 0, 10, 99.99f},     // no diameter
        {2, 12, 0, 99.99f},     // no second side
        {3, -1, 24, 99.99f},
    };
    for (const auto& c : cases) {
        g.Shape[5] = c.shape;
        g.Dia[5] = c.dia;
        g.Width[5] = c.width;
        ComputeAreaOfId(5);
        EXPECT_NEAR(g.Area[5], c.area, 5e-5) << c.shape << " " << c.dia << " x " << c.width;
    }
}

// A shape code with no area rule leaves the stored area untouched, even with a usable diameter.
TEST_F(GeometryTest, UnknownShapeKeepsArea) {
    g.Shape[5] = 7;
    g.Dia[5] = 12;
    g.Area[5] = 3.5f;
    ComputeAreaOfId(5);
    EXPECT_EQ(g.Area[5], 3.5f);
}

TEST_F(GeometryTest, VelocityAndVelocityPressureOfStandardAir) {
    AddDuct(10, 12);
    g.Qdry[10] = 1000;
    ComputeVelocityAndVP(10);
    EXPECT_NEAR(g.Area[10], 0.7854f, 5e-5);
    // 1000 / 0.7854 = 1273.24 fpm, and the velocity pressure below is about (1273.24 / 4005)^2 =
    // 0.101.
    EXPECT_NEAR(g.Vint[10], 1273.24f, 0.05);
    EXPECT_NEAR(g.VP[10], 0.10108f, 5e-5);
    EXPECT_FLOAT_EQ(g.DenF[10], 1.0f);
    EXPECT_EQ(g.Qscaled[10], 1000);
    EXPECT_EQ(g.Qfinal[10], 1000);
    EXPECT_EQ(g.Qint[10], 1000);
}

TEST_F(GeometryTest, MoistAirMovesFasterThanItsDryAirflow) {
    AddDuct(10, 12);
    g.Qdry[10] = 1000;
    g.H2O[10] = 0.01f;
    ComputeVelocityAndVP(10);
    // (1 + 0.01·28.94/18) / DenF, DenF = (1.01 / 1.01607) at 70 °F, sea level
    const double df = 1.01 / 1.01607;
    EXPECT_NEAR(g.DenF[10], df, 1e-6);
    // Water vapour adds volume and lowers the density: 1273.24 x 1.01608 / 0.99403 is about 1301.5
    // fpm.
    EXPECT_NEAR(g.Vint[10], 1273.2395 * (1 + 0.01 * 28.94 / 18) / df, 0.05);
}

// Each of the three airflows becomes the larger of itself and the dry airflow, so with 1000 dry
// only the 800 changes.
TEST_F(GeometryTest, ScaledAirflowsAreRaisedButNeverLowered) {
    AddDuct(10, 12);
    g.Qdry[10] = 1000;
    g.Qscaled[10] = 1500;
    g.Qfinal[10] = 800;
    g.Qint[10] = 2000;
    ComputeVelocityAndVP(10);
    EXPECT_EQ(g.Qscaled[10], 1500);
    EXPECT_EQ(g.Qfinal[10], 1000);
    EXPECT_EQ(g.Qint[10], 2000);
    EXPECT_NEAR(g.Vint[10], 1500 / 0.785398, 0.1);  // velocity from the scaled airflow
}

TEST_F(GeometryTest, DownstreamDuctCarriesTheBalancedAirflowsOfItsUpstreamDucts) {
    AddDuct(10);
    AddDuct(20);
    AddDuct(30, 16);
    LinkCollinear(10, 30);
    LinkBranch(20, 30);
    g.Qint[10] = 700;
    g.Qint[20] = 450;
    // This 5 must be overwritten by the sum of the upstream Qint values, 700 + 450 = 1150.
    g.Qdry[30] = 5;
    ComputeVelocityAndVP(30);
    EXPECT_EQ(g.Qdry[30], 1150);
    // Dividing the 16 in. diameter by 24 gives the radius in feet, so the area is 1.396 ft2 and
    // the velocity about 823.6 fpm.
    EXPECT_NEAR(g.Vint[30], 1150 / (3.141592654 * (16.0 / 24) * (16.0 / 24)), 0.1);
}

TEST_F(GeometryTest, UnusableAreaGivesNoVelocity) {
    AddDuct(10, 12);
    g.Shape[10] = 7;  // unknown shape: the preliminary area stays
    g.Dia[10] = 0;
    g.Qdry[10] = 1000;
    // Both results start non-zero to show that they are cleared, not merely left alone, when there
    // is no area to divide by.
    g.Vint[10] = 55;
    g.VP[10] = 1;
    ComputeVelocityAndVP(10);
    EXPECT_EQ(g.Area[10], 0);
    EXPECT_EQ(g.Vint[10], 0);
    EXPECT_EQ(g.VP[10], 0);
}

TEST_F(GeometryTest, WallReducesInsideDiameterButNotTheFlowArea) {
    AddDuct(10, 12);
    g.Ga[10] = -20;
    g.EffectiveDiameter[10] = 12;
    g.GaugeReducesDiameter = kTrue;
    // Two walls of 0.035807 in. take off 0.071614 in., leaving 11.928 in. inside, while the area
    // below is still that of the full 12 in.
    EXPECT_NEAR(12 + FnGaugeDiameterChange(10), 12 - 0.071614, 1e-5);
    g.Qdry[10] = 1000;
    ComputeVelocityAndVP(10);
    EXPECT_NEAR(g.Area[10], 0.7854f, 5e-5);
}

TEST_F(GeometryTest, GaugeChangesDiameterOnlyWhenNegativeAndToggledOn) {
    struct Case { Int gauge; Flag toggle; Single effective; Single change; };
    const Case cases[] = {
        {-20, kTrue, 12, -0.071614f},
        {20, kTrue, 12, 0},       // a positive gauge never changes the diameter
        {-20, kFalse, 12, 0},
        {-20, kTrue, 0, 0},       // no effective diameter yet
    };
    for (const auto& c : cases) {
        g.Ga[10] = c.gauge;
        // The gauge is looked up through this table, so the duct has to point to itself for its
        // own gauge to count.
        g.IdIdentity[10] = 10;
        g.GaugeReducesDiameter = c.toggle;
        g.EffectiveDiameter[10] = c.effective;
        EXPECT_NEAR(FnGaugeDiameterChange(10), c.change, 1e-6) << c.gauge << " " << c.toggle;
    }
}

TEST_F(GeometryTest, GaugeIsReadThroughTheIdIdentity) {
    g.GaugeReducesDiameter = kTrue;
    g.EffectiveDiameter[10] = 12;
    g.Ga[10] = 20;
    g.Ga[11] = -10;
    g.IdIdentity[10] = 11;
    // The gauge comes from 11, giving two walls of 0.13469 in.; the duct's own gauge of 20 is
    // positive and would give no change.
    EXPECT_NEAR(FnGaugeDiameterChange(10), -2 * 0.13469, 1e-5);
}

// The sign only says whether the diameter is reduced, so -10 has the same thickness as 10.
TEST_F(GeometryTest, GaugeThicknessByBand) {
    struct Case { Int gauge; double inches; };
    const Case cases[] = {
        {20, 0.035807}, {10, 0.13469}, {24, 0.024},
        {2, 0.249833}, {3, 0.238808}, {14, 0.075194}, {15, 0.066522}, {21, 0.033},
        {-10, 0.13469},
    };
    for (const auto& c : cases) EXPECT_NEAR(FnGaugeThickness(c.gauge), c.inches, 1e-6) << c.gauge;
}

TEST_F(GeometryTest, HydraulicDiameterAndItsRewrites) {
    struct Case { Int shape; Single d, w; Single h, dAfter, wAfter; };
    // Four times the area over the perimeter: the rectangle gives 4 x 288 / 72 = 16, the flat oval
    // 4 x 257.10 / 61.70 = 16.668. An unknown shape returns the first dimension and changes
    // neither.
    const Case cases[] = {
        {1, 12, 0, 12, 12, 0},
        {1, 0, 10, 10, 10, 0},           // the width stands in for the missing diameter
        {2, 12, 24, 16, 12, 24},
        {2, 12, 0, 12, 12, 0},           // a missing side: the first dimension
        {3, 12, 24, 16.66781f, 12, 24},  // 4·A/P of the flat oval
        {3, 24, 12, 16.66781f, 12, 24},  // axes put in order
        {5, 9, 4, 9, 9, 4},
    };
    for (const auto& c : cases) {
        // d and w are passed as variables because the routine may swap or replace them; h starts
        // at -1 so that a result never written fails.
        Single h = -1, d = c.d, w = c.w;
        ComputeHydraulicDiameter(h, d, w, c.shape);
        EXPECT_NEAR(h, c.h, 1e-4) << c.shape << " " << c.d << " x " << c.w;
        EXPECT_EQ(d, c.dAfter);
        EXPECT_EQ(w, c.wAfter);
    }
}

TEST_F(GeometryTest, RootTakesTheDuctEnteringItCollinearly) {
    AddDuct(641, 20);
    g.Shape[641] = 2;
    g.Width[641] = 30;
    g.Qdry[641] = 4000;
    g.UPcoll[1000] = 641;
    // 641 must be computed before the root, which takes over its dimensions, airflow, area and
    // velocity.
    ComputeVelocityAndVP(641);
    ComputeVelocityAndVP(1000);
    EXPECT_EQ(g.Dia[1000], 20);
    EXPECT_EQ(g.Width[1000], 30);
    EXPECT_EQ(g.Qdry[1000], 4000);
    EXPECT_EQ(g.Area[1000], g.Area[641]);
    EXPECT_EQ(g.Vint[1000], g.Vint[641]);
    EXPECT_EQ(g.VP[1000], g.VP[641]);
}

TEST_F(GeometryTest, DensityAndWidthRepairAndShapeNames) {
    g.DenF[4] = 0.05f;
    g.Shape[4] = 1;
    g.Width[4] = 8;
    // A density factor of 0.05 is too low to use and becomes 1, while 0.5 below is kept. A round
    // duct has no second side, so its width is cleared.
    CheckDensityFactorAndWidth(4);
    EXPECT_EQ(g.DenF[4], 1.0f);
    EXPECT_EQ(g.Width[4], 0);
    g.DenF[4] = 0.5f;
    g.Shape[4] = 2;
    CheckDensityFactorAndWidth(4);
    EXPECT_EQ(g.DenF[4], 0.5f);
    EXPECT_EQ(g.Width[4], 0);

    // Codes without a shape of their own, such as 0 and 9, are named Round.
    const std::pair<Int, const char*> names[] = {{1, "Round"}, {2, "Rectangular"}, {3, "Flat oval"}, {0, "Round"},
                                                 {9, "Round"}};
    for (const auto& [shape, name] : names) {
        g.Shape[4] = shape;
        EXPECT_EQ(FnShapeName(4), name);
    }
}

}  // namespace
}  // namespace tml
