#include "engine/display.h"

#include <gtest/gtest.h>

#include "engine/density.h"
#include "engine/generator.h"
#include "engine/tweakband.h"
#include "files/filecommands.h"
#include "model/errors.h"
#include "model/store.h"
#include "support/fake_navigator.h"
#include "support/fake_ui.h"
#include "support/project_kinds.h"
#include "support/temp_folder.h"
#include "support/two_hood_system.h"

namespace tml {
namespace {

// Hoods 10 (collinear) and 20 (branch) of 1000 cfm each feed main 100,
// which runs through the air-cleaning device 630 into the fan chain.
// Standard air, 12 in. round ducts, target velocity 3000 fpm.
class DisplayTest : public testing::TwoHoodSystemTest {
protected:
    void SetUp() override {
        TwoHoodSystemTest::SetUp();
        BuildTwoHoodSystem(true);
        g.SPAffectsDensity = kFalse;  // density from the duct's own pressure only
        Int seq = 1;
        for (Int id : {10, 20, 100, 630, 639, 640, 641, 1000}) {
            g.Area[id] = 0.7853982f;
            g.Vt[id] = 3000;
            g.SequenceNo[id] = seq++;
        }
        g.Qvar303[10] = g.Qvar303[20] = 1000;
        g.Qfinal[10] = g.Qfinal[20] = 1000;
        g.Qfinal[100] = 2000;
        g.Qfinal[640] = 2000;
    }
    static std::string Text(Int id, Int choice, Flag standard = kFalse) {
        return FnDisplayValueText(id, choice, standard);
    }
};

TEST_F(DisplayTest, RoutingToTheScreenThatEditsTheDuct) {
    testing::FakeNavigator nav;
    struct Case { Int id; Int currentBefore; Int currentAfter; const char* screen; };
    const Case cases[] = {
        {640, 10, 640, "frmFan"},
        {630, 10, 630, "frmAirCleaner"},
        {100, 10, 100, "frmQuickInput"},
        {500, 20, 20, "frmQuickInput"},  // not in use: the active duct stays
        {500, 0, 639, "frmQuickInput"},  // nothing active: the duct into the fan
        {0, 630, 630, "frmAirCleaner"},
    };
    for (const Case& c : cases) {
        g.CurrentId = c.currentBefore;
        nav.switches.clear();
        GoToInputScreenForId(c.id, "frmDrawing");
        EXPECT_EQ(g.CurrentId, c.currentAfter) << c.id;
        ASSERT_EQ(nav.switches.size(), 1u) << c.id;
        EXPECT_EQ(nav.switches[0], (testing::Switch{"frmDrawing", c.screen})) << c.id;
    }
}

TEST_F(DisplayTest, ShapeNames) {
    const struct { Int shape; const char* text; } cases[] = {
        {0, "Rnd"}, {1, "Rnd"}, {2, "Rect"}, {3, "Oval"}, {7, "7"},
    };
    for (const auto& c : cases) {
        g.Shape[100] = c.shape;
        EXPECT_EQ(Text(100, 35), c.text) << c.shape;
    }
}

TEST_F(DisplayTest, PercentsOfHoodsAndTargetVelocity) {
    // Main: 2000 of 2000 cfm from its hoods; 2000 cfm in 0.7854 ft2 is
    // 2546.5 fpm, 84.9 % of 3000.
    EXPECT_EQ(Text(100, 10), "100%");
    EXPECT_EQ(Text(100, 20), "84.9%");
    EXPECT_EQ(Text(100, 14), "100%/84.9%");
    EXPECT_EQ(Text(20, 10), "100%");  // a hood is its own source
    // The fan shows the hood percent alone and has no velocity percent.
    EXPECT_EQ(Text(640, 14), "100%");
    EXPECT_EQ(Text(640, 20), "tilt");
    // No hood upstream: a sum of 1000000 cfm stands in.
    g.IdInUse[10] = g.IdInUse[20] = 0;
    EXPECT_FLOAT_EQ(FnSumOfHoodAirflowsUpstream(100), 1000000);
    EXPECT_FLOAT_EQ(FnAirflowPercentOfHoods(100), 0.2f);
    EXPECT_FLOAT_EQ(FnSumOfHoodAirflowsUpstream(0), 1000000);
}

TEST_F(DisplayTest, TiltWithoutAreaOrTargetVelocity) {
    g.Area[100] = 0;
    for (Int choice : {10, 14, 20, 23}) EXPECT_EQ(Text(100, choice), "tilt") << choice;
    g.Area[100] = 0.7853982f;
    g.Vt[100] = 0;
    for (Int choice : {10, 14, 20}) EXPECT_EQ(Text(100, choice), "tilt") << choice;
}

TEST_F(DisplayTest, AirflowsAtActualConditionsUnlessStandardAirIsShown) {
    // 10.2 in. w.g. of suction: density factor 397.8 / 408, so actual
    // airflows are 408 / 397.8 of the standard ones.
    g.DuctSP[100] = -10.2f;
    g.Qdry[100] = 1000;
    g.Qint[100] = 1000;
    EXPECT_EQ(Text(100, 11), "1,026");
    EXPECT_EQ(Text(100, 12), "1,026");
    EXPECT_EQ(Text(100, 11, kTrue), "1,000");
    EXPECT_EQ(Text(100, 13, kTrue), "2,000");
}

TEST_F(DisplayTest, CodeTable) {
    g.FixedSize[100] = kTrue;
    g.Length[100] = 12.5f;
    g.NEL90[100] = 2;
    g.NEL45[100] = 1;
    g.Fhood[10] = 1.25f;
    g.Fhood[100] = 1;
    g.MeasSPh[10] = -2.5f;
    g.MeasSPend[100] = -4.25f;
    g.DuctSP[100] = -4.5f;
    g.Tdb[100] = 212;
    g.BranchMasters[1] = 20;
    g.CloneMaster[100] = 20;
    g.Qinput[10] = 1000;
    const struct { Int id; Int choice; const char* text; } cases[] = {
        {100, 0, " 100"},    {100, 3, " 100"},   {100, 30, "12.0"},    {100, 31, " y "},
        {100, 32, "12.5"},   {100, 33, " 3"},    {10, 43, "0.25"},   {100, 43, ""},
        {10, 50, "2.5"},     {100, 63, "4.25"},  {100, 60, "4.5"},   {100, 70, "212"},
        {20, 80, "20"},      {100, 80, ""},      {100, 81, "20"},    {10, 15, "1,000"},
        {10, 16, "dry air at NTP"}, {100, 16, " "}, {100, 41, "tilt"}, {100, 99, "???"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.id, c.choice), c.text) << c.id << " code " << c.choice;
}

TEST_F(DisplayTest, CloneMasters) {
    EXPECT_TRUE(FnIsCloneMaster(0));  // an empty master slot
    for (int k = 1; k <= 5; ++k) {
        g.BranchMasters[k] = static_cast<Int>(10 + k);
        g.SubmainMasters[k] = static_cast<Int>(20 + k);
    }
    EXPECT_FALSE(FnIsCloneMaster(0));
    EXPECT_TRUE(FnIsCloneMaster(13));
    EXPECT_TRUE(FnIsCloneMaster(25));
    EXPECT_FALSE(FnIsCloneMaster(20));
}

TEST_F(DisplayTest, NeighboursOfADuct) {
    g.CurrentId = 20;
    g.IdInUse[10] = 0;  // a link to a dropped duct shows as 0
    MakeListOfNeighborIds(100);
    const Int expected[] = {20, 0, 0, 20, 0, 0, 630};
    for (int slot = 0; slot <= 6; ++slot) EXPECT_EQ(g.JunctionGeometry[slot], expected[slot]) << slot;
    EXPECT_EQ(g.DuctType[630], 9);
}

// The sums of every duct at once are the sums of each duct alone, to the
// last bit: a generated system with flexible sections and the start-up
// system's device.
TEST(HoodAirflowSums, AllAtOnceEqualEachAlone) {
    for (Int branches : {Int{4}, Int{30}}) {
        ResetStore();
        SetProgramDefaults();
        SetUpNameTables();
        g.AirflowScaleFactor = 1;
        Int n = branches;
        CreateStraightLineSystem(n, branches == 30 ? kTrue : kFalse, kTrue);
        const std::vector<Single> sums = HoodAirflowSumsUpstream();
        ASSERT_EQ(sums.size(), 1002u);
        for (Int id = 0; id <= kMaxDuctId; ++id) {
            EXPECT_EQ(sums[static_cast<size_t>(id)], FnSumOfHoodAirflowsUpstream(id)) << id;
            EXPECT_EQ(FnHoodPercentText(id, sums[static_cast<size_t>(id)]), FnDisplayValueText(id, 10, 0)) << id;
        }
    }
}

}  // namespace
}  // namespace tml

