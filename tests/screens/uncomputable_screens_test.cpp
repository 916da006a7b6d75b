// The screens on a project that cannot be computed, of both kinds: one whose
// recompute raises (the start-up system at altitude -1E+30: its barometric
// pressure is beyond a Single) and one whose results are no numbers (duct
// 140 of the start-up system 3E+38 ft long: nothing raises, the results
// hold NaN). Each screen reached shows the project in the model, headings,
// IDs and labels included, as far as its values go; a click on a screen
// showing results that are no numbers is the user's, and no refill takes it
// back.
#include "support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/entrycheck.h"
#include "engine/measured.h"
#include "engine/measuredtables.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "model/tree.h"
#include "platform/application.h"
#include "platform/grid.h"
#include "shell/main_tm.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/designed_system.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/modal_box.h"

using namespace tml;
using tml::testing::TickTimers;
using tml::testing::RunWhileABoxIsUp;
using tml::testing::ChooseFromMenuBar;
using tml::testing::Reg;
using tml::testing::ShellFixture;

namespace {

void Settle() { QCoreApplication::sendPostedEvents(); }



// Some moments of the running program after a command: what was posted,
// the timers of the screen in front, again.
void LetItRun(Screen* s) {
    for (int i = 0; i < 3; ++i) {
        Settle();
        TickTimers(s);
    }
    Settle();
}

// With TARMELO_SCREENSHOTS naming a folder, a picture of the screen as it
// shows the project, to look at.
void Picture(Screen* s, const QString& what) {
    const QString folder = qEnvironmentVariable("TARMELO_SCREENSHOTS");
    if (folder.isEmpty() || !s) return;
    QDir().mkpath(folder);
    QCoreApplication::processEvents();
    s->grab().save(folder + "/" + QString::fromStdString(s->name()) + "-" + what + ".png");
}

// Every message so far, for a failure's report.
QByteArray Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.prompt).replace("\r\n", " | ");
    return all.join("\n").toUtf8();
}

// A user's click on a project that cannot be computed: the project's error
// is told once when the click made another project of it (the file a save
// writes changed: the user learns the change did not mend it), and not at
// all when the click stored nothing.
void ClickTellsOnlyAnotherProject(const testing::FakeUi& ui, const std::function<void()>& click) {
    const std::string before = ProjectFileTextASaveWrites();
    const std::size_t said = ui.messages.size();
    click();
    const bool another = ProjectFileTextASaveWrites() != before;
    QVERIFY2(ui.messages.size() == said + (another ? 1 : 0), Said(ui));
    if (another) QVERIFY2(ui.messages.back().prompt.find("cannot be computed") != std::string::npos, Said(ui));
}

// ---- The kinds of project that cannot be computed ----

// One row for each kind of the catalogue that cannot be computed.
void UncomputableKindsAsData() {
    QTest::addColumn<QString>("kind");
    for (const testing::ProjectKind& k : testing::ProjectKinds())
        if (!k.computes) QTest::newRow(k.name) << QString(k.name);
}

// The kind of the catalogue named name, saved into folder.
std::string SaveUncomputable(const QString& name, const QString& folder) {
    for (const testing::ProjectKind& k : testing::ProjectKinds())
        if (name == k.name) return testing::SaveProjectKind(k, folder.toStdString());
    qFatal("no project kind %s", qPrintable(name));
}

// The designed start-up system in measured-values mode, with readings on
// its hoods, mains and device and correction factors derived, saved into
// folder. Its hoods and mains are of other lengths than the start-up
// system's.
std::string SaveMeasuredMode(const QString& folder) {
    const std::string path = folder.toStdString() + "/measured.seg";
    testing::BuildCalibratedDesignedSystem();
    SetMeasuredValuesMode(true);
    ComputeSystem();
    if (g.UseMeasuredValues == 0) qFatal("the designed system is not in measured mode");
    g.CurrentFileName = path;
    if (!OpenOrSaveFile(kTrue, path, ".SEG")) qFatal("cannot save the measured project");
    return path;
}

// The screen as the user reaches it from the navigation screen.
Screen* Reach(const std::string& name) {
    Screen* nav = testing::ShowAsRunning("frmBegin");
    NoteUserCommandBegins();
    RunUnderErrorTrap("a switch in the test", [&] { testing::SwitchFromNavigation(nav, name); });
    Settle();
    return Reg().Find(name);
}

