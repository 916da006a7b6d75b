/*
 * Checks the small number and text helpers, several of which follow the Visual Basic functions of
 * the same names, down to error 6 for overflow and 9 for a subscript out of range. Tables of
 * inputs run through one helper at a time, with the input printed on failure. Some helpers change
 * their argument in place, so the tests hand them a variable and look at it afterwards. The duct
 * type texts need the store's name tables filled first, and the help lookup runs against a fake
 * UI.
 */
#include "model/textutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/store.h"
#include "support/fake_ui.h"
#include "support/run_time_error.h"

namespace tml {
namespace {

using testing::ErrorNumberOf;

TEST(Counters, IncrementAndDecrementStopAtTheIntegerRange) {
    Int n = 5;
    IncrementCount(n);
    EXPECT_EQ(n, 6);
    DecrementCount(n);
    EXPECT_EQ(n, 5);

    // At either end of the 16-bit range the step raises error 6 and must leave the counter as it
    // was, hence the second check of n.
    n = 32767;
    EXPECT_EQ(ErrorNumberOf([&] { IncrementCount(n); }), 6);
    EXPECT_EQ(n, 32767);
    n = -32768;
    EXPECT_EQ(ErrorNumberOf([&] { DecrementCount(n); }), 6);
    EXPECT_EQ(n, -32768);
}

TEST(Flags, ToggleAndMarks) {
    Flag f = 0;
    ToggleBoolean(f);
    EXPECT_EQ(f, kTrue);
    ToggleBoolean(f);
    EXPECT_EQ(f, kFalse);
    f = 1;  // any non-zero value toggles to False
    ToggleBoolean(f);
    EXPECT_EQ(f, kFalse);

    // The y mark accepts both -1 and 1 as true but not other non-zero values, so 2 gives no mark
    // although ToggleBoolean would treat it as set.
    EXPECT_EQ(FnYMarkForTrue(-1), " y ");
    EXPECT_EQ(FnYMarkForTrue(1), " y ");
    EXPECT_EQ(FnYMarkForTrue(2), "");
    EXPECT_EQ(FnYMarkForTrue(0), "");
    EXPECT_EQ(FnXMarkForTrue(-1), "x");
    EXPECT_EQ(FnXMarkForTrue(0), "");
}

// Halves go to the even neighbour and the range is tested after rounding: -32768.5 becomes -32768
// and fits, while 32767.5 becomes 32768 and overflows. NaN overflows too.
TEST(CInt, RoundsHalvesToEvenAndOverflowsOutsideInteger) {
    struct Case { double in; int out; };
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {32767.4, 32767}, {-32768.5, -32768},
        {395.0, 395}, {810.0 / 2 - 10, 395}, {810.0 / 3 - 10, 260},
    };
    for (const auto& c : cases) EXPECT_EQ(CInt(c.in), c.out) << c.in;
    for (double bad : {32767.5, 40000.0, -32768.6, -1e9, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(ErrorNumberOf([&] { CInt(bad); }), 6) << bad;
}

TEST(CSng, RoundsToFloatAndOverflowsBeyondItsRange) {
    EXPECT_EQ(CSng(0.1), 0.1f);
    // Widening the result back to double shows that the precision was really dropped, not just
    // hidden by a float comparison.
    EXPECT_NE(static_cast<double>(CSng(0.1)), 0.1);
    EXPECT_EQ(CSng(1.0000000001), 1.0f);
    EXPECT_EQ(ErrorNumberOf([] { CSng(1e39); }), 6);
    EXPECT_EQ(ErrorNumberOf([] { CSng(-1e39); }), 6);
}

// The blank stands where a minus would. A float shows up to seven digits and a double up to
// fifteen; 1234567 is still written out, but 1e7 needs an eighth digit and turns to 1E+07. On the
// small side .0001 stays plain and 0.00001 becomes 1E-05.
TEST(Str, LeadingBlankShortestFormNoZeroBeforeThePoint) {
    EXPECT_EQ(Str(12), " 12");
    EXPECT_EQ(Str(-3), "-3");
    EXPECT_EQ(Str(0), " 0");
    struct Case { float in; const char* out; };
    const Case floats[] = {
        {0.05f, " .05"}, {-0.05f, "-.05"}, {0.008f, " .008"}, {1.0f / 3, " .3333333"},
        {2.0f / 3, " .6666667"}, {1234567.0f, " 1234567"}, {0.0f, " 0"}, {70.0f, " 70"},
        {0.0495f, " .0495"}, {1.25f, " 1.25"}, {-21.5f, "-21.5"}, {0.0001f, " .0001"},
        {0.00001f, " 1E-05"}, {1e7f, " 1E+07"}, {1.5e8f, " 1.5E+08"},
    };
    for (const auto& c : floats) EXPECT_EQ(Str(c.in), c.out) << c.in;
    EXPECT_EQ(Str(0.1), " .1");
    EXPECT_EQ(Str(1.0 / 3), " .333333333333333");
    EXPECT_EQ(Str(123456789012345.0), " 123456789012345");
}

TEST(CStr, NoLeadingBlankAndAZeroBeforeThePoint) {
    struct Case { float in; const char* out; };
    const Case cases[] = {
        {12.5f, "12.5"}, {0.05f, "0.05"}, {-0.5f, "-0.5"}, {0.0f, "0"}, {1.0f / 3, "0.3333333"},
        {-21.5f, "-21.5"}, {0.00001f, "1E-05"}, {1500.0f, "1500"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStr(c.in), c.out) << c.in;
}

// Blanks inside the number are skipped, so "1 2 3" is 123, and reading stops at the first
// character that cannot continue it. Hexadecimal of four digits is a signed 16-bit value, so
// &HFFFF is -1; a closing & makes it a long one, 65535.
TEST(Val, ReadsTheLeadingNumber) {
    struct Case { const char* in; double out; };
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {" 12.5 ", 12.5}, {"1 2 3", 123}, {"-.5", -0.5},
        {"+5", 5}, {"1.2.3", 1.2}, {"2500,4", 2500}, {"1e3", 1000}, {"1D2", 100},
        {"1.5E-2x", 0.015}, {"3e", 3}, {"12-3", 12},
        {"&HFF", 255}, {"&HFFFF", -1}, {"&H00C0C0C0&", 12632256},
        {"&H8000", -32768}, {"&H00008000&", 32768}, {"&HFFFF&", 65535}, {"&O17", 15}, {"-", 0},
        {"1e-400", 0},
        // Too small for a double is 0 however it is written.
        {"0.0000000001", 1e-10}, {"-1.5e-330", 0}, {"100e-500", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out) << c.in;
    // The digits alone put this at 1e-331, below the smallest double, without an exponent to show
    // it.
    EXPECT_DOUBLE_EQ(Val("0." + std::string(330, '0') + "1"), 0);
    EXPECT_DOUBLE_EQ(Val("-0." + std::string(400, '0') + "7"), 0);
    // Too large for a double overflows, however it is written.
    EXPECT_EQ(ErrorNumberOf([] { Val("1e400"); }), 6);
    EXPECT_EQ(ErrorNumberOf([] { Val(std::string(400, '9')); }), 6);
    // The exponent by itself is past the limit but the digits pull it back by three, to 1e309,
    // which is still too large for a double.
    EXPECT_EQ(ErrorNumberOf([] { Val("0.001e312"); }), 6);
}

TEST(TextRoutines, RemoveTrimPadAndNoSpaces) {
    std::string t = "a-b-c-";
    RemoveCharacter(t, "-");
    EXPECT_EQ(t, "abc");
    // An empty character to remove empties the whole text instead of leaving it alone.
    RemoveCharacter(t, "");
    EXPECT_EQ(t, "");

    // Trimming stops at one remaining character, so a text made up of nothing but the trimmed
    // character keeps one of them: "xxxx" becomes "x".
    struct TrimCase { std::string in, ch, out; };
    const TrimCase trims[] = {
        {" ", " ", " "}, {"N/A        ", " ", "N/A"}, {"xxxx", "x", "x"}, {"ab", "c", "ab"}, {"", " ", ""},
    };
    for (auto c : trims) {
        TrimTrailingCharacter(c.in, c.ch);
        EXPECT_EQ(c.in, c.out);
    }

    EXPECT_EQ(FnPadRight("Branch", 0), "");
    EXPECT_EQ(FnPadRight("Branch", 8), "Branch  ");
    EXPECT_EQ(FnPadRight("CollectExit", 8), "CollectE");

    std::string s = " a b ";
    EXPECT_EQ(FnNoSpaces(s), "ab");
    EXPECT_EQ(s, "ab");  // the caller's text is changed too
    // A temporary is accepted as well; there the result is all the caller gets.
    EXPECT_EQ(FnNoSpaces(std::string("1 234")), "1234");
}

TEST(TextRoutines, ReplaceInchMarks) {
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"6\"", "6 in. "},
        {"\"\"x", "\"x"},  // only the leading mark is dropped; the scan goes on after it
        {"\"6", "6"},
        {"a\"b\"c", "a in. b in. c"},
        {"12\" x 6\"", "12 in.  x 6 in. "},
        {"none", "none"},
        {"", ""},
    };
    for (auto c : cases) {
        std::string t = c.in;
        ReplaceInchMarks(t);
        EXPECT_EQ(t, c.out) << c.in;
    }
}

// The first point is kept and later ones dropped, so "-1.2.3" gives "-1.23". A minus counts only
// when allowed and when no digit was kept before it: "x-5" gives "-5", "12-3" gives "123". Digits
// from separate numbers run together, as in ".1530".
TEST(TextRoutines, NumericCharactersOnly) {
    struct Case { const char* in; bool allowMinus; const char* out; };
    const Case cases[] = {
        {"-1.2.3", true, "-1.23"}, {"-1.2.3", false, "1.23"}, {"12-3", true, "123"},
        {"abc", true, ""}, {"3,000 cfm", false, "3000"}, {"x-5", true, "-5"}, {"--5", true, "-5"},
        {".15  30-degree taper", false, ".1530"},
    };
    for (const auto& c : cases) EXPECT_EQ(FnNumericCharactersOnly(c.in, c.allowMinus), c.out) << c.in;
}

class DuctTypeTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that no duct type of an earlier test remains; the name lookups
        // then depend on the tables SetUpNameTables fills.
        ResetStore();
        SetUpNameTables();
    }
};

