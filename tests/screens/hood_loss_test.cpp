// The hood entry loss screen: the hood ducts it lists, Fh shown and typed
// (stored as 1 + Fh), the filter, the slot basis and slot data in the table
// and by the check boxes, the specified hood static pressure, the panels,
// units and help topics; the hoods of the project now open.
#include <QCheckBox>
#include "support/test_main.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "engine/entrycheck.h"
#include "engine/hoods.h"
#include "engine/system.h"
#include "model/errors.h"
#include "files/filecommands.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "screens/hoods/hood_loss_screen.h"
#include "screens/layout/schematic_fragment.h"
#include "shell/switchforms.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_files.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/store_difference.h"
#include "support/uncomputable_when.h"

using namespace tml;
using tml::testing::FailingRecompute;
using tml::testing::Choose;
using tml::testing::ClickCell;
using tml::testing::FrontName;
using tml::testing::PickInCell;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TypeInCell;

namespace {

// Table columns.
constexpr int kCompSPh = 3, kGivenSPh = 4, kSPfilter = 5, kFhood = 6, kComputed = 7, kNslot = 8, kLslot = 9,
              kHslot = 10, kVslot = 12, kFslot = 13;

// The start-up system: hoods 10, 20, 30, 40 (rows 1 to 4) and the duct
// leaving the air-cleaning device, 639 (row 5).
HoodLossScreen* Open(Int active) {
    testing::BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
    g.CurrentId = active;
    return qobject_cast<HoodLossScreen*>(ShowAsRunning("frmFhood"));
}

// Clicks a check box on its box, as a user does.
void Tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

QString Shown(float value, int width, Int unitKind, bool withUnit = false) {
    return QString::fromStdString(FnFormatValue(value, width, unitKind, withUnit));
}

// The IDs of the table's rows, top down.
QStringList RowIds(const platform::Grid* grid) {
    QStringList ids;
    for (int r = 1; r < grid->Rows(); ++r) ids << grid->Text(r, 0).trimmed();
    return ids;
}

// Opens a project file through the screen's own File > Open, as the user does.
void OpenThroughMenu(ShellFixture& f, HoodLossScreen* s, const std::string& path) {
    f.ui.openFiles = {path};
    Choose(s, "mnuFileOpen");
    QCoreApplication::sendPostedEvents();
    QCOMPARE(g.CurrentFileName, path);
}

}  // namespace

