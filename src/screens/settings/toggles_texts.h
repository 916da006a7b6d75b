#pragma once
// The toggles screen's help topics: titles and texts.
#include <string>

namespace tml {

inline constexpr int kTogglesHelpTopics = 10;
std::string TogglesHelpTitle(int topic);
// Paragraphs separated by CR LF; indented pieces begin with a tab.
std::string TogglesHelpText(int topic);

}  // namespace tml
