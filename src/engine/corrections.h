#pragma once
// Correction factors that make the model reproduce values measured on the
// installed system: Fcorr (the run's loss), FcorEntr (the junction entry),
// the hood entry coefficient Fhood at hood ends, and the known operating
// point of an air-cleaning device.
#include <string>

#include "model/checked.h"

namespace tml {

// Derives the correction factors of one duct from its measured values and
// its observed and model loss ratios. Does nothing unless ComputeFcorrNow is
// on. Freezes the duct's size.
void ComputeFcorrFromMeasuredValues(Int id);

// The same for every duct, in the order of the loss-ratio walk.
void ComputeFcorrForAllDucts();

// "Based on measured values" when more than a third as many measured ducts
// carry a correction factor as there are hood ends, else "".
std::string FnMeasuredBasisNote();

}  // namespace tml
