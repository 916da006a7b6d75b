// Every screen of the program: its name, caption, Return item and what a
// switch to it does, and the class that builds it. A screen whose class is
// not built yet is a placeholder window with its caption and Return item, so
// that every switch to it works.
#include "screens/help/help_screen.h"
#include "reports/comments.h"
#include "reports/output_tables.h"
#include "reports/print_screen.h"
#include "reports/project_info.h"
#include "screens/ducts/diameter_list_screen.h"
#include "screens/ducts/duct_size_screen.h"
#include "screens/ducts/elbows_screen.h"
#include "screens/ducts/junction_screen.h"
#include "screens/fan/aircleaner_screen.h"
#include "screens/fan/fan_screen.h"
#include "screens/fan/fan_tables_screen.h"
#include "screens/hoods/airflow_screen.h"
#include "screens/hoods/estimate_screen.h"
#include "screens/hoods/hood_loss_screen.h"
#include "screens/layout/layout_screen.h"
#include "screens/measured/acquisition_screen.h"
#include "screens/measured/comparison_screen.h"
#include "screens/measured/measured_values_screen.h"
#include "screens/quickinput/duct_overview_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/schematic_screen.h"
#include "screens/settings/altitude_screen.h"
#include "screens/settings/coefficient_tables.h"
#include "screens/settings/defaults_screen.h"
#include "screens/settings/toggles_screen.h"
#include "screens/settings/vt_screen.h"
#include "shell/about.h"
#include "shell/begin.h"
#include "shell/dialog_exit.h"
#include "shell/placeholder.h"
#include "shell/registry.h"
#include "shell/splash.h"

