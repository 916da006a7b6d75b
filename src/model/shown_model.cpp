#include "model/shown_model.h"

#include "model/store.h"

namespace tml {

ShownModel::ShownModel() = default;
ShownModel::~ShownModel() = default;

bool ShownModel::Changed() const { return !seen_ || !(CurrentGeneration() == generation_) || !(*seen_ == g); }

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
