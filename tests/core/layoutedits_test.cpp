#include "engine/layoutedits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "duct_system_fixture.h"
#include "engine/aircleaners.h"
#include "engine/defaults.h"
#include "engine/materials.h"
#include "engine/system.h"
#include "model/fragment.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/startup_system.h"

namespace tml {
namespace {

using testing::BuildStartupSystem;
using testing::Entry;
using testing::Link;

// The start-up system (10 straight into 140; 20, 30, 40 as second branches
// of 140, 240, 340; device 630; the fan chain to the root).
class LayoutEditsTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        DuctSystemTest::SetUp();
        BuildStartupSystem();
        g.AirCleanerIdBySlot[1] = 630;
        g.DuctType[630] = kTypeCollector;
        RebuildIdGraph();
        MakeListOfAirCleaners();
    }
    static void ExpectLinks(Int id, Int down, Int b1, Int coll, Int b2) {
        EXPECT_EQ(g.DownId[id], down) << id;
        EXPECT_EQ(g.UPb1[id], b1) << id;
        EXPECT_EQ(g.UPcoll[id], coll) << id;
        EXPECT_EQ(g.UPb2[id], b2) << id;
    }
    static void ExpectForgotten(Int id) {
        EXPECT_EQ(g.IdInUse[id], kFalse) << id;
        ExpectLinks(id, 0, 0, 0, 0);
        EXPECT_EQ(g.AirCleanerNo[id], 0) << id;
    }
};

// The box shows the text cleaned as it is typed; the ID it names is read
// from what it shows, as every typed number is read: a whole number (a text
// that is not one, "12abc" or "12.5", names none; "12.5" had been taken as
// 12 and "13.5" as 14, "12abc" as 12).
TEST(IdBoxText, ReadsAsTheUserTypedIt) {
    const std::string nines(400, '9');
    const struct { const char* typed; const char* shown; Int id; bool refused; } cases[] = {
        {"1,2", "12", 12, false},     {"12abc", "12abc", 0, true}, {"-7", "7", 7, false},     {"12.5", "12.5", 0, true},
        {"13.5", "13.5", 0, true},    {"1001", "1001", 1001, false}, {"1002", "0", 0, false}, {"99999999", "0", 0, false},
        {" 5 ", "5", 5, false},       {"", "", 0, false},          {"abc", "abc", 0, true},   {"+3/x", "3", 3, false},
        {"12.0", "12.0", 12, false},
        // Pasted whole, read without raising: a power of ten keeps its sign
        // (1E-999 is no number above 1001), and a number too large for any
        // value stays in the box to be refused in words.
        {"1e-999", "1e-999", 0, false}, {"1E+3", "1E+3", 1000, false}, {"1e999", "1e999", 0, true},
        {"-1e999", "1e999", 0, true},   {"1e5", "0", 0, false},        {nines.c_str(), nullptr, 0, true},
    };
    for (const auto& c : cases) {
        const std::string shown = FnCleanIdBoxText(c.typed);
        EXPECT_EQ(shown, c.shown ? c.shown : c.typed) << c.typed;
        EXPECT_EQ(FnTypedId(shown), c.id) << c.typed;
        EXPECT_EQ(FnIdEntryRefusal(shown).empty(), !c.refused) << c.typed;
    }
    EXPECT_EQ(FnIdEntryRefusal("12.5"), "\"12.5\" is no duct ID: an ID is a whole number. Nothing was changed.");
    EXPECT_EQ(FnIdEntryRefusal("1e999"), "\"1e999\" is too large a number. Nothing was stored: the layout stays as it was.");
    EXPECT_EQ(FnIdEntryRefusal("nan"), "\"nan\" is not a number. Nothing was stored: the layout stays as it was.");
}

TEST_F(LayoutEditsTest, AddAtAnEmptyUpstreamPlace) {
    const TopologyEdit edit = AddUpstreamId(240, kSlotUpBranch1, 12);
    EXPECT_TRUE(edit.done);
    ExpectLinks(240, 340, 12, 140, 30);
    ExpectLinks(12, 240, 0, 0, 0);
    EXPECT_EQ(g.IdInUse[12], kTrue);
}

