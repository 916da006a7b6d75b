#pragma once
// A screen's show paths (its load, its refreshes, its timers, its Return and
// leaving, paints and scrolls, the active duct chosen) read the model and
// draw; they write nothing of the project. The framework runs each of them
// inside a ShowPath. The program installs no watch, and a ShowPath then costs
// nothing; the test build installs one that fails the test whose show path
// changed the project, naming the screen, the path and what changed.
#include <string>

namespace tml {

// Told of every show path as it begins and ends; paths nest (a switch loads
// its target, a load refreshes).
class ShowPathWatch {
public:
    virtual ~ShowPathWatch() = default;
    // `activeDuct`: the path is the choice of the active duct, which may
    // change CurrentId and nothing else.
    virtual void Begin(const std::string& screen, const char* path, bool activeDuct) = 0;
    virtual void End() = 0;
};

// nullptr: no watch (the program).
void InstallShowPathWatch(ShowPathWatch* watch);

class ShowPath {
public:
    ShowPath(const std::string& screen, const char* path, bool activeDuct = false);
    ~ShowPath();
    ShowPath(const ShowPath&) = delete;
    ShowPath& operator=(const ShowPath&) = delete;

private:
    ShowPathWatch* watch_;
};

}  // namespace tml
