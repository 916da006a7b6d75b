#include "files/savedproject.h"

#include <gtest/gtest.h>

#include "engine/hoodestimate.h"
#include "engine/psychro.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/fake_ui.h"
#include "support/startup_system.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::FakeUi;
using testing::TempFolder;

TEST(SavedProject, ItemsCompareAsTheProjectTheyHold) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"\"ID= \",20,\"QT=\",999,2588.333\r\n", "\"ID= \",20,\"QT=\",999,2588.3333\r\n", true},  // a recompute's digits
        {"-6.762702,0", "-6.762703,0", true},
        {".5", "0.5", true},
        {"1E-06", "0", true},          // a pressure of next to nothing
        {"10", "10.5", false},         // a length typed
        {"999", "1000", false},        // an airflow typed
        {"\"grinder\"", "\"grinder 2\"", false},
        {"\"12\"", "\"12.0\"", false},  // texts are texts
        {"1,2,3", "1,2", false},
        {"-1", "0", false},            // a switch
    };
    for (const Case& c : cases) EXPECT_EQ(FnSameProjectText(c.a, c.b), c.same) << c.a << " / " << c.b;
}

class SavedProjectTest : public ::testing::Test {
protected:
    FakeUi ui;
    TempFolder folder;
};

TEST_F(SavedProjectTest, ARecomputeAloneIsNoChange) {
    for (const Int branches : {Int(4), Int(30), Int(200), Int(395)})
        for (const Int flex : {kFalse, kTrue}) {
            testing::BuildStraightLineSystem(branches, flex);
            NoteProjectMatchesItsFile();
            for (int i = 0; i < 3; ++i) ComputeSystem();
            EXPECT_FALSE(FnProjectChangedSinceNoted()) << branches << " branches, flexible " << flex;
        }
}

TEST_F(SavedProjectTest, OpenAndSaveLeaveTheProjectUnchangedAndAnEditChangesIt) {
    testing::BuildStartUpSystem();
    const std::string path = folder.Path("plant.seg");
    // Measured values typed and saved before the recompute that takes them in.
    g.MeasSPh[10] = -1.5f;
    g.Vmeas[10] = 3500;
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    EXPECT_FALSE(FnProjectChangedSinceNoted());
    ComputeSystem();
    EXPECT_FALSE(FnProjectChangedSinceNoted()) << "the recompute after the save";
    ASSERT_TRUE(OpenProjectFile(path));
    EXPECT_FALSE(FnProjectChangedSinceNoted()) << "right after Open";
    g.CurrentId = 30;  // another active duct is no part of the file
    EXPECT_FALSE(FnProjectChangedSinceNoted());

    struct Edit {
        const char* what;
        void (*edit)();
    };
    const Edit edits[] = {
        {"a length", [] { g.Length[20] += 5; }},
        {"a hood's airflow", [] { g.Qinput[10] = 1200; }},
        {"a comment", [] { g.Comment[40] = "grinder"; }},
        {"the project's information", [] { g.ProjectInfo[0] = "Plant seven"; }},
        {"a switch", [] { g.UseDampers = g.UseDampers ? kFalse : kTrue; }},
        {"the fan speed to use", [] { g.FanRpmWillUse = 1750; }},
        {"a device's exponent", [] { g.AirCleanerExponent[1] = 1.5f; }},
        {"a duct chopped", [] {
             g.UPb1[g.DownId[40]] = 0;
             g.DownId[40] = 0;
             RebuildIdGraph();
         }},
    };
    const auto opened = SnapshotStore();
    for (const Edit& e : edits) {
        RestoreStore(*opened);
        EXPECT_FALSE(FnProjectChangedSinceNoted()) << e.what;
        e.edit();
        ComputeSystem();
        EXPECT_TRUE(FnProjectChangedSinceNoted()) << e.what;
        // Typed back as it was, the project is the one in its file again.
        RestoreStore(*opened);
        EXPECT_FALSE(FnProjectChangedSinceNoted()) << e.what << " put back";
    }
}

