/*
 * Supplies the wording that the navigation screen shows: one long introduction and a numbered set
 * of help topics, each a title with a paragraph. The wording sits in constant tables, and the
 * functions at the end turn table entries into strings for the caller. The introduction goes to
 * the screen's read-only text box, which swaps the CR LF pairs for plain line feeds before showing
 * it. Titles are read when the screen is built, to fill its Help menu, and titles and paragraphs
 * together when help is asked for. One topic has no fixed paragraph, so its text is worked out
 * from the model at the moment of the call.
 */
#include "shell/begin_texts.h"

#include "engine/warnings.h"

namespace tml {

namespace {

// The introduction, one entry per line; the lines are joined with CR LF.
constexpr const char* kIntroductionLines[] = {
        "If you are not sure what to do, read the following. When finished, click on the 'Show Navigation screen' radio button at the bottom to reveal the screen underneath.",
        "",
        "Tarmelo can be confusing if you don't understand a few things about how it works (especially item 3 & 5 below): ",
        "",
        "   LAYOUT (Creating the system of ducts)",
        "\t1) You can have the program generate layouts of simple duct systems at the ",
        "\t    the Schematics screen. At the same screen, you can modify the simple system ",
        "\t    to make it complex or you can choose to create a duct system from the default ",
        "\t    simple duct system. ",
        "\t2) You can go back to the Schematic menu and change the layout of the system ",
        "\t    at any time. ",
        "\t3) You identify whole branches, submains, and mains with interger ID numbers. ",
        "\t    You do NOT give IDs to individual elbows, hoods, or other components. However, ",
        "\t    If a branch, submain, or main has within it runs of duct with different roughness ",
        "\t    (e.g., flexible and galvanized) or different diameters you would assign a ",
        "\t    different ID to each section of different materials or diameters.",
        "",
        "   Inputing duct information",
        "\t4) You can input almost all design data on the QuickInputs screen or you can go ",
        "\t    to custom screens to input different sets of values (e.g., minimum airflow, ",
        "\t    duct sizing, hood losses, etc.). The custom screens offer more help than the ",
        "\t    QuickInputs screen.",
        "\t5) With a few exceptions, you can do things in any order you want. You can ",
        "\t    change your inputs as often as you like without starting over.",
        "\t6) There is no 'undo' function (sorry).",
        "\t7) You can change the unit system as often as you like.",
        "",
        "Item number 5 is both a blessing and a source of confusion. It is good that order of data entry is irrelevant: the program need not and does not force you to follow a linear sequence of steps. That means you have few 'gotchas' and you never have to start over on anything. Just change what you don't like and the program will take care of the rest. ",
        "   The problem with this freedom of choice is that it is not clear what you should do next. When you are familiar with the program, that should not be a problem. However, when you are new to any task, more choices means more confusion. ",
        "   To make it easier to get started, the program opens with the Navigation screen (the one you are on now). It also opens the text you are now reading. When you are finished reading it, simply click on the 'Show Navigation screen' radio button on the bottom and this text will disappear. You then will see the Navigation screen commands. ",
        "   Before discussing the commands on the Navigation screen, we want to make you sure understand that you can design a system without using the Navigation screen in any way. On the other hand, if you do follow the progression of commands on this screen, they will send you to each of the parts of the program you need to design an optimal system. ",
        "",
        "The Navigation screen is divided into four sections:",
        "\tA. 'Steps in creating a new system': Note that its step 3 has two options:",
        "\t    i. Create simple systems automatically at the Schematic screen",
        "\t   ii. Create a more complex system by modifying the simple one",
        "\tB. 'Steps in inputting system data': Note that its step 1 has two options:",
        "\t    i. Enter data using custom screens for each type of data entry",
        "\t   ii. Enter data all on one screen (QuickInputs)",
        "\tC. 'Optimizing and evaluating'",
        "\tD. 'Last steps'",
        "",
        "When you click on a command button, the program will send you to the appropriate destination screen. Do what you need to do on the destination screen, then click on 'Return to Navigation' in the bar menu. Continue until you have done every step.",
        "",
        "If you wish to revisit some inputs or the layout, simple choose to go back to the relevant screens again and do what you wish at each one.",
        "",
        "      [ If you are finished reading this material, click on the radio button below ",
        "                        to activate 'Show Navigation screen'. ]",
};

// One help topic, whose number is its position in the table below, so moving an entry changes
// which text a given topic number brings up. The last position matters most: the Warnings step
// asks for topic kNavigationHelpTopics - 1, which is 9, and expects the missing-inputs report
// there. Both pointers refer to string literals, which live as long as the program, so nothing has
// to be freed. Only the paragraph may be null; the title is turned into a string without a test. A
// table with fewer entries than kNavigationHelpTopics would still compile and leave null titles at
// its end, so the constant and the entries have to change together.
struct HelpTopic {
    const char* title;
    const char* paragraph;  // nullptr: the report of missing inputs
};

// The titles are the captions of the screen's Help menu topics.
constexpr HelpTopic kHelpTopics[kNavigationHelpTopics] = {
    {"Purpose of the Navigation screen",
     "Purpose of Navigation screen: Everything on this screen can be done using the drop-down menus at the top of each screen. However, you may find it helpful, especially at first, to use the commands given here in the order listed. After setting Defaults, you may wish to go to the Schematic Screen to Action/Create.. and let Tarmelo create much of the system layout. You can make nearly all inputs in QuickInputs. "},
    {"Commands and controls",
     "Commands And Controls: By clicking on the command buttons you make Tarmelo do whatever the labels say the button does.Mostly, the commands will send you to other screens to input specific information. Note that the caption of the command button will include the word 'done' when you have used it."},
    {"Information displayed on screen",
     "The information included on the screen includes the name of the file you are working on. In addition, when you have clicked on a command button, it will display the word 'done' on it afterwards, letting you know which items you have yet to do."},
    {"'Steps in creating a new system'",
     "The box to the left lists the steps to creating a new system and the commands to click to make it happen. There are two ways to do this: \r\n\r\n\t1. Create the duct connections using the Schematic menu\r\n\r\n\t2. 'Go to Defaults': changing the default airflow, minimum duct \r\n\t     velocity, and loss coefficients to match the most frequent values that will appear in your system \r\n\t     can sharply reduce the number of values you have to enter for individual ducts. \r\n\t     In addition, you must enter the altitude here.\r\n\t3. 'Go to Toggles': at the Toggles screen, you can change the way Tarmelo works, including whether the system is balanced using dampers. "},
    {"Should you use the Quick Inputs screen instead of Layout?",
     "Using the QuickInputs screen, you can have Tarmelo generate a simple duct system for you. By simple, we mean that the system will have: \r\n\r\n\t1. One air-cleaner device, and it will be just upstream of the fan. \r\n\t2. A simple layout of branches and submains. \r\n\t    Each branch will come off the junction fitting in the same direction, \r\n\t    a layout that is common when the main line is against a wall or other \r\n\t    barrier so that lateral can only extend to the opposite side. \r\n\t3. No 'subsystems.'  A subsystem exists anytime two submains both \r\n\t    enter the same junction fitting. \r\n\r\nThe Schematic screen lets you create a system with any level of complexity. You can create systems that have:\r\n\t1. Air-cleaners up or downstream of the fan.\r\n\t2. Up to 10 air-cleaning devices.\r\n\t3. Subsystems joining to subsystems that join to subsystems, etc.\r\n\t  The system can be as complex as you need.\r\n\r\nNote that you may wish to have Tarmelo generate a simple system, then use the Schematic screen connection options to create subsystems on that system. "},
    {"'For each item below' (i.e., inputting airflow, loss coefficients, etc.)",
     "The middle box helps you keep track of whether you have inputted all of the data on the component parts of the system, including the minimum airflow required for each branch duct, duct length, number of elbows in each duct, and and loss coefficients for the elbows, hood entries, etc. "},
    {"Optimizing and evaluating",
     "The box to the right reminds you to 'optimize' the duct system. Clicking on the 'Go to Schematic' button sends you to a screen that is setup to help you 'tweak' duct size selections to achieve the best possible distribution of airflow. Of course, if the system is balanced with dampers, this step is not necessary. The Schematic screen also helps you design plenum systems, and it helps you review duct velocities.\r\n\r\nThe Output Tables screen allows you to review all of your inputs and to see the effects of those inputs."},
    {"Last steps: front cover info, saving files, and printing reports",
     "When you are satisfied with your design, it is time to print it out. You should be saving the file to disk periodically as you go along, but you want to be certain you do so at this point. "},
    {"What is not covered on this screen?",
     "The two most important things not covered here are plenum system design and use of measured values to model systems. Both should be done only after you have developed reasonable facility with the program. Both are explained in the manual. "},
    {"Problems with your inputs",
         nullptr},
};

}  // namespace

// Builds the whole introduction afresh on each call and keeps no copy. The screen calls it each
// time it switches to the getting-started view, and the result depends on nothing but the table.
std::string GettingStartedText() {
    std::string text;
    // A flag marks the first entry, rather than a test for empty text, because entries may
    // themselves be empty. If the table began with an empty line, a test on the text would drop
    // the separator after it and lose that line.
    bool first = true;
    // The array takes its length from its entries, so this loop follows when lines are added or
    // removed.
    for (const char* line : kIntroductionLines) {
        // The separator goes in front of each entry but the first, so n entries get n - 1
        // separators and the text ends without a line break. The entries "a", "" and "b" would
        // give a, CR LF, CR LF, b: the empty entry becomes a blank line.
        if (!first) text += "\r\n";
        // Entries are added unchanged, with their leading tabs and spaces. The indentation of the
        // numbered items therefore depends on the tab stops that the screen sets on its text box,
        // 720 twips apart.
        text += line;
        first = false;
    }
    return text;
}

// The topic must lie in 0..9, as the index is not checked here. The screen's constructor collects
// the titles in rising order from 0, which keeps a title's place in that list equal to the number
// its paragraph is looked up by.
std::string NavigationHelpTitle(int topic) { return kHelpTopics[topic].title; }

// Takes the same unchecked range as the title function and is handed on together with it when the
// screen shows its help, so both must number the topics alike. For topics 0 to 8 the answer is
// fixed; for topic 9 two calls can differ if the inputs changed in between.
std::string NavigationHelpParagraph(int topic) {
    // The last topic reports the inputs still missing, as the model stands
    // now.
    const char* paragraph = kHelpTopics[topic].paragraph;
    // The null pointer alone selects the report, not the topic number. Topic 0 returns its table
    // text, while topic 9 finds nullptr and calls the report function. Giving topic 9 a literal
    // paragraph would silently switch the report off, both in the Help menu and for the Warnings
    // step.
    return paragraph ? paragraph : FnMissingInputsReport(kTrue, kTrue, kFalse);
}

}  // namespace tml
