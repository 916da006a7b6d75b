// A screen brought back by a Return stands where the user left it: the
// window's own area and its frame at the same corners, round trip after round
// trip, on every road back (a Return item of the bar, the navigation screen's
// "Return to ...", the about box's OK, the exit dialog's "Don't save or
// exit"), for a screen loaded afresh and one kept loaded, one that is widened
// to its menu bar when shown (the schematic) among them.
//
// Offscreen, every window has its frame (of the platform's own width) from
// the moment it exists. A desktop whose window manager frames a window only
// once it is shown, where a frame counted on one corner and not on the other
// moved the screen by its title bar at each Return, is the X11 entry of this
// file: it runs the same tests on a display of its own with a window manager
// (TARMELO_FRAMED_DESKTOP set), waiting for each window to be framed as the
// user sees it.
#include "support/test_main.h"
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <string>

#include "model/store.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "shell/screen.h"
#include "shell/switchforms.h"
#include "support/framed_desktop.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::ChooseFromMenuBarWhere;
using tml::testing::ChooseFromMenuBarByCaption;
using tml::testing::ClickTitleBarMaximise;
using tml::testing::FlushUnloads;
using tml::testing::FramedDesktop;
using tml::testing::FrameOf;
using tml::testing::FrontName;
using tml::testing::PlaceFrameAt;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::SettledOnDesktop;
using tml::testing::ShowAsRunning;

namespace {

constexpr int kRoundTrips = 10;

// Where a window stands: the corner of its own area and that of its frame.
struct Place {
    QPoint area;
    QPoint frame;
    bool operator==(const Place&) const = default;
};
Place PlaceOf(const Screen* s) { return {s->geometry().topLeft(), FrameOf(s).topLeft()}; }
char* toString(const Place& p) {
    return QTest::toString(QString("area (%1, %2), frame (%3, %4)")
                               .arg(p.area.x())
                               .arg(p.area.y())
                               .arg(p.frame.x())
                               .arg(p.frame.y()));
}

// The screen in front as the user sees it before choosing anything on it:
// framed by the desktop's window manager where there is one, and placed.
Screen* Front() {
    FlushUnloads();
    Screen* s = Reg().FrontScreen();
    return s && SettledOnDesktop(s) ? s : nullptr;
}

// The row's screen in front, led to by the navigation screen's menu (which
// `beforeLeaving` may move first), the screens left loaded afresh or kept
// loaded as the row says; null, the test failed, where another is in front.
Screen* RowScreenFromNavigation(const std::function<void(Screen* nav)>& beforeLeaving = {}) {
    QFETCH(QString, screen);
    QFETCH(QStringList, fromNavigation);
    QFETCH(bool, keptLoaded);
    g.UnloadScreenOnSwitch = keptLoaded ? kFalse : kTrue;
    Screen* nav = ShowAsRunning("frmBegin");
    if (Front() != nav) {
        QTest::qFail("the navigation screen is not in front", __FILE__, __LINE__);
        return nullptr;
    }
    if (beforeLeaving) beforeLeaving(nav);
    ChooseFromMenuBarByCaption(nav, fromNavigation);
    if (QTest::currentTestFailed()) return nullptr;
    Screen* s = Front();
    if (!s || s->name() != screen.toStdString()) {
        QTest::qFail(qPrintable(QString::fromStdString(FrontName()) + " in front"), __FILE__, __LINE__);
        return nullptr;
    }
    return s;
}

// Moves a screen in front where a user drags it: away from where it placed
// itself, so that coming back to its own place proves nothing. Whole on the
// display, as far as the screen's size lets it (a small display has less
// room): a screen partly off the display is put whole on it when it comes
// back, which is no place of the user's to keep. The frame's size is the
// one the desktop framed it with once it stands as the desktop placed it.
void DragTo(Screen* s, QPoint frameCorner) {
    QVERIFY(SettledOnDesktop(s));
    QPoint corner = frameCorner;
    if (const QScreen* display = s->screen()) {
        const QRect room = display->availableGeometry();
        const QSize frame = FrameOf(s).size();
        corner.setX(std::max(room.left(), std::min(corner.x(), room.right() + 1 - frame.width())));
        corner.setY(std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - frame.height())));
    }
    QVERIFY2(PlaceFrameAt(s, corner), qPrintable(QString("dragged to (%1, %2), the frame stands at (%3, %4)")
                                                     .arg(corner.x())
                                                     .arg(corner.y())
                                                     .arg(FrameOf(s).x())
                                                     .arg(FrameOf(s).y())));
    QCOMPARE(FrameOf(s).topLeft(), corner);
}