class HoodLossTest : public QObject {
    Q_OBJECT
private slots:
    // The slot/plenum sketch says what the screen computes: the hood's
    // static pressure is the velocity pressure plus the duct entry loss,
    // (1 + Fh) VP, then the slot's and the filter's losses (it had read
    // "Fh (1+VP)", a product of a coefficient and one plus a pressure). The
    // text stands whole inside the sketch.
    void theSlotSketchStatesTheFormulaComputed() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        Tick(s->chkHasSlot());
        QVERIFY(s->FraSlotInfo()->isVisibleTo(s));
        auto* sketch = s->FraSlotInfo()->findChild<platform::Canvas*>("slotSketch");
        QVERIFY(sketch);
        int formula = -1;
        for (int i = 0; i < sketch->Count("lblTransition"); ++i)
            if (sketch->Item("lblTransition", i).text.startsWith("SPh")) formula = i;
        QVERIFY(formula >= 0);
        QCOMPARE(sketch->Item("lblTransition", formula).text, QString("SPh = (1+Fh) VP + Fslot (VPslot) + SPfilter"));
        const QRectF drawn = sketch->TextBounds("lblTransition", formula);
        QVERIFY(drawn.width() < sketch->Item("lblTransition", formula).rect.width());
        QVERIFY(drawn.right() < platform::PixelsToTwipsX(sketch->width(), sketch));
    }

    void listsTheRunStartsAndMovesOntoTheFirst() {
        ShellFixture f;
        HoodLossScreen* s = Open(340);  // a main duct
        QCOMPARE(s->caption(), std::string("Hood entry loss coefficients"));
        QCOMPARE(g.CurrentId, Int(10));
        QCOMPARE(g.CurrentMainScreenName, std::string("frmFhood"));
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Rows(), 6);
        QCOMPARE(grid->Text(0, kCompSPh), QString("comp.SPh"));
        QCOMPARE(grid->Text(1, 0), QString(" 10"));
        QCOMPARE(grid->Text(1, 1), QString("Branch"));
        QCOMPARE(grid->Text(5, 0), QString(" 639"));
        QCOMPARE(grid->Text(1, kComputed), QString("no slot"));
        QCOMPARE(grid->Text(5, kComputed), QString(""));
        // The computed hood static pressure: Fhood VP for a plain hood.
        QCOMPARE(grid->Text(1, kCompSPh), Shown(g.Fhood[10] * g.VP[10], 5, 7));
        QCOMPARE(s->lblId()->text(), QString("Branch  10"));
        QVERIFY(!s->lblUsingFcorr()->isVisibleTo(s));
        QVERIFY(s->FraFhoodInfo()->isVisibleTo(s));
        QVERIFY(!s->FraSlotInfo()->isVisibleTo(s));
        QCOMPARE(s->lblHeading(0)->text(), QString("1. conical tapered takeoffs have lower losses"));
        // The fragment shows the active hood.
        QCOMPARE(s->fragment()->Picture().active, Int(10));
    }

    // Kept loaded and shown behind the schematic, the screen leaves the duct
    // into the fan, which File > Open makes active, alone (a hood of it
    // became active behind the user's back, and went with the next save);
    // brought to the front, it takes its first hood.
    void keptBehindTheScreenInUseItLeavesItsActiveDuctAlone() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        const std::string path = testing::SaveProjectKind(
            testing::ProjectKindNamed("device with its inlet chopped"), f.folder().toStdString());
        g.UnloadScreenOnSwitch = kFalse;
        auto* s = qobject_cast<HoodLossScreen*>(ShowAsRunning("frmFhood"));
        SwitchForms(s, "frmDrawing");
        Screen* drawing = Reg().Find("frmDrawing");
        QVERIFY(drawing && s->isVisible() && FrontName() == "frmDrawing");
        f.ui.openFiles = {path};
        testing::ChooseFromMenuBar(drawing, {"mnuFile", "mnuFileOpen"});
        QCoreApplication::sendPostedEvents();
        QVERIFY(s->isVisible());
        QVERIFY(!HoodLossScreen::FnIsOnList(kFanInletId));
        QCOMPARE(g.CurrentId, kFanInletId);

        SwitchForms(drawing, "frmFhood");
        QCOMPARE(FrontName(), std::string("frmFhood"));
        QVERIFY(g.NumberOfHoodLossIds >= 1);
        QCOMPARE(g.CurrentId, g.HoodLossIdList[1]);
        QCOMPARE(s->fragment()->Picture().active, g.HoodLossIdList[1]);
    }

    // The table lists the hoods of the project open: after a project of six
    // hoods, a project of four shows no row of hoods 50 and 60 (an entry
    // there had been stored into an ID the project does not use), and the
    // six-hood project opened again shows them at once.
    void theTableListsTheHoodsOfTheProjectOpen() {
        ShellFixture f;
        const testing::ProjectFiles files = testing::SaveSixAndFourHoodProjects(f.folder());
        QVERIFY(OpenProjectFile(files.six));
        g.CurrentId = 60;
        auto* s = qobject_cast<HoodLossScreen*>(ShowAsRunning("frmFhood"));
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(RowIds(grid), QStringList({"10", "20", "30", "40", "50", "60", "639"}));

        OpenThroughMenu(f, s, files.four);
        QCOMPARE(RowIds(grid), QStringList({"10", "20", "30", "40", "639"}));
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(RowIds(grid), QStringList({"10", "20", "30", "40", "639"}));
        // The hood shown is one of the project's.
        QCOMPARE(g.IdInUse[g.CurrentId], kTrue);
        TypeInCell(grid, 4, kFhood, "0.5");
        QCOMPARE(g.Fhood[40], 1.5f);
        QCOMPARE(g.Fhood[50], 0.0f);

        OpenThroughMenu(f, s, files.six);
        QCOMPARE(RowIds(grid), QStringList({"10", "20", "30", "40", "50", "60", "639"}));
        TypeInCell(grid, 6, kFhood, "0.25");
        QCOMPARE(g.Fhood[60], 1.25f);
    }

    void fhIsTypedAndShownWithoutTheAccelerationTerm() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, 1, kFhood, "0.5");
        QCOMPARE(g.Fhood[10], 1.5f);
        QCOMPARE(grid->Text(1, kFhood), Shown(0.5f, 5, 0));
        QCOMPARE(s->lblInputs(0)->text(), Shown(0.5f, 5, 0));
        QCOMPARE(grid->ToolTipText(), QString("Duct 10: OK"));

        // A stored Fhood of 1 or less is listed as it is; the label shows 0.
        g.Fhood[20] = 0.9f;
        ClickCell(grid, 2, 1);
        QCOMPARE(g.CurrentId, Int(20));
        QCOMPARE(grid->Text(2, kFhood), Shown(0.9f, 5, 0));
        QCOMPARE(s->lblInputs(0)->text(), QString("0"));
        QCOMPARE(grid->ToolTipText(), QString("Active Id= 20"));

        // A click on a row's ID picks its hood as well, and what is typed
        // next is that hood's.
        ClickCell(grid, 3, 0);
        QCOMPARE(g.CurrentId, Int(30));
        QCOMPARE(s->lblId()->text(), QString("Branch  30"));
        TypeInCell(grid, 3, kFhood, "0.75");
        QCOMPARE(g.Fhood[30], 1.75f);
        QCOMPARE(g.Fhood[20], 0.9f);
    }

    void filterLossAndItsCheckBox() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, 1, kSPfilter, "0.8");
        QCOMPARE(std::fabs(g.SPfixed[10]), 0.8f);
        QCOMPARE(g.HasHoodFilter[10], kTrue);
        QVERIFY(s->chkHasHoodFilter()->isChecked());
        QCOMPARE(s->lblInputs(1)->text(), Shown(0.8f, 5, 7));
        // Clearing the filter clears its loss too.
        Tick(s->chkHasHoodFilter());
        QCOMPARE(g.HasHoodFilter[10], kFalse);
        QCOMPARE(g.SPfixed[10], 0.0f);
        QVERIFY(!s->chkHasHoodFilter()->isChecked());
        QCOMPARE(grid->Text(1, kSPfilter), QString("0"));
        Tick(s->chkHasHoodFilter());
        QCOMPARE(g.HasHoodFilter[10], Int(1));
    }

    // An entered filter is a valid one: its label stands black on grey with
    // "value is okay", in either unit system; a filter beyond the absolute
    // limit (99 in.wg) stands white on red (below).
    void anEnteredFilterIsShownAsAccepted() {
        struct Case {
            bool si;
            const char* typed;
            QColor fore, back;
            const char* toolTip;
        };
        const QColor grey(0xE0, 0xE0, 0xE0);
        const Case cases[] = {
            {false, "0.3", Qt::black, grey, "value is okay"},
            {true, "0.1", Qt::black, grey, "value is okay"},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            HoodLossScreen* s = Open(10);
            if (c.si) Choose(s, "mnuUnitChoices(1)");
            TypeInCell(s->vsGridTable(), 1, kSPfilter, c.typed);
            QVERIFY(g.SPfixed[10] < 0);  // kept with the suction side's sign
            QLabel* label = s->lblInputs(1);
            QCOMPARE(label->toolTip(), QString(c.toolTip));
            QCOMPARE(label->palette().color(QPalette::WindowText), c.fore);
            QCOMPARE(label->palette().color(QPalette::Window), c.back);
        }
    }

    // Text that is no number stores nothing and says so: the filter, the
    // coefficient and what was fitted to them stay. An emptied cell stores 0.
    void anEntryThatIsNoNumberStoresNothing() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, 1, kSPfilter, "0.3");
        TypeInCell(grid, 1, kFhood, "0.5");
        const float sph = FnHoodEntryLoss(10);
        struct Case {
            int column;
            const char* typed;
            const char* what;
        };
        const Case cases[] = {
            {kSPfilter, "xyz", "SPfilter"}, {kFhood, "1,5", "Fhood"},   {kFhood, "0.5.1", "Fhood"},
            {kGivenSPh, "2 in", "the specified hood static pressure"}, {kLslot, "o.6", "Lslot"}, {kNslot, "two", "Nslot"},
        };
        for (const Case& c : cases) {
            f.ui.messages.clear();
            const QString before = grid->Text(1, c.column);
            TypeInCell(grid, 1, c.column, c.typed);
            QCOMPARE(int(f.ui.messages.size()), 1);
            QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt),
                     QString("\"%1\" is not a number. Nothing was stored: %2 of duct 10 stays as it was.")
                         .arg(c.typed, c.what));
            QCOMPARE(grid->Text(1, c.column), before);
            QCOMPARE(std::fabs(g.SPfixed[10]), 0.3f);
            QCOMPARE(g.HasHoodFilter[10], kTrue);
            QCOMPARE(g.Fhood[10], 1.5f);
            QCOMPARE(g.SlotComputedVariable[10], Int(0));
            QCOMPARE(FnHoodEntryLoss(10), sph);
        }
        // A thousands comma is read as one.
        TypeInCell(grid, 1, kFhood, "1,000");
        QCOMPARE(g.Fhood[10], 1001.0f);
        // An emptied filter cell is no filter.
        f.ui.messages.clear();
        TypeInCell(grid, 1, kSPfilter, "");
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(g.SPfixed[10], 0.0f);
        QCOMPARE(g.HasHoodFilter[10], kFalse);
    }

    // A minus sign is refused with the reason and stores nothing: none of a
    // hood's losses, sizes and counts is negative (the minus sign had been
    // dropped: "-0.5" in Fhood stored 1.5); a number too large to store is
    // no number.
    void aMinusSignStoresNothing() {
        struct Case {
            int column;
            const char* typed;
            const char* message;
        };
        const Case cases[] = {
            {kSPfilter, "-0.3", "SPfilter of duct 10 cannot be negative. \"-0.3\" was not stored; it stays as it was."},
            {kFhood, "-0.5", "Fhood of duct 10 cannot be negative. \"-0.5\" was not stored; it stays as it was."},
            {kGivenSPh, "-2", "The specified hood static pressure of duct 10 cannot be negative. \"-2\" was not stored; it stays as it was."},
            {kNslot, "-2", "Nslot of duct 10 cannot be negative. \"-2\" was not stored; it stays as it was."},
            {kFhood, "1e39", "\"1e39\" is too large a number. Nothing was stored: Fhood of duct 10 stays as it was."},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            HoodLossScreen* s = Open(10);
            platform::Grid* grid = s->vsGridTable();
            const Store before = g;
            f.ui.clear();
            TypeInCell(grid, 1, c.column, c.typed);
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(f.ui.lastMessage()), QString(c.message));
            QCOMPARE(g.SPfixed[10], before.SPfixed[10]);
            QCOMPARE(g.Fhood[10], before.Fhood[10]);
            QCOMPARE(g.ExpectedSPH[10], before.ExpectedSPH[10]);
            QCOMPARE(g.Nslot[10], before.Nslot[10]);
            QCOMPARE(g.SlotComputedVariable[10], before.SlotComputedVariable[10]);
        }
    }

    // A value outside its variable's limits is stored and shown so: the cell
    // white on red beyond the absolute limits (red on white beyond the
    // typical range), the verdict in the table's tool tip, and the value
    // label in the same colours with the verdict as its tool tip (150 in.wg
    // of filter had been refused).
    void beyondItsLimitsAValueIsStoredAndFlagged() {
        struct Case {
            bool si;
            int column;
            const char* typed;
            float (*stored)();
            float expected;
            QColor fore, back;
            const char* verdict;  // the tool tip after "Duct 10: "
        };
        const QColor white(Qt::white), red(Qt::red);
        const Case cases[] = {
            {false, kSPfilter, "150", [] { return std::fabs(g.SPfixed[10]); }, 150, white, red,
             "SP filter must NOT exceed 99.0 in.wg"},
            {true, kSPfilter, "25", [] { return std::fabs(g.SPfixed[10]); }, 25 / 0.24866f, white, red,  // kPa of 0.24866 per in.wg
             "SP filter must NOT exceed "},
            {false, kFhood, "2100", [] { return g.Fhood[10]; }, 2101, white, red, "Fhood must NOT exceed 2100"},
            // Fh 0 is no entry loss beyond the acceleration: Fhood 1, below
            // the typical range (the default coefficient is the check box's).
            {false, kFhood, "0", [] { return g.Fhood[10]; }, 1, red, white, "Fhood less than typical: "},
            {false, kGivenSPh, "100", [] { return g.ExpectedSPH[10]; }, 100, white, red,
             "expected SPH must NOT exceed 99.0 in.wg"},
            {false, kLslot, "1000", [] { return g.Lslot[10]; }, 1000, white, red, "slot length must NOT exceed 990 in."},
            {false, kLslot, "1", [] { return g.Lslot[10]; }, 1, white, red, "slot length must exceed 2.0 in."},
            {false, kNslot, "31", [] { return g.Nslot[10]; }, 31, white, red, "No. slots must NOT exceed 30"},
            // The slot's own values, once the hood has a slot (the first
            // one typed gives it one).
            {false, kVslot, "5000", [] { return g.Vslot[10]; }, 5000, white, red,
             "slot velocity must NOT exceed 4001 fpm"},
            {false, kHslot, "0.06", [] { return g.Hslot[10]; }, 0.06f, red, white, "ht slot less than typical: "},
            {true, kHslot, "2", [] { return g.Hslot[10]; }, 2 / 25.4f, red, white, "ht slot less than typical: "},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            HoodLossScreen* s = Open(10);
            if (c.si) Choose(s, "mnuUnitChoices(1)");
            platform::Grid* grid = s->vsGridTable();
            f.ui.clear();
            TypeInCell(grid, 1, c.column, c.typed);
            QVERIFY2(f.ui.messages.empty(), c.typed);
            QVERIFY2(std::fabs(c.stored() - c.expected) <= 1e-4f * c.expected, qPrintable(QString::number(c.stored())));
            QCOMPARE(grid->CellForeColour(1, c.column), c.fore);
            QCOMPARE(grid->CellBackColour(1, c.column), c.back);
            QVERIFY2(grid->ToolTipText().startsWith(QString("Duct 10: ") + c.verdict), qPrintable(grid->ToolTipText()));
        }
        // The filter's value label shows the verdict as well.
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        TypeInCell(s->vsGridTable(), 1, kSPfilter, "150");
        QCOMPARE(s->lblInputs(1)->text(), Shown(150, 5, 7));
        QCOMPARE(s->lblInputs(1)->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(s->lblInputs(1)->palette().color(QPalette::Window), QColor(Qt::red));
        QCOMPARE(s->lblInputs(1)->toolTip(), QString("SP filter must NOT exceed 99.0 in.wg"));
    }

    // Every entry of the table is refused when the system cannot be computed
    // with it: the hood keeps what it had, the message says why, and the
    // next recomputation succeeds.
    void anEntryTheSystemCannotBeComputedWithIsRefused() {
        struct Case {
            int column;
            const char* typed;
        };
        const Case cases[] = {{kGivenSPh, "100"}, {kSPfilter, "150"}, {kFhood, "2100"}, {kNslot, "31"},
                              {kLslot, "1000"},  {10, "40"},         {12, "5000"},    {13, "9"}};
        for (const Case& c : cases) {
            ShellFixture f;
            HoodLossScreen* s = Open(10);
            platform::Grid* grid = s->vsGridTable();
            ClickCell(grid, 1, c.column);
            const QString shown = grid->Text(1, c.column);
            FailingRecompute failing;
            f.ui.clear();
            TypeInCell(grid, 1, c.column, c.typed);
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            // The cell is named by its heading, the specified hood static
            // pressure in words.
            const std::string what = c.column == kGivenSPh ? "the specified hood static pressure"
                                                           : grid->Text(0, c.column).toStdString();
            QVERIFY2(f.ui.lastMessage().rfind("The system cannot be computed with \"" + std::string(c.typed) + "\" as " +
                                                  what + " of duct 10: Overflow.",
                                              0) == 0,
                     f.ui.lastMessage().c_str());
            QVERIFY2(failing.Unchanged(), c.typed);
            QCOMPARE(grid->Text(1, c.column), shown);
            failing.Stop();
            ComputeSystem();  // the model left computes
        }
        // A pick of the slot basis alike.
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        ClickCell(s->vsGridTable(), 1, kComputed);
        FailingRecompute failing;
        PickInCell(s->vsGridTable(), 1, kComputed, "2  Hslot");
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY(failing.Unchanged());
        QCOMPARE(g.SlotComputedVariable[10], Int(0));
    }

    // A filter loss typed elsewhere (the input tables) gives its hood a
    // filter by the recompute that ends the entry, before the screen shows
    // the hood: the check box and the flag that the duct overview reads.
    void aFilterLossTypedElsewhereGivesTheHoodAFilter() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.SPfixed[20] = -0.5f;
        g.HasHoodFilter[20] = kFalse;
        g.UnloadScreenOnSwitch = kTrue;
        g.CurrentId = 20;
        auto* s = qobject_cast<HoodLossScreen*>(ShowAsRunning("frmFhood"));
        QCOMPARE(g.HasHoodFilter[20], kTrue);
        QVERIFY(s->chkHasHoodFilter()->isChecked());
        QCOMPARE(g.HasHoodFilter[30], kFalse);  // a hood without a loss keeps its flag
    }

    // Lslot typed for a hood without slots: the slot height is computed and
    // the slot velocity label shows the velocity the slot is computed with
    // (the default 2000 fpm, 10.16 m/s), beside the table's.
    void slotVelocityLabelShowsTheComputedSlot() {
        ShellFixture f;
        HoodLossScreen* s = Open(20);
        Choose(s, "mnuUnitChoices(1)");
        QCOMPARE(g.SlotComputedVariable[20], Int(0));
        TypeInCell(s->vsGridTable(), 2, kLslot, "500");
        QCOMPARE(g.SlotComputedVariable[20], Int(2));
        QVERIFY(std::fabs(g.Lslot[20] - 500 / 25.4f) < 1e-3f);
        QVERIFY(s->lblInputs(3)->isVisibleTo(s));
        QCOMPARE(s->lblInputs(3)->text(), QString("10.16"));  // 2000 fpm x 0.00508
        QVERIFY(std::fabs(s->vsGridTable()->Text(2, 12).toDouble() - 10.16) <= 0.05);  // the table's "10.2"
    }

    // A slot 2 mm high on hood 20, whose slot velocity is computed: the
    // height is stored and flagged below its typical range, and the slot
    // velocity it gives (about 309 m/s) shows beyond its absolute limit,
    // each with its verdict in words.
    void aSlotTooLowIsStoredAndItsSlotVelocityFlagged() {
        ShellFixture f;
        HoodLossScreen* s = Open(20);
        Choose(s, "mnuUnitChoices(1)");
        Tick(s->chkHasSlot());
        QCOMPARE(g.SlotComputedVariable[20], Int(3));
        QCOMPARE(s->lblUnits(3)->palette().color(QPalette::Window), s->palette().color(QPalette::Window));
        f.ui.clear();
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, 2, kHslot, "2");
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(g.Hslot[20], 2 / 25.4f);
        QCOMPARE(grid->CellForeColour(2, kHslot), QColor(Qt::red));
        QCOMPARE(grid->CellBackColour(2, kHslot), QColor(Qt::white));
        QVERIFY2(grid->ToolTipText().startsWith("Duct 20: ht slot less than typical: "),
                 qPrintable(grid->ToolTipText()));
        QCOMPARE(s->lblInputs(5)->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(s->lblInputs(5)->toolTip().startsWith("ht slot less than typical: "));
        // The hood's 999 cfm through its one slot, 30 in. long and 2 mm high:
        // 999 x 144 / (30 x 2 / 25.4) = 60,896 fpm (309.4 m/s), beyond the
        // 4001 fpm (20.3 m/s) a slot takes.
        QCOMPARE(g.Lslot[20], 30.0f);
        QVERIFY2(std::fabs(g.Vslot[20] / 60896 - 1) < 0.01, qPrintable(QString::number(g.Vslot[20])));
        QLabel* computed = s->lblUnits(3);
        QCOMPARE(computed->text(), Shown(g.Vslot[20], 6, 5, true));
        QCOMPARE(computed->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(computed->palette().color(QPalette::Window), QColor(Qt::red));
        QVERIFY2(computed->toolTip().startsWith("slot velocity must NOT exceed 20."), qPrintable(computed->toolTip()));

        // A slot 50 mm high: the height is sound, and the 999 cfm through
        // the 30 in. slot, 2,436 fpm (12.4 m/s), is above the typical range
        // alone.
        TypeInCell(grid, 2, kHslot, "50");
        QCOMPARE(grid->CellForeColour(2, kHslot), QColor(Qt::black));
        QVERIFY(grid->ToolTipText().startsWith("Duct 20: OK"));
        QCOMPARE(computed->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!computed->autoFillBackground());
        QVERIFY2(computed->toolTip().startsWith("slot velocity exceeds typical: "), qPrintable(computed->toolTip()));
    }

    // The duct after the air-cleaning device (639, row 5) is a run start but
    // no hood end: a filter loss, a slot basis or a slot value typed on its
    // row, or its filter or slot box clicked, is refused in words and
    // changes nothing in the project; its entry coefficient it takes.
    void aRowThatIsNoHoodEndTakesNoFilterOrSlot() {
        struct Case {
            int column;
            const char* typed;
            const char* what;
        };
        const Case cases[] = {{kSPfilter, "0.5", "SPfilter"}, {kNslot, "2", "Nslot"}, {kLslot, "20", "Lslot"},
                              {kHslot, "1", "Hslot"},       {kVslot, "1", "Vslot"},  {kFslot, "1.5", "Fslot"}};
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Text(5, 0).trimmed(), QString("639"));
        ClickCell(grid, 5, 0);  // its row chosen: the duct is the active one
        QCOMPARE(g.CurrentId, Int(639));
        NoteProjectMatchesItsFile();
        const std::unique_ptr<Store> before = SnapshotStore();
        for (const Case& c : cases) {
            f.ui.clear();
            TypeInCell(grid, 5, c.column, c.typed);
            QVERIFY2(f.ui.messages.size() == 1, c.what);
            QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt),
                     QString("Duct 639 is not a hood end: only a hood end has a hood filter and slots. \"%1\" was "
                             "not stored; %2 of duct 639 stays as it was.")
                         .arg(c.typed, c.what));
            QVERIFY2(testing::StoreDifferenceText(*before, g).empty(),
                     qPrintable(QString::fromStdString(testing::StoreDifferenceText(*before, g))));
        }
        // The slot basis, picked from its list.
        f.ui.clear();
        PickInCell(grid, 5, kComputed, "3  Vslot");
        QCOMPARE(int(f.ui.messages.size()), 1);
        QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt),
                 QString("Duct 639 is not a hood end: only a hood end has a hood filter and slots. \"3  Vslot\" "
                         "was not stored; the slot basis of duct 639 stays as it was."));
        QVERIFY(testing::StoreDifferenceText(*before, g).empty());

        for (QCheckBox* box : {s->chkHasSlot(), s->chkHasHoodFilter()}) {
            f.ui.clear();
            Tick(box);
            QCOMPARE(int(f.ui.messages.size()), 1);
            QCOMPARE(f.ui.messages[0].prompt, std::string("Duct 639 is not a hood end: only a hood end has a hood "
                                                          "filter and slots. Nothing was changed."));
            QVERIFY(!box->isChecked());
            QVERIFY(testing::StoreDifferenceText(*before, g).empty());
        }
        QVERIFY(!FnProjectChangedSinceNoted());

        // The entry from the device's plenum is the duct's: its Fh is taken.
        f.ui.clear();
        TypeInCell(grid, 5, kFhood, "0.5");
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(g.Fhood[639], 1.5f);
    }

    void slotBasisFromTheCheckBoxAndTheTable() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        Tick(s->chkHasSlot());
        QCOMPARE(g.SlotComputedVariable[10], Int(3));
        // The computed slot velocity shows with its unit in place of its value.
        QVERIFY(s->lblInputs(3)->isHidden());
        QCOMPARE(s->lblUnits(3)->text(), Shown(g.Vslot[10], 6, 5, true));
        QVERIFY(s->fraSlot()->isVisibleTo(s));
        QVERIFY(s->CmdInfo()->isVisibleTo(s));
        QVERIFY(s->FraSlotInfo()->isVisibleTo(s));
        QTest::mouseClick(s->CmdInfo(), Qt::LeftButton);
        QVERIFY(s->FraFhoodInfo()->isVisibleTo(s));
        QVERIFY(!s->FraSlotInfo()->isVisibleTo(s));
        Tick(s->chkHasSlot());
        QCOMPARE(g.SlotComputedVariable[10], Int(0));
        QVERIFY(!s->CmdInfo()->isVisibleTo(s));
        QVERIFY(!s->FraSlotInfo()->isVisibleTo(s));
        QVERIFY(s->FraFhoodInfo()->isVisibleTo(s));

        platform::Grid* grid = s->vsGridTable();
        // The first number of slots makes the slot velocity the computed quantity.
        TypeInCell(grid, 2, kNslot, "2.7");
        QCOMPARE(g.Nslot[20], 2.0f);
        QCOMPARE(g.SlotComputedVariable[20], Int(3));
        QCOMPARE(grid->Text(2, kComputed), QString("Vslot"));
        // A zero length chooses nothing.
        TypeInCell(grid, 3, kLslot, "0");
        QCOMPARE(g.SlotComputedVariable[30], Int(0));
        PickInCell(grid, 4, kComputed, "2  Hslot");
        QCOMPARE(g.SlotComputedVariable[40], Int(2));
        QCOMPARE(grid->Text(4, kComputed), QString("Hslot"));
    }

    void specifiedHoodStaticPressureSetsTheEntryCoefficient() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        platform::Grid* grid = s->vsGridTable();
        const float vp = g.VP[10];
        QVERIFY(vp > 0);
        TypeInCell(grid, 1, kGivenSPh, "3");
        QCOMPARE(g.ExpectedSPH[10], 3.0f);
        QVERIFY(std::fabs(g.Fhood[10] - 3 / vp) < 1e-5f);

        // Below what the hood loses at Fh 0 it cannot be met: discarded.
        const float fhood = g.Fhood[20];
        TypeInCell(grid, 2, kGivenSPh, "0.1");
        QCOMPARE(g.ExpectedSPH[20], 0.0f);
        QCOMPARE(g.Fhood[20], fhood);
    }

    // A specified hood static pressure stays met when the edits after it
    // change the filter and add a slot: the coefficient is fitted with the
    // slot pressure each edit gives (in S.I.: 2 in.wg, a filter of 0.1 kPa,
    // slots 500 mm long).
    void specifiedHoodStaticPressureStaysMetWhenASlotIsAdded() {
        ShellFixture f;
        HoodLossScreen* s = Open(20);
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, 2, kGivenSPh, "2");
        QCOMPARE(g.ExpectedSPH[20], 2.0f);
        Choose(s, "mnuUnitChoices(1)");
        TypeInCell(grid, 2, kSPfilter, "0.1");
        TypeInCell(grid, 2, kLslot, "500");
        QCOMPARE(g.SlotComputedVariable[20], Int(2));
        QCOMPARE(g.ExpectedSPH[20], 2.0f);

        // By hand: filter 0.1 kPa = 0.4015 in.wg; slot pressure 1.78 VPslot
        // at the slot velocity; the coefficient carries the rest.
        const double filter = 0.1 * 4.01463;
        QVERIFY(std::fabs(std::fabs(g.SPfixed[20]) - filter) < 1e-3);
        const double slot = 1.78 * std::pow(g.Vslot[20] / 4004.68, 2) * g.BarometricRatio;
        QVERIFY(std::fabs(std::fabs(g.SPslot[20]) - slot) < 1e-3);
        QVERIFY(slot > 0.3);
        QVERIFY2(std::fabs(g.Fhood[20] - (2 - filter - slot) / g.VP[20]) < 0.01,
                 qPrintable(QString("Fhood %1 VP %2").arg(g.Fhood[20]).arg(g.VP[20])));
        QVERIFY(std::fabs(g.Fhood[20] * g.VP[20] + filter + slot - 2) < 0.005);
        // What the user reads: comp.SPh as specified.
        QCOMPARE(grid->Text(2, kCompSPh), grid->Text(2, kGivenSPh));
        QCOMPARE(grid->Text(2, kGivenSPh), Shown(2, 5, 7));
    }

    void setFhDefaultChangesTheActiveDuctOnly() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        g.Fhood[10] = 2;
        g.Fhood[20] = 2;
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(!s->chkFhDefault()->isChecked());
        Tick(s->chkFhDefault());
        QCOMPARE(g.Fhood[10], g.Fhood[0]);
        QCOMPARE(g.Fhood[20], 2.0f);
        QVERIFY(s->chkFhDefault()->isChecked());
    }

    // The box stays as the user left it: no refresh checks or clears it,
    // while the active duct's Fh equals the default or not.
    void setFhDefaultStaysAsTheUserLeftIt() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        QCheckBox* box = s->chkFhDefault();
        g.Fhood[10] = g.Fhood[0];
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(!box->isChecked());  // Fh is the default, but the user has not asked for it

        Tick(box);
        QVERIFY(box->isChecked());
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(box->isChecked());
        g.Fhood[10] = 2;  // changed elsewhere: the box is still the user's
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(box->isChecked());
        QCOMPARE(g.Fhood[10], 2.0f);

        g.Fhood[10] = g.Fhood[0];
        Tick(box);  // cleared while Fh equals the default
        QVERIFY(!box->isChecked());
        QCOMPARE(g.Fhood[10], g.Fhood[0]);
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(!box->isChecked());
    }

    void aClickOnTheReferenceValuesStoresNothing() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        const float fhood = g.Fhood[10];
        for (QLabel* label : s->FraFhoodInfo()->findChildren<QLabel*>())
            QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(g.Fhood[10], fhood);
    }

    void measuredValuesModeHidesTheSlots() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        g.UseMeasuredValues = kTrue;
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(s->lblUsingFcorr()->isVisibleTo(s));
        QVERIFY(!s->fraSlot()->isVisibleTo(s));
    }

    void unitsShowMillimetresAndKilopascals() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        QCOMPARE(s->lblUnits(2)->text(), QString("in."));
        Choose(s, "mnuUnitChoices(1)");
        QCOMPARE(s->lblUnits(2)->text(), QString("mm"));
        QCOMPARE(s->lblUnits(1)->text(), QString("kPa"));
        QCOMPARE(s->lblInputs(2)->text(), Shown(g.Lslot[10], 6, 2));
        QVERIFY(s->lblInputs(2)->text().startsWith("762"));  // 30 in.
    }

    void informationTopicOpensTheVelocityTable() {
        ShellFixture f;
        HoodLossScreen* s = Open(10);
        QCOMPARE(testing::Text(s, "mnuHelpStuff(2)"), QString("Information on the screen"));
        Choose(s, "mnuHelpStuff(2)");
        QCOMPARE(FrontName(), std::string("frmVt"));
        QCOMPARE(g.HelpTitle[0], std::string(""));  // the help channel is not filled

        Screen* back = Reg().Get("frmFhood");
        back->show();
        Choose(back, "mnuHelpStuff(5)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpScreenNumber, Int(6));
        QCOMPARE(g.HelpTitle[2], std::string("Information on the screen"));
        QVERIFY(g.HelpText[5].find("1.78") != std::string::npos);
    }
};

TARMELO_TEST_MAIN(HoodLossTest)
#include "hood_loss_test.moc"
