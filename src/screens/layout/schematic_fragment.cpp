/*
 * Turns a picture computed from the model into canvas items, and turns left clicks on them into a
 * new g.CurrentId. Draw picks one of two paths by host: the compact path starts from fixed tables
 * and nudges the labels apart, while the larger path measures the captions first and has the
 * geometry laid out from them. Both paths leave their result in picture_, which the shared slot,
 * fan and cross steps then read. A click never redraws by itself: it sets the active duct and runs
 * the screen's refresh, which has to call Draw. The layout modes must be set before the Draw or
 * label click that is to follow them.
 */
#include "screens/layout/schematic_fragment.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "model/store.h"
#include "platform/canvas.h"
#include "platform/twips.h"

namespace tml::layout {

using platform::Canvas;

namespace {

constexpr double kLabelPoints = 8;
constexpr double kLabelPadding = 30;  // twips beside a caption, so it never touches its edge
const QColor kCentreLabelColour(0, 0, 128);
const QColor kCompactCentreLabelColour(0, 0, 255);
const QColor kFanColour(0, 64, 0);
const QColor kArrowColour(128, 128, 128);
constexpr double kArrowPixels = 3;
const QColor kCleanerFrameColour(0, 0, 0);

const QString kButtons = "cmdDirection";
const QString kArrows = "LineDirection";
const QString kCleanerFrames = "ShapeCleaner";

// Drawing order: lines under labels under the fan symbol; the cross on top.
constexpr double kLineZ = 1, kFrameZ = 2, kLabelZ = 3, kFanZ = 4, kButtonZ = 5, kArrowZ = 6;

// The layout screen's ID boxes, in twips.
constexpr double kIdBoxWidth = 500;
constexpr double kIdBoxHeight = 285;
constexpr double kIdBoxDesignTop = 2400;
const char* const kIdBoxTip = "click to make active; dbl_click to input info";

// Labels of the larger forms keep their designed size (the collinear one is
// larger) unless a caption needs more.
constexpr std::pair<double, double> kLargerLabel{300, 195};
constexpr std::pair<double, double> kLargerCollinearLabel{405, 255};

// The compact picture as designed in the duct overview's frame, in twips.
struct CompactSlot {
    QRectF label;
    QLineF line;
    double width;
};
// Rows are indexed by slot number, so their order must follow the kSlot constants. Coordinates are
// relative to the setup's origin: with the airflow origin of (360, 0), the first line runs from
// (2640, 240) to (3160, 490).
const CompactSlot kCompact[kFragmentSlots] = {
    {{1920, 135, 300, 195}, {2280, 240, 2800, 490}, 2},
    {{1560, 360, 405, 255}, {2040, 480, 2760, 480}, 3},
    {{1920, 555, 300, 195}, {2280, 720, 2760, 480}, 2},
    {{2760, 240, 435, 195}, {2760, 480, 3840, 480}, 3},
    {{3120, 135, 300, 195}, {3480, 240, 3960, 480}, 2},
    {{3120, 555, 300, 195}, {3960, 480, 3480, 720}, 2},
    {{4080, 240, 315, 195}, {3840, 480, 4440, 480}, 4},
};
constexpr double kCompactFanTop = 435;
// DrawCross indexes these rectangles by direction and hands the same number to ArrowOver, so a
// reordered row would put an arrow on the wrong button. RegularCross must keep the same order.
const std::array<QRectF, kDirections> kCompactCross = {
    QRectF{5010, 120, 150, 300},
    QRectF{4680, 435, 300, 150},
    QRectF{5040, 570, 150, 300},
    QRectF{5205, 435, 300, 150},
};

// A cross of the compact cross's button sizes, centred on a point.
std::array<QRectF, kDirections> RegularCross(QPointF centre) {
    // The four buttons leave a free square of 150 by 150 twips round the centre. For the centre
    // (600, 600), the first button covers x 525 to 675 and y 225 to 525.
    const double x = centre.x(), y = centre.y();
    return {
        QRectF{x - 75, y - 375, 150, 300},
        QRectF{x - 375, y - 75, 300, 150},
        QRectF{x - 75, y + 75, 150, 300},
        QRectF{x + 75, y - 75, 300, 150},
    };
}

// The arrow of a direction button, laid over it.
QLineF ArrowOver(int direction, const QRectF& b) {
    // The first or last end that lies on the side the button points to is inset by 10 or 30 twips,
    // and the other end overshoots the opposite edge by a tenth of the button's length. On a
    // button 300 tall, the up arrow runs from t + 30 to t + 330.
    const double l = b.left(), t = b.top(), w = b.width(), h = b.height();
    switch (direction) {
        case kDirectionUp: return {l + w / 2, t + 30, l + w / 2, t + 1.1 * h};
        case kDirectionLeft: return {l + 10, t + h / 2, l + 1.1 * w, t + h / 2};
        case kDirectionDown: return {l + w / 2, t - 0.1 * h, l + w / 2, t + h - 30};
        default: return {l - 0.1 * w, t + h / 2, l + w - 30, t + h / 2};
    }
}

// A colour number of the model: blue, green and red bytes from high to low.
QColor ColourOfNumber(int number) { return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF); }

// The centre caption is the one set bold. Measuring and SetFont must both use this test, or the
// centre label would be sized for a different text width than it shows.
bool IsCentre(int slot) { return slot == kSlotCentre; }

// Labels left of their line's free end hold their text against it; the
// centre and downstream labels stand over the middle of their segment.
Qt::Alignment LabelAlignment(int slot) {
    // The answer steers GrownLabel and TextPlace as well as SetAlignment, so changing a case moves
    // a compact label's box along with the text inside it.
    switch (slot) {
        case kSlotCentre:
        case kSlotDown: return Qt::AlignHCenter | Qt::AlignBottom;
        case kSlotUpBranch2:
        case kSlotDownBranch2: return Qt::AlignRight | Qt::AlignTop;
        case kSlotCollinear: return Qt::AlignRight | Qt::AlignVCenter;
        default: return Qt::AlignRight | Qt::AlignBottom;
    }
}

// The label's size for its caption: its designed size, or wider and taller
// when the caption needs it.
std::pair<double, double> FittedSize(std::pair<double, double> designed, const std::string& caption, bool bold) {
    // Padding goes to the width alone. A text 290 wide and 180 high in a 300 by 195 label gives
    // 320 by 195: the width grows, the height keeps its design.
    const QSizeF text = Canvas::TextSize(QString::fromStdString(caption), kLabelPoints, bold);
    return {std::max(designed.first, text.width() + kLabelPadding), std::max(designed.second, text.height())};
}

// A designed compact label grown to its caption about the edge or middle
// its text keeps.
QRectF GrownLabel(const QRectF& designed, int slot, const std::string& caption) {
    const auto [w, h] = FittedSize({designed.width(), designed.height()}, caption, IsCentre(slot));
    QRectF r(designed.left(), designed.top(), w, h);
    // A right-aligned label grows to the left: designed at 1920 with width 300 and now needing
    // 360, it keeps its right edge at 2220 and starts at 1860. Otherwise it grows evenly to both
    // sides. The top stays put, so extra height goes downwards.
    if (LabelAlignment(slot) & Qt::AlignRight) {
        r.moveRight(designed.right());
    } else {
        r.moveCenter(QPointF(designed.center().x(), r.center().y()));
    }
    return r;
}

// Where a compact label's text stands in its designed rectangle, by the
// label's alignment; blanks at its ends take no room.
QRectF TextPlace(const QRectF& designed, int slot, const std::string& caption) {
    // Trimming affects the measurement only; DrawSlots still shows the caption with its blanks. No
    // padding is added here, because the result is the bare text's rectangle for the overlap test.
    const QSizeF text = Canvas::TextSize(QString::fromStdString(caption).trimmed(), kLabelPoints, IsCentre(slot));
    const Qt::Alignment a = LabelAlignment(slot);
    QRectF r(QPointF(), text);
    // A centred, bottom-aligned text of 200 by 160 in the rectangle at (2760, 240) sized 435 by
    // 195 lands at x = 2977.5 - 100 = 2877.5 and y = 435 - 160 = 275.
    const double x = (a & Qt::AlignRight) ? designed.right() - text.width()
                     : (a & Qt::AlignHCenter) ? designed.center().x() - text.width() / 2
                                              : designed.left();
    const double y = (a & Qt::AlignBottom) ? designed.bottom() - text.height()
                     : (a & Qt::AlignTop)  ? designed.top()
                                           : designed.center().y() - text.height() / 2;
    r.moveTopLeft({x, y});
    return r;
}

QRectF RectOf(const FragmentRect& r) { return {r.left, r.top, r.width, r.height}; }

// An item is placed (which shows it) only when it is to be seen or not
// there yet: a hidden item keeps its place, and a redraw that changes
// nothing leaves the scene alone.
bool NeedsPlacing(const Canvas& canvas, const QString& key, int index, bool visible) {
    // Items count from 0, so a count of 3 means index 3 is not there yet. Since placing shows an
    // item, callers must set its visibility afterwards, or a hidden item would appear on its first
    // draw.
    return visible || canvas.Count(key) <= index;
}

}  // namespace

