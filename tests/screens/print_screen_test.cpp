// The print screen: its load builds the ventilation report from the other
// screens' tables as they show them, previews it and saves it as rich text
// named after the project; File > Open builds it anew from the project
// opened; the schematic's zoom, pan and show/hide commands; printing without
// a printer offers a PDF file once, and the timer never complains.
#include <QAction>
#include "shell/switchforms.h"
#include "support/test_main.h"
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QApplication>
#include <set>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>

#include <filesystem>
#include <utility>

#include "engine/generator.h"
#include "engine/layoutedits.h"
#include "engine/outputrows.h"
#include "files/document.h"
#include "files/projectfile.h"
#include "files/safewrite.h"
#include "files/ventreport.h"
#include "model/fragment.h"
#include "model/store.h"
#include "platform/canvas.h"
#include "platform/document_view.h"
#include "platform/grid.h"
#include "platform/print_job.h"
#include "reports/output_tables.h"
#include "reports/print_screen.h"
#include "reports/project_info.h"
#include "files/filecommands.h"
#include "support/framed_desktop.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/project_kinds.h"
#include "support/report_screens.h"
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

// The start-up system saved as pump.seg in the fixture's folder, a comment
// on hood 10 and the project's name.
std::string StartUpProject(const ShellFixture& f, const std::string& comment = "Saw {left} \\ back") {
    testing::RunStartUpSystem();
    g.Comment[10] = comment;
    g.ProjectInfo[9] = "Line 2";
    g.ProgramFolder = f.folder().toStdString();
    g.CurrentFileName = (f.folder() + "/pump.seg").toStdString();
    return g.CurrentFileName;
}

// File > Print from the navigation screen: the print screen in front.
PrintScreen* ShowPrint() {
    Screen* nav = ShowAsRunning("frmBegin");
    SwitchForms(nav, "frmPrinting");
    return qobject_cast<PrintScreen*>(Reg().Find("frmPrinting"));
}

// Every text of the report's pages.
QStringList ReportTexts(const PrintScreen* s) {
    QStringList texts;
    const auto report = s->Report();
    for (int p = 0; p < report->PageCount(); ++p)
        for (const std::string& t : report->PageTexts(p)) texts << QString::fromStdString(t);
    return texts;
}

// The x of the first line of the schematic on the drawing surface.
double FirstLineX(const PrintScreen* s) { return s->VSDraw()->Item("Line", 0).line.x1(); }

bool Checked(const Screen* s, const std::string& control) {
    QAction* a = menus::Item(*s, control);
    return a && a->isChecked();
}

// The navigation screen's "Print results" clicked, as the user reaches the
// print screen, and what the event loop then runs: the print screen in
// front.
PrintScreen* PrintResults() {
    Screen* nav = Reg().Find("frmBegin");
    if (!nav || !nav->isVisible()) nav = ShowAsRunning("frmBegin");
    auto* button = nav->findChild<QPushButton*>("cmdStartChoices(16)");
    // Marked "Done: " once chosen.
    if (!button || !button->text().endsWith("Print results")) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    return qobject_cast<PrintScreen*>(Reg().Find("frmPrinting"));
}

// The roads the user takes to the print screen, and the screen each starts
// from: the navigation screen's "Print results", File > Print... on the
// schematic's bar and its Ctrl+P.
enum class Road { PrintResults, FilePrint, CtrlP };

const char* StartOf(Road road) { return road == Road::PrintResults ? "frmBegin" : "frmDrawing"; }

// The print screen asked for by road, and what the event loop then runs:
// the print screen in front.
PrintScreen* AskForThePrintScreen(Road road) {
    if (road == Road::PrintResults) return PrintResults();
    Screen* from = Reg().Find(StartOf(road));
    if (!from || !from->isVisible()) from = ShowAsRunning(StartOf(road));
    if (road == Road::FilePrint) {
        testing::ChooseFromMenuBarByCaption(from, {"File", "Print..."});
    } else {
        QApplication::setActiveWindow(from);
        QTest::keyClick(from, Qt::Key_P, Qt::ControlModifier);
    }
    QCoreApplication::processEvents();
    return qobject_cast<PrintScreen*>(Reg().Find("frmPrinting"));
}

// The print screen's Return item chosen from its bar: the navigation
// screen in front again.
void ReturnFrom(PrintScreen* s) {
    testing::ChooseFromMenuBar(s, {s->returnItem()->objectName()});
    QCoreApplication::processEvents();
}

// The messages from the n-th on that tell error `number` in a box.
int ErrorBoxes(const testing::FakeUi& ui, int number, std::size_t from = 0) {
    int boxes = 0;
    for (std::size_t i = from; i < ui.messages.size(); ++i)
        boxes += ui.messages[i].prompt.rfind("ERROR!", 0) == 0 &&
                 ui.messages[i].prompt.find("error number " + std::to_string(number)) != std::string::npos;
    return boxes;
}

// Every message so far, for a failure's report.
QByteArray Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.title + ": " + m.prompt).replace("\r\n", " | ");
    return all.join("\n").toUtf8();
}


// Whether message says in words that the project cannot be computed with
// its values and that `notDone` was not done, as the Tables' text file and
// Open say it.
bool SaysWhyInWords(const testing::ShownMessage& message, const std::string& notDone) {
    return message.title == "Project cannot be computed" &&
           message.prompt.rfind("The project cannot be computed with its values (error 6 in ", 0) == 0 &&
           message.prompt.find(notDone) != std::string::npos;
}

}  // namespace

