#include "model/errortrap.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "model/errors.h"
#include "model/errortext.h"
#include "model/shown_model.h"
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

// Without a comparison of projects from above: the model's values as they
// stood.
class ValuesNote final : public ProjectNote {
public:
    void Note() override { version_ = FnModelValueVersion(); }
    bool ChangedSinceNoted() override { return FnModelValueVersion() != version_; }

private:
    std::uint64_t version_ = 0;
};

struct ErrorsTold {
    std::uint64_t command = 0;  // the user's current command
    // The command the last box was shown in, if any.
    std::optional<std::uint64_t> boxCommand;
    // The errors told in the run of an outermost trap (toldRun): a command
    // of the user's, an event, a refresh.
    std::vector<Told> inRun;
    std::uint64_t run = 0, toldRun = 0;
    // The errors told on the project noted: none when no project is noted.
    std::vector<Told> onProject;
    // The errors of projects that cannot be computed told since the last
    // that computed.
    std::vector<Told> projectErrors;
    // The model's value version when the project was noted.
    std::uint64_t notedVersion = 0;
    // Traps running inside one another; whether the project is noted again
    // when the outermost ends.
    int depth = 0;
    bool noteAtEnd = false;
    ProjectNote* note = nullptr;
    bool refresh = false;
    // The refresh running began on the project told on: what it derives is
    // part of that project.
    bool refreshOnToldProject = false;
    ProjectComputation* computation = nullptr;
    // The errors told in the user's command toldCommand, if any.
    std::optional<std::uint64_t> toldCommand;
    std::vector<Told> inCommand;
    // The model's value version the computation was last asked at, and its
    // answer: a refresh on every tick asks again only after a change.
    std::optional<std::uint64_t> computedVersion;
    std::optional<RuntimeError> computedError;
    // The error of the project told on, raised again inside a command: told
    // as the command ends, if the command left another project.
    struct Pending {
        Told project, raised;
        RuntimeError error;
    };
    std::optional<Pending> pending;
};

ErrorsTold& State() {
    static ErrorsTold state;
    return state;
}

ProjectNote& Note() {
    static ValuesNote values;
    ErrorsTold& s = State();
    return s.note ? *s.note : values;
}

void NoteProject() {
    Note().Note();
    State().notedVersion = FnModelValueVersion();
}

bool Contains(const std::vector<Told>& errors, const Told& error) {
    return std::find(errors.begin(), errors.end(), error) != errors.end();
}

// The errors told are of another project than the one in the model now:
// none of them counts as told on this one.
void ForgetIfProjectChanged() {
    ErrorsTold& s = State();
    if (!s.onProject.empty() && Note().ChangedSinceNoted()) s.onProject.clear();
}

bool ToldInCommand(const Told& error) {
    const ErrorsTold& s = State();
    return s.toldCommand == s.command && Contains(s.inCommand, error);
}

void RememberInCommand(const Told& error) {
    ErrorsTold& s = State();
    if (s.toldCommand != s.command) s.inCommand.clear();
    s.toldCommand = s.command;
    if (!Contains(s.inCommand, error)) s.inCommand.push_back(error);
}

// Whether the run keeps quiet about error whatever the project.
bool QuietInThisRun(const Told& error) {
    ErrorsTold& s = State();
    // A refresh shows what it can and adds no second box to a command.
    if (s.refresh && s.boxCommand == s.command) return true;
    // What the rest of a command derives (the screen it leads to loading,
    // refreshing) is no change of the project: an error is told once in it.
    return s.toldRun == s.run && Contains(s.inRun, error);
}

bool AlreadyTold(const Told& error) {
    if (QuietInThisRun(error)) return true;
    ForgetIfProjectChanged();
    return Contains(State().onProject, error);
}

// Error counts as told in the run: the rest of it keeps quiet about it.
void NoteToldInRun(const Told& error) {
    ErrorsTold& s = State();
    if (s.toldRun != s.run) s.inRun.clear();
    s.toldRun = s.run;
    s.inRun.push_back(error);
}

