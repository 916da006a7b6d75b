// Clones and clone masters on the start-up system (hoods 10..40 are
// branches; 140, 240, 340, each with a branch, are submains), with a
// submain 5 (fed by the branch 6 and the submain 7, fed by 8 and 9) added
// at 240.
#include "engine/clones.h"

#include <gtest/gtest.h>

#include "duct_system_fixture.h"
#include "engine/display.h"
#include "model/store.h"
#include "model/tree.h"

namespace tml {
namespace {

using testing::Entry;
using testing::Link;

class ClonesTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        DuctSystemTest::SetUp();
        testing::BuildStartupSystem();
        Link(5, 240, Entry::b1);
        Link(6, 5, Entry::coll);
        Link(7, 5, Entry::b2);
        Link(8, 7, Entry::coll);
        Link(9, 7, Entry::b1);
        RebuildIdGraph();
        for (Int id = 1; id <= kMaxDuctId; ++id) SetDuctType(id);
    }
};

TEST_F(ClonesTest, TheSystemHasBranchesAndSubmains) {
    for (Int id : {6, 8, 9, 10, 20, 30, 40}) EXPECT_EQ(g.DuctType[id], kTypeBranch) << id;
    for (Int id : {5, 7, 140, 240, 340}) EXPECT_EQ(g.DuctType[id], kTypeSubmain) << id;
}

TEST_F(ClonesTest, CleanUpKeepsListedMastersInUseOfTheirTypeOnce) {
    g.BranchMasters[1] = 20;
    g.BranchMasters[2] = 140;  // a submain
    g.BranchMasters[3] = 20;   // twice
    g.BranchMasters[4] = 500;  // not in use
    g.BranchMasters[5] = 30;
    g.SubmainMasters[2] = 5;
    g.SubmainMasters[3] = 6;  // a branch
    g.CloneMaster[30] = 20;   // kept
    g.CloneMaster[40] = 5;    // a submain's master for a branch
    g.CloneMaster[639] = 20;  // the fan inlet is no clone
    g.CloneMaster[500] = 20;  // not in use
    g.CloneMaster[7] = 5;     // kept
    g.CloneMaster[8] = 2000;  // a damaged number
    CleanUpListOfClones();
    const Int branches[] = {0, 20, 0, 0, 0, 30};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.BranchMasters[k], branches[k]) << k;
    EXPECT_EQ(g.SubmainMasters[2], 5);
    EXPECT_EQ(g.SubmainMasters[3], 0);
    EXPECT_EQ(g.CloneMaster[30], 20);
    EXPECT_EQ(g.CloneMaster[40], 0);
    EXPECT_EQ(g.CloneMaster[639], 0);
    EXPECT_EQ(g.CloneMaster[500], 0);
    EXPECT_EQ(g.CloneMaster[7], 5);
    EXPECT_EQ(g.CloneMaster[8], 0);
}

TEST_F(ClonesTest, MastersFillTheirOwnTypesSlots) {
    ToggleCloneMaster(5);
    ToggleCloneMaster(20);
    ToggleCloneMaster(7);
    EXPECT_EQ(g.SubmainMasters[1], 5);
    EXPECT_EQ(g.SubmainMasters[2], 7);
    EXPECT_EQ(g.BranchMasters[1], 20);
    EXPECT_TRUE(FnIsCloneMaster(7));
    ToggleCloneMaster(7);  // leaves the list again
    EXPECT_FALSE(FnIsCloneMaster(7));
    ToggleCloneMaster(639);  // the fan inlet is no master
    EXPECT_FALSE(FnIsCloneMaster(639));
}

// A sixth branch master finds no slot, yet loses its own master.
TEST_F(ClonesTest, ASixthMasterIsNotListed) {
    for (Int id : {6, 8, 10, 20, 30}) ToggleCloneMaster(id);
    g.CloneMaster[40] = 20;
    ToggleCloneMaster(40);
    EXPECT_FALSE(FnIsCloneMaster(40));
    EXPECT_EQ(g.CloneMaster[40], 0);
    const Int listed[] = {0, 6, 8, 10, 20, 30};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.BranchMasters[k], listed[k]);
}

// Copy to all: every branch, the master included, takes master 10, and
// every clone in the system takes its master's inputs.
TEST_F(ClonesTest, CopyToAllMakesEveryBranchAClone) {
    ToggleCloneMaster(10);
    g.CloneMaster[7] = 5;  // a submain clone of another master
    g.Qinput[10] = 777;
    g.Length[10] = 42;
    g.Qinput[5] = 1234;
    CloneAll(10);
    CopyMastersToClones();
    for (Int id : {6, 8, 9, 10, 20, 30, 40}) {
        EXPECT_EQ(g.CloneMaster[id], 10) << id;
        EXPECT_EQ(g.Qinput[id], 777) << id;
        EXPECT_EQ(g.Length[id], 42) << id;
    }
    EXPECT_EQ(g.Qinput[7], 1234);
    EXPECT_EQ(g.CloneMaster[140], 0);  // the submains keep to themselves
}

// A clone follows its master at the next copy; released, it keeps what it
// has.
TEST_F(ClonesTest, AClonesFollowsItsMasterUntilReleased) {
    ToggleCloneMaster(10);
    ChooseCloneMaster(20, 1);
    EXPECT_EQ(g.CloneMaster[20], 10);
    g.Qinput[10] = 500;
    CopyMastersToClones();
    EXPECT_EQ(g.Qinput[20], 500);
    g.Qinput[10] = 650;
    CopyMastersToClones();
    EXPECT_EQ(g.Qinput[20], 650);
    ChooseCloneMaster(20, 0);
    EXPECT_EQ(g.CloneMaster[20], 0);
    g.Qinput[10] = 900;
    CopyMastersToClones();
    EXPECT_EQ(g.Qinput[20], 650);
}

// "Clone from" on a duct with a master only drops it; a listed master that
// takes a master stops being one.
TEST_F(ClonesTest, CloneFromDropsAnyMasterFirstAndEndsMastership) {
    ToggleCloneMaster(10);
    ToggleCloneMaster(20);
    ChooseCloneMaster(30, 2);
    EXPECT_EQ(g.CloneMaster[30], 20);
    ChooseCloneMaster(30, 1);
    EXPECT_EQ(g.CloneMaster[30], 0);
    ChooseCloneMaster(30, 1);
    EXPECT_EQ(g.CloneMaster[30], 10);
    ChooseCloneMaster(20, 1);
    EXPECT_EQ(g.CloneMaster[20], 10);
    EXPECT_FALSE(FnIsCloneMaster(20));
    EXPECT_EQ(g.BranchMasters[2], 0);
}

}  // namespace
}  // namespace tml
