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
inline void Require(bool holds, const std::string& what) {
    if (!holds) throw std::logic_error("project kind: " + what);
}

inline std::string Text(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The layout screen's refresh showing duct id as the active duct: it lists
// the devices and fills the inputs the duct and its neighbours lack (a fill
// of the program's). True when that changed the model.
inline bool TidyOnLayout(Int id) {
    const std::uint64_t before = FnModelValueVersion();
    g.CurrentId = id;
    MakeListOfAirCleaners();
    SetDuctType(id);
    for (Int shown : {id, g.UPb1[id], g.UPb2[id], g.UPcoll[id], g.DownId[id]}) PrepareDuctInputs(shown);
    RebuildIdGraph();
    return FnModelValueVersion() != before;
}

// The system numbered and computed, as the layout screen does after its tidy.
inline void NumberAndCompute() {
    RebuildIdGraph();
    SequenceAllIds();
    ComputeSystem();
}

// What the layout screen runs after an edit of the tree: its refresh tidies
// around the active duct, then the system is numbered and computed.
inline void AfterLayoutEdit(const TopologyEdit& edit, const std::string& what) {
    Require(edit.done, what + " refused: " + edit.message);
    RebuildIdGraph();
    TidyOnLayout(g.CurrentId);
    NumberAndCompute();
}

// The layout screen's insert box: n inserted next to the active duct.
inline void LayoutInsert(Int active, Int n) {
    g.CurrentId = active;
    AfterLayoutEdit(InsertId(active, n), "insert " + std::to_string(n));
}

// The layout screen's "Is an air-cleaner" box ticked for duct id.
inline void LayoutMakeDevice(Int id) {
    g.CurrentId = id;
    std::string message;
    Require(SetAirCleanerFromCheckBox(true, message), "device " + std::to_string(id) + ": " + message);
    RebuildIdGraph();
    TidyOnLayout(id);
    NumberAndCompute();
}

// The layout screen's "Is an air-cleaner" box cleared for duct id.
inline void LayoutClearDevice(Int id) {
    g.CurrentId = id;
    std::string message;
    Require(!SetAirCleanerFromCheckBox(false, message), "device " + std::to_string(id) + " kept");
    RebuildIdGraph();
    TidyOnLayout(id);
    NumberAndCompute();
}

// The layout screen showing duct id as the active duct: a refresh whose
// tidy changed the model is followed by the recompute.
inline void ShowOnLayout(Int id) {
    if (TidyOnLayout(id)) NumberAndCompute();
}

// A value typed into the hood screen's grid for hood id: the first slot
// value typed names the quantity the hood derives from the others; the slot
// and the hood's specified pressure follow; the screen recomputes.
inline void TypeHoodValue(Int id, Int varNo, Single typed) {
    g.CurrentId = id;
    Single value = typed, display = typed;
    AssignValueToVariableNo(varNo, id, value, display);
    if (g.SlotComputedVariable[id] == 0 && value != 0) {
        if (varNo == 311) g.SlotComputedVariable[id] = kSlotVelocity;  // Nslot
        if (varNo == 316) g.SlotComputedVariable[id] = kSlotHeight;    // Lslot
        if (varNo == 321) g.SlotComputedVariable[id] = kSlotLength;    // Hslot
        if (varNo == 309) g.SlotComputedVariable[id] = kSlotHeight;    // Vslot
    }
    if (varNo == 311) g.Nslot[id] = std::trunc(std::fabs(g.Nslot[id]));
    ComputeSlotDimensions(id);
    if (g.Hslot[id] > 0 && g.Lslot[id] > 0 && g.Nslot[id] > 0)
        g.SlotArea[id] = g.Nslot[id] * g.Hslot[id] * g.Lslot[id] / 144;
    ApplySpecifiedHoodStaticPressure(id);
    ComputeSystem();
}

// Columns of the air-cleaner screen's grid.
constexpr int kTexitColumn = 3, kWexitColumn = 5, kSPfixedColumn = 6, kSPknownColumn = 7, kQknownColumn = 8,
              kExponentColumn = 10;

// A text typed into the air-cleaner screen's grid, row 1 being the first
// device; the screen recomputes.
inline void TypeDeviceValue(int row, int col, const std::string& text) {
    const AirCleanerEntry entry = StoreAirCleanerEntry(row, col, text);
    Require(entry.stored, "device entry \"" + text + "\" in column " + std::to_string(col) + ": " + entry.refusal);
    ComputeSystem();
}

// The known relationship of the start-up system's device 630 typed on the
// air-cleaner screen: a fixed drop and a drop of 2 in. w.g. at 3600 cfm.
inline void TypeDeviceKnownValues() {
    TypeDeviceValue(1, kSPfixedColumn, "0.5");
    TypeDeviceValue(1, kSPknownColumn, "2");
    TypeDeviceValue(1, kQknownColumn, "3600");
    TypeDeviceValue(1, kExponentColumn, "1.8");
}

// Columns of the data-acquisition grid.
constexpr int kVmeasColumn = 7, kSPhColumn = 8, kSPendColumn = 9;

// A reading typed into the data-acquisition grid, as its edit runs: the
// system computed, the entry stored, every duct's inputs prepared and the
// system computed again.
inline void TypeReading(Int id, int col, const std::string& text) {
    ComputeSystem();
    g.CurrentId = id;
    const MeasuredEntry entry = StoreAcquisitionEntry(id, col, text);
    Require(entry.stored, "reading \"" + text + "\" of duct " + std::to_string(id) + ": " + entry.refusal);
    for (Int duct = 1; duct <= kMaxDuctId; ++duct)
        if (g.IdInUse[duct] != 0) PrepareDuctInputs(duct);
    ComputeSystem();
}

// The installed start-up system measured: hood velocities and static
// pressures on the four hoods, end static pressures on the hoods, the mains
// and the device, each a little off the design, typed as the grid shows
// them (magnitudes, in inch-pound units).
inline void TypeReadingsOnHoodsMainsAndDevice() {
    struct Hood {
        Int id;
        double velocityFactor, spFactor;
    };
    const Hood hoods[] = {{10, 1.08, 1.2}, {20, 0.95, 0.9}, {30, 1.1, 1.1}, {40, 0.9, 1.05}};
    for (const Hood& h : hoods) {
        TypeReading(h.id, kVmeasColumn, Text("%.0f", g.Vint[h.id] * h.velocityFactor));
        TypeReading(h.id, kSPhColumn, Text("%.2f", std::fabs(g.SPH[h.id]) * h.spFactor));
    }
    bool up = true;
    for (Int id : {10, 20, 30, 40, 140, 240, 340, 630}) {
        TypeReading(id, kSPendColumn, Text("%.2f", std::fabs(g.SPbr[id]) * (up ? 1.1 : 0.93)));
        up = !up;
    }
}

// The installed start-up system measured at its hoods alone: the velocity,
// the hood static pressure and the end static pressure of each hood, each a
// little off the design, typed as the grid shows them; the mains, the device
// and the fan are not measured.
inline void TypeReadingsOnHoodsAlone() {
    struct Hood {
        Int id;
        double velocityFactor, spFactor, endFactor;
    };
    const Hood hoods[] = {{10, 1.05, 1.1, 1.1}, {20, 0.95, 0.9, 0.93}, {30, 1.1, 1.05, 1.1}, {40, 0.9, 1.05, 0.93}};
    for (const Hood& h : hoods) {
        TypeReading(h.id, kVmeasColumn, Text("%.0f", g.Vint[h.id] * h.velocityFactor));
        TypeReading(h.id, kSPhColumn, Text("%.2f", std::fabs(g.SPH[h.id]) * h.spFactor));
        TypeReading(h.id, kSPendColumn, Text("%.2f", std::fabs(g.SPbr[h.id]) * h.endFactor));
    }
}

// The toggles screen's "Use measured values to model system" ticked, with
// the exclusions the screen applies, and the refresh after it.
inline void TickUseMeasuredValues() {
    ToggleFlag(0) = kTrue;
    ApplyToggleExclusions();
    ComputeSystem();
}

// The measured-data screens' "Compute Fcorr values now", with the refresh
// after it.
inline void PressComputeFcorrNow() {
    const CorrectionFactorsDerived derived = ComputeCorrectionFactorsNow();
    Require(derived.settled, FnCorrectionsNotSettledText(derived));
    ComputeSystem();
}

// The project saved through the program's save into a file of its own and
// opened again as File > Open opens it. Making a kind says nothing to the
// user, and leaves no file: the project keeps its name and the recent files
// their list.
inline void SaveAndOpen() {
    static int files = 0;
    const std::string name = "tarmelo-kind-" + std::to_string(::getpid()) + "-" + std::to_string(++files) + ".seg";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    const std::string projectName = g.CurrentFileName;
    const auto recent = g.RecentFiles;
    UserInterface& user = UI();
    InstallUserInterface(nullptr);
    g.CurrentFileName = path.string();
    const bool saved = OpenOrSaveFile(kTrue, path.string(), ".SEG") != 0;
    const bool opened = saved && OpenProjectFile(path.string());
    InstallUserInterface(&user);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    g.CurrentFileName = projectName;
    g.RecentFiles = recent;
    Require(saved && opened, "save and open of " + path.string());
}

// A vendor's fan table typed on the fan tables screen (the fan description's
// table inlet and wheel, then the table by rows of airflow and columns of
// static pressure, a speed and a power in each cell), and the screen's
// refresh after it: the table completed, the line fitted and taken as the
// fan's, and the fan matched to the system.
inline void TypeFanTableAndFit() {
    const auto description = [](int row, const char* text) {
        const std::string refusal = StoreFanDescriptionEntry(row, text);
        Require(refusal.empty(), refusal);
    };
    description(3, "20");  // "Fan inlet dia. for table values", in.
    description(5, "24");  // "Wheel dia. for table values", in.
    const auto cell = [](FanTableEntry entry, int row, int col, const std::string& text) {
        Require(StoreTypedFanTableEntry(entry, row, col, text), "fan table entry " + text);
    };
    // Airflows 3000..6000 cfm; static pressures 2, 4 and 6 in. w.g.
    const char* const airflows[] = {"3000", "4000", "5000", "6000"};
    const char* const pressures[] = {"2", "4", "6"};
    const char* const speeds[4][3] = {{"905", "1160", "1385"},
                                      {"1010", "1240", "1450"},
                                      {"1135", "1335", "1525"},
                                      {"1270", "1445", "1615"}};
    const char* const powers[4][3] = {{"1.6", "2.8", "4.1"},
                                      {"2.2", "3.7", "5.3"},
                                      {"2.9", "4.7", "6.6"},
                                      {"3.8", "5.9", "8.1"}};
    for (int c = 1; c <= 3; ++c) cell(FanTableEntry::staticPressure, 0, c, pressures[c - 1]);
    for (int r = 1; r <= 4; ++r) {
        cell(FanTableEntry::airflow, r, 0, airflows[r - 1]);
        for (int c = 1; c <= 3; ++c) {
            cell(FanTableEntry::speed, r, c, speeds[r - 1][c - 1]);
            cell(FanTableEntry::power, r, c, powers[r - 1][c - 1]);
        }
    }
    CompleteFanTable();
    KeepFanWheelDiametersInRange();
    ComputeSystem();
    const FanPrediction prediction = FnFanPrediction();
    Require(prediction.fit == FanFitStatus::fitted, "fan table fit: " + FnFanFitProblemText(prediction.fit));
}

}  // namespace kinds_detail

