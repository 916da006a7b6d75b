#pragma once
// The ten help topics of the air-cleaner screen; topic 7 ("Table of values
// for Fh") has no text: its item shows the hood coefficient table.
#include <vector>

#include "shell/help_channel.h"

namespace tml {

constexpr int kFhTableTopic = 7;
const std::vector<menus::HelpTopic>& AirCleanerHelpTopics();

}  // namespace tml
