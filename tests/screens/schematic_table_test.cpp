// The duct input table of the schematic screen, driven through the screen as
// a user drives it: the row of the duct picked on the schematic, edits typed
// or picked in the table's editor with the recompute and redraw after them,
// the hide-columns and remove-values menus, the units switch.
#include <QComboBox>
#include "support/test_main.h"
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include "engine/display.h"
#include "model/store.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

using namespace tml;
using tml::platform::Grid;
using tml::testing::Choose;

namespace {

// The start-up system on the shown schematic screen, duct `id` picked in
// the ID list; every column group hidden as on a first start.
struct SchematicTable {
    testing::ShellFixture shell;
    SchematicScreen* screen = nullptr;

    explicit SchematicTable(Int id = 20) {
        testing::BuildStartUpSystem();
        for (int k = 0; k < 6; ++k) ColumnGroupSwitch(k) = 0;
        screen = static_cast<SchematicScreen*>(testing::ShowAsRunning("frmDrawing"));
        screen->cboIDs_Click(QString::number(id));
    }

    Grid* grid() { return screen->InputTable()->grid(); }
    QTableView* view() { return grid()->View(); }

    void click(int row, int col) { testing::ClickCell(grid(), row, col); }
    void type(int row, int col, const QString& text) { testing::TypeInCell(grid(), row, col, text); }
    void pick(int row, int col, const QString& item) { testing::PickInCell(grid(), row, col, item); }
    QString boxText(Int id) { return screen->canvas()->Item(SchematicScreen::kBox, screen->ButtonIndexOfId(id)).text; }
};

}  // namespace

class SchematicTableTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    // A project that cannot be computed (the site's altitude beyond reach):
    // the drawing and the picked duct's row show the values the model
    // holds; the velocity percent, which needs the site's air, reads "tilt".
    void aProjectThatCannotBeComputedShowsThePickedDuct() {
        testing::ShellFixture shell;
        testing::BuildStartUpSystem();
        for (int k = 0; k < 6; ++k) ColumnGroupSwitch(k) = 0;
        g.Length[20] = 12;
        g.Altitude = -1e30f;
        auto* screen = static_cast<SchematicScreen*>(testing::ShowAsRunning("frmDrawing"));
        screen->cboIDs_Click("20");
        Grid* grid = screen->InputTable()->grid();
        QCOMPARE(grid->Rows(), 3);
        QCOMPARE(grid->Text(2, 0), QString(" 20"));
        QCOMPARE(grid->Text(2, 29).trimmed(), QString("12.0"));
        QCOMPARE(grid->Text(2, 14).trimmed(), QString("tilt"));
        QCOMPARE(screen->canvas()->Item(SchematicScreen::kBox, screen->ButtonIndexOfId(20)).text, QString("20"));
        // The diameter list offers the available sizes, without the one the
        // sizing would choose.
        const QStringList diameters = grid->ColComboList(5).split('|', Qt::SkipEmptyParts);
        QCOMPARE(diameters.last(), QString("input diameter directly"));
        QCOMPARE(diameters.first().trimmed().toDouble(), double(g.AvailableDiameters[1]));
        QCOMPARE(g.Length[20], 12.0f);
        QCOMPARE(g.Altitude, -1e30f);
    }

    void theTableShowsThePickedDuct() {
        SchematicTable t(20);
        QCOMPARE(t.screen->SelectedId(), Int{20});
        QCOMPARE(t.grid()->Rows(), 3);
        QCOMPARE(t.grid()->Text(2, 0), QString(" 20"));
        QCOMPARE(t.grid()->Text(1, 29), QString("Length"));
        QVERIFY(t.grid()->ColHidden(22));
        // The air-cleaning device gets no row; the header stays.
        t.screen->cboIDs_Click("630");
        QCOMPARE(t.grid()->Rows(), 2);
        QCOMPARE(t.grid()->Text(1, 5), QString("Dia"));
    }

    // A typed airflow is stored, the system recomputed and the drawing and
    // the table renewed.
    void typedAirflowRecomputesAndRedraws() {
        SchematicTable t(20);
        g.SchematicDisplayCode = 13;  // the boxes show the final airflow
        t.screen->mnuIDsWith_Click(1);
        const QString before = t.boxText(20);
        QVERIFY(g.Qfinal[20] < 1200);
        t.type(2, 11, "1500");
        QCOMPARE(g.Qinput[20], 1500.0f);
        QVERIFY(g.Qfinal[20] >= 1500);  // recomputed: the junction balances it at or above its design airflow
        QVERIFY(t.boxText(20) != before);
        QVERIFY(t.boxText(20).contains(QString::fromStdString(FnDisplayValueText(20, 13, g.ShowStandardAir))));
        QCOMPARE(t.grid()->Text(2, 11), QString("1500"));
        QCOMPARE(t.grid()->Text(2, 12), QString::fromStdString(FnDisplayValueText(20, 10, g.ShowStandardAir)));
        QCOMPARE(t.grid()->ToolTipText(), QString("Duct 20: OK"));
    }

    void diameterFromTheList() {
        SchematicTable t(20);
        t.pick(2, 5, "12.0");
        QCOMPARE(g.Dia[20], 12.0f);
        QCOMPARE(g.FixedSize[20], kTrue);
        QCOMPARE(t.grid()->Text(2, 5), QString("12.0"));
        QCOMPARE(t.grid()->CellCheck(2, 4), platform::CheckMark::kChecked);
    }

    void elbowCountFromTheListAndRefused() {
        SchematicTable t(20);
        t.pick(2, 39, "2");
        QCOMPARE(g.NEL90[20], Int{2});
        QCOMPARE(t.grid()->Text(2, 39), QString("2"));
        // Any whole count is stored (15 or more had been refused); a count
        // no 16-bit whole number holds is refused with the reason.
        t.type(2, 38, "25");
        QCOMPARE(g.NEL75[20], Int{25});
        QVERIFY(t.shell.ui.messages.empty());
        t.type(2, 38, "40000");
        QCOMPARE(t.shell.ui.messages.size(), size_t{1});
        QVERIFY(QString::fromStdString(t.shell.ui.lastMessage()).startsWith("The system cannot be computed with"));
        QCOMPARE(g.NEL75[20], Int{25});
        QCOMPARE(t.grid()->Text(2, 38), QString("25"));
    }

    void lengthInMetres() {
        SchematicTable t(20);
        Choose(t.screen, "mnuUnitChoices(1)");
        QVERIFY(g.SIUnits != 0);
        t.type(2, 29, "3");
        QVERIFY(std::fabs(g.Length[20] - 9.8425f) < 0.001f);
        QCOMPARE(t.grid()->Text(2, 29), QString("3.0"));
    }

    // A word stores nothing and says so; an emptied cell stores 0.
    void textWithoutANumberIsRefusedAndAnEmptiedCellStoresZero() {
        SchematicTable t(20);
        g.Fmisc[20] = 0.5f;
        t.type(2, 41, "none");
        QCOMPARE(g.Fmisc[20], 0.5f);
        QCOMPARE(int(t.shell.ui.messages.size()), 1);
        QCOMPARE(QString::fromStdString(t.shell.ui.messages[0].prompt),
                 QString("\"none\" is not a number. Nothing was stored: Fmisc of duct 20 stays as it was."));
        t.type(2, 41, "");
        QCOMPARE(g.Fmisc[20], 0.0f);
    }

    // The colours after the refresh follow the verdicts.
    void coloursFollowTheVerdicts() {
        SchematicTable t(20);
        // A value beyond the absolute limits is stored when typed and shown
        // white on red after the refresh too (it had been refused).
        t.type(2, 13, "100");
        QCOMPARE(g.Vt[20], 100.0f);
        QVERIFY(t.shell.ui.messages.empty());
        QCOMPARE(t.grid()->CellBackColour(2, 13), QColor(Qt::red));
        QCOMPARE(t.grid()->CellForeColour(2, 13), QColor(Qt::white));
        t.screen->upDate();
        QCOMPARE(t.grid()->CellBackColour(2, 13), QColor(Qt::red));
        QCOMPARE(t.grid()->CellForeColour(2, 13), QColor(Qt::white));
        t.type(2, 13, "1000");
        QCOMPARE(t.grid()->CellBackColour(2, 13), QColor(Qt::white));
        QCOMPARE(t.grid()->CellForeColour(2, 13), QColor(Qt::red));
        t.type(2, 13, "3500");
        QCOMPARE(t.grid()->CellForeColour(2, 13), QColor(Qt::black));
    }

    // Moving onto the row makes its duct active.
    void movingOntoTheRowMakesItsDuctActive() {
        SchematicTable t(20);
        g.CurrentId = 639;
        t.click(2, 6);
        QCOMPARE(g.CurrentId, Int{20});
        QCOMPARE(t.grid()->ToolTipText(), QString("Active Id= 20"));
    }

    void hideColumnsMenu() {
        SchematicTable t(20);
        QVERIFY(testing::Text(t.screen, "mnuHideColumnsChoices(0)") == "Hide slot data");
        QVERIFY(menus::Item(*t.screen, "mnuHideColumnsChoices(0)")->isChecked());
        Choose(t.screen, "mnuHideColumnsChoices(0)");
        QVERIFY(!t.grid()->ColHidden(22));
        QVERIFY(!menus::Item(*t.screen, "mnuHideColumnsChoices(0)")->isChecked());
        QCOMPARE(t.grid()->Text(0, 22), QString("Slot/plenum"));
        Choose(t.screen, "mnuHideColumnsChoices(0)");
        QVERIFY(t.grid()->ColHidden(22));
    }

    void removeFmiscValues() {
        SchematicTable t(20);
        g.Fmisc[20] = 0.5f;
        g.Fmisc[140] = 0.3f;
        g.Fcorr[20] = 0.2f;
        Choose(t.screen, "mnuRemoveValues(3)");
        QCOMPARE(g.Fmisc[20], 0.0f);
        QCOMPARE(g.Fmisc[140], 0.0f);
        QCOMPARE(g.Fcorr[20], 0.2f);
        QCOMPARE(testing::Text(t.screen, "mnuRemoveValues(0)"), QString("All Fcorrected values"));
    }

    // Refreshes in S.I. write rounded texts; nothing of them is stored.
    void refreshesStoreNothing() {
        SchematicTable t(20);
        g.Length[20] = 12.3456f;
        Choose(t.screen, "mnuUnitChoices(1)");
        t.screen->cmdRefresh_Click();
        Choose(t.screen, "mnuUnitChoices(0)");
        t.screen->cmdRefresh_Click();
        QCOMPARE(g.Length[20], 12.3456f);
    }
};

TARMELO_TEST_MAIN(SchematicTableTest)
#include "schematic_table_test.moc"
