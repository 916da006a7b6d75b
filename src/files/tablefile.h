#pragma once
// The duct values table as a text file that a spreadsheet or word processor
// opens: one line per table row, every cell followed by a TAB, lines ended by
// CR LF, named after the project with the extension ".txt".
#include <string>

#include "engine/outputrows.h"

namespace tml {

// The project's name with ".txt" in place of ".seg" (in any case; a name
// without it gets ".txt" added). A name of 4 characters or fewer gives
// "tempvent.txt", and a name without a folder (a project never saved) lies
// in the program's folder.
std::string FnOutputTableFileName(const std::string& projectPath);

// The table's text: for each row, each cell and a TAB; CR LF after each row.
// A TAB or line break inside a cell's text is written as a blank, so that
// every line holds one row and every row as many cells as the table.
std::string TabSeparatedText(const TextTable& table);

// Writes the table's text to path through a temporary file, so an existing
// file is replaced only by a complete one. Failures are RuntimeErrors with the
// file error numbers.
void WriteOutputTableFile(const std::string& path, const TextTable& table);

// What the user reads once the file is written.
std::string OutputTableFileMessage(const std::string& path);

}  // namespace tml
