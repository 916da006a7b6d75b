// The grid adapter, driven as a user drives it: cells edited through the
// view's editor with keys, picks from drop-down lists, clicks; and what code
// writes into it, which must never look like a user's edit.
#include <QComboBox>
#include "support/test_main.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "platform/colour.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "support/grid_user.h"

using tml::platform::CheckMark;
using tml::platform::Grid;
using tml::platform::GridFill;

namespace {

struct Validation {
    int row;
    int col;
    QString text;
};

// A grid as the duct tables have it: two header rows, an ID column, data
// from row 2.
struct TableFixture {
    Grid grid;
    std::vector<Validation> validated;
    bool refuse = false;

    TableFixture() {
        grid.resize(900, 300);
        grid.SetSize(5, 6);
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        {
            GridFill fill(grid);
            for (int c = 0; c < 6; ++c) grid.SetText(1, c, QString("T%1").arg(c));
            for (int r = 2; r < 5; ++r)
                for (int c = 0; c < 6; ++c) grid.SetText(r, c, QString::number(r * 10 + c));
        }
        grid.SetValidateEdit([this](int row, int col, const QString& text) {
            validated.push_back({row, col, text});
            return !refuse;
        });
        grid.show();
    }

    QTableView* view() { return grid.View(); }

    void click(int row, int col) {
        const QRect rect = view()->visualRect(view()->model()->index(row, col));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Opens the editor of the current cell with F2, as a user would.
    template <class Editor>
    Editor* openEditor(int row, int col) {
        click(row, col);
        QTest::keyClick(view(), Qt::Key_F2);
        return view()->viewport()->findChild<Editor*>();
    }

    QList<QTableView*> frozenViews() { return view()->findChildren<QTableView*>(); }
};

}  // namespace

class GridTest : public QObject {
    Q_OBJECT
private slots:
    void typedEditIsValidatedThenReported() {
        TableFixture t;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        auto* editor = t.openEditor<QLineEdit>(3, 2);
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("32"));
        QTest::keyClicks(editor, "12.5");  // the whole text was selected: typing replaces it
        QTest::keyClick(editor, Qt::Key_Return);

