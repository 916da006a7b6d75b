// What a screen shows, read as a user reads it, compiled once.
#include "support/screen_shows.h"

namespace tml::testing {

// Climbs from each menu holding the action to the menus above it, and fails at the first submenu
// whose opening entry is hidden; one such path is enough even if another is open. The action's own
// visibility is not tested here, since Shows marks it " (hidden)". An action in no menu counts as
// reachable.
bool Reachable(const QAction* a) {
    for (const QObject* o : a->associatedObjects()) {
        for (auto* menu = qobject_cast<const QMenu*>(o); menu;) {
            const QAction* opens = menu->menuAction();
            const QMenu* parent = nullptr;
            for (const QObject* p : opens->associatedObjects())
                if (auto* m = qobject_cast<const QMenu*>(p)) parent = m;
            // A menu with no parent menu ends the climb, so a hidden title at the top level does
            // not count.
            if (parent && !opens->isVisible()) return false;
            menu = parent;
        }
    }
    return true;
}

// Gives one text line for each thing shown, sorted at the end so that two lists compare whatever
// order the children were made in.
QStringList Shows(const Screen* s) {
    QStringList lines;
    lines << "caption: " + s->windowTitle();
    for (QWidget* w : s->findChildren<QWidget*>()) {
        // Visibility is taken relative to the screen, so a screen that is itself hidden still
        // lists its contents.
        if (!w->isVisibleTo(s)) continue;
        bool inGrid = false;
        // A grid is described whole by its snapshot, so the widgets inside it are passed over.
        for (QWidget* p = w->parentWidget(); p && p != s; p = p->parentWidget())
            if (qobject_cast<platform::Grid*>(p)) inGrid = true;
        if (inGrid) continue;
        const QString who = (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()) +
                            (w->isEnabled() ? "" : " (greyed)");
        if (auto* grid = qobject_cast<platform::Grid*>(w)) {
            const platform::GridSnapshot shot = grid->Snapshot();
            for (int r = 0; r < static_cast<int>(shot.rows.size()); ++r)
                lines << QString("%1[%2]: %3").arg(who).arg(r).arg(shot.rows[static_cast<std::size_t>(r)].join(" | "));
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            lines << who + ": " + label->text();
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // The edit box inside an editable combo is skipped; the combo's own line carries its
            // text.
            if (!qobject_cast<QComboBox*>(box->parentWidget())) lines << who + ": " + box->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
            // A combo cboX holding A and B with B chosen gives "cboX: B of A / B".
            lines << who + ": " + combo->currentText() + " of " + items.join(" / ");
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) lines << QString("%1(%2): %3").arg(who).arg(i).arg(list->item(i)->text());
        } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
            lines << who + ": " + text->toPlainText();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            lines << who + ": " + plain->toPlainText();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            lines << who + ": " + button->text() + (button->isChecked() ? " [x]" : "");
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            lines << who + ": " + group->title();
        } else if (auto* canvas = qobject_cast<platform::Canvas*>(w)) {
            QStringList texts;
            for (QGraphicsItem* item : canvas->scene()->items()) {
                if (!item->isVisible()) continue;
                if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << t->text();
                if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) texts << t->toPlainText();
            }
            // Scene items come in stacking order, which must not count as a difference.
            texts.sort();
            lines << who + " draws: " + texts.join(" / ");
        }
    }
    for (QAction* a : s->findChildren<QAction*>()) {
        if (a->objectName() == "mnuReturnToPreviousForm" || a->isSeparator() || a->objectName().isEmpty()) continue;
        if (!Reachable(a)) continue;
        lines << QString("item %1: %2%3%4%5")
                     .arg(a->objectName(), a->text(), a->isVisible() ? "" : " (hidden)",
                          a->isEnabled() ? "" : " (greyed)", a->isChecked() ? " [x]" : "");
    }
    lines.sort();
    return lines;
}

// Compares by content, not position or count: a line present in both lists is not reported however
// often each holds it. Empty when nothing differs.
QString Differences(const QStringList& now, const QStringList& fresh) {
    QStringList out;
    for (const QString& l : now)
        if (!fresh.contains(l)) out << "  shown:  " + l;
    for (const QString& l : fresh)
        if (!now.contains(l)) out << "  fresh:  " + l;
    return out.join("\n");
}

// Help is reached through the first visible entry of its menu other than mnuAbout; for frmBegin
// nothing is done.
void SwitchFromNavigation(Screen* nav, const std::string& name) {
    if (name == "frmHelp") {
        for (QAction* a : menus::Menu(*nav, "mnuHelp")->actions())
            if (a->isVisible() && !a->isSeparator() && a->objectName() != "mnuAbout") {
                a->trigger();
                return;
            }
    } else if (name != "frmBegin") {
        SwitchForms(nav, name);
    }
}

QStringList FreshShows(const std::string& name) {
    const auto model = SnapshotStore();
    Reg().UnloadAll();
    FlushUnloads();
    Screen* nav = ShowAsRunning("frmBegin");
    // Restored only after frmBegin is up, so that anything its loading changed in the store is
    // undone before the named screen loads.
    RestoreStore(*model);
    if (name != "frmBegin") SwitchForms(nav, name);
    // Delivers queued events first, so that updates posted during loading are in what is read.
    QCoreApplication::sendPostedEvents();
    return Shows(Reg().Find(name));
}

// Unlike FreshShows, the store is restored before any screen is shown, and the caller's function
// decides how the screen is reached.
QStringList FreshlyShown(const std::string& name, const std::function<Screen*()>& show) {
    const auto model = SnapshotStore();
    Reg().UnloadAll();
    FlushUnloads();
    RestoreStore(*model);
    Screen* s = show();
    QCoreApplication::sendPostedEvents();
    // A null or different screen yields a single telling line, which then turns up in Differences.
    return s && s->name() == name ? Shows(s) : QStringList{"no screen " + QString::fromStdString(name)};
}

}  // namespace tml::testing
