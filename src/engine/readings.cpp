#include "engine/readings.h"

#include <cmath>

#include "engine/airflowbasis.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

constexpr Int kNone = 0, kVelocity = 5, kPressure = 7;
constexpr Int kVarVmeas = 310, kVarMeasSPh = 338, kVarMeasSPend = 339;
constexpr Int kVarHumidityRatio = 343, kVarTemperature = 344;
// A velocity pressure of 5 in. w.g. or more is no reading of a duct: it is a
// typing error (standard air at 9000 fpm).
constexpr Single kLargestVelocityPressure = 5;

bool IsPressure(Reading r) {
    return r == Reading::HoodStaticPressure || r == Reading::EndStaticPressure || r == Reading::VelocityPressure;
}

// The derivation reads these at hoods alone.
bool IsHoodsOnly(Reading r) { return r != Reading::EndStaticPressure && r != Reading::VelocityPressure; }

Int UnitKindOf(Reading r) {
    if (IsPressure(r)) return kPressure;
    return r == Reading::Velocity ? kVelocity : kNone;
}

// The variable that judges the reading (none for a velocity pressure).
Int VariableOf(Reading r) {
    switch (r) {
        case Reading::HoodStaticPressure: return kVarMeasSPh;
        case Reading::EndStaticPressure: return kVarMeasSPend;
        case Reading::Velocity: return kVarVmeas;
        case Reading::Temperature: return kVarTemperature;
        case Reading::HumidityRatio: return kVarHumidityRatio;
        case Reading::VelocityPressure: return 0;
    }
    return 0;
}

// The number a text the refusal takes stands for (an emptied cell is 0): a
// pressure's magnitude.
Single TypedNumber(Reading r, const std::string& typed) {
    const double value = FnReadTypedNumber(FnReadingNumberText(r, typed), true).value_or(0);
    return static_cast<Single>(IsPressure(r) ? std::fabs(value) : value);
}

// A measured air state is kept under the duct's own rules for its air: the
// temperature held to what the air's properties take, the humidity ratio
// capped (with the message) for the measured temperature where there is
// one. The duct's design temperature and humidity ratio stay as they were.
// The typed number is in the display unit; the result is inch-pound.
Single AssignMeasuredAir(Int varNo, Int id, Single typed) {
    const Single designTdb = g.Tdb[id];
    const Single designH2O = g.H2O[id];
    if (varNo == kVarHumidityRatio && g.MeasTdb[id] != 0) g.Tdb[id] = g.MeasTdb[id];
    // A measured temperature asks no cap of the design's humidity ratio.
    if (varNo == kVarTemperature) g.H2O[id] = 0;
    Single value = typed;
    Single display = typed;
    AssignValueToVariableNo(varNo, id, value, display);
    g.Tdb[id] = designTdb;
    g.H2O[id] = designH2O;
    return value;
}

// Whether the text typed is no reading: an emptied cell, or 0, but for a
// temperature of 0 degrees C, which is one.
bool IsNoReading(Reading r, const std::string& typed) {
    const std::string number = FnReadingNumberText(r, typed);
    if (number.find_first_not_of(" \t") == std::string::npos) return true;
    return FnReadTypedNumber(number, true) == 0.0 && !(r == Reading::Temperature && g.SIUnits != 0);
}

}  // namespace

std::optional<Reading> FnReadingOfVariable(Int varNo) {
    switch (varNo) {
        case kVarMeasSPh: return Reading::HoodStaticPressure;
        case kVarMeasSPend: return Reading::EndStaticPressure;
        case kVarVmeas: return Reading::Velocity;
        default: return std::nullopt;
    }
}

std::string FnReadingNumberText(Reading reading, const std::string& typed) {
    return FnNumberTextWithoutUnit(typed, UnitKindOf(reading));
}

std::string FnReadingRefusal(Reading reading, Int id, const std::string& header, const std::string& typed) {
    const std::string what = header + " of duct " + std::to_string(id);
    const std::string number = FnReadingNumberText(reading, typed);
    if (!FnReadTypedNumber(number, true)) return FnNoNumberMessage(typed, what);
    // No reading: whatever the duct holds goes.
    if (IsNoReading(reading, typed)) return {};
    const Single value = TypedNumber(reading, typed);
    if (reading == Reading::VelocityPressure) {
        if (value / FnUnitFactor(kPressure) < kLargestVelocityPressure) return {};
        return FnNotStoredMessage(what, FnLimitsText(std::nullopt, kLargestVelocityPressure, kPressure), typed);
    }
    if (value < 0 && FnCannotBeNegative(VariableOf(reading), id)) return FnNegativeMessage(typed, what);
    if (IsHoodsOnly(reading) && (id < 1 || id > kMaxDuctId || FnIsBranchEntry(id) == 0))
        return "Only a hood, the open end of a branch duct, takes a value under \"" + header + "\": " +
               FnDuctTypeNameAndId(id) + " is no hood. Nothing was stored: " + what + " stays as it was.";
    if (reading == Reading::Velocity) return FnVelocityReadingRefusal(id, value, what);
    return {};
}

ReadingVerdict StoreReading(Reading reading, Int id, const std::string& typed, Single* traversePoint) {
    ReadingVerdict judged;
    const Single number = TypedNumber(reading, typed);
    switch (reading) {
        case Reading::VelocityPressure:
            if (traversePoint != nullptr) *traversePoint = number / FnUnitFactor(kPressure);
            return judged;
        case Reading::Temperature:
        case Reading::HumidityRatio: {
            Single& measured = reading == Reading::Temperature ? g.MeasTdb[id] : g.MeasHumRat[id];
            measured = IsNoReading(reading, typed) ? Single(0) : AssignMeasuredAir(VariableOf(reading), id, number);
            // 0 is no measurement, which nobody judges.
            if (measured != 0) judged.verdict = FnMeasuredAirVerdict(reading, id, measured, judged.message);
            return judged;
        }
        default: {
            const Int varNo = VariableOf(reading);
            Single value = number, display = number;
            AssignValueToVariableNo(varNo, id, value, display);
            CheckInputValue(id, judged.verdict, value, varNo, judged.message);
            return judged;
        }
    }
}

Int FnMeasuredAirVerdict(Reading reading, Int id, Single stored, std::string& message) {
    const Single designTdb = g.Tdb[id];
    const Single designH2O = g.H2O[id];
    const Int varNo = VariableOf(reading);
    if (varNo == kVarHumidityRatio) {
        if (g.MeasTdb[id] != 0) g.Tdb[id] = g.MeasTdb[id];
        g.H2O[id] = stored;
    } else {
        g.Tdb[id] = stored;
        g.H2O[id] = 0;
    }
    Int verdict = kVerdictOk;
    CheckInputValue(id, verdict, stored, varNo, message);
    g.Tdb[id] = designTdb;
    g.H2O[id] = designH2O;
    return verdict;
}

}  // namespace tml
