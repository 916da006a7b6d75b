/*
 * Builds a window of centred labels and one button, then gives way to frmBegin. The constructor
 * fixes the size, Load places the window by that size, and the button's click switches screens and
 * unloads this one.
 */
#include "shell/splash.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/registry.h"
#include "shell/switchforms.h"

namespace tml {

SplashScreen::SplashScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    QWidget* panel = platform::ColouredPanel(this, QColor(224, 224, 224));

    auto* title = new QLabel("Tarmelo", panel);
    QFont titleFont = title->font();
    titleFont.setPointSize(28);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* description = new QLabel("software for industrial exhaust ventilation design", panel);
    description->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel("Version 8.23", panel);
    version->setAlignment(Qt::AlignCenter);

    cmdStart_ = new QPushButton("Start", panel);
    cmdStart_->setObjectName("cmdStart");
    cmdStart_->setDefault(true);
    connect(cmdStart_, &QPushButton::clicked, this, &SplashScreen::cmdStart_Click);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(36, 24, 36, 24);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(description);
    layout->addWidget(version);
    layout->addSpacing(24);
    layout->addWidget(cmdStart_, 0, Qt::AlignHCenter);
    layout->addStretch();
    setCentralWidget(panel);
    ResizeTwips(6600, 4200);
}

void SplashScreen::Load() {
    // Half the spare width goes to the left, a third of the spare height above: 6600 by 4200 on
    // 28800 by 16200 stands at 11100, 4000.
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2, (platform::DisplayHeightTwips() - HeightTwips()) / 3);
}

void SplashScreen::cmdStart_Click() {
    SwitchForms(this, "frmBegin");
    // SwitchForms unloads the screen left only under certain conditions, so it is asked for here;
    // it comes second because SwitchForms reads this screen's caption and place.
    ScreenRegistry::instance().Unload(this);
}

}  // namespace tml
