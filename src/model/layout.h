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

}  // namespace tml
