#pragma once
// Where a file printed from a project the user never named goes: the user
// chooses, in a Save As dialog.
#include <string>

namespace tml {

// Asks where to write `what` (the dialog's title), proposing `proposedName`
// in the user's documents folder, never the program's, where every unnamed
// project would overwrite the last one's file. Empty when the user cancels.
std::string ChooseUnnamedOutputFile(const std::string& title, const std::string& filter,
                                    const std::string& proposedName, const std::string& suffix);

// The folder the dialogs above start in.
std::string UnnamedOutputFolder();

// The name proposed for a file printed from the project (a PDF file in
// place of a printer): the project's name with `ending` in place of ".seg";
// a project never named proposes its files in the folder above.
std::string FnPrintFileName(const std::string& ending);

}  // namespace tml
