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

}  // namespace tml