// What a screen's load or timer derives, the state of the air of the ducts
// from their dry bulb and humidity ratio, is no change: a file that held a
// relative humidity of 0 beside a humidity ratio is the same project once
// the humidity is derived (51.17 % at 70 F and 0.008). A humidity typed is.
TEST_F(SavedProjectTest, DerivedHumiditiesAreNoChangeAndTypedOnesAre) {
    testing::BuildStartUpSystem();
    for (Int id : {Int(0), Int(10), Int(20)}) g.RelHum[id] = 0;
    const std::string path = folder.Path("plant.seg");
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    ASSERT_TRUE(OpenProjectFile(path));
    ASSERT_EQ(g.RelHum[10], 0);
    const auto opened = SnapshotStore();

    // As the airflow screen's timer derives them, and recomputes.
    for (Int id : {Int(0), Int(10), Int(20), Int(30), Int(40)}) ComputePsychValuesForId(id);
    ComputeSystem();
    EXPECT_NEAR(g.RelHum[10], 51.17, 0.01);
    EXPECT_FALSE(FnProjectChangedSinceNoted());
    // Every duct's, as a screen with a duct downstream active derives it.
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0) ComputePsychValuesForId(id);
    EXPECT_FALSE(FnProjectChangedSinceNoted());

    struct Edit {
        const char* what;
        void (*edit)();
    };
    const Edit edits[] = {
        {"a relative humidity typed", [] {
             g.RelHum[10] = 40;
             g.PsychInputPair[10] = 3;
             ComputePsychValuesForId(10);
         }},
        {"a humidity ratio typed", [] {
             g.H2O[20] = 0.012f;
             g.PsychInputPair[20] = 4;
             ComputePsychValuesForId(20);
         }},
        {"the defaults' dry bulb typed", [] {
             g.Tdb[0] = 80;
             ComputePsychValuesForId(0);
         }},
    };
    for (const Edit& e : edits) {
        RestoreStore(*opened);
        e.edit();
        ComputeSystem();
        EXPECT_TRUE(FnProjectChangedSinceNoted()) << e.what;
    }
}

// What code fills in on its own, a hood's missing dimensions from its type's
// defaults (a new benchtop enclosure settles at 36 x 30 in., 27 in. deep),
// is no change, whether or not the user changed the project before: the
// project noted gets the same fill. What the user typed still counts.
TEST_F(SavedProjectTest, WhatCodeFillsInIsNoChangeAndWhatTheUserTypedIs) {
    testing::BuildStartUpSystem();
    const std::string path = folder.Path("plant.seg");
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    ASSERT_TRUE(OpenProjectFile(path));
    const auto settle = [](Int id) { FillByCode([id] { SettleHoodEstimate(id); }); };

    // Filled into the project as opened.
    ASSERT_EQ(g.HoodFaceWidth[10], 0);
    settle(10);
    EXPECT_EQ(g.HoodFaceWidth[10], 36);
    EXPECT_EQ(g.HoodFaceHeight[10], 30);
    EXPECT_EQ(g.HoodDepth[10], 27);
    EXPECT_FALSE(FnProjectChangedSinceNoted());

    // Filled while the project stands changed (a length typed): the fill is
    // none of the change, which is gone once the length is typed back.
    g.Length[40] += 5;
    EXPECT_TRUE(FnProjectChangedSinceNoted());
    settle(30);
    EXPECT_EQ(g.HoodFaceWidth[30], 36);
    g.Length[40] -= 5;
    EXPECT_FALSE(FnProjectChangedSinceNoted());

    // A fill that raises halfway leaves what it wrote before, in both.
    g.Length[40] += 5;
    const auto raising = [] {
        g.HoodFaceWidth[40] = 24;
        throw RuntimeError(kErrDivisionByZero);
    };
    EXPECT_THROW(FillByCode(raising), RuntimeError);
    EXPECT_EQ(g.HoodFaceWidth[40], 24);
    g.Length[40] -= 5;
    EXPECT_FALSE(FnProjectChangedSinceNoted());
    // The same in the project as a save noted it.
    NoteProjectMatchesItsFile();
    EXPECT_THROW(FillByCode([] {
                     g.HoodFaceWidth[40] = 30;
                     throw RuntimeError(kErrDivisionByZero);
                 }),
                 RuntimeError);
    EXPECT_EQ(g.HoodFaceWidth[40], 30);
    EXPECT_FALSE(FnProjectChangedSinceNoted());
    // A fill on a model that is put back afterwards (a table shown as
    // computed) is no fill of the project's.
    WithModelUnchanged([&settle] { settle(20); });
    EXPECT_EQ(g.HoodFaceWidth[20], 0);
    EXPECT_FALSE(FnProjectChangedSinceNoted());

    // A face width typed, and the limits that follow it: a change.
    g.HoodFaceWidth[20] = 50;
    settle(20);
    EXPECT_EQ(g.HoodFaceWidth[20], 50);
    EXPECT_EQ(g.HoodDepth[20], 37.5f);
    EXPECT_TRUE(FnProjectChangedSinceNoted());
}

}  // namespace
}  // namespace tml