FragmentSetup StandardSetup(FragmentHost host) {
    FragmentSetup s;
    s.host = host;
    switch (host) {
        // Keeps the defaults: origin (0, 0), and a cross numbered from 0.
        case FragmentHost::DuctInputs: break;
        case FragmentHost::Airflow: s.origin = {360, 0}; break;
        case FragmentHost::Junction: s.origin = {360, 120}; break;
        case FragmentHost::Hood:
            s.frame = {600, 1150, 580};
            s.crossCentre = {3600, 1150};
            break;
        case FragmentHost::Elbows:
            s.frame = {720, 2805, 600};
            s.crossCentre = {3720, 2805};
            break;
        case FragmentHost::QuickInputs:
            // The 252 equals the bar width DrawFan uses for this host; change them together.
            s.frame = {0, 0, 600, 252, 2};
            s.cross = false;
            break;
        case FragmentHost::Layout:
            // The base length of 2000 is a placeholder for this host: DrawLarger replaces it with
            // the current scale on each draw.
            s.frame = {1400, 1500, 2000};
            s.crossCentre = {600, 600};
            break;
        case FragmentHost::LayoutSecond:
            s.frame = {0, 0, 600};
            // Button and arrow names carry no suffix, so the numbers from 4 keep this cross apart
            // from one numbered 0 to 3. Labels, lines and the fan are kept apart by their names.
            s.firstButton = 4;
            s.suffix = "2";
            s.fanBar = "Rect2";
            s.fanCircle = "circle2";
            break;
    }
    return s;
}

