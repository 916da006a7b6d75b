#include "screens/fan/fit_grid.h"

#include <QTableView>
#include <algorithm>

#include "platform/grid.h"
#include "platform/twips.h"

namespace tml::fan {

int FitGridToCells(platform::Grid& grid) {
    // The fixed rows and columns are drawn by views of their own and hidden
    // in the data view: each size is the largest any of the views holds.
    QList<QTableView*> views = grid.findChildren<QTableView*>();
    views.append(grid.View());
    auto largest = [&views](auto size) {
        int most = 0;
        for (const QTableView* v : views) most = std::max(most, size(v));
        return most;
    };
    const int frame = 2 * grid.View()->frameWidth();
    int width = frame, height = frame;
    for (int c = 0; c < grid.Cols(); ++c)
        if (!grid.ColHidden(c)) width += largest([c](const QTableView* v) { return v->columnWidth(c); });
    for (int r = 0; r < grid.Rows(); ++r) height += largest([r](const QTableView* v) { return v->rowHeight(r); });
    grid.resize(width, height);
    return platform::PixelsToTwipsY(height, &grid);
}

}  // namespace tml::fan
