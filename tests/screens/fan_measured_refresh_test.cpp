// The fan, fan tables, air-cleaner and measured-data screens after what the
// user does elsewhere: kept loaded while values change on another screen,
// as a user changes them there (a toggle clicked, a cell typed, a button
// pressed), and after each road to the other unit system (the Units menu
// of the screen or of another screen, File > New with the defaults kept or
// deleted, File > Open of a project in the other system), the screen shows
// what a fresh load of it shows on the model as it is then: its numbers and
// every unit caption.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <functional>

#include "engine/corrections.h"
#include "engine/fanconditions.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/ui.h"
#include "platform/widgets.h"
#include "screens/fan/fan_screen.h"
#include "screens/fan/fan_tables_screen.h"
#include "screens/measured/measured_grid_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/settings/toggles_screen.h"
#include "support/designed_system.h"
#include "support/fan_table.h"
#include "support/grid_user.h"
#include "shell/menubar.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/screen_shows.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TypeInCell;

namespace {

void Settle() { QCoreApplication::sendPostedEvents(); }

// The designed system measured, its correction factors derived, the
// measured-values mode off again; a fan table on its line, fitted once.
void MeasuredSystemWithAFan() {
    testing::BuildCalibratedDesignedSystem();
    testing::FanOnALine();
    g.FanInterceptUsed = 3;
    g.FanSlopeUsed = 1;
    ComputeSystem();
}

// "Use measured values to model system" clicked on the toggles screen.
void MeasuredModeOnByToggle(Screen* toggles) {
    QCheckBox* box = static_cast<TogglesScreen*>(toggles)->chkToggles(0);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCOMPARE(g.UseMeasuredValues, kTrue);
}

// A length typed on Quick Inputs for the main into the device (340) and
// for the duct into the fan.
void LengthsTypedOnQuickInputs(Screen* screen) {
    auto* quick = static_cast<QuickInputScreen*>(screen);
    for (const auto& [id, length] : {std::pair{Int(340), "75"}, std::pair{kFanInletId, "12"}}) {
        int row = -1;
        for (int r = quick->vsGridTable()->FixedRows(); r < quick->vsGridTable()->Rows(); ++r)
            if (quick->InputTable()->IdOfRow(r) == id) row = r;
        QVERIFY(row > 0);
        TypeInCell(quick->vsGridTable(), row, 29, length);  // Length, ft
    }
    QCOMPARE(g.Length[340], 75.0f);
}

// A hood static pressure and an end static pressure typed on the data
// acquisition screen (grid columns 8 and 9).
void MeasurementsTypedOnTheAcquisitionScreen(Screen* screen) {
    platform::Grid* grid = static_cast<MeasuredGridScreen*>(screen)->vsGridTable();
    TypeInCell(grid, testing::RowOfId(grid, 20), 8, "2.75");
    TypeInCell(grid, testing::RowOfId(grid, 140), 9, "4.5");
    QCOMPARE(g.MeasSPh[20], 2.75f);
}

// A speed of the fan table typed and the fan refitted by Refresh.
void FanRefittedOnTheFanTables(Screen* screen) {
    auto* tables = static_cast<FanTablesScreen*>(screen);
    const float intercept = g.FanInterceptUsed;
    TypeInCell(tables->vsFanTable(), 2, 3, "2000");
    QTest::mouseClick(tables->cmdRefresh(), Qt::LeftButton);
    QVERIFY(g.FanInterceptUsed != intercept);
}

QAction* Item(const Screen* s, const std::string& control) {
    QAction* a = menus::Item(*s, control);
    return a && a->isVisible() && a->isEnabled() ? a : nullptr;
}

}  // namespace

