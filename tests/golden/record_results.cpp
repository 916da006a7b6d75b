// Writes what the engine computes for the recorded systems
// (support/recorded_systems.h) into the file the recorded-results test
// compares with: run it only to record results that are meant to change.
//
//   record_results tests/core/data/recorded_results.inc
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "support/recorded_systems.h"

namespace {

using namespace tml;
using namespace tml::testing;

// Seven significant digits: a rounding of at most 5e-8 of the value, far
// inside the 1e-5 the comparison allows.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

void WriteHeader(std::ostream& out) {
    out << "fields";
    for (const auto& f : kEveryDuctFields) out << ' ' << f.name;
    out << "\nturn";
    for (const auto& f : kFieldsInTurn) out << ' ' << f.name;
    out << "\nscalars";
    for (const auto& s : kSystemScalars) out << ' ' << s.name;
    out << '\n';
}

void WriteState(std::ostream& out, const RecordedSystem& system, const char* state) {
    out << "state " << system.name << " / " << state << '\n' << '=';
    for (const auto& s : kSystemScalars) out << ' ' << Number(s.of());
    out << '\n';
    for (int row = 0; row < g.NumberOfIdsInUse; ++row) {
        const Int id = g.IdsInUseList[row + 1];
        out << id;
        for (const auto& f : kEveryDuctFields) out << ' ' << Number(f.of(id));
        for (int k = 0; k < kFieldsInTurnPerDuct; ++k) out << ' ' << Number(kFieldsInTurn[FieldInTurn(row, k)].of(id));
        out << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: record_results <file to write>\n";
        return 2;
    }
    const auto folder = std::filesystem::temp_directory_path() / ("tml_record_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by tests/golden/record_results.cpp: the results of the recorded\n"
           "// systems of support/recorded_systems.h. Not to be edited by hand.\n"
           "R\"(";
    WriteHeader(out);
    VisitRecordedStates(folder.string(), [&](const RecordedSystem& system, const char* state) {
        WriteState(out, system, state);
    });
    out << ")\"\n";
    std::filesystem::remove_all(folder);
    return out ? 0 : 1;
}
