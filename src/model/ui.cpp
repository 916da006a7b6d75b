/*
 * Passes the core's message boxes, questions and beeps to whichever interface is installed, or
 * else to a silent one that answers at once.
 */
#include "model/ui.h"

namespace tml {

namespace {

class SilentUi final : public UserInterface {
public:
    int MsgBox(const std::string&, int style, const std::string&) override {
        // The low three bits hold the button set; icon and default-button values are multiples of
        // 16 and drop out: vbYesNo + vbQuestion is 36, and 36 & 7 gives 4.
        switch (style & 7) {
            case vbYesNo:
            case vbYesNoCancel: return vbYes;
            case vbRetryCancel: return vbRetry;
            case vbAbortRetryIgnore: return vbIgnore;
            default: return vbOK;
        }
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
    void Beep() override {}
    std::string ChooseOpenFile(const FileDialogRequest&) override { return ""; }
    std::string ChooseSaveFile(const FileDialogRequest&) override { return ""; }
};

SilentUi silent;
// Must outlive its installation: install nullptr before destroying the object.
UserInterface* installed = nullptr;

}  // namespace

// Chosen anew on each call, so a reference kept across InstallUserInterface still names the
// earlier interface.
UserInterface& UI() { return installed ? *installed : silent; }

void InstallUserInterface(UserInterface* ui) { installed = ui; }

int MsgBox(const std::string& prompt, int style, const std::string& title) {
    return UI().MsgBox(prompt, style, title);
}

void Beep() { UI().Beep(); }

}  // namespace tml
