// The menu bar of every screen, row by row: its menus left to right, the
// captions as the screen shows them (spelling included), the items it hides,
// its Project and Components lists, its units switch, its Return and its
// close box.
#include "shell/menu_table.h"

#include <stdexcept>

namespace tml::menus {

namespace {

// ---- the standard titles ----
TopMenu FileTop(const char* caption = "&File") { return {Top::File, "mnuFile", caption}; }
// The caption comes first because a row more often changes that alone, as ProjectTop("Project")
// does. A row with another control has to repeat the caption to reach the second argument, as
// frmOutputTables does with "Pro&ject" and "mnuProject(0)". The & marks the access key and is not
// part of the text shown: ShownCaption turns "Pro&ject" into "Project".
TopMenu ProjectTop(const char* caption = "Pro&ject", const char* control = "mnuProject") {
    // The braces fill TopMenu by position: kind, control, caption. That is the reverse of this
    // function's own parameter order, and both are plain character pointers, so a swap would
    // compile and put the caption where the control's name belongs.
    return {Top::Project, control, caption};
}
// Here the control varies and the caption is fixed. Some screens hold this menu as one element of
// an indexed control, such as "mnuGo(4)" for frmFelbows or "mnuComponents(2)" for frmFan, and the
// index is simply part of the name string.
TopMenu ComponentsTop(const char* control = "mnuComponents") { return {Top::Components, control, "Components"}; }
// Rows choose between "&Units" and "Units", which differ only in the access key. frmEstimateQ and
// frmInfoOnSystem write this title out in full instead, because they also set its command flag,
// which this helper leaves at its default.
TopMenu UnitsTop(const char* caption = "&Units") { return {Top::Units, "mnuUnits", caption}; }
// The default caption reads "Help?" once the access-key mark is taken out, the question mark being
// the key. frmHelp and frmAbout do not use this helper: their Help title is hidden, so they write
// the members out to set visible to false.
TopMenu HelpTop(const char* caption = "Help&?") { return {Top::Help, "mnuHelp", caption}; }
// The caption passed is null, not an empty string: the table states no text for this title. The
// other titles in the table carry text, so code that walks a bar has to allow for a null caption
// here before it treats the caption as a string.
TopMenu ReturnTop() { return {Top::Return, "mnuReturnToPreviousForm", nullptr}; }
// A menu of the screen's own, filled by the screen.
TopMenu Own(const char* control, const char* caption) { return {Top::Own, control, caption}; }
// Takes the same arguments as Own and gives the same kind, with the command flag set as well, as
// for "Tweak duct sizes" of frmDrawing. The flag does not depend on the kind: two rows set it on a
// Units title too. Code that looks for the screen's own titles by kind alone therefore finds both
// sorts.
TopMenu OwnCommand(const char* control, const char* caption) {
    // Naming the members leaves those not named at the defaults TopMenu gives them. The language
    // wants the names in the order of declaration, so a member added here must go in the place it
    // has in TopMenu.
    return {.kind = Top::Own, .control = control, .caption = caption, .command = true};
}
// A pop-up menu: a hidden title of the bar that the screen opens at a control;
// its caption is the control's name where the screen gives it none.
TopMenu PopUp(const char* control, const char* caption = nullptr) {
    // The fallback keeps the caption from ever being null: PopUp("mnuDamper") gets the caption
    // "mnuDamper", while PopUp("mnuPredictFan", "Fan Prediction") keeps its own. The kind is the
    // same as for Own, so visible = false is what tells a pop-up from a title that stands in the
    // bar.
    return {.kind = Top::Own, .control = control, .caption = caption ? caption : control, .visible = false};
}

// ---- Project items ----
// mnuProj(1..4): "Schematic", then the two middle items in the screen's own
// order and spelling, then "Tables"; `greyed` is the screen's own index.
std::vector<ProjItem> Proj(const char* second = "Toggles", const char* third = "Defaults", bool hiddenLayout = false,
                           int greyed = 0) {
    std::vector<ProjItem> items;
    // The hidden Layout item goes in first, with index 0, neither visible nor enabled. It shifts
    // the positions in the vector: with it, the item of index i stands at position i, without it
    // at position i - 1. Find an item by its index member, not by its position.
    if (hiddenLayout) items.push_back({"mnuProj", 0, "Layout", false, false});
    // The index does not say which screen the two middle items stand for. Proj("Defaults",
    // "Toggles") gives "Defaults" index 2 and "Toggles" index 3, the other way round from the
    // default order. The caption tells them apart, and DestinationOf accepts both "Default" and
    // "Defaults".
    const char* captions[] = {"Schematic", second, third, "Tables"};
    // Indexes run from 1, hence captions[i - 1]. A greyed of 0 matches no i, so all four items are
    // enabled. A screen that is itself in the list passes its own index: frmToggles passes 2,
    // frmDefaults 3 and frmOutputTables 4, and that item stays visible but cannot be chosen.
    for (int i = 1; i <= 4; ++i) items.push_back({"mnuProj", i, captions[i - 1], true, i != greyed});
    return items;
}
// An index of -1 says that the control is a single one and not an element of an indexed control; 0
// would not do, since Proj uses it as a real index for Layout. The members after the caption keep
// the defaults of ProjItem.
ProjItem Single(const char* control, const char* caption) { return {control, -1, caption}; }
// The counterpart of the Layout item that Proj can add, for screens whose Project items are
// separate controls. It is neither visible nor enabled either, but has a control name of its own
// and an access key. Its caption still leads to frmMain, as DestinationOf strips the mark before
// it looks.
ProjItem HiddenLayout() { return {"mnuLayout", -1, "&Layout", false, false}; }
// The first two flags, visible and enabled, are written out only because the braces fill by
// position and the last member comes after them. That last member is the sole difference from
// Single(control, "Tables"), so a row that used Single here would lose it without any message.
ProjItem FirstTable(const char* control) { return {control, -1, "Tables", true, true, true}; }

// ---- Components captions ----
constexpr const char* kHidden0 = "All duct losses";
// One constant serves both the rows and the table in DestinationOf, which compares whole captions,
// so a change of wording here reaches both. The other captions are not shared like this: the text
// of kHidden0 is written out again in DestinationOf, and a change to it has to be made in both
// places.
constexpr const char* kJunctions = "Junctions, tapers, Fmisc, single damper, helper fans";
// The list of the screens that offer no hood-loss item.
const std::vector<const char*> kWithoutHoodLosses = {
    kHidden0, "Air-cleaner", "Airflow, psychrometrics", "Duct size and shape", "Elbows, length, roughness",
    "Fan", "Measured values", kJunctions, "Comment"};

// ---- Units ----
UnitsMenu Units(bool handlerTitle, bool refreshTitle, bool marks, const char* item0 = "Inch-pound",
                const char* item1 = "S.I. (metric)") {
    // The members are filled by position, and the two title flags stand side by side, so their
    // order matters: handler first, refresh second. The marks argument can only choose between
    // Refresh and None. A row that needs another value, such as the Drawing marks of frmDrawing,
    // has to name the members itself instead of calling this.
    return {UnitsStyle::Choices, item0, item1, handlerTitle, refreshTitle,
            marks ? UnitsMarks::Refresh : UnitsMarks::None};
}
// Most screens: the handler writes the title, the refresh writes title and marks.
UnitsMenu UnitsFull() { return Units(true, true, true); }
// The refresh alone writes title and marks.
UnitsMenu UnitsByRefresh(const char* item1 = "S.I. (metric)") {
    // The first caption has to be repeated to reach the second one. A change to the default of
    // item0 in Units would therefore not reach the screens that come through here, and would have
    // to be made on this line as well.
    return Units(false, true, true, "Inch-pound", item1);
}

// Only the topics are switched off; About keeps the default of HelpMenu. It suits a row that has a
// Help title but no topics of its own, such as frmPrinting.
constexpr HelpMenu kAboutOnly{.topics = false};
// Switches off both About and the topics. It is used for screens without a Help title, such as
// frmSplash, and also for frmHelp and frmAbout, whose Help title is in the bar but hidden. The row
// must say so itself, since an empty HelpMenu would leave both at their defaults.
constexpr HelpMenu kNoHelp{.about = false, .topics = false};
// The screens whose load empties the help channel.
constexpr HelpMenu kClearsTables{.clearsTablesAtLoad = true};

}  // namespace

// Gives the one table that describes the menus of all screens, by reference and without copying. A
// row states only what differs from the defaults of MenuRow and of the structs inside it, so a
// change to one of those defaults alters each row that is silent about it. Members must be named
// in the order of their declaration, and a new row needs a name that no other row has, because
// MenuRowOf takes the first match.
const std::vector<MenuRow>& MenuRows() {
    // The table is built at the first call, once, even if several threads call together. Some rows
    // copy kWithoutHoodLosses, a vector of this file that is itself filled during static
    // initialisation. The first call must therefore not come from the initialiser of a static
    // object in another file, which could run earlier and find that list still empty.
    static const std::vector<MenuRow> rows = {
        {.name = "frmSplash", .bar = {ReturnTop()}, .units = {}, .help = kNoHelp},
        {
            .name = "frmBegin",
            .bar = {FileTop(), ProjectTop(), ComponentsTop(), UnitsTop("Units"), HelpTop("Help"), ReturnTop()},
            .file = {.close = CloseItem::Hidden,
                     .exchange = ExchangeItems::HiddenByDesign,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .recentGuard = RecentGuard::ExistingFile,
                     .afterOpen = {Hook::SetFileMenuCaptions},
                     .afterRecent = {Hook::SetFileMenuCaptions},
                     .afterRefusedRecent = {Hook::SetFileMenuCaptions},
                     .openTrap = "mnufileopen",
                     .afterSaveAs = {Hook::ShowFileName}},
            .project = {.navigation = false, .items = Proj("Toggles", "Defaults", true)},
            .components = {.items = {kHidden0, "Air-cleaner", "Airflow, psychrometrics", "Duct size and shape",
                                     "Elbows, length, roughness", "Fan", "Fhood coefficient", "Measured values",
                                     kJunctions, "Comment"}},
            .units = UnitsByRefresh("S.I. (Metric)"),
            .leavingEndsGettingStarted = true,
        },
        {
            .name = "frmQuickInput",
            .bar = {FileTop(), ProjectTop(), ComponentsTop(), Own("mnuHideColumns", "HideColumns"), UnitsTop("Units"),
                    Own("mnuTablesOfRecommendedValues", "Tables of recommended values"), HelpTop(), ReturnTop(),
                    PopUp("mnuCatalogue"), PopUp("mnuSelectSystem"), PopUp("mnuFilter"), PopUp("mnuDamper")},
            .file = {.close = CloseItem::Hidden,
                     .exchange = ExchangeItems::HiddenAtLoad,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .afterRecent = {Hook::SetFileMenuCaptions, Hook::AirCleanerItem}},
            .project = {.quickInputs = false, .items = Proj()},
            .components = {.items = {kHidden0, "Air-cleaning devices", "Airflow, pyschrometrics", "Duct size and shape",
                                     "Elbows, length, roughness", "Fan", "Hood losses", "Measured values", kJunctions,
                                     "Comment"}},
            .units = Units(true, true, true, "In-pound"),
            .help = {.topicsHiddenAtLoad = {2, 5}, .clearsTablesAtLoad = true},
        },
        {
            .name = "frmDuctInputs",
            .bar = {FileTop(), ProjectTop("Project"), ComponentsTop(), UnitsTop(), HelpTop(), ReturnTop(),
                    OwnCommand("mnuDuctId", "Duct Id=")},
            .file = {.recentItems = 2,
                     .exchange = ExchangeItems::HiddenAtLoad,
                     .recentLoadStep = true,
                     .afterOpen = {Hook::SaveCaption}},
            .project = {.items = {HiddenLayout(), Single("mnuSchematic", "Schematic"), Single("mnuToggles", "Toggles"),
                                  Single("mnuDefaults", "Defaults"), FirstTable("mnuInputTables")}},
            .components = {.items = {"Airflow & psychrometrics", "Air-cleaners", "Duct size and shape; target velocity",
                                     "Elbows, Length, Roughness", "Fan", "Hood losses", "Measured values",
                                     "Miscellaneous / lateral or transition angle", "Comments"},
                           .item0Hidden = false},
            .units = UnitsByRefresh(),
            .help = kClearsTables,
        },
        {
            .name = "frmMain",
            .bar = {FileTop(), ProjectTop("Project"), ComponentsTop(), Own("mnuRemove", "RemoveValues"),
                    HelpTop("&Help"), ReturnTop()},
            .file = {.recentItems = 2,
                     .close = CloseItem::Missing,
                     .diameterCaption = "Select or create list of available diameters",
                     .recentLoadStep = true,
                     .newKind = NewKind::StraightLineSystem,
                     .openKind = OpenKind::Layout,
                     .saveAsCaptionAlways = false,
                     .printerDialogOfSchematic = false},
            .project = {.items = {Single("mnuSchematic", "Sche&matic"), Single("mnuToggles", "&Toggles"),
                                  Single("mnuDefaults", "Defaults"), Single("mnuView", "&Tables")}},
            .components = {.items = {kHidden0, "Air-cleaners", "Airflow, psychrometerics",
                                     "Duct size and shape; target velocity", "Elbows", "Fans", "Hood losses",
                                     "Measured values", kJunctions, "Comment"}},
            .help = kClearsTables,
            .returnOnlyWithPrevious = true,
        },
        {
            .name = "frmDrawing",
            .bar = {FileTop(), ProjectTop(), ComponentsTop(), Own("mnuAction", "Action"), Own("mnuPlenum", "Plenum"),
                    OwnCommand("mnuTweak", "Tweak duct sizes"), Own("mnuShowInfo", "ShowValuesOnSchematic"),
                    Own("mnuHideColumns", "HideInputColumns"), Own("mnuRemove", "RemoveValues"), UnitsTop("Units"),
                    ReturnTop(), HelpTop("&Help"), Own("mnuDuctStuff", "Duct stuff")},
            .file = {.close = CloseItem::Missing,
                     .exchange = ExchangeItems::HiddenAtLoad,
                     .printSchematic = true,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .afterRecent = {Hook::SetFileMenuCaptions},
                     .printerDialogOfSchematic = false},
            .project = {.items = {HiddenLayout(), Single("mnuToggles", "Toggles"), Single("mnuDefaults", "Defaults"),
                                  FirstTable("mnuTables")}},
            .components = {.items = {kHidden0, "Air-cleaner", "Airflow, estimate airflow for simple hoods",
                                     "Airflow & psychrometrics", "Duct size and shape; target velocity",
                                     "Elbows, length, roughness", "Fan", "Hood losses", "Measured values", kJunctions,
                                     "Input comment"}},
            .units = {.style = UnitsStyle::Choices, .marks = UnitsMarks::Drawing},
        },
        {
            .name = "frmFelbows",
            .bar = {FileTop("&Files"), ProjectTop("Project"), ComponentsTop("mnuGo(4)"), UnitsTop(), HelpTop(),
                    ReturnTop(), PopUp("mnuRoughness")},
            .file = {.recentItems = 2,
                     .captions = Captions::TwoRecentItems,
                     .captionsInRefresh = true,
                     .recentLoadStep = true,
                     .afterImport = {Hook::ImportCaption}},
            .project = {.items = Proj("Toggles", "Defaults", true)},
            .components = {.items = {kHidden0, "Air-cleaner", "Airflow & psychrometrics", "Duct size and shape", "Fan",
                                     "Hood losses", "Measured values", kJunctions}},
            .units = UnitsFull(),
            .help = kClearsTables,
            .close = CloseRule::UnloadSplashAndAbout,
            .closeThreshold = 5,
        },
        {
            .name = "frmDuctSize",
            .bar = {FileTop(), ProjectTop("Project"), ComponentsTop(), UnitsTop("Units"), HelpTop(), ReturnTop(),
                    PopUp("mnuAirflowChoice"), PopUp("mnuShape")},
            .file = {.exchange = ExchangeItems::HiddenAtLoad,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .recentLoadStep = true},
            .project = {.items = {{"mnuGo", 1, "Schematic"},
                                  {"mnuGo", 2, "Toggles"},
                                  {"mnuGo", 3, "Defaults"},
                                  {"mnuGo", 4, "Tables"}}},
            .components = {.items = {"All duct inputs", "Air-cleaner", "Airflow, psychrometrics",
                                     "Elbows, length, roughness", "Fan", "Hood losses", "Measured values", kJunctions},
                           .item0Hidden = false},
            .units = UnitsByRefresh(),
            .help = kClearsTables,
        },
        {
            .name = "frmTailorDiameterList",
            .bar = {FileTop("&File (Tarmelo)"), Own("mnuDiaFile", "File (DiameterFile)"), ProjectTop(),
                    ComponentsTop(), HelpTop(), UnitsTop(), ReturnTop()},
            .file = {.recentItems = 2,
                     .close = CloseItem::Hidden,
                     .exchange = ExchangeItems::HiddenAtLoad,
                     .diameterHidden = true,
                     .recentLoadStep = true},
            .project = {.items = Proj()},
            .components = {.items = kWithoutHoodLosses},
            .units = UnitsByRefresh("S.I. (choices)"),
        },
        {
            .name = "frmJunctionMisc",
            .bar = {FileTop(), ProjectTop(), ComponentsTop("mnuGo(5)"), UnitsTop(), HelpTop(), ReturnTop()},
            .file = {.thirdRecentCaption = "",
                     .print = PrintItem::PlainNoShortcut,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .afterImport = {Hook::ImportCaption}},
            .project = {.items = Proj()},
            .components = {.items = {kHidden0, "Air-cleaner", "Airflow, psychrometrics",
                                     "Duct size and shape; target velocity", "Elbows, length, roughness", "Fan",
                                     "Hood losses", "Measured values", "Comment"},
                           .fanItemSetsFanId = false},
            .units = UnitsFull(),
        },
        {
            .name = "frmFhood",
            .bar = {FileTop(), ProjectTop(), ComponentsTop("mnuGo(2)"), UnitsTop(), HelpTop(), ReturnTop()},
            .file = {.recentItems = 2,
                     .recentLoadStep = true,
                     .afterOpen = {Hook::SaveCaption},
                     .afterImport = {Hook::ShowComparison}},
            .project = {.items = Proj("Default", "Toggles")},
            .components = {.items = {kHidden0, "Air-cleaner", "Airflow, psychrometrics", "Duct size and shape",
                                     "Elbows, length, roughness", "Fan", "Measured values", kJunctions}},
            .units = Units(true, false, false),
        },
        {
            .name = "frmGetAirflow",
            .bar = {FileTop(), ProjectTop(), ComponentsTop(), UnitsTop(), HelpTop(), PopUp("mnuAirflowChoice"),
                    ReturnTop()},
            .file = {.thirdRecentCaption = "oldfile",
                     .recentLoadStep = true,
                     .afterOpen = {Hook::SaveCaption},
                     .importKind = ImportKind::ThroughSchematic,
                     .afterImport = {Hook::ImportCaption}},
            .project = {.items = Proj("Toggles", "Default")},
            .components = {.items = {kHidden0, "Air-cleaner", "Duct size and shape; target velocity",
                                     "Elbows, length, roughness", "Fan", "Hood losses", "Measured values", kJunctions},
                           .fanItemSetsFanId = false},
            .units = UnitsFull(),
        },
        {
            .name = "frmEstimateQ",
            .bar = {FileTop(), ProjectTop(), ComponentsTop(), Own("mnuHood", "HoodType"),
                    Own("mnuConditions", "Conditions"), HelpTop("Help"),
                    {.kind = Top::Units, .control = "mnuUnits", .caption = "Units", .command = true}, ReturnTop()},
            .file = {.aboutFirst = true,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .afterRecent = {Hook::SetFileMenuCaptions},
                     .afterImport = {Hook::ShowComparison}},
            .project = {.items = Proj()},
            .components = {.items = kWithoutHoodLosses},
            .units = {.style = UnitsStyle::TitleToggles},
            .help = {.about = false, .clearsTablesAtLoad = true},
        },
        {
            .name = "frmAirCleaner",
            .bar = {FileTop(), ProjectTop(), ComponentsTop(), UnitsTop(), HelpTop(), ReturnTop()},
            .file = {.splashItem = false,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .recentLoadStep = true,
                     .afterOpen = {Hook::SaveCaption},
                     .afterRecent = {Hook::SetFileMenuCaptions},
                     .openTrap = "mnufileopen",
                     .saveTrap = "filesavefortarmelo",
                     .importKind = ImportKind::ThroughSchematic,
                     .afterImport = {Hook::ImportCaption}},
            .project = {.items = Proj()},
            .components = {.items = {kHidden0, "Airflow & pyschrometrics", "Duct size and shape", "Elbows", "Fan",
                                     "Hood losses", "Measured values", kJunctions, "Comment"},
                           .airCleanerRule = false},
            .units = UnitsFull(),
            .help = {.barAfterAbout = true, .clearsTablesAtLoad = true},
            .close = CloseRule::UnloadSplashAndAbout,
        },
        {
            .name = "frmFan",
            .bar = {FileTop(), ProjectTop(), ComponentsTop("mnuComponents(2)"), UnitsTop(), HelpTop(), ReturnTop(),
                    PopUp("mnuInletConditions"), PopUp("mnuOutletCondition"), PopUp("mnuElbowUpstreamRD"),
                    PopUp("mnuElbowUpstreamSections"), PopUp("mnuBlastRatio"), PopUp("mnuElbowTurn(0)"),
                    PopUp("mnuElbowTurn(1)")},
            .file = {.recentLoadStep = true,
                     .afterImport = {Hook::ShowComparison}},
            .project = {.items = Proj("Defaults", "Toggles")},
            .components = {.items = {kHidden0, "Air-cleaners", "Airflow, psychrometrics", "Duct size and shape",
                                     "Elbow", "Fan Modeling Using Table Values", "Hood losses", "Measured values",
                                     kJunctions, "Comments"}},
            // The straight-length boxes show the stored lengths again.
            .units = UnitsFull(),
            .help = kClearsTables,
            // Its Return matches no fan: every recompute does, and leaving a
            // project that cannot be computed would store a fan matched to a
            // half-computed system.
        },
        {
            .name = "frmFanTables",
            .bar = {FileTop(), ProjectTop(), ComponentsTop("mnuComponents(2)"), UnitsTop(), HelpTop(), ReturnTop(),
                    PopUp("mnuUseCoefficients", "Fan coefficients"), PopUp("mnuPredictFan", "Fan Prediction"),
                    PopUp("mnuChooseTable", "Select table"), PopUp("mnuGraphYShown", "Select Y axis"),
                    PopUp("mnuGraphXAxisShown", "Select X axis")},
            .file = {.fanTableItems = true, .recentLoadStep = true, .afterImport = {Hook::ShowComparison}},
            .project = {.items = Proj("Defaults", "Toggles")},
            .components = {.items = {kHidden0, "Air-cleaners", "Airflow, psychrometrics", "Duct size and shape",
                                     "Elbow", "Fan, selection data and system effects", "Hood losses",
                                     "Measured values", kJunctions, "Comments"}},
            .units = UnitsFull(),
            .help = kClearsTables,
        },
        {
            .name = "frmMeas",
            .bar = {FileTop(), ProjectTop(), ComponentsTop("mnuGo(4)"), Own("mnuAction", "Action"), UnitsTop("Units"),
                    HelpTop(), ReturnTop()},
            .file = {.close = CloseItem::Hidden,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .afterRecent = {Hook::SetFileMenuCaptions},
                     .importKind = ImportKind::TmMeasurement,
                     .exportKind = ExportKind::TmMeasurement},
            .project = {.items = Proj("Toggles", "Default")},
            .components = {.items = {kHidden0, "Air-cleaners", "Airflows and psychrometrics", "Duct size and shape",
                                     "Elbow, length, roughness", "Hood losses", kJunctions, "Comment"}},
            .units = UnitsFull(),
            .leavesWithoutCorrections = true,
        },
        {
            .name = "frmMeasDataAcquisition",
            .bar = {FileTop(), ProjectTop(), ComponentsTop("mnuGo(4)"),
                    OwnCommand("mnuEvaluateConnections", "Evaluate Connections  "), UnitsTop("Units"), HelpTop(),
                    ReturnTop()},
            .file = {.close = CloseItem::Hidden,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .afterImport = {Hook::ImportCaption, Hook::ShowComparison}},
            .project = {.items = Proj("Toggles", "Default")},
            .components = {.items = {"Air-cleaners", "Airflows and psychrometrics", "Duct size and shape",
                                     "Elbow, length, roughness", "Fan", "Hood losses", kJunctions, "Measured values",
                                     "Comment"},
                           .item0Hidden = false,
                           .fanItemSetsFanId = false},
            .units = UnitsFull(),
            .leavesWithoutCorrections = true,
        },
        {
            .name = "frmMeasDataProblems",
            .bar = {FileTop(), ProjectTop(), ComponentsTop(), Own("mnuAcceptMeasured", "Accept imported values"),
                    Own("mnuGraph", "ShowTraverse"), UnitsTop(), HelpTop(), ReturnTop()},
            .file = {.splashItem = false,
                     .captions = Captions::Standard,
                     .afterRecent = {Hook::SetFileMenuCaptions},
                     .afterImport = {Hook::ImportCaption}},
            .project = {.items = Proj()},
            .components = {.items = {"Air-cleaners", "Airflow & pyschrometrics", "Duct size and shape", "Elbows", "Fan",
                                     "Hood losses", "Measured values", kJunctions, "Comment"},
                           .fanItemSetsFanId = false},
            .units = Units(true, false, false),
            .help = {.barAfterAbout = true},
        },
        {
            .name = "frmToggles",
            .bar = {FileTop(), ProjectTop(), ComponentsTop(), HelpTop(), ReturnTop()},
            .file = {.close = CloseItem::Hidden,
                     .exchange = ExchangeItems::HiddenAtLoad,
                     .captions = Captions::Standard,
                     .afterOpen = {Hook::SaveCaption},
                     .afterRecent = {Hook::SetFileMenuCaptions}},
            .project = {.items = Proj("Toggles", "Defaults", false, 2)},
            .components = {.items = {kHidden0, "Air-cleaning devices", "Airflow, pyschrometrics", "Duct size and shape",
                                     "Elbows, length, roughness", "Fan", "Hood losses", "Measured values", kJunctions,
                                     "Comment"},
                           .prep = CompPrep::ReapplyToggles},
        },
        {
            .name = "frmDefaults",
            .bar = {FileTop(), ProjectTop(), ComponentsTop(), UnitsTop(), HelpTop(), ReturnTop(),
                    PopUp("mnuAirflowChoice", "Basis of airflow inputs"), PopUp("mnuRoughness", "Roughness")},
            .file = {.close = CloseItem::Hidden,
                     .exchange = ExchangeItems::HiddenAtLoad,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .afterOpen = {Hook::SaveCaption, Hook::SetFileMenuCaptions},
                     .afterRecent = {Hook::SetFileMenuCaptions}},
            .project = {.items = Proj("Toggles", "Defaults", true, 3)},
            .components = {.items = {kHidden0, "Air-cleaner", "Airflows & psychrometrics", "Duct size and shape",
                                     "Elbow, length, roughness", "Fan", "Hood losses", "Measured values", "Comments"},
                           .prep = CompPrep::ActiveIdDuctIntoFan},
            .units = Units(true, true, true, "Inch-pounds", "S.I.(metric)"),
            .help = kClearsTables,
        },
        {
            .name = "frmVt",
            .bar = {UnitsTop(), ReturnTop()},
            .units = Units(false, true, false, "Inch pound", "S.I."),
            .help = kNoHelp,
            .returnKind = ReturnKind::ToMainScreen,
            .close = CloseRule::ToMainScreen,
        },
        {
            .name = "frmAltitudes",
            .bar = {UnitsTop("Units"), ReturnTop()},
            .units = Units(false, true, false, "inch-pound", "S.I."),
            .help = kNoHelp,
            .returnKind = ReturnKind::ToMainScreen,
            .close = CloseRule::ToMainScreen,
        },
        {.name = "frmFelTables",
         .bar = {ReturnTop()},
         .help = kNoHelp,
         .returnKind = ReturnKind::ToMainScreen,
         .close = CloseRule::ToMainScreen},
        {.name = "frmFhoodTables",
         .bar = {ReturnTop()},
         .help = kNoHelp,
         .returnKind = ReturnKind::ToMainScreen,
         .close = CloseRule::ToMainScreen},
        {
            .name = "frmInfoOnSystem",
            .bar = {FileTop(), ProjectTop(), ComponentsTop(),
                    {.kind = Top::Units, .control = "mnuUnits", .caption = "&Units", .command = true}, HelpTop(),
                    ReturnTop()},
            .file = {.recentItems = 2,
                     .close = CloseItem::Hidden,
                     .recentLoadStep = true,
                     .recentGuard = RecentGuard::ProjectExtension,
                     .afterImport = {Hook::ShowComparison}},
            .project = {.items = Proj("Defaults", "Toggles")},
            .components = {.items = {kHidden0, "Air-cleaner", "Airflow, psychrometrics", "Duct size and shape",
                                     "Elbows, length, roughness", "Fan", "Measured values", "Comment"}},
            .units = {.style = UnitsStyle::Inert},
            .help = kAboutOnly,
        },
        {
            .name = "frmComment",
            .bar = {FileTop(), ProjectTop("Project"), ComponentsTop("mnuGo(2)"), UnitsTop(), HelpTop(), ReturnTop()},
            .file = {.recentItems = 2,
                     .exchange = ExchangeItems::HiddenAtLoad,
                     .print = PrintItem::PrintNoShortcut,
                     .recentLoadStep = true},
            .project = {.quickInputs = false, .items = Proj("Toggles", "Defaults", true)},
            .components = {.items = {kHidden0, "Air-cleaner", "Airflow, psychrometrics", "Duct size and shape",
                                     "Elbows, length, roughness", "Fan", "Measured values", kJunctions},
                           .fanItemSetsFanId = false},
            .units = Units(true, false, false),
        },
        {
            .name = "frmOutputTables",
            .bar = {FileTop(), ProjectTop("Pro&ject", "mnuProject(0)"), ComponentsTop(),
                    Own("mnuSwitchTables", "SwitchTable"), OwnCommand("mnuFinal", "Final/Intermed"),
                    OwnCommand("mnuPrintTableToFile", "PrintTableToFile"), UnitsTop(), HelpTop(), ReturnTop()},
            .file = {.thirdRecentCaption = "old files",
                     .close = CloseItem::Hidden,
                     .exchange = ExchangeItems::HiddenAtLoad,
                     .captions = Captions::FitsOutputTable,
                     .captionsInRefresh = true,
                     .recentLoadStep = true,
                     .afterNew = {Hook::SaveCaption},
                     .afterOpen = {Hook::SaveCaption},
                     .afterRecent = {Hook::SetFileMenuCaptions}},
            .project = {.items = Proj("Toggles", "Defaults", false, 4)},
            .components = {.items = {kHidden0, "Air-cleaner", "Airflow & psychrometrics",
                                     "Duct size and shape; target velocity", "Elbows, length, roughness", "Fan",
                                     "Hood losses", "Measured values", kJunctions, "Comment"},
                           .fanItemSetsFanId = false},
            .units = UnitsFull(),
            .help = kAboutOnly,
        },
        {
            .name = "frmPrinting",
            .bar = {FileTop(), PopUp("mnuPrintingChoices"), ProjectTop("Project"), ComponentsTop("mnuGo(2)"),
                    Own("mnuDrawing", "ShowDrawing"), Own("mnuChangeSize", "ChangeSize"),
                    Own("mnuPanUpDown", "Pan up or down"), Own("mnuPanLeftRight", "Pan left or right"), UnitsTop(),
                    HelpTop(), ReturnTop(), OwnCommand("mnuBlank(0)", ""), OwnCommand("mnuBlank(1)", ""),
                    OwnCommand("mnuBlank(2)", ""), OwnCommand("mnuBlank(3)", ""), OwnCommand("mnuPrinter", "Printer")},
            .file = {.close = CloseItem::Hidden,
                     .exchange = ExchangeItems::HiddenAtLoad,
                     .print = PrintItem::Missing,
                     .captions = Captions::Standard,
                     .captionsInRefresh = true,
                     .afterRecent = {Hook::SetFileMenuCaptions}},
            .project = {.items = Proj()},
            .components = {.items = kWithoutHoodLosses},
            // Only a choice sets the system: opening the menu to look changes nothing.
            .units = UnitsFull(),
            .help = kAboutOnly,
        },
        {
            .name = "frmHelp",
            .bar = {ProjectTop(), ComponentsTop(),
                    {.kind = Top::Help, .control = "mnuHelp", .caption = "Help", .visible = false}, ReturnTop()},
            .project = {.items = Proj()},
            .components = {.items = kWithoutHoodLosses,
                           .airCleanerRule = false},
            .help = kNoHelp,
            .close = CloseRule::BackToPrevious,
        },
        {
            .name = "frmAbout",
            .bar = {ReturnTop(),
                    {.kind = Top::Help, .control = "mnuHelp", .caption = "Help", .visible = false, .enabled = false}},
            .help = kNoHelp,
            .returnKind = ReturnKind::ThenUnloadAbout,
            .close = CloseRule::Refuse,
        },
        {.name = "frmCopyright", .bar = {ReturnTop()}, .help = kNoHelp, .returnKind = ReturnKind::ToAboutBox},
        {
            .name = "frmDialogExit",
            .bar = {FileTop(), ProjectTop(), ComponentsTop()},
            .file = {.aboutFirst = true,
                     .captions = Captions::Standard,
                     .afterOpen = {Hook::ShowFileName},
                     .afterRecent = {Hook::ShowFileName},
                     .afterImport = {Hook::ImportCaption}},
            .project = {.items = Proj("Toggles", "Defaults", true)},
            .components = {.items = {"All duct losses", "Air-cleaner", "Airflow, psychrometrics", "Duct size and shape",
                                     "Elbows, length, roughness", "Fan", "Measured values", "Miscellaneous", "Comment"},
                           .item0Hidden = false},
            .help = kNoHelp,
            .close = CloseRule::OwnRule,
        },
    };
    // The vector is constant and never grows after it is built, so references and pointers to its
    // rows stay valid until static objects are destroyed at the end of the run. Callers may keep
    // them instead of copying a row.
    return rows;
}

// Finds a row by the exact name of its screen, upper and lower case included: "frmFan" is found,
// "frmfan" is not. What it returns is the row inside the table of MenuRows and not a copy, so it
// can be held for the rest of the run.
const MenuRow& MenuRowOf(const std::string& screenName) {
    // The rows are searched in order and the first match wins, so a second row of the same name
    // would never be reached. The loop variable has to stay a reference: with a copy, the return
    // below would hand out a reference to an object that ends with the loop pass.
    for (const MenuRow& row : MenuRows())
        if (screenName == row.name) return row;
    // There is no empty row to fall back on. An unknown or empty name raises an exception that
    // carries the name, so that a screen added without a row shows up at once. Even a screen with
    // hardly any menu has a row: frmFelTables lists just its Return title.
    throw std::invalid_argument("no menu row for " + screenName);
}

// Gives a caption as the user reads it, without its access-key marks. "Pro&ject" becomes
// "Project", "Airflow & psychrometrics" stays as it is, and a doubled && gives one &. The caption
// must come in as the table writes it: a text already put through here could lose an & that was
// meant to be read.
std::string ShownCaption(const std::string& caption) {
    std::string shown;
    // Goes through the caption once, character by character; i moves one further inside the loop
    // where two characters stand for one.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // An & counts as a mark only if another character follows and that character is not a
        // space. The length test must stand before the look at caption[i + 1], so that an & at the
        // very end is kept as text and nothing is read past the last character. The test for a
        // space is what keeps the & in "Airflow & psychrometrics".
        const bool accessKey = caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != ' ';
        // Three cases follow: plain text is copied, a doubled & gives one, and a single mark adds
        // nothing. In "Pro&ject" the & at position 3 is followed by j, so neither branch runs; the
        // j is then copied on the next pass like any other letter.
        if (!accessKey) {
            shown += caption[i];
        } else if (caption[i + 1] == '&') {
            // The first & of a pair stands for the character itself, so exactly one is added for
            // the two.
            shown += '&';
            // Steps over the second & of the pair, which would otherwise be judged on its own. In
            // "A && B" it is followed by a space, so it would count as text and be added again,
            // giving "A && B" where "A & B" is wanted.
            ++i;
        }
    }
    return shown;
}

