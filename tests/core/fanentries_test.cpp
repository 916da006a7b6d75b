#include "engine/fanentries.h"

#include <gtest/gtest.h>

#include "model/store.h"
#include "support/fake_ui.h"
#include "support/store_findings.h"

namespace tml {
namespace {

using testing::FakeUi;

class FanEntriesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }
    FakeUi ui;
    // The fan's entries are judged on a store reset, which holds no system.
    testing::StoreCheckOff noSystem;
};

// ---- The description ----

struct DescriptionCase {
    int row;
    const char* typed;
    Flag si;
    Single* field;
    float stored;  // the field's value afterwards (it starts at 7)
};

TEST_F(FanEntriesTest, DescriptionEntriesAreStoredWithinTheirLimitsInInchPound) {
    const DescriptionCase cases[] = {
        {3, "20\"", 0, &g.FanInletDiameter, 20},
        {3, "508", kTrue, &g.FanInletDiameter, 20},  // mm
        {3, "1", 0, &g.FanInletDiameter, 7},        // 1 < value
        {4, "2.5 sq ft", 0, &g.FanOutletArea, 2.5f},
        {4, "100", 0, &g.FanOutletArea, 7},
        {5, "24", 0, &g.FanWheelDiameter, 24},
        {5, "609.6", kTrue, &g.FanWheelDiameter, 24},
        {5, "3", 0, &g.FanWheelDiameter, 7},
        {5, "120", 0, &g.FanWheelDiameter, 7},
        {6, "36", 0, &g.FanWheelDiameterWillUse, 36},
        {6, "100", 0, &g.FanWheelDiameterWillUse, 7},
        {8, "1750 rpm", 0, &g.FanRpmWillUse, 1750},
        {8, "10000", 0, &g.FanRpmWillUse, 7},
        {7, "1200", 0, &g.FanRpmNeeded, 7},  // a result: never stored
    };
    for (const auto& c : cases) {
        *c.field = 7;
        g.SIUnits = c.si;
        StoreFanDescriptionEntry(c.row, c.typed);
        EXPECT_NEAR(*c.field, c.stored, 1e-4) << "row " << c.row << " typed " << c.typed;
    }
}

// Numbers typed as the screen shows them are taken; a text that is no
// number, or a number outside the row's limits, is refused with the limits
// in the display unit and leaves the value.
TEST_F(FanEntriesTest, DescriptionEntriesAreRefusedWithTheReason) {
    g.FanRpmWillUse = 7;
    EXPECT_EQ(FanDescriptionRefusal(8, "1,200"), "");
    StoreFanDescriptionEntry(8, "1,200");
    EXPECT_EQ(g.FanRpmWillUse, 1200);
    EXPECT_EQ(FanDescriptionRefusal(8, "fast"), "\"fast\" is not a number. Nothing was stored: \"RPM will use\" stays as it was.");
    StoreFanDescriptionEntry(8, "fast");
    EXPECT_EQ(g.FanRpmWillUse, 1200);
    EXPECT_EQ(FanDescriptionRefusal(8, "1,5"), "\"1,5\" is not a number. Nothing was stored: \"RPM will use\" stays as it was.");
    EXPECT_EQ(FanDescriptionRefusal(8, "1750 rpm"), "");  // a unit after the number
    EXPECT_EQ(FanDescriptionRefusal(3, "20\""), "");
    g.SIUnits = kTrue;
    EXPECT_EQ(FanDescriptionRefusal(3, "3,048"),
              "\"Fan inlet dia. for table values\" must be more than 25.4 and less than 3048 mm. \"3,048\" was not "
              "stored; it stays as it was.");
    EXPECT_EQ(FanDescriptionRefusal(3, "3,047"), "");
    EXPECT_EQ(FanDescriptionRefusal(12, "-1.5"), "");  // a slope by its magnitude
    EXPECT_EQ(FanDescriptionRefusal(0, ""), "");       // a text row takes any text
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FanEntriesTest, TheOutletAreaShowsItsUnitInSI) {
    g.FanOutletArea = 2.2f;
    EXPECT_EQ(FanDescriptionText(4), "2.2");
    g.SIUnits = kTrue;
    EXPECT_EQ(FanDescriptionText(4), "2,044 cm^2");  // 2.2 x 929.0304
    StoreFanDescriptionEntry(4, "2,044 cm^2");
    EXPECT_NEAR(g.FanOutletArea, 2044 / 929.0304, 1e-5);
}

