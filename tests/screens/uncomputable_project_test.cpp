// A project the system cannot be computed with (its altitude -1E+30: the
// barometric pressure of it is beyond a Single) opens through File > Open and
// a recent-file item of the real menus, says once why, and every screen
// shows it without a box on every refresh or tick; a sound altitude typed
// mends it, and File > Save writes it. Every road into a screen and every
// control of it also run on the catalogue's other kind that cannot be
// computed, one whose results are no numbers.
#include "support/test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/entrycheck.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "model/tree.h"
#include "platform/grid.h"
#include "platform/application.h"
#include "screens/quickinput/duct_overview_screen.h"
#include "screens/settings/defaults_screen.h"
#include "shell/main_tm.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/box_user.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::ClickOn;
using tml::testing::Choose;
using tml::testing::ChooseFromMenuBar;
using tml::testing::FrontName;
using tml::testing::RunWhileABoxIsUp;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TickTimers;

namespace {

constexpr const char* kReason =
    "The project cannot be computed with the values of this file (error 6 in CSng): Overflow.";
// Why, as a command that cannot be done on the project says it.
constexpr const char* kWhy = "The project cannot be computed with its values (error 6 in CSng): Overflow.";
// The same of the catalogue's project whose results are no numbers: nothing
// raises, the overflow is found in the results.
constexpr const char* kWhyNoNumbers =
    "The project cannot be computed with its values (error 6 in ComputeSystem): Overflow.";

void Settle() { QCoreApplication::sendPostedEvents(); }

using tml::testing::ReadFile;

// The sound project open before and the one that cannot be computed, both
// saved (so both on the recent-file list, the deep one offered first).
struct Projects {
    std::string sound, deep;
};

Projects SaveProjects(const QString& folder) {
    Projects p{folder.toStdString() + "/sound.seg", folder.toStdString() + "/deep.seg"};
    StartUpModel();
    g.Comment[30] = "grinder";
    ComputeSystem();
    g.Altitude = -1e30f;
    g.CurrentFileName = p.deep;
    if (!OpenOrSaveFile(kTrue, p.deep, ".SEG")) qFatal("cannot save the deep project");
    g.Altitude = 0;
    g.Comment[30] = "";
    ComputeSystem();
    g.CurrentFileName = p.sound;
    if (!OpenOrSaveFile(kTrue, p.sound, ".SEG")) qFatal("cannot save the sound project");
    if (!OpenProjectFile(p.sound)) qFatal("cannot open the sound project");
    return p;
}


// The error boxes (the text of FnErrorMessageText begins "ERROR!") among
// the messages from the n-th on, one line each.
QStringList ErrorBoxes(const testing::FakeUi& ui, std::size_t from = 0) {
    QStringList boxes;
    for (std::size_t i = from; i < ui.messages.size(); ++i)
        if (ui.messages[i].prompt.rfind("ERROR!", 0) == 0)
            boxes << QString::fromStdString(ui.messages[i].prompt).replace("\r\n", " | ");
    return boxes;
}

// The boxes that would tell the user of a programmer's error.
QStringList ProgrammersErrors(const testing::FakeUi& ui, std::size_t from = 0) {
    QStringList boxes;
    for (std::size_t i = from; i < ui.messages.size(); ++i)
        if (ui.messages[i].prompt.find("Programmer's error") != std::string::npos)
            boxes << QString::fromStdString(ui.messages[i].prompt).replace("\r\n", " | ");
    return boxes;
}

// Every message so far, for a failure's report.
QByteArray Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.prompt).replace("\r\n", " | ");
    return all.join("\n").toUtf8();
}

// How many rows each table and list of the screen shows: what a screen
// that gave up on its values would leave empty.
QMap<QString, int> Extents(const QStringList& shows) {
    static const QRegularExpression row(R"(^(.+?)[\[(]\d+[\])]: )");
    QMap<QString, int> extents;
    for (const QString& line : shows)
        if (const auto m = row.match(line); m.hasMatch() && !line.startsWith("item ")) ++extents[m.captured(1)];
    return extents;
}

QString Describe(const QMap<QString, int>& extents) {
    QStringList out;
    for (auto it = extents.begin(); it != extents.end(); ++it) out << QString("%1: %2").arg(it.key()).arg(it.value());
    return out.join(", ");
}

// The screen as the user reaches it from the navigation screen: a command
// of the user's, under the trap the menu item's command runs under.
Screen* Reach(const std::string& name) {
    Screen* nav = ShowAsRunning("frmBegin");
    NoteUserCommandBegins();
    RunUnderErrorTrap("a switch in the test", [&] { tml::testing::SwitchFromNavigation(nav, name); });
    Settle();
    return Reg().Find(name);
}

// Every item of the screen's Project and Components menus that leads to
// another screen, enabled as the screen shows it.
QStringList HopsOf(const Screen& s) {
    const menus::MenuRow& row = menus::MenuRowOf(s.name());
    std::vector<QAction*> items;
    if (row.project.navigation) items.push_back(menus::Item(s, "mnuBegin"));
    if (row.project.quickInputs) items.push_back(menus::Item(s, "mnuQuickInputs"));
    for (const menus::ProjItem& p : row.project.items)
        items.push_back(p.index < 0 ? menus::Item(s, p.control) : menus::Item(s, p.control, p.index));
    for (int i = 0; i < static_cast<int>(row.components.items.size()); ++i) items.push_back(menus::Item(s, "mnuComp", i));
    QStringList hops;
    for (QAction* a : items)
        if (a && a->isVisible() && a->isEnabled()) hops << a->objectName();
    return hops;
}

