#include "engine/hoods.h"

#include <cmath>

#include "engine/fanpressure.h"
#include "engine/geometry.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr Single kDefaultSlotVelocity = 2000;  // fpm
constexpr Single kDefaultSlotCoefficient = 1.78f;
// The slot height the input step gives a hood that has none (in.).
constexpr Single kDefaultInputSlotHeight = 0.5f;

// Fills the inputs a slot computation cannot do without.
void FillMissingSlotInputs(Int id) {
    // While correction factors are derived a hood carries the airflow
    // measured, none where none was (its slots are not computed then): a
    // default given here, as the open runs it, reached the results of the
    // project opened but not of the one saved.
    if (g.Qdry[id] == 0 && g.ComputeFcorrNow == 0) g.Qdry[id] = g.DefaultMinimumAirflow;
    if (g.Qscaled[id] == 0) g.Qscaled[id] = FnFanFlowScale(id) * g.Qdry[id];
    if (g.Vslot[id] == 0) g.Vslot[id] = g.Vslot[0];
    if (g.Vslot[id] == 0) g.Vslot[id] = kDefaultSlotVelocity;
    if (g.Fslot[id] == 0) g.Fslot[id] = g.Fslot[0];
    if (g.Nslot[id] == 0) g.Nslot[id] = 1;
    if (g.Lslot[id] == 0) g.Lslot[id] = 30;
}

// Derives the slot quantity the hood's code names from the scaled airflow.
// A given velocity is the velocity through the slots; a derived one is the
// actual velocity at site pressure.
void DeriveSlotQuantity(Int id) {
    switch (g.SlotComputedVariable[id]) {
    case kSlotNone:
        g.SlotArea[id] = 0;
        g.Vslot[id] = 0;
        g.SPslot[id] = 0;
        break;
    case kSlotLength:
        g.SlotArea[id] = g.Qscaled[id] / g.Vslot[id];
        if (g.Hslot[id] == 0) g.Hslot[id] = 1;
        g.Lslot[id] = 144 * g.SlotArea[id] / (g.Nslot[id] * g.Hslot[id]);
        break;
    case kSlotHeight:
        g.SlotArea[id] = g.Qscaled[id] / g.Vslot[id];
        if (g.Lslot[id] == 0) g.Lslot[id] = 30;
        g.Hslot[id] = 144 * g.SlotArea[id] / (g.Nslot[id] * g.Lslot[id]);
        break;
    default:
        if (g.Hslot[id] == 0) g.Hslot[id] = 1;
        if (g.Lslot[id] == 0) g.Lslot[id] = 30;
        g.SlotArea[id] = g.Nslot[id] * g.Lslot[id] * g.Hslot[id] / 144;
        if (g.SlotArea[id] == 0) g.SlotArea[id] = 0.2f;
        g.Vslot[id] = g.Qscaled[id] / g.SlotArea[id] / g.BarometricRatio;
        break;
    }
}

// A hood end still without a slot height (in practice one without slots)
// gets the height that carries its scaled airflow through its slots at the
// slot velocity, so the slot columns never show a zero dimension. One
// without a slot velocity (a hood without slots) takes the usual velocity
// for it and keeps none: a velocity kept here stood only until this step
// ran again and found the height given, and the project saved with it
// reopened without it. A hood that carries no air yet (one connected while
// correction factors are derived, before a velocity is read at it) takes
// the height the input step gives a hood without one: left at 0, the first
// edit of the hood in a duct table gave it that height, and a value typed
// and typed back changed the file opened.
void CompleteSlotHeight(Int id) {
    if (!(g.Hslot[id] == 0 && g.Lslot[id] > 0 && g.Nslot[id] > 0)) return;
    const Single velocity = g.Vslot[id] != 0 ? g.Vslot[id] : kDefaultSlotVelocity;
    g.Hslot[id] = 144 * g.Qscaled[id] / (velocity * g.Nslot[id] * g.Lslot[id]);
    if (g.Hslot[id] == 0) g.Hslot[id] = kDefaultInputSlotHeight;
}

}  // namespace

