#pragma once
// Psychrometric state of moist air: from the dry bulb, one second property
// (wet bulb, dew point, relative humidity, humidity ratio or enthalpy) and
// the site's barometric pressure, the other properties. Temperatures in °F,
// pressures in in. Hg, humidity ratio in lb water / lb dry air, enthalpy in
// Btu / lb dry air, relative humidity in %.
#include "model/store.h"

namespace tml {

// Which property besides the dry bulb the user gave (PsychInputPair).
enum PsychInputPairCode : Int {
    kPairHumidityRatio = 0,
    kPairWetBulb = 1,
    kPairDewPoint = 2,
    kPairRelativeHumidity = 3,
    kPairHumidityRatioColumn = 4,
    kPairEnthalpy = 5,
};

// Repairs the duct's inputs (enthalpy 0 becomes 17, relative humidity above
// 100 becomes 100, a humidity ratio above the cap for its temperature 0.99
// of the cap, a wet bulb of 0 or above the dry bulb 0.9 of the dry bulb),
// then solves its state in place. Refreshes BarometricPressure.
void ComputePsychValuesForId(Int id);
// The state of the air where the project gives it, each ID completed from
// its dry bulb and its humidity ratio (capped for the dry bulb as
// ComputePsychValuesForId caps it), whichever value the user typed: the
// defaults row (ID 0), which DefaultTemperature and DefaultHumidityRatio
// mirror, and every branch entry in use. The recompute runs it before its
// passes, so Open, New, an edit and every screen find the air complete, and
// a screen that works it out again changes nothing. A hood whose air is
// measured (FnHoodAirIsMeasured) keeps the humidity ratio it computes with,
// the reading, and has the rest completed from it.
void ComputePsychValuesOfGivenAir();
// The same for one ID: ID 0 or a branch entry (whose humidity ratio below 0
// becomes 0 first). Any other ID is left as it holds: a main's air is the mix
// the recompute gives it, and a device's is its inlet's or the one entered
// for it (ComputePsychValuesOfMixedAir).
void ComputeGivenPsychValuesForId(Int id);
// The state of the air the recompute mixed, completed from its dry bulb and
// humidity ratio: every duct in use but the branch entries (the mains, the
// fan chain, the devices, the ducts after the fan). The recompute runs it
// after its passes.
void ComputePsychValuesOfMixedAir();

// ComputePsychValuesForId for the defaults (ID 0) and every duct in use: the
// state of the air as any screen derives it from each duct's dry bulb and
// given second value.
void ComputePsychValuesForAllIds();

// P := the site pressure from Altitude, psat := the saturation pressure at
// Tdb; then the properties the pair does not give. With a pair code outside
// 0..5, or no air pressure (an altitude beyond the pressure-altitude law),
// only P and psat change. pw is the vapour pressure where a pair forms one.
void SolvePsychrometrics(Single& Tdb, Single& Twb, Single& RH, Single& W, Single& h, Single& Tdew, Single& P,
                         Single& pw, Single& psat, Int pair);

// Saturation vapour pressure (in. Hg) over water from 32 °F up, over ice
// below; 0 at and below absolute zero, where no vapour is left.
Single FnSaturationVaporPressure(Single T);
// Partial pressure of the water vapour (in. Hg) of air with the given dry and
// wet bulbs, f the enhancement factor.
Single FnVaporPressureFromWetBulb(Single Tdb, Single Twb, Single P, Single f);
// Dew point (°F) of air with humidity ratio W; 0 when the search does not end.
Single FnDewPoint(Single Tdb, Single W, Single P, Single f);
Single FnHumidityRatioFromRH(Single Tdb, Single RH, Single P, Single f);
// Wet bulb (°F) of air with humidity ratio W; 0 when the search does not end.
Single FnWetBulb(Single Tdb, Single W, Single P, Single f);
// Relative humidity (%), held within 1..99 when the computation leaves 0..100.
Single FnRelativeHumidity(Single Tdb, Single W, Single P, Single f);

// The guard of the psychrometric searches: each search starts its counter
// at 0 and gives up as soon as the counter is 0 after a call, so 500 passes
// are allowed.
void CountIteration(Int& counter);

}  // namespace tml
