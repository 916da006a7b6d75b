#include "engine/computedview.h"

#include "engine/system.h"
#include "model/errors.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/tree.h"

namespace tml {

bool ShowAsComputed(const std::function<void()>& show) {
    bool computed = false;
    WithModelUnchanged([&] {
        const std::unique_ptr<Store> asItStands = SnapshotStore();
        try {
            RebuildIdGraph();
            SequenceAllIds();
            ComputeSystem();
            computed = true;
        } catch (const RuntimeError&) {
            // What went wrong is said by the command that computes the system.
            RestoreStore(*asItStands);
        }
        show();
    });
    return computed;
}

}  // namespace tml
