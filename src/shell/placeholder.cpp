/*
 * Shows a centred note as the window's whole content; the Screen base does the rest.
 */
#include "shell/placeholder.h"

#include <QLabel>

namespace tml {

PlaceholderScreen::PlaceholderScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* note = new QLabel(QString::fromStdString(row.caption) + "\n\nThis screen is not available yet.", this);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setMargin(24);
    setCentralWidget(note);
    // Sized before Load runs, which places the window by its size.
    ResizeTwips(9000, 6000);
}

}  // namespace tml
