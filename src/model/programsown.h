#pragma once
// What the running program keeps from one project to the next. Opening a
// project starts from the store of a program just started and takes these
// from the program that opens it: everything else is the project's, read
// from its file, or starts as it starts in a program just started. A member
// of the store not named here goes with the project, so one added later is
// never carried from one project into the next by being forgotten.
//
// Comparisons of two programs (one that worked on another project first, one
// just started) take this same list as the program's own, and no other.
#include "model/store.h"

namespace tml {

// Copies the members the running program keeps across projects from `from`
// into `into`; every other member of `into` stays as it is.
void TakeProgramsOwn(Store& into, const Store& from);
// The same for the members that are no text, of copies of the store's values.
void TakeProgramsOwnValues(StoreValues& into, const StoreValues& from);

}  // namespace tml
