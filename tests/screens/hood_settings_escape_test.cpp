// Escape in a value box of the hood airflow estimate and defaults screens:
// what was typed goes, the box shows what it showed when the edit began, and
// leaving the box afterwards stores nothing, not even the text it shows,
// which is the stored value rounded (3000.4 cfm shows "3000").
#include "support/test_main.h"
#include <QLineEdit>
#include <QtTest>
#include <functional>

#include "model/store.h"
#include "model/units.h"
#include "screens/hoods/estimate_screen.h"
#include "screens/settings/defaults_screen.h"
#include "support/box_user.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

// How the user leaves the box after Escape.
enum class Leave { Enter, Tab, Click };

// A case must pair this with a screen that is an EstimateScreen: the cast gives null for any other
// class, and the box is asked for before anything is checked.
QLineEdit* EstimateBox(Screen* s, int box) { return qobject_cast<EstimateScreen*>(s)->txtInputValue(box); }
QLineEdit* DefaultsBox(Screen* s, int box) { return qobject_cast<DefaultsScreen*>(s)->txtDefaultValue(box); }

}  // namespace

// One slot walks a table of boxes three times, once per way of leaving. QVERIFY2 returns from the
// slot when it fails, so the first failing case ends the run and the later ones are not tried.
class HoodSettingsEscapeTest : public QObject {
    Q_OBJECT
private slots:
    void escapeTakesBackTheEditAndLeavingStoresNothing() {
        struct Case {
            const char* what;
            const char* screen;
            QLineEdit* (*box)(Screen*, int);
            int index;
            bool si;
            // Becomes g.CurrentId before the screen loads. The estimate cases read element 10 and
            // so need 10 here; the defaults cases run with a hood (20) or the defaults row (0)
            // active.
            Int active;
            // Gives a reference, looked up in g at each call, so the same function both plants the
            // stored value and reads it back later.
            std::function<Single&()> value;
            Single stored;  // no text the box shows reads back as this
            const char* typed;
        };
        // In the S.I. cases a round stored number is enough, since converting it leaves a fraction
        // to round: 70 F is 21.11... C.
        const Case cases[] = {
            {"estimate Qinput", "frmEstimateQ", EstimateBox, 11, false, 10, [] () -> Single& { return g.Qinput[10]; },
             3000.4f, "3500"},
            {"estimate Qinput, S.I.", "frmEstimateQ", EstimateBox, 11, true, 10,
             [] () -> Single& { return g.Qinput[10]; }, 3000, "1.5"},
            {"estimate face width", "frmEstimateQ", EstimateBox, 0, false, 10,
             [] () -> Single& { return g.HoodFaceWidth[10]; }, 36.37f, "40"},
            {"estimate face height, S.I.", "frmEstimateQ", EstimateBox, 1, true, 10,
             [] () -> Single& { return g.HoodFaceHeight[10]; }, 30.37f, "600"},
            {"default velocity", "frmDefaults", DefaultsBox, 3, false, 20, [] () -> Single& { return g.Vt[0]; },
             3000.4f, "3500"},
            {"default velocity, defaults row active", "frmDefaults", DefaultsBox, 3, false, 0,
             [] () -> Single& { return g.Vt[0]; }, 3000.4f, "3500"},
            {"default airflow", "frmDefaults", DefaultsBox, 0, false, 20,
             [] () -> Single& { return g.DefaultMinimumAirflow; }, 812.37f, "900"},
            {"default temperature, S.I.", "frmDefaults", DefaultsBox, 1, true, 0,
             [] () -> Single& { return g.Tdb[0]; }, 70, "30"},
            {"default altitude, S.I.", "frmDefaults", DefaultsBox, 13, true, 20,
             [] () -> Single& { return g.Altitude; }, 1000, "500"},
        };
        for (const Leave leave : {Leave::Enter, Leave::Tab, Leave::Click}) {
            for (const Case& c : cases) {
                // The way of leaving prints as its number: 0 Enter, 1 Tab, 2 Click.
                const QString who = QString("%1, left by %2").arg(c.what).arg(static_cast<int>(leave));
                ShellFixture f;
                testing::BuildStartUpSystem();
                g.UnloadScreenOnSwitch = kTrue;
                // Planted before the screen is shown, so that the text the box loads comes from
                // this value.
                c.value() = c.stored;
                if (c.si) SetUnitSystem(true);
                g.CurrentId = c.active;
                Screen* s = ShowAsRunning(c.screen);
                // Qt gives keyboard focus only within the active window, and leaving by Tab or
                // clearFocus depends on the box having it.
                QApplication::setActiveWindow(s);
                QLineEdit* box = c.box(s, c.index);
                QVERIFY2(box && box->isVisible(), qPrintable(who));
                const QString shown = box->text();
                QVERIFY2(c.value() == c.stored, qPrintable(who + ": moved by the load"));
                // Taken after the load, so that only changes made by the edit and the leaving
                // count.
                const auto before = SnapshotStore();

                testing::TypeInBox(box, c.typed);
                QVERIFY2(box->text() == c.typed, qPrintable(who));
                QTest::keyClick(box, Qt::Key_Escape);
                // Checked before leaving too, so a text restored only on the way out still fails.
                QVERIFY2(box->text() == shown, qPrintable(who + ": shows " + box->text() + ", not " + shown));
                switch (leave) {
                    case Leave::Enter: QTest::keyClick(box, Qt::Key_Return); break;
                    case Leave::Tab: QTest::keyClick(box, Qt::Key_Tab); break;
                    // Stands for a click elsewhere: the box loses focus without receiving a key.
                    case Leave::Click: box->clearFocus(); break;
                }
                // Runs work queued by the leaving, so a late store is seen by the checks below.
                QCoreApplication::sendPostedEvents();
                // Exact comparison is intended: 3000.4 stored again from its text would be 3000,
                // which a tolerance could let pass.
                QVERIFY2(c.value() == c.stored, qPrintable(who + ": stored " + QString::number(c.value())));
                QVERIFY2(*before == g, qPrintable(who + ": the model changed"));
                QVERIFY2(box->text() == shown, qPrintable(who + ": shows " + box->text() + ", not " + shown));
            }
        }
    }
};

TARMELO_TEST_MAIN(HoodSettingsEscapeTest)
#include "hood_settings_escape_test.moc"
