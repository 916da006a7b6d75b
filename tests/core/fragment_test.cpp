#include "model/fragment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "duct_system_fixture.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {
namespace {

using testing::BuildStartupSystem;
using testing::Entry;
using testing::Link;

constexpr int kBlack = 0;
constexpr int kGreen = 0x008000;    // 32768: blue 0, green 128, red 0
constexpr int kDarkRed = 0x000080;  // 128: red 128

// The start-up system (hood 10 straight into main 140; hoods 20, 30, 40 as
// second branches of 140, 240, 340; device 630; fan chain 639, 640, 641 to
// the root), every duct 0 ft long without elbows.
class FragmentTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        DuctSystemTest::SetUp();
        BuildStartupSystem();
        RebuildIdGraph();
        for (Int id = 1; id <= kMaxDuctId; ++id) SetDuctType(id);
    }
    static std::vector<Int> Ids(const FragmentPicture& p) {
        std::vector<Int> ids;
        for (const auto& s : p.duct) ids.push_back(s.id);
        return ids;
    }
    static std::vector<bool> Shown(const FragmentPicture& p) {
        std::vector<bool> shown;
        for (const auto& s : p.duct) shown.push_back(s.visible);
        return shown;
    }
    static std::vector<std::string> Captions(const FragmentPicture& p) {
        std::vector<std::string> captions;
        for (const auto& s : p.duct) captions.push_back(s.caption);
        return captions;
    }
};

TEST_F(FragmentTest, LineWidthGrowsWithTheDiameter) {
    const struct { float dia; int width; } cases[] = {
        {4, 2}, {8, 3}, {12, 3}, {24, 5}, {0, 1},
        {16, 4},   // 4^0.75 + 1 = 3.83
        {-6, 1},   // never a real diameter: the thinnest line
        {48, 7},   // 12^0.75 + 1 = 7.45
        // At most 8 pixels: the line stays clear of its label.
        {85, 8}, {1000, 8},
    };
    for (const auto& c : cases) {
        g.Dia[140] = c.dia;
        EXPECT_EQ(FnFragmentLineWidth(140), c.width) << c.dia;
    }
}

TEST_F(FragmentTest, BranchRunInByBaseLength) {
    const struct { int length, runIn; } cases[] = {{600, 422}, {580, 408}, {1200, 845}, {2000, 1408}};
    for (const auto& c : cases) EXPECT_EQ(FnBranchRunIn(c.length), c.runIn) << c.length;
}

TEST_F(FragmentTest, LineColourByPlaceInTheSystem) {
    // A submain 50 with hood 51 enters 240 as its first branch.
    Link(50, 240, Entry::b1);
    Link(51, 50, Entry::coll);
    RebuildIdGraph();
    const struct { Int id; int colour; } cases[] = {
        {10, kBlack},    // hood end, but straight on into the fan
        {140, kBlack},   // main
        {630, kBlack},   // device on the main
        {639, kBlack},
        {0, kBlack},     // an empty place
        {20, kGreen},    // hood end entering as a branch
        {51, kGreen},    // hood end straight into a branch submain
        {50, kDarkRed},  // branch submain with a duct upstream
    };
    for (const auto& c : cases) EXPECT_EQ(FnFragmentLineColour(c.id), c.colour) << c.id;
}

TEST_F(FragmentTest, NeighbourhoodScaleShrinksForALongDuct) {
    g.Length[140] = 20;
    EXPECT_EQ(FnNeighbourhoodScale(), 2000);
    g.Length[777] = 20.5f;  // any ID, in use or not
    EXPECT_EQ(FnNeighbourhoodScale(), 1200);
}

// ---- Compact fragment ----

