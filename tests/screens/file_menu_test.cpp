// The File menu of every screen: New, Close, Open and the recent files
// replace the project and the screen refreshes itself as its row says; Save
// and Save As; the measurement-exchange files; the diameter-list,
// information and print screens; Page Setup.
#include <QAction>
#include "support/test_main.h"
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/system.h"
#include "files/exchange.h"
#include "files/filecommands.h"
#include "files/savedproject.h"
#include "files/projectfile.h"
#include "files/safewrite.h"
#include "platform/widgets.h"
#include "engine/generator.h"
#include "shell/menubar.h"
#include "shell/menu_table.h"
#include "shell/begin.h"
#include "shell/dialog_exit.h"
#include "shell/project_save.h"
#include "shell/screen.h"
#include "screens/quickinput/duct_overview_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "support/box_user.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/txs_file.h"

using namespace tml;
using tml::menus::Item;
using tml::testing::Choose;
using tml::testing::FlushUnloads;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::Text;

namespace {

using tml::testing::ReadFile;

void SetRecentFiles(std::initializer_list<std::string> files) {
    g.RecentFiles.fill("");
    int i = 0;
    for (const std::string& file : files) g.RecentFiles[i++] = file;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A second project beside the fixture's, saved from the model with another
// length, and the fixture's project open again.
template <class Fixture>
std::string OtherProject(Fixture& f) {
    const std::string other = f.Path("other.seg");
    const Single length = g.Length[20];
    g.Length[20] = 99;
    if (!OpenOrSaveFile(kTrue, other, ".SEG")) qFatal("cannot save the second project");
    g.Length[20] = length;
    if (!OpenProjectFile(f.plant)) qFatal("cannot open the test project again");
    f.ui.clear();
    return other;
}

// The project open as a refused Open must leave it: the file a save would
// write (and so the model the project is) and whether it counts as changed.
struct OpenProjectAsItIs {
    std::string text = ProjectFileTextASaveWrites();
    bool changed = FnProjectChangedSinceNoted();
    bool operator==(const OpenProjectAsItIs&) const = default;
};

// A screen that records what the shared commands run on it, carrying the
// menu bar of the screen it stands for; it shows the project open when it
// is made.
class RecordingScreen final : public Screen {
public:
    explicit RecordingScreen(const std::string& name) : Screen(*FindScreenRow(name)) { NoteShowsCurrentProject(); }
    QStringList calls;

    void upDate() override { calls << "upDate"; }
    void ForgetProject() override { calls << "ForgetProject"; }
    void ShowProject() override {
        // What it shows is the model as the command left it.
        calls << (g.MeasSPh[10] != 0 ? "ShowProject" : "ShowProject(no measured values)");
    }
    void ShowFileName() override { calls << "ShowFileName"; }
};

// The start-up system with a project file of its own in the test's folder
// and a measured value on hood 10.
class ProjectFixture : public ShellFixture {
public:
    ProjectFixture() {
        testing::BuildStartUpSystem();
        SetSettingsFolder(folder().toStdString());
        g.MeasSPh[10] = -1.5f;
        g.Vmeas[10] = 3500;
        plant = Path("plant.seg");
        // Saved as the user's Save writes it: computed with what was typed.
        ComputeWhatTheUserChanged();
        if (!OpenOrSaveFile(kTrue, plant, ".SEG")) qFatal("cannot save the test project");
        g.RecentFiles.fill("");
        g.UnloadScreenOnSwitch = kTrue;
        ui.clear();
    }
    std::string Path(const std::string& name) const { return folder().toStdString() + "/" + name; }

    std::string plant;
};

// The question of every File > New, and the one before New over a changed
// project.
const std::string kDefaultsQuestion =
    "Do you wish to delete the current defaults you may have inputed and restore program defaults for inputs. Is "
    "that okay?";
bool AsksToSave(const testing::ShownMessage& m) { return m.prompt.rfind("Save changes to ", 0) == 0; }

// Types a length for duct `id` into the duct table of the Quick Inputs or
// the schematic screen (there, after picking the duct in its ID list) and
// ends the entry with Enter, as a user does.
void TypeLength(Screen* s, Int id, const QString& text) {
    constexpr int kLengthColumn = 29;
    DuctInputTable* table = nullptr;
    if (auto* quick = qobject_cast<QuickInputScreen*>(s)) table = quick->InputTable();
    if (auto* schematic = qobject_cast<SchematicScreen*>(s)) {
        schematic->cboIDs_Click(QString::number(id));
        table = schematic->InputTable();
    }
    QVERIFY2(table, s->name().c_str());
    platform::Grid* grid = table->grid();
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        if (table->IdOfRow(row) == id) return testing::TypeInCell(grid, row, kLengthColumn, text);
    QFAIL(qPrintable(QString("no row of duct %1").arg(id)));
}

// A ".txs" measurement file of TmMeas: its header, then the duct records of
// a ".TXH" export of the model as it stands.
std::string WriteTxsFile(const std::string& path, const std::string& tag) {
    const std::string text = testing::TxsFileText(path + ".TXH", tag);
    if (text.empty()) qFatal("cannot export");
    return testing::WriteFile(path, text);
}

}  // namespace

class FileMenuTest : public QObject {
    Q_OBJECT
private slots:
    // ---- Open ----

    // The shared open and the layout screen's own: a cancelled dialog and a
    // name of another ending are each told, and the project stays open under
    // its name, so that the next Save writes its own file.
    void aCancelledOpenOrAnotherEndingKeepsTheProject_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("shared open") << "frmDuctInputs";
        QTest::newRow("layout screen's open") << "frmMain";
    }
    void aCancelledOpenOrAnotherEndingKeepsTheProject() {
        QFETCH(QString, screen);
        ProjectFixture f;
        g.CurrentFileName = f.plant;
        Screen* s = ShowAsRunning(screen.toStdString());
        struct Case {
            std::string chosen;
            std::string message;
        };
        const Case cases[] = {{"", "No file selected"},
                              {f.Path("x.txt"), "Must be .SEG ending for file"},
                              {f.Path("plant.seg.bak"), "Must be .SEG ending for file"}};
        for (const Case& c : cases) {
            f.ui.clear();
            g.Length[10] = 77;  // an unsaved change of the open project
            f.ui.openFiles = {c.chosen};
            Choose(s, "mnuFileOpen");
            QCOMPARE(f.ui.openRequests.size(), size_t(1));
            QCOMPARE(f.ui.openRequests[0].filter, std::string("Tarmelo Files (*.seg)|*.seg"));
            // The change was not saved (the question answered Don't save).
            QCOMPARE(f.ui.messages.size(), size_t(2));
            QCOMPARE(f.ui.messages[0].prompt, std::string("Save changes to plant.seg?"));
            QCOMPARE(f.ui.messages[1].prompt, c.message);
            QCOMPARE(f.ui.messages[1].title, std::string("File opening error"));
            QCOMPARE(f.ui.messages[1].style, vbCritical + vbOKOnly);
            QCOMPARE(g.CurrentFileName, f.plant);
            QCOMPARE(g.Length[10], 77.0f);
            if (screen != "frmMain")  // the layout screen's Open captions nothing
                QCOMPARE(Text(s, "mnuFileSave"), QString::fromStdString("Save " + f.plant));
        }
    }

    void aValidOpenReadsTheProjectNamesItAndListsItFirst() {
        ProjectFixture f;
        const std::string upper = f.Path("X.SEG");
        std::filesystem::copy_file(f.plant, upper);
        g.Qdry[10] = 777;
        g.RecentFiles[0] = f.plant;
        Screen* s = ShowAsRunning("frmDuctInputs");
        QVERIFY(!Reg().IsLoaded("frmMeas"));
        f.ui.openFiles = {upper};

        Choose(s, "mnuFileOpen");

        QCOMPARE(f.ui.lastMessage(), "File opened: " + upper);
        QCOMPARE(g.CurrentFileName, upper);
        QVERIFY(g.Qdry[10] != 777.0f);
        QCOMPARE(g.RecentFiles[0], upper);
        QCOMPARE(g.RecentFiles[1], f.plant);
        QCOMPARE(Text(s, "mnuFileSave"), QString::fromStdString("Save " + upper));
        // The open dialog belongs to the measured-values screen, which stays
        // loaded behind the screen in front.
        QVERIFY(Reg().IsLoaded("frmMeas"));
        QVERIFY(!Reg().Find("frmMeas")->isVisible());
        QCOMPARE(FrontName(), std::string("frmDuctInputs"));
    }

