#include "engine/numerics.h"

#include <cmath>

#include "model/errors.h"

namespace tml {

double FnQuotient(double a, double b) {
    if (b == 0) throw RuntimeError(kErrDivisionByZero);
    return a / b;
}

double FnPower(double base, double exponent) {
    if (base < 0 && exponent != std::trunc(exponent)) throw RuntimeError(kErrInvalidCall);
    if (base == 0 && exponent < 0) throw RuntimeError(kErrInvalidCall);
    return std::pow(base, exponent);
}

double FnSqr(double x) {
    if (x < 0) throw RuntimeError(kErrInvalidCall);
    return std::sqrt(x);
}

}  // namespace tml
