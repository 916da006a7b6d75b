#pragma once
// The start-up system (or a straight-line system of other branch counts) on
// a shown schematic screen of its designed size (12000 x 9000 twips): zoom
// 50 draws a layout unit as 200 twips from the origin x0 = 12000 - 100,
// y0 = 9000 / 2. A click on a duct box brings its pop-up menu up, from which
// the test picks as a user does.
#include <QStringList>
#include <QtTest>

#include "engine/generator.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "platform/canvas.h"
#include "shell/menubar.h"
#include "screens/schematic/schematic_screen.h"
#include "support/popup_menu.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

namespace tml::testing {

// The schematic in front, at the size it is designed for, its drawing made.
inline SchematicScreen* ShowSchematic() {
    auto* s = qobject_cast<SchematicScreen*>(ShowAsRunning("frmDrawing"));
    if (!s) return nullptr;
    s->ResizeTwips(12000, 9000);
    RunUnderErrorTrap("the drawing in the test", [s] { s->DrawTheSchematic(); });
    return s;
}

// Clicks the box of id on the schematic and picks path from its pop-up
// menu "Duct stuff" (an empty path closes it with Escape: the duct is then
// active).
inline PopUpResult PickFromDuctStuff(SchematicScreen* s, Int id, const QStringList& path) {
    const QRectF box = s->canvas()->Item(SchematicScreen::kBox, s->ButtonIndexOfId(id)).rect;
    return PickFromPopUp(
        [&] {
            QTest::mouseClick(s->canvas()->viewport(), Qt::LeftButton, {}, s->canvas()->ViewportPointOf(box.center()));
        },
        path);
}

struct StartUpSchematic {
    ShellFixture shell;
    SchematicScreen* screen = nullptr;
    platform::Canvas* canvas = nullptr;

    explicit StartUpSchematic(int branches = 4) {
        BuildStartUpSystem();
        if (branches != 4) {
            Int n = static_cast<Int>(branches);
            CreateStraightLineSystem(n, 0, kTrue);
        }
        g.UnloadScreenOnSwitch = kTrue;
        screen = static_cast<SchematicScreen*>(ShowAsRunning("frmDrawing"));
        // The window as designed, 12000 x 9000 twips, where the figures of
        // the drawing's tests are worked out (on a wide display the window
        // opens as wide as its menu bar).
        screen->ResizeTwips(12000, 9000);
        screen->DrawTheSchematic();
        canvas = screen->canvas();
    }
    int Box(Int id) const { return screen->ButtonIndexOfId(id); }
    platform::CanvasItemState BoxOf(Int id) const { return canvas->Item(SchematicScreen::kBox, Box(id)); }
    platform::CanvasItemState LineOf(Int id) const { return canvas->Item(SchematicScreen::kLine, Box(id)); }
    platform::CanvasItemState CircleOf(Int id) const { return canvas->Item(SchematicScreen::kCircle, Box(id)); }
    // Width of a box for a caption of n characters in the font the canvas gave.
    double BoxWidth(Int id, int n) const { return 14 * BoxOf(id).fontPoints * n + 70; }
    // An item of the screen's menus by its control name.
    QAction* Item(const char* control) const { return menus::Item(*screen, control); }

    // Clicks the box of id on the canvas and picks path from the pop-up
    // menu "Duct stuff" (an empty path closes it).
    PopUpResult Pick(Int id, const QStringList& path) const { return PickFromDuctStuff(screen, id, path); }
};

}  // namespace tml::testing
