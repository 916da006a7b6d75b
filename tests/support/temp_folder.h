#pragma once
// A fresh folder of its own for each file test, removed afterwards, with
// helpers to write and read its files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tml::testing {

class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's names hold slashes: one folder, not a
        // folder in a folder that would outlive the test.
        std::string name = "tml_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // Writes contents (byte for byte) to the named file and returns its path.
    // A file of the name is removed first rather than cut to nothing: the
    // file system writes a file cut and written again out to the disk when
    // it is closed, and tests write thousands.
    std::string Write(const std::string& name, const std::string& contents) const {
        std::error_code ignored;
        std::filesystem::remove(Path(name), ignored);
        std::ofstream(Path(name), std::ios::binary) << contents;
        return Path(name);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The file's lines without their CR LF.
    static std::vector<std::string> Lines(const std::string& path) { return SplitLines(Read(path)); }
    // A text's lines without their CR LF.
    static std::vector<std::string> SplitLines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
    // Number of entries in the folder (to see that no temporary file is left).
    int Entries() const {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir),
                                              std::filesystem::directory_iterator()));
    }

    std::filesystem::path dir;
};

}  // namespace tml::testing
