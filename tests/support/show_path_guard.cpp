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
    // Only the outermost path copies the store: what a path nested in it
    // writes is a write of the outer path too, found at its end, so a nested
    // path (a paint inside a load) checks no more than the active duct its
    // outer path may change and it may not. Copying the store at every
    // paint and move of every widget made the walks of the screens several
    // times slower.
    // The copy the last outermost path ended with stands for the store as
    // long as the store equals it (most paths write nothing at all): a
    // comparison costs less than a copy.
    void Begin(const std::string& screen, const char* path, bool activeDuct) override {
        Open open{screen, path, activeDuct, g.CurrentId, nullptr};
        if (open_.empty()) open.before = (lastSeen_ && *lastSeen_ == g) ? std::move(lastSeen_) : SnapshotStore();
        open_.push_back(std::move(open));
    }

    void End() override {
        if (open_.empty()) return;
        Open path = std::move(open_.back());
        open_.pop_back();
        if (!path.before) {
            if (!path.activeDuct && g.CurrentId != path.currentId)
                Fail(path, "CurrentId: " + std::to_string(path.currentId) + " / " + std::to_string(g.CurrentId));
            return;
        }
        if (*path.before == g) {
            lastSeen_ = std::move(path.before);
            return;
        }
        lastSeen_.reset();
        const std::unique_ptr<Store> now = SnapshotStore();
        TakeProgramsOwn(*now, *path.before);
        if (path.activeDuct) now->CurrentId = path.before->CurrentId;
        if (*now == *path.before) return;
        const std::vector<std::string> changed = StoreDifferences(*path.before, *now);
        Fail(path, changed.empty() ? std::string("?") : changed.front());
    }

private:
    struct Open {
        std::string screen;
        const char* path;
        bool activeDuct;
        Int currentId;
        std::unique_ptr<Store> before;  // the outermost path's alone
    };

    static void Fail(const Open& path, const std::string& changed) {
        const std::string message = "a show path wrote into the project: " +
                                    (path.screen.empty() ? std::string("(no screen)") : path.screen) + ", " +
                                    path.path + ", " + changed + " (before / after)";
        if (caught) {
            caught->found_.push_back(message);
            return;
        }
        if (QTest::currentTestFunction() && !QTest::currentTestFailed())
            QTest::qFail(message.c_str(), __FILE__, __LINE__);
        else if (!QTest::currentTestFunction())
            std::fprintf(stderr, "FAIL! %s\n", message.c_str());
    }

    std::vector<Open> open_;
    std::unique_ptr<Store> lastSeen_;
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
