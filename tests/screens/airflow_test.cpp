// The airflow and psychrometrics screen: the defaults row and the branch
// rows of its table, each psychrometric input pair typed in both unit
// systems, airflows typed (the defaults row's included), values beyond their
// limits stored and flagged, entries refused, the airflow basis and the four
// airflows at an elevation, the frames on the defaults, the timer, and
// loading that takes the humidity ratio as given; the table of the project
// now open, and an entry that the timer leaves as typed.
#include <QGroupBox>
#include "support/test_main.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <QTemporaryDir>
#include <QFile>

#include "engine/density.h"
#include "engine/entrycheck.h"
#include "engine/psychro.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "model/errors.h"
#include "model/temperature.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/grid.h"
#include "reports/output_tables.h"
#include "reports/report_sources.h"
#include "screens/ducts/duct_size_screen.h"
#include "screens/hoods/airflow_screen.h"
#include "support/grid_user.h"
#include "support/box_user.h"
#include "support/controls.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/project_file_text.h"
#include "support/schematic_fixture.h"
#include "support/project_files.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"
#include "support/txs_file.h"
#include "support/uncomputable_when.h"

using namespace tml;
using tml::testing::FailingRecompute;
using tml::testing::Choose;
using tml::testing::ClickCell;
using tml::testing::FrontName;
using tml::testing::PickInCell;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TypeInCell;

namespace {

// Table columns.
constexpr int kQinput = 2, kBasis = 3, kTdb = 4, kTwb = 5, kTdew = 6, kRelHum = 7, kH2O = 8, kEnthalpy = 9;
// Rows: 1 the defaults, 2 to 5 the hoods 10, 20, 30, 40.
constexpr int kDefaultsRow = 1, kHood10 = 2;

AirflowScreen* Open(Int active, const std::function<void()>& before = {}) {
    testing::BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
    g.CurrentId = active;
    if (before) before();
    return qobject_cast<AirflowScreen*>(ShowAsRunning("frmGetAirflow"));
}

QString Shown(float value, int width, Int unitKind, bool withUnit = false) {
    return QString::fromStdString(FnFormatValue(value, width, unitKind, withUnit));
}

// The IDs of the table's duct rows, top down.
QStringList RowIds(const platform::Grid* grid) {
    QStringList ids;
    for (int r = kHood10; r < grid->Rows(); ++r) ids << grid->Text(r, 0).trimmed();
    return ids;
}

// Opens a project file through the screen's own File > Open, as the user does.
void OpenThroughMenu(ShellFixture& f, AirflowScreen* s, const std::string& path) {
    f.ui.openFiles = {path};
    Choose(s, "mnuFileOpen");
    QCoreApplication::sendPostedEvents();
    QCOMPARE(g.CurrentFileName, path);
}

// A tick of the screen's timer, as the time passing gives it.
void Tick(AirflowScreen* s) { testing::Tick(s->Timer1()); }

}  // namespace

