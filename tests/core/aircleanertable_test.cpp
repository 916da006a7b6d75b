#include "engine/aircleanertable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/duct_system_fixture.h"
#include "engine/aircleaners.h"
#include "engine/entrycheck.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"
#include "support/fake_ui.h"
#include "support/uncomputable_when.h"

namespace tml {
namespace {

using testing::Entry;
using testing::Link;

// Devices 30, 10 and 20, made in that order (so 30 holds slot 1), each
// between an inlet duct (ID + 100) and an outlet duct (ID + 200).
class AirCleanerTableTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        DuctSystemTest::SetUp();
        for (Int id : {Int(30), Int(10), Int(20)}) {
            Link(Int(id + 100), id, Entry::coll);
            Link(id, Int(id + 200), Entry::coll);
            g.DuctType[id] = kTypeCollector;
            g.Fhood[id + 200] = 1.25f;
            MakeListOfAirCleaners();
        }
        // Each device's own known SP tells its slot apart.
        for (Int id : {Int(30), Int(10), Int(20)}) g.AirCleanerKnownSP[g.AirCleanerNo[id]] = float(id) / 10;
    }
    testing::FakeUi ui;
};

TEST_F(AirCleanerTableTest, RowsRunInIdOrderEachWithItsOwnSlot) {
    ASSERT_EQ(g.AirCleanerNo[30], 1);
    const auto rows = AirCleanerGridTexts();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], "ID");
    EXPECT_EQ(rows[0][12], "Fhood");
    const char* ids[] = {" 10", " 20", " 30"};
    const char* knownSP[] = {"1.0", "2.0", "3.0"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(rows[r][0], ids[r - 1]);
        EXPECT_EQ(rows[r][7], knownSP[r - 1]);
        EXPECT_EQ(rows[r][12], "0.25");
    }

    // An edit of the last row changes device 30's slot, and makes it active.
    StoreAirCleanerEntry(3, 10, "1");
    EXPECT_EQ(g.AirCleanerExponent[1], 1);
    EXPECT_EQ(g.CurrentId, 30);
    EXPECT_EQ(g.AirCleanerExponent[g.AirCleanerNo[10]], 0);
}

struct EntryCase {
    const char* what;
    int col;
    const char* typed;
    Flag si;
    float expected;  // inch-pound, read back by `stored`
    float (*stored)();
};

float Texit() { return g.Tdb[20]; }
float Wexit() { return g.H2O[20]; }
float Fixed() { return g.AirCleanerSPfixed[g.AirCleanerNo[20]]; }
float KnownSP() { return g.AirCleanerKnownSP[g.AirCleanerNo[20]]; }
float KnownQ() { return g.AirCleanerKnownAirflow[g.AirCleanerNo[20]]; }
float KnownDF() { return g.AirCleanerKnownDensityFactor[g.AirCleanerNo[20]]; }
float Exponent() { return g.AirCleanerExponent[g.AirCleanerNo[20]]; }
float OutletFhood() { return g.Fhood[220]; }

TEST_F(AirCleanerTableTest, TypedEntriesAreStoredInchPoundForTheRowsDevice) {
    const EntryCase cases[] = {
        {"Texit", 3, "95", 0, 95, Texit},
        {"Texit in C", 3, "35", kTrue, 95, Texit},
        {"Wexit", 5, "0.012", 0, 0.012f, Wexit},
        {"SPfixed", 6, "1.5", 0, 1.5f, Fixed},
        {"SPfixed in kPa", 6, "0.24866", kTrue, 1, Fixed},
        {"SPknown", 7, "2.5", 0, 2.5f, KnownSP},
        {"SPknown in kPa", 7, "0.49732", kTrue, 2, KnownSP},
        {"Qknown", 8, "4,000", 0, 4000, KnownQ},
        {"Qknown in m3/s", 8, "2.36", kTrue, 2.36f / 0.000471943f, KnownQ},
        {"DFknown", 9, "0.95", 0, 0.95f, KnownDF},
        {"Exponent", 10, "1", 0, 1, Exponent},
        {"Fh", 12, "0.5", 0, 1.5f, OutletFhood},
        {"Fh in S.I.", 12, "0.5", kTrue, 1.5f, OutletFhood},
        {"the whole entry counts", 8, "1234567.8", 0, 1234567.8f, KnownQ},
        {"a drop is a magnitude", 7, "-2.5", 0, 2.5f, KnownSP},
        {"Texit below 0 C", 3, "-10", kTrue, 14, Texit},
    };
    for (const auto& c : cases) {
        g.SIUnits = c.si;
        const AirCleanerEntry entry = StoreAirCleanerEntry(2, c.col, c.typed);
        EXPECT_TRUE(entry.stored) << c.what;
        EXPECT_NEAR(c.stored(), c.expected, std::fabs(c.expected) * 1e-4 + 1e-6) << c.what;
    }
    g.SIUnits = 0;
    EXPECT_TRUE(StoreAirCleanerEntry(2, 12, "0.5").hasFh);
    // An Fh of 0 is no entry loss typed: the outlet duct takes the default
    // entry coefficient, and the box says none was typed.
    g.Fhood[0] = 1.5f;
    const AirCleanerEntry none = StoreAirCleanerEntry(2, 12, "0");
    EXPECT_TRUE(none.stored);
    EXPECT_FALSE(none.hasFh);
    EXPECT_EQ(OutletFhood(), 1.5f);
}

