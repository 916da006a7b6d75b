/*
 * Settles which conditions hold at the fan's inlet and outlet, compares the entered system-effect
 * coefficients with the recommended ones, handles the typed straight lengths and lays out the
 * fan's tables. FnFanConditionsInUse is the centre: it corrects and completes a copy of the stored
 * conditions, and the note and the proposal texts work from that copy. A stored 0 means "never
 * set" throughout, so proposals are worked out afresh and not written back. StoreFanStraightLength
 * is the one function here that assigns to the store; when it returns true,
 * FnStraightLengthCutText words what happened and must be called after it.
 */
#include "engine/fanconditions.h"

#include <cmath>

#include "engine/density.h"
#include "engine/fanmatch.h"
#include "engine/systemeffects.h"
#include "model/elbows.h"
#include "model/store.h"
#include "model/temperature.h"
#include "model/textutil.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

// The position in the list is the condition code. FnFanConditionsInUse relies on 0 being straight,
// 2 the expansion and 3 the contraction, and on 4 being the last code, so a change here must be
// made there too.
const char* const kFanInletConditionNames[5] = {"Straight", "Elbow near inlet", "Expansion near inlet",
                                                 "Contraction near inlet", "Other inlet condition"};
// Codes 0 to 6 by position; a name added here also needs the upper limit in FnFanConditionsInUse
// raised, or its code would be read as straight.
const char* const kFanOutletConditionNames[7] = {"Straight duct",
                                                  "No duct",
                                                  "Elbow in direction of scroll",
                                                  "Elbow opposite to scroll",
                                                  "Elbow back towards inlet",
                                                  "Elbow in same direction as inlet",
                                                  "Other"};

namespace {

// Unit kinds as FnFormatValue and FnUnitLabel take them; the tables below pass 0 for a number that
// needs none.
constexpr Int kUnitAirflow = 6;
constexpr Int kUnitPressure = 7;
constexpr Int kUnitSmallLength = 2;
constexpr Int kUnitTemperature = 20;

// Area of the duct feeding the fan-inlet duct (the defaults row without one).
Single FeedingArea() { return g.Area[g.UPcoll[kFanInletId]]; }

// Whether a duct feeds the fan-inlet duct: without one the areas tell
// nothing of what lies ahead of the fan inlet.
bool HasFeedingDuct() { return g.UPcoll[kFanInletId] > 0; }

// The 90-degree elbows are taken to cut the duct into equal pieces, one more than there are
// elbows: 20 ft with 3 elbows gives 5 ft. Elbows of other angles are not counted, and a duct
// without elbows gives its whole length.
Single StraightLengthOf(Int id) { return g.Length[id] / static_cast<Single>(g.NEL90[id] + 1); }

// |recommended - typed| above 0.101 counts, unless the typed coefficient is
// positive and within 11 % of the recommended one.
bool Differs(Single recommended, Single typed) {
    // Recommended 2.2 against typed 2.0 differs by 0.2, but that is 10 % of the typed value and
    // passes; 0.5 against 0.3 also differs by 0.2, which is 67 %, and counts.
    const double difference = std::fabs(double(recommended) - typed);
    if (difference <= 0.101) return false;
    // The test for a typed value of 0 or less stands first, which also keeps the division away
    // from zero.
    return typed <= 0 || difference / typed > 0.11;
}

std::string Number(float value, int width, Int unitKind) { return FnFormatValue(value, width, unitKind); }

}  // namespace

bool FnFanInletExpansion() { return double(FeedingArea()) * 1.05 < g.Area[kFanInletId]; }

// The mirror case: with 1.00 ahead, 0.94 is a contraction and 0.96 is not. Between the two
// thresholds neither function returns true.
bool FnFanInletContraction() { return double(FeedingArea()) * 0.95 > g.Area[kFanInletId]; }

bool FnFanInletAreasTell() { return HasFeedingDuct(); }

// "First" means the largest angle present, not the first elbow along the duct: two 45s and one 90
// give 90. The table must therefore stay in falling order. 0 means no elbow of these angles.
Int FnFirstElbowTurn(Int id) {
    const struct {
        Int angle;
        // A reference, so that building the table does not copy six whole columns of the store.
        const Duct1002<Int>& count;
    } turns[] = {{90, g.NEL90}, {75, g.NEL75}, {60, g.NEL60}, {45, g.NEL45}, {30, g.NEL30}, {15, g.NEL15}};
    for (const auto& t : turns)
        if (t.count[id] > 0) return t.angle;
    return 0;
}

