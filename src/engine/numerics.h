#pragma once
// Arithmetic that can have no value, made to fail the way the program's
// run-time errors do instead of leaving a NaN or an infinity in the store:
// a zero divisor is error 11, a power or square root without a real value
// is error 5.
namespace tml {

// a / b; a zero divisor raises run-time error 11.
double FnQuotient(double a, double b);
// base ^ exponent; a negative base with a fractional exponent, or a zero base
// with a negative exponent, raises run-time error 5.
double FnPower(double base, double exponent);
// Square root; a negative argument raises run-time error 5.
double FnSqr(double x);

}  // namespace tml
