// Projects left by edits whose results the program held from earlier work
// open as they were saved: a device before another device that was given a
// length, and the layout's inserts while correction factors are derived
// (a duct after the fan, a hood before a measured hood). Saved, opened and
// saved again, each gives the file first saved, and the airflows are the
// ones the hoods deliver. And every command a user gives, on every file of
// the suite and every kind of project, leaves the project that the open of
// its save gives in a program just started, and counts it changed exactly
// when its file changed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/aircleaners.h"
#include "engine/clones.h"
#include "engine/defaults.h"
#include "engine/display.h"
#include "engine/ductstuff.h"
#include "engine/inputtable.h"
#include "engine/layoutedits.h"
#include "engine/measured.h"
#include "engine/plenum.h"
#include "engine/readings.h"
#include "engine/prepare.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/consistency.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/toggles.h"
#include "model/tree.h"
#include "model/variables.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::ProjectFileDifference;
using testing::TempFolder;

// The items of the line of duct id that starts with label ("QT="), as written.
std::vector<std::string> ItemsOfLine(const std::string& text, Int id, const std::string& label) {
    const std::string start = std::to_string(id) + ",\"" + label + "\",";
    for (const std::string& line : TempFolder::SplitLines(text)) {
        if (line.rfind(start, 0) != 0) continue;
        std::vector<std::string> items;
        std::size_t from = start.size();
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
            items.push_back(line.substr(from, comma - from));
        items.push_back(line.substr(from));
        return items;
    }
    return {};
}

class ReopenAfterEdits : public ::testing::Test {
protected:
    // Saved to name, opened as File > Open opens it, saved again: the text
    // first saved, and the one saved after the open.
    std::pair<std::string, std::string> SaveOpenSave(const std::string& name) {
        const std::string first = folder.Path(name + ".seg"), again = folder.Path(name + "-again.seg");
        g.CurrentFileName = first;
        EXPECT_TRUE(OpenOrSaveFile(kTrue, first, ".SEG"));
        EXPECT_TRUE(OpenProjectFile(first));
        EXPECT_TRUE(OpenOrSaveFile(kTrue, again, ".SEG"));
        return {TempFolder::Read(first), TempFolder::Read(again)};
    }

    testing::FakeUi ui;
    TempFolder folder;
};

TEST_F(ReopenAfterEdits, ADeviceBeforeAnotherDeviceKeepsNoLengthInTheFileNorOnTheSchematic) {
    testing::ProjectKindNamed("device after the fan").build();
    testing::kinds_detail::LayoutMakeDevice(91);
    ASSERT_GT(g.AirCleanerNo[90], 0);
    ASSERT_GT(g.AirCleanerNo[91], 0);
    // 35 ft given to device 90, as a duct table stores a length typed.
    Single value = 35, display = 35;
    g.CurrentId = 90;
    AssignValueToVariableNo(317, 90, value, display);
    ComputeSystem();
    // The recompute lists the device and gives up its length at once, though
    // the device after it clears nothing: the schematic draws it as the file
    // will hold it.
    EXPECT_EQ(g.Length[90], 0.0f);

    const auto [first, again] = SaveOpenSave("lengths");
    EXPECT_EQ(ProjectFileDifference(first, again), "");
    EXPECT_EQ(g.Length[90], 0.0f);
}

