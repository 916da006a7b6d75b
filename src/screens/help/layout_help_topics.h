#pragma once
// The help topics of the layout screen and of the duct overview screen. Each
// topic's title is the caption of its Help-menu item. The texts are fixed:
// they name units as written, whatever the unit switch.
#include <vector>

#include "shell/help_channel.h"

namespace tml {

// frmMain: seven topics.
std::vector<menus::HelpTopic> LayoutHelpTopics();
// frmDuctInputs: three topics.
std::vector<menus::HelpTopic> DuctOverviewHelpTopics();

}  // namespace tml
