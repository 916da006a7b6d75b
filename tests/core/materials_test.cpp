// The list of materials: ducts grouped by their whole construction, lengths
// and elbows totalled, listed in key order, with the texts of the table.
#include "engine/materials.h"

#include <gtest/gtest.h>

#include "model/store.h"
#include "model/units.h"
#include "support/startup_system.h"

namespace tml {
namespace {

// Each test describes its ducts straight in the global store g and then asks for the list, so no
// system is computed and a test's expectations rest only on the ducts it adds itself.
class MaterialsList : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetUpNameTables();
        SetProgramDefaults();
        // No test here adds a duct 999, so no duct counts as the last main, whose key is 0, unless
        // a test names one.
        g.LastMainId = 999;
    }

    // A duct in use, listed in IdsInUseList in the order the calls come (the
    // tests call in ID order).
    static void Duct(Int id, Int shape, Single dia, Single width, Single length, Int nel90, Int gauge = 20,
                     Single roughness = 0.0005f) {
        g.IdInUse[id] = kTrue;
        g.Shape[id] = shape;
        g.Dia[id] = dia;
        g.Width[id] = width;
        g.Length[id] = length;
        g.NEL90[id] = nel90;
        g.Ga[id] = gauge;
        g.Roughness[id] = roughness;
        // The count is raised before it serves as index, so it also points at the entry just
        // written. Calling this twice for one ID would list that duct twice.
        g.IdsInUseList[++g.NumberOfIdsInUse] = id;
    }

    static std::vector<std::string> Row(const TextTable& table, std::size_t r) { return table.at(r); }
};

TEST_F(MaterialsList, OneConstructionTotalsItsLengthsAndElbows) {
    Duct(1, 1, 6, 0, 15, 1);   // a smaller key, listed first
    Duct(2, 1, 12, 0, 10, 2);
    Duct(3, 1, 12, 0, 20, 1);
    // A duct without length still brings its elbows to its group: 10 + 20 + 0 ft, but 2 + 1 + 3
    // elbows.
    Duct(4, 1, 12, 0, 0, 3);
    const auto list = MakeMaterialsList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].representative, 2);
    EXPECT_FLOAT_EQ(list[1].length, 30.0f);
    // Index 5 is the 90-degree column, the sixth of the elbow columns from 15 to 90.
    EXPECT_EQ(list[1].elbows[5], 6);
    EXPECT_EQ(list[1].totalElbows, 6);

    const TextTable table = MaterialsListTable(list);
    ASSERT_EQ(table.size(), 3u);
    const std::vector<std::string> header = {"ItemNo.", "Shape", "Diam.", "Width", "Roughness", "Gauge", "Length",
                                             "15Elb",   "30Elb", "45Elb", "60Elb", "75Elb",     "90Elb", "TotElb"};
    EXPECT_EQ(table[0], header);
    const std::vector<std::string> row = {" 2", "Round", "12.0", "0", "0.0005", " 20", "30.0",
                                          " 0", " 0",    " 0",   " 0", " 0",     " 6",  " 6"};
    EXPECT_EQ(table[2], row);
    EXPECT_EQ(table[1][0], " 1");
    EXPECT_EQ(table[1][6], "15.0");
}

TEST_F(MaterialsList, ZeroLengthDuctFirstInIdOrderDoesNotHideTheOthers) {
    Duct(1, 1, 6, 0, 15, 1);
    Duct(2, 1, 12, 0, 0, 3);
    Duct(3, 1, 12, 0, 10, 2);
    Duct(4, 1, 12, 0, 20, 1);
    const auto list = MakeMaterialsList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[1].length, 30.0f);
    EXPECT_EQ(list[1].totalElbows, 6);
}

// Elbows alone do not make an item; the table of an empty list still has its header row.
TEST_F(MaterialsList, NothingWithLengthGivesAnEmptyList) {
    Duct(1, 1, 6, 0, 0, 1);
    Duct(2, 1, 12, 0, 0, 2);
    EXPECT_TRUE(MakeMaterialsList().empty());
    EXPECT_EQ(MaterialsListTable({}).size(), 1u);
}

