#include "screens/hoods/hood_sketch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/hoodestimate.h"
#include "model/store.h"

namespace tml {

namespace {

constexpr float kU = 80;  // dimension spacing unit
// The bench at the design scale: 60 in. wide, the front one centred at
// x 1940, the side one from x 4840.
constexpr float kBenchWidth = 2200;
constexpr float kFrontBenchCentre = 1940;
constexpr float kSideBenchLeft = 4840;
constexpr float kBenchTopHeight = 135;
constexpr float kLegWidth = 135, kLegHeight = 1215;
// The source-depth dimension under the side bench top (3600 at the design
// scale), the source-width box over its dimension line (its top 3480), and
// the place left of the side bench where a short source's height box waits
// (3960, 3400), each from the bench as the design has it.
constexpr float kSourceDepthLineBelowBench = 225;
constexpr float kSourceWidthBoxAboveLine = 150;
constexpr float kWaitingBoxLeftOfBench = 880, kWaitingBoxBelowBenchTop = 160;
constexpr float kSmallestSourceHeight = 0.5f;  // in.
constexpr float kTiltedForeshortening = 0.707f;

// The value boxes' designed sizes (width, height), which the rules read.
constexpr float kBoxSize[12][2] = {
    {460, 285}, {400, 285}, {420, 285}, {460, 285}, {460, 285}, {420, 285},
    {460, 285}, {460, 285}, {420, 285}, {460, 285}, {0, 0},     {975, 395},
};

void VerticalAt(SketchLine& l, float x, float y1, float y2) { l.x1 = l.x2 = x, l.y1 = y1, l.y2 = y2; }
void HorizontalAt(SketchLine& l, float y, float x1, float x2) { l.y1 = l.y2 = y, l.x1 = x1, l.x2 = x2; }
void CentreOn(SketchRect& box, float x, float y) {
    box.left = x - box.width / 2;
    box.top = y - box.height / 2;
}
float MidX(const SketchLine& l) { return (l.x1 + l.x2) / 2; }
float MidY(const SketchLine& l) { return (l.y1 + l.y2) / 2; }
// A whole number of twips, halves to the even neighbour.
float RoundTwips(float x) { return std::nearbyint(x); }

// What a redraw keeps clear: the sketch's edges (a line's pen and a box's
// frame stand a little beyond their place), the front view from the side
// view, one value box from another.
constexpr float kEdgeMargin = 30;
constexpr float kViewGap = 60;
constexpr float kBoxGap = 30;
// The scale tried first against the design's when the design's does not
// fit, the halvings of the search for the largest that fits, and the
// smallest scale tried at all.
constexpr float kFirstSmallerRatio = 1.0f / 32;
constexpr int kFitSteps = 12;
constexpr float kLeastRatio = 1e-37f;

// The rectangle around what one view shows.
struct Extent {
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    void Add(float x1, float y1, float x2, float y2) {
        left = std::min({left, x1, x2});
        right = std::max({right, x1, x2});
        top = std::min({top, y1, y2});
        bottom = std::max({bottom, y1, y2});
    }
    bool Empty() const { return left > right; }
};

bool Apart(const SketchRect& a, const SketchRect& b) {
    return a.right() + kBoxGap <= b.left || b.right() + kBoxGap <= a.left || a.bottom() + kBoxGap <= b.top ||
           b.bottom() + kBoxGap <= a.top;
}

bool InsideSketch(const SketchRect& r) {
    return r.left >= kEdgeMargin && r.top >= kEdgeMargin && r.right() <= HoodSketch::kWidth - kEdgeMargin &&
           r.bottom() <= HoodSketch::kHeight - kEdgeMargin;
}

// The moves a value box is tried at, nearest first: a 20-twip grid over a
// third of the sketch each way, where nine boxes always leave room.
const std::vector<std::pair<float, float>>& BoxMoves() {
    static const std::vector<std::pair<float, float>> moves = [] {
        constexpr int kStep = 20, kReachX = 2400, kReachY = 1600;
        std::vector<std::pair<float, float>> m;
        for (int dy = -kReachY; dy <= kReachY; dy += kStep)
            for (int dx = -kReachX; dx <= kReachX; dx += kStep)
                m.emplace_back(static_cast<float>(dx), static_cast<float>(dy));
        std::stable_sort(m.begin(), m.end(), [](const auto& a, const auto& b) {
            return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
        });
        return m;
    }();
    return moves;
}

bool IsBesideSource(Int type) {
    return type == kCapturingHorizontal || type == kCapturingTilted || type == kSlotPlenumHood;
}

}  // namespace

HoodSketch::Inputs HoodSketch::InputsOf(Int id) {
    Inputs in;
    in.type = g.HoodType[id];
    in.w = g.HoodFaceWidth[id];
    in.h = FnFaceHeightInUse(id);
    in.d = g.HoodDepth[id];
    in.flange = g.FlangeWidth[id];
    in.lx = g.CaptureDistanceX[id];
    in.ly = g.CaptureDistanceY[id];
    in.sw = g.SourceWidth[id];
    in.sh = g.SourceHeight[id];
    in.sd = g.SourceDepth[id];
    return in;
}

HoodSketch::HoodSketch() {
    HorizontalAt(floor, kFloorY, 120, 3360);
    HorizontalAt(floor2, kFloorY, 4200, 6600);
    table[0] = {600, kFloorY - kBenchHeight, 2175, kBenchTopHeight};
    for (int i : {1, 2, 4, 5}) table[i] = {0, 0, kLegWidth, kLegHeight};
    table[3] = table[0];
    HorizontalAt(dimWidth[4], 3600, 0, 0);
    for (int i = 0; i < 12; ++i) {
        box[i] = {0, 0, kBoxSize[i][0], kBoxSize[i][1]};
        boxWidth_[i] = kBoxSize[i][0];
    }
    box[6].top = 3480;
    box[8] = {0, 4680, kBoxSize[8][0], kBoxSize[8][1], false};
    box[kNoBox].visible = false;
    box[11] = {8760, 3890, kBoxSize[11][0], kBoxSize[11][1]};
    for (auto& s : slot) s.visible = false;
    for (auto& l : tilt) l.visible = false;
}

// From the ratio, not read back from the bench: at the small scale of a
// very long hood the bench's height is lost beside the floor's place.
float HoodSketch::Scale() const { return kDesignScale * ratio_; }

void HoodSketch::SetBoxWidth(int index, float twips) {
    if (index < 0 || index >= static_cast<int>(boxWidth_.size())) return;
    boxWidth_[static_cast<std::size_t>(index)] = std::max(kBoxSize[index][0], twips);
}

void HoodSketch::Redraw(const Inputs& in) {
    // The design scale when the hood fits the sketch at it; otherwise the
    // largest that fits, found by halving the range between a scale that
    // does and one that does not. Nothing of an earlier redraw counts: the
    // same lengths give the same sketch whatever was drawn before.
    Lay(in, 1);
    if (!Fits()) {
        float fits = kFirstSmallerRatio, fails = 1;
        // A hood longer than the smallest scale holds (a length read from a
        // file, beyond what the boxes take) is drawn smaller still: halved
        // until it fits, down to the smallest scale a float keeps.
        Lay(in, fits);
        while (!Fits() && fits > kLeastRatio) {
            fails = fits;
            fits /= 2;
            Lay(in, fits);
        }
        for (int step = 0; step < kFitSteps; ++step) {
            const float ratio = (fits + fails) / 2;
            Lay(in, ratio);
            (Fits() ? fits : fails) = ratio;
        }
        Lay(in, fits);
    }
    MoveViewsInside();
    SetBoxesApart();
    // The leader starts at the source-height box where it now stands.
    PlaceSourceHeightLeader(in);
}

template <class Sketch, class RectVisit, class LineVisit>
void HoodSketch::VisitViews(Sketch& k, RectVisit rect, LineVisit line) {
    constexpr int fv = kFrontView, sv = kSideView;
    constexpr int shape = -1;  // no value box
    for (int i : {0, 1, 2}) rect(fv, k.table[i], shape);
    for (int i : {3, 4, 5}) rect(sv, k.table[i], shape);
    rect(fv, k.source[0], shape);
    rect(sv, k.source[1], shape);
    rect(fv, k.front, shape);
    rect(fv, k.flange, shape);
    rect(sv, k.side, shape);
    for (auto& r : k.slot) rect(fv, r, shape);
    line(fv, k.floor);
    line(sv, k.floor2);
    for (int i : {0, 1, 2, 9, 10, 11, 15, 16}) line(fv, k.dimWidth[i]);
    for (int i : {3, 4, 5, 6, 7, 8, 12, 13, 14}) line(sv, k.dimWidth[i]);
    for (int i : {0, 1, 2}) line(fv, k.dimHeight[i]);
    for (int i : {3, 4, 5, 6}) line(sv, k.dimHeight[i]);
    for (auto& l : k.dimHsource) line(sv, l);
    line(sv, k.flangeLine);
    // The canopy's outline has a front half; the tilted hood's is its side view.
    for (int i = 0; i < 8; ++i) line(k.type_ == kOverheadCanopy && i < 4 ? fv : sv, k.tilt[i]);
    for (int i : {0, 6, 9}) rect(fv, k.box[i], i);
    // The face-height box stands beside the tilted face in the side view.
    rect(k.type_ == kCapturingTilted ? sv : fv, k.box[1], 1);
    for (int i : {2, 3, 4, 5, 7}) rect(sv, k.box[i], i);
}

std::array<HoodSketch::ViewExtent, 2> HoodSketch::Extents() const {
    std::array<Extent, 2> e;
    VisitViews(
        *this,
        [this, &e](int view, const SketchRect& r, int boxIndex) {
            if (!r.visible) return;
            // A value box as wide as it is shown.
            const SketchRect shown = boxIndex >= 0 ? ShownBox(boxIndex) : r;
            e[static_cast<std::size_t>(view)].Add(shown.left, shown.top, shown.right(), shown.bottom());
        },
        [&e](int view, const SketchLine& l) {
            if (l.visible) e[static_cast<std::size_t>(view)].Add(l.x1, l.y1, l.x2, l.y2);
        });
    std::array<ViewExtent, 2> out{};
    for (std::size_t v = 0; v < 2; ++v)
        if (!e[v].Empty()) out[v] = {e[v].left, e[v].top, e[v].right, e[v].bottom};
    return out;
}

bool HoodSketch::Fits() const {
    // The two views side by side, each whole, may be moved apart within the
    // sketch; they share the floor, so they move up or down together.
    const auto [front, back] = Extents();
    const float width = (front.right - front.left) + kViewGap + (back.right - back.left);
    const float height = std::max(front.bottom, back.bottom) - std::min(front.top, back.top);
    return width <= kWidth - 2 * kEdgeMargin && height <= kHeight - 2 * kEdgeMargin;
}

void HoodSketch::MoveViewsInside() {
    const auto [front, back] = Extents();
    const float low = kEdgeMargin, highX = kWidth - kEdgeMargin, highY = kHeight - kEdgeMargin;
    // Each view inside the sketch's sides, then the side view right of the
    // front view: it gives way to the right while there is room, the front
    // view to the left after.
    float dxFront = std::max(0.0f, low - front.left);
    float dxBack = std::min(0.0f, highX - back.right);
    float overlap = front.right + dxFront + kViewGap - (back.left + dxBack);
    if (overlap > 0) {
        const float right = std::clamp(highX - (back.right + dxBack), 0.0f, overlap);
        dxBack += right;
        overlap -= right;
        dxFront -= std::clamp(front.left + dxFront - low, 0.0f, overlap);
    }
    const float top = std::min(front.top, back.top), bottom = std::max(front.bottom, back.bottom);
    float dy = std::max(0.0f, low - top);
    if (bottom + dy > highY) dy = std::max(low - top, highY - bottom);
    if (dxFront == 0 && dxBack == 0 && dy == 0) return;
    const std::array<float, 2> dx{dxFront, dxBack};
    VisitViews(
        *this,
        [&dx, dy](int view, SketchRect& r, int) {
            r.left += dx[static_cast<std::size_t>(view)];
            r.top += dy;
        },
        [&dx, dy](int view, SketchLine& l) {
            l.x1 += dx[static_cast<std::size_t>(view)];
            l.x2 += dx[static_cast<std::size_t>(view)];
            l.y1 += dy;
            l.y2 += dy;
        });
}

SketchRect HoodSketch::ShownBox(int index) const {
    SketchRect r = box[static_cast<std::size_t>(index)];
    const float wider = boxWidth_[static_cast<std::size_t>(index)] - r.width;
    r.left -= wider / 2;
    r.width += wider;
    return r;
}

void HoodSketch::SetBoxesApart() {
    std::vector<SketchRect> placed;
    for (int i = 0; i <= 9; ++i) {
        SketchRect shown = ShownBox(i);
        if (!shown.visible) continue;
        const auto free = [&placed](const SketchRect& r) {
            return InsideSketch(r) &&
                   std::all_of(placed.begin(), placed.end(), [&r](const SketchRect& other) { return Apart(r, other); });
        };
        if (!free(shown)) {
            // Into the sketch first, then to the nearest room there.
            SketchRect inside = shown;
            inside.left = std::clamp(shown.left, kEdgeMargin, std::max(kEdgeMargin, kWidth - kEdgeMargin - shown.width));
            inside.top = std::clamp(shown.top, kEdgeMargin, std::max(kEdgeMargin, kHeight - kEdgeMargin - shown.height));
            SketchRect found = inside;
            for (const auto& [dx, dy] : BoxMoves()) {
                SketchRect moved = inside;
                moved.left += dx;
                moved.top += dy;
                if (!free(moved)) continue;
                found = moved;
                break;
            }
            SketchRect& b = box[static_cast<std::size_t>(i)];
            b.left += found.left - shown.left;
            b.top += found.top - shown.top;
            shown = found;
        }
        placed.push_back(shown);
    }
}

void HoodSketch::Lay(const Inputs& in, float ratio) {
    const std::array<float, 12> widths = boxWidth_;
    *this = HoodSketch();
    boxWidth_ = widths;
    ratio_ = ratio;
    type_ = in.type;
    floor.y1 = kFloorY;
    floor.y2 = floor.y1;
    UpdateTable(in);
    PlaceHood(in);
    SetDimensionsLines(in);
    SetFlange(in);
    DoTiltedHood(in);
    if (in.type == kOverheadCanopy) DoCanopyHood(in);
    SetInputValue(in);
    PlaceSourceHeightLeader(in);
    doSlotPlenumHood(in);
    // The screen's refresh runs the tilted outline once more after the
    // redraw; for the tilted hood it puts everything where it already is.
    DoTiltedHood(in);
}

void HoodSketch::UpdateTable(const Inputs& in) {
    // The bench is drawn to the scale too: 36 in. high, 60 in. wide.
    const float r = ratio_;
    SketchRect& b0 = table[0];
    b0.top = floor.y1 - kBenchHeight * r;
    b0.width = kBenchWidth * r;
    b0.left = kFrontBenchCentre - b0.width / 2;
    b0.height = kBenchTopHeight * r;
    const float s = Scale();
    // Legs at a tenth and eight tenths of the bench top, hanging from its underside.
    table[1].left = b0.left + b0.width / 10;
    table[2].left = b0.left + b0.width * 8 / 10;
    for (int i : {1, 2}) {
        table[i].width = kLegWidth * r;
        table[i].height = kLegHeight * r;
        table[i].top = b0.bottom();
    }
    // The walk-in hood has no bench.
    for (auto& t : table) t.visible = in.type != kWalkInEnclosure;
    for (int i = 3; i <= 5; ++i) {
        table[i].top = table[i - 3].top;
        table[i].width = table[i - 3].width;
        table[i].height = table[i - 3].height;
        table[i].left = table[i - 3].left + (kSideBenchLeft - b0.left);
    }

    SketchRect& s0 = source[0];
    SketchRect& s1 = source[1];
    s0.visible = s1.visible = in.type != kWalkInEnclosure;
    s0.width = s * in.sw;
    s0.left = b0.left + b0.width / 2 - s0.width / 2;
    s0.height = s * (in.sh > kSmallestSourceHeight ? in.sh : kSmallestSourceHeight);
    s0.top = b0.top - s0.height;
    s1.width = s * in.sd;
    s1.height = s0.height;
    s1.top = s0.top;
    const SketchRect& b3 = table[3];
    // A capturing or slot hood stands beside its source, which keeps to the
    // left of the side bench; otherwise the source is centred on it.
    s1.left = IsBesideSource(in.type) ? b3.left + 60 : b3.left + b3.width / 2 - s1.width / 2;
}

void HoodSketch::PlaceHood(const Inputs& in) {
    const float s = Scale();
    const SketchRect& b0 = table[0];
    front.width = s * in.w;
    front.height = in.type == kCapturingTilted ? s * in.h * kTiltedForeshortening : s * in.h - 10;
    side.width = s * in.d;
    switch (in.type) {
    case kBenchtopEnclosure: front.top = b0.top - front.height + 20; break;  // stands on the bench
    case kWalkInEnclosure: front.top = floor.y1 - front.height + 20; break;   // stands on the floor
    case kCapturingHorizontal:
    case kSlotPlenumHood: front.top = b0.top - (in.h / 2 + in.ly) * s; break;  // mid-height Ly above the bench
    case kCapturingTilted:
        // Provisional: the tilted outline replaces it in the same redraw.
        front.top = b0.top - (in.ly + kTiltedForeshortening * in.flange + kTiltedForeshortening * in.h / 2) * s;
        break;
    case kOverheadCanopy: front.top = b0.top - s * in.ly - front.height; break;  // skirt Ly above the bench
    default: break;
    }
    front.left = b0.left + b0.width / 2 - front.width / 2;
    const SketchRect& b3 = table[3];
    side.left = IsBesideSource(in.type) ? source[1].left + s * in.lx : b3.left + b3.width / 2 - side.width / 2;
    side.top = front.top;
    side.height = front.height;
}

void HoodSketch::SetDimensionsLines(const Inputs& in) {
    const float s = Scale();
    const float f = s * in.flange;
    const Int t = in.type;
    const SketchRect& fr = front;
    const SketchRect& sd = side;
    const SketchRect& s0 = source[0];
    const SketchRect& s1 = source[1];
    const SketchRect& b0 = table[0];
    const SketchRect& b3 = table[3];

    // Visibility.
    for (int i : {0, 1, 2}) dimWidth[i].visible = dimHeight[i].visible = true;
    for (int i : {3, 4, 5, 9, 10, 11}) dimWidth[i].visible = t != kWalkInEnclosure;
    for (int i : {6, 7, 8}) dimWidth[i].visible = t != kCapturingTilted;
    for (int i : {12, 13, 14}) dimWidth[i].visible = IsBesideSource(t);
    for (int i : {3, 4, 5}) dimHeight[i].visible = t != kWalkInEnclosure;
    dimHsource[3].visible = dimHsource[4].visible = true;
    // A short source has no room for its box between the ticks: two pointers
    // from outside mark it instead.
    dimHeight[6].visible = in.sh > 11.999f && t != kWalkInEnclosure;
    dimHsource[0].visible = dimHsource[1].visible = in.sh < 12 && t != kWalkInEnclosure;
    dimHsource[2].visible = t != kWalkInEnclosure;

    // Face width, above the hood, clear of the flange with room for its box.
    const float ya = fr.top - f - box[0].height - kU / 4;
    VerticalAt(dimWidth[0], fr.left + 1, ya, ya - 3 * kU);
    VerticalAt(dimWidth[1], fr.right() - 1, ya, ya - 3 * kU);
    HorizontalAt(dimWidth[2], ya - 1.5f * kU, fr.left + kU, fr.right() - kU);

    // Face height, right of the flange.
    const float xa = fr.left + (fr.width + 2 * f) + 4 * kU;
    HorizontalAt(dimHeight[0], fr.top, xa, xa + 3 * kU);
    HorizontalAt(dimHeight[1], fr.bottom() - 20, xa, xa + 3 * kU);
    VerticalAt(dimHeight[2], xa + 1.5f * kU, fr.top + fr.height / 50, fr.top + 0.98f * fr.height);

    // Source width, under the front bench top.
    const float yb = b0.top + 2 * b0.height;
    VerticalAt(dimWidth[9], s0.left, yb, yb + 3 * kU);
    VerticalAt(dimWidth[11], s0.right(), yb, yb + 3 * kU);
    HorizontalAt(dimWidth[10], yb + 1.5f * kU, s0.left + kU, s0.right() - kU);

    // Source depth, under the side bench top.
    const float yc = b3.bottom() + kSourceDepthLineBelowBench * ratio_;
    VerticalAt(dimWidth[3], s1.left, yc - 2 * kU, yc + 2 * kU);
    VerticalAt(dimWidth[5], s1.right(), yc - 2 * kU, yc + 2 * kU);
    HorizontalAt(dimWidth[4], yc, s1.left + 20, s1.right() - 20);

    // Hood depth, above the hood in the side view.
    const float yd = sd.top - 3 * kU;
    VerticalAt(dimWidth[6], sd.left, yd, yd - 2.5f * kU);
    VerticalAt(dimWidth[8], sd.right(), yd, yd - 2.5f * kU);
    HorizontalAt(dimWidth[7], yd - 1.25f * kU, sd.left + kU, sd.right() - kU);

    // Capture distance Lx, from the source's left edge to the hood's.
    VerticalAt(dimWidth[12], s1.left, sd.top - 3 * kU, sd.top - 5 * kU);
    VerticalAt(dimWidth[14], sd.left, sd.top - 3 * kU, sd.top - 5 * kU);
    HorizontalAt(dimWidth[13], sd.top - 4 * kU, s1.left + kU, sd.left - kU);

    // Capture height Ly, left of the side bench, up to the hood's mid-height
    // (the canopy's lower edge).
    const float ye = t == kOverheadCanopy ? sd.bottom() : sd.top + sd.height / 2;
    HorizontalAt(dimHeight[4], ye, b3.left - 7 * kU, b3.left - 9 * kU);
    HorizontalAt(dimHeight[5], b3.top, b3.left - 7 * kU, b3.left - 9 * kU);
    VerticalAt(dimHeight[3], b3.left - 8 * kU, ye + 1, b3.top - 1);

    // Source height, between the side bench's left end and the Ly dimension.
    const float xf = b3.left - 2 * kU;
    HorizontalAt(dimHsource[3], s1.top, xf - kU, xf + kU);
    HorizontalAt(dimHsource[4], b3.top, xf - kU, xf + kU);
    VerticalAt(dimHeight[6], xf, s1.top, b3.top);
    VerticalAt(dimHsource[0], xf, s1.top, s1.top - 100);
    VerticalAt(dimHsource[1], xf, b3.top, b3.top + 200);
}

void HoodSketch::SetFlange(const Inputs& in) {
    const float f = Scale() * in.flange;
    flange.visible = flangeLine.visible = true;
    flange.top = front.top - f;
    // The enclosures stand on their lower edge, which has no flange.
    flange.height = front.height + (in.type > kWalkInEnclosure ? 2 : 1) * f;
    flange.left = front.left - f;
    flange.width = front.width + 2 * f;
    // Side view: the flange seen edge-on at the hood's left edge.
    VerticalAt(flangeLine, side.left, flange.top, flange.top + flange.height);
    // Flange width, right of the face at the height of the face width.
    HorizontalAt(dimWidth[15], dimWidth[2].y1, front.right() + 5, front.right() + f - 5);
    VerticalAt(dimWidth[16], front.right() + f, dimWidth[1].y1, dimWidth[1].y2);
    dimWidth[15].visible = dimWidth[16].visible = true;
    box[9].top = dimWidth[1].y2 - 1.3f * box[9].height;
    box[9].left = dimWidth[1].x1;
}

void HoodSketch::DoTiltedHood(const Inputs& in) {
    for (auto& l : tilt) l.visible = in.type == kCapturingTilted || in.type == kOverheadCanopy;
    // The tilted hood's side view is its outline.
    side.visible = in.type != kCapturingTilted;
    if (in.type != kCapturingTilted) return;

    const float s = Scale();
    const float c = static_cast<float>(std::cos(3.141592654 * 45 / 180));
    const float f = s * in.flange;
    // The face's centre stands Lx right of the source's left edge and Ly
    // above its top; the face is drawn at 45 degrees.
    const float xc = source[1].left + s * in.lx;
    const float yc = source[1].top - s * in.ly;
    const float a = (in.h / 2) * c * s;
    SketchLine& face = tilt[0];
    face = {xc - a, yc - a, xc + a, yc + a, true};
    const float depth = (in.h / 1.35f) * c * s;
    tilt[1] = {face.x1, face.y1, face.x1 + depth, face.y1, true};  // top
    tilt[2] = {face.x2, face.y2, face.x2, face.y2 - depth, true};  // back
    // Take-off duct at 45 degrees up and to the right.
    const float e = (in.h / 3) * c * s;
    tilt[3] = {tilt[1].x2, tilt[1].y2, tilt[1].x2 + e, tilt[1].y2 - e, true};
    tilt[4] = {tilt[2].x2, tilt[2].y2, tilt[2].x2 + e, tilt[2].y2 - e, true};
    // Face-height dimension, square to the face on its open side.
    const float q = (in.h / 4) * c * s;
    tilt[5] = {face.x1 - 50, face.y1 + 50, face.x1 - q, face.y1 + q, true};
    tilt[6] = {face.x2 - 50, face.y2 + 50, face.x2 - q, face.y2 + q, true};
    tilt[7] = {MidX(tilt[5]) + 20, MidY(tilt[5]) + 20, MidX(tilt[6]) - 20, MidY(tilt[6]) - 20, true};

    // The face-height box beside the face's centre, or above the hood where
    // it would not fit under it or the face is short.
    SketchRect& b1 = box[1];
    if (1.2f * b1.height > s * in.ly || in.h < 20) {
        b1.top = yc - (in.h + in.flange) * c * s / 2 - 1.2f * b1.height;
        b1.left = xc - b1.width / 2;
    } else {
        b1.top = yc;
        b1.left = xc - 1.1f * b1.width;
    }

    flangeLine = {face.x1 - c * f, face.y1 - c * f, face.x2 + c * f, face.y2 + c * f, true};
    // The front view spans the tilted face's (and flange's) vertical extent.
    front.top = std::min(face.y1, face.y2);
    front.height = std::fabs(face.y2 - face.y1);
    flange.top = std::min(flangeLine.y1, flangeLine.y2);
    flange.height = std::fabs(flangeLine.y1 - flangeLine.y2);
}

void HoodSketch::DoCanopyHood(const Inputs& in) {
    if (in.type != kOverheadCanopy) return;
    const float s = Scale();
    // Take-off duct width, and a rise that makes the converging lines 45
    // degrees in the view of the canopy's larger dimension.
    const float d = 0.26f * s * static_cast<float>(std::sqrt(static_cast<double>(in.d) * in.w));
    const float rise = RoundTwips(in.w > in.d ? (front.width - d) / 2 : (side.width - d) / 2);
    for (auto& l : tilt) l.visible = true;
    const float top = front.top - rise;
    const float ductTop = top - 1.5f * d;
    const float frontIn = (front.width - d) / 2;
    tilt[0] = {front.left, front.top, front.left + frontIn, top, true};
    tilt[1] = {front.right(), front.top, front.right() - frontIn, top, true};
    tilt[2] = {tilt[0].x2, tilt[0].y2, tilt[0].x2, ductTop, true};
    tilt[3] = {tilt[1].x2, tilt[1].y2, tilt[1].x2, ductTop, true};
    const float sideIn = (side.width - d) / 2;
    tilt[4] = {side.left, side.top, side.left + sideIn, top, true};
    tilt[5] = {side.right(), side.top, side.right() - sideIn, top, true};
    tilt[6] = {tilt[4].x2, tilt[4].y2, tilt[4].x2, ductTop, true};
    tilt[7] = {tilt[5].x2, tilt[5].y2, tilt[5].x2, ductTop, true};
}

void HoodSketch::SetInputValue(const Inputs& in) {
    const Int t = in.type;
    const float s = Scale();
    box[0].visible = true;
    box[1].visible = t != kOverheadCanopy;
    box[2].visible = t > kWalkInEnclosure;
    box[3].visible = t != kWalkInEnclosure;
    box[4].visible = t != kCapturingTilted;
    box[5].visible = t != kWalkInEnclosure;
    box[6].visible = t != kWalkInEnclosure;
    box[7].visible = t > kWalkInEnclosure && t < kOverheadCanopy;

    // Face width: on its dimension line, or on the face's top edge when the
    // line stands far above it.
    SketchRect& b0 = box[0];
    CentreOn(b0, MidX(dimWidth[2]), MidY(dimWidth[2]));
    if (b0.top - b0.height > front.top) b0.top = front.top - b0.height;

    // Face height at the face's mid-height (the tilted hood's was placed
    // with its outline; the canopy shows none).
    if (t != kCapturingTilted && t != kOverheadCanopy) {
        SketchRect& b1 = box[1];
        b1.top = front.top + front.height / 2 - b1.height / 2;
        b1.left = (dimHeight[0].x1 + dimHeight[1].x2) / 2 - b1.width / 2;
    }

    CentreOn(box[2], MidX(dimHeight[3]), MidY(dimHeight[3]));

    // Source depth: on its line under a source wide enough, else hanging below it.
    const SketchRect& s1 = source[1];
    SketchRect& b3 = box[3];
    b3.left = s1.left + s1.width / 2 - b3.width / 2;
    sourceDepthOffset_ = s1.width - 30 > b3.width ? RoundTwips(b3.height / 2) : RoundTwips(-b3.height / 2);
    b3.top = dimWidth[4].y1 - sourceDepthOffset_;

    // Hood depth: on its line when the line is long enough, else above the ticks.
    SketchRect& b4 = box[4];
    b4.left = t == kOverheadCanopy ? (dimWidth[5].x1 + dimWidth[6].x2) / 2 : side.left + side.width / 2 - b4.width / 2;
    const bool lineLongEnough = 0.8f * std::fabs(dimWidth[7].x1 - dimWidth[7].x2) >= b4.width;
    if (t == kWalkInEnclosure || t == kOverheadCanopy || lineLongEnough)
        b4.top = dimWidth[7].y2 - 0.5f * b4.height;
    else
        b4.top = dimWidth[6].y2 - b4.height - sourceDepthOffset_;

    // Source height: on its line beside a tall source, else at a fixed place
    // left of the side bench that the leader points from.
    SketchRect& b5 = box[5];
    if (1.15f * b5.height < s * in.sh) {
        b5.top = s1.top + s1.height / 2 - b5.height / 2;
        b5.left = dimHeight[6].x1 - b5.width / 2;
    } else {
        // Above the floor, where a bench drawn small leaves it room.
        b5.top = std::min(table[3].top + kWaitingBoxBelowBenchTop, floor.y1 - b5.height);
        b5.left = table[3].left - kWaitingBoxLeftOfBench;
    }

    box[6].left = table[0].left + table[0].width / 2 - box[6].width / 2;
    box[6].top = dimWidth[10].y1 - kSourceWidthBoxAboveLine;

    // Lx: on its line when long enough, else above the ticks; kept off the
    // hood-depth box.
    SketchRect& b7 = box[7];
    if (0.9f * std::fabs(dimWidth[13].x1 - dimWidth[13].x2) >= b7.width)
        b7.top = dimWidth[13].y1 - b7.height / 2;
    else
        b7.top = dimWidth[12].y2 - 1.2f * b7.height;
    float x7 = (s1.left + side.left) / 2 - b7.width / 2;
    if (b4.left + 30 < x7 + b7.width) x7 -= 0.7f * b7.width;
    b7.left = x7;
}

void HoodSketch::PlaceSourceHeightLeader(const Inputs& in) {
    const float xf = table[3].left - 2 * kU;
    const float yg = in.sh < 12 ? table[3].top + 200 : MidY(dimHeight[6]) + 10;
    const SketchRect& b5 = box[5];
    dimHsource[2].x1 = b5.left + b5.width / 2;
    dimHsource[2].y1 = b5.top + b5.height / 2;
    dimHsource[2].x2 = xf - 10;
    dimHsource[2].y2 = yg;
}

void HoodSketch::doSlotPlenumHood(const Inputs& in) {
    for (int i = 0; i < 2; ++i) {
        slot[i].visible = in.type == kSlotPlenumHood;
        slot[i].left = front.left + 0.07f * front.width;
        slot[i].width = 0.84f * front.width;
        slot[i].height = 50;
    }
    slot[0].top = front.top + 0.45f * front.height;
    slot[1].top = front.top + 0.75f * front.height;
}

}  // namespace tml
