// The reference-table screens: transport velocities, altitudes, elbow and
// hood coefficients; what they show, the site altitude a row or a typed
// value sets, and where each returns to.
#include <QGroupBox>
#include "support/test_main.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "engine/density.h"
#include "engine/entrycheck.h"
#include "engine/system.h"
#include "model/errors.h"
#include "model/reference_tables.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "shell/commands.h"
#include "screens/settings/altitude_screen.h"
#include "screens/settings/coefficient_tables.h"
#include "screens/settings/vt_screen.h"
#include "shell/main_tm.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::Text;

namespace {

// The tables as start-up fills them, with the screen reached from the
// defaults screen (the main screen that opened it).
struct TablesFixture : ShellFixture {
    // The tables are filled before any screen is shown, and the defaults screen is up before a
    // test calls Open, which switches from it. CurrentMainScreenName is what a table screen goes
    // by on its return, so a test that wants another way back sets it anew.
    TablesFixture() {
        testing::BuildStartUpSystem();
        InitializeVtTable();
        InitializeAltitudeTable();
        ComputeSystem();
        ShowAsRunning("frmDefaults");
        g.CurrentMainScreenName = "frmDefaults";
    }
};

// Goes through SwitchForms as the program does, so TablesFixture must be alive. The cast gives
// null when the screen under that name is not a T.
template <class T>
T* Open(const std::string& name) {
    SwitchForms(Reg().Find("frmDefaults"), name);
    return qobject_cast<T*>(Reg().Find(name));
}

// A click on a cell as the user makes it.
void ClickCell(platform::Grid* grid, int row, int col) {
    // The row is first scrolled into view: visualRect of a row outside the viewport gives a point
    // the click would miss. The click goes to the viewport, where an item view takes its mouse
    // events. Row and column are used as the grid counts them, with the header as row 0.
    QTableView* view = grid->View();
    const QModelIndex index = view->model()->index(row, col);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Takes the texts as shown, separators and units applied, over all columns, so a comparison also
// fails when a column is added or lost.
QStringList RowTexts(const platform::Grid* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->Cols(); ++c) texts << grid->Text(row, c);
    return texts;
}

}  // namespace

// QtTest runs each private slot as a test and calls it once per row of the slot with the same name
// and _data. The model g and the screen registry are shared by all tests, so each test builds its
// own fixture and sets the values it relies on.
class ReferenceScreensTest : public QObject {
    Q_OBJECT
private slots:
    void startUpFillsBothTables() {
        ShellFixture f;
        // A bare ShellFixture is used here because TablesFixture would fill the tables itself and
        // hide a start-up that does not. Row 351 is the last place; the altitude screen shows its
        // country as USSR, while the table holds "xx" after start-up.
        StartUpModel();
        QCOMPARE(g.VtProcess[1], std::string("Abrasive blasting"));
        QCOMPARE(g.AltCity[351], std::string("Moscow"));
        QCOMPARE(g.AltCountry[351], std::string("xx"));
    }

    // ---- transport velocities ----

    void velocitiesInBothUnitSystems() {
        TablesFixture f;
        auto* vt = Open<VtScreen>("frmVt");
        QVERIFY(vt && vt->isVisible());
        platform::Grid* grid = vt->vsGridTable();
        // One header row and 56 processes, so a grid row number is also the index into g.VtProcess
        // and g.VtLow.
        QCOMPARE(grid->Rows(), 57);
        QCOMPARE(RowTexts(grid, 0), QStringList({"Process", "Subset", "Lower end", "Higher end"}));
        QCOMPARE(RowTexts(grid, 1), QStringList({"Abrasive blasting", "", "3,500", "4,000"}));
        QCOMPARE(RowTexts(grid, 36), QStringList({"Plastics buffing dust", "", "3,800", "3,800"}));
        QCOMPARE(RowTexts(grid, 56), QStringList({"Zinc oxide fumes", "", "2,000", "2,000"}));
        QCOMPARE(Text(vt, "mnuUnits"), QString("Units: In-lb"));
        // Least widths in twips; a column widened beyond them still passes.
        const int widths[] = {2000, 2000, 980, 980};
        for (int c = 0; c < 4; ++c) QVERIFY(grid->ColWidthTwips(c) >= widths[c]);
        QVERIFY(vt->RTBoxHelp()->toPlainText().contains("3,000 ft/min"));

        Choose(vt, "mnuUnitChoices(1)");
        QCOMPARE(g.SIUnits, kTrue);
        QCOMPARE(Text(vt, "mnuUnits"), QString("Units: S.I."));
        // 3500 ft/min x 0.3048 / 60 = 17.78 m/s. Only the shown text is converted, which is why
        // switching back gives exactly 3,500 again with no rounding carried along.
        QCOMPARE(grid->Text(1, 2), QString("17.78"));  // 3500 fpm
        QCOMPARE(g.VtLow[1], 3500.0f);                 // stored in fpm still
        Choose(vt, "mnuUnitChoices(0)");
        QCOMPARE(grid->Text(1, 2), QString("3,500"));
    }