FanConditions FnFanConditionsInUse() {
    FanConditions f = FnStoredFanConditions();
    // A code outside the choices (only a damaged file holds one) counts as
    // straight.
    if (f.inletCondition < 0 || f.inletCondition > 4) f.inletCondition = 0;
    if (f.outletCondition < 0 || f.outletCondition > 6) f.outletCondition = 0;
    // An expansion or contraction the areas no longer show counts as the
    // one they show, or straight. Only the user knows what stands ahead of a
    // fan-inlet duct fed by none.
    if (HasFeedingDuct()) {
        // Only codes 2 and 3 are held against the areas. A stored expansion with 1.00 ahead and
        // 0.90 at the fan inlet becomes a contraction; with equal areas it becomes straight.
        const bool expansion = FnFanInletExpansion();
        const bool contraction = FnFanInletContraction();
        if (f.inletCondition == 2 && !expansion) f.inletCondition = contraction ? 3 : 0;
        else if (f.inletCondition == 3 && !contraction) f.inletCondition = expansion ? 2 : 0;
    }
    // Values never set (0): the program's proposals.
    if (f.inletStraightLength == 0) f.inletStraightLength = StraightLengthOf(kFanInletId);
    // As 0 stands for "not set", a length of 0 cannot be told from no entry and gets the proposal.
    if (f.outletStraightLength == 0) f.outletStraightLength = StraightLengthOf(kFanOutletId);
    if (f.inletElbowRD == 0) f.inletElbowRD = 2.0f;
    if (f.inletElbowSections == 0) f.inletElbowSections = 3;
    if (f.blastRatio == 0) f.blastRatio = 1.0f;
    // Stays 0 where the duct has no elbow to propose.
    if (f.inletElbowTurn == 0) f.inletElbowTurn = FnFirstElbowTurn(kFanInletId);
    if (f.outletElbowTurn == 0) f.outletElbowTurn = FnFirstElbowTurn(kFanOutletId);
    return f;
}

// Gives one note at most, the inlet before the outlet: the outlet is compared only when the inlet
// coefficient lies within 0.101 of the entered one.
std::string FnFanConditionNote() {
    const FanConditions conditions = FnFanConditionsInUse();
    const Single inlet = FnSystemEffectCoefficient(kFanInletId, conditions);
    if (std::fabs(double(inlet) - g.Finlet) > 0.101)
        return Differs(inlet, g.Finlet) ? "Note that recommended Finlet<> inputted Finlet" : "";
    if (Differs(FnSystemEffectCoefficient(kFanOutletId, conditions), g.Foutlet))
        return "Note that recommended Foutlet<> inputted Foutlet";
    return "";
}

namespace {

// A straight length as typed, without the "ft" the box shows after it.
std::string LengthNumberText(std::string text) {
    // The text must be longer than the unit, so a bare "ft" is left whole and is then refused as
    // no number.
    auto endsWith = [&text](const std::string& unit) {
        return text.size() > unit.size() && text.compare(text.size() - unit.size(), unit.size(), unit) == 0;
    };
    // For text of blanks only, the search result plus one wraps to 0 and everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    for (const char* unit : {"feet", "ft.", "ft"}) {
        if (!endsWith(unit)) continue;
        text.erase(text.size() - std::string(unit).size());
        // One unit at most is removed: "12.5ft" becomes "12.5".
        break;
    }
    return text;
}

// A length in feet as the messages about straight lengths state it.
std::string LengthText(Single feet) { return CStr(feet) + " ft"; }

}  // namespace

std::string FnStraightLengthText(bool inlet) {
    const Single stored = inlet ? g.FanInletStraightLength : g.FanOutletStraightLength;
    return stored == 0 ? std::string() : CStr(stored);
}

// Gives the stored length where there is one, since the proposal only fills a 0.
std::string FnStraightLengthProposalText(bool inlet) {
    const FanConditions conditions = FnFanConditionsInUse();
    return CStr(inlet ? conditions.inletStraightLength : conditions.outletStraightLength);
}

std::string FnStraightLengthName(bool inlet) {
    return std::string("the straight length ") + (inlet ? "before" : "after") + " the fan";
}

// Text that is no number and a negative number both give no value; FnStraightLengthRefusal tells
// them apart.
std::optional<Single> FnTypedStraightLength(const std::string& text) {
    const std::optional<double> feet = FnReadTypedNumber(LengthNumberText(text), true);
    if (!feet || *feet < 0) return std::nullopt;
    return static_cast<Single>(*feet);
}

// Reads the text exactly as FnTypedStraightLength does, so that it has a message for just the
// entries that one rejects; change both together. The messages quote the text as typed, unit
// included.
std::string FnStraightLengthRefusal(bool inlet, const std::string& text) {
    const std::optional<double> feet = FnReadTypedNumber(LengthNumberText(text), true);
    if (!feet) return FnNoNumberMessage(text, FnStraightLengthName(inlet));
    if (*feet < 0) return FnNotStoredMessage(FnStraightLengthName(inlet), "0 ft or more", text);
    return {};
}

