// Every screen's Help menu, walked as a user walks it: the menu's caption,
// "About Tarmelo" at its head, the topic items, and what choosing each one
// shows: the help screen with all the screen's topics (titles, and the start
// of each text where it is fixed word for word), the report of missing
// inputs as the model stands when chosen, or the reference table opened in
// place of a topic. A screen still a placeholder is skipped by name; its
// rows are checked once it is built.
#include <QAction>
#include "support/test_main.h"
#include <QMenu>
#include <QTextEdit>
#include <QtTest>
#include <array>
#include <string>
#include <vector>

#include "engine/warnings.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "shell/menubar.h"
#include "shell/placeholder.h"
#include "shell/registry.h"
#include "support/help_user.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

using namespace tml;
using tml::testing::FlushUnloads;
using tml::testing::FrontName;
using tml::testing::LoadedHelp;
using tml::testing::Reg;
using tml::testing::ShellFixture;

namespace {

// What choosing a topic item does.
enum class Shows {
    // A pick of this kind fills the channel with every topic of the screen, not just the chosen
    // one, so the test compares the whole channel with the row each time.
    Help,       // the help screen, at this topic
    Report,     // the help screen, at the report of missing inputs built now
    // A hidden item still takes up its topic number. It is never picked; its empty title and text
    // are checked in the channel when another topic of the same screen is picked.
    Hidden,     // nothing: the item is hidden; its title and text are empty in the channel
    Table,      // the table screen switched to; the channel is left as it was
    TableOver,  // the table screen shown over the screen; the channel is left as it was
    OwnBox,     // the screen's own text box; the help screen does not open
};

// The text of a topic: its start as fixed word for word (line breaks
// included), kEmpty for a topic without text, or kFree where only the
// substance is fixed (the text must then not be empty).
constexpr const char* kEmpty = "";
// Being a null pointer, this is told apart by comparing the pointer, while kEmpty is told by its
// first character. Code that reads a lead must test for kFree before it dereferences it.
constexpr const char* kFree = nullptr;
// The blank after the last colon belongs to the fixed text. What follows it at once is a line
// break, then either the branches or "none detected".
constexpr const char* kReportStart =
    "You must input airflows for each branch duct. The following have no inputted airflows: ";

// The place of a topic in its row's list is its number: the index in "mnuHelpStuff(i)", in
// g.HelpTitle and in g.HelpText. The rows fill these members by position, so a new member belongs
// at the end, and a row that needs a title of its own must spell out the mentions, the kind and
// the table before it.
struct Topic {
    const char* caption;          // the Help-menu item
    // Three cases: kFree asks for some text of any wording, kEmpty for no text at all, and any
    // other string must open the text character by character, CR LF and blanks included.
    const char* lead = kFree;     // how the text starts
    // Looked for anywhere in the text. The empty string means there is nothing to look for.
    const char* mentions = "";    // a phrase or figure the text holds
    Shows shows = Shows::Help;
    const char* table = "";       // Table, TableOver: the screen shown
    // nullptr and "" differ here: nullptr means the title equals the caption, "" means the channel
    // holds no title, and the help screen then does not list the topic.
    const char* title = nullptr;  // the title in the channel, where it is not the caption
};

// One row for each screen. A row of two strings, such as the one for frmPrinting, stands for a
// menu that holds the about item and nothing else, because the other members then keep their
// defaults.
struct ScreenHelp {
    const char* screen;
    const char* menuCaption;
    // False for frmEstimateQ alone, whose menu starts straight away with its first topic.
    bool about = true;      // "About Tarmelo" heads the menu
    bool separator = false; // a separator line follows it
    std::vector<Topic> topics{};
    // The menu is first checked with the captions as written in the row, so the new texts are
    // expected only after a pick that opens the help screen. For frmMeasDataProblems topic 3 then
    // turns from "Checking TmMeas duct connections" into "Checking TmMeas file validity".
    bool captionsBecomeTitles = false;  // a pick recaptions the items with the topic titles
};

// The lead is checked whenever a topic of the screen is picked, since the report's place in the
// channel is filled then too. The whole report is compared only when it is itself the topic
// picked.
Topic Report(const char* caption) { return {caption, kReportStart, "", Shows::Report}; }
// The topic still counts in g.HelpScreenNumber. frmQuickInput has 11 topics, two of them hidden:
// the number is 10, and the help screen lists 9.
Topic Hidden(const char* caption) { return {caption, kEmpty, "", Shows::Hidden, "", ""}; }
// The empty title and text are what the channel holds for this topic when another one of the
// screen is picked. A table item that does have a title or a text there, like topic 2 of frmFhood,
// cannot use this helper and is written out in full.
Topic Table(const char* caption, const char* table) { return {caption, kEmpty, "", Shows::Table, table, ""}; }
// Expects the same empty title and text as Table, but the screen that asked must stay visible
// behind the table.
Topic Over(const char* caption, const char* table) { return {caption, kEmpty, "", Shows::TableOver, table, ""}; }

// Shared by frmFan and frmFanTables, so a change here alters what is expected of both. The lead
// with the formulas is compared exactly, uneven blanks included.
const std::vector<Topic> kFanTopics = {
    {"Purpose of this screen"},
    {"Commands and controls"},
    {"Information on the screen", "The following information is displayed on the screen:\r\n\r\n1) "},
    {"Information to give the fan vendor"},
    {"Fan pressure computations",
     "Fan total pressure and fan static pressure to use in selecting the fan are computed from:\r\n\r\n"
     "FanTPtable = (SPout+VPout-SPin-VPin-SPbldg+Finlet*VPin + Foutlet*VPout)/DFinlet\r\n\r\n"
     "FanSPtable = FanTPtable - VPout"},
    {"'System effects' on fan performance"},
};

// frmMeasDataAcquisition uses this list as it stands; frmMeas adds "Action menu" to it as topic 5.
const std::vector<Topic> kMeasuredTopics = {
    {"Purpose of this screen"},
    {"Information shown on this screen", "The commands and controls are as follows:\r\n1) "},
    {"Information on this screen"},
    {"Measuring velocities and pressures"},
    {"Inputting duct size and shape"},
};

// The list is taken by value, so the shared list it is called with stays unchanged and the extra
// topic comes last, leaving the numbers of the others as they were.
std::vector<Topic> With(std::vector<Topic> topics, const Topic& more) {
    topics.push_back(more);
    return topics;
}

// Built at the first call and kept until the program ends, so the reference that Row hands out
// stays valid for a whole test.
const std::vector<ScreenHelp>& Screens() {
    static const std::vector<ScreenHelp> screens = {
        {"frmBegin", "Help", true, false,
         {
             {"Purpose of the Navigation screen", "Purpose of Navigation screen:"},
             {"Commands and controls", "Commands And Controls:", "'done'"},
             {"Information displayed on screen", kFree, "'done'"},
             {"'Steps in creating a new system'", kFree, "There are two ways to do this:"},
             {"Should you use the Quick Inputs screen instead of Layout?"},
             {"'For each item below' (i.e., inputting airflow, loss coefficients, etc.)"},
             {"Optimizing and evaluating"},
             {"Last steps: front cover info, saving files, and printing reports"},
             {"What is not covered on this screen?"},
             Report("Problems with your inputs"),
         }},
        {"frmMain", "&Help", true, false,
         {
             {"Purpose of the layout screen"},
             {"Commands and controls", "The elements on the screen and their functions are as follows:"},
             {"Linking ducts together to build a system"},
             {"Adding air-cleaning devices to the system"},
             {"Disconnecting Ids"},
             {"Note: You can't change the id of the fan or its inlet and outlet ducts", kFree, "640"},
             {"Note: inputing info on elbows, airflows, etc",
              "To input information about elbows, airflows, etc., select from the 'components' menu."},
         }},
        {"frmDrawing", "&Help", true, false,
         {
             {"Purpose of this input window"},
             {"Symbols, controls, and commands", kFree, "%Qmin"},
             {"Modifying the schematic to match your system"},
             {"Viewing previous inputs directly on schematic", kEmpty},
             {"View efficiency of distribution", kEmpty},
             {"Tweak duct sizes", kEmpty},
             {"Set or remove plenum ranges", kEmpty},
             {"Removing some inputs", kEmpty},
             Report("Warnings about missing inputs"),
         }},
        {"frmQuickInput", "Help&?", true, false,
         {
             {"Purpose of Quick Inputs Screen", "Purpose of Quick Inputs Screen:"},
             {"Commands and controls", "Commands And Controls:"},
             Hidden("Select catalogue"),
             {"Select system layout (create systems quickly)", "Select system layout"},
             {"Select dampers", "Select whether system airflow distribution will be controlled using adjustable dampers."},
             Hidden("Select filter"),
             {"Inputting diameters", "Inputting diameters:"},
             {"Inputting SPHreq", "Inputting SPHreq:"},
             {"Inputting Fhood", "Inputting Fhood:"},
             {"Inputting spVtake and spDtake", "Inputting spVtake and spDtake:", "\r\n\tQinput = spVtake * Atake\r\n\t\t"},
             Report("Problems with inputs"),
         }},
        {"frmDuctInputs", "Help&?", true, false,
         {
             {"Purpose of this screen"},
             {"Commands and controls", "The commands and controls on the screen are as follows:"},
             {"Additional information on the screen", "Additional information shown on the screen:", "70F"},
         }},
        {"frmFelbows", "Help&?", true, false,
         {
             {"Purpose of this screen", "This screen allows you to input elbow and duct information"},
             {"Commands and controls"},
             {"Inputting elbows", kFree, "Fel"},
             {"Length of duct"},
             {"Duct gauge"},
             {"Duct roughness"},
         }},
        {"frmDuctSize", "Help&?", true, false,
         {
             {"How to use this input form"},
             {"Commands and symbols", "The commands and controls are as follows:"},
             Table("Table of recommended minimum duct velocities", "frmVt"),
             {"List of available round duct diameters",
              "Clicking on this command button sends you to another screen where you can select or create a list of "
              "available round duct diameters"},
             {"Non-round ducts"},
             {"Toggle basis for minimum Q", "Airflow can be inputted on the basis of:", "Qmeas"},
         }},
        {"frmTailorDiameterList", "Help&?", true, false,
         {
             {"How to use this screen", "Using this input menu:", "'Add new diameter'", Shows::OwnBox},
         }},
        {"frmJunctionMisc", "Help&?", true, false,
         {
             {"Purpose of this screen"},
             {"Commands and controls", "The commands and controls are as follows:"},
             {"Information on this screen", "The information shown on this screen includes:"},
             {"Fmisc"},
             {"Lateral or entry angle"},
             {"Manual dampers/Booster fan",
              "To avoid excess airflow through either duct joined at the upstream side of a junction fitting, there "
              "are several options:",
              "Remember 3 things:"},
         }},
        {"frmFhood", "Help&?", true, false,
         {
             {"Purpose of the hood loss screen"},
             {"Commands and controls", "The commands and controls are as follows:\r\n\r\n1) "},
             // Offered by the menu as the table of transport velocities; its
             // text is still the help screen's topic 2.
             {"Information on the screen", "Information shown on the screen includes:\r\n\r\n  ", "", Shows::Table,
              "frmVt", "Information on the screen"},
             {"Fh values"},
             {"Hood filter losses", kFree, "in.w.g."},
             {"Slot losses", kFree, "1.78"},
             {"Fh values for baghouses", kFree, "10 ft/min"},
         }},
        {"frmGetAirflow", "Help&?", true, false,
         {
             {"Purpose of this screen"},
             {"Commands and controls", "The elements on the screen and their functions are as follows:\r\n\r\n1) "},
             {"Inputting airflow", "In inputting airflow you have several options:\r\n\r\n1) "},
             {"Inputting psychrometric data"},
             {"Estimate Q for simple hoods", kFree, "Estimate Q  for simple hoods"},
         }},
        {"frmEstimateQ", "Help", false, false,
         {
             {"Purpose of the estimate airflow screen"},
             {"Commands and controls",
              "The commands and controls include the following:\r\n\r\n1) On the main menu:\r\n"
              "\ta. Hood type: choose from enclosures and capturing hoods\r\n\tb. Proximity:\r\n\tc. Hazard level:\r\n"
              "\td. Disturbance:\r\n\te. Cross draft:\r\n\r\n2) "},
             {"Information displayed on screen", "The following information is displayed on the screen:\r\n\r\n1) "},
             {"Factors affecting the velocity recommendation",
              "Factors affecting the velocity recommendation include:\r\n1) Hood type\r\n2) Degree of hazard\r\n"
              "3) Degree of disturbance and cross draft velocity\r\n"
              "4) Proximity of the source to the users face for enclosing hoods"},
             {"Factors affecting the airflow recommendation",
              "Factors affecting the airflow recommendation include:\r\n1) Hood type\r\n2) Size of the hood\r\n"
              "3) Recommended velocity\r\n4) Distance from source for capturing hoods."},
             {"Hood types and where they should be used", kFree, "\r\n\r\nTips:\r\n1) "},
             {"Woodworking hoods"},
             {"Diptanks"},
         }},
        {"frmAirCleaner", "Help&?", true, true,
         {
             {"Inlet duct parameters"},
             {"Outlet duct parameters"},
             {"SP across cleaner", kFree,
              "\r\n\r\n     SPclean = SPfixed + SPknown * (Qpredicted/Qknown)^KnownExponent,\r\n\r\n"},
             {"Fixed SP"},
             {"Known values of SP, Q, etc", kFree,
              "\r\n\r\n            SPclean = SPfixed + SPknown*(Qpredicted/Qknown)^KnownExponent\r\n\r\n"},
             {"Toggles: Input values of T and W", kFree, "'Psych"},
             {"Toggles: Has duct entry loss"},
             // Shown over the screen; on the help screen the topic has its
             // title and no text.
             {"Table of values for Fh", kEmpty, "", Shows::TableOver, "frmFhoodTables", "Table of values for Fh"},
             {"Psychrometric", kFree, "'Psych"},
             {"Typical static pressures for air-cleaners"},
         }},
        {"frmFan", "Help&?", true, false, kFanTopics},
        {"frmFanTables", "Help&?", true, false, kFanTopics},
        {"frmMeas", "Help&?", true, false,
         With(kMeasuredTopics,
              {"Action menu",
               "The two actions are: 1) acquire measured values and 2) evaluate measured values.\r\n\r\n"})},
        {"frmMeasDataAcquisition", "Help&?", true, false, kMeasuredTopics},
        {"frmMeasDataProblems", "Help&?", true, true,
         {
             {"Purpose of this screen", kFree, "TmMeas", Shows::Help, "", "Purpose of this screen."},
             {"Controls and commands on this screen",
              "The commands and controls are as follows:\r\n"
              "1) The table on the screen does not allow inputs. It is there for comparisons, only.\r\n\r\n2) ",
              "'Accept imported values'", Shows::Help, "", "Commands and controls on this screen."},
             {"Using TmMeas and Tarmelo together", "Procedure:\r\n\r\n1) "},
             {"Checking TmMeas duct connections", "Checking imported duct connections for validity:\r\n1) ", "", Shows::Help,
              "", "Checking TmMeas file validity"},
             {"Checking TmMeas measured values validity", "Checking imported measured data for validity:\r\n\r\n"},
         },
         true},
        {"frmToggles", "Help&?", true, false,
         {
             {"Purpose of Toggles Screen"},
             {"Commands and controls"},
             {"Use measured values", kFree, "\r\n\tminimum airflow\r\n\tminimum velocity\r\n"},
             {"Automatic duct sizing"},
             {"Dampers on branch ducts"},
             {"Gauge can reduce internal diameter"},
             {"Junction pressure method", kFree, "IVM"},
             {"Static pressure affects density"},
             {"SPend used for density calculations"},
             {"Target velocity changes with density"},
         }},
        {"frmDefaults", "Help&?", true, false,
         {
             {"Uses of this screen, including OverRide", kFree,
              "Note that you cannot 'undo' changes made when you check the 'OverRide' box."},
             {"Commands and symbols"},
             {"Select Qinput basis", kFree, "70F"},
             Over("Target duct velocity", "frmVt"),
             {"Psychrometrics"},
             Over("Hood entry losses", "frmFhoodTables"),
             {"Slot entry coefficient", kFree, "1.78"},
             Over("Elbow coefficient", "frmFelTables"),
             {"Length of duct"},
             {"Junction lateral angle"},
             {"Gauge of duct"},
             {"Roughness of duct"},
             {"File name for list of available ducts"},
             {"Upstream and downstream offsets", kFree, "3 diameters"},
             Over("Altitude table", "frmAltitudes"),
             {"Building pressure"},
         }},
        {"frmComment", "Help&?", true, false,
         {
             {"Purpose of this screen", kFree, "||"},
             {"Commands and controls"},
         }},
        // The about item alone.
        {"frmInfoOnSystem", "Help&?"},
        {"frmOutputTables", "Help&?"},
        {"frmPrinting", "Help&?"},
    };
    return screens;
}

// Compares the characters, not the pointers, as one side is a std::string. The names asked for
// come from Screens() itself through the data function, so the exception is raised only for a name
// that has no row.
const ScreenHelp& Row(const std::string& name) {
    for (const ScreenHelp& s : Screens())
        if (name == s.screen) return s;
    throw std::invalid_argument(name);
}

using Channel = std::array<std::string, 2 * 19 + 2>;
// Puts the whole channel into one array so that a single == tells whether anything in it changed:
// 19 titles in places 0 to 18, 19 texts in 19 to 37, then the two numbers as strings in 38 and 39.
// Topic 3, for instance, has its title in place 3 and its text in place 22.
Channel Snapshot() {
    Channel c;
    for (int i = 0; i <= 18; ++i) {
        c[static_cast<std::size_t>(i)] = g.HelpTitle[i];
        c[static_cast<std::size_t>(19 + i)] = g.HelpText[i];
    }
    c[38] = std::to_string(g.HelpTopicIndex);
    c[39] = std::to_string(g.HelpScreenNumber);
    return c;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The screen loaded afresh and in front, as the running program shows it,
// and nothing else but the hidden navigation screen; nullptr while the
// screen is a placeholder.
Screen* Fresh(const std::string& name) {
    // Screen pointers taken before this call must not be used after it. The flush comes before the
    // show, so that the unloads are over when the screen is loaded again.
    Reg().UnloadAll();
    FlushUnloads();
    Screen* s = testing::ShowAsRunning(name);
    // The cast gives a null pointer for a screen that is not a placeholder, which is why the
    // branches look reversed: a placeholder yields nullptr, a built screen yields itself.
    return qobject_cast<PlaceholderScreen*>(s) ? nullptr : s;
}

// What is wrong with a topic's text against its row; empty when nothing is.
QString TextFault(const std::string& screen, int i, const Topic& t, const std::string& text) {
    const QString where = QString("%1 topic %2").arg(Q(screen)).arg(i);
    // The order of the checks matters: each later line tests for kFree before it reads the lead,
    // and a kEmpty lead is settled before starts_with, which would accept any text for it.
    if (t.lead == kFree && text.empty()) return where + " has no text";
    if (t.lead != kFree && *t.lead == '\0' && !text.empty()) return where + " should have no text: " + Q(text);
    // Reports no more than the first 160 characters, enough to see where the wording departs from
    // the row.
    if (t.lead != kFree && !text.starts_with(t.lead)) return where + " starts: " + Q(text.substr(0, 160));
    if (*t.mentions && text.find(t.mentions) == std::string::npos) return where + " lacks " + t.mentions;
    return {};
}

// An empty title counts as a title and is returned as such; only nullptr falls back to the
// caption. Hidden("Select filter") therefore gives "", and {"Fmisc"} gives "Fmisc".
std::string ChannelTitle(const Topic& t) { return t.title ? t.title : t.caption; }

}  // namespace

// The first test walks the table of expected menus, one run for each row. The other two look at
// when the report of missing inputs is built: at the moment of the pick, and again when the help
// screen comes back after another project was opened.
class HelpTopicsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before the test of the same name and then runs that test once for each
    // row. The column name must match the variable that QFETCH declares there.
    void eachScreensHelpMenu_data() {
        QTest::addColumn<QString>("screen");
        for (const ScreenHelp& s : Screens()) QTest::newRow(s.screen) << QString(s.screen);
    }