TEST_F(LayoutEditsTest, AddRefusesNumbersThatCannotBeUsed) {
    for (Int n : {0, 639, 640, 641, 1000, 240, 140}) {
        const TopologyEdit edit = AddUpstreamId(240, kSlotUpBranch1, n);
        EXPECT_FALSE(edit.done) << n;
        EXPECT_TRUE(edit.message.empty()) << n;
        EXPECT_EQ(g.UPb1[240], 0) << n;
    }
    const TopologyEdit edit = AddUpstreamId(240, kSlotUpBranch1, 1001);
    EXPECT_FALSE(edit.done);
    EXPECT_NE(edit.message.find("1 to 1000"), std::string::npos);
    EXPECT_EQ(g.IdInUse[1001], kFalse);
    // A taken place, and the outlet side of the fan, offer nothing.
    EXPECT_FALSE(AddUpstreamId(240, kSlotCollinear, 12).done);
    EXPECT_EQ(g.UPcoll[240], 140);
    EXPECT_FALSE(AddUpstreamId(641, kSlotUpBranch1, 12).done);
}

TEST_F(LayoutEditsTest, RenumberMovesEveryLinkAndCopiesEveryValue) {
    // Duct 5 enters 240 as its first branch, fed by 6 (straight) and 7.
    Link(5, 240, Entry::b1);
    Link(6, 5, Entry::coll);
    Link(7, 5, Entry::b2);
    RebuildIdGraph();
    g.Qinput[5] = 1234;
    g.Qinputbasis[5] = 2;
    g.Length[5] = 17.5f;
    g.Dia[5] = 9;
    g.NEL90[5] = 3;
    g.FixedSize[5] = kTrue;
    g.HasHoodFilter[5] = kTrue;
    g.Comment[5] = "weld shop";
    g.CurrentId = 5;

    ASSERT_TRUE(RenumberId(5, 17).done);
    EXPECT_EQ(g.CurrentId, 17);
    ExpectLinks(17, 240, 0, 6, 7);
    EXPECT_EQ(g.DownId[6], 17);
    EXPECT_EQ(g.DownId[7], 17);
    EXPECT_EQ(g.UPb1[240], 17);
    EXPECT_EQ(g.IdInUse[17], kTrue);
    ExpectForgotten(5);
    EXPECT_EQ(g.Qinput[17], 1234);
    EXPECT_EQ(g.Qinputbasis[17], 2);
    EXPECT_EQ(g.Length[17], 17.5f);
    EXPECT_EQ(g.Dia[17], 9);
    EXPECT_EQ(g.NEL90[17], 3);
    EXPECT_EQ(g.FixedSize[17], kTrue);
    EXPECT_EQ(g.HasHoodFilter[17], kTrue);
    EXPECT_EQ(g.Comment[17], "weld shop");
    EXPECT_EQ(g.IdIdentity[17], 17);
    // The old number is out of the tree and keeps its values.
    EXPECT_EQ(g.Qinput[5], 1234);
    EXPECT_EQ(g.Qinputbasis[5], 2);
    EXPECT_EQ(g.Length[5], 17.5f);
    EXPECT_EQ(g.NEL90[5], 3);
    EXPECT_EQ(g.HasHoodFilter[5], kTrue);
    EXPECT_EQ(g.Comment[5], "weld shop");
    EXPECT_EQ(g.IdIdentity[5], 5);
}

TEST_F(LayoutEditsTest, RenumberedDeviceKeepsItsSlot) {
    g.CurrentId = 630;
    ASSERT_TRUE(RenumberId(630, 631).done);
    EXPECT_EQ(g.AirCleanerNo[631], 1);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 631);
    EXPECT_EQ(g.NumberOfAirCleaners, 1);
    EXPECT_EQ(g.AirCleanerList[1], 631);
    EXPECT_EQ(g.UPcoll[639], 631);
    ExpectForgotten(630);
}

