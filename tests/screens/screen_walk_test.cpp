// The walk through every screen of the program, as a user would check the
// whole of it: each screen of the registry is switched to from the
// navigation screen, refreshed, its timers ticked, its units switched there
// and back, each of its Project and Components items followed to the screen
// it names and that screen's Return taken back, and the screen left by its
// own Return. It runs on the start-up system and on a 30-branch system, in
// inch-pound and in S.I. units. No screen may still be a placeholder, none
// may raise a run-time error (the error handlers' message box), and every
// screen must keep its layout readable.
//
// With TARMELO_SCREENSHOTS naming a folder, the walk also saves a picture of
// every screen there as it is first shown, and again ("-back") as the
// returns left it (run it under a real X server to look at the screens as a
// user sees them).
#include <QAction>
#include "support/test_main.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "engine/generator.h"
#include "model/store.h"
#include "model/tree.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "shell/placeholder.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/menu_items.h"
#include "shell/main_tm.h"
#include "support/layout_check.h"
#include "support/shell_fixture.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

// Each row is named "<screen>/<condition>", so that ctest runs a screen's
// rows as one test, side by side with the other screens'.
struct Condition {
    const char* name;
    Int branches;  // of a straight-line system
    bool si;
};
const Condition kConditions[] = {
    {"start-up-inch-pound", 4, false},
    {"start-up-si", 4, true},
    {"30-branches-inch-pound", 30, false},
    {"30-branches-si", 30, true},
};

// A menu item that switches to another screen, and the screen it names
// ("" where the lookup names none).
struct Hop {
    QString control;
    QString caption;
    std::string destination;
};

// Every item of the screen's Project and Components menus, visible and
// enabled as the screen shows it, but one that leads to the screen itself.
// Each of them takes the user to a screen: one for which the lookup names
// none is kept, to fail the walk.
std::vector<Hop> HopsOf(const Screen& s) {
    const menus::MenuRow& row = menus::MenuRowOf(s.name());
    std::vector<std::pair<QAction*, std::string>> items;
    if (row.project.navigation) items.push_back({menus::Item(s, "mnuBegin"), "frmBegin"});
    if (row.project.quickInputs) items.push_back({menus::Item(s, "mnuQuickInputs"), "frmQuickInput"});
    for (const menus::ProjItem& p : row.project.items)
        items.push_back({p.index < 0 ? menus::Item(s, p.control) : menus::Item(s, p.control, p.index),
                         menus::DestinationOf(p.caption)});
    for (int i = 0; i < static_cast<int>(row.components.items.size()); ++i) {
        QAction* a = menus::Item(s, "mnuComp", i);
        items.push_back({a, a ? menus::DestinationOf(a->text().toStdString()) : std::string()});
    }
    std::vector<Hop> hops;
    for (const auto& [a, destination] : items)
        if (a && a->isVisible() && a->isEnabled() && destination != s.name())
            hops.push_back(
                {a->objectName(), QString::fromStdString(menus::ShownCaption(a->text().toStdString())), destination});
    return hops;
}

// The first topic of the screen's Help menu.
QAction* FirstHelpTopic(const Screen& s) {
    for (QAction* a : menus::Menu(s, "mnuHelp")->actions())
        if (a->isVisible() && !a->isSeparator() && a->objectName() != "mnuAbout") return a;
    return nullptr;
}

using testing::TickTimers;

// Delivers what the windows posted (layouts, repaints, deferred deletes) as
// the event loop would between two user actions; timers are left alone.
void Settle() { QCoreApplication::sendPostedEvents(); }

// The first message box so far that was the error handlers' (the text of
// FnErrorMessageText starts with "ERROR!"), on one line; empty when none was.
QString ErrorShown(const testing::FakeUi& ui) {
    for (const auto& m : ui.messages)
        if (m.prompt.rfind("ERROR!", 0) == 0) return QString::fromStdString(m.prompt).replace("\r\n", " | ");
    return {};
}

}  // namespace

