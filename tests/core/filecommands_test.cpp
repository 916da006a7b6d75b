#include "files/filecommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "core/duct_system_fixture.h"
#include "engine/generator.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/tree.h"
#include "support/fake_ui.h"
#include "support/startup_system.h"
#include "support/store_arrays.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::FakeUi;
using testing::TempFolder;

class FileCommandsTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        testing::DuctSystemTest::SetUp();
        SetDefaultDiameterList();
        testing::BuildStartupSystem();
        RebuildIdGraph();
        g.Qinput[10] = 500;  // an input of the system open now
        g.Dia[10] = 6;
    }
    // Saves the current system as a project file in the test's folder.
    std::string SaveProject(const std::string& name) {
        const std::string path = folder.Path(name);
        EXPECT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        ui.clear();
        return path;
    }
    // A diameter list file of three diameters.
    std::string WriteList(const std::string& name) { return folder.Write(name, "130\r\n1,3\r\n2,4\r\n3,6\r\n"); }

    FakeUi ui;
    TempFolder folder;
};

// ---- File > Open ----

TEST_F(FileCommandsTest, OpenDialogCancelledOrWrongEndingKeepsTheCurrentProject) {
    struct Case {
        const char* chosen;
        const char* message;
    };
    const Case cases[] = {
        {"", "No file selected"},  // cancelled
        {"plant.seg.bak", "Must be .SEG ending for file"},
        {"/jobs/plant.segx", "Must be .SEG ending for file"},
        {"seg", "Must be .SEG ending for file"},
    };
    for (const auto& c : cases) {
        g.CurrentFileName = "/jobs/current.seg";
        g.Qinput[10] = 500;
        g.SchematicPanX = 120;
        ui.clear();
        ui.openFiles = {c.chosen};
        UseCommonDialogToOpenTarmeloFile();

        ASSERT_EQ(ui.openRequests.size(), 1u) << c.chosen;
        EXPECT_EQ(ui.openRequests[0].filter, "Tarmelo Files (*.seg)|*.seg");
        ASSERT_EQ(ui.messages.size(), 1u) << c.chosen;
        EXPECT_EQ(ui.messages[0].prompt, c.message) << c.chosen;
        EXPECT_EQ(ui.messages[0].title, "File opening error");
        EXPECT_EQ(ui.messages[0].style, vbCritical + vbOKOnly);
        // The next File > Save still goes to the project that is open.
        EXPECT_EQ(g.CurrentFileName, "/jobs/current.seg") << c.chosen;
        EXPECT_EQ(g.Qinput[10], 500) << c.chosen;
        EXPECT_EQ(g.SchematicPanX, 120) << c.chosen;
    }
}

TEST_F(FileCommandsTest, OpenDialogOpensAProjectWhateverTheCaseOfItsEnding) {
    const std::string path = SaveProject("PLANT.SEG");
    g.Qinput[10] = 800;  // an unsaved change of the system open now
    g.CurrentFileName = "tempvent.seg";
    g.SchematicPanX = 300;
    g.SchematicPanY = -40;
    ui.openFiles = {path};

    UseCommonDialogToOpenTarmeloFile();

    EXPECT_EQ(g.CurrentFileName, path);
    EXPECT_EQ(g.Qinput[10], 500);
    EXPECT_EQ(g.SchematicPanX, 0);
    EXPECT_EQ(g.SchematicPanY, 0);
    EXPECT_EQ(g.IdInUse[10], kTrue);  // the tree is linked again
    EXPECT_EQ(ui.lastMessage(), "File opened: " + path);
    EXPECT_EQ(g.RecentFiles[0], path);
}

