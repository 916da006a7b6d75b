#include "engine/ductoverview.h"

#include <gtest/gtest.h>

#include "engine/system.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"

namespace tml {
namespace {

using testing::FnSameProjectText;

// The computed start-up system: hood 10 straight into 140; hoods 20, 30, 40
// as second branches of 140, 240, 340; the device 630; the fan chain.
class DuctOverviewTest : public ::testing::Test {
protected:
    void SetUp() override { testing::BuildStartUpSystem(); }
};

TEST_F(DuctOverviewTest, ListsTheDuctsButNotTheFanOrDevices) {
    g.IdInUse[1001] = kTrue;
    EXPECT_EQ(MakeListOfOverviewDucts(), (std::vector<Int>{10, 20, 30, 40, 140, 240, 340, 639, 641}));
}

TEST_F(DuctOverviewTest, TheDuctItOpensOn) {
    const std::vector<Int> listed = MakeListOfOverviewDucts();
    const struct { Int active, opens; } cases[] = {
        {240, 240}, {0, 10}, {640, 10}, {1002, 10}, {630, 340}, {639, 639},
    };
    for (const auto& c : cases) EXPECT_EQ(FnOverviewActiveId(c.active, listed), c.opens) << c.active;
    // A device without an inlet on an empty list: the fan inlet.
    g.UPcoll[630] = 0;
    EXPECT_EQ(FnOverviewActiveId(630, {}), 639);
    EXPECT_EQ(FnOverviewActiveId(0, {}), 639);
}

TEST_F(DuctOverviewTest, HoodFrameSizes) {
    const struct { Int slotVariable; Flag filter; int width, height; } cases[] = {
        {2, 0, 5520, 1430}, {2, kTrue, 5520, 1430}, {0, kTrue, 3200, 1430}, {0, 0, 3200, 1100},
    };
    for (const auto& c : cases) {
        g.SlotComputedVariable[20] = c.slotVariable;
        g.HasHoodFilter[20] = c.filter;
        int w = 0, h = 0;
        OverviewHoodFrameSize(20, w, h);
        EXPECT_EQ(w, c.width) << c.slotVariable << " " << c.filter;
        EXPECT_EQ(h, c.height) << c.slotVariable << " " << c.filter;
    }
}

TEST_F(DuctOverviewTest, TheAngleOffered) {
    OverviewAngle a = FnOverviewAngle(20);  // second branch of 140
    EXPECT_TRUE(a.shown);
    EXPECT_EQ(a.caption, "Junction entry angle");
    EXPECT_EQ(a.varNo, 346);
    EXPECT_EQ(a.id, 20);
    EXPECT_FALSE(FnOverviewAngle(140).shown);  // straight into 240, which has a branch
    EXPECT_FALSE(FnOverviewAngle(0).shown);
    // 340 continues straight into the device 630: no transition fitting.
    g.Area[630] = g.Area[340] * 2;
    EXPECT_FALSE(FnOverviewAngle(340).shown);
    // A flexible duct 15 continues straight into 16, a larger duct.
    g.IdInUse[15] = g.IdInUse[16] = kTrue;
    g.DownId[16] = 240;
    g.UPb1[240] = 16;
    g.DownId[15] = 16;
    g.UPcoll[16] = 15;
    g.Area[15] = 0.2f;
    g.Area[16] = 0.3f;
    g.TaperAngle[16] = 12;
    a = FnOverviewAngle(15);
    EXPECT_TRUE(a.shown);
    EXPECT_EQ(a.caption, "Taper angle, transition=  12");
    EXPECT_EQ(a.varNo, 340);
    EXPECT_EQ(a.id, 16);
    EXPECT_EQ(FnOverviewAngle(16).caption, "Junction entry angle");
}

TEST_F(DuctOverviewTest, OnlyListedDuctsAreWrittenByTheirComputation) {
    for (Int id : {0, 640, 630}) {
        g.Qinput[id] = 55;
        const auto before = SnapshotStore();
        ComputeOverviewDuct(id);
        EXPECT_TRUE(g == *before) << id;
    }
    // A hood's airflows at the site and in the duct, standard air at sea level.
    const OverviewDuct hood = ComputeOverviewDuct(20);
    EXPECT_TRUE(hood.branchEntry);
    EXPECT_NEAR(hood.qAltitude, g.Qdry[20], 1e-3 * g.Qdry[20]);
    EXPECT_FALSE(ComputeOverviewDuct(140).branchEntry);
}

// The screen computes the duct it shows after the recompute: whatever duct
// of whatever kind, the file a save writes then is the recompute's. A duct
// after a device hands the device its own section as it is computed, which
// the recompute's later pass over the device gives back (on the start-up
// system 630's velocity pressure went from 0.618 to 0.387 in the next save).
TEST(DuctOverviewOfEveryKind, ADuctShownLeavesTheRecomputesProject) {
    for (const testing::ProjectKind& k : testing::ProjectKinds()) {
        if (!k.computes) continue;
        SCOPED_TRACE(k.name);
        k.build();
        ComputeSystem();
        const ProjectFileWritten recomputed = ProjectFileItems();
        for (const Int id : MakeListOfOverviewDucts()) {
            SCOPED_TRACE("duct " + std::to_string(id));
            ComputeOverviewDuct(id);
            const ProjectFileWritten shown = ProjectFileItems();
            EXPECT_TRUE(FnSameProjectText(recomputed, shown))
                << testing::ProjectFileDifference(recomputed.text, shown.text);
        }
    }
}

}  // namespace
}  // namespace tml
