// The print screen's schematic: every duct a line from its start to its end
// point, scaled by 75 x zoom drawing units per layout unit and centred by the
// horizontal extent, a symbol by its kind (hood square, fan rectangle and
// circles, device square, start circle) and a label of its type and ID.
#include "model/printdrawing.h"

#include <cmath>

#include "duct_system_fixture.h"
#include "model/sequence.h"
#include "model/tree.h"

namespace tml {
namespace {

using testing::BuildStartupSystem;

class PrintDrawingTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        DuctSystemTest::SetUp();
        BuildStartupSystem();
        // The geometry of the layout test: 340 from -30 to -43, hood 40 down
        // from (-43, 0) to (-43, 9), hood 10 from -56 to -62, the fan from
        // -12 to -18.
        g.Length[340] = 20;
        g.Length[240] = 20;
        g.NEL90[240] = 2;
        g.Length[40] = 50;
    }
};

const PrintDrawing::Line* LineOf(const PrintDrawing& d, Int id) {
    for (const auto& l : d.lines)
        if (l.id == id) return &l;
    return nullptr;
}
std::vector<PrintDrawing::Rect> RectsOf(const PrintDrawing& d, Int id) {
    std::vector<PrintDrawing::Rect> r;
    for (const auto& x : d.rects)
        if (x.id == id) r.push_back(x);
    return r;
}
std::vector<PrintDrawing::Circle> CirclesOf(const PrintDrawing& d, Int id) {
    std::vector<PrintDrawing::Circle> r;
    for (const auto& x : d.circles)
        if (x.id == id) r.push_back(x);
    return r;
}
const PrintDrawing::Text* TextOf(const PrintDrawing& d, Int id) {
    for (const auto& t : d.texts)
        if (t.id == id) return &t;
    return nullptr;
}

// x and y of a layout point, worked out by hand from the layout's formulas for a window
// 12000 twips wide at zoom z and no pan: x0 = 5900, s = 75 z, the centre
// of the first pass's extent (0 always in it) moved to 10080.
struct Expected {
    double s, x1;
    explicit Expected(double z) : s(75 * z) {
        double lo = 0, hi = 0;
        for (Int id = 1; id <= 1000; ++id)
            if (g.IdInUse[id])
                for (Int X : {g.DuctStartX[id], g.DuctEndX[id]}) {
                    lo = std::min(lo, std::nearbyint(X * s + 5900));
                    hi = std::max(hi, std::nearbyint(X * s + 5900));
                }
        x1 = 10080 - (lo + hi) / 2;
    }
    double X(int layoutX) const { return std::nearbyint(layoutX * s + x1); }
    double Y(int layoutY) const { return std::nearbyint(3000 - layoutY * s); }
};

TEST_F(PrintDrawingTest, LinesFromStartToEndScaledAndCentred) {
    const PrintDrawing d = DrawPrintSchematic(1, 0, 0, 12000);
    const Expected e(1);
    for (Int id : {10, 20, 30, 40, 140, 240, 340, 630, 639, 640, 641}) {
        const auto* line = LineOf(d, id);
        ASSERT_TRUE(line) << id;
        EXPECT_EQ(line->x1, e.X(g.DuctStartX[id])) << id;
        EXPECT_EQ(line->y1, e.Y(g.DuctStartY[id])) << id;
        EXPECT_EQ(line->x2, e.X(g.DuctEndX[id])) << id;
        EXPECT_EQ(line->y2, e.Y(g.DuctEndY[id])) << id;
    }
    // The layout the drawing stands on.
    EXPECT_EQ(g.DuctEndX[10], -62);
    EXPECT_EQ(g.DuctEndY[40], 9);
    EXPECT_EQ(LineOf(d, 40)->y2, 3000 - 9 * 75);  // below its start: y grows upward
}

