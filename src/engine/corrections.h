#pragma once
// Correction factors that make the model reproduce values measured on the
// installed system: Fcorr (the run's loss), FcorEntr (the junction entry),
// the hood entry coefficient Fhood at hood ends, and the known operating
// point of an air-cleaning device.
#include <string>
#include <vector>

#include "model/checked.h"

namespace tml {

// Derives the correction factors of one duct from its measured values and
// its observed and model loss ratios. Does nothing unless ComputeFcorrNow is
// on. Freezes the duct's size.
void ComputeFcorrFromMeasuredValues(Int id);

// The same for every duct, in the order of the loss-ratio walk.
void ComputeFcorrForAllDucts();

// The measured-data screens' "Compute Fcorr values now": measured mode with
// the model driven by the measured values (no automatic sizing, no dampers),
// then the correction factors derived and the system computed with them,
// again and again until the factors settle. One derivation forms each run's
// correction against the hood coefficients from before it, so a single one
// does not reproduce the measurements. Settled: no factor (Fcorr, FcorEntr,
// Fhood, a hood's input airflow, a device's known point) moved by more than
// 1e-4 of itself (of 1 for those below 1) in the last derivation. Measured
// mode then holds only with enough measured ducts and factors present.
// Each derivation starts from the model without correction factors, so the
// same readings give the same factors whatever was derived before.
// Settled, the model as it runs once the compute-now mode is over (measured
// mode as the readings allow) is checked against the readings of every hood
// end: its hood static pressure, velocity and airflow within
// kReproducedWithin of each measured one.
// A hood not reproduced that lacks a velocity reading or an end static
// pressure is told as lacking them, not as read in contradiction: the
// factors of a hood are formed from those readings.
struct HoodNotReproduced {
    Int id = 0;
    bool staticPressure = false;  // the measured hood static pressure
    bool velocity = false;        // the measured velocity, and so the airflow
    bool noVelocityRead = false;  // no velocity measured at the hood
    bool noEndSPRead = false;     // no static pressure measured at its end
};
// A derivation whose model gives a value that is no number (a project that
// cannot be computed with its values: a size or airflow far beyond its
// limits) forms no factors: the model is put back as it was before the
// derivation started, modes and all. Factors that are no numbers count in
// every later recompute, New's too, and a project file has no place for
// them: it writes 0, and the save opened computes another project.
struct CorrectionFactorsDerived {
    int derivations = 0;
    bool settled = false;
    bool formed = true;  // false: values no numbers, nothing derived (the model as before)
    std::vector<HoodNotReproduced> notReproduced;  // in the order of the ducts in use
};
inline constexpr int kMaxCorrectionDerivations = 20;
inline constexpr double kReproducedWithin = 0.02;
CorrectionFactorsDerived ComputeCorrectionFactorsNow();
// What the user is told when the bound was reached before the factors
// settled.
std::string FnCorrectionsNotSettledText(const CorrectionFactorsDerived& derived);
// What the user is told when the factors could not be formed (`formed`
// false).
std::string FnCorrectionsNotFormedText();
// What the user is told when the factors settled but the model with them
// does not give back the readings of the hoods listed.
std::string FnCorrectionsNotReproducedText(const CorrectionFactorsDerived& derived);

// "Based on measured values" when more than a third as many measured ducts
// carry a correction factor as there are hood ends, else "".
std::string FnMeasuredBasisNote();

}  // namespace tml
