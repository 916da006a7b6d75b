#pragma once
// Loss ratios X: total pressures, or differences of total pressures, in
// velocity pressures of the duct. The model values (Xh at the hood, Xend at
// the duct's end, Xrun for its run) come from the computed system; the
// observed values (ObsXh, ObsXmid, ObsXend, ObsXrun) from the measured
// static pressures, with 999 marking a value that cannot be formed.
#include "model/store.h"

namespace tml {

// Marks an observed loss ratio that the measurements cannot give.
constexpr Single kCannotBeFormed = 999;

// Friction, in velocity pressures, between the point where a duct's end
// static pressure is measured (NumberDiaOfFrictionUpstream diameters before
// its end) and its end.
double FnFrictionBeyondEndMeasuringPoint(Int id);

// The static pressure at the end of a duct's run, before its junction entry,
// as its measured end static pressure gives it (signed by its side of the
// fan, however it was typed): the reading carried over the friction of the
// last diameters, as the model carries its own (ComputeModelXvalues).
double FnMeasuredSPAtRunEnd(Int id);

// Whether a measured end static pressure forms the duct's observed ratios:
// its own reading, or one of the ducts meeting it at its junction.
bool FnHasMeasuredEndSP(Int id);

// Observed and model ratios of every duct: the inlet side upstream first,
// then the fan and the discharge side from the fan outwards, that side twice
// so that each run ratio there takes the end product the walk formed for the
// duct after it.
void ComputeXandRatiosForAllDucts();

// Observed ratios of one duct (1..1001, in use) from its measured static
// pressures. Also clears a hood static pressure stored for a duct that has
// upstream ducts.
void ComputeObservedXvalues(Int id);

// The actual airflow (QactFinal, acfm), velocity (Vel, fpm) and velocity
// pressure (VPactual, in. w.g.) of a duct at its final airflow, density and
// humidity. The model ratios form them at the end of every pass (the
// observed ratios read them right after), and the next pass reads them (a
// device's actual airflow, a damper's coefficient), so an open forms them
// again from the values the file keeps.
void ComputeActualFlowAtFinalAirflow(Int id);

// Model ratios of one duct (1..1001) from the computed system; also settles
// its final airflow, actual velocity pressure and the hood and end static
// pressures at the measuring points (SPH, SPbr).
void ComputeModelXvalues(Int id);

// The fan and the discharge side, from the fan outwards: the fan, 641 and at
// most 50 ducts after 641.
template <class Treat>
void ForEachDuctOnDischargeSide(const Treat& treat) {
    int miss = 0;
    g.DownId[0] = 0;
    treat(kFanId);
    treat(kFanOutletId);
    Int id = kFanOutletId;
    while (g.DownId[id] > 0 && miss < 50) {
        id = g.DownId[id];
        treat(id);
        ++miss;
    }
}

// The order both the ratio and the correction-factor walks visit the ducts:
// the positions of ComputeOrderList (ending after the sixth that holds no
// duct in use), then the discharge side (ForEachDuctOnDischargeSide).
// onlyDuctIds leaves out list entries above 1001. A template: the walks call
// it on every pass, for every duct.
template <class Treat>
void ForEachDuctInComputeOrder(const Treat& treat, bool onlyDuctIds) {
    // The inlet side, every duct after the ducts upstream of it. The list is
    // not cleared between walks, so its end is where entries stop naming
    // ducts in use.
    int miss = 0;
    for (int pos = 1; pos <= kMaxDuctId; ++pos) {
        Int id = g.ComputeOrderList[pos];
        if (id > 0 && g.IdInUse[id] != 0 && (!onlyDuctIds || id <= kMaxDuctId)) {
            treat(id);
        } else {
            ++miss;
        }
        if (miss > 5) break;
    }
    ForEachDuctOnDischargeSide(treat);
}

}  // namespace tml
