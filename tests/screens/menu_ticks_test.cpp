// Ticks in the menus: choosing an item never changes its tick by itself, the
// tick shows what is in force. Every checkable item of every screen's bar is
// chosen twice as the user chooses it (a click on the title, then on the
// item): the item of a choice made again stays ticked and the others of its
// menu stay clear, a switch chosen twice is back as it was, an indicator
// without a command keeps its tick. So are the choices of the pop-up menus
// the screens' buttons open.
#include "support/test_main.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.h"
#include "engine/measured.h"
#include "model/store.h"
#include "platform/widgets.h"
#include "screens/ducts/elbows_screen.h"
#include "screens/fan/fan_screen.h"
#include "shell/menubar.h"
#include "shell/screen.h"
#include "support/menu_items.h"
#include "support/schematic_fixture.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

using namespace tml;
using tml::testing::ChooseFromMenuBar;
using tml::testing::FlushUnloads;
using tml::testing::PickFromPopup;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

// "mnuZoom(3)" as ("mnuZoom", 3); a single item has the index -1.
std::pair<std::string, int> Control(const QString& name) {
    const int open = name.indexOf('(');
    if (open < 0) return {name.toStdString(), -1};
    return {name.left(open).toStdString(), name.mid(open + 1).chopped(1).toInt()};
}

// The screens whose Units items never carry a tick; every other screen with
// the two items ticks the system in use.
const std::set<std::string> kUnitsWithoutTicks = {"frmFhood", "frmComment", "frmMeasDataProblems", "frmVt",
                                                  "frmAltitudes"};

// What the user has chosen that the screen keeps to itself: the item last
// chosen of the choices whose state no model value holds (the plenum
// command under way, the print preview's zoom and pans), and whether a
// ".tqx" file was imported.
struct Chosen {
    std::map<std::string, int> last;
    bool tqxImported = false;
};

// Whether the item should be ticked, as the screen's description has it;
// nothing for an item the test does not know, and for a choice of the
// screen's own before any was made.
std::optional<bool> ExpectedTick(const Screen* s, const QString& name, const Chosen& chosen) {
    const auto [control, i] = Control(name);
    const Int id = g.CurrentId;
    if (control == "mnuUnitChoices")
        return !kUnitsWithoutTicks.count(s->name()) && (g.SIUnits != 0) == (i == 1);
    // Ticked while the group of columns is hidden.
    if (control == "mnuHideColumnsChoices") return !ColumnGroupShown(i);
    if (control == "mnuDiameterChoices" && i == 0) return g.AutomaticDuctSizing != 0;
    if (control == "mnuToggleDampersOn") return g.UseDampers != 0;
    if (control == "mnuFreezeDampers") return g.DampersFrozen != 0;
    if (control == "mnuShowStandardAir") return g.ShowStandardAir != 0;
    if (control == "mnuShutDamperCompletely") return g.DamperShut[id] != 0;
    if (control == "mnuDuctSizeChoice" && i == 0) return g.FixedSize[id] != 0;
    if (control == "mnuCloneChoices" && i == 0) return FnIsCloneMaster(id);
    if (control == "mnuImportTmMeas") return chosen.tqxImported;
    if (control == "mnuComputeFcorr") return g.ComputeFcorrNow != 0;
    if (control == "mnuUseFcorr") return g.UseMeasuredValues != 0 && FnFcorrValuesPresent();
    if (control == "mnuPlenumStuff" || control == "mnuZoom" || control == "mnuPanUpDownItem" ||
        control == "mnuPanLeftRightItem") {
        const auto last = chosen.last.find(control);
        if (last == chosen.last.end()) return std::nullopt;
        return i == last->second;
    }
    return std::nullopt;
}

// Every checkable item the bar offers, and the Units items of the screens
// that never tick them: the control names from the title down to the item.
void CollectTicked(QMenu* menu, const QStringList& path, std::vector<QStringList>& items) {
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || !a->isEnabled()) continue;
        const QStringList to = path + QStringList{a->objectName()};
        if (QMenu* sub = a->menu())
            CollectTicked(sub, to, items);
        else if (a->isCheckable() || a->objectName().startsWith("mnuUnitChoices"))
            items.push_back(to);
    }
}