namespace tml {
namespace {

// A duct's air shown (a label's velocity percent, the schematic's status
// line, the volume per standard volume a table reads) refreshes its density
// and velocity pressure: asked after the recompute, it leaves the model as
// the recompute left it, also while correction factors are derived (a
// measured hood's velocity pressure is that of its measured velocity). A
// screen's refresh then moves nothing a screen shown beside it would show
// again. Over every kind, opened as saved in a program that held nothing,
// after another kind and after another kind worked on through the screens.
TEST(DisplayOfTheAir, AskedAfterTheRecomputeChangesNothing) {
    testing::FakeUi ui;
    const testing::TempFolder folder;
    for (const testing::ProjectKind& project : testing::ProjectKinds()) {
        SCOPED_TRACE(project.name);
        ResetStore();
        SetProgramDefaults();
        const std::string path = testing::SaveProjectKind(project, folder.Path(""));
        for (const testing::ProgramBefore& before : testing::ProgramsBefore(project)) {
            SCOPED_TRACE(before.name);
            before.make();
            ASSERT_TRUE(OpenProjectFile(path));
            for (Int id = 1; id < kMaxDuctId; ++id) {
                if (!g.IdInUse[id] || id == kFanId) continue;
                g.CurrentId = id;
                testing::ComputeAsFarAsItGoes();
                const std::unique_ptr<Store> computed = SnapshotStore();
                try {
                    FnDisplayValueText(id, 20, kFalse);
                    FnTweakStatusLine(id);
                    FnActualPerStandardVolume(id);
                } catch (const RuntimeError&) {
                    // A project that cannot be computed: the queries say why.
                }
                EXPECT_TRUE(*computed == g) << "duct " << id;
            }
        }
    }
}

}  // namespace
}  // namespace tml
