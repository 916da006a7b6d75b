#include "platform/application.h"

#include <QWidget>
#include <string>

#include "model/errortrap.h"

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

bool Application::notify(QObject* receiver, QEvent* event) {
    bool done = false;
    RunUnderErrorTrap(PlaceOf(receiver), [&] { done = QApplication::notify(receiver, event); });
    return done;
}

}  // namespace tml::platform
