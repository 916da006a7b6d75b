// The duct input tables of the schematic and Quick Inputs screens: columns,
// cell texts, lists, verdict colours and the store of an edited cell.
#include "engine/inputtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/display.h"
#include "engine/entrycheck.h"
#include "engine/hoods.h"
#include "engine/prepare.h"
#include "engine/sizing.h"
#include "model/elbows.h"
#include "model/errors.h"
#include "model/textutil.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"
#include "model/units.h"
#include "support/fake_ui.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/store_difference.h"

namespace tml {
namespace {

constexpr auto kSchematic = InputTableKind::Schematic;
constexpr auto kQuick = InputTableKind::QuickInputs;
constexpr int H = kColumnAlwaysHidden;
constexpr int S = kColumnAlwaysShown;

// The start-up system: hoods 10, 20, 30, 40 on mains 140, 240, 340, the
// air-cleaning device 630, the fan chain 639, 640, 641; default inputs.
class InputTableTest : public ::testing::Test {
protected:
    void SetUp() override { testing::BuildStartUpSystem(); }
    testing::FakeUi ui;
};

// ---- columns ----

struct ColumnCase {
    int col;
    const char* title;
    int width;
    int group;
    bool display;
    Int varNo;
};

// Written from the column table of the schematic's duct input table.
const ColumnCase kSchematicColumns[] = {
    {0, "ID", 490, S, true, 0},         {1, "Type", 1050, S, true, 0},
    {2, "Shape", 770, S, false, 0},     {3, "Init.Dia.", 700, S, true, 0},
    {4, "Fix Dia", 595, S, false, 0},   {5, "Dia", 630, S, false, 313},
    {6, "Width", 700, S, false, 314},   {7, "Tduct", 630, 1, false, 344},
    {8, "Hum.Rat.", 770, 1, false, 343}, {9, "", 3, H, true, 0},
    {10, "Q basis", 1225, S, false, 0}, {11, "min.Q", 770, S, false, 301},
    {12, "%minQ", 770, 4, true, 0},     {13, "min.Vd", 770, S, false, 307},
    {14, "%minVd", 770, 4, true, 0},    {15, "spVtake", 840, 3, false, 348},
    {16, "spDtake", 840, 3, false, 349}, {17, "", 3, H, true, 0},
    {18, "min.SPH", 840, 3, false, 347}, {19, "", 7, H, true, 0},
    {20, "Fhood", 735, S, false, 319},  {21, "SPfilter", 735, S, false, 332},
    {22, "Slot basis", 840, 0, false, 0}, {23, "Nslot", 700, 0, false, 311},
    {24, "Lslot", 700, 0, false, 316},  {25, "Hslot", 700, 0, false, 321},
    {26, "Vslot", 700, 0, false, 309},  {27, "SPslot", 700, 0, false, 331},
    {28, "Fslot", 700, 0, false, 320},  {29, "Length", 700, S, false, 317},
    {30, "Lflex", 7, H, true, 317},     {31, "Rough", 595, 2, false, 330},
    {32, "Gauge", 595, 2, false, 0},    {33, "Felbow", 595, S, false, 318},
    {34, "15Elb", 630, S, false, 0},    {35, "30Elb", 630, S, false, 0},
    {36, "45Elb", 630, S, false, 0},    {37, "60Elb", 630, S, false, 0},
    {38, "75Elb", 630, S, false, 0},    {39, "90Elb", 630, S, false, 0},
    {40, "NoEq90", 700, S, true, 0},    {41, "Fmisc", 595, S, false, 322},
    {42, "", 3, H, true, 0},            {43, "LatAngle", 700, S, false, 0},
    {44, "SPh", 560, 5, false, 338},    {45, "SPend", 630, 5, false, 339},
    {46, "Vmeas", 630, 5, false, 310},  {47, "Comments and warnings", 10500, S, true, 0},
};

TEST_F(InputTableTest, SchematicColumns) {
    ASSERT_EQ(InputTableColumnCount(kSchematic), 48);
    for (const ColumnCase& c : kSchematicColumns) {
        const InputTableColumn col = FnInputTableColumn(kSchematic, c.col);
        EXPECT_EQ(col.title, c.title) << c.col;
        EXPECT_EQ(col.widthTwips, c.width) << c.col;
        EXPECT_EQ(col.group, c.group) << c.col;
        EXPECT_EQ(col.displayOnly, c.display) << c.col;
        EXPECT_EQ(FnInputTableVariableNo(c.col), c.varNo) << c.col;
        EXPECT_FALSE(col.italic) << c.col;
    }
    EXPECT_EQ(FnInputTableVariableNo(0), 0);
    EXPECT_EQ(FnInputTableVariableNo(47), 0);
}

// The group captions of row 0, with the slot group hidden and shown.
TEST_F(InputTableTest, GroupCaptionsFollowTheSlotGroup) {
    struct Span { int first, last; const char* caption; };
    const Span fixed[] = {{0, 1, "Type"}, {2, 6, "Duct cross-section"}, {7, 9, "Psychrometrics"},
                          {10, 12, "Airflow"}, {13, 14, "Velocity"}, {15, 19, "Airflow Estimate"},
                          {20, 21, "Hood losses"}, {33, 41, "Elbows"}, {42, 43, "Junction"},
                          {44, 46, "Measured values"}, {47, 47, "Description"}};
    auto check = [](InputTableKind kind, const std::vector<Span>& spans) {
        for (const Span& s : spans)
            for (int c = s.first; c <= s.last; ++c)
                EXPECT_EQ(FnInputTableColumn(kind, c).groupCaption, s.caption) << c;
    };
    for (InputTableKind kind : {kSchematic, kQuick}) {
        check(kind, {std::begin(fixed), std::end(fixed)});
        ColumnGroupSwitch(0) = 0;
        check(kind, {{22, 32, "Duct"}});
    }
    ColumnGroupSwitch(0) = kTrue;
    check(kSchematic, {{22, 28, "Slot/plenum"}, {29, 32, "Duct"}});
    check(kQuick, {{22, 31, "Slot/plenum"}, {32, 32, "Duct"}});
}

TEST_F(InputTableTest, FirstStartHidesAllSixGroups) {
    for (int k = 0; k < 6; ++k) ColumnGroupSwitch(k) = 0;
    std::vector<int> shown;
    for (int c = 0; c < 48; ++c)
        if (FnInputTableColumnShown(kSchematic, c)) shown.push_back(c);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 10, 11, 13, 20, 21, 29, 33, 34, 35, 36, 37, 38, 39,
                                       40, 41, 43, 47}));
    // Each switch shows exactly its own columns.
    const std::vector<std::vector<int>> groups = {
        {22, 23, 24, 25, 26, 27, 28}, {7, 8}, {31, 32}, {15, 16, 18}, {12, 14}, {44, 45, 46}};
    for (int k = 0; k < 6; ++k) {
        ColumnGroupSwitch(k) = kTrue;
        std::vector<int> added;
        for (int c = 0; c < 48; ++c)
            if (FnInputTableColumnShown(kSchematic, c) && std::find(shown.begin(), shown.end(), c) == shown.end())
                added.push_back(c);
        EXPECT_EQ(added, groups[static_cast<size_t>(k)]) << k;
        ColumnGroupSwitch(k) = 0;
    }
}

TEST_F(InputTableTest, QuickInputColumnsNameTheirUnits) {
    ASSERT_EQ(InputTableColumnCount(kQuick), 49);
    struct Case { int col; const char* ip; int widthIP; const char* si; int widthSI; };
    const Case cases[] = {
        {24, "Lslot, in", 770, "Lslot, cm", 700}, {25, "Hslot, in", 770, "Hslot, cm", 700},
        {29, "Length, ft", 770, "Length, m", 700}, {30, "Lflex, ft", 7, "Lflex, m", 700},
        {31, "Rough, ft", 805, "Rough, mm", 700},  {43, "LatAngle\u00B0", 805, "LatAngle\u00B0", 805},
        {5, "Dia", 630, "Dia", 630},
    };
    for (const Case& c : cases) {
        g.SIUnits = 0;
        EXPECT_EQ(FnInputTableColumn(kQuick, c.col).title, c.ip);
        EXPECT_EQ(FnInputTableColumn(kQuick, c.col).widthTwips, c.widthIP) << c.col;
        g.SIUnits = kTrue;
        EXPECT_EQ(FnInputTableColumn(kQuick, c.col).title, c.si);
        EXPECT_EQ(FnInputTableColumn(kQuick, c.col).widthTwips, c.widthSI) << c.col;
    }
    // Results in italics; the repeated comments column stays hidden.
    for (int c : {0, 1, 3, 12, 14, 40, 47}) EXPECT_TRUE(FnInputTableColumn(kQuick, c).italic) << c;
    EXPECT_FALSE(FnInputTableColumn(kQuick, 5).italic);
    EXPECT_FALSE(FnInputTableColumnShown(kQuick, 48));
    EXPECT_EQ(FnHideColumnsCaption(kQuick, 0), "Hide hood slot data");
    EXPECT_EQ(FnHideColumnsCaption(kSchematic, 5), "Hide measured value");
}

