// Start-up: the model before the first window, the splash screen, the hidden
// navigation screen, and the steady state after the splash screen's Start.
#include <QAction>
#include "support/test_main.h"
#include <QPushButton>
#include <QtTest>

#include "shell/main_tm.h"
#include "shell/screen.h"
#include "shell/splash.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;

// Runs the program's start-up in the test process and reads the outcome from the global model g,
// the screen registry Reg() and the messages recorded by the fixture's ui. Each test body makes
// its ShellFixture first and writes any settings file to settingsPath() before start-up, which
// reads it as it runs. Main() ends with the splash screen shown; some tests go on from there
// through Start, a switch or the close box. The table of settings files needs no window and calls
// StartUpModel() alone.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void withoutSettingsFileStartUpKeepsItsOwnValues() {
        ShellFixture f;
        // Set to values that start-up has to replace, so a pass shows that Main() wrote them and
        // not that they happened to be right already.
        g.ShowGettingStarted = kFalse;
        g.UnloadScreenOnSwitch = kFalse;
        g.AirflowScaleFactor = 0;

        Main();

        QCOMPARE(g.ShowGettingStarted, kTrue);
        QCOMPARE(g.UnloadScreenOnSwitch, kTrue);
        QCOMPARE(g.AirflowScaleFactor, 1.0f);
        QCOMPARE(g.AvailableDiameters[1], 1.5f);  // the standard diameter list
        // The computed four-branch system, named and with the fan active.
        QCOMPARE(g.CurrentFileName, std::string("tempvent.seg"));
        QCOMPARE(g.CurrentId, Int(640));
        for (int hood : {10, 20, 30, 40}) {
            QVERIFY(g.IdInUse[hood]);
            QCOMPARE(g.Qdry[hood], 999.0f);  // the default minimum airflow
            // A 7 in. duct has 0.267 sq ft, so 999 cfm runs at about 3738 fpm; in 8 in. it would
            // fall to about 2862 fpm, below the 3000 needed.
            QCOMPARE(g.Dia[hood], 7.0f);     // 999 cfm at 3000 fpm needs 7 in.
        }
        QVERIFY(g.DuctSP[639] < 0);
        for (int i = 0; i <= 2; ++i) QCOMPARE(g.RecentFiles[i], std::string());
        QVERIFY(f.ui.messages.empty());
        // The splash screen is shown, the second navigation screen loaded hidden.
        Screen* splash = Reg().Find("frmSplash");
        QVERIFY(splash && splash->isVisible());
        QVERIFY(!splash->returnItem()->isVisible());
        // The hidden navigation screen is reached through BeginScreen() alone: the registry does
        // not find it as frmBegin, yet counts it, which makes two windows with the splash screen.
        QVERIFY(BeginScreen() != nullptr);
        QVERIFY(!BeginScreen()->isVisible());
        QVERIFY(!Reg().IsLoaded("frmBegin"));
        QCOMPARE(Reg().LoadedWindowCount(), 2);
    }

    void splashStartLeavesTheNavigationScreenInFront() {
        ShellFixture f;
        Main();
        auto* splash = qobject_cast<SplashScreen*>(Reg().Find("frmSplash"));
        QVERIFY(splash);

        QTest::mouseClick(splash->startButton(), Qt::LeftButton);

        Screen* nav = Reg().Find("frmBegin");
        QVERIFY(nav && nav->isVisible());
        QCOMPARE(Reg().FrontScreen(), nav);
        QVERIFY(nav != BeginScreen());
        QVERIFY(!BeginScreen()->isVisible());
        QVERIFY(!Reg().IsLoaded("frmSplash"));
        // One more than before the click, although frmBegin merely took the splash screen's place:
        // the first switch also brings in the store.
        QCOMPARE(Reg().LoadedWindowCount(), 3);
        // The splash screen has no caption: the Return item names it as its
        // title bar does, by the program's name, never an empty target.
        QCOMPARE(nav->returnItem()->text(), QString("Return to Tarmelo"));
        QCOMPARE(PreviousForm().name, std::string("frmSplash"));
    }

    void unloadingTheVisibleNavigationScreenKeepsTheHiddenOne() {
        ShellFixture f;
        Main();
        qobject_cast<SplashScreen*>(Reg().Find("frmSplash"))->cmdStart_Click();
        Screen* hidden = BeginScreen();
        // Two navigation screens exist here. The switch unloads the visible one, which is
        // registered as frmBegin, and must leave the hidden instance as the same object.
        SwitchForms(Reg().Find("frmBegin"), "frmToggles");
        QVERIFY(!Reg().IsLoaded("frmBegin"));
        QCOMPARE(BeginScreen(), hidden);
        QCOMPARE(Reg().LoadedWindowCount(), 3);
    }

    void splashCloseBoxOpensTheExitDialog() {
        ShellFixture f;
        Main();
        Screen* splash = Reg().Find("frmSplash");
        // False means that the close event was refused. The splash screen still goes, but through
        // the switch to the exit dialog, which unloads it.
        QVERIFY(!splash->close());
        Screen* dialog = Reg().Find("frmDialogExit");
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!Reg().IsLoaded("frmSplash"));
    }

    // QtTest runs the test of the same name once for each row added here. In the files and the
    // expected flags -1 is on and 0 is off.
    void settingsFileSwitchesAtStartUp_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("showGettingStarted");
        QTest::addColumn<int>("unloadScreenOnSwitch");
        QTest::newRow("start with schematic") << "8.23,\"\",\"\",\"\"\r\n0,0,-1\r\n0,0,0\r\n-1,0,0,0,0,0\r\n" << 0 << -1;
        QTest::newRow("unload switch 0 still unloads") << "8.23,\"\",\"\",\"\"\r\n0,0,0\r\n0,0,0\r\n0,0,0,0,0,0\r\n" << -1 << -1;
        QTest::newRow("only line 1") << "8.23,\"\",\"\",\"\"\r\n" << -1 << -1;
    }
    void settingsFileSwitchesAtStartUp() {
        QFETCH(QString, file);
        QFETCH(int, showGettingStarted);
        QFETCH(int, unloadScreenOnSwitch);
        ShellFixture f;
        QFile out(f.settingsPath());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.toLatin1());
        // Closing flushes QFile's buffer; without it start-up could read an empty or partial file.
        out.close();

        StartUpModel();

        QCOMPARE(int(g.ShowGettingStarted), showGettingStarted);
        QCOMPARE(int(g.UnloadScreenOnSwitch), unloadScreenOnSwitch);
        QVERIFY(f.ui.messages.empty());
    }

    void aDamagedSettingsFileIsNamedOnceAndStartUpGoesOn() {
        ShellFixture f;
        QFile out(f.settingsPath());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("8.23,\"\",\"\",\"\"\r\nyes,0,-1\r\n-1,0,-1\r\n0,0,0,0,0,0\r\n");
        out.close();

        Main();

        QCOMPARE(f.ui.messages.size(), size_t(1));
        QVERIFY(f.ui.lastMessage().find(f.settingsPath().toStdString()) != std::string::npos);
        QVERIFY(f.ui.lastMessage().find("Programmer") == std::string::npos);
        QCOMPARE(f.ui.messages[0].style, int(vbOKOnly + vbExclamation));
        QVERIFY(Reg().Find("frmSplash")->isVisible());
        QCOMPARE(g.UnloadScreenOnSwitch, kTrue);
        QCOMPARE(g.HideColumns0, kTrue);  // the sound lines are still read
        QCOMPARE(g.HideColumns2, kTrue);
    }
};

TARMELO_TEST_MAIN(StartUpTest)
#include "startup_test.moc"