// A number outside its limits is the user's to keep: stored (held or capped
// where the duct's air says so) and flagged by its verdict.
TEST_F(AirCleanerTableTest, EntriesOutsideTheirLimitsAreStoredAndFlagged) {
    struct Case {
        int col;
        const char* typed;
        Flag si;
        float expected;  // inch-pound, read back by `stored`
        float (*stored)();
        Int verdict;
        const char* message;
    };
    const Case cases[] = {
        {8, "50", 0, 50, KnownQ, kVerdictOutsideAbsolute, "Known airflow must exceed 100 cfm"},
        {10, "9", 0, 9, Exponent, kVerdictOutsideAbsolute, "Exponent must NOT exceed 2.0"},
        {10, "2.0005", 0, 2.0005f, Exponent, kVerdictOutsideTypical, "Exponent exceeds typical: 2.0"},
        {7, "30", kTrue, 30 / 0.24866f, KnownSP, kVerdictOutsideAbsolute, "Known SP must NOT exceed 5.47 kPa"},
        {9, "123456789", 0, 123456789.0f, KnownDF, kVerdictOutsideAbsolute, "Known density factor must NOT exceed 2.0"},
        {12, "2500", 0, 2501, OutletFhood, kVerdictOutsideAbsolute, "Fhood must NOT exceed 2100"},
        // The exit temperature is held within -50..475 F.
        {3, "500", 0, 475, Texit, kVerdictOutsideTypical, "duct temperature exceeds typical: 175 F"},
        {3, "-60", 0, -50, Texit, kVerdictOutsideTypical, "duct temperature less than typical: 33.0 F"},
    };
    for (const Case& c : cases) {
        g.SIUnits = c.si;
        EXPECT_EQ(FnAirCleanerEntryRefusal(2, c.col, c.typed), "") << c.typed;
        const AirCleanerEntry entry = StoreAirCleanerEntry(2, c.col, c.typed);
        EXPECT_TRUE(entry.stored) << c.typed;
        EXPECT_NEAR(c.stored(), c.expected, std::fabs(c.expected) * 1e-5) << c.typed;
        EXPECT_EQ(entry.verdict, c.verdict) << c.typed;
        EXPECT_EQ(entry.message, c.message) << c.typed;
    }
    EXPECT_TRUE(ui.messages.empty());
}

// An exit humidity ratio above what air at the exit temperature can hold is
// replaced by 0.99 of that, with the message.
TEST_F(AirCleanerTableTest, AnExitHumidityRatioAboveItsCapIsReplaced) {
    g.Tdb[20] = 70;
    const Single cap = FnMaxAllowedHumidityRatio(20);
    ASSERT_LT(cap, 0.9f);
    EXPECT_TRUE(StoreAirCleanerEntry(2, 5, "0.9").stored);
    EXPECT_FLOAT_EQ(Wexit(), 0.99f * cap);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt.rfind("Humidity mass ratio value of  .9 exceeds maximum allowed input of ", 0), 0u)
        << ui.messages[0].prompt;
    EXPECT_NE(ui.messages[0].prompt.find("Tarmelo will substitute the maximum allowed value for your input."),
              std::string::npos);
}