// ---- rows ----

TEST_F(InputTableTest, ListedDucts) {
    EXPECT_EQ(InputTableIds(kSchematic, 10), (std::vector<Int>{10}));
    EXPECT_EQ(InputTableIds(kSchematic, 639), (std::vector<Int>{639}));
    EXPECT_EQ(InputTableIds(kSchematic, 641), (std::vector<Int>{641}));
    EXPECT_TRUE(InputTableIds(kSchematic, 630).empty());  // the air-cleaning device
    EXPECT_TRUE(InputTableIds(kSchematic, 640).empty());  // the fan
    EXPECT_TRUE(InputTableIds(kSchematic, 55).empty());   // not in use
    EXPECT_TRUE(InputTableIds(kSchematic, 1001).empty());
    EXPECT_EQ(InputTableIds(kQuick, 0), (std::vector<Int>{10, 20, 30, 40, 140, 240, 340, 639, 641}));
}

// Hood 10 (999 cfm, 7 in., 3000 fpm, 70 F, 0.008 lb/lb, Fhood 1.25, gauge
// 20, Felbow 0.19) and main 140 (10 in.), duct 639 and 641 (18 in., 2400 fpm).
// Ideal diameters, 24·sqrt(Q·(1 + 0.008·28.94/18)/Vt/π): hood 10 at 999 cfm
// 7.864 in. = 199.7 mm; main 140 at 2000 cfm 11.13 in. = 282.6 mm; duct 639
// at 4000 cfm and 2400 fpm 17.59 in. = 446.9 mm.
TEST_F(InputTableTest, CellTextsInBothUnitSystems) {
    g.Qdry[10] = 999;
    g.Qdry[140] = 2000;
    g.Qdry[639] = 4000;
    struct Case { Int id; int col; const char* ip; const char* si; };
    const Case cases[] = {
        {10, 0, " 10", " 10"}, {10, 1, "Branch     ", "Branch     "}, {10, 2, "Round", "Round"},
        {10, 3, "7.86", "200"}, {10, 4, "", ""}, {10, 5, "7.0", "177.8"}, {10, 6, "n/a", "n/a"},
        {10, 7, "70", "21"}, {10, 8, "0.008", "0.008"}, {10, 9, "", ""},
        {10, 10, "dry air at NTP", "dry air at NTP"}, {10, 11, "999", "0.47"}, {10, 13, "3000", "15.2"},
        {10, 15, "0", "0"}, {10, 16, "0", "0"}, {10, 18, "0", "0"}, {10, 20, "0.25", "0.25"},
        {10, 21, "0", "0"}, {10, 22, "no slot", "no slot"}, {10, 23, "----", "----"}, {10, 28, "----", "----"},
        {10, 29, "0", "0"}, {10, 30, "0", "0"}, {10, 31, "0.0004", "0.122"}, {10, 32, " 20", " 20"},
        {10, 33, "0.19", "0.19"}, {10, 34, "0", "0"}, {10, 39, "0", "0"}, {10, 40, "0", "0"},
        {10, 41, "0", "0"}, {10, 43, "0", "0"}, {10, 44, "0", "0"}, {10, 46, "0", "0"},
        {140, 0, " 140", " 140"}, {140, 1, "Submain    ", "Submain    "}, {140, 3, "11.1", "283"},
        {140, 5, "10.0", "254.0"}, {140, 10, "----", "----"}, {140, 11, "----", "----"},
        {140, 15, "---", "---"}, {140, 16, "---", "---"}, {140, 18, "----", "----"}, {140, 20, "----", "----"},
        {140, 21, "----", "----"}, {140, 22, "----", "----"},
        {639, 0, " 639", " 639"}, {639, 1, "Fan Inlet  ", "Fan Inlet  "}, {639, 3, "17.6", "447"},
        {639, 5, "18.0", "457.2"}, {639, 13, "2400", "12.2"}, {639, 11, "----", "----"},
        // The duct into the fan follows the air-cleaning device: it shows its hood coefficient.
        {639, 20, "0.25", "0.25"},
        {641, 0, " 641", " 641"}, {641, 1, "FanExhaust ", "FanExhaust "}, {641, 20, "----", "----"},
        {641, 15, "---", "---"},
    };
    for (Flag si : {Flag{0}, kTrue}) {
        g.SIUnits = si;
        for (const Case& c : cases) {
            const auto texts = InputTableRowTexts(kSchematic, c.id);
            ASSERT_EQ(texts.size(), 48u);
            EXPECT_EQ(texts[static_cast<size_t>(c.col)], si ? c.si : c.ip) << "ID " << c.id << " col " << c.col;
        }
        // The percentages and the comments are the display texts of the duct.
        const auto texts = InputTableRowTexts(kSchematic, 10);
        EXPECT_EQ(texts[12], FnDisplayValueText(10, 10, g.ShowStandardAir));
        EXPECT_EQ(texts[14], FnDisplayValueText(10, 20, g.ShowStandardAir));
        EXPECT_NE(texts[47].find("ZERO length"), std::string::npos);
    }
}

TEST_F(InputTableTest, CellTextsOfSpecialCases) {
    // Rectangular, fixed, with slots and take-off data, a negative filter
    // loss, a hood coefficient of 0.
    g.Shape[20] = 2;
    g.Width[20] = 16;
    g.FixedSize[20] = kTrue;
    g.SlotComputedVariable[20] = 3;
    g.Nslot[20] = 2;
    g.Lslot[20] = 36;
    g.Hslot[20] = 1.5f;
    g.SPslot[20] = -0.75f;
    g.Fslot[20] = -1.78f;
    g.SPfixed[20] = -0.5f;
    g.Fhood[20] = 0;
    g.TakeoffVelocity[20] = 3500;
    g.TakeoffDiameter[20] = 6;
    g.Ga[20] = -18;
    g.NEL90[20] = 2;
    g.NEL45[20] = 1;
    g.EntryAngle[20] = 30;
    g.Qdry[30] = 0;
    auto t = InputTableRowTexts(kSchematic, 20);
    EXPECT_EQ(t[2], "Rectangular");
    EXPECT_EQ(t[6], "16.0");
    EXPECT_TRUE(FnInputTableFixedSizeChecked(20));
    EXPECT_FALSE(FnInputTableFixedSizeChecked(10));
    EXPECT_EQ(t[4], "");
    EXPECT_EQ(t[15], "3500");
    EXPECT_EQ(t[16], "6");
    EXPECT_EQ(t[20], "0");
    EXPECT_EQ(t[21], "0.5");
    EXPECT_EQ(t[22], "Vslot");
    EXPECT_EQ(t[23], "2.0");
    EXPECT_EQ(t[24], "36.0");
    EXPECT_EQ(t[25], "1.5");
    EXPECT_EQ(t[27], "0.75");
    EXPECT_EQ(t[28], "1.78");
    EXPECT_EQ(t[32], "-18");
    EXPECT_EQ(t[36], "1");
    EXPECT_EQ(t[39], "2");
    EXPECT_EQ(t[40], "2.5");  // (45·1 + 90·2) / 90
    EXPECT_EQ(t[43], "30");
    EXPECT_EQ(InputTableRowTexts(kSchematic, 30)[3], "9.99");  // no airflow

    // Quick Inputs writes several of them sign-padded or plain the other way round.
    t = InputTableRowTexts(kQuick, 20);
    ASSERT_EQ(t.size(), 49u);
    EXPECT_EQ(t[0], "20");
    EXPECT_EQ(t[15], " 3500");
    EXPECT_EQ(t[32], "-18");
    EXPECT_EQ(t[39], " 2");
    EXPECT_EQ(t[43], " 30");
    EXPECT_EQ(t[48], t[47]);

    // In S.I. the take-off shows m/s and mm: 3500 fpm = 17.78 m/s, 6 in. = 152.4 mm.
    g.SIUnits = kTrue;
    t = InputTableRowTexts(kSchematic, 20);
    EXPECT_NEAR(std::stod(t[15]), 17.78, 0.005);
    EXPECT_EQ(t[16], "152.4");
    EXPECT_EQ(t[24], FnFormatValue(914.4f, 5, 0));  // 36 in. in mm
}

