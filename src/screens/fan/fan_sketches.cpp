#include "screens/fan/fan_sketches.h"

#include <QColor>
#include <QPolygonF>
#include <cmath>
#include <numbers>

#include "platform/canvas.h"

namespace tml::fan {

namespace {

const QColor kFanGreen(0, 64, 0);
const QColor kDuctGrey(224, 224, 224);
const QColor kDarkBlue(0, 0, 192);
const QColor kBrown(128, 64, 0);
const QColor kPeach(255, 224, 192);
const QColor kDarkGrey(64, 64, 64);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

constexpr int kBoxWidth = 700;
constexpr int kBoxHeight = 285;

// Places the items of one sketch in frame coordinates, numbering them in
// the order drawn (later items lie over earlier ones).
class Sketch {
public:
    Sketch(platform::Canvas& canvas, const QString& key, QPoint origin)
        : canvas_(canvas), key_(key), origin_(origin) {
        canvas_.HideAll(key_);
    }

    void Frame(int width) { Rect(0, 0, width, kFrameHeight, kWhite, kBlack); }

    void Rect(double x, double y, double w, double h, const QColor& fill, const QColor& pen = QColor()) {
        const int i = next_++;
        canvas_.SetRectangle(key_, i, QRectF(At(x, y), QSizeF(w, h)));
        Style(i, fill, pen);
        Stack(i);
    }
    void Circle(double cx, double cy, double r, const QColor& fill, const QColor& pen = QColor()) {
        const int i = next_++;
        canvas_.SetCircle(key_, i, At(cx, cy), r);
        Style(i, fill, pen);
        Stack(i);
    }
    void Line(double x1, double y1, double x2, double y2, const QColor& colour = kBlack) {
        const int i = next_++;
        canvas_.SetLine(key_, i, At(x1, y1), At(x2, y2));
        canvas_.SetPen(key_, i, colour, 1);
        Stack(i);
    }
    void Label(double x, double y, double w, const QString& text) {
        const int i = next_++;
        canvas_.SetLabel(key_, i, QRectF(At(x, y), QSizeF(w, kBoxHeight)), text);
        canvas_.SetFont(key_, i, 8);
        canvas_.SetTextColour(key_, i, kBlack);
        Stack(i);
    }
    // A bend of a duct: the ring between the two radii about the centre,
    // from one angle to the other (degrees, counter-clockwise from the
    // right, y up as on paper).
    void Elbow(double cx, double cy, double inner, double outer, double from, double to) {
        QPolygonF ring;
        constexpr int kSteps = 12;
        for (int s = 0; s <= kSteps; ++s) ring << ArcPoint(cx, cy, outer, from + (to - from) * s / kSteps);
        for (int s = kSteps; s >= 0; --s) ring << ArcPoint(cx, cy, inner, from + (to - from) * s / kSteps);
        const int i = next_++;
        canvas_.SetPolygon(key_, i, ring);
        Style(i, kPeach, kBlack);
        Stack(i);
    }
    // A line with an arrowhead at its end.
    void Arrow(double x1, double y1, double x2, double y2) {
        Line(x1, y1, x2, y2);
        const double angle = std::atan2(y2 - y1, x2 - x1);
        for (double side : {-0.5, 0.5}) {
            const double a = angle + std::numbers::pi + side;
            Line(x2, y2, x2 + 120 * std::cos(a), y2 + 120 * std::sin(a));
        }
    }
    // A dimension line with ticks across both ends.
    void Dimension(double x1, double y1, double x2, double y2) {
        Line(x1, y1, x2, y2);
        const bool horizontal = y1 == y2;
        for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            if (horizontal)
                Line(x, y - 80, x, y + 80);
            else
                Line(x - 80, y, x + 80, y);
        }
    }

private:
    QPointF At(double x, double y) const { return {origin_.x() + x, origin_.y() + y}; }
    QPointF ArcPoint(double cx, double cy, double r, double degrees) const {
        const double a = degrees * std::numbers::pi / 180;
        return At(cx + r * std::cos(a), cy - r * std::sin(a));
    }
    // Items are drawn in the order placed, whatever item a pool reused.
    void Stack(int i) { canvas_.SetZ(key_, i, 1 + 0.001 * i); }
    void Style(int i, const QColor& fill, const QColor& pen) {
        canvas_.SetFill(key_, i, fill);
        if (pen.isValid())
            canvas_.SetPen(key_, i, pen, 1);
        else
            canvas_.SetPen(key_, i, QColor(), 0, Qt::NoPen);
    }

