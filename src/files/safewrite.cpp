#include "files/safewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <random>

#include "files/freshmemory.h"
#include "model/errors.h"

namespace tml {

namespace fs = std::filesystem;

namespace {

// Temporary files are named ".~tml" + 8 hex digits + ".tmp" in the target's
// folder: short, so that any name the system allows can be saved, and of one
// form, so that those left by a save that was killed part-way can be found.
constexpr const char* kTempPrefix = ".~tml";
constexpr const char* kTempSuffix = ".tmp";
constexpr std::size_t kTempNameLength = 5 + 8 + 4;
// A temporary file older than this is left over from a save that never
// finished (a save takes well under a second); a younger one may belong to a
// save running now in another copy of the program.
constexpr auto kStaleAfter = std::chrono::minutes(10);

int FileErrorNumber(int err, int fallback) {
    switch (err) {
        case ENOENT:
        case ENOTDIR: return kErrPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return kErrPermissionDenied;
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return 61;  // disk full
        default: return fallback;
    }
}

[[noreturn]] void Fail(int err, int fallback, const std::string& what) {
    throw RuntimeError(FileErrorNumber(err, fallback), "", what);
}

// A name longer than the folder's file system takes would fail at the
// rename, as a file that "could not be replaced"; the user is told instead
// what is wrong with it.
void RefuseNameTooLong(const fs::path& target, const fs::path& folder) {
    const std::string name = target.filename().string();
    long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = 255;
    if (static_cast<long>(name.size()) <= longest) return;
    // A file problem like a folder that cannot be written, and labelled so.
    throw RuntimeError(kErrPathFileAccess, "",
                       "The name of the file " + target.string() + " is too long for the file system: it has " +
                           std::to_string(name.size()) + " bytes, and a file's name may have at most " +
                           std::to_string(longest) + ". Nothing was written; choose a shorter name.");
}

bool IsOwnTemporaryName(const std::string& name) {
    if (name.size() != kTempNameLength || name.rfind(kTempPrefix, 0) != 0 || !name.ends_with(kTempSuffix))
        return false;
    for (std::size_t i = 5; i < 13; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Removes what saves into this folder left behind when they were killed.
void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsOwnTemporaryName(it->path().filename().string())) continue;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
        const auto written = fs::last_write_time(it->path(), fileEc);
        if (!fileEc && now - written > kStaleAfter) fs::remove(it->path(), fileEc);
    }
}

// Creates a new temporary file beside the target; its descriptor is returned
// and its path put in temp.
int CreateTemporary(const fs::path& folder, std::string& temp) {
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random()));
        temp = (folder / (std::string(kTempPrefix) + hex + kTempSuffix)).string();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            const int err = errno;
            Fail(err, kErrPathFileAccess,
                 err == ENOENT || err == ENOTDIR ? "The folder " + folder.string() + " does not exist."
                                                 : "The folder " + folder.string() + " cannot be written to.");
        }
    }
    Fail(EEXIST, kErrPathFileAccess, "No temporary file could be made in " + folder.string() + ".");
}

// Writes all of contents and flushes it to the disk, so that a power loss
// after the rename cannot leave an empty or partial file in the target's
// place. Returns 0, or the system's error number.
int WriteAndFlush(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The new file takes the permissions (and, where the system lets us, the
// owner) of the file it replaces; a new file those of any file made here.
void TakePermissions(int fd, bool replacing, const struct stat& existing) {
    if (replacing) {
        ::fchmod(fd, existing.st_mode & 07777);
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            // Not the owner: the file becomes ours, as any editor's save makes it.
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
}

// The folder's entry for the renamed file reaches the disk too.
void FlushFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void WriteFileSafely(const std::string& path, const std::string& contents) {
    if (path.empty()) throw RuntimeError(kErrBadFileName, "", "No file name was given.");
    fs::path target(path);
    std::error_code ec;
    // A link is followed: the file it names is the one replaced, in its own
    // folder, and the link stays a link.
    if (fs::is_symlink(fs::symlink_status(target, ec))) target = fs::weakly_canonical(target, ec);
    if (fs::is_directory(target, ec)) throw RuntimeError(kErrPathFileAccess, "", path + " is a folder, not a file.");

    // An existing file keeps its permissions; one that may not be written is
    // refused as it would be by writing it in place, and left untouched.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        const bool noWriteBit = (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
        if (noWriteBit || ::access(target.c_str(), W_OK) != 0)
            throw RuntimeError(kErrPermissionDenied, "", "The file " + path + " is read-only.");
    }

    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    RefuseNameTooLong(target, folder);
    RemoveStaleTemporaries(folder);
    std::string temp;
    const int fd = CreateTemporary(folder, temp);
    TakePermissions(fd, exists, existing);
    int err = WriteAndFlush(fd, contents);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        Fail(err, kErrDeviceIo, "The file " + path + " could not be written.");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Fail(err, kErrPathFileAccess, "The file " + path + " could not be replaced.");
    }
    FlushFolder(folder);
}

std::string ReadWholeFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec))
        throw RuntimeError(kErrFileNotFound, "", "The file " + path + " was not found.");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(errno, kErrPathFileAccess, "The file " + path + " could not be opened.");
    // Read into a text of the file's size in one go: a large project grown
    // piece by piece spends most of its opening on copies and fresh memory.
    // A file that grows meanwhile is read to its end all the same.
    struct stat info {};
    const std::size_t size = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    std::string text;
    text.reserve(size);
    MakePagesPresent(text.data(), size);
    text.resize(size);
    std::size_t done = 0;
    char more[16384];
    for (;;) {
        const bool intoText = done < text.size();
        const ssize_t n = intoText ? ::read(fd, text.data() + done, text.size() - done) : ::read(fd, more, sizeof more);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw RuntimeError(kErrDeviceIo, "", "The file " + path + " could not be read.");
        }
        if (n == 0) break;
        if (intoText) {
            done += static_cast<std::size_t>(n);
        } else {
            text.append(more, static_cast<std::size_t>(n));
            done = text.size();
        }
    }
    ::close(fd);
    text.resize(done);
    return text;
}

}  // namespace tml