    // The menu as the screen's load leaves it, then every topic chosen in
    // turn, in inch-pound units and again in S.I. units.
    void eachScreensHelpMenu() {
        QFETCH(QString, screen);
        const ScreenHelp& row = Row(screen.toStdString());
        ShellFixture f;
        testing::RunStartUpSystem();
        Screen* s = Fresh(row.screen);
        // QSKIP leaves the function, so this ends the run for the one row only; the rows of the
        // other screens still run.
        if (!s) QSKIP(qPrintable(screen + " is still a placeholder: its help topics are checked once it is built"));

        // The menu: its caption, the about item, the topic items.
        QMenu* menu = menus::Menu(*s, "mnuHelp");
        QVERIFY(menu);
        // title() returns the ampersand of the mnemonic too, so the row has to hold it: "Help&?"
        // is not the same as "Help?".
        QCOMPARE(menu->title(), QString(row.menuCaption));
        // Each item becomes one string of object name and text, such as "mnuHelpStuff(0) Purpose
        // of this screen", so one comparison covers names, captions, order and number of items.
        QStringList expected, actual;
        if (row.about) expected << "mnuAbout About Tarmelo";
        if (row.separator) expected << "-";
        for (std::size_t i = 0; i < row.topics.size(); ++i)
            expected << QString("mnuHelpStuff(%1) %2").arg(i).arg(row.topics[i].caption);
        // actions() includes invisible items, so hidden topics appear in both lists; whether an
        // item can be seen is checked separately below.
        for (QAction* a : menu->actions())
            actual << (a->isSeparator() ? QString("-") : a->objectName() + " " + a->text());
        QCOMPARE(actual, expected);
        for (std::size_t i = 0; i < row.topics.size(); ++i)
            QCOMPARE(menus::Item(*s, "mnuHelpStuff", static_cast<int>(i))->isVisible(),
                     row.topics[i].shows != Shows::Hidden);

        // The fixed texts after the first pick in inch-pound units. Every later pick that opens
        // the help screen is measured against them, in both unit systems.
        std::vector<std::string> inchPound;
        // Inch-pound units must come first, as the texts to compare with are taken only while si
        // is false.
        for (const bool si : {false, true}) {
            // Set before the screen is loaded afresh below, so that both its load and the pick run
            // under the unit system being tested.
            g.SIUnits = si ? kTrue : kFalse;
            for (std::size_t i = 0; i < row.topics.size(); ++i) {
                const Topic& t = row.topics[i];
                if (t.shows == Shows::Hidden) continue;
                // Every pick starts from a new load: the one before left a help screen or a table
                // behind, and it may have changed the captions. Without this the checks that
                // frmHelp is not loaded would fail after the first help topic.
                s = Fresh(row.screen);
                // Taken after the load and not before it, because the load of some screens empties
                // the channel. The comparison then shows only what the pick itself did.
                const Channel before = Snapshot();
                testing::Choose(s, "mnuHelpStuff(" + std::to_string(i) + ")");
                const QString where = screen + " topic " + QString::number(i);
                switch (t.shows) {
                    case Shows::Table:
                    case Shows::TableOver: {
                        QCOMPARE(FrontName(), std::string(t.table));
                        QVERIFY2(!Reg().IsLoaded("frmHelp"), qPrintable(where));
                        QVERIFY2(Snapshot() == before, qPrintable(where + " changed the help channel"));
                        // The two kinds differ in what becomes of the screen that asked: under a
                        // table shown over it, it stays visible; after a switch, the table's
                        // Return item must name it by its window title.
                        if (t.shows == Shows::TableOver)
                            QVERIFY2(s->isVisible(), qPrintable(where + ": the table is shown over the screen"));
                        else
                            QCOMPARE(Reg().Find(t.table)->returnItem()->text(), "Return to " + s->windowTitle());
                        break;
                    }
                    case Shows::OwnBox: {
                        QVERIFY2(!Reg().IsLoaded("frmHelp"), qPrintable(where));
                        auto* box = s->findChild<QTextEdit*>("RTBoxHelp");
                        // findChild returns nullptr when there is no text box of that name, so the
                        // pointer is tested before its visibility.
                        QVERIFY2(box && box->isVisible(), qPrintable(where + ": RTBoxHelp shown"));
                        // toPlainText() separates paragraphs with a plain LF, so the lead of a row
                        // of this kind cannot contain CR LF and still match.
                        const QString fault = TextFault(row.screen, static_cast<int>(i), t, box->toPlainText().toStdString());
                        QVERIFY2(fault.isEmpty(), qPrintable(fault));
                        break;
                    }
                    case Shows::Help:
                    case Shows::Report: {
                        // Covers all items, not just the one picked: a pick must either leave
                        // every caption alone or replace every one with its title.
                        for (std::size_t j = 0; j < row.topics.size(); ++j)
                            QCOMPARE(menus::Item(*s, "mnuHelpStuff", static_cast<int>(j))->text(),
                                     row.captionsBecomeTitles ? Q(ChannelTitle(row.topics[j]))
                                                              : QString(row.topics[j].caption));
                        QCOMPARE(FrontName(), std::string("frmHelp"));
                        // The channel holds the number of the last topic, not how many there are:
                        // the ten topics of frmBegin give 9.
                        QCOMPARE(int(g.HelpScreenNumber), int(row.topics.size()) - 1);
                        QCOMPARE(int(g.HelpTopicIndex), int(i));
                        QStringList listed;
                        // Checks the channel against the row and gathers, in topic order, the
                        // titles the help screen has to list. Topics with an empty title are
                        // checked as well but left out of that list.
                        for (std::size_t j = 0; j < row.topics.size(); ++j) {
                            const Topic& u = row.topics[j];
                            QCOMPARE(Q(g.HelpTitle[static_cast<Int>(j)]), Q(ChannelTitle(u)));
                            if (!ChannelTitle(u).empty()) listed << Q(ChannelTitle(u));
                            const QString fault = TextFault(row.screen, static_cast<int>(j), u, g.HelpText[static_cast<Int>(j)]);
                            QVERIFY2(fault.isEmpty(), qPrintable(fault));
                        }
                        // Nothing changes the model between the pick and this call, so a report
                        // built here with the same arguments must equal the one in the channel,
                        // well beyond the fixed start that TextFault looks at.
                        if (t.shows == Shows::Report)
                            QCOMPARE(g.HelpText[static_cast<Int>(i)], FnMissingInputsReport(kTrue, kTrue, kFalse));
                        HelpScreen* help = LoadedHelp();
                        QCOMPARE(testing::ListedTopics(help), listed);
                        QCOMPARE(testing::ShownTitle(help), Q(ChannelTitle(t)));
                        // The channel keeps CR LF while the text box gives LF, hence the
                        // replacement before the two are compared.
                        QCOMPARE(testing::ShownText(help),
                                 Q(g.HelpText[static_cast<Int>(i)]).replace("\r\n", "\n"));
                        // Unless an icon text was set, iconText() is derived from the item's text
                        // with the mnemonic ampersands removed, so an ampersand in the item does
                        // not upset the comparison.
                        QCOMPARE(help->returnItem()->iconText(), "Return to " + s->windowTitle());
                        // The fixed texts read the same in either unit system.
                        std::vector<std::string> texts;
                        // Reports are left out because they depend on the model; of the ten texts
                        // of frmBegin, nine are compared.
                        for (std::size_t j = 0; j < row.topics.size(); ++j)
                            if (row.topics[j].shows != Shows::Report) texts.push_back(g.HelpText[static_cast<Int>(j)]);
                        // Only the first such pick stores its texts. Later picks must reproduce
                        // them, which also shows that the fixed texts do not depend on which topic
                        // was chosen.
                        if (!si && inchPound.empty()) inchPound = texts;
                        QVERIFY2(texts == inchPound, qPrintable(where + " differs between the unit systems"));
                        break;
                    }
                    case Shows::Hidden: break;
                }
            }
        }
    }

