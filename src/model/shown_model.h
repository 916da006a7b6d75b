#pragma once
// What a refresh last showed of the model. A screen's timer redraws what may
// have changed elsewhere since it last looked (a comment typed on another
// screen, a computation); with the model as it was noted, the redraw would
// show the same texts again, and the tick can skip it. Nothing is missed:
// the project's generation and every value of the store take part.
#include <cstdint>
#include <memory>

#include "model/generation.h"

namespace tml {

struct Store;

class ShownModel {
public:
    ShownModel();
    ~ShownModel();
    ShownModel(const ShownModel&) = delete;
    ShownModel& operator=(const ShownModel&) = delete;

    // True until the first Note, after Forget, and whenever the generation
    // moved or any value of the model differs from the one noted.
    bool Changed() const;
    // Notes the model as it stands now: what the refresh has just shown.
    void Note();
    // The next Changed is true, whatever the model.
    void Forget();

private:
    ProjectGeneration generation_{};
    std::unique_ptr<Store> seen_;
};

// The version of the model's values: it moves whenever a call finds any
// value of the model (the project's values, the active duct, a switch)
// other than at the call before. A screen that remembers the version it
// last showed knows, by comparing, whether it shows stale values.
std::uint64_t FnModelValueVersion();

}  // namespace tml