    void tablesReturnToTheMainScreenThatOpenedThem_data() {
        QTest::addColumn<QString>("table");
        // "main" is the screen named as the opener, "shown" the one expected in front afterwards;
        // an empty "shown" means that neither the defaults nor the Quick Inputs screen may come
        // up.
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("shown");
        for (const char* table : {"frmVt", "frmAltitudes", "frmFelTables", "frmFhoodTables"}) {
            QTest::newRow(qPrintable(QString(table) + " to defaults")) << table << "frmDefaults" << "frmDefaults";
            QTest::newRow(qPrintable(QString(table) + " to quick inputs")) << table << "frmQuickInput" << "frmQuickInput";
            QTest::newRow(qPrintable(QString(table) + " to the fan")) << table << "frmFan" << "";
        }
        // The air cleaner screen is a way back for the hood table alone: the elbow table, closed
        // under the same main screen, brings up nothing.
        QTest::newRow("hood table to the air cleaners") << "frmFhoodTables" << "frmAirCleaner" << "frmAirCleaner";
        QTest::newRow("elbow table not to the air cleaners") << "frmFelTables" << "frmAirCleaner" << "";
    }
    void tablesReturnToTheMainScreenThatOpenedThem() {
        QFETCH(QString, table);
        QFETCH(QString, main);
        QFETCH(QString, shown);
        // The fixture is made inside the loop, so the second way of leaving starts from a fresh
        // shell and not from what the first left open.
        for (bool byCloseBox : {false, true}) {
            TablesFixture f;
            Screen* defaults = Reg().Find("frmDefaults");
            Screen* t = ShowOver(table.toStdString());  // over the defaults screen
            // With the defaults screen hidden, finding it in front later proves that the return
            // showed it. The main screen's name is changed only after the table is open, so the
            // return must read it on leaving and not keep it from the opening.
            defaults->hide();
            g.CurrentMainScreenName = main.toStdString();
            if (byCloseBox)
                QVERIFY(t->close());
            else
                Choose(t, "mnuReturnToPreviousForm");
            QVERIFY(!Reg().IsLoaded(table.toStdString()));
            if (!shown.isEmpty()) QCOMPARE(QString::fromStdString(FrontName()), shown);
            else QVERIFY(!defaults->isVisible() && !Reg().IsLoaded("frmQuickInput"));
        }
    }

    // ---- altitudes ----

