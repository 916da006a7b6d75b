#pragma once
// A run-time error as the program reports it: an error number with the
// routine and screen it arose in. Thrown where a run-time check fails (an
// index out of bounds, an overflow, a division by zero, a file error) and
// caught only where a routine owns an error handler.
#include <optional>
#include <stdexcept>
#include <string>

namespace tml {

enum ErrorNumber : int {
    kErrInvalidCall = 5,  // a function argument without a value (a negative square root)
    kErrOverflow = 6,
    kErrSubscript = 9,
    kErrDivisionByZero = 11,
    kErrTypeMismatch = 13,
    kErrBadFileName = 52,
    kErrFileNotFound = 53,
    kErrBadFileMode = 54,
    kErrFileAlreadyOpen = 55,
    kErrDeviceIo = 57,
    kErrInputPastEnd = 62,
    kErrPermissionDenied = 70,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
};

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number, std::string source = "", std::string detail = "");
    int number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& detail() const { return detail_; }

private:
    int number_;
    std::string source_;
    std::string detail_;
};

// Runs one step of several that must all be taken: where it raises, the
// error is kept (the first of them) and the next step still runs. The
// caller raises the kept error once every step has run.
template <class Step>
void RunKeepingFirstError(std::optional<RuntimeError>& first, Step&& step) {
    try {
        step();
    } catch (const RuntimeError& e) {
        if (!first) first = e;
    }
}

}  // namespace tml
