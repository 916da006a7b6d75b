#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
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

int TwipsToPixelsX(int twips, const QWidget* w) { return static_cast<int>(std::lround(twips * DpiX(w) / kTwipsPerInch)); }
int TwipsToPixelsY(int twips, const QWidget* w) { return static_cast<int>(std::lround(twips * DpiY(w) / kTwipsPerInch)); }
int PixelsToTwipsX(int pixels, const QWidget* w) { return static_cast<int>(std::lround(pixels * kTwipsPerInch / DpiX(w))); }
int PixelsToTwipsY(int pixels, const QWidget* w) { return static_cast<int>(std::lround(pixels * kTwipsPerInch / DpiY(w))); }

}  // namespace tml::platform