TEST_F(DuctTypeTexts, NamesLabelsAndPadding) {
    g.DuctType[12] = 3;
    g.DuctType[639] = 27;
    g.DuctType[5] = 0;
    EXPECT_EQ(FnDuctTypeName(12), "Branch");
    EXPECT_EQ(FnDuctTypeName(639), "FanInlet");
    EXPECT_EQ(FnDuctTypeLabel(12, true), "Branch  12");
    EXPECT_EQ(FnDuctTypeLabel(12, false), "Branch");
    EXPECT_EQ(FnDuctTypeLabel(639, false), "Fan Inlet");
    EXPECT_EQ(FnDuctTypeLabel(5, false), "N/A");
    EXPECT_EQ(FnDuctTypeNameAndId(12), "Branch 12");
    EXPECT_EQ(FnPaddedDuctTypeName(12, 8), "Branch  ");
    EXPECT_EQ(FnPaddedDuctTypeName(639, 5), "FanIn");
    // A duct type code outside the name table is a subscript error.
    g.DuctType[7] = 31;
    EXPECT_EQ(ErrorNumberOf([] { FnDuctTypeName(7); }), 9);
}

TEST(HelpTopics, KeysAreNormalisedAndNeverFound) {
    std::string key = "quick inputs";
    Int first = 3, last = 4;
    // The key becomes capitals, cut or padded to exactly eight characters, and both line numbers
    // are set to 0 whatever they held.
    NormalizeTopicKey(key, first, last);
    EXPECT_EQ(key, "QUICK IN");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    key = "ab";
    NormalizeTopicKey(key, first, last);
    EXPECT_EQ(key, "AB      ");

    testing::FakeUi ui;
    key = "qu ick";
    Int lineCount = 17;
    LookUpHelpTopic(key, lineCount);
    EXPECT_EQ(lineCount, 17);
    EXPECT_EQ(key, "NO_VNT  ");
    EXPECT_GE(ui.beeps, 1);
}

