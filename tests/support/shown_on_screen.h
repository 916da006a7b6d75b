#pragma once
// Everything a screen shows a user, one line per thing, and what a fresh
// load of the same screen shows on the model as it is now: a screen kept
// loaded while values changed elsewhere is compared with it.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>
#include <string>

#include "model/store.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "shell/screen.h"
#include "support/shell_fixture.h"

namespace tml::testing {

// The screen's caption, every visible control's text (a greyed one said
// so), every table's cells, the texts drawn on its canvas and its menu
// items, sorted; the Return item, which names the screen the user came
// from, aside.
inline QStringList ShownOnScreen(const Screen* s) {
    QStringList lines;
    lines << "caption: " + s->windowTitle();
    for (QWidget* w : s->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(s)) continue;
        bool inGrid = false;
        for (QWidget* p = w->parentWidget(); p && p != s; p = p->parentWidget())
            if (qobject_cast<platform::Grid*>(p)) inGrid = true;
        if (inGrid) continue;
        const QString who = (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()) +
                            (w->isEnabled() ? "" : " (greyed)");
        if (auto* grid = qobject_cast<platform::Grid*>(w)) {
            const platform::GridSnapshot shot = grid->Snapshot();
            for (std::size_t r = 0; r < shot.rows.size(); ++r)
                lines << QString("%1[%2]: %3").arg(who).arg(r).arg(shot.rows[r].join(" | "));
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            lines << who + ": " + label->text();
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(box->parentWidget())) lines << who + ": " + box->text();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            lines << who + ": " + plain->toPlainText();
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) lines << QString("%1(%2): %3").arg(who).arg(i).arg(list->item(i)->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            lines << who + ": " + button->text() + (button->isChecked() ? " [x]" : "");
        } else if (auto* canvas = qobject_cast<platform::Canvas*>(w)) {
            QStringList texts;
            for (QGraphicsItem* item : canvas->scene()->items()) {
                if (!item->isVisible()) continue;
                if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << t->text();
                if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) texts << t->toPlainText();
            }
            texts.sort();
            lines << who + " draws: " + texts.join(" / ");
        }
    }
    for (QAction* a : s->findChildren<QAction*>()) {
        if (a->objectName() == "mnuReturnToPreviousForm" || a->isSeparator() || a->objectName().isEmpty()) continue;
        lines << QString("item %1: %2%3%4%5")
                     .arg(a->objectName(), a->text(), a->isVisible() ? "" : " (hidden)",
                          a->isEnabled() ? "" : " (greyed)", a->isChecked() ? " [x]" : "");
    }
    lines.sort();
    return lines;
}

// The lines of `now` that `fresh` shows otherwise, both ways; empty when
// the two agree.
inline QString ShownDifferences(const QStringList& now, const QStringList& fresh) {
    QStringList out;
    for (const QString& l : now)
        if (!fresh.contains(l)) out << "  shown:  " + l;
    for (const QString& l : fresh)
        if (!now.contains(l)) out << "  fresh:  " + l;
    return out.join("\n");
}

// What the screen shows when it is loaded afresh on the model as it is now
// (every window unloaded first), as `show` brings it up; the model the
// fresh load leaves stays.
inline QStringList FreshlyShown(const std::string& name, const std::function<Screen*()>& show) {
    const auto model = SnapshotStore();
    ScreenRegistry::instance().UnloadAll();
    FlushUnloads();
    RestoreStore(*model);
    Screen* s = show();
    QCoreApplication::sendPostedEvents();
    return s && s->name() == name ? ShownOnScreen(s) : QStringList{"no screen " + QString::fromStdString(name)};
}

}  // namespace tml::testing
