/*
 * Fits the columns of a reference table to their texts, then adds up the column widths so that a
 * caller can size the grid; fill the grid first, and widen before asking for the total.
 */
#include "screens/settings/table_widths.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "platform/grid.h"
#include "platform/twips.h"

namespace tml {

namespace {
constexpr int kCellPaddingPixels = 12;
}

void WidenColumnsToTexts(platform::Grid& grid) {
    const QFontMetrics metrics(grid.View()->font());
    QFont bold = grid.View()->font();
    bold.setBold(true);
    const QFontMetrics header(bold);
    for (int c = 0; c < grid.Cols(); ++c) {
        int widest = 0;
        // Fixed rows are measured in bold, so that a heading drawn bold still fits.
        for (int r = 0; r < grid.Rows(); ++r)
            widest = std::max(widest, (r < grid.FixedRows() ? header : metrics).horizontalAdvance(grid.Text(r, c)));
        const int twips = platform::PixelsToTwipsX(widest + kCellPaddingPixels, &grid);
        if (twips > grid.ColWidthTwips(c)) grid.SetColWidthTwips(c, twips);
    }
}

int GridWidthForColumns(const platform::Grid& grid) {
    int width = 0;
    for (int c = 0; c < grid.Cols(); ++c)
        if (!grid.ColHidden(c)) width += platform::TwipsToPixelsX(grid.ColWidthTwips(c), &grid);
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for a vertical scroll bar is counted even when none shows, and the frame counts once
    // for each side.
    return width + scrollBar + 2 * grid.View()->frameWidth() + 4;
}

}  // namespace tml
