#pragma once
// What the event loop of a real message box runs while the box is up: a
// test sets it as the scripted user's whileShown, so that a command that
// shows a box also meets what posted refreshes, timer ticks and paints do
// meanwhile.
#include <QApplication>
#include <QMouseEvent>

#include "shell/screen.h"
#include "support/timer_tick.h"

namespace tml::testing {

// What was posted (the refresh queued at the end of the command that shows
// the box), a tick of each shown screen's timers and its paint. Not again
// for a box shown meanwhile.
inline void RunWhileABoxIsUp() {
    static bool running = false;
    if (running) return;
    running = true;
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Screen*>(w); s && s->isVisible() && !s->isUnloading()) {
            TickTimers(s);
            s->repaint();
        }
    QCoreApplication::processEvents();
    running = false;
}

// A click of the user on the screen (on no control): a command of its own.
inline void ClickOn(Screen* s) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, s->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, s->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(s, &press);
    QCoreApplication::sendEvent(s, &release);
}

}  // namespace tml::testing
