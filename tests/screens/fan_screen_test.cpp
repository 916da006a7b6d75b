// The fan screen: its load (start values, the active fan), the typed
// coefficients with their verdicts and the tables they refill, the straight
// lengths and the comment as typed, the condition choices through their
// popups with the recommended coefficients beside them, the result grids in
// both unit systems as the report reads them, and the prediction line.
#include <QApplication>
#include <QLabel>
#include "support/test_main.h"
#include <QLineEdit>
#include <QMenu>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QtTest>

#include "engine/entrycheck.h"
#include "engine/fanconditions.h"
#include "engine/systemeffects.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/generation.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "shell/menubar.h"
#include "screens/fan/fan_screen.h"
#include "screens/fan/fan_tables_screen.h"
#include "support/grid_user.h"
#include "support/screen_shows.h"
#include "support/fan_table.h"
#include "support/box_user.h"
#include "support/menu_items.h"
#include "support/layout_check.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/uncomputable_when.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::PickFromPopup;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TypeInCell;

namespace {

FanScreen* ShowFan() { return qobject_cast<FanScreen*>(ShowAsRunning("frmFan")); }

// Types into a box as the user does: the whole text replaced.
void TypeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

QColor TextColour(const QLineEdit* box) { return box->palette().color(QPalette::Text); }
QColor BackColour(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

// A grid's texts, row by row, as the report prints them.
std::vector<std::vector<std::string>> Shown(const platform::Grid* grid) {
    std::vector<std::vector<std::string>> rows;
    for (const QStringList& row : grid->Snapshot().rows) {
        rows.emplace_back();
        for (const QString& cell : row) rows.back().push_back(cell.toStdString());
    }
    return rows;
}

}  // namespace

class FanScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Conditions never set show the program's proposals; the project keeps
    // its zeros until the user picks or types a value.
    void loadShowsUnsetConditionsAsProposalsAndStoresNone() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Length[kFanInletId] = 24;
        g.NEL90[kFanInletId] = 2;
        g.FanOutletStraightLength = 5;
        g.CurrentId = 10;
        FanScreen* fan = ShowFan();
        QCOMPARE(g.CurrentId, kFanId);
        QCOMPARE(g.FanInletStraightLength, 0.0f);
        QCOMPARE(fan->txtLin()->text(), QString(""));
        QCOMPARE(fan->txtLin()->placeholderText(), QString("8"));  // 24 ft over 2 elbows + 1
        QCOMPARE(g.FanOutletStraightLength, 5.0f);
        QCOMPARE(fan->TxtLout()->text(), QString("5"));
        QCOMPARE(g.FanInletElbowRD, 0.0f);
        QCOMPARE(g.FanInletElbowSections, 0.0f);
        QCOMPARE(g.FanBlastRatio, 0.0f);
        QCOMPARE(fan->cmdBlastRatio()->text(), QString("Blast ratio= 1"));
        // Picked, the proposal is the user's.
        PickFromPopup(fan, fan->cmdBlastRatio(), "mnuBlastRatio", "mnuBlastRatioChoice(0)");
        QCOMPARE(g.FanBlastRatio, 1.0f);
        PickFromPopup(fan, fan->cmdInletConditions(), "mnuInletConditions", "mnuInletChoice(1)");
        QCOMPARE(fan->cmdElbowRD()->text(), QString("R/D= 2"));
        QCOMPARE(fan->cmdElbowSections()->text(), QString("Sect = 3"));
        QCOMPARE(g.FanInletElbowRD, 0.0f);
        PickFromPopup(fan, fan->cmdInletConditions(), "mnuInletConditions", "mnuInletChoice(0)");
        QCOMPARE(fan->caption(), std::string("Fan selection data. Finlet and Foutlet should be zero."));
        QCOMPARE(fan->cmdInletConditions()->text(), QString("Upstream: Straight"));
        QCOMPARE(fan->cmdOutletConditions()->text(), QString("Downstream: Straight duct"));
    }

    // A coefficient is stored as typed, judged by its colours and tooltip
    // (white on red outside its limits, -1 among them), and the tables
    // refilled at once; text that is no number is refused with the reason
    // when the edit ends, and the box shows the coefficient stored.
    void typedCoefficientsAreJudgedAndRefillTheTables() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanScreen* fan = ShowFan();
        struct Case {
            int box;
            const char* typed;
            float stored;
            QColor text, back;
            const char* tip;
            const char* refusal;  // nullptr: taken
        };
        const QColor red(255, 0, 0), white(255, 255, 255), black(0, 0, 0);
        const std::string huge = "1" + std::string(50, '0');
        const Case cases[] = {
            {0, "0.3", 0.3f, black, white, "OK", nullptr},
            {1, "1.5", 1.5f, red, white, "Foutlet exceeds typical: 1", nullptr},
            {1, "12", 12, white, red, "Foutlet must NOT exceed 10", nullptr},
            {1, "-1", -1, white, red, "Foutlet must exceed -0.001", nullptr},
            {1, "1.5", 1.5f, red, white, "Foutlet exceeds typical: 1", nullptr},
            {0, "abc", 0.3f, black, white, "OK", "\"abc\" is not a number. Nothing was stored: Finlet stays as it was."},
            {0, huge.c_str(), 0.3f, black, white, "OK",
             "\"1000000000000000000000000000000000000000...\" is too large a number. Nothing was stored: Finlet stays "
             "as it was."},
        };
        for (const Case& c : cases) {
            QLineEdit* box = fan->txtFsystem(c.box);
            f.ui.messages.clear();
            testing::TypeInBox(box, c.typed);
            // Taken as typed; nothing said while typing.
            if (!c.refusal) QCOMPARE(c.box == 0 ? g.Finlet : g.Foutlet, c.stored);
            QVERIFY(f.ui.messages.empty());
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(c.box == 0 ? g.Finlet : g.Foutlet, c.stored);
            if (c.refusal) {
                QCOMPARE(int(f.ui.messages.size()), 1);
                QCOMPARE(f.ui.messages[0].prompt, std::string(c.refusal));
            } else {
                QVERIFY(f.ui.messages.empty());
            }
            QCOMPARE(TextColour(box), c.text);
            QCOMPARE(BackColour(box), c.back);
            QVERIFY2(box->toolTip().startsWith(c.tip), qPrintable(box->toolTip()));
            // The tables show the coefficient stored, and the table pressures with it.
            QCOMPARE(fan->vsGridTable()->Text(9, 1 + c.box), QString::fromStdString(FanInletOutletTable()[9][1 + c.box]));
            QCOMPARE(Shown(fan->VSGridTable2()), FanPressureTable());
        }
        QCOMPARE(fan->vsGridTable()->Text(9, 1), QString("0.3"));
        QCOMPARE(fan->txtFsystem(1)->text(), QString("1.5"));
    }

    // The coefficients and the straight lengths: a value the system cannot
    // be computed with is refused with the reason when the edit ends, the
    // value held before the edit stays, and once the system computes again
    // the same entry is stored.
    void anEntryTheSystemCannotBeComputedWithIsRefused() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Length[kFanInletId] = 30;
        g.Length[kFanOutletId] = 30;
        FanScreen* fan = ShowFan();
        struct Case {
            QLineEdit* box;
            float* value;
            const char* typed;
            float expected;
            const char* what;
        };
        const Case cases[] = {
            {fan->txtFsystem(0), &g.Finlet, "12", 12, "Finlet"},
            {fan->txtFsystem(1), &g.Foutlet, "0.4", 0.4f, "Foutlet"},
            {fan->txtLin(), &g.FanInletStraightLength, "7", 7, "the straight length before the fan"},
            {fan->TxtLout(), &g.FanOutletStraightLength, "9", 9, "the straight length after the fan"},
        };
        for (const Case& c : cases) {
            f.ui.messages.clear();
            const float before = *c.value;
            {
                const testing::UncomputableWhen cannot([&c] { return *c.value == c.expected; });
                testing::EnterInBox(c.box, c.typed);
            }
            QCOMPARE(int(f.ui.messages.size()), 1);
            QCOMPARE(f.ui.messages[0].prompt, FnUncomputableMessage(c.typed, c.what, kErrOverflow));
            QCOMPARE(*c.value, before);
            // A length never set shows empty, with the proposal in grey.
            QCOMPARE(c.box->text(), QString::fromStdString(c.box == fan->txtFsystem(0) || c.box == fan->txtFsystem(1)
                                                              ? FnFormatValue(before, 5)
                                                              : before == 0 ? std::string() : CStr(before)));
            testing::EnterInBox(c.box, c.typed);
            QCOMPARE(*c.value, c.expected);
            QCOMPARE(int(f.ui.messages.size()), 1);
        }
    }

    // Escape in a box being typed in puts back the text the box showed and
    // stores nothing, whether the box is then left or Enter pressed: a
    // stored value that its rounded text does not give back (a Finlet of
    // 0.123456 shown "0.12") stays exactly as it was, and so does the rest
    // of the model; a length in feet in S.I. too.
    void escapeTakesBackWhatIsTyped() {
        struct Case {
            const char* box;
            Single* value;
            Single stored;
            Flag si;
            const char* shown;
        };
        const Case cases[] = {
            {"txtFsystem(0)", &g.Finlet, 0.123456f, kFalse, "0.12"},
            {"txtFsystem(1)", &g.Foutlet, 0.987654f, kTrue, "0.99"},
            {"txtLin", &g.FanInletStraightLength, 8.123f, kTrue, "8.123"},
            {"TxtLout", &g.FanOutletStraightLength, 15.3f, kTrue, "15.3"},
            {"txtLin", &g.FanInletStraightLength, 8.123f, kFalse, "8.123"},
        };
        for (const Case& c : cases) {
            for (const bool enter : {false, true}) {
                const QString what = QString("%1 %2 then %3").arg(c.box, c.si ? "in S.I." : "in-lb", enter ? "Enter" : "left");
                ShellFixture f;
                testing::RunStartUpSystem();
                g.Length[kFanInletId] = g.Length[kFanOutletId] = 50;
                *c.value = c.stored;
                g.SIUnits = c.si;
                FanScreen* fan = ShowFan();
                QApplication::setActiveWindow(fan);
                auto* box = fan->findChild<QLineEdit*>(c.box);
                QVERIFY2(box && box->text() == c.shown, qPrintable(what + ": " + (box ? box->text() : "")));
                const auto before = SnapshotStore();
                TypeInto(box, "0.5");
                QVERIFY2(*c.value != c.stored, qPrintable(what));  // stored as typed, key by key
                QTest::keyClick(box, Qt::Key_Escape);
                QCOMPARE(box->text(), QString(c.shown));
                QVERIFY2(*c.value == c.stored, qPrintable(what));
                if (enter)
                    QTest::keyClick(box, Qt::Key_Return);
                else
                    fan->txtFsystem(box == fan->txtFsystem(0) ? 1 : 0)->setFocus();
                QCoreApplication::sendPostedEvents();
                QVERIFY2(*c.value == c.stored, qPrintable(what));
                // The screen shows the model again, computed anew.
                QVERIFY2(*before == g, qPrintable(what + ": the model changed"));
                QCOMPARE(box->text(), QString(c.shown));
                QVERIFY(f.ui.messages.empty());
            }
        }
    }

    // A coefficient or limit a caption states shows its decimals: a
    // project's Foutlet of -0.01 is below the limit -0.001, not below "-0".
    void aLimitIsStatedWithItsDecimals() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Foutlet = -0.01f;
        FanScreen* fan = ShowFan();
        QCOMPARE(fan->txtFsystem(1)->toolTip(), QString("Foutlet must exceed -0.001"));
        QCOMPARE(BackColour(fan->txtFsystem(1)), QColor(255, 0, 0));
    }

    // A straight length is feet, "ft" after it allowed; text that is no
    // length is refused with the reason when the edit ends.
    void typedLengthsThatAreNoLengthAreRefused() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Length[kFanOutletId] = 20;
        FanScreen* fan = ShowFan();
        struct Case {
            const char* typed;
            float stored;
            const char* refusal;
        };
        const Case cases[] = {
            {"6 ft", 6, nullptr},
            {"abc", 6, "\"abc\" is not a number. Nothing was stored: the straight length after the fan stays as it was."},
            {"-2", 6, "The straight length after the fan must be 0 ft or more. \"-2\" was not stored; it stays as it was."},
            {"", 0, nullptr},
        };
        for (const Case& c : cases) {
            f.ui.messages.clear();
            testing::EnterInBox(fan->TxtLout(), c.typed);
            QCOMPARE(g.FanOutletStraightLength, c.stored);
            if (c.refusal) {
                QCOMPARE(int(f.ui.messages.size()), 1);
                QCOMPARE(f.ui.messages[0].prompt, std::string(c.refusal));
            } else {
                QVERIFY(f.ui.messages.empty());
            }
            // Emptied, the length is not set: the proposal shows in grey,
            // the duct's 20 ft.
            QCOMPARE(fan->TxtLout()->text(), c.stored == 6 ? QString("6") : QString(""));
            QCOMPARE(fan->TxtLout()->placeholderText(), c.stored == 6 ? QString("6") : QString("20"));
        }
    }

    // A fan line below zero at the system's Xsys predicts no airflow: the
    // prediction says that the fan cannot deliver, never a negative airflow.
    void aFanLineBelowZeroSaysTheFanCannotDeliver() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.UseFanCoefficients = kTrue;
        g.FanInterceptUsed = 0.5f;
        g.FanSlopeUsed = -1;
        g.FanWheelDiameterWillUse = 12;
        g.FanRpmWillUse = 1000;
        g.SetAirflowsAtFanLevel = kTrue;
        FanScreen* fan = ShowFan();
        QVERIFY2(g.SystemCoefficient > 3.17f, "the line 0.5 - log10(Xsys) is below zero");
        QCOMPARE(fan->lblQfanPred()->text(), QString("The fan cannot deliver against this system"));
        QVERIFY(g.FanPredictedAirflow >= 0);
        QVERIFY(fan->lblQfanPred()->fontMetrics().horizontalAdvance(fan->lblQfanPred()->text()) <=
                fan->lblQfanPred()->width());
    }

    void leavingACoefficientBoxKeepsWhatWasTyped() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanScreen* fan = ShowFan();
        TypeInto(fan->txtFsystem(0), "0.1234");
        QTest::keyClick(fan->txtFsystem(0), Qt::Key_Return);
        QCOMPARE(fan->txtFsystem(0)->text(), QString("0.12"));
        QCOMPARE(g.Finlet, 0.1234f);
    }

    // In S.I. a straight length is typed in feet too: 12.5 ft is cut to the
    // 10 ft of the duct, shown once the conditions are; 4 is 4 ft.
    void typedLengthsAreCutToTheDuct() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Length[kFanInletId] = 10;
        g.SIUnits = kTrue;
        FanScreen* fan = ShowFan();
        QCOMPARE(fan->lengthUnit(0)->text(), QString("ft"));
        TypeInto(fan->txtLin(), "12.5");
        QCOMPARE(g.FanInletStraightLength, 10.0f);
        QCOMPARE(fan->txtLin()->text(), QString("12.5"));  // until the conditions are shown again
        QTest::mouseClick(fan->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(fan->txtLin()->text(), QString("10"));
        TypeInto(fan->txtLin(), "4");
        QCOMPARE(g.FanInletStraightLength, 4.0f);  // feet, in S.I. too
    }

    // Once its edit is done, a straight-length box shows the length stored:
    // one cut to its duct's length shows that length, and a message says
    // why, once. A units switch shows the stored length too.
    void straightLengthBoxesShowWhatWasStored() {
        ShellFixture f;
        testing::RunStartUpSystem();
        QCOMPARE(g.Length[kFanInletId], 0.0f);
        FanScreen* fan = ShowFan();
        testing::EnterInBox(fan->txtLin(), "3");
        QCOMPARE(g.FanInletStraightLength, 0.0f);
        QCOMPARE(fan->txtLin()->text(), QString(""));  // 0, no length set
        QCOMPARE(f.ui.messages.size(), std::size_t{1});
        QCOMPARE(f.ui.messages[0].prompt, FnStraightLengthCutText(true));
        QVERIFY(f.ui.messages[0].prompt.find("ID 639, 0 ft long: 0 ft was taken") != std::string::npos);
        emit fan->txtLin()->editingFinished();  // the box left after Enter: nothing more to say
        QCOMPARE(f.ui.messages.size(), std::size_t{1});

        // Within the duct's length the typed length stays, and the
        // recommendation follows it at once.
        g.Length[kFanInletId] = 10;
        g.Dia[kFanInletId] = 12;
        testing::EnterInBox(fan->txtLin(), "2.5");
        QCOMPARE(fan->txtLin()->text(), QString("2.5"));
        QCOMPARE(fan->lblRecommended(0)->text(), QString("Recommended Finlet = 0.25"));
        QCOMPARE(f.ui.messages.size(), std::size_t{1});

        // Typed, not yet done, and the units switched from the menu: the
        // command ends the edit as leaving the box does, cut and said.
        testing::TypeInBox(fan->txtLin(), "12.5");
        QCOMPARE(fan->txtLin()->text(), QString("12.5"));
        const std::string cutInFeet = "ID 639, 10 ft long: 10 ft was taken.";
        Choose(fan, "mnuUnitChoices(1)");
        QCOMPARE(fan->txtLin()->text(), QString("10"));  // feet in S.I. too
        QCOMPARE(f.ui.messages.size(), std::size_t{2});
        QVERIFY(f.ui.messages[1].prompt.find(cutInFeet) != std::string::npos);

        // The outlet box alike, in S.I. now.
        testing::EnterInBox(fan->TxtLout(), "7");
        QCOMPARE(fan->TxtLout()->text(), QString(""));  // cut to 0: no length set
        QCOMPARE(f.ui.messages.size(), std::size_t{3});
        QCOMPARE(f.ui.messages[2].prompt, FnStraightLengthCutText(false));
    }

    // A project opened from the screen's File menu shows its coefficients
    // at once, in their boxes and in the table.
    void aProjectOpenedShowsItsCoefficientsAtOnce() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Finlet = 0.7f;
        const std::string path = f.folder().toStdString() + "/finlet.seg";
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        testing::RunStartUpSystem();
        FanScreen* fan = ShowFan();
        QCOMPARE(fan->txtFsystem(0)->text(), QString("0"));
        f.ui.openFiles = {path};
        Choose(fan, "mnuFileOpen");
        QCOMPARE(g.CurrentFileName, path);
        QCOMPARE(g.Finlet, 0.7f);
        QCOMPARE(fan->txtFsystem(0)->text(), QString("0.7"));
        QCOMPARE(fan->vsGridTable()->Text(9, 1), QString("0.7"));
        QCOMPARE(Shown(fan->VSGridTable2()), FanPressureTable());
    }

    // A refresh while a length or a coefficient is being typed leaves the
    // box as the user has it; the edit's end shows what was stored.
    void refreshesLeaveABoxBeingTyped() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Length[kFanInletId] = 10;
        FanScreen* fan = ShowFan();
        for (auto [box, typed] : {std::pair{fan->txtLin(), "12.5"}, std::pair{fan->txtFsystem(1), "2.5"}}) {
            testing::TypeInBox(box, typed);
            // Another screen changed the layout: this one follows at once.
            NoteProjectChange(ProjectChange::Reshaped);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(box->text(), QString(typed));
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(fan->txtLin()->text(), QString("10"));  // cut to the duct
        QCOMPARE(g.Foutlet, 2.5f);
        QCOMPARE(fan->txtFsystem(1)->text(), QString("2.5"));
    }

    // The length boxes take feet in both unit systems and say so with "ft"
    // inside the box, past the typed text. For every condition, a short and
    // a long length are shown whole, and the box lies inside its sketch's
    // frame, clear of the drawing and of the buttons around it.
    void straightLengthBoxesSayFeetAndStayClear() {
        ShellFixture f;
        testing::RunStartUpSystem();
        // The elbow buttons shown wherever they can be: a rectangular
        // inlet duct (vanes) and elbows other than 90 degrees (turns).
        g.Shape[kFanInletId] = 2;
        g.NEL45[kFanInletId] = 1;
        g.NEL45[kFanOutletId] = 1;
        FanScreen* fan = ShowFan();
        platform::Canvas* canvas = fan->canvas();
        const auto sceneRect = [canvas](const QWidget* w) {
            const QPoint topLeft = canvas->viewport()->mapFromGlobal(w->mapToGlobal(QPoint(0, 0)));
            return QRectF(canvas->TwipsAt(topLeft), canvas->TwipsAt(topLeft + QPoint(w->width(), w->height())));
        };
        for (const int units : {0, 1}) {
            Choose(fan, "mnuUnitChoices(" + std::to_string(units) + ")");
            for (const float length : {0.0f, 12.5f, 25.0f / 3}) {
                g.FanInletStraightLength = g.FanOutletStraightLength = length;
                for (int inlet = 0; inlet <= 4; ++inlet) {
                    for (int outlet = 0; outlet <= 6; ++outlet) {
                        g.FanInletCondition = static_cast<Int>(inlet);
                        g.FanOutletCondition = static_cast<Int>(outlet);
                        fan->ShowFanConditions();
                        QLineEdit* boxes[] = {fan->txtLin(), fan->TxtLout()};
                        const char* sketches[] = {"fraUpstream", "fraDownstream"};
                        for (int side = 0; side < 2; ++side) {
                            QLineEdit* box = boxes[side];
                            const QString where = QString("units %1 length %2 conditions %3 %4 side %5")
                                                      .arg(units).arg(length).arg(inlet).arg(outlet).arg(side);
                            if (side == 1 && outlet == 1) {
                                QVERIFY2(!box->isVisible(), qPrintable(where));  // no outlet duct
                                continue;
                            }
                            QVERIFY2(box->isVisible(), qPrintable(where));
                            // 0 is no length set: the box empty, the proposal in grey.
                            QCOMPARE(box->text(), length == 0 ? QString() : QString::fromStdString(CStr(length)));
                            const QLabel* unit = fan->lengthUnit(side);
                            QVERIFY2(unit->isVisible() && unit->text() == "ft", qPrintable(where));
                            QVERIFY2(box->rect().contains(unit->geometry()), qPrintable(where));
                            QVERIFY2(testing::ShowsWholeText(box), qPrintable(where + ": " + box->text()));
                            box->setCursorPosition(static_cast<int>(box->text().size()));
                            box->grab();
                            const int textEnd = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().right();
                            QVERIFY2(textEnd < unit->x() + unit->fontMetrics().leftBearing('f') + 2, qPrintable(where));

                            // Inside the frame (item 0), clear of everything drawn in it.
                            const QRectF at = sceneRect(box);
                            const QString key = sketches[side];
                            QVERIFY2(canvas->Item(key, 0).rect.contains(at), qPrintable(where));
                            QPainterPath path;
                            path.addRect(at);
                            for (int i = 1; i < canvas->Count(key); ++i) {
                                if (!canvas->IsVisible(key, i)) continue;
                                const QGraphicsItem* item = canvas->GraphicsItem(key, i);
                                QVERIFY2(!item->collidesWithPath(item->mapFromScene(path)),
                                         qPrintable(where + " item " + QString::number(i)));
                            }
                            for (const QWidget* other : box->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                                if (other == box || other == canvas || !other->isVisible()) continue;
                                QVERIFY2(!other->geometry().intersects(box->geometry()),
                                         qPrintable(where + " " + other->objectName()));
                            }
                        }
                    }
                }
            }
        }
    }

    void commentIsStoredAsTypedWithItsInchMarksSpelledOut() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanScreen* fan = ShowFan();
        QTest::keyClicks(fan->txtComment(), "6\" duct");
        QCOMPARE(g.Comment[kFanId], std::string("6 in.  duct"));
        g.Comment[kFanId] = "\"roof fan";
        QTest::mouseClick(fan->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(fan->txtComment()->toPlainText(), QString("roof fan"));
    }

    // Escape in the comment box puts back the comment it showed when the
    // edit began; what is typed after it is a new edit, stored as typed.
    void escapeTakesBackATypedComment() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Comment[kFanId] = "roof fan";
        FanScreen* fan = ShowFan();
        QApplication::setActiveWindow(fan);
        QPlainTextEdit* box = fan->txtComment();
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, ", 6\" inlet");
        QCOMPARE(g.Comment[kFanId], std::string("roof fan, 6 in.  inlet"));
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(box->toPlainText(), QString("roof fan"));
        QCOMPARE(g.Comment[kFanId], std::string("roof fan"));
        fan->txtFsystem(0)->setFocus();
        QCOMPARE(g.Comment[kFanId], std::string("roof fan"));

        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, " on the roof");
        QTest::keyClick(box, Qt::Key_Escape);
        QTest::keyClicks(box, "!");
        QCOMPARE(g.Comment[kFanId], std::string("roof fan!"));
    }

    void recommendedCoefficientsAreTheEnginesForEveryCondition() {
        ShellFixture f;
        testing::RunStartUpSystem();
        // Elbows and a wider duct ahead, so that every choice is offered.
        g.NEL90[kFanInletId] = 1;
        g.NEL90[kFanOutletId] = 1;
        FanScreen* fan = ShowFan();
        for (int i = 0; i <= 4; ++i) {
            if (i == 2 || i == 3) {
                g.UPcoll[kFanInletId] = 500;
                g.Area[500] = g.Area[kFanInletId] * (i == 2 ? 0.5f : 2.0f);
                fan->ShowFanConditions();
            }
            PickFromPopup(fan, fan->cmdInletConditions(), "mnuInletConditions", "mnuInletChoice(" + std::to_string(i) + ")");
            QCOMPARE(g.FanInletCondition, Int(i));
            QCOMPARE(fan->cmdInletConditions()->text(),
                     QString("Upstream: ") + kFanInletConditionNames[i]);
            QCOMPARE(fan->lblRecommended(0)->text(),
                     QString::fromStdString("Recommended Finlet = " + CStr(FnSystemEffectCoefficient(kFanInletId, FnFanConditionsInUse()))));
        }
        for (int j : {0, 2, 3, 4, 5, 6}) {
            PickFromPopup(fan, fan->cmdOutletConditions(), "mnuOutletCondition", "mnuOutletChoice(" + std::to_string(j) + ")");
            QCOMPARE(g.FanOutletCondition, Int(j));
            QCOMPARE(fan->cmdOutletConditions()->text(),
                     QString("Downstream: ") + kFanOutletConditionNames[j]);
            QCOMPARE(fan->lblRecommended(1)->text(),
                     QString::fromStdString("Recommended Foutlet = " + CStr(FnSystemEffectCoefficient(kFanOutletId, FnFanConditionsInUse()))));
        }
        QVERIFY(!menus::Item(*fan, "mnuOutletChoice(1)")->isVisible());  // "No duct" is never offered

        // A straight inlet 2.5 diameters long: ((5 - 2.5) / 5)^2.
        PickFromPopup(fan, fan->cmdInletConditions(), "mnuInletConditions", "mnuInletChoice(0)");
        g.Dia[kFanInletId] = 12;
        g.Length[kFanInletId] = 20;
        TypeInto(fan->txtLin(), "2.5");
        QTest::mouseClick(fan->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(fan->lblRecommended(0)->text(), QString("Recommended Finlet = 0.25"));
        QCOMPARE(fan->lblNoSystemEffects()->text(), QString("Note that recommended Finlet<> inputted Finlet"));
        TypeInto(fan->txtFsystem(0), "0.25");
        QTest::mouseClick(fan->cmdRefresh(), Qt::LeftButton);
        QVERIFY(!fan->lblNoSystemEffects()->isVisible() || fan->lblNoSystemEffects()->text().contains("Foutlet"));
    }

    void elbowChoicesStoreTheirValues() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.NEL45[kFanInletId] = 1;
        g.NEL90[kFanInletId] = 2;
        g.Shape[kFanInletId] = 2;
        FanScreen* fan = ShowFan();
        QVERIFY(!fan->cmdElbowRD()->isVisibleTo(fan));
        PickFromPopup(fan, fan->cmdInletConditions(), "mnuInletConditions", "mnuInletChoice(1)");
        QCOMPARE(g.FanInletElbowTurn, Int(0));  // proposed from the elbows, shown, not stored
        QVERIFY(fan->cmdElbowTurn(0)->isVisibleTo(fan));  // 2.5 equivalent elbows > 2
        QVERIFY(fan->cmdElbowVanes()->isVisibleTo(fan));  // not round
        QCOMPARE(fan->cmdElbowTurn(0)->text(), QString("Turn= 90"));

        PickFromPopup(fan, fan->cmdElbowRD(), "mnuElbowUpstreamRD", "mnuElbowUpstreamRDchoice(2)");
        QCOMPARE(g.FanInletElbowRD, 0.75f);
        QCOMPARE(fan->cmdElbowRD()->text(), QString("R/D= 0.75"));
        PickFromPopup(fan, fan->cmdElbowSections(), "mnuElbowUpstreamSections", "mnuElbowUpstreamSectionChoices(1)");
        QCOMPARE(g.FanInletElbowSections, 1.0f);
        PickFromPopup(fan, fan->cmdElbowSections(), "mnuElbowUpstreamSections", "mnuElbowUpstreamSectionChoices(4)");
        QCOMPARE(g.FanInletElbowSections, 5.0f);
        PickFromPopup(fan, fan->cmdElbowTurn(0), "mnuElbowTurn(0)", "mnuElbowTurnInletChoice(3)");
        QCOMPARE(g.FanInletElbowTurn, Int(45));
        QVERIFY(!menus::Item(*fan, "mnuElbowTurnInletChoice(1)")->isEnabled());  // no 75-degree elbow
        PickFromPopup(fan, fan->cmdBlastRatio(), "mnuBlastRatio", "mnuBlastRatioChoice(0)");
        QCOMPARE(g.FanBlastRatio, 1.0f);
        PickFromPopup(fan, fan->cmdBlastRatio(), "mnuBlastRatio", "mnuBlastRatioChoice(2)");
        QCOMPARE(g.FanBlastRatio, 0.8f);
        QCOMPARE(fan->cmdBlastRatio()->text(), QString("Blast ratio= 0.8"));

        // A popup closed without a choice stores nothing.
        QTest::mouseClick(fan->cmdElbowRD(), Qt::LeftButton);
        menus::Menu(*fan, "mnuElbowUpstreamRD")->hide();
        QCOMPARE(g.FanInletElbowRD, 0.75f);

        QTest::mouseClick(fan->cmdElbowVanes(), Qt::LeftButton);
        QCOMPARE(g.FanElbowHasVanes, kTrue);
        QCOMPARE(fan->cmdElbowVanes()->text(), QString("Has vanes"));
        QTest::mouseClick(fan->cmdElbowVanes(), Qt::LeftButton);
        QCOMPARE(g.FanElbowHasVanes, kFalse);
        QCOMPARE(fan->cmdElbowVanes()->text(), QString("No vanes"));
    }

    void resultGridsInBothUnitSystemsAreWhatTheReportPrints() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanScreen* fan = ShowFan();
        const auto inchPound = Shown(fan->vsGridTable());
        QCOMPARE(inchPound, FanInletOutletTable());
        QCOMPARE(Shown(fan->VSGridTable2()), FanPressureTable());
        QCOMPARE(inchPound[1][3], std::string("cfm"));
        QCOMPARE(inchPound[6][3], std::string("in.wg"));
        QCOMPARE(fan->VSGridTable2()->Snapshot().rows.size(), std::size_t(4));
        QCOMPARE(fan->vsGridTable()->Snapshot().widthsTwips.size(), std::size_t(4));

        Choose(fan, "mnuUnitChoices(1)");
        const auto si = Shown(fan->vsGridTable());
        QCOMPARE(si, FanInletOutletTable());
        QCOMPARE(si[1][3], std::string("m3/s"));
        QCOMPARE(si[4][3], std::string("C"));
        QCOMPARE(si[6][3], std::string("kPa"));
        QCOMPARE(si[8][3], std::string("mm"));
        QCOMPARE(si[3], inchPound[3]);  // the density factor is never converted
        QCOMPARE(Shown(fan->VSGridTable2())[2][3], std::string("kPa"));

        // A fan screen not yet loaded is loaded, hidden, when the report reaches its grids.
        Reg().UnloadAll();
        testing::FlushUnloads();
        auto* hidden = qobject_cast<FanScreen*>(Reg().Get("frmFan"));
        QVERIFY(hidden);
        QVERIFY(!hidden->isVisible());
        QCOMPARE(Shown(hidden->vsGridTable()), FanInletOutletTable());
    }

    void predictionLineFollowsTheFanMode() {
        ShellFixture f;
        testing::RunStartUpSystem();
        // A fan line that delivers at this system's pressure ratio.
        g.FanInterceptUsed = 3;
        g.FanSlopeUsed = 1;
        g.FanWheelDiameterWillUse = 12;
        g.FanRpmWillUse = 1000;
        g.SetAirflowsAtFanLevel = kTrue;
        FanScreen* fan = ShowFan();
        QTest::mouseClick(fan->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(fan->lblQfanPred()->text(), QString::fromStdString("Qpred= " + FnFormatValue(g.FanPredictedAirflow, 6, 6, true)));
        QVERIFY(g.FanPredictedAirflow != 0);
        g.SetAirflowsAtFanLevel = kFalse;
        QTest::mouseClick(fan->cmdRefresh(), Qt::LeftButton);
        QVERIFY(g.FanRpmNeeded > 0);
        QCOMPARE(fan->lblQfanPred()->text(), QString::fromStdString("Ideal RPM= " + FnFormatValue(g.FanRpmNeeded, 6)));
    }

    // The fan modelled on the fan tables screen while this screen stays
    // loaded behind it: the line fitted by Refresh gives the speed the fan
    // needs, "RPM will use" typed in fan-level mode the airflow it gives;
    // the screen shows them behind the fan tables screen and after Return.
    void keptScreenShowsTheFanModelledOnTheFanTables() {
        struct Case {
            const char* what;
            bool fanLevel;
        };
        const Case cases[] = {{"a table fitted by Refresh", false}, {"RPM will use typed", true}};
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            testing::FanOnALine();  // Q / RPM = 3 - log10(Xfan), a 12 in. wheel
            g.SetAirflowsAtFanLevel = c.fanLevel ? kTrue : kFalse;
            if (c.fanLevel) {
                g.FanInterceptUsed = 3;
                g.FanSlopeUsed = 1;
                g.FanRpmWillUse = 1000;
            }
            g.UnloadScreenOnSwitch = kFalse;
            FanScreen* fan = ShowFan();
            Choose(fan, "mnuComp(5)");
            QCOMPARE(FrontName(), std::string("frmFanTables"));
            auto* tables = qobject_cast<FanTablesScreen*>(Reg().Find("frmFanTables"));
            if (c.fanLevel)
                TypeInCell(tables->vsFanDescription(), 8, 1, "1500");
            else
                QTest::mouseClick(tables->cmdRefresh(), Qt::LeftButton);
            QCoreApplication::sendPostedEvents();
            // By the fan laws: the line at the system's Xsys, times the speed,
            // gives the airflow; the airflow the system needs over it, the speed.
            const double perRpm = 3 - std::log10(double(g.SystemCoefficient));
            const double needed = g.Qint[kFanInletId] / g.DenF[kFanInletId] * (1 + 1.6078 * g.H2O[kFanInletId]);
            const QString expected =
                c.fanLevel ? QString::fromStdString("Qpred= " + FnFormatValue(static_cast<float>(perRpm * 1500), 6, 6, true))
                           : QString::fromStdString("Ideal RPM= " + FnFormatValue(static_cast<float>(needed / perRpm), 6));
            QVERIFY(fan->isVisible());
            QVERIFY2(fan->lblQfanPred()->text() == expected, c.what);
            tables->returnItem()->trigger();
            QCoreApplication::sendPostedEvents();
            QCOMPARE(FrontName(), std::string("frmFan"));
            QVERIFY2(fan->lblQfanPred()->text() == expected, c.what);
            const QStringList kept = testing::Shows(fan);
            const QString differences =
                testing::Differences(kept, testing::FreshlyShown("frmFan", [] { return ShowFan(); }));
            QVERIFY2(differences.isEmpty(), qPrintable(QString(c.what) + ":\n" + differences));
        }
    }

    // The straight lengths are feet whatever road changed the unit system:
    // 8 ft and 15 ft read 8 and 15 "ft" after the Units menu, and still after
    // File > New with the defaults (S.I. among them) kept.
    void straightLengthsStayFeetAfterNew() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Length[kFanInletId] = g.Length[kFanOutletId] = 30;
        g.FanInletStraightLength = 8;
        g.FanOutletStraightLength = 15;
        FanScreen* fan = ShowFan();
        const auto lengthsRead = [fan](const char* inlet, const char* outlet, const char* unit) {
            QCOMPARE(fan->txtLin()->text(), QString(inlet));
            QCOMPARE(fan->TxtLout()->text(), QString(outlet));
            QCOMPARE(fan->lengthUnit(0)->text(), QString(unit));
            QCOMPARE(fan->lengthUnit(1)->text(), QString(unit));
        };
        lengthsRead("8", "15", "ft");
        Choose(fan, "mnuUnitChoices(1)");
        lengthsRead("8", "15", "ft");
        // The switch of units not saved; "Delete the current defaults?" No: S.I. stays.
        f.ui.answers = {vbNo, vbNo};
        Choose(fan, "mnuFileNew");
        QCOMPARE(g.SIUnits, kTrue);
        QCOMPARE(g.FanInletStraightLength, 8.0f);
        QCOMPARE(g.FanOutletStraightLength, 15.0f);
        lengthsRead("8", "15", "ft");
        Choose(fan, "mnuUnitChoices(0)");
        lengthsRead("8", "15", "ft");
    }

    // The comment box's caption shows whole beside it, clear of the orange
    // frame drawn round the box (its last letters had been cut by it), and
    // the screen shows no layout fault around it.
    void theCommentCaptionShowsWhole() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanScreen* fan = ShowFan();
        auto* caption = fan->findChild<QLabel*>("lblComment");
        QVERIFY(caption && caption->isVisible());
        QCOMPARE(caption->text(), QString("Comments, Description"));
        QVERIFY2(testing::layout_check::CutCaption(caption).isEmpty(), qPrintable(testing::layout_check::CutCaption(caption)));
        const QRect ink = testing::layout_check::LabelInk(caption).translated(caption->pos());
        QVERIFY(ink.right() < fan->txtComment()->geometry().left());
        // The frame's left edge, from the canvas's twips to the window.
        platform::Canvas* canvas = fan->canvas();
        const QRectF frame = canvas->Item("shapeBarOverComments", 0).rect;
        const QPoint inkRight = canvas->viewport()->mapFrom(caption->parentWidget(), QPoint(ink.right(), ink.center().y()));
        QVERIFY2(canvas->TwipsAt(inkRight).x() < frame.left(),
                 qPrintable(QString("caption to %1, frame from %2 twips").arg(canvas->TwipsAt(inkRight).x()).arg(frame.left())));
        for (const QString& fault : testing::LayoutFaults(*fan))
            QVERIFY2(!fault.contains("lblComment") && !fault.contains("txtComment"), qPrintable(fault));
    }

    void helpOffersTheSixFanTopics() {
        ShellFixture f;
        testing::RunStartUpSystem();
        FanScreen* fan = ShowFan();
        QCOMPARE(testing::Text(fan, "mnuHelpStuff(0)"), QString("Purpose of this screen"));
        QCOMPARE(testing::Text(fan, "mnuHelpStuff(5)"), QString("'System effects' on fan performance"));
        Choose(fan, "mnuHelpStuff(4)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpScreenNumber, Int(5));
        QCOMPARE(g.HelpTopicIndex, Int(4));
        QVERIFY(g.HelpText[4].find("FanSPtable = FanTPtable - VPout") != std::string::npos);
    }
};

TARMELO_TEST_MAIN(FanScreenTest)
#include "fan_screen_test.moc"
