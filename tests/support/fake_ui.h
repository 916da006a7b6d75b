#pragma once
// A scripted user for tests: records every message, question, beep and file
// dialog, and answers from queues filled by the test (defaults when empty).
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/ui.h"

namespace tml::testing {

struct ShownMessage {
    std::string prompt;
    int style = 0;
    std::string title;
};

class FakeUi final : public UserInterface {
public:
    FakeUi();
    ~FakeUi() override;
    FakeUi(const FakeUi&) = delete;
    FakeUi& operator=(const FakeUi&) = delete;

    // Scripted answers, used in order.
    std::deque<int> answers;            // message boxes with buttons
    std::deque<std::string> inputs;     // input boxes
    std::deque<std::string> openFiles;  // open dialogs
    std::deque<std::string> saveFiles;  // save dialogs
    std::deque<bool> printerAnswers;    // printer dialogs (confirmed when empty)
    // A save dialog that asks before an existing file is chosen puts the
    // question to the user: true replaces the file (the default), false
    // declines and the user then cancels the dialog.
    std::deque<bool> overwriteAnswers;

    // What happened.
    std::vector<ShownMessage> messages;
    std::vector<std::string> inputPrompts;
    std::vector<FileDialogRequest> openRequests, saveRequests;
    std::vector<std::string> overwriteQuestions;  // the files the save dialogs asked about
    int beeps = 0;
    int printerDialogs = 0;

    // The text of the first message box of that title shown, "" when none was.
    std::string PromptOf(const std::string& title) const;

    // Runs while a message box is up, as the user reading it: a test that
    // needs the box's own modal loop (events handled meanwhile) runs one.
    std::function<void()> whileShown;

    // The file a dialog whose queue is empty chooses ("" cancels it), as a
    // user picks one that fits what the dialog asks for; unset, it cancels.
    std::function<std::string(const FileDialogRequest&)> chooseOpen, chooseSave;

    int MsgBox(const std::string& prompt, int style, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string&, const std::string& def) override;
    void Beep() override { ++beeps; }
    std::string ChooseOpenFile(const FileDialogRequest& r) override;
    std::string ChooseSaveFile(const FileDialogRequest& r) override;

    bool ChoosePrinter() override;

    const std::string& lastMessage() const;
    void clear();

private:
    static std::string pop(std::deque<std::string>& q, const std::string& fallback);
};

}  // namespace tml::testing
