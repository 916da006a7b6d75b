#pragma once
// File names and the files a project names: the last component and the
// folder of a path written on either kind of system, whether a file exists in
// the program's folder, and where a data file named in a project lies here.
#include <string>

#include "model/checked.h"

namespace tml {

// The last component of a path; both "\" and "/" separate folders, so a path
// written on either kind of system gives its file name. A path with no
// separator after its first character, or shorter than 3 characters, comes
// back unchanged.
std::string FnFileNameFromPath(const std::string& path);

// The folder part of a path (everything before its last separator), empty
// when there is none.
std::string FnFolderOfPath(const std::string& path);

// Whether a name ends in the project extension ".seg", in any case.
bool FnHasProjectExtension(const std::string& path);

// The file named after a project with another extension (".TXH", ".tmx"):
// the project's ".seg", in any case, is replaced; a name without it keeps all
// its characters and gets the extension added.
std::string FnProjectNameWithExtension(const std::string& projectPath, const std::string& extension);

// A file that the program names after a project: a name with a folder stays
// as it is; one without (a project never saved) lies in the program's folder.
std::string FnPathInProgramFolder(const std::string& name);

// Whether fileName names an existing file; with inAppPath it is looked for in
// the program's folder.
Flag FnFileExistsInAppPath(const std::string& fileName, Flag inAppPath);

// A data file named in a project, as found on this system: the name itself
// when it is a full path that exists; a relative name in projectFolder, else
// as it stands (from the current folder); else its last component (a path
// written on another system) in projectFolder. Empty when none of these
// exists.
std::string FnLocateProjectDataFile(const std::string& fileName, const std::string& projectFolder);

}  // namespace tml
