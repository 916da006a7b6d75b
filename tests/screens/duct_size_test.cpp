// The duct size and shape screen: the active duct on load, the boxes typed
// as a user types in both unit systems, freezing by leaving a size box, the
// diameter-list verdict, the shape and basis popups, the sketch read from
// the canvas, the table of every duct with its row click, refreshes that
// keep the stored sizes, and the help topics.
#include <QCheckBox>
#include "support/test_main.h"
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <functional>

#include "engine/entrycheck.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "shell/menubar.h"
#include "screens/ducts/duct_size_screen.h"
#include "shell/registry.h"
#include "support/grid_user.h"
#include "support/project_kinds.h"
#include "support/menu_items.h"
#include "support/run_time_error.h"
#include "support/shell_fixture.h"
#include "support/startup_screen.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::ClickCell;
using tml::testing::FrontName;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

constexpr int kBoxes = DuctSizeScreen::kBoxes;

// The start-up system's ducts but the fan, in rows 1..10.
constexpr Int kListed[] = {10, 20, 30, 40, 140, 240, 340, 630, 639, 641};

DuctSizeScreen* Open(Int active, const std::function<void()>& before = {}) {
    return testing::OpenOnStartUpSystem<DuctSizeScreen>("frmDuctSize", active, before);
}

void TypeInto(QLineEdit* box, const QString& text) { testing::TypeIntoBox(box, text); }

void Leave(DuctSizeScreen* s) { s->cmdRefresh(0)->setFocus(Qt::TabFocusReason); }

QRectF Sketch(DuctSizeScreen* s) { return s->sketch()->Item("ShapeDuct", 0).rect; }

}  // namespace

class DuctSizeTest : public QObject {
    Q_OBJECT
private slots:
    void loadListsEveryDuctButTheFan() {
        for (Int active : {Int(0), kFanId}) {
            ShellFixture f;
            DuctSizeScreen* s = Open(active);
            QCOMPARE(g.CurrentId, Int(10));
            platform::Grid* grid = s->vsGridTable();
            QCOMPARE(s->NumberOfDuctSizeIds(), 10);
            // Every listed duct has its row, the last (641) too.
            QCOMPARE(grid->Rows(), 11);
            for (int r = 1; r <= 10; ++r)
                QCOMPARE(grid->Text(r, 0), QString::fromStdString(" " + std::to_string(kListed[r - 1])));
            QCOMPARE(grid->Text(0, 2), QString("BasisOfQinput"));
            QCOMPARE(grid->ColWidthTwips(2), 1278);  // 710 x 1.8
            QCOMPARE(grid->RowHeightTwips(0), 300);
            QCOMPARE(grid->RowHeightTwips(4), 350);
            QCOMPARE(grid->RowHeightTwips(5), 280);
            // A hood shows its airflow and basis; another duct neither.
            QCOMPARE(grid->Text(1, 3), QString::fromStdString(FnFormatValue(g.Qinput[10], 5, 6, false)));
            QCOMPARE(grid->Text(1, 2), QString::fromStdString(FnQinputBasisTextForId(10)));
            QCOMPARE(grid->Text(5, 3), QString());
            QCOMPARE(grid->Text(5, 2), QString(" "));
            QCOMPARE(grid->Text(5, 6), QString("0"));  // a round duct has no width
            QCOMPARE(grid->Text(1, 7), QString("Round"));
            QVERIFY(grid->CellBold(1, 4));
            QVERIFY(!grid->CellBold(2, 4));
            QCOMPARE(s->CmdDiameterFile()->text(), QString("Using default diameter list"));
            QCOMPARE(s->cmdShape()->text(), QString("Toggle: round"));
        }
    }

