// The Tables screen: the duct values table of the computed system, the list
// of materials, the 10 s rebuild that never changes the model, the units
// switch, and the text file named after the project.
#include <QAction>
#include "support/test_main.h"
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "engine/outputrows.h"
#include "files/projectfile.h"
#include "files/safewrite.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "model/units.h"
#include "platform/grid.h"
#include "reports/output_tables.h"
#include "reports/report_sources.h"
#include "support/grid_user.h"
#include "files/filecommands.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::Text;

namespace {

// The computed start-up system with lengths on its hoods and mains, the
// Tables screen in front.
OutputTablesScreen* ShowTables() {
    testing::BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
    for (Int id : {10, 20, 30, 40}) g.Length[id] = 10;
    for (Int id : {140, 240, 340}) g.Length[id] = 25;
    g.NEL90[20] = 2;
    return qobject_cast<OutputTablesScreen*>(ShowAsRunning("frmOutputTables"));
}

QString Cell(const platform::Grid* grid, int row, int col) { return grid->Text(row, col); }


}  // namespace

class OutputTablesTest : public QObject {
    Q_OBJECT
private slots:
    void ShowsEveryDuctInUseUnderTheVariableNames() {
        ShellFixture f;
        OutputTablesScreen* s = ShowTables();
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QString("Tarmelo: Tables"));
        QCOMPARE(s->lblTableName()->text(), QString("Table: Duct Inputs and Computed Values"));
        const platform::Grid* grid = s->vsGridTable();
        QVERIFY(grid->isVisible());
        QVERIFY(!s->vsGridTableListOfMaterials()->isVisible());
        QCOMPARE(grid->Rows(), g.NumberOfIdsInUse + 1);
        QCOMPARE(grid->Cols(), 64);
        QCOMPARE(Cell(grid, 0, 0), QString("ID"));
        QCOMPARE(Cell(grid, 0, 8), QString("Dia."));
        QCOMPARE(Cell(grid, 0, 53), QString("Fcorr"));
        QCOMPARE(Cell(grid, 0, 62), QString("Fcorr"));
        QCOMPARE(Cell(grid, 0, 63), QString());
        QCOMPARE(Cell(grid, 1, 0), QString(" 10"));
        QCOMPARE(Cell(grid, testing::RowOfId(grid, 20), 28), QString("2.0"));
        QCOMPARE(grid->ColWidthTwips(62), 6000);
        QCOMPARE(Text(s, "mnuFinal"), QString("Final"));
        QCOMPARE(Text(s, "mnuUnits"), QString("Units: In-lb"));
        QVERIFY(s->Timer1()->isActive());
        QCOMPARE(s->Timer1()->interval(), 10000);
        QVERIFY(!menus::Item(*s, "mnuSwitchTable", 2)->isVisible());
        QVERIFY(!menus::Item(*s, "mnuSwitchTable", 3)->isVisible());