// The airflow of variable 303 is the recompute's on the ducts it computes,
// and the user's on a duct the derivation of correction factors leaves out
// (no reading): a file holding 0 there opens with 0, while a computed duct
// of a file that lacks it (0) takes its dry airflow.
TEST_F(ReopenAfterEdits, TheAirflowOfVariable303IsTakenFromTheDryAirflowOnlyWhereTheRecomputeComputesIt) {
    testing::ProjectKindNamed("measured and Fcorr").build();
    testing::kinds_detail::LayoutInsert(kFanOutletId, 277);
    ASSERT_EQ(g.MeasSPend[277], 0.0f);
    ASSERT_EQ(g.Qvar303[277], 0.0f);
    ASSERT_GT(g.Qdry[277], 0.0f);

    const auto [first, again] = SaveOpenSave("after the fan");
    EXPECT_EQ(ProjectFileDifference(first, again), "");
    EXPECT_EQ(ItemsOfLine(again, 277, "QT=").at(3), "0");
    EXPECT_EQ(g.Qvar303[277], 0.0f);

    // Duct 140, which has a reading, written without its airflow of
    // variable 303, opens with its dry airflow there.
    std::vector<std::string> lines = TempFolder::SplitLines(first);
    const std::string start = "140,\"QT=\",";
    std::string text;
    for (std::string& line : lines) {
        if (line.rfind(start, 0) == 0) {
            auto items = ItemsOfLine(first, 140, "QT=");
            items.at(3) = "0";
            line = start;
            for (std::size_t i = 0; i < items.size(); ++i) line += (i ? "," : "") + items[i];
        }
        text += line + "\r\n";
    }
    const std::string lacking = folder.Write("lacking.seg", text);
    ASSERT_TRUE(OpenProjectFile(lacking));
    ASSERT_GT(g.MeasSPend[140], 0.0f);
    EXPECT_EQ(g.Qvar303[140], g.Qdry[140]);
    EXPECT_GT(g.Qvar303[140], 0.0f);
}

// Insert 11 upstream of measured hood 10 while the factors are derived: the
// new hood has no reading and carries what it was given, none, and every
// duct after it carries what the hoods deliver: the fan no longer carries
// the airflow of hood 10 taken away, and hood 20's final airflow is its own.
TEST_F(ReopenAfterEdits, AHoodInsertedWhileFactorsAreDerivedLeavesTheAirflowsTheHoodsDeliver) {
    testing::ProjectKindNamed("measured and Fcorr").build();
    testing::kinds_detail::LayoutInsert(10, 11);
    ASSERT_EQ(g.Qdry[11], 0.0f);

    const auto expectAirflowsOfTheHoods = [] {
        EXPECT_EQ(g.Qdry[10], 0.0f);
        EXPECT_NEAR(g.Qfinal[20], g.Qdry[20], 1e-3 * g.Qdry[20]);
        const Single mainDelivers = g.Qdry[340];
        for (Int id : {630, 639, 640, 641}) {
            SCOPED_TRACE(id);
            EXPECT_NEAR(g.Qdry[id], mainDelivers, 1e-3 * mainDelivers);
            EXPECT_NEAR(g.Qfinal[id], mainDelivers, 1e-3 * mainDelivers);
        }
    };
    expectAirflowsOfTheHoods();
    const auto [first, again] = SaveOpenSave("hood before a hood");
    EXPECT_EQ(ProjectFileDifference(first, again), "");
    expectAirflowsOfTheHoods();
}

// ---- Every command leaves the project its save reopens ----

constexpr Int kVarLength = 317;

bool IsFanChain(Int id) { return id == kFanInletId || id == kFanId || id == kFanOutletId; }

// The first duct in use, by ID, that holds (the fan chain and the root aside).
Int FirstDuct(const std::function<bool(Int)>& holds) {
    for (Int id = 1; id < 1000; ++id)
        if (g.IdInUse[id] != 0 && !IsFanChain(id) && holds(id)) return id;
    return 0;
}
bool IsHood(Int id) { return !FnHasUpstream(id) && g.DownId[id] != 0; }
Int FirstHood() { return FirstDuct(IsHood); }
// The first duct fed by others that is no device (the duct into the fan aside).
Int FirstMain() { return FirstDuct([](Int id) { return FnHasUpstream(id) && g.AirCleanerNo[id] == 0; }); }
Int FirstDevice() { return FirstDuct([](Int id) { return g.AirCleanerNo[id] > 0; }); }
Int FreeId() {
    for (Int id = 999; id > 0; --id)
        if (g.IdInUse[id] == 0 && !IsFanChain(id)) return id;
    return 0;
}
// The free ID below the one given (two ducts connected at once).
Int FreeIdBelow(Int above) {
    for (Int id = above - 1; id > 0; --id)
        if (g.IdInUse[id] == 0 && !IsFanChain(id)) return id;
    return 0;
}

// A command a user gives, by the routines its screen runs for it, on the
// project as opened; false where the project offers it nowhere (no hood, no
// derivation to end). typedBack: the command gives the project back as it
// was, and its file is the one opened. reshapes: it takes ducts out of use,
// renumbers them, adds them or gives them another type, and is given again
// after each of the references to ducts a user makes (Prelude). replaces:
// it replaces the project by a new one, which holds nothing changed yet.
struct Command {
    const char* name;
    std::function<bool()> give;
    bool typedBack = false;
    bool reshapes = false;
    bool replaces = false;
};

