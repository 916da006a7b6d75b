// The junction and miscellaneous-loss screen: the ducts it lists, its frames
// by the active duct, the entry angle asked for, Fmisc and the damper or
// booster fan edited as a user edits them (each recomputing at once), the
// switch that balances every junction with dampers (applied when the box is
// left, or by the command that follows), the indicators, the
// row click, the navigator and the help topics.
#include <QCheckBox>
#include "support/test_main.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <functional>

#include "engine/entrycheck.h"
#include "engine/system.h"
#include "engine/transitions.h"
#include "files/projectfile.h"
#include "model/sequence.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "platform/grid.h"
#include "screens/ducts/junction_screen.h"
#include "screens/layout/schematic_fragment.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/run_time_error.h"
#include "support/startup_screen.h"
#include "support/uncomputable_when.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::ClickCell;
using tml::testing::FrontName;
using tml::testing::OpenEditorOf;
using tml::testing::PickInCell;
using tml::testing::StartEditIn;
using tml::testing::ShellFixture;
using tml::testing::TypeInCell;

namespace {

constexpr int kFmisc = 4, kLateral = 5, kFentry = 6, kTaper = 7, kFtaper = 8, kVP = 9, kSPend = 10, kDamper = 11;
// Rows of the start-up system: 10, 20, 30, 40, 140, 240, 340, 639, 641.
constexpr int kRowOf10 = 1, kRowOf20 = 2;

JunctionScreen* Open(Int active, const std::function<void()>& before = {}) {
    return testing::OpenOnStartUpSystem<JunctionScreen>("frmJunctionMisc", active, before);
}

QString Shown(float value, int width, Int unitKind) {
    return QString::fromStdString(FnFormatValue(value, width, unitKind, false));
}

}  // namespace

class JunctionTest : public QObject {
    Q_OBJECT
private slots:
    void listsTheDuctsButTheFanAndTheDevices() {
        for (Int active : {kFanId, Int(630)}) {
            ShellFixture f;
            JunctionScreen* s = Open(active);
            QCOMPARE(g.CurrentId, kFanInletId);
            QCOMPARE(g.CurrentMainScreenName, std::string("frmJunctionMisc"));
            platform::Grid* grid = s->vsGridTable();
            const char* ids[] = {" 10", " 20", " 30", " 40", " 140", " 240", " 340", " 639", " 641"};
            QCOMPARE(grid->Rows(), 10);
            for (int r = 1; r <= 9; ++r) QCOMPARE(grid->Text(r, 0), QString(ids[r - 1]));
            QCOMPARE(grid->Text(0, kDamper), QString("Damper/Booster"));
            QCOMPARE(grid->RowHeightTwips(0), 450);
            QCOMPARE(grid->ColWidthTwips(1), 945);  // 700 x 1.35
            // 10 continues 140 straight; 20 enters it at its lateral angle.
            QCOMPARE(grid->Text(kRowOf10, kLateral), QString("---"));
            QCOMPARE(grid->Text(kRowOf20, kLateral), QString(" 45"));
            QCOMPARE(grid->Text(kRowOf20, kTaper), QString("---"));
            QCOMPARE(grid->Text(kRowOf20, kFtaper), QString("---"));
            QCOMPARE(grid->Text(kRowOf20, kFentry), Shown(g.FentryJunction[20], 5, 0));
            QCOMPARE(grid->Text(kRowOf20, kSPend), Shown(std::fabs(g.DuctSP[20]), 5, 7));
            QCOMPARE(grid->Text(kRowOf20, kDamper), QString("none"));
            QCOMPARE(grid->CellBackColour(kRowOf20, kVP), QColor(0xC0, 0xC0, 0xC0));
            QCOMPARE(grid->CellBackColour(kRowOf20, kFmisc), QColor(Qt::white));
            QVERIFY(grid->CellBold(8, 0));  // 639, the active duct
            QVERIFY(!grid->CellBold(kRowOf20, 0));
        }
    }