// The controls of the menus from the bar's title down to item; empty when
// the bar does not hold it.
QStringList PathTo(const QList<QAction*>& actions, const QAction* item) {
    for (QAction* a : actions) {
        if (a == item) return {a->objectName()};
        if (QMenu* m = a->menu()) {
            if (QStringList path = PathTo(m->actions(), item); !path.isEmpty()) {
                path.prepend(a->objectName());
                return path;
            }
        }
    }
    return {};
}
QStringList PathTo(const Screen& s, const QAction* item) { return item ? PathTo(s.menuBar()->actions(), item) : QStringList(); }

// Whether each submenu between the bar's title and item is shown and
// enabled (none when item is not under actions): an item under a submenu
// the screen hides for the active duct is none the user can reach.
std::optional<bool> SubmenusShown(const QList<QAction*>& actions, const QAction* item, bool titles) {
    for (QAction* a : actions) {
        if (a == item) return true;
        if (QMenu* m = a->menu())
            if (const std::optional<bool> shown = SubmenusShown(m->actions(), item, false))
                return *shown && (titles || (a->isVisible() && a->isEnabled()));
    }
    return std::nullopt;
}

// The screen's Refresh buttons, as the user sees them.
QList<QPushButton*> RefreshButtonsOf(const Screen& s) {
    QList<QPushButton*> buttons;
    for (QPushButton* b : s.findChildren<QPushButton*>())
        if (b->objectName().startsWith("cmdRefresh") && b->isVisible() && b->isEnabled()) buttons << b;
    return buttons;
}

// The first cell of a row the user can click: below the fixed rows, right of
// the fixed columns, in a column shown.
std::pair<int, int> FirstBodyCell(const platform::Grid& grid) {
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
        if (!grid.ColHidden(c)) return {grid.FixedRows(), c};
    return {-1, -1};
}

// A cell the user can type a number into (no list to pick from) that shows
// one, or {-1, -1}.
std::pair<int, int> EditableNumberCell(const platform::Grid& grid) {
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
            if (grid.ColHidden(c) || !grid.CellEditable(r, c) || !grid.ColComboList(c).isEmpty()) continue;
            bool number = false;
            grid.Text(r, c).remove(',').trimmed().toDouble(&number);
            if (number) return {r, c};
        }
    return {-1, -1};
}

// One row a screen of the registry, named by the screen.
void EveryScreenAsData() {
    QTest::addColumn<QString>("screen");
    for (const ScreenRow& row : ScreenRows()) QTest::newRow(row.name) << QString(row.name);
}

// One row a screen of the registry and a kind of the catalogue that cannot
// be computed, named "screen/kind".
// The parts a screen's controls are chosen in, each a test of its own.
constexpr int kControlParts = 4;

void EveryScreenOnEveryUncomputableKindAsData() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("kind");
    for (const ScreenRow& row : ScreenRows())
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            if (!k.computes) QTest::addRow("%s/%s", row.name, k.name) << QString(row.name) << QString(k.name);
}

// The kind of the catalogue named kind, saved into folder; returns its
// path. The project open then is a sound one, saved and opened.
std::string SaveUncomputableKind(const QString& folder, const QString& kind) {
    std::string path;
    for (const testing::ProjectKind& k : testing::ProjectKinds())
        if (kind == k.name) path = testing::SaveProjectKind(k, folder.toStdString());
    if (path.empty()) qFatal("no project kind %s", qPrintable(kind));
    const std::string sound = folder.toStdString() + "/sound.seg";
    const std::string programFolder = g.ProgramFolder;
    ResetStore();
    g.ProgramFolder = programFolder;
    StartUpModel();
    g.CurrentFileName = sound;
    if (!OpenOrSaveFile(kTrue, sound, ".SEG")) qFatal("cannot save the sound project");
    if (!OpenProjectFile(sound)) qFatal("cannot open the sound project");
    return path;
}

}  // namespace

class UncomputableProjectTest : public QObject {
    Q_OBJECT
private slots:
    // The build runs the roads and the controls as a test for each kind it
    // names: every kind of the catalogue that cannot be computed.
    void testsCoverEveryUncomputableKind() {
        QStringList kinds;
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            if (!k.computes) kinds << k.name;
        QCOMPARE(QString(TARMELO_UNCOMPUTABLE_KINDS).split(','), kinds);
    }

