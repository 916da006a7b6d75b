// The air-cleaner screen: its devices in ID order in the grid, each row
// typed into as a user types (in both unit systems) storing into its own
// device, the figure and the known values of the current device with their
// verdicts, its switches, the next-device button, the timer, the typical
// values, the help topics, and a system without devices.
#include <QCheckBox>
#include "support/test_main.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QtTest>
#include <cmath>

#include "engine/aircleaners.h"
#include "engine/aircleanertable.h"
#include "engine/system.h"
#include "files/projectfile.h"
#include "model/generation.h"
#include "model/store.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "screens/fan/aircleaner_screen.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "shell/switchforms.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::OpenEditorOf;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::StartEditIn;
using tml::testing::TypeInCell;

namespace {

AirCleanerScreen* ShowAirCleaners() { return qobject_cast<AirCleanerScreen*>(ShowAsRunning("frmAirCleaner")); }

// The start-up system's device 630 (slot 1), then the mains 240 and 140
// made devices, in that order: slots 2 and 3.
void ThreeDevices() {
    testing::RunStartUpSystem();
    for (Int id : {Int(240), Int(140)}) {
        g.CurrentId = id;
        SetAirCleanerAtCurrentId();
        MakeListOfAirCleaners();
    }
    ComputeSystem();
}

QString CellText(const AirCleanerScreen* s, int row, int col) { return s->vsGridTable()->Text(row, col); }

}  // namespace

class AirCleanerScreenTest : public QObject {
    Q_OBJECT
private slots:
    void devicesShowInIdOrderAndEachRowEditsItsOwnDevice() {
        ShellFixture f;
        ThreeDevices();
        QCOMPARE(g.AirCleanerNo[630], Int(1));
        QCOMPARE(g.AirCleanerNo[140], Int(3));
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(s->vsGridTable()->Rows(), 4);
        QCOMPARE(CellText(s, 0, 7), QString("SPknown"));
        QCOMPARE(CellText(s, 1, 0), QString(" 140"));
        QCOMPARE(CellText(s, 2, 0), QString(" 240"));
        QCOMPARE(CellText(s, 3, 0), QString(" 630"));

        TypeInCell(s->vsGridTable(), 3, 7, "2.5");
        QCOMPARE(g.AirCleanerKnownSP[1], 2.5f);  // device 630's slot
        QCOMPARE(g.AirCleanerKnownSP[3], 0.0f);
        QCOMPARE(g.CurrentId, Int(630));
        QCOMPARE(s->CleaningDeviceNo(), 1);
        TypeInCell(s->vsGridTable(), 1, 10, "1");
        QCOMPARE(g.AirCleanerExponent[3], 1.0f);  // device 140's slot
        QCOMPARE(g.CurrentId, Int(140));
        QCOMPARE(s->canvas()->Item("lblId", 0).text, QString(" 140"));
    }