std::vector<QStringList> TickedItemsOfTheBar(const Screen* s) {
    std::vector<QStringList> items;
    for (QAction* title : s->menuBar()->actions())
        if (title->isVisible() && title->isEnabled() && title->menu())
            CollectTicked(title->menu(), {title->objectName()}, items);
    return items;
}

// Every checkable item of the bar shows what is in force.
void ExpectTicks(const Screen* s, const std::vector<QStringList>& items, const Chosen& chosen, const QString& after) {
    for (const QStringList& path : items) {
        QAction* a = menus::Item(*s, path.back().toStdString());
        QVERIFY2(a, qPrintable(path.back()));
        const std::optional<bool> expected = ExpectedTick(s, path.back(), chosen);
        if (!expected) continue;
        QVERIFY2(a->isChecked() == *expected,
                 qPrintable(QString::fromStdString(s->name()) + ": " + path.back() + (*expected ? " not" : "") +
                            " ticked after " + after));
    }
}

// Chooses each checkable item of the bar twice through the bar, checking
// every tick after each choice.
void ChooseEveryTickedItemTwice(const std::string& screen, const std::vector<QStringList>& items, Chosen& chosen) {
    QVERIFY2(!items.empty(), screen.c_str());
    for (const QStringList& path : items)
        QVERIFY2(ExpectedTick(Reg().Find(screen), path.back(), {.last = {{Control(path.back()).first, 0}}}),
                 qPrintable(QString::fromStdString(screen) + ": no rule for the tick of " + path.back()));
    for (const QStringList& path : items) {
        for (int time = 1; time <= 2; ++time) {
            Screen* s = Reg().Find(screen);
            QVERIFY2(s && s->isVisible(), screen.c_str());
            ChooseFromMenuBar(s, path);
            if (QTest::currentTestFailed()) return;
            chosen.last[Control(path.back()).first] = Control(path.back()).second;
            ExpectTicks(s, items, chosen, path.join(" > ") + (time == 1 ? " once" : " twice"));
            if (QTest::currentTestFailed()) return;
        }
    }
}

}  // namespace

class MenuTicksTest : public QObject {
    Q_OBJECT
private slots:
    void everyTickedItemOfTheBarChosenTwiceShowsWhatIsInForce_data() {
        QTest::addColumn<QString>("screen");
        for (const auto& row : menus::MenuRows())
            if (std::string(row.name) != "frmDrawing" && std::string(row.name) != "frmMeas")
                QTest::newRow(row.name) << QString(row.name);
    }
    void everyTickedItemOfTheBarChosenTwiceShowsWhatIsInForce() {
        QFETCH(QString, screen);
        ShellFixture f;
        testing::RunStartUpSystem();
        Screen* s = ShowAsRunning(screen.toStdString());
        const std::vector<QStringList> items = TickedItemsOfTheBar(s);
        if (items.empty()) QSKIP("no checkable item on the bar");
        Chosen chosen;
        ChooseEveryTickedItemTwice(screen.toStdString(), items, chosen);
    }

    // The schematic with a branch picked on the drawing: its "Duct stuff"
    // menu offers the branch's damper and size, besides the screen's
    // switches, the plenum commands and the units.
    void theSchematicsTicksWithABranchPicked() {
        testing::StartUpSchematic s;
        QVERIFY(s.Pick(20, {}).shown);
        QCOMPARE(g.CurrentId, Int{20});
        const std::vector<QStringList> items = TickedItemsOfTheBar(s.screen);
        for (const char* control : {"mnuUnitChoices(0)", "mnuUnitChoices(1)", "mnuShutDamperCompletely",
                                    "mnuDuctSizeChoice(0)", "mnuToggleDampersOn", "mnuPlenumStuff(1)"})
            QVERIFY2(std::any_of(items.begin(), items.end(), [&](const QStringList& p) { return p.back() == control; }),
                     control);
        // In inch-pound units, "Inch-pound" chosen keeps its tick.
        QCOMPARE(g.SIUnits, kFalse);
        Chosen chosen;
        ChooseEveryTickedItemTwice("frmDrawing", items, chosen);
        QVERIFY(s.shell.ui.messages.empty());
    }