        QCOMPARE(t.validated.size(), size_t{1});
        QCOMPARE(t.validated[0].row, 3);
        QCOMPARE(t.validated[0].col, 2);
        QCOMPARE(t.validated[0].text, QString("12.5"));
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0][0].toInt(), 3);
        QCOMPARE(after[0][1].toInt(), 2);
        QCOMPARE(after[0][2].toString(), QString("12.5"));
        QCOMPARE(t.grid.Text(3, 2), QString("12.5"));
        QCOMPARE(t.grid.EditText(), QString("12.5"));
    }

    // Typing into a cell opens its editor with the key typed.
    void typingStartsAnEdit() {
        TableFixture t;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        t.click(2, 4);
        QTest::keyClick(t.view(), Qt::Key_7);
        auto* editor = t.view()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_5);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(after.size(), 1);
        QCOMPARE(t.grid.Text(2, 4), QString("75"));
    }

    void refusedEditStoresNothing() {
        TableFixture t;
        t.refuse = true;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        auto* editor = t.openEditor<QLineEdit>(2, 3);
        QTest::keyClicks(editor, "40000");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(t.validated.size(), size_t{1});
        QCOMPARE(after.size(), 0);
        QCOMPARE(t.grid.Text(2, 3), QString("23"));
    }

    // Ending an edit without changing the text is no edit: a rounded value
    // on display is never handed back as typed.
    void unchangedTextRaisesNoEdit() {
        TableFixture t;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        auto* editor = t.openEditor<QLineEdit>(2, 3);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(t.validated.empty());
        QCOMPARE(after.size(), 0);

        editor = t.openEditor<QLineEdit>(2, 3);
        QTest::keyClicks(editor, "99");
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(t.validated.empty());
        QCOMPARE(t.grid.Text(2, 3), QString("23"));
    }

    void codeWritesRaiseNoEvent() {
        TableFixture t;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        QSignalSpy moved(&t.grid, &Grid::CurrentCellChanged);
        QSignalSpy started(&t.grid, &Grid::StartEdit);
        t.grid.SetText(2, 2, "1,234");
        t.grid.SetCellCheck(2, 3, CheckMark::kChecked);
        t.grid.SetCellBackColour(2, 2, Qt::red);
        t.grid.SetCurrentCell(4, 5);
        t.grid.SetRows(8);
        t.grid.SetRows(3);
        {
            GridFill fill(t.grid);
            t.grid.SetText(2, 1, "x");
        }
        QVERIFY(t.validated.empty());
        QCOMPARE(after.size(), 0);
        QCOMPARE(moved.size(), 0);
        QCOMPARE(started.size(), 0);
        QCOMPARE(t.grid.Text(2, 2), QString("1,234"));
        QCOMPARE(t.grid.CellBackColour(2, 2), QColor(Qt::red));
    }

    void clicksMoveTheCurrentCell() {
        TableFixture t;
        QSignalSpy moved(&t.grid, &Grid::CurrentCellChanged);
        QSignalSpy clicked(&t.grid, &Grid::CellClicked);
        t.click(3, 4);
        QCOMPARE(t.grid.Row(), 3);
        QCOMPARE(t.grid.Col(), 4);
        QVERIFY(!moved.isEmpty());
        QCOMPARE(moved.last()[0].toInt(), 3);
        QCOMPARE(moved.last()[1].toInt(), 4);
        QCOMPARE(clicked.size(), 1);

        // Arrow keys never land on the fixed rows or columns.
        t.click(2, 1);
        QTest::keyClick(t.view(), Qt::Key_Up);
        QTest::keyClick(t.view(), Qt::Key_Left);
        QCOMPARE(t.grid.Row(), 2);
        QCOMPARE(t.grid.Col(), 1);
    }

    // The ID column is drawn by its own strip over the data view's margin; a
    // click there picks the row as a click on its data does, and the row has
    // moved before the click is reported (screens read the row on the click).
    void clickOnTheIdColumnPicksTheRow() {
        struct Case {
            int startCol;   // column the user clicked first, -1 none
            int hiddenCol;  // a column hidden, -1 none
            int col;        // where the current cell goes
        };
        const Case cases[] = {{4, -1, 4}, {-1, -1, 1}, {-1, 1, 2}};
        for (const Case& c : cases) {
            TableFixture t;
            if (c.hiddenCol >= 0) t.grid.SetColHidden(c.hiddenCol, true);
            QVERIFY(QTest::qWaitForWindowExposed(&t.grid));
            if (c.startCol >= 0) t.click(2, c.startCol);
            QStringList events;
            connect(&t.grid, &Grid::CurrentCellChanged, &t.grid,
                    [&](int r, int col) { events << QString("moved %1,%2 row %3").arg(r).arg(col).arg(t.grid.Row()); });
            connect(&t.grid, &Grid::CellClicked, &t.grid,
                    [&](int r, int col) { events << QString("clicked %1,%2 row %3").arg(r).arg(col).arg(t.grid.Row()); });
            tml::testing::ClickCell(&t.grid, 4, 0);
            QCOMPARE(t.grid.Row(), 4);
            QCOMPARE(t.grid.Col(), c.col);
            QCOMPARE(events, (QStringList{QString("moved 4,%1 row 4").arg(c.col), "clicked 4,0 row 4"}));
            // A click on a header cell picks nothing.
            events.clear();
            tml::testing::ClickCell(&t.grid, 1, 2);
            QCOMPARE(t.grid.Row(), 4);
            QCOMPARE(events, QStringList{"clicked 1,2 row 4"});
        }
    }

    void fixedCellsAreNeverEdited() {
        TableFixture t;
        QVERIFY(!t.grid.CellEditable(1, 3));
        QVERIFY(!t.grid.CellEditable(3, 0));
        QVERIFY(t.grid.CellEditable(3, 3));
        t.grid.SetColEditable(3, false);
        QVERIFY(!t.grid.CellEditable(3, 3));
        t.grid.SetCellEditable(4, 3, true);
        QVERIFY(t.grid.CellEditable(4, 3));
        QVERIFY(!t.openEditor<QLineEdit>(3, 3));
    }

    void pickFromDropDownList() {
        TableFixture t;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        t.grid.SetColComboList(2, "round|rectangular|flat oval");
        t.grid.SetText(2, 2, "round");
        auto* combo = t.openEditor<QComboBox>(2, 2);
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), QString("round"));
        // Alt+Down opens the list (the arrows alone end the entry, as in
        // every cell); the arrows move through the open list, Enter picks.
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = combo->view();
        QVERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(after.size(), 0);  // moving through the list is not yet a pick
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0][2].toString(), QString("rectangular"));
        QCOMPARE(t.grid.Text(2, 2), QString("rectangular"));
    }

    // A pick from the opened list ends the edit at once.
    void pickFromOpenList() {
        TableFixture t;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        t.grid.SetColComboList(3, "0|1|2|3|4|5|6|7");
        auto* combo = t.openEditor<QComboBox>(2, 3);
        QVERIFY(combo);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->setCurrentIndex(list->model()->index(5, 0));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(after.size(), 0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0][2].toString(), QString("6"));
    }

    // "text TAB code" items show two columns and yield the text.
    void twoColumnListYieldsTheFirstColumn() {
        TableFixture t;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        t.grid.SetColComboList(4, " 0.0005\tdefault value| 0.00015\tsmooth plastic| 0.0003\tgalvanised");
        t.grid.SetText(3, 4, "0.0005");
        auto* combo = t.openEditor<QComboBox>(3, 4);
        QVERIFY(combo);
        QCOMPARE(combo->model()->columnCount(), 2);
        QCOMPARE(combo->model()->index(1, 1).data().toString(), QString("smooth plastic"));
        QVERIFY(qobject_cast<QTableView*>(combo->view()));
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = combo->view();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0][2].toString(), QString(" 0.0003"));
    }

    // Items that read alike (values rounded for display): the edit tells
    // which one was taken, and a pick from the open list counts even where
    // its text is the cell's; Enter on the unchanged cell still does not.
    void itemsThatReadAlikeAreToldApart() {
        TableFixture t;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        t.grid.SetColComboList(4, "|0.0\tincredibly smooth|0.0\tglass|0.00001\tdrawn tubing");
        t.grid.SetText(3, 4, "0.0");
        // The editor just opened (closed ones wait hidden for their deletion).
        const auto open = [&t] {
            t.click(3, 4);
            QTest::keyClick(t.view(), Qt::Key_F2);
            for (auto* c : t.view()->viewport()->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
                if (c->isVisible()) return c;
            return static_cast<QComboBox*>(nullptr);
        };
        QComboBox* combo = open();
        QVERIFY(combo);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(after.size(), 0);

        for (int item : {1, 0}) {
            combo = open();
            QVERIFY(combo);
            combo->showPopup();
            QAbstractItemView* list = combo->view();
            list->setCurrentIndex(list->model()->index(item, 0));
            QTest::keyClick(list, Qt::Key_Return);
            QCOMPARE(after.size(), item == 1 ? 1 : 2);
            QCOMPARE(after.last()[2].toString(), QString("0.0"));
            QCOMPARE(t.grid.EditListItem(), item);
        }
        combo = open();
        QVERIFY(combo);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "0.5");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(after.size(), 3);
        QCOMPARE(t.grid.EditListItem(), -1);
    }

    // A list beginning with "|" may also be typed into.
    void typedListTakesATypedText() {
        TableFixture t;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        t.grid.SetColComboList(5, "|8|10|12");
        auto* combo = t.openEditor<QComboBox>(4, 5);
        QVERIFY(combo && combo->isEditable());
        QCOMPARE(combo->count(), 3);
        QTest::keyClicks(combo->lineEdit(), "11.5");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(after.size(), 1);
        QCOMPARE(t.grid.Text(4, 5), QString("11.5"));
    }

    // Typed straight into a cell, an entry ends with Down, Up or Tab in a
    // column with a drop-down list as in a plain one: the text typed is
    // stored (never the list's next item) and the cursor moves on.
    void arrowsAndTabEndAnEntryInEveryColumn() {
        struct Case {
            const char* list;  // the column's list, "" none
            Qt::Key key;
            int row, col;      // where the cursor goes from (3, 3)
        };
        const Case cases[] = {
            {"", Qt::Key_Down, 4, 3},          {"", Qt::Key_Up, 2, 3},          {"", Qt::Key_Tab, 3, 4},
            {"|0|1|2|3|4|5|6|7", Qt::Key_Down, 4, 3}, {"|0|1|2|3|4|5|6|7", Qt::Key_Up, 2, 3},
            {"|0|1|2|3|4|5|6|7", Qt::Key_Tab, 3, 4},  {"0|1|2|3|4|5|6|7", Qt::Key_Down, 4, 3},
            {"0|1|2|3|4|5|6|7", Qt::Key_Up, 2, 3},    {"0|1|2|3|4|5|6|7", Qt::Key_Tab, 3, 4},
        };
        for (const Case& c : cases) {
            const QString what = QString("list '%1' key %2").arg(c.list).arg(c.key);
            TableFixture t;
            t.grid.SetColComboList(3, c.list);
            t.grid.SetText(3, 3, "0");
            QSignalSpy after(&t.grid, &Grid::AfterEdit);
            t.click(3, 3);
            tml::testing::TypeAndEnd(&t.grid, "2", c.key);
            QVERIFY2(after.size() == 1, qPrintable(what));
            QCOMPARE(after[0][2].toString(), QString("2"));
            QCOMPARE(t.grid.Text(3, 3), QString("2"));
            QVERIFY2(t.grid.Row() == c.row && t.grid.Col() == c.col, qPrintable(what));
            // Tab opens the next cell's editor, as Qt's tables do; the arrows none.
            if (c.key != Qt::Key_Tab) QVERIFY2(!tml::testing::OpenEditor(&t.grid), qPrintable(what));
        }

        // A column of counts entered key by key.
        TableFixture t;
        t.grid.SetSize(8, 6);
        t.grid.SetColComboList(3, "|0|1|2|3|4|5|6|7");
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        t.click(2, 3);
        for (const char* count : {"2", "3", "1", "2"}) tml::testing::TypeAndEnd(&t.grid, count, Qt::Key_Down);
        QCOMPARE(after.size(), 4);
        for (int r = 2; r < 6; ++r) QCOMPARE(t.grid.Text(r, 3), QString(QStringList{"2", "3", "1", "2"}[r - 2]));
        QCOMPARE(t.grid.Row(), 6);
    }

    // A screen's handler that redraws the table after an edit and puts the
    // cursor back on the row it knows (or reshapes the grid) does not undo
    // the user's move: the next entry goes to the row moved to.
    void aRefreshAfterAnEditKeepsTheMove() {
        for (const char* list : {"", "|0|1|2|3"}) {
            TableFixture t;
            t.grid.SetSize(8, 6);
            t.grid.SetColComboList(3, list);
            QStringList moves;
            connect(&t.grid, &Grid::CurrentCellChanged, &t.grid,
                    [&](int r, int c) { moves << QString("%1,%2").arg(r).arg(c); });
            connect(&t.grid, &Grid::AfterEdit, &t.grid, [&t](int row, int col, const QString&) {
                t.grid.SetRows(8);
                t.grid.SetCurrentCell(row, col);
            });
            t.click(2, 3);
            tml::testing::TypeAndEnd(&t.grid, "1", Qt::Key_Down);
            tml::testing::TypeAndEnd(&t.grid, "2", Qt::Key_Down);
            QCOMPARE(t.grid.Text(2, 3), QString("1"));
            QCOMPARE(t.grid.Text(3, 3), QString("2"));
            QCOMPARE(t.grid.Row(), 4);
            QCOMPARE(t.view()->currentIndex().row(), 4);
            QCOMPARE(moves, (QStringList{"2,3", "3,3", "4,3"}));
        }
    }

    // A handler of StartEdit sets the list of the row being edited.
    void listsSetPerRowWhenAnEditStarts() {
        TableFixture t;
        t.grid.SetColComboList(2, "a|b");
        QObject::connect(&t.grid, &Grid::StartEdit, &t.grid, [&t](int row, int col) {
            if (col == 2) t.grid.SetColComboList(2, row == 3 ? "x|y|z" : "a|b");
        });
        auto* combo = t.openEditor<QComboBox>(3, 2);
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(2), QString("z"));
    }

    void checkBoxToggledByTheUser() {
        TableFixture t;
        QSignalSpy after(&t.grid, &Grid::AfterEdit);
        t.grid.SetText(2, 3, "");
        t.grid.SetCellCheck(2, 3, CheckMark::kUnchecked);
        t.click(2, 3);
        QTest::keyClick(t.view(), Qt::Key_Space);
        QCOMPARE(t.grid.CellCheck(2, 3), CheckMark::kChecked);
        QCOMPARE(t.validated.size(), size_t{1});
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0][1].toInt(), 3);

        t.refuse = true;
        QTest::keyClick(t.view(), Qt::Key_Space);
        QCOMPARE(t.grid.CellCheck(2, 3), CheckMark::kChecked);
        QCOMPARE(after.size(), 1);
    }

    void hiddenColumnsAndWidthsInTwips() {
        TableFixture t;
        t.grid.SetColWidthTwips(2, 1440);
        t.grid.SetColWidthTwips(3, 3);
        t.grid.SetColHidden(4, true);
        QCOMPARE(t.grid.ColWidthTwips(2), 1440);
        QCOMPARE(t.view()->columnWidth(2), tml::platform::TwipsToPixelsX(1440, t.view()));
        QVERIFY(t.grid.ColHidden(4));
        QVERIFY(t.view()->isColumnHidden(4));
        for (QTableView* frozen : t.frozenViews()) QVERIFY(frozen->isColumnHidden(4));
        QVERIFY(!t.view()->isColumnHidden(3));

        const auto shot = t.grid.Snapshot();
        QCOMPARE(shot.columns, (std::vector<int>{0, 1, 2, 3, 5}));
        QCOMPARE(shot.widthsTwips[2], 1440);
        QCOMPARE(shot.widthsTwips[3], 3);
        QCOMPARE(shot.rows.size(), size_t{5});
        QCOMPARE(shot.rows[3], (QStringList{"30", "31", "32", "33", "35"}));
        QCOMPARE(shot.fixedRows, 2);

        t.grid.SetColHidden(4, false);
        QVERIFY(!t.view()->isColumnHidden(4));
        t.grid.SetRowHeightTwips(0, 260);
        QCOMPARE(t.grid.RowHeightTwips(0), 260);
    }

    // The data start below the fixed rows, whatever height those are given,
    // alone or in a fill (which places the frozen rows once, at its end); a
    // data row's height leaves the frozen rows where they are.
    void theDataStartBelowTheFixedRows() {
        TableFixture t;
        const auto fixedPixels = [&t] {
            return tml::platform::TwipsToPixelsY(t.grid.RowHeightTwips(0), t.view()) +
                   tml::platform::TwipsToPixelsY(t.grid.RowHeightTwips(1), t.view());
        };
        const auto dataTop = [&t] { return t.view()->viewport()->geometry().top() - t.view()->frameWidth(); };
        t.grid.SetRowHeightTwips(0, 600);
        QCOMPARE(dataTop(), fixedPixels());
        {
            GridFill fill(t.grid);
            t.grid.SetRowHeightTwips(1, 450);
            for (int r = 2; r < 5; ++r) t.grid.SetRowHeightTwips(r, 350);
        }
        QCOMPARE(dataTop(), fixedPixels());
        const int top = dataTop();
        t.grid.SetRowHeightTwips(3, 900);
        QCOMPARE(dataTop(), top);
        QCOMPARE(t.view()->rowHeight(3), tml::platform::TwipsToPixelsY(900, t.view()));
    }

    // A column designed narrower than its title is drawn wide enough for
    // it; a spacer keeps its few twips.
    void textsAreNeverCut() {
        TableFixture t;
        t.grid.SetText(1, 2, "Comments and warnings");
        t.grid.SetColWidthTwips(2, 300);
        t.grid.SetColWidthTwips(3, 3);
        const QFontMetrics metrics(t.view()->font());
        QVERIFY(t.view()->columnWidth(2) > metrics.horizontalAdvance("Comments and warnings"));
        QCOMPARE(t.grid.ColWidthTwips(2), 300);
        QCOMPARE(t.view()->columnWidth(3), tml::platform::TwipsToPixelsX(3, t.view()));
        {
            GridFill fill(t.grid);
            t.grid.SetText(3, 4, "a rather long data text");
        }
        QVERIFY(t.view()->columnWidth(4) > metrics.horizontalAdvance("a rather long data text"));
    }

    void mergedHeaderCells() {
        Grid grid;
        grid.resize(900, 200);
        grid.SetSize(3, 8);
        grid.SetFixedRows(2);
        grid.SetFixedCols(2);
        const QStringList groups{"Type", "Type", "Airflow", "Airflow", "Airflow", "Duct", "Duct", "Notes"};
        for (int c = 0; c < 8; ++c) grid.SetText(0, c, groups[c]);
        grid.SetMergeRow(0, true);
        grid.show();
        QCOMPARE(grid.MergedSpan(0, 0), std::make_pair(0, 1));
        QCOMPARE(grid.MergedSpan(0, 3), std::make_pair(2, 4));
        QCOMPARE(grid.MergedSpan(0, 6), std::make_pair(5, 6));
        QCOMPARE(grid.MergedSpan(0, 7), std::make_pair(7, 7));
        QCOMPARE(grid.MergedSpan(1, 3), std::make_pair(3, 3));  // row 1 is not merged

        // What the frozen header shows: the merged cell spans its columns.
        int spans = 0;
        for (QTableView* frozen : grid.View()->findChildren<QTableView*>())
            if (frozen->columnSpan(0, 2) == 3) ++spans;
        QCOMPARE(spans, 1);

        // A hidden column neither breaks a span nor anchors one.
        grid.SetColHidden(2, true);
        QCOMPARE(grid.MergedSpan(0, 4), std::make_pair(3, 4));
        grid.SetText(0, 4, "Duct");
        QCOMPARE(grid.MergedSpan(0, 3), std::make_pair(3, 3));
        QCOMPARE(grid.MergedSpan(0, 5), std::make_pair(4, 6));
    }

    // The header rows and the fixed columns stay in view when the data scroll.
    void fixedRowsAndColumnsStayInPlace() {
        Grid grid;
        grid.resize(400, 200);
        grid.SetSize(200, 30);
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        {
            GridFill fill(grid);
            for (int r = 0; r < 200; ++r)
                for (int c = 0; c < 30; ++c) grid.SetText(r, c, QString("%1,%2").arg(r).arg(c));
        }
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.View()->verticalScrollBar()->setValue(grid.View()->verticalScrollBar()->maximum());
        grid.View()->horizontalScrollBar()->setValue(grid.View()->horizontalScrollBar()->maximum());
        const QPoint topLeftOfData = grid.View()->viewport()->mapTo(&grid, QPoint(2, 2));
        QVERIFY(grid.View()->indexAt(QPoint(2, 2)).row() > 100);
        // The top-left corner of the window still shows the ID title, the
        // strip above the data the header row, the strip left of it the IDs.
        const QPoint corner(topLeftOfData.x() - 4, topLeftOfData.y() - 4);
        QWidget* atCorner = grid.childAt(corner);
        auto* cornerView = qobject_cast<QTableView*>(atCorner ? atCorner->parentWidget() : nullptr);
        QVERIFY(cornerView);
        QCOMPARE(cornerView->indexAt(cornerView->viewport()->mapFrom(&grid, corner)).row(), 1);
        QCOMPARE(cornerView->indexAt(cornerView->viewport()->mapFrom(&grid, corner)).column(), 0);
        const QPoint above(topLeftOfData.x() + 4, topLeftOfData.y() - 4);
        auto* rowsView = qobject_cast<QTableView*>(grid.childAt(above)->parentWidget());
        QVERIFY(rowsView);
        QCOMPARE(rowsView->indexAt(rowsView->viewport()->mapFrom(&grid, above)).row(), 1);
        QVERIFY(rowsView->indexAt(rowsView->viewport()->mapFrom(&grid, above)).column() > 10);
        const QPoint left(topLeftOfData.x() - 4, topLeftOfData.y() + 4);
        auto* colsView = qobject_cast<QTableView*>(grid.childAt(left)->parentWidget());
        QVERIFY(colsView);
        QCOMPARE(colsView->indexAt(colsView->viewport()->mapFrom(&grid, left)).column(), 0);
        QVERIFY(colsView->indexAt(colsView->viewport()->mapFrom(&grid, left)).row() > 100);
    }

    void cellFormatsAndColourNumbers() {
        TableFixture t;
        QCOMPARE(tml::platform::ColourFromBgr(0xE0E0E0), QColor(224, 224, 224));
        QCOMPARE(tml::platform::ColourFromBgr(255), QColor(255, 0, 0));  // &H000000FF is red
        t.grid.SetCellBold(2, 2, true);
        t.grid.SetCellItalic(2, 3, true);
        t.grid.SetColAlignment(4, Qt::AlignHCenter | Qt::AlignVCenter);
        t.grid.SetCellAlignment(2, 4, Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(t.grid.CellBold(2, 2));
        QVERIFY(t.grid.CellItalic(2, 3));
        const QModelIndex bold = t.view()->model()->index(2, 2);
        QVERIFY(bold.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(t.grid.CellAlignment(3, 4), Qt::AlignHCenter | Qt::AlignVCenter);
        QCOMPARE(t.grid.CellAlignment(2, 4), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(t.grid.CellBackColour(2, 4), QColor(Qt::white));
        QCOMPARE(t.grid.CellForeColour(2, 4), QColor(Qt::black));
        t.grid.SetBlockColours(2, 1, 4, 2, Qt::white, Qt::red);
        QCOMPARE(t.grid.CellBackColour(4, 2), QColor(Qt::red));
        QCOMPARE(t.view()->model()->index(4, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));

        t.grid.SetToolTipText("Active Id= 3");
        QCOMPARE(t.view()->model()->index(3, 3).data(Qt::ToolTipRole).toString(), QString("Active Id= 3"));
        t.grid.SetCellToolTip(3, 3, "own");
        QCOMPARE(t.view()->model()->index(3, 3).data(Qt::ToolTipRole).toString(), QString("own"));
    }

    // A bulk fill keeps what the rows had, and a reshaped grid keeps its
    // texts where rows and columns remain.
    void reshapingKeepsTexts() {
        TableFixture t;
        t.grid.SetCols(8);
        QCOMPARE(t.grid.Text(3, 5), QString("35"));
        QCOMPARE(t.grid.Text(3, 7), QString());
        t.grid.SetCols(4);
        t.grid.SetRows(3);
        QCOMPARE(t.grid.Text(2, 3), QString("23"));
        QCOMPARE(t.grid.Text(3, 3), QString());
        QCOMPARE(t.view()->model()->rowCount(), 3);
        QCOMPARE(t.view()->model()->columnCount(), 4);
    }
};

TARMELO_TEST_MAIN(GridTest)
#include "grid_test.moc"