// The layout's edit of the tree, as its screen completes it.
bool OnTheLayout(Int active, const std::function<TopologyEdit()>& edit) {
    if (active == 0) return false;
    g.CurrentId = active;
    const TopologyEdit done = edit();
    if (!done.done) return false;
    testing::kinds_detail::AfterLayoutEdit(done, "layout edit");
    return true;
}

// The defaults screen's over-write box ticked.
bool Overwrite(int box) {
    (void)OverwriteDuctsWithDefault(box);
    return true;
}

// The measured air read at the first hood on the measured values grid: a
// dry bulb of 120 F; false outside the modes, where the grid has no place
// for it.
bool MeasuredDryBulbTypedAtTheFirstHood() {
    const Int hood = FirstHood();
    if (hood == 0 || (g.ComputeFcorrNow == 0 && g.UseMeasuredValues == 0)) return false;
    ComputeSystem();
    (void)StoreReading(Reading::Temperature, hood, "120");
    if (const std::optional<RuntimeError> unprepared = PrepareProjectInputs()) throw *unprepared;
    ComputeSystem();
    return true;
}

// The schematic's edit of the tree from the active duct's pop-up menu, as
// its screen completes it (the graph rebuilt; the refresh after the menu
// recomputes).
bool OnTheSchematic(Int active, const std::function<TopologyEdit()>& edit) {
    if (active == 0) return false;
    g.CurrentId = active;
    const TopologyEdit done = edit();
    ClearLinksOfIdZero();
    RebuildIdGraph();
    return done.done;
}

// "Disconnect this duct" on the schematic, answered Yes.
bool DisconnectOnTheSchematic(Int id) { return OnTheSchematic(id, [id] { return DisconnectId(id); }); }

// The first duct the schematic may disconnect that holds.
Int FirstDisconnectable(const std::function<bool(Int)>& holds) {
    return FirstDuct([&holds](Int id) { return holds(id) && FnDisconnectRefusal(id).empty(); });
}

// The slot of the master list that names master.
int MasterSlotOf(Int master) {
    for (int k = 1; k <= 5; ++k)
        if (g.BranchMasters[k] == master || g.SubmainMasters[k] == master) return k;
    return 0;
}

// "A master for clones" on the first duct of the type, "Clone from" it on
// every other duct of the type (the schematic's clone menu); false where
// the project has no two of them.
bool ClonesOfTheFirstOfType(Int type) {
    const Int master = FirstDuct([type](Int id) { return g.DuctType[id] == type; });
    if (master == 0 || FirstDuct([type, master](Int id) { return id != master && g.DuctType[id] == type; }) == 0)
        return false;
    if (!FnIsCloneMaster(master)) ToggleCloneMaster(master);
    const int slot = MasterSlotOf(master);
    if (slot == 0) return false;  // five masters of the type listed already
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (id == master || g.IdInUse[id] == 0 || g.DuctType[id] != type) continue;
        if (g.CloneMaster[id] != 0) ChooseCloneMaster(id, slot);  // drops the master it had
        ChooseCloneMaster(id, slot);
    }
    return true;
}

// References to ducts a user makes before a command that reshapes the
// tree: each must follow the ducts it names, or let them go.
struct Prelude {
    const char* name;
    std::function<bool()> make;
};

const std::vector<Prelude>& Preludes() {
    static const std::vector<Prelude> preludes = {
        // The schematic's clone menu: the first branch and the first
        // submain masters, every other branch and submain a clone of its
        // type's master.
        {"clones of every branch and submain",
         [] {
             const bool branches = ClonesOfTheFirstOfType(kTypeBranch);
             const bool submains = ClonesOfTheFirstOfType(kTypeSubmain);
             return branches || submains;
         }},
        // The schematic's plenum: the first duct that can start one picked,
        // its members listed down to the last, and given one size.
        {"a plenum of one size",
         [] {
             const std::vector<Int> starts = PlenumStartCandidates();
             if (starts.empty()) return false;
             g.PlenumStartId = starts.front();
             g.CurrentId = starts.front();
             ListPlenumMembers(starts.front());
             g.PlenumEndId = FnLastStoredPlenumMember();
             if (!PlenumIsStored()) return false;
             ApplyCommonDiameter();
             testing::ComputeAsFarAsItGoes();
             return true;
         }},
        // Readings at every hood and "Compute Fcorr values now": the records
        // of the ducts the derivation leaves out name them.
        {"while correction factors are derived",
         [] {
             testing::StartADerivation();
             return g.ComputeFcorrNow != 0;
         }},
    };
    return preludes;
}

