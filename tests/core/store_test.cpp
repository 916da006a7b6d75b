#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "model/shown_model.h"
#include "model/store.h"

namespace tml {
namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }
};

TEST_F(StoreTest, DefaultsFillOnlyTheDefaultsRow) {
    g.UseDampers = kTrue;
    g.SetAirflowsAtFanLevel = kTrue;
    SetProgramDefaults();
    EXPECT_EQ(g.Vt[0], 3000);
    EXPECT_EQ(g.Tdb[0], 70);
    EXPECT_FLOAT_EQ(g.Fhood[0], 1.25f);
    EXPECT_FLOAT_EQ(g.Fslot[0], 1.78f);
    EXPECT_EQ(g.Ga[0], 20);
    EXPECT_EQ(g.Vt[5], 0);
    EXPECT_EQ(g.Tdb[5], 0);
    EXPECT_EQ(g.UseDampers, kTrue);
    EXPECT_EQ(g.SetAirflowsAtFanLevel, kTrue);
    EXPECT_EQ(g.RootId, 1000);
    EXPECT_FLOAT_EQ(g.Qexponent, 1.97f);
    EXPECT_EQ(g.ColourGrey, 12632256);
    EXPECT_EQ(g.ColourOrange, 8438015);
    for (int id = 1; id <= 1001; ++id) ASSERT_EQ(g.IdIdentity[id], id);
}

TEST_F(StoreTest, ResetFanArraysBlanksDescriptionAndTableButKeepsTypeAndWheel) {
    g.FanType = "backward inclined";
    g.FanWheelDiameter = 24;
    g.FanModel = "X";
    g.FanTableRPM(20, 12) = 1500;
    g.FanTableQ[20] = 9000;
    ResetFanArrays();
    EXPECT_EQ(g.FanModel, " ");
    EXPECT_EQ(g.FanManufacturer, " ");
    EXPECT_EQ(g.FanDescription, " ");
    EXPECT_EQ(g.FanTableRPM(20, 12), 0);
    EXPECT_EQ(g.FanTableQ[20], 0);
    EXPECT_EQ(g.FanType, "backward inclined");
    EXPECT_EQ(g.FanWheelDiameter, 24);
}

TEST_F(StoreTest, IndexOutsideTheRangeIsError9) {
    auto number = [](auto&& f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([] { g.Qint[1002] = 1; }), 9);   // 0..1001
    EXPECT_EQ(number([] { g.Qdry[1002] = 1; }), 0);   // 0..1002
    EXPECT_EQ(number([] { g.Qdry[-1] = 1; }), 9);
    EXPECT_EQ(number([] { g.FanTableRPM(21, 0) = 1; }), 9);
    EXPECT_EQ(number([] { g.VPTraverse(5, 3, 0) = 1; }), 9);
    EXPECT_EQ(number([] { ColumnGroupSwitch(6); }), 9);  // six column groups, 0..5
    EXPECT_EQ(number([] { ColumnGroupSwitch(-1); }), 9);
}

TEST_F(StoreTest, NameTables) {
    SetUpNameTables();
    EXPECT_EQ(g.DuctTypeNames[11], g.DuctTypeNames[10]);
    EXPECT_EQ(g.DuctTypeNames[27], "Fan Inlet  ");
    for (int code = 0; code <= 27; ++code) EXPECT_EQ(g.DuctTypeNames[code].size(), 11u) << code;
    EXPECT_EQ(g.RoughnessValues[6], 0.0004f);
    EXPECT_EQ(g.RoughnessNames[12], "fabric over wire flex duct in bad shape");
}

TEST_F(StoreTest, SnapshotRestoresEverything) {
    g.Qdry[10] = 123;
    g.CurrentFileName = "a.seg";
    auto copy = SnapshotStore();
    g.Qdry[10] = 5;
    g.CurrentFileName = "b.seg";
    RestoreStore(*copy);
    EXPECT_EQ(g.Qdry[10], 123);
    EXPECT_EQ(g.CurrentFileName, "a.seg");
}

