// The built-in reference tables and the rules between the toggles.
#include "model/reference_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/density.h"
#include "model/store.h"
#include "model/toggles.h"
#include "model/units.h"

namespace tml {
namespace {

// Every test on this fixture starts from a store that is reset, given the program's defaults and
// then filled with both tables. The tests change flags and table rows of the shared g, so they
// rely on this rebuild and not on the order they run in.
class ReferenceTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
        InitializeVtTable();
        InitializeAltitudeTable();
    }
};

// ---- transport velocities ----

TEST_F(ReferenceTablesTest, TellingRowsOfTheTransportVelocities) {
    // Texts are compared character for character, so the trailing commas and the blanks in
    // "Aluminum dust, " and " tumbling mills" are part of what the table must hold.
    struct Row { int r; const char* process; const char* subset; Single low, high; };
    const Row rows[] = {
        {1, "Abrasive blasting", "", 3500, 4000},
        {2, "Aluminum dust, ", "coarse", 4000, 4000},
        {8, "Buffing/polishing,", "dry", 3000, 4000},
        {11, "Ceramics,", "glaze spraying", 2500, 2500},
        {13, "Carbon black or Clay dust", "", 3500, 3500},
        {22, "Foundry,", " tumbling mills", 4000, 5000},
        {27, "Lead dust", "with small chips", 5000, 5000},
        {30, "Lint", "", 2000, 2000},
        {32, "Metal turnings", "", 4000, 5000},
        {36, "Plastics buffing dust", "", 3800, 3800},
        {46, "Soldering and tinning", "", 2000, 2500},
        {47, "Soybean dust", "", 3500, 3500},
        {48, "Tailpipe exhausts", "", 3000, 3000},
        {49, "Wood dust,", "general", 2500, 4000},
        {54, "Wood dust,", "heavy chips,waste,green", 4000, 4000},
        {55, "Wool", "", 3000, 3000},
        {56, "Zinc oxide fumes", "", 2000, 2000},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(g.VtProcess[row.r], row.process) << row.r;
        EXPECT_EQ(g.VtSubset[row.r], row.subset) << row.r;
        EXPECT_EQ(g.VtLow[row.r], row.low) << row.r;
        EXPECT_EQ(g.VtHigh[row.r], row.high) << row.r;
    }
}

TEST_F(ReferenceTablesTest, TransportVelocitiesKeepTheirRules) {
    // Counts the rows whose low and high velocity are the same, a single recommended value and not
    // a range.
    int equal = 0;
    for (int r = 1; r <= kVtRows; ++r) {
        EXPECT_FALSE(g.VtProcess[r].empty()) << r;
        for (Single v : {g.VtLow[r], g.VtHigh[r]}) {
            EXPECT_GE(v, 2000) << r;
            EXPECT_LE(v, 5000) << r;
            // The one row off the 500 fpm grid: its 3800 leaves 300 when divided by 500. Every
            // other velocity must leave exactly 0, which fmod gives without rounding error.
            if (g.VtProcess[r] != "Plastics buffing dust") {
                EXPECT_EQ(std::fmod(v, 500.0f), 0) << r;
            }
        }
        EXPECT_GE(g.VtHigh[r], g.VtLow[r]) << r;
        if (g.VtHigh[r] == g.VtLow[r]) ++equal;
    }
    // With 56 rows, 43 single values leave 13 rows with a true range. A changed velocity that
    // still keeps the limits above can show up here.
    EXPECT_EQ(equal, 43);
    // Nothing outside rows 1..56.
    for (int r : {0, 57, 65}) {
        EXPECT_TRUE(g.VtProcess[r].empty()) << r;
        EXPECT_EQ(g.VtLow[r], 0) << r;
    }
}

TEST_F(ReferenceTablesTest, VelocitiesShowInMetresPerSecondInSIUnits) {
    // The unit flag acts when a value is formatted, while the table stays in fpm: the same entry
    // reads 3,500 again once the flag is cleared.
    g.SIUnits = kTrue;
    EXPECT_EQ(FnFormatValue(g.VtLow[1], 6, 5), "17.78");  // 3500 fpm x 0.00508
    g.SIUnits = kFalse;
    EXPECT_EQ(FnFormatValue(g.VtLow[1], 6, 5), "3,500");
}

// ---- altitudes ----

