#include "shell/screen.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

#include "platform/twips.h"
#include "screens/common/commands.h"
#include "screens/common/menubar.h"
#include "shell/registry.h"
#include "shell/switchforms.h"

namespace tml {

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

Screen::Screen(const ScreenRow& row, QWidget* parent) : QMainWindow(parent), row_(row), name_(row.name) {
    setObjectName(QString::fromLatin1(row.name));
    setWindowTitle(QString::fromStdString(row.caption));
    // The bar as designed; the screen's own constructor fills its own menus.
    returnItem_ = menus::BuildMenuBar(*this);
}

Screen::~Screen() { ScreenRegistry::instance().NoteGone(this); }

int Screen::TopTwips() const { return PixelsToTwipsY(y(), this); }
int Screen::LeftTwips() const { return PixelsToTwipsX(x(), this); }
int Screen::WidthTwips() const { return PixelsToTwipsX(width(), this); }
int Screen::HeightTwips() const { return PixelsToTwipsY(height(), this); }

void Screen::MoveTwips(int left, int top) { move(TwipsToPixelsX(left, this), TwipsToPixelsY(top, this)); }

void Screen::ResizeTwips(int width, int height) { resize(TwipsToPixelsX(width, this), TwipsToPixelsY(height, this)); }

void Screen::Load() {
    // A screen without a placement of its own sits in the upper middle of the
    // desktop.
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2, (platform::DisplayHeightTwips() - HeightTwips()) / 4);
}

void Screen::UnloadByProgram() { ScreenRegistry::instance().Unload(this); }

void Screen::MarkUnloading() {
    if (unloading_) return;
    unloading_ = true;
    Unloading();
}

void Screen::upDate() { menus::RefreshStandardMenus(*this); }

bool Screen::UserCloseRequest() { return menus::UserCloseRequest(*this); }

void Screen::closeEvent(QCloseEvent* event) {
    if (unloading_) {
        event->accept();
        return;
    }
    if (UserCloseRequest()) {
        ScreenRegistry::instance().Unload(this);
        event->accept();
    } else {
        event->ignore();
    }
}

void Screen::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ScreenRegistry::instance().NoteShown(this);
}

}  // namespace tml
