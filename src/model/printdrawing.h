#pragma once
// The schematic of the print screen: the whole system as lines with a
// symbol and a label per duct, in the drawing units of its surface (x to the
// right from 10 to 9010, y upward from 0 to 9000), scaled by a zoom factor
// and moved by a pan. The print screen puts the shapes on its canvas and the
// report prints them.
#include <string>
#include <utility>
#include <vector>

#include "model/checked.h"

namespace tml {

// The drawing space: left edge, width, top edge and height (negative: y
// grows upward, the bottom edge is y = 0); the page it is printed on.
inline constexpr int kPrintDrawingLeft = 10;
inline constexpr int kPrintDrawingWidth = 9000;
inline constexpr int kPrintDrawingTop = 9000;
inline constexpr int kPrintDrawingHeight = -9000;
inline constexpr int kPrintDrawingPageWidth = 10080;
inline constexpr int kPrintDrawingPageHeight = 7200;

struct PrintDrawing {
    struct Line {
        Int id;
        double x1, y1, x2, y2;
    };
    // A rectangle by two opposite corners.
    struct Rect {
        Int id;
        double x1, y1, x2, y2;
    };
    struct Circle {
        Int id;
        double x, y, radius;
    };
    // A text whose top-left corner stands at (x, y), `height` units high.
    struct Text {
        Int id;
        double x, y, height;
        std::string text;
    };
    std::vector<Line> lines;
    std::vector<Rect> rects;
    std::vector<Circle> circles;
    std::vector<Text> texts;
};

// The drawing of every ID 1..1000 in use (1001 is never drawn), for a zoom
// factor (0 is taken as 1), pans in drawing units and the outer width of the
// print screen's window in twips. Brings the tree up to date first
// (RebuildIdGraph, SetDuctType of the IDs in use, SequenceAllIds, UPcoll of
// ID 0 cleared, LayOutSchematic). Coordinates beyond the 16-bit range are
// held at its ends.
PrintDrawing DrawPrintSchematic(Single zoom, Single horizontalPan, Single verticalPan, int windowWidthTwips);

// Moves labels that would run into another to the nearest free place
// around their own, so that no label is drawn over another: the labels are
// taken in the drawing's order, each keeps its place when it stands `gap`
// clear of those placed before it, else goes to the first free place of
// rings around it (one label height up or down, half its width left or
// right, and their combinations, nearest first), preferring a place that
// covers no line or symbol either when one lies within a few rings.
// sizes[i] is the width and height texts[i] is drawn with, in drawing
// units; the lines and symbols stay as laid out.
void SeparatePrintLabels(PrintDrawing& drawing, const std::vector<std::pair<double, double>>& sizes, double gap);

// The label of a duct: the first 5 letters of its type's padded name (4
// below zoom 1), a blank and the ID ("Branc 12", "Bran 12").
std::string FnPrintDrawingLabel(Int id, Single zoom);

}  // namespace tml
