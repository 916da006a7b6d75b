#pragma once
// The last judgement of a typed entry: the system must still compute with
// it. A value outside its limits is the user's to keep, but one that makes
// the recomputation raise (an airflow that overflows a whole-number step, a
// size that divides by zero) would leave a project that no screen, report or
// save can compute; such an entry is refused and the model stays as it was.
#include <functional>
#include <string>
#include <vector>

namespace tml {

// An entry ended (EditKind::Entry): runs store (which puts the entry into the model), then recomputes the
// system on the side. When store or the recomputation raises a run-time
// error (or leaves airflows or pressures that are no numbers: an overflow)
// that the model without the entry does not raise, the model is put
// back as it was before store, and the message says why (the error's
// explanation) and that nothing was stored; otherwise the entry stays, the
// results of the side recomputation are dropped (the screen computes when it
// always does) and the result is "". `typed` is the text as typed, `what`
// names the cell or box ("Length of duct 20").
std::string FnStoreUnlessUncomputable(const std::function<void()>& store, const std::string& typed,
                                      const std::string& what);

// The door every change a user makes to the project passes: a screen builds
// the edit and hands it here; it writes no value of the project itself.
// The steps run in one order, whatever the road: the edit is judged (an
// entry the system cannot be computed with is refused in words, nothing
// stored), taken as the design (while measured values are used as outside
// them: it counts at once and is the design when the modes end, or it is
// refused in words with the whole project put back), and references to
// ducts the edit took out of use are let go (the tree rebuilt where the
// edit changed what is linked). The recompute, "changed" (the text a save
// would write) and the refresh of the screens shown follow when the user's
// command ends, one step for every road (shell/switchforms.cpp).
enum class EditKind {
    Entry,    // an entry ended (Enter, Tab, a click away, a cell): judged whole
    Typing,   // a key of an entry still being typed, where the screen shows
              // what it gives at once: judged when the entry ends, which
              // puts back what stood before it (a Typing edit too) and enters
              // it whole; a key the modes refuse is put back without a word
    Command,  // a box ticked, a button, a menu item, a command of the
              // schematic or the layout: its own checks are its judgement
};

// The door. "" where the edit was taken; otherwise why not, the project as
// it was before the edit. `typed` is the text as typed (entries), `what`
// names the cell, box or command.
std::string FnEdit(EditKind kind, const std::function<void()>& edit, const std::string& typed,
                   const std::string& what);
// A key of an entry still being typed (EditKind::Typing).
void StoreWhileTyping(const std::function<void()>& store);
// A command (EditKind::Command); DoCommandOrTellWhyNot tells a refusal in a
// message box and says whether the command was taken.
std::string FnDoCommand(const std::function<void()>& command, const std::string& what);
bool DoCommandOrTellWhyNot(const std::function<void()>& command, const std::string& what);
// The user's switch of the modes themselves: measured values used or not,
// factors derived now (and derived) or no longer, the modes ended with the
// measured values that allowed them. The door's steps but the taking in the
// modes, which has no sense where they begin or end: beginning, they keep
// the design they write over; ending, they give it back
// (model/keptdesign.h), so the values they change are theirs, not the
// user's given in them. Nothing to judge: the command's own checks stand
// before it.
void SwitchMeasuredModes(const std::function<void()>& command);

// The message FnStoreUnlessUncomputable gives for an entry the system
// cannot be computed with, for error number errNumber.
std::string FnUncomputableMessage(const std::string& typed, const std::string& what, int errNumber);

// Whether every value a recomputation works out that the tables, the report
// or the file show is a number (each one of the ducts in use, the fan's duty,
// the air of the site): a value far too large for its quantity overflows the
// arithmetic and leaves infinities or NaN there. Defined beside the lists of
// what the recompute's passes write (engine/system.cpp).
bool FnSystemResultsAreNumbers();

// The inputs of the project in the model that lie outside the absolute
// limits of their variable, each as CheckInputValue's verdict names it, a
// duct's after its ID: "Altitude must exceed -1,500 ft", "Duct 140: duct
// length must NOT exceed 2,100 ft". The site values first, then the ducts in
// use by ID; an input left 0 is one the computation fills in, and is not
// named. What a project that cannot be computed is most likely computed
// with, for the user to mend.
std::vector<std::string> FnInputsOutsideAbsoluteLimits();

// The recomputation an entry must pass, ComputeSystem unless a test puts in
// its own (one that raises on a model it chooses, so that every entry path
// can be shown to refuse); an empty routine puts ComputeSystem back.
void SetEntryRecomputeForTesting(std::function<void()> recompute);

}  // namespace tml
