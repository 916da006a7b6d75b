// The navigation screen: the file label, its two views, the step buttons with
// their targets, active IDs and "Done: " marks, the marks cleared by opening
// a project, and its help topics with the report of missing inputs.
#include <QDir>
#include <QFile>
#include "support/test_main.h"
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include "files/projectfile.h"
#include "platform/widgets.h"
#include "screens/help/help_screen.h"
#include "shell/menubar.h"
#include "shell/begin.h"
#include "shell/begin_texts.h"
#include "shell/main_tm.h"
#include "shell/splash.h"
#include "support/file_label.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

using namespace tml;
using tml::platform::CommandButton;
using tml::testing::FileLabelFault;
using tml::testing::FlushUnloads;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

// The navigation screen in front, as the user reaches it from another screen.
NavigationScreen* ShowNavigation() { return qobject_cast<NavigationScreen*>(ShowAsRunning("frmBegin")); }

// Leaves the screen in front and comes back to a freshly loaded navigation
// screen, as the user does after a step.
NavigationScreen* BackToNavigation() {
    Screen* front = Reg().FrontScreen();
    if (front && front->name() == "frmBegin") {
        SwitchForms(front, "frmToggles");
        front = Reg().Find("frmToggles");
    }
    SwitchForms(front, "frmBegin");
    FlushUnloads();
    return qobject_cast<NavigationScreen*>(Reg().Find("frmBegin"));
}

const char* const kCaptions[NavigationScreen::kStepButtons] = {
    "Create any system at the Schematics Screen",
    nullptr,
    "Open an existing file on this computer",
    "Go to Defaults",
    "Go to Toggles",
    "Go to Schematic screen",
    "Go to Tables",
    "Airflow requirements",
    "Hood losses",
    "Duct size, if fixed size or non-round",
    "Elbows, length of duct, roughness",
    "Miscellaneous losses",
    "Air-cleaner data",
    "Poor fan inlet/outlet conditions",
    "Input front cover info",
    "Save file",
    "Print results",
    "Warnings",
    "Input all above at QuickInputs Screen",
};

// The computed start-up system (its hoods 10..40 without airflows entered,
// one air-cleaning device) in the running program.
void StartUpSystem() {
    testing::BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
}

QColor Face(const QWidget* w) { return w->palette().color(QPalette::Button); }

