// A derivation of correction factors writes over the design of the hoods,
// the sizes and the devices' known points, and measured mode sets some
// calculation switches; leaving the modes gives the design back. Nothing of
// it lives beside the project's file: a project with a derivation under way
// and its own save, opened in a program just started, give the same file
// whatever command then ends the derivation or measured mode; and New,
// which clears the readings a derivation reads, ends it, so that the new
// project is computed from its inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/airflowbasis.h"
#include "engine/corrections.h"
#include "engine/hoods.h"
#include "engine/measured.h"
#include "engine/measuredtables.h"
#include "engine/system.h"
#include "files/exchange.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/toggles.h"
#include "model/tree.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/store_difference.h"
#include "support/temp_folder.h"
#include "support/txs_file.h"

namespace tml {
namespace {

using testing::FakeUi;
using testing::TempFolder;

const std::string kData = TARMELO_TEST_PROJECTS;

// The toggles screen's "Use measured values to model system", with the
// exclusions the screen applies and its refresh.
void SetUseMeasuredValuesOnToggles(bool ticked) {
    ToggleFlag(0) = ticked ? kTrue : kFalse;
    ApplyToggleExclusions();
    ComputeSystem();
}

// The commands that end a derivation under way or measured mode, as the
// screens run them, each ended with the refresh that follows it.
struct Ending {
    const char* name;
    std::function<void(FakeUi&)> act;
};
const std::vector<Ending>& Endings() {
    static const std::vector<Ending> endings = {
        {"nothing: the save as it stands", [](FakeUi&) {}},
        {"the derivation ended (\"Compute Fcorr values now\" unticked)",
         [](FakeUi&) {
             MeasuredModeTick();
             ComputeSystem();
         }},
        {"the derivation ended, then measured values unticked on the toggles",
         [](FakeUi&) {
             MeasuredModeTick();
             ComputeSystem();
             SetUseMeasuredValuesOnToggles(false);
         }},
        {"measured values unticked on the measured-values screen, then the derivation ended",
         [](FakeUi&) {
             SetMeasuredValuesMode(false);
             ComputeSystem();
             MeasuredModeTick();
             ComputeSystem();
         }},
        {"the readings deleted", [](FakeUi&) {
             RemoveMeasuredValues(1);
             KeepMeasuredModeOnlyWithFactors();
             ComputeSystem();
         }},
        {"File > New, the defaults kept",
         [](FakeUi& ui) {
             ui.answers = {vbNo};
             NewFile();
         }},
        {"the derivation ended, and started again by the Action menu",
         [](FakeUi&) {
             MeasuredModeTick();
             ComputeSystem();
             StartComputeFcorrNowMode();
             ComputeSystem();
         }},
        {"derived again, ended, then measured values unticked", [](FakeUi&) {
             ComputeCorrectionFactorsNow();
             ComputeSystem();
             MeasuredModeTick();
             SetUseMeasuredValuesOnToggles(false);
         }},
    };
    return endings;
}

class DerivationOutlivesNothing : public ::testing::Test {
protected:
    void SetUp() override { InstallUserInterface(&ui); }
    void TearDown() override { InstallUserInterface(nullptr); }

    // The project in the model saved as name (File > Save As); the path.
    std::string Save(const std::string& name) {
        const std::string path = folder.Path(name);
        g.CurrentFileName = path;
        EXPECT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        return path;
    }
    // The file at path opened through File > Open in a program just started.
    void OpenInAFreshProgram(const std::string& path) {
        testing::StartProgramHoldingNothing();
        ui.clear();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, path)) << path << "\n" << ui.lastMessage();
    }
    // The project in the model, made by make (a derivation under way), and
    // its own save opened in a program just started: after each ending, the
    // same file.
    void ExpectTheSameAfterEveryEnding(const std::string& what, const std::function<void()>& make) {
        for (const Ending& e : Endings()) {
            SCOPED_TRACE(what + ", " + e.name);
            make();
            const Flag deriving = g.ComputeFcorrNow, measured = g.UseMeasuredValues;
            ASSERT_TRUE(deriving != 0 || measured != 0) << "neither deriving nor in measured mode";
            const std::string own = Save("own.seg");
            e.act(ui);
            const std::string ended = testing::FileASaveWrites();

            OpenInAFreshProgram(own);
            ASSERT_EQ(g.ComputeFcorrNow, deriving) << "the save opens without its derivation";
            ASSERT_EQ(g.UseMeasuredValues, measured) << "the save opens without its measured mode";
            e.act(ui);
            EXPECT_EQ(testing::ProjectFileDifference(ended, testing::FileASaveWrites()), "");
        }
    }

