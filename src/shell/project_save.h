#pragma once
// Saving the project from the shell: to the current file, or under a name
// the user picks. Both tell whether the project was written.
#include <string>

namespace tml {

// Whether the project has a file of its own: a name that is empty or the
// bare start-up name "tempvent.seg" (the start-up system, File > New, a
// cancelled Open) names no file the user chose, so saving it goes through
// Save As rather than into whatever folder the program was started from.
bool ProjectHasOwnFile();

// The folder the save dialog proposes for a project without a file of its
// own: the user's documents folder, else the home folder.
std::string DocumentsFolder();

// Before Open, a recent file, New, Close or a new straight-line system
// replaces or renames the project: when it was changed since it was opened,
// saved or made, asks "Save changes to NAME?" (Save, Don't save, Cancel) and
// saves it when the user says so. True when the project may be replaced: it
// was not changed, it was saved, or the user chose not to save it; false on
// Cancel or when the save did not happen.
bool MayReplaceProject();

// Writes the project to CurrentFileName; a project without a file of its own
// goes through FileSaveAsForTarmelo. True when the file was written; a
// written project also sets FileSaved (here and in FileSaveAsForTarmelo).
bool FileSaveForTarmelo();
// Asks for a file name, pre-filled with the current file (or "tempvent.seg"
// in the documents folder), and writes the project there. False when the
// user cancelled or the write failed.
bool FileSaveAsForTarmelo();

}  // namespace tml
