#pragma once
// The airflow of a hood given on its input basis (Qinputbasis: 0 dry air at
// standard conditions, 1 air at the site's elevation, 2 actual airflow in the
// duct, 3 from a measured velocity) turned into the standard dry-air airflow
// Qdry (cfm) the engine works with.
#include <string>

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
// whatever the basis; and in the modes a hood read without a velocity the
// airflow of its design, FnDesignAirflowInModes); any other duct
// gets Qinput 0. Returns the duct's
// airflow on the elevation basis (Qdry / BarometricRatio) and in the duct
// (actual per standard volume × Qdry). A basis 3 hood keeps the Qdry it
// holds, which both results show; a hood without area while measurements are
// used leaves Qdry and both results untouched.
// Velocity and velocity pressure follow the new airflow.
void ComputeAirflowsFromInputBasis(Int id, Single& qAltitude, Single& qDuct);

// The standard airflow (cfm) a hood end computes with in the modes where
// its airflow is its design airflow (no velocity read for it): the airflow
// the design the modes keep (model/keptdesign.h) gives on its basis, at the
// hood's air and the site as they stand now, actualPerStandard being the
// hood's actual volume per standard volume after a refresh of its density.
// One rule, wherever the recompute and the derivation need that airflow, as
// the recompute outside the modes converts an input airflow: a dry bulb,
// humidity or altitude typed in the modes counts at once, as the design the
// modes give back when they end. A design kept on the basis of a measured
// velocity (a project opened with factors from a file that kept no design,
// whose hoods keep the standard airflow they were saved with) gives the
// standard airflow it keeps, whether or not a velocity was read for the
// hood when it was kept; where none is kept, `held`.
Single FnDesignAirflowInModes(Int id, Single actualPerStandard, Single held);

// Whether the recompute works the hood's standard airflow out from the
// design the modes keep for it (FnDesignAirflowInModes, not the airflow
// it holds).
bool FnAirflowWorkedOutFromKeptDesign(Int id);

// While factors are derived, a hood the derivation leaves out (no end
// static pressure read) is not computed: it keeps the results it had where
// the derivation first left it out. Its airflow is its design's all the
// same, worked out by the rule above at the density of the results it
// keeps: for such a hood read without a velocity, sets its standard
// airflow, airflow 303 and airflow in the duct as the recompute of a hood
// computed sets them; any other duct is left as it is.
void TakeDesignAirflowOfHoodLeftOut(Int id);

// The input airflow of a hood end (cfm) on the basis its label shows
// (FnAirflowBasisOfId), the number every table, screen and the report puts
// beside that label; the defaults row (ID 0) gives the default airflow, any
// duct that is no hood end 0.
// Where the label shows the basis the airflow is given on, it is Qinput as
// stored; for a hood computing in the modes with the airflow of its design,
// the design's airflow as given. Where it shows another (a hood a
// derivation of correction factors gave the measured-velocity basis with
// no velocity read for it, whose design is not kept: its label shows "dry
// air at NTP"), and where the hood computes with an airflow of
// the modes while its label shows a basis other than the measured velocity
// (every hood while factors are derived: its input airflow holds the
// airflow in the duct), it is the standard airflow the hood computes with,
// Qdry, on the label's basis: Qdry itself, Qdry / BarometricRatio at the
// site's elevation, or the actual airflow in the duct. Worked out for the
// display alone: stores nothing.
Single FnQinputOnShownBasis(Int id);

// The input airflow on a basis (0..2) that gives the standard airflow qDry
// of hood id now: qDry itself, qDry / BarometricRatio at the site's
// elevation, or the actual airflow in the duct.
Single FnInputAirflowOnBasis(Int id, Int basis, Single qDry);

// While measured mode or the derivation of correction factors is on, a hood
// end whose airflow is its design airflow: no velocity was read for it nor
// carried to it (FnHoodVelocityRead). The derivation and measured mode give
// it the basis of a measured velocity and keep its design (model/keptdesign.h).
bool FnHoodAirflowIsDesignInModes(Int id);

