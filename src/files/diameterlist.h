#pragma once
// The project's own list of available round-duct diameters (".dia"): a first
// line "130", then one line "slot, diameter (in.)" per diameter in ascending
// order. The reader ignores the first line and the slot numbers and fills
// the slots in file order.
#include <string>

#include "model/checked.h"

namespace tml {

// openFlag True reads the file named by DiameterListFileName into
// AvailableDiameters; a missing file gives one beep, the default list and no
// list name. False writes the list to that file, replacing it. A file that
// cannot be read or written is reported and the list stays as it was.
// Returns true when the list was read or written.
bool OpenSaveDiameterList(Flag openFlag);

// What a save says after "File saved: " when the project file, which keeps
// only the name of the project's list of diameters, would open with other
// diameters than those listed now (a list edited and not saved as its file,
// or the default list taken while a list file is named): the list it opens
// with instead. Empty when the open gives the diameters listed now.
std::string FnDiameterListNotKeptText(const std::string& projectPath);

}  // namespace tml
