#pragma once
// Clones and clone masters: branches (type 3) and submains (type 20) that
// copy the inputs of a master of their own type. Up to five masters of each
// type are listed (BranchMasters, SubmainMasters, slots 1..5, 0 free); a
// duct's master is CloneMaster (0 none). The copy runs only when asked for.
#include <string>

#include "model/checked.h"

namespace tml {

// Makes the lists and the masters consistent: a listed master is in use and
// of its list's type, listed once (the lower slot keeps it); a duct keeps
// its master only while both are in use, the duct a branch or submain, and
// of its master's type. The recompute runs it, so that a clone whose master
// left the system or changed type has none after every command.
void CleanUpListOfClones();

// Lists a branch or submain as a master in the first free slot of its
// type's list (nothing when all five are taken or it is of another type).
void AssignToListOfCloneMasters(Int id);

// The duct leaves both master lists.
void RemoveFromCloneMasterList(Int id);

// Every duct of the master's type (the master too) takes it as its master.
void CloneAll(Int master);

// Every clone in use takes its master's inputs, in ID order, and then every
// duct what the preparation gives it (PrepareProjectInputs). While measured
// values are used, a hood's airflow and its basis are given to its clone as
// any airflow input is (TakeHoodAirflowInput): the master's design, on the
// basis its label shows; a clone the rule refuses them keeps its own.
// Returns what tells the user of such clones, "" where there are none.
std::string CopyMastersToClones();

// "A master for clones": a master leaves the lists; any other duct is listed
// and copies from no one any more.
void ToggleCloneMaster(Int id);

// "Clone from" list slot 1..5 of the duct's type: a duct that has a master
// only drops it; one without takes the slot's master and stops being a
// master itself. Slot 0 ("Disassociate from clone master") drops the master.
// Dropping a master keeps the values copied from it.
void ChooseCloneMaster(Int id, int slot);

}  // namespace tml