// Refused: text that is no number, and a minus sign where the quantity
// cannot be negative (a drop's minus is dropped instead).
TEST_F(AirCleanerTableTest, TextThatIsNoNumberAndImpossibleSignsAreRefused) {
    struct Case {
        int col;
        const char* typed;
        const char* refusal;
    };
    const Case cases[] = {
        {8, "abc", "\"abc\" is not a number. Nothing was stored: Qknown of device 20 stays as it was."},
        {8, "1e39", "\"1e39\" is too large a number. Nothing was stored: Qknown of device 20 stays as it was."},
        {10, "-1", "Exponent of device 20 cannot be negative. \"-1\" was not stored; it stays as it was."},
        {12, "-2", "Fhood of device 20 cannot be negative. \"-2\" was not stored; it stays as it was."},
        {5, "-0.01", "Wexit of device 20 cannot be negative. \"-0.01\" was not stored; it stays as it was."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FnAirCleanerEntryRefusal(2, c.col, c.typed), c.refusal) << c.typed;
        const auto before = SnapshotStore();
        EXPECT_FALSE(StoreAirCleanerEntry(2, c.col, c.typed).stored) << c.typed;
        g.CurrentId = before->CurrentId;  // the edit makes the device active, stored or not
        EXPECT_TRUE(*before == g) << c.typed << " changed the store";
    }
}

// Every input column: an entry the system cannot be computed with is
// refused with the reason and nothing of it stays; once the system computes
// again the same entry is stored.
TEST_F(AirCleanerTableTest, AnEntryTheSystemCannotBeComputedWithIsRefused) {
    struct Case {
        int col;
        const char* typed;
        float expected;
        float (*stored)();
    };
    const Case cases[] = {
        {3, "500", 475, Texit},     {5, "0.002", 0.002f, Wexit}, {6, "150", 150, Fixed},
        {7, "30", 30, KnownSP},     {8, "50", 50, KnownQ},       {9, "7", 7, KnownDF},
        {10, "9", 9, Exponent},     {12, "2500", 2501, OutletFhood},
    };
    for (const Case& c : cases) {
        const auto before = SnapshotStore();
        {
            const testing::UncomputableWhen cannot([&c] { return c.stored() == c.expected; });
            const AirCleanerEntry entry = StoreAirCleanerEntry(2, c.col, c.typed);
            EXPECT_FALSE(entry.stored) << c.typed;
            EXPECT_EQ(entry.refusal, FnUncomputableMessage(c.typed, std::string(kAirCleanerGridHeaders[c.col]) +
                                                                         " of device 20", kErrOverflow))
                << c.typed;
            g.CurrentId = before->CurrentId;
            EXPECT_TRUE(*before == g) << c.typed << " changed the store";
        }
        EXPECT_TRUE(StoreAirCleanerEntry(2, c.col, c.typed).stored) << c.typed;
        EXPECT_FLOAT_EQ(c.stored(), c.expected) << c.typed;
        RestoreStore(*before);
    }
}

TEST_F(AirCleanerTableTest, ColumnsAndRowsWithoutAnInputStoreNothing) {
    const float q = g.Qdry[20];
    for (int col : {0, 1, 2, 4, 11}) EXPECT_FALSE(StoreAirCleanerEntry(2, col, "77").stored) << col;
    EXPECT_EQ(g.Qdry[20], q);
    EXPECT_FALSE(StoreAirCleanerEntry(4, 7, "1").stored);
    EXPECT_FALSE(StoreAirCleanerEntry(0, 7, "1").stored);
}

// A list of devices left from another project names a duct that is no
// device there: an entry on its row writes no slot (slot 0 holds the
// defaults of new devices) and makes no plain duct the active one.
TEST_F(AirCleanerTableTest, ARowOfAStaleListStoresNothing) {
    g.AirCleanerList[1] = 120;  // a plain duct
    g.CurrentId = 20;
    const auto before = SnapshotStore();
    EXPECT_FALSE(StoreAirCleanerEntry(1, 10, "1.7").stored);
    EXPECT_TRUE(*before == g);  // no slot 0, and 20 still the active duct
}