// The ways from the screen in front to another screen and back, as the user
// goes them by the menu bars and buttons.
enum class Road { ReturnItems, NavigationAndReturn, AboutBoxOk, ExitDialogDontExit };

// Chooses the item (by its control name) with clicks on the bar and on the
// menu it stands in, whichever that is on the screen.
void ChooseItem(const Screen* s, const char* control) {
    QAction* item = menus::Item(*s, control);
    QVERIFY2(item, control);
    for (QAction* title : s->menuBar()->actions()) {
        if (title == item) {
            ChooseFromMenuBarWhere(s, {"item"}, [item](const QAction* a, const QString&) { return a == item; });
            return;
        }
        if (title->menu() && title->menu()->actions().contains(item)) {
            ChooseFromMenuBarWhere(s, {"title", "item"}, [title, item](const QAction* a, const QString& step) {
                return a == (step == "title" ? title : item);
            });
            return;
        }
    }
    QFAIL(control);
}

// Leaves `s` by `road`; the screen then in front.
Screen* Leave(Screen* s, Road road) {
    switch (road) {
        case Road::ReturnItems: ChooseItem(s, "mnuReturnToPreviousForm"); break;
        case Road::NavigationAndReturn: ChooseItem(s, "mnuBegin"); break;
        case Road::AboutBoxOk: ChooseItem(s, "mnuAbout"); break;
        case Road::ExitDialogDontExit: ChooseItem(s, "mnuFileExit"); break;
    }
    return Front();
}

// From the screen the road led to, back to the screen left.
Screen* ComeBack(Screen* other, Road road) {
    switch (road) {
        case Road::ReturnItems:
        case Road::NavigationAndReturn: ChooseItem(other, "mnuReturnToPreviousForm"); break;
        case Road::AboutBoxOk: QTest::mouseClick(other->findChild<QPushButton*>("cmdOK"), Qt::LeftButton); break;
        case Road::ExitDialogDontExit:
            for (QPushButton* b : other->findChildren<QPushButton*>())
                if (b->text() == "Don't save or exit") QTest::mouseClick(b, Qt::LeftButton);
            break;
    }
    return Front();
}

// The road away from `s` and back: the screen left, back in front; null,
// the test failed, where another screen is in front on the way.
Screen* AwayAndBack(Screen* s, Road road, int trip) {
    const std::string name = s->name();
    Screen* other = Leave(s, road);
    if (!other || other->name() == name) {
        QTest::qFail(qPrintable(QString("trip %1, away: %2 in front").arg(trip).arg(FrontName().c_str())), __FILE__,
                     __LINE__);
        return nullptr;
    }
    Screen* back = ComeBack(other, road);
    if (!back || back->name() != name) {
        QTest::qFail(qPrintable(QString("trip %1, back: %2 in front").arg(trip).arg(FrontName().c_str())), __FILE__,
                     __LINE__);
        return nullptr;
    }
    return back;
}

// The screen maximised by its title bar's button where a window manager
// draws one (the manager maximises it, and the program learns of it
// afterwards), and as the platform does it offscreen; once the program knows.
void MaximiseAsTheUser(Screen* s) {
    if (!ClickTitleBarMaximise(s)) s->showMaximized();
    // A window manager on a busy machine takes its time to answer.
    QTRY_VERIFY_WITH_TIMEOUT(s->isMaximized(), 30000);
}

