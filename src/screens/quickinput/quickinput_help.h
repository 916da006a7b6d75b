#pragma once
// The help topics of the Quick Inputs screen.
#include <string>

namespace tml {

// Topics 0..10. Topics 2 ("Select catalogue") and 5 ("Select filter") have
// neither title nor text when shown; the last, "Problems with inputs", is
// the report of the inputs missing in the model when it is asked for.
inline constexpr int kQuickInputHelpTopics = 11;

// The caption of the topic's Help-menu item.
std::string QuickInputHelpCaption(int topic);
// The title and text the help screen shows.
std::string QuickInputHelpTitle(int topic);
std::string QuickInputHelpText(int topic);

}  // namespace tml
