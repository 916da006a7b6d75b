// The available-diameter list screen: the list twelve to a row, a typed
// diameter added in either unit system, a clicked one removed with or
// without the question, the full list, opening and saving ".dia" files
// (never over another project's list without asking), the list of the
// project now open, and its help box. A project with its own list beside
// it sizes its ducts from that list whatever screen showed a size since it
// was opened.
#include <QLabel>
#include "support/test_main.h"
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/entrycheck.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/units.h"
#include "platform/grid.h"
#include "screens/ducts/diameter_list_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/controls.h"
#include "support/grid_user.h"
#include "support/listed_sizes.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/screen_shows.h"
#include "support/run_time_error.h"
#include "support/startup_screen.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::ClickCell;
using tml::testing::ShellFixture;

namespace {

DiameterListScreen* Open() { return testing::OpenOnStartUpSystem<DiameterListScreen>("frmTailorDiameterList", 20); }

// The grid cell of a slot.
int RowOf(int slot) { return (slot - 1) / 12 + 1; }
int ColOf(int slot) { return (slot - 1) % 12; }
int SlotOf(Single d) {
    for (int k = 1; k <= 130; ++k)
        if (g.AvailableDiameters[k] == d) return k;
    return 0;
}

void Add(DiameterListScreen* s, const QString& typed) {
    QTest::mouseClick(s->cmdAddNew(), Qt::LeftButton);
    testing::TypeIntoBox(s->txtInput(), typed);
    QTest::mouseClick(s->cmdDoItNow(), Qt::LeftButton);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void SettleBoxes() {
    QCoreApplication::sendPostedEvents();
    testing::RunWhileABoxIsUp();
    testing::FlushUnloads();
}

// The screen brought to the front by the user's own roads where one leads
// there, else as the screens switch.
Screen* BringToFront(const std::string& name) {
    if (!testing::GoToScreen(name)) SwitchForms(testing::Reg().FrontScreen(), name);
    SettleBoxes();
    return testing::Reg().Find(name);
}

// Quick inputs' column of the airflow typed.
constexpr int kQuickMinQ = 11;

}  // namespace

class DiameterListTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheListTwelveToARow() {
        ShellFixture f;
        DiameterListScreen* s = Open();
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Cols(), 12);
        QCOMPARE(grid->Rows(), 8);  // 66 diameters: 66 / 12 + 3 = 8.5, to the even 8
        QCOMPARE(grid->Text(0, 5), QString("Dia."));
        QCOMPARE(grid->Text(1, 0), QString("1.5"));
        QCOMPARE(grid->Text(RowOf(66), ColOf(66)), QString("240.0"));
        QCOMPARE(grid->Text(RowOf(67), ColOf(67)), QString(" "));
        QCOMPARE(s->DiameterAtCell(RowOf(15), ColOf(15)), 12.0f);
        QVERIFY(!s->cmdDoItNow()->isEnabled());
        QVERIFY(!s->cmdRemove()->isEnabled());
        QVERIFY(!s->RTBoxHelp()->isVisibleTo(s));
        QCOMPARE(s->lblCurrentFile()->text(), QString());

