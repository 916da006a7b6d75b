/*
 * Checks the path helpers in two stages. The first tests are pure text: they split paths and swap
 * extensions without touching the disk or the store. The fixture tests then write small files into
 * a temporary folder and check that lookups find them, through the program folder held in the
 * store or a project folder passed in.
 */
#include "files/paths.h"

#include <gtest/gtest.h>

#include "model/store.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::TempFolder;

TEST(FilePaths, FileNameFromPathTakesTheLastComponentWithEitherSeparator) {
    struct Case {
        const char* path;
        const char* name;
    };
    // In the case with four backslashes the string holds two, between "ab" and "cd.seg". Only the
    // first divides, so the second stays at the front of the name.
    const Case cases[] = {
        {"C:\\jobs\\plant\\line1.seg", "line1.seg"},
        {"/home/jobs/plant/line1.seg", "line1.seg"},
        {"C:\\jobs/plant\\line1.seg", "line1.seg"},
        {"line1.seg", "line1.seg"},
        {"\\tempvent.seg", "\\tempvent.seg"},  // a root in front divides nothing
        {"/tempvent.seg", "/tempvent.seg"},
        {"ab", "ab"},
        {"ab\\\\cd.seg", "\\cd.seg"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FnFileNameFromPath(c.path), c.name) << c.path;
}

TEST(FilePaths, FolderOfPath) {
    EXPECT_EQ(FnFolderOfPath("/home/jobs/plant.seg"), "/home/jobs");
    EXPECT_EQ(FnFolderOfPath("C:\\jobs\\plant.seg"), "C:\\jobs");
    // A bare name has no folder part, so the result is empty rather than "." or a root.
    EXPECT_EQ(FnFolderOfPath("plant.seg"), "");
}

// The extension matches in any letter case, but only at the very end: "PLANT.SEG" loses four
// characters and gains ".tmx", while "plant.seg.bak" is only appended to. The new extension is
// used exactly as given, dot included.
TEST(FilePaths, FilesNamedAfterTheProjectReplaceItsSegExtensionOrAddTheirOwn) {
    struct Case {
        const char* project;
        const char* extension;
        const char* named;
    };
    const Case cases[] = {
        {"C:\\jobs\\plant.seg", ".TXH", "C:\\jobs\\plant.TXH"},
        {"tempvent.seg", ".TXH", "tempvent.TXH"},
        {"/jobs/PLANT.SEG", ".tmx", "/jobs/PLANT.tmx"},
        {"/jobs/Plant.Seg", ".TXH", "/jobs/Plant.TXH"},
        // A project name without the extension keeps every character of it.
        {"C:\\jobs\\plant", ".TXH", "C:\\jobs\\plant.TXH"},
        {"plant", ".TXH", "plant.TXH"},
        {"plant.seg.bak", ".TXH", "plant.seg.bak.TXH"},
        {"seg", ".TXH", "seg.TXH"},
        {"", ".txh", ".txh"},
    };
    for (const auto& c : cases) EXPECT_EQ(FnProjectNameWithExtension(c.project, c.extension), c.named) << c.project;
    EXPECT_TRUE(FnHasProjectExtension("X.SEG"));
    // The dot is part of the match, so a name that is nothing but ".seg" counts and "plantseg"
    // does not.
    EXPECT_TRUE(FnHasProjectExtension(".seg"));
    EXPECT_FALSE(FnHasProjectExtension("x.txt"));
    EXPECT_FALSE(FnHasProjectExtension("plantseg"));
    EXPECT_FALSE(FnHasProjectExtension(""));
}

class ProjectFilesTest : public ::testing::Test {
protected:
    // The store is global and outlives a test, so each test starts by resetting it.
    void SetUp() override { ResetStore(); }
    TempFolder folder;
};

TEST_F(ProjectFilesTest, FileExistsInAppPathLooksInTheProgramsFolder) {
    g.ProgramFolder = folder.dir.string();
    folder.Write("x.dia", "130\r\n");
    EXPECT_EQ(FnFileExistsInAppPath("x.dia", kTrue), kTrue);
    EXPECT_EQ(FnFileExistsInAppPath("y.dia", kTrue), kFalse);
    // With kFalse the path is taken as it stands, so the full path is needed here.
    EXPECT_EQ(FnFileExistsInAppPath(folder.Path("x.dia"), kFalse), kTrue);
    EXPECT_EQ(FnFileExistsInAppPath("", kFalse), kFalse);
}

TEST_F(ProjectFilesTest, ADataFileIsFoundAsNamedOrInTheProjectsFolder) {
    const std::string here = folder.Write("line1.dia", "130\r\n");
    std::filesystem::create_directories(folder.dir / "lists");
    const std::string inSub = folder.Write("lists/line2.dia", "130\r\n");
    const std::string project = folder.dir.string();
    struct Case {
        std::string named;
        std::string found;
    };
    // A relative folder part must be kept, since line2.dia exists only under lists, yet a foreign
    // or vanished full path falls back to its last component. An empty name must not resolve to
    // the project folder itself.
    const Case cases[] = {
        {here, here},                                       // a full path that exists
        {"C:\\jobs\\plant\\line1.dia", here},             // written on another system
        {"/elsewhere/jobs/line1.dia", here},                // a full path that is gone
        {"line1.dia", here},                                // relative to the project
        {"lists\\line2.dia", inSub},                        // relative, written with "\\"
        {"lists/line2.dia", inSub},
        {"C:\\jobs\\line3.dia", ""},                        // nowhere
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FnLocateProjectDataFile(c.named, project), c.found) << c.named;
    EXPECT_EQ(FnLocateProjectDataFile(here, ""), here);
    // Without a project folder, a bare name has no folder to be searched in.
    EXPECT_EQ(FnLocateProjectDataFile("line1.dia", ""), "");
}

}  // namespace
}  // namespace tml
