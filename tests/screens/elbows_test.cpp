// The length and elbows screen: the active duct on load, the elbow counts,
// Fel and length typed key by key into their boxes in both unit systems
// (with a timer tick during the typing), the toggles, gauge and roughness,
// the table's edits and picks, the specified hood static pressure, the
// reference panel, the navigator and the help topics.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>

#include "engine/layoutedits.h"
#include "engine/system.h"
#include "model/sequence.h"
#include "model/tree.h"
#include "model/elbows.h"
#include "model/textutil.h"
#include "model/units.h"
#include "platform/grid.h"
#include "screens/ducts/elbows_screen.h"
#include "screens/layout/schematic_fragment.h"
#include "shell/registry.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_screen.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::ClickCell;
using tml::testing::FrontName;
using tml::testing::PickInCell;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TypeInCell;

namespace {

// Table columns.
constexpr int kNel15 = 4, kNel45 = 6, kNel90 = 9, kNoEq90 = 10, kNoElb = 11, kFel = 12, kGauge = 13,
              kRoughness = 14, kLength = 15;
// The start-up system's listed ducts: 10, 20, 30, 40, 140, 240, 340, 639, 641.
constexpr int kRowOf10 = 1, kRowOf20 = 2;

ElbowsScreen* Open(Int active, const std::function<void()>& before = {}) {
    return testing::OpenOnStartUpSystem<ElbowsScreen>("frmFelbows", active, before);
}

void TypeInto(QLineEdit* box, const QString& text) { testing::TypeIntoBox(box, text); }

// Leaves a box for another control of the screen.
void Leave(ElbowsScreen* s) { s->cmdRefresh()->setFocus(Qt::TabFocusReason); }

QString Shown(float value, int width, Int unitKind) {
    return QString::fromStdString(FnFormatValue(value, width, unitKind, false));
}

}  // namespace

class ElbowsTest : public QObject {
    Q_OBJECT
private slots:
    void loadMakesADuctActiveAndListsTheDucts() {
        struct Case {
            Int active, expected;
        };
        // No duct, the fan, beyond the ducts: the duct into the fan; a device: its inlet duct.
        const Case cases[] = {{0, 639}, {640, 639}, {1002, 639}, {630, 340}, {20, 20}};
        for (const Case& c : cases) {
            ShellFixture f;
            ElbowsScreen* s = Open(c.active);
            QCOMPARE(g.CurrentId, c.expected);
            platform::Grid* grid = s->vsGridTable();
            // Every duct but the device and the fan.
            QCOMPARE(grid->Rows(), 10);
            const char* ids[] = {" 10", " 20", " 30", " 40", " 140", " 240", " 340", " 639", " 641"};
            for (int r = 1; r <= 9; ++r) QCOMPARE(grid->Text(r, 0), QString(ids[r - 1]));
            QCOMPARE(grid->Text(0, kRoughness), QString("Roughness"));
            QCOMPARE(grid->RowHeightTwips(4), 350);  // rows read in groups of three
            QCOMPARE(grid->RowHeightTwips(3), 280);
        }
        ShellFixture f;
        ElbowsScreen* s = Open(20);
        QCOMPARE(s->caption(), std::string("Length & Elbows"));
        QCOMPARE(s->lblID()->text(), QString("Branch  20"));
        QCOMPARE(s->vsGridTable()->Text(kRowOf20, kNoEq90), Shown(FnEquivalent90Elbows(20), 4, 0));
        QVERIFY(s->Timer1()->isActive());
        QCOMPARE(s->Timer1()->interval(), 15000);
        QVERIFY(!ScreenRegistry::instance().IsLoaded("frmDuctInputs"));  // repainted only when loaded
        // The roughness menu: classes 1..12 by value and name.
        QCOMPARE(testing::Text(s, "mnuRoughnessChoice(1)"), QString("1E-08: \tincredibly smooth"));
        QVERIFY(!menus::Item(*s, "mnuRoughnessChoice", 0)->isVisible());
        QVERIFY(!menus::Item(*s, "mnuRoughnessChoice", 13)->isVisible());
        QVERIFY(menus::Item(*s, "mnuRoughnessChoice", 12)->isVisible());
    }

