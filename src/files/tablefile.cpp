#include "files/tablefile.h"

#include "files/paths.h"
#include "files/safewrite.h"

namespace tml {

std::string FnOutputTableFileName(const std::string& projectPath) {
    return FnPathInProgramFolder(projectPath.size() > 4 ? FnProjectNameWithExtension(projectPath, ".txt")
                                                         : "tempvent.txt");
}

namespace {

// A cell's text as one field of the file. A TAB would start another column
// and a line break another row, shifting every cell after it: a comment typed
// or pasted over two lines must not break the table a spreadsheet reads. Each
// such character becomes one blank, so a label keeps its seven characters.
void AppendField(std::string& text, const std::string& cell) {
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            text += ' ';
            continue;
        }
        // The line breaks of Unicode in UTF-8: next line (U+0085), line and
        // paragraph separators (U+2028, U+2029).
        const auto byte = [&](std::size_t k) { return k < cell.size() ? static_cast<unsigned char>(cell[k]) : 0; };
        if (byte(i) == 0xC2 && byte(i + 1) == 0x85) {
            text += ' ';
            i += 1;
            continue;
        }
        if (byte(i) == 0xE2 && byte(i + 1) == 0x80 && (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) {
            text += ' ';
            i += 2;
            continue;
        }
        text += c;
    }
}

}  // namespace

std::string TabSeparatedText(const TextTable& table) {
    std::string text;
    for (const auto& row : table) {
        for (const std::string& cell : row) {
            AppendField(text, cell);
            text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

void WriteOutputTableFile(const std::string& path, const TextTable& table) {
    WriteFileSafely(path, TabSeparatedText(table));
}

std::string OutputTableFileMessage(const std::string& path) {
    return "Text file named " + path +
           " was created. Has tabs as separaters (delimiters). Can open with spreadsheet program or word processor.";
}

}  // namespace tml
