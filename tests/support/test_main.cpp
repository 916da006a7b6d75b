#include "support/test_main.h"

#include <QFile>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/show_path_guard.h"
#include "support/store_check_guard.h"
#include "support/writes_outside.h"

namespace tml::testing {
namespace {

std::map<std::string, TestRun>& Runs() {
    static std::map<std::string, TestRun> runs;
    return runs;
}

}  // namespace

bool RegisterTestRun(const char* name, TestRun run) {
    Runs()[name] = run;
    return true;
}

void UseOffscreenDisplay(const QString& folder, int width, int height) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "offscreen") return;
    QFile config(folder + "/display.json");
    if (!config.open(QIODevice::WriteOnly)) return;
    config.write(QString(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": %1, "height": %2,)"
                         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(width)
                     .arg(height)
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toUtf8());
}

}  // namespace tml::testing

// screen_tests <test file> [Qt Test arguments]
int main(int argc, char** argv) {
    const auto& runs = tml::testing::Runs();
    const auto run = argc >= 2 ? runs.find(argv[1]) : runs.end();
    if (run == runs.end()) {
        std::fprintf(stderr, "usage: %s <test> [Qt Test arguments]\ntests:", argv[0]);
        for (const auto& [name, function] : runs) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // Every screen test checks that what only shows writes nothing.
    tml::testing::WatchShowPaths();
    // And, in the files listed, that no recompute leaves the store naming
    // what the project does not hold: the files run with the watch and
    // found passing. The others are not yet (defaults_reopen_test finds a
    // store whose fan chain is linked but not in use, on its road to the
    // open of a save in a program just started); a file joins the list once
    // it passes with the watch.
    static const std::set<std::string> storeChecked = {"acquisition_screen_test", "layout_reopen_test",
                                                       "layout_test", "schematic_edits_test"};
    if (storeChecked.count(argv[1]) != 0) tml::testing::WatchStoreAfterRecompute();
    tml::testing::WatchWritesOutside();
    // The test sees its own name where the program's was, and its arguments.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    return run->second(argc - 1, args.data());
}
