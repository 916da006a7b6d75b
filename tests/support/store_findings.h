#pragma once
// The tests' side of the store's check (model/consistency.h).
#include <string>
#include <vector>

#include "model/consistency.h"

namespace tml::testing {

// What the check found, a line each ("" where it found nothing): compared
// whole, a test names every finding it did not expect.
inline std::string FindingsText(const std::vector<std::string>& found) {
    std::string text;
    for (const std::string& line : found) text += line + "\n";
    return text;
}

// While one lives, no store's check runs around a recompute. A fixture that
// links a few ducts by hand, as its tests need them rather than as the
// program's commands leave a tree (part of the fan chain, no list of
// devices, no active duct), holds one: the check is of what the program
// leaves, and such a store was never the program's.
class StoreCheckOff {
public:
    StoreCheckOff() : before_(InstallStoreCheckWatch(nullptr)) {}
    ~StoreCheckOff() { InstallStoreCheckWatch(before_); }
    StoreCheckOff(const StoreCheckOff&) = delete;
    StoreCheckOff& operator=(const StoreCheckOff&) = delete;

private:
    StoreCheckWatch before_;
};

}  // namespace tml::testing