// Where and how large a screen stands before the user maximises it.
struct OwnPlace {
    Place place;
    QSize size;
};

// The row's screen in front, dragged by the user to a place of its own
// (`own`) and maximised there with its title bar's button. Null, the test
// failed, where it does not come to stand there.
Screen* RowScreenMaximisedFromAPlaceOfItsOwn(OwnPlace& own) {
    Screen* s = RowScreenFromNavigation();
    if (!s) return nullptr;
    DragTo(s, {157, 83});
    if (QTest::currentTestFailed()) return nullptr;
    own = {PlaceOf(s), s->size()};
    MaximiseAsTheUser(s);
    return QTest::currentTestFailed() ? nullptr : s;
}

// How a maximised screen is given back its own size: by its title bar's
// button, where the window manager does it and the program learns of it
// afterwards (as the platform does it offscreen), or asked of the window
// manager, as a task bar asks it.
enum class Unmaximise { TitleBarButton, Request };

// Every size a window is given while it is not maximised.
class SizesWhileNotMaximised : public QObject {
public:
    explicit SizesWhileNotMaximised(QWidget* w) : w_(w) { w->installEventFilter(this); }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == w_ && event->type() == QEvent::Resize && !w_->isMaximized())
            sizes.append(static_cast<const QResizeEvent*>(event)->size());
        return false;
    }

private:
    QWidget* w_;
};

// The maximised screen given back its own size: once the program knows it
// is no longer maximised, it stands at its own place as the display has it,
// as large as it was there. By the button, the window manager gives the
// window back its place and size before it tells the state: from then on
// the window stands at its own size, not at a size it was fitted to once and
// then widened from. (Asked for, the window no longer counts as maximised
// from the request on, and the manager's steps come after.)
void Unmaximised(Screen* s, Unmaximise how, const Place& own, QSize ownSize) {
    const SizesWhileNotMaximised watch(s);
    if (how == Unmaximise::Request || !ClickTitleBarMaximise(s)) s->showNormal();
    // A window manager on a busy machine takes its time to answer.
    QTRY_VERIFY_WITH_TIMEOUT(!s->isMaximized() && PlaceOf(s) == own && s->size() == ownSize, 30000);
    QVERIFY(Front() == s);
    QCOMPARE(PlaceOf(s), own);
    QCOMPARE(s->size(), ownSize);
    if (how == Unmaximise::TitleBarButton)
        for (const QSize size : watch.sizes) QCOMPARE(size, ownSize);
}

struct ScreenCase {
    const char* name;
    QStringList fromNavigation;  // the captions of the navigation screen's items that lead to it
    bool aboutBox;               // its About item leads to the about box
};
const ScreenCase kScreens[] = {
    {"frmDrawing", {"Project", "Schematic"}, true},
    {"frmToggles", {"Project", "Toggles"}, true},
    {"frmQuickInput", {"Project", "Quick inputs"}, true},
    {"frmFan", {"Components", "Fan"}, false},
    // Widened to its menu bar, as wide as a small display's room.
    {"frmPrinting", {"File", "Print..."}, false},
};

}  // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Unmaximise)