class FanMeasuredRefreshTest : public QObject {
    Q_OBJECT
private slots:
    void keptScreenShowsWhatAFreshLoadShows_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<int>("edit");
        const struct {
            const char* screen;
            const char* elsewhere;
            int edit;
        } rows[] = {
            {"frmMeasDataAcquisition", "frmToggles", 0},
            {"frmMeasDataAcquisition", "frmQuickInput", 1},
            {"frmMeas", "frmToggles", 0},
            {"frmMeas", "frmQuickInput", 1},
            {"frmMeas", "frmMeasDataAcquisition", 2},
            {"frmMeasDataAcquisition", "frmMeas", 4},
            {"frmMeasDataProblems", "frmToggles", 0},
            {"frmMeasDataProblems", "frmMeas", 4},
            {"frmMeasDataProblems", "frmMeasDataAcquisition", 2},
            {"frmFan", "frmFanTables", 3},
            {"frmFan", "frmQuickInput", 1},
            {"frmFan", "frmToggles", 0},
            {"frmFanTables", "frmQuickInput", 1},
            {"frmFanTables", "frmToggles", 0},
            {"frmAirCleaner", "frmQuickInput", 1},
            {"frmAirCleaner", "frmToggles", 0},
        };
        for (const auto& r : rows)
            QTest::newRow((std::string(r.screen) + " after " + r.elsewhere).c_str()) << r.screen << r.elsewhere << r.edit;
    }
    void keptScreenShowsWhatAFreshLoadShows() {
        QFETCH(QString, screen);
        QFETCH(QString, elsewhere);
        QFETCH(int, edit);
        const std::string name = screen.toStdString();
        ShellFixture f;
        // Every measured value deleted on the measured values screen.
        const auto measurementsDeleted = [&f](Screen* measured) {
            f.ui.answers = {vbYes};
            testing::Choose(measured, "mnuRemoveValuesChoice(3)");
            QCOMPARE(g.MeasSPh[10], 0.0f);
        };
        const std::function<void(Screen*)> edits[] = {MeasuredModeOnByToggle, LengthsTypedOnQuickInputs,
                                                      MeasurementsTypedOnTheAcquisitionScreen, FanRefittedOnTheFanTables,
                                                      measurementsDeleted};
        MeasuredSystemWithAFan();
        g.UnloadScreenOnSwitch = kFalse;  // kept loaded behind the other screen
        Screen* s = ShowAsRunning(name);
        Settle();
        SwitchForms(s, elsewhere.toStdString());
        QCOMPARE(FrontName(), elsewhere.toStdString());
        Screen* other = Reg().Find(elsewhere.toStdString());
        edits[edit](other);
        Settle();
        other->returnItem()->trigger();
        Settle();
        QCOMPARE(FrontName(), name);
        QVERIFY(Reg().Find(name) == s);
        const QStringList kept = testing::Shows(s);
        const QString differences =
            testing::Differences(kept, testing::FreshlyShown(name, [&] { return ShowAsRunning(name); }));
        QVERIFY2(differences.isEmpty(), qPrintable("kept, after values changed elsewhere:\n" + differences));
    }

    void unitCaptionsFollowEveryRoadToTheOtherSystem_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("road");
        const char* screens[] = {"frmFan", "frmFanTables", "frmAirCleaner", "frmMeas", "frmMeasDataAcquisition",
                                 "frmMeasDataProblems"};
        const char* roads[] = {"its Units menu", "the Units menu of Quick Inputs", "File > New, defaults kept",
                               "File > New, defaults deleted", "File > Open of an S.I. project"};
        for (const char* screen : screens)
            for (int road = 0; road < 5; ++road)
                QTest::newRow((std::string(screen) + " by " + roads[road]).c_str()) << screen << road;
    }
    void unitCaptionsFollowEveryRoadToTheOtherSystem() {
        QFETCH(QString, screen);
        QFETCH(int, road);
        const std::string name = screen.toStdString();
        ShellFixture f;
        MeasuredSystemWithAFan();
        // A project saved in S.I. units, whose name has an "&" in it.
        const std::string metric = f.folder().toStdString() + "/R&D metric.seg";
        g.SIUnits = kTrue;
        QVERIFY(OpenOrSaveFile(kTrue, metric, ".SEG"));
        g.SIUnits = kFalse;
        NoteProjectMatchesItsFile();  // running in inch-pound units: the switch is a change
        g.UnloadScreenOnSwitch = kFalse;
        Screen* s = ShowAsRunning(name);
        Settle();
        bool si = true;
        switch (road) {
            case 0: testing::Choose(s, "mnuUnitChoices(1)"); break;
            case 1: {
                SwitchForms(s, "frmQuickInput");
                Screen* quick = Reg().Find("frmQuickInput");
                testing::Choose(quick, "mnuUnitChoices(1)");
                Settle();
                quick->returnItem()->trigger();
                break;
            }
            case 2:
            case 3:
                if (!Item(s, "mnuFileNew")) QSKIP("no File > New on this screen");
                testing::Choose(s, "mnuUnitChoices(1)");
                // The switch of units is a change of the project, not saved;
                // then "Delete the current defaults?"
                f.ui.answers = {vbNo, road == 2 ? vbNo : vbYes};
                testing::Choose(s, "mnuFileNew");
                si = road == 2;
                break;
            default:
                if (!Item(s, "mnuFileOpen")) QSKIP("no File > Open on this screen");
                f.ui.openFiles = {metric};
                testing::Choose(s, "mnuFileOpen");
                QCOMPARE(g.CurrentFileName, metric);
                break;
        }
        Settle();
        QCOMPARE(FrontName(), name);
        QCOMPARE(g.SIUnits != 0, si);
        // The comparison screen's title names the units only once its own
        // Units item was chosen; a new project shows it as designed again.
        const bool titleByItsItem = name == "frmMeasDataProblems";
        const QString title = titleByItsItem && road != 0 ? "&Units" : si ? "Units: S.I." : "Units: In-lb";
        QCOMPARE(testing::Text(s, "mnuUnits"), title);
        if (road == 4) QCOMPARE(testing::Text(s, "mnuFileSave"), QString::fromStdString("Save " + metric).replace("&", "&&"));
        if (name == "frmFan") {
            // The straight lengths in feet whatever the unit system, with
            // "ft": a new project's proposals are 8 ft and 15 ft, and 8 ft
            // reads 8 in S.I. too.
            auto* fan = static_cast<FanScreen*>(s);
            const FanConditions inUse = FnFanConditionsInUse();
            for (int side = 0; side < 2; ++side) {
                const float feet = side == 0 ? inUse.inletStraightLength : inUse.outletStraightLength;
                QCOMPARE((side == 0 ? fan->txtLin() : fan->TxtLout())->placeholderText(), QString::number(feet));
                QCOMPARE(fan->lengthUnit(side)->text(), QString("ft"));
            }
        }
        if (name == "frmFan" && road == 4) {
            // Opened from the fan screen itself: it shows the project as it
            // does coming up on it from any other screen.
            SwitchForms(s, "frmQuickInput");
            Reg().Find("frmQuickInput")->returnItem()->trigger();
            Settle();
            QCOMPARE(FrontName(), name);
        }
        QStringList now = testing::Shows(s);
        QStringList fresh = testing::FreshlyShown(name, [&] { return ShowAsRunning(name); });
        if (titleByItsItem) {
            const auto isTitle = [](const QString& line) { return line.startsWith("item mnuUnits:"); };
            now.removeIf(isTitle);
            fresh.removeIf(isTitle);
        }
        const QString differences = testing::Differences(now, fresh);
        QVERIFY2(differences.isEmpty(), qPrintable("after the road to the other units:\n" + differences));
    }
};

TARMELO_TEST_MAIN(FanMeasuredRefreshTest)
#include "fan_measured_refresh_test.moc"
