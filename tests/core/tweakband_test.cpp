// The band under the schematic: what a typed tweak text stores, how the
// diameter and velocity boxes are judged, the status line and the note on
// measured values.
#include "engine/tweakband.h"

#include <gtest/gtest.h>

#include "engine/sizing.h"
#include "model/store.h"
#include "support/standard_air.h"

namespace tml {
namespace {

class TweakBandTest : public testing::StandardAirTest {
protected:
    void SetUp() override {
        StandardAirTest::SetUp();
        SetDefaultDiameterList();
        AddDuct(10, 12);
        g.Vt[10] = 3500;
    }
};

TEST_F(TweakBandTest, BoxesStandForDiameterWidthAndMinimumVelocity) {
    EXPECT_EQ(FnTweakBoxVariableNo(0), 313);
    EXPECT_EQ(FnTweakBoxVariableNo(1), 314);
    EXPECT_EQ(FnTweakBoxVariableNo(2), 307);
    EXPECT_EQ(FnTweakBoxVariableNo(3), 0);
    EXPECT_EQ(FnTweakBoxVariableNo(-1), 0);
}

// A typed text is read as every typed number is read: a number, whole, or
// nothing is stored (a minus sign, letters after the number and a second
// point had been dropped: "-8" stored 8, "7x" 7, "12.5.1" 12.5, "abc" 0).
// An emptied box stores 0 (it had been refused). A number outside the
// variable's limits is stored and flagged by the box's verdict (0.4 in. and
// 100 fpm had been refused).
TEST_F(TweakBandTest, ATypedTextIsReadWholeAndJudged) {
    struct Case { int box; const char* text; bool stored; Single value; };
    const Case cases[] = {
        {0, "1", true, 1},        {0, "12", true, 12},       {0, "12.5", true, 12.5f}, {0, "-8", false, 0},
        {0, "", true, 0},         {0, "abc", false, 0},      {2, "", true, 0},      {2, "1,200", true, 1200}, {2, "3 500", false, 0},
        {2, "+4000", true, 4000}, {0, "7x", false, 0},       {0, "12.5.1", false, 0},  {0, "0.4", true, 0.4f},
        {2, "100", true, 100},    {0, "300", true, 300},
    };
    for (const auto& c : cases) {
        g.Dia[10] = 9;
        g.Vt[10] = 3000;
        Single& value = c.box == 0 ? g.Dia[10] : g.Vt[10];
        const Single before = value;
        EXPECT_EQ(FnTweakBoxRefusal(c.box, 10, c.text).empty(), c.stored) << c.text;
        EXPECT_EQ(StoreTweakBoxText(c.box, 10, c.text), c.stored) << c.text;
        EXPECT_FLOAT_EQ(value, c.stored ? c.value : before) << c.text;
    }
    EXPECT_EQ(FnTweakBoxRefusal(0, 10, "-8"),
              "Duct diameter of duct 10 cannot be negative. \"-8\" was not stored; it stays as it was.");
    // Stored outside the limits, the box says so in white on red.
    std::array<TweakBoxLook, 3> looks;
    StoreTweakBoxText(2, 10, "100");
    JudgeTweakBoxes(2, 10, looks);
    EXPECT_EQ(looks[2].toolTip, "minimum velocity must exceed 300 fpm");
    EXPECT_EQ(looks[2].fore, 0xFFFFFF);
    EXPECT_EQ(looks[2].back, 0x0000FF);
    StoreTweakBoxText(0, 10, "300");
    JudgeTweakBoxes(0, 10, looks);
    EXPECT_EQ(g.InputWarningText[0], "duct diameter must NOT exceed 240 in.");
    EXPECT_EQ(looks[0].back, 0x0000FF);
    // An emptied box is judged as any value: 0 fpm lies below the absolute
    // minimum.
    StoreTweakBoxText(2, 10, "");
    JudgeTweakBoxes(2, 10, looks);
    EXPECT_EQ(g.Vt[10], 0);
    EXPECT_EQ(looks[2].toolTip, "minimum velocity must exceed 300 fpm");
    EXPECT_EQ(looks[2].fore, 0xFFFFFF);
    EXPECT_EQ(looks[2].back, 0x0000FF);
}

TEST_F(TweakBandTest, InSIUnitsMillimetresAndMetresPerSecondAreConverted) {
    g.SIUnits = kTrue;
    StoreTweakBoxText(0, 10, "300");
    EXPECT_NEAR(g.Dia[10], 11.81, 0.005);  // 300 / 25.4
    StoreTweakBoxText(2, 10, "15");
    EXPECT_NEAR(g.Vt[10], 2952.76, 0.01);  // 15 / 0.00508
}

// Verdict of the box's variable, then the list and the velocity reached,
// both always on the diameter box.
TEST_F(TweakBandTest, TheDiameterBoxShowsItsVerdictTheListAndTheVelocityReached) {
    std::array<TweakBoxLook, 3> looks;
    JudgeTweakBoxes(0, 10, looks);
    EXPECT_EQ(looks[0].toolTip, "Okay within expected ranges");
    EXPECT_EQ(looks[0].fore, 0);
    EXPECT_EQ(looks[0].back, 0xFFFFFF);
    EXPECT_EQ(g.InputWarningText[0], "OK");

    g.Dia[10] = 11;  // not on the default list
    JudgeTweakBoxes(0, 10, looks);
    EXPECT_EQ(looks[0].toolTip, "Not on list of available diameters");
    EXPECT_EQ(looks[0].fore, 0xFFFFFF);
    EXPECT_EQ(looks[0].back, 0x0000FF);

    g.Dia[10] = 0;  // below the absolute minimum of 0.5 in.
    JudgeTweakBoxes(0, 10, looks);
    EXPECT_EQ(g.InputWarningText[0].find("duct diameter must exceed "), 0u) << g.InputWarningText[0];
    EXPECT_EQ(looks[0].back, 0x0000FF);
}

TEST_F(TweakBandTest, VelocityRowsReplaceTheDiameterBoxsLook) {
    g.Area[10] = 1;
    g.Vt[10] = 1000;
    struct Case { Single q; const char* toolTip; std::int32_t fore, back; };
    const std::int32_t white = 0xFFFFFF, red = 0x0000FF;
    const Case cases[] = {
        {500, "actual velocity extremely low ", white, red},
        {700, "actual velocity very low ", white, red},
        {850, "actual velocity substantially below  1000", red, white},
        // The tool tip alone: the colours stay those of the verdict.
        {950, "actual velocity slightly below  1000", 0, white},
        {992, "Okay within expected ranges", 0, white},
        {1000, "Okay within expected ranges", 0, white},
    };
    for (const auto& c : cases) {
        g.Qfinal[10] = c.q;
        std::array<TweakBoxLook, 3> looks;
        JudgeTweakBoxes(0, 10, looks);
        EXPECT_EQ(looks[0].toolTip, c.toolTip) << c.q;
        EXPECT_EQ(looks[0].fore, c.fore) << c.q;
        EXPECT_EQ(looks[0].back, c.back) << c.q;
    }
    // Without area or minimum velocity there is no velocity judgement.
    g.Qfinal[10] = 100;
    g.Area[10] = 0;
    std::array<TweakBoxLook, 3> looks;
    JudgeTweakBoxes(0, 10, looks);
    EXPECT_EQ(looks[0].toolTip, "Okay within expected ranges");
}

// A change of the velocity box re-judges the diameter box too, which keeps
// its own verdict colours where no velocity row applies.
TEST_F(TweakBandTest, TheVelocityBoxJudgesItselfAndTheDiameterBox) {
    std::array<TweakBoxLook, 3> looks;
    looks[0] = {"from before", 0x123456, 0x654321};
    g.Vt[10] = 100;  // below the absolute minimum of 300 fpm
    JudgeTweakBoxes(2, 10, looks);
    EXPECT_EQ(looks[2].back, 0x0000FF);
    EXPECT_EQ(looks[2].toolTip, g.InputWarningText[2]);
    EXPECT_EQ(looks[2].toolTip.find("minimum velocity must exceed "), 0u) << looks[2].toolTip;
    EXPECT_EQ(looks[0].toolTip, "from before");
    g.Area[10] = 1;
    g.Qfinal[10] = 50;  // half the minimum velocity
    JudgeTweakBoxes(2, 10, looks);
    EXPECT_EQ(looks[0].toolTip, "actual velocity extremely low ");
}

TEST_F(TweakBandTest, StatusLineGivesPercentagesOfMinimumsAndTheFansFigures) {
    // Hood 10: 1000 cfm of its own 1000 at 2000 fpm against 1600.
    g.Qvar303[10] = 1000;
    g.Qfinal[10] = 1000;
    g.Area[10] = 0.5f;
    g.Vt[10] = 1600;
    AddDuct(kFanId);
    g.Qint[kFanId] = 2000;
    g.FanStaticPressure = 5.25f;
    EXPECT_EQ(FnTweakStatusLine(10),
              "Duct  10:  Qmin = 100%   V = 125% of min. //  Fan Q= tilt of min for 2000 cfm;  FanSP= 5.25 in.wg");
    // The fan's actual airflow: 2000 cfm of dry air at density factor 0.8
    // with 0.01 lb/lb of water: 2000 / 0.8 x 1.01608.
    g.DenF[kFanId] = 0.8f;
    g.H2O[kFanId] = 0.01f;
    EXPECT_NE(FnTweakStatusLine(10).find("of min for 2540 cfm;"), std::string::npos) << FnTweakStatusLine(10);
    // No area: both percentages of the duct are "tilt".
    g.Area[10] = 0;
    EXPECT_EQ(FnTweakStatusLine(10).rfind("Duct  10:  Qmin = tilt   V = tilt of min.", 0), 0u);
}

TEST_F(TweakBandTest, NoteOnMeasuredValues) {
    EXPECT_EQ(FnModelingNote(), "");
    g.UseMeasuredValues = kTrue;
    EXPECT_EQ(FnModelingNote(), "In modeling/data collection mode");
}

}  // namespace
}  // namespace tml
