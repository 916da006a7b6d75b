#include "files/fileoperation.h"

#include <memory>
#include <new>
#include <vector>

#include "files/freshmemory.h"
#include "files/itemcodec.h"
#include "model/errors.h"
#include "model/errortext.h"
#include "model/errortrap.h"

namespace tml {

namespace {

// A model in memory made present at once (the model is most of a megabyte).
std::unique_ptr<Store> NewStore() {
    void* memory = Store::operator new(sizeof(Store));
    MakePagesPresent(memory, sizeof(Store));
    return std::unique_ptr<Store>(::new (memory) Store());
}

// Copies of the model taken before file operations, one per level of
// operations running inside one another, kept for the whole run: assigning
// into an existing copy reuses its memory, so every open and save can afford
// one.
Store& CopyForLevel(std::size_t level) {
    static std::vector<std::unique_ptr<Store>> copies;
    while (copies.size() <= level) copies.push_back(NewStore());
    return *copies[level];
}

std::size_t runningOperations = 0;

}  // namespace

const Store& KeepCopyOfModel() {
    Store& copy = CopyForLevel(runningOperations);
    copy = g;
    return copy;
}

bool RunFileOperation(const std::string& location, const std::function<void()>& operation,
                      const Store* restoreOnFailure) {
    if (restoreOnFailure == nullptr) restoreOnFailure = &KeepCopyOfModel();
    struct Level {
        Level() { ++runningOperations; }
        ~Level() { --runningOperations; }
    } level;

    // A file that cannot be written or read is no state of the project: the
    // user hears of it each time he asks for the file.
    return RunUnderErrorTrap(location, operation, [restoreOnFailure] { RestoreStore(*restoreOnFailure); },
                             Telling::EveryTime);
}

std::string FnCannotComputeReason(const RuntimeError& e, const std::string& values) {
    std::string raised = "error " + std::to_string(e.number());
    if (!e.source().empty()) raised += " in " + e.source();
    return "The project cannot be computed with " + values + " (" + raised +
           "): " + FnErrorExplanation(e.number(), e.detail());
}

std::string FnCannotComputeFileReason(const RuntimeError& e) {
    return FnCannotComputeReason(e, "the values of this file");
}

void ComputeWithValuesRead(const std::function<void()>& compute) {
    try {
        compute();
    } catch (const RuntimeError& e) {
        throw RuntimeError(kErrDamagedFile, "", FnCannotComputeFileReason(e));
    }
}

}  // namespace tml