    FakeUi ui;
    TempFolder folder;
};

// A derivation started on every kind of project it can be started on (a
// project that cannot be computed derives nothing; a kind saved with a
// derivation under way keeps it).
TEST_F(DerivationOutlivesNothing, OnEveryKindItsOwnSaveReopenedEndsTheSame) {
    for (const testing::ProjectKind& kind : testing::ProjectKinds()) {
        if (!kind.computes) continue;
        ExpectTheSameAfterEveryEnding(kind.name, [&kind] {
            kind.build();
            testing::StartADerivation();
        });
        // A kind in measured mode as made (its derivation ended, the design
        // it replaced kept), as it is.
        kind.build();
        if (g.UseMeasuredValues != 0 && g.ComputeFcorrNow == 0)
            ExpectTheSameAfterEveryEnding(std::string(kind.name) + " as made", [&kind] {
                kind.build();
                testing::OpenShutDampers();
            });
    }
}

// The airflows hoods read without a velocity start from belong to the
// derivation under way: once it is over, by whatever command, none is left,
// in the model or in the file a save writes (the lines its records reserve
// for measured data), on every kind a derivation can be started on, whether
// measured mode goes on or not.
TEST_F(DerivationOutlivesNothing, OnEveryKindNoAirflowADerivationStartsFromOutlivesIt) {
    const auto startAirflowsInTheFile = [] {
        int held = 0;
        for (const std::string& line : testing::ProjectFileLines(testing::FileASaveWrites())) {
            if (line.find("\"measured: c\"") == std::string::npos) continue;
            // ID, label, the humidity ratio kept, the airflow the hood starts from.
            std::size_t item = line.find(',', line.find(',', line.find(',') + 1) + 1) + 1;
            held += line.compare(item, 2, "0,") != 0 ? 1 : 0;
        }
        return held;
    };
    for (const testing::ProjectKind& kind : testing::ProjectKinds()) {
        if (!kind.computes) continue;
        for (const Ending& e : Endings()) {
            SCOPED_TRACE(std::string(kind.name) + ", " + e.name);
            kind.build();
            testing::StartADerivation();
            ASSERT_GT(startAirflowsInTheFile(), 0) << "the derivation starts from no airflow";
            e.act(ui);
            if (g.ComputeFcorrNow != 0) continue;
            for (Int id = 1; id <= kMaxDuctId; ++id) ASSERT_EQ(g.QdryAtDerivationStart[id], 0) << id;
            EXPECT_EQ(startAirflowsInTheFile(), 0);
        }
    }
}

// The files users keep that were saved with a derivation under way or in
// measured mode, by this program or an earlier version of it (which kept
// the design in memory only): the file opened in a program just started,
// and the save of it opened in another.
TEST_F(DerivationOutlivesNothing, AFileSavedInTheModesAndItsOwnSaveEndTheSame) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kData)) {
        if (entry.path().extension() != ".seg") continue;
        const std::string path = entry.path().string();
        testing::StartProgramHoldingNothing();
        ui.clear();
        if (!testing::OpenThroughTheFileMenu(ui, path)) continue;  // a damaged copy, refused
        if (g.ComputeFcorrNow == 0 && g.UseMeasuredValues == 0) continue;
        ExpectTheSameAfterEveryEnding(path, [&] { OpenInAFreshProgram(path); });
        ++files;
    }
    EXPECT_GE(files, 3);
}

// The file saved while deriving holds the design the derivation replaced:
// hood 971 (read without a velocity) gets back the airflow its design had,
// whether the derivation ends in the session that opened the file or in one
// that opened its save.
TEST_F(DerivationOutlivesNothing, LeavingTheModesGivesTheDesignOfTheFileBack) {
    const std::string path = kData + "/reopen/after_another_project_deriving.seg";
    OpenInAFreshProgram(path);
    const Single designQinput = g.KeptDuctDesign[971].Qinput, designQdry = g.KeptDuctDesign[971].Qdry;
    ASSERT_TRUE(g.KeptDuctDesign[971].kept);
    const std::string own = Save("own.seg");
    for (const std::string& start : {path, own}) {
        SCOPED_TRACE(start);
        OpenInAFreshProgram(start);
        MeasuredModeTick();
        ComputeSystem();
        SetUseMeasuredValuesOnToggles(false);
        EXPECT_EQ(g.Qinput[971], designQinput);
        EXPECT_EQ(g.Qdry[971], designQdry);
        EXPECT_FALSE(g.KeptDuctDesign[971].kept);
    }
}

