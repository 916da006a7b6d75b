#pragma once
// Generated systems brought into the states a user meets them in (built,
// edited and recomputed, saved and opened again), and the values of every
// duct in use that a recompute leaves there. The recorder in tests/golden
// writes these values, as the engine computed them, into
// tests/core/data/recorded_results.inc; the recorded-results test builds the
// same states and compares the engine of now with them. Both go through this
// one file, so that they cannot drift apart.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/fanpressure.h"
#include "engine/generator.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/tree.h"

namespace tml::testing {

// A generated straight-line system and the switches it is computed with.
struct RecordedSystem {
    const char* name;
    Int branches;
    Int withFlex;
    std::function<void()> switches;  // set before the system is built
};

inline const std::vector<RecordedSystem>& RecordedSystems() {
    static const std::vector<RecordedSystem> systems = {
        {"4", 4, kFalse, nullptr},
        {"4 flex", 4, kTrue, nullptr},
        {"30", 30, kFalse, nullptr},
        {"30 flex", 30, kTrue, nullptr},
        {"200", 200, kFalse, nullptr},
        {"200 flex", 200, kTrue, nullptr},
        {"395", 395, kFalse, nullptr},
        // Flexible duct is given up to 200 branches: this is 260 branches
        // (the count limit with flexible duct) whose hoods have none.
        {"395 flex", 395, kTrue, nullptr},
        // The switches that choose other roads through the engine.
        {"30 flex dampers", 30, kTrue, [] { g.UseDampers = kTrue; }},
        {"30 flex junction method", 30, kTrue, [] { g.JunctionMethodOwn = kFalse; }},
        {"30 flex 5000 ft gauge", 30, kTrue,
         [] {
             g.Altitude = 5000;
             g.GaugeReducesDiameter = kTrue;
         }},
    };
    return systems;
}

// The states recorded for each system, in this order. The large systems
// skip the first: opening computes them from nothing as well, and their
// results are the bulk of the recording.
inline const char* const kRecordedStates[] = {"built", "edited", "opened"};
inline bool BuiltStateRecorded(const RecordedSystem& s) { return s.branches <= 30; }

// The first hood (lowest ID) and the main duct half way between it and the fan.
inline Int FirstHood() {
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i)
        if (FnIsBranchEntry(g.IdsInUseList[i]) != 0) return g.IdsInUseList[i];
    return 0;
}
inline Int MiddleMain() {
    std::vector<Int> line;
    for (Int id = g.DownId[FirstHood()]; id > 0 && id != kFanInletId && line.size() < 1002; id = g.DownId[id])
        line.push_back(id);
    return line.empty() ? Int{0} : line[line.size() / 2];
}

// Builds every system and brings it into each recorded state in turn,
// calling record(system, state) at each. The project files go into folder.
inline void VisitRecordedStates(const std::string& folder,
                                const std::function<void(const RecordedSystem&, const char* state)>& record) {
    for (const RecordedSystem& s : RecordedSystems()) {
        const std::string programFolder = g.ProgramFolder;
        ResetStore();
        g.ProgramFolder = programFolder;
        SetProgramDefaults();
        SetUpNameTables();
        g.AirflowScaleFactor = 1;
        if (s.switches) s.switches();
        Int n = s.branches;
        // Computed once, from a model that has never been computed.
        CreateStraightLineSystem(n, s.withFlex, kTrue);
        ComputeFanPressuresAndPower();
        if (BuiltStateRecorded(s)) record(s, kRecordedStates[0]);

        // Two edits, each recomputed from the results of the one before: a
        // hood draws a third more air, then a main duct half way to the fan
        // grows 40 ft longer.
        g.Qinput[FirstHood()] *= 1.33f;
        ComputeSystem();
        ComputeFanPressuresAndPower();
        g.Length[MiddleMain()] += 40;
        ComputeSystem();
        ComputeFanPressuresAndPower();
        record(s, kRecordedStates[1]);

        // Saved and opened again: computed from the file alone.
        const std::string path = (std::filesystem::path(folder) / "recorded.seg").string();
        OpenOrSaveFile(kTrue, path, ".SEG");
        OpenProjectFile(path);
        ComputeFanPressuresAndPower();
        record(s, kRecordedStates[2]);
    }
}

