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

// Stores what the user typed into box index as the duct's value: the number
// the text begins with once blanks, commas, "+", "x", "/" and every minus
// sign are dropped (0 when there is none), taken in the display unit.
// Values outside their limits are stored all the same; the judgement shows
// them.
void StoreTweakBoxText(int index, Int id, const std::string& text);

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