// The canvas is the QObject parent and deletes this object with itself. The constructor body
// builds item names from setup_, so the setup must already have been moved into the member by
// then.
SchematicFragment::SchematicFragment(Canvas* canvas, FragmentSetup setup, std::function<void()> refresh)
    : QObject(canvas), canvas_(canvas), setup_(std::move(setup)), refresh_(std::move(refresh)) {
    canvas_->SetKeyZ(LineKey(), kLineZ);
    canvas_->SetKeyZ(LabelKey(), kLabelZ);
    canvas_->SetKeyZ(setup_.fanBar, kFanZ);
    canvas_->SetKeyZ(setup_.fanCircle, kFanZ);
    canvas_->SetKeyZ(kButtons, kButtonZ);
    canvas_->SetKeyZ(kArrows, kArrowZ);
    canvas_->SetKeyZ(kCleanerFrames, kFrameZ);
    connect(canvas_, &Canvas::ItemClicked, this,
            [this](const QString& key, int index, Qt::MouseButton button, const QPoint&) {
                OnItemClicked(key, index, button);
            });
    // The viewport owns the boxes; idBoxes_ only points at them. For other hosts the array stays
    // null. They start hidden and are placed and shown by DrawIdBoxes.
    if (setup_.host == FragmentHost::Layout) {
        for (int i = 0; i < kFragmentSlots; ++i) {
            auto* box = new QLineEdit(canvas_->viewport());
            box->setObjectName(QString("txtNewID(%1)").arg(i));
            box->setToolTip(kIdBoxTip);
            QFont font = box->font();
            font.setPointSizeF(kLabelPoints);
            box->setFont(font);
            box->hide();
            idBoxes_[static_cast<size_t>(i)] = box;
        }
    }
}

