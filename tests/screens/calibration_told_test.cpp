// "Compute Fcorr values now" on the two measured-data screens (the
// measured-values screen and data acquisition): a calibration saved with
// factors a derivation of contradicting readings left, opened through the
// File menu and derived again, gives back its readings without a word; and
// settled factors that do not give back a hood's readings are told in words.
#include <QLabel>
#include "support/test_main.h"
#include <QtTest>
#include <cmath>
#include <string>

#include "engine/corrections.h"
#include "model/store.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "reports/output_tables.h"
#include "screens/hoods/airflow_screen.h"
#include "screens/measured/measured_grid_screen.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::ClickCell;
using tml::testing::Reg;
using tml::testing::RowOfId;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TypeInCell;

namespace {

// Each measured-data screen, with its grid's hood static pressure column.
struct MeasuredScreen {
    const char* name;
    int sphColumn;
};
const MeasuredScreen kScreens[] = {{"frmMeas", 5}, {"frmMeasDataAcquisition", 8}};

MeasuredGridScreen* Show(const MeasuredScreen& screen) {
    return qobject_cast<MeasuredGridScreen*>(ShowAsRunning(screen.name));
}

void Press(MeasuredGridScreen* s) { QTest::mouseClick(s->cmdComputeFcorrNow(), Qt::LeftButton); }

}  // namespace

class CalibrationToldTest : public QObject {
    Q_OBJECT
private slots:
    // The five-hood plant saved with FcorEntr of hood 30 at 5.2, left by
    // end pressures that contradicted each other, and the corrected
    // readings: the model with the factors derived again gives hood 10
    // about 503 acfm for its 4550 fpm (it gave 888.6) and hood 20 about 1,763
    // acfm (it gave 3,118), and no box opens.
    void aStaleCalibrationDerivedAgainGivesItsReadingsBack() {
        for (const MeasuredScreen& screen : kScreens) {
            ShellFixture f;
            testing::BuildStartUpSystem();
            MeasuredGridScreen* s = Show(screen);
            QVERIFY2(s, screen.name);
            const std::string path = TARMELO_TEST_PROJECTS "/calibration/stale_calibration.seg";
            f.ui.openFiles = {path};
            f.ui.answers = {vbNo};  // the start-up system is not saved
            Choose(s, "mnuFileOpen");
            QCoreApplication::processEvents();
            QCOMPARE(g.CurrentFileName, path);
            QVERIFY2(std::fabs(g.FcorEntr[30] - 5.2f) < 0.01f, screen.name);
            f.ui.messages.clear();

            Press(s);
            QVERIFY2(f.ui.messages.empty(), qPrintable(QString::fromStdString(
                                                f.ui.messages.empty() ? "" : f.ui.messages[0].prompt)));
            testing::Tick(s->Timer());
            QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
            QVERIFY2(std::fabs(g.QactFinal[10] / 503 - 1) < 0.01, qPrintable(QString::number(g.QactFinal[10])));
            QVERIFY2(std::fabs(g.QactFinal[20] / 1763 - 1) < 0.01, qPrintable(QString::number(g.QactFinal[20])));
            QVERIFY2(std::fabs(std::fabs(g.SPH[10]) / 2.05 - 1) < 0.015, qPrintable(QString::number(g.SPH[10])));
        }
    }

