#include "files/paths.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <filesystem>

#include "files/recent.h"
#include "model/store.h"

namespace tml {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A project names its files as they were chosen on the system that saved it:
// "C:\jobs\line1.dia" there is a relative name here, so only a name that is
// a full path on this system is taken as it stands.
bool IsFullPathHere(const std::string& name) { return fs::path(name).is_absolute(); }

std::string JoinPath(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

}  // namespace

std::string FnFileNameFromPath(const std::string& path) {
    // A separator in the first place is a root ("\tempvent.seg", "/home"):
    // only separators after it divide folder from name.
    std::string s = path;
    for (;;) {
        if (s.size() < 3) return s;
        auto it = std::find_if(s.begin() + 1, s.end(), IsSeparator);
        if (it == s.end()) return s;
        s.erase(s.begin(), it + 1);
    }
}

std::string FnFolderOfPath(const std::string& path) {
    auto it = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    if (it == path.rend()) return "";
    return std::string(path.begin(), it.base() - 1);
}

bool FnHasProjectExtension(const std::string& path) {
    constexpr std::string_view kExtension = ".seg";
    if (path.size() < kExtension.size()) return false;
    return std::equal(kExtension.begin(), kExtension.end(), path.end() - static_cast<std::ptrdiff_t>(kExtension.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::string FnProjectNameWithExtension(const std::string& projectPath, const std::string& extension) {
    if (!FnHasProjectExtension(projectPath)) return projectPath + extension;
    return projectPath.substr(0, projectPath.size() - 4) + extension;
}

std::string FnPathInProgramFolder(const std::string& name) {
    if (!FnFolderOfPath(name).empty() || g.ProgramFolder.empty()) return name;
    return (std::filesystem::path(g.ProgramFolder) / name).string();
}

Flag FnFileExistsInAppPath(const std::string& fileName, Flag inAppPath) {
    return FnFileExists(inAppPath != 0 ? JoinPath(g.ProgramFolder, fileName) : fileName);
}

std::string FnLocateProjectDataFile(const std::string& fileName, const std::string& projectFolder) {
    if (fileName.empty()) return "";
    if (IsFullPathHere(fileName)) {
        if (FnFileExists(fileName)) return fileName;
    } else {
        // A name relative to the project, written with either separator;
        // then the name as it stands, from the current folder (a project
        // opened by a name without a folder lies there too).
        std::string relative = fileName;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        if (!projectFolder.empty()) {
            std::string candidate = JoinPath(projectFolder, relative);
            if (FnFileExists(candidate)) return candidate;
        }
        if (FnFileExists(relative)) return relative;
    }
    if (projectFolder.empty()) return "";
    std::string candidate = JoinPath(projectFolder, FnFileNameFromPath(fileName));
    return FnFileExists(candidate) ? candidate : "";
}

}  // namespace tml
