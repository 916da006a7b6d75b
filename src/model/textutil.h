#pragma once
// Small routines the whole program shares: the counter step that fills every
// 1-based list, flag toggles and marks, the text clean-ups behind duct-type
// labels and typed numbers, the number <-> text conversions, and a handful of
// numeric functions. Their exact results (blanks, rounding, tie-breaks, edge
// values) show up in labels, list positions and drawings.
#include <cmath>
#include <string>

#include "model/checked.h"

namespace tml {

// ---- Counters and flags ----

// n = n + 1. Beyond 32767 the overflow error (6) is raised and n keeps its value.
void IncrementCount(Int& n);
// n = n - 1. Below -32768 the overflow error (6) is raised and n keeps its value.
void DecrementCount(Int& n);
// True (-1) when the flag was False (0), else False.
void ToggleBoolean(Flag& flag);
// " y " when |flag| is 1, else "".
std::string FnYMarkForTrue(Flag flag);
// "x" when |flag| is 1, else "".
std::string FnXMarkForTrue(Flag flag);

// ---- Number <-> text conversions ----

// Banker's rounding to a 16-bit Integer: halves go to the even neighbour
// (2.5 -> 2, 3.5 -> 4). A result outside -32768..32767 (or a NaN) raises
// the overflow error (6).
Int CInt(double x);
// The value rounded to a 32-bit float, for the comparisons and results the
// engine makes "as Single". A finite value beyond the float range raises the
// overflow error (6). Defined here: the density factor asks it twice on each
// of its many refreshes per duct and recompute.
float CSng(double x);
// Number to text with a leading blank for a non-negative number, "-" for a
// negative one, in the shortest decimal form with no zero before the point
// (Str(12) " 12", Str(-3) "-3", Str(0.05f) " .05"). A float is written with
// up to 7 significant digits, a double with up to 15; very large and very
// small magnitudes take the exponent form (" 1E-05", " 1.5E+08"). Always a
// point as decimal separator.
std::string Str(int n);
std::string Str(float x);
std::string Str(double x);
// A float's default text: Str's digits without the leading blank and with a
// zero before a leading point (CStr(12.5f) "12.5", CStr(0.05f) "0.05",
// CStr(-0.5f) "-0.5").
std::string CStr(float x);
// The number at the start of a text, 0 when there is none: blanks, tabs and
// line feeds are skipped anywhere; a sign, digits, one point and an exponent
// (E or D) are read up to the first other character; "&H" and "&O" read
// hexadecimal and octal integers. Always a point as decimal separator.
double Val(const std::string& text);
// |x| rounded to `significant` decimal digits: digits "d1d2d3..." (exactly
// `significant` of them) with |x| = d1.d2d3... x 10^exponent. x must be
// finite and non-zero. Never looks at the locale.
void SignificantDigits(double x, int significant, std::string& digits, int& exponent);

// ---- Text routines ----

// Removes every occurrence of ch (one character) from text. An empty ch
// empties the text.
void RemoveCharacter(std::string& text, const std::string& ch);
// Removes copies of ch from the end of text while text is at least two
// characters long; never shortens it below one character.
void TrimTrailingCharacter(std::string& text, const std::string& ch);
// The first width characters of text, padded with blanks to width; a letter
// of several UTF-8 bytes counts as one character.
std::string FnPadRight(const std::string& text, int width);
// text with every blank removed; a text passed as a variable is changed too.
std::string FnNoSpaces(std::string& text);
std::string FnNoSpaces(const std::string& text);
// The duct type's name without any blank ("FanInlet" for code 27).
std::string FnDuctTypeName(Int id);
// The duct type's name without trailing blanks; with withId also " " and
// Str(id), so two blanks stand before the number ("Branch  12").
std::string FnDuctTypeLabel(Int id, bool withId);
// FnDuctTypeName(id) & Str(id) ("Branch 12").
std::string FnDuctTypeNameAndId(Int id);
// FnDuctTypeName(id) padded with blanks or cut to width.
std::string FnPaddedDuctTypeName(Int id, int width);
// Replaces every double quote (an inch mark) by " in. "; a double quote that
// is the first character is dropped instead.
void ReplaceInchMarks(std::string& text);
// The typed text reduced to a number text: the digits, the first "." and,
// when allowMinus is set, a "-" that comes before every kept character.
std::string FnNumericCharactersOnly(const std::string& text, bool allowMinus);

// ---- Help topics ----

// key = its first 8 characters, padded with blanks to 8, in upper case;
// firstLine = lastLine = 0.
void NormalizeTopicKey(std::string& key, Int& firstLine, Int& lastLine);
// Looks a help topic up by key (changed in place: blanks removed, then
// normalised). The help texts keep no table of topic line ranges, so no
// topic is ever found: the program beeps, the key becomes the fallback topic
// "NO_VNT  " (not found either) and lineCount keeps its value.
void LookUpHelpTopic(std::string& key, Int& lineCount);

// ---- Numeric functions ----

Int FnMinInt(Int a, Int b);
Int FnMinInteger(Int a, Int b);
Int FnMaxInt(Int a, Int b);
Int FnMaxInteger(Int a, Int b);
// a when a > b, else b.
float FnMaxSingle(float a, float b);
// a / 2 + b / 2 in floating point; 32000 when that exceeds 32000, else
// rounded to the nearest integer with halves to the even neighbour.
Int FnMidpointInteger(Int a, Int b);
// 0 when a + b = 0; b when a = 0; a when b = 0; else sqrt(a^2 + b^2).
float FnHypotenuse(float a, float b);
// The decimal logarithm when x > 0; 1 when x <= 0.
double FnLog10(float x);

// Raises the overflow error (6) of the named conversion; out of line, so
// that the conversions stay small enough to fold into their callers.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowConversionOverflow(const char* conversion);

inline float CSng(double x) {
    const auto f = static_cast<float>(x);
    if (std::isinf(f) && std::isfinite(x)) [[unlikely]] ThrowConversionOverflow("CSng");
    return f;
}

}  // namespace tml