TEST_F(LayoutEditsTest, RenumberRefusals) {
    for (Int fixed : {639, 640, 641}) {
        const TopologyEdit edit = RenumberId(fixed, 17);
        EXPECT_FALSE(edit.done) << fixed;
        EXPECT_EQ(edit.message, "You can't change the id of the fan or its inlet and outlet ducts");
        EXPECT_EQ(g.IdInUse[17], kFalse);
    }
    EXPECT_FALSE(RenumberId(240, 140).done);  // in use
    EXPECT_FALSE(RenumberId(240, 1001).done);
    EXPECT_FALSE(RenumberId(240, 1001).message.empty());
    ExpectLinks(240, 340, 0, 140, 30);
}

TEST_F(LayoutEditsTest, InsertUpstreamTakesOverEveryUpstreamLink) {
    ASSERT_TRUE(InsertId(240, 31).done);
    ExpectLinks(31, 240, 0, 140, 30);
    ExpectLinks(240, 340, 0, 31, 0);
    EXPECT_EQ(g.DownId[140], 31);
    EXPECT_EQ(g.DownId[30], 31);
}

TEST_F(LayoutEditsTest, InsertAfterTheFanBecomesTheLastDuct) {
    ASSERT_TRUE(InsertId(641, 700).done);
    ExpectLinks(700, 1000, 0, 641, 0);
    EXPECT_EQ(g.DownId[641], 700);
    EXPECT_EQ(g.UPcoll[1000], 700);
    EXPECT_EQ(g.IdInUse[700], kTrue);
}

TEST_F(LayoutEditsTest, InsertRefusals) {
    const auto before = std::make_unique<Store>(g);
    TopologyEdit edit = InsertId(640, 30);
    EXPECT_FALSE(edit.done);
    EXPECT_FALSE(edit.message.empty());
    edit = InsertId(240, 1001);
    EXPECT_FALSE(edit.done);
    EXPECT_FALSE(edit.message.empty());
    EXPECT_FALSE(InsertId(240, 30).done);  // in use
    EXPECT_TRUE(g == *before);
    EXPECT_TRUE(FnInsertBoxAccepts(240, 1001));
    EXPECT_TRUE(FnInsertBoxAccepts(240, 64));
    for (Int n : {0, 640, 641, 1000, 1002, 240}) EXPECT_FALSE(FnInsertBoxAccepts(240, n)) << n;
}

TEST_F(LayoutEditsTest, ChopTakesEverythingUpstreamOut) {
    g.CurrentId = 240;
    ASSERT_TRUE(ChopId(240).done);
    EXPECT_EQ(g.CurrentId, 340);
    EXPECT_EQ(g.UPcoll[340], 0);
    for (Int id : {240, 140, 10, 20, 30}) ExpectForgotten(id);
    for (Int id : {340, 40, 630, 639}) EXPECT_EQ(g.IdInUse[id], kTrue) << id;
}

TEST_F(LayoutEditsTest, ChopNeverCutsTheFanOff) {
    Link(700, 1000, Entry::coll);
    Link(641, 700, Entry::coll);
    RebuildIdGraph();
    const auto before = std::make_unique<Store>(g);
    for (Int id : {639, 640, 641, 700}) {
        const TopologyEdit edit = ChopId(id);
        EXPECT_FALSE(edit.done) << id;
        EXPECT_FALSE(edit.message.empty()) << id;
    }
    EXPECT_TRUE(g == *before);
}

TEST_F(LayoutEditsTest, ExciseJoinsTheNeighbours) {
    // Hood 15 continues straight into 16, of another size, which enters 240.
    Link(16, 240, Entry::b1);
    Link(15, 16, Entry::coll);
    Link(14, 15, Entry::coll);
    g.Area[14] = g.Area[15] = 0.2f;
    g.Area[16] = 0.3f;
    g.AirCleanerNo[15] = 2;  // a stale device number goes with it
    RebuildIdGraph();
    ASSERT_TRUE(FnCanExcise(15));
    ASSERT_TRUE(ExciseId(15).done);
    EXPECT_EQ(g.CurrentId, 16);
    ExpectLinks(16, 240, 0, 14, 0);
    EXPECT_EQ(g.DownId[14], 16);
    ExpectForgotten(15);
    EXPECT_EQ(g.IdInUse[14], kTrue);
}

