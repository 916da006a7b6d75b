#include "platform/application.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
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

// The box an event for `receiver` is typed or clicked into, where it takes
// typed text: the receiver itself, or the multi-line box whose viewport
// takes its mouse. Null for anything else, or a box that is read-only.
const QWidget* EditableBoxOf(const QObject* receiver) {
    const QObject* box = receiver;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(receiver->parent());
        area && area->viewport() == receiver)
        box = area;
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->isReadOnly() ? nullptr : line;
    if (const auto* text = qobject_cast<const QTextEdit*>(box)) return text->isReadOnly() ? nullptr : text;
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->isReadOnly() ? nullptr : plain;
    if (const auto* list = qobject_cast<const QComboBox*>(box)) return list->isEditable() ? list : nullptr;
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box)) return spin->isReadOnly() ? nullptr : spin;
    return nullptr;
}

// A paste into a box (the paste key, or the middle button let go where the
// desktop pastes its selection) while the clipboard it pastes from holds
// nothing: no data, or data of no format at all, as a clipboard no program
// owns gives. The multi-line boxes of Qt 6.4 read the first format of such
// data without looking whether there is one, and the program ends; a
// one-line box would put nothing in place of its selected text. Judged
// here, before any box or filter sees the event, so that every box is
// covered, whoever made it and whenever (a screen's, a table's editor, a
// dialog's of Qt's own), with no class of ours to remember to use; the other
// roads to a paste need no guard, since Qt asks first whether the data can
// be inserted (the box's menu offers no Paste, a drop is refused).
bool IsPasteOfNothing(const QObject* receiver, const QEvent* event) {
    QClipboard::Mode mode = QClipboard::Clipboard;
    switch (event->type()) {
        case QEvent::KeyPress:
            if (!static_cast<const QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<const QMouseEvent*>(event)->button() != Qt::MiddleButton) return false;
            if (!QGuiApplication::clipboard()->supportsSelection()) return false;  // the button pastes nothing here
            mode = QClipboard::Selection;
            break;
        default: return false;
    }
    if (!receiver->isWidgetType() || !EditableBoxOf(receiver)) return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return !data || data->formats().isEmpty();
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
    // Nothing to paste: the box keeps its text, and its edit goes on.
    if (IsPasteOfNothing(receiver, event)) {
        event->accept();
        return true;
    }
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