    void aProjectThatCannotBeReadIsReportedAndTheOpenProjectStays() {
        ProjectFixture f;
        g.CurrentFileName = f.plant;
        // The hood's airflow as the user typed it, not saved yet.
        g.Qinput[10] = 777;
        const std::string damaged = f.Path("damaged.seg");
        std::ofstream(damaged, std::ios::binary) << "TarmeloVer=,8.23,MaxId=,1001\r\n\"\",\"a\"\r\n";
        Screen* s = ShowAsRunning("frmToggles");
        const OpenProjectAsItIs before;
        QVERIFY(before.changed);
        f.ui.openFiles = {damaged};

        Choose(s, "mnuFileOpen");

        QVERIFY(QString::fromStdString(f.ui.lastMessage()).startsWith("ERROR!"));
        QCOMPARE(g.CurrentFileName, f.plant);
        QCOMPARE(g.Qinput[10], 777.0f);
        QVERIFY(OpenProjectAsItIs() == before);
        QCOMPARE(Text(s, "mnuFileSave"), QString::fromStdString("Save " + f.plant));
    }

    // A project file cut off after a whole record opened before as the
    // ducts it still held, and a File > Save then wrote them over the
    // project. Now it is refused on both roads to it, and Save writes the
    // project open.
    void aProjectCutOffBetweenTwoRecordsIsRefusedAndSaveKeepsTheOpenProject() {
        ProjectFixture f;
        g.CurrentFileName = f.plant;
        const Int inUse = g.NumberOfIdsInUse;
        QCOMPARE(inUse, Int(11));
        // Cut before the record of the device 630 (after that of main 340).
        const std::string whole = ReadFile(f.plant);
        const std::size_t device = whole.find("\"airflow\"\r\n\"ID= \",630,");
        QVERIFY(device != std::string::npos);
        const std::string damaged = f.Path("damaged.seg");
        std::ofstream(damaged, std::ios::binary) << whole.substr(0, device);
        SetRecentFiles({damaged});
        Screen* s = ShowAsRunning("frmFan");
        const OpenProjectAsItIs before;
        QVERIFY(!before.changed);
        for (const char* command : {"mnuFileOpen", "mnuLastFile(0)"}) {
            f.ui.clear();
            f.ui.openFiles = {damaged};
            Choose(s, command);
            QVERIFY(OpenProjectAsItIs() == before);
            QCOMPARE(f.ui.messages.size(), size_t(1));
            QVERIFY2(f.ui.lastMessage().find("The file is damaged: the file ends after the record of duct 340, before "
                                             "the record of duct 639 on line ") != std::string::npos,
                     f.ui.lastMessage().c_str());
            QCOMPARE(g.CurrentFileName, f.plant);
            QCOMPARE(g.NumberOfIdsInUse, inUse);
            QCOMPARE(Text(s, "mnuFileSave"), QString::fromStdString("Save " + f.plant));
        }
        Choose(s, "mnuFileSave");
        QCOMPARE(f.ui.lastMessage(), "File saved: " + f.plant);
        const std::string saved = ReadFile(f.plant);
        int records = 0;
        for (std::size_t at = saved.find("\"airflow\""); at != std::string::npos; at = saved.find("\"airflow\"", at + 1))
            ++records;
        QCOMPARE(records, 11);
    }

    // A device line naming a hood, or the fan in a free slot, had opened as
    // another project (the device dropped with its known values, the fan
    // taken as a device). Both are refused on both roads to a file, and the
    // project open stays with its device.
    void aDeviceLineNamingAHoodOrTheFanIsRefused() {
        struct Case {
            const char* from;
            const char* to;
            std::string says;
        };
        const Case cases[] = {
            {"\r\n1,630,", "\r\n1,10,",
             "The file is damaged: an air-cleaning device names duct 10, a hood end: no duct upstream of it feeds a "
             "device on line 28."},
            {"\r\n6,0,", "\r\n6,640,",
             "The file is damaged: an air-cleaning device names duct 640: the fan and its inlet and outlet ducts "
             "(639, 640, 641) are never devices on line 33."},
        };
        for (const Case& c : cases) {
            ProjectFixture f;
            g.CurrentFileName = f.plant;
            std::string text = ReadFile(f.plant);
            const std::size_t at = text.find(c.from);
            QVERIFY2(at != std::string::npos, c.from);
            text.replace(at, std::string(c.from).size(), c.to);
            const std::string damaged = f.Path("damaged.seg");
            std::ofstream(damaged, std::ios::binary) << text;
            SetRecentFiles({damaged});
            Screen* s = ShowAsRunning("frmAirCleaner");
            const OpenProjectAsItIs before;
            QVERIFY(!before.changed);
            for (const char* command : {"mnuFileOpen", "mnuLastFile(0)"}) {
                f.ui.clear();
                f.ui.openFiles = {damaged};
                Choose(s, command);
                QVERIFY(OpenProjectAsItIs() == before);
                QCOMPARE(f.ui.messages.size(), size_t(1));
                QVERIFY2(f.ui.lastMessage().find(c.says) != std::string::npos, f.ui.lastMessage().c_str());
                QCOMPARE(g.CurrentFileName, f.plant);
                QCOMPARE(g.NumberOfAirCleaners, Int(1));
                QVERIFY(g.AirCleanerNo[630] >= 1);
                QCOMPARE(g.AirCleanerNo[kFanId], Int(0));
            }
        }
    }

    // Every kind of project opened from its file stays as it was when a file
    // cut off before its last record is refused, on both roads to a file:
    // the refused read's ducts and values do not stay behind, and the screen
    // showing the project again after the refusal changes nothing.
    void aRefusedOpenLeavesEveryKindOfProjectAsItWas() {
        for (const testing::ProjectKind& k : testing::ProjectKinds()) {
            ProjectFixture f;
            const std::string path = testing::SaveProjectKind(k, f.folder().toStdString());
            QVERIFY2(OpenProjectFile(path), k.name);
            const std::string whole = ReadFile(path);
            const std::size_t last = whole.rfind("\"airflow\"\r\n\"ID= \",");
            QVERIFY2(last != std::string::npos, k.name);
            const std::string damaged = f.Path("damaged.seg");
            std::ofstream(damaged, std::ios::binary) << whole.substr(0, last);
            SetRecentFiles({damaged});
            Screen* s = ShowAsRunning("frmToggles");
            const OpenProjectAsItIs before;
            QVERIFY2(!before.changed, k.name);
            for (const char* command : {"mnuFileOpen", "mnuLastFile(0)"}) {
                f.ui.clear();
                f.ui.openFiles = {damaged};
                Choose(s, command);
                ComputeWhatTheUserChanged();  // as the command ends
                QVERIFY2(f.ui.lastMessage().find("The file is damaged: the file ends after the record of duct ") !=
                             std::string::npos,
                         (std::string(k.name) + ": " + f.ui.lastMessage()).c_str());
                QVERIFY2(OpenProjectAsItIs() == before, (std::string(k.name) + ", " + command).c_str());
                QCOMPARE(g.CurrentFileName, path);
            }
        }
    }

