// Qt adapters: dialog filters and the twips of the designed layouts.
#include <QApplication>
#include "support/test_main.h"
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "platform/qt_ui.h"
#include "platform/twips.h"
#include "platform/widgets.h"

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void fileFiltersInQtForm_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("project") << "Tarmelo Files (*.seg)|*.seg" << "Tarmelo Files (*.seg)";
        QTest::newRow("no pattern in the text") << "Diameter lists|*.dia" << "Diameter lists (*.dia)";
        QTest::newRow("two filters") << "Fan tables (*.csv)|*.csv|All files|*.*" << "Fan tables (*.csv);;All files (*.*)";
        QTest::newRow("several patterns") << "Exchange|*.txs;*.tqx" << "Exchange (*.txs *.tqx)";
    }
    void fileFiltersInQtForm() {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(tml::platform::QtFileFilter(filter.toStdString()), qt);
    }

    void designedPlacesInTwips() {
        QWidget parent;
        auto* label = new QLabel("x", &parent);
        tml::platform::SetGeometryTwips(label, 1440, 720, 2880, 360);
        const int dpiX = parent.logicalDpiX();
        QCOMPARE(label->x(), dpiX);
        QCOMPARE(label->width(), std::max(2 * dpiX, label->sizeHint().width()));
    }

    void captionsAreNeverCut() {
        QWidget parent;
        auto* button = new QPushButton("A rather long caption for a narrow button", &parent);
        tml::platform::SetGeometryTwips(button, 0, 0, 300, 200);
        QVERIFY(button->width() >= button->sizeHint().width());
    }

    // A command button keeps its designed size and wraps its caption; a
    // caption is never drawn below 8 points: where the wrapped lines would be
    // cut off, the button grows taller instead.
    void commandButtonsWrapTheirCaptions() {
        QWidget parent;
        auto* button = new tml::platform::CommandButton("Input all above at QuickInputs Screen", &parent);
        QFont font = button->font();
        font.setPointSize(8);
        button->setFont(font);
        tml::platform::SetGeometryTwips(button, 0, 0, 1800, 500);
        QCOMPARE(button->width(), tml::platform::TwipsToPixelsX(1800, button));
        QVERIFY(button->CaptionFits());
        QCOMPARE(button->CaptionFont().pointSizeF(), 8.0);  // two lines hold it

        tml::platform::SetGeometryTwips(button, 0, 0, 1800, 300);
        QCOMPARE(button->CaptionFont().pointSizeF(), 8.0);
        QVERIFY(!button->CaptionFits());
        const int width = button->width();
        button->GrowToFitCaption();
        QVERIFY(button->CaptionFits());
        QCOMPARE(button->width(), width);
        QCOMPARE(button->font().pointSize(), 8);
    }

    // A message box with a short text is wide enough for its whole title.
    void messageBoxesShowTheirWholeTitle() {
        QMessageBox box;
        box.setWindowTitle("File opening error");
        box.setText("Must be .SEG ending for file");
        box.addButton(QMessageBox::Ok);
        const int before = box.sizeHint().width();
        tml::platform::MakeRoomForTitle(box);
        QFont bold = QApplication::font();
        bold.setBold(true);
        QVERIFY(box.sizeHint().width() >= QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 80);
        QVERIFY(box.sizeHint().width() >= before);
    }
};

TARMELO_TEST_MAIN(PlatformTest)
#include "platform_test.moc"
