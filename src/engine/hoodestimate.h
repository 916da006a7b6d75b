#pragma once
// Minimum airflow of a simple hood: a recommended control velocity (fpm) from
// the hood type and four working conditions, and a recommended airflow (cfm)
// from that velocity and the dimensions of the hood and its source. The
// results are stored in the duct's hood-estimate record (RecommendedVelocity,
// RecommendedQ); nothing but the estimation screen's "Use recommended" turns
// them into an input of the design calculation.
//
// Every length of the record is in inches; the face area is in ft2 and the
// capture distance in ft.
#include <functional>
#include <string>

#include "model/store.h"

namespace tml {

// Hood type codes of HoodType.
enum HoodKind : Int {
    kBenchtopEnclosure = 0,
    kWalkInEnclosure = 1,
    kCapturingHorizontal = 2,
    kCapturingTilted = 3,
    kSlotPlenumHood = 4,
    kOverheadCanopy = 5,
};
constexpr Int kHoodTypeCount = 6;

// Condition classes of FnConditionText, each with levels 0 (best) to 3.
enum ConditionClass : Int {
    kProximity = 0,    // ProximityLevel: distance of the source from the worker
    kHazard = 1,       // HazardLevel
    kDisturbance = 2,  // DisturbanceLevel
    kCrossDraft = 3,   // CrossDraftLevel
};
constexpr Int kConditionLevels = 4;

// The canopy's skirt is drawn and estimated 15 % of its face width high.
constexpr Single kCanopySkirtRatio = 0.15f;

// "Benchtop enclosure" ... "Overhead canopy hood"; "" for any other code.
std::string FnHoodTypeName(Int hoodType);
// The text of a level of a condition class; "?????" outside 0..3 / 0..3.
// The cross-draft levels name their velocities in the active unit system.
std::string FnConditionText(Int conditionClass, Int level);
// The level the duct holds for a condition class (0 for another class).
Int FnConditionLevel(Int id, Int conditionClass);

// The face height the estimate, the limits and the sketch work with: the
// stored HoodFaceHeight, except for the overhead canopy, whose skirt is
// always 0.15 x its face width high. The canopy's value is derived, never
// stored, so a face height typed for another hood type survives a trial of
// the canopy.
Single FnFaceHeightInUse(Int id);

// Face area W x H / 144, ft2.
Single FnHoodFaceArea(Int id);
// Capture distance Xc, ft: Lx for the enclosures, the horizontal and the
// slot hood, the hypotenuse of Lx and Ly for the tilted hood, Ly for the
// canopy, 0 for any other type. A distance of exactly 0 counts as 0.001 ft.
Single FnCaptureDistance(Int id);
// Capturing hood, V (10 Xc^2 + A), cfm, with V the stored RecommendedVelocity.
Single FnQCapturingHood(Int id);
// Slot hood, 3.7 V Xc L / 12, cfm, L the longer face side in inches.
Single FnQSlotHood(Int id);

// Writes RecommendedVelocity and RecommendedQ of the duct from its hood type,
// levels and dimensions (run the dimension limits first). An enclosure's
// velocity lies in 75..200 fpm, any other type's in 90..500 fpm. A hood type
// outside 0..5 gets a velocity and keeps its previous airflow.
void EstimateHoodAirflow(Int id);

// value := defaultValue when it is exactly 0; otherwise it is raised to
// minimum or lowered to maximum (strict tests: a value on a limit stays).
void EnforceAParticleRangeOfValues(Single& value, Single defaultValue, Single minimum, Single maximum);

// Fills the duct's zero dimensions with the defaults of its hood type and
// holds every dimension inside limits that depend on the type and on the
// other dimensions. A second call settles what the first left depending on a
// dimension that was still 0; further calls change nothing.
// SourceHeightAboveSurface is never touched.
void RestrictToMaxAndMinDimensions(Int id);

// Brings a hood's estimate up to date with its inputs after the user changed
// them: the dimension limits until they settle, then the estimate, when one
// has been asked for (RecommendedVelocity above 0; a hood still at 0 keeps
// its results until its estimate is asked for).
void SettleHoodEstimate(Int id);

// Runs look with the duct's hood-estimate record as SettleHoodEstimate would
// leave it, then puts the record back bit for bit: what the estimation screen
// proposes for dimensions the user has not given (and draws), without making
// it the project's. What look stores into the record is put back as well.
void WithSettledHoodEstimate(Int id, const std::function<void()>& look);

}  // namespace tml
