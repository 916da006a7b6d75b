#pragma once
// The whole-system recomputation: one fixed sequence of passes over the duct
// tree from the hoods to the fan, back from the fan to the hoods, over the
// discharge side, then the loss ratios and the matching of the airflows to
// the fan. Static pressures are negative (suction) up to and including 639
// and positive after the fan; airflows are cfm of dry standard air.
#include "model/checked.h"

namespace tml {

// Recomputes every duct from the model's inputs and writes the results into
// the store. Uses SequenceList as it stands: a caller that changed the
// topology runs RebuildIdGraph and SequenceAllIds first.
void ComputeSystem();

// Lists id and everything upstream of it in ComputeOrderList (from position
// counter + 1 on), every duct after all ducts upstream of it and id last, and
// records each position in ComputeOrderPosition. Started with counter 0 it
// leaves counter at the number of IDs listed. Links that loop back on
// themselves raise the subscript error (9) instead of recursing forever.
void OrderIdsUpstreamFirst(Int id, Int& counter);

}  // namespace tml