    // The diameter file's name on its button shows an "&" as it is, and
    // gives the button no access key.
    void theDiameterFileNameShowsItsAmpersand() {
        ShellFixture f;
        DuctSizeScreen* s = Open(20, [] { g.DiameterListFileName = "/plant/R&D ducts.dia"; });
        QAction shown(s->CmdDiameterFile()->text());  // a caption read as a button or an item reads it
        QCOMPARE(shown.iconText(), QString("/plant/R&D ducts.dia"));
        QVERIFY(s->CmdDiameterFile()->shortcut().isEmpty());
    }

    void boxesTypedAsAUserTypes() {
        struct Case {
            bool si;
            int box;
            const char* typed;
            std::function<float()> stored;
            double expected;
        };
        const Case cases[] = {
            {false, 0, "12.5", [] { return g.Dia[20]; }, 12.5},
            {false, 1, "6", [] { return g.Width[20]; }, 6},
            {false, 2, "3500", [] { return g.Vt[20]; }, 3500},
            {false, 3, "1200", [] { return g.Qinput[20]; }, 1200},
            {true, 0, "305", [] { return g.Dia[20]; }, 305 / 25.4},
            {true, 2, "15", [] { return g.Vt[20]; }, 15 / 0.00508},
            {true, 3, "0.5", [] { return g.Qinput[20]; }, 0.5 / 0.000471943},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            DuctSizeScreen* s = Open(20, [] { g.Shape[20] = 2; });
            if (c.si) Choose(s, "mnuUnitChoices(1)");
            TypeInto(s->txtInput(c.box), c.typed);
            QVERIFY2(std::fabs(c.stored() - c.expected) < 1e-3 * c.expected, c.typed);
            // Typing stores; it neither freezes nor recomputes.
            QCOMPARE(g.FixedSize[20], Flag(0));
        }
    }