// The running program with the start-up system on the schematic, and the
// project at path opened by the schematic's File > Open, chosen from its
// menu bar with the boxes' event loops running: "File opened", then why it
// cannot be computed. The schematic, or nullptr when the test failed.
Screen* OpenOnTheSchematic(ShellFixture& f, const std::string& path) {
    testing::BuildStartUpSystem();
    NoteProjectMatchesItsFile();  // as the program starts: nothing to save
    Screen* schematic = Reach("frmDrawing");
    if (!schematic || !schematic->isVisible()) return nullptr;
    f.ui.clear();
    f.ui.openFiles = {path};
    f.ui.whileShown = RunWhileABoxIsUp;
    ChooseFromMenuBar(schematic, {"mnuFile", "mnuFileOpen"});
    RunWhileABoxIsUp();
    if (QTest::currentTestFailed() || g.CurrentFileName != path) return nullptr;
    if (f.ui.messages.size() != 2 || f.ui.messages[0].prompt != "File opened: " + path) {
        QTest::qFail(Said(f.ui).constData(), __FILE__, __LINE__);
        return nullptr;
    }
    return schematic;
}

// The path through the bar's menus to the item of the screen that leads to
// screen `to` (its Project or Components menu).
QStringList PathToScreen(const Screen& s, const char* control, int index = -1) {
    QAction* item = index < 0 ? menus::Item(s, control) : menus::Item(s, control, index);
    if (!item) return {};
    const std::function<QStringList(const QList<QAction*>&)> path = [&](const QList<QAction*>& actions) -> QStringList {
        for (QAction* a : actions) {
            if (a == item) return {a->objectName()};
            if (QMenu* m = a->menu())
                if (QStringList p = path(m->actions()); !p.isEmpty()) {
                    p.prepend(a->objectName());
                    return p;
                }
        }
        return {};
    };
    return path(s.menuBar()->actions());
}

// The Components item of the screen whose caption reads caption.
int ComponentsItem(const Screen& s, const QString& caption) {
    for (int i = 0; i < 40; ++i)
        if (QAction* a = menus::Item(s, "mnuComp", i);
            a && QString::fromStdString(menus::ShownCaption(a->text().toStdString())) == caption)
            return i;
    return -1;
}

// Components > caption chosen from the screen's menu bar; the screen in
// front after it.
Screen* ChooseComponent(Screen* s, const QString& caption) {
    const int item = ComponentsItem(*s, caption);
    if (item < 0) return nullptr;
    ChooseFromMenuBar(s, PathToScreen(*s, "mnuComp", item));
    RunWhileABoxIsUp();
    return Reg().FrontScreen();
}

// The IDs the duct input table's rows show, in their order.
QList<int> RowIds(const platform::Grid& grid) {
    QList<int> ids;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) ids << grid.Text(r, 0).trimmed().toInt();
    return ids;
}

// Every duct of the project but the fan and the air-cleaning devices (whose
// inputs are their inlets'), in the order of their IDs.
QList<int> DuctsInUse() {
    QList<int> ids;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && id != kFanId && !FnIsAirCleaner(id)) ids << id;
    return ids;
}

// The column of the duct input table whose title (row 1) begins with title
// (its unit may follow).
int ColumnTitled(const platform::Grid& grid, const QString& title) {
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.Text(1, c).startsWith(title)) return c;
    return -1;
}

// The Quick Inputs table shows the project in the model: its headings, one
// row for each duct (the fan aside) with its ID, and each duct's length as
// the model holds it.
void VerifyQuickInputsShowTheModel(Screen* s, const QString& road) {
    QVERIFY2(s && s->isVisible(), qPrintable(road));
    auto* grid = s->findChild<platform::Grid*>("vsGridTable");
    QVERIFY2(grid, qPrintable(road));
    QCOMPARE(grid->FixedRows(), 2);
    QVERIFY2(grid->Text(1, 0) == "ID" && grid->Text(1, 1) == "Type",
             qPrintable(road + ": headings " + grid->Text(1, 0) + " | " + grid->Text(1, 1)));
    QVERIFY2(!grid->Text(0, 5).trimmed().isEmpty(), qPrintable(road + ": no group heading"));
    const QList<int> ids = RowIds(*grid);
    QList<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    QStringList shown;
    for (int id : ids) shown << QString::number(id);
    QVERIFY2(sorted == DuctsInUse(), qPrintable(road + ": rows of IDs " + shown.join(",")));
    const int length = ColumnTitled(*grid, "Length");
    QVERIFY2(length > 0, qPrintable(road));
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        const Int id = static_cast<Int>(ids[r - grid->FixedRows()]);
        bool number = false;
        const double shown = grid->Text(r, length).remove(',').trimmed().toDouble(&number);
        QVERIFY2(number && std::fabs(shown - g.Length[id]) <= 0.5 + 1e-6 * std::fabs(g.Length[id]),
                 qPrintable(QString("%1: duct %2 shows length '%3' where the model holds %4")
                                .arg(road)
                                .arg(id)
                                .arg(grid->Text(r, length))
                                .arg(double(g.Length[id]))));
    }
}

}  // namespace