// A fill stores nothing: a round duct's width left over shows as none and
// stays (the user's edit of the duct clears it, not a look), and a density
// factor below 0.1 stays as it is.
TEST_F(InputTableTest, FillStoresNothing) {
    g.Width[10] = 5;
    g.DenF[10] = 0.05f;
    const std::unique_ptr<Store> before = SnapshotStore();
    for (InputTableKind kind : {kSchematic, InputTableKind::QuickInputs}) {
        const std::vector<std::string> texts = InputTableRowTexts(kind, 10);
        EXPECT_EQ(texts[6], "n/a");
    }
    EXPECT_EQ(testing::StoreDifferenceText(*before, *SnapshotStore()), "");
}

// ---- lists ----

TEST_F(InputTableTest, FixedLists) {
    EXPECT_EQ(FnInputTableList(kSchematic, 2, 10), "round|rectangular|flat oval");
    EXPECT_EQ(FnInputTableList(kSchematic, 10, 10), "dry air at NTP|Qaltitude|Q in duct|measured velocity");
    EXPECT_EQ(FnInputTableList(kSchematic, 23, 10), "0|1|2|3|4|5|6|7|8|9|10");
    EXPECT_EQ(FnInputTableList(kSchematic, 37, 10), "0|1|2|3|4|5|6|7");
    EXPECT_EQ(FnInputTableList(kSchematic, 22, 10),
              "no slots - 0|Lslot computed by Tarmelo - 1|Hslot computed by Tarmelo - 2|Vslot computed by Tarmelo - 3");
    // Defaults head the hood and gauge lists: plain on the schematic,
    // sign-padded on Quick Inputs.
    g.Fhood[0] = 1.25f;
    g.Ga[0] = 20;
    const std::string hoods =
        "  default|0  none|.15  30-degree taper|.20  45-degree conical taper|.25  45-degree rectangular taper|"
        ".40  elbow hood|.50  flanged|.93  naked duct|input Fh value|";
    EXPECT_EQ(FnInputTableList(kSchematic, 20, 10), "0.25" + hoods);
    EXPECT_EQ(FnInputTableList(kQuick, 20, 10), " .25" + hoods);
    const std::string gauges = "|0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|-1|-2|-3|-4|-5|-6"
                               "|-7|-8|-9|-10|-11|-12|-13|-14|-15|-16|-17|-18|-19|-20|-21|-22|-23|-24";
    EXPECT_EQ(FnInputTableList(kSchematic, 32, 10), "20" + gauges);
    EXPECT_EQ(FnInputTableList(kQuick, 32, 10), " 20" + gauges);
    EXPECT_EQ(FnInputTableList(kSchematic, 6, 10), "");
}

TEST_F(InputTableTest, RoughnessListHasTwoColumns) {
    g.Roughness[0] = 0.0004f;
    const std::string list = FnInputTableList(kSchematic, 31, 10);
    EXPECT_EQ(list.substr(0, list.find('|')), "0.0004\tdefault value");
    int items = 1;
    for (char c : list) items += c == '|';
    EXPECT_EQ(items, 11);  // the default and classes 3 to 12
    EXPECT_NE(list.find("|" + FnFormatValue(g.RoughnessValues[3], 8, 3) + "\t" + g.RoughnessNames[3] + "|"),
              std::string::npos);
    EXPECT_EQ(list.back(), g.RoughnessNames[12].back());
    g.SIUnits = kTrue;  // 0.0004 ft = 0.122 mm
    EXPECT_EQ(FnInputTableList(kSchematic, 31, 10).substr(0, 6), "0.122\t");
}

TEST_F(InputTableTest, DiameterListEndsAtTheFirstUnusableEntry) {
    for (int k = 1; k <= 140; ++k) g.AvailableDiameters[k] = static_cast<Single>(k);
    auto items = [](const std::string& list) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t bar = list.find('|'); bar != std::string::npos; bar = list.find('|', start)) {
            out.push_back(list.substr(start, bar - start));
            start = bar + 1;
        }
        return out;
    };
    // 78 entries at most, after the suggested size; the last item asks.
    auto list = items(FnInputTableList(kSchematic, 5, 10));
    ASSERT_EQ(list.size(), 80u);
    EXPECT_EQ(list[1], "1.0");
    EXPECT_EQ(list[78], "78.0");
    EXPECT_EQ(list[79], "input diameter directly");
    g.AvailableDiameters[40] = 999;
    EXPECT_EQ(items(FnInputTableList(kSchematic, 5, 10)).size(), 41u);
    g.AvailableDiameters[40] = 180;
    EXPECT_EQ(items(FnInputTableList(kSchematic, 5, 10)).size(), 41u);
    g.AvailableDiameters[3] = 0;
    EXPECT_EQ(items(FnInputTableList(kSchematic, 5, 10)).size(), 4u);
    // In S.I. the list and its head are in mm.
    g.SIUnits = kTrue;
    list = items(FnInputTableList(kSchematic, 5, 10));
    EXPECT_EQ(list[1], "25.4");
    g.CurrentId = 10;
    EXPECT_GT(std::stod(list.front()), 25);
}

TEST_F(InputTableTest, ElbowAndAngleListsFollowTheRowsDuct) {
    g.Fel[10] = 0.19f;
    g.Fel[0] = 0.13f;
    EXPECT_EQ(FnInputTableList(kSchematic, 33, 10).substr(0, 16), "0.19|.02  bellmo");
    EXPECT_EQ(FnInputTableList(kQuick, 33, 10).substr(0, 5), " .13|");
    g.Shape[10] = 2;
    EXPECT_EQ(FnInputTableList(kSchematic, 33, 10), "");
    // Hood 10 continues main 140 straight; hood 20 enters it as a branch.
    EXPECT_EQ(FnInputTableList(kSchematic, 43, 10), "");
    EXPECT_EQ(FnInputTableList(kSchematic, 43, 20), "15|30|45|60|75|90");
}

// ---- colours ----

TEST_F(InputTableTest, VerdictColours) {
    const CellColours blackOnWhite{false, 0, 0xFFFFFF};
    auto same = [](const CellColours& a, const CellColours& b) {
        return a.keep == b.keep && (a.keep || (a.fore == b.fore && a.back == b.back));
    };
    auto colours = InputTableRowColours(kSchematic, 10);
    ASSERT_EQ(colours.size(), 48u);
    EXPECT_TRUE(same(colours[4], blackOnWhite));
    EXPECT_TRUE(same(colours[5], blackOnWhite));   // 7 in. is listed
    EXPECT_TRUE(same(colours[6], blackOnWhite));   // round: width not judged
    EXPECT_TRUE(colours[15].keep);                 // hood without take-off data
    EXPECT_TRUE(colours[16].keep);
    EXPECT_TRUE(same(colours[13], blackOnWhite));  // 3000 fpm is typical

    g.Vt[10] = 1000;  // below the typical 1500: red on white
    EXPECT_TRUE(same(InputTableRowColours(kSchematic, 10)[13], CellColours{false, 0x0000FF, 0xFFFFFF}));
    g.Vt[10] = 100;  // below the absolute 300: white on red
    EXPECT_TRUE(same(InputTableRowColours(kSchematic, 10)[13], CellColours{false, 0xFFFFFF, 0x0000FF}));
    g.Dia[10] = 7.3f;  // not on the list of available diameters
    EXPECT_TRUE(same(InputTableRowColours(kSchematic, 10)[5], CellColours{false, 0xFFFFFF, 0x0000FF}));
    g.TakeoffVelocity[10] = 99999;  // now both take-off cells are judged
    colours = InputTableRowColours(kSchematic, 10);
    EXPECT_FALSE(colours[15].keep);
    EXPECT_FALSE(colours[16].keep);

    // A main: its airflow, hood and take-off cells are never judged.
    g.Qinput[140] = -5;
    colours = InputTableRowColours(kSchematic, 140);
    for (int c : {11, 15, 16, 20}) EXPECT_TRUE(same(colours[static_cast<size_t>(c)], blackOnWhite)) << c;
    EXPECT_EQ(InputTableRowColours(kQuick, 140).size(), 49u);
}

// ---- edits ----

