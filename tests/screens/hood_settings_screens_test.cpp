// The hood, airflow, settings and report screens show the model as it is
// now, as a fresh load of the screen shows it:
// - kept loaded behind another screen while inputs change there, computed
//   or not, and shown again;
// - after every road that switches the unit system or keeps it: the Units
//   menu of the screen and of another screen, File > New answered Yes (the
//   program's inch-pound defaults) or No (the defaults kept, S.I. among
//   them), and File > Open of a project saved in the other system; then the
//   screen shows no unit of the other system either. The duct screens take
//   the same roads.
#include "support/test_main.h"
#include <QAbstractButton>
#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>
#include <functional>

#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/ui.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "support/menu_items.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FlushUnloads;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

using tml::testing::Differences;

namespace {

const char* const kScreens[] = {"frmFhood",       "frmGetAirflow",  "frmEstimateQ",    "frmToggles", "frmDefaults",
                                "frmVt",          "frmAltitudes",   "frmFelTables",    "frmFhoodTables",
                                "frmInfoOnSystem", "frmComment",    "frmOutputTables", "frmPrinting"};

void Settle() { QCoreApplication::sendPostedEvents(); }

bool Offers(const Screen* s, const std::string& control) {
    QAction* a = menus::Item(*s, control);
    return a && a->isVisible() && a->isEnabled();
}

// What the screen shows a user, the recent files, the help topics and the
// reference texts aside (the program's lists and prose, not the screen's
// values).
QStringList Shows(const Screen* s) {
    QStringList lines = testing::Shows(s);
    QStringList prose;
    for (const QTextEdit* text : s->findChildren<QTextEdit*>()) prose << text->objectName() + ": ";
    lines.removeIf([&prose](const QString& line) {
        if (line.startsWith("item mnuLastFile") || line.startsWith("item mnuHelpStuff")) return true;
        for (const QString& p : prose)
            if (line.startsWith(p)) return true;
        return false;
    });
    return lines;
}

// The lines that name a unit, or the unit system, other than the one in
// force. The Units menu's items name both systems.
QStringList OtherSystemUnits(const QStringList& shown) {
    static const QRegularExpression inchPound(R"(\b(fpm|cfm|ft|Btu|F|In-lb)\b|\bin\.|in\. ?w\.? ?g)");
    static const QRegularExpression si(R"(\b(m/s|m3/s|mm|kPa|kJ|C|m)\b|S\.I\.)");
    const QRegularExpression& other = g.SIUnits != 0 ? inchPound : si;
    QStringList found;
    for (const QString& line : shown)
        if (!line.startsWith("item mnuUnitChoices") && line.contains(other)) found << line;
    return found;
}

// Where the Units menu's title names the system in force is the shared
// menus' rule (some screens' titles name it only once their own Units
// command ran); what a fresh load shows is compared without it.
QStringList WithoutUnitsTitle(QStringList shown) {
    shown.removeIf([](const QString& line) { return line.startsWith("item mnuUnits:"); });
    return shown;
}

QStringList FreshShows(const std::string& name) {
    const auto model = SnapshotStore();
    Reg().UnloadAll();
    FlushUnloads();
    ScreenRegistry::instance().CreateInstance("frmBegin");
    RestoreStore(*model);
    Screen* s = Reg().Get(name);
    s->show();
    Settle();
    return Shows(s);
}


// A road to a unit system: run on the screen shown (the fixture's scripted
// user at hand); false when the screen offers no such road.
struct Road {
    const char* name;
    bool startInSI;
    std::function<bool(Screen*, ShellFixture&, const std::string& otherSystemProject)> take;
    bool endsInSI;
};

bool ChooseUnits(Screen* s, bool si) {
    const std::string item = si ? "mnuUnitChoices(1)" : "mnuUnitChoices(0)";
    if (!Offers(s, item)) return false;
    Choose(s, item);
    return true;
}

bool FileNew(Screen* s, ShellFixture& f, int answer) {
    if (!Offers(s, "mnuFileNew")) return false;
    f.ui.answers = {answer};
    Choose(s, "mnuFileNew");
    return true;
}

// The screen kept loaded behind Quick Inputs, whose Units menu switches the
// system; then back.
bool UnitsOfAnotherScreen(Screen* s, bool si) {
    g.UnloadScreenOnSwitch = kFalse;
    SwitchForms(s, "frmQuickInput");
    Screen* other = Reg().Find("frmQuickInput");
    if (!other || !other->isVisible() || other == s || !other->returnItem()) return false;
    ChooseUnits(other, si);
    Settle();
    other->returnItem()->trigger();
    return true;
}

const Road kRoads[] = {
    {"its own Units menu, S.I.", false, [](Screen* s, ShellFixture&, const std::string&) { return ChooseUnits(s, true); },
     true},
    {"its own Units menu, inch-pound", true,
     [](Screen* s, ShellFixture&, const std::string&) { return ChooseUnits(s, false); }, false},
    {"another screen's Units menu, S.I.", false,
     [](Screen* s, ShellFixture&, const std::string&) { return UnitsOfAnotherScreen(s, true); }, true},
    {"another screen's Units menu, inch-pound", true,
     [](Screen* s, ShellFixture&, const std::string&) { return UnitsOfAnotherScreen(s, false); }, false},
    {"File > New, program defaults", true,
     [](Screen* s, ShellFixture& f, const std::string&) { return FileNew(s, f, vbYes); }, false},
    {"File > New, defaults kept", true, [](Screen* s, ShellFixture& f, const std::string&) { return FileNew(s, f, vbNo); },
     true},
    {"File > Open of an S.I. project", false,
     [](Screen* s, ShellFixture& f, const std::string& project) {
         if (!Offers(s, "mnuFileOpen")) return false;
         f.ui.openFiles = {project};
         Choose(s, "mnuFileOpen");
         return true;
     },
     true},
    {"File > Open of an inch-pound project", true,
     [](Screen* s, ShellFixture& f, const std::string& project) {
         if (!Offers(s, "mnuFileOpen")) return false;
         f.ui.openFiles = {project};
         Choose(s, "mnuFileOpen");
         return true;
     },
     false},
};

}  // namespace

