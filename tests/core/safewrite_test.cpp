// Saving over what is there: protection, links and permissions are the
// user's, and a save that was killed part-way leaves nothing behind for good.
#include "files/safewrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "model/errors.h"
#include "model/errortext.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Gives the permission bits of what the path leads to; stat follows a link, so a link's path
// reports the mode of its target.
unsigned ModeOf(const std::string& path) {
    // The word struct is needed here: the function stat has the same name and would hide the type.
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask 07777 drops the file type that st_mode also holds: a regular file's 0100640 becomes
    // 0640.
    return st.st_mode & 07777;
}

// The error a save raises, with its description.
RuntimeError SaveError(const std::string& path, const std::string& contents) {
    try {
        WriteFileSafely(path, contents);
    } catch (const RuntimeError& e) {
        return e;
    }
    // Reached when the save raised nothing: number 0 then fails a test's comparison with the error
    // it expects.
    return RuntimeError(0);
}

// The refusal must come before anything is changed: contents, mode and the number of entries in
// the folder are all checked after the error.
TEST(SaveOverExistingFiles, AReadOnlyFileIsRefusedAndLeftAsItWas) {
    TempFolder folder;
    const std::string path = folder.Write("plant.seg", "previous");
    ::chmod(path.c_str(), 0444);
    const RuntimeError e = SaveError(path, "new");
    EXPECT_EQ(e.number(), kErrPermissionDenied);
    EXPECT_EQ(e.detail(), "The file " + path + " is read-only.");
    EXPECT_EQ(TempFolder::Read(path), "previous");
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(folder.Entries(), 1);
    // The message names the file as well as the kind of problem.
    const std::string text = FnErrorMessageText(e.number(), e.detail(), "", "OpenOrSaveFile in modFiles");
    EXPECT_NE(text.find("Permission denied."), std::string::npos) << text;
    EXPECT_NE(text.find(path + " is read-only."), std::string::npos) << text;
}

TEST(SaveOverExistingFiles, TheFileKeepsItsPermissions) {
    TempFolder folder;
    // Every mode here has the owner's write bit, because a file without it is refused, as 0444 is
    // above. 0755 shows that execute bits survive as well.
    for (unsigned mode : {0600u, 0640u, 0664u, 0755u}) {
        const std::string path = folder.Write("plant.seg", "previous");
        ::chmod(path.c_str(), mode);
        WriteFileSafely(path, "new");
        EXPECT_EQ(TempFolder::Read(path), "new");
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    }
}

TEST(SaveOverExistingFiles, ALinkIsFollowedAndStaysALink) {
    TempFolder folder;
    fs::create_directories(folder.Path("jobs"));
    const std::string real = folder.Write("jobs/plant.seg", "previous");
    ::chmod(real.c_str(), 0640);
    const std::string link = folder.Path("plant.seg");
    // The target is relative, so it is resolved from the folder that holds the link, not from the
    // working directory.
    fs::create_symlink("jobs/plant.seg", link);

    WriteFileSafely(link, "new");

    // symlink_status looks at the link itself. A save that renamed its new file onto the link's
    // path would leave a regular file here and the old text in the target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(TempFolder::Read(real), "new");
    EXPECT_EQ(ModeOf(real), 0640u);
    EXPECT_EQ(folder.Entries(), 2);  // the link and the folder: no temporary file
    // One entry, the target: a temporary left beside it would make two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path("jobs")), fs::directory_iterator()), 1);

    // A link to a read-only file is refused like the file itself.
    ::chmod(real.c_str(), 0444);
    EXPECT_EQ(SaveError(link, "newer").number(), kErrPermissionDenied);
    EXPECT_EQ(TempFolder::Read(real), "new");
}

TEST(SaveOverExistingFiles, ANameAsLongAsTheSystemAllowsCanBeSaved) {
    TempFolder folder;
    // The name is at the limit with 251 + 4 bytes, so a temporary named by adding even one
    // character to it could not be created.
    const std::string path = folder.Path(std::string(251, 'p') + ".seg");  // 255 bytes
    WriteFileSafely(path, "new");
    EXPECT_EQ(TempFolder::Read(path), "new");
    EXPECT_EQ(folder.Entries(), 1);
}

TEST(SaveOverExistingFiles, ANameTooLongForTheFileSystemIsNamedSo) {
    TempFolder folder;
    const std::string name = std::string(252, 'p') + ".seg";  // 256 bytes
    const RuntimeError e = SaveError(folder.Path(name), "new");
    EXPECT_EQ(e.number(), kErrPathFileAccess);
    EXPECT_NE(e.detail().find("is too long for the file system: it has 256 bytes, and a file's name may have at most 255"),
              std::string::npos)
        << e.detail();
    // Shown as a file problem, not as a programming error to report.
    const std::string shown = FnErrorMessageText(e.number(), e.detail(), e.source(), "OpenOrSaveFile in modFiles");
    EXPECT_NE(shown.find("File problem. Not a programming error."), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Programmer's error"), std::string::npos) << shown;
    EXPECT_NE(shown.find("is too long for the file system"), std::string::npos) << shown;
    EXPECT_EQ(folder.Entries(), 0);  // no temporary left behind
}

TEST(SaveOverExistingFiles, TemporariesLeftByAKilledSaveAreRemovedByTheNext) {
    TempFolder folder;
    // This one meets both conditions for removal: eight hexadecimal digits between the prefix and
    // .tmp, and an age of an hour. Each of the other three fails at least one.
    const std::string stale = folder.Write(".~tml0123abcd.tmp", "half a project");
    const std::string recent = folder.Write(".~tml89abcdef.tmp", "a save running now");
    const std::string users = folder.Write(".~tmlnotours.tmp", "the user's own file");
    const std::string other = folder.Write("notes.tmp", "the user's own file");
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // The user's files are made just as old as the stale one, so their names alone must keep them
    // from being removed.
    fs::last_write_time(users, fs::file_time_type::clock::now() - std::chrono::hours(1));
    fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::hours(1));

    WriteFileSafely(folder.Path("plant.seg"), "new");

    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(recent));
    EXPECT_TRUE(fs::exists(users));
    EXPECT_TRUE(fs::exists(other));
}

TEST(SaveOverExistingFiles, AFolderThatCannotBeWrittenIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders anyway";
    TempFolder folder;
    fs::create_directories(folder.Path("locked"));
    const std::string path = folder.Write("locked/plant.seg", "previous");
    // Without the write bit no entry can be created or replaced in the folder, though the file in
    // it still has its own permissions; the refusal is therefore about the folder.
    fs::permissions(folder.Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const RuntimeError e = SaveError(path, "new");
    // Write permission comes back before the checks, since the file in the folder cannot be
    // deleted without it.
    fs::permissions(folder.Path("locked"), fs::perms::owner_all);
    EXPECT_EQ(e.number(), kErrPermissionDenied);
    EXPECT_EQ(e.detail(), "The folder " + folder.Path("locked") + " cannot be written to.");
    EXPECT_EQ(TempFolder::Read(path), "previous");
}

}  // namespace
}  // namespace tml
