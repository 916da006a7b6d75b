/*
 * Turns a duct's stored device code and pressures into display texts and choices, and typed
 * answers back into a code or an angle. The functions read the shared model g but never write to
 * it, so storing a result is left to the caller. Ids index its arrays unchecked and must be valid.
 */
#include "engine/junctioninputs.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/textutil.h"
#include "model/variables.h"

namespace tml {

namespace {

// A lateral enters its junction at 10 degrees at the least (a shallower
// entry is taken as 10), at 90 (square on) at the most.
constexpr Single kSmallestLateralAngle = 10;
constexpr Single kLargestLateralAngle = 90;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string FnDamperOrBooster(Int id) {
    // Comes before the duct's own code, and FnDamperOrBoosterCode has no code for this text.
    if (g.UseDampers != 0) return "Tarm damper";
    switch (g.DamperOrBoosterState[id]) {
        case kBoosterFan: return "booster fan";
        case kManualDamper: return "manual damper";
        default: return "none";
    }
}

std::string FnDamperOrBoosterChoices(Int id) {
    // Leaves before the division below, which needs a positive VP.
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

LateralAngleAnswer FnLateralAngleFromAnswer(const std::string& answer, const std::string& what) {
    if (answer.find_first_not_of(' ') == std::string::npos) return {};
    const std::optional<double> angle = FnReadTypedNumber(answer);
    if (!angle) return {std::nullopt, FnNoNumberMessage(answer, what)};
    if (*angle < 0) return {std::nullopt, FnNegativeMessage(answer, what)};
    // Clamped after the sign check, so 4 becomes 10 and 120 becomes 90, but -5 is refused.
    const auto held = std::clamp(static_cast<Single>(*angle), kSmallestLateralAngle, kLargestLateralAngle);
    return {held, {}};
}

bool FnDamperSuitsDuct(Int id) {
    // Magnitudes are compared because suction is negative; the factor keeps near-equal pressures
    // from counting, as with -2 against -2.00001.
    return std::fabs(double(g.DuctSP[id]) * 1.00001) < std::fabs(double(g.JunctionSP[id]));
}

}  // namespace tml
