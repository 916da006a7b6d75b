#pragma once
// What the core needs of the user interface: message boxes, questions,
// input boxes, a beep, file choosers and showing another screen. The core
// calls these through one installed implementation: the Qt one in the
// program, a scripted fake in tests, a silent one when nothing is installed.
#include <string>

namespace tml {

// Buttons and icon of a message box, combined by adding, with the values
// the message texts and answers of the program are written against.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    // "Save", "Don't save", "Cancel": answered vbYes, vbNo, vbCancel.
    vbSaveDontSaveCancel = 6,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};

enum MsgAnswer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct FileDialogRequest {
    std::string title;
    std::string filter;       // "Tarmelo Files (*.seg)|*.seg" form
    std::string initialDir;
    std::string fileName;     // proposed name
    std::string defaultSuffix;     // save dialogs: added to a name typed without an extension ("seg")
    bool confirmOverwrite = true;  // save dialogs: the dialog asks before an existing file is chosen
};

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // Shows a message box; returns the button pressed (vbOK for OK-only).
    virtual int MsgBox(const std::string& prompt, int style, const std::string& title) = 0;
    // Asks for a text; returns "" when cancelled.
    virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    virtual void Beep() = 0;
    // File choosers; return "" when cancelled.
    virtual std::string ChooseOpenFile(const FileDialogRequest& request) = 0;
    virtual std::string ChooseSaveFile(const FileDialogRequest& request) = 0;
    // The printer set-up dialog (page set-up); true when the user confirmed it.
    virtual bool ChoosePrinter() { return false; }
};

// The installed interface; never null (a silent one answers OK/Yes/"" until
// the program or a test installs its own).
UserInterface& UI();
// Installs an interface (not owned); nullptr restores the silent one.
void InstallUserInterface(UserInterface* ui);

// Shortcuts for the common calls.
int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");
void Beep();

}  // namespace tml
