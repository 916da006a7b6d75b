#pragma once
// The pictures of the fan screen's condition band: one side view of the duct
// arrangement before the fan for each inlet condition, one after it for each
// outlet condition, drawn on the screen's canvas in its twips.
#include <QRect>
#include <QString>

namespace tml::platform {
class Canvas;
}

namespace tml::fan {

constexpr int kInletFrameWidth = 3400;
constexpr int kOutletFrameWidth = 3300;
constexpr int kFrameHeight = 2300;

// Draws the sketch of the condition in the frame whose top-left corner is
// given, under the canvas key "fraUpstream" or "fraDownstream" (the other
// condition's items of that key are hidden).
void DrawInletSketch(platform::Canvas& canvas, int condition, QPoint frameTopLeft);
void DrawOutletSketch(platform::Canvas& canvas, int condition, QPoint frameTopLeft);

// Where the sketch's length box sits, relative to its frame (an empty
// rectangle where the sketch has none: "No duct"), and the side it grows to
// where its text needs more than its width: the side the sketch leaves free.
struct LengthBoxPlace {
    QRect box;
    bool growsLeft = false;
};
LengthBoxPlace InletLengthBox(int condition);
LengthBoxPlace OutletLengthBox(int condition);

}  // namespace tml::fan