TEST_F(FragmentTest, CompactAroundTheFanChain) {
    g.CurrentId = 639;
    FragmentPicture p = CompactFragment(FragmentHost::DuctInputs);
    EXPECT_EQ(Ids(p), (std::vector<Int>{0, 630, 0, 639, 0, 0, 640}));
    EXPECT_EQ(Captions(p)[kSlotDown], "FAN");
    EXPECT_EQ(Captions(p)[kSlotCollinear], " 630");
    EXPECT_EQ(Shown(p), (std::vector<bool>{false, true, false, true, false, false, true}));
    EXPECT_EQ(p.fan, FanPlace::Down);

    g.CurrentId = 641;
    p = CompactFragment(FragmentHost::Junction);
    EXPECT_EQ(Captions(p)[kSlotCollinear], "FAN");
    EXPECT_EQ(Captions(p)[kSlotDown], " 1000");  // the root is shown on the compact form
    EXPECT_TRUE(p.duct[kSlotDown].visible);
    EXPECT_EQ(p.fan, FanPlace::Collinear);
    EXPECT_FALSE(p.directionShown[kDirectionRight]);  // the root is never made active

    g.CurrentId = 640;
    p = CompactFragment(FragmentHost::Airflow);
    EXPECT_EQ(Captions(p)[kSlotCollinear], " 639");
    EXPECT_EQ(Captions(p)[kSlotDown], " 641");
    EXPECT_EQ(p.fan, FanPlace::None);
}

TEST_F(FragmentTest, CompactDownstreamJunctionSeenFromEachInlet) {
    g.CurrentId = 10;  // collinear inlet of 140, whose second branch is 20
    FragmentPicture p = CompactFragment(FragmentHost::DuctInputs);
    EXPECT_EQ(Shown(p), (std::vector<bool>{false, false, false, true, false, true, true}));
    EXPECT_EQ(p.duct[kSlotDownBranch2].caption, " 20");
    EXPECT_EQ(p.directionShown, (std::array<bool, 4>{false, false, false, true}));

    g.CurrentId = 20;  // second branch of 140: sees its collinear inlet, upper right
    p = CompactFragment(FragmentHost::DuctInputs);
    EXPECT_TRUE(p.duct[kSlotDownBranch1].visible);
    EXPECT_EQ(p.duct[kSlotDownBranch1].caption, " 10");
    EXPECT_EQ(p.duct[kSlotDownBranch1].id, 10);
    EXPECT_FALSE(p.duct[kSlotDownBranch2].visible);

    // A first branch of a duct without a collinear inlet sees " 0".
    Link(60, 340, Entry::b1);
    g.UPcoll[340] = 0;
    g.CurrentId = 60;
    p = CompactFragment(FragmentHost::DuctInputs);
    EXPECT_TRUE(p.duct[kSlotDownBranch1].visible);
    EXPECT_EQ(p.duct[kSlotDownBranch1].caption, " 0");
}

TEST_F(FragmentTest, CompactWithoutDownstreamOrActiveDuct) {
    g.DownId[20] = 0;
    g.CurrentId = 20;
    FragmentPicture p = CompactFragment(FragmentHost::DuctInputs);
    EXPECT_EQ(Shown(p), (std::vector<bool>{false, false, false, true, false, false, false}));

    g.DownId[20] = 1001;
    p = CompactFragment(FragmentHost::DuctInputs);
    EXPECT_EQ(p.duct[kSlotDown].caption, " 1001");
    EXPECT_FALSE(p.directionShown[kDirectionRight]);
    // The junction screen keeps its right button, which then moves nothing.
    p = CompactFragment(FragmentHost::Junction);
    EXPECT_TRUE(p.directionShown[kDirectionRight]);
    EXPECT_EQ(DirectionMove(FragmentHost::Junction, kDirectionRight).target, 20);
    g.DownId[20] = 0;
    EXPECT_TRUE(CompactFragment(FragmentHost::Junction).directionShown[kDirectionRight]);
    EXPECT_FALSE(CompactFragment(FragmentHost::DuctInputs).directionShown[kDirectionRight]);
    g.DownId[20] = 1001;

    g.CurrentId = 0;
    EXPECT_FALSE(CompactFragment(FragmentHost::Airflow).drawn);
    EXPECT_FALSE(CompactFragment(FragmentHost::Junction).drawn);
    p = CompactFragment(FragmentHost::DuctInputs);
    EXPECT_TRUE(p.drawn);
    EXPECT_EQ(p.duct[kSlotCentre].caption, " 0");
}

// ---- Larger fragment ----

