#include "model/variables.h"

#include <string>

#include "duct_system_fixture.h"
#include "support/fake_ui.h"

namespace tml {
namespace {

class VariablesTest : public testing::DuctSystemTest {
protected:
    tml::testing::FakeUi ui;
};

struct Info {
    std::string name;
    Int unitKind = -7;
    Single typLow = -7, typHigh = -7, absMin = -7, absMax = -7;
};

Info InfoOf(Int id, Int varNo) {
    Info i;
    GetVariableInfo(id, varNo, i.name, i.unitKind, i.typLow, i.typHigh, i.absMin, i.absMax);
    return i;
}

TEST_F(VariablesTest, CatalogueGivesNameUnitAndLimits) {
    struct Case { Int varNo; const char* name; Int unitKind; Single typLow, typHigh, absMin, absMax; };
    const Case cases[] = {
        {201, "Exponent", 0, 0, 2, -0.0001f, 2.001f},
        {204, "Known airflow", 6, 500, 10001, 100, 5999999},
        {301, "minimum airflow", 6, 50, 5000, 0.01f, 999999},
        {303, " note to me: not put in yet xxxxx", 6, 50, 5000, 0.01f, 999999},
        {313, "duct diameter", 2, 3.99f, 36, 0.5f, 240},
        {317, "duct length", 4, 3, 50, -0.0001f, 2100},
        {330, "roughness", 3, 0.0001f, 0.001f, 0, 0.5f},
        {344, "duct temperature", 20, 33, 175, -50, 475},
        {346, "lateral angle", 0, 29, 46, 15, 90.0001f},
        {401, "available diameter", 2, 4, 27, 1, 223},
        {501, "NumberDiaOfFrictionDownstreamFromHoods!", 0, 0, 3, -0.0001f, 12},
        {503, "Altitude", 4, -100, 2000, -1500, 18000},
        {504, "NegativePressureInBuilding", 7, -0.25f, 0.25f, -2, 2},
        {505, "Qexponent", 0, 1.95f, 1.98f, -1.9f, 2},
    };
    for (const auto& c : cases) {
        const Info i = InfoOf(5, c.varNo);
        EXPECT_EQ(i.name, c.name) << c.varNo;
        EXPECT_EQ(i.unitKind, c.unitKind) << c.varNo;
        EXPECT_FLOAT_EQ(i.typLow, c.typLow) << c.varNo;
        EXPECT_FLOAT_EQ(i.typHigh, c.typHigh) << c.varNo;
        EXPECT_FLOAT_EQ(i.absMin, c.absMin) << c.varNo;
        EXPECT_FLOAT_EQ(i.absMax, c.absMax) << c.varNo;
    }
}

TEST_F(VariablesTest, VariablesWithoutLimitsLeaveTheCallersLimits) {
    struct Case { Int varNo; const char* name; Int unitKind; };
    const Case cases[] = {
        {304, " note to me: not put in yet xxxxx", 0},
        {305, "final airflow", 0},
        {312, "velocity pressure", 7},
        {315, "duct area", 9},
        {342, "damper SP", 0},
        {306, " note to me: not put in yet xxxxx", 0},
        {329, " note to me: not put in yet xxxxx", 0},
        {999, " note to me: not put in yet xxxxx", 0},
    };
    for (const auto& c : cases) {
        const Info i = InfoOf(5, c.varNo);
        EXPECT_EQ(i.name, c.name) << c.varNo;
        EXPECT_EQ(i.unitKind, c.unitKind) << c.varNo;
        EXPECT_EQ(i.typLow, -7) << c.varNo;
        EXPECT_EQ(i.typHigh, -7) << c.varNo;
        EXPECT_EQ(i.absMin, -7) << c.varNo;
        EXPECT_EQ(i.absMax, -7) << c.varNo;
    }
}

TEST_F(VariablesTest, LimitsThatDependOnTheDuct) {
    // Width: a round duct has none, so its lower limits are 0.
    g.Shape[5] = 1;
    EXPECT_EQ(InfoOf(5, 314).typLow, 0);
    EXPECT_EQ(InfoOf(5, 314).absMin, 0);
    g.Shape[5] = 2;
    EXPECT_FLOAT_EQ(InfoOf(5, 314).typLow, 3.998f);
    EXPECT_FLOAT_EQ(InfoOf(5, 314).absMin, 0.5f);

    // Humidity ratio at 70 F: saturation 0.0195.
    g.Tdb[5] = 70;
    EXPECT_NEAR(InfoOf(5, 343).typHigh, 0.999 * 0.0195, 1e-7);
    EXPECT_NEAR(InfoOf(5, 343).absMax, 1.001 * 0.0195, 1e-7);
    EXPECT_FLOAT_EQ(InfoOf(5, 343).absMin, -0.0001f);
    // Known humidity ratio of a device at 220 F: saturation 0.4, hot air 0.9.
    g.Tdb[5] = 220;
    EXPECT_NEAR(InfoOf(5, 205).typHigh, 0.2 * 0.4, 1e-7);
    EXPECT_NEAR(InfoOf(5, 205).absMax, 0.4 * 1.01 * 0.9, 1e-6);
    g.Tdb[5] = 200;
    EXPECT_NEAR(InfoOf(5, 205).absMax, 0.4 * 1.01, 1e-6);

    // Expected hood SP: fixed losses plus one or two velocity pressures.
    g.SPfixed[5] = -0.5f;
    g.SPslot[5] = -0.25f;
    g.VP[5] = 1;
    g.Fhood[5] = 0;
    EXPECT_FLOAT_EQ(InfoOf(5, 347).typLow, 1.75f);
    EXPECT_FLOAT_EQ(InfoOf(5, 347).typHigh, 2.75f);
    EXPECT_FLOAT_EQ(InfoOf(5, 347).absMax, 99);
    g.Fhood[5] = 1.25f;
    EXPECT_EQ(InfoOf(5, 347).typLow, 0);
}

TEST_F(VariablesTest, ReadsTheStoredField) {
    g.AirCleanerNo[630] = 3;
    g.AirCleanerKnownAirflow[3] = 4000;
    g.AirCleanerKnownAirflow[0] = 11;
    g.Finlet = 0.4f;
    g.Qinput[10] = 600;
    g.Var327[10] = 0.0005f;
    g.MeasSPh[10] = 1.5f;
    g.MeasSPend[10] = 2.5f;
    g.AvailableDiameters[7] = 12;
    g.Altitude = 5280;
    g.Qexponent = 1.97f;
    struct Case { Int varNo, id; Single value; };
    const Case cases[] = {
        {204, 630, 4000}, {204, 10, 11}, {204, 0, 11}, {206, 10, 0.4f}, {301, 10, 600},
        {327, 10, 0.0005f}, {338, 10, 1.5f}, {350, 10, 1.5f}, {351, 10, 2.5f}, {352, 10, 0},
        {353, 10, 0}, {306, 10, 0}, {329, 10, 0}, {401, 7, 12}, {503, 0, 5280},
        {505, 0, 0},  // Qexponent is not read through its number
        {999, 10, 0},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(FnValueOfVariableNo(c.varNo, c.id), c.value) << c.varNo;
}

// A screen showing the defaults row reads the default minimum airflow, and
// the read stores nothing.
TEST_F(VariablesTest, TheDefaultAirflowReadsAsTheDefaultAndStaysAsStored) {
    g.Qinput[0] = 123;
    EXPECT_EQ(FnValueOfVariableNo(301, 0), 999);
    EXPECT_EQ(g.Qinput[0], 123);
    g.DefaultMinimumAirflow = 450;
    EXPECT_EQ(FnValueOfVariableNo(301, 0), 450);
}

// Assigns a number typed in inch-pound display.
Single Assign(Int varNo, Int id, Single typed) {
    Single value = typed, display = 0;
    AssignValueToVariableNo(varNo, id, value, display);
    return value;
}

TEST_F(VariablesTest, TemperatureIsLimitedTo475F) {
    g.H2O[10] = 0.008f;
    struct Case { Single typed, stored; };
    for (const Case c : {Case{500, 475}, Case{-60, -50}, Case{150, 150}}) {
        EXPECT_EQ(Assign(344, 10, c.typed), c.stored) << c.typed;
        EXPECT_EQ(g.Tdb[10], c.stored) << c.typed;
    }
}

TEST_F(VariablesTest, HoodCoefficientOfZeroOrLessTakesTheDefault) {
    g.Fhood[0] = 1.25f;
    for (Single typed : {0.0f, -0.5f}) {
        g.Fhood[10] = 2;
        Assign(319, 10, typed);
        EXPECT_FLOAT_EQ(g.Fhood[10], 1.25f) << typed;
    }
    Assign(319, 10, 1.5f);
    EXPECT_FLOAT_EQ(g.Fhood[10], 1.5f);
}

TEST_F(VariablesTest, SpecialStores) {
    // The filter loss of a duct without a device also lands in slot 0.
    Assign(332, 10, 0.7f);
    EXPECT_FLOAT_EQ(g.SPfixed[10], 0.7f);
    EXPECT_FLOAT_EQ(g.AirCleanerKnownSP[0], 0.7f);
    g.AirCleanerNo[630] = 2;
    Assign(332, 630, 1.5f);
    EXPECT_FLOAT_EQ(g.AirCleanerKnownSP[2], 1.5f);

    g.NumberDiaOfFrictionUpstream = 3;
    Assign(502, 0, 7);
    EXPECT_EQ(g.NumberDiaOfFrictionUpstream, 3);
    Assign(502, 0, 6.5f);
    EXPECT_EQ(g.NumberDiaOfFrictionUpstream, 6.5f);

    g.Qexponent = 1.97f;
    Assign(505, 0, 1.5f);
    EXPECT_FLOAT_EQ(g.Qexponent, 1.97f);

    g.FentryJunction[10] = 0.3f;
    g.MeasSPh[10] = 1;
    Assign(325, 10, 9);
    Assign(350, 10, 9);
    EXPECT_FLOAT_EQ(g.FentryJunction[10], 0.3f);
    EXPECT_EQ(g.MeasSPh[10], 1);

    Assign(327, 10, 0.0006f);
    EXPECT_FLOAT_EQ(g.Var327[10], 0.0006f);
    Assign(401, 5, 14);
    EXPECT_EQ(g.AvailableDiameters[5], 14);
    g.AirCleanerNo[630] = 2;
    Assign(201, 630, 1.8f);
    EXPECT_FLOAT_EQ(g.AirCleanerExponent[2], 1.8f);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VariablesTest, SIInputsAreStoredInInchPound) {
    g.SIUnits = kTrue;
    struct Case { Int varNo; Single typed; double stored; };
    const Case cases[] = {
        {301, 1, 2118.8999},        // m3/s -> cfm (1 / 0.000471943)
        {317, 10, 32.808399},       // m -> ft
        {313, 254, 10},             // mm -> in.
        {307, 15.24f, 3000},        // m/s -> fpm
        {344, 100, 212},            // C -> F
        {344, 300, 475},            // 572 F, limited
        {322, 0.5f, 0.5},           // no unit
    };
    for (const auto& c : cases) {
        Single value = -1, display = c.typed;
        AssignValueToVariableNo(c.varNo, 10, value, display);
        EXPECT_NEAR(value, c.stored, 1e-3 * c.stored) << c.varNo;
        EXPECT_NEAR(FnValueOfVariableNo(c.varNo, 10), c.stored, 1e-3 * c.stored) << c.varNo;
    }
}

TEST_F(VariablesTest, InchPoundInputIsCopiedToTheDisplayValue) {
    Single value = 640, display = 0;
    AssignValueToVariableNo(301, 10, value, display);
    EXPECT_EQ(display, 640);
    EXPECT_EQ(g.Qinput[10], 640);
}

TEST_F(VariablesTest, HumidityRatioAboveTheMaximumIsCappedWithAMessage) {
    g.Tdb[10] = 70;  // saturation 0.0195; the maximum 0.99999 of it
    const Single stored = Assign(343, 10, 0.05f);
    const double maximum = 0.99999 * 0.0195;
    EXPECT_NEAR(g.H2O[10], 0.99 * maximum, 1e-8);
    EXPECT_EQ(stored, g.H2O[10]);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt,
              "Humidity mass ratio value of  .05 exceeds maximum allowed input of  .0194998 for this temperature. "
              "Tarmelo will substitute the maximum allowed value for your input.");
    EXPECT_EQ(ui.messages[0].style, vbOKOnly + vbInformation);

    // An acceptable value is stored as typed, silently.
    ui.clear();
    Assign(343, 10, 0.01f);
    EXPECT_FLOAT_EQ(g.H2O[10], 0.01f);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VariablesTest, RaisingTheTemperatureKeepsTheHumidityPossible) {
    g.Tdb[10] = 200;
    g.H2O[10] = 0.2f;
    Assign(344, 10, 60);  // saturation at 60 F: 0.013
    EXPECT_NEAR(g.H2O[10], 0.99 * 0.99999 * 0.013, 1e-8);
    EXPECT_EQ(g.Tdb[10], 60);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(VariablesTest, CheckInputValueVerdictsAndTexts) {
    g.DuctType[10] = 3;   // Branch
    g.DuctType[140] = 15; // Main
    g.Shape[10] = 1;
    struct Case { Int id; Int varNo; Single value; Int verdict; const char* text; };
    const Case cases[] = {
        {10, 301, 20, 2, "minimum airflow less than typical: 50.0 cfm"},
        {140, 301, 20, -1, "OK"},  // airflows are judged on branch ducts only
        {10, 301, 0.001f, 0, "minimum airflow must exceed 0.01 cfm"},
        {10, 301, 6000, 2, "minimum airflow exceeds typical: 5000 cfm"},
        {10, 301, 800, -1, "OK"},
        {140, 344, 500, 0, "duct temperature must NOT exceed 475 F"},
        {140, 344, 200, 2, "duct temperature exceeds typical: 175 F"},
        {140, 317, 30, -1, "OK"},
        {140, 317, 60, 2, "duct length exceeds typical: 50.0 ft"},
        {140, 307, 6000, 2, "minimum velocity exceeds typical: 5001 fpm"},
        {10, 309, 50, -1, "OK"},  // slot values are not judged
        {10, 331, -0.5f, -1, "OK"},
        // A hood filter is judged by its size, whatever the sign of the
        // suction side it carries once computed.
        {10, 332, -0.3f, -1, "OK"},
        {10, 332, 0.3f, -1, "OK"},
        {10, 332, -3, 2, "SP filter exceeds typical: 2.0 in.wg"},
        {10, 332, -150, 0, "SP filter must NOT exceed 99.0 in.wg"},
        {140, 312, 0.5f, 0, "velocity pressure must NOT exceed 0 in.wg"},  // no limits: 0..0
        // A limit is stated with its decimals: never rounded to "-0" or to
        // another number by the field of a table cell.
        {140, 317, -1, 0, "duct length must exceed -0.0001 ft"},
        {140, 318, 0.001f, 0, "Felbow must exceed 0.005"},
        {10, 319, -1, 0, "Fhood must exceed -0.001"},
        {140, 341, -5, 0, "entry angle must exceed -0.00001"},
        {10, 345, -1, 0, "relative humidity must exceed -0.000001"},
        {140, 340, 95, 0, "taper angle must NOT exceed 90.0"},
        // The defaults row's airflow is every new hood's: judged as a hood's.
        {0, 301, 1e8f, 0, "minimum airflow must NOT exceed 999999 cfm"},
        {0, 301, 800, -1, "OK"},
        {0, 311, 0, -1, "OK"},  // the slot count of the defaults row is not judged
    };
    for (const auto& c : cases) {
        Int verdict = 99;
        std::string text;
        CheckInputValue(c.id, verdict, c.value, c.varNo, text);
        EXPECT_EQ(verdict, c.verdict) << c.varNo << " " << c.value;
        EXPECT_EQ(text, c.text) << c.varNo << " " << c.value;
    }
}

TEST_F(VariablesTest, CheckInputValueWritesLimitsInTheDisplayUnits) {
    g.SIUnits = kTrue;
    g.DuctType[10] = 3;
    Int verdict = 0;
    std::string text;
    CheckInputValue(10, verdict, 20, 301, text);  // 50 cfm = 0.0236 m3/s
    EXPECT_EQ(verdict, 2);
    EXPECT_EQ(text, "minimum airflow less than typical: 0.0236 m3/s");
    CheckInputValue(10, verdict, 500, 344, text);  // 475 F = 246.1 C
    EXPECT_EQ(text, "duct temperature must NOT exceed 246 C");
}

TEST_F(VariablesTest, WarningColours) {
    struct Case { Int verdict; const char* fore; const char* back; };
    const Case cases[] = {
        {0, " 16777215", " 255"},  // white on red
        {2, " 255", " 16777215"},  // red on white
        {-2, " 255", " 16777215"},
        {-1, " 0", " 16777215"},   // black on white
        {1, " 0", " 16777215"},
    };
    for (const auto& c : cases) {
        std::string fore, back;
        GetWarningColors(c.verdict, fore, back);
        EXPECT_EQ(fore, c.fore) << c.verdict;
        EXPECT_EQ(back, c.back) << c.verdict;
    }
}

TEST_F(VariablesTest, HumidityRatioCapsByTemperature) {
    // Saturation steps: 0.043 below 100 F, 0.053 from 100 to 105 F, 0.083
    // from 110 to 120, 0.16 from 125 to 140, 0.22 from 140 to 160, 0.3 from
    // 160 to 180, 0.4 from 180 on.
    struct Case { Single t; double typical, maximum; };
    const Case cases[] = {
        {99, 0.999 * 0.043, 0.99999 * 0.043},
        {100, 0.9 * 0.053, 0.99999 * 0.053},
        {115, 0.9 * 0.083, 0.999 * 0.083},
        {130, 0.9 * 0.16, 0.99 * 0.16},
        {150, 0.9 * 0.22, 0.99 * 0.22},
        {160, 0.5 * 0.3, 0.95 * 0.3},
        {175, 0.3 * 0.3, 0.9 * 0.3},
        {190, 0.3 * 0.4, 0.8 * 0.4},
        {230, 0.2 * 0.4, 0.7 * 0.4},
        {250, 0.2 * 0.4, 0.6 * 0.4},
    };
    for (const auto& c : cases) {
        g.Tdb[10] = c.t;
        EXPECT_NEAR(FnTypicalMaxHumidityRatio(10), c.typical, 1e-7) << c.t;
        EXPECT_NEAR(FnMaxAllowedHumidityRatio(10), c.maximum, 1e-7) << c.t;
    }
}

TEST_F(VariablesTest, CleanNumberText) {
    struct Case { const char* in; bool allowMinus; const char* out; };
    const Case cases[] = {
        {"-1,234.5", true, "-1234.5"},
        {"-1,234.5", false, "1234.5"},
        {" -5", true, "5"},  // the first "-" is not the first character
        {"-5-3", true, "-5-3"},
        {"+3 x 4/2", false, "342"},
        {"", true, ""},
        // A power of ten keeps its sign: "1E-8" is no hundred million.
        {"1e-999", false, "1e-999"},
        {"-1E-8", false, "1E-8"},
        {"1.e+5", false, "1.e+5"},
        {"e-5", false, "e5"},  // no power of ten of a number
    };
    for (const auto& c : cases) EXPECT_EQ(FnCleanNumberText(c.in, c.allowMinus), c.out) << c.in;
}

// A number too small for any stored value, that is no 0, is stored as 0: a
// box or cell that took it shows the 0, not the text.
TEST_F(VariablesTest, TypedNumbersThatVanish) {
    struct Case { std::string in; bool vanishes; };
    const Case cases[] = {
        {"1e-999", true}, {"-1E-999", true}, {"1e-50", true}, {"0." + std::string(60, '0') + "1", true},
        {"0", false}, {"0e-999", false}, {"0.000", false}, {"1e-30", false}, {"1e-8", false},
        {"1e999", false}, {"nan", false}, {"", false}, {"5", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FnTypedNumberVanishes(c.in), c.vanishes) << c.in;
}

TEST_F(VariablesTest, TypedNumbers) {
    struct Case { const char* in; bool allowMinus; double value; bool number; };
    const Case cases[] = {
        {"3,500", false, 3500, true},
        {"1,200", false, 1200, true},
        {"12,345.6", false, 12345.6, true},
        {"1,234,567", false, 1234567, true},
        {" 0.3 ", false, 0.3, true},
        {".5", false, 0.5, true},
        {"5.", false, 5, true},
        {"+2", false, 2, true},
        {"-5", true, -5, true},
        {"-5", false, 5, true},  // the sign dropped where none may be entered
        {"-0.5", false, 0.5, true},
        // No number: the value they read is what a reader that skips the
        // check would store.
        {"", false, 0, false},
        {"   ", false, 0, false},
        {"abc", false, 0, false},
        {"xyz", false, 0, false},
        {"1.2k", false, 1.2, false},
        {"o.6", false, 0, false},
        {"1.5.2", false, 1.5, false},
        {"1,5", false, 15, false},      // a decimal comma: not fifteen
        {"12,00", false, 1200, false},
        {"1234,567", false, 1234567, false},
        {",500", false, 500, false},
        {"1,200.5,1", false, 1200.51, false},
        {"1e", false, 1, false},
        {"1e+", false, 1, false},
        {"E5", false, 0, false},
        {"2 x 3", false, 23, false},
        {"-", true, 0, false},
        {".", false, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(FnTypedNumber(c.in, c.allowMinus), c.value, 1e-9) << c.in;
        EXPECT_EQ(FnIsNumberText(c.in), c.number) << c.in;
    }
    EXPECT_EQ(FnNoNumberMessage("1,5", "Fh of duct 10"),
              "\"1,5\" is not a number. Nothing was stored: Fh of duct 10 stays as it was.");
    // A table's entry: an empty one stores 0 where the table says so.
    EXPECT_EQ(FnNumberEntryRefusal("0.3", "Fmisc of duct 20", false), "");
    EXPECT_EQ(FnNumberEntryRefusal(" ", "Fmisc of duct 20", true), "");
    EXPECT_EQ(FnNumberEntryRefusal("", "Tdb of duct 20", false),
              "\"\" is not a number. Nothing was stored: Tdb of duct 20 stays as it was.");
    EXPECT_EQ(FnNumberEntryRefusal("abc", "Fmisc of duct 20", true),
              "\"abc\" is not a number. Nothing was stored: Fmisc of duct 20 stays as it was.");
    // An input airflow: an emptied entry is no number, and the value the
    // screen reads must be above 0.
    EXPECT_EQ(FnAirflowEntryRefusal("1,200", 1200, "Qinput of duct 30"), "");
    EXPECT_EQ(FnAirflowEntryRefusal("", 0, "Qinput of duct 30"),
              "\"\" is not a number. Nothing was stored: Qinput of duct 30 stays as it was.");
    struct NotAbove0 {
        const char* typed;
        double value;  // as the screen reads it
    };
    for (const NotAbove0& c : {NotAbove0{"0", 0}, NotAbove0{"-800", -800}, NotAbove0{"0.00000001", 0}})
        EXPECT_EQ(FnAirflowEntryRefusal(c.typed, c.value, "Qinput of duct 30"),
                  "The airflow must be more than 0. Nothing was stored: Qinput of duct 30 stays as it was.")
            << c.typed;
    // Whatever is typed, reading it never raises: a number too large for a
    // stored value is refused as such, one too small reads 0.
    const std::string nines(400, '9');
    EXPECT_FALSE(FnReadTypedNumber(nines));
    EXPECT_FALSE(FnReadTypedNumber("1" + std::string(39, '0')));  // beyond a 32-bit float
    EXPECT_EQ(FnReadTypedNumber("1" + std::string(38, '0')), 1e38);
    EXPECT_EQ(FnReadTypedNumber("0." + std::string(330, '0') + "1"), 0.0);
    EXPECT_EQ(FnReadTypedNumber("-1,200"), -1200.0);
    EXPECT_FALSE(FnReadTypedNumber("1e39"));
    // A power of ten, as the program writes a number too large or too small
    // for its field: the number it says.
    EXPECT_EQ(FnReadTypedNumber("-1E+30"), -1e30);
    EXPECT_EQ(FnReadTypedNumber("1e3"), 1000.0);
    EXPECT_EQ(FnReadTypedNumber(" 1.5E-05 "), 1.5e-5);
    EXPECT_EQ(FnReadTypedNumber("3,048E+2"), 304800.0);
    EXPECT_EQ(FnReadTypedNumber("1E-400"), 0.0);
    EXPECT_FALSE(FnReadTypedNumber("1E+400"));
    EXPECT_FALSE(FnReadTypedNumber("1E5.5"));
    EXPECT_FALSE(FnReadTypedNumber("1E 5"));
    EXPECT_EQ(FnNoNumberMessage("-1E+39", "the altitude"),
              "\"-1E+39\" is too large a number. Nothing was stored: the altitude stays as it was.");
    EXPECT_FALSE(FnReadTypedNumber(" "));
    EXPECT_EQ(FnReadTypedNumber(" ", true), 0.0);
    EXPECT_EQ(FnNumberEntryRefusal(nines, "Length of duct 10", false),
              "\"" + std::string(40, '9') + "...\" is too large a number. Nothing was stored: Length of duct 10 stays "
              "as it was.");
    // Any other quantity that must be above 0, by its name.
    EXPECT_EQ(FnPositiveEntryRefusal("-20", -20, "the list", "diameter"),
              "The diameter must be more than 0. Nothing was stored: the list stays as it was.");
    EXPECT_EQ(FnPositiveEntryRefusal("1,5", 15, "the list", "diameter"),
              "\"1,5\" is not a number. Nothing was stored: the list stays as it was.");
    EXPECT_EQ(FnPositiveEntryRefusal("13", 13, "the list", "diameter"), "");
}

TEST_F(VariablesTest, AnEntryOutsideItsLimitsIsTakenAndOnlyNoNumberOrAWrongSignIsRefused) {
    g.DuctType[20] = 3;  // a branch
    struct Case {
        Flag si;
        Int varNo;
        const char* typed;
        const char* refusal;  // "" when taken
    };
    const Case cases[] = {
        {kFalse, 317, "25", ""},
        {kFalse, 317, "0", ""},
        // Beyond the absolute limit of 2100 ft: stored, and flagged by the verdict.
        {kFalse, 317, "2500", ""},
        {kFalse, 313, "0.25", ""},
        {kFalse, 346, "12", ""},       // lateral angle below 15 degrees
        {kFalse, 307, "250", ""},      // minimum velocity below 300 fpm
        {kFalse, 322, "1000", ""},     // Fmisc above 990
        {kFalse, 503, "20000", ""},    // altitude above 18000 ft
        {kTrue, 317, "641", ""},
        {kFalse, 317, "-7", "Length of duct 20 cannot be negative. \"-7\" was not stored; it stays as it was."},
        {kFalse, 346, "-20", "Length of duct 20 cannot be negative. \"-20\" was not stored; it stays as it was."},
        // A number as the program writes one too large for its field.
        {kFalse, 317, "1e30", ""},
        {kFalse, 317, "1e39", "\"1e39\" is too large a number. Nothing was stored: Length of duct 20 stays as it was."},
        // Quantities that may be negative keep their sign.
        {kFalse, 322, "-0.5", ""},
        {kFalse, 344, "-60", ""},
        {kFalse, 503, "-200", ""},
    };
    for (const Case& c : cases) {
        g.SIUnits = c.si;
        EXPECT_EQ(FnVariableEntryRefusal(c.typed, c.varNo, 20, "Length of duct 20"), c.refusal)
            << c.varNo << " " << c.typed;
    }
}

TEST_F(VariablesTest, RoughnessClassByExactValue) {
    g.Roughness[10] = 0.0004f;
    EXPECT_EQ(FnRoughnessClassOfId(10), 6);
    g.Roughness[10] = 0.1f;
    EXPECT_EQ(FnRoughnessClassOfId(10), 12);
    g.Roughness[10] = 0.00041f;
    EXPECT_EQ(FnRoughnessClassOfId(10), 0);
}

TEST_F(VariablesTest, AirflowBasisTextOfHoodEnds) {
    testing::BuildStartupSystem();
    struct Case { Int id; Int basis; const char* text; };
    const Case cases[] = {
        {10, 0, "dry air at NTP"}, {10, 1, "Qaltitude"}, {10, 2, "Q in duct"}, {10, 3, "measured velocity"},
        {10, 4, " "},
        {0, 2, "Q in duct"},
        {140, 2, " "},  // not a hood end
    };
    for (const auto& c : cases) {
        g.Qinputbasis[c.id] = c.basis;
        EXPECT_EQ(FnQinputBasisTextForId(c.id), c.text) << c.id << " " << c.basis;
    }
}

}  // namespace
}  // namespace tml