// In measured mode without a derivation, a hood whose air is measured
// computes with it, and its design air is all of the design the project
// keeps (nothing else was replaced). Its own save, opened in a program just
// started, keeps it there: whatever then ends the mode gives the same file
// as the session that measured it, and the hood its design air back (70 F,
// 0.008 of the start-up system). A temperature alone measured, a humidity
// ratio alone, and both, typed on the data-acquisition grid; on each kind
// in measured mode that never derived factors.
TEST_F(DerivationOutlivesNothing, AHoodsDesignAirKeptAloneComesBackWhenTheModeEnds) {
    constexpr Int kHood = 20;
    constexpr int kTdbColumn = 5, kRatioColumn = 6;  // of the data-acquisition grid
    struct Reading {
        const char* what;
        const char* tdb;  // typed; nullptr: not measured
        const char* ratio;
    };
    const Reading readings[] = {
        {"temperature and ratio", "95", "0.011"}, {"temperature alone", "95", nullptr}, {"ratio alone", nullptr, "0.011"}};
    for (const char* kind : {"measured", "measured, sizing switched on"}) {
        for (const Reading& r : readings) {
            const std::string what = std::string(kind) + ", " + r.what;
            SCOPED_TRACE(what);
            const auto make = [&] {
                testing::ProjectKindNamed(kind).build();
                if (r.tdb) testing::kinds_detail::TypeReading(kHood, kTdbColumn, r.tdb);
                if (r.ratio) testing::kinds_detail::TypeReading(kHood, kRatioColumn, r.ratio);
            };
            make();
            ASSERT_NE(g.UseMeasuredValues, 0);
            ASSERT_EQ(g.ComputeFcorrNow, 0);
            const DuctDesign& kept = g.KeptDuctDesign[kHood];
            EXPECT_TRUE(kept.airKept);
            EXPECT_FALSE(kept.kept);
            EXPECT_EQ(g.Tdb[kHood], r.tdb ? 95.0f : 70.0f);
            EXPECT_EQ(g.H2O[kHood], r.ratio ? 0.011f : 0.008f);

            const std::string own = Save("own.seg");
            for (bool reopened : {false, true}) {
                SCOPED_TRACE(reopened ? "its own save opened in a program just started" : "as measured");
                if (reopened) {
                    OpenInAFreshProgram(own);
                } else {
                    make();
                }
                EXPECT_TRUE(g.KeptDuctDesign[kHood].airKept);
                EXPECT_FALSE(g.KeptDuctDesign[kHood].kept);
                EXPECT_EQ(g.Tdb[kHood], r.tdb ? 95.0f : 70.0f);
                SetUseMeasuredValuesOnToggles(false);
                EXPECT_EQ(g.Tdb[kHood], 70.0f);
                EXPECT_EQ(g.H2O[kHood], 0.008f);
                EXPECT_FALSE(g.KeptDuctDesign[kHood].airKept);
            }
            ExpectTheSameAfterEveryEnding(what, make);
        }
    }
}

// New with the defaults kept clears every reading, and with them the
// derivation: the project is computed from its inputs. The file's hood 10
// takes the airflow typed, and the mains the air it adds.
TEST_F(DerivationOutlivesNothing, NewEndsTheDerivationItClearsTheReadingsOf) {
    for (int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbNo ? "defaults kept" : "defaults restored");
        OpenInAFreshProgram(kData + "/calibration/derivation_plant.seg");
        ASSERT_NE(g.ComputeFcorrNow, 0);
        const Single main = g.Qint[140];
        ui.answers = {answer};
        NewFile();
        EXPECT_EQ(g.ComputeFcorrNow, 0);
        EXPECT_EQ(g.UseMeasuredValues, 0);
        EXPECT_FALSE(FnDuctHasMeasuredValues(10));

        // Hood 10's airflow typed as dry air at NTP, as the airflow screen
        // stores it, and the refresh.
        g.Qinputbasis[10] = kBasisDryAirNtp;
        g.Qinput[10] = 2000;
        ComputeSystem();
        EXPECT_EQ(g.Qdry[10], 2000);
        EXPECT_NE(g.Qint[140], main);

        // What a program just started computes from the project's file.
        const std::string computed = testing::FileASaveWrites();
        OpenInAFreshProgram(Save("new.seg"));
        EXPECT_EQ(testing::ProjectFileDifference(computed, testing::FileASaveWrites()), "");
    }
}