QLineEdit* SchematicFragment::IdBox(int slot) const {
    if (slot < 0 || slot >= kFragmentSlots) return nullptr;
    return idBoxes_[static_cast<size_t>(slot)];
}

// Stores the modes without redrawing; the next Draw uses them, and ClickLabel reads addMode from
// here too.
void SchematicFragment::SetLayoutModes(const LayoutModes& modes, bool edited) {
    modes_ = modes;
    edited_ = edited;
}

void SchematicFragment::Draw() {
    if (IsCompactFragment(setup_.host)) {
        DrawCompact();
    } else {
        DrawLarger();
    }
}

void SchematicFragment::DrawCompact() {
    // Built in a local first, so that a picture that is not drawn leaves picture_ in step with
    // what the canvas still shows.
    FragmentPicture picture = CompactFragment(setup_.host);
    if (!picture.drawn) return;  // no active duct: the screen keeps what it showed
    picture_ = std::move(picture);
    const QPointF at = setup_.origin;
    // The labels stand on their designed places, moved only where their
    // texts would touch.
    std::array<QRectF, kFragmentSlots> texts;
    for (int i = 0; i < kFragmentSlots; ++i) {
        texts[i] = TextPlace(kCompact[i].label, i, picture_.duct[i].caption);
        picture_.duct[i].label = {texts[i].left(), texts[i].top(), texts[i].width(), texts[i].height()};
    }
    // At this point the label rectangles hold the bare text places, so labels whose boxes overlap
    // but whose texts do not can stay where they were designed.
    SeparateLabels(picture_.duct, true);
    std::array<QRectF, kFragmentSlots> labels;
    for (int i = 0; i < kFragmentSlots; ++i) {
        const CompactSlot& c = kCompact[i];
        // texts still holds the places before separation, so the difference is the shift alone. A
        // text moved from left 2020 to 2060 moves its whole grown label 40 twips right, on top of
        // the origin.
        const QPointF moved = QPointF(picture_.duct[i].label.left, picture_.duct[i].label.top) - texts[i].topLeft();
        labels[i] = GrownLabel(c.label, i, picture_.duct[i].caption).translated(at + moved);
        if (NeedsPlacing(*canvas_, LineKey(), i, picture_.duct[i].visible)) {
            canvas_->SetLine(LineKey(), i, c.line.p1() + at, c.line.p2() + at);
        }
        // The pen is set for hidden lines too. That relies on the placing step above having
        // created the item at its first draw.
        canvas_->SetPen(LineKey(), i, Qt::black, c.width);
    }
    DrawSlots(labels);

    // The bar stands under a "FAN" downstream label, or 140 twips right of
    // a "FAN" collinear one.
    double barLeft = 0;
    const QRectF& down = labels[kSlotDown];
    const QRectF& collinear = labels[kSlotCollinear];
    if (picture_.fan == FanPlace::Down) barLeft = down.left() + down.width() / 2 - setup_.frame.fanBarWidth / 2;
    // The labels already include the origin, so barLeft must not add it again, while the fan's top
    // below does. A collinear label ending at 1965 puts the bar at 2105.
    if (picture_.fan == FanPlace::Collinear) barLeft = collinear.right() + 140;
    DrawFan(barLeft, kCompactFanTop + at.y(), picture_.fan != FanPlace::None);
    DrawCross();
}

