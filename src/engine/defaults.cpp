#include "engine/defaults.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/aircleaners.h"
#include "engine/airflowbasis.h"
#include "engine/entrycheck.h"
#include "engine/prepare.h"
#include "model/keptdesign.h"
#include "model/temperature.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

constexpr Int kNoUnit = 0;
constexpr Int kLength = 4;
constexpr Int kVelocity = 5;
constexpr Int kAirflow = 6;
constexpr Int kPressure = 7;
constexpr Single kDefaultVelocityFpm = 3000;
constexpr Single kDownstreamOfCleanerShare = 0.8f;
constexpr Single kCleanerShareFromFpm = 2501;

// What a row accepts, in stored units, strict at both ends where there is an
// end; with its name for the refusal.
struct Range {
    const char* name;
    std::optional<double> above, below;
    Int unitKind = kNoUnit;
};

// The rule of row `index`: the range it takes (the bounds are strict) and
// the one its refusal states, where the row has a range.
struct RowRange {
    Range takes, told;
};
std::optional<RowRange> RangeOfRow(int index) {
    const auto same = [](const Range& r) { return RowRange{r, r}; };
    switch (index) {
        case 2: return same({"building pressure", -5.0, 5.0, kPressure});
        case 4: return same({"hood entry coefficient", 0.0, std::nullopt});
        case 5: return same({"slot entry coefficient", 0.5, 2.0});
        // A humidity ratio of 0 is dry air: the refusal names the upper end.
        case 6: return RowRange{{"", -0.00001, 0.2}, {"humidity ratio", std::nullopt, 0.2}};
        case 11: return same({"elbow coefficient", 0.0, 2.0});
        case 12: return RowRange{{"", -0.00001, 90.0001}, {"junction lateral angle", std::nullopt, 90.0001}};
        case 13: return same({"altitude", -1000.0, 18000.0, kLength});
        case 15: return same({"distance downstream of hoods", std::nullopt, 8.0});
        case 16: return same({"distance upstream of run endings", std::nullopt, 5.0});
        default: return std::nullopt;
    }
}

// The entry in display units against the limits as the refusal writes them,
// so that a typed limit (-304.8 m) is refused exactly as its inch-pound twin.
bool Within(const Range& r, double shown) {
    return (!r.above || shown > Val(FnLimitText(*r.above, r.unitKind))) &&
           (!r.below || shown < Val(FnLimitText(*r.below, r.unitKind)));
}

// What the refusal of an entry that is no number calls row `index`; nullptr
// for a row that takes no entry.
const char* EntryName(int index) {
    switch (index) {
        case 0: return "the default airflow";
        case 1: return "the default temperature";
        case 2: return "the building pressure";
        case 3: return "the default target velocity";
        case 4: return "the default hood entry coefficient";
        case 5: return "the default slot entry coefficient";
        case 6: return "the default humidity ratio";
        case 7: return "the default duct length";
        case 11: return "the default elbow coefficient";
        case 12: return "the default junction lateral angle";
        case 13: return "the altitude";
        case 15: return "the distance downstream of hoods";
        case 16: return "the distance upstream of run endings";
        default: return nullptr;
    }
}

void SetTargetVelocity(Single fpm) {
    g.Vt[0] = fpm;
    g.DefaultTargetVelocity = fpm;
}

}  // namespace

const std::vector<int>& DefaultInputRows() {
    static const std::vector<int> rows = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 15, 16, 17};
    return rows;
}

Int FNVariableNoFromIndexNo(int index) {
    switch (index) {
        case 0: return 301;
        case 1: return 344;
        case 2: return 504;
        case 3: return 307;
        case 4: return 319;
        case 5: return 320;
        case 6: return 343;
        case 7: return 317;
        case 11: return 318;
        case 12: return 346;
        case 13: return 503;
        case 15: return 501;
        case 16: return 502;
        case 17: return 505;
        default: return 0;
    }
}

std::string FnDefaultText(int index) {
    switch (index) {
        case 0: return FnFormatValue(g.DefaultMinimumAirflow, 7, kAirflow);
        case 1: return FnFormatValue(g.SIUnits == kTrue ? FnCelsius(g.Tdb[0]) : g.Tdb[0], 7, kNoUnit);
        case 2: return FnFormatValue(g.NegativePressureInBuilding, 6, kPressure);
        case 3: return FnFormatValue(g.Vt[0], 7, kVelocity);
        case 4: return FnFormatValue(g.Fhood[0] - 1, 6, kNoUnit);
        case 5: return FnFormatValue(g.Fslot[0], 6, kNoUnit);
        case 6: return FnFormatValue(g.H2O[0], 7, kNoUnit);
        case 7: return FnFormatValue(g.Length[0], 6, kLength);
        case 11: return FnFormatValue(g.Fel[0], 6, kNoUnit);
        case 12: return FormatWithMask(g.LateralAngle[0], "###.#");
        case 13: return FnFormatValue(g.Altitude, 6, kLength);
        case 15: return FormatWithMask(g.NumberDiaOfFrictionDownstreamFromHoods, "##");
        case 16: return FormatWithMask(g.NumberDiaOfFrictionUpstream, "##");
        case 17: return FormatWithMask(g.Qexponent, "#.##");
        default: return "";
    }
}

