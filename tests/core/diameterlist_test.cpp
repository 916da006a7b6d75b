/*
 * Saves and loads the list of available duct diameters through OpenSaveDiameterList, whose flag
 * picks the direction: kFalse writes the file, kTrue reads it. Both directions work on the global
 * store, with the file name in g.DiameterListFileName, the diameters in g.AvailableDiameters from
 * slot 1 and their count in g.NumberOfAvailableDiameters, so a test sets the list and the name
 * before it calls. The result is then checked in the return value, the slots, the file's text and
 * the messages and beeps the fake UI holds. A list that is read must ascend and stay between 0.1
 * and 900 in.; slots beyond its end hold 999.
 */
#include "files/diameterlist.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/sizing.h"
#include "model/store.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::FakeUi;
using testing::TempFolder;

class DiameterListTest : public ::testing::Test {
protected:
    // The store is global and outlives the fixture, so without the reset a list or file name would
    // carry over from the test before.
    void SetUp() override { ResetStore(); }
    // Fills the list with the given diameters, 999 after them.
    static void SetList(const std::vector<float>& diameters) {
        // Every slot gets the filler first, so nothing of a longer list remains behind the new
        // end: {5, 7} gives 5 in slot 1, 7 in slot 2 and 999 in slot 3 and on.
        for (int k = 0; k <= 130; ++k) g.AvailableDiameters[k] = 999;
        // Slot 0 holds no diameter, hence the shift by one. Callers pass at most 130 diameters.
        for (std::size_t i = 0; i < diameters.size(); ++i) g.AvailableDiameters[static_cast<int>(i) + 1] = diameters[i];
        g.NumberOfAvailableDiameters = static_cast<Int>(diameters.size());
    }

    FakeUi ui;
    TempFolder folder;
};

TEST_F(DiameterListTest, TheDefaultListIsWrittenAs130AndItsSixtySixDiameters) {
    SetDefaultDiameterList();
    g.DiameterListFileName = folder.Path("default.dia");
    ASSERT_TRUE(OpenSaveDiameterList(kFalse));

    const auto lines = TempFolder::Lines(g.DiameterListFileName);
    ASSERT_EQ(lines.size(), 67u);
    // The first line is 130 whatever the number of diameters, here 66; a list of three is written
    // with the same first line.
    EXPECT_EQ(lines[0], "130");
    // Slots by the list's steps: 0.5 in. to 6, 1 in. to 10 (no 11), 2 in.
    // to 40, 4 in. to 84, 6 in. to 240.
    const std::pair<int, const char*> expected[] = {{1, "1,1.5"},  {2, "2,2"},    {10, "10,6"},  {11, "11,7"},
                                                    {14, "14,10"}, {15, "15,12"}, {29, "29,40"}, {30, "30,44"},
                                                    {40, "40,84"}, {41, "41,90"}, {66, "66,240"}};
    // The first line takes index 0, so a line's index equals its slot: 6 in. is nine steps of 0.5
    // above 1.5 and stands in slot 10.
    for (const auto& [slot, line] : expected) EXPECT_EQ(lines[static_cast<std::size_t>(slot)], line);
    // Lines gives the text without its line ends, so the CR LF pairs are checked on the raw bytes.
    EXPECT_EQ(TempFolder::Read(g.DiameterListFileName).substr(0, 12), "130\r\n1,1.5\r\n");
}

TEST_F(DiameterListTest, TheWriterStopsAtTheFirstEmptyOrFillerSlot) {
    struct Case {
        const char* what;
        int slot;
        float value;
        std::size_t diameters;
    };
    const Case cases[] = {{"a zero", 10, 0, 9}, {"a negative", 4, -2, 3}, {"a filler of 900 or more", 7, 900, 6}};
    for (const auto& c : cases) {
        SetDefaultDiameterList();
        // The slots after the cut keep their diameters and the count is not touched, so the writer
        // must go by the slots: a zero in slot 10 leaves nine diameters, although slot 11 still
        // holds 7.
        g.AvailableDiameters[c.slot] = c.value;
        g.DiameterListFileName = folder.Path("cut.dia");
        ASSERT_TRUE(OpenSaveDiameterList(kFalse));
        EXPECT_EQ(TempFolder::Lines(g.DiameterListFileName).size(), c.diameters + 1) << c.what;
    }
}

