// The system shown as computed while the model stays as it is: a screen
// shown again after inputs changed elsewhere reads the results a load would
// compute, and nothing of that computation is left in the model.
#include "engine/computedview.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/system.h"
#include "model/store.h"
#include "support/startup_system.h"

namespace tml {
namespace {

TEST(ShowAsComputed, ShowsTheResultsOfTheInputsAsTheyStandAndLeavesTheModel) {
    testing::BuildStartUpSystem();
    // An input changed since the last computation, and a device's roughness
    // left by a tidy of its links (the computation clears it: the device has
    // no wall of its own).
    g.Length[10] += 40;
    g.Roughness[630] = 0.0004f;
    const auto asItStands = SnapshotStore();
    ComputeSystem();
    const Single computedRun = g.SPrun[10];
    RestoreStore(*asItStands);
    ASSERT_NE(g.SPrun[10], computedRun);

    Single shownRun = 0, shownRoughness = -1;
    EXPECT_TRUE(ShowAsComputed([&] {
        shownRun = g.SPrun[10];
        shownRoughness = g.Roughness[630];
    }));
    EXPECT_EQ(shownRun, computedRun);
    EXPECT_EQ(shownRoughness, 0);
    EXPECT_TRUE(g == *asItStands);
}

TEST(ShowAsComputed, AShowThatFailsLeavesTheModelAsWell) {
    testing::BuildStartUpSystem();
    g.Length[10] += 40;
    const auto asItStands = SnapshotStore();
    EXPECT_THROW(ShowAsComputed([] { throw std::runtime_error("shown no further"); }), std::runtime_error);
    EXPECT_TRUE(g == *asItStands);
}

}  // namespace
}  // namespace tml