TEST_F(InputTableTest, ShapeEdits) {
    g.Dia[10] = 12;
    g.Width[10] = 0;
    StoreInputTableEdit(kSchematic, 10, 2, "rectangular");
    EXPECT_EQ(g.Shape[10], 2);
    EXPECT_EQ(g.Width[10], 12);
    EXPECT_EQ(g.FixedSize[10], kTrue);
    StoreInputTableEdit(kSchematic, 10, 2, "round");
    EXPECT_EQ(g.Shape[10], 1);
    EXPECT_EQ(g.Width[10], 0);
    EXPECT_EQ(g.FixedSize[10], kTrue);
    EXPECT_EQ(g.CurrentId, 10);
}

// A text that names no shape (an emptied cell, a number, "nan") keeps the
// duct's shape and says why: it had stored shape 0, and a rectangular duct
// turned round and lost its width (area 0.694 -> 0.545 ft2).
TEST_F(InputTableTest, ATextThatNamesNoShapeKeepsTheShape) {
    g.Shape[20] = 2;
    g.Dia[20] = 10;
    g.Width[20] = 10;
    for (const char* typed : {"", "12", "nan", "oblong"}) {
        ui.messages.clear();
        const InputTableEdit e = StoreInputTableEdit(kSchematic, 20, 2, typed);
        EXPECT_FALSE(e.stored) << typed;
        EXPECT_EQ(g.Shape[20], 2) << typed;
        EXPECT_EQ(g.Width[20], 10) << typed;
        ASSERT_EQ(ui.messages.size(), 1u) << typed;
        EXPECT_EQ(ui.messages[0].prompt, "Shape of duct 20 must be round, rectangular or flat oval. \"" +
                                             std::string(typed) + "\" was not stored; it stays as it was.");
    }
    EXPECT_TRUE(StoreInputTableEdit(kSchematic, 20, 2, "Flat oval").stored);
    EXPECT_EQ(g.Shape[20], 3);
}

TEST_F(InputTableTest, WidthEdits) {
    InputTableEdit e = StoreInputTableEdit(kSchematic, 20, 6, "8");
    EXPECT_EQ(g.Width[20], 8);
    EXPECT_EQ(g.Shape[20], 2);
    EXPECT_EQ(g.FixedSize[20], kTrue);
    EXPECT_EQ(e.toolTip.rfind("Duct 20: ", 0), 0u);
    // Not a hood end: only the size becomes fixed.
    e = StoreInputTableEdit(kSchematic, 140, 6, "8");
    EXPECT_EQ(g.Width[140], 0);
    EXPECT_EQ(g.FixedSize[140], kTrue);
    EXPECT_EQ(e.toolTip, "Duct 140: ");
    EXPECT_FALSE(e.coloured);
}

TEST_F(InputTableTest, HoodCoefficientFromTheListOrTheInputBox) {
    StoreInputTableEdit(kSchematic, 20, 20, ".15  30-degree taper");
    EXPECT_FLOAT_EQ(g.Fhood[20], 1.15f);
    ui.inputs.push_back("0.3");
    StoreInputTableEdit(kSchematic, 20, 20, "input Fh value");
    ASSERT_EQ(ui.inputPrompts.size(), 1u);
    EXPECT_EQ(ui.inputPrompts[0], "input Fh value for Branch 20");
    EXPECT_FLOAT_EQ(g.Fhood[20], 1.3f);
    // A cancelled input box (an empty answer) changes nothing.
    for (const char* answer : {"", "  "}) {
        ui.inputs.push_back(answer);
        const InputTableEdit e = StoreInputTableEdit(kSchematic, 20, 20, "input Fh value");
        EXPECT_FALSE(e.stored);
        EXPECT_FLOAT_EQ(g.Fhood[20], 1.3f);
        g.Dia[140] = 11;
        ui.inputs.push_back(answer);
        EXPECT_FALSE(StoreInputTableEdit(kSchematic, 140, 5, "input diameter directly").stored);
        EXPECT_FLOAT_EQ(g.Dia[140], 11);
    }
    ui.inputs.push_back("12");
    EXPECT_TRUE(StoreInputTableEdit(kSchematic, 140, 5, "input diameter directly").stored);
    EXPECT_FLOAT_EQ(g.Dia[140], 12);
}

TEST_F(InputTableTest, ExpectedHoodSuctionDecidesTheHoodCoefficient) {
    g.SPfixed[20] = 0;
    g.SPslot[20] = 0;
    g.VP[20] = 0.8f;
    StoreInputTableEdit(kSchematic, 20, 18, "2");
    EXPECT_FLOAT_EQ(g.Fhood[20], 2.5f);
    EXPECT_FLOAT_EQ(g.ExpectedSPH[20], 2);
    // A typed Fhood is replaced at once while the expected suction holds.
    g.VP[20] = 0.8f;
    StoreInputTableEdit(kSchematic, 20, 20, "0.4");
    EXPECT_FLOAT_EQ(g.Fhood[20], 2.5f);
    // 0.5 / 0.8 is below 1: the expected suction is dropped, Fhood stays.
    g.VP[20] = 0.8f;
    StoreInputTableEdit(kSchematic, 20, 18, "0.5");
    EXPECT_EQ(g.ExpectedSPH[20], 0);
    EXPECT_FLOAT_EQ(g.Fhood[20], 2.5f);
}

TEST_F(InputTableTest, TakeoffGivesTheAirflow) {
    const Single before = g.Qinput[20];
    StoreInputTableEdit(kSchematic, 20, 16, "6");
    EXPECT_EQ(g.Qinput[20], before);  // the velocity is still 0
    StoreInputTableEdit(kSchematic, 20, 15, "3500");
    EXPECT_NEAR(g.Qinput[20], 3.141592654 * 0.0625 * 3500, 0.01);  // 687.2 cfm
    EXPECT_EQ(g.Qinputbasis[20], 2);
}

// A humidity ratio or a duct temperature typed leaves the humidity ratio
// the given value besides the temperature (a ratio typed had been put back
// at once to the ratio of the duct's old relative humidity: 0.01 became 0
// on a duct without one).
TEST_F(InputTableTest, PsychrometricPair) {
    g.PsychInputPair[20] = 0;
    g.RelHum[20] = 0;
    StoreInputTableEdit(kSchematic, 20, 8, "0.01");
    EXPECT_EQ(g.PsychInputPair[20], 4);
    EXPECT_FLOAT_EQ(g.H2O[20], 0.01f);
    EXPECT_GT(g.RelHum[20], 0);
    StoreInputTableEdit(kSchematic, 20, 7, "150");
    EXPECT_EQ(g.PsychInputPair[20], 4);
    EXPECT_FLOAT_EQ(g.Tdb[20], 150);
    EXPECT_FLOAT_EQ(g.H2O[20], 0.01f);
}

// A duct temperature is held to -50..475 F; a humidity ratio above the cap
// for the duct's temperature becomes 0.99 x the cap, and the user is told.
TEST_F(InputTableTest, TemperatureHeldAndHumidityCapped) {
    g.Tdb[20] = 70;
    StoreInputTableEdit(kQuick, 20, 7, "500");
    EXPECT_FLOAT_EQ(g.Tdb[20], 475);
    StoreInputTableEdit(kQuick, 20, 7, "-60");
    EXPECT_FLOAT_EQ(g.Tdb[20], -50);
    StoreInputTableEdit(kQuick, 20, 7, "70");
    const Single cap = FnMaxAllowedHumidityRatio(20);
    ui.messages.clear();
    const InputTableEdit e = StoreInputTableEdit(kQuick, 20, 8, "0.9");
    EXPECT_TRUE(e.stored);
    EXPECT_FLOAT_EQ(g.H2O[20], 0.99f * cap);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "Humidity mass ratio value of  .9 exceeds maximum allowed input of " + Str(cap) +
                                         " for this temperature. Tarmelo will substitute the maximum allowed value "
                                         "for your input.");
}

TEST_F(InputTableTest, SiValuesAreStoredInInchPound) {
    g.SIUnits = kTrue;
    StoreInputTableEdit(kSchematic, 20, 5, "300");  // mm
    EXPECT_NEAR(g.Dia[20], 11.811, 0.001);
    EXPECT_EQ(g.FixedSize[20], kTrue);
    StoreInputTableEdit(kSchematic, 20, 29, "3");  // m
    EXPECT_NEAR(g.Length[20], 9.8425, 0.001);
    StoreInputTableEdit(kSchematic, 20, 11, "0.5");  // m3/s
    EXPECT_NEAR(g.Qinput[20], 1059.4, 0.1);
}

