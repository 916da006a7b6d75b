// The drawing canvas: items kept by key and index in twips, clicks reported
// through the hit-test, pools that grow, clearing, and rendering to an image
// and to a PDF page.
#include <QPrinter>
#include "support/test_main.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/canvas.h"

using tml::platform::Canvas;
using tml::platform::CanvasItemRef;
using tml::platform::CanvasShape;

namespace {

// A canvas of a known size in pixels, shown so that it takes mouse events.
struct ShownCanvas {
    Canvas canvas;
    ShownCanvas() {
        canvas.resize(600, 400);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    }
};

void Click(Canvas& canvas, QPointF twips, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(canvas.viewport(), button, {}, canvas.ViewportPointOf(twips));
}

}  // namespace

class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    // Every kind of item reads back the geometry it was given, in twips,
    // with its text and style.
    void itemsReadBackInTwips() {
        Canvas canvas;
        canvas.SetLine("Line", 3, {100, 200}, {-1500, 700});
        canvas.SetPen("Line", 3, Qt::red, 3, Qt::DashLine);
        canvas.SetBox("Box", 12, {2565, 340, 462, 250}, "12/3500");
        canvas.SetFill("Box", 12, QColor(0xFF, 0xC0, 0x80));
        canvas.SetToolTip("Box", 12, "Branch 12");
        canvas.SetCircle("Circle", 7, {1000, 1000}, 40);
        canvas.SetRoundedRectangle("Round", 0, {10, 20, 300, 200}, 30);
        canvas.SetPolygon("Poly", 1, QPolygonF({{0, 0}, {100, 0}, {50, 80}}));
        canvas.SetLabel("Label", 2, {0, 0, 900, 240}, "IDs");
        canvas.SetFont("Label", 2, 10, true);
        canvas.SetAlignment("Label", 2, Qt::AlignRight | Qt::AlignVCenter);

        const auto line = canvas.Item("Line", 3);
        QCOMPARE(line.shape, CanvasShape::Line);
        QCOMPARE(line.line, QLineF(100, 200, -1500, 700));
        QCOMPARE(line.penColour, QColor(Qt::red));
        QCOMPARE(line.penWidth, 3.0);
        QCOMPARE(line.penStyle, Qt::DashLine);
        QVERIFY(line.visible);

        const auto box = canvas.Item("Box", 12);
        QCOMPARE(box.shape, CanvasShape::Box);
        QCOMPARE(box.rect, QRectF(2565, 340, 462, 250));
        QCOMPARE(box.text, QString("12/3500"));
        QCOMPARE(box.toolTip, QString("Branch 12"));
        QCOMPARE(box.fillColour, QColor(0xFF, 0xC0, 0x80));
        QVERIFY(box.clickable);

        QCOMPARE(canvas.Item("Circle", 7).rect, QRectF(960, 960, 80, 80));
        QCOMPARE(canvas.Item("Circle", 7).shape, CanvasShape::Ellipse);
        QCOMPARE(canvas.Item("Round", 0).rect, QRectF(10, 20, 300, 200));
        QCOMPARE(canvas.Item("Round", 0).radius, 30.0);
        QCOMPARE(canvas.Item("Poly", 1).points.size(), 3);
        QCOMPARE(canvas.Item("Poly", 1).rect, QRectF(0, 0, 100, 80));

        const auto label = canvas.Item("Label", 2);
        QCOMPARE(label.fontPoints, 10.0);
        QVERIFY(label.bold);
        QCOMPARE(label.alignment, Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(!label.clickable);
        QVERIFY(!label.fillColour.isValid());

        // Unplaced items read as absent; styling them does nothing.
        canvas.SetFill("Box", 13, Qt::red);
        QVERIFY(!canvas.Item("Box", 13).exists());
        QVERIFY(!canvas.Item("Nothing", 0).exists());
    }

    // A font asked below the readable floor gets the floor, and says so.
    void fontsHaveAReadableFloor() {
        Canvas canvas;
        canvas.SetBox("Box", 1, {0, 0, 400, 250}, "1");
        canvas.SetFont("Box", 1, 4);
        QCOMPARE(canvas.Item("Box", 1).fontPoints, 8.0);
        canvas.SetMinimumFontPoints(4);
        canvas.SetFont("Box", 1, 4);
        QCOMPARE(canvas.Item("Box", 1).fontPoints, 4.0);
        // Text sizes are twips: a line of 8-point text is about 160 twips high.
        const QSizeF size = Canvas::TextSize("12/3500", 8);
        QVERIFY(size.height() > 140 && size.height() < 260);
        QVERIFY(Canvas::TextSize("12/3500", 16).width() > 1.8 * size.width());
    }

    // Placing an index that holds another kind replaces it; placing the same
    // kind again moves it and shows it again after HideAll.
    void placingReusesAndReplaces() {
        Canvas canvas;
        canvas.SetCircle("Shape", 5, {0, 0}, 10);
        QGraphicsItem* circle = canvas.GraphicsItem("Shape", 5);
        canvas.HideAll("Shape");
        QVERIFY(!canvas.IsVisible("Shape", 5));
        canvas.SetCircle("Shape", 5, {100, 100}, 10);
        QCOMPARE(canvas.GraphicsItem("Shape", 5), circle);
        QVERIFY(canvas.IsVisible("Shape", 5));
        canvas.SetRectangle("Shape", 5, {0, 0, 60, 40});
        QCOMPARE(canvas.Item("Shape", 5).shape, CanvasShape::Rectangle);
        QCOMPARE(canvas.Item("Shape", 5).rect, QRectF(0, 0, 60, 40));
    }

    // Pools have no fixed size: indices past a thousand are kept like the first.
    void poolsGrowPastAThousand() {
        Canvas canvas;
        for (int i = 1; i <= 1500; ++i) {
            canvas.SetBox("Box", i, {i * 10.0, 0, 300, 250}, QString::number(i));
            canvas.SetLine("Line", i, {i * 10.0, 0}, {i * 10.0, 500});
        }
        QCOMPARE(canvas.Count("Box"), 1501);
        QCOMPARE(canvas.Item("Box", 1500).text, QString("1500"));
        QCOMPARE(canvas.Item("Box", 1234).rect, QRectF(12340, 0, 300, 250));
        QCOMPARE(canvas.Item("Line", 1001).line, QLineF(10010, 0, 10010, 500));
        QVERIFY(!canvas.Item("Box", 0).exists());
    }

    void clearingByKeyAndAll() {
        Canvas canvas;
        canvas.SetBox("Box", 1, {0, 0, 10, 10}, "1");
        canvas.SetLine("Line", 1, {0, 0}, {10, 10});
        canvas.Clear("Box");
        QCOMPARE(canvas.Count("Box"), 0);
        QVERIFY(canvas.Item("Line", 1).exists());
        canvas.Clear();
        QCOMPARE(canvas.Count("Line"), 0);
        QCOMPARE(canvas.scene()->items().size(), 0);
    }

    // A click on a box reports its key and index and the button; a click on
    // something that is not clickable, or on nothing, reports the background.
    void clicksAreHitTested() {
        ShownCanvas shown;
        Canvas& canvas = shown.canvas;
        canvas.SetBox("Box", 12, {1000, 1000, 900, 400}, "12");
        canvas.SetBox("Box", 13, {1500, 1100, 900, 400}, "13");
        canvas.SetRectangle("Back", 0, {0, 0, 8000, 5000});
        canvas.SetZ("Back", 0, -1);
        canvas.SetZ("Box", 13, 1);
        QSignalSpy clicked(&canvas, &Canvas::ItemClicked);
        QSignalSpy background(&canvas, &Canvas::BackgroundClicked);

        Click(canvas, {1200, 1200});
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][0].toString(), QString("Box"));
        QCOMPARE(clicked[0][1].toInt(), 12);
        QCOMPARE(clicked[0][2].value<Qt::MouseButton>(), Qt::LeftButton);

        // Where the two overlap, the one on top wins.
        Click(canvas, {1700, 1300}, Qt::RightButton);
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked[1][1].toInt(), 13);
        QCOMPARE(clicked[1][2].value<Qt::MouseButton>(), Qt::RightButton);

        Click(canvas, {4000, 3000});
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(background.size(), 1);

        // A hidden box takes no clicks.
        canvas.SetVisible("Box", 12, false);
        Click(canvas, {1200, 1200});
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(canvas.HitTest({1200, 1200}), std::nullopt);
        QCOMPARE(canvas.HitTest({1700, 1300}), (CanvasItemRef{"Box", 13}));
    }

    // The origin and the zoom move where a twips point lands in the view, and
    // a click still finds the same item.
    void originAndZoom() {
        ShownCanvas shown;
        Canvas& canvas = shown.canvas;
        const int dpi = canvas.logicalDpiX();
        QCOMPARE(canvas.ViewportPointOf({1440, 0}).x(), dpi);
        canvas.SetOrigin({720, 0});
        QCOMPARE(canvas.ViewportPointOf({1440, 0}).x(), dpi / 2);
        canvas.SetZoom(2);
        QCOMPARE(canvas.ViewportPointOf({1440, 0}).x(), dpi);
        QCOMPARE(canvas.ShownTwips().topLeft(), QPointF(720, 0));

        canvas.SetBox("Box", 4, {1400, 100, 200, 200}, "4");
        QSignalSpy clicked(&canvas, &Canvas::ItemClicked);
        Click(canvas, {1500, 200});
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][1].toInt(), 4);
    }

    // Rendering to an image draws the items in their colours at the place
    // their twips give in the fitted picture.
    void rendersToAnImage() {
        Canvas canvas;
        canvas.SetRectangle("Rect", 0, {1440, 0, 1440, 1440});
        canvas.SetFill("Rect", 0, Qt::blue);
        canvas.SetPen("Rect", 0, Qt::blue, 0);
        canvas.SetLine("Line", 0, {0, 720}, {1440, 720});
        canvas.SetPen("Line", 0, Qt::red, 4);

        const QImage image = canvas.RenderImage({0, 0, 2880, 1440}, {200, 100});
        QCOMPARE(image.size(), QSize(200, 100));
        QCOMPARE(image.pixelColor(150, 50), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(50, 20), QColor(Qt::white));
        QCOMPARE(image.pixelColor(50, 50), QColor(Qt::red));

        // A source of another shape is fitted and centred.
        const QImage tall = canvas.RenderImage({1440, 0, 1440, 1440}, {200, 100});
        QCOMPARE(tall.pixelColor(100, 50), QColor(Qt::blue));
        QCOMPARE(tall.pixelColor(20, 50), QColor(Qt::white));
    }

    // A drawing printed to a PDF file makes a one-page file.
    void printsToAPdfFile() {
        QTemporaryDir dir;
        Canvas canvas;
        canvas.SetBox("Box", 1, {0, 0, 1000, 300}, "1");
        canvas.SetLine("Line", 1, {-2000, 150}, {3000, 150});
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.filePath("drawing.pdf");
        printer.setOutputFileName(file);
        QVERIFY(canvas.Print(printer, canvas.VisibleBounds()));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
    }

    // Bounds of what is shown: hidden items do not count.
    void visibleBounds() {
        Canvas canvas;
        canvas.SetRectangle("R", 0, {0, 0, 100, 100});
        canvas.SetPen("R", 0, Qt::black, 0);
        canvas.SetRectangle("R", 1, {500, 500, 100, 100});
        canvas.SetPen("R", 1, Qt::black, 0);
        QCOMPARE(canvas.VisibleBounds("R"), QRectF(0, 0, 600, 600));
        canvas.SetVisible("R", 1, false);
        QCOMPARE(canvas.VisibleBounds("R"), QRectF(0, 0, 100, 100));
        QCOMPARE(canvas.VisibleBounds("None"), QRectF());
    }
};

TARMELO_TEST_MAIN(CanvasTest)
#include "canvas_test.moc"
