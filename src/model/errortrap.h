#pragma once
// The local error handler of a command: a run-time error raised anywhere in
// the command ends it, and the user reads what went wrong and where instead
// of the program ending.
//
// A project that cannot be computed raises the same error in every screen's
// refresh and every timer's tick. The user is told of an error once: the
// same error again is not shown until the user's next command (a key, a
// click, a menu item), and a refresh or a tick never shows an error already
// told, nor a second error in the command that has shown one.
#include <functional>
#include <string>

namespace tml {

class RuntimeError;

// Runs command. On a run-time error (any other exception counts as a device
// I/O error) the command ends there; undo runs first when given (to put the
// model back), then ErrorLocation becomes location ("mnuFileOpen in
// frmFhood") and, for an error number above 0, a message box with an OK
// button shows FnErrorMessageText, unless the user has been told of that
// error already (see above). Returns true when the command ran to its end.
bool RunUnderErrorTrap(const std::string& location, const std::function<void()>& command,
                       const std::function<void()>& undo = {});

// The user's commands are watched from now on (the program's shell, once
// it runs): an error told is not told again in the same command. Without a
// watch (the core alone), every trap tells its error.
void WatchUserCommands();

// A command of the user begins: an error told before may be told once in it.
void NoteUserCommandBegins();

// The user has been told of error e in a message of the caller's own (the
// open of a project that cannot be computed says why in its own words).
void NoteErrorTold(const RuntimeError& e);

// Nothing told is remembered: the next error is told whatever came before.
void ForgetErrorsTold();

// While it lives, the traps run a refresh: a screen showing the model or a
// timer's tick, no command of the user's.
class RefreshOfScreens {
public:
    RefreshOfScreens();
    ~RefreshOfScreens();
    RefreshOfScreens(const RefreshOfScreens&) = delete;
    RefreshOfScreens& operator=(const RefreshOfScreens&) = delete;

private:
    bool wasRefresh_;
};

}  // namespace tml
