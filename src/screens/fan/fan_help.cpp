/*
 * Holds the fan help as fixed text, one title and one body per topic, and hands the same list to
 * whoever asks. Nothing here is computed: the pressure formulas are plain words, so a change to
 * the calculation does not reach them and they must be edited by hand.
 */
#include "screens/fan/fan_help.h"

namespace tml {

const std::vector<menus::HelpTopic>& FanHelpTopics() {
    // Built on the first call and kept until the program ends. Adjacent string literals join with
    // nothing between them, so each piece that breaks inside a sentence ends in a space; without
    // it two words would run together. A blank line in a body is written as "\r\n\r\n".
    static const std::vector<menus::HelpTopic> topics = {
        {"Purpose of this screen",
         "This screen shows the information you need when selecting a fan, and takes into account the effects "
         "of poor inlet and outlet conditions on the fan selection."},
        {"Commands and controls",
         "The commands and controls are text boxes in which you enter the system effect coefficients."},
        {"Information on the screen",
         "The following information is displayed on the screen:\r\n\r\n"
         "1) A fan is drawn with the inlet and outlet conditions for this duct.\r\n\r\n"
         "2) Fan table values: the static pressure, velocity pressure and density at the fan inlet and outlet, "
         "and the temperature and humidity at the fan inlet. Give these to the fan vendor when you select the "
         "fan. The fan static pressure and the fan total pressure are also computed and shown.\r\n\r\n"
         "3) A table shows 'system effect' factors for common conditions at the fan inlet and outlet."},
        {"Information to give the fan vendor",
         "Give the fan vendor the fan inlet and outlet data, the temperature and humidity at the fan inlet, and "
         "the conditions at the fan inlet and outlet. It is crucial to add information on the contaminant, such "
         "as its grain loading and whether contaminants are inflammable, corrosive or abrasive."},
        {"Fan pressure computations",
         "Fan total pressure and fan static pressure to use in selecting the fan are computed from:\r\n\r\n"
         "FanTPtable = (SPout+VPout-SPin-VPin-SPbldg+Finlet*VPin + Foutlet*VPout)/DFinlet\r\n\r\n"
         "FanSPtable = FanTPtable - VPout"},
        {"'System effects' on fan performance",
         "Pick the 'system effect' factors for both the fan inlet and the fan outlet from the table at the "
         "bottom right. Change the condition displayed by clicking the command button that shows the table's "
         "title. System effects on fan performance cannot be measured; they only serve to estimate the higher "
         "fan rotation rate and brake power that the poor conditions will require."},
    };
    // The reference stays valid after the call because the list is static; a plain local would
    // leave it dangling.
    return topics;
}

}  // namespace tml
