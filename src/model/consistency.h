#pragma once
// The store's own consistency: every field that names a duct names one the
// project holds, of the kind the field needs. A command that takes a duct
// out of use, gives it another number or another type leaves nothing behind
// that still names it: no link, no device slot, no clone master or master
// list, no active duct, no plenum member, no record a derivation keeps.
//
// It reads the store and changes nothing. The commands keep it so; tests
// ask it after every command, on every kind of project and every file.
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
// - The active duct is in use and no root; the plenum's start, end and
//   members are in use.
// - Records a derivation of correction factors keeps are of ducts in use,
//   one for each, and only while a derivation is under way.
std::vector<std::string> FnStoreInconsistencies();

}  // namespace tml
