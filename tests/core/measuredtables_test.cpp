// What the measured-data screens list, show and take: the ducts, the cell
// texts of the measured-values, data-acquisition and comparison tables, the
// value labels, typed entries and readings, and the deletion of measured
// values.
#include "engine/measuredtables.h"

#include <gtest/gtest.h>

#include "model/store.h"
#include "model/units.h"
#include "model/variables.h"
#include "support/startup_system.h"

namespace tml {
namespace {

class MeasuredTables : public ::testing::Test {
protected:
    // The computed start-up system: hoods 10..40, mains 140..340, the device
    // 630, the fan chain.
    void SetUp() override { testing::BuildStartUpSystem(); }
};

TEST_F(MeasuredTables, EveryDuctInUseButTheFanInIdOrder) {
    const std::vector<Int> ids = {10, 20, 30, 40, 140, 240, 340, 630, 639, 641};
    EXPECT_EQ(MeasuredDuctIds(), ids);
    // The comparison adds the ducts of the imported file.
    g.ImportedIdPresent[55] = 1;
    g.ImportedIdPresent[kFanId] = 1;
    const std::vector<Int> compared = {10, 20, 30, 40, 55, 140, 240, 340, 630, 639, 641};
    EXPECT_EQ(ComparisonDuctIds(), compared);
}

TEST_F(MeasuredTables, MeasuredValuesRow) {
    g.MeasSPh[10] = -2.5f;
    g.MeasSPend[10] = -5;
    g.Vmeas[10] = 3500;
    g.SPH[10] = -1;
    g.SPbr[10] = 0;
    const auto t = MeasuredValuesRowTexts(10);
    ASSERT_EQ(t.size(), static_cast<std::size_t>(kMeasuredValuesColumns));
    EXPECT_EQ(t[0], " 10");
    EXPECT_EQ(t[1], "Branch");
    EXPECT_EQ(t[2], "Round");
    EXPECT_EQ(t[5], "2.5");  // magnitudes
    EXPECT_EQ(t[6], "5.0");
    EXPECT_EQ(t[7], "3500");
    EXPECT_EQ(t[8], "0");  // no temperature measured
    EXPECT_EQ(t[19], "0.5");
    EXPECT_EQ(t[20], "--");  // no start-of-run pressure in the model
    g.MeasSPend[10] = 0;
    EXPECT_EQ(MeasuredValuesRowTexts(10)[19], "--");
    EXPECT_EQ(MeasuredValuesColumn(19).widthTwips, 1400);
    EXPECT_STREQ(MeasuredValuesColumn(12).header, "predXh");
}

TEST_F(MeasuredTables, TypedEntries) {
    struct Case {
        const char* what;
        Int id;
        int col;
        const char* text;
        bool stored;
        Single* value;
        Single expected;
    };
    const Case cases[] = {
        {"minus dropped", 140, 6, "-2.5", true, &g.MeasSPend[140], 2.5f},
        {"end pressure of a main", 140, 6, "3", true, &g.MeasSPend[140], 3},
        {"hood pressure of a main", 140, 5, "1.5", false, &g.MeasSPh[140], 0},
        {"hood pressure of a hood", 20, 5, "1.5", true, &g.MeasSPh[20], 1.5f},
        {"velocity of a main", 240, 7, "3000", false, &g.Vmeas[240], 0},
        {"unit letters dropped", 20, 3, "12 in.", true, &g.Dia[20], 12},
        {"emptied", 20, 5, "", true, &g.MeasSPh[20], 0},
        {"measured temperature of a hood", 30, 8, "90", true, &g.MeasTdb[30], 90},
        {"measured humidity of a hood", 30, 10, "0.012", true, &g.MeasHumRat[30], 0.012f},
        {"measured temperature of a main", 140, 8, "90", false, &g.MeasTdb[140], 0},
    };
    for (const auto& c : cases) {
        const MeasuredEntry e = StoreMeasuredValuesEntry(c.id, c.col, c.text);
        EXPECT_EQ(e.stored, c.stored) << c.what;
        EXPECT_FLOAT_EQ(*c.value, c.expected) << c.what;
    }
    EXPECT_EQ(g.FixedSize[20], kTrue);
    EXPECT_EQ(g.Shape[20], 1);  // a diameter keeps the shape

    // A width makes a round duct rectangular and fixes its size.
    g.FixedSize[30] = kFalse;
    StoreMeasuredValuesEntry(30, 4, "14");
    EXPECT_EQ(g.Shape[30], 2);
    EXPECT_EQ(g.FixedSize[30], kTrue);

    // Shape words by their first four letters; an unknown word stores nothing.
    const struct {
        const char* word;
        Int shape;
    } words[] = {{"Flat oval", 3}, {"ROUND", 1}, {"rectangular", 2}, {"square", 2}, {"fla", 2}};
    for (const auto& w : words) {
        StoreMeasuredValuesEntry(40, kShapeColumn, w.word);
        EXPECT_EQ(g.Shape[40], w.shape) << w.word;
    }
}

// A measured temperature or humidity ratio is a measurement: it never
// becomes the hood's design air state, and the cell shows what was typed.
TEST_F(MeasuredTables, AMeasuredAirStateLeavesTheDesignAirStateAlone) {
    struct Case {
        const char* what;
        bool acquisition;
        bool si;
        int col;
        const char* text;
        Single* value;
        Single expected;  // stored, in deg F or lb/lb
        const char* shown;  // in the column's width
    };
    const Case cases[] = {
        {"meas Tdb", false, false, 8, "90", &g.MeasTdb[20], 90, "90"},
        {"HumRat", false, false, 10, "0.012", &g.MeasHumRat[20], 0.012f, "0.01"},
        {"meas Tdb in deg C", false, true, 8, "32.5", &g.MeasTdb[20], 32.5f * 9 / 5 + 32, "33"},
        {"meas Tdb below 0 deg C", false, true, 8, "-10", &g.MeasTdb[20], 14, "-10.0"},
        {"acquisition Tdb", true, false, 5, "104", &g.MeasTdb[20], 104, "104"},
        {"acquisition Tdb in deg C", true, true, 5, "40", &g.MeasTdb[20], 104, "40.0"},
        {"acquisition HumRat", true, false, 6, "0.02", &g.MeasHumRat[20], 0.02f, "0.02"},
        {"emptied: no reading", true, false, 5, "", &g.MeasTdb[20], 0, "0"},
    };
    for (const Case& c : cases) {
        g.SIUnits = c.si ? kTrue : kFalse;
        const Single tdb = g.Tdb[20], h2o = g.H2O[20];
        const MeasuredEntry e = c.acquisition ? StoreAcquisitionEntry(20, c.col, c.text) : StoreMeasuredValuesEntry(20, c.col, c.text);
        EXPECT_TRUE(e.stored) << c.what;
        EXPECT_NEAR(*c.value, c.expected, 1e-4) << c.what;
        EXPECT_EQ(g.Tdb[20], tdb) << c.what;
        EXPECT_EQ(g.H2O[20], h2o) << c.what;
        const auto texts = c.acquisition ? AcquisitionRowTexts(20) : MeasuredValuesRowTexts(20);
        EXPECT_EQ(texts[static_cast<std::size_t>(c.col)], c.shown) << c.what;
    }
}

// Text that is no number stores nothing in any column of either grid and
// gets the shared refusal; a number with the unit the column shows is taken.
TEST_F(MeasuredTables, TextThatIsNoNumberStoresNothing) {
    g.Vmeas[20] = 1500;
    g.MeasSPh[20] = 1.2f;
    g.MeasTdb[20] = 90;
    struct Case {
        bool acquisition;
        int col;
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {false, 7, "abc", "meas Vel of duct 20"},   {false, 4, "abc", "Width of duct 20"},
        {false, 5, "abc", "meas SPh of duct 20"},   {false, 6, "1,5", "meas SPend of duct 20"},
        {false, 8, "abc", "meas Tdb of duct 20"},   {false, 10, "o.01", "HumRat of duct 20"},
        {false, 3, "1.2k", "Dia of duct 20"},       {true, 8, "1,5", "SPh of duct 20"},
        {true, 4, "abc", "Width of duct 20"},       {true, 7, "abc", "Vmeas of duct 20"},
        {true, 5, "1.5.2", "Tdb of duct 20"},       {true, 6, "abc", "HumRat of duct 20"},
        {true, 10, "abc", "VP1 of duct 20"},        {true, 9, "2 x 3", "SPend of duct 20"},
        {false, 7, "1.2k", "meas Vel of duct 20"},  {false, 3, "12 i", "Dia of duct 20"},
    };
    for (const Case& c : cases) {
        const MeasuredColumn& column = c.acquisition ? AcquisitionColumn(c.col) : MeasuredValuesColumn(c.col);
        const bool reading = c.acquisition && c.col >= kFirstReadingColumn && c.col <= kLastReadingColumn;
        EXPECT_EQ(FnMeasuredEntryRefusal(column, reading, 20, c.text), FnNoNumberMessage(c.text, c.what)) << c.what;
        const Store before = g;
        const MeasuredEntry e = c.acquisition ? StoreAcquisitionEntry(20, c.col, c.text) : StoreMeasuredValuesEntry(20, c.col, c.text);
        EXPECT_FALSE(e.stored) << c.what;
        EXPECT_TRUE(g == before) << c.what << " changed the store";
    }
    // Numbers, with the column's own unit or thousands commas, and an emptied cell.
    const struct {
        bool acquisition;
        int col;
        const char* text;
        Single* value;
        Single expected;
    } taken[] = {
        {false, 7, "1,500", &g.Vmeas[20], 1500}, {false, 3, "12 in.", &g.Dia[20], 12}, {true, 8, "1.2 in.wg", &g.MeasSPh[20], 1.2f},
        {true, 9, "0.8 in.", &g.MeasSPend[20], 0.8f},
        {true, 7, "3800 FPM", &g.Vmeas[20], 3800}, {true, 10, "0.5", &g.VPTraverse(20, 1, 1), 0.5f}, {false, 5, "", &g.MeasSPh[20], 0},
    };
    for (const auto& t : taken) {
        const MeasuredColumn& column = t.acquisition ? AcquisitionColumn(t.col) : MeasuredValuesColumn(t.col);
        EXPECT_EQ(FnMeasuredEntryRefusal(column, t.col >= kFirstReadingColumn && t.acquisition, 20, t.text), "") << t.text;
        const MeasuredEntry e = t.acquisition ? StoreAcquisitionEntry(20, t.col, t.text) : StoreMeasuredValuesEntry(20, t.col, t.text);
        EXPECT_TRUE(e.stored) << t.text;
        EXPECT_FLOAT_EQ(*t.value, t.expected) << t.text;
    }
    // The shape column takes words.
    EXPECT_EQ(FnMeasuredEntryRefusal(MeasuredValuesColumn(kShapeColumn), false, 20, "flat oval"), "");
}

TEST_F(MeasuredTables, EntriesInSIAreConvertedAndJudgedInStoredUnits) {
    g.SIUnits = kTrue;
    const MeasuredEntry e = StoreMeasuredValuesEntry(20, 3, "250");
    EXPECT_NEAR(g.Dia[20], 250 / 25.4, 1e-4);
    Int verdict = 0;
    std::string message;
    CheckInputValue(20, verdict, g.Dia[20], 313, message);
    EXPECT_EQ(e.verdict, verdict);
    EXPECT_EQ(e.message, message);

    // Outside the typical range: stored, red on white.
    const MeasuredEntry high = StoreMeasuredValuesEntry(20, 6, "3");
    EXPECT_TRUE(high.stored);
    EXPECT_EQ(high.verdict, kVerdictOutsideTypical);
    EXPECT_NE(high.message.find("exceeds typical: "), std::string::npos) << high.message;
    // Outside the absolute limits: refused, with the limit in kPa.
    const Single spend = g.MeasSPend[20];
    EXPECT_FALSE(StoreMeasuredValuesEntry(20, 6, "900").stored);
    EXPECT_EQ(g.MeasSPend[20], spend);
}

// A number outside what a column's value may be is refused with the limit
// in the units shown, and stores nothing; 0 (or an emptied cell) clears a
// measurement.
TEST_F(MeasuredTables, NumbersOutsideTheirLimitsAreRefusedWithTheLimit) {
    struct Case {
        bool acquisition;
        Flag si;
        Int id;
        int col;
        const char* typed;
        const char* refusal;  // "" when taken
    };
    const Case cases[] = {
        {false, 0, 20, 6, "900", "Meas SPend of duct 20 must be at most 99 in.wg. \"900\" was not stored; it stays as it was."},
        {false, kTrue, 20, 6, "30", "Meas SPend of duct 20 must be at most 24.61734 kPa. \"30\" was not stored; it stays as it was."},
        {false, 0, 20, 6, "-2.5", ""},  // a gauge's minus: the magnitude is kept
        {false, 0, 20, 7, "5", "Meas Vel of duct 20 must be at least 10 fpm. \"5\" was not stored; it stays as it was."},
        {false, 0, 20, 7, "0", ""},
        {false, 0, 20, 3, "0.2", "Dia of duct 20 must be at least 0.5 in. \"0.2\" was not stored; it stays as it was."},
        {false, 0, 20, 4, "0", ""},  // a round duct has no width
        {false, 0, 20, 8, "500", "Meas Tdb of duct 20 must be at most 475 F. \"500\" was not stored; it stays as it was."},
        {false, kTrue, 20, 8, "250", "Meas Tdb of duct 20 must be at most 246.1111 C. \"250\" was not stored; it stays as it was."},
        {false, 0, 20, 10, "-0.01", "HumRat of duct 20 cannot be negative. \"-0.01\" was not stored; it stays as it was."},
        {true, 0, 20, 12, "5", "VP3 of duct 20 must be less than 5 in.wg. \"5\" was not stored; it stays as it was."},
        {true, 0, 20, 12, "-4.99", ""},
        {true, 0, 20, 7, "99999", "Vmeas of duct 20 must be at most 9999 fpm. \"99999\" was not stored; it stays as it was."},
        {false, 0, 20, 7, "100000000000000000000000000000000000000000000000000",
         "\"1000000000000000000000000000000000000000...\" is too large a number. Nothing was stored: meas Vel of duct 20 stays as it was."},
    };
    for (const Case& c : cases) {
        g.SIUnits = c.si;
        const MeasuredColumn& column = c.acquisition ? AcquisitionColumn(c.col) : MeasuredValuesColumn(c.col);
        const bool reading = c.acquisition && c.col >= kFirstReadingColumn && c.col <= kLastReadingColumn;
        EXPECT_EQ(FnMeasuredEntryRefusal(column, reading, c.id, c.typed), c.refusal) << c.typed;
        const Store before = g;
        const MeasuredEntry e =
            c.acquisition ? StoreAcquisitionEntry(c.id, c.col, c.typed) : StoreMeasuredValuesEntry(c.id, c.col, c.typed);
        EXPECT_EQ(e.stored, std::string(c.refusal).empty()) << c.typed;
        if (!e.stored) {
            EXPECT_TRUE(g == before) << c.typed << " changed the store";
        }
    }
    EXPECT_FLOAT_EQ(g.VPTraverse(20, 1, 3), 4.99f);
}

// A measured humidity ratio is judged against the saturation of the air as
// measured: hot measured air holds more water than the design's.
TEST_F(MeasuredTables, AMeasuredHumidityRatioIsJudgedAtTheMeasuredTemperature) {
    g.Tdb[20] = 70;
    g.MeasTdb[20] = 0;
    const std::string refusal = FnMeasuredEntryRefusal(MeasuredValuesColumn(10), false, 20, "0.1");
    EXPECT_NE(refusal, "");
    g.MeasTdb[20] = 180;
    EXPECT_EQ(FnMeasuredEntryRefusal(MeasuredValuesColumn(10), false, 20, "0.1"), "");
    EXPECT_TRUE(StoreMeasuredValuesEntry(20, 10, "0.1").stored);
    EXPECT_FLOAT_EQ(g.MeasHumRat[20], 0.1f);
    EXPECT_EQ(g.Tdb[20], 70);  // the design's temperature stays
}

TEST_F(MeasuredTables, TraverseReadings) {
    const struct {
        int col;
        Int traverse;
        int point;  // 0: the centreline
    } places[] = {{10, 1, 1}, {14, 1, 5}, {15, 1, 0}, {16, 1, 6}, {20, 1, 10},
                  {21, 2, 1}, {26, 2, 0}, {27, 2, 6}, {31, 2, 10}};
    for (const auto& p : places) {
        ASSERT_TRUE(StoreAcquisitionEntry(140, p.col, "1.25").stored) << p.col;
        const Single stored = p.point == 0 ? g.VPcl(140, p.traverse) : g.VPTraverse(140, p.traverse, p.point);
        EXPECT_EQ(stored, 1.25f) << p.col;
        EXPECT_EQ(AcquisitionRowTexts(140)[static_cast<std::size_t>(p.col)], "1.25") << p.col;
    }
    EXPECT_FALSE(StoreAcquisitionEntry(140, 12, "5").stored);
    EXPECT_EQ(g.VPTraverse(140, 1, 3), 0);
    EXPECT_TRUE(StoreAcquisitionEntry(140, 12, "4.99").stored);
    EXPECT_EQ(g.VPTraverse(140, 1, 3), 4.99f);
    // A reading once typed can be cleared.
    EXPECT_TRUE(StoreAcquisitionEntry(140, 12, "").stored);
    EXPECT_EQ(g.VPTraverse(140, 1, 3), 0);

    // 0.5 kPa is 0.5 / 0.24864 in. w.g.
    g.SIUnits = kTrue;
    StoreAcquisitionEntry(140, 11, "0.5");
    EXPECT_NEAR(g.VPTraverse(140, 1, 2), 2.011, 0.001);
    EXPECT_EQ(AcquisitionRowTexts(140)[11], "0.5");
}

TEST_F(MeasuredTables, AcquisitionEntriesForHoodEndsOnly) {
    EXPECT_FALSE(StoreAcquisitionEntry(140, 7, "3000").stored);
    EXPECT_FALSE(StoreAcquisitionEntry(140, 8, "2").stored);
    EXPECT_TRUE(StoreAcquisitionEntry(140, 9, "-0.8").stored);
    EXPECT_FLOAT_EQ(g.MeasSPend[140], 0.8f);
    EXPECT_TRUE(StoreAcquisitionEntry(10, 8, "2").stored);
    EXPECT_FLOAT_EQ(g.MeasSPh[10], 2);
    EXPECT_FALSE(StoreAcquisitionEntry(10, 34, "7").stored);  // results take no entry
    EXPECT_EQ(AcquisitionRowTexts(10).size(), static_cast<std::size_t>(kAcquisitionColumns));
}

TEST_F(MeasuredTables, ValueLabels) {
    g.Tdb[10] = 158;
    g.MeasSPh[10] = -1.5f;
    EXPECT_EQ(MeasuredValueLabels(10, false)[5], "158 ");
    EXPECT_EQ(MeasuredValueLabels(10, true)[5], "158 F");
    EXPECT_EQ(MeasuredValueLabels(10, false)[3], FnFormatValue(1.5f, 5, 7, true));
    g.SIUnits = kTrue;
    EXPECT_EQ(MeasuredValueLabels(10, true)[5], "70 C");
}

TEST_F(MeasuredTables, ComparisonOfProjectAndImportedFile) {
    g.MeasFileVersion = 1.49f;
    EXPECT_EQ(ComparisonColumnCount(), 12);
    g.MeasFileVersion = 1.5f;
    EXPECT_EQ(ComparisonColumnCount(), 20);

    g.ImportedIdPresent[55] = 1;
    g.ImportedDownId[55] = 140;
    g.MeasSPh[55] = -2;
    auto t = ComparisonRowTexts(55, 20);
    ASSERT_EQ(t.size(), 20u);
    EXPECT_EQ(t[0], " 55");
    EXPECT_EQ(t[2], "");
    EXPECT_EQ(t[3], "x");
    EXPECT_EQ(t[4], "x");
    EXPECT_EQ(t[6], "2.0");
    EXPECT_EQ(t[7], "2.0");
    EXPECT_EQ(t[18], "0");
    EXPECT_EQ(t[19], "140");

    t = ComparisonRowTexts(140, 12);
    ASSERT_EQ(t.size(), 12u);
    EXPECT_EQ(t[2], "x");
    EXPECT_EQ(t[3], "");
    EXPECT_EQ(t[5], "x");
    EXPECT_TRUE(ComparisonTableColumn(4).hidden);
    EXPECT_STREQ(ComparisonTableColumn(14).group, "Compare Collinear");
}

TEST_F(MeasuredTables, DeletingMeasuredValues) {
    auto measure = [] {
        g.Fcorr[20] = 0.4f;
        g.FcorEntr[20] = 0.1f;
        g.MeasSPh[20] = 2;
        g.MeasSPend[20] = 3;
        g.Vmeas[20] = 3000;
        g.MeasTdb[20] = 80;
        g.MeasHumRat[20] = 0.01f;
        g.MeasImportExtra6[20] = 60;
        g.ImportedUPb1[20] = 7;
        g.VPTraverse(20, 1, 1) = 1;
    };
    measure();
    RemoveMeasuredValues(0);
    EXPECT_EQ(g.Fcorr[20] + g.FcorEntr[20], 0);
    EXPECT_EQ(g.MeasSPh[20], 2);
    measure();
    RemoveMeasuredValues(1);
    EXPECT_EQ(g.MeasSPh[20] + g.MeasSPend[20] + g.Vmeas[20], 0);
    EXPECT_EQ(g.VPTraverse(20, 1, 1), 1);
    EXPECT_EQ(g.Fcorr[20], 0.4f);
    measure();
    RemoveMeasuredValues(2);
    EXPECT_EQ(g.MeasSPh[20] + g.VPTraverse(20, 1, 1), 0);
    measure();
    RemoveMeasuredValues(3);
    EXPECT_EQ(g.Fcorr[20] + g.FcorEntr[20] + g.MeasSPh[20] + g.MeasSPend[20] + g.Vmeas[20], 0);
    EXPECT_EQ(g.MeasTdb[20] + g.MeasHumRat[20] + g.MeasImportExtra6[20] + g.VPTraverse(20, 1, 1), 0);
    EXPECT_EQ(g.ImportedUPb1[20], 0);
}

}  // namespace
}  // namespace tml
