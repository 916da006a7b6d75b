#pragma once
// The help topics of the fan screen and the fan tables screen: both carry
// the same six.
#include <vector>

#include "shell/help_channel.h"

namespace tml {

const std::vector<menus::HelpTopic>& FanHelpTopics();

}  // namespace tml
