#pragma once
// The velocity-pressure traverses of a duct as a small bar graph: per
// traverse one bar per reading with the centreline bar among them, a line at
// the traverse's average velocity pressure and its pipe factor (average over
// centreline). The data-acquisition screen shows it in the panel of its duct
// figure, the comparison screen to the right of its table. Drawn on the
// screen's canvas; it reads the readings and writes nothing to the model.
#include "model/checked.h"

namespace tml::platform {
class Canvas;
}

namespace tml::measured {

enum class GraphVariant { DataAcquisition, Comparison };

class TraverseGraph {
public:
    // The graph's items stand at z on the canvas.
    TraverseGraph(platform::Canvas& canvas, GraphVariant variant, double z);

    // Draws the two traverses of the duct, scaled to its largest reading
    // (FnTraverseReference): a reading equal to it fills 0.9 of the graph's
    // height. On the comparison screen the traverses stand below the table's
    // top edge gridTop (twips). Returns false when the duct has no reading
    // of 0.001 in. w.g. or more: the bars, the average lines and the pipe
    // factors (on the comparison screen with their captions) are hidden.
    bool Update(Int id, int gridTop = 0);

    static constexpr int kScaleHeight = 1908;  // H
    static constexpr int kBarWidth = 72;
    static constexpr int kBars = 22;

private:
    platform::Canvas& canvas_;
    GraphVariant variant_;
};

}  // namespace tml::measured
