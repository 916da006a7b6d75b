// Plenums: where one may start, its members in the order the air passes
// them, the common size and its release.
#include "engine/plenum.h"

#include <gtest/gtest.h>

#include "duct_system_fixture.h"
#include "engine/aircleaners.h"
#include "engine/sizing.h"
#include "model/store.h"
#include "model/tree.h"

namespace tml {
namespace {

using testing::Entry;
using testing::Link;

std::vector<Int> Table() {
    std::vector<Int> t;
    for (int j = 0; j <= 250 && g.PlenumTable(1, j) > 0; ++j) t.push_back(g.PlenumTable(1, j));
    return t;
}

// The start-up system: 10 -> 140 -> 240 -> 340 -> device 630 -> 639.
class PlenumTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        DuctSystemTest::SetUp();
        testing::BuildStartupSystem();
        g.DuctType[630] = kTypeCollector;
        g.AirCleanerIdBySlot[1] = 630;
        RebuildIdGraph();
        MakeListOfAirCleaners();
        SetDefaultDiameterList();
    }
};

TEST_F(PlenumTest, StartsOnTheSuctionSideBeforeAnyDevice) {
    // Hood ends, the device, 639 and the ducts after them cannot start one.
    EXPECT_EQ(PlenumStartCandidates(), (std::vector<Int>{140, 240, 340}));
}

TEST_F(PlenumTest, MembersRunDownToTheLastDuctBeforeTheDevice) {
    EXPECT_EQ(ListPlenumMembers(140), (std::vector<Int>{240, 340}));
    EXPECT_EQ(Table(), (std::vector<Int>{140, 240, 340}));
    EXPECT_TRUE(PlenumIsStored());
    // A start after the fan, or none: an empty table.
    EXPECT_TRUE(ListPlenumMembers(641).empty());
    EXPECT_TRUE(Table().empty());
    EXPECT_FALSE(PlenumIsStored());
    EXPECT_TRUE(ListPlenumMembers(0).empty());
}

// Path 5 -> 12 -> 3 -> 639 (hoods 6 into 5 and 7 into 12): the members in
// the order the air passes them, not by number.
TEST_F(PlenumTest, MembersAreInPathOrder) {
    ResetStore();
    SetProgramDefaults();
    Link(6, 5, Entry::coll);
    Link(5, 12, Entry::coll);
    Link(7, 12, Entry::b1);
    Link(12, 3, Entry::coll);
    Link(3, 639, Entry::coll);
    Link(639, 640, Entry::coll);
    Link(640, 641, Entry::coll);
    Link(641, 1000, Entry::coll);
    g.RootId = 1000;
    RebuildIdGraph();
    EXPECT_EQ(ListPlenumMembers(5), (std::vector<Int>{12, 3}));
    EXPECT_EQ(Table(), (std::vector<Int>{5, 12, 3}));
    EXPECT_EQ(PlenumStartCandidates(), (std::vector<Int>{3, 5, 12}));
}

// A path of 300 ducts: all are members; the table keeps the first 249.
TEST_F(PlenumTest, TheTableKeepsTheFirst249Members) {
    ResetStore();
    SetProgramDefaults();
    Link(1, 2, Entry::coll);
    for (Int id = 2; id < 301; ++id) Link(id, static_cast<Int>(id + 1), Entry::coll);
    Link(301, 639, Entry::coll);
    Link(639, 640, Entry::coll);
    Link(640, 641, Entry::coll);
    Link(641, 1000, Entry::coll);
    g.RootId = 1000;
    RebuildIdGraph();
    const std::vector<Int> members = ListPlenumMembers(2);
    EXPECT_EQ(members.size(), 299u);
    EXPECT_EQ(members.front(), 3);
    EXPECT_EQ(members.back(), 301);
    const std::vector<Int> table = Table();
    EXPECT_EQ(table.size(), 250u);  // the start and 249 members
    EXPECT_EQ(table.back(), 251);
    EXPECT_EQ(g.PlenumTable(1, 250), 0);
}

// The common size goes to every member and stays: sizing leaves fixed
// sizes alone until the plenum is released.
TEST_F(PlenumTest, CommonSizeIsCopiedAndFrozenUntilReleased) {
    ListPlenumMembers(140);
    g.PlenumStartId = 140;
    g.Dia[140] = 18;
    g.Width[140] = 0;
    g.Shape[140] = 1;
    g.Area[140] = 0;
    g.Dia[240] = 20;
    ApplyCommonDiameter();  // the start has no computed size yet
    EXPECT_EQ(g.Dia[240], 20);
    g.Area[140] = 1.767f;
    g.Shape[340] = 2;
    g.Width[340] = 30;
    ApplyCommonDiameter();
    for (Int id : {240, 340}) {
        EXPECT_EQ(g.Dia[id], 18) << id;
        EXPECT_EQ(g.Width[id], 0) << id;
        EXPECT_EQ(g.Shape[id], 1) << id;
    }
    for (Int id : {140, 240, 340}) EXPECT_EQ(g.FixedSize[id], kTrue) << id;
    ReleasePlenum(true);
    for (Int id : {140, 240, 340}) EXPECT_EQ(g.FixedSize[id], kFalse) << id;
    EXPECT_FALSE(PlenumIsStored());
}

// The plenum 140 -> 240 -> 340 chosen (start 140, end 340), then the tree
// changed: a plenum whose run still stands from its start to its end stays;
// one whose duct left the system, or whose run another duct now breaks, is
// forgotten, and the sizes it gave stay fixed.
TEST_F(PlenumTest, APlenumStaysOnlyWhileItsRunStands) {
    struct Case {
        const char* change;
        void (*make)();
        std::vector<Int> table;
    };
    const Case cases[] = {
        {"a hood added upstream of the start", [] { Link(11, 140, Entry::b1); }, {140, 240, 340}},
        {"the end taken out of the system",
         [] {
             g.UPcoll[630] = 240;
             g.DownId[240] = 630;
         },
         {}},
        {"a duct put between two members",
         [] {
             Link(241, 340, Entry::coll);
             Link(240, 241, Entry::coll);
         },
         {}},
        {"the start cut off with its hoods",
         [] {
             g.UPcoll[240] = 0;
             g.DownId[140] = 0;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        SetUp();
        ListPlenumMembers(140);
        g.PlenumStartId = 140;
        EndPlenumAt(340);
        g.FixedSize[240] = kTrue;
        c.make();
        RebuildIdGraph();
        ForgetPlenumOffTheTree();
        EXPECT_EQ(Table(), c.table);
        EXPECT_EQ(g.PlenumStartId, c.table.empty() ? 0 : 140);
        EXPECT_EQ(g.PlenumEndId, c.table.empty() ? 0 : 340);
        EXPECT_EQ(g.FixedSize[240], kTrue);
    }
}

}  // namespace
}  // namespace tml
