#include "files/safewrite.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "model/errors.h"

namespace tml {

namespace fs = std::filesystem;

namespace {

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

std::string TempNameBeside(const fs::path& target) {
    static std::mt19937 random{std::random_device{}()};
    for (;;) {
        fs::path candidate = target;
        candidate += ".~" + std::to_string(random() % 1000000) + ".tmp";
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate.string();
    }
}

}  // namespace

void WriteFileSafely(const std::string& path, const std::string& contents) {
    const fs::path target(path);
    if (path.empty()) throw RuntimeError(kErrBadFileName, "", "No file name was given.");
    std::error_code ec;
    if (fs::is_directory(target, ec)) throw RuntimeError(kErrPathFileAccess, "", path + " is a folder.");
    const std::string temp = TempNameBeside(target);

    errno = 0;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw RuntimeError(FileErrorNumber(errno, kErrPathFileAccess), "", "Cannot create " + temp + ".");
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.flush();
    int writeErr = errno;
    bool written = static_cast<bool>(out);
    out.close();
    if (!written || out.fail()) {
        fs::remove(temp, ec);
        throw RuntimeError(FileErrorNumber(writeErr, kErrDeviceIo), "", "Cannot write " + temp + ".");
    }
    fs::rename(temp, target, ec);
    if (ec) {
        int err = ec.value();
        fs::remove(temp, ec);
        throw RuntimeError(FileErrorNumber(err, kErrPathFileAccess), "", "Cannot replace " + path + ".");
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) throw RuntimeError(kErrFileNotFound, "", path);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RuntimeError(FileErrorNumber(errno, kErrPathFileAccess), "", path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw RuntimeError(kErrDeviceIo, "", path);
    return text.str();
}

}  // namespace tml