    void elbowCountsTypedKeyByKey() {
        struct Case {
            const char* typed;
            Int stored;  // NEL30 of duct 20, 3 before
            int beeps, messages;  // one beep for each key that makes 15 or more
        };
        const Case cases[] = {
            {"14", 14, 0, 0},     {"15", 3, 1, 0},  {"14.6", 3, 1, 0}, {"14.5", 14, 0, 0}, {"2.5", 2, 0, 0},
            {"3.5", 4, 0, 0},     {"", 0, 0, 0},    {"-3", 3, 0, 1},   {"100000", 3, 4, 0}, {"7x", 7, 0, 0},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            ElbowsScreen* s = Open(20, [] { g.NEL30[20] = 3; });
            QCOMPARE(s->txtNoElbows(1)->text(), QString("3"));
            f.ui.clear();
            TypeInto(s->txtNoElbows(1), c.typed);
            QVERIFY(!s->Timer1()->isActive());  // typing stops the refresh
            QCOMPARE(g.NEL30[20], c.stored);
            QCOMPARE(f.ui.beeps, c.beeps);
            QCOMPARE(int(f.ui.messages.size()), c.messages);
            if (c.messages > 0) {
                QCOMPARE(f.ui.lastMessage(), std::string("The number of elbows cannot be negative. Nothing was changed."));
                QCOMPARE(s->txtNoElbows(1)->text(), QString("3"));
            }
            Leave(s);
            QVERIFY(s->Timer1()->isActive());
        }
    }

    void valuesTypedKeyByKeyWithATickBetween() {
        for (bool si : {false, true}) {
            ShellFixture f;
            ElbowsScreen* s = Open(20);
            if (si) Choose(s, "mnuUnitChoices(1)");
            QCOMPARE(s->lblUnits()->text(), si ? QString("m") : QString("ft"));
            QLineEdit* length = s->txtInput(1);
            TypeInto(length, "3.");
            // A tick while the user types shows the model, and leaves the box's text alone.
            s->Timer1_Timer();
            QCOMPARE(length->text(), QString("3."));
            QTest::keyClicks(length, "25");
            QCOMPARE(length->text(), QString("3.25"));
            const double feet = si ? 3.25 / 0.3048 : 3.25;
            QVERIFY2(std::fabs(g.Length[20] - feet) < 1e-4, qPrintable(QString::number(g.Length[20])));
            Leave(s);
            QCOMPARE(length->text(), Shown(g.Length[20], 6, 4));
            QCOMPARE(length->toolTip(), QString("value is okay"));

            TypeInto(s->txtInput(0), "0.25");
            QCOMPARE(g.Fel[20], 0.25f);
            // Outside its limits: stored all the same and flagged.
            TypeInto(s->txtInput(0), "-1");
            QCOMPARE(g.Fel[20], -1.0f);
            QVERIFY(s->txtInput(0)->toolTip().contains("must exceed"));
            QCOMPARE(s->txtInput(0)->palette().color(QPalette::Base), QColor(Qt::red));
            QCOMPARE(QString::fromStdString(g.InputWarningText[0]), s->txtInput(0)->toolTip());
            Leave(s);
        }
    }

    void radiusAndSectionsToggles() {
        struct RdCase {
            Single before, after;
        };
        // No R/D chosen: the button shows the default, 2.0 at 3000 fpm, and steps on from it.
        for (const RdCase& c : {RdCase{5.0f, 1.0f}, RdCase{3.0f, 5.0f}, RdCase{1.75f, 2.0f}, RdCase{0, 2.5f}}) {
            ShellFixture f;
            ElbowsScreen* s = Open(20);
            g.ElbowRD[20] = c.before;
            QTest::mouseClick(s->cmdToggleRadius(), Qt::LeftButton);
            QCOMPARE(g.ElbowRD[20], c.after);
            QCOMPARE(s->cmdToggleRadius()->text(), QString::number(c.after));
        }
        struct SectCase {
            Int before, after;
        };
        // No sections chosen: 7 shown for the 7 in. branch, then 10.
        for (const SectCase& c : {SectCase{10, 2}, SectCase{2, 3}, SectCase{6, 2}, SectCase{0, 10}}) {
            ShellFixture f;
            ElbowsScreen* s = Open(20);
            g.ElbowSections[20] = c.before;
            QTest::mouseClick(s->cmdToggleSections(), Qt::LeftButton);
            QCOMPARE(g.ElbowSections[20], c.after);
            QCOMPARE(s->cmdToggleSections()->text(), QString::number(c.after));
        }
    }

