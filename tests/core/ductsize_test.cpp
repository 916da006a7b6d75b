#include "engine/ductsize.h"

#include <gtest/gtest.h>

#include "model/store.h"

namespace tml {
namespace {

constexpr Int kId = 7;

class DuctSizeTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }
    static DuctSketchSize Settle(Int shape, Single d, Single w, double previousWidth = 1400) {
        g.Shape[kId] = shape;
        g.Dia[kId] = d;
        g.Width[kId] = w;
        return SettleDuctSizeForSketch(kId, previousWidth);
    }
};

TEST_F(DuctSizeTest, LongerSideDrawn1400AndTheOtherToScale) {
    struct Case {
        Int shape;
        Single d, w;
        DuctSketchFigure figure;
        double width, height;
    };
    const Case cases[] = {
        {2, 20, 10, DuctSketchFigure::RoundedRectangle, 700, 1400},   // ratio 0.5
        {2, 10, 20, DuctSketchFigure::RoundedRectangle, 1400, 700},   // ratio 2
        {2, 12, 10, DuctSketchFigure::RoundedRectangle, 1400, 1400},  // ratio 0.83: square
        {3, 30, 4, DuctSketchFigure::Ellipse, 280, 1400},             // width raised to 6
        {3, 10, 14, DuctSketchFigure::Ellipse, 1400, 1400},           // ratio 1.4
        {1, 12, 0, DuctSketchFigure::Circle, 1400, 1400},
    };
    for (const Case& c : cases) {
        const DuctSketchSize s = Settle(c.shape, c.d, c.w);
        EXPECT_EQ(s.figure, c.figure) << c.d << " x " << c.w;
        EXPECT_DOUBLE_EQ(s.width, c.width) << c.d << " x " << c.w;
        EXPECT_DOUBLE_EQ(s.height, c.height) << c.d << " x " << c.w;
    }
}

// What a refresh draws: the same sketch, the duct's sides as they were (a
// width of 0 drawn as the rules give it, the vertical dimension).
TEST_F(DuctSizeTest, TheSketchAloneChangesNothing) {
    struct Case {
        Int shape;
        Single d, w;
        double width, height;
    };
    const Case cases[] = {
        {3, 30, 4, 280, 1400},   // drawn 6 wide
        {2, 14, 0, 1400, 1400},  // drawn 14 wide: a square
        {1, 12, 9, 1400, 1400},
        {2, 0, 0, 700, 1400},    // no size: the width drawn before
    };
    for (const Case& c : cases) {
        g.Shape[kId] = c.shape;
        g.Dia[kId] = c.d;
        g.Width[kId] = c.w;
        const DuctSketchSize s = FnDuctSketchSize(kId, 700);
        EXPECT_DOUBLE_EQ(s.width, c.width) << c.d << " x " << c.w;
        EXPECT_DOUBLE_EQ(s.height, c.height) << c.d << " x " << c.w;
        EXPECT_EQ(g.Dia[kId], c.d);
        EXPECT_EQ(g.Width[kId], c.w);
    }
}

TEST_F(DuctSizeTest, WidthRules) {
    // A rectangular duct without a width takes its vertical dimension before the recomputation.
    g.Shape[kId] = 2;
    g.Dia[kId] = 14;
    GiveWidthToNonRoundDuct(kId);
    EXPECT_EQ(g.Width[kId], 14);
    // A round duct keeps none; at least a fifth of the height after it.
    g.Shape[kId] = 1;
    g.Width[kId] = 0;
    GiveWidthToNonRoundDuct(kId);
    EXPECT_EQ(g.Width[kId], 0);
    Settle(3, 30, 4);
    EXPECT_EQ(g.Width[kId], 6);
    Settle(1, 12, 9);
    EXPECT_EQ(g.Width[kId], 0);
    // A shape code never set is round.
    const DuctSketchSize unset = Settle(0, 12, 5);
    EXPECT_EQ(g.Width[kId], 0);
    EXPECT_EQ(unset.figure, DuctSketchFigure::Circle);
    EXPECT_DOUBLE_EQ(unset.width, 1400);
}

TEST_F(DuctSizeTest, DuctWithoutSizeGetsEightInchesAndKeepsTheSketchWidth) {
    const DuctSketchSize s = Settle(2, 0, 0, 700);
    EXPECT_EQ(g.Dia[kId], 8);
    EXPECT_EQ(g.Width[kId], 0);
    EXPECT_DOUBLE_EQ(s.width, 700);
    EXPECT_DOUBLE_EQ(s.height, 1400);
}

}  // namespace
}  // namespace tml
