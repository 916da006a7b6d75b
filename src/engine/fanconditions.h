#pragma once
// The fan's inlet and outlet conditions as the fan screen keeps them, and
// the two result tables the fan screen shows and the report prints: what the
// fan vendor needs at the fan inlet and outlet, and the fan pressures as the
// system needs them and as they are read in the vendor's table (standard
// density, system effects included).
#include <optional>
#include <string>
#include <vector>

#include "engine/density.h"
#include "engine/systemeffects.h"
#include "model/checked.h"

namespace tml {

// Captions of the condition choices, indexed by FanInletCondition (0..4)
// and FanOutletCondition (0..6).
extern const char* const kFanInletConditionNames[5];
extern const char* const kFanOutletConditionNames[7];

// The duct ahead of the fan-inlet duct is more than 5 % smaller (an
// expansion) or larger (a contraction) in area than the fan-inlet duct.
bool FnFanInletExpansion();
bool FnFanInletContraction();
// Whether a duct feeds the fan-inlet duct, so that the areas can tell an
// expansion or a contraction ahead of the fan inlet.
bool FnFanInletAreasTell();

// The conditions as the fan screen shows them and recommends from, the
// fan record left as it is: a condition outside its choices counts as
// straight; an expansion or contraction inlet that the areas no longer show
// as the one they show, or straight (without a duct ahead of the fan-inlet
// duct as the user chose it). Values never set (stored 0) are the program's
// proposals, the user's once picked or typed: the straight lengths the duct
// lengths of 639 and 641 over one more than their 90-degree elbows, the
// inlet elbow's R/D 2 and its sections 3, the blast ratio 1, and a turn
// angle the first of 90, 75, 60, 45, 30, 15 at which the duct has an elbow.
FanConditions FnFanConditionsInUse();
// The first of 90, 75, 60, 45, 30, 15 degrees at which the duct has an
// elbow; 0 without elbows.
Int FnFirstElbowTurn(Int id);

// The note when a recommended coefficient (from the conditions in use) and
// the typed one differ by more than 0.101 (the inlet first); "" when none
// shows. A positive typed
// coefficient within 11 % of the recommended one shows no note.
std::string FnFanConditionNote();

// A straight length as its box shows it: the plain number of feet, in both
// unit systems; "" while never set (0), the box then showing the proposal.
std::string FnStraightLengthText(bool inlet);
// The straight length in use, as the box shows it in grey while the user
// has set none: the stored one, or the program's proposal.
std::string FnStraightLengthProposalText(bool inlet);
// A typed straight length in feet, in both unit systems ("ft" may follow
// the number, an emptied box is 0): nothing for text that is no number, one
// too large to keep, or a negative length.
std::optional<Single> FnTypedStraightLength(const std::string& text);
// "the straight length before the fan" (or after): what the messages about
// a typed straight length name.
std::string FnStraightLengthName(bool inlet);
// Why a typed straight length is not stored; "" when it is.
std::string FnStraightLengthRefusal(bool inlet, const std::string& text);
// Stores a typed straight length the rule above takes, cut to the length of
// the duct on that side; text it does not take stores nothing. True when it
// was cut.
bool StoreFanStraightLength(bool inlet, const std::string& text);
// Why a typed straight length was cut, naming the duct's length and the
// length stored, in feet.
std::string FnStraightLengthCutText(bool inlet);

// ---- The result tables ----

// "Inlet"/"Outlet" table: 10 rows (the header first) of 4 texts: the name,
// the fan's (inlet) value, the value of the duct after the fan, the unit.
// The actual airflows at the density worked out now, or held.
std::vector<std::vector<std::string>> FanInletOutletTable(AirflowDensity density = AirflowDensity::Computed);
// "Actual"/"Table" table: 4 rows of 4 texts: Qact, FanSP, FanTP.
std::vector<std::vector<std::string>> FanPressureTable(AirflowDensity density = AirflowDensity::Computed);

// The fan screen's prediction line: in fan-level mode "Qpred= " with the
// fan's predicted airflow; otherwise "Ideal RPM= " with the speed the fan
// needs for the target airflows; where the fan line gives no airflow at the
// system's Xsys, that the fan cannot deliver against this system.
std::string FnFanPredictionText();

}  // namespace tml