TEST_F(FanEntriesTest, TextsAreStoredWithTheirInchMarksSpelledOut) {
    StoreFanDescriptionEntry(0, "Acme");
    StoreFanDescriptionEntry(2, "BI 24\" wheel");
    StoreFanDescriptionEntry(kFanDescriptionCommentRow, "roof fan");
    EXPECT_EQ(g.FanManufacturer, "Acme");
    EXPECT_EQ(g.FanModel, "BI 24 in.  wheel");
    EXPECT_EQ(g.Comment[kFanId], "roof fan");
}

TEST_F(FanEntriesTest, UsedCoefficientsAreAskedForAndSwitchToTheUsersOwn) {
    StoreFanDescriptionEntry(12, "1.5");
    EXPECT_EQ(g.FanSlopeUsed, -1.5f);
    StoreFanDescriptionEntry(12, "-1.25");  // the minus is read and dropped
    EXPECT_EQ(g.FanSlopeUsed, -1.25f);
    StoreFanDescriptionEntry(10, "2.5");
    EXPECT_EQ(g.FanInterceptUsed, 2.5f);
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].prompt,
              "Don't input these values unless you know what you are doing. Are you sure you want to input them?");
    EXPECT_EQ(ui.messages[0].style & 7, vbYesNo);

    g.UseFanCoefficients = kFalse;
    ui.answers = {vbNo};
    StoreFanDescriptionEntry(10, "3.5");
    EXPECT_EQ(g.FanInterceptUsed, 2.5f);
    EXPECT_EQ(g.UseFanCoefficients, kTrue);
}

TEST_F(FanEntriesTest, DescriptionShowsTheSlopeComputedAsAMagnitude) {
    g.FanSlopeComputed = -0.75f;
    g.FanSlopeUsed = -0.75f;
    g.FanWheelDiameter = 24;
    EXPECT_EQ(FanDescriptionLabel(11), "Slope computed");
    EXPECT_EQ(FanDescriptionText(11), "0.75");
    EXPECT_EQ(FanDescriptionText(5), "24.0");
    g.SIUnits = kTrue;
    EXPECT_EQ(FanDescriptionText(5), "609.6");
    EXPECT_FALSE(FanDescriptionEditable(11));
    EXPECT_TRUE(FanDescriptionEditable(12));
}

// ---- The table ----

struct TableCase {
    FanTableEntry entry;
    const char* typed;
    Flag si;
    bool stored;
    float value;  // in inch-pound units
};

Single Field(FanTableEntry entry) {
    switch (entry) {
        case FanTableEntry::airflow: return g.FanTableQ[2];
        case FanTableEntry::outletVelocity: return g.FanTableOutletVelocity[2];
        case FanTableEntry::staticPressure: return g.FanTableSP[3];
        case FanTableEntry::speed: return g.FanTableRPM(2, 3);
        default: return g.FanTableBHP(2, 3);
    }
}

TEST_F(FanEntriesTest, TableEntriesAreStoredWithinTheirLimitsInInchPound) {
    const TableCase cases[] = {
        {FanTableEntry::airflow, "4,500 cfm", 0, true, 4500},
        {FanTableEntry::airflow, "1000000", 0, false, 0},
        {FanTableEntry::airflow, "2.36", kTrue, true, 2.36f / 0.000471943f},
        {FanTableEntry::outletVelocity, "20000", 0, false, 0},
        {FanTableEntry::outletVelocity, "10.16", kTrue, true, 2000},
        {FanTableEntry::staticPressure, "89.9", 0, true, 89.9f},
        {FanTableEntry::staticPressure, "90", 0, false, 0},
        {FanTableEntry::staticPressure, "2.5", kTrue, true, 2.5f},  // in. w.g. in both systems
        {FanTableEntry::speed, "7000", 0, true, 7000},
        {FanTableEntry::speed, "7001", 0, false, 0},
        {FanTableEntry::power, "900", 0, true, 900},
        {FanTableEntry::power, "901", 0, false, 0},
        {FanTableEntry::power, "7.457", kTrue, true, 10},  // kW
        {FanTableEntry::power, "-3", 0, true, 3},          // no minus in a table
    };
    for (const auto& c : cases) {
        ResetStore();
        g.SIUnits = c.si;
        // An outlet velocity is typed in a row that has its airflow.
        if (c.entry == FanTableEntry::outletVelocity) g.FanTableQ[2] = 4000;
        EXPECT_EQ(StoreTypedFanTableEntry(c.entry, 2, 3, c.typed), c.stored) << c.typed;
        EXPECT_NEAR(Field(c.entry), c.value, c.value * 1e-5) << c.typed;
    }
}

