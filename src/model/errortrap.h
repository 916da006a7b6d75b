#pragma once
// The local error handler of a command: a run-time error raised anywhere in
// the command ends it, and the user reads what went wrong and where instead
// of the program ending.
//
// A project that cannot be computed raises the same error in every screen's
// load, refresh, timer tick, click and edit. The user is told of it once:
// the same error is not told again while the project stays as it was when it
// was told. An edit that leaves the project still failing is told once more,
// a different error is told, and once the project computes an error that
// comes back is told anew. What the program itself derives into the model
// (the rest of the command that told the error, a refresh or a tick begun on
// the project told of) is no change of the project; an error is told once
// in a command, and a refresh or a tick never shows a second error in the
// command that has shown one. Whether a command of the user's (an event,
// which runs under the outermost trap) changed the project told of is judged
// as it ends: one that gives back what it changed (a gauge of 0 that the
// table gives the default gauge again) tells nothing. The error of a command that cannot be done (a
// file that cannot be written or read) is told every time the user asks for
// it.
//
// An error that a screen's load, fill or refresh raises from the values of a
// project that cannot be computed is that project's error, whatever number
// and place it was raised with: told once, in words ("The project cannot be
// computed with its values ..."), never as a programmer's error.
#include <functional>
#include <optional>
#include <string>

#include "model/errors.h"

namespace tml {

// Whether the user is told of an error that was told already.
enum class Telling {
    // The error comes of the project as it stands: told once while the
    // project stays as it was.
    OncePerProject,
    // The command the user asked for cannot be done: told every time.
    EveryTime,
    // The command the user asked for cannot be done, and the rest of the
    // command may ask for it again (the print screen's load saves the
    // report, and a refresh in the same command saves it anew): told once
    // in the command, in every command that asks.
    OncePerCommand,
};

// Runs command. On a run-time error (any other exception counts as a device
// I/O error) the command ends there; undo runs first when given (to put the
// model back), then ErrorLocation becomes location ("mnuFileOpen in
// frmFhood") and, for an error number above 0, a message box with an OK
// button shows FnErrorMessageText, unless telling keeps quiet about an error
// told already (see above). Returns true when the command ran to its end.
bool RunUnderErrorTrap(const std::string& location, const std::function<void()>& command,
                       const std::function<void()>& undo = {}, Telling telling = Telling::OncePerProject);

// How the trap tells whether the project in the model is still the one its
// errors were told on.
class ProjectNote {
public:
    virtual ~ProjectNote() = default;
    // Notes the project now in the model.
    virtual void Note() = 0;
    // Whether the project in the model is another than the one noted.
    virtual bool ChangedSinceNoted() = 0;
};

// The trap compares projects through note from now on (the program's shell
// gives it the comparison of project files, which takes derived values and
// the noise of a recompute for no change). Without one (nullptr, the core
// alone), any value of the model that moved makes another project.
void SetProjectNoteOfErrorsTold(ProjectNote* note);

// Whether the project in the model can be computed, and how the user is
// told why not.
class ProjectComputation {
public:
    virtual ~ProjectComputation() = default;
    // The error that computing the project now in the model raises; none
    // when it computes. The model stays as it was.
    virtual std::optional<RuntimeError> ErrorOfComputing() = 0;
    // Tells the user in words that the project cannot be computed, for e.
    virtual void TellCannotBeComputed(const RuntimeError& e) = 0;
};

// The trap asks computation, for an error it caught, whether the project
// cannot be computed (the program's shell gives it the system's
// computation). Without one (nullptr, the core alone), every error is told
// as itself.
void SetProjectComputationOfErrorsTold(ProjectComputation* computation);

// A command of the user begins: a refresh in it may tell an error.
void NoteUserCommandBegins();

// The command the user asked for cannot be done for error e, and tell says
// why in the caller's own words: tell runs unless e was told in the user's
// command now running already (asked for again by the rest of the command,
// or told by the open that began it as the reason its project cannot be
// computed). Every command that asks is told.
void TellOncePerCommand(const RuntimeError& e, const std::function<void()>& tell);

// The user has been told of error e in a message of the caller's own (the
// open of a project that cannot be computed says why in its own words): it
// counts as told on the project now in the model.
void NoteErrorTold(const RuntimeError& e);

// The project computes: an error that comes back is told anew.
void NoteProjectComputes();

// Nothing told is remembered: the next error is told whatever came before.
void ForgetErrorsTold();

// While it lives, the traps run a refresh: a screen showing the model or a
// timer's tick, no command of the user's. What it derives into the project
// an error was told on is part of that project.
class RefreshOfScreens {
public:
    RefreshOfScreens();
    ~RefreshOfScreens();
    RefreshOfScreens(const RefreshOfScreens&) = delete;
    RefreshOfScreens& operator=(const RefreshOfScreens&) = delete;

private:
    bool wasRefresh_;
    bool absorbs_ = false;
};

}  // namespace tml