    void typedInputsAreStoredInchPoundAndRecomputed() {
        struct Case {
            const char* what;
            Flag si;
            int col;
            const char* typed;
            float expected;
            float (*stored)();
        };
        const Case cases[] = {
            {"known SP", kFalse, 7, "2", 2, [] { return g.AirCleanerKnownSP[1]; }},
            {"known SP in kPa", kTrue, 7, "0.49732", 2, [] { return g.AirCleanerKnownSP[1]; }},
            {"known airflow", kFalse, 8, "3000", 3000, [] { return g.AirCleanerKnownAirflow[1]; }},
            {"known airflow in m3/s", kTrue, 8, "1.41583", 3000, [] { return g.AirCleanerKnownAirflow[1]; }},
            {"known density factor", kTrue, 9, "0.95", 0.95f, [] { return g.AirCleanerKnownDensityFactor[1]; }},
            {"exponent", kTrue, 10, "1", 1, [] { return g.AirCleanerExponent[1]; }},
            {"fixed SP", kFalse, 6, "0.75", 0.75f, [] { return g.AirCleanerSPfixed[1]; }},
            {"fixed SP in kPa", kTrue, 6, "0.24866", 1, [] { return g.AirCleanerSPfixed[1]; }},
            {"exit temperature", kFalse, 3, "95", 95, [] { return g.Tdb[630]; }},
            {"exit temperature in C", kTrue, 3, "35", 95, [] { return g.Tdb[630]; }},
            {"Fh", kFalse, 12, "0.5", 1.5f, [] { return g.Fhood[639]; }},
            {"Fh in S.I.", kTrue, 12, "0.5", 1.5f, [] { return g.Fhood[639]; }},
            {"Fh 0: no entry loss", kFalse, 12, "0", 0, [] { return g.Fhood[639]; }},
            {"the whole entry", kFalse, 8, "1234567.8", 1234567.8f, [] { return g.AirCleanerKnownAirflow[1]; }},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            g.AirCleanerKnownAirflow[1] = 4000;
            g.AirCleanerExponent[1] = 2;
            g.AirCleanerFixTandW[1] = kTrue;  // the exit conditions are the user's
            g.SIUnits = c.si;
            AirCleanerScreen* s = ShowAirCleaners();
            TypeInCell(s->vsGridTable(), 1, c.col, c.typed);
            QVERIFY2(std::fabs(c.stored() - c.expected) <= std::fabs(c.expected) * 1e-4f + 1e-6f, c.what);
        }
    }

