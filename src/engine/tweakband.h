#pragma once
// What the band under the schematic works out for the active duct: the
// status line with its airflow and velocity against their minimums and the
// fan's figures, the note on modelling with measured values, and the two
// tweak boxes (diameter and minimum velocity): what a typed text stores and
// how a box is judged and coloured.
#include <array>
#include <cstdint>
#include <string>

#include "model/checked.h"

namespace tml {

// The tweak boxes by index: 0 the diameter, 2 the minimum (target) duct
// velocity; index 1 (a second dimension) has no box on the schematic.
constexpr int kTweakDiameterBox = 0;
constexpr int kTweakVelocityBox = 2;

// Variable number of a tweak box: 0 -> 313 (Dia), 1 -> 314 (Width),
// 2 -> 307 (Vt); 0 for any other index.
Int FnTweakBoxVariableNo(int index);

// Why what is typed into box index cannot be the duct's value, "" when it
// can: the text read as every typed number is read, refused when it is no
// number, too large or negative (FnVariableEntryRefusal), naming the box's
// quantity and the duct ("Duct diameter of duct 20"). An emptied box is 0.
// A number outside the variable's limits is stored and flagged by the box's
// verdict.
std::string FnTweakBoxRefusal(int index, Int id, const std::string& text);
// The box's quantity and the duct, as a message names them: "Duct diameter
// of duct 20", "Minimum velocity of duct 20"; "" for an index without a box.
std::string FnTweakBoxName(int index, Int id);
// Stores what the user typed into box index as the duct's value, taken in
// the display unit, when FnTweakBoxRefusal takes it; true when stored. The
// box stores as the user types: an emptied box stores 0, which its verdict
// flags; a text on the way to a number ("1/" of "1/2") stores nothing, and
// the refusal is said when the edit ends.
bool StoreTweakBoxText(int index, Int id, const std::string& text);
// The same where the entry ends: a diameter is given frozen
// (StoreEnteredValue).
bool GiveTweakBoxText(int index, Int id, const std::string& text);

// How a box looks after a judgement: tool tip, text and back colours
// (RGB numbers 0x00BBGGRR).
struct TweakBoxLook {
    std::string toolTip;
    std::int32_t fore = 0;
    std::int32_t back = 0xFFFFFF;
};

// Judges the stored value of box index for the duct: InputWarningText(index)
// receives the verdict text, and box index the verdict's colours and tool tip
// ("Okay within expected ranges" when acceptable). The diameter box is then
// always judged further: a diameter off the list of available diameters
// shows white on red, and the velocity the duct reached at the last
// computation against its minimum may replace that (below 60 % and 80 %
// white on red, below 90 % red on white, below 99 % the tool tip only).
// A look that no step sets keeps what it was.
void JudgeTweakBoxes(int index, Int id, std::array<TweakBoxLook, 3>& looks);

// "Duct  12:  Qmin = ...%   V = ...% of min. //  Fan Q= ...% of min for ...;
// FanSP= ...": the active duct's airflow and velocity as percentages of
// their minimums, the fan's airflow percentage, its actual inlet airflow and
// its static pressure, in the display units. Reads the fan's pressures as
// they stand (the caller brings them up to date).
std::string FnTweakStatusLine(Int id);

// The note on modelling with measured values: "Based on measured values"
// when enough measured data exist and the model does not use them,
// "In modeling/data collection mode" while it does, else empty.
std::string FnModelingNote();

}  // namespace tml