TEST_F(FragmentTest, LargerCentreOfAHoodEnd) {
    g.CurrentId = 20;
    FragmentPicture p = LargerFragment(FragmentHost::QuickInputs);
    EXPECT_EQ(p.centre, 140);
    EXPECT_EQ(Ids(p), (std::vector<Int>{0, 10, 20, 140, 0, 30, 240}));
    EXPECT_EQ(Shown(p), (std::vector<bool>{false, true, true, true, false, true, true}));
    EXPECT_EQ(p.duct[kSlotDownBranch2].caption, " 30");

    p = LargerFragment(FragmentHost::Hood);
    EXPECT_EQ(p.centre, 20);
    // A branch: the downstream duct's collinear inlet in the upper right
    // place, hidden here since 140 has no first branch.
    EXPECT_EQ(Shown(p), (std::vector<bool>{false, false, false, true, false, false, true}));
    EXPECT_EQ(p.directionShown, (std::array<bool, 4>{false, false, false, true}));
}

TEST_F(FragmentTest, LargerFanCaptionsAndPlaces) {
    const struct { Int active; FragmentHost host; int slot; const char* caption; FanPlace fan; } cases[] = {
        {639, FragmentHost::Hood, kSlotDown, "FAN", FanPlace::Down},
        {641, FragmentHost::Elbows, kSlotCollinear, "FAN", FanPlace::Collinear},
        {640, FragmentHost::Hood, kSlotCentre, "FAN", FanPlace::Centre},
        {640, FragmentHost::QuickInputs, kSlotCentre, "Fan", FanPlace::Centre},
        {0, FragmentHost::Elbows, kSlotCentre, "FAN", FanPlace::Centre},  // no active duct: the fan
        {340, FragmentHost::Hood, kSlotCentre, " 340", FanPlace::None},
    };
    for (const auto& c : cases) {
        g.CurrentId = c.active;
        const FragmentPicture p = LargerFragment(c.host);
        EXPECT_EQ(p.duct[c.slot].caption, c.caption) << c.active;
        EXPECT_EQ(p.fan, c.fan) << c.active;
        EXPECT_EQ(g.CurrentId, c.active);  // drawing never writes the model
    }

    g.CurrentId = 641;
    const FragmentPicture p = LargerFragment(FragmentHost::Hood);
    EXPECT_FALSE(p.duct[kSlotDown].visible);  // the root
}

TEST_F(FragmentTest, LargerColoursAndWidthsFollowTheShownDucts) {
    g.Dia[140] = 4;
    g.Dia[10] = 8;
    g.Dia[20] = 24;
    g.CurrentId = 140;
    const FragmentPicture p = LargerFragment(FragmentHost::Hood);
    EXPECT_EQ(p.duct[kSlotCentre].width, 2);
    EXPECT_EQ(p.duct[kSlotCollinear].width, 3);
    EXPECT_EQ(p.duct[kSlotUpBranch2].width, 5);
    EXPECT_EQ(p.duct[kSlotCentre].colour, kBlack);
    EXPECT_EQ(p.duct[kSlotUpBranch2].colour, kGreen);
}

TEST_F(FragmentTest, LargerLayoutFromLengthFactors) {
    // The hood screen's frame: anchor (600, 1150), base length 580. Ducts of
    // 0 ft have the factor 0.5, the fan 0.4.
    const FragmentFrame frame{600, 1150, 580, 255, 1.2};
    FragmentLabelSizes sizes;
    sizes.fill({300, 195});
    sizes[kSlotCollinear] = {405, 255};

    g.CurrentId = 639;
    FragmentPicture p = LargerFragment(FragmentHost::Hood);
    LayOutLargerFragment(p, frame, sizes);
    const auto& s = p.duct;
    EXPECT_DOUBLE_EQ(s[kSlotCollinear].x1, 600);
    EXPECT_DOUBLE_EQ(s[kSlotCollinear].x2, 890);
    EXPECT_DOUBLE_EQ(s[kSlotCentre].x2, 1180);
    EXPECT_NEAR(s[kSlotDown].x2, 1180 + 580 * 0.4, 1e-4);
    EXPECT_DOUBLE_EQ(s[kSlotCentre].label.left, 1035 - 300 / 1.2);
    EXPECT_DOUBLE_EQ(s[kSlotCentre].label.top, 1150 - 64 - 195);
    EXPECT_DOUBLE_EQ(s[kSlotCollinear].label.left, 600 - 64 - 405);
    EXPECT_DOUBLE_EQ(s[kSlotCollinear].label.top, 1150 - 64 - 127.5);
    EXPECT_NEAR(s[kSlotDown].label.left, 1296 - 100, 1e-4);
    // The fan bar centred on the segment into which the duct runs.
    EXPECT_NEAR(p.fanBarLeft, 1296 - 127.5, 1e-4);
    EXPECT_DOUBLE_EQ(p.fanTop, 1130);

    g.CurrentId = 140;
    g.Length[20] = 18;  // factor 1
    p = LargerFragment(FragmentHost::Hood);
    LayOutLargerFragment(p, frame, sizes);
    EXPECT_DOUBLE_EQ(s[kSlotUpBranch2].x2, 890);
    EXPECT_DOUBLE_EQ(s[kSlotUpBranch2].x1, 890 - 408);
    EXPECT_NEAR(s[kSlotUpBranch2].y1, 1150 + 633.6, 1e-9);
    EXPECT_NEAR(s[kSlotUpBranch2].label.top, 1150 + 633.6 + 64, 1e-9);
    EXPECT_DOUBLE_EQ(s[kSlotUpBranch2].label.left, 890 - 408 - 64 - 300);
    // 30 enters 240, the downstream duct, from below.
    EXPECT_DOUBLE_EQ(s[kSlotDownBranch2].x2, 1180);
    EXPECT_DOUBLE_EQ(s[kSlotDownBranch2].x1, 1180 - 408 * 0.5);

    g.CurrentId = 641;
    p = LargerFragment(FragmentHost::Hood);
    LayOutLargerFragment(p, frame, sizes);
    EXPECT_NEAR(p.fanBarLeft, (600 + 600 + 580 * 0.4) / 2 + 140, 1e-4);
}