TEST_F(FileCommandsTest, AProjectThatCannotBeReadLeavesTheOpenProjectAndItsName) {
    const std::string damaged = folder.Write("damaged.seg", "TarmeloVer=,8.23,MaxId=,1001\r\n\"\",\"a\"\r\n");
    const std::string missing = folder.Path("missing.seg");
    for (const std::string& path : {damaged, missing}) {
        g.CurrentFileName = "/jobs/current.seg";
        g.Qinput[10] = 800;
        g.Qexponent = 1.5f;  // a system value the open would reset to its default
        ui.clear();
        ui.openFiles = {path};
        UseCommonDialogToOpenTarmeloFile();

        EXPECT_EQ(g.CurrentFileName, "/jobs/current.seg") << path;
        EXPECT_EQ(g.Qinput[10], 800) << path;
        EXPECT_EQ(g.Qexponent, 1.5f) << path;
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.lastMessage().rfind("File opened", 0), std::string::npos) << path;
    }
}

TEST_F(FileCommandsTest, TheLayoutScreensOpenLaysOutAndComputesTheProjectRead) {
    testing::BuildStartUpSystem();
    g.VP[10] = 999;  // a stale result, as a project saved between edits carries it
    g.DuctEndX[10] = -7;
    const std::string path = SaveProject("plant.seg");
    g.CurrentFileName = "/jobs/current.seg";

    ASSERT_TRUE(OpenTarmeloFileAfterSelectingIt(path));

    EXPECT_EQ(g.CurrentFileName, path);
    EXPECT_EQ(ui.lastMessage(), "File opened: " + path);
    EXPECT_NE(g.DuctEndX[10], -7);  // laid out again
    // Standard air at 4004.68 fpm has a velocity pressure of 1 in. w.g.
    ASSERT_GT(g.Vint[10], 0);
    EXPECT_NEAR(g.VP[10], g.DenF[10] * (g.Vint[10] / 4004.68) * (g.Vint[10] / 4004.68), 1e-4);

    // A project that cannot be read leaves the open one, computed as it was.
    g.VP[10] = 0.25f;
    EXPECT_FALSE(OpenTarmeloFileAfterSelectingIt(folder.Path("missing.seg")));
    EXPECT_EQ(g.CurrentFileName, path);
    EXPECT_EQ(g.VP[10], 0.25f);
}

TEST_F(FileCommandsTest, AnOpenedProjectIsNumberedAndComputedAsItWasSaved) {
    // A project of 30 branches saved; then a larger system in memory, whose
    // sequence must not show through in the project opened over it.
    testing::BuildStartUpSystem();
    Int branches = 30;
    CreateStraightLineSystem(branches, kTrue, kTrue);
    const auto saved = testing::ValuesOfDuctsInUse();
    const std::string path = SaveProject("plant.seg");
    branches = 200;
    CreateStraightLineSystem(branches, kTrue, kTrue);

    ASSERT_TRUE(OpenProjectFile(path));

    EXPECT_EQ(g.SequenceList[1], g.RootId);
    EXPECT_EQ(g.SequenceNo[g.RootId], 1);
    EXPECT_EQ(g.DownId[g.UPcoll[g.RootId]], g.RootId);  // the root is hooked
    int sequenced = 0;
    for (int p = 1; p <= 1001; ++p) {
        const Int id = g.SequenceList[p];
        if (id == 0) continue;
        ++sequenced;
        EXPECT_TRUE(id == g.RootId || g.IdInUse[id] == kTrue) << "position " << p << " names " << id;
        EXPECT_EQ(g.SequenceNo[id], p) << id;
    }
    EXPECT_EQ(sequenced, g.NumberOfIdsInUse + 1);  // and the root
    for (const auto& moved : testing::ValuesThatMoved(saved, testing::ValuesOfDuctsInUse(), 1e-4)) {
        if (moved.rfind("ElbowRD", 0) == 0) continue;  // not carried in the project file
        ADD_FAILURE() << moved;
    }
}

