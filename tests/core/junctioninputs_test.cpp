#include "engine/junctioninputs.h"

#include <gtest/gtest.h>

#include "model/store.h"

namespace tml {
namespace {

constexpr Int kId = 12;

class JunctionInputsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }
};

TEST_F(JunctionInputsTest, DamperOrBoosterTextsAndChoices) {
    const std::pair<Int, const char*> texts[] = {{0, "none"}, {1, "booster fan"}, {2, "manual damper"}, {7, "none"}};
    for (const auto& [code, text] : texts) {
        g.DamperOrBoosterState[kId] = code;
        EXPECT_EQ(FnDamperOrBooster(kId), text) << code;
    }
    g.UseDampers = kTrue;
    EXPECT_EQ(FnDamperOrBooster(kId), "Tarm damper");

    // r = (DuctSP - SPJ) / VP.
    struct Case {
        Single ductSP, spj, vp;
        const char* choices;
    };
    const Case cases[] = {
        {-4, -5, 1, "none|manual damper|"},  // r = 1
        {-5, -4, 1, "none|booster fan|"},    // r = -1
        {-4, -4.1f, 1, "none|"},             // r = 0.1
        {0, -5, 1, "none|"},                 // no static pressure
        {-4, -5, 0, "none|"},                // no velocity pressure
    };
    for (const Case& c : cases) {
        g.DuctSP[kId] = c.ductSP;
        g.SPJ[kId] = c.spj;
        g.VP[kId] = c.vp;
        EXPECT_EQ(FnDamperOrBoosterChoices(kId), c.choices) << c.ductSP << " " << c.spj;
    }
}

TEST_F(JunctionInputsTest, CodeOfAChoiceOrATypedText) {
    const std::pair<const char*, Int> named[] = {{"none", 0},   {"booster fan", 1}, {"manual damper", 2},
                                                 {"Damper", 2}, {"BOOSTER", 1},     {"NONE", 0}};
    for (const auto& [text, code] : named) EXPECT_EQ(FnDamperOrBoosterCode(text), code) << text;
    for (const char* text : {"off", "", "man", "dam"}) EXPECT_FALSE(FnDamperOrBoosterCode(text).has_value()) << text;
}

// An answer is read as every typed number is and held to 10..90 degrees; an
// answer that is no number, or carries a minus sign (no angle is negative),
// is refused with the reason ("1/2" had been read as 12, "-30" as 30).
TEST_F(JunctionInputsTest, LateralAngleAnswers) {
    const std::string what = "the lateral angle of duct 20";
    struct Case {
        const char* answer;
        Single angle;        // 0: none taken
        std::string refusal;  // "" with an angle, or for an answer that keeps the angle
    };
    const Case cases[] = {
        {"30", 30, ""},
        {"10", 10, ""},
        {"90", 90, ""},
        {" 44.5 ", 44.5f, ""},
        {"120", 90, ""},
        {"7.5", 10, ""},
        {"0", 10, ""},
        {"1,000", 90, ""},
        {"-30", 0, "The lateral angle of duct 20 cannot be negative. \"-30\" was not stored; it stays as it was."},
        {"45 deg", 0, "\"45 deg\" is not a number. Nothing was stored: " + what + " stays as it was."},
        {"1/2", 0, "\"1/2\" is not a number. Nothing was stored: " + what + " stays as it was."},
        {"none", 0, "\"none\" is not a number. Nothing was stored: " + what + " stays as it was."},
        // A cancelled or emptied box keeps the angle the duct has, unasked.
        {"", 0, ""},
        {"  ", 0, ""},
    };
    for (const Case& c : cases) {
        const LateralAngleAnswer a = FnLateralAngleFromAnswer(c.answer, what);
        EXPECT_EQ(a.angle.value_or(0), c.angle) << c.answer;
        EXPECT_EQ(a.refusal, c.refusal) << c.answer;
    }
}

TEST_F(JunctionInputsTest, ADamperSuitsADuctBelowMoreSuction) {
    g.DuctSP[kId] = -4;
    g.JunctionSP[kId] = -5;
    EXPECT_TRUE(FnDamperSuitsDuct(kId));
    g.DuctSP[kId] = -5;
    g.JunctionSP[kId] = -4;
    EXPECT_FALSE(FnDamperSuitsDuct(kId));
    g.JunctionSP[kId] = -5;  // the governing duct itself
    EXPECT_FALSE(FnDamperSuitsDuct(kId));
}

}  // namespace
}  // namespace tml
