#include "support/framed_desktop.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef TARMELO_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace tml::testing {

#ifdef TARMELO_HAVE_XCB
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyOf = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    ReplyOf<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Maximised both ways in the state the window manager keeps in the
// window's property; a manager that ends every state deletes it.
bool MaximisedOnDisplay(xcb_connection_t* c, xcb_window_t window) {
    static const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    static const xcb_atom_t vertically = Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    static const xcb_atom_t horizontally = Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    ReplyOf<xcb_get_property_reply_t> states(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!states || states->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(states.get()));
    const int count = xcb_get_property_value_length(states.get()) / int(sizeof(xcb_atom_t));
    const auto has = [&](xcb_atom_t wanted) { return std::find(atoms, atoms + count, wanted) != atoms + count; };
    return has(vertically) && has(horizontally);
}

}  // namespace

std::optional<OnDisplay> AsTheDisplayHasIt(const QWidget* w) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w->internalWinId()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const auto window = xcb_window_t(w->internalWinId());
    ReplyOf<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree) return std::nullopt;
    const xcb_window_t root = tree->root;
    ReplyOf<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    ReplyOf<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!at || !attributes) return std::nullopt;
    // The frame is the window's ancestor that stands on the root window: the
    // window itself where no window manager has framed it.
    xcb_window_t frame = window;
    for (xcb_window_t parent = tree->parent; parent != root && parent != XCB_NONE; parent = tree->parent) {
        frame = parent;
        tree.reset(xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr));
        if (!tree) return std::nullopt;
    }
    ReplyOf<xcb_get_geometry_reply_t> outer(xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr));
    if (!outer) return std::nullopt;
    return OnDisplay{QPoint(at->dst_x, at->dst_y), QPoint(outer->x, outer->y),
                     attributes->map_state == XCB_MAP_STATE_VIEWABLE, MaximisedOnDisplay(c, window)};
}
#else
std::optional<OnDisplay> AsTheDisplayHasIt(const QWidget*) { return std::nullopt; }
#endif

namespace {

// A window maximised fills the display's room from its corner: one the
// window manager has not yet got to stands where it stood before.
bool MaximisedInPlace(const QWidget* w, const OnDisplay& shown) {
    const QScreen* display = w->screen();
    return display && shown.frame == display->availableGeometry().topLeft();
}

// The program holds the place and state the display holds, the window
// framed and shown.
bool HeldAsOnDisplay(const QWidget* w, const std::optional<OnDisplay>& shown) {
    const QWindow* h = w->windowHandle();
    return h && shown && shown->viewable && Framed(w) && w->geometry().topLeft() == shown->area &&
           h->geometry().topLeft() == shown->area && FrameOf(w).topLeft() == shown->frame &&
           shown->maximised == w->isMaximized() && (!w->isMaximized() || MaximisedInPlace(w, *shown));
}

constexpr int kWindowManagerAnswers = 30000;  // ms: a manager on a busy machine takes its time

}  // namespace

bool SettledOnDesktop(const QWidget* w) {
    if (!FramedDesktop()) return true;
    QElapsedTimer waited;
    waited.start();
    std::optional<OnDisplay> before;
    for (int same = 0; same < 2 && waited.elapsed() < kWindowManagerAnswers;) {
        QGuiApplication::sync();
        QTest::qWait(10);
        const std::optional<OnDisplay> now = AsTheDisplayHasIt(w);
        same = HeldAsOnDisplay(w, now) && now == before ? same + 1 : 0;
        before = now;
        if (same == 2) return true;
    }
    return false;
}

bool PlaceFrameAt(QWidget* w, QPoint corner) {
    if (!FramedDesktop()) {
        w->move(corner);
        return true;
    }
    // By the platform window: the widget's move() asks nothing where the
    // widget already holds that place, though the display has another.
    const auto ask = [w, corner] { w->windowHandle()->setFramePosition(corner); };
    ask();
    QElapsedTimer waited, sinceAsked;
    waited.start();
    sinceAsked.start();
    while (waited.elapsed() < kWindowManagerAnswers) {
        const std::optional<OnDisplay> shown = AsTheDisplayHasIt(w);
        if (shown && shown->frame == corner && SettledOnDesktop(w)) {
            const std::optional<OnDisplay> settled = AsTheDisplayHasIt(w);
            if (settled && settled->frame == corner) return true;
        }
        // Asked again now and then, not at every look: a busy manager
        // answers each request in turn.
        if (sinceAsked.elapsed() > 500) {
            ask();
            sinceAsked.restart();
        }
        QGuiApplication::sync();
        QTest::qWait(10);
    }
    return false;
}

bool ClickTitleBarMaximise(QWidget* w) {
    if (!FramedDesktop() || !w->windowHandle()) return false;
    // The button stands second from the right of the title bar, as both
    // window managers the tests run under draw it with their own themes:
    // 26 pixels in from the frame's right edge, 10 down from its top.
    const QRect frame = FrameOf(w);
    const QPoint button(frame.x() + frame.width() - 26, frame.y() + 10);
    // A real click of the pointer on the desktop: the window manager, not
    // the program, receives it.
    QProcess click;
    click.start("xdotool", {"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "1"});
    return click.waitForFinished(30000) && click.exitStatus() == QProcess::NormalExit && click.exitCode() == 0;
}

}  // namespace tml::testing
