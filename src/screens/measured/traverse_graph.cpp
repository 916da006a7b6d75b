/*
 * Builds a fixed set of bars, lines and labels on a canvas once, then fits them to whichever duct
 * is asked for. The constructor sets horizontal places, colours and stacking; Update reads the
 * duct's readings from the model and changes heights, visibility, vertical places and text. Both
 * reach the items by key and index, so their numbering must agree: bars, average lines and pipe
 * factors count from 1, captions from 0. Values of y grow downward, so a bar's top is its baseline
 * less its height.
 */
#include "screens/measured/traverse_graph.h"

#include <QColor>
#include <algorithm>

#include "engine/measured.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/units.h"
#include "platform/canvas.h"

namespace tml::measured {

namespace {

constexpr const char* kBar = "ShapeGraphElements";
constexpr const char* kAverage = "LineVPavg";
constexpr const char* kPipeFactor = "lblPipeFactor";
constexpr const char* kCaption = "lbLeftTraverse";
constexpr int kLabelHeight = 240;
constexpr int kCaptionWidth = 1300;
constexpr int kPipeFactorWidth = 1332;
// The acquisition screen's graph stands in the panel of its duct figure,
// whose bottom edge is the baseline of both traverses.
constexpr int kPanelBottom = 1908;

const QColor kLightBlue(192, 192, 255);
const QColor kLightMagenta(255, 192, 255);
const QColor kYellow(255, 255, 0);

// Bar k (1..22): 1..5 traverse 1 points 1..5, 6 its centreline, 7..11 its
// points 6..10; 12..22 the same of traverse 2.
int TraverseOfBar(int k) { return k <= 11 ? 1 : 2; }

// Points after the centreline step down by one, as the model numbers the ten points without a gap.
// Bar 8 is point 7 of traverse 1; bar 17 gives j = 6, the centreline of traverse 2; bar 22 gives j
// = 11, so point 10.
Single ReadingOfBar(Int id, int k) {
    const int t = TraverseOfBar(k);
    const int j = k - (t == 1 ? 0 : 11);  // 1..11 within its traverse
    if (j == 6) return g.VPcl(id, t);
    return g.VPTraverse(id, t, j < 6 ? j : j - 1);
}

// Bars follow each other every 120 twips. On the acquisition screen traverse 1 ends at 6480 + 1200
// + 72 = 7752 and traverse 2 begins beside it at 7884; on the comparison screen the two share
// nearly the same left edge, because they stand one above the other.
int BarLeft(GraphVariant v, int k) {
    if (v == GraphVariant::DataAcquisition) return k <= 11 ? 6480 + 120 * (k - 1) : 7884 + 120 * (k - 12);
    return k <= 11 ? 7764 + 120 * (k - 1) : 7728 + 120 * (k - 12);
}

QColor DesignFill(int k) {
    if (k == 3 || k == 9 || k == 14 || k == 20) return kLightBlue;
    if (k == 6 || k == 17) return kLightMagenta;
    return QColor();  // the window's own colour shows through
}

}  // namespace

TraverseGraph::TraverseGraph(platform::Canvas& canvas, GraphVariant variant, double z)
    : canvas_(canvas), variant_(variant) {
    platform::Canvas& c = canvas_;
    for (int k = 1; k <= kBars; ++k) {
        c.SetRectangle(kBar, k, QRectF(BarLeft(variant, k), 0, kBarWidth, 0));
        c.SetPen(kBar, k, Qt::black);
        c.SetFill(kBar, k, DesignFill(k));
        // Hidden until Update has given the bars a height from real readings.
        c.SetVisible(kBar, k, false);
    }
    for (int t = 1; t <= 2; ++t) {
        c.SetLine(kAverage, t, QPointF(), QPointF());
        c.SetPen(kAverage, t, Qt::black, 2);
        c.SetVisible(kAverage, t, false);
    }
    const bool acquisition = variant == GraphVariant::DataAcquisition;
    c.SetLabel(kCaption, 0, QRectF(acquisition ? 6600 : 7800, 2040, kCaptionWidth, kLabelHeight), "First Traverse");
    c.SetLabel(kCaption, 1, QRectF(acquisition ? 7800 : 7560, 2040, kCaptionWidth, kLabelHeight), "Second Traverse");
    c.SetLabel(kPipeFactor, 1, QRectF(acquisition ? 6480 : 7800, 2280, kPipeFactorWidth, kLabelHeight), "PipeFactor");
    c.SetLabel(kPipeFactor, 2, QRectF(acquisition ? 7920 : 7800, 2280, acquisition ? 1092 : kPipeFactorWidth, kLabelHeight),
               "PipeFactor");
    for (const char* key : {kBar, kAverage, kPipeFactor, kCaption}) c.SetKeyZ(key, z);
}

bool TraverseGraph::Update(Int id, int gridTop) {
    platform::Canvas& c = canvas_;
    const bool acquisition = variant_ == GraphVariant::DataAcquisition;
    const double h = kScaleHeight;
    // Index 0 is unused so that the traverse number is the index. With gridTop 1000 the baselines
    // are 2717 and 5579. They lie 1.5 h apart and a bar takes 0.9 h at most, which leaves 0.6 h
    // for the first traverse's caption and pipe factor.
    const double base[3] = {0, acquisition ? kPanelBottom : static_cast<double>(CInt(gridTop + 0.9 * h)),
                            acquisition ? kPanelBottom : static_cast<double>(CInt(gridTop + 2.4 * h))};

    c.SetFill(kBar, 6, kYellow);
    // The early return also keeps the divisions by reference below away from zero.
    const Single reference = FnTraverseReference(id);
    if (reference < 0.001f) {
        // Nothing of another duct's traverses may stay: its average lines and
        // pipe factors would be read as this duct's.
        for (int k = 1; k <= kBars; ++k) c.SetVisible(kBar, k, false);
        for (int t = 1; t <= 2; ++t) {
            c.SetVisible(kAverage, t, false);
            c.SetVisible(kPipeFactor, t, false);
            if (!acquisition) c.SetVisible(kCaption, t - 1, false);
        }
        return false;
    }
    // A reading of half the reference fills 0.45 of 1908, about 859 twips.
    const auto heightOf = [&](Single vp) { return std::max(0.0, 0.9 * vp / reference * h); };

    for (int k = 1; k <= kBars; ++k) {
        const double height = heightOf(ReadingOfBar(id, k));  // a negative reading of a file stands no bar
        const double baseline = base[TraverseOfBar(k)];
        c.SetRect(kBar, k, QRectF(BarLeft(variant_, k), baseline - height, kBarWidth, height));
        c.SetVisible(kBar, k, true);
    }

    Single average[3] = {0, FnTraverseAverageVP(id, 1), FnTraverseAverageVP(id, 2)};
    for (int t = 1; t <= 2; ++t) {
        const int first = t == 1 ? 1 : 12, last = t == 1 ? 11 : 22;
        // The line uses the bars' scale and baseline, so its height can be compared with them
        // directly.
        const double y = base[t] - 0.9 * average[t] / reference * h;
        c.SetLine(kAverage, t, QPointF(BarLeft(variant_, first), y), QPointF(BarLeft(variant_, last) + kBarWidth, y));
        c.SetVisible(kAverage, t, true);
    }

    Single pipeFactor[3] = {0, 0, 0};
    // An average of 0.45 over a centreline of 0.5 gives 0.9. When either is zero or less the
    // factor is set to 0.01 instead of being divided.
    for (int t = 1; t <= 2; ++t)
        pipeFactor[t] = average[t] > 0 && g.VPcl(id, t) > 0 ? average[t] / g.VPcl(id, t) : 0.01f;

    if (acquisition) {
        // A traverse averaging 0.02 or less counts as not measured here, and its factor stays
        // hidden.
        for (int t = 1; t <= 2; ++t) c.SetVisible(kPipeFactor, t, average[t] > 0.02f);
    } else {
        c.SetVisible(kPipeFactor, 1, true);
        c.SetVisible(kPipeFactor, 2, average[2] > 0.02f);
        c.SetVisible(kCaption, 0, true);
        c.SetVisible(kCaption, 1, average[2] > 0.02f);
        // Each traverse's caption and pipe factor stand under its bars.
        const auto bottomOf = [&](const char* key, int index) { return c.Item(key, index).rect.bottom(); };
        const auto moveTo = [&](const char* key, int index, double top) {
            const QRectF r = c.Item(key, index).rect;
            c.SetRect(key, index, QRectF(r.left(), top, r.width(), r.height()));
        };
        // The order matters: captions are placed from the new bar bottoms, then the pipe factors
        // from the captions just moved.
        moveTo(kCaption, 0, bottomOf(kBar, 1) + 80);
        moveTo(kCaption, 1, bottomOf(kBar, 12) + 80);
        moveTo(kPipeFactor, 1, bottomOf(kCaption, 0) + 10);
        moveTo(kPipeFactor, 2, bottomOf(kCaption, 1) + 10);
    }
    for (int t = 1; t <= 2; ++t)
        c.SetText(kPipeFactor, t, QString::fromStdString("PipeF = " + FnFormatValue(pipeFactor[t], 5, Int(0))));
    return true;
}

}  // namespace tml::measured
