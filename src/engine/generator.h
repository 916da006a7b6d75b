#pragma once
// The straight-line system: a number of branch ducts (hoods) entering one
// straight main duct one after another, the main running through an
// air-cleaning device (630) into the fan chain 639 -> 640 -> 641 and on to
// the root 1000. It is the system the program starts with and the one the
// layout and schematic screens build for File > New.
#include "model/checked.h"

namespace tml {

// Replaces the whole model by a new, computed straight-line system of
// nBranches branches (lowered to the largest count that fits, 395 without and
// 260 with flexible duct, and raised to 1, and written back). withFlex (0 /
// -1) gives every branch a 3 ft flexible duct at its hood end (up to 200
// branches). keepDefaults -1 keeps the current defaults; any other value
// restores the program defaults.
void CreateStraightLineSystem(Int& nBranches, Int withFlex, Int keepDefaults);

// CreateStraightLineSystem up to its computation: the new system with its
// inputs prepared, sequenced and never computed. An input that cannot be
// prepared with the defaults kept raises the run-time error once the whole
// system is made.
void PrepareStraightLineSystem(Int& nBranches, Int withFlex, Int keepDefaults);

// The links, in-use flags and cleared per-duct values of a new straight-line
// system, without preparing or computing it (the first part of
// CreateStraightLineSystem). Every ID is unique and none of the branch or
// main ducts takes 630, 639, 640, 641 or the root.
void BuildStraightLineLinks(Int& nBranches, Int withFlex);

// Wherever a duct has exactly one upstream duct and that one enters as a
// branch, makes it the collinear continuation instead.
void MakeSoleUpstreamCollinear();

}  // namespace tml