// Items of two lines that agree: texts alike, numbers alike to within the
// last digit of a Single (a computation that settles on a system ends within
// that of where it started).
bool SameItems(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::stringstream sa(a), sb(b);
    std::string x, y;
    while (std::getline(sa, x, ',')) {
        if (!std::getline(sb, y, ',')) return false;
        if (x == y) continue;
        char* endX = nullptr;
        char* endY = nullptr;
        const double u = std::strtod(x.c_str(), &endX), v = std::strtod(y.c_str(), &endY);
        if (*endX != 0 || *endY != 0 || x.empty() || y.empty()) return false;
        if (std::fabs(u - v) > 1e-6 * std::max({std::fabs(u), std::fabs(v), 1e-3})) return false;
    }
    return !std::getline(sb, y, ',');
}

TEST_F(FileCommandsTest, AProjectOpenedAndSavedAgainIsTheSameFile) {
    for (Int branches : {4, 30}) {
        SCOPED_TRACE(branches);
        testing::BuildStartUpSystem();
        CreateStraightLineSystem(branches, kTrue, kTrue);
        const std::string first = SaveProject("first.seg");
        ASSERT_TRUE(OpenProjectFile(first));
        const std::string second = SaveProject("second.seg");
        auto a = TempFolder::Lines(first), b = TempFolder::Lines(second);
        ASSERT_EQ(a.size(), b.size());
        a[3] = b[3] = "";  // the date and time of the save
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_PRED2(SameItems, a[i], b[i]) << "line " << i + 1;
    }
}

// ---- The project's diameter list ----

TEST_F(FileCommandsTest, OpeningAProjectReadsItsDiameterList) {
    g.DiameterListFileName = WriteList("line1.dia");
    g.CurrentFileName = SaveProject("plant.seg");
    SetDefaultDiameterList();

    ASSERT_TRUE(OpenCurrentFile());
    EXPECT_EQ(g.NumberOfAvailableDiameters, 3);
    EXPECT_EQ(g.AvailableDiameters[3], 6);
    EXPECT_EQ(g.DiameterListFileName, folder.Path("line1.dia"));
}

TEST_F(FileCommandsTest, AListNamedOnAnotherSystemIsLookedForInTheProjectsFolder) {
    WriteList("line1.dia");
    struct Case {
        const char* stored;
    };
    const Case cases[] = {{"C:\\jobs\\plant\\line1.dia"}, {"/home/other/jobs/line1.dia"}, {"line1.dia"}};
    for (const auto& c : cases) {
        g.DiameterListFileName = c.stored;
        g.CurrentFileName = SaveProject("plant.seg");
        SetDefaultDiameterList();
        ui.clear();

        ASSERT_TRUE(OpenCurrentFile()) << c.stored;
        EXPECT_EQ(ui.beeps, 0) << c.stored;
        EXPECT_EQ(g.NumberOfAvailableDiameters, 3) << c.stored;
        // The list is now named where it was found, so saving the project
        // names a file this system can open again.
        EXPECT_EQ(g.DiameterListFileName, folder.Path("line1.dia")) << c.stored;
    }
}

TEST_F(FileCommandsTest, AMissingDiameterListGivesThreeBeepsAndTheDefaultList) {
    g.DiameterListFileName = WriteList("line1.dia");
    g.CurrentFileName = SaveProject("plant.seg");
    std::filesystem::remove(folder.Path("line1.dia"));
    g.AvailableDiameters[1] = 77;  // whatever list was in memory

    ASSERT_TRUE(OpenCurrentFile());
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_EQ(g.NumberOfAvailableDiameters, 66);
    EXPECT_EQ(g.AvailableDiameters[1], 1.5f);
    // Said once, after the project is open: which list and what is used.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].prompt.rfind("File opened: ", 0), 0u);
    const std::string& told = ui.messages[1].prompt;
    EXPECT_NE(told.find("not found"), std::string::npos) << told;
    EXPECT_NE(told.find(folder.Path("line1.dia")), std::string::npos) << told;
    EXPECT_NE(told.find("standard list of available diameters"), std::string::npos) << told;
    EXPECT_EQ(ui.messages[1].style, vbOKOnly + vbExclamation);
    // The project still names its list, so a save does not forget it and the
    // list is read again once it is back.
    EXPECT_EQ(g.DiameterListFileName, folder.Path("line1.dia"));
    EXPECT_TRUE(OpenOrSaveFile(kTrue, g.CurrentFileName, ".SEG"));
    WriteList("line1.dia");
    ui.clear();
    ASSERT_TRUE(OpenCurrentFile());
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(g.NumberOfAvailableDiameters, 3);
    ASSERT_EQ(ui.messages.size(), 1u);  // "File opened" only
}

