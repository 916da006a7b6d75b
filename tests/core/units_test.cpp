/*
 * Checks how a stored inch-pound value becomes the text on screen and how a displayed number is
 * turned back into the stored one. A value is first converted for its unit kind, then formatted by
 * a mask picked from the field width and the size of the converted number, and the unit label is
 * appended on request. The tests steer this through the shared switches g.SIUnits and
 * g.MoreDecimalsForSmallSI and leave them changed, so the fixture has to reset the store before
 * each test.
 */
#include "model/units.h"

#include <gtest/gtest.h>

#include "model/store.h"

namespace tml {
namespace {

class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();  // inch-pound display, MoreDecimalsForSmallSI on
    }
};

TEST_F(UnitsTest, LabelsFollowAnyNonZeroSwitch) {
    struct Case { Int kind; const char* inchPound; const char* si; };
    // Two kinds can share an inch-pound label and differ only in S.I.: 3 and 4 are both feet but
    // give mm and m, 2 and 16 are both inches but give mm and cm. Numbers outside the known kinds,
    // such as 17 and -3, must give an empty label.
    const Case cases[] = {
        {0, "", ""}, {1, "", ""}, {2, "in.", "mm"}, {3, "ft", "mm"}, {4, "ft", "m"}, {5, "fpm", "m/s"},
        {6, "cfm", "m3/s"}, {7, "in.wg", "kPa"}, {8, "HP", "kwatts"}, {9, "ft^2", "cm^2"},
        {10, "\xC3\xB8", "\xC3\xB8"}, {11, "Btu/lb", "kJ/Kg"}, {12, "lb/ft3", "Kg/m3"}, {13, "inHg", "kPa"},
        {14, "mmHg", "kPa"}, {15, "ft^3", "m^3"}, {16, "in.", "cm"}, {17, "", ""}, {20, "F", "C"}, {-3, "", ""},
    };
    for (const auto& c : cases) {
        g.SIUnits = kFalse;
        EXPECT_EQ(FnUnitLabel(c.kind), c.inchPound) << c.kind;
        g.SIUnits = kTrue;
        EXPECT_EQ(FnUnitLabel(c.kind), c.si) << c.kind;
        // The value 1 is non-zero but not kTrue. Labels test for non-zero, while the factors below
        // need exactly kTrue, so the two conditions cannot be merged.
        g.SIUnits = 1;
        EXPECT_EQ(FnUnitLabel(c.kind), c.si) << c.kind;
    }
    g.SIUnits = kFalse;
    EXPECT_EQ(FnUnitText("cfm", "m3/s"), "cfm");
    EXPECT_EQ(FnUnitSystemName(), "In-lb");
    g.SIUnits = kTrue;
    EXPECT_EQ(FnUnitText("cfm", "m3/s"), "m3/s");
    EXPECT_EQ(FnUnitSystemName(), "S.I.");
}

TEST_F(UnitsTest, FactorsApplyOnlyWhenTheSwitchIsExactlyTrue) {
    // A factor holds only the scale. Temperature, kind 20, therefore has factor 1 although 212 F
    // is shown as 100 C, and kind 11 has an offset besides its 2.326; a caller that multiplies by
    // the factor alone gets both wrong.
    struct Case { Int kind; double factor; };
    // Hand-worked: 0.3048^2 * 10000 = 929.0304, one Btu/lb is 2.326 kJ/kg,
    // 101.45 / 29.92 = 3.3907086, 101.45 / 760 = 0.1334868, 30.48 / 12 = 2.54.
    const Case cases[] = {
        {0, 1}, {1, 1}, {2, 25.4}, {3, 304.8}, {4, 0.3048}, {5, 0.00508}, {6, 0.000471943}, {7, 0.24866},
        {8, 0.7457}, {9, 929.0304}, {10, 1}, {11, 2.326}, {12, 16.0}, {13, 3.390708556},
        {14, 0.133486842}, {15, 0.0283168}, {16, 2.54}, {20, 1}, {99, 1},
    };
    for (const auto& c : cases) {
        g.SIUnits = kTrue;
        EXPECT_EQ(FnUnitFactor(c.kind), static_cast<float>(c.factor)) << c.kind;
        g.SIUnits = kFalse;
        EXPECT_EQ(FnUnitFactor(c.kind), 1.0f) << c.kind;
        g.SIUnits = 1;
        EXPECT_EQ(FnUnitFactor(c.kind), 1.0f) << c.kind;
    }
}

