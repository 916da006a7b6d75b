// The length and elbows screen: the active duct on load, the elbow counts,
// Fel and length typed key by key into their boxes in both unit systems
// (with a timer tick during the typing), the toggles, gauge and roughness,
// the table's edits and picks, the specified hood static pressure, the
// reference panel, the navigator, the help topics, and the schematic points
// a length typed moves, as File > Save As and Ctrl+S write them.
#include <QAction>
#include "support/test_main.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/entrycheck.h"
#include "engine/layoutedits.h"
#include "engine/system.h"
#include "files/projectfile.h"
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
#include "support/run_time_error.h"
#include "support/shell_fixture.h"
#include "support/startup_screen.h"
#include "support/timer_tick.h"
#include "support/uncomputable_when.h"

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
constexpr int kRowOf10 = 1, kRowOf20 = 2, kRowOf140 = 5;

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

    // Each key stores the count its text makes; a text that makes none is
    // judged when the entry ends, never in the middle of typing ("7x" had
    // stored 7, "-3" had shown its message at the minus sign's next key).
    void elbowCountsTypedKeyByKey() {
        struct Case {
            const char* typed;
            Int stored;  // NEL30 of duct 20, 3 before
            int beeps;   // one beep for each key that makes 15 or more
            const char* message;  // when the entry ends
        };
        const std::string notANumber = "\" is not a number. Nothing was stored: the number of 30-degree elbows of duct "
                                       "20 stays as it was.";
        const Case cases[] = {
            {"14", 14, 0, ""},     {"15", 3, 1, ""},   {"14.6", 3, 1, ""}, {"14.5", 14, 0, ""}, {"2.5", 2, 0, ""},
            {"3.5", 4, 0, ""},     {"", 0, 0, ""},     {"100000", 3, 4, ""},
            {"-3", 3, 0, kNegativeElbowCountMessage},
            {"7x", 3, 0, "x"},     {"1,5", 3, 0, "x"}, {"1e", 3, 0, "x"},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            ElbowsScreen* s = Open(20, [] { g.NEL30[20] = 3; });
            QCOMPARE(s->txtNoElbows(1)->text(), QString("3"));
            f.ui.clear();
            TypeInto(s->txtNoElbows(1), c.typed);
            QVERIFY(!s->Timer1()->isActive());  // typing stops the refresh
            QCOMPARE(f.ui.beeps, c.beeps);
            QVERIFY2(f.ui.messages.empty(), c.typed);  // nothing said while the user types
            Leave(s);
            QCOMPARE(g.NEL30[20], c.stored);
            QVERIFY(s->Timer1()->isActive());
            const std::string message =
                std::string(c.message) == "x" ? "\"" + std::string(c.typed) + notANumber : c.message;
            QCOMPARE(int(f.ui.messages.size()), message.empty() ? 0 : 1);
            if (message.empty()) continue;
            QCOMPARE(f.ui.lastMessage(), message);
            QCOMPARE(s->txtNoElbows(1)->text(), QString("3"));  // the count that stays
        }
    }

    // Fel and the length take any number they can hold, judged when the
    // entry ends (with Enter or by leaving the box). A value outside the
    // variable's limits is stored and flagged: the box white on red, its
    // tooltip and the screen's verdict text the verdict. Text that is no
    // number, too large to store ("1e39" had stored +inf and made the airflow
    // into the fan NaN) or negative is refused, and the value from before the
    // entry stays; so is a length the system's results overflow with
    // (1e30 ft had been stored, its pressures no numbers).
    void valuesOutsideTheirLimitsAreStoredAndFlagged() {
        enum Flag { kOk, kTypical, kAbsolute, kRefused };
        struct Case {
            int box;
            bool si;
            const char* typed;
            double stored;  // stored units; the value before: Fel 0.19, length 12 ft
            Flag flag;
            const char* text;  // the tooltip, or the refusal
        };
        const std::string overflowing = "1000000000000000000000000000000";
        const std::string overflowed = FnUncomputableMessage(overflowing, "Length of duct 20", kErrOverflow);
        const Case cases[] = {
            {1, false, "25", 25, kOk, "value is okay"},
            {1, false, "1,500", 1500, kTypical, "duct length exceeds typical: 50.0 ft"},
            {1, false, "", 0, kTypical, "duct length less than typical: 3.0 ft"},  // an emptied length is none
            {1, false, "2101", 2101, kAbsolute, "duct length must NOT exceed 2100 ft"},
            {1, false, "1000000000", 1e9, kAbsolute, "duct length must NOT exceed 2100 ft"},
            {1, false, overflowing.c_str(), 12, kRefused, overflowed.c_str()},
            {1, true, "641", 641 / 0.3048, kAbsolute, "duct length must NOT exceed 640 m"},
            {1, true, "3.25", 3.25 / 0.3048, kOk, "value is okay"},
            {0, false, "0.25", 0.25, kOk, "value is okay"},
            {0, false, "2.5", 2.5, kAbsolute, "Felbow must NOT exceed 2.0"},
            {0, false, "0.001", 0.001, kAbsolute, "Felbow must exceed 0.005"},
            {1, false, "1e39", 12, kRefused,
             "\"1e39\" is too large a number. Nothing was stored: Length of duct 20 stays as it was."},
            {1, false, "1000000000000000000000000000000000000000", 12, kRefused,
             "\"1000000000000000000000000000000000000000\" is too large a number. Nothing was stored: Length of "
             "duct 20 stays as it was."},
            {1, false, "-5", 12, kRefused,
             "Length of duct 20 cannot be negative. \"-5\" was not stored; it stays as it was."},
            {0, false, "-1", 0.19, kRefused,
             "Fel of duct 20 cannot be negative. \"-1\" was not stored; it stays as it was."},
            {0, false, "0.2.5", 0.19, kRefused,
             "\"0.2.5\" is not a number. Nothing was stored: Fel of duct 20 stays as it was."},
        };
        for (const Case& c : cases) {
            for (bool enter : {true, false}) {
                ShellFixture f;
                ElbowsScreen* s = Open(20, [] {
                    g.Length[20] = 12;
                    g.Fel[20] = 0.19f;
                });
                if (c.si) Choose(s, "mnuUnitChoices(1)");
                QLineEdit* box = s->txtInput(c.box);
                f.ui.clear();
                TypeInto(box, c.typed);
                QVERIFY2(f.ui.messages.empty(), c.typed);
                if (enter)
                    QTest::keyClick(box, Qt::Key_Return);
                else
                    Leave(s);
                const Single stored = c.box == 0 ? g.Fel[20] : g.Length[20];
                QVERIFY2(std::fabs(stored - c.stored) < 1e-4 * std::max(1.0, c.stored),
                         qPrintable(QString("%1: %2").arg(c.typed).arg(stored)));
                ComputeSystem();  // the system computes with what is stored
                QVERIFY(std::isfinite(g.Qfinal[639]));
                if (c.flag == kRefused) {
                    QCOMPARE(int(f.ui.messages.size()), 1);
                    QCOMPARE(f.ui.lastMessage(), std::string(c.text));
                    // The box shows the value that stays, in the display unit.
                    QCOMPARE(box->text(), c.box == 0 ? QString::fromStdString(CStr(stored)) : Shown(stored, 6, 4));
                    continue;
                }
                QVERIFY2(f.ui.messages.empty(), c.typed);
                if (!enter) Leave(s);  // the verdict as the box shows it once left
                s->cmdRefresh()->setFocus();
                QCOMPARE(box->toolTip(), QString(c.text));
                if (c.flag != kOk) QCOMPARE(QString::fromStdString(g.InputWarningText[c.box]), QString(c.text));
                const QColor text = box->palette().color(QPalette::Text), back = box->palette().color(QPalette::Base);
                switch (c.flag) {
                    case kAbsolute:
                        QCOMPARE(text, QColor(Qt::white));
                        QCOMPARE(back, QColor(Qt::red));
                        break;
                    case kTypical:
                        QCOMPARE(text, QColor(Qt::red));
                        QCOMPARE(back, QColor(Qt::white));
                        break;
                    default:
                        QCOMPARE(text, QColor(Qt::black));
                        QCOMPARE(back, QColor(Qt::white));
                        break;
                }
            }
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
            // While the user types, the timer waits (no tick refills the
            // box), and the box keeps its text.
            QVERIFY(!s->Timer1()->isActive());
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
            // Outside its typical range: stored all the same and flagged.
            TypeInto(s->txtInput(0), "1.5");
            QCOMPARE(g.Fel[20], 1.5f);
            QVERIFY(s->txtInput(0)->toolTip().startsWith("Felbow exceeds typical: 0.3"));
            QCOMPARE(s->txtInput(0)->palette().color(QPalette::Text), QColor(Qt::red));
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
        testing::Tick(s->Timer1());
        QCOMPARE(s->HScrollRoughness()->value(), 9);
        QCOMPARE(s->cmdToggleRoughness()->text(), QString::fromStdString(g.RoughnessNames[9]));

        // A gauge beyond the bar and a missing roughness take the defaults
        // at the user's Refresh; choosing the duct only shows them.
        g.Roughness[30] = 0;
        ClickCell(s->vsGridTable(), 3, 1);
        QCOMPARE(g.CurrentId, Int(30));
        QCOMPARE(g.Ga[30], Int(30));
        QCOMPARE(g.Roughness[30], 0.0f);
        QCOMPARE(s->HScrollGauge()->value(), 24);
        QCOMPARE(s->lblGauge()->text(), QString("30"));
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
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

    // A roughness name with an "&" in it ("loose wire & fabric flexible")
    // shows it as it is, in the menu and on the button, and makes no access
    // key of the blank after it (the menu had read "loose wire _fabric").
    void aRoughnessNameShowsItsAmpersand() {
        ShellFixture f;
        ElbowsScreen* s = Open(20);
        int named = 0;
        for (int k = 1; k <= 12; ++k)
            if (g.RoughnessNames[k].find('&') != std::string::npos) named = k;
        QVERIFY(named > 0);
        const QString name = QString::fromStdString(g.RoughnessNames[named]);
        QAction* item = menus::Item(*s, "mnuRoughnessChoice", named);
        QVERIFY(item->iconText().contains(name));
        QVERIFY(QKeySequence::mnemonic(item->text()).isEmpty());
        Choose(s, QString("mnuRoughnessChoice(%1)").arg(named).toStdString());
        testing::Tick(s->Timer1());
        QCOMPARE(s->cmdToggleRoughness()->text(), name);  // the button draws its caption as it is
        QVERIFY(s->cmdToggleRoughness()->shortcut().isEmpty());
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
            {kGauge, false, "18", [] { return g.Ga[20] == 18; }, 0},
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

    // What a column cannot take is refused with the reason before the edit
    // ends, and the duct keeps its value: text that is no number, a number
    // no gauge or value can hold, a minus sign on a count, a length or a
    // roughness (a minus sign had been dropped from an elbow count; a gauge
    // had been its first three characters, "9999" storing 999).
    void tableEntriesTheColumnCannotTakeAreRefused() {
        struct Case {
            int col;
            const char* typed;
            std::function<bool()> kept;
            const char* message;
        };
        const Case cases[] = {
            {kGauge, "99999", [] { return g.Ga[20] == 20; },
             "\"99999\" is too large a number. Nothing was stored: Gauge of duct 20 stays as it was."},
            {kGauge, "x", [] { return g.Ga[20] == 20; },
             "\"x\" is not a number. Nothing was stored: Gauge of duct 20 stays as it was."},
            {kNel45, "-2", [] { return g.NEL45[20] == 0; }, kNegativeElbowCountMessage},
            {kNel45, "two", [] { return g.NEL45[20] == 0; },
             "\"two\" is not a number. Nothing was stored: the number of 45-degree elbows of duct 20 stays as it "
             "was."},
            {kFel, "1,0", [] { return g.Fel[20] == 0.19f; },
             "\"1,0\" is not a number. Nothing was stored: Fel of duct 20 stays as it was."},
            {kLength, "1e39", [] { return g.Length[20] == 12; },
             "\"1e39\" is too large a number. Nothing was stored: Length of duct 20 stays as it was."},
            {kLength, "-12", [] { return g.Length[20] == 12; },
             "Length of duct 20 cannot be negative. \"-12\" was not stored; it stays as it was."},
            {kRoughness, "-0.6", [] { return g.Roughness[20] == 0.0004f; },
             "Roughness of duct 20 cannot be negative. \"-0.6\" was not stored; it stays as it was."},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            ElbowsScreen* s = Open(10, [] {
                g.Ga[20] = 20;
                g.NEL45[20] = 0;
                g.Fel[20] = 0.19f;
                g.Length[20] = 12;
                g.Roughness[20] = 0.0004f;
            });
            f.ui.clear();
            TypeInCell(s->vsGridTable(), kRowOf20, c.col, c.typed);
            QVERIFY2(c.kept(), c.typed);
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            QCOMPARE(f.ui.lastMessage(), std::string(c.message));
            QCOMPARE(f.ui.beeps, 0);
            ComputeSystem();
            QVERIFY(std::isfinite(g.Qfinal[639]));
        }
    }

    // A cell that shows a value the table does not take (the type, the size,
    // the elbow sums, the results) opens its editor like every other cell; what
    // is typed there stores nothing, the row's duct becomes the active one, and
    // the cell shows the model's value again.
    void aShownValueTypedOverStoresNothing() {
        constexpr int kType = 1, kDia = 2, kWidth = 3, kFf = 16, kFcorr = 18;
        for (const int col : {kType, kDia, kWidth, kNoEq90, kNoElb, kFf, kFcorr}) {
            ShellFixture f;
            ElbowsScreen* s = Open(10);
            platform::Grid* grid = s->vsGridTable();
            const Single dia = g.Dia[20], width = g.Width[20];
            const Int type = g.DuctType[20], nel90 = g.NEL90[20];
            f.ui.clear();
            TypeInCell(grid, kRowOf20, col, "777");
            QCOMPARE(g.Dia[20], dia);
            QCOMPARE(g.Width[20], width);
            QCOMPARE(g.DuctType[20], type);
            QCOMPARE(g.NEL90[20], nel90);
            QCOMPARE(g.CurrentId, Int(20));
            QVERIFY(f.ui.messages.empty());
            QCOMPARE(f.ui.beeps, 0);
            QVERIFY2(grid->Text(kRowOf20, col) != "777", qPrintable(QString::number(col)));
            if (col == kDia) QCOMPARE(grid->Text(kRowOf20, col), Shown(dia, 5, 2));
        }
    }

    // A value outside its limits typed in the table is stored and its
    // verdict given in the table's tooltip ("1,000" is a thousand, never
    // one). A gauge is any whole gauge: one beyond the table's -24..24 (or
    // the missing marker 99) is stored, and the refresh that follows the
    // edit gives the duct the default gauge in its place; an emptied gauge
    // is 0, which the table fill makes the default gauge.
    void tableValuesOutsideTheirLimitsAreStoredAndJudged() {
        struct Case {
            int col;
            const char* typed;
            std::function<bool()> stored;
            const char* tip;
        };
        const Case cases[] = {
            {kFel, "1,000", [] { return g.Fel[20] == 1000; }, "Duct 20: Felbow must NOT exceed 2.0"},
            {kLength, "2500", [] { return g.Length[20] == 2500; }, "Duct 20: duct length must NOT exceed 2100 ft"},
            {kRoughness, "0.6", [] { return g.Roughness[20] == 0.6f; }, "Duct 20: roughness must NOT exceed 0.5 ft"},
            {kGauge, "20.5", [] { return g.Ga[20] == 20; }, "Duct 20: "},
            {kGauge, "-21", [] { return g.Ga[20] == -21; }, "Duct 20: "},
            {kGauge, "30", [] { return g.Ga[20] == g.Ga[0]; }, "Duct 20: "},
            {kGauge, "99", [] { return g.Ga[20] == g.Ga[0]; }, "Duct 20: "},
            {kGauge, "-9999", [] { return g.Ga[20] == g.Ga[0]; }, "Duct 20: "},
            {kGauge, "", [] { return g.Ga[20] == g.DefaultGauge; }, "Duct 20: "},  // 0: the default gauge
        };
        for (const Case& c : cases) {
            ShellFixture f;
            ElbowsScreen* s = Open(10, [] {
                g.Ga[20] = 18;
                g.Ga[0] = 22;
                g.Fel[20] = 0.19f;
                g.Length[20] = 12;
                g.Roughness[20] = 0.0004f;
            });
            f.ui.clear();
            TypeInCell(s->vsGridTable(), kRowOf20, c.col, c.typed);
            QVERIFY2(c.stored(), c.typed);
            QVERIFY2(f.ui.messages.empty(), c.typed);
            QCOMPARE(f.ui.beeps, 0);
            QCOMPARE(s->vsGridTable()->ToolTipText(), QString(c.tip));
            ComputeSystem();
            QVERIFY(std::isfinite(g.Qfinal[639]));
        }
    }

    // Every entry of the screen is refused, and the duct keeps its value,
    // when the system cannot be computed with it; once it can, the system
    // computes as before. The test's recomputation raises whenever the entry's
    // value is no longer what it was.
    void everyEntryTheSystemCannotBeComputedWithIsRefused() {
        struct Entry {
            const char* typed;
            int box;  // 0..5 a count box, 6 Fel, 7 length; -1 a table cell
            int col;
            std::function<Single()> value;
            const char* what;
        };
        const auto count = [](int i) { return [i] { return Single(ElbowCountOfAngle(i, 20)); }; };
        const Entry entries[] = {
            {"4", 0, 0, count(0), "the number of 15-degree elbows of duct 20"},
            {"4", 1, 0, count(1), "the number of 30-degree elbows of duct 20"},
            {"4", 2, 0, count(2), "the number of 45-degree elbows of duct 20"},
            {"4", 3, 0, count(3), "the number of 60-degree elbows of duct 20"},
            {"4", 4, 0, count(4), "the number of 75-degree elbows of duct 20"},
            {"4", 5, 0, count(5), "the number of 90-degree elbows of duct 20"},
            {"2.5", 6, 0, [] { return g.Fel[20]; }, "Fel of duct 20"},
            {"2500", 7, 0, [] { return g.Length[20]; }, "Length of duct 20"},
            {"3", -1, kNel15, count(0), "the number of 15-degree elbows of duct 20"},
            {"3", -1, kNel15 + 1, count(1), "the number of 30-degree elbows of duct 20"},
            {"3", -1, kNel45, count(2), "the number of 45-degree elbows of duct 20"},
            {"3", -1, kNel15 + 3, count(3), "the number of 60-degree elbows of duct 20"},
            {"3", -1, kNel15 + 4, count(4), "the number of 75-degree elbows of duct 20"},
            {"3", -1, kNel90, count(5), "the number of 90-degree elbows of duct 20"},
            {"1,000", -1, kFel, [] { return g.Fel[20]; }, "Fel of duct 20"},
            {"30", -1, kGauge, [] { return Single(g.Ga[20]); }, "Gauge of duct 20"},
            {"0.6", -1, kRoughness, [] { return g.Roughness[20]; }, "Roughness of duct 20"},
            {"2500", -1, kLength, [] { return g.Length[20]; }, "Length of duct 20"},
        };
        for (const Entry& e : entries) {
            ShellFixture f;
            ElbowsScreen* s = Open(20, [] {
                for (int i = 0; i < 6; ++i) ElbowCountOfAngle(i, 20) = 1;
                g.Ga[20] = 18;
                g.Fel[20] = 0.19f;
                g.Length[20] = 12;
                g.Roughness[20] = 0.0004f;
            });
            const Single before = e.value();
            SetEntryRecomputeForTesting([&e, before] {
                if (e.value() != before) throw RuntimeError(kErrOverflow, "test");
            });
            f.ui.clear();
            if (e.box < 0) {
                TypeInCell(s->vsGridTable(), kRowOf20, e.col, e.typed);
            } else {
                TypeInto(e.box < 6 ? s->txtNoElbows(e.box) : s->txtInput(e.box - 6), e.typed);
                Leave(s);
            }
            SetEntryRecomputeForTesting({});
            QCOMPARE(e.value(), before);
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            QVERIFY2(testing::IsUncomputableRefusal(f.ui.lastMessage(), e.typed, e.what), f.ui.lastMessage().c_str());
            QCOMPARE(testing::ErrorNumberOf([] { ComputeSystem(); }), 0);
            QVERIFY(std::isfinite(g.Qfinal[639]));
        }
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
            testing::Tick(s->Timer1());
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

    // A roughness picked from the list, however small its step from the one
    // saved ("drawn tubing", 5E-06 ft, to "glass", 1E-07 ft, or "incredibly
    // smooth", 1E-08 ft), is the user's change: File > Open of the same file
    // asks to save it first, and a save keeps the pick.
    void aSmallRoughnessPickIsAskedToSave() {
        struct Case {
            int item;
            Single roughness;
        };
        for (const Case c : {Case{2, 1e-7f}, Case{1, 1e-8f}}) {
            ShellFixture f;
            ElbowsScreen* s = Open(140, [] { g.Roughness[140] = 5e-6f; });
            const std::string path = f.folder().toStdString() + "/plant.seg";
            QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
            f.ui.clear();
            f.ui.openFiles = {path};
            Choose(s, "mnuFileOpen");
            QCoreApplication::sendPostedEvents();
            QCOMPARE(g.CurrentFileName, path);
            for (const auto& message : f.ui.messages)
                QVERIFY2(message.prompt.rfind("Save changes", 0) != 0, message.prompt.c_str());
            QCOMPARE(g.Roughness[140], 5e-6f);

            platform::Grid* grid = s->vsGridTable();
            ClickCell(grid, kRowOf140, kRoughness);
            QTest::keyClick(grid->View(), Qt::Key_F2);
            auto* combo = testing::OpenEditorOf<QComboBox>(grid);
            QVERIFY(combo);
            combo->showPopup();
            QAbstractItemView* list = combo->view();
            list->setCurrentIndex(list->model()->index(c.item, 0));
            QTest::keyClick(list, Qt::Key_Return);
            QCOMPARE(g.Roughness[140], c.roughness);
            testing::Tick(s->Timer1());

            f.ui.clear();
            f.ui.openFiles = {path};
            f.ui.answers = {vbYes};
            Choose(s, "mnuFileOpen");
            QCoreApplication::sendPostedEvents();
            QVERIFY(!f.ui.messages.empty());
            QCOMPARE(f.ui.messages[0].prompt, std::string("Save changes to plant.seg?"));
            // Saved, and opened again: the pick is the file's.
            QCOMPARE(g.Roughness[140], c.roughness);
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
        testing::Tick(s->Timer1());
        QCOMPARE(s->fraMessage()->title(), QString("Fel for Round"));
    }

    // A duct added before it had a size shows the elbow geometry of the size
    // it got, and shows the same when the project is opened again (the
    // project file keeps no elbow geometry).
    // A length typed in the table moves the duct's end on the schematic and
    // every duct upstream of it. File > Save As from the menu and File >
    // Save by Ctrl+S write the points as the tree now gives them: File >
    // Open, which lays the schematic out again, puts every duct where the
    // file has it.
    void aLengthTypedMovesTheSchematicPointsSaved() {
        const auto points = [] {
            std::vector<std::array<Int, 4>> all;
            for (Int id = 1; id <= kMaxDuctId; ++id)
                if (g.IdInUse[id]) all.push_back({g.DuctStartX[id], g.DuctStartY[id], g.DuctEndX[id], g.DuctEndY[id]});
            return all;
        };
        ShellFixture f;
        QTemporaryDir dir;
        const std::string path = dir.filePath("p.seg").toStdString();
        ElbowsScreen* s = Open(140);
        QVERIFY(FnHasUpstream(140));
        const auto before = points();

        TypeInCell(s->vsGridTable(), kRowOf140, kLength, "80");
        QCOMPARE(g.Length[140], 80.0f);
        f.ui.saveFiles = {path};
        Choose(s, "mnuFileSaveAs");
        QCOMPARE(g.CurrentFileName, path);
        const auto saved = points();
        QVERIFY(saved != before);
        f.ui.openFiles = {path};
        Choose(s, "mnuFileOpen");
        QCoreApplication::sendPostedEvents();
        QVERIFY(points() == saved);

        TypeInCell(s->vsGridTable(), kRowOf140, kLength, "5");
        QCOMPARE(g.Length[140], 5.0f);
        f.ui.clear();
        QTest::keyClick(s->vsGridTable()->View(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(int(f.ui.messages.size()), 1);
        QCOMPARE(f.ui.messages[0].prompt, "File saved: " + path);
        const auto savedAgain = points();
        QVERIFY(savedAgain != saved);
        f.ui.openFiles = {path};
        Choose(s, "mnuFileOpen");
        QCoreApplication::sendPostedEvents();
        QVERIFY(points() == savedAgain);
    }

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

TARMELO_TEST_MAIN(ElbowsTest)
#include "elbows_test.moc"