class UncomputableScreensTest : public QObject {
    Q_OBJECT
private slots:
    // ---- A click on a screen showing the project is the user's ----

    // The duct size screen's "Minimum vel = default": ticked, the duct takes
    // the default velocity; cleared, it stays cleared (nothing is stored),
    // through the refreshes and ticks that follow.
    void minimumVelocityDefaultStaysAsClicked_data() { UncomputableKindsAsData(); }
    void minimumVelocityDefaultStaysAsClicked() {
        QFETCH(QString, kind);
        ShellFixture f;
        const std::string path = SaveUncomputable(kind, f.folder());
        QVERIFY(OpenProjectFile(path));
        Screen* s = Reach("frmDuctSize");
        QVERIFY(s && s->isVisible());
        auto* box = s->findChild<QCheckBox*>("chkSetToMinVel");
        QVERIFY(box && box->isVisible() && box->isEnabled());
        const Int id = g.CurrentId;
        QVERIFY(id >= 1 && id <= kMaxDuctId && id != kFanId);
        f.ui.clear();

        const auto click = [&] {
            QTest::mouseClick(box, Qt::LeftButton);
            LetItRun(s);
        };
        if (!box->isChecked()) {
            ClickTellsOnlyAnotherProject(f.ui, click);
            QVERIFY2(box->isChecked(), "ticked, it came back cleared");
            QCOMPARE(g.Vt[id], g.Vt[0]);
        }
        const Single velocity = g.Vt[id];
        ClickTellsOnlyAnotherProject(f.ui, click);
        QVERIFY2(!box->isChecked(), "cleared, it came back ticked");
        QCOMPARE(g.Vt[id], velocity);
        ClickTellsOnlyAnotherProject(f.ui, click);
        QVERIFY2(box->isChecked(), "ticked again, it came back cleared");
        QCOMPARE(g.Vt[id], g.Vt[0]);
    }

    // The diameter list's "Add new diameter" opens its box for the size,
    // which stays open while the user types; "Do it now" adds the size.
    void aNewDiameterCanBeAdded_data() { UncomputableKindsAsData(); }
    void aNewDiameterCanBeAdded() {
        QFETCH(QString, kind);
        ShellFixture f;
        const std::string path = SaveUncomputable(kind, f.folder());
        QVERIFY(OpenProjectFile(path));
        Screen* s = Reach("frmTailorDiameterList");
        QVERIFY(s && s->isVisible());
        auto* add = s->findChild<QPushButton*>("cmdAddNew");
        auto* input = s->findChild<QLineEdit*>("txtInput(0)");
        auto* doIt = s->findChild<QPushButton*>("cmdDoItNow");
        QVERIFY(add && input && doIt);
        for (int i = 0; i < g.NumberOfAvailableDiameters; ++i) QVERIFY(g.AvailableDiameters[i + 1] != 27.0f);
        f.ui.clear();

        QApplication::setActiveWindow(s);
        QTest::mouseClick(add, Qt::LeftButton);
        LetItRun(s);
        QVERIFY2(input->isEnabled(), "the box for the new size closed again");
        QTest::keyClicks(input, "27");
        LetItRun(s);
        QCOMPARE(input->text(), QString("27"));
        QVERIFY(doIt->isEnabled());
        ClickTellsOnlyAnotherProject(f.ui, [&] {
            QTest::mouseClick(doIt, Qt::LeftButton);
            LetItRun(s);
        });
        bool listed = false;
        for (int i = 1; i <= g.NumberOfAvailableDiameters; ++i) listed = listed || g.AvailableDiameters[i] == 27.0f;
        QVERIFY2(listed, Said(f.ui));
    }

    // ---- Every screen reached shows the project in the model ----

