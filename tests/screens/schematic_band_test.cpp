// The band under the schematic: its layout for a window of known size, what
// it shows by plenum mode, the status line and the note on measured values,
// and the two tweak boxes typed into as a user does: every keystroke stored
// and judged, leaving a box freezing the size and recomputing, and the
// band's own fill never storing a rounded text.
#include <QAction>
#include "support/test_main.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

#include "engine/aircleaners.h"
#include "engine/entrycheck.h"
#include "engine/system.h"
#include "engine/tweakband.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/textutil.h"
#include "platform/canvas.h"
#include "platform/twips.h"
#include "screens/schematic/schematic_screen.h"
#include "support/menu_items.h"
#include "support/schematic_fixture.h"

using namespace tml;
using tml::platform::ColourFromBgr;
using tml::platform::TwipsToPixelsX;
using tml::platform::TwipsToPixelsY;
using tml::testing::Choose;
using tml::testing::Text;

namespace {

using S = SchematicScreen;

struct Band : tml::testing::StartUpSchematic {
    QWidget* Child(const char* name) const { return screen->findChild<QWidget*>(name); }
    bool Shown(const char* name) const { return !Child(name)->isHidden(); }
    QLineEdit* TweakBox(int i) const { return screen->txtinput(i); }
    QRectF CanvasRect(const char* key) const { return screen->canvas()->Item(key, 0).rect; }
    // Types text into the box as the user does, from an empty box.
    void Retype(int i, const QString& text) const {
        QLineEdit* box = TweakBox(i);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Leaves the box for the Refresh button, as a Tab would.
    void Leave(int i) const {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(TweakBox(i), &out);
    }
};

QColor BackOf(QLineEdit* box) { return box->palette().color(QPalette::Base); }
QColor TextOf(QLineEdit* box) { return box->palette().color(QPalette::Text); }
const QColor kWhite(Qt::white), kRed(Qt::red), kBlack(Qt::black);

}  // namespace

class SchematicBandTest : public QObject {
    Q_OBJECT
private slots:
    // A screen 15360 twips wide and 11520 high: T 9652, X 1750, M 9922.
    void theBandIsLaidOutForTheWindowsSize() {
        Band b;
        b.screen->ResizeTwips(15360, 11520);
        b.screen->DoOptimizeFrame();
        b.screen->DoOptimizeFrame();
        QCOMPARE(b.CanvasRect(S::kNavigatorBox), QRectF(1750, 9652, 1440, 720));
        QCOMPARE(b.CanvasRect(S::kBandBox), QRectF(3340, 9652, 7400, 720));
        const auto px = [&](int twips) { return TwipsToPixelsX(twips, b.screen); };
        const auto py = [&](int twips) { return TwipsToPixelsY(twips, b.screen); };
        QCOMPARE(b.screen->cmdRefresh()->x(), px(2000));
        QCOMPARE(b.screen->DuctTableArea()->geometry(), QRect(px(3032), py(9392), px(11928), py(1100)));
        QCOMPARE(b.Child("lblZoom")->y(), py(10352));
        // The pan cross: four square buttons as high as the Refresh button
        // (285 twips), up above left and right above down, standing on the
        // captions; the zoom bar beside it as high as the cross and as wide
        // as the style's scroll bars. (They had been 5 and 10 pixels across.)
        const QRect up = b.screen->cmdDirection(0)->geometry(), left = b.screen->cmdDirection(1)->geometry();
        const QRect down = b.screen->cmdDirection(2)->geometry(), right = b.screen->cmdDirection(3)->geometry();
        for (const QRect& r : {up, left, down, right}) QCOMPARE(r.size(), QSize(px(285), py(285)));
        QCOMPARE(b.screen->cmdRefresh()->height(), py(285));
        QCOMPARE(down.x(), up.x());
        QCOMPARE(right.y(), left.y());
        QVERIFY(up.bottom() < left.top() && left.bottom() < down.top());
        QVERIFY(left.right() < up.left() && up.right() < right.left());
        QVERIFY(down.bottom() < b.Child("lblZoom")->y());
        QScrollBar* zoom = b.screen->VScrollZoom();
        QVERIFY(zoom->width() >= b.screen->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 1);
        QCOMPARE(zoom->y(), up.y());
        QVERIFY(std::abs(zoom->geometry().bottom() - down.bottom()) <= 1);
        QVERIFY(zoom->geometry().right() < left.left());
        // The status line 40 under the table, centred on the duct frame.
        QLabel* percent = b.screen->lblPercent();
        QCOMPARE(percent->y(), py(9392 + 1100 + 40));
        QVERIFY(std::abs(percent->geometry().center().x() - px(3340 + 3700)) <= 1);
        QVERIFY(percent->width() >= px(8040));
    }

