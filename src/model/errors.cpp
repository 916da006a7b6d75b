#include "model/errors.h"

#include "model/checked.h"

namespace tml {

RuntimeError::RuntimeError(int number, std::string source, std::string detail)
    : std::runtime_error("run-time error " + std::to_string(number) +
                         (detail.empty() ? std::string() : ": " + detail)),
      number_(number),
      source_(std::move(source)),
      detail_(std::move(detail)) {}

void ThrowSubscriptError() { throw RuntimeError(kErrSubscript); }

}  // namespace tml