// Every hood with an airflow and elbows, every duct with length.
void CompleteTheInputs() {
    for (Int id = 1; id <= 1001; ++id) {
        if (!g.IdInUse[id]) continue;
        g.Length[id] = 10;
    }
    for (Int hood : {10, 20, 30, 40}) {
        g.Qinput[hood] = 1000;
        g.NEL90[hood] = 1;
    }
}

}  // namespace

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void fileLabelNamesTheOpenProject_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("label");
        QTest::newRow("start-up system") << "tempvent.seg" << "(tempvent.seg) now open";
        QTest::newRow("no name") << "" << "[no file is open]";
        QTest::newRow("bare tempvent") << "tempvent" << "[no file is open]";
        QTest::newRow("one character") << "x" << "[no file is open]";
        QTest::newRow("path") << "/data/plants/Mill.seg" << "(Mill.seg) now open";
        QTest::newRow("path with backslashes") << "C:\\Plants\\Mill.seg" << "(Mill.seg) now open";
    }
    void fileLabelNamesTheOpenProject() {
        QFETCH(QString, fileName);
        QFETCH(QString, label);
        ShellFixture f;
        g.CurrentFileName = fileName.toStdString();
        NavigationScreen* nav = ShowNavigation();
        QCOMPARE(nav->lblFileName()->text(), label);
    }

    // A project with a long name opened by the open step and by File >
    // Open, and saved under a long path: the label says
    // what the screen always said, shows the name whole over its lines or,
    // where they cannot hold it, cut in its middle with an ellipsis, never
    // cut at its sides; the whole path is its tooltip. A name of 52
    // letters had been drawn as one line wider than the label, centred,
    // "ion_plant_hood30_basis_qaltitude_deriv now open".
    void theFileLabelShowsALongNameWholeOrCutInItsMiddle() {
        const QString fixture = TARMELO_TEST_PROJECTS "/calibration/derivation_plant.seg";
        const QString names[] = {"plant.seg", "derivation_plant_hood30_basis_qaltitude_deriving.seg",
                                 QString("plant_") + QString("x").repeated(150) + "_end.seg",
                                 "Plant with blanks in its name and a few more words.seg"};
        for (const QString& name : names) {
            ShellFixture f;
            StartUpSystem();
            g.ShowGettingStarted = kFalse;
            const QString path = f.folder() + "/" + name;
            QVERIFY(QFile::copy(fixture, path));
            NavigationScreen* nav = ShowNavigation();
            const auto check = [&](const char* road, const QString& before, const QString& shownName,
                                   const QString& after) {
                QCOMPARE(nav->lblFileName()->text(), before + shownName + after);
                QCOMPARE(nav->lblFileName()->toolTip(), QString::fromStdString(g.CurrentFileName));
                const QString fault = FileLabelFault(nav->lblFileName(), before, shownName, after);
                QVERIFY2(fault.isEmpty(), qPrintable(QString("%1, %2: ").arg(road, name) + fault));
            };
            // The open step.
            f.ui.openFiles = {path.toStdString()};
            nav->cmdStartChoices_Click(2);
            QCOMPARE(g.CurrentFileName, path.toStdString());
            check("open step", "(", name, ") now open");
            // Loaded afresh.
            nav = BackToNavigation();
            check("screen loaded again", "(", name, ") now open");
            // File > Open.
            f.ui.openFiles = {path.toStdString()};
            testing::Choose(nav, "mnuFileOpen");
            if (QTest::currentTestFailed()) return;
            check("File > Open", "(", name, ") now open");
            // Saved under a long path: the whole path in the label. Its
            // folders a letter longer each time, so that the lines break at
            // every place of a line, one of them filling it to its edge,
            // wherever the test's own folder is.
            for (int letters = 1; letters <= 32; ++letters) {
                const QString folder = f.folder() + "/" + QString("d").repeated(letters) +
                                       "/Ventilation projects of the north plant/2026 survey";
                QVERIFY(QDir().mkpath(folder));
                f.ui.saveFiles = {(folder + "/" + name).toStdString()};
                testing::Choose(nav, "mnuFileSaveAs");
                if (QTest::currentTestFailed()) return;
                QCOMPARE(g.CurrentFileName, (folder + "/" + name).toStdString());
                check("File > Save As", "(", folder + "/" + name, ") now open");
            }
        }
        // No project of its own: no path to show.
        ShellFixture f;
        g.CurrentFileName.clear();
        NavigationScreen* nav = ShowNavigation();
        QCOMPARE(nav->lblFileName()->text(), QString("[no file is open]"));
        QCOMPARE(nav->lblFileName()->toolTip(), QString());
    }

    void startUpShowsTheGettingStartedViewOfTheStartUpProject() {
        ShellFixture f;
        Main();
        qobject_cast<SplashScreen*>(Reg().Find("frmSplash"))->cmdStart_Click();
        auto* nav = qobject_cast<NavigationScreen*>(Reg().Find("frmBegin"));
        QVERIFY(nav && nav->isVisible());
        QCOMPARE(nav->windowTitle(), QString("Navigation Screen"));
        QCOMPARE(nav->lblFileName()->text(), QString("(tempvent.seg) now open"));
        QCOMPARE(g.CurrentMainScreenName, std::string("frmBegin"));
        QCOMPARE(menus::Item(*nav, "mnuUnits")->text(), QString("Units: In-lb"));
        QVERIFY(menus::Item(*nav, "mnuUnitChoices", 0)->isChecked());
        QVERIFY(!menus::Item(*nav, "mnuProj", 0)->isVisible());

        QVERIFY(nav->RichTextBox()->isVisible());
        QVERIFY(nav->optShowRTF(1)->isChecked());
        QVERIFY(!nav->optShowRTF(0)->isChecked());
        QCOMPARE(nav->RichTextBox()->toPlainText().split('\n'),
                 QString::fromStdString(GettingStartedText()).split("\r\n"));
        for (int i = 0; i < NavigationScreen::kStepButtons; ++i) QVERIFY(!nav->cmdStartChoices(i)->isVisible());
        for (int i = 0; i < NavigationScreen::kSections; ++i) QVERIFY(!nav->Shape1(i)->isVisible());
        for (int i = 0; i < NavigationScreen::kLabels; ++i)
            if (QLabel* label = nav->lblStartChoices(i)) QCOMPARE(label->isVisible(), i == 1);
        // The text and the options under it stay inside the window, the
        // options side by side.
        const QRect client = nav->centralWidget()->rect();
        QVERIFY(client.contains(nav->RichTextBox()->geometry()));
        for (int i = 0; i < 2; ++i) {
            QVERIFY(client.contains(nav->optShowRTF(i)->geometry()));
            QVERIFY(!nav->optShowRTF(i)->geometry().intersects(nav->RichTextBox()->geometry()));
        }
        QCOMPARE(nav->optShowRTF(0)->y(), nav->optShowRTF(1)->y());
        QVERIFY(nav->optShowRTF(0)->geometry().right() < nav->optShowRTF(1)->x());
    }

    void introductionTextHasItsFortyEightLines() {
        const std::string text = GettingStartedText();
        const QStringList lines = QString::fromStdString(text).split("\r\n");
        QCOMPARE(lines.size(), 48);
        QVERIFY(!text.ends_with("\r\n"));
        QCOMPARE(lines[5], QString("\t1) You can have the program generate layouts of simple duct systems at the "));
        QCOMPARE(lines[34], QString("\t    i. Create simple systems automatically at the Schematic screen"));
        QCOMPARE(lines[47], QString("                        to activate 'Show Navigation screen'. ]"));
    }

    void navigationOptionShowsEighteenButtons() {
        ShellFixture f;
        g.ShowGettingStarted = kTrue;
        NavigationScreen* nav = ShowNavigation();

        QTest::mouseClick(nav->optShowRTF(0), Qt::LeftButton);

        QCOMPARE(g.ShowGettingStarted, kFalse);
        QVERIFY(nav->optShowRTF(0)->isChecked());
        QVERIFY(!nav->optShowRTF(1)->isChecked());
        QVERIFY(!nav->RichTextBox()->isVisible());
        int shown = 0;
        for (int i = 0; i < NavigationScreen::kStepButtons; ++i) {
            QCOMPARE(nav->cmdStartChoices(i)->isVisible(), i != 1);
            shown += nav->cmdStartChoices(i)->isVisible() ? 1 : 0;
        }
        QCOMPARE(shown, 18);
        for (int i = 0; i < NavigationScreen::kSections; ++i) QVERIFY(nav->Shape1(i)->isVisible());
        for (int i = 0; i < NavigationScreen::kLabels; ++i) {
            QLabel* label = nav->lblStartChoices(i);
            QCOMPARE(label != nullptr, i != 6);
            if (label) QVERIFY(label->isVisible());
        }
        // The options stand centred under the "Last steps" section, one
        // above the other.
        const QRect last = nav->Shape1(3)->geometry();
        const QRect o0 = nav->optShowRTF(0)->geometry(), o1 = nav->optShowRTF(1)->geometry();
        QVERIFY(o0.top() > last.bottom());
        QVERIFY(qAbs(o0.center().x() - last.center().x()) <= 1);
        QCOMPARE(o1.left(), o0.left());
        QVERIFY(o1.top() > o0.bottom());
        QVERIFY(nav->centralWidget()->rect().contains(o1));

        // The same option again changes nothing; the other brings the text back.
        QTest::mouseClick(nav->optShowRTF(0), Qt::LeftButton);
        QCOMPARE(g.ShowGettingStarted, kFalse);
        QVERIFY(nav->optShowRTF(0)->isChecked());
        QVERIFY(nav->cmdStartChoices(0)->isVisible());
        QTest::mouseClick(nav->optShowRTF(1), Qt::LeftButton);
        QCOMPARE(g.ShowGettingStarted, kTrue);
        QVERIFY(nav->RichTextBox()->isVisible());
        QVERIFY(!nav->cmdStartChoices(0)->isVisible());
    }

    void navigationViewIsRememberedForTheNextVisit() {
        ShellFixture f;
        g.ShowGettingStarted = kTrue;
        NavigationScreen* nav = ShowNavigation();
        nav->optShowRTF_Click(0);
        nav->optShowRTF(0)->setChecked(true);
        nav->optShowRTF_Click(0);
        nav = BackToNavigation();
        QVERIFY(nav->optShowRTF(0)->isChecked());
        QVERIFY(nav->cmdStartChoices(3)->isVisible());
        QVERIFY(!nav->RichTextBox()->isVisible());
    }

    void captionsFitTheirButtonsAndNothingOverlaps() {
        ShellFixture f;
        g.ShowGettingStarted = kFalse;
        for (int i = 0; i < NavigationScreen::kStepButtons; ++i) g.NavigationDone[i] = kTrue;
        NavigationScreen* nav = ShowNavigation();
        QList<QWidget*> controls;
        for (int i = 0; i < NavigationScreen::kStepButtons; ++i) {
            CommandButton* b = nav->cmdStartChoices(i);
            if (i == 1) continue;
            QCOMPARE(b->text(), QString("Done: ") + kCaptions[i]);
            QVERIFY2(b->CaptionFits(), kCaptions[i]);
            controls << b;
        }
        // The marks cleared: the captions keep their prefix at a larger size.
        nav->ResetNavigationMarks();
        for (int i = 0; i < NavigationScreen::kStepButtons; ++i)
            if (i != 1) QVERIFY2(nav->cmdStartChoices(i)->CaptionFits(), kCaptions[i]);
        controls << nav->optShowRTF(0) << nav->optShowRTF(1) << nav->lblFileName();
        const QRect client = nav->centralWidget()->rect();
        for (int a = 0; a < controls.size(); ++a) {
            QVERIFY2(client.contains(controls[a]->geometry()), qPrintable(controls[a]->objectName()));
            for (int b = a + 1; b < controls.size(); ++b)
                QVERIFY2(!controls[a]->geometry().intersects(controls[b]->geometry()),
                         qPrintable(controls[a]->objectName() + " / " + controls[b]->objectName()));
        }
        // Every label's text fits in it.
        for (int i = 0; i < NavigationScreen::kLabels; ++i)
            if (QLabel* label = nav->lblStartChoices(i)) QVERIFY(label->width() >= label->sizeHint().width());
        // No caption is drawn below 8 points.
        for (int i = 0; i < NavigationScreen::kStepButtons; ++i)
            if (i != 1) QVERIFY2(nav->cmdStartChoices(i)->CaptionFont().pointSizeF() >= 8.0, kCaptions[i]);
    }

    void noLabelLiesOverAFrameLine() {
        // A label stands wholly inside a section or wholly outside it: its
        // opaque face would otherwise cut the section's frame line.
        ShellFixture f;
        g.ShowGettingStarted = kFalse;
        NavigationScreen* nav = ShowNavigation();
        for (int i = 0; i < NavigationScreen::kLabels; ++i) {
            QLabel* label = nav->lblStartChoices(i);
            if (!label) continue;
            for (int k = 0; k < NavigationScreen::kSections; ++k) {
                const QRect frame = nav->Shape1(k)->geometry();
                const QRect inside = frame.adjusted(1, 1, -1, -1);
                const QRect r = label->geometry();
                QVERIFY2(inside.contains(r) || !frame.intersects(r),
                         qPrintable(label->text() + " / " + nav->Shape1(k)->objectName()));
            }
        }
    }

    // Each step: where it leads and which duct it makes the active one; back
    // on the navigation screen that step alone reads "Done: " in the marked
    // colour, at 8 points like every step.
    void stepButtonsLeadToTheirScreensAndAreMarkedDone_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("front");
        QTest::addColumn<int>("activeId");
        const struct {
            int index;
            const char* front;
            int id;
        } rows[] = {
            {0, "frmDrawing", 639},       {2, "frmBegin", 639},      {3, "frmDefaults", 639},
            {4, "frmToggles", 639},       {5, "frmDrawing", 639},    {6, "frmOutputTables", 639},
            {7, "frmGetAirflow", 639},    {8, "frmFhood", 639},      {9, "frmDuctSize", 639},
            {10, "frmFelbows", 639},      {11, "frmJunctionMisc", 639}, {12, "frmAirCleaner", 630},
            {13, "frmFan", 640},          {14, "frmInfoOnSystem", 639}, {15, "frmBegin", 639},
            {16, "frmPrinting", 639},     {17, "frmHelp", 639},      {18, "frmQuickInput", 639},
        };
        for (const auto& r : rows) QTest::newRow(kCaptions[r.index]) << r.index << r.front << r.id;
    }
    void stepButtonsLeadToTheirScreensAndAreMarkedDone() {
        QFETCH(int, index);
        QFETCH(QString, front);
        QFETCH(int, activeId);
        ShellFixture f;
        // The program starts on its start-up system, computed.
        tml::testing::RunStartUpSystem();
        g.ShowGettingStarted = kFalse;
        g.CurrentId = 10;
        g.CurrentFileName = (f.folder() + "/plant.seg").toStdString();
        NavigationScreen* nav = ShowNavigation();
        QCOMPARE(nav->cmdStartChoices(index)->text(), QString(kCaptions[index]));

        QTest::mouseClick(nav->cmdStartChoices(index), Qt::LeftButton);

        QCOMPARE(QString::fromStdString(Reg().FrontScreen()->name()), front);
        QCOMPARE(int(g.CurrentId), activeId);
        QCOMPARE(g.NavigationDone[index], kTrue);

        nav = BackToNavigation();
        for (int i = 0; i < NavigationScreen::kStepButtons; ++i) {
            if (i == 1) continue;
            CommandButton* b = nav->cmdStartChoices(i);
            const bool done = (i == index);
            QCOMPARE(b->text(), QString(done ? "Done: " : "") + kCaptions[i]);
            QCOMPARE(b->font().pointSize(), 8);
            QCOMPARE(Face(b), done ? QColor(192, 192, 192) : QColor(224, 224, 224));
        }
    }

    void aStepUsedTwiceKeepsOnePrefix() {
        ShellFixture f;
        g.ShowGettingStarted = kFalse;
        NavigationScreen* nav = ShowNavigation();
        nav->cmdStartChoices_Click(4);
        nav = BackToNavigation();
        nav->cmdStartChoices_Click(4);
        nav = BackToNavigation();
        QCOMPARE(nav->cmdStartChoices(4)->text(), QString("Done: Go to Toggles"));
    }

    void airCleanerStepNeedsADevice() {
        ShellFixture f;
        g.ShowGettingStarted = kFalse;
        NavigationScreen* nav = ShowNavigation();
        QCOMPARE(g.NumberOfAirCleaners, Int(0));
        // Shown in the navigation view even without a device; a click stays
        // and hides it until the view is shown again.
        QVERIFY(nav->cmdStartChoices(12)->isVisible());
        nav->cmdStartChoices_Click(12);
        QCOMPARE(Reg().FrontScreen(), nav);
        QVERIFY(!nav->cmdStartChoices(12)->isVisible());
        nav->ShowNavigationControls();
        QVERIFY(nav->cmdStartChoices(12)->isVisible());

        nav = BackToNavigation();
        QVERIFY(nav->cmdStartChoices(12)->isVisible());
        QCOMPARE(nav->cmdStartChoices(12)->text(), QString("Done: Air-cleaner data"));

        // The start-up system has one device, 630.
        StartUpSystem();
        nav->cmdStartChoices_Click(12);
        QCOMPARE(Reg().FrontScreen()->name(), std::string("frmAirCleaner"));
    }

    void saveStepAsksForANameOnlyWhenThereIsNone() {
        ShellFixture f;
        StartUpSystem();
        g.ShowGettingStarted = kFalse;
        const std::string plant = (f.folder() + "/plant.seg").toStdString();
        g.CurrentFileName = plant;
        NavigationScreen* nav = ShowNavigation();
        nav->cmdStartChoices_Click(15);
        QVERIFY(f.ui.saveRequests.empty());
        QCOMPARE(f.ui.lastMessage(), "File saved: " + plant);
        QVERIFY(QFile::exists(QString::fromStdString(plant)));

        // No name: the save dialog; a cancelled one saves nothing and leaves
        // the label.
        g.CurrentFileName.clear();
        f.ui.clear();
        nav->cmdStartChoices_Click(15);
        QCOMPARE(f.ui.saveRequests.size(), size_t(1));
        QCOMPARE(f.ui.saveRequests[0].filter, std::string("Tarmelo Files (*.seg)|*.seg"));
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(g.CurrentFileName, std::string());
        QCOMPARE(nav->lblFileName()->text(), QString("(plant.seg) now open"));

        // A name chosen: the label shows the whole path.
        const std::string mill = (f.folder() + "/mill.seg").toStdString();
        f.ui.saveFiles.push_back(mill);
        nav->cmdStartChoices_Click(15);
        QCOMPARE(g.CurrentFileName, mill);
        QVERIFY(QFile::exists(QString::fromStdString(mill)));
        QCOMPARE(nav->lblFileName()->text(), QString::fromStdString("(" + mill + ") now open"));
    }

    void openingAProjectClearsTheMarks() {
        ShellFixture f;
        g.ShowGettingStarted = kFalse;
        g.NavigationDone[0] = g.NavigationDone[7] = kTrue;
        NavigationScreen* nav = ShowNavigation();
        g.CurrentFileName = "/data/plants/Mill.seg";

        nav->ResetNavigationMarks();

        for (int i = 0; i < NavigationScreen::kStepButtons; ++i) {
            QCOMPARE(g.NavigationDone[i], kFalse);
            QCOMPARE(nav->cmdStartChoices(i)->font().pointSize(), 8);
            QCOMPARE(Face(nav->cmdStartChoices(i)), QColor(224, 224, 224));
        }
        // The captions keep their marks until the screen is loaded again.
        QCOMPARE(nav->cmdStartChoices(7)->text(), QString("Done: Airflow requirements"));
        QCOMPARE(nav->lblFileName()->text(), QString("Mill.seg"));
        nav = BackToNavigation();
        QCOMPARE(nav->cmdStartChoices(7)->text(), QString("Airflow requirements"));
    }

    // Opening from the screen: a project read clears the marks, and only the
    // open step is marked on the next visit; a refused or failed open keeps
    // the project, its name and the marks.
    void openStepClearsTheMarksOnlyWhenAProjectIsRead() {
        ShellFixture f;
        StartUpSystem();
        g.ShowGettingStarted = kFalse;
        const std::string plant = (f.folder() + "/plant.seg").toStdString();
        QVERIFY(OpenOrSaveFile(kTrue, plant, ".SEG"));
        g.CurrentFileName = kUnsavedFileName;
        g.NavigationDone[7] = g.NavigationDone[13] = kTrue;
        QFile bad(f.folder() + "/bad.seg");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a project\n");
        bad.close();
        NavigationScreen* nav = ShowNavigation();

        struct Refused {
            std::string choice, message;
        };
        // A cancel and a wrong ending are each told in a message.
        for (const Refused& r : {Refused{"", "No file selected"}, Refused{f.folder().toStdString() + "/plant.txt",
                                                                          "Must be .SEG ending for file"}}) {
            f.ui.clear();
            f.ui.openFiles.push_back(r.choice);
            nav->cmdStartChoices_Click(2);
            QCOMPARE(f.ui.messages.size(), size_t(1));
            QCOMPARE(f.ui.lastMessage(), r.message);
            QCOMPARE(f.ui.messages[0].title, std::string("File opening error"));
            QCOMPARE(f.ui.messages[0].style, int(vbCritical + vbOKOnly));
            QCOMPARE(f.ui.openRequests.back().filter, std::string("Tarmelo Files (*.seg)|*.seg"));
            QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
            QCOMPARE(g.NavigationDone[7], kTrue);
        }
        f.ui.openFiles.push_back(bad.fileName().toStdString());
        nav->cmdStartChoices_Click(2);
        QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
        QCOMPARE(g.NavigationDone[7], kTrue);
        QCOMPARE(nav->cmdStartChoices(7)->font().pointSize(), 8);

        f.ui.clear();
        f.ui.openFiles.push_back(plant);
        nav->cmdStartChoices_Click(2);
        QCOMPARE(f.ui.lastMessage(), "File opened: " + plant);
        QCOMPARE(g.CurrentFileName, plant);
        // The screen shows the project opened as a load shows it: its name,
        // and none of the marks of the project before.
        QCOMPARE(nav->lblFileName()->text(), QString("(plant.seg) now open"));
        QCOMPARE(Reg().FrontScreen(), nav);
        for (int i = 0; i < NavigationScreen::kStepButtons; ++i) {
            QCOMPARE(g.NavigationDone[i], i == 2 ? kTrue : kFalse);
            QCOMPARE(nav->cmdStartChoices(i)->font().pointSize(), 8);
            QCOMPARE(Face(nav->cmdStartChoices(i)), QColor(224, 224, 224));
        }
        QCOMPARE(nav->cmdStartChoices(7)->text(), QString("Airflow requirements"));
        // What the open left to do once it returned finds the marks as they are.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(g.NavigationDone[2], kTrue);

        nav = BackToNavigation();
        QCOMPARE(nav->lblFileName()->text(), QString("(plant.seg) now open"));
        for (int i = 0; i < NavigationScreen::kStepButtons; ++i)
            if (i != 1) QCOMPARE(nav->cmdStartChoices(i)->text().startsWith("Done: "), i == 2);
    }

    void warningsShowTheMissingInputsOnTheHelpScreen() {
        ShellFixture f;
        StartUpSystem();
        g.ShowGettingStarted = kFalse;
        CompleteTheInputs();
        NavigationScreen* nav = ShowNavigation();

        QTest::mouseClick(nav->cmdStartChoices(17), Qt::LeftButton);

        auto* help = qobject_cast<HelpScreen*>(Reg().FrontScreen());
        QVERIFY(help && help->name() == "frmHelp");
        QCOMPARE(help->textBox()->toPlainText().count("none detected"), 3);
        QCOMPARE(int(g.HelpTopicIndex), 9);
        QCOMPARE(int(g.HelpScreenNumber), 9);
        QCOMPARE(g.HelpScreenCaption, std::string("Navigation Screen"));
        QCOMPARE(g.HelpTitle[9], std::string("Problems with your inputs"));
        QCOMPARE(g.HelpText[9],
                 std::string("You must input airflows for each branch duct. The following have no inputted "
                             "airflows: \r\n\r\n\tnone detected"
                             "\r\n\r\nBranches almost always have elbows. The following have none: "
                             "\r\n\r\n\tnone detected"
                             "\r\n\r\nDucts have length unless you are creating one as a mechanism to include a "
                             "taper at the beginning or end of a duct. The following have zero length: "
                             "\r\n\r\n\tnone detected"));
    }

    // The Help menu's topics: each item fills the help channel with all ten
    // and opens the help screen at its own.
    void helpTopicsFillTheHelpChannel() {
        ShellFixture f;
        StartUpSystem();
        NavigationScreen* nav = ShowNavigation();
        for (int i = 0; i < kNavigationHelpTopics; ++i)
            QCOMPARE(menus::Item(*nav, "mnuHelpStuff", i)->text().toStdString(), NavigationHelpTitle(i));

        menus::Item(*nav, "mnuHelpStuff", 3)->trigger();

        QCOMPARE(Reg().FrontScreen()->name(), std::string("frmHelp"));
        QCOMPARE(int(g.HelpTopicIndex), 3);
        const char* titles[] = {"Purpose of the Navigation screen",
                                "Commands and controls",
                                "Information displayed on screen",
                                "'Steps in creating a new system'",
                                "Should you use the Quick Inputs screen instead of Layout?",
                                "'For each item below' (i.e., inputting airflow, loss coefficients, etc.)",
                                "Optimizing and evaluating",
                                "Last steps: front cover info, saving files, and printing reports",
                                "What is not covered on this screen?",
                                "Problems with your inputs"};
        for (int i = 0; i < 10; ++i) QCOMPARE(g.HelpTitle[i], std::string(titles[i]));
        QVERIFY(g.HelpText[3].starts_with("The box to the left lists the steps to creating a new system and the "
                                          "commands to click to make it happen. There are two ways to do this: "
                                          "\r\n\r\n\t1. Create the duct connections using the Schematic menu"));
        QVERIFY(g.HelpText[1].find("the button does.Mostly, the commands") != std::string::npos);
        // The report of the system as it stands: the start-up hoods have no
        // airflow entered.
        QVERIFY(g.HelpText[9].find("\r\n\tBranch 10") != std::string::npos);

        // Chosen again after an input, the report follows the model.
        g.Qinput[10] = 1000;
        nav = BackToNavigation();
        menus::Item(*nav, "mnuHelpStuff", 9)->trigger();
        QCOMPARE(int(g.HelpTopicIndex), 9);
        QVERIFY(g.HelpText[9].find("airflows: \r\n\tBranch 20") != std::string::npos);
    }

    void airCleanerMenuItemFollowsTheDevices() {
        ShellFixture f;
        NavigationScreen* nav = ShowNavigation();
        QVERIFY(!menus::Item(*nav, "mnuComp", 1)->isEnabled());
        StartUpSystem();
        nav = BackToNavigation();
        QVERIFY(menus::Item(*nav, "mnuComp", 1)->isEnabled());
    }

    void bothInstancesRunTheLoadHandler() {
        ShellFixture f;
        g.CurrentMainScreenName = "frmQuickInput";
        Screen* hidden = Reg().CreateInstance("frmBegin");
        QVERIFY(!hidden->isVisible());
        QCOMPARE(g.CurrentMainScreenName, std::string("frmBegin"));
        QVERIFY(!Reg().IsLoaded("frmBegin"));
    }
};

TARMELO_TEST_MAIN(NavigationTest)
#include "navigation_test.moc"