TEST_F(LayoutEditsTest, ExciseRefusals) {
    Link(16, 240, Entry::b1);
    Link(15, 16, Entry::coll);
    g.Area[15] = 0.2f;
    g.Area[16] = 0.3f;
    g.Area[639] = 1;
    g.Area[640] = 2;
    // 340, with the branch 40, continues into the device 630, which can take
    // no branch.
    g.Area[340] = 0.5f;
    g.Area[630] = 0.7f;
    // 700, the last duct after the fan, runs into the root, which is no duct.
    Link(700, 1000, Entry::coll);
    Link(641, 700, Entry::coll);
    g.Area[641] = 1;
    g.Area[700] = 2;
    RebuildIdGraph();
    const auto before = std::make_unique<Store>(g);
    // 16 enters 240 as a branch; 140 continues into 240, which has a branch;
    // 639 runs into the fan.
    for (Int id : {16, 140, 340, 639, 640, 641, 700}) {
        const TopologyEdit edit = ExciseId(id);
        EXPECT_FALSE(edit.done) << id;
        EXPECT_FALSE(edit.message.empty()) << id;
    }
    EXPECT_TRUE(g == *before);
}

// The schematic's disconnection takes out the active duct alone: whatever
// was upstream of it is handed on to its downstream duct.
TEST_F(LayoutEditsTest, DisconnectHandsEverythingUpstreamOn) {
    // A run 5 (fed by 6) entering 240 as its first branch.
    {
        SetUp();
        Link(5, 240, Entry::b1);
        Link(6, 5, Entry::coll);
        RebuildIdGraph();
        ASSERT_TRUE(DisconnectId(5).done);
        ExpectLinks(240, 340, 6, 140, 30);
        EXPECT_EQ(g.DownId[6], 240);
        ExpectForgotten(5);
        EXPECT_EQ(g.CurrentId, 240);
    }
    // A hood end: its place empties.
    {
        SetUp();
        ASSERT_TRUE(DisconnectId(20).done);
        ExpectLinks(140, 240, 0, 10, 0);
        ExpectForgotten(20);
        EXPECT_EQ(g.CurrentId, 140);
    }
    // A junction duct 50 (fed by 51 straight, 52 and 53 as branches) in a run
    // 50 -> 60 that enters 240 as a branch: the collinear 51 is handed on with
    // the branches, not dropped.
    {
        SetUp();
        Link(60, 240, Entry::b1);
        Link(50, 60, Entry::coll);
        Link(51, 50, Entry::coll);
        Link(52, 50, Entry::b1);
        Link(53, 50, Entry::b2);
        RebuildIdGraph();
        ASSERT_TRUE(DisconnectId(50).done);
        ExpectLinks(60, 240, 52, 51, 53);
        for (Int id : {51, 52, 53}) {
            EXPECT_EQ(g.DownId[id], 60) << id;
            EXPECT_EQ(g.IdInUse[id], kTrue) << id;
        }
        ExpectForgotten(50);
    }
    // The device: its inlet takes its place and its slot is free.
    {
        SetUp();
        ASSERT_TRUE(DisconnectId(630).done);
        ExpectLinks(639, 640, 0, 340, 0);
        EXPECT_EQ(g.DownId[340], 639);
        ExpectForgotten(630);
        EXPECT_EQ(g.AirCleanerIdBySlot[1], 0);
        EXPECT_EQ(g.NumberOfAirCleaners, 0);
    }
    // The discharge side 641 -> 700 -> 701 -> root: the chain stays whole,
    // and the root never becomes active.
    {
        SetUp();
        g.UPcoll[1000] = 0;
        Link(700, 1000, Entry::coll);
        Link(701, 700, Entry::coll);
        g.UPcoll[701] = 0;
        Link(641, 701, Entry::coll);
        g.UPcoll[700] = 701;
        g.DownId[701] = 700;
        RebuildIdGraph();
        ASSERT_TRUE(DisconnectId(700).done);
        EXPECT_EQ(g.DownId[701], 1000);
        EXPECT_EQ(g.UPcoll[1000], 701);
        EXPECT_EQ(g.CurrentId, 701);
        EXPECT_EQ(g.IdInUse[641], kTrue);
    }
}

