#pragma once
// A system that cannot be computed while the model holds what a test
// chooses (a value typed into one entry): every entry's last check then
// finds the recomputation raising, so a test can show that the entry is
// refused and the model put back. The real recomputation returns when the
// object goes.
#include <functional>

#include "engine/entrycheck.h"
#include "model/errors.h"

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

}  // namespace tml::testing
