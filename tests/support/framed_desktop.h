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
#include <utility>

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

// Waits until the window is framed and the window manager has had its last
// word on its place (a framed window it moved to keep the frame's corner
// where asked): round trips to the display leave its area and its frame as
// they were. At once where no window manager frames windows; false when no
// frame came.
inline bool SettledOnDesktop(const QWidget* w) {
    if (!FramedDesktop()) return true;
    if (!QTest::qWaitFor([w] { return Framed(w); }, 10000)) return false;
    const auto place = [w] { return std::pair(w->geometry(), FrameOf(w)); };
    auto before = place();
    for (int same = 0; same < 2;) {
        QGuiApplication::sync();
        QTest::qWait(10);
        const auto now = place();
        same = now == before ? same + 1 : 0;
        before = now;
    }
    return true;
}

// Clicks the title bar's maximise button, which maximises the window or
// gives it back its own size: the window manager does it, and the program
// learns of it afterwards. False where no window manager frames windows.
bool ClickTitleBarMaximise(QWidget* w);

}  // namespace tml::testing
