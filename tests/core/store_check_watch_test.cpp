// Every core test checks the store around each recompute: what the store's
// check finds before the recompute's work (the references the command
// before left) and after it (everything) fails the test that recomputed,
// naming each finding once.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system.h"
#include "model/consistency.h"
#include "model/store.h"
#include "support/startup_system.h"
#include "support/store_findings.h"

namespace tml {
namespace {

void FailTheTestOnStoreFindings(const std::vector<std::string>& found) {
    ADD_FAILURE() << "the store's check around a recompute found:\n" << testing::FindingsText(found);
}

// Installed before any test runs.
const bool storeCheckWatchInstalled = (InstallStoreCheckWatch(&FailTheTestOnStoreFindings), true);

TEST(StoreCheckAroundRecompute, AFaultFoundFailsTheTest) {
    ASSERT_TRUE(storeCheckWatchInstalled);
    testing::BuildStartUpSystem();
    // Planted where the recompute neither reads nor repairs it: a recompute
    // of what the last one left returns at once, and still checks.
    g.CurrentId = 500;
    EXPECT_NONFATAL_FAILURE(ComputeSystem(), "the active duct is 500, which is not in use");
    g.CurrentId = 140;
    // One that runs its passes, told once.
    g.Length[140] += 1;
    g.ReportIdList[3] = 500;
    EXPECT_NONFATAL_FAILURE(ComputeSystem(), "the report lists 500, which is not in use");
    g.ReportIdList[3] = 0;
    // What the command before left is found before the recompute puts it
    // right: the command is at fault.
    g.Length[140] += 1;
    g.PlenumStartId = 500;
    EXPECT_NONFATAL_FAILURE(ComputeSystem(), "the plenum's start is 500, which is not in use");
    EXPECT_EQ(g.PlenumStartId, 0);
}

}  // namespace
}  // namespace tml
