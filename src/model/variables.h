#pragma once
// Variable numbers: every input or computed quantity a screen shows has a
// number, 100 x category + item (2 air-cleaning-device data and the fan's
// system-effect factors, 3 per-duct data, 4 the available diameter, 5 system
// values). Through it the program finds the quantity's name, unit kind and
// limits, reads and writes its stored value for a duct (converting typed
// S.I. values to inch-pound on the way in) and judges a typed value.
#include <cstdint>
#include <optional>
#include <string>

#include "model/store.h"

namespace tml {

// Verdicts of CheckInputValue.
constexpr Int kVerdictOk = -1;
constexpr Int kVerdictOutsideAbsolute = 0;
constexpr Int kVerdictOutsideTypical = 2;

// Name (used in messages), unit kind and limits in stored units. The limits
// of a variable that has none are left as the caller set them.
void GetVariableInfo(Int id, Int varNo, std::string& name, Int& unitKind, Single& typLow, Single& typHigh,
                     Single& absMin, Single& absMax);

// The stored (inch-pound) value of the variable for the duct (for 401 the
// position in the diameter list); 0 for numbers that store nothing.
Single FnValueOfVariableNo(Int varNo, Int id);

// Stores a typed value. In S.I. display the caller passes the typed number
// as displayValue and value receives the inch-pound value; in inch-pound
// display the caller passes value and displayValue receives a copy. Values
// outside the limits are stored all the same; only the temperature is
// limited (-50..475 F) and the humidity ratio capped for the temperature.
void AssignValueToVariableNo(Int varNo, Int id, Single& value, Single& displayValue);

// Judges a stored value against the variable's limits: verdict -1 with "OK",
// 2 outside the typical range, 0 outside the absolute limits, with a text
// that names the variable and the limit in the display units. The hood
// airflows, slot count and length, filter loss and specified hood static
// pressure are judged on hood ends alone; the slot velocity, Fslot, slot
// height and slot static pressure on hood ends that have a slot; filter and
// slot losses by their size.
void CheckInputValue(Int id, Int& verdict, Single value, Int varNo, std::string& text);

// Text and background colours of a verdict, as decimal RGB texts with a
// leading blank: white on red outside the absolute limits, red on white
// outside the typical range, black on white when acceptable.
void GetWarningColors(Int verdict, std::string& foreText, std::string& backText);
// The same colours as numbers &H00BBGGRR& (blue in the high byte).
struct WarningColours {
    std::uint32_t fore = 0;
    std::uint32_t back = 0xFFFFFF;
};
WarningColours FnWarningColours(Int verdict);
// The verdict (and, where asked, its text) of the value now stored as
// variable varNo of the duct: what a cell of that value shows in its
// colours, however and in whichever units the value was entered.
Int FnStoredValueVerdict(Int id, Int varNo, std::string* text = nullptr);

// Humidity ratios (lb/lb) for the duct's dry-bulb temperature: the top of
// the typical range, and the largest value an input may take.
Single FnTypicalMaxHumidityRatio(Int id);
Single FnMaxAllowedHumidityRatio(Int id);

// A typed number text without blanks, thousands commas, "+", "x" and "/";
// minus signs are kept only when allowed and the text begins with one. The
// sign of a power of ten stays ("1E-8" is no hundred million).
std::string FnCleanNumberText(const std::string& text, bool allowMinus);

// The number a typed text begins with: the text cleaned as above, then the
// number it begins with (a sign, digits, one point); 0 when it begins with
// none, infinite when it is too large for any value (it never raises).
// "3,500" reads 3500.
double FnTypedNumber(const std::string& text, bool allowMinus);

// The number part of a typed entry: the text without the unit the entry
// shows after its number, which is no part of it ("12 in." with unit kind 2,
// "1.2 in.wg" with kind 7, "1200 cfm"). The unit may be cut short to two
// letters or more and is read in any case; a single letter after a number is
// no unit. Unit kind 0 (a plain number) leaves the text as it is.
std::string FnNumberTextWithoutUnit(const std::string& text, Int unitKind);

// Whether a typed text is a number as a user writes one: blanks around it, a
// sign, digits with at most one decimal point, commas only between groups
// of three digits before the point, and a power of ten as the program writes
// one where a number does not fit its field (E, a sign, digits). "1,200",
// " -5", ".5", "12,345.6" and "-1E+30" are numbers; "abc", "1.2k", "o.6",
// "1.5.2", "1,5" (a decimal comma, or a slip that would read ten times too
// large), "1E" and an empty text are not.
bool FnIsNumberText(const std::string& text);

// The one reading of a typed number behind every entry of every screen: the
// value of a text that is a number as a user writes one (FnIsNumberText;
// an emptied text is 0 where emptyMeansZero) and that a stored value (a
// 32-bit float) can hold; nothing for any other text. Never raises, however
// long or odd the text.
std::optional<double> FnReadTypedNumber(const std::string& text, bool emptyMeansZero = false);

// Whether a typed number text names a number that is not 0 but too small
// for any stored value ("1E-999", "1E-50"): read, it is stored as 0, and the
// box or cell that took it shows the 0 stored, not the text, which says
// another number.
bool FnTypedNumberVanishes(const std::string& text);

// The message for a typed text that is no number: it names the text and
// says that nothing was stored, e.g. for the airflow of duct 30. A number
// too large to be stored is named so.
std::string FnNoNumberMessage(const std::string& typed, const std::string& what);
// The message for a typed number outside what an entry takes: "<What> must
// be <limits>. "<typed>" was not stored; it stays as it was."
std::string FnNotStoredMessage(const std::string& what, const std::string& limits, const std::string& typed);
// Why a typed entry of variable varNo for the duct may not be stored, "" when
// it may: text that is no number or too large (FnNoNumberMessage), or a
// minus sign where the quantity cannot be negative. A number outside the
// variable's limits is stored all the same and flagged by CheckInputValue's
// verdict. `what` names the cell ("Length of duct 20").
std::string FnVariableEntryRefusal(const std::string& typed, Int varNo, Int id, const std::string& what,
                                   bool emptyMeansZero = false);
// Whether variable varNo of the duct is a quantity that cannot be negative:
// its lower limit is 0 or above (or just below 0, the catalogue's way of
// letting 0 in).
bool FnCannotBeNegative(Int varNo, Int id);
// "<What> cannot be negative. "<typed>" was not stored; it stays as it was."
std::string FnNegativeMessage(const std::string& typed, const std::string& what);
// The stored (inch-pound) value of a number typed for variable varNo in
// the display unit.
Single FnStoredValueOfTyped(Int varNo, double typed);
// What a table says of a typed entry before storing it: "" when the entry
// may be stored (a number, or an empty text where empty means 0), else the
// message of FnNoNumberMessage.
std::string FnNumberEntryRefusal(const std::string& typed, const std::string& what, bool emptyMeansZero);
// What a screen says of a typed input airflow (Qinput) before storing it: ""
// when it may be stored, else why not. Text that is no number, an emptied
// entry, and a value (as the screen reads the text, sign kept) not above 0
// are refused: a hood without input airflow is prepared anew at the next
// recomputation, which replaces its airflow by the default and its
// temperature and humidity by the defaults'. Where an emptied entry means 0
// (emptyMeansZero), it is refused as the airflow 0 is.
std::string FnAirflowEntryRefusal(const std::string& typed, double value, const std::string& what,
                                  bool emptyMeansZero = false);
// The same rule for any quantity that must be above 0, named in the message
// ("diameter": "The diameter must be more than 0. ...").
std::string FnPositiveEntryRefusal(const std::string& typed, double value, const std::string& what,
                                   const std::string& quantity, bool emptyMeansZero = false);

// The roughness class 1..12 whose value the duct's roughness equals exactly.
Int FnRoughnessClassOfId(Int id);

// The name of an airflow input basis code: "dry air at NTP", "Qaltitude",
// "Q in duct", "measured velocity" for 0..3; empty for any other code.
std::string FnQinputBasisText(Int code);
// Whether a velocity was read for the hood end: its own, or one carried to
// it from the duct it feeds alone (or the duct after that), where a
// derivation of correction factors takes it from.
bool FnHoodVelocityRead(Int id);
// The basis code of the airflow of a hood end (or of the defaults row, ID
// 0) as its label tells it: Qinputbasis, but for a hood in the measured
// modes whose basis reads "measured velocity" with no velocity read for it
// (a derivation gives every hood that basis, and keeps the design's airflow
// where there is no velocity): the design's basis, or "dry air at NTP" (the
// standard airflow the hood keeps) where the design is not in memory.
Int FnAirflowBasisOfId(Int id);
// The airflow basis of a hood end (or of the defaults row, ID 0) as text,
// the one label every screen, table and report shows: the text of
// FnAirflowBasisOfId; a single blank for other ducts and for an unknown code.
std::string FnQinputBasisTextForId(Int id);
// Which slot quantity a branch computes from the others: "Lslot", "Hslot",
// "Vslot", or "no slot"; empty for a duct that is not a branch.
std::string FnComputedSlotVariableText(Int id);

}  // namespace tml
