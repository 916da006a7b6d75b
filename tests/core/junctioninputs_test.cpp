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

TEST_F(JunctionInputsTest, LateralAngleAnswers) {
    const std::pair<const char*, Single> answers[] = {{"30", 30}, {"120", 90}, {"-30", 30}, {"7.5", 10}, {"45 deg", 45}};
    for (const auto& [answer, angle] : answers) EXPECT_EQ(FnLateralAngleFromAnswer(answer), angle) << answer;
    // A cancelled or emptied box keeps the angle the duct has.
    for (const char* answer : {"", "  ", "none"}) EXPECT_FALSE(FnLateralAngleFromAnswer(answer).has_value()) << answer;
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
