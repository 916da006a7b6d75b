// The duct input table on its grid, driven as a user drives it: header and
// hidden columns, the hide-columns menu and the settings file, the filled
// row, edits through the view's editor and their verdict colours.
#include <QComboBox>
#include "support/test_main.h"
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/inputtable.h"
#include "model/store.h"
#include "platform/grid.h"
#include "screens/schematic/input_table.h"
#include "shell/settings.h"
#include "support/fake_ui.h"
#include "support/grid_user.h"
#include "support/grid_user.h"
#include "support/startup_system.h"

using namespace tml;
using platform::Grid;

namespace {

struct TableFixture {
    testing::FakeUi ui;
    QWidget window;
    DuctInputTable table{InputTableKind::Schematic, &window};
    int refreshes = 0;
    int edits = 0;

    explicit TableFixture(Int selected = 20) {
        testing::BuildStartUpSystem();
        for (int k = 0; k < 6; ++k) ColumnGroupSwitch(k) = 0;
        window.resize(1200, 200);
        grid()->setGeometry(0, 0, 1200, 200);
        table.refreshScreen = [this] {
            ++refreshes;
            Refresh();
        };
        table.afterEdit = [this](const InputTableEdit&) { ++edits; };
        table.currentCellMoved = [this](int row, int) { table.MakeRowDuctActive(row); };
        table.SetSelectedId(selected);
        Refresh();
        window.show();
    }

    // The table's steps as the schematic's refresh runs them.
    void Refresh() {
        table.SetHideColumnsMenuChecks();
        table.formatGridTable();
        table.SetColorsOnGridForQuestionableInputs();
        table.AssignItemsToList();
        table.DoVSGridtableHeader();
        table.SetColComboList();
        table.SetVariableNoFromTableCol();
    }

    Grid* grid() { return table.grid(); }
    QTableView* view() { return grid()->View(); }

    void click(int row, int col) { testing::ClickCell(grid(), row, col); }
    template <class Editor>
    Editor* editor() {
        return testing::OpenEditorOf<Editor>(grid());
    }
    void type(int row, int col, const QString& text) { testing::TypeInCell(grid(), row, col, text); }
    void pick(int row, int col, const QString& item) { testing::PickInCell(grid(), row, col, item); }
};

}  // namespace

class InputTableTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void headerRowsWidthsAndHiddenColumns() {
        TableFixture t;
        Grid* g1 = t.grid();
        QCOMPARE(g1->Cols(), 48);
        QCOMPARE(g1->Rows(), 3);
        QCOMPARE(g1->FixedRows(), 2);
        QCOMPARE(g1->FixedCols(), 2);
        QCOMPARE(g1->RowHeightTwips(0), 260);
        // Spot checks against the column table; the whole table is checked in the core.
        QCOMPARE(g1->Text(1, 10), QString("Q basis"));
        QCOMPARE(g1->ColWidthTwips(10), 1225);
        QCOMPARE(g1->Text(1, 47), QString("Comments and warnings"));
        QCOMPARE(g1->ColWidthTwips(47), 10500);
        QCOMPARE(g1->ColWidthTwips(9), 3);
        // First start: every group hidden, every hide item checked.
        std::vector<int> shown;
        for (int c = 0; c < 48; ++c)
            if (!g1->ColHidden(c)) shown.push_back(c);
        QCOMPARE(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 10, 11, 13, 20, 21, 29, 33, 34, 35, 36, 37, 38, 39, 40,
                                          41, 43, 47}));
        // Row 0: one merged caption per group; "Duct" over the duct columns.
        QCOMPARE(g1->Text(0, 3), QString("Duct cross-section"));
        QCOMPARE(g1->MergedSpan(0, 3), std::make_pair(2, 6));
        QCOMPARE(g1->MergedSpan(0, 0), std::make_pair(0, 1));
        QCOMPARE(g1->Text(0, 29), QString("Duct"));
        QCOMPARE(g1->MergedSpan(0, 29), std::make_pair(29, 29));
        QCOMPARE(g1->MergedSpan(0, 35), std::make_pair(33, 41));
        // Display columns are grey in the title row and not editable.
        QCOMPARE(g1->CellBackColour(1, 3), QColor(224, 224, 224));
        QVERIFY(!g1->CellEditable(2, 3));
        QVERIFY(!g1->CellEditable(2, 40));
        QVERIFY(g1->CellEditable(2, 5));
    }

    // Each switch of the menu shows exactly its group, changes the captions
    // of the slot span, and survives a restart through the settings file.
    void hideColumnsMenu() {
        TableFixture t;
        QTemporaryDir folder;
        SetSettingsFolder(folder.path().toStdString());
        QMenu menu;
        t.table.BuildHideColumnsMenu(&menu);
        for (int i = 0; i < 6; ++i) QVERIFY(t.table.HideColumnsItem(i)->isChecked());
        QCOMPARE(t.table.HideColumnsItem(0)->text(), QString("Hide slot data"));
        QCOMPARE(t.table.HideColumnsItem(0)->objectName(), QString("mnuHideColumnsChoices(0)"));

        const std::vector<std::vector<int>> groups = {
            {22, 23, 24, 25, 26, 27, 28}, {7, 8}, {31, 32}, {15, 16, 18}, {12, 14}, {44, 45, 46}};
        for (int i = 0; i < 6; ++i) {
            std::vector<bool> before;
            for (int c = 0; c < 48; ++c) before.push_back(t.grid()->ColHidden(c));
            t.table.HideColumnsItem(i)->trigger();
            QCOMPARE(t.refreshes, i + 1);
            QVERIFY(!t.table.HideColumnsItem(i)->isChecked());
            std::vector<int> shownNow;
            for (int c = 0; c < 48; ++c)
                if (before[static_cast<size_t>(c)] && !t.grid()->ColHidden(c)) shownNow.push_back(c);
            QCOMPARE(shownNow, groups[static_cast<size_t>(i)]);
            if (i == 0) {
                QCOMPARE(t.grid()->Text(0, 22), QString("Slot/plenum"));
                QCOMPARE(t.grid()->MergedSpan(0, 25), std::make_pair(22, 28));
                QCOMPARE(t.grid()->Text(0, 29), QString("Duct"));
                QCOMPARE(t.grid()->Text(0, 32), QString("Duct"));
            }
        }
        // Hide the temperature again, then restart.
        t.table.HideColumnsItem(1)->trigger();
        Flag flag = kTrue;
        SaveSettings(flag);
        for (int k = 0; k < 6; ++k) ColumnGroupSwitch(k) = 0;
        OpenAndReadTempFileForSettings(kTrue);
        t.Refresh();
        QVERIFY(!t.grid()->ColHidden(22));
        QVERIFY(t.grid()->ColHidden(7));
        QVERIFY(!t.grid()->ColHidden(44));
        QVERIFY(t.table.HideColumnsItem(1)->isChecked());
        QVERIFY(!t.table.HideColumnsItem(5)->isChecked());
    }

    void theSelectedDuctsRow() {
        TableFixture t(20);
        QCOMPARE(t.table.TableIdList(), (std::vector<Int>{20}));
        QCOMPARE(t.grid()->Text(2, 0), QString(" 20"));
        QCOMPARE(t.grid()->Text(2, 1), QString("Branch     "));
        QCOMPARE(t.grid()->Text(2, 5), QString("7.0"));
        QCOMPARE(t.grid()->Text(2, 6), QString("n/a"));
        QCOMPARE(t.grid()->Text(2, 4), QString());
        QCOMPARE(t.grid()->CellCheck(2, 4), platform::CheckMark::kUnchecked);
        QVERIFY(t.grid()->ColComboList(43).contains("15|30|45"));
        QVERIFY(t.grid()->ColComboList(33).contains("bellmouth"));

        // The air-cleaning device has no row: only the header stays.
        t.table.SetSelectedId(630);
        t.Refresh();
        QCOMPARE(t.grid()->Rows(), 2);
        QCOMPARE(t.grid()->Text(1, 5), QString("Dia"));
        QVERIFY(!t.grid()->ColHidden(5));
    }

    void typedAirflowIsStoredAndJudged() {
        TableFixture t(20);
        t.type(2, 11, "1500");
        QCOMPARE(t.edits, 1);
        QCOMPARE(g.Qinput[20], 1500.0f);
        QCOMPARE(g.CurrentId, Int{20});
        QCOMPARE(t.grid()->ToolTipText(), QString("Duct 20: OK"));
        QCOMPARE(t.grid()->CellBackColour(2, 11), QColor(Qt::white));

        // An emptied length stores 0, below the typical length: red on white.
        g.Length[20] = 10;
        t.type(2, 29, "");
        QCOMPARE(g.Length[20], 0.0f);
        QCOMPARE(t.grid()->CellBackColour(2, 29), QColor(Qt::white));
        QCOMPARE(t.grid()->CellForeColour(2, 29), QColor(Qt::red));
        // A minimum velocity below the absolute limit is stored and shown
        // white on red with the verdict (it had been refused).
        t.ui.messages.clear();
        t.type(2, 13, "100");
        QCOMPARE(g.Vt[20], 100.0f);
        QVERIFY(t.ui.messages.empty());
        QCOMPARE(t.grid()->CellBackColour(2, 13), QColor(Qt::red));
        QCOMPARE(t.grid()->CellForeColour(2, 13), QColor(Qt::white));
        QCOMPARE(t.grid()->ToolTipText(), QString("Duct 20: minimum velocity must exceed 300 fpm"));
    }

    // The measured group's velocity of a hood without a size is refused in
    // words and stores nothing: its airflow is the velocity over a section
    // the hood does not have. Given a size, the same entry is taken.
    void aVelocityForAHoodWithoutASizeIsRefusedInWords() {
        TableFixture t(20);
        QMenu menu;
        t.table.BuildHideColumnsMenu(&menu);
        t.table.HideColumnsItem(5)->trigger();  // the measured group
        constexpr int kVmeasCol = 46;
        QVERIFY(!t.grid()->ColHidden(kVmeasCol));
        g.Dia[20] = 0;
        t.Refresh();
        t.ui.messages.clear();
        t.type(2, kVmeasCol, "3900");
        QCOMPARE(int(t.ui.messages.size()), 1);
        QCOMPARE(QString::fromStdString(t.ui.messages[0].prompt),
                 QString("The velocity read at hood 20 gives its airflow over its section, and hood 20 has no size "
                         "yet. Nothing was stored: Vmeas of duct 20 stays as it was. Give hood 20 its size (Dia, and "
                         "Width for a rectangular or flat oval hood), then type its velocity."));
        QCOMPARE(g.Vmeas[20], 0.0f);
        QCOMPARE(t.edits, 0);

        g.Dia[20] = 7;
        t.Refresh();
        t.ui.messages.clear();
        t.type(2, kVmeasCol, "3900");
        QVERIFY(t.ui.messages.empty());
        QCOMPARE(g.Vmeas[20], 3900.0f);
        QCOMPARE(t.edits, 1);
    }

    void diameterPickedFromTheList() {
        TableFixture t(20);
        t.pick(2, 5, "12.0");
        QCOMPARE(t.edits, 1);
        QCOMPARE(g.Dia[20], 12.0f);
        QCOMPARE(g.FixedSize[20], kTrue);
    }

    // Any whole count is stored, rounded halves to even (15 or more had
    // been refused); a count that no 16-bit whole number holds, or whose
    // turning angles add up beyond one, is refused with the reason and the
    // cell keeps its count; so is a negative count.
    void elbowCounts() {
        TableFixture t(20);
        t.pick(2, 39, "3");
        QCOMPARE(g.NEL90[20], Int{3});
        const struct {
            int col;
            const char* typed;
            Int stored;
            const char* message;  // the start of the refusal, "" when stored
        } cases[] = {
            {37, "20", 20, ""},
            {37, "2.5", 2, ""},
            {37, "3.5", 4, ""},
            {37, "40000", 4, "The system cannot be computed with \"40000\" as 60Elb of duct 20: "},
            // 3 x 90 + 400 x 60 = 24270 degrees fit; 3 x 90 + 600 x 60 do not.
            {37, "400", 400, ""},
            {37, "600", 400, "The system cannot be computed with \"600\" as 60Elb of duct 20: "},
            {37, "-2", 400, "The number of elbows cannot be negative."},
        };
        for (const auto& c : cases) {
            t.ui.messages.clear();
            t.type(2, c.col, c.typed);
            QCOMPARE(g.NEL60[20], c.stored);
            QCOMPARE(t.ui.messages.size(), size_t{*c.message ? 1u : 0u});
            if (*c.message) {
                const QString message = QString::fromStdString(t.ui.messages[0].prompt);
                QVERIFY2(message.startsWith(c.message), qPrintable(message));
                if (message.startsWith("The system")) {
                    QVERIFY(message.contains("Nothing was stored"));
                    // The screen's refresh after the edit shows the count kept.
                    t.Refresh();
                    QCOMPARE(t.grid()->Text(2, c.col), QString::number(c.stored));
                }
            }
        }
    }

    void lengthTypedInMetres() {
        TableFixture t(20);
        g.SIUnits = kTrue;
        t.Refresh();
        t.type(2, 29, "3");
        QVERIFY(std::fabs(g.Length[20] - 9.8425f) < 0.001f);
    }

    void fixedSizeCheckBox() {
        TableFixture t(20);
        t.click(2, 4);
        QTest::keyClick(t.view(), Qt::Key_Space);
        QCOMPARE(g.FixedSize[20], kTrue);
        QCOMPARE(t.grid()->CellCheck(2, 4), platform::CheckMark::kChecked);
        QCOMPARE(t.grid()->Text(2, 4), QString());
    }

    // Moving onto the duct's row makes it the active duct.
    void currentCellMakesTheDuctActive() {
        TableFixture t(20);
        g.CurrentId = 639;
        t.click(2, 7 + 4);
        QCOMPARE(g.CurrentId, Int{20});
        QCOMPARE(t.grid()->ToolTipText(), QString("Active Id= 20"));
    }

    // A refresh writes rounded texts; they are never stored back.
    void refreshStoresNothing() {
        TableFixture t(20);
        g.Length[20] = 12.3456f;
        g.SIUnits = kTrue;
        t.Refresh();
        t.Refresh();
        QCOMPARE(g.Length[20], 12.3456f);
        QCOMPARE(t.edits, 0);
        // Opening the editor and leaving it as it was stores nothing either.
        t.click(2, 29);
        QTest::keyClick(t.view(), Qt::Key_F2);
        auto* line = t.editor<QLineEdit>();
        QVERIFY(line);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(g.Length[20], 12.3456f);
        QCOMPARE(t.edits, 0);
    }
};

TARMELO_TEST_MAIN(InputTableTest)
#include "input_table_test.moc"