// True means the length was cut, not that it was stored. In a 6 ft duct "10 ft" stores 6 and
// returns true, "4" stores 4 and returns false, and unusable text also returns false but leaves
// the store alone. In a duct of length 0 a positive entry is cut to 0, which then counts as not
// set.
bool StoreFanStraightLength(bool inlet, const std::string& text) {
    const Int id = inlet ? kFanInletId : kFanOutletId;
    Single& length = inlet ? g.FanInletStraightLength : g.FanOutletStraightLength;
    const std::optional<Single> typed = FnTypedStraightLength(text);
    if (!typed) return false;
    length = *typed;
    if (!(g.Length[id] < length)) return false;
    length = g.Length[id];
    return true;
}

std::string FnStraightLengthCutText(bool inlet) {
    // A straight run cannot be longer than the duct it lies in; the user
    // most often has not given that duct its length yet.
    const Int id = inlet ? kFanInletId : kFanOutletId;
    // The store already holds the cut length here, so this is what was taken, not what was typed.
    const std::string stored = LengthText(inlet ? g.FanInletStraightLength : g.FanOutletStraightLength);
    return std::string("The straight length ") + (inlet ? "before" : "after") + " the fan cannot be longer than " +
           (inlet ? "the duct into the fan" : "the duct after the fan") + ", ID " + std::to_string(id) + ", " +
           LengthText(g.Length[id]) + " long: " + stored + " was taken.";
}

std::vector<std::vector<std::string>> FanInletOutletTable(AirflowDensity density) {
    struct Row {
        const char* name;
        float inlet, outlet;
        Int unitKind;   // of the number
        Int unitLabel;  // of the "Units" cell; 0 none
    };
    // Airflows are kept at standard volume; a factor of 1.1 actual per standard turns 1000 into
    // 1100. The inlet column takes its airflow from the fan's own row but the factor from the
    // fan-inlet duct.
    const Single qInlet = static_cast<Single>(double(ActualPerStandardVolumeBy(kFanInletId, density)) * g.Qint[kFanId]);
    const Single qOutlet =
        static_cast<Single>(double(ActualPerStandardVolumeBy(kFanOutletId, density)) * g.Qint[kFanOutletId]);
    // Static pressures are shown without their sign. The temperature arrives ready for display, so
    // its number gets unit kind 0 and only the label names a unit.
    const Row rows[] = {
        {"Qact", qInlet, qOutlet, kUnitAirflow, kUnitAirflow},
        {"Qstd", g.Qint[kFanId], g.Qint[kFanOutletId], kUnitAirflow, kUnitAirflow},
        {"DenFact", g.DenF[kFanId], g.DenF[kFanOutletId], 0, 0},
        {"Tdb", FnTdbForDisplay(kFanId), FnTdbForDisplay(kFanOutletId), 0, kUnitTemperature},
        {"w", g.H2O[kFanId], g.H2O[kFanOutletId], 0, 0},
        {"SP", std::fabs(g.DuctSP[kFanId]), std::fabs(g.SPJ[kFanOutletId]), kUnitPressure, kUnitPressure},
        {"VP", g.VP[kFanId], g.VP[kFanOutletId], kUnitPressure, kUnitPressure},
        {"Dia", g.Dia[kFanId], g.Dia[kFanOutletId], kUnitSmallLength, kUnitSmallLength},
        {"Fsystem", g.Finlet, g.Foutlet, 0, 0},
    };
    std::vector<std::vector<std::string>> table{{"", "Inlet", "Outlet", "Units"}};
    for (const Row& r : rows)
        table.push_back({r.name, Number(r.inlet, 5, r.unitKind), Number(r.outlet, 5, r.unitKind),
                         r.unitLabel ? FnUnitLabel(r.unitLabel) : ""});
    return table;
}

std::vector<std::vector<std::string>> FanPressureTable(AirflowDensity density) {
    const Single q = static_cast<Single>(double(ActualPerStandardVolumeBy(kFanInletId, density)) * g.Qint[kFanId]);
    // One airflow serves both columns: only the pressures differ between "Actual" and "Table".
    const std::string airflow = Number(q, 6, kUnitAirflow);
    return {
        {"", "Actual", "Table", "Units"},
        {"Qact", airflow, airflow, FnUnitLabel(kUnitAirflow)},
        {"FanSP", Number(g.FanStaticPressure, 6, kUnitPressure), Number(g.FanStaticPressureTable, 6, kUnitPressure),
         FnUnitLabel(kUnitPressure)},
        {"FanTP", Number(g.FanTotalPressure, 6, kUnitPressure), Number(g.FanTotalPressureTable, 6, kUnitPressure),
         FnUnitLabel(kUnitPressure)},
    };
}

std::string FnFanPredictionText() {
    // Tested first, because a fan that cannot deliver gets neither a predicted airflow nor a
    // speed.
    if (FnFanCannotDeliver()) return kFanCannotDeliverText;
    if (g.SetAirflowsAtFanLevel != 0) return "Qpred= " + FnFormatValue(g.FanPredictedAirflow, 6, kUnitAirflow, true);
    return "Ideal RPM= " + FnFormatValue(g.FanRpmNeeded, 6);
}

}  // namespace tml