TEST(NumericFunctions, MinMaxMidpointHypotenuseLog) {
    EXPECT_EQ(FnMinInt(3, -2), -2);
    EXPECT_EQ(FnMinInteger(3, 7), 3);
    EXPECT_EQ(FnMaxInt(3, -2), 3);
    EXPECT_EQ(FnMaxInteger(-32768, 32767), 32767);
    EXPECT_EQ(FnMaxSingle(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(FnMaxSingle(1.0f, 2.0f), 2.0f);
    // Equal values cannot show which argument came back, but the sign bit of a negative zero can.
    float zeroA = 0.0f, zeroB = -0.0f;  // equal: b is returned
    EXPECT_TRUE(std::signbit(FnMaxSingle(zeroA, zeroB)));

    // The midpoint is rounded half to even, so 1 and 4 give 2 and 3 and 4 give 4. Results are
    // capped at 32000, which is why 32767 with itself gives 32000; there is no such cap on the
    // negative side.
    struct Mid { Int a, b, out; };
    const Mid mids[] = {
        {1, 2, 2}, {1, 4, 2}, {3, 4, 4}, {32000, 32001, 32000}, {32767, 32767, 32000},
        {-3, -4, -4}, {-32768, -32768, -32768}, {0, 0, 0}, {100, 301, 200},
    };
    for (const auto& m : mids) EXPECT_EQ(FnMidpointInteger(m.a, m.b), m.out) << m.a << "," << m.b;

    // Two values that cancel give 0, and when one side is 0 the other comes back with its sign.
    // Other pairs take the square root of the sum of squares.
    EXPECT_EQ(FnHypotenuse(3, -3), 0);
    EXPECT_EQ(FnHypotenuse(3, 4), 5);
    EXPECT_EQ(FnHypotenuse(0, -7), -7);
    EXPECT_EQ(FnHypotenuse(-6, 0), -6);
    EXPECT_FLOAT_EQ(FnHypotenuse(1, 1), 1.41421356f);

    // Zero and negative arguments have no logarithm; the function answers 1 for them instead of
    // raising an error.
    EXPECT_EQ(FnLog10(0), 1);
    EXPECT_EQ(FnLog10(-5), 1);
    EXPECT_DOUBLE_EQ(FnLog10(100), 2);
    EXPECT_DOUBLE_EQ(FnLog10(1), 0);
    EXPECT_NEAR(FnLog10(2), 0.30102999566, 1e-9);
}

}  // namespace
}  // namespace tml