// The recompute of a project whose values break it, as Open and the screens
// run it: the model is left as far as the computation came.
inline void ComputeAsFarAsItGoes() {
    try {
        ComputeSystem();
    } catch (const RuntimeError&) {
    }
}

// The S.I. project of the catalogue's device on the first main with hood 20
// at 1309 (in the file's units): its recompute went back and forth between
// two states a float step apart (duct 40's final airflow 2379.93677 and
// 2379.93652 cfm) before the passes ran on to a repeated state.
inline const std::string kTwoStateProject = TARMELO_TEST_PROJECTS "/recompute/device_on_first_main_si_hood_20_1309.seg";

// Every kind, in a fixed order.
inline const std::vector<ProjectKind>& ProjectKinds() {
    using namespace kinds_detail;
    static const std::vector<ProjectKind> kinds = {
        {"start-up", [] { BuildStartUpSystem(); }, true, false, false},
        // Hood 10 made a slot hood on the hood screen: the slot length typed
        // first (the slot height is derived from the airflow), then two slots.
        {"slot hood",
         [] {
             BuildStartUpSystem();
             TypeHoodValue(10, 316, 24);
             TypeHoodValue(10, 311, 2);
         },
         true, false, false},
        // Device 630 with its known relationship typed, "Input values of T
        // and w" ticked and the exit temperature and humidity ratio typed.
        {"device T and w",
         [] {
             BuildStartUpSystem();
             TypeDeviceKnownValues();
             SetAirCleanerFixTandW(630, true);
             TypeDeviceValue(1, kTexitColumn, "95");
             TypeDeviceValue(1, kWexitColumn, "0.02");
         },
         true, false, false},
        // Device 630 with its known relationship typed, the exit air that of
        // its inlet.
        {"device",
         [] {
             BuildStartUpSystem();
             TypeDeviceKnownValues();
         },
         true, false, false},
        // On the layout: 90 and 91 inserted after the fan (641 -> 90 -> 91 ->
        // root), 90 ticked "Is an air-cleaner".
        {"device after the fan",
         [] {
             BuildStartUpSystem();
             LayoutInsert(kFanOutletId, 90);
             LayoutInsert(90, 91);
             LayoutMakeDevice(90);
         },
         true, false, false},
        // On the layout: 90 inserted after the fan (641 -> 90 -> root) and
        // ticked "Is an air-cleaner": a device ends the discharge side.
        {"device ending the discharge side",
         [] {
             BuildStartUpSystem();
             LayoutInsert(kFanOutletId, 90);
             LayoutMakeDevice(90);
         },
         true, false, false},
        // The layout showing device 630 (its refresh fills what the device
        // and its neighbours lack), after the device was given a length,
        // roughness and elbow coefficient as a duct's are stored: values a
        // device cannot use.
        {"device given a length, roughness and elbow coefficient",
         [] {
             BuildStartUpSystem();
             for (const auto& [varNo, typed] : {std::pair<Int, Single>{317, 12.5f}, {330, 0.0009f}, {318, 0.33f}}) {
                 Single value = typed, display = typed;
                 AssignValueToVariableNo(varNo, 630, value, display);
             }
             ShowOnLayout(630);
         },
         true, false, false},
        // On the layout: 90 and 91 inserted after the fan, 90 ticked "Is an
        // air-cleaner" (it takes slot 2), then 630's box cleared: slot 1 is
        // free and keeps the data of the device that had it.
        {"device after the fan, the first device removed",
         [] {
             BuildStartUpSystem();
             TypeDeviceKnownValues();
             LayoutInsert(kFanOutletId, 90);
             LayoutInsert(90, 91);
             LayoutMakeDevice(90);
             LayoutClearDevice(630);
         },
         true, false, false},
        // On the layout: 90 and 91 inserted after the fan, then 91's
        // diameter stepped down twice with the size items of the duct's menu
        // (which freeze it): the discharge side ends in a duct of another
        // size, with the transition into it.
        {"duct of another size after the fan",
         [] {
             BuildStartUpSystem();
             LayoutInsert(kFanOutletId, 90);
             LayoutInsert(90, 91);
             for (int step = 0; step < 2; ++step) {
                 ChooseDuctSize(91, 1);
                 ComputeSystem();
             }
         },
         true, false, false},
        // On the layout: Chop 10, the hood that continues main 140 straight;
        // its other hood 20 is left entering 140 as its only (branch) duct.
        {"main left with a sole branch",
         [] {
             BuildStartUpSystem();
             g.CurrentId = 10;
             AfterLayoutEdit(ChopId(10), "chop 10");
         },
         true, false, false},
        // On the layout: Chop 340 (the device's inlet main with everything
        // upstream of it); 630 is left with no duct upstream, a hood end,
        // and the layout shows it active (its refresh gives the new hood end
        // its input airflow).
        {"device with its inlet chopped",
         [] {
             BuildStartUpSystem();
             g.CurrentId = 340;
             AfterLayoutEdit(ChopId(340), "chop 340");
             ShowOnLayout(g.CurrentId);
         },
         true, false, false},
        // On the layout: 90 and 91 inserted after the fan (641 -> 90 -> 91 -> root).
        {"ducts after the fan",
         [] {
             BuildStartUpSystem();
             LayoutInsert(kFanOutletId, 90);
             LayoutInsert(90, 91);
         },
         true, false, false},
        // Readings typed on the data-acquisition screen, then the toggles'
        // "Use measured values to model system": no correction factors yet.
        {"measured",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsMainsAndDevice();
             TickUseMeasuredValues();
         },
         true, true, false},
        // Readings typed, then "Compute Fcorr values now" pressed: saved as
        // the button leaves it, the factors still being derived.
        {"measured and Fcorr",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsMainsAndDevice();
             PressComputeFcorrNow();
         },
         true, true, false},
        // The same after the measured-data screens' tick has ended the
        // derivation: the factors model the installed system.
        {"measured and Fcorr, derivation ended",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsMainsAndDevice();
             PressComputeFcorrNow();
             MeasuredModeTick();
             ComputeSystem();
         },
         true, true, false},
        // Readings typed on the hoods alone, "Compute Fcorr values now"
        // pressed and the derivation ended by the measured-data screens'
        // tick: the mains' pressures are the model's.
        {"measured at the hoods alone, Fcorr derived",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsAlone();
             PressComputeFcorrNow();
             MeasuredModeTick();
             ComputeSystem();
         },
         true, true, false},
        // Readings typed, "Use measured values to model system" ticked, then
        // the schematic's "Diameter choices" item switching automatic sizing
        // on, which it does whatever the mode, and the refresh after it.
        {"measured, sizing switched on",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsMainsAndDevice();
             TickUseMeasuredValues();
             ToggleBoolean(g.AutomaticDuctSizing);
             ComputeSystem();
         },
         true, true, false},
        // Units > S.I., then duct 20's length typed as 6 m.
        {"S.I.",
         [] {
             BuildStartUpSystem();
             SetUnitSystem(true);
             Single value = 0, display = 6;
             g.CurrentId = 20;
             AssignValueToVariableNo(317, 20, value, display);
             ComputeSystem();
         },
         true, false, true},
        // An altitude no entry takes (a file written by hand or by another
        // version): the recompute raises (the barometric pressure overflows).
        {"recompute raises",
         [] {
             BuildStartUpSystem();
             g.Altitude = -1e30f;
             ComputeAsFarAsItGoes();
         },
         false, false, false},
        // A length no entry takes: the friction overflows without an error,
        // the results are no numbers.
        {"results not numbers",
         [] {
             BuildStartUpSystem();
             g.Length[140] = 3e38f;
             ComputeAsFarAsItGoes();
         },
         false, false, false},
        // The schematic's duct menu on hood 20: "Damper completely shut; no
        // airflow through this duct", and the schematic's recompute. The
        // project file has no place for it.
        {"a damper shut",
         [] {
             BuildStartUpSystem();
             g.CurrentId = 20;
             ToggleDamperShut(20);
             ComputeSystem();
         },
         true, false, false},
        // On the layout: 652 inserted upstream of the fan inlet (630 -> 652
        // -> 639) and ticked "Is an air-cleaner": the device 630 discharges
        // into another device.
        {"two devices in a row",
         [] {
             BuildStartUpSystem();
             LayoutInsert(kFanInletId, 652);
             LayoutMakeDevice(652);
         },
         true, false, false},
        // "measured and Fcorr" saved while the factors are still derived,
        // opened through File > Open and shown on the layout, whose refresh
        // tidies the fan inlet and its neighbours.
        {"a file saved while factors are derived, opened on the layout screen",
         [] {
             BuildStartUpSystem();
             TypeReadingsOnHoodsMainsAndDevice();
             PressComputeFcorrNow();
             SaveAndOpen();
             ShowOnLayout(kFanInletId);
         },
         true, true, false},
        // A vendor's fan table typed on the fan tables screen and the line
        // fitted to it taken as the fan's: the fan's speed follows the system.
        {"fan fitted from a table",
         [] {
             BuildStartUpSystem();
             TypeFanTableAndFit();
         },
         true, false, false},
    };
    return kinds;
}

