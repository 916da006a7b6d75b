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

#include "engine/ductstuff.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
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
};

// The screens are shown on a display as large as the largest window tested,
// whatever display the run was given.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::UseOffscreenDisplay(folder.path(), 4096, 3072);
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    SchematicWideWindowTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "schematic_wide_window_test.moc"