TEST_F(LayoutEditsTest, DisconnectRefusals) {
    const auto before = std::make_unique<Store>(g);
    // The fan chain; 340 is the device's inlet; 140's branch 20 cannot go
    // to 240, which has its own branch 30; an ID not in use.
    for (Int id : {639, 640, 641, 340, 140, 500}) {
        const TopologyEdit edit = DisconnectId(id);
        EXPECT_FALSE(edit.done) << id;
        EXPECT_FALSE(edit.message.empty()) << id;
    }
    EXPECT_TRUE(g == *before);
    EXPECT_TRUE(FnDisconnectRefusal(20).empty());
}

// A renumbered duct is still named by its clones, the master lists and the
// plenum.
TEST_F(LayoutEditsTest, RenumberMovesTheReferencesToTheDuct) {
    g.CloneMaster[30] = 20;
    g.CloneMaster[40] = 20;
    g.BranchMasters[2] = 20;
    g.SubmainMasters[1] = 240;
    g.PlenumTable(1, 0) = 240;
    g.PlenumTable(1, 1) = 340;
    g.PlenumStartId = 240;
    g.PlenumEndId = 340;
    ASSERT_TRUE(RenumberId(20, 25).done);
    EXPECT_EQ(g.CloneMaster[30], 25);
    EXPECT_EQ(g.CloneMaster[40], 25);
    EXPECT_EQ(g.BranchMasters[2], 25);
    ASSERT_TRUE(RenumberId(240, 245).done);
    EXPECT_EQ(g.SubmainMasters[1], 245);
    EXPECT_EQ(g.PlenumTable(1, 0), 245);
    EXPECT_EQ(g.PlenumTable(1, 1), 340);
    EXPECT_EQ(g.PlenumStartId, 245);
    EXPECT_EQ(g.PlenumEndId, 340);
}

TEST_F(LayoutEditsTest, AirCleanerBox) {
    std::string message;
    g.CurrentId = 340;
    EXPECT_TRUE(SetAirCleanerFromCheckBox(true, message));
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(g.DuctType[340], kTypeCollector);
    EXPECT_EQ(g.AirCleanerNo[340], 2);  // the first free slot
    EXPECT_EQ(g.NumberOfAirCleaners, 2);

    EXPECT_FALSE(SetAirCleanerFromCheckBox(false, message));
    EXPECT_EQ(g.AirCleanerNo[340], 0);
    EXPECT_EQ(g.AirCleanerIdBySlot[2], 0);
    EXPECT_NE(g.DuctType[340], kTypeCollector);
    EXPECT_EQ(g.NumberOfAirCleaners, 1);

    g.CurrentId = 20;  // a hood end
    EXPECT_FALSE(SetAirCleanerFromCheckBox(true, message));
    EXPECT_FALSE(message.empty());

    Link(50, 240, Entry::b1);
    Link(51, 50, Entry::coll);
    RebuildIdGraph();
    g.CurrentId = 50;  // enters 240 as a branch
    EXPECT_FALSE(SetAirCleanerFromCheckBox(true, message));
    EXPECT_NE(message.find("branch"), std::string::npos);
    EXPECT_EQ(g.AirCleanerNo[50], 0);
}