class PrintScreenTest : public QObject {
    Q_OBJECT
private slots:
    void LoadBuildsPreviewsAndSavesTheReport() {
        ShellFixture f;
        StartUpProject(f);
        g.CurrentId = 20;
        PrintScreen* s = ShowPrint();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->windowTitle(), QString("Print"));
        // The report is what the user sees first; the schematic is drawn behind it.
        QVERIFY(s->VSPrinter()->isVisible());
        QVERIFY(!s->VSDraw()->isVisible());
        const auto report = s->Report();
        QVERIFY(report && report->Ended());
        const int n = report->PageCount();
        QCOMPARE(s->VSPrinter()->PageLabelText(), QString("Page 1 of %1").arg(n));
        const QStringList texts = ReportTexts(s);
        for (const char* text : {"Tarmelo Ventilation Report", "Project Information", "Line 2",
                                 "Computations done by Tarmelo(TM) on file named: pump.seg",
                                 "Table 1 of 8: Connections; Duct Cross-Section; Density",
                                 "Table 8 of 8: Description/Comments", "Description/Comments",
                                 "Saw {left} \\ back", "Conditions at the fan inlet and outlet", "Inlet",
                                 "Air-Cleaning Device(s)", "Qinlet", "ItemNo."})
            QVERIFY2(texts.contains(text), text);
        // The Description/Comments table heads its last column so, not "Fcorr".
        const DocTable* comments = nullptr;
        int tables = 0;
        for (const DocBlock& b : report->Blocks())
            if (const auto* t = std::get_if<DocTable>(&b); t && ++tables == 9) comments = t;
        QVERIFY(comments);
        QCOMPARE(QString::fromStdString(comments->rows[0].back()), QString("Description/Comments"));

        // Saved beside the project, under its name.
        const std::string rtf = ReadWholeFile((f.folder() + "/pump.rtf").toStdString());
        QVERIFY(rtf.rfind("{\\rtf1", 0) == 0);
        QVERIFY(rtf.find("Computations done by Tarmelo(TM) on file named: pump.seg") != std::string::npos);
        QVERIFY(rtf.find("Saw \\{left\\} \\\\ back") != std::string::npos);
        QVERIFY(rtf.find("\\pngblip") != std::string::npos);
        QVERIFY(!g.ReportInProgress);