// An S.I. enthalpy counts dry air from 0 C, an inch-pound one from 0 F: the
// program's 0.24 t + W (1061 + 0.444 t) Btu/lb (t in F) is shown in S.I. as
// 2.326 x (h - 0.24 x 32) kJ/kg, and read back so; inch-pound is as stored.
// 21.1 C = 69.98 F at W 0.008: 25.5318 Btu/lb, 41.52 kJ/kg (an S.I. chart's
// 1.006 t + W (2501 + 1.86 t): 41.55); dry air at 0 C, 7.68 Btu/lb, is 0.
TEST_F(UnitsTest, EnthalpyInSIIsCountedFromZeroCelsius) {
    const float h = 0.24f * 69.98f + 0.008f * (1061 + 0.444f * 69.98f);
    g.SIUnits = kFalse;
    EXPECT_EQ(FnFormatValue(h, 6, 11, true), "25.53 Btu/lb");
    EXPECT_EQ(FnStoredValue(25.5f, 11), 25.5f);
    g.SIUnits = kTrue;
    EXPECT_NEAR(FnDisplayValue(h, 11), 2.326 * (25.53177 - 7.68), 1e-3);
    EXPECT_EQ(FnFormatValue(h, 6, 11, true), "41.52 kJ/Kg");
    EXPECT_EQ(FnFormatValue(7.68f, 6, 11, false), "0");
    // The plain "0" is decided on the converted value, not the stored one: stored 7.68 shows as
    // "0", while stored 0 becomes 2.326 x (0 - 7.68) and keeps its digits.
    EXPECT_EQ(FnFormatValue(0, 6, 11, false), "-17.9");  // dry air at 0 F: -17.86
    // Storing must undo displaying, or a value shown and entered again unchanged would drift. The
    // list includes 0, whose displayed value is negative.
    for (float x : {h, 7.68f, 0.0f, 120.0f}) EXPECT_NEAR(FnStoredValue(FnDisplayValue(x, 11), 11), x, 1e-5f) << x;
    // Other kinds convert by their factor alone, a temperature to deg C.
    EXPECT_EQ(FnDisplayValue(3000, 5), 3000 * 0.00508f);
    EXPECT_EQ(FnStoredValue(15.24f, 5), 15.24f / 0.00508f);
    EXPECT_FLOAT_EQ(FnDisplayValue(212, 20), 100);
    EXPECT_FLOAT_EQ(FnStoredValue(100, 20), 212);
}

struct FormatCase {
    float value;
    int width;
    const char* text;
};

