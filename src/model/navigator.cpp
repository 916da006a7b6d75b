/*
 * Passes screen switches to the navigator installed at the time of the call, or drops them while
 * there is none.
 */
#include "model/navigator.h"

namespace tml {

namespace {

class NoNavigator final : public Navigator {
public:
    void SwitchForms(const std::string&, const std::string&) override {}
};

NoNavigator none;
Navigator* installed = nullptr;

}  // namespace

Navigator& Nav() { return installed ? *installed : none; }

// Install nullptr or another navigator before destroying this one, or Nav() returns a dangling
// reference.
void InstallNavigator(Navigator* navigator) { installed = navigator; }

void SwitchForms(const std::string& fromScreen, const std::string& toScreen) {
    Nav().SwitchForms(fromScreen, toScreen);
}

}  // namespace tml
