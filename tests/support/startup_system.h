#pragma once
// The system the program starts with: four hoods (10, 20, 30, 40) on a
// straight main (140, 240, 340) through the air-cleaning device 630 into the
// fan chain, built and computed from the program defaults.
#include "engine/generator.h"
#include "model/store.h"

namespace tml::testing {

inline void BuildStartUpSystem() {
    ResetStore();
    SetProgramDefaults();
    SetUpNameTables();
    g.AirflowScaleFactor = 1;
    Int n = 4;
    CreateStraightLineSystem(n, 0, kTrue);
}

// The same system in the running program, where a screen left is unloaded.
inline void RunStartUpSystem() {
    BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
}

}  // namespace tml::testing
