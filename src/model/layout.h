#pragma once
// Geometry of the schematic drawing, from the tree alone: every duct is a
// straight segment on a grid that turns by quarter turns at junctions. Its
// start point is where it meets its downstream duct, its end point its
// upstream end; y grows downward and the discharge end sits at (0, 0).
#include "model/store.h"

namespace tml {

// DuctDirection codes.
enum SchematicDirection : Int { kDrawLeft = 0, kDrawUp = 1, kDrawRight = 2, kDrawDown = 3 };

// Lays out every ID of SequenceList.
void LayOutSchematic();
// Direction, start and end point of id from those of its downstream duct.
void SetSchematicPositionOfId(Int id);
// Size factor of a duct's symbol: grows with its diameter (2.0 at 4 in.).
Single FnSchematicSizeFactor(Int id);
// Length factor of a duct in the schematic fragments around the active
// duct: 1.0 at 18 ft, shorter with elbows; 0.4 for the fan. A negative
// stored length is corrected to 0.
Single FnSchematicLengthFactor(Int id);
// The same factor, reading the model only: a negative length counts as 0.
// The fragments are redrawn from timers and never write the model.
Single FnDrawnLengthFactor(Int id);

// ---- The whole system on the schematic screen (screen twips) ----

// Scale and origin of the whole-system drawing. One layout unit is 200 twips
// at zoom 50; larger zoom numbers draw smaller. The discharge end sits 100
// twips inside the window's right edge, centred vertically, moved by the pan
// in steps of 200 twips.
struct SchematicView {
    Single scale = 1;  // 50 / zoom
    Single x0 = 0;     // screen x of the layout origin
    int y0 = 0;        // screen y of the layout origin (far beyond 16 bits at the pan limits)
    Int radius = 0;    // start circles
    Int diameter = 0;  // start circles; the unit of the fan symbol

    Single X(Int layoutX) const { return static_cast<Single>(layoutX) * scale * 200.0f + x0; }
    Single Y(Int layoutY) const { return static_cast<Single>(layoutY) * scale * 200.0f + static_cast<Single>(y0); }
};

// Raises a zoom below 20 to 20 (stored back) and gives the view for a window
// of the given outer width and height in twips.
SchematicView PrepareSchematicView(int windowWidth, int windowHeight);
// Border width in pixels of a duct's line: sqrt(size factor x scale), held
// within 1..5.
Int FnSchematicLineWidth(Int id, Single scale);
// Width in twips of a duct box whose caption has `characters` characters in
// a font of `points` points; every box but a device's is this high.
Single FnSchematicBoxWidth(int characters, Single points);
inline constexpr int kSchematicBoxHeight = 250;
// Width in twips of the label naming the value the boxes show (at least
// 900), centred on x = 3350.
int FnShownValueLabelWidth(int characters);
inline constexpr int kShownValueLabelCentre = 3350;
// One press of a pan button: 2 up, 1 left, 3 down, 0 right. The horizontal
// pan moves by 2 units and stays within -200..200, the vertical by 1 within
// -225..225.
void PanSchematic(Int direction);
// Pans so that the end of `id` comes into view: 0.8 of its layout distance
// from the fan's end, vertically and (plus 10 units) horizontally, on the
// axes asked for.
void PanSchematicToward(Int id, bool vertically, bool horizontally);

}  // namespace tml