    void gaugeAndRoughness() {
        ShellFixture f;
        ElbowsScreen* s = Open(20, [] {
            g.Ga[20] = -20;
            g.Ga[30] = 30;
        });
        // A negative gauge: its size on the bar, its sign in the label, kept.
        QCOMPARE(s->HScrollGauge()->value(), 20);
        QCOMPARE(s->lblGauge()->text(), QString("-20"));
        QCOMPARE(g.Ga[20], Int(-20));
        s->HScrollGauge()->setFocus();
        s->HScrollGauge()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(g.Ga[20], Int(21));
        QCOMPARE(s->lblGauge()->text(), QString("21"));

        // The roughness bar steps through the classes.
        s->HScrollRoughness()->setFocus();
        s->HScrollRoughness()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const int cls = s->HScrollRoughness()->value();
        QCOMPARE(g.Roughness[20], g.RoughnessValues[cls]);
        QCOMPARE(s->cmdToggleRoughness()->text(), QString::fromStdString(g.RoughnessNames[cls]));
        QCOMPARE(s->lblRoughness()->text(), QString::fromStdString(FnFormatValue(g.RoughnessValues[cls], 7, 3, true)));

        // The popup: stored at once, shown at the next tick.
        Choose(s, "mnuRoughnessChoice(9)");
        QCOMPARE(g.Roughness[20], 0.003f);
        QVERIFY(menus::Item(*s, "mnuRoughnessChoice", 9)->isChecked());
        s->Timer1_Timer();
        QCOMPARE(s->HScrollRoughness()->value(), 9);
        QCOMPARE(s->cmdToggleRoughness()->text(), QString::fromStdString(g.RoughnessNames[9]));

        // A gauge beyond the bar and a missing roughness take the defaults at the next refresh.
        g.Roughness[30] = 0;
        ClickCell(s->vsGridTable(), 3, 1);
        QCOMPARE(g.CurrentId, Int(30));
        QCOMPARE(g.Ga[30], g.Ga[0]);
        QCOMPARE(g.Roughness[30], g.Roughness[0]);
        // A roughness of no class: no caption, the bar where it was.
        const int bar = s->HScrollRoughness()->value();
        g.Roughness[30] = 0.00077f;
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(s->cmdToggleRoughness()->text(), QString());
        QCOMPARE(s->HScrollRoughness()->value(), bar);
        QCOMPARE(g.Roughness[30], 0.00077f);

        Choose(s, "mnuUnitChoices(1)");
        QVERIFY(s->lblRoughness()->text().endsWith("mm"));
    }

    void tableEditsStoreForTheirDuct() {
        struct Case {
            int col;
            bool pick;
            const char* text;
            std::function<bool()> stored;
            int beeps;
        };
        const Case cases[] = {
            {kNel15, true, "5", [] { return g.NEL15[20] == 1; }, 1},
            {kNel45, true, "7", [] { return g.NEL45[20] == 7; }, 0},
            {kNel90, false, "9.6", [] { return g.NEL90[20] == 1; }, 1},
            {kNel90, false, "9.4", [] { return g.NEL90[20] == 9; }, 0},
            {kGauge, true, "-24", [] { return g.Ga[20] == -24; }, 0},
            {kGauge, true, " 20", [] { return g.Ga[20] == 20; }, 0},
            {kFel, false, "0.25", [] { return g.Fel[20] == 0.25f; }, 0},
            {kLength, false, "1,234", [] { return g.Length[20] == 1234.0f; }, 0},
            {kRoughness, false, "0.0008", [] { return g.Roughness[20] == 0.0008f; }, 0},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            ElbowsScreen* s = Open(10, [] {
                g.NEL15[20] = 1;
                g.NEL90[20] = 1;
            });
            platform::Grid* grid = s->vsGridTable();
            f.ui.clear();
            if (c.pick)
                PickInCell(grid, kRowOf20, c.col, c.text);
            else
                TypeInCell(grid, kRowOf20, c.col, c.text);
            QVERIFY2(c.stored(), c.text);
            QCOMPARE(g.CurrentId, Int(20));
            QCOMPARE(f.ui.beeps, c.beeps);
            QCOMPARE(s->Timer1()->interval(), 1000);
            QVERIFY(s->Timer1()->isActive());
        }

        // The sums follow at once, the refresh a second later as well.
        ShellFixture f;
        ElbowsScreen* s = Open(10);
        PickInCell(s->vsGridTable(), kRowOf10, kNel90, "3");
        QCOMPARE(s->vsGridTable()->Text(kRowOf10, kNoElb), QString::number(FnElbowCount(10)));
        QCOMPARE(s->txtNoElbows(5)->text(), QString("3"));
        QCOMPARE(s->vsGridTable()->ToolTipText(), QString("Duct 10: "));
        TypeInCell(s->vsGridTable(), kRowOf10, kFel, "0.3");
        QCOMPARE(s->vsGridTable()->ToolTipText(), QString("Duct 10: OK"));
    }

