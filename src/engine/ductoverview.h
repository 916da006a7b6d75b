#pragma once
// What the duct overview screen works out about the active duct besides the
// values it shows: which ducts it lists, which becomes active when it opens,
// its own computation of the active duct, the angle it offers for input and
// the size of its hood frame.
#include <string>
#include <vector>

#include "model/store.h"

namespace tml {

// The ducts the overview lists and computes for: in use, 1..1000, neither
// the fan nor an air-cleaning device (the fan inlet and outlet ducts are).
bool FnIsOverviewDuct(Int id);
// Those ducts in ascending order.
std::vector<Int> MakeListOfOverviewDucts();
// The duct the overview opens on: the active duct; for none, the fan or an
// ID beyond the ducts the first listed one; a device's inlet duct; 639 when
// that leaves none.
Int FnOverviewActiveId(Int active, const std::vector<Int>& listed);

// A hood end: no duct upstream of it, and not the fan. The tree says so,
// whether or not the system can be computed.
bool FnIsOverviewBranchEntry(Int id);

struct OverviewDuct {
    bool branchEntry = false;  // FnIsOverviewBranchEntry
    Single qAltitude = 0;      // cfm at the site's elevation
    Single qActual = 0;        // cfm in the duct
};
// The overview's computation of the active duct after the whole system was
// computed: whether it starts a branch and its airflows at the site and in
// the duct. The model is left as the recompute left it, for any duct.
OverviewDuct ComputeOverviewDuct(Int id);

// The angle the overview offers for input: the angle at which a duct enters
// its downstream duct as a branch ("Junction entry angle": its lateral
// angle, variable 346, from which the computation takes the entry angle),
// or the taper angle of the transition into a downstream
// duct that continues it straight with another size or shape, as the
// computation counts one ("Taper angle, transition= " and that angle;
// variable 340 of the downstream duct).
struct OverviewAngle {
    bool shown = false;
    std::string caption;
    Int varNo = 0;
    Int id = 0;  // whose value the box shows and stores
};
OverviewAngle FnOverviewAngle(Int id);

// The hood frame in twips: 5520 wide with a slot, else 3200; 1430 high with
// a slot or a hood filter, else 1100.
void OverviewHoodFrameSize(Int id, int& width, int& height);

}  // namespace tml
