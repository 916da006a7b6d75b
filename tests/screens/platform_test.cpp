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

    // A message breaks into lines at blanks only: never inside a number or
    // a word, whatever the width (a line is as many characters as `width`).
    void messageTextBreaksOnlyAtBlanks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("wrapped");
        QTest::newRow("a number after two blanks") << "maximum allowed input of  .0194998 for this" << 26
                                                   << "maximum allowed input of\n.0194998 for this";
        QTest::newRow("a number with its sign and exponent") << "value -1.5E-04 here" << 8 << "value\n-1.5E-04\nhere";
        QTest::newRow("a word wider than a line") << "see C:/data/plant.seg now" << 10 << "see\nC:/data/plant.seg\nnow";
        QTest::newRow("the text's own line ends") << "one two\nthree four" << 7 << "one two\nthree\nfour";
        QTest::newRow("a text that fits keeps its blanks") << "of  .05 ok" << 20 << "of  .05 ok";
        QTest::newRow("a line that fits exactly") << "ab cd ef" << 5 << "ab cd\nef";
        QTest::newRow("leading blanks") << "  ab cd" << 5 << "  ab\ncd";
        QTest::newRow("empty") << "" << 5 << "";
    }
    void messageTextBreaksOnlyAtBlanks() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, wrapped);
        QCOMPARE(tml::platform::WrapAtBlanks(text, [width](const QString& line) { return line.size() <= width; }),
                 wrapped);
    }

    // The humidity cap's message in a real box: the box shows the lines as
    // broken at blanks and wraps none itself, so the cap reads whole
    // (it had read "maximum allowed input of ." / "0194998").
    void aMessageBoxNeverBreaksANumber() {
        const QString message =
            "Humidity mass ratio value of  .05 exceeds maximum allowed input of  .0194998 for this temperature. "
            "Tarmelo will substitute the maximum allowed value for your input.";
        QMessageBox box;
        box.setTextFormat(Qt::PlainText);
        box.addButton(QMessageBox::Ok);
        tml::platform::SetMessageText(box, message);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        QVERIFY(label);
        QVERIFY(!label->wordWrap());
        const QStringList lines = label->text().split('\n');
        QVERIFY(lines.size() > 1);
        QStringList words;
        for (const QString& line : lines) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
            words << line.split(' ', Qt::SkipEmptyParts);
        }
        QCOMPARE(words, message.split(' ', Qt::SkipEmptyParts));
        box.close();
    }
};

TARMELO_TEST_MAIN(PlatformTest)
#include "platform_test.moc"
