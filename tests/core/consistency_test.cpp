// The store's own consistency check finds every kind of reference to a duct
// the project does not hold, or of another kind than the reference needs,
// each in words naming the ducts; and the start-up system, as built and
// computed, holds none.
#include "model/consistency.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/store.h"
#include "model/tree.h"
#include "support/startup_system.h"

namespace tml {
namespace {

std::string Findings() {
    std::string found;
    for (const std::string& line : FnStoreInconsistencies()) found += line + "\n";
    return found;
}

// Duct 500 out of use, as a duct disconnected leaves it: typed a branch
// still, its values kept.
void LeaveABranchOutOfUse() { g.DuctType[500] = kTypeBranch; }

TEST(StoreConsistency, TheStartUpSystemHoldsNone) {
    testing::BuildStartUpSystem();
    EXPECT_EQ(Findings(), "");
}

TEST(StoreConsistency, EachReferenceThatOutlivesItsDuctIsFound) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* found;
    };
    const Case cases[] = {
        {"a clone of a master out of use",
         [] {
             LeaveABranchOutOfUse();
             g.CloneMaster[30] = 500;
         },
         "duct 30 is a clone of 500, which is not in use\n"},
        {"a clone of a submain", [] { g.CloneMaster[30] = 240; },
         "duct 30 is a clone of 240, which is a submain where the clone is a branch\n"},
        {"a clone out of use",
         [] {
             LeaveABranchOutOfUse();
             g.CloneMaster[500] = 20;
         },
         "duct 500 is a clone of 20, but is not in use itself\n"},
        {"a main given a master", [] { g.CloneMaster[630] = 340; },
         "duct 630 is a clone of 340, but is an air-cleaner\n"},
        {"a master branch out of use",
         [] {
             LeaveABranchOutOfUse();
             g.BranchMasters[2] = 500;
         },
         "the list of master branches names 500, which is not in use\n"},
        {"a submain listed among the master branches", [] { g.BranchMasters[1] = 140; },
         "the list of master branches names 140, which is a submain\n"},
        {"a master listed twice",
         [] {
             g.SubmainMasters[1] = 240;
             g.SubmainMasters[4] = 240;
         },
         "the list of master submains names 240 twice\n"},
        {"a link to a duct out of use", [] { g.UPb1[340] = 500; },
         "duct 340 has 500 as its first branch, which is not in use\n"},
        {"a duct out of use still linked", [] { g.DownId[500] = 340; },
         "duct 500, which is not in use, still links to ducts\n"},
        {"a branch that does not flow into its junction", [] { g.DownId[30] = 140; },
         "duct 30 flows into 140, which does not take it\n"
         "duct 240 has 30 as its second branch, which flows into 140\n"},
        {"a device slot of a duct out of use", [] { g.AirCleanerIdBySlot[2] = 500; },
         "device slot 2 names duct 500, which is not in use\n"},
        {"a duct holding a slot that names another", [] { g.AirCleanerNo[340] = 1; },
         "duct 340 is a submain where the tree makes it an air-cleaner\n"
         "duct 340 holds device slot 1, which names 630\n"
         "duct 340 holds device slot 1 but is a submain\n"},
        {"the active duct out of use", [] { g.CurrentId = 500; }, "the active duct is 500, which is not in use\n"},
        {"a plenum member out of use",
         [] {
             g.PlenumTable(1, 0) = 140;
             g.PlenumTable(1, 1) = 500;
             g.PlenumStartId = 140;
             g.PlenumEndId = 500;
         },
         "the plenum's end is 500, which is not in use\nthe plenum lists 500, which is not in use\n"},
        {"a record of a duct out of use kept by a derivation",
         [] {
             g.ComputeFcorrNow = kTrue;
             g.LeftOutOfDerivation.push_back({500, 0, {}});
         },
         "a record of a duct left out of the derivation names 500, which is not in use\n"},
        {"a record kept after the derivation",
         [] {
             g.LeftOutOfDerivation.push_back({340, 0, {}});
         },
         "records of ducts left out of a derivation are kept where no derivation is under way\n"},
        {"a duct of the type it had before the tree changed", [] { g.DuctType[140] = kTypeMain; },
         "duct 140 is a main where the tree makes it a submain\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::BuildStartUpSystem();
        c.make();
        EXPECT_EQ(Findings(), c.found);
    }
}

}  // namespace
}  // namespace tml
