#pragma once
// The project-file commands behind every screen's File menu: Open (through
// the file chooser), opening the current or a recent file, New, tidying the
// recent-file list.
#include <string>

#include "model/errortrap.h"
#include "model/store.h"

namespace tml {

// The open dialog's choice of a project file: the path chosen, or "" when
// the user cancelled (after the message "No file selected") or chose a name
// not ending in ".seg" (after "Must be .SEG ending for file").
std::string ChooseTarmeloFileToOpen();

// File > Open: asks for a ".seg" file and opens it. After a cancelled
// choice or a name not ending in ".seg" (each told in a message), the
// project open before, with its name, stays as it was.
void UseCommonDialogToOpenTarmeloFile();

// Opens CurrentFileName: the program defaults, the project file, the
// project's diameter list (or the default list), the tree links, numbered
// and computed, so that every screen shows the project as it stands. A
// project the system cannot be computed with (a value written before an
// entry refused it, or by hand) opens all the same, with its values and as
// far as its computation came, and a message after "File opened: " says
// why it cannot be computed. When the project file cannot be read (a
// damaged file), the model is put back as
// restoreOnFailure holds it (a caller that named the file before calling
// passes the model from before that), else as it was at the call. Returns
// true when the project was opened.
bool OpenCurrentFile(const Store* restoreOnFailure = nullptr);

// Opens the project at path, as the recent-file items of the File menus
// do: on failure the project open before and its name are kept.
bool OpenProjectFile(const std::string& path);

// The layout screen's open: the project at path as OpenProjectFile opens it
// (laid out and computed). On failure the project open before and its
// name are kept. Returns true when the project was read.
bool OpenTarmeloFileAfterSelectingIt(const std::string& path);

// The question of every File > New: whether to restore the program defaults
// of the inputs. True when the user answered Yes.
bool AskToRestoreProgramDefaults();

// File > New (and File > Close): asks whether to restore the program
// defaults, then starts a new, unsaved file on the ducts of the current
// system with the default diameter list and no measured values, computed
// (a project that cannot be computed says why once, as Open does).
// The new project counts as unchanged until the user changes it.
void NewFile();

// A new straight-line system of nBranches branches (withFlex: each starting
// with a flexible section) as the new, unsaved project, the defaults in force
// kept or not: the layout screen's File > New and the schematic's new system.
// Made, computed and noted unchanged as File > New makes its project; a
// project the system cannot be computed with (a default kept from the one
// before) is made whole and a message says why once, as the open of such a
// file does.
void NewStraightLineProject(Int& nBranches, Int withFlex, Int keepDefaults);

// The system's computation as the error trap asks it: whether the project in
// the model can be computed (computed on the model and put back), and the
// message in words, as Open says it, when it cannot.
ProjectComputation& TheProjectComputation();

// For a command the user asked for that gives the project's results (a file
// or a print of them): whether the project in the model computes, by the one
// test the error trap and Open make (its recompute raises nothing and its
// results are numbers). When it does not, its results would pass for the
// project's: the command does nothing, ErrorLocation becomes location and
// the user reads why in words, as Open says it, with what was not done
// (notDone: "The table was not written to a file."), once in the command
// and in every command that asks. The model stays as it was.
bool ProjectComputesForCommand(const std::string& location, const std::string& notDone);

// Empties the recent-file entries whose file is gone, then packs the rest
// towards entry 0 without neighbouring duplicates. The project open keeps its
// entry: dropping it lost the file from the list as soon as a second project
// was saved under another name.
void CleanRecentFiles();
// The recent file a File menu offers as its item i: the list's i-th entry
// other than the project open now (which the menu does not offer to open
// again); "" for none.
std::string FnRecentFileOffered(int i);

}  // namespace tml
