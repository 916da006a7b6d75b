// A recompute gives the results it was recorded giving: every duct's airflow,
// static pressures and size, a rotating sample of its other values and the
// fan's, within 1e-5 of themselves, for generated systems of 4 to 395
// branches, with and without flexible duct, built, edited and recomputed
// from the results before, and opened from their file. The engine's speed is
// worked on; its numbers are what plants are built from and must not move.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/recorded_systems.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using namespace testing;

const char kRecorded[] =
#include "data/recorded_results.inc"
    ;

struct RecordedDuct {
    Int id = 0;
    std::vector<double> values;  // kEveryDuctFields, then the fields in turn
};
struct RecordedState {
    std::vector<double> scalars;
    std::vector<RecordedDuct> ducts;
};
struct Recording {
    std::string fields, turn, scalars;  // the header lines, without their first word
    std::map<std::string, RecordedState> states;
};

std::vector<double> NumbersOf(std::istringstream& line) {
    std::vector<double> numbers;
    for (double v; line >> v;) numbers.push_back(v);
    return numbers;
}

std::string RestOf(std::istringstream& line) {
    std::string rest;
    std::getline(line >> std::ws, rest);
    return rest;
}

Recording ReadRecording() {
    Recording r;
    std::istringstream text(kRecorded);
    RecordedState* state = nullptr;
    for (std::string line; std::getline(text, line);) {
        std::istringstream in(line);
        std::string first;
        in >> first;
        if (first == "fields") r.fields = RestOf(in);
        else if (first == "turn") r.turn = RestOf(in);
        else if (first == "scalars") r.scalars = RestOf(in);
        else if (first == "state") state = &r.states[RestOf(in)];
        else if (first == "=" && state) state->scalars = NumbersOf(in);
        else if (!first.empty() && state) state->ducts.push_back({Int(std::stoi(first)), NumbersOf(in)});
    }
    return r;
}

template <class List>
std::string NamesOf(const List& list) {
    std::string names;
    for (const auto& item : list) names += (names.empty() ? "" : " ") + std::string(item.name);
    return names;
}

bool Close(double recorded, double now, double floor) {
    const double scale = std::max({std::fabs(recorded), std::fabs(now), floor});
    return std::fabs(recorded - now) <= 1e-5 * scale;
}

std::string Difference(const std::string& what, double recorded, double now) {
    std::ostringstream text;
    text.precision(9);
    text << what << ": recorded " << recorded << ", now " << now;
    return text.str();
}

// The values of the state the model is in that differ from the recording.
std::vector<std::string> DifferencesFrom(const RecordedState& recorded) {
    std::vector<std::string> found;
    for (std::size_t k = 0; k < std::size(kSystemScalars) && k < recorded.scalars.size(); ++k) {
        const RecordedScalar& s = kSystemScalars[k];
        if (!Close(recorded.scalars[k], s.of(), s.floor)) found.push_back(Difference(s.name, recorded.scalars[k], s.of()));
    }
    if (recorded.scalars.size() != std::size(kSystemScalars)) found.push_back("the system values recorded are not those asked for");
    if (int(recorded.ducts.size()) != g.NumberOfIdsInUse) {
        found.push_back("ducts in use: recorded " + std::to_string(recorded.ducts.size()) + ", now " +
                        std::to_string(g.NumberOfIdsInUse));
        return found;
    }
    for (int row = 0; row < g.NumberOfIdsInUse; ++row) {
        const RecordedDuct& duct = recorded.ducts[row];
        const Int id = g.IdsInUseList[row + 1];
        if (duct.id != id) {
            found.push_back("duct in use number " + std::to_string(row + 1) + ": recorded ID " +
                            std::to_string(duct.id) + ", now " + std::to_string(id));
            continue;
        }
        std::vector<const RecordedField*> fields;
        for (const auto& f : kEveryDuctFields) fields.push_back(&f);
        for (int k = 0; k < kFieldsInTurnPerDuct; ++k) fields.push_back(&kFieldsInTurn[FieldInTurn(row, k)]);
        if (duct.values.size() != fields.size()) {
            found.push_back("ID " + std::to_string(id) + ": not the number of values asked for");
            continue;
        }
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const double now = fields[k]->of(id);
            if (!Close(duct.values[k], now, fields[k]->floor))
                found.push_back(Difference(std::string(fields[k]->name) + "(" + std::to_string(id) + ")",
                                           duct.values[k], now));
        }
    }
    return found;
}

TEST(RecordedResults, RecordingHoldsTheValuesAskedFor) {
    const Recording r = ReadRecording();
    EXPECT_EQ(r.fields, NamesOf(kEveryDuctFields));
    EXPECT_EQ(r.turn, NamesOf(kFieldsInTurn));
    EXPECT_EQ(r.scalars, NamesOf(kSystemScalars));
}

TEST(RecordedResults, RecomputeGivesTheRecordedResults) {
    const Recording r = ReadRecording();
    TempFolder folder;
    int visited = 0;
    VisitRecordedStates(folder.dir.string(), [&](const RecordedSystem& system, const char* state) {
        const std::string name = std::string(system.name) + " / " + state;
        SCOPED_TRACE(name);
        ++visited;
        const auto it = r.states.find(name);
        ASSERT_NE(it, r.states.end()) << "not recorded";
        const auto found = DifferencesFrom(it->second);
        EXPECT_TRUE(found.empty()) << found.size() << " values differ, the first " << found.front();
    });
    EXPECT_EQ(visited, int(r.states.size()));
}

}  // namespace
}  // namespace tml
