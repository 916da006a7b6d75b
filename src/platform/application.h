#pragma once
// The program's application object: the last guard against a run-time error
// that a handler let through. Every command runs under its own error trap;
// an error that still reaches the event dispatch is shown as the trap shows
// it (what went wrong and where), and the program goes on with the project
// as it stands, instead of ending and losing the user's work.
#include <QApplication>

namespace tml::platform {

class Application final : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tml::platform
