/*
 * Checks how typed elbow counts and gauges turn into whole numbers, how the counts of the six
 * angles are totalled, and how the radius and section choices step round their lists. Both kinds
 * of typed entry are rounded first, halves to the even number, and judged afterwards. Only the
 * test of the totals fills the global store, which it resets beforehand so that earlier tests
 * cannot add to its sums.
 */
#include <gtest/gtest.h>

#include "model/elbows.h"
#include "model/store.h"

namespace tml {
namespace {

// The limit itself is excluded and is compared with the rounded count: 14.5 becomes 14 and passes
// a limit of 15, while 14.6 becomes 15 and is too many. The sign is judged after rounding too, so
// -0.4 counts as 0.
TEST(ElbowCounts, TypedCountsAreWholeNonNegativeAndBelowTheLimit) {
    struct Case {
        double typed;
        int limit;
        ElbowCountCheck check;
        Int count;
    };
    const Case cases[] = {
        {14, 15, ElbowCountCheck::Accepted, 14},    {15, 15, ElbowCountCheck::TooMany, 0},
        {14.6, 15, ElbowCountCheck::TooMany, 0},    {14.5, 15, ElbowCountCheck::Accepted, 14},
        {2.5, 15, ElbowCountCheck::Accepted, 2},    {3.5, 15, ElbowCountCheck::Accepted, 4},
        {0, 15, ElbowCountCheck::Accepted, 0},      {-3, 15, ElbowCountCheck::Negative, 0},
        {-0.4, 15, ElbowCountCheck::Accepted, 0},   {100000, 15, ElbowCountCheck::TooMany, 0},
        {1e12, 15, ElbowCountCheck::TooMany, 0},    {4.4, 5, ElbowCountCheck::Accepted, 4},
        {4.6, 5, ElbowCountCheck::TooMany, 0},      {9, 10, ElbowCountCheck::Accepted, 9},
    };
    for (const Case& c : cases) {
        Int count = 0;
        EXPECT_EQ(CheckElbowCount(c.typed, c.limit, count), c.check) << c.typed;
        // What a refused entry leaves in count is not pinned down here.
        if (c.check == ElbowCountCheck::Accepted) {
            EXPECT_EQ(count, c.count) << c.typed;
        }
    }
}

// A gauge is read whole, as every typed number is ("9999" had stored 999,
// "-9999" -99, their first three characters), and rounded to a whole gauge.
// A gauge beyond the table (25, 99 the missing marker, 9999) is a gauge a
// 16-bit Integer holds, so it is taken; only a number no Integer holds is
// refused.
TEST(Gauges, TypedGaugeIsAWholeNumber) {
    const std::string what = "Gauge of duct 20";
    struct Case {
        const char* typed;
        Int gauge;
        std::string refusal;
    };
    const Case cases[] = {
        {"20", 20, ""},
        {" 20", 20, ""},
        {"-24", -24, ""},
        {"0", 0, ""},  // the default gauge
        {"25", 25, ""},
        {"99", 99, ""},
        {"9999", 9999, ""},
        {"-9999", -9999, ""},
        {"20.5", 20, ""},  // halves to the even gauge
        {"21.5", 22, ""},
        {"32767", 32767, ""},
        {"-32768", -32768, ""},
        {"32768", 0, "\"32768\" is too large a number. Nothing was stored: " + what + " stays as it was."},
        {"-99999", 0, "\"-99999\" is too large a number. Nothing was stored: " + what + " stays as it was."},
        {"abc", 0, "\"abc\" is not a number. Nothing was stored: " + what + " stays as it was."},
        {"2,0", 0, "\"2,0\" is not a number. Nothing was stored: " + what + " stays as it was."},
        {"", 0, ""},  // emptied: the default gauge
    };
    for (const Case& c : cases) {
        // No accepted case yields -1, so finding it again after a refusal shows that the variable
        // was not written.
        Int gauge = -1;
        EXPECT_EQ(FnGaugeEntryRefusal(c.typed, what, gauge), c.refusal) << c.typed;
        EXPECT_EQ(gauge, c.refusal.empty() ? c.gauge : Int(-1)) << c.typed;
    }
    Int gauge = 7;
    // 400 nines exceed even a double (about 1.8e308), yet the entry must be called too large, not
    // unreadable.
    const std::string huge(400, '9');
    EXPECT_NE(FnGaugeEntryRefusal(huge, what, gauge).find("is too large a number."), std::string::npos);
    EXPECT_EQ(gauge, 7);
}

TEST(ElbowCounts, CountsOfEachAngle) {
    ResetStore();
    // The call gives access to the stored count itself, so assigning to it fills the arrays: index
    // 0 is NEL15, 2 is NEL45 and 5 is NEL90. Six different counts make a mixed-up angle show.
    for (int i = 0; i < 6; ++i) ElbowCountOfAngle(i, 7) = static_cast<Int>(i + 1);
    EXPECT_EQ(g.NEL15[7], 1);
    EXPECT_EQ(g.NEL45[7], 3);
    EXPECT_EQ(g.NEL90[7], 6);
    // (15 + 60 + 135 + 240 + 375 + 540) / 90
    EXPECT_FLOAT_EQ(FnEquivalent90Elbows(7), 1365.0f / 90);
    // The plain sum 1 + 2 + 3 + 4 + 5 + 6, with no weighting by angle.
    EXPECT_EQ(FnElbowCount(7), 21);
}

TEST(ElbowCounts, RadiusAndSectionCycles) {
    // 5 wraps round to 1, and a radius not on the list, such as 1.75 or 0, goes to 2. These values
    // are exact in binary, so comparing floats for equality holds.
    const std::pair<Single, Single> radii[] = {{1.0f, 1.5f}, {1.5f, 2.0f}, {2.0f, 2.5f}, {2.5f, 3.0f},
                                               {3.0f, 5.0f}, {5.0f, 1.0f}, {1.75f, 2.0f}, {0, 2.0f}};
    for (const auto& [before, after] : radii) EXPECT_EQ(FnNextElbowRD(before), after) << before;
    // 10 wraps round to 2; counts off the list, 6 and 0 here, also go to 2.
    const std::pair<Int, Int> sections[] = {{2, 3}, {3, 4}, {4, 5}, {5, 7}, {7, 10}, {10, 2}, {6, 2}, {0, 2}};
    for (const auto& [before, after] : sections) EXPECT_EQ(FnNextElbowSections(before), after) << before;
}

}  // namespace
}  // namespace tml