TEST_F(PrintDrawingTest, SymbolsByKindOfDuct) {
    const PrintDrawing d = DrawPrintSchematic(1, 0, 0, 12000);
    const Expected e(1);
    // A hood: a square of 120 round its end point, no start circle.
    const double xe = e.X(-62), ye = e.Y(0);
    ASSERT_EQ(RectsOf(d, 10).size(), 1u);
    const auto hood = RectsOf(d, 10)[0];
    EXPECT_EQ(hood.x1, xe - 60);
    EXPECT_EQ(hood.y1, ye - 60);
    EXPECT_EQ(hood.x2, xe + 60);
    EXPECT_EQ(hood.y2, ye + 60);
    EXPECT_TRUE(CirclesOf(d, 10).empty());
    // The fan: beside its midpoint a rectangle, on it two circles of 105 and 60.
    const double fx = std::nearbyint((e.X(-12) + e.X(-18)) / 2 + 120);
    const double fy = e.Y(0);
    ASSERT_EQ(RectsOf(d, 640).size(), 1u);
    const auto fan = RectsOf(d, 640)[0];
    EXPECT_EQ(fan.x1, fx + 10);
    EXPECT_EQ(fan.y1, fy + 10);
    EXPECT_EQ(fan.x2, fx + 350);
    EXPECT_EQ(fan.y2, fy + 110);
    const auto fanCircles = CirclesOf(d, 640);
    ASSERT_EQ(fanCircles.size(), 2u);
    EXPECT_EQ(fanCircles[0].x, fx);
    EXPECT_EQ(fanCircles[0].radius, 105);
    EXPECT_EQ(fanCircles[1].radius, 60);
    // An air-cleaning device: a square of 200 on its midpoint.
    const auto device = RectsOf(d, 630);
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(device[0].x1, (e.X(-24) + e.X(-30)) / 2 - 100);
    EXPECT_EQ(device[0].x2, (e.X(-24) + e.X(-30)) / 2 + 100);
    EXPECT_TRUE(CirclesOf(d, 630).empty());
    // Any other duct: a circle of 30 on its start point.
    const auto main = CirclesOf(d, 340);
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].x, e.X(-30));
    EXPECT_EQ(main[0].y, e.Y(0));
    EXPECT_EQ(main[0].radius, 30);
    EXPECT_TRUE(RectsOf(d, 340).empty());
}

TEST_F(PrintDrawingTest, LabelsByKindAndZoom) {
    for (double z : {1.0, 0.5}) {
        const PrintDrawing d = DrawPrintSchematic(static_cast<Single>(z), 0, 0, 12000);
        const Expected e(z);
        const bool small = z < 1;
        // A horizontal hood whose end lies to the left: 250 z left of it.
        const auto* hood = TextOf(d, 10);
        ASSERT_TRUE(hood);
        EXPECT_EQ(hood->text, small ? "Bran 10" : "Branc 10");
        EXPECT_NEAR(hood->x, e.X(-62) - 250 * z, 1e-6);
        EXPECT_NEAR(hood->y, e.Y(0) + 20 * z, 1e-6);
        EXPECT_NEAR(hood->height, 100 * std::pow(z, 0.9), 1e-6);
        // A vertical hood whose end lies lower on the page: below that end.
        const auto* down = TextOf(d, 40);
        EXPECT_NEAR(down->x, std::nearbyint((e.X(-43) + e.X(-43)) / 2.0) - 70 * z, 1e-6);
        EXPECT_NEAR(down->y, e.Y(9) - 100 * z, 1e-6);
        // The device and a main.
        EXPECT_NEAR(TextOf(d, 630)->y, e.Y(0) - 90 * z, 1e-6);
        EXPECT_NEAR(TextOf(d, 340)->x, std::nearbyint((e.X(-30) + e.X(-43)) / 2.0) - 90 * z, 1e-6);
        EXPECT_NEAR(TextOf(d, 340)->y, e.Y(0) - 30 * z, 1e-6);
        // A short name keeps the blanks of its padding.
        EXPECT_EQ(TextOf(d, 640)->text, small ? "Fan  640" : "Fan   640");
        EXPECT_NEAR(CirclesOf(d, 340)[0].radius, 30 * std::pow(z, 0.75), 1e-6);
    }
}

TEST_F(PrintDrawingTest, PansMoveEveryPointAndZeroZoomIsOne) {
    const PrintDrawing plain = DrawPrintSchematic(0, 0, 0, 12000);
    const PrintDrawing moved = DrawPrintSchematic(1, 6000, 4000, 12000);
    ASSERT_EQ(plain.lines.size(), moved.lines.size());
    for (std::size_t i = 0; i < plain.lines.size(); ++i) {
        EXPECT_EQ(moved.lines[i].x1, plain.lines[i].x1 + 6000);
        EXPECT_EQ(moved.lines[i].y2, plain.lines[i].y2 + 4000);
    }
    EXPECT_EQ(TextOf(plain, 10)->text, "Branc 10");
}

// Labels of the sizes given, in drawing units: how many pairs run into each
// other (closer than gap).
int CrowdedPairs(const PrintDrawing& d, const std::vector<std::pair<double, double>>& sizes, double gap) {
    int n = 0;
    for (std::size_t i = 0; i < d.texts.size(); ++i)
        for (std::size_t j = i + 1; j < d.texts.size(); ++j) {
            const auto& a = d.texts[i];
            const auto& b = d.texts[j];
            if (sizes[i].first <= 0 || sizes[j].first <= 0) continue;  // draws nothing
            const bool apartX = a.x + sizes[i].first + gap <= b.x || b.x + sizes[j].first + gap <= a.x;
            const bool apartY = a.y - sizes[i].second >= b.y + gap || b.y - sizes[j].second >= a.y + gap;
            n += !(apartX || apartY);
        }
    return n;
}

