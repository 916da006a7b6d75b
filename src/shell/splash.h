#pragma once
// The splash screen shown at start-up; its Start button leads to the
// navigation screen.
#include "shell/screen.h"

class QPushButton;

namespace tml {

class SplashScreen final : public Screen {
    Q_OBJECT
public:
    explicit SplashScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;

    QPushButton* startButton() const { return cmdStart_; }
    // The Start button: the navigation screen takes the splash screen's place.
    void cmdStart_Click();

private:
    QPushButton* cmdStart_;
};

}  // namespace tml