DefaultEntry StoreTypedDefault(int index, const std::string& typed) {
    const char* name = EntryName(index);
    if (name == nullptr) return DefaultEntry{false, ""};  // no input, or the exponent, which is never taken
    auto refused = [](const std::string& refusal) { return DefaultEntry{false, refusal}; };

    // Text that is no number would count as 0: a default of 0 F or 0 in.
    // reaching every new duct. An emptied box means 0 only where the
    // program gives 0 its meaning: the target velocity (the program's
    // 3000 fpm at the next refresh) and the length (best left at 0).
    const bool emptyMeansZero = index == 3 || index == 7;
    const std::optional<double> number = FnReadTypedNumber(typed, emptyMeansZero);
    if (!number) {
        if (index == 6) g.DefaultHumidityRatio = g.H2O[0];
        return refused(FnNoNumberMessage(typed, name));
    }
    const double v = *number;
    // The sign is read as typed: a temperature, the building pressure and
    // the altitude may be negative; a quantity that cannot be is refused for
    // its sign where the row's own range does not refuse it already (the
    // airflow, the coefficients and the lateral angle must be above 0).
    const bool rangeRefusesSign = index == 0 || index == 4 || index == 5 || index == 11 || index == 12;
    if (v < 0 && !rangeRefusesSign && FnCannotBeNegative(FNVariableNoFromIndexNo(index), 0)) {
        if (index == 6) g.DefaultHumidityRatio = g.H2O[0];
        return refused(FnNegativeMessage(typed, name));
    }

    // Within the row's own range a default is stored, outside its variable's
    // limits too: its box shows the verdict.
    if (const std::string outside = FnDefaultRangeRefusal(index, v); !outside.empty()) {
        if (index == 6) g.DefaultHumidityRatio = g.H2O[0];
        return refused(outside + ". \"" + typed + "\" was not stored; the default stays as it was.");
    }
    // What it stores:
    std::function<void()> store;
    switch (index) {
        case 0: {
            // Copied into every hood by its over-write box: an airflow of 0
            // there would have each hood prepared anew, losing its
            // temperature and humidity.
            if (const std::string refusal = FnAirflowEntryRefusal(typed, v, name); !refusal.empty())
                return refused(refusal);
            store = [v] { g.DefaultMinimumAirflow = FnStoredValueOfTyped(301, v); };
            break;
        }
        case 1: store = [v] { g.Tdb[0] = FnStoredValueOfTyped(344, v); }; break;
        case 2: store = [v] { g.NegativePressureInBuilding = static_cast<Single>(v / FnUnitFactor(kPressure)); }; break;
        case 3: store = [v] { SetTargetVelocity(static_cast<Single>(v / FnUnitFactor(kVelocity))); }; break;
        case 4: store = [v] { g.Fhood[0] = static_cast<Single>(v + 1); }; break;  // 1 + the loss coefficient
        case 5: store = [v] { g.Fslot[0] = static_cast<Single>(v); }; break;
        case 6:
            // Its mirror follows within the entry, not after it.
            store = [v] {
                g.H2O[0] = static_cast<Single>(v);
                g.DefaultHumidityRatio = g.H2O[0];
            };
            break;
        case 7: store = [v] { g.Length[0] = static_cast<Single>(v / FnUnitFactor(kLength)); }; break;
        case 11: {
            store = [v] {
                g.Fel[0] = static_cast<Single>(v);
                g.DefaultElbowCoefficient = g.Fel[0];
            };
            break;
        }
        case 12: {
            store = [v] {
                // A typed 44.96 is meant as 45 degrees.
                g.LateralAngle[0] = static_cast<Single>(std::trunc(v * 1.001));
                g.DefaultLateralAngle = g.LateralAngle[0];
            };
            break;
        }
        case 13: store = [v] { g.Altitude = static_cast<Single>(v / FnUnitFactor(kLength)); }; break;
        case 15: store = [v] { g.NumberDiaOfFrictionDownstreamFromHoods = static_cast<Single>(v); }; break;
        case 16: store = [v] { g.NumberDiaOfFrictionUpstream = static_cast<Single>(v); }; break;
        default: return DefaultEntry{false, ""};
    }
    // A default the system cannot be computed with (the site values reach
    // every duct at once) is refused, and the model stays as it was.
    const std::string refusal = FnStoreUnlessUncomputable(store, typed, name);
    if (index == 6) g.DefaultHumidityRatio = g.H2O[0];
    return refusal.empty() ? DefaultEntry{true, ""} : refused(refusal);
}

