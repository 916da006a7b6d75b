#pragma once
// The generation of the project open: which project it is, and how often its
// ducts, their links, its imported values or the unit system changed since.
// A screen remembers the generation it last showed; when the generation has
// moved it rebuilds its lists, headers and values from the model before the
// user sees or edits anything, so that no screen shows, or stores into, a
// project or a duct that is no longer there.
#include <cstdint>

namespace tml {

enum class ProjectChange {
    // Ducts added, removed, renumbered or linked anew, a plenum or clone
    // change, measured values imported, the unit system switched.
    Reshaped,
    // Another project took the place of the one open (New, Open, a recent
    // file, a new straight-line system): what a screen holds of the project
    // it showed goes with it.
    Replaced,
};

struct ProjectGeneration {
    std::uint64_t project = 0;  // advanced when the project is replaced
    std::uint64_t shape = 0;    // advanced by every change
    bool operator==(const ProjectGeneration&) const = default;
};

ProjectGeneration CurrentGeneration();

// Advances the generation and tells the listener.
void NoteProjectChange(ProjectChange change);

// The routine told after every change (the shell, which brings the screens
// shown up to date); nullptr for none.
using ProjectChangeListener = void (*)();
void SetProjectChangeListener(ProjectChangeListener listener);

// Notes a reshape when the ducts in use, their links or their device numbers
// differ from what the last call saw. RebuildIdGraph calls it, so every
// topology edit, wherever it is made, moves the generation.
void NoteDuctGraph();

}  // namespace tml