class ScreenWalkTest : public QObject {
    Q_OBJECT
private slots:
    void everyScreenLoadsShowsRefreshesSwitchesAndReturns_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("branches");
        QTest::addColumn<bool>("si");
        for (const Condition& c : kConditions)
            for (const ScreenRow& row : ScreenRows())
                QTest::addRow("%s/%s", row.name, c.name) << QString(row.name) << int(c.branches) << c.si;
    }

    void everyScreenLoadsShowsRefreshesSwitchesAndReturns() {
        QFETCH(QString, screen);
        QFETCH(int, branches);
        QFETCH(bool, si);
        const std::string name = screen.toStdString();
        ShellFixture f;
        StartProgram(branches);
        Screen* nav = ShowAsRunning("frmBegin");
        tml::testing::Choose(nav, si ? "mnuUnitChoices(1)" : "mnuUnitChoices(0)");
        QCOMPARE(g.SIUnits != 0, si);

        // Loaded and shown, as its own class. The help screen is opened as a
        // user opens it, on a topic: the first of the navigation screen's.
        if (name == "frmHelp")
            FirstHelpTopic(*nav)->trigger();
        else if (name != "frmBegin")
            SwitchForms(nav, name);
        Screen* s = Reg().Find(name);
        QVERIFY(s && s->isVisible());
        QCOMPARE(FrontName(), name);
        QVERIFY2(!qobject_cast<PlaceholderScreen*>(s), "still a placeholder");
        QVERIFY2(ErrorShown(f.ui).isEmpty(), qPrintable("loading it: " + ErrorShown(f.ui)));

        // Refreshed, and a tick of its timers; then looked at.
        s->upDate();
        TickTimers(s);
        Settle();
        QCOMPARE(FrontName(), name);
        QVERIFY2(ErrorShown(f.ui).isEmpty(), qPrintable("refreshing it: " + ErrorShown(f.ui)));
        QStringList faults = testing::LayoutFaults(*s);
        // The help screen's list of topics, opened by its button.
        if (name == "frmHelp") {
            auto* button = s->findChild<QPushButton*>("cmdHelp");
            QVERIFY(button);
            button->click();
            auto* popup = QApplication::activePopupWidget();
            QVERIFY2(popup, "the topic button opened no list");
            if (const QString fault = testing::layout_check::PopupOverItsButton(button, popup); !fault.isEmpty())
                faults << fault;
            popup->hide();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        // Its Return item on the bar, except where it shows only once a
        // screen was left (none was: the walk came from the navigation
        // screen's hidden twin) and on the splash screen.
        if (s->returnItem() && s->row().returnVisible && !menus::MenuRowOf(name).returnOnlyWithPrevious)
            QVERIFY(s->returnItem()->isVisible());
        Shoot(s, branches, si);

        // Each switch through its menus, and back by the Return of the screen
        // switched to.
        const std::vector<Hop> hops = HopsOf(*s);
        const menus::MenuRow& row = menus::MenuRowOf(name);
        if (!row.project.items.empty() || !row.components.items.empty()) QVERIFY(!hops.empty());
        for (const Hop& hop : hops) {
            QVERIFY2(!hop.destination.empty(), qPrintable(hop.control + " \"" + hop.caption + "\" leads to no screen"));
            const QByteArray what = (hop.control + " to " + QString::fromStdString(hop.destination)).toUtf8();
            tml::testing::Choose(s, hop.control.toStdString());
            QVERIFY2(FrontName() == hop.destination, (what + ": " + FrontName().c_str()).constData());
            Screen* d = Reg().Find(hop.destination);
            d->upDate();
            QVERIFY2(d->returnItem() && d->returnItem()->isVisible(), what.constData());
            d->returnItem()->trigger();
            QVERIFY2(FrontName() == name, (what + ", back: " + FrontName().c_str()).constData());
            Settle();
            QVERIFY2(ErrorShown(f.ui).isEmpty(), qPrintable(QString::fromUtf8(what) + ": " + ErrorShown(f.ui)));
            s = Reg().Find(name);
        }

        // Looked at again as the returns left it (the navigation screen, for
        // one, shows its steps once a screen was left, no longer the
        // getting-started text).
        const QStringList after = testing::LayoutFaults(*s);
        QVERIFY2(after.isEmpty(), qPrintable(after.join("\n")));
        if (!hops.empty()) Shoot(s, branches, si, "-back");

        // Its own units switch, to the other system and back.
        SwitchUnitsTwice(s);
        QCOMPARE(g.SIUnits != 0, si);
        QVERIFY2(ErrorShown(f.ui).isEmpty(), qPrintable("switching its units: " + ErrorShown(f.ui)));

        // Left by its Return.
        if (s->returnItem() && s->returnItem()->isVisible()) {
            s->returnItem()->trigger();
            QVERIFY(Reg().FrontScreen() != nullptr);
        }
        Settle();
        QVERIFY2(ErrorShown(f.ui).isEmpty(), qPrintable("leaving it: " + ErrorShown(f.ui)));
    }

private:
    // The program as it starts (defaults, tables, the four-branch system),
    // with as many branches as asked on its straight main.
    static void StartProgram(int branches) {
        StartUpModel();
        if (branches != 4) {
            Int n = static_cast<Int>(branches);
            CreateStraightLineSystem(n, kFalse, kTrue);
            RebuildIdGraph();
        }
    }

    // Chooses the screen's units item of the other system, then that of the
    // system in use before.
    static void SwitchUnitsTwice(Screen* s) {
        const menus::UnitsMenu& u = menus::MenuRowOf(s->name()).units;
        for (int round = 0; round < 2; ++round) {
            const int other = g.SIUnits != 0 ? 0 : 1;
            switch (u.style) {
                case menus::UnitsStyle::Choices:
                    tml::testing::Choose(s, "mnuUnitChoices(" + std::to_string(other) + ")");
                    break;
                case menus::UnitsStyle::TitleToggles: tml::testing::Choose(s, "mnuUnits"); break;
                case menus::UnitsStyle::None:
                case menus::UnitsStyle::Inert: return;
            }
        }
    }

    // Saves the screen's picture when a folder for them is given.
    static void Shoot(Screen* s, int branches, bool si, const char* when = "") {
        const QString folder = qEnvironmentVariable("TARMELO_SCREENSHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        QCoreApplication::processEvents();
        const QString file = QString("%1/%2-%3-%4%5.png")
                                 .arg(folder, QString::fromStdString(s->name()))
                                 .arg(branches)
                                 .arg(si ? "si" : "inlb", when);
        s->grab().save(file);
    }
};

// The screens are looked at on a common desktop of 1600 x 1000 pixels, or
// on the display TARMELO_DISPLAY names ("1024x700": a small laptop's), also
// where the walk runs without one (offscreen, whose own display is 800 x 600).
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    const QStringList size = qEnvironmentVariable("TARMELO_DISPLAY", "1600x1000").split('x');
    if (size.size() == 2) testing::UseOffscreenDisplay(folder.path(), size[0].toInt(), size[1].toInt());
    testing::LookingApplication<QApplication> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ScreenWalkTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "screen_walk_test.moc"
