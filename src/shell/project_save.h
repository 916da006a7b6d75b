#pragma once
// Saving the project from the shell: to the current file, or under a name
// the user picks. Both tell whether the project was written.

namespace tml {

// Writes the project to CurrentFileName; an empty name goes through
// FileSaveAsForTarmelo. True when the file was written.
bool FileSaveForTarmelo();
// Asks for a file name, pre-filled with CurrentFileName, and writes the
// project there. False when the user cancelled or the write failed.
bool FileSaveAsForTarmelo();

}  // namespace tml