    // The three reports of missing inputs are built when the topic is
    // chosen: a branch given no airflow (999 counts as none) is listed, and
    // once it has one, it is not.
    void missingInputsAreReportedAsTheModelStandsWhenChosen() {
        // The numbers are the places of the Report rows in the lists of Screens(). A topic added
        // before a report there moves its number here too.
        const std::pair<const char*, int> reports[] = {{"frmBegin", 9}, {"frmQuickInput", 10}, {"frmDrawing", 8}};
        for (const auto& [name, topic] : reports) {
            // Created anew for each screen, so that the airflows set for one report do not carry
            // over to the next.
            ShellFixture f;
            testing::RunStartUpSystem();
            Screen* s = Fresh(name);
            // Goes on to the next screen instead of skipping the test, so one placeholder does not
            // keep the other reports from being checked.
            if (!s) continue;
            const std::string item = "mnuHelpStuff(" + std::to_string(topic) + ")";
            // Set after the screen has loaded and before the pick, so a report prepared at load
            // time would not match. With 500 in branches 10, 30 and 40 and 999 in branch 20,
            // branch 20 is the only one to be listed.
            for (const Int hood : {10, 30, 40}) g.Qinput[hood] = 500;
            g.Qinput[20] = 999;
            const std::string start = kReportStart;
            testing::Choose(s, item);
            // The blank line straight after "Branch 20" matters: it shows that the list ends there
            // and that no other branch was reported.
            QVERIFY2(g.HelpText[topic].starts_with(start + "\r\n\tBranch 20\r\n\r\n"), name);
            QVERIFY2(testing::ShownText(LoadedHelp()).contains("\n\tBranch 20"), name);
            // The screen is loaded afresh after this change, so the check below also relies on
            // that load leaving the airflows as they are.
            g.Qinput[20] = 500;
            s = Fresh(name);
            testing::Choose(s, item);
            // Every branch of the system has its airflow now.
            QVERIFY2(g.HelpText[topic].starts_with(start + "\r\n\r\n\tnone detected\r\n"), name);
        }
    }

