#pragma once
// The to-scale sketch of a hood and its contaminant source on a work bench,
// front view on the left and side view on the right on one floor line, with
// the dimension lines of the lengths the user types and the places of the
// value boxes that label them. Geometry only, in twips (x to the right, y
// downward); the estimation screen puts it on the canvas.
//
// Every element keeps its place between redraws: a redraw moves only what
// the hood type at hand needs, so an element hidden for this type keeps the
// place it had for the last type that showed it.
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

    static constexpr float kFloorY = 4560;      // floor line of both views
    static constexpr float kBenchHeight = 1320;  // bench top above the floor: 36 in.
    static constexpr int kNoBox = 10;            // the value boxes are 0..9 and 11; there is no 10

    HoodSketch();  // every element at its designed place

    // The whole redraw for the hood: benches and sources, the hood's face
    // and side for its type, dimension lines, flange, the tilted hood's or
    // the canopy's outline, the value boxes' places and the slots.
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
};

}  // namespace tml
