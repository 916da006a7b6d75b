// What the measured-data screens list, show and take: the ducts, the cell
// texts of the measured-values, data-acquisition and comparison tables, the
// value labels, typed entries and readings, and the deletion of measured
// values.
#include "engine/measuredtables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/store.h"
#include "model/units.h"
#include "engine/entrycheck.h"
#include "engine/inputtable.h"
#include "model/errors.h"
#include "model/variables.h"
#include "support/fake_ui.h"
#include "support/startup_system.h"
#include "support/uncomputable_when.h"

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
    // Outside the absolute limits: stored all the same, white on red, the
    // limit in kPa.
    const MeasuredEntry beyond = StoreMeasuredValuesEntry(20, 6, "900");
    EXPECT_TRUE(beyond.stored);
    EXPECT_NEAR(g.MeasSPend[20], 900 / 0.24866, 0.1);
    EXPECT_EQ(beyond.verdict, kVerdictOutsideAbsolute);
    EXPECT_EQ(beyond.message, "measured SPend must NOT exceed 24.6 kPa");
}

// A number outside its variable's limits is the user's to keep: stored
// (a temperature held within -50..475 F) and flagged by its verdict. A
// reading of 5 in. w.g. or more is no reading of a duct and is refused, as
// are a minus sign where the quantity cannot be negative and a number too
// large to keep.
TEST_F(MeasuredTables, NumbersOutsideTheirLimitsAreStoredAndFlagged) {
    struct Case {
        bool acquisition;
        Flag si;
        int col;
        const char* typed;
        Single* value;
        Single expected;      // inch-pound
        Int verdict;
        const char* message;  // the verdict's text
    };
    const Case cases[] = {
        {false, 0, 6, "900", &g.MeasSPend[20], 900, kVerdictOutsideAbsolute, "measured SPend must NOT exceed 99.0 in.wg"},
        {false, 0, 6, "-2.5", &g.MeasSPend[20], 2.5f, kVerdictOk, "OK"},  // a gauge's minus: the magnitude is kept
        {false, 0, 7, "5", &g.Vmeas[20], 5, kVerdictOutsideAbsolute, "measured velocity must exceed 10.0 fpm"},
        {false, 0, 3, "0.2", &g.Dia[20], 0.2f, kVerdictOutsideAbsolute, "duct diameter must exceed 0.5 in."},
        {false, 0, 4, "0", &g.Width[20], 0, kVerdictOk, "OK"},  // a round duct has no width
        {false, 0, 8, "500", &g.MeasTdb[20], 475, kVerdictOutsideTypical, "duct temperature exceeds typical: 175 F"},
        {false, 0, 8, "-60", &g.MeasTdb[20], -50, kVerdictOutsideTypical, "duct temperature less than typical: 33.0 F"},
        {false, kTrue, 8, "250", &g.MeasTdb[20], 475, kVerdictOutsideTypical, "duct temperature exceeds typical: 79.4 C"},
        {true, 0, 7, "99999", &g.Vmeas[20], 99999, kVerdictOutsideAbsolute, "measured velocity must NOT exceed 9999 fpm"},
        {true, 0, 12, "-4.99", &g.VPTraverse(20, 1, 3), 4.99f, kVerdictOk, ""},  // readings are not judged
    };
    for (const Case& c : cases) {
        g.SIUnits = c.si;
        const MeasuredColumn& column = c.acquisition ? AcquisitionColumn(c.col) : MeasuredValuesColumn(c.col);
        const bool reading = c.acquisition && c.col >= kFirstReadingColumn && c.col <= kLastReadingColumn;
        EXPECT_EQ(FnMeasuredEntryRefusal(column, reading, 20, c.typed), "") << c.typed;
        const MeasuredEntry e =
            c.acquisition ? StoreAcquisitionEntry(20, c.col, c.typed) : StoreMeasuredValuesEntry(20, c.col, c.typed);
        EXPECT_TRUE(e.stored) << c.typed;
        EXPECT_NEAR(*c.value, c.expected, std::fabs(c.expected) * 1e-5) << c.typed;
        EXPECT_EQ(e.verdict, c.verdict) << c.typed;
        EXPECT_EQ(e.message, c.message) << c.typed;
    }

    const struct {
        bool acquisition;
        int col;
        const char* typed;
        const char* refusal;
    } refused[] = {
        {false, 10, "-0.01", "HumRat of duct 20 cannot be negative. \"-0.01\" was not stored; it stays as it was."},
        {false, 7, "-3000", "Meas Vel of duct 20 cannot be negative. \"-3000\" was not stored; it stays as it was."},
        {true, 12, "5", "VP3 of duct 20 must be less than 5 in.wg. \"5\" was not stored; it stays as it was."},
        {false, 7, "100000000000000000000000000000000000000000000000000",
         "\"1000000000000000000000000000000000000000...\" is too large a number. Nothing was stored: meas Vel of duct 20 stays as it was."},
    };
    g.SIUnits = 0;
    for (const auto& r : refused) {
        const MeasuredColumn& column = r.acquisition ? AcquisitionColumn(r.col) : MeasuredValuesColumn(r.col);
        const bool reading = r.acquisition && r.col >= kFirstReadingColumn && r.col <= kLastReadingColumn;
        EXPECT_EQ(FnMeasuredEntryRefusal(column, reading, 20, r.typed), r.refusal) << r.typed;
        const Store before = g;
        const MeasuredEntry e =
            r.acquisition ? StoreAcquisitionEntry(20, r.col, r.typed) : StoreMeasuredValuesEntry(20, r.col, r.typed);
        EXPECT_FALSE(e.stored) << r.typed;
        EXPECT_TRUE(g == before) << r.typed << " changed the store";
    }
}