    void altitudesShowTheirPlacesInTheirShownForm() {
        TablesFixture f;
        // The second visit fills the grid again from the same tables; the shown form of a place
        // must come out the same and not be changed twice.
        for (int visit = 0; visit < 2; ++visit) {
            auto* alt = Open<AltitudeScreen>("frmAltitudes");
            platform::Grid* grid = alt->vsGridTable();
            QCOMPARE(grid->Rows(), 352);
            QCOMPARE(RowTexts(grid, 0), QStringList({"Country", "State", "City", "Altitude"}));
            // The mask drops the vertical part of the alignment, which this check leaves open.
            QCOMPARE(grid->CellAlignment(0, 3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            QCOMPARE(RowTexts(grid, 1),
                     QStringList({"USA", "AK", "Anchorage", QString::fromStdString(FnFormatValue(118, 6, 4))}));
            QCOMPARE(RowTexts(grid, 286).mid(0, 3), QStringList({"Canada", "Alta.", "Calgary"}));
            QCOMPARE(RowTexts(grid, 351).mid(0, 3), QStringList({"USSR", "----", "Moscow"}));
            QCOMPARE(RowTexts(grid, 337).mid(0, 3), QStringList({"Australia", "----", "Sydney"}));
            QCOMPARE(g.AltState[351], std::string("----"));
            // In milliseconds. The label for the altitude follows a unit switch on this timer's
            // tick.
            QCOMPARE(alt->Timer1()->interval(), 200);
            Choose(alt, "mnuReturnToPreviousForm");
            testing::FlushUnloads();
        }
    }

    void aRowSetsTheSiteAltitudeAndNotTheDuctSystem() {
        TablesFixture f;
        auto* alt = Open<AltitudeScreen>("frmAltitudes");
        // Read before the click and compared after it: a new site altitude changes the barometric
        // ratio but must leave these values of duct 10 alone.
        const Single denF = g.DenF[10], q = g.Qfinal[10];
        ClickCell(alt->vsGridTable(), 348, 2);  // Mexico City
        QCOMPARE(g.Altitude, 7347.0f);
        // The tolerance is half a unit in the fifth decimal, so the ratio must round to the five
        // decimals given.
        QVERIFY(std::fabs(g.BarometricRatio - 0.76596) < 5e-6);
        QCOMPARE(alt->lblAltitudeValue()->text(), QString::fromStdString(FnFormatValue(7347, 6, 4, true)));
        QCOMPARE(alt->lblDFaltitude()->text(), QString::fromStdString(FnFormatValue(g.BarometricRatio, 6, 0)));
        QCOMPARE(g.DenF[10], denF);
        QCOMPARE(g.Qfinal[10], q);

        ClickCell(alt->vsGridTable(), 3, 2);  // the row decides, whatever the name
        QCOMPARE(g.Altitude, g.AltFeet[3]);
        // The handler is called directly because no click can reach row 352: the last place is row
        // 351. Both calls must leave the altitude of row 3 standing.
        alt->vsGridTable_Click(0);  // the header row is no place
        alt->vsGridTable_Click(352);
        QCOMPARE(g.Altitude, g.AltFeet[3]);
        for (int r : {8, 337}) {  // Mobile; the Sydney abroad is not the Sydney in Canada
            ClickCell(alt->vsGridTable(), r, 0);
            QCOMPARE(g.Altitude, g.AltFeet[r]);
        }
        QCOMPARE(g.AltCity[8], std::string("Mobile"));
        // The loop ended on row 337, so row 8 is picked again before its ratio is checked. Clicks
        // in columns 0, 1 and 2 have now all set an altitude.
        ClickCell(alt->vsGridTable(), 8, 1);
        QVERIFY(std::fabs(g.BarometricRatio - 0.99982) < 5e-6);
    }

    void typedAltitudesWithinTheirRange_data() {
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("feet");  // < -5000: refused, the altitude stays
        QTest::addColumn<QString>("message");
        const QString ip = "Allowed range of altitudes is -1000 to 18000 ft";
        // The same limits in metres: -1000 x 0.3048 = -304.8 and 18000 x 0.3048 = 5486.4.
        const QString si = "Allowed range of altitudes is -304.8 to 5486.4 m";
        QTest::newRow("lowest") << false << "-1000" << -1000.0 << "";
        QTest::newRow("highest") << false << "18000" << 18000.0 << "";
        QTest::newRow("below") << false << "-1001" << -9999.0 << ip;
        QTest::newRow("above") << false << "18001" << -9999.0 << ip;
        // 5486 m is about 17998.7 ft, just inside the limit; 5487 m is about 18002 ft, just
        // outside it.
        QTest::newRow("S.I. within") << true << "5486" << 5486 / 0.3048 << "";
        QTest::newRow("S.I. above") << true << "5487" << -9999.0 << si;
        // Read as every typed number is, with the shared message.
        QTest::newRow("no number") << false << "high" << -9999.0
                                   << "\"high\" is not a number. Nothing was stored: the altitude stays as it was.";
        // A power of ten as the program writes one is a number.
        QTest::newRow("exponent") << false << "1e3" << 1000.0 << "";
        QTest::newRow("no exponent") << false << "1e" << -9999.0
                                     << "\"1e\" is not a number. Nothing was stored: the altitude stays as it was.";
        QTest::newRow("thousands") << false << "1,500" << 1500.0 << "";
        // An empty answer counts as a cancel: the altitude stays, as for "high", but no message is
        // given.
        QTest::newRow("cancelled") << false << "" << -9999.0 << "";
    }
    void typedAltitudesWithinTheirRange() {
        QFETCH(bool, si);
        QFETCH(QString, typed);
        QFETCH(double, feet);
        QFETCH(QString, message);
        TablesFixture f;
        // The units are set before the screen opens. The 500 ft start is a value no accepted row
        // gives, so an entry wrongly stored cannot pass for one refused.
        g.SIUnits = si ? kTrue : kFalse;
        g.Altitude = 500;
        auto* alt = Open<AltitudeScreen>("frmAltitudes");
        f.ui.clear();
        // The answer is queued before the click, since the prompt asks for it while the click is
        // being handled.
        f.ui.inputs = {typed.toStdString()};
        QTest::mouseClick(alt->cmdDirectEntry(), Qt::LeftButton);
        QCOMPARE(f.ui.inputPrompts.back(), std::string(si ? "Altitude, m ?" : "Altitude, ft ?"));
        if (feet < -5000)
            QCOMPARE(g.Altitude, 500.0f);
        else
            QVERIFY(std::fabs(g.Altitude - feet) < 0.01);
        QCOMPARE(QString::fromStdString(f.ui.lastMessage()), message);
        // An altitude stored without its ratio would show here, as computing afresh from
        // g.Altitude would then give another value.
        Single ratio = g.BarometricRatio;
        ComputeBarometricPressure();
        QCOMPARE(g.BarometricRatio, ratio);  // recomputed in every case
    }

    // A site altitude the system cannot be computed with, typed or picked,
    // is refused with the reason: the altitude stays, and the next
    // recomputation succeeds.
    void anAltitudeTheSystemCannotBeComputedWithIsRefused() {
        TablesFixture f;
        g.Altitude = 500;
        auto* alt = Open<AltitudeScreen>("frmAltitudes");
        // Stands in for the recompute that tries an entry: it fails for every altitude but 500, so
        // it fails while the new value is in the model and succeeds once the old one is back.
        SetEntryRecomputeForTesting([] {
            if (g.Altitude != 500) throw RuntimeError(kErrOverflow, "test");
        });
        f.ui.clear();
        f.ui.inputs = {"5000"};
        QTest::mouseClick(alt->cmdDirectEntry(), Qt::LeftButton);
        ClickCell(alt->vsGridTable(), 348, 2);  // Mexico City
        // Taken away before the checks, because a failing QCOMPARE leaves the test at once and the
        // hook would stay set for the tests after it.
        SetEntryRecomputeForTesting({});
        QCOMPARE(g.Altitude, 500.0f);
        QCOMPARE(f.ui.messages.size(), std::size_t(2));
        // A typed value is quoted as it was typed, a picked one as the table formats it.
        QCOMPARE(f.ui.messages[0].prompt, FnUncomputableMessage("5000", "the altitude", kErrOverflow));
        QCOMPARE(f.ui.messages[1].prompt, FnUncomputableMessage(FnFormatValue(7347, 6, 4), "the altitude", kErrOverflow));
        QCOMPARE(alt->lblAltitudeValue()->text(), QString::fromStdString(FnFormatValue(500, 6, 4, true)));
        ComputeSystem();  // the model left computes
        // The entry refused above is now accepted, so the refusal came from the failed recompute
        // and not from the value's range.
        f.ui.inputs = {"5000"};
        QTest::mouseClick(alt->cmdDirectEntry(), Qt::LeftButton);
        QCOMPARE(g.Altitude, 5000.0f);
    }

    void theAltitudeLabelFollowsAUnitSwitch() {
        TablesFixture f;
        g.Altitude = 1000;
        auto* alt = Open<AltitudeScreen>("frmAltitudes");
        QCOMPARE(alt->lblAltitudeValue()->text(), QString::fromStdString(FnFormatValue(1000, 6, 4, true)));
        Choose(alt, "mnuUnitChoices(1)");
        QCOMPARE(Text(alt, "mnuUnits"), QString("Units: S.I."));
        // The expected text is formatted after the switch, so it is in metres like the cell.
        QCOMPARE(alt->vsGridTable()->Text(1, 3), QString::fromStdString(FnFormatValue(118, 6, 4)));
        // The label changes on the tick, not on the switch itself; ticking by hand spares the
        // wait.
        testing::Tick(alt->Timer1());
        QVERIFY(alt->lblAltitudeValue()->text().endsWith(" m"));
        QCOMPARE(g.Altitude, 1000.0f);
    }

    // ---- coefficients ----

    void elbowTableOfTheActiveDuctsShape() {
        TablesFixture f;
        // The active duct and its shape choose the table at opening, so both are set first: shape
        // 1 gives the round table, shape 2 the flat oval or rectangular one.
        g.CurrentId = 10;
        g.Shape[10] = 1;
        auto* fel = qobject_cast<FelTablesScreen*>(ShowOver("frmFelTables"));
        QCOMPARE(fel->fraMessage()->title(), QString("Fel for Round"));
        QCOMPARE(fel->lblHeading(3)->text(), QString("   3       0.90 0.54 0.42 0.34 0.33 0.33"));
        // The table chosen by the duct's shape is shown without either button being checked; only
        // a click checks one.
        QVERIFY(!fel->OptRound(0)->isChecked() && !fel->OptRound(1)->isChecked());
        QCOMPARE(fel->lblHeading(0)->font().pointSize(), 9);
        // The columns are lined up with spaces inside the text, which works only in a fixed-pitch
        // font.
        QVERIFY(fel->lblHeading(0)->font().fixedPitch());

        QTest::mouseClick(fel->OptRound(1), Qt::LeftButton);
        QCOMPARE(fel->fraMessage()->title(), QString("Fel for Flat oval or rectangular"));
        QCOMPARE(fel->lblHeading(3)->text(), QString(" mitered   1.50 1.32 1.15 1.04 0.92 0.86"));
        QCOMPARE(fel->lblHeading(9)->text(), QString());
        QVERIFY(fel->OptRound(1)->isChecked() && !fel->OptRound(0)->isChecked());
        QTest::mouseClick(fel->OptRound(0), Qt::LeftButton);
        QCOMPARE(fel->lblHeading(9)->text(), QString(" [flatback=0.05 for R/D=2.5]"));
        for (int i = 0; i < FelTablesScreen::kLines; ++i)
            QVERIFY(fel->lblHeading(i)->width() >= fel->lblHeading(i)->sizeHint().width());
        Choose(fel, "mnuReturnToPreviousForm");
        testing::FlushUnloads();

        // The shape changes between two openings, so the screen must read it anew and not keep the
        // first choice.
        g.Shape[10] = 2;
        fel = qobject_cast<FelTablesScreen*>(ShowOver("frmFelTables"));
        QCOMPARE(fel->fraMessage()->title(), QString("Fel for Flat oval or rectangular"));
    }

    void hoodTableShowsItsCoefficients() {
        TablesFixture f;
        auto* hood = qobject_cast<FhoodTablesScreen*>(ShowOver("frmFhoodTables"));
        QCOMPARE(hood->windowTitle(), QString("Fhood Tables"));
        QCOMPARE(hood->FraFhoodInfo()->title(), QString("Fhood values"));
        QStringList values;
        for (int i = 0; i < 3; ++i) values << hood->picture()->Item("Value", i).text;
        QCOMPARE(values, QStringList({"0.93", "0.50", "0.40"}));
        QCOMPARE(hood->findChild<QLabel*>("lblTransition(2)")->text(), QString("con.  .15  .20  .25"));
    }
};

// The test class with Q_OBJECT is defined in this .cpp, so its moc output is included below, after
// the class it needs to see.
TARMELO_TEST_MAIN(ReferenceScreensTest)
#include "reference_screens_test.moc"