    void framesDescribeTheActiveDuct() {
        ShellFixture f;
        JunctionScreen* s = Open(20);
        QCOMPARE(s->lblDuctType()->text(), QString("Branch 20"));
        QCOMPARE(s->fraTaperLatAngle()->title(), QString("Lateral entry angle"));
        QCOMPARE(s->lblAngle()->text(), QString("Entry Angle =  45"));
        QCOMPARE(s->lblAngle()->toolTip(), QString("Input lateral angle into junction terminating in duct  140"));
        QCOMPARE(s->fraDampers()->title(), QString("Allow isolated damper or booster fan for  20"));
        QVERIFY(s->fraDampers()->isVisibleTo(s));
        // 20 governs its junction: a booster fan could help it, a damper not.
        QVERIFY(s->chkBooster()->isEnabled());
        QVERIFY(!s->chkManDamper()->isEnabled());

        struct Case {
            int row;
            bool angleFrame, damperFrame;
        };
        // 10 runs straight on; 639 and the stack after the fan.
        for (const Case& c : {Case{kRowOf10, false, true}, Case{8, false, false}, Case{9, true, false}}) {
            ClickCell(s->vsGridTable(), c.row, 1);
            QCOMPARE(s->fraTaperLatAngle()->isVisibleTo(s), c.angleFrame);
            QCOMPARE(s->fraDampers()->isVisibleTo(s), c.damperFrame);
        }
        ClickCell(s->vsGridTable(), kRowOf10, 1);
        QCOMPARE(g.CurrentId, Int(10));
        QVERIFY(s->vsGridTable()->CellBold(kRowOf10, 0));
        // 10 develops less suction than its junction demands: the case for a damper.
        QVERIFY(s->chkManDamper()->isEnabled());
        QVERIFY(!s->chkBooster()->isEnabled());
    }

    void transitionShowsItsTaper() {
        ShellFixture f;
        // Without branch 20, 140 continues 10 straight, from 7 to 10 in.
        JunctionScreen* s = Open(10, [] {
            g.DownId[20] = 0;
            g.UPb2[140] = 0;
            g.FixedSize[140] = kTrue;
            RebuildIdGraph();
            SequenceAllIds();
        });
        QCOMPARE(s->fraTaperLatAngle()->title(), QString("Transition angle"));
        QVERIFY(s->lblAngle()->text().startsWith("Taper Angle = "));
        QCOMPARE(s->lblAngle()->toolTip(), QString("Input angle of transition to the cross-section of duct no.  140"));
        const int row = 4;  // 10, 30, 40, 140
        QCOMPARE(s->vsGridTable()->Text(row, 0), QString(" 140"));
        QCOMPARE(s->vsGridTable()->Text(row, kFentry), QString("---"));
        QCOMPARE(s->vsGridTable()->Text(row, kTaper), QString::fromStdString(Str(g.TaperAngle[140])));
        // The coefficient is the recompute's: 140 feeds the junction 240,
        // so it has none, though its taper alone would give one. The table
        // shows it and works out no other.
        QCOMPARE(g.Ftransition[140], 0.0f);
        QCOMPARE(s->vsGridTable()->Text(row, kFtaper), Shown(0, 5, 0));
        ComputeTransitionLoss(140);
        QVERIFY(g.Ftransition[140] > 0);
    }

    void entryAngleIsAskedFor() {
        struct Case {
            const char* answer;
            Single angle;
            const char* message;
        };
        // The answer is held to 10..90 degrees; a cancelled or emptied box
        // keeps the angle. An answer that is no number, or no angle at all
        // (a minus sign), is refused and keeps it too ("-30" had stored 30,
        // "1/2" 12, without a word).
        const Case cases[] = {
            {"30", 30, ""},
            {"", 45, ""},
            {"120", 90, ""},
            {"7.5", 10, ""},
            {"0", 10, ""},
            {"-30", 45, "The lateral angle of duct 20 cannot be negative. \"-30\" was not stored; it stays as it was."},
            {"1/2", 45, "\"1/2\" is not a number. Nothing was stored: the lateral angle of duct 20 stays as it was."},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            JunctionScreen* s = Open(10);
            f.ui.inputs.push_back(c.answer);
            PickInCell(s->vsGridTable(), kRowOf20, kLateral, "60");
            QCOMPARE(f.ui.inputPrompts.size(), std::size_t(1));
            QCOMPARE(f.ui.inputPrompts[0], std::string("60entry angle for Branch 20"));
            QCOMPARE(g.EntryAngle[20], c.angle);
            QCOMPARE(g.LateralAngle[20], c.angle);
            QCOMPARE(g.CurrentId, Int(20));
            QCOMPARE(s->vsGridTable()->Text(kRowOf20, kLateral), QString::fromStdString(Str(c.angle)));
            QCOMPARE(f.ui.lastMessage(), std::string(c.message));
            QCOMPARE(int(f.ui.messages.size()), *c.message ? 1 : 0);
        }
        ShellFixture f;
        JunctionScreen* s = Open(10);
        f.ui.inputs.push_back("30");
        PickInCell(s->vsGridTable(), kRowOf20, kLateral, "input");
        QCOMPARE(f.ui.inputPrompts[0], std::string("inputentry angle for Branch 20"));
        QCOMPARE(g.EntryAngle[20], 30.0f);
        // A duct running straight on takes no entry angle.
        QVERIFY(!s->vsGridTable()->CellEditable(kRowOf10, kLateral));
    }

