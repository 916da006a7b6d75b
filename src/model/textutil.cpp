/*
 * Turns numbers into text and back, cleans up strings, and steps counters within their range. The
 * floating-point Str overloads share one path: special values first, then SignificantDigits for
 * the rounded digits and decimal exponent, then StrFromDigits for the layout; CStr reworks that
 * result. Val goes the other way, collecting a plain number text before parsing it. The duct-type
 * labels start from the tables in the shared store g and reuse the blank removal, padding and Str
 * routines.
 */
#include "model/textutil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "model/store.h"
#include "model/ui.h"

namespace tml {

namespace {

// Nearest integer, halves to the even neighbour, whatever the floating-point
// rounding mode in force.
double RoundHalfEven(double x) {
    // floor keeps the difference between 0 and 1 for negative values too: -2.5 gives low -3 and
    // difference 0.5, and as -3 is odd the result is -2.
    double low = std::floor(x);
    double diff = x - low;
    if (diff > 0.5) return low + 1;
    if (diff < 0.5) return low;
    return std::fmod(low, 2.0) == 0 ? low : low + 1;
}

// Lays out the decimal digits of a number (first digit before the point
// times 10^exponent) as Str writes it.
std::string StrFromDigits(bool negative, std::string digits, int exponent, int significant) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : " ";
    if (digits == "0") return out + "0";
    // Fixed notation holds from exponent -4 up to significant - 1. With 7 digits, 0.0001 stays "
    // .0001" while 0.00001 becomes " 1E-05".
    if (exponent < -4 || exponent >= significant) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        int e = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (e < 10) out += "0";
        out += std::to_string(e);
        return out;
    }
    if (exponent < 0) return out + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    // The exponent fixes how many digits stand before the point. Digits "125" with exponent 1 give
    // "12.5"; digits "12" with exponent 3 get back two of the trimmed zeros and give "1200".
    auto intDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= intDigits) return out + digits + std::string(intDigits - digits.size(), '0');
    return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

// Str of a float or a double from its first `significant` digits.
template <class T>
std::string StrOfFloating(T x, int significant) {
    // These cases must leave before SignificantDigits, which needs a finite, non-zero value. The
    // zero test also catches negative zero, so no "-0" is written.
    if (std::isnan(x)) return " NaN";
    if (std::isinf(x)) return x < 0 ? "-Inf" : " Inf";
    if (x == 0) return " 0";
    std::string digits;
    int exponent = 0;
    SignificantDigits(static_cast<double>(x), significant, digits, exponent);
    return StrFromDigits(x < 0, digits, exponent, significant);
}

// The power of ten of the first significant digit of a number text as Val
// assembles it ("0.00012" -4, "123.4" 2, "1.5e-300" -300); a text of zeros
// counts as tiny.
long DecimalMagnitude(const std::string& num) {
    const std::size_t start = (!num.empty() && num[0] == '-') ? 1 : 0;
    // A failed find returns npos, which min turns into the text's length, so a missing exponent or
    // point simply means that part is empty.
    const std::size_t e = std::min(num.find('e'), num.size());
    const std::string mantissa = num.substr(start, e - start);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::string whole = mantissa.substr(0, point);
    const std::string fraction = point < mantissa.size() ? mantissa.substr(point + 1) : std::string();
    long magnitude = 0;
    if (const std::size_t first = whole.find_first_not_of('0'); first != std::string::npos) {
        // Leading zeros do not count: "0123.4" has its first significant digit at index 1 of 4,
        // giving magnitude 2.
        magnitude = static_cast<long>(whole.size() - first) - 1;
    } else {
        const std::size_t firstFraction = fraction.find_first_not_of('0');
        // Returning here also keeps the exponent from being added to the smallest long, which
        // could overflow.
        if (firstFraction == std::string::npos) return std::numeric_limits<long>::min();
        magnitude = -static_cast<long>(firstFraction) - 1;
    }
    if (e < num.size()) {
        // Exponents far beyond any double's are held where they still tell
        // the side they lie on.
        const long exponent = std::clamp(std::strtol(num.c_str() + e + 1, nullptr, 10), -100000L, 100000L);
        magnitude += exponent;
    }
    return magnitude;
}

// The name table is indexed by the duct's type code, not by its ID.
std::string DuctTypeNameOf(Int id) { return g.DuctTypeNames[g.DuctType[id]]; }

}  // namespace

// ---- Counters and flags ----

void IncrementCount(Int& n) {
    // The limit is tested before the addition, so a throw leaves n untouched.
    if (n == std::numeric_limits<Int>::max()) throw RuntimeError(kErrOverflow, "IncrementCount");
    n = static_cast<Int>(n + 1);
}

void DecrementCount(Int& n) {
    if (n == std::numeric_limits<Int>::min()) throw RuntimeError(kErrOverflow, "DecrementCount");
    n = static_cast<Int>(n - 1);
}

// Any non-zero flag, not just -1, turns to False.
void ToggleBoolean(Flag& flag) { flag = flag == 0 ? kTrue : kFalse; }

