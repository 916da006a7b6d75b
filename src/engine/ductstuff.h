#pragma once
// The menu "Duct stuff" that a click on a schematic duct box pops up: which
// of its items apply to a duct and how they are captioned, and the size
// commands it offers. Commands that do not apply to a duct are hidden rather
// than refused.
#include <string>
#include <vector>

#include "engine/layoutedits.h"
#include "model/checked.h"

namespace tml {

// The topology, damper, size and insert items, prepared for the clicked
// duct (never the fan, which has no box). IDs in captions are plain digits.
struct DuctStuffEdits {
    bool changeId = false;        // "Change ID no. 12 to another unused number"
    std::string changeIdCaption;
    bool connect = false;         // "Connect new duct upstream of 12"
    std::string connectCaption;
    bool dampers = false;         // the damper and booster-fan submenu
    bool damperShut = false;      // its "completely shut" item is checked
    bool disconnect = false;      // "Disconnect this duct"
    bool ductSize = false;        // the size submenu, "For dia. of 12"
    std::string ductSizeCaption;  // set whether shown or not
    std::string freezeCaption;    // "Freeze or fix at 12 in."
    bool fixed = false;           // ... checked while the size is frozen
    std::string decreaseCaption;  // "Decrease to 10 in."
    bool canDecrease = false;     // false at the small end of the list
    std::string increaseCaption;  // "Increase to 14 in."
    bool canIncrease = false;     // false at the large end of the list
    std::string insertCaption;    // "Insert an ID between 12 and 10"
    bool insertAirCleaner = false;  // only with a collinear upstream duct and no branch
};
DuctStuffEdits PrepareDuctStuffEdits(Int id);

// The conversion items and the jump to the duct's input screen, prepared for
// the active duct.
struct DuctStuffConversions {
    bool toAirCleaner = false;  // "Convert duct 12 to an air-cleaner"
    std::string toAirCleanerCaption;
    bool toDuct = false;        // "Convert air-cleaner 630 to a duct"
    std::string toDuctCaption;
    std::string goToCaption;    // the air-cleaner, fan or Quick Inputs screen
};
DuctStuffConversions PrepareDuctStuffConversions(Int id);

// The size items for the duct: 0 freezes its size or frees it again; 1 and 2
// step its diameter to the listed one next below or above and freeze it, so
// automatic sizing keeps it. At an end of the list the step does nothing.
// The frozen flag is given (GiveFixedSize): a design value where the modes
// keep the design.
void ChooseDuctSize(Int id, int index);

// Freezes the size of every duct in use ("Fix (freeze) all duct
// diameters"), each flag given as ChooseDuctSize gives it.
void FixAllDuctSizes();

// ---- New IDs typed on the schematic ----

// The number typed for a duct's new number or an inserted duct, read as
// every typed number is read (FnReadTypedNumber), and why it cannot be used:
// "" when it can, else "ID 12 already in use. Choose another.", "ID = 0 not
// allowed. Choose another." (also for text that is no number), "ID > 999
// not allowed. Choose another.", for a negative number "ID = -5 not allowed.
// Choose another." and for one that is not whole "ID = 12.5 not allowed: an
// ID is a whole number. Choose another." (no ID is rounded to another).
std::string FnNewIdRefusal(const std::string& typed, Int& id);

// What an ID box of the connect frame shows once left: the ID the text names
// (FnTypedId) when it is a whole number from 1 to 999; "0" for 0, which
// leaves the place free; else "0", and false (the user is told the range).
bool FnConnectBoxText(const std::string& text, std::string& shown);

// Links the numbers typed for the free upstream places of id, in the order
// collinear, first branch, second branch; a number outside 0..1000 counts as
// 0 (the place stays free), a taken place is left alone. A number already in
// use is refused with "12 already assigned to another duct" (returned in
// order); a new duct gets its inputs from the defaults, one used before
// keeps its own.
std::vector<std::string> ConnectUpstreamIds(Int id, Int collinear, Int branch1, Int branch2);

// Inserts the new duct n next to id, or an air-cleaning device: upstream of
// it on the suction side, taking over its upstream ducts; after it on the
// discharge side. n becomes the active duct, its missing inputs taken from
// the defaults.
TopologyEdit InsertNewId(Int id, Int n, bool airCleaner);

}  // namespace tml
