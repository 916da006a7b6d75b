#include "support/show_path_guard.h"

#include <QTest>
#include <cstdio>

#include "model/programsown.h"
#include "shell/screen.h"
#include "support/store_difference.h"

namespace tml::testing {

namespace {
CaughtShowPathWrites* caught = nullptr;
}  // namespace

CaughtShowPathWrites::CaughtShowPathWrites() : outer_(caught) { caught = this; }
CaughtShowPathWrites::~CaughtShowPathWrites() { caught = outer_; }

class ShowPathGuard final : public ShowPathWatch {
public:
    void Begin(const std::string& screen, const char* path, bool activeDuct) override {
        open_.push_back({screen, path, activeDuct, SnapshotStore()});
    }

    void End() override {
        if (open_.empty()) return;
        const Open path = std::move(open_.back());
        open_.pop_back();
        const std::unique_ptr<Store> now = SnapshotStore();
        TakeProgramsOwn(*now, *path.before);
        if (path.activeDuct) now->CurrentId = path.before->CurrentId;
        if (*now == *path.before) return;
        const std::vector<std::string> changed = StoreDifferences(*path.before, *now);
        const std::string message = "a show path wrote into the project: " +
                                    (path.screen.empty() ? std::string("(no screen)") : path.screen) + ", " +
                                    path.path + ", " + (changed.empty() ? std::string("?") : changed.front()) +
                                    " (before / after)";
        if (caught) {
            caught->found_.push_back(message);
            return;
        }
        if (QTest::currentTestFunction() && !QTest::currentTestFailed())
            QTest::qFail(message.c_str(), __FILE__, __LINE__);
        else if (!QTest::currentTestFunction())
            std::fprintf(stderr, "FAIL! %s\n", message.c_str());
    }

private:
    struct Open {
        std::string screen;
        const char* path;
        bool activeDuct;
        std::unique_ptr<Store> before;
    };
    std::vector<Open> open_;
};

void WatchShowPaths() {
    static ShowPathGuard guard;
    InstallShowPathWatch(&guard);
}

std::string ScreenNameOf(QObject* receiver) {
    if (!receiver || !receiver->isWidgetType()) return {};
    if (auto* s = qobject_cast<Screen*>(static_cast<QWidget*>(receiver)->window())) return s->name();
    return {};
}

bool IsLookingEvent(QEvent::Type type) {
    switch (type) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::LayoutRequest:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::ShowToParent:
        case QEvent::Hide:
        case QEvent::HideToParent:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange: return true;
        default: return false;
    }
}

}  // namespace tml::testing
