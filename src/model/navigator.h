#pragma once
// How the core asks for another screen: by the screen's name ("frmFan",
// "frmQuickInput", ...). The shell installs the implementation that creates,
// shows and unloads the windows; without one, a request does nothing.
#include <string>

namespace tml {

// The name that stands for "the screen last left" in a switch.
inline constexpr const char* kPreviousForm = "frmPreviousForm";

class Navigator {
public:
    virtual ~Navigator() = default;
    // Brings screen `toScreen` to the front, leaving screen `fromScreen`;
    // kPreviousForm as `toScreen` returns to the screen last left.
    virtual void SwitchForms(const std::string& fromScreen, const std::string& toScreen) = 0;
};

// The installed navigator; never null.
Navigator& Nav();
// Installs a navigator (not owned); nullptr restores the one that does nothing.
void InstallNavigator(Navigator* navigator);

// Shortcut for Nav().SwitchForms.
void SwitchForms(const std::string& fromScreen, const std::string& toScreen);

}  // namespace tml
