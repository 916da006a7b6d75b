#pragma once
// Hood ends: the hood entry loss and the slots of a slot hood.
//
// Slot relations: SlotArea (ft2) = Nslot * Hslot * Lslot / 144 (dimensions in
// in.); the slot velocity pressure is BarometricRatio * (Vslot / 4004.68)^2.
// SlotComputedVariable names the quantity derived from the others: 0 no slot,
// 1 Lslot, 2 Hslot, 3 (or any other nonzero code) Vslot.
#include "model/store.h"

namespace tml {

// Which slot quantity a hood derives from the others.
enum SlotComputed : Int {
    kSlotNone = 0,
    kSlotLength = 1,
    kSlotHeight = 2,
    kSlotVelocity = 3,
};

// Total static pressure lost at a hood end (in. w.g., positive): the hood
// entry, a hood filter or other fixed loss and the slots. Also for the duct
// after an air-cleaning device, which takes its air from the device's outlet
// plenum as a hood does. 0 for every other duct.
Single FnHoodEntryLoss(Int id);

// Input step of the slot hood screens: fills the slot defaults and derives
// the chosen slot quantity from the hood's input airflow Qinput, then
// computes the slot velocity and static pressure. A duct fed by others has
// no slots: it is left as it is.
void ComputeSlotDimensions(Int id);

// A specified hood static pressure ExpectedSPH (in. w.g., positive) turns into
// the entry coefficient Fhood = (ExpectedSPH - |SPfixed| - |SPslot|) / VP that
// yields it at the duct's present velocity pressure, when that coefficient is
// at least 1 (Fhood holds the one velocity pressure of acceleration); a
// smaller one cannot be met, and ExpectedSPH is cleared instead. Nothing
// happens while ExpectedSPH or VP is not above 0. Run after every accepted
// edit of a hood's losses.
void ApplySpecifiedHoodStaticPressure(Int id);

// Slot velocity and slot static pressure SPslot (signed like the duct's
// static pressure) of a hood end from its scaled airflow; a duct with an
// upstream duct has no slots.
void ComputeSlotVelocityAndSP(Int id);

// A hood end with a filter loss SPfixed has a filter (HasHoodFilter), however
// the loss was typed; the duct overview and the hood entry loss screen read
// the flag. A flag set with no loss stays: the user ticked the box. A duct
// that is no hood end has no hood filter, whatever fixed loss it holds (a
// device's, or one a file left on the duct before the device): the flag is
// the same after Open as after a save of it reopened.
void MarkHoodsWithFilterLoss();

}  // namespace tml
