#include "engine/fanconditions.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/systemeffects.h"
#include "model/elbows.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/textutil.h"
#include "support/startup_system.h"

namespace tml {
namespace {

class FanConditionsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }
};

// Conditions never set are the program's proposals; the fan record keeps
// its zeros until the user picks or types a value.
TEST_F(FanConditionsTest, ProposalsFillOnlyWhatWasNeverSetAndWriteNothing) {
    g.Length[kFanInletId] = 24;
    g.NEL90[kFanInletId] = 2;
    g.Length[kFanOutletId] = 10;
    g.NEL45[kFanOutletId] = 1;
    const auto before = SnapshotStore();
    FanConditions c = FnFanConditionsInUse();
    EXPECT_TRUE(*before == g);
    EXPECT_FLOAT_EQ(c.inletStraightLength, 8);  // 24 ft over 2 elbows + 1
    EXPECT_FLOAT_EQ(c.outletStraightLength, 10);
    EXPECT_FLOAT_EQ(c.inletElbowRD, 2.0f);
    EXPECT_FLOAT_EQ(c.inletElbowSections, 3);
    EXPECT_FLOAT_EQ(c.blastRatio, 1.0f);
    EXPECT_EQ(c.inletElbowTurn, 90);
    EXPECT_EQ(c.outletElbowTurn, 45);
    EXPECT_EQ(FnStraightLengthText(true), "");  // the box empty, the proposal in grey
    EXPECT_EQ(FnStraightLengthProposalText(true), "8");
    EXPECT_EQ(g.FanInletStraightLength, 0);

    g.FanInletStraightLength = 5;
    g.FanInletElbowRD = 0.75f;
    g.FanInletElbowSections = 4;
    g.FanBlastRatio = 0.8f;
    g.FanInletElbowTurn = 45;
    c = FnFanConditionsInUse();
    EXPECT_FLOAT_EQ(c.inletStraightLength, 5);
    EXPECT_FLOAT_EQ(c.inletElbowRD, 0.75f);
    EXPECT_FLOAT_EQ(c.inletElbowSections, 4);
    EXPECT_FLOAT_EQ(c.blastRatio, 0.8f);
    EXPECT_EQ(c.inletElbowTurn, 45);
    EXPECT_EQ(FnStraightLengthText(true), "5");
    EXPECT_EQ(FnStraightLengthProposalText(true), "5");
}

TEST_F(FanConditionsTest, AnExpansionOrContractionInletFollowsTheAreas) {
    struct Case {
        Int stored;
        float feeding, inlet;
        Int inUse;
    };
    const Case cases[] = {
        {2, 1.0f, 1.2f, 2}, {2, 1.0f, 1.0f, 0}, {2, 1.3f, 1.0f, 3},
        {3, 1.3f, 1.0f, 3}, {3, 1.0f, 1.2f, 2}, {3, 1.0f, 1.0f, 0},
        {1, 1.0f, 1.2f, 1}, {4, 1.3f, 1.0f, 4},
    };
    g.UPcoll[kFanInletId] = 500;
    for (const auto& c : cases) {
        g.Area[500] = c.feeding;
        g.Area[kFanInletId] = c.inlet;
        g.FanInletCondition = c.stored;
        EXPECT_EQ(FnFanConditionsInUse().inletCondition, c.inUse) << c.stored << " " << c.feeding << " " << c.inlet;
        EXPECT_EQ(g.FanInletCondition, c.stored);  // the user's choice stays
    }
    // No duct ahead: the areas tell nothing, and the condition the user
    // chose stays (the defaults row's area, 0, made a contraction an
    // expansion).
    g.UPcoll[kFanInletId] = 0;
    g.Area[0] = 0;
    g.Area[kFanInletId] = 1;
    for (Int chosen : {Int(2), Int(3)}) {
        g.FanInletCondition = chosen;
        EXPECT_EQ(FnFanConditionsInUse().inletCondition, chosen);
    }
    EXPECT_FALSE(FnFanInletAreasTell());
}

