/*
 * Backs three entry boxes for one duct: it checks typed text, stores it in the model, judges the
 * stored value and builds the status texts shown with them. A box index from 0 to 2 selects a
 * variable number, and that number drives the naming, refusal, storing and judging. Storing writes
 * only text that passes the refusal test, while judging reads the value back from the model, so it
 * reflects an entry only after that entry is stored.
 */
#include "engine/tweakband.h"

#include "engine/corrections.h"
#include "engine/density.h"
#include "engine/display.h"
#include "engine/sizing.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

// Colours keep red in the low byte, so 0x0000FF is red.
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kRed = 0x0000FF;

std::int32_t ColourNumber(const std::string& text) { return static_cast<std::int32_t>(Val(text)); }

}  // namespace

// Returns 0 for an index without a box; the callers that name, refuse or store test for it before
// going on.
Int FnTweakBoxVariableNo(int index) {
    switch (index) {
        case 0: return 313;
        case 1: return 314;
        case 2: return 307;
        default: return 0;
    }
}

// The variable number is tested first, so an index outside 0 to 2 never reaches the array.
std::string FnTweakBoxName(int index, Int id) {
    static const char* const kQuantity[3] = {"Duct diameter", "Duct width", "Minimum velocity"};
    if (FnTweakBoxVariableNo(index) == 0) return {};
    return std::string(kQuantity[index]) + " of duct " + std::to_string(id);
}

// Empty text means no refusal, but also an index without a box, so the storing code tests the
// variable number itself.
std::string FnTweakBoxRefusal(int index, Int id, const std::string& text) {
    const Int varNo = FnTweakBoxVariableNo(index);
    if (varNo == 0) return {};
    return FnVariableEntryRefusal(text, varNo, id, FnTweakBoxName(index, id), true);
}

namespace {

bool StoreTweakBoxValue(int index, Int id, const std::string& text, bool ended) {
    const Int varNo = FnTweakBoxVariableNo(index);
    if (varNo == 0 || !FnTweakBoxRefusal(index, id, text).empty()) return false;
    // Text that was not refused yet reads as no number is stored as 0.
    const auto number = static_cast<Single>(FnReadTypedNumber(text, true).value_or(0));
    Single value = 0, displayValue = 0;
    // The number is passed in one slot, chosen by the unit setting, and the other stays 0.
    if (g.SIUnits != 0)
        displayValue = number;
    else
        value = number;
    if (ended)
        StoreEnteredValue(varNo, id, value, displayValue);
    else
        AssignValueToVariableNo(varNo, id, value, displayValue);
    return true;
}

}  // namespace

bool StoreTweakBoxText(int index, Int id, const std::string& text) { return StoreTweakBoxValue(index, id, text, false); }

bool GiveTweakBoxText(int index, Int id, const std::string& text) { return StoreTweakBoxValue(index, id, text, true); }

// Needs an index from 0 to 2, since looks.at throws on others. The diameter box is judged again
// whichever index is given, and later findings replace earlier ones.
void JudgeTweakBoxes(int index, Int id, std::array<TweakBoxLook, 3>& looks) {
    // The box's own verdict against the variable's limits.
    const Int varNo = FnTweakBoxVariableNo(index);
    const Single value = FnValueOfVariableNo(varNo, id);
    Int verdict = kVerdictOk;
    std::string message;
    CheckInputValue(id, verdict, value, varNo, message);
    if (index >= 0 && index <= 100) g.InputWarningText[index] = message;
    TweakBoxLook& box = looks.at(static_cast<std::size_t>(index));
    std::string fore, back;
    GetWarningColors(verdict, fore, back);
    box.fore = ColourNumber(fore);
    box.back = ColourNumber(back);
    box.toolTip = verdict != kVerdictOk ? message : "Okay within expected ranges";

    // The diameter box: on the list of available diameters, and fast enough.
    TweakBoxLook& diameter = looks[kTweakDiameterBox];
    if (!FnIsListedDiameter(g.Dia[id])) diameter = {"Not on list of available diameters", kWhite, kRed};
    if (g.Area[id] > 0 && g.Vt[id] > 0) {
        // With Qfinal 800, Area 0.2 and Vt 4500 the ratio is 4000 / 4500 = 0.889, which falls in
        // the band below 0.9.
        const Single r = g.Qfinal[id] / g.Area[id] / g.Vt[id];
        const std::string vt = Str(g.Vt[id]);
        if (r > 0.995f) {
        } else if (r < 0.6f) {
            diameter = {"actual velocity extremely low ", kWhite, kRed};
        } else if (r < 0.8f) {
            diameter = {"actual velocity very low ", kWhite, kRed};
        } else if (r < 0.9f) {
            diameter = {"actual velocity substantially below " + vt, kRed, kWhite};
        } else if (r < 0.99f) {
            // Only the tip changes here; the colours already set, such as those for an unlisted
            // diameter, remain.
            diameter.toolTip = "actual velocity slightly below " + vt;
        }
    }
}

std::string FnTweakStatusLine(Int id) {
    const Flag standardAir = g.ShowStandardAir;
    // Actual airflow into the fan; a fan not computed yet has no density
    // factor and counts as standard air.
    const double densityFactor = g.DenF[kFanId] > 0 ? g.DenF[kFanId] : 1.0;
    // Dividing by the density factor raises the flow of thin air: 10000 at a factor of 0.8 gives
    // 12500 before the moisture volume is applied.
    const Single fanAirflow =
        static_cast<Single>(g.Qint[kFanId] / densityFactor * FnMoistAirVolume(g.H2O[kFanId]));
    return "Duct " + Str(static_cast<int>(id)) + ":  Qmin = " + FnDisplayValueText(id, 10, standardAir) +
           "   V = " + FnDisplayValueText(id, 20, standardAir) + " of min. //  Fan Q= " +
           FnDisplayValueText(kFanId, 10, standardAir) + " of min for " + FnFormatValue(fanAirflow, 5, 6, true) +
           ";  FanSP= " + FnFormatValue(g.FanStaticPressure, 5, 7, true);
}

// The modeling note takes precedence over the measured basis note whenever UseMeasuredValues is
// set.
std::string FnModelingNote() {
    const std::string basis = FnMeasuredBasisNote();
    if (!basis.empty() && g.UseMeasuredValues == 0) return basis;
    if (g.UseMeasuredValues != 0) return "In modeling/data collection mode";
    return "";
}

}  // namespace tml
