#include "model/sequence.h"

#include <vector>

#include "duct_system_fixture.h"
#include "model/tree.h"

namespace tml {
namespace {

using testing::BuildStartupSystem;
using testing::Entry;
using testing::Link;

class SequenceTest : public testing::DuctSystemTest {};

std::vector<int> SequenceUpTo(int last) {
    std::vector<int> ids;
    for (int pos = 1; pos <= last; ++pos) ids.push_back(g.SequenceList[pos]);
    return ids;
}

// Every numbered duct is found at its own position and stands after its
// downstream duct; the list has no gaps.
void ExpectConsistentSequence() {
    int n = 0;
    while (n < 1001 && g.SequenceList[n + 1] > 0) ++n;
    for (int pos = n + 1; pos <= 1001; ++pos) ASSERT_EQ(g.SequenceList[pos], 0) << pos;
    for (int pos = 1; pos <= n; ++pos) {
        const Int id = g.SequenceList[pos];
        ASSERT_EQ(g.SequenceNo[id], pos) << id;
        if (id != g.RootId) {
            EXPECT_LT(g.SequenceNo[g.DownId[id]], pos) << id;
        }
    }
}

TEST_F(SequenceTest, PreOrderFromTheRoot) {
    BuildStartupSystem();
    RebuildIdGraph();
    SequenceAllIds();
    EXPECT_EQ(SequenceUpTo(13), (std::vector<int>{1000, 641, 640, 639, 630, 340, 240, 140, 10, 20, 30, 40, 0}));
    EXPECT_EQ(g.SequenceNo[1000], 1);
    EXPECT_EQ(g.SequenceNo[40], 12);
    ExpectConsistentSequence();
}

TEST_F(SequenceTest, FirstBranchThenCollinearThenSecondBranch) {
    // 100 into the fan inlet, taking 101 (fed by 102) as first branch, 103
    // collinear and 104 as second branch.
    Link(100, 639, Entry::coll);
    Link(101, 100, Entry::b1);
    Link(102, 101, Entry::coll);
    Link(103, 100, Entry::coll);
    Link(104, 100, Entry::b2);
    RebuildIdGraph();
    SequenceAllIds();
    EXPECT_EQ(SequenceUpTo(10), (std::vector<int>{1000, 641, 640, 639, 100, 101, 102, 103, 104, 0}));
    ExpectConsistentSequence();
}

TEST_F(SequenceTest, RootIsFirstEvenWithoutDucts) {
    g.RootId = 0;
    RebuildIdGraph();
    SequenceAllIds();
    EXPECT_EQ(g.RootId, 1000);
    EXPECT_EQ(g.SequenceList[1], 1000);
    EXPECT_EQ(g.SequenceNo[1000], 1);
    // The fan chain is tied to the root on the way.
    EXPECT_EQ(g.DownId[641], 1000);
    EXPECT_EQ(g.UPcoll[1000], 641);
    EXPECT_EQ(SequenceUpTo(5), (std::vector<int>{1000, 641, 640, 639, 0}));
}

TEST_F(SequenceTest, DischargeSideIsTiedToTheRootAndMadeCollinear) {
    BuildStartupSystem();
    // 641 -> 700 -> 701, whose DownId is missing; 701 does not list 700.
    g.DownId[641] = 700;
    g.DownId[700] = 701;
    g.UPcoll[1000] = 641;
    SequenceAllIds();
    EXPECT_EQ(g.LastMainId, 641);  // taken before the new last duct is tied
    EXPECT_EQ(g.DownId[701], 1000);
    EXPECT_EQ(g.UPcoll[1000], 701);
    EXPECT_EQ(g.UPcoll[701], 700);
    EXPECT_EQ(g.UPcoll[700], 641);
    EXPECT_EQ(g.UPcoll[641], 640);
    EXPECT_EQ(SequenceUpTo(4), (std::vector<int>{1000, 701, 700, 641}));
    ExpectConsistentSequence();
}

TEST_F(SequenceTest, RemovedIdLosesItsNumber) {
    BuildStartupSystem();
    Link(1, 140, Entry::b1);
    RebuildIdGraph();
    SequenceAllIds();
    EXPECT_GT(g.SequenceNo[1], 0);
    g.UPb1[140] = 0;
    g.DownId[1] = 0;
    RebuildIdGraph();
    SequenceAllIds();
    EXPECT_EQ(g.SequenceNo[1], 0);
    ExpectConsistentSequence();
}

TEST_F(SequenceTest, LoopedLinksEndTheWalk) {
    BuildStartupSystem();
    g.UPcoll[10] = 340;  // 340 -> 240 -> 140 -> 10 -> 340 along the up-links
    SequenceAllIds();
    EXPECT_EQ(SequenceUpTo(13), (std::vector<int>{1000, 641, 640, 639, 630, 340, 240, 140, 10, 20, 30, 40, 0}));

    // A discharge side that loops back: 641 -> 700 -> 641.
    ResetStore();
    SetProgramDefaults();
    BuildStartupSystem();
    g.DownId[641] = 700;
    g.DownId[700] = 641;
    SequenceAllIds();
    EXPECT_EQ(g.DownId[700], 1000);
    EXPECT_EQ(g.UPcoll[1000], 700);
    EXPECT_EQ(SequenceUpTo(4), (std::vector<int>{1000, 700, 641, 640}));
    ExpectConsistentSequence();

    // A duct named twice as an up-link is numbered once.
    g.UPb1[240] = 140;
    SequenceAllIds();
    int times = 0;
    for (int pos = 1; pos <= 1006; ++pos) times += g.SequenceList[pos] == 140;
    EXPECT_EQ(times, 1);
}

TEST_F(SequenceTest, DeepChainIsNumberedThrough) {
    // 997 ducts in one straight line into the fan inlet: 1001 down to 642,
    // then 638 down to 1 (the hood end).
    Int down = 639;
    for (Int id = 1001; id >= 1; --id) {
        if ((id >= 639 && id <= 641) || id == 1000) continue;
        Link(id, down, Entry::coll);
        down = id;
    }
    RebuildIdGraph();
    SequenceAllIds();
    EXPECT_EQ(g.SequenceNo[1001], 5);
    EXPECT_EQ(g.SequenceNo[3], 999);
    // Position 1000 is still numbered, but the walk goes no further up.
    EXPECT_EQ(g.SequenceNo[2], 1000);
    EXPECT_EQ(g.SequenceNo[1], 0);
    ExpectConsistentSequence();
}

TEST_F(SequenceTest, HoodAndRunStartLists) {
    BuildStartupSystem();
    RebuildIdGraph();
    MakeListOfHoodIds();
    ASSERT_EQ(g.NumberOfHoodIds, 4);
    EXPECT_EQ((std::vector<int>{g.HoodIdList[1], g.HoodIdList[2], g.HoodIdList[3], g.HoodIdList[4]}),
              (std::vector<int>{10, 20, 30, 40}));
    // The duct leaving the air-cleaning device starts a run too.
    MakeListOfRunStartIds();
    ASSERT_EQ(g.NumberOfHoodLossIds, 5);
    // Each list keeps its own count: building one leaves the other whole.
    EXPECT_EQ(g.NumberOfHoodIds, 4);
    std::vector<int> runs;
    for (int k = 1; k <= 5; ++k) runs.push_back(g.HoodLossIdList[k]);
    EXPECT_EQ(runs, (std::vector<int>{10, 20, 30, 40, 639}));
    MakeListOfHoodIds();
    EXPECT_EQ(g.NumberOfHoodLossIds, 5);
}

TEST_F(SequenceTest, HoodListHoldsAtMost500) {
    for (Int id = 1; id <= 600; ++id) g.IdInUse[id] = kTrue;
    MakeListOfHoodIds();
    EXPECT_EQ(g.NumberOfHoodIds, 500);
    EXPECT_EQ(g.HoodIdList[500], 500);
}

TEST_F(SequenceTest, MainPathIsTheCollinearLineIntoTheFan) {
    BuildStartupSystem();
    Link(19, 20, Entry::coll);
    g.IdInUse[20] = kTrue;
    Link(700, 1000, Entry::coll);
    Link(641, 700, Entry::coll);
    struct Case { Int id; Flag onPath; };
    const Case cases[] = {
        {639, kTrue}, {10, kTrue}, {140, kTrue}, {630, kTrue},
        {20, kFalse},  // enters 140 as its second branch
        {19, kFalse},  // upstream of a branch
        {641, kTrue}, {640, kTrue},
        {55, kTrue},   // no downstream link
    };
    for (const auto& c : cases) EXPECT_EQ(FnIsOnMainPath(c.id), c.onPath) << c.id;

    g.UPcoll[700] = 0;  // 641 no longer enters 700 collinearly
    EXPECT_EQ(FnIsOnMainPath(641), kFalse);

    // Looped links: the walk gives up after a bounded number of steps.
    Link(50, 51, Entry::coll);
    Link(51, 50, Entry::coll);
    EXPECT_EQ(FnIsOnMainPath(50), kTrue);
}

}  // namespace
}  // namespace tml
