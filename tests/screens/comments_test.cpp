// The comments screen: one row per duct in use, the comment typed in its
// last column with inch marks spelt out, the list following the project
// after Open, the units switch, the active duct in bold, its help topics, and
// the comment reaching the Label of the duct values table.
#include <QLineEdit>
#include "support/test_main.h"
#include <QPushButton>
#include <QtTest>

#include "engine/generator.h"
#include "files/projectfile.h"
#include "files/safewrite.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/units.h"
#include "platform/grid.h"
#include "reports/comments.h"
#include "reports/output_tables.h"
#include "shell/switchforms.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TypeInCell;

namespace {

CommentsScreen* ShowComments() { return qobject_cast<CommentsScreen*>(ShowAsRunning("frmComment")); }

// Tests that type, save or switch screens start from this system. OneRowPerDuctInUse does without
// it, because it counts rows and must have only the ducts it marks itself.
void StartUpSystem() {
    testing::BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
}

}  // namespace

// Each test makes its ShellFixture first, then puts the project into the global g, and shows the
// screen last, so that the first fill of the table already finds the ducts, comments and current
// ID under test.
class CommentsTest : public QObject {
    Q_OBJECT
private slots:
    void OneRowPerDuctInUse() {
        ShellFixture f;
        // The gaps in the numbers tell row and ID apart: duct 5 must land in row 3 and duct 639 in
        // row 4.
        for (Int id : {1, 2, 5, 639, 640, 641}) {
            g.IdInUse[id] = kTrue;
            g.Comment[id] = "duct " + std::to_string(id);
        }
        g.IdInUse[1001] = kTrue;  // never listed
        g.Dia[5] = 12;
        CommentsScreen* s = ShowComments();
        QCOMPARE(s->windowTitle(), QString("Input comments associated with particular IDs"));
        const platform::Grid* grid = s->vsGridTable();
        // Six ducts and the heading row; duct 1001 is marked in use too and must not make it
        // eight.
        QCOMPARE(grid->Rows(), 7);
        QCOMPARE(grid->Cols(), 4);
        const char* headers[] = {"ID", "Type of duct", "Diameter",
                                 "Comment or description associated with a particular ID"};
        const int widths[] = {490, 980, 700, 8400};
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(grid->Text(0, c), QString(headers[c]));
            QCOMPARE(grid->ColWidthTwips(c), widths[c]);
        }
        // The ID cells carry a leading space, which the exact comparison below includes. Row 0
        // holds the headings, so row r is compared with entry r - 1.
        const char* ids[] = {" 1", " 2", " 5", " 639", " 640", " 641"};
        for (int r = 1; r <= 6; ++r) QCOMPARE(grid->Text(r, 0), QString(ids[r - 1]));
        QCOMPARE(grid->Text(3, 3), QString("duct 5"));
        QCOMPARE(grid->Text(3, 2), QString("12.0"));
        // The extra height falls on row 4, the first row after a group of three, and not on row 3
        // itself.
        QVERIFY(grid->RowHeightTwips(4) > grid->RowHeightTwips(3));  // every third row stands apart
    }

    void TypedCommentsAreStoredWithTheirInchMarksSpeltOut() {
        ShellFixture f;
        StartUpSystem();
        CommentsScreen* s = ShowComments();
        platform::Grid* grid = s->vsGridTable();
        const int row = testing::RowOfId(grid, 20);
        // The inch mark turns into " in. " with a space on both sides, and the space typed after
        // it stays, hence the two spaces before "hood".
        TypeInCell(grid, row, 3, "Saw 6\" hood, Säge links");
        QCOMPARE(g.Comment[20], std::string("Saw 6 in.  hood, Säge links"));
        QCOMPARE(grid->Text(row, 3), QString("Saw 6 in.  hood, Säge links"));
        // A mark at the very start is dropped, not spelt out, while the one after "left" becomes "
        // in. " as before.
        TypeInCell(grid, row, 3, "\"left\" side");
        QCOMPARE(g.Comment[20], std::string("left in.  side"));
        TypeInCell(grid, row, 3, "");
        QCOMPARE(g.Comment[20], std::string());

        // The Label of the duct values table is the comment's start.
        TypeInCell(grid, row, 3, "Grinder 4, Schleifbock");
        // The start-up helper has set UnloadScreenOnSwitch, so neither s nor grid is used after
        // this switch; the tables screen is looked up afresh in the registry.
        SwitchForms(s, "frmOutputTables");
        auto* tables = qobject_cast<OutputTablesScreen*>(Reg().Find("frmOutputTables"));
        QVERIFY(tables);
        const platform::Grid* table = tables->vsGridTable();
        QCOMPARE(table->Text(testing::RowOfId(table, 20), 2), QString("Grinder"));
    }

    // Text typed over an ID, a duct type or a diameter is shown and stored
    // nowhere; the next fill of the table writes the cell over.
    void TextTypedIntoTheDescribingColumnsIsShownNotStored() {
        ShellFixture f;
        StartUpSystem();
        const std::string path = f.folder().toStdString() + "/plant.seg";
        g.CurrentFileName = path;
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        // Sets the state that FnProjectChangedSinceNoted compares with further down. It has to
        // come after the save and before the typing, or the check would not cover the typed cells.
        NoteProjectMatchesItsFile();
        CommentsScreen* s = ShowComments();
        platform::Grid* grid = s->vsGridTable();
        const int row = testing::RowOfId(grid, 20);
        // The shown texts are kept apart from the stored values: the texts prove that Refresh
        // restores the cells, the values that typing never reached the project.
        const QString before[] = {grid->Text(row, 0), grid->Text(row, 1), grid->Text(row, 2)};
        const Single dia = g.Dia[20];
        const Int type = g.DuctType[20];
        const std::string comment = g.Comment[20];
        const char* typed[] = {"99", "my hood", "7.5"};
        for (int c = 0; c < 3; ++c) {
            TypeInCell(grid, row, c, typed[c]);
            QCOMPARE(grid->Text(row, c), QString(typed[c]));
        }
        QCOMPARE(g.Dia[20], dia);
        QCOMPARE(g.DuctType[20], type);
        QCOMPARE(g.Comment[20], comment);
        // 99 was typed over the ID of duct 20; it must not bring a duct 99 into use.
        QVERIFY(g.IdInUse[99] == 0);
        QVERIFY(!FnProjectChangedSinceNoted());
        // Shown until the table is filled again.
        TypeInCell(grid, testing::RowOfId(grid, 30), 3, "Grinder 7");
        // A comment stored for another duct does not refill the table, so the three typed texts
        // still stand.
        for (int c = 0; c < 3; ++c) QCOMPARE(grid->Text(row, c), QString(typed[c]));

        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        for (int c = 0; c < 3; ++c) QCOMPARE(grid->Text(row, c), before[c]);
    }

    void ListFollowsTheProjectOpened() {
        ShellFixture f;
        // A two-branch project on disk, the four-branch start-up system open.
        Int n = 2;
        testing::BuildStartUpSystem();
        CreateStraightLineSystem(n, 0, kTrue);
        g.Comment[10] = "from the file, ÄÖÜ";
        const std::string path = f.folder().toStdString() + "/two.seg";
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        // Taken now, because StartUpSystem on the next line replaces the project in g and its
        // count with it.
        const int inFile = g.NumberOfIdsInUse;
        StartUpSystem();
        CommentsScreen* s = ShowComments();
        QCOMPARE(s->vsGridTable()->Rows(), g.NumberOfIdsInUse + 1);
        // With equal counts the row check after Open would also pass for a list that had never
        // been refilled.
        QVERIFY(g.NumberOfIdsInUse != inFile);

        f.ui.openFiles = {path};
        // Answers No to the question whether to save the open system.
        f.ui.answers = {vbNo};
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, path);
        QCOMPARE(s->vsGridTable()->Rows(), inFile + 1);
        // The row count alone would not show whose comments are listed; this text exists only in
        // the file, and its umlauts must survive saving and reading.
        QCOMPARE(s->vsGridTable()->Text(testing::RowOfId(s->vsGridTable(), 10), 3), QString("from the file, ÄÖÜ"));

        Choose(s, "mnuFileNew");
        QCOMPARE(s->vsGridTable()->Rows(), g.NumberOfIdsInUse + 1);
    }

    // Ctrl+S, or File > Save, while a comment is still being typed: the
    // comment is stored first and is in the file ("Grinder 7" had been left
    // out of it).
    void SaveStoresTheCommentBeingTyped() {
        ShellFixture f;
        StartUpSystem();
        const std::string path = f.folder().toStdString() + "/plant.seg";
        g.CurrentFileName = path;
        CommentsScreen* s = ShowComments();
        s->activateWindow();
        // Qt delivers a shortcut such as Ctrl+S only in the active window, so the keys have to
        // wait for the activation.
        QVERIFY(QTest::qWaitForWindowActive(s));
        platform::Grid* grid = s->vsGridTable();
        struct Case {
            Int id;
            const char* typed;
            bool shortcut;
        };
        // Each way of saving gets its own duct and text, so the second case cannot pass on what
        // the first one left in the file.
        for (const Case& c : {Case{30, "Grinder 7", true}, Case{20, "Saw 2", false}}) {
            const int row = testing::RowOfId(grid, c.id);
            testing::ClickCell(grid, row, 3);
            QTest::keyClick(grid->View(), Qt::Key_F2);
            QLineEdit* editor = testing::OpenEditorOf<QLineEdit>(grid);
            QVERIFY(editor);
            // The typed text replaces the old comment instead of being added to it. No Enter
            // follows: the editor is still open when the save is asked for.
            editor->selectAll();
            QTest::keyClicks(editor, c.typed);
            if (c.shortcut)
                QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
            else
                Choose(s, "mnuFileSave");
            QCOMPARE(g.Comment[c.id], std::string(c.typed));
            QCOMPARE(grid->Text(row, 3), QString(c.typed));
            const std::string saved = ReadWholeFile(path);
            // The quotes are part of the search, so the comment must stand in the file whole and
            // not as a piece of a longer text.
            QVERIFY2(saved.find(std::string("\"") + c.typed + "\"") != std::string::npos, c.typed);
        }
    }

    void UnitsActiveDuctAndRefresh() {
        ShellFixture f;
        StartUpSystem();
        // Set before the screen is shown, since the bold row is checked without a refresh.
        g.CurrentId = 30;
        CommentsScreen* s = ShowComments();
        platform::Grid* grid = s->vsGridTable();
        const int row = testing::RowOfId(grid, 30);
        for (int c = 0; c < 4; ++c) QVERIFY(grid->CellBold(row, c));
        QVERIFY(!grid->CellBold(testing::RowOfId(grid, 20), 0));

        Choose(s, "mnuUnitChoices(1)");
        // The stored diameter stays in inches after the switch and only the shown text is
        // converted: 10 in. would read as 254 mm.
        QCOMPARE(grid->Text(row, 2), QString::fromStdString(FnFormatValue(g.Dia[30] * 25.4f, 5, 1)));

        g.IdInUse[30] = kFalse;
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        // RowOfId gives -1 for an ID that has no row.
        QCOMPARE(testing::RowOfId(grid, 30), -1);
    }

    void HelpTopics() {
        ShellFixture f;
        StartUpSystem();
        CommentsScreen* s = ShowComments();
        QCOMPARE(testing::Text(s, "mnuHelpStuff(0)"), QString("Purpose of this screen"));
        QCOMPARE(testing::Text(s, "mnuHelpStuff(1)"), QString("Commands and controls"));
        // There are just two topics, numbered from 0, so an item with index 2 must not exist.
        QVERIFY(!menus::Item(*s, "mnuHelpStuff(2)"));
        Choose(s, "mnuHelpStuff(1)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpScreenNumber, Int(1));
        QCOMPARE(g.HelpTopicIndex, Int(1));
        QVERIFY(g.HelpText[0].find("1) All comments appear in the report") != std::string::npos);
        QVERIFY(g.HelpText[0].find("\"||\"") != std::string::npos);
        // rfind from position 0 matches only at the start, so the second text has to begin with
        // these words.
        QVERIFY(g.HelpText[1].rfind("Click the right-hand column", 0) == 0);
    }
};

TARMELO_TEST_MAIN(CommentsTest)
#include "comments_test.moc"