namespace {

// A row for each screen, road and way the screen left is kept (loaded
// afresh or kept loaded), and, where `unmaximised`, each way it is
// given back its size.
void AddRoadRows(bool unmaximised) {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("fromNavigation");
    QTest::addColumn<Road>("road");
    QTest::addColumn<bool>("keptLoaded");
    if (unmaximised) QTest::addColumn<Unmaximise>("unmaximise");
    const std::pair<const char*, Road> roads[] = {{"Return items", Road::ReturnItems},
                                                  {"Navigation, Return", Road::NavigationAndReturn},
                                                  {"About, OK", Road::AboutBoxOk},
                                                  {"Exit, Don't save or exit", Road::ExitDialogDontExit}};
    const std::pair<const char*, Unmaximise> ways[] = {{"unmaximised by its button", Unmaximise::TitleBarButton},
                                                       {"unmaximised on request", Unmaximise::Request}};
    for (const ScreenCase& c : kScreens)
        for (const auto& [roadName, road] : roads)
            for (bool kept : {false, true}) {
                if (road == Road::AboutBoxOk && !c.aboutBox) continue;
                const char* keptName = kept ? "kept loaded" : "loaded afresh";
                if (!unmaximised) {
                    QTest::addRow("%s/%s/%s", c.name, roadName, keptName)
                        << QString(c.name) << c.fromNavigation << road << kept;
                    continue;
                }
                for (const auto& [wayName, way] : ways)
                    QTest::addRow("%s/%s/%s/%s", c.name, roadName, keptName, wayName)
                        << QString(c.name) << c.fromNavigation << road << kept << way;
            }
}

}  // namespace

class ReturnPlaceTest : public QObject {
    Q_OBJECT
private slots:
    void aScreenComesBackWhereItWasLeft_data() { AddRoadRows(false); }

    // The navigation screen leads to the screen by its menu; the user drags
    // both somewhere of their own, then goes the road away and back ten
    // times. Each time the screen comes back, it stands where it was left;
    // on the Return items' road the navigation screen does too.
    void aScreenComesBackWhereItWasLeft() {
        QFETCH(Road, road);
        QFETCH(bool, keptLoaded);
        ShellFixture f;
        Place navLeft;
        Screen* s = RowScreenFromNavigation([&navLeft](Screen* n) {
            DragTo(n, {41, 37});
            navLeft = PlaceOf(n);
        });
        if (!s) return;
        const std::string name = s->name();
        // A frame of its own, on this desktop too: what the test is about.
        QVERIFY(PlaceOf(s).frame != PlaceOf(s).area);
        DragTo(s, {157, 83});
        const Place left = PlaceOf(s);

        for (int trip = 1; trip <= kRoundTrips; ++trip) {
            const QPointer<Screen> screenLeft = s;
            Screen* other = Leave(s, road);
            const QString inFront = QString("trip %1: %2 in front").arg(trip).arg(FrontName().c_str());
            QVERIFY2(other && other->name() != name, qPrintable(inFront));
            if (road == Road::ReturnItems) {
                QCOMPARE(other->name(), std::string("frmBegin"));
                QCOMPARE(PlaceOf(other), navLeft);
            }
            // Left, the screen was unloaded, or kept loaded as the user chose.
            QCOMPARE(screenLeft.isNull(), !keptLoaded);
            navLeft = PlaceOf(other);
            s = ComeBack(other, road);
            const QString backInFront = QString("trip %1: %2 in front").arg(trip).arg(FrontName().c_str());
            QVERIFY2(s && s->name() == name, qPrintable(backInFront));
            QCOMPARE(PlaceOf(s), left);
        }
    }

