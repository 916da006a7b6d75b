/*
 * Composes the text of a run-time error and compares arrays of Singles.
 */
#include "model/errors.h"

#include <cstring>

#include "model/checked.h"

namespace tml {

// The base class is built first, so it reads detail before the member initializer moves it away.
RuntimeError::RuntimeError(int number, std::string source, std::string detail)
    : std::runtime_error("run-time error " + std::to_string(number) +
                         (detail.empty() ? std::string() : ": " + detail)),
      number_(number),
      source_(std::move(source)),
      detail_(std::move(detail)) {}

void ThrowSubscriptError() { throw RuntimeError(kErrSubscript); }

bool SameSingles(const Single* a, const Single* b, std::size_t n) {
    // Equal bytes settle it quickly; where they differ, SameSingle still decides value by value.
    if (n == 0 || std::memcmp(a, b, n * sizeof(Single)) == 0) return true;
    for (std::size_t i = 0; i < n; ++i)
        if (!SameSingle(a[i], b[i])) return false;
    return true;
}

}  // namespace tml