    // A narrow window: the table takes half its width.
    void aNarrowWindowGivesTheTableHalfItsWidth() {
        Band b;
        b.screen->setMinimumWidth(0);
        // 1800 - (1800 / 8 - 170 + 1282) - 400 = 63 twips, not more than 100.
        b.screen->ResizeTwips(1800, 9000);
        b.screen->DoOptimizeFrame();
        if (b.screen->OuterWidthTwips() != 1800) QSKIP("the window manager keeps the window wider");
        QCOMPARE(b.screen->DuctTableArea()->width(), TwipsToPixelsX(900, b.screen));
    }

    void menusFollowTheSystem() {
        Band b;
        QVERIFY(tml::menus::Item(*b.screen, "mnuComp", 1)->isEnabled());  // device 630
        g.CurrentFileName = "/tmp/plant.seg";
        b.screen->DoOptimizeFrame();
        QCOMPARE(Text(b.screen, "mnuFileSave"), QString("Save /tmp/plant.seg"));
        ConvertDuctOrAirCleaner(630, true);  // no device any more
        b.screen->cmdRefresh()->click();
        QVERIFY(!tml::menus::Item(*b.screen, "mnuComp", 1)->isEnabled());
    }

    // What shows in each plenum mode, chosen through the Plenum menu.
    void plenumModesShowTheStripAndMoveTheDiameterBox() {
        Band b;
        const QRect frameBox = b.TweakBox(0)->geometry();
        struct Mode {
            const char* item;
            int mode;
            bool captions, strip, common;
        };
        const Mode modes[] = {
            {"mnuPlenumStuff(1)", 1, false, true, true},
            {"mnuPlenumStuff(2)", 2, false, true, false},
            {"mnuPlenumStuff(0)", 0, true, false, false},
        };
        for (const Mode& m : modes) {
            Choose(b.screen, m.item);
            QCOMPARE(b.screen->PlenumMode(), m.mode);
            QCOMPARE(b.Shown("lblDimension"), m.captions);
            QCOMPARE(b.Shown("lblVt"), m.captions);
            QCOMPARE(!b.TweakBox(0)->isHidden(), m.strip);
            QCOMPARE(!b.TweakBox(2)->isHidden(), m.strip);
            QCOMPARE(b.screen->canvas()->Item(S::kPlenumStrip, 0).visible, m.strip);
            for (const char* name : {"lblPlenum(0)", "lblPlenum(1)", "cboPlenum(0)", "cboPlenum(1)",
                                     "cmdDoSetToCommonDiameter"})
                QCOMPARE(b.Shown(name), m.strip);
            QCOMPARE(b.Shown("lblCommonDiameter"), m.common);
            for (int k = 0; k < 3; ++k)
                QCOMPARE(tml::menus::Item(*b.screen, "mnuPlenumStuff", k)->isChecked(), k == m.mode);
            if (m.mode == 1) {
                // In the strip after "Common Dia.=".
                const QRect common = b.Child("lblCommonDiameter")->geometry();
                QVERIFY(std::abs(b.TweakBox(0)->x() - (common.right() + 1 + TwipsToPixelsX(100, b.screen))) <= 1);
                QVERIFY(b.TweakBox(0)->y() < b.screen->DuctTableArea()->y());
                QCOMPARE(b.screen->cmdDoSetToCommonDiameter()->text(), QString("Apply common diameters"));
                QCOMPARE(b.screen->cmdDoSetToCommonDiameter()->toolTip(),
                         QString("Set duct sizes to value now held by ID= 639"));
            } else if (m.mode == 2) {
                QCOMPARE(b.TweakBox(0)->geometry(), frameBox);
                QCOMPARE(b.screen->cmdDoSetToCommonDiameter()->text(), QString("Apply recommended dia.s"));
                QCOMPARE(b.screen->cmdDoSetToCommonDiameter()->toolTip(), QString("Resize to recommended values"));
            }
        }
        // No plenum chosen: the button cannot be used.
        Choose(b.screen, "mnuPlenumStuff(1)");
        QVERIFY(!b.screen->cmdDoSetToCommonDiameter()->isEnabled());
        // "Tweak duct sizes" ends the plenum mode without applying anything.
        const Single dia = g.Dia[639];
        Choose(b.screen, "mnuTweak");
        QCOMPARE(b.screen->PlenumMode(), 0);
        QVERIFY(!b.screen->canvas()->Item(S::kPlenumStrip, 0).visible);
        QCOMPARE(g.Dia[639], dia);
    }