    void aScreenLeftPastTheTopLeftCornerComesBackWhole_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("fromNavigation");
        QTest::addColumn<bool>("keptLoaded");
        QTest::addColumn<bool>("navigationMaximised");
        for (const ScreenCase& c : kScreens)
            for (bool kept : {false, true})
                for (bool maximised : {false, true})
                    QTest::addRow("%s/%s%s", c.name, kept ? "kept loaded" : "loaded afresh",
                                  maximised ? "/navigation maximised" : "")
                        << QString(c.name) << c.fromNavigation << kept << maximised;
    }

    // The user drags the screen past the display's top left corner, its
    // title bar off the display, and goes away by the Return item and back
    // (on the way maximising the navigation screen, whose frame has no
    // border): the screen comes back whole on the display, in its top left
    // corner, its title bar there to be dragged, as every screen does.
    void aScreenLeftPastTheTopLeftCornerComesBackWhole() {
        QFETCH(bool, navigationMaximised);
        ShellFixture f;
        Screen* s = RowScreenFromNavigation();
        if (!s) return;
        const std::string name = s->name();
        const QRect room = s->screen()->availableGeometry();
        const QPoint past = room.topLeft() - QPoint(60, 40);
        QVERIFY2(PlaceFrameAt(s, past), "the window manager kept the screen from the place past the corner");
        Screen* other = Leave(s, Road::ReturnItems);
        QVERIFY2(other && other->name() != name, FrontName().c_str());
        if (navigationMaximised) {
            MaximiseAsTheUser(other);
            QVERIFY(Front() == other);
        }
        s = ComeBack(other, Road::ReturnItems);
        QVERIFY2(s && s->name() == name, FrontName().c_str());
        QCOMPARE(FrameOf(s).topLeft(), room.topLeft());
    }

    void aMaximisedScreenComesBackMaximised_data() { AddRoadRows(true); }

    // The screen dragged to a place of its own and maximised, as the user
    // does with its title bar's button; the road away and back: each time
    // it comes back maximised, as it was left. Unmaximised at the end, it
    // stands at its own place again, as large as before.
    void aMaximisedScreenComesBackMaximised() {
        QFETCH(Road, road);
        QFETCH(Unmaximise, unmaximise);
        ShellFixture f;
        OwnPlace own;
        Screen* s = RowScreenMaximisedFromAPlaceOfItsOwn(own);
        if (!s) return;
        QVERIFY(Front() == s);
        QVERIFY(s->isMaximized());
        const Place maximised = PlaceOf(s);
        QVERIFY(maximised != own.place);

        constexpr int kTrips = 3;
        for (int trip = 1; trip <= kTrips; ++trip) {
            s = AwayAndBack(s, road, trip);
            if (!s) return;
            QVERIFY2(s->isMaximized(), qPrintable(QString("trip %1").arg(trip)));
            QCOMPARE(PlaceOf(s), maximised);
        }
        Unmaximised(s, unmaximise, own.place, own.size);
    }

    void aScreenUnmaximisedComesBackUnmaximised_data() { AddRoadRows(false); }

    // The screen dragged to a place of its own, maximised and given back its
    // size with its title bar's button, as the user does, then maximised
    // again; the road away and back: it comes back maximised, and the button
    // gives it back its own place and size (the place it was unmaximised at
    // is kept over its second maximise). The road away and back again: each
    // time it comes back unmaximised at its own place, as it was left
    // (loaded afresh, at the size its showing fits it to).
    void aScreenUnmaximisedComesBackUnmaximised() {
        QFETCH(Road, road);
        ShellFixture f;
        OwnPlace own;
        Screen* s = RowScreenMaximisedFromAPlaceOfItsOwn(own);
        if (!s) return;
        Unmaximised(s, Unmaximise::TitleBarButton, own.place, own.size);
        if (QTest::currentTestFailed()) return;

        // Back in front as it was left: maximised, or unmaximised at its own place.
        const auto awayAndBack = [&](int trip, bool maximised) {
            s = AwayAndBack(s, road, trip);
            if (!s) return;
            QVERIFY2(s->isMaximized() == maximised, qPrintable(QString("trip %1").arg(trip)));
            if (!maximised) QCOMPARE(PlaceOf(s), own.place);
        };
        MaximiseAsTheUser(s);
        awayAndBack(1, true);
        if (QTest::currentTestFailed()) return;
        Unmaximised(s, Unmaximise::TitleBarButton, own.place, own.size);
        if (QTest::currentTestFailed()) return;
        awayAndBack(2, false);
        if (QTest::currentTestFailed()) return;
        awayAndBack(3, false);
    }
};

TARMELO_TEST_MAIN(ReturnPlaceTest)
#include "return_place_test.moc"