    // A box takes any number its variable can hold. A value outside the
    // variable's limits is stored and flagged when the entry ends: the box
    // white on red with the verdict as its tooltip (a diameter that is not
    // listed says so instead). What a box cannot take is refused when the
    // entry ends (never while the user types) and the value from before the
    // entry stays: text that is no number ("12,5" had stored 125 in.) and a
    // minus sign ("-6" had stored a width of 6 in.).
    void boxEntriesOutsideTheirLimitsAreStoredAndFlagged() {
        struct Case {
            int box;
            bool si;
            const char* typed;
            double stored;  // 0: refused, the value before stays
            const char* text;  // the tooltip, or the refusal
        };
        const Case cases[] = {
            {0, false, "300", 300, "Not on list of available diameters"},
            {0, true, "7000", 7000 / 25.4, "Not on list of available diameters"},
            {1, false, "300", 300, "duct width must NOT exceed 240 in."},
            {2, false, "250", 250, "minimum velocity must exceed 300 fpm"},
            {2, true, "0.5", 0.5 / 0.00508, "minimum velocity must exceed 1.52 m/s"},
            {3, false, "99999999", 99999999, "minimum airflow must NOT exceed 999999 cfm"},
            {0, false, "12,5", 0, "\"12,5\" is not a number. Nothing was stored: the diameter of duct 20 stays as it was."},
            {1, false, "-6", 0, "The width of duct 20 cannot be negative. \"-6\" was not stored; it stays as it was."},
            {2, true, "-0.5", 0,
             "The minimum velocity of duct 20 cannot be negative. \"-0.5\" was not stored; it stays as it was."},
            // A number as the program writes one too large for its field.
            {3, false, "1e7", 1e7, "minimum airflow must NOT exceed 999999 cfm"},
            // A hood without airflow would be prepared anew by the next
            // recompute, its temperature and humidity replaced.
            {3, false, "0", 0,
             "The airflow must be more than 0. Nothing was stored: the minimum airflow of duct 20 stays as it was."},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            DuctSizeScreen* s = Open(20, [] {
                g.Shape[20] = 2;
                g.Width[20] = 10;
            });
            if (c.si) Choose(s, "mnuUnitChoices(1)");
            const auto field = [&]() -> Single {
                switch (c.box) {
                    case 0: return g.Dia[20];
                    case 1: return g.Width[20];
                    case 2: return g.Vt[20];
                    default: return g.Qinput[20];
                }
            };
            const Single before = field();
            f.ui.clear();
            QLineEdit* box = s->txtInput(c.box);
            TypeInto(box, c.typed);
            QVERIFY2(f.ui.messages.empty(), c.typed);
            Leave(s);
            ComputeSystem();  // the system computes with what is stored
            if (c.stored == 0) {
                QCOMPARE(field(), before);
                QCOMPARE(f.ui.messages.size(), std::size_t(1));
                QCOMPARE(f.ui.lastMessage(), std::string(c.text));
                continue;
            }
            QVERIFY2(std::fabs(field() - c.stored) < 1e-4 * c.stored, qPrintable(QString("%1: %2").arg(c.typed).arg(field())));
            QVERIFY2(f.ui.messages.empty(), c.typed);
            QCOMPARE(box->toolTip(), QString(c.text));
            QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::white));
            QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::red));
            if (c.box > 0) QCOMPARE(QString::fromStdString(g.InputWarningText[c.box]), QString(c.text));
        }
    }

    // Every box refuses an entry the system cannot be computed with: the
    // reason is shown and the duct keeps its value; once the system can be
    // computed again, it computes as before. The test's recomputation raises
    // whenever the box's value is no longer what it was.
    void everyBoxRefusesAValueTheSystemCannotBeComputedWith() {
        const char* typed[kBoxes] = {"300", "300", "250", "99999999"};
        const char* what[kBoxes] = {"the diameter of duct 20", "the width of duct 20", "the minimum velocity of duct 20",
                                    "the minimum airflow of duct 20"};
        for (int i = 0; i < kBoxes; ++i) {
            ShellFixture f;
            DuctSizeScreen* s = Open(20, [] {
                g.Shape[20] = 2;
                g.Width[20] = 10;
            });
            const auto field = [i]() -> Single {
                switch (i) {
                    case 0: return g.Dia[20];
                    case 1: return g.Width[20];
                    case 2: return g.Vt[20];
                    default: return g.Qinput[20];
                }
            };
            const Single before = field();
            SetEntryRecomputeForTesting([&field, before] {
                if (field() != before) throw RuntimeError(kErrOverflow, "test");
            });
            f.ui.clear();
            TypeInto(s->txtInput(i), typed[i]);
            Leave(s);
            SetEntryRecomputeForTesting({});
            QCOMPARE(field(), before);
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            const std::string message = f.ui.lastMessage();
            const std::string start = "The system cannot be computed with \"" + std::string(typed[i]) + "\" as " + what[i] + ": ";
            QVERIFY2(message.rfind(start, 0) == 0, message.c_str());
            QVERIFY2(message.find(std::string("Nothing was stored: ") + what[i] + " stays as it was.") != std::string::npos,
                     message.c_str());
            QCOMPARE(testing::ErrorNumberOf([] { ComputeSystem(); }), 0);
            QVERIFY(std::isfinite(g.Qfinal[639]));
        }
    }

    // "min Q for this id" stands inside the window at its first size (it had
    // been below the window's lower edge) and shows the duct's minimum
    // airflow in the display unit, as the other boxes show theirs.
    void theMinimumAirflowBoxIsSeenAndShowsTheDuctsAirflow() {
        struct Case {
            bool si;
            const char* shown;
            const char* unit;
        };
        for (const Case& c : {Case{false, "1,200", "cfm"}, Case{true, "0.566", "m3/s"}}) {
            ShellFixture f;
            DuctSizeScreen* s = Open(20, [] { g.Qinput[20] = 1200; });
            if (c.si) Choose(s, "mnuUnitChoices(1)");
            QLineEdit* box = s->txtInput(3);
            QCOMPARE(box->text(), QString(c.shown));
            auto* label = s->findChild<QLabel*>("lblMinQ");
            auto* unit = s->findChild<QLabel*>("lblAirflowUnits");
            QVERIFY(label && unit);
            QCOMPARE(unit->text(), QString(c.unit));
            for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(label), static_cast<QWidget*>(unit)}) {
                QVERIFY(w->isVisible());
                const QRect inWindow(w->mapTo(s, QPoint(0, 0)), w->size());
                QVERIFY2(s->rect().contains(inWindow), qPrintable(w->objectName()));
            }
        }
    }

    // An emptied box stores 0, judged and coloured as any value is, while
    // the user is still in it (an emptied box had stored nothing and been
    // refused when left). A diameter of 0 is one not given: the refresh
    // sizes the duct (7 in. for its airflow and velocity). A non-round duct
    // without width takes its diameter as width; a duct without minimum
    // velocity, the default one. A hood's airflow of 0 stays refused, emptied
    // or typed.
    void anEmptiedBoxStoresZeroJudgedAsAnyValue() {
        struct Case {
            int box;
            Int id;
            Single typing;      // the value while the box is empty (-1: the value before)
            const char* tip;    // the box's tooltip then
            bool whiteOnRed;
            Single left;        // the value once the box is left (-1: the value before)
            const char* message;
        };
        constexpr Single kDefault = -2;  // the default minimum velocity
        const Case cases[] = {
            {0, 20, 0, "Not on list of available diameters", true, 7, ""},
            {1, 20, 0, "duct width must exceed 0.5 in.", true, 12, ""},
            {2, 20, 0, "minimum velocity must exceed 300 fpm", true, kDefault, ""},
            // A main's minimum airflow is judged by no limits, 0 as any other.
            {3, 140, 0, "Okay within expected ranges", false, 0, ""},
            {3, 20, -1, nullptr, false, -1,
             "The airflow must be more than 0. Nothing was stored: the minimum airflow of duct 20 stays as it was."},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            DuctSizeScreen* s = Open(c.id, [&c] {
                if (c.box == 1) {
                    g.Shape[c.id] = 2;
                    g.Dia[c.id] = 12;
                    g.Width[c.id] = 10;
                    g.FixedSize[c.id] = kTrue;
                }
                if (c.box == 3 && c.id == 140) g.Qinput[140] = 500;  // a main's own minimum airflow
            });
            const auto field = [&c]() -> Single {
                switch (c.box) {
                    case 0: return g.Dia[c.id];
                    case 1: return g.Width[c.id];
                    case 2: return g.Vt[c.id];
                    default: return g.Qinput[c.id];
                }
            };
            const Single before = field();
            QVERIFY(before > 0);
            f.ui.clear();
            QLineEdit* box = s->txtInput(c.box);
            TypeInto(box, "");
            QCOMPARE(box->text(), QString());
            QCOMPARE(field(), c.typing < 0 ? before : c.typing);
            QVERIFY(f.ui.messages.empty());
            if (c.tip) {
                QCOMPARE(box->toolTip(), QString(c.tip));
                QCOMPARE(box->palette().color(QPalette::Text), QColor(c.whiteOnRed ? Qt::white : Qt::black));
                QCOMPARE(box->palette().color(QPalette::Base), QColor(c.whiteOnRed ? Qt::red : Qt::white));
            }
            Leave(s);
            QCOMPARE(field(), c.left == kDefault ? g.DefaultTargetVelocity : c.left < 0 ? before : c.left);
            if (*c.message) {
                QCOMPARE(f.ui.messages.size(), std::size_t(1));
                QCOMPARE(f.ui.lastMessage(), std::string(c.message));
            } else {
                QVERIFY(f.ui.messages.empty());
            }
        }
    }

    void leavingASizeBoxFreezesTheSize() {
        ShellFixture f;
        DuctSizeScreen* s = Open(20);
        QVERIFY(!s->chkFixDuctSize()->isChecked());
        // Visiting the box is enough.
        s->txtInput(0)->setFocus();
        Leave(s);
        QCOMPARE(g.FixedSize[20], kTrue);
        QVERIFY(s->chkFixDuctSize()->isChecked());

        // A frozen size is kept by the sizing; a listed one shows its verdict colours.
        TypeInto(s->txtInput(0), "13");
        QCOMPARE(s->txtInput(0)->toolTip(), QString("Not on list of available diameters"));
        QCOMPARE(s->txtInput(0)->palette().color(QPalette::Base), QColor(Qt::red));
        Leave(s);
        QCOMPARE(g.Dia[20], 13.0f);
        QCOMPARE(s->txtInput(0)->text(), QString("13.0"));
        TypeInto(s->txtInput(0), "12");
        QCOMPARE(s->txtInput(0)->palette().color(QPalette::Base), QColor(Qt::white));
        Leave(s);

        // Unfreezing gives the size back to the sizing.
        QTest::mouseClick(s->chkFixDuctSize(), Qt::LeftButton);
        QCOMPARE(g.FixedSize[20], Flag(0));
        QCOMPARE(g.Dia[20], 7.0f);
    }

    // The Freeze box clicked while the factors derived from the installed
    // system are used, which model the ducts at the sizes they were built
    // with: the sizing may not take a duct of the installed system to
    // another size, so the click is refused in words and nothing moves (it
    // had unfrozen the size without a word); the design's flag comes back
    // when the modes end.
    void theFreezeBoxInTheModesIsRefusedInWords() {
        ShellFixture f;
        DuctSizeScreen* s = Open(20, [] {
            testing::kinds_detail::TypeReadingsOnHoodsMainsAndDevice();
            testing::kinds_detail::PressComputeFcorrNow();
            MeasuredModeTick();
            ComputeSystem();
            g.CurrentId = 20;
        });
        QVERIFY(g.UseMeasuredValues != 0);
        QVERIFY(g.KeptDuctDesign[20].kept);
        QCOMPARE(g.FixedSize[20], kTrue);
        QCOMPARE(g.KeptDuctDesign[20].FixedSize, Flag(0));
        QVERIFY(s->chkFixDuctSize()->isChecked());
        const Single dia = g.Dia[20];
        QTest::mouseClick(s->chkFixDuctSize(), Qt::LeftButton);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY(f.ui.messages.front().prompt.find("duct 20") != std::string::npos);
        QCOMPARE(g.FixedSize[20], kTrue);
        QCOMPARE(g.Dia[20], dia);
        QVERIFY(s->chkFixDuctSize()->isChecked());

        testing::EndTheModesAsTheMeasuredScreenDoes();
        QCOMPARE(g.UseMeasuredValues, Flag(0));
        QCOMPARE(g.FixedSize[20], Flag(0));
    }

    void minimumVelocityAndItsDefault() {
        ShellFixture f;
        DuctSizeScreen* s = Open(20);
        QVERIFY(s->chkSetToMinVel()->isChecked());
        // Unchecking stores nothing.
        QTest::mouseClick(s->chkSetToMinVel(), Qt::LeftButton);
        QCOMPARE(g.Vt[20], g.Vt[0]);
        TypeInto(s->txtInput(2), "3500");
        QCOMPARE(g.Vt[20], 3500.0f);
        QVERIFY(!s->chkSetToMinVel()->isChecked());
        TypeInto(s->txtInput(2), QString::number(g.Vt[0]));
        QVERIFY(s->chkSetToMinVel()->isChecked());
        TypeInto(s->txtInput(2), "4100");
        Leave(s);
        QCOMPARE(g.FixedSize[20], Flag(0));  // a velocity freezes nothing
        // Checking takes the default.
        QTest::mouseClick(s->chkSetToMinVel(), Qt::LeftButton);
        QCOMPARE(g.Vt[20], g.Vt[0]);
        QCOMPARE(s->txtInput(2)->text(), QString::fromStdString(FnFormatValue(g.Vt[0], 5, 5, false)));
    }

    void shapesAndTheirSketches() {
        struct Case {
            int item;
            Single d, w;
            const char* caption;
            QRectF rect;  // the sketch, twips
            bool widthShown;
        };
        const Case cases[] = {
            {2, 20, 10, "Toggle: rect.", QRectF(2260, 1680, 700, 1400), true},
            {2, 10, 20, "Toggle: rect.", QRectF(2260, 1680, 1400, 700), true},
            {2, 12, 10, "Toggle: rect.", QRectF(2260, 1680, 1400, 1400), true},
            {3, 10, 14, "Toggle: flat oval", QRectF(2260, 1680, 1400, 1400), true},
            {3, 4, 30, "Toggle: flat oval", QRectF(2260, 1680, 1400, 1400 * 4 / 30.0), true},
            {1, 12, 10, "Toggle: round", QRectF(2260, 1680, 1400, 1400), false},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            DuctSizeScreen* s = Open(20, [&c] {
                g.Shape[20] = static_cast<Int>(c.item);
                g.Dia[20] = c.d;
                g.Width[20] = c.w;
                g.FixedSize[20] = kTrue;
            });
            Choose(s, "mnuShapeChoice(" + std::to_string(c.item) + ")");
            QCOMPARE(g.Shape[20], Int(c.item));
            QCOMPARE(s->cmdShape()->text(), QString(c.caption));
            QCOMPARE(Sketch(s), c.rect);
            platform::Canvas* canvas = s->sketch();
            QCOMPARE(canvas->Item("ShapeDuct", 0).shape,
                     c.item == 2 ? platform::CanvasShape::RoundedRectangle : platform::CanvasShape::Ellipse);
            QCOMPARE(canvas->IsVisible("cmdWidthButton", 0), c.widthShown);
            QCOMPARE(canvas->IsVisible("LineWrightVert", 0), c.widthShown);
            QCOMPARE(s->txtInput(1)->isVisibleTo(s), c.widthShown);
            // The marks stand by the sketch: D left of it, centred; W above it.
            const QRectF d = canvas->Item("cmdDiaButton", 0).rect;
            QCOMPARE(d.right(), c.rect.left() - 60);
            QCOMPARE(d.center().y(), c.rect.center().y());
            QCOMPARE(canvas->Item("LineDiaLowerHor", 0).line.y1(), c.rect.bottom());
            if (c.widthShown) {
                const QRectF w = canvas->Item("cmdWidthButton", 0).rect;
                QCOMPARE(w.bottom(), c.rect.top() - 40);
                QCOMPARE(w.center().x(), c.rect.center().x());
                QCOMPARE(canvas->Item("LineWhor", 0).line.x1(), c.rect.right());
            }
            QCOMPARE(canvas->Item("lblId", 0).text, QString(" 20"));
        }
        // Made round: no width left; a rectangle made of it again is as wide
        // as it is high. A look at a round duct holding a width keeps it.
        ShellFixture f;
        DuctSizeScreen* s = Open(20, [] {
            g.Dia[20] = 12;
            g.Width[20] = 10;
            g.FixedSize[20] = kTrue;
        });
        QCOMPARE(g.Width[20], 10.0f);
        QCOMPARE(Sketch(s), QRectF(2260, 1680, 1400, 1400));
        Choose(s, "mnuShapeChoice(1)");
        QCOMPARE(g.Width[20], 0.0f);
        Choose(s, "mnuShapeChoice(2)");
        QCOMPARE(g.Width[20], 12.0f);
        QCOMPARE(Sketch(s), QRectF(2260, 1680, 1400, 1400));
    }

    void airflowBasisPopup() {
        ShellFixture f;
        DuctSizeScreen* s = Open(20);
        Choose(s, "mnuQchoice(1)");
        QCOMPARE(g.Qinputbasis[20], Int(1));
        QCOMPARE(s->vsGridTable()->Text(2, 2), QString("Qaltitude"));
        // Stored for a duct that is no hood, but not shown.
        ClickCell(s->vsGridTable(), 5, 1);
        QCOMPARE(g.CurrentId, Int(140));
        Choose(s, "mnuQchoice(2)");
        QCOMPARE(g.Qinputbasis[140], Int(2));
        QCOMPARE(s->vsGridTable()->Text(5, 2), QString(" "));

        // Closing the popup without a choice still recomputes.
        g.Qinput[10] = 2000;
        const float before = g.Qfinal[10];
        QTest::mouseClick(s->cmdAirflowBasedOn(), Qt::LeftButton);
        QMenu* menu = menus::Menu(*s, "mnuAirflowChoice");
        QVERIFY(menu->isVisible());
        menu->hide();
        QTest::qWait(1);
        QVERIFY(g.Qfinal[10] > before);
        QCOMPARE(g.Qinputbasis[140], Int(2));
    }

    void rowClickMakesItsDuctActive() {
        ShellFixture f;
        DuctSizeScreen* s = Open(10, [] { g.FixedSize[30] = kTrue; });
        ClickCell(s->vsGridTable(), 3, 5);
        QCOMPARE(g.CurrentId, Int(30));
        QVERIFY(s->vsGridTable()->CellBold(3, 0));
        QVERIFY(!s->vsGridTable()->CellBold(1, 0));
        QVERIFY(s->chkFixDuctSize()->isChecked());
        QCOMPARE(s->sketch()->Item("lblId", 0).text, QString(" 30"));
        // The fan never becomes active; the keys move the row too.
        QTest::keyClick(s->vsGridTable()->View(), Qt::Key_Down);
        QCOMPARE(g.CurrentId, Int(40));
        // A click on a row's ID picks its duct as well.
        ClickCell(s->vsGridTable(), testing::RowOfId(s->vsGridTable(), 20), 0);
        QCOMPARE(g.CurrentId, Int(20));
        QCOMPARE(s->sketch()->Item("lblId", 0).text, QString(" 20"));
    }

    void refreshKeepsTheStoredSizes() {
        ShellFixture f;
        DuctSizeScreen* s = Open(20, [] {
            g.Shape[20] = 2;
            g.Dia[20] = 12.3456f;
            g.Width[20] = 9.8765f;
            g.Vt[20] = 3456.78f;
            g.FixedSize[20] = kTrue;
        });
        for (int i = 0; i < 2; ++i) {
            Choose(s, i == 0 ? "mnuUnitChoices(1)" : "mnuUnitChoices(0)");
            QTest::mouseClick(s->cmdRefresh(1), Qt::LeftButton);
            s->txtInput(2)->setFocus();
            Leave(s);
            QCOMPARE(g.Dia[20], 12.3456f);
            QCOMPARE(g.Width[20], 9.8765f);
            QCOMPARE(g.Vt[20], 3456.78f);
        }
    }

    void diameterListAndHelp() {
        ShellFixture f;
        DuctSizeScreen* s = Open(20);
        Choose(s, "mnuHelpStuff(2)");
        QCOMPARE(FrontName(), std::string("frmVt"));
        QVERIFY(g.HelpTitle[0].empty());  // the help channel is left alone
        s = qobject_cast<DuctSizeScreen*>(ShowAsRunning("frmDuctSize"));
        Choose(s, "mnuHelpStuff(4)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpTitle[2], std::string());
        QCOMPARE(g.HelpTitle[4], std::string("Non-round ducts"));
        QCOMPARE(g.HelpTopicIndex, Int(4));

        s = qobject_cast<DuctSizeScreen*>(ShowAsRunning("frmDuctSize"));
        QTest::mouseClick(s->CmdDiameterFile(), Qt::LeftButton);
        QCOMPARE(FrontName(), std::string("frmTailorDiameterList"));
    }
};

TARMELO_TEST_MAIN(DuctSizeTest)
#include "duct_size_test.moc"
