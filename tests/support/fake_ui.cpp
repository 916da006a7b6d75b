// The scripted user, compiled once for every test program that uses it.
#include "support/fake_ui.h"

namespace tml::testing {

FakeUi::FakeUi() { InstallUserInterface(this); }

FakeUi::~FakeUi() { InstallUserInterface(nullptr); }

std::string FakeUi::PromptOf(const std::string& title) const {
    for (const ShownMessage& m : messages)
        if (m.title == title) return m.prompt;
    return "";
}

int FakeUi::MsgBox(const std::string& prompt, int style, const std::string& title) {
    messages.push_back({prompt, style, title});
    // The message is recorded before the hook runs, so the hook can read it; the answer is taken
    // afterwards, so the hook can still queue one.
    if (whileShown) whileShown();
    if (!answers.empty()) {
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    // The low three bits of the style name the button set; the rest is icon and default button. A
    // yes/no question with icon, 4 + 32 = 36, masks to 4 and answers vbYes.
    switch (style & 7) {
        case vbYesNo:
        case vbYesNoCancel: return vbYes;
        // A test that does not script the save question declines to save.
        case vbSaveDontSaveCancel: return vbNo;
        default: return vbOK;
    }
}

std::string FakeUi::InputBox(const std::string& prompt, const std::string&, const std::string& def) {
    inputPrompts.push_back(prompt);
    return pop(inputs, def);
}

std::string FakeUi::ChooseOpenFile(const FileDialogRequest& r) {
    openRequests.push_back(r);
    // The queue wins over the callback: a queued empty name cancels without chooseOpen being
    // called.
    if (openFiles.empty() && chooseOpen) return chooseOpen(r);
    return pop(openFiles, "");
}

std::string FakeUi::ChooseSaveFile(const FileDialogRequest& r) {
    saveRequests.push_back(r);
    std::string name = saveFiles.empty() && chooseSave ? chooseSave(r) : pop(saveFiles, "");
    // A cancelled dialog or a new file asks nothing, so no overwrite answer is used up.
    if (name.empty() || !r.confirmOverwrite || !std::filesystem::exists(name)) return name;
    overwriteQuestions.push_back(name);
    bool replace = true;
    if (!overwriteAnswers.empty()) {
        replace = overwriteAnswers.front();
        overwriteAnswers.pop_front();
    }
    return replace ? name : std::string();
}

bool FakeUi::ChoosePrinter() {
    ++printerDialogs;
    if (printerAnswers.empty()) return true;
    bool a = printerAnswers.front();
    printerAnswers.pop_front();
    return a;
}

const std::string& FakeUi::lastMessage() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return messages.empty() ? none : messages.back().prompt;
}

// Empties only the records: queued answers and the callbacks stay, so a test may script them
// before calling this.
void FakeUi::clear() {
    messages.clear();
    inputPrompts.clear();
    openRequests.clear();
    saveRequests.clear();
    overwriteQuestions.clear();
    beeps = 0;
    printerDialogs = 0;
}

std::string FakeUi::pop(std::deque<std::string>& q, const std::string& fallback) {
    if (q.empty()) return fallback;
    std::string s = q.front();
    q.pop_front();
    return s;
}

}  // namespace tml::testing
