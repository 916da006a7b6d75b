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
    FakeUi() { InstallUserInterface(this); }
    ~FakeUi() override { InstallUserInterface(nullptr); }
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
    std::string PromptOf(const std::string& title) const {
        for (const ShownMessage& m : messages)
            if (m.title == title) return m.prompt;
        return "";
    }

    // Runs while a message box is up, as the user reading it: a test that
    // needs the box's own modal loop (events handled meanwhile) runs one.
    std::function<void()> whileShown;

    // The file a dialog whose queue is empty chooses ("" cancels it), as a
    // user picks one that fits what the dialog asks for; unset, it cancels.
    std::function<std::string(const FileDialogRequest&)> chooseOpen, chooseSave;

    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        messages.push_back({prompt, style, title});
        if (whileShown) whileShown();
        if (!answers.empty()) {
            int a = answers.front();
            answers.pop_front();
            return a;
        }
        switch (style & 7) {
            case vbYesNo:
            case vbYesNoCancel: return vbYes;
            // A test that does not script the save question declines to save.
            case vbSaveDontSaveCancel: return vbNo;
            default: return vbOK;
        }
    }
    std::string InputBox(const std::string& prompt, const std::string&, const std::string& def) override {
        inputPrompts.push_back(prompt);
        return pop(inputs, def);
    }
    void Beep() override { ++beeps; }
    std::string ChooseOpenFile(const FileDialogRequest& r) override {
        openRequests.push_back(r);
        if (openFiles.empty() && chooseOpen) return chooseOpen(r);
        return pop(openFiles, "");
    }
    std::string ChooseSaveFile(const FileDialogRequest& r) override {
        saveRequests.push_back(r);
        std::string name = saveFiles.empty() && chooseSave ? chooseSave(r) : pop(saveFiles, "");
        if (name.empty() || !r.confirmOverwrite || !std::filesystem::exists(name)) return name;
        overwriteQuestions.push_back(name);
        bool replace = true;
        if (!overwriteAnswers.empty()) {
            replace = overwriteAnswers.front();
            overwriteAnswers.pop_front();
        }
        return replace ? name : std::string();
    }

    bool ChoosePrinter() override {
        ++printerDialogs;
        if (printerAnswers.empty()) return true;
        bool a = printerAnswers.front();
        printerAnswers.pop_front();
        return a;
    }

    const std::string& lastMessage() const {
        static const std::string none;
        return messages.empty() ? none : messages.back().prompt;
    }
    void clear() {
        messages.clear();
        inputPrompts.clear();
        openRequests.clear();
        saveRequests.clear();
        overwriteQuestions.clear();
        beeps = 0;
        printerDialogs = 0;
    }

private:
    static std::string pop(std::deque<std::string>& q, const std::string& fallback) {
        if (q.empty()) return fallback;
        std::string s = q.front();
        q.pop_front();
        return s;
    }
};

}  // namespace tml::testing