const std::vector<Command>& Commands() {
    using testing::kinds_detail::LayoutClearDevice;
    using testing::kinds_detail::LayoutMakeDevice;
    static const std::vector<Command> commands = {
        // The ends of the modes on the measured values screen: "Compute
        // Fcorr values now" unticked, then "Use Fcorr values" unticked.
        {"the derivation ended by Compute Fcorr values now",
         [] {
             if (g.ComputeFcorrNow == 0) return false;
             MeasuredModeTick();
             return true;
         }},
        {"the modes ended by Compute Fcorr values now, then Use Fcorr values",
         [] {
             if (g.ComputeFcorrNow == 0 && g.UseMeasuredValues == 0) return false;
             if (g.ComputeFcorrNow != 0) {
                 MeasuredModeTick();
                 testing::ComputeAsFarAsItGoes();
             }
             SetMeasuredValuesMode(false);
             return true;
         }},
        // Return, Project > Navigation or a Components item of the measured
        // screens: the derivation ends, and the next screen recomputes.
        {"the derivation ended by leaving the measured values screen",
         [] {
             if (g.ComputeFcorrNow == 0) return false;
             g.ComputeFcorrNow = kFalse;
             return true;
         }},
        // The toggles screen's "Use measured values to model system" cleared
        // (a derivation under way ended first on the measured values screen).
        {"measured mode ended on the toggles screen",
         [] {
             if (g.ComputeFcorrNow != 0) {
                 MeasuredModeTick();
                 testing::ComputeAsFarAsItGoes();
             }
             if (g.UseMeasuredValues == 0) return false;
             g.UseMeasuredValues = kFalse;
             if (ApplyToggleExclusions()) (void)PrepareProjectInputs();
             return true;
         }},
        {"a derivation started",
         [] {
             if (g.ComputeFcorrNow != 0) return false;
             testing::StartADerivation();
             return true;
         }},
        {"a hood connected upstream of the first hood",
         [] { return OnTheLayout(FirstHood(), [] { return AddUpstreamId(g.CurrentId, 0, FreeId()); }); }, false,
         true},
        {"a duct inserted at the first hood",
         [] { return OnTheLayout(FirstHood(), [] { return InsertId(g.CurrentId, FreeId()); }); }, false, true},
        {"the first hood renumbered",
         [] {
             const Int hood = FirstHood();
             if (hood == 0 || !RenumberId(hood, FreeId()).done) return false;
             ClearLinksOfIdZero();
             RebuildIdGraph();
             SequenceAllIds();
             return true;
         },
         false, true},
        {"the first hood deleted", [] { return OnTheLayout(FirstHood(), [] { return ChopId(g.CurrentId); }); }, false,
         true},
        {"the first main made a device",
         [] {
             if (FirstMain() == 0) return false;
             LayoutMakeDevice(FirstMain());
             return true;
         },
         false, true},
        {"the first device made a duct",
         [] {
             if (FirstDevice() == 0) return false;
             LayoutClearDevice(FirstDevice());
             return true;
         },
         false, true},
        // The layout's disconnect panel: "Chop" the first main with what
        // feeds it, "Excise just" the first duct it offers that for.
        {"the first main chopped with everything upstream on the layout",
         [] { return OnTheLayout(FirstMain(), [] { return ChopId(g.CurrentId); }); }, false, true},
        {"the first duct that can be excised excised on the layout",
         [] { return OnTheLayout(FirstDuct(FnCanExcise), [] { return ExciseId(g.CurrentId); }); }, false, true},
        // The schematic's pop-up menu of a duct.
        {"the first hood disconnected on the schematic",
         [] { return DisconnectOnTheSchematic(FirstDisconnectable(IsHood)); }, false, true},
        {"the first main disconnected on the schematic",
         [] { return DisconnectOnTheSchematic(FirstDisconnectable(FnHasUpstream)); }, false, true},
        {"the first main given a new number on the schematic",
         [] {
             return OnTheSchematic(FirstDuct([](Int id) { return FnHasUpstream(id) != 0; }),
                                   [] { return RenumberId(g.CurrentId, FreeId()); });
         },
         false, true},
        {"two ducts connected upstream of the first hood on the schematic",
         [] {
             const Int hood = FirstHood();
             if (hood == 0) return false;
             g.CurrentId = hood;
             const Int first = FreeId();
             if (!ConnectUpstreamIds(hood, 0, first, FreeIdBelow(first)).empty()) return false;
             RebuildIdGraph();
             return true;
         },
         false, true},
        {"an air-cleaner inserted after the first main on the schematic",
         [] {
             const Int main =
                 FirstDuct([](Int id) { return FnHasUpstream(id) && PrepareDuctStuffEdits(id).insertAirCleaner; });
             return OnTheSchematic(main, [main] { return InsertNewId(main, FreeId(), true); });
         },
         false, true},
        {"the first main converted to an air-cleaner on the schematic",
         [] {
             const Int main = FirstDuct([](Int id) {
                 return FnHasUpstream(id) && g.UPcoll[g.DownId[id]] == id &&
                        PrepareDuctStuffConversions(id).toAirCleaner;
             });
             if (main == 0) return false;
             g.CurrentId = main;
             ConvertDuctOrAirCleaner(main, false);
             return true;
         },
         false, true},
        {"the first device converted to a duct on the schematic",
         [] {
             const Int device = FirstDuct([](Int id) { return PrepareDuctStuffConversions(id).toDuct; });
             if (device == 0) return false;
             g.CurrentId = device;
             ConvertDuctOrAirCleaner(device, true);
             return true;
         },
         false, true},
        // The schematic's Action > "Create straightline system ..." > "With
        // 3 branch ducts", Yes to deleting the data, No to reverting to the
        // program's defaults (File > New, below, is one too).
        {"a new straight-line system on the schematic",
         [] {
             ChangeIdValues(0, 0, -999, 0, kFalse);
             Int branches = 3;
             NewStraightLineProject(branches, kFalse, kTrue);
             if (g.CurrentId == kFanId || g.CurrentId == 0) g.CurrentId = kFanInletId;
             return true;
         },
         false, true, true},
        // The schematic's clone menu on a project as it stands: the first
        // branch a master, "Copy Branch ... inputs to all other branches".
        {"every branch made a clone of the first and copied from it",
         [] {
             const Int master = FirstDuct([](Int id) { return g.DuctType[id] == kTypeBranch; });
             if (master == 0) return false;
             if (!FnIsCloneMaster(master)) ToggleCloneMaster(master);
             CloneAll(master);
             (void)CopyMastersToClones();
             return true;
         }},
        // A length typed and typed back at every hood on the schematic's
        // table (a hood connected while factors are derived among them), and
        // at the first main on Quick Inputs.
        {"each hood's length typed and typed back on the schematic's table",
         [] {
             bool typed = false;
             for (Int id = 1; id < 1000; ++id) {
                 if (g.IdInUse[id] == 0 || IsFanChain(id) || FnHasUpstream(id) || g.DownId[id] == 0) continue;
                 const Single length = g.Length[id];
                 for (const Single value : {length + 33, length}) {
                     if (!testing::TypeInDuctTable(InputTableKind::Schematic, kVarLength, id, value)) return false;
                     testing::ComputeAsFarAsItGoes();
                 }
                 typed = true;
             }
             return typed;
         },
         true},
        {"the first main's length typed and typed back on Quick Inputs",
         [] {
             const Int main = FirstMain();
             if (main == 0) return false;
             const Single length = g.Length[main];
             for (const Single value : {length + 33, length}) {
                 if (!testing::TypeInDuctTable(InputTableKind::QuickInputs, kVarLength, main, value)) return false;
                 testing::ComputeAsFarAsItGoes();
             }
             return true;
         },
         true},
        // The defaults screen's over-write boxes, each with its default
        // changed first, as a user changes it there.
        {"the default airflow over-written", [] { g.DefaultMinimumAirflow = 1234; return Overwrite(0); }},
        {"the default dry bulb over-written", [] { g.Tdb[0] = 50; return Overwrite(1); }},
        {"the default humidity ratio over-written", [] { g.H2O[0] = 0.011f; return Overwrite(2); }},
        {"the default target velocity over-written", [] { g.Vt[0] = g.DefaultTargetVelocity = 3600; return Overwrite(3); }},
        // An emptied box is 0, which the recompute makes the program's
        // 3000 fpm, as the file will hold it.
        {"the default target velocity emptied, then over-written",
         [] {
             (void)StoreTypedDefault(3, "");
             return Overwrite(3);
         }},
        {"the default hood entry coefficient over-written", [] { g.Fhood[0] = 1.4f; return Overwrite(4); }},
        {"the default slot entry coefficient over-written", [] { g.Fslot[0] = 1.6f; return Overwrite(5); }},
        {"the default gauge over-written", [] { SetDefaultGauge(18); return Overwrite(6); }},
        {"the default length over-written", [] { g.Length[0] = 12; return Overwrite(7); }},
        {"the default elbow coefficient over-written", [] { g.Fel[0] = g.DefaultElbowCoefficient = 0.3f; return Overwrite(11); }},
        {"the default lateral angle over-written", [] { g.LateralAngle[0] = g.DefaultLateralAngle = 30; return Overwrite(12); }},
        // The hood connected takes a number above the first hood's, which
        // the preparation comes to after it.
        {"a hood connected upstream of the first hood, then the default lateral angle over-written",
         [] {
             if (!OnTheLayout(FirstHood(), [] { return AddUpstreamId(g.CurrentId, 0, FreeId()); })) return false;
             testing::ComputeAsFarAsItGoes();
             g.LateralAngle[0] = g.DefaultLateralAngle = 30;
             return Overwrite(12);
         }},
        {"the default roughness over-written", [] { g.Roughness[0] = g.RoughnessValues[9]; return Overwrite(13); }},
        {"the default basis Qaltitude over-written", [] { g.Qinputbasis[0] = 1; return Overwrite(14); }},
        {"the default basis measured velocity over-written", [] { g.Qinputbasis[0] = 3; return Overwrite(14); }},
        // The default basis picked from the defaults screen's menu (no
        // over-write) after a hood was connected, and before: while factors
        // are derived the hood has no airflow until the modes end, when it
        // takes the default airflow.
        {"a hood connected upstream of the first hood, then the default basis Qaltitude picked",
         [] {
             if (!OnTheLayout(FirstHood(), [] { return AddUpstreamId(g.CurrentId, 0, FreeId()); })) return false;
             g.Qinputbasis[0] = 1;
             return true;
         }},
        {"the default basis measured velocity picked, then a hood connected upstream of the first hood",
         [] {
             g.Qinputbasis[0] = 3;
             return OnTheLayout(FirstHood(), [] { return AddUpstreamId(g.CurrentId, 0, FreeId()); });
         }},
        {"a hood connected upstream of the first hood, then the default basis measured velocity over-written",
         [] {
             if (!OnTheLayout(FirstHood(), [] { return AddUpstreamId(g.CurrentId, 0, FreeId()); })) return false;
             g.Qinputbasis[0] = 3;
             return Overwrite(14);
         }},
        {"the first hood's measured dry bulb typed, then the default dry bulb over-written",
         [] {
             if (!MeasuredDryBulbTypedAtTheFirstHood()) return false;
             g.Tdb[0] = 50;
             return Overwrite(1);
         }},
        {"the first hood's measured dry bulb typed, then the default humidity ratio over-written",
         [] {
             if (!MeasuredDryBulbTypedAtTheFirstHood()) return false;
             g.H2O[0] = 0.011f;
             return Overwrite(2);
         }},
        // File > New, "Yes" to deleting the defaults (the scripted user's
        // answer): from a screen that leaves the derivation on, and from
        // the measured values screen after one of its commands ended it.
        {"File > New, the defaults deleted", [] { NewFile(); return true; }, false, true, true},
        {"File > New on the measured values screen, the defaults deleted",
         [] {
             g.ComputeFcorrNow = kFalse;
             testing::ComputeAsFarAsItGoes();
             g.ComputeFcorrNow = kFalse;
             NewFile();
             return true;
         },
         false, true, true},
    };
    return commands;
}

