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
    std::istringstream in(ProjectFileTextASaveWrites());
    std::string text;
    std::size_t n = 0;
    for (std::string line; std::getline(in, line); ++n)
        if (n != kSaveTimeLine) text += line + "\n";
    return text;
}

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

inline bool Number(std::string_view item, double& value) {
    if (item.empty() || item.front() == '"') return false;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    return ec == std::errc() && end == item.data() + item.size();
}

// A recompute settles to 1E-05 of each airflow and pressure: the results
// written after two recomputes differ by about 1E-06 of their size.
inline bool SameDerivedItem(std::string_view a, std::string_view b) {
    if (a == b) return true;
    double x = 0, y = 0;
    if (!Number(a, x) || !Number(b, y)) return false;
    return std::fabs(x - y) <= 1e-4 * std::max(std::fabs(x), std::fabs(y)) + 1e-5;
}

}  // namespace project_file_text_detail

// Whether two project files, as ProjectFileItems writes them, hold the same
// project for a test's comparison: an item both derive is compared within
// the recompute's settling, one both mark as the file's own structure (the
// moment of saving) not at all, every other one exactly.
inline bool FnSameProjectText(const ProjectFileWritten& a, const ProjectFileWritten& b) {
    using namespace project_file_text_detail;
    Items left(a.text), right(b.text);
    std::string_view x, y;
    // An item is compared within the settling only where both projects
    // derive it: a value one of them was given is the user's, exactly as
    // the file writes it.
    // An item both mark as the file's own structure (the moment of saving
    // above all) is no value of the project: two saves of one project a
    // second apart are one project.
    auto nextA = a.derived.begin(), nextB = b.derived.begin();
    auto fixedA = a.fixed.begin(), fixedB = b.fixed.begin();
    for (std::uint32_t item = 0;; ++item) {
        const bool more = left.Next(x);
        if (more != right.Next(y)) return false;
        if (!more) return true;
        if (x == y) continue;
        double u = 0, v = 0;
        if (Number(x, u) && Number(y, v) && u == v) continue;  // one number written two ways
        while (fixedA != a.fixed.end() && *fixedA < item) ++fixedA;
        while (fixedB != b.fixed.end() && *fixedB < item) ++fixedB;
        if (fixedA != a.fixed.end() && *fixedA == item && fixedB != b.fixed.end() && *fixedB == item) continue;
        while (nextA != a.derived.end() && *nextA < item) ++nextA;
        while (nextB != b.derived.end() && *nextB < item) ++nextB;
        const bool derived = nextA != a.derived.end() && *nextA == item && nextB != b.derived.end() && *nextB == item;
        if (!derived || !SameDerivedItem(x, y)) return false;
    }
}

// File > Open of the file at path, as the user chooses it; whether the
// program has it open now.
[[nodiscard]] inline bool OpenThroughTheFileMenu(FakeUi& ui, const std::string& path) {
    ui.openFiles.push_back(path);
    UseCommonDialogToOpenTarmeloFile();
    return g.CurrentFileName == path;
}

}  // namespace tml::testing
