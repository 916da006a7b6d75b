#pragma once
// Junction balancing: the ducts that meet at a junction must arrive at one
// static pressure, the governing (largest) suction among them. Balancing by
// airflow raises the airflow of every duct with less suction by
// Qcorr = Q (SPgov / SP)^(1/Qexponent); balancing by dampers (UseDampers)
// keeps the airflows and gives each entering duct the damper pressure
// SPgov - SP that takes up the difference.
#include "model/checked.h"

namespace tml {

// Balances the ducts entering id (its UPcoll, UPb1 and UPb2), all computed
// already: writes their Qint, JunctionSP (the governing suction, in. w.g.,
// negative) and DamperSP, then sets Qdry(id) to the balanced airflow they
// deliver and refreshes id's velocity and velocity pressure. A duct with a
// shut damper never governs and passes 1 cfm; a duct carrying 5 % or less of
// the junction's airflow at a VP of 0.05 in. w.g. or less does not govern.
void BalanceJunction(Int id);

// The same for a caller that computes id's velocity itself right after, with
// nothing between that reads what the refresh here writes: the refresh is
// left out. Only where it is then left out: no entering duct's damper is
// shut, and correction factors are not being derived (balancing reads the
// velocity pressures the refresh repairs then).
void BalanceJunctionBeforeVelocity(Int id);

// Loss coefficient (in VPs of id) that would balance id at the junction at
// its downstream end: positive, a damper adding the missing suction loss to a
// duct that does not govern; negative, a booster fan removing the loss by
// which the governing duct exceeds the next one. 0 when the imbalance is
// below 15 % of the duct's own loss coefficients, in damper mode, when the
// duct has no flow or no VP, or when the pressures give no number. Changes
// nothing: a damper or booster fan set on the duct stays.
Single FnJunctionImbalance(Int id);

// The damper pressure found by balancing at the dry airflow, in velocity
// pressures and scaled to the final airflow; 0 for a duct without flow or VP.
Single FnDamperCoefficient(Int id);

// ---- Dampers and booster fans set by hand ----

// A damper (positive coefficient) or booster fan (negative) in id that takes
// up the imbalance still found at its junction by the last computation. A
// coefficient already set stays and the remaining imbalance is added to it:
// the last computation included it, so replacing it would undo the balance
// it brought.
void SetDamperForImbalance(Int id);

// Shuts a hood end's damper, or opens it again; a duct that is no hood end
// cannot hold a shut damper, and loses the mark.
void ToggleDamperShut(Int id);

// Freezes the adjustable dampers the computation set (DampersFrozen on): the
// damper pressure of every hood end becomes a fixed loss coefficient. Or
// unfreezes them: every positive coefficient of a hood end becomes a damper
// pressure again at the duct's present velocity pressure (a suction, so
// negative, as balancing writes it). Booster fans and ducts that are no hood
// ends are left alone. Nothing is recomputed.
void ToggleDampersFrozen();

}  // namespace tml
