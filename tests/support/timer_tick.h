#pragma once
// A tick of a screen's timer as the time running out gives it: the timer
// event goes through the program's application object and the screen's
// watch over its timers (a hidden screen's timer waits; a shown screen's
// tick runs as a show path, under the test build's guard), never straight
// into the tick's routine or its timeout signal, which nothing but the
// event loop raises.
#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>
#include <QtTest>

#include "shell/screen.h"

namespace tml::testing {

// One tick of the timer. A stopped timer never ticks: a test that asks for a
// tick of one fails.
inline void Tick(QTimer* timer) {
    QVERIFY2(timer, "no timer to tick");
    QVERIFY2(timer->isActive(), qPrintable("a tick of a stopped timer: " + timer->objectName()));
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// Each active timer of the screen ticks once.
inline void TickTimers(Screen* s) {
    for (QTimer* t : s->findChildren<QTimer*>()) {
        if (!t->isActive()) continue;
        QTimerEvent tick(t->timerId());
        QCoreApplication::sendEvent(t, &tick);
    }
}

}  // namespace tml::testing
