#pragma once
// The settings file "tempfileTXS.tm": the recent project files and the ten
// interface switches that belong to the user rather than to a project. Read
// once at start-up, written by the exit routine.
//
//   8.23,"recent 1","recent 2","recent 3"
//   MaximizeAllForms,ReservedSettingsFlag,UnloadScreenOnSwitch
//   HideColumns0,HideColumns1,HideColumns2
//   StartWithSchematic,HideColumns3,HideColumns4,HideColumnsGroup6,0,0
#include <string>

#include "model/checked.h"

namespace tml {

inline constexpr const char* kSettingsFileName = "tempfileTXS.tm";

// The folder that holds the settings file: the program's folder, or the
// user's configuration folder when the program's folder cannot be written.
void ChooseSettingsFolder(const std::string& programFolder);
// Sets the folder outright (tests use a temporary folder).
void SetSettingsFolder(const std::string& folder);
const std::string& SettingsFolder();
std::string SettingsFilePath();

// True reads the file (when there is one) and brings the recent-file list up
// to date; False writes it.
void OpenAndReadTempFileForSettings(Flag readFlag);
// Writes the settings file; the caller's flag is False afterwards.
void SaveSettings(Flag& flag);

}  // namespace tml