// "Has the model changed?" takes every value as the same as itself, a
// result that is no number too, wherever the store keeps a float: a per-duct
// array, a table of two or three indices, a single value, the design a
// calibration kept. Any other value, however close, is a change; so is a
// zero whose sign moved (-0 and +0 are kept apart: the comparison looks at
// what the model holds, and a change it cannot see would leave a screen
// showing the old value; one it sees for nothing costs a refill at most).
TEST_F(StoreTest, AValueIsTheSameAsItselfNaNTooAndAnyOtherValueIsAChange) {
    const Single nan = std::numeric_limits<Single>::quiet_NaN();
    const Single inf = std::numeric_limits<Single>::infinity();
    struct Place {
        const char* where;
        std::function<Single&()> value;
    };
    const Place places[] = {
        {"a per-duct result", [] () -> Single& { return g.DuctSP[140]; }},
        {"the last element of a per-duct array", [] () -> Single& { return g.TPendFlow[1002]; }},
        {"a two-index table", [] () -> Single& { return g.FanTableRPM(20, 12); }},
        {"a traverse reading", [] () -> Single& { return g.VPTraverse(1002, 2, 11); }},
        {"a single value", [] () -> Single& { return g.FanStaticPressure; }},
        {"the last single value", [] () -> Single& { return g.PsychEnhancementFactor; }},
        {"a duct's kept design", [] () -> Single& { return g.KeptDuctDesign[140].H2O; }},
        {"a device's kept design", [] () -> Single& { return g.KeptDeviceDesign[10].KnownHumidityRatio; }},
    };
    struct Case {
        Single before, after;
        bool same;
    };
    const Case cases[] = {
        {nan, nan, true},
        {-nan, -nan, true},
        {nan, -nan, true},  // no number either way: the same to the user
        {inf, inf, true},
        {-0.0f, -0.0f, true},
        {3.0f, 3.0f, true},
        {nan, 0.0f, false},
        {0.0f, nan, false},
        {nan, inf, false},
        {3.0f, std::nextafter(3.0f, 4.0f), false},
        {0.0f, -0.0f, false},
        {-0.0f, 0.0f, false},
    };
    for (const Place& p : places)
        for (const Case& c : cases) {
            ResetStore();
            p.value() = c.before;
            const auto copy = SnapshotStore();
            EXPECT_TRUE(*copy == g) << p.where << ": " << c.before << " against its own copy";
            p.value() = c.after;
            EXPECT_EQ(*copy == g, c.same) << p.where << ": " << c.before << " then " << c.after;
        }
}

// A screen showing results that are no numbers shows them as they are: the
// model's version stays where it was, so no refresh runs again to fill over
// what the user has just done.
TEST_F(StoreTest, AModelHoldingNoNumbersKeepsItsVersion) {
    SetProgramDefaults();
    g.DuctSP[140] = std::numeric_limits<Single>::quiet_NaN();
    g.FanStaticPressure = std::numeric_limits<Single>::quiet_NaN();
    ShownModel shown;
    shown.Note();
    EXPECT_FALSE(shown.Changed());
    const auto version = FnModelValueVersion();
    EXPECT_EQ(FnModelValueVersion(), version);
    g.Vt[140] = 3500;
    EXPECT_TRUE(shown.Changed());
    EXPECT_NE(FnModelValueVersion(), version);
}

TEST_F(StoreTest, ClearPerDuctValuesLeavesTheDefaultsRow) {
    g.Qdry[0] = 5;
    g.Qdry[7] = 3;
    g.Qdry[1002] = 9;
    g.Comment[7] = "x";
    g.VPTraverse(7, 1, 1) = 2;
    g.VPcl(7, 2) = 1;
    g.AirCleanerNo[630] = 1;
    g.IdInUse[1001] = kTrue;
    g.IdIdentity[7] = 0;
    ClearPerDuctValues(1, 1001);
    EXPECT_EQ(g.Qdry[0], 5);
    EXPECT_EQ(g.Qdry[7], 0);
    EXPECT_EQ(g.Qdry[1002], 9);
    EXPECT_EQ(g.Comment[7], "");
    EXPECT_EQ(g.VPTraverse(7, 1, 1), 0);
    EXPECT_EQ(g.VPcl(7, 2), 0);
    EXPECT_EQ(g.AirCleanerNo[630], 0);
    EXPECT_EQ(g.IdInUse[1001], kFalse);
    EXPECT_EQ(g.IdIdentity[7], 7);
}

}  // namespace
}  // namespace tml
