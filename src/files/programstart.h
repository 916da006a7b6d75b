#pragma once
// The store of a program just started, from which every project that is
// opened starts: nothing a result reads survives from the project open
// before, from earlier work or from a list's unused tail, and a member added
// to the store later starts as it starts at start-up without being named
// anywhere.
#include <functional>

#include "model/store.h"

namespace tml {

// The model a program builds before its first screen: the program defaults,
// the default list of diameters, the name and reference tables, then (after
// readSettings, which reads the settings file) the straight-line start-up
// system of four branches, computed.
void BuildProgramStartModel(const std::function<void()>& readSettings = {});

// Notes the model as it stands as the store of a program just started
// (start-up does, once its model is built).
void NoteProgramStartStore();

// The store a program just started has: the one noted, or, where no start-up
// noted one (a program of the core alone), the model BuildProgramStartModel
// builds on an empty store, without the settings file.
const Store& ProgramStartStore();

// The first step of opening a project: the model becomes the store of a
// program just started, with what the running program keeps across projects
// (TakeProgramsOwn) as it is now.
void StartFromProgramStartStore();

}  // namespace tml
