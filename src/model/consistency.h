#pragma once
// The store's own consistency: every field that names a duct names one the
// project holds, of the kind the field needs. A command that takes a duct
// out of use, gives it another number or another type leaves nothing behind
// that still names it: no link, no device slot, no clone master or master
// list, no active duct, no plenum member, no record a derivation keeps.
//
// It reads the store and changes nothing. The commands keep it so; tests
// ask it after every command, on every kind of project and every file, and
// the test and debug builds after every recompute (InstallStoreCheckWatch).
#include <string>
#include <vector>

namespace tml {

// What in the store names a duct it should not, each in words ("duct 30 is
// a clone of 20, which is not in use"); empty where everything holds.
//
// - The tree: a duct in use links to ducts in use that link back to it; a
//   duct out of use links to none. The list of ducts in use is the ducts in
//   use, in ID order, and the last main duct is the one the stack takes.
// - Types: a duct in use has the type its place in the tree gives it.
// - Devices: a duct holding a device slot is a device in use, the slot
//   names it back, and the list of devices lists the devices in use, each
//   in its place.
// - Clones: a master list names branches (or submains) in use, each once;
//   a duct's master is of its own type, both in use and a branch or a
//   submain; a duct out of use has no master.
// - The active duct is in use and no root, or the defaults row (0); the
//   plenum's start, end and members are in use.
// - Records a derivation of correction factors keeps are of ducts in use,
//   one for each, and only while a derivation is under way.
// - The design the modes keep apart (and a hood's design air) is of ducts
//   in use and of device slots a device holds.
// - The lists a recompute makes of the tree: the hoods and the hood losses
//   (the starts of runs), the sequence from the root, the compute order of
//   the suction side (every duct after those that feed it); each lists the
//   ducts it should, each once, at the place it holds, and nothing past
//   its end. The report lists ducts in use.
// - The tree of a measured file links IDs of ducts, and marks a duct it
//   measured with its own ID.
// - The plenum table keeps its members in its first field alone, each
//   once, nothing past its end, from the start chosen to the end chosen.
std::vector<std::string> FnStoreInconsistencies();

// The references alone, as a command leaves the store for the recompute:
// what the recompute makes anew of the tree (the lists of ducts in use, of
// hoods and hood losses, of devices and their places, the sequence, the
// compute order, the types and the clones' agreement with them, the
// stack's end) and the records of a derivation that ended (the recompute
// after it lets go of them) are left out; every reference to a duct a
// command must let go of itself is in.
std::vector<std::string> FnStoreReferenceInconsistencies();

// Told what the check finds around a recompute (never called with nothing).
using StoreCheckWatch = void (*)(const std::vector<std::string>& found);
// The watch the recompute tells: the test build installs one that fails the
// test, so that every test that recomputes checks the store; the debug
// build starts with one that tells what it found on the error stream and
// stops the program. The release program has none (nullptr), and then
// nothing is checked.
// Returns the watch installed before.
StoreCheckWatch InstallStoreCheckWatch(StoreCheckWatch watch);
// Where the recompute (ComputeSystem) asks: before its work, the references
// the command that led to it left (FnStoreReferenceInconsistencies); at its
// end, and where it returns at once, everything (FnStoreInconsistencies).
// The door of an edit asks after every edit it took: the references, as the
// recompute that follows will find them.
enum class StoreCheckPoint { AfterEdit, BeforeRecompute, AfterRecompute };
// Runs the check where a watch is installed, and tells it what was found.
void CheckStoreForWatch(StoreCheckPoint point);

}  // namespace tml
