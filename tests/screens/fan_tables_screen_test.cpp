// The fan tables screen: the vendor table typed cell by cell (judged and
// coloured at once, converted from S.I., derived views taking no entry),
// Refresh with the fit, the prediction and the graph, the fan modes, the
// deletion of the table, import and export of table files and of the
// statistics text, the timer, and the fan screen showing the same
// prediction.
#include <QFile>
#include "support/test_main.h"
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <cmath>

#include "engine/entrycheck.h"
#include "engine/fanentries.h"
#include "engine/fantables.h"
#include "engine/measured.h"
#include "files/fantable.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "shell/menubar.h"
#include "screens/fan/fan_screen.h"
#include "screens/fan/fan_tables_screen.h"
#include "support/fan_table.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"
#include "support/uncomputable_when.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::OpenEditorOf;
using tml::testing::PickFromPopup;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::StartEditIn;
using tml::testing::TypeInCell;

namespace {

const QColor kRed(255, 0, 0), kWhite(255, 255, 255), kBlack(0, 0, 0), kGreen(0, 255, 0);

FanTablesScreen* ShowFanTables() { return qobject_cast<FanTablesScreen*>(ShowAsRunning("frmFanTables")); }

QString Cell(const FanTablesScreen* s, int row, int col) { return s->vsFanTable()->Text(row, col); }

// The lines of a text file without their CR LF.
QStringList Lines(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

class FanTablesScreenTest : public QObject {
    Q_OBJECT
private slots:
    void typedCellsAreJudgedAtOnce() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanTablesScreen* s = ShowFanTables();
        platform::Grid& grid = *s->vsFanTable();
        QVERIFY(s->Timer1()->isActive());
        struct Case {
            const char* typed;
            float stored;
            const char* shown;
            QColor text, back;
            const char* tip;
            size_t messages;
        };
        const Case cases[] = {
            {"3600", 3600, "3600", kRed, kWhite, "red font means a dubious value was entered", 0},
            {"5001", 5001, "5001", kWhite, kRed, "white font means a incorrect value was entered", 0},
            // Refused with the reason; the cell keeps the value stored.
            {"7001", 5001, "5001", kWhite, kRed, "white font means a incorrect value was entered", 1},
            {"fast", 5001, "5001", kWhite, kRed, "white font means a incorrect value was entered", 2},
            {"1,200", 1200, "1,200", kBlack, kWhite, "white font means a incorrect value was entered", 2},
        };
        // Grid row 2, column 3: the speed of table row 1 at static pressure 1.
        for (const Case& c : cases) {
            TypeInCell(&grid, 2, 3, c.typed);
            QCOMPARE(g.FanTableRPM(1, 1), c.stored);
            QCOMPARE(grid.CellForeColour(2, 3), c.text);
            QCOMPARE(grid.CellBackColour(2, 3), c.back);
            QCOMPARE(grid.ToolTipText(), QString(c.tip));
            QCOMPARE(grid.Text(2, 3), QString(c.shown));
            QCOMPARE(f.ui.messages.size(), c.messages);
        }
        QCOMPARE(f.ui.messages.back().prompt,
                 std::string("\"fast\" is not a number. Nothing was stored: the fan speed stays as it was."));
        QVERIFY(!s->Timer1()->isActive());  // an edit stops the rewrites until Refresh
        TypeInCell(&grid, 2, 4, "2.5");
        QCOMPARE(g.FanTableBHP(1, 1), 2.5f);
        TypeInCell(&grid, 1, 4, "1.5");  // the static pressure heading of column 1
        QCOMPARE(g.FanTableSP[1], 1.5f);
        TypeInCell(&grid, 21, 1, "9000");  // table row 20 has its row in the grid
        QCOMPARE(g.FanTableQ[20], 9000.0f);
        QVERIFY(!StartEditIn(&grid, 1, 1));  // the "FanQ" label takes no entry
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(s->Timer1()->isActive());
    }

    // A velocity typed in a row without airflow would set the outlet area to
    // 0: it is refused with the reason (outlet area 2, no airflow in table
    // row 5, 1000 typed in grid cell (6, 2)).
    void anOutletVelocityNeedsItsRowsAirflowFirst() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.FanOutletArea = 2;
        g.FanTableQ[5] = 0;
        FanTablesScreen* s = ShowFanTables();
        const QString shown = Cell(s, 6, 2);
        TypeInCell(s->vsFanTable(), 6, 2, "1000");
        QCOMPARE(g.FanOutletArea, 2.0f);
        QCOMPARE(g.FanTableOutletVelocity[5], 0.0f);
        QCOMPARE(int(f.ui.messages.size()), 1);
        QCOMPARE(f.ui.messages[0].prompt,
                 std::string("The outlet velocity of row 5 needs the row's airflow first: the outlet area is the airflow "
                             "over the velocity. Type the airflow (FanQ), then the velocity. \"1000\" was not stored; it "
                             "stays as it was."));
        QCOMPARE(Cell(s, 6, 2), shown);
        // The airflow first, then the velocity: the area follows.
        TypeInCell(s->vsFanTable(), 6, 1, "3000");
        TypeInCell(s->vsFanTable(), 6, 2, "1000");
        QCOMPARE(g.FanOutletArea, 3.0f);
        QCOMPARE(int(f.ui.messages.size()), 1);
    }

