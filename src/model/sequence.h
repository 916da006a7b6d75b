#pragma once
// Puts the duct tree into the one order the program works in: a pre-order
// walk from the root at the discharge end through the upstream links, so
// that every duct stands before all ducts that feed it. Walking SequenceList
// backwards therefore meets every duct after the ducts upstream of it.
#include "model/store.h"

namespace tml {

// Ties the last discharge duct to the root, rebuilds SequenceList,
// SequenceNo and LastMainId, makes the chain from the fan to the root
// collinear and lays out the schematic.
void SequenceAllIds();
// Numbers id at the next position and then, recursively, the subtrees of
// UPb1, UPcoll and UPb2; counter holds the last position used on return.
void AssignSequence(Int id, Int& counter);
// HoodIdList: the branch entries (hood ends) in ascending order, at most
// 500, counted by NumberOfHoodIds.
void MakeListOfHoodIds();
// HoodLossIdList: the ducts where a run starts, at a hood or leaving an
// air-cleaning device collinearly. NumberOfHoodLossIds counts this list;
// HoodIdList keeps its own count, whichever list was built last.
void MakeListOfRunStartIds();
// True when every duct on the way down to the fan inlet (or, after the fan,
// to the root) enters its downstream duct as the collinear link.
Flag FnIsOnMainPath(Int id);

}  // namespace tml