// A minus sign is read, never dropped: where the quantity may be negative
// (a gauge, a duct temperature, Fmisc) it is stored, below the limit all the
// same; elsewhere it is refused with the shared message ("-3" had stored a
// length of 3 ft).
TEST_F(InputTableTest, AMinusSignIsReadNotDropped) {
    struct Case {
        int col;
        const char* typed;
        const char* message;  // "" when stored
    };
    const Case cases[] = {
        {32, "-3", ""},
        {7, "-7", ""},
        {41, "-0.5", ""},
        {41, "-7", ""},  // below -1: stored and flagged
        {29, "-3", "Length of duct 20 cannot be negative. \"-3\" was not stored; it stays as it was."},
        {33, "-0.1", "Felbow of duct 20 cannot be negative. \"-0.1\" was not stored; it stays as it was."},
        {20, "-0.5", "Fhood of duct 20 cannot be negative. \"-0.5\" was not stored; it stays as it was."},
        {21, "-0.5", "SPfilter of duct 20 cannot be negative. \"-0.5\" was not stored; it stays as it was."},
        {31, "-0.0003", "Rough of duct 20 cannot be negative. \"-0.0003\" was not stored; it stays as it was."},
        {8, "-0.01", "Hum.Rat. of duct 20 cannot be negative. \"-0.01\" was not stored; it stays as it was."},
        {15, "-3000", "SpVtake of duct 20 cannot be negative. \"-3000\" was not stored; it stays as it was."},
        {45, "-2", ""},  // a reading of a suction gauge: its magnitude, as every table of readings takes it
        {5, "-12", "Dia of duct 20 cannot be negative. \"-12\" was not stored; it stays as it was."},
        {43, "-30", "LatAngle of duct 20 cannot be negative. \"-30\" was not stored; it stays as it was."},
        {39, "-2", kNegativeElbowCountMessage},
    };
    for (const Case& c : cases) {
        const Store before = g;
        ui.messages.clear();
        EXPECT_EQ(FnInputTableRefusal(c.col, 20, c.typed), c.message) << c.col << " " << c.typed;
        const InputTableEdit e = StoreInputTableEdit(kSchematic, 20, c.col, c.typed);
        EXPECT_EQ(e.stored, *c.message == 0) << c.col << " " << c.typed;
        if (*c.message) {
            EXPECT_TRUE(g == before) << c.col << " " << c.typed;
            ASSERT_EQ(ui.messages.size(), 1u) << c.col << " " << c.typed;
            EXPECT_EQ(ui.messages[0].prompt, c.message);
        }
    }
    EXPECT_EQ(g.Ga[20], -3);
    EXPECT_FLOAT_EQ(g.Tdb[20], -7);
    EXPECT_FLOAT_EQ(g.Fmisc[20], -7);
    EXPECT_FLOAT_EQ(g.MeasSPend[20], 2);
    // An emptied cell stores 0.
    const InputTableEdit e = StoreInputTableEdit(kSchematic, 20, 29, "");
    EXPECT_EQ(g.Length[20], 0);
    EXPECT_TRUE(e.stored);
    EXPECT_TRUE(e.coloured);
}

// An elbow count is any whole count, rounded halves to the even one (15 or
// more had been refused). Only a count the system cannot be computed with is
// refused, with the reason, and the counts stay: one that no 16-bit whole
// number holds, or whose turning angles add up beyond one (400 elbows of 90
// degrees are 36000 degrees). A negative count stays refused. Both tables
// take counts alike.
TEST_F(InputTableTest, AnElbowCountIsAnyWholeCountWhoseDegreesAddUp) {
    const std::string overflow = FnUncomputableMessage("400", "90Elb of duct 20", kErrOverflow);
    struct Case {
        int col;
        const char* typed;
        Int count;  // -1: refused, the count before stays
        std::string message;
    };
    const Case cases[] = {
        {39, "20", 20, ""},
        {39, "2.5", 2, ""},
        {39, "3.5", 4, ""},
        {39, "14.5", 14, ""},
        {39, "", 0, ""},
        {39, "364", 364, ""},  // 32760 degrees
        {39, "400", -1, overflow},
        {39, "40000", -1, FnUncomputableMessage("40000", "90Elb of duct 20", kErrOverflow)},
        {39, "-2", -1, kNegativeElbowCountMessage},
        {34, "2184", 2184, ""},  // 32760 degrees of 15
        {34, "2185", -1, FnUncomputableMessage("2185", "15Elb of duct 20", kErrOverflow)},
    };
    for (const InputTableKind kind : {kSchematic, kQuick}) {
        for (const Case& c : cases) {
            for (int k = 0; k < 6; ++k) ElbowCountOfAngle(k, 20) = 0;
            ElbowCountOfAngle(c.col - 34, 20) = 7;
            const Store before = g;
            ui.messages.clear();
            const InputTableEdit e = StoreInputTableEdit(kind, 20, c.col, c.typed);
            const std::string name = std::to_string(c.col) + " " + c.typed;
            if (c.count >= 0) {
                EXPECT_TRUE(e.stored) << name;
                EXPECT_EQ(ElbowCountOfAngle(c.col - 34, 20), c.count) << name;
                EXPECT_TRUE(ui.messages.empty()) << name;
            } else {
                EXPECT_FALSE(e.stored) << name;
                EXPECT_TRUE(g == before) << name;
                ASSERT_EQ(ui.messages.size(), 1u) << name;
                EXPECT_EQ(ui.messages[0].prompt, c.message) << name;
            }
        }
    }
    // Counts of several angles add up: 300 x 90 and 100 x 60 are 33000 degrees.
    for (int k = 0; k < 6; ++k) ElbowCountOfAngle(k, 20) = 0;
    StoreInputTableEdit(kSchematic, 20, 39, "300");
    EXPECT_EQ(g.NEL90[20], 300);
    ui.messages.clear();
    StoreInputTableEdit(kSchematic, 20, 37, "100");
    EXPECT_EQ(g.NEL60[20], 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, FnUncomputableMessage("100", "60Elb of duct 20", kErrOverflow));
}

// Every typed number is read whole, as every entry of the program reads
// one (Fhood, Felbow and roughness read 4 or 8 characters: "1,000" stored a
// Felbow of 100, 99999999999 a roughness of 9999 or 1e8), and stored even
// outside its variable's limits: the cell shows the verdict, white on red
// beyond the absolute limits, red on white beyond the typical range, with
// the verdict's text in the tool tip (these values had been refused). Only
// a number no stored value can hold is refused (40 to 308 digits were
// stored as infinite).
TEST_F(InputTableTest, ATypedNumberIsReadWholeAndJudged) {
    constexpr long kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlack = 0;
    struct Case {
        int col;
        const char* typed;
        Single* stored;  // nullptr: refused as too large
        Single expected;
        long fore, back;
        const char* toolTip;
    };
    const std::string billion = "1" + std::string(9, '0');  // far beyond the limits, and the system computes
    const std::string forty = "1" + std::string(39, '0');        // 1e39: none does
    const std::string fourHundred = "9" + std::string(399, '9');
    const Case cases[] = {
        {33, "1,000", &g.Fel[20], 1000, kWhite, kRed, "Duct 20: Felbow must NOT exceed 2.0"},
        {33, "0.125", &g.Fel[20], 0.125f, kBlack, kWhite, "Duct 20: OK"},
        {20, "1,000", &g.Fhood[20], 1001, kRed, kWhite, "Duct 20: Fhood exceeds typical: 2.1"},
        {20, "99999999999", &g.Fhood[20], 1e11f, kWhite, kRed, "Duct 20: Fhood must NOT exceed 2100"},
        {31, "0.000123456", &g.Roughness[20], 0.000123456f, kBlack, kWhite, "Duct 20: OK"},
        {31, "99999999999", &g.Roughness[20], 1e11f, kWhite, kRed, "Duct 20: roughness must NOT exceed 0.5 ft"},
        {29, "2500", &g.Length[20], 2500, kWhite, kRed, "Duct 20: duct length must NOT exceed 2100 ft"},
        {29, billion.c_str(), &g.Length[20], 1e9f, kWhite, kRed, "Duct 20: duct length must NOT exceed 2100 ft"},
        {29, forty.c_str(), nullptr, 0, 0, 0, ""},
        {29, fourHundred.c_str(), nullptr, 0, 0, 0, ""},
        {13, "250", &g.Vt[20], 250, kWhite, kRed, "Duct 20: minimum velocity must exceed 300 fpm"},
        {13, "1000", &g.Vt[20], 1000, kRed, kWhite, "Duct 20: minimum velocity less than typical: 1500 fpm"},
        {15, "0", &g.TakeoffVelocity[20], 0, kWhite, kRed, "Duct 20: specified takeoff velocity must exceed 300 fpm"},
        {16, "40", &g.TakeoffDiameter[20], 40, kWhite, kRed, "Duct 20: specified takeoff diameter must NOT exceed 37.0 in."},
        {41, "1000", &g.Fmisc[20], 1000, kWhite, kRed, "Duct 20: Fmisc must NOT exceed 990"},
    };
    for (const Case& c : cases) {
        const Store before = g;
        ui.messages.clear();
        const InputTableEdit e = StoreInputTableEdit(kSchematic, 20, c.col, c.typed);
        const std::string name = std::to_string(c.col) + " " + std::string(c.typed).substr(0, 20);
        if (c.stored) {
            EXPECT_TRUE(e.stored) << name;
            EXPECT_FLOAT_EQ(*c.stored, c.expected) << name;
            EXPECT_TRUE(ui.messages.empty()) << name;
            EXPECT_TRUE(e.coloured) << name;
            EXPECT_EQ(e.fore, c.fore) << name;
            EXPECT_EQ(e.back, c.back) << name;
            EXPECT_EQ(e.toolTip, c.toolTip) << name;
        } else {
            EXPECT_FALSE(e.stored) << name;
            EXPECT_TRUE(g == before) << name;
            ASSERT_EQ(ui.messages.size(), 1u) << name;
            EXPECT_NE(ui.messages[0].prompt.find("is too large a number"), std::string::npos) << name;
        }
    }
    // In S.I. the verdict names the limit in the display unit: 300 fpm is
    // 1.524 m/s; a slot of 1 cm is stored, below the 2 in. (5.08 cm) limit.
    g.SIUnits = kTrue;
    EXPECT_EQ(FnInputTableRefusal(13, 20, "1"), "");
    InputTableEdit e = StoreInputTableEdit(kSchematic, 20, 13, "1");
    EXPECT_NEAR(g.Vt[20], 196.85, 0.01);  // 1 m/s
    EXPECT_EQ(e.toolTip, "Duct 20: minimum velocity must exceed 1.52 m/s");
    EXPECT_EQ(FnInputTableRefusal(24, 20, "1", -1, kQuick), "");
    e = StoreInputTableEdit(kQuick, 20, 24, "1");
    EXPECT_NEAR(g.Lslot[20], 0.3937, 0.0001);
    EXPECT_EQ(e.back, kRed);
}