    // A velocity typed into a row sets the outlet area, and every rewrite of
    // the table after it shows each row's velocity from its airflow and that
    // area: with 3000 and 4000 cfm in table rows 5 and 6, 1000 fpm typed into
    // row 5 (3 sq ft) and then into row 6 (4 sq ft) shows 750 and 1000 fpm, in
    // S.I. 3.81 and 5.08 m/s, whichever rewrite comes next.
    void everyRewriteShowsTheVelocitiesOfTheOutletArea() {
        struct Units {
            bool si;
            const char* typed;
            const char* row5;
            const char* row6;
        };
        const Units units[] = {{false, "1000", "750", "1000"}, {true, "5.08", "3.81", "5.08"}};
        struct Rewrite {
            const char* what;
            void (*run)(FanTablesScreen*);
        };
        const Rewrite rewrites[] = {
            {"Refresh", [](FanTablesScreen* s) { QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton); }},
            {"the input table chosen",
             [](FanTablesScreen* s) {
                 PickFromPopup(s, s->cmdChooseTable(), "mnuChooseTable", "mnuSelectTableType(0)");
             }},
            {"an X axis chosen",
             [](FanTablesScreen* s) {
                 PickFromPopup(s, s->cmdSelectXaxis(), "mnuGraphXAxisShown", "mnuGraphXAxisShownType(1)");
             }},
        };
        for (const Units& u : units)
            for (const Rewrite& rewrite : rewrites) {
                const QByteArray what = QByteArray(rewrite.what) + (u.si ? " in S.I." : " in inch-pound units");
                ShellFixture f;
                testing::RunStartUpSystem();
                g.SIUnits = u.si ? kTrue : kFalse;
                g.FanTableQ[5] = 3000;
                g.FanTableQ[6] = 4000;
                FanTablesScreen* s = ShowFanTables();
                TypeInCell(s->vsFanTable(), 6, 2, u.typed);
                QVERIFY2(std::fabs(g.FanOutletArea - 3) < 1e-4f, what);
                TypeInCell(s->vsFanTable(), 7, 2, u.typed);
                QVERIFY2(std::fabs(g.FanOutletArea - 4) < 1e-4f, what);
                QCOMPARE(Cell(s, 6, 2), QString(u.typed));  // as typed, until the table is rewritten
                rewrite.run(s);
                QVERIFY2(Cell(s, 6, 2) == u.row5, what + ": row 5 shows " + Cell(s, 6, 2).toUtf8());
                QVERIFY2(Cell(s, 7, 2) == u.row6, what + ": row 6 shows " + Cell(s, 7, 2).toUtf8());
                QVERIFY2(std::fabs(g.FanTableOutletVelocity[5] - 750) < 1e-2f, what);
                QCOMPARE(int(f.ui.messages.size()), 0);
            }

