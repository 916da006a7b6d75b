#pragma once
// The kinds of project a user can make, each small (the four-hood start-up
// system as the base) and each made as the user makes it: from a clean
// store, through the routines the screens run for the user's actions (the
// layout's edits, the hood, air-cleaner and measured-data grids' entries,
// the toggles, the Units menu, "Compute Fcorr values now") and the recompute
// a screen runs after them, and saved through the program's save. A rule
// that must hold on every project is tested over all of them:
//
//     for (const ProjectKind& k : ProjectKinds()) { SCOPED_TRACE(k.name); ... }
//
// Core only (no Qt): the core and the screen tests both use it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/aircleaners.h"
#include "engine/aircleanertable.h"
#include "engine/balance.h"
#include "engine/corrections.h"
#include "engine/density.h"
#include "engine/ductstuff.h"
#include "engine/fanentries.h"
#include "engine/fantables.h"
#include "engine/hoods.h"
#include "engine/inputtable.h"
#include "engine/layoutedits.h"
#include "engine/measured.h"
#include "engine/measuredtables.h"
#include "engine/prepare.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/fantable.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/sequence.h"
#include "model/shown_model.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/toggles.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"
#include "support/startup_system.h"

namespace tml::testing {

struct ProjectKind {
    const char* name;             // unique; every failure message of a test over the kinds names it
    std::function<void()> build;  // the project in `g`, made from a clean store and left as the
                                  // program leaves it (computed where it computes)
    bool computes;                // false for the kinds the system cannot be computed with
    bool measured;                // measured-values mode on
    bool si;                      // S.I. units shown
};

namespace kinds_detail {

// A kind that cannot be made as its name says is a fault of the catalogue,
// not of the rule a test checks with it.
void Require(bool holds, const std::string& what);

std::string Text(const char* format, double value);

// The layout screen's refresh showing duct id as the active duct: it lists
// the devices and fills the inputs the duct and its neighbours lack (a fill
// of the program's). True when that changed the model.
bool TidyOnLayout(Int id);

// The system numbered and computed, as the layout screen does after its tidy.
void NumberAndCompute();

// What the layout screen runs after an edit of the tree: its refresh tidies
// around the active duct, then the system is numbered and computed.
void AfterLayoutEdit(const TopologyEdit& edit, const std::string& what);

// The layout screen's insert box: n inserted next to the active duct.
void LayoutInsert(Int active, Int n);

// The layout screen's "Is an air-cleaner" box ticked for duct id.
void LayoutMakeDevice(Int id);

// The layout screen's "Is an air-cleaner" box cleared for duct id.
void LayoutClearDevice(Int id);

// The layout screen showing duct id as the active duct: a refresh whose
// tidy changed the model is followed by the recompute.
void ShowOnLayout(Int id);

// A value typed into the hood screen's grid for hood id: the first slot
// value typed names the quantity the hood derives from the others; the slot
// and the hood's specified pressure follow; the screen recomputes.
void TypeHoodValue(Int id, Int varNo, Single typed);

// Columns of the air-cleaner screen's grid.
constexpr int kTexitColumn = 3, kWexitColumn = 5, kSPfixedColumn = 6, kSPknownColumn = 7, kQknownColumn = 8,
              kExponentColumn = 10;

// A text typed into the air-cleaner screen's grid, row 1 being the first
// device; the screen recomputes.
void TypeDeviceValue(int row, int col, const std::string& text);

// The known relationship of the start-up system's device 630 typed on the
// air-cleaner screen: a fixed drop and a drop of 2 in. w.g. at 3600 cfm.
void TypeDeviceKnownValues();

// Columns of the data-acquisition grid.
constexpr int kVmeasColumn = 7, kSPhColumn = 8, kSPendColumn = 9;

// A reading typed into the data-acquisition grid, as its edit runs: the
// system computed, the entry stored, every duct's inputs prepared and the
// system computed again.
void TypeReading(Int id, int col, const std::string& text);

// The installed start-up system measured: hood velocities and static
// pressures on the four hoods, end static pressures on the hoods, the mains
// and the device, each a little off the design, typed as the grid shows
// them (magnitudes, in inch-pound units).
void TypeReadingsOnHoodsMainsAndDevice();

// The installed start-up system measured at its hoods alone: the velocity,
// the hood static pressure and the end static pressure of each hood, each a
// little off the design, typed as the grid shows them; the mains, the device
// and the fan are not measured.
void TypeReadingsOnHoodsAlone();

// The toggles screen's "Use measured values to model system" ticked, with
// the exclusions the screen applies, and the refresh after it.
void TickUseMeasuredValues();

// The measured-data screens' "Compute Fcorr values now", with the refresh
// after it.
void PressComputeFcorrNow();

// The project saved through the program's save into a file of its own and
// opened again as File > Open opens it. Making a kind says nothing to the
// user, and leaves no file: the project keeps its name and the recent files
// their list.
void SaveAndOpen();

// A vendor's fan table typed on the fan tables screen (the fan description's
// table inlet and wheel, then the table by rows of airflow and columns of
// static pressure, a speed and a power in each cell), and the screen's
// refresh after it: the table completed, the line fitted and taken as the
// fan's, and the fan matched to the system.
void TypeFanTableAndFit();

}  // namespace kinds_detail

// The recompute of a project whose values break it, as Open and the screens
// run it: the model is left as far as the computation came.
void ComputeAsFarAsItGoes();

// The measured modes ended as the measured values screen ends them: its
// "Compute Fcorr values now" unticked, then "Use Fcorr values in system
// calculations", each followed by the recompute of the screen shown next.
void EndTheModesAsTheMeasuredScreenDoes();

// The S.I. project of the catalogue's device on the first main with hood 20
// at 1309 (in the file's units): its recompute went back and forth between
// two states a float step apart (duct 40's final airflow 2379.93677 and
// 2379.93652 cfm) before the passes ran on to a repeated state.
inline const std::string kTwoStateProject = TARMELO_TEST_PROJECTS "/recompute/device_on_first_main_si_hood_20_1309.seg";

// Every kind, in a fixed order.
const std::vector<ProjectKind>& ProjectKinds();

// Opens every damper shut completely, as a project file gives them back
// (it has no place for them); false when none was shut.
bool OpenShutDampers();

// The kind of the name given; a name the catalogue lacks is a fault of the test.
const ProjectKind& ProjectKindNamed(const std::string& name);

// A kind's name with every character but letters and digits made "_": the
// name of a test over the kinds, and of the file a kind is saved under.
std::string ProjectKindPlainName(const ProjectKind& kind);

// The file name a kind is saved under.
inline std::string ProjectKindFileName(const ProjectKind& kind) { return ProjectKindPlainName(kind) + ".seg"; }

// A text with every character but letters and digits made "_": the name of
// a test over files or kinds.
std::string PlainTestName(std::string name);

// Every project file of the suite (the folder of files users keep), by its
// path under that folder, in order.
std::vector<std::string> ProjectFilesOfTheSuite();

// A copy in folder of the file of the suite (its path under the folder of
// files), with the diameter lists beside it, as a user keeps them; returns
// the copy's path.
std::string CopyOfSuiteFile(const std::string& file, const std::string& folder);

// A value typed into a duct's cell of a duct table (the schematic's or
// Quick Inputs'), in inch-pound as the file holds it (in S.I. the text a
// screen shows would round it), stored as the table stores an entry: every
// duct's inputs completed after it. False where the table refuses it.
bool TypeInDuctTable(InputTableKind kind, Int varNo, Int id, Single typed);

// The program as it starts, holding no project yet: a clean store with the
// program's defaults (the program folder, which is the running program's,
// kept). A file opened in it opens as in a fresh program.
void StartProgramHoldingNothing();

// The project in the model worked on as a user works one through the
// screens, by the routines the screens run for it, the same steps every
// time: a hood's end static pressure changed on data acquisition, "Compute
// Fcorr values now", the reading typed back as it was and derived again; a
// vendor's fan table typed and another imported on the fan tables screen; a
// damper shut on the schematic; Units > S.I. and back; a duct inserted after
// the fan on the layout and taken out again on the schematic; a length, an
// airflow and a diameter typed on Quick inputs; the altitude typed; the
// project saved. A step the project refuses (or cannot be computed with) is
// left as the screen leaves it. What a user does to one project is nothing
// of the next.
void WorkOnTheProject();

// What the program held before a kind's file is opened in it: nothing (as
// started), another kind of project (the next one in the catalogue) merely
// made, or that kind worked on through the screens. A test that opens a
// kind opens it after each, so that what the open gives is the file's and
// not what came before it.
struct ProgramBefore {
    std::string name;
    std::function<void()> make;
};

std::vector<ProgramBefore> ProgramsBefore(const ProjectKind& kind);

// A derivation of correction factors under way on the project in the model,
// as a user starts one: a project saved with one keeps it; on any other,
// readings a little off the model are typed on the data-acquisition grid at
// every hood (its velocity and both static pressures) and "Compute Fcorr
// values now" pressed. A damper shut completely is opened first, as the
// project's file gives it back (it has no place for it).
void StartADerivation();

// Builds the kind and saves it as File > Save As does (the project named
// after its file, then the program's save), in folder; returns the path.
// The save's "File saved: " goes to the user interface installed.
std::string SaveProjectKind(const ProjectKind& kind, const std::string& folder);

}  // namespace tml::testing
