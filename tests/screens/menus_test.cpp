// The standard menu family: every screen's bar, its File captions, the
// air-cleaner item, the navigation, Project and Components commands, the
// units switch, Return, File > Exit and the close box.
#include <QAction>
#include "support/test_main.h"
#include <QTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QFile>
#include <QLayout>
#include <QTemporaryDir>
#include <QPointer>
#include <QToolButton>
#include <QtTest>
#include <fstream>

#include "model/generation.h"
#include "model/navigator.h"
#include "platform/widgets.h"
#include "platform/print_job.h"
#include "shell/commands.h"
#include "shell/help_channel.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "shell/dialog_exit.h"
#include "shell/screen.h"
#include "support/help_user.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/report_screens.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::menus::Item;
using tml::testing::Choose;
using tml::testing::FlushUnloads;
using tml::testing::FrontName;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::Text;

namespace {

ScreenRegistry& Reg() { return ScreenRegistry::instance(); }

QStringList VisibleTitles(const Screen* s) {
    QStringList titles;
    for (QAction* a : s->menuBar()->actions())
        if (a->isVisible()) titles << a->text();
    return titles;
}

// The Components item that leads to the air-cleaning devices, by its caption.
QAction* AirCleanerItem(const Screen* s) {
    for (int i = 0; i < 12; ++i)
        if (QAction* a = Item(*s, "mnuComp", i); a && a->text().startsWith("Air-clean")) return a;
    return nullptr;
}

// The screens with File menus that offer or hide the measurement-exchange items.
const char* const kHideExchange[] = {"frmDuctInputs", "frmToggles",    "frmDefaults", "frmOutputTables",
                                     "frmTailorDiameterList", "frmDuctSize", "frmPrinting", "frmComment",
                                     "frmQuickInput", "frmDrawing",    "frmBegin"};
const char* const kOfferExchange[] = {"frmFhood", "frmGetAirflow",  "frmMain", "frmFan", "frmInfoOnSystem",
                                      "frmEstimateQ", "frmFelbows", "frmMeas", "frmDialogExit",
                                      "frmJunctionMisc", "frmAirCleaner", "frmMeasDataProblems",
                                      "frmMeasDataAcquisition", "frmFanTables"};

}  // namespace

class MenusTest : public QObject {
    Q_OBJECT
private slots:
    void everyScreenShowsItsMenusLeftToRight() {
        struct Case {
            const char* screen;
            QStringList titles;
        };
        const QString file = "&File", proj = "Pro&ject", comp = "Components", help = "Help&?", ret = "&Return";
        const Case cases[] = {
            {"frmSplash", {}},
            {"frmBegin", {file, proj, comp, "Units: In-lb", "Help", ret}},  // its load names the unit system
            {"frmQuickInput",  // its refresh names the unit system
             {file, proj, comp, "HideColumns", "Units: In-lb", "Tables of recommended values", help, ret}},
            // Its refresh names the unit system and the active duct.
            {"frmDuctInputs", {file, "Project", comp, "Units: In-lb", help, ret, "     Duct ID=  639"}},
            {"frmMain", {file, "Project", comp, "RemoveValues", "&Help"}},  // Return only once a screen was left
            {"frmDrawing",  // its drawing names the unit system
             {file, proj, comp, "Action", "Plenum", "Tweak duct sizes", "ShowValuesOnSchematic", "HideInputColumns",
              "RemoveValues", "In-lb", ret, "&Help", "Duct stuff"}},
            {"frmFelbows", {"&Files", "Project", comp, "Units: In-lb", help, ret}},  // its refresh titles it
            {"frmDuctSize", {file, "Project", comp, "Units: In-lb", help, ret}},
            {"frmTailorDiameterList",  // its load and refresh title the Units menu
             {"&File (Tarmelo)", "File (DiameterFile)", proj, comp, help, "Units: In-lb", ret}},
            {"frmJunctionMisc", {file, proj, comp, "Units: In-lb", help, ret}},
            {"frmFhood", {file, proj, comp, "&Units", help, ret}},
            {"frmGetAirflow", {file, proj, comp, "Units: In-lb", help, ret}},
            // The estimation screen's refresh names the active unit system on its Units title.
            {"frmEstimateQ", {file, proj, comp, "HoodType", "Conditions", "Help", "In-lb", ret}},
            {"frmAirCleaner", {file, proj, comp, "Units: In-lb", help, ret}},  // its load titles the Units menu
            {"frmFan", {file, proj, comp, "Units: In-lb", help, ret}},  // its load titles the Units menu
            {"frmFanTables", {file, proj, comp, "Units: In-lb", help, ret}},  // its load titles the Units menu
            {"frmMeas", {file, proj, comp, "Action", "Units", help, "Return"}},
            // its load draws the figure, which names the unit system
            {"frmMeasDataAcquisition", {file, proj, comp, "Evaluate Connections  ", "Units: In-lb", help, "Return"}},
            {"frmMeasDataProblems",
             {file, proj, comp, "Accept imported values", "ShowTraverse", "&Units", help, ret}},
            {"frmToggles", {file, proj, comp, help, ret}},
            {"frmDefaults", {file, proj, comp, "Units: In-lb", help, ret}},  // its load names the unit system
            {"frmVt", {"Units: In-lb", "Return"}},  // its load names the unit system
            {"frmAltitudes", {"Units: In-lb", "Return"}},
            {"frmFelTables", {"Return"}},
            {"frmFhoodTables", {"Return"}},
            {"frmInfoOnSystem", {file, proj, comp, "&Units", help, ret}},
            {"frmComment", {file, "Project", comp, "&Units", help, ret}},
            // its load writes the Final caption and names the unit system
            {"frmOutputTables",
             {file, proj, comp, "SwitchTable", "Final", "PrintTableToFile", "Units: In-lb", help, ret}},
            // its load names the unit system and the printer
            {"frmPrinting",
             {file, "Project", comp, "ShowDrawing", "ChangeSize", "Pan up or down", "Pan left or right", "Units: In-lb",
              help, ret, "", "", "", "", platform::PrinterCaption()}},
            {"frmHelp", {proj, comp, "Return"}},
            {"frmAbout", {"&Return"}},
            {"frmCopyright", {"Return"}},
            {"frmDialogExit", {file, proj, comp}},
        };
        ShellFixture f;
        QCOMPARE(std::size(cases), ScreenRows().size());
        for (const Case& c : cases) {
            Screen* s = Reg().Get(c.screen);
            QCOMPARE(VisibleTitles(s), c.titles);
            Reg().Unload(s);
            tml::testing::UnloadReportSourceScreens();
        }
        FlushUnloads();
    }

