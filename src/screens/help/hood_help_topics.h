#pragma once
// The help topics of the hood and airflow screens: the hood entry loss
// screen, the airflow and psychrometrics screen and the airflow estimation
// screen. Each topic's title is the caption of its Help-menu item. The texts
// are fixed: they name units as written, whatever the unit switch.
#include <vector>

#include "shell/help_channel.h"

namespace tml {

// frmFhood: seven topics; topic 2 ("Information on the screen") is offered
// by the menu as the transport-velocity table, its text still listed.
std::vector<menus::HelpTopic> HoodLossHelpTopics();
// frmGetAirflow: five topics.
std::vector<menus::HelpTopic> AirflowHelpTopics();
// frmEstimateQ: eight topics.
std::vector<menus::HelpTopic> EstimateHelpTopics();

}  // namespace tml
