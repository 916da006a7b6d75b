#pragma once
// The to-scale sketch of a hood and its contaminant source on a work bench,
// front view on the left and side view on the right on one floor line, with
// the dimension lines of the lengths the user types and the places of the
// value boxes that label them. Geometry only, in twips (x to the right, y
// downward); the estimation screen puts it on the canvas.
//
// A redraw lays every element out afresh from the hood's lengths alone, at
// the design scale (the bench top 36 in. above the floor) or, where the
// hood would not fit the sketch at it, at the largest scale at which it
// does; a view that stands past the sketch's edge is moved inside, so that
// a tall or far hood stands inside the sketch, its dimensions too. The
// value boxes are then kept whole inside the sketch and apart from one
// another.
#include <array>

#include "model/checked.h"

namespace tml {

struct SketchRect {
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    float right() const { return left + width; }
    float bottom() const { return top + height; }
};

struct SketchLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = true;
};

class HoodSketch {
public:
    // The lengths of the hood-estimate record, inches; h is the face height in
    // use (the canopy's follows its width).
    struct Inputs {
        Int type = 0;
        float w = 0, h = 0, d = 0, flange = 0, lx = 0, ly = 0, sw = 0, sh = 0, sd = 0;
    };
    // The hood-estimate record of a duct as the sketch draws it.
    static Inputs InputsOf(Int id);

    static constexpr float kWidth = 7700, kHeight = 4800;  // the sketch, twips
    static constexpr float kFloorY = 4560;      // floor line of both views
    static constexpr float kBenchHeight = 1320;  // bench top above the floor at the design scale: 36 in.
    static constexpr float kDesignScale = kBenchHeight / 36;  // twips per inch
    static constexpr int kNoBox = 10;            // the value boxes are 0..9 and 11; there is no 10

    HoodSketch();  // every element at its designed place

    // The width value box i needs to show its text whole, in twips; never
    // less than its design width. The rules place the box at its design
    // width; it is shown that much wider about its centre, which the redraw
    // keeps inside the sketch and apart from the other boxes.
    void SetBoxWidth(int index, float twips);
    // Value box i as it is shown: its place widened about its centre.
    SketchRect ShownBox(int index) const;

    // The whole redraw for the hood: benches and sources, the hood's face
    // and side for its type, dimension lines, flange, the tilted hood's or
    // the canopy's outline, the value boxes' places and the slots, at the
    // largest scale up to the design's at which it all fits the sketch,
    // moved inside it; then the value boxes set apart.
    void Redraw(const Inputs& in);
    // Twips per inch: the bench top always stands for 36 in. above the floor.
    float Scale() const;

    std::array<SketchRect, 6> table;  // ShapeTable: front bench top, its legs; the side bench
    std::array<SketchRect, 2> source;  // ShapeSource: front view, side view
    SketchRect front, side, flange;    // ShapeFront, ShapeSide, ShapeFlange
    std::array<SketchRect, 2> slot;    // ShapeSlot
    SketchLine floor, floor2;          // LineFloor, LineFloor2
    std::array<SketchLine, 17> dimWidth;   // LineDimWidth
    std::array<SketchLine, 7> dimHeight;   // LineDimHeight
    std::array<SketchLine, 5> dimHsource;  // LineDimHsource
    SketchLine flangeLine;                 // LineFlange
    std::array<SketchLine, 8> tilt;        // lineTilt
    std::array<SketchRect, 12> box;        // txtInputValue places

private:
    // The redraw's steps at a scale of `ratio` times the design's, from
    // every element at its designed place.
    void Lay(const Inputs& in, float ratio);
    // The front and the side view, each the rectangle around what it
    // shows, value boxes included as wide as they are shown.
    enum View { kFrontView = 0, kSideView = 1 };
    struct ViewExtent {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    std::array<ViewExtent, 2> Extents() const;
    // Calls rect(view, SketchRect&, value box index or -1) and
    // line(view, SketchLine&) for every element of the sketch, with the
    // view it belongs to.
    template <class Sketch, class RectVisit, class LineVisit>
    static void VisitViews(Sketch& k, RectVisit rect, LineVisit line);
    // Whether the two views, side by side, fit inside the sketch.
    bool Fits() const;
    // Moves the views the least that puts each inside the sketch, the front
    // view clear of the side view; views that stand so already stay.
    void MoveViewsInside();
    // Each value box shown that stands over another or past the sketch's
    // edge is moved to the nearest place where it stands whole and apart.
    void SetBoxesApart();
    void UpdateTable(const Inputs& in);
    void PlaceHood(const Inputs& in);
    void SetDimensionsLines(const Inputs& in);
    void SetFlange(const Inputs& in);
    void DoTiltedHood(const Inputs& in);
    void DoCanopyHood(const Inputs& in);
    void SetInputValue(const Inputs& in);
    void PlaceSourceHeightLeader(const Inputs& in);
    void doSlotPlenumHood(const Inputs& in);

    // Vertical offset of the source-depth box against its dimension line,
    // chosen in SetInputValue and reused for the hood-depth box.
    float sourceDepthOffset_ = 0;
    // The scale of this redraw against the design scale (1 at most).
    float ratio_ = 1;
    Int type_ = 0;
    std::array<float, 12> boxWidth_{};
};

}  // namespace tml
