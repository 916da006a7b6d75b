// A look at a duct screen writes nothing into the project: the file saved
// after the elbows, quick inputs, layout or junction screens were looked at
// (brought to the front by the user's menus, ticked, a row clicked, left by
// Return, File > Open chosen on them) is the file saved from the schematic
// right after the project was opened. Two projects whose looks wrote before:
// device 630 of a device line, whose elbow coefficient of 0 took the default
// 0.19 and kept it through Return, the schematic and the save; and a project
// saved while correction factors were derived, whose duct into the fan took
// a transition coefficient of 0.43 where the file holds 0.
#include "support/test_main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "files/savedproject.h"
#include "model/store.h"
#include "platform/application.h"
#include "platform/grid.h"
#include "screens/ducts/junction_screen.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/controls.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/project_file_text.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/startup_screen.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::SettleBoxes;
using tml::testing::StartProgramOnTheNavigationScreen;
using tml::testing::ShowAsRunning;
using tml::testing::TickTimers;

namespace {

const std::string kDeviceLine = TARMELO_TEST_PROJECTS "/reopen/device_devline_630_to_340.seg";
const std::string kDeriving = TARMELO_TEST_PROJECTS "/reopen/after_another_project_deriving.seg";

Screen* Front() { return Reg().FrontScreen(); }

Screen* BringToFront(const std::string& name) {
    if (!testing::GoToScreen(name)) SwitchForms(Front(), name);
    SettleBoxes();
    return Reg().Find(name);
}

void OpenFromFront(ShellFixture& f, const std::string& path) {
    f.ui.openFiles = {path};
    testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileOpen"});
    SettleBoxes();
    TickTimers(Front());
    SettleBoxes();
}

std::string SaveFromFront(ShellFixture& f, const std::string& saved) {
    f.ui.saveFiles = {saved};
    testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileSaveAs"});
    SettleBoxes();
    return testing::ReadFile(saved);
}

// The line of the file that begins with `start`.
std::string LineOf(const std::string& text, const std::string& start) {
    for (const std::string& line : testing::ProjectFileLines(text))
        if (line.starts_with(start)) return line;
    return "(none)";
}

// A program just started opens the project from the navigation screen,
// brings the schematic up and saves at once: the file every look must leave.
std::string SavedFromTheSchematic(const std::string& path, const std::string& saved) {
    ShellFixture f;
    StartProgramOnTheNavigationScreen(f);
    OpenFromFront(f, path);
    BringToFront("frmDrawing");
    return SaveFromFront(f, saved);
}

// The same saved from the navigation screen.
std::string SavedFromTheNavigationScreen(const std::string& path, const std::string& saved) {
    ShellFixture f;
    StartProgramOnTheNavigationScreen(f);
    OpenFromFront(f, path);
    return SaveFromFront(f, saved);
}

}  // namespace

