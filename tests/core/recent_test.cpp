/*
 * Runs the recent-files list and the whole-file read and write against real files in a temporary
 * folder. Both suites share one fixture, which resets the global store g before each test. The
 * list tests set g.RecentFiles and g.CurrentFileName, call UpdateRecentFiles and read the list
 * back. The write tests turn a raised error into its number, then check what is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "files/recent.h"
#include "files/safewrite.h"
#include "model/errors.h"
#include "model/store.h"
#include "support/run_time_error.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

namespace fs = std::filesystem;

class FilesFolder : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }
    // With create false nothing is written, so the path returned names a missing file.
    std::string File(const std::string& name, bool create = true) {
        return create ? folder.Write(name, "x") : folder.Path(name);
    }
    testing::TempFolder folder;
    const fs::path& dir = folder.dir;
};

using RecentFilesTest = FilesFolder;

TEST_F(RecentFilesTest, CurrentFileGoesInFrontWithoutDuplicatesOrLosses) {
    const std::string a = File("a.seg"), b = File("b.seg"), c = File("c.seg"), d = File("d.seg");
    const std::string gone = File("gone.seg", false);
    struct Case {
        const char* what;
        std::string before[3];
        std::string current;
        std::string after[3];
    };
    // With {a, b, c} and current c, c goes in front and a and b shift down: {c, a, b}. Dropping a
    // deleted file closes its gap, but an empty current name leaves even a gap in place.
    const Case cases[] = {
        {"new file pushes the others down", {a, b, c}, d, {d, a, b}},
        {"first entry re-opened stays first", {a, b, c}, a, {a, b, c}},
        {"second entry moves up", {a, b, c}, b, {b, a, c}},
        {"third entry moves up, nothing lost", {a, b, c}, c, {c, a, b}},
        {"entries of deleted files are dropped", {gone, a, gone}, b, {b, a, ""}},
        {"an empty list", {"", "", ""}, a, {a, "", ""}},
        {"the unsaved start-up name is never listed", {a, b, ""}, "tempvent.seg", {a, b, ""}},
        {"an empty name changes nothing", {a, "", b}, "", {a, "", b}},
    };
    for (const auto& t : cases) {
        for (int i = 0; i < 3; ++i) g.RecentFiles[i] = t.before[i];
        g.CurrentFileName = t.current;
        UpdateRecentFiles();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.RecentFiles[i], t.after[i]) << t.what << ", entry " << i;
    }
}

TEST_F(RecentFilesTest, FileExists) {
    EXPECT_EQ(FnFileExists(File("there.seg")), kTrue);
    EXPECT_EQ(FnFileExists(File("absent.seg", false)), kFalse);
    EXPECT_EQ(FnFileExists(dir.string()), kFalse);  // a folder is not a file
    EXPECT_EQ(FnFileExists(""), kFalse);
}

using SafeWriteTest = FilesFolder;

using testing::ErrorNumberOf;

TEST_F(SafeWriteTest, ReplacesTheFileAndLeavesNoTemporaryFile) {
    const std::string path = File("plant.seg");
    WriteFileSafely(path, "new contents\r\n");
    EXPECT_EQ(ReadWholeFile(path), "new contents\r\n");
    EXPECT_EQ(folder.Entries(), 1);
}

TEST_F(SafeWriteTest, AFailedWriteKeepsThePreviousFile) {
    const std::string path = File("plant.seg");
    std::ofstream(path) << "previous";
    EXPECT_EQ(ErrorNumberOf([&] { WriteFileSafely((dir / "no such folder" / "x.seg").string(), "x"); }),
              kErrPathNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { WriteFileSafely(dir.string(), "x"); }), kErrPathFileAccess);
    if (::geteuid() != 0) {  // root writes into read-only folders anyway
        // Read and execute still let the folder be searched, but no entry can be created in it.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(ErrorNumberOf([&] { WriteFileSafely(path, "new"); }), kErrPermissionDenied);
        fs::permissions(dir, fs::perms::owner_all);
    }
    // Checked after all the failures above, so none of them may have touched the file.
    EXPECT_EQ(ReadWholeFile(path), "previous");
    EXPECT_EQ(folder.Entries(), 1);
}

TEST_F(SafeWriteTest, ReadsEveryByteOfTheFile) {
    std::string contents;
    // 7919 is odd, so every run of 256 bytes holds each byte value once; the largest product,
    // about 2.38e9, still fits 32 unsigned bits.
    for (unsigned i = 0; i < 300000; ++i) contents += static_cast<char>(i * 7919u % 256);  // NULs and line ends too
    for (const std::string& c : {contents, std::string()}) {
        const std::string path = File("read.seg");
        // Truncating drops the "x" that File wrote, so the empty case really reads a file of zero
        // bytes.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c;
        EXPECT_EQ(ReadWholeFile(path), c);
    }
}

TEST_F(SafeWriteTest, ReadingAMissingFileIsError53) {
    EXPECT_EQ(ErrorNumberOf([&] { ReadWholeFile(File("none.seg", false)); }), kErrFileNotFound);
}

}  // namespace
}  // namespace tml