    // The measured-values screen on a project with enough measured ducts and
    // correction factors: the modes' items are offered; the import's
    // indicator carries a tick once a ".tqx" file was imported, and keeps
    // it when chosen.
    void theMeasuredValuesScreensTicksWithMeasurements() {
        ShellFixture f;
        testing::RunStartUpSystem();
        for (Int id : {10, 20, 30, 40, 140}) g.MeasSPend[id] = 2;
        g.Fcorr[10] = g.Fcorr[20] = 0.2f;
        Screen* s = ShowAsRunning("frmMeas");
        std::vector<QStringList> items = TickedItemsOfTheBar(s);
        for (const char* control : {"mnuImportTmMeas", "mnuComputeFcorr", "mnuUseFcorr", "mnuUnitChoices(1)"})
            QVERIFY2(std::any_of(items.begin(), items.end(), [&](const QStringList& p) { return p.back() == control; }),
                     control);
        Chosen chosen;
        ChooseEveryTickedItemTwice("frmMeas", items, chosen);
        if (QTest::currentTestFailed()) return;

        // A ".tqx" file imported through File > Import ticks the indicator.
        const std::string tqx = f.folder().toStdString() + "/plant.tqx";
        std::ofstream(tqx, std::ios::binary)
            << "\"fileversion\",8.23\r\n\"altitude\",0,0,\"\",\"\"\r\n\"a\",\"b\",\"c\",\"d\",\"e\"\r\n";
        f.ui.openFiles = {tqx};
        s = Reg().Find("frmMeas");
        ChooseFromMenuBar(s, {"mnuFile", "mnuFileImport"});
        chosen.tqxImported = true;
        QVERIFY(menus::Item(*s, "mnuImportTmMeas")->isChecked());
        for (int time = 1; time <= 2; ++time) {
            ChooseFromMenuBar(s, {"mnuAction", "mnuImportTmMeas"});
            QVERIFY2(menus::Item(*s, "mnuImportTmMeas")->isChecked(), time == 1 ? "once" : "twice");
        }
    }

    // The choices of the pop-up menus that buttons open, each chosen twice:
    // the one chosen stays ticked, the others clear.
    void aChoiceOfAPopUpChosenTwiceStaysTicked() {
        constexpr int kLastOffered = -1;
        struct Case {
            const char* screen;
            const char* menu;
            const char* control;
            int items;
            int pick;
        };
        const Case cases[] = {
            {"frmFan", "mnuInletConditions", "mnuInletChoice", 5, 0},
            {"frmFan", "mnuInletConditions", "mnuInletChoice", 5, kLastOffered},
            {"frmFan", "mnuOutletCondition", "mnuOutletChoice", 7, 0},
            {"frmFan", "mnuOutletCondition", "mnuOutletChoice", 7, kLastOffered},
            {"frmFelbows", "mnuRoughness", "mnuRoughnessChoice", 16, 3},
        };
        for (Case c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            Screen* s = ShowAsRunning(c.screen);
            QPushButton* button = nullptr;
            if (auto* fan = qobject_cast<FanScreen*>(s))
                button = std::string(c.menu) == "mnuInletConditions" ? fan->cmdInletConditions()
                                                                     : fan->cmdOutletConditions();
            if (auto* elbows = qobject_cast<ElbowsScreen*>(s)) button = elbows->cmdToggleRoughness();
            QVERIFY(button);
            // The conditions offered depend on the fan's ducts.
            for (int i = 0; i < c.items && c.pick == kLastOffered; ++i)
                if (QAction* a = menus::Item(*s, c.control, c.items - 1 - i); a->isVisible() && a->isEnabled())
                    c.pick = c.items - 1 - i;
            QVERIFY2(c.pick >= 0, c.control);
            const std::string item = std::string(c.control) + "(" + std::to_string(c.pick) + ")";
            for (int time = 1; time <= 2; ++time) {
                PickFromPopup(s, button, c.menu, item);
                for (int i = 0; i < c.items; ++i) {
                    QAction* a = menus::Item(*s, c.control, i);
                    if (!a || !a->isCheckable()) continue;
                    QVERIFY2(a->isChecked() == (i == c.pick),
                             qPrintable(QString("%1 %2 after %3 chosen %4").arg(c.screen).arg(a->objectName())
                                            .arg(QString::fromStdString(item)).arg(time)));
                }
            }
        }
    }
};

TARMELO_TEST_MAIN(MenuTicksTest)
#include "menu_ticks_test.moc"
