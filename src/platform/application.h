#pragma once
// The program's application object: the last guard against a run-time error
// that a handler let through. Every command runs under its own error trap;
// an error that still reaches the event dispatch is shown as the trap shows
// it (what went wrong and where), and the program goes on with the project
// as it stands, instead of ending and losing the user's work.
//
// It also judges the entry being typed before a menu bar takes the keyboard
// or opens a menu (an access key such as Alt+F, Alt pressed alone, a click
// on a title): judged inside the menu bar's own handling, a refused entry's
// message box would run its modal loop in the middle of that handling, which
// does not survive it (the menu it was opening is closed under it). An entry
// of a table that is refused keeps its editor open and the menu shut.
//
// A key pressed with Alt types nothing into a box: it is a menu's access key
// or no command at all, never a letter of the entry.
//
// A paste with nothing on the clipboard (no program owns it: the one that
// copied has ended, or the desktop is fresh) inserts nothing into any box and
// leaves its text as it was: the multi-line boxes of the installed Qt (6.4)
// read the first format of a clipboard that has none and end the program.
#include <QApplication>

namespace tml::platform {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Whether the event opens a menu of a menu bar or gives it the keyboard.
    bool OpensMenuBar(QObject* receiver, QEvent* event);

    bool altAlone_ = false;  // Alt is down and no other key was pressed since
    bool judging_ = false;
};

}  // namespace tml::platform
