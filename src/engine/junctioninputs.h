#pragma once
// The junction inputs of a duct as the junction screen offers them: its
// damper or booster fan, the lateral angle it enters its junction at, and
// whether a damper or a booster fan would suit it at all.
#include <optional>
#include <string>

#include "model/store.h"

namespace tml {

// DamperOrBoosterState codes.
enum DamperOrBoosterCode : Int { kNoDamperOrBooster = 0, kBoosterFan = 1, kManualDamper = 2 };

// "Tarm damper" while the program balances every branch with dampers;
// otherwise "booster fan", "manual damper" or "none" by the duct's code.
std::string FnDamperOrBooster(Int id);

// The choices for the duct: "none", and the device its pressures call for,
// by r = (DuctSP - SPJ) / VP: a booster fan below -0.2, a manual damper
// above 0.2; "none" alone in between, or without a static pressure or a
// velocity pressure. Items separated by "|".
std::string FnDamperOrBoosterChoices(Int id);

// The code a choice or a typed text names: the choices themselves, or a
// text by its first four letters in any case ("none", "boos", "damp"). No
// code for any other text.
std::optional<Int> FnDamperOrBoosterCode(const std::string& text);

// A lateral angle given as an answer, read as every typed number is, held
// to the angles a lateral enters its junction at: below 10 degrees it is
// 10, above 90 it is 90. No angle and no refusal for an empty answer (a
// cancelled box), which keeps the angle the duct has; no angle and the
// reason for an answer that is no number or carries a minus sign, naming
// the entry as `what` does ("the lateral angle of duct 20").
struct LateralAngleAnswer {
    std::optional<Single> angle;
    std::string refusal;
};
LateralAngleAnswer FnLateralAngleFromAnswer(const std::string& answer, const std::string& what);

// True when the junction demands more suction than the duct develops
// (|DuctSP| x 1.00001 below |JunctionSP|): the case for a damper; otherwise
// a booster fan is the one that could help.
bool FnDamperSuitsDuct(Int id);

}  // namespace tml