void SchematicFragment::DrawLarger() {
    const bool layout = setup_.host == FragmentHost::Layout;
    picture_ = layout ? Neighbourhood(modes_) : LargerFragment(setup_.host);
    // Works on a copy, so the scale read for this draw does not overwrite the setup's frame.
    FragmentFrame frame = setup_.frame;
    if (layout) frame.baseLength = FnNeighbourhoodScale();
    FragmentLabelSizes sizes;
    for (int i = 0; i < kFragmentSlots; ++i) {
        const auto designed = i == kSlotCollinear ? kLargerCollinearLabel : kLargerLabel;
        // Sizes are measured before the layout, which needs them to place the labels and writes
        // the final rectangles into picture_.
        sizes[i] = FittedSize(designed, picture_.duct[i].caption, IsCentre(i));
    }
    LayOutLargerFragment(picture_, frame, sizes);

    std::array<QRectF, kFragmentSlots> labels;
    for (int i = 0; i < kFragmentSlots; ++i) {
        const FragmentSlotPicture& slot = picture_.duct[i];
        labels[i] = RectOf(slot.label);
        if (NeedsPlacing(*canvas_, LineKey(), i, slot.visible)) {
            canvas_->SetLine(LineKey(), i, {slot.x1, slot.y1}, {slot.x2, slot.y2});
        }
        canvas_->SetPen(LineKey(), i, ColourOfNumber(slot.colour), slot.width);
    }
    DrawSlots(labels);
    DrawFan(picture_.fanBarLeft, picture_.fanTop, picture_.fan != FanPlace::None);
    DrawCross();
    if (layout) {
        // Must follow DrawSlots, because the frames are taken from the label rectangles on the
        // canvas.
        DrawCleanerFrames();
        DrawIdBoxes();
    }
}

void SchematicFragment::DrawSlots(const std::array<QRectF, kFragmentSlots>& labelRects) {
    const bool compact = IsCompactFragment(setup_.host);
    const bool clickable = FragmentLabelsTakeClicks(setup_.host);
    for (int i = 0; i < kFragmentSlots; ++i) {
        const FragmentSlotPicture& slot = picture_.duct[i];
        const QString key = LabelKey();
        // A hidden slot still carries its caption.
        const QString caption = QString::fromStdString(slot.caption);
        if (NeedsPlacing(*canvas_, key, i, slot.visible)) {
            canvas_->SetLabel(key, i, labelRects[i], caption);
        } else {
            // Updates a hidden label's place and text without showing it, so it is current when
            // the slot next becomes visible.
            canvas_->SetRect(key, i, labelRects[i]);
            canvas_->SetText(key, i, caption);
        }
        canvas_->SetFont(key, i, kLabelPoints, IsCentre(i));
        canvas_->SetAlignment(key, i, LabelAlignment(i));
        if (IsCentre(i)) canvas_->SetTextColour(key, i, compact ? kCompactCentreLabelColour : kCentreLabelColour);
        canvas_->SetClickable(key, i, clickable);
        canvas_->SetVisible(key, i, slot.visible);
        // Sets the lines' visibility for both paths, so the lines must have been placed before
        // DrawSlots runs.
        canvas_->SetVisible(LineKey(), i, slot.visible);
    }
}

void SchematicFragment::DrawFan(double barLeft, double top, bool shown) {
    const bool quickInputs = setup_.host == FragmentHost::QuickInputs;
    const QSizeF bar = quickInputs ? QSizeF(252, 96) : QSizeF(255, 90);
    const QSizeF circle = quickInputs ? QSizeF(252, 216) : QSizeF(255, 210);
    // The bar and circle are created together, so testing the bar answers for both. The circle
    // starts 70 twips further left: a bar at 2105 has its circle at 2035.
    if (NeedsPlacing(*canvas_, setup_.fanBar, 0, shown)) {
        canvas_->SetRectangle(setup_.fanBar, 0, QRectF(QPointF(barLeft, top), bar));
        canvas_->SetEllipse(setup_.fanCircle, 0, QRectF(QPointF(barLeft - 70, top), circle));
    }
    for (const QString& key : {setup_.fanBar, setup_.fanCircle}) {
        canvas_->SetFill(key, 0, kFanColour);
        canvas_->SetPen(key, 0, kFanColour, 1);
        canvas_->SetVisible(key, 0, shown);
    }
}

