#include "files/recent.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "model/store.h"

namespace tml {

Flag FnFileExists(const std::string& path) {
    if (path.empty()) return kFalse;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? kTrue : kFalse;
}

void UpdateRecentFiles() {
    for (int i = 0; i <= 2; ++i)
        if (!FnFileExists(g.RecentFiles[i])) g.RecentFiles[i].clear();

    const std::string& current = g.CurrentFileName;
    if (current.empty() || current == kUnsavedFileName) return;

    // The current file goes in front; the others keep their order behind it.
    // A file already on the list moves up rather than appearing twice, and
    // no other entry is lost for it.
    std::vector<std::string> order{current};
    for (int i = 0; i <= 2; ++i) {
        const std::string& entry = g.RecentFiles[i];
        if (!entry.empty() && entry != current) order.push_back(entry);
    }
    for (int i = 0; i <= 2; ++i)
        g.RecentFiles[i] = i < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(i)] : "";
}

}  // namespace tml
