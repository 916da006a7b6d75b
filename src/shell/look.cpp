#include "shell/look.h"

#include <memory>
#include <utility>

#include "engine/system.h"
#include "model/errortrap.h"
#include "model/programsown.h"

namespace tml {

namespace {

int lookDepth = 0;

std::function<void(const Store&, const Store&)>& PutBackWatch() {
    static auto* watch = new std::function<void(const Store&, const Store&)>();  // lives for the whole run
    return *watch;
}

// The model as `before` holds the project, with what the look may set of its
// own taken from the model as the look left it.
std::unique_ptr<Store> ProjectAsBefore(const Store& before) {
    auto kept = std::make_unique<Store>(before);
    TakeProgramsOwn(*kept, g);
    // The duct a screen shows is the active one, which its load may choose.
    kept->CurrentId = g.CurrentId;
    return kept;
}

}  // namespace

void RunAsLook(const std::function<void()>& look) {
    if (lookDepth > 0) {
        look();
        return;
    }
    const std::unique_ptr<Store> before = SnapshotStore();
    ++lookDepth;
    std::exception_ptr raised;
    try {
        // Fills by code reach the model alone: the copies kept aside (the
        // project as its file holds it, the one an error was told on) see
        // only what stays.
        WithModelPutBackByCaller(look);
    } catch (...) {
        raised = std::current_exception();
    }
    --lookDepth;
    std::unique_ptr<Store> kept = ProjectAsBefore(*before);
    if (!(*kept == g)) {
        const std::unique_ptr<Store> left = SnapshotStore();
        RestoreStore(*kept);
        // What the look computed, the recompute of the project gives; a
        // project that cannot be computed comes as far as it came, as the
        // look left it, quietly: its error was told.
        {
            const RefreshOfScreens refresh;
            ComputeSystemUnderTrap("a screen's refresh");
        }
        if (PutBackWatch() && !(*left == g)) PutBackWatch()(*left, g);
    }
    if (raised) std::rethrow_exception(raised);
}

void SetLookPutBackWatch(std::function<void(const Store& left, const Store& kept)> watch) {
    PutBackWatch() = std::move(watch);
}

}  // namespace tml