    // File > Open and a recent-file item, on screens of each kind of open
    // (the shared one, the layout screen's own, the navigation screen's).
    void opensThroughTheMenusAndSaysWhyOnce_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("recent");
        for (const char* name : {"frmQuickInput", "frmMain", "frmBegin", "frmDefaults", "frmPrinting"}) {
            QTest::addRow("%s/open", name) << QString(name) << false;
            QTest::addRow("%s/recent", name) << QString(name) << true;
        }
    }
    void opensThroughTheMenusAndSaysWhyOnce() {
        QFETCH(QString, screen);
        QFETCH(bool, recent);
        const std::string name = screen.toStdString();
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        Screen* s = Reach(name);
        QVERIFY(s);
        f.ui.clear();

        if (recent) {
            QCOMPARE(FnRecentFileOffered(0), p.deep);
            Choose(s, "mnuLastFile(0)");
        } else {
            f.ui.openFiles = {p.deep};
            Choose(s, "mnuFileOpen");
        }
        Settle();
        for (int tick = 0; tick < 3; ++tick) TickTimers(s);
        Settle();

        QCOMPARE(FrontName(), name);
        QCOMPARE(g.CurrentFileName, p.deep);
        QCOMPARE(g.Altitude, -1e30f);
        QCOMPARE(g.Comment[30], std::string("grinder"));
        QCOMPARE(g.RecentFiles[0], p.deep);
        QVERIFY2(ErrorBoxes(f.ui).isEmpty(), qPrintable(ErrorBoxes(f.ui).join("\n")));
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
        QCOMPARE(f.ui.messages[0].prompt, "File opened: " + p.deep);
        QVERIFY2(f.ui.messages[1].prompt.rfind(kReason, 0) == 0, f.ui.messages[1].prompt.c_str());

        // Clicks and ticks later, nothing is said again.
        ClickOn(s);
        Settle();
        TickTimers(s);
        Settle();
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));

        // The user changed nothing: the sound project opens without a
        // question about saving this one.
        QCOMPARE(FnRecentFileOffered(0), p.sound);
        Choose(s, "mnuLastFile(0)");
        Settle();
        QCOMPARE(g.CurrentFileName, p.sound);
        QVERIFY2(f.ui.messages.size() == 3, Said(f.ui));
        QCOMPARE(f.ui.messages[2].prompt, "File opened: " + p.sound);
    }

    // File > Open chosen from the menu bar and by Ctrl+O on every screen
    // that has it, with each box's event loop running (the screens refresh
    // and tick while "File opened" is up): "File opened", then why the
    // project cannot be computed, and no error box before or after.
    void opensOnEveryScreenByMenuAndKeyWithTheBoxesUp_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("key");
        for (const ScreenRow& row : ScreenRows()) {
            QTest::addRow("%s/menu", row.name) << QString(row.name) << false;
            QTest::addRow("%s/ctrl-o", row.name) << QString(row.name) << true;
        }
    }
    void opensOnEveryScreenByMenuAndKeyWithTheBoxesUp() {
        QFETCH(QString, screen);
        QFETCH(bool, key);
        const std::string name = screen.toStdString();
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        Screen* s = Reach(name);
        QVERIFY(s && s->isVisible());
        QAction* open = menus::Item(*s, "mnuFileOpen");
        if (!open || !open->isVisible() || !open->isEnabled()) QSKIP("no File > Open on this screen");
        f.ui.clear();
        f.ui.openFiles = {p.deep};
        f.ui.whileShown = RunWhileABoxIsUp;
        if (key) {
            QApplication::setActiveWindow(s);
            QTest::keyClick(s, Qt::Key_O, Qt::ControlModifier);
        } else {
            tml::testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileOpen"});
        }
        RunWhileABoxIsUp();
        RunWhileABoxIsUp();

        QCOMPARE(g.CurrentFileName, p.deep);
        QVERIFY2(ErrorBoxes(f.ui).isEmpty(), Said(f.ui));
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
        QCOMPARE(f.ui.messages[0].prompt, "File opened: " + p.deep);
        QVERIFY2(f.ui.messages[1].prompt.rfind(kReason, 0) == 0, Said(f.ui));
    }

    // Every road into a screen on the project as it opened: each item of
    // its Project and Components menus, and each button of the navigation
    // screen, chosen as the user does with the boxes' event loops running.
    // No error box on any of them.
    void everyRoadIntoAScreenIsQuiet_data() {
        EveryScreenOnEveryUncomputableKindAsData();
    }
    void everyRoadIntoAScreenIsQuiet() {
        QFETCH(QString, screen);
        QFETCH(QString, kind);
        const std::string name = screen.toStdString();
        ShellFixture f;
        const std::string deep = SaveUncomputableKind(f.folder(), kind);
        QVERIFY(OpenProjectFile(deep));
        f.ui.clear();
        f.ui.whileShown = RunWhileABoxIsUp;
        // Nothing changed: the project's error, told at the open, is not
        // told again on any road (what a screen fills in is no change). The
        // print screen's load saves the report, a command of its own that
        // cannot be done: it says why, once, in words.
        const std::string why = kind == "results not numbers" ? kWhyNoNumbers : kWhy;
        std::size_t seen = 0;
        const auto quiet = [&](const QString& road, const std::string& into, std::size_t reportsRefused = 0) {
            const std::size_t said = f.ui.messages.size();
            const std::size_t from = std::exchange(seen, said);
            const std::size_t told = said - from;
            if (into == "frmPrinting") {
                QVERIFY2(told <= 1 && told >= reportsRefused, qPrintable(road + ":\n" + Said(f.ui)));
                for (std::size_t i = from; i < said; ++i)
                    QVERIFY2(f.ui.messages[i].title == "Project cannot be computed" &&
                                 f.ui.messages[i].prompt.rfind(why, 0) == 0 &&
                                 f.ui.messages[i].prompt.find("The report was not saved.") != std::string::npos,
                             qPrintable(road + ":\n" + Said(f.ui)));
            } else {
                QVERIFY2(told == 0, qPrintable(road + ":\n" + Said(f.ui)));
            }
        };
        Screen* s = Reach(name);
        QVERIFY(s && s->isVisible());
        RunWhileABoxIsUp();
        quiet("reaching it", name, 1);
        // The navigation screen's buttons lead to screens too.
        QStringList buttons;
        if (name == "frmBegin")
            for (QPushButton* b : s->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled()) buttons << b->objectName();
        const QStringList hops = HopsOf(*s);
        for (int i = 0; i < hops.size() + buttons.size(); ++i) {
            const bool button = i >= hops.size();
            const QString road = button ? buttons[i - hops.size()] : hops[i];
            if (button) {
                auto* b = s->findChild<QPushButton*>(road);
                if (!b || !b->isVisible() || !b->isEnabled()) continue;
                QTest::mouseClick(b, Qt::LeftButton);
            } else {
                const QStringList path = PathTo(*s, menus::Item(*s, road.toStdString()));
                QVERIFY2(!path.isEmpty(), qPrintable(road));
                tml::testing::ChooseFromMenuBar(s, path);
            }
            RunWhileABoxIsUp();
            Screen* d = Reg().FrontScreen();
            QVERIFY(d);
            quiet(road + " to " + QString::fromStdString(d->name()), d->name());
            // Back to the screen the road starts from, as it was.
            s = Reach(name);
            QVERIFY(s && s->isVisible());
            RunWhileABoxIsUp();
            quiet(road + ", back", name);
        }
    }

    // Units > S.I. on every screen that offers it, chosen from the menu bar,
    // and back to inch-pound: the project converted still cannot be
    // computed; where the switch computes it, the user reads why once, in
    // Open's words, never an error box.
    void theUnitsSwitchOnTheProjectSaysWhyInWords_data() {
        QTest::addColumn<QString>("screen");
        for (const ScreenRow& row : ScreenRows())
            if (menus::MenuRowOf(row.name).units.style == menus::UnitsStyle::Choices ||
                menus::MenuRowOf(row.name).units.style == menus::UnitsStyle::TitleToggles)
                QTest::newRow(row.name) << QString(row.name);
    }
    void theUnitsSwitchOnTheProjectSaysWhyInWords() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        QVERIFY(OpenProjectFile(p.deep));
        Screen* s = Reach(name);
        QVERIFY(s && s->isVisible());
        f.ui.clear();
        f.ui.whileShown = RunWhileABoxIsUp;
        const bool choices = menus::MenuRowOf(name).units.style == menus::UnitsStyle::Choices;
        std::size_t told = 0;
        for (int round = 0; round < 2; ++round) {
            const bool si = round == 0;
            if (choices) {
                QAction* item = menus::Item(*s, si ? "mnuUnitChoices(1)" : "mnuUnitChoices(0)");
                tml::testing::ChooseFromMenuBar(s, PathTo(*s, item));
            } else {
                QApplication::setActiveWindow(s);
                NoteUserCommandBegins();
                menus::Item(*s, "mnuUnits")->trigger();
                BringShownScreensUpToDate();
            }
            RunWhileABoxIsUp();
            QCOMPARE(g.SIUnits != 0, si);
            QVERIFY2(ErrorBoxes(f.ui).isEmpty(), Said(f.ui));
            // Told once, in words, where the switch computes the project.
            QVERIFY2(f.ui.messages.size() <= told + 1, Said(f.ui));
            for (; told < f.ui.messages.size(); ++told) {
                QCOMPARE(f.ui.messages[told].title, std::string("Project cannot be computed"));
                QVERIFY2(f.ui.messages[told].prompt.rfind("The project cannot be computed with its values (error 6 in CSng)", 0) == 0,
                         Said(f.ui));
            }
            s = Reg().Find(name);
            QVERIFY(s && s->isVisible());
        }
    }

    // Every control of the screen chosen as the user chooses it, on the
    // project as it opened (opened again before a control when an earlier
    // one changed it): each item of its menus (those of its pop-up menus
    // too) and each button, with the boxes' event loops running and every
    // question answered Yes. No box ever tells a programmer's error: an
    // edit that leaves the project failing says why in words; a control that
    // changed nothing says nothing of the error at all.
    // Choosing every control of a screen takes up to some 50 s a kind on a
    // quiet machine: the controls are chosen in parts, each a row of its
    // own (and a test of its own under ctest), so that none comes near its
    // timeout on a busy one.
    void everyControlOnTheProjectSaysWhyInWords_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("part");
        for (const ScreenRow& row : ScreenRows())
            for (const testing::ProjectKind& k : testing::ProjectKinds())
                if (!k.computes)
                    for (int part = 0; part < kControlParts; ++part)
                        QTest::addRow("%s/%s/controls %d of %d", row.name, k.name, part + 1, kControlParts)
                            << QString(row.name) << QString(k.name) << part;
    }
    void everyControlOnTheProjectSaysWhyInWords() {
        QFETCH(QString, screen);
        QFETCH(QString, kind);
        QFETCH(int, part);
        const std::string name = screen.toStdString();
        ShellFixture f;
        const std::string deep = SaveUncomputableKind(f.folder(), kind);
        QVERIFY(OpenProjectFile(deep));
        Screen* s = Reach(name);
        QVERIFY(s && s->isVisible());
        const auto opened = SnapshotStore();
        f.ui.printerAnswers.assign(10000, false);  // no printing to a real printer
        f.ui.whileShown = RunWhileABoxIsUp;

        // The controls as the screen shows them first.
        struct Control {
            QString name;
            bool item;
        };
        std::vector<Control> controls;
        for (QAction* a : s->findChildren<QAction*>())
            if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty() && a->isVisible() &&
                !a->objectName().startsWith("mnuFileExit"))
                controls.push_back({a->objectName(), true});
        for (QAbstractButton* b : s->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && !b->objectName().isEmpty() && !b->objectName().startsWith("qt_"))
                controls.push_back({b->objectName(), false});

        QVERIFY(!controls.empty());
        // The part's share: every kControlParts-th control, from its own.
        std::vector<Control> share;
        for (std::size_t i = static_cast<std::size_t>(part); i < controls.size(); i += kControlParts)
            share.push_back(controls[i]);

        QStringList faults;
        int chosen = 0;
        for (const Control& c : share) {
            // On the project as it opened, the screen in front.
            if (!(*opened == g)) {
                f.ui.whileShown = {};
                QVERIFY(OpenProjectFile(deep));
                f.ui.whileShown = RunWhileABoxIsUp;
            }
            s = Reg().Find(name);
            if (!s || !s->isVisible() || Reg().FrontScreen() != s) s = Reach(name);
            QVERIFY(s && s->isVisible());
            RunWhileABoxIsUp();
            const std::size_t from = f.ui.messages.size();
            const auto before = SnapshotStore();
            if (c.item) {
                QAction* a = nullptr;
                for (QAction* x : s->findChildren<QAction*>(c.name))
                    if (!x->menu() && x->isVisible() && x->isEnabled()) a = x;
                if (!a) continue;
                const QStringList path = PathTo(*s, a);
                bool shown = !path.isEmpty();
                for (QAction* x : s->menuBar()->actions())
                    if (!path.isEmpty() && x->objectName() == path[0]) {
                        shown = x->isVisible() && x->isEnabled();
                        // A menu judges some of its items for the active
                        // duct as it opens: those it hides are not offered.
                        if (shown && x->menu()) emit x->menu()->aboutToShow();
                    }
                if (!a->isVisible() || !a->isEnabled()) continue;
                if (shown && !SubmenusShown(s->menuBar()->actions(), a, true).value_or(false)) continue;
                if (shown && path.size() > 1) {
                    tml::testing::ChooseFromMenuBar(s, path);
                } else {
                    // A command on the bar itself, or an item of a pop-up
                    // menu the screen opens itself.
                    NoteUserCommandBegins();
                    a->trigger();
                    BringShownScreensUpToDate();
                }
            } else {
                auto* b = s->findChild<QAbstractButton*>(c.name);
                if (!b || !b->isVisible() || !b->isEnabled()) continue;
                QTest::mouseClick(b, Qt::LeftButton);
            }
            ++chosen;
            RunWhileABoxIsUp();
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            const QStringList programmers = ProgrammersErrors(f.ui, from);
            if (!programmers.isEmpty()) faults << c.name + ": " + programmers.join(" / ");
            else if (*before == g)
                // A file that cannot be read or written is told as itself.
                for (const QString& box : ErrorBoxes(f.ui, from))
                    if (!box.contains("File problem.")) faults << c.name + ", nothing changed: " + box;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        // A part of a screen of few controls may hold none it can choose.
        if (part == 0) QVERIFY(chosen > 0);
    }

    // Every screen of the registry on the project: reached, refreshed, its
    // timers ticked, clicked, its menus followed and its units switched.
    // Nothing crashes, no command shows more than one error box (no timer or
    // refresh repeats the error the open told), and the screen fills its
    // tables and lists as it does on the project mended.
    void everyScreenShowsTheProjectAndStaysQuiet_data() {
        EveryScreenAsData();
    }
    void everyScreenShowsTheProjectAndStaysQuiet() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        f.ui.clear();
        QVERIFY(OpenProjectFile(p.deep));
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
        const auto opened = SnapshotStore();

        std::size_t seen = f.ui.messages.size();
        const auto atMostOneBox = [&](const QString& command) {
            const QStringList boxes = ErrorBoxes(f.ui, seen);
            seen = f.ui.messages.size();
            QVERIFY2(boxes.size() <= 1, qPrintable(command + ":\n" + boxes.join("\n")));
        };
        const auto noBox = [&](const QString& what) {
            const QStringList boxes = ErrorBoxes(f.ui, seen);
            seen = f.ui.messages.size();
            QVERIFY2(boxes.isEmpty(), qPrintable(what + ":\n" + boxes.join("\n")));
        };

        Screen* s = Reach(name);
        QVERIFY(s && s->isVisible());
        atMostOneBox("reaching it");
        // The refresh the menus' commands run after their own step.
        NoteUserCommandBegins();
        RunUnderErrorTrap("upDate in the test", [s] { s->upDate(); });
        Settle();
        atMostOneBox("its refresh");
        for (int tick = 0; tick < 3; ++tick) TickTimers(s);
        Settle();
        noBox("its timers");
        const QStringList shows = tml::testing::Shows(s);
        // With TARMELO_SCREENSHOTS naming a folder, a picture of the screen
        // as it shows the project, to look at.
        if (const QString folder = qEnvironmentVariable("TARMELO_SCREENSHOTS"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            QCoreApplication::processEvents();
            s->grab().save(folder + "/" + screen + "-uncomputable.png");
        }
        ClickOn(s);
        Settle();
        TickTimers(s);
        TickTimers(s);
        Settle();
        atMostOneBox("a click, then its timers");
        TickTimers(s);
        Settle();
        noBox("its timers after the click");

        for (const QString& hop : HopsOf(*s)) {
            Choose(s, hop.toStdString());
            Screen* d = Reg().FrontScreen();
            QVERIFY(d);
            TickTimers(d);
            Settle();
            atMostOneBox(hop);
            if (d != s && d->returnItem() && d->returnItem()->isVisible() && d->returnItem()->isEnabled()) {
                d->returnItem()->trigger();
                Settle();
                atMostOneBox(hop + ", back");
            }
            s = Reg().Find(name);
            if (!s || !s->isVisible()) s = Reach(name);
            QVERIFY(s);
        }
        const menus::UnitsMenu& units = menus::MenuRowOf(name).units;
        for (int round = 0; round < 2; ++round) {
            if (units.style == menus::UnitsStyle::Choices)
                Choose(s, "mnuUnitChoices(" + std::to_string(g.SIUnits != 0 ? 0 : 1) + ")");
            else if (units.style == menus::UnitsStyle::TitleToggles)
                Choose(s, "mnuUnits");
            else
                break;
            Settle();
            TickTimers(s);
            Settle();
            atMostOneBox("its units switch");
        }

        // The tables and lists hold as many rows as on the project with a
        // sound altitude.
        RestoreStore(*opened);
        g.Altitude = 0;
        ComputeSystem();
        const QStringList mended = tml::testing::FreshShows(name);
        QVERIFY2(Extents(shows) == Extents(mended),
                 qPrintable("cannot be computed: " + Describe(Extents(shows)) + "\nmended: " + Describe(Extents(mended))));
    }

    // Told when the project opened, its error is not told again while the
    // project stays as it was: the screen entered, its Refresh pressed, its
    // timers ticked, a row clicked, a cell typed over with the number it
    // shows.
    void theErrorIsNotToldAgainOnTheProjectAsItWas_data() {
        QTest::addColumn<QString>("screen");
        for (const char* name : {"frmFelbows", "frmDuctSize", "frmAirCleaner", "frmJunctionMisc", "frmFan",
                                 "frmGetAirflow", "frmMeas", "frmOutputTables", "frmPrinting"})
            QTest::newRow(name) << QString(name);
    }
    void theErrorIsNotToldAgainOnTheProjectAsItWas() {
        QFETCH(QString, screen);
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        f.ui.clear();
        QVERIFY(OpenProjectFile(p.deep));
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
        f.ui.clear();
        const auto noBox = [&](const QString& what) {
            QVERIFY2(ErrorBoxes(f.ui).isEmpty(), qPrintable(what + ":\n" + ErrorBoxes(f.ui).join("\n")));
        };

        Screen* s = Reach(screen.toStdString());
        QVERIFY(s && s->isVisible());
        noBox("entering it");
        for (QPushButton* refresh : RefreshButtonsOf(*s)) {
            QTest::mouseClick(refresh, Qt::LeftButton);
            Settle();
            TickTimers(s);
            Settle();
            noBox(refresh->objectName());
        }
        for (platform::Grid* grid : s->findChildren<platform::Grid*>()) {
            if (!grid->isVisible()) continue;
            if (const auto [row, col] = FirstBodyCell(*grid); row >= 1 && row < grid->Rows()) {
                testing::ClickCell(grid, row, col);
                Settle();
                TickTimers(s);
                Settle();
                noBox(grid->objectName() + ", a row clicked");
            }
            if (const auto [row, col] = EditableNumberCell(*grid); row >= 0) {
                const QString shown = grid->Text(row, col).trimmed();
                testing::TypeInCell(grid, row, col, shown);
                Settle();
                TickTimers(s);
                Settle();
                noBox(grid->objectName() + QString(", %1 typed over %1").arg(shown));
            }
        }
        ClickOn(s);
        Settle();
        noBox("a click");
    }

    // An edit that leaves the project failing is told once more; a project
    // mended and failing again as before is told anew; a save that cannot be
    // written is told every time.
    void theErrorIsToldAgainOnAnotherProject() {
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        QVERIFY(OpenProjectFile(p.deep));
        auto* defaults = qobject_cast<DefaultsScreen*>(Reach("frmDefaults"));
        QVERIFY(defaults);
        f.ui.clear();
        const auto pressRefresh = [&] {
            Screen* fan = Reach("frmFan");
            QVERIFY(fan);
            TickTimers(fan);
            Settle();
            auto* refresh = fan->findChild<QPushButton*>("cmdRefresh(0)");
            QVERIFY(refresh && refresh->isVisible());
            QTest::mouseClick(refresh, Qt::LeftButton);
            Settle();
        };
        const auto typeDefault = [&](int box, const QString& text) {
            defaults = qobject_cast<DefaultsScreen*>(Reach("frmDefaults"));
            QVERIFY(defaults && defaults->txtDefaultValue(box) && defaults->txtDefaultValue(box)->isVisible());
            testing::EnterInBox(defaults->txtDefaultValue(box), text);
            Settle();
        };

        // Another velocity target: the project changed, and fails all the
        // same. The edit's recompute tells it once; the fan screen's
        // refreshes that follow find it computed and tell nothing more.
        typeDefault(3, "4100");
        QCOMPARE(g.Vt[0], 4100.0f);
        // It is told in Open's words, never as a programmer's error.
        const auto inWords = [&](std::size_t i) {
            return i < f.ui.messages.size() && f.ui.messages[i].title == "Project cannot be computed" &&
                   f.ui.messages[i].prompt.rfind("The project cannot be computed with its values (error 6 in CSng)", 0) == 0;
        };
        QVERIFY2(f.ui.messages.size() == 1 && inWords(0), Said(f.ui));
        pressRefresh();
        QVERIFY2(f.ui.messages.size() == 1, Said(f.ui));
        pressRefresh();
        QVERIFY2(f.ui.messages.size() == 1, Said(f.ui));

        // Mended, the system computes; the altitude back as the file held it
        // makes the project told of before, and its error is told anew.
        typeDefault(13, "500");
        pressRefresh();
        QVERIFY2(f.ui.messages.size() == 1, Said(f.ui));
        g.Altitude = -1e30f;
        pressRefresh();
        QVERIFY2(f.ui.messages.size() == 2 && inWords(1), Said(f.ui));
        pressRefresh();
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));

        // A save into a folder that is not there: told each time.
        Screen* fan = Reg().Find("frmFan");
        g.CurrentFileName = f.folder().toStdString() + "/missing/deep.seg";
        for (int i = 0; i < 2; ++i) Choose(fan, "mnuFileSave");
        QVERIFY2(ErrorBoxes(f.ui).size() == 2, Said(f.ui));
        QVERIFY2(ErrorBoxes(f.ui)[1].contains("OpenOrSaveFile in modFiles"), Said(f.ui));
        QVERIFY2(ProgrammersErrors(f.ui).isEmpty(), Said(f.ui));
    }

    // File > New on the project with the defaults kept (its altitude among
    // them) goes through: it says why the project cannot be computed, once,
    // as the open did, runs the screen's steps after New, and the new
    // project counts as unchanged.
    void newKeepingTheDefaultsSaysWhyOnceAndCompletes_data() {
        QTest::addColumn<QString>("screen");
        for (const char* name : {"frmOutputTables", "frmFan", "frmBegin", "frmMain"})
            QTest::newRow(name) << QString(name);
    }
    void newKeepingTheDefaultsSaysWhyOnceAndCompletes() {
        QFETCH(QString, screen);
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        QVERIFY(OpenProjectFile(p.deep));
        Screen* s = Reach(screen.toStdString());
        QVERIFY(s);
        f.ui.clear();
        f.ui.answers = {vbNo};
        Choose(s, "mnuFileNew");
        Settle();
        for (int tick = 0; tick < 2; ++tick) TickTimers(s);
        Settle();

        QVERIFY2(ErrorBoxes(f.ui).isEmpty(), Said(f.ui));
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
        QCOMPARE(FrontName(), screen.toStdString());
        QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
        QCOMPARE(g.Altitude, -1e30f);
        QCOMPARE(f.ui.messages[0].style, vbYesNo + vbQuestion);
        QCOMPARE(f.ui.messages[1].title, std::string("Project cannot be computed"));
        const std::string reason = "The project cannot be computed with its values (error 6 in CSng)";
        QVERIFY2(f.ui.messages[1].prompt.rfind(reason, 0) == 0, Said(f.ui));
        if (screen == "frmOutputTables")
            QCOMPARE(menus::Item(*s, "mnuFileSave")->text(), QString("Save ") + kUnsavedFileName);
        for (QPushButton* refresh : RefreshButtonsOf(*s)) {
            QTest::mouseClick(refresh, Qt::LeftButton);
            Settle();
        }
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));

        // Nothing changed since: the project of a recent file opens without
        // a question about saving this one.
        Choose(s, "mnuLastFile(0)");
        Settle();
        QCOMPARE(g.CurrentFileName, p.deep);
        QVERIFY2(f.ui.messages.size() == 4, Said(f.ui));
        QCOMPARE(f.ui.messages[2].prompt, "File opened: " + p.deep);
    }

    // File > New on the print screen, reached from the schematic or the
    // layout screen with the project of a file that cannot be computed
    // open, the defaults restored or kept: why the new project cannot be
    // computed is said once, while the screens refresh and tick as each box
    // is up.
    void newOnThePrintScreenSaysWhyOnce_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("answer");
        for (const char* from : {"frmDrawing", "frmMain"})
            for (const int answer : {int(vbYes), int(vbNo)})
                QTest::addRow("%s/%s", from, answer == vbYes ? "defaults restored" : "defaults kept")
                    << QString(from) << answer;
    }
    void newOnThePrintScreenSaysWhyOnce() {
        QFETCH(QString, from);
        QFETCH(int, answer);
        ShellFixture f;
        const QString path = f.folder() + "/altitude_out_of_limits.seg";
        QVERIFY(QFile::copy(TARMELO_TEST_PROJECTS "/recompute/altitude_out_of_limits.seg", path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        StartUpModel();
        Screen* s = Reach(from.toStdString());
        QVERIFY(s);
        f.ui.whileShown = testing::RunWhileABoxIsUp;
        f.ui.openFiles = {path.toStdString()};
        Choose(s, "mnuFileOpen");
        Settle();
        QCOMPARE(g.Altitude, -1e30f);
        NoteUserCommandBegins();
        RunUnderErrorTrap("a switch in the test", [&] { SwitchForms(s, "frmPrinting"); });
        Settle();
        Screen* print = Reg().Find("frmPrinting");
        QVERIFY(print && print->isVisible());
        f.ui.clear();
        f.ui.answers = {answer};
        Choose(print, "mnuFileNew");
        Settle();
        for (int tick = 0; tick < 2; ++tick) TickTimers(print);
        Settle();

        QVERIFY2(ErrorBoxes(f.ui).isEmpty(), Said(f.ui));
        QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
        int told = 0;
        for (const auto& m : f.ui.messages)
            if (m.title == "Project cannot be computed") ++told;
        QVERIFY2(told == 1, Said(f.ui));
    }

    // The schematic's new straight-line system, the defaults kept, is made
    // whole and says why it cannot be computed as New does.
    void aNewSystemOnTheSchematicKeepingTheDefaultsSaysWhyOnce() {
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        QVERIFY(OpenProjectFile(p.deep));
        Screen* s = Reach("frmDrawing");
        QVERIFY(s);
        f.ui.clear();
        f.ui.answers = {vbYes, vbNo};  // a new system; the defaults kept
        ChooseFromMenuBar(s, {"mnuAction", "mnuStartWithFlex(0)", "mnuNoWithoutFlex(2)"});
        Settle();
        for (int tick = 0; tick < 2; ++tick) TickTimers(s);
        Settle();

        QVERIFY2(ErrorBoxes(f.ui).isEmpty(), Said(f.ui));
        QVERIFY2(f.ui.messages.size() == 3, Said(f.ui));
        QCOMPARE(f.ui.messages[2].title, std::string("Project cannot be computed"));
        QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
        QCOMPARE(g.Altitude, -1e30f);
        int hoods = 0;
        for (Int id = 1; id <= kMaxDuctId; ++id)
            if (FnIsBranchEntry(id)) ++hoods;
        QCOMPARE(hoods, 2);

        // The new system counts as unchanged: a recent file opens without a
        // question about saving it.
        Choose(s, "mnuLastFile(0)");
        Settle();
        QCOMPARE(g.CurrentFileName, p.deep);
        QVERIFY2(f.ui.messages.size() == 5, Said(f.ui));
        QCOMPARE(f.ui.messages[3].prompt, "File opened: " + p.deep);
    }

    // The Refresh of the fan and air-cleaner screens, a command of the
    // user's, says nothing more of the project the open told of and shows
    // the tables whole, the actual airflows at the density factors the model
    // holds; the duct overview shows the rows of its hood end.
    void theFanTablesShowTheAirflowsAtTheHeldDensity_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("refresh");
        QTest::newRow("frmFan") << "frmFan" << "cmdRefresh(0)";
        QTest::newRow("frmAirCleaner") << "frmAirCleaner" << "cmdRefresh";
    }
    void theFanTablesShowTheAirflowsAtTheHeldDensity() {
        QFETCH(QString, screen);
        QFETCH(QString, refresh);
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        QVERIFY(OpenProjectFile(p.deep));
        Screen* s = Reach(screen.toStdString());
        QVERIFY(s && s->isVisible());
        auto* button = s->findChild<QPushButton*>(refresh);
        QVERIFY(button && button->isVisible());
        f.ui.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));

        // The actual airflow into the fan, or into the one device, as the
        // model holds the standard airflow and the density factor.
        const auto number = [](QString text) { return text.remove(',').trimmed().toDouble(); };
        const auto actual = [](Int from, Single standard) {
            return standard * (1 + g.H2O[from] * 28.94 / 18) / g.DenF[from];
        };
        platform::Grid* grid = s->findChild<platform::Grid*>("vsGridTable");
        QVERIFY(grid);
        if (screen == "frmFan") {
            QVERIFY(g.DenF[kFanInletId] >= 0.3f && g.DenF[kFanInletId] <= 2.0f);
            const double inlet = actual(kFanInletId, g.Qint[kFanId]);
            QCOMPARE(grid->Rows(), 10);
            QCOMPARE(grid->Text(1, 0), QString("Qact"));
            QVERIFY2(qAbs(number(grid->Text(1, 1)) - inlet) <= 0.5 + 5e-5 * inlet, qPrintable(grid->Text(1, 1)));
            platform::Grid* pressures = s->findChild<platform::Grid*>("VSGridTable2");
            QVERIFY(pressures);
            QVERIFY2(qAbs(number(pressures->Text(1, 1)) - inlet) <= 0.5 + 5e-5 * inlet,
                     qPrintable(pressures->Text(1, 1)));
        } else {
            QCOMPARE(g.NumberOfAirCleaners, Int{1});
            const Int device = g.AirCleanerList[1];
            const Int inlet = g.UPcoll[device];
            QVERIFY(g.DenF[inlet] >= 0.3f && g.DenF[inlet] <= 2.0f);
            const double q = actual(inlet, g.Qdry[device]);
            QCOMPARE(grid->Rows(), 2);
            QCOMPARE(number(grid->Text(1, 0)), double(device));
            QVERIFY2(qAbs(number(grid->Text(1, 1)) - q) <= 0.5 + 5e-5 * q, qPrintable(grid->Text(1, 1)));
        }

        // Its timers show the same, and say nothing.
        const QStringList shown = tml::testing::Shows(s);
        TickTimers(s);
        TickTimers(s);
        Settle();
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        QCOMPARE(Extents(tml::testing::Shows(s)), Extents(shown));
    }

    void theDuctOverviewShowsTheRowsOfItsHoodEnd() {
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        QVERIFY(OpenProjectFile(p.deep));
        auto* s = qobject_cast<DuctOverviewScreen*>(Reach("frmDuctInputs"));
        QVERIFY(s && s->isVisible());
        // Open makes the duct into the fan active, whatever duct the project
        // before had active: the user picks the hood end from the list.
        QCOMPARE(g.CurrentId, kFanInletId);
        QListWidget* list = s->LstBoxBody();
        QVERIFY(list && list->count() > 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        Settle();
        const Int c = g.CurrentId;
        QVERIFY(c >= 1 && c <= 1000 && c != kFanInletId);
        QCOMPARE(g.UPb1[c] + g.UPcoll[c] + g.UPb2[c], 0);  // the first listed duct is a hood end
        QVERIFY(s->Frame("fraHoodParameters(0)") && s->Frame("fraHoodParameters(0)")->isVisible());
        for (const char* name : {"lblUnits(0)", "lblUnits(18)", "lblDuctInputs(18)"})
            QVERIFY2(s->Label(name) && s->Label(name)->isVisible(), name);
        QCOMPARE(s->Label("lblQvalues(0)")->text().remove(',').trimmed().toDouble(), std::round(double(g.Qdry[c])));
    }

    // The altitude typed on the defaults screen mends the project: it is
    // taken, the system computes, File > Save writes it and it opens again
    // as saved, with nothing to say.
    void aSoundAltitudeTypedMendsTheProjectAndIsSaved() {
        ShellFixture f;
        const Projects p = SaveProjects(f.folder());
        auto* s = qobject_cast<DefaultsScreen*>(Reach("frmDefaults"));
        QVERIFY(s);
        f.ui.clear();
        f.ui.openFiles = {p.deep};
        Choose(s, "mnuFileOpen");
        Settle();
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
        f.ui.clear();

        QLineEdit* box = s->txtDefaultValue(13);
        QVERIFY(box && box->isVisible());
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "500");
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
        TickTimers(s);
        Settle();
        QVERIFY2(f.ui.messages.empty(), f.ui.messages.empty() ? "" : f.ui.lastMessage().c_str());
        QCOMPARE(g.Altitude, 500.0f);
        QCOMPARE(box->text().trimmed(), QString("500"));
        // It computes: the barometric ratio at 500 ft,
        // (1 - 6.73E-06 * 500) ^ 5.258, and results that are numbers.
        QVERIFY(RunUnderErrorTrap("the test's recompute", [] { ComputeSystem(); }));
        QVERIFY(qAbs(g.BarometricRatio - 0.982433f) < 1e-5f);
        QVERIFY(FnSystemResultsAreNumbers());
        QVERIFY(f.ui.messages.empty());

        Choose(s, "mnuFileSave");
        QVERIFY2(f.ui.messages.size() == 1, Said(f.ui));
        QCOMPARE(f.ui.lastMessage(), "File saved: " + p.deep);
        QVERIFY(ReadFile(p.deep).find("\"i  Alt=\",500,") != std::string::npos);

        // Saved: the sound project opens without a question, and the one
        // mended opens again with its altitude and nothing to say of it.
        Choose(s, "mnuLastFile(0)");
        QCOMPARE(g.CurrentFileName, p.sound);
        Choose(s, "mnuLastFile(0)");
        Settle();
        QCOMPARE(g.CurrentFileName, p.deep);
        QCOMPARE(g.Altitude, 500.0f);
        QCOMPARE(g.Comment[30], std::string("grinder"));
        QVERIFY2(f.ui.messages.size() == 3, Said(f.ui));
        QCOMPARE(f.ui.messages[1].prompt, "File opened: " + p.sound);
        QCOMPARE(f.ui.messages[2].prompt, "File opened: " + p.deep);
    }
};

// The program's own application object: a timer's tick reaches the screens
// through it, as in the running program.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    UncomputableProjectTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "uncomputable_project_test.moc"
