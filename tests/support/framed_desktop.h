#pragma once
// The screen tests that look at where windows stand run offscreen, where
// every window has its frame from the moment it exists, and on an X11
// display with a window manager (TARMELO_FRAMED_DESKTOP set), which frames a
// window only once it is shown and has the last word on its place.
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <optional>

namespace tml::testing {

inline bool FramedDesktop() { return qEnvironmentVariableIsSet("TARMELO_FRAMED_DESKTOP"); }

// A window's frame as the platform knows it now: the widget keeps the frame
// it knew last.
inline QRect FrameOf(const QWidget* w) {
    const QWindow* h = w->windowHandle();
    return h ? h->frameGeometry() : w->frameGeometry();
}

// Framed by the window manager: a title bar and a border round the window's
// area (a maximised window keeps its title bar and may lose its borders).
inline bool Framed(const QWidget* w) {
    const QMargins m = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    return m.top() > 0 && (m.left() > 0 || w->isMaximized());
}

// Where the display has the window now: the corner of its own area and the
// frame round it, as the user sees them. Qt's places are its requests and
// the window manager's answers as they reached it: under load a manager
// answers late, and an answer to an older request can reach the program
// after a newer request, so the widget, the platform window and the display
// may each hold another place for a while. Nothing where the platform is no
// X11 display.
struct OnDisplay {
    QPoint area;
    QPoint frame;
    bool viewable = false;   // mapped by the window manager, framed
    bool maximised = false;  // in the state the window manager keeps of it
    bool operator==(const OnDisplay&) const = default;
};
std::optional<OnDisplay> AsTheDisplayHasIt(const QWidget* w);

// Waits until the window is framed, shown by the window manager, and the
// manager has had its last word on its place and state: the program's
// places of the window (its widget's, its platform window's, its frame's)
// are those the display holds, the window is maximised on the display as
// the program holds it, and both stay so over round trips. A manager
// places a window shown maximised, or given back its size, in steps, and
// tells its state as it goes: on a busy machine it may stop between steps
// for longer than the round trips take. At once where no window
// manager frames windows; false when that does not come within 30 s.
bool SettledOnDesktop(const QWidget* w);

// Puts the window's frame corner at `corner` and waits until it settles
// there, asking again while the window manager puts it elsewhere (a request
// made while the manager was still placing the window just shown is lost).
// Offscreen, moved at once. False when it does not stand there within 30 s.
bool PlaceFrameAt(QWidget* w, QPoint corner);

// Clicks the title bar's maximise button, which maximises the window or
// gives it back its own size: the window manager does it, and the program
// learns of it afterwards. False where no window manager frames windows.
bool ClickTitleBarMaximise(QWidget* w);

}  // namespace tml::testing
