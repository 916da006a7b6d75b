/*
 * Makes Qt widgets that belong to the parent passed in, so callers keep plain pointers and delete
 * nothing. Popups are found by name on the screen, once to fill them and again to open them, and a
 * name that finds no menu is passed over silently both times.
 */
#include "screens/fan/fan_controls.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "platform/canvas.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/menubar.h"
#include "shell/screen.h"

namespace tml::fan {

QWidget* MakeClientWithCanvas(Screen& screen, int widthTwips, int heightTwips, platform::Canvas*& canvas) {
    auto* client = new QWidget(&screen);
    // Controls made inside the client inherit this size unless they set their own.
    QFont font = client->font();
    font.setPointSize(8);
    client->setFont(font);
    screen.setCentralWidget(client);
    canvas = new platform::Canvas(client);
    canvas->setObjectName("canvas");
    platform::SetGeometryTwips(canvas, 0, 0, widthTwips, heightTwips);
    canvas->SetBackColour(screen.palette().color(QPalette::Window));
    return client;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

platform::CommandButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                                    const QString& tip) {
    auto* button = new platform::CommandButton(caption, parent);
    button->setObjectName(name);
    if (!tip.isEmpty()) button->setToolTip(tip);
    return button;
}

void AddPopupChoices(Screen& screen, const char* menu, const char* item, const std::vector<const char*>& captions,
                     const std::function<void(int)>& chosen) {
    QMenu* popup = menus::Menu(screen, menu);
    if (!popup) return;
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        QAction* action = popup->addAction(captions[static_cast<std::size_t>(i)]);
        // Item "mnuInletChoice" at i = 2 is named "mnuInletChoice(2)".
        action->setObjectName(QString("%1(%2)").arg(item).arg(i));
        // The callback and index are captured by value because the action outlives this call. With
        // the screen as context, the connection ends when the screen is destroyed.
        QObject::connect(action, &QAction::triggered, &screen, [chosen, i] { chosen(i); });
    }
}

void OpenPopup(const Screen& screen, const char* menu, const QWidget* button) {
    if (QMenu* popup = menus::Menu(screen, menu)) platform::PopupCentredOn(popup, button);
}

}  // namespace tml::fan
