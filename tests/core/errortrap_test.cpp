// The error trap tells the error of a project that cannot be computed once
// while the project stays as it was, and the error of a command that cannot
// be done every time the user asks for it.
#include "model/errortrap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/errors.h"
#include "model/store.h"
#include "support/fake_ui.h"
#include "support/startup_system.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::FakeUi;

class ErrorTrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
        testing::BuildStartUpSystem();
        ComputeSystem();
        // As the program's shell compares projects.
        SetProjectNoteOfErrorsTold(&toldOn);
        ForgetErrorsTold();
    }
    void TearDown() override {
        SetProjectComputationOfErrorsTold(nullptr);
        SetProjectNoteOfErrorsTold(nullptr);
        ForgetErrorsTold();
    }

    // The error boxes shown so far.
    int Boxes() const {
        int n = 0;
        for (const auto& m : ui.messages) n += m.prompt.rfind("ERROR!", 0) == 0 ? 1 : 0;
        return n;
    }
    // A screen's recompute of the model, as a command of the user's.
    static bool Recompute() {
        NoteUserCommandBegins();
        return ComputeSystemUnderTrap("cmdRefresh_Click in frmFan");
    }
    // A screen's refresh of its values while no command of the user's runs.
    static void Refresh(int error) {
        const RefreshOfScreens refresh;
        RunUnderErrorTrap("ShowValues in frmFan", [error] { throw RuntimeError(error, "CSng"); });
    }

    NotedProject toldOn;
    FakeUi ui;
    testing::TempFolder folder;
};

TEST_F(ErrorTrapTest, TheErrorOfAProjectIsToldOnceWhileItStaysAsItWas) {
    g.Altitude = -1e30f;  // the barometric pressure of it is beyond a Single
    EXPECT_FALSE(Recompute());
    ASSERT_EQ(Boxes(), 1);
    EXPECT_NE(ui.lastMessage().find("error number 6"), std::string::npos) << ui.lastMessage();
    EXPECT_NE(ui.lastMessage().find("cmdRefresh_Click in frmFan"), std::string::npos) << ui.lastMessage();

    struct Step {
        const char* what;
        std::function<void()> act;
        int boxes;  // shown by then
    };
    const Step steps[] = {
        {"the same recompute, and again",
         [] {
             Recompute();
             Recompute();
         },
         1},
        {"a click that raises it in a handler of its own",
         [] {
             NoteUserCommandBegins();
             RunUnderErrorTrap("vsGridTable_Click in frmFelbows", [] { ComputeSystem(); });
         },
         1},
        // Another active duct: no part of the project.
        {"a row clicked",
         [] {
             g.CurrentId = 20;
             Recompute();
         },
         1},
        {"an edit that leaves the project failing",
         [] {
             g.Length[20] = 40;
             Recompute();
         },
         2},
        {"the project as that edit left it",
         [] {
             Recompute();
             Recompute();
         },
         2},
        // However small an edit, a value typed or picked: the roughness list
        // from "drawn tubing" to "glass", a humidity ratio in its fifth digit.
        {"a roughness picked that leaves the project failing",
         [] {
             g.Roughness[140] = 5e-6f;
             Recompute();
         },
         3},
        {"the next one of the list",
         [] {
             g.Roughness[140] = 1e-7f;
             Recompute();
         },
         4},
        {"a humidity ratio typed a little higher",
         [] {
             g.H2O[10] = g.H2O[10] * 1.00002f;
             Recompute();
             Recompute();
         },
         5},
        {"a different error", [] { Refresh(kErrSubscript); }, 6},
        {"that one again, and the first",
         [] {
             Refresh(kErrSubscript);
             Recompute();
         },
         6},
        {"a refresh in a command that has shown a box adds none",
         [] {
             NoteUserCommandBegins();
             g.Length[20] = 50;
             ComputeSystemUnderTrap("upDate in frmDuctSize");
             Refresh(kErrDivisionByZero);
         },
         7},
        {"a refresh in the next command tells it",
         [] {
             NoteUserCommandBegins();
             Refresh(kErrDivisionByZero);
         },
         8},
        // Mended, the system computes; the same value back is told anew,
        // though the project is again the one it was told on.
        {"mended",
         [] {
             g.Altitude = 500;
             EXPECT_TRUE(Recompute());
         },
         8},
        {"broken again",
         [] {
             g.Altitude = -1e30f;
             Recompute();
             Recompute();
         },
         9},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Boxes(), step.boxes) << step.what;
    }
}

// Without the comparison of project files (the core alone), any value of the
// model that moved makes another project.
TEST_F(ErrorTrapTest, WithoutAComparisonOfProjectsAnyValueThatMovedIsAnother) {
    SetProjectNoteOfErrorsTold(nullptr);
    g.Altitude = -1e30f;
    Recompute();
    Recompute();
    EXPECT_EQ(Boxes(), 1);
    g.Tdb[0] = 80;
    Recompute();
    EXPECT_EQ(Boxes(), 2);
}

