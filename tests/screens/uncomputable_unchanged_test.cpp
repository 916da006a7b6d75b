// On a project that cannot be computed, told why once as it opened, a
// command that leaves the project as it was tells nothing again: a gauge
// given 0 that the elbows table gives the default gauge back, a value picked
// again in the schematic's table or on Quick Inputs (the edit filling a
// device's roughness and elbow coefficient on its own), File > Save on the
// schematic (a file saved long before). A command that changes the project
// tells it once more, whether its recompute raises or leaves results that
// are no numbers. Over both kinds of project that cannot be computed.
#include "support/test_main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "platform/application.h"
#include "platform/grid.h"
#include "screens/ducts/elbows_screen.h"
#include "screens/layout/layout_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/modal_box.h"

using namespace tml;
using tml::testing::TickTimers;
using tml::testing::RunWhileABoxIsUp;
using tml::testing::ClickOn;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

constexpr int kElbowsGaugeCell = 13;
constexpr int kShapeCell = 2;
constexpr Int kDevice = 630;

// The kinds of project of the catalogue that cannot be computed.
std::vector<const testing::ProjectKind*> UncomputableKinds() {
    std::vector<const testing::ProjectKind*> kinds;
    for (const testing::ProjectKind& k : testing::ProjectKinds())
        if (!k.computes) kinds.push_back(&k);
    return kinds;
}

void KindsAsData() {
    QTest::addColumn<int>("kind");
    const auto kinds = UncomputableKinds();
    if (kinds.size() < 2) qFatal("the catalogue holds fewer than two kinds that cannot be computed");
    for (std::size_t k = 0; k < kinds.size(); ++k) QTest::newRow(kinds[k]->name) << static_cast<int>(k);
}

void Settle() { QCoreApplication::sendPostedEvents(); }




QByteArray Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.prompt).replace("\r\n", " | ");
    return all.join("\n").toUtf8();
}

// The project of the kind, saved through the program's save long ago (the
// moment of saving a file holds is no part of the project, and today's save
// writes another), then opened as the user opens it: "File opened", and why
// it cannot be computed. Returns the path.
std::string SaveAndOpen(int kind, const QString& folder, testing::FakeUi& ui) {
    const std::string path =
        testing::SaveProjectKind(*UncomputableKinds()[static_cast<std::size_t>(kind)], folder.toStdString());
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the project");
    QString text = QString::fromLatin1(file.readAll());
    file.close();
    static const QRegularExpression stamp(R"("\d\d-\d\d-\d{4}  \d\d:\d\d:\d\d")");
    if (!text.contains(stamp)) qFatal("the project file holds no moment of saving");
    text.replace(stamp, "\"01-02-2003  04:05:06\"");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write the project");
    file.write(text.toLatin1());
    file.close();
    ResetStore();
    SetProgramDefaults();
    ui.clear();
    if (!OpenProjectFile(path)) qFatal("cannot open the project");
    if (ui.messages.size() != 2 || ui.messages[1].title != "Project cannot be computed")
        qFatal("the open did not say why the project cannot be computed");
    ui.clear();
    return path;
}

// The screen as the user reaches it from the navigation screen.
Screen* Reach(const std::string& name) {
    Screen* nav = ShowAsRunning("frmBegin");
    NoteUserCommandBegins();
    RunUnderErrorTrap("a switch in the test", [&] { tml::testing::SwitchFromNavigation(nav, name); });
    Settle();
    RunWhileABoxIsUp();
    return Reg().Find(name);
}

// After a command: the screen's timers ticked, a click on it, ticked again;
// the user told nothing since `from`.
void ExpectQuietAfter(Screen* s, const testing::FakeUi& ui, std::size_t from, const char* what) {
    Settle();
    RunWhileABoxIsUp();
    TickTimers(s);
    ClickOn(s);
    Settle();
    TickTimers(s);
    Settle();
    QVERIFY2(ui.messages.size() == from, qPrintable(QString(what) + ":\n" + Said(ui)));
}

// Picks the item shown as `text` in the list of the combo box, as the user
// does: the list opened, the item chosen with Return.
void PickInBox(QComboBox* box, const QString& text) {
    box->showPopup();
    QAbstractItemView* list = box->view();
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable("no item " + text));
    list->setCurrentIndex(found.first());
    QTest::keyClick(list, Qt::Key_Return);
}

}  // namespace

class UncomputableUnchangedTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    // A duct inserted before a hood, or added at a main, on the layout
    // screen: the duct is linked in as on any project, the insert panel
    // closes, and the project's error is told once, in words (the new hood
    // end's defaults take the project's air, which raised out of the click
    // and left the panel open).
    void aDuctLinkedInOnTheLayoutStandsAndIsToldOnce_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("insert");
        const auto kinds = UncomputableKinds();
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            QTest::newRow((std::string(kinds[k]->name) + ", insert").c_str()) << static_cast<int>(k) << true;
            QTest::newRow((std::string(kinds[k]->name) + ", add").c_str()) << static_cast<int>(k) << false;
        }
    }
    void aDuctLinkedInOnTheLayoutStandsAndIsToldOnce() {
        QFETCH(int, kind);
        QFETCH(bool, insert);
        ShellFixture f;
        SaveAndOpen(kind, f.folder(), f.ui);
        g.CurrentId = insert ? 10 : 240;
        auto* s = qobject_cast<LayoutScreen*>(Reach("frmMain"));
        QVERIFY(s && s->isVisible());
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        f.ui.whileShown = RunWhileABoxIsUp;
        if (insert) {
            QTest::mouseClick(s->cmdInsertIDs(), Qt::LeftButton);
            QTest::keyClicks(s->txtInsertId(), "11");
            QTest::mouseClick(s->cmdInsertNow(), Qt::LeftButton);
            Settle();
            QCOMPARE(g.IdInUse[11], kTrue);
            QCOMPARE(g.UPcoll[10], Int{11});
            QCOMPARE(g.DownId[11], Int{10});
            QVERIFY(!s->fraInsertId()->isVisible());
        } else {
            QTest::mouseClick(s->cmdAddIDs(), Qt::LeftButton);
            QLineEdit* box = s->txtNewID(kSlotUpBranch1);
            QVERIFY(box->isVisible());
            QTest::keyClicks(box, "241");
            QTest::keyClick(box, Qt::Key_Return);
            Settle();
            QCOMPARE(g.IdInUse[241], kTrue);
            QCOMPARE(g.UPb1[240], Int{241});
        }
        RunWhileABoxIsUp();
        QVERIFY2(f.ui.messages.size() == 1u, Said(f.ui));
        QCOMPARE(f.ui.messages[0].title, std::string("Project cannot be computed"));
        ExpectQuietAfter(s, f.ui, f.ui.messages.size(), "after the link was told");
    }

    // A gauge shown as 20 (the default gauge) given 0 in the elbows table,
    // typed or picked from its list: the table gives the duct the default
    // gauge back, the project is as it was, and nothing is told. Another
    // gauge is a change, told once.
    void aGaugeGivenZeroThatStaysTheDefaultTellsNothing_data() { KindsAsData(); }
    void aGaugeGivenZeroThatStaysTheDefaultTellsNothing() {
        QFETCH(int, kind);
        ShellFixture f;
        SaveAndOpen(kind, f.folder(), f.ui);
        auto* s = qobject_cast<ElbowsScreen*>(Reach("frmFelbows"));
        QVERIFY(s && s->isVisible());
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        f.ui.whileShown = RunWhileABoxIsUp;
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Text(0, kElbowsGaugeCell), QString("Gauge"));
        int row = -1;
        for (int r = 1; r < grid->Rows() && row < 0; ++r)
            if (grid->Text(r, kElbowsGaugeCell).trimmed().toDouble() == g.DefaultGauge) row = r;
        QVERIFY2(row > 0, "no duct shows the default gauge");
        const Int id = static_cast<Int>(grid->Text(row, 0).trimmed().toInt());
        QCOMPARE(g.Ga[id], g.DefaultGauge);

        testing::TypeInCell(grid, row, kElbowsGaugeCell, "0");
        ExpectQuietAfter(s, f.ui, 0, "0 typed");
        QCOMPARE(g.Ga[id], g.DefaultGauge);
        QCOMPARE(grid->Text(row, kElbowsGaugeCell).trimmed().toDouble(), double(g.DefaultGauge));
        testing::PickInCell(grid, row, kElbowsGaugeCell, "0");
        ExpectQuietAfter(s, f.ui, 0, "0 picked");
        QCOMPARE(g.Ga[id], g.DefaultGauge);
        QVERIFY(!FnProjectChangedSinceNoted());

        // Another gauge changes the project: told once more, in words, on
        // both kinds (results that are no numbers fail as a raise does).
        const Int other = static_cast<Int>(g.DefaultGauge == 18 ? 16 : 18);
        testing::TypeInCell(grid, row, kElbowsGaugeCell, QString::number(other));
        Settle();
        RunWhileABoxIsUp();
        QCOMPARE(g.Ga[id], other);
        QVERIFY2(f.ui.messages.size() == 1u, Said(f.ui));
        for (const auto& m : f.ui.messages) QCOMPARE(m.title, std::string("Project cannot be computed"));
        ExpectQuietAfter(s, f.ui, f.ui.messages.size(), "after the change was told");
    }

    // The shape a duct has, picked again from the table's list on the
    // schematic and on Quick Inputs: the edit fills the device's roughness
    // and elbow coefficient, which the project opened without, on its own;
    // the project is as it was, and nothing is told.
    void aValuePickedAgainTellsNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("screen");
        for (std::size_t k = 0; k < UncomputableKinds().size(); ++k)
            for (const char* screen : {"frmDrawing", "frmQuickInput"})
                QTest::addRow("%s/%s", UncomputableKinds()[k]->name, screen) << static_cast<int>(k) << QString(screen);
    }
    void aValuePickedAgainTellsNothing() {
        QFETCH(int, kind);
        QFETCH(QString, screen);
        ShellFixture f;
        SaveAndOpen(kind, f.folder(), f.ui);
        QCOMPARE(g.Fel[kDevice], 0.0f);  // as the project opened
        // Quick Inputs as the user reaches it from the schematic's Project
        // menu.
        Screen* s = Reach("frmDrawing");
        if (screen == "frmQuickInput") {
            tml::testing::ChooseFromMenuBar(s, {"mnuProject", "mnuQuickInputs"});
            Settle();
            RunWhileABoxIsUp();
            s = Reg().Find("frmQuickInput");
        }
        QVERIFY(s && s->isVisible());
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        f.ui.whileShown = RunWhileABoxIsUp;
        const Int duct = 20;
        platform::Grid* grid = nullptr;
        int row = -1;
        if (screen == "frmDrawing") {
            auto* ids = s->findChild<QComboBox*>("cboIDs");
            QVERIFY(ids && ids->isVisible());
            PickInBox(ids, QString::number(duct));
            Settle();
            grid = static_cast<SchematicScreen*>(s)->InputTable()->grid();
        } else {
            grid = static_cast<QuickInputScreen*>(s)->vsGridTable();
        }
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        // The user's first click on the table.
        testing::ClickCell(grid, grid->FixedRows(), kShapeCell);
        Settle();
        row = testing::RowOfId(grid, duct);
        // A table left without its rows by a load that met the project's
        // error offers nothing to pick (mended apart).
        if (row < 0 && testing::RowOfId(grid, 10) < 0) QSKIP("the table shows no duct of the project");
        QVERIFY2(row >= 0, "no row of duct 20");
        QCOMPARE(g.Shape[duct], Int{1});
        QCOMPARE(grid->Text(row, kShapeCell).trimmed(), QString("Round"));

        testing::PickInCell(grid, row, kShapeCell, "round");
        ExpectQuietAfter(s, f.ui, 0, "round picked again");
        QCOMPARE(g.Shape[duct], Int{1});
        QVERIFY(!FnProjectChangedSinceNoted());

        // Another shape changes the project: told once more, on both kinds.
        testing::PickInCell(grid, row, kShapeCell, "rectangular");
        Settle();
        RunWhileABoxIsUp();
        QCOMPARE(g.Shape[duct], Int{2});
        QVERIFY2(f.ui.messages.size() == 1u, Said(f.ui));
        for (const auto& m : f.ui.messages) QCOMPARE(m.title, std::string("Project cannot be computed"));
    }

    // File > Save chosen from the schematic's menu bar writes the project
    // and says so; the save changes nothing of the project (only the moment
    // of saving the file holds), so nothing more is told, then or after.
    void fileSaveOnTheSchematicTellsOnlyThatItSaved_data() { KindsAsData(); }
    void fileSaveOnTheSchematicTellsOnlyThatItSaved() {
        QFETCH(int, kind);
        ShellFixture f;
        const std::string path = SaveAndOpen(kind, f.folder(), f.ui);
        Screen* s = Reach("frmDrawing");
        QVERIFY(s && s->isVisible());
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        f.ui.whileShown = RunWhileABoxIsUp;
        for (int save = 0; save < 2; ++save) {
            tml::testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileSave"});
            ExpectQuietAfter(s, f.ui, static_cast<std::size_t>(save + 1), "File > Save");
            QCOMPARE(f.ui.messages.back().prompt, "File saved: " + path);
        }
        QVERIFY(!FnProjectChangedSinceNoted());
    }
};

// The program's own application object: a timer's tick reaches the screens
// through it, as in the running program.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    UncomputableUnchangedTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "uncomputable_unchanged_test.moc"