    // A project whose recompute does not settle opens with the results its
    // file holds; a refused Open keeps them, and the screen that shows the
    // project after the refusal does not run its passes on from there.
    void aRefusedOpenKeepsTheResultsOfAProjectThatDoesNotSettle() {
        ProjectFixture f;
        const std::string path = f.Path("cycling.seg");
        std::filesystem::copy_file(TARMELO_TEST_PROJECTS "/reopen/obsxrun_devline_630_to_225.seg", path);
        QVERIFY(OpenProjectFile(path));
        QVERIFY(FnRecomputeDidNotSettle());
        const std::string damaged = f.Path("damaged.seg");
        std::ofstream(damaged, std::ios::binary) << "TarmeloVer=,8.23,MaxId=,1001\r\n\"\",\"a\"\r\n";
        SetRecentFiles({damaged});
        for (const char* screen : {"frmToggles", "frmFan", "frmQuickInput"}) {
            Screen* s = ShowAsRunning(screen);
            const OpenProjectAsItIs before;
            QVERIFY2(!before.changed, screen);
            for (const char* command : {"mnuFileOpen", "mnuLastFile(0)"}) {
                f.ui.clear();
                f.ui.openFiles = {damaged};
                Choose(s, command);
                ComputeWhatTheUserChanged();  // as the command ends
                QVERIFY2(QString::fromStdString(f.ui.lastMessage()).startsWith("ERROR!"), f.ui.lastMessage().c_str());
                QVERIFY2(OpenProjectAsItIs() == before, (std::string(screen) + ", " + command).c_str());
                QCOMPARE(g.CurrentFileName, path);
            }
        }
    }

    // ---- A changed project before another replaces it ----

    // Open and a recent file ask before they replace a project the user
    // changed: Save writes it first, Don't save sets it aside, Cancel
    // leaves everything as it was.
    void openAsksToSaveAChangedProject() {
        struct Case {
            int answer;
            bool saved, opened;
        };
        const Case cases[] = {{vbYes, true, true}, {vbNo, false, true}, {vbCancel, false, false}};
        for (const char* command : {"mnuFileOpen", "mnuLastFile(0)"})
            for (const Case& c : cases) {
                ProjectFixture f;
                const std::string other = OtherProject(f);
                SetRecentFiles({other});
                g.CurrentId = 20;
                auto* s = static_cast<DuctOverviewScreen*>(ShowAsRunning("frmDuctInputs"));
                const std::string before = ReadFile(f.plant);
                testing::EnterInBox(s->txtRunVar(DuctOverviewScreen::kLengthBox), "37");
                QCOMPARE(g.Length[20], 37.0f);
                f.ui.clear();
                f.ui.answers = {c.answer};
                f.ui.openFiles = {other};
                Choose(s, command);
                const QString where = QString("%1, answer %2").arg(command).arg(c.answer);
                QVERIFY2(!f.ui.messages.empty(), qPrintable(where));
                QCOMPARE(f.ui.messages[0].prompt, std::string("Save changes to plant.seg?"));
                QCOMPARE(f.ui.messages[0].style, vbSaveDontSaveCancel + vbQuestion);
                QVERIFY2((g.CurrentFileName == other) == c.opened, qPrintable(where));
                QVERIFY2((ReadFile(f.plant) != before) == c.saved, qPrintable(where));
                if (!c.opened) {
                    QCOMPARE(g.Length[20], 37.0f);
                    QVERIFY(f.ui.openRequests.empty());  // nothing was asked for after Cancel
                }
                if (c.saved) {
                    QVERIFY(OpenProjectFile(f.plant));
                    QCOMPARE(g.Length[20], 37.0f);
                }
            }
    }

    // Opening, saving, a recompute or a visit to another screen change
    // nothing the file holds: no question.
    void noQuestionWithoutAChange() {
        ProjectFixture f;
        const std::string other = OtherProject(f);
        QVERIFY(OpenProjectFile(f.plant));
        Screen* s = ShowAsRunning("frmBegin");
        for (const char* name : {"frmFan", "frmGetAirflow", "frmEstimateQ", "frmInfoOnSystem", "frmQuickInput"}) {
            SwitchForms(s, name);
            s = Reg().Find(name);
            QVERIFY(s);
        }
        ComputeSystem();
        f.ui.clear();
        f.ui.openFiles = {other};
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, other);
        QVERIFY2(f.ui.messages.empty() || f.ui.messages[0].prompt.rfind("Save changes", 0) != 0,
                 f.ui.messages[0].prompt.c_str());

