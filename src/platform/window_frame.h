#pragma once
// The frame a desktop draws round a window's area.
#include <QApplication>
#include <QMargins>
#include <QWidget>
#include <QWindow>

namespace tml::platform {

// A maximised (or minimised) window is sized and placed by the desktop;
// a size or place set meanwhile would be its next normal one.
inline bool SizedByTheDesktop(const QWidget& w) {
    return w.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

// The frame the desktop last drew round one of the program's windows that
// was neither maximised nor minimised: a window manager frames every such
// window of the program alike.
inline QMargins& LastOrdinaryFrame() {
    static QMargins frame;
    return frame;
}

// As the desktop framed the window, or, before it has, as it framed the
// program's other windows: a window is measured against the display before
// its first frame comes, and measured so it keeps its size and place once
// framed. A maximised window's frame is no measure (the desktop may take
// its border off): the frame of an ordinary window, shown now or last
// seen, comes first.
inline QMargins FrameMarginsOf(const QWidget& w) {
    const auto margins = [](const QWidget& window) {
        const QWindow* handle = window.windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    };
    if (const QMargins own = margins(w); !own.isNull()) {
        if (!SizedByTheDesktop(w)) LastOrdinaryFrame() = own;
        return own;
    }
    QMargins borrowed;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &w && other->isVisible() && other->windowType() == Qt::Window)
            if (const QMargins theirs = margins(*other); !theirs.isNull()) {
                if (!SizedByTheDesktop(*other)) {
                    LastOrdinaryFrame() = theirs;
                    return theirs;
                }
                if (borrowed.isNull()) borrowed = theirs;
            }
    if (!LastOrdinaryFrame().isNull()) return LastOrdinaryFrame();
    return borrowed;
}

}  // namespace tml::platform
