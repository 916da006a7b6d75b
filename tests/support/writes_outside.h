#pragma once
// The test build's watch over the writers of the project
// (model/projectwriter.h): what a command of the user's (an event the
// application runs that only shows nothing) writes into the project outside
// the entry of an edit, the recompute and the File commands. Where the
// environment names a file (TARMELO_WRITES_OUTSIDE), each such write is
// listed there, a line each: the screen, the control the event was for, the
// event, the first member written and the test; elsewhere the watch is off
// and costs nothing.
#include <QEvent>
#include <QObject>

namespace tml::testing {

// Installs the watch where the environment asks for it; the screen tests'
// main does so before any test runs.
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
