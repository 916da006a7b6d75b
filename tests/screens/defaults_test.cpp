// The defaults screen: what it shows, entries typed as a user types them in
// both unit systems, refusals that say why, the verdict colours, the
// over-write boxes, its menus and the screens its buttons open.
#include <QAction>
#include "support/test_main.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/aircleaners.h"
#include "engine/defaults.h"
#include "engine/entrycheck.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/colour.h"
#include "platform/widgets.h"
#include "shell/menubar.h"
#include "screens/settings/defaults_screen.h"
#include "support/help_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/uncomputable_when.h"

using namespace tml;
using tml::testing::FailingRecompute;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::Text;

namespace {

struct DefaultsFixture : ShellFixture {
    DefaultsFixture() {
        testing::BuildStartUpSystem();
        g.UnloadScreenOnSwitch = kTrue;
        g.CurrentId = 639;
    }
    DefaultsScreen* Show() { return qobject_cast<DefaultsScreen*>(ShowAsRunning("frmDefaults")); }
};

// Types into a box as the user does and leaves it with Enter.
void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

QColor TextColour(const QLineEdit* box) { return box->palette().color(QPalette::Text); }
QColor BackColour(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

std::pair<QColor, QColor> VerdictColours(Int varNo, Single value) {
    Int verdict = 0;
    std::string message, fore, back;
    CheckInputValue(0, verdict, value, varNo, message);
    GetWarningColors(verdict, fore, back);
    return {platform::ColourFromBgr(static_cast<std::uint32_t>(std::stol(fore))),
            platform::ColourFromBgr(static_cast<std::uint32_t>(std::stol(back)))};
}

}  // namespace

class DefaultsTest : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheProgramDefaults() {
        DefaultsFixture f;
        DefaultsScreen* s = f.Show();
        QCOMPARE(s->windowTitle(), QString("Defaults"));
        QCOMPARE(g.CurrentMainScreenName, std::string("frmDefaults"));
        QCOMPARE(s->txtDefaultValue(4)->text(), QString("0.25"));
        QCOMPARE(s->txtDefaultValue(5)->text(), QString("1.78"));
        QCOMPARE(s->txtDefaultValue(11)->text(), QString("0.19"));
        QCOMPARE(s->button("cmdToggleRoughness")->text(), QString::fromStdString(g.RoughnessNames[6]));
        QCOMPARE(s->button("cmdAirflowBasedOn")->text(), QString("dry air at NTP"));
        QCOMPARE(s->button("CmdDiameterFile")->text(), QString("[default list]"));
        QCOMPARE(s->lblGauge()->text(), QString::fromStdString(FnGaugeText(g.Ga[0])));
        // The roughness and its unit, each once (it had read "0.0004 ft  ft").
        QCOMPARE(s->lblRoughness()->text(), QString("0.0004"));
        QCOMPARE(s->lblDefaultUnits(13)->text(), QString("ft"));
        QCOMPARE(Text(s, "mnuUnits"), QString("Units: In-lb"));
        QCOMPARE(Text(s, "mnuQchoice(2)"), QString("Q in duct"));
        for (int k = 0; k <= 15; ++k) QVERIFY(!menus::Item(*s, "mnuRoughnessChoice", k)->isChecked());
        QCOMPARE(menus::Item(*s, "mnuRoughnessChoice", 6)->text(),
                 QString::fromStdString("0.0004: \t" + g.RoughnessNames[6]));
        QVERIFY(!menus::Item(*s, "mnuRoughnessChoice", 0)->isVisible());
        QVERIFY(!s->findChild<QWidget*>("fraExperts")->isVisible());
        QCOMPARE(g.CurrentId, Int(639));  // showing the screen picks no duct
    }

