#pragma once
// Two programs compared side by side: one that worked on other projects
// first and one just started. What the running program keeps across projects
// is the program's own (TakeProgramsOwn, the one list the open keeps), and
// both save at one moment; everything else is the project's and must agree.
#include <string>

#include "files/projectfile.h"
#include "model/programsown.h"
#include "model/store.h"

namespace tml::testing {

// While it lives, every save writes one moment of saving.
class OneSavingMoment {
public:
    OneSavingMoment() { SetSavingClock([] { return std::string("12-15-2026  10:00:00"); }); }
    ~OneSavingMoment() { SetSavingClock({}); }
    OneSavingMoment(const OneSavingMoment&) = delete;
    OneSavingMoment& operator=(const OneSavingMoment&) = delete;
};

// The model of the program that worked before, with the program's own taken
// from the fresh program's: what is left to compare is the project's.
inline void TakeTheFreshProgramsOwn(Store& worked, const Store& fresh) { TakeProgramsOwn(worked, fresh); }

}  // namespace tml::testing