// A lateral angle below its limit is stored with the entry angle and
// flagged; the preparation of the inputs then takes an angle below 14
// degrees as not given and puts in the default (45). 14 stays.
TEST_F(InputTableTest, ALateralAngleBelowItsLimitIsStoredAndFlagged) {
    g.LateralAngle[0] = 45;
    InputTableEdit e = StoreInputTableEdit(kQuick, 20, 43, "12");
    EXPECT_TRUE(e.stored);
    EXPECT_EQ(e.toolTip, "Duct 20: lateral angle must exceed 15.0");
    EXPECT_EQ(e.back, 0x0000FF);
    EXPECT_FLOAT_EQ(g.LateralAngle[20], 45);
    EXPECT_FLOAT_EQ(g.EntryAngle[20], 45);
    e = StoreInputTableEdit(kQuick, 20, 43, "14");
    EXPECT_EQ(e.toolTip, "Duct 20: lateral angle must exceed 15.0");
    EXPECT_FLOAT_EQ(g.LateralAngle[20], 14);
    EXPECT_FLOAT_EQ(g.EntryAngle[20], 14);
    e = StoreInputTableEdit(kQuick, 20, 43, "120");
    EXPECT_EQ(e.toolTip, "Duct 20: lateral angle must NOT exceed 90.0");
    EXPECT_FLOAT_EQ(g.LateralAngle[20], 120);
}

// A gauge is read whole and rounded to a whole gauge; any gauge a 16-bit
// whole number holds is stored (the list offers -24 to 24; "9999" had been
// refused), and only one beyond it is refused. "-9999" had been read by its
// first four characters, -999.
TEST_F(InputTableTest, AGaugeIsReadWhole) {
    struct Case {
        const char* typed;
        bool refused;
        Int stored;
    };
    const Case cases[] = {{"9999", false, 9999}, {"-9999", false, -9999}, {"25", false, 25}, {"20.5", false, 20},
                          {"21.5", false, 22},  {"-24", false, -24},     {"99999", true, 20}, {"-32769", true, 20}};
    for (const Case& c : cases) {
        g.Ga[20] = 20;
        ui.messages.clear();
        const InputTableEdit e = StoreInputTableEdit(kSchematic, 20, 32, c.typed);
        EXPECT_EQ(e.stored, !c.refused) << c.typed;
        EXPECT_EQ(g.Ga[20], c.stored) << c.typed;
        if (c.refused) {
            ASSERT_EQ(ui.messages.size(), 1u) << c.typed;
            EXPECT_EQ(ui.messages[0].prompt,
                      "\"" + std::string(c.typed) + "\" is too large a number. Nothing was stored: Gauge of duct 20 stays as it was.");
        }
    }
}

// A pick stores the value of the item picked, not a reading of the rounded
// text it shows: "drawn tubing" shows 0.00001 ft and is 5e-6 ft, a default
// hood coefficient of .125 shows " .125  default" and was cut to .12, and in
// S.I. every roughness and diameter text is rounded.
TEST_F(InputTableTest, APickStoresTheValueOfTheItem) {
    g.Fhood[0] = 1.125f;
    g.Fel[0] = 0.125f;
    struct Case {
        InputTableKind kind;
        int col;
        int item;
        Single* stored;
        Single expected;
    };
    const Case cases[] = {
        {kSchematic, 31, 1, &g.Roughness[20], 5e-6f},  // drawn tubing
        {kQuick, 31, 0, &g.Roughness[20], g.Roughness[0]},
        {kQuick, 20, 0, &g.Fhood[20], 1.125f},
        {kSchematic, 20, 2, &g.Fhood[20], 1.15f},
        {kQuick, 33, 0, &g.Fel[20], 0.125f},
        {kSchematic, 33, 9, &g.Fel[20], 1.2f},
        {kSchematic, 5, 3, &g.Dia[20], g.AvailableDiameters[3]},
    };
    for (const Case& c : cases) {
        const std::vector<InputTableListItem> items = InputTableListItems(c.kind, c.col, 20);
        ASSERT_LT(c.item, static_cast<int>(items.size()));
        const std::string text = items[static_cast<size_t>(c.item)].text;
        EXPECT_EQ(FnInputTableRefusal(c.col, 20, text, c.item, c.kind), "") << text;
        EXPECT_TRUE(StoreInputTableEdit(c.kind, 20, c.col, text, c.item).stored) << text;
        EXPECT_FLOAT_EQ(*c.stored, c.expected) << text;
    }
    EXPECT_EQ(InputTableListItems(kQuick, 20, 20)[0].text, " .125  default");
    // In S.I. every roughness and every diameter of the lists, exactly.
    g.SIUnits = kTrue;
    const std::vector<InputTableListItem> roughness = InputTableListItems(kQuick, 31, 20);
    for (int k = 1; k < static_cast<int>(roughness.size()); ++k) {
        StoreInputTableEdit(kQuick, 20, 31, roughness[static_cast<size_t>(k)].text, k);
        EXPECT_EQ(g.Roughness[20], g.RoughnessValues[k + 2]) << roughness[static_cast<size_t>(k)].text;
    }
    const std::vector<InputTableListItem> diameters = InputTableListItems(kQuick, 5, 20);
    for (int k = 1; k + 1 < static_cast<int>(diameters.size()); ++k) {
        StoreInputTableEdit(kQuick, 20, 5, diameters[static_cast<size_t>(k)].text, k);
        EXPECT_EQ(g.Dia[20], g.AvailableDiameters[k]) << diameters[static_cast<size_t>(k)].text;
    }
}

// The head of the diameter list is the size the sizing would choose for the
// duct of the row, not for the duct active when the lists were built.
TEST_F(InputTableTest, TheDiameterListHeadIsTheRowsDuct) {
    Single ideal = 0, below = 0, above = 0, chosen340 = 0, chosen20 = 0;
    SizeDuctForVelocity(ideal, below, above, chosen340, 340);
    SizeDuctForVelocity(ideal, below, above, chosen20, 20);
    ASSERT_NE(chosen340, chosen20);
    g.CurrentId = 20;
    const std::vector<InputTableListItem> items = InputTableListItems(kQuick, 5, 340);
    EXPECT_EQ(items[0].text, CStr(chosen340));
    StoreInputTableEdit(kQuick, 340, 5, items[0].text, 0);
    EXPECT_EQ(g.Dia[340], chosen340);
}