TEST_F(MaterialsList, SizesThatShareAKeyStayApart) {
    // 50 x 12 + 20 x 5 = 50 x 10 + 20 x 10: one key, two constructions.
    Duct(1, 2, 5, 12, 10, 1);
    Duct(2, 2, 10, 10, 20, 2);
    // The same construction as duct 1, but met after duct 2: it must join duct 1, giving 10 + 5 =
    // 15 ft and 1 + 1 elbows, although all three keys are equal.
    Duct(3, 2, 5, 12, 5, 1);
    ASSERT_EQ(FnMaterialKey(1), FnMaterialKey(2));
    const auto list = MakeMaterialsList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].representative, 1);
    EXPECT_FLOAT_EQ(list[0].length, 15.0f);
    EXPECT_EQ(list[0].totalElbows, 2);
    EXPECT_EQ(list[1].representative, 2);
    EXPECT_FLOAT_EQ(list[1].length, 20.0f);
}

TEST_F(MaterialsList, GaugesOfOneSizeStayApart) {
    Duct(1, 1, 12, 0, 10, 1, 20);
    Duct(2, 1, 12, 0, 20, 1, -2);
    const TextTable table = MaterialsListTable(MakeMaterialsList());
    ASSERT_EQ(table.size(), 3u);
    // Ga / 10 orders the gauges: -2 first.
    EXPECT_EQ(table[1][5], "-2");
    EXPECT_EQ(table[1][6], "20.0");
    EXPECT_EQ(table[2][5], " 20");
}

// The last main's key of 0 must not decide its place: it joins duct 1 by its construction, 10 + 5
// = 15 ft, and once its diameter differs it is listed after the 12 in. duct, not ahead of it as a
// key of 0 would put it.
TEST_F(MaterialsList, LastMainDuctIsListedOnceWithItsConstruction) {
    Duct(1, 1, 12, 0, 10, 1);
    Duct(2, 1, 12, 0, 5, 0);
    g.LastMainId = 2;
    EXPECT_EQ(FnMaterialKey(2), 0.0f);
    const auto list = MakeMaterialsList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].length, 15.0f);

    // Alone in its construction, the stack still is duct to buy.
    g.Dia[2] = 14;
    const auto alone = MakeMaterialsList();
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_EQ(alone[1].representative, 2);
}

// The fan has the construction of duct 1, so counting it would show as 13 ft and 3 elbows. Duct
// 641 has a length but no diameter.
TEST_F(MaterialsList, FanAndDuctsWithoutSizeAreNoMaterial) {
    Duct(1, 1, 12, 0, 10, 1);
    Duct(kFanId, 1, 12, 0, 3, 2);
    Duct(641, 1, 0, 0, 8, 0);
    const auto list = MakeMaterialsList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].length, 10.0f);
    EXPECT_EQ(list[0].totalElbows, 1);
}

TEST_F(MaterialsList, KeyOfAConstruction) {
    Duct(1, 2, 10, 20, 5, 0, -2, 0.5f);
    // 2000 + 1000 + 200 + 5 - 0.2
    EXPECT_FLOAT_EQ(FnMaterialKey(1), 3204.8f);
    g.Roughness[1] = -1;
    EXPECT_EQ(FnMaterialKey(1), 0.0f);
    g.Roughness[1] = 0.5f;
    g.IdInUse[1] = kFalse;
    EXPECT_EQ(FnMaterialKey(1), 0.0f);
}

TEST_F(MaterialsList, LengthsFollowTheUnitSwitch) {
    Duct(1, 1, 10, 0, 10, 0);
    g.SIUnits = kTrue;
    const TextTable table = MaterialsListTable(MakeMaterialsList());
    constexpr Int kAsStored = 1;
    // The expected values are already metric: 10 in. x 25.4 = 254 mm, and below 10 ft x 0.3048 =
    // 3.048 m.
    EXPECT_EQ(table[1][2], FnFormatValue(254.0f, 6, kAsStored));
    EXPECT_EQ(table[1][6], FnFormatValue(3.048f, 6, kAsStored));
}

TEST(MaterialsListOfTheSystem, BuildingItLeavesTheModelAsItWas) {
    testing::BuildStartUpSystem();
    for (Int id : {10, 20, 140}) g.Length[id] = 12;
    g.UPb1[30] = 77;  // a link that is not returned: the tree repair clears it
    // Taken after the stray link is set, so a repair that outlasts the call shows up as a
    // difference.
    const auto before = SnapshotStore();
    const TextTable table = MaterialsListTable();
    EXPECT_TRUE(g == *before);
    // The header and at least one item: an empty list would leave the comparison above proving
    // little.
    EXPECT_GE(table.size(), 2u);
}

}  // namespace
}  // namespace tml
