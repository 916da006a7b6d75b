#pragma once
// The program's one drawing canvas: a Qt Graphics View whose scene is laid
// out in twips. Every drawing of the program (the schematic, the fragments,
// hood and duct sketches, graphs, the print preview) is a set of items on a
// Canvas; no screen paints by hand.
//
// Usage
//   Canvas canvas(parent);                      // a widget: place it with SetGeometryTwips
//   canvas.SetLine("Line", 12, {x1, y1}, {x2, y2});   // all geometry in twips
//   canvas.SetPen("Line", 12, Qt::red, 3);             // width in pixels, as drawn at zoom 1
//   canvas.SetBox("Box", 12, {left, top, 462, 250}, "12/3500");  // clickable labelled box
//   canvas.SetFill("Box", 12, QColor(0xFF, 0xC0, 0x80));
//   canvas.SetToolTip("Box", 12, "Branch 12");
//   canvas.SetCircle("Circle", 12, {x1, y1}, 40);
//   canvas.HideAll("Box");                        // a redraw hides, then re-places what it needs
//   connect(&canvas, &Canvas::ItemClicked, ...);  // key, index, button, global position
//   canvas.Item("Box", 12).rect                  // what a test reads: geometry, text, colours
//   canvas.RenderImage(source, size) / canvas.Print(printer, source)
//
// Items are addressed by a key and an index ("Box", 12). Placing an item
// (SetLine, SetRectangle, SetRoundedRectangle, SetEllipse, SetCircle,
// SetPolygon, SetPolyline, SetLabel, SetBox) creates it at first use, reuses
// it after, and shows it; placing an index that holds an item of another kind
// replaces it. Pools grow as needed: an index may be any number from 0.
// Styling and reading an item that was never placed do nothing and give an
// empty state. Setting an item to what it already shows costs nothing, so a
// screen may re-place a few items on a timer without rebuilding the scene.
//
// Scene coordinates are twips (x to the right, y downwards). The view shows
// the scene from an origin (the twips point at the view's top-left corner)
// at a zoom (1 = true size on the screen's logical resolution). Pen widths
// are given in pixels at zoom 1 (what a screen's line "border width" is) and
// scale with the zoom and on a printer like everything else; font sizes are
// in points, with a readable floor (MinimumFontPoints) that the items report
// back as the size they were given.
#include <QColor>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QPolygonF>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/colour.h"

class QGraphicsItem;
class QPrinter;

namespace tml::platform {

enum class CanvasShape { None, Line, Rectangle, RoundedRectangle, Ellipse, Polygon, Polyline, Label, Box };

// One item of the canvas, by its key and index.
struct CanvasItemRef {
    QString key;
    int index = -1;
    bool operator==(const CanvasItemRef&) const = default;
};

// Everything a screen or a test reads back of one item. Geometry in twips.
struct CanvasItemState {
    CanvasShape shape = CanvasShape::None;  // None: no such item
    bool visible = false;
    QRectF rect;         // rectangle, label, box, ellipse; a polygon's or line's bounds
    QLineF line;         // a line's end points
    QPolygonF points;    // a polygon's or polyline's corners
    double radius = 0;   // a rounded rectangle's corner radius
    QString text;
    QString toolTip;
    QColor penColour;    // invalid when the outline is not drawn
    double penWidth = 0; // pixels at zoom 1
    Qt::PenStyle penStyle = Qt::NoPen;
    QColor fillColour;   // invalid when transparent
    QColor textColour;
    double fontPoints = 0;  // as given, after the readable floor
    bool bold = false;
    Qt::Alignment alignment;
    bool wordWrap = false;
    double z = 0;
    bool clickable = false;

    bool exists() const { return shape != CanvasShape::None; }
};

class Canvas : public QGraphicsView {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;

    // ---- placing: creates at first use, reuses after, shows the item ----
    void SetLine(const QString& key, int index, QPointF from, QPointF to);
    void SetRectangle(const QString& key, int index, const QRectF& rect);
    void SetRoundedRectangle(const QString& key, int index, const QRectF& rect, double radius);
    void SetEllipse(const QString& key, int index, const QRectF& rect);
    void SetCircle(const QString& key, int index, QPointF centre, double radius);
    void SetPolygon(const QString& key, int index, const QPolygonF& corners);
    void SetPolyline(const QString& key, int index, const QPolygonF& corners);
    // A label: text in a rectangle, transparent, left and top aligned, not
    // clickable until made so.
    void SetLabel(const QString& key, int index, const QRectF& rect, const QString& text);
    // A box: a label drawn as a button face (grey, outlined, centred text)
    // that reports clicks.
    void SetBox(const QString& key, int index, const QRectF& rect, const QString& text);