    void theDuctFrameNamesTheActiveDuctAndAFrozenSize() {
        Band b;
        QCOMPARE(b.screen->lblId(0)->text(), QString::fromStdString(FnDuctTypeLabel(639, false) + " 639"));
        QCOMPARE(b.screen->lblId(1)->text(), QString(" 639"));
        QVERIFY(b.screen->lblFixed()->isHidden());
        g.FixedSize[639] = kTrue;
        b.screen->DoOptimizeFrame();
        QVERIFY(!b.screen->lblFixed()->isHidden());
        QCOMPARE(b.screen->lblFixed()->text(), QString("Fixed"));
    }

    void statusLineAndNoteOnMeasuredValues() {
        Band b;
        QLabel* percent = b.screen->lblPercent();
        QVERIFY(!percent->isHidden());
        QVERIFY(percent->text().startsWith("Duct  639:  Qmin = "));
        QVERIFY(percent->text().contains(" of min. //  Fan Q= "));
        QVERIFY(percent->text().contains(" in.wg"));
        QCOMPARE(b.screen->lblModelingWithMeasured()->text(), QString());
        g.UseMeasuredValues = kTrue;
        b.screen->DrawTheSchematic();
        QVERIFY(percent->isHidden());
        QCOMPARE(b.screen->lblModelingWithMeasured()->text(), QString("In modeling/data collection mode"));
        // The note is not covered by the table.
        QVERIFY(b.screen->lblModelingWithMeasured()->geometry().bottom() < b.screen->DuctTableArea()->y());
    }

    // Typing 12.5 stores 0 (the box emptied), 1, 12, 12 and 12.5, judged
    // after each keystroke; leaving freezes the size and recomputes.
    void typingStoresEveryKeystrokeAndLeavingFreezes() {
        Band b;
        Choose(b.screen, "mnuPlenumStuff(1)");  // the box shows in the strip
        const Int id = g.CurrentId;
        g.FixedSize[id] = kFalse;
        QLineEdit* box = b.TweakBox(0);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(g.Dia[id], 0.0f);
        QCOMPARE(g.InputWarningText[0], std::string("duct diameter must exceed 0.5 in."));
        QCOMPARE(BackOf(box), kRed);
        QCOMPARE(TextOf(box), kWhite);
        QVERIFY(b.shell.ui.messages.empty());  // no message while typing
        const Single steps[] = {1, 12, 12, 12.5f};
        const QString keys = "12.5";
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(box, keys[i].toLatin1());
            QCOMPARE(g.Dia[id], steps[i]);
        }
        // 12.5 in. is not on the list of available diameters.
        QCOMPARE(box->toolTip(), QString("Not on list of available diameters"));
        QCOMPARE(BackOf(box), kRed);
        QCOMPARE(TextOf(box), kWhite);
        QCOMPARE(g.FixedSize[id], kFalse);
        const Single vpBefore = g.VP[id];
        b.Leave(0);
        QCOMPARE(g.FixedSize[id], kTrue);
        QVERIFY(g.VP[id] != vpBefore);  // recomputed with the new diameter
        QCOMPARE(g.Dia[id], 12.5f);     // and kept, the size being fixed