// What the store's own check finds, a line each.
std::string Inconsistencies() {
    std::string found;
    for (const std::string& line : FnStoreInconsistencies()) found += line + "\n";
    return found;
}

class EveryCommandReopens : public ::testing::Test {
protected:
    // Opens path as File > Open does in a program just started; false where
    // the file is refused.
    static bool OpenInAFreshProgram(const std::string& path) {
        testing::StartProgramHoldingNothing();
        return OpenProjectFile(path);
    }

    // Each command given on the project of path as opened, or where a
    // prelude is given, each command that reshapes the tree after it:
    // nothing in the project it leaves names a duct it should not; the
    // project counts as changed exactly when the file a save would write
    // differs from the one opened (a command typed back leaves that file; a
    // new project holds nothing changed); and its save, opened in a program
    // just started, is that project again: the open counts it unchanged and
    // a save of it would write the same file.
    void ExpectEveryCommandLeavesTheProjectItsSaveReopens(const std::string& path, const Prelude* prelude = nullptr) {
        if (!OpenInAFreshProgram(path)) GTEST_SKIP() << "refused (damaged)";
        EXPECT_EQ(Inconsistencies(), "") << "as opened";
        const std::string opened = testing::FileASaveWrites();
        // A value typed back gives back the results of a project that has
        // an answer; one whose recompute does not settle, or fails, ends
        // where its passes end.
        const bool settles = !FnErrorOfComputingSystem() && !FnRecomputeDidNotSettle();
        int given = 0;
        for (const Command& c : Commands()) {
            if (prelude != nullptr && !c.reshapes) continue;
            SCOPED_TRACE(prelude != nullptr ? std::string(c.name) + ", with " + prelude->name : std::string(c.name));
            ASSERT_TRUE(OpenInAFreshProgram(path));
            try {
                if (prelude != nullptr) {
                    if (!prelude->make()) GTEST_SKIP() << "the project offers no " << prelude->name;
                    testing::ComputeAsFarAsItGoes();
                }
                if (!c.give()) continue;
            } catch (const std::logic_error&) {
                continue;  // not a command this project offers (a reading refused, an edit refused)
            } catch (const RuntimeError&) {
                // The project cannot be computed with it: the command is still given.
            }
            ++given;
            ExpectTheProjectItsSaveReopens(c, opened, settles);
        }
        if (prelude == nullptr) {
            EXPECT_GT(given, 0);
        }
    }