    platform::Canvas& canvas_;
    QString key_;
    QPoint origin_;
    int next_ = 0;
};

// The fan seen from the side with its inlet entering from the left: body,
// outlet duct leaving at its top, motor, inlet flange, support and base.
void FanFromTheSide(Sketch& s, double left, double outletTop) {
    s.Rect(left - 500, 2050, 1500, 90, kBrown);
    s.Rect(left + 620, 1650, 20, 400, kBlack);
    s.Rect(left + 300 - 200, outletTop, 400, 1050 - outletTop, kDuctGrey, kBlack);
    s.Rect(left, 1050, 600, 1000, kFanGreen);
    s.Rect(left + 650, 1700, 250, 350, kFanGreen);
    s.Rect(left - 50, 1350, 50, 450, kDarkBlue);
}

// The fan seen along its shaft: the scroll housing with its hub.
void FanAlongTheShaft(Sketch& s, double cx) {
    s.Rect(cx - 700, 2050, 1400, 90, kBrown);
    s.Circle(cx, 1600, 450, kFanGreen);
    s.Circle(cx, 1600, 160, kDarkGrey);
}

// The inlet side: a fan on the right, its inlet duct of the given start,
// and the dimension of the straight length under that duct.
void InletFan(Sketch& s, double ductStart) {
    s.Rect(1900, 2050, 1400, 90, kBrown);
    s.Rect(2600, 250, 350, 650, kDuctGrey, kBlack);
    s.Rect(2500, 900, 600, 1150, kFanGreen);
    s.Rect(3130, 1650, 220, 400, kFanGreen);
    s.Rect(2300, 1700, 20, 350, kBlack);
    s.Rect(ductStart, 1300, 2440 - ductStart, 350, kDuctGrey, kBlack);
    s.Rect(2440, 1250, 60, 450, kDarkBlue);
    s.Dimension(ductStart, 1850, 2440, 1850);
}

}  // namespace

void DrawInletSketch(platform::Canvas& canvas, int condition, QPoint frameTopLeft) {
    Sketch s(canvas, "fraUpstream", frameTopLeft);
    s.Frame(kInletFrameWidth);
    switch (condition) {
        case 1:  // a duct coming down and turning into the inlet
            s.Rect(1000, 100, 350, 850, kDuctGrey, kBlack);
            s.Elbow(1700, 950, 350, 700, 180, 270);
            InletFan(s, 1700);
            s.Line(1700, 950, 1700 - 495, 950 + 495);
            s.Label(1750, 750, 700, "Radius");
            s.Label(1050, 400, 400, "ID");
            break;
        case 2:  // a narrow duct widening into the inlet
            s.Rect(300, 1375, 800, 200, kDuctGrey, kBlack);
            s.Line(1100, 1375, 1600, 1300);
            s.Line(1100, 1575, 1600, 1650);
            InletFan(s, 1600);
            s.Label(800, 1000, 1000, "Expansion");
            s.Label(1800, 1050, 500, "639");
            break;
        case 3:  // a wide duct narrowing into the inlet
            s.Rect(300, 1150, 800, 650, kDuctGrey, kBlack);
            s.Line(1100, 1150, 1600, 1300);
            s.Line(1100, 1800, 1600, 1650);
            InletFan(s, 1600);
            s.Label(800, 800, 1100, "Contraction");
            s.Label(1800, 1050, 500, "639");
            break;
        case 4:  // something the recommendations do not know
            InletFan(s, 900);
            s.Label(350, 1330, 500, "???");
            break;
        default:  // a long straight inlet duct
            InletFan(s, 300);
            s.Label(400, 1000, 2000, "Straight length > 7 D");
            s.Label(400, 1340, 400, "ID");
            break;
    }
}