void SchematicFragment::DrawCross() {
    if (!setup_.cross) return;
    const std::array<QRectF, kDirections> cross =
        IsCompactFragment(setup_.host) ? kCompactCross : RegularCross(setup_.crossCentre);
    for (int d = 0; d < kDirections; ++d) {
        const int index = setup_.firstButton + d;
        // Compact rectangles are relative to the picture's corner and need the origin; crossCentre
        // is already a canvas position.
        const QRectF button = IsCompactFragment(setup_.host) ? cross[d].translated(setup_.origin) : cross[d];
        const bool shown = picture_.directionShown[d];
        if (NeedsPlacing(*canvas_, kButtons, index, shown)) {
            canvas_->SetBox(kButtons, index, button, QString());
            const QLineF arrow = ArrowOver(d, button);
            canvas_->SetLine(kArrows, index, arrow.p1(), arrow.p2());
        }
        if (d == kDirectionLeft) canvas_->SetToolTip(kButtons, index, "move  left on schematic");
        canvas_->SetVisible(kButtons, index, shown);
        canvas_->SetPen(kArrows, index, kArrowColour, kArrowPixels);
        canvas_->SetVisible(kArrows, index, shown);
    }
}

void SchematicFragment::DrawCleanerFrames() {
    // The order here must match picture_.cleanerFrames, which is read with the same f.
    const int framed[] = {kSlotCollinear, kSlotCentre, kSlotDown};
    for (int f = 0; f < 3; ++f) {
        const QRectF label = canvas_->Item(LabelKey(), framed[f]).rect;
        // 10 twips round the label, 300 twips taller than it.
        if (NeedsPlacing(*canvas_, kCleanerFrames, f, picture_.cleanerFrames[f])) {
            // A label at (1000, 500) sized 300 by 195 gets a frame from (990, 490) to (1310, 985),
            // which is 320 by 495.
            canvas_->SetRectangle(kCleanerFrames, f, label.adjusted(-10, -10, 10, 290));
        }
        canvas_->SetPen(kCleanerFrames, f, kCleanerFrameColour, 1);
        canvas_->SetVisible(kCleanerFrames, f, picture_.cleanerFrames[f]);
    }
}

void SchematicFragment::DrawIdBoxes() {
    const auto boxes = PlaceIdBoxes(picture_, modes_, kIdBoxWidth, kIdBoxHeight, kIdBoxDesignTop);
    for (int i = 0; i < kFragmentSlots; ++i) {
        QLineEdit* edit = idBoxes_[static_cast<size_t>(i)];
        const IdBoxPicture& box = boxes[i];
        if (!edited_) {
            // setText would otherwise emit textChanged and look like an edit to whoever listens.
            const QSignalBlocker block(edit);
            edit->setText(QString::fromStdString(box.text));
        }
        const QPoint topLeft = canvas_->ViewportPointOf({box.rect.left, box.rect.top});
        const double zoom = canvas_->Zoom();
        // The boxes are widgets on the viewport, not scene items, so the zoom must be applied by
        // hand. A height of 285 at zoom 0.75 is cut from 213.75 to 213 twips before the conversion
        // to pixels.
        edit->setGeometry(topLeft.x(), topLeft.y(),
                          platform::TwipsToPixelsX(static_cast<int>(box.rect.width * zoom), edit),
                          platform::TwipsToPixelsY(static_cast<int>(box.rect.height * zoom), edit));
        edit->setVisible(box.visible);
    }
}

void SchematicFragment::ClickDirection(int index) {
    // Turns the item index into a direction: with firstButton 4, item 5 is direction 1. The active
    // duct is set before the refresh, because the refresh draws from it.
    const FragmentMove move = DirectionMove(setup_.host, index - setup_.firstButton);
    if (!move.acts) return;
    g.CurrentId = move.target;
    if (refresh_) refresh_();
}

void SchematicFragment::ClickLabel(int slot) {
    // Direct callers skip the FragmentLabelsTakeClicks test, which OnItemClicked makes.
    const FragmentMove move = LabelMove(setup_.host, slot, modes_.addMode);
    if (!move.acts) return;
    g.CurrentId = move.target;
    if (refresh_) refresh_();
}

void SchematicFragment::OnItemClicked(const QString& key, int index, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    // The range test ignores buttons of the same name that belong to another cross: a fragment
    // numbered from 0 acts on 0 to 3 and lets 4 pass.
    if (key == kButtons && setup_.cross && index >= setup_.firstButton && index < setup_.firstButton + kDirections) {
        ClickDirection(index);
    } else if (key == LabelKey() && FragmentLabelsTakeClicks(setup_.host)) {
        ClickLabel(index);
    }
}

}  // namespace tml::layout
