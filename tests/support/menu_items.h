#pragma once
// Menu items of a screen's bar as a test uses them: read a caption, choose an
// item as the user does, see which screen is in front.
#include <QAction>
#include <QMenu>
#include <QtTest>
#include <string>

#include "screens/common/menubar.h"
#include "shell/registry.h"
#include "shell/screen.h"

namespace tml::testing {

// The caption of the item, or a text that names the missing item.
inline QString Text(const Screen* s, const std::string& control) {
    QAction* a = menus::Item(*s, control);
    return a ? a->text() : QString("<missing %1>").arg(QString::fromStdString(control));
}

// Chooses the item; it must be there and enabled.
inline void Choose(const Screen* s, const std::string& control) {
    QAction* a = menus::Item(*s, control);
    QVERIFY2(a, control.c_str());
    QVERIFY2(a->isEnabled(), control.c_str());
    a->trigger();
}

// Chooses an item of a popup as the user does: the button opens the popup
// (menu, by its control name), the item is picked and the popup closes.
inline void PickFromPopup(const Screen* s, QWidget* button, const std::string& menu, const std::string& item) {
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* popup = menus::Menu(*s, menu);
    QVERIFY2(popup && popup->isVisible(), menu.c_str());
    popup->hide();
    Choose(s, item);
}

// The name of the screen in front.
inline std::string FrontName() {
    Screen* s = ScreenRegistry::instance().FrontScreen();
    return s ? s->name() : std::string("<nothing>");
}

}  // namespace tml::testing
