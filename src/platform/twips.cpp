/*
 * Converts lengths between twips and pixels, each axis with its own dots per inch: those of the
 * widget given, or of the primary screen when there is none. The display size and the placing of
 * widgets both go through these conversions.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tml::platform {

namespace {
constexpr double kTwipsPerInch = 1440.0;

double DpiX(const QWidget* w) {
    if (w) return w->logicalDpiX();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}
double DpiY(const QWidget* w) {
    if (w) return w->logicalDpiY();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}
}  // namespace

// Rounded to the nearest pixel, so a trip there and back can shift a value: at 96 dpi, 100 twips
// are 6.67, giving 7 pixels, which turn back into 105 twips.
int TwipsToPixelsX(int twips, const QWidget* w) { return static_cast<int>(std::lround(twips * DpiX(w) / kTwipsPerInch)); }
int TwipsToPixelsY(int twips, const QWidget* w) { return static_cast<int>(std::lround(twips * DpiY(w) / kTwipsPerInch)); }
int PixelsToTwipsX(int pixels, const QWidget* w) { return static_cast<int>(std::lround(pixels * kTwipsPerInch / DpiX(w))); }
int PixelsToTwipsY(int pixels, const QWidget* w) { return static_cast<int>(std::lround(pixels * kTwipsPerInch / DpiY(w))); }

int DisplayWidthTwips() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // With no screen, 1024 pixels at the fallback of 96 dpi give 15360 twips.
    return PixelsToTwipsX(s ? s->geometry().width() : 1024);
}

int DisplayHeightTwips() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return PixelsToTwipsY(s ? s->geometry().height() : 768);
}

void SetGeometryTwips(QWidget* widget, int left, int top, int width, int height) {
    int w = TwipsToPixelsX(width, widget);
    int h = TwipsToPixelsY(height, widget);
    // Only one-line captions are widened; boxes and wrapped labels keep
    // their designed size and wrap or scroll instead.
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (qobject_cast<const QAbstractButton*>(widget) || (label && !label->wordWrap())) {
        // The hint follows the text and font the widget has now, so set both before this call. The
        // designed size stays the lower bound: 60 pixels with a hint of 72 become 72, with a hint
        // of 50 they stay 60.
        const QSize need = widget->sizeHint();
        w = std::max(w, need.width());
        h = std::max(h, need.height());
    }
    widget->setGeometry(TwipsToPixelsX(left, widget), TwipsToPixelsY(top, widget), w, h);
}

}  // namespace tml::platform
