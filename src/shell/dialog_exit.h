#pragma once
// The exit dialog "Exiting Tarmelo": save the project and end the program,
// end it without saving, or go back to the screen that asked to exit.
#include "platform/widgets.h"
#include "shell/screen.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace tml {

class DialogExit final : public Screen {
    Q_OBJECT
public:
    explicit DialogExit(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void SwitchedTo() override;
    // The name of the project now open: the one "Save, then exit" saves.
    void ShowProject() override;
    void ShowFileName() override;

    void cmdSave_Click();
    void cmdDontSave_Click();
    void CancelButton_Click();

    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdDontSave() const { return cmdDontSave_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    // The open project's whole path, cut in its middle where the label cannot
    // hold it; the path is the tooltip too.
    platform::FileNameLabel* lblFileName() const { return lblFileName_; }
    QTextEdit* txtExitWarning() const { return txtExitWarning_; }

protected:
    // The dialog's own close box, and Escape, mean "Don't save or exit".
    bool UserCloseRequest() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextEdit* txtExitWarning_;
    platform::FileNameLabel* lblFileName_;
    QPushButton* cmdSave_;
    QPushButton* cmdDontSave_;
    QPushButton* cancelButton_;
};

}  // namespace tml