    // A class picked from the list stores its own value, not the value its
    // rounded text reads as ("0.0" for 1e-8 and for 1e-7), in either unit system.
    void roughnessPickStoresTheClassValue() {
        for (bool si : {false, true}) {
            ShellFixture f;
            ElbowsScreen* s = Open(20);
            if (si) Choose(s, "mnuUnitChoices(1)");
            platform::Grid* grid = s->vsGridTable();
            ClickCell(grid, kRowOf20, kRoughness);
            QTest::keyClick(grid->View(), Qt::Key_F2);
            auto* combo = testing::OpenEditorOf<QComboBox>(grid);
            QVERIFY(combo);
            QCOMPARE(combo->count(), 13);
            combo->showPopup();
            QAbstractItemView* list = combo->view();
            list->setCurrentIndex(list->model()->index(1, 0));  // incredibly smooth
            QTest::keyClick(list, Qt::Key_Return);
            QCOMPARE(g.Roughness[20], 1e-8f);
            s->Timer1_Timer();
            QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
            QCOMPARE(g.Roughness[20], 1e-8f);
            QCOMPARE(s->HScrollRoughness()->value(), 1);
            // The next item reads alike and is another class.
            ClickCell(grid, kRowOf20, kRoughness);
            QTest::keyClick(grid->View(), Qt::Key_F2);
            combo = testing::OpenEditorOf<QComboBox>(grid);
            combo->showPopup();
            list = combo->view();
            list->setCurrentIndex(list->model()->index(2, 0));  // glass
            QTest::keyClick(list, Qt::Key_Return);
            QCOMPARE(g.Roughness[20], 1e-7f);
            // The default value item.
            PickInCell(grid, kRowOf20, kRoughness, Shown(g.Roughness[0], 6, 3));
            QCOMPARE(g.Roughness[20], g.Roughness[0]);
        }
    }

    void lengthTypedInMetresInTheTable() {
        ShellFixture f;
        ElbowsScreen* s = Open(20);
        Choose(s, "mnuUnitChoices(1)");
        TypeInCell(s->vsGridTable(), kRowOf20, kLength, "3");
        QVERIFY(std::fabs(g.Length[20] - 9.8425) < 1e-3);
        QCOMPARE(s->vsGridTable()->Text(kRowOf20, kLength), QString("3.0"));
    }

    void specifiedHoodStaticPressureAfterAnEdit() {
        struct Case {
            Single expected, vp, fhood, expectedAfter;
        };
        // (2.0 - 0 - 0) / 0.5 = 4; 0.3 / 0.5 is below 1: the specified pressure is dropped.
        for (const Case& c : {Case{2.0f, 0.5f, 4.0f, 2.0f}, Case{0.3f, 0.5f, 1.5f, 0}}) {
            ShellFixture f;
            ElbowsScreen* s = Open(20, [] {
                g.Fhood[20] = 1.5f;
                g.SPfixed[20] = 0;
                g.SlotComputedVariable[20] = 0;
            });
            g.ExpectedSPH[20] = c.expected;
            g.VP[20] = c.vp;
            g.SPslot[20] = 0;
            TypeInCell(s->vsGridTable(), kRowOf20, kLength, "12");
            QCOMPARE(g.Fhood[20], c.fhood);
            QCOMPARE(g.ExpectedSPH[20], c.expectedAfter);
        }
    }