TEST_F(FileCommandsTest, AProjectOpenedByANameWithoutAFolderFindsItsListBesideIt) {
    // Both named as they stand, from the folder the program runs in.
    WriteList("line1.dia");
    g.DiameterListFileName = "line1.dia";
    SaveProject("plant.seg");
    const auto runningIn = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path(""));
    g.CurrentFileName = "plant.seg";
    SetDefaultDiameterList();
    const bool opened = OpenCurrentFile();
    std::filesystem::current_path(runningIn);

    ASSERT_TRUE(opened);
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(g.NumberOfAvailableDiameters, 3);
    EXPECT_EQ(g.DiameterListFileName, "line1.dia");
}

TEST_F(FileCommandsTest, ADamagedDiameterListIsReportedAndTheDefaultListUsed) {
    g.DiameterListFileName = folder.Write("line1.dia", "130\r\n1,3\r\n2\r\n");
    g.CurrentFileName = SaveProject("plant.seg");
    g.AvailableDiameters[1] = 77;

    ASSERT_TRUE(OpenCurrentFile());
    EXPECT_EQ(g.ErrorLocation, "OpenSaveDiameterList in modFiles");
    EXPECT_EQ(g.NumberOfAvailableDiameters, 66);
    EXPECT_EQ(g.AvailableDiameters[1], 1.5f);
    EXPECT_EQ(g.DiameterListFileName, folder.Path("line1.dia"));
}

// ---- File > New ----

TEST_F(FileCommandsTest, NewFileAnsweredNoKeepsDuctsAndInputsAndClearsMeasuredValues) {
    g.CurrentFileName = "/jobs/plant.seg";
    g.DiameterListFileName = "/jobs/line1.dia";
    g.AvailableDiameters[1] = 3;
    g.NumberOfAvailableDiameters = 3;
    g.Vt[0] = 4200;  // a changed default
    g.Qexponent = 1.5f;
    g.MeasSPh[10] = -2.5f;
    g.Vmeas[20] = 3500;
    ui.answers = {vbNo};

    NewFile();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt,
              "Do you wish to delete the current defaults you may have inputed and restore program defaults for "
              "inputs. Is that okay?");
    EXPECT_EQ(ui.messages[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(g.IdInUse[10], kTrue);
    EXPECT_EQ(g.DownId[10], 140);
    EXPECT_EQ(g.Qinput[10], 500);
    EXPECT_EQ(g.Vt[0], 4200);
    EXPECT_EQ(g.Qexponent, 1.5f);
    EXPECT_EQ(g.CurrentFileName, "tempvent.seg");
    EXPECT_EQ(g.DiameterListFileName, "");
    EXPECT_EQ(g.NumberOfAvailableDiameters, 66);
    EXPECT_EQ(g.AvailableDiameters[1], 1.5f);
    EXPECT_EQ(g.MeasSPh[10], 0);
    EXPECT_EQ(g.Vmeas[20], 0);
}

TEST_F(FileCommandsTest, NewFileAnsweredYesAlsoRestoresTheProgramDefaults) {
    g.Qexponent = 1.5f;
    ui.answers = {vbYes};
    NewFile();
    EXPECT_EQ(g.Qexponent, 1.97f);
    EXPECT_EQ(g.IdInUse[10], kTrue);
    EXPECT_EQ(g.Qinput[10], 500);
    EXPECT_EQ(g.CurrentFileName, "tempvent.seg");
}

// A value kept that the system cannot be computed with (the site's altitude
// among the defaults kept): New goes through, says why once, as the open of
// such a file does, and the new project counts as unchanged.
TEST_F(FileCommandsTest, NewFileKeepingAValueTheSystemCannotBeComputedWithSaysWhyAndCompletes) {
    g.CurrentFileName = "/jobs/plant.seg";
    g.Altitude = -1e30f;
    g.Vmeas[20] = 3500;
    ui.answers = {vbNo};
    NotedProject toldOn;  // as the program's shell compares projects
    SetProjectNoteOfErrorsTold(&toldOn);
    ForgetErrorsTold();

    NewFile();

    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].title, "Project cannot be computed");
    EXPECT_EQ(ui.messages[1].style, vbOKOnly + vbExclamation);
    const std::string reason = "The project cannot be computed with its values (error 6 in CSng): Overflow.";
    EXPECT_EQ(ui.messages[1].prompt.rfind(reason, 0), 0u) << ui.messages[1].prompt;
    EXPECT_NE(ui.messages[1].prompt.find("Mend the value the system cannot be computed with"), std::string::npos);
    EXPECT_EQ(g.Altitude, -1e30f);
    EXPECT_EQ(g.CurrentFileName, "tempvent.seg");
    EXPECT_EQ(g.Vmeas[20], 0);
    EXPECT_FALSE(FnProjectChangedSinceNoted());
    // The screens' recompute of the new project, told already, says nothing.
    EXPECT_FALSE(ComputeSystemUnderTrap("cmdRefresh_Click in frmFan"));
    EXPECT_EQ(ui.messages.size(), 2u);
    SetProjectNoteOfErrorsTold(nullptr);
}

