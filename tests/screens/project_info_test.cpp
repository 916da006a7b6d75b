// The project information screen: its labels and values, today's date, what
// a user types and where, texts that come back unchanged from the project
// file, and the layout that keeps the table usable in a small window.
#include <QDate>
#include "support/test_main.h"
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "files/projectfile.h"
#include "model/store.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "reports/project_info.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TypeInCell;

namespace {

// The computed start-up system with the project texts set, the screen in
// front.
ProjectInfoScreen* ShowInfo(std::initializer_list<std::pair<int, std::string>> texts = {}) {
    testing::BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
    for (const auto& [row, text] : texts) g.ProjectInfo[row] = text;
    return qobject_cast<ProjectInfoScreen*>(ShowAsRunning("frmInfoOnSystem"));
}

QString Today() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

}  // namespace

class ProjectInfoTest : public QObject {
    Q_OBJECT
private slots:
    void LabelsValuesAndTodaysDate() {
        ShellFixture f;
        // A date of one character is too short to be one.
        ProjectInfoScreen* s = ShowInfo({{0, "Acme Foundry"}, {19, "x"}, {20, "x"}});
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QString("Project Information_Tm"));
        QCOMPARE(s->lblTitle()->text(), QString("Project Information "));
        QVERIFY(s->lblTitle()->font().bold());
        const platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Rows(), 21);
        QCOMPARE(grid->Cols(), 2);
        const struct {
            int row;
            const char* label;
        } labels[] = {{0, "Company Name"},   {1, "Company Address"}, {2, ""},           {6, "Contact Person"},
                      {9, "Name of Project"}, {11, "Design Team"},   {14, "Comments"},  {16, "Instructions"},
                      {18, "Start Date"},     {19, "File Last Saved On"}, {20, "Today's Date"}};
        for (const auto& l : labels) QCOMPARE(grid->Text(l.row, 0), QString(l.label));
        QCOMPARE(grid->Text(0, 1), QString("Acme Foundry"));
        QCOMPARE(grid->Text(19, 1), QString("x"));
        // Today's date in its place, greyed as the program's proposal: the
        // project keeps what it holds.
        QCOMPARE(g.ProjectInfo[20], std::string("x"));
        QCOMPARE(grid->Text(20, 1), Today());
        QVERIFY(grid->CellItalic(20, 1));
        QVERIFY(!grid->CellItalic(19, 1));
        QCOMPARE(grid->CellAlignment(3, 0), Qt::AlignRight | Qt::AlignTop);
        QVERIFY(grid->RowHeightTwips(14) >= 1500);
        QVERIFY(grid->RowHeightTwips(0) >= 500);

        // A date of two characters or more stays.
        g.ProjectInfo[20] = "1.2";
        s->updateVSGridTable();
        QCOMPARE(grid->Text(20, 1), QString("1.2"));
        QVERIFY(!grid->CellItalic(20, 1));
    }

    // A project without a date of its own is looked at, refreshed, left and
    // shown again: it stays without one. The date the user types is kept,
    // today's too, and shown as the project's.
    void TodaysDateIsKeptOnlyWhenTyped() {
        ShellFixture f;
        ProjectInfoScreen* s = ShowInfo();
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Text(20, 1), Today());
        testing::Tick(s->Timer1());
        s->updateVSGridTable();
        ShowAsRunning("frmDrawing");
        s = qobject_cast<ProjectInfoScreen*>(ShowAsRunning("frmInfoOnSystem"));
        grid = s->vsGridTable();
        QCOMPARE(g.ProjectInfo[20], std::string());
        QCOMPARE(grid->Text(20, 1), Today());

        // Typed as the screen proposed it, it is the user's.
        TypeInCell(grid, 20, 1, Today());
        QCOMPARE(QString::fromStdString(g.ProjectInfo[20]), Today());
        QCOMPARE(grid->Text(20, 1), Today());
        QVERIFY(!grid->CellItalic(20, 1));
        TypeInCell(grid, 20, 1, "1 March 2027");
        QCOMPARE(g.ProjectInfo[20], std::string("1 March 2027"));

        // An edit of the proposal left without a date stores nothing, and
        // the proposal comes back.
        TypeInCell(grid, 20, 1, "");
        QCOMPARE(g.ProjectInfo[20], std::string());
        TypeInCell(grid, 20, 1, "");
        QCOMPARE(g.ProjectInfo[20], std::string());
        testing::Tick(s->Timer1());
        QCOMPARE(grid->Text(20, 1), Today());
    }

    // Saved from this screen, the project keeps the date the screen showed;
    // saved from another, or a Save As cancelled, it keeps none.
    void ASaveFromTheScreenKeepsTodaysDate() {
        ShellFixture f;
        ProjectInfoScreen* s = ShowInfo();
        const std::string path = f.folder().toStdString() + "/dated.seg";
        f.ui.saveFiles = {""};  // Save As cancelled
        Choose(s, "mnuFileSaveAs");
        QCOMPARE(g.ProjectInfo[20], std::string());
        QVERIFY(s->vsGridTable()->CellItalic(20, 1));

        g.CurrentFileName = path;
        Choose(s, "mnuFileSave");
        QCOMPARE(QString::fromStdString(g.ProjectInfo[20]), Today());
        QVERIFY(!s->vsGridTable()->CellItalic(20, 1));
        g.ProjectInfo[20].clear();
        QVERIFY(OpenOrSaveFile(kFalse, path, ".SEG"));
        QCOMPARE(QString::fromStdString(g.ProjectInfo[20]), Today());

        // From the schematic the project is saved as it holds it.
        g.ProjectInfo[20].clear();
        const std::string other = f.folder().toStdString() + "/undated.seg";
        g.CurrentFileName = other;
        Choose(ShowAsRunning("frmDrawing"), "mnuFileSave");
        g.ProjectInfo[20] = "z";
        QVERIFY(OpenOrSaveFile(kFalse, other, ".SEG"));
        QCOMPARE(g.ProjectInfo[20], std::string());
    }

    void TypedValuesAreStoredLabelsAreNot() {
        ShellFixture f;
        ProjectInfoScreen* s = ShowInfo();
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, 9, 1, "Line 3, Müller & Söhne");
        QCOMPARE(g.ProjectInfo[9], std::string("Line 3, Müller & Söhne"));
        // The file cannot hold a double quote: the table shows at once what
        // the saved project will give back.
        TypeInCell(grid, 11, 1, "Team \"B\"");
        QCOMPARE(g.ProjectInfo[11], std::string("Team ''B''"));
        QCOMPARE(grid->Text(11, 1), QString("Team ''B''"));
        // A label typed over is shown, not stored, through a value typed
        // and a tick, and comes back when the table is laid out anew.
        const auto before = g.ProjectInfo;
        TypeInCell(grid, 9, 0, "Plant");
        QCOMPARE(grid->Text(9, 0), QString("Plant"));
        QVERIFY(g.ProjectInfo == before);
        TypeInCell(grid, 10, 1, "Phase 2");
        QCOMPARE(g.ProjectInfo[10], std::string("Phase 2"));
        testing::Tick(s->findChild<QTimer*>());
        QCOMPARE(grid->Text(9, 0), QString("Plant"));
        s->updateVSGridTable();
        QCOMPARE(grid->Text(9, 0), QString("Name of Project"));
        QCOMPARE(g.ProjectInfo[9], std::string("Line 3, Müller & Söhne"));
        // Clearing today's date brings it back at the next fill.
        TypeInCell(grid, 20, 1, "");
        QCOMPARE(g.ProjectInfo[20], std::string());
        s->updateVSGridTable();
        QCOMPARE(grid->Text(20, 1), Today());
    }

    void TextsComeBackFromTheProjectFileUnchanged() {
        ShellFixture f;
        ProjectInfoScreen* s = ShowInfo();
        const QString typed[] = {"Łódź Works, plant 2", "O'Brien's \"Line 3\"", "Rua São João, 12 – Porto",
                                 "  spaced  "};
        const int rows[] = {0, 9, 1, 14};
        for (int i = 0; i < 4; ++i) TypeInCell(s->vsGridTable(), rows[i], 1, typed[i]);
        const auto shown = s->vsGridTable()->Snapshot().rows;
        const std::string path = f.folder().toStdString() + "/plant.seg";
        g.CurrentFileName = path;
        Choose(s, "mnuFileSave");
        g.ProjectInfo.fill("");
        s->updateVSGridTable();
        QCOMPARE(s->vsGridTable()->Text(0, 1), QString());

        f.ui.openFiles = {path};
        f.ui.answers = {vbNo};  // no save of the emptied project
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, path);
        QCOMPARE(s->vsGridTable()->Snapshot().rows, shown);
        QCOMPARE(s->vsGridTable()->Text(1, 1), typed[2]);
        QCOMPARE(s->vsGridTable()->Text(9, 1), QString("O'Brien's ''Line 3''"));
    }

    // Labels and values side by side, whole: the value column ends at the
    // grid's edge, beside its scroll bar, so the table never scrolls
    // sideways (scrolled to the current value, it cut off the labels' first
    // letters at the grid's edge), at the designed size and in a narrow window.
    void TheTableShowsItsWholeWidth() {
        ShellFixture f;
        ProjectInfoScreen* s = ShowInfo({{0, "Acme Foundry"}, {14, "Wet scrubber\r\nReview in May"}});
        const platform::Grid* grid = s->vsGridTable();
        for (const int width : {0, 6000}) {
            if (width) s->ResizeTwips(width, s->HeightTwips());
            testing::Tick(s->Timer1());
            QCoreApplication::processEvents();
            const QScrollBar* across = grid->View()->horizontalScrollBar();
            QVERIFY2(across->maximum() == 0, qPrintable(QString("scrolls %1 px sideways").arg(across->maximum())));
            QCOMPARE(grid->ColWidthTwips(0), 2000);
            QVERIFY(grid->ColWidthTwips(1) >= 400);
        }
    }

    void SmallWindowKeepsTheTableUsable() {
        ShellFixture f;
        ProjectInfoScreen* s = ShowInfo();
        s->ResizeTwips(3000, 2000);
        testing::Tick(s->Timer1());
        const platform::Grid* grid = s->vsGridTable();
        QVERIFY(platform::PixelsToTwipsY(grid->height(), grid) >= 2990);
        QVERIFY(grid->ColWidthTwips(1) >= 400);
        QCOMPARE(grid->ColWidthTwips(0), 2000);
        QCOMPARE(s->Timer1()->interval(), 900);
        QVERIFY(s->Timer1()->isActive());
        g.CurrentFileName = "/x/plant.seg";
        testing::Tick(s->Timer1());
        QCOMPARE(testing::Text(s, "mnuFileSave"), QString("Save /x/plant.seg"));
    }
};

TARMELO_TEST_MAIN(ProjectInfoTest)
#include "project_info_test.moc"