TEST_F(UnitsTest, MasksByWidthAndMagnitude) {
    // The mask is chosen before rounding: at width 4, 9.96 takes the one-decimal mask and becomes
    // "10.0", while 10 itself gives "10". Halves round away from zero, so -2.5 gives "-3". The
    // width selects a mask but does not cut the text, as "-500.0" at width 3 shows. As a Single,
    // 1.005 lies just below the half and still has to give "1.01", so rounding cannot start from
    // its exact binary value.
    const FormatCase cases[] = {
        // width 3
        {5.25f, 3, "5.3"}, {0.04f, 3, "0.0"}, {12, 3, "12"}, {-500, 3, "-500.0"}, {999.6f, 3, "1000"},
        // width 4
        {9.96f, 4, "10.0"}, {10, 4, "10"}, {1234.4f, 4, "1234"},
        // width 5
        {3.14159f, 5, "3.14"}, {42.7f, 5, "42.7"}, {250, 5, "250"}, {0.5f, 5, "0.5"}, {5, 5, "5.0"},
        {99.96f, 5, "100.0"}, {-3.5f, 5, "-4"}, {-2.5f, 5, "-3"}, {-0.4f, 5, "-0"} /* not the sign alone */, {-0.4f, 8, "-.4"}, {-0.0004f, 6, "-.0"}, {1.005f, 5, "1.01"},
        // width 6
        {2500.4f, 6, "2,500"}, {1234.5f, 6, "1,235"}, {9999.6f, 6, "10,000"}, {12345, 6, "12345"},
        {-1, 6, "-1"}, {-2, 6, "-2.0"}, {-999, 6, "-999.0"}, {-1000, 6, "-1000"}, {150.25f, 6, "150.3"},
        {12.345f, 6, "12.35"}, {-5.5f, 6, "-5.5"}, {-0.5f, 6, "-.5"}, {0.471943f, 6, "0.472"},
        // width 7
        {12345, 7, "12345"}, {-12345, 7, "-12345"}, {5000, 7, "5,000"}, {-1500, 7, "-1,500"},
        {150.25f, 7, "150.3"}, {-150.25f, 7, "-150.3"}, {12.345f, 7, "12.35"}, {-12.345f, 7, "-12.35"},
        // width 8
        {123456, 8, "123456"}, {-12345, 8, "-12345"}, {99999, 8, "99,999"}, {-5000, 8, "-5,000"},
        {123.45f, 8, "123.5"}, {12.345f, 8, "12.35"}, {1.2345f, 8, "1.235"}, {-1.5f, 8, "-1.5"},
        {0.12345f, 8, "0.1235"}, {0.5f, 8, "0.5"},
        // widths without a mask
        {3.14159f, 0, ""}, {3.14159f, 1, ""}, {3.14159f, 2, ""}, {-7, 2, ""},
        // zero is always "0"
        {0, 0, "0"}, {0, 2, "0"}, {0, 5, "0"}, {0, 6, "0"}, {0, 8, "0"}, {-0.0f, 7, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FnFormatValue(c.value, c.width), c.text) << c.value << " w" << c.width;
}

TEST_F(UnitsTest, SmallValuesAtWidth7FollowMoreDecimalsForSmallSI) {
    struct Case { float value; const char* withMore; const char* without; };
    // The switch also acts in inch-pound units, which the fixture leaves on. It reaches beyond
    // values under 1, as 9.87654 shows, but not to 12.345, which has two decimals at width 7 in
    // the table above even with the switch on.
    const Case cases[] = {
        {0.004f, "0.004", "0.0"}, {0.0456f, "0.046", "0.05"}, {-0.004f, "-.004", "-.0"}, {9.87654f, "9.877", "9.88"},
    };
    for (const auto& c : cases) {
        g.MoreDecimalsForSmallSI = kTrue;
        EXPECT_EQ(FnFormatValue(c.value, 7), c.withMore) << c.value;
        g.MoreDecimalsForSmallSI = kFalse;
        EXPECT_EQ(FnFormatValue(c.value, 7), c.without) << c.value;
    }
}

TEST_F(UnitsTest, WidthAboveEightIsCutInTheCallersVariable) {
    Int width = 12;
    EXPECT_EQ(FnFormatValue(2500.4f, width), "2,500");  // formatted as width 8
    EXPECT_EQ(width, 8);
    width = 6;
    FnFormatValue(1.0f, width);
    EXPECT_EQ(width, 6);
    // The width is passed by reference, so formatting a roughness turns the caller's 5 into 10. A
    // caller that reuses the variable for another kind would then get the masks of width 8 instead
    // of 5.
    width = 5;
    EXPECT_EQ(FnFormatValue(0.0004f, width, 3), "0.0004");
    EXPECT_EQ(width, 10);  // roughness always takes a 10-wide field
}

TEST_F(UnitsTest, RoughnessHasItsOwnMasks) {
    // The given width has no influence here. Values round at the fifth decimal, so 5e-6 becomes
    // "0.00001" and 1e-8 vanishes to "0.0". "1234567." has only eight characters and therefore
    // gets a zero after its point.
    const FormatCase cases[] = {
        {0.0004f, 5, "0.0004"}, {0.00015f, 5, "0.00015"}, {0.01f, 5, "0.01"}, {0.1f, 3, "0.1"},
        {0.003f, 8, "0.003"}, {5e-6f, 5, "0.00001"}, {1e-8f, 5, "0.0"}, {0, 5, "0"},
        // A text of 9 or more characters keeps its trailing point.
        {12345670, 5, "12345670."}, {1234567, 5, "1234567.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FnFormatValue(c.value, c.width, 3), c.text) << c.value;
    g.SIUnits = kTrue;
    EXPECT_EQ(FnFormatValue(0.0004f, 5, 3, true), "0.122 mm");  // 0.0004 ft = 0.12192 mm
}

TEST_F(UnitsTest, ConvertsToTheDisplayUnits) {
    struct Case { float value; int width; Int kind; bool withUnit; const char* inchPound; const char* si; };
    // The mask follows the converted number, so the decimals can differ between the systems: at
    // width 5, 12 in. shows as "12.0", but its 304.8 mm has three digits before the point and
    // shows as "305".
    const Case cases[] = {
        {3000, 5, 5, true, "3000 fpm", "15.2 m/s"},    // 15.24 m/s
        {1000, 6, 6, true, "1,000 cfm", "0.472 m3/s"},  // 0.471943 m3/s
        {2, 5, 7, false, "2.0", "0.5"},                 // 0.49732 kPa
        {12, 5, 2, true, "12.0 in.", "305 mm"},         // 304.8 mm
        {5280, 6, 4, false, "5,280", "1,609"},          // 1609.344 m
        {10, 6, 15, true, "10.0 ft^3", "0.283 m^3"},   // 0.283168 m3
        {12, 5, 10, false, "12.0", "12.0"},             // the diameter sign converts nothing
        {0.075f, 6, 12, true, "0.075 lb/ft3", "1.2 Kg/m3"},
        {29.92f, 5, 13, false, "29.9", "101"},          // 101.45 kPa
        {70, 5, 20, true, "70.0 F", "21.1 C"},          // 21.11 degC
        {212, 5, 20, false, "212", "100"},
        {-40, 5, 20, false, "-40", "-40"},
        {32, 5, 20, true, "32.0 F", "0 C"},
        {3.14159f, 0, 5, true, " fpm", " m/s"},         // no mask: only the unit is left
    };
    for (const auto& c : cases) {
        g.SIUnits = kFalse;
        EXPECT_EQ(FnFormatValue(c.value, c.width, c.kind, c.withUnit), c.inchPound) << c.value << " kind " << c.kind;
        g.SIUnits = kTrue;
        EXPECT_EQ(FnFormatValue(c.value, c.width, c.kind, c.withUnit), c.si) << c.value << " kind " << c.kind;
    }
    // A switch that is non-zero but not True shows Celsius and S.I. labels,
    // but applies no factor.
    g.SIUnits = 1;
    EXPECT_EQ(FnFormatValue(212, 5, 20, true), "100 C");
    EXPECT_EQ(FnFormatValue(3000, 5, 5, true), "3000 m/s");
}

TEST_F(UnitsTest, MaskFormattingRules) {
    struct Case { float value; const char* mask; const char* text; };
    // A mask alone gives no zero before or after the point: ".5" and "5." are right here, and
    // FnFormatValue turns them into "0.5" and "5.0" at width 5. Digits beyond the mask are kept,
    // so 123456 survives "#.#", and one comma in the mask groups all thousands.
    const Case cases[] = {
        {0.5f, "##.##", ".5"}, {5, "##.##", "5."}, {1234.5f, "##,###", "1,235"}, {1234567, "##,###", "1,234,567"},
        {-1234567, "###,###", "-1,234,567"}, {123456, "#.#", "123456."}, {0.0625f, "#.###", ".063"},
        {0.9996f, "#.###", "1."}, {999999.5f, "######", "1000000"}, {2.675f, "#.##", "2.68"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatWithMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

}  // namespace
}  // namespace tml