        // S.I. units show millimetres.
        Choose(s, "mnuUnitChoices(1)");
        QCOMPARE(grid->Text(RowOf(15), ColOf(15)), QString::fromStdString(FnFormatValue(12, 7, 2, false)));
        QCOMPARE(testing::Text(s, "mnuUnits"), QString("Units: S.I."));
    }

    void addsATypedDiameter() {
        struct Case {
            bool si;
            const char* typed;
            int beeps;
            Single added;  // 0: nothing added
        };
        const Case cases[] = {
            {false, "13", 0, 13},          {true, "305", 1, 0},         {true, "330", 0, 330 / 25.4f},
            {false, "239", 0, 239},
            // Larger than any duct's typical size, still a size a user may list.
            {false, "300", 0, 300},        {true, "7620", 0, 300},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            DiameterListScreen* s = Open();
            if (c.si) Choose(s, "mnuUnitChoices(1)");
            f.ui.clear();
            Add(s, c.typed);
            QCOMPARE(f.ui.beeps, c.beeps);
            QCOMPARE(g.NumberOfAvailableDiameters, Int(c.added > 0 ? 67 : 66));
            QVERIFY(!s->cmdDoItNow()->isEnabled());
            if (c.added > 0) {
                const int slot = SlotOf(c.added);
                QVERIFY2(slot > 0, c.typed);
                QVERIFY(g.AvailableDiameters[slot - 1] < c.added && c.added < g.AvailableDiameters[slot + 1]);
                QVERIFY(FnIsListedDiameter(c.added));
                QCOMPARE(s->vsGridTable()->Text(RowOf(slot), ColOf(slot)),
                         QString::fromStdString(FnFormatValue(c.added, 7, 2, false)));
            }
        }
    }

    // Typed text that is no number, or no diameter above 0, is refused with
    // a message; nothing is added, the text stays to be put right, and a
    // correct entry is then added.
    void aTypedTextThatIsNoDiameterIsRefused() {
        struct Case {
            bool si;
            const char* typed;
            const char* message;
        };
        const std::string kept = "Nothing was stored: the list of available diameters stays as it was.";
        const Case cases[] = {
            {false, "1,5", "\"1,5\" is not a number. "},  // had added 15 in.
            {false, "abc", "\"abc\" is not a number. "},  // had done nothing, without a word
            {false, "11 in", "\"11 in\" is not a number. "},
            {true, "279,4", "\"279,4\" is not a number. "},  // had added 2794 mm
            {false, "-11", "The diameter must be more than 0. "},  // had added 11 in.
            {true, "-279.4", "The diameter must be more than 0. "},
            {false, "0", "The diameter must be more than 0. "},
            // A duct of 1.5 in. or less counts as unsized (1.5 had been
            // ignored without a word); a slot of 900 in. or more is an empty
            // one, which holds no diameter (1,500 in. had been refused with
            // only a beep).
            {false, "1.5", "The diameter must be more than 1.5 in. "},
            {true, "38", "The diameter must be more than 38.1 mm. "},
            {false, "1,500", "The diameter must be less than 900 in. "},
            {true, "22860", "The diameter must be less than 22860 mm. "},
            {false, "1000000000000000000000000000000000000000", "\"1000000000000000000000000000000000000000\" is too large a number. "},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            DiameterListScreen* s = Open();
            if (c.si) Choose(s, "mnuUnitChoices(1)");
            f.ui.clear();
            Add(s, c.typed);
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(f.ui.lastMessage()), QString::fromStdString(std::string(c.message) + kept));
            QCOMPARE(f.ui.messages.back().title, std::string("Lists of Available Diameters"));
            QCOMPARE(g.NumberOfAvailableDiameters, Int(66));
            QCOMPARE(SlotOf(11), 0);
            QCOMPARE(SlotOf(15), 0);
            QCOMPARE(g.AvailableDiameters[15], 12.0f);
            QCOMPARE(s->txtInput()->text(), QString(c.typed));
            QVERIFY(s->cmdDoItNow()->isEnabled());

            // Put right: 11 in. (279.4 mm) goes between 10 and 12.
            f.ui.clear();
            testing::TypeIntoBox(s->txtInput(), c.si ? "279.4" : "11");
            QTest::mouseClick(s->cmdDoItNow(), Qt::LeftButton);
            QVERIFY(f.ui.messages.empty());
            QCOMPARE(g.NumberOfAvailableDiameters, Int(67));
            QCOMPARE(g.AvailableDiameters[15], 11.0f);
        }
    }

    // A diameter the system cannot be computed with is refused with the
    // reason, and the list stays as it was; once the system can be computed
    // again, it computes as before. The test's recomputation raises whenever
    // the list is no longer what it was.
    void aDiameterTheSystemCannotBeComputedWithIsRefused() {
        ShellFixture f;
        DiameterListScreen* s = Open();
        const Int count = g.NumberOfAvailableDiameters;
        SetEntryRecomputeForTesting([count] {
            if (FnCountOfAvailableDiameters() != count) throw RuntimeError(kErrOverflow, "test");
        });
        f.ui.clear();
        Add(s, "300");
        SetEntryRecomputeForTesting({});
        QCOMPARE(g.NumberOfAvailableDiameters, count);
        QCOMPARE(SlotOf(300), 0);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        const std::string message = f.ui.lastMessage();
        QVERIFY2(message.rfind("The system cannot be computed with \"300\" as the list of available diameters: ", 0) == 0,
                 message.c_str());
        QVERIFY2(message.find("Nothing was stored: the list of available diameters stays as it was.") != std::string::npos,
                 message.c_str());
        QCOMPARE(s->txtInput()->text(), QString("300"));  // to be put right
        QCOMPARE(testing::ErrorNumberOf([] { ComputeSystem(); }), 0);
    }

    void removesAClickedDiameter() {
        ShellFixture f;
        DiameterListScreen* s = Open();
        const int slot = SlotOf(12);
        ClickCell(s->vsGridTable(), RowOf(slot), ColOf(slot));
        QVERIFY(s->RemoveMode());
        QCOMPARE(s->SelectedDiameter(), 12.0f);
        QVERIFY(s->cmdRemove()->isEnabled());
        QCOMPARE(s->cmdDoItNow()->toolTip(), QString("Remove it"));

        f.ui.answers.push_back(vbNo);
        QTest::mouseClick(s->cmdRemove(), Qt::LeftButton);
        QCOMPARE(f.ui.lastMessage(), std::string("Do you really want to delete this duct size (D=  12)?"));
        QCOMPARE(f.ui.messages.back().title, std::string("Lists of Available Diameters"));
        QCOMPARE(SlotOf(12), slot);
        QVERIFY(!s->cmdRemove()->isEnabled());

        ClickCell(s->vsGridTable(), RowOf(slot), ColOf(slot));
        f.ui.answers.push_back(vbYes);
        QTest::mouseClick(s->cmdRemove(), Qt::LeftButton);
        QCOMPARE(SlotOf(12), 0);
        QCOMPARE(g.AvailableDiameters[slot], 14.0f);
        QCOMPARE(s->vsGridTable()->Text(RowOf(slot), ColOf(slot)), QString("14.0"));
        QCOMPARE(g.NumberOfAvailableDiameters, Int(65));

        // Typed, then a listed diameter clicked: "Do it" removes it, asks
        // nothing and adds nothing.
        f.ui.clear();
        QTest::mouseClick(s->cmdAddNew(), Qt::LeftButton);
        testing::TypeIntoBox(s->txtInput(), "13");
        QVERIFY(s->cmdDoItNow()->isEnabled());
        const int slot16 = SlotOf(16);
        ClickCell(s->vsGridTable(), RowOf(slot16), ColOf(slot16));
        QTest::mouseClick(s->cmdDoItNow(), Qt::LeftButton);
        QCOMPARE(SlotOf(16), 0);
        QCOMPARE(SlotOf(13), 0);
        QVERIFY(f.ui.messages.empty());
    }

    void aFullListOf130() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        for (int k = 1; k <= 130; ++k) g.AvailableDiameters[k] = 2.0f + k;
        g.NumberOfAvailableDiameters = 130;
        DiameterListScreen* s = qobject_cast<DiameterListScreen*>(testing::ShowAsRunning("frmTailorDiameterList"));
        QCOMPARE(s->vsGridTable()->Rows(), 14);
        QCOMPARE(s->vsGridTable()->Text(RowOf(130), ColOf(130)), QString("132.0"));
        QCOMPARE(s->vsGridTable()->Text(RowOf(131), ColOf(131)), QString("--"));
        QCOMPARE(s->DiameterAtCell(RowOf(131), ColOf(131)), 0.0f);
        f.ui.clear();
        Add(s, "50.5");
        QCOMPARE(f.ui.beeps, 1);
        QCOMPARE(g.NumberOfAvailableDiameters, Int(130));
        QCOMPARE(g.AvailableDiameters[130], 132.0f);
    }

    void listFiles() {
        ShellFixture f;
        DiameterListScreen* s = Open();
        const std::string path = (f.folder() + "/plant.dia").toStdString();

        // Save without a list file asks for a name first.
        Add(s, "13");
        f.ui.saveFiles.push_back(path);
        Choose(s, "mnuDia(2)");
        QCOMPARE(f.ui.saveRequests.size(), std::size_t(1));
        QCOMPARE(f.ui.saveRequests[0].filter, std::string("diameter files (*.dia)|*.dia"));
        QCOMPARE(g.DiameterListFileName, path);
        QCOMPARE(s->lblCurrentFile()->text(), QString::fromStdString(path));
        QVERIFY(ReadFile(path).find("13") != std::string::npos);

        // The standard list again; the file stays named. Open reads it back.
        Choose(s, "mnuDia(0)");
        QCOMPARE(SlotOf(13), 0);
        QCOMPARE(g.DiameterListFileName, path);
        f.ui.openFiles.push_back(path);
        Choose(s, "mnuDia(1)");
        QCOMPARE(f.ui.openRequests.back().filter, std::string("diameterfiles (*.dia)|*.dia"));
        QVERIFY(SlotOf(13) > 0);
        QCOMPARE(g.NumberOfAvailableDiameters, Int(67));

        // No name chosen: nothing changes.
        Choose(s, "mnuDia(1)");
        QCOMPARE(g.DiameterListFileName, path);
        QVERIFY(SlotOf(13) > 0);

        // A file that is no list leaves the list and its name as they were.
        const std::string bad = (f.folder() + "/bad.dia").toStdString();
        std::ofstream(bad) << "130\n1, 20\n2, 10\n";
        f.ui.openFiles.push_back(bad);
        Choose(s, "mnuDia(1)");
        QCOMPARE(g.DiameterListFileName, path);
        QVERIFY(SlotOf(13) > 0);
        QCOMPARE(g.NumberOfAvailableDiameters, Int(67));

        // After File > New the list has no file: Save asks again, the old file stays.
        const std::string before = ReadFile(path);
        Choose(s, "mnuFileNew");
        QCOMPARE(g.DiameterListFileName, std::string());
        QCOMPARE(s->lblCurrentFile()->text(), QString());
        Add(s, "15");
        Choose(s, "mnuDia(2)");  // the dialog is cancelled
        QCOMPARE(f.ui.saveRequests.size(), std::size_t(2));
        QCOMPARE(ReadFile(path), before);
        // Save as another file.
        const std::string other = (f.folder() + "/other.dia").toStdString();
        f.ui.saveFiles.push_back(other);
        Choose(s, "mnuDia(3)");
        QCOMPARE(g.DiameterListFileName, other);
        QVERIFY(std::filesystem::exists(other));
        QCOMPARE(ReadFile(path), before);
    }

    // The project file keeps the name of the list, not the list: on the
    // start-up system, 16 in. removed on this screen, Ctrl+S and File > Save
    // say that the list is not kept and which list the file opens with
    // (the project had come back with 16 in. silently); the list saved as
    // its file, the save says nothing more, and the file opens with it.
    void aSaveSaysAnEditedListIsNotKept() {
        ShellFixture f;
        DiameterListScreen* s = Open();
        const std::string plant = (f.folder() + "/plant.seg").toStdString();
        const std::string mine = (f.folder() + "/mine.dia").toStdString();
        g.CurrentFileName = plant;
        const int slot = SlotOf(16);
        ClickCell(s->vsGridTable(), RowOf(slot), ColOf(slot));
        f.ui.answers.push_back(vbYes);
        QTest::mouseClick(s->cmdRemove(), Qt::LeftButton);
        QCOMPARE(SlotOf(16), 0);
        const std::string notKept =
            "\n\nThe project file keeps the name of its list of diameters, not the list: the diameters listed now "
            "are not kept, and when the file is opened the ducts are sized from ";
        const std::string keepIt =
            ". To keep them, save the list on the Lists of Available Diameters screen (File (DiameterFile) > Save "
            "or Save as), then save the project.";
        for (const bool shortcut : {true, false}) {
            f.ui.clear();
            if (shortcut) {
                s->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(s));
                QTest::keyClick(s, Qt::Key_S, Qt::ControlModifier);
            } else {
                Choose(s, "mnuFileSave");
            }
            QCOMPARE(f.ui.messages.size(), std::size_t{1});
            QCOMPARE(f.ui.lastMessage(), "File saved: " + plant + notKept + "the default list of diameters" + keepIt);
        }

        // Saved as its own file, then the project: nothing more to say.
        f.ui.saveFiles.push_back(mine);
        Choose(s, "mnuDia(3)");
        f.ui.clear();
        Choose(s, "mnuFileSave");
        QCOMPARE(f.ui.lastMessage(), "File saved: " + plant);
        // 14 in. removed too, not saved: the file opens with the list file's.
        const int slot14 = SlotOf(14);
        ClickCell(s->vsGridTable(), RowOf(slot14), ColOf(slot14));
        f.ui.answers.push_back(vbYes);
        QTest::mouseClick(s->cmdRemove(), Qt::LeftButton);
        f.ui.clear();
        Choose(s, "mnuFileSave");
        QCOMPARE(f.ui.lastMessage(), "File saved: " + plant + notKept + "the list of diameters in " + mine + keepIt);
        f.ui.clear();
        f.ui.openFiles = {plant};
        Choose(s, "mnuFileOpen");
        QCoreApplication::sendPostedEvents();
        QVERIFY(SlotOf(14) > 0);
        QCOMPARE(SlotOf(16), 0);
    }

    // The screen shows the list of the project open: left loaded behind
    // another screen on which File > New was chosen, it shows the standard
    // list without a file, and its Save asks for a name rather than write
    // the standard list over the list file of the project before (which had
    // lost its 13 in. without a question); the diameter clicked for removal
    // went with that project. Opening that project again shows its list.
    void showsTheListOfTheProjectOpen() {
        ShellFixture f;
        DiameterListScreen* s = Open();
        g.UnloadScreenOnSwitch = kFalse;
        const std::string mine = (f.folder() + "/mine.dia").toStdString();
        const std::string plant = (f.folder() + "/plant.seg").toStdString();
        Add(s, "13");
        f.ui.saveFiles.push_back(mine);
        Choose(s, "mnuDia(3)");
        QVERIFY(OpenOrSaveFile(kTrue, plant, ".SEG"));
        const std::string listed = ReadFile(mine);
        QVERIFY(listed.find("13") != std::string::npos);
        const int slot = SlotOf(12);
        ClickCell(s->vsGridTable(), RowOf(slot), ColOf(slot));
        QVERIFY(s->cmdRemove()->isEnabled());

        SwitchForms(s, "frmDuctSize");
        Screen* other = testing::Reg().Find("frmDuctSize");
        f.ui.answers = {vbYes};
        Choose(other, "mnuFileNew");
        QCoreApplication::sendPostedEvents();
        SwitchForms(other, "frmTailorDiameterList");
        QCOMPARE(testing::FrontName(), std::string("frmTailorDiameterList"));
        QCOMPARE(s->lblCurrentFile()->text(), QString());
        QCOMPARE(SlotOf(13), 0);
        QCOMPARE(s->vsGridTable()->Text(RowOf(15), ColOf(15)), QString("12.0"));
        QCOMPARE(s->vsGridTable()->Text(RowOf(16), ColOf(16)), QString("14.0"));
        QVERIFY(!s->RemoveMode());
        QVERIFY(!s->cmdRemove()->isEnabled());
        QVERIFY(!s->cmdDoItNow()->isEnabled());
        f.ui.saveRequests.clear();
        Choose(s, "mnuDia(2)");  // the name asked for; the dialog is cancelled
        QCOMPARE(f.ui.saveRequests.size(), std::size_t(1));
        QCOMPARE(ReadFile(mine), listed);

        f.ui.openFiles = {plant};
        Choose(s, "mnuFileOpen");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s->lblCurrentFile()->text(), QString::fromStdString(mine));
        const int slot13 = SlotOf(13);
        QVERIFY(slot13 > 0);
        QCOMPARE(s->vsGridTable()->Text(RowOf(slot13), ColOf(slot13)), QString("13.0"));
    }

    // The start-up system with its own list from 12 in. up beside it,
    // opened through File > Open of the navigation screen in a program just
    // started (which sized from the default list): the sizes its file holds.
    // Then the screen of the row shown, which sizes a duct for its display,
    // and hood 20's airflow raised by 1 cfm on Quick inputs: every duct the
    // recompute sizes has the size the list gives its airflow.
    void aProjectWithItsOwnListSizesFromItWhateverScreenShowedASize_data() {
        QTest::addColumn<QString>("screen");
        for (const char* screen : {"", "frmDuctInputs", "frmDuctSize", "frmMain", "frmTailorDiameterList"})
            QTest::newRow(*screen ? screen : "none") << QString(screen);
    }
    void aProjectWithItsOwnListSizesFromItWhateverScreenShowedASize() {
        QFETCH(QString, screen);
        // The project and its list, together in the test's folder.
        QTemporaryDir folder;
        const std::string project = folder.path().toStdString() + "/tailored_list.seg";
        for (const char* name : {"tailored_list.seg", "tailored_list.dia"})
            QVERIFY(QFile::copy(QString(TARMELO_TEST_PROJECTS "/lists/") + name, folder.path() + "/" + name));
        const testing::ListInForce list{
            testing::DiametersOfListFile(TARMELO_TEST_PROJECTS "/lists/tailored_list.dia"), false};
        ShellFixture f;
        ResetStore();
        StartUpModel();
        testing::ShowAsRunning("frmBegin");
        f.ui.whileShown = testing::RunWhileABoxIsUp;
        SettleBoxes();
        f.ui.openFiles = {project};
        testing::ChooseFromMenuBar(testing::Reg().FrontScreen(), {"mnuFile", "mnuFileOpen"});
        SettleBoxes();
        QCOMPARE(g.CurrentFileName, project);
        // As the file holds them: the hoods and the main after them at the
        // list's first 12 in., 240 at 14, 340 at 20, the duct into the fan 22.
        QCOMPARE(testing::StartUpSizes(), (std::vector<Single>{12, 12, 12, 12, 12, 14, 20, 22}));
        if (!screen.isEmpty()) {
            Screen* shown = BringToFront(screen.toStdString());
            QVERIFY(shown);
            testing::TickTimers(shown);
            SettleBoxes();
        }
        QCOMPARE(testing::SizesNotFromList(list), std::string());

        auto* quick = qobject_cast<QuickInputScreen*>(BringToFront("frmQuickInput"));
        QVERIFY(quick);
        platform::Grid* grid = quick->vsGridTable();
        int row = -1;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (quick->InputTable()->IdOfRow(r) == 20) row = r;
        QVERIFY(row > 0);
        const Single before = g.Qinput[20];
        testing::TypeInCell(grid, row, kQuickMinQ, QString::number(double(before) + 1));
        SettleBoxes();
        QCOMPARE(g.Qinput[20], before + 1);
        QCOMPARE(testing::SizesNotFromList(list), std::string());
    }

    // Once "Add new diameter" has made the typing box and "Do it" available,
    // no control of the screen stands over them or over "Add new diameter",
    // the remove button stays right of it, and the window shows them whole:
    // after 2.0 (column 1) was removed, which leaves the remove button where
    // it was (it had stood over both, "13" typed blind), and with "13" in
    // the box while a diameter of each column is clicked, which moves the
    // remove button under it (clear of "Add new diameter" where the column
    // lies under that button, as the sixth does). At the window's size as
    // loaded, with the help box open, as large as the display and made as
    // small as the window lets itself be made.
    void nothingCoversTheTypingBoxDoItOrAddNew_data() {
        QTest::addColumn<QString>("size");
        for (const char* size : {"as loaded", "help box open", "as large as the display", "smallest"})
            QTest::newRow(size) << QString(size);
    }
    void nothingCoversTheTypingBoxDoItOrAddNew() {
        QFETCH(QString, size);
        ShellFixture f;
        DiameterListScreen* s = Open();
        QWidget* client = s->centralWidget();
        const int slot = SlotOf(2);
        QCOMPARE(ColOf(slot), 1);
        ClickCell(s->vsGridTable(), RowOf(slot), ColOf(slot));
        f.ui.answers.push_back(vbYes);
        QTest::mouseClick(s->cmdRemove(), Qt::LeftButton);
        QCOMPARE(SlotOf(2), 0);
        if (size == "help box open") {
            Choose(s, "mnuHelpStuff(0)");
            QVERIFY(s->RTBoxHelp()->isVisibleTo(s));
        } else if (size == "as large as the display") {
            s->resize(s->screen()->availableGeometry().size());
        } else if (size == "smallest") {
            s->resize(1, 1);
        }
        QCoreApplication::processEvents();
        QTest::mouseClick(s->cmdAddNew(), Qt::LeftButton);
        testing::TypeIntoBox(s->txtInput(), "13");

        // What stands over a control of the row or cuts it off; "" when
        // nothing. The remove button stands right of "Add new diameter".
        const auto coveredOrCut = [&](const QString& when) -> QString {
            for (QWidget* w : std::initializer_list<QWidget*>{s->txtInput(), s->cmdDoItNow(), s->cmdAddNew()}) {
                if (!w->isVisibleTo(s) || !w->isEnabled()) return when + ": " + w->objectName() + " not available";
                for (QWidget* other : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (other != w && other->isVisibleTo(s) && other->geometry().intersects(w->geometry()))
                        return when + ": " + other->objectName() + " over " + w->objectName();
            }
            for (QWidget* w : std::initializer_list<QWidget*>{s->txtInput(), s->cmdDoItNow(), s->cmdAddNew(),
                                                               s->cmdRemove()})
                if (!s->rect().contains(QRect(w->mapTo(s, QPoint(0, 0)), w->size())))
                    return when + ": " + w->objectName() + " cut off";
            if (s->cmdRemove()->geometry().left() <= s->cmdAddNew()->geometry().right())
                return when + ": cmdRemove not right of cmdAddNew";
            return {};
        };
        QCOMPARE(coveredOrCut("added"), QString());
        QCOMPARE(s->txtInput()->text(), QString("13"));
        for (int col = 0; col < 12; ++col) {
            ClickCell(s->vsGridTable(), 1, col);
            QVERIFY(s->cmdRemove()->isEnabled());
            QCOMPARE(coveredOrCut(QString("column %1 clicked").arg(col)), QString());
        }
        QCOMPARE(s->txtInput()->text(), QString("13"));
    }

    void helpInItsOwnBox() {
        ShellFixture f;
        DiameterListScreen* s = Open();
        QCOMPARE(testing::Text(s, "mnuHelpStuff(0)"), QString("How to use this screen"));
        Choose(s, "mnuHelpStuff(0)");
        QVERIFY(s->RTBoxHelp()->isVisibleTo(s));
        QVERIFY(s->RTBoxHelp()->toPlainText().startsWith("Using this input menu:"));
        QCOMPARE(testing::FrontName(), std::string("frmTailorDiameterList"));
        // Hidden again by a change of the list.
        Add(s, "13");
        QVERIFY(!s->RTBoxHelp()->isVisibleTo(s));
    }
};

TARMELO_TEST_MAIN(DiameterListTest)
#include "diameter_list_test.moc"
