#pragma once
// Project files as the tests read and compare them: two saves of one
// project differ in the moment of saving alone; and File > Open of a file,
// as the user chooses it.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "support/fake_ui.h"

namespace tml::testing {

// The line (counted from 0) of the project information that holds the
// moment of saving, after four empty items.
constexpr std::size_t kSaveTimeLine = 3;

// A file's text, byte for byte ("" where there is no file).
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file text's lines without their line ends.
inline std::vector<std::string> ProjectFileLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// How many lines of two file texts differ, and the first of them (counted
// from 1) with both its texts; "" when they are equal but for the moment of
// saving.
inline std::string ProjectFileDifference(const std::string& a, const std::string& b) {
    const auto x = ProjectFileLines(a), y = ProjectFileLines(b);
    const std::string saveTimeStart = R"("","","","",)";
    std::string first;
    int lines = 0;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const std::string u = i < x.size() ? x[i] : "(none)", v = i < y.size() ? y[i] : "(none)";
        if (i == kSaveTimeLine && u.starts_with(saveTimeStart) && v.starts_with(saveTimeStart)) continue;
        if (u == v) continue;
        if (lines++ == 0) first = "line " + std::to_string(i + 1) + ":\n  " + u + "\n  " + v;
    }
    return lines == 0 ? "" : std::to_string(lines) + " lines differ, the first " + first;
}

// The file a save would write now, but for the line that holds the moment
// of saving.
inline std::string FileASaveWrites() {
    std::istringstream in(ProjectFileItems().text);
    std::string text;
    std::size_t n = 0;
    for (std::string line; std::getline(in, line); ++n)
        if (n != kSaveTimeLine) text += line + "\n";
    return text;
}

// File > Open of the file at path, as the user chooses it; whether the
// program has it open now.
[[nodiscard]] inline bool OpenThroughTheFileMenu(FakeUi& ui, const std::string& path) {
    ui.openFiles.push_back(path);
    UseCommonDialogToOpenTarmeloFile();
    return g.CurrentFileName == path;
}

}  // namespace tml::testing
