// The output variables and the texts of a duct's row in the duct values
// table: names, integer and label texts, the hood and main cells, the airflow
// ratio, the slot block, the unit switch, and a table that leaves the model as
// it found it.
#include "engine/outputrows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/density.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"
#include "support/startup_system.h"

namespace tml {
namespace {

class OutputRows : public ::testing::Test {
protected:
    // The computed start-up system: hoods 10 (collinear into 140), 20, 30, 40
    // entering the mains 140, 240, 340 as branches.
    void SetUp() override { testing::BuildStartUpSystem(); }

    static const std::string& Cell(int k) { return g.OutputTableRowText[k]; }
};

TEST(OutputVariableNames, SixtyFiveNamesInTableOrder) {
    const auto& names = OutputVariableNameList();
    const struct {
        int index;
        const char* name;
    } cases[] = {{0, "ID"},      {1, "DuctType"},  {2, "Label"},   {7, "Shape"},  {8, "Dia."},
                 {9, "Width"},   {31, "J-angle"},  {37, "Sum CF"}, {45, "SPo"},   {53, "Fcorr"},
                 {57, "meas V"}, {62, "Fcorr"},    {63, "FnCorr"}, {64, "Full note"}};
    for (const auto& c : cases) EXPECT_STREQ(names[static_cast<std::size_t>(c.index)], c.name) << c.index;

    ResetStore();
    SetOutputVariableNamesAndHeaders(6);
    for (int k = 0; k < kOutputVariables; ++k) EXPECT_EQ(g.OutputVariableNames[k], names[static_cast<std::size_t>(k)]);
    for (int k = kOutputVariables; k <= 70; ++k) EXPECT_EQ(g.OutputVariableNames[k], "") << k;
}

TEST(AirflowBasisTexts, CodesSlotsAndBlanks) {
    ResetStore();
    SetUpNameTables();
    EXPECT_EQ(FnQinputBasisText(0), "dry air at NTP");
    EXPECT_EQ(FnQinputBasisText(1), "Qaltitude");
    EXPECT_EQ(FnQinputBasisText(2), "Q in duct");
    EXPECT_EQ(FnQinputBasisText(3), "measured velocity");
    EXPECT_EQ(FnQinputBasisText(7), "");
    g.Qinputbasis[0] = 7;
    EXPECT_EQ(FnQinputBasisTextForId(0), " ");

    g.DuctType[5] = kTypeMain;
    g.SlotComputedVariable[5] = 1;
    EXPECT_EQ(FnComputedSlotVariableText(5), "");
    g.DuctType[5] = kTypeBranch;
    const char* texts[] = {"no slot", "Lslot", "Hslot", "Vslot", "no slot"};
    for (Int code = 0; code <= 4; ++code) {
        g.SlotComputedVariable[5] = code;
        EXPECT_EQ(FnComputedSlotVariableText(5), texts[code]) << code;
    }
}

TEST_F(OutputRows, IdentityLinksLabelAndIntegers) {
    g.Comment[10] = "Grinder 12, left";
    g.Ga[10] = -20;
    g.NEL90[10] = -2;
    g.Fhood[10] = 1.25f;
    WriteOutputTableRows(10);
    EXPECT_EQ(Cell(0), " 10");
    EXPECT_EQ(Cell(1), "Branch");
    EXPECT_EQ(Cell(2), "Grinder");
    EXPECT_EQ(Cell(64), "Grinder 12, left");
    EXPECT_EQ(Cell(3), " 0");  // no first branch
    EXPECT_EQ(Cell(6), " 140");
    EXPECT_EQ(Cell(7), "Round");
    EXPECT_EQ(Cell(10), "-20");
    EXPECT_EQ(Cell(28), "2.0");  // an elbow count shows without its sign
    EXPECT_EQ(Cell(32), "0.25");

    g.Comment[20] = "";
    g.Fhood[20] = 1.0f;
    WriteOutputTableRows(20);
    EXPECT_EQ(Cell(2), "       ");
    EXPECT_EQ(Cell(64), "");
    EXPECT_EQ(Cell(32), "0");

    // Seven letters, not seven bytes: a comment in another language keeps
    // whole letters.
    g.Comment[30] = "Größere Haube";
    WriteOutputTableRows(30);
    EXPECT_EQ(Cell(2), "Größere");
}

TEST_F(OutputRows, HoodEndsAndMainsShowTheirOwnAirflowAndPressureCells) {
    g.Qinput[20] = 1500;
    g.Qinputbasis[20] = 1;
    WriteOutputTableRows(20);
    EXPECT_EQ(Cell(15), "1,500");
    EXPECT_EQ(Cell(14), "Qaltitude");
    const float hoodSPbr = std::fabs(g.SPbr[20]);
    ASSERT_GT(hoodSPbr, 0.1f);
    EXPECT_EQ(Cell(49), FnFormatValue(hoodSPbr, 7, 7));
    EXPECT_EQ(Cell(51), "0");

    WriteOutputTableRows(240);
    EXPECT_EQ(Cell(15), "");
    EXPECT_EQ(Cell(14), " ");
    EXPECT_EQ(Cell(49), "0");
    const float mainSPbr = std::fabs(g.SPbr[240]);
    ASSERT_GT(mainSPbr, 0.1f);
    EXPECT_EQ(Cell(51), FnFormatValue(mainSPbr, 7, 7));
}

TEST_F(OutputRows, AirflowRatioScalesSlotVelocityAndPressures) {
    // r = Qfinal / Qdry = 1.2: velocities by 1.2, pressures by 1.44. (With
    // static pressure left out of the density, VP stays as stored.)
    g.SPAffectsDensity = kFalse;
    g.Qdry[30] = 1000;
    g.Qfinal[30] = 1200;
    g.VP[30] = 0.5f;
    g.SlotComputedVariable[30] = 3;
    g.Vslot[30] = 2000;
    g.SPslot[30] = -0.25f;
    g.SPfixed[30] = -0.5f;
    g.SPrun[30] = -1.5f;
    WriteOutputTableRows(30);
    EXPECT_EQ(Cell(47), "0.72");
    EXPECT_EQ(Cell(43), "2400");
    EXPECT_EQ(Cell(44), "0.36");
    EXPECT_EQ(Cell(45), "-.72");
    EXPECT_EQ(Cell(46), "2.16");
    EXPECT_EQ(Cell(41), "");

    // No dry airflow: r = 1, the stored values as they stand.
    g.Qdry[30] = 0;
    WriteOutputTableRows(30);
    EXPECT_EQ(Cell(47), "0.5");
    EXPECT_EQ(Cell(43), "2000");
    EXPECT_EQ(Cell(44), "0.25");
}

TEST_F(OutputRows, DuctWithoutSlotsShowsDashesInTheSlotBlock) {
    g.SlotComputedVariable[40] = 0;
    WriteOutputTableRows(40);
    for (int k = 38; k <= 44; ++k) EXPECT_EQ(Cell(k), "----") << k;
    EXPECT_NE(Cell(45), "----");
}

TEST_F(OutputRows, StaticPressureRatioOfHoodToRunStart) {
    // A hood end without airflow and without a duct pressure: its hood
    // pressure is -VP x Fhood (no friction, filter or slot), and the
    // run-start pressure keeps its stored value.
    const struct {
        float spbr;
        const char* text;
    } cases[] = {{-4.0f, "0.5"}, {4.0f, "0.5"}, {0.0005f, "0"}, {-0.0005f, "0"}};
    for (const auto& c : cases) {
        g.Qdry[40] = 0;
        g.DuctSP[40] = 0;
        g.VP[40] = 1;
        g.Fhood[40] = 2;
        g.Ff[40] = 0;
        g.SPfixed[40] = 0;
        g.SPslot[40] = 0;
        g.SPbr[40] = c.spbr;
        WriteOutputTableRows(40);
        EXPECT_FLOAT_EQ(g.SPH[40], -2.0f);
        EXPECT_EQ(Cell(54), c.text) << c.spbr;
    }
}

TEST_F(OutputRows, ShutDamperLeaksOneCfm) {
    g.DamperShut[20] = kTrue;
    WriteOutputTableRows(20);
    EXPECT_EQ(g.Qint[20], 1.0f);
    EXPECT_EQ(g.Qfinal[20], 1.0f);
    EXPECT_EQ(g.Qvar303[20], 1.0f);
    EXPECT_EQ(Cell(17), FnFormatValue(FnActualPerStandardVolume(20), 7, 6));
}

TEST_F(OutputRows, LengthsFollowTheUnitSwitchTemperatureInCelsius) {
    g.Shape[40] = 2;
    g.Dia[40] = 12;
    g.Width[40] = 10;
    g.SlotComputedVariable[40] = 1;
    g.Lslot[40] = 36;
    g.Hslot[40] = 1.5f;
    g.Tdb[40] = 158;
    g.SIUnits = kTrue;
    WriteOutputTableRows(40);
    constexpr Int kAsStored = 1;
    EXPECT_EQ(Cell(8), FnFormatValue(12 * 25.4f, 6, kAsStored));
    EXPECT_EQ(Cell(9), FnFormatValue(10 * 25.4f, 6, kAsStored));
    EXPECT_EQ(Cell(39), FnFormatValue(36 * 25.4f, 5, kAsStored));
    EXPECT_EQ(Cell(40), FnFormatValue(1.5f * 25.4f, 5, kAsStored));
    EXPECT_EQ(Cell(12), "70");

    g.SIUnits = kFalse;
    WriteOutputTableRows(40);
    EXPECT_EQ(Cell(9), "10.0");
    EXPECT_EQ(Cell(39), "36.0");
    EXPECT_EQ(Cell(12), "158");
}

TEST_F(OutputRows, TableHasAHeaderAndOneRowPerDuctInIdOrder) {
    g.ResultsAreFinal = kFalse;
    for (int k = 0; k <= 70; ++k) g.OutputVariableNames[k].clear();
    const TextTable table = DuctValuesTable();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(g.NumberOfIdsInUse) + 1);
    for (const auto& row : table) {
        ASSERT_EQ(row.size(), static_cast<std::size_t>(kDuctTableColumns));
        EXPECT_EQ(row[63], "");
    }
    EXPECT_EQ(table[0][0], "ID");
    EXPECT_EQ(table[0][62], "Fcorr");
    const char* ids[] = {" 10", " 20", " 30", " 40", " 140", " 240", " 340", " 630", " 639", " 640", " 641"};
    ASSERT_EQ(table.size(), std::size(ids) + 1);
    for (std::size_t r = 0; r < std::size(ids); ++r) EXPECT_EQ(table[r + 1][0], ids[r]);
    EXPECT_EQ(g.ResultsAreFinal, kTrue);
    // The names that head the columns stay written after the build.
    const auto& names = OutputVariableNameList();
    for (int k = 0; k < kOutputVariables; ++k) EXPECT_EQ(g.OutputVariableNames[k], names[static_cast<std::size_t>(k)]) << k;
    for (int c = 0; c < kDuctTableShownVariables; ++c)
        EXPECT_EQ(table[0][static_cast<std::size_t>(c)], g.OutputVariableNames[c]) << c;
}

// The observed ratios show only where a measured end static pressure forms
// them: on the suction side (|SPe| - VP) / VP, in the duct's actual velocity
// pressure. Without one the cells are blank, never the 999 marker nor a run
// ratio formed from the model's pressures.
TEST_F(OutputRows, ObservedRatiosShowOnlyWhereAnEndPressureWasMeasured) {
    const auto rowOf = [](const TextTable& table, Int id) {
        for (const auto& row : table)
            if (row[0] == Str(id)) return row;
        ADD_FAILURE() << "no row " << id;
        return std::vector<std::string>(kDuctTableColumns);
    };
    const auto expectRatio = [](const std::string& cell, double measured, Int id) {
        const double vp = g.VPactual[id];
        ASSERT_GT(vp, 0.1);
        ASSERT_FALSE(cell.empty()) << id;
        EXPECT_NEAR(std::stod(cell), (measured - vp) / vp, 0.002) << id << " " << cell;
    };

    // Nothing measured: every row's two cells are blank.
    ComputeSystem();
    for (const auto& row : DuctValuesTable()) {
        if (row[0] == "ID") continue;
        EXPECT_EQ(row[60], "") << row[0];
        EXPECT_EQ(row[61], "") << row[0];
    }

    // Hood 20 measured at its end, 3 in.wg (the magnitude of a suction).
    g.MeasSPend[20] = 3;
    ComputeSystem();
    TextTable table = DuctValuesTable();
    expectRatio(rowOf(table, 20)[60], 3, 20);
    expectRatio(rowOf(table, 20)[61], 3, 20);
    // Hood 10 meets it at junction 140: its run ends at the reading of 20,
    // its own end was not measured.
    expectRatio(rowOf(table, 10)[60], 3, 10);
    EXPECT_EQ(rowOf(table, 10)[61], "");
    for (Int id : {30, 40, 140, 240, 640}) {
        EXPECT_EQ(rowOf(table, id)[60], "") << id;
        EXPECT_EQ(rowOf(table, id)[61], "") << id;
    }

    // Both hoods and main 140 measured: the main's end ratio is formed.
    g.MeasSPend[10] = 3;
    g.MeasSPend[140] = 4;
    ComputeSystem();
    table = DuctValuesTable();
    expectRatio(rowOf(table, 10)[61], 3, 10);
    expectRatio(rowOf(table, 140)[61], 4, 140);
    EXPECT_NE(rowOf(table, 140)[60], "");
    EXPECT_EQ(rowOf(table, 240)[61], "");
}

TEST_F(OutputRows, BuildingTheTableLeavesTheModelAsItWas) {
    // A shut damper, a duct type that no longer fits its links and inputs
    // changed since the last computation: the table shows the refreshed
    // values, the model keeps its own.
    g.DamperShut[20] = kTrue;
    g.Qint[20] = 7;
    g.Qfinal[20] = 7;
    g.Qvar303[20] = 7;
    g.DuctType[30] = kTypeMain;
    g.Tdb[40] = 300;
    g.ResultsAreFinal = kTrue;
    SetOutputVariableNamesAndHeaders(1);  // written by the first build, never changed after
    const auto before = SnapshotStore();

    const TextTable table = DuctValuesTable();
    EXPECT_TRUE(g == *before);
    EXPECT_EQ(table[3][0], " 30");
    EXPECT_EQ(table[3][1], "Branch");
}

}  // namespace
}  // namespace tml
