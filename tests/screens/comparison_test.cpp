// The comparison screen: the project's and the imported file's ducts side by
// side, a ".tqx" import shown with its connections, acceptance by kind, the
// active duct from a row click, the table's height, the traverse graph with
// its pipe factors and the table narrowed beside it, and the help topics.
#include <QAction>
#include "support/test_main.h"
#include <QtTest>
#include <fstream>

#include "files/projectfile.h"
#include "model/store.h"
#include "model/textutil.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "screens/measured/comparison_screen.h"
#include "screens/measured/traverse_graph.h"
#include "shell/switchforms.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/txs_file.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::Text;

namespace {

constexpr int kDataRow = 2;

void StartUpSystem() {
    testing::BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
}

ComparisonScreen* ShowComparison() {
    return qobject_cast<ComparisonScreen*>(ShowAsRunning("frmMeasDataProblems"));
}

// A ".tqx" file of TmMeas: its header and one block per duct (77 items); the
// links in the file's order UPcoll, UPb2, UPb1, DownId.
std::string TqxBlock(int id, const std::string& links, const std::string& sph) {
    const std::string i = std::to_string(id);
    return "\"Connections\"," + i + "," + links + ",0,0\r\n" + "\"Duct stuff\"," + i + ",7,0,1,0,0\r\n" +
           "\"Meas extra\"," + i + ",7,0.011,72,60,0\r\n" + "\"Measured\"," + i + "," + sph + ",-2.75,-3,3800,5\r\n" +
           "\"Traverses\"\r\n" + i + ",0.8,0.9,1,1.1,1.2,1.05\r\n" + i + ",1.3,1.4,1.5,1.6,1.7,0\r\n" + i +
           ",2.1,2.2,2.3,2.4,2.5,2.05\r\n" + i + ",2.6,2.7,2.8,2.9,3,0\r\n" + "\"Extras\"\r\n" + i +
           ",11,12,13,14,0\r\n" + i + ",0.5,0.25,1.75,2.5,0\r\n" + i + ",0,0,0,0,0\r\n";
}

double GridWidthTwips(const ComparisonScreen* s) { return platform::PixelsToTwipsX(s->vsGridTable()->width(), s); }

}  // namespace

class ComparisonTest : public QObject {
    Q_OBJECT
private slots:
    void ProjectAndImportedFileSideBySide() {
        ShellFixture f;
        StartUpSystem();
        g.MeasFileVersion = 8.23f;
        g.ImportedIdPresent[10] = 1;
        g.ImportedIdPresent[55] = 1;
        g.ImportedIdPresent[kFanId] = 1;
        g.ImportedDownId[55] = 140;
        ComparisonScreen* s = ShowComparison();
        QCOMPARE(s->windowTitle(), QString("Evaluate TmMeas connections (is it the same system?)"));
        const platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Cols(), 20);
        QCOMPARE(grid->FixedRows(), 2);
        QCOMPARE(grid->Text(0, 2), QString("ID present"));
        QCOMPARE(grid->Text(1, 2), QString("Tarmelo"));
        QCOMPARE(grid->Text(1, 3), QString("TmMeas"));
        QCOMPARE(grid->Text(0, 18), QString("Compare Down IDs"));
        QVERIFY(grid->ColHidden(4) && grid->ColHidden(5));
        QCOMPARE(testing::RowOfId(grid, kFanId), -1);
        const int file = testing::RowOfId(grid, 55);
        QCOMPARE(grid->Text(file, 2), QString());
        QCOMPARE(grid->Text(file, 3), QString("x"));
        QCOMPARE(grid->Text(file, 19), QString("140"));
        const int project = testing::RowOfId(grid, 20);
        QCOMPARE(grid->Text(project, 2), QString("x"));
        QCOMPARE(grid->Text(project, 3), QString());
        QCOMPARE(grid->Text(testing::RowOfId(grid, 10), 3), QString("x"));
        for (int r = kDataRow + 1; r < grid->Rows(); ++r)
            QVERIFY(grid->Text(r, 0).trimmed().toInt() > grid->Text(r - 1, 0).trimmed().toInt());