// ---- Recent files ----

TEST_F(FileCommandsTest, CleanRecentFilesPacksTheListWithoutGoneFilesOrDuplicates) {
    const std::string a = folder.Write("a.seg", "x"), b = folder.Write("b.seg", "x"), c = folder.Write("c.seg", "x");
    const std::string gone = folder.Path("gone.seg");
    struct Case {
        const char* what;
        std::string before[3];
        std::string current;
        std::string after[3];
    };
    const Case cases[] = {
        {"a neighbouring duplicate goes", {a, a, b}, c, {a, b, ""}},
        {"entries move up into empty ones", {"", "", b}, c, {b, "", ""}},
        {"the current file keeps its entry", {a, c, b}, c, {a, c, b}},
        {"a file that is gone goes", {gone, a, b}, c, {a, b, ""}},
        {"a full list of other files stays", {a, b, c}, "tempvent.seg", {a, b, c}},
        {"names compare with case", {a, b, ""}, folder.Path("A.seg"), {a, b, ""}},
    };
    for (const auto& t : cases) {
        for (int i = 0; i < 3; ++i) g.RecentFiles[i] = t.before[i];
        g.CurrentFileName = t.current;
        CleanRecentFiles();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.RecentFiles[i], t.after[i]) << t.what << ", entry " << i;
    }
}

TEST_F(FileCommandsTest, TheMenusOfferTheRecentFilesButTheOneOpen) {
    const std::string a = folder.Write("a.seg", "x"), b = folder.Write("b.seg", "x"), c = folder.Write("c.seg", "x");
    struct Case {
        std::string list[3];
        std::string current;
        std::string offered[3];
    };
    const Case cases[] = {
        {{c, a, b}, c, {a, b, ""}},
        {{a, c, b}, c, {a, b, ""}},
        {{a, b, c}, "tempvent.seg", {a, b, c}},
        {{"", "", ""}, a, {"", "", ""}},
    };
    for (const auto& t : cases) {
        for (int i = 0; i < 3; ++i) g.RecentFiles[i] = t.list[i];
        g.CurrentFileName = t.current;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(FnRecentFileOffered(i), t.offered[i]) << t.current << ", item " << i;
    }
}

}  // namespace
}  // namespace tml
