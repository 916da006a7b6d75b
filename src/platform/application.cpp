#include "platform/application.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QScopedValueRollback>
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
    RunUnderErrorTrap(PlaceOf(receiver), [&] { done = QApplication::notify(receiver, event); });
    return done;
}

}  // namespace tml::platform