std::string FnDefaultRangeRefusal(int index, double shown) {
    const std::optional<RowRange> range = RangeOfRow(index);
    if (!range || Within(range->takes, shown)) return "";
    const Range& r = range->told;
    return "The " + std::string(r.name) + " must be " + FnLimitsText(r.above, r.below, r.unitKind);
}

Single FnDefaultValueToCheck(int index) {
    if (index == 0) return g.DefaultMinimumAirflow;
    return FnValueOfVariableNo(FNVariableNoFromIndexNo(index), 0);
}

namespace {

// Each hood (or each duct, a hood judged by the rule of its inputs) given
// the default `thing` where `refusal` takes it ("" for a duct that takes
// it), `take` giving it; what tells of the hoods that kept their own, ""
// where every one took it. Each reason is told once, by the first hood it
// keeps: the words before the hood's number tell one reason from another.
std::string GiveTheDefaultWhereTheRuleTakesIt(bool hoodsAlone, const std::string& thing,
                                              const std::function<std::string(Int, const std::string&)>& refusal,
                                              const std::function<void(Int)>& take) {
    std::vector<Int> kept;
    std::vector<std::string> reasons, told;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (!g.IdInUse[id]) continue;
        const bool hood = FnIsBranchEntry(id) != 0;
        if (hoodsAlone && !hood) continue;
        const std::string name = "hood " + std::to_string(id);
        std::string why = hood ? refusal(id, "the " + thing + " of " + name) : "";
        if (why.empty()) {
            take(id);
            continue;
        }
        kept.push_back(id);
        std::string reason = why.substr(0, why.find(name));
        if (std::find(reasons.begin(), reasons.end(), reason) != reasons.end()) continue;
        reasons.push_back(std::move(reason));
        told.push_back(std::move(why));
    }
    if (kept.empty()) return "";
    std::string hoods;
    for (std::size_t k = 0; k < kept.size(); ++k)
        hoods += (k == 0 ? "" : k + 1 == kept.size() ? " and " : ", ") + std::to_string(kept[k]);
    const std::string others = hoodsAlone ? "Every other hood" : "Every other duct";
    std::string message = others + " took the default " + thing + ", but " +
                          (kept.size() == 1 ? "hood " : "hoods ") + hoods +
                          (kept.size() == 1 ? " keeps its own." : " keep their own.");
    for (const std::string& refusal : told) message += "\n\n" + refusal;
    return message;
}

// The default airflow or basis given to every hood while measured values are
// used, each hood by the rule of its airflow inputs.
std::string GiveHoodsTheDefaultInModes(const HoodAirflowInput& input, const std::string& thing) {
    return GiveTheDefaultWhereTheRuleTakesIt(
        true, thing,
        [&input](Int id, const std::string& what) { return FnHoodAirflowInputRefusal(id, input, what, true); },
        [&input](Int id) { TakeHoodAirflowInput(id, input); });
}

bool MeasuredValuesUsed() { return g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0; }

// The default of box `box` copied into duct `id` as the box's row says.
void CopyDefault(int box, Int id) {
    switch (box) {
        case 0:
            if (FnIsBranchEntry(id)) {
                g.Qinput[id] = g.DefaultMinimumAirflow;
                g.Qdry[id] = g.DefaultMinimumAirflow;
            }
            break;
        case 1: g.Tdb[id] = g.Tdb[0]; break;
        case 2: g.H2O[id] = g.H2O[0]; break;
        case 3:
            // Behind an air-cleaning device the dust is gone: a lower
            // transport velocity will do.
            g.Vt[id] = g.Vt[0];
            if (FnIsDownstreamOfAirCleaner(id) && g.Vt[0] >= kCleanerShareFromFpm)
                g.Vt[id] = std::floor(kDownstreamOfCleanerShare * g.Vt[0] / 100) * 100;
            break;
        case 4: g.Fhood[id] = g.Fhood[0]; break;
        case 5: g.Fslot[id] = g.Fslot[0]; break;
        case 6: g.Ga[id] = g.Ga[0]; break;
        case 7: g.Length[id] = g.Length[0]; break;
        case 11: g.Fel[id] = g.Fel[0]; break;
        case 12: (void)GiveLateralAngle(id, g.LateralAngle[0]); break;
        case 13: g.Roughness[id] = g.Roughness[0]; break;
        case 14: g.Qinputbasis[id] = g.Qinputbasis[0]; break;
        default: break;
    }
}

