#include "engine/entrycheck.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/system.h"
#include "model/consistency.h"
#include "model/errors.h"
#include "model/errortext.h"
#include "model/keptdesign.h"
#include "model/projectwriter.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/variables.h"

namespace tml {

namespace {

std::function<void()>& EntryRecompute() {
    static std::function<void()> recompute;
    return recompute;
}

}  // namespace

namespace {

// The number of the run-time error the recomputation of the model as it
// stands raises (an overflow where it leaves results that are no numbers),
// if any; the model is left as it was.
std::optional<int> RecomputeError() {
    if (!EntryRecompute()) {
        const std::optional<RuntimeError> error = FnErrorOfComputingSystem();
        return error ? std::optional(error->number()) : std::nullopt;
    }
    std::optional<int> error;
    WithModelUnchanged([&] {
        try {
            EntryRecompute()();
            if (!FnSystemResultsAreNumbers()) error = kErrOverflow;
        } catch (const RuntimeError& e) {
            error = e.number();
        }
    });
    return error;
}

std::string Quoted(const std::string& typed) {
    constexpr std::size_t kLongest = 40;
    return "\"" + (typed.size() <= kLongest ? typed : typed.substr(0, kLongest) + "...") + "\"";
}

}  // namespace

std::vector<std::string> FnInputsOutsideAbsoluteLimits() {
    std::vector<std::string> outside;
    const auto judge = [&outside](Int id, Int varNo, const std::string& prefix) {
        const Single value = FnValueOfVariableNo(varNo, id);
        if (value == 0) return;
        Int verdict = kVerdictOk;
        std::string text;
        CheckInputValue(id, verdict, value, varNo, text);
        if (verdict == kVerdictOutsideAbsolute) outside.push_back(prefix + text);
    };
    // The site: altitude, building pressure, the measurement offsets.
    for (const Int varNo : {503, 504, 501, 502}) judge(0, varNo, "");
    // What the user gives a duct; the airflow, temperature and humidity of a
    // hood end only, since a duct fed by others takes its air from them.
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0 || id == kFanId) continue;
        const std::string duct = "Duct " + std::to_string(id) + ": ";
        const bool hoodEnd = FnHasUpstream(id) == 0;
        for (const Int varNo : {301, 307, 317, 318, 319, 322, 330, 344}) {
            if (!hoodEnd && (varNo == 301 || varNo == 319 || varNo == 344)) continue;
            judge(id, varNo, duct);
        }
        if (g.FixedSize[id] != 0) judge(id, 313, duct);
    }
    return outside;
}

void SetEntryRecomputeForTesting(std::function<void()> recompute) { EntryRecompute() = std::move(recompute); }

std::string FnUncomputableMessage(const std::string& typed, const std::string& what, int errNumber) {
    return "The system cannot be computed with " + Quoted(typed) + " as " + what + ": " +
           FnErrorExplanation(errNumber, "") + " Nothing was stored: " + what + " stays as it was.";
}

namespace {

// Whether the edit changed what is linked to what, or what is in use: the
// references to ducts it took out of use are then let go.
bool LinksDiffer(const Store& before) {
    return !(g.IdInUse == before.IdInUse && g.UPcoll == before.UPcoll && g.UPb1 == before.UPb1 &&
             g.UPb2 == before.UPb2 && g.DownId == before.DownId);
}

std::string Judged(const std::function<void()>& store, const std::string& typed, const std::string& what,
                   const Store& before) {
    DesignGivenInModes given;
    std::optional<int> error;
    try {
        store();
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    if (!error) error = RecomputeError();
    if (!error) {
        // A design value the modes write over is refused; one they do not
        // is their design too (model/keptdesign.h).
        std::string refused = given.Take(what);
        if (!refused.empty()) RestoreStore(before);
        return refused;
    }
    // A model that cannot be computed without the entry either (a project
    // damaged before it) is no reason to refuse this entry.
    const std::unique_ptr<Store> with = SnapshotStore();
    RestoreStore(before);
    if (RecomputeError()) {
        RestoreStore(*with);
        return {};
    }
    return FnUncomputableMessage(typed, what, *error);
}

}  // namespace

std::string FnEdit(EditKind kind, const std::function<void()>& edit, const std::string& typed,
                   const std::string& what) {
    const ProjectWriter writing(Writer::Edit);
    const std::unique_ptr<Store> before = SnapshotStore();
    std::string refused;
    switch (kind) {
        case EditKind::Entry: refused = Judged(edit, typed, what, *before); break;
        case EditKind::Typing: {
            // A key the modes refuse is put back without a word: the entry
            // is judged, and told, when it ends.
            DesignGivenInModes given;
            edit();
            if (!given.Take(what).empty()) RestoreStore(*before);
            break;
        }
        case EditKind::Command: refused = FnGiveDesign(edit, what); break;
    }
    if (refused.empty() && LinksDiffer(*before)) {
        RebuildIdGraph();
        LetGoOfLinksOutOfUse();
    }
    CheckStoreForWatch(StoreCheckPoint::AfterEdit);
    return refused;
}

std::string FnStoreUnlessUncomputable(const std::function<void()>& store, const std::string& typed,
                                      const std::string& what) {
    return FnEdit(EditKind::Entry, store, typed, what);
}

void StoreWhileTyping(const std::function<void()>& store) { FnEdit(EditKind::Typing, store, "", ""); }

std::string FnDoCommand(const std::function<void()>& command, const std::string& what) {
    return FnEdit(EditKind::Command, command, "", what);
}

bool DoCommandOrTellWhyNot(const std::function<void()>& command, const std::string& what) {
    const std::string refused = FnDoCommand(command, what);
    if (!refused.empty()) MsgBox(refused, vbOKOnly + vbExclamation);
    return refused.empty();
}

void SwitchMeasuredModes(const std::function<void()>& command) {
    const ProjectWriter writing(Writer::Edit);
    const std::unique_ptr<Store> before = SnapshotStore();
    command();
    if (LinksDiffer(*before)) RebuildIdGraph();
}

}  // namespace tml
