#include "platform/window_states.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#ifdef TARMELO_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace tml::platform {

#ifdef TARMELO_HAVE_XCB
namespace {

class DeletedStateAsNone final : public QObject, public QAbstractNativeEventFilter {
public:
    DeletedStateAsNone(QObject* app, xcb_connection_t* connection, xcb_atom_t state)
        : QObject(app), connection_(connection), state_(state) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->state != XCB_PROPERTY_DELETE || notify->atom != state_) return false;
        // A window hidden is withdrawn from the desktop, whose manager then
        // deletes the property too: the window keeps its state for its next
        // showing, which tells the manager that state again.
        const QWidget* window = QWidget::find(WId(notify->window));
        if (!window || !window->isVisible()) return false;
        // The same notice as a new value, to this program alone (it made the
        // window): Qt reads the property again and finds none, no state.
        // An event sent is 32 bytes long, whatever its kind.
        char sent[32] = {};
        xcb_property_notify_event_t asNewValue = *notify;
        asNewValue.response_type = XCB_PROPERTY_NOTIFY;
        asNewValue.state = XCB_PROPERTY_NEW_VALUE;
        std::memcpy(sent, &asNewValue, sizeof asNewValue);
        xcb_send_event(connection_, 0, notify->window, XCB_EVENT_MASK_NO_EVENT, sent);
        xcb_flush(connection_);
        return false;
    }

private:
    xcb_connection_t* connection_;
    xcb_atom_t state_;
};

}  // namespace

void FollowWindowStatesTheDesktopDeletes() {
    static QPointer<QCoreApplication> followedIn;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || followedIn == app) return;
    followedIn = app;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    constexpr char kName[] = "_NET_WM_STATE";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (!atom) return;
    app->installNativeEventFilter(new DeletedStateAsNone(app, connection, atom->atom));
    std::free(atom);
}
#else
void FollowWindowStatesTheDesktopDeletes() {}
#endif

}  // namespace tml::platform
