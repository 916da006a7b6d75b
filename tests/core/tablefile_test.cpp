// The duct values table as a text file: its name after the project, TABs and
// CR LF, a failed write that reports and keeps the previous file; and the
// project texts the output screens edit, kept through save and open.
#include "files/tablefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "files/projectfile.h"
#include "files/safewrite.h"
#include "model/errors.h"
#include "model/store.h"
#include "support/fake_ui.h"
#include "support/startup_system.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::TempFolder;

TEST(OutputTableFileName, NamedAfterTheProject) {
    ResetStore();
    g.ProgramFolder = "/opt/tarmelo";
    const struct {
        const char* project;
        const char* file;
    } cases[] = {
        {"/home/ana/plant.seg", "/home/ana/plant.txt"},
        {"/home/ana/PLANT.SEG", "/home/ana/PLANT.txt"},
        {"C:\\jobs\\line 2.seg", "C:\\jobs\\line 2.txt"},
        {"tempvent.seg", "/opt/tarmelo/tempvent.txt"},  // never saved: the program's folder
        {"a.sg", "/opt/tarmelo/tempvent.txt"},
        {"", "/opt/tarmelo/tempvent.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(FnOutputTableFileName(c.project), c.file) << c.project;
}

TEST(OutputTableFile, EveryCellFollowedByATabEveryLineByCrLf) {
    const TextTable table = {{"ID", "Dia.", ""}, {" 10", "12.0", ""}};
    EXPECT_EQ(TabSeparatedText(table), "ID\tDia.\t\t\r\n 10\t12.0\t\t\r\n");
    EXPECT_EQ(TabSeparatedText({{"ID"}}), "ID\t\r\n");
}

TEST(OutputTableFile, PlantTableOpensAsOneHeaderAndOneLinePerDuct) {
    TempFolder folder;
    testing::BuildStartUpSystem();
    g.Comment[10] = "Säge, links";
    g.CurrentFileName = folder.Path("plant.seg");
    const TextTable table = DuctValuesTable();
    const std::string path = FnOutputTableFileName(g.CurrentFileName);
    ASSERT_EQ(path, folder.Path("plant.txt"));
    WriteOutputTableFile(path, table);

    const auto lines = TempFolder::Lines(path);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(g.NumberOfIdsInUse) + 1);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = lines[n].find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(lines[n].substr(start, tab - start));
        EXPECT_EQ(start, lines[n].size()) << "line " << n << " ends with a TAB";
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(kDuctTableColumns)) << n;
        EXPECT_EQ(cells, table[n]);
    }
    EXPECT_EQ(lines[0].substr(0, 12), "ID\tDuctType\t");
    EXPECT_EQ(lines[1].substr(0, 20), " 10\tBranch\tSäge, l\t");
    EXPECT_EQ(folder.Entries(), 1);
}

// A comment typed or pasted with a TAB or over two lines reaches the table
// through the duct's label: its TAB had made a line of 65 TABs, its line
// break split the row into a line of 2 TABs and one of 62, shifting every
// cell after it. Each such character is written as one blank.
TEST(OutputTableFile, ACommentsTabOrLineBreakKeepsItsRowOnOneLine) {
    const struct {
        const char* comment;
        const char* label;  // the duct's third cell in the file
    } cases[] = {
        {"Saw\tleft", "Saw lef"},
        {"Saw\nleft", "Saw lef"},
        {"Saw\r\nleft", "Saw  le"},
        {"Saw\rleft", "Saw lef"},
        {"\t\t\t\t\t\t\t\t", "       "},
        {"x\vy\fz", "x y z  "},
        {"S\xC3\xA4ge\tl", "S\xC3\xA4ge l "},
        {"Ab\xE2\x80\xA8" "cd", "Ab cd  "},   // line separator
        {"Ab\xE2\x80\xA9" "cd", "Ab cd  "},   // paragraph separator
        {"Ab\xC2\x85" "cd", "Ab cd  "},        // next line
        {"Grinder 6 in.", "Grinder"},
        {"", "       "},
    };
    for (const auto& c : cases) {
        testing::BuildStartUpSystem();
        g.Comment[10] = c.comment;
        const std::string text = TabSeparatedText(DuctValuesTable());
        const auto lines = testing::TempFolder::SplitLines(text);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(g.NumberOfIdsInUse) + 1) << c.comment;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << c.comment;
            EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), kDuctTableColumns) << c.comment;
        }
        EXPECT_EQ(lines[1].substr(0, 11 + std::string(c.label).size() + 1),
                  std::string(" 10\tBranch\t") + c.label + "\t")
            << c.comment;
    }
}

TEST(OutputTableFile, FailedWriteRaisesAFileErrorAndWritesNothing) {
    TempFolder folder;
    try {
        WriteOutputTableFile(folder.Path("missing/plant.txt"), {{"ID"}});
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 76);
    }
    EXPECT_EQ(folder.Entries(), 0);
}

TEST(OutputTableFile, MessageNamesTheFile) {
    EXPECT_EQ(OutputTableFileMessage("/x/plant.txt"),
              "Text file named /x/plant.txt was created. Has tabs as separaters (delimiters). Can open with "
              "spreadsheet program or word processor.");
}

TEST(ProjectTexts, InformationAndCommentsSurviveSaveAndOpen) {
    TempFolder folder;
    testing::FakeUi ui;
    testing::BuildStartUpSystem();
    const std::string info[] = {"Müller & Söhne, Gießerei", "Rua São João, 12", "O'Brien's plant, line 3",
                                "Łódź; ×2 fans", "", "  leading and trailing blanks  "};
    for (int i = 0; i < 6; ++i) g.ProjectInfo[i * 3] = info[i];
    g.ProjectInfo[20] = "2024-05-01";
    g.Comment[10] = "Grinder 6 in. , left side || Schleifmaschine, links";
    g.Comment[140] = "Haupt, 'main' Ø 300";
    const std::string path = folder.Path("plant.seg");
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG")) << ui.lastMessage();
    const auto saved = SnapshotStore();

    ResetStore();
    SetProgramDefaults();
    SetUpNameTables();
    ASSERT_TRUE(OpenOrSaveFile(kFalse, path, ".SEG")) << ui.lastMessage();
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(g.ProjectInfo[i], saved->ProjectInfo[i]) << i;
    EXPECT_EQ(g.ProjectInfo[3], "Rua São João, 12");
    for (Int id : {10, 20, 140, 641}) EXPECT_EQ(g.Comment[id], saved->Comment[id]) << id;
}

}  // namespace
}  // namespace tml
