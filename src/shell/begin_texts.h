#pragma once
// The texts of the navigation screen: its introduction for newcomers (the
// getting-started view) and its help topics.
#include <string>

namespace tml {

// Topics 0..9 of the navigation screen's help; the last one, "Problems with
// your inputs", is the report of inputs still missing in the model.
inline constexpr int kNavigationHelpTopics = 10;

// The introduction: 48 lines joined with CR LF, none after the last.
std::string GettingStartedText();
// Title (the caption of the Help menu's topic item) and paragraph of a topic
// 0..9.
std::string NavigationHelpTitle(int topic);
std::string NavigationHelpParagraph(int topic);

}  // namespace tml
