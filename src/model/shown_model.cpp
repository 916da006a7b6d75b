#include "model/shown_model.h"

#include "model/store.h"

namespace tml {

ShownModel::ShownModel() = default;
ShownModel::~ShownModel() = default;

bool ShownModel::Changed() const {
    if (!seen_ || !(CurrentGeneration() == generation_)) return true;
    // Where the last error was caught is no value any screen shows: a trap
    // catching one on a screen's refresh is no change of the model (the
    // print screen's report had been built anew, and its file written,
    // whenever another screen's refresh caught the project's error).
    seen_->ErrorLocation = g.ErrorLocation;
    return !(*seen_ == g);
}

void ShownModel::Note() {
    generation_ = CurrentGeneration();
    if (seen_)
        *seen_ = g;  // the copy's own storage is reused
    else
        seen_ = SnapshotStore();
}

void ShownModel::Forget() { seen_.reset(); }

std::uint64_t FnModelValueVersion() {
    // One copy of the model for every screen: each remembers a number only.
    static ShownModel last;
    static std::uint64_t version = 0;
    if (last.Changed()) {
        ++version;
        last.Note();
    }
    return version;
}

}  // namespace tml
