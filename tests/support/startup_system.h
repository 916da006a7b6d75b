#pragma once
// The system the program starts with: four hoods (10, 20, 30, 40) on a
// straight main (140, 240, 340) through the air-cleaning device 630 into the
// fan chain, built and computed from the program defaults.
#include <string>

#include "engine/generator.h"
#include "engine/plenum.h"
#include "engine/system.h"
#include "model/store.h"

namespace tml::testing {

// A straight-line system of the given number of branches (with flexible duct
// where withFlex says), built and computed from the program defaults (the
// generator may build fewer). The program's folder belongs to the running
// program, not to a system: it is kept.
inline void BuildStraightLineSystem(Int branches, Int withFlex = 0) {
    const std::string programFolder = g.ProgramFolder;
    ResetStore();
    g.ProgramFolder = programFolder;
    SetProgramDefaults();
    SetUpNameTables();
    g.AirflowScaleFactor = 1;
    CreateStraightLineSystem(branches, withFlex, kTrue);
}

inline void BuildStartUpSystem() { BuildStraightLineSystem(4); }

// The start-up system with the plenum the schematic's lists give from 140:
// its start picked, its end the last duct listed; computed.
inline void BuildStartUpSystemWithPlenumFrom140() {
    BuildStartUpSystem();
    g.PlenumStartId = 140;
    ListPlenumMembers(140);
    g.PlenumEndId = FnLastStoredPlenumMember();
    ComputeSystem();
}

// The same system in the running program, where a screen left is unloaded.
inline void RunStartUpSystem() {
    BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
}

}  // namespace tml::testing
