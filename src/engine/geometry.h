#pragma once
// Cross-section of a duct: flow area, velocity and velocity pressure from
// the airflow, hydraulic diameter, sheet-metal wall thickness and the shape's
// name. Dimensions in inches, areas in ft², velocities in fpm, pressures in
// in. w.g.
#include <string>

#include "model/store.h"

namespace tml {

constexpr double kPi = 3.141592654;
// Velocity (fpm) of standard air whose velocity pressure is 1 in. w.g.
constexpr double kVelocityOfUnitVP = 4004.68;
// Area (ft²) that stands for a duct without a usable size.
constexpr Single kAreaOfUnsizedDuct = 99.99f;

// Velocity pressure (in. w.g.) of air of density factor df moving at v fpm:
// df·(v/4004.68)².
inline Single FnVelocityPressure(double df, double v) {
    const double ratio = v / kVelocityOfUnitVP;
    return Single(df * ratio * ratio);
}

// Whether a section of the shape, diameter and width (in.) given lacks a
// dimension its area needs; a shape the program does not know lacks none.
inline bool FnSectionHasNoSize(Int shape, Single dia, Single width) {
    if (shape < 2) return dia <= 0;
    if (shape == 2 || shape == 3) return dia <= 0 || width <= 0;
    return false;
}

// Area(id) from Shape, Dia and Width: round (codes below 2), rectangular
// (2) or flat oval (3, two half circles of diameter Dia and a straight part
// Width - Dia). A missing dimension gives 99.99 ft²; other codes leave Area.
void ComputeAreaOfId(Int id);
// The area (ft^2) of a section of the shape, diameter and width (in.) given;
// area, the one held, for a shape the program does not know.
Single FnAreaOfSection(Int shape, Single dia, Single width, Single area);

// Vint (fpm, actual velocity of the moist air) and VP (in. w.g.) of the duct
// from its airflow, area and density factor; a duct downstream of others
// first takes their balanced airflows as its Qdry, and its scaled, final and
// intermediate airflows are raised (never lowered) to the scaled Qdry.
// Standard air (DenF 1) at 4004.68 fpm has a velocity pressure of 1 in. w.g.
// The root (ID 1000) takes size, airflow, velocity and VP of its collinear duct.
void ComputeVelocityAndVP(Int id);

// Repairs what the screens show: a density factor below 0.1 becomes 1, a
// round duct has no width.
void CheckDensityFactorAndWidth(Int id);

// "Round", "Rectangular" or "Flat oval".
std::string FnShapeName(Int id);

// Hydraulic diameter (in.) 4·A/P of the cross-section. Rewrites d and w: a
// round duct given only by its width becomes round of that diameter, and a
// flat oval's axes are put in order (d the minor, w the major).
void ComputeHydraulicDiameter(Single& hydraulicDiameter, Single& d, Single& w, Int shape);

// Wall thickness (in.) of a sheet-metal gauge number (sign ignored).
Single FnGaugeThickness(Int gauge);

// Change of the inside diameter (in., 0 or negative) by the wall: two wall
// thicknesses when the gauge is negative (the size is the outside diameter)
// and the toggle "Gauge can reduce internal duct dia." is on.
inline Single FnGaugeDiameterChange(Int id) {
    const Int gauge = g.Ga[g.IdIdentity[id]];
    if (g.EffectiveDiameter[id] > 1e-4 && gauge < 0 && g.GaugeReducesDiameter != 0)
        return Single(-2.0 * FnGaugeThickness(gauge));
    return 0;
}

}  // namespace tml
