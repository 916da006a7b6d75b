#pragma once
// A system that cannot be computed while the model holds what a test
// chooses (a value typed into one entry): every entry's last check then
// finds the recomputation raising, so a test can show that the entry is
// refused and the model put back. The real recomputation returns when the
// object goes.
#include <functional>
#include <memory>
#include <string>

#include "engine/entrycheck.h"
#include "model/errors.h"
#include "model/store.h"

namespace tml::testing {

class UncomputableWhen {
public:
    explicit UncomputableWhen(std::function<bool()> cannotCompute) {
        SetEntryRecomputeForTesting([cannotCompute] {
            if (cannotCompute()) throw RuntimeError(kErrOverflow, "test");
        });
    }
    ~UncomputableWhen() { SetEntryRecomputeForTesting({}); }
    UncomputableWhen(const UncomputableWhen&) = delete;
    UncomputableWhen& operator=(const UncomputableWhen&) = delete;
};

// Whether a message is the refusal of the text typed as `what` for want of a
// system that can be computed with it.
inline bool IsUncomputableRefusal(const std::string& message, const std::string& typed, const std::string& what) {
    return message.rfind("The system cannot be computed with \"" + typed + "\" as " + what + ": ", 0) == 0 &&
           message.find("Nothing was stored: " + what + " stays as it was.") != std::string::npos;
}

// A recomputation that fails on any model but the one it starts from (the
// active duct aside): every entry that changes the model is one the system
// cannot be computed with.
class FailingRecompute {
public:
    FailingRecompute() : before_(SnapshotStore()) {
        SetEntryRecomputeForTesting([this] {
            if (!Unchanged()) throw RuntimeError(kErrOverflow, "test");
        });
    }
    ~FailingRecompute() { Stop(); }
    FailingRecompute(const FailingRecompute&) = delete;
    FailingRecompute& operator=(const FailingRecompute&) = delete;
    bool Unchanged() const {
        const auto now = std::make_unique<Store>(g);
        now->CurrentId = before_->CurrentId;
        return *now == *before_;
    }
    void Stop() { SetEntryRecomputeForTesting({}); }

private:
    std::unique_ptr<Store> before_;
};

}  // namespace tml::testing
