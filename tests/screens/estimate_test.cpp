// The estimation screen: the hood made active at load, the table of hoods
// and a row click that asks for a hood's estimate, the value boxes with
// their bounds and units, a value stored when its edit ends and the timer
// that never writes over a box being typed in, the
// menus, "Use recommended", the to-scale sketch read from the canvas, and
// the help topics.
#include <QApplication>
#include "support/test_main.h"
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/entrycheck.h"
#include "engine/hoodestimate.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/sequence.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "screens/hoods/estimate_screen.h"
#include "support/grid_user.h"
#include "support/box_user.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/store_difference.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

constexpr float kScale = 1320.0f / 36;  // twips per inch of the sketch

// The start-up system: hoods 10, 20, 30, 40 on the main 140, 240, 340.
void StartUpSystem() {
    testing::BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
}

EstimateScreen* Open(Int active) {
    g.CurrentId = active;
    return qobject_cast<EstimateScreen*>(ShowAsRunning("frmEstimateQ"));
}

// Types into a value box as the user does, key by key: its text selected
// and replaced (an empty text deletes it).
void Type(EstimateScreen* s, int box, const QString& text) { testing::TypeInBox(s->txtInputValue(box), text); }

// Pastes a whole text over the box's text: one change of the box.
void Paste(EstimateScreen* s, int box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QLineEdit* b = s->txtInputValue(box);
    b->setFocus();
    b->selectAll();
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
}

// Types and leaves the box with Enter: the edit is complete.
void Enter(EstimateScreen* s, int box, const QString& text) { testing::EnterInBox(s->txtInputValue(box), text); }

void ClickRow(EstimateScreen* s, int row) { testing::ClickCell(s->vsGridTable(), row, 2); }

QString Shown(float value, int width, Int unitKind, bool withUnit = false) {
    return QString::fromStdString(FnFormatValue(value, width, unitKind, withUnit));
}

QRectF Rect(EstimateScreen* s, const char* key, int index = 0) { return s->canvas()->Item(key, index).rect; }
bool Visible(EstimateScreen* s, const char* key, int index = 0) { return s->canvas()->IsVisible(key, index); }

// A tick of the screen's timer, as the time passing gives it.
void Tick(EstimateScreen* s) { testing::Tick(s->Timer1()); }

constexpr double kSketchWidth = 7700, kSketchHeight = 4800;  // twips

// What the user would see wrong with the sketch as the screen shows it: a
// shape or line past the sketch's edge, a value box not whole inside it,
// its number cut, or a box over another. Empty when there is nothing.
QString SketchFault(EstimateScreen* s) {
    QCoreApplication::processEvents();
    const QRectF drawn = s->canvas()->VisibleBounds();
    if (!QRectF(0, 0, kSketchWidth, kSketchHeight).contains(drawn))
        return QString("the drawing spans %1,%2 to %3,%4 twips")
            .arg(drawn.left()).arg(drawn.top()).arg(drawn.right()).arg(drawn.bottom());
    const QRect room = s->canvas()->viewport()->rect();
    std::vector<std::pair<int, QRect>> shown;
    for (int box = 0; box <= 9; ++box) {
        QLineEdit* b = s->txtInputValue(box);
        if (b->isHidden()) continue;
        const QRect place = b->geometry();
        const QString what = QString("box %1 (\"%2\") at %3,%4 %5x%6").arg(box).arg(b->text())
                                 .arg(place.left()).arg(place.top()).arg(place.width()).arg(place.height());
        if (!room.contains(place)) return what + " past the sketch's edge";
        if (!testing::ShowsWholeText(b)) return what + " cut";
        for (const auto& [other, otherPlace] : shown)
            if (place.intersects(otherPlace)) return what + " over box " + QString::number(other);
        shown.emplace_back(box, place);
    }
    return {};
}

// Calls rect() for every shape of a sketch (its value boxes aside) and
// line() for every line.
template <class Rect, class Line>
void EachShapeAndLine(const HoodSketch& k, Rect rect, Line line) {
    for (const auto& r : k.table) rect(r);
    for (const auto& r : k.source) rect(r);
    for (const auto& r : {k.front, k.side, k.flange}) rect(r);
    for (const auto& r : k.slot) rect(r);
    for (const auto& l : {k.floor, k.floor2, k.flangeLine}) line(l);
    for (const auto& l : k.dimWidth) line(l);
    for (const auto& l : k.dimHeight) line(l);
    for (const auto& l : k.dimHsource) line(l);
    for (const auto& l : k.tilt) line(l);
}

// Every element of a sketch, its place and whether it is shown, in one
// text: two sketches are drawn alike when their texts are equal.
QString SketchText(const HoodSketch& k) {
    QString t;
    const auto rect = [&t](const SketchRect& r) {
        t += QString("[%1 %2 %3 %4 %5]").arg(r.left).arg(r.top).arg(r.width).arg(r.height).arg(r.visible);
    };
    EachShapeAndLine(k, rect, [&t](const SketchLine& l) {
        t += QString("(%1 %2 %3 %4 %5)").arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2).arg(l.visible);
    });
    for (const auto& r : k.box) rect(r);
    return t + QString::number(k.Scale());
}

// The shapes and lines of a sketch shown past its edges, and the value
// boxes shown (as wide as shown) past them or over one another.
QString SketchGeometryFault(const HoodSketch& k) {
    QRectF drawn;
    const auto add = [&drawn](double x1, double y1, double x2, double y2) {
        drawn = drawn.united(QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2))));
    };
    EachShapeAndLine(
        k, [&add](const SketchRect& r) { if (r.visible) add(r.left, r.top, r.right(), r.bottom()); },
        [&add](const SketchLine& l) { if (l.visible) add(l.x1, l.y1, l.x2, l.y2); });
    // A pen of two pixels (30 twips) stands half beside its line.
    if (!QRectF(15, 15, kSketchWidth - 30, kSketchHeight - 30).contains(drawn))
        return QString("the drawing spans %1,%2 to %3,%4").arg(drawn.left()).arg(drawn.top()).arg(drawn.right()).arg(drawn.bottom());
    std::vector<std::pair<int, QRectF>> boxes;
    for (int i = 0; i <= 9; ++i) {
        const SketchRect b = k.ShownBox(i);
        if (!b.visible) continue;
        const QRectF place(b.left, b.top, b.width, b.height);
        if (!QRectF(0, 0, kSketchWidth, kSketchHeight).contains(place))
            return QString("box %1 at %2,%3 past the edge").arg(i).arg(place.left()).arg(place.top());
        for (const auto& [other, otherPlace] : boxes)
            if (place.intersects(otherPlace)) return QString("box %1 over box %2").arg(i).arg(other);
        boxes.emplace_back(i, place);
    }
    return {};
}

}  // namespace

