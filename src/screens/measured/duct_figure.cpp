#include "screens/measured/duct_figure.h"

#include <QColor>
#include <cmath>
#include <vector>

#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "platform/canvas.h"

namespace tml::measured {

namespace {

const QColor kLightGrey(224, 224, 224);
const QColor kFormGrey(192, 192, 192);
const QColor kFrameGrey(128, 128, 128);
const QColor kLightOrange(255, 192, 128);

constexpr int kDimOffset = 60;       // d: the gap between a drawing and its dimension lines
constexpr int kCrossSectionHeight = 690;
constexpr int kLetterWidth = 288;
constexpr int kTextHeight = 240;

struct Rect {
    int left, top, width, height;
    QRectF q() const { return QRectF(left, top, width, height); }
};
struct Segment {
    int x1, y1, x2, y2;
};

// The design of one screen's figure, in its window's twips.
struct Design {
    Rect shapeRect[4];
    Segment line[11];  // Line(6) is not part of the figure
    QPoint point1, point2, point5;  // lblPoint(1) "SPend", (2) "Vavg", (5) "Hum.ratio"
    Rect value[7];                  // lblInputValues; (0) keeps its left, (1) is placed at run time
    Rect hide[2];
    Rect id;
    Rect shape1[4];
    QPoint duct;  // the cross-section's top-left corner
};

// The elbow where the vertical duct turns into the horizontal one: two
// strokes of its outer bend and one of its inner corner, in the box whose
// top-left corner is given.
void Elbow(Segment* lines, int x0, int y0, int width, int height) {
    lines[2] = {x0, y0 + height, x0 + 40, y0 + 50};
    lines[3] = {x0 + 40, y0 + 50, x0 + width, y0};
    lines[4] = {x0 + width - 21, y0 + height, x0 + width, y0 + height - 27};
}

Design MeasuredValuesDesign() {
    Design d{};
    d.shapeRect[0] = {996, 780, 156, 1548};
    d.shapeRect[1] = {1176, 600, 4020, 156};
    d.shapeRect[2] = {768, 2532, 600, 516};
    d.shapeRect[3] = {5136, 576, 156, 180};
    d.line[0] = {768, 2541, 993, 2316};
    d.line[1] = {1128, 2316, 1353, 2541};
    Elbow(d.line, 996, 600, 177, 183);
    d.line[5] = {1080, 2136, 1215, 2136};
    d.line[9] = {1080, 1500, 1215, 1500};
    d.line[10] = {1080, 1140, 1215, 1140};
    d.line[7] = {3780, 516, 3780, 696};
    d.line[8] = {4776, 516, 4776, 696};
    d.point2 = {3516, 216};
    d.point1 = {4548, 216};
    d.point5 = {1920, 1068};
    d.value[0] = {7080, 0, 600, kTextHeight};
    d.value[1] = {0, 0, 900, kTextHeight};
    d.value[2] = {3348, 840, 840, kTextHeight};
    d.value[4] = {4200, 840, 840, kTextHeight};
    d.value[6] = {1320, 1068, 580, kTextHeight};
    d.value[5] = {1320, 1428, 900, kTextHeight};
    d.value[3] = {1320, 2040, 1100, kTextHeight};
    d.hide[0] = {120, 792, 1908, 2400};
    // The elbow's cover begins at the window's edge: drawn from 96 twips
    // beyond it, its orange outline showed as a box cut by the edge.
    d.hide[1] = {0, 516, 1224, 372};
    d.id = {3216, 1380, 2172, 372};
    d.shape1[0] = {3132, 1344, 2352, 432};
    d.shape1[1] = {3084, 1308, 2448, 504};
    d.shape1[2] = {6840, 156, 2640, 1908};
    d.shape1[3] = {120, 3240, 9610, 3480};
    d.duct = {7980, 1068};
    return d;
}

Design AcquisitionDesign() {
    Design d{};
    d.shapeRect[0] = {1080, 570, 150, 1545};
    d.shapeRect[1] = {1260, 390, 4020, 150};
    d.shapeRect[2] = {855, 2325, 600, 510};
    d.shapeRect[3] = {5220, 370, 150, 180};
    d.line[0] = {855, 2325, 1080, 2100};
    d.line[1] = {1215, 2100, 1440, 2325};
    Elbow(d.line, 1080, 390, 180, 180);
    d.line[5] = {1170, 1920, 1305, 1920};
    d.line[9] = {1170, 1290, 1305, 1290};
    d.line[10] = {1170, 930, 1305, 930};
    d.line[7] = {3870, 300, 3870, 480};
    d.line[8] = {4860, 300, 4860, 480};
    d.point2 = {3600, 0};
    d.point1 = {4635, 0};
    d.point5 = {2010, 855};
    d.value[0] = {6816, 0, 600, kTextHeight};
    d.value[1] = {0, 0, 900, kTextHeight};
    d.value[2] = {3435, 630, 840, kTextHeight};
    d.value[4] = {4290, 630, 840, kTextHeight};
    d.value[6] = {1410, 855, 580, kTextHeight};
    d.value[5] = {1410, 1215, 900, kTextHeight};
    d.value[3] = {1410, 1830, 1100, kTextHeight};
    d.hide[0] = {210, 580, 1905, 2400};
    d.hide[1] = {0, 300, 1320, 375};
    d.id = {3612, 1716, 2172, 372};
    d.shape1[0] = {6576, 1200, 2352, 552};
    d.shape1[1] = {3480, 1560, 2448, 648};
    d.shape1[2] = {6360, 0, 2880, 1908};
    d.shape1[3] = {216, 3144, 9036, 3132};
    d.duct = {6396, 972};
    return d;
}

const Design& DesignOf(FigureVariant v) {
    static const Design measured = MeasuredValuesDesign();
    static const Design acquisition = AcquisitionDesign();
    return v == FigureVariant::MeasuredValues ? measured : acquisition;
}

struct Ref {
    const char* key;
    int index;
};

// Front to back, as each screen stacks its figure. On the data-acquisition
// screen the traverse graph stands between the first two labels and the rest.
const std::vector<Ref>& StackingOf(FigureVariant v) {
    static const std::vector<Ref> measured = {
        {"lblId", 0},          {"Shape1", 0},         {"lblPoint", 5},       {"lblPoint", 6},
        {"lblPoint", 7},       {"lblInputValues", 6}, {"lblInputValues", 5}, {"lblInputValues", 3},
        {"lblInputValues", 2}, {"lblInputValues", 4}, {"lblInputValues", 1}, {"lblInputValues", 0},
        {"Shape1", 3},         {"ShapeHide", 1},      {"ShapeHide", 0},      {"LineDim", 1},
        {"LineDim", 2},        {"LineDim", 0},        {"LineDim", 4},        {"LineDim", 3},
        {"ShapeDuct", 0},      {"ShapeRect", 3},      {"Line", 10},          {"Line", 9},
        {"lblPoint", 1},       {"lblPoint", 2},       {"Line", 8},           {"Line", 7},
        {"LineDim", 5},        {"Line", 5},           {"Line", 4},           {"Line", 3},
        {"Line", 2},           {"Line", 1},           {"Line", 0},           {"ShapeRect", 2},
        {"ShapeRect", 1},      {"ShapeRect", 0},      {"Shape1", 1},         {"Shape1", 2},
    };
    // The caption "Hum.ratio" stands in front of the covers, as on the
    // measured-values screen: behind them its first letter was hidden
    // whenever a duct without a hood end is active.
    static const std::vector<Ref> acquisition = {
        {"lblInputValues", 3}, {"lblInputValues", 5}, {"LineDim", 9},        {"LineDim", 8},
        {"LineDim", 7},        {"LineDim", 6},        {"Shape1", 2},         {"ShapeRect", 0},
        {"ShapeRect", 1},      {"ShapeRect", 2},      {"Line", 0},           {"Line", 1},
        {"Line", 2},           {"Line", 3},           {"Line", 4},           {"Line", 5},
        {"Line", 7},           {"Line", 8},           {"lblPoint", 2},       {"lblPoint", 1},
        {"Line", 9},           {"Line", 10},          {"Shape1", 0},         {"lblId", 0},
        {"ShapeRect", 3},      {"lblPoint", 5},       {"ShapeHide", 0},      {"ShapeHide", 1},
        {"Shape1", 3},         {"lblInputValues", 1}, {"lblInputValues", 4}, {"lblInputValues", 2},
        {"lblInputValues", 6}, {"LineDim", 5},        {"LineDim", 3},        {"LineDim", 4},
        {"lblPoint", 7},       {"ShapeDuct", 0},      {"LineDim", 0},        {"LineDim", 1},
        {"lblInputValues", 0}, {"lblPoint", 6},       {"LineDim", 2},        {"Shape1", 1},
    };
    return v == FigureVariant::MeasuredValues ? measured : acquisition;
}

void Label(platform::Canvas& c, const char* key, int index, QRectF rect, const QString& text, const QColor& back) {
    c.SetLabel(key, index, rect, text);
    c.SetFill(key, index, back);
}

void Frame(platform::Canvas& c, int index, const Rect& r, const QColor& outline, const QColor& fill = QColor()) {
    c.SetRectangle("Shape1", index, r.q());
    c.SetPen("Shape1", index, outline);
    c.SetFill("Shape1", index, fill);
}

QLineF LineOf(const platform::Canvas& c, int index) { return c.Item("LineDim", index).line; }

}  // namespace

DuctFigure::DuctFigure(platform::Canvas& canvas, FigureVariant variant) : canvas_(canvas), variant_(variant) {
    Build();
}

void DuctFigure::Build() {
    const Design& d = DesignOf(variant_);
    platform::Canvas& c = canvas_;
    for (int i = 0; i < 4; ++i) {
        c.SetRectangle("ShapeRect", i, d.shapeRect[i].q());
        c.SetPen("ShapeRect", i, Qt::black);
        c.SetFill("ShapeRect", i, i == 2 ? QColor() : kLightGrey);
    }
    for (int i = 0; i <= 10; ++i) {
        if (i == 6) continue;
        const Segment& s = d.line[i];
        c.SetLine("Line", i, QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
        c.SetPen("Line", i, Qt::black);
    }
    Label(c, "lblPoint", 2, QRectF(d.point2, QSizeF(720, kTextHeight)), "Vavg", QColor());
    Label(c, "lblPoint", 1, QRectF(d.point1, QSizeF(720, kTextHeight)), "SPend", QColor());
    Label(c, "lblPoint", 5, QRectF(d.point5, QSizeF(1000, kTextHeight)), "Hum.ratio", QColor());
    Label(c, "lblPoint", 6, QRectF(0, 0, kLetterWidth, kTextHeight), "D", kLightGrey);
    Label(c, "lblPoint", 7, QRectF(0, 0, kLetterWidth, kTextHeight), "W", kLightGrey);
    for (int k : {6, 7}) c.SetAlignment("lblPoint", k, Qt::AlignCenter);
    for (int k = 0; k < 7; ++k)
        Label(c, "lblInputValues", k, d.value[k].q(), "", k <= 1 ? kLightGrey : kFormGrey);
    for (int k = 0; k < 2; ++k) {
        c.SetRectangle("ShapeHide", k, d.hide[k].q());
        c.SetFill("ShapeHide", k, kFormGrey);
        c.SetPen("ShapeHide", k, k == 1 ? kLightOrange : QColor(), k == 1 ? 1 : 0, k == 1 ? Qt::SolidLine : Qt::NoPen);
    }
    Label(c, "lblId", 0, d.id.q(), "", QColor());
    c.SetAlignment("lblId", 0, Qt::AlignCenter);
    c.SetFont("lblId", 0, 9, true);
    Frame(c, 0, d.shape1[0], kFrameGrey);
    Frame(c, 1, d.shape1[1], Qt::white);
    Frame(c, 2, d.shape1[2], kFrameGrey, kLightGrey);
    Frame(c, 3, d.shape1[3], Qt::white);
    for (int k = 0; k <= 5; ++k) {
        c.SetLine("LineDim", k, QPointF(), QPointF());
        c.SetPen("LineDim", k, Qt::black);
    }
    if (variant_ == FigureVariant::DataAcquisition) {
        for (int k : {6, 7}) c.SetLine("LineDim", k, QPointF(816, 1056), QPointF(1221, 1056));
        for (int k : {8, 9}) c.SetLine("LineDim", k, QPointF(996, 516), QPointF(996, 1011));
        for (int k = 6; k <= 9; ++k) c.SetPen("LineDim", k, Qt::black);
    }
    SetShapeStyle(1);

    const auto& stacking = StackingOf(variant_);
    for (std::size_t i = 0; i < stacking.size(); ++i) {
        // The acquisition screen's graph stands behind its first two labels.
        const double gap = variant_ == FigureVariant::DataAcquisition && i >= 2 ? 10 : 0;
        c.SetZ(stacking[i].key, stacking[i].index, kFrontZ - static_cast<double>(i) - gap);
    }
}

void DuctFigure::SetShapeStyle(Int shape) {
    shapeStyle_ = shape;
    const QRectF rect = canvas_.Item("ShapeDuct", 0).exists()
                            ? canvas_.Item("ShapeDuct", 0).rect
                            : QRectF(DesignOf(variant_).duct, QSizeF(kCrossSectionHeight, kCrossSectionHeight));
    const double z = canvas_.Item("ShapeDuct", 0).z;
    if (shape == 2)
        canvas_.SetRoundedRectangle("ShapeDuct", 0, rect, 60);
    else if (shape == 3)
        canvas_.SetRoundedRectangle("ShapeDuct", 0, rect, rect.height() / 2);  // a flat oval's ends are half circles
    else
        canvas_.SetEllipse("ShapeDuct", 0, rect);
    canvas_.SetPen("ShapeDuct", 0, Qt::black);
    canvas_.SetFill("ShapeDuct", 0, Qt::white);
    canvas_.SetZ("ShapeDuct", 0, z);
}

void DuctFigure::Update(Int id) {
    platform::Canvas& c = canvas_;
    const Design& design = DesignOf(variant_);
    const bool acquisition = variant_ == FigureVariant::DataAcquisition;

    c.SetText("lblId", 0, QString::fromStdString(FnDuctTypeLabel(id, true)));
    const bool covered = FnHasUpstream(id) != 0;
    for (int k = 0; k < 2; ++k) c.SetVisible("ShapeHide", k, covered);

    // The cross-section, to the duct's aspect ratio. A size read from a file
    // may be negative: it is drawn by its magnitude.
    double dia = std::fabs(g.Dia[id]);
    if (dia == 0) dia = 6;
    double width = std::fabs(g.Width[id]);
    if (width == 0 || g.Shape[id] == 1) width = dia;
    const double height = width / dia > 2 ? kCrossSectionHeight * std::sqrt(dia / width) : kCrossSectionHeight;
    const QRectF section(design.duct, QSizeF(height * width / dia, height));
    c.SetRect("ShapeDuct", 0, section);
    if (shapeStyle_ == 3) SetShapeStyle(3);  // the half circles follow the new height

    const bool hoodEnd = FnIsBranchEntry(id) != 0;
    for (int k : {2, 3, 5, 6}) c.SetVisible("lblInputValues", k, hoodEnd);
    c.SetVisible("lblPoint", 2, hoodEnd);
    const bool nonRound = g.Shape[id] > 1;
    c.SetVisible("lblInputValues", 1, nonRound);

    const double d = kDimOffset;
    const double left = section.left(), top = section.top(), w = section.width(), h = section.height();
    const double x1 = left - d, x2 = x1 - 3 * d;
    c.SetLine("LineDim", 0, QPointF(x1, top), QPointF(x2, top));
    c.SetLine("LineDim", 2, QPointF(x1, top + h), QPointF(x2, top + h));
    c.SetLine("LineDim", 1, QPointF((x1 + x2) / 2, top + d), QPointF((x1 + x2) / 2, top + h - d));
    const double y1 = top - d, y2 = y1 - 4 * d;
    c.SetLine("LineDim", 3, QPointF(left, y1), QPointF(left, y2));
    c.SetLine("LineDim", 5, QPointF(left + w, y1), QPointF(left + w, y2));
    c.SetLine("LineDim", 4, QPointF(left + d, (y1 + y2) / 2), QPointF(left + w - d, (y1 + y2) / 2));
    if (acquisition) {
        c.SetVisible("LineDim", 3, nonRound);
        for (int k : {4, 5, 0, 1, 2}) c.SetVisible("LineDim", k, false);
    } else {
        for (int k : {3, 4, 5}) c.SetVisible("LineDim", k, nonRound);
    }

    const QRectF letterD = c.Item("lblPoint", 6).rect, letterW = c.Item("lblPoint", 7).rect;
    const QPointF dPlace(LineOf(c, 1).x1() - letterD.width() / 2, top + h / 2 - letterD.height() / 2);
    c.SetRect("lblPoint", 6, QRectF(dPlace, letterD.size()));
    const QPointF wPlace(left + w / 2 - letterW.width() / 2, LineOf(c, 4).y1() - letterW.height() / 2);
    c.SetRect("lblPoint", 7, QRectF(wPlace, letterW.size()));
    const QRectF value0 = c.Item("lblInputValues", 0).rect;
    c.SetRect("lblInputValues", 0, QRectF(value0.left(), dPlace.y(), value0.width(), value0.height()));
    const QRectF value1 = c.Item("lblInputValues", 1).rect;
    c.SetRect("lblInputValues", 1,
              QRectF(wPlace.x() + letterW.width() / 2 - value1.width() / 2,
                     LineOf(c, 4).y1() - d - 1.3 * value1.height(), value1.width(), value1.height()));
}

namespace {

// A value's text as its label can hold it: the digits of a number far past
// any reading (a mask of 31 digits for 1E+30) would run past the label's
// edge, and cut they would read as another number; the number in its
// exponent form takes their place there, with as many digits as the label
// holds, its unit kept.
QString TextTheLabelHolds(const std::string& text, const platform::CanvasItemState& label) {
    const auto holds = [&label](const QString& t) {
        return platform::Canvas::TextSize(t, label.fontPoints, label.bold).width() <= label.rect.width();
    };
    const QString whole = QString::fromStdString(text);
    if (holds(whole)) return whole;
    const qsizetype end = whole.indexOf(' ');
    const QString unit = end < 0 ? QString() : whole.mid(end);
    const double value = Val(whole.left(end).remove(',').toStdString());
    QString shorter;
    for (int digits = 7; digits >= 1; --digits) {
        shorter = QString::number(value, 'G', digits).replace("E+0", "E+").replace("E-0", "E-") + unit;
        if (holds(shorter)) break;
    }
    return shorter;
}

}  // namespace

void DuctFigure::SetValueLabels(const std::array<std::string, 7>& texts) {
    for (int k = 0; k < 7; ++k)
        canvas_.SetText("lblInputValues", k,
                        TextTheLabelHolds(texts[static_cast<std::size_t>(k)], canvas_.Item("lblInputValues", k)));
}

void DuctFigure::FrameGrid(int gridLeft, int gridTop, int gridWidth, int gridHeight) {
    // The grid lies on the window, the frame on the drawing: where the
    // drawing is shifted, so is the frame's place on it.
    canvas_.SetRect("Shape1", 3,
                    QRectF(gridLeft - 150, gridTop - 150, gridWidth + 300, gridHeight + 300).translated(canvas_.Origin()));
}

}  // namespace tml::measured
