/*
 * Checks that 1440 twips, one inch, become the window's logical horizontal DPI in pixels and
 * convert back.
 */
#include <QMainWindow>
#include "support/test_main.h"
#include <QtTest>

#include "platform/twips.h"

class AppWindowTest : public QObject {
    Q_OBJECT
private slots:
    void twipsRoundTrip() {
        QMainWindow w;
        const int px = tml::platform::TwipsToPixelsX(1440, &w);
        QCOMPARE(px, w.logicalDpiX());
        // At 96 DPI, px is 96 and must give 1440 again.
        QCOMPARE(tml::platform::PixelsToTwipsX(px, &w), 1440);
    }
};

TARMELO_TEST_MAIN(AppWindowTest)
#include "app_window_test.moc"