// A duct that an edit brings into use takes its inputs from the defaults row,
// as a generated duct does, although the recomputation after the edit gives
// it an airflow first.
class NewDuctInputsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::BuildStartUpSystem();
        SetDefaultGauge(18);
        g.Length[0] = 12;
        g.Roughness[0] = 0.0003f;
        g.Fel[0] = 0.25f;
        g.Tdb[0] = 90;
        g.H2O[0] = 0.01f;
        g.DefaultMinimumAirflow = 600;
        // Typed on the defaults screen as a loss of 0.5: a flanged hood.
        EXPECT_TRUE(StoreTypedDefault(4, "0.5").stored);
    }
    static void Recompute() {
        RebuildIdGraph();
        SequenceAllIds();
        ComputeSystem();
    }
    // vt: the default minimum velocity, 3000 fpm, or 80 % of it after the
    // air-cleaner.
    static void ExpectDefaults(Int id, bool hoodEnd, Single vt = 3000) {
        EXPECT_EQ(g.Ga[id], 18) << id;
        EXPECT_EQ(g.Shape[id], 1) << id;
        EXPECT_EQ(g.Length[id], 12.0f) << id;
        EXPECT_EQ(g.Roughness[id], 0.0003f) << id;
        EXPECT_EQ(g.Fel[id], 0.25f) << id;
        EXPECT_EQ(g.Vt[id], vt) << id;
        EXPECT_EQ(FnIsBranchEntry(id) != 0, hoodEnd) << id;
        if (hoodEnd) {
            EXPECT_EQ(g.Fhood[id], 1.5f) << id;
            EXPECT_EQ(g.Qinput[id], 600.0f) << id;
            EXPECT_EQ(g.Tdb[id], 90.0f) << id;
            EXPECT_EQ(g.H2O[id], 0.01f) << id;
        }
    }
};

TEST_F(NewDuctInputsTest, AddedHoodEnd) {
    ASSERT_TRUE(AddUpstreamId(10, kSlotCollinear, 5).done);
    Recompute();
    ExpectDefaults(5, true);
}

// Numbers the start-up system never used, above a hood and as a new branch
// of a main: each new hood takes the coefficient typed as the default.
TEST_F(NewDuctInputsTest, AddedHoodEndsTakeTheDefaultHoodCoefficient) {
    ASSERT_TRUE(AddUpstreamId(10, kSlotCollinear, 11).done);
    const int freeSlot = g.UPb1[140] == 0 ? kSlotUpBranch1 : kSlotUpBranch2;
    ASSERT_TRUE(AddUpstreamId(140, freeSlot, 150).done);
    Recompute();
    ExpectDefaults(11, true);
    ExpectDefaults(150, true);
    EXPECT_EQ(g.Fhood[10], 0);  // a main duct now
}

TEST_F(NewDuctInputsTest, InsertedDucts) {
    const struct { Int active, n; bool hoodEnd; Single vt; } cases[] = {
        {240, 31, false, 3000},  // upstream of a main: it takes the main's upstream ducts
        {641, 700, false, 2400}, // after the fan, downstream of the air-cleaner
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(InsertId(c.active, c.n).done) << c.n;
        Recompute();
        ExpectDefaults(c.n, c.hoodEnd, c.vt);
    }
}