// No two labels shown touch or overlap, however short the ducts: on the
// Quick Inputs screen the duct into the fan (its label centred on a short
// segment) and the fan's label beside it stood against each other.
TEST_F(FragmentTest, LabelsNeverTouch) {
    const struct { FragmentHost host; FragmentFrame frame; } forms[] = {
        {FragmentHost::Hood, {600, 1150, 580, 255, 1.2}},
        {FragmentHost::QuickInputs, {0, 0, 600, 252, 2}},
        {FragmentHost::LayoutSecond, {0, 0, 600, 255, 1.2}},
    };
    const auto apart = [](const FragmentRect& a, const FragmentRect& b) {
        return a.left + a.width < b.left || b.left + b.width < a.left || a.top + a.height < b.top ||
               b.top + b.height < a.top;
    };
    // Zero-length ducts without elbows, then short ducts with many elbows
    // (the shortest segments and the lowest branches).
    for (const Int elbows : {0, 12}) {
        for (Int id = 1; id <= kMaxDuctId; ++id) g.NEL90[id] = elbows;
        for (const auto& form : forms) {
            for (const Int active : {10, 20, 140, 240, 340, 630, 639, 640, 641}) {
                g.CurrentId = active;
                FragmentPicture p = LargerFragment(form.host);
                FragmentLabelSizes sizes;
                for (int i = 0; i < kFragmentSlots; ++i)
                    sizes[i] = {std::max(300.0, 110.0 * p.duct[i].caption.size() + 30), 195};
                LayOutLargerFragment(p, form.frame, sizes);
                for (int i = 0; i < kFragmentSlots; ++i) {
                    for (int j = i + 1; j < kFragmentSlots; ++j) {
                        if (!p.duct[i].visible || !p.duct[j].visible) continue;
                        EXPECT_TRUE(apart(p.duct[i].label, p.duct[j].label))
                            << "host " << int(form.host) << " active " << active << " elbows " << elbows << " slots "
                            << i << " " << j;
                    }
                }
            }
        }
    }
}

TEST_F(FragmentTest, LabelsGiveWayOutwards) {
    // The Quick Inputs form with 639 active: 639's label keeps its place
    // over the middle of its segment; the fan's label moves right, clear of it.
    const FragmentFrame frame{0, 0, 600, 252, 2};
    FragmentLabelSizes sizes;
    sizes.fill({330, 195});
    g.CurrentId = 639;
    FragmentPicture p = LargerFragment(FragmentHost::QuickInputs);
    LayOutLargerFragment(p, frame, sizes);
    const auto& s = p.duct;
    // Both 0 ft long: segments of 300 twips from 300 to 600, the fan's of 240.
    EXPECT_DOUBLE_EQ(s[kSlotCentre].label.left, 450 - 330 / 2.0);
    EXPECT_DOUBLE_EQ(s[kSlotDown].label.left, 450 + 330 / 2.0 + 45);
    EXPECT_DOUBLE_EQ(s[kSlotDown].label.top, s[kSlotCentre].label.top);
}

