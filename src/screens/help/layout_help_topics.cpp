/*
 * Builds the Help texts of two screens as lists of title and text pairs, the layout screen's in
 * one function and the duct overview's in the other. Both functions take no arguments, read no
 * program state and share nothing but the two line-break macros, so they can be called in any
 * order and give equal lists on each call. The wording is compiled in. Button captions, ID numbers
 * and item numbers quoted in it are plain text, to be kept in step with the screens by hand. The
 * macros are undefined again at the end, so that such short names do not reach code that follows.
 */
#include "screens/help/layout_help_topics.h"

// Line and paragraph breaks of the help texts, joined to the literals.
#define NL "\r\n"
// Ends the line and leaves one blank line, where NL only ends it. Both must stay macros that
// expand to literals: the compiler joins neighbouring literals into one string, which it cannot do
// with a variable or a constant. Pieces with no macro between them run straight on, so the space
// before a closing quote is what keeps two words apart.
#define PARA "\r\n\r\n"

namespace tml {

// The fan's IDs 639, 640 and 641 are written out in the sixth topic and not taken from a constant
// such as kFanId, so a change of the numbering has to be made in that text too. The same holds for
// the quoted controls, such as 'Add IDs' and 'Insert now.', which a reader looks for on the screen
// by these words.
std::vector<menus::HelpTopic> LayoutHelpTopics() {
    // Each inner brace pair makes one topic, title first and text second, and the vector keeps
    // them in the order written. Only the comma after the title parts the two strings; without it
    // the title would be joined to the text. In "Commands and controls", for example, four PARA
    // breaks turn the adjoining literals into one text of five blocks, the introduction and items
    // 1 to 4.
    return {
        {"Purpose of the layout screen",
         "The layout screen connects duct systems more complicated than those the Quick Inputs screen can "
         "generate. It starts with a default simple system, to which you add ducts and air-cleaning devices; or "
         "you may generate a system on the Quick Inputs screen and modify it here into a complex one." PARA
         "In either case, click an ID on the system fragment shown to add a duct or air-cleaner upstream of the "
         "clicked ID. For ducts downstream of the fan, clicking an ID adds a duct or air-cleaner downstream of "
         "the clicked duct."},
        {"Commands and controls",
         "The elements on the screen and their functions are as follows:" PARA
         "1) The schematic of a portion of the system. Click an ID to add or remove the ducts and air-cleaners "
         "connected to that ID." PARA
         "2) The cross shape. Click the tips of the cross to move through the duct system; a missing tip means "
         "that nothing is connected in that direction." PARA
         "3) The 'Change layout' section: the inputs that add or disconnect IDs or change ID numbers." PARA
         "4) The table at the bottom right: the IDs now connected to the system. Click one to make it the "
         "active ID of the schematic."},
        {"Linking ducts together to build a system",
         "This window connects ducts and air-cleaning devices to the fan. You start with the 'default system', "
         "the fan with its inlet and outlet ducts. 'Add IDs' opens input boxes at every location where a duct or "
         "air-cleaner can be connected. To put a duct or air-cleaning device BETWEEN two existing ones, click "
         "'Insert ID': an input box is shown at the top right of the screen." NL
         "Once you have typed a value, another button, 'Insert now.', is shown to its right; clicking it actually "
         "inserts the new ID into the schematic."},
        {"Adding air-cleaning devices to the system",
         "To insert an air-cleaning device, first connect a 'duct' carrying the air-cleaner's ID at the "
         "air-cleaner's location, and the ducts upstream of that ID if they are not there yet. A check box "
         "'create air-cleaner' is then shown at the bottom left, below the 'insert id' command: checking it turns "
         "the duct into an air-cleaner, and unchecking it turns it back into a duct."},
        {"Disconnecting Ids",
         "To disconnect an ID, click it and then the 'Disconnect' button. That ID and all IDs upstream of it are "
         "removed from the schematic and from all computations, but their inputs are retained, so that "
         "reconnecting the ID later needs no new input."},
        {"Note: You can't change the id of the fan or its inlet and outlet ducts",
         "The IDs of the fan (640), of the fan's inlet duct (639) and of its outlet duct (641) are fixed: their "
         "IDs cannot be changed, they cannot be disconnected, and nothing can be inserted between them."},
        {"Note: inputing info on elbows, airflows, etc",
         "To input information about elbows, airflows, etc., select from the 'components' menu."},
    };
}

// Item numbers are typed into the texts, so adding or removing an item means renumbering those
// after it. The breaks carry the layout: in "Commands and controls" one PARA follows the
// introduction and eleven NL part the twelve items, a compact list. The last topic puts PARA
// between its four numbered sections and NL within them, so section 1 shows as five lines, its
// heading and then Qinput basis, Qstd, Qelev and Qact.
std::vector<menus::HelpTopic> DuctOverviewHelpTopics() {
    return {
        {"Purpose of this screen",
         "This screen shows almost all the information on one duct ID and takes some inputs. From it you reach "
         "almost all the screens dedicated to particular information about all ducts (e.g., elbows, straight "
         "duct, hood entry losses)."},
        {"Commands and controls",
         "The commands and controls on the screen are as follows:" PARA
         "1) Partial schematic: click the IDs to traverse the system and make any duct ID the active ID." NL
         "2) Cross: click the tips of the cross to traverse the system." NL
         "3) Qinput: opens another input screen for the desired minimum airflow." NL
         "4) Input hood losses: opens another input screen for the hood entry coefficient (Fhood) and the slot "
         "dimensions, if there is a slot." NL
         "5) Input cross sectional area: opens another screen for the duct's cross-sectional shape and "
         "dimensions." NL
         "6) Freeze dimensions: the program will then not change this duct's size, even when the airflow or other "
         "inputs change." NL
         "7) Input roughness value: opens another screen for roughness, gauge and duct length." NL
         "8) Fmisc: use it for all velocity-pressure coefficients not already accounted for by the coefficients "
         "of elbows, hood and the like." NL
         "9) Lateral angle: the angle at which the duct enters a junction fitting; if there is no junction fitting "
         "downstream, it is the angle of a taper." NL
         "10) Damper: a check box that sets a 'manual' damper balancing the airflows only at this junction. Booster "
         "fans are frequently poorly selected and produce severe balancing problems: do not use that option "
         "without great confidence in your understanding of ventilation distribution." NL
         "11) Booster fan: a check box that sets a booster fan balancing the airflows only at this junction." NL
         "12) Input measured values: opens another screen for measured duct velocities and pressures, which are "
         "needed to model an installed system accurately and to predict the effects of changes to it."},
        {"Additional information on the screen",
         "Additional information shown on the screen:" PARA
         "1) Airflow information." NL
         "Qinput basis: the basis on which the minimum airflow is set: dry air at standard density entering the "
         "hood; room air entering the hood, considering elevation effects only; the air flowing inside the duct, "
         "considering all density effects including the pressure in the duct; or the airflow based on the "
         "measured velocity." NL
         "Qstd: the airflow that would exist at standard density." NL
         "Qelev: the airflow entering the hood at a room temperature of 70F or 21C and 50% humidity, at an "
         "elevation that is not necessarily sea level." NL
         "Qact: the airflow through the duct, considering all density effects." PARA
         "2) Density information." NL
         "Tdb: the dry-bulb temperature of the air in the duct." NL
         "RH: its relative humidity." NL
         "w: the ratio of the mass of water vapour to the mass of dry air in the duct." NL
         "df: the ratio of actual to standard density of the air in the duct." PARA
         "3) CFsum: the sum of the loss coefficients of this duct ID." PARA
         "4) SPrun: the static pressure differential across this duct ID."},
    };
}

}  // namespace tml

#undef NL
#undef PARA