    // A report shown on the help screen is the project open when it is
    // shown: the schematic's report of branches without an input airflow,
    // left by Return, another project opened from the schematic's File
    // menu, then the help screen again by the schematic's Return item. With
    // screens unloaded and kept loaded.
    void aReportIsOfTheProjectOpenWhenShown() {
        // First with screens unloaded when they are left, then with screens kept. In the second
        // case the help screen that comes back may still hold the old report, and it must be
        // renewed all the same.
        for (const bool kept : {false, true}) {
            ShellFixture f;
            // The other project is saved first and the one with missing airflows is built after
            // it, so that the latter is the model the schematic starts with.
            const std::string other = testing::SaveProjectKind(testing::ProjectKindNamed("measured and Fcorr"),
                                                               f.folder().toStdString());
            testing::ProjectKindNamed("main left with a sole branch").build();
            g.UnloadScreenOnSwitch = kept ? kFalse : kTrue;
            Screen* schematic = testing::ShowAsRunning("frmDrawing");
            NoteProjectMatchesItsFile();
            // Number 8 is the Report row of frmDrawing in Screens().
            testing::ChooseFromMenuBar(schematic, {"mnuHelp", "mnuHelpStuff(8)"});
            QCOMPARE(FrontName(), std::string("frmHelp"));
            // section() returns what stands before the first occurrence of that phrase, or the
            // whole text if the phrase is missing. This keeps branches named in later parts of the
            // report out of the checks.
            const QString first = testing::ShownText(LoadedHelp()).section("Branches almost always", 0, 0);
            // Makes sure the first project really has branches to report; otherwise "none
            // detected" at the end would prove nothing about the change of project.
            for (const char* branch : {"\tBranch 20", "\tBranch 30", "\tBranch 40"})
                QVERIFY2(first.contains(branch), qPrintable(first));
            testing::ChooseFromMenuBar(LoadedHelp(), {"mnuReturnToPreviousForm"});
            // Carries out the pending unloads before the next step, so that with kept false the
            // way back to help goes through a newly loaded screen.
            FlushUnloads();
            QCOMPARE(FrontName(), std::string("frmDrawing"));
            // The file the Open command is to receive when it asks for one; the comparison of
            // g.CurrentFileName below confirms that it was opened.
            f.ui.openFiles = {other};
            // The schematic is looked up by name again because the pointer from the first show may
            // belong to a screen that has been unloaded since.
            testing::ChooseFromMenuBar(Reg().Find("frmDrawing"), {"mnuFile", "mnuFileOpen"});
            FlushUnloads();
            QCOMPARE(g.CurrentFileName, other);
            testing::ChooseFromMenuBar(Reg().Find("frmDrawing"), {"mnuReturnToPreviousForm"});
            FlushUnloads();
            QCOMPARE(FrontName(), std::string("frmHelp"));
            // The report's first part, the branches without an input airflow.
            const QString shown = testing::ShownText(LoadedHelp()).section("Branches almost always", 0, 0);
            // A report left over from the first project would still name Branch 20. "none
            // detected" takes its place only when no branch lacks an airflow, so it also covers 30
            // and 40.
            QVERIFY2(!shown.contains("Branch 20") && shown.contains("none detected"), qPrintable(shown));
        }
    }
};

// The include that follows is needed because the Q_OBJECT class is declared in a source file: moc
// writes its code to a .moc file, which has to be compiled after the class.
TARMELO_TEST_MAIN(HelpTopicsTest)
#include "help_topics_test.moc"
