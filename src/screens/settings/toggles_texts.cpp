/*
 * Supplies the words of the toggles help as pairs of title and text, both looked up by the same
 * topic number. Titles come from a table, texts from a switch, and the long text of topic 2 is put
 * together by a helper of its own. The functions return new strings and change no state, so they
 * can be called in whatever order suits the caller. The position of a title in the table and the
 * case number of its text have to agree, since nothing else links them.
 */
#include "screens/settings/toggles_texts.h"

namespace tml {

namespace {

// These are std::string objects and not bare literals so that + can join them to the pieces of
// text around them; two literals cannot be added with +.
const std::string kNewLine = "\r\n";
const std::string kBlankLine = "\r\n\r\n";

// The order is the topic number: entry 2, "Use measured values", belongs to case 2 of
// TogglesHelpText. A new topic needs a larger kTogglesHelpTopics, a title here and a case there.
// With the count raised but no title added, the last entry would be a null pointer, from which no
// std::string can be made.
const char* const kTitles[kTogglesHelpTopics] = {
    "Purpose of Toggles Screen",
    "Commands and controls",
    "Use measured values",
    "Automatic duct sizing",
    "Dampers on branch ducts",
    "Gauge can reduce internal diameter",
    "Junction pressure method",
    "Static pressure affects density",
    "SPend used for density calculations",
    "Target velocity changes with density",
};

// Neighbouring literals are merged by the compiler before + is applied, so breaks appear only
// where kNewLine or kBlankLine is written. The five expected inputs follow each other on single
// lines, while the measured values have a blank line between them. A tab starts each list entry
// and also the closing paragraph, which marks them as indented pieces.
std::string MeasuredValuesText() {
    return "With this option selected, the program goes from designing new duct systems to re-designing an "
           "installed system. When it is off, the program expects the following inputs:" +
           kBlankLine + "\tminimum airflow" + kNewLine + "\tminimum velocity" + kNewLine +
           "\texpected temperature and humidity" + kNewLine + "\tdescription of the system (elbows, length, etc.)" +
           kNewLine + "\tloss coefficients for components" + kBlankLine +
           "With the toggle on, the program expects measured values and uses them to determine the actual flow "
           "resistances of the system. It compares these with the resistances it derives from the loss "
           "coefficients you entered and computes the differences as Fcorr values. The Fcorr values are then "
           "added to the sum of the loss coefficients from table values, which gives a model more accurate than "
           "published table values alone. The measured values it uses:" +
           kBlankLine + "\tmeasured average velocity, duct size, temperature, humidity" + kBlankLine +
           "\tmeasured hood static pressures and SP at the ends of each duct" + kBlankLine +
           "\tOnce you toggle modelling off again later, the improved model predicts the effects of changes you "
           "make to the installed system.";
}

}  // namespace

// The topic indexes the table directly, so it must lie between 0 and kTogglesHelpTopics - 1, that
// is 0 to 9.
std::string TogglesHelpTitle(int topic) { return kTitles[topic]; }

// Unlike the title lookup, this accepts numbers outside 0 to 9 and answers them with an empty
// string through the default case. A topic that has a title but no case here would therefore show
// up as an empty text, not as an error.
std::string TogglesHelpText(int topic) {
    switch (topic) {
        case 0:
            return "The toggles screen changes how the program works. The other help items explain each option.";
        case 1:
            return "Click on a check box to tick it or to clear it. When it is ticked, the toggle makes the program "
                   "act as its help item describes.";
        case 2: return MeasuredValuesText();
        case 3:
            return "The program always selects a size for a duct at first. With this option on, it keeps changing "
                   "duct sizes to meet changed inputs, as long as the size of that duct has not been individually "
                   "'fixed'.";
        case 4:
            return "Dampers adjust more precisely the share of the total airflow that goes to each branch duct. "
                   "Toggling this on forces dampers on the branches where they are needed. You can change this "
                   "choice at any time; but when the program has been prevented from changing duct sizes, the sizes "
                   "may no longer be the best ones after switching to or from dampers, so review the duct sizes "
                   "after switching either way.";
        // An example of the rule in this text: a nominal size of 10 with a gauge 0.05 thick, in
        // the same unit, leaves an internal diameter of 10 - 2 * 0.05 = 9.9.
        case 5:
            return "The nominal size of a duct is almost always based on its internal dimensions, and the gauge is "
                   "then irrelevant to the flow inside the duct. In the rare cases where the size is based on the "
                   "outer diameter, the program should compute the internal diameter as the nominal size minus "
                   "twice the thickness of the gauge.";
        case 6:
            return "The junction coefficients of current and older editions of the manual Industrial Ventilation "
                   "were made up as a temporary expedient 50 years ago and have no experimental or theoretical "
                   "basis. They are incorrect and always produce errors: typically small in dust-control systems, "
                   "where duct velocities stay close to a minimum value, but substantial in plenum systems. The "
                   "author's coefficients and models were derived from a large set of experimental data, rest on a "
                   "solid theoretical model and were published in peer-reviewed research journals; they should be "
                   "used for design. You may nevertheless switch to the IVM method.";
        case 7:
            return "Much of current ventilation practice (not this program's) rests on methods from the days of "
                   "slide rules, with short cuts such as ignoring 'small' deviations from standard density. Their "
                   "effects add up and accumulate into substantial errors. The program treats densities correctly "
                   "unless this option is switched off, which you should not do. The option exists only to present "
                   "results to people who know the calculation procedures but do not understand density effects: "
                   "switching it off gives erroneous results that meet their expectations; once they are satisfied, "
                   "switch the toggle back on to get correct solutions.";
        // The two choices described here, in numbers: with a static pressure of -2 at the hood and
        // -4 at the end of the duct, the ordinary average is -3, while the ticked box takes -4.
        case 8:
            return "The program cannot know the pressure through each elbow and straight length of a duct, so it "
                   "estimates pressures and flows with an average value applied throughout the duct. Ordinarily it "
                   "uses the average of the static pressure at the hood and at the end of branch ducts. This check "
                   "box computes density with the pressure at the end of the duct instead. The choice seldom makes "
                   "a significant difference; the option serves the author's research, as it allows more accurate "
                   "determinations of resistance in some cases.";
        case 9:
            return "Is a higher velocity needed to carry particulates when the air is less dense? In the author's "
                   "opinion likely not, but this check box lets the minimum velocity vary with density.";
        default: return "";
    }
}

}  // namespace tml