Single FnHoodEntryLoss(Int id) {
    Int collin, upLeft, dnRt;
    Flag branchEntry, airCleaner, fedByAirCleaner, fan, spare, singleRun, junction;
    GetJunctionInfo(id, collin, upLeft, dnRt, branchEntry, airCleaner, fedByAirCleaner, fan, spare,
                    singleRun, junction);
    if (!branchEntry && !fedByAirCleaner) return 0;
    return g.Fhood[id] * g.VP[id] + std::fabs(g.SPfixed[id]) + std::fabs(g.SPslot[id]);
}

void ApplySpecifiedHoodStaticPressure(Int id) {
    if (!(g.ExpectedSPH[id] > 0 && g.VP[id] > 0)) return;
    const Single fhood = (g.ExpectedSPH[id] - std::fabs(g.SPfixed[id]) - std::fabs(g.SPslot[id])) / g.VP[id];
    if (fhood >= 1)
        g.Fhood[id] = fhood;
    else
        g.ExpectedSPH[id] = 0;
}

void ComputeSlotVelocityAndSP(Int id) {
    if (FnHasUpstream(id)) {
        g.SPslot[id] = 0;
        g.Vslot[id] = 0;
        return;
    }
    Int sign = -1;
    GetFanSideSign(id, sign);
    if (g.BarometricRatio == 0) g.BarometricRatio = 1;

    FillMissingSlotInputs(id);
    g.SlotArea[id] = g.Nslot[id] * g.Hslot[id] * g.Lslot[id] / 144;
    // Slots belong to hood ends; while correction factors are derived from
    // measured values every hood is taken as it was measured, without slots.
    if (!FnIsBranchEntry(id) || g.ComputeFcorrNow != 0) g.SlotComputedVariable[id] = kSlotNone;

    DeriveSlotQuantity(id);
    CompleteSlotHeight(id);

    const Single slotVP = FnVelocityPressure(g.BarometricRatio, g.Vslot[id]);
    g.SPslot[id] = sign * g.Fslot[id] * slotVP;
    if (g.SlotComputedVariable[id] == kSlotNone) g.SPslot[id] = 0;
}

void ComputeSlotDimensions(Int id) {
    // Slot data in a main would be written to its file, and the hood
    // computation never reads it.
    if (FnHasUpstream(id)) return;
    if (g.Vslot[0] == 0) g.Vslot[0] = kDefaultSlotVelocity;
    if (g.Vslot[id] == 0) g.Vslot[id] = g.Vslot[0];
    if (g.Fslot[0] == 0) g.Fslot[0] = kDefaultSlotCoefficient;
    if (g.Fslot[id] == 0) g.Fslot[id] = g.Fslot[0];
    if (g.Nslot[id] == 0) g.Nslot[id] = 1;

    // A first guess from the input airflow through one slot; the computation
    // step below redoes it with the slot count and the scaled airflow.
    const Single q = g.Qinput[id];
    switch (g.SlotComputedVariable[id]) {
    case kSlotLength:
        if (g.Vslot[id] == 0) g.Vslot[id] = kDefaultSlotVelocity;
        if (g.Hslot[id] == 0) g.Hslot[id] = kDefaultInputSlotHeight;
        g.Lslot[id] = q / g.Vslot[id] * 144 / g.Hslot[id];
        break;
    case kSlotHeight:
        if (g.Vslot[id] == 0) g.Vslot[id] = kDefaultSlotVelocity;
        if (g.Lslot[id] == 0) g.Lslot[id] = 20;
        g.Hslot[id] = q / g.Vslot[id] * 144 / g.Lslot[id];
        break;
    case kSlotVelocity:
        if (g.Hslot[id] == 0) g.Hslot[id] = kDefaultInputSlotHeight;
        if (g.Lslot[id] == 0) g.Lslot[id] = q / g.Vslot[id] * 144 / g.Hslot[id];
        break;
    default:
        break;
    }
    if (g.Hslot[id] == 0) g.Hslot[id] = kDefaultInputSlotHeight;
    if (g.Lslot[id] == 0) g.Lslot[id] = 20;
    g.Vslot[id] = q / (g.Hslot[id] * g.Lslot[id] / 144);

    ComputeSlotVelocityAndSP(id);
}

void MarkHoodsWithFilterLoss() {
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0) continue;
        if (!FnIsBranchEntry(id))
            g.HasHoodFilter[id] = kFalse;
        else if (g.SPfixed[id] != 0)
            g.HasHoodFilter[id] = kTrue;
    }
}

}  // namespace tml
