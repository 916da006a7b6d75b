#pragma once
// Pop-up menus as a user meets them: something the user does opens a modal
// menu, the user opens its submenus and clicks an item (or presses Escape),
// and only then does the action that opened it go on.
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace tml::testing {

struct PopUpResult {
    bool shown = false;    // a pop-up menu came up
    bool chosen = false;   // the item was clicked
    QString failure;       // why the item could not be chosen
    QStringList captions;  // the items the last menu showed (visible ones)
};

namespace detail {

struct PopUpRun {
    QStringList path;
    PopUpResult result;
    int waits = 0;
};

inline void CloseAllPopUps() {
    while (QWidget* w = QApplication::activePopupWidget()) w->close();
}

inline void PopUpStep(const std::shared_ptr<PopUpRun>& run, int level) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        if (++run->waits < 50) {
            QTimer::singleShot(10, [run, level] { PopUpStep(run, level); });
        } else if (level > 0) {
            run->result.failure = "the submenu " + run->path[level - 1] + " did not open";
            CloseAllPopUps();
        }
        return;
    }
    run->result.shown = true;
    run->result.captions.clear();
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) run->result.captions << a->text();
    if (level >= run->path.size()) {
        QTest::keyClick(menu, Qt::Key_Escape);
        CloseAllPopUps();
        return;
    }
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == run->path[level]) item = a;
    if (!item || !item->isVisible() || !item->isEnabled()) {
        run->result.failure = run->path[level] + (!item ? " is not in the menu" : !item->isVisible()
                                                                                    ? " is hidden"
                                                                                    : " is greyed");
        CloseAllPopUps();
        return;
    }
    if (level + 1 < run->path.size()) {
        // Opens the submenu as the keyboard does, then goes on in it.
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_Right);
        run->waits = 0;
        QTimer::singleShot(0, [run, level] { PopUpStep(run, level + 1); });
        return;
    }
    run->result.chosen = true;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    CloseAllPopUps();  // a click that did not close the menu leaves nothing open
}

}  // namespace detail

// Runs open, which brings a modal pop-up menu up; once it is shown, opens
// the submenus and clicks the item named by path (control names of the
// submenu titles down to the item). An empty path closes the menu with
// Escape. Returns when open has returned.
inline PopUpResult PickFromPopUp(const std::function<void()>& open, const QStringList& path) {
    auto run = std::make_shared<detail::PopUpRun>();
    run->path = path;
    QTimer::singleShot(0, [run] { detail::PopUpStep(run, 0); });
    open();
    return run->result;
}

}  // namespace tml::testing