TEST_F(DiameterListTest, TheReaderFillsSlotsInFileOrderWhateverTheFirstLineAndSlotNumbers) {
    // Only the order of the lines counts: slot numbers 5, 9, 2 still fill slots 1, 2, 3.
    const char* files[] = {
        "130\r\n1,3\r\n2,4\r\n3,6\r\n",
        "my own list\r\n1,3\r\n2,4\r\n3,6\r\n",
        "130\r\n5,3\r\n9,4\r\n2,6\r\n",
        "130\n1,3\n2,4\n3,.6E+01\n\n",  // line feeds only, exponent form, a blank line at the end
    };
    for (const char* contents : files) {
        // The longer default list is loaded first, so that 999 in slots 4 and 66 shows the read
        // cleared what was there; slot 66 held 240.
        SetDefaultDiameterList();
        g.DiameterListFileName = folder.Write("list.dia", contents);
        ASSERT_TRUE(OpenSaveDiameterList(kTrue)) << contents;
        EXPECT_EQ(g.NumberOfAvailableDiameters, 3) << contents;
        EXPECT_EQ(g.AvailableDiameters[1], 3) << contents;
        EXPECT_EQ(g.AvailableDiameters[2], 4) << contents;
        EXPECT_EQ(g.AvailableDiameters[3], 6) << contents;
        for (int k : {0, 4, 66, 130}) EXPECT_EQ(g.AvailableDiameters[k], 999) << contents << " slot " << k;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DiameterListTest, AllOneHundredThirtyDiametersComeBack) {
    std::vector<float> diameters;
    // Steps of 0.75 from 1.75 to 98.5 are exact in a float, so the values read back can be
    // compared for equality.
    for (int k = 1; k <= 130; ++k) diameters.push_back(1.0f + 0.75f * static_cast<float>(k));
    SetList(diameters);
    g.DiameterListFileName = folder.Path("long.dia");
    ASSERT_TRUE(OpenSaveDiameterList(kFalse));
    EXPECT_EQ(TempFolder::Lines(g.DiameterListFileName).size(), 131u);
    EXPECT_EQ(TempFolder::Lines(g.DiameterListFileName)[130], "130,98.5");

    // Replaces the list in memory, so the diameters compared below can only come from the file.
    SetDefaultDiameterList();
    ASSERT_TRUE(OpenSaveDiameterList(kTrue));
    EXPECT_EQ(g.NumberOfAvailableDiameters, 130);
    for (int k = 1; k <= 130; ++k) EXPECT_EQ(g.AvailableDiameters[k], diameters[static_cast<std::size_t>(k - 1)]) << k;
}

TEST_F(DiameterListTest, AFileOfMoreThan130DiametersGivesTheFirst130) {
    std::string contents = "130\r\n";
    // Line k holds the diameter k + 2, so slot 130 must end with 132 and the last ten lines are
    // dropped.
    for (int k = 1; k <= 140; ++k) contents += std::to_string(k) + "," + std::to_string(k + 2) + "\r\n";
    g.DiameterListFileName = folder.Write("long.dia", contents);
    ASSERT_TRUE(OpenSaveDiameterList(kTrue));
    EXPECT_EQ(g.NumberOfAvailableDiameters, 130);
    EXPECT_EQ(g.AvailableDiameters[130], 132);
}

TEST_F(DiameterListTest, AMissingFileGivesOneBeepTheDefaultListAndNoName) {
    SetList({3, 4, 6});
    g.DiameterListFileName = folder.Path("gone.dia");
    // A missing file replaces the list with the default one and clears the name, whereas a file
    // that is there but cannot be read leaves both as they were.
    EXPECT_FALSE(OpenSaveDiameterList(kTrue));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(g.NumberOfAvailableDiameters, 66);
    EXPECT_EQ(g.AvailableDiameters[66], 240);
    EXPECT_EQ(g.DiameterListFileName, "");
}

// Bytes that are no list at all, the same in every run.
std::string RandomBytes(std::size_t count) {
    // The seed is fixed, and the standard fixes the sequence mt19937 draws from it, so a failure
    // can be repeated on another platform too.
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

TEST_F(DiameterListTest, AFileThatCannotBeReadIsReportedAndTheListStays) {
    const std::string files[] = {
        "130\r\n1,3\r\n2,4\r\n3\r\n",  // the last diameter is missing
        "130\r\n",                     // no diameters at all
        "130",                         // not even a whole first line
        "",
        "130\r\n1,3\r\n2,4E+99\r\n",  // a diameter beyond any number the list can hold
        // Lists that would size ducts at nothing, or wrong.
        "\n,,\n9E-15",                  // an empty diameter, then 9E-15 in.
        "130\r\n1,9E-15\r\n",
        "130\r\n1,3\r\n2,-4\r\n",
        "130\r\n1,3\r\n2,900\r\n",
        "130\r\n1,4\r\n2,3\r\n",       // not ascending
        "130\r\n1,4\r\n2,4\r\n",
        "130\r\n1,4\r\n2,4 in.\r\n",   // not a number
        RandomBytes(1 << 20),
    };
    for (const std::string& contents : files) {
        // Set anew for each file, so a reader that stored diameters before it had checked the
        // whole file would show: "1,3" followed by "2,900" would leave 3 in slot 1.
        SetList({5, 7});
        g.DiameterListFileName = folder.Write("bad.dia", contents);
        // Messages add up over the loop; the count of one below holds only if those of the file
        // before are dropped.
        ui.clear();
        EXPECT_FALSE(OpenSaveDiameterList(kTrue)) << contents.substr(0, 40);
        ASSERT_EQ(ui.messages.size(), 1u) << contents;
        EXPECT_NE(ui.lastMessage().find("OpenSaveDiameterList in modFiles"), std::string::npos);
        EXPECT_EQ(g.NumberOfAvailableDiameters, 2) << contents;
        EXPECT_EQ(g.AvailableDiameters[1], 5) << contents;
        EXPECT_EQ(g.AvailableDiameters[2], 7) << contents;
        EXPECT_EQ(g.AvailableDiameters[3], 999) << contents;
        EXPECT_EQ(g.DiameterListFileName, folder.Path("bad.dia"));
    }
}

TEST_F(DiameterListTest, ARefusedListIsNamedWithItsLine) {
    struct Case {
        const char* contents;
        const char* why;
    };
    const Case cases[] = {
        {"130\r\n1,3\r\n2,9E-15\r\n", "the diameter 9E-15 is not between 0.1 and 900 in. on line 3"},
        {"130\r\n1,4\r\n2,3.5\r\n3,6\r\n", "the diameter 3.5 is not larger than the one before it on line 3"},
        {"130\r\n1,4\r\n2,x\r\n", "the diameter \"x\" is not a number on line 3"},
    };
    for (const auto& c : cases) {
        SetList({5, 7});
        g.DiameterListFileName = folder.Write("bad.dia", c.contents);
        ui.clear();
        EXPECT_FALSE(OpenSaveDiameterList(kTrue));
        EXPECT_NE(ui.lastMessage().find(c.why), std::string::npos) << ui.lastMessage();
    }
}

TEST_F(DiameterListTest, AOneCharacterNameIsRefusedAndNothingWritten) {
    SetDefaultDiameterList();
    // The name has no folder, so a write that went through would land in the working directory and
    // not in the temporary folder.
    g.DiameterListFileName = "x";
    EXPECT_FALSE(OpenSaveDiameterList(kFalse));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "x is not an acceptable filename. Name it again");
    EXPECT_EQ(ui.messages[0].style, vbOKOnly);
}

TEST_F(DiameterListTest, SavingReplacesTheFileWholeOrNotAtAll) {
    SetList({3, 4, 6});
    g.DiameterListFileName = folder.Write("line1.dia", "130\r\n1,5\r\n");
    ASSERT_TRUE(OpenSaveDiameterList(kFalse));
    EXPECT_EQ(TempFolder::Read(g.DiameterListFileName), "130\r\n1,3\r\n2,4\r\n3,6\r\n");
    EXPECT_EQ(folder.Entries(), 1);  // no temporary file left beside it

    // The folder does not exist and the save does not create it: the call fails and the one file
    // saved before stays the only entry.
    g.DiameterListFileName = folder.Path("no such folder/line1.dia");
    EXPECT_FALSE(OpenSaveDiameterList(kFalse));
    EXPECT_NE(ui.lastMessage().find("OpenSaveDiameterList in modFiles"), std::string::npos);
    EXPECT_EQ(folder.Entries(), 1);
}

}  // namespace
}  // namespace tml