TEST_F(FanConditionsTest, ConditionsOutsideTheirChoicesCountAsStraight) {
    g.NEL45[kFanInletId] = 1;
    g.NEL90[kFanInletId] = 2;
    g.NEL30[kFanOutletId] = 1;
    g.FanOutletCondition = 7;
    g.FanInletCondition = -2;
    const FanConditions c = FnFanConditionsInUse();
    EXPECT_FLOAT_EQ(FnEquivalent90Elbows(kFanInletId), 2.5f);
    EXPECT_EQ(c.inletElbowTurn, 90);
    EXPECT_EQ(c.outletElbowTurn, 30);
    EXPECT_EQ(c.outletCondition, 0);
    EXPECT_EQ(c.inletCondition, 0);
    EXPECT_EQ(g.FanOutletCondition, 7);
    EXPECT_EQ(g.FanInletCondition, -2);

    g.FanOutletCondition = 6;
    EXPECT_EQ(FnFanConditionsInUse().outletCondition, 6);
    EXPECT_EQ(FnFirstElbowTurn(500), 0);
}

// The recommendation and the note read the conditions in use: a blast
// ratio never set counts as 1.0 (completely open). A straight outlet duct
// 0.3 effective lengths long (2.1 of 7 ft) gives 1.0 at that ratio, 0.22 at
// 0.9; the record's 0 is in no row of the table.
TEST_F(FanConditionsTest, RecommendationReadsTheProposals) {
    g.Dia[kFanOutletId] = 24;
    g.EffectiveDiameter[kFanOutletId] = 24;
    g.Vint[kFanOutletId] = 3500;
    g.FanOutletStraightLength = 2.1f;  // 0.3 effective lengths
    g.FanOutletElbowTurn = 90;
    EXPECT_EQ(FnSystemEffectCoefficient(kFanOutletId), 0);
    EXPECT_NEAR(FnSystemEffectCoefficient(kFanOutletId, FnFanConditionsInUse()), 1.0, 1e-6);
    g.FanBlastRatio = 0.9f;
    EXPECT_NEAR(FnSystemEffectCoefficient(kFanOutletId, FnFanConditionsInUse()), 0.22, 1e-6);
    g.Dia[kFanInletId] = 12;
    g.FanInletStraightLength = 6;  // beyond five diameters: the inlet is fine
    g.Foutlet = 0;
    EXPECT_EQ(FnFanConditionNote(), "Note that recommended Foutlet<> inputted Foutlet");
}

// A straight inlet on a 12 in. duct: ((5 - r) / 5)^2 with r the straight
// length in diameters; a straight outlet five diameters long or more gives 0.
class FanNoteTest : public FanConditionsTest {
protected:
    void SetUp() override {
        ResetStore();
        g.Dia[kFanInletId] = 12;
        g.Dia[kFanOutletId] = 12;
        g.FanOutletStraightLength = 6;
    }
};

TEST_F(FanNoteTest, NoteSpeaksOfTheFirstPairThatDiffers) {
    struct Case {
        const char* what;
        float inletLength, finlet, foutlet;
        const char* note;
    };
    const Case cases[] = {
        {"recommended 0.25, typed 0", 2.5f, 0, 0, "Note that recommended Finlet<> inputted Finlet"},
        {"recommended 0.09, typed 0", 3.5f, 0, 0, ""},
        {"recommended 0.64, typed 0.5", 1, 0.5f, 0, "Note that recommended Finlet<> inputted Finlet"},
        {"recommended 1, typed 1.11: within 11 %", 0, 1.11f, 0, ""},
        {"inlet agrees, outlet typed 0.5", 6, 0, 0.5f, "Note that recommended Foutlet<> inputted Foutlet"},
        {"both differ: the inlet speaks", 2.5f, 0, 0.5f, "Note that recommended Finlet<> inputted Finlet"},
        {"both beyond five diameters", 6, 0, 0, ""},
    };
    for (const auto& c : cases) {
        g.FanInletStraightLength = c.inletLength;
        g.Finlet = c.finlet;
        g.Foutlet = c.foutlet;
        EXPECT_EQ(FnFanConditionNote(), c.note) << c.what;
    }
    g.FanInletStraightLength = 2.5f;
    EXPECT_NEAR(FnSystemEffectCoefficient(kFanInletId), 0.25, 1e-6);
}

TEST_F(FanConditionsTest, TypedStraightLengthsAreCutToTheDuct) {
    g.Length[kFanInletId] = 10;
    g.Length[kFanOutletId] = 30;
    EXPECT_TRUE(StoreFanStraightLength(true, "12.5"));
    EXPECT_FLOAT_EQ(g.FanInletStraightLength, 10);
    EXPECT_EQ(FnStraightLengthCutText(true), "The straight length before the fan cannot be longer than the duct into "
                                             "the fan, ID 639, 10 ft long: 10 ft was taken.");
    EXPECT_FALSE(StoreFanStraightLength(false, "12.5 ft"));
    EXPECT_FLOAT_EQ(g.FanOutletStraightLength, 12.5f);
    // Text that is no length stores nothing.
    EXPECT_FALSE(StoreFanStraightLength(true, "abc"));
    EXPECT_EQ(g.FanInletStraightLength, 10);
    // Exactly the duct's length is no cut.
    EXPECT_FALSE(StoreFanStraightLength(false, "30"));
    EXPECT_FLOAT_EQ(g.FanOutletStraightLength, 30);
}

