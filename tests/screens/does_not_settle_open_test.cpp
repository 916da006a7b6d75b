// A project whose recompute does not settle (device 630's line of a saved
// project made to name 225 upstream of it, with 630's known values: its
// airflows and pressures go round three states from pass to pass) opens
// through File > Open and a recent-file item of the real menus, on screens
// of each kind of open: "File opened", then a box that says in words that
// the project does not settle, and nothing more on the screens' clicks and
// ticks. Such a project opened from any screen, saved, and opened again in a
// program just started, is the file it was saved as, told again.
#include "support/test_main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "platform/application.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/controls.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/open_through_menus.h"
#include "support/project_file_text.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/startup_screen.h"

using namespace tml;
using tml::testing::ClickOn;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::SettleBoxes;
using tml::testing::StartProgramOnTheNavigationScreen;
using tml::testing::ShowAsRunning;
using tml::testing::TickTimers;

namespace {

const std::string kCycling = TARMELO_TEST_PROJECTS "/reopen/obsxrun_devline_630_to_225.seg";

// A project whose passes come back to no state by their bound: the saved
// calibration with device 630's exponent made 40 (its fan speed and the
// device's velocity and density swung from save to save). Duct 120's
// measured hood static pressure made 265, which did not settle either until
// each duct's density came from its own pressure of the same pass, is one of
// the suite's files that the looked-at test opens and saves from every screen.
const char* const kUnsettled[] = {"stale_calibration_device_exponent_40.seg"};

// Screens whose refresh computes part of the system on its own and keeps
// what it finds (a duct's velocity and density, the fan's speed, the
// discharge end's section, X-values) before the recompute it runs: on a
// project that does not settle, that recompute runs its passes from there
// and moves the results on, so that the project is saved otherwise than
// opened from the navigation screen. Not mended yet: each row expects its
// first file to differ.
struct MovesResults {
    const char* screen;
    const char* file;
};
const MovesResults kMovesResults[] = {
    {"frmQuickInput", "obsxrun855_item_0_to_265.seg"},
};

bool MovesResultsOf(const std::string& screen, const std::string& file) {
    for (const MovesResults& m : kMovesResults)
        if (screen == m.screen && file == m.file) return true;
    return false;
}

// Every screen a user brings to the front while a project is open.
const char* const kScreens[] = {
    "frmBegin",      "frmDrawing",         "frmMain",        "frmQuickInput",          "frmDuctInputs",
    "frmFelbows",    "frmDuctSize",        "frmTailorDiameterList", "frmJunctionMisc", "frmFhood",
    "frmGetAirflow", "frmEstimateQ",       "frmAirCleaner",  "frmFan",                 "frmFanTables",
    "frmMeas",       "frmMeasDataAcquisition", "frmMeasDataProblems", "frmToggles",    "frmDefaults",
    "frmVt",         "frmAltitudes",       "frmFelTables",   "frmFhoodTables",         "frmInfoOnSystem",
    "frmComment",    "frmOutputTables",    "frmPrinting",    "frmHelp"};

void Settle() { QCoreApplication::sendPostedEvents(); }

Screen* Front() { return Reg().FrontScreen(); }

// The screen brought to the front by the user's own roads where one leads
// there; to and from the measured-data screens, whose leaving commands end
// a derivation, as the screens switch.
Screen* BringToFront(const std::string& name) {
    const auto measured = [](const std::string& n) {
        return n == "frmMeas" || n == "frmMeasDataAcquisition" || n == "frmMeasDataProblems";
    };
    if (measured(name) || measured(Front()->name()) || !testing::GoToScreen(name)) SwitchForms(Front(), name);
    SettleBoxes();
    return Reg().Find(name);
}

bool HasItem(const Screen* s, const char* item) {
    QAction* action = menus::Item(*s, item);
    return action && action->isEnabled();
}

// In a program just started, the screen brought to the front, File > Open
// of path from it (opened receives the file a save would write then), and
// File > Save As to saved; the titles of the boxes the open showed.
QStringList OpenAndSaveFrom(const std::string& screen, const std::string& path, const std::string& saved,
                            std::string* opened = nullptr) {
    ShellFixture f;
    StartProgramOnTheNavigationScreen(f);
    Screen* s = BringToFront(screen);
    if (!s || !HasItem(s, "mnuFileOpen") || !HasItem(s, "mnuFileSaveAs")) return {"(no File > Open, Save As)"};
    f.ui.clear();
    f.ui.openFiles = {path};
    testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileOpen"});
    SettleBoxes();
    TickTimers(Front());
    SettleBoxes();
    QStringList told;
    for (const auto& m : f.ui.messages) told << QString::fromStdString(m.title.empty() ? m.prompt : m.title);
    if (opened) *opened = testing::FileASaveWrites();
    f.ui.saveFiles = {saved};
    testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileSaveAs"});
    SettleBoxes();
    return told;
}

}  // namespace

