#include "model/variables.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/temperature.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/units.h"

namespace tml {

namespace {

constexpr const char* kUnnamed = " note to me: not put in yet xxxxx";
constexpr Int kVarSPfilter = 332;
constexpr Int kVarSPslot = 331;

struct CatalogueRow {
    Int varNo;
    const char* name;  // nullptr: not named
    Int unitKind;
    bool hasLimits;
    float typLow, typHigh, absMin, absMax;
};

// Limits in stored (inch-pound) units. Rows 205, 314, 343 and 347 hold the
// limits that do not depend on the duct; GetVariableInfo adjusts them.
constexpr CatalogueRow kCatalogue[] = {
    {201, "Exponent", 0, true, 0, 2, -0.0001f, 2.001f},
    {202, "Known SP", 7, true, 0.1f, 4, 0, 22},
    {203, "Known density factor", 0, true, 0.5f, 1.1f, 0.2f, 2.001f},
    {204, "Known airflow", 6, true, 500, 10001, 100, 5999999},
    {205, "Known water to dry air mass ratio", 0, true, 0, 0, -0.0001f, 0},
    {206, "Finlet", 0, true, 0, 1, -0.001f, 10},
    {207, "Foutlet", 0, true, 0, 1, -0.001f, 10},
    {301, "minimum airflow", 6, true, 50, 5000, 0.01f, 999999},
    {302, "intermediate airflow", 6, true, 50, 5000, 0.01f, 999999},
    {303, nullptr, 6, true, 50, 5000, 0.01f, 999999},
    {304, nullptr, 0, false, 0, 0, 0, 0},
    {305, "final airflow", 0, false, 0, 0, 0, 0},
    {307, "minimum velocity", 5, true, 1500, 5001, 300, 9999},
    {308, "duct velocity", 5, true, 1500, 5001, 300, 9999},
    {309, "slot velocity", 5, true, 999, 2100, 200, 4001},
    {310, "measured velocity", 5, true, 1999, 5001, 10, 9999},
    {311, "No. slots", 0, true, 1, 3, 1, 30},
    {312, "velocity pressure", 7, false, 0, 0, 0, 0},
    {313, "duct diameter", 2, true, 3.99f, 36, 0.5f, 240},
    {314, "duct width", 2, true, 3.998f, 36, 0.5f, 240},
    // Area is shown in ft^2 / cm^2 like every other area of the program.
    {315, "duct area", 9, false, 0, 0, 0, 0},
    {316, "slot length", 2, true, 17, 61, 2, 990},
    {317, "duct length", 4, true, 3, 50, -0.0001f, 2100},
    {318, "Felbow", 0, true, 0.1f, 0.3f, 0.005f, 2},
    {319, "Fhood", 0, true, 1.001f, 2.1f, -0.001f, 2100},
    {320, "Fslot", 0, true, 1, 2, 0.5f, 5},
    {321, "ht slot", 2, true, 0.2f, 2, 0.05f, 36},
    {322, "Fmisc", 0, true, 0, 4, -1, 990},
    {323, nullptr, 0, false, 0, 0, 0, 0},
    {324, "Fcorr", 0, false, 0, 0, 0, 0},
    {325, nullptr, 0, false, 0, 0, 0, 0},
    {326, "Fentry correction", 0, false, 0, 0, 0, 0},
    {327, nullptr, 0, true, 0.0003f, 0.0009f, 0, 0.5f},
    {328, "sum of coefficients", 0, true, 1.4f, 4, 0.5f, 990},
    {330, "roughness", 3, true, 0.0001f, 0.001f, 0, 0.5f},
    {331, "SPslot", 7, true, 0.1f, 2, 0, 99},
    {332, "SP filter", 7, true, 0, 2, 0, 99},
    {333, "duct SP", 7, true, 0.1f, 2, 0, 99},
    {334, "final duct SP", 7, true, 0.1f, 9, 0.01f, 99},
    {335, "junction SP", 7, true, 0.1f, 9, 0.01f, 99},
    {336, "SPrun", 7, true, 0.1f, 2, 0, 99},
    {337, nullptr, 7, true, 0.1f, 2, 0, 99},
    {338, "measured SPH", 7, true, 0.1f, 2, 0, 99},
    {339, "measured SPend", 7, true, 0.1f, 9, 0, 99},
    {340, "taper angle", 0, true, 3, 20, -0.00001f, 90.001f},
    {341, "entry angle", 0, true, 0, 46, -0.00001f, 90.001f},
    {342, "damper SP", 0, false, 0, 0, 0, 0},
    {343, "humidity mass ratio", 0, true, 0, 0, -0.0001f, 0},
    {344, "duct temperature", 20, true, 33, 175, -50, 475},
    {345, "relative humidity", 0, true, 20, 90, -0.000001f, 100},
    {346, "lateral angle", 0, true, 29, 46, 15, 90.0001f},
    {347, "expected SPH", 7, true, 0, 0, 0, 99},
    {348, "specified takeoff velocity", 5, true, 1500, 4001, 300, 9999},
    {349, "specified takeoff diameter", 2, true, 4, 8, 0.5f, 37},
    {350, "imported measured SPH", 7, true, 0.1f, 2, 0, 99},
    {351, "imported measured SPend", 7, true, 0.1f, 9, 0, 99},
    {352, "imported measured VP", 7, true, 0.1f, 1.5f, 0, 5},
    {353, "imported measured VPcl", 7, true, 0.1f, 1.5f, 0, 5},
    {401, "available diameter", 2, true, 4, 27, 1, 223},
    {501, "NumberDiaOfFrictionDownstreamFromHoods!", 0, true, 0, 3, -0.0001f, 12},
    {502, "NumberDiaOfFrictionUpstream!", 0, true, 0, 4, -0.0001f, 12},
    {503, "Altitude", 4, true, -100, 2000, -1500, 18000},
    {504, "NegativePressureInBuilding", 7, true, -0.25f, 0.25f, -2, 2},
    {505, "Qexponent", 0, true, 1.95f, 1.98f, -1.9f, 2},
};

const CatalogueRow* FindRow(Int varNo) {
    for (const auto& row : kCatalogue) {
        if (row.varNo == varNo) return &row;
    }
    return nullptr;
}

Int UnitKindOf(Int varNo) {
    const CatalogueRow* row = FindRow(varNo);
    return row ? row->unitKind : Int{0};
}

// The air-cleaning-device slot of a duct; slot 0 for ID 0 and for a duct
// without a device.
Int SlotOf(Int id) { return id > 0 ? g.AirCleanerNo[id] : Int{0}; }

// The stored field a variable number reads, or nullptr for numbers that
// hold no value.
Single* FieldOf(Int varNo, Int id) {
    switch (varNo) {
        case 201: return &g.AirCleanerExponent[SlotOf(id)];
        case 202: return &g.AirCleanerKnownSP[SlotOf(id)];
        case 203: return &g.AirCleanerKnownDensityFactor[SlotOf(id)];
        case 204: return &g.AirCleanerKnownAirflow[SlotOf(id)];
        case 205: return &g.AirCleanerKnownHumidityRatio[SlotOf(id)];
        case 206: return &g.Finlet;
        case 207: return &g.Foutlet;
        case 301: return &g.Qinput[id];
        case 302: return &g.Qint[id];
        case 303: return &g.Qvar303[id];
        case 304: return &g.Qscaled[id];
        case 305: return &g.Qfinal[id];
        case 307: return &g.Vt[id];
        case 308: return &g.Vint[id];
        case 309: return &g.Vslot[id];
        case 310: return &g.Vmeas[id];
        case 311: return &g.Nslot[id];
        case 312: return &g.VP[id];
        case 313: return &g.Dia[id];
        case 314: return &g.Width[id];
        case 315: return &g.Area[id];
        case 316: return &g.Lslot[id];
        case 317: return &g.Length[id];
        case 318: return &g.Fel[id];
        case 319: return &g.Fhood[id];
        case 320: return &g.Fslot[id];
        case 321: return &g.Hslot[id];
        case 322: return &g.Fmisc[id];
        case 323: return &g.Ff[id];
        case 324: return &g.Fcorr[id];
        case 325: return &g.FentryJunction[id];
        case 326: return &g.FcorEntr[id];
        case 327: return &g.Var327[id];
        case 328: return &g.SumCF[id];
        case 330: return &g.Roughness[id];
        case 331: return &g.SPslot[id];
        case 332: return &g.SPfixed[id];
        case 333: return &g.DuctSP[id];
        case 334: return &g.SPJ[id];
        case 335: return &g.JunctionSP[id];
        case 336: return &g.SPrun[id];
        case 337: return &g.SPvar337[id];
        case 338: return &g.MeasSPh[id];
        case 339: return &g.MeasSPend[id];
        case 340: return &g.TaperAngle[id];
        case 341: return &g.EntryAngle[id];
        case 342: return &g.DamperSP[id];
        case 343: return &g.H2O[id];
        case 344: return &g.Tdb[id];
        case 345: return &g.RelHum[id];
        case 346: return &g.LateralAngle[id];
        case 347: return &g.ExpectedSPH[id];
        case 348: return &g.TakeoffVelocity[id];
        case 349: return &g.TakeoffDiameter[id];
        case 350: return &g.MeasSPh[id];
        case 351: return &g.MeasSPend[id];
        case 401: return &g.AvailableDiameters[id];
        case 501: return &g.NumberDiaOfFrictionDownstreamFromHoods;
        case 502: return &g.NumberDiaOfFrictionUpstream;
        case 503: return &g.Altitude;
        case 504: return &g.NegativePressureInBuilding;
        default: return nullptr;  // 306, 329, 352, 353, 505 and unknown numbers
    }
}

// Variables read for display but never written through their number:
// results of the computation, imported measurements, and Qexponent, which
// the defaults screen writes itself.
bool IsReadOnly(Int varNo) {
    return varNo == 325 || (varNo >= 350 && varNo <= 353) || varNo == 505;
}

// Replaces a humidity ratio the duct's temperature cannot carry by 0.99 of
// the largest allowed value, telling the user.
void ApplyHumidityCap(Int id) {
    const Single m = FnMaxAllowedHumidityRatio(id);
    if (g.H2O[id] > m) {
        MsgBox("Humidity mass ratio value of " + Str(g.H2O[id]) + " exceeds maximum allowed input of " + Str(m) +
                   " for this temperature. Tarmelo will substitute the maximum allowed value for your input.",
               vbOKOnly + vbInformation);
        g.H2O[id] = static_cast<Single>(0.99 * m);
    }
}

// Variables judged only on branch ducts: the hood's airflow and slot count,
// the slot length, the hood filter and the expected hood static pressure.
bool IsJudgedOnBranchOnly(Int varNo) {
    switch (varNo) {
        case 301: case 302: case 303: case 304: case 311: case 316: case 332: case 347: return true;
        default: return false;
    }
}

// Slot velocity, Fslot, slot height and slot static pressure: judged on a
// hood end that has a slot (a slot basis 1..3) alone; a duct without a slot
// holds 0 in each, which is no value of its own.
bool IsSlotVariable(Int varNo) { return varNo == 309 || varNo == 320 || varNo == 321 || varNo == 331; }
bool IsJudgedAsSlot(Int id) {
    return g.DuctType[id] == kTypeBranch && g.SlotComputedVariable[id] >= 1 && g.SlotComputedVariable[id] <= 3;
}

// The defaults row's hood airflow is the airflow of every new hood: it is
// judged as a hood's is, although ID 0 is no branch.
bool IsJudgedAsOnBranch(Int varNo, Int id) { return g.DuctType[id] == kTypeBranch || (id == 0 && varNo == 301); }

// A limit as a verdict states it, in the display unit with its label: in
// the field a table cell gives it, unless that rounds it to another number
// (0.005 to "0.01", -0.0001 to "-0"); then with three significant digits,
// as many decimals as that takes.
std::string LimitText(Single limit, Int unitKind) {
    const std::string shown = FnFormatValue(limit, 5, unitKind, false);
    const double display = unitKind == 20 || unitKind == 11 ? static_cast<double>(FnDisplayValue(limit, unitKind))
                                                            : static_cast<double>(limit) * FnUnitFactor(unitKind);
    std::string text = shown;
    if (std::fabs(Val(shown) - display) > 0.01 * std::fabs(display)) {
        std::string digits;
        int exponent = 0;
        SignificantDigits(display, 3, digits, exponent);
        const int decimals = std::max(0, 2 - exponent);
        text = FormatWithMask(static_cast<float>(display), "#########." + std::string(static_cast<std::size_t>(decimals), '#'));
        if (!text.empty() && text.back() == '.') text.pop_back();
        if (text.empty() || text == "-") text += "0";
        if (text[0] == '.') text.insert(0, "0");
        if (text.rfind("-.", 0) == 0) text.insert(1, "0");
    }
    const std::string unit = FnUnitLabel(unitKind);
    return unit.empty() ? text : text + " " + unit;
}

}  // namespace

void GetVariableInfo(Int id, Int varNo, std::string& name, Int& unitKind, Single& typLow, Single& typHigh,
                     Single& absMin, Single& absMax) {
    const CatalogueRow* row = FindRow(varNo);
    name = (row && row->name) ? row->name : kUnnamed;
    unitKind = row ? row->unitKind : Int{0};
    if (!row || !row->hasLimits) return;
    typLow = row->typLow;
    typHigh = row->typHigh;
    absMin = row->absMin;
    absMax = row->absMax;

    switch (varNo) {
        case 205: {
            typHigh = FnTypicalMaxHumidityRatio(id);
            double top = FnSaturationHumidityRatio(g.Tdb[id]) * 1.01;
            if (g.Tdb[id] > 210) top *= 0.9;  // hot air: a safety margin below saturation
            absMax = static_cast<Single>(top);
            break;
        }
        case 314:
            if (g.Shape[id] == 1) {  // a round duct has no width
                typLow = 0;
                absMin = 0;
            }
            break;
        case 343:
            typHigh = FnTypicalMaxHumidityRatio(id);
            absMax = static_cast<Single>(FnSaturationHumidityRatio(g.Tdb[id]) * 1.001);
            break;
        case 347: {
            // The hood static pressure is at least the hood's fixed losses
            // plus the velocity pressure it accelerates the air to.
            const double fixed = std::fabs(g.SPfixed[id]) + std::fabs(g.SPslot[id]);
            typLow = static_cast<Single>(fixed + g.VP[id]);
            typHigh = static_cast<Single>(2.0 * g.VP[id] + fixed);
            if (g.Fhood[id] > 0) typLow = 0;
            break;
        }
        default: break;
    }
}

Single FnValueOfVariableNo(Int varNo, Int id) {
    const Single* field = FieldOf(varNo, id);
    if (!field) return 0;
    // The defaults row's airflow reads as the default minimum airflow, so a
    // screen that shows it always starts from the default; reading it
    // stores nothing.
    if (varNo == 301 && id == 0) return g.DefaultMinimumAirflow;
    return *field;
}

void AssignValueToVariableNo(Int varNo, Int id, Single& value, Single& displayValue) {
    const Int slot = SlotOf(id);
    const Int unitKind = UnitKindOf(varNo);

    if (varNo == 344 && g.SIUnits != 0) {
        value = FnFahrenheit(displayValue);
    } else if (g.SIUnits == kTrue) {
        value = FnStoredValue(displayValue, unitKind);
    } else {
        displayValue = FnDisplayValue(value, unitKind);
    }

    switch (varNo) {
        case 319:  // a hood without a positive entry coefficient takes the default
            g.Fhood[id] = value > 0 ? value : g.Fhood[0];
            return;
        case 332:  // the filter loss is also the device's known pressure drop
            g.SPfixed[id] = value;
            g.AirCleanerKnownSP[slot] = value;
            return;
        case 343:
            g.H2O[id] = value;
            ApplyHumidityCap(id);
            value = g.H2O[id];
            return;
        case 344:
            value = std::clamp(value, -50.0f, 475.0f);
            g.Tdb[id] = value;
            ApplyHumidityCap(id);
            return;
        case 501:
        case 502:
            if (value < 7) *FieldOf(varNo, id) = value;
            return;
        default:
            break;
    }
    if (IsReadOnly(varNo)) return;
    if (Single* field = FieldOf(varNo, id)) *field = value;
}

void CheckInputValue(Int id, Int& verdict, Single value, Int varNo, std::string& text) {
    verdict = kVerdictOk;
    std::string name;
    Int unitKind = 0;
    Single typLow = 0, typHigh = 0, absMin = 0, absMax = 0;
    GetVariableInfo(id, varNo, name, unitKind, typLow, typHigh, absMin, absMax);
    // A hood filter's loss is kept with the sign of the duct's static
    // pressure (negative on the suction side) and shown as its size; its
    // limits are for that size.
    // So is the slot's static pressure.
    if (varNo == kVarSPfilter || varNo == kVarSPslot) value = std::fabs(value);

    auto limit = [unitKind](Single v) { return LimitText(v, unitKind); };
    if (value < absMin) {
        verdict = kVerdictOutsideAbsolute;
        text = "must exceed " + limit(absMin);
    } else if (value > absMax) {
        verdict = kVerdictOutsideAbsolute;
        text = "must NOT exceed " + limit(absMax);
    } else if (value > typHigh) {
        verdict = kVerdictOutsideTypical;
        text = "exceeds typical: " + limit(typHigh);
    } else if (value < typLow) {
        verdict = kVerdictOutsideTypical;
        text = "less than typical: " + limit(typLow);
    } else {
        text = "OK";
    }

    // A value that is not judged here is acceptable, and says so.
    const bool notJudged = (IsSlotVariable(varNo) && !IsJudgedAsSlot(id)) ||
                           (IsJudgedOnBranchOnly(varNo) && !IsJudgedAsOnBranch(varNo, id));
    if (notJudged && verdict != kVerdictOk) {
        verdict = kVerdictOk;
        text = "OK";
    }
    if (verdict != kVerdictOk) text = name + " " + text;
}

WarningColours FnWarningColours(Int verdict) {
    constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlack = 0;
    switch (std::abs(verdict)) {
        case kVerdictOutsideAbsolute: return {kWhite, kRed};
        case kVerdictOutsideTypical: return {kRed, kWhite};
        default: return {kBlack, kWhite};
    }
}

void GetWarningColors(Int verdict, std::string& foreText, std::string& backText) {
    const WarningColours colours = FnWarningColours(verdict);
    foreText = " " + std::to_string(colours.fore);
    backText = " " + std::to_string(colours.back);
}

Int FnStoredValueVerdict(Int id, Int varNo, std::string* text) {
    Int verdict = kVerdictOk;
    std::string said;
    CheckInputValue(id, verdict, FnValueOfVariableNo(varNo, id), varNo, said);
    if (text) *text = said;
    return verdict;
}

Single FnTypicalMaxHumidityRatio(Int id) {
    const double w = FnSaturationHumidityRatio(g.Tdb[id]);
    const Single t = g.Tdb[id];
    double share = 0.9;  // 100..150 F
    if (t < 100) {
        share = 0.999;
    } else if (t > 200) {
        share = 0.2;
    } else if (t > 170) {
        share = 0.3;
    } else if (t > 150) {
        share = 0.5;
    }
    return static_cast<Single>(share * w);
}

Single FnMaxAllowedHumidityRatio(Int id) {
    const double w = FnSaturationHumidityRatio(g.Tdb[id]);
    const Single t = g.Tdb[id];
    double share = 0.6;  // above 240 F
    if (t <= 100) {
        share = 0.99999;
    } else if (t <= 120) {
        share = 0.999;
    } else if (t <= 150) {
        share = 0.99;
    } else if (t <= 170) {
        share = 0.95;
    } else if (t <= 180) {
        share = 0.9;
    } else if (t <= 200) {
        share = 0.8;
    } else if (t <= 240) {
        share = 0.7;
    }
    return static_cast<Single>(share * w);
}

std::string FnCleanNumberText(const std::string& text, bool allowMinus) {
    const bool keepMinus = allowMinus && !text.empty() && text.front() == '-';
    std::string result;
    for (char c : text) {
        // The sign of a power of ten is the number's own: "1E-8" is small,
        // and without its minus it would read as a hundred million.
        const std::size_t n = result.size();
        const bool afterNumber =
            n >= 2 && (std::isdigit(static_cast<unsigned char>(result[n - 2])) != 0 || result[n - 2] == '.');
        const bool exponentSign = (c == '-' || c == '+') && afterNumber && (result.back() == 'E' || result.back() == 'e');
        if (exponentSign) {
            result += c;
            continue;
        }
        if (c == ' ' || c == ',' || c == '+' || c == 'x' || c == '/') continue;
        if (c == '-' && !keepMinus) continue;
        result += c;
    }
    return result;
}

double FnTypedNumber(const std::string& text, bool allowMinus) {
    const std::string cleaned = FnCleanNumberText(text, allowMinus);
    std::size_t end = 0;
    bool digits = false, point = false;
    if (end < cleaned.size() && cleaned[end] == '-') ++end;
    for (; end < cleaned.size(); ++end) {
        const char c = cleaned[end];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    // A number too large for any value reads as infinite, which every
    // entry refuses; reading a typed text never raises.
    try {
        return Val(cleaned.substr(0, end));
    } catch (const RuntimeError&) {
        return cleaned[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
}

namespace {
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

std::string FnNumberTextWithoutUnit(const std::string& text, Int unitKind) {
    if (unitKind == 0) return text;
    const std::size_t end = text.find_last_not_of(" \t");
    if (end == std::string::npos) return text;
    const std::string unit = Lower(FnUnitLabel(unitKind));
    const std::string trimmed = Lower(text.substr(0, end + 1));
    // The unit begins at the first letter.
    const std::size_t start = std::min(trimmed.size(), trimmed.find_first_of("abcdefghijklmnopqrstuvwxyz"));
    const std::string word = trimmed.substr(start);
    const bool isUnit = !word.empty() && word.size() <= unit.size() && unit.compare(0, word.size(), word) == 0 &&
                        (word.size() >= 2 || word.size() == unit.size());
    return isUnit && start > 0 ? text.substr(0, start) : text;
}

bool FnIsNumberText(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    const std::string t = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t i = 0;
    if (t[i] == '-' || t[i] == '+') ++i;
    const auto isDigit = [&t](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    // Whole part: a first group, then groups of three after each comma.
    std::size_t group = 0, digits = 0;
    bool commas = false;
    for (; i < t.size() && (isDigit(i) || t[i] == ','); ++i) {
        if (t[i] == ',') {
            if (group == 0 || (commas && group != 3) || (!commas && group > 3)) return false;
            commas = true;
            group = 0;
        } else {
            ++group;
            ++digits;
        }
    }
    if (commas && group != 3) return false;
    if (i < t.size() && t[i] == '.') {
        for (++i; isDigit(i); ++i) ++digits;
    }
    if (digits == 0) return false;
    // A power of ten, as the program itself writes a number too large or
    // too small for its field ("1E+30", "1E-08").
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!isDigit(i)) return false;
        while (isDigit(i)) ++i;
    }
    return i == t.size();
}

namespace {

// The value of a number text with a power of ten (FnIsNumberText): too large
// for any value reads as infinite, too small as 0.
double ValueWithPowerOfTen(const std::string& text) {
    std::string plain;
    for (const char c : text)
        if (c != ' ' && c != ',' && c != '+') plain += c;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        const std::size_t e = plain.find_first_of("Ee");
        if (e != std::string::npos && e + 1 < plain.size() && plain[e + 1] == '-') return 0.0;
        return plain.front() == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return ec == std::errc() && end == plain.data() + plain.size() ? value : 0.0;
}

}  // namespace

std::optional<double> FnReadTypedNumber(const std::string& text, bool emptyMeansZero) {
    if (text.find_first_not_of(' ') == std::string::npos) return emptyMeansZero ? std::optional<double>(0.0) : std::nullopt;
    if (!FnIsNumberText(text)) return std::nullopt;
    const bool powerOfTen = text.find_first_of("Ee") != std::string::npos;
    const double value = powerOfTen ? ValueWithPowerOfTen(text) : FnTypedNumber(text, true);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return value;
}

bool FnTypedNumberVanishes(const std::string& text) {
    const std::optional<double> n = FnReadTypedNumber(text);
    if (!n || static_cast<Single>(*n) != 0) return false;
    // A digit other than 0 before the power of ten: the text names no 0.
    const std::string mantissa = text.substr(0, text.find_first_of("Ee"));
    return mantissa.find_first_of("123456789") != std::string::npos;
}

namespace {
// A typed text as a message quotes it: whole, unless it is too long to read
// in a message box.
std::string Quoted(const std::string& typed) {
    constexpr std::size_t kLongest = 40;
    if (typed.size() <= kLongest) return "\"" + typed + "\"";
    return "\"" + typed.substr(0, kLongest) + "...\"";
}
}  // namespace

std::string FnNoNumberMessage(const std::string& typed, const std::string& what) {
    if (FnIsNumberText(typed))
        return Quoted(typed) + " is too large a number. Nothing was stored: " + what + " stays as it was.";
    return Quoted(typed) + " is not a number. Nothing was stored: " + what + " stays as it was.";
}

namespace {
// "<What> <rule>. "<typed>" was not stored; it stays as it was."
std::string NotStored(const std::string& what, const std::string& rule, const std::string& typed) {
    std::string sentence = what + " " + rule;
    if (sentence.back() != '.') sentence += '.';
    sentence += " " + Quoted(typed) + " was not stored; it stays as it was.";
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence;
}
}  // namespace

std::string FnNotStoredMessage(const std::string& what, const std::string& limits, const std::string& typed) {
    return NotStored(what, "must be " + limits, typed);
}

Single FnStoredValueOfTyped(Int varNo, double typed) {
    const auto value = static_cast<Single>(typed);
    if (g.SIUnits == 0) return value;
    return FnStoredValue(value, UnitKindOf(varNo));
}

std::string FnVariableEntryRefusal(const std::string& typed, Int varNo, Int id, const std::string& what,
                                   bool emptyMeansZero) {
    const std::optional<double> number = FnReadTypedNumber(typed, emptyMeansZero);
    if (!number) return FnNoNumberMessage(typed, what);
    if (*number < 0 && FnCannotBeNegative(varNo, id)) return FnNegativeMessage(typed, what);
    // A value outside the limits is the user's to keep: it is stored and
    // shown in the verdict colours.
    return {};
}

bool FnCannotBeNegative(Int varNo, Int id) {
    std::string name;
    Int unitKind = 0;
    Single typLow = 0, typHigh = 0, absMin = 0, absMax = 0;
    GetVariableInfo(id, varNo, name, unitKind, typLow, typHigh, absMin, absMax);
    // A lower limit just below 0 is the catalogue's way of letting 0 in.
    return absMin > -0.01f;
}

std::string FnNegativeMessage(const std::string& typed, const std::string& what) {
    return NotStored(what, "cannot be negative", typed);
}

std::string FnNumberEntryRefusal(const std::string& typed, const std::string& what, bool emptyMeansZero) {
    if (FnReadTypedNumber(typed, emptyMeansZero)) return {};
    return FnNoNumberMessage(typed, what);
}

std::string FnPositiveEntryRefusal(const std::string& typed, double value, const std::string& what,
                                   const std::string& quantity, bool emptyMeansZero) {
    std::string refusal = FnNumberEntryRefusal(typed, what, emptyMeansZero);
    if (refusal.empty() && value <= 0)
        refusal = "The " + quantity + " must be more than 0. Nothing was stored: " + what + " stays as it was.";
    return refusal;
}

std::string FnAirflowEntryRefusal(const std::string& typed, double value, const std::string& what,
                                  bool emptyMeansZero) {
    return FnPositiveEntryRefusal(typed, value, what, "airflow", emptyMeansZero);
}

Int FnRoughnessClassOfId(Int id) {
    Int found = 0;
    for (Int k = 1; k <= 12; ++k) {
        if (g.RoughnessValues[k] == g.Roughness[id]) found = k;
    }
    return found != 0 ? found : CInt(g.Roughness[0]);
}

std::string FnQinputBasisText(Int code) {
    switch (code) {
        case 0: return "dry air at NTP";
        case 1: return "Qaltitude";
        case 2: return "Q in duct";
        case 3: return "measured velocity";
        default: return "";
    }
}

bool FnHoodVelocityRead(Int id) {
    if (g.Vmeas[id] >= 0.1f) return true;
    const Int d = g.DownId[id];
    const bool fromDown = g.Vmeas[d] > 0 && g.UPb1[d] == 0 && g.UPb2[d] == 0 && g.UPcoll[d] == id;
    const Int d2 = g.DownId[d];
    const bool fromDown2 = g.Vmeas[d2] > 0 && g.UPb1[d2] == 0 && g.UPb2[d2] == 0;
    return fromDown || fromDown2;
}

Int FnAirflowBasisOfId(Int id) {
    constexpr Int kDryAirNtp = 0, kMeasuredVelocity = 3;
    const Int code = g.Qinputbasis[id];
    const bool measuredModes = g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0;
    if (code != kMeasuredVelocity || id == 0 || !measuredModes || FnHoodVelocityRead(id)) return code;
    const DuctDesign& design = g.KeptDuctDesign[id];
    return design.kept && design.Qinputbasis != kMeasuredVelocity ? design.Qinputbasis : kDryAirNtp;
}

std::string FnQinputBasisTextForId(Int id) {
    if (id != 0 && !FnIsBranchEntry(id)) return " ";
    const std::string text = FnQinputBasisText(FnAirflowBasisOfId(id));
    return text.empty() ? " " : text;
}

std::string FnComputedSlotVariableText(Int id) {
    if (g.DuctType[id] != kTypeBranch) return "";
    switch (g.SlotComputedVariable[id]) {
        case 1: return "Lslot";
        case 2: return "Hslot";
        case 3: return "Vslot";
        default: return "no slot";
    }
}

}  // namespace tml