// A measured humidity ratio is capped for the air as measured: hot measured
// air holds more water than the design's. Above what it can hold, 0.99 of
// that is kept, with the message.
TEST_F(MeasuredTables, AMeasuredHumidityRatioIsCappedAtTheMeasuredTemperature) {
    testing::FakeUi ui;
    g.Tdb[20] = 70;
    g.MeasTdb[20] = 0;
    const Single designH2O = g.H2O[20];
    const Single capAt70 = FnMaxAllowedHumidityRatio(20);
    ASSERT_LT(capAt70, 0.1f);
    EXPECT_TRUE(StoreMeasuredValuesEntry(20, 10, "0.1").stored);
    EXPECT_FLOAT_EQ(g.MeasHumRat[20], 0.99f * capAt70);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt.rfind("Humidity mass ratio value of  .1 exceeds maximum allowed input of ", 0), 0u)
        << ui.messages[0].prompt;

    g.MeasTdb[20] = 180;
    const MeasuredEntry e = StoreMeasuredValuesEntry(20, 10, "0.1");
    EXPECT_TRUE(e.stored);
    EXPECT_FLOAT_EQ(g.MeasHumRat[20], 0.1f);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(g.Tdb[20], 70);  // the design's temperature stays
    EXPECT_EQ(g.H2O[20], designH2O);
}

