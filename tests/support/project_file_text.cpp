// The text of project files compared, compiled once.
#include "support/project_file_text.h"

namespace tml::testing {

std::string ReadFile(const std::string& path) {
    // Binary mode keeps each "\r\n" as it stands in the file, where a text-mode read may turn it
    // into "\n".
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ProjectFileLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline splits at "\n" alone, so the "\r" of a "\r\n" is still on the line; text with
        // bare "\n" ends gives the same lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string JoinedProjectFileLines(const std::vector<std::string>& lines) {
    std::string text;
    // The last line gets a line end too, even if the text it was split from had none.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> ItemsOfLine(const std::string& line) {
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        // At the last item comma is npos, and substr cuts the oversized count at the line's end.
        // "a,,b" gives "a", "" and "b"; an empty line gives one empty item.
        items.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

std::string LineOfItems(const std::vector<std::string>& items) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) line += (i > 0 ? "," : "") + items[i];
    return line;
}

std::string ProjectFileDifference(const std::string& a, const std::string& b) {
    const auto x = ProjectFileLines(a), y = ProjectFileLines(b);
    const std::string saveTimeStart = R"("","","","",)";
    std::string first;
    int lines = 0;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        // Past the end of the shorter text its side reads "(none)", so surplus lines count as
        // differing.
        const std::string u = i < x.size() ? x[i] : "(none)", v = i < y.size() ? y[i] : "(none)";
        // Both lines must begin with the four empty items; anything else at this place is compared
        // like other lines.
        if (i == kSaveTimeLine && u.starts_with(saveTimeStart) && v.starts_with(saveTimeStart)) continue;
        if (u == v) continue;
        if (lines++ == 0) first = "line " + std::to_string(i + 1) + ":\n  " + u + "\n  " + v;
    }
    return lines == 0 ? "" : std::to_string(lines) + " lines differ, the first " + first;
}

std::string FileASaveWrites() {
    std::istringstream in(ProjectFileTextASaveWrites());
    std::string text;
    std::size_t n = 0;
    // The count advances on the skipped line too, so just that one is left out. A "\r" stays on
    // its line, as only the "\n" was taken off.
    for (std::string line; std::getline(in, line); ++n)
        if (n != kSaveTimeLine) text += line + "\n";
    return text;
}

}  // namespace tml::testing

namespace tml::testing::project_file_text_detail {

bool Number(std::string_view item, double& value) {
    if (item.empty() || item.front() == '"') return false;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    // The whole item must be used up: "12" is a number, "12a" is not.
    return ec == std::errc() && end == item.data() + item.size();
}

bool SameDerivedItem(std::string_view a, std::string_view b) {
    if (a == b) return true;
    double x = 0, y = 0;
    if (!Number(a, x) || !Number(b, y)) return false;
    // The relative part governs large values, the fixed part those near zero: 4000 and 4000.3
    // agree (limit about 0.4), 4000 and 4000.5 do not.
    return std::fabs(x - y) <= 1e-4 * std::max(std::fabs(x), std::fabs(y)) + 1e-5;
}

}  // namespace tml::testing::project_file_text_detail

namespace tml::testing {

bool FnSameProjectText(const ProjectFileWritten& a, const ProjectFileWritten& b) {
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
    // These positions only move forward, so the item numbers in fixed and derived must ascend.
    // Items passed over by an early continue are caught up by the loops below.
    auto fixedA = a.fixed.begin(), fixedB = b.fixed.begin();
    for (std::uint32_t item = 0;; ++item) {
        const bool more = left.Next(x);
        // Both sides step together, so a text with fewer items fails here as soon as it ends.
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

}  // namespace tml::testing