class HoodSettingsScreensTest : public QObject {
    Q_OBJECT
private slots:
    void keptScreenShowsInputsChangedElsewhere_data() {
        QTest::addColumn<QString>("screen");
        for (const char* name : kScreens) QTest::newRow(name) << QString(name);
    }
    void keptScreenShowsInputsChangedElsewhere() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        if (name == "frmToggles") QSKIP("the screen the inputs change behind");
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UnloadScreenOnSwitch = kFalse;
        g.CurrentId = 10;
        Screen* s = ShowAsRunning(name);
        Settle();
        SwitchForms(s, "frmToggles");
        QVERIFY(Reg().Find("frmToggles")->isVisible());
        // Inputs of hoods and ducts, the site and the project, changed where
        // nothing computes the system or settles a hood's dimensions.
        g.CurrentId = 20;
        g.Length[10] += 30;
        g.Fhood[20] = 1.9f;
        g.Qinput[20] = 1500;
        g.Tdb[20] = 120;
        g.SPfixed[20] = 0.4f;
        g.HoodFaceWidth[20] = 40;
        g.Dia[140] = 7;
        g.Comment[20] = "Saw 2";
        g.Altitude = 3000;
        g.ProjectInfo[9] = "Line 3";
        Reg().Find("frmToggles")->returnItem()->trigger();
        Settle();
        QVERIFY(Reg().Find(name) == s && s->isVisible());
        const QStringList now = Shows(s);
        const QString differences = Differences(now, FreshShows(name));
        QVERIFY2(differences.isEmpty(), qPrintable("shown again:\n" + differences));
    }

    void unitCaptionsFollowEveryRoad_data() {
        QTest::addColumn<QString>("screen");
        for (const char* name : kScreens) QTest::newRow(name) << QString(name);
        // The duct screens take the same roads.
        for (const char* name : {"frmQuickInput", "frmDuctInputs", "frmDrawing", "frmMain", "frmFelbows", "frmDuctSize",
                                 "frmTailorDiameterList", "frmJunctionMisc"})
            QTest::newRow(name) << QString(name);
    }
    void unitCaptionsFollowEveryRoad() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        int taken = 0;
        for (const Road& road : kRoads) {
            const QString who = screen + ", " + road.name;
            ShellFixture f;
            // The same project saved in either system, the one of the other
            // system than the start's to be opened.
            testing::BuildStartUpSystem();
            g.Comment[10] = "Saw 1";
            const std::string inchPound = (f.folder() + "/inch.seg").toStdString();
            const std::string metric = (f.folder() + "/metric.seg").toStdString();
            SetUnitSystem(true);
            QVERIFY(OpenOrSaveFile(kTrue, metric, ".SEG"));
            SetUnitSystem(false);
            QVERIFY(OpenOrSaveFile(kTrue, inchPound, ".SEG"));
            QVERIFY(OpenProjectFile(road.startInSI ? metric : inchPound));
            QCOMPARE(g.SIUnits != 0, road.startInSI);
            g.UnloadScreenOnSwitch = kTrue;
            g.CurrentId = 10;
            f.ui.clear();

            Screen* s = ShowAsRunning(name);
            Settle();
            if (!road.take(s, f, road.startInSI ? inchPound : metric)) continue;
            Settle();
            ++taken;
            QVERIFY2(Reg().Find(name) == s && s->isVisible(), qPrintable(who + ": the screen went away"));
            QVERIFY2((g.SIUnits != 0) == road.endsInSI, qPrintable(who));
            const QStringList now = Shows(s);
            QStringList other = OtherSystemUnits(now);
            // The duct overview shows the duct temperature in F in either
            // system, and says so.
            if (name == "frmDuctInputs") other.removeAll("lblUnits(20): F");
            QVERIFY2(other.isEmpty(), qPrintable(who + ", units of the other system:\n  " + other.join("\n  ")));
            const QString differences = Differences(WithoutUnitsTitle(now), WithoutUnitsTitle(FreshShows(name)));
            QVERIFY2(differences.isEmpty(), qPrintable(who + ", not as a fresh load:\n" + differences));
        }
        QVERIFY2(taken > 0 || name == "frmToggles" || name == "frmFelTables" || name == "frmFhoodTables",
                 "no road taken");
    }
};

TARMELO_TEST_MAIN(HoodSettingsScreensTest)
#include "hood_settings_screens_test.moc"