TEST_F(AirCleanerTableTest, EntriesAreJudgedByTheirVariables) {
    const AirCleanerEntry ok = StoreAirCleanerEntry(1, 10, "2");
    EXPECT_EQ(ok.verdict, -1);
    EXPECT_EQ(ok.message, "OK");
    const AirCleanerEntry high = StoreAirCleanerEntry(1, 10, "2.0005");
    EXPECT_EQ(high.verdict, kVerdictOutsideTypical);
    EXPECT_EQ(high.message, "Exponent exceeds typical: 2.0");
}

TEST_F(AirCleanerTableTest, ChoosingTheCurrentDevice) {
    for (Int start : {Int(0), Int(639), Int(640), Int(641), Int(120)}) {
        g.CurrentId = start;
        EXPECT_EQ(SelectCurrentAirCleaner(), g.AirCleanerNo[10]) << start;
        EXPECT_EQ(g.CurrentId, 10) << start;
    }
    g.CurrentId = 20;
    SelectCurrentAirCleaner();
    EXPECT_EQ(g.CurrentId, 20);
    NextAirCleaner();
    EXPECT_EQ(g.CurrentId, 30);
    NextAirCleaner();
    EXPECT_EQ(g.CurrentId, 10);  // the highest wraps to the lowest
}

// The screen keeps showing its device while the user works on its ducts
// elsewhere; a device picked elsewhere is shown when the user comes for it.
TEST_F(AirCleanerTableTest, TheDeviceShownStaysWhileInUse) {
    struct Case {
        const char* what;
        Int shown, active;
        bool activeFirst;
        Int expected;
    };
    const Case cases[] = {
        {"its inlet duct active", 20, 120, false, 20},
        {"its inlet duct active, coming back", 20, 120, true, 20},
        {"another device active", 20, 30, false, 20},
        {"another device picked elsewhere", 20, 30, true, 30},
        {"the fan active", 20, kFanId, true, 20},
        {"none shown yet, a device active", 0, 30, false, 30},
        {"none shown yet, a plain duct active", 0, 120, true, 10},
        {"a plain duct shown", 120, 130, false, 10},
    };
    for (const Case& c : cases) {
        g.CurrentId = c.active;
        EXPECT_EQ(FnAirCleanerToShow(c.shown, c.activeFirst), c.expected) << c.what;
        EXPECT_EQ(g.CurrentId, c.active) << c.what;  // the active duct is the caller's to change
    }
    // A device taken out of use is shown no more.
    g.IdInUse[20] = kFalse;
    g.CurrentId = 120;
    EXPECT_EQ(FnAirCleanerToShow(20, false), 10);
}

TEST_F(AirCleanerTableTest, EntryLossBoxSetsTheOutletDuct) {
    g.CurrentId = 120;  // the device's inlet duct: the box speaks of the device shown
    g.Fhood[0] = 1.5f;
    SetOutletEntryLoss(20, false);
    EXPECT_EQ(g.Fhood[220], 0);
    SetOutletEntryLoss(20, true);
    EXPECT_EQ(g.Fhood[220], 1.5f);
    g.Fhood[220] = 1.2f;
    SetOutletEntryLoss(20, true);
    EXPECT_EQ(g.Fhood[220], 1.2f);
    EXPECT_FLOAT_EQ(FnOutletEntryFh(220), 0.2f);
    g.Fhood[220] = 0.5f;
    EXPECT_EQ(FnOutletEntryFh(220), 0);
}

TEST_F(AirCleanerTableTest, FigureShowsTheDeviceGiven) {
    g.CurrentId = 120;
    g.Dia[120] = 12;
    g.DuctSP[120] = -2.5f;
    g.SPrun[20] = -1.25f;
    EXPECT_EQ(AirCleanerFigureTexts(120).id, "");  // a plain duct has no figure
    const AirCleanerFigure f = AirCleanerFigureTexts(20);
    EXPECT_EQ(f.ducts[0], "Inlet=  120");
    EXPECT_EQ(f.ducts[1], "Outlet=  220");
    EXPECT_EQ(f.id, " 20");
    EXPECT_EQ(f.dia[0], "D= 12.0 in.");
    EXPECT_EQ(f.sp[0], "2.5 in.wg");
    EXPECT_EQ(f.sp[1], "SPcleaner= 1.25 in.wg");
    EXPECT_EQ(f.inputs[3], "2.0");
    EXPECT_EQ(f.inputs[7], "0.25");
    EXPECT_EQ(f.defaultUnits[1], "0.0000");
}

