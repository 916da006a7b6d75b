#pragma once
// The about box "About Tarmelo": what the program is, its version and date,
// a warning about the limits of any calculation program, contact details and
// a copyright notice; and the copyright box with the full statement, shown
// over the about box.
#include <array>

#include "shell/screen.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace tml {

class AboutBox final : public Screen {
    Q_OBJECT
public:
    static constexpr int kContactLines = 7;

    explicit AboutBox(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;

    // Back to the screen that opened the about box.
    void cmdOK_Click();
    // Shows the copyright box over the about box; not a change of screen.
    void cmdCopyright_Click();

    QLabel* lblTitle() const { return lblTitle_; }
    QLabel* lblDescription() const { return lblDescription_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblCopyright() const { return lblCopyright_; }
    // 0..6 the contact lines, 7 the warning.
    QLabel* lblMessage(int index) const { return messages_.at(static_cast<std::size_t>(index)); }
    QGroupBox* Frame2(int index) const { return frames_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCopyright() const { return cmdCopyright_; }

private:
    QLabel* lblTitle_;
    QLabel* lblDescription_;
    QLabel* lblVersion_;
    QLabel* lblCopyright_;
    std::array<QLabel*, kContactLines + 1> messages_{};
    std::array<QGroupBox*, 2> frames_{};
    QPushButton* cmdOK_;
    QPushButton* cmdCopyright_;
};

class CopyrightBox final : public Screen {
    Q_OBJECT
public:
    explicit CopyrightBox(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;

    QTextEdit* RTBox() const { return rtBox_; }

private:
    QTextEdit* rtBox_;
};

// "Version:  8.23  Date: 9 November 2014".
std::string AboutVersionLine();

}  // namespace tml
