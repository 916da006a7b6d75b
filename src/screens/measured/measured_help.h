#pragma once
// The help topics of the measured-data screens: the measured-values screen's
// six, the data-acquisition screen's first five of them, and the comparison
// screen's five, whose menu items carry other captions until the first pick.
#include <vector>

#include "shell/help_channel.h"

namespace tml::measured {

std::vector<menus::HelpTopic> MeasuredValuesHelpTopics();
std::vector<menus::HelpTopic> AcquisitionHelpTopics();
// The topics with the titles the help screen shows (and the menu after the
// first pick); ComparisonHelpCaptions are the menu's captions before it.
std::vector<menus::HelpTopic> ComparisonHelpTopics();
std::vector<std::string> ComparisonHelpCaptions();

}  // namespace tml::measured
