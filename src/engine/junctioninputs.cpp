#include "engine/junctioninputs.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/textutil.h"

namespace tml {

namespace {

constexpr Single kSmallestLateralAngle = 10;
constexpr Single kLargestLateralAngle = 90;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string FnDamperOrBooster(Int id) {
    if (g.UseDampers != 0) return "Tarm damper";
    switch (g.DamperOrBoosterState[id]) {
        case kBoosterFan: return "booster fan";
        case kManualDamper: return "manual damper";
        default: return "none";
    }
}

std::string FnDamperOrBoosterChoices(Int id) {
    if (g.DuctSP[id] == 0 || g.VP[id] <= 0) return "none|";
    const double r = (double(g.DuctSP[id]) - g.SPJ[id]) / g.VP[id];
    if (r < -0.2) return "none|booster fan|";
    if (r > 0.2) return "none|manual damper|";
    return "none|";
}

std::optional<Int> FnDamperOrBoosterCode(const std::string& text) {
    const std::string lower = Lower(text);
    if (lower == "none") return kNoDamperOrBooster;
    if (lower == "booster fan") return kBoosterFan;
    if (lower == "manual damper") return kManualDamper;
    const std::string head = lower.substr(0, 4);
    if (head == "none") return kNoDamperOrBooster;
    if (head == "boos") return kBoosterFan;
    if (head == "damp") return kManualDamper;
    return std::nullopt;
}

std::optional<Single> FnLateralAngleFromAnswer(const std::string& answer) {
    const std::string number = FnNumericCharactersOnly(answer, false);
    if (number.empty()) return std::nullopt;
    const auto angle = static_cast<Single>(Val(number));
    return std::clamp(angle, kSmallestLateralAngle, kLargestLateralAngle);
}

bool FnDamperSuitsDuct(Int id) {
    return std::fabs(double(g.DuctSP[id]) * 1.00001) < std::fabs(double(g.JunctionSP[id]));
}

}  // namespace tml
