#pragma once
// The per-duct step of the hoods-to-fan sweep.
#include "model/store.h"

namespace tml {

// Computes one duct completely from its inputs and from the ducts upstream of
// it, which must have been computed first: airflow, temperature and humidity
// (mixed from the upstream ducts, or from the hood inputs at a hood end),
// density factor, size, velocity and velocity pressure, the loss coefficients
// of hood, junction entry, elbows, friction, miscellaneous fittings and
// damper with their sum SumCF, and the run and duct static pressures.
//
// Also writes a few neighbours: the root (a copy of the last main duct), the
// fan chain 640/641 (hand-over from 639), an air-cleaning device feeding the
// duct (cleared duct data, size and velocity pressure of the duct), and
// element 0 of the airflow and pressure arrays, which is left at 0 so that an
// absent link adds nothing to sums over upstream ducts.
//
// The flag is accepted for the callers' sake; the computation does not use it.
void ComputeDuct(Int id, Flag flag = kFalse);

}  // namespace tml
