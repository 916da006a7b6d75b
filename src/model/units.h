#pragma once
// Unit kinds, their labels and factors, and FnFormatValue: the one routine
// through which every stored (inch-pound) number reaches a screen, a grid
// cell, a message or the report. It converts to the display unit and picks
// a format mask by the field width and the size of the value.
//
// Unit kinds: 0/1 none, 2 in./mm, 3 ft/mm (roughness), 4 ft/m, 5 fpm/m/s,
// 6 cfm/m3/s, 7 in.wg/kPa, 8 HP/kwatts, 9 ft^2/cm^2, 10 the diameter sign,
// 11 Btu/lb / kJ/Kg (with a shift of datum), 12 lb/ft3 / Kg/m3, 13 inHg/kPa, 14 mmHg/kPa,
// 15 ft^3/m^3, 16 in./cm, 20 F/C.
#include <optional>
#include <string>

#include "model/checked.h"

namespace tml {

// The label of the unit kind in the active unit system (S.I. whenever
// SIUnits is non-zero).
std::string FnUnitLabel(Int unitKind);
// Stored value x factor = S.I. value. 1 unless SIUnits is exactly -1; then
// the kind's factor (1 for kinds without one, temperature included).
float FnUnitFactor(Int unitKind);
// Switches the display to S.I. units (si) or inch-pound; choosing the system
// in use changes nothing. Every screen shows its numbers and unit captions
// in the new system before anything else is typed.
void SetUnitSystem(bool si);
// siText when SIUnits is non-zero, else inchPoundText.
std::string FnUnitText(const std::string& inchPoundText, const std::string& siText);
// "S.I." when SIUnits is non-zero, else "In-lb".
std::string FnUnitSystemName();

// A stored (inch-pound) value in the display unit, and a typed display
// value back in inch-pound: the kind's factor; a temperature in deg C under
// S.I.; an enthalpy under S.I. also on the S.I. datum (dry air counted from
// 0 C, not 0 F), so that 21.1 C at a humidity ratio of 0.008 reads 41.5
// kJ/kg as an S.I. chart gives it. The one conversion of display and input.
float FnDisplayValue(float stored, Int unitKind);
float FnStoredValue(float display, Int unitKind);

// The stored value as display text for a field of the given width (3..8;
// a width above 8 is set to 8 in the caller's variable, and unit kind 3
// always sets it to 10). Blanks are removed, ".5" becomes "0.5", "5."
// becomes "5.0", zero is "0"; withUnit appends " " and the unit label.
// Always a point as decimal separator and "," between thousands.
std::string FnFormatValue(float value, Int& width, Int unitKind = 0, bool withUnit = false);
std::string FnFormatValue(float value, int width, Int unitKind = 0, bool withUnit = false);

// Limits of a typed entry as a refusal gives them, in the display unit
// ("more than 25.4 and less than 3048 mm", "less than 7001"); each limit in
// stored units, nullopt where there is none.
std::string FnLimitsText(std::optional<double> above, std::optional<double> below, Int unitKind);
// One limit as FnLimitsText writes it, without the unit label.
std::string FnLimitText(double storedUnits, Int unitKind);

// value written with a format mask of "#" digits, at most one ".", and ","
// for thousands grouping: rounded (halves away from zero) to as many
// decimals as the mask has "#" after the point; no leading or trailing
// zeros; the point always written when the mask has one; integer digits
// never cut off; a negative value has a leading "-".
std::string FormatWithMask(float value, const std::string& mask);

}  // namespace tml
