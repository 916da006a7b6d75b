// The door every edit of the user's passes (engine/entrycheck.h): whatever
// an edit wrote, the door leaves no reference to a duct it took out of use
// for the screens refreshed before the recompute, and the store's check
// hears of what an edit left behind at once, not at the next recompute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/entrycheck.h"
#include "engine/plenum.h"
#include "engine/system.h"
#include "model/consistency.h"
#include "model/store.h"
#include "support/startup_system.h"
#include "support/store_findings.h"

namespace tml {
namespace {

using testing::FindingsText;

// The link of its downstream duct that names id.
Int& LinkTo(Int id) {
    const Int down = g.DownId[id];
    if (g.UPcoll[down] == id) return g.UPcoll[down];
    return g.UPb1[down] == id ? g.UPb1[down] : g.UPb2[down];
}

// A command that only cuts the link of 140 (the start of the plenum picked)
// leaves 140 and what it fed out of use, and the plenum let go, before any
// recompute: the door completes what the command left.
TEST(Door, ACommandThatCutsADuctOffLetsGoOfWhatNamedIt) {
    testing::BuildStartUpSystemWithPlenumFrom140();
    ASSERT_TRUE(PlenumIsStored());
    ASSERT_EQ(g.IdInUse[140], kTrue);

    const std::string refused = FnDoCommand([] { LinkTo(140) = 0; }, "");

    EXPECT_EQ(refused, "");
    EXPECT_EQ(g.IdInUse[140], 0);
    EXPECT_EQ(g.PlenumStartId, 0);
    EXPECT_EQ(g.PlenumEndId, 0);
    EXPECT_EQ(FindingsText(FnStoreReferenceInconsistencies()), "");
}

std::vector<std::string> told;
void Note(const std::vector<std::string>& found) { told.insert(told.end(), found.begin(), found.end()); }

// Every kind of edit is checked as it leaves the door: a reference to a duct
// not in use is told there.
TEST(Door, WhatAnEditLeavesBehindIsToldAsItLeavesTheDoor) {
    testing::BuildStartUpSystem();
    ASSERT_EQ(g.IdInUse[999], 0);
    const struct {
        const char* road;
        std::function<void()> edit;
    } roads[] = {
        {"entry", [] { FnStoreUnlessUncomputable([] { g.PlenumStartId = 999; }, "999", "the plenum's start"); }},
        {"key", [] { StoreWhileTyping([] { g.PlenumStartId = 999; }); }},
        {"command", [] { FnDoCommand([] { g.PlenumStartId = 999; }, ""); }},
    };
    for (const auto& road : roads) {
        testing::BuildStartUpSystem();
        told.clear();
        const StoreCheckWatch before = InstallStoreCheckWatch(&Note);
        road.edit();
        InstallStoreCheckWatch(before);
        EXPECT_NE(FindingsText(told).find("the plenum's start is 999"), std::string::npos)
            << road.road << ": " << FindingsText(told);
    }
}

}  // namespace
}  // namespace tml