TEST_F(FanEntriesTest, TableEntriesThatAreNoNumberAreRefusedAndLoseNothing) {
    g.FanTableRPM(2, 3) = 1500;
    EXPECT_EQ(FanTableEntryRefusal(FanTableEntry::speed, 2, "1,750"), "");
    EXPECT_EQ(FanTableEntryRefusal(FanTableEntry::speed, 2, ""), "");  // an emptied cell: no value
    EXPECT_EQ(FanTableEntryRefusal(FanTableEntry::speed, 2, "n/a"),
              "\"n/a\" is not a number. Nothing was stored: the fan speed stays as it was.");
    EXPECT_FALSE(StoreTypedFanTableEntry(FanTableEntry::speed, 2, 3, "n/a"));
    EXPECT_EQ(g.FanTableRPM(2, 3), 1500);
    g.SIUnits = kTrue;
    EXPECT_EQ(FanTableEntryRefusal(FanTableEntry::airflow, 2, "500"),
              "The fan airflow must be less than 471.943 m3/s. \"500\" was not stored; it stays as it was.");
    EXPECT_TRUE(StoreTypedFanTableEntry(FanTableEntry::speed, 2, 3, " "));
    EXPECT_EQ(g.FanTableRPM(2, 3), 0);
}

TEST_F(FanEntriesTest, ATypedOutletVelocitySetsTheOutletArea) {
    g.FanTableQ[4] = 6000;
    StoreTypedFanTableEntry(FanTableEntry::outletVelocity, 4, 0, "3000");
    EXPECT_EQ(g.FanOutletArea, 2);
}

TEST_F(FanEntriesTest, GridCellsShowTheViewAndTakeOnlyInputs) {
    g.FanWheelDiameter = 24;
    g.FanTableSP[2] = 1.5f;
    g.FanTableQ[3] = 8000;
    g.FanTableRPM(3, 2) = 1000;
    g.FanTableBHP(3, 2) = 2.5f;

    struct Case {
        int view, gridRow, gridCol;
        const char* text;
        FanTableEntry entry;
        bool editable;
    };
    const Case cases[] = {
        {kFanViewInput, 0, 5, "RPM", FanTableEntry::none, false},
        {kFanViewInput, 0, 6, "HP", FanTableEntry::none, false},
        {kFanViewNormalized, 0, 5, "Qnorm", FanTableEntry::none, false},
        {kFanViewEfficiency, 0, 6, "Eff.", FanTableEntry::none, false},
        {kFanViewInput, 1, 1, "FanQ", FanTableEntry::none, false},
        {kFanViewInput, 1, 5, "FSP=", FanTableEntry::none, false},
        {kFanViewInput, 1, 6, "1.5", FanTableEntry::staticPressure, true},
        {kFanViewInput, 4, 0, "3", FanTableEntry::none, false},
        {kFanViewInput, 4, 1, "8000", FanTableEntry::airflow, true},
        {kFanViewInput, 4, 5, "1000", FanTableEntry::speed, true},
        {kFanViewInput, 4, 6, "2.5", FanTableEntry::power, true},
        {kFanViewNormalized, 4, 5, "2.0", FanTableEntry::speed, false},
        {kFanViewNormalized, 4, 6, "", FanTableEntry::power, false},
        {kFanViewEfficiency, 4, 5, "", FanTableEntry::speed, false},
        {kFanViewEfficiency, 4, 1, "8000", FanTableEntry::airflow, true},
        {kFanViewInput, 21, 1, "0", FanTableEntry::airflow, true},  // table row 20 has its grid row
    };
    for (const auto& c : cases) {
        const FanTableGridCell cell = FanTableCellOf(c.view, c.gridRow, c.gridCol);
        EXPECT_EQ(cell.text, c.text) << c.gridRow << "," << c.gridCol << " view " << c.view;
        EXPECT_EQ(cell.entry, c.entry) << c.gridRow << "," << c.gridCol;
        EXPECT_EQ(cell.editable, c.editable) << c.gridRow << "," << c.gridCol << " view " << c.view;
    }
    const FanTableGridCell power = FanTableCellOf(kFanViewInput, 4, 6);
    EXPECT_EQ(power.row, 3);
    EXPECT_EQ(power.col, 2);
    EXPECT_TRUE(FanTableCellOf(kFanViewEfficiency, 4, 6).checked);  // the power is judged in every view
    EXPECT_FALSE(FanTableCellOf(kFanViewNormalized, 4, 5).checked);
    // 100 x 1.5 x 8000 / 6356 / 2.5
    EXPECT_EQ(FanTableCellOf(kFanViewEfficiency, 4, 6).text, "75.5%");
    g.SIUnits = kTrue;
    EXPECT_EQ(FanTableCellOf(kFanViewInput, 0, 6).text, "KW");
    // The static pressures stay in in. w.g. amid S.I. cells, and say so.
    EXPECT_EQ(FanTableCellOf(kFanViewInput, 1, 5).text, "FSP in.wg=");
    EXPECT_EQ(FanTableCellOf(kFanViewInput, 1, 6).text, "1.5");
    EXPECT_EQ(FanTableEntryRefusal(FanTableEntry::staticPressure, 0, "90"),
              "The fan static pressure must be less than 90 in.wg. \"90\" was not stored; it stays as it was.");
}

