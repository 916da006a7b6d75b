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
#include <vector>

#include "engine/defaults.h"
#include "engine/inputtable.h"
#include "engine/layoutedits.h"
#include "engine/measured.h"
#include "engine/readings.h"
#include "engine/prepare.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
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
Int FirstHood() { return FirstDuct([](Int id) { return !FnHasUpstream(id) && g.DownId[id] != 0; }); }
// The first duct fed by others that is no device (the duct into the fan aside).
Int FirstMain() { return FirstDuct([](Int id) { return FnHasUpstream(id) && g.AirCleanerNo[id] == 0; }); }
Int FirstDevice() { return FirstDuct([](Int id) { return g.AirCleanerNo[id] > 0; }); }
Int FreeId() {
    for (Int id = 999; id > 0; --id)
        if (g.IdInUse[id] == 0 && !IsFanChain(id)) return id;
    return 0;
}

// A command a user gives, by the routines its screen runs for it, on the
// project as opened; false where the project offers it nowhere (no hood, no
// derivation to end). typedBack: the command gives the project back as it
// was, and its file is the one opened.
struct Command {
    const char* name;
    std::function<bool()> give;
    bool typedBack = false;
    // The command makes a new project, which counts as unchanged.
    bool makesNew = false;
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
         [] { return OnTheLayout(FirstHood(), [] { return AddUpstreamId(g.CurrentId, 0, FreeId()); }); }},
        {"a duct inserted at the first hood",
         [] { return OnTheLayout(FirstHood(), [] { return InsertId(g.CurrentId, FreeId()); }); }},
        {"the first hood renumbered",
         [] {
             const Int hood = FirstHood();
             if (hood == 0 || !RenumberId(hood, FreeId()).done) return false;
             ClearLinksOfIdZero();
             RebuildIdGraph();
             SequenceAllIds();
             return true;
         }},
        {"the first hood deleted", [] { return OnTheLayout(FirstHood(), [] { return ChopId(g.CurrentId); }); }},
        {"the first main made a device",
         [] {
             if (FirstMain() == 0) return false;
             LayoutMakeDevice(FirstMain());
             return true;
         }},
        {"the first device made a duct",
         [] {
             if (FirstDevice() == 0) return false;
             LayoutClearDevice(FirstDevice());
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
        {"File > New, the defaults deleted", [] { NewFile(); return true; }, false, true},
        {"File > New on the measured values screen, the defaults deleted",
         [] {
             g.ComputeFcorrNow = kFalse;
             testing::ComputeAsFarAsItGoes();
             g.ComputeFcorrNow = kFalse;
             NewFile();
             return true;
         },
         false, true},
    };
    return commands;
}

class EveryCommandReopens : public ::testing::Test {
protected:
    // Opens path as File > Open does in a program just started; false where
    // the file is refused.
    static bool OpenInAFreshProgram(const std::string& path) {
        testing::StartProgramHoldingNothing();
        return OpenProjectFile(path);
    }

    // Each command given on the project of path as opened: the project
    // counts as changed exactly when the file a save would write differs
    // from the one opened (a command typed back leaves that file), and its
    // save, opened in a program just started, is that project again: the
    // open counts it unchanged and a save of it would write the same file.
    void ExpectEveryCommandLeavesTheProjectItsSaveReopens(const std::string& path) {
        if (!OpenInAFreshProgram(path)) GTEST_SKIP() << "refused (damaged)";
        const std::string opened = testing::FileASaveWrites();
        // A value typed back gives back the results of a project that has
        // an answer; one whose recompute does not settle, or fails, ends
        // where its passes end.
        const bool settles = !FnErrorOfComputingSystem() && !FnRecomputeDidNotSettle();
        int given = 0;
        for (const Command& c : Commands()) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(OpenInAFreshProgram(path));
            try {
                if (!c.give()) continue;
            } catch (const std::logic_error&) {
                continue;  // not a command this project offers (a reading refused, an edit refused)
            } catch (const RuntimeError&) {
                // The project cannot be computed with it: the command is still given.
            }
            ++given;
            testing::ComputeAsFarAsItGoes();
            const std::string difference = testing::ProjectFileDifference(opened, testing::FileASaveWrites());
            EXPECT_EQ(FnProjectChangedSinceNoted(), !c.makesNew && !difference.empty()) << difference;
            if (c.typedBack && settles) {
                EXPECT_EQ(difference, "");
            }

            // A project whose passes do not settle opens with the results
            // its file holds, so its save is that file to the last digit.
            const bool unsettled = !FnErrorOfComputingSystem() && FnRecomputeDidNotSettle();
            const std::string saved = folder.Path("command.seg");
            g.CurrentFileName = saved;
            ASSERT_TRUE(OpenOrSaveFile(kTrue, saved, ".SEG"));
            const ProjectFileWritten left = ProjectFileItems();
            // Saved in the modes, the project ends them as the open of its
            // save ends them: what decides it is in the file.
            const bool inTheModes = g.ComputeFcorrNow != 0 || g.UseMeasuredValues != 0;
            ProjectFileWritten leftModesEnded;
            if (inTheModes) {
                testing::EndTheModesAsTheMeasuredScreenDoes();
                leftModesEnded = ProjectFileItems();
            }
            ASSERT_TRUE(OpenInAFreshProgram(saved));
            EXPECT_FALSE(FnProjectChangedSinceNoted());
            // Every input as the command left it; a result, where the
            // passes settle, within the recompute's settling (the open
            // recomputes from the results the file keeps).
            const ProjectFileWritten reopened = ProjectFileItems();
            if (unsettled) {
                EXPECT_EQ(testing::ProjectFileDifference(left.text, reopened.text), "");
            } else {
                EXPECT_TRUE(testing::FnSameProjectText(left, reopened))
                    << testing::ProjectFileDifference(left.text, reopened.text);
            }
            if (!inTheModes) continue;
            testing::EndTheModesAsTheMeasuredScreenDoes();
            const ProjectFileWritten reopenedModesEnded = ProjectFileItems();
            EXPECT_TRUE(testing::FnSameProjectText(leftModesEnded, reopenedModesEnded))
                << "the modes ended: "
                << testing::ProjectFileDifference(leftModesEnded.text, reopenedModesEnded.text);
        }
        EXPECT_GT(given, 0);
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

}  // namespace
}  // namespace tml
