/*
 * A ShowPath keeps the watch installed when it was built, so its Begin and End reach the same one.
 */
#include "shell/showpath.h"

namespace tml {

namespace {
ShowPathWatch* installed = nullptr;
}  // namespace

void InstallShowPathWatch(ShowPathWatch* watch) { installed = watch; }

ShowPath::ShowPath(const std::string& screen, const char* path, bool activeDuct) : watch_(installed) {
    if (watch_) watch_->Begin(screen, path, activeDuct);
}

ShowPath::~ShowPath() {
    if (watch_) watch_->End();
}

}  // namespace tml
