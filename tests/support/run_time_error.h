#pragma once
// The number of the run-time error a call raises, 0 when it raises none.
#include "model/errors.h"

namespace tml::testing {

int ErrorNumberOf(auto&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace tml::testing
