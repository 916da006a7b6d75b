/*
 * Pins the exact texts of FnWarningsForId and FnMissingInputsReport as fields of the global store
 * g change. The fixture builds a two-duct system that gives no warnings; each test moves a few
 * fields across a limit and compares strings, so wording, separators and order all count. Values
 * set in one step stay set for the next, so statements within a test cannot be reordered freely.
 * The last test skips the fixture and reports on the start-up system.
 */
#include "engine/warnings.h"

#include <gtest/gtest.h>

#include "engine/sizing.h"
#include "engine/system.h"
#include "model/store.h"
#include "support/standard_air.h"
#include "support/startup_system.h"

namespace tml {
namespace {

// Main 100 (12 in., on the default diameter list, 10 ft long) fed by hood 10
// (20 ft, one elbow); nothing to warn about until a test changes it.
class WarningTest : public testing::StandardAirTest {
protected:
    void SetUp() override {
        StandardAirTest::SetUp();
        SetDefaultDiameterList();
        for (Int id : {10, 100}) {
            AddDuct(id);
            g.Vt[id] = 3000;
            g.Vint[id] = 3000;
        }
        LinkCollinear(10, 100);
        g.Length[100] = 10;
        g.Length[10] = 20;
        // At 20 ft a hood branch without elbows would draw the "no elbows?" warning, so this one
        // elbow keeps the fixture quiet.
        g.NEL90[10] = 1;
    }
};

TEST_F(WarningTest, NothingToSay) {
    EXPECT_EQ(FnWarningsForId(100), "");
    EXPECT_EQ(FnWarningsForId(10), "");
}

TEST_F(WarningTest, VelocityAgainstItsMinimum) {
    // The ratio is Vint over the Vt of 3000: 2900 gives 96.7%, with one decimal, and 4000 gives
    // 133%, with none. 2940 (98%) and 3750 (125%) lie inside the quiet band.
    const struct { float vint; const char* text; } cases[] = {
        {2940, ""},  // 0.98 of the minimum
        {2900, "Duct velocity is 96.7% of min."},
        {3750, ""},  // 1.25
        {4000, "Duct velocity is high at 133% of min."},
    };
    for (const auto& c : cases) {
        g.Vint[100] = c.vint;
        EXPECT_EQ(FnWarningsForId(100), c.text) << c.vint;
    }
    // Vint is still 4000, which warned a moment ago, so the silence comes from the zero minimum
    // alone.
    g.Vt[100] = 0;  // no minimum: no check
    EXPECT_EQ(FnWarningsForId(100), "");
}

TEST_F(WarningTest, FinalAirflowAgainstTheDesignAirflow) {
    g.Qdry[100] = 1000;
    // With Qdry at 1000, 900 reads 90.0% and 1550 reads 155%. "High" still holds at 220% and has
    // become "excessive" by 250%. The " | " stands in front even when no velocity warning precedes
    // it.
    const struct { float qfinal; const char* text; } cases[] = {
        {1000, ""},
        {900, " | airflow only 90.0% of Qmin"},
        {1400, ""},
        {1550, " | airflow high 155% of Qmin"},
        {2200, " | airflow high 220% of Qmin"},
        {2500, " | airflow excessive 250% of Qmin"},
    };
    for (const auto& c : cases) {
        g.Qfinal[100] = c.qfinal;
        EXPECT_EQ(FnWarningsForId(100), c.text) << c.qfinal;
    }
}

TEST_F(WarningTest, LengthElbowsAndDiameter) {
    g.Length[100] = 2;
    EXPECT_EQ(FnWarningsForId(100), " | short duct");
    // Zero length replaces the short-duct text; the two do not appear together.
    g.Length[100] = 0;
    EXPECT_EQ(FnWarningsForId(100), " | ZERO length duct");

    g.NEL90[10] = 0;
    g.Length[10] = 8;
    EXPECT_EQ(FnWarningsForId(10), "");
    g.Length[10] = 8.5f;
    EXPECT_EQ(FnWarningsForId(10), " | no elbows?");
    g.NEL90[100] = 0;
    g.Length[100] = 20;
    EXPECT_EQ(FnWarningsForId(100), "");  // not a hood branch

    // Hood 10 still has 8.5 ft and no elbows, so the diameter text follows that warning, joined by
    // " / " instead of " | ".
    g.Dia[10] = 12.3f;
    EXPECT_EQ(FnWarningsForId(10), " | no elbows? / Not on list of available diameters.");
}

TEST_F(WarningTest, WarningsJoined) {
    g.Vint[100] = 2900;
    g.Qdry[100] = 1000;
    g.Qfinal[100] = 900;
    g.Length[100] = 2;
    EXPECT_EQ(FnWarningsForId(100),
              "Duct velocity is 96.7% of min. | airflow only 90.0% of Qmin | short duct");
}

TEST_F(WarningTest, MissingInputsReport) {
    // Hoods 10 (1000 cfm, elbows, 20 ft) and 20 (no input, no elbows,
    // 0.5 ft) into main 100; device 630 without length.
    AddDuct(20);
    LinkBranch(20, 100);
    AddDuct(630);
    LinkCollinear(100, 630);
    g.DuctType[630] = 9;
    g.Qinput[10] = 1000;
    // 999 is the default airflow and counts as no input, so branch 20 is reported although its
    // value is not zero.
    g.Qinput[20] = 999;
    g.Length[20] = 0.5f;
    // The first argument switches the airflow and elbow sections on; with kFalse, below, the
    // report starts at the lengths. Duct 20 is listed as zero length at 0.5 ft and no longer at 1
    // ft, and device 630 is not listed at all.
    EXPECT_EQ(FnMissingInputsReport(kTrue, kTrue, kFalse),
              "You must input airflows for each branch duct. The following have no inputted airflows: "
              "\r\n\tBranch 20"
              "\r\n\r\nBranches almost always have elbows. The following have none: "
              "\r\n\tBranch 20"
              "\r\n\r\nDucts have length unless you are creating one as a mechanism to include a taper at "
              "the beginning or end of a duct. The following have zero length: "
              "\r\n\tDuct 20");

    g.Qinput[20] = 800;
    g.NEL45[20] = 2;
    g.Length[20] = 1;
    EXPECT_EQ(FnMissingInputsReport(kFalse, kTrue, kFalse),
              "\r\n\r\nDucts have length unless you are creating one as a mechanism to include a taper at "
              "the beginning or end of a duct. The following have zero length: "
              "\r\n\r\n\tnone detected");
    const std::string noneMissing =
        "You must input airflows for each branch duct. The following have no inputted airflows: "
        "\r\n\r\n\tnone detected\r\n\r\nBranches almost always have elbows.";
    EXPECT_EQ(FnMissingInputsReport(kTrue, kTrue, kFalse).substr(0, noneMissing.size()), noneMissing);

    // A recompute that stopped at its bound of passes before settling says so.
    const std::string unsettled = "The last recompute did not settle after 40 passes";
    EXPECT_EQ(FnMissingInputsReport(kFalse, kTrue, kFalse).find(unsettled), std::string::npos);
    g.ComputeSettled = kFalse;
    // The expected text spells out 40, so a change of kMaxComputePasses needs that text changed
    // too.
    g.ComputePasses = kMaxComputePasses;
    EXPECT_NE(FnMissingInputsReport(kFalse, kTrue, kFalse).find("\r\n\r\n" + unsettled), std::string::npos);
}

}  // namespace
}  // namespace tml

namespace tml {
namespace {

TEST(MissingInputsReport, StartUpSystem) {
    // Four hoods at the default minimum airflow (999 cfm, no input), without
    // elbows, and every duct but the device and the fan without length (the
    // root is no duct).
    testing::BuildStartUpSystem();
    std::string expected =
        "You must input airflows for each branch duct. The following have no inputted airflows: ";
    for (const char* h : {"10", "20", "30", "40"}) expected += std::string("\r\n\tBranch ") + h;
    expected += "\r\n\r\nBranches almost always have elbows. The following have none: ";
    for (const char* h : {"10", "20", "30", "40"}) expected += std::string("\r\n\tBranch ") + h;
    expected +=
        "\r\n\r\nDucts have length unless you are creating one as a mechanism to include a taper at the "
        "beginning or end of a duct. The following have zero length: ";
    for (const char* d : {"10", "20", "30", "40", "140", "240", "340", "639", "641"})
        expected += std::string("\r\n\tDuct ") + d;
    // The whole string is compared, so nothing may follow duct 641, not even the paragraph about a
    // recompute that did not settle.
    EXPECT_EQ(FnMissingInputsReport(kTrue, kTrue, kFalse), expected);
}

}  // namespace
}  // namespace tml