class LooksKeepTheFileTest : public QObject {
    Q_OBJECT
private slots:
    // Duct 630, whose line in the file was a device's (the device line now
    // names 340), holds an elbow coefficient of 0; the open completes it as
    // any edit does, with a duct's default 0.19, and so it stays, whether the
    // project was looked at on the elbows, quick inputs or layout screen and
    // left by Return for the schematic, or opened by File > Open on them.
    void aDevicesElbowCoefficientStaysAsTheFileHoldsIt_data() {
        // The screen's own road back to the schematic: Return, or on the
        // layout screen (whose Return shows only when a screen was left for
        // it) Project > Schematic.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("roadBack");
        const QStringList kReturn{"mnuReturnToPreviousForm"};
        QTest::newRow("elbows") << "frmFelbows" << kReturn;
        QTest::newRow("quick inputs") << "frmQuickInput" << kReturn;
        QTest::newRow("layout") << "frmMain" << QStringList{"mnuProject", "mnuSchematic"};
    }
    void aDevicesElbowCoefficientStaysAsTheFileHoldsIt() {
        QFETCH(QString, screen);
        QFETCH(QStringList, roadBack);
        const std::string name = screen.toStdString();
        QTemporaryDir dir;
        const std::string kFel = R"(630,"Fel=",)";
        QCOMPARE(QString::fromStdString(LineOf(testing::ReadFile(kDeviceLine), kFel)),
                 QString(R"(630,"Fel=",0,0,0,0,0)"));
        const std::string schematic = SavedFromTheSchematic(kDeviceLine, dir.filePath("schematic.seg").toStdString());
        const std::string held = LineOf(schematic, kFel);
        QVERIFY2(held.starts_with(R"(630,"Fel=",0.19,)"), held.c_str());

        {
            // Looked at, ticked, left by its road back for the schematic, saved.
            ShellFixture f;
            StartProgramOnTheNavigationScreen(f);
            OpenFromFront(f, kDeviceLine);
            Screen* s = BringToFront(name);
            QVERIFY(s);
            TickTimers(s);
            SettleBoxes();
            QCOMPARE(g.Fel[630], 0.19f);
            testing::ChooseFromMenuBar(s, roadBack);
            SettleBoxes();
            BringToFront("frmDrawing");
            QVERIFY(!FnProjectChangedSinceNoted());
            const std::string saved = SaveFromFront(f, dir.filePath("looked.seg").toStdString());
            QCOMPARE(LineOf(saved, kFel), held);
            const std::string difference = testing::ProjectFileDifference(schematic, saved);
            QVERIFY2(difference.empty(), difference.c_str());
        }
        {
            // File > Open chosen on the screen, saved from it.
            ShellFixture f;
            StartProgramOnTheNavigationScreen(f);
            BringToFront(name);
            OpenFromFront(f, kDeviceLine);
            QCOMPARE(Front()->name(), name);
            const std::string saved = SaveFromFront(f, dir.filePath("opened.seg").toStdString());
            QCOMPARE(LineOf(saved, kFel), held);
            const std::string difference = testing::ProjectFileDifference(schematic, saved);
            QVERIFY2(difference.empty(), difference.c_str());
        }
    }

    // While correction factors are derived, the recompute leaves the duct
    // into the fan (no measured end pressure) as the file holds it, its
    // transition coefficient 0 included: the junction screen looked at, a
    // row clicked, or File > Open chosen on it, gives the file saved at once
    // after the open.
    void aTransitionTheRecomputeLeavesStaysAsTheFileHoldsIt() {
        QTemporaryDir dir;
        const std::string kTap = R"(639,"Tap=",)";
        const std::string held = LineOf(testing::ReadFile(kDeriving), kTap);
        QVERIFY(held.starts_with(R"(639,"Tap=",0,)"));
        // Duct 971 is the sole upstream branch of duct 40: the schematic's
        // save would tidy it.
        const std::string atOnce =
            SavedFromTheNavigationScreen(kDeriving, dir.filePath("navigation.seg").toStdString());
        QCOMPARE(LineOf(atOnce, kTap), held);

        {
            ShellFixture f;
            StartProgramOnTheNavigationScreen(f);
            OpenFromFront(f, kDeriving);
            auto* s = dynamic_cast<JunctionScreen*>(BringToFront("frmJunctionMisc"));
            QVERIFY(s);
            testing::ClickCell(s->vsGridTable(), 2, 0);
            SettleBoxes();
            QCOMPARE(g.Ftransition[kFanInletId], 0.0f);
            QVERIFY(!FnProjectChangedSinceNoted());
            const std::string saved = SaveFromFront(f, dir.filePath("clicked.seg").toStdString());
            QCOMPARE(LineOf(saved, kTap), held);
            const std::string difference = testing::ProjectFileDifference(atOnce, saved);
            QVERIFY2(difference.empty(), difference.c_str());
        }
        {
            ShellFixture f;
            StartProgramOnTheNavigationScreen(f);
            BringToFront("frmJunctionMisc");
            OpenFromFront(f, kDeriving);
            QCOMPARE(Front()->name(), std::string("frmJunctionMisc"));
            const std::string saved = SaveFromFront(f, dir.filePath("opened.seg").toStdString());
            QCOMPARE(LineOf(saved, kTap), held);
            const std::string difference = testing::ProjectFileDifference(atOnce, saved);
            QVERIFY2(difference.empty(), difference.c_str());
        }
    }
};

static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    LooksKeepTheFileTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "looks_keep_the_file_test.moc"