std::string FnYMarkForTrue(Flag flag) { return std::abs(flag) == 1 ? " y " : ""; }

std::string FnXMarkForTrue(Flag flag) { return std::abs(flag) == 1 ? "x" : ""; }

// ---- Number <-> text conversions ----

Int CInt(double x) {
    // NaN would pass both range comparisons below and reach the integer cast, whose result would
    // then be undefined.
    if (std::isnan(x)) throw RuntimeError(kErrOverflow, "CInt");
    double r = RoundHalfEven(x);
    // The range is checked after rounding: 32767.5 rounds to 32768 and throws, while -32768.5
    // rounds to -32768 and is accepted.
    if (r < -32768.0 || r > 32767.0) throw RuntimeError(kErrOverflow, "CInt");
    return static_cast<Int>(r);
}

void ThrowConversionOverflow(const char* conversion) { throw RuntimeError(kErrOverflow, conversion); }

std::string Str(int n) { return (n < 0 ? "" : " ") + std::to_string(n); }

std::string Str(float x) { return StrOfFloating(x, 7); }

std::string Str(double x) { return StrOfFloating(x, 15); }

std::string CStr(float x) {
    std::string text = Str(x);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    // The zero goes after a minus sign, so "-.5" becomes "-0.5" and ".05" becomes "0.05".
    const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() > digits && text[digits] == '.') text.insert(digits, "0");
    return text;
}

void SignificantDigits(double x, int significant, std::string& digits, int& exponent) {
    char buf[64];
    // to_chars counts the digits after the point, hence significant - 1. Rounding is done before
    // the exponent is read, so a carry is already in it: 9.99 at two digits gives "1.0e+01", that
    // is digits "10" and exponent 1.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, significant - 1);
    std::string s(buf, res.ptr);
    auto e = s.find('e');
    exponent = std::atoi(s.c_str() + e + 1);
    // With one significant digit there is no point, and 'e' stands at index 1; otherwise the point
    // at index 1 is skipped.
    digits = s.substr(0, 1) + (e > 1 ? s.substr(2, e - 2) : "");
}

double Val(const std::string& text) {
    // Blanks go first, so digits separated by them join up: "1 2 3" reads as 123.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;

    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        std::uint64_t v = 0;
        std::size_t i = 2;
        for (; i < s.size() && i < 2 + 22; ++i) {
            int d = std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0'
                    : base == 16 && std::isxdigit(static_cast<unsigned char>(s[i]))
                        ? std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 10
                        : -1;
            // Reading stops at the first character that is no digit of the base, such as 8 in an
            // octal text. A prefix with no digits after it gives 0.
            if (d < 0 || d >= base) break;
            v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        }
        // Hexadecimal and octal constants are 16-bit, or 32-bit when larger
        // or closed by "&", and read as signed: "&HFFFF" is -1, "&HFFFF&"
        // 65535 (the colour numbers are written so).
        const bool closedAsLong = i < s.size() && s[i] == '&';
        if (v <= 0xFFFF && !closedAsLong) return static_cast<double>(static_cast<std::int16_t>(v));
        if (v <= 0xFFFFFFFF) return static_cast<double>(static_cast<std::int32_t>(v));
        throw RuntimeError(kErrOverflow, "Val");
    }

    std::string num;
    std::size_t i = 0;
    // A leading plus is dropped because from_chars accepts only a minus there.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') num += '-';
        ++i;
    }
    bool anyDigit = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], anyDigit = true;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], anyDigit = true;
    }
    // A lone sign or point holds no number, so it gives 0 before from_chars is asked to parse it.
    if (!anyDigit) return 0;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // The exponent is gathered apart, with D rewritten as e, and joined only if digits follow.
        // "5 east" therefore reads as 5.
        std::string exp = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            if (negativeExponent) exp += '-';
            ++j;
        }
        std::size_t start = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exp += s[j++];
        if (j > start) num += exp;
    }
    double v = 0;
    auto res = std::from_chars(num.data(), num.data() + num.size(), v);
    // from_chars leaves v unchanged on a range error and reports the same code for too small and
    // too large, so the text itself must tell which it was.
    if (res.ec == std::errc::result_out_of_range) {
        // Too small for a double is 0 ("0.000...1" with 330 zeros, 1E-400);
        // only a number too large for one overflows.
        if (DecimalMagnitude(num) < 0) return 0;
        throw RuntimeError(kErrOverflow, "Val");
    }
    return v;
}

// ---- Text routines ----

void RemoveCharacter(std::string& text, const std::string& ch) {
    if (ch.empty()) {
        text.clear();
        return;
    }
    std::string out;
    for (char c : text)
        if (c != ch[0]) out += c;
    text = out;
}

void TrimTrailingCharacter(std::string& text, const std::string& ch) {
    // Without this return, ch[0] would be the terminating null character and trailing null bytes
    // would be removed.
    if (ch.empty()) return;
    while (text.size() >= 2 && text.back() == ch[0]) text.pop_back();
}