        g.MeasFileVersion = 1.49f;
        s->UpdateMeasDataProblemsScreen();
        QCOMPARE(grid->Cols(), 12);
    }

    void AnImportedTqxFileIsComparedWithItsConnections() {
        ShellFixture f;
        StartUpSystem();
        g.MeasSPh[30] = -1.5f;  // from an earlier measurement
        const std::string path = f.folder().toStdString() + "/plant.tqx";
        std::ofstream(path, std::ios::binary)
            << "\"fileversion\",8.23\r\n\"altitude\",0,0,\"\",\"\"\r\n\"a\",\"b\",\"c\",\"d\",\"e\"\r\n" +
                   TqxBlock(20, "0,0,0,140", "-2.5") + TqxBlock(55, "0,0,0,140", "-4");
        Screen* meas = ShowAsRunning("frmMeas");
        f.ui.openFiles = {path};
        Choose(meas, "mnuFileImport");
        QVERIFY(menus::Item(*meas, "mnuImportTmMeas")->isChecked());
        SwitchForms(meas, "frmMeasDataProblems");
        auto* s = qobject_cast<ComparisonScreen*>(Reg().Find("frmMeasDataProblems"));
        QVERIFY(s);
        const platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Cols(), 20);
        QCOMPARE(grid->Text(testing::RowOfId(grid, 20), 3), QString("x"));
        QCOMPARE(grid->Text(testing::RowOfId(grid, 20), 7), QString("2.5"));
        // Duct 55 is none of the project's: its block is not taken, and the
        // comparison does not list it as a duct of the file.
        QCOMPARE(testing::RowOfId(grid, 55), -1);
        // The file replaced the earlier readings.
        QCOMPARE(grid->Text(testing::RowOfId(grid, 30), 6), QString("0"));
        QCOMPARE(grid->Text(testing::RowOfId(grid, 30), 3), QString());
    }

    // A ".txs" file of the same plant measured after an alteration (there
    // hood 10 ran into 240 and was 8 in. across): the File menu's import on
    // the fan screen opens the comparison, which shows every duct the file
    // holds with its links beside the project's; the project keeps its own.
    void AnImportedTxsFileIsComparedWithItsConnections() {
        ShellFixture f;
        StartUpSystem();
        g.MeasSPh[10] = -1.5f;
        g.MeasSPend[140] = -2.25f;
        const Single diameter = g.Dia[10];
        std::string text = testing::TxsFileText(f.folder().toStdString() + "/plant.TXH", "TM_meas");
        text = testing::WithRecordItems(text, 10, "CL=", "0,0,0,240,0,0");
        text = testing::WithRecordItems(text, 10, "d=", "8,0,1,20,0.35,8");
        const std::string path = testing::WriteFile(f.folder().toStdString() + "/plant.txs", text);
        g.MeasSPh[10] = g.MeasSPend[140] = 0;

        Screen* fan = ShowAsRunning("frmFan");
        f.ui.openFiles = {path};
        Choose(fan, "mnuFileImport");
        QCOMPARE(testing::FrontName(), std::string("frmMeasDataProblems"));
        auto* s = qobject_cast<ComparisonScreen*>(Reg().Find("frmMeasDataProblems"));
        QVERIFY(s);
        const platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Cols(), 20);
        // Every duct of the project is in the file (which also carries the
        // root at the discharge end, never a duct in use).
        for (int r = kDataRow; r < grid->Rows(); ++r) {
            if (grid->Text(r, 0).trimmed() == "1000") continue;
            QVERIFY2(grid->Text(r, 2) == "x", qPrintable(grid->Text(r, 0)));
            QVERIFY2(grid->Text(r, 3) == "x", qPrintable(grid->Text(r, 0)));
        }
        const int hood = testing::RowOfId(grid, 10);
        QCOMPARE(grid->Text(hood, 18), QString("140"));
        QCOMPARE(grid->Text(hood, 19), QString("240"));
        QCOMPARE(grid->Text(hood, 6), QString("1.5"));
        const int main = testing::RowOfId(grid, 140);
        for (int c = 12; c < 20; c += 2) QCOMPARE(grid->Text(main, c + 1), grid->Text(main, c));
        QCOMPARE(grid->Text(main, 8), QString("2.25"));

        // The project's tree and sizes stay; a full refresh keeps hood 10.
        QCOMPARE(g.DownId[10], Int{140});
        QCOMPARE(g.Dia[10], diameter);
        SwitchForms(s, "frmQuickInput");
        QVERIFY(g.IdInUse[10] != 0);
        QCOMPARE(g.UPcoll[140], Int{10});
    }

    // File > Open on this screen keeps the measured values the project
    // file holds, and the table shows them at once.
    void AProjectOpenedShowsTheMeasuredValuesItsFileHolds() {
        ShellFixture f;
        StartUpSystem();
        g.MeasSPh[10] = -2.5f;
        g.MeasSPend[140] = -3.5f;
        const std::string measured = f.folder().toStdString() + "/measured.seg";
        QVERIFY(OpenOrSaveFile(kTrue, measured, ".SEG"));
        StartUpSystem();
        ComparisonScreen* s = ShowComparison();
        const platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Text(testing::RowOfId(grid, 10), 6), QString("0"));

        f.ui.openFiles = {measured};
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, measured);
        QCOMPARE(g.MeasSPh[10], -2.5f);
        QCOMPARE(g.MeasSPend[140], -3.5f);
        QCOMPARE(grid->Text(testing::RowOfId(grid, 10), 6), QString("2.5"));   // Measured SPh, Tarmelo
        QCOMPARE(grid->Text(testing::RowOfId(grid, 140), 8), QString("3.5"));  // Measured SPend, Tarmelo
    }

    void AcceptingImportedValuesByKind() {
        ShellFixture f;
        StartUpSystem();
        g.MeasSPh[10] = g.MeasSPh[20] = g.MeasSPh[30] = -1;
        ComparisonScreen* s = ShowComparison();
        QVERIFY(!menus::Item(*s, "mnuAcceptMeasured")->isEnabled());  // three readings are not enough
        g.MeasSPend[40] = -2;
        s->UpdateMeasDataProblemsScreen();
        QVERIFY(menus::Item(*s, "mnuAcceptMeasured")->isEnabled());

        Choose(s, "mnuDoAcceptTmMeasValues(1)");
        QCOMPARE(g.AcceptImported[1], kTrue);
        QVERIFY(!menus::Item(*s, "mnuDoAcceptTmMeasValues(1)")->isEnabled());
        QVERIFY(menus::Item(*s, "mnuDoAcceptTmMeasValues(4)")->isEnabled());
        Choose(s, "mnuDoAcceptTmMeasValues(2)");
        Choose(s, "mnuDoAcceptTmMeasValues(3)");
        QVERIFY(!menus::Item(*s, "mnuDoAcceptTmMeasValues(4)")->isEnabled());
        QCOMPARE(g.AcceptImported[4], kTrue);
    }

    void RowClickMakesOnlyAProjectDuctActive() {
        ShellFixture f;
        StartUpSystem();
        g.ImportedIdPresent[5] = 1;
        g.CurrentId = 30;
        ComparisonScreen* s = ShowComparison();
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Text(kDataRow, 0), QString(" 5"));
        testing::ClickCell(grid, kDataRow, 1);
        QCOMPARE(g.CurrentId, Int(30));
        testing::ClickCell(grid, testing::RowOfId(grid, 40), 1);
        QCOMPARE(g.CurrentId, Int(40));
    }

    void TableHeightFollowsTheDucts() {
        ShellFixture f;
        StartUpSystem();
        ComparisonScreen* s = ShowComparison();
        QCOMPARE(static_cast<int>(s->DuctIdList().size()), 10);
        const platform::Grid* grid = s->vsGridTable();
        auto height = [&] { return platform::PixelsToTwipsY(grid->height(), s); };
        // Ten ducts: every row shows.
        s->ResizeTwips(11000, 9000);
        s->setSizeAndLocationOfTable();
        int rows = 0;
        for (int r = 0; r < grid->Rows(); ++r) rows += grid->RowHeightTwips(r);
        QVERIFY(height() >= std::max(3340, rows));
        QVERIFY(height() <= s->HeightTwips() - 1000 + 15);
        // A small window: the table ends 1000 twips above its bottom edge.
        s->ResizeTwips(11000, 3000);
        s->setSizeAndLocationOfTable();
        QVERIFY(std::abs(height() - 2000) <= 15);
    }

    void TraverseGraphWithItsPipeFactors() {
        ShellFixture f;
        StartUpSystem();
        g.CurrentId = 20;
        // Traverse 1: readings 1.0 at every point, no centreline reading;
        // traverse 2: none. The reference is the largest reading, 1.0.
        for (int k = 1; k <= 10; ++k) g.VPTraverse(20, 1, k) = 1.0f;
        ComparisonScreen* s = ShowComparison();
        const platform::Canvas* c = s->canvas();
        const int gridTop = platform::PixelsToTwipsY(s->vsGridTable()->y(), s);
        QCOMPARE(c->Item("lblPipeFactor", 1).text, QString("PipeF = 0.01"));
        QVERIFY(c->IsVisible("lblPipeFactor", 1));
        QVERIFY(!c->IsVisible("lblPipeFactor", 2));
        QCOMPARE(c->Item("ShapeGraphElements", 6).fillColour, QColor(255, 255, 0));
        // A reading equal to the reference fills 0.9 of 1908 twips.
        const QRectF bar = c->Item("ShapeGraphElements", 1).rect;
        QVERIFY(std::abs(bar.height() - 0.9 * 1908) < 0.5);
        const double base1 = CInt(gridTop + 0.9 * 1908);
        QVERIFY(std::abs(bar.bottom() - base1) < 0.5);
        QCOMPARE(bar.left(), 7764.0);
        QCOMPARE(c->Item("ShapeGraphElements", 12).rect.left(), 7728.0);

        // With a centreline reading the pipe factor is average over it.
        g.VPcl(20, 1) = 1.25f;
        Choose(s, "mnuShowGraphChoices(0)");
        QVERIFY(s->ShowTraverseGraph());
        QCOMPARE(c->Item("lblPipeFactor", 1).text, QString("PipeF = 0.8"));
        QVERIFY(std::abs(GridWidthTwips(s) - 7452) <= 15);
        Choose(s, "mnuShowGraphChoices(1)");
        QVERIFY(std::abs(GridWidthTwips(s) - (s->WidthTwips() - 200 - 200)) <= 15);

        // Without readings the choice changes the flag, not the table.
        g.CurrentId = 30;
        Choose(s, "mnuShowGraphChoices(0)");
        QVERIFY(s->ShowTraverseGraph());
        QVERIFY(GridWidthTwips(s) > 7452 + 15);
        for (int k = 1; k <= measured::TraverseGraph::kBars; ++k) QVERIFY(!c->IsVisible("ShapeGraphElements", k));
    }

    void HelpTopicsTakeTheirTitlesOnceOneIsPicked() {
        ShellFixture f;
        StartUpSystem();
        ComparisonScreen* s = ShowComparison();
        QCOMPARE(Text(s, "mnuHelpStuff(1)"), QString("Controls and commands on this screen"));
        QCOMPARE(Text(s, "mnuHelpStuff(3)"), QString("Checking TmMeas duct connections"));
        Choose(s, "mnuHelpStuff(0)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpScreenNumber, Int(4));
        QCOMPARE(g.HelpTitle[3], std::string("Checking TmMeas file validity"));
        QCOMPARE(Text(s, "mnuHelpStuff(3)"), QString("Checking TmMeas file validity"));
        QCOMPARE(Text(s, "mnuHelpStuff(1)"), QString("Commands and controls on this screen."));
    }
};

TARMELO_TEST_MAIN(ComparisonTest)
#include "comparison_test.moc"