// Error is told now on the project in the model. The project counts as told
// on as the outermost trap leaves it: the rest of the command is the
// program's own.
void Remember(const Told& error) {
    ErrorsTold& s = State();
    if (s.onProject.empty()) NoteProject();
    if (!Contains(s.onProject, error)) s.onProject.push_back(error);
    if (!Contains(s.projectErrors, error)) s.projectErrors.push_back(error);
    NoteToldInRun(error);
    s.boxCommand = s.command;
    RememberInCommand(error);
    if (s.depth > 0) s.noteAtEnd = true;
}

// The error that computing the project in the model raises, if it cannot
// be computed.
std::optional<RuntimeError> ErrorOfProject() {
    ErrorsTold& s = State();
    if (!s.computation) return std::nullopt;
    const std::uint64_t version = FnModelValueVersion();
    if (s.computedVersion != version) {
        s.computedError = s.computation->ErrorOfComputing();
        // Computed on the model as it stands and put back: a version that
        // moved all the same is asked again next time.
        s.computedVersion = FnModelValueVersion() == version ? std::optional(version) : std::nullopt;
    }
    return s.computedError;
}

// Inside a command (a trap within the outermost one, which the user's event
// runs under), the error of the project told on before: the command may yet
// give the project back as it was told of (a gauge of 0 that the table gives
// the default gauge again), so whether it changed the project is judged as
// the command ends (TellWhatTheCommandChanged). Until then the rest of the
// command keeps quiet about it. A refresh begun on the project told on
// judges as it always does.
bool DeferredToTheCommandsEnd(const Told& raised) {
    ErrorsTold& s = State();
    if (s.depth <= 1 || s.onProject.empty() || (s.refresh && s.refreshOnToldProject)) return false;
    if (QuietInThisRun(raised)) return false;
    const std::optional<RuntimeError> e = ErrorOfProject();
    if (!e) return false;
    const Told project{e->number(), e->detail(), e->source()};
    if (!Contains(s.onProject, project)) return false;
    if (!s.pending) s.pending = ErrorsTold::Pending{project, raised, *e};
    NoteToldInRun(project);
    NoteToldInRun(raised);
    return true;
}

// The command has ended: the error of the project deferred to its end is
// told if the project is now another than the one it was told on.
void TellWhatTheCommandChanged() {
    ErrorsTold& s = State();
    const std::optional<ErrorsTold::Pending> pending = std::exchange(s.pending, std::nullopt);
    if (!pending || !Note().ChangedSinceNoted()) return;
    // Only of a project that still fails so: a command that replaced it by
    // one that computes (an Open, New) has nothing of it to tell.
    const std::optional<RuntimeError> now = ErrorOfProject();
    if (!now || !(Told{now->number(), now->detail(), now->source()} == pending->project)) return;
    s.onProject.clear();
    Remember(pending->project);
    Remember(pending->raised);
    s.computation->TellCannotBeComputed(pending->error);
}

// The outermost trap counts the traps it runs.
class TrapDepth {
public:
    TrapDepth() {
        ErrorsTold& s = State();
        if (s.depth++ == 0) ++s.run;
    }
    ~TrapDepth() {
        ErrorsTold& s = State();
        if (--s.depth > 0 || !s.noteAtEnd) return;
        s.noteAtEnd = false;
        if (!s.onProject.empty()) NoteProject();
    }
    TrapDepth(const TrapDepth&) = delete;
    TrapDepth& operator=(const TrapDepth&) = delete;
};

}  // namespace