// An altitude whose barometric pressure is beyond a Single: the inlet
// airflows show at the density factors the inlet ducts hold.
TEST_F(AirCleanerTableTest, AirflowsAtTheHeldDensityWhereItCannotBeWorkedOut) {
    g.Qdry[20] = 2000;
    g.Qdry[120] = 2000;
    g.H2O[120] = 0.02f;
    g.DenF[120] = 0.9f;
    g.Altitude = -1e30f;
    EXPECT_THROW(AirCleanerGridTexts(), RuntimeError);
    EXPECT_THROW(AirCleanerFigureTexts(20), RuntimeError);

    const double inlet = 2000 * (1 + 0.02 * 28.94 / 18) / 0.9;
    const auto rows = AirCleanerGridTexts(AirflowDensity::AsHeld);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2][0], " 20");
    EXPECT_NEAR(std::stod(rows[2][1]), inlet, 0.5);
    const AirCleanerFigure f = AirCleanerFigureTexts(20, AirflowDensity::AsHeld);
    EXPECT_EQ(f.id, " 20");
    EXPECT_NEAR(std::stod(f.q[0]), inlet, 0.5);
    EXPECT_EQ(f.inputs[3], "2.0");
}

// ---- Without devices nothing is written ----

TEST(AirCleanerTableWithoutDevices, ShowsItsMessageAndWritesNothing) {
    ResetStore();
    SetProgramDefaults();
    g.UseMeasuredValues = kTrue;
    g.CurrentId = 0;
    const auto before = SnapshotStore();
    EXPECT_EQ(AirCleanerGridTexts(), (std::vector<std::vector<std::string>>{{kNoAirCleanersText}}));
    EXPECT_EQ(SelectCurrentAirCleaner(), 0);
    EXPECT_FALSE(StoreAirCleanerEntry(1, 7, "2").stored);
    SetOutletEntryLoss(0, false);
    SetAirCleanerFixTandW(0, true);
    EXPECT_TRUE(*before == g);
    // The figure shows the defaults row, ID 0, as the screen does then.
    const AirCleanerFigure f = AirCleanerFigureTexts(0);
    EXPECT_EQ(f.id, " 0");
    EXPECT_EQ(f.ducts[0], "Inlet=  0");
    EXPECT_TRUE(*before == g);
    EXPECT_EQ(FnAirCleanerToShow(0, true), 0);
}

// ---- The typical pressures ----

TEST(AirCleanerTypicalTable, ThirtyOneLinesInBothUnitSystems) {
    ResetStore();
    for (Flag si : {kFalse, kTrue}) {
        g.SIUnits = si;
        for (int n : {2, 4, 12, 21, 24, 28, 31}) EXPECT_EQ(FNLstBodyText(n), "") << n;
        for (int n = 1; n <= 31; ++n) {
            if (n != 2 && n != 4 && n != 12 && n != 21 && n != 24 && n != 28 && n != 31) {
                EXPECT_NE(FNLstBodyText(n), "") << n;
            }
        }
        EXPECT_EQ(FNLstBodyText(0), "");
        EXPECT_EQ(FNLstBodyText(32), "");
    }
    g.SIUnits = kFalse;
    EXPECT_EQ(FNLstBodyText(1), "Industrial filters     Cloth bag or envelope           >4            1");
    EXPECT_EQ(AirCleanerTableHeader()[0],
              "Type                   Device                       SPreq,in.wg   Exponent");
    g.SIUnits = kTrue;
    EXPECT_EQ(FNLstBodyText(26), "                       Packed tower   1.3 to 3.3kPa/m of packing");
    EXPECT_EQ(AirCleanerTableHeader()[0], "Type                   Device                       SPreq,kPa   Exponent");
    EXPECT_EQ(AirCleanerTableHeader()[1],
              "---------------------  ---------------------------  -----------   -----------");
}

}  // namespace
}  // namespace tml
