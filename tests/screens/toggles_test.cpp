// The toggles screen: its boxes show the flags, a user's click sets a flag
// and what it steers and applies the rules between the toggles; its timer,
// a box left and a Components item write no switch of the project.
#include <QCheckBox>
#include <QFile>
#include "support/test_main.h"
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>

#include "engine/measured.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/toggles.h"
#include "shell/menubar.h"
#include "screens/settings/toggles_screen.h"
#include "screens/ducts/junction_screen.h"
#include "shell/switchforms.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

TogglesScreen* ShowToggles() { return qobject_cast<TogglesScreen*>(ShowAsRunning("frmToggles")); }

// A click as the user makes it, on the box's check mark.
void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

double SumOfAbs(const auto& values) {
    double sum = 0;
    for (Int id = 1; id <= 1001; ++id) sum += std::fabs(values[id]);
    return sum;
}

}  // namespace

class TogglesTest : public QObject {
    Q_OBJECT
private slots:
    void boxesShowTheFlagsWithTheirCaptionsInTheirGroups() {
        ShellFixture f;
        g.UseDampers = kTrue;
        g.AutomaticDuctSizing = kFalse;
        TogglesScreen* s = ShowToggles();
        QCOMPARE(s->windowTitle(), QString("Toggles_Tm"));
        for (const Toggle& t : Toggles()) {
            QCheckBox* box = s->chkToggles(t.box);
            QVERIFY(box);
            QCOMPARE(box->text(), QString(t.caption));
            QCOMPARE(box->toolTip(), QString(t.toolTip));
            QCOMPARE(box->isChecked(), *t.flag != 0);
            QCOMPARE(box->isVisible(), t.box != 14);  // box 14 is never shown
            if (box->isVisible()) QVERIFY2(box->width() >= box->sizeHint().width(), t.caption);
        }
        const QStringList groups{"Toggles for all users", "Program choices", "Toggles for experts"};
        const QList<QList<int>> members{{1, 2, 0}, {13}, {4, 5, 8, 6, 7}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s->frameToggles(i)->title(), groups[i]);
            QCOMPARE(s->frameToggles(i)->toolTip(), QString("For program actions"));
            int lastTop = -1;
            for (int box : members[i]) {
                QCheckBox* c = s->chkToggles(box);
                QCOMPARE(c->parentWidget(), static_cast<QWidget*>(s->frameToggles(i)));
                QVERIFY(s->frameToggles(i)->rect().contains(c->geometry()));
                QVERIFY(c->y() > lastTop);  // top to bottom in the listed order
                lastTop = c->y();
            }
        }
        // Box 3 at the window's left margin below the program choices; box 11
        // below the experts' group.
        QCheckBox* box3 = s->chkToggles(3);
        QCOMPARE(box3->parentWidget(), s->centralWidget());
        QVERIFY(box3->x() < s->frameToggles(1)->x());
        QVERIFY(box3->y() > s->frameToggles(1)->geometry().bottom());
        QVERIFY(s->chkToggles(11)->y() > s->frameToggles(2)->geometry().bottom());
        QVERIFY(s->timerToggles()->isActive());
        QCOMPARE(s->timerToggles()->interval(), 3000);
    }

    void aClickSetsTheFlagAndWhatItSteers() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UnloadScreenOnSwitch = kFalse;
        ComputeSystem();
        const double dampersBefore = SumOfAbs(g.DamperSP);
        const double junctionsBefore = SumOfAbs(g.FentryJunction);
        const double spBefore = SumOfAbs(g.SPH);
        TogglesScreen* s = ShowToggles();

        // Dampers on every branch: the junctions are balanced by dampers.
        Click(s->chkToggles(2));
        QCOMPARE(g.UseDampers, kTrue);
        QCOMPARE(g.ReservedSettingsFlag, kTrue);
        QCOMPARE(g.UnloadScreenOnSwitch, kTrue);
        ComputeSystem();
        QCOMPARE(dampersBefore, 0.0);
        QVERIFY(SumOfAbs(g.DamperSP) > 0.01);
        Click(s->chkToggles(2));
        QCOMPARE(g.UseDampers, kFalse);

        // The junction losses come from the table method once the author's is off.
        Click(s->chkToggles(5));
        QCOMPARE(g.JunctionMethodOwn, kFalse);
        ComputeSystem();
        QVERIFY(std::fabs(SumOfAbs(g.FentryJunction) - junctionsBefore) > 1e-3);
        Click(s->chkToggles(5));
        QCOMPARE(g.JunctionMethodOwn, kTrue);

        // Very small diameters change no computed value.
        Click(s->chkToggles(3));
        QCOMPARE(g.UseVerySmallDiameters, kTrue);
        ComputeSystem();
        QCOMPARE(SumOfAbs(g.SPH), spBefore);
        QCOMPARE(SumOfAbs(g.FentryJunction), junctionsBefore);
    }

    void measuredValuesRuleOutSizingDampersAndTheFansLevel() {
        ShellFixture f;
        g.AutomaticDuctSizing = kTrue;
        g.UseDampers = kTrue;
        g.SPAffectsDensity = kFalse;
        g.UseVerySmallDiameters = kTrue;
        TogglesScreen* s = ShowToggles();

        Click(s->chkToggles(0));

        QCOMPARE(g.UseMeasuredValues, kTrue);
        QCOMPARE(g.AutomaticDuctSizing, kFalse);
        QCOMPARE(g.UseDampers, kFalse);
        QCOMPARE(g.SetAirflowsAtFanLevel, kFalse);
        QCOMPARE(g.SPAffectsDensity, kTrue);
        for (int box : {1, 2, 3, 14}) QVERIFY(!s->chkToggles(box)->isChecked());
        QVERIFY(s->chkToggles(6)->isChecked());
        for (int box : {1, 2, 3, 6}) QVERIFY(!s->chkToggles(box)->isEnabled());
        // Very small diameters are cleared by the click that switched the
        // mode on, as their box shows, and the timer keeps it so.
        QCOMPARE(g.UseVerySmallDiameters, kFalse);
        testing::Tick(s->timerToggles());
        QCOMPARE(g.UseVerySmallDiameters, kFalse);
        QVERIFY(!s->chkToggles(3)->isChecked());

        // Off again: the boxes are free, and show the switches as they were;
        // very small diameters stay as the mode left them.
        Click(s->chkToggles(0));
        QCOMPARE(g.UseMeasuredValues, kFalse);
        for (int box : {1, 2, 3, 6}) QVERIFY(s->chkToggles(box)->isEnabled());
        QVERIFY(s->chkToggles(1)->isChecked());
        QCOMPARE(g.AutomaticDuctSizing, kTrue);
        QVERIFY(!s->chkToggles(3)->isChecked());
        QCOMPARE(g.UseVerySmallDiameters, kFalse);

        // Ticked again and the mode switched on and off: the box and the
        // flag agree at every click.
        Click(s->chkToggles(3));
        QCOMPARE(g.UseVerySmallDiameters, kTrue);
        Click(s->chkToggles(0));
        QVERIFY(!s->chkToggles(3)->isChecked());
        QCOMPARE(g.UseVerySmallDiameters, kFalse);
        Click(s->chkToggles(0));
        QCOMPARE(g.UseMeasuredValues, kFalse);
        QVERIFY(!s->chkToggles(3)->isChecked());
        QCOMPARE(g.UseVerySmallDiameters, kFalse);
    }

    // A project with very small diameters: the click on "Use measured
    // values" unticks and greys their box and clears the flag with it, Ctrl+S
    // saves it so (line "c"), and measured mode ended on the measured-values
    // screen leaves the box as the flag: unticked.
    void measuredValuesTickedClearVerySmallDiametersAsTheirBoxShows() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UseVerySmallDiameters = kTrue;
        const std::string path = (f.folder() + "/small.seg").toStdString();
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        QVERIFY(OpenProjectFile(path));
        TogglesScreen* s = ShowToggles();
        s->activateWindow();
        QApplication::setActiveWindow(s);
        QVERIFY(s->chkToggles(3)->isChecked());

        Click(s->chkToggles(0));
        QCOMPARE(g.UseMeasuredValues, kTrue);
        QVERIFY(!s->chkToggles(3)->isChecked());
        QVERIFY(!s->chkToggles(3)->isEnabled());
        QCOMPARE(g.UseVerySmallDiameters, kFalse);
        testing::Tick(s->timerToggles());
        QCOMPARE(g.UseVerySmallDiameters, kFalse);

        QTest::keyClick(s->chkToggles(0), Qt::Key_S, Qt::ControlModifier);
        auto lineC = [&path]() -> std::string {
            for (const std::string& line : testing::ProjectFileLines(testing::ReadFile(path)))
                if (line.starts_with("\"c\",")) return line;
            return "";
        };
        // SIUnits, UseDampers, UseVerySmallDiameters, a reserved item.
        QCOMPARE(lineC(), std::string("\"c\",0,0,0,0"));
        QVERIFY(OpenProjectFile(path));
        QCOMPARE(g.UseVerySmallDiameters, kFalse);
        QCOMPARE(g.UseMeasuredValues, kTrue);

        // Measured mode ended on the measured-values screen: every value
        // deleted leaves too few measured ducts for the mode.
        Choose(s, "mnuComp(7)");
        QCOMPARE(FrontName(), std::string("frmMeas"));
        f.ui.answers = {vbYes};
        Choose(Reg().Find("frmMeas"), "mnuRemoveValuesChoice(3)");
        QCOMPARE(g.UseMeasuredValues, kFalse);
        Choose(Reg().Find("frmMeas"), "mnuProj(2)");
        QCOMPARE(FrontName(), std::string("frmToggles"));
        s = qobject_cast<TogglesScreen*>(Reg().Find("frmToggles"));
        QVERIFY(s->chkToggles(3)->isEnabled());
        QVERIFY(!s->chkToggles(3)->isChecked());
        QCOMPARE(g.UseVerySmallDiameters, kFalse);
    }

    // A project saved in measured-values mode with very small diameters on
    // and sizing on (the measured-values screen sets the mode, not the
    // toggles): shown, ticked, its boxes left and passed through by a
    // Components item, the screen writes none of its switches; the mode's
    // rules come with the user's click.
    void aProjectOpenedInMeasuredModeKeepsItsSwitchesUntilTheUserClicks() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UseMeasuredValues = kTrue;
        g.AutomaticDuctSizing = kTrue;
        g.UseDampers = kFalse;
        g.SetAirflowsAtFanLevel = kFalse;
        g.SPAffectsDensity = kTrue;
        g.UseVerySmallDiameters = kTrue;
        const std::string path = f.folder().toStdString() + "/measured.seg";
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        QVERIFY(OpenProjectFile(path));
        const std::unique_ptr<Store> opened = SnapshotStore();
        TogglesScreen* s = ShowToggles();
        s->activateWindow();
        QApplication::setActiveWindow(s);
        QVERIFY(!s->chkToggles(3)->isChecked());
        QVERIFY(!s->chkToggles(3)->isEnabled());
        QVERIFY(!s->chkToggles(1)->isEnabled());  // ruled out by the mode
        testing::Tick(s->timerToggles());
        s->chkToggles(5)->setFocus(Qt::TabFocusReason);
        s->chkToggles(4)->setFocus(Qt::TabFocusReason);
        QCOMPARE(g.UseVerySmallDiameters, kTrue);
        QCOMPARE(g.AutomaticDuctSizing, kTrue);
        QCOMPARE(g.KeptSwitches, opened->KeptSwitches);
        QVERIFY(!FnProjectChangedSinceNoted());

        Click(s->chkToggles(4));
        QCOMPARE(g.GaugeReducesDiameter, kTrue);
        QCOMPARE(g.UseVerySmallDiameters, kFalse);
        QCOMPARE(g.AutomaticDuctSizing, kFalse);
        QVERIFY(FnProjectChangedSinceNoted());
    }

    // Measured values on and off again leave the calculation switches as the
    // design had them, and the system computes as before (they had stayed
    // off: a hood's airflow moved without a word).
    void measuredValuesOnAndOffGiveTheSwitchesBack() {
        struct Switches {
            Flag sizing, dampers, spDensity, fanLevel;
        };
        struct Case {
            Switches before;
        };
        const Switches inMode{kFalse, kFalse, kTrue, kFalse};
        const Case cases[] = {
            {{kTrue, kTrue, kFalse, kFalse}},
            {{kTrue, kFalse, kTrue, kFalse}},
            {{kFalse, kTrue, kFalse, kFalse}},
            {{kFalse, kFalse, kFalse, kFalse}},
            {{kFalse, kTrue, kFalse, kTrue}},  // airflows at the fan's level rule out sizing
        };
        auto now = [] { return Switches{g.AutomaticDuctSizing, g.UseDampers, g.SPAffectsDensity, g.SetAirflowsAtFanLevel}; };
        auto same = [](const Switches& a, const Switches& b) {
            return a.sizing == b.sizing && a.dampers == b.dampers && a.spDensity == b.spDensity &&
                   a.fanLevel == b.fanLevel;
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::BuildStartUpSystem();
            g.AutomaticDuctSizing = c.before.sizing;
            g.UseDampers = c.before.dampers;
            g.SPAffectsDensity = c.before.spDensity;
            g.SetAirflowsAtFanLevel = c.before.fanLevel;
            ComputeSystem();
            const auto qBefore = g.Qdry;
            const auto spBefore = g.SPH;
            TogglesScreen* s = ShowToggles();

            Click(s->chkToggles(0));
            QCOMPARE(g.UseMeasuredValues, kTrue);
            QVERIFY(same(now(), inMode));
            Click(s->chkToggles(0));
            QCOMPARE(g.UseMeasuredValues, kFalse);
            QVERIFY(same(now(), c.before));
            const Flag* shown[] = {&c.before.sizing, &c.before.dampers, &c.before.spDensity};
            const int boxes[] = {1, 2, 6};
            for (int k = 0; k < 3; ++k) QCOMPARE(s->chkToggles(boxes[k])->isChecked(), *shown[k] != 0);

            ComputeSystem();
            for (Int id = 1; id <= 1001; ++id) {
                if (!g.IdInUse[id]) continue;
                QCOMPARE(g.Qdry[id], qBefore[id]);
                QCOMPARE(g.SPH[id], spBefore[id]);
            }
        }
    }

    void airflowsAtTheFansLevelRuleOutAutomaticSizing() {
        ShellFixture f;
        g.SetAirflowsAtFanLevel = kTrue;
        g.AutomaticDuctSizing = kFalse;
        TogglesScreen* s = ShowToggles();
        Click(s->chkToggles(1));
        QCOMPARE(g.AutomaticDuctSizing, kFalse);
        QVERIFY(!s->chkToggles(1)->isChecked());
    }

    void theTimerShowsTheFlagsAndNeverOverwritesThem() {
        // Another screen, or a project opened, changes flags while the toggles
        // screen is loaded and hidden (its timer waiting): shown again and
        // ticking, the flags stay and the boxes follow.
        ShellFixture f;
        TogglesScreen* s = ShowToggles();
        s->hide();
        QVERIFY(!s->timerToggles()->isActive());
        g.UseDampers = kTrue;
        g.AutomaticDuctSizing = kFalse;
        g.StartWithSchematic = kTrue;
        s->show();
        testing::Tick(s->timerToggles());
        QCOMPARE(g.UseDampers, kTrue);
        QCOMPARE(g.AutomaticDuctSizing, kFalse);
        QVERIFY(s->chkToggles(2)->isChecked());
        QVERIFY(!s->chkToggles(1)->isChecked());
        QVERIFY(s->chkToggles(13)->isChecked());
    }

    // The timer and a box left keep the two settings switches on (the
    // program's, not the project's) and show the flags; neither applies the
    // rules to them: here the flags changed after the boxes last showed them.
    void theTimerAndALeftBoxShowTheFlagsAndWriteNone() {
        enum class Road { Tick, BoxLeft };
        for (Road road : {Road::Tick, Road::BoxLeft}) {
            ShellFixture f;
            g.UseMeasuredValues = kFalse;
            g.AutomaticDuctSizing = kFalse;
            g.JunctionMethodOwn = kTrue;
            TogglesScreen* s = ShowToggles();
            s->activateWindow();
            QApplication::setActiveWindow(s);
            s->chkToggles(5)->setFocus(Qt::TabFocusReason);

            g.ReservedSettingsFlag = kFalse;
            g.UnloadScreenOnSwitch = kFalse;
            g.UseMeasuredValues = kTrue;  // with sizing and dampers still on
            g.AutomaticDuctSizing = kTrue;
            g.UseDampers = kTrue;
            g.SPAffectsDensity = kFalse;
            g.JunctionMethodOwn = kFalse;
            const DesignSwitches kept = g.KeptSwitches;
            if (road == Road::Tick)
                testing::Tick(s->timerToggles());
            else
                s->chkToggles(4)->setFocus(Qt::TabFocusReason);

            QCOMPARE(g.ReservedSettingsFlag, kTrue);
            QCOMPARE(g.UnloadScreenOnSwitch, kTrue);
            QCOMPARE(g.UseMeasuredValues, kTrue);
            QCOMPARE(g.JunctionMethodOwn, kFalse);
            QCOMPARE(g.AutomaticDuctSizing, kTrue);
            QCOMPARE(g.UseDampers, kTrue);
            QCOMPARE(g.SPAffectsDensity, kFalse);
            QVERIFY(g.KeptSwitches == kept);
            QVERIFY(s->chkToggles(0)->isChecked());
            QVERIFY(!s->chkToggles(5)->isChecked());
            for (int box : {1, 2}) QVERIFY(!s->chkToggles(box)->isEnabled());
        }
    }

    void aProjectOpenedHereShowsItsToggles() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UseDampers = kTrue;
        g.JunctionMethodOwn = kFalse;
        const std::string path = (f.folder() + "/toggled.seg").toStdString();
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        g.UseDampers = kFalse;
        g.JunctionMethodOwn = kTrue;
        TogglesScreen* s = ShowToggles();
        QVERIFY(!s->chkToggles(2)->isChecked());
        f.ui.openFiles = {path};
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.UseDampers, kTrue);
        QVERIFY(s->chkToggles(2)->isChecked());
        QVERIFY(!s->chkToggles(5)->isChecked());
        testing::Tick(s->timerToggles());
        QCOMPARE(g.UseDampers, kTrue);
        QCOMPARE(g.JunctionMethodOwn, kFalse);
    }

    // A click is stored at once: the timer's passes keep it and Ctrl+S
    // saves it. Kept loaded behind a screen that changes the flag, the
    // screen shows the flag as it is when it comes back.
    void aClickOutlastsTheTimerAndGoesWithTheSave() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UseDampers = kFalse;
        const std::string path = (f.folder() + "/toggled.seg").toStdString();
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        g.CurrentFileName = path;
        TogglesScreen* s = ShowToggles();
        s->activateWindow();
        QApplication::setActiveWindow(s);
        Click(s->chkToggles(2));
        for (int tick = 0; tick < 3; ++tick) testing::Tick(s->timerToggles());
        QVERIFY(s->chkToggles(2)->isChecked());
        QTest::keyClick(s->chkToggles(2), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(s->chkToggles(2)->isChecked());
        g.UseDampers = kFalse;
        QVERIFY(OpenOrSaveFile(kFalse, path, ".SEG"));
        QCOMPARE(g.UseDampers, kTrue);

        g.UnloadScreenOnSwitch = kFalse;  // the toggles screen stays loaded behind the junction screen
        SwitchForms(s, "frmJunctionMisc");
        auto* junction = qobject_cast<JunctionScreen*>(Reg().Find("frmJunctionMisc"));
        QVERIFY(junction && FrontName() == "frmJunctionMisc");
        QVERIFY(Reg().Find("frmToggles") == s);
        QApplication::setActiveWindow(junction);
        QTest::mouseClick(junction->chkDamperToggle(), Qt::LeftButton);
        junction->cmdRefresh()->setFocus(Qt::TabFocusReason);
        QCOMPARE(g.UseDampers, kFalse);
        SwitchForms(junction, "frmToggles");
        QCOMPARE(FrontName(), std::string("frmToggles"));
        QVERIFY(Reg().Find("frmToggles") == s);
        QVERIFY(!s->chkToggles(2)->isChecked());
    }

    // A Components item leaves the switches as the project holds them.
    void componentsItemsSwitchWithoutWritingTheSwitches() {
        ShellFixture f;
        TogglesScreen* s = ShowToggles();
        g.UseMeasuredValues = kTrue;  // set elsewhere, with sizing still on
        g.AutomaticDuctSizing = kTrue;
        Choose(s, "mnuComp(5)");
        QCOMPARE(FrontName(), std::string("frmFan"));
        QCOMPARE(g.AutomaticDuctSizing, kTrue);
        QCOMPARE(g.UseMeasuredValues, kTrue);
    }

    void helpListsTheTenTopics() {
        ShellFixture f;
        TogglesScreen* s = ShowToggles();
        const QStringList titles{"Purpose of Toggles Screen", "Commands and controls", "Use measured values",
                                 "Automatic duct sizing", "Dampers on branch ducts",
                                 "Gauge can reduce internal diameter", "Junction pressure method",
                                 "Static pressure affects density", "SPend used for density calculations",
                                 "Target velocity changes with density"};
        for (int i = 0; i < titles.size(); ++i) QCOMPARE(testing::Text(s, "mnuHelpStuff(" + std::to_string(i) + ")"), titles[i]);
        QVERIFY(!menus::Item(*s, "mnuHelpStuff(10)"));
        Choose(s, "mnuHelpStuff(2)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpScreenNumber, Int(9));
        QVERIFY(g.HelpText[2].find("\tminimum airflow\r\n\tminimum velocity") != std::string::npos);
        QVERIFY(g.HelpText[2].find("\tmeasured hood static pressures and SP at the ends of each duct") !=
                std::string::npos);
    }
    // Measured mode ended here, after a derivation during which a hood was
    // connected (hood 11, which the derivation gave no airflow): the inputs
    // are completed as the end on the measured values screen completes
    // them, and the project saved then opens in a program just started as
    // the project the program held (hood 11's input airflow the default
    // airflow in both, not 0 in the one and 999 in the other).
    void measuredModeEndedHereLeavesTheProjectItsSaveReopens() {
        ShellFixture f;
        const std::string path = f.folder().toStdString() + "/connected_while_deriving.seg";
        QVERIFY(QFile::copy(TARMELO_TEST_PROJECTS "/kept/connected_while_deriving.seg", QString::fromStdString(path)));
        QVERIFY(OpenProjectFile(path));
        // The derivation ended on the measured values screen; measured mode
        // goes on with the factors derived.
        MeasuredModeTick();
        ComputeSystem();
        QCOMPARE(g.UseMeasuredValues, kTrue);
        TogglesScreen* s = ShowToggles();
        Click(s->chkToggles(0));
        QCOMPARE(g.UseMeasuredValues, kFalse);
        ComputeSystem();
        QCOMPARE(g.Qinput[11], g.DefaultMinimumAirflow);
        const std::string saved = f.folder().toStdString() + "/modes_ended.seg";
        QVERIFY(OpenOrSaveFile(kTrue, saved, ".SEG"));
        const std::string held = testing::FileASaveWrites();
        testing::StartTheProgramAfresh();
        QVERIFY(OpenProjectFile(saved));
        QVERIFY(!FnProjectChangedSinceNoted());
        QCOMPARE(QString::fromStdString(testing::ProjectFileDifference(held, testing::FileASaveWrites())), QString());
    }
};

TARMELO_TEST_MAIN(TogglesTest)
#include "toggles_test.moc"