std::string FnPadRight(const std::string& text, int width) {
    if (width <= 0) return "";
    // Texts are UTF-8: a letter of several bytes is one character, and the
    // cut never falls inside one (that would leave a broken letter).
    std::string out;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation) {
            // The stop comes only at the start of the next character, so the remaining bytes of
            // the last one counted are still copied. This also keeps characters from exceeding
            // width, and the padding below from going negative.
            if (characters == width) break;
            ++characters;
        }
        out += text[i];
    }
    out.append(static_cast<std::size_t>(width - characters), ' ');
    return out;
}

std::string FnNoSpaces(std::string& text) {
    RemoveCharacter(text, " ");
    return text;
}

std::string FnNoSpaces(const std::string& text) {
    std::string copy = text;
    // The copy is a non-const variable, so this picks the overload that changes its argument;
    // passing text itself would call this function again without end.
    return FnNoSpaces(copy);
}

// The name arrives as a temporary and takes the const overload, so the table in g keeps its
// blanks.
std::string FnDuctTypeName(Int id) { return FnNoSpaces(DuctTypeNameOf(id)); }

std::string FnDuctTypeLabel(Int id, bool withId) {
    // Only trailing blanks are cut here; blanks inside the name stay, unlike in FnDuctTypeName.
    std::string name = DuctTypeNameOf(id);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (withId) name += " " + Str(static_cast<int>(id));
    return name;
}

std::string FnDuctTypeNameAndId(Int id) { return FnDuctTypeName(id) + Str(static_cast<int>(id)); }

std::string FnPaddedDuctTypeName(Int id, int width) { return FnPadRight(FnDuctTypeName(id), width); }

void ReplaceInchMarks(std::string& text) {
    std::size_t i = 0;  // 1-based position of the character looked at
    while (i < text.size()) {
        ++i;
        // At a later quote the text is cut around position i: 6"x has it at 2 and becomes "6 in.
        // x". The inserted text holds no quote, so the scan of the growing string still ends.
        if (text[i - 1] != '"') continue;
        if (i == 1)
            text.erase(0, 1);
        else
            text = text.substr(0, i - 1) + " in. " + text.substr(i);
    }
}

std::string FnNumericCharactersOnly(const std::string& text, bool allowMinus) {
    std::string out;
    bool pointSeen = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out += c;
        } else if (c == '.') {
            // Later points are dropped but the digits after them stay: "1.2.3" becomes "1.23".
            if (!pointSeen) out += c;
            pointSeen = true;
        } else if (c == '-' && allowMinus && out.empty()) {
            // Dropped characters do not count as coming before the minus: "a-5" gives "-5", but
            // "5-3" gives "53".
            out += c;
        }
    }
    return out;
}

// ---- Help topics ----

void NormalizeTopicKey(std::string& key, Int& firstLine, Int& lastLine) {
    key = FnPadRight(key, 8);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes of UTF-8 letters can be.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    firstLine = 0;
    lastLine = 0;
}

void LookUpHelpTopic(std::string& key, Int& lineCount) {
    Int first = 0, last = 0;
    // The key is a non-const reference, so the blanks are removed in place and the returned copy
    // is not needed.
    FnNoSpaces(key);
    NormalizeTopicKey(key, first, last);
    if (first != 0 && last != 0) {
        lineCount = static_cast<Int>(last - first + 1);
        return;
    }
    Beep();
    key = "no_vnt";
    NormalizeTopicKey(key, first, last);
    if (first != 0 && last != 0) lineCount = static_cast<Int>(last - first + 1);
}

// ---- Numeric functions ----

Int FnMinInt(Int a, Int b) { return a < b ? a : b; }
Int FnMinInteger(Int a, Int b) { return FnMinInt(a, b); }
Int FnMaxInt(Int a, Int b) { return a > b ? a : b; }
Int FnMaxInteger(Int a, Int b) { return FnMaxInt(a, b); }

// A NaN on either side makes the comparison false, so b is returned.
float FnMaxSingle(float a, float b) { return a > b ? a : b; }

Int FnMidpointInteger(Int a, Int b) {
    double mid = a / 2.0 + b / 2.0;
    // The cap comes before CInt, which therefore cannot overflow here. Halves follow its rounding:
    // 2 and 3 give 2, 3 and 4 give 4.
    if (mid > 32000) return 32000;
    return CInt(mid);
}

float FnHypotenuse(float a, float b) {
    if (a + b == 0) return 0;
    // A lone operand is returned with its sign, so 0 and -4 give -4 rather than 4.
    if (a == 0) return b;
    if (b == 0) return a;
    // Squaring in double avoids float overflow: 1e20 squared is 1e40, beyond the float range.
    double a2 = static_cast<double>(a) * a, b2 = static_cast<double>(b) * b;
    return static_cast<float>(std::sqrt(a2 + b2));
}

double FnLog10(float x) {
    // NaN fails this test as well and gets the fallback of 1.
    if (x > 0) return std::log(static_cast<double>(x)) / std::log(10.0);
    return 1;
}

}  // namespace tml
