#pragma once
// Arithmetic that can have no value, made to fail the way the program's
// run-time errors do instead of leaving a NaN or an infinity in the store:
// a zero divisor is error 11, a power or square root without a real value
// is error 5.
#include <cmath>

namespace tml {

// Raise run-time errors 11 and 5; out of line, so that the checks below stay
// a compare and a branch in the engine's formulas.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowDivisionByZero();
[[noreturn, gnu::cold, gnu::noinline]] void ThrowInvalidCall();

// a / b; a zero divisor raises run-time error 11.
inline double FnQuotient(double a, double b) {
    if (b == 0) [[unlikely]] ThrowDivisionByZero();
    return a / b;
}
// base ^ exponent; a negative base with a fractional exponent, or a zero base
// with a negative exponent, raises run-time error 5.
double FnPower(double base, double exponent);
// Square root; a negative argument raises run-time error 5.
inline double FnSqr(double x) {
    if (x < 0) [[unlikely]] ThrowInvalidCall();
    return std::sqrt(x);
}

}  // namespace tml