TEST(SeparatePrintLabels, ALabelInTheWayOfAnotherGoesToTheNearestFreePlace) {
    PrintDrawing d;
    // Three labels 400 x 100 on one place, a fourth clear of them, a fifth
    // that draws nothing.
    for (Int id : {1, 2, 3}) d.texts.push_back({id, 1000, 2000, 100, "Branc 1"});
    d.texts.push_back({4, 3000, 2000, 100, "Branc 4"});
    d.texts.push_back({5, 1000, 2000, 100, ""});
    const std::vector<std::pair<double, double>> sizes = {{400, 100}, {400, 100}, {400, 100}, {400, 100}, {0, 0}};
    ASSERT_EQ(CrowdedPairs(d, sizes, 20), 3);
    SeparatePrintLabels(d, sizes, 20);
    // The first keeps its place; the others go one label height and the
    // gap down, then up; the clear one and the empty one stay.
    const double places[][2] = {{1000, 2000}, {1000, 1880}, {1000, 2120}, {3000, 2000}, {1000, 2000}};
    for (std::size_t i = 0; i < d.texts.size(); ++i) {
        EXPECT_EQ(d.texts[i].x, places[i][0]) << i;
        EXPECT_EQ(d.texts[i].y, places[i][1]) << i;
    }
    EXPECT_EQ(CrowdedPairs(d, sizes, 20), 0);
}

// The system of twelve hood branches, its mains short beside their labels:
// as laid out, labels run into each other; separated, none does, and each
// stays within a few label heights of its duct.
TEST_F(PrintDrawingTest, LabelsOfACrowdedSystemStandApart) {
    using testing::Entry;
    using testing::Link;
    const struct { Int up, down; Entry entry; } added[] = {
        {11, 10, Entry::coll}, {12, 10, Entry::b1}, {13, 10, Entry::b2}, {21, 20, Entry::coll},
        {22, 20, Entry::b1},   {31, 30, Entry::coll}, {32, 30, Entry::b1}, {33, 30, Entry::b2},
        {41, 40, Entry::coll}, {42, 40, Entry::b1},   {150, 140, Entry::b1}, {250, 240, Entry::b1},
    };
    for (const auto& a : added) Link(a.up, a.down, a.entry);
    RebuildIdGraph();
    PrintDrawing d = DrawPrintSchematic(1, 0, 0, 12000);
    // A sans-serif letter is a little over half the label's height wide.
    std::vector<std::pair<double, double>> sizes;
    for (const auto& t : d.texts) sizes.emplace_back(0.6 * t.height * static_cast<double>(t.text.size()), t.height);
    EXPECT_GT(CrowdedPairs(d, sizes, 20), 0);
    const PrintDrawing designed = d;
    SeparatePrintLabels(d, sizes, 20);
    EXPECT_EQ(CrowdedPairs(d, sizes, 20), 0);
    for (std::size_t i = 0; i < d.texts.size(); ++i) {
        EXPECT_LE(std::hypot(d.texts[i].x - designed.texts[i].x, d.texts[i].y - designed.texts[i].y),
                  4 * sizes[i].first) << d.texts[i].text;
    }
    // Nothing but the labels moves.
    const PrintDrawing again = DrawPrintSchematic(1, 0, 0, 12000);
    ASSERT_EQ(again.lines.size(), d.lines.size());
    for (std::size_t i = 0; i < d.lines.size(); ++i) EXPECT_EQ(again.lines[i].x1, d.lines[i].x1);
}

TEST_F(PrintDrawingTest, Id1001IsLaidOutButNeverDrawn) {
    testing::Link(1001, 140, testing::Entry::b1);
    const PrintDrawing d = DrawPrintSchematic(1, 0, 0, 12000);
    EXPECT_FALSE(LineOf(d, 1001));
    EXPECT_FALSE(TextOf(d, 1001));
    EXPECT_TRUE(LineOf(d, 10));
}

TEST_F(PrintDrawingTest, FarPansStayWithinTheCoordinateRange) {
    const PrintDrawing d = DrawPrintSchematic(2, 40000, -40000, 12000);
    for (const auto& l : d.lines) {
        EXPECT_LE(l.x1, 32767);
        EXPECT_GE(l.y1, -32768);
    }
}

}  // namespace
}  // namespace tml