// Every column that takes a number: an entry the system cannot be computed
// with is refused with the reason and nothing of it stays; once the system
// computes again the same entry is stored.
TEST_F(MeasuredTables, AnEntryTheSystemCannotBeComputedWithIsRefused) {
    struct Case {
        bool acquisition;
        int col;
        const char* typed;
        Single* value;
        Single expected;
    };
    const Case cases[] = {
        {false, kShapeColumn, "flat", nullptr, 3},
        {false, 3, "0.2", &g.Dia[20], 0.2f},        {false, 4, "300", &g.Width[20], 300},
        {false, 5, "150", &g.MeasSPh[20], 150},     {false, 6, "900", &g.MeasSPend[20], 900},
        {false, 7, "5", &g.Vmeas[20], 5},           {false, 8, "500", &g.MeasTdb[20], 475},
        {false, 10, "0.002", &g.MeasHumRat[20], 0.002f},
        {true, kShapeColumn, "rect", nullptr, 2},
        {true, 3, "0.2", &g.Dia[20], 0.2f},         {true, 4, "300", &g.Width[20], 300},
        {true, 5, "500", &g.MeasTdb[20], 475},      {true, 6, "0.002", &g.MeasHumRat[20], 0.002f},
        {true, 7, "5", &g.Vmeas[20], 5},            {true, 8, "150", &g.MeasSPh[20], 150},
        {true, 9, "900", &g.MeasSPend[20], 900},    {true, 15, "4", &g.VPcl(20, 1), 4},
        {true, 31, "4", &g.VPTraverse(20, 2, 10), 4},
    };
    for (const Case& c : cases) {
        auto stored = [&c] { return c.value ? *c.value : static_cast<Single>(g.Shape[20]); };
        const auto before = SnapshotStore();
        const MeasuredColumn& column = c.acquisition ? AcquisitionColumn(c.col) : MeasuredValuesColumn(c.col);
        {
            const testing::UncomputableWhen cannot([&] { return stored() == c.expected; });
            const MeasuredEntry e =
                c.acquisition ? StoreAcquisitionEntry(20, c.col, c.typed) : StoreMeasuredValuesEntry(20, c.col, c.typed);
            EXPECT_FALSE(e.stored) << column.header;
            EXPECT_EQ(e.refusal, FnUncomputableMessage(c.typed, std::string(column.header) + " of duct 20", kErrOverflow))
                << column.header;
            EXPECT_TRUE(*before == g) << column.header << " changed the store";
        }
        const MeasuredEntry e =
            c.acquisition ? StoreAcquisitionEntry(20, c.col, c.typed) : StoreMeasuredValuesEntry(20, c.col, c.typed);
        EXPECT_TRUE(e.stored) << column.header;
        EXPECT_NEAR(stored(), c.expected, 1e-5) << column.header;
        RestoreStore(*before);
    }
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
    // 0 stands for no reading: a 0 typed or an emptied cell takes the
    // reading out, as every reading a grid shows is emptied there.
    for (const char* typed : {"", "0", "0.000", " "}) {
        g.VPTraverse(140, 1, 3) = 4.99f;
        const MeasuredEntry e = StoreAcquisitionEntry(140, 12, typed);
        EXPECT_TRUE(e.stored) << typed;
        EXPECT_EQ(e.refusal, "") << typed;
        EXPECT_EQ(FnMeasuredEntryRefusal(AcquisitionColumn(12), true, 140, typed), "") << typed;
        EXPECT_EQ(g.VPTraverse(140, 1, 3), 0.0f) << typed;
    }
    g.VPTraverse(140, 1, 3) = 4.99f;
    // 5 or more keeps the reading, and says why.
    EXPECT_NE(FnMeasuredEntryRefusal(AcquisitionColumn(12), true, 140, "5"), "");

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

// A hood's read velocity gives its airflow over its section: without a size
// the hood has none, and the area that stands in for it (99.99 ft²) gave an
// airflow the next recompute sized the hood for (150 in.). Each grid that
// takes the velocity refuses it in words until the hood has its size; an
// emptied cell or a 0 clears what is held, as for any hood.
TEST_F(MeasuredTables, AVelocityIsReadOnlyAtAHoodThatHasASize) {
    int vmeasOfInputTable = -1;
    for (int col = 0; col < InputTableColumnCount(InputTableKind::Schematic); ++col)
        if (FnInputTableColumn(InputTableKind::Schematic, col).title == "Vmeas") vmeasOfInputTable = col;
    ASSERT_GE(vmeasOfInputTable, 0);
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> refusal;
    } roads[] = {
        {"measured values", [](const std::string& t) { return FnMeasuredEntryRefusal(MeasuredValuesColumn(7), false, 10, t); }},
        {"data acquisition", [](const std::string& t) { return FnMeasuredEntryRefusal(AcquisitionColumn(7), false, 10, t); }},
        {"input table", [&](const std::string& t) { return FnInputTableRefusal(vmeasOfInputTable, 10, t); }},
    };
    const struct {
        Int shape;
        Single dia, width;
        bool refused;
    } sections[] = {
        {1, 0, 0, true},     {1, 8, 0, false}, {2, 8, 0, true},  {2, 0, 12, true},
        {2, 8, 12, false},   {3, 0, 12, true}, {3, 8, 12, false},
    };
    for (const auto& section : sections) {
        g.Shape[10] = section.shape;
        g.Dia[10] = section.dia;
        g.Width[10] = section.width;
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(road.what) + ", shape " + std::to_string(section.shape) + " d " +
                         std::to_string(section.dia) + " w " + std::to_string(section.width));
            const std::string refusal = road.refusal("3900");
            EXPECT_EQ(!refusal.empty(), section.refused) << refusal;
            if (section.refused) {
                EXPECT_NE(refusal.find("hood 10 has no size yet"), std::string::npos) << refusal;
                EXPECT_NE(refusal.find("Nothing was stored"), std::string::npos) << refusal;
            }
            EXPECT_EQ(road.refusal(""), "");
            EXPECT_EQ(road.refusal("0"), "");
        }
    }
    // Stored through either grid, the refused velocity leaves the hood as it was.
    g.Shape[10] = 1;
    g.Dia[10] = 0;
    g.Vmeas[10] = 0;
    EXPECT_FALSE(StoreMeasuredValuesEntry(10, 7, "3900").stored);
    EXPECT_FALSE(StoreAcquisitionEntry(10, 7, "3900").stored);
    EXPECT_EQ(g.Vmeas[10], 0.0f);
    // A duct that is no hood has its own refusal, whatever its size.
    g.Dia[140] = 0;
    EXPECT_EQ(FnMeasuredEntryRefusal(MeasuredValuesColumn(7), false, 140, "3900").find("no size"), std::string::npos);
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
