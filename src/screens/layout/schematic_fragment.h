#pragma once
// The schematic fragment every screen that shows the ducts around the
// active duct carries: the seven slots drawn on a canvas, the fan symbol,
// an optional cross of direction buttons, and the moves a click on an ID
// label or a button makes. One engine serves every screen; a screen only
// says which it is and where the fragment stands.
//
// Usage, in a carrying screen:
//   canvas_ = new platform::Canvas(frame);            // placed with SetGeometryTwips
//   fragment_ = new layout::SchematicFragment(canvas_, layout::StandardSetup(FragmentHost::Hood),
//                                             [this] { UpdateHoodInputLabels(g.CurrentId); ShowHoodFrames(); });
//   fragment_->Draw();                                // in the screen's refresh, as often as it likes
//
// Draw reads the model only and redraws a few dozen items; a click that
// moves the active duct sets CurrentId and then runs the screen's refresh.
// Tests read what is shown through the canvas by the item names below.
#include <QObject>
#include <QPointF>
#include <QString>
#include <array>
#include <functional>

#include "model/fragment.h"

class QLineEdit;

namespace tml::platform {
class Canvas;
}

namespace tml::layout {

// Item names on the canvas (with the setup's suffix): labels "lblLine",
// lines "lineMiniSchematic", the fan's bar "Rect1" and circle "Circle1",
// buttons "cmdDirection", their arrows "LineDirection"; on the layout screen
// also the device frames "ShapeCleaner" (0..2).
struct FragmentSetup {
    FragmentHost host = FragmentHost::Hood;
    // Compact forms: where the designed picture's frame corner stands on the
    // canvas (the airflow and junction screens draw it further right).
    QPointF origin;
    // Larger forms: anchor, base length and details. The layout screen's
    // neighbourhood takes its base length from the system each time.
    FragmentFrame frame;
    // A cross of direction buttons; on the larger forms it stands centred
    // on crossCentre. firstButton numbers its buttons (the layout screen's
    // second cross is 4..7).
    bool cross = true;
    QPointF crossCentre;
    int firstButton = 0;
    // Item-name suffix ("2" for the layout screen's second fragment) and the
    // names of its fan symbol.
    QString suffix;
    QString fanBar = "Rect1";
    QString fanCircle = "Circle1";
};

// The setup each screen's fragment is designed with. A screen may change
// the anchor or the cross's place before it constructs the engine (or call
// SetFrame later, as the Quick Inputs screen does with its box).
FragmentSetup StandardSetup(FragmentHost host);

class SchematicFragment final : public QObject {
    Q_OBJECT
public:
    // refresh: the carrying screen's own refresh, run after every click that
    // acts (it normally redraws the fragment among its steps).
    SchematicFragment(platform::Canvas* canvas, FragmentSetup setup, std::function<void()> refresh);

    // Redraws the fragment for the active duct from the model. Writes
    // nothing into the model; cheap enough for any timer.
    void Draw();

    // What a click on a direction button (its item index) or on the label of
    // a slot does: moves the active duct where the screen's rules say and
    // runs the refresh. The canvas's clicks come here.
    void ClickDirection(int index);
    void ClickLabel(int slot);

    // The layout screen's modes, which its neighbourhood and label clicks
    // follow; while the user types in an ID box (edited), Draw leaves the
    // boxes' texts alone.
    void SetLayoutModes(const LayoutModes& modes, bool edited);
    // The layout screen's ID boxes txtNewID(0..6); nullptr on other screens.
    QLineEdit* IdBox(int slot) const;

    void SetFrame(const FragmentFrame& frame) { setup_.frame = frame; }
    const FragmentSetup& Setup() const { return setup_; }
    // What the last Draw showed.
    const FragmentPicture& Picture() const { return picture_; }
    platform::Canvas* canvas() const { return canvas_; }

    QString LabelKey() const { return "lblLine" + setup_.suffix; }
    QString LineKey() const { return "lineMiniSchematic" + setup_.suffix; }

private:
    void DrawCompact();
    void DrawLarger();
    void DrawSlots(const std::array<QRectF, kFragmentSlots>& labelRects);
    void DrawFan(double barLeft, double top, bool shown);
    void DrawCross();
    void DrawCleanerFrames();
    void DrawIdBoxes();
    void OnItemClicked(const QString& key, int index, Qt::MouseButton button);

    platform::Canvas* canvas_;
    FragmentSetup setup_;
    std::function<void()> refresh_;
    FragmentPicture picture_;
    LayoutModes modes_;
    bool edited_ = false;
    std::array<QLineEdit*, kFragmentSlots> idBoxes_{};
};

}  // namespace tml::layout
