/*
 * Builds the help texts of the measured-data screens as ordered lists of topics, each a title
 * paired with one body string. Nothing is stored between calls: every call makes a new list that
 * the caller owns and may change. The measured-values screen fetches its list once, in its
 * constructor, and hands it to the menu code, so a later change to a list does not reach a screen
 * already built. The acquisition list is cut from the measured-values list, so an edit to the
 * shared topics shows in both. The comparison topics and their captions are two separate lists
 * that agree by position alone.
 */
#include "screens/measured/measured_help.h"

#include <string>

namespace tml::measured {

namespace {

// A std::string and not a char pointer, because the bodies below join literals with +: "text" +
// kNewLine + "text" compiles only while one side of each + is a std::string. Both constants may be
// set up at run time before main, so the functions below should not be called from another file's
// static initialiser.
const std::string kNewLine = "\r\n";
// Two line ends in a row: the first closes the current line, the second leaves one empty line
// before the next paragraph.
const std::string kBlankLine = "\r\n\r\n";

}  // namespace

// The order is part of the contract: "Action menu" must stay last, since AcquisitionHelpTopics
// drops the last entry whatever its title. With a seventh topic added after it, the acquisition
// screen would lose the new topic and show "Action menu" instead. Within a body, neighbouring
// literals are joined before any + is applied and nothing is put between them, so a piece that
// breaks in mid-sentence needs its own trailing space. Control captions quoted in the text, such
// as 'Use Fcorr values in system calculations', are plain copies and have to be changed by hand
// along with the control.
std::vector<menus::HelpTopic> MeasuredValuesHelpTopics() {
    return {
        {"Purpose of this screen",
         "This screen is for inputting values measured on an operating system, in order to build a model of the "
         "system that is more accurate than one made from published loss coefficients."},
        {"Information shown on this screen",
         "The commands and controls are as follows:" + kNewLine +
             "1) Text boxes for the average velocity, duct size, SPH and SPend of branches, and for the duct size "
             "and SPend of submains and mains." +
             kNewLine +
             "2) 'Compute Fcorr values using measured values now': this makes the program compute corrections "
             "(Fcorr) from the latest inputs. You can do this as often as you like, but it is critical to do it "
             "once after all inputs are made and corrected, and it must NOT be left on once you start CHANGING "
             "the system from what was observed." +
             kNewLine +
             "3) 'Use Fcorr values in system calculations': the Fcorr values are used to predict the effects of "
             "changes to an installed system, balancing with dampers included." +
             kNewLine +
             "4) 'Toggle shape': this command button toggles the duct's cross-section among round, rectangular "
             "and flat oval."},
        {"Information on this screen", "The screen shows a table of inputted and computed values at its bottom."},
        {"Measuring velocities and pressures",
         "Measuring velocities and pressures is covered at length in a separate chapter of the manual. Accurate, "
         "useful measurements are possible even under 'poor' conditions when its recommendations are followed."},
        {"Inputting duct size and shape",
         "When an existing system is modelled it is critical to input the actual duct size and shape, NOT the "
         "size and shape you wish it had, using the tools on this screen." +
             kBlankLine +
             "1) A duct cross-section is drawn at the right with its dimensions in one or two text boxes, "
             "depending on its shape. For non-round ducts the dimensions are drawn to scale relative to each "
             "other. For round ducts the program makes the first choice of size from the selected list of "
             "available duct sizes, and you can override that choice in the input box. Type the diameter, or the "
             "height and width, in the text boxes next to the cross-section image." +
             kNewLine +
             "2) 'Toggle Shape': the command button below the cross-section toggles the cross-section from round "
             "to flat oval to rectangular."},
        {"Action menu",
         "The two actions are: 1) acquire measured values and 2) evaluate measured values." + kBlankLine +
             "Acquire measured values leads to a screen that takes measured values directly into the program. The "
             "alternative is the TmMeas program, from which you export a file that this program can import." +
             kBlankLine +
             "Evaluate measured values leads to a screen where imported or inputted values are evaluated. An "
             "imported TmMeas file may be the wrong file, and the system may have been altered so that the system "
             "in this program and the one in TmMeas differ. This option lets you examine the duct connections and "
             "see which differ." +
             kBlankLine + "Some acquired values may also be incorrect or otherwise suspect."},
    };
}

// Works on its own copy, so dropping a topic here leaves the measured-values list whole: six
// topics come in, five go out. The removal goes by position and needs a list that is not empty,
// because pop_back on an empty vector is undefined; the fixed list above guarantees that.
std::vector<menus::HelpTopic> AcquisitionHelpTopics() {
    std::vector<menus::HelpTopic> topics = MeasuredValuesHelpTopics();
    topics.pop_back();  // no Action menu here
    return topics;
}

// Entry n here belongs to caption n of ComparisonHelpCaptions, so a topic added, removed or moved
// needs the same change there. Entry 3, counted from 0, is "Checking TmMeas file validity" here
// and "Checking TmMeas duct connections" there. The menu command named in the text, 'Accept
// imported values', is a literal copy too.
std::vector<menus::HelpTopic> ComparisonHelpTopics() {
    return {
        {"Purpose of this screen.",
         "This screen evaluates the data imported from TmMeas, an auxiliary DOS program included in the Tarmelo "
         "package."},
        {"Commands and controls on this screen.",
         "The commands and controls are as follows:" + kNewLine +
             "1) The table on the screen does not allow inputs. It is there for comparisons, only." + kBlankLine +
             "2) In the menu, 'Accept imported values' lets you decide which imported values to accept, if any."},
        {"Using TmMeas and Tarmelo together",
         "Procedure:" + kBlankLine + "1) Open or create the Tarmelo file." + kBlankLine +
             "2) Once all ducts are connected, use 'export' under the File menu to TmMeas.exe." + kBlankLine +
             "3) In TmMeas, take measurements of SPH, SPend and Vmeas for every branch duct, then measure SPend "
             "for each submain and main duct." +
             kBlankLine + "4) In TmMeas, choose 'export' back to Tarmelo." + kBlankLine +
             "5) In Tarmelo, choose 'import' in the File menu for the file exported by TmMeas." + kBlankLine +
             "6) On this screen, check whether the data are valid."},
        {"Checking TmMeas file validity",
         "Checking imported duct connections for validity:" + kNewLine +
             "1) Compare the lists of ID numbers of the Tarmelo file and of the TmMeas file in the table. More "
             "than a few mismatches suggest files of two different systems." +
             kBlankLine +
             "2) If only a few differ, look at the columns of the collinear, upleft and downright duct "
             "connections, which refer to the ducts just upstream. If they connect to different ducts, the two "
             "files may describe two different systems, or the same system before and after ducts were added or "
             "removed." +
             kBlankLine +
             "In the latter case the data may be usable, but the model will depend on published loss "
             "coefficients. When branches were added or removed, the submains immediately downstream of the "
             "changed branch are suspect: small Fcorr values then do not matter, while large ones may stand for "
             "real obstructions or for artefacts of the different upstream ducts."},
        {"Checking TmMeas measured values validity",
         "Checking imported measured data for validity:" + kBlankLine +
             "Once you are satisfied that both systems have the same duct connections, look at the actual SPH, "
             "SPend and Vmeas values under the TmMeas columns. If they look reasonable, choose 'Accept imported "
             "values' in the menu at the top." +
             kBlankLine +
             "Note: on the 'Input Measured Values' screen any value accepted from TmMeas can be changed, provided "
             "there is a valid basis for the substitute." +
             kBlankLine +
             "For example, a value re-taken today may differ from yesterday's without the older value being "
             "wrong, since something in the system may be different today, and the new value may not fit with "
             "the other values taken yesterday, which leads to errors in the computations up- and downstream of "
             "that point." +
             kBlankLine +
             "However, when nearby values match yesterday's and the suspect value does not, today's values may "
             "confidently be substituted."},
    };
}

// Only entries 2 and 4, counted from 0, read the same as their topic titles; entry 0 differs by
// just a full stop. A caption therefore cannot be used to look up its topic by text, only by
// index, and both lists must keep the same length of five.
std::vector<std::string> ComparisonHelpCaptions() {
    return {"Purpose of this screen", "Controls and commands on this screen", "Using TmMeas and Tarmelo together",
            "Checking TmMeas duct connections", "Checking TmMeas measured values validity"};
}

}  // namespace tml::measured
