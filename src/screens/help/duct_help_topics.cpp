/*
 * Builds the fixed help texts of the duct, diameter-list and junction screens as pairs of title
 * and text. Each call makes its result anew from literals alone, so the functions depend neither
 * on one another nor on the open project, and may be called in any order. A longer text is put
 * together from runs of literals, the separators kNewLine and kBlankLine, and Join, which sets a
 * separator between pieces but not before the first or after the last. A topic's place in its
 * vector is its number, counted from 0, so the order of the entries matters as much as their
 * wording.
 */
#include "screens/help/duct_help_topics.h"

#include "screens/help/help_text.h"

namespace tml {

using help::Join;
using help::kBlankLine;
using help::kNewLine;

// Within an entry the first string is the title and the second the text. Literals that stand side
// by side are merged by the compiler with nothing put between them, which is why each part of a
// sentence ends in a space before the next part begins. A comma dropped between title and text
// would merge those two in the same way and leave the entry with one string.
std::vector<menus::HelpTopic> ElbowsHelpTopics() {
    // Only the text on inputting elbows is computed at run time, because it holds a paragraph
    // break. kBlankLine is a pointer, not a literal, so it cannot be merged by standing next to
    // one, and two char pointers cannot be added. Wrapping the first run in std::string makes both
    // additions string operations: the first paragraph, then CR LF CR LF, then the paragraph on
    // Fel.
    return {
        {"Purpose of this screen", "This screen allows you to input elbow and duct information."},
        {"Commands and controls",
         "The commands and controls are explained within the specific input tasks (for example, inputting "
         "elbows). The inputs you make are shown in the table at the bottom of the screen. Roughness and gauge are "
         "chosen with horizontal scroll bars; examples of each roughness choice are shown on a command button, and "
         "clicking that button steps through the roughness choices."},
        {"Inputting elbows",
         std::string("For a given ID, input the number of elbows turning through each of 15, 30, 45, 60, 75 and 90 "
                     "degrees. The program computes the total number of elbows of that ID and shows it in the "
                     "table at the bottom of the screen, together with the number of equivalent 90-degree elbows. "
                     "Elbow counts can be input at the top right of the screen or directly in the table.") +
             kBlankLine +
             "Fel is the loss coefficient of a single 90-degree elbow. The table on the screen gives values for "
             "elbows of different radii of curvature and construction (for example, the number of gores or "
             "sections). For a curvature or construction that is not in the table, interpolate between the values "
             "shown."},
        {"Length of duct",
         "The length of a duct is measured along the path of the ID, including the length of its elbows. In "
         "practice the true length of the elbows is almost always ignored, and the length is estimated as if the "
         "elbows had zero length. Length can be input at the top of the screen or directly in the table."},
        {"Duct gauge",
         "The gauge measures the thickness of the duct wall. The nominal duct size is generally the internal "
         "diameter, so the gauge has no effect on the cross-sectional area and thus on the velocity. In the rare "
         "case of a size specified by its outer diameter, the wall thickness makes the internal diameter smaller "
         "than the nominal size: the program then expects either the true internal diameter as the diameter, or a "
         "negative gauge. A negative gauge reduces the diameter only if 'reduce diameter by thickness' is also "
         "toggled on in the toggles screen."},
        {"Duct roughness",
         "The true roughness is the distance between the waves and valleys of the duct surface, but the apparent "
         "roughness is much higher because of the losses at couplings, at the seam and at other imperfections; in "
         "an operating system the friction losses are higher still because of light coatings, wear, dents and "
         "other damage. It is therefore prudent to pick the next value above the nominal surface roughness, "
         "especially for ducts that carry particulates. Ducts that will be substantially coated or partially "
         "plugged are hard to judge: it is better to work hard to prevent that."},
    };
}

// The entry with the empty text must keep index 2, the number the header gives it. A new topic
// placed before it would move the table to index 3, so additions belong after it. The help screen
// decides by the title alone whether to list a topic, so an empty text does not hide one there,
// while an empty title or one starting with "dummy", in upper or lower case, would.
std::vector<menus::HelpTopic> DuctSizeHelpTopics() {
    // Join numbers nothing: "1)" to "10)" are typed into the pieces, and an item put in the middle
    // means renumbering those after it. Each comma inside the braces ends a piece, so a comma left
    // out runs two items together without a compile error. In the list of commands ten pieces take
    // nine separators, and the kBlankLine after the opening sentence makes ten, so every item
    // stands apart with one empty line above it.
    return {
        {"How to use this input form",
         "This is the only place to enter the cross-sectional shape and size of ducts, which may be round, "
         "rectangular or flat oval. The diameter of a round duct is first selected by the program from a list of "
         "available diameters, which can be created or selected from the Defaults menu. The type of airflow input "
         "can also be set here."},
        {"Commands and symbols",
         std::string("The commands and controls are as follows:") + kBlankLine +
             Join({"1) A duct cross-section is drawn at the left, with its dimensions in one or two text boxes "
                   "depending on its shape. For non-round ducts the dimensions are drawn to scale relative to each "
                   "other. For round ducts the program makes the first size selection from the chosen list of "
                   "available sizes; you can override it in the input box. Diameter, or height and width, are "
                   "input in the text boxes next to the cross-section.",
                   "2) 'Toggle Shape': the button below the cross-section toggles it from round to flat oval to "
                   "rectangular.",
                   "3) 'Freeze duct size': inputting the size, or checking the box, 'fixes' it: the program will "
                   "not change it, even with 'Auto selection of duct size' toggled on.",
                   "4) 'Minimum vel = default': resets the minimum velocity requirement of this duct to the "
                   "default value; it does nothing when they are already equal.",
                   "5) 'min V for this id = ': a text box for a minimum velocity particular to this duct.",
                   "6) 'Toggle basis for airflow input': chooses whether the airflow input refers to the density "
                   "of standard air, of the room or of the duct.",
                   "7) 'minQ for this id = ': a text box for the minimum airflow of this branch duct.",
                   "8) The table of values: the input and computed values relevant to this screen.",
                   "9) 'Refresh': recomputes all values and refreshes the display.",
                   "10) 'Select file for diameter list': opens another screen to select or create a list of "
                   "available round duct diameters."},
                  kBlankLine)},
        {"Table of recommended minimum duct velocities", ""},
        {"List of available round duct diameters",
         "Clicking on this command button sends you to another screen where you can select or create a list of "
         "available round duct diameters."},
        {"Non-round ducts",
         "The 'Toggle shape' button changes the cross-section to flat oval, rectangular or round. Round ducts are "
         "superior under the vast majority of conditions."},
        {"Toggle basis for minimum Q",
         std::string("Airflow can be inputted on the basis of:") + kBlankLine +
             Join({"Qstd: the airflow that would exist at standard density.",
                   "Qelev: the airflow entering the hood at a room temperature of 70F or 21C and 50% humidity, "
                   "at an elevation that is not necessarily sea level.",
                   "Qact: the airflow through the duct, considering all density effects.",
                   "Qmeas: the airflow determined from observed duct velocities and the duct's cross-sectional "
                   "area."},
                  kBlankLine)},
    };
}

// Returns a single topic, not a vector, since this screen has just one and shows it in its own
// help box. The braces fill the returned value directly from the title and the joined text. No
// std::string wrapper is needed here, as Join already returns one.
menus::HelpTopic DiameterListHelpTopic() {
    // The paragraphs are joined with kNewLine, so each starts on the very next line with no gap,
    // and the spaces typed at the start of a piece are what sets it off. Join treats a piece of
    // spaces like any other: the last one adds a CR LF and two spaces, so the text ends with a
    // line that looks blank.
    return {"How to use this screen",
            Join({"Using this input menu: this screen opens or creates a file of available round duct diameters. "
                  "That matters because 'off the shelf' sizes are generally much less expensive.",
                  "   When the program selects a duct size, it selects only from the chosen list. Without a "
                  "diameter file it uses its internal list of sizes. Such lists apply only to round ducts, not to "
                  "rectangular or flat-oval ones.",
                  "   To create a new file or modify an existing one, use 'Add new diameter' and 'Remove diameter' "
                  "on the list on the screen until it matches what the vendor provides; along the way use 'save "
                  "as' under 'Diameter Files' on the menu to store it under the file name you want.",
                  "  The 'DoIt' command inserts or removes a diameter that has been input; it applies to no other "
                  "operation.",
                  "  "},
                 kNewLine)};
}

// Button, check box and menu names quoted in these texts are plain characters with no tie to the
// controls. Renaming a control or changing how dampers are balanced leaves the help as it was, so
// both have to be changed together.
std::vector<menus::HelpTopic> JunctionHelpTopics() {
    // The damper topic mixes both separators: kNewLine keeps the items of a list close together,
    // and kBlankLine sets the lists apart from the sentences around them. Its five options take
    // four line ends, its three reminders two, and the three blank-line separators six, so the
    // text holds twelve CR LF pairs. Some wording depends on the lists: "A combination of 3 and 4"
    // points at items by number, and "Remember 3 things" gives the length of the second list, so
    // adding or moving an item means correcting these too.
    return {
        {"Purpose of this screen",
         "This screen takes the entry angles of laterals entering a junction fitting or the taper angle of tapers, "
         "a coefficient for miscellaneous components, and either a 'manual' (individual) damper or the choice to "
         "balance with a booster fan."},
        {"Commands and controls",
         std::string("The commands and controls are as follows:") + kBlankLine +
             Join({"1) Text boxes take Fmisc, the taper angle and the lateral entry angle.",
                   "2) Check boxes switch manual dampers or booster fans on or off, and another check box switches "
                   "whether the program balances all dampers using adjustable dampers."},
                  kBlankLine)},
        {"Information on this screen",
         std::string("The information shown on this screen includes:") + kBlankLine +
             Join({"1) A schematic of the system that shows where you are on the system and lets you move "
                   "elsewhere.",
                   "2) A table of input and computed values at the bottom of the screen."},
                  kBlankLine)},
        {"Fmisc",
         "Fmisc is a catch-all for the sum of all loss coefficients not entered elsewhere. Typical cases are "
         "screens, fire dampers and custom components."},
        {"Lateral or entry angle",
         std::string("The lateral angle is the angle between a straight line drawn through the duct downstream of "
                     "the downstream submain or main and the duct entering the junction fitting at an angle. It is "
                     "almost always 30 or 45 degrees. The entry angle is the angle between a given duct ID and "
                     "that imaginary line: the duct running straight into the downstream duct has an entry angle "
                     "of zero, and the 'lateral' duct an entry angle equal to the lateral angle.") +
             kBlankLine +
             "A symmetrical wye ('pants leg') has two lateral ducts, and the included angle between them is the sum "
             "of the two lateral angles: a 90-degree wye, for example, has two 45-degree laterals."},
        {"Manual dampers/Booster fan",
         std::string("To avoid excess airflow through either duct joined at the upstream side of a junction "
                     "fitting, there are several options:") +
             kBlankLine +
             Join({"1) Accept that one duct will have somewhat excessive airflow.",
                   "2) Install and use adjustable dampers on all branch ducts.",
                   "3) Allow excess airflow through some branches, but use a damper on a few selected branch "
                   "ducts.",
                   "4) Allow excess airflow through some branches, but use a 'booster' fan to reduce the apparent "
                   "resistance of one or two selected branch ducts.",
                   "5) A combination of 3 and 4."},
                  kNewLine) +
             kBlankLine + "Remember 3 things:" + kBlankLine +
             Join({"1) The program re-adjusts the dampers automatically as the system is changed when it balances "
                   "with dampers on ALL branches.",
                   "2) It does NOT re-adjust 'manual' dampers: after changing the system, revisit this screen and "
                   "reconsider the manual damper.",
                   "3) Booster fans are difficult to adjust properly and often ruinous when not adjusted very well. "
                   "The usual problem is excessive energy from the booster fan, which reduces the airflows of the "
                   "branch ducts near it, especially of the next branch immediately downstream. Use booster fans "
                   "reluctantly, if at all."},
                  kNewLine)},
    };
}

}  // namespace tml
