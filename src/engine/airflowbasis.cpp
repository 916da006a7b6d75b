#include "engine/airflowbasis.h"

#include <bit>
#include <cstdint>

#include "engine/density.h"
#include "engine/geometry.h"
#include "model/errors.h"
#include "model/keptdesign.h"
#include "model/units.h"
#include "model/tree.h"
#include "model/variables.h"

namespace tml {

namespace {

// The ratio the conversions of the basis divide by: an out-of-range one
// (a file's, a damaged altitude's) counts as sea level.
Single BarometricRatioInUse() { return g.BarometricRatio < 0.3 || g.BarometricRatio > 1.3 ? 1.0f : g.BarometricRatio; }

// The air's volume at the hood's density now, per standard volume, as the
// airflow screen's actual airflow forms it; where the site's air cannot be
// worked out (a project that cannot be computed, told elsewhere), at the
// density the hood holds.
Single ActualPerStandardNow(Int id) {
    try {
        return ActualPerStandardVolumeBy(id, AirflowDensity::Computed);
    } catch (const RuntimeError&) {
        return ActualPerStandardVolumeBy(id, AirflowDensity::AsHeld);
    }
}

// The standard airflow of an input airflow on a basis (0..2), at the
// barometric ratio and the actual per standard volume of the hood's air:
// the one conversion of every airflow given on a basis.
Single StandardAirflowOnBasis(Int basis, Single qInput, Single barometricRatio, Single actualPerStandard) {
    switch (basis) {
    case kBasisAltitude: return barometricRatio * qInput;
    case kBasisInDuct: return qInput / actualPerStandard;
    default: return qInput;
    }
}

// The standard airflow of an input airflow on a basis (0..2) now.
Single DryAirflowOnBasis(Int id, Int basis, Single qInput) {
    return StandardAirflowOnBasis(basis, qInput, BarometricRatioInUse(),
                                  basis == kBasisInDuct ? ActualPerStandardNow(id) : Single{1});
}

bool MeasuredModes() { return g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0; }

// Whether the hood end computes with an airflow the modes give it, not with
// its input airflow: while factors are derived every hood does; in measured
// mode a hood a derivation gave the basis of a measured velocity.
bool ComputesWithAirflowOfModes(Int id) {
    return g.ComputeFcorrNow != 0 || g.Qinputbasis[id] == kBasisMeasuredVelocity;
}

// The design the modes keep for the hood, where it gives an airflow on a
// basis; nullptr where it gives none (none kept; a hood made while factors
// were derived, kept with no airflow; or a design kept on the basis of a
// measured velocity: a project opened with factors from a file that kept no
// design, whose hoods keep the standard airflow they hold).
const DuctDesign* DesignGivingAirflow(Int id) {
    const DuctDesign& kept = g.KeptDuctDesign[id];
    if (!kept.kept || kept.Qinputbasis < kBasisDryAirNtp || kept.Qinputbasis > kBasisInDuct || !(kept.Qinput > 0))
        return nullptr;
    return &kept;
}

// The standard airflow a design kept on the basis of a measured velocity
// keeps (a project opened with factors from a file that kept no design:
// the airflow the hood was saved with), 0 where the hood has no such design.
Single StandardAirflowKeptOnMeasuredVelocity(Int id) {
    const DuctDesign& kept = g.KeptDuctDesign[id];
    return kept.kept && kept.Qinputbasis == kBasisMeasuredVelocity && kept.Qdry >= 0.1f ? kept.Qdry : Single{0};
}

// Whether the hood end computes in the modes with the airflow of its design
// (FnDesignAirflowInModes): while factors are derived, a hood without a
// velocity of its own but with an area and the airflow it had where the
// derivation started (a hood made since has none: its velocity read gives
// its airflow); in measured mode, a hood no velocity was read for nor
// carried to that a derivation gave the basis of a measured velocity.
bool ComputesWithDesignAirflow(Int id) {
    // A hood read with a velocity when a file saved while deriving by a
    // version that kept no design was opened has no airflow of the start:
    // its velocity emptied, the standard airflow it was saved with, which
    // its design keeps, is its airflow all the same.
    if (g.ComputeFcorrNow != 0)
        return g.Vmeas[id] < 0.1f && g.Area[id] > 0 &&
               (g.QdryAtDerivationStart[id] >= 0.1f || StandardAirflowKeptOnMeasuredVelocity(id) > 0);
    // A velocity of its own tells most hoods apart before one carried to it.
    return g.UseMeasuredValues != 0 && g.Qinputbasis[id] == kBasisMeasuredVelocity && g.Vmeas[id] < 0.1f &&
           !FnHoodVelocityRead(id);
}

// While factors are derived, a hood computing with the airflow of its
// design takes it as its standard airflow and airflow 303, and the airflow
// in the duct it gives as its input airflow, on the basis of a measured
// velocity, its design kept first. Left on its own basis, that airflow
// would be read as given on it once the derivation is over: in measured
// mode the hood computed with it (1,229.75 in the duct taken as 1,229.75 of
// dry air at NTP where the design gave 1,200).
void TakeDesignAirflowWhileDeriving(Int id, Single actualPerStandard) {
    KeepDesignOfDuct(id);
    const Single qDry = FnDesignAirflowInModes(id, actualPerStandard, g.QdryAtDerivationStart[id]);
    // The airflow it keeps from here on, which its save writes and the
    // open of that save gives it again.
    if (g.QdryAtDerivationStart[id] < 0.1f) g.QdryAtDerivationStart[id] = qDry;
    g.Qdry[id] = qDry;
    g.Qvar303[id] = qDry;
    g.Qinput[id] = actualPerStandard * qDry;
    g.Qinputbasis[id] = kBasisMeasuredVelocity;
}

}  // namespace

bool FnAirflowWorkedOutFromKeptDesign(Int id) {
    return id >= 1 && id <= kMaxDuctId && FnIsBranchEntry(id) != 0 && ComputesWithDesignAirflow(id) &&
           DesignGivingAirflow(id) != nullptr;
}

void TakeDesignAirflowOfHoodLeftOut(Int id) {
    if (g.ComputeFcorrNow == 0 || g.MeasSPend[id] != 0 || FnIsBranchEntry(id) == 0 || !ComputesWithDesignAirflow(id))
        return;
    // The site's pressure as a refresh of the hood's density forms it: the
    // altitude may have changed since the last one.
    ComputeUsableBarometricRatio();
    TakeDesignAirflowWhileDeriving(id, ActualPerStandardVolumeAt(id, FnDensityFactor(id)));
}

Single FnDesignAirflowInModes(Int id, Single actualPerStandard, Single held) {
    const DuctDesign* design = DesignGivingAirflow(id);
    if (design == nullptr) {
        const Single kept = StandardAirflowKeptOnMeasuredVelocity(id);
        return kept > 0 ? kept : held;
    }
    return StandardAirflowOnBasis(design->Qinputbasis, design->Qinput, g.BarometricRatio, actualPerStandard);
}

void ComputeAirflowsFromInputBasis(Int id, Single& qAltitude, Single& qDuct) {
    Int collin = 0, upLeft = 0, dnRt = 0;
    Flag isBranchEntry = 0, isAirCleaner = 0, fedByAirCleaner = 0, isFan = 0, spare = 0, onSingleRun = 0,
         isJunction = 0;
    GetJunctionInfo(id, collin, upLeft, dnRt, isBranchEntry, isAirCleaner, fedByAirCleaner, isFan, spare,
                    onSingleRun, isJunction);
    g.BarometricRatio = BarometricRatioInUse();
    // The velocity computation refreshes the density factor first thing.
    ComputeVelocityAndVP(id);

    // The density factor has just held BarometricRatio at 0.4 or above. A
    // refresh right after the velocity computation would change nothing:
    // the volume ratio is formed at the density factor as it stands.
    const Single actualPerStandard = ActualPerStandardVolumeAt(id, FnDensityFactor(id));
    Single& qDry = g.Qdry[id];
    const Single qDryBefore = qDry;
    bool velocityMoved = false;
    if (!isBranchEntry) {
        g.Qinput[id] = 0;
        qAltitude = qDry / g.BarometricRatio;
        qDuct = actualPerStandard * qDry;
    } else if (g.ComputeFcorrNow != 0 && ComputesWithDesignAirflow(id)) {
        // A hood read without a velocity computes with the airflow of its
        // design, the model the derivation starts from, worked out from the
        // design's inputs as they stand: none (then the default airflow the
        // next recompute fills in) or an earlier derivation's would give the
        // same readings other factors, and a dry bulb, humidity or altitude
        // typed meanwhile would count only when the modes end. A project
        // opened while factors are derived from a file that kept no design
        // starts from the airflow it was saved with. A hood made since the
        // derivation started has none: its velocity read, none, gives its
        // airflow.
        TakeDesignAirflowWhileDeriving(id, actualPerStandard);
        qAltitude = qDry / g.BarometricRatio;
        qDuct = g.Qinput[id];
    } else if (g.ComputeFcorrNow != 0) {
        if (g.Area[id] > 0) {
            g.Qinput[id] = g.Vmeas[id] * g.Area[id];
            qDuct = g.Qinput[id];
            qDry = g.Qinput[id] / actualPerStandard;
            qAltitude = qDry / g.BarometricRatio;
            g.Qvar303[id] = qDry;
            g.Vint[id] = g.Vmeas[id];
            // The velocity is formed anew from this airflow alone: the
            // scaled airflow is only ever raised, and a duct that carried
            // more before (a main cut off from its hoods, which has none
            // now) kept the velocity of its old airflow.
            g.Qscaled[id] = 0;
            velocityMoved = true;
        }
    } else {
        switch (g.Qinputbasis[id]) {
        case kBasisDryAirNtp:
            qDry = g.Qinput[id];
            qAltitude = qDry / g.BarometricRatio;
            qDuct = actualPerStandard * qDry;
            break;
        case kBasisAltitude:
            qAltitude = g.Qinput[id];
            qDry = g.BarometricRatio * g.Qinput[id];
            qDuct = actualPerStandard * qDry;
            break;
        case kBasisInDuct:
            qDuct = g.Qinput[id];
            qDry = g.Qinput[id] / actualPerStandard;
            qAltitude = qDry / g.BarometricRatio;
            break;
        default:
            // A measured velocity set the standard airflow elsewhere: it is
            // kept, and shown on the other two bases as any hood's is. In
            // measured mode a hood read without a velocity computes with the
            // airflow of its design, worked out from the design's inputs as
            // they stand, as outside the modes (where the modes keep none
            // that gives an airflow, with the standard airflow it holds).
            if (ComputesWithDesignAirflow(id)) qDry = FnDesignAirflowInModes(id, actualPerStandard, qDry);
            qAltitude = qDry / g.BarometricRatio;
            qDuct = actualPerStandard * qDry;
            break;
        }
    }
    // The velocity follows the new airflow; computed again from the same
    // inputs it would rewrite the same values.
    if (velocityMoved || std::bit_cast<std::uint32_t>(qDry) != std::bit_cast<std::uint32_t>(qDryBefore))
        ComputeVelocityAndVP(id);
}

Single FnQinputOnShownBasis(Int id) {
    if (id == 0) return g.DefaultMinimumAirflow;
    // Only a hood end is given an airflow (the conversion clears any other's).
    if (FnIsBranchEntry(id) == 0) return 0;
    const Int shown = FnAirflowBasisOfId(id);
    // A hood that computes with the airflow of its design shows the design's
    // airflow beside the design's basis, as it was given: its standard
    // airflow on that basis would be a number nobody gave, which moves with
    // the air and the pressures.
    if (ComputesWithDesignAirflow(id))
        if (const DuctDesign* design = DesignGivingAirflow(id); design != nullptr && design->Qinputbasis == shown)
            return design->Qinput;
    // A hood that computes with an airflow of the modes holds in its input
    // airflow the airflow in the duct that airflow gives, whatever basis it
    // keeps (a hood left out of a derivation keeps the design's): beside a
    // basis other than the measured velocity stands its standard airflow on
    // that basis.
    const bool inputIsInDuct =
        MeasuredModes() && ComputesWithAirflowOfModes(id) && shown != kBasisMeasuredVelocity;
    if (shown == g.Qinputbasis[id] && !inputIsInDuct) return g.Qinput[id];
    return FnInputAirflowOnBasis(id, shown, g.Qdry[id]);
}

Single FnInputAirflowOnBasis(Int id, Int basis, Single qDry) {
    switch (basis) {
    case kBasisAltitude: return qDry / BarometricRatioInUse();
    case kBasisInDuct: return ActualPerStandardNow(id) * qDry;
    default: return qDry;
    }
}

bool FnHoodAirflowIsDesignInModes(Int id) {
    return MeasuredModes() && id >= 1 && id <= kMaxDuctId && g.IdInUse[id] != 0 && FnIsBranchEntry(id) != 0 &&
           !FnHoodVelocityRead(id);
}

std::string FnVelocityReadingRefusal(Int id, double velocity, const std::string& what) {
    if (velocity <= 0 || id < 1 || id > kMaxDuctId || FnIsBranchEntry(id) == 0) return "";
    if (!FnSectionHasNoSize(g.Shape[id], g.Dia[id], g.Width[id])) return "";
    const std::string hood = "hood " + std::to_string(id);
    return "The velocity read at " + hood + " gives its airflow over its section, and " + hood +
           " has no size yet. Nothing was stored: " + what + " stays as it was. Give " + hood +
           " its size (Dia, and Width for a rectangular or flat oval hood), then type its velocity.";
}

std::string FnAirInModesRefusal(Int id, const std::string& what) {
    if (!FnHoodAirIsMeasured(id)) return "";
    const std::string hood = "hood " + std::to_string(id);
    return "While measured values are used, the air of " + hood +
           " is the air measured there (its temperature and humidity ratio on the measured values screen). "
           "Nothing was stored: " + what +
           " stays as it was. Change the measured values, or stop using measured values to change the design "
           "air of " + hood + ".";
}

namespace {

using InputKind = HoodAirflowInput::Kind;

// The airflow in the duct (cfm) of the hood's take-off with the input given,
// 0 where it does not have both its diameter and its velocity.
Single TakeoffAirflowWith(Int id, const HoodAirflowInput& input) {
    double diameter = g.TakeoffDiameter[id], velocity = g.TakeoffVelocity[id];
    if (input.kind == InputKind::TakeoffDiameter) diameter = input.value;
    if (input.kind == InputKind::TakeoffVelocity) velocity = input.value;
    if (!(diameter > 0 && velocity > 0)) return 0;
    const double r = diameter / 24.0;
    return static_cast<Single>(kPi * r * r * velocity);
}

// A take-off emptied makes no airflow; one given makes the airflow in the
// duct once the other value is given too.
bool MakesAirflow(const HoodAirflowInput& input) {
    if (input.kind == InputKind::Airflow || input.kind == InputKind::Basis) return true;
    return input.value > 0;
}

// Whether the input is the basis the duct's label shows already.
bool PicksTheBasisShown(Int id, const HoodAirflowInput& input) {
    return input.kind == InputKind::Basis && input.value == double(FnAirflowBasisOfId(id));
}

// An airflow as a message quotes it: its unit, no leading blank.
std::string QuotedAirflow(Single cfm) {
    std::string airflow = FnFormatValue(cfm, 7, 6, true);
    airflow.erase(0, airflow.find_first_not_of(' '));
    return airflow;
}

}  // namespace

std::string FnHoodAirflowInputRefusal(Int id, const HoodAirflowInput& input, const std::string& what,
                                      bool toTheDesign) {
    if (id < 1 || id > kMaxDuctId || FnIsBranchEntry(id) == 0 || !MakesAirflow(input)) return "";
    // The basis the hood's label shows picked again changes nothing, which
    // is no input to refuse; given to every hood's design, it reaches no
    // design the modes carry on another basis.
    if (PicksTheBasisShown(id, input) &&
        !(toTheDesign && MeasuredModes() && ComputesWithAirflowOfModes(id) && !FnHoodAirflowIsDesignInModes(id)))
        return "";
    const std::string hood = "hood " + std::to_string(id);
    // The basis the input gives the hood, where it gives one.
    const Int basis = input.kind == InputKind::Basis ? static_cast<Int>(input.value)
                      : input.kind == InputKind::Airflow ? input.basis
                                                         : Int{-1};
    if (!MeasuredModes()) {
        const Int on = basis >= 0 ? basis : g.Qinputbasis[id];
        if (input.kind != InputKind::Airflow || on != kBasisMeasuredVelocity) return "";
        // The hood keeps the standard airflow it holds: no recompute forms
        // it from the input airflow on this basis. Taken as the airflow in
        // the duct, a typed airflow would move with the density it brings
        // about, and typed again would not give the same project.
        return "The airflow of " + hood + " is based on a measured velocity: the hood keeps the airflow it has (" +
               QuotedAirflow(g.Qdry[id]) + " of dry air at NTP), and an airflow typed for it would count nowhere. "
               "Nothing was stored: " + what + " stays as it was. Give " + hood +
               " another basis of airflow input (dry air at NTP, Qaltitude or Q in duct), then type its airflow.";
    }
    if (FnHoodAirflowIsDesignInModes(id)) {
        // Its airflow is its design airflow, which the label shows on the
        // design's basis: a measured velocity it has none of would give it
        // none, and the label would go on showing the design's.
        if (basis == kBasisMeasuredVelocity)
            return "No velocity was read for " + hood + ": while measured values are used its airflow is its "
                   "design airflow, and no measured velocity gives it one. Nothing was stored: " + what +
                   " stays as it was. Give the design airflow of " + hood +
                   " on another basis (dry air at NTP, Qaltitude or Q in duct), or read a velocity for it on the "
                   "measured values screen.";
        // A hood made while factors are derived has the airflow of its
        // velocity, none: a basis would give a design of no airflow, which
        // the next recompute prepares anew with the default airflow.
        if (input.kind == InputKind::Basis && FnQinputOnShownBasis(id) < 0.1f)
            return "The design airflow of " + hood + " is none yet, and a basis gives it none. Nothing was "
                   "stored: " + what + " stays as it was. Give " + hood +
                   " its airflow (or its take-off's diameter and velocity) first, then its basis.";
        return "";
    }
    // In measured mode before a derivation the hood computes with its input
    // airflow, as in the design.
    if (!ComputesWithAirflowOfModes(id)) return "";
    return "While measured values are used, the airflow of " + hood + " is the one its measured velocity gives (" +
           QuotedAirflow(FnQinputOnShownBasis(id)) + ", " + FnQinputBasisTextForId(id) + "). Nothing was stored: " +
           what + " stays as it was. Change the velocity on the measured values screen, or stop using measured "
           "values to change the design airflow of " + hood + ".";
}

void TakeHoodAirflowInput(Int id, const HoodAirflowInput& input) {
    if (PicksTheBasisShown(id, input)) return;
    const bool hood = id >= 1 && id <= kMaxDuctId && FnIsBranchEntry(id) != 0;
    // The hood's design airflow in the modes is given on the basis its label
    // shows, and a basis picked keeps the airflow shown beside the label.
    const bool design = hood && FnHoodAirflowIsDesignInModes(id);
    Single qInput = design ? FnQinputOnShownBasis(id) : g.Qinput[id];
    Int basis = design ? FnAirflowBasisOfId(id) : g.Qinputbasis[id];
    switch (input.kind) {
    case InputKind::Airflow:
        qInput = static_cast<Single>(input.value);
        if (input.basis >= 0) basis = input.basis;
        break;
    case InputKind::Basis: basis = static_cast<Int>(input.value); break;
    case InputKind::TakeoffDiameter:
    case InputKind::TakeoffVelocity: {
        const Single takeoff = TakeoffAirflowWith(id, input);
        (input.kind == InputKind::TakeoffDiameter ? g.TakeoffDiameter[id] : g.TakeoffVelocity[id]) =
            static_cast<Single>(input.value);
        // A take-off of given diameter and velocity carries its airflow in
        // the duct itself; only a hood end is given one.
        if (!hood || takeoff <= 0) return;
        qInput = takeoff;
        basis = kBasisInDuct;
        break;
    }
    }
    if (!design) {
        g.Qinput[id] = qInput;
        g.Qinputbasis[id] = basis;
        return;
    }
    // The design is kept where the modes write over the hood's own inputs
    // (while factors are derived, or once a derivation gave it the basis of
    // a measured velocity), and given back when they end; elsewhere its own
    // inputs hold it, and the design kept too where the modes keep one.
    DuctDesign& kept = g.KeptDuctDesign[id];
    const bool ownInputsWrittenOver = ComputesWithAirflowOfModes(id);
    if (!ownInputsWrittenOver) {
        g.Qinput[id] = qInput;
        g.Qinputbasis[id] = basis;
    }
    if (ownInputsWrittenOver) KeepDesignOfDuct(id);
    if (!kept.kept) return;
    const Single qDry = DryAirflowOnBasis(id, basis, qInput);
    kept.Qinput = qInput;
    kept.Qinputbasis = basis;
    kept.Qdry = qDry;
    if (!ownInputsWrittenOver) return;
    // The hood computes as the modes compute a hood read without a velocity:
    // the standard airflow its design gives (FnDesignAirflowInModes, which
    // each recompute works out again), carried on the basis of a measured
    // velocity, the airflow in the duct its input.
    g.Qinputbasis[id] = kBasisMeasuredVelocity;
    g.Qdry[id] = qDry;
    g.Qvar303[id] = qDry;
    g.Qinput[id] = ActualPerStandardNow(id) * qDry;
    // A hood made since the derivation started has an airflow from here on.
    if (g.ComputeFcorrNow != 0) g.QdryAtDerivationStart[id] = qDry;
}

void FormTakeoffAirflow(Int id) {
    if (id < 1 || id > kMaxDuctId || FnIsBranchEntry(id) == 0 || FnAirflowBasisOfId(id) != kBasisInDuct) return;
    // A hood that moves the airflow of its velocity in the modes takes no
    // airflow from its take-off.
    if (!FnHoodAirflowIsDesignInModes(id) && MeasuredModes() && ComputesWithAirflowOfModes(id)) return;
    // None to form, or formed already.
    const Single takeoff = TakeoffAirflowWith(id, {});
    if (takeoff <= 0 || std::bit_cast<std::uint32_t>(FnQinputOnShownBasis(id)) == std::bit_cast<std::uint32_t>(takeoff))
        return;
    TakeHoodAirflowInput(id, {HoodAirflowInput::Kind::TakeoffVelocity, g.TakeoffVelocity[id]});
}

}  // namespace tml