// Tells which screen a Project or Components item leads to, from its caption alone. Neither the
// control nor the index would do, since screens order and name their items differently.
// "Sche&matic" is first reduced to "Schematic" and then found under frmDrawing. A caption that is
// not in the table gives an empty string, so callers have to test for that before they use the
// result as a name.
std::string DestinationOf(const std::string& caption) {
    // With the marks taken out first, the table needs one entry for "&Tables" and "Tables" alike.
    // An & with a space after it survives, so captions such as "Airflow & psychrometrics" must
    // stand in the table with their &.
    const std::string shown = ShownCaption(caption);
    // One destination with all the captions that lead to it. It holds pointers to string literals,
    // which live for the whole run, so nothing here has to be freed or copied.
    struct Entry {
        const char* screen;
        std::vector<const char*> captions;
    };
    // Built once, at the first call. The comparison is exact, so each spelling that a screen uses
    // needs its own entry, odd ones included: "Elbows, length, roughness" and "Elbows, Length,
    // Roughness" are both here because they differ in case. Whoever changes a caption in MenuRows
    // must add the new wording here, or the item no longer has a destination. The screen names
    // used here also have rows in MenuRows, so MenuRowOf finds them.
    static const Entry kDestinations[] = {
        {"frmMain", {"Layout"}},
        {"frmDrawing", {"Schematic"}},
        {"frmToggles", {"Toggles"}},
        {"frmDefaults", {"Defaults", "Default"}},
        {"frmOutputTables", {"Tables"}},
        {"frmDuctInputs", {"All duct losses", "All duct inputs"}},
        {"frmAirCleaner", {"Air-cleaner", "Air-cleaners", "Air-cleaning devices"}},
        {"frmEstimateQ", {"Airflow, estimate airflow for simple hoods"}},
        {"frmGetAirflow",
         {"Airflow, psychrometrics", "Airflow & psychrometrics", "Airflow, pyschrometrics", "Airflow & pyschrometrics",
          "Airflows & psychrometrics", "Airflows and psychrometrics", "Airflow, psychrometerics"}},
        {"frmDuctSize", {"Duct size and shape", "Duct size and shape; target velocity"}},
        {"frmFelbows",
         {"Elbows, length, roughness", "Elbows, Length, Roughness", "Elbow, length, roughness", "Elbows", "Elbow"}},
        {"frmFan", {"Fan", "Fans", "Fan, selection data and system effects"}},
        {"frmFanTables", {"Fan Modeling Using Table Values"}},
        {"frmFhood", {"Hood losses", "Fhood coefficient"}},
        {"frmMeas", {"Measured values"}},
        {"frmJunctionMisc", {kJunctions, "Miscellaneous / lateral or transition angle", "Miscellaneous"}},
        {"frmComment", {"Comment", "Comments", "Input comment"}},
    };
    // Whole captions are compared, not their beginnings. That matters for the fan items: "Fan"
    // leads to frmFan, while "Fan Modeling Using Table Values" leads to frmFanTables. A caption
    // entered under two screens would go to the one listed first.
    for (const Entry& e : kDestinations)
        for (const char* cap : e.captions)
            if (shown == cap) return e.screen;
    // No entry matched, as for a title that is a command of its screen, such as "Printer". The
    // result is empty and raises no exception, unlike MenuRowOf, which would throw if it were
    // handed this empty name.
    return "";
}

}  // namespace tml::menus
