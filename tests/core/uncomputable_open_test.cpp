// A project the system cannot be computed with (a value written before an
// entry refused it, by another version or by hand) opens: the user gets the
// project with its values, is told once why it cannot be computed, and mends
// it with an entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/entrycheck.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "model/variables.h"
#include "support/fake_ui.h"
#include "support/run_time_error.h"
#include "support/startup_system.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::ErrorNumberOf;
using testing::FakeUi;

struct Uncomputable {
    const char* what;
    std::function<void()> spoil;  // puts the value into the model
    std::function<bool()> holds;  // whether the model holds it
    const char* reason;           // how the message names the error
    const char* input;            // how it names the value to mend
};

const Uncomputable kCases[] = {
    // The barometric pressure of it is beyond a Single: the recompute raises.
    {"altitude -1E+30", [] { g.Altitude = -1e30f; }, [] { return g.Altitude == -1e30f; },
     "The project cannot be computed with the values of this file (error 6 in CSng): Overflow.",
     "An input outside its absolute limits: Altitude must exceed -1500 ft."},
    // The friction loss of a duct this long overflows without an error:
    // airflows and pressures that are no numbers.
    {"a duct 3E+38 ft long", [] { g.Length[20] = 3e38f; }, [] { return g.Length[20] == 3e38f; },
     "The project cannot be computed with the values of this file (error 6 in ComputeSystem): Overflow.",
     "An input outside its absolute limits: Duct 20: duct length must NOT exceed 2100 ft."},
};

class UncomputableOpen : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
    }
    std::string Path(const std::string& name) const { return folder.Path(name); }

    // Saves the start-up system spoilt as c says; then another project is
    // open, with a recent file of its own.
    std::string SaveSpoilt(const Uncomputable& c) {
        testing::BuildStartUpSystem();
        g.ProjectInfo[0] = "Plant deep";
        g.Comment[30] = "grinder";
        g.Qinput[10] = 777;
        ComputeSystem();
        c.spoil();
        const std::string path = Path("deep.seg");
        EXPECT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        ducts = g.NumberOfIdsInUse;
        sequenceOf20 = g.SequenceNo[20];
        testing::BuildStraightLineSystem(6);
        g.CurrentFileName = Path("other.seg");
        EXPECT_TRUE(OpenOrSaveFile(kTrue, g.CurrentFileName, ".SEG"));
        ui.clear();
        return path;
    }

    FakeUi ui;
    testing::TempFolder folder;
    Int ducts = 0, sequenceOf20 = 0;
};

TEST_F(UncomputableOpen, OpensWithItsValuesNamedAndSaysWhyOnce) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string path = SaveSpoilt(c);
        ASSERT_TRUE(OpenProjectFile(path));
        EXPECT_TRUE(c.holds());
        EXPECT_EQ(g.CurrentFileName, path);
        EXPECT_EQ(g.RecentFiles[0], path);
        EXPECT_EQ(g.RecentFiles[1], Path("other.seg"));
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].prompt, "File opened: " + path);
        EXPECT_EQ(ui.messages[1].prompt.rfind(c.reason, 0), 0u) << ui.messages[1].prompt;
        EXPECT_NE(ui.messages[1].prompt.find("The project is open with the values of its file"), std::string::npos);
        // It names the value outside its absolute limits, for the user to
        // know what to mend.
        EXPECT_NE(ui.messages[1].prompt.find(std::string("\n\n") + c.input + "\n\n"), std::string::npos)
            << ui.messages[1].prompt;
        // The values of the file are in the model.
        EXPECT_EQ(g.ProjectInfo[0], "Plant deep");
        EXPECT_EQ(g.Comment[30], "grinder");
        EXPECT_EQ(g.Qinput[10], 777.0f);
        // The ducts are numbered: the screens list them in their order.
        EXPECT_EQ(g.NumberOfIdsInUse, ducts);
        EXPECT_EQ(g.SequenceNo[20], sequenceOf20);
        // It is the project of its file: opening another asks nothing, also
        // after the screens' recomputes have failed on it again.
        EXPECT_FALSE(FnProjectChangedSinceNoted());
        for (int i = 0; i < 3; ++i) {
            try {
                ComputeSystem();
            } catch (const RuntimeError&) {
            }
        }
        EXPECT_FALSE(FnProjectChangedSinceNoted());
    }
}

