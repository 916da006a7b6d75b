#pragma once
// The airflow of a hood given on its input basis (Qinputbasis: 0 dry air at
// standard conditions, 1 air at the site's elevation, 2 actual airflow in the
// duct, 3 from a measured velocity) turned into the standard dry-air airflow
// Qdry (cfm) the engine works with.
#include "model/store.h"

namespace tml {

enum AirflowBasisCode : Int {
    kBasisDryAirNtp = 0,
    kBasisAltitude = 1,
    kBasisInDuct = 2,
    kBasisMeasuredVelocity = 3,
};

// For a hood end sets Qdry from Qinput by its basis (while correction factors
// are derived from measurements, from the measured velocity times the area,
// whatever the basis, and for a hood read without a velocity the airflow it
// had where the derivation started, QdryAtDerivationStart); any other duct
// gets Qinput 0. Returns the duct's
// airflow on the elevation basis (Qdry / BarometricRatio) and in the duct
// (actual per standard volume × Qdry); a basis 3 hood, or a hood without area
// while measurements are used, leaves Qdry and both results untouched.
// Velocity and velocity pressure follow the new airflow.
void ComputeAirflowsFromInputBasis(Int id, Single& qAltitude, Single& qDuct);

// The input airflow of a hood end (cfm) on the basis its label shows
// (FnAirflowBasisOfId), the number every table, screen and the report puts
// beside that label; the defaults row (ID 0) gives the default airflow, any
// duct that is no hood end 0.
// Where the label shows the basis the airflow is given on, it is Qinput as
// stored. Where it shows another (a hood a derivation of correction factors
// gave the measured-velocity basis with no velocity read for it: its label
// shows the design's basis), it is the standard airflow the hood keeps,
// Qdry, on the label's basis: Qdry itself, Qdry / BarometricRatio at the
// site's elevation, or the actual airflow in the duct. Worked out for the
// display alone: stores nothing.
Single FnQinputOnShownBasis(Int id);

}  // namespace tml
