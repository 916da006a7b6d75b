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
#include "model/units.h"
#include "model/variables.h"
#include "engine/entrycheck.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/projectfile.h"
#include "model/generation.h"
#include "model/errors.h"
#include "model/store.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "screens/fan/aircleaner_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "engine/display.h"
#include "model/textutil.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"
#include "support/uncomputable_when.h"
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

        // Fh typed 0 is no entry loss typed: the duct takes the default entry
        // coefficient and the box is cleared; a refresh leaves it so.
        TypeInCell(s->vsGridTable(), 1, 12, "0");
        QCOMPARE(g.Fhood[639], g.Fhood[0]);
        QVERIFY(!s->chkHasFh()->isChecked());
        QVERIFY(!s->lblInputs(7)->isVisible());
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(!s->chkHasFh()->isChecked());
        QCOMPARE(CellText(s, 1, 12), QString::fromStdString(FnFormatValue(g.Fhood[0] - 1, 5)));
        // Checked by the user and left: the duct keeps the default it has.
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        s->cmdRefresh()->setFocus(Qt::TabFocusReason);
        QVERIFY(s->chkHasFh()->isChecked());
        QCOMPARE(g.Fhood[639], g.Fhood[0]);

        // Left untouched, the box stores nothing: the default stays although
        // the box shows no entry loss typed.
        TypeInCell(s->vsGridTable(), 1, 12, "0");
        s->chkHasFh()->setFocus(Qt::TabFocusReason);
        s->cmdRefresh()->setFocus(Qt::TabFocusReason);
        QVERIFY(!s->chkHasFh()->isChecked());
        QCOMPARE(g.Fhood[639], g.Fhood[0]);
    }

    // The click shows or hides the Fh value and stores nothing; leaving the
    // box (Tab, or a click elsewhere) applies the switch to the outlet duct:
    // cleared, no entry loss; checked on a duct without one, the default.
    void theEntryLossSwitchAppliesOnLeavingTheBox() {
        enum class Leave { Tab, ClickInGrid };
        struct Case {
            const char* what;
            float fhoodBefore;
            Leave leave;
            bool checkedAfter;
            float (*fhoodAfter)();
        };
        const Case cases[] = {
            {"cleared, Tab", 1.5f, Leave::Tab, false, [] { return 0.0f; }},
            {"cleared, a click in the grid", 1.5f, Leave::ClickInGrid, false, [] { return 0.0f; }},
            {"checked, Tab", 0, Leave::Tab, true, [] { return g.Fhood[0]; }},
            {"checked, a click in the grid", 0, Leave::ClickInGrid, true, [] { return g.Fhood[0]; }},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            g.Fhood[639] = c.fhoodBefore;
            AirCleanerScreen* s = ShowAirCleaners();
            s->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(s));
            QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
            QVERIFY2(s->chkHasFh()->hasFocus(), c.what);
            QCOMPARE(s->chkHasFh()->isChecked(), c.checkedAfter);
            QCOMPARE(s->lblInputs(7)->isVisible(), c.checkedAfter);
            QCOMPARE(g.Fhood[639], c.fhoodBefore);

            if (c.leave == Leave::Tab)
                QTest::keyClick(s->chkHasFh(), Qt::Key_Tab);
            else
                testing::ClickCell(s->vsGridTable(), 1, 7);
            QVERIFY2(!s->chkHasFh()->hasFocus(), c.what);
            QCOMPARE(g.Fhood[639], c.fhoodAfter());
            QCOMPARE(s->chkHasFh()->isChecked(), c.checkedAfter);
            if (c.checkedAfter)
                QCOMPARE(s->lblInputs(7)->text(), QString::fromStdString(FnFormatValue(g.Fhood[0] - 1, 5)));
        }
    }

    // A switch set and not yet left is the user's: a timer's tick or a
    // refresh by code keeps their check mark and stores nothing; File > Save
    // takes it into the file without leaving the box.
    void aSwitchNotYetLeftIsTheUsersAndGoesWithTheSave() {
        ShellFixture f;
        testing::RunStartUpSystem();
        const std::string path = f.folder().toStdString() + "/cleaner.seg";
        g.CurrentFileName = path;
        g.Fhood[639] = 1.5f;
        AirCleanerScreen* s = ShowAirCleaners();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);  // the timer runs
        QVERIFY(s->Timer1()->isActive());
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        QVERIFY(!s->chkHasFh()->isChecked());

        testing::Tick(s->Timer1());
        s->ShowValues();
        QVERIFY(!s->chkHasFh()->isChecked());
        QVERIFY(!s->lblInputs(7)->isVisible());
        QCOMPARE(g.Fhood[639], 1.5f);
        QVERIFY(s->chkHasFh()->hasFocus());

        Choose(s, "mnuFileSave");
        QCOMPARE(g.Fhood[639], 0.0f);
        g.Fhood[639] = 1.5f;
        QVERIFY(OpenOrSaveFile(kFalse, path, ".SEG"));
        QCOMPARE(g.Fhood[639], 0.0f);
    }

    // A number outside its limits is the user's to keep: stored (the exit
    // temperature held within -50..475 F) and shown in its verdict's colours,
    // the known value's label saying why.
    void entriesOutsideTheirLimitsAreStoredAndFlagged() {
        const QColor red(255, 0, 0), white(255, 255, 255);
        struct Case {
            Flag si;
            int col;
            const char* typed;
            float expected;
            float (*stored)();
            QColor fore, back;
            int label;        // the value label that shows it, -1 none
            const char* tip;  // its tooltip
        };
        const Case cases[] = {
            {kFalse, 8, "50", 50, [] { return g.AirCleanerKnownAirflow[1]; }, white, red, 4,
             "Known airflow must exceed 100 cfm"},
            {kFalse, 10, "9", 9, [] { return g.AirCleanerExponent[1]; }, white, red, 6, "Exponent must NOT exceed 2.0"},
            {kTrue, 8, "0.01", 0.01f / 0.000471943f, [] { return g.AirCleanerKnownAirflow[1]; }, white, red, 4,
             "Known airflow must exceed 0.0472 m3/s"},
            {kFalse, 12, "2500", 2501, [] { return g.Fhood[639]; }, white, red, 7, "Fhood must NOT exceed 2100"},
            {kFalse, 3, "500", 475, [] { return g.Tdb[630]; }, red, white, -1, ""},
            {kFalse, 3, "-60", -50, [] { return g.Tdb[630]; }, red, white, -1, ""},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            g.AirCleanerFixTandW[1] = kTrue;  // the exit conditions are the user's
            g.H2O[630] = 0;                   // dry: no air too cold for its water
            g.SIUnits = c.si;
            AirCleanerScreen* s = ShowAirCleaners();
            TypeInCell(s->vsGridTable(), 1, c.col, c.typed);
            QVERIFY2(f.ui.messages.empty(), f.ui.messages.empty() ? c.typed : f.ui.messages[0].prompt.c_str());
            QVERIFY2(std::fabs(c.stored() - c.expected) <= std::fabs(c.expected) * 1e-4f, c.typed);
            QCOMPARE(CellText(s, 1, c.col), QString(c.typed));
            QCOMPARE(s->vsGridTable()->CellForeColour(1, c.col), c.fore);
            QCOMPARE(s->vsGridTable()->CellBackColour(1, c.col), c.back);
            if (c.label >= 0) QCOMPARE(s->lblInputs(c.label)->toolTip(), QString(c.tip));
        }
    }

    // An exit humidity ratio above what air at the exit temperature holds is
    // replaced by 0.99 of that, and the user is told.
    void anExitHumidityRatioAboveItsCapIsReplaced() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.AirCleanerFixTandW[1] = kTrue;
        g.Tdb[630] = 70;
        AirCleanerScreen* s = ShowAirCleaners();
        const float cap = FnMaxAllowedHumidityRatio(630);
        TypeInCell(s->vsGridTable(), 1, 5, "0.9");
        QCOMPARE(g.H2O[630], 0.99f * cap);
        QCOMPARE(int(f.ui.messages.size()), 1);
        QVERIFY(QString::fromStdString(f.ui.messages[0].prompt)
                    .endsWith("for this temperature. Tarmelo will substitute the maximum allowed value for your input."));
    }

    // Refused with the reason, the cell keeping what it showed: text that is
    // no number, and a minus sign where the quantity cannot be negative.
    void textThatIsNoNumberAndImpossibleSignsAreRefused() {
        struct Case {
            int col;
            const char* typed;
            const char* refusal;
        };
        const Case cases[] = {
            {8, "fast", "\"fast\" is not a number. Nothing was stored: Qknown of device 630 stays as it was."},
            {12, "-0.5", "Fhood of device 630 cannot be negative. \"-0.5\" was not stored; it stays as it was."},
            {10, "-1", "Exponent of device 630 cannot be negative. \"-1\" was not stored; it stays as it was."},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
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

    // Every input column: a value the system cannot be computed with is
    // refused with the reason, the model and the cell keep what they had,
    // and once the system computes again the same entry is stored.
    void anEntryTheSystemCannotBeComputedWithIsRefused() {
        struct Case {
            int col;
            const char* typed;
            float expected;
            float (*stored)();
        };
        const Case cases[] = {
            {3, "500", 475, [] { return g.Tdb[630]; }},
            {5, "0.002", 0.002f, [] { return g.H2O[630]; }},
            {6, "150", 150, [] { return g.AirCleanerSPfixed[1]; }},
            {7, "30", 30, [] { return g.AirCleanerKnownSP[1]; }},
            {8, "50", 50, [] { return g.AirCleanerKnownAirflow[1]; }},
            {9, "7", 7, [] { return g.AirCleanerKnownDensityFactor[1]; }},
            {10, "9", 9, [] { return g.AirCleanerExponent[1]; }},
            {12, "2500", 2501, [] { return g.Fhood[639]; }},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            g.AirCleanerFixTandW[1] = kTrue;
            AirCleanerScreen* s = ShowAirCleaners();
            const QString shown = CellText(s, 1, c.col);
            const float before = c.stored();
            {
                const testing::UncomputableWhen cannot([&c] { return c.stored() == c.expected; });
                TypeInCell(s->vsGridTable(), 1, c.col, c.typed);
            }
            QCOMPARE(int(f.ui.messages.size()), 1);
            const std::string what = std::string(kAirCleanerGridHeaders[c.col]) + " of device 630";
            QCOMPARE(f.ui.messages[0].prompt, FnUncomputableMessage(c.typed, what, kErrOverflow));
            QCOMPARE(c.stored(), before);
            QCOMPARE(CellText(s, 1, c.col), shown);
            TypeInCell(s->vsGridTable(), 1, c.col, c.typed);
            QCOMPARE(c.stored(), c.expected);
            QCOMPARE(int(f.ui.messages.size()), 1);
        }
    }

    // Text typed over a value the model derives (the inlet's airflow,
    // temperature and humidity ratio, the device's drop) is neither stored
    // nor refused: it stays in its cell through the ticks of a running timer
    // while it is typed, and after Enter, until Refresh shows the model's
    // value again.
    void textTypedOverADerivedValueStaysUntilTheNextFill() {
        struct Case {
            int col;
            const char* header;
            const char* typed;
        };
        const Case cases[] = {
            {1, "Qinlet", "4500"},
            {2, "Tinlet", "hot"},
            {4, "Winlet", "0.02"},
            {11, "SPdevice", "-3.5"},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            AirCleanerScreen* s = ShowAirCleaners();
            QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
            platform::Grid* grid = s->vsGridTable();
            QCOMPARE(CellText(s, 0, c.col), QString(c.header));
            const QString shown = CellText(s, 1, c.col);
            const Store before = g;

            QVERIFY2(StartEditIn(grid, 1, c.col), c.header);
            QLineEdit* editor = OpenEditorOf<QLineEdit>(grid);
            editor->selectAll();
            QTest::keyClicks(editor, c.typed);
            testing::Tick(s->Timer1());
            QCOMPARE(OpenEditorOf<QLineEdit>(grid), editor);
            QCOMPARE(editor->text(), QString(c.typed));
            QTest::keyClick(editor, Qt::Key_Return);

            QCOMPARE(CellText(s, 1, c.col), QString(c.typed));
            QVERIFY2(g == before, c.header);
            QVERIFY2(f.ui.messages.empty(), c.header);
            QVERIFY(!s->Timer1()->isActive());
            QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
            QCOMPARE(CellText(s, 1, c.col), shown);
        }
    }

    // Text typed over a derived inlet value is no entry: a save keeps it in
    // its cell and stores the model without it; a project opened from the
    // screen's File menu fills the grid with that project's devices alone,
    // an entry-loss switch not yet left going with the project it was set in.
    // Escape in a cell stores nothing and gives back the text shown.
    void aTextTypedOverADerivedValueGoesWithTheNextProject() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Fhood[639] = 1.5f;
        const std::string one = f.folder().toStdString() + "/one.seg";
        QVERIFY(OpenOrSaveFile(kTrue, one, ".SEG"));
        ThreeDevices();
        g.Fhood[639] = 0;
        ComputeSystem();
        const std::string three = f.folder().toStdString() + "/three.seg";
        QVERIFY(OpenOrSaveFile(kTrue, three, ".SEG"));
        g.CurrentFileName = three;
        f.ui.clear();
        AirCleanerScreen* s = ShowAirCleaners();
        s->activateWindow();
        QApplication::setActiveWindow(s);
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        platform::Grid* grid = s->vsGridTable();
        const QString shown = CellText(s, 1, 1);
        const QString knownShown = CellText(s, 1, 8);
        const Store before = g;
        QVERIFY(StartEditIn(grid, 1, 8));
        QLineEdit* known = OpenEditorOf<QLineEdit>(grid);
        known->selectAll();
        QTest::keyClicks(known, "7");
        QTest::keyClick(known, Qt::Key_Escape);
        QVERIFY(g == before);
        QCOMPARE(CellText(s, 1, 8), knownShown);

        QVERIFY(StartEditIn(grid, 1, 1));
        QLineEdit* editor = OpenEditorOf<QLineEdit>(grid);
        editor->selectAll();
        QTest::keyClicks(editor, "4500");
        for (int tick = 0; tick < 3; ++tick) testing::Tick(s->Timer1());
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QPointer<QLineEdit> open = OpenEditorOf<QLineEdit>(grid);
        QCOMPARE(open ? open->text() : CellText(s, 1, 1), QString("4500"));
        QCOMPARE(int(f.ui.messages.size()), 1);  // the file saved
        QVERIFY(OpenOrSaveFile(kFalse, three, ".SEG"));
        ComputeSystem();
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(CellText(s, 1, 1), shown);

        TypeInCell(grid, 1, 2, "hot");
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        QVERIFY(StartEditIn(grid, 1, 4));  // left open on the command
        QTest::keyClicks(OpenEditorOf<QLineEdit>(grid), "0.03");
        QVERIFY(s->chkHasFh()->isChecked());
        f.ui.openFiles = {one};
        f.ui.answers = {vbNo};  // the switch changed the project left: not saved
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, one);
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(CellText(s, 1, 0), QString(" 630"));
        QVERIFY(CellText(s, 1, 2) != QString("hot"));
        QVERIFY(!OpenEditorOf<QLineEdit>(grid));
        const QString winlet = CellText(s, 1, 4);
        QCOMPARE(g.Fhood[639], 1.5f);
        QVERIFY(s->chkHasFh()->isChecked());
        const QString opened = CellText(s, 1, 2);
        QTest::keyClick(s->chkHasFh(), Qt::Key_Tab);
        QCOMPARE(g.Fhood[639], 1.5f);
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(CellText(s, 1, 2), opened);
        QCOMPARE(CellText(s, 1, 4), winlet);
    }

    // Typing in a derived cell of a row shows the row's device; an entry
    // stored on another row, recomputed at once, leaves the typed text.
    void aTextTypedOverADerivedValueOutlastsAnotherEntry() {
        ShellFixture f;
        ThreeDevices();
        AirCleanerScreen* s = ShowAirCleaners();
        platform::Grid* grid = s->vsGridTable();
        const QString shown = CellText(s, 2, 2);
        TypeInCell(grid, 2, 2, "hot");
        QCOMPARE(s->DeviceShown(), 240);
        QCOMPARE(s->canvas()->Item("lblId", 0).text, QString(" 240"));
        TypeInCell(grid, 3, 7, "2");
        QCOMPARE(g.AirCleanerKnownSP[1], 2.0f);  // device 630's slot
        QCOMPARE(CellText(s, 2, 2), QString("hot"));
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(CellText(s, 2, 2), shown);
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

    // Showing a device whose exit temperature and humidity are inputs, after
    // one whose are not, is announced with a beep, as a click on its box is.
    void aDeviceWithItsExitConditionsAsInputsIsAnnounced() {
        ShellFixture f;
        ThreeDevices();
        g.AirCleanerFixTandW[g.AirCleanerNo[240]] = kTrue;
        g.CurrentId = 140;
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(f.ui.beeps, 0);
        QTest::mouseClick(s->cmdToggleAirCleaners(), Qt::LeftButton);
        QCOMPARE(g.CurrentId, Int(240));
        QVERIFY(s->chkFixTandW()->isChecked());
        QCOMPARE(f.ui.beeps, 1);
        QTest::mouseClick(s->cmdToggleAirCleaners(), Qt::LeftButton);
        QVERIFY(!s->chkFixTandW()->isChecked());
        QCOMPARE(f.ui.beeps, 1);
        QCOMPARE(g.AirCleanerFixTandW[g.AirCleanerNo[240]], kTrue);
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
        ComputeWhatTheUserChanged();  // as the command that stored it ends
        testing::Tick(s->Timer1());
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

    // The screen keeps showing its device while the user works on one of
    // its ducts elsewhere: its inlet duct clicked in the figure and given a
    // length on Quick Inputs, the figure still shows device 630 (not the
    // active inlet duct, nor 140, the device of the lowest ID) with the new
    // values: seen behind Quick Inputs, after Refresh there, and back by
    // Return, where 630 is the active duct again.
    void theDeviceShownStaysWhileItsDuctsAreEditedElsewhere() {
        ShellFixture f;
        ThreeDevices();
        g.UnloadScreenOnSwitch = kFalse;
        g.CurrentId = 630;
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(s->DeviceShown(), 630);
        const Int inlet = g.UPcoll[630];
        platform::Canvas* canvas = s->canvas();
        const auto figureShowsTheDevice = [&](const char* when) {
            QVERIFY2(canvas->Item("lblId", 0).text == " 630", when);
            QCOMPARE(canvas->Item("lblDucts", 0).text, QString("Inlet= ") + QString::fromStdString(Str(int(inlet))));
            QCOMPARE(canvas->Item("lblDia", 0).text,
                     QString::fromStdString("D= " + FnFormatValue(g.Dia[inlet], 5, 2, true)));
            QCOMPARE(canvas->Item("lblSP", 0).text,
                     QString::fromStdString(FnFormatValue(std::fabs(g.DuctSP[inlet]), 5, 7, true)));
            QCOMPARE(s->findChild<QLabel*>("lblSP(1)")->text(),
                     QString::fromStdString("SPcleaner= " + FnFormatValue(std::fabs(g.SPrun[630]), 5, 7, true)));
            QCOMPARE(s->lblInputs(3)->text(),
                     QString::fromStdString(FnFormatValue(g.AirCleanerKnownSP[g.AirCleanerNo[630]], 5, 7)));
        };
        figureShowsTheDevice("at the load");

        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {},
                          canvas->ViewportPointOf(canvas->Item("lblDucts", 0).rect.center()));
        QCOMPARE(FrontName(), std::string("frmQuickInput"));
        QCOMPARE(g.CurrentId, inlet);
        auto* quick = qobject_cast<QuickInputScreen*>(Reg().Find("frmQuickInput"));
        int row = -1;
        for (int r = quick->vsGridTable()->FixedRows(); r < quick->vsGridTable()->Rows(); ++r)
            if (quick->InputTable()->IdOfRow(r) == inlet) row = r;
        QVERIFY(row > 0);
        const float spBefore = g.DuctSP[inlet];
        TypeInCell(quick->vsGridTable(), row, 29, "75");  // Length, ft
        QCOMPARE(g.Length[inlet], 75.0f);
        QVERIFY(g.DuctSP[inlet] != spBefore);
        QCoreApplication::sendPostedEvents();
        QVERIFY(s->isVisible());
        figureShowsTheDevice("behind Quick Inputs");

        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        figureShowsTheDevice("after Refresh");
        QCOMPARE(g.CurrentId, inlet);  // a refresh chooses no active duct

        quick->returnItem()->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(FrontName(), std::string("frmAirCleaner"));
        figureShowsTheDevice("back by Return");
        QCOMPARE(g.CurrentId, Int(630));
        testing::Tick(s->Timer1());
        figureShowsTheDevice("at a tick");
    }

    // A device picked on another screen is the one shown when the screen
    // comes to the front for it.
    void aDevicePickedElsewhereIsShownWhenTheScreenComesForIt() {
        ShellFixture f;
        ThreeDevices();
        g.UnloadScreenOnSwitch = kFalse;
        g.CurrentId = 240;
        AirCleanerScreen* s = ShowAirCleaners();
        SwitchForms(s, "frmMain");
        GoToInputScreenForId(630, "frmMain");
        QCOMPARE(FrontName(), std::string("frmAirCleaner"));
        QCOMPARE(s->DeviceShown(), 630);
        QCOMPARE(s->canvas()->Item("lblId", 0).text, QString(" 630"));
        QCOMPARE(g.CurrentId, Int(630));
        QCOMPARE(s->vsGridTable()->Text(3, 0), QString(" 630"));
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
        testing::Tick(s->Timer1());  // the first tick, a second after Refresh
        testing::Tick(s->Timer1());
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
        ComputeWhatTheUserChanged();  // the devices made, as a command ends
        AirCleanerScreen* s = ShowAirCleaners();
        QCOMPARE(g.NumberOfAirCleaners, Int(10));
        QCOMPARE(s->vsGridTable()->Rows(), 11);
        QCOMPARE(CellText(s, 1, 0), QString(" 630"));
        QCOMPARE(CellText(s, 10, 0), QString(" 708"));  // 709 is the eleventh
        QCOMPARE(g.AirCleanerNo[709], Int(0));
    }

    // A baghouse 630 (fixed 0.5 and known 4.0 in. w.g. at 6,000 cfm, density
    // factor 0.99520564) in a plant with readings on three hoods and the
    // factors derived, opened in measured mode. The device has no reading of
    // its own: its known point stays the user's whatever screen shows it,
    // and so its drop (4.500 in. w.g.), the SPJ of 639 (7.977) and the fan
    // speed (2,178.69 rpm); the file a save writes stays the file opened.
    // Leaving measured mode gives the design back (SPJ of 639 7.8228).
    void aDeviceShownInMeasuredModeKeepsItsKnownPoint() {
        ShellFixture f;
        testing::RunStartUpSystem();
        const std::string path = TARMELO_TEST_PROJECTS "/calibration/baghouse_measured.seg";
        QVERIFY(testing::OpenThroughTheFileMenu(f.ui, path));
        QCOMPARE(g.UseMeasuredValues, kTrue);
        const Int slot = g.AirCleanerNo[630];
        QVERIFY(slot > 0);
        const std::string opened = testing::FileASaveWrites();
        const auto figures = [slot](const char* when) {
            QCOMPARE(g.AirCleanerKnownAirflow[slot], 6000.0f);
            QCOMPARE(g.AirCleanerKnownDensityFactor[slot], 0.99520564f);
            QCOMPARE(g.AirCleanerKnownSP[slot], 4.0f);
            QCOMPARE(g.AirCleanerKnownHumidityRatio[slot], 0.0f);
            QVERIFY2(std::fabs(std::fabs(g.SPrun[630]) - 4.500) < 0.0005, when);
            QVERIFY2(std::fabs(std::fabs(g.SPJ[kFanInletId]) - 7.977) < 0.0005, when);
            QVERIFY2(std::fabs(g.FanRpmWillUse - 2178.69) < 0.005, when);
        };
        figures("opened");

        auto* from = ShowAsRunning("frmQuickInput");
        Choose(from, "mnuComp(1)");  // Components > Air-cleaners
        QCOMPARE(FrontName(), std::string("frmAirCleaner"));
        auto* s = qobject_cast<AirCleanerScreen*>(Reg().Find("frmAirCleaner"));
        QCOMPARE(s->DeviceShown(), 630);
        figures("shown");
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        figures("refreshed");
        testing::Tick(s->Timer1());  // the timer Refresh started
        figures("ticked");
        QCOMPARE(s->findChild<QLabel*>("lblInputs(4)")->text(),
                 QString::fromStdString(FnFormatValue(6000, 5, 6, false)));
        const std::string difference = testing::ProjectFileDifference(opened, testing::FileASaveWrites());
        QVERIFY2(difference.empty(), difference.c_str());

        SetMeasuredValuesMode(false);
        ComputeSystem();
        QVERIFY2(std::fabs(std::fabs(g.SPJ[kFanInletId]) - 7.8228) < 0.0005,
                 qPrintable(QString::number(g.SPJ[kFanInletId], 'f', 5)));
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
        // The figure shows the defaults row, ID 0.
        QCOMPARE(s->canvas()->Item("lblId", 0).text, QString(" 0"));
        QCOMPARE(s->canvas()->Item("lblDucts", 0).text, QString("Inlet=  0"));
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        s->cmdRefresh()->setFocus(Qt::TabFocusReason);  // the switch left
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