    void fmiscIsStoredAndRecomputed() {
        struct Case {
            const char* typed;
            Single stored;
        };
        // An emptied cell stores 0; a fitting may recover pressure, down to
        // -1 (the minus sign had been dropped: -0.5 stored 0.5).
        for (const Case& c : {Case{"-0.5", -0.5f}, Case{"0.3", 0.3f}, Case{"1.", 1}, Case{"", 0}}) {
            ShellFixture f;
            JunctionScreen* s = Open(10);
            const float sp = g.DuctSP[20];
            TypeInCell(s->vsGridTable(), kRowOf20, kFmisc, c.typed);
            QCOMPARE(g.Fmisc[20], c.stored);
            QVERIFY(f.ui.messages.empty());
            QCOMPARE(g.CurrentId, Int(20));
            // The loss takes effect at once.
            if (c.stored > 0) QVERIFY(std::fabs(g.DuctSP[20]) > std::fabs(sp));
            QCOMPARE(s->vsGridTable()->Text(kRowOf20, kSPend), Shown(std::fabs(g.DuctSP[20]), 5, 7));
            // A negative coefficient keeps its decimals, never "-1" or "-0".
            QCOMPARE(s->vsGridTable()->Text(kRowOf20, kFmisc), c.stored < 0 ? QString("-.5") : Shown(c.stored, 5, 0));
        }
        ShellFixture f;
        JunctionScreen* s = Open(10);
        TypeInCell(s->vsGridTable(), kRowOf20, kFmisc, "0.3");
        QCOMPARE(s->vsGridTable()->ToolTipText(), QString("Duct  20: OK"));
        QCOMPARE(s->vsGridTable()->CellBackColour(kRowOf20, kFmisc), QColor(Qt::white));
        TypeInCell(s->vsGridTable(), kRowOf20, kFmisc, "99");
        QVERIFY(s->vsGridTable()->ToolTipText().startsWith("Duct  20: "));
        QVERIFY(s->vsGridTable()->ToolTipText() != "Duct  20: OK");
        QVERIFY(s->vsGridTable()->CellBackColour(kRowOf20, kFmisc) != QColor(Qt::white) ||
                s->vsGridTable()->CellForeColour(kRowOf20, kFmisc) != QColor(Qt::black));
    }

