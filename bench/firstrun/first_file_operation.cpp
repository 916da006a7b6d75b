// One project-file operation as the first of its size in a fresh process, as
// a user meets it right after starting the program: the start-up system is
// built, then the project is opened (or opened and saved again) and the time
// of that one operation is printed in seconds. Started by the file
// benchmarks' first-in-process measures.
//
//   first_file_operation open <project.seg>
//   first_file_operation save <project.seg>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/generator.h"
#include "engine/sizing.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"

int main(int argc, char** argv) {
    using namespace tml;
    if (argc != 3) return 2;
    const std::string what = argv[1], path = argv[2];
    SetUpNameTables();
    SetProgramDefaults();
    SetDefaultDiameterList();
    g.AirflowScaleFactor = 1;
    Int branches = 4;
    CreateStraightLineSystem(branches, kFalse, kTrue);

    if (what == "save" && !OpenProjectFile(path)) return 1;
    const auto start = std::chrono::steady_clock::now();
    const bool done = what == "open" ? OpenProjectFile(path) : OpenOrSaveFile(kTrue, path, ".SEG");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!done) return 1;
    std::printf("%.9f\n", seconds);
    return 0;
}
