/*
 * Holds the help wording of the Quick Inputs screen and looks it up by topic number. The screen
 * builds its Help menu by asking for the caption of each number in turn, and later hands the title
 * and text functions to the shared help display. The number is the only link between caption,
 * title and text, so a topic that is moved or added has to change in all three places. Nearly all
 * the wording is constant; the last topic is a report obtained anew at each request.
 */
#include "screens/quickinput/quickinput_help.h"

#include "engine/warnings.h"
#include "model/store.h"

namespace tml {

namespace {

// The position in this array is the topic number: "Inputting diameters" is entry 6 and pairs with
// case 6 of the text lookup. Too many entries would not compile, but one too few would leave a
// null pointer at the end, which must not be turned into a std::string.
constexpr const char* kCaptions[kQuickInputHelpTopics] = {
    "Purpose of Quick Inputs Screen",
    "Commands and controls",
    "Select catalogue",
    "Select system layout (create systems quickly)",
    "Select dampers",
    "Select filter",
    "Inputting diameters",
    "Inputting SPHreq",
    "Inputting Fhood",
    "Inputting spVtake and spDtake",
    "Problems with inputs",
};

// The compiler joins the adjacent literals into one string, so a piece that continues a sentence
// needs its trailing space, and only \r\n starts a new line.
constexpr const char* kPurpose =
    "Purpose of Quick Inputs Screen:\r\n"
    "This screen creates a system quickly and takes its input values. It creates only simple straight-line "
    "systems: no subsystems, and no junction with more than two ducts upstream. The program supplies the ID "
    "numbers and links the ducts together.\r\n"
    "More complicated systems need the layout screen. A simple system may also be created here and "
    "subsystems added to it on the layout screen.";

constexpr const char* kControls =
    "Commands And Controls:\r\n"
    "The 'Select system' button makes further inputs pop up that specify the simple system to be "
    "created.\r\n"
    "'Select dampers' opens a pop-up menu to choose whether the system is balanced with adjustable dampers. "
    "If dampers are chosen, the program assumes that the system will be balanced with dampers and computes "
    "accordingly. The choice can be changed later, but then either let the program re-assign all duct sizes "
    "or redo them on the schematic screen.\r\n"
    "The table at the bottom both takes and shows the inputs: enter a value by clicking its cell and typing "
    "it. The check boxes below the table show or hide the data on slot hoods, on duct roughness and gauge, "
    "and on psychrometrics.";

constexpr const char* kLayout =
    "Select system layout\r\n"
    "Clicking 'Select system' makes the inputs that specify the simple system pop up:\r\n"
    "'Check if all branches start with flex' makes every branch an upstream section with the roughness of "
    "flexible duct, followed by a downstream section of galvanized duct.\r\n"
    "'Flex is covered wire, not smooth metal' gives the flexible section of each branch the appropriate "
    "roughness.\r\n"
    "'No. branch ducts' increases the number of branch ducts by clicks on its right side; adjust it until "
    "the desired number shows.\r\n"
    "'Create system now' creates the system with that many branches. Use it AFTER the previous inputs: it "
    "replaces (eradicates) any layout already made.\r\n"
    "'Never mind' closes the inputs for flex and number of branch ducts without creating a system.";

constexpr const char* kDampers = "Select whether system airflow distribution will be controlled using adjustable dampers.";

constexpr const char* kDiameters =
    "Inputting diameters:\r\n"
    "This screen assumes that all ducts are round and of 'off-the-shelf' sizes. Enter a diameter by clicking "
    "the appropriate cell of the table at the bottom: type a number or choose one from the pop-up list of "
    "'available' sizes.\r\n"
    "The program's internal list of available sizes may well be more generous than most vendors supply. Go "
    "to the Projects/Defaults menu and select or create a file of the duct sizes sold by the vendor who will "
    "supply the ducts of this system.";

// This text and kFhood describe the same pair of inputs from its two sides, so a changed rule has
// to be reworded in both.
constexpr const char* kSphReq =
    "Inputting SPHreq:\r\n"
    "This screen assumes that an expected hood static pressure (SPH) that must be achieved is given. The "
    "program uses the SPH input to compute the estimated Fhood value, after taking into account the "
    "slot/plenum losses and the hood filter losses (Spother), and uses that Fhood in further calculations.\r\n"
    "Therefore a change of the minimum required airflow changes SPH with it, as it would in a real system.";

constexpr const char* kFhood =
    "Inputting Fhood:\r\n"
    "Either the expected SPH or the Fhood value can be input for a branch duct; the program computes the "
    "other one.";

// Example in inches and feet per minute: a spDtake of 6 has an area of about 0.196 square feet, so
// a spVtake of 4000 gives a Qinput of about 785 cfm. The tabs indent the formula under its
// sentence.
constexpr const char* kTakeoff =
    "Inputting spVtake and spDtake:\r\n"
    "Some vendors in some industries state the airflow requirement of their hoods as the exit duct velocity "
    "from the duct connection (spVtake) and the diameter of that connection (spDtake). When both are input, "
    "the program computes the airflow requirement as\r\n"
    "\tQinput = spVtake * Atake\r\n"
    "\t\twhere Atake is the area of a duct of diameter spDtake.\r\n"
    "Note: a tapered transition downstream of the hood takeoff can change the duct size and duct velocity to "
    "a higher or lower value, e.g. to keep a minimum duct velocity that reduces settling of particulates.";

}  // namespace

std::string QuickInputHelpCaption(int topic) {
    // Numbers outside 0 to 10, such as -1 or 11, give an empty string instead of reading past the
    // array.
    return topic >= 0 && topic < kQuickInputHelpTopics ? kCaptions[topic] : "";
}

std::string QuickInputHelpTitle(int topic) {
    // The two topics without a text are left out of the help screen's list.
    if (topic == 2 || topic == 5) return "";
    // Taking the caption keeps the menu item and the help title in the same words, and passes on
    // its range check.
    return QuickInputHelpCaption(topic);
}

std::string QuickInputHelpText(int topic) {
    switch (topic) {
        case 0: return kPurpose;
        case 1: return kControls;
        case 3: return kLayout;
        case 4: return kDampers;
        case 6: return kDiameters;
        case 7: return kSphReq;
        case 8: return kFhood;
        case 9: return kTakeoff;
        // Asked for at each call, so the text can differ from one showing to the next and should
        // not be stored by a caller.
        case 10: return FnMissingInputsReport(kTrue, kFalse, kFalse);
        // Topics 2 and 5 end here together with numbers out of range; a text given to either also
        // needs its title let through above.
        default: return "";
    }
}

}  // namespace tml
