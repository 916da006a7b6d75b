#pragma once
// The test build's watch over the screens' show paths: a load, a refresh, a
// timer's tick, a Return, a paint that leaves the project (the store but
// what the program keeps across projects) other than it found it fails the
// test it ran in, naming the screen, the path and what changed. Installed by
// the screen tests' main for every test; a test of the watch itself catches
// what it finds instead (CaughtShowPathWrites).
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "model/store.h"
#include "shell/showpath.h"
#include "support/writes_outside.h"

namespace tml::testing {

// Installs the watch; the screen tests' main does so before any test runs.
void WatchShowPaths();

// While one lives, what the watch finds is listed here instead of failing
// the test.
class CaughtShowPathWrites {
public:
    CaughtShowPathWrites();
    ~CaughtShowPathWrites();
    CaughtShowPathWrites(const CaughtShowPathWrites&) = delete;
    CaughtShowPathWrites& operator=(const CaughtShowPathWrites&) = delete;
    const std::vector<std::string>& found() const { return found_; }

private:
    friend class ShowPathGuard;
    std::vector<std::string> found_;
    CaughtShowPathWrites* outer_;
};

// The name of the screen a widget lies on ("" for none).
std::string ScreenNameOf(QObject* receiver);

// Whether an event only shows (a paint, a window placed or sized, a
// layout): one the application runs as a show path.
bool IsLookingEvent(QEvent::Type type);

// The test's application: every event that only shows runs as a show path.
template <class App>
class LookingApplication : public App {
public:
    using App::App;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!IsLookingEvent(event->type())) {
            const CommandEventWatched command(receiver, event->type());
            return App::notify(receiver, event);
        }
        const ShowPath looking(ScreenNameOf(receiver), "paint, move or resize");
        return App::notify(receiver, event);
    }
};

}  // namespace tml::testing
