// The schematic on a window wider than 32,767 twips (2,185 pixels), as a
// window maximised on a wide screen is: the connect frame ("Duct stuff" >
// "Connect new duct upstream of ...") of the fan at the drawing's right edge,
// and of every duct on a window taller too, stands within the window, with
// no error told.
#include "support/test_main.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "engine/ductstuff.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "platform/twips.h"
#include "screens/schematic/schematic_screen.h"
#include "support/menu_items.h"
#include "support/schematic_fixture.h"

using namespace tml;
using tml::testing::StartUpSchematic;

namespace {

// The duct made active from the ID list (the fan, which the list does not
// offer, as the fan screen leaves it active) and "Duct stuff" > "Connect new
// duct upstream of ..." chosen from the menu bar, as the user does: the frame
// names the duct, lies within the window, and no error was told.
void ExpectConnectFrameFor(StartUpSchematic& s, Int id) {
    if (id == kFanId) {
        g.CurrentId = kFanId;
    } else {
        QComboBox* ids = s.screen->cboIDs();
        const int item = ids->findText(QString::number(id));
        QVERIFY2(item >= 0, qPrintable(QString::number(id)));
        ids->setCurrentIndex(item);
        emit ids->activated(item);
    }
    QCOMPARE(g.CurrentId, id);
    s.shell.ui.clear();
    testing::ChooseFromMenuBar(s.screen, {"mnuDuctStuff", "mnuDuctStuffChoice(1)"});
    QVERIFY2(s.shell.ui.messages.empty(),
             qPrintable(QString("%1: %2").arg(id).arg(QString::fromStdString(s.shell.ui.lastMessage()))));
    QGroupBox* frame = s.screen->FrameConnect();
    QVERIFY2(frame->isVisible(), qPrintable(QString::number(id)));
    QCOMPARE(s.screen->lblIdInFrame()->text(), QString::fromStdString(FnDuctTypeLabel(id, true)));
    QVERIFY2(frame->parentWidget()->rect().contains(frame->geometry()), qPrintable(QString::number(id)));
}

}  // namespace

class SchematicWideWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theConnectFrameShowsOnAWindowOfAnySize() {
        struct Case {
            int width, height;  // pixels
            bool everyDuct;
        };
        const Case cases[] = {{2500, 1000, false}, {4000, 3000, true}};
        for (const Case& c : cases) {
            StartUpSchematic s;
            s.screen->resize(c.width, c.height);
            QCoreApplication::processEvents();  // the window's layout follows its new size
            s.screen->DrawTheSchematic();
            QVERIFY(s.screen->OuterWidthTwips() > 32767);
            ExpectConnectFrameFor(s, kFanId);
            if (!c.everyDuct) continue;
            int shown = 0;
            for (Int id = 1; id <= 1000; ++id) {
                // Offered for a duct that may take one upstream.
                if (!g.IdInUse[id] || !PrepareDuctStuffEdits(id).connect) continue;
                ExpectConnectFrameFor(s, id);
                if (QTest::currentTestFailed()) return;
                ++shown;
            }
            QVERIFY(shown >= 5);
        }
    }

    // 639 active in an 800 x 600 window, which then fills the display (as a
    // maximise does) or is made smaller, with nothing drawn since; then
    // "Connect new duct upstream of 639" from the menu bar, or from 639's
    // pop-up: the frame stands beside 639's line as the command leaves it
    // drawn for the window as it is now (it had stood where 639 was before
    // the window grew, while the same command drew 639 elsewhere).
    void theConnectFrameStandsBesideTheDuctAsDrawnAfterAResize_data() {
        QTest::addColumn<bool>("maximise");
        QTest::addColumn<bool>("popUp");
        QTest::newRow("maximised, menu bar") << true << false;
        QTest::newRow("made smaller, menu bar") << false << false;
        QTest::newRow("maximised, pop-up") << true << true;
    }
    void theConnectFrameStandsBesideTheDuctAsDrawnAfterAResize() {
        QFETCH(bool, maximise);
        QFETCH(bool, popUp);
        StartUpSchematic s;
        s.screen->resize(800, 600);
        QCoreApplication::processEvents();
        s.screen->DrawTheSchematic();
        QCOMPARE(g.CurrentId, kFanInletId);
        const QLineF before = s.LineOf(kFanInletId).line;
        if (maximise)
            s.screen->showMaximized();
        else
            s.screen->resize(640, 480);
        QCoreApplication::processEvents();
        QVERIFY(s.screen->size() != QSize(800, 600));
        QCOMPARE(s.LineOf(kFanInletId).line, before);  // nothing drew since

        if (popUp)
            QVERIFY(s.Pick(kFanInletId, {"mnuDuctStuffChoice(1)"}).chosen);
        else
            testing::ChooseFromMenuBar(s.screen, {"mnuDuctStuff", "mnuDuctStuffChoice(1)"});
        QGroupBox* frame = s.screen->FrameConnect();
        QVERIFY(frame->isVisible());
        QCOMPARE(s.screen->lblIdInFrame()->text(), QString::fromStdString(FnDuctTypeLabel(kFanInletId, true)));

        // 639's line as drawn for the window now: from the origin 100 twips
        // inside its right edge and half way down it, at zoom 50 a layout
        // unit 200 twips.
        const double W = s.screen->OuterWidthTwips(), H = s.screen->OuterHeightTwips();
        const double scale = 50.0 / g.SchematicZoom;
        const QLineF line = s.LineOf(kFanInletId).line;
        const double x0 = W - 100 + g.SchematicPanX * 200.0, y0 = std::floor(H / 2) + g.SchematicPanY * 200.0;
        QVERIFY(std::abs(line.x2() - (g.DuctEndX[kFanInletId] * scale * 200 + x0)) < 1);
        QVERIFY(std::abs(line.y2() - (g.DuctEndY[kFanInletId] * scale * 200 + y0)) < 1);
        // Beside it: above the line, centred 200 twips above the middle of
        // the room there, when the frame fits; left 500 twips right of the
        // line's right end, or against the window's right edge.
        const double x1 = std::nearbyint(line.x1()), y1 = std::nearbyint(line.y1());
        const double x2 = std::nearbyint(line.x2()), y2 = std::nearbyint(line.y2());
        const double top = std::min(y1, y2), right = std::max(x1, x2);
        const double frameTop = 2050 + 600 < top ? top / 2 - 2050 / 2 - 200 : std::max(y1, y2) + 400;
        double frameLeft = right > 500 ? right + 500 : 500;
        if (W - 2770 - 300 < right) frameLeft = W - 2770 - 300;
        QCOMPARE(frame->geometry().topLeft(),
                 QPoint(platform::TwipsToPixelsX(static_cast<int>(std::lround(frameLeft)), s.screen),
                        platform::TwipsToPixelsY(static_cast<int>(std::lround(frameTop)), s.screen)));
        QVERIFY(frame->parentWidget()->rect().contains(frame->geometry()));
    }
};

// The screens are shown on a display as large as the largest window tested,
// whatever display the run was given.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::UseOffscreenDisplay(folder.path(), 4096, 3072);
    testing::LookingApplication<QApplication> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    SchematicWideWindowTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "schematic_wide_window_test.moc"