// A straight length is feet in S.I. too: typed, shown and stated in the
// messages as feet ("ft"), with no conversion (8 ft reads 8).
TEST_F(FanConditionsTest, StraightLengthsInSIUnitsAreFeetToo) {
    g.Length[kFanOutletId] = 30;
    g.SIUnits = kTrue;
    EXPECT_FALSE(StoreFanStraightLength(false, "8"));
    EXPECT_FLOAT_EQ(g.FanOutletStraightLength, 8);
    EXPECT_EQ(FnStraightLengthText(false), "8");
    EXPECT_FALSE(StoreFanStraightLength(false, "15 ft"));
    EXPECT_FLOAT_EQ(g.FanOutletStraightLength, 15);
    EXPECT_EQ(FnStraightLengthText(false), "15");
    EXPECT_TRUE(StoreFanStraightLength(false, "40"));
    EXPECT_FLOAT_EQ(g.FanOutletStraightLength, 30);
    EXPECT_EQ(FnStraightLengthCutText(false), "The straight length after the fan cannot be longer than the duct after "
                                              "the fan, ID 641, 30 ft long: 30 ft was taken.");
    EXPECT_EQ(FnStraightLengthRefusal(false, "-1"),
              "The straight length after the fan must be 0 ft or more. \"-1\" was not stored; it stays as it was.");
    EXPECT_EQ(FnStraightLengthRefusal(false, "2 m"),
              "\"2 m\" is not a number. Nothing was stored: the straight length after the fan stays as it was.");
}

// A straight length is feet, "ft" after it allowed, an
// emptied box 0; text that is no length is refused with the reason and
// stores nothing.
TEST_F(FanConditionsTest, TypedStraightLengthsGoThroughTheOneReading) {
    g.Length[kFanInletId] = 50;
    struct Case {
        const char* typed;
        const char* refusal;  // "" when taken
        float stored;
    };
    const std::string huge = "1" + std::string(50, '0');
    const Case cases[] = {
        {"12.5", "", 12.5f},
        {"12.5 ft", "", 12.5f},
        {"8ft", "", 8},
        {"", "", 0},
        {"abc", "\"abc\" is not a number. Nothing was stored: the straight length before the fan stays as it was.", 0},
        {"-3", "The straight length before the fan must be 0 ft or more. \"-3\" was not stored; it stays as it was.", 0},
        {"1,5", "\"1,5\" is not a number. Nothing was stored: the straight length before the fan stays as it was.", 0},
    };
    for (const Case& c : cases) {
        g.FanInletStraightLength = 7;
        EXPECT_EQ(FnStraightLengthRefusal(true, c.typed), c.refusal) << c.typed;
        StoreFanStraightLength(true, c.typed);
        EXPECT_FLOAT_EQ(g.FanInletStraightLength, std::string(c.refusal).empty() ? c.stored : 7) << c.typed;
    }
    EXPECT_NE(FnStraightLengthRefusal(false, huge).find("is too large a number"), std::string::npos);
}

// ---- The result tables ----

double Number(const std::string& text) {
    std::string digits;
    for (char ch : text)
        if (ch != ',') digits += ch;
    return std::atof(digits.c_str());
}