    // Text that is no number, or too large a number to store, is refused
    // with a message and stores nothing: "1,5" is not fifteen, "abc" and
    // "o.6" are not 0 and 0.6, 40 digits are no +inf.
    void fmiscThatIsNoNumberStoresNothing() {
        for (const char* typed : {"abc", "1,5", "o.6", "0.5x", "1000000000000000000000000000000000000000"}) {
            ShellFixture f;
            JunctionScreen* s = Open(10);
            platform::Grid* grid = s->vsGridTable();
            TypeInCell(grid, kRowOf20, kFmisc, "0.2");
            const float sp = g.DuctSP[20];
            TypeInCell(grid, kRowOf20, kFmisc, typed);
            QCOMPARE(g.Fmisc[20], 0.2f);
            QCOMPARE(g.DuctSP[20], sp);
            QCOMPARE(grid->Text(kRowOf20, kFmisc), Shown(0.2f, 5, 0));
            QCOMPARE(int(f.ui.messages.size()), 1);
            const QString noNumber = QString(std::string(typed).size() > 30 ? "\"%1\" is too large a number."
                                                                              : "\"%1\" is not a number.")
                                         .arg(typed) +
                                     " Nothing was stored: Fmisc of duct 20 stays as it was.";
            QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt), noNumber);
        }
    }

    // An Fmisc outside its limits is the user's to keep (a long run of
    // fittings, a fitting that recovers pressure): it is stored, computed
    // with at once, and its cell takes the verdict colours with the verdict
    // in the table's tooltip.
    void fmiscOutsideItsLimitsIsStoredAndFlagged() {
        struct Case {
            const char* typed;
            Single stored;
            QColor text, back;
            const char* tip;
        };
        const Case cases[] = {
            {"1000", 1000, Qt::white, Qt::red, "Duct  20: Fmisc must NOT exceed 990"},
            {"-1.5", -1.5f, Qt::white, Qt::red, "Duct  20: Fmisc must exceed -1"},
            {"5", 5, Qt::red, Qt::white, "Duct  20: Fmisc exceeds typical: 4.0"},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            JunctionScreen* s = Open(10);
            platform::Grid* grid = s->vsGridTable();
            TypeInCell(grid, kRowOf20, kFmisc, c.typed);
            QCOMPARE(g.Fmisc[20], c.stored);
            QVERIFY(f.ui.messages.empty());
            QCOMPARE(grid->ToolTipText(), QString(c.tip));
            QCOMPARE(grid->CellForeColour(kRowOf20, kFmisc), c.text);
            QCOMPARE(grid->CellBackColour(kRowOf20, kFmisc), c.back);
            // Computed with at once: the duct's static pressure shows it.
            QCOMPARE(grid->Text(kRowOf20, kSPend), Shown(std::fabs(g.DuctSP[20]), 5, 7));
            QVERIFY(std::isfinite(g.DuctSP[20]));
        }
    }

    // The verdict colours of an Fmisc typed stay with its cell over every
    // refill of the table, whatever road leads to it (they had gone at the
    // first one); another duct's cell stays plain, and an Fmisc typed again
    // takes the colours of its own verdict.
    void fmiscVerdictColoursStayOverEveryRefill() {
        struct Road {
            const char* name;
            std::function<void(JunctionScreen*)> take;
        };
        const Road roads[] = {
            {"Refresh", [](JunctionScreen* s) { QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton); }},
            {"a click on another row", [](JunctionScreen* s) { ClickCell(s->vsGridTable(), kRowOf10, 0); }},
            {"the damper switch set and left",
             [](JunctionScreen* s) {
                 QTest::mouseClick(s->chkDamperToggle(), Qt::LeftButton);
                 s->cmdRefresh()->setFocus(Qt::TabFocusReason);
             }},
            {"Units > S.I.", [](JunctionScreen* s) { Choose(s, "mnuUnitChoices(1)"); }},
            {"Units > inch-pound", [](JunctionScreen* s) { Choose(s, "mnuUnitChoices(0)"); }},
        };
        ShellFixture f;
        JunctionScreen* s = Open(20);
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, kRowOf20, kFmisc, "1000");  // beyond the absolute limit of 990
        TypeInCell(grid, kRowOf10, kFmisc, "5");     // beyond the typical 4
        for (const Road& road : roads) {
            road.take(s);
            QCOMPARE(grid->Text(kRowOf20, 0), QString(" 20"));
            QVERIFY2(grid->CellForeColour(kRowOf20, kFmisc) == QColor(Qt::white), road.name);
            QVERIFY2(grid->CellBackColour(kRowOf20, kFmisc) == QColor(Qt::red), road.name);
            QVERIFY2(grid->CellForeColour(kRowOf10, kFmisc) == QColor(Qt::red), road.name);
            QVERIFY2(grid->CellBackColour(kRowOf10, kFmisc) == QColor(Qt::white), road.name);
            QVERIFY2(grid->CellForeColour(kRowOf20 + 1, kFmisc) == QColor(Qt::black), road.name);
            QVERIFY2(grid->CellBackColour(kRowOf20 + 1, kFmisc) == QColor(Qt::white), road.name);
        }
        QCOMPARE(g.UseDampers, kTrue);
        TypeInCell(grid, kRowOf20, kFmisc, "0.3");
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(grid->CellForeColour(kRowOf20, kFmisc), QColor(Qt::black));
        QCOMPARE(grid->CellBackColour(kRowOf20, kFmisc), QColor(Qt::white));
        QVERIFY(f.ui.messages.empty());
    }

    // Every entry of the table is refused, and the duct keeps its value,
    // when the system cannot be computed with it; once it can, the system
    // computes as before. The test's recomputation raises whenever the
    // entry's value is no longer what it was.
    void everyEntryTheSystemCannotBeComputedWithIsRefused() {
        struct Entry {
            int col;
            bool pick;
            const char* text;    // typed or picked in the cell
            const char* answer;  // the angle given when asked
            std::function<Single()> value;
            const char* typed;  // as the refusal quotes it
            const char* what;
        };
        const Entry entries[] = {
            {kFmisc, false, "1000", "", [] { return g.Fmisc[20]; }, "1000", "Fmisc of duct 20"},
            {kLateral, true, "30", "120", [] { return g.LateralAngle[20]; }, "120", "the lateral angle of duct 20"},
            {kLateral, true, "30", "120", [] { return g.EntryAngle[20]; }, "120", "the lateral angle of duct 20"},
            {kDamper, false, "booster", "", [] { return Single(g.DamperOrBoosterState[20]); }, "booster",
             "the damper or booster fan of duct 20"},
        };
        for (const Entry& e : entries) {
            ShellFixture f;
            JunctionScreen* s = Open(10);
            const Single before = e.value();
            SetEntryRecomputeForTesting([&e, before] {
                if (e.value() != before) throw RuntimeError(kErrOverflow, "test");
            });
            f.ui.inputs.push_back(e.answer);
            if (e.pick)
                PickInCell(s->vsGridTable(), kRowOf20, e.col, e.text);
            else
                TypeInCell(s->vsGridTable(), kRowOf20, e.col, e.text);
            SetEntryRecomputeForTesting({});
            QCOMPARE(e.value(), before);
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            QVERIFY2(testing::IsUncomputableRefusal(f.ui.lastMessage(), e.typed, e.what), f.ui.lastMessage().c_str());
            QCOMPARE(testing::ErrorNumberOf([] { ComputeSystem(); }), 0);
            QVERIFY(std::isfinite(g.Qfinal[639]));
        }
    }

    // A branch that draws the run's air along has a negative entry
    // coefficient: it shows with its two decimals, never as "-0".
    void negativeEntryCoefficientsShowTheirDecimals() {
        ShellFixture f;
        JunctionScreen* s = Open(10);
        platform::Grid* grid = s->vsGridTable();
        int negatives = 0;
        for (int r = 1; r < grid->Rows(); ++r) {
            const Int id = grid->Text(r, 0).trimmed().toInt();
            const QString text = grid->Text(r, kFentry);
            if (text == "---" || g.FentryJunction[id] >= 0) continue;
            ++negatives;
            QVERIFY2(text.contains('.'), qPrintable(text));
            QVERIFY2(std::fabs(text.toDouble() - g.FentryJunction[id]) <= 0.005, qPrintable(text));
        }
        QVERIFY(negatives >= 2);  // 10 and 140 of the start-up system at least
        QCOMPARE(grid->Text(kRowOf10, kFentry), QString::fromStdString(Str(std::round(g.FentryJunction[10] * 100) / 100)));
    }

    void damperOrBoosterChosenOrTyped() {
        ShellFixture f;
        JunctionScreen* s = Open(10);
        platform::Grid* grid = s->vsGridTable();
        // 10 below its junction's suction is offered a damper.
        PickInCell(grid, kRowOf10, kDamper, "manual damper");
        QCOMPARE(g.DamperOrBoosterState[10], Int(2));
        QCOMPARE(grid->Text(kRowOf10, kDamper), QString("manual damper"));
        struct Case {
            const char* typed;
            Int code;
        };
        for (const Case& c : {Case{"BOOSTER", 1}, Case{"NONE", 0}, Case{"Damper", 2}, Case{"off", 2}}) {
            TypeInCell(grid, kRowOf20, kDamper, c.typed);
            QCOMPARE(g.DamperOrBoosterState[20], c.code);
        }
        // A booster fan makes up the duct's shortfall at the next recompute.
        TypeInCell(grid, kRowOf20, kDamper, "boost");
        QCOMPARE(g.DamperSP[20], g.JunctionSP[20] - g.DuctSP[20]);
    }

    // The click on the switch recomputes with the switch as it was; leaving
    // the box applies it, and the screen shows the system balanced so.
    void balanceAllBranchesWithDampers() {
        ShellFixture f;
        JunctionScreen* s = Open(20);
        QTest::mouseClick(s->chkDamperToggle(), Qt::LeftButton);
        QVERIFY(s->chkDamperToggle()->isChecked());
        QCOMPARE(g.UseDampers, kFalse);
        QCOMPARE(s->vsGridTable()->Text(kRowOf20, kDamper), QString("none"));
        QVERIFY(s->fraDampers()->isVisibleTo(s));

        s->cmdRefresh()->setFocus(Qt::TabFocusReason);  // Tab out of the box
        QCOMPARE(g.UseDampers, kTrue);
        QVERIFY(s->chkDamperToggle()->isChecked());
        QVERIFY(!s->fraDampers()->isVisibleTo(s));
        QCOMPARE(s->vsGridTable()->Text(kRowOf20, kDamper), QString("Tarm damper"));
        QCOMPARE(s->vsGridTable()->Text(kRowOf20, kSPend), Shown(std::fabs(g.DuctSP[20]), 5, 7));
        // Every duct entering a junction arrives at the junction's static pressure.
        for (Int junction : {Int(140), Int(240), Int(340)}) {
            for (Int x : {g.UPcoll[junction], g.UPb1[junction], g.UPb2[junction]}) {
                if (x == 0) continue;
                const double arriving = double(g.DuctSP[x]) + g.DamperSP[x];
                QVERIFY2(std::fabs(arriving - g.JunctionSP[x]) <= 1e-5 * std::fabs(g.JunctionSP[x]) + 1e-6,
                         qPrintable(QString("duct %1").arg(x)));
                QVERIFY(g.DamperSP[x] <= 0);
            }
        }
        // A straight-through duct shows its angle frame while all dampers are set.
        ClickCell(s->vsGridTable(), kRowOf10, 1);
        QVERIFY(s->fraTaperLatAngle()->isVisibleTo(s));

        // Off again, the box left by a click in the table.
        QTest::mouseClick(s->chkDamperToggle(), Qt::LeftButton);
        QCOMPARE(g.UseDampers, kTrue);
        ClickCell(s->vsGridTable(), kRowOf20, 1);
        QCOMPARE(g.UseDampers, kFalse);
        QVERIFY(!s->chkDamperToggle()->isChecked());
        QCOMPARE(s->vsGridTable()->Text(kRowOf20, kDamper), QString("none"));
        QVERIFY(s->fraDampers()->isVisibleTo(s));

        // While correction factors are computed the switch waits, and comes back after.
        g.ComputeFcorrNow = kTrue;
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(!s->chkDamperToggle()->isEnabled());
        QVERIFY(!s->chkBooster()->isEnabled());
        g.ComputeFcorrNow = kFalse;
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(s->chkDamperToggle()->isEnabled());
    }

    // What the user set in the box and has not left is theirs: a refresh
    // keeps it, and leaving the box applies it. A box left untouched stores
    // nothing: it shows the switch as the model has it.
    void aSwitchNotYetLeftIsTheUsers() {
        ShellFixture f;
        JunctionScreen* s = Open(20);
        QTest::mouseClick(s->chkDamperToggle(), Qt::LeftButton);
        s->fragment()->ClickDirection(3);  // down: 140, the screen refreshed
        QCOMPARE(g.CurrentId, Int(140));
        QVERIFY(s->chkDamperToggle()->isChecked());
        QCOMPARE(g.UseDampers, kFalse);
        s->cmdRefresh()->setFocus(Qt::TabFocusReason);
        QCOMPARE(g.UseDampers, kTrue);

        s->chkDamperToggle()->setFocus(Qt::TabFocusReason);
        g.UseDampers = kFalse;  // set elsewhere meanwhile
        s->cmdRefresh()->setFocus(Qt::TabFocusReason);
        QCOMPARE(g.UseDampers, kFalse);
        QVERIFY(!s->chkDamperToggle()->isChecked());
        QCOMPARE(s->vsGridTable()->Text(kRowOf20, kDamper), QString("none"));
    }

    // A switch set and not yet left goes with every command that saves or
    // leaves the screen, though none moves the focus out of the box: the
    // project saved holds it, the screen switched to computes with it.
    void aSwitchNotYetLeftGoesWithEveryCommand() {
        enum class Road { SaveAs, SaveKey, Components };
        for (Road road : {Road::SaveAs, Road::SaveKey, Road::Components}) {
            ShellFixture f;
            const std::string path = (f.folder() + "/dampers.seg").toStdString();
            f.ui.saveFiles = {path};
            JunctionScreen* s = Open(20);
            QTest::mouseClick(s->chkDamperToggle(), Qt::LeftButton);
            QVERIFY(s->chkDamperToggle()->hasFocus());
            switch (road) {
                case Road::SaveAs: Choose(s, "mnuFileSaveAs"); break;
                case Road::SaveKey: QTest::keyClick(s->chkDamperToggle(), Qt::Key_S, Qt::ControlModifier); break;
                case Road::Components: Choose(s, "mnuComp(4)"); break;
            }
            QCOMPARE(g.UseDampers, kTrue);
            if (road == Road::Components) {
                QCOMPARE(FrontName(), std::string("frmFelbows"));
                continue;
            }
            QCOMPARE(s->vsGridTable()->Text(kRowOf20, kDamper), QString("Tarm damper"));
            g.UseDampers = kFalse;
            QVERIFY(OpenOrSaveFile(kFalse, path, ".SEG"));
            QCOMPARE(g.UseDampers, kTrue);
        }
    }

    // Closing the window with its close box, another screen still shown,
    // unloads it: the switch goes with it as with any other command.
    void aSwitchNotYetLeftGoesWithTheWindowsClose() {
        ShellFixture f;
        JunctionScreen* s = Open(20);
        testing::Reg().Get("frmFelbows");  // loaded, hidden: the close is not the last
        Screen* other = testing::Reg().Get("frmToggles");
        other->show();
        s->activateWindow();
        QTest::mouseClick(s->chkDamperToggle(), Qt::LeftButton);
        QCOMPARE(g.UseDampers, kFalse);
        QVERIFY(s->close());
        QCOMPARE(g.UseDampers, kTrue);
    }

    // A project opened from the screen's own File menu is all it shows: a
    // switch clicked and not yet left goes with the project it was set in,
    // Escape in a cell before that stored nothing and gave back its text.
    void aProjectOpenedHereIsAllItShows() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UseDampers = kFalse;
        g.Fmisc[20] = 0.4f;
        const std::string path = (f.folder() + "/opened.seg").toStdString();
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        JunctionScreen* s = Open(20, [] { g.Fmisc[20] = 0.1f; });
        platform::Grid* grid = s->vsGridTable();
        const QString shown = grid->Text(kRowOf20, kFmisc);
        QVERIFY(StartEditIn(grid, kRowOf20, kFmisc));
        QLineEdit* editor = OpenEditorOf<QLineEdit>(grid);
        editor->selectAll();
        QTest::keyClicks(editor, "5");
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(g.Fmisc[20], 0.1f);
        QCOMPARE(grid->Text(kRowOf20, kFmisc), shown);

        QTest::mouseClick(s->chkDamperToggle(), Qt::LeftButton);
        QVERIFY(StartEditIn(grid, kRowOf20, kFmisc));  // left open on the command
        QTest::keyClicks(OpenEditorOf<QLineEdit>(grid), "0.7");
        f.ui.openFiles = {path};
        f.ui.answers = {vbNo};  // the switch changed the project left: not saved
        Choose(s, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, path);
        QCOMPARE(g.UseDampers, kFalse);
        QVERIFY(!s->chkDamperToggle()->isChecked());
        QCOMPARE(g.Fmisc[20], 0.4f);
        QVERIFY(!OpenEditorOf<QLineEdit>(grid));
        QCOMPARE(grid->Text(kRowOf20, kFmisc), Shown(0.4f, 5, 0));
        QCOMPARE(grid->Text(kRowOf20, kDamper), QString("none"));
        s->cmdRefresh()->setFocus(Qt::TabFocusReason);
        QCOMPARE(g.UseDampers, kFalse);
    }

    void navigatorAndHelp() {
        ShellFixture f;
        JunctionScreen* s = Open(20);
        s->fragment()->ClickDirection(3);  // down: 140
        QCOMPARE(g.CurrentId, Int(140));
        QCOMPARE(s->lblDuctType()->text(), QString("Submain 140"));
        QVERIFY(s->vsGridTable()->CellBold(5, 0));
        const char* titles[] = {"Purpose of this screen", "Commands and controls", "Information on this screen",
                                "Fmisc",                  "Lateral or entry angle", "Manual dampers/Booster fan"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(testing::Text(s, "mnuHelpStuff(" + std::to_string(i) + ")"), QString(titles[i]));
        Choose(s, "mnuHelpStuff(3)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QVERIFY(g.HelpText[3].rfind("Fmisc is a catch-all", 0) == 0);
    }
};

TARMELO_TEST_MAIN(JunctionTest)
#include "junction_test.moc"
