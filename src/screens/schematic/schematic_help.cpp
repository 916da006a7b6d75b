/*
 * Supplies the captions and bodies of the schematic screen's help, both looked up by one
 * zero-based topic number. The screen reads the captions once, while it builds its menus, and
 * hands both lookup functions on when the user opens a topic. Most of the wording is constant and
 * compiled in; the last topic is instead a report made from the model at the moment of the call.
 * Nothing is stored between calls, so the functions can be called in any order.
 */
#include "screens/schematic/schematic_help.h"

#include "engine/warnings.h"
#include "model/store.h"

namespace tml {

namespace {

// The position in this array is the topic number, so moving a title means moving its case in
// SchematicHelpText too. A title too many does not compile, but one too few leaves a null pointer
// at the end, from which SchematicHelpTitle must not build a string.
constexpr const char* kTitles[kSchematicHelpTopics] = {
    "Purpose of this input window",
    "Symbols, controls, and commands",
    "Modifying the schematic to match your system",
    "Viewing previous inputs directly on schematic",
    "View efficiency of distribution",
    "Tweak duct sizes",
    "Set or remove plenum ranges",
    "Removing some inputs",
    "Warnings about missing inputs",
};

// List items are indented by three blanks; lines end with CR LF.
constexpr const char* kPurpose =
    "This screen serves several purposes:\r\n"
    "   1) creating a schematic of the system to be installed or modified;\r\n"
    "   2) viewing the schematic to check that the ducts are linked correctly;\r\n"
    "   3) viewing inputs directly on the duct they belong to;\r\n"
    "   4) viewing the efficiency of the airflow distribution;\r\n"
    "   5) viewing duct velocities as a percentage of their minimum values;\r\n"
    "   6) 'tweaking' duct sizes for a better airflow distribution;\r\n"
    "   7) setting plenum ranges;\r\n"
    "   8) removing or reversing certain input values.\r\n"
    "The other items of the Help menu explain each of these options and what the controls of the screen "
    "are for.";

// The compiler joins adjacent literals into one string, so a piece without CR LF runs on into the
// next and needs its own blank at the joint. The percent signs are single because the text is
// returned as it stands; passing it through a printf-style format would garble names such as
// %Qmin.
constexpr const char* kControls =
    "The controls of this screen:\r\n"
    "   1) Zoom (bottom left) enlarges or reduces the schematic.\r\n"
    "   2) Pan (bottom left) moves the schematic, uncovering the parts of it that do not fit the screen at "
    "that magnification.\r\n"
    "   3) 'Refresh' recomputes all values from the latest inputs and updates everything displayed.\r\n"
    "   4) The input table near the bottom accepts most inputs. It does not scroll to other IDs, but the ID "
    "can be changed to its left or by selecting the ID on the schematic.\r\n"
    "   5) At the bottom, %Qmin and %Vt of the active ID (the one in the middle of the data at the bottom) "
    "are shown. %Vt is the ratio of the predicted final velocity to the minimum velocity of that ID; %Qmin "
    "is the ratio between the minimum airflow and the predicted final airflow of the same duct. The program "
    "does not let %Qmin fall below 100%; its upper limit depends only on the ratios of the resistances in "
    "the system. With dampers toggled on for balancing (Toggles screen) all values are 100%; otherwise at "
    "least one branch, usually exactly one, has 100% and all others more. The %Qmin at the fan, shown on the "
    "same line, measures how well the airflow is distributed: high values (e.g., greater than 110-120%) mean "
    "a poor distribution, and duct sizes should be changed to bring the fan's %Qmin as low as practicable.\r\n"
    "   6) The 'Action' menu creates simple systems and controls dampers, duct sizing and the like.\r\n"
    "   7) 'HideTableColumns' chooses which columns the input table shows.";

// These items state rules that other code carries out, such as which ducts can be disconnected or
// renumbered. A change to those commands has to be repeated here by hand, since nothing ties the
// two together.
constexpr const char* kModifying =
    "Making the schematic match your system:\r\n"
    "   1) The program starts with a 4-branch system; the Action menu can start a system with any number "
    "of branches. Each branch may start with a 'flexible duct' or not. To the program this only means that "
    "each branch consists of two ducts joined by a transition: neither has to be flexible, either may be, "
    "their diameters may be equal or different, and diameters are set later.\r\n"
    "   2) The program generates only 'straight-line' systems, not whole subsystems. For a system with "
    "subsystems, change the schematic by 'inserting' and 'connecting' additional ducts and 'disconnecting' "
    "unneeded ones. Click the box that holds a duct's ID to change it.\r\n"
    "   3) 'Disconnect' removes branch ducts only. Any duct with no other duct upstream is a branch with a "
    "hood; inserting or connecting a duct upstream of it makes it a submain.\r\n"
    "   4) 'Connect' specifies the ducts joining upstream of the clicked duct (e.g., Submain 110): 1, 2 or "
    "3 of them. The 'collinear' duct runs straight into the clicked duct; upstream left and right are "
    "laterals. Connect can also substitute an upstream duct: with Branch 5 upstream left, clicking upstream "
    "left and entering 8 brings in Branch 8 and removes Branch 5 from the schematic.\r\n"
    "   5) 'Insert' places a single duct between two others. To split Submain 120 in two, insert duct 121 "
    "'downstream' of it. Inserting 'upstream' of a submain places the new duct upstream instead, so that a "
    "collinear Branch 10 would be split into Branch 10 and duct 121; hence it is nearly always best to "
    "insert downstream of a duct.\r\n"
    "   6) A duct can be converted into an air-cleaner. An air-cleaner cannot be connected directly to a "
    "junction or to another air-cleaner, nor be the last duct downstream of the fan. To get around these "
    "restrictions, insert two ducts and convert the appropriate one.\r\n"
    "   7) Disconnecting a duct does not delete the information input for it.\r\n"
    "   8) The ID of any duct can be changed except those connected to the inlet and outlet of the fan; the "
    "fan's ID cannot be changed either.";

}  // namespace

// Depends on the number alone and not on the model, which lets the screen call it from its
// constructor before any project is shown.
std::string SchematicHelpTitle(int topic) {
    // Both bounds are tested before the array is read: 8 gives the last title, while -1 and 9 give
    // an empty string.
    return topic >= 0 && topic < kSchematicHelpTopics ? kTitles[topic] : "";
}

// Returns a fresh string on each call, so the caller owns the text and may keep it.
std::string SchematicHelpText(int topic) {
    switch (topic) {
        case 0: return kPurpose;
        case 1: return kControls;
        case 2: return kModifying;
        // Written from the count, so this is case 8 while there are 9 topics. Raising the count to
        // 10 would move the report to topic 9, and its title must then stay last in kTitles. The
        // report is made anew on each call, so two requests can differ once inputs have been
        // entered.
        case kSchematicHelpTopics - 1: return FnMissingInputsReport(kTrue, kTrue, kFalse);
        default: return "";
    }
}

}  // namespace tml
