/*
 * Registers itself as the navigator while it lives and appends each requested switch in call
 * order, so a test can compare the whole sequence.
 */
#pragma once
// Records the screen switches the core asks for, for core tests.
#include <string>
#include <vector>

#include "model/navigator.h"

namespace tml::testing {

struct Switch {
    std::string from;
    std::string to;
    bool operator==(const Switch&) const = default;
};

class FakeNavigator final : public Navigator {
public:
    FakeNavigator() { InstallNavigator(this); }
    // Null goes in, not an earlier navigator, so two fakes must not overlap.
    ~FakeNavigator() override { InstallNavigator(nullptr); }
    FakeNavigator(const FakeNavigator&) = delete;
    FakeNavigator& operator=(const FakeNavigator&) = delete;

    std::vector<Switch> switches;

    void SwitchForms(const std::string& fromScreen, const std::string& toScreen) override {
        switches.push_back({fromScreen, toScreen});
    }
};

}  // namespace tml::testing
