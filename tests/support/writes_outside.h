#pragma once
// The test build's watch over the writers of the project
// (model/projectwriter.h): what a command of the user's (an event the
// application runs that only shows nothing) writes into the project outside
// the door of an edit, the recompute and the File commands fails the test
// that took the road, unless the road is one named as left outside
// (roads_left_outside.inc, each with why). Where the environment names a
// file (TARMELO_WRITES_OUTSIDE), every such write is listed there instead, a
// line each: the screen, the control the event was for, the event, the
// first member written and the test.
#include <QEvent>
#include <QObject>

namespace tml::testing {

// Installs the watch; the screen tests' main does so before any test runs.
void WatchWritesOutside();

// One event the application runs, from its start to its end.
class CommandEventWatched {
public:
    CommandEventWatched(QObject* receiver, QEvent::Type type);
    ~CommandEventWatched();
    CommandEventWatched(const CommandEventWatched&) = delete;
    CommandEventWatched& operator=(const CommandEventWatched&) = delete;

private:
    bool watched_;
};

}  // namespace tml::testing
