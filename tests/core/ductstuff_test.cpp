// The pop-up menu of a schematic duct box: which items apply to a duct of
// the start-up system and how they read, and the size commands.
#include "engine/ductstuff.h"

#include <gtest/gtest.h>

#include "engine/sizing.h"
#include "model/store.h"
#include "support/startup_system.h"

namespace tml {
namespace {

class DuctStuffTest : public ::testing::Test {
protected:
    void SetUp() override { testing::BuildStartUpSystem(); }
};

TEST_F(DuctStuffTest, ItemsOfferedByTheDuctsPlace) {
    struct Case {
        Int id;
        bool changeId, connect, dampers, disconnect, ductSize, insertAirCleaner;
        const char* insert;
    };
    const Case cases[] = {
        // The fan inlet: no new number, no damper, never disconnected.
        {639, false, true, false, false, true, true, "Insert an ID between 639 and 630"},
        // After the fan: nothing upstream to connect, no damper; the insert
        // names the duct downstream, or the stack.
        {641, false, false, false, false, true, true, "Insert an ID between 641 and  the stack"},
        // The device: nothing connected upstream, no size of its own.
        {630, true, false, true, true, false, true, "Insert an ID between 630 and 340"},
        // Hood 20: a branch entry.
        {20, true, true, true, true, true, false, "Insert an ID between 20 and  the hood"},
        // 340 runs into the device: it stays joined to it.
        {340, true, true, true, false, true, false, "Insert an ID between 340 and 240"},
        // 140's branch cannot go to 240, which has a branch of its own.
        {140, true, true, true, false, true, false, "Insert an ID between 140 and 10"},
        {240, true, true, true, false, true, false, "Insert an ID between 240 and 140"},
        {10, true, true, true, true, true, false, "Insert an ID between 10 and  the hood"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const DuctStuffEdits e = PrepareDuctStuffEdits(c.id);
        EXPECT_EQ(e.changeId, c.changeId);
        EXPECT_EQ(e.connect, c.connect);
        EXPECT_EQ(e.dampers, c.dampers);
        EXPECT_EQ(e.disconnect, c.disconnect);
        EXPECT_EQ(e.ductSize, c.ductSize);
        EXPECT_EQ(e.insertAirCleaner, c.insertAirCleaner);
        EXPECT_EQ(e.insertCaption, c.insert);
    }
    EXPECT_EQ(PrepareDuctStuffEdits(20).changeIdCaption, "Change ID no. 20 to another unused number");
    EXPECT_EQ(PrepareDuctStuffEdits(639).connectCaption, "Connect new duct upstream of 639");
}

TEST_F(DuctStuffTest, SizeCaptionsNameTheDiameterAndItsNeighboursOnTheList) {
    g.Dia[10] = 12;
    g.FixedSize[10] = kTrue;
    g.DamperShut[10] = kTrue;
    DuctStuffEdits e = PrepareDuctStuffEdits(10);
    EXPECT_EQ(e.ductSizeCaption, "For dia. of 12.0");
    EXPECT_EQ(e.freezeCaption, "Freeze or fix at 12.0 in.");
    EXPECT_TRUE(e.fixed);
    EXPECT_TRUE(e.damperShut);
    EXPECT_EQ(e.decreaseCaption, "Decrease to 10.0 in.");
    EXPECT_EQ(e.increaseCaption, "Increase to 14.0 in.");
    EXPECT_TRUE(e.canDecrease && e.canIncrease);
    // At the ends of the list there is no step to take.
    g.Dia[10] = 240;
    e = PrepareDuctStuffEdits(10);
    EXPECT_FALSE(e.canIncrease);
    EXPECT_EQ(e.increaseCaption, "No larger diameter on the list");
    EXPECT_EQ(e.decreaseCaption, "Decrease to 234 in.");
    g.Dia[10] = 1.5f;
    e = PrepareDuctStuffEdits(10);
    EXPECT_FALSE(e.canDecrease);
    EXPECT_EQ(e.decreaseCaption, "No smaller diameter on the list");
    // The device's caption is written although the item is hidden.
    EXPECT_EQ(PrepareDuctStuffEdits(630).ductSizeCaption.rfind("For dia. of ", 0), 0u);
}

TEST_F(DuctStuffTest, ConversionsAndTheInputScreen) {
    struct Case { Int id; bool toAirCleaner, toDuct; const char* goTo; };
    const Case cases[] = {
        {340, true, false, "Go to QuickInputs screen to input duct data"},
        {630, false, true, "Go to air-cleaner screen to input data"},
        {639, false, false, "Go to QuickInputs screen to input duct data"},
        {640, false, false, "Go to the Fan screen to input fan data"},
        {641, false, false, "Go to QuickInputs screen to input duct data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const DuctStuffConversions v = PrepareDuctStuffConversions(c.id);
        EXPECT_EQ(v.toAirCleaner, c.toAirCleaner);
        EXPECT_EQ(v.toDuct, c.toDuct);
        EXPECT_EQ(v.goToCaption, c.goTo);
    }
    EXPECT_EQ(PrepareDuctStuffConversions(340).toAirCleanerCaption, "Convert duct 340 to an air-cleaner");
    EXPECT_EQ(PrepareDuctStuffConversions(630).toDuctCaption, "Convert air-cleaner 630 to a duct");
}

TEST_F(DuctStuffTest, SizeStepsFreezeTheDuctAndStopAtTheEnds) {
    g.Dia[10] = 12;
    g.FixedSize[10] = kFalse;
    ChooseDuctSize(10, 1);
    EXPECT_EQ(g.Dia[10], 10);
    EXPECT_EQ(g.FixedSize[10], kTrue);
    ChooseDuctSize(10, 2);
    ChooseDuctSize(10, 2);
    EXPECT_EQ(g.Dia[10], 14);
    ChooseDuctSize(10, 0);  // frees it again
    EXPECT_EQ(g.FixedSize[10], kFalse);
    ChooseDuctSize(10, 0);
    EXPECT_EQ(g.FixedSize[10], kTrue);

    g.Dia[10] = 240;
    g.FixedSize[10] = kFalse;
    ChooseDuctSize(10, 2);  // nothing larger: no 999 in. duct
    EXPECT_EQ(g.Dia[10], 240);
    EXPECT_EQ(g.FixedSize[10], kFalse);
    g.Dia[10] = 1.5f;
    ChooseDuctSize(10, 1);  // nothing smaller: no duct of 0 in.
    EXPECT_EQ(g.Dia[10], 1.5f);
}

TEST_F(DuctStuffTest, FixingAllSizesLeavesIdsNotInUse) {
    g.FixedSize[500] = kFalse;
    FixAllDuctSizes();
    for (Int id : {10, 140, 630, 639, 640, 641}) EXPECT_EQ(g.FixedSize[id], kTrue) << id;
    EXPECT_EQ(g.FixedSize[500], kFalse);
}

// ---- New IDs ----

TEST_F(DuctStuffTest, ANewNumberIsReadAndRefusedWithItsMessage) {
    struct Case { const char* typed; Int id; const char* refusal; };
    const Case cases[] = {
        {"12", 12, ""},
        // An ID is a whole number: 12.5 is neither 12 nor 13 (it had taken
        // the even neighbour, 12.5 -> 12 and 13.5 -> 14).
        {"12.5", 0, "ID = 12.5 not allowed: an ID is a whole number. Choose another."},
        {"13.5", 0, "ID = 13.5 not allowed: an ID is a whole number. Choose another."},
        {"12.7", 0, "ID = 12.7 not allowed: an ID is a whole number. Choose another."},
        {"12.0", 12, ""},
        {"999", 999, ""},
        {"10", 10, "ID 10 already in use. Choose another."},
        {"639", 639, "ID 639 already in use. Choose another."},
        {"0", 0, "ID = 0 not allowed. Choose another."},
        {"", 0, "ID = 0 not allowed. Choose another."},  // a cancelled input box
        {"abc", 0, "ID = 0 not allowed. Choose another."},
        {"1000", 1000, "ID > 999 not allowed. Choose another."},
        {"99999", 0, "ID > 999 not allowed. Choose another."},
        {"-5", -5, "ID = -5 not allowed. Choose another."},
        {"-99999", 0, "ID = -99999 not allowed. Choose another."},
    };
    for (const auto& c : cases) {
        Int id = -1;
        EXPECT_EQ(FnNewIdRefusal(c.typed, id), c.refusal) << c.typed;
        EXPECT_EQ(id, c.id) << c.typed;
    }
}

TEST_F(DuctStuffTest, ConnectBoxesTakeAWholeNumberUpTo999) {
    struct Case { const char* typed; bool ok; const char* shown; };
    // Read as every typed number: "12.7" had linked ID 12, "7x" ID 7 and
    // "-8" ID 8. The 0 of a free place, typed again, is taken without a word.
    const Case cases[] = {{"12", true, "12"},      {"7x", false, "0"},  {"999", true, "999"}, {"ab", false, "0"},
                          {"12345", false, "0"},   {"1000", false, "0"}, {"", false, "0"},   {"-8", false, "0"},
                          {"12.7", false, "0"},    {" 12 ", true, "12"},  {"0", true, "0"}};
    for (const auto& c : cases) {
        std::string shown;
        EXPECT_EQ(FnConnectBoxText(c.typed, shown), c.ok) << c.typed;
        EXPECT_EQ(shown, c.shown) << c.typed;
    }
}

TEST_F(DuctStuffTest, ConnectingLinksNewDuctsAtTheFreePlaces) {
    const Single defaultAirflow = g.DefaultMinimumAirflow;
    std::vector<std::string> refusals = ConnectUpstreamIds(10, 12, 0, 14);
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(g.UPcoll[10], 12);
    EXPECT_EQ(g.UPb1[10], 0);
    EXPECT_EQ(g.UPb2[10], 14);
    for (Int id : {12, 14}) {
        EXPECT_EQ(g.DownId[id], 10) << id;
        EXPECT_EQ(g.IdInUse[id], kTrue) << id;
        EXPECT_EQ(g.Qinput[id], defaultAirflow) << id;  // inputs from the defaults
    }
    // The same new number twice: the first place in order takes it.
    refusals = ConnectUpstreamIds(20, 15, 15, 0);
    EXPECT_EQ(refusals, std::vector<std::string>{"15 already assigned to another duct"});
    EXPECT_EQ(g.UPcoll[20], 15);
    EXPECT_EQ(g.UPb1[20], 0);
    // A number in use, a taken place, a number beyond 1000.
    refusals = ConnectUpstreamIds(30, 40, 2000, 0);
    EXPECT_EQ(refusals, std::vector<std::string>{"40 already assigned to another duct"});
    EXPECT_EQ(g.UPcoll[30], 0);
    EXPECT_EQ(g.UPb1[30], 0);
    refusals = ConnectUpstreamIds(140, 55, 0, 0);  // 140's collinear place holds 10
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(g.UPcoll[140], 10);
    EXPECT_EQ(g.IdInUse[55], kFalse);
}

TEST_F(DuctStuffTest, InsertingGoesUpstreamOnTheSuctionSideAndAfterTheFanDownstream) {
    ASSERT_TRUE(InsertNewId(240, 77, false).done);
    EXPECT_EQ(g.CurrentId, 77);
    EXPECT_EQ(g.UPcoll[240], 77);
    EXPECT_EQ(g.UPb2[240], 0);
    EXPECT_EQ(g.UPcoll[77], 140);
    EXPECT_EQ(g.UPb2[77], 30);
    EXPECT_EQ(g.DownId[30], 77);
    EXPECT_GT(g.Vt[77], 0);  // inputs from the defaults

    ASSERT_TRUE(InsertNewId(641, 700, false).done);
    EXPECT_EQ(g.DownId[641], 700);
    EXPECT_EQ(g.DownId[700], 1000);
    EXPECT_EQ(g.UPcoll[700], 641);

    ASSERT_TRUE(InsertNewId(340, 350, true).done);
    EXPECT_EQ(g.DuctType[350], 9);
    EXPECT_GE(g.AirCleanerNo[350], 1);
    EXPECT_EQ(g.UPcoll[340], 350);
    EXPECT_EQ(g.UPcoll[350], 240);

    EXPECT_FALSE(InsertNewId(340, 10, false).done);  // in use
}

}  // namespace
}  // namespace tml
