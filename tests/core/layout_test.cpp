#include "model/layout.h"

#include "duct_system_fixture.h"
#include "model/sequence.h"
#include "model/tree.h"

namespace tml {
namespace {

using testing::BuildStartupSystem;
using testing::Entry;
using testing::Link;

class LayoutTest : public testing::DuctSystemTest {};

struct Point { int x, y; };

Point Start(Int id) { return {g.DuctStartX[id], g.DuctStartY[id]}; }
Point End(Int id) { return {g.DuctEndX[id], g.DuctEndY[id]}; }

void ExpectPoint(Point actual, int x, int y, Int id) {
    EXPECT_EQ(actual.x, x) << id;
    EXPECT_EQ(actual.y, y) << id;
}

TEST_F(LayoutTest, StartupSystemGeometry) {
    BuildStartupSystem();
    g.Length[340] = 20;  // Int((0.85*20 - 3)^0.7) + 6 = 12, then Int(1.1*12) = 13
    g.Length[240] = 20;
    g.NEL90[240] = 2;    // Int(1.1*12 / 1.3^2) = 7
    g.Length[40] = 50;   // Int(39.5^0.7) + 6 = 19, Int(1.1*19) = 20, across Int(0.45*20 + 0.5) = 9
    RebuildIdGraph();
    SequenceAllIds();  // lays the schematic out at its end

    struct Case { Int id; int direction, sx, sy, ex, ey; };
    const Case cases[] = {
        {1000, 0, 0, 0, -6, 0},
        {641, 0, -6, 0, -12, 0},  // the duct after the fan: always 6 to the left
        {640, 0, -12, 0, -18, 0},
        {639, 0, -18, 0, -24, 0},
        {630, 0, -24, 0, -30, 0},
        {340, 0, -30, 0, -43, 0},
        {40, 3, -43, 0, -43, 9},  // second branch of a leftward duct: down
        {240, 0, -43, 0, -50, 0},
        {30, 3, -50, 0, -50, 3},  // 6 long: across Int(0.45*6 + 0.5) = 3
        {140, 0, -50, 0, -56, 0},
        {20, 3, -56, 0, -56, 3},
        {10, 0, -56, 0, -62, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g.DuctDirection[c.id], c.direction) << c.id;
        ExpectPoint(Start(c.id), c.sx, c.sy, c.id);
        ExpectPoint(End(c.id), c.ex, c.ey, c.id);
    }
}

TEST_F(LayoutTest, BranchesTurnAQuarterTurnEachWay) {
    // 100 (left) takes 101 as first branch (up) and 102 as second (down);
    // 101 takes 103 as first branch (right) and 104 as second (left).
    Link(100, 639, Entry::coll);
    Link(101, 100, Entry::b1);
    Link(102, 100, Entry::b2);
    Link(103, 101, Entry::b1);
    Link(104, 101, Entry::b2);
    Link(105, 102, Entry::b2);  // second branch of a downward duct: right
    Link(106, 102, Entry::b1);  // first branch of a downward duct: left
    RebuildIdGraph();
    SequenceAllIds();
    struct Case { Int id; int direction; };
    const Case cases[] = {{100, 0}, {101, 1}, {102, 3}, {103, 2}, {104, 0}, {105, 2}, {106, 0}};
    for (const auto& c : cases) EXPECT_EQ(g.DuctDirection[c.id], c.direction) << c.id;

    // 101 points up from the end of 100: 6 long, 3 across.
    ExpectPoint(Start(101), g.DuctEndX[100], g.DuctEndY[100], 101);
    ExpectPoint(End(101), g.DuctEndX[100], g.DuctEndY[100] - 3, 101);
    // 103 points right from the end of 101.
    ExpectPoint(End(103), g.DuctEndX[101] + 6, g.DuctEndY[101], 103);
}

TEST_F(LayoutTest, DrawnLengthByRealLengthAndElbows) {
    struct Case { float length; Int nel90, nel45; int drawn; };
    const Case cases[] = {
        {0, 0, 0, 6},
        {5, 0, 0, 6},
        {99999, 0, 0, 6},     // no real length
        {20, 0, 0, 13},
        {20, 2, 0, 7},
        {20, 1, 2, 7},        // two 45-degree elbows count as one 90
        {50, 3, 0, 9},        // Int(1.1*19 / 1.3^3) = 9
        {20, 10, 0, 6},       // never below 6
    };
    for (const auto& c : cases) {
        ResetStore();
        SetProgramDefaults();
        Link(100, 639, Entry::coll);
        g.Length[100] = c.length;
        g.NEL90[100] = c.nel90;
        g.NEL45[100] = c.nel45;
        RebuildIdGraph();
        SequenceAllIds();
        EXPECT_EQ(g.DuctStartX[100] - g.DuctEndX[100], c.drawn) << c.length << " ft, " << c.nel90;
    }
}

TEST_F(LayoutTest, DuctAfterTheFanIsSixLeftWhateverItsDirection) {
    BuildStartupSystem();
    g.Length[641] = 50;
    g.DuctDirection[1000] = 1;  // the root drawn upwards
    RebuildIdGraph();
    SequenceAllIds();
    EXPECT_EQ(g.DuctDirection[641], 1);
    EXPECT_EQ(g.DuctStartX[641] - g.DuctEndX[641], 6);
    EXPECT_EQ(g.DuctStartY[641] - g.DuctEndY[641], 9);
    EXPECT_EQ(g.DuctDirection[640], 0);
}

TEST_F(LayoutTest, VeryLongSystemStaysWithinTheCoordinateRange) {
    Int down = 639;
    for (Int id = 1; id <= 400; ++id) {
        Link(id, down, Entry::coll);
        g.Length[id] = 2000;
        down = id;
    }
    RebuildIdGraph();
    SequenceAllIds();
    EXPECT_EQ(g.DuctEndX[400], -32768);
}

TEST_F(LayoutTest, SizeFactorGrowsWithTheDiameter) {
    g.Dia[5] = 4;
    EXPECT_FLOAT_EQ(FnSchematicSizeFactor(5), 2.0f);
    g.Dia[5] = 16;  // 4^0.75 + 1
    EXPECT_NEAR(FnSchematicSizeFactor(5), 3.8284271f, 1e-6);
    g.Dia[5] = 0;
    EXPECT_FLOAT_EQ(FnSchematicSizeFactor(5), 1.0f);
}

TEST_F(LayoutTest, FragmentLengthFactor) {
    struct Case { Int id; float length; Int nel90; double factor; };
    const Case cases[] = {
        {5, 18, 0, 1.0},
        {5, 18, 3, 0.5773503},          // 1 / sqrt(1 + 3/1.5)
        {5, 0, 0, 0.5},
        {5, 36, 0, 1.2578583},          // 0.5 + 0.5 * 2^0.6
        {640, 50, 0, 0.4},              // the fan
        {640, 0, 3, 0.2309401},         // 0.4 / sqrt(3)
    };
    for (const auto& c : cases) {
        g.Length[c.id] = c.length;
        g.NEL90[c.id] = c.nel90;
        EXPECT_NEAR(FnSchematicLengthFactor(c.id), c.factor, 1e-6) << c.id << " " << c.length;
    }
    g.Length[5] = -4;
    g.NEL90[5] = 0;
    EXPECT_NEAR(FnSchematicLengthFactor(5), 0.5, 1e-6);
    EXPECT_EQ(g.Length[5], 0);
}

// ---- The whole system on the schematic screen ----

TEST_F(LayoutTest, SchematicViewByZoomAndPan) {
    struct Case { float zoom, panX, panY; float storedZoom, scale, x0; int y0, radius; };
    const Case cases[] = {
        {50, 0, 0, 50, 1.0f, 11900, 4500, 40},     // one layout unit is 200 twips
        {100, 0, 0, 100, 0.5f, 11900, 4500, 20},   // 100 twips
        {10, 0, 0, 20, 2.5f, 11900, 4500, 100},    // raised to the floor of 20
        {160, 0, 0, 160, 0.3125f, 11900, 4500, 12},  // 12.5: the half goes to the even 12
        {50, -3, 2, 50, 1.0f, 11300, 4900, 40},    // 200 twips per pan unit
    };
    for (const auto& c : cases) {
        g.SchematicZoom = c.zoom;
        g.SchematicPanX = c.panX;
        g.SchematicPanY = c.panY;
        const SchematicView v = PrepareSchematicView(12000, 9001);  // half of 9001 is cut to 4500
        EXPECT_EQ(g.SchematicZoom, c.storedZoom) << c.zoom;
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.zoom;
        EXPECT_FLOAT_EQ(v.x0, c.x0) << c.zoom;
        EXPECT_EQ(v.y0, c.y0) << c.zoom;
        EXPECT_EQ(v.radius, c.radius) << c.zoom;
        EXPECT_EQ(v.diameter, 2 * c.radius) << c.zoom;
    }
    // At the pan limits the origin lies far outside a 16-bit range.
    g.SchematicPanY = -225;
    EXPECT_EQ(PrepareSchematicView(12000, 9000).y0, 4500 - 45000);
    g.SchematicZoom = 100;
    g.SchematicPanX = g.SchematicPanY = 0;
    const SchematicView v = PrepareSchematicView(12000, 9000);
    EXPECT_FLOAT_EQ(v.X(-6), 11900 - 600);
    EXPECT_FLOAT_EQ(v.Y(3), 4500 + 300);
}

TEST_F(LayoutTest, SchematicLineWidthFollowsSizeAndScale) {
    struct Case { float dia, scale; int width; };
    const Case cases[] = {
        {4, 1, 1},         // sqrt(2) = 1.41
        {16, 1, 2},        // sqrt(3.83) = 1.96
        {16, 2.5f, 3},     // sqrt(9.57) = 3.09
        {100, 2.5f, 5},    // sqrt(30.4) = 5.5, held at 5
        {0, 0.294f, 1},    // sqrt(0.29) = 0.54, held at 1
        {5.3f, 2.5f, 2},   // sqrt((1.325^0.75 + 1) x 2.5) = 2.48
    };
    for (const auto& c : cases) {
        g.Dia[7] = c.dia;
        EXPECT_EQ(FnSchematicLineWidth(7, c.scale), c.width) << c.dia << " in. at " << c.scale;
    }
}

TEST_F(LayoutTest, SchematicBoxAndShownValueLabelWidths) {
    EXPECT_FLOAT_EQ(FnSchematicBoxWidth(7, 4), 462);  // "12/3500" at 4 points
    EXPECT_FLOAT_EQ(FnSchematicBoxWidth(2, 8), 294);
    EXPECT_EQ(FnShownValueLabelWidth(3), 900);         // the minimum
    EXPECT_EQ(FnShownValueLabelWidth(10), 1570);
    EXPECT_EQ(kShownValueLabelCentre - FnShownValueLabelWidth(10) / 2, 2565);
    EXPECT_EQ(kShownValueLabelCentre - FnShownValueLabelWidth(3) / 2, 2900);
}

TEST_F(LayoutTest, PanButtonsStepAndStopAtTheLimits) {
    g.SchematicPanX = g.SchematicPanY = 0;
    for (int i = 0; i < 226; ++i) PanSchematic(2);  // up
    EXPECT_EQ(g.SchematicPanY, -225);
    for (int i = 0; i < 101; ++i) PanSchematic(0);  // right, 2 units a press
    EXPECT_EQ(g.SchematicPanX, 200);
    PanSchematic(1);
    EXPECT_EQ(g.SchematicPanX, 198);
    PanSchematic(3);
    EXPECT_EQ(g.SchematicPanY, -224);
    // A pan beyond the limits (left by a jump to an ID) is pulled back by
    // the next press of any button.
    g.SchematicPanY = 300;
    PanSchematic(0);
    EXPECT_EQ(g.SchematicPanY, 225);
}

TEST_F(LayoutTest, PanTowardAnIdUsesItsDistanceFromTheFan) {
    BuildStartupSystem();
    g.Length[40] = 50;
    RebuildIdGraph();
    SequenceAllIds();  // 640 ends at (-18, 0), 40 at (-36, 9)
    g.SchematicPanX = g.SchematicPanY = 7;
    PanSchematicToward(40, true, false);
    EXPECT_EQ(g.SchematicPanY, -7);  // 0.8 x -9 = -7.2
    EXPECT_EQ(g.SchematicPanX, 7);
    PanSchematicToward(40, false, true);
    EXPECT_EQ(g.SchematicPanX, 22);  // 0.8 x (18 + 10) = 22.4
}

}  // namespace
}  // namespace tml