// Opens every damper shut completely, as a project file gives them back
// (it has no place for them); false when none was shut.
inline bool OpenShutDampers() {
    bool any = false;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.DamperShut[id] != 0) {
            g.DamperShut[id] = kFalse;
            any = true;
        }
    return any;
}

// The kind of the name given; a name the catalogue lacks is a fault of the test.
inline const ProjectKind& ProjectKindNamed(const std::string& name) {
    for (const ProjectKind& k : ProjectKinds())
        if (name == k.name) return k;
    throw std::logic_error("no project kind " + name);
}

// A kind's name with every character but letters and digits made "_": the
// name of a test over the kinds, and of the file a kind is saved under.
inline std::string ProjectKindPlainName(const ProjectKind& kind) {
    std::string name = kind.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The file name a kind is saved under.
inline std::string ProjectKindFileName(const ProjectKind& kind) { return ProjectKindPlainName(kind) + ".seg"; }

// The program as it starts, holding no project yet: a clean store with the
// program's defaults (the program folder, which is the running program's,
// kept). A file opened in it opens as in a fresh program.
inline void StartProgramHoldingNothing() {
    const std::string programFolder = g.ProgramFolder;
    ResetStore();
    g.ProgramFolder = programFolder;
    SetProgramDefaults();
    SetDefaultDiameterList();
    SetUpNameTables();
}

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
inline void WorkOnTheProject() {
    using namespace kinds_detail;
    const auto step = [](const std::function<void()>& doing) {
        try {
            doing();
        } catch (const RuntimeError&) {
            // the screen's trap tells it; the model stays as far as it came
        } catch (const std::logic_error&) {
            // refused as the screen refuses it
        }
    };
    std::vector<Int> hoods;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && id != kFanId && g.DownId[id] != 0 && !FnHasUpstream(id)) hoods.push_back(id);
    UserInterface& user = UI();
    InstallUserInterface(nullptr);  // what the screens tell on the way is not the test's
    if (!hoods.empty()) {
        const Int hood = hoods.front();
        step([hood] {
            const Single was = g.MeasSPend[hood];
            if (was == 0) {
                TypeReading(hood, kVmeasColumn, "4000");
                TypeReading(hood, kSPhColumn, "1.9");
            }
            TypeReading(hood, kSPendColumn, Text("%.2f", std::fabs(was) * 1.3 + 0.5));
            ComputeCorrectionFactorsNow();
            ComputeSystem();
            if (was != 0) {
                TypeReading(hood, kSPendColumn, Text("%.9g", std::fabs(was)));
                ComputeCorrectionFactorsNow();
                ComputeSystem();
            }
        });
    }
    step([] { TypeFanTableAndFit(); });
    step([] {
        ImportFanTableFile(TARMELO_TEST_PROJECTS "/history/vendor_table_24in.csv");
        ComputeSystem();
    });
    if (hoods.size() > 1) {
        step([&hoods] {
            g.CurrentId = hoods[1];
            ToggleDamperShut(hoods[1]);
            ComputeSystem();
        });
    }
    step([] {
        SetUnitSystem(true);
        ComputeSystem();
    });
    step([] {
        SetUnitSystem(false);
        ComputeSystem();
    });
    if (g.IdInUse[90] == 0) {
        step([] { LayoutInsert(kFanOutletId, 90); });
        // Taken out again on the schematic (the layout excises a duct only
        // where a transition follows it).
        step([] {
            g.CurrentId = 90;
            AfterLayoutEdit(DisconnectId(90), "disconnect 90");
        });
    }
    constexpr int kLength = 29, kMinimumAirflow = 11, kDiameter = 5;
    const auto type = [&step](Int id, int col, const char* text) {
        step([=] {
            StoreInputTableEdit(InputTableKind::QuickInputs, id, col, text);
            ComputeSystem();
        });
    };
    if (g.IdInUse[140] != 0) type(140, kLength, "33");
    if (!hoods.empty()) type(hoods.back(), kMinimumAirflow, "777");
    if (g.IdInUse[240] != 0) type(240, kDiameter, "9");
    step([] {
        g.Altitude = 1500;
        ComputeBarometricPressure();
        ComputeSystem();
    });
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tarmelo-worked-on-" + std::to_string(::getpid()) + ".seg")).string();
    const std::string projectName = g.CurrentFileName;
    g.CurrentFileName = path;
    step([&path] { OpenOrSaveFile(kTrue, path, ".SEG"); });
    InstallUserInterface(&user);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// What the program held before a kind's file is opened in it: nothing (as
// started), another kind of project (the next one in the catalogue) merely
// made, or that kind worked on through the screens. A test that opens a
// kind opens it after each, so that what the open gives is the file's and
// not what came before it.
struct ProgramBefore {
    std::string name;
    std::function<void()> make;
};

inline std::vector<ProgramBefore> ProgramsBefore(const ProjectKind& kind) {
    const std::vector<ProjectKind>& kinds = ProjectKinds();
    std::size_t next = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (&kinds[i] == &kind) next = (i + 1) % kinds.size();
    const ProjectKind& other = kinds[next];
    return {{"a program that held nothing before", [] { StartProgramHoldingNothing(); }},
            {std::string("a program that held the kind \"") + other.name + "\"", [&other] { other.build(); }},
            {std::string("a program where the kind \"") + other.name + "\" was worked on",
             [&other] {
                 other.build();
                 WorkOnTheProject();
             }}};
}

// A derivation of correction factors under way on the project in the model,
// as a user starts one: a project saved with one keeps it; on any other,
// readings a little off the model are typed on the data-acquisition grid at
// every hood (its velocity and both static pressures) and "Compute Fcorr
// values now" pressed. A damper shut completely is opened first, as the
// project's file gives it back (it has no place for it).
inline void StartADerivation() {
    using namespace kinds_detail;
    if (OpenShutDampers()) ComputeSystem();
    if (g.ComputeFcorrNow != 0) return;
    std::vector<Int> hoods;
    for (Int id = 1; id < kFanInletId; ++id)
        if (g.IdInUse[id] && FnIsBranchEntry(id)) hoods.push_back(id);
    bool up = true;
    for (Int id : hoods) {
        TypeReading(id, kVmeasColumn, Text("%.0f", g.Vint[id] * (up ? 1.05 : 0.95)));
        TypeReading(id, kSPhColumn, Text("%.2f", std::fabs(g.SPH[id]) * (up ? 1.1 : 0.9)));
        TypeReading(id, kSPendColumn, Text("%.2f", std::fabs(g.SPbr[id]) * (up ? 1.1 : 0.93)));
        up = !up;
    }
    PressComputeFcorrNow();
}

// Builds the kind and saves it as File > Save As does (the project named
// after its file, then the program's save), in folder; returns the path.
// The save's "File saved: " goes to the user interface installed.
inline std::string SaveProjectKind(const ProjectKind& kind, const std::string& folder) {
    kind.build();
    const std::string path = folder + "/" + ProjectKindFileName(kind);
    g.CurrentFileName = path;
    kinds_detail::Require(OpenOrSaveFile(kTrue, path, ".SEG") != 0, std::string("save of ") + kind.name);
    g.FileSaved = kTrue;
    return path;
}

}  // namespace tml::testing
