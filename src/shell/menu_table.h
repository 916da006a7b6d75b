#pragma once
// The standard menu family as data: one row per screen with everything in
// which its menu bar, its shared menu commands and its close rule differ from
// its siblings. The builder (menubar.h) makes each window's bar from its row;
// the command handlers (commands.h) read the row for their variants.
#include <string>
#include <vector>

namespace tml::menus {

// ---- The bar: top-level menus left to right ----

enum class Top { File, Project, Components, Units, Help, Return, Own };

struct TopMenu {
    Top kind;
    const char* control;  // the title's control name ("mnuFile", "mnuGo(2)", "mnuHideColumns")
    const char* caption;  // Return: nullptr, the caption comes from the screen's switching row
    bool visible = true;
    bool enabled = true;
    bool command = false;  // a title without items that acts when chosen
};

// ---- Steps run on a screen by the shared commands ----

// What a shared command runs on the screen besides bringing it up to the
// project now open (Screen::ShowCurrentProject, which every command that
// replaces or reshapes the project runs first): the menu captions, model
// routines and screen changes in which the screens differ, in the order the
// screen's row lists them.
enum class Hook {
    ShowFileName,   // the screen's label of the open project file
    // the menus
    SaveCaption,    // mnuFileSave: "Save " and CurrentFileName
    ImportCaption,  // mnuFileImport: "Import Tm_meas file: " and ImportedMeasFileName
    SetFileMenuCaptions,
    AirCleanerItem,  // the Components air-cleaner item by NumberOfAirCleaners
    // screen changes
    ShowComparison,  // to the measurement comparison screen
};

// ---- File menu ----

enum class CloseItem { Visible, Hidden, Missing };
enum class ExchangeItems { Offered, HiddenAtLoad, HiddenByDesign };  // Import and Export
enum class PrintItem { Standard, PlainNoShortcut, PrintNoShortcut, Missing };
// Which copy of the caption refresh SetFileMenuCaptions a screen carries.
enum class Captions { None, Standard, TwoRecentItems, FitsOutputTable };

// New: NewFile on the ducts of the system, or (the layout screen) a new
// four-branch straight-line system.
enum class NewKind { NewFile, StraightLineSystem };
// Open and the recent-file items: the shared open (dialog of the measured-
// values screen, no recompute), or the layout screen's own dialog and open,
// which lays the system out and computes it.
enum class OpenKind { Shared, Layout };
// Which recent-file entries a screen opens: all, ".seg" files only, or
// existing files only.
enum class RecentGuard { None, ProjectExtension, ExistingFile };
// Import: the measurement file through the screen's own dialog, through the
// schematic screen's import (which redraws the schematic), or the measured-
// values screen's own ".tqx" file. Export: the ".TXH" file named after the
// project, or the measured-values screen's ".tmx" file chosen in a dialog.
enum class ImportKind { Own, ThroughSchematic, TmMeasurement };
enum class ExportKind { MeasuredData, TmMeasurement };

struct FileMenu {
    int recentItems = 3;                      // mnuLastFile(0) .. (recentItems - 1)
    const char* thirdRecentCaption = "old file";
    CloseItem close = CloseItem::Visible;
    ExchangeItems exchange = ExchangeItems::Offered;
    PrintItem print = PrintItem::Standard;
    const char* diameterCaption = "Open &Diameter list file";
    bool diameterHidden = false;              // hidden and greyed
    bool aboutFirst = false;                  // "About Tarmelo" heads the File menu
    bool splashItem = true;                   // mnuSplash and mnuFileBar1 head the menu
    bool printSchematic = false;              // the schematic's "Print schematic to paper" after Print
    bool fanTableItems = false;               // the fan-table screen's own import/export sub-menus
    Captions captions = Captions::None;
    bool captionsInRefresh = false;           // the screen's refresh runs SetFileMenuCaptions
    bool recentLoadStep = false;              // the load step that only captions the recent items

