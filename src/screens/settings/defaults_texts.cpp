/*
 * Serves the help of the defaults screen from one topic number, 0 to 15, which selects a title and
 * either a help text or the name of a reference-table screen. A caller can ask DefaultsHelpTable
 * first: a name means the topic is a table, while "" for a known topic means DefaultsHelpText has
 * the words to show. The title array and the two switches are tied only by that number, so adding
 * or moving a topic means changing them together with kDefaultsHelpTopics. Each answer is a new
 * string built from constants, with no state kept between calls.
 */
#include "screens/settings/defaults_texts.h"

namespace tml {

namespace {

const std::string kNewLine = "\r\n";
// Ends a paragraph and leaves one empty line before the next. Being a std::string, it also makes
// the + chains below compile: neighbouring literals are merged first, and two bare literals cannot
// be added with +. It is constructed during static initialization, so no static initializer of
// another source file may ask for these texts.
const std::string kBlankLine = "\r\n\r\n";

// The position is the topic number, counted from 0: "Elbow coefficient", the eighth entry, is
// topic 7, which DefaultsHelpTable maps to frmFelTables. One title too many does not compile, but
// one too few leaves a null pointer in the last place, from which DefaultsHelpTitle cannot build a
// string.
const char* const kTitles[kDefaultsHelpTopics] = {
    "Uses of this screen, including OverRide",
    "Commands and symbols",
    "Select Qinput basis",
    "Target duct velocity",
    "Psychrometrics",
    "Hood entry losses",
    "Slot entry coefficient",
    "Elbow coefficient",
    "Length of duct",
    "Junction lateral angle",
    "Gauge of duct",
    "Roughness of duct",
    "File name for list of available ducts",
    "Upstream and downstream offsets",
    "Altitude table",
    "Building pressure",
};

// The warning that over-writing cannot be undone is given again under topic 1, so a change in how
// the boxes behave has to reach both texts.
std::string UsesText() {
    return "The inputs on this screen set or change the initial values of user inputs such as loss coefficients "
           "and minimum velocity. Most ducts of a system share the values of several parameters, far more likely "
           "than not, and setting them here saves much input time." +
           kBlankLine +
           "The program has initial defaults, which you can change at any time. A changed default does not affect "
           "inputs already entered, only ducts not yet connected to the system. So defaults are best set before "
           "the whole system is laid out; otherwise entering all values that differ from the built-in defaults "
           "takes somewhat longer." +
           kBlankLine +
           "The 'OverRide' check boxes apply a newly entered default to the ducts already in the system: when you "
           "click one, its default value is applied to all ducts, those connected now and those connected later." +
           kBlankLine + "Note that you cannot 'undo' changes made when you check the 'OverRide' box.";
}

// The item numbers are typed into the literals, so inserting a basis means renumbering those after
// it by hand. Room temperature is given in both units because the text does not follow the active
// unit system: (70 - 32) x 5 / 9 = 21.1.
std::string BasisText() {
    return "As the 'Qinput basis' command button shows, there are 4 bases for entering airflows. Select the one "
           "most relevant to this system." +
           kBlankLine +
           "\t(1) Standard, dry air: the airflow that would exist if the minimum airflow were desiccated and the "
           "duct were at room temperature (70F, or 21.1C). This is often done, but it is not at all clear that the "
           "extra airflow this strategy often requires is necessary." +
           kBlankLine +
           "\t(2) Elevation, room temperature with dry air: assumes that a particular control velocity is wanted "
           "and that the air entering the hood is otherwise standard. Usually the best choice." +
           kBlankLine +
           "\t(3) Density conditions in the duct, not the hood: reasonable when the airflow only dilutes the "
           "contaminant in the duct, which is rarely the case." +
           kBlankLine +
           "\t(4) Achieving a particular minimum velocity in the duct: some industries set the airflow so that the "
           "minimum duct velocity is exactly reached, usually because the ventilated equipment has a built-in "
           "takeoff that dictates the size of the connecting duct. A duct carrying particulates must meet or exceed "
           "the minimum duct velocity so that they do not settle, but it is not clear that equipment designers set "
           "their recommended airflows this way; usually they recommend nothing or refer to the ACGIH manual "
           "Industrial Ventilation." +
           kBlankLine +
           "\t(5) Measured value: when an installed system is modelled, the airflow must be the measured average "
           "velocity times the cross-sectional area at the measurement. This choice does that, provided the "
           "measured average velocity and the duct size are entered.";
}

// The offsets count duct diameters, not a length, so one default suits every size: 3 means 24
// inches in an 8 inch duct and 60 inches in a 20 inch one. The recommended 3 also meets the
// smaller minimum of 2 that the first paragraph gives for hoods.
std::string OffsetsText() {
    return "Pressures are typically computed up to the middle of a junction fitting, where no meaningful reading "
           "can be taken. Hood static pressures are customarily computed at the connection to the duct, where the "
           "contracted air stream makes accurate readings impossible. Similar problems occur near hoods and "
           "air-cleaning devices. Measurements should therefore be taken at least 2 diameters downstream of hoods, "
           "at least 3 diameters downstream of elbows and at least 3 diameters upstream of junction fittings, fans "
           "and air-cleaning devices." +
           kBlankLine +
           "It is therefore more accurate to add some friction loss to the computed SPH value and to reduce the "
           "SPend value by the expected friction loss over the few diameters from the measurement location to the "
           "downstream connection. These defaults apply to all ducts alike; no individual values can be entered. A "
           "value of 3 diameters for both ends is recommended.";
}

std::string BuildingPressureText() {
    return "The pressure inside a building caused by a lack of make-up air does not affect the pressures measured "
           "in the duct system, since one side of the manometer is at the building's pressure, but it affects the "
           "work of the fan: the value entered here is added to the fan pressure the program computes." +
           kBlankLine +
           "The building pressure is almost always negative but can be positive, so the sign of the entry matters.";
}

}  // namespace

// Requires a topic from 0 to 15, as any other number reads outside the array. The two functions
// below accept any number and return "" for one without a case.
std::string DefaultsHelpTitle(int topic) { return kTitles[topic]; }

// Topic 5 gives "frmFhoodTables" here and "" from DefaultsHelpText, while topic 6 gives "" here
// and its words there. Turning a text topic into a table therefore takes a case here and the
// removal of its case there.
std::string DefaultsHelpTable(int topic) {
    switch (topic) {
        case 3: return "frmVt";
        case 5: return "frmFhoodTables";
        case 7: return "frmFelTables";
        case 14: return "frmAltitudes";
        default: return "";
    }
}

std::string DefaultsHelpText(int topic) {
    switch (topic) {
        case 0: return UsesText();
        case 1:
            return "The commands and controls are very simple: values are typed in the input boxes, or in some cases "
                   "a command button leads to another screen where the value is entered. The column headed "
                   "'Over-ride' holds check boxes for the appropriate items; clicking one makes the program over-write "
                   "previously entered values with the current defaults. The over-writing cannot be undone to restore "
                   "individually entered values, but you can set the default back to its previous value and click "
                   "the box again to re-apply it to all duct IDs.";
        case 2: return BasisText();
        case 4:
            return "Click the temperature or the humidity to go to a psychrometrics module and select the default "
                   "duct air temperature and humidity. The program keeps the dry-bulb temperature and the mass ratio "
                   "of water vapour to dry air, but wet-bulb temperature, enthalpy and so on can be entered to "
                   "determine the mass ratio of the air stream.";
        // The 1.78 is part of the sentence and is not read from the stored default, so changing
        // that default leaves this text as it is.
        case 6:
            return "The loss coefficient of air passing through a restricted opening at the face of the hood and "
                   "expanding abruptly into a plenum should vary with the sharpness of the edge of the slot opening "
                   "and with the alignment of the slot opening with the duct opening. As there is no good model of "
                   "this yet, the author suggests the ACGIH value of 1.78. How accurate that value is remains unclear, "
                   "but it is what is available.";
        // Treating an elbow as a point means measuring each leg to where the two would meet: legs
        // of 10 and 5 feet are entered as 15 feet, with nothing added for the bend.
        case 8:
            return "Duct length is measured along the path of the ducts, elbows included. A branch duct begins at the "
                   "connection to the hood and ends where its air meets air from another branch or submain. For "
                   "convenience, instead of finding the true path length along an elbow, the duct is customarily "
                   "treated as if it were a zero-length point intersection; the error of this short cut is generally "
                   "trivially small. Submains are measured from the midpoint of the upstream junction fitting to the "
                   "midpoint of the downstream junction fitting; the first main duct (the first duct downstream of "
                   "the last junction fitting) from the midpoint of the upstream junction fitting to the connection; "
                   "other main ducts from component to component (for example from air-cleaner to fan).";
        // For a symmetrical wye the angle is taken from the line of the downstream duct, not
        // between the two laterals: branches 30 degrees to either side are entered as 30 each, not
        // 60.
        case 9:
            return "At a junction fitting the 'lateral' enters at an angle and the 'collinear' duct runs straight into "
                   "the downstream duct. The lateral angle is the angle between the lateral and the collinear duct. "
                   "The exception is a 'symmetrical wye', two laterals meeting so that neither is collinear with the "
                   "downstream duct: each lateral is then given a lateral angle measured as if there were a collinear "
                   "duct.";
        // The sign of the gauge carries meaning beside its size, and a negative one acts only
        // together with the toggle. The toggle's name is quoted as plain text, so renaming it
        // means editing this sentence too.
        case 10:
            return "The gauge of a duct measures its thickness. The nominal duct size is generally the internal "
                   "diameter, so the gauge has no effect on the cross-sectional area normal to the flow (nor on the "
                   "velocity). In the rare cases where the size is given by the outer diameter, the thickness reduces "
                   "the internal diameter below the nominal size; the program then expects either the true internal "
                   "diameter as the diameter or a negative gauge. A negative gauge reduces the diameter only when "
                   "'reduce diameter by thickness' is also toggled on in the toggles screen.";
        case 11:
            return "The true roughness of a duct measures the distance between the waves and valleys of its surface, "
                   "but the apparent roughness is much higher because of the losses at couplings, the seam and other "
                   "imperfections. In an operating system friction losses are higher still through very light "
                   "coatings, wear, dents and other damage. So it is prudent to pick the next higher value than the "
                   "nominal surface roughness, above all when the ducts carry particulates. For ducts that will be "
                   "substantially coated or partly plugged it is hard to judge, and it is better to work hard to "
                   "prevent that.";
        case 12:
            return "This command button leads to another screen to select or create a file of available duct sizes. "
                   "The program selects duct sizes only from the selected list, or from the default list when none "
                   "is selected.";
        case 13: return OffsetsText();
        case 15: return BuildingPressureText();
        // A number outside 0 to 15 ends here as well, so an empty text alone does not prove that
        // the topic has a table; a name from DefaultsHelpTable does.
        default: return "";  // the reference tables
    }
}

}  // namespace tml
