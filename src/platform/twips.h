#pragma once
// Screen geometry is kept in twips (1440 per inch) as the layouts are
// written; this is the one place that turns it into pixels.
class QWidget;

namespace tml::platform {

int TwipsToPixelsX(int twips, const QWidget* widget = nullptr);
int TwipsToPixelsY(int twips, const QWidget* widget = nullptr);
int PixelsToTwipsX(int pixels, const QWidget* widget = nullptr);
int PixelsToTwipsY(int pixels, const QWidget* widget = nullptr);

// The whole screen area of the desktop, in twips: what the screens place
// themselves by.
int DisplayWidthTwips();
int DisplayHeightTwips();

// Places a control inside its parent at a designed position and size in
// twips. A control whose text needs more room than designed (the fonts here
// differ from those the layout was drawn with) is widened so that its
// caption is never cut off.
void SetGeometryTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace tml::platform