    // The project-file commands and what the screen runs after them (New
    // also serves Close).
    NewKind newKind = NewKind::NewFile;
    OpenKind openKind = OpenKind::Shared;
    RecentGuard recentGuard = RecentGuard::None;
    std::vector<Hook> afterNew{};
    std::vector<Hook> afterOpen{};
    std::vector<Hook> afterRecent{};
    std::vector<Hook> afterRefusedRecent{};  // when the guard kept the entry closed
    // Error-handler names of Open and Save, as the screen spells them.
    const char* openTrap = "mnuFileOpen";
    const char* saveTrap = "FileSaveForTarmelo";
    // Save As captions Save even when the dialog was cancelled (not the
    // layout screen). afterSaveAs runs once the project was written; nothing
    // runs before: a save writes the project as it stands.
    bool saveAsCaptionAlways = true;
    std::vector<Hook> afterSaveAs{};
    ImportKind importKind = ImportKind::Own;
    std::vector<Hook> afterImport{};
    ExportKind exportKind = ExportKind::MeasuredData;
    // Page Setup loads the schematic screen, whose printer dialog it shows;
    // the layout screen shows its own.
    bool printerDialogOfSchematic = true;
};

// ---- Project and Components menus ----

// One item of the Project menu: an element of an item array (mnuProj(i),
// mnuGo(i)) or a single control (mnuSchematic); the caption names the screen.
struct ProjItem {
    const char* control;  // "mnuProj", "mnuGo" or a single item's name
    int index;            // -1 for a single item
    const char* caption;
    bool visible = true;
    bool enabled = true;
    bool showsFirstTable = false;  // sets OutputTableToShow to 1 before the switch
};

struct ProjectMenu {
    bool navigation = true;   // mnuBegin "Navigation"
    bool quickInputs = true;  // mnuQuickInputs "Quick inputs"
    std::vector<ProjItem> items{};
};

// What the Components handler does before it looks at the item.
enum class CompPrep { None, ActiveIdDuctIntoFan, ReapplyToggles };

struct ComponentsMenu {
    std::vector<const char*> items{};  // mnuComp(0), mnuComp(1), ... by index
    bool item0Hidden = true;
    CompPrep prep = CompPrep::None;
    bool fanItemSetsFanId = true;     // 640 before the fan (or fan-table) item
    bool airCleanerRule = true;       // the air-cleaner item follows NumberOfAirCleaners
};

// ---- Units menu ----

enum class UnitsStyle {
    None,           // no Units menu
    Choices,        // two items; the item chosen sets the system
    TitleToggles,   // a title without items; a click switches to the other system
    Inert,          // a title without items or command
};
// Where the tick on the item of the system in use comes from.
enum class UnitsMarks {
    None,     // the items are never ticked
    Refresh,  // the screen's refresh (RefreshStandardMenus)
    Drawing,  // the screen's own drawing (the schematic's redraw)
};
struct UnitsMenu {
    UnitsStyle style = UnitsStyle::None;
    const char* item0 = "Inch-pound";
    const char* item1 = "S.I. (metric)";
    bool handlerSetsTitle = false;  // "Units: " + FnUnitSystemName() right after the flag is set
    bool refreshSetsTitle = false;  // the screen's refresh rewrites the title
    UnitsMarks marks = UnitsMarks::None;
};

// ---- Help menu ----

struct HelpMenu {
    bool about = true;           // "About Tarmelo" (mnuAbout) heads the menu
    bool barAfterAbout = false;  // a separator after About
    bool topics = true;          // the screen's help topics follow
    std::vector<int> topicsHiddenAtLoad{};
    bool clearsTablesAtLoad = false;  // the load empties the help channel (ClearHelpTables)
};

// ---- Commands, Return and the close box ----

enum class ReturnKind {
    Plain,           // back to the screen last left
    ThenUnloadAbout, // the about box: then unload the about box
    ToAboutBox,      // the copyright box: unload itself and show the about box
    ToMainScreen,    // the reference tables: ReturnToMainScreen
};

enum class CloseRule {
    ExitDialog,             // refused while it is the last screen: the exit dialog takes its place
    UnloadSplashAndAbout,   // the same, after unloading the splash screen and the about box
    BackToPrevious,         // the help screen: refused, back to the screen help was asked on
    Refuse,                 // the about box: refused, nothing else
    ToMainScreen,           // the reference tables: never refused, ReturnToMainScreen
    OwnRule,                // the exit dialog's own close box
};

struct MenuRow {
    const char* name;
    std::vector<TopMenu> bar{};
    FileMenu file{};
    ProjectMenu project{};
    ComponentsMenu components{};
    UnitsMenu units{};
    HelpMenu help{};
    ReturnKind returnKind = ReturnKind::Plain;
    bool returnOnlyWithPrevious = false;  // the Return item is shown at load only when a screen was left
    CloseRule close = CloseRule::ExitDialog;
    int closeThreshold = 4;               // the close is refused while fewer windows are loaded
    bool leavesWithoutCorrections = false;  // ComputeFcorrNow False before every hand-over
    bool leavingEndsGettingStarted = false; // ShowGettingStarted False after Quick inputs and Project items
};

const std::vector<MenuRow>& MenuRows();
// The row of a screen; every screen of the registry has one.
const MenuRow& MenuRowOf(const std::string& screenName);
// A caption as its item shows it. An "&" before a character marks the
// access key and is not shown ("Sche&matic"); a doubled one, as the bar
// holds the sign ("Airflow && psychrometrics"), and one before a blank or at
// the end, as a designed caption writes it ("Airflow & psychrometrics"), are
// the sign itself.
std::string ShownCaption(const std::string& caption);
// The screen that a Project or Components caption names, as the item shows
// it; "" for none. The caption may be designed or as it stands on the bar.
std::string DestinationOf(const std::string& caption);

}  // namespace tml::menus
