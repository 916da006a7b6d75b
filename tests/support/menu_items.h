#pragma once
// Menu items of a screen's bar as a test uses them: read a caption, choose an
// item as the user does, see which screen is in front.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QtTest>
#include <string>

#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "shell/screen.h"

namespace tml::testing {

// The caption of the item, or a text that names the missing item.
QString Text(const Screen* s, const std::string& control);

// Chooses the item; it must be there and enabled.
void Choose(const Screen* s, const std::string& control);

// Chooses an item of a popup as the user does: the button opens the popup
// (menu, by its control name), the item is picked and the popup closes.
void PickFromPopup(const Screen* s, QWidget* button, const std::string& menu, const std::string& item);

// Chooses an item of the menu bar as the user does: a click on the title
// opens its menu, each submenu on the way is opened from the
// keyboard, and a click on the item chooses it. path holds, from the title
// down to the item, what tells each step: is(action, step) picks the action.
// The screen must be shown. Fails the test when a title, submenu or item is
// missing, hidden or greyed.
template <class Is>
void ChooseFromMenuBarWhere(const Screen* s, const QStringList& path, Is is) {
    QVERIFY(!path.isEmpty());
    QMenuBar* bar = s->menuBar();
    // The visible one where a hidden title (a pop-up menu's) reads alike.
    const auto find = [&](const QList<QAction*>& actions, const QString& step) -> QAction* {
        QAction* found = nullptr;
        for (QAction* a : actions)
            if (is(a, step) && (!found || (a->isVisible() && !found->isVisible()))) found = a;
        return found;
    };
    QAction* title = find(bar->actions(), path[0]);
    QVERIFY2(title && title->isVisible() && title->isEnabled(), qPrintable(path[0]));
    const auto openPopUp = [](QMenu* before) -> QMenu* {
        for (int wait = 0; wait < 100; ++wait) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu && menu != before && menu->isVisible()) return menu;
            QTest::qWait(10);
        }
        return nullptr;
    };
    // A title the bar shows is clicked; one in the bar's overflow (a
    // desktop narrower than the bar) is opened as the keyboard opens it.
    const QRect place = bar->actionGeometry(title);
    if (!place.isEmpty() && bar->rect().contains(place))
        QTest::mouseClick(bar, Qt::LeftButton, {}, place.center());
    else
        bar->setActiveAction(title);
    // A command on the bar itself (the path is its title alone) runs on
    // the click.
    if (path.size() == 1 && !title->menu()) {
        if (place.isEmpty() || !bar->rect().contains(place)) title->trigger();
        return;
    }
    QMenu* menu = openPopUp(nullptr);
    QVERIFY2(menu, qPrintable(path[0] + " did not open"));
    for (int level = 1; level < path.size(); ++level) {
        QAction* item = find(menu->actions(), path[level]);
        QVERIFY2(item && item->isVisible() && item->isEnabled(), qPrintable(path[level]));
        if (level + 1 < path.size()) {
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Right);
            menu = openPopUp(menu);
            QVERIFY2(menu, qPrintable(path[level] + " did not open"));
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        }
    }
    while (QWidget* w = QApplication::activePopupWidget()) w->close();
}

// Each step by its control name.
void ChooseFromMenuBar(const Screen* s, const QStringList& path);

// Each step by the text the user reads on it.
void ChooseFromMenuBarByCaption(const Screen* s, const QStringList& captions);

// The name of the screen in front.
std::string FrontName();

}  // namespace tml::testing