TEST_F(ReferenceTablesTest, TellingRowsOfTheAltitudeTable) {
    // Rows 1 to 285 leave the country empty. Rows from 337 on carry "xx" as country and hold the
    // country's name in the state column, until NormaliseAltitudeRow rewrites them.
    struct Row { int r; const char* city; const char* state; Single feet; const char* country; };
    const Row rows[] = {
        {1, "Anchorage", "AK", 118, ""},       {285, "Sheridan", "WY", 3740, ""},
        {286, "Calgary", "Alta.", 3427, "Canada"}, {336, "Whitehorse", "Yukon", 2305, "Canada"},
        {337, "Sydney", "Australia", 25, "xx"},  {338, "Rio de Janeiro", "Brazil", 30, "xx"},
        {339, "Peking", "China", 600, "xx"},     {340, "Paris", "France", 300, "xx"},
        {341, "Berlin", "Germany", 110, "xx"},   {342, "London", "Great Britain", 245, "xx"},
        {343, "Athens", "Greece", 300, "xx"},    {344, "New Delhi", "India", 770, "xx"},
        {345, "Jerusalem", "Israel", 2500, "xx"}, {346, "Rome", "Italy", 95, "xx"},
        {347, "Tokyo", "Japan", 30, "xx"},       {348, "Mexico City", "Mexico", 7347, "xx"},
        {349, "Warsaw", "Poland", 360, "xx"},    {350, "Johannesburg", "So. Afr.", 5740, "xx"},
        {351, "Moscow", "USSR", 394, "xx"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(g.AltCity[row.r], row.city) << row.r;
        EXPECT_EQ(g.AltState[row.r], row.state) << row.r;
        EXPECT_EQ(g.AltFeet[row.r], row.feet) << row.r;
        EXPECT_EQ(g.AltCountry[row.r], row.country) << row.r;
    }
    for (int r : {0, 352, 360}) {
        EXPECT_TRUE(g.AltCity[r].empty()) << r;
        EXPECT_EQ(g.AltFeet[r], 0) << r;
    }
}

TEST_F(ReferenceTablesTest, AltitudeTableHasItsGroupsInOrder) {
    const std::vector<std::pair<std::string, int>> us = {
        {"AK", 5}, {"AL", 5}, {"AR", 1}, {"AZ", 4}, {"CA", 16}, {"CO", 4}, {"CT", 7}, {"DC", 1}, {"DE", 1},
        {"FL", 12}, {"GA", 5}, {"HI", 3}, {"IA", 4}, {"ID", 2}, {"IL", 9}, {"IN", 8}, {"KS", 5}, {"KY", 5},
        {"LA", 6}, {"MA", 11}, {"MD", 1}, {"ME", 3}, {"MI", 11}, {"MN", 4}, {"MO", 6}, {"MS", 5}, {"MT", 4},
        {"NC", 7}, {"ND", 3}, {"NE", 2}, {"NH", 3}, {"NJ", 7}, {"NM", 3}, {"NV", 3}, {"NY", 13}, {"OH", 14},
        {"OK", 3}, {"OR", 3}, {"PA", 13}, {"PR", 1}, {"RI", 1}, {"SC", 4}, {"SD", 3}, {"TN", 4}, {"TX", 20},
        {"UT", 3}, {"VA", 4}, {"VT", 3}, {"WA", 6}, {"WI", 8}, {"WV", 4}, {"WY", 2}};
    const std::vector<std::pair<std::string, int>> canada = {
        {"Alta.", 3}, {"B.C.", 3}, {"Man.", 3}, {"N.B.", 3}, {"N.S.", 3}, {"N.W.T.", 2},
        {"Nfld.", 1}, {"Ont.", 20}, {"P.E.I.", 1}, {"Que.", 7}, {"Sask.", 3}, {"Yukon", 2}};
    // Collapses the rows first to last into runs of equal state, each with its length: five rows
    // of AK followed by AL give {"AK", 5} and open a new pair. A state split over two places would
    // give two pairs and fail the comparison, so this checks order and grouping as well as counts.
    auto groups = [](int first, int last) {
        std::vector<std::pair<std::string, int>> out;
        for (int r = first; r <= last; ++r) {
            // A new run starts at 0 because the next line counts the current row into it, whether
            // the run is new or continued.
            if (out.empty() || out.back().first != g.AltState[r]) out.push_back({g.AltState[r], 0});
            ++out.back().second;
            // Places alphabetical within a state or province.
            if (r > first && g.AltState[r] == g.AltState[r - 1]) {
                // Strictly less, so a place listed twice in a state fails too. The order is that
                // of std::string, by character code.
                EXPECT_LT(g.AltCity[r - 1], g.AltCity[r]) << r;
            }
        }
        return out;
    };
    EXPECT_EQ(groups(1, 285), us);
    EXPECT_EQ(groups(286, 336), canada);
    int usRows = 0, canadaRows = 0, abroad = 0;
    for (int r = 1; r <= kAltitudeRows; ++r) {
        // The conditional below picks one of the three counters itself, not its value, so the ++
        // after it counts the row there. An empty country counts as US, "Canada" as Canadian and
        // anything else, such as "xx", as abroad.
        const std::string& c = g.AltCountry[r];
        (c.empty() ? usRows : c == "Canada" ? canadaRows : abroad)++;
        EXPECT_GT(g.AltFeet[r], 0) << r;
        EXPECT_LE(g.AltCity[r].size(), 16u) << r;
    }
    EXPECT_EQ(usRows, 285);
    EXPECT_EQ(canadaRows, 51);
    EXPECT_EQ(abroad, 15);
}

TEST_F(ReferenceTablesTest, ExtremeAltitudesAreThoseOfThePlacesNamed) {
    std::vector<std::string> lowest;
    // The highest values start below every altitude in the table and the lowest far above, so the
    // first row of each group replaces them.
    Single highestUs = 0, highestCanada = 0, lowestCanada = 1e9f;
    for (int r = 1; r <= kAltitudeRows; ++r) {
        // Places are collected in table order, which is by state: AL, FL, LA, then TX. The
        // expected list below depends on that order.
        if (g.AltFeet[r] <= 5) lowest.push_back(g.AltCity[r]);
        // The bound on the row matters: Mexico City in row 348 lies at 7347 ft, above the US
        // maximum expected below.
        if (r <= 285) highestUs = std::max(highestUs, g.AltFeet[r]);
        if (r > 285 && r <= 336) {
            highestCanada = std::max(highestCanada, g.AltFeet[r]);
            lowestCanada = std::min(lowestCanada, g.AltFeet[r]);
        }
    }
    EXPECT_EQ(lowest, (std::vector<std::string>{"Mobile", "Key West", "New Orleans", "Galveston"}));
    EXPECT_EQ(highestUs, 6950);  // Santa Fe
    EXPECT_EQ(highestCanada, 3427);
    EXPECT_EQ(lowestCanada, 15);
    int springfields = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (int r = 1; r <= kAltitudeRows; ++r) springfields += g.AltCity[r] == "Springfield";
    EXPECT_EQ(springfields, 4);
}

TEST_F(ReferenceTablesTest, RowsAreRewrittenOnceToTheirShownForm) {
    // The second pass must change nothing. Row 351 starts as state "USSR", country "xx" and
    // becomes state "----", country "USSR"; moving the state across again would make the country
    // "----".
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 1; r <= kAltitudeRows; ++r) NormaliseAltitudeRow(r);
        EXPECT_EQ(g.AltCountry[1], "USA");
        EXPECT_EQ(g.AltState[1], "AK");
        EXPECT_EQ(g.AltCountry[286], "Canada");
        EXPECT_EQ(g.AltState[286], "Alta.");
        EXPECT_EQ(g.AltCountry[351], "USSR");
        EXPECT_EQ(g.AltState[351], "----");
        EXPECT_EQ(g.AltCountry[350], "So. Afr.");
    }
}

