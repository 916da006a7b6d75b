#include "platform/application.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QWidget>
#include <optional>
#include <string>

#include "model/errortrap.h"
#include "platform/widgets.h"

namespace tml::platform {

namespace {

// "txtLength in frmFelbows": the control the event was for and its window.
std::string PlaceOf(const QObject* receiver) {
    std::string place = receiver->objectName().isEmpty() ? receiver->metaObject()->className()
                                                         : receiver->objectName().toStdString();
    if (const auto* widget = qobject_cast<const QWidget*>(receiver)) {
        const QWidget* window = widget->window();
        if (window && window != widget && !window->objectName().isEmpty())
            place += " in " + window->objectName().toStdString();
    }
    return place;
}

// A box the user types text into: a line edit, a spin box, a text editor or
// an editable list (a table's editor is one of them). A menu is none: it
// picks its item by the letter typed, Alt held or not.
bool TakesTypedText(const QObject* receiver) {
    if (const auto* list = qobject_cast<const QComboBox*>(receiver)) return list->isEditable();
    return qobject_cast<const QLineEdit*>(receiver) || qobject_cast<const QAbstractSpinBox*>(receiver) ||
           qobject_cast<const QTextEdit*>(receiver) || qobject_cast<const QPlainTextEdit*>(receiver);
}

// A key pressed with Alt (without Ctrl: Ctrl+Alt is AltGr, which types
// letters on many keyboards) is a command: an access key of a menu, or a key
// with no command at all. The menus' access keys were matched before the key
// reaches a box; what is left must type nothing into the box with the focus
// (Alt+P, where no menu has P for its key, typed "p" and stored it).
bool IsAltKeyIntoABox(const QObject* receiver, const QEvent* event) {
    if (event->type() != QEvent::KeyPress || !TakesTypedText(receiver)) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key->text().isEmpty();
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::OpensMenuBar(QObject* receiver, QEvent* event) {
    switch (event->type()) {
        case QEvent::Shortcut:  // an access key of a title (Alt+F)
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return qobject_cast<QMenuBar*>(receiver) != nullptr;
        case QEvent::KeyPress: {
            // Alt pressed and let go with no other key between gives the bar
            // the keyboard; any other key in between makes it a combination.
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (!key->isAutoRepeat()) altAlone_ = key->key() == Qt::Key_Alt;
            return false;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->key() != Qt::Key_Alt || key->isAutoRepeat() || !altAlone_) return false;
            altAlone_ = false;
            const auto* widget = qobject_cast<const QWidget*>(receiver);
            return widget && widget->window() && widget->window()->findChild<QMenuBar*>() != nullptr;
        }
        default: return false;
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    if (!judging_ && receiver->isWidgetType() && OpensMenuBar(receiver, event)) {
        const QScopedValueRollback judging(judging_, true);
        bool taken = true;
        RunUnderErrorTrap(PlaceOf(receiver), [&] { taken = CommitEditInProgress(static_cast<QWidget*>(receiver)->window()); });
        if (!taken) return true;
    }
    // A timer's tick is no command of the user's: an error it raises that
    // the user has been told of is not told again on every tick.
    std::optional<RefreshOfScreens> tick;
    if (event->type() == QEvent::Timer) tick.emplace();
    bool done = false;
    if (IsAltKeyIntoABox(receiver, event)) {
        // The same key without its text: the box still sees the key
        // (Alt+Down opens a list), but has nothing to type.
        const auto* key = static_cast<const QKeyEvent*>(event);
        QKeyEvent plain(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                        key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count(), key->device());
        plain.setTimestamp(key->timestamp());
        RunUnderErrorTrap(PlaceOf(receiver), [&] { done = QApplication::notify(receiver, &plain); });
        event->setAccepted(plain.isAccepted());
        return done;
    }
    RunUnderErrorTrap(PlaceOf(receiver), [&] { done = QApplication::notify(receiver, event); });
    return done;
}

}  // namespace tml::platform
