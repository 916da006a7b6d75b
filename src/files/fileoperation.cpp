#include "files/fileoperation.h"

#include <memory>
#include <vector>

#include "model/errortrap.h"

namespace tml {

namespace {

// Copies of the model taken before file operations, one per level of
// operations running inside one another, kept for the whole run: assigning
// into an existing copy reuses its memory, so every open and save can afford
// one (the model is most of a megabyte).
Store& CopyForLevel(std::size_t level) {
    static std::vector<std::unique_ptr<Store>> copies;
    while (copies.size() <= level) copies.push_back(std::make_unique<Store>());
    return *copies[level];
}

std::size_t runningOperations = 0;

}  // namespace

bool RunFileOperation(const std::string& location, const std::function<void()>& operation,
                      const Store* restoreOnFailure) {
    if (restoreOnFailure == nullptr) {
        Store& copy = CopyForLevel(runningOperations);
        copy = g;
        restoreOnFailure = &copy;
    }
    struct Level {
        Level() { ++runningOperations; }
        ~Level() { --runningOperations; }
    } level;

    return RunUnderErrorTrap(location, operation, [restoreOnFailure] { RestoreStore(*restoreOnFailure); });
}

}  // namespace tml
