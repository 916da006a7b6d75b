#pragma once
// The list of available round diameters (in.) and automatic duct sizing: the
// diameter that carries a duct's airflow at exactly its target (minimum
// transport) velocity, then a listed diameter next to it, as a rule the
// smaller one, so the velocity stays at or above the target.
#include "model/store.h"

namespace tml {

// The default list: 66 diameters from 1.5 to 240 in. (no 11 in.), the slots
// after them filled with 999 so the list stays ascending, slot 130 0.
void SetDefaultDiameterList();

// Target velocity (fpm) of the duct: Vt, raised in thinner air by
// 1/sqrt(density factor) when "Target velocity changes with density" is on.
void GetTargetVelocity(Int id, Single& vt);
// The same at the density factor df (which counts only while the target
// velocity changes with density), refreshing nothing.
Single TargetVelocityAt(Int id, Single df);

// Refreshes the duct's density factor and replaces a target velocity outside
// 10..9990 fpm (scaled as above) by the default of the defaults row.
void CheckTargetVelocityRange(Int id);
// The same with the duct's density factor df as given, refreshing nothing.
void CheckTargetVelocityRangeAt(Int id, Single df);

// Sizes the duct when sizing is automatic, or when it has no size yet
// (below 1.5 in.) but carries airflow.
void SizeDuctIfNeeded(Int id);
// Whether SizeDuctIfNeeded sizes the duct as things stand.
bool FnSizingNeeded(Int id);
// A sized duct keeps its diameter where it is fixed, and in the installed
// system that measured values model: sizing leaves it as it is.
bool FnKeepsItsSize(Int id);

// Whether the variable is one of a duct's size: 313, its diameter (a
// non-round duct's vertical dimension), or 314, its width.
bool FnIsDuctSizeVariable(Int varNo);
// A value whose entry ended (a box or a cell left or entered, a pick), as
// every road stores one: as AssignValueToVariableNo stores a typed value
// (value, or displayValue in S.I.); a size given a duct
// (FnIsDuctSizeVariable) is frozen with it, so that no sizing takes back
// what was given, and the recompute that judges the entry computes with it.
void StoreEnteredValue(Int varNo, Int id, Single& value, Single& displayValue);

// Picks the duct's diameter from the list for its airflow and target
// velocity, unless its size is fixed (or measured values are modelled) and
// above 1.5 in.; then recomputes velocity and velocity pressure. Only Dia is
// written: a rectangular or flat-oval duct keeps its width and shape. The
// defaults row without a diameter takes the common plenum's size.
void SizeDuct(Int id);
// SizeDuct with the density factor formed (FnDensityFactor), not refreshed,
// for a caller whose next steps refresh it before anything reads what a
// refresh writes. True when it computed the velocity of a new diameter.
bool SizeDuctAtPresentDensity(Int id);

// idealDiameter: the round duct (in.) that carries the scaled airflow at the
// target velocity (1 without airflow). lowerDiameter / upperDiameter: the
// listed diameters around it (kept as passed when none bracket it; below 2 in.
// on the default list the lower one is the ideal diameter itself).
// chosenDiameter: the upper one when it lies less than a tenth of the ideal's
// distance above the lower one above the ideal, else the lower one. A
// tailored list (any other than the default) always gives a listed diameter:
// its first below it, its last above it.
// While an object of this class lives, the list of available diameters
// stays as it is: the sizing takes what it found out about the list in
// force when the outermost one began (its order, whether it is the default
// one) instead of asking the list again for every duct. The recompute holds
// one; outside it the sizing asks the list every time.
class DiameterListHeld {
public:
    DiameterListHeld();
    ~DiameterListHeld();
    DiameterListHeld(const DiameterListHeld&) = delete;
    DiameterListHeld& operator=(const DiameterListHeld&) = delete;

private:
    bool before_;
};

void SizeDuctForVelocity(Single& idealDiameter, Single& lowerDiameter, Single& upperDiameter,
                         Single& chosenDiameter, Int id);

// The listed diameters just below and just above value; for a listed value
// its two neighbours.
void GetNextDiametersAround(Single value, Single& lower, Single& upper);

// The size steps offered for a duct of diameter value: the listed diameter
// next below and next above it, each 0 where the list ends (slot 0 and the
// filler slots after the last diameter are no diameters to step to).
void GetDiameterSteps(Single value, Single& smaller, Single& larger);

// value is on the list (within 0.1 %).
bool FnIsListedDiameter(Single value);

// The real diameters of the list: slots 1..130 holding more than 0 and less
// than 900 in. (an empty slot holds 0 or 999).
Int FnCountOfAvailableDiameters();

// What an addition to or a removal from the list did.
enum class DiameterListEdit { Ignored, Added, Removed, Refused };

// Adds the diameter d (in.) to the list in its place, or removes it
// (eliminate). Two diameters within a relative 0.001 of each other are the
// same. A diameter of 1.5001 in. or less is ignored without a sign; adding
// one already listed, one of 900 in. or more (no diameter), or one more than
// the 130 slots hold, and removing one not listed, beep and change nothing.
// NumberOfAvailableDiameters counts the real diameters afterwards.
DiameterListEdit AddEliminateAvailableDiameters(bool eliminate, Single d);

}  // namespace tml
