#include "files/programstart.h"

#include <memory>

#include "engine/generator.h"
#include "engine/sizing.h"
#include "model/programsown.h"
#include "model/reference_tables.h"
#include "model/tree.h"

namespace tml {

namespace {
std::unique_ptr<Store>& NotedStart() {
    static auto* start = new std::unique_ptr<Store>();  // lives for the whole run
    return *start;
}
}  // namespace

void BuildProgramStartModel(const std::function<void()>& readSettings) {
    SetProgramDefaults();
    SetDefaultDiameterList();
    SetUpNameTables();
    InitializeVtTable();
    InitializeAltitudeTable();
    g.AirflowScaleFactor = 1.0f;
    g.ShowGettingStarted = kTrue;
    if (readSettings) readSettings();
    // Four branches on one straight main to the fan, no flexible duct, the
    // defaults just set kept; the generator names the project "tempvent.seg"
    // and computes it.
    Int branches = 4;
    CreateStraightLineSystem(branches, kFalse, kTrue);
    RebuildIdGraph();
}

void NoteProgramStartStore() { NotedStart() = SnapshotStore(); }

const Store& ProgramStartStore() {
    std::unique_ptr<Store>& start = NotedStart();
    if (!start) {
        const std::unique_ptr<Store> running = SnapshotStore();
        RestoreStore(*std::make_unique<Store>());  // a store as the program's own starts, empty
        try {
            BuildProgramStartModel();
        } catch (...) {
            RestoreStore(*running);
            throw;
        }
        start = SnapshotStore();
        RestoreStore(*running);
    }
    return *start;
}

void StartFromProgramStartStore() {
    const std::unique_ptr<Store> running = SnapshotStore();
    RestoreStore(ProgramStartStore());
    TakeProgramsOwn(g, *running);
}

}  // namespace tml
