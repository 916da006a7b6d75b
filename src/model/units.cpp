#include "model/units.h"

#include <algorithm>
#include <cmath>

#include "model/generation.h"
#include "model/temperature.h"
#include "model/store.h"
#include "model/textutil.h"

namespace tml {

namespace {

constexpr Int kUnitRoughness = 3;
constexpr Int kUnitEnthalpy = 11;
constexpr Int kUnitTemperature = 20;

// The enthalpy of moist air in Btu per lb of dry air, 0.24 t + W (1061 +
// 0.444 t) with t in deg F, counts the dry air from 0 F and the water from
// liquid at 32 F; the S.I. one, 1.006 t + W (2501 + 1.86 t) with t in deg C,
// counts both from 0 C. The water's datum is the same (1061 + 0.444 x 32 =
// 1075.2 Btu/lb = 2501 kJ/kg); the dry air's differs by its enthalpy at
// 32 F: 0.24 x 32 Btu/lb.
// Worked in 32-bit floats, as the enthalpy is stored: dry air at 0 C reads 0.
constexpr float kEnthalpyDatumShift = 0.24f * 32;

struct UnitKind {
    const char* inchPound;
    const char* si;
    double factor;
};

// Factors are worked out in double precision and used as 32-bit floats.
UnitKind KindOf(Int unitKind) {
    switch (unitKind) {
        case 2: return {"in.", "mm", 25.4};
        case 3: return {"ft", "mm", 304.8};
        case 4: return {"ft", "m", 0.3048};
        case 5: return {"fpm", "m/s", 0.00508};
        case 6: return {"cfm", "m3/s", 0.000471943};
        case 7: return {"in.wg", "kPa", 0.24866};
        case 8: return {"HP", "kwatts", 0.7457};
        case 9: return {"ft^2", "cm^2", 0.3048 * 0.3048 * 10000};
        // The diameter sign tags a value that has no unit of its own.
        case 10: return {"\xC3\xB8", "\xC3\xB8", 1};
        // One Btu per lb is 2.326 kJ per kg; the datum moves too (see
        // kEnthalpyDatumShift).
        case 11: return {"Btu/lb", "kJ/Kg", 2.326};
        case 12: return {"lb/ft3", "Kg/m3", 1.2 / 0.075};
        case 13: return {"inHg", "kPa", 101.45 / 29.92};
        case 14: return {"mmHg", "kPa", 101.45 / 760};
        // One cubic foot is 0.0283168 cubic metres.
        case 15: return {"ft^3", "m^3", 0.0283168};
        case 16: return {"in.", "cm", 30.48 / 12};
        // Temperatures are converted by FnCelsius, not by a factor.
        case 20: return {"F", "C", 1};
        default: return {"", "", 1};
    }
}

// The mask for a field of this width and a display value v; "" when the
// width has none.
std::string MaskFor(int width, float v) {
    switch (width) {
        case 3: return v < 10 && v != 0 ? "#.#" : "###";
        case 4: return v < 10 && v != 0 ? "##.#" : "####";
        case 5:
            if (v >= 100 || v < 0 || v == 0) return "#####";
            if (v < 10) return "##.##";
            return "###.#";
        case 6:
            if (v >= 10000 || v <= -1000 || v == 0) return "######";
            if (v >= 1000 || v == -1) return "##,###";
            if (v >= 100 || v <= -10) return "####.#";
            if (v >= 10 || v < 0) return "###.##";
            return "##.###";
        case 7:
            if (v >= 10000 || v <= -10000 || v == 0) return "#######";
            if (v >= 1000 || v <= -1000) return "###,###";
            if (v >= 100 || v <= -100) return "#####.#";
            if (v >= 10 || v <= -10) return "####.##";
            return g.MoreDecimalsForSmallSI != 0 ? "###.###" : "####.##";
        case 8:
            if (v >= 100000 || v <= -10000 || v == 0) return "########";
            if (v >= 1000 || v <= -1000) return "####,###";
            if (v >= 100 || v <= -100) return "######.#";
            if (v >= 10 || v <= -10) return "#####.##";
            if (v >= 1 || v <= -1) return "####.###";
            return "###.####";
        default: return "";
    }
}

// Adds one unit in the last place of a digit string; returns the carry.
bool IncrementDigits(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

}  // namespace

std::string FnUnitLabel(Int unitKind) {
    UnitKind k = KindOf(unitKind);
    return g.SIUnits != 0 ? k.si : k.inchPound;
}

float FnUnitFactor(Int unitKind) {
    if (g.SIUnits != kTrue) return 1;
    return static_cast<float>(KindOf(unitKind).factor);
}

void SetUnitSystem(bool si) {
    if ((g.SIUnits != 0) == si) return;
    g.SIUnits = si ? kTrue : kFalse;
    NoteProjectChange(ProjectChange::Reshaped);
}

std::string FnUnitText(const std::string& inchPoundText, const std::string& siText) {
    return g.SIUnits != 0 ? siText : inchPoundText;
}

std::string FnUnitSystemName() { return g.SIUnits != 0 ? "S.I." : "In-lb"; }

std::string FormatWithMask(float value, const std::string& mask) {
    auto point = mask.find('.');
    int decimals = point == std::string::npos ? 0 : static_cast<int>(mask.size() - point - 1);
    bool grouped = mask.find(',') != std::string::npos;
    bool negative = std::signbit(value) && value != 0;

    // The float's own 7 significant digits are what is rounded, so a value
    // typed as 1.005 shows as 1.01 although its binary form lies just below.
    std::string intPart = "0", frac;
    if (value != 0 && std::isfinite(value)) {
        std::string digits;
        int exponent = 0;
        SignificantDigits(value, 7, digits, exponent);
        if (exponent >= 0) {
            auto n = static_cast<std::size_t>(exponent + 1);
            if (digits.size() < n) digits.resize(n, '0');
            intPart = digits.substr(0, n);
            frac = digits.substr(n);
        } else {
            frac = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    }
    auto keep = static_cast<std::size_t>(decimals);
    if (frac.size() > keep) {
        bool up = frac[keep] >= '5';
        frac.resize(keep);
        if (up) {
            std::string all = intPart + frac;
            if (IncrementDigits(all)) all.insert(all.begin(), '1');
            intPart = all.substr(0, all.size() - keep);
            frac = all.substr(all.size() - keep);
        }
    }
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    auto firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "" : intPart.substr(firstNonZero);
    if (grouped) {
        for (auto i = intPart.size(); i > 3;) {
            i -= 3;
            intPart.insert(i, ",");
        }
    }
    std::string text = negative ? "-" : "";
    text += intPart;
    if (point != std::string::npos) text += "." + frac;
    return text;
}

float FnDisplayValue(float stored, Int unitKind) {
    if (unitKind == kUnitTemperature) return g.SIUnits != 0 ? FnCelsius(stored) : stored;
    const float factor = FnUnitFactor(unitKind);
    if (unitKind == kUnitEnthalpy && g.SIUnits == kTrue)
        return (stored - kEnthalpyDatumShift) * factor;
    return stored * factor;
}

float FnStoredValue(float display, Int unitKind) {
    if (unitKind == kUnitTemperature) return g.SIUnits != 0 ? FnFahrenheit(display) : display;
    const float factor = FnUnitFactor(unitKind);
    if (unitKind == kUnitEnthalpy && g.SIUnits == kTrue)
        return display / factor + kEnthalpyDatumShift;
    return display / factor;
}

std::string FnFormatValue(float value, Int& width, Int unitKind, bool withUnit) {
    const float v = FnDisplayValue(value, unitKind);

    if (width > 8) width = 8;
    if (unitKind == kUnitRoughness) width = 10;

    std::string mask = MaskFor(width, v);
    // Roughness spans 1e-8 to 0.1 ft: it gets decimals enough for the
    // smallest classes whatever the field.
    if (unitKind == kUnitRoughness) mask = v > 0.009999f ? "####.###" : "##.#####";
    std::string text = mask.empty() ? "" : FormatWithMask(v, mask);

    FnNoSpaces(text);
    // A small negative value in a field without decimals would leave the
    // sign alone; it reads as a number only with its zero.
    if (text == "-") text = "-0";
    if (!text.empty() && text.front() == '.') text = "0" + text;
    if (!text.empty() && text.back() == '.' && text.size() < 9) text += "0";
    if (v == 0) text = "0";
    if (withUnit) text += " " + FnUnitLabel(unitKind);
    return text;
}

std::string FnFormatValue(float value, int width, Int unitKind, bool withUnit) {
    auto w = static_cast<Int>(std::clamp(width, -32768, 32767));
    return FnFormatValue(value, w, unitKind, withUnit);
}

std::string FnLimitText(double storedUnits, Int unitKind) {
    // A temperature is no multiple of its stored unit: deg C from deg F.
    if (unitKind == kUnitTemperature) return CStr(FnTemperatureForDisplay(static_cast<float>(storedUnits)));
    if (unitKind == kUnitEnthalpy) return CStr(FnDisplayValue(static_cast<float>(storedUnits), unitKind));
    return CStr(static_cast<float>(storedUnits * FnUnitFactor(unitKind)));
}

std::string FnLimitsText(std::optional<double> above, std::optional<double> below, Int unitKind) {
    std::string limits;
    if (above) limits = "more than " + FnLimitText(*above, unitKind);
    if (above && below) limits += " and ";
    if (below) limits += "less than " + FnLimitText(*below, unitKind);
    if (const std::string unit = unitKind != 0 ? FnUnitLabel(unitKind) : ""; !unit.empty()) limits += " " + unit;
    return limits;
}

}  // namespace tml