    // After command c on the project opened as the file opened: see above.
    void ExpectTheProjectItsSaveReopens(const Command& c, const std::string& opened, bool settles) {
        testing::ComputeAsFarAsItGoes();
        EXPECT_EQ(Inconsistencies(), "");
        if (c.replaces) {
            EXPECT_FALSE(FnProjectChangedSinceNoted());
        } else {
            const std::string difference = testing::ProjectFileDifference(opened, testing::FileASaveWrites());
            EXPECT_EQ(FnProjectChangedSinceNoted(), !difference.empty()) << difference;
            if (c.typedBack && settles) {
                EXPECT_EQ(difference, "");
            }
        }

        // A project whose passes do not settle opens with the results its
        // file holds, so its save is that file to the last digit.
        const bool unsettled = !FnErrorOfComputingSystem() && FnRecomputeDidNotSettle();
        const std::string saved = folder.Path("command.seg");
        g.CurrentFileName = saved;
        ASSERT_TRUE(OpenOrSaveFile(kTrue, saved, ".SEG"));
        const ProjectFileWritten left = ProjectFileItems();
        // Saved in the modes, the project ends them as the open of its save
        // ends them: what decides it is in the file.
        const bool inTheModes = g.ComputeFcorrNow != 0 || g.UseMeasuredValues != 0;
        ProjectFileWritten leftModesEnded;
        if (inTheModes) {
            testing::EndTheModesAsTheMeasuredScreenDoes();
            leftModesEnded = ProjectFileItems();
        }
        ASSERT_TRUE(OpenInAFreshProgram(saved));
        EXPECT_FALSE(FnProjectChangedSinceNoted());
        EXPECT_EQ(Inconsistencies(), "") << "reopened";
        // Every input as the command left it; a result, where the passes
        // settle, within the recompute's settling (the open recomputes from
        // the results the file keeps).
        const ProjectFileWritten reopened = ProjectFileItems();
        if (unsettled) {
            EXPECT_EQ(testing::ProjectFileDifference(left.text, reopened.text), "");
        } else {
            EXPECT_TRUE(testing::FnSameProjectText(left, reopened))
                << testing::ProjectFileDifference(left.text, reopened.text);
        }
        if (!inTheModes) return;
        testing::EndTheModesAsTheMeasuredScreenDoes();
        const ProjectFileWritten reopenedModesEnded = ProjectFileItems();
        EXPECT_TRUE(testing::FnSameProjectText(leftModesEnded, reopenedModesEnded))
            << "the modes ended: " << testing::ProjectFileDifference(leftModesEnded.text, reopenedModesEnded.text);
    }

