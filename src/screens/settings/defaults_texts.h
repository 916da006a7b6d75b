#pragma once
// The defaults screen's help topics. Topics 3, 5, 7 and 14 are reference
// tables shown in place of a help text; their text is empty.
#include <string>

namespace tml {

inline constexpr int kDefaultsHelpTopics = 16;
std::string DefaultsHelpTitle(int topic);
std::string DefaultsHelpText(int topic);
// The reference-table screen that topic `topic` shows, or "" for a help text.
std::string DefaultsHelpTable(int topic);

}  // namespace tml
