// Clones and clone masters on the start-up system (hoods 10..40 are
// branches; 140, 240, 340, each with a branch, are submains), with a
// submain 5 (fed by the branch 6 and the submain 7, fed by 8 and 9) added
// at 240. And a clone's master follows the tree through every command that
// takes it out, renumbers it or gives it another type, and through the
// open of a file that names one the project does not hold.
#include "engine/clones.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "duct_system_fixture.h"
#include "engine/aircleaners.h"
#include "engine/display.h"
#include "engine/layoutedits.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/temp_folder.h"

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

// On the computed start-up system: hood 20 "A master for clones", hood 30
// "Clone from" it; then a command on 20 and the recompute every command
// ends with. A clone whose master leaves the system or becomes a submain
// has no master; one whose master is renumbered follows it.
TEST(ClonesFollowTheTree, AClonesMasterGoesWhereItsDuctGoes) {
    struct Case {
        const char* command;
        std::function<bool()> give;
        Int masterOf30;
        Int listed;  // BranchMasters(1)
    };
    const Case cases[] = {
        {"20 disconnected", [] { return DisconnectId(20).done; }, 0, 0},
        {"20 deleted with everything upstream", [] { return ChopId(20).done; }, 0, 0},
        {"20 renumbered 25", [] { return RenumberId(20, 25).done; }, 25, 25},
        // Two branches connected upstream of 20 make it a submain.
        {"20 made a submain",
         [] { return AddUpstreamId(20, kSlotUpBranch1, 21).done && AddUpstreamId(20, kSlotUpBranch2, 22).done; }, 0,
         0},
        {"a duct inserted before 20", [] { return InsertId(20, 21).done; }, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        testing::BuildStartUpSystem();
        ToggleCloneMaster(20);
        ChooseCloneMaster(30, 1);
        ASSERT_EQ(g.CloneMaster[30], 20);
        g.CurrentId = 20;
        ASSERT_TRUE(c.give());
        ComputeSystem();
        EXPECT_EQ(g.CloneMaster[30], c.masterOf30);
        EXPECT_EQ(g.BranchMasters[1], c.listed);
    }
}

// A device made of a master submain is no master, and its clones have none.
TEST(ClonesFollowTheTree, AMasterSubmainMadeADeviceLosesItsClones) {
    testing::BuildStartUpSystem();
    // 340 carries 240 straight on and takes hood 40 as a branch: cut 40 off,
    // and it is a duct a device can be; 240 is its clone first.
    ToggleCloneMaster(340);
    ChooseCloneMaster(240, 1);
    ASSERT_EQ(g.CloneMaster[240], 340);
    ASSERT_TRUE(ChopId(40).done);
    ComputeSystem();
    ConvertDuctOrAirCleaner(340, false);
    ComputeSystem();
    ASSERT_EQ(g.DuctType[340], kTypeCollector);
    EXPECT_EQ(g.CloneMaster[240], 0);
    EXPECT_FALSE(FnIsCloneMaster(340));
}

// The schematic's new straight-line system (No to the program's defaults)
// replaces the project: its branch 20 is no master for being numbered as
// the master of the system before, and no duct of it is a clone.
TEST(ClonesFollowTheTree, ANewSystemHasNoMastersOfTheOneBefore) {
    testing::FakeUi ui;
    testing::BuildStartUpSystem();
    ToggleCloneMaster(20);
    ToggleCloneMaster(240);
    ChooseCloneMaster(30, 1);
    ChangeIdValues(0, 0, -999, 0, kFalse);
    Int branches = 3;
    NewStraightLineProject(branches, kFalse, kTrue);
    ASSERT_EQ(g.DuctType[20], kTypeBranch);
    EXPECT_FALSE(FnIsCloneMaster(20));
    EXPECT_FALSE(FnIsCloneMaster(240));
    for (Int id = 1; id <= kMaxDuctId; ++id) EXPECT_EQ(g.CloneMaster[id], 0) << id;
}

// A file whose clone names a duct the file does not hold (saved so by an
// earlier version, after its master was disconnected) opens, unchanged, and
// its save names no master for the clone.
TEST(ClonesFollowTheTree, AFileNamingAMasterItDoesNotHoldOpensAndItsSaveDropsIt) {
    testing::FakeUi ui;
    testing::TempFolder folder;
    const std::string path = testing::CopyOfSuiteFile("reopen/clone_of_disconnected_master.seg", folder.dir.string());
    ASSERT_NE(testing::TempFolder::Read(path).find("30,\"dd\",0,20,0,0,0"), std::string::npos);
    testing::StartProgramHoldingNothing();
    ASSERT_TRUE(OpenProjectFile(path));
    EXPECT_EQ(g.IdInUse[20], kFalse);
    EXPECT_EQ(g.CloneMaster[30], 0);
    EXPECT_FALSE(FnProjectChangedSinceNoted());
    EXPECT_NE(testing::FileASaveWrites().find("30,\"dd\",0,0,0,0,0"), std::string::npos);
}

}  // namespace
}  // namespace tml
