#pragma once
// The recent-file list of the File menus (RecentFiles entries 0..2, most
// recent first) and the file-existence test it relies on.
#include <string>

#include "model/checked.h"

namespace tml {

// True when path names an existing file (not a folder); False when the test
// itself fails.
Flag FnFileExists(const std::string& path);

// Puts CurrentFileName at the front of RecentFiles after an open or a save
// that completed; entries whose file is gone are emptied first.
void UpdateRecentFiles();

}  // namespace tml