    void referencePanelByShape() {
        struct Case {
            Int shape;
            const char* caption;
            const char* line0;
        };
        const Case cases[] = {{1, "Fel for Round", "           ---- Radius/Diameter ---"},
                              {0, "Fel for Round", "           ---- Radius/Diameter ---"},
                              {2, "Fel for Rectangular", "           ---- Aspect Ratio, W/D ---"},
                              {3, "Fel for Flat oval", "           ---- Aspect Ratio, W/D ---"}};
        for (const Case& c : cases) {
            ShellFixture f;
            ElbowsScreen* s = Open(10, [&c] { g.Shape[20] = c.shape; });
            ClickCell(s->vsGridTable(), kRowOf20, 1);
            QCOMPARE(g.CurrentId, Int(20));
            QCOMPARE(s->fraMessage()->title(), QString(c.caption));
            QCOMPARE(s->lblHeading(0)->text(), QString(c.line0));
            QVERIFY(s->fraMessage()->isVisibleTo(s));
            QCOMPARE(s->vsGridTable()->ToolTipText(), QString("Active Id= 20"));
            QVERIFY(!s->Timer1()->isActive());
            QCOMPARE(s->lblID()->text(), QString::fromStdString(FnDuctTypeName(20)) + "  20");
        }
        ShellFixture f;
        ElbowsScreen* s = Open(20);
        QCOMPARE(s->lblHeading(3)->text(), QString("   3       0.90 0.54 0.42 0.34 0.33 0.33"));
        // Another screen changes the shape: the panel waits for a click.
        g.Shape[20] = 2;
        s->Timer1_Timer();
        QCOMPARE(s->fraMessage()->title(), QString("Fel for Round"));
    }

    // A duct added before it had a size shows the elbow geometry of the size
    // it got, and shows the same when the project is opened again (the
    // project file keeps no elbow geometry).
    void elbowGeometryReadsTheSameAfterReopening() {
        ShellFixture f;
        QTemporaryDir dir;
        ElbowsScreen* s = Open(5, [] {
            AddUpstreamId(10, kSlotCollinear, 5);
            RebuildIdGraph();
            SequenceAllIds();
            ComputeSystem();
        });
        QVERIFY(g.Dia[5] >= 7);
        QCOMPARE(s->cmdToggleSections()->text(), QString("7"));
        QCOMPARE(s->cmdToggleRadius()->text(), QString("2"));
        f.ui.saveFiles = {dir.filePath("p.seg").toStdString()};
        Choose(s, "mnuFileSaveAs");
        f.ui.openFiles = {dir.filePath("p.seg").toStdString()};
        Choose(s, "mnuFileOpen");
        g.CurrentId = 5;
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(s->lblID()->text(), QString::fromStdString(FnDuctTypeName(5)) + "  5");
        QCOMPARE(s->cmdToggleSections()->text(), QString("7"));
        QCOMPARE(s->cmdToggleRadius()->text(), QString("2"));
    }

    // The table's ID column picks a duct as its other cells do: the elbows
    // typed next are that duct's, not the one shown before.
    void aClickOnAnIdPicksItsDuct() {
        ShellFixture f;
        ElbowsScreen* s = Open(240, [] { g.NEL90[20] = 0; });
        ClickCell(s->vsGridTable(), kRowOf20, 0);
        QCOMPARE(g.CurrentId, Int(20));
        QCOMPARE(s->lblID()->text(), QString::fromStdString(FnDuctTypeName(20)) + "  20");
        const Int nel90Of240 = g.NEL90[240];
        TypeInto(s->txtNoElbows(5), "2");
        QCOMPARE(g.NEL90[20], Int(2));
        QCOMPARE(g.NEL90[240], nel90Of240);
    }

    void navigatorMovesTheActiveDuct() {
        ShellFixture f;
        ElbowsScreen* s = Open(10);
        s->fragment()->ClickDirection(3);  // down: 140
        QCOMPARE(g.CurrentId, Int(140));
        QCOMPARE(s->vsGridTable()->Row(), 5);
        QCOMPARE(s->lblID()->text(), QString::fromStdString(FnDuctTypeName(140)) + "  140");
    }

    void helpTopics() {
        ShellFixture f;
        ElbowsScreen* s = Open(20);
        const char* titles[] = {"Purpose of this screen", "Commands and controls", "Inputting elbows",
                                "Length of duct", "Duct gauge", "Duct roughness"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(testing::Text(s, "mnuHelpStuff(" + std::to_string(i) + ")"), QString(titles[i]));
        Choose(s, "mnuHelpStuff(0)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpText[0], std::string("This screen allows you to input elbow and duct information."));
        QCOMPARE(g.HelpScreenNumber, Int(5));
    }
};

QTEST_MAIN(ElbowsTest)
#include "elbows_test.moc"
