// The store's own consistency check finds every kind of reference to a duct
// the project does not hold, or of another kind than the reference needs,
// and every list that is not what its maker leaves, each in words naming
// the ducts; and the start-up system, as built and computed, holds none.
// Each of its checks has a row below that plants the fault it finds.
#include "model/consistency.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "model/store.h"
#include "model/tree.h"
#include "support/startup_system.h"
#include "support/store_findings.h"

namespace tml {
namespace {

// Joins all findings into one text, a line for each. Comparing the whole text means that a finding
// too many, or one in another order, fails a test just as a missing one does.
std::string Findings() { return testing::FindingsText(FnStoreInconsistencies()); }

// Duct 500 out of use, as a duct disconnected leaves it: typed a branch
// still, its values kept.
void LeaveABranchOutOfUse() { g.DuctType[500] = kTypeBranch; }

// The rows of the next test rest on this: a finding in the untouched system would turn up in their
// texts beside the one each row plants.
TEST(StoreConsistency, TheStartUpSystemHoldsNone) {
    testing::BuildStartUpSystem();
    EXPECT_EQ(Findings(), "");
}

// Each row starts from a newly built start-up system, plants one fault and gives the complete text
// expected. Where a fault touches several lists, the row expects each finding it causes; where a
// second finding would only be a side effect, the row sets the related fields to match, so that
// the fault stands alone.
TEST(StoreConsistency, EachReferenceThatOutlivesItsDuctIsFound) {
    // One row: a description shown when the row fails, the change made to the built system, and
    // the exact findings, each ending in a line break and in the order they are reported.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* found;
    };
    // The expected texts depend on the start-up system: hoods 10, 20, 30 and 40, submains 140, 240
    // and 340, device 630 in slot 1, and 639, 640 and 641 around the fan, 11 ducts in use in all,
    // with 1000 as the root. 500 is a valid duct ID that is not in use. A change to that system
    // changes the numbers in these rows.
    const Case cases[] = {
        {"a clone of a master out of use",
         [] {
             // 500 gets the type of a branch, the same as its clone 30, so that being out of use
             // is the only thing wrong with the master.
             LeaveABranchOutOfUse();
             g.CloneMaster[30] = 500;
         },
         "duct 30 is a clone of 500, which is not in use\n"},
        {"a clone of a submain", [] { g.CloneMaster[30] = 240; },
         "duct 30 is a clone of 240, which is a submain where the clone is a branch\n"},
        {"a clone out of use",
         [] {
             // The reverse of the first row: the master 20 is a branch in use, and the clone is
             // the one out of use.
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
             // The two places are not next to each other, so the repeat is found only by comparing
             // across the list and not just neighbouring entries.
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
         "duct 240 has 30 as its second branch, which flows into 140\n"
         "the compute order treats 30 after 140, which it feeds\n"},
        {"a device slot of a duct out of use", [] { g.AirCleanerIdBySlot[2] = 500; },
         "device slot 2 names duct 500, which is not in use\n"},
        {"a duct holding a slot that names another", [] { g.AirCleanerNo[340] = 1; },
         "duct 340 is a submain where the tree makes it an air-cleaner\n"
         "duct 340 holds device slot 1, which names 630\n"
         "duct 340 holds device slot 1 but is a submain\n"
         "the list of hood losses holds 639 where 630 stands\n"
         "the list of hood losses counts 5 of 6\n"},
        {"the active duct out of use", [] { g.CurrentId = 500; }, "the active duct is 500, which is not in use\n"},
        {"a plenum member out of use",
         [] {
             // Field 1 of the table holds the members from place 0 on. The start and end are set
             // to the first and last of them, so nothing disagrees, and 500 is found twice only
             // because it is named twice: as the end and as a member.
             g.PlenumTable(1, 0) = 140;
             g.PlenumTable(1, 1) = 500;
             g.PlenumStartId = 140;
             g.PlenumEndId = 500;
         },
         "the plenum's end is 500, which is not in use\nthe plenum lists 500, which is not in use\n"},
        {"a record of a duct out of use kept by a derivation",
         [] {
             // Records may be kept only while this switch is on. Without it the row would also get
             // the finding of the next row.
             g.ComputeFcorrNow = kTrue;
             g.LeftOutOfDerivation.push_back({500, 0, {}});
         },
         "a record of a duct left out of the derivation names 500, which is not in use\n"},
        {"a record kept after the derivation",
         [] {
             // The opposite case: 340 is in use and would be a proper record, but the switch is
             // off, so keeping any record at all is the fault.
             g.LeftOutOfDerivation.push_back({340, 0, {}});
         },
         "records of ducts left out of a derivation are kept where no derivation is under way\n"},
        {"a duct of the type it had before the tree changed", [] { g.DuctType[140] = kTypeMain; },
         "duct 140 is a main where the tree makes it a submain\n"},

        // The tree's ends and the list of ducts in use.
        {"the stack taking a duct out of use",
         [] {
             // LastMainId moves together with the stack's link. If it stayed at 641, the check
             // that compares the two would add a finding of its own.
             g.UPcoll[g.RootId] = 500;
             g.LastMainId = 500;
         },
         "the stack takes duct 500, which is not in use\n"},
        {"the stack taking a duct that flows elsewhere",
         [] {
             // 340 is in use, so the finding is about its direction: the root takes it while its
             // own DownId names another duct.
             g.UPcoll[g.RootId] = 340;
             g.LastMainId = 340;
         },
         "the stack takes duct 340, which flows elsewhere\n"},
        {"a duct flowing into one out of use", [] { g.DownId[40] = 500; },
         "duct 40 flows into 500, which is not in use\n"
         "duct 340 has 40 as its second branch, which flows into 500\n"
         "duct 40, which the compute order leaves out, stands at 6 of it\n"},
        {"the list of ducts in use out of ID order", [] { std::swap(g.IdsInUseList[1], g.IdsInUseList[2]); },
         "the list of ducts in use holds 20 where 10 stands\n"},
        {"the list of ducts in use miscounted", [] { g.NumberOfIdsInUse = 12; },
         "the list of ducts in use counts 12 of 11\n"},
        {"the list of ducts in use naming a duct past its end", [] { g.IdsInUseList[12] = 500; },
         "the list of ducts in use names 500 past its end\n"},
        {"the last main duct other than the stack's", [] { g.LastMainId = 640; },
         "the last main duct is 640, where the stack takes 641\n"},

        // Devices.
        {"a place in the list of devices without a slot", [] { g.AirCleanerPlace[140] = 2; },
         "duct 140 holds a place in the list of devices but no slot\n"
         "device 140 stands at place 2 of the list of devices, which names 0\n"
         "the list of devices counts 1 of 2\n"},
        {"a device slot held by a duct out of use", [] { g.AirCleanerNo[500] = 2; },
         "duct 500, which is not in use, holds device slot 2\n"},
        {"a device slot beyond the slots", [] { g.AirCleanerNo[140] = -1; },
         "duct 140 is a submain where the tree makes it an air-cleaner\n"
         "duct 140 holds device slot -1, beyond the slots\n"},
        {"a device slot naming a device of another slot", [] { g.AirCleanerIdBySlot[2] = 630; },
         "device slot 2 names duct 630, which holds slot 1\n"},
        {"a device standing at a place of the list that names another", [] { g.AirCleanerList[1] = 0; },
         "device 630 stands at place 1 of the list of devices, which names 0\n"},
        {"the list of devices miscounted", [] { g.NumberOfAirCleaners = 2; }, "the list of devices counts 2 of 1\n"},
        {"the list of devices naming a device past its end", [] { g.AirCleanerList[2] = 630; },
         "the list of devices names 630 past its end\n"},
        {"the list of devices naming a duct that is no device",
         [] {
             // The count is raised so that place 2 lies inside the list. With the count left at 1,
             // the same entry would be reported as past the end, as in the row above that lists
             // 630 there. The raised count is itself a finding, since only one duct holds a slot.
             g.NumberOfAirCleaners = 2;
             g.AirCleanerList[2] = 140;
         },
         "the list of devices counts 2 of 1\nthe list of devices names 140, which is no device\n"},
        {"the list of devices naming a duct out of use",
         [] {
             // As in the row before, but 500 is reported as out of use and not as a duct that is
             // no device.
             g.NumberOfAirCleaners = 2;
             g.AirCleanerList[2] = 500;
         },
         "the list of devices counts 2 of 1\nthe list of devices names 500, which is not in use\n"},

        // The active duct and the plenum's ends.
        {"the root as the active duct", [] { g.CurrentId = 1000; }, "the active duct is 1000, the root\n"},
        {"the plenum's start out of use", [] { g.PlenumStartId = 500; },
         "the plenum's start is 500, which is not in use\n"},

        // A derivation's records.
        {"two records of one duct left out of a derivation",
         [] {
             // The switch is on and 340 is in use, so each record would pass alone; only the
             // second one for the same duct is at fault.
             g.ComputeFcorrNow = kTrue;
             g.LeftOutOfDerivation.push_back({340, 0, {}});
             g.LeftOutOfDerivation.push_back({340, 0, {}});
         },
         "duct 340 has two records of a duct left out of the derivation\n"},

        // The design the modes keep apart.
        {"the design of a duct out of use kept", [] { g.KeptDuctDesign[500].kept = true; },
         "duct 500, which is not in use, keeps a design apart\n"},
        {"the design air of a duct out of use kept", [] { g.KeptDuctDesign[500].airKept = true; },
         "duct 500, which is not in use, keeps a design air apart\n"},
        {"the design of a free device slot kept", [] { g.KeptDeviceDesign[2].kept = true; },
         "device slot 2, which is free, keeps a design apart\n"},

        // The lists of hoods and hood losses.
        {"the list of hoods out of ID order", [] { std::swap(g.HoodIdList[1], g.HoodIdList[2]); },
         "the list of hoods holds 20 where 10 stands\n"},
        {"the list of hoods naming a duct that is no hood", [] { g.HoodIdList[4] = 340; },
         "the list of hoods holds 340 where 40 stands\n"},
        {"the list of hoods miscounted", [] { g.NumberOfHoodIds = 3; }, "the list of hoods counts 3 of 4\n"},
        {"the list of hoods naming a duct past its end", [] { g.HoodIdList[5] = 500; },
         "the list of hoods names 500 past its end\n"},
        {"the list of hood losses missing the run after the device",
         [] {
             // The entry and the count are lowered together, so the list agrees with itself. It is
             // still found, because the check works out for itself which ducts belong on it: 639
             // does, as the duct after device 630.
             g.HoodLossIdList[5] = 0;
             g.NumberOfHoodLossIds = 4;
         },
         "the list of hood losses holds 0 where 639 stands\nthe list of hood losses counts 4 of 5\n"},
        {"the list of hood losses naming a duct past its end", [] { g.HoodLossIdList[6] = 500; },
         "the list of hood losses names 500 past its end\n"},

        // The sequence from the root.
        {"the sequence not starting at the root", [] { g.SequenceList[1] = 641; },
         "the sequence starts with 641, not the root\n"
         "the sequence holds 641 at 1, which is numbered 2\n"},
        {"the sequence naming a duct out of use", [] { g.SequenceList[13] = 500; },
         "the sequence holds 500 at 13, which is not in use\n"},
        {"the sequence naming a duct at another number", [] { g.SequenceList[13] = 40; },
         "the sequence holds 40 at 13, which is numbered 12\n"},
        {"the sequence naming a duct past its end", [] { g.SequenceList[14] = 500; },
         "the sequence names 500 past its end\n"},
        {"a duct out of use numbered in the sequence", [] { g.SequenceNo[500] = 3; },
         "duct 500, which is not in use, is numbered 3 in the sequence\n"},
        {"a duct in use left out of the sequence",
         [] {
             // 40 is the last of the 12 entries, the 11 ducts and the root, so clearing it leaves
             // no gap. Its number is cleared as well, which leaves one finding: a duct in use that
             // the sequence does not hold.
             g.SequenceList[12] = 0;
             g.SequenceNo[40] = 0;
         },
         "duct 40 is numbered 0 but stands nowhere in the sequence\n"},
        {"a duct numbered before the duct it flows into",
         [] {
             // List and numbers are swapped alike, so each entry still matches its number and only
             // the order is wrong. The sequence runs from the root, so a duct comes after the one
             // it flows into. 340 now stands last at 12, behind both 40 and 240, which flow into
             // it, hence two findings.
             std::swap(g.SequenceList[g.SequenceNo[40]], g.SequenceList[g.SequenceNo[340]]);
             std::swap(g.SequenceNo[40], g.SequenceNo[340]);
         },
         "the sequence numbers 40 before 340, which it flows into\n"
         "the sequence numbers 240 before 340, which it flows into\n"},

        // The compute order of the suction side.
        {"the compute order naming a duct out of use", [] { g.ComputeOrderList[10] = 500; },
         "the compute order holds 500 at 10, which is not in use\n"},
        {"the compute order naming a duct at another position", [] { g.ComputeOrderList[10] = 40; },
         "the compute order holds 40 at 10, which stands at 6\n"},
        {"the compute order naming a duct past its end", [] { g.ComputeOrderList[11] = 500; },
         "the compute order names 500 past its end\n"},
        {"a duct out of the compute order standing at a place of it", [] { g.ComputeOrderPosition[641] = 3; },
         "duct 641, which the compute order leaves out, stands at 3 of it\n"},
        {"the compute order leaving out a duct",
         [] {
             // 639 is the last of the nine ducts in the compute order, so no gap opens. In the
             // rows above, an entry at 10 directly follows it and is read as part of the list,
             // while an entry at 11 stands behind an empty place and counts as past the end.
             g.ComputeOrderList[9] = 0;
             g.ComputeOrderPosition[639] = 0;
         },
         "the compute order leaves out duct 639\n"},
        {"the compute order treating a duct after the one it feeds",
         [] {
             // This order runs the other way from the sequence: a duct comes after those that feed
             // it. The swap puts 340 at 6, where 40 stood, and 40 behind it. 240 still comes
             // before 340, so only 40 is found.
             std::swap(g.ComputeOrderList[g.ComputeOrderPosition[40]], g.ComputeOrderList[g.ComputeOrderPosition[340]]);
             std::swap(g.ComputeOrderPosition[40], g.ComputeOrderPosition[340]);
         },
         "the compute order treats 40 after 340, which it feeds\n"},

        // The report, the measured file's tree, the plenum table.
        {"the report listing a duct out of use", [] { g.ReportIdList[1] = 500; },
         "the report lists 500, which is not in use\n"},
        {"the measured file's tree linking no duct ID", [] { g.ImportedUPb1[340] = 1500; },
         "in the measured file's tree duct 340 has as its first branch 1500, which is no duct ID\n"},
        {"a duct marked measured with another ID", [] { g.ImportedIdPresent[40] = 1; },
         "duct 40 is marked measured by the file as 1\n"},
        {"the plenum table holding a duct in another field", [] { g.PlenumTable(2, 0) = 140; },
         "the plenum table holds 140 in its field 2\n"},
        {"the plenum listing a duct past its end",
         [] {
             // Place 2 stays empty, so the list ends after 240 and the 340 at place 3 is past its
             // end, although 340 itself is in use. The plenum's start and end are not set here,
             // and no finding about them is expected.
             g.PlenumTable(1, 0) = 140;
             g.PlenumTable(1, 1) = 240;
             g.PlenumTable(1, 3) = 340;
         },
         "the plenum lists 340 past its end\n"},
        {"the plenum listing a duct twice",
         [] {
             // The repeat follows directly, without an empty place between, so it lies inside the
             // list and is reported as a repeat and not as past the end.
             g.PlenumTable(1, 0) = 140;
             g.PlenumTable(1, 1) = 240;
             g.PlenumTable(1, 2) = 240;
         },
         "the plenum lists 240 twice\n"},
        {"the plenum's start other than its list's",
         [] {
             // 240 is in use and a member of the plenum, so it passes the check for use; it is
             // wrong only because the list begins with 140. The end is left unset and adds no
             // finding.
             g.PlenumTable(1, 0) = 140;
             g.PlenumTable(1, 1) = 240;
             g.PlenumStartId = 240;
         },
         "the plenum's start is 240, where its list starts at 140\n"},
        {"the plenum's end other than its list's",
         [] {
             // Three members, so that the end can be set to one that is in the list but not the
             // last of it. The start matches the list and adds no finding.
             g.PlenumTable(1, 0) = 140;
             g.PlenumTable(1, 1) = 240;
             g.PlenumTable(1, 2) = 340;
             g.PlenumStartId = 140;
             g.PlenumEndId = 240;
         },
         "the plenum's end is 240, where its list ends at 340\n"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; without it a failure would show two texts but not
        // which of the rows they belong to.
        SCOPED_TRACE(c.what);
        // Built anew for each row, so that a fault planted by one row cannot show in the findings
        // of the next, and rows can be added or moved freely.
        testing::BuildStartUpSystem();
        c.make();
        // The whole text has to match, so a row also shows that its fault sets off no other check
        // than those listed.
        EXPECT_EQ(Findings(), c.found);
    }
}

}  // namespace
}  // namespace tml
