#pragma once
// The program's user interface services in Qt: message and input boxes, the
// beep, the file and printer dialogs. All are modal; every window of the
// program besides these is modeless.
#include <QString>
#include <functional>

#include "model/ui.h"

class QMessageBox;
class QPrinter;
class QWidget;

namespace tml::platform {

class QtUserInterface final : public UserInterface {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    void Beep() override;
    std::string ChooseOpenFile(const FileDialogRequest& request) override;
    std::string ChooseSaveFile(const FileDialogRequest& request) override;
    bool ChoosePrinter() override;
};

// The window a box or dialog belongs to when no window of the program is
// active (a file dialog just closed gives the activation back to the screen
// only later, when the desktop does): the screen in front, named by the
// shell. Every box and dialog stands over the window it belongs to.
void SetOwnerOfBoxes(std::function<QWidget*()> owner);

// The printer every print command uses; the printer dialog sets it up.
QPrinter& Printer();

// A dialog filter written as "Tarmelo Files (*.seg)|*.seg" in Qt's form
// "Tarmelo Files (*.seg)"; several pairs become several filters.
QString QtFileFilter(const std::string& filter);

// Title of a message box that was given none: the program's name.
inline constexpr const char* kProgramTitle = "Tarmelo";

// The width a dialog needs so that the window manager shows its whole title
// beside its title-bar buttons: a short message ("No file selected") would
// otherwise make a box too narrow for its title.
int WidthForTitle(const QString& title);
// Widens a message box to WidthForTitle of its window title.
void MakeRoomForTitle(QMessageBox& box);

// The text broken into lines at blanks only, each line as long as `fits`
// takes: a number or a word is never split (a word that fits on no line
// stands whole on its own). The blanks at a break go; the text's own line
// ends stay.
QString WrapAtBlanks(const QString& text, const std::function<bool(const QString& line)>& fits);
// A message box's text wrapped at blanks to a width at which the box shows
// its lines as they are: wrapped by the box itself, a message broke inside a
// number ("maximum allowed input of ." / "0194998").
void SetMessageText(QMessageBox& box, const QString& text);

}  // namespace tml::platform