TEST_F(ReferenceTablesTest, BarometricRatioOfTableAltitudes) {
    // The ratio the altitude alone gives, as the altitude screen shows it.
    struct Case { Single feet; double ratio; };
    // The tolerance of 5e-6 is half a unit in the fifth decimal, the last one given for each
    // ratio.
    for (const Case& c : {Case{7347, 0.76596}, Case{5, 0.99982}}) {
        g.Altitude = c.feet;
        // Takes its input from g.Altitude and leaves its result in g.BarometricRatio, so the
        // altitude must be set first.
        ComputeBarometricPressure();
        EXPECT_NEAR(g.BarometricRatio, c.ratio, 5e-6) << c.feet;
    }
}

TEST_F(ReferenceTablesTest, TypedAltitudesAndTheirRange) {
    // Both ends of the range, -1000 and 18000 ft, are themselves allowed.
    for (Single ok : {-1000.0f, 0.0f, 18000.0f}) EXPECT_TRUE(AltitudeInAllowedRange(ok)) << ok;
    // The range is checked in feet, so metres are converted first: 5487 m is about 18002 ft and
    // refused, while 5486 m, about 17998.7 ft, is accepted below.
    for (Single bad : {-1001.0f, 18001.0f, 5487.0f / 0.3048f}) EXPECT_FALSE(AltitudeInAllowedRange(bad)) << bad;
    EXPECT_TRUE(AltitudeInAllowedRange(5486.0f / 0.3048f));
    g.SIUnits = kFalse;
    EXPECT_EQ(FnAltitudeRangeMessage(), "Allowed range of altitudes is -1000 to 18000 ft");
    g.SIUnits = kTrue;
    EXPECT_EQ(FnAltitudeRangeMessage(), "Allowed range of altitudes is -304.8 to 5486.4 m");
}