TEST(FanResultTables, StartUpSystemInBothUnitSystems) {
    testing::BuildStartUpSystem();
    g.Finlet = 0.3f;
    g.DuctSP[kFanId] = -4.2f;  // suction shows as a magnitude
    const auto ip = FanInletOutletTable();
    const auto pressures = FanPressureTable();
    g.SIUnits = kTrue;
    const auto si = FanInletOutletTable();
    const auto siPressures = FanPressureTable();

    ASSERT_EQ(ip.size(), 10u);
    ASSERT_EQ(pressures.size(), 4u);
    const char* names[] = {"", "Qact", "Qstd", "DenFact", "Tdb", "w", "SP", "VP", "Dia", "Fsystem"};
    for (std::size_t r = 0; r < ip.size(); ++r) EXPECT_EQ(ip[r][0], names[r]);
    EXPECT_EQ(ip[0], (std::vector<std::string>{"", "Inlet", "Outlet", "Units"}));
    EXPECT_EQ(pressures[0], (std::vector<std::string>{"", "Actual", "Table", "Units"}));
    EXPECT_EQ(pressures[2][0], "FanSP");
    EXPECT_EQ(pressures[3][0], "FanTP");

    const char* ipUnits[] = {"Units", "cfm", "cfm", "", "F", "", "in.wg", "in.wg", "in.", ""};
    const char* siUnits[] = {"Units", "m3/s", "m3/s", "", "C", "", "kPa", "kPa", "mm", ""};
    for (std::size_t r = 0; r < ip.size(); ++r) {
        EXPECT_EQ(ip[r][3], ipUnits[r]) << r;
        EXPECT_EQ(si[r][3], siUnits[r]) << r;
    }
    EXPECT_EQ(ip[6][1], "4.2");
    EXPECT_EQ(ip[9][1], "0.3");
    // Converted at output only; the unitless rows read alike in both systems.
    struct Conversion {
        std::size_t row;
        double factor;
        double tolerance;  // relative, for the shorter S.I. masks
    };
    const Conversion conversions[] = {{1, 0.000471943, 0.02}, {2, 0.000471943, 0.02}, {6, 0.24866, 0.02},
                                      {7, 0.24866, 0.02},     {8, 25.4, 0.01},        {3, 1, 0},
                                      {5, 1, 0},              {9, 1, 0}};
    for (const auto& c : conversions) {
        for (int col = 1; col <= 2; ++col) {
            const double inchPound = Number(ip[c.row][col]);
            // Within the rounding of the shorter mask (two decimals at most).
            EXPECT_NEAR(Number(si[c.row][col]), inchPound * c.factor, inchPound * c.factor * c.tolerance + 0.006)
                << ip[c.row][0] << " col " << col;
        }
    }
    EXPECT_NEAR(Number(si[4][1]), (Number(ip[4][1]) - 32) * 5 / 9, 0.5);
    for (int col = 1; col <= 2; ++col)
        EXPECT_NEAR(Number(siPressures[2][col]), Number(pressures[2][col]) * 0.24866,
                    Number(pressures[2][col]) * 0.24866 * 0.02);
    EXPECT_EQ(pressures[1][1], pressures[1][2]);
    EXPECT_NEAR(Number(pressures[1][1]), Number(ip[1][1]), 1);
}

// An altitude whose barometric pressure is beyond a Single: the actual
// airflows show at the density factors the fan's ducts hold.
TEST(FanResultTables, AtTheHeldDensityWhereItCannotBeWorkedOut) {
    testing::BuildStartUpSystem();
    g.Qint[kFanId] = 4000;
    g.Qint[kFanOutletId] = 4100;
    g.H2O[kFanInletId] = 0.01f;
    g.H2O[kFanOutletId] = 0;
    g.DenF[kFanInletId] = 0.8f;
    g.DenF[kFanOutletId] = 0;  // none computed: standard air
    g.Altitude = -1e30f;
    EXPECT_THROW(FanInletOutletTable(), RuntimeError);
    EXPECT_THROW(FanPressureTable(), RuntimeError);

    const auto table = FanInletOutletTable(AirflowDensity::AsHeld);
    const auto pressures = FanPressureTable(AirflowDensity::AsHeld);
    const double inlet = 4000 * (1 + 0.01 * 28.94 / 18) / 0.8;
    EXPECT_NEAR(Number(table[1][1]), inlet, 0.5);
    EXPECT_NEAR(Number(table[1][2]), 4100, 0.5);
    EXPECT_NEAR(Number(pressures[1][1]), inlet, 0.5);
    EXPECT_EQ(g.DenF[kFanInletId], 0.8f);
}

TEST(FanResultTables, PredictionLineFollowsTheFanMode) {
    ResetStore();
    g.FanPredictedAirflow = 8000;
    g.FanRpmNeeded = 1234;
    g.SetAirflowsAtFanLevel = kTrue;
    EXPECT_EQ(FnFanPredictionText(), "Qpred= 8,000 cfm");
    g.SetAirflowsAtFanLevel = kFalse;
    EXPECT_EQ(FnFanPredictionText(), "Ideal RPM= 1,234");
}

}  // namespace
}  // namespace tml
