// The include arrows of the program's sources point down only: app >
// reports > screens > shell > platform > core (model, engine, files), and
// the core includes no Qt header (the report reads the screens' tables, so
// a screen reaching into the reports closes a loop). What two layers share lives in the lower
// one; a header reached up into is a dependency the lower layer cannot be
// built or tested without.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace tml {
namespace {

namespace fs = std::filesystem;

// The layer of each folder of src/: a higher number stands above.
const std::map<std::string, int>& Layers() {
    static const std::map<std::string, int> layers = {
        {"model", 0}, {"engine", 0}, {"files", 0}, {"platform", 1}, {"shell", 2}, {"screens", 3}, {"reports", 4}};
    return layers;
}

// Each include of a source file against the rule; "" when it holds.
std::string Judge(const std::string& folder, const std::string& line) {
    static const std::regex quoted(R"(^\s*#\s*include\s+"([a-z_]+)/)");
    static const std::regex qt(R"(^\s*#\s*include\s+<Q)");
    const int from = Layers().at(folder);
    std::smatch m;
    if (std::regex_search(line, m, quoted)) {
        const auto to = Layers().find(m[1].str());
        if (to != Layers().end() && to->second > from) return "points up: " + line;
    }
    if (from == 0 && std::regex_search(line, qt)) return "a Qt header in the core: " + line;
    return "";
}

TEST(Layers, TheRuleTellsAnArrowUpFromOneDown) {
    EXPECT_EQ(Judge("screens", R"(#include "reports/unnamed_output.h")"),
              R"(points up: #include "reports/unnamed_output.h")");
    EXPECT_EQ(Judge("platform", R"(#include "shell/menubar.h")"), R"(points up: #include "shell/menubar.h")");
    EXPECT_EQ(Judge("engine", R"(#include "platform/canvas.h")"), R"(points up: #include "platform/canvas.h")");
    EXPECT_EQ(Judge("files", "#include <QString>"), "a Qt header in the core: #include <QString>");
    EXPECT_EQ(Judge("screens", R"(#include "platform/unnamed_output.h")"), "");
    EXPECT_EQ(Judge("reports", R"(#include "screens/fan/fan_screen.h")"), "");
    EXPECT_EQ(Judge("screens", R"(#include "screens/fan/fan_screen.h")"), "");
    EXPECT_EQ(Judge("engine", R"(#include "files/paths.h")"), "");
    EXPECT_EQ(Judge("platform", "#include <QString>"), "");
}

TEST(Layers, EveryIncludeOfTheSourcesPointsDown) {
    const fs::path src = fs::path(TML_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string folder = fs::relative(entry.path(), src).begin()->string();
        if (!Layers().contains(folder)) {
            faults.push_back("a folder of no layer: " + folder);
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (const std::string fault = Judge(folder, line); !fault.empty())
                faults.push_back(fs::relative(entry.path(), src).string() + ":" + std::to_string(n) + " " + fault);
    }
    EXPECT_GT(files, 0);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace tml