    // Readings calibrated (hoods, mains and device), then hood 10's static
    // pressure typed as 0.6 in. w.g., below the velocity pressure of the
    // 4100 fpm it moves: the factors settle, and the press tells which
    // hood's readings the model does not give back.
    void factorsThatDoNotGiveBackAHoodsReadingsAreTold() {
        for (const MeasuredScreen& screen : kScreens) {
            ShellFixture f;
            testing::ProjectKindNamed("measured and Fcorr, derivation ended").build();
            MeasuredGridScreen* s = Show(screen);
            QVERIFY2(s, screen.name);
            Press(s);
            QVERIFY2(f.ui.messages.empty(), screen.name);  // the readings given back

            TypeInCell(s->vsGridTable(), testing::RowOfId(s->vsGridTable(), 10), screen.sphColumn, "0.6");
            QCOMPARE(g.MeasSPh[10], 0.6f);
            f.ui.messages.clear();
            Press(s);
            QCOMPARE(int(f.ui.messages.size()), 1);
            QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt),
                     QString("The correction factors settled, but the model with them does not reproduce the "
                             "measured values of hood 10 (static pressure). Check the measured values for readings "
                             "that contradict each other."));
            QCOMPARE(f.ui.messages[0].style, vbExclamation + vbOKOnly);
        }
    }

    // The S.I. plant of four hoods read on the data-acquisition grid at 10
    // (SPh 0.50 kPa, V 21.0 m/s, SPend 0.80 kPa), 20 (SPh 0.60, SPend
    // 0.72) and 30 (SPh 0.45, V 22.0, SPend 0.74), none at 40, and derived:
    // 10 and 30 move the air of their measured velocities, 20 and 40 keep
    // the design's airflow, and their airflow basis reads the design's, "dry
    // air at NTP", in the Tables (which the report prints) and on the
    // airflow screen, while the derivation lasts.
    void aHoodWithoutAVelocityReadsItsDesignsAirflowBasis() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        MeasuredGridScreen* s = Show(kScreens[1]);
        f.ui.openFiles = {TARMELO_TEST_PROJECTS "/calibration/plant_si.seg"};
        f.ui.answers = {vbNo};
        Choose(s, "mnuFileOpen");
        QCoreApplication::processEvents();
        struct Reading {
            Int id;
            int column;
            const char* typed;
        };
        const Reading readings[] = {{10, 8, "0.50"}, {10, 7, "21.0"}, {10, 9, "0.80"}, {20, 8, "0.60"},
                                    {20, 9, "0.72"}, {30, 8, "0.45"}, {30, 7, "22.0"}, {30, 9, "0.74"}};
        for (const Reading& r : readings) TypeInCell(s->vsGridTable(), RowOfId(s->vsGridTable(), r.id), r.column, r.typed);
        QCOMPARE(g.Vmeas[30], 22.0f / 0.00508f);
        testing::Tick(s->Timer());  // the tick offers the button
        Press(s);
        QCOMPARE(g.ComputeFcorrNow, kTrue);
        const QString expected[] = {"measured velocity", "dry air at NTP", "measured velocity", "dry air at NTP"};
        const Int hoods[] = {10, 20, 30, 40};

        Choose(s, "mnuProj(4)");  // Project > Tables: the derivation goes on
        auto* tables = qobject_cast<OutputTablesScreen*>(Reg().Find("frmOutputTables"));
        QVERIFY(tables && tables->isVisible());
        QCOMPARE(g.ComputeFcorrNow, kTrue);
        const platform::Grid* grid = tables->vsGridTable();
        int basis = -1;
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->Text(0, c) == "Qinputbasis") basis = c;
        QVERIFY(basis >= 0);
        for (int k = 0; k < 4; ++k) QCOMPARE(grid->Text(RowOfId(grid, hoods[k]), basis), expected[k]);

        Choose(tables, "mnuComp(2)");  // Components > Airflow & psychrometrics
        auto* airflow = qobject_cast<AirflowScreen*>(Reg().Find("frmGetAirflow"));
        QVERIFY(airflow && airflow->isVisible());
        for (int k = 0; k < 4; ++k) {
            const int row = RowOfId(airflow->vsGridTable(), hoods[k]);
            QCOMPARE(airflow->vsGridTable()->Text(row, 3), expected[k]);
            ClickCell(airflow->vsGridTable(), row, 0);
            QCOMPARE(airflow->lblQbasis()->text(), expected[k]);
            QCOMPARE(airflow->cmdAirflowBasedOn()->text().remove('&'), expected[k]);
        }
    }
};

TARMELO_TEST_MAIN(CalibrationToldTest)
#include "calibration_told_test.moc"