    void theLayoutScreenShowsReturnOnlyOnceAScreenWasLeft() {
        ShellFixture f;
        SwitchForms(ShowAsRunning("frmBegin"), "frmQuickInput");
        SwitchForms(Reg().Find("frmQuickInput"), "frmMain");
        QVERIFY(Reg().Find("frmMain")->returnItem()->isVisible());
        QCOMPARE(Reg().Find("frmMain")->returnItem()->text(), QString("Return to Quick entry"));
    }

    void fileMenusFollowTheirScreensDesign() {
        ShellFixture f;
        // Item names of the File menu in order, as the screens carry them.
        auto names = [](const Screen* s) {
            QStringList out;
            for (QAction* a : menus::Menu(*s, "mnuFile")->actions()) out << a->objectName();
            return out;
        };
        Screen* fan = Reg().Get("frmFan");
        QCOMPARE(names(fan), QStringList({"mnuSplash", "mnuFileBar1", "mnuFileNew", "mnuFileOpen", "mnuLastFile(0)",
                                          "mnuLastFile(1)", "mnuLastFile(2)", "mnuFileBar2", "mnuFileClose",
                                          "mnuFileSave", "mnuFileSaveAs", "mnuFileBar3", "mnuOpenFileDiameterList",
                                          "mnuFileImport", "mnuFileExport", "mnuFileBar4", "mnuFileInformation",
                                          "mnuSystemInfo", "mnuFileBar5", "mnuFilePageSetup", "mnuFilePrintPreview",
                                          "mnuFilePrint", "mnuFileBar7", "mnuFileExit"}));
        QVERIFY(Item(*fan, "mnuFileClose")->isVisible());
        QVERIFY(!Item(*fan, "mnuSplash")->isVisible());
        QVERIFY(!Item(*fan, "mnuFilePrintPreview")->isVisible());
        QCOMPARE(Item(*fan, "mnuFileOpen")->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(Item(*fan, "mnuFileSave")->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(Item(*fan, "mnuFilePrint")->shortcut(), QKeySequence("Ctrl+P"));

        Screen* cleaner = Reg().Get("frmAirCleaner");
        QCOMPARE(names(cleaner).first(), QString("mnuFileNew"));
        Screen* estimate = Reg().Get("frmEstimateQ");
        QCOMPARE(names(estimate).first(), QString("mnuAbout"));
        QCOMPARE(Text(estimate, "mnuAbout"), QString("About Tarmelo"));
        Screen* layout = Reg().Get("frmMain");
        QVERIFY(!Item(*layout, "mnuFileClose"));
        QVERIFY(!Item(*layout, "mnuLastFile(2)"));
        QCOMPARE(Text(layout, "mnuOpenFileDiameterList"), QString("Select or create list of available diameters"));
        Screen* junction = Reg().Get("frmJunctionMisc");
        QCOMPARE(Text(junction, "mnuFilePrint"), QString("Print"));
        QVERIFY(Item(*junction, "mnuFilePrint")->shortcut().isEmpty());
        Screen* comment = Reg().Get("frmComment");
        QVERIFY(!Item(*comment, "mnuFilePrint"));
        QCOMPARE(Text(comment, "mnuPrint"), QString("&Print"));
        QVERIFY(!Item(*Reg().Get("frmPrinting"), "mnuFilePrint"));
        QCOMPARE(Text(Reg().Get("frmDrawing"), "mnuPrintSchematic"), QString("Print schematic to paper"));
        Screen* list = Reg().Get("frmTailorDiameterList");
        QVERIFY(!Item(*list, "mnuOpenFileDiameterList")->isVisible());
        QVERIFY(!Item(*list, "mnuFileClose")->isVisible());
        Screen* tables = Reg().Get("frmFanTables");
        QCOMPARE(Text(tables, "mnuImportOrExportFanTableChoice(2)"), QString("Export fan data for statistical analyses"));
        QCOMPARE(Item(*tables, "mnuFileImport")->parent(), menus::Menu(*tables, "mnuTmmeas"));
        QCOMPARE(Text(tables, "mnuFileImport"), QString("Import Tm_Meas file"));
    }

    void startUpCaptions() {
        ShellFixture f;
        g.CurrentFileName = "tempvent.seg";
        for (const auto& row : menus::MenuRows()) {
            if (row.file.captions == menus::Captions::None) continue;
            Screen* s = Reg().Get(row.name);
            QCOMPARE(Text(s, "mnuFileOpen"), QString("Open a file (will close currently open file)"));
            QCOMPARE(Text(s, "mnuFileSave"), QString("Save tempvent.seg"));
            QCOMPARE(Text(s, "mnuOpenFileDiameterList"), QString("Open diameter file (currently: none selected)"));
            for (int i = 0; i < 3; ++i)
                if (QAction* a = Item(*s, "mnuLastFile", i)) QVERIFY2(!a->isVisible(), row.name);
            Reg().Unload(s);
        }
        QCOMPARE(Text(Reg().Get("frmMeas"), "mnuFileImport"), QString("Import Tm_meas file: (none selected)"));

        for (const char* name : kHideExchange) {
            Screen* s = Reg().Get(name);
            QVERIFY2(!Item(*s, "mnuFileImport")->isVisible() && !Item(*s, "mnuFileExport")->isVisible(), name);
        }
        for (const char* name : kOfferExchange) {
            Screen* s = Reg().Get(name);
            QVERIFY2(Item(*s, "mnuFileImport")->isVisible() && Item(*s, "mnuFileExport")->isVisible(), name);
        }
    }

    void fileCaptionsFollowTheModel() {
        ShellFixture f;
        const std::string a = (f.folder() + "/a.seg").toStdString();
        const std::string gone = (f.folder() + "/gone.seg").toStdString();
        std::ofstream(a) << "x";
        g.CurrentFileName = "";
        g.RecentFiles[0] = gone;
        g.RecentFiles[1] = a;
        g.ImportedMeasFileName = "C:\\meas\\plant.txs";
        g.DiameterListFileName = "C:\\lists\\metric.dia";

        // The layout screen only captions its items from the list as it is.
        Screen* layout = Reg().Get("frmMain");
        QCOMPARE(Text(layout, "mnuLastFile(0)"), QString::fromStdString("open " + gone));
        QVERIFY(Item(*layout, "mnuLastFile(0)")->isVisible());

        // A screen with the caption routine tidies the list first.
        Screen* s = Reg().Get("frmToggles");
        QCOMPARE(Text(s, "mnuFileOpen"), QString("Open a file "));
        QCOMPARE(Text(s, "mnuFileSave"), QString("Save "));
        QCOMPARE(Text(s, "mnuLastFile(0)"), QString::fromStdString("open " + a));
        QVERIFY(Item(*s, "mnuLastFile(0)")->isVisible());
        QVERIFY(!Item(*s, "mnuLastFile(1)")->isVisible());
        QCOMPARE(Text(s, "mnuLastFile(1)"), QString("open "));
        QCOMPARE(g.RecentFiles[0], a);
        QCOMPARE(Text(s, "mnuFileImport"), QString("Import Tm_meas file: (currently: C:\\meas\\plant.txs)"));
        QCOMPARE(Text(s, "mnuOpenFileDiameterList"), QString("Open diameter file (currently: C:\\lists\\metric.dia)"));

        // A screen that refreshes its captions picks up a later change.
        Screen* meas = Reg().Get("frmMeas");
        g.CurrentFileName = "C:\\jobs\\line1.seg";
        meas->upDate();
        QCOMPARE(Text(meas, "mnuFileSave"), QString("Save C:\\jobs\\line1.seg"));
        // The toggles screen runs the routine only at load: it keeps its captions.
        s->upDate();
        QCOMPARE(Text(s, "mnuFileSave"), QString("Save "));
    }

    void airCleanerItemFollowsTheNumberOfDevices() {
        ShellFixture f;
        // The count is the recompute's, from the tree: the start-up system
        // holds device 630; the layout's "Is an air-cleaner" box cleared
        // leaves a system without any.
        for (int devices : {1, 0}) {
            tml::testing::BuildStartUpSystem();
            if (devices == 0) tml::testing::kinds_detail::LayoutClearDevice(630);
            for (const ScreenRow& row : ScreenRows()) {
                Screen* s = Reg().Get(row.name);
                QCOMPARE(g.NumberOfAirCleaners, static_cast<Int>(devices));
                QAction* item = AirCleanerItem(s);
                const std::string name = row.name;
                const bool none = name == "frmAirCleaner" || name == "frmSplash" || name == "frmVt" ||
                                  name == "frmAltitudes" || name == "frmFelTables" || name == "frmFhoodTables" ||
                                  name == "frmAbout" || name == "frmCopyright";
                if (none) {
                    QVERIFY2(!item, row.name);
                } else {
                    QVERIFY2(item, row.name);
                    // Help's item is never greyed.
                    const bool expected = devices > 0 || name == "frmHelp";
                    if (name == "frmMeasDataProblems")  // hidden there, and a hidden item reads as greyed
                        QVERIFY(!item->isVisible());
                    else
                        QVERIFY2(item->isEnabled() == expected, (name + " " + std::to_string(devices)).c_str());
                }
                Reg().Unload(s);
                // The report's screens are loaded afresh in the next round.
                if (name == "frmPrinting") tml::testing::UnloadReportSourceScreens();
            }
            FlushUnloads();
        }
        // The data-acquisition screen greys its first item; its airflow item stays.
        Screen* acq = Reg().Get("frmMeasDataAcquisition");
        QVERIFY(!Item(*acq, "mnuComp", 0)->isEnabled());
        QVERIFY(Item(*acq, "mnuComp", 1)->isEnabled());
    }

    void componentsCommandsSetTheActiveIdTheirScreenAsks() {
        struct Case {
            const char* from;
            const char* caption;
            const char* to;
            Int idAfter;
        };
        // The start-up system (hoods 10, 20, 30, 40, device 630) with the fan's
        // outlet duct 641 active: no hood, no run start, no device.
        const Case cases[] = {
            {"frmQuickInput", "Fan", "frmFan", 640},
            // The defaults screen makes 639 active; the air-cleaner screen makes the device active.
            {"frmDefaults", "Air-cleaner", "frmAirCleaner", 630},
            {"frmDefaults", "Fan", "frmFan", 640},
            {"frmDefaults", "Comments", "frmComment", 639},
            {"frmOutputTables", "Fan", "frmFan", 640},  // the fan screen's load makes the fan active
            {"frmFan", "Fan Modeling Using Table Values", "frmFanTables", 640},
            {"frmFanTables", "Fan, selection data and system effects", "frmFan", 640},
            // The hood screen makes the first duct of its list (hood 10) active in place of 641.
            {"frmMeas", "Hood losses", "frmFhood", 10},
            {"frmHelp", "Air-cleaner", "frmAirCleaner", 630},
            // The estimate screen makes the first of its hoods active.
            {"frmDrawing", "Airflow, estimate airflow for simple hoods", "frmEstimateQ", 10},
            {"frmDuctSize", "All duct inputs", "frmDuctInputs", kFanOutletId},
            {"frmMeasDataProblems", "Junctions, tapers, Fmisc, single damper, helper fans", "frmJunctionMisc",
             kFanOutletId},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            tml::testing::BuildStartUpSystem();
            Screen* s = ShowAsRunning(c.from);
            QVERIFY(g.NumberOfAirCleaners == 1 && g.IdInUse[kFanOutletId] != 0);
            g.CurrentId = kFanOutletId;  // chosen as the active duct
            QAction* item = nullptr;
            for (int i = 0; i < 12 && !item; ++i)
                if (QAction* a = Item(*s, "mnuComp", i); a && a->text() == c.caption) item = a;
            QVERIFY2(item && item->isVisible() && item->isEnabled(), c.caption);
            item->trigger();
            QCOMPARE(FrontName(), std::string(c.to));
            QVERIFY2(g.CurrentId == c.idAfter,
                     (std::string(c.from) + " > " + c.caption + ": " + std::to_string(g.CurrentId)).c_str());
        }
    }

    void quickInputsComponentsFanBringsTheFanScreenWithItsReturn() {
        ShellFixture f;
        Screen* quick = ShowAsRunning("frmQuickInput");
        const QString quickCaption = QString::fromStdString(quick->caption());
        Choose(quick, "mnuComp(5)");
        QCOMPARE(g.CurrentId, Int(640));
        QCOMPARE(FrontName(), std::string("frmFan"));
        QCOMPARE(Reg().Find("frmFan")->returnItem()->text(), "Return to " + quickCaption);
        QVERIFY(!Reg().IsLoaded("frmQuickInput"));
    }

    void measuredDataScreensStopCorrectionsWhenTheyHandOver() {
        struct Case {
            const char* screen;
            const char* item;
            bool cleared;
        };
        const Case cases[] = {
            {"frmMeas", "mnuBegin", true},
            {"frmMeas", "mnuQuickInputs", false},
            {"frmMeas", "mnuAbout", false},
            // The Project items but Navigation leave it running.
            {"frmMeas", "mnuProj(1)", false},
            {"frmMeas", "mnuProj(4)", false},
            {"frmMeasDataAcquisition", "mnuProj(2)", false},
            {"frmMeasDataAcquisition", "mnuProj(3)", false},
            {"frmMeas", "mnuComp(5)", true},
            {"frmMeas", "mnuFileExit", true},
            {"frmMeasDataAcquisition", "mnuReturnToPreviousForm", true},
            {"frmMeasDataAcquisition", "mnuComp(2)", true},
            {"frmQuickInput", "mnuBegin", false},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            SwitchForms(ShowAsRunning("frmToggles"), c.screen);
            g.ComputeFcorrNow = kTrue;
            Choose(Reg().Find(c.screen), c.item);
            QCOMPARE(g.ComputeFcorrNow, c.cleared ? kFalse : kTrue);
            QVERIFY2(FrontName() != c.screen, c.item);
        }
        // The close box too, also when the user then goes back.
        ShellFixture f;
        SwitchForms(ShowAsRunning("frmToggles"), "frmMeas");
        g.ComputeFcorrNow = kTrue;
        QVERIFY(!Reg().Find("frmMeas")->close());
        QCOMPARE(FrontName(), std::string("frmDialogExit"));
        static_cast<DialogExit*>(Reg().Find("frmDialogExit"))->CancelButton_Click();
        QCOMPARE(FrontName(), std::string("frmMeas"));
        QCOMPARE(g.ComputeFcorrNow, kFalse);
    }

    void projectMenuOpensTheScreenItsCaptionNames() {
        struct Case {
            const char* from;
            const char* item;
            const char* caption;
            const char* to;
        };
        const Case cases[] = {
            {"frmFan", "mnuProj(2)", "Defaults", "frmDefaults"},
            {"frmFan", "mnuProj(3)", "Toggles", "frmToggles"},
            {"frmFhood", "mnuProj(2)", "Default", "frmDefaults"},
            {"frmInfoOnSystem", "mnuProj(3)", "Toggles", "frmToggles"},
            {"frmGetAirflow", "mnuProj(3)", "Default", "frmDefaults"},
            {"frmQuickInput", "mnuProj(1)", "Schematic", "frmDrawing"},
            {"frmQuickInput", "mnuProj(4)", "Tables", "frmOutputTables"},
            {"frmDuctSize", "mnuGo(4)", "Tables", "frmOutputTables"},
            {"frmMain", "mnuSchematic", "Sche&matic", "frmDrawing"},
            {"frmDrawing", "mnuToggles", "Toggles", "frmToggles"},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            Screen* s = ShowAsRunning(c.from);
            QCOMPARE(Text(s, c.item), QString(c.caption));
            Choose(s, c.item);
            QCOMPARE(FrontName(), std::string(c.to));
            QCOMPARE(PreviousForm().name, std::string(c.from));
        }
    }

    void projectMenuGreysTheScreensOwnItemAndHidesLayout() {
        ShellFixture f;
        QVERIFY(!Item(*Reg().Get("frmToggles"), "mnuProj(2)")->isEnabled());
        QVERIFY(!Item(*Reg().Get("frmDefaults"), "mnuProj(3)")->isEnabled());
        QVERIFY(!Item(*Reg().Get("frmOutputTables"), "mnuProj(4)")->isEnabled());
        for (const char* name : {"frmBegin", "frmComment", "frmDefaults", "frmDialogExit", "frmFelbows"}) {
            QAction* layout = Item(*Reg().Get(name), "mnuProj(0)");
            QVERIFY2(layout && !layout->isVisible() && !layout->isEnabled(), name);
        }
        QVERIFY(!Item(*Reg().Get("frmDrawing"), "mnuLayout")->isVisible());
        QVERIFY(!Item(*Reg().Get("frmQuickInput"), "mnuProj(0)"));
    }

    void tablesItemsSetTheFirstTableWhereTheirScreenSaysSo() {
        struct Case {
            const char* from;
            const char* item;
            Int table;
        };
        const Case cases[] = {{"frmDuctInputs", "mnuInputTables", 1},
                              {"frmDrawing", "mnuTables", 1},
                              {"frmMain", "mnuView", 7},
                              {"frmDuctSize", "mnuGo(4)", 7}};
        for (const Case& c : cases) {
            ShellFixture f;
            g.OutputTableToShow = 7;
            Choose(ShowAsRunning(c.from), c.item);
            QCOMPARE(FrontName(), std::string("frmOutputTables"));
            QCOMPARE(g.OutputTableToShow, c.table);
        }
    }

    void leavingTheNavigationScreenEndsGettingStarted() {
        for (const char* item : {"mnuQuickInputs", "mnuProj(1)", "mnuAbout"}) {
            ShellFixture f;
            SwitchForms(ShowAsRunning("frmToggles"), "frmBegin");
            g.ShowGettingStarted = kTrue;
            Choose(Reg().Find("frmBegin"), item);
            QCOMPARE(g.ShowGettingStarted, std::string(item) == "mnuAbout" ? kTrue : kFalse);
        }
    }

    void navigationAndReturnGoBackAndForth() {
        ShellFixture f;
        Screen* quick = ShowAsRunning("frmQuickInput");
        quick->MoveTwips(1500, 900);
        Choose(quick, "mnuBegin");
        Screen* nav = Reg().Find("frmBegin");
        QCOMPARE(FrontName(), std::string("frmBegin"));
        QCOMPARE(nav->returnItem()->text(), QString("Return to Quick entry"));
        Choose(nav, "mnuReturnToPreviousForm");
        Screen* back = Reg().Find("frmQuickInput");
        QCOMPARE(FrontName(), std::string("frmQuickInput"));
        QCOMPARE(back->LeftTwips(), 1500);
        QCOMPARE(back->TopTwips(), 900);
        Choose(back, "mnuReturnToPreviousForm");
        QCOMPARE(FrontName(), std::string("frmBegin"));
    }

    void aboutBoxReturnsAndIsUnloaded() {
        ShellFixture f;
        SwitchForms(ShowAsRunning("frmBegin"), "frmToggles");
        Choose(Reg().Find("frmToggles"), "mnuAbout");
        QCOMPARE(FrontName(), std::string("frmAbout"));
        Choose(Reg().Find("frmAbout"), "mnuReturnToPreviousForm");
        QCOMPARE(FrontName(), std::string("frmToggles"));
        QVERIFY(!Reg().IsLoaded("frmAbout"));
        QCOMPARE(Reg().Find("frmToggles")->returnItem()->text(), QString("Return to About Tarmelo"));

        // The exit dialog's About and back.
        Choose(Reg().Find("frmToggles"), "mnuFileExit");
        Choose(Reg().Find("frmDialogExit"), "mnuAbout");
        Choose(Reg().Find("frmAbout"), "mnuReturnToPreviousForm");
        QCOMPARE(FrontName(), std::string("frmDialogExit"));
    }

    void aboutFromTheAirCleanerAndElbowsScreensLeavesTheAboutBoxInFront() {
        for (const char* screen : {"frmAirCleaner", "frmFelbows"}) {
            ShellFixture f;
            SwitchForms(ShowAsRunning("frmBegin"), screen);
            Choose(Reg().Find(screen), "mnuAbout");
            FlushUnloads();
            QCOMPARE(FrontName(), std::string("frmAbout"));
            QVERIFY(Reg().IsLoaded("frmAbout"));
            QVERIFY(!Reg().IsLoaded(screen));
        }
    }

    void copyrightBoxReturnsToTheAboutBoxWithoutTouchingTheStore() {
        ShellFixture f;
        SwitchForms(ShowAsRunning("frmBegin"), "frmAbout");
        Screen* copyright = Reg().Get("frmCopyright");
        copyright->show();  // shown over the about box by its button
        const PreviousFormStore before = PreviousForm();
        Choose(copyright, "mnuReturnToPreviousForm");
        QVERIFY(!Reg().IsLoaded("frmCopyright"));
        QCOMPARE(FrontName(), std::string("frmAbout"));
        QCOMPARE(PreviousForm().name, before.name);
    }

    void referenceTablesReturnToTheMainScreenBehindThem() {
        for (const bool byCloseBox : {false, true}) {
            ShellFixture f;
            SwitchForms(ShowAsRunning("frmBegin"), "frmQuickInput");
            g.CurrentMainScreenName = "frmQuickInput";
            Screen* table = Reg().Get("frmVt");
            table->show();
            const std::string stored = PreviousForm().name;
            if (byCloseBox)
                QVERIFY(table->close());
            else
                Choose(table, "mnuReturnToPreviousForm");
            QVERIFY(!Reg().IsLoaded("frmVt"));
            QCOMPARE(FrontName(), std::string("frmQuickInput"));
            QCOMPARE(PreviousForm().name, stored);
        }
    }

    void referenceTableOpenedByASwitchNeverLeavesNothingInFront() {
        ShellFixture f;
        SwitchForms(ShowAsRunning("frmBegin"), "frmFan");
        g.CurrentMainScreenName = "frmFan";  // a main screen the table does not show
        SwitchForms(Reg().Find("frmFan"), "frmFelTables");
        Choose(Reg().Find("frmFelTables"), "mnuReturnToPreviousForm");
        QVERIFY(!Reg().IsLoaded("frmFelTables"));
        QCOMPARE(FrontName(), std::string("frmFan"));
    }

    void unitsChoicesSetTheSystemAndRefreshTheScreen() {
        ShellFixture f;
        Screen* quick = ShowAsRunning("frmQuickInput");
        QCOMPARE(Text(quick, "mnuUnitChoices(1)"), QString("S.I. (metric)"));
        Choose(quick, "mnuUnitChoices(1)");
        QCOMPARE(g.SIUnits, kTrue);
        QCOMPARE(Text(quick, "mnuUnits"), QString("Units: S.I."));
        QVERIFY(Item(*quick, "mnuUnitChoices(1)")->isChecked());
        QVERIFY(!Item(*quick, "mnuUnitChoices(0)")->isChecked());
        Choose(quick, "mnuUnitChoices(0)");
        QCOMPARE(g.SIUnits, kFalse);
        QCOMPARE(Text(quick, "mnuUnits"), QString("Units: In-lb"));
        QVERIFY(Item(*quick, "mnuUnitChoices(0)")->isChecked());

        // Choosing the active system again changes nothing, and its item
        // stays ticked.
        Choose(quick, "mnuUnitChoices(0)");
        QCOMPARE(g.SIUnits, kFalse);
        QVERIFY(Item(*quick, "mnuUnitChoices(0)")->isChecked());
        QVERIFY(!Item(*quick, "mnuUnitChoices(1)")->isChecked());

        // The hood screen writes the title but sets no check marks.
        Screen* hood = Reg().Get("frmFhood");
        Choose(hood, "mnuUnitChoices(1)");
        QCOMPARE(Text(hood, "mnuUnits"), QString("Units: S.I."));
        QVERIFY(!Item(*hood, "mnuUnitChoices(1)")->isChecked());
        // The velocity table's refresh writes the title, no marks.
        Screen* vt = Reg().Get("frmVt");
        Choose(vt, "mnuUnitChoices(0)");
        QCOMPARE(Text(vt, "mnuUnits"), QString("Units: In-lb"));
        QVERIFY(!Item(*vt, "mnuUnitChoices(0)")->isChecked());
    }

    // A title only its own Units item writes reads as on a screen loaded
    // afresh once File > New brought back inch-pound units.
    void aUnitsTitleWrittenByItsItemIsDesignedAgainAfterNew() {
        for (const char* name : {"frmFhood", "frmMeasDataProblems", "frmComment"}) {
            ShellFixture f;
            Screen* s = ShowAsRunning(name);
            NoteProjectMatchesItsFile();  // as the program starts: running in inch-pound units
            const QString designed = Text(s, "mnuUnits");
            Choose(s, "mnuUnitChoices(1)");
            QCOMPARE(Text(s, "mnuUnits"), QString("Units: S.I."));
            // The switch of units not saved; then the program's defaults
            // restored, inch-pound units among them.
            f.ui.answers = {vbNo, vbYes};
            Choose(s, "mnuFileNew");
            QVERIFY2(f.ui.answers.empty(), name);  // both questions asked
            QCOMPARE(g.SIUnits, kFalse);
            QVERIFY2(Text(s, "mnuUnits") == designed, qPrintable(QString(name) + ": " + Text(s, "mnuUnits")));
        }
    }

    void aUnitsItemChoosesTheSystemItNames() {
        // Picking the system in use changes nothing, on every screen with
        // the two items (the schematic's once switched whichever was picked).
        struct Case {
            const char* screen;
            Flag before;
            int item;  // 0 inch-pound, 1 S.I.
            Flag after;
        };
        const Case cases[] = {
            {"frmDrawing", kFalse, 0, kFalse}, {"frmDrawing", kFalse, 1, kTrue},
            {"frmDrawing", kTrue, 1, kTrue},   {"frmDrawing", kTrue, 0, kFalse},
            {"frmQuickInput", kTrue, 1, kTrue}, {"frmFan", kFalse, 0, kFalse},
            {"frmPrinting", kTrue, 0, kFalse},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            g.SIUnits = c.before;
            Screen* s = ShowAsRunning(c.screen);
            const ProjectGeneration before = CurrentGeneration();
            Choose(s, "mnuUnitChoices(" + std::to_string(c.item) + ")");
            QCOMPARE(g.SIUnits, c.after);
            // Only another system reshows the project in it.
            QCOMPARE(CurrentGeneration() == before, c.before == c.after);
        }
        ShellFixture f;
        Screen* drawing = ShowAsRunning("frmDrawing");
        Choose(drawing, "mnuUnitChoices(1)");
        Choose(drawing, "mnuUnitChoices(0)");
        QCOMPARE(Text(drawing, "mnuUnits"), QString("In-lb"));  // the title its drawing gave
    }

    void unitsSwitchesOnTheEstimateInformationAndPrintScreens() {
        ShellFixture f;
        Screen* estimate = Reg().Get("frmEstimateQ");
        Choose(estimate, "mnuUnits");
        QCOMPARE(g.SIUnits, kTrue);
        QCOMPARE(Text(estimate, "mnuUnits"), QString("S.I."));
        Choose(estimate, "mnuUnits");
        QCOMPARE(g.SIUnits, kFalse);
        QCOMPARE(Text(estimate, "mnuUnits"), QString("In-lb"));

        Screen* info = Reg().Get("frmInfoOnSystem");
        Choose(info, "mnuUnits");
        QCOMPARE(g.SIUnits, kFalse);

        // On the print screen only a choice sets the system.
        Screen* print = Reg().Get("frmPrinting");
        Choose(print, "mnuUnitChoices(1)");
        QCOMPARE(g.SIUnits, kTrue);
        QCOMPARE(Text(print, "mnuUnits"), QString("Units: S.I."));
        QVERIFY(Item(*print, "mnuUnitChoices(1)")->isChecked());
        Choose(print, "mnuUnitChoices(0)");
        QCOMPARE(g.SIUnits, kFalse);
        QVERIFY(Item(*print, "mnuUnitChoices(0)")->isChecked());
    }

    void anAmpersandInACaptionShowsAsItself() {
        // Designed captions keep their access keys; the sign itself, in a
        // designed caption or in a name from data, shows as "&".
        struct Case {
            const char* text;
            bool designed;
            const char* shown;  // as the item shows it, access keys aside
        };
        const Case cases[] = {
            {"&File", true, "File"},
            {"Save &As", true, "Save As"},
            {"Airflow & psychrometrics", true, "Airflow & psychrometrics"},
            {"Length & Elbows", false, "Length & Elbows"},
            {"open C:/R&D/plant.seg", false, "open C:/R&D/plant.seg"},
            {"Tom && Jerry", true, "Tom & Jerry"},
        };
        for (const Case& c : cases) {
            QAction a(c.designed ? platform::DesignedCaption(c.text) : platform::PlainCaption(c.text));
            QCOMPARE(a.iconText(), QString(c.shown));
        }
        // The Return item names the screen left with its caption whole.
        ShellFixture f;
        Screen* elbows = ShowAsRunning("frmFelbows");
        SwitchForms(elbows, "frmFan");
        QCOMPARE(Reg().Find("frmFan")->returnItem()->iconText(), QString("Return to Length & Elbows"));
        // The designed captions with the sign: a Components item.
        Screen* quick = Reg().Get("frmDrawing");
        QCOMPARE(Item(*quick, "mnuComp(3)")->iconText(), QString("Airflow & psychrometrics"));
    }

    void everyScreenIsWideEnoughForItsWholeMenuBar() {
        // Reached from the navigation screen, every screen shows every title
        // of its bar, Return included, with nothing in the overflow; so it
        // does after a title grows (the units title names the system).
        ShellFixture f;
        for (const auto& row : menus::MenuRows()) {
            if (std::string(row.name) == "frmBegin") continue;
            SwitchForms(ShowAsRunning("frmBegin"), row.name);
            Screen* s = Reg().Find(row.name);
            QVERIFY2(s && s->isVisible(), row.name);
            for (int pass = 0; pass < 2; ++pass) {
                QMenuBar* bar = s->menuBar();
                bar->adjustSize();
                s->layout()->activate();
                auto* overflow = bar->findChild<QToolButton*>("qt_menubar_ext_button");
                QVERIFY2(!overflow || overflow->isHidden(), row.name);
                for (QAction* a : bar->actions())
                    if (a->isVisible()) {
                        const QRect r = bar->actionGeometry(a);
                        QVERIFY2(!r.isEmpty() && bar->rect().contains(r), qPrintable(a->text()));
                    }
                if (s->returnItem() && s->returnItem()->isVisible())
                    QVERIFY2(s->returnItem()->text() != "Return to ", row.name);
                menus::SetCaption(*s, "mnuUnits", "Units: S.I. (a longer title)");
            }
            Reg().UnloadAll();
            FlushUnloads();
        }
    }

    void openingAMenuChangesNothing() {
        // Looking into a menu is not a choice: on no screen does opening one
        // (and closing it again) switch the units or touch the project.
        ShellFixture f;
        for (Flag si : {kFalse, kTrue}) {
            for (const auto& row : menus::MenuRows()) {
                Screen* s = ShowAsRunning(row.name);
                g.SIUnits = si;
                const QString title = Text(s, "mnuUnits");
                for (QMenu* menu : s->findChildren<QMenu*>()) {
                    emit menu->aboutToShow();
                    emit menu->aboutToHide();
                }
                QCOMPARE(g.SIUnits, si);
                QCOMPARE(Text(s, "mnuUnits"), title);
                QVERIFY2(f.ui.messages.empty(), row.name);
                Reg().UnloadAll();
                FlushUnloads();
            }
        }
    }

    void fileExitOpensTheExitDialogWhateverIsLoaded() {
        ShellFixture f;
        for (const auto& row : menus::MenuRows()) {
            const std::string name = row.name;
            if (name == "frmDialogExit" || name == "frmBegin") continue;
            Screen* s = Reg().Get(row.name);
            if (!Item(*s, "mnuFileExit")) {
                Reg().Unload(s);
                continue;
            }
            SwitchForms(ShowAsRunning("frmBegin"), row.name);
            Reg().Get("frmMeas");  // loaded hidden: the count does not matter
            Choose(Reg().Find(row.name), "mnuFileExit");
            QCOMPARE(FrontName(), std::string("frmDialogExit"));
            QCOMPARE(PreviousForm().name, name);
            Reg().UnloadAll();
            FlushUnloads();
        }
        // On the exit dialog itself, Exit is "Don't save or exit".
        SwitchForms(ShowAsRunning("frmBegin"), "frmToggles");
        Choose(Reg().Find("frmToggles"), "mnuFileExit");
        Choose(Reg().Find("frmDialogExit"), "mnuFileExit");
        QCOMPARE(FrontName(), std::string("frmToggles"));
        QVERIFY(!Reg().IsLoaded("frmDialogExit"));
    }

    void closeBoxOfTheLastScreenOpensTheExitDialogOnEveryScreenOfTheCommonRule() {
        for (const auto& row : menus::MenuRows()) {
            if (row.close != menus::CloseRule::ExitDialog && row.close != menus::CloseRule::UnloadSplashAndAbout)
                continue;
            const std::string name = row.name;
            if (name == "frmBegin" || name == "frmSplash") continue;
            ShellFixture f;
            SwitchForms(ShowAsRunning("frmBegin"), row.name);
            Screen* s = Reg().Find(row.name);
            s->MoveTwips(900, 600);
            // The print screen's report leaves the screens it read loaded, hidden.
            const int hidden = name == "frmPrinting" ? static_cast<int>(tml::testing::ReportSourceScreens().size()) : 0;
            QCOMPARE(Reg().LoadedWindowCount(), 3 + hidden);
            QVERIFY2(!s->close(), row.name);
            QCOMPARE(FrontName(), std::string("frmDialogExit"));
            static_cast<DialogExit*>(Reg().Find("frmDialogExit"))->CancelButton_Click();
            Screen* back = Reg().Find(row.name);
            QVERIFY2(back && back->isVisible(), row.name);
            QCOMPARE(back->LeftTwips(), 900);
        }
    }

    void closeBoxVariants() {
        {  // The about box refuses, whatever is loaded.
            ShellFixture f;
            SwitchForms(ShowAsRunning("frmBegin"), "frmAbout");
            QVERIFY(!Reg().Find("frmAbout")->close());
            QCOMPARE(FrontName(), std::string("frmAbout"));
            QVERIFY(!Reg().IsLoaded("frmDialogExit"));
            // With the copyright box over it, it closes.
            Reg().Get("frmCopyright")->show();
            QVERIFY(Reg().Find("frmAbout")->close());
            QCOMPARE(FrontName(), std::string("frmCopyright"));
        }
        {  // The help screen goes back to the screen help was asked on.
            ShellFixture f;
            Screen* toggles = ShowAsRunning("frmToggles");
            menus::ShowHelp(*toggles, {{"One", "first text"}, {"Two", "second text"}}, 1);
            QCOMPARE(FrontName(), std::string("frmHelp"));
            QVERIFY(!Reg().Find("frmHelp")->close());
            QCOMPARE(FrontName(), std::string("frmToggles"));
            QVERIFY(!Reg().IsLoaded("frmHelp"));
        }
        {  // A reference table over the Quick Inputs screen: the screen just closes.
            ShellFixture f;
            SwitchForms(ShowAsRunning("frmBegin"), "frmQuickInput");
            Reg().Get("frmVt")->show();
            QVERIFY(Reg().Find("frmQuickInput")->close());
            QCOMPARE(FrontName(), std::string("frmVt"));
            QVERIFY(!Reg().IsLoaded("frmDialogExit"));
        }
        {  // The elbows screen asks below five windows, after unloading the about box.
            ShellFixture f;
            SwitchForms(ShowAsRunning("frmBegin"), "frmFelbows");
            Reg().Get("frmFelTables")->show();
            QCOMPARE(Reg().LoadedWindowCount(), 4);
            QVERIFY(!Reg().Find("frmFelbows")->close());
            QCOMPARE(FrontName(), std::string("frmDialogExit"));
        }
        {  // The air-cleaner screen closes under a table shown over it.
            ShellFixture f;
            SwitchForms(ShowAsRunning("frmBegin"), "frmAirCleaner");
            Reg().Get("frmFhoodTables")->show();
            QVERIFY(Reg().Find("frmAirCleaner")->close());
            QCOMPARE(FrontName(), std::string("frmFhoodTables"));
        }
        {  // The last screen shown never closes into nothing, hidden screens loaded or not.
            ShellFixture f;
            SwitchForms(ShowAsRunning("frmBegin"), "frmInfoOnSystem");
            Reg().Get("frmMeas");
            Reg().Get("frmDrawing");
            QVERIFY(!Reg().Find("frmInfoOnSystem")->close());
            QCOMPARE(FrontName(), std::string("frmDialogExit"));
        }
    }

    void helpTopicsFillTheChannelAndShowTheHelpScreen() {
        ShellFixture f;
        Screen* quick = ShowAsRunning("frmQuickInput");
        QVERIFY(Item(*quick, "mnuHelpStuff(1)")->isVisible());
        QVERIFY(!Item(*quick, "mnuHelpStuff(2)")->isVisible());  // hidden by the Quick Inputs screen at load
        QVERIFY(!Item(*quick, "mnuHelpStuff(5)")->isVisible());
        Choose(quick, "mnuHelpStuff(4)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpScreenNumber, Int(10));
        QCOMPARE(g.HelpTopicIndex, Int(4));
        QCOMPARE(g.HelpScreenCaption, std::string("Quick entry"));
        auto* help = static_cast<HelpScreen*>(Reg().Find("frmHelp"));
        QCOMPARE(help->textBox()->toPlainText(),
                 QString("Select whether system airflow distribution will be controlled using adjustable dampers."));
        QCOMPARE(testing::ListedTopics(help).size(), 9);  // the two topics without a title are not listed
        QCOMPARE(help->returnItem()->text(), QString("Return to Quick entry"));
    }

    void helpTopicTitlesAreShownWhole() {
        ShellFixture f;
        Screen* tables = ShowAsRunning("frmOutputTables");  // no topics of its own
        const std::vector<menus::HelpTopic> topics = {
            {"Short", "a"},
            {"A rather long help topic title such as the screens' own help menus carry", "b"}};
        menus::SetHelpTopics(*tables, topics);
        Choose(tables, "mnuHelpStuff(1)");
        auto* help = static_cast<HelpScreen*>(Reg().Find("frmHelp"));
        // The button wraps the title onto as many lines as it needs, each
        // one inside the window.
        QVERIFY(help->cmdHelp()->CaptionFits());
        QVERIFY(help->rect().contains(help->cmdHelp()->geometry().translated(help->centralWidget()->pos())));
        QCOMPARE(testing::ListedTopics(help), QStringList({"Short", QString::fromStdString(topics[1].title)}));
    }
};

// A desktop of the size the program is used on (1600 by 1200 at 96 dpi):
// the offscreen platform's own screen is narrower than some menu bars.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    const QString config = folder.filePath("screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1600, "height": 1200,
                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    testing::LookingApplication<QApplication> app(argc, argv);
    MenusTest test;
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "menus_test.moc"
