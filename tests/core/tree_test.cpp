/*
 * Checks the duct tree: its links, the list of IDs in use built from them, the duct types, the
 * questions asked about a duct's place, and the copying and clearing of its records. A duct names
 * the one it flows into in DownId, and that one names it back in UPcoll, UPb1 or UPb2;
 * RebuildIdGraph keeps what is joined both ways down to the fan. Types are derived afterwards,
 * from the upstream end, since a duct may take over the type of what feeds it. All of this works
 * on the shared store g, so tests build a system, change it, call one step and read g again.
 */
#include "model/tree.h"

#include <vector>

#include "duct_system_fixture.h"

namespace tml {
namespace {

using testing::BuildStartupSystem;
using testing::Entry;
using testing::Link;

// A test starts without ducts; it calls BuildStartupSystem for the ready-made system or draws its
// own with Link.
class TreeTest : public testing::DuctSystemTest {};

// The list counts from 1, and entries past NumberOfIdsInUse are not part of it.
std::vector<int> IdsInUse() {
    std::vector<int> ids;
    for (int k = 1; k <= g.NumberOfIdsInUse; ++k) ids.push_back(g.IdsInUseList[k]);
    return ids;
}

// Types upstream ducts first, as the computation does.
void TypeAll(std::initializer_list<Int> upstreamFirst) {
    for (Int id : upstreamFirst) SetDuctType(id);
}

// In the ready-made system 10 and 20 meet in 140, 30 joins at 240, and the flow goes on through
// 340, device 630 and the fan chain 639, 640, 641. ID 1000 closes the chain: it keeps its link to
// 641 but is neither in use nor listed.
TEST_F(TreeTest, RebuildKeepsAWellFormedSystem) {
    BuildStartupSystem();
    RebuildIdGraph();
    EXPECT_EQ(IdsInUse(), (std::vector<int>{10, 20, 30, 40, 140, 240, 340, 630, 639, 640, 641}));
    EXPECT_EQ(g.IdInUse[1000], kFalse);
    EXPECT_EQ(g.UPb2[140], 20);
    EXPECT_EQ(g.UPcoll[1000], 641);
}

TEST_F(TreeTest, RebuildDropsIdsThatDoNotReachTheFan) {
    BuildStartupSystem();
    // Two ways to fail: 5 and 6 are joined properly but end before the fan, while 7 points at a
    // duct on the way to the fan that does not name it back. Both lose their flag and their
    // DownId.
    Link(5, 6, Entry::coll);  // 6 leads nowhere
    g.IdInUse[6] = kTrue;
    g.DownId[7] = 340;  // names 340, but 340 does not list it
    g.IdInUse[7] = kTrue;
    RebuildIdGraph();
    for (Int id : {5, 6, 7}) {
        EXPECT_EQ(g.IdInUse[id], kFalse) << id;
        EXPECT_EQ(g.DownId[id], 0) << id;
    }
    EXPECT_EQ(IdsInUse(), (std::vector<int>{10, 20, 30, 40, 140, 240, 340, 630, 639, 640, 641}));
}

TEST_F(TreeTest, RebuildDropsAWholeRunCutOffBelowIt) {
    // 7 -> 8 -> 9 -> 340, but 340 does not list 9: the run is detached
    // although 7 and 8 are linked to each other and have lower IDs than 9.
    BuildStartupSystem();
    Link(7, 8, Entry::coll);
    Link(8, 9, Entry::coll);
    g.DownId[9] = 340;
    g.IdInUse[9] = kTrue;
    RebuildIdGraph();
    for (Int id : {7, 8, 9}) EXPECT_EQ(g.IdInUse[id], kFalse) << id;
    // The eleven ducts of the ready-made system remain, so removing the run took nothing else with
    // it.
    EXPECT_EQ(g.NumberOfIdsInUse, 11);
}

TEST_F(TreeTest, RebuildClearsUpLinksThatAreNotReturned) {
    BuildStartupSystem();
    // Only the false entry goes. Duct 30 stays in use through its true link into 240, because
    // DownId decides which of the two claims holds.
    g.UPb1[340] = 30;  // 30 flows into 240, not 340
    RebuildIdGraph();
    EXPECT_EQ(g.UPb1[340], 0);
    EXPECT_EQ(g.UPb2[240], 30);
    EXPECT_EQ(g.IdInUse[30], kTrue);
}

// Even with no ducts the rebuild restores the three fan IDs and the links between them, in both
// directions, so later steps can rely on them.
TEST_F(TreeTest, FanChainIsAlwaysInUse) {
    RebuildIdGraph();  // an empty system
    EXPECT_EQ(IdsInUse(), (std::vector<int>{639, 640, 641}));
    EXPECT_EQ(g.DownId[639], 640);
    EXPECT_EQ(g.DownId[640], 641);
    EXPECT_EQ(g.UPcoll[640], 639);
    EXPECT_EQ(g.UPcoll[641], 640);
}

// ID 1001 has no link to the fan here, so its own flag is what keeps it in the list, at the end.
TEST_F(TreeTest, RebuildListsId1001OnlyWhenAlreadyInUse) {
    BuildStartupSystem();
    g.IdInUse[1001] = kTrue;
    RebuildIdGraph();
    EXPECT_EQ(IdsInUse().back(), 1001);
}

// Codes seen here: 3 for a duct with nothing upstream, 20 for a junction, 9 for a device, 27, 13
// and 14 for the fan chain, 15 for a main. Duct 720 continues junction 700 and is still a 15,
// whereas duct 14 in a later test, upstream of the fan, inherits 20.
TEST_F(TreeTest, DuctTypesFollowThePlaceInTheTree) {
    BuildStartupSystem();
    // Discharge side: 641 -> 700 -> 720 -> 1000, with branch 710 entering 700.
    g.UPcoll[1000] = 0;
    Link(641, 700, Entry::coll);
    Link(710, 700, Entry::b1);
    Link(700, 720, Entry::coll);
    Link(720, 1000, Entry::coll);
    // Upstream ducts come before those they feed: 710 and 641 before 700, and 700 before 720.
    TypeAll({10, 20, 30, 40, 140, 240, 340, 630, 640, 639, 641, 710, 700, 720});
    struct Case { Int id; Int type; };
    const Case cases[] = {
        {10, 3}, {20, 3}, {140, 20}, {240, 20}, {340, 20}, {630, 9}, {639, 27}, {640, 13},
        {641, 14}, {710, 3},
        {700, 20},  // a junction after the fan is a submain, not a main
        {720, 15},
    };
    for (const auto& c : cases) EXPECT_EQ(g.DuctType[c.id], c.type) << c.id;
    EXPECT_EQ(g.DuctType[0], 0);
}

TEST_F(TreeTest, FanInletAlsoTypesTheFan) {
    BuildStartupSystem();
    RebuildIdGraph();
    // Clearing the fan's type first proves that typing 639 is what sets it again.
    g.DuctType[640] = 0;
    SetDuctType(639);
    EXPECT_EQ(g.DuctType[639], 27);
    EXPECT_EQ(g.DuctType[640], 13);
}

TEST_F(TreeTest, DuctAfterAnAirCleanerTakesTheTypeOfWhatFeedsTheDevice) {
    // 10 (hood) -> 600 (device) -> 11 -> 639; the device is fed by a branch.
    Link(10, 600, Entry::coll);
    Link(600, 11, Entry::coll);
    Link(11, 639, Entry::coll);
    g.AirCleanerNo[600] = 2;
    RebuildIdGraph();
    TypeAll({10, 600, 11});
    EXPECT_EQ(g.DuctType[600], 9);
    EXPECT_EQ(g.DuctType[11], 3);

    struct Case { Int feedingType; Int expected; };
    const Case cases[] = {{3, 3}, {20, 20}, {15, 15}, {26, 15}, {0, 0}};
    for (const auto& c : cases) {
        // The type of duct 10 is written by hand because SetDuctType(11) looks past device 600 and
        // reads the stored code. Codes 3, 20, 15 and 0 pass through; 26 does not and becomes 15.
        g.DuctType[10] = c.feedingType;
        SetDuctType(11);
        EXPECT_EQ(g.DuctType[11], c.expected) << c.feedingType;
    }
}

TEST_F(TreeTest, StraightContinuationInheritsTheUpstreamType) {
    // 10 (hood) -> 11 -> 12 (takes branch 13) -> 14 -> 639
    Link(10, 11, Entry::coll);
    Link(11, 12, Entry::coll);
    Link(13, 12, Entry::b1);
    Link(12, 14, Entry::coll);
    Link(14, 639, Entry::coll);
    RebuildIdGraph();
    TypeAll({10, 13, 11, 12, 14});
    EXPECT_EQ(g.DuctType[11], 3);
    EXPECT_EQ(g.DuctType[12], 20);
    EXPECT_EQ(g.DuctType[14], 20);
    g.DuctType[12] = 26;  // any other type of a plain duct makes a main
    SetDuctType(14);
    EXPECT_EQ(g.DuctType[14], 15);
}

TEST_F(TreeTest, DuctNotInUseHasNoType) {
    // An old code is planted so that the result shows it being cleared, not merely never set.
    g.DuctType[55] = 20;
    SetDuctType(55);
    EXPECT_EQ(g.DuctType[55], 0);
}

// Upstream is strict: a duct is not upstream of itself, and ID 0 has nothing above it. The fan 640
// counts with the suction side, so the sign is -1 up to and including it and turns to 1 at 641.
TEST_F(TreeTest, UpstreamAndFanSidePredicates) {
    BuildStartupSystem();
    RebuildIdGraph();
    EXPECT_TRUE(FnIsUpstreamOf(10, 640));
    EXPECT_TRUE(FnIsUpstreamOf(10, 1000));
    EXPECT_FALSE(FnIsUpstreamOf(640, 10));
    EXPECT_FALSE(FnIsUpstreamOf(140, 140));
    EXPECT_FALSE(FnIsUpstreamOf(10, 0));
    EXPECT_FALSE(FnIsDownstreamOfFan(640));
    EXPECT_TRUE(FnIsDownstreamOfFan(641));
    EXPECT_FALSE(FnIsDownstreamOfFan(639));

    struct Case { Int id; Int sign; };
    for (const Case c : {Case{140, -1}, Case{639, -1}, Case{640, -1}, Case{641, 1}}) {
        Int sign = 0;
        GetFanSideSign(c.id, sign);
        EXPECT_EQ(sign, c.sign) << c.id;
    }
}

// A branch entry must be in use and have nothing flowing into it; 77 has no upstream duct either
// but fails on the first condition.
TEST_F(TreeTest, BranchEntryAndAirCleanerPredicates) {
    BuildStartupSystem();
    RebuildIdGraph();
    EXPECT_TRUE(FnIsBranchEntry(10));
    EXPECT_FALSE(FnIsBranchEntry(140));
    EXPECT_FALSE(FnIsBranchEntry(0));
    EXPECT_FALSE(FnIsBranchEntry(77));  // not in use
    EXPECT_TRUE(FnHasUpstream(140));
    EXPECT_FALSE(FnHasUpstream(10));
    EXPECT_TRUE(FnIsAirCleaner(630));
    EXPECT_FALSE(FnIsAirCleaner(340));
}

// Three things are needed: the duct enters the next one in line, that one takes no branch, and the
// two differ in area or shape. The ducts start out equal so that each change below tests one of
// these.
TEST_F(TreeTest, TransitionDownstreamNeedsAStraightContinuationThatDiffers) {
    Link(10, 11, Entry::coll);
    Link(20, 21, Entry::coll);
    Link(22, 21, Entry::b1);
    Link(30, 31, Entry::b2);
    for (Int id : {10, 11, 20, 21, 30, 31}) {
        g.Shape[id] = 1;
        g.Area[id] = 0.5f;
    }
    EXPECT_FALSE(FnHasTransitionDownstream(10));
    g.Area[11] = 0.75f;
    EXPECT_TRUE(FnHasTransitionDownstream(10));
    g.Area[11] = 0.5f;
    g.Shape[11] = 2;
    EXPECT_TRUE(FnHasTransitionDownstream(10));
    g.Area[21] = 0.75f;
    EXPECT_FALSE(FnHasTransitionDownstream(20));  // the downstream duct takes a branch
    g.Area[31] = 0.75f;
    EXPECT_FALSE(FnHasTransitionDownstream(30));  // enters as a branch
    EXPECT_FALSE(FnHasTransitionDownstream(99));  // no downstream duct
}

TEST_F(TreeTest, JunctionInfoReportsTheKindOfPlace) {
    BuildStartupSystem();
    RebuildIdGraph();
    struct Case {
        Int id;
        Flag branchEntry, airCleaner, fedByAirCleaner, fan, singleRun, junction;
    };
    const Case cases[] = {
        {10, kTrue, kFalse, kFalse, kFalse, kFalse, kFalse},
        {140, kFalse, kFalse, kFalse, kFalse, kFalse, kTrue},
        {240, kFalse, kFalse, kFalse, kFalse, kFalse, kTrue},
        {630, kFalse, kTrue, kFalse, kFalse, kFalse, kFalse},
        {639, kFalse, kFalse, kTrue, kFalse, kFalse, kFalse},
        {640, kFalse, kFalse, kFalse, kTrue, kFalse, kFalse},
    };
    for (const auto& c : cases) {
        // The -5 values and the set spare flag are there to be overwritten, which shows that the
        // function fills these outputs itself.
        Int collin = -5, upLeft = -5, dnRt = -5;
        Flag be, ac, fed, fan, spare = kTrue, single, junction;
        GetJunctionInfo(c.id, collin, upLeft, dnRt, be, ac, fed, fan, spare, single, junction);
        EXPECT_EQ(collin, g.UPcoll[c.id]) << c.id;
        EXPECT_EQ(upLeft, g.UPb1[c.id]) << c.id;
        EXPECT_EQ(dnRt, g.UPb2[c.id]) << c.id;
        EXPECT_EQ(be, c.branchEntry) << c.id;
        EXPECT_EQ(ac, c.airCleaner) << c.id;
        EXPECT_EQ(fed, c.fedByAirCleaner) << c.id;
        EXPECT_EQ(fan, c.fan) << c.id;
        EXPECT_EQ(spare, kFalse) << c.id;
        EXPECT_EQ(single, c.singleRun) << c.id;
        EXPECT_EQ(junction, c.junction) << c.id;
    }

    // A duct that only continues a hood lies on a single run.
    Link(5, 6, Entry::coll);
    // Duct 5 has nothing upstream and 6 takes no branch, so there is one path to 6. The cases
    // above never set this flag.
    Int collin, upLeft, dnRt;
    Flag be, ac, fed, fan, spare, single, junction;
    GetJunctionInfo(6, collin, upLeft, dnRt, be, ac, fed, fan, spare, single, junction);
    EXPECT_EQ(single, kTrue);
}

TEST_F(TreeTest, JunctionThatIsAlsoAnAirCleanerReportsJunctionOnly) {
    BuildStartupSystem();
    // Duct 240 already collects 140 and 30. Marked as a device too, it must still report just one
    // kind of place.
    g.AirCleanerNo[240] = 3;
    Int collin, upLeft, dnRt;
    Flag be, ac, fed, fan, spare, single, junction;
    GetJunctionInfo(240, collin, upLeft, dnRt, be, ac, fed, fan, spare, single, junction);
    EXPECT_EQ(junction, kTrue);
    EXPECT_EQ(ac, kFalse);
}

TEST_F(TreeTest, GetConnectionsReadsTheLinks) {
    BuildStartupSystem();
    g.UPb1[240] = 25;
    // Slot 0 stands for no duct, and reading the connections also clears a stray branch link
    // there, so this call is not free of side effects. The downstream ID is returned twice, in
    // down and down2.
    g.UPb1[0] = 9;
    Int down, self, collin, upLeft, dnRt, down2;
    GetConnections(240, down, self, collin, upLeft, dnRt, down2);
    EXPECT_EQ(down, 340);
    EXPECT_EQ(self, 240);
    EXPECT_EQ(collin, 140);
    EXPECT_EQ(upLeft, 25);
    EXPECT_EQ(dnRt, 30);
    EXPECT_EQ(down2, 340);
    EXPECT_EQ(g.UPb1[0], 0);
}

// The links returned are those of the duct downstream, not of the one asked about. Side is 0 for
// the duct in line and -1 for the one in UPb2; it is 1 when there is no downstream duct, or when
// that duct does not name this one.
TEST_F(TreeTest, DownstreamJunctionSide) {
    BuildStartupSystem();
    g.DownId[99] = 0;
    struct Case { Int id; Int side; Flag noBranches; Int collin, upLeft, dnRt; };
    const Case cases[] = {
        {20, -1, kFalse, 10, 0, 20},    // second branch of 140
        {10, 0, kFalse, 10, 0, 20},     // collinear into 140
        {340, 0, kTrue, 340, 0, 0},     // into the air-cleaning device
        {99, 1, kTrue, 0, 0, 0},        // no downstream duct
    };
    for (const auto& c : cases) {
        Int collin, upLeft, dnRt, side;
        Flag noBranches;
        GetDownstreamJunction(c.id, collin, upLeft, dnRt, side, noBranches);
        EXPECT_EQ(side, c.side) << c.id;
        EXPECT_EQ(noBranches, c.noBranches) << c.id;
        EXPECT_EQ(collin, c.collin) << c.id;
        EXPECT_EQ(upLeft, c.upLeft) << c.id;
        EXPECT_EQ(dnRt, c.dnRt) << c.id;
    }
    // A downstream duct that does not list the duct.
    g.DownId[55] = 140;
    Int collin, upLeft, dnRt, side;
    Flag noBranches;
    GetDownstreamJunction(55, collin, upLeft, dnRt, side, noBranches);
    EXPECT_EQ(side, 1);
}

TEST_F(TreeTest, WalksOnLoopedLinksEnd) {
    // Links a damaged file could hold: 50 -> 51 -> 52 -> 50 along DownId,
    // and 60 <- 61 <- 60 along UPcoll.
    Link(50, 51, Entry::coll);
    Link(51, 52, Entry::coll);
    Link(52, 50, Entry::coll);
    g.UPcoll[60] = 61;
    g.UPcoll[61] = 60;
    g.UPb1[61] = 62;
    // The walks follow links until they reach their goal or run out, which a loop never does by
    // itself, so they need a limit of their own. Within the loop 50 still finds 52, and a walk
    // that never meets the fan gives -1.
    EXPECT_FALSE(FnIsUpstreamOf(50, 640));
    EXPECT_TRUE(FnIsUpstreamOf(50, 52));
    EXPECT_FALSE(FnIsDownstreamOfFan(50));
    Int sign = 0;
    GetFanSideSign(51, sign);
    EXPECT_EQ(sign, -1);

    Int collin, upLeft, dnRt;
    Flag be, ac, fed, fan, spare, single, junction;
    GetJunctionInfo(60, collin, upLeft, dnRt, be, ac, fed, fan, spare, single, junction);
    EXPECT_EQ(single, kFalse);

    RebuildIdGraph();
    for (Int id : {50, 51, 52}) EXPECT_EQ(g.IdInUse[id], kFalse) << id;
    // The fan chain alone is left, because nothing in the loop reaches it.
    EXPECT_EQ(g.NumberOfIdsInUse, 3);
}

// Mode -999 clears links, length, comment and fittings but leaves diameter, airflow, temperature
// and the in-use flag. Shape goes back to 1, not 0. Slot 0 is cleared completely enough that its
// diameter goes too, unlike that of duct 140.
TEST_F(TreeTest, NewSystemResetClearsRecordsButKeepsSizesAndAirflows) {
    BuildStartupSystem();
    g.Dia[140] = 12;
    g.Qinput[10] = 500;
    g.Tdb[10] = 150;
    g.Length[140] = 20;
    g.Shape[140] = 2;
    g.Comment[140] = "old";
    g.NEL90[140] = 2;
    g.Ga[9] = 18;
    g.Dia[0] = 7;
    g.DefaultGauge = 22;
    ChangeIdValues(0, 0, -999, 0, kFalse);
    EXPECT_EQ(g.DownId[140], 0);
    EXPECT_EQ(g.UPcoll[140], 0);
    EXPECT_EQ(g.UPb2[140], 0);
    EXPECT_EQ(g.Length[140], 0);
    EXPECT_EQ(g.Shape[140], 1);
    EXPECT_EQ(g.Comment[140], "");
    EXPECT_EQ(g.NEL90[140], 0);
    EXPECT_EQ(g.Dia[140], 12);
    EXPECT_EQ(g.Qinput[10], 500);
    EXPECT_EQ(g.Tdb[10], 150);
    EXPECT_EQ(g.IdInUse[140], kTrue);
    EXPECT_EQ(g.Dia[0], 0);
    // Slots 1 to 8 get the default gauge and an exponent of 2, while a gauge left in slot 9 is set
    // to 0.
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(g.Ga[k], 22) << k;
        EXPECT_FLOAT_EQ(g.AirCleanerExponent[k], 2.0f) << k;
    }
    EXPECT_EQ(g.Ga[9], 0);