    testing::FakeUi ui;
    TempFolder folder;
};

class EveryCommandOnAFileOfTheSuite : public EveryCommandReopens,
                                      public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryCommandOnAFileOfTheSuite, LeavesTheProjectItsSaveReopens) {
    const std::string path = testing::CopyOfSuiteFile(GetParam(), folder.dir.string());
    ExpectEveryCommandLeavesTheProjectItsSaveReopens(path);
}

INSTANTIATE_TEST_SUITE_P(Files, EveryCommandOnAFileOfTheSuite, ::testing::ValuesIn(testing::ProjectFilesOfTheSuite()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return testing::PlainTestName(info.param);
                         });

class EveryCommandOnAKind : public EveryCommandReopens, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EveryCommandOnAKind, LeavesTheProjectItsSaveReopens) {
    ExpectEveryCommandLeavesTheProjectItsSaveReopens(
        testing::SaveProjectKind(testing::ProjectKinds()[GetParam()], folder.Path("")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryCommandOnAKind, ::testing::Range<std::size_t>(0, testing::ProjectKinds().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testing::PlainTestName(testing::ProjectKinds()[info.param].name);
                         });

// The commands that reshape the tree after each prelude, an entry a file
// or kind and a prelude.
std::string PreludeTestName(std::size_t prelude) { return testing::PlainTestName(Preludes()[prelude].name); }

class EveryReshapeAfterReferencesOnAFile
    : public EveryCommandReopens,
      public ::testing::WithParamInterface<std::tuple<std::string, std::size_t>> {};

TEST_P(EveryReshapeAfterReferencesOnAFile, LeavesNoReferenceBehindAndTheProjectItsSaveReopens) {
    const auto& [file, prelude] = GetParam();
    ExpectEveryCommandLeavesTheProjectItsSaveReopens(testing::CopyOfSuiteFile(file, folder.dir.string()),
                                                     &Preludes()[prelude]);
}

INSTANTIATE_TEST_SUITE_P(Files, EveryReshapeAfterReferencesOnAFile,
                         ::testing::Combine(::testing::ValuesIn(testing::ProjectFilesOfTheSuite()),
                                            ::testing::Range<std::size_t>(0, Preludes().size())),
                         [](const auto& info) {
                             return testing::PlainTestName(std::get<0>(info.param)) + "_" +
                                    PreludeTestName(std::get<1>(info.param));
                         });

class EveryReshapeAfterReferencesOnAKind
    : public EveryCommandReopens,
      public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(EveryReshapeAfterReferencesOnAKind, LeavesNoReferenceBehindAndTheProjectItsSaveReopens) {
    const auto& [kind, prelude] = GetParam();
    ExpectEveryCommandLeavesTheProjectItsSaveReopens(
        testing::SaveProjectKind(testing::ProjectKinds()[kind], folder.Path("")), &Preludes()[prelude]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryReshapeAfterReferencesOnAKind,
                         ::testing::Combine(::testing::Range<std::size_t>(0, testing::ProjectKinds().size()),
                                            ::testing::Range<std::size_t>(0, Preludes().size())),
                         [](const auto& info) {
                             return testing::PlainTestName(testing::ProjectKinds()[std::get<0>(info.param)].name) +
                                    "_" + PreludeTestName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace tml
