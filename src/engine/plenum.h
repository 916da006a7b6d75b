#pragma once
// A plenum: consecutive suction-side ducts, from a starting duct down toward
// the fan, built to one common size. Its members are kept in PlenumTable(1, j):
// entry 0 the start, then the ducts downstream of it in the order the air
// passes them (at most 249), the first entry below 1 ending the list.
#include <vector>

#include "model/checked.h"

namespace tml {

// The ducts a plenum may start at, in ascending ID order: in use, fed by a
// duct upstream (no hood end), on the suction side before 639, and flowing
// into a duct that lies after no air-cleaning device.
std::vector<Int> PlenumStartCandidates();

// Lists the plenum of start: the table emptied, then (when start lies on the
// suction side) start and the ducts from it down toward the fan in path
// order, up to the last duct before an air-cleaning device or before 639.
// Returns every member after the start (more than the table keeps, on a
// path longer than 249 ducts).
std::vector<Int> ListPlenumMembers(Int start);

// The ducts ListPlenumMembers lists from start, nothing stored.
std::vector<Int> FnPlenumPathFrom(Int start);

// The plenum chosen ends at end: the stored list stops there.
void EndPlenumAt(Int end);

// The last duct of the stored plenum's list, or 0.
Int FnLastStoredPlenumMember();

// A plenum is stored: a start and at least one member.
bool PlenumIsStored();

// A plenum whose ducts are no longer the run from its start down to its
// last member (one of them taken out of the system, the run cut, or
// another duct put into it), or whose start or end chosen left the system,
// is forgotten: the start, the end and the list. The sizes it gave its
// ducts stay as they are, fixed. The recompute runs it, so that no command
// leaves a plenum naming a duct the project does not hold.
void ForgetPlenumOffTheTree();

// Gives every member the start's size (diameter, width, shape) once the
// start has one (a computed area), and freezes the sizes of the start and the
// members, so that automatic sizing keeps the common size until the plenum
// is removed. The frozen flags are given (GiveFixedSize): a design value
// where the modes keep the design.
void ApplyCommonDiameter();

// Frees the size of the start and of every member and sizes each for its
// target velocity again; with clearTable the table is emptied as well.
void ReleasePlenum(bool clearTable);

}  // namespace tml
