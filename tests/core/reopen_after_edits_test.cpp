// Projects left by edits whose results the program held from earlier work
// open as they were saved: a device before another device that was given a
// length, and the layout's inserts while correction factors are derived
// (a duct after the fan, a hood before a measured hood). Saved, opened and
// saved again, each gives the file first saved, and the airflows are the
// ones the hoods deliver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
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

}  // namespace
}  // namespace tml
