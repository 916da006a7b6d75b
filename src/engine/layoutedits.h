#pragma once
// The edits of the duct tree that the layout screen offers around the
// active duct: adding ducts at its empty upstream places, giving it another
// number, inserting a duct next to it, cutting it off with everything
// upstream (chop), taking it out between its neighbours (excise), and
// turning it into an air-cleaning device and back.
//
// Every edit leaves the tree whole: the links are written both ways, the ID
// graph is rebuilt, and IDs that fell out of use keep no links and no device
// slot (their inputs stay, for when they are connected again). An edit
// that links ducts anew completes the inputs of every duct by the
// preparation the open of a file runs (PrepareProjectInputs): a duct it
// brings into use takes the inputs it lacks from the defaults row. The
// caller recomputes the system.
#include <string>

#include "model/store.h"

namespace tml {

// The outcome of an edit. A refusal either passes without a word (a number
// that cannot be used at that place, as the user sees at once from the empty
// box) or carries a message that says why.
struct TopologyEdit {
    bool done = false;
    std::string message;  // empty unless a refusal is explained
};

// Duct IDs the edits give out: 1..1000 (the root 1000 and the fan chain are
// refused on their own).
constexpr Int kHighestNewId = 1000;

// An ID box's text as the user types it: blanks, ",", "+", "x", "/" and "-"
// removed (a power of ten keeps its sign); "0" when the number read
// (FnReadTypedNumber) is above 1001. A text that reads as no number, or as
// none a stored value can hold ("1E999", hundreds of digits), stays as it is.
std::string FnCleanIdBoxText(const std::string& text);
// The ID a typed text names, read as every typed number is read
// (FnReadTypedNumber): a whole number from 1 to 1001; 0 for any other text.
// An ID is a whole number: "12.7" names no ID (it is neither 12 nor 13).
Int FnTypedId(const std::string& text);
// Why a typed ID names no duct, "" when it is empty or a whole number (a
// whole number outside the IDs a place takes is refused by the edit itself;
// "1E-999" reads as 0, as everywhere): text that is no number or a number
// too large for any value (FnNoNumberMessage, naming the layout), or a
// number that is not whole.
std::string FnIdEntryRefusal(const std::string& text);

// Links a new duct n at an empty upstream place of the active duct (slot 0
// first branch, 1 collinear, 2 second branch). Silently refused: n of the
// fan chain, the root, the active duct, 0, an ID in use, a place that is not
// empty or not offered. n above 1000: refused with a message.
TopologyEdit AddUpstreamId(Int active, int slot, Int n);

// Gives the active duct the number n: every value is copied and every link
// moved to n, the ducts around it point to n (as do its clones, the master
// lists and the plenum), n becomes active and the old number is free. The
// old number keeps its values, out of the tree, for when it is connected
// again. The fan chain keeps its numbers (message); n as for AddUpstreamId.
TopologyEdit RenumberId(Int active, Int n);

// The insert box accepts a number 1..1001 other than 640, 641, the root and
// the active duct.
bool FnInsertBoxAccepts(Int active, Int n);
// Inserts the new duct n next to the active duct: upstream of it, taking
// over all its upstream links, while the fan lies downstream; otherwise
// between it and its downstream duct. The active duct stays active. Put
// before a hood end, n becomes the hood end and takes the hood's own inputs
// (airflow and basis, entry coefficient, filter, slot, estimate, state of
// the air), so the branch draws what it drew. With airCleaner, n is an
// air-cleaning device where the list of devices takes it. Nothing
// goes between the fan and its own ducts (message); n above 1000 (message)
// or in use is refused.
TopologyEdit InsertId(Int active, Int n, bool airCleaner = false);

// Cuts id off with everything upstream of it; its downstream duct becomes
// active. Not for the fan chain or a duct after the fan (message).
TopologyEdit ChopId(Int id);
// True when id may be excised: it continues straight into its downstream
// duct through a transition (the only offer of the disconnect panel), it is
// none of the fan chain, and no branch of it would enter an air-cleaner.
bool FnCanExcise(Int id);
// Takes id out and joins its upstream ducts to its downstream duct in the
// same places; the downstream duct becomes active. Refused with a message
// unless FnCanExcise.
TopologyEdit ExciseId(Int id);

// Why the schematic may not take id out of the tree ("" when it may): the
// fan chain stays; an air-cleaner's inlet and the duct after an air-cleaner
// stay joined to it; a junction duct's branches need a downstream duct
// without branches of its own.
std::string FnDisconnectRefusal(Int id);
// Takes id out of the tree, handing everything upstream of it on to its
// downstream duct: the collinear duct upstream takes the place id held, its
// branches take the downstream duct's branch places. Only id leaves the
// system (with its links and device slot; its inputs stay). The downstream
// duct becomes active (the collinear upstream duct when the downstream one is
// the root or none, else 639).
TopologyEdit DisconnectId(Int id);

// The layout screen's "Is an air-cleaner" box ticked or cleared for the
// active duct. Returns whether the duct is a device afterwards; a tick that
// cannot be taken comes back with the reason in message.
bool SetAirCleanerFromCheckBox(bool ticked, std::string& message);

}  // namespace tml
