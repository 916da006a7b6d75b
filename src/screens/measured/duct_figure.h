#pragma once
// The figure of the active duct that the measured-values and data-acquisition
// screens show above their grids: on the left a sketch of a branch from its
// hood to the duct end with ticks at the measuring points and the measured
// values beside them; on the right the duct's cross-section drawn to its
// aspect ratio with dimension lines and its diameter and width; in the middle
// a box with the duct's type and ID. Drawn on the screen's canvas in the
// screen's twips; it reads the model and writes nothing to it.
#include <array>
#include <string>

#include "model/checked.h"

namespace tml::platform {
class Canvas;
}

namespace tml::measured {

enum class FigureVariant { MeasuredValues, DataAcquisition };

class DuctFigure {
public:
    // The figure's items stand at z 100 (the front) and below; the traverse
    // graph of the data-acquisition screen stands at kAcquisitionGraphZ,
    // behind the figure's first two labels and in front of the rest.
    static constexpr double kFrontZ = 100;
    static constexpr double kAcquisitionGraphZ = 95;

    DuctFigure(platform::Canvas& canvas, FigureVariant variant);

    // The cross-section's outline by the duct's shape: a circle for round, a
    // rounded rectangle for rectangular, an oval (drawn as the flat oval it
    // is) for flat oval.
    void SetShapeStyle(Int shape);
    // Brings the figure up to date for the duct (the active one).
    void Update(Int id);
    // The seven value labels' texts (MeasuredValueLabels).
    void SetValueLabels(const std::array<std::string, 7>& texts);
    // The frame drawn around the grid, from the grid's place (twips).
    void FrameGrid(int gridLeft, int gridTop, int gridWidth, int gridHeight);

    // The light grey panel behind the cross-section (the traverse graph's
    // frame on the data-acquisition screen): left, top, width, height.
    static constexpr std::array<int, 4> kMeasuredValuesPanel = {6840, 156, 2640, 1908};
    static constexpr std::array<int, 4> kAcquisitionPanel = {6360, 0, 2880, 1908};

private:
    void Build();

    platform::Canvas& canvas_;
    FigureVariant variant_;
    Int shapeStyle_ = 1;
};

}  // namespace tml::measured