// Text that is no number is refused in every number column, typed or given
// in the input box, before the column's own reading cuts it (to its digits,
// or to its first characters); a list item picked is judged by the number it
// begins with.
TEST_F(InputTableTest, TextThatIsNoNumberIsRefused) {
    struct Case {
        int col;
        const char* typed;
        bool refused;
    };
    const Case cases[] = {
        {20, "abc", true},  {20, "o.5", true},       {29, "1,5", true},   {29, "abc", true},
        {6, "abc", true},   {32, "x", true},         {31, "abc", true},   {33, "0.1.2", true},
        {43, "abc", true},  {46, "2 x 3", true},     {11, "1.2k", true},  {44, "--1", true},
        {20, ".15  30-degree taper", false},         {20, "0  none", false}, {33, "1.2   mitered, no turning vanes", false},
        {31, "0.0003\tgalvanized", false},           {43, "45\u00B0", false}, {29, "1,200", false},
        {32, "-3", false},  {29, "", false},         {10, "abc", false},
    };
    for (const Case& c : cases) {
        const std::string message = FnInputTableRefusal(c.col, 20, c.typed);
        if (c.refused)
            EXPECT_EQ(message, FnNoNumberMessage(c.typed, FnInputTableColumn(kSchematic, c.col).title + " of duct 20")) << c.typed;
        else
            EXPECT_EQ(message, "") << c.col << " " << c.typed;
    }
    // Refused where it is stored too, and in the answer of an input box.
    const Store before = g;
    ui.messages.clear();
    EXPECT_FALSE(StoreInputTableEdit(kSchematic, 20, 29, "abc").stored);
    ui.inputs.push_back("abc");
    EXPECT_FALSE(StoreInputTableEdit(kSchematic, 20, 20, "input Fh value").stored);
    EXPECT_TRUE(g == before);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].prompt, "\"abc\" is not a number. Nothing was stored: Fhood of duct 20 stays as it was.");
}

TEST_F(InputTableTest, LateralAngleOnlyForABranchEntry) {
    g.LateralAngle[10] = 30;
    StoreInputTableEdit(kSchematic, 10, 43, "45");  // hood 10 continues main 140 straight
    EXPECT_EQ(g.EntryAngle[10], 0);
    EXPECT_NE(g.LateralAngle[10], 45);
    StoreInputTableEdit(kSchematic, 20, 43, "45");
    EXPECT_EQ(g.EntryAngle[20], 45);
    EXPECT_EQ(g.LateralAngle[20], 45);
    // An angle asked for in the input box is the one stored.
    ui.inputs.push_back("60");
    StoreInputTableEdit(kSchematic, 20, 43, "input angle");
    EXPECT_EQ(g.EntryAngle[20], 60);
}

// An emptied or unreadable basis keeps the duct's basis: no duct takes the
// nameless code 4.
TEST_F(InputTableTest, AirflowBasis) {
    g.Qinputbasis[20] = 1;
    InputTableEdit e = StoreInputTableEdit(kSchematic, 20, 10, "");
    EXPECT_EQ(g.Qinputbasis[20], 1);
    EXPECT_TRUE(e.setCellText);
    EXPECT_EQ(e.cellText, "Qaltitude");
    StoreInputTableEdit(kSchematic, 20, 10, "nonsense");
    EXPECT_EQ(g.Qinputbasis[20], 1);
    StoreInputTableEdit(kSchematic, 20, 10, "MEASured velocity");
    EXPECT_EQ(g.Qinputbasis[20], 3);
    e = StoreInputTableEdit(kSchematic, 140, 10, "Q in duct");
    EXPECT_EQ(g.Qinputbasis[140], 2);
    EXPECT_EQ(e.cellText, " ");
}

// Quick Inputs shows and takes its slot sizes in cm under S.I., as its
// header says: 36 in. = 91.44 cm, 1.5 in. = 3.81 cm.
TEST_F(InputTableTest, QuickInputSlotSizesInCentimetres) {
    g.SlotComputedVariable[20] = 3;
    g.Lslot[20] = 36;
    g.Hslot[20] = 1.5f;
    g.SIUnits = kTrue;
    EXPECT_EQ(FnInputTableColumn(kQuick, 24).title, "Lslot, cm");
    auto t = InputTableRowTexts(kQuick, 20);
    EXPECT_EQ(t[24], FnFormatValue(91.44f, 5, 0));
    EXPECT_EQ(t[25], FnFormatValue(3.81f, 5, 0));
    StoreInputTableEdit(kQuick, 20, 24, "50.8");
    EXPECT_NEAR(g.Lslot[20], 20, 0.001);
    StoreInputTableEdit(kQuick, 20, 25, "2.54");
    EXPECT_NEAR(g.Hslot[20], 1, 0.001);
    // The schematic's table keeps mm.
    StoreInputTableEdit(kSchematic, 20, 25, "25.4");
    EXPECT_NEAR(g.Hslot[20], 1, 0.001);
}

// An edit changes the edited duct and nothing of another duct's inputs.
TEST_F(InputTableTest, AnEditChangesOnlyItsDuct) {
    for (Int id : {Int{10}, Int{30}, Int{140}}) PrepareDuctInputs(id);
    for (Int id : {Int{10}, Int{30}}) ComputeSlotDimensions(id);
    // Duct 10's slot velocity is worked out from its sizes, as the open of
    // its file works it out.
    g.SlotComputedVariable[10] = 3;
    g.Nslot[10] = 1;
    g.Lslot[10] = 20;
    g.Hslot[10] = 1;
    g.Vslot[10] = 0;
    ComputeSlotVelocityAndSP(10);
    ASSERT_GT(g.Vslot[10], 0);
    const auto before = SnapshotStore();
    g.CurrentId = 10;  // active before the edit of duct 30's row
    for (InputTableKind kind : {kSchematic, kQuick}) {
        StoreInputTableEdit(kind, 30, 29, "25");
        for (Int id : {Int{10}, Int{140}, Int{20}}) {
            EXPECT_EQ(g.Length[id], before->Length[id]);
            EXPECT_EQ(g.Lslot[id], before->Lslot[id]) << id;
            EXPECT_EQ(g.Vslot[id], before->Vslot[id]) << id;
            EXPECT_EQ(g.Nslot[id], before->Nslot[id]) << id;
        }
        EXPECT_EQ(g.Length[30], 25);
        EXPECT_EQ(g.CurrentId, 30);
        g.CurrentId = 10;
    }
}

TEST_F(InputTableTest, SlotInputs) {
    StoreInputTableEdit(kSchematic, 20, 22, "Lslot computed by Tarmelo - 1");
    EXPECT_EQ(g.SlotComputedVariable[20], 1);
    // A typed slot length can no longer be the computed quantity.
    StoreInputTableEdit(kSchematic, 20, 24, "40");
    EXPECT_EQ(g.SlotComputedVariable[20], 3);
    EXPECT_FLOAT_EQ(g.Lslot[20], 40);
    StoreInputTableEdit(kSchematic, 20, 26, "2000");
    EXPECT_EQ(g.SlotComputedVariable[20], 2);
    EXPECT_GE(g.Nslot[20], 1);
}

// An elbow count of any size is stored (15 or more had been refused); text
// that is no number is refused before anything is stored, a count too large
// to keep when the system cannot be computed with it. Both say why.
TEST_F(InputTableTest, ElbowCounts) {
    struct Case { const char* typed; bool readable; bool refused; Int stored; };
    const Case cases[] = {{"3", true, false, 3},          {"14", true, false, 14},
                          {"15", true, false, 15},        {"40000", true, true, 0},
                          {"99999999999", true, true, 0}, {"14.5", true, false, 14},
                          {"2 elbows", false, true, 0}};
    for (const Case& c : cases) {
        g.NEL90[20] = 0;
        ui.messages.clear();
        EXPECT_EQ(FnInputTableRefusal(39, 20, c.typed).empty(), c.readable) << c.typed;
        const InputTableEdit e = StoreInputTableEdit(kSchematic, 20, 39, c.typed);
        EXPECT_EQ(e.stored, !c.refused) << c.typed;
        EXPECT_EQ(g.NEL90[20], c.stored) << c.typed;
        EXPECT_EQ(ui.messages.size(), c.refused ? 1u : 0u) << c.typed;
    }
    // A count given in the input box is judged as a typed one: 2000 x 30
    // degrees do not add up in a 16-bit whole number, 20 do.
    ui.inputs.push_back("2000");
    EXPECT_FALSE(StoreInputTableEdit(kSchematic, 20, 35, "input").stored);
    EXPECT_EQ(g.NEL30[20], 0);
    ui.inputs.push_back("20");
    EXPECT_TRUE(StoreInputTableEdit(kSchematic, 20, 35, "input").stored);
    EXPECT_EQ(g.NEL30[20], 20);
    // A gauge given in the input box is judged as a typed one.
    ui.inputs.push_back("99999");
    g.Ga[20] = 20;
    EXPECT_FALSE(StoreInputTableEdit(kSchematic, 20, 32, "input gauge").stored);
    EXPECT_EQ(g.Ga[20], 20);
}