// The default entry coefficient given while measured values are used, each
// duct with a coefficient of its own (a hood, the duct after a device) as a
// design value given there is (DesignGivenInModes): a hood whose
// coefficient its measured static pressure formed keeps it, and is named.
std::string GiveEntryCoefficientInModes() {
    // A duct the computation gives no coefficient (one computed as a duct,
    // neither a hood end nor the duct after a device) has none in its
    // design either: it takes the default as outside the modes, and the
    // next recompute clears it.
    const auto ownCoefficient = [](Int id) {
        return FnIsBranchEntry(id) != 0 || (g.UPcoll[id] > 0 && g.AirCleanerNo[g.UPcoll[id]] > 0) ||
               g.AirCleanerNo[id] > 0 || id == kFanId;
    };
    return GiveTheDefaultWhereTheRuleTakesIt(
        false, "hood entry coefficient",
        [](Int id, const std::string& what) {
            const DesignGivenInModes given(id);
            CopyDefault(4, id);
            const std::string refused = given.Refusal(what);
            given.PutBack();
            return refused;
        },
        [&ownCoefficient](Int id) {
            if (!ownCoefficient(id)) {
                const DesignGivenInModes given(id);
                CopyDefault(4, id);
                given.LeaveOutOfDesign();
                return;
            }
            DesignGivenInModes given(id);
            CopyDefault(4, id);
            // Refused where the hood was asked already: nowhere else.
            if (!given.Take("").empty()) given.PutBack();
        });
}

// What box `box` gives the ducts, by the rule that decides it for each:
// while measured values are used a hood's airflow and basis are given as
// any airflow input is (TakeHoodAirflowInput), and its dry bulb and
// humidity ratio as a typed one is, refused where the hood computes with
// the air measured there (the design air kept for it comes back when the
// modes end, and a default taken meanwhile would be lost without a word).
// What tells of the hoods that kept their own.
std::string GiveTheDefault(int box) {
    const auto copy = [box](Int id) { CopyDefault(box, id); };
    if (MeasuredValuesUsed()) {
        switch (box) {
            case 0:
                return GiveHoodsTheDefaultInModes({HoodAirflowInput::Kind::Airflow, g.DefaultMinimumAirflow},
                                                  "airflow");
            case 14:
                return GiveHoodsTheDefaultInModes({HoodAirflowInput::Kind::Basis, double(g.Qinputbasis[0])},
                                                  "basis of airflow input");
            case 1:
            case 2:
                return GiveTheDefaultWhereTheRuleTakesIt(false, box == 1 ? "dry bulb temperature" : "humidity ratio",
                                                         FnAirInModesRefusal, copy);
            case 4: return GiveEntryCoefficientInModes();
            default: break;
        }
    }
    for (Int id = 1; id <= 1001; ++id)
        if (g.IdInUse[id]) copy(id);
    return "";
}

}  // namespace

std::string OverwriteDuctsWithDefault(int box) {
    if (box == 8 || box == 9 || box == 10) return "";
    // The row as the recompute completes it, which a save writes: an emptied
    // target velocity is the program's 3000 fpm, not 0 in every duct.
    CompleteDefaultsRow();
    const std::string told = GiveTheDefault(box);
    // What a duct keeps of the default is what the open of the project's
    // file gives it: the preparation it runs decides, so that a duct that
    // takes no such value (the fan has no gauge, a duct continuing its
    // downstream duct straight enters at the angle of its branches) takes
    // none, and the project is the one its save reopens. A duct whose
    // inputs cannot be completed is the next recompute's to tell.
    (void)PrepareProjectInputs();
    return told;
}

void PrepareDefaultsTemplate() {
    if (g.Fhood[0] == 0) g.Fhood[0] = 1.25f;
    if (g.Roughness[0] == 0) g.Roughness[0] = 0.0004f;
}

void EnsureDefaultTargetVelocity() {
    if (g.Vt[0] == 0) SetTargetVelocity(kDefaultVelocityFpm);
}

void CompleteDefaultsRow() {
    PrepareDefaultsTemplate();
    EnsureDefaultTargetVelocity();
}

void SetDefaultGauge(Int gauge) {
    g.Ga[0] = gauge;
    g.DefaultGauge = gauge;
}

std::string FnGaugeText(Int gauge) { return Str(static_cast<int>(gauge)) + " ga"; }

}  // namespace tml
