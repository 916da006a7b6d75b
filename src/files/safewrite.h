#pragma once
// Every file the program writes goes through here: the whole contents are
// written to a temporary file in the target's folder and renamed over the
// target only when complete, so a failed or interrupted save never destroys
// the previous file. Failures are RuntimeErrors with the file error numbers
// (53 file not found, 61 disk full, 70 permission denied, 75 path/file
// access error, 76 path not found).
#include <string>

namespace tml {

void WriteFileSafely(const std::string& path, const std::string& contents);

// The whole contents of a file; error 53 when it does not exist.
std::string ReadWholeFile(const std::string& path);

}  // namespace tml