// A derivation on a project that cannot be computed with its values (hood
// 10 of a file saved while deriving, 1E+20 in. wide) gives values that are
// no numbers: the factors of every hood, hood 10's airflow, the device's
// known point. None is formed: the derivation says so and leaves the
// project as it was opened, modes and all. Its save, and New's after it
// with either answer, reopen as themselves: New computes what the open of
// its save computes (the factors that were no numbers had made it "cannot
// be computed" in the program and not in the open of its save, which
// holds 0 for them). The file is kept out of the sweeps' files
// (tests/core/unswept/README.md).
TEST_F(DerivationOutlivesNothing, ADerivationWhoseModelGivesNoNumbersLeavesTheProjectAsItWas) {
    const std::string path = kData + "/../unswept/hood10_diameter_huge_deriving.seg";
    for (int answer : {0, int(vbNo), int(vbYes)}) {
        SCOPED_TRACE(answer == 0 ? "saved after the derivation" : answer == vbNo ? "New, defaults kept" : "New, defaults restored");
        OpenInAFreshProgram(path);
        ASSERT_NE(g.ComputeFcorrNow, 0);
        const auto opened = SnapshotStore();
        const CorrectionFactorsDerived derived = ComputeCorrectionFactorsNow();
        EXPECT_FALSE(derived.formed);
        EXPECT_EQ(testing::StoreDifferenceText(*opened, g), "");
        std::string noNumbers;
        for (Int id = 1; id <= kMaxDuctId; ++id)
            if (!std::isfinite(g.Fcorr[id]) || !std::isfinite(g.FcorEntr[id])) noNumbers += " " + std::to_string(id);
        EXPECT_EQ(noNumbers, "") << "correction factors that are no numbers";
        if (answer != 0) {
            ui.clear();
            ui.answers = {answer};
            NewFile();
            EXPECT_EQ(ui.PromptOf("Project cannot be computed"), "");
        }
        const std::string computed = testing::FileASaveWrites();
        OpenInAFreshProgram(Save("own.seg"));
        EXPECT_EQ(testing::ProjectFileDifference(computed, testing::FileASaveWrites()), "");
    }
}

// An import of measurements replaces every reading: one that leaves too few
// ends the derivation under way and measured mode with them, as deleting
// the readings does; one that brings enough leaves them running.
TEST_F(DerivationOutlivesNothing, AnImportThatLeavesTooFewReadingsEndsTheDerivation) {
    for (bool readingsKept : {false, true}) {
        SCOPED_TRACE(readingsKept ? "the readings imported again" : "no reading imported");
        testing::ProjectKindNamed("measured and Fcorr").build();
        ASSERT_NE(g.ComputeFcorrNow, 0);
        const auto deriving = SnapshotStore();
        if (!readingsKept) RemoveMeasuredValues(1);
        const std::string txs = testing::WriteFile(
            folder.Path("plant.txs"), testing::TxsFileText(folder.Path("plant.txh"), "TM_meas"));
        RestoreStore(*deriving);
        g.ImportedMeasFilePath = txs;
        ASSERT_TRUE(ExportImportMeasuredData(kFalse)) << ui.lastMessage();
        ComputeSystem();
        EXPECT_EQ(g.ComputeFcorrNow != 0, readingsKept);
        EXPECT_EQ(g.UseMeasuredValues != 0, readingsKept);
    }
}

// A file that holds a device's fixed loss on the duct before the device:
// the flag of a hood filter follows the duct that holds the loss once the
// recompute has moved it, the same after Open as after its own save
// reopened. No duct but a hood end has a hood filter.
TEST_F(DerivationOutlivesNothing, AHoodFilterFlagIsAHoodEndsAfterOpenAndItsOwnSave) {
    const std::string path = kData + "/reopen/device_devline_630_to_340.seg";
    OpenInAFreshProgram(path);
    const auto flags = [] {
        std::vector<Flag> f;
        for (Int id = 1; id <= kMaxDuctId; ++id) {
            f.push_back(g.HasHoodFilter[id]);
            if (g.IdInUse[id] && !FnIsBranchEntry(id)) {
                EXPECT_EQ(g.HasHoodFilter[id], 0) << id;
            }
        }
        return f;
    };
    const std::vector<Flag> opened = flags();
    OpenInAFreshProgram(Save("own.seg"));
    EXPECT_EQ(flags(), opened);
}

}  // namespace
}  // namespace tml
