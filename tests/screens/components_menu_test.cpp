// Every item of every screen's Project and Components menus that leads to a
// screen, chosen as the user chooses it, brings up the screen the item
// names. The screens are reached from the navigation screen on the program
// as it starts (its system holds an air-cleaning device, so the air-cleaner
// items are offered), a click on the menu's title opens it, a click on the
// item reading the caption chooses it.
#include <QtTest>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/application.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "support/menu_items.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

// One expected menu entry. Both members point at string literals, so the table can hold the bare
// pointers for the whole run.
struct Item {
    // Written with the ampersand the menu displays, as in "Airflow & psychrometrics", and with the
    // wording of that one screen. The wording differs between screens: frmFan has "Elbow", frmMain
    // "Elbows" and frmMeas "Elbow, length, roughness", all leading to frmFelbows. A caption
    // changed on one screen therefore has to be changed in that screen's rows only.
    const char* caption;  // as the user reads it
    // The form name that FrontName() must report once the item has been chosen, in the same
    // "frm..." spelling the registry is asked for.
    const char* leadsTo;
};
// One of the two menus of one screen. Every screen in the table has two entries, first "Project"
// and then "Components", and the title tells them apart.
struct Menu {
    // Serves twice in the test: as the screen to switch to from the navigation screen, and as the
    // key by which the registry finds the form whose menu bar is clicked.
    const char* screen;
    // The first step of the click path. It is matched together with the caption, so the same
    // caption may stand under both titles of a screen.
    const char* title;
    // A vector because the menus differ in length, from five items ("Project" of frmBegin) to ten
    // ("Components" of frmDrawing). The order decides only the order of the test rows; each item
    // is looked up by caption, not by position.
    std::vector<Item> items;
};

// The caption that most "Components" menus share for frmJunctionMisc, kept once so that a change
// of wording is one edit. Screens that word the item otherwise write it out in their own rows:
// frmDuctInputs has "Miscellaneous / lateral or transition angle" and frmDialogExit has plain
// "Miscellaneous". Changing this string changes what is expected of every screen that uses it.
const char* const kJunctions = "Junctions, tapers, Fmisc, single damper, helper fans";

