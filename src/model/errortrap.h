#pragma once
// The local error handler of a command: a run-time error raised anywhere in
// the command ends it, and the user reads what went wrong and where instead
// of the program ending.
#include <functional>
#include <string>

namespace tml {

// Runs command. On a run-time error (any other exception counts as a device
// I/O error) the command ends there; undo runs first when given (to put the
// model back), then ErrorLocation becomes location ("mnuFileOpen in
// frmFhood") and, for an error number above 0, a message box with an OK
// button shows FnErrorMessageText. Returns true when the command ran to its
// end.
bool RunUnderErrorTrap(const std::string& location, const std::function<void()>& command,
                       const std::function<void()>& undo = {});

}  // namespace tml