    void typedEntriesAreStoredOrRefusedWithTheReason_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<double>("value");  // stored units
        QTest::newRow("angle 44.96") << 12 << false << "44.96" << true << 45.0;
        QTest::newRow("angle 45.9") << 12 << false << "45.9" << true << 45.0;
        QTest::newRow("building -5") << 2 << false << "-5" << false << 0.0;
        // Within its own range a default is stored, also beyond its
        // variable's limits (2 in.wg each way for the building pressure; -4.9
        // had been refused), and flagged (below).
        QTest::newRow("building -4.9") << 2 << false << "-4.9" << true << -4.9;
        QTest::newRow("building -1.9") << 2 << false << "-1.9" << true << -1.9;
        QTest::newRow("building S.I. -1.2433") << 2 << true << "-1.2433" << false << 0.0;
        QTest::newRow("building S.I. 1.2433") << 2 << true << "1.2433" << false << 0.0;
        QTest::newRow("building S.I. 1.2") << 2 << true << "1.2" << true << 1.2 / 0.24866;
        QTest::newRow("building S.I. 0.45") << 2 << true << "0.45" << true << 0.45 / 0.24866;
        QTest::newRow("airflow 99999999") << 0 << false << "99999999" << true << 99999999.0;
        QTest::newRow("airflow S.I. 472") << 0 << true << "472" << true << 472 / 0.000471943;
        QTest::newRow("airflow S.I. 400") << 0 << true << "400" << true << 400 / 0.000471943;
        QTest::newRow("temperature 500 F") << 1 << false << "500" << true << 500.0;
        QTest::newRow("velocity -3500") << 3 << false << "-3500" << false << 3000.0;
        QTest::newRow("hood entry -0.5") << 4 << false << "-0.5" << false << 1.25;
        QTest::newRow("temperature -10 C") << 1 << true << "-10" << true << 14.0;
        QTest::newRow("temperature -10 F") << 1 << false << "-10" << true << -10.0;
        QTest::newRow("altitude 18000 ft") << 13 << false << "18000" << false << 0.0;
        QTest::newRow("velocity 20 m/s") << 3 << true << "20" << true << 20 / 0.00508;
        QTest::newRow("hood entry 0") << 4 << false << "0" << false << 1.25;
    }
    void typedEntriesAreStoredOrRefusedWithTheReason() {
        QFETCH(int, index);
        QFETCH(bool, si);
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(double, value);
        DefaultsFixture f;
        g.SIUnits = si ? kTrue : kFalse;
        g.Altitude = 0;
        g.NegativePressureInBuilding = 0;
        g.DefaultMinimumAirflow = 999;
        g.Tdb[0] = 70;
        g.Vt[0] = 3000;
        DefaultsScreen* s = f.Show();
        f.ui.clear();
        QLineEdit* box = s->txtDefaultValue(index);
        Type(box, typed);
        const Single* where = index == 0   ? &g.DefaultMinimumAirflow
                              : index == 12  ? &g.LateralAngle[0]
                              : index == 2 ? &g.NegativePressureInBuilding
                              : index == 1 ? &g.Tdb[0]
                              : index == 13 ? &g.Altitude
                              : index == 3 ? &g.Vt[0]
                                           : &g.Fhood[0];
        QVERIFY2(std::fabs(*where - value) < 1e-3 * std::max(1.0, std::fabs(value)), qPrintable(QString::number(*where)));
        QCOMPARE(g.CurrentId, Int(0));  // typing made the defaults row the active duct
        if (stored) {
            QVERIFY(f.ui.messages.empty());
            QCOMPARE(box->text(), typed);  // kept as typed until the next refresh
        } else {
            QCOMPARE(f.ui.messages.size(), size_t(1));
            QVERIFY(f.ui.lastMessage().find("was not stored") != std::string::npos);
            QCOMPARE(box->text(), QString::fromStdString(FnDefaultText(index)));  // the default that stays
        }
    }

    // The default airflow is judged as the hoods that take it are, whichever
    // duct is active (it had been judged on the active duct, or on ID 0,
    // where an airflow was never judged: "OK" on white for any value).
    void theAirflowVerdictJudgesTheValueTyped() {
        struct Case {
            const char* typed;
            QColor fore, back;
            const char* toolTip;
        };
        const Case cases[] = {
            {"5", Qt::red, Qt::white, "minimum airflow less than typical: 50.0 cfm"},
            {"800", Qt::black, Qt::white, "OK"},
            {"200000", Qt::red, Qt::white, "minimum airflow exceeds typical: 5000 cfm"},
        };
        for (Int active : {Int(639), Int(10)}) {
            DefaultsFixture f;
            g.CurrentId = active;
            g.Qinput[0] = 500;  // a stale template airflow
            DefaultsScreen* s = f.Show();
            for (const Case& c : cases) {
                Type(s->txtDefaultValue(0), c.typed);
                QCOMPARE(TextColour(s->txtDefaultValue(0)), c.fore);
                QCOMPARE(BackColour(s->txtDefaultValue(0)), c.back);
                QCOMPARE(s->txtDefaultValue(0)->toolTip(), QString(c.toolTip));
            }
            QCOMPARE(g.DefaultMinimumAirflow, 200000.0f);
            QTest::mouseClick(s->button("cmdRefresh(0)"), Qt::LeftButton);
            QCOMPARE(s->txtDefaultValue(0)->toolTip(), QString("minimum airflow exceeds typical: 5000 cfm"));
        }
    }

    // A default beyond its variable's limits is stored and its box shows the
    // verdict as on the ducts that take it: white on red, the verdict as the
    // box's tool tip (each had been refused).
    void beyondItsLimitsADefaultIsStoredAndFlagged() {
        struct Case {
            int index;
            const char* typed;
            const char* toolTip;
        };
        const Case cases[] = {
            {0, "99999999", "minimum airflow must NOT exceed 999999 cfm"},
            {1, "500", "duct temperature must NOT exceed 475 F"},
            {1, "-60", "duct temperature must exceed -50 F"},
            {2, "-4.9", "NegativePressureInBuilding must exceed "},
            {3, "250", "minimum velocity must exceed 300 fpm"},
            {4, "2099.5", "Fhood must NOT exceed 2100"},
            {6, "0.1", "humidity mass ratio must NOT exceed "},  // above saturation at 70 F
            {7, "2500", "duct length must NOT exceed 2100 ft"},
            {12, "10", "lateral angle must exceed 15"},
        };
        for (const Case& c : cases) {
            DefaultsFixture f;
            g.Tdb[0] = 70;
            DefaultsScreen* s = f.Show();
            f.ui.clear();
            QLineEdit* box = s->txtDefaultValue(c.index);
            Type(box, c.typed);
            QVERIFY2(f.ui.messages.empty(), c.typed);
            QCOMPARE(box->text(), QString(c.typed));
            QCOMPARE(TextColour(box), QColor(Qt::white));
            QCOMPARE(BackColour(box), QColor(Qt::red));
            QVERIFY2(box->toolTip().startsWith(c.toolTip), qPrintable(box->toolTip()));
            QCOMPARE(g.InputWarningText[c.index], box->toolTip().toStdString());
            // The next refresh shows the default stored, flagged as before.
            QTest::mouseClick(s->button("cmdRefresh(0)"), Qt::LeftButton);
            QCOMPARE(box->text(), QString::fromStdString(FnDefaultText(c.index)));
            QCOMPARE(BackColour(box), QColor(Qt::red));
        }
    }

    // Every box refuses a default the system cannot be computed with: the
    // default stays, the message says why, and the next recomputation
    // succeeds.
    void aDefaultTheSystemCannotBeComputedWithIsRefused() {
        struct Case {
            int index;
            const char* typed;
            const char* name;
        };
        const Case cases[] = {
            {0, "800", "the default airflow"},          {1, "91", "the default temperature"},
            {2, "-0.3", "the building pressure"},       {3, "3600", "the default target velocity"},
            {4, "0.45", "the default hood entry coefficient"}, {5, "1.6", "the default slot entry coefficient"},
            {6, "0.011", "the default humidity ratio"}, {7, "11", "the default duct length"},
            {11, "0.31", "the default elbow coefficient"}, {12, "44", "the default junction lateral angle"},
            {13, "5001", "the altitude"},               {15, "5", "the distance downstream of hoods"},
            {16, "2", "the distance upstream of run endings"},
        };
        for (const Case& c : cases) {
            DefaultsFixture f;
            DefaultsScreen* s = f.Show();
            QLineEdit* box = s->txtDefaultValue(c.index);
            const QString shown = box->text();
            FailingRecompute failing;
            f.ui.clear();
            Type(box, c.typed);
            QVERIFY2(f.ui.messages.size() == 1, c.typed);
            QCOMPARE(QString::fromStdString(f.ui.lastMessage()),
                     QString::fromStdString(FnUncomputableMessage(c.typed, c.name, kErrOverflow)));
            QVERIFY2(failing.Unchanged(), c.typed);
            QCOMPARE(box->text(), shown);  // the default that stays
            failing.Stop();
            ComputeSystem();  // the model left computes
        }
    }

    void theBuildingPressureVerdictColoursItsOwnBox() {
        DefaultsFixture f;
        DefaultsScreen* s = f.Show();
        const QPalette humidityLabel = s->lblDefaultUnits(2)->palette();
        for (const char* typed : {"-0.1", "-1.5"}) {
            Type(s->txtDefaultValue(2), typed);
            const auto [fore, back] = VerdictColours(504, g.NegativePressureInBuilding);
            QCOMPARE(TextColour(s->txtDefaultValue(2)), fore);
            QCOMPARE(BackColour(s->txtDefaultValue(2)), back);
            QVERIFY(!s->txtDefaultValue(2)->toolTip().isEmpty());
        }
        QCOMPARE(s->lblDefaultUnits(2)->palette(), humidityLabel);
    }

    void aRefreshByCodeStoresNothing() {
        DefaultsFixture f;
        DefaultsScreen* s = f.Show();
        g.SIUnits = kTrue;
        const Store before = g;
        for (int pass = 0; pass < 2; ++pass) {
            Choose(s, "mnuUnitChoices(1)");
            QTest::mouseClick(s->button("cmdRefresh(0)"), Qt::LeftButton);
            Choose(s, "mnuUnitChoices(0)");
        }
        QCOMPARE(g.Tdb[0], before.Tdb[0]);
        QCOMPARE(g.Vt[0], before.Vt[0]);
        QCOMPARE(g.DefaultMinimumAirflow, before.DefaultMinimumAirflow);
        QCOMPARE(g.Ga[0], before.Ga[0]);
        QCOMPARE(g.Length[0], before.Length[0]);
        QCOMPARE(g.CurrentId, before.CurrentId);
    }

    void overWriteBoxesCopyTheirDefaultIntoEveryDuct() {
        DefaultsFixture f;
        QVERIFY(g.NumberOfAirCleaners > 0);
        DefaultsScreen* s = f.Show();
        Type(s->txtDefaultValue(3), "3000");
        QTest::mouseClick(s->chkOverRideWithDefaults(3), Qt::LeftButton);
        int behind = 0;
        for (Int id = 1; id <= 1001; ++id) {
            if (!g.IdInUse[id]) continue;
            const bool downstream = FnIsDownstreamOfAirCleaner(id);
            behind += downstream;
            QCOMPARE(g.Vt[id], downstream ? 2400.0f : 3000.0f);
        }
        QVERIFY(behind > 0);
        // Unticking changes nothing; a later default reaches the ducts only
        // when the box is ticked again.
        Type(s->txtDefaultValue(3), "3500");
        QTest::mouseClick(s->chkOverRideWithDefaults(3), Qt::LeftButton);
        QCOMPARE(g.Vt[10], 3000.0f);
        QTest::mouseClick(s->chkOverRideWithDefaults(3), Qt::LeftButton);
        QCOMPARE(g.Vt[10], 3500.0f);
        QCOMPARE(s->txtDefaultValue(3)->text(), QString("3,500"));  // refreshed
    }

    // File > Open on this screen: the boxes show the project opened (they
    // had kept the 4,000 fpm and 5,000 ft of the one before), no over-write
    // box stays ticked, and ticking the velocity's gives every duct the
    // velocity its box shows.
    void afterItsOwnOpenTheBoxesShowTheProjectOpened() {
        DefaultsFixture f;
        g.Vt[0] = g.DefaultTargetVelocity = 3000;
        g.Altitude = 0;
        const std::string other = f.folder().toStdString() + "/other.seg";
        QVERIFY(OpenOrSaveFile(kTrue, other, ".SEG"));
        g.Vt[0] = g.DefaultTargetVelocity = 4000;
        g.Altitude = 5000;
        DefaultsScreen* s = f.Show();
        QCOMPARE(s->txtDefaultValue(3)->text().trimmed(), QString("4,000"));
        QCOMPARE(s->txtDefaultValue(13)->text().trimmed(), QString("5,000"));
        QTest::mouseClick(s->chkOverRideWithDefaults(3), Qt::LeftButton);
        QCOMPARE(g.Vt[10], 4000.0f);

        f.ui.openFiles = {other};
        f.ui.answers = {vbNo};  // the project before is not saved
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, other);
        QCOMPARE(s->txtDefaultValue(3)->text().trimmed(), QString("3,000"));
        QCOMPARE(s->txtDefaultValue(13)->text().trimmed(), QString("0"));
        QVERIFY(!s->chkOverRideWithDefaults(3)->isChecked());

        g.Vt[10] = 2000;
        QTest::mouseClick(s->chkOverRideWithDefaults(3), Qt::LeftButton);
        QCOMPARE(g.Vt[10], 3000.0f);
    }

    // A default lateral angle typed and saved comes back with its project:
    // in a program just started (the store as at start-up, 45 degrees) the
    // project opened shows 12 and its defaults row holds 12 (the file's
    // angle had been left unread, and 45 shown).
    void theLateralAngleSavedComesBackOnOpen() {
        QTemporaryDir keep;
        const std::string path = keep.path().toStdString() + "/angle.seg";
        {
            DefaultsFixture f;
            DefaultsScreen* s = f.Show();
            Type(s->txtDefaultValue(12), "12");
            QCOMPARE(g.LateralAngle[0], 12.0f);
            QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        }
        ShellFixture fresh;
        QCOMPARE(g.LateralAngle[0], 45.0f);
        QVERIFY(OpenProjectFile(path));
        QCOMPARE(g.LateralAngle[0], 12.0f);
        QCOMPARE(g.DefaultLateralAngle, 12.0f);
        auto* s = qobject_cast<DefaultsScreen*>(ShowAsRunning("frmDefaults"));
        QVERIFY(s);
        QCOMPARE(s->txtDefaultValue(12)->text().trimmed(), QString("12."));  // its mask "###.#"
    }

    // The over-write box copies the default airflow into every hood: one of
    // 0 would have had each hood prepared anew with the default temperature
    // and humidity. The entry is refused as the airflow tables refuse it.
    void aDefaultAirflowThatIsNoNumberIsRefused() {
        const char* const entries[] = {"abc", "", "0", "-800"};
        for (const char* typed : entries) {
            DefaultsFixture f;
            g.Tdb[30] = 104;
            g.H2O[30] = 0.0387f;
            DefaultsScreen* s = f.Show();
            const Single airflow = g.DefaultMinimumAirflow;
            QLineEdit* box = s->txtDefaultValue(0);
            const QString before = box->text();
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(g.DefaultMinimumAirflow, airflow);
            QCOMPARE(box->text(), before);
            QCOMPARE(f.ui.messages.size(), size_t(1));
            const std::string why = *typed == 0 || std::string(typed) == "abc"
                                        ? "\"" + std::string(typed) + "\" is not a number."
                                        : std::string("The airflow must be more than 0.");
            QCOMPARE(QString::fromStdString(f.ui.lastMessage()),
                     QString::fromStdString(why + " Nothing was stored: the default airflow stays as it was."));

            QTest::mouseClick(s->chkOverRideWithDefaults(0), Qt::LeftButton);
            ComputeSystem();
            QCOMPARE(g.Qinput[30], airflow);
            QCOMPARE(g.Tdb[30], 104.0f);
            QCOMPARE(g.H2O[30], 0.0387f);
        }
    }

    void aDefaultThatIsNoNumberIsRefused() {
        struct Case {
            int index;
            const char* typed;
            const char* name;  // "" when the entry is taken
            Single* where;
            Single stored;  // after the entry
        };
        const Case cases[] = {
            {1, "abc", "the default temperature", &g.Tdb[0], 70},
            {1, "", "the default temperature", &g.Tdb[0], 70},
            {1, "-10", "", &g.Tdb[0], -10},  // the temperature keeps its sign
            {2, "x", "the building pressure", &g.NegativePressureInBuilding, 0},
            {3, "o.6", "the default target velocity", &g.Vt[0], 3000},
            {4, "1,5", "the default hood entry coefficient", &g.Fhood[0], 1.25f},
            {6, "1.5.2", "the default humidity ratio", &g.H2O[0], 0.008f},
            {7, "2 ft", "the default duct length", &g.Length[0], 0},
            {13, "1e", "the altitude", &g.Altitude, 0},
            // A power of ten as the program writes one is a number.
            {13, "1e3", "", &g.Altitude, 1000},
        };
        for (const Case& c : cases) {
            DefaultsFixture f;
            g.Tdb[0] = 70;
            g.H2O[0] = 0.008f;
            g.Length[0] = 0;
            g.Altitude = 0;
            g.NegativePressureInBuilding = 0;
            g.Tdb[30] = 104;
            DefaultsScreen* s = f.Show();
            QLineEdit* box = s->txtDefaultValue(c.index);
            const QString before = box->text();
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, c.typed);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(*c.where, c.stored);
            if (*c.name == 0) {
                QVERIFY2(f.ui.messages.empty(), c.typed);
                QCOMPARE(box->text(), QString::fromLatin1(c.typed));
                continue;
            }
            QCOMPARE(box->text(), before);
            QCOMPARE(f.ui.messages.size(), size_t(1));
            QCOMPARE(QString::fromStdString(f.ui.lastMessage()),
                     QString::fromStdString("\"" + std::string(c.typed) + "\" is not a number. Nothing was stored: " +
                                            c.name + " stays as it was."));
        }

        // A refused temperature never reaches the ducts through its over-write box.
        DefaultsFixture f;
        g.Tdb[0] = 70;
        g.Tdb[30] = 104;
        DefaultsScreen* s = f.Show();
        Type(s->txtDefaultValue(1), "abc");
        QTest::mouseClick(s->chkOverRideWithDefaults(1), Qt::LeftButton);
        QCOMPARE(g.Tdb[30], 70.0f);
        QCOMPARE(s->txtDefaultValue(1)->text(), QString::fromStdString(FnDefaultText(1)));
    }

    void roughnessAndAirflowBasisFromTheirMenus() {
        DefaultsFixture f;
        DefaultsScreen* s = f.Show();
        Choose(s, "mnuRoughnessChoice(9)");
        QCOMPARE(g.Roughness[0], g.RoughnessValues[9]);
        for (int k = 0; k <= 15; ++k) QCOMPARE(menus::Item(*s, "mnuRoughnessChoice", k)->isChecked(), k == 9);
        QCOMPARE(s->button("cmdToggleRoughness")->text(), QString::fromStdString(g.RoughnessNames[9]));

        QCOMPARE(menus::Menu(*s, "mnuRoughness")->title(), QString("Roughness"));
        QMenu* basis = menus::Menu(*s, "mnuAirflowChoice");
        QCOMPARE(basis->title(), QString("Basis of airflow inputs"));
        // The menu closes before its item runs: the button shows the basis
        // chosen at once (it had read "dry air at NTP" until Refresh).
        emit basis->aboutToHide();
        Choose(s, "mnuQchoice(2)");
        QCOMPARE(g.Qinputbasis[0], Int(2));
        QCOMPARE(s->button("cmdAirflowBasedOn")->text(), QString("Q in duct"));
    }

    // The roughness classes by their roughness in the unit system shown and
    // their names, an "&" in a name shown as itself: in the menu, where it
    // had read "loose wire _fabric flexible", and on the button, where it
    // marks no access key.
    void roughnessClassesReadAsTheirNamesInTheUnitsShown() {
        DefaultsFixture f;
        DefaultsScreen* s = f.Show();
        QAction* rough = menus::Item(*s, "mnuRoughnessChoice", 11);
        QCOMPARE(rough->iconText(), QString("0.01: \triveted steel / spray-coated fiberglass lining / loose wire & fabric flexible"));
        QCOMPARE(menus::Item(*s, "mnuRoughnessChoice", 6)->iconText(),
                 QString("0.0004: \tasphalted cast iron / used galvanized with 4' joints"));
        Choose(s, "mnuRoughnessChoice(11)");
        QCOMPARE(s->button("cmdToggleRoughness")->text(),
                 QString("riveted steel / spray-coated fiberglass lining / loose wire & fabric flexible"));
        QVERIFY(s->button("cmdToggleRoughness")->shortcut().isEmpty());

        // 0.01 ft is 3.048 mm, 0.0004 ft 0.12192 mm.
        Choose(s, "mnuUnitChoices(1)");
        QCOMPARE(rough->iconText(), QString("3.048: \triveted steel / spray-coated fiberglass lining / loose wire & fabric flexible"));
        QCOMPARE(menus::Item(*s, "mnuRoughnessChoice", 6)->iconText(),
                 QString("0.12192: \tasphalted cast iron / used galvanized with 4' joints"));
        QVERIFY(rough->isChecked());
        Choose(s, "mnuUnitChoices(0)");
        QCOMPARE(menus::Item(*s, "mnuRoughnessChoice", 6)->iconText(),
                 QString("0.0004: \tasphalted cast iron / used galvanized with 4' joints"));
    }

    void theGaugeFollowsTheSlider() {
        DefaultsFixture f;
        DefaultsScreen* s = f.Show();
        const Int before = g.Ga[0];
        s->HScrollGauge()->setFocus();
        QTest::keyClick(s->HScrollGauge(), Qt::Key_Right);
        QCOMPARE(std::abs(g.Ga[0] - before), 1);
        QCOMPARE(g.Ga[0], Int(s->HScrollGauge()->value()));
        QCOMPARE(g.DefaultGauge, g.Ga[0]);
        QCOMPARE(s->lblGauge()->text(), QString::fromStdString(FnGaugeText(g.Ga[0])));
    }

    void buttonsOpenTheTablesOverTheScreenAndSwitchToTheOthers() {
        DefaultsFixture f;
        DefaultsScreen* s = f.Show();
        for (const char* table : {"cmdVtTables", "cmdFelbowTableValues", "cmdFelbowValues"}) {
            const std::string previous = PreviousForm().name;
            QTest::mouseClick(s->button(table), Qt::LeftButton);
            QVERIFY(s->isVisible());
            QCOMPARE(PreviousForm().name, previous);  // no change of screen
        }
        QVERIFY(Reg().Find("frmVt")->isVisible());
        QVERIFY(Reg().Find("frmFhoodTables")->isVisible());
        QVERIFY(Reg().Find("frmFelTables")->isVisible());

        QTest::mouseClick(s->button("cmdGetAltitude"), Qt::LeftButton);
        QCOMPARE(FrontName(), std::string("frmAltitudes"));
        QCOMPARE(Reg().Find("frmAltitudes")->returnItem()->text(), QString("Return to Defaults"));
        Choose(Reg().Find("frmAltitudes"), "mnuReturnToPreviousForm");
        QCOMPARE(FrontName(), std::string("frmDefaults"));

        s = qobject_cast<DefaultsScreen*>(Reg().Find("frmDefaults"));
        g.CurrentId = 639;
        QTest::mouseClick(s->button("cmdGetAirflow"), Qt::LeftButton);
        QCOMPARE(FrontName(), std::string("frmGetAirflow"));
        QCOMPARE(g.CurrentId, Int(0));
    }

    void helpTablesAndTopics() {
        DefaultsFixture f;
        DefaultsScreen* s = f.Show();
        Choose(s, "mnuHelpStuff(14)");
        QCOMPARE(FrontName(), std::string("frmAltitudes"));
        QVERIFY(s->isVisible());
        Choose(s, "mnuHelpStuff(0)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(testing::ListedTopics(testing::LoadedHelp()).size(), 12);
        QCOMPARE(g.HelpTitle[3], std::string());
        QCOMPARE(g.HelpTitle[15], std::string("Building pressure"));
        QVERIFY(g.HelpText[0].find("Note that you cannot 'undo' changes made when you check the 'OverRide' box.") !=
                std::string::npos);
    }

    // An altitude of -1E+30 ft (a project that cannot be computed): its box
    // shows the value whole, widened past its designed width as far as its
    // caption and the group's edge leave room, its unit beside it (it had
    // read "00000000", the last digits of the number scrolled into view).
    // The same typed back is a number outside the altitude's range, refused
    // with the range (it had read "is not a number"), and the box shows the
    // altitude that stays; so is a value too large to store. With
    // TARMELO_SCREENSHOTS naming a folder, a picture of the screen.
    void aValueLongerThanItsBoxShowsWholeAndTypedBackGetsTheRange_data() {
        QTest::addColumn<bool>("si");
        QTest::newRow("inch-pound") << false;
        QTest::newRow("S.I.") << true;
    }
    void aValueLongerThanItsBoxShowsWholeAndTypedBackGetsTheRange() {
        QFETCH(bool, si);
        DefaultsFixture f;
        g.Altitude = -1e30f;
        SetUnitSystem(si);
        DefaultsScreen* s = f.Show();
        QCoreApplication::processEvents();
        QLineEdit* box = s->txtDefaultValue(13);
        QLabel* unit = s->lblDefaultUnits(14);
        QLabel* caption = s->findChild<QLabel*>("lblDefaults(13)");
        QVERIFY(box && unit && caption);
        // 7 significant digits of -1E+30 ft, or of -3.048E+29 m.
        const QString whole = si ? "-304800000000000000000000000000" : "-1000000000000000000000000000000";
        QCOMPARE(box->text(), whole);
        QVERIFY2(box->width() >= platform::WidthToShowWhole(box, whole),
                 qPrintable(QString("%1 < %2").arg(box->width()).arg(platform::WidthToShowWhole(box, whole))));
        QCOMPARE(unit->text(), QString(si ? "m" : "ft"));
        // Caption, box and unit side by side, all within the group.
        const QRect group = box->parentWidget()->rect();
        QVERIFY(caption->geometry().left() + caption->sizeHint().width() <= box->geometry().left());
        QVERIFY(box->geometry().right() < unit->geometry().left());
        QVERIFY(unit->geometry().left() + unit->fontMetrics().horizontalAdvance(unit->text()) < group.right());
        if (const QString folder = qEnvironmentVariable("TARMELO_SCREENSHOTS"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            s->grab().save(folder + QString("/frmDefaults-altitude-1E+30-%1.png").arg(si ? "si" : "inch-pound"));
        }

        struct Typed {
            const char* text;
            const char* message;
        };
        const std::string range = si ? "The altitude must be more than -304.8 and less than 5486.4 m. \""
                                     : "The altitude must be more than -1000 and less than 18000 ft. \"";
        const Typed typed[] = {
            {"-1E+30", "-1E+30\" was not stored; the default stays as it was."},
            {"1e30", "1e30\" was not stored; the default stays as it was."},
        };
        for (const Typed& t : typed) {
            f.ui.clear();
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, t.text);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(g.Altitude, -1e30f);
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            QCOMPARE(f.ui.lastMessage(), range + t.message);
            QCOMPARE(box->text(), whole);
        }
        // Beyond any stored value: too large a number.
        f.ui.clear();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "-1E+39");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.ui.lastMessage(),
                 std::string("\"-1E+39\" is too large a number. Nothing was stored: the altitude stays as it was."));
        // A sound altitude typed: stored, and the box back to its own width.
        f.ui.clear();
        const QRect designed = s->txtDefaultValue(2)->geometry();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "500");
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(g.Altitude, si ? static_cast<Single>(500.0 / double(0.3048f)) : 500.0f);
        QTest::mouseClick(s->button("cmdRefresh(0)"), Qt::LeftButton);
        QCOMPARE(box->geometry().width(), designed.width());
    }
};

TARMELO_TEST_MAIN(DefaultsTest)
#include "defaults_test.moc"