// The expectations, written out by hand and not read from the forms, so a caption or target that
// changes on a screen makes its row fail until the table follows. An item added to a menu is
// tested only once it has a row here. No entry leads back to its own screen, and that should stay
// so: the screen is already in front before the click, so such a row would pass even if the click
// did nothing.
const Menu kMenus[] = {
    {"frmBegin", "Project",
     {{"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmBegin", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Fhood coefficient", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmQuickInput", "Project",
     {{"Navigation", "frmBegin"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmQuickInput", "Components",
     {{"Air-cleaning devices", "frmAirCleaner"},
      {"Airflow, pyschrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmDuctInputs", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmDuctInputs", "Components",
     {{"Airflow & psychrometrics", "frmGetAirflow"},
      {"Air-cleaners", "frmAirCleaner"},
      {"Duct size and shape; target velocity", "frmDuctSize"},
      {"Elbows, Length, Roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {"Miscellaneous / lateral or transition angle", "frmJunctionMisc"},
      {"Comments", "frmComment"}}},

    {"frmMain", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmMain", "Components",
     {{"Air-cleaners", "frmAirCleaner"},
      {"Airflow, psychrometerics", "frmGetAirflow"},
      {"Duct size and shape; target velocity", "frmDuctSize"},
      {"Elbows", "frmFelbows"},
      {"Fans", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmDrawing", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmDrawing", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow, estimate airflow for simple hoods", "frmEstimateQ"},
      {"Airflow & psychrometrics", "frmGetAirflow"},
      {"Duct size and shape; target velocity", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Input comment", "frmComment"}}},

    {"frmFelbows", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmFelbows", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow & psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"}}},

    {"frmDuctSize", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmDuctSize", "Components",
     {{"All duct inputs", "frmDuctInputs"},
      {"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"}}},

    {"frmTailorDiameterList", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmTailorDiameterList", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmJunctionMisc", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmJunctionMisc", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape; target velocity", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {"Comment", "frmComment"}}},

    {"frmFhood", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Default", "frmDefaults"},
      {"Toggles", "frmToggles"},
      {"Tables", "frmOutputTables"}}},
    {"frmFhood", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"}}},

    {"frmGetAirflow", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Default", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmGetAirflow", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Duct size and shape; target velocity", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"}}},

    {"frmEstimateQ", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmEstimateQ", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmAirCleaner", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmAirCleaner", "Components",
     {{"Airflow & pyschrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmFan", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Defaults", "frmDefaults"},
      {"Toggles", "frmToggles"},
      {"Tables", "frmOutputTables"}}},
    {"frmFan", "Components",
     {{"Air-cleaners", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbow", "frmFelbows"},
      {"Fan Modeling Using Table Values", "frmFanTables"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comments", "frmComment"}}},

    {"frmFanTables", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Defaults", "frmDefaults"},
      {"Toggles", "frmToggles"},
      {"Tables", "frmOutputTables"}}},
    {"frmFanTables", "Components",
     {{"Air-cleaners", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbow", "frmFelbows"},
      {"Fan, selection data and system effects", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comments", "frmComment"}}},

    {"frmMeas", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Default", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmMeas", "Components",
     {{"Air-cleaners", "frmAirCleaner"},
      {"Airflows and psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbow, length, roughness", "frmFelbows"},
      {"Hood losses", "frmFhood"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmMeasDataAcquisition", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Default", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmMeasDataAcquisition", "Components",
     {{"Air-cleaners", "frmAirCleaner"},
      {"Airflows and psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbow, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {kJunctions, "frmJunctionMisc"},
      {"Measured values", "frmMeas"},
      {"Comment", "frmComment"}}},

    {"frmMeasDataProblems", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmMeasDataProblems", "Components",
     {{"Airflow & pyschrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {"Comment", "frmComment"}}},

    {"frmToggles", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmToggles", "Components",
     {{"Air-cleaning devices", "frmAirCleaner"},
      {"Airflow, pyschrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmDefaults", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Tables", "frmOutputTables"}}},
    {"frmDefaults", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflows & psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbow, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {"Comments", "frmComment"}}},

    {"frmInfoOnSystem", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Defaults", "frmDefaults"},
      {"Toggles", "frmToggles"},
      {"Tables", "frmOutputTables"}}},
    {"frmInfoOnSystem", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Measured values", "frmMeas"},
      {"Comment", "frmComment"}}},

    {"frmComment", "Project",
     {{"Navigation", "frmBegin"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmComment", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"}}},

    {"frmOutputTables", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"}}},
    {"frmOutputTables", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow & psychrometrics", "frmGetAirflow"},
      {"Duct size and shape; target velocity", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Hood losses", "frmFhood"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmPrinting", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmPrinting", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmHelp", "Project",
     {{"Navigation", "frmBegin"},
      {"Quick inputs", "frmQuickInput"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmHelp", "Components",
     {{"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Measured values", "frmMeas"},
      {kJunctions, "frmJunctionMisc"},
      {"Comment", "frmComment"}}},

    {"frmDialogExit", "Project",
     {{"Navigation", "frmBegin"},
      {"Schematic", "frmDrawing"},
      {"Toggles", "frmToggles"},
      {"Defaults", "frmDefaults"},
      {"Tables", "frmOutputTables"}}},
    {"frmDialogExit", "Components",
     {{"All duct losses", "frmDuctInputs"},
      {"Air-cleaner", "frmAirCleaner"},
      {"Airflow, psychrometrics", "frmGetAirflow"},
      {"Duct size and shape", "frmDuctSize"},
      {"Elbows, length, roughness", "frmFelbows"},
      {"Fan", "frmFan"},
      {"Measured values", "frmMeas"},
      {"Miscellaneous", "frmJunctionMisc"},
      {"Comment", "frmComment"}}},
};

}  // namespace

// A data-driven Qt Test class: the "_data" slot turns kMenus into rows once, then the test slot of
// the same name runs once for each row. A failure is reported under its own row, and the remaining
// rows still run.
class ComponentsMenuTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with the test by name alone, the test's name plus "_data". Renaming
    // one without the other leaves the test with no rows to fetch from.
    void everyItemBringsUpTheScreenItNames_data() {
        // The columns come before the first row, and their order is the order in which the values
        // are streamed into each row below. Their names and types are what the QFETCH lines in the
        // test ask for, so a change here has to be made there as well.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        // The expected result; the three columns before it are the input that says where to click.
        QTest::addColumn<QString>("leadsTo");
        // Flattens the table into one row per item. The row name joins screen, title and caption,
        // for example "frmFan/Components/Elbow", which is unique because no menu repeats a
        // caption. The caption is passed as an argument to the format and not as the format
        // itself, so its characters are taken literally.
        for (const Menu& m : kMenus)
            for (const Item& i : m.items)
                QTest::addRow("%s/%s/%s", m.screen, m.title, i.caption)
                    << QString(m.screen) << QString(m.title) << QString(i.caption) << QString(i.leadsTo);
    }

    // Runs one row from a fresh start: bring up the screen, choose the item, compare the form in
    // front. For the row "frmFan/Components/Elbow" it goes from frmBegin to frmFan, clicks
    // "Components", then "Elbow", and expects frmFelbows in front.
    void everyItemBringsUpTheScreenItNames() {
        // QFETCH declares a local variable with the column's name and fills it from the current
        // row. Name and type have to agree with the addColumn calls, otherwise the run stops on an
        // assertion.
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(QString, leadsTo);
        // Converted once, since FrontName() and the registry work with std::string and QCOMPARE
        // wants the same type on both sides.
        const std::string name = screen.toStdString();
        // Made anew for each row, because the slot body runs once per row. As a local it is also
        // torn down when a failed QCOMPARE returns early, so a failing row still cleans up before
        // the next one starts.
        ShellFixture f;
        // Comes before the first screen is shown, since what the menus offer depends on the system
        // that is loaded.
        StartUpModel();
        // Each row starts at the navigation screen, whichever screen it is about, so that the
        // screen under test is reached by one and the same route.
        Screen* nav = ShowAsRunning("frmBegin");
        // For the frmBegin rows the screen asked for is the navigation screen itself, which then
        // has to be still in front at the check below.
        testing::SwitchFromNavigation(nav, name);
        // Delivers the events that the switch has posted but not yet handled, so that the check
        // below sees the finished switch and not a state halfway through it.
        QCoreApplication::sendPostedEvents();
        // Establishes the starting point. If the screen was not reached, the row ends here and the
        // report points at the switch; without this check the menu item would be blamed.
        QCOMPARE(FrontName(), name);

        // Looks the form up afresh by name, because the bar to click belongs to the screen now in
        // front and not to nav. The list is the path through the bar: the menu's title first, then
        // the item's caption.
        testing::ChooseFromMenuBarByCaption(Reg().Find(name), {title, caption});
        // A check that fails inside a helper returns only from that helper, so the test has to ask
        // whether it failed. Going on would compare the front screen after a click that was not
        // made properly.
        if (QTest::currentTestFailed()) return;
        // The chosen item may leave work in the event queue just as the first switch may, so the
        // queue is emptied again before looking at the result.
        QCoreApplication::sendPostedEvents();
        // Here the name is turned into a QString to match the type of the fetched column. Since
        // the expected screen differs from the starting one in every row, this passes only if the
        // front screen has really changed.
        QCOMPARE(QString::fromStdString(FrontName()), leadsTo);
    }
};

// The screens are shown on a common desktop, on which every bar's titles
// stand side by side, by the program's own application object, through
// which the clicks on a bar reach it.
static int RunTestFile(int argc, char** argv) {
    // Declared first so that it is destroyed last: locals go in reverse order, and the directory
    // is removed only after the application that was given a display there has ended.
    QTemporaryDir folder;
    // Has to precede the application object, because Qt chooses its display platform while that
    // object is being constructed.
    testing::UseOffscreenDisplay(folder.path(), 1600, 1000);
    // Constructed before the test object, and so before any widget, since Qt allows no widget
    // without an application. It also outlives the test object, which is declared after it.
    testing::LookingApplication<platform::Application> app(argc, argv);
    // Makes Qt reckon with 96 dots per inch whatever the display reports, so text and the menu
    // titles laid out from it take the same size on every machine. Qt's own QTEST_MAIN sets the
    // same attribute, but this function takes that macro's place and has to do it itself.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ComponentsMenuTest test;
    // Records the source directory for Qt Test's lookup of test data. The macro brings its own
    // semicolon. The result of qExec is then handed back to the caller: zero when every row
    // passed, nonzero otherwise.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
// Takes a function, where comparison_test.cpp gives TARMELO_TEST_MAIN the test class, because the
// display and the application object have to be set up by hand here. The moc include has to stay
// below the class: Q_OBJECT is used in a .cpp file, so the generated code needs the class
// definition above it.
TARMELO_TEST_RUN(RunTestFile)
#include "components_menu_test.moc"
