#include "support/writes_outside.h"

#include <QMetaEnum>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/programsown.h"
#include "model/projectwriter.h"
#include "model/store.h"
#include "support/show_path_guard.h"
#include "support/store_difference.h"

namespace tml::testing {

namespace {

// The roads still let write outside the writers, each with why: a screen
// and a control (its index dropped), "" for any.
struct RoadLeftOutside {
    const char* screen;
    const char* control;
    const char* why;
};
const std::vector<RoadLeftOutside> kRoadsLeftOutside = {
#include "support/roads_left_outside.inc"
};

std::string WithoutIndex(const std::string& control) {
    const std::size_t open = control.find('(');
    return open == std::string::npos ? control : control.substr(0, open);
}

bool LeftOutside(const std::string& screen, const std::string& control) {
    for (const RoadLeftOutside& road : kRoadsLeftOutside)
        if (screen == road.screen && (*road.control == '\0' || WithoutIndex(control) == road.control)) return true;
    return false;
}

class WritesOutside final : public ProjectWriteWatch {
public:
    // out: the file every write outside is listed in; nullptr: such a
    // write fails the test, unless its road is one left outside.
    explicit WritesOutside(std::FILE* out) : out_(out) {}

    void EventBegins(QObject* receiver, QEvent::Type type) {
        if (events_++ > 0) return;
        seen_ = SnapshotStore();
        screen_ = ScreenNameOf(receiver);
        control_ = receiver ? receiver->objectName().toStdString() : std::string();
        if (control_.empty() && receiver) control_ = receiver->metaObject()->className();
        event_ = QMetaEnum::fromType<QEvent::Type>().valueToKey(type) ? QMetaEnum::fromType<QEvent::Type>().valueToKey(type)
                                                                        : std::to_string(static_cast<int>(type));
    }
    void EventEnds() {
        if (--events_ > 0) return;
        if (writers_ == 0) Compare("at the end of the event");
        seen_.reset();
    }

    void Begin(Writer) override {
        if (writers_++ == 0 && events_ > 0) Compare("before a writer");
    }
    void End() override {
        if (--writers_ == 0 && events_ > 0) seen_ = SnapshotStore();
    }

private:
    void Compare(const char* when) {
        if (!seen_) return;
        std::unique_ptr<Store> now = SnapshotStore();
        TakeProgramsOwn(*now, *seen_);
        now->CurrentId = seen_->CurrentId;  // the active duct chosen
        if (!(*now == *seen_)) {
            const std::vector<std::string> changed = StoreDifferences(*seen_, *now);
            const char* test = QTest::currentTestFunction();
            const std::string member = changed.empty() ? "?" : changed.front();
            if (out_) {
                std::fprintf(out_, "%s\t%s\t%s\t%s\t%s\t%s\n", screen_.c_str(), control_.c_str(), event_.c_str(),
                             when, member.c_str(), test ? test : "");
                std::fflush(out_);
            } else if (!LeftOutside(screen_, control_)) {
                const std::string message = "A command wrote into the project outside the door (" + screen_ + " " +
                                            control_ + " " + event_ + ", " + when + "): " + member;
                QTest::qFail(message.c_str(), __FILE__, __LINE__);
            }
        }
        seen_ = SnapshotStore();
    }

    std::FILE* out_;
    int events_ = 0;
    int writers_ = 0;
    std::unique_ptr<Store> seen_;
    std::string screen_, control_, event_;
};

WritesOutside* watch = nullptr;

// The events a user's command arrives in, and the queued calls and timers
// that finish one; a move of the mouse, a repaint or a layout is none, and
// snapshotting the store for each of them would make the watch too slow to
// run on every test.
bool IsCommandEvent(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Close:
        case QEvent::MetaCall:
        case QEvent::Timer:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::ContextMenu: return true;
        default: return false;
    }
}

}  // namespace

void WatchWritesOutside() {
    if (watch) return;
    const QByteArray file = qgetenv("TARMELO_WRITES_OUTSIDE");
    std::FILE* out = nullptr;
    if (!file.isEmpty() && !(out = std::fopen(file.constData(), "a"))) return;
    watch = new WritesOutside(out);
    InstallProjectWriteWatch(watch);
}

CommandEventWatched::CommandEventWatched(QObject* receiver, QEvent::Type type)
    : watched_(watch && IsCommandEvent(type)) {
    if (watched_) watch->EventBegins(receiver, type);
}

CommandEventWatched::~CommandEventWatched() {
    if (watched_) watch->EventEnds();
}

}  // namespace tml::testing