        // A number is read as every entry reads one: a minus sign or a
        // blank inside is refused when the edit ends, and nothing of it is
        // kept (they had been dropped: "-3 500" stored 3500 fpm).
        const Single vt = g.Vt[id];
        for (const char* typed : {"-3500", "3 500", "1/2"}) {
            b.shell.ui.messages.clear();
            b.Retype(2, typed);
            QVERIFY(b.shell.ui.messages.empty());
            b.Leave(2);
            QCOMPARE(g.Vt[id], vt);
            QCOMPARE(int(b.shell.ui.messages.size()), 1);
        }
        QCOMPARE(QString::fromStdString(b.shell.ui.lastMessage()),
                 QString("\"1/2\" is not a number. Nothing was stored: Minimum velocity of duct %1 stays as it was.").arg(id));
        b.Retype(2, "1,200");
        QCOMPARE(g.Vt[id], 1200.0f);
        // Leaving the velocity box does not freeze anything.
        g.FixedSize[id] = kFalse;
        b.Leave(2);
        QCOMPARE(g.FixedSize[id], kFalse);
    }

    // An emptied box stores 0, judged and coloured as any value, and is kept
    // when the box is left, without a word (it had been refused). A
    // diameter of 0 is one not given: the recompute sizes the duct as it
    // sized it before, and a duct without size cannot stay frozen; a minimum
    // velocity of 0 is one not given too: the recompute takes the default.
    void anEmptiedBoxStoresZero() {
        for (int i : {kTweakDiameterBox, kTweakVelocityBox}) {
            Band b;
            Choose(b.screen, "mnuPlenumStuff(1)");
            const Int id = g.CurrentId;
            g.FixedSize[id] = kFalse;
            ComputeSystem();
            const Single sized = g.Dia[id];
            b.Retype(i, "");
            QLineEdit* box = b.TweakBox(i);
            QCOMPARE(box->text(), QString());
            QCOMPARE(i == kTweakDiameterBox ? g.Dia[id] : g.Vt[id], 0.0f);
            QCOMPARE(g.InputWarningText[i], std::string(i == kTweakDiameterBox ? "duct diameter must exceed 0.5 in."
                                                                           : "minimum velocity must exceed 300 fpm"));
            QCOMPARE(BackOf(box), kRed);
            QCOMPARE(TextOf(box), kWhite);
            b.Leave(i);
            QVERIFY(b.shell.ui.messages.empty());
            if (i == kTweakDiameterBox) {
                QCOMPARE(g.FixedSize[id], kFalse);
                QCOMPARE(g.Dia[id], sized);
            } else {
                QCOMPARE(g.Vt[id], g.DefaultTargetVelocity);
            }
        }
    }

    void leavingTheDiameterBoxUneditedFreezesAndLosingTheWindowDoesNot() {
        Band b;
        Choose(b.screen, "mnuPlenumStuff(2)");
        const Int id = g.CurrentId;
        g.FixedSize[id] = kFalse;
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(b.TweakBox(0), &away);
        QCOMPARE(g.FixedSize[id], kFalse);
        b.Leave(0);
        QCOMPARE(g.FixedSize[id], kTrue);
    }

    // In S.I. the boxes take mm and m/s.
    void siUnitsAreConvertedOnTheWayIn() {
        Band b;
        g.SIUnits = kTrue;
        Choose(b.screen, "mnuPlenumStuff(1)");
        const Int id = g.CurrentId;
        b.Retype(0, "300");
        QVERIFY(std::abs(g.Dia[id] - 11.811f) < 0.001f);  // 300 / 25.4
        b.Retype(2, "15");
        QVERIFY(std::abs(g.Vt[id] - 2952.76f) < 0.01f);  // 15 / 0.00508
    }

    // The band writes the active duct's values into the boxes on every
    // layout; that fill stores nothing (12 in. shown as 305 mm stays 12 in.).
    void theBandsFillStoresNoRoundedText() {
        Band b;
        const Int id = g.CurrentId;
        g.Dia[id] = 12;
        g.Vt[id] = 3512.345f;
        g.FixedSize[id] = kTrue;
        g.SIUnits = kTrue;
        Choose(b.screen, "mnuPlenumStuff(1)");
        for (int i = 0; i < 3; ++i) b.screen->cmdRefresh()->click();
        QCOMPARE(b.TweakBox(0)->text(), QString("305"));
        QCOMPARE(g.Dia[id], 12.0f);
        QCOMPARE(g.Vt[id], 3512.345f);
        g.SIUnits = kFalse;
        g.Dia[id] = 12.345f;
        b.screen->cmdRefresh()->click();
        QCOMPARE(b.TweakBox(0)->text(), QString("12.3"));
        QCOMPARE(g.Dia[id], 12.345f);
    }

