/*
 * Checks the generator that lays out a straight-line duct system, and the link clean-up that makes
 * a sole branch entry collinear. Each test starts from a reset store with program defaults, calls
 * the generator, then reads the links back from the global store g, where DownId points downstream
 * and UPcoll, UPb1 and UPb2 point upstream, with 0 meaning no duct. The helpers walk those links
 * both ways, so a link recorded on one side only fails. The branch count is passed as a variable
 * because the generator writes back the count it really built.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "duct_system_fixture.h"
#include "engine/generator.h"
#include "engine/sizing.h"
#include "model/store.h"

namespace tml {
namespace {

// The leading :: is needed because inside tml a plain testing:: finds the project's own
// tml::testing, which holds Link and Entry, before GoogleTest's namespace.
class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
    }
};

// Lists the flagged IDs in ascending order, whether or not they are linked, which makes it an
// independent check on CollectUpstream. It starts at 1 because 0 stands for no duct in the links.
std::vector<int> IdsInUse() {
    std::vector<int> ids;
    for (int id = 1; id <= 1001; ++id)
        if (g.IdInUse[id] != kFalse) ids.push_back(id);
    return ids;
}

// Every ID reachable upstream from the root, each counted once per visit, so
// two ducts that share an ID or a broken link show up as a wrong count.
void CollectUpstream(int id, std::vector<int>& out) {
    out.push_back(id);
    // ASSERT needs a void function, hence the out parameter. It leaves only the current call, so
    // callers still have to check the collected size afterwards.
    ASSERT_LT(out.size(), 2000u) << "links form a cycle";
    for (int up : {g.UPb1[id], g.UPcoll[id], g.UPb2[id]}) {
        if (up <= 0) continue;
        // The upstream duct must name this one as its downstream duct; a one-sided link stops the
        // walk here.
        ASSERT_EQ(g.DownId[up], id) << up << " is listed upstream of " << id;
        CollectUpstream(up, out);
    }
}

// Follows DownId from the given duct until it meets 640. The step limit makes a cycle return false
// instead of looping for ever, and 640 itself counts as reaching the fan.
bool ReachesFan(int id) {
    for (int steps = 0; steps < 1002 && id > 0; ++steps) {
        if (id == 640) return true;
        id = g.DownId[id];
    }
    return false;
}

// The lists are in the order of the air's path. There is one main fewer than there are branches,
// and flex is either empty or has one entry for each branch.
struct NumberingCase {
    Int n;
    Int withFlex;
    std::vector<int> branches, mains, flex;
};

TEST_F(GeneratorTest, NumbersBranchesMainsAndFlexibleDuctsByCount) {
    auto range = [](int from, int step, int to) {
        std::vector<int> v;
        for (int x = from; x <= to; x += step) v.push_back(x);
        return v;
    };
    // With 4 branches the IDs go up by 10 and the 3 mains by 100. With 10 branches the 9 mains go
    // up by 50 and each flexible duct is its branch's ID less 1. With 30 branches the branches go
    // up by 5 and the 29 mains by 10.
    const NumberingCase cases[] = {
        {4, 0, {10, 20, 30, 40}, {140, 240, 340}, {}},
        {10, -1, range(10, 10, 100), range(150, 50, 550), range(9, 10, 99)},
        {30, 0, range(5, 5, 150), range(160, 10, 440), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        Int n = c.n;
        BuildStraightLineLinks(n, c.withFlex);
        // These five IDs are present whatever the count: the air-cleaning device, the ducts around
        // the fan, the fan and the root. Comparing whole sets catches surplus IDs as well as
        // missing ones.
        std::set<int> expected{630, 639, 640, 641, 1000};
        for (auto* list : {&c.branches, &c.mains, &c.flex}) expected.insert(list->begin(), list->end());
        const auto used = IdsInUse();
        EXPECT_EQ(std::set<int>(used.begin(), used.end()), expected);

        // The first branch continues into the first main, the others enter as
        // second branches, and the last main feeds the air-cleaning device.
        EXPECT_EQ(g.UPcoll[c.mains[0]], c.branches[0]);
        // Main i takes branch i + 1 because branch 0 already enters the first main collinearly.
        // For 4 branches, 140 takes 10 and 20, 240 takes 140 and 30, and 340 takes 240 and 40.
        for (size_t i = 0; i < c.mains.size(); ++i) {
            EXPECT_EQ(g.UPb2[c.mains[i]], c.branches[i + 1]);
            EXPECT_EQ(g.DownId[c.branches[i + 1]], c.mains[i]);
            EXPECT_EQ(g.UPb1[c.mains[i]], 0);
            if (i > 0) {
                EXPECT_EQ(g.UPcoll[c.mains[i]], c.mains[i - 1]);
            }
        }
        EXPECT_EQ(g.UPcoll[630], c.mains.back());
        EXPECT_EQ(g.DownId[c.mains.back()], 630);
        for (size_t i = 0; i < c.flex.size(); ++i) {
            EXPECT_EQ(g.UPcoll[c.branches[i]], c.flex[i]);
            EXPECT_EQ(g.DownId[c.flex[i]], c.branches[i]);
            EXPECT_EQ(g.Length[c.flex[i]], 3);
            EXPECT_FLOAT_EQ(g.Roughness[c.flex[i]], 0.1f);
        }
    }
}

TEST_F(GeneratorTest, EndsInTheAirCleanerAndTheFanChainToTheRoot) {
    Int n = 4;
    BuildStraightLineLinks(n, 0);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 630);
    EXPECT_EQ(g.AirCleanerNo[630], 1);
    EXPECT_EQ(g.DuctType[630], 9);
    const int chain[] = {340, 630, 639, 640, 641, 1000};
    // Six IDs make five links, and each is checked from both ends.
    for (int i = 0; i + 1 < 6; ++i) {
        EXPECT_EQ(g.DownId[chain[i]], chain[i + 1]);
        EXPECT_EQ(g.UPcoll[chain[i + 1]], chain[i]);
    }
    // Since 0 means no duct, a link written through it would land in row 0; that row must stay
    // empty.
    EXPECT_EQ(g.DownId[0], 0);
    EXPECT_EQ(g.UPcoll[0], 0);
}

TEST_F(GeneratorTest, ClearsTheOldSystemButKeepsWhatItDoesNotOwn) {
    // 500 has no place in a system of 4 branches while 10 is used again, so both a vanished duct
    // and a reused ID must lose their old values.
    g.IdInUse[500] = kTrue;
    g.DownId[500] = 640;
    g.Qdry[500] = 1234;
    g.Dia[10] = 8;
    g.Fhood[10] = 0.5f;
    g.Shape[10] = 2;
    g.Width[10] = 14;
    // The device number and the slot table refer to each other, so both sides must be cleared or
    // one would point to a device that is gone.
    g.AirCleanerNo[77] = 3;
    g.AirCleanerIdBySlot[3] = 77;
    g.SchematicZoom = 2.5f;
    Int n = 4;
    BuildStraightLineLinks(n, 0);
    EXPECT_EQ(g.IdInUse[500], kFalse);
    EXPECT_EQ(g.DownId[500], 0);
    EXPECT_EQ(g.Qdry[500], 0);
    EXPECT_EQ(g.Dia[10], 0);
    EXPECT_FLOAT_EQ(g.Fhood[10], 1.25f);  // the default hood entry coefficient
    EXPECT_EQ(g.AirCleanerNo[77], 0);
    EXPECT_EQ(g.AirCleanerIdBySlot[3], 0);
    EXPECT_EQ(g.SchematicZoom, 0);
    // Nothing of the duct that had the ID before: a new duct is round.
    EXPECT_EQ(g.Shape[10], 0);
    EXPECT_EQ(g.Width[10], 0);
}

TEST_F(GeneratorTest, ANewSystemOverAnEditedOneIsTheSystemAFreshStartMakes) {
    // The edits a user makes that no list of fields to clear foresaw: a shut
    // damper, a hood's slot, a comment, a calibration's kept design, a plenum.
    Int n = 4;
    CreateStraightLineSystem(n, 0, kTrue);
    g.DamperShut[20] = kTrue;
    g.DamperOrBoosterState[20] = 1;
    g.Nslot[40] = 2;
    g.Lslot[40] = 1.5f;
    g.Hslot[40] = 0.1f;
    g.Comment[30] = "grinder";
    g.KeptDuctDesign[10].kept = true;
    g.KeptDeviceDesign[1].kept = true;
    g.PlenumTable(1, 0) = 140;
    g.PlenumStartId = 140;
    // No reset comes before this call, so the command itself has to remove every edit made above.
    CreateStraightLineSystem(n, 0, kTrue);
    // A separate copy is taken here because ResetStore and the fresh build below overwrite g.
    const Store edited = g;

    ResetStore();
    SetProgramDefaults();
    CreateStraightLineSystem(n, 0, kTrue);
    for (int id = 1; id <= 1001; ++id) {
        EXPECT_EQ(edited.Qfinal[id], g.Qfinal[id]) << id;
        EXPECT_EQ(edited.DuctSP[id], g.DuctSP[id]) << id;
        EXPECT_EQ(edited.Dia[id], g.Dia[id]) << id;
        EXPECT_EQ(edited.Comment[id], g.Comment[id]) << id;
        EXPECT_EQ(edited.KeptDuctDesign[id], g.KeptDuctDesign[id]) << id;
    }
    EXPECT_EQ(edited.KeptDeviceDesign[1], g.KeptDeviceDesign[1]);
    EXPECT_EQ(edited.PlenumStartId, 0);
    EXPECT_EQ(edited.PlenumTable(1, 0), 0);
}

TEST_F(GeneratorTest, ANewSystemSizesFromTheStandardListAndNoListFile) {
    g.DiameterListFileName = "/projects/old/plant.dia";
    g.AvailableDiameters[1] = 3;
    Int n = 4;
    CreateStraightLineSystem(n, 0, kTrue);
    EXPECT_EQ(g.DiameterListFileName, "");
    EXPECT_EQ(g.AvailableDiameters[1], 1.5f);
    EXPECT_EQ(g.NumberOfAvailableDiameters, 66);
}

TEST_F(GeneratorTest, CountsAreHeldToWhatFitsAndWrittenBack) {
    struct Case { Int asked; Int withFlex; Int made; };
    // The most that fits is 395 branches, or 260 when flexible ducts are asked for, and the least
    // is 1. 220 is within the limit and comes back unchanged.
    const Case cases[] = {{396, 0, 395}, {1000, 0, 395}, {261, -1, 260}, {220, -1, 220},
                          {0, 0, 1}, {-5, -1, 1}};
    for (const auto& c : cases) {
        Int n = c.asked;
        BuildStraightLineLinks(n, c.withFlex);
        EXPECT_EQ(n, c.made) << c.asked;
    }
}

TEST_F(GeneratorTest, OneBranchFeedsTheAirCleanerDirectly) {
    // One branch needs no main, so 10 links straight to 630; with a flexible duct the path is 9,
    // 10, 630.
    Int n = 1;
    BuildStraightLineLinks(n, 0);
    EXPECT_EQ(g.UPcoll[630], 10);
    EXPECT_EQ(g.DownId[10], 630);
    EXPECT_TRUE(ReachesFan(10));

    n = 1;
    BuildStraightLineLinks(n, -1);
    EXPECT_EQ(g.UPcoll[630], 10);
    EXPECT_EQ(g.UPcoll[10], 9);
    EXPECT_TRUE(ReachesFan(9));
}

// Some counts make the plain numbering rules put a duct on the air-cleaning
// device, the fan chain or a duct already placed; every count must still give
// one duct per ID, all connected to the fan.
TEST_F(GeneratorTest, EveryCountGivesUniqueIdsThatAllReachTheFan) {
    for (Int withFlex : {Int{0}, Int{-1}}) {
        const int limit = withFlex ? 260 : 395;
        for (int count = 1; count <= limit; ++count) {
            SCOPED_TRACE(::testing::Message() << count << " branches, flex " << withFlex);
            Int n = static_cast<Int>(count);
            BuildStraightLineLinks(n, withFlex);
            ASSERT_EQ(n, count);
            // From 201 branches on no flexible ducts are made even when asked for, though counts
            // up to 260 are still accepted.
            const int flexDucts = (withFlex && count < 201) ? count : 0;
            // 200 branches with flexible ducts give 200 + 199 + 200 + 4 = 603 ducts; 201 give 201
            // + 200 + 0 + 4 = 405.
            const size_t ducts = count + (count - 1) + flexDucts + 4;  // + 630, 639, 640, 641

            std::vector<int> reached;
            CollectUpstream(1000, reached);
            // CollectUpstream adds its starting ID first, so the root is at the front.
            reached.erase(reached.begin());  // the root
            ASSERT_EQ(reached.size(), ducts);
            // The walk counts visits and this counts flags. Both must agree, or an ID is marked in
            // use without being connected.
            ASSERT_EQ(IdsInUse().size(), ducts + 1);  // + the root

            int hoods = 0;
            for (int id : reached) {
                ASSERT_NE(g.IdInUse[id], kFalse) << id;
                ASSERT_LE(id, 999) << id;
                // 641 lies after the fan, so going downstream from it never meets 640.
                ASSERT_TRUE(ReachesFan(id) || id == 641) << id;
                // A duct with nothing upstream is where air enters. With flexible ducts that is
                // the flexible duct and not its branch, so the number stays equal to the count.
                if (g.UPb1[id] + g.UPcoll[id] + g.UPb2[id] == 0) ++hoods;
            }
            ASSERT_EQ(hoods, count);
            ASSERT_EQ(g.AirCleanerNo[630], 1);
            ASSERT_EQ(g.DownId[630], 639);
            ASSERT_EQ(g.UPb1[630] + g.UPb2[630], 0);
            ASSERT_EQ(g.UPcoll[640], 639);
            ASSERT_EQ(g.UPcoll[641], 640);
            ASSERT_EQ(g.UPcoll[1000], 641);
        }
    }
}

TEST_F(GeneratorTest, SoleBranchLinkBecomesCollinear) {
    // 5 enters 50 as its second branch only; 6 and 7 both enter 60 as
    // branches; 8 continues 80 and 9 enters 80 as a branch.
    using testing::Entry;
    using testing::Link;
    Link(5, 50, Entry::b2);
    Link(6, 60, Entry::b1);
    Link(7, 60, Entry::b2);
    Link(8, 80, Entry::coll);
    Link(9, 80, Entry::b1);
    // Only 5 moves, being the sole duct entering 50. 60 has two branches and 80 already has a
    // collinear duct, so their links must stay as they are.
    MakeSoleUpstreamCollinear();
    EXPECT_EQ(g.UPcoll[50], 5);
    EXPECT_EQ(g.UPb2[50], 0);
    EXPECT_EQ(g.UPb1[60], 6);
    EXPECT_EQ(g.UPb2[60], 7);
    EXPECT_EQ(g.UPcoll[60], 0);
    EXPECT_EQ(g.UPcoll[80], 8);
    EXPECT_EQ(g.UPb1[80], 9);
}

TEST_F(GeneratorTest, SoleBranchLinkOfADuctNotInUseStays) {
    testing::Link(5, 50, testing::Entry::b1);
    // Cleared after linking, so the link exists but its upstream duct is not in use; such a link
    // must not be moved.
    g.IdInUse[5] = kFalse;
    MakeSoleUpstreamCollinear();
    EXPECT_EQ(g.UPb1[50], 5);
    EXPECT_EQ(g.UPcoll[50], 0);
}

}  // namespace
}  // namespace tml
