/*
 * Supplies the fixed help texts for entering hood losses, entering airflows and estimating the
 * airflow of simple hoods. Each function takes no input and returns a new vector of title and text
 * pairs, so the wording is the same at every call, whatever the project holds. Lists are built by
 * Join with CR LF separators, and opening sentences or second lists are attached by string
 * addition. The help screen turns CR LF into LF and sets the result as plain text, so layout comes
 * only from line ends, spaces and tabs, and markup would appear as typed.
 */
#include "screens/help/hood_help_topics.h"

#include "screens/help/help_text.h"

namespace tml {

using help::Join;
using help::kBlankLine;
using help::kNewLine;

// The figures in these texts, such as 1.78 for a slot or 10 ft/min for air leaving the bags, are
// typed into the sentences and not read from the model. Changing a default or a table value
// elsewhere does not change them, and they are not converted to other units. The filter advice
// works out as follows: for a range of 0.5 to 1.0 in.w.g. the middle to enter is 0.75.
std::vector<menus::HelpTopic> HoodLossHelpTopics() {
    // The two lists differ in spacing: the commands are joined with kNewLine and follow one
    // another closely, while the three notes on what the screen shows are joined with kBlankLine
    // and have an empty line between them. Those notes carry no numbers, so two typed spaces mark
    // their start. The topic on baghouses must keep both of its cases, because together they make
    // sure the re-entry loss is counted once: in the vendor's figure with no Fhood value given, or
    // through an Fhood value when the vendor states the bag loss alone.
    return {
        {"Purpose of the hood loss screen",
         "Use this screen to enter the hood losses of the branch ducts and of the duct leaving a baghouse."},
        {"Commands and controls",
         std::string("The commands and controls are as follows:") + kBlankLine +
             Join({"1) The schematic at the top left shows where you are in the system. Click on an ID to make it "
                   "the active ID and to move through the system.",
                   "2) The cross shape: click on it to move through the system.",
                   "3) 'Duct entry coefficient': type the value you want in the text box. Table values are shown in "
                   "a box at the bottom left of the screen.",
                   "4) 'Hood filter': click the check box to bring up the input boxes for a filter in the hood.",
                   "5) 'slot': click the check box to bring up the input boxes for the sudden-expansion losses of a "
                   "slot/plenum hood."},
                  kNewLine)},
        {"Information on the screen",
         std::string("Information shown on the screen includes:") + kBlankLine +
             Join({"  The table of entered and computed data. Click on a cell to make that ID the active ID.",
                   "  The table of Fhood coefficients for the most common shapes.",
                   "  The comments on the use of Fhood coefficients, hood filter losses and so on, at the bottom "
                   "right of the screen."},
                  kBlankLine)},
        {"Fh values",
         "Fh (or Fhood) values vary with the geometry of the shape that guides the air into the duct. The size of "
         "the shape is not taken as a factor."},
        {"Hood filter losses",
         "Hood filter losses change over the cleaning or replacement cycle of the filters, from the value of a new "
         "or clean filter to the value at which it will be replaced. A typical value for over-spray filters is 0.5 "
         "to 1.0 in.w.g.; enter the middle of the range. If a filter is not replaced, its resistance rises until "
         "air no longer flows."},
        {"Slot losses",
         "The term 'slot losses' is in some ways misleading: a slot shape that tapers down to the duct opening has "
         "no slot loss. What matters for the pressure loss is a sudden expansion after the air has entered a "
         "restricted opening. The geometry of the plenum section and of the duct entry likely matter, and the "
         "sharpness of the edge of the restricted opening certainly does. As there is no good basis yet to model "
         "these variables, we suggest the value recommended by the ACGIH manual Industrial Ventilation, 1.78, which "
         "applies to a relatively thin but not sharpened edge leading into a large expansion chamber."},
        {"Fh values for baghouses",
         "Air leaves the bags of a baghouse at less than 10 ft/min and enters the outlet duct at thousands of feet "
         "per minute. To the air, that duct entry causes the same losses as the entry into a duct downstream of a "
         "hood. When the vendor lumps this re-entry loss with the filter loss in the pressure loss stated for the "
         "structure, it is accounted for, and no Fhood value should be given for the air-cleaner's exit duct. Most "
         "vendors state only the expected bag loss and leave the other losses to you; in those cases enter an "
         "Fhood value on this screen or on the air-cleaning device screen."},
    };
}

// Because the strings do not vary between calls, the help screen finds the text equal to the one
// it already shows when it re-shows a topic every 2 s, and leaves the box alone. That keeps the
// reader's place in the long topics on airflow and psychrometric data. A text that changed from
// call to call, with a time in it for example, would be set again and lose that place.
std::vector<menus::HelpTopic> AirflowHelpTopics() {
    // Each opening sentence is wrapped in std::string so that kBlankLine, a char pointer, can be
    // added to it; Join then returns a string that is added in turn. The four airflow options are
    // whole paragraphs, so they are joined with kBlankLine: three separators between them and one
    // after the opening sentence. The psychrometric topic is one run of literals and needs
    // neither. Its advice to adjust the humidity ratio by trial and error applies when another
    // variable, such as the enthalpy, is the one to be met.
    return {
        {"Purpose of this screen",
         "This screen is for entering the airflows and psychrometric data of the branch ducts.It is also used to "
         "set the default values of the same variables."},
        {"Commands and controls",
         std::string("The elements on the screen and their functions are as follows:") + kBlankLine +
             Join({"1) A schematic of part of the system. Click on an ID to add or remove the ducts and "
                   "air-cleaners connected to that ID.",
                   "2) The cross shape. Click on the tips of the cross to move through the duct system; a missing "
                   "tip means nothing is connected in that direction.",
                   "3) A command that pops up the menu of choices for the type of airflow input.",
                   "4) A text box for the airflow.",
                   "5) Text boxes for the psychrometric conditions, including temperature, humidity and enthalpy.",
                   "6) The table of entered and computed values."},
                  kBlankLine)},
        {"Inputting airflow",
         std::string("In inputting airflow you have several options:") + kBlankLine +
             Join({"1) Dry air 'corrected' to standard conditions. Use it rarely.",
                   "2) Density including elevation only. The air entering the hood is taken to be at standard "
                   "temperature and 50% relative humidity, so its density differs from standard only through the "
                   "elevation. The airflow in the duct may expand with added heat or humidity, but the minimum "
                   "necessary airflow is not affected: the airflow is set to reach a minimum face or control "
                   "velocity. This option makes the most sense in the vast majority of cases.",
                   "3) Air entering the duct. The goal is a particular airflow through the duct, not through the "
                   "hood: a plausible choice when the aim is to stay below some contaminant concentration in the "
                   "duct.",
                   "4) Based on measured values. For modelling an installed system with measured values; when the "
                   "model is later used to predict the effects of changes, change the airflow basis to one of the "
                   "other options."},
                  kBlankLine)},
        {"Inputting psychrometric data",
         "The text boxes at the bottom left take the psychrometric data. Enter the dry-bulb temperature and one "
         "other variable; from them the program computes the ratio of the mass of water vapour to the mass of dry "
         "air in the duct (unless you enter that ratio) and all other variables. The most reliable second variable "
         "is the humidity ratio. When you use the wet-bulb temperature, the enthalpy or another variable, note the "
         "computed humidity ratio and enter the same value in its text box; if the enthalpy then changes, adjust "
         "the humidity ratio by trial and error until the enthalpy (or the other variable) equals the value you "
         "want."},
        {"Estimate Q for simple hoods",
         "The command button \"Estimate Q  for simple hoods\" leads to another screen, on which you enter "
         "information that estimates the airflow requirements of simple hoods. You may take the recommended values "
         "or not."},
    };
}

// The eight topics take the numbers 0 to 7. The help screen lists entries from 0 up to and
// including g.HelpScreenNumber, so that value has to be 7 for the last topic here to appear, and
// it must follow when a topic is added. The screen has room for 18 entries in all. Titles also
// serve as menu text, where Qt reads a single "&" as the mark of a shortcut letter.
std::vector<menus::HelpTopic> EstimateHelpTopics() {
    // The commands text nests one list in another. Item 1 is typed outside Join so that its five
    // sub-items can follow on the next lines, and the second Join carries on from 2). Each
    // sub-item starts with a tab, "\ta" being a tab and then the letter a; the help screen's tab
    // stops of 720 twips, at 1440 to the inch, indent it by half an inch. In the lists of factors
    // the heading is itself the first piece, so it gets one line end and no empty line: five
    // pieces, four separators.
    return {
        {"Purpose of the estimate airflow screen",
         "This screen helps you determine the airflow requirements of generic capturing and enclosing hoods."},
        {"Commands and controls",
         std::string("The commands and controls include the following:") + kBlankLine + "1) On the main menu:" +
             kNewLine +
             Join({"\ta. Hood type: choose from enclosures and capturing hoods", "\tb. Proximity:",
                   "\tc. Hazard level:", "\td. Disturbance:", "\te. Cross draft:"},
                  kNewLine) +
             kBlankLine +
             Join({"2) Text boxes for the dimensions of the source and of the hood and, for capturing hoods, the "
                   "location of the hood.",
                   "3) A text box for the minimum allowed airflow of the hood.",
                   "4) The \"Use recommended\" button, which sets the minimum allowed airflow to the level "
                   "recommended on this screen."},
                  kBlankLine)},
        {"Information displayed on screen",
         std::string("The following information is displayed on the screen:") + kBlankLine +
             Join({"1) The entered conditions, in a box at the top right.",
                   "2) All entered information, in the table at the bottom of the screen."},
                  kBlankLine)},
        {"Factors affecting the velocity recommendation",
         Join({"Factors affecting the velocity recommendation include:", "1) Hood type", "2) Degree of hazard",
               "3) Degree of disturbance and cross draft velocity",
               "4) Proximity of the source to the users face for enclosing hoods"},
              kNewLine)},
        {"Factors affecting the airflow recommendation",
         Join({"Factors affecting the airflow recommendation include:", "1) Hood type", "2) Size of the hood",
               "3) Recommended velocity", "4) Distance from source for capturing hoods."},
              kNewLine)},
        {"Hood types and where they should be used",
         Join({"There are many exceptions, but this is a helpful guide to when each type of generic hood is used:",
               "1) Benchtop enclosure: whenever possible and the source is small enough.",
               "2) Walk-in enclosure: spray painting, and whenever the source is very large. It is contraindicated "
               "when the worker must work with his back to the air direction while the source is within arm's "
               "reach, above all when crouching over a highly hazardous source.",
               "3) Capturing hood on the table top: seldom a good idea unless the hood is much higher than the "
               "source. Avoid it when the effluent rises from heat (welding, for example).",
               "4) Capturing hood at a 45-degree angle: critical when the source is rising. The angle lets the hood "
               "come much closer to the source and the table without being in the way of the worker on one side "
               "of the table. Use a turntable to rotate the source rather than having the worker reach it from "
               "opposite sides."},
              kNewLine) +
             kBlankLine +
             Join({"Tips:",
                   "1) Capturing hoods should span the greatest width over which the source may release, and the "
                   "hood's width should exceed the distance from the midpoint of the hood face to the furthest "
                   "point of release.",
                   "2) Side baffles plausibly, but not provenly, improve capturing hoods.",
                   "3) It is critical that workers keep capturing hoods within the range for which the airflows "
                   "were selected."},
                  kNewLine)},
        {"Woodworking hoods",
         "For many woodworking hoods the airflow is based on recommended airflows (see the ACGIH manual Industrial "
         "Ventilation). For some it is the area of the duct connection built into the device multiplied by a "
         "'recommended duct velocity', which is not the minimum duct velocity: the latter is based on carrying wood "
         "dust and chips."},
        {"Diptanks",
         "Diptank airflows are obtained by the procedure and recommendations given in the ACGIH manual Industrial "
         "Ventilation."},
    };
}

}  // namespace tml