// A piece of duct put between a hood and its branch changes nothing of what
// the hood draws: the new hood end takes the hood's inputs, and the old end
// carries that air on as a plain duct with the duct defaults it lacks.
TEST_F(NewDuctInputsTest, InsertedBeforeAHoodEndTakesTheHoodsInputs) {
    g.Qinput[40] = 1500;  // dry air at NTP: the hood draws 1500 cfm
    g.Qinputbasis[40] = 0;
    g.Fhood[40] = 0.5f;
    g.HasHoodFilter[40] = kTrue;
    g.SPfixed[40] = 0.3f;
    g.Nslot[40] = 2;
    g.Lslot[40] = 24;
    g.Hslot[40] = 1;
    g.HoodType[40] = 3;
    g.RecommendedQ[40] = 1400;
    g.Tdb[40] = 150;
    g.H2O[40] = 0.02f;
    Recompute();
    ASSERT_EQ(g.Qdry[40], 1500.0f);

    ASSERT_TRUE(InsertId(40, 145).done);
    Recompute();
    EXPECT_EQ(g.Qdry[145], 1500.0f);
    EXPECT_EQ(g.Qinput[145], 1500.0f);
    EXPECT_EQ(g.Fhood[145], 0.5f);
    EXPECT_EQ(g.HasHoodFilter[145], kTrue);
    EXPECT_EQ(std::fabs(g.SPfixed[145]), 0.3f);  // signed as suction by the computation
    EXPECT_EQ(g.Nslot[145], 2.0f);
    EXPECT_EQ(g.Lslot[145], 24.0f);
    EXPECT_EQ(g.HoodType[145], 3);
    EXPECT_EQ(g.RecommendedQ[145], 1400.0f);
    EXPECT_EQ(g.Tdb[145], 150.0f);
    EXPECT_EQ(g.H2O[145], 0.02f);
    EXPECT_EQ(g.Ga[145], 18);
    EXPECT_EQ(g.Length[145], 12.0f);
    EXPECT_TRUE(FnIsBranchEntry(145));

    // 40 is a duct between the hood and the main now, with nothing of a hood.
    EXPECT_EQ(g.Qdry[40], 1500.0f);
    EXPECT_EQ(g.Tdb[40], 150.0f);
    EXPECT_EQ(g.Qinput[40], 0);
    EXPECT_EQ(g.Fhood[40], 0);
    EXPECT_EQ(g.HasHoodFilter[40], kFalse);
    EXPECT_EQ(g.SPfixed[40], 0);
    EXPECT_EQ(g.Nslot[40], 0);
    EXPECT_EQ(g.HoodType[40], 0);
    EXPECT_FALSE(FnIsBranchEntry(40));
}

// A renumbered duct's old number keeps the duct's values out of the tree:
// nothing lists or counts it while it is out, and connected again it brings
// its values back instead of the defaults.
TEST_F(NewDuctInputsTest, ANumberGivenUpKeepsItsValuesForItsReturn) {
    g.Length[20] = 15;
    g.NEL90[20] = 2;
    g.Comment[20] = "hood on saw 3";
    g.Qinput[20] = 1500;
    const auto expectValues = [](Int id) {
        EXPECT_EQ(g.Length[id], 15.0f) << id;
        EXPECT_EQ(g.NEL90[id], 2) << id;
        EXPECT_EQ(g.Comment[id], "hood on saw 3") << id;
        EXPECT_EQ(g.Qinput[id], 1500.0f) << id;
    };
    g.CurrentId = 20;
    Recompute();
    const std::vector<Material> before = MakeMaterialsList();
    ASSERT_TRUE(RenumberId(20, 25).done);
    Recompute();
    EXPECT_EQ(g.IdInUse[20], kFalse);
    for (int k = 1; k <= g.NumberOfIdsInUse; ++k) EXPECT_NE(g.IdsInUseList[k], 20);
    expectValues(20);
    expectValues(25);
    // The materials are those of one duct 25, as they were of one duct 20.
    EXPECT_EQ(MaterialsListTable(MakeMaterialsList()), MaterialsListTable(before));

    ASSERT_TRUE(AddUpstreamId(10, kSlotCollinear, 20).done);
    Recompute();
    expectValues(20);
    expectValues(25);
}

TEST_F(NewDuctInputsTest, ANumberUsedBeforeKeepsItsValues) {
    ASSERT_TRUE(AddUpstreamId(10, kSlotCollinear, 5).done);
    Recompute();
    g.Ga[5] = 24;
    g.Length[5] = 7;
    ASSERT_TRUE(ChopId(5).done);
    ASSERT_TRUE(AddUpstreamId(20, kSlotCollinear, 5).done);
    Recompute();
    EXPECT_EQ(g.Ga[5], 24);
    EXPECT_EQ(g.Length[5], 7.0f);
}

}  // namespace
}  // namespace tml