        // The screens read stay loaded, hidden; the active duct is the one the user had.
        for (const std::string& name : testing::ReportSourceScreens()) {
            QVERIFY2(Reg().IsLoaded(name), name.c_str());
            QVERIFY2(!Reg().Find(name)->isVisible(), name.c_str());
        }
        QCOMPARE(g.CurrentId, Int(20));
        // The Tables screen shows its duct values with every column.
        auto* tablesScreen = qobject_cast<OutputTablesScreen*>(Reg().Find("frmOutputTables"));
        QVERIFY(tablesScreen->vsGridTable()->isVisibleTo(tablesScreen));
        QCOMPARE(tablesScreen->vsGridTable()->Snapshot().columns.size(), std::size_t(kDuctTableColumns));
    }

    // The report prints today's date where the project holds none, and the
    // lengths of the hood estimates as the project holds them: building it
    // stores neither the date nor the estimation screen's proposals. A date
    // the user typed is printed as typed.
    void TheReportStoresNothingOfWhatItShows() {
        ShellFixture f;
        StartUpProject(f);
        QVERIFY(g.ProjectInfo[20].empty());
        PrintScreen* s = ShowPrint();
        QVERIFY(s);
        QVERIFY(ReportTexts(s).contains(ProjectInfoScreen::FnTodaysDateText().c_str()));
        QVERIFY(g.ProjectInfo[20].empty());
        for (const Int hood : {10, 20, 30, 40}) {
            QCOMPARE(g.HoodFaceWidth[hood], 0.0f);
            QCOMPARE(g.HoodDepth[hood], 0.0f);
            QCOMPARE(g.SourceDepth[hood], 0.0f);
            QCOMPARE(g.RecommendedVelocity[hood], 0.0f);
        }
        ReturnFrom(s);

        g.ProjectInfo[20] = "1 March 2027";
        s = ShowPrint();
        QVERIFY(ReportTexts(s).contains("1 March 2027"));
        QCOMPARE(g.ProjectInfo[20], std::string("1 March 2027"));
    }

    void TheTablesScreenShowsAgainWhatItShowed() {
        ShellFixture f;
        StartUpProject(f);
        for (Int id : {10, 20, 30, 40}) g.Length[id] = 10;
        ComputeWhatTheUserChanged();  // the lengths typed, as a command ends
        auto* tables = qobject_cast<OutputTablesScreen*>(Reg().Get("frmOutputTables"));
        tables->mnuSwitchTable_Click(1);
        PrintScreen* s = ShowPrint();
        QCOMPARE(tables->SelectedTable(), 1);
        QVERIFY(tables->vsGridTableListOfMaterials()->isVisibleTo(tables));
        QVERIFY(!tables->vsGridTable()->isVisibleTo(tables));
        // Both of its tables are in the report all the same.
        const QStringList texts = ReportTexts(s);
        QVERIFY(texts.contains("ItemNo."));
        QVERIFY(texts.contains("UPcoll"));
    }

    // A project never named (a new system's "tempvent.seg", or no name at
    // all) has no name to give what is printed from it: the Tables screen's
    // text file and the print screen's report go where the user chooses in
    // a Save As dialog, and nothing is written into the program's folder
    // (nor the folder the program runs in), where each unnamed project
    // overwrote the last one's file. A cancelled dialog writes nothing.
    void UnnamedProjectOutputsGoWhereTheUserChooses_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("name");     // CurrentFileName
        QTest::addColumn<QString>("chosen");   // the dialog's answer, in the chosen folder; "" cancels
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("filter");
        QTest::newRow("tables, new system") << "frmOutputTables" << "tempvent.seg" << "plant table.txt" << "tempvent.txt" << "Text Files (*.txt)|*.txt";
        QTest::newRow("tables, no name") << "frmOutputTables" << "" << "t.txt" << "tempvent.txt" << "Text Files (*.txt)|*.txt";
        QTest::newRow("tables, cancelled") << "frmOutputTables" << "tempvent.seg" << "" << "tempvent.txt" << "Text Files (*.txt)|*.txt";
        QTest::newRow("print, new system") << "frmPrinting" << "tempvent.seg" << "report.rtf" << "tempvent.rtf" << "Rich Text Files (*.rtf)|*.rtf";
        QTest::newRow("print, no name") << "frmPrinting" << "" << "r.rtf" << "tempvent.rtf" << "Rich Text Files (*.rtf)|*.rtf";
        QTest::newRow("print, cancelled") << "frmPrinting" << "tempvent.seg" << "" << "tempvent.rtf" << "Rich Text Files (*.rtf)|*.rtf";
    }
    void UnnamedProjectOutputsGoWhereTheUserChooses() {
        QFETCH(QString, screen);
        QFETCH(QString, name);
        QFETCH(QString, chosen);
        QFETCH(QString, proposed);
        QFETCH(QString, filter);
        ShellFixture f;
        testing::RunStartUpSystem();
        const QString program = f.folder() + "/program", elsewhere = f.folder() + "/jobs";
        QVERIFY(QDir().mkpath(program) && QDir().mkpath(elsewhere));
        g.ProgramFolder = program.toStdString();
        const QString runningIn = QDir::currentPath();
        QDir::setCurrent(program);
        const QString path = chosen.isEmpty() ? QString() : elsewhere + "/" + chosen;
        f.ui.saveFiles = {path.toStdString()};
        g.CurrentFileName = name.toStdString();

        if (screen == "frmPrinting") {
            PrintScreen* s = ShowPrint();
            QVERIFY(s->Report() && s->Report()->PageCount() > 0);  // shown all the same
            // A refresh of the same project saves the report again where it
            // went, without asking again.
            s->ShowCurrentProject();
        } else {
            Choose(ShowAsRunning("frmOutputTables"), "mnuPrintTableToFile");
        }
        QDir::setCurrent(runningIn);

        QCOMPARE(int(f.ui.saveRequests.size()), 1);
        const FileDialogRequest& asked = f.ui.saveRequests.front();
        QCOMPARE(QString::fromStdString(asked.fileName), proposed);
        QCOMPARE(QString::fromStdString(asked.filter), filter);
        QVERIFY(!asked.initialDir.empty());
        QVERIFY(QDir(QString::fromStdString(asked.initialDir)) != QDir(program));
        QCOMPARE(QDir(program).entryList(QDir::Files), QStringList());
        if (path.isEmpty()) {
            QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList());
            QVERIFY(f.ui.messages.empty());
            return;
        }
        QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList{chosen});
        const std::string text = ReadWholeFile(path.toStdString());
        if (screen == "frmPrinting") {
            QVERIFY(text.rfind("{\\rtf1", 0) == 0);
        } else {
            QVERIFY(text.rfind("ID\tDuctType\tLabel\t", 0) == 0);
            QVERIFY(f.ui.lastMessage().find("Text file named " + path.toStdString() + " was created.") == 0);
        }
    }

    // A named project's report needs no dialog: it is saved under the
    // project's name beside it.
    void NamedProjectsReportBesideIt() {
        ShellFixture f;
        StartUpProject(f);
        ShowPrint();
        QVERIFY(f.ui.saveRequests.empty());
        QVERIFY(std::filesystem::exists((f.folder() + "/pump.rtf").toStdString()));
    }

    void EveryPageNumberedOfAllInThePreview() {
        ShellFixture f;
        StartUpProject(f);
        // A longer straight line: a report of about a dozen pages (how many
        // depends on the fonts the texts are measured in).
        Int branches = 18;
        CreateStraightLineSystem(branches, 0, kTrue);
        g.CurrentFileName = (f.folder() + "/line.seg").toStdString();
        PrintScreen* s = ShowPrint();
        const auto report = s->Report();
        const int n = report->PageCount();
        QVERIFY(n >= 10);
        for (int p = 0; p < n; ++p) {
            const auto texts = report->PageTexts(p);
            QVERIFY(std::count(texts.begin(), texts.end(), PageNumberText(p + 1, n)) == 1);
        }
        s->VSPrinter()->ShowPage(2);
        QCOMPARE(s->VSPrinter()->PageLabelText(), QString("Page 3 of %1").arg(n));
        // The schematic is the last page's picture.
        const auto& last = report->Pages().back().marks;
        QVERIFY(std::any_of(last.begin(), last.end(), [](const PageMark& m) { return m.kind == PageMark::Kind::Picture; }));
        const std::string rtf = ReadWholeFile((f.folder() + "/line.rtf").toStdString());
        QVERIFY(rtf.find("{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt " + std::to_string(n) + "}}") != std::string::npos);
    }

    // Scrolled with the wheel from the first page to the last, the label
    // names the page at the top of the view: the first page whose lower edge
    // is not above it (the gap above a page belongs to that page). It had
    // named the next page once half a page had scrolled past, its footer
    // still in view and the named page's not.
    void PageLabelNamesThePageAtTheTopOfTheView() {
        ShellFixture f;
        StartUpProject(f);
        Int branches = 18;
        CreateStraightLineSystem(branches, 0, kTrue);
        g.CurrentFileName = (f.folder() + "/line.seg").toStdString();
        PrintScreen* s = ShowPrint();
        platform::DocumentView* view = s->VSPrinter();
        const int n = s->Report()->PageCount();
        QScrollBar* bar = view->ScrollArea()->verticalScrollBar();
        QWidget* viewport = view->ScrollArea()->viewport();
        QVERIFY(viewport->height() < view->PageRect(0).height());  // a page fills more than the view
        std::set<int> named;
        for (int turn = 0; turn < 2000; ++turn) {
            const int top = bar->value();
            int page = 0;
            while (view->PageRect(page).bottom() < top) ++page;
            QCOMPARE(view->PageLabelText(), QString("Page %1 of %2").arg(page + 1).arg(n));
            named.insert(page);
            if (top == bar->maximum()) break;
            const QPointF at = viewport->rect().center();
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            QVERIFY(bar->value() > top);
        }
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(int(named.size()), n);  // every page named on the way
        // Shown from the page list: the page asked for is at the top.
        view->ShowPage(n - 2);
        QCOMPARE(view->PageLabelText(), QString("Page %1 of %2").arg(n - 1).arg(n));
    }

    void FileOpenReportsTheProjectOpenedFromFreshTables() {
        ShellFixture f;
        // Another project on disk, with its own comment and name.
        StartUpProject(f, "beta hood");
        g.ProjectInfo[9] = "Plant B";
        const std::string other = (f.folder() + "/other.seg").toStdString();
        QVERIFY(OpenOrSaveFile(kTrue, other, ".SEG"));
        // The print screen of the first project, its source screens loaded.
        StartUpProject(f, "alpha hood");
        PrintScreen* s = ShowPrint();
        QVERIFY(ReportTexts(s).contains("alpha hood"));
        Choose(s, "mnuZoom(10)");
        Choose(s, "mnuPanLeftRightItem(8)");
        f.ui.openFiles.push_back(other);
        Choose(s, "mnuFileOpen");
        const QStringList texts = ReportTexts(s);
        QVERIFY(texts.contains("beta hood"));
        QVERIFY(!texts.contains("alpha hood"));
        QVERIFY(texts.contains("Plant B"));
        QVERIFY(texts.contains("Computations done by Tarmelo(TM) on file named: other.seg"));
        QVERIFY(std::filesystem::exists((f.folder() + "/other.rtf").toStdString()));
        // As after a load, the report is what the user sees first, and the
        // schematic starts at zoom 1 without a pan.
        QVERIFY(!s->VSDraw()->isVisible());
        QVERIFY(s->VSPrinter()->isVisible());
        QCOMPARE(s->ZoomFactor(), 1.0f);
        QVERIFY(Checked(s, "mnuZoom(7)"));
        QVERIFY(!Checked(s, "mnuZoom(10)"));
        QCOMPARE(s->HorizontalPan(), 0.0f);
        QVERIFY(!Checked(s, "mnuPanLeftRightItem(8)"));
    }

    // The screens the report reads are loaded hidden and stay loaded; once
    // the print screen is left they wait (the Tables and estimate screens
    // had rebuilt their tables every 10 s for ever), while the screen in
    // front ticks.
    void OnceThePrintScreenIsLeftNoHiddenScreenTicks() {
        ShellFixture f;
        StartUpProject(f);
        PrintScreen* s = ShowPrint();
        QVERIFY(s->Timer1()->isActive());
        SwitchForms(s, "frmOutputTables");
        auto* tables = qobject_cast<OutputTablesScreen*>(Reg().Find("frmOutputTables"));
        QVERIFY(tables && tables->isVisible());
        QStringList hidden;
        for (Screen* screen : Reg().LoadedScreens()) {
            if (screen->isVisible()) continue;
            hidden << QString::fromStdString(screen->name());
            for (QTimer* t : screen->findChildren<QTimer*>())
                QVERIFY2(!t->isActive(), qPrintable(QString::fromStdString(screen->name()) + " ticks while hidden"));
        }
        for (const char* name : {"frmEstimateQ", "frmInfoOnSystem", "frmFan", "frmAirCleaner"})
            QVERIFY2(hidden.contains(name), name);
        QVERIFY(tables->Timer1()->isActive());
    }

    // Kept loaded while a comment and the project's name change on other
    // screens: brought back, the screen shows, and saves, the report of the
    // project as it is now; left as it was, it builds nothing anew; behind
    // another screen, it builds it when the user brings it to the front.
    void AKeptScreenShowsTheReportOfTheProjectAsItIsNow() {
        ShellFixture f;
        StartUpProject(f);
        PrintScreen* s = ShowPrint();
        g.UnloadScreenOnSwitch = kFalse;
        SwitchForms(s, "frmToggles");
        QVERIFY(s->isVisible());
        g.Comment[10] = "Grinder 7";
        g.ProjectInfo[9] = "Line 3";
        Reg().Find("frmToggles")->returnItem()->trigger();
        const QStringList texts = ReportTexts(s);
        QVERIFY(texts.contains("Grinder 7"));
        QVERIFY(texts.contains("Line 3"));
        QVERIFY(!texts.contains("Line 2"));
        QVERIFY(ReadWholeFile((f.folder() + "/pump.rtf").toStdString()).find("Grinder 7") != std::string::npos);

        const auto report = s->Report();
        SwitchForms(s, "frmToggles");
        Reg().Find("frmToggles")->returnItem()->trigger();
        QVERIFY(s->Report() == report);

        // Behind the screen in use, it waits for the user to bring it to the
        // front: a command there does not build the report for every key.
        SwitchForms(s, "frmToggles");
        g.Comment[10] = "Grinder 8";
        BringShownScreensUpToDate();
        QVERIFY(s->isVisible());
        QVERIFY(s->Report() == report);
        QApplication::setActiveWindow(s);
        QCoreApplication::sendPostedEvents();
        QVERIFY(ReportTexts(s).contains("Grinder 8"));
    }

    // The 1.5 s tick places and captions anew only what changed: with the
    // window, the printer and the model as they were it leaves all as it
    // stands (a test's mark on the Units title stays), a change shows.
    void TheTickRefreshesOnlyWhatChanged() {
        ShellFixture f;
        StartUpProject(f);
        PrintScreen* s = ShowPrint();
        testing::Tick(s->Timer1());
        menus::SetCaption(*s, "mnuUnits", "untouched");
        testing::Tick(s->Timer1());
        QCOMPARE(Text(s, "mnuUnits"), QString("untouched"));
        const std::string other = (f.folder() + "/other.seg").toStdString();
        g.CurrentFileName = other;
        testing::Tick(s->Timer1());
        QCOMPARE(Text(s, "mnuUnits"), QString("Units: In-lb"));
        QCOMPARE(Text(s, "mnuFileSave"), QString::fromStdString("Save " + other));

        menus::SetCaption(*s, "mnuUnits", "untouched");
        s->ResizeTwips(s->WidthTwips() - 600, s->HeightTwips());
        testing::Tick(s->Timer1());
        QCOMPARE(Text(s, "mnuUnits"), QString("Units: In-lb"));
    }

    void ZoomAndPanOfTheSchematic() {
        ShellFixture f;
        StartUpProject(f);
        PrintScreen* s = ShowPrint();
        // The first drawing: factor 1 with "Zoom = 1" checked.
        QCOMPARE(s->ZoomFactor(), 1.0f);
        QVERIFY(Checked(s, "mnuZoom(7)"));
        QCOMPARE(Text(s, "mnuZoom(7)"), QString("Zoom = 1"));
        const double shortLine = s->VSDraw()->Item("Line", 0).line.length();
        Choose(s, "mnuZoom(7)");
        QCOMPARE(s->ZoomFactor(), 1.25f);
        QVERIFY(s->VSDraw()->isVisible());
        QVERIFY(qAbs(s->VSDraw()->Item("Line", 0).line.length() - 1.25 * shortLine) <= 1.0);
        Choose(s, "mnuZoom(5)");
        QCOMPARE(s->ZoomFactor(), 1.0f);
        QVERIFY(Checked(s, "mnuZoom(5)"));
        QVERIFY(!Checked(s, "mnuZoom(7)"));

        const double x = FirstLineX(s);
        Choose(s, "mnuPanLeftRightItem(8)");
        QCOMPARE(Text(s, "mnuPanLeftRightItem(8)"), QString("Right 4"));
        QCOMPARE(FirstLineX(s), x + 6000);
        Choose(s, "mnuPanLeftRightItem(4)");
        QCOMPARE(FirstLineX(s), x);
        QVERIFY(Checked(s, "mnuPanLeftRightItem(4)"));
        QVERIFY(!Checked(s, "mnuPanLeftRightItem(8)"));
        const double y = s->VSDraw()->Item("Line", 0).line.y1();
        Choose(s, "mnuPanUpDownItem(0)");  // "Up 4": the drawing moves 4000 units up the page
        QCOMPARE(s->VerticalPan(), 4000.0f);
        QCOMPARE(s->VSDraw()->Item("Line", 0).line.y1(), y - 4000);
        // Labels: type and ID.
        bool labelled = false;
        for (int i = 0; i < s->VSDraw()->Count("Label"); ++i)
            labelled = labelled || s->VSDraw()->Item("Label", i).text == "Branc 10";
        QVERIFY(labelled);

        Choose(s, "mnuHideSchematic");
        QVERIFY(!s->VSDraw()->isVisible());
        Choose(s, "mnuShowSchematic");
        QVERIFY(s->VSDraw()->isVisible());
    }

    // A system of twelve hood branches on short mains: on the surface and in
    // the report's picture (both placed alike) no label is drawn over
    // another, at every zoom.
    void NoLabelOfTheSchematicIsDrawnOverAnother() {
        ShellFixture f;
        StartUpProject(f);
        const struct { Int at; int slot; Int id; } added[] = {
            {10, kSlotCollinear, 11}, {10, kSlotUpBranch1, 12}, {10, kSlotUpBranch2, 13}, {20, kSlotCollinear, 21},
            {20, kSlotUpBranch1, 22}, {30, kSlotCollinear, 31}, {30, kSlotUpBranch1, 32}, {30, kSlotUpBranch2, 33},
            {40, kSlotCollinear, 41}, {40, kSlotUpBranch1, 42}, {140, kSlotUpBranch1, 150}, {240, kSlotUpBranch1, 250},
        };
        for (const auto& a : added) QVERIFY(AddUpstreamId(a.at, a.slot, a.id).done);
        PrintScreen* s = ShowPrint();
        for (int zoom : {PrintScreen::kZoomOneItem, 0, PrintScreen::kZoomItems - 1}) {
            Choose(s, "mnuZoom(" + std::to_string(zoom) + ")");
            const platform::Canvas* canvas = s->VSDraw();
            QCOMPARE(canvas->Count("Label"), 23);  // the eleven ducts of the start-up system and the twelve added
            for (int i = 0; i < canvas->Count("Label"); ++i)
                for (int j = i + 1; j < canvas->Count("Label"); ++j)
                    QVERIFY2(!canvas->TextBounds("Label", i).intersects(canvas->TextBounds("Label", j)),
                             qPrintable(canvas->Item("Label", i).text + " over " + canvas->Item("Label", j).text));
        }
    }

    // File > Print from the schematic, ShowDrawing > "Show schematic on
    // screen", the window as the print screen opens and maximised: the
    // drawing surface stands wholly in the room below the menu bar and the
    // whole drawing on it, its border seen all round. Sized from the whole
    // window, the menu bar's height with it, the surface stood 6 px below
    // the window's lower edge on a display of 1024 x 768 under a window
    // manager, the drawing's lower border hidden.
    void theSchematicShowsWholeInTheWindow_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void theSchematicShowsWholeInTheWindow() {
        QFETCH(bool, maximised);
        ShellFixture f;
        StartUpProject(f);
        PrintScreen* s = AskForThePrintScreen(Road::FilePrint);
        QVERIFY(s);
        QVERIFY(testing::SettledOnDesktop(s));
        if (maximised) {
            if (!testing::ClickTitleBarMaximise(s)) s->showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(s->isMaximized(), 30000);
            QVERIFY(testing::SettledOnDesktop(s));
        }
        testing::ChooseFromMenuBarByCaption(s, {"ShowDrawing", "Show schematic on screen"});
        QCoreApplication::processEvents();
        const platform::Canvas* canvas = s->VSDraw();
        QVERIFY(canvas->isVisible());
        const auto inWindow = [s](const QWidget* w) { return QRect(w->mapTo(s, QPoint(0, 0)), w->size()); };
        const QRect room = inWindow(s->centralWidget());
        const QRect surface = inWindow(canvas);
        const QString where = QString("the surface at %1,%2 %3x%4 px; the room below the bar at %5,%6 %7x%8 px")
                                  .arg(surface.x()).arg(surface.y()).arg(surface.width()).arg(surface.height())
                                  .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height());
        QVERIFY2(room.contains(surface), qPrintable(where));
        QVERIFY2(surface.top() > s->menuBar()->geometry().bottom(), qPrintable(where));
        // The whole drawing in the surface's view.
        const QRectF drawn = canvas->VisibleBounds();
        QVERIFY(!drawn.isEmpty());
        const QRect view = canvas->viewport()->rect();
        const QRect shown(canvas->ViewportPointOf(drawn.topLeft()), canvas->ViewportPointOf(drawn.bottomRight()));
        QVERIFY2(view.contains(shown),
                 qPrintable(QString("the drawing at %1,%2 to %3,%4 px in a view of %5 x %6 px; ")
                                .arg(shown.left()).arg(shown.top()).arg(shown.right()).arg(shown.bottom())
                                .arg(view.width()).arg(view.height()) + where));
        // With TARMELO_SCREENSHOTS naming a folder, a picture of the screen
        // (of the whole display, the window's frame with it, on X11).
        if (const QString folder = qEnvironmentVariable("TARMELO_SCREENSHOTS"); !folder.isEmpty()) {
            QPixmap picture = testing::FramedDesktop() ? s->screen()->grabWindow(0) : QPixmap();
            if (picture.isNull()) picture = s->grab();
            picture.save(QString("%1/frmPrinting-schematic-%2-%3x%4%5.png")
                             .arg(folder, maximised ? "maximised" : "normal")
                             .arg(s->screen()->geometry().width()).arg(s->screen()->geometry().height())
                             .arg(testing::FramedDesktop() ? "-framed" : ""));
        }
    }

    void WithoutAPrinterTheTimerIsQuietAndPrintingOffersAPdfFile() {
        if (platform::PrinterAvailable()) QSKIP("a printer is installed: printing goes to it, not to a PDF file");
        ShellFixture f;
        StartUpProject(f);
        PrintScreen* s = ShowPrint();
        f.ui.clear();
        for (int i = 0; i < 5; ++i) testing::Tick(s->Timer1());
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(Text(s, "mnuPrinter"), QString(platform::kNoPrinterCaption));

        // The report from the preview's button: said once, then the PDF file.
        const std::string pdf = (f.folder() + "/pump.pdf").toStdString();
        f.ui.saveFiles.push_back(pdf);
        QTest::mouseClick(s->VSPrinter()->PrintButton(), Qt::LeftButton);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY(f.ui.lastMessage().find("No printer is available") != std::string::npos);
        QCOMPARE(f.ui.saveRequests.back().fileName, pdf);
        const std::string report = ReadWholeFile(pdf);
        QVERIFY(report.rfind("%PDF", 0) == 0);
        // Readable as any file the program writes: the same permissions as
        // the report saved beside it, those the umask leaves.
        namespace fs = std::filesystem;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(int(fs::status(pdf).permissions()), int(0666 & ~mask));
        QCOMPARE(fs::status(pdf).permissions(), fs::status((f.folder() + "/pump.rtf").toStdString()).permissions());

        // The schematic: declined, nothing is written.
        f.ui.clear();
        f.ui.answers.push_back(vbNo);
        Choose(s, "mnuPrintSchematic");
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY(f.ui.saveRequests.empty());
        // Accepted: a PDF file of its own, over a file that keeps its
        // permissions.
        const std::string schematic = (f.folder() + "/schematic.pdf").toStdString();
        WriteFileSafely(schematic, "old");
        fs::permissions(schematic, fs::perms(0640));
        f.ui.saveFiles.push_back(schematic);
        Choose(s, "mnuPrintSchematic");
        QCOMPARE(f.ui.saveRequests.back().fileName, (f.folder() + "/pump_schematic.pdf").toStdString());
        QVERIFY(ReadWholeFile(schematic).rfind("%PDF", 0) == 0);
        QCOMPARE(int(fs::status(schematic).permissions()), 0640);
        // No temporary file is left beside them.
        int entries = 0;
        for (const auto& e : std::filesystem::directory_iterator(f.folder().toStdString()))
            entries += e.path().extension() == ".pdf";
        QCOMPARE(entries, 2);
    }

    // The report's file a folder: a request for the print screen ("Print
    // results", File > Print..., Ctrl+P) saves the report on the load, and
    // again as the print screen comes to the front. Each request tells the
    // file error once, every request tells it: the road again and File >
    // Open on the print screen. With scripted boxes, and with boxes during
    // which posted refreshes, ticks and paints run.
    void AReportFileThatCannotBeWrittenIsToldOnceInEachRequest_data() {
        QTest::addColumn<bool>("boxLoop");
        QTest::addColumn<Road>("road");
        const std::pair<Road, const char*> roads[] = {
            {Road::PrintResults, "Print results"}, {Road::FilePrint, "File > Print"}, {Road::CtrlP, "Ctrl+P"}};
        for (const auto& [road, roadName] : roads) {
            QTest::addRow("%s/scripted boxes", roadName) << false << road;
            QTest::addRow("%s/boxes running the event loop", roadName) << true << road;
        }
    }
    void AReportFileThatCannotBeWrittenIsToldOnceInEachRequest() {
        QFETCH(bool, boxLoop);
        QFETCH(Road, road);
        ShellFixture f;
        const std::string project = StartUpProject(f);
        QVERIFY(OpenOrSaveFile(kTrue, project, ".SEG"));
        QVERIFY(QDir().mkpath(f.folder() + "/pump.rtf"));
        f.ui.clear();
        if (boxLoop) f.ui.whileShown = testing::RunWhileABoxIsUp;
        for (int request = 1; request <= 2; ++request) {
            PrintScreen* s = AskForThePrintScreen(road);
            QVERIFY(s && s->isVisible());
            QCOMPARE(testing::FrontName(), std::string("frmPrinting"));
            QVERIFY2(ErrorBoxes(f.ui, 75) == request, Said(f.ui));
            QVERIFY(f.ui.lastMessage().find("pump.rtf is a folder") != std::string::npos);
            QVERIFY(s->Report() && s->Report()->PageCount() > 0);
            for (int tick = 0; tick < 3; ++tick) testing::TickTimers(s);
            QCoreApplication::processEvents();
            QVERIFY2(ErrorBoxes(f.ui, 75) == request, Said(f.ui));
            if (request == 2) {
                f.ui.openFiles = {project};
                testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileOpen"});
                QCoreApplication::processEvents();
                QVERIFY2(ErrorBoxes(f.ui, 75) == 3, Said(f.ui));
            }
            ReturnFrom(s);
            QCOMPARE(testing::FrontName(), std::string(StartOf(road)));
        }
        QCOMPARE(f.ui.messages.size() - std::size_t(ErrorBoxes(f.ui, 75)), std::size_t(1));  // "File opened"
    }

    // A project that cannot be computed (its recompute raises, or its
    // results are no numbers) reached by each road ("Print results", File >
    // Print..., Ctrl+P): the preview shows
    // the report of the project as the model holds it, but a report of it
    // would pass for its results: the user reads why in words, and nothing
    // is saved; "Print report..." says why each time it is clicked and
    // prints nothing; the next request says it again, and File > Open of
    // the project on the print screen says why once. A project that computes
    // is saved and offered for printing as before.
    void AReportIsSavedAndPrintedOnlyOfAProjectThatComputes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("boxLoop");
        QTest::addColumn<Road>("road");
        const std::pair<Road, const char*> roads[] = {
            {Road::PrintResults, "Print results"}, {Road::FilePrint, "File > Print"}, {Road::CtrlP, "Ctrl+P"}};
        for (const char* kind : {"start-up", "recompute raises", "results not numbers"})
            for (const auto& [road, roadName] : roads) {
                QTest::addRow("%s/%s/scripted boxes", kind, roadName) << QString(kind) << false << road;
                QTest::addRow("%s/%s/boxes running the event loop", kind, roadName) << QString(kind) << true << road;
            }
    }
    void AReportIsSavedAndPrintedOnlyOfAProjectThatComputes() {
        QFETCH(QString, kind);
        QFETCH(bool, boxLoop);
        QFETCH(Road, road);
        const testing::ProjectKind& k = testing::ProjectKindNamed(QString(kind).toStdString());
        ShellFixture f;
        const std::string project = testing::SaveProjectKind(k, f.folder().toStdString());
        QVERIFY(OpenProjectFile(project));
        const std::string rtf = project.substr(0, project.size() - 4) + ".rtf";
        const std::string pdf = project.substr(0, project.size() - 4) + ".pdf";
        QVERIFY(!std::filesystem::exists(rtf));
        f.ui.clear();
        if (boxLoop) f.ui.whileShown = testing::RunWhileABoxIsUp;

        for (int request = 1; request <= 2; ++request) {
            const std::size_t before = f.ui.messages.size();
            PrintScreen* s = AskForThePrintScreen(road);
            QVERIFY(s && s->isVisible());
            QCOMPARE(testing::FrontName(), std::string("frmPrinting"));
            // The project in the model, previewed.
            QVERIFY(s->Report() && s->Report()->PageCount() > 0);
            QVERIFY(s->VSPrinter()->isVisible());
            QVERIFY(ReportTexts(s).contains(QString::fromStdString(
                "Computations done by Tarmelo(TM) on file named: " + testing::ProjectKindFileName(k))));
            QVERIFY(s->VSPrinter()->PrintButton()->isEnabled());
            QVERIFY2(ErrorBoxes(f.ui, 6) == 0 && ErrorBoxes(f.ui, 57) == 0, Said(f.ui));
            if (k.computes) {
                QVERIFY2(f.ui.messages.size() == before, Said(f.ui));
                QVERIFY(std::filesystem::exists(rtf));
            } else {
                QVERIFY2(f.ui.messages.size() == before + 1, Said(f.ui));
                QVERIFY2(SaysWhyInWords(f.ui.messages.back(), "The report was not saved."), Said(f.ui));
                QVERIFY(!std::filesystem::exists(rtf));
            }
            // Its ticks say nothing.
            const std::size_t said = f.ui.messages.size();
            for (int tick = 0; tick < 3; ++tick) testing::TickTimers(s);
            QCoreApplication::processEvents();
            QVERIFY2(f.ui.messages.size() == said, Said(f.ui));

            // "Print report...", twice.
            for (int asked = 1; asked <= 2; ++asked) {
                const std::size_t from = f.ui.messages.size();
                f.ui.answers = {vbNo};  // where there is no printer, the PDF file offered is declined
                f.ui.printerAnswers = {false};
                QTest::mouseClick(s->VSPrinter()->PrintButton(), Qt::LeftButton);
                QCoreApplication::processEvents();
                QVERIFY2(f.ui.messages.size() <= from + 1, Said(f.ui));
                if (k.computes) {
                    if (!platform::PrinterAvailable())
                        QVERIFY2(f.ui.lastMessage().find("No printer is available") != std::string::npos, Said(f.ui));
                } else {
                    QVERIFY2(f.ui.messages.size() == from + 1, Said(f.ui));
                    QVERIFY2(SaysWhyInWords(f.ui.messages.back(), "The report was not printed."), Said(f.ui));
                    QCOMPARE(f.ui.printerDialogs, 0);
                    QVERIFY(f.ui.saveRequests.empty());
                }
            }
            QVERIFY(!std::filesystem::exists(pdf));
            ReturnFrom(s);
            QCOMPARE(testing::FrontName(), std::string(StartOf(road)));
        }
        QVERIFY2(ErrorBoxes(f.ui, 6) == 0, Said(f.ui));

        // The project opened again by File > Open on the print screen: the
        // open says why it cannot be computed, and the report it rebuilds
        // adds no second box to that command; nothing is saved.
        PrintScreen* s = AskForThePrintScreen(road);
        QVERIFY(s && s->isVisible());
        std::filesystem::remove(rtf);
        const std::size_t from = f.ui.messages.size();
        f.ui.openFiles = {project};
        testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileOpen"});
        QCoreApplication::processEvents();
        QVERIFY2(f.ui.messages.size() == from + (k.computes ? 1 : 2), Said(f.ui));
        QCOMPARE(f.ui.messages[from].prompt, "File opened: " + project);
        if (!k.computes) {
            QCOMPARE(f.ui.messages.back().title, std::string("Project cannot be computed"));
            QVERIFY2(f.ui.messages.back().prompt.rfind("The project cannot be computed with the values of this file", 0) == 0,
                     Said(f.ui));
        }
        QCOMPARE(std::filesystem::exists(rtf), k.computes);
        QVERIFY(s->Report() && s->Report()->PageCount() > 0);
        QVERIFY2(ErrorBoxes(f.ui, 6) == 0, Said(f.ui));
    }

    void AReportThatCannotBeSavedSaysSoAndIsStillShown() {
        ShellFixture f;
        StartUpProject(f);
        g.CurrentFileName = (f.folder() + "/no such folder/pump.seg").toStdString();
        PrintScreen* s = ShowPrint();
        QVERIFY(s->Report() && s->Report()->PageCount() > 0);
        QVERIFY(f.ui.lastMessage().find("ERROR!") != std::string::npos);
        QVERIFY(f.ui.lastMessage().find("WriteVentilationReport in frmPrinting") != std::string::npos);
        QVERIFY(!g.ReportInProgress);
    }
};

TARMELO_TEST_MAIN(PrintScreenTest)
#include "print_screen_test.moc"
