// The Quick Inputs screen, driven through the registry as a user drives it:
// its table of every duct (columns, header, lists), edits typed or picked in
// the table's editor for one duct's row with the recompute after them, the
// row click, the menus, Save As and the help topics; a hood's airflow that
// is no number refused by this table and the schematic screen's alike.
#include <QComboBox>
#include "support/test_main.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <map>
#include <vector>

#include "engine/entrycheck.h"
#include "engine/inputtable.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"
#include "model/errors.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "shell/switchforms.h"
#include "screens/layout/layout_screen.h"
#include "screens/layout/schematic_fragment.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "support/grid_user.h"
#include "support/help_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

using namespace tml;
using tml::platform::Grid;
using tml::testing::Choose;

namespace {

// The inputs of a duct that an edit of another duct's row must leave alone
// (a main's temperature and humidity are those of the air mixed into it:
// results, compared for the hoods only).
struct DuctInputs {
    Single qinput, dia, width, length, roughness, tdb, h2o, fhood, vt, lslot, hslot, fmisc;
    Int shape, basis, ga, nel15, nel90, slotBasis;
    Flag fixed;
    bool operator==(const DuctInputs&) const = default;
};
DuctInputs InputsOf(Int id) {
    const bool hood = FnIsBranchEntry(id) != 0;
    return {g.Qinput[id], g.Dia[id], g.Width[id], g.Length[id], g.Roughness[id], hood ? g.Tdb[id] : 0, hood ? g.H2O[id] : 0, g.Fhood[id],
            g.Vt[id], g.Lslot[id], g.Hslot[id], g.Fmisc[id], g.Shape[id], g.Qinputbasis[id], g.Ga[id], g.NEL15[id],
            g.NEL90[id], g.SlotComputedVariable[id], g.FixedSize[id]};
}

struct QuickInputs {
    testing::ShellFixture shell;
    QuickInputScreen* screen = nullptr;

    explicit QuickInputs(bool allGroups = false, Int branches = 4) {
        testing::BuildStraightLineSystem(branches);
        for (int k = 0; k < 6; ++k) ColumnGroupSwitch(k) = allGroups ? kTrue : 0;
        g.CurrentId = 20;
        screen = static_cast<QuickInputScreen*>(testing::ShowAsRunning("frmQuickInput"));
    }

    Grid* grid() { return screen->vsGridTable(); }
    QTableView* view() { return grid()->View(); }
    int rowOf(Int id) {
        for (int r = 2; r < grid()->Rows(); ++r)
            if (screen->InputTable()->IdOfRow(r) == id) return r;
        return -1;
    }
    void click(int row, int col) { testing::ClickCell(grid(), row, col); }
    void type(Int id, int col, const QString& text) { testing::TypeInCell(grid(), rowOf(id), col, text); }
    void pick(Int id, int col, const QString& item) { testing::PickInCell(grid(), rowOf(id), col, item); }
};

// The column table of the Quick Inputs table, written from its column list:
// row-1 name (inch-pound), row-0 caption with every group hidden, width,
// shown on a first start, and the start of its drop-down list ("" none).
struct ColumnCase {
    int col;
    const char* name;
    const char* group;
    int width;
    bool shown;
    const char* list;
};
const ColumnCase kColumns[] = {
    {0, "ID", "Type", 490, true, ""},
    {1, "Type", "Type", 1050, true, ""},
    {2, "Shape", "Duct cross-section", 770, true, "round|rectangular|flat oval"},
    {3, "Init.Dia.", "Duct cross-section", 700, true, ""},
    {4, "Fix Dia", "Duct cross-section", 595, true, ""},
    {5, "Dia", "Duct cross-section", 630, true, "*|1.5|2.0|2.5|"},
    {6, "Width", "Duct cross-section", 700, true, ""},
    {7, "Tduct", "Psychrometrics", 630, false, ""},
    {8, "Hum.Rat.", "Psychrometrics", 770, false, ""},
    {9, "", "Psychrometrics", 3, false, ""},
    {10, "Q basis", "Airflow", 1225, true, "dry air at NTP|Qaltitude|Q in duct|measured velocity"},
    {11, "min.Q", "Airflow", 770, true, ""},
    {12, "%minQ", "Airflow", 770, false, ""},
    {13, "min.Vd", "Velocity", 770, true, ""},
    {14, "%minVd", "Velocity", 770, false, ""},
    {15, "spVtake", "Airflow Estimate", 840, false, ""},
    {16, "spDtake", "Airflow Estimate", 840, false, ""},
    {17, "", "Airflow Estimate", 3, false, ""},
    {18, "min.SPH", "Airflow Estimate", 840, false, ""},
    {19, "", "Airflow Estimate", 7, false, ""},
    {20, "Fhood", "Hood losses", 735, true, " .25  default|0  none|.15  30-degree taper|"},
    {21, "SPfilter", "Hood losses", 735, true, ""},
    {22, "Slot basis", "Duct", 840, false, "no slots - 0|Lslot computed by Tarmelo - 1|"},
    {23, "Nslot", "Duct", 700, false, "0|1|2|3|4|5|6|7|8|9|10"},
    {24, "Lslot, in", "Duct", 770, false, ""},
    {25, "Hslot, in", "Duct", 770, false, ""},
    {26, "Vslot", "Duct", 700, false, ""},
    {27, "SPslot", "Duct", 700, false, ""},
    {28, "Fslot", "Duct", 700, false, ""},
    {29, "Length, ft", "Duct", 770, true, ""},
    {30, "Lflex, ft", "Duct", 7, false, ""},
    {31, "Rough, ft", "Duct", 805, false, "0.0004\tdefault value|"},
    {32, "Gauge", "Duct", 595, false, " 20|0|1|2|"},
    {33, "Felbow", "Elbows", 595, true, " .19|.02  bellmouth|.05  flatback, R/D=2.5|"},
    {34, "15Elb", "Elbows", 630, true, "0|1|2|3|4|5|6|7"},
    {35, "30Elb", "Elbows", 630, true, "0|1|2|3|4|5|6|7"},
    {36, "45Elb", "Elbows", 630, true, "0|1|2|3|4|5|6|7"},
    {37, "60Elb", "Elbows", 630, true, "0|1|2|3|4|5|6|7"},
    {38, "75Elb", "Elbows", 630, true, "0|1|2|3|4|5|6|7"},
    {39, "90Elb", "Elbows", 630, true, "0|1|2|3|4|5|6|7"},
    {40, "NoEq90", "Elbows", 700, true, ""},
    {41, "Fmisc", "Elbows", 595, true, ""},
    {42, "", "Junction", 3, false, ""},
    {43, "LatAngle\u00B0", "Junction", 805, true, ""},
    {44, "SPh", "Measured values", 560, false, ""},
    {45, "SPend", "Measured values", 630, false, ""},
    {46, "Vmeas", "Measured values", 630, false, ""},
    {47, "Comments and warnings", "Description", 10500, true, ""},
    {48, "Comments and warnings", "Description", 700, false, ""},
};

}  // namespace

class QuickInputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void theTableOfEveryDuct() {
        QuickInputs q;
        QCOMPARE(q.screen->windowTitle(), QString("Quick entry"));
        QCOMPARE(q.screen->InputTable()->TableIdList(), (std::vector<Int>{10, 20, 30, 40, 140, 240, 340, 639, 641}));
        QCOMPARE(q.grid()->Rows(), 11);
        QCOMPARE(q.grid()->Cols(), 49);
        QCOMPARE(q.grid()->RowHeightTwips(0), 300);
        for (const ColumnCase& c : kColumns) {
            QCOMPARE(q.grid()->Text(1, c.col), QString::fromUtf8(c.name));
            QCOMPARE(q.grid()->Text(0, c.col), QString(c.group));
            QCOMPARE(q.grid()->ColWidthTwips(c.col), c.width);
            QCOMPARE(!q.grid()->ColHidden(c.col), c.shown);
            QString list = q.grid()->ColComboList(c.col);
            if (list.startsWith('|')) list.remove(0, 1);  // the lists may be typed into as well
            QString expected = QString::fromUtf8(c.list);
            if (expected.isEmpty()) {
                QVERIFY2(list.isEmpty(), qPrintable(QString("column %1: %2").arg(c.col).arg(list.left(60))));
                continue;
            }
            if (expected.startsWith('*')) {
                // The diameter list starts with the size the sizing would choose.
                expected.remove(0, 1);
                list.remove(0, list.indexOf('|'));
            }
            QVERIFY2(list.startsWith(expected), qPrintable(QString("column %1: %2").arg(c.col).arg(list.left(60))));
        }
        QCOMPARE(q.grid()->MergedSpan(0, 3), std::make_pair(2, 6));
        QCOMPARE(q.grid()->MergedSpan(0, 36), std::make_pair(33, 41));
        // Results are written in italics.
        QVERIFY(q.grid()->CellItalic(q.rowOf(10), 3));
        QVERIFY(!q.grid()->CellItalic(q.rowOf(10), 5));
        // A main's take-off cells do not apply: "---" on grey until coloured.
        QCOMPARE(q.grid()->Text(q.rowOf(140), 15), QString("---"));
    }

    void slotGroupCaptionsAndMenu() {
        QuickInputs q;
        QCOMPARE(testing::Text(q.screen, "mnuHideColumnsChoices(0)"), QString("Hide hood slot data"));
        QCOMPARE(testing::Text(q.screen, "mnuHideColumnsChoices(4)"),
                 QString("Hide percentage minimum velocity and airflow"));
        Choose(q.screen, "mnuHideColumnsChoices(0)");
        for (int c = 22; c <= 28; ++c) QVERIFY(!q.grid()->ColHidden(c));
        QCOMPARE(q.grid()->Text(0, 31), QString("Slot/plenum"));
        QCOMPARE(q.grid()->Text(0, 32), QString("Duct"));
        QVERIFY(!menus::Item(*q.screen, "mnuHideColumnsChoices(0)")->isChecked());
        g.UseMeasuredValues = kTrue;
        q.screen->UpdateQuickInputScreen();
        QVERIFY(!menus::Item(*q.screen, "mnuHideColumnsChoices(0)")->isEnabled());
        QVERIFY(q.screen->lblUsingFcorr()->isVisibleTo(q.screen));
    }

    void loadRulesForTheActiveDuct() {
        struct Case { Int before, after; };
        for (const Case c : {Case{0, 639}, Case{640, 639}, Case{1002, 639}, Case{630, 340}, Case{30, 30}}) {
            testing::ShellFixture shell;
            testing::BuildStartUpSystem();
            g.CurrentId = c.before;
            testing::ShowAsRunning("frmQuickInput");
            QCOMPARE(g.CurrentId, c.after);
        }
    }

    // The expected hood suction and the take-off, typed through the table's editor.
    void expectedHoodSuctionAndTakeoff() {
        QuickInputs q(true);
        q.type(20, 21, "0.5");  // filter loss
        g.VP[20] = 1;
        q.type(20, 18, "3");
        QVERIFY(std::fabs(g.Fhood[20] - 2.5f) < 1e-5f);
        q.type(30, 16, "6");
        q.type(30, 15, "4000");
        QVERIFY(std::fabs(g.Qinput[30] - 785.398f) < 0.01f);
        QCOMPARE(g.Qinputbasis[30], Int{2});
    }

    void hoodCoefficientTexts() {
        QuickInputs q;
        g.Fhood[20] = 1.25f;
        g.Fhood[30] = 0.8f;
        g.Fhood[40] = 0;
        q.screen->AssignItemsToList();
        QCOMPARE(q.grid()->Text(q.rowOf(20), 20), QString("0.25"));
        QCOMPARE(q.grid()->Text(q.rowOf(30), 20), QString::fromStdString(FnFormatValue(-0.2f, 5, 0)));
        QCOMPARE(q.grid()->Text(q.rowOf(40), 20), QString("0"));
    }

    // One cell of each input kind, edited for hood 30: the value is stored
    // for that duct only, the system recomputed, the current cell kept.
    void editsOfEachKind() {
        QuickInputs q(true);
        std::map<Int, DuctInputs> others;
        for (Int id : {10, 20, 40, 140, 240, 340, 639, 641}) others[id] = InputsOf(id);
        const int row = q.rowOf(30);

        q.type(30, 11, "1200");
        QCOMPARE(g.Qinput[30], 1200.0f);
        QCOMPARE(q.grid()->Row(), row);
        QCOMPARE(q.grid()->Col(), 11);
        QCOMPARE(q.grid()->Text(row, 11), QString("1200"));
        QVERIFY(g.Qfinal[30] >= 1200);  // recomputed

        q.pick(30, 10, "Q in duct");
        QCOMPARE(g.Qinputbasis[30], Int{2});
        q.pick(30, 5, "12.0");
        QCOMPARE(g.Dia[30], 12.0f);
        QCOMPARE(g.FixedSize[30], kTrue);
        q.type(30, 29, "25");
        QCOMPARE(g.Length[30], 25.0f);
        q.pick(30, 39, "2");
        QCOMPARE(g.NEL90[30], Int{2});
        QCOMPARE(q.grid()->Text(row, 40), QString::fromStdString(FnFormatValue(2, 4, 0)));
        q.pick(30, 32, "-18");
        QCOMPARE(g.Ga[30], Int{-18});
        q.pick(30, 31, QString::fromStdString(FnFormatValue(g.RoughnessValues[5], 8, 3)));
        QCOMPARE(g.Roughness[30], g.RoughnessValues[5]);
        q.pick(30, 22, "Lslot computed by Tarmelo - 1");
        QCOMPARE(g.SlotComputedVariable[30], Int{1});
        q.type(30, 25, "1.5");
        QVERIFY(std::fabs(g.Hslot[30] - 1.5f) < 1e-5f);

        // Temperature and slot height in S.I.: 50 C is 122 F; 2.54 cm is 1 in.
        Choose(q.screen, "mnuUnitChoices(1)");
        q.type(30, 7, "50");
        QVERIFY(std::fabs(g.Tdb[30] - 122.0f) < 0.01f);
        QCOMPARE(g.PsychInputPair[30], Int{4});
        QCOMPARE(q.grid()->Text(1, 25), QString("Hslot, cm"));
        q.type(30, 25, "2.54");
        QVERIFY(std::fabs(g.Hslot[30] - 1.0f) < 1e-4f);

        for (const auto& [id, inputs] : others) QVERIFY2(InputsOf(id) == inputs, qPrintable(QString::number(id)));
    }

    // Any whole count is stored (15 or more had been refused); only a count
    // whose turning angles a 16-bit whole number cannot add up is refused,
    // with the reason, and the count stays: 800 x 45 = 36000 degrees.
    void elbowCountsAreBoundedByTheirDegrees() {
        QuickInputs q;
        q.type(20, 36, "15");
        QCOMPARE(g.NEL45[20], Int{15});
        q.type(20, 36, "14.5");
        QCOMPARE(g.NEL45[20], Int{14});
        q.type(20, 36, "700");
        QCOMPARE(g.NEL45[20], Int{700});
        QVERIFY(q.shell.ui.messages.empty());
        q.type(20, 36, "800");
        QCOMPARE(q.shell.ui.messages.size(), size_t{1});
        QVERIFY(QString::fromStdString(q.shell.ui.lastMessage())
                    .startsWith("The system cannot be computed with \"800\" as 45Elb of duct 20: "));
        QCOMPARE(g.NEL45[20], Int{700});
    }

    // A hood's airflow that is no number, emptied, or not above 0 is refused
    // on both screens that show the duct input table: one message, and the
    // airflow, its basis and the hood's air state stay through the next
    // recomputations. (At an elevation with the basis Qaltitude such an
    // entry had the hood's dry airflow taken as its input airflow: 1200
    // became 1002 cfm with no word.)
    void aHoodAirflowThatIsNoNumberIsRefused() {
        struct Case {
            const char* typed;
            const char* message;  // "" when stored
        };
        const Case cases[] = {
            {"abc", "\"abc\" is not a number. Nothing was stored: min.Q of duct 30 stays as it was."},
            {"", "\"\" is not a number. Nothing was stored: min.Q of duct 30 stays as it was."},
            {"1.2k", "\"1.2k\" is not a number. Nothing was stored: min.Q of duct 30 stays as it was."},
            {"1,5", "\"1,5\" is not a number. Nothing was stored: min.Q of duct 30 stays as it was."},
            {"0", "The airflow must be more than 0. Nothing was stored: min.Q of duct 30 stays as it was."},
            {"-800", "The airflow must be more than 0. Nothing was stored: min.Q of duct 30 stays as it was."},
            {"1,500", ""},
        };
        for (bool schematic : {false, true}) {
            for (const Case& c : cases) {
                const QString name = QString("%1 '%2'").arg(schematic ? "schematic" : "quick inputs", c.typed);
                QuickInputs q(true);
                g.Altitude = 5000;
                Screen* screen = q.screen;
                Grid* grid = q.grid();
                int row = q.rowOf(30);
                QPushButton* refresh = q.screen->cmdRefresh();
                if (schematic) {
                    auto* drawing = static_cast<SchematicScreen*>(testing::ShowAsRunning("frmDrawing"));
                    drawing->cboIDs_Click("30");
                    screen = drawing;
                    grid = drawing->InputTable()->grid();
                    row = 2;
                    refresh = drawing->cmdRefresh();
                }
                testing::TypeInCell(grid, row, 11, "1200");
                testing::PickInCell(grid, row, 10, "Qaltitude");
                testing::TypeInCell(grid, row, 7, "104");
                testing::TypeInCell(grid, row, 8, "0.0387");
                const Single qdry = g.Qdry[30];
                const Single h2o = g.H2O[30];
                QVERIFY2(qdry < 1100 && std::fabs(h2o - 0.0387f) < 1e-4f, qPrintable(name));  // the air at 5000 ft
                const QString before = grid->Text(row, 11);
                q.shell.ui.messages.clear();

                testing::TypeInCell(grid, row, 11, c.typed);
                const bool refused = *c.message != 0;
                if (refused) QCOMPARE(grid->Text(row, 11), before);
                // The next recomputations keep all of it.
                QTest::mouseClick(refresh, Qt::LeftButton);
                ComputeSystem();
                screen->upDate();
                const Single airflow = refused ? 1200 : 1500;
                QVERIFY2(g.Qinput[30] == airflow, qPrintable(name + ": " + QString::number(g.Qinput[30])));
                QVERIFY2(g.Qinputbasis[30] == 1, qPrintable(name));
                QVERIFY2(g.Tdb[30] == 104, qPrintable(name));
                QVERIFY2(g.H2O[30] == h2o, qPrintable(name));
                QVERIFY2(std::fabs(g.Qdry[30] - qdry * airflow / 1200) < 0.01f, qPrintable(name));
                QCOMPARE(grid->Text(row, 11), refused ? before : QString("1500"));
                QCOMPARE(int(q.shell.ui.messages.size()), refused ? 1 : 0);
                if (refused) QCOMPARE(QString::fromStdString(q.shell.ui.messages[0].prompt), QString(c.message));
            }
        }
    }

    // Text that is no number, typed into any number column of the duct input
    // table on both screens that show it: one message, nothing stored (it
    // had been cut down to its digits: "abc" stored Fhood 1, "1,5" a length
    // of 15 ft, "abc" in Width froze the duct's size). Numbers keep each
    // column's own reading.
    void textThatIsNoNumberIsRefusedInEveryNumberColumn() {
        struct Case {
            int col;
            const char* typed;
            const char* cell;   // the refusal names it; nullptr: taken
            Single* value;      // what a number taken stores
            Single expected;
        };
        const Case cases[] = {
            {20, "abc", "Fhood", nullptr, 0},
            {20, "o.5", "Fhood", nullptr, 0},
            {29, "1,5", "Length", nullptr, 0},
            {29, "abc", "Length", nullptr, 0},
            {6, "abc", "Width", nullptr, 0},
            {5, "1.2k", "Dia", nullptr, 0},
            {13, "abc", "min.Vd", nullptr, 0},
            {31, "rough", "Rough", nullptr, 0},
            {32, "x", "Gauge", nullptr, 0},
            {33, "abc", "Felbow", nullptr, 0},
            {39, "two", "90Elb", nullptr, 0},
            {41, "0.5x", "Fmisc", nullptr, 0},
            {7, "1.5.2", "Tduct", nullptr, 0},
            {20, ".5", nullptr, &g.Fhood[20], 1.5f},
            {29, "1,200", nullptr, &g.Length[20], 1200},
            {33, "0.125", nullptr, &g.Fel[20], 0.125f},  // read whole (it had read 4 characters: 0.12)
            {29, "", nullptr, &g.Length[20], 0},       // an emptied length is 0
        };
        for (bool schematic : {false, true}) {
            for (const Case& c : cases) {
                const QString name = QString("%1 col %2 '%3'").arg(schematic ? "schematic" : "quick inputs").arg(c.col).arg(c.typed);
                QuickInputs q(true);
                Grid* grid = q.grid();
                int row = q.rowOf(20);
                if (schematic) {
                    auto* drawing = static_cast<SchematicScreen*>(testing::ShowAsRunning("frmDrawing"));
                    drawing->cboIDs_Click("20");
                    grid = drawing->InputTable()->grid();
                    row = 2;
                }
                g.CurrentId = 20;  // a click on the row makes it active
                const Store before = g;
                const QString shown = grid->Text(row, c.col);
                q.shell.ui.messages.clear();
                testing::TypeInCell(grid, row, c.col, c.typed);
                if (c.cell) {
                    QVERIFY2(g == before, qPrintable(name));
                    QCOMPARE(grid->Text(row, c.col), shown);
                    QCOMPARE(int(q.shell.ui.messages.size()), 1);
                    QCOMPARE(QString::fromStdString(q.shell.ui.messages[0].prompt),
                             QString("\"%1\" is not a number. Nothing was stored: %2 of duct 20 stays as it was.")
                                 .arg(c.typed, c.cell));
                } else {
                    QVERIFY2(q.shell.ui.messages.empty(), qPrintable(name));
                    QVERIFY2(std::fabs(*c.value - c.expected) < 1e-6f, qPrintable(name + ": " + QString::number(*c.value)));
                }
            }
        }
    }

    // Entries read whole and judged, on both screens' tables: a minus sign
    // where the quantity cannot be negative and a text that names no shape
    // are refused with the reason, and nothing is stored ("-7" had stored a
    // length of 7 ft, "12" in Shape a round duct); a number beyond its
    // variable's limits and a gauge off the list are stored ("1,000" as a
    // Felbow and "9999" as a gauge had been refused).
    void entriesAreReadWholeAndJudged() {
        struct Case {
            int col;
            const char* typed;
            const char* message;  // "" when stored
            Single* value;
            Single expected;
        };
        const Case cases[] = {
            {29, "-7", "Length of duct 20 cannot be negative. \"-7\" was not stored; it stays as it was.", nullptr, 0},
            {2, "12", "Shape of duct 20 must be round, rectangular or flat oval. \"12\" was not stored; it stays as it was.", nullptr, 0},
            {2, "", "Shape of duct 20 must be round, rectangular or flat oval. \"\" was not stored; it stays as it was.", nullptr, 0},
            {33, "1,000", "", &g.Fel[20], 1000},
            {7, "-7", "", &g.Tdb[20], -7},
            {20, "1,000", "", &g.Fhood[20], 1001},
        };
        for (bool schematic : {false, true}) {
            for (const Case& c : cases) {
                const QString name = QString("%1 col %2 '%3'").arg(schematic ? "schematic" : "quick inputs").arg(c.col).arg(c.typed);
                QuickInputs q(true);
                g.Shape[20] = 2;  // a rectangular duct 10 x 10 in.
                g.Dia[20] = 10;
                g.Width[20] = 10;
                Grid* grid = q.grid();
                int row = q.rowOf(20);
                if (schematic) {
                    auto* drawing = static_cast<SchematicScreen*>(testing::ShowAsRunning("frmDrawing"));
                    drawing->cboIDs_Click("20");
                    grid = drawing->InputTable()->grid();
                    row = 2;
                } else {
                    q.screen->AssignItemsToList();
                }
                g.CurrentId = 20;
                const Store before = g;
                q.shell.ui.messages.clear();
                testing::TypeInCell(grid, row, c.col, c.typed);
                if (*c.message) {
                    QVERIFY2(g == before, qPrintable(name));
                    QCOMPARE(int(q.shell.ui.messages.size()), 1);
                    QCOMPARE(QString::fromStdString(q.shell.ui.messages[0].prompt), QString(c.message));
                } else {
                    // (-7 F caps the humidity ratio, and says so.)
                    if (c.col != 7) QVERIFY2(q.shell.ui.messages.empty(), qPrintable(name));
                    QVERIFY2(*c.value == c.expected, qPrintable(name + ": " + QString::number(*c.value)));
                }
                QCOMPARE(g.Shape[20], Int{2});
                QCOMPARE(g.Width[20], 10.0f);
            }
        }
        QuickInputs q(true);
        q.type(20, 32, "9999");
        QCOMPARE(g.Ga[20], Int{9999});
        QVERIFY(q.shell.ui.messages.empty());
    }

    // Values beyond their limits are stored as typed and flagged: white on
    // red, the verdict in the table's tool tip ("must be at most 2100 ft ...
    // not stored" had refused them). A lateral angle below its limit is
    // stored with the verdict too, and the preparation of the inputs that
    // closes the edit takes an angle below 14 degrees as not given (the
    // default, 45). A duct temperature is held to -50..475 F; a humidity
    // ratio above its cap becomes 0.99 x the cap, and the user is told.
    void valuesBeyondTheirLimitsAreStoredAndFlagged() {
        const QColor red(Qt::red), white(Qt::white);
        struct Case {
            int col;
            const char* typed;
            Single* value;
            Single expected;
            const char* toolTip;
            bool whiteOnRed;
        };
        const Case cases[] = {
            {29, "2500", &g.Length[20], 2500, "Duct 20: duct length must NOT exceed 2100 ft", true},
            {13, "250", &g.Vt[20], 250, "Duct 20: minimum velocity must exceed 300 fpm", true},
            {41, "1000", &g.Fmisc[20], 1000, "Duct 20: Fmisc must NOT exceed 990", true},
            {7, "500", &g.Tdb[20], 475, "Duct 20: duct temperature exceeds typical: 175 F", false},
            {7, "-60", &g.Tdb[20], -50, "Duct 20: duct temperature less than typical: 33.0 F", false},
            {43, "12", &g.LateralAngle[20], 45, "Duct 20: lateral angle must exceed 15.0", false},
        };
        for (const Case& c : cases) {
            const QString name = QString("col %1 '%2'").arg(c.col).arg(c.typed);
            QuickInputs q(true);
            g.LateralAngle[0] = 45;
            q.shell.ui.messages.clear();
            q.type(20, c.col, c.typed);
            QVERIFY2(*c.value == c.expected, qPrintable(name + ": " + QString::number(*c.value)));
            QCOMPARE(q.grid()->ToolTipText(), QString(c.toolTip));
            if (c.whiteOnRed) {
                QCOMPARE(q.grid()->CellBackColour(q.rowOf(20), c.col), red);
                QCOMPARE(q.grid()->CellForeColour(q.rowOf(20), c.col), white);
            }
            if (c.col != 7) QVERIFY2(q.shell.ui.messages.empty(), qPrintable(name));
        }
        // The humidity ratio of a duct at 70 F.
        QuickInputs q(true);
        q.type(20, 7, "70");
        const Single cap = FnMaxAllowedHumidityRatio(20);
        q.shell.ui.messages.clear();
        q.type(20, 8, "0.9");
        QCOMPARE(g.H2O[20], 0.99f * cap);
        QCOMPARE(int(q.shell.ui.messages.size()), 1);
        QCOMPARE(QString::fromStdString(q.shell.ui.messages[0].prompt),
                 QString::fromStdString("Humidity mass ratio value of  .9 exceeds maximum allowed input of " + Str(cap) +
                                        " for this temperature. Tarmelo will substitute the maximum allowed value for "
                                        "your input."));
        QCOMPARE(q.grid()->Text(q.rowOf(20), 8), QString::fromStdString(FnFormatValue(0.99f * cap, 6, 1)));
    }

    // Every entry column of the duct input table, on both screens: an entry
    // the system cannot be computed with is refused with the reason and the
    // model stays as it was; with the real recompute the same entry is kept.
    // (Values the real recompute cannot compute are rare: a test puts in a
    // recompute that fails on any model but the one before the edit.)
    void anEntryTheSystemCannotBeComputedWithIsRefused() {
        struct Case {
            int col;
            const char* typed;  // nullptr: the check box, toggled with Space
        };
        const Case cases[] = {
            {2, "rectangular"}, {4, nullptr},     {5, "300"},     {6, "300"},     {7, "500"},  {8, "0.015"},
            {10, "Q in duct"},  {11, "1,500,000"}, {13, "250"},   {15, "10000"},  {16, "40"},  {18, "100"},
            {20, "3000"},       {21, "100"},      {22, "Hslot computed by Tarmelo - 2"},      {23, "31"},
            {24, "1000"},       {25, "40"},       {26, "5000"},   {27, "100"},    {28, "6"},   {29, "2500"},
            {31, "0.6"},        {32, "25"},       {33, "3"},      {34, "3"},      {35, "3"},   {36, "3"},
            {37, "3"},          {38, "3"},        {39, "3"},      {41, "1000"},   {43, "12"},  {44, "100"},
            {45, "100"},        {46, "10000"},
        };
        for (bool schematic : {false, true}) {
            QuickInputs q(true);
            // A hood with slots: its slot sizes take entries.
            g.SlotComputedVariable[20] = 3;
            g.Nslot[20] = 1;
            g.Lslot[20] = 36;
            Grid* grid = q.grid();
            int row = q.rowOf(20);
            Screen* screen = q.screen;
            if (schematic) {
                auto* drawing = static_cast<SchematicScreen*>(testing::ShowAsRunning("frmDrawing"));
                drawing->cboIDs_Click("20");
                grid = drawing->InputTable()->grid();
                row = 2;
                screen = drawing;
            }
            for (const Case& c : cases) {
                const QString name = QString("%1 col %2").arg(schematic ? "schematic" : "quick inputs").arg(c.col);
                g.CurrentId = 20;
                screen->upDate();
                const Store before = g;
                SetEntryRecomputeForTesting([&before] {
                    if (!(g == before)) throw RuntimeError(kErrOverflow, "test");
                });
                q.shell.ui.messages.clear();
                if (c.typed) {
                    testing::TypeInCell(grid, row, c.col, c.typed);
                } else {
                    testing::ClickCell(grid, row, c.col);
                    QTest::keyClick(grid->View(), Qt::Key_Space);
                }
                SetEntryRecomputeForTesting({});
                QVERIFY2(g == before, qPrintable(name));
                QVERIFY2(q.shell.ui.messages.size() == 1, qPrintable(name));
                const QString message = QString::fromStdString(q.shell.ui.messages[0].prompt);
                const QString quoted = c.typed ? QString("\"%1\" as ").arg(c.typed) : QString();
                QVERIFY2(message.startsWith("The system cannot be computed with " + quoted) &&
                             message.contains("of duct 20") && message.contains("Nothing was stored"),
                         qPrintable(name + ": " + message));
                // The real recompute computes the model as it stayed, and
                // keeps the same entry.
                ComputeSystem();
                if (c.typed) {
                    testing::TypeInCell(grid, row, c.col, c.typed);
                } else {
                    testing::ClickCell(grid, row, c.col);
                    QTest::keyClick(grid->View(), Qt::Key_Space);
                }
                QVERIFY2(!(g == before), qPrintable(name + ": the entry was not kept"));
                g = before;
            }
        }
    }

    // A pick stores the value of the item picked: the list's texts are
    // rounded ("drawn tubing" reads 0.00001 ft and is 5e-6 ft; in S.I. every
    // roughness is rounded to 5 decimals of a mm), and the head of the
    // diameter list is the size chosen for the duct of the row being edited
    // (it had stayed the active duct's of the screen's load, 7 in., on every
    // row, and a pick on duct 340 stored 7 in.).
    void aPickStoresTheItemsValue() {
        QuickInputs q(true);
        g.Fhood[0] = 1.125f;
        g.Fel[0] = 0.125f;
        q.screen->SetColComboList();
        q.pick(20, 31, "0.00001");  // drawn tubing
        QCOMPARE(g.Roughness[20], 5e-6f);
        q.pick(30, 20, " .125  default");
        QCOMPARE(g.Fhood[30], 1.125f);
        q.pick(40, 33, " .125");
        QCOMPARE(g.Fel[40], 0.125f);

        Single ideal = 0, below = 0, above = 0, chosen = 0;
        SizeDuctForVelocity(ideal, below, above, chosen, 340);
        g.CurrentId = 20;
        q.screen->SetColComboList();
        QVERIFY(testing::StartEditIn(q.grid(), q.rowOf(340), 5));
        auto* combo = testing::OpenEditorOf<QComboBox>(q.grid());
        QVERIFY(combo);
        QCOMPARE(combo->itemText(0), QString::fromStdString(CStr(chosen)));
        QTest::keyClick(combo, Qt::Key_Escape);
        q.pick(340, 5, QString::fromStdString(CStr(chosen)));
        QCOMPARE(g.Dia[340], chosen);

        Choose(q.screen, "mnuUnitChoices(1)");
        for (int k = 3; k <= 12; ++k) {
            q.pick(20, 31, QString::fromStdString(FnFormatValue(g.RoughnessValues[k], 8, 3)));
            QCOMPARE(g.Roughness[20], g.RoughnessValues[k]);
        }
    }

    // Values typed down a column of a 30-branch system, each ended with Down:
    // in the 90Elb column (a list) as in the plain Length column, each hood
    // gets the value typed for it and the cursor ends below the last.
    void countsTypedDownAListColumn() {
        QuickInputs q(true, 30);
        const Int hoods[] = {5, 10, 15, 20};
        for (int k = 1; k < 4; ++k) QCOMPARE(q.rowOf(hoods[k]), q.rowOf(hoods[0]) + k);
        // Lengths down the plain column, then counts down the list column.
        q.click(q.rowOf(5), 29);
        for (const char* length : {"12", "13", "11"}) testing::TypeAndEnd(q.grid(), length, Qt::Key_Down);
        QCOMPARE(std::vector<Single>({g.Length[5], g.Length[10], g.Length[15]}), std::vector<Single>({12, 13, 11}));
        QCOMPARE(q.grid()->Row(), q.rowOf(20));
        q.click(q.rowOf(5), 39);
        for (const char* count : {"2", "3", "1"}) testing::TypeAndEnd(q.grid(), count, Qt::Key_Down);
        QCOMPARE(g.NEL90[5], Int{2});
        QCOMPARE(g.NEL90[10], Int{3});
        QCOMPARE(g.NEL90[15], Int{1});
        QCOMPARE(g.NEL90[20], Int{0});
        QCOMPARE(q.grid()->Row(), q.rowOf(20));
        QCOMPARE(q.grid()->Col(), 39);
        QCOMPARE(q.grid()->Text(q.rowOf(10), 39).trimmed(), QString("3"));
        // Tab ends an entry there too and moves to the next column.
        q.click(q.rowOf(20), 39);
        testing::TypeAndEnd(q.grid(), "4", Qt::Key_Tab);
        QCOMPARE(g.NEL90[20], Int{4});
        QVERIFY(q.grid()->Col() > 39);
    }

    void anEmptiedBasisKeepsTheBasis() {
        QuickInputs q;
        g.Qinputbasis[20] = 1;
        q.screen->AssignItemsToList();
        q.type(20, 10, "");
        QCOMPARE(g.Qinputbasis[20], Int{1});
        QCOMPARE(q.grid()->Text(q.rowOf(20), 10), QString("Qaltitude"));
    }

    // The first entry of the diameter list is in the display unit too.
    void diameterListInMillimetres() {
        QuickInputs q;
        Choose(q.screen, "mnuUnitChoices(1)");
        const QStringList items = q.grid()->ColComboList(5).mid(1).split('|');
        QVERIFY(items.first().toDouble() > 100);  // the suggested size in mm
        QCOMPARE(items.at(1), QString("38.1"));
    }

    // A cell that takes no value for its duct (the hood coefficient "----"
    // of a submain, a submain's temperature) opens no editor, on Quick
    // Inputs and in the schematic's table, and its tool tip says why; a
    // number typed there stores nothing. The same cell of a hood takes it.
    void aCellThatTakesNoValueOpensNoEditor() {
        for (bool schematic : {false, true}) {
            QuickInputs q(true);
            Grid* grid = q.grid();
            int submainRow = q.rowOf(140), hoodRow = q.rowOf(20);
            SchematicScreen* drawing = nullptr;
            if (schematic) {
                drawing = static_cast<SchematicScreen*>(testing::ShowAsRunning("frmDrawing"));
                drawing->cboIDs_Click("140");
                grid = drawing->InputTable()->grid();
                submainRow = hoodRow = 2;
            }
            const QString where = schematic ? "schematic" : "quick inputs";
            for (const int col : {20, 7}) {
                QCOMPARE(grid->Text(submainRow, col) == "----", col == 20);
                QVERIFY2(!testing::StartEditIn(grid, submainRow, col), qPrintable(where));
                const QVariant tip = grid->View()->model()->data(grid->View()->model()->index(submainRow, col), Qt::ToolTipRole);
                QCOMPARE(tip.toString(), QString::fromStdString(FnInputTableCellRefusal(col, 140)));
                QVERIFY(tip.toString().contains("Submain 140"));
                // Typed straight into the current cell, as down a column.
                const Store before = g;
                QTest::keyClick(grid->View(), Qt::Key_5);
                QVERIFY(!testing::OpenEditor(grid));
                QTest::keyClick(grid->View(), Qt::Key_Return);
                QVERIFY2(g == before, qPrintable(where));
            }
            if (schematic) drawing->cboIDs_Click("20");
            testing::TypeInCell(grid, hoodRow, 20, "0.5");
            QCOMPARE(g.Fhood[20], 1.5f);
            QVERIFY(!testing::OpenEditor(grid));
        }
    }

    void rowClickMakesTheDuctActive() {
        QuickInputs q;
        q.click(q.rowOf(40), 29);
        QCOMPARE(g.CurrentId, Int{40});
        QCOMPARE(q.grid()->ToolTipText(), QString("Active Id= 40"));
        // The fragment is centred on the hood's downstream duct.
        QCOMPARE(q.screen->fragment()->Picture().centre, Int{340});
        q.click(1, 29);  // a header row: the active duct stays
        QCOMPARE(g.CurrentId, Int{40});
    }

    // Back from a chop on the layout screen, the table lists the ducts left:
    // the row where the chopped hood stood holds another duct, and what is
    // typed there is that duct's, never the chopped one's.
    void aChopElsewhereIsShownOnReturn() {
        QuickInputs q;
        g.UnloadScreenOnSwitch = kFalse;  // the screen waits, loaded, behind the layout screen
        const int row = q.rowOf(30);
        const Single length30 = g.Length[30];
        q.click(row, 29);
        QCOMPARE(g.CurrentId, Int{30});
        SwitchForms(q.screen, "frmMain");
        auto* layout = static_cast<LayoutScreen*>(testing::Reg().Find("frmMain"));
        QTest::mouseClick(layout->cmdDisconnectIDs(), Qt::LeftButton);
        QTest::mouseClick(layout->cmdChop(), Qt::LeftButton);
        QVERIFY(!g.IdInUse[30]);
        layout->returnItem()->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(testing::FrontName(), std::string("frmQuickInput"));
        QCOMPARE(q.screen->InputTable()->TableIdList(), (std::vector<Int>{10, 20, 40, 140, 240, 340, 639, 641}));
        QCOMPARE(q.grid()->Rows(), 10);
        QCOMPARE(q.rowOf(30), -1);
        QVERIFY(g.IdInUse[g.CurrentId]);
        const Int there = q.screen->InputTable()->IdOfRow(row);
        QCOMPARE(there, Int{40});
        testing::TypeInCell(q.grid(), row, 29, "77");
        QCOMPARE(g.Length[40], 77.0f);
        QCOMPARE(g.Length[30], length30);
        QCOMPARE(g.CurrentId, Int{40});
    }

    // A row whose duct left the system before the table was filled again
    // names no duct: a click there makes nothing active, an entry beeps and
    // stores nothing.
    void aRowOfADuctNoLongerInUseTakesNoEntry() {
        QuickInputs q;
        const int row = q.rowOf(30);
        g.IdInUse[30] = kFalse;
        const Single length30 = g.Length[30];
        q.click(q.rowOf(20), 29);
        q.click(row, 29);
        QCOMPARE(g.CurrentId, Int{20});
        q.shell.ui.clear();
        testing::TypeInCell(q.grid(), row, 29, "77");
        QCOMPARE(g.Length[30], length30);
        QCOMPARE(g.CurrentId, Int{20});
        QCOMPARE(q.shell.ui.beeps, 1);
    }

    void dampersAndLabels() {
        QuickInputs q;
        QCOMPARE(q.screen->lblDiaFile()->text(), QString("Default in use"));
        QCOMPARE(q.screen->lblDampers()->text(), QString("Select dampers"));
        g.UseDampers = kTrue;
        Choose(q.screen, "mnuDamperChoice(0)");
        QCOMPARE(q.screen->lblDampers()->text(), QString("No dampers"));
        QCOMPARE(g.UseDampers, Flag{0});
    }

    // The reference tables open over the screen, which stays the one in front
    // to return to.
    void referenceTablesOpenOverTheScreen() {
        QuickInputs q;
        struct Case { const char* item; const char* screen; };
        for (const Case c : {Case{"mnuFelbow", "frmFelTables"}, Case{"mnuFhood", "frmFhoodTables"},
                             Case{"mnuVT", "frmVt"}}) {
            Choose(q.screen, c.item);
            Screen* table = testing::Reg().Find(c.screen);
            QVERIFY2(table && table->isVisible(), c.screen);
            QCOMPARE(g.CurrentMainScreenName, std::string("frmQuickInput"));
            QVERIFY(q.screen->isVisible());
        }
    }

    void aCancelledSaveAsSavesNothing() {
        QuickInputs q;
        const std::string name = g.CurrentFileName;
        Choose(q.screen, "mnuFileSaveAs");  // the scripted user cancels the dialog
        QCOMPARE(q.shell.ui.saveRequests.size(), size_t{1});
        QCOMPARE(g.CurrentFileName, name);
        QVERIFY(q.shell.ui.messages.empty());  // no "File saved: "
        QVERIFY(!QFile::exists(QString::fromStdString(name)));
    }

    void helpTopics() {
        QuickInputs q;
        int shown = 0;
        for (int i = 0; i <= 10; ++i)
            if (menus::Item(*q.screen, "mnuHelpStuff", i)->isVisible()) ++shown;
        QCOMPARE(shown, 9);
        Choose(q.screen, "mnuHelpStuff(6)");
        QCOMPARE(testing::ListedTopics(testing::LoadedHelp()).size(), 9);
        QCOMPARE(QString::fromStdString(g.HelpTitle[6]), QString("Inputting diameters"));
        QVERIFY(QString::fromStdString(g.HelpText[10]).contains("none detected") ||
                !QString::fromStdString(g.HelpText[10]).isEmpty());
    }

    // A window 10000 twips wide or wider fits the table to itself.
    // The table grows with the window, and the window's first size shows
    // a good part of the system: on a display 1000 pixels high at least 20
    // rows (the designed 6900 twips had shown 6 under an empty band).
    void theFirstSizeShowsTheTableUsefully() {
        QuickInputs q(true, 30);
        QTableView* view = q.view();
        const int rowHeight = view->rowHeight(q.rowOf(5));
        QVERIFY(rowHeight > 0);
        QVERIFY2(view->viewport()->height() / rowHeight >= 20,
                 qPrintable(QString::number(view->viewport()->height()) + " px for rows of " + QString::number(rowHeight)));
        // The window still lies on the display.
        QVERIFY(q.screen->screen()->availableGeometry().contains(q.screen->frameGeometry()));
    }

    void tableFitsAWideWindow() {
        QuickInputs q;
        q.screen->ResizeTwips(14000, 6900);
        q.screen->FitGridToWindow();
        auto* frame = q.grid()->parentWidget();
        const int left = platform::PixelsToTwipsX(frame->x(), frame);
        QVERIFY(std::abs(platform::PixelsToTwipsX(frame->width(), frame) - (14000 - 500 - left)) <= 30);
    }
};

TARMELO_TEST_MAIN(QuickInputTest)
#include "quickinput_test.moc"