class EstimateTest : public QObject {
    Q_OBJECT
private slots:
    void loadMakesTheFirstHoodActiveAndLeavesOtherDuctsAlone() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(140);  // a main duct
        QCOMPARE(s->caption(), std::string("Estimate Airflow Requirements"));
        QCOMPARE(g.CurrentId, Int(10));
        // The duct that was active keeps an empty hood record.
        QCOMPARE(g.HoodFaceWidth[140], 0.0f);
        QCOMPARE(g.SourceDepth[140], 0.0f);
        // The new benchtop enclosure holds no lengths: the load stores none
        // and shows the settled defaults as the program's proposals, greyed
        // in the empty boxes.
        QCOMPARE(g.HoodFaceWidth[10], 0.0f);
        QCOMPARE(g.HoodDepth[10], 0.0f);
        QCOMPARE(g.FlangeWidth[10], 0.0f);
        QCOMPARE(s->txtInputValue(0)->text(), QString());
        QCOMPARE(s->txtInputValue(0)->placeholderText(), Shown(36, 5, 2));
        QCOMPARE(s->txtInputValue(1)->placeholderText(), Shown(30, 5, 2));
        QCOMPARE(s->txtInputValue(4)->placeholderText(), Shown(27, 5, 2));
        QCOMPARE(s->txtInputValue(9)->placeholderText(), Shown(1.8f, 5, 2));
        QVERIFY(s->lblProposal()->isVisibleTo(s));
        QCOMPARE(s->lblHoodType()->text(), QString("ID  10: Benchtop enclosure"));
        QCOMPARE(s->lblCondition(0)->text(), QString("> 5 x arm's length from source"));
        QCOMPARE(s->txtInputValue(11)->text(), Shown(g.Qinput[10], 7, 6, true));
        // No estimate asked for yet: the row shows dashes.
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Rows(), 6);
        QCOMPARE(grid->Text(1, 0), QString("ID"));
        QCOMPARE(grid->Text(0, 2), QString("Recommended"));
        QCOMPARE(grid->MergedSpan(0, 5), std::make_pair(4, 7));
        QCOMPARE(grid->Text(2, 0), QString("10"));
        QCOMPARE(grid->Text(5, 0), QString("40"));
        QCOMPARE(grid->Text(2, 1), QString("---"));
        QCOMPARE(grid->Text(2, 17), QString("---"));
        QCOMPARE(s->lblRecommended(0)->text(), "Recom. V = " + Shown(0, 5, 5, true));
        QVERIFY(s->Timer1()->isActive());
    }

    // Looking at a hood without lengths of its own stores nothing: loaded,
    // ticked, shown again with the values of the model. Its lengths are
    // shown greyed in the empty boxes as the program's proposals.
    void aLookStoresNothing() {
        ShellFixture f;
        StartUpSystem();
        g.CurrentId = 10;
        ShowAsRunning("frmBegin");
        MakeListOfHoodIds();  // a working list, as any screen of hoods leaves it
        const auto before = SnapshotStore();
        EstimateScreen* s = Open(10);
        Tick(s);
        Tick(s);
        s->ShowValues();
        s->ShowProject();
        QVERIFY2(*before == g, testing::StoreDifferenceText(*before, g).c_str());
        QCOMPARE(s->txtInputValue(0)->text(), QString());
        QCOMPARE(s->txtInputValue(0)->placeholderText(), Shown(36, 5, 2));
        QVERIFY(s->lblProposal()->isVisibleTo(s));
        // The table shows what the hood holds: no estimate yet.
        QCOMPARE(s->vsGridTable()->Text(2, 11), QString("---"));
        // A box left as it was shown stores nothing either.
        QLineEdit* width = s->txtInputValue(0);
        width->setFocus();
        s->txtInputValue(1)->setFocus();
        QVERIFY2(*before == g, testing::StoreDifferenceText(*before, g).c_str());
    }

    // Each road by which the user acts on the hood makes the proposals shown
    // the hood's lengths, and the estimate is made from them: a row click,
    // Refresh, a condition chosen, a length typed.
    void theUsersActionTakesTheLengthsShown() {
        const struct {
            const char* road;
            std::function<void(EstimateScreen*)> act;
        } roads[] = {
            {"row click", [](EstimateScreen* s) { ClickRow(s, 2); }},
            {"Refresh", [](EstimateScreen* s) { QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton); }},
            {"condition", [](EstimateScreen* s) { Choose(s, "mnuHazardLevel(2)"); }},
            {"typed", [](EstimateScreen* s) { Enter(s, 5, "3"); }},
        };
        for (const auto& r : roads) {
            ShellFixture f;
            StartUpSystem();
            EstimateScreen* s = Open(10);
            QStringList shown;
            for (int box : {0, 1, 4, 9}) shown << s->txtInputValue(box)->placeholderText();
            r.act(s);
            QCOMPARE(g.HoodFaceWidth[10], 36.0f);
            QCOMPARE(g.HoodFaceHeight[10], 30.0f);
            QCOMPARE(g.HoodDepth[10], 27.0f);
            QCOMPARE(g.FlangeWidth[10], 1.8f);
            int k = 0;
            for (int box : {0, 1, 4, 9}) QCOMPARE(s->txtInputValue(box)->text(), shown[k++]);
            QVERIFY2(!s->lblProposal()->isVisibleTo(s), r.road);
        }
        // The estimate asked for by the row click: 36 x 30 benchtop, levels 0,
        // V = 75 + 200 e^-1.5, Q = 7.5 V; "Use recommended" takes it.
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        ClickRow(s, 2);
        QVERIFY(std::fabs(g.RecommendedQ[10] - 897.195f) < 0.05f);
        QTest::mouseClick(s->cmdAccept(), Qt::LeftButton);
        QCOMPARE(g.Qinput[10], g.RecommendedQ[10]);
    }

    void aRowClickAsksForTheHoodsEstimate() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        ClickRow(s, 3);
        QCOMPARE(g.CurrentId, Int(20));
        // 36 x 30 benchtop, levels 0: V = 75 + 200 e^-1.5, Q = 7.5 V.
        QVERIFY(std::fabs(g.RecommendedVelocity[20] - 119.626f) < 0.01f);
        QVERIFY(std::fabs(g.RecommendedQ[20] - 897.195f) < 0.05f);
        QCOMPARE(s->lblRecommended(1)->text(), "Recom. Q = " + Shown(g.RecommendedQ[20], 5, 6, true));
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Text(3, 1), QString("Benchtop enclosure"));
        QCOMPARE(grid->Text(3, 2), Shown(119.626f, 5, 5));
        QCOMPARE(grid->Text(3, 4), QString("> 5 x arm's length from source"));
        QCOMPARE(grid->Text(3, 11), Shown(36, 5, 2));
        // Flange and capture distances are the capturing hoods' only.
        QCOMPARE(grid->Text(3, 9), QString("N/A"));
        QCOMPARE(grid->Text(3, 13), QString("N/A"));
        QCOMPARE(grid->Text(2, 1), QString("---"));  // hood 10 still not asked for
    }

    // A value is stored inside its box's bounds; one outside them, text that
    // is no number and a negative flange are refused with the bounds in the
    // display unit (they had been ignored without a word, and "-5" had been
    // read as 5).
    void typedValuesAreStoredInsideTheirBoundsOnly() {
        struct Case {
            bool si;
            int hoodType;
            int box;
            const char* typed;
            Single (*value)();
            double stored;  // inches or cfm; 0: what the hood had before
            const char* message;
        };
        const auto width = [] { return g.HoodFaceWidth[10]; };
        const auto depth = [] { return g.HoodDepth[10]; };
        const auto source = [] { return g.SourceHeight[10]; };
        const auto flange = [] { return g.FlangeWidth[10]; };
        const auto airflow = [] { return g.Qinput[10]; };
        const Case cases[] = {
            {false, 0, 0, "24", width, 24, ""},
            {false, 0, 0, "250", width, 0,
             "The face width of duct 10 must be more than 1 and less than 200 in. \"250\" was not stored; it stays as "
             "it was."},
            {false, 0, 5, "-5", source, 0,
             "The height of the source of duct 10 must be more than 1 and less than 160 in. \"-5\" was not stored; "
             "it stays as it was."},
            {false, 0, 4, "90", depth, 0,
             "The depth of the hood of duct 10 must be more than 1 and less than 80 in. \"90\" was not stored; it "
             "stays as it was."},
            {false, 0, 4, "1", depth, 0,
             "The depth of the hood of duct 10 must be more than 1 and less than 80 in. \"1\" was not stored; it "
             "stays as it was."},
            {false, 0, 4, "abc", depth, 0,
             "\"abc\" is not a number. Nothing was stored: the depth of the hood of duct 10 stays as it was."},
            {false, 0, 4, "1e39", depth, 0,
             "\"1e39\" is too large a number. Nothing was stored: the depth of the hood of duct 10 stays as it was."},
            {false, 0, 11, "1500", airflow, 1500, ""},
            {false, 0, 11, "950000", airflow, 0,
             "Qinput of duct 10 must be more than 1 and less than 900000 cfm. \"950000\" was not stored; it stays as "
             "it was."},
            // Any flange is taken, one below the 1 in. the other boxes need
            // too; the capturing hood's limits keep it.
            {false, 2, 9, "0.5", flange, 0.5, ""},
            {false, 2, 9, "-1", flange, 0,
             "The flange width of duct 10 must be 0 or more. \"-1\" was not stored; it stays as it was."},
            // In S.I. units a typed length is millimetres and an airflow m3/s.
            {true, 0, 0, "610", width, 610 / 25.4, ""},
            {true, 0, 0, "5100", width, 0,
             "The face width of duct 10 must be more than 25.4 and less than 5080 mm. \"5100\" was not stored; it "
             "stays as it was."},
            {true, 0, 11, "0.5", airflow, 0.5 / 0.000471943, ""},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            StartUpSystem();
            g.SIUnits = c.si ? kTrue : kFalse;
            EstimateScreen* s = Open(10);
            Choose(s, "mnuHoodType(" + std::to_string(c.hoodType) + ")");
            const Single before = c.value();
            f.ui.clear();
            Paste(s, c.box, c.typed);
            QCOMPARE(s->txtInputValue(c.box)->text(), QString(c.typed));
            QVERIFY2(f.ui.messages.empty(), c.typed);  // nothing said while the user types
            QTest::keyClick(s->txtInputValue(c.box), Qt::Key_Return);
            const double expected = *c.message ? before : c.stored;
            QVERIFY2(std::fabs(c.value() - expected) < 1e-3 * std::max(1.0, expected),
                     qPrintable(QString("%1: %2").arg(c.typed).arg(c.value())));
            QCOMPARE(QString::fromStdString(f.ui.lastMessage()), QString(c.message));
            if (*c.message && c.box != 11) QCOMPARE(s->txtInputValue(c.box)->text(), Shown(before, 5, 2));
        }
    }

    // Every box refuses a value the system cannot be computed with: the hood
    // keeps what it had, the message says why, and the next recomputation
    // succeeds.
    void aValueTheSystemCannotBeComputedWithIsRefused() {
        struct Case {
            int hoodType;
            int box;
            const char* typed;
            const char* what;
        };
        const Case cases[] = {
            {0, 0, "30", "the face width of duct 10"},       {0, 1, "20", "the face height of duct 10"},
            {2, 2, "15", "Ly of duct 10"},                   {0, 3, "7", "the depth of the source of duct 10"},
            {0, 4, "20", "the depth of the hood of duct 10"}, {0, 5, "3", "the height of the source of duct 10"},
            {0, 6, "15", "the width of the source of duct 10"}, {2, 7, "12", "Lx of duct 10"},
            {2, 9, "3", "the flange width of duct 10"},       {0, 11, "1500", "Qinput of duct 10"},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            StartUpSystem();
            EstimateScreen* s = Open(10);
            Choose(s, "mnuHoodType(" + std::to_string(c.hoodType) + ")");
            QLineEdit* box = s->txtInputValue(c.box);
            QVERIFY2(box->isVisible(), c.what);
            const auto before = SnapshotStore();
            SetEntryRecomputeForTesting([&before] {
                if (!(g == *before)) throw RuntimeError(kErrOverflow, "test");
            });
            f.ui.clear();
            Enter(s, c.box, c.typed);
            SetEntryRecomputeForTesting({});
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            QCOMPARE(f.ui.lastMessage(), FnUncomputableMessage(c.typed, c.what, kErrOverflow));
            QVERIFY2(g == *before, c.what);
            ComputeSystem();  // the model left computes
        }
    }

    // A value is stored when its edit ends, read from all that was typed:
    // key by key, "250" had stored 25 at its second key (inside the face
    // width's bound of 200 in.), which stayed after the edit ended; Ly "150"
    // had stored 15 and the hood depth "95" 9 until the limits put them back.
    void aValueTypedKeyByKeyIsStoredWhenItsEditEnds() {
        struct Case {
            int hoodType;
            int box;
            const char* typed;
            Single (*value)();
            float stored;  // 0: what the hood had before
        };
        const Case cases[] = {
            {0, 0, "250", [] { return g.HoodFaceWidth[10]; }, 0},
            {2, 2, "150", [] { return g.CaptureDistanceY[10]; }, 0},
            {0, 4, "95", [] { return g.HoodDepth[10]; }, 0},
            {0, 0, "42", [] { return g.HoodFaceWidth[10]; }, 42},
            {0, 1, "36", [] { return g.HoodFaceHeight[10]; }, 36},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            StartUpSystem();
            EstimateScreen* s = Open(10);
            Choose(s, "mnuHoodType(" + std::to_string(c.hoodType) + ")");
            const float before = c.value();
            QLineEdit* box = s->txtInputValue(c.box);
            QVERIFY2(!box->isHidden(), c.typed);
            Type(s, c.box, c.typed);
            QCOMPARE(c.value(), before);  // nothing stored while the edit goes on
            QTest::keyClick(box, Qt::Key_Return);
            const float expected = c.stored > 0 ? c.stored : before;
            QVERIFY2(c.value() == expected, c.typed);
            QCOMPARE(box->text(), Shown(expected, 5, 2));
        }
    }

    // The timer redraws the screen from the model while a value is typed,
    // and leaves the box being typed in as typed: a pause between two keys
    // no longer splits the entry (face height 3, a pause, 6 had stored
    // 24.06, the limits' 24 with the 6 after it; Qinput 1, a pause, 200 had
    // become "999.0 cfm200" and the 1200 was lost).
    void theTimerLeavesTheBoxBeingTypedIn() {
        struct Case {
            int box;
            const char* first;
            const char* rest;
            Single (*value)();
            float stored;
            int width;
            Int unitKind;
            bool withUnit;
        };
        const Case cases[] = {
            {1, "3", "6", [] { return g.HoodFaceHeight[10]; }, 36, 5, 2, false},
            {11, "1", "200", [] { return g.Qinput[10]; }, 1200, 7, 6, true},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            StartUpSystem();
            EstimateScreen* s = Open(10);
            ClickRow(s, 2);  // hood 10 estimated
            QLineEdit* box = s->txtInputValue(c.box);
            Type(s, c.box, c.first);
            Tick(s);  // only re-arms
            Tick(s);  // redraws
            Tick(s);
            QCOMPARE(box->text(), QString(c.first));
            QTest::keyClicks(box, c.rest);
            QCOMPARE(box->text(), QString(c.first) + c.rest);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(c.value(), c.stored);
            QCOMPARE(box->text(), Shown(c.stored, c.width, c.unitKind, c.withUnit));
        }
    }

    // A project opened while the screen is shown: the load only shows the
    // active hood's missing dimensions as proposals and stores none, so the
    // project opened again is opened without a question. A dimension typed
    // is the user's change, and is asked about; with it the hood takes the
    // proposals for the lengths it did not hold.
    void filledDimensionsAreNoChangeAndTypedOnesAre() {
        ShellFixture f;
        StartUpSystem();
        const std::string path = f.folder().toStdString() + "/hoods.seg";
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        EstimateScreen* s = Open(140);
        const auto saveQuestions = [&f] {
            return std::count_if(f.ui.messages.begin(), f.ui.messages.end(),
                                 [](const auto& m) { return m.prompt == "Save changes to hoods.seg?"; });
        };
        const auto openAgain = [&] {
            f.ui.openFiles = {path};
            Choose(s, "mnuFileOpen");
        };
        openAgain();
        QCOMPARE(g.CurrentFileName, path);
        QCOMPARE(g.CurrentId, Int(10));
        QCOMPARE(g.HoodFaceWidth[10], 0.0f);
        QCOMPARE(g.HoodDepth[10], 0.0f);
        QCOMPARE(s->txtInputValue(0)->placeholderText(), Shown(36, 5, 2));
        openAgain();
        openAgain();
        QCOMPARE(saveQuestions(), 0);
        QCOMPARE(int(f.ui.openRequests.size()), 3);

        Enter(s, 0, "50");
        QCOMPARE(g.HoodFaceWidth[10], 50.0f);
        // A 50 in. wide benchtop enclosure: face height 30, hood depth
        // 0.75 x 50, flange 50 / 20, source 12 x 2 x 2, Lx up to the source.
        QCOMPARE(g.HoodFaceHeight[10], 30.0f);
        QCOMPARE(g.HoodDepth[10], 37.5f);
        QCOMPARE(g.FlangeWidth[10], 2.5f);
        QCOMPARE(g.SourceWidth[10], 12.0f);
        QCOMPARE(g.SourceDepth[10], 2.0f);
        QCOMPARE(s->txtInputValue(4)->text(), Shown(37.5f, 5, 2));
        QVERIFY(!s->lblProposal()->isVisibleTo(s));
        f.ui.answers = {vbCancel};
        openAgain();
        QCOMPARE(saveQuestions(), 1);
        QCOMPARE(int(f.ui.openRequests.size()), 3);  // cancelled before the file was chosen
        QCOMPARE(g.HoodFaceWidth[10], 50.0f);
    }

    // Each road by which the user asks for hood 10's estimate stores it with
    // the dimensions it takes: the file a save would write differs from the
    // one opened, so File > Open of another project and File > New each ask
    // to save it first (cancelled, the project stays open as it is).
    void eachRoadToTheEstimateIsAChangeOpenAndNewAskAbout() {
        const struct {
            const char* road;
            std::function<void(EstimateScreen*)> act;
        } roads[] = {
            {"row click", [](EstimateScreen* s) { ClickRow(s, 2); }},
            {"Hood > Benchtop enclosure", [](EstimateScreen* s) { Choose(s, "mnuHoodType(0)"); }},
            {"condition", [](EstimateScreen* s) { Choose(s, "mnuProxLevel(1)"); }},
            {"Refresh", [](EstimateScreen* s) { QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton); }},
            {"typed", [](EstimateScreen* s) { Enter(s, 0, "40"); }},
        };
        // The line of hood 10 a save writes that starts with label.
        const auto lineOf10 = [](const std::string& label) {
            const std::string text = testing::FileASaveWrites();
            const std::string start = "10,\"" + label + "\",";
            const std::size_t at = text.find(start);
            return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
        };
        for (const char* command : {"mnuFileOpen", "mnuFileNew"}) {
            for (const auto& r : roads) {
                const QString where = QString("%1, then %2").arg(r.road, command);
                ShellFixture f;
                StartUpSystem();
                const std::string path = f.folder().toStdString() + "/hoods.seg";
                const std::string other = f.folder().toStdString() + "/other.seg";
                QVERIFY(OpenOrSaveFile(kTrue, other, ".SEG"));
                QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
                EstimateScreen* s = Open(10);
                f.ui.openFiles = {path};
                Choose(s, "mnuFileOpen");
                QCOMPARE(g.CurrentFileName, path);
                QCOMPARE(g.CurrentId, Int(10));
                const std::string dimensions = lineOf10("Dimension"), source = lineOf10("Source"),
                                  recommended = lineOf10("Hood recom");
                QVERIFY2(!dimensions.empty() && !source.empty() && !recommended.empty(), qPrintable(where));
                f.ui.clear();

                r.act(s);
                QCoreApplication::sendPostedEvents();
                QVERIFY2(f.ui.messages.empty(), qPrintable(where));
                QVERIFY2(g.HoodFaceWidth[10] > 0, qPrintable(where));
                QVERIFY2(lineOf10("Dimension") != dimensions, qPrintable(where + ": " + QString::fromStdString(dimensions)));
                QVERIFY2(lineOf10("Source") != source, qPrintable(where + ": " + QString::fromStdString(source)));
                // The row click asks for the estimate itself: its velocity
                // and airflow are stored too.
                if (std::string(r.road) == "row click")
                    QVERIFY2(g.RecommendedQ[10] > 0 && lineOf10("Hood recom") != recommended, qPrintable(where));

                f.ui.openFiles = {other};
                f.ui.answers = {vbCancel};
                Choose(s, command);
                QCoreApplication::sendPostedEvents();
                QVERIFY2(!f.ui.messages.empty(), qPrintable(where + ": nothing asked"));
                QVERIFY2(f.ui.messages[0].prompt == "Save changes to hoods.seg?",
                         qPrintable(where + ": " + QString::fromStdString(f.ui.messages[0].prompt)));
                QVERIFY2(g.CurrentFileName == path, qPrintable(where));
                QVERIFY2(g.HoodFaceWidth[10] > 0, qPrintable(where));
            }
        }
    }

    // Ctrl+S while a dimension is still being typed, the timer having
    // ticked meanwhile: the dimension is stored, shown and in the file.
    void ctrlSSavesTheDimensionBeingTyped() {
        ShellFixture f;
        StartUpSystem();
        const std::string path = f.folder().toStdString() + "/hoods.seg";
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
        g.CurrentFileName = path;
        EstimateScreen* s = Open(10);
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        QLineEdit* box = s->txtInputValue(0);
        Type(s, 0, "50");
        for (int tick = 0; tick < 3; ++tick) Tick(s);
        QCOMPARE(box->text(), QString("50"));
        f.ui.clear();
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.ui.lastMessage(), "File saved: " + path);
        QCOMPARE(g.HoodFaceWidth[10], 50.0f);
        Tick(s);
        QCOMPARE(box->text(), Shown(50, 5, 2));
        g.HoodFaceWidth[10] = 40;
        QVERIFY(OpenProjectFile(path));
        QCOMPARE(g.HoodFaceWidth[10], 50.0f);
    }

    void aTypedValueIsSettledWhenItsEditEnds() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        ClickRow(s, 2);  // hood 10 estimated
        const float q36 = g.RecommendedQ[10];
        Type(s, 0, "24");
        QVERIFY(!s->RefreshAllowed());
        QCOMPARE(s->Timer1()->interval(), 500);
        testing::Tick(s->Timer1());  // only re-arms
        testing::Tick(s->Timer1());  // refreshes, the typing left alone
        QCOMPARE(g.HoodFaceWidth[10], 36.0f);
        QCOMPARE(g.RecommendedQ[10], q36);
        QCOMPARE(s->txtInputValue(0)->text(), QString("24"));
        QCOMPARE(s->Timer1()->interval(), 10000);

        // Enter completes the edit at once.
        QTest::keyClick(s->txtInputValue(0), Qt::Key_Return);
        // 24 x 30 benchtop: A = 5 ft2, V = 75 + 200 e^-1, Q = 5 V.
        const float v = 75 + 200 * std::exp(-1.0f);
        QVERIFY(std::fabs(g.RecommendedVelocity[10] - v) < 0.01f);
        QVERIFY(std::fabs(g.RecommendedQ[10] - 5 * v) < 0.05f);
        QCOMPARE(s->txtInputValue(0)->text(), Shown(24, 5, 2));
        QCOMPARE(g.FlangeWidth[10], 1.5f);  // the longer side (30) / 20

        // So does leaving the box for another control.
        s->activateWindow();
        QApplication::setActiveWindow(s);
        Type(s, 1, "40");
        s->cmdRefresh()->setFocus(Qt::TabFocusReason);
        QVERIFY(std::fabs(g.RecommendedQ[10] - g.RecommendedVelocity[10] * 24 * 40 / 144) < 0.05f);
        QCOMPARE(g.HoodDepth[10], 30.0f);  // 0.75 x the longer side
    }

    void anAirflowThatIsNoNumberIsRefused() {
        struct Case {
            const char* typed;
            bool midwayRefresh;  // the timer ticks before the last key
            const char* why;     // "" when the airflow is taken
            float stored;
        };
        const char* const noNumber = "is not a number.";
        const char* const notAbove0 = "The airflow must be more than 0.";
        const Case cases[] = {
            {"abc", false, noNumber, 1200},   {"", false, noNumber, 1200},      {"1.2k", false, noNumber, 1200},
            {"1.2k", true, noNumber, 1200},   {"1,5", false, noNumber, 1200},   {"-800", false, notAbove0, 1200},
            {"0", false, notAbove0, 1200},    {"1,500", false, "", 1500},       {"1500 cfm", false, "", 1500},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            StartUpSystem();
            EstimateScreen* s = Open(30);
            Enter(s, 11, "1200");
            QCOMPARE(g.Qinput[30], 1200.0f);
            QLineEdit* box = s->txtInputValue(11);
            const QString typed = QString::fromLatin1(c.typed);
            if (c.midwayRefresh) {
                Type(s, 11, typed.chopped(1));
                testing::Tick(s->Timer1());
                testing::Tick(s->Timer1());  // the box keeps what was typed
                box->end(false);
                QTest::keyClicks(box, typed.right(1));
            } else {
                Type(s, 11, typed);
            }
            const std::string entered = box->text().toStdString();
            QTest::keyClick(box, Qt::Key_Return);
            s->cmdRefresh_Click();
            QCOMPARE(g.Qinput[30], c.stored);
            QVERIFY(std::fabs(g.Qdry[30] - c.stored) < 0.01f * c.stored);
            QCOMPARE(box->text(), Shown(c.stored, 7, 6, true));
            if (*c.why == 0) {
                QVERIFY2(f.ui.messages.empty(), c.typed);
                continue;
            }
            QCOMPARE(f.ui.messages.size(), std::size_t(1));
            const std::string why = c.why == noNumber ? "\"" + entered + "\" " + noNumber : c.why;
            QCOMPARE(QString::fromStdString(f.ui.lastMessage()),
                     QString::fromStdString(why + " Nothing was stored: Qinput of duct 30 stays as it was."));
        }
    }

    void theTimerOnlyRedraws() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        ClickRow(s, 2);
        auto before = SnapshotStore();
        testing::Tick(s->Timer1());
        testing::Tick(s->Timer1());
        QVERIFY(*before == g);

        // Another screen made a main duct active while this one stayed loaded.
        g.CurrentId = 240;
        before = SnapshotStore();
        testing::Tick(s->Timer1());
        QVERIFY(*before == g);
        QCOMPARE(s->lblHoodType()->text(), QString("ID  240: Benchtop enclosure"));
        QVERIFY(s->txtInputValue(0)->isReadOnly());
    }

    void useRecommendedTakesAPositiveRecommendationOfAHood() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        const float qinput = g.Qinput[10];
        QTest::mouseClick(s->cmdAccept(), Qt::LeftButton);
        QCOMPARE(g.Qinput[10], qinput);  // nothing recommended yet
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QVERIFY(f.ui.messages[0].prompt.find("No airflow is recommended for ID  10") != std::string::npos);

        ClickRow(s, 2);
        const float q = g.RecommendedQ[10];
        QVERIFY(q > 0);
        QTest::mouseClick(s->cmdAccept(), Qt::LeftButton);
        QCOMPARE(g.Qinput[10], q);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        // The system was recomputed with the new input airflow.
        QVERIFY(std::fabs(g.Qdry[10] - q) < 0.01f * q);
        QCOMPARE(s->txtInputValue(11)->text(), Shown(q, 7, 6, true));

        // Not onto a duct that is no hood.
        g.CurrentId = 140;
        g.RecommendedQ[140] = 500;
        const float main = g.Qinput[140];
        QTest::mouseClick(s->cmdAccept(), Qt::LeftButton);
        QCOMPARE(g.Qinput[140], main);
        QCOMPARE(f.ui.messages.size(), std::size_t(2));
    }

    void menusChooseTypeAndLevels() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        QCOMPARE(testing::Text(s, "mnuHoodType(5)"), QString("Overhead canopy"));
        QCOMPARE(testing::Text(s, "mnuHazardLevel(3)"), QString("very hazardous"));
        Choose(s, "mnuHoodType(1)");
        QCOMPARE(g.HoodType[10], Int(1));
        QCOMPARE(s->lblHoodType()->text(), QString("ID  10: Walk-in enclosing hood"));
        // The walk-in hood shows its face and depth only.
        for (int box = 0; box <= 7; ++box)
            QCOMPARE(!s->txtInputValue(box)->isHidden(), box == 0 || box == 1 || box == 4);
        QVERIFY(!s->txtInputValue(9)->isHidden());
        // A hood without lengths of its own takes the walk-in hood's defaults.
        QCOMPARE(g.HoodFaceWidth[10], 72.0f);
        QCOMPARE(g.HoodFaceHeight[10], 84.0f);
        QCOMPARE(s->txtInputValue(0)->text(), Shown(72, 5, 2));

        Choose(s, "mnuHazardLevel(3)");
        QCOMPARE(g.HazardLevel[10], Int(3));
        QCOMPARE(s->lblCondition(1)->text(), QString("very hazardous"));
        QCOMPARE(s->Label1()->text(), QString("3"));

        // Choices for a duct that is no hood change nothing.
        g.CurrentId = 140;
        Choose(s, "mnuHoodType(2)");
        QCOMPARE(g.HoodType[140], Int(0));
        QCOMPARE(f.ui.beeps, 1);
    }

    void sketchIsToScale() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        Enter(s, 1, "32");
        QCOMPARE(s->FNScaleForDrawing(), kScale);
        QCOMPARE(Rect(s, "ShapeTable"), QRectF(840, 3240, 2200, 135));
        QCOMPARE(Rect(s, "ShapeTable", 3), QRectF(4840, 3240, 2200, 135));
        QCOMPARE(s->canvas()->Item("ShapeTable", 2).rect.left(), 2600.0);
        // The 36 x 32 benchtop enclosure stands on the bench, overlapping it by 20.
        const QRectF face = Rect(s, "ShapeFront");
        QCOMPARE(face.width(), 1320.0);  // 36 in.
        QVERIFY(std::fabs(face.height() - (32 * kScale - 10)) < 0.01);
        QCOMPARE(face.left(), 1280.0);
        QVERIFY(std::fabs(face.top() - (3240 - face.height() + 20)) < 0.01);
        // A 12-in. source width is drawn 440 twips wide, centred on the bench.
        QVERIFY(std::fabs(Rect(s, "ShapeSource").width() - 440) < 0.01);
        QVERIFY(std::fabs(Rect(s, "ShapeSource").center().x() - 1940) < 0.01);

        // A 2-in. source is dimensioned by pointers; its box waits left of the side bench.
        QVERIFY(Visible(s, "LineDimHsource", 0));
        QVERIFY(!Visible(s, "LineDimHeight", 6));
        QCOMPARE(s->BoxPlace(5).left, 3960.0f);
        QCOMPARE(s->BoxPlace(5).top, 3400.0f);
        Enter(s, 5, "12");
        QVERIFY(Visible(s, "LineDimHeight", 6));
        QVERIFY(!Visible(s, "LineDimHsource", 0));
        QCOMPARE(s->BoxPlace(5).left, 4680.0f - 210);

        // The walk-in hood stands on the floor, with no bench.
        Choose(s, "mnuHoodType(1)");
        QVERIFY(std::fabs(Rect(s, "ShapeFront").bottom() - 4580) < 0.01);
        QVERIFY(!Visible(s, "ShapeTable"));
        QVERIFY(!Visible(s, "ShapeSource", 1));
    }

    void sketchOfTheCapturingHoods() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        Choose(s, "mnuHoodType(2)");
        // Its flange as wide as the face's diagonal lifts the flange box
        // past the sketch's top where the sketch stands as designed: it is
        // drawn lower, or smaller, the bench top always 36 in. above the
        // floor.
        const float scale = s->FNScaleForDrawing();
        const double floorY = s->canvas()->Item("LineFloor", 0).line.y1();
        QVERIFY(std::fabs((floorY - Rect(s, "ShapeTable").top()) - 36 * scale) < 0.01);
        // The side view's source keeps left; the hood stands Lx beside it.
        const double sourceLeft = Rect(s, "ShapeSource", 1).left();
        QCOMPARE(sourceLeft, Rect(s, "ShapeTable", 3).left() + 60);
        QVERIFY(std::fabs(Rect(s, "ShapeSide").left() - (sourceLeft + scale * g.CaptureDistanceX[10])) < 0.01);
        QVERIFY(Visible(s, "LineDimWidth", 13));
        // The face's mid-height stands Ly above the bench top.
        const double benchTop = Rect(s, "ShapeTable").top();
        QVERIFY(std::fabs(Rect(s, "ShapeFront").center().y() - (benchTop - scale * g.CaptureDistanceY[10] - 5)) < 0.01);

        Choose(s, "mnuHoodType(3)");
        QVERIFY(!Visible(s, "ShapeSide"));
        for (int i = 0; i < 8; ++i) QVERIFY(Visible(s, "lineTilt", i));
        const QLineF faceLine = s->canvas()->Item("lineTilt", 0).line;
        QVERIFY(std::fabs(faceLine.dy() - g.HoodFaceHeight[10] * std::cos(M_PI / 4) * s->FNScaleForDrawing()) < 0.05);
        QVERIFY(std::fabs(Rect(s, "ShapeFront").height() - faceLine.dy()) < 0.01);

        Choose(s, "mnuHoodType(4)");
        QVERIFY(Visible(s, "ShapeSlot", 0) && Visible(s, "ShapeSlot", 1));
        QCOMPARE(g.FlangeWidth[10], 0.0f);
        const QRectF face = Rect(s, "ShapeFront");
        const QRectF slot = Rect(s, "ShapeSlot", 1);
        QCOMPARE(slot.height(), 50.0);
        QVERIFY(std::fabs(slot.width() - 0.84 * face.width()) < 0.01);
        QVERIFY(std::fabs(slot.top() - (face.top() + 0.75 * face.height())) < 0.01);
        QVERIFY(!Visible(s, "lineTilt", 0));

        Choose(s, "mnuHoodType(0)");
        QVERIFY(!Visible(s, "ShapeSlot", 0));
        // Back on the bench's middle at once.
        QVERIFY(std::fabs(Rect(s, "ShapeSide").center().x() - 5940) < 0.01);
    }

    void canopyKeepsTheTypedFaceHeight() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        Enter(s, 1, "40");
        Choose(s, "mnuHoodType(5)");
        Enter(s, 0, "48");
        Enter(s, 4, "24");
        QVERIFY(s->txtInputValue(1)->isHidden());
        QCOMPARE(g.HoodFaceHeight[10], 40.0f);
        // The skirt is drawn 0.15 x 48 = 7.2 in. high.
        const QRectF face = Rect(s, "ShapeFront");
        QVERIFY(std::fabs(face.height() - (7.2 * kScale - 10)) < 0.01);
        // Take-off duct 0.26 s sqrt(D W) wide; 45 degrees in the wider front view.
        const double d = 0.26 * kScale * std::sqrt(1152.0);
        const QLineF left = s->canvas()->Item("lineTilt", 0).line;
        QCOMPARE(left.p2().y(), face.top() - std::nearbyint((face.width() - d) / 2));
        // The box of the hood depth stands between the source and the hood.
        QVERIFY(!s->txtInputValue(2)->isHidden());

        Choose(s, "mnuHoodType(0)");
        QCOMPARE(g.HoodFaceHeight[10], 40.0f);
    }

    void unitsSwitchShowsMillimetres() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        QCOMPARE(testing::Text(s, "mnuUnits"), QString("In-lb"));
        Choose(s, "mnuUnits");
        QCOMPARE(g.SIUnits, kTrue);
        QCOMPARE(testing::Text(s, "mnuUnits"), QString("S.I."));
        // The proposal too is shown in millimetres.
        QCOMPARE(s->txtInputValue(0)->placeholderText(), Shown(36, 5, 2));
        QVERIFY(s->txtInputValue(0)->placeholderText().startsWith("914"));
        QCOMPARE(g.HoodFaceWidth[10], 0.0f);
        Enter(s, 0, "1000");
        QCOMPARE(g.HoodFaceWidth[10], static_cast<float>(1000 / 25.4));
        QCOMPARE(s->txtInputValue(0)->text(), Shown(1000 / 25.4f, 5, 2));
    }

    // Every value box shows its whole value, the unit of the airflow
    // included, for every hood type in both unit systems; the label beside
    // the airflow box never touches it.
    void everyValueShowsWhole() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        ClickRow(s, 2);
        QTest::mouseClick(s->cmdAccept(), Qt::LeftButton);  // a recommended airflow: 0.471 m3/s
        for (const bool si : {false, true}) {
            if ((g.SIUnits == kTrue) != si) Choose(s, "mnuUnits");
            for (const float q : {g.RecommendedQ[10], 999.0f, 12345.6f}) {
                for (int type = 0; type < 6; ++type) {
                    Choose(s, "mnuHoodType(" + std::to_string(type) + ")");
                    g.Qinput[10] = q;
                    s->UpdateValues();
                    const QString where = QString("%1 %2 type %3").arg(si ? "SI" : "IP").arg(q).arg(type);
                    QCOMPARE(s->txtInputValue(11)->text(), Shown(q, 7, 6, true));
                    for (int box = 0; box < EstimateScreen::kBoxes; ++box) {
                        if (box == 10) continue;  // there is no box 10
                        QLineEdit* b = s->txtInputValue(box);
                        if (b->isHidden()) continue;
                        QVERIFY2(testing::ShowsWholeText(b), qPrintable(where + " box " + QString::number(box) + ": " + b->text()));
                    }
                    const QRect qinput = s->txtInputValue(11)->geometry();
                    QVERIFY2(s->Label1()->geometry().left() > qinput.right() + 1, qPrintable(where));
                }
            }
        }
    }

    // The panels beside the sketch (the hood's title, Conditions,
    // Recommended) show each of their texts whole, inside the panel and the
    // window, for every hood type and every level of every condition as the
    // Conditions menu chooses it, in both unit systems, on the display the
    // test runs on (a large one and a small laptop's).
    void everyTextOfThePanelsShowsWhole() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        const QWidget* client = s->centralWidget();
        const QRect window(client->mapTo(s, QPoint(0, 0)), client->size());
        const auto whole = [&](const QLabel* label, const QString& when) {
            const QWidget* panel = label->parentWidget();
            const QRect inPanel = label->geometry();
            const QRect panelPlace(panel->mapTo(s, QPoint(0, 0)), panel->size());
            const QString what = QString("%1: \"%2\" (%3 px) in %4 px at %5 of %6 px, its panel at %7 to %8 of %9")
                                     .arg(when, label->text())
                                     .arg(label->fontMetrics().horizontalAdvance(label->text()))
                                     .arg(label->width()).arg(inPanel.left()).arg(panel->width())
                                     .arg(panelPlace.left()).arg(panelPlace.right()).arg(window.right());
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(what));
            QVERIFY2(panel->rect().contains(inPanel), qPrintable(what));
            QVERIFY2(window.contains(panelPlace), qPrintable(what));
        };
        const char* levelItems[4] = {"mnuProxLevel", "mnuHazardLevel", "mnuDisturbanceLevel", "mnuCrossDraftLevel"};
        for (const bool si : {false, true}) {
            if ((g.SIUnits == kTrue) != si) Choose(s, "mnuUnits");
            for (int type = 0; type < 6; ++type) {
                Choose(s, "mnuHoodType(" + std::to_string(type) + ")");
                for (int k = 0; k < 4; ++k)
                    for (int level = 0; level < 4; ++level) {
                        Choose(s, std::string(levelItems[k]) + "(" + std::to_string(level) + ")");
                        const QString when = QString("%1 type %2 condition %3 level %4").arg(si ? "SI" : "IP").arg(type).arg(k).arg(level);
                        whole(s->lblHoodType(), when);
                        for (int c = 0; c < 4; ++c) whole(s->lblCondition(c), when);
                        for (int r = 0; r < 2; ++r) whole(s->lblRecommended(r), when);
                        if (QTest::currentTestFailed()) return;
                    }
            }
        }
    }

    // Every value box of the sketch stands whole on the sketch, below the
    // menu bar, for every hood type as its defaults draw it. The capturing
    // hood's flange is as wide as its 24 x 12 face's diagonal (26.8 in.):
    // its dimension line lifts the flange box above the sketch's top.
    void everySketchBoxStandsWholeOnTheSketch() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        const QWidget* sketch = s->canvas()->viewport();
        const QRect room(sketch->mapTo(s, QPoint(0, 0)), sketch->size());
        const int menuBottom = s->menuBar()->geometry().bottom();
        QVERIFY(room.top() > menuBottom);
        // The capturing hood first, on a hood with no lengths of its own.
        for (const int type : {2, 0, 1, 3, 4, 5}) {
            Choose(s, "mnuHoodType(" + std::to_string(type) + ")");
            if (type == kCapturingHorizontal) {
                QVERIFY(std::fabs(g.FlangeWidth[10] - std::hypot(24.0f, 12.0f)) < 0.001f);
                QCOMPARE(s->txtInputValue(9)->text(), QString("26.8"));
                QVERIFY(!s->txtInputValue(9)->isHidden());
            }
            for (int box = 0; box <= 9; ++box) {
                QLineEdit* b = s->txtInputValue(box);
                if (b->isHidden()) continue;
                const QRect place(b->mapTo(s, QPoint(0, 0)), b->size());
                const QString where = QString("type %1 box %2 (%3) at %4,%5 %6x%7 on %8,%9 %10x%11")
                                          .arg(type).arg(box).arg(b->text())
                                          .arg(place.left()).arg(place.top()).arg(place.width()).arg(place.height())
                                          .arg(room.left()).arg(room.top()).arg(room.width()).arg(room.height());
                QVERIFY2(room.contains(place), qPrintable(where));
                QVERIFY2(place.top() > menuBottom, qPrintable(where));
            }
        }
    }

    // The screen as it first shows a hood with no lengths of its own (the
    // start-up system's hood 10, its lengths proposed greyed), and hood 10 of
    // a plant's file, which has none either: each box stands apart on its
    // dimension line, none over another.
    void theBoxesOfTheFirstShowStandApart_data() {
        QTest::addColumn<QString>("project");
        QTest::newRow("start-up system") << QString();
        QTest::newRow("derivation_plant.seg") << QString(TARMELO_TEST_PROJECTS "/calibration/derivation_plant.seg");
    }
    void theBoxesOfTheFirstShowStandApart() {
        QFETCH(QString, project);
        ShellFixture f;
        StartUpSystem();
        if (!project.isEmpty()) {
            f.ui.openFiles = {project.toStdString()};
            Choose(ShowAsRunning("frmBegin"), "mnuFileOpen");
            QCOMPARE(g.CurrentFileName, project.toStdString());
        }
        EstimateScreen* s = Open(10);
        QCoreApplication::processEvents();
        QVERIFY(g.HoodFaceWidth[10] == 0);
        QCOMPARE(s->txtInputValue(0)->placeholderText(), QString("36.0"));
        std::vector<std::pair<int, QRect>> shown;
        for (int box = 0; box <= 9; ++box)
            if (!s->txtInputValue(box)->isHidden()) shown.emplace_back(box, s->txtInputValue(box)->geometry());
        QVERIFY(shown.size() >= 6);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i].second.intersects(shown[j].second),
                         qPrintable(QString("box %1 at %2,%3 over box %4 at %5,%6")
                                        .arg(shown[i].first).arg(shown[i].second.left()).arg(shown[i].second.top())
                                        .arg(shown[j].first).arg(shown[j].second.left()).arg(shown[j].second.top())));
    }


    // The hood types one after another as the user picks them, each taking
    // the lengths it proposes: the second pass through them (a tilted hood
    // 90 in. above its source, a capturing hood with a flange of 76.8 in.)
    // had the hood drawn past the sketch's top, its boxes piled on that
    // edge. Then every type picked after every other, on a hood with no
    // lengths of its own: the sketch holds the whole hood, its boxes whole
    // and apart.
    void theSketchHoldsTheHoodOfEveryTypeReachedFromEveryOther() {
        {
            ShellFixture f;
            StartUpSystem();
            EstimateScreen* s = Open(10);
            for (const int type : {2, 0, 1, 3, 4, 5, 2, 0, 1, 3, 4}) {
                Choose(s, "mnuHoodType(" + std::to_string(type) + ")");
                const QString fault = SketchFault(s);
                QVERIFY2(fault.isEmpty(), qPrintable(QString("type %1: ").arg(type) + fault));
            }
            QCOMPARE(g.CaptureDistanceY[10], 90.0f);  // the second pass: its tilted hood 90 in. above the source
        }
        for (int from = 0; from < kHoodTypeCount; ++from)
            for (int to = 0; to < kHoodTypeCount; ++to) {
                if (to == from) continue;
                ShellFixture f;
                StartUpSystem();
                EstimateScreen* s = Open(10);
                Choose(s, "mnuHoodType(" + std::to_string(from) + ")");
                Choose(s, "mnuHoodType(" + std::to_string(to) + ")");
                const QString fault = SketchFault(s);
                QVERIFY2(fault.isEmpty(), qPrintable(QString("type %1 after %2: ").arg(to).arg(from) + fault));
            }
    }

    // Every length typed at the largest and at the smallest its box takes,
    // for every hood type, in both unit systems: the sketch holds the hood
    // as the limits leave it, every box whole and apart.
    void theSketchHoldsTheHoodWithLengthsTypedAtTheirLimits() {
        // The boxes of the lengths, with the largest and the smallest text
        // each takes (inches; a flange any width).
        const struct {
            int box;
            double largest, smallest;
        } boxes[] = {{0, 199.9, 1.01}, {1, 199.9, 1.01}, {2, 99.9, 1.01}, {3, 199.9, 1.01}, {4, 79.9, 1.01},
                     {5, 159.9, 1.01}, {6, 159.9, 1.01}, {7, 159.9, 1.01}, {9, 999, 0}};
        for (const bool si : {false, true})
            for (int type = 0; type < kHoodTypeCount; ++type)
                for (const bool largest : {true, false}) {
                    ShellFixture f;
                    StartUpSystem();
                    g.SIUnits = si ? kTrue : kFalse;
                    EstimateScreen* s = Open(10);
                    Choose(s, "mnuHoodType(" + std::to_string(type) + ")");
                    for (const auto& b : boxes) {
                        if (s->txtInputValue(b.box)->isHidden()) continue;
                        const double inches = largest ? b.largest : b.smallest;
                        Enter(s, b.box, QString::number(si ? inches * 25.4 : inches));
                        const QString fault = SketchFault(s);
                        QVERIFY2(fault.isEmpty(), qPrintable(QString("%1 type %2, box %3 at %4: ")
                                                                 .arg(si ? "S.I." : "in-lb").arg(type).arg(b.box)
                                                                 .arg(inches) + fault));
                    }
                    QVERIFY2(f.ui.messages.empty(), f.ui.lastMessage().c_str());
                }
    }

    // The sketch of a hood's lengths is the one a sketch never drawn before
    // makes of them, whatever it drew last; and it holds the hood: for
    // every type, each length at the smallest or the largest the type
    // keeps, in every combination, as the limits settle them.
    void theSketchOfAHoodDependsOnItsLengthsAlone() {
        ShellFixture f;
        StartUpSystem();
        constexpr Int id = 10;
        Single* lengths[] = {&g.HoodFaceWidth[id],    &g.HoodFaceHeight[id], &g.HoodDepth[id],
                             &g.FlangeWidth[id],      &g.CaptureDistanceX[id], &g.CaptureDistanceY[id],
                             &g.SourceWidth[id],      &g.SourceHeight[id],   &g.SourceDepth[id]};
        constexpr Single largest[] = {199.9f, 199.9f, 79.9f, 999, 159.9f, 99.9f, 159.9f, 159.9f, 199.9f};
        constexpr int kLengths = 9;
        HoodSketch reused;
        // Boxes as wide as a value of five figures needs.
        for (int box = 0; box <= 9; ++box) reused.SetBoxWidth(box, 600);
        for (Int type = 0; type < kHoodTypeCount; ++type)
            for (int combination = 0; combination < (1 << kLengths); ++combination) {
                g.HoodType[id] = type;
                for (int k = 0; k < kLengths; ++k)
                    *lengths[k] = (combination >> k) & 1 ? largest[k] : (k == 3 ? 0.0f : 1.01f);
                SettleHoodEstimate(id);
                const HoodSketch::Inputs in = HoodSketch::InputsOf(id);
                reused.Redraw(in);
                HoodSketch fresh;
                for (int box = 0; box <= 9; ++box) fresh.SetBoxWidth(box, 600);
                fresh.Redraw(in);
                const QString where = QString("type %1, lengths %2").arg(type).arg(combination, kLengths, 2, QChar('0'));
                QVERIFY2(SketchText(reused) == SketchText(fresh), qPrintable(where + ": drawn otherwise after another"));
                const QString fault = SketchGeometryFault(fresh);
                QVERIFY2(fault.isEmpty(), qPrintable(where + ": " + fault));
            }
    }


    // A wide flange typed for every hood type, on the user's road: the
    // start-up system, Components > "Airflow, psychrometrics", the estimate
    // button for hood 10, the type from the HoodType menu, the flange box
    // typed and left with Tab. Every type holds the flange to its limit (a
    // capturing hood's, the tilted one and the canopy too, at three times
    // its face's diagonal), says nothing, and draws the sketch whole. The
    // tilted hood and the canopy had kept 99999 in. and drawn the sketch far
    // past its edges (every item at the least pixel with 1E+20), its value
    // boxes piled at its left edge.
    void aWideFlangeIsHeldAndTheSketchStaysWhole_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("held");  // in.
        // The face each type takes by default: 36 x 30 and 72 x 84 for the
        // enclosures (flange 1/20 and 1/40 of the longer side), 24 x 12 for
        // the capturing hoods, 24 x 3.6 for the canopy (its skirt 0.15 x its
        // width); the slot hood has no flange.
        const double capturing = 3 * std::hypot(24.0, 12.0), canopy = 3 * std::hypot(24.0, 0.15 * 24);
        const struct {
            int type;
            double held;
        } types[] = {{0, 36.0 / 20}, {1, 84.0 / 40}, {2, capturing}, {3, capturing}, {4, 0}, {5, canopy}};
        for (const auto& t : types)
            for (const char* typed : {"99999", "1E+20"})
                QTest::addRow("type %d, %s", t.type, typed) << t.type << QString(typed) << t.held;
    }
    void aWideFlangeIsHeldAndTheSketchStaysWhole() {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(double, held);
        ShellFixture f;
        StartUpSystem();
        g.CurrentId = 10;
        Screen* nav = ShowAsRunning("frmBegin");
        testing::ChooseFromMenuBarByCaption(nav, {"Components", "Airflow, psychrometrics"});
        QCOMPARE(FrontName(), std::string("frmGetAirflow"));
        auto* estimate = Reg().Find("frmGetAirflow")->findChild<QPushButton*>("cmdEstimateQ");
        QVERIFY(estimate);
        QTest::mouseClick(estimate, Qt::LeftButton);
        QCOMPARE(FrontName(), std::string("frmEstimateQ"));
        auto* s = qobject_cast<EstimateScreen*>(Reg().Find("frmEstimateQ"));
        QCOMPARE(g.CurrentId, Int(10));
        // The screen in front is the active window, as the desktop makes it.
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        testing::ChooseFromMenuBarByCaption(s, {"HoodType", QString::fromStdString(
                                                                 type == kSlotPlenumHood  ? "Slot/plenum hood"
                                                                 : type == kOverheadCanopy ? "Overhead canopy"
                                                                                           : FnHoodTypeName(type))});
        QCOMPARE(g.HoodType[10], Int(type));
        f.ui.clear();
        QLineEdit* box = s->txtInputValue(9);
        QVERIFY(box->isVisible());
        testing::TypeInBox(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        QVERIFY2(f.ui.messages.empty(), f.ui.lastMessage().c_str());
        QVERIFY2(std::fabs(g.FlangeWidth[10] - held) < 1e-3, qPrintable(QString::number(g.FlangeWidth[10])));
        QCOMPARE(box->text(), Shown(static_cast<float>(held), 5, 2));
        const QString fault = SketchFault(s);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // With TARMELO_SCREENSHOTS naming a folder, a picture of the screen.
        if (const QString folder = qEnvironmentVariable("TARMELO_SCREENSHOTS"); !folder.isEmpty())
            s->grab().save(QString("%1/frmEstimateQ-flange-type%2-%3.png").arg(folder).arg(type).arg(typed));
    }

    // A hood of a file may hold lengths far beyond what the boxes take: the
    // sketch draws it smaller until the whole of it stands inside, however
    // long (it had stopped at 1/32 of the design's scale and drawn a hood
    // longer than that past its edges).
    void aHoodOfAnyLengthIsDrawnWhole() {
        for (Int type = 0; type < kHoodTypeCount; ++type)
            for (const float length : {1e4f, 1e8f, 1e20f, 3e38f}) {
                for (int which = 0; which < 9; ++which) {
                    HoodSketch::Inputs in{type, 24, 12, 10, 2, 10, 20, 12, 6, 10};
                    float* lengths[] = {&in.w, &in.h, &in.d, &in.flange, &in.lx, &in.ly, &in.sw, &in.sh, &in.sd};
                    *lengths[which] = length;
                    HoodSketch k;
                    k.Redraw(in);
                    const QString fault = SketchGeometryFault(k);
                    QVERIFY2(fault.isEmpty(), qPrintable(QString("type %1, length %2 = %3: ").arg(type).arg(which)
                                                             .arg(double(length)) + fault));
                    QVERIFY(k.Scale() > 0);
                }
            }
    }

    void helpListsTheEightTopics() {
        ShellFixture f;
        StartUpSystem();
        EstimateScreen* s = Open(10);
        QMenu* help = menus::Menu(*s, "mnuHelp");
        QCOMPARE(help->title(), QString("Help"));
        QCOMPARE(help->actions().size(), 8);
        QCOMPARE(testing::Text(s, "mnuHelpStuff(0)"), QString("Purpose of the estimate airflow screen"));
        Choose(s, "mnuHelpStuff(4)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpScreenNumber, Int(7));
        QCOMPARE(g.HelpTopicIndex, Int(4));
        QCOMPARE(g.HelpTitle[7], std::string("Diptanks"));
        // Topics 3 and 4 both begin their lists with the hood type.
        QVERIFY(g.HelpText[3].find("\r\n1) Hood type\r\n") != std::string::npos);
        QVERIFY(g.HelpText[4].find("\r\n1) Hood type\r\n") != std::string::npos);
    }
};

TARMELO_TEST_MAIN(EstimateTest)
#include "estimate_test.moc"
