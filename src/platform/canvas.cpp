/*
 * Draws numbered shapes, grouped under text keys, in a Qt graphics scene measured in twips, and
 * reports clicks on them, renders them and prints them. The placing methods go through Place,
 * which reuses or makes the item in its key's pool; the styling methods look the item up with Find
 * and do nothing when it is not there, so a shape must be placed before it is styled. Qt's items
 * hold the geometry, and their data roles hold what the geometry cannot give back, such as the
 * key, the shape and the pen width in pixels. Most setters compare before they change anything, so
 * repeating a redraw with the same values repaints little.
 */
#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tml::platform {

namespace {

// The two scales agree: 72 points to the inch times 20 twips is 1440.
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;

// What every item carries besides its Qt geometry.
enum Role : int {
    // Key and index lead back from an item found in the scene to the names the caller uses;
    // HitTest builds its answer from them.
    kRoleKey = 0,
    kRoleIndex,
    // The Qt class alone does not tell the shape: rounded rectangles and polylines are both path
    // items, labels and boxes both TextBoxItem.
    kRoleShape,
    kRoleClickable,
    // The width as the caller gave it, 0 for no outline. The pen itself holds twips, which depend
    // on the screen's resolution.
    kRolePenPixels,
    kRoleRect,     // a rounded rectangle's rectangle
    kRoleRadius,   // its corner radius
    kRoleCorners,  // a polyline's corners
};

// The size is rounded to a whole twip, so 8.25 points give 165. It is held at 1 or more because Qt
// refuses a pixel size of 0.
QFont FontOf(double points, bool bold, bool italic) {
    QFont font;
    // Scene units are twips, so a point is 20 of them whatever the device.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kTwipsPerPoint))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Text in a rectangle: a label, or a box drawn as a button face. Qt's
// rectangle item draws the face and outline; the text goes on top, cut off
// at the rectangle's edges as a label's text is.
class TextBoxItem final : public QGraphicsRectItem {
public:
    // A type number of its own lets AsTextBox recognise the item without a dynamic cast.
    static constexpr int kType = UserType + 1;
    int type() const override { return kType; }

    QString text;
    QColor textColour = Qt::black;
    double points = 8;
    bool bold = false;
    bool italic = false;
    // Built from points, bold and italic, and used by both paint and TextBounds. Change the three
    // through SetFont, or the font no longer matches what Item reports.
    QFont font = FontOf(8, false, false);
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;

    void SetFont(double p, bool b, bool i) {
        if (p == points && b == bold && i == italic) return;
        points = p;
        bold = b;
        italic = i;
        font = FontOf(p, b, i);
        update();
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override {
        QStyleOptionGraphicsItem plain(*option);
        // Without the selected state Qt draws no dashed selection frame around the item.
        plain.state &= ~QStyle::State_Selected;
        QGraphicsRectItem::paint(painter, &plain, widget);
        if (text.isEmpty()) return;
        painter->save();
        // Intersecting keeps a clip that is already set, such as the edge of the area being
        // rendered, and narrows it to this rectangle. The restore below takes it off again.
        painter->setClipRect(rect(), Qt::IntersectClip);
        painter->setFont(font);
        painter->setPen(textColour);
        painter->drawText(rect(), static_cast<int>(alignment) | (wordWrap ? Qt::TextWordWrap : 0), text);
        painter->restore();
    }
};

CanvasShape ShapeOf(const QGraphicsItem* item) {
    return static_cast<CanvasShape>(item->data(kRoleShape).toInt());
}

// Null for a line too: Qt's line item has a pen but no brush and is not a shape item, so callers
// that deal with pens treat lines separately.
QAbstractGraphicsShapeItem* AsShapeItem(QGraphicsItem* item) {
    return item ? dynamic_cast<QAbstractGraphicsShapeItem*>(item) : nullptr;
}

TextBoxItem* AsTextBox(QGraphicsItem* item) {
    return item && item->type() == TextBoxItem::kType ? static_cast<TextBoxItem*>(item) : nullptr;
}

QPainterPath RoundedPath(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The polygon is added as an open run of lines: the last corner is not joined to the first, unlike
// in a polygon item.
QPainterPath PolylinePath(const QPolygonF& corners) {
    QPainterPath path;
    path.addPolygon(corners);
    return path;
}

// The largest rectangle with the source's proportions, centred in the target. A 50 x 50 source in
// a 200 x 100 target has scale min(4, 2) = 2, so it becomes 100 x 100, set in 50 from the left. An
// empty source gives an empty rectangle, which also avoids dividing by zero.
QRectF Fitted(const QRectF& target, const QSizeF& source) {
    if (source.isEmpty()) return {};
    const double scale = std::min(target.width() / source.width(), target.height() / source.height());
    const QSizeF size = source * scale;
    return {target.left() + (target.width() - size.width()) / 2,
            target.top() + (target.height() - size.height()) / 2, size.width(), size.height()};
}

}  // namespace

// The scene is a child of the canvas and owns the items added to it, so the pools hold plain
// pointers that need no deleting at the end.
Canvas::Canvas(QWidget* parent) : QGraphicsView(parent), scene_(new QGraphicsScene(this)) {
    // Items move and hide on every redraw: a spatial index would be rebuilt
    // more often than it is asked.
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    scene_->setBackgroundBrush(Qt::white);
    setScene(scene_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With no anchor Qt does not shift the view on zooming or resizing; SetOrigin alone decides
    // which twip lies in the top-left corner.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHint(QPainter::TextAntialiasing);
    setDragMode(QGraphicsView::NoDrag);
    // Sets the scale from twips to pixels and the first scene rectangle, so it comes after the
    // scene is attached.
    SetZoom(1.0);
}

Canvas::~Canvas() = default;

// At 96 dots per inch one pixel is 15 twips. As the width is in scene units, outlines grow and
// shrink with the zoom and on paper.
double Canvas::PenTwips(double pixels) const { return pixels * kTwipsPerInch / logicalDpiX(); }

// Null for an unknown key, an index outside the pool, or a slot that was skipped and holds no
// item. The lookup does not create a pool.
QGraphicsItem* Canvas::Find(const QString& key, int index) const {
    const auto it = pools_.constFind(key);
    if (it == pools_.cend() || index < 0 || index >= static_cast<int>(it->items.size())) return nullptr;
    return it->items[static_cast<size_t>(index)];
}

// Makes sure that an item of this shape stands at key and index, and shows it. An item of the same
// shape keeps its styling, even after it was hidden; one of another shape is replaced by a new
// item with default styling. A negative index gives null.
QGraphicsItem* Canvas::Place(const QString& key, int index, CanvasShape shape) {
    if (index < 0) return nullptr;
    Pool& pool = pools_[key];
    // Indexes may come in any order. Placing 5 first makes six slots, 0 to 4 of them null, which
    // is why loops over a pool test each pointer.
    if (index >= static_cast<int>(pool.items.size())) pool.items.resize(static_cast<size_t>(index) + 1, nullptr);
    QGraphicsItem*& slot = pool.items[static_cast<size_t>(index)];
    if (slot && ShapeOf(slot) == shape) {
        slot->setVisible(true);
        return slot;
    }
    // Deleting an item also takes it out of the scene. The slot is nulled at once because the None
    // case returns early and would otherwise leave a dangling pointer in the pool.
    delete slot;
    slot = nullptr;

    const QPen thin(Qt::black, PenTwips(1));
    QGraphicsItem* item = nullptr;
    switch (shape) {
    case CanvasShape::Line: {
        auto* line = new QGraphicsLineItem;
        QPen pen = thin;
        pen.setCapStyle(Qt::RoundCap);  // lines meeting at a point look joined
        line->setPen(pen);
        item = line;
        break;
    }
    case CanvasShape::Rectangle: item = new QGraphicsRectItem; break;
    case CanvasShape::Ellipse: item = new QGraphicsEllipseItem; break;
    case CanvasShape::Polygon: item = new QGraphicsPolygonItem; break;
    case CanvasShape::RoundedRectangle:
    case CanvasShape::Polyline: item = new QGraphicsPathItem; break;
    case CanvasShape::Label:
    case CanvasShape::Box: item = new TextBoxItem; break;
    case CanvasShape::None: return nullptr;
    }
    // A line is no shape item, so it keeps the round-capped pen it was given above.
    if (auto* s = AsShapeItem(item)) s->setPen(thin);
    item->setData(kRolePenPixels, 1.0);
    if (auto* box = AsTextBox(item)) {
        box->SetFont(minimumFontPoints_, false, false);
        if (shape == CanvasShape::Box) {
            box->setBrush(QColor(0xC0, 0xC0, 0xC0));
            box->setPen(QPen(QColor(0x40, 0x40, 0x40), PenTwips(1)));
            box->alignment = Qt::AlignCenter;
            // A box answers clicks from the start; other shapes do so after SetClickable.
            item->setData(kRoleClickable, true);
        } else {
            box->setPen(Qt::NoPen);
            item->setData(kRolePenPixels, 0.0);
        }
    }
    item->setData(kRoleKey, key);
    item->setData(kRoleIndex, index);
    item->setData(kRoleShape, static_cast<int>(shape));
    // A new item takes its key's stacking order. A value set by SetZ for this index is lost when
    // the item is replaced by another shape.
    item->setZValue(pool.z);
    scene_->addItem(item);
    slot = item;
    return item;
}

// ---- placing ----

void Canvas::SetLine(const QString& key, int index, QPointF from, QPointF to) {
    // The cast holds because Place returns an item of the shape asked for, or null.
    if (auto* item = static_cast<QGraphicsLineItem*>(Place(key, index, CanvasShape::Line)))
        item->setLine(QLineF(from, to));
}

void Canvas::SetRectangle(const QString& key, int index, const QRectF& rect) {
    if (Place(key, index, CanvasShape::Rectangle)) SetRect(key, index, rect);
}

void Canvas::SetRoundedRectangle(const QString& key, int index, const QRectF& rect, double radius) {
    if (QGraphicsItem* item = Place(key, index, CanvasShape::RoundedRectangle)) {
        item->setData(kRoleRadius, radius);
        // Forgetting the old rectangle makes SetRect see a change, so a new radius shows even
        // where the rectangle is the same as before.
        item->setData(kRoleRect, QRectF());  // SetRect rebuilds the outline
        SetRect(key, index, rect);
    }
}

void Canvas::SetEllipse(const QString& key, int index, const QRectF& rect) {
    if (Place(key, index, CanvasShape::Ellipse)) SetRect(key, index, rect);
}

// A centre of (100, 100) and a radius of 30 give the square from (70, 70) with sides of 60.
void Canvas::SetCircle(const QString& key, int index, QPointF centre, double radius) {
    SetEllipse(key, index, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
}

void Canvas::SetPolygon(const QString& key, int index, const QPolygonF& corners) {
    if (auto* item = static_cast<QGraphicsPolygonItem*>(Place(key, index, CanvasShape::Polygon)))
        if (item->polygon() != corners) item->setPolygon(corners);
}

void Canvas::SetPolyline(const QString& key, int index, const QPolygonF& corners) {
    if (auto* item = static_cast<QGraphicsPathItem*>(Place(key, index, CanvasShape::Polyline))) {
        // The corners are compared as stored, not read back from the path. An empty list is let
        // through, since a new item with nothing stored also reads as empty.
        if (item->data(kRoleCorners).value<QPolygonF>() == corners && !corners.isEmpty()) return;
        item->setData(kRoleCorners, QVariant::fromValue(corners));
        item->setPath(PolylinePath(corners));
    }
}

void Canvas::SetLabel(const QString& key, int index, const QRectF& rect, const QString& text) {
    if (Place(key, index, CanvasShape::Label)) {
        SetRect(key, index, rect);
        SetText(key, index, text);
    }
}

void Canvas::SetBox(const QString& key, int index, const QRectF& rect, const QString& text) {
    if (Place(key, index, CanvasShape::Box)) {
        SetRect(key, index, rect);
        SetText(key, index, text);
    }
}

void Canvas::SetRect(const QString& key, int index, const QRectF& rect) {
    QGraphicsItem* item = Find(key, index);
    if (!item) return;
    // A rectangle with a negative size is turned the right way round: left 100 and width -50
    // become left 50 and width 50.
    const QRectF r = rect.normalized();
    switch (ShapeOf(item)) {
    case CanvasShape::Rectangle:
    case CanvasShape::Label:
    case CanvasShape::Box: static_cast<QGraphicsRectItem*>(item)->setRect(r); break;
    case CanvasShape::Ellipse: static_cast<QGraphicsEllipseItem*>(item)->setRect(r); break;
    case CanvasShape::RoundedRectangle:
        if (item->data(kRoleRect).toRectF() != r) {
            item->setData(kRoleRect, r);
            static_cast<QGraphicsPathItem*>(item)->setPath(RoundedPath(r, item->data(kRoleRadius).toDouble()));
        }
        break;
    // Lines, polygons and polylines are defined by their points, so a rectangle does not change
    // them.
    default: break;
    }
}

void Canvas::SetText(const QString& key, int index, const QString& text) {
    if (auto* box = AsTextBox(Find(key, index)); box && box->text != text) {
        box->text = text;
        // The text is a plain field that Qt does not watch; without this call the old text would
        // stay on the screen until something else repainted it. The same holds for the other text
        // setters.
        box->update();
    }
}

// ---- styling ----

void Canvas::SetPen(const QString& key, int index, const QColor& colour, double widthPixels, Qt::PenStyle style) {
    QGraphicsItem* item = Find(key, index);
    if (!item) return;
    // A width of 0 has to become no pen, because Qt draws a pen of width 0 as a hairline one pixel
    // wide.
    const bool none = style == Qt::NoPen || widthPixels <= 0;
    QPen pen = none ? QPen(Qt::NoPen) : QPen(colour, PenTwips(widthPixels), style);
    // The new pen starts with Qt's default square cap, so a line needs its round cap set again.
    if (ShapeOf(item) == CanvasShape::Line) pen.setCapStyle(Qt::RoundCap);
    item->setData(kRolePenPixels, none ? 0.0 : widthPixels);
    if (auto* line = dynamic_cast<QGraphicsLineItem*>(item)) {
        if (line->pen() != pen) line->setPen(pen);
    } else if (auto* shape = AsShapeItem(item)) {
        if (shape->pen() != pen) shape->setPen(pen);
    }
}

void Canvas::SetFill(const QString& key, int index, const QColor& colour) {
    if (auto* shape = AsShapeItem(Find(key, index))) {
        // An invalid colour means no fill.
        const QBrush brush = colour.isValid() ? QBrush(colour) : QBrush(Qt::NoBrush);
        if (shape->brush() != brush) shape->setBrush(brush);
    }
}

void Canvas::SetTextColour(const QString& key, int index, const QColor& colour) {
    if (auto* box = AsTextBox(Find(key, index)); box && box->textColour != colour) {
        box->textColour = colour;
        box->update();
    }
}

void Canvas::SetFont(const QString& key, int index, double points, bool bold, bool italic) {
    // A size below the minimum is raised to it: with a minimum of 8, asking for 6 gives 8, and
    // Item then reports 8.
    if (auto* box = AsTextBox(Find(key, index))) box->SetFont(std::max(points, minimumFontPoints_), bold, italic);
}

void Canvas::SetAlignment(const QString& key, int index, Qt::Alignment alignment) {
    if (auto* box = AsTextBox(Find(key, index)); box && box->alignment != alignment) {
        box->alignment = alignment;
        box->update();
    }
}

void Canvas::SetWordWrap(const QString& key, int index, bool wrap) {
    if (auto* box = AsTextBox(Find(key, index)); box && box->wordWrap != wrap) {
        box->wordWrap = wrap;
        box->update();
    }
}

void Canvas::SetToolTip(const QString& key, int index, const QString& tip) {
    if (QGraphicsItem* item = Find(key, index); item && item->toolTip() != tip) item->setToolTip(tip);
}

void Canvas::SetClickable(const QString& key, int index, bool clickable) {
    if (QGraphicsItem* item = Find(key, index)) {
        item->setData(kRoleClickable, clickable);
        item->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void Canvas::SetVisible(const QString& key, int index, bool visible) {
    // A hidden item keeps its slot and styling, and the next placing call for it shows it again.
    if (QGraphicsItem* item = Find(key, index)) item->setVisible(visible);
}

void Canvas::SetZ(const QString& key, int index, double z) {
    if (QGraphicsItem* item = Find(key, index)) item->setZValue(z);
}

void Canvas::SetKeyZ(const QString& key, double z) {
    // The pool is created if need be, so a key's order can be set before its first item. Items
    // already there all take the new value, including those SetZ had moved.
    Pool& pool = pools_[key];
    pool.z = z;
    for (QGraphicsItem* item : pool.items)
        if (item) item->setZValue(z);
}

// ---- reading ----

CanvasItemState Canvas::Item(const QString& key, int index) const {
    CanvasItemState state;
    QGraphicsItem* item = Find(key, index);
    // With no item the caller gets the state's defaults.
    if (!item) return state;
    state.shape = ShapeOf(item);
    state.visible = item->isVisible();
    state.toolTip = item->toolTip();
    state.z = item->zValue();
    state.clickable = item->data(kRoleClickable).toBool();
    state.penWidth = item->data(kRolePenPixels).toDouble();

    QPen pen(Qt::NoPen);
    if (auto* line = dynamic_cast<QGraphicsLineItem*>(item)) {
        pen = line->pen();
        state.line = line->line();
        // The rectangle a line spans, whichever way it runs: from (100, 50) to (20, 90) it is left
        // 20, top 50, width 80, height 40.
        state.rect = QRectF(state.line.p1(), state.line.p2()).normalized();
    } else if (auto* shape = AsShapeItem(item)) {
        pen = shape->pen();
        if (shape->brush().style() != Qt::NoBrush) state.fillColour = shape->brush().color();
    }
    // Without an outline the pen colour and style stay at their defaults.
    if (pen.style() != Qt::NoPen) {
        state.penColour = pen.color();
        state.penStyle = pen.style();
    }

    switch (state.shape) {
    case CanvasShape::Rectangle: state.rect = static_cast<QGraphicsRectItem*>(item)->rect(); break;
    case CanvasShape::Ellipse: state.rect = static_cast<QGraphicsEllipseItem*>(item)->rect(); break;
    case CanvasShape::RoundedRectangle:
        // Taken from the item's data, because a path does not give back the rectangle and radius
        // it was made from.
        state.rect = item->data(kRoleRect).toRectF();
        state.radius = item->data(kRoleRadius).toDouble();
        break;
    case CanvasShape::Polygon:
        state.points = static_cast<QGraphicsPolygonItem*>(item)->polygon();
        state.rect = state.points.boundingRect();
        break;
    case CanvasShape::Polyline:
        state.points = item->data(kRoleCorners).value<QPolygonF>();
        state.rect = state.points.boundingRect();
        break;
    case CanvasShape::Label:
    case CanvasShape::Box: {
        auto* box = static_cast<TextBoxItem*>(item);
        state.rect = box->rect();
        state.text = box->text;
        state.textColour = box->textColour;
        state.fontPoints = box->points;
        state.bold = box->bold;
        state.alignment = box->alignment;
        state.wordWrap = box->wordWrap;
        break;
    }
    default: break;
    }
    return state;
}

bool Canvas::IsVisible(const QString& key, int index) const {
    const QGraphicsItem* item = Find(key, index);
    return item && item->isVisible();
}

QRectF Canvas::TextBounds(const QString& key, int index) const {
    const TextBoxItem* box = AsTextBox(Find(key, index));
    if (!box || box->text.isEmpty()) return {};
    // The same flags as in paint, so that the text is measured as it is drawn.
    const int flags = static_cast<int>(box->alignment) | (box->wordWrap ? Qt::TextWordWrap : 0);
    const QFontMetricsF metrics(box->font);
    QRectF bounds = metrics.boundingRect(box->rect(), flags, box->text);
    // Blanks at either end of a one-line text take room but show nothing.
    if (!box->text.contains('\n') && !box->wordWrap) {
        const QString text = box->text;
        // The number of blanks in front is the length lost by removing them. For two blanks, "ab"
        // and one blank, lead is 5 - 3 = 2 and trail is 5 - 4 = 1; the bounds then shrink by the
        // width of two blanks on the left and one on the right.
        const qsizetype lead = text.size() - QString(text).remove(QRegularExpression("^\\s+")).size();
        const qsizetype trail = text.size() - QString(text).remove(QRegularExpression("\\s+$")).size();
        bounds.adjust(metrics.horizontalAdvance(text.left(lead)), 0, -metrics.horizontalAdvance(text.right(trail)), 0);
    }
    // Text beyond the rectangle is cut off in painting, so it does not count here.
    return bounds.intersected(box->rect());
}

int Canvas::Count(const QString& key) const {
    const auto it = pools_.constFind(key);
    // Counts slots, hidden and empty ones included: after placing index 5 alone the answer is 6.
    return it == pools_.cend() ? 0 : static_cast<int>(it->items.size());
}

QRectF Canvas::VisibleBounds(const QString& key) const {
    QRectF bounds;
    const auto it = pools_.constFind(key);
    if (it == pools_.cend()) return bounds;
    for (const QGraphicsItem* item : it->items)
        if (item && item->isVisible()) bounds |= item->sceneBoundingRect();
    return bounds;
}

QRectF Canvas::VisibleBounds() const {
    QRectF bounds;
    for (const QGraphicsItem* item : scene_->items())
        if (item->isVisible()) bounds |= item->sceneBoundingRect();
    return bounds;
}

std::optional<CanvasItemRef> Canvas::HitTest(QPointF twips) const {
    // Items come topmost first, and those that are not clickable are passed over, so a plain label
    // lying on a box does not block the click on the box.
    for (const QGraphicsItem* item : scene_->items(twips, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (item->isVisible() && item->data(kRoleClickable).toBool())
            return CanvasItemRef{item->data(kRoleKey).toString(), item->data(kRoleIndex).toInt()};
    }
    return std::nullopt;
}

QGraphicsItem* Canvas::GraphicsItem(const QString& key, int index) const { return Find(key, index); }

// ---- clearing ----

void Canvas::Clear() {
    // This deletes the items, so the pools' pointers must go with it. The keys' stacking orders go
    // as well and have to be set again.
    scene_->clear();
    pools_.clear();
    // A release after this no longer matches an item pressed before.
    pressed_.reset();
}

void Canvas::Clear(const QString& key) {
    const auto it = pools_.find(key);
    if (it == pools_.end()) return;
    // Deleting takes each item out of the scene; null slots do no harm to delete.
    for (QGraphicsItem* item : it->items) delete item;
    pools_.erase(it);
}

// Suits a redraw with a varying number of items: hide them all, then place those needed, which
// reuses the items and their styling.
void Canvas::HideAll(const QString& key) {
    const auto it = pools_.constFind(key);
    if (it == pools_.cend()) return;
    for (QGraphicsItem* item : it->items)
        if (item) item->setVisible(false);
}

// ---- the view ----

void Canvas::SetZoom(double zoom) {
    // A zoom of 0 would make UpdateSceneRect divide by zero.
    if (zoom <= 0) return;
    zoom_ = zoom;
    // At zoom 1 and 96 dots per inch the scale is 96 / 1440, so 15 twips make one pixel. Each axis
    // uses its own resolution.
    setTransform(QTransform::fromScale(zoom * logicalDpiX() / kTwipsPerInch, zoom * logicalDpiY() / kTwipsPerInch));
    UpdateSceneRect();
}

void Canvas::SetOrigin(QPointF twips) {
    origin_ = twips;
    UpdateSceneRect();
}

void Canvas::UpdateSceneRect() {
    // The scene rectangle is exactly what the viewport holds, so the view
    // never scrolls on its own and the origin stays at the top-left corner.
    const QSize size = viewport()->size();
    // The transform's diagonal is pixels per twip: at 15 twips to the pixel a viewport 600 pixels
    // wide holds 9000 twips.
    setSceneRect(QRectF(origin_, QSizeF(size.width() / transform().m11(), size.height() / transform().m22())));
}

void Canvas::SetBackColour(const QColor& colour) { scene_->setBackgroundBrush(colour); }

QColor Canvas::BackColour() const { return scene_->backgroundBrush().color(); }

QRectF Canvas::ShownTwips() const { return sceneRect(); }

QPoint Canvas::ViewportPointOf(QPointF twips) const { return mapFromScene(twips); }

QPointF Canvas::TwipsAt(QPoint viewportPoint) const { return mapToScene(viewportPoint); }

// Applies to text items made or given a font from now on; those already placed keep their size
// until SetFont is called for them.
void Canvas::SetMinimumFontPoints(double points) { minimumFontPoints_ = points; }

QSizeF Canvas::TextSize(const QString& text, double points, bool bold) {
    // The size is in twips, as the font's pixel size is. Line breaks in the text count, but
    // nothing is wrapped, and the minimum font size is not applied.
    return QFontMetricsF(FontOf(points, bold, false)).size(0, text);
}

void Canvas::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    // Updated before the signal, so that a receiver already reads the new area from ShownTwips.
    UpdateSceneRect();
    emit Resized();
}

// ---- clicks ----

void Canvas::mousePressEvent(QMouseEvent* event) {
    // Remembers the key and index rather than the item, so a redraw between press and release
    // leaves no dangling pointer. A second button pressed meanwhile replaces the first.
    pressed_ = HitTest(mapToScene(event->position().toPoint()));
    pressedButton_ = event->button();
    event->accept();
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click is a click like the first.
    mousePressEvent(event);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The release of another button leaves the remembered press waiting for its own.
    if (event->button() != pressedButton_) return;
    const QPointF at = mapToScene(event->position().toPoint());
    const std::optional<CanvasItemRef> hit = HitTest(at);
    // The press is taken and cleared before any signal goes out, since a receiver may redraw or
    // clear the canvas.
    const std::optional<CanvasItemRef> pressed = std::exchange(pressed_, std::nullopt);
    pressedButton_ = Qt::NoButton;
    const QPoint global = event->globalPosition().toPoint();
    // A click needs press and release on the same item, or both on no clickable item. Pressing on
    // one and letting go elsewhere does nothing.
    if (hit && hit == pressed)
        emit ItemClicked(hit->key, hit->index, event->button(), global);
    else if (!hit && !pressed)
        emit BackgroundClicked(at, event->button(), global);
}

// ---- rendering ----

void Canvas::Render(QPainter& painter, const QRectF& target, const QRectF& sourceTwips) const {
    const QRectF fitted = Fitted(target, sourceTwips.size());
    if (fitted.isEmpty()) return;
    // The target already has the source's proportions, so ignoring the aspect ratio distorts
    // nothing. Rendering the scene rather than the view makes the result independent of zoom and
    // origin.
    scene_->render(&painter, fitted, sourceTwips, Qt::IgnoreAspectRatio);
}

QImage Canvas::RenderImage(const QRectF& sourceTwips, const QSize& pixels) const {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels, and margins remain where the proportions differ, so the
    // whole of it is filled first.
    image.fill(BackColour());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Render(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), sourceTwips);
    // The painter has to let go of the image before the image is handed on.
    painter.end();
    return image;
}

bool Canvas::Print(QPrinter& printer, const QRectF& sourceTwips) const {
    if (sourceTwips.isEmpty()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF page(QPointF(0, 0), QSizeF(printer.width(), printer.height()));
    // The size on paper at true scale: 14400 x 7200 twips are 10 x 5 inches, or 6000 x 3000 dots
    // at 600 per inch.
    const QSizeF trueSize(sourceTwips.width() / kTwipsPerInch * printer.logicalDpiX(),
                          sourceTwips.height() / kTwipsPerInch * printer.logicalDpiY());
    // Shrinks to fit the page but does not enlarge: 6000 x 3000 dots on a page 4800 wide and 6000
    // high give min(1, 0.8, 2) = 0.8, so 4800 x 2400 are printed from the top-left corner.
    const double shrink = std::min({1.0, page.width() / trueSize.width(), page.height() / trueSize.height()});
    scene_->render(&painter, QRectF(page.topLeft(), trueSize * shrink), sourceTwips, Qt::IgnoreAspectRatio);
    // Ending the painter finishes the print job, so the printer's state is read after it; a failed
    // or aborted job gives false.
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace tml::platform
