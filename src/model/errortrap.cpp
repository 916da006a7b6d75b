#include "model/errortrap.h"

#include <cstdint>
#include <exception>

#include "model/errors.h"
#include "model/errortext.h"
#include "model/store.h"
#include "model/ui.h"

namespace tml {

namespace {

// An error as the user reads it; where it was caught is no part of it.
struct Told {
    int number = 0;
    std::string description, source;
    bool operator==(const Told&) const = default;
};

struct ErrorsTold {
    bool watching = false;
    std::uint64_t command = 0;  // the user's current command
    bool any = false;           // whether `last` holds an error told
    Told last;
    std::uint64_t lastCommand = 0;  // the command `last` was told in
    bool refresh = false;
};

ErrorsTold& State() {
    static ErrorsTold state;
    return state;
}

bool AlreadyTold(const Told& error) {
    const ErrorsTold& s = State();
    if (!s.any) return false;
    // A refresh shows what it can and keeps quiet about what the user knows:
    // it would tell it again on every tick.
    if (s.refresh) return s.last == error || s.lastCommand == s.command;
    return s.watching && s.lastCommand == s.command && s.last == error;
}

void Remember(const Told& error) {
    ErrorsTold& s = State();
    s.any = true;
    s.last = error;
    s.lastCommand = s.command;
}

}  // namespace

bool RunUnderErrorTrap(const std::string& location, const std::function<void()>& command,
                       const std::function<void()>& undo) {
    Told error;
    try {
        command();
        return true;
    } catch (const RuntimeError& e) {
        error = {e.number(), e.detail(), e.source()};
    } catch (const std::exception& e) {
        error = {kErrDeviceIo, e.what(), ""};
    }
    if (undo) undo();
    g.ErrorLocation = location;
    if (error.number > 0 && !AlreadyTold(error)) {
        Remember(error);
        MsgBox(FnErrorMessageText(error.number, error.description, error.source, g.ErrorLocation), vbOKOnly);
    }
    return false;
}

void WatchUserCommands() { State().watching = true; }

void NoteUserCommandBegins() { ++State().command; }

void NoteErrorTold(const RuntimeError& e) { Remember({e.number(), e.detail(), e.source()}); }

void ForgetErrorsTold() {
    ErrorsTold& s = State();
    s.any = false;
    s.last = {};
    ++s.command;
}

RefreshOfScreens::RefreshOfScreens() : wasRefresh_(State().refresh) { State().refresh = true; }
RefreshOfScreens::~RefreshOfScreens() { State().refresh = wasRefresh_; }

}  // namespace tml
