#pragma once
// The controls the fan and air-cleaner screens make alike: named labels and
// command buttons, and the items of a popup behind a command button.
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace tml {
class Screen;
namespace platform {
class Canvas;
class CommandButton;
}  // namespace platform
}  // namespace tml

namespace tml::fan {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// The screen's client area in an 8-point font, with the canvas that carries
// its figures, bars and sketches behind every control (created first, so
// that every control made after it lies over it).
QWidget* MakeClientWithCanvas(Screen& screen, int widthTwips, int heightTwips, platform::Canvas*& canvas);

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text);
platform::CommandButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                                    const QString& tip = QString());

// Adds the captions as items "item(0)", "item(1)", ... of the screen's popup
// menu (by its control name); choosing item i calls chosen(i).
void AddPopupChoices(Screen& screen, const char* menu, const char* item, const std::vector<const char*>& captions,
                     const std::function<void(int)>& chosen);
// Opens the screen's popup menu centred on the button.
void OpenPopup(const Screen& screen, const char* menu, const QWidget* button);

}  // namespace tml::fan