class DoesNotSettleOpenTest : public QObject {
    Q_OBJECT

private slots:
    void opensThroughTheMenusAndSaysSoOnce_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("recent");
        for (const char* name : {"frmQuickInput", "frmMain", "frmBegin"}) {
            QTest::addRow("%s/open", name) << QString(name) << false;
            QTest::addRow("%s/recent", name) << QString(name) << true;
        }
    }
    void opensThroughTheMenusAndSaysSoOnce() {
        QFETCH(QString, screen);
        QFETCH(bool, recent);
        const std::string name = screen.toStdString();
        ShellFixture f;
        const std::string copy = f.folder().toStdString() + "/cycling.seg";
        const std::string sound = f.folder().toStdString() + "/sound.seg";
        QVERIFY(QFile::copy(QString::fromStdString(kCycling), QString::fromStdString(copy)));
        Screen* s = testing::OpenThroughTheMenusOf(f.ui, name, copy, sound, recent);
        QVERIFY(s);

        QCOMPARE(FrontName(), name);
        QCOMPARE(g.CurrentFileName, copy);
        QCOMPARE(g.AirCleanerIdBySlot[1], Int{225});
        QVERIFY2(f.ui.messages.size() == 2, testing::SaidTo(f.ui));
        QCOMPARE(f.ui.messages[0].prompt, "File opened: " + copy);
        QCOMPARE(f.ui.messages[1].title, std::string("Project does not settle"));
        QVERIFY2(f.ui.messages[1].prompt.rfind("The recompute of this project does not settle: its airflows and "
                                               "static pressures still change from one pass to the next",
                                               0) == 0,
                 f.ui.messages[1].prompt.c_str());

        ClickOn(s);
        Settle();
        TickTimers(s);
        Settle();
        QVERIFY2(f.ui.messages.size() == 2, testing::SaidTo(f.ui));
    }

    // Each project opened from the screen of the row in a program just
    // started and saved at once writes the file it writes opened from the
    // navigation screen; that file opened from the screen and saved again is
    // the same file; every open says the project does not settle.
    void anUnsettledProjectReopensAsItselfFromEveryScreen_data() {
        QTest::addColumn<QString>("screen");
        for (const char* screen : kScreens) QTest::newRow(screen) << QString(screen);
    }
    void anUnsettledProjectReopensAsItselfFromEveryScreen() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        QTemporaryDir folder;
        const std::string dir = folder.path().toStdString();
        const QStringList toldOnce = {"", "Project does not settle"};
        for (const char* file : kUnsettled) {
            // A copy in the test's folder: a screen may write beside the project.
            const std::string path = dir + "/" + file;
            QVERIFY(QFile::copy(QString::fromStdString(std::string(TARMELO_TEST_PROJECTS "/reopen/") + file),
                                QString::fromStdString(path)));
            std::string fromNavigation, fromScreen;
            QCOMPARE(OpenAndSaveFrom("frmBegin", path, dir + "/a.seg", &fromNavigation).mid(1), toldOnce.mid(1));
            QStringList told = OpenAndSaveFrom(name, path, dir + "/b.seg", &fromScreen);
            if (told == QStringList{"(no File > Open, Save As)"}) QSKIP("the screen has no File > Open and Save As");
            QVERIFY2(told.size() == 2 && told[1] == toldOnce[1], qPrintable(file + (": " + told.join(", "))));
            std::string difference = testing::ProjectFileDifference(fromNavigation, fromScreen);
            if (MovesResultsOf(name, file))
                QEXPECT_FAIL("", "the screen's refresh moves the results of a project that does not settle", Abort);
            QVERIFY2(difference.empty(), (std::string(file) + ": from the navigation screen and this one, " + difference).c_str());
            told = OpenAndSaveFrom(name, dir + "/b.seg", dir + "/c.seg");
            QVERIFY2(told.size() == 2 && told[1] == toldOnce[1], qPrintable(file + (": " + told.join(", "))));
            difference = testing::ProjectFileDifference(testing::ReadFile(dir + "/b.seg"), testing::ReadFile(dir + "/c.seg"));
            QVERIFY2(difference.empty(), (std::string(file) + ": saved and reopened, " + difference).c_str());
        }
    }
};

static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    DoesNotSettleOpenTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "does_not_settle_open_test.moc"
