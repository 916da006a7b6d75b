#include "files/tablefile.h"

#include "files/paths.h"
#include "files/safewrite.h"

namespace tml {

std::string FnOutputTableFileName(const std::string& projectPath) {
    return FnPathInProgramFolder(projectPath.size() > 4 ? FnProjectNameWithExtension(projectPath, ".txt")
                                                         : "tempvent.txt");
}

std::string TabSeparatedText(const TextTable& table) {
    std::string text;
    for (const auto& row : table) {
        for (const std::string& cell : row) {
            text += cell;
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
