// Escape in a box of the duct input screens takes back what was typed: the
// box shows again the text it showed when the edit began, and leaving it
// then stores nothing, not even the text shown, which rounds the value
// (a minimum velocity of 3000.4 fpm shows "3,000"). Each box is visited and
// left once without typing, to know what leaving it does by itself (the
// diameter box freezes the size), then typed into, Escaped and left: the
// model is the one the visit left.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "model/store.h"
#include "model/tree.h"
#include "screens/layout/layout_screen.h"
#include "shell/switchforms.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/test_main.h"

using namespace tml;

namespace {

struct EscapeCase {
    const char* name;
    const char* screen;
    const char* box;
    const char* typed;
    // The values the screen shows, set before it loads; the value a box
    // edits and what it must keep exactly.
    std::function<void()> model;
    std::function<Single&()> value;
    Single exact;
    // What the user does on the screen before reaching the box.
    std::function<void(Screen*)> prepare;
};

void SizeOf20(Single dia) {
    g.Dia[20] = dia;
    g.FixedSize[20] = kTrue;  // the sizing keeps it
}

void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

const EscapeCase kCases[] = {
    {"duct size: diameter", "frmDuctSize", "txtInput(0)", "14", [] { SizeOf20(12.34f); }, []() -> Single& { return g.Dia[20]; }, 12.34f, {}},
    {"duct size: width", "frmDuctSize", "txtInput(1)", "10",
     [] {
         SizeOf20(12.34f);
         g.Shape[20] = 2;
         g.Width[20] = 8.37f;
     },
     []() -> Single& { return g.Width[20]; }, 8.37f, {}},
    {"duct size: minimum velocity", "frmDuctSize", "txtInput(2)", "3500", [] { g.Vt[20] = 3000; }, []() -> Single& { return g.Vt[20]; }, 3000, {}},
    {"duct size: minimum velocity shown rounded", "frmDuctSize", "txtInput(2)", "3500", [] { g.Vt[20] = 3000.4f; },
     []() -> Single& { return g.Vt[20]; }, 3000.4f, {}},
    {"duct size: minimum airflow", "frmDuctSize", "txtInput(3)", "700", [] { g.Qinput[20] = 612.37f; },
     []() -> Single& { return g.Qinput[20]; }, 612.37f, {}},
    {"elbows: coefficient", "frmFelbows", "txtInput(0)", "0.5", [] { g.Fel[20] = 0.1234567f; }, []() -> Single& { return g.Fel[20]; },
     0.1234567f, {}},
    {"elbows: length", "frmFelbows", "txtInput(1)", "30", [] { g.Length[20] = 12.345f; }, []() -> Single& { return g.Length[20]; }, 12.345f, {}},
    {"elbows: 90-degree elbows", "frmFelbows", "txtNoElbows(5)", "4", [] { g.NEL90[20] = 2; }, nullptr, 0, {}},
    {"duct overview: length", "frmDuctInputs", "txtRunVar(12)", "30", [] { g.Length[20] = 12.345f; }, []() -> Single& { return g.Length[20]; },
     12.345f, {}},
    {"duct overview: Fmisc", "frmDuctInputs", "txtRunVar(15)", "0.5", [] { g.Fmisc[20] = 0.12345f; }, []() -> Single& { return g.Fmisc[20]; },
     0.12345f, {}},
    {"duct overview: entry angle", "frmDuctInputs", "txtRunVar(16)", "60",
     [] { g.LateralAngle[20] = g.EntryAngle[20] = 37.3f; }, []() -> Single& { return g.LateralAngle[20]; }, 37.3f, {}},
    // The tweak boxes show while a plenum command is under way.
    {"schematic: diameter", "frmDrawing", "txtinput(0)", "14", [] { SizeOf20(12.34f); }, []() -> Single& { return g.Dia[20]; }, 12.34f,
     [](Screen* s) { testing::Choose(s, "mnuPlenumStuff(2)"); }},
    {"schematic: minimum velocity", "frmDrawing", "txtinput(2)", "3500", [] { g.Vt[20] = 3000.4f; }, []() -> Single& { return g.Vt[20]; },
     3000.4f, [](Screen* s) { testing::Choose(s, "mnuPlenumStuff(2)"); }},
    // An ID typed and taken back adds no duct and renumbers none.
    {"layout: a new upstream ID", "frmMain", "txtNewID(0)", "77", [] { g.CurrentId = 240; }, nullptr, 0,
     [](Screen* s) { Click(static_cast<LayoutScreen*>(s)->cmdAddIDs()); }},
    {"layout: the active duct renumbered", "frmMain", "txtNewID(3)", "77", [] { g.CurrentId = 240; }, nullptr, 0,
     [](Screen* s) { Click(static_cast<LayoutScreen*>(s)->cmdChangeIDs()); }},
    {"layout: the ID to insert", "frmMain", "txtInsertId", "77", [] { g.CurrentId = 240; }, nullptr, 0,
     [](Screen* s) { Click(static_cast<LayoutScreen*>(s)->cmdInsertIDs()); }},
};

}  // namespace

class EscapeInDuctBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void escapeThenLeaveStoresNothing_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) QTest::newRow(kCases[i].name) << i;
    }
    void escapeThenLeaveStoresNothing() {
        QFETCH(int, index);
        const EscapeCase& c = kCases[index];
        testing::ShellFixture f;
        testing::BuildStraightLineSystem(4);
        g.CurrentId = 20;
        c.model();
        Screen* s = testing::ShowAsRunning(c.screen);
        QApplication::setActiveWindow(s);
        if (c.prepare) c.prepare(s);
        auto* box = s->findChild<QLineEdit*>(c.box);
        QVERIFY(box);
        QVERIFY2(box->isVisible() && box->isEnabled() && !box->isReadOnly(), "the box takes no typing");

        // Visited and left without typing.
        box->setFocus();
        box->clearFocus();
        QCoreApplication::sendPostedEvents();
        const auto visited = SnapshotStore();
        const QString shown = box->text();
        if (c.value) QCOMPARE(c.value(), c.exact);

        // Typed into, Escape, left.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        QCOMPARE(box->text(), QString(c.typed));
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(box->text(), shown);
        QVERIFY(!box->isModified());
        box->clearFocus();
        QCoreApplication::sendPostedEvents();

        QCOMPARE(box->text(), shown);
        if (c.value) QCOMPARE(c.value(), c.exact);
        QVERIFY2(*visited == g, "Escape, then leaving the box, stored something");
        QVERIFY2(f.ui.messages.empty(), f.ui.messages.empty() ? "" : f.ui.messages.front().prompt.c_str());
        QVERIFY(!g.IdInUse[77]);
        if (auto* layout = qobject_cast<LayoutScreen*>(s)) QVERIFY(layout->cmdInsertNow()->isHidden());
    }
};

TARMELO_TEST_MAIN(EscapeInDuctBoxesTest)
#include "escape_in_duct_boxes_test.moc"
