// The grids of the measured-values and data-acquisition screens, reached as
// the user reaches them, on the projects they are used with (measured, with
// correction factors) and on both kinds that cannot be computed (a recompute
// that raises, results that are no numbers): every value typed is stored as
// typed; an edit that leaves the project failing tells why once more, in the
// words Open used, never twice and never not at all (the shape button too);
// a command that changes nothing (a tick, a click, Refresh, a value typed
// again, a reading of 0, a hood's value typed for a main) tells nothing.
#include "support/test_main.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "platform/application.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "screens/measured/measured_grid_screen.h"
#include "shell/registry.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/screen_shows.h"
#include "support/project_file_text.h"
#include "support/shell_fixture.h"
#include "support/modal_box.h"

using namespace tml;
using tml::testing::RunWhileABoxIsUp;
using tml::testing::ClickOn;
using tml::testing::TickTimers;
using tml::testing::Reg;
using tml::testing::ShowAsRunning;

namespace {

using tml::testing::FileASaveWrites;

// Where the file a save would write now departs from the text before.
QByteArray Differs(const std::string& before) {
    return QByteArray::fromStdString(tml::testing::ProjectFileDifference(before, FileASaveWrites()));
}

constexpr const char* kCannotBeComputed = "Project cannot be computed";


void Settle() { QCoreApplication::sendPostedEvents(); }




QByteArray Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages)
        all << QString::fromStdString(m.title + ": " + m.prompt).replace("\r\n", " | ");
    return all.join("\n").toUtf8();
}

// One entry typed into a cell of either grid.
struct Entry {
    int measCol;  // the column on the measured-values grid; -1 where it has none
    int acqCol;   // the column on the data-acquisition grid; -1 where it has none
    Int id;
    const char* typed;
    std::function<Single()> stored;
    Single expected;  // what was typed, in the units shown (inch-pound)
};

// Each a value no kind holds already, in a column that takes it: the shape
// word first, so that the width typed after it is the rectangle's.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {2, 2, 20, "rect", [] { return static_cast<Single>(g.Shape[20]); }, 2},
        {4, 4, 20, "9.5", [] { return g.Width[20]; }, 9.5f},
        {3, 3, 30, "7.25", [] { return g.Dia[30]; }, 7.25f},
        {5, 8, 10, "1.37", [] { return g.MeasSPh[10]; }, 1.37f},
        {6, 9, 140, "2.61", [] { return g.MeasSPend[140]; }, 2.61f},
        {6, 9, 630, "2.5001", [] { return g.MeasSPend[630]; }, 2.5001f},
        {7, 7, 10, "3950", [] { return g.Vmeas[10]; }, 3950},
        {8, 5, 20, "85", [] { return g.MeasTdb[20]; }, 85},
        {10, 6, 20, "0.0061", [] { return g.MeasHumRat[20]; }, 0.0061f},
        {-1, 10, 40, "0.61", [] { return g.VPTraverse(40, 1, 1); }, 0.61f},
        {-1, 15, 40, "0.66", [] { return g.VPcl(40, 1); }, 0.66f},
        {-1, 31, 40, "0.58", [] { return g.VPTraverse(40, 2, 10); }, 0.58f},
    };
    return entries;
}

int SaveQuestions(const testing::FakeUi& ui) {
    int n = 0;
    for (const auto& m : ui.messages) n += m.prompt.rfind("Save changes", 0) == 0 ? 1 : 0;
    return n;
}

QString CellTip(platform::Grid* grid, int row, int col) {
    return grid->View()->model()->index(row, col).data(Qt::ToolTipRole).toString();
}

}  // namespace

class MeasuredEditsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void everyValueTypedIsStoredAndAFailingProjectToldOncePerEdit_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("from");
        for (const char* kind : {"measured", "measured and Fcorr", "recompute raises", "results not numbers"})
            for (const char* screen : {"frmMeas", "frmMeasDataAcquisition"})
                for (const char* from : {"frmBegin", "frmDrawing"})
                    QTest::addRow("%s/%s/from %s", kind, screen, from)
                        << QString(kind) << QString(screen) << QString(from);
    }
    void everyValueTypedIsStoredAndAFailingProjectToldOncePerEdit() {
        QFETCH(QString, kind);
        QFETCH(QString, screen);
        QFETCH(QString, from);
        const testing::ProjectKind& k = testing::ProjectKindNamed(QString(kind).toStdString());
        testing::ShellFixture f;
        const std::string path = testing::SaveProjectKind(k, f.folder().toStdString());
        // Opened on a fresh start of the program: nothing of the build left.
        ResetStore();
        SetProgramDefaults();
        SetUpNameTables();
        f.ui.clear();
        QVERIFY(OpenProjectFile(path));
        // Open says "File opened" and, for a project that cannot be
        // computed, why: every later telling names the same error in the
        // same words.
        QVERIFY2(f.ui.messages.size() == (k.computes ? 1u : 2u), Said(f.ui));
        std::string why;
        if (!k.computes) {
            QCOMPARE(f.ui.messages[1].title, std::string(kCannotBeComputed));
            // Its error and its place, in words: "(error 6 in ComputeSystem): Overflow. ..."
            const std::string& open = f.ui.messages[1].prompt;
            const std::size_t from = open.find("(error ");
            QVERIFY2(from != std::string::npos, open.c_str());
            why = open.substr(from, open.find('\n', from) - from);
        }
        f.ui.clear();

        // Components > Measured values on the navigation screen or the
        // schematic (kept behind, its own refreshes running); the
        // data-acquisition screen from there by its Action menu.
        Screen* nav = ShowAsRunning("frmBegin");
        if (from != "frmBegin") {
            NoteUserCommandBegins();
            RunUnderErrorTrap("a switch in the test", [&] { testing::SwitchFromNavigation(nav, from.toStdString()); });
            Settle();
        }
        testing::ChooseFromMenuBarByCaption(Reg().Find(from.toStdString()), {"Components", "Measured values"});
        Settle();
        RunWhileABoxIsUp();
        if (screen == "frmMeasDataAcquisition") {
            testing::ChooseFromMenuBar(Reg().Find("frmMeas"), {"mnuAction", "mnuAcquireMeas"});
            Settle();
            RunWhileABoxIsUp();
        }
        auto* s = qobject_cast<MeasuredGridScreen*>(Reg().Find(screen.toStdString()));
        QVERIFY(s && s->isVisible());
        QCOMPARE(testing::FrontName(), screen.toStdString());
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        f.ui.whileShown = RunWhileABoxIsUp;
        platform::Grid* grid = s->vsGridTable();

        for (const Entry& e : Entries()) {
            const int col = screen == "frmMeas" ? e.measCol : e.acqCol;
            if (col < 0) continue;
            const QString at = QString("%1 typed in column %2 of duct %3").arg(e.typed).arg(col).arg(e.id);
            const int row = testing::RowOfId(grid, e.id);
            QVERIFY2(row > 0, qPrintable("the grid lists no duct " + QString::number(e.id) + " for " + at));
            const std::size_t before = f.ui.messages.size();
            testing::TypeInCell(grid, row, col, e.typed);
            Settle();
            QVERIFY2(e.stored() == e.expected,
                     qPrintable(at + ": stored " + QString::number(e.stored(), 'g', 9)));
            // A project that computes says nothing; one that cannot be
            // computed says why once, as Open said it: the edit itself
            // tells it, and nothing after it (ticks and a click) again.
            QVERIFY2(f.ui.messages.size() == before + (k.computes ? 0u : 1u), qPrintable(at + ":\n" + Said(f.ui)));
            RunWhileABoxIsUp();
            ClickOn(s);
            Settle();
            QVERIFY2(f.ui.messages.size() == before + (k.computes ? 0u : 1u),
                     qPrintable(at + ", then ticks and a click:\n" + Said(f.ui)));
            if (!k.computes) {
                const std::string& said = f.ui.messages.back().prompt;
                QVERIFY2(f.ui.messages.back().title == kCannotBeComputed &&
                             said.rfind("The project cannot be computed with its values " + why, 0) == 0,
                         qPrintable(at + ":\n" + Said(f.ui) + "\nwhere Open said:\n" + QString::fromStdString(why)));
            }
        }

        // Nothing changed: a tick, a click, Refresh and values typed again
        // as they stand tell nothing.
        const std::size_t told = f.ui.messages.size();
        TickTimers(s);
        ClickOn(s);
        Settle();
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        Settle();
        RunWhileABoxIsUp();
        QVERIFY2(f.ui.messages.size() == told, qPrintable("tick, click and Refresh:\n" + Said(f.ui)));
        const std::vector<Entry> unchanged = {
            Entries()[0],
            Entries()[7],
            {-1, 10, 40, "0.61", [] { return g.VPTraverse(40, 1, 1); }, 0.61f},
        };
        for (const Entry& e : unchanged) {
            const int col = screen == "frmMeas" ? e.measCol : e.acqCol;
            if (col < 0) continue;
            testing::TypeInCell(grid, testing::RowOfId(grid, e.id), col, e.typed);
            Settle();
            RunWhileABoxIsUp();
            QCOMPARE(e.stored(), e.expected);
            QVERIFY2(f.ui.messages.size() == told,
                     qPrintable(QString(e.typed) + " typed, nothing changed:\n" + Said(f.ui)));
        }

        // A hood's velocity typed for a main, which takes none: nothing is
        // stored, and the box says why (the cell had shown what was typed
        // until Enter put its 0 back, without a word).
        const Single mainVelocity = g.Vmeas[140];
        testing::TypeInCell(grid, testing::RowOfId(grid, 140), 7, "3000");
        Settle();
        RunWhileABoxIsUp();
        QCOMPARE(g.Vmeas[140], mainVelocity);
        const std::string notAHood = "Only a hood, the open end of a branch duct, takes a value";
        QVERIFY2(f.ui.messages.size() == told + 1 && f.ui.messages.back().prompt.rfind(notAHood, 0) == 0,
                 qPrintable("a velocity typed for main 140:\n" + Said(f.ui)));

        // "Toggle: Shape" changes the active duct's shape: told as an edit.
        const Int active = g.CurrentId;
        const Int shape = g.Shape[active];
        const std::size_t beforeShape = f.ui.messages.size();
        QTest::mouseClick(s->cmdShape(), Qt::LeftButton);
        Settle();
        RunWhileABoxIsUp();
        QCOMPARE(g.Shape[active], shape % 3 + 1);
        QVERIFY2(f.ui.messages.size() == beforeShape + (k.computes ? 0u : 1u),
                 qPrintable("Toggle: Shape:\n" + Said(f.ui)));
    }

    // The air-cleaning devices of every kind that has one (630 of the
    // start-up system, 652 after it, 90 after the fan), in measured mode and
    // not, on both grids: the device takes the shape and size of the duct
    // it takes its air from, so its Shape, Dia and Width cells show "----",
    // open no editor and say why;
    // "Toggle: Shape" with the device active beeps. Nothing is stored or
    // told, the file a save would write stays as it was and the next Open
    // asks nothing. A duct's diameter is still stored, and asked about.
    void aDeviceTakesNoShapeOrSize_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("screen");
        for (const char* kind : {"device", "two devices in a row", "device after the fan", "measured",
                                 "measured and Fcorr"})
            for (const char* screen : {"frmMeas", "frmMeasDataAcquisition"})
                QTest::addRow("%s/%s", kind, screen) << QString(kind) << QString(screen);
    }
    void aDeviceTakesNoShapeOrSize() {
        QFETCH(QString, kind);
        QFETCH(QString, screen);
        testing::ShellFixture f;
        const std::string path =
            testing::SaveProjectKind(testing::ProjectKindNamed(kind.toStdString()), f.folder().toStdString());
        ResetStore();
        SetProgramDefaults();
        SetUpNameTables();
        QVERIFY(OpenProjectFile(path));
        f.ui.clear();
        Screen* nav = ShowAsRunning("frmBegin");
        testing::ChooseFromMenuBarByCaption(nav, {"Components", "Measured values"});
        Settle();
        RunWhileABoxIsUp();
        if (screen == "frmMeasDataAcquisition") {
            testing::ChooseFromMenuBar(Reg().Find("frmMeas"), {"mnuAction", "mnuAcquireMeas"});
            Settle();
            RunWhileABoxIsUp();
            // The command ends a derivation the file was saved in: the
            // user's change, saved here so that the Open below asks about
            // the clicks on this screen alone.
            QVERIFY2(f.ui.messages.empty(), Said(f.ui));
            testing::ChooseFromMenuBar(Reg().Find(screen.toStdString()), {"mnuFile", "mnuFileSave"});
            Settle();
            f.ui.clear();
        }
        auto* s = qobject_cast<MeasuredGridScreen*>(Reg().Find(screen.toStdString()));
        QVERIFY(s && s->isVisible());
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        f.ui.whileShown = RunWhileABoxIsUp;
        platform::Grid* grid = s->vsGridTable();
        std::vector<Int> devices;
        for (Int id = 1; id <= kMaxDuctId; ++id)
            if (g.IdInUse[id] != 0 && g.AirCleanerNo[id] > 0) devices.push_back(id);
        QVERIFY2(!devices.empty(), "the kind has no device");
        const std::string before = FileASaveWrites();

        for (const Int device : devices) {
            const int row = testing::RowOfId(grid, device);
            QVERIFY2(row > 0, qPrintable(QString("no row of device %1").arg(device)));
            const Single dia = g.Dia[device], width = g.Width[device];
            const Int shape = g.Shape[device], fixed = g.FixedSize[device];
            for (const int col : {2, 3, 4}) {
                const QString at = QString("device %1, column %2").arg(device).arg(col);
                QVERIFY2(grid->Text(row, col).trimmed() == "----", qPrintable(at + ": " + grid->Text(row, col)));
                QVERIFY2(CellTip(grid, row, col).contains(QString::number(device)), qPrintable(at));
                QVERIFY2(!testing::StartEditIn(grid, row, col), qPrintable(at + ": an editor opened"));
                QVERIFY2(!grid->CellEditable(row, col), qPrintable(at + ": the cell takes typing"));
            }
            testing::ClickCell(grid, row, 0);
            Settle();
            QCOMPARE(g.CurrentId, device);
            const int beeps = f.ui.beeps;
            QTest::mouseClick(s->cmdShape(), Qt::LeftButton);
            Settle();
            QCOMPARE(f.ui.beeps, beeps + 1);
            QCOMPARE(g.Dia[device], dia);
            QCOMPARE(g.Width[device], width);
            QCOMPARE(g.Shape[device], shape);
            QCOMPARE(g.FixedSize[device], fixed);
        }
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        QVERIFY2(FileASaveWrites() == before, Differs(before));
        f.ui.openFiles = {path};
        testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileOpen"});
        Settle();
        RunWhileABoxIsUp();
        QVERIFY2(SaveQuestions(f.ui) == 0, Said(f.ui));
        f.ui.clear();

        // A duct's diameter is its own: stored as typed, its size fixed.
        s = qobject_cast<MeasuredGridScreen*>(Reg().Find(screen.toStdString()));
        QVERIFY(s && s->isVisible());
        grid = s->vsGridTable();
        QVERIFY(testing::StartEditIn(grid, testing::RowOfId(grid, 30), 3));
        QTest::keyClick(testing::OpenEditor(grid), Qt::Key_Escape);
        testing::TypeInCell(grid, testing::RowOfId(grid, 30), 3, "7.25");
        Settle();
        QCOMPARE(g.Dia[30], 7.25f);
        QCOMPARE(g.FixedSize[30], kTrue);
        f.ui.answers = {vbCancel};
        f.ui.openFiles = {path};
        testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileOpen"});
        Settle();
        RunWhileABoxIsUp();
        QVERIFY2(SaveQuestions(f.ui) == 1, Said(f.ui));
    }
};

// The program's own application object: a timer's tick reaches the screens
// through it, as in the running program.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    MeasuredEditsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "measured_edits_test.moc"