TEST_F(ErrorTrapTest, TheErrorOfACommandThatCannotBeDoneIsToldEveryTime) {
    g.Altitude = -1e30f;
    Recompute();
    ASSERT_EQ(Boxes(), 1);
    // A save into a folder that is not there, twice.
    const std::string path = folder.Path("missing/plant.seg");
    for (int i = 0; i < 2; ++i) {
        NoteUserCommandBegins();
        EXPECT_FALSE(OpenOrSaveFile(kTrue, path, ".SEG"));
    }
    EXPECT_EQ(Boxes(), 3);
    EXPECT_NE(ui.lastMessage().find("OpenOrSaveFile in modFiles"), std::string::npos) << ui.lastMessage();
    // A command of its own that cannot be done with the project as it is.
    for (int i = 0; i < 2; ++i) {
        NoteUserCommandBegins();
        RunUnderErrorTrap("mnuPrintTableToFile_Click in frmOutputTables", [] { ComputeSystem(); }, {},
                          Telling::EveryTime);
    }
    EXPECT_EQ(Boxes(), 5);
    // Neither counts for the project's own error, told already.
    Recompute();
    EXPECT_EQ(Boxes(), 5);
}

// With the system's computation to ask, as the program's shell gives it: an
// error raised on a project that cannot be computed, whatever its number and
// place, is that project's, told in words once while the project stays as it
// was and once more after an edit that leaves it failing; on a project that
// computes, an error is told as itself.
TEST_F(ErrorTrapTest, AnErrorOnAProjectThatCannotBeComputedIsThatProjectsToldInWords) {
    SetProjectComputationOfErrorsTold(&TheProjectComputation());
    const auto inWords = [this](std::size_t i) {
        return i < ui.messages.size() && ui.messages[i].title == "Project cannot be computed" &&
               ui.messages[i].prompt.rfind("The project cannot be computed with its values (error 6 in CSng): ", 0) == 0;
    };

    // The project computes: a screen's error is told as itself.
    Refresh(kErrSubscript);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(Boxes(), 1);
    EXPECT_NE(ui.lastMessage().find("error number 9"), std::string::npos) << ui.lastMessage();

    // It cannot be computed: a refresh's error of another number is the
    // project's, told in words, with the model as it was.
    NoteUserCommandBegins();
    g.Altitude = -1e30f;
    const auto model = SnapshotStore();
    Refresh(kErrSubscript);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(inWords(1)) << ui.lastMessage();
    EXPECT_TRUE(*model == g);

    // Nothing changed: refreshes, a recompute, a click raising anything.
    Refresh(kErrSubscript);
    Refresh(kErrTypeMismatch);
    Recompute();
    NoteUserCommandBegins();
    RunUnderErrorTrap("cmdSize_Click in frmDrawing", [] { throw RuntimeError(kErrDivisionByZero, "Fcn"); });
    EXPECT_EQ(ui.messages.size(), 2u);

    // An edit that leaves it failing: told once more, in words.
    NoteUserCommandBegins();
    RunUnderErrorTrap("mnuUnitChoices_Click in frmFan", [] {
        g.Length[10] += 1;
        throw RuntimeError(kErrDivisionByZero, "Fcn");
    });
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_TRUE(inWords(2)) << ui.lastMessage();
    Refresh(kErrSubscript);
    EXPECT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(Boxes(), 1);

    // A file that cannot be written is told as itself, every time.
    for (int i = 0; i < 2; ++i) {
        NoteUserCommandBegins();
        EXPECT_FALSE(OpenOrSaveFile(kTrue, folder.Path("missing/plant.seg"), ".SEG"));
    }
    EXPECT_EQ(Boxes(), 3);
    EXPECT_NE(ui.lastMessage().find("OpenOrSaveFile in modFiles"), std::string::npos) << ui.lastMessage();
}

// Inside a command of the user's (an event, under its own trap), the
// project's error raised again: whether the command changed the project is
// judged as it ends. An edit the command itself gives back (a gauge of 0
// that the elbows table gives the default gauge again) leaves the project as
// it was told of, and tells nothing; one that stays tells once more, in
// words, once the command is done.
TEST_F(ErrorTrapTest, ACommandThatLeavesTheProjectAsItWasTellsNothing) {
    SetProjectComputationOfErrorsTold(&TheProjectComputation());
    g.Altitude = -1e30f;
    EXPECT_FALSE(Recompute());
    ASSERT_EQ(ui.messages.size(), 1u);
    const Int gauge = g.Ga[20];
    ASSERT_NE(gauge, 0);
    const auto command = [](Int typed, Int shown, std::vector<std::size_t>* toldAt, const FakeUi& ui) {
        NoteUserCommandBegins();
        RunUnderErrorTrap("an event in frmFelbows", [&] {
            g.Ga[20] = typed;
            ComputeSystemUnderTrap("vsGridTable_AfterEdit in frmFelbows");
            if (toldAt) toldAt->push_back(ui.messages.size());
            g.Ga[20] = shown;  // the table's fill
        });
    };
    command(0, gauge, nullptr, ui);
    command(0, gauge, nullptr, ui);
    EXPECT_EQ(ui.messages.size(), 1u) << ui.lastMessage();
    EXPECT_EQ(Boxes(), 0);

    // Kept at another gauge: told once more as the command ends, after the
    // table's fill, in words.
    std::vector<std::size_t> toldAt;
    command(0, static_cast<Int>(gauge + 2), &toldAt, ui);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(toldAt, std::vector<std::size_t>{1u});
    EXPECT_EQ(ui.messages[1].title, "Project cannot be computed");
    EXPECT_EQ(Boxes(), 0);
    // The project as that command left it: nothing more.
    command(0, static_cast<Int>(gauge + 2), nullptr, ui);
    Recompute();
    EXPECT_EQ(ui.messages.size(), 2u);
    // A recompute that is a command of its own (no event around it) tells
    // at once, as before.
    g.Ga[20] = gauge;
    EXPECT_FALSE(Recompute());
    EXPECT_EQ(ui.messages.size(), 3u);
}

}  // namespace
}  // namespace tml