// ---- Layout screen's neighbourhood ----

class NeighbourhoodTest : public FragmentTest {
protected:
    FragmentPicture Drawn(Int active, LayoutModes modes = {}) {
        g.CurrentId = active;
        FragmentPicture p = Neighbourhood(modes);
        FragmentLabelSizes sizes;
        sizes.fill({300, 195});
        LayOutLargerFragment(p, {1400, 1500, FnNeighbourhoodScale(), 255, 1.2}, sizes);
        return p;
    }
};

TEST_F(NeighbourhoodTest, ScaleOfTheHorizontalLines) {
    FragmentPicture p = Drawn(140);
    EXPECT_DOUBLE_EQ(p.duct[kSlotCollinear].x2 - p.duct[kSlotCollinear].x1, 2000 * 0.5);
    g.Length[500] = 25;
    p = Drawn(140);
    EXPECT_DOUBLE_EQ(p.duct[kSlotCollinear].x2 - p.duct[kSlotCollinear].x1, 1200 * 0.5);
    EXPECT_DOUBLE_EQ(p.duct[kSlotUpBranch2].x2 - p.duct[kSlotUpBranch2].x1, 845 * 0.5);
}

TEST_F(NeighbourhoodTest, EmptyUpstreamPlacesInAddMode) {
    // Hood 20 enters 140 as its second branch; 140 has no first branch, so
    // the upper right place stays empty.
    FragmentPicture p = Drawn(20);
    EXPECT_EQ(Shown(p), (std::vector<bool>{false, false, false, true, false, false, true}));
    p = Drawn(20, {.addMode = true});
    EXPECT_EQ(Shown(p), (std::vector<bool>{true, true, true, true, false, false, true}));
    EXPECT_EQ(p.duct[kSlotUpBranch1].caption, " 0");
    EXPECT_EQ(p.duct[kSlotUpBranch1].colour, kBlack);
    const auto boxes = PlaceIdBoxes(p, {.addMode = true}, 500, 285, 0);
    for (int i = 0; i < kFragmentSlots; ++i) {
        EXPECT_EQ(boxes[i].visible, i <= 2) << i;
        EXPECT_EQ(boxes[i].text, i <= 2 ? "" : Str(int{p.duct[i].id})) << i;
    }
}

TEST_F(NeighbourhoodTest, OutletSideOffersNoUpstreamPlaces) {
    for (Int active : {641, 640}) {
        const FragmentPicture p = Drawn(active, {.addMode = true});
        EXPECT_FALSE(p.duct[kSlotUpBranch1].visible) << active;
        EXPECT_FALSE(p.duct[kSlotUpBranch2].visible) << active;
        for (const auto& box : PlaceIdBoxes(p, {.addMode = true}, 500, 285, 0)) EXPECT_FALSE(box.visible) << active;
    }
    const FragmentPicture p = Drawn(641, {.changeMode = true});
    const auto boxes = PlaceIdBoxes(p, {.changeMode = true}, 500, 285, 0);
    for (int i = 0; i < kFragmentSlots; ++i) EXPECT_EQ(boxes[i].visible, i == kSlotCentre) << i;
}

TEST_F(NeighbourhoodTest, FanAndDeviceCaptions) {
    FragmentPicture p = Drawn(641);
    EXPECT_EQ(p.duct[kSlotCollinear].caption, "Fan  640");
    EXPECT_EQ(p.fan, FanPlace::Collinear);
    const double line1Middle = (p.duct[kSlotCollinear].x1 + p.duct[kSlotCollinear].x2) / 2;
    EXPECT_DOUBLE_EQ(p.fanBarLeft, line1Middle + 140);
    EXPECT_DOUBLE_EQ(p.fanTop, 1480);
    EXPECT_FALSE(p.duct[kSlotDown].visible);  // the root

    p = Drawn(639);
    EXPECT_EQ(p.duct[kSlotCollinear].caption, "Coll  630");
    EXPECT_EQ(p.cleanerFrames, (std::array<bool, 3>{true, false, false}));
    p = Drawn(630);
    EXPECT_EQ(p.cleanerFrames, (std::array<bool, 3>{false, true, false}));
    p = Drawn(340);
    EXPECT_EQ(p.cleanerFrames, (std::array<bool, 3>{false, false, true}));
}