        // What the report prints: the table as shown.
        const platform::GridSnapshot shot = grid->Snapshot();
        QCOMPARE(shot.rows.size(), static_cast<std::size_t>(g.NumberOfIdsInUse + 1));
        QCOMPARE(shot.rows[0][1], QString("DuctType"));
    }

    void RebuildOnTheTimerNeverChangesTheModel() {
        ShellFixture f;
        OutputTablesScreen* s = ShowTables();
        // A shut damper, a comment typed elsewhere and an input changed since
        // the last computation: the tick shows them, the model keeps its own.
        g.DamperShut[30] = kTrue;
        g.Qint[30] = 7;
        g.Qfinal[30] = 7;
        g.Qvar303[30] = 7;
        g.Comment[40] = "Lathe 4";
        g.Tdb[40] = 250;
        const auto before = SnapshotStore();
        testing::Tick(s->Timer1());
        QVERIFY(g == *before);
        QCOMPARE(Cell(s->vsGridTable(), testing::RowOfId(s->vsGridTable(), 40), 2), QString("Lathe 4"));
        QCOMPARE(Cell(s->vsGridTable(), testing::RowOfId(s->vsGridTable(), 40), 12), QString("250"));

        Choose(s, "mnuSwitchTable(1)");
        const auto beforeList = SnapshotStore();
        testing::Tick(s->Timer1());
        QVERIFY(g == *beforeList);
    }

    void ListOfMaterialsAndBackOnTheNextTick() {
        ShellFixture f;
        OutputTablesScreen* s = ShowTables();
        Choose(s, "mnuSwitchTable(1)");
        QCOMPARE(s->SelectedTable(), 1);
        QCOMPARE(s->lblTableName()->text(), QString("Table: List of Materials"));
        const platform::Grid* list = s->vsGridTableListOfMaterials();
        QVERIFY(list->isVisible());
        QVERIFY(!s->vsGridTable()->isVisible());
        QCOMPARE(list->Cols(), 14);
        QCOMPARE(Cell(list, 0, 0), QString("ItemNo."));
        QCOMPARE(Cell(list, 0, 13), QString("TotElb"));
        QVERIFY(list->Rows() >= 2);
        QCOMPARE(Cell(list, 1, 0), QString(" 1"));
        QCOMPARE(list->ColWidthTwips(1), 1150);

        // The units switch shows the duct values in the new units; the next
        // tick brings back the chosen list.
        Choose(s, "mnuUnitChoices(1)");
        QCOMPARE(g.SIUnits, kTrue);
        QVERIFY(s->vsGridTable()->isVisible());
        QCOMPARE(Text(s, "mnuUnits"), QString("Units: S.I."));
        QVERIFY(menus::Item(*s, "mnuUnitChoices", 1)->isChecked());
        const int row = testing::RowOfId(s->vsGridTable(), 10);
        QCOMPARE(Cell(s->vsGridTable(), row, 8), QString::fromStdString(FnFormatValue(g.Dia[10] * 25.4f, 6, 1)));
        testing::Tick(s->Timer1());
        QVERIFY(list->isVisible());
        QCOMPARE(s->lblTableName()->text(), QString("Table: List of Materials"));
    }

    void TextFileNamedAfterTheProject() {
        ShellFixture f;
        OutputTablesScreen* s = ShowTables();
        const std::string folder = f.folder().toStdString();
        g.CurrentFileName = folder + "/plant.seg";
        Choose(s, "mnuSwitchTable(1)");  // the duct values table is written whichever is shown
        Choose(s, "mnuPrintTableToFile");
        const std::string path = folder + "/plant.txt";
        QCOMPARE(QString::fromStdString(f.ui.lastMessage()),
                 QString::fromStdString("Text file named " + path +
                                        " was created. Has tabs as separaters (delimiters). Can open with "
                                        "spreadsheet program or word processor."));
        const std::string text = ReadWholeFile(path);
        QVERIFY(text.rfind("ID\tDuctType\tLabel\t", 0) == 0);
        const auto lines = QString::fromStdString(text).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), g.NumberOfIdsInUse + 1);
        for (const QString& line : lines) {
            QCOMPARE(line.count('\t'), 64);
            QVERIFY(line.endsWith('\t'));
        }
        QVERIFY(lines[1].startsWith(" 10\tBranch\t"));
    }

    // A comment over two lines and with a TAB, as pasted into it: each row
    // of the file still stands on one line of 64 TABs, the label's break
    // and TAB written as blanks.
    void ACommentsLineBreakAndTabStayInsideItsCell() {
        ShellFixture f;
        OutputTablesScreen* s = ShowTables();
        g.CurrentFileName = f.folder().toStdString() + "/plant.seg";
        g.Comment[20] = "Saw\r\nleft";
        g.Comment[30] = "Lathe\t4";
        Choose(s, "mnuPrintTableToFile");
        const QString text = QString::fromStdString(ReadWholeFile(f.folder().toStdString() + "/plant.txt"));
        const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), g.NumberOfIdsInUse + 1);
        for (const QString& line : lines) {
            QVERIFY2(!line.contains('\n') && !line.contains('\r'), qPrintable(line));
            QCOMPARE(line.count('\t'), 64);
        }
        QVERIFY(lines.filter(QRegularExpression("^ 20\tBranch\tSaw  le\t")).size() == 1);
        QVERIFY(lines.filter(QRegularExpression("^ 30\tBranch\tLathe 4\t")).size() == 1);
    }

    // The text file holds the project open as it stands: right after File >
    // Open the one opened (the table of the project before had been written
    // under the new project's name), and a comment typed elsewhere a moment
    // ago without waiting for the next tick.
    void PrintTableToFileWritesTheProjectOpenAsItStands() {
        ShellFixture f;
        const std::string folder = f.folder().toStdString();
        testing::BuildStartUpSystem();
        g.Comment[10] = "BBBBBBB";
        const std::string other = folder + "/bbb.seg";
        QVERIFY(OpenOrSaveFile(kTrue, other, ".SEG"));
        OutputTablesScreen* s = ShowTables();
        g.Comment[10] = "AAAAAAA";
        testing::Tick(s->Timer1());
        QCOMPARE(Cell(s->vsGridTable(), testing::RowOfId(s->vsGridTable(), 10), 2), QString("AAAAAAA"));

        f.ui.openFiles = {other};
        f.ui.answers = {vbNo};  // the project before is not saved
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, other);
        Choose(s, "mnuPrintTableToFile");
        std::string text = ReadWholeFile(folder + "/bbb.txt");
        QVERIFY(text.find(" 10\tBranch\tBBBBBBB\t") != std::string::npos);
        QVERIFY(text.find("AAAAAAA") == std::string::npos);
        QCOMPARE(Cell(s->vsGridTable(), testing::RowOfId(s->vsGridTable(), 10), 2), QString("BBBBBBB"));

        g.Comment[10] = "CCCCCCC";
        Choose(s, "mnuPrintTableToFile");
        text = ReadWholeFile(folder + "/bbb.txt");
        QVERIFY(text.find(" 10\tBranch\tCCCCCCC\t") != std::string::npos);
        QCOMPARE(Cell(s->vsGridTable(), testing::RowOfId(s->vsGridTable(), 10), 2), QString("CCCCCCC"));
    }

    // No duct has a length any more: the list holds no material, and its
    // one row is empty, on the screen and in the report printed from it;
    // the last material listed had stayed in both.
    void AListWithoutMaterialsShowsNoneOfTheLastOnes() {
        ShellFixture f;
        OutputTablesScreen* s = ShowTables();
        Choose(s, "mnuSwitchTable(1)");
        const platform::Grid* list = s->vsGridTableListOfMaterials();
        QCOMPARE(Cell(list, 1, 1), QString("Round"));
        for (Int id = 0; id <= 1001; ++id) g.Length[id] = 0;
        testing::Tick(s->Timer1());
        QCOMPARE(list->Rows(), 2);
        QCOMPARE(Cell(list, 0, 0), QString("ItemNo."));
        for (int c = 0; c < list->Cols(); ++c) QCOMPARE(Cell(list, 1, c), QString());

        const ShownTable printed = ReadReportTable(ReportTableName::Materials);
        QCOMPARE(printed.rows.size(), std::size_t(2));
        for (const std::string& text : printed.rows[1]) QCOMPARE(QString::fromStdString(text), QString());
    }

    // A tick that finds the model as the table shows it builds nothing
    // again (with a large system open, the screen costs nothing while the
    // user does nothing); the first change is shown at the next tick.
    void ATickRebuildsOnlyWhatTheModelChanged() {
        ShellFixture f;
        OutputTablesScreen* s = ShowTables();
        platform::Grid* grid = s->vsGridTable();
        const int row = testing::RowOfId(grid, 40);
        // A text no build writes: it stays while nothing is built again.
        grid->SetText(row, 2, "unbuilt");
        testing::Tick(s->Timer1());
        QCOMPARE(Cell(grid, row, 2), QString("unbuilt"));
        g.Comment[40] = "Lathe 4";
        testing::Tick(s->Timer1());
        QCOMPARE(Cell(grid, row, 2), QString("Lathe 4"));
    }

    // Kept loaded behind another screen while inputs change and nothing
    // computes the system (a device's roughness left by a tidy of its links,
    // a length): shown again, the table reads as a fresh load's, and the
    // inputs are as the user left them.
    void AKeptTableShowsTheSystemAsAFreshLoadComputesIt() {
        ShellFixture f;
        OutputTablesScreen* s = ShowTables();
        g.UnloadScreenOnSwitch = kFalse;
        SwitchForms(s, "frmToggles");
        QVERIFY(s->isVisible());
        g.Roughness[630] = 0.0004f;
        g.Length[10] = 40;
        Reg().Find("frmToggles")->returnItem()->trigger();
        // The Return computes what was changed (the device's roughness is
        // the recompute's); the length typed stays.
        QCOMPARE(g.Length[10], 40.0f);
        const platform::GridSnapshot kept = s->vsGridTable()->Snapshot();

        Reg().UnloadAll();
        testing::FlushUnloads();
        auto* fresh = qobject_cast<OutputTablesScreen*>(ShowAsRunning("frmOutputTables"));
        const platform::GridSnapshot loaded = fresh->vsGridTable()->Snapshot();
        QCOMPARE(kept.rows, loaded.rows);
        // The device has no wall of its own; hood 10's run loses more over 40 ft.
        const platform::Grid* grid = fresh->vsGridTable();
        QCOMPARE(Cell(grid, testing::RowOfId(grid, 630), 22), QString("0"));
        QCOMPARE(Cell(grid, testing::RowOfId(grid, 10), 21), QString("40.0"));
    }

    void FailedTextFileIsReportedAndLeavesThePreviousFile() {
        ShellFixture f;
        OutputTablesScreen* s = ShowTables();
        g.CurrentFileName = f.folder().toStdString() + "/missing/plant.seg";
        Choose(s, "mnuPrintTableToFile");
        QVERIFY(f.ui.lastMessage().rfind("ERROR!", 0) == 0);
        QVERIFY(f.ui.lastMessage().find("mnuPrintTableToFile_Click in frmOutputTables") != std::string::npos);
        QVERIFY(!std::filesystem::exists(f.folder().toStdString() + "/missing"));
        QVERIFY(Reg().IsLoaded("frmOutputTables"));
    }

    // A system that cannot be computed (the site's altitude beyond reach):
    // every duct's row shows the values the model holds, the actual airflow
    // blank; a file of them would pass for results: the user hears why in
    // words, each time he asks, and nothing is written.
    void AProjectThatCannotBeComputedShowsItsRowsAndIsNotFiled() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UnloadScreenOnSwitch = kTrue;
        g.Comment[30] = "grinder";
        g.Altitude = -1e30f;
        const std::string folder = f.folder().toStdString();
        g.CurrentFileName = folder + "/deep.seg";
        auto* s = qobject_cast<OutputTablesScreen*>(ShowAsRunning("frmOutputTables"));
        QVERIFY(s);
        const platform::Grid* grid = s->vsGridTable();
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->Rows(), g.NumberOfIdsInUse + 1);
        const int row = testing::RowOfId(grid, 30);
        QVERIFY(row > 0);
        QCOMPARE(Cell(grid, row, 1), QString("Branch"));
        QCOMPARE(Cell(grid, row, 2).trimmed(), QString("grinder"));
        QCOMPARE(Cell(grid, row, 6).trimmed(), QString("240"));  // its downstream duct
        QCOMPARE(Cell(grid, row, 12).trimmed(), QString("70"));  // the model's dry-bulb temperature
        QCOMPARE(Cell(grid, row, 17), QString());                // the actual airflow needs the site's air
        QCOMPARE(g.Altitude, -1e30f);

        f.ui.clear();
        for (std::size_t asked = 1; asked <= 2; ++asked) {
            NoteUserCommandBegins();
            Choose(s, "mnuPrintTableToFile");
            QVERIFY2(f.ui.messages.size() == asked, f.ui.lastMessage().c_str());
            QCOMPARE(f.ui.messages.back().title, std::string("Project cannot be computed"));
            QVERIFY2(f.ui.lastMessage().rfind("The project cannot be computed with its values (error 6 in CSng)", 0) == 0,
                     f.ui.lastMessage().c_str());
        }
        QVERIFY(!std::filesystem::exists(folder + "/deep.txt"));
        QCOMPARE(Cell(grid, row, 2).trimmed(), QString("grinder"));
    }

    // The one test of "computes" that Open makes: a project whose recompute
    // raises and one whose results are no numbers (a file of them read as
    // results) are both refused, in words, each time the user asks, and
    // nothing is written; a project that computes is written. Reached as
    // the user reaches it ("Go to Tables"), the file asked for on the bar.
    void PrintToAFileTakesOnlyAProjectThatComputes_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"start-up", "recompute raises", "results not numbers"})
            QTest::newRow(kind) << QString(kind);
    }
    void PrintToAFileTakesOnlyAProjectThatComputes() {
        QFETCH(QString, kind);
        const testing::ProjectKind& k = testing::ProjectKindNamed(QString(kind).toStdString());
        ShellFixture f;
        const std::string project = testing::SaveProjectKind(k, f.folder().toStdString());
        QVERIFY(OpenProjectFile(project));
        const std::string text = project.substr(0, project.size() - 4) + ".txt";
        Screen* nav = ShowAsRunning("frmBegin");
        auto* go = nav->findChild<QPushButton*>("cmdStartChoices(6)");
        QVERIFY(go && go->text() == "Go to Tables");
        QTest::mouseClick(go, Qt::LeftButton);
        QCoreApplication::processEvents();
        auto* s = qobject_cast<OutputTablesScreen*>(Reg().Find("frmOutputTables"));
        QVERIFY(s && s->isVisible());
        f.ui.clear();
        for (std::size_t asked = 1; asked <= 2; ++asked) {
            testing::ChooseFromMenuBar(s, {"mnuPrintTableToFile"});
            QVERIFY2(f.ui.messages.size() == asked, f.ui.lastMessage().c_str());
            if (k.computes) {
                QVERIFY2(f.ui.lastMessage().rfind("Text file named " + text + " was created.", 0) == 0,
                         f.ui.lastMessage().c_str());
                const std::string written = ReadWholeFile(text);
                QVERIFY(written.find("\r\n 10\tBranch\t") != std::string::npos);
                for (const char* noNumber : {"nan", "inf"}) QVERIFY(written.find(noNumber) == std::string::npos);
            } else {
                QCOMPARE(f.ui.messages.back().title, std::string("Project cannot be computed"));
                QVERIFY2(f.ui.lastMessage().rfind("The project cannot be computed with its values (error 6 in ", 0) == 0,
                         f.ui.lastMessage().c_str());
                QVERIFY2(f.ui.lastMessage().find("The table was not written to a file.") != std::string::npos,
                         f.ui.lastMessage().c_str());
                QVERIFY(!std::filesystem::exists(text));
            }
        }
    }
};

TARMELO_TEST_MAIN(OutputTablesTest)
#include "output_tables_test.moc"