// An outlet velocity sets the outlet area from its row's airflow: in a row
// without one it would set the area to 0. It is refused with the reason
// (outlet area 2, airflow of row 5 none, 1000 fpm typed).
TEST_F(FanEntriesTest, AnOutletVelocityInARowWithoutAirflowIsRefused) {
    g.FanOutletArea = 2;
    g.FanTableQ[5] = 0;
    EXPECT_EQ(FanTableEntryRefusal(FanTableEntry::outletVelocity, 5, "1000"),
              "The outlet velocity of row 5 needs the row's airflow first: the outlet area is the airflow over the "
              "velocity. Type the airflow (FanQ), then the velocity. \"1000\" was not stored; it stays as it was.");
    EXPECT_FALSE(StoreTypedFanTableEntry(FanTableEntry::outletVelocity, 5, 0, "1000"));
    EXPECT_EQ(g.FanOutletArea, 2);
    EXPECT_EQ(g.FanTableOutletVelocity[5], 0);
    // Clearing the velocity of such a row is no velocity.
    EXPECT_EQ(FanTableEntryRefusal(FanTableEntry::outletVelocity, 5, "0"), "");
    // With its airflow the row takes the velocity, and the area follows.
    g.FanTableQ[5] = 3000;
    EXPECT_EQ(FanTableEntryRefusal(FanTableEntry::outletVelocity, 5, "1000"), "");
    EXPECT_TRUE(StoreTypedFanTableEntry(FanTableEntry::outletVelocity, 5, 0, "1000"));
    EXPECT_EQ(g.FanOutletArea, 3);
}

// Every entry goes through the one reading of a typed number: a number too
// large for a stored value is named so, and never stored as infinite.
TEST_F(FanEntriesTest, NumbersTooLargeToKeepAreRefusedWithTheSharedMessage) {
    const std::string huge = "1" + std::string(50, '0');
    const std::string quoted = "\"" + huge.substr(0, 40) + "...\" is too large a number. Nothing was stored: ";
    EXPECT_EQ(FanTableEntryRefusal(FanTableEntry::speed, 2, huge), quoted + "the fan speed stays as it was.");
    EXPECT_FALSE(StoreTypedFanTableEntry(FanTableEntry::speed, 2, 3, huge));
    EXPECT_EQ(FanDescriptionRefusal(8, huge), quoted + "\"RPM will use\" stays as it was.");
    g.FanRpmWillUse = 1200;
    StoreFanDescriptionEntry(8, huge);
    EXPECT_EQ(g.FanRpmWillUse, 1200);
}

}  // namespace
}  // namespace tml
