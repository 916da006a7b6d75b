#include <gtest/gtest.h>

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
