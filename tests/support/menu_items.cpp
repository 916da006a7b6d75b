// The menu items of a screen chosen as a user chooses them, compiled once.
#include "support/menu_items.h"

namespace tml::testing {

QString Text(const Screen* s, const std::string& control) {
    QAction* a = menus::Item(*s, control);
    return a ? a->text() : QString("<missing %1>").arg(QString::fromStdString(control));
}

void Choose(const Screen* s, const std::string& control) {
    QAction* a = menus::Item(*s, control);
    // QVERIFY2 returns from this function alone, so a failure is recorded before the null action
    // is used, but the calling test runs on.
    QVERIFY2(a, control.c_str());
    QVERIFY2(a->isEnabled(), control.c_str());
    a->trigger();
}

void PickFromPopup(const Screen* s, QWidget* button, const std::string& menu, const std::string& item) {
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* popup = menus::Menu(*s, menu);
    // There is no wait here: the click must return with the popup already visible, unlike the
    // polling in ChooseFromMenuBarWhere.
    QVERIFY2(popup && popup->isVisible(), menu.c_str());
    // Choose triggers the action directly and needs no open menu, so the popup can go first and
    // stays closed even if Choose fails.
    popup->hide();
    Choose(s, item);
}

void ChooseFromMenuBar(const Screen* s, const QStringList& path) {
    ChooseFromMenuBarWhere(s, path, [](const QAction* a, const QString& control) { return a->objectName() == control; });
}

void ChooseFromMenuBarByCaption(const Screen* s, const QStringList& captions) {
    ChooseFromMenuBarWhere(s, captions, [](const QAction* a, const QString& caption) {
        return QString::fromStdString(menus::ShownCaption(a->text().toStdString())) == caption;
    });
}

std::string FrontName() {
    Screen* s = ScreenRegistry::instance().FrontScreen();
    // With no front screen, a comparison fails with readable text instead of dereferencing null.
    return s ? s->name() : std::string("<nothing>");
}

}  // namespace tml::testing
