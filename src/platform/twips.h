#pragma once
// Screen geometry is kept in twips (1440 per inch) as the layouts are
// written; this is the one place that turns it into pixels.
class QWidget;

namespace tml::platform {

int TwipsToPixelsX(int twips, const QWidget* widget = nullptr);
int TwipsToPixelsY(int twips, const QWidget* widget = nullptr);
int PixelsToTwipsX(int pixels, const QWidget* widget = nullptr);
int PixelsToTwipsY(int pixels, const QWidget* widget = nullptr);

}  // namespace tml::platform