class AirflowTest : public QObject {
    Q_OBJECT
private slots:
    void tableListsTheDefaultsAndTheBranchDucts() {
        ShellFixture f;
        AirflowScreen* s = Open(20, [] { g.PsychInputPair[20] = 3; });
        QCOMPARE(s->caption(), std::string("Airflow and psychrometrics_Tm"));
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Rows(), 6);
        QCOMPARE(grid->Text(0, kBasis), QString("Type of Q"));
        // The defaults row: ID 0, its words whole in one cell (they had been
        // split over two, "Default" | "t values").
        QCOMPARE(grid->Text(kDefaultsRow, 0), QString(" 0"));
        QCOMPARE(grid->Text(kDefaultsRow, 1), QString("Default values"));
        QVERIFY(grid->View()->fontMetrics().horizontalAdvance("Default values") < grid->ColPixels(1));
        QCOMPARE(grid->Text(kDefaultsRow, kQinput), Shown(g.DefaultMinimumAirflow, 6, 6));
        QCOMPARE(grid->Text(kHood10, 0), QString(" 10"));
        QCOMPARE(grid->Text(5, 0), QString(" 40"));
        QCOMPARE(grid->Text(kHood10, kBasis), QString::fromStdString(FnQinputBasisTextForId(10)));
        QCOMPARE(grid->Text(kHood10, kTdb), Shown(g.Tdb[10], 5, 20));
        QCOMPARE(s->fraOtherInputs()->title(), QString("Values for duct 20"));
        QVERIFY(s->cmdAirflowBasedOn()->isVisibleTo(s));
        QVERIFY(!s->Timer1()->isActive());
        QCOMPARE(s->Timer1()->interval(), 1000);
        QVERIFY(s->lblQvalues(2)->text().endsWith("cfm"));
        QVERIFY(!s->lblQvalues(0)->text().endsWith("cfm"));
    }

    // The humidity is given as a relative humidity or a humidity ratio
    // beside the dry bulb; wet bulb, dew point and enthalpy follow from
    // them (the psychrometric state's own tests cover those pairs).
    void eachInputPairReproducesTheTypedValues() {
        struct Case {
            int column;
            const char* typed;    // after a dry bulb of 100 F
            const char* typedSI;  // after a dry bulb of 40 C
            Int pair;
        };
        const Case cases[] = {{kH2O, "0.012", "0.012", 4}, {kRelHum, "40", "40", 3}};
        for (bool si : {false, true}) {
            for (const Case& c : cases) {
                ShellFixture f;
                AirflowScreen* s = Open(10);
                g.SIUnits = si ? kTrue : kFalse;
                platform::Grid* grid = s->vsGridTable();
                const QString tdb = si ? "40" : "100";
                const char* typedText = si ? c.typedSI : c.typed;
                TypeInCell(grid, kHood10, kTdb, tdb);
                TypeInCell(grid, kHood10, c.column, typedText);
                QCOMPARE(g.PsychInputPair[10], c.pair);
                // The row shows the typed values again.
                QCOMPARE(grid->Text(kHood10, kTdb), Shown(g.Tdb[10], 5, 20));
                QCOMPARE(grid->Text(kHood10, kTdb).toDouble(), tdb.toDouble());
                const QString shownText = grid->Text(kHood10, c.column);
                const double shown = shownText.toDouble();
                const double typed = QString(typedText).toDouble();
                // Within half a unit of the last digit shown.
                const int decimals = shownText.contains('.') ? int(shownText.size() - shownText.indexOf('.') - 1) : 0;
                QVERIFY2(std::fabs(shown - typed) <= 0.5 * std::pow(10.0, -decimals) + 1e-9,
                         qPrintable(QString("column %1 %2: typed %3, shown %4")
                                        .arg(c.column)
                                        .arg(si ? "S.I." : "in-lb")
                                        .arg(typedText)
                                        .arg(grid->Text(kHood10, c.column))));
                // The values that follow show on the labels.
                QCOMPARE(s->lblPsychValues(1)->text(), Shown(g.Twb[10], 6, 20));
                QCOMPARE(s->lblPsychValues(2)->text(), Shown(g.Tdew[10], 6, 20));
                QCOMPARE(s->lblPsychValues(5)->text(), Shown(g.Enthalpy[10], 6, 11));
            }
        }
    }

    // The enthalpy an S.I. chart gives: dry air and water counted from 0 C,
    // 1.006 t + W (2501 + 1.86 t) kJ/kg; in inch-pound from 0 F, 0.24 t +
    // W (1061 + 0.444 t) Btu/lb. 21.1 C (69.98 F) at W 0.008: 41.55 kJ/kg
    // and 25.53 Btu/lb (59.4 kJ/kg, converted without the datum).
    void enthalpyReadsOnTheDatumOfItsUnitSystem() {
        struct Case {
            bool si;
            const char* tdb;
            double t;  // as typed
            const char* unit;
        };
        const Case cases[] = {{true, "21.1", 21.1, "kJ/Kg"}, {false, "69.98", 69.98, "Btu/lb"}};
        for (const Case& c : cases) {
            ShellFixture f;
            AirflowScreen* s = Open(10, [&c] { g.SIUnits = c.si ? kTrue : kFalse; });
            platform::Grid* grid = s->vsGridTable();
            TypeInCell(grid, kHood10, kTdb, c.tdb);
            TypeInCell(grid, kHood10, kH2O, "0.008");
            const double w = 0.008;
            const double chart = c.si ? 1.006 * c.t + w * (2501 + 1.86 * c.t) : 0.24 * c.t + w * (1061 + 0.444 * c.t);
            const QString shown = s->lblPsychValues(5)->text();
            QVERIFY2(std::fabs(shown.toDouble() - chart) < 0.05, qPrintable(shown + " against " + QString::number(chart)));
            QCOMPARE(s->lblUnits(5)->text(), QString(c.unit));
        }
    }

    void wetBulbDewPointAndEnthalpyAreNeitherSeenNorEdited() {
        ShellFixture f;
        AirflowScreen* s = Open(10);
        platform::Grid* grid = s->vsGridTable();
        for (int c : {kTwb, kTdew, kEnthalpy}) {
            QVERIFY(grid->ColHidden(c));
            QVERIFY(!grid->CellEditable(kHood10, c));
            QVERIFY(!grid->CellEditable(kDefaultsRow, c));
        }
        for (int c : {kQinput, kBasis, kTdb, kRelHum, kH2O}) QVERIFY(!grid->ColHidden(c));
        // The report's copy of the table leaves them out too.
        QCOMPARE(grid->Snapshot().columns.size(), std::size_t(7));
    }

    void typedAirflows() {
        ShellFixture f;
        AirflowScreen* s = Open(10);
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, kHood10, kQinput, "123456");
        QCOMPARE(g.Qinput[10], 123456.0f);
        TypeInCell(grid, kHood10, kQinput, "2,500");
        QCOMPARE(g.Qinput[10], 2500.0f);
        TypeInCell(grid, kHood10, kQinput, "12");
        QCOMPARE(g.Qinput[10], 12.0f);
        QVERIFY(grid->ToolTipText().startsWith("Duct 10: minimum airflow "));
        TypeInCell(grid, kHood10, kTdb, "-5");
        QCOMPARE(g.Tdb[10], -5.0f);

        // The defaults row takes its airflow as the default it shows.
        TypeInCell(grid, kDefaultsRow, kQinput, "1500");
        QCOMPARE(g.DefaultMinimumAirflow, 1500.0f);
        QCOMPARE(FnValueOfVariableNo(301, 0), 1500.0f);
        QCOMPARE(grid->Text(kDefaultsRow, kQinput), Shown(1500, 6, 6));
        // A relative humidity there is the defaults' input.
        TypeInCell(grid, kDefaultsRow, kRelHum, "60");
        QCOMPARE(g.RelHum[0], 60.0f);
        QCOMPARE(g.PsychInputPair[0], Int(3));
        QCOMPARE(g.DefaultHumidityRatio, g.H2O[0]);
        QCOMPARE(s->Timer1()->interval(), 5000);
        QVERIFY(!s->Timer1()->isActive());
    }

    // A slip in an entry ("abc", "1.2k", "1.5.2", "1,5", an emptied cell, an
    // airflow of 0, a minus sign) is refused with a message and stores
    // nothing: the hood
    // keeps its airflow, and the recomputations that follow keep the air
    // state typed for it (an airflow of 0 had the hood prepared anew, with
    // the default airflow, 70 F and the default humidity ratio).
    void anEntryThatIsNoNumberStoresNothing() {
        struct Case {
            int column;
            const char* typed;
            const char* message;
        };
        const Case cases[] = {
            {kQinput, "abc", "\"abc\" is not a number. Nothing was stored: Qinput of duct 30 stays as it was."},
            {kQinput, "1.2k", "\"1.2k\" is not a number. Nothing was stored: Qinput of duct 30 stays as it was."},
            {kQinput, "1,5", "\"1,5\" is not a number. Nothing was stored: Qinput of duct 30 stays as it was."},
            {kQinput, "", "\"\" is not a number. Nothing was stored: Qinput of duct 30 stays as it was."},
            {kQinput, "0", "The airflow must be more than 0. Nothing was stored: Qinput of duct 30 stays as it was."},
            {kQinput, "-800", "The airflow must be more than 0. Nothing was stored: Qinput of duct 30 stays as it was."},
            {kTdb, "1.5.2", "\"1.5.2\" is not a number. Nothing was stored: Tdb of duct 30 stays as it was."},
            {kRelHum, "", "\"\" is not a number. Nothing was stored: Rel.Hum. of duct 30 stays as it was."},
            {kH2O, "o.01", "\"o.01\" is not a number. Nothing was stored: MassRat. of duct 30 stays as it was."},
            // A minus sign where the quantity cannot be negative.
            {kRelHum, "-5", "Rel.Hum. of duct 30 cannot be negative. \"-5\" was not stored; it stays as it was."},
            {kH2O, "-0.01", "MassRat. of duct 30 cannot be negative. \"-0.01\" was not stored; it stays as it was."},
        };
        constexpr int kHood30 = kHood10 + 2;
        for (const Case& c : cases) {
            ShellFixture f;
            AirflowScreen* s = Open(30);
            platform::Grid* grid = s->vsGridTable();
            TypeInCell(grid, kHood30, kQinput, "1200");
            TypeInCell(grid, kHood30, kTdb, "104");
            TypeInCell(grid, kHood30, kRelHum, "80");
            const float h2o = g.H2O[30];
            QVERIFY(h2o > 0.03f);  // 104 F at 80 %: about 0.0387
            const QString before = grid->Text(kHood30, c.column);
            f.ui.messages.clear();

            TypeInCell(grid, kHood30, c.column, c.typed);
            QCOMPARE(int(f.ui.messages.size()), 1);
            QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt), QString(c.message));
            QCOMPARE(grid->Text(kHood30, c.column), before);
            QCOMPARE(g.Qinput[30], 1200.0f);
            QCOMPARE(g.Tdb[30], 104.0f);
            QCOMPARE(g.H2O[30], h2o);

            // The next recomputations keep all of it.
            QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
            testing::Tick(s->Timer1());
            ComputeSystem();
            QCOMPARE(g.Qinput[30], 1200.0f);
            QCOMPARE(g.Tdb[30], 104.0f);
            QCOMPARE(g.H2O[30], h2o);
            QCOMPARE(g.Qdry[30], 1200.0f);
        }

        // The defaults row refuses alike.
        ShellFixture f;
        AirflowScreen* s = Open(10);
        const float airflow = g.DefaultMinimumAirflow;
        TypeInCell(s->vsGridTable(), kDefaultsRow, kQinput, "x");
        QCOMPARE(g.DefaultMinimumAirflow, airflow);
        QCOMPARE(int(f.ui.messages.size()), 1);
        QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt),
                 QString("\"x\" is not a number. Nothing was stored: Qinput of the defaults stays as it was."));
    }

    // A value outside its variable's limits is stored and flagged: the
    // temperature and humidity cells in the verdict's colours, every verdict
    // in the tool tip. The temperature is held to -50..475 F, and a humidity
    // ratio above the temperature's maximum is replaced by 0.99 of it with a
    // message (each had been refused, like an airflow beyond 999999 cfm or
    // below 0.01 cfm).
    void beyondItsLimitsAValueIsStoredAndFlagged() {
        constexpr int kHood30 = kHood10 + 2;
        const QColor white(Qt::white), red(Qt::red), black(Qt::black);
        // 104 F: a maximum humidity ratio of 0.999 of saturation (0.053).
        const float cap = 0.999f * FnSaturationHumidityRatio(104);
        QVERIFY(std::fabs(cap - 0.052947f) < 1e-6f);
        struct Case {
            bool si;
            int row, column;
            const char* typed;
            float (*stored)();
            float expected;
            bool coloured;  // the cell takes the verdict's colours
            QColor fore, back;
            const char* toolTip;
            const char* message;  // how the message begins; "" for none
        };
        const Case cases[] = {
            {false, kHood30, kTdb, "500", [] { return g.Tdb[30]; }, 475, true, red, white,
             "Duct 30: duct temperature exceeds typical: 175 F", ""},
            // At -50 F the duct's humidity ratio is above the maximum: it is
            // replaced, with the message.
            {false, kHood30, kTdb, "-60", [] { return g.Tdb[30]; }, -50, true, red, white,
             "Duct 30: duct temperature less than typical: 33.0 F", "Humidity mass ratio value of  .0"},
            {true, kHood30, kTdb, "260", [] { return g.Tdb[30]; }, 475, true, red, white,  // 500 F
             "Duct 30: duct temperature exceeds typical: 79.4 C", ""},
            {false, kHood30, kRelHum, "101", [] { return g.RelHum[30]; }, 100, true, white, red,
             "Duct 30: relative humidity must NOT exceed 100", ""},
            {false, kHood30, kH2O, "0.5", [] { return g.H2O[30]; }, 0.99f * cap, true, red, white,
             "Duct 30: humidity mass ratio exceeds typical: ",
             "Humidity mass ratio value of  .5 exceeds maximum allowed input of  .052947 for this temperature. "
             "Tarmelo will substitute the maximum allowed value for your input."},
            {false, kHood30, kQinput, "12345678", [] { return g.Qinput[30]; }, 12345678.0f, false, black, white,
             "Duct 30: minimum airflow must NOT exceed 999999 cfm", ""},
            {false, kHood30, kQinput, "0.005", [] { return g.Qinput[30]; }, 0.005f, false, black, white,
             "Duct 30: minimum airflow must exceed ", ""},
            // The defaults row's airflow is every new hood's, judged as a hood's.
            {false, kDefaultsRow, kQinput, "99999999", [] { return g.DefaultMinimumAirflow; }, 99999999.0f, false, black,
             white, "Duct 0: minimum airflow must NOT exceed 999999 cfm", ""},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            AirflowScreen* s = Open(30);
            platform::Grid* grid = s->vsGridTable();
            TypeInCell(grid, kHood30, kTdb, "104");
            TypeInCell(grid, kHood30, kRelHum, "80");
            if (c.si) Choose(s, "mnuUnitChoices(1)");
            const QColor fore = grid->CellForeColour(c.row, c.column), back = grid->CellBackColour(c.row, c.column);
            f.ui.clear();
            TypeInCell(grid, c.row, c.column, c.typed);
            QVERIFY2(std::fabs(c.stored() - c.expected) <= 1e-5f * std::fabs(c.expected),
                     qPrintable(QString("%1: %2").arg(c.typed).arg(c.stored())));
            QVERIFY2(grid->ToolTipText().startsWith(c.toolTip), qPrintable(grid->ToolTipText()));
            QCOMPARE(grid->CellForeColour(c.row, c.column), c.coloured ? c.fore : fore);
            QCOMPARE(grid->CellBackColour(c.row, c.column), c.coloured ? c.back : back);
            if (*c.message == 0) {
                QVERIFY2(f.ui.messages.empty(), c.typed);
            } else {
                QCOMPARE(f.ui.messages.size(), std::size_t(1));
                QVERIFY2(QString::fromStdString(f.ui.lastMessage()).startsWith(c.message), f.ui.lastMessage().c_str());
            }
            // Stored, not refused: the next recomputation keeps it.
            ComputeSystem();
            QVERIFY2(std::fabs(c.stored() - c.expected) <= 1e-5f * std::fabs(c.expected), c.typed);
        }
    }

    // Every entry of the table, on a duct's row and on the defaults', is
    // refused when the system cannot be computed with it: the value from
    // before stays, the message says why, and the next recomputation
    // succeeds.
    void anEntryTheSystemCannotBeComputedWithIsRefused() {
        struct Case {
            int row, column;
            const char* typed;
            const char* what;
        };
        const Case cases[] = {
            {kHood10, kQinput, "12345678", "Qinput of duct 10"}, {kHood10, kBasis, "ME", "Type of Q of duct 10"},
            {kHood10, kTdb, "500", "Tdb of duct 10"},            {kHood10, kRelHum, "101", "Rel.Hum. of duct 10"},
            {kHood10, kH2O, "0.04", "MassRat. of duct 10"},     {kDefaultsRow, kQinput, "5", "Qinput of the defaults"},
            {kDefaultsRow, kTdb, "-60", "Tdb of the defaults"},  {kDefaultsRow, kRelHum, "30", "Rel.Hum. of the defaults"},
            {kDefaultsRow, kH2O, "0.02", "MassRat. of the defaults"},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            AirflowScreen* s = Open(10);
            platform::Grid* grid = s->vsGridTable();
            ClickCell(grid, c.row, c.column);
            const QString shown = grid->Text(c.row, c.column);
            FailingRecompute failing;
            f.ui.clear();
            TypeInCell(grid, c.row, c.column, c.typed);
            QVERIFY2(!f.ui.messages.empty(), c.typed);
            QCOMPARE(QString::fromStdString(f.ui.lastMessage()),
                     QString::fromStdString(FnUncomputableMessage(c.typed, c.what, kErrOverflow)));
            QVERIFY2(failing.Unchanged(), c.typed);
            QCOMPARE(grid->Text(c.row, c.column), shown);
            failing.Stop();
            ComputeSystem();  // the model left computes
        }
    }

    // Loading the screen changes no duct's air, nor which humidity value was
    // typed last; a dry bulb typed next keeps the humidity ratio, whichever
    // humidity was typed (a relative humidity became the ratio when it was
    // typed, as the file keeps it), and the relative humidity follows.
    void aDryBulbTypedKeepsTheHumidityRatio() {
        {
            ShellFixture f;
            AirflowScreen* s = Open(20, [] { g.PsychInputPair[10] = 4; });
            platform::Grid* grid = s->vsGridTable();
            TypeInCell(grid, kHood10 + 1, kRelHum, "50");
            QCOMPARE(g.PsychInputPair[20], Int(3));
            QCOMPARE(g.RelHum[20], 50.0f);
            const float ratio = g.H2O[20];
            const float ratio10 = g.H2O[10];
            TypeInCell(grid, kHood10 + 1, kTdb, "90");
            QCoreApplication::sendPostedEvents();
            QCOMPARE(g.H2O[20], ratio);
            QVERIFY(g.RelHum[20] < 30);
            TypeInCell(grid, kHood10, kTdb, "90");
            QCoreApplication::sendPostedEvents();
            QCOMPARE(g.H2O[10], ratio10);
            QVERIFY(g.RelHum[10] < 40);
        }
        // Opened from the defaults screen, on ID 0.
        ShellFixture f;
        Open(0, [] { g.PsychInputPair[0] = 3; });
        QCOMPARE(g.PsychInputPair[0], Int(3));
    }

    void basisCodesGiveTheEngineAirflowsAt5000Feet() {
        ShellFixture f;
        AirflowScreen* s = Open(10);
        g.Altitude = 5000;
        ComputeSystem();
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, kHood10, kQinput, "1000");
        const double ratio = std::pow(1 - 6.73e-6 * 5000, 5.258);  // barometric ratio at 5000 ft
        QVERIFY(std::fabs(g.BarometricRatio - ratio) < 1e-5);

        // Dry air at standard conditions.
        Choose(s, "mnuQchoice(0)");
        QCOMPARE(g.Qinputbasis[10], Int(0));
        QCOMPARE(s->cmdAirflowBasedOn()->text(), QString("dry air at NTP"));
        QCOMPARE(s->lblQvalues(0)->text(), Shown(1000, 5, 6));
        QCOMPARE(s->lblQvalues(1)->text(), Shown(float(1000 / ratio), 5, 6));
        // Air at the site's elevation.
        PickInCell(grid, kHood10, kBasis, "Qaltitude");
        QCOMPARE(g.Qinputbasis[10], Int(1));
        QCOMPARE(s->lblQvalues(1)->text(), Shown(1000, 5, 6));
        QCOMPARE(s->lblQvalues(0)->text(), Shown(float(1000 * ratio), 5, 6));
        // Air in the duct.
        Choose(s, "mnuQchoice(2)");
        QCOMPARE(s->lblQvalues(2)->text(), Shown(1000, 5, 6, true));
        QVERIFY(g.Qdry[10] < 1000 * ratio);  // warm, moist air in the duct
        // Measured velocity: typed as ME.
        const float qdry = g.Qdry[10];
        TypeInCell(grid, kHood10, kBasis, "ME");
        QCOMPARE(g.Qinputbasis[10], Int(3));
        QCOMPARE(grid->Text(kHood10, kBasis), QString("measured velocity"));
        QCOMPARE(g.Qdry[10], qdry);
        TypeInCell(grid, kHood10, kBasis, "xy");
        QCOMPARE(g.Qinputbasis[10], Int(0));
    }

    void theDefaultsShowOnlyTableAndValues() {
        ShellFixture f;
        AirflowScreen* s = Open(10);
        ClickCell(s->vsGridTable(), kDefaultsRow, kTdb);
        QCOMPARE(g.CurrentId, Int(0));
        QCOMPARE(s->fraOtherInputs()->title(), QString("Default values"));
        QVERIFY(!s->fraAirflow()->isVisibleTo(s));
        QVERIFY(!s->fraId()->isVisibleTo(s));
        QVERIFY(!s->cmdEstimateQ()->isVisibleTo(s));
        QCOMPARE(s->vsGridTable()->ToolTipText(), QString("Active Id= 0"));
        ClickCell(s->vsGridTable(), 3, kTdb);
        QCOMPARE(g.CurrentId, Int(20));
        QVERIFY(s->fraAirflow()->isVisibleTo(s));
        QCOMPARE(s->lblDuctType()->text(), QString("Branch  20"));
    }

    // The import loads the schematic screen, whose load makes the duct into
    // the fan active in place of the defaults (also when no file is chosen):
    // the frames and values then describe that duct.
    void anImportOnTheDefaultsShowsTheDuctThenActive() {
        ShellFixture f;
        AirflowScreen* s = Open(10);
        ClickCell(s->vsGridTable(), kDefaultsRow, kTdb);
        QVERIFY(!s->fraAirflow()->isVisibleTo(s));
        f.ui.openFiles = {""};
        Choose(s, "mnuFileImport");
        QCOMPARE(g.CurrentId, Int(639));
        QCOMPARE(FrontName(), std::string("frmGetAirflow"));
        QVERIFY(s->fraAirflow()->isVisibleTo(s));
        QVERIFY(s->fraId()->isVisibleTo(s));
        QVERIFY(s->cmdEstimateQ()->isVisibleTo(s));
        QCOMPARE(s->fraOtherInputs()->title(), QString("Values for duct 639"));
        QCOMPARE(s->lblDuctType()->text(), QString("FanInlet  639"));
    }

    // The table lists the hoods of the project open, with no colours of the
    // project before: after a project of six hoods, a project of four shows
    // no row of hoods 50 and 60, also after
    // Refresh (an airflow typed on such a row had been stored into an ID the
    // project does not use); the six-hood project opened again shows them
    // (they had waited for the screen's next load).
    void theTableListsTheHoodsOfTheProjectOpen() {
        ShellFixture f;
        const testing::ProjectFiles files = testing::SaveSixAndFourHoodProjects(f.folder());
        QVERIFY(OpenProjectFile(files.six));
        g.CurrentId = 10;
        auto* s = qobject_cast<AirflowScreen*>(ShowAsRunning("frmGetAirflow"));
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(RowIds(grid), QStringList({"10", "20", "30", "40", "50", "60"}));
        const QColor plain = grid->CellForeColour(kHood10, kTdb);
        TypeInCell(grid, kHood10, kTdb, "200");  // above the typical 175 F: stored, in red
        QCOMPARE(grid->CellForeColour(kHood10, kTdb), QColor(Qt::red));

        OpenThroughMenu(f, s, files.four);
        QCOMPARE(RowIds(grid), QStringList({"10", "20", "30", "40"}));
        // The verdict on a value of the project before goes with it.
        QCOMPARE(grid->CellForeColour(kHood10, kTdb), plain);
        QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
        QCOMPARE(RowIds(grid), QStringList({"10", "20", "30", "40"}));
        QCOMPARE(grid->Text(kDefaultsRow, 1), QString("Default values"));
        // The last row is hood 40's: what is typed there is its airflow.
        TypeInCell(grid, grid->Rows() - 1, kQinput, "777");
        QCOMPARE(g.Qinput[40], 777.0f);
        QCOMPARE(g.IdInUse[50], kFalse);
        QCOMPARE(g.Qinput[50], 0.0f);

        OpenThroughMenu(f, s, files.six);
        QCOMPARE(RowIds(grid), QStringList({"10", "20", "30", "40", "50", "60"}));
        TypeInCell(grid, grid->Rows() - 1, kQinput, "777");
        QCOMPARE(g.Qinput[60], 777.0f);
        QCOMPARE(grid->Text(grid->Rows() - 1, kQinput), Shown(777, 6, 6));
    }

    // The timer's refill leaves the cell being typed in as typed, and the
    // entry goes on after the tick (the tick had put the stored "70.0" into
    // the open editor, selected, so that the next key typed over it: typing
    // 0 stored a dry bulb of 0 F).
    // (A click in the table stops the timer: the entry is begun from the
    // keyboard, the timer running since Refresh.)
    void theTimerLeavesAnEntryAsTyped() {
        ShellFixture f;
        AirflowScreen* s = Open(10);
        platform::Grid* grid = s->vsGridTable();
        const float before = g.Tdb[10];
        QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
        QTableView* view = grid->View();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(kHood10, kTdb));
        QTest::keyClick(view, Qt::Key_F2);
        QVERIFY(s->Timer1()->isActive());
        auto* editor = testing::OpenEditorOf<QLineEdit>(grid);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "10");
        Tick(s);
        QCOMPARE(editor->text(), QString("10"));
        QVERIFY(editor->isVisible());
        QTest::keyClicks(editor, "4");
        Tick(s);
        QCOMPARE(editor->text(), QString("104"));
        QCOMPARE(g.Tdb[10], before);  // nothing stored while the entry goes on
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(g.Tdb[10], 104.0f);
        QCOMPARE(grid->Text(kHood10, kTdb), Shown(104, 5, 20));
    }

    // A project whose file holds relative humidities the air of its hoods
    // does not have (0 beside a humidity ratio at a dry bulb): the screen's
    // load and its timer derive them into the model, and that is no change
    // of the user's. Opened with the timer running and ticked a while, Open
    // asks nothing; a humidity typed is a change, and Open asks.
    void derivedHumiditiesAreNoChange() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        for (Int id : {Int(0), Int(10), Int(20), Int(30), Int(40)}) g.RelHum[id] = 0;
        const std::string path = f.folder().toStdString() + "/plant.seg";
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        testing::BuildStartUpSystem();
        g.CurrentId = 10;
        auto* s = qobject_cast<AirflowScreen*>(ShowAsRunning("frmGetAirflow"));
        QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
        QVERIFY(s->Timer1()->isActive());
        f.ui.answers = {vbNo};  // the project before is not saved
        OpenThroughMenu(f, s, path);
        QVERIFY(s->Timer1()->isActive());
        for (int tick = 0; tick < 6; ++tick) Tick(s);
        // The screen shows the humidity of the air each hood has: at 70 F
        // and a humidity ratio of 0.008, 51.17 %.
        QCOMPARE(g.Tdb[20], 70.0f);
        QCOMPARE(g.H2O[20], 0.008f);
        QVERIFY2(std::fabs(g.RelHum[20] - 51.17) < 0.01, qPrintable(QString::number(g.RelHum[20])));
        QCOMPARE(s->vsGridTable()->Text(kHood10 + 1, kRelHum), Shown(g.RelHum[20], 5, 0));

        f.ui.clear();
        f.ui.openFiles = {path};
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, path);
        for (const auto& message : f.ui.messages)
            QVERIFY2(message.prompt.rfind("Save changes", 0) != 0, message.prompt.c_str());

        // A relative humidity typed is the user's.
        QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
        TypeInCell(s->vsGridTable(), kHood10, kRelHum, "40");
        QCOMPARE(g.RelHum[10], 40.0f);
        QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
        Tick(s);
        f.ui.clear();
        f.ui.openFiles = {path};
        f.ui.answers = {vbNo};
        Choose(s, "mnuFileOpen");
        QVERIFY(!f.ui.messages.empty());
        QCOMPARE(f.ui.messages[0].prompt, std::string("Save changes to plant.seg?"));
    }

    // The start-up project as saved, the air-cleaning device 630 made active
    // on the schematic and the airflow screen brought up by the user's
    // roads: the device keeps the velocity and velocity pressure the
    // recompute gave it (they had become those of an input airflow of 0
    // worked out for the labels), a save writes the file opened, and the
    // labels show the device's airflow the recompute gave it. In both unit
    // systems.
    void aDeviceLookedAtKeepsItsAirflows() {
        for (bool si : {false, true}) {
            testing::StartUpSchematic sc;
            const std::string path = sc.shell.folder().toStdString() + "/start_up.seg";
            QVERIFY(QFile::copy(TARMELO_TEST_PROJECTS "/history/start_up.seg", QString::fromStdString(path)));
            QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            sc.shell.ui.openFiles = {path};
            sc.shell.ui.answers = {vbNo};
            Choose(sc.screen, "mnuFileOpen");
            QCoreApplication::sendPostedEvents();
            QCOMPARE(g.CurrentFileName, path);
            if (si) Choose(sc.screen, "mnuUnitChoices(1)");
            QCoreApplication::sendPostedEvents();
            sc.screen->DrawTheSchematic();
            const Single vint = g.Vint[630], vp = g.VP[630], qdry = g.Qdry[630];
            const std::string opened = testing::FileASaveWrites();
            QVERIFY(opened.find("630,\"VT=\",3000,3162.2832,0.6184403,") != std::string::npos);

            QVERIFY(sc.Pick(630, {}).shown);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(g.CurrentId, Int(630));
            std::string taken;
            QVERIFY2(testing::GoToScreen("frmGetAirflow", &taken), taken.c_str());
            auto* s = qobject_cast<AirflowScreen*>(Reg().FrontScreen());
            QVERIFY(s);
            QCOMPARE(g.CurrentId, Int(630));
            QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
            Tick(s);
            QCOMPARE(g.Vint[630], vint);
            QCOMPARE(g.VP[630], vp);
            QCOMPARE(g.Qdry[630], qdry);
            QCOMPARE(s->lblQvalues(0)->text(), Shown(qdry, 5, 6));
            const std::string shown = testing::FileASaveWrites();
            QVERIFY2(shown == opened, testing::ProjectFileDifference(opened, shown).c_str());

            sc.shell.ui.clear();
            Choose(s, "mnuFileSave");
            QCoreApplication::sendPostedEvents();
            for (const auto& m : sc.shell.ui.messages)
                QVERIFY2(m.prompt.rfind("Save changes", 0) != 0, m.prompt.c_str());
            QCOMPARE(g.Vint[630], vint);
        }
    }

    // A humidity typed (here the relative humidity) becomes the humidity
    // ratio at once; the air is completed from that ratio, which the file
    // keeps. So after the altitude or a dry bulb changes, the run that typed
    // it and a program just started that opened the file it saved show the
    // same air: the humidity ratio held, the relative humidity following.
    // For the defaults row and for hood 10.
    void aTypedHumidityHoldsAsTheRatioTheFileKeeps() {
        QTemporaryDir folder;
        const std::string saved = folder.path().toStdString() + "/start_up.seg";
        QVERIFY(QFile::copy(TARMELO_TEST_PROJECTS "/history/start_up.seg", QString::fromStdString(saved)));
        QFile::setPermissions(QString::fromStdString(saved), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        struct Air {
            Single w, rh, tdb;
            std::string file;
        };
        enum class Edit { Altitude, DryBulb };
        // The edit, as the user makes it: the defaults screen's altitude
        // 5000 with Enter, or a dry bulb of 90 typed into the row.
        const auto edit = [](Edit e, int row) {
            if (e == Edit::DryBulb) {
                auto* s = qobject_cast<AirflowScreen*>(Reg().FrontScreen());
                TypeInCell(s->vsGridTable(), row, kTdb, "90");
            } else {
                std::string taken;
                QVERIFY2(testing::GoToScreen("frmDefaults", &taken), taken.c_str());
                auto* box = Reg().FrontScreen()->findChild<QLineEdit*>("txtDefaultValue(13)");
                QVERIFY(box);
                testing::EnterInBox(box, "5000");
                QCOMPARE(g.Altitude, 5000.0f);
            }
            QCoreApplication::sendPostedEvents();
        };
        const auto airOf = [](Int id) {
            return Air{g.H2O[id], g.RelHum[id], g.Tdb[id], testing::FileASaveWrites()};
        };
        const struct {
            const char* what;
            int row;
            Int id;
        } rows[] = {{"defaults row", kDefaultsRow, 0}, {"hood 10", kHood10, 10}};
        for (const auto& r : rows) {
            for (Edit e : {Edit::Altitude, Edit::DryBulb}) {
                const QString where = QString("%1, %2").arg(r.what, e == Edit::Altitude ? "altitude" : "dry bulb");
                QFile::remove(QString::fromStdString(saved));
                QVERIFY(QFile::copy(TARMELO_TEST_PROJECTS "/history/start_up.seg", QString::fromStdString(saved)));
                QFile::setPermissions(QString::fromStdString(saved), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                Air typed, edited, reopened;
                {
                    ShellFixture f;
                    AirflowScreen* s = Open(10);
                    f.ui.answers = {vbNo};
                    OpenThroughMenu(f, s, saved);
                    TypeInCell(s->vsGridTable(), r.row, kRelHum, "80");
                    QCoreApplication::sendPostedEvents();
                    QCOMPARE(g.RelHum[r.id], 80.0f);
                    typed = airOf(r.id);
                    f.ui.clear();
                    Choose(s, "mnuFileSave");
                    QCoreApplication::sendPostedEvents();
                    edit(e, r.row);
                    if (QTest::currentTestFailed()) return;
                    edited = airOf(r.id);
                }
                {
                    ShellFixture f;  // a program just started
                    AirflowScreen* s = Open(10);
                    f.ui.answers = {vbNo};
                    OpenThroughMenu(f, s, saved);
                    QVERIFY2(g.H2O[r.id] == typed.w, qPrintable(where));
                    edit(e, r.row);
                    if (QTest::currentTestFailed()) return;
                    reopened = airOf(r.id);
                }
                // The ratio typed holds; the relative humidity follows.
                QVERIFY2(edited.w == typed.w, qPrintable(where + QString(": %1 -> %2").arg(typed.w).arg(edited.w)));
                QVERIFY2(std::fabs(edited.rh - 80) > 1, qPrintable(where + QString(": RH %1").arg(edited.rh)));
                QVERIFY2(reopened.w == edited.w && reopened.rh == edited.rh && reopened.tdb == edited.tdb,
                         qPrintable(where + QString(": in the run W %1 RH %2, reopened W %3 RH %4")
                                                .arg(edited.w).arg(edited.rh).arg(reopened.w).arg(reopened.rh)));
                QVERIFY2(reopened.file == edited.file,
                         (where.toStdString() + ": " + testing::ProjectFileDifference(edited.file, reopened.file)).c_str());
                // Hood 10 at 70 F holding the ratio of 80 % at sea level:
                // at 5000 ft the same air is 66.82 %.
                if (r.id == 10 && e == Edit::Altitude)
                    QVERIFY2(std::fabs(edited.rh - 66.82) < 0.01, qPrintable(QString::number(edited.rh)));
            }
        }
    }

    void refreshStartsTheTimerAndAClickStopsIt() {
        ShellFixture f;
        AirflowScreen* s = Open(10);
        QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
        QVERIFY(s->Timer1()->isActive());
        ClickCell(s->vsGridTable(), 3, kTdb);
        QVERIFY(!s->Timer1()->isActive());
        // A dry bulb typed into the defaults row is the default temperature
        // once the recompute that ends the entry has run; the timer Refresh
        // starts again shows it at its tick.
        TypeInCell(s->vsGridTable(), kDefaultsRow, kTdb, "80");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(g.DefaultTemperature, 80.0f);
        QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
        Tick(s);
        QCOMPARE(s->vsGridTable()->Text(kDefaultsRow, kTdb), Shown(80, 5, 20));
    }

    void unitsAndHelp() {
        ShellFixture f;
        AirflowScreen* s = Open(10);
        Choose(s, "mnuUnitChoices(1)");
        QCOMPARE(s->lblUnits(0)->text(), QString("C"));
        QCOMPARE(s->lblUnits(5)->text(), QString::fromStdString(FnUnitLabel(11)));
        QCOMPARE(testing::Text(s, "mnuUnits"), QString("Units: S.I."));
        QCOMPARE(testing::Text(s, "mnuHelpStuff(4)"), QString("Estimate Q for simple hoods"));
        Choose(s, "mnuHelpStuff(4)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpScreenNumber, Int(4));
    }

    // The plant saved while correction factors were derived: hood 30 was
    // read without a velocity and keeps 800 cfm of dry air, hood 40 (not
    // read) 1000 cfm; their labels read "dry air at NTP" (the design's basis
    // is not in memory after an open). Beside the label the panel and the
    // table show that airflow (not the actual one, 959 and 1197 cfm), in
    // both unit systems, also after hood 40's dry bulb is typed as 21.1 C,
    // Refresh and a tick; and so do the Tables screen, the report's duct
    // values and the duct size table and box, reached through the menus. The
    // panel shows it 5 wide, the table 6 (800 cfm: "800", "800.0"; 0.3776 m3/s:
    // "0.38", "0.378"; 0.4719 m3/s: "0.47", "0.472").
    void anAirflowBesideItsBasisIsTheAirflowOnThatBasis() {
        ShellFixture f;
        AirflowScreen* s = Open(10);
        OpenThroughMenu(f, s, TARMELO_TEST_PROJECTS "/calibration/derivation_plant.seg");
        QVERIFY(g.ComputeFcorrNow != 0);
        platform::Grid* grid = s->vsGridTable();
        constexpr int kHood30 = kHood10 + 2, kHood40 = kHood10 + 3;
        const auto expectShown = [&](int row, const char* panel, const char* table) {
            ClickCell(grid, row, 0);
            QCOMPARE(s->lblQbasis()->text(), QString("dry air at NTP"));
            QCOMPARE(grid->Text(row, kBasis), QString("dry air at NTP"));
            QCOMPARE(s->lblQvalues(3)->text(), QString(panel));  // Qinput
            QCOMPARE(s->lblQvalues(0)->text(), QString(panel));  // Qstd: the same airflow
            QCOMPARE(grid->Text(row, kQinput), QString(table));
        };
        expectShown(kHood30, "800", "800.0");
        expectShown(kHood40, "1000", "1,000");
        Choose(s, "mnuUnitChoices(1)");
        expectShown(kHood30, "0.38", "0.378");
        expectShown(kHood40, "0.47", "0.472");
        TypeInCell(grid, kHood40, kTdb, "21.1");
        QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
        Tick(s);
        expectShown(kHood40, "0.47", "0.472");

        // Hood 30's row of a table reached through the menus.
        const auto expectRowOf30 = [](const platform::Grid* table, int basis, int airflow, const char* shown) {
            const int row = testing::RowOfId(table, 30);
            QCOMPARE(table->Text(row, basis), QString("dry air at NTP"));
            QCOMPARE(table->Text(row, airflow), QString(shown));
        };
        testing::ChooseFromMenuBarByCaption(s, {"Project", "Tables"});
        QCOMPARE(FrontName(), std::string("frmOutputTables"));
        auto* tables = qobject_cast<OutputTablesScreen*>(Reg().Find("frmOutputTables"));
        constexpr int kTablesBasis = 14, kTablesQinput = 15;
        expectRowOf30(tables->vsGridTable(), kTablesBasis, kTablesQinput, "0.378");
        bool reported = false;
        for (const auto& row : ReadReportSources().ductValues.rows)
            if (!row.empty() && row[0] == " 30") {
                QCOMPARE(QString::fromStdString(row[kTablesBasis]), QString("dry air at NTP"));
                QCOMPARE(QString::fromStdString(row[kTablesQinput]), QString("0.378"));
                reported = true;
            }
        QVERIFY(reported);

        testing::ChooseFromMenuBarByCaption(tables, {"Components", "Duct size and shape; target velocity"});
        QCOMPARE(FrontName(), std::string("frmDuctSize"));
        constexpr int kSizeBasis = 2, kSizeQinput = 3;
        auto* sizes = qobject_cast<DuctSizeScreen*>(Reg().Find("frmDuctSize"));
        expectRowOf30(sizes->vsGridTable(), kSizeBasis, kSizeQinput, "0.38");
        // Its box of the active hood (40) shows the same airflow, 7 wide.
        QCOMPARE(g.CurrentId, Int(40));
        QCOMPARE(sizes->txtInput(3)->text(), QString("0.472"));
    }

    // File > Import stores what the measurement file holds and shows it on
    // the screen it was chosen on, all before the command ends: the screen
    // shows the project recomputed with it. The file's site air is 70 F at a
    // humidity ratio of 0.01 (the project's defaults were 0.008): right after
    // the import the defaults row reads MassRat 0.01 and Rel.Hum. 63.8, not
    // the 51.2 of 0.008 (at sea level f pw = 0.01 x 29.921 / (0.62198 +
    // 0.01) = 0.47345 in. Hg; with the enhancement factor 1.0045, pw =
    // 0.47133, over 0.73916 at 70 F). The item is chosen with the mouse, and
    // the file dialog runs the event loop as a real one does: the refresh the
    // click queued runs then, before anything is imported.
    void anImportShowsTheProjectRecomputedWithWhatItStored() {
        for (const testing::ProjectKind& kind : testing::ProjectKinds()) {
            ShellFixture f;
            kind.build();
            g.UnloadScreenOnSwitch = kTrue;
            auto* s = qobject_cast<AirflowScreen*>(ShowAsRunning("frmGetAirflow"));
            const std::string file = f.folder().toStdString() + "/site.txs";
            testing::WriteFile(file, testing::TxsFileText(file + ".TXH", "TM_meas"));
            f.ui.chooseOpen = [file](const FileDialogRequest&) {
                testing::RunWhileABoxIsUp();
                return file;
            };
            f.ui.whileShown = testing::RunWhileABoxIsUp;
            testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileImport"});
            const platform::Grid* grid = s->vsGridTable();
            const QString shown = grid->Text(kDefaultsRow, kH2O) + " " + grid->Text(kDefaultsRow, kRelHum);
            QVERIFY2(g.ImportedMeasFilePath == file, kind.name);
            QVERIFY2(shown == "0.01 63.8", qPrintable(QString(kind.name) + ": " + shown));
        }
    }

    void estimateButtonOpensTheEstimationScreen() {
        ShellFixture f;
        AirflowScreen* s = Open(10);
        QTest::mouseClick(s->cmdEstimateQ(), Qt::LeftButton);
        QCOMPARE(FrontName(), std::string("frmEstimateQ"));
    }
};

TARMELO_TEST_MAIN(AirflowTest)
#include "airflow_test.moc"
