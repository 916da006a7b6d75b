// The project's generation moves with every command that replaces or
// reshapes the project, and with nothing else: a screen rebuilds when it
// moved, so a missed move leaves a stale screen and a spurious one rebuilds
// (and, on a timer, redraws) for nothing.
#include <gtest/gtest.h>

#include "engine/generator.h"
#include "engine/layoutedits.h"
#include "model/generation.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/units.h"

namespace tml {
namespace {

class GenerationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
        SetUpNameTables();
        Int n = 4;
        CreateStraightLineSystem(n, 0, kTrue);
    }
};

TEST_F(GenerationTest, ANewSystemReplacesTheProject) {
    const ProjectGeneration before = CurrentGeneration();
    Int n = 6;
    CreateStraightLineSystem(n, 0, kTrue);
    EXPECT_GT(CurrentGeneration().project, before.project);
    EXPECT_GT(CurrentGeneration().shape, before.shape);
}

TEST_F(GenerationTest, ATopologyEditReshapesWithoutReplacing) {
    const ProjectGeneration before = CurrentGeneration();
    ASSERT_TRUE(ChopId(20).done);
    EXPECT_EQ(CurrentGeneration().project, before.project);
    EXPECT_GT(CurrentGeneration().shape, before.shape);
}

TEST_F(GenerationTest, ALinkChangedByHandIsNoticedWhenTheGraphIsRebuilt) {
    // The schematic's connect boxes change links directly, then rebuild.
    const ProjectGeneration before = CurrentGeneration();
    g.DownId[40] = 0;
    g.UPb2[340] = 0;
    RebuildIdGraph();
    EXPECT_EQ(g.IdInUse[40], kFalse);
    EXPECT_GT(CurrentGeneration().shape, before.shape);
}

TEST_F(GenerationTest, RefreshesThatChangeNoLinkAndValueEditsLeaveItAlone) {
    const ProjectGeneration before = CurrentGeneration();
    RebuildIdGraph();
    RebuildIdGraph();
    g.Length[10] = 25;
    g.Qinput[20] = 900;
    EXPECT_EQ(CurrentGeneration(), before);
}

TEST_F(GenerationTest, OnlyAnotherUnitSystemReshapes) {
    const ProjectGeneration before = CurrentGeneration();
    SetUnitSystem(false);  // the system in use
    EXPECT_EQ(CurrentGeneration(), before);
    SetUnitSystem(true);
    EXPECT_EQ(g.SIUnits, kTrue);
    EXPECT_EQ(CurrentGeneration().project, before.project);
    EXPECT_GT(CurrentGeneration().shape, before.shape);
}

}  // namespace
}  // namespace tml