TEST_F(UncomputableOpen, ASoundEntryIsTakenComputesAndIsSaved) {
    const std::string path = SaveSpoilt(kCases[0]);
    ASSERT_TRUE(OpenProjectFile(path));
    ASSERT_EQ(ErrorNumberOf([] { ComputeSystem(); }), 6);
    ui.clear();

    // An entry on a project that already fails is not blamed for it ...
    EXPECT_EQ(FnStoreUnlessUncomputable(
                  [] {
                      Single value = 30, display = 30;
                      AssignValueToVariableNo(317, 20, value, display);
                  },
                  "30", "Length of duct 20"),
              "");
    EXPECT_EQ(g.Length[20], 30.0f);
    // ... and the altitude that mends it is taken: the system computes.
    EXPECT_EQ(FnStoreUnlessUncomputable(
                  [] {
                      Single value = 500, display = 500;
                      AssignValueToVariableNo(503, 0, value, display);
                  },
                  "500", "Altitude"),
              "");
    EXPECT_EQ(g.Altitude, 500.0f);
    ASSERT_EQ(ErrorNumberOf([] { ComputeSystem(); }), 0);
    EXPECT_TRUE(FnSystemResultsAreNumbers());
    // The barometric ratio at 500 ft: (1 - 6.73E-06 * 500) ^ 5.258.
    EXPECT_NEAR(g.BarometricRatio, 0.982433, 1e-5);
    EXPECT_TRUE(FnProjectChangedSinceNoted());
    EXPECT_TRUE(ui.messages.empty());

    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    EXPECT_FALSE(FnProjectChangedSinceNoted());
    const Single hoodSP = g.SPH[10];
    testing::BuildStraightLineSystem(6);
    ui.clear();
    ASSERT_TRUE(OpenProjectFile(path));
    EXPECT_EQ(g.Altitude, 500.0f);
    EXPECT_EQ(g.Length[20], 30.0f);
    EXPECT_FLOAT_EQ(g.SPH[10], hoodSP);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "File opened: " + path);
}

// The inputs the reason names: those outside the absolute limits of their
// variable, the site's first, a duct's after its ID; an input left 0 (the
// computation fills it in) and what a duct fed by others takes from them
// are not named; past five, the count of the rest.
TEST_F(UncomputableOpen, TheReasonNamesTheInputsOutsideTheirAbsoluteLimits) {
    testing::BuildStartUpSystem();
    ComputeSystem();
    EXPECT_TRUE(FnInputsOutsideAbsoluteLimits().empty());
    g.Altitude = -1e30f;
    g.Length[20] = 3e38f;
    g.Fel[30] = 0;               // left to the defaults
    g.Tdb[140] = 1000;           // a main's air comes from its hoods
    const Single airflow = g.Qinput[10];
    g.Qinput[10] = 2e6f;         // a hood's own airflow
    const std::vector<std::string> expected = {
        "Altitude must exceed -1500 ft",
        "Duct 10: minimum airflow must NOT exceed 999999 cfm",
        "Duct 20: duct length must NOT exceed 2100 ft",
    };
    EXPECT_EQ(FnInputsOutsideAbsoluteLimits(), expected);
    // In S.I. units, as the screens show the limits.
    g.SIUnits = kTrue;
    EXPECT_EQ(FnInputsOutsideAbsoluteLimits()[0], "Altitude must exceed -457 m");
    g.SIUnits = kFalse;

    // Told with the reason: five named, the rest counted.
    g.Qinput[10] = airflow;
    for (Int id : {30, 40, 140, 240, 340}) g.Fmisc[id] = 1000;
    const std::string path = Path("many.seg");
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    ui.clear();
    ASSERT_TRUE(OpenProjectFile(path));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].prompt.find("\n\nInputs outside their absolute limits: Altitude must exceed -1500 ft; "
                                         "Duct 20: duct length must NOT exceed 2100 ft; Duct 30: Fmisc must NOT "
                                         "exceed 990; Duct 40: Fmisc must NOT exceed 990; Duct 140: Fmisc must NOT "
                                         "exceed 990; and 2 more.\n\n"),
              std::string::npos)
        << ui.messages[1].prompt;
}

TEST_F(UncomputableOpen, ADamagedFileIsStillRefusedAndTheProjectOpenStays) {
    const std::string path = SaveSpoilt(kCases[0]);
    std::string text = testing::TempFolder::Read(path);
    text.resize(text.size() / 2);  // cut short
    folder.Write("deep.seg", text);
    const auto open = SnapshotStore();
    EXPECT_FALSE(OpenProjectFile(path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.lastMessage().find("File problem. Not a programming error."), std::string::npos);
    g.ErrorLocation = open->ErrorLocation;
    EXPECT_TRUE(g == *open);
}

}  // namespace
}  // namespace tml
