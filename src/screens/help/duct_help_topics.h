#pragma once
// The help topics of the duct, fitting and junction screens: the length and
// elbows screen, the duct size and shape screen, the available-diameter list
// screen and the junction screen. Each topic's title is the caption of its
// Help-menu item. The texts are fixed: they name units as written, whatever
// the unit switch.
#include <string>
#include <vector>

#include "shell/help_channel.h"

namespace tml {

// frmFelbows: six topics.
std::vector<menus::HelpTopic> ElbowsHelpTopics();
// frmDuctSize: six topics; topic 2 ("Table of recommended minimum duct
// velocities") opens the transport-velocity table, and its text is empty.
std::vector<menus::HelpTopic> DuctSizeHelpTopics();
// frmTailorDiameterList: one topic, shown in the screen's own help box.
menus::HelpTopic DiameterListHelpTopic();
// frmJunctionMisc: six topics.
std::vector<menus::HelpTopic> JunctionHelpTopics();

}  // namespace tml