TEST_F(NeighbourhoodTest, ChangeModeShowsOneBoxUnderTheActiveLabel) {
    const FragmentPicture p = Drawn(240, {.changeMode = true});
    const auto boxes = PlaceIdBoxes(p, {.changeMode = true}, 500, 285, 0);
    for (int i = 0; i < kFragmentSlots; ++i) EXPECT_EQ(boxes[i].visible, i == kSlotCentre) << i;
    const FragmentRect& label = p.duct[kSlotCentre].label;
    EXPECT_EQ(boxes[kSlotCentre].text, " 240");
    EXPECT_DOUBLE_EQ(boxes[kSlotCentre].rect.left, label.left + 150 - 250);
    EXPECT_DOUBLE_EQ(boxes[kSlotCentre].rect.top, label.top + 195 + 200);
}

TEST_F(NeighbourhoodTest, IdBoxesBesideTheirLabels) {
    const FragmentPicture p = Drawn(140, {.addMode = true});
    const auto boxes = PlaceIdBoxes(p, {.addMode = true}, 500, 285, 0);
    const auto& s = p.duct;
    EXPECT_TRUE(boxes[kSlotUpBranch1].visible);   // empty place
    EXPECT_FALSE(boxes[kSlotUpBranch2].visible);  // holds 20: change mode only
    EXPECT_DOUBLE_EQ(boxes[kSlotUpBranch1].rect.top, s[kSlotUpBranch1].label.top - 285 - 32);
    EXPECT_DOUBLE_EQ(boxes[kSlotUpBranch2].rect.top, s[kSlotUpBranch2].label.top + 285 + 64.0 / 15);
    EXPECT_DOUBLE_EQ(boxes[kSlotCollinear].rect.top, 1500 - 142.5);
    EXPECT_DOUBLE_EQ(boxes[kSlotCollinear].rect.left, s[kSlotCollinear].label.left - 500 - 8);
    EXPECT_DOUBLE_EQ(boxes[kSlotDown].rect.top, 1500 + 64.0 / 6);
    EXPECT_DOUBLE_EQ(boxes[kSlotDown].rect.left, s[kSlotDown].label.left + 100);
    // The upper pair kept apart.
    EXPECT_LE(boxes[kSlotUpBranch1].rect.left + 500 + 25, boxes[kSlotDownBranch1].rect.left + 15);
}

// ---- Clicks ----

TEST_F(FragmentTest, DirectionButtonsByScreen) {
    using H = FragmentHost;
    const struct { H host; Int start; int index; Int result; } cases[] = {
        // Left from the fan outlet: over the fan to its inlet, or onto the fan.
        {H::DuctInputs, 641, kDirectionLeft, 639}, {H::Airflow, 641, kDirectionLeft, 639},
        {H::Elbows, 641, kDirectionLeft, 639},     {H::Junction, 641, kDirectionLeft, 640},
        {H::Hood, 641, kDirectionLeft, 640},       {H::Layout, 641, kDirectionLeft, 640},
        {H::Layout, 641, 5, 640},  // the second cross
        // Right from the fan inlet.
        {H::DuctInputs, 639, kDirectionRight, 641}, {H::Airflow, 639, kDirectionRight, 641},
        {H::Junction, 639, kDirectionRight, 641},   {H::Hood, 639, kDirectionRight, 640},
        {H::Elbows, 639, kDirectionRight, 640},     {H::Layout, 639, 7, 640},
        // Over the device 630 and back.
        {H::DuctInputs, 340, kDirectionRight, 639}, {H::Junction, 340, kDirectionRight, 639},
        {H::Hood, 340, kDirectionRight, 630},       {H::DuctInputs, 639, kDirectionLeft, 340},
        {H::Airflow, 639, kDirectionLeft, 340},     {H::Junction, 639, kDirectionLeft, 630},
        {H::Elbows, 639, kDirectionLeft, 630},
        // A junction: up and down to its branches.
        {H::Hood, 140, kDirectionDown, 20},   {H::Hood, 140, kDirectionLeft, 10},
        {H::Hood, 140, kDirectionUp, 140},    {H::Layout, 140, 6, 20},
        // A hood end has nothing upstream.
        {H::DuctInputs, 20, kDirectionLeft, 20}, {H::DuctInputs, 20, kDirectionUp, 20},
        {H::DuctInputs, 20, kDirectionRight, 140},
        // The root is never made active.
        {H::DuctInputs, 641, kDirectionRight, 641}, {H::Layout, 641, kDirectionRight, 641},
        // No active duct: the larger forms start from the fan.
        {H::Hood, 0, kDirectionLeft, 639}, {H::DuctInputs, 0, kDirectionLeft, 0},
    };
    for (const auto& c : cases) {
        g.CurrentId = c.start;
        const FragmentMove move = DirectionMove(c.host, c.index);
        EXPECT_TRUE(move.acts);
        EXPECT_EQ(move.target, c.result) << static_cast<int>(c.host) << " from " << c.start << " button " << c.index;
        EXPECT_EQ(g.CurrentId, c.start);  // the screen makes the move
    }
}