        // A change saved is no change either.
        g.CurrentId = 20;
        SwitchForms(s, "frmDuctInputs");
        auto* overview = static_cast<DuctOverviewScreen*>(Reg().Find("frmDuctInputs"));
        testing::EnterInBox(overview->txtRunVar(DuctOverviewScreen::kLengthBox), "41");
        Choose(overview, "mnuFileSave");
        f.ui.clear();
        f.ui.openFiles = {f.plant};
        Choose(overview, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, f.plant);
        QVERIFY2(f.ui.messages.empty() || f.ui.messages[0].prompt.rfind("Save changes", 0) != 0,
                 f.ui.messages[0].prompt.c_str());
    }

    // A changed project without a file of its own is saved under a name the
    // user gives, or not at all when the user cancels that too.
    void aChangedUnnamedProjectIsSavedAs() {
        ProjectFixture f;
        const std::string other = OtherProject(f);
        g.CurrentFileName = kUnsavedFileName;
        NoteProjectMatchesItsFile();
        g.CurrentId = 20;
        auto* s = static_cast<DuctOverviewScreen*>(ShowAsRunning("frmDuctInputs"));
        testing::EnterInBox(s->txtRunVar(DuctOverviewScreen::kLengthBox), "37");
        // Save, then the save dialog cancelled: nothing is opened.
        f.ui.clear();
        f.ui.answers = {vbYes};
        f.ui.saveFiles = {""};
        f.ui.openFiles = {other};
        Choose(s, "mnuFileOpen");
        QCOMPARE(f.ui.messages[0].prompt, std::string("Save changes to tempvent.seg?"));
        QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
        QCOMPARE(g.Length[20], 37.0f);
        // Save under a name: written there, then the other project opens.
        const std::string named = f.Path("named.seg");
        f.ui.clear();
        f.ui.answers = {vbYes};
        f.ui.saveFiles = {named};
        f.ui.openFiles = {other};
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, other);
        QVERIFY(OpenProjectFile(named));
        QCOMPARE(g.Length[20], 37.0f);
    }

    // ---- New and Close ----

    void newAnsweredNoKeepsTheDuctsAndClearsTheMeasuredValues() {
        for (const char* command : {"mnuFileNew", "mnuFileClose"}) {
            ProjectFixture f;
            g.CurrentFileName = f.plant;
            g.Vt[0] = 4321;  // a default the user changed
            g.DiameterListFileName = f.Path("list.dia");
            Screen* s = ShowAsRunning("frmFhood");
            // The changed default is not saved, and kept.
            f.ui.answers = {vbNo, vbNo};

            Choose(s, command);

            QCOMPARE(f.ui.messages.size(), size_t(2));
            QCOMPARE(f.ui.messages[0].prompt, std::string("Save changes to plant.seg?"));
            QCOMPARE(f.ui.messages[1].prompt, kDefaultsQuestion);
            QCOMPARE(f.ui.messages[1].style, vbYesNo + vbQuestion);
            QCOMPARE(g.CurrentFileName, std::string("tempvent.seg"));
            QCOMPARE(g.IdInUse[10], kTrue);
            QCOMPARE(g.IdInUse[40], kTrue);
            QCOMPARE(g.Vt[0], 4321.0f);
            QCOMPARE(g.MeasSPh[10], 0.0f);
            QCOMPARE(g.Vmeas[10], 0.0f);
            QCOMPARE(g.DiameterListFileName, std::string());
            QCOMPARE(FrontName(), std::string("frmFhood"));
        }
    }

    // New over a changed project asks first, as Open does: Save writes the
    // project before New renames it and clears its measured values, Don't
    // save goes on to New's own question, Cancel leaves the project, its
    // name and its file as they were.
    void newAsksToSaveAChangedProject() {
        struct Case {
            int answer;
            bool saved, renewed;
        };
        const Case cases[] = {{vbYes, true, true}, {vbNo, false, true}, {vbCancel, false, false}};
        for (const char* screen : {"frmQuickInput", "frmDrawing"})
            for (const Case& c : cases) {
                const QString where = QString("%1, answer %2").arg(screen).arg(c.answer);
                ProjectFixture f;
                g.CurrentFileName = f.plant;
                g.CurrentId = 20;
                Screen* s = ShowAsRunning(screen);
                const std::string before = ReadFile(f.plant);
                TypeLength(s, 20, "37");
                QCOMPARE(g.Length[20], 37.0f);
                f.ui.clear();
                // Save is told in a message of its own ("File saved: ").
                f.ui.answers = {c.answer, vbNo};
                if (c.saved) f.ui.answers = {vbYes, vbOK, vbNo};

                Choose(s, "mnuFileNew");

                QVERIFY2(!f.ui.messages.empty(), qPrintable(where));
                QCOMPARE(f.ui.messages[0].prompt, std::string("Save changes to plant.seg?"));
                QCOMPARE(f.ui.messages[0].style, vbSaveDontSaveCancel + vbQuestion);
                QVERIFY2((ReadFile(f.plant) != before) == c.saved, qPrintable(where));
                QVERIFY2((f.ui.lastMessage() == kDefaultsQuestion) == c.renewed, qPrintable(where));
                QCOMPARE(g.CurrentFileName, c.renewed ? std::string(kUnsavedFileName) : f.plant);
                QCOMPARE(g.MeasSPh[10], c.renewed ? 0.0f : -1.5f);
                QCOMPARE(g.Length[20], 37.0f);  // New keeps the ducts, Cancel the project
                QCOMPARE(FrontName(), std::string(screen));
                if (c.saved) {
                    QVERIFY(OpenProjectFile(f.plant));
                    QCOMPARE(g.Length[20], 37.0f);
                    QCOMPARE(g.MeasSPh[10], -1.5f);
                }
            }
    }

    // A changed project without a file of its own is saved under a name the
    // user gives before New; a cancelled Save As is a cancelled New.
    void newSavesAChangedUnnamedProjectAs() {
        for (const char* screen : {"frmQuickInput", "frmDrawing"}) {
            ProjectFixture f;
            g.CurrentFileName = kUnsavedFileName;
            NoteProjectMatchesItsFile();
            g.CurrentId = 20;
            Screen* s = ShowAsRunning(screen);
            TypeLength(s, 20, "37");
            const std::string named = f.Path("named.seg");

            f.ui.clear();
            f.ui.answers = {vbYes, vbNo};
            f.ui.saveFiles = {""};
            Choose(s, "mnuFileNew");
            QCOMPARE(f.ui.messages.size(), size_t(1));
            QCOMPARE(f.ui.messages[0].prompt, std::string("Save changes to tempvent.seg?"));
            QCOMPARE(f.ui.saveRequests.size(), size_t(1));
            QVERIFY(!Exists(named));
            QCOMPARE(g.MeasSPh[10], -1.5f);  // no New
            QCOMPARE(g.Length[20], 37.0f);

            f.ui.clear();
            f.ui.answers = {vbYes, vbOK, vbNo};
            f.ui.saveFiles = {named};
            Choose(s, "mnuFileNew");
            QCOMPARE(f.ui.lastMessage(), kDefaultsQuestion);
            QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
            QCOMPARE(g.MeasSPh[10], 0.0f);
            QVERIFY(OpenProjectFile(named));
            QCOMPARE(g.Length[20], 37.0f);
            QCOMPARE(g.MeasSPh[10], -1.5f);
        }
    }

    // New over a project unchanged since it was opened or saved asks only
    // its own question, and the project it starts counts as unchanged: the
    // next Open asks nothing until the user changes something.
    void noQuestionBeforeOrAfterNewWithoutAChange() {
        ProjectFixture f;
        const std::string other = OtherProject(f);
        g.CurrentId = 20;
        Screen* s = ShowAsRunning("frmQuickInput");
        f.ui.answers = {vbNo};
        Choose(s, "mnuFileNew");
        QCOMPARE(f.ui.messages.size(), size_t(1));
        QCOMPARE(f.ui.messages[0].prompt, kDefaultsQuestion);
        QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));

        f.ui.clear();
        f.ui.openFiles = {other};
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, other);
        for (const auto& m : f.ui.messages) QVERIFY2(!AsksToSave(m), m.prompt.c_str());

        // A change after New is asked about, under the new project's name.
        f.ui.answers = {vbNo};
        Choose(s, "mnuFileNew");
        TypeLength(s, 20, "41");
        f.ui.clear();
        f.ui.answers = {vbCancel};
        f.ui.openFiles = {f.plant};
        Choose(s, "mnuFileOpen");
        QCOMPARE(f.ui.messages.size(), size_t(1));
        QCOMPARE(f.ui.messages[0].prompt, std::string("Save changes to tempvent.seg?"));
        QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
        QCOMPARE(g.Length[20], 41.0f);
    }

    void newOnTheLayoutScreenBuildsAFourBranchSystem() {
        struct Case {
            int answer;
            float vt0;  // the default target velocity afterwards
        };
        for (const Case& c : {Case{vbNo, 4321.0f}, Case{vbYes, -1}}) {
            ProjectFixture f;
            Int six = 6;
            CreateStraightLineSystem(six, 0, kTrue);
            QCOMPARE(g.IdInUse[60], kTrue);
            SetProgramDefaults();
            const float programVt0 = g.Vt[0];
            g.Vt[0] = 4321;
            g.CurrentFileName = f.plant;
            RecordingScreen layout("frmMain");
            const std::string before = ReadFile(f.plant);
            f.ui.answers = {vbNo, c.answer};  // the six-hood system not saved

            Choose(&layout, "mnuFileNew");

            QCOMPARE(f.ui.messages.at(0).prompt, std::string("Save changes to plant.seg?"));
            QCOMPARE(f.ui.messages.at(1).prompt, kDefaultsQuestion);
            QCOMPARE(ReadFile(f.plant), before);

            QCOMPARE(g.IdInUse[60], kFalse);
            for (Int id : {10, 20, 30, 40, 140, 240, 340, 639, 640, 641}) QCOMPARE(g.IdInUse[id], kTrue);
            QCOMPARE(g.Vt[0], c.vt0 < 0 ? programVt0 : c.vt0);
            QCOMPARE(g.CurrentFileName, std::string("tempvent.seg"));
            QVERIFY(g.Vint[10] > 0);  // computed
            QCOMPARE(layout.calls, QStringList({"ForgetProject", "ShowProject(no measured values)"}));
        }
    }

    // ---- Each screen's refresh ----

    void eachScreenShowsTheProjectItOpensOrStarts() {
        // Whatever the screen, New, Open, Close and a recent file leave it
        // showing the project now open, nothing of the one before; what the
        // screens still differ in follows (the exit dialog's file name).
        struct Case {
            const char* screen;
            const char* command;
            QStringList calls;
        };
        const QStringList opened = {"ForgetProject", "ShowProject"};
        // New keeps the ducts but not the measured values.
        const QStringList started = {"ForgetProject", "ShowProject(no measured values)"};
        const Case cases[] = {
            {"frmFan", "mnuFileNew", started},
            {"frmFan", "mnuFileOpen", opened},
            {"frmFan", "mnuLastFile(0)", opened},
            {"frmFan", "mnuFileClose", started},
            {"frmInfoOnSystem", "mnuFileOpen", opened},
            {"frmMeas", "mnuFileNew", started},
            {"frmMeas", "mnuLastFile(0)", opened},
            {"frmMeasDataAcquisition", "mnuFileNew", started},
            {"frmMeasDataAcquisition", "mnuFileOpen", opened},
            {"frmMeasDataProblems", "mnuFileNew", started},
            {"frmMeasDataProblems", "mnuFileOpen", opened},
            {"frmPrinting", "mnuFileOpen", opened},
            {"frmPrinting", "mnuLastFile(0)", opened},
            {"frmQuickInput", "mnuFileOpen", opened},
            {"frmDrawing", "mnuFileNew", started},
            {"frmDrawing", "mnuLastFile(0)", opened},
            {"frmBegin", "mnuFileOpen", opened},
            {"frmAirCleaner", "mnuFileOpen", opened},
            {"frmComment", "mnuFileNew", started},
            {"frmMain", "mnuFileOpen", opened},
            {"frmMain", "mnuLastFile(0)", opened},
            {"frmDialogExit", "mnuFileOpen", opened + QStringList{"ShowFileName"}},
            {"frmFelbows", "mnuFileOpen", opened},
        };
        for (const Case& c : cases) {
            ProjectFixture f;
            g.RecentFiles[0] = f.plant;
            g.CurrentFileName = "tempvent.seg";
            RecordingScreen s(c.screen);
            f.ui.openFiles = {f.plant};
            f.ui.answers = {vbNo};
            Choose(&s, c.command);
            QVERIFY2(s.calls == c.calls, (std::string(c.screen) + " " + c.command + ": " +
                                          s.calls.join(", ").toStdString())
                                             .c_str());
            if (std::string(c.command) != "mnuFileNew" && std::string(c.command) != "mnuFileClose")
                QCOMPARE(g.CurrentFileName, f.plant);
        }
    }

    void theNavigationScreenClearsItsMarksAfterAnOpenAndShowsTheFileSavedAs() {
        ProjectFixture f;
        g.ShowGettingStarted = kFalse;
        g.NavigationDone[7] = kTrue;
        auto* nav = static_cast<NavigationScreen*>(ShowAsRunning("frmBegin"));
        f.ui.openFiles = {f.plant};
        Choose(nav, "mnuFileOpen");
        QCOMPARE(g.NavigationDone[7], kFalse);
        QCOMPARE(nav->cmdStartChoices(7)->text(), QString("Airflow requirements"));
        QCOMPARE(nav->lblFileName()->text(), QString("(plant.seg) now open"));

        const std::string line5 = f.Path("line5.seg");
        f.ui.saveFiles = {line5};
        Choose(nav, "mnuFileSaveAs");
        QCOMPARE(nav->lblFileName()->text(), QString::fromStdString("(" + line5 + ") now open"));
    }

    void openingKeepsTheMeasuredValuesTheProjectFileHolds() {
        // The comparison screen's Open once cleared them after the read: the
        // values the file holds were lost.
        for (const char* screen : {"frmMeasDataProblems", "frmFhood"}) {
            ProjectFixture f;
            g.MeasSPh[10] = 0;
            RecordingScreen s(screen);
            f.ui.openFiles = {f.plant};
            Choose(&s, "mnuFileOpen");
            QCOMPARE(g.MeasSPh[10], -1.5f);
            QCOMPARE(g.Vmeas[10], 3500.0f);
        }
    }

    void theMeasuredValueScreensStopDerivingCorrectionsBeforeNewAndOpen() {
        struct Case {
            const char* screen;
            const char* command;
            Flag after;
        };
        // Any other screen's New ends it too: New clears the readings the
        // derivation reads.
        const Case cases[] = {{"frmMeas", "mnuFileNew", kFalse},
                              {"frmMeasDataAcquisition", "mnuFileOpen", kFalse},
                              {"frmFhood", "mnuFileNew", kFalse}};
        for (const Case& c : cases) {
            ProjectFixture f;
            RecordingScreen s(c.screen);
            g.ComputeFcorrNow = kTrue;
            f.ui.openFiles = {""};
            // The switch changed is not saved; New keeps the settings in memory.
            f.ui.answers = {vbNo, vbNo};
            Choose(&s, c.command);
            QCOMPARE(g.ComputeFcorrNow, c.after);
        }
    }

    void recentFileGuardsOfTheNavigationAndInformationScreens() {
        ProjectFixture f;
        const std::string gone = f.Path("gone.seg");
        const std::string other = f.Path("plant.bak");
        std::filesystem::copy_file(f.plant, other);
        g.CurrentFileName = "tempvent.seg";
        SetRecentFiles({gone, f.plant});

        // The navigation screen opens only a file that exists, and then
        // tidies its recent-file items all the same.
        RecordingScreen begin("frmBegin");
        Choose(&begin, "mnuLastFile(0)");
        QCOMPARE(g.CurrentFileName, std::string("tempvent.seg"));
        QVERIFY(begin.calls.isEmpty());
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(g.RecentFiles[0], f.plant);
        QCOMPARE(Text(&begin, "mnuLastFile(0)"), QString::fromStdString("open " + f.plant));

        // The information screen opens project files only.
        SetRecentFiles({other});
        RecordingScreen info("frmInfoOnSystem");
        Choose(&info, "mnuLastFile(0)");
        QCOMPARE(g.CurrentFileName, std::string("tempvent.seg"));
        QVERIFY(info.calls.isEmpty());
    }

    void aRecentFileThatCannotBeReadKeepsTheOpenProject() {
        ProjectFixture f;
        g.CurrentFileName = f.plant;
        // The hood's airflow as the user typed it, not saved yet; the
        // user's entry ends with the recompute.
        g.Qinput[10] = 777;
        ComputeWhatTheUserChanged();
        g.RecentFiles[0] = f.Path("gone.seg");
        RecordingScreen s("frmQuickInput");
        const OpenProjectAsItIs before;
        QVERIFY(before.changed);
        Choose(&s, "mnuLastFile(0)");
        QVERIFY(QString::fromStdString(f.ui.lastMessage()).startsWith("ERROR!"));
        QCOMPARE(g.CurrentFileName, f.plant);
        QCOMPARE(g.Qinput[10], 777.0f);
        QVERIFY(OpenProjectAsItIs() == before);
    }

    // ---- Save and Save As ----

    void saveWithANameWritesWithoutADialog() {
        ProjectFixture f;
        std::filesystem::remove(f.plant);
        g.CurrentFileName = f.plant;
        g.FileSaved = kFalse;
        Screen* s = ShowAsRunning("frmFan");
        Choose(s, "mnuFileSave");
        QVERIFY(f.ui.saveRequests.empty());
        QVERIFY(Exists(f.plant));
        QCOMPARE(g.FileSaved, kTrue);
        QCOMPARE(f.ui.lastMessage(), "File saved: " + f.plant);
        QCOMPARE(g.RecentFiles[0], f.plant);
    }

    // The project never saved is saved through Save As, proposed as
    // "tempvent.seg" in the documents folder, on each road a user takes: the
    // File menu's Save (Ctrl+S), the navigation screen's "Save file" and the
    // exit dialog's "Save, then exit". Nothing lands in the folder the
    // program was started from, and the message names the whole path.
    void saveOfTheUnsavedProjectGoesThroughSaveAsInTheDocumentsFolder_data() {
        QTest::addColumn<int>("road");
        QTest::newRow("File > Save") << 0;
        QTest::newRow("navigation Save file") << 1;
        QTest::newRow("exit dialog Save, then exit") << 2;
    }
    void saveOfTheUnsavedProjectGoesThroughSaveAsInTheDocumentsFolder() {
        QFETCH(int, road);
        for (bool cancelled : {true, false}) {
            ProjectFixture f;
            std::filesystem::remove(f.plant);
            g.CurrentFileName = kUnsavedFileName;
            g.FileSaved = kFalse;
            const std::string chosen = f.Path("line1.seg");
            if (!cancelled) f.ui.saveFiles = {chosen};
            switch (road) {
                case 0: Choose(ShowAsRunning("frmFan"), "mnuFileSave"); break;
                case 1: {
                    g.ShowGettingStarted = kFalse;
                    auto* nav = qobject_cast<NavigationScreen*>(ShowAsRunning("frmBegin"));
                    QTest::mouseClick(nav->cmdStartChoices(15), Qt::LeftButton);
                    break;
                }
                case 2: {
                    SwitchForms(ShowAsRunning("frmFan"), "frmDialogExit");
                    auto* d = qobject_cast<DialogExit*>(Reg().Find("frmDialogExit"));
                    QTest::mouseClick(d->cmdSave(), Qt::LeftButton);
                    break;
                }
            }
            QCOMPARE(f.ui.saveRequests.size(), size_t(1));
            QCOMPARE(f.ui.saveRequests[0].fileName, std::string("tempvent.seg"));
            QCOMPARE(f.ui.saveRequests[0].initialDir, DocumentsFolder());
            QVERIFY(!Exists(f.Path("tempvent.seg")));
            if (cancelled) {
                QVERIFY(f.ui.messages.empty());
                QCOMPARE(g.FileSaved, kFalse);
                QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
                if (road == 2) QCOMPARE(FrontName(), std::string("frmFan"));  // still running, nothing lost
                continue;
            }
            QVERIFY(Exists(chosen));
            QCOMPARE(g.FileSaved, kTrue);
            QCOMPARE(g.CurrentFileName, chosen);
            QCOMPARE(f.ui.messages.front().prompt, "File saved: " + chosen);
        }
    }

    void theSavedMessageNamesTheWholePath() {
        // A project named relative to the current folder is reported with
        // the folder it was written in.
        ProjectFixture f;
        g.CurrentFileName = "relative.seg";
        Choose(ShowAsRunning("frmFan"), "mnuFileSave");
        QVERIFY(Exists(f.Path("relative.seg")));
        QCOMPARE(QString::fromStdString(f.ui.lastMessage()),
                 "File saved: " + QDir(f.folder()).absoluteFilePath("relative.seg"));
    }

    void saveWithoutANameGoesThroughSaveAs() {
        ProjectFixture f;
        g.CurrentFileName = "";
        const std::string chosen = f.Path("new.seg");
        f.ui.saveFiles = {chosen};
        Screen* s = ShowAsRunning("frmToggles");
        Choose(s, "mnuFileSave");
        QCOMPARE(f.ui.saveRequests.size(), size_t(1));
        QCOMPARE(f.ui.saveRequests[0].filter, std::string("Tarmelo Files (*.seg)|*.seg"));
        QVERIFY(Exists(chosen));
        QCOMPARE(g.CurrentFileName, chosen);
        QCOMPARE(Text(s, "mnuFileSave"), QString::fromStdString("Save " + chosen));
    }

    // On every screen that offers it, File > Save As writes what File > Save
    // writes, the project as it stands, and leaves the project as it was: a
    // main whose only upstream duct enters it as a branch stays so, in the
    // file and in the model.
    void saveAsOnEveryScreenWritesTheProjectAsItStands() {
        ProjectFixture f;
        testing::ProjectKindNamed("main left with a sole branch").build();
        Int main = 0;
        for (Int id = 1; id <= kMaxDuctId && main == 0; ++id)
            if (g.IdInUse[id] && g.UPcoll[id] == 0 && (g.UPb1[id] > 0) != (g.UPb2[id] > 0)) main = id;
        QVERIFY(main != 0);
        const Int branch = std::max(g.UPb1[main], g.UPb2[main]);
        g.CurrentFileName = f.Path("sole.seg");
        QVERIFY(OpenOrSaveFile(kTrue, g.CurrentFileName, ".SEG"));
        const std::string saved = ReadFile(g.CurrentFileName);
        int screens = 0;
        for (const auto& row : menus::MenuRows()) {
            Screen* s = ShowAsRunning(row.name);
            QAction* saveAs = Item(*s, "mnuFileSaveAs");
            // The project information screen stores the date its box shows
            // as the user's entry, which every save commits first.
            if (saveAs != nullptr && saveAs->isVisible() && std::string(row.name) != "frmInfoOnSystem") {
                ++screens;
                const std::string target = f.Path(std::string(row.name) + ".seg");
                f.ui.clear();
                f.ui.saveFiles = {target};
                Choose(s, "mnuFileSaveAs");
                QVERIFY2(g.CurrentFileName == target, row.name);
                QVERIFY2(g.UPcoll[main] == 0 && std::max(g.UPb1[main], g.UPb2[main]) == branch, row.name);
                QVERIFY2(testing::ProjectFileDifference(ReadFile(target), saved).empty(),
                         qPrintable(QString::fromStdString(row.name + (": " + testing::ProjectFileDifference(ReadFile(target), saved)))));
                QVERIFY2(testing::ProjectFileDifference(ProjectFileTextASaveWrites(), saved).empty(), row.name);
                QVERIFY2(!FnProjectChangedSinceNoted(), row.name);
            }
            Reg().UnloadAll();
            FlushUnloads();
        }
        QVERIFY(screens > 10);
    }

    void saveAsAddsTheProjectExtensionToANameTypedWithoutIt() {
        ProjectFixture f;
        g.CurrentFileName = f.plant;
        f.ui.saveFiles = {f.Path("line2")};
        Screen* s = ShowAsRunning("frmFhood");
        Choose(s, "mnuFileSaveAs");
        QCOMPARE(f.ui.saveRequests[0].fileName, f.plant);  // proposed under the current name
        QVERIFY(Exists(f.Path("line2.seg")));
        QVERIFY(!Exists(f.Path("line2")));
        QCOMPARE(g.CurrentFileName, f.Path("line2.seg"));
        QCOMPARE(Text(s, "mnuFileSave"), QString::fromStdString("Save " + f.Path("line2.seg")));
    }

    void anExistingFileIsReplacedOnlyAfterTheOverwriteQuestion() {
        struct Case {
            std::string typed;  // as the user types it into the dialog
            bool replace;
        };
        for (const Case& c : {Case{"old.seg", false}, Case{"old.seg", true}, Case{"old", false}, Case{"old", true}}) {
            ProjectFixture f;
            const std::string old = f.Path("old.seg");
            std::ofstream(old, std::ios::binary) << "kept";
            g.CurrentFileName = f.plant;
            f.ui.saveFiles = {f.Path(c.typed)};
            // The dialog asks about the name it returns; the program asks
            // about the file it would write when that is another one.
            if (c.typed == "old.seg")
                f.ui.overwriteAnswers = {c.replace};
            else
                f.ui.answers = {c.replace ? vbYes : vbNo};
            Choose(ShowAsRunning("frmFan"), "mnuFileSaveAs");

            QCOMPARE(f.ui.saveRequests[0].confirmOverwrite, true);
            if (c.typed == "old.seg") {
                QCOMPARE(f.ui.overwriteQuestions.size(), size_t(1));
            } else {
                QVERIFY(f.ui.overwriteQuestions.empty());
                QCOMPARE(f.ui.messages.at(0).prompt, old + " already exists.\r\nDo you want to replace it?");
            }
            QCOMPARE(ReadFile(old) == "kept", !c.replace);
            QCOMPARE(g.CurrentFileName, c.replace ? old : f.plant);
        }
    }

    void twoProjectsSavedAsInOneRunAreBothRecentFiles() {
        ProjectFixture f;
        g.RecentFiles.fill("");
        Screen* s = ShowAsRunning("frmQuickInput");
        const std::string first = f.Path("line1.seg"), second = f.Path("line2.seg");
        f.ui.saveFiles = {first};
        Choose(s, "mnuFileSaveAs");
        f.ui.saveFiles = {second};
        Choose(s, "mnuFileSaveAs");
        QCOMPARE(g.RecentFiles[0], second);
        QCOMPARE(g.RecentFiles[1], first);
        // The menu offers the other project; the one open is saved by Save.
        QCOMPARE(Text(s, "mnuLastFile(0)"), QString::fromStdString("open " + first));
        QVERIFY(Item(*s, "mnuLastFile(0)")->isVisible());
        QVERIFY(!Item(*s, "mnuLastFile(1)")->isVisible());
        // The item opens what it names.
        Choose(s, "mnuLastFile(0)");
        QCOMPARE(g.CurrentFileName, first);
        QCOMPARE(Text(s, "mnuLastFile(0)"), QString::fromStdString("open " + second));
    }

    void aRecentFileItemOpensTheFileItsCaptionNames() {
        // The schematic captions its items at every redraw, the others from
        // their File-menu captions: on each, A then B opened through File >
        // Open, the menu offers A (B is open) and its item opens A; with only
        // the open project listed, no item is offered.
        for (const char* name : {"frmDrawing", "frmQuickInput", "frmFan"}) {
            ProjectFixture f;
            const std::string a = f.Path("A.seg"), b = f.Path("B.seg");
            g.Length[20] = 51;
            QVERIFY(OpenOrSaveFile(kTrue, a, ".SEG"));
            g.Length[20] = 52;
            QVERIFY(OpenOrSaveFile(kTrue, b, ".SEG"));
            g.RecentFiles.fill("");
            g.CurrentFileName = kUnsavedFileName;
            NoteProjectMatchesItsFile();
            Screen* s = ShowAsRunning(name);

            f.ui.openFiles = {a};
            testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileOpen"});
            QCOMPARE(g.CurrentFileName, a);
            for (int i = 0; i < 3; ++i)
                if (QAction* item = Item(*s, "mnuLastFile", i)) QVERIFY2(!item->isVisible(), name);

            f.ui.openFiles = {b};
            testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileOpen"});
            QCOMPARE(g.CurrentFileName, b);
            QCOMPARE(g.Length[20], 52.0f);
            QCOMPARE(Text(s, "mnuLastFile(0)"), QString::fromStdString("open " + a));
            QVERIFY2(!Item(*s, "mnuLastFile(1)")->isVisible(), name);

            f.ui.clear();
            testing::ChooseFromMenuBar(s, {"mnuFile", "mnuLastFile(0)"});
            QCOMPARE(g.CurrentFileName, a);
            QCOMPARE(g.Length[20], 51.0f);
            QCOMPARE(f.ui.lastMessage(), "File opened: " + a);
            QCOMPARE(Text(s, "mnuLastFile(0)"), QString::fromStdString("open " + b));
            testing::ChooseFromMenuBar(s, {"mnuFile", "mnuLastFile(0)"});
            QCOMPARE(g.CurrentFileName, b);
            QCOMPARE(g.Length[20], 52.0f);
            for (const testing::ShownMessage& m : f.ui.messages)
                QVERIFY2(m.prompt.rfind("File opened: ", 0) == 0, (std::string(name) + ": " + m.prompt).c_str());
            ScreenRegistry::instance().Unload(s);
        }
    }

    void aCancelledSaveAsCaptionsSaveEverywhereButOnTheLayoutScreen() {
        for (const char* screen : {"frmFan", "frmMain"}) {
            ProjectFixture f;
            g.CurrentFileName = f.plant;
            RecordingScreen s(screen);
            Item(s, "mnuFileSave")->setText("&Save");
            f.ui.saveFiles = {""};
            Choose(&s, "mnuFileSaveAs");
            QCOMPARE(Text(&s, "mnuFileSave"),
                     std::string(screen) == "frmMain" ? QString("&Save") : QString::fromStdString("Save " + f.plant));
            QCOMPARE(g.CurrentFileName, f.plant);
        }
    }

    void aSaveAsOnTheNavigationScreenShowsTheFileOpenNow() {
        ProjectFixture f;
        f.ui.saveFiles = {f.Path("line3.seg")};
        RecordingScreen begin("frmBegin");
        Choose(&begin, "mnuFileSaveAs");
        QCOMPARE(begin.calls, QStringList({"ShowFileName"}));
    }

    void aSaveThatCannotBeWrittenIsReportedAndTheProjectKeepsItsName() {
        ProjectFixture f;
        g.CurrentFileName = f.plant;
        g.FileSaved = kFalse;
        f.ui.saveFiles = {f.Path("no such folder/line4.seg")};
        Screen* s = ShowAsRunning("frmAirCleaner");
        Choose(s, "mnuFileSaveAs");
        QVERIFY(QString::fromStdString(f.ui.lastMessage()).startsWith("ERROR!"));
        QCOMPARE(g.FileSaved, kFalse);
        QCOMPARE(g.CurrentFileName, f.plant);
        QCOMPARE(FrontName(), std::string("frmAirCleaner"));
    }

    // ---- Measurement-exchange files ----

    // The unsaved project exports to tempvent.TXH in the current folder,
    // which is the fixture's own: nothing lands where the tests are run from.
    void exportOfTheUnsavedProjectWritesTempventTxh() {
        ProjectFixture f;
        g.CurrentFileName = "tempvent.seg";
        Screen* s = ShowAsRunning("frmFhood");
        Choose(s, "mnuFileExport");
        QVERIFY(Exists(f.Path("tempvent.TXH")));
        QCOMPARE(Text(s, "mnuFileExport"), QString("Export Tm_meas file: tempvent.TXH"));
        QVERIFY(f.ui.messages.empty());
    }

    void exportNamesReplaceTheProjectExtensionOrAddTheirOwn() {
        struct Case {
            const char* project;
            const char* exported;
        };
        const Case cases[] = {{"plant.seg", "plant.TXH"}, {"PLANT.SEG", "PLANT.TXH"}, {"plant", "plant.TXH"}};
        for (const Case& c : cases) {
            ProjectFixture f;
            g.CurrentFileName = f.Path(c.project);
            Screen* s = ShowAsRunning("frmFan");
            Choose(s, "mnuFileExport");
            QVERIFY2(Exists(f.Path(c.exported)), c.project);
            QCOMPARE(Text(s, "mnuFileExport"), QString::fromStdString("Export Tm_meas file: " + f.Path(c.exported)));
        }
    }

    void anExportThatCannotBeWrittenIsReported() {
        ProjectFixture f;
        g.CurrentFileName = f.Path("no such folder/plant.seg");
        Screen* s = ShowAsRunning("frmFan");
        Choose(s, "mnuFileExport");
        QVERIFY(QString::fromStdString(f.ui.lastMessage()).startsWith("ERROR!"));
        QCOMPARE(Text(s, "mnuFileExport"), QString("&Export to Tm_Meas"));
    }

    void aForeignMeasurementFileIsRefusedWithABeepAndNothingChanges() {
        ProjectFixture f;
        const std::string foreign = WriteTxsFile(f.Path("foreign.txs"), "tm_meas");
        const std::string earlier = f.Path("earlier.txs");
        g.ImportedMeasFileName = g.ImportedMeasFilePath = earlier;
        Screen* s = ShowAsRunning("frmFelbows");
        f.ui.openFiles = {foreign};
        Choose(s, "mnuFileImport");
        QCOMPARE(f.ui.openRequests.at(0).filter, std::string("Tm_Meas Files (*.txs)|*.txs"));
        QCOMPARE(f.ui.beeps, 1);
        QCOMPARE(g.MeasSPh[10], -1.5f);
        QCOMPARE(g.Vmeas[10], 3500.0f);
        QCOMPARE(g.ImportedMeasFileName, earlier);
        QCOMPARE(g.ImportedMeasFilePath, earlier);
        QCOMPARE(Text(s, "mnuFileImport"), QString::fromStdString("Import Tm_meas file: " + earlier));
    }

    void anImportReplacesTheMeasuredValuesAndNamesTheFile() {
        ProjectFixture f;
        g.MeasSPh[20] = -2.25f;
        const std::string file = WriteTxsFile(f.Path("site.txs"), "TM_meas");
        g.MeasSPh[10] = 0;
        g.MeasSPh[20] = -9;
        g.MeasSPh[30] = -4;  // no record of it in the file
        Screen* s = ShowAsRunning("frmJunctionMisc");
        f.ui.openFiles = {file};
        Choose(s, "mnuFileImport");
        QCOMPARE(g.MeasSPh[10], -1.5f);
        QCOMPARE(g.MeasSPh[20], -2.25f);
        QCOMPARE(g.MeasSPh[30], 0.0f);
        QCOMPARE(g.ImportedMeasFilePath, file);
        QCOMPARE(Text(s, "mnuFileImport"), QString::fromStdString("Import Tm_meas file: " + file));
    }

    void aCancelledImportOnTheComparisonScreenClearsNothing() {
        ProjectFixture f;
        RecordingScreen s("frmMeasDataProblems");
        f.ui.openFiles = {""};
        Choose(&s, "mnuFileImport");
        QCOMPARE(g.MeasSPh[10], -1.5f);
        QVERIFY(s.calls.isEmpty());
        QCOMPARE(Text(&s, "mnuFileImport"), QString("Import Tm_meas file: "));
    }

    void aCancelledImportStillShowsTheComparisonWhereTheScreenGoesThere() {
        ProjectFixture f;
        Screen* s = ShowAsRunning("frmFhood");
        f.ui.openFiles = {""};
        Choose(s, "mnuFileImport");
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(FrontName(), std::string("frmMeasDataProblems"));
    }

    // A measurement file chosen through File > Import from the menu bar: its
    // site altitude is judged as the defaults screen's altitude box judges
    // it typed. 1E+30 ft refuses the file with the altitude's range, as a
    // damaged file is refused, and nothing is imported (it had been taken,
    // the site then 1E+30 ft high and the results no numbers); an altitude
    // the box takes is taken. The ".txs" file of most screens and the
    // ".tqx" file of the measured-values screen alike.
    void anImportedAltitudeIsJudgedAsATypedOne_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("tqx");
        QTest::newRow("txs") << "frmJunctionMisc" << false;
        QTest::newRow("tqx") << "frmMeas" << true;
    }
    void anImportedAltitudeIsJudgedAsATypedOne() {
        QFETCH(QString, screen);
        QFETCH(bool, tqx);
        ProjectFixture f;
        g.MeasSPh[20] = -2.25f;
        const std::string txs = testing::TxsFileText(f.Path("site.txs.TXH"), "TM_meas");
        g.MeasSPh[20] = 0;
        const auto write = [&](const std::string& altitude) {
            if (tqx) {
                const std::string block =
                    "\"Connections\",20,0,0,0,140,0,0\r\n\"Duct stuff\",20,7,0,1,0,0\r\n"
                    "\"Meas extra\",20,7,0.011,72,60,0\r\n\"Measured\",20,-2.25,-2.75,-3,3800,5\r\n\"Traverses\"\r\n"
                    "20,0.8,0.9,1,1.1,1.2,1.05\r\n20,1.3,1.4,1.5,1.6,1.7,0\r\n20,2.1,2.2,2.3,2.4,2.5,2.05\r\n"
                    "20,2.6,2.7,2.8,2.9,3,0\r\n\"Extras\"\r\n20,11,12,13,14,0\r\n20,0.5,0.25,1.75,2.5,0\r\n"
                    "20,0,0,0,0,0\r\n";
                return testing::WriteFile(f.Path("site.tqx"), "\"fileversion\",8.23\r\n\"altitude\"," + altitude +
                                                                  ",0,\"\",\"\"\r\n\"a\",\"b\",\"c\",\"d\",\"e\"\r\n" +
                                                                  block);
            }
            std::string text = txs;
            const std::size_t site = text.find("\r\n0,0,70,") + 2;
            text.replace(site, 1, altitude);
            return testing::WriteFile(f.Path("site.txs"), text);
        };
        Screen* s = ShowAsRunning(screen.toStdString());
        QCOMPARE(g.Altitude, 0.0f);

        f.ui.openFiles = {write("1E+30")};
        testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileImport"});
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        const std::string& told = f.ui.lastMessage();
        QVERIFY2(told.find("The altitude of this file, 1E+30 ft, cannot be taken: the altitude must be more than -1000 "
                           "and less than 18000 ft.") != std::string::npos,
                 told.c_str());
        QVERIFY2(told.find("File problem. Not a programming error.") != std::string::npos, told.c_str());
        QCOMPARE(g.Altitude, 0.0f);
        QCOMPARE(g.MeasSPh[10], -1.5f);
        QCOMPARE(g.MeasSPh[20], 0.0f);

        f.ui.clear();
        f.ui.openFiles = {write("17000")};
        testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileImport"});
        QVERIFY2(f.ui.messages.empty(), f.ui.lastMessage().c_str());
        QCOMPARE(g.Altitude, 17000.0f);
        QCOMPARE(g.MeasSPh[20], -2.25f);
    }

    void theAirflowScreenImportsThroughTheSchematicScreen() {
        ProjectFixture f;
        const std::string file = WriteTxsFile(f.Path("site.txs"), "TM_meas");
        g.MeasSPh[10] = 0;
        Screen* s = ShowAsRunning("frmGetAirflow");
        QVERIFY(!Reg().IsLoaded("frmDrawing"));
        f.ui.openFiles = {file};
        Choose(s, "mnuFileImport");
        QCOMPARE(g.MeasSPh[10], -1.5f);
        QVERIFY(Reg().IsLoaded("frmDrawing"));
        QVERIFY(!Reg().Find("frmDrawing")->isVisible());
        QCOMPARE(FrontName(), std::string("frmGetAirflow"));
        QCOMPARE(Text(s, "mnuFileImport"), QString::fromStdString("Import Tm_meas file: " + file));
    }

    void theMeasuredValuesScreenExportsItsTmxFileUnderTheProjectsName() {
        ProjectFixture f;
        g.CurrentFileName = f.plant;
        RecordingScreen meas("frmMeas");
        f.ui.saveFiles = {f.Path("plant.tmx")};
        Choose(&meas, "mnuFileExport");
        QCOMPARE(f.ui.saveRequests.at(0).fileName, f.Path("plant.tmx"));
        QCOMPARE(f.ui.saveRequests.at(0).filter, std::string("TmMeasurement export to Tarmelo Files (*.tmx)|*.tmx"));
        QVERIFY(Exists(f.Path("plant.tmx")));
        QCOMPARE(Text(&meas, "mnuFileExport"), QString::fromStdString("Export TmMeasurement file: " + f.Path("plant.tmx")));

        // A project without a name of at least three characters is saved first.
        g.CurrentFileName = "ab";
        f.ui.clear();
        Choose(&meas, "mnuFileExport");
        QCOMPARE(f.ui.lastMessage(), std::string("Must save file before exporting to TmMeasurement"));
        QVERIFY(f.ui.saveRequests.empty());
    }

    // ---- Diameter list, information, Page Setup, Print ----

    void theDiameterInformationAndPrintItemsSwitchScreens() {
        struct Case {
            const char* item;
            const char* target;
        };
        const Case cases[] = {{"mnuOpenFileDiameterList", "frmTailorDiameterList"},
                              {"mnuFileInformation", "frmInfoOnSystem"},
                              {"mnuFilePrint", "frmPrinting"}};
        for (const Case& c : cases) {
            ProjectFixture f;
            Choose(ShowAsRunning("frmFan"), c.item);
            QCOMPARE(FrontName(), std::string(c.target));
            QCOMPARE(PreviousForm().name, std::string("frmFan"));
        }
    }

    void pageSetupLoadsTheSchematicScreenHiddenAndLeavesTheScreenInFront() {
        ProjectFixture f;
        Screen* s = ShowAsRunning("frmFhood");
        QVERIFY(!Reg().IsLoaded("frmDrawing"));
        f.ui.printerAnswers = {false};
        Choose(s, "mnuFilePageSetup");
        QCOMPARE(f.ui.printerDialogs, 1);
        QVERIFY(Reg().IsLoaded("frmDrawing"));
        QVERIFY(!Reg().Find("frmDrawing")->isVisible());
        QCOMPARE(FrontName(), std::string("frmFhood"));
        QVERIFY(s->isVisible());
    }

    void pageSetupOnTheLayoutScreenUsesItsOwnDialog() {
        ProjectFixture f;
        Choose(ShowAsRunning("frmMain"), "mnuFilePageSetup");
        QCOMPARE(f.ui.printerDialogs, 1);
        QVERIFY(!Reg().IsLoaded("frmDrawing"));
    }
};

TARMELO_TEST_MAIN(FileMenuTest)
#include "file_menu_test.moc"
