#pragma once
// What the help texts are written with: paragraphs and list items separated
// by CR LF, as the help screen shows them.
#include <initializer_list>
#include <string>

namespace tml::help {

inline constexpr const char* kNewLine = "\r\n";
inline constexpr const char* kBlankLine = "\r\n\r\n";

// Pieces joined by the given separator.
inline std::string Join(std::initializer_list<const char*> pieces, const char* separator) {
    std::string text;
    for (const char* piece : pieces) {
        if (!text.empty()) text += separator;
        text += piece;
    }
    return text;
}

}  // namespace tml::help