TEST_F(FragmentTest, DirectionRightNeverToIdOneThousandAndOne) {
    g.DownId[20] = 1001;
    g.CurrentId = 20;
    EXPECT_EQ(DirectionMove(FragmentHost::DuctInputs, kDirectionRight).target, 20);
    EXPECT_EQ(LabelMove(FragmentHost::DuctInputs, kSlotDown).target, 1001);
    EXPECT_EQ(LabelMove(FragmentHost::Layout, kSlotDown).target, 1001);
}

TEST_F(FragmentTest, DeviceWithoutInletStaysActive) {
    g.UPcoll[630] = 0;
    g.CurrentId = 630;
    EXPECT_EQ(DirectionMove(FragmentHost::DuctInputs, kDirectionLeft).target, 630);
    g.DownId[630] = 0;
    EXPECT_EQ(DirectionMove(FragmentHost::DuctInputs, kDirectionRight).target, 630);
}

TEST_F(FragmentTest, LabelClicksByScreen) {
    using H = FragmentHost;
    const struct { H host; Int start; int slot; Int result; } cases[] = {
        {H::DuctInputs, 641, kSlotCollinear, 639},  // "FAN": the fan's inlet
        {H::DuctInputs, 639, kSlotDown, 641},       // "FAN": the fan's outlet
        {H::Junction, 639, kSlotDown, 641},
        {H::Layout, 639, kSlotDown, 640},           // "Fan  640"
        {H::DuctInputs, 641, kSlotDown, 641},       // the root stays out
        {H::Layout, 641, kSlotDown, 641},
        {H::DuctInputs, 140, kSlotUpBranch2, 20},
        {H::DuctInputs, 140, kSlotCentre, 140},
        {H::DuctInputs, 10, kSlotDownBranch2, 20},
        // From a branch the upper right label shows the downstream duct's
        // collinear inlet, and a click selects what it shows.
        {H::DuctInputs, 20, kSlotDownBranch1, 10},
        {H::Airflow, 30, kSlotDownBranch1, 140},
        // The layout screen moves from a hood end only in add mode.
        {H::Layout, 20, kSlotDownBranch1, 20},
    };
    for (const auto& c : cases) {
        g.CurrentId = c.start;
        const FragmentMove move = LabelMove(c.host, c.slot);
        EXPECT_TRUE(move.acts);
        EXPECT_EQ(move.target, c.result) << static_cast<int>(c.host) << " from " << c.start << " label " << c.slot;
    }
    g.CurrentId = 20;
    EXPECT_EQ(LabelMove(FragmentHost::Layout, kSlotDownBranch1, true).target, 10);
}

TEST_F(FragmentTest, LabelClicksThatDoNothing) {
    g.CurrentId = 140;
    EXPECT_FALSE(LabelMove(FragmentHost::Hood, kSlotCollinear).acts);
    EXPECT_FALSE(LabelMove(FragmentHost::Elbows, kSlotCollinear).acts);
    EXPECT_FALSE(LabelMove(FragmentHost::LayoutSecond, kSlotCollinear).acts);
    g.CurrentId = 0;
    EXPECT_FALSE(LabelMove(FragmentHost::Airflow, kSlotCentre).acts);
    EXPECT_FALSE(LabelMove(FragmentHost::Junction, kSlotDown).acts);
    const FragmentMove move = LabelMove(FragmentHost::DuctInputs, kSlotCentre);
    EXPECT_TRUE(move.acts);
    EXPECT_EQ(move.target, 0);
}

}  // namespace
}  // namespace tml