    void aTypedKnownPressureDropReachesTheDeviceAtOnce() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.AirCleanerKnownAirflow[1] = 4000;
        g.AirCleanerKnownDensityFactor[1] = 1;
        g.AirCleanerExponent[1] = 2;
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(CellText(s, 1, 11), QString("0"));
        TypeInCell(s->vsGridTable(), 1, 7, "2");
        QVERIFY(std::fabs(g.SPrun[630]) > 1);  // recomputed with the typed drop
        QCOMPARE(CellText(s, 1, 11), QString::fromStdString(AirCleanerGridTexts()[1][11]));
        QCOMPARE(CellText(s, 1, 7), QString("2"));  // the typed text stays
        QVERIFY(!s->Timer1()->isActive());
        QCOMPARE(s->Timer1()->interval(), 20000);
    }

    void aTypedFixedPressureStaysThroughARefresh() {
        ShellFixture f;
        testing::RunStartUpSystem();
        AirCleanerScreen* s = ShowAirCleaners();
        TypeInCell(s->vsGridTable(), 1, 6, "0.8");
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(g.AirCleanerSPfixed[1], 0.8f);
        QCOMPARE(CellText(s, 1, 6), QString("0.8"));
        QCOMPARE(s->lblInputs(2)->text(), QString("0.8"));
    }

    void fhTypedChecksTheEntryLossBox() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Fhood[639] = 0;
        AirCleanerScreen* s = ShowAirCleaners();
        QVERIFY(!s->chkHasFh()->isChecked());
        QVERIFY(!s->lblInputs(7)->isVisible());
        TypeInCell(s->vsGridTable(), 1, 12, "0.5");
        QVERIFY(s->chkHasFh()->isChecked());
        QCOMPARE(g.Fhood[639], 1.5f);
        QCOMPARE(s->lblInputs(7)->text(), QString("0.5"));
        // Cleared by the user: no entry loss at all; set again: the default.
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        QCOMPARE(g.Fhood[639], 0.0f);
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        QCOMPARE(g.Fhood[639], g.Fhood[0]);

        // Fh typed 0 is no entry loss: the box is cleared and says what is
        // stored (Fhood 0), and a click on it then gives the default.
        TypeInCell(s->vsGridTable(), 1, 12, "0");
        QCOMPARE(g.Fhood[639], 0.0f);
        QVERIFY(!s->chkHasFh()->isChecked());
        QVERIFY(!s->lblInputs(7)->isVisible());
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(!s->chkHasFh()->isChecked());
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        QVERIFY(s->chkHasFh()->isChecked());
        QCOMPARE(g.Fhood[639], g.Fhood[0]);
    }

    // Every entry of the grid goes through the one reading: text that is no
    // number or a number outside what the column's value may be is refused
    // with the reason, the limit in the units shown, and stores nothing.
    void entriesOutsideTheirLimitsAreRefusedWithTheLimit() {
        struct Case {
            Flag si;
            int col;
            const char* typed;
            const char* refusal;
        };
        const Case cases[] = {
            {kFalse, 8, "fast", "\"fast\" is not a number. Nothing was stored: Qknown of device 630 stays as it was."},
            {kFalse, 10, "9", "Exponent of device 630 must be at most 2.001. \"9\" was not stored; it stays as it was."},
            {kTrue, 8, "0.01", "Qknown of device 630 must be at least 0.0471943 m3/s. \"0.01\" was not stored; it stays as it was."},
            {kFalse, 12, "-0.5", "Fhood of device 630 must be 0 or more. \"-0.5\" was not stored; it stays as it was."},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            g.SIUnits = c.si;
            AirCleanerScreen* s = ShowAirCleaners();
            const QString shown = CellText(s, 1, c.col);
            const Store before = g;
            TypeInCell(s->vsGridTable(), 1, c.col, c.typed);
            QCOMPARE(int(f.ui.messages.size()), 1);
            QCOMPARE(f.ui.messages[0].prompt, std::string(c.refusal));
            QVERIFY2(g == before, c.typed);
            QCOMPARE(CellText(s, 1, c.col), shown);
        }
    }

    void nonInputColumnsTakeNoEntry() {
        ShellFixture f;
        testing::RunStartUpSystem();
        AirCleanerScreen* s = ShowAirCleaners();
        for (int col : {1, 2, 4, 11}) QVERIFY(!StartEditIn(s->vsGridTable(), 1, col));
        QVERIFY(StartEditIn(s->vsGridTable(), 1, 7));
    }

    void knownValueLabelsShowTheirVerdicts() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.AirCleanerExponent[1] = 2;
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(s->lblInputs(6)->toolTip(), QString("value is okay"));
        QCOMPARE(s->lblInputs(6)->palette().color(QPalette::Window), QColor(224, 224, 224));
        TypeInCell(s->vsGridTable(), 1, 10, "2.0005");
        QCOMPARE(s->lblInputs(6)->toolTip(), QString("Exponent exceeds typical: 2.0"));
        QCOMPARE(s->lblInputs(6)->palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(s->lblInputs(6)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(s->vsGridTable()->CellForeColour(1, 10), QColor(255, 0, 0));
        // A project's exponent outside the absolute limits: white on red.
        g.AirCleanerExponent[1] = 9;
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(s->lblInputs(6)->toolTip().contains("must NOT exceed"));
        QCOMPARE(s->lblInputs(6)->palette().color(QPalette::Window), QColor(255, 0, 0));
    }

    void switchesOfTheCurrentDevice() {
        ShellFixture f;
        testing::RunStartUpSystem();
        AirCleanerScreen* s = ShowAirCleaners();
        QVERIFY(!s->fraPsych()->isVisible());
        QTest::mouseClick(s->chkFixTandW(), Qt::LeftButton);
        QCOMPARE(g.AirCleanerFixTandW[1], kTrue);
        QCOMPARE(f.ui.beeps, 1);
        QVERIFY(s->fraPsych()->isVisible());
        QTest::mouseClick(s->cmdGetAirflow(), Qt::LeftButton);
        QCOMPARE(FrontName(), std::string("frmGetAirflow"));
    }

    void theActiveDeviceAndTheNextOne() {
        ShellFixture f;
        ThreeDevices();
        g.CurrentId = kFanId;
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(g.CurrentId, Int(140));  // the device of the lowest ID
        QVERIFY(s->cmdToggleAirCleaners()->isVisible());
        QTest::mouseClick(s->cmdToggleAirCleaners(), Qt::LeftButton);
        QCOMPARE(g.CurrentId, Int(240));
        QTest::mouseClick(s->cmdToggleAirCleaners(), Qt::LeftButton);
        QCOMPARE(g.CurrentId, Int(630));
        QTest::mouseClick(s->cmdToggleAirCleaners(), Qt::LeftButton);
        QCOMPARE(g.CurrentId, Int(140));
        QCOMPARE(s->canvas()->Item("lblDucts", 1).text, QString("Outlet=  240"));
    }

    void timerRecomputesFromRefreshUntilAnEdit() {
        ShellFixture f;
        testing::RunStartUpSystem();
        AirCleanerScreen* s = ShowAirCleaners();
        QVERIFY(!s->Timer1()->isActive());
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(s->Timer1()->isActive());
        QCOMPARE(s->Timer1()->interval(), 1000);
        g.AirCleanerKnownSP[1] = 3;
        s->Timer1_Timer();
        QCOMPARE(s->Timer1()->interval(), 4000);
        QCOMPARE(CellText(s, 1, 7), QString("3.0"));
    }

    // The grid shows the devices of the project opened from the screen's
    // own recent-file item, and an entry on a row goes to the device the
    // row shows: here 140 and 240 were devices only in the project left.
    void anEntryAfterARecentFileGoesToTheDeviceShown() {
        ShellFixture f;
        testing::RunStartUpSystem();
        const std::string plain = f.folder().toStdString() + "/one device.seg";
        QVERIFY(OpenOrSaveFile(kTrue, plain, ".SEG"));
        ThreeDevices();
        g.RecentFiles[0] = plain;
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(s->vsGridTable()->Rows(), 4);
        const float defaultExponent = g.AirCleanerExponent[0];

        Choose(s, "mnuLastFile(0)");
        QCOMPARE(g.CurrentFileName, plain);
        QCOMPARE(g.AirCleanerNo[140], Int(0));
        QCOMPARE(s->vsGridTable()->Rows(), 2);
        QCOMPARE(CellText(s, 1, 0), QString(" 630"));
        QCOMPARE(g.CurrentId, Int(630));
        QCOMPARE(s->canvas()->Item("lblId", 0).text, QString(" 630"));

        TypeInCell(s->vsGridTable(), 1, 10, "1.7");
        QCOMPARE(g.AirCleanerExponent[g.AirCleanerNo[630]], 1.7f);
        QCOMPARE(g.AirCleanerExponent[0], defaultExponent);
        QCOMPARE(g.CurrentId, Int(630));
    }

    // Left standing behind another screen, the screen follows a change of
    // the layout without taking the active duct of the screen in front; it
    // chooses its device when it comes to the front again.
    void behindAnotherScreenItLeavesTheActiveDuct() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.UnloadScreenOnSwitch = kFalse;
        AirCleanerScreen* s = ShowAirCleaners();
        SwitchForms(s, "frmMain");
        QVERIFY(s->isVisible());
        QCOMPARE(FrontName(), std::string("frmMain"));
        g.CurrentId = 20;
        NoteProjectChange(ProjectChange::Reshaped);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(g.CurrentId, Int(20));
        SwitchForms(Reg().Find("frmMain"), kPreviousForm);
        QCOMPARE(FrontName(), std::string("frmAirCleaner"));
        QCOMPARE(g.CurrentId, Int(630));
        QCOMPARE(s->canvas()->Item("lblId", 0).text, QString(" 630"));
    }

    // What is typed in a cell stays while the Refresh timer ticks, and Enter
    // stores it.
    void anOpenEditorSurvivesTheTimer() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.AirCleanerExponent[1] = 2;
        AirCleanerScreen* s = ShowAirCleaners();
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(s->Timer1()->isActive());
        platform::Grid* grid = s->vsGridTable();
        QVERIFY(StartEditIn(grid, 1, 10));
        QLineEdit* editor = OpenEditorOf<QLineEdit>(grid);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "1.6");
        s->Timer1_Timer();  // the first tick, a second after Refresh
        s->Timer1_Timer();
        QCOMPARE(OpenEditorOf<QLineEdit>(grid), editor);
        QCOMPARE(editor->text(), QString("1.6"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(g.AirCleanerExponent[1], 1.6f);
        QCOMPARE(CellText(s, 1, 10), QString("1.6"));
    }

    void anEleventhDeviceIsNotListed() {
        ShellFixture f;
        testing::RunStartUpSystem();
        // Ten more ducts made devices along hood 10's run, each between two ducts.
        for (Int k = 0; k < 10; ++k) {
            const Int device = Int(700 + k);
            g.UPcoll[device] = Int(800 + k);
            g.DownId[Int(800 + k)] = device;
            g.DownId[device] = Int(900 + k);
            g.UPcoll[Int(900 + k)] = device;
            for (Int id : {device, Int(800 + k), Int(900 + k)}) g.IdInUse[id] = kTrue;
            g.CurrentId = device;
            SetAirCleanerAtCurrentId();
            MakeListOfAirCleaners();
        }
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(g.NumberOfAirCleaners, Int(10));
        QCOMPARE(s->vsGridTable()->Rows(), 11);
        QCOMPARE(CellText(s, 1, 0), QString(" 630"));
        QCOMPARE(CellText(s, 10, 0), QString(" 708"));  // 709 is the eleventh
        QCOMPARE(g.AirCleanerNo[709], Int(0));
    }

    void withoutDevicesTheGridSaysSoAndNothingIsWritten() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.CurrentId = 630;
        g.DuctType[630] = 0;
        MakeListOfAirCleaners();
        g.UseMeasuredValues = kTrue;
        const float defaultFhood = g.Fhood[g.DownId[0]];
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(g.CurrentId, Int(0));
        QCOMPARE(s->vsGridTable()->Rows(), 1);
        QCOMPARE(CellText(s, 0, 0), QString("No air-cleaning devices installed."));
        QVERIFY(!s->cmdToggleAirCleaners()->isVisible());
        QCOMPARE(s->canvas()->Item("lblId", 0).text, QString(""));
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        QCOMPARE(g.Fhood[g.DownId[0]], defaultFhood);
        QCOMPARE(g.DuctSP[0], 0.0f);
    }

    void typicalValuesFollowTheUnits() {
        ShellFixture f;
        testing::RunStartUpSystem();
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(s->LstBoxBody()->count(), 31);
        QCOMPARE(s->LstBoxHeader()->item(0)->text(),
                 QString("Type                   Device                       SPreq,in.wg   Exponent"));
        QCOMPARE(s->LstBoxBody()->item(1)->text(), QString(""));
        Choose(s, "mnuUnitChoices(1)");
        QCOMPARE(s->LstBoxHeader()->item(0)->text(),
                 QString("Type                   Device                       SPreq,kPa   Exponent"));
        QCOMPARE(s->LstBoxBody()->item(0)->text(), QString("Industrial filters     Cloth bag or envelope           >1"));
        QCOMPARE(CellText(s, 0, 1), QString("Qinlet"));
        QCOMPARE(CellText(s, 1, 1), QString::fromStdString(AirCleanerGridTexts()[1][1]));  // refilled in S.I.
    }

    void helpTopicsAndTheFhTable() {
        ShellFixture f;
        testing::RunStartUpSystem();
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(testing::Text(s, "mnuHelpStuff(9)"), QString("Typical static pressures for air-cleaners"));
        Choose(s, "mnuHelpStuff(7)");
        QVERIFY(Reg().Find("frmFhoodTables") && Reg().Find("frmFhoodTables")->isVisible());
        QVERIFY(s->isVisible());
        Choose(s, "mnuHelpStuff(2)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpScreenNumber, Int(9));
        QCOMPARE(g.HelpTitle[7], std::string("Table of values for Fh"));
        QCOMPARE(g.HelpText[7], std::string(""));
    }
};

TARMELO_TEST_MAIN(AirCleanerScreenTest)
#include "aircleaner_screen_test.moc"