TEST_F(InputTableTest, FixedSizeToggles) {
    InputTableEdit e = StoreInputTableEdit(kSchematic, 20, 4, "");
    EXPECT_EQ(g.FixedSize[20], kTrue);
    EXPECT_TRUE(e.setCellText);
    EXPECT_EQ(e.cellText, "");
    EXPECT_TRUE(e.resetTableColours);
    StoreInputTableEdit(kSchematic, 20, 4, "");
    EXPECT_EQ(g.FixedSize[20], 0);
}

TEST_F(InputTableTest, VerdictOfTheStoredValue) {
    InputTableEdit e = StoreInputTableEdit(kSchematic, 20, 13, "3500");
    EXPECT_EQ(g.Vt[20], 3500);
    EXPECT_TRUE(e.coloured);
    EXPECT_EQ(e.fore, 0);
    EXPECT_EQ(e.back, 0xFFFFFF);
    EXPECT_EQ(e.toolTip, "Duct 20: OK");
    // Outside the typical range (1500..5001 fpm): red on white.
    e = StoreInputTableEdit(kSchematic, 20, 13, "1000");
    EXPECT_EQ(e.fore, 0x0000FF);
    EXPECT_EQ(e.back, 0xFFFFFF);
    EXPECT_NE(e.toolTip, "Duct 20: OK");
}

// A cell that shows no value for its duct ("----", "---", a round duct's
// "n/a" that is no hood end) takes no entry, on every listed duct and in
// both tables, with a hood with slots, a rectangular main and the duct out
// of the device among them.
TEST_F(InputTableTest, ACellShowingNoValueTakesNoEntry) {
    g.SlotComputedVariable[20] = 3;
    g.Shape[240] = 2;
    g.Width[240] = 12;
    for (InputTableKind kind : {kSchematic, kQuick}) {
        int none = 0;
        for (Int id : InputTableIds(kQuick, 0)) {
            const std::vector<std::string> t = InputTableRowTexts(kind, id);
            for (int col = 2; col <= 46; ++col) {
                if (FnInputTableColumn(kind, col).displayOnly) continue;
                const std::string& text = t[static_cast<size_t>(col)];
                const bool shown = text != "----" && text != "---" && !(text == "n/a" && !FnIsBranchEntry(id));
                // (The width, the temperature and the angle may show a value
                // the duct would not keep: the next test.)
                if (!shown || (col != 6 && col != 7 && col != 43)) {
                    EXPECT_EQ(FnInputTableCellRefusal(col, id).empty(), shown)
                        << "duct " << id << " column " << col << " showing " << text;
                }
                if (!shown) ++none;
            }
        }
        EXPECT_GT(none, 0);
    }
}

// The cells whose entry the duct would not keep, and why; their neighbours
// that do take one.
TEST_F(InputTableTest, WhyACellTakesNoEntry) {
    const struct {
        int col;
        Int id;
        const char* refusal;  // "" takes an entry
    } cases[] = {
        {20, 140, "Fhood is a value of a branch (hood) duct or of the duct out of an air-cleaner: Submain 140 has none."},
        {20, 20, ""},
        {20, 639, ""},  // out of the device 630
        {11, 140, "min.Q is a value of a branch (hood) duct: Submain 140 has none."},
        {10, 240, "Q basis is a value of a branch (hood) duct: Submain 240 has none."},
        {21, 639, "SPfilter is a value of a branch (hood) duct: FanInlet 639 has none."},
        {15, 140, "spVtake is a value of a hood-end duct: Submain 140 has none."},
        {16, 20, ""},
        {23, 20, "Branch 20 has no slots: choose its slot basis first."},
        {28, 340, "Fslot is a value of a branch (hood) duct: Submain 340 has none."},
        {22, 20, ""},
        {6, 140, "Submain 140 takes its width on the duct size screen: this table keeps the width of a hood-end duct only."},
        {6, 20, ""},
        {7, 140, "The temperature of Submain 140 follows from the air mixed into it: only a hood-end duct takes one."},
        {7, 20, ""},
        {8, 140, ""},
        {43, 10, "Branch 10 runs straight on into its downstream duct: it has no lateral angle."},
        {43, 20, ""},
        {5, 140, ""},
        {29, 639, ""},
        {41, 140, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FnInputTableCellRefusal(c.col, c.id), c.refusal) << "duct " << c.id << " column " << c.col;
    g.SlotComputedVariable[20] = 3;
    EXPECT_EQ(FnInputTableCellRefusal(23, 20), "");
}

// A duct fed by other ducts has no hood: the recompute clears its hood
// values, so its hood cells show none and take no entry, also where it
// continues a single hood and is typed a branch by that; every hood end
// shows and takes them. Over every kind, and a hood continued by a duct,
// in both tables.
TEST_F(InputTableTest, OnlyAHoodEndShowsAndTakesHoodValues) {
    static constexpr int kHoodColumns[] = {10, 11, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    const auto hoodCellsAsTheyHold = [] {
        for (InputTableKind kind : {kSchematic, kQuick}) {
            for (Int id : InputTableIds(kQuick, 0)) {
                const Int up = g.UPcoll[id];
                const bool afterDevice = up > 0 && g.AirCleanerNo[up] > 0;
                const bool hoodEnd = !FnHasUpstream(id);
                const std::vector<std::string> t = InputTableRowTexts(kind, id);
                for (int col : kHoodColumns) {
                    if (col == 20 && afterDevice) continue;
                    // The slot cells of a hood without slots say why apart.
                    if (col >= 23 && hoodEnd) continue;
                    const std::string& text = t[static_cast<size_t>(col)];
                    EXPECT_EQ(text == "----", !hoodEnd) << "duct " << id << " column " << col << " showing " << text;
                    EXPECT_EQ(FnInputTableCellRefusal(col, id).empty(), hoodEnd) << "duct " << id << " column " << col;
                }
            }
        }
    };
    for (const testing::ProjectKind& project : testing::ProjectKinds()) {
        SCOPED_TRACE(project.name);
        ResetStore();
        SetProgramDefaults();
        project.build();
        hoodCellsAsTheyHold();
    }
    // On the layout: 21 inserted at hood 20, which it takes the hood's place
    // of (21 -> 20 -> 140): 20 continues the new hood and is typed a branch
    // by it.
    SCOPED_TRACE("a hood continued by a duct");
    ResetStore();
    SetProgramDefaults();
    testing::BuildStartUpSystem();
    testing::kinds_detail::LayoutInsert(20, 21);
    ASSERT_EQ(g.UPcoll[20], 21);
    SetDuctType(20);
    ASSERT_EQ(g.DuctType[20], kTypeBranch);
    EXPECT_EQ(g.Fhood[20], 0);  // the recompute's
    hoodCellsAsTheyHold();
    EXPECT_EQ(FnInputTableCellRefusal(20, 20),
              "Fhood is a value of a branch (hood) duct or of the duct out of an air-cleaner: Branch 20 is fed by "
              "other ducts.");
    EXPECT_EQ(FnInputTableCellRefusal(20, 21), "");
}

TEST_F(InputTableTest, NoDuctRowBeeps) {
    g.CurrentId = 20;
    for (Int id : {Int{0}, Int{640}, Int{1002}}) {
        const Single length = g.Length[20];
        const InputTableEdit e = StoreInputTableEdit(kSchematic, id, 29, "12");
        EXPECT_FALSE(e.stored);
        EXPECT_EQ(g.Length[20], length);
        EXPECT_EQ(g.CurrentId, 20);
    }
    EXPECT_EQ(ui.beeps, 3);
}

}  // namespace
}  // namespace tml
