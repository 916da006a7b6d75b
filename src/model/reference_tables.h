#pragma once
// The built-in reference tables: the recommended minimum transport
// velocities of dusty processes and materials, and the altitudes of the
// airports of 351 places. Both are filled once at start-up and only read
// afterwards (but for the altitude table's one-time country rewrite).
#include <string>

#include "model/checked.h"

namespace tml {

inline constexpr int kVtRows = 56;         // VtProcess .. VtHigh rows 1..56
inline constexpr int kAltitudeRows = 351;  // AltCity .. AltCountry rows 1..351
inline constexpr int kUsAltitudeRows = 285;      // rows 1..285
inline constexpr int kCanadaAltitudeRows = 51;   // rows 286..336; 337..351 abroad

// Rows 1..56 of VtProcess, VtSubset, VtLow and VtHigh (fpm): the lower and
// higher end of the minimum duct velocity that keeps particulates of the
// process from settling.
void InitializeVtTable();

// Rows 1..351 of AltCity, AltState, AltFeet and AltCountry in their stored
// form: United States rows with an empty country, Canadian rows "Canada",
// other countries "xx" with the country's name in AltState.
void InitializeAltitudeTable();

// The shown form of a row, kept for the rest of the run: an empty country
// becomes "USA"; "xx" takes the country name from AltState, which becomes
// "----". Canadian rows and rows already rewritten stay as they are.
void NormaliseAltitudeRow(int row);

// The site altitudes that can be typed: -1000 to 18000 ft, both included.
bool AltitudeInAllowedRange(Single feet);
// "Allowed range of altitudes is -1000 to 18000 ft", or in S.I. units
// "... -304.8 to 5486.4 m".
std::string FnAltitudeRangeMessage();

}  // namespace tml
