#pragma once
// Project files as the tests read and compare them: two saves of one
// project differ in the moment of saving alone; and File > Open of a file,
// as the user chooses it.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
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
std::string ReadFile(const std::string& path);

// A file text's lines without their line ends.
std::vector<std::string> ProjectFileLines(const std::string& text);

// A text's lines joined again as a project file has them.
std::string JoinedProjectFileLines(const std::vector<std::string>& lines);

// The items of a line, split at every comma (the tests that take lines
// apart hold no comma inside a quoted text), and the line they make again.
std::vector<std::string> ItemsOfLine(const std::string& line);
std::string LineOfItems(const std::vector<std::string>& items);

// How many lines of two file texts differ, and the first of them (counted
// from 1) with both its texts; "" when they are equal but for the moment of
// saving.
std::string ProjectFileDifference(const std::string& a, const std::string& b);

// The file a save would write now, but for the line that holds the moment
// of saving.
std::string FileASaveWrites();

namespace project_file_text_detail {

// The items of a project file's text one after the other: a quoted text
// whole, with its quotes; anything else up to the next comma or line end.
class Items {
public:
    explicit Items(std::string_view text) : text_(text) {}
    // The next item, or false at the end of the text.
    bool Next(std::string_view& item) {
        while (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
        if (pos_ >= text_.size()) return false;
        const std::size_t start = pos_;
        if (text_[pos_] == '"') {
            const std::size_t close = text_.find('"', pos_ + 1);
            pos_ = close == std::string_view::npos ? text_.size() : close + 1;
        }
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        item = text_.substr(start, pos_ - start);
        if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool Number(std::string_view item, double& value);

// A recompute settles to 1E-05 of each airflow and pressure: the results
// written after two recomputes differ by about 1E-06 of their size.
bool SameDerivedItem(std::string_view a, std::string_view b);

}  // namespace project_file_text_detail

// Whether two project files, as ProjectFileItems writes them, hold the same
// project for a test's comparison: an item both derive is compared within
// the recompute's settling, one both mark as the file's own structure (the
// moment of saving) not at all, every other one exactly.
bool FnSameProjectText(const ProjectFileWritten& a, const ProjectFileWritten& b);

// File > Open of the file at path, as the user chooses it; whether the
// program has it open now.
[[nodiscard]] inline bool OpenThroughTheFileMenu(FakeUi& ui, const std::string& path) {
    ui.openFiles.push_back(path);
    UseCommonDialogToOpenTarmeloFile();
    return g.CurrentFileName == path;
}

}  // namespace tml::testing
