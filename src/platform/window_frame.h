#pragma once
// The frame a desktop draws round a window's area.
#include <QApplication>
#include <QMargins>
#include <QWidget>
#include <QWindow>

namespace tml::platform {

// As the desktop framed the window, or, before it has, as it framed the
// program's other windows: a window is measured against the display before
// its first frame comes, and measured so it keeps its size and place once
// framed.
inline QMargins FrameMarginsOf(const QWidget& w) {
    const auto margins = [](const QWidget& window) {
        const QWindow* handle = window.windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    };
    if (const QMargins own = margins(w); !own.isNull()) return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &w && other->isVisible() && other->windowType() == Qt::Window)
            if (const QMargins theirs = margins(*other); !theirs.isNull()) return theirs;
    return {};
}

}  // namespace tml::platform