        // An outlet area typed into the fan description leaves the timer
        // running: its rewrite shows the velocities of the new area.
        ShellFixture f;
        testing::RunStartUpSystem();
        g.FanTableQ[5] = 3000;
        g.FanTableQ[6] = 4000;
        FanTablesScreen* s = ShowFanTables();
        TypeInCell(s->vsFanDescription(), 4, 1, "4");
        QCOMPARE(g.FanOutletArea, 4.0f);
        QVERIFY(s->Timer1()->isActive());
        testing::Tick(s->Timer1());
        QCOMPARE(Cell(s, 6, 2), QString("750"));
        QCOMPARE(Cell(s, 7, 2), QString("1000"));
    }

    // A fan line below zero at Xsys: no airflow predicted, and the screen
    // says the fan cannot deliver against the system.
    void aFanLineBelowZeroSaysTheFanCannotDeliver() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.UseFanCoefficients = kTrue;
        g.FanInterceptUsed = 0.5f;
        g.FanSlopeUsed = -1;
        g.FanWheelDiameter = 12;
        g.FanWheelDiameterWillUse = 12;
        g.FanRpmWillUse = 1000;
        g.SetAirflowsAtFanLevel = kTrue;
        FanTablesScreen* s = ShowFanTables();
        QVERIFY(g.SystemCoefficient > 3.17f);
        QCOMPARE(s->lblQfanPred()->text(), QString("none"));
        QVERIFY(s->lblFitProblem()->isVisible());
        QVERIFY2(s->lblFitProblem()->text().startsWith("The fan cannot deliver against this system: its line gives no "
                                                       "airflow at Xsys= "),
                 qPrintable(s->lblFitProblem()->text()));
        QVERIFY(g.FanPredictedAirflow >= 0);
    }

    // The example fan is loaded by the screen's own operation, which no
    // command calls, and shown in both grids.
    void theExampleFanIsShown() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanTablesScreen* s = ShowFanTables();
        s->xSetInitialTableValues();
        QCOMPARE(s->vsFanDescription()->Text(2, 1), QString("testfan"));
        QCOMPARE(s->vsFanDescription()->Text(0, 1), QString("Durn good fans"));
        QCOMPARE(Cell(s, 2, 1), QString("500"));     // row 1: 500 cfm
        QCOMPARE(Cell(s, 2, 2), QString("250"));     // at 250 fpm
        QCOMPARE(Cell(s, 1, 6), QString("2"));       // SP column 2: 2 in. w.g.
        QCOMPARE(Cell(s, 3, 5), QString("2002"));    // row 2, column 2: 2002 rpm
        QCOMPARE(Cell(s, 3, 6), QString("2.2"));     // taking 2.2 HP
    }

    void entriesTypedInSIAreStoredInchPound() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.SIUnits = kTrue;
        FanTablesScreen* s = ShowFanTables();
        QCOMPARE(Cell(s, 0, 4), QString("KW"));
        TypeInCell(s->vsFanTable(), 2, 1, "2.36");   // m3/s
        TypeInCell(s->vsFanTable(), 2, 4, "7.457");  // kW
        TypeInCell(s->vsFanTable(), 1, 4, "2.5");    // in. w.g., as shown
        QVERIFY(std::fabs(g.FanTableQ[1] - 2.36 / 0.000471943) < 0.5);
        QVERIFY(std::fabs(g.FanTableBHP(1, 1) - 10) < 1e-3);
        QCOMPARE(g.FanTableSP[1], 2.5f);
        TypeInCell(s->vsFanDescription(), 5, 1, "609.6");  // mm
        QVERIFY(std::fabs(g.FanWheelDiameter - 24) < 1e-3);
    }

    // A vendor's static pressures are in in. w.g. in both unit systems: in
    // S.I., amid cells in m3/s and kW, their heading names the unit, a
    // pressure typed is stored as typed, and the table fits the fan as it
    // does typed in inch-pound (the fan on a line of support/fan_table.h at
    // 1, 3.162278 and 10 in. w.g., row 1's 4005 cfm typed in m3/s at
    // 0.000471943 m3/s per cfm).
    void staticPressuresSayTheirUnitInSIAndFitAsInInchPound() {
        struct Typed {
            bool si;
            const char* airflow;
            const char* heading;
        };
        const Typed systems[] = {{false, "4005", "FSP="}, {true, "1.890132", "FSP in.wg="}};
        float idealRpm[2] = {};
        for (const Typed& t : systems) {
            ShellFixture f;
            testing::RunStartUpSystem();
            g.FanWheelDiameter = 12;
            g.FanWheelDiameterWillUse = 12;
            g.SetAirflowsAtFanLevel = kFalse;
            g.SIUnits = t.si ? kTrue : kFalse;
            FanTablesScreen* s = ShowFanTables();
            platform::Grid* grid = s->vsFanTable();
            TypeInCell(grid, 2, 1, t.airflow);
            const char* pressures[] = {"1", "3.162278", "10"};
            const char* speeds[] = {"1335", "1602", "2002.5"};  // 4005 / (3 - log10(FSP))
            for (int k = 1; k <= 3; ++k) {
                QCOMPARE(Cell(s, 1, 2 * k + 1), QString(t.heading));
                TypeInCell(grid, 1, 2 * k + 2, pressures[k - 1]);
                TypeInCell(grid, 2, 2 * k + 1, speeds[k - 1]);
            }
            QVERIFY(g.FanTableSP[1] == 1.0f);
            QVERIFY(g.FanTableSP[2] == 3.162278f);
            QVERIFY(g.FanTableSP[3] == 10.0f);
            QVERIFY(std::fabs(g.FanTableQ[1] / 4005 - 1) < 1e-6);
            QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
            QVERIFY2(!s->lblFitProblem()->isVisible(), qPrintable(s->lblFitProblem()->text()));
            QVERIFY(std::fabs(g.FanInterceptUsed - 3) < 1e-4);
            QVERIFY(std::fabs(std::fabs(g.FanSlopeUsed) - 1) < 1e-4);
            // The fan line Q / RPM = 3 - log10(Xsys) at the system's airflow.
            const double qsys = g.Qint[kFanInletId] / g.DenF[kFanInletId] * (1 + 1.6078 * g.H2O[kFanInletId]);
            const double perRpm = 3 - std::log10(double(g.SystemCoefficient));
            QVERIFY(std::fabs(g.FanRpmNeeded / (qsys / perRpm) - 1) < 1e-4);
            idealRpm[t.si ? 1 : 0] = g.FanRpmNeeded;
        }
        QVERIFY(std::fabs(idealRpm[1] / idealRpm[0] - 1) < 1e-5);
    }

    // The description takes a number typed as the screen writes numbers
    // ("1,200"); text that is no number, or a number outside the row's
    // limits, is refused with the reason and the value shown stays. In S.I.
    // the outlet area shows its unit, and is taken back with it.
    void descriptionTakesNumbersAsShown() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanTablesScreen* s = ShowFanTables();
        platform::Grid& grid = *s->vsFanDescription();
        QCOMPARE(grid.Text(8, 0), QString("RPM will use"));
        TypeInCell(&grid, 8, 1, "1,200");
        QCOMPARE(g.FanRpmWillUse, 1200.0f);
        QVERIFY(f.ui.messages.empty());
        TypeInCell(&grid, 8, 1, "twelve hundred");
        TypeInCell(&grid, 8, 1, "10,000");
        QCOMPARE(g.FanRpmWillUse, 1200.0f);
        QCOMPARE(grid.Text(8, 1), QString("1,200"));
        QCOMPARE(f.ui.messages.size(), size_t{2});
        QCOMPARE(f.ui.messages[0].prompt,
                 std::string("\"twelve hundred\" is not a number. Nothing was stored: \"RPM will use\" stays as it "
                             "was."));
        QCOMPARE(f.ui.messages[1].prompt,
                 std::string("\"RPM will use\" must be more than 2 and less than 10000. \"10,000\" was not stored; it "
                             "stays as it was."));

        g.FanOutletArea = 2.2f;
        Choose(s, "mnuUnitChoices(1)");
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(grid.Text(4, 0), QString("Outlet area for table values"));
        QCOMPARE(grid.Text(4, 1), QString("2,044 cm^2"));
        TypeInCell(&grid, 4, 1, "2,500 cm^2");
        QVERIFY(std::fabs(g.FanOutletArea - 2500 / 929.0304f) < 1e-4f);
        TypeInCell(&grid, 4, 1, "1,858");  // as the screen showed 2 ft^2
        QVERIFY(std::fabs(g.FanOutletArea - 2.0f) < 1e-3f);
        Choose(s, "mnuUnitChoices(0)");
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(grid.Text(4, 1), QString::fromStdString(FnFormatValue(g.FanOutletArea, 6, 9)));  // no unit, as ever
    }

    void derivedViewsShowValuesAndTakeNoEntry() {
        ShellFixture f;
        testing::RunStartUpSystem();
        testing::FanOnALine();
        FanTablesScreen* s = ShowFanTables();
        PickFromPopup(s, s->cmdChooseTable(), "mnuChooseTable", "mnuSelectTableType(1)");
        QCOMPARE(s->cmdChooseTable()->text(), QString("Values normalized to 1000 rpm"));
        QCOMPARE(Cell(s, 0, 3), QString("Qnorm"));
        QCOMPARE(Cell(s, 2, 3), QString::fromStdString(FnFormatValue(FnQfanNorm(1, 1), 5)));
        QVERIFY(!StartEditIn(s->vsFanTable(), 2, 3));
        QVERIFY(!StartEditIn(s->vsFanTable(), 2, 4));
        TypeInCell(s->vsFanTable(), 3, 1, "5000");  // airflows stay inputs
        QCOMPARE(g.FanTableQ[2], 5000.0f);

        PickFromPopup(s, s->cmdChooseTable(), "mnuChooseTable", "mnuSelectTableType(2)");
        QCOMPARE(s->cmdChooseTable()->text(), QString("Fan efficiencies"));
        QCOMPARE(Cell(s, 0, 4), QString("Eff."));
        QCOMPARE(Cell(s, 2, 4), QString::fromStdString(FnFormatValue(FNFanEfficiency(1, 1), 5) + "%"));
        QVERIFY(!StartEditIn(s->vsFanTable(), 2, 4));
        const float power = g.FanTableBHP(1, 1);
        QCOMPARE(g.FanTableBHP(1, 1), power);
    }

    void refreshFillsMissingAirflowsAndFitsTheTable() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanTablesScreen* s = ShowFanTables();
        g.FanTableQ[1] = 1000;
        g.FanTableQ[2] = 1500;
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        for (int r = 3; r <= 10; ++r) QCOMPARE(Cell(s, r + 1, 1), QString::number(1000 + 500 * (r - 1)));
        QCOMPARE(Cell(s, 11, 1), QString("5500"));
        QCOMPARE(Cell(s, 12, 1), QString("0"));
        // No speeds yet: no line, and the screen says so.
        QVERIFY(s->lblFitProblem()->isVisible());
        QCOMPARE(s->lblFitProblem()->text(),
                 QString("No fit: no point with an airflow, a pressure and a speed"));
    }

    void theLineJustFittedPredictsTheAirflowBothScreensShow() {
        ShellFixture f;
        testing::RunStartUpSystem();
        testing::FanOnALine();
        g.SetAirflowsAtFanLevel = kTrue;
        g.FanRpmWillUse = 1000;
        FanTablesScreen* s = ShowFanTables();
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(!s->lblFitProblem()->isVisible());
        QVERIFY(std::fabs(g.FanInterceptUsed - 3) < 1e-4);
        QVERIFY(std::fabs(g.FanSlopeUsed - 1) < 1e-4);
        QCOMPARE(s->vsFanDescription()->Text(10, 0), QString("Intercept used"));
        QCOMPARE(s->vsFanDescription()->Text(10, 1), QString::fromStdString(FnFormatValue(g.FanInterceptUsed, 8)));
        const double expected = (3 - std::log10(double(g.SystemCoefficient))) * 1000;
        QVERIFY(std::fabs(g.FanPredictedAirflow - expected) < expected * 1e-5);
        const float predicted = g.FanPredictedAirflow;
        QCOMPARE(s->lblQfanPred()->text(), QString::fromStdString(FnFormatValue(predicted, 5, 6, true)));
        QCOMPARE(s->lblXsys()->text(), QString::fromStdString("Xsys= " + FnFormatValue(g.SystemCoefficient, 6)));
        // The ratio of the predicted to the present airflow, not the scale factor's 1.
        const std::string now = s->lblQfanNow()->text().toStdString();
        QVERIFY(s->lblQpredRatio()->text().startsWith("Qratio= "));
        QVERIFY(s->lblQpredRatio()->text() != QString("Qratio= 1.0"));
        QVERIFY(!now.empty());
        // Each airflow stands clear of its caption ending in "=", whose text
        // ends where its box does (right-aligned, and fitting it).
        for (const auto& [caption, value] : {std::pair{"lblQfan", s->lblQfanNow()}, std::pair{"lblGetFanConstants(1)", s->lblQfanPred()}}) {
            auto* label = s->findChild<QLabel*>(caption);
            QVERIFY(label);
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
            QVERIFY2(value->x() - (label->x() + label->width()) >= 5, caption);
        }

        // The fan screen, refreshed, shows the same airflow.
        Choose(s, "mnuComp(5)");
        QCOMPARE(FrontName(), std::string("frmFan"));
        auto* fan = qobject_cast<FanScreen*>(Reg().Find("frmFan"));
        QTest::mouseClick(fan->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(g.FanPredictedAirflow, predicted);
        QCOMPARE(fan->lblQfanPred()->text(), QString::fromStdString("Qpred= " + FnFormatValue(predicted, 6, 6, true)));

        // Without fan-level airflows the fan screen shows the speed needed instead.
        g.SetAirflowsAtFanLevel = kFalse;
        QTest::mouseClick(fan->cmdRefresh(), Qt::LeftButton);
        const double perRpm = 3 - std::log10(double(g.SystemCoefficient));
        const double qsys = g.Qint[kFanInletId] / g.DenF[kFanInletId] * (1 + 1.6078 * g.H2O[kFanInletId]);
        QVERIFY(std::fabs(g.FanRpmNeeded - qsys / perRpm) < qsys / perRpm * 1e-4);
        QCOMPARE(fan->lblQfanPred()->text(), QString::fromStdString("Ideal RPM= " + FnFormatValue(g.FanRpmNeeded, 6)));
    }

    void aTableWithoutALineKeepsNoEarlierLine() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.FanInterceptComputed = 1.7f;
        g.FanSlopeComputed = -0.4f;
        g.FanWheelDiameter = 12;
        g.FanTableQ[1] = 4005;
        g.FanTableSP[1] = 10;
        g.FanTableRPM(1, 1) = 2000;
        FanTablesScreen* s = ShowFanTables();
        QCOMPARE(s->lblFitProblem()->text(), QString("No fit: every point has the same Xfan"));
        QCOMPARE(g.FanInterceptComputed, 0.0f);
        QCOMPARE(s->vsFanDescription()->Text(9, 1), QString("0"));
        QCOMPARE(s->vsFanDescription()->Text(11, 1), QString("0"));
    }

    void graphShowsTheChosenQuantitiesAndTheOperatingPoint() {
        ShellFixture f;
        testing::RunStartUpSystem();
        testing::FanOnALine();
        FanTablesScreen* s = ShowFanTables();
        platform::Canvas& canvas = *s->canvas();
        QCOMPARE(s->cmdSelectXaxis()->text(), QString("Q/RPM"));
        QCOMPARE(s->cmdSelectYaxis()->text(), QString("FanTP/RPM2"));
        QCOMPARE(s->lblExpectedValue()->text(), QString(""));
        QVERIFY(canvas.IsVisible("shapeDot", 2));
        QVERIFY(!canvas.IsVisible("shapeDot", 3));

        PickFromPopup(s, s->cmdSelectYaxis(), "mnuGraphYShown", "mnuGraphYShownType(1)");
        QCOMPARE(s->cmdSelectYaxis()->text(), QString("Qfan/RPM"));
        QCOMPARE(canvas.Item("lblRsq", 0).text, QString("Rsq= 1.0"));
        QVERIFY(canvas.IsVisible("LineSystem", 0));
        PickFromPopup(s, s->cmdSelectXaxis(), "mnuGraphXAxisShown", "mnuGraphXAxisShownType(1)");
        QCOMPARE(s->GraphXAxisChoice(), 1);

        // The operating point is the table point nearest Xsys; its power cell is green.
        const int col = g.SystemCoefficient < 5.5f ? 1 : 2;
        QCOMPARE(s->OperatingRow(), 1);
        QCOMPARE(s->OperatingCol(), col);
        QCOMPARE(s->vsFanTable()->CellBackColour(2, 2 * col + 2), kGreen);
        // Each dot stands at its share of the axes: Xfan 100 at the end of the x axis.
        const QRectF last = canvas.Item("shapeDot", 2).rect;
        QVERIFY(std::fabs(last.center().x() - 4680) < 1);

        PickFromPopup(s, s->cmdSelectYaxis(), "mnuGraphYShown", "mnuGraphYShownType(3)");
        QCOMPARE(s->lblExpectedValue()->text(),
                 QString::fromStdString("Fan eff. expected = " + FnFormatValue(FNFanEfficiency(1, col), 5)));
        QVERIFY(!canvas.IsVisible("lblRsq", 0));

        // An emptied table leaves no operating point behind.
        ResetFanArrays();
        PickFromPopup(s, s->cmdSelectYaxis(), "mnuGraphYShown", "mnuGraphYShownType(0)");
        QCOMPARE(s->lblExpectedValue()->text(), QString("Insufficient data"));
        QVERIFY(!canvas.IsVisible("shapeDot", 0));
        QVERIFY(!canvas.IsVisible("LineSystem", 0));
        QCOMPARE(s->OperatingRow(), 0);
    }

    // The axes are the user's for the run: leaving for the fan screen (which
    // unloads this one) and coming back shows the graph as last chosen,
    // while the table view starts again at the input table.
    void aSecondLoadKeepsTheAxisChoices() {
        ShellFixture f;
        testing::RunStartUpSystem();
        testing::FanOnALine();
        Screen* fan = ShowAsRunning("frmFan");
        testing::ChooseFromMenuBarByCaption(fan, {"Components", "Fan Modeling Using Table Values"});
        QCoreApplication::sendPostedEvents();
        auto* s = qobject_cast<FanTablesScreen*>(Reg().Find("frmFanTables"));
        QVERIFY(s);
        PickFromPopup(s, s->cmdSelectXaxis(), "mnuGraphXAxisShown", "mnuGraphXAxisShownType(2)");
        PickFromPopup(s, s->cmdSelectYaxis(), "mnuGraphYShown", "mnuGraphYShownType(3)");
        PickFromPopup(s, s->cmdChooseTable(), "mnuChooseTable", "mnuSelectTableType(2)");

        Choose(s, "mnuReturnToPreviousForm");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(testing::FrontName(), std::string("frmFan"));
        testing::FlushUnloads();
        QVERIFY(!Reg().Find("frmFanTables"));  // unloaded on leaving
        testing::ChooseFromMenuBarByCaption(Reg().Find("frmFan"), {"Components", "Fan Modeling Using Table Values"});
        QCoreApplication::sendPostedEvents();
        QCOMPARE(testing::FrontName(), std::string("frmFanTables"));
        auto* again = qobject_cast<FanTablesScreen*>(Reg().Find("frmFanTables"));
        QVERIFY(again);
        QCOMPARE(again->GraphXAxisChoice(), 2);
        QCOMPARE(again->GraphYAxisChoice(), 3);
        QCOMPARE(again->cmdSelectXaxis()->text(), QString("Log(Xfan)"));
        QCOMPARE(again->cmdSelectYaxis()->text(), QString("Efficiency"));
        QCOMPARE(again->cmdChooseTable()->text(), QString("Choose table values to see"));
    }

    void modeChoicesChangeAFlagAndACaptionOnly() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanTablesScreen* s = ShowFanTables();
        QCOMPARE(s->cmdSelectCoefficients()->text(), QString("Use coefficients from regression of table below"));
        QCOMPARE(s->cmdPredictFan()->text(), QString("Automatically update fan rpm to achieve all target airflows"));
        // Each button's pop-up is a menu of its own title, never on the bar.
        const std::pair<const char*, const char*> popups[] = {{"mnuUseCoefficients", "Fan coefficients"},
                                                              {"mnuPredictFan", "Fan Prediction"},
                                                              {"mnuChooseTable", "Select table"},
                                                              {"mnuGraphYShown", "Select Y axis"},
                                                              {"mnuGraphXAxisShown", "Select X axis"}};
        for (const auto& [menu, title] : popups) {
            QCOMPARE(menus::Menu(*s, menu)->title(), QString(title));
            QVERIFY(!menus::Menu(*s, menu)->menuAction()->isVisible());
        }
        const float predicted = g.FanPredictedAirflow;
        PickFromPopup(s, s->cmdSelectCoefficients(), "mnuUseCoefficients", "mnuUseFanCoefficientsChoice(1)");
        QCOMPARE(g.UseFanCoefficients, kTrue);
        QCOMPARE(s->cmdSelectCoefficients()->text(), QString("Use inputted coefficients"));
        PickFromPopup(s, s->cmdPredictFan(), "mnuPredictFan", "mnuPredictFanChoice(1)");
        QCOMPARE(g.SetAirflowsAtFanLevel, kTrue);
        QCOMPARE(s->cmdPredictFan()->text(),
                 QString("Set fan airflow to predicted value regardless of target hood airflows"));
        QCOMPARE(g.FanPredictedAirflow, predicted);
    }

    void loadWhileDerivingCorrectionFactorsKeepsTheFanFromSettingAirflows() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.SetAirflowsAtFanLevel = kTrue;
        // The command that starts the derivation ends the fan's mode; the
        // screen only shows it so.
        StartComputeFcorrNowMode();
        FanTablesScreen* s = ShowFanTables();
        QVERIFY(!s->cmdPredictFan()->isEnabled());
        QCOMPARE(g.SetAirflowsAtFanLevel, kFalse);
    }

    void usedCoefficientsTypedAreAskedForFirst() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanTablesScreen* s = ShowFanTables();
        f.ui.answers = {vbYes, vbNo};
        TypeInCell(s->vsFanDescription(), 12, 1, "1.5");
        QCOMPARE(g.FanSlopeUsed, -1.5f);
        QCOMPARE(g.UseFanCoefficients, kTrue);
        QCOMPARE(f.ui.lastMessage(),
                 std::string("Don't input these values unless you know what you are doing. Are you sure you want "
                             "to input them?"));
        TypeInCell(s->vsFanDescription(), 10, 1, "2.5");
        QCOMPARE(g.FanInterceptUsed, 0.0f);  // answered No
        QVERIFY(!StartEditIn(s->vsFanDescription(), 7, 1));  // "Ideal RPM" is a result
    }

    // Every number of the description: a value the system cannot be
    // computed with is refused with the reason, the record and the row keep
    // what they had, and once the system computes again the same entry is
    // stored. (The vendor table's cells reach the system only through the
    // line a refresh fits, and no cell can make that fit raise.)
    void aDescriptionEntryTheSystemCannotBeComputedWithIsRefused() {
        struct Case {
            int row;
            const char* typed;
            float* value;
            float expected;
        };
        const Case cases[] = {
            {3, "14", &g.FanInletDiameter, 14},        {4, "3", &g.FanOutletArea, 3},
            {5, "20", &g.FanWheelDiameter, 20},        {6, "22", &g.FanWheelDiameterWillUse, 22},
            {8, "1500", &g.FanRpmWillUse, 1500},       {10, "0.4", &g.FanInterceptUsed, 0.4f},
            {12, "0.3", &g.FanSlopeUsed, -0.3f},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            FanTablesScreen* s = ShowFanTables();
            platform::Grid* grid = s->vsFanDescription();
            f.ui.answers = {vbYes, vbOK, vbYes};  // the used coefficients are asked for
            const float before = *c.value;
            const QString shown = grid->Text(c.row, 1);
            {
                const testing::UncomputableWhen cannot([&c] { return *c.value == c.expected; });
                TypeInCell(grid, c.row, 1, c.typed);
            }
            const std::string what = "\"" + FanDescriptionLabel(c.row) + "\"";
            QCOMPARE(f.ui.lastMessage(), FnUncomputableMessage(c.typed, what, kErrOverflow));
            QCOMPARE(*c.value, before);
            QCOMPARE(grid->Text(c.row, 1), shown);
            TypeInCell(grid, c.row, 1, c.typed);
            QCOMPARE(*c.value, c.expected);
        }
    }

    void deletingTheTableAsksFirstAndKeepsTheModellingValues() {
        ShellFixture f;
        testing::RunStartUpSystem();
        testing::FanOnALine();
        g.FanType = "Backward inclined";
        g.FanManufacturer = "Maker";
        FanTablesScreen* s = ShowFanTables();
        const float speed = g.FanRpmWillUse;
        f.ui.answers = {vbNo};
        PickFromPopup(s, s->cmdChooseTable(), "mnuChooseTable", "mnuSelectTableType(3)");
        QCOMPARE(f.ui.lastMessage(), std::string("Are you sure you want to delete all fan table values?"));
        QCOMPARE(g.FanTableQ[1], 4005.0f);
        f.ui.answers = {vbYes};
        PickFromPopup(s, s->cmdChooseTable(), "mnuChooseTable", "mnuSelectTableType(3)");
        QCOMPARE(g.FanTableQ[1], 0.0f);
        QCOMPARE(g.FanTableRPM(1, 1), 0.0f);
        QCOMPARE(g.FanManufacturer, std::string(" "));
        QCOMPARE(g.FanType, std::string("Backward inclined"));
        QCOMPARE(g.FanWheelDiameter, 12.0f);
        QCOMPARE(g.FanRpmWillUse, speed);
        QVERIFY(speed > 0);
        QCOMPARE(Cell(s, 2, 3), QString("0"));  // shown as the table to type into
        QCOMPARE(s->SelectedTableType(), 0);
    }

    void tablesAndStatisticsTravelThroughFiles() {
        ShellFixture f;
        testing::RunStartUpSystem();
        const std::string folder = f.folder().toStdString() + "/";
        FanTablesScreen* s = ShowFanTables();
        g.FanManufacturer = "Maker";
        g.FanModel = "BI-24";
        g.FanWheelDiameter = 24.5f;
        for (int r = 1; r <= 3; ++r) g.FanTableQ[r] = 1000.0f * static_cast<float>(r);
        for (int c = 1; c <= 4; ++c) g.FanTableSP[c] = 0.5f * static_cast<float>(c);
        g.FanTableRPM(2, 3) = 900;

        const std::string table = folder + "abc.csv";
        f.ui.saveFiles = {table};
        Choose(s, "mnuImportOrExportFanTableChoice(1)");
        QVERIFY(f.ui.saveRequests.back().confirmOverwrite);
        QCOMPARE(f.ui.saveRequests.back().filter, std::string("Fan Table Files (*.csv)|*.csv"));
        QCOMPARE(g.FanTableFileName, table);

        f.ui.saveFiles = {folder + "abc.txt"};
        Choose(s, "mnuImportOrExportFanTableChoice(2)");
        QCOMPARE(f.ui.saveRequests.back().fileName, folder + "abc.txt");
        const QStringList lines = Lines(folder + "abc.txt");
        QCOMPARE(lines.size(), 13);  // the header and 3 x 4 points
        QCOMPARE(lines[7], QString("\"Maker\tBI-24\t24.5\t0\t0\t2000\t1.5\t0\t900\t0\""));

        // A cancelled import changes nothing, "Dwheel will use" included.
        g.FanWheelDiameterWillUse = 30;
        g.FanTableQ[1] = 7;
        f.ui.openFiles = {""};
        Choose(s, "mnuImportOrExportFanTableChoice(0)");
        QCOMPARE(g.FanWheelDiameterWillUse, 30.0f);
        QCOMPARE(g.FanTableQ[1], 7.0f);
        // So does a file that cannot be read, after saying why.
        const std::string bad = folder + "bad.csv";
        QFile(QString::fromStdString(bad)).open(QIODevice::WriteOnly);
        f.ui.openFiles = {bad};
        Choose(s, "mnuImportOrExportFanTableChoice(0)");
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(g.FanTableFileName, table);
        QCOMPARE(g.FanWheelDiameterWillUse, 30.0f);
        // A table read shows at once, with its wheel to use.
        f.ui.openFiles = {table};
        Choose(s, "mnuImportOrExportFanTableChoice(0)");
        QCOMPARE(g.FanTableQ[1], 1000.0f);
        QCOMPARE(g.FanWheelDiameterWillUse, 24.5f);
        QCOMPARE(Cell(s, 2, 1), QString("1000"));
    }

    // File > New with the defaults deleted empties the fan record: the
    // screen shows no maker and an empty table, in the input view a load
    // starts from.
    void aNewProjectShowsItsEmptyFanRecord() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.FanManufacturer = "Acme";
        g.FanTableQ[1] = 1000;
        FanTablesScreen* s = ShowFanTables();
        QCOMPARE(s->vsFanDescription()->Text(0, 1), QString("Acme"));
        QCOMPARE(Cell(s, 2, 1), QString("1000"));
        PickFromPopup(s, s->cmdChooseTable(), "mnuChooseTable", "mnuSelectTableType(2)");
        QCOMPARE(s->SelectedTableType(), 2);

        f.ui.answers = {vbYes};  // "Delete the current defaults"
        Choose(s, "mnuFileNew");
        QCOMPARE(g.FanManufacturer, std::string(" "));
        QCOMPARE(s->vsFanDescription()->Text(0, 1), QString(" "));
        QCOMPARE(Cell(s, 2, 1), QString("0"));
        QCOMPARE(s->SelectedTableType(), 0);
        QCOMPARE(s->cmdChooseTable()->text(), QString("Choose table values to see"));
        QCOMPARE(Cell(s, 2, 3), QString("0"));  // speeds shown again, as in the input table
    }

    // What is typed in a cell stays while the screen's tick rewrites the
    // grid, and Enter stores it; an export stores a cell still being typed
    // before it writes the table.
    void aCellBeingTypedSurvivesTheTickAndReachesTheExport() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanTablesScreen* s = ShowFanTables();
        platform::Grid* grid = s->vsFanTable();
        QVERIFY(StartEditIn(grid, 2, 1));
        QLineEdit* editor = OpenEditorOf<QLineEdit>(grid);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "1200");
        testing::Tick(s->Timer1());  // a second after the window was made
        testing::Tick(s->Timer1());
        QCOMPARE(OpenEditorOf<QLineEdit>(grid), editor);
        QCOMPARE(editor->text(), QString("1200"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(g.FanTableQ[1], 1200.0f);

        QVERIFY(StartEditIn(grid, 3, 1));
        editor = OpenEditorOf<QLineEdit>(grid);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "1700");
        const std::string table = f.folder().toStdString() + "/typed.csv";
        f.ui.saveFiles = {table};
        Choose(s, "mnuImportOrExportFanTableChoice(1)");
        QCOMPARE(g.FanTableQ[2], 1700.0f);
        g.FanTableQ[2] = 0;
        f.ui.openFiles = {table};
        Choose(s, "mnuImportOrExportFanTableChoice(0)");
        QCOMPARE(g.FanTableQ[2], 1700.0f);  // the file holds it
    }

    // Escape in a cell editor of either grid stores nothing and shows the
    // cell as before; the wheel diameter to use, typed while the timer
    // ticks and saved with Ctrl+S, is in the project file.
    void escapeTakesBackACellAndCtrlSSavesOne() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.FanTableQ[1] = 1000;
        const std::string path = f.folder().toStdString() + "/fan.seg";
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        g.CurrentFileName = path;
        FanTablesScreen* s = ShowFanTables();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        const auto typeInto = [](platform::Grid* grid, int row, const char* text) -> QLineEdit* {
            if (!StartEditIn(grid, row, 1)) return nullptr;
            QLineEdit* editor = OpenEditorOf<QLineEdit>(grid);
            if (!editor) return nullptr;
            editor->selectAll();
            QTest::keyClicks(editor, text);
            return editor;
        };
        // The airflow of table row 1 and "Dwheel will use".
        for (auto [grid, row] : {std::pair{s->vsFanTable(), 2}, std::pair{s->vsFanDescription(), 6}}) {
            const QString shown = grid->Text(row, 1);
            const auto before = SnapshotStore();
            QLineEdit* editor = typeInto(grid, row, "33");
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_Escape);
            QVERIFY(!OpenEditorOf<QLineEdit>(grid));
            QCOMPARE(grid->Text(row, 1), shown);
            QVERIFY(*before == g);
        }
        QLineEdit* editor = typeInto(s->vsFanDescription(), 6, "27");
        QVERIFY(editor);
        testing::Tick(s->Timer1());
        testing::Tick(s->Timer1());
        QCOMPARE(editor->text(), QString("27"));
        f.ui.clear();
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.ui.lastMessage(), "File saved: " + path);
        QCOMPARE(g.FanWheelDiameterWillUse, 27.0f);
        QCOMPARE(s->vsFanDescription()->Text(6, 1), QString("27"));
        g.FanWheelDiameterWillUse = 20;
        QVERIFY(OpenProjectFile(path));
        QCOMPARE(g.FanWheelDiameterWillUse, 27.0f);
    }

    // A project without a vendor table or wheels: a look, its tick and a
    // Refresh store no wheel; the fit and the graph work with 9.9 in. all
    // the same, and an entry in the fan's record takes it.
    void aLookStoresNoWheelAndAnEntryTakesTheProposal() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.FanWheelDiameter = 0;
        g.FanWheelDiameterWillUse = 0;
        FanTablesScreen* s = ShowFanTables();
        testing::Tick(s->Timer1());
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(g.FanWheelDiameter, 0.0f);
        QCOMPARE(g.FanWheelDiameterWillUse, 0.0f);
        QCOMPARE(FnFanWheelDiameterInUse(), 9.9f);

        TypeInCell(s->vsFanDescription(), 0, 1, "Acme");
        QCOMPARE(g.FanManufacturer, std::string("Acme"));
        QCOMPARE(g.FanWheelDiameter, 9.9f);
        QCOMPARE(g.FanWheelDiameterWillUse, 9.9f);
    }

    void timerRewritesTheTableGrid() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanTablesScreen* s = ShowFanTables();
        QCOMPARE(s->Timer1()->interval(), 1000);
        g.FanTableQ[4] = 2500;
        testing::Tick(s->Timer1());
        QCOMPARE(Cell(s, 5, 1), QString("2500"));
        QCOMPARE(s->Timer1()->interval(), 16000);
    }

    void helpOffersTheFanScreensTopics() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanTablesScreen* s = ShowFanTables();
        QCOMPARE(testing::Text(s, "mnuHelpStuff(2)"), QString("Information on the screen"));
        Choose(s, "mnuHelpStuff(2)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QVERIFY(g.HelpText[2].rfind("The following information is displayed on the screen:", 0) == 0);
    }
};

TARMELO_TEST_MAIN(FanTablesScreenTest)
#include "fan_tables_screen_test.moc"