// An input that makes a hood end's airflow, as a place gives it: the input
// airflow (cfm, on the basis the hood's label shows, FnAirflowBasisOfId),
// the basis of the input airflow (a code 0..3: the airflow shown stays the
// number given on it), or the diameter (in.) or velocity (fpm) of the
// take-off, whose section times velocity is the airflow in the duct once
// both are given. An airflow may come with the basis it is given on (a
// master's copied to its clone); without one it is on the basis shown.
struct HoodAirflowInput {
    enum class Kind { Airflow, Basis, TakeoffDiameter, TakeoffVelocity };
    Kind kind = Kind::Airflow;
    double value = 0;
    Int basis = -1;
};

// The one rule every place that writes a hood's airflow inputs follows (the
// airflow screen's cells and basis menu, the duct tables' Q, Q basis and
// take-off cells, the duct size screen's airflow box and basis menu, the
// estimate screen's Qinput box and "Use recommended", the defaults screen's
// over-write, the copy of a master's inputs to its clones): why the input
// is not taken for duct id, "" when it is.
// While factors are derived, and in measured mode once a derivation gave it
// the basis of a measured velocity, a hood whose velocity was read moves the
// airflow that velocity gives: an input that would make its airflow counts
// nowhere, and is refused. A hood read without a velocity takes it as its
// design (TakeHoodAirflowInput), but for the basis of a measured velocity,
// which has no velocity to give it an airflow, and for a basis where it has
// no airflow yet (a hood made while factors are derived, none read at it),
// which would give a design of none. Outside the modes a hood on
// the basis of a measured velocity (picked from the basis menu, or left by a
// derivation whose design was not kept) keeps the standard airflow it
// holds: an airflow typed for it is refused too; another basis or a
// take-off brings it back to an input airflow. A take-off value emptied
// makes no airflow, and is taken anywhere. The basis the label shows picked
// again changes nothing, and is taken anywhere, but by an over-write of
// every hood's design (`toTheDesign`): a hood the modes carry on the basis
// of its measured velocity keeps its design's basis there, and is told.
// `what` names the cell, box or menu.
std::string FnHoodAirflowInputRefusal(Int id, const HoodAirflowInput& input, const std::string& what,
                                      bool toTheDesign = false);

// Takes an input the rule took (FnHoodAirflowInputRefusal gave ""): stores
// it, and for a take-off given whole the airflow in the duct it forms. For
// a hood whose airflow in the modes is its design airflow
// (FnHoodAirflowIsDesignInModes) the inputs make that design: where the
// modes keep its design (while factors are derived, once a derivation gave
// it the basis of a measured velocity, or where they kept it before) the
// kept design takes the airflow and basis, which the modes give back when
// they end and the recompute works its airflow out from at once
// (FnDesignAirflowInModes), the derivation starting from it; where they
// keep none, its own inputs are its design. Any other duct (and the
// defaults row) stores the airflow or basis as it is given. The basis the
// label shows given again changes nothing.
void TakeHoodAirflowInput(Int id, const HoodAirflowInput& input);

// The airflow a take-off of both diameter and velocity given forms for the
// active hood on Quick inputs after each action, where its basis is the
// airflow in the duct: taken by the rule above where the hood computes with
// its input airflow or, in the modes, with its design's; nothing where it
// moves the airflow of its velocity, where the take-off is not whole, or
// where its airflow is the one the take-off forms already.
void FormTakeoffAirflow(Int id);

// Why a dry bulb, humidity ratio or relative humidity typed for the duct is
// not taken, "" when it is. While measured values are used and a hood's air
// was measured, the hood computes with the measured air, and the design
// air it had is kept for the end of the modes: a value typed there would
// be stored where the next recompute puts the measured air back, and lost.
std::string FnAirInModesRefusal(Int id, const std::string& what);

// Why a velocity read at duct id (velocity, as typed, above 0) is not
// taken, "" when it is. A hood's read velocity gives its airflow over its
// section: a hood without a size has none, and the area that stands in for
// it would give an airflow no hood carries, which the next recompute sizes
// the hood for. `what` names the cell.
std::string FnVelocityReadingRefusal(Int id, double velocity, const std::string& what);

}  // namespace tml