    // Moves or resizes a rectangle, rounded rectangle, ellipse, label or box
    // without touching anything else of it.
    void SetRect(const QString& key, int index, const QRectF& rect);
    void SetText(const QString& key, int index, const QString& text);

    // ---- styling an item that exists ----
    // Outline of shapes, labels and boxes; the stroke of lines. A width of 0
    // or Qt::NoPen draws no outline.
    void SetPen(const QString& key, int index, const QColor& colour, double widthPixels = 1,
                Qt::PenStyle style = Qt::SolidLine);
    // Back colour; an invalid colour (QColor()) makes the item transparent.
    void SetFill(const QString& key, int index, const QColor& colour);
    void SetTextColour(const QString& key, int index, const QColor& colour);
    void SetFont(const QString& key, int index, double points, bool bold = false, bool italic = false);
    void SetAlignment(const QString& key, int index, Qt::Alignment alignment);
    void SetWordWrap(const QString& key, int index, bool wrap);
    void SetToolTip(const QString& key, int index, const QString& tip);
    void SetClickable(const QString& key, int index, bool clickable);
    void SetVisible(const QString& key, int index, bool visible);
    // Higher z is drawn over lower z and wins a click.
    void SetZ(const QString& key, int index, double z);
    // The z given to the key's items, those there and those placed later.
    void SetKeyZ(const QString& key, double z);

    // ---- reading ----
    CanvasItemState Item(const QString& key, int index) const;
    bool IsVisible(const QString& key, int index) const;
    // Where the text of a label or box is drawn, in twips: its lines as
    // placed by its alignment (blanks at the ends of a one-line text not
    // counted), cut to its rectangle; empty for any other item or an empty
    // text.
    QRectF TextBounds(const QString& key, int index) const;
    // Number of indices the key's pool holds (its highest index + 1).
    int Count(const QString& key) const;
    // Bounds of the visible items of a key, or of all visible items, in
    // twips (outlines included); empty when nothing is shown.
    QRectF VisibleBounds(const QString& key) const;
    QRectF VisibleBounds() const;
    // The topmost visible clickable item at a point in twips.
    std::optional<CanvasItemRef> HitTest(QPointF twips) const;
    // Direct access for what this class does not offer; nullptr when absent.
    QGraphicsItem* GraphicsItem(const QString& key, int index) const;

    // ---- clearing ----
    void Clear();                      // removes every item
    void Clear(const QString& key);    // removes the key's items
    void HideAll(const QString& key);  // hides the key's items, keeping them for reuse

    // ---- the view ----
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    void SetOrigin(QPointF twips);
    QPointF Origin() const { return origin_; }
    void SetBackColour(const QColor& colour);
    QColor BackColour() const;
    // The part of the scene the view shows, in twips.
    QRectF ShownTwips() const;
    QPoint ViewportPointOf(QPointF twips) const;
    QPointF TwipsAt(QPoint viewportPoint) const;

    // The floor under every font size given; 8 points unless set.
    void SetMinimumFontPoints(double points);
    double MinimumFontPoints() const { return minimumFontPoints_; }
    // Size in twips that a text takes in a given font.
    static QSizeF TextSize(const QString& text, double points, bool bold = false);

    // ---- rendering ----
    // Draws the source part of the scene into the target rectangle of a
    // painter's device, fitted and centred, keeping its proportions.
    void Render(QPainter& painter, const QRectF& target, const QRectF& sourceTwips) const;
    // The source part of the scene as an image of the given size, fitted as Render.
    QImage RenderImage(const QRectF& sourceTwips, const QSize& pixels) const;
    // The source part of the scene at true size on a printer page of its
    // own, or shrunk to fit the printable area. False when the printer
    // cannot be opened or fails.
    bool Print(QPrinter& printer, const QRectF& sourceTwips) const;

signals:
    // A visible clickable item was clicked (pressed and released on it).
    void ItemClicked(const QString& key, int index, Qt::MouseButton button, const QPoint& globalPos);
    // A click that hit no clickable item.
    void BackgroundClicked(QPointF twips, Qt::MouseButton button, const QPoint& globalPos);
    // The view took a new size (the first when its window is shown): what
    // stands over the scene at viewport points is placed again.
    void Resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Pool {
        std::vector<QGraphicsItem*> items;
        double z = 0;
    };

    QGraphicsItem* Find(const QString& key, int index) const;
    // The item at key/index, of the wanted shape: created, or replaced when
    // another shape stands there.
    QGraphicsItem* Place(const QString& key, int index, CanvasShape shape);
    double PenTwips(double pixels) const;
    void UpdateSceneRect();

    QGraphicsScene* scene_;
    QHash<QString, Pool> pools_;
    double zoom_ = 1.0;
    QPointF origin_;
    double minimumFontPoints_ = 8.0;
    std::optional<CanvasItemRef> pressed_;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
};

}  // namespace tml::platform