    // The schematic's File > Open, then its Project > Quick inputs: the
    // duct input table's headings and a row for each duct, with its ID and
    // values, without a click.
    void quickInputsAfterTheSchematicsOpen_data() { UncomputableKindsAsData(); }
    void quickInputsAfterTheSchematicsOpen() {
        QFETCH(QString, kind);
        ShellFixture f;
        Screen* schematic = OpenOnTheSchematic(f, SaveUncomputable(kind, f.folder()));
        QVERIFY(schematic);
        const QStringList hop = PathToScreen(*schematic, "mnuQuickInputs");
        QVERIFY(!hop.isEmpty());
        ChooseFromMenuBar(schematic, hop);
        RunWhileABoxIsUp();
        QCOMPARE(testing::FrontName(), std::string("frmQuickInput"));
        Picture(Reg().Find("frmQuickInput"), kind);
        VerifyQuickInputsShowTheModel(Reg().Find("frmQuickInput"), "Project > Quick inputs");
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
    }

    // The schematic's File > Open, then its Components > Measured values:
    // a row for each duct that takes readings, its ID first.
    void measuredValuesAfterTheSchematicsOpen_data() { UncomputableKindsAsData(); }
    void measuredValuesAfterTheSchematicsOpen() {
        QFETCH(QString, kind);
        ShellFixture f;
        Screen* schematic = OpenOnTheSchematic(f, SaveUncomputable(kind, f.folder()));
        QVERIFY(schematic);
        Screen* s = ChooseComponent(schematic, "Measured values");
        QVERIFY(s && s->name() == "frmMeas" && s == Reg().FrontScreen());
        Picture(s, kind);
        auto* grid = s->findChild<platform::Grid*>("vsGridTable");
        QVERIFY(grid && grid->isVisible());
        QVERIFY2(!grid->Text(0, 0).trimmed().isEmpty(), "no heading");
        QList<int> ids;
        for (int r = 1; r < grid->Rows(); ++r) ids << grid->Text(r, 0).trimmed().toInt();
        // Every hood and main of the system, and the duct into the fan.
        for (int id : {10, 20, 30, 40, 140, 240, 340, 639})
            QVERIFY2(ids.contains(id), qPrintable(QString("no row of duct %1 among %2 rows").arg(id).arg(ids.size())));
        QVERIFY2(!ids.contains(0), "a row without its ID");
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
    }

    // The schematic's File > Open, then Components > Fan and the fan
    // screen's Components > Fan Modeling Using Table Values: the fan's
    // description with its labels, the table with its headings and numbered
    // rows.
    void fanTablesAfterTheSchematicsOpen_data() { UncomputableKindsAsData(); }
    void fanTablesAfterTheSchematicsOpen() {
        QFETCH(QString, kind);
        ShellFixture f;
        Screen* schematic = OpenOnTheSchematic(f, SaveUncomputable(kind, f.folder()));
        QVERIFY(schematic);
        Screen* fan = ChooseComponent(schematic, "Fan");
        QVERIFY(fan && fan->name() == "frmFan");
        Screen* s = ChooseComponent(fan, "Fan Modeling Using Table Values");
        QVERIFY(s && s->name() == "frmFanTables" && s == Reg().FrontScreen());
        Picture(s, kind);
        auto* description = s->findChild<platform::Grid*>("vsFanDescription");
        auto* table = s->findChild<platform::Grid*>("vsFanTable");
        QVERIFY(description && table);
        const char* const labels[] = {"Fan Manuf.", "Fan inlet dia. for table values", "RPM will use", "Comment"};
        const int rows[] = {0, 3, 8, 13};
        for (int i = 0; i < 4; ++i) QCOMPARE(description->Text(rows[i], 0), QString(labels[i]));
        // Values the model holds, the wheel's diameter among them, and the
        // airflow into the fan it holds, where that is a number.
        QVERIFY2(!description->Text(5, 1).trimmed().isEmpty(), "no wheel diameter");
        auto* now = s->findChild<QLabel*>("lblQfanNow");
        QVERIFY(now);
        if (g.Qdry[kFanInletId] > 0)
            QVERIFY2(now->text().remove(',').split(' ', Qt::SkipEmptyParts).value(0).toDouble() > 0,
                     qPrintable("Qfan currently = " + now->text()));
        QCOMPARE(table->Text(1, 0), QString("No."));
        QCOMPARE(table->Text(1, 1), QString("FanQ"));
        QCOMPARE(table->Text(1, 2), QString("Voutlet"));
        QCOMPARE(table->Text(2, 0).trimmed(), QString("1"));
        QCOMPARE(table->Text(table->Rows() - 1, 0).trimmed(), QString::number(table->Rows() - 2));
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
    }

