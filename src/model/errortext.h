#pragma once
// The text of the message box that an error handler shows: a header, the
// error's number, source and location, an explanation of the number, and a
// line telling the user whether this is a file problem or a programming
// error to report.
#include <string>

namespace tml {

// Where users report a programming error.
extern const char* const kSupportEmail;

// The explanation of an error number: a fixed text for the numbers the
// program knows, otherwise the error's own description.
std::string FnErrorExplanation(int errNumber, const std::string& description);

// The whole message, lines joined by CR LF. source names the component that
// raised the error; location is ErrorLocation ("OpenOrSaveFile in modFiles").
std::string FnErrorMessageText(int errNumber, const std::string& description, const std::string& source,
                               const std::string& location);

}  // namespace tml