namespace {

bool RunTrapped(const std::string& location, const std::function<void()>& command, const std::function<void()>& undo,
                Telling telling) {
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
    if (error.number <= 0) return false;
    if (telling == Telling::OncePerProject) {
        if (DeferredToTheCommandsEnd(error)) return false;
        if (AlreadyTold(error)) return false;
        // Raised on a project that cannot be computed: the error is the
        // project's (the values it was raised from are the project's), told
        // once in words as the open of such a project tells it.
        if (const std::optional<RuntimeError> e = ErrorOfProject()) {
            const Told project{e->number(), e->detail(), e->source()};
            if (!(project == error) && AlreadyTold(project)) return false;
            ErrorsTold& s = State();
            // A load or refresh begun on the project told on, whose fill
            // made the model another: it is still that project.
            if (s.refresh && s.refreshOnToldProject && Contains(s.projectErrors, project)) {
                s.onProject = {project, error};
                NoteProject();
                if (s.depth > 0) s.noteAtEnd = true;
                return false;
            }
            Remember(project);
            Remember(error);
            State().computation->TellCannotBeComputed(*e);
            return false;
        }
        Remember(error);
    } else {
        if (telling == Telling::OncePerCommand) {
            if (ToldInCommand(error)) return false;
            RememberInCommand(error);
        }
        State().boxCommand = State().command;
    }
    MsgBox(FnErrorMessageText(error.number, error.description, error.source, g.ErrorLocation), vbOKOnly);
    return false;
}

}  // namespace

bool RunUnderErrorTrap(const std::string& location, const std::function<void()>& command,
                       const std::function<void()>& undo, Telling telling) {
    const TrapDepth depth;
    const bool outermost = State().depth == 1;
    const bool ran = RunTrapped(location, command, undo, telling);
    if (outermost) {
        RunTrapped(location, TellWhatTheCommandChanged, {}, Telling::OncePerProject);
        // What the events run while that box was up deferred ends with it.
        State().pending.reset();
    }
    return ran;
}

void SetProjectNoteOfErrorsTold(ProjectNote* note) {
    ErrorsTold& s = State();
    s.note = note;
    s.onProject.clear();
}

void SetProjectComputationOfErrorsTold(ProjectComputation* computation) {
    ErrorsTold& s = State();
    s.computation = computation;
    s.computedVersion.reset();
    s.computedError.reset();
}

void NoteUserCommandBegins() { ++State().command; }

void TellOncePerCommand(const RuntimeError& e, const std::function<void()>& tell) {
    const Told error{e.number(), e.detail(), e.source()};
    if (ToldInCommand(error)) return;
    RememberInCommand(error);
    State().boxCommand = State().command;
    tell();
}

void NoteErrorTold(const RuntimeError& e) {
    ForgetIfProjectChanged();
    Remember({e.number(), e.detail(), e.source()});
}

void NoteProjectComputes() {
    State().onProject.clear();
    State().projectErrors.clear();
}

void ForgetErrorsTold() {
    ErrorsTold& s = State();
    s.pending.reset();
    s.onProject.clear();
    s.projectErrors.clear();
    s.inRun.clear();
    s.boxCommand.reset();
    s.toldCommand.reset();
    s.inCommand.clear();
    s.computedVersion.reset();
    s.computedError.reset();
}

RefreshOfScreens::RefreshOfScreens() : wasRefresh_(State().refresh) {
    ErrorsTold& s = State();
    s.refresh = true;
    // A refresh that begins on the project told on derives what it derives
    // (a screen's load filling in what the file left blank) into that
    // project; begun after a change, it leaves the change to be judged.
    absorbs_ = !wasRefresh_ && !s.onProject.empty() && FnModelValueVersion() == s.notedVersion;
    if (!wasRefresh_) s.refreshOnToldProject = absorbs_;
}

RefreshOfScreens::~RefreshOfScreens() {
    ErrorsTold& s = State();
    s.refresh = wasRefresh_;
    if (!wasRefresh_) s.refreshOnToldProject = false;
    if (absorbs_ && !s.onProject.empty() && FnModelValueVersion() != s.notedVersion) NoteProject();
}

}  // namespace tml
