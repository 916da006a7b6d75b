#pragma once
// The fan's pressures from the system computed around it, and the airflow
// scale factor the engine applies to hood airflows.
#include "model/store.h"
#include "model/tree.h"

namespace tml {

// cfm x in. w.g. per horsepower: the airflow times the total pressure a fan
// gives it, over this, is the power it puts into the air.
constexpr double kCfmInWgPerHorsepower = 6356;

// From the results in IDs 639 (into the fan) and 641 (after it): the fan's
// total and static pressures (in. w.g.), the same with the system-effect
// allowances Finlet·VP(639) and Foutlet·VP(641), those at the density of the
// vendor's table (divided by DenF(639), kept when that is not above 0), and
// the system coefficient FanTotalPressure / VP(639) (1 when VP(639) is not
// above 0), and the fan's air power (HP: the actual airflow at the fan inlet,
// Qint(640) in the moist volume of 639 over DenF(639), times the total
// pressure with system effects, over 6356) and brake power (air power / 0.6).
// Changes no input. Meaningful only after a system computation.
void ComputeFanPressuresAndPower();
// The system coefficient alone, as ComputeFanPressuresAndPower forms it: what
// the recompute gives the fan matching, so that the fan line is read at this
// system's Xsys and not at one a screen or the project before left.
void ComputeSystemCoefficient();

// Airflow scale factor of a duct: AirflowScaleFactor for a hood end carrying
// at least 1 cfm when the factor lies within 0.1..10, else 1.
inline Single FnFanFlowScale(Int id) {
    // The factor is 1.0 throughout a run, and then every duct's is 1 too;
    // the engine asks for it several times per duct on every recompute.
    if (g.AirflowScaleFactor == 1.0f) return 1;
    const Single f = FnIsBranchEntry(id) ? g.AirflowScaleFactor : 1.0f;
    if (f >= 0.1 && f <= 10 && g.Qdry[id] >= 1) return f;
    return 1;
}

}  // namespace tml