    // A value beyond its variable's limits is stored and flagged white on
    // red with the verdict (0.4 in. and 100 fpm had been refused when the
    // edit ended).
    void valuesBeyondTheirLimitsAreStoredAndFlagged() {
        Band b;
        Choose(b.screen, "mnuPlenumStuff(1)");
        const Int id = g.CurrentId;
        b.Retype(2, "100");
        b.Leave(2);
        QCOMPARE(g.Vt[id], 100.0f);
        QCOMPARE(b.TweakBox(2)->toolTip(), QString("minimum velocity must exceed 300 fpm"));
        QCOMPARE(BackOf(b.TweakBox(2)), kRed);
        QCOMPARE(TextOf(b.TweakBox(2)), kWhite);
        b.Retype(0, "0.4");
        QCOMPARE(g.InputWarningText[0], std::string("duct diameter must exceed 0.5 in."));
        b.Leave(0);
        QCOMPARE(g.Dia[id], 0.4f);
        QCOMPARE(g.FixedSize[id], kTrue);
        QCOMPARE(BackOf(b.TweakBox(0)), kRed);
        QVERIFY(b.shell.ui.messages.empty());
    }

    // An entry the system cannot be computed with is refused when the edit
    // ends, with the reason: nothing of it is kept, the size is not frozen.
    // With the real recompute the same entry is kept.
    void anEntryTheSystemCannotBeComputedWithIsRefused() {
        for (int i : {0, 2}) {
            Band b;
            Choose(b.screen, "mnuPlenumStuff(1)");
            const Int id = g.CurrentId;
            g.FixedSize[id] = kFalse;
            const Store before = g;
            // The boxes' verdict texts are no part of the system.
            const auto sameSystem = [&before] {
                Store now = g;
                now.InputWarningText = before.InputWarningText;
                return now == before;
            };
            SetEntryRecomputeForTesting([&sameSystem] {
                if (!sameSystem()) throw RuntimeError(kErrOverflow, "test");
            });
            const QString typed = i == 0 ? "300" : "100";
            b.Retype(i, typed);
            b.Leave(i);
            SetEntryRecomputeForTesting({});
            QVERIFY(sameSystem());
            QCOMPARE(int(b.shell.ui.messages.size()), 1);
            const QString message = QString::fromStdString(b.shell.ui.lastMessage());
            QVERIFY2(message.startsWith(QString("The system cannot be computed with \"%1\" as %2 of duct %3")
                                            .arg(typed, i == 0 ? "Duct diameter" : "Minimum velocity")
                                            .arg(id)) &&
                         message.contains("Nothing was stored"),
                     qPrintable(message));
            ComputeSystem();
            b.Retype(i, typed);
            b.Leave(i);
            QCOMPARE(i == 0 ? g.Dia[id] : g.Vt[id], typed.toFloat());
            QCOMPARE(int(b.shell.ui.messages.size()), 1);
        }
    }

    // The velocity box's change re-judges the diameter box as well.
    void theVelocityBoxJudgesTheDiameterBoxToo() {
        Band b;
        Choose(b.screen, "mnuPlenumStuff(1)");
        const Int id = g.CurrentId;
        b.Retype(0, "12");
        g.Area[id] = 1;
        g.Qfinal[id] = 1000;
        b.Retype(2, "2000");  // the last computation's velocity is half of it
        QCOMPARE(b.TweakBox(0)->toolTip(), QString("actual velocity extremely low "));
        QCOMPARE(BackOf(b.TweakBox(0)), kRed);
        QCOMPARE(b.TweakBox(2)->toolTip(), QString("Okay within expected ranges"));
        QCOMPARE(BackOf(b.TweakBox(2)), kWhite);
        QCOMPARE(TextOf(b.TweakBox(2)), kBlack);
    }
};

TARMELO_TEST_MAIN(SchematicBandTest)
#include "schematic_band_test.moc"
