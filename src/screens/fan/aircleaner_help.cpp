/*
 * Supplies the wording of the air-cleaner screen's help as one ordered list of title and text
 * pairs. The screen's constructor copies the titles into its help menu, and when a topic is picked
 * it passes the list and the topic number on to have the text shown. Titles and texts are tied
 * together only by their position in the list, so the order of the entries is part of the contract
 * with the screen.
 */
#include "screens/fan/aircleaner_help.h"

namespace tml {

// Positions count from zero, so "Inlet duct parameters" is 0 and "Table of values for Fh" is 7,
// the value of kFhTableTopic. Putting in or removing an entry ahead of that one shifts it, and the
// constant must change with it; otherwise the screen would open the Fh table for a different topic
// and show this one's empty text. The pressure formula appears in two topics and should be changed
// in both. With SPfixed 1, SPknown 2 and an airflow ratio of 1.5, an exponent of 2 gives 1 + 2 *
// 2.25 = 5.5, and an exponent of 1 gives 4.
const std::vector<menus::HelpTopic>& AirCleanerHelpTopics() {
    static const std::vector<menus::HelpTopic> topics = {
        {"Inlet duct parameters",
         "The 'inlet' duct is the duct connected to the upstream side of the air-cleaning device. The drawing of "
         "the air-cleaner gives its diameter (Dia), its airflow (Q), its dry-bulb temperature (Tdb) and the ratio "
         "of the mass of water vapor to the mass of dry air (W)."},
        {"Outlet duct parameters",
         "The 'outlet' duct is the duct connected to the downstream side of the air-cleaning device. The drawing "
         "of the air-cleaner gives its diameter (Dia), its airflow (Q), its dry-bulb temperature (Tdb) and the "
         "ratio of the mass of water vapor to the mass of dry air (W)."},
        {"SP across cleaner",
         "The static pressure across the air-cleaner (SPclean) is computed as follows:\r\n\r\n"
         "     SPclean = SPfixed + SPknown * (Qpredicted/Qknown)^KnownExponent,\r\n\r\n"
         "                    where:   x = Known exponent\r\n\r\n"
         "Both airflow values are actual airflows, not levels adjusted to 'standard' conditions.\r\n\r\n"
         "When air passes through very small openings at very low velocity, the exponent approaches 1. Cyclones "
         "and most air-cleaners have high velocities through large openings and an exponent of 2. So the "
         "exponent is 2 for almost everything except filter losses, which have an exponent of 1."},
        {"Fixed SP",
         "FixedSP is the part of the static pressure taken to be independent of the airflow, for example the "
         "static pressure across a pre-filter that is replaced or cleaned when its static pressure reaches a "
         "maximum allowed level."},
        {"Known values of SP, Q, etc",
         "Known values of Q, SP, T and W are used to predict SPclean (leaving out fixed pressure requirements "
         "such as a pre-filter's). The relationship is:\r\n\r\n"
         "            SPclean = SPfixed + SPknown*(Qpredicted/Qknown)^KnownExponent\r\n\r\n"
         "These 'known' values come from vendors or from previous experience. In many cases the pressure across "
         "an air-cleaner is stated from its inlet duct to its outlet duct; in others only for an element inside "
         "it. Baghouses are the outstanding example: their pressure is usually stated across the bags only."},
        {"Toggles: Input values of T and W",
         "The temperature and humidity downstream of an air-cleaning device are generally about those of the air "
         "entering it. Scrubbers raise the humidity and lower the temperature downstream; a desiccator or an "
         "odor absorber lowers the humidity downstream. When the device is expected to change the temperature or "
         "the humidity, check the box 'Input values of T and w' and then click the command button 'Psychr'."},
        {"Toggles: Has duct entry loss",
         "In a baghouse the air in the plenum accelerates from nearly zero velocity to the duct velocity. The "
         "pressure change of passing from the plenum into the duct is exactly that of a duct entry from an "
         "enclosing hood, and is estimated with the same Fh values as a similar hood-to-duct entry. This duct "
         "entry loss belongs to the downstream duct, not to the pressure across the air-cleaner."},
        {"Table of values for Fh", ""},
        {"Psychrometric",
         "The command button 'Psychr' leads to a form for entering temperature and humidity information. That "
         "information applies to the airflow downstream of the air-cleaner."},
        {"Typical static pressures for air-cleaners",
         "A table of typical static pressures and exponents for air-cleaners is at the bottom of the air-cleaner "
         "screen."},
    };
    // The list is built on the first call and lives until the program ends, so the reference stays
    // valid after the return and later calls hand back the same object.
    return topics;
}

}  // namespace tml