void DrawOutletSketch(platform::Canvas& canvas, int condition, QPoint frameTopLeft) {
    Sketch s(canvas, "fraDownstream", frameTopLeft);
    s.Frame(kOutletFrameWidth);
    switch (condition) {
        case 1:  // a stub only
            FanFromTheSide(s, 700, 900);
            s.Label(1300, 600, 1700, "No outlet duct");
            break;
        case 2:  // the elbow turns the way the scroll's top moves
            FanAlongTheShaft(s, 1000);
            s.Rect(1000, 900, 400, 350, kDuctGrey, kBlack);
            s.Elbow(1750, 900, 350, 750, 90, 180);
            s.Rect(1750, 150, 1350, 400, kDuctGrey, kBlack);
            s.Arrow(700, 1250, 1000, 1080);
            s.Arrow(2300, 350, 2900, 350);
            s.Dimension(850, 900, 850, 1150);
            break;
        case 3:  // the elbow turns against the scroll's direction
            FanAlongTheShaft(s, 1600);
            s.Rect(1600, 900, 400, 350, kDuctGrey, kBlack);
            s.Elbow(1250, 900, 350, 750, 0, 90);
            s.Rect(200, 150, 1050, 400, kDuctGrey, kBlack);
            s.Arrow(1300, 1250, 1600, 1080);
            s.Arrow(900, 350, 300, 350);
            s.Dimension(2100, 900, 2100, 1150);
            break;
        case 4:  // rising and turning back over the inlet
            s.Rect(300, 1400, 1500, 350, kDuctGrey, kBlack);
            FanFromTheSide(s, 1800, 900);
            s.Elbow(1550, 900, 350, 750, 0, 90);
            s.Rect(300, 150, 1250, 400, kDuctGrey, kBlack);
            s.Arrow(1000, 350, 400, 350);
            s.Dimension(1800, 900, 1800, 1050);
            break;
        case 5:  // rising and turning the way the inlet air flows
            s.Rect(100, 1400, 600, 350, kDuctGrey, kBlack);
            FanFromTheSide(s, 700, 900);
            s.Elbow(1550, 900, 350, 750, 90, 180);
            s.Rect(1550, 150, 1550, 400, kDuctGrey, kBlack);
            s.Arrow(150, 1575, 600, 1575);
            s.Arrow(2300, 350, 2900, 350);
            s.Dimension(1300, 900, 1300, 1050);
            s.Label(150, 1150, 400, "ID");
            break;
        case 6:  // something the recommendations do not know
            s.Rect(100, 1400, 600, 350, kDuctGrey, kBlack);
            FanFromTheSide(s, 700, 150);
            s.Rect(800, 350, 400, 300, kWhite, kBlack);
            s.Label(850, 380, 400, "???");
            s.Label(850, 750, 400, "641");
            s.Dimension(1350, 150, 1350, 1050);
            break;
        default:  // a straight outlet duct
            s.Rect(100, 1400, 600, 350, kDuctGrey, kBlack);
            FanFromTheSide(s, 700, 150);
            s.Label(850, 300, 400, "641");
            s.Dimension(1350, 150, 1350, 1050);
            break;
    }
}

LengthBoxPlace InletLengthBox(int condition) {
    // Under the straight inlet duct, clear of its dimension's ticks and of
    // the fan's base; with an elbow the buttons beside the sketch take the
    // room on the left.
    switch (condition) {
        case 1:
        case 2:
        case 3: return {{800, 1960, kBoxWidth, kBoxHeight}, false};
        default: return {{1000, 1960, kBoxWidth, kBoxHeight}, true};
    }
}

LengthBoxPlace OutletLengthBox(int condition) {
    // Beside the dimension of the straight outlet duct.
    switch (condition) {
        case 1: return {};
        case 2: return {{1550, 950, kBoxWidth, kBoxHeight}, false};
        case 3: return {{2150, 1250, kBoxWidth, kBoxHeight}, false};
        case 4: return {{750, 830, kBoxWidth, kBoxHeight}, true};
        case 5: return {{1400, 1300, kBoxWidth, kBoxHeight}, false};  // under the turn button
        default: return {{1450, 450, kBoxWidth, kBoxHeight}, false};
    }
}

}  // namespace tml::fan