// ---- toggles ----

TEST(Toggles, TwelveBoxesEachWithItsFlag) {
    ResetStore();
    // A set of addresses drops duplicates, so 12 entries for 12 boxes prove that no two boxes
    // share a flag.
    std::set<Flag*> flags;
    std::vector<int> boxes;
    for (const Toggle& t : Toggles()) {
        boxes.push_back(t.box);
        flags.insert(t.flag);
        EXPECT_EQ(&ToggleFlag(t.box), t.flag);
    }
    // Box numbers have gaps at 9, 10 and 12, so a box number is not an index into the list of
    // toggles. Asking for the flag of box 9 throws.
    EXPECT_EQ(boxes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 14}));
    EXPECT_EQ(flags.size(), 12u);
    EXPECT_EQ(&ToggleFlag(0), &g.UseMeasuredValues);
    EXPECT_EQ(&ToggleFlag(3), &g.UseVerySmallDiameters);
    EXPECT_EQ(&ToggleFlag(14), &g.SetAirflowsAtFanLevel);
    EXPECT_THROW(ToggleFlag(9), std::out_of_range);
}

TEST(Toggles, ExclusionsBetweenMeasuredValuesAndTheFansLevel) {
    struct Case {
        Flag measured, fanLevel;
        Flag wantMeasured, wantSizing, wantDampers, wantFanLevel, wantSpDensity;
    };
    // Measured values turn sizing, dampers and the fan's level off and the density flag on. The
    // fan's level alone turns off only sizing and leaves the dampers.
    const Case cases[] = {
        {kFalse, kFalse, kFalse, kTrue, kTrue, kFalse, kFalse},  // nothing ruled out
        {kTrue, kFalse, kTrue, kFalse, kFalse, kFalse, kTrue},
        {kFalse, kTrue, kFalse, kFalse, kTrue, kTrue, kFalse},
        {kTrue, kTrue, kTrue, kFalse, kFalse, kFalse, kTrue},  // measured values win
    };
    for (const Case& c : cases) {
        ResetStore();
        g.UseMeasuredValues = c.measured;
        g.SetAirflowsAtFanLevel = c.fanLevel;
        // Each flag below starts opposite to what an exclusion would make it, so a change can only
        // come from ApplyToggleExclusions, and the first case shows that it leaves them alone when
        // neither mode is on.
        g.AutomaticDuctSizing = kTrue;
        g.UseDampers = kTrue;
        g.SPAffectsDensity = kFalse;
        g.UseVerySmallDiameters = kTrue;
        ApplyToggleExclusions();
        EXPECT_EQ(g.UseMeasuredValues, c.wantMeasured);
        EXPECT_EQ(g.AutomaticDuctSizing, c.wantSizing);
        EXPECT_EQ(g.UseDampers, c.wantDampers);
        EXPECT_EQ(g.SetAirflowsAtFanLevel, c.wantFanLevel);
        EXPECT_EQ(g.SPAffectsDensity, c.wantSpDensity);
        // Measured values rule very small diameters out, as their box shows.
        EXPECT_EQ(g.UseVerySmallDiameters, c.measured ? kFalse : kTrue);
    }
}

}  // namespace
}  // namespace tml