// A recorded value of a duct.
struct RecordedField {
    const char* name;
    Single (*of)(Int id);
    // Below this magnitude (cfm, in. w.g., in., ...) values are compared as
    // if they were this large: a value that should be 0 may come out as a
    // rounding residue.
    double floor;
};

#define TML_FIELD(name, floor) {#name, [](Int id) { return Single(g.name[id]); }, floor}
// Recorded for every duct: the airflows, the static pressures and the size.
inline const RecordedField kEveryDuctFields[] = {
    TML_FIELD(Qfinal, 1e-3), TML_FIELD(DuctSP, 1e-5), TML_FIELD(SPJ, 1e-5), TML_FIELD(Dia, 1e-4),
};
// Recorded in turn, two for each duct: the first duct in use has the first
// two, the next one the next two, and so on round the list.
inline const RecordedField kFieldsInTurn[] = {
    TML_FIELD(Qdry, 1e-3),      TML_FIELD(QactFinal, 1e-3), TML_FIELD(VP, 1e-5),         TML_FIELD(SPH, 1e-5),
    TML_FIELD(Vel, 1e-2),       TML_FIELD(Width, 1e-4),      TML_FIELD(Area, 1e-6),
    TML_FIELD(SumCF, 1e-5),     TML_FIELD(JunctionSP, 1e-5), TML_FIELD(Qint, 1e-3),
    TML_FIELD(Vint, 1e-2),      TML_FIELD(DenF, 1e-6),       TML_FIELD(SPrun, 1e-5),
    TML_FIELD(SPvar337, 1e-5),  TML_FIELD(Ff, 1e-6),         TML_FIELD(FentryJunction, 1e-6),
    TML_FIELD(VPactual, 1e-5),  TML_FIELD(DamperSP, 1e-5),   TML_FIELD(Fdamp, 1e-5),
    TML_FIELD(Tdb, 1e-3),       TML_FIELD(H2O, 1e-7),        TML_FIELD(EffectiveDiameter, 1e-4),
    TML_FIELD(PressureRatio, 1e-6), TML_FIELD(Qscaled, 1e-3), TML_FIELD(Ftransition, 1e-6),
    TML_FIELD(SPbr, 1e-5),      TML_FIELD(Xh, 1e-2),         TML_FIELD(Xrun, 1e-2),
    TML_FIELD(Xend, 1e-2),      TML_FIELD(TPendFlow, 1e-2),  TML_FIELD(Vt, 1e-2),
};
#undef TML_FIELD
constexpr int kFieldsInTurnPerDuct = 2;

// Values of the system that are not a duct's.
struct RecordedScalar {
    const char* name;
    double (*of)();
    double floor;
};
#define TML_SCALAR(name, floor) {#name, [] { return double(g.name); }, floor}
inline const RecordedScalar kSystemScalars[] = {
    TML_SCALAR(ComputeSettled, 1),
    TML_SCALAR(LastMainId, 1),
    TML_SCALAR(FanPredictedAirflow, 1e-3),
    TML_SCALAR(FanRpmNeeded, 1e-3),
    TML_SCALAR(FanRpmWillUse, 1e-3),
    TML_SCALAR(AirflowScaleFactor, 1e-6),
    TML_SCALAR(FanTotalPressure, 1e-5),
    TML_SCALAR(FanStaticPressure, 1e-5),
    TML_SCALAR(SystemCoefficient, 1e-5),
    TML_SCALAR(FanAirPower, 1e-5),
    TML_SCALAR(BarometricPressure, 1e-5),
};
#undef TML_SCALAR

// Which of kFieldsInTurn the duct at position `row` (0 for the first duct
// in use) carries as its k-th value in turn.
inline int FieldInTurn(int row, int k) {
    constexpr int n = int(std::size(kFieldsInTurn));
    return (row * kFieldsInTurnPerDuct + k) % n;
}

}  // namespace tml::testing