    // Ctrl+O on Quick Inputs over a project in measured-values mode: the
    // table shows the project opened, and so it does after Refresh.
    void quickInputsShowTheProjectOpenedOverAMeasuredOne_data() { UncomputableKindsAsData(); }
    void quickInputsShowTheProjectOpenedOverAMeasuredOne() {
        QFETCH(QString, kind);
        ShellFixture f;
        const std::string path = SaveUncomputable(kind, f.folder());
        const std::string measured = SaveMeasuredMode(f.folder());
        QVERIFY(OpenProjectFile(measured));
        QVERIFY(g.UseMeasuredValues != 0);
        const Single earlierLength = g.Length[10];
        Screen* s = Reach("frmQuickInput");
        VerifyQuickInputsShowTheModel(s, "the measured project");

        f.ui.clear();
        f.ui.openFiles = {path};
        f.ui.whileShown = RunWhileABoxIsUp;
        QApplication::setActiveWindow(s);
        QTest::keyClick(s, Qt::Key_O, Qt::ControlModifier);
        RunWhileABoxIsUp();
        QCOMPARE(g.CurrentFileName, path);
        QVERIFY2(g.Length[10] != earlierLength, "the two projects show alike");
        Picture(s, kind + "-ctrl-o");
        VerifyQuickInputsShowTheModel(Reg().Find("frmQuickInput"), "Ctrl+O");

        auto* refresh = s->findChild<QPushButton*>("cmdRefresh");
        QVERIFY(refresh && refresh->isVisible());
        QTest::mouseClick(refresh, Qt::LeftButton);
        RunWhileABoxIsUp();
        VerifyQuickInputsShowTheModel(Reg().Find("frmQuickInput"), "Refresh");
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
    }
    // Ctrl+O on a measured-values grid over a project in measured-values
    // mode with readings: each row shows the ducts of the project opened,
    // its ID and its hood-static reading as the model holds it (none), not
    // the readings of the project before.
    void measuredGridsShowTheProjectOpenedOverAMeasuredOne_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("kind");
        for (const char* screen : {"frmMeas", "frmMeasDataAcquisition"})
            for (const testing::ProjectKind& k : testing::ProjectKinds())
                if (!k.computes) QTest::addRow("%s/%s", screen, k.name) << QString(screen) << QString(k.name);
    }
    void measuredGridsShowTheProjectOpenedOverAMeasuredOne() {
        QFETCH(QString, screen);
        QFETCH(QString, kind);
        ShellFixture f;
        const std::string path = SaveUncomputable(kind, f.folder());
        const std::string measured = SaveMeasuredMode(f.folder());
        QVERIFY(OpenProjectFile(measured));
        Screen* s = Reach(screen.toStdString());
        QVERIFY(s && s->isVisible());
        auto* grid = s->findChild<platform::Grid*>("vsGridTable");
        QVERIFY(grid);
        int sph = -1;
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->Text(0, c) == "meas SPh" || grid->Text(0, c) == "SPh") sph = c;
        QVERIFY(sph > 0);
        // The measured project shows readings: the grid is filled from it.
        bool reading = false;
        for (int r = 1; r < grid->Rows(); ++r) reading = reading || grid->Text(r, sph).toDouble() != 0;
        QVERIFY2(reading, "the measured project shows no reading");
        Picture(s, "measured");

        f.ui.clear();
        f.ui.openFiles = {path};
        f.ui.whileShown = RunWhileABoxIsUp;
        QApplication::setActiveWindow(s);
        QTest::keyClick(s, Qt::Key_O, Qt::ControlModifier);
        RunWhileABoxIsUp();
        LetItRun(s);
        QCOMPARE(g.CurrentFileName, path);
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
        Picture(s, kind + "-ctrl-o");
        QCOMPARE(Reg().FrontScreen(), s);
        QCOMPARE(grid->Text(0, 0), QString("ID"));
        QList<int> expected;
        for (Int id : MeasuredDuctIds()) expected << id;
        QList<int> ids;
        for (int r = 1; r < grid->Rows(); ++r) {
            ids << grid->Text(r, 0).trimmed().toInt();
            const Int id = static_cast<Int>(ids.back());
            bool number = false;
            const double shown = grid->Text(r, sph).trimmed().toDouble(&number);
            QVERIFY2(number && std::fabs(shown - std::fabs(g.MeasSPh[id])) <= 0.005,
                     qPrintable(QString("duct %1 shows SPh '%2' where the model holds %3")
                                    .arg(id)
                                    .arg(grid->Text(r, sph))
                                    .arg(double(g.MeasSPh[id]))));
        }
        QCOMPARE(ids, expected);
    }
};

// The program's own application object: a timer's tick reaches the screens
// through it, as in the running program.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    UncomputableScreensTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "uncomputable_screens_test.moc"