    // The length was just cleared, so it needs a value again before another mode can be seen to
    // leave it alone.
    g.Length[140] = 20;
    ChangeIdValues(0, 0, 1, 0, kFalse);  // other modes change nothing
    EXPECT_EQ(g.Length[140], 20);
}

// The target comes first here, the reverse of CopyAllIdValues. Inputs such as airflow, size and
// comment are taken over; links, type, slots and taper are not, and the entry correction that 11
// already held is set to 0.
TEST_F(TreeTest, CloneCopiesInputsButNotLinksOrSlots) {
    g.Qinput[10] = 800;
    g.Dia[10] = 9;
    g.Fhood[10] = 0.5f;
    g.Comment[10] = "master";
    g.LateralAngle[10] = 30;
    g.Nslot[10] = 2;
    g.TaperAngle[10] = 7;
    g.DownId[10] = 140;
    g.DuctType[10] = 3;
    g.FcorEntr[11] = 0.3f;
    CloneIdValues(11, 10);
    EXPECT_EQ(g.Qinput[11], 800);
    EXPECT_EQ(g.Dia[11], 9);
    EXPECT_FLOAT_EQ(g.Fhood[11], 0.5f);
    EXPECT_EQ(g.Comment[11], "master");
    EXPECT_EQ(g.LateralAngle[11], 30);
    EXPECT_EQ(g.FcorEntr[11], 0);
    EXPECT_EQ(g.Nslot[11], 0);
    EXPECT_EQ(g.TaperAngle[11], 0);
    EXPECT_EQ(g.DownId[11], 0);
    EXPECT_EQ(g.DuctType[11], 0);

    g.Qinput[12] = 1;
    // With ID 0 on either side the call does nothing: duct 12 keeps its airflow and slot 0 stays
    // empty.
    CloneIdValues(12, 0);
    CloneIdValues(0, 10);
    EXPECT_EQ(g.Qinput[12], 1);
    EXPECT_EQ(g.Qinput[0], 0);
}

// The source comes first and the last argument is a mode. With 2 the computed values and DownId go
// along, but Qinput, its basis and UPcoll do not, so a caller that renumbers a duct has to deal
// with those itself.
TEST_F(TreeTest, CopyAllValuesForRenumbering) {
    g.Dia[10] = 9;
    g.Qdry[10] = 700;
    g.Qinput[10] = 800;
    g.Qinputbasis[10] = 2;
    g.TaperAngle[10] = 7;
    g.Ftransition[10] = 0.2f;
    g.DamperOrBoosterState[10] = 1;
    g.DownId[10] = 140;
    g.UPcoll[10] = 5;
    CopyAllIdValues(10, 20, 2);
    EXPECT_EQ(g.Dia[20], 9);
    EXPECT_EQ(g.Qdry[20], 700);
    EXPECT_EQ(g.TaperAngle[20], 7);
    EXPECT_FLOAT_EQ(g.Ftransition[20], 0.2f);
    EXPECT_EQ(g.DamperOrBoosterState[20], 1);
    EXPECT_EQ(g.DownId[20], 140);
    EXPECT_EQ(g.Qinput[20], 0);
    EXPECT_EQ(g.Qinputbasis[20], 0);
    EXPECT_EQ(g.UPcoll[20], 0);
    EXPECT_EQ(g.Dia[10], 9);  // the source keeps its values

    // With mode 1 the downstream link is not carried over, and the one the target had is cleared.
    g.DownId[30] = 5;
    CopyAllIdValues(10, 30, 1);
    EXPECT_EQ(g.DownId[30], 0);
    EXPECT_THROW(CopyAllIdValues(10, 1002, 2), RuntimeError);
}

}  // namespace
}  // namespace tml