namespace tml {

namespace {
// In Qt menu and button text the & makes the R the access key and is not drawn itself. Code that
// compares or joins this text has to reckon with the extra character.
constexpr const char* kReturn = "&Return";
// The same word without an access key. The two constants are not interchangeable: a row's choice
// between them decides whether its text carries the key.
constexpr const char* kPlainReturn = "Return";
// Keeps the rows short. Three rows name another rule instead: frmDrawing, frmAbout and
// frmDialogExit.
constexpr SwitchRule kFull = SwitchRule::Full;
}  // namespace

// The list is filled once, on the first call, and every caller gets a reference to that same list.
// It is static and const, so references to its rows hold good until static objects are destroyed
// at program end. A new screen needs a row here and a test in FactoryFor with the same spelling;
// with the row alone, FactoryFor gives it a PlaceholderScreen.
const std::vector<ScreenRow>& ScreenRows() {
    // Values go to fields by position, and the caption and the Return text are both text, so
    // swapping them would still compile. The fourth value is false only for frmSplash and
    // frmDialogExit. frmDialogExit also has nullptr where the others have a Return text, so code
    // reading that value must test for null before making a string of it.
    static const std::vector<ScreenRow> rows = {
        {"frmSplash", "", kReturn, false, kFull},
        {"frmBegin", "Navigation Screen", kReturn, true, kFull},
        {"frmQuickInput", "Quick entry", kReturn, true, kFull},
        {"frmDuctInputs", "Input Run of Duct Information", kReturn, true, kFull},
        {"frmMain", "Link ducts and air-cleaners to the fan", kReturn, true, kFull},
        {"frmDrawing", "Schematic (Show Info)", kReturn, true, SwitchRule::EnableReturn},
        {"frmFelbows", "Length & Elbows", kReturn, true, kFull},
        {"frmDuctSize", "Select duct size and shape", kReturn, true, kFull},
        {"frmTailorDiameterList", "Lists of Available Diameters", kReturn, true, kFull},
        {"frmJunctionMisc", "Click on row to get ID. Click on columns for variables to input.", kReturn, true, kFull},
        {"frmFhood", "Hood entry loss coefficients", kReturn, true, kFull},
        {"frmGetAirflow", "Airflow and psychrometrics_Tm", kReturn, true, kFull},
        {"frmEstimateQ", "Estimate Airflow Requirements", kReturn, true, kFull},
        {"frmAirCleaner", "Air-cleaning devices", kReturn, true, kFull},
        {"frmFan", "Fan selection data. Finlet and Foutlet should be zero.", kReturn, true, kFull},
        {"frmFanTables", "Model fans to predict performance in installed system", kReturn, true, kFull},
        {"frmMeas", "Input Measured Values", kPlainReturn, true, kFull},
        {"frmMeasDataAcquisition", "Data Acquisition", kPlainReturn, true, kFull},
        {"frmMeasDataProblems", "Evaluate TmMeas connections (is it the same system?)", kReturn, true, kFull},
        {"frmToggles", "Toggles_Tm", kReturn, true, kFull},
        // The caption names the screen, as every other screen's does (it was
        // a single "0", and every Return item then read "Return to 0").
        {"frmDefaults", "Defaults", kReturn, true, kFull},
        {"frmVt", "Recommended minimum duct velocities to prevent settling of particulates", kPlainReturn, true, kFull},
        {"frmAltitudes", "Altitudes at airports in selected cities", kPlainReturn, true, kFull},
        {"frmFelTables", "Table of Elbow Loss Coefficients", kPlainReturn, true, kFull},
        {"frmFhoodTables", "Fhood Tables", kPlainReturn, true, kFull},
        {"frmInfoOnSystem", "Project Information_Tm", kReturn, true, kFull},
        {"frmComment", "Input comments associated with particular IDs", kReturn, true, kFull},
        {"frmOutputTables", "Tarmelo: Tables", kReturn, true, kFull},
        {"frmPrinting", "Print", kReturn, true, kFull},
        {"frmHelp", "What to do here", kPlainReturn, true, kFull},
        {"frmAbout", "About Tarmelo", kReturn, true, SwitchRule::AboutBox},
        {"frmCopyright", "Copyright", kPlainReturn, true, kFull},
        {"frmDialogExit", "Exiting Tarmelo", nullptr, false, SwitchRule::NoReturn},
    };
    return rows;
}

// Picks the class for a screen by comparing the name with one literal after another; the first
// match returns. The literals are all different, so their order does not change the result. No
// screen is built here: that happens when the caller runs the returned factory with a row. For
// "frmVt" the tests before it fail, and the factory returned makes a VtScreen from the row it is
// given.
ScreenFactory FactoryFor(const std::string& name) {
    // The written return type gives every lambda the same signature, whichever class it builds.
    // The lambdas capture nothing, so a factory stays usable after name is gone. It also keeps no
    // record of what it made: each run creates a new screen, and reusing one that exists is up to
    // the caller.
    if (name == "frmSplash") return [](const ScreenRow& row) -> Screen* { return new SplashScreen(row); };
    if (name == "frmDialogExit") return [](const ScreenRow& row) -> Screen* { return new DialogExit(row); };
    if (name == "frmBegin") return [](const ScreenRow& row) -> Screen* { return new NavigationScreen(row); };
    if (name == "frmAbout") return [](const ScreenRow& row) -> Screen* { return new AboutBox(row); };
    if (name == "frmCopyright") return [](const ScreenRow& row) -> Screen* { return new CopyrightBox(row); };
    if (name == "frmDrawing") return [](const ScreenRow& row) -> Screen* { return new SchematicScreen(row); };
    if (name == "frmQuickInput") return [](const ScreenRow& row) -> Screen* { return new QuickInputScreen(row); };
    if (name == "frmAirCleaner") return [](const ScreenRow& row) -> Screen* { return new AirCleanerScreen(row); };
    // The comparison takes the whole name, so "frmFan" does not catch "frmFanTables". The same
    // holds for frmMeas and frmFhood, which also begin longer names; a test by prefix would make
    // the order of these lines matter.
    if (name == "frmFan") return [](const ScreenRow& row) -> Screen* { return new FanScreen(row); };
    if (name == "frmFanTables") return [](const ScreenRow& row) -> Screen* { return new FanTablesScreen(row); };
    if (name == "frmDuctInputs") return [](const ScreenRow& row) -> Screen* { return new DuctOverviewScreen(row); };
    // The class name does not always follow the screen name: frmMain gives LayoutScreen, as
    // frmDuctInputs gives DuctOverviewScreen and frmMeasDataProblems gives ComparisonScreen. Only
    // the literal ties them together, so renaming a screen means changing it both here and in its
    // row.
    if (name == "frmMain") return [](const ScreenRow& row) -> Screen* { return new LayoutScreen(row); };
    if (name == "frmDuctSize") return [](const ScreenRow& row) -> Screen* { return new DuctSizeScreen(row); };
    if (name == "frmTailorDiameterList")
        return [](const ScreenRow& row) -> Screen* { return new DiameterListScreen(row); };
    if (name == "frmJunctionMisc") return [](const ScreenRow& row) -> Screen* { return new JunctionScreen(row); };
    if (name == "frmFelbows") return [](const ScreenRow& row) -> Screen* { return new ElbowsScreen(row); };
    if (name == "frmHelp") return [](const ScreenRow& row) -> Screen* { return new HelpScreen(row); };
    if (name == "frmGetAirflow") return [](const ScreenRow& row) -> Screen* { return new AirflowScreen(row); };
    if (name == "frmFhood") return [](const ScreenRow& row) -> Screen* { return new HoodLossScreen(row); };
    if (name == "frmEstimateQ") return [](const ScreenRow& row) -> Screen* { return new EstimateScreen(row); };
    if (name == "frmDefaults") return [](const ScreenRow& row) -> Screen* { return new DefaultsScreen(row); };
    if (name == "frmToggles") return [](const ScreenRow& row) -> Screen* { return new TogglesScreen(row); };
    if (name == "frmVt") return [](const ScreenRow& row) -> Screen* { return new VtScreen(row); };
    if (name == "frmAltitudes") return [](const ScreenRow& row) -> Screen* { return new AltitudeScreen(row); };
    if (name == "frmFelTables") return [](const ScreenRow& row) -> Screen* { return new FelTablesScreen(row); };
    if (name == "frmFhoodTables") return [](const ScreenRow& row) -> Screen* { return new FhoodTablesScreen(row); };
    if (name == "frmOutputTables") return [](const ScreenRow& row) -> Screen* { return new OutputTablesScreen(row); };
    if (name == "frmInfoOnSystem") return [](const ScreenRow& row) -> Screen* { return new ProjectInfoScreen(row); };
    if (name == "frmComment") return [](const ScreenRow& row) -> Screen* { return new CommentsScreen(row); };
    if (name == "frmMeas") return [](const ScreenRow& row) -> Screen* { return new MeasuredValuesScreen(row); };
    if (name == "frmMeasDataAcquisition")
        return [](const ScreenRow& row) -> Screen* { return new DataAcquisitionScreen(row); };
    if (name == "frmMeasDataProblems") return [](const ScreenRow& row) -> Screen* { return new ComparisonScreen(row); };
    if (name == "frmPrinting") return [](const ScreenRow& row) -> Screen* { return new PrintScreen(row); };
    // Any name that matched nothing ends here, so the caller gets a factory for every name and
    // needs no test for a missing one. The price is that a spelling mistake raises no error:
    // "frmfan" differs from "frmFan" in one capital, falls through all the tests and yields a
    // placeholder window.
    return [](const ScreenRow& row) -> Screen* { return new PlaceholderScreen(row); };
}

}  // namespace tml
