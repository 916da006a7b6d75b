#include "model/printdrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "model/layout.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr double kBaseScale = 2.5;
constexpr double kUnit = 30;     // u: the unit of the symbols
constexpr double kFirstY0 = 3000; // y of the layout's origin

// A coordinate as the drawing keeps it: rounded, halves to even, and held
// within the 16-bit range.
Int Coordinate(double value) {
    const double rounded = std::nearbyint(value);
    return static_cast<Int>(std::clamp(rounded, -32768.0, 32767.0));
}

// A label's room in drawing units (y upward): from its top-left corner down.
struct LabelRoom {
    double left, top, width, height;
    // Closer than gap to the other, or over it.
    bool Crowds(const LabelRoom& o, double gap) const {
        return left < o.left + o.width + gap && o.left < left + width + gap && top - height < o.top + gap &&
               o.top - o.height < top + gap;
    }
};

// Rooms filed by the squares of a grid they reach, so that a room asks only
// its neighbours whether it crowds them.
class RoomIndex {
public:
    explicit RoomIndex(double reach) : reach_(reach) {}
    void Add(const LabelRoom& room) {
        rooms_.push_back(room);
        ForSquares(room, [this](long long key) { squares_[key].push_back(rooms_.size() - 1); });
    }
    bool Crowded(const LabelRoom& room, double gap) const {
        bool crowded = false;
        ForSquares(room, [&](long long key) {
            if (crowded) return;
            const auto found = squares_.find(key);
            if (found == squares_.end()) return;
            for (std::size_t k : found->second)
                if (room.Crowds(rooms_[k], gap)) {
                    crowded = true;
                    return;
                }
        });
        return crowded;
    }

private:
    static constexpr double kSquare = 500;
    template <class Visit>
    void ForSquares(const LabelRoom& room, const Visit& visit) const {
        const auto square = [](double v) { return static_cast<long long>(std::floor(v / kSquare)); };
        const long long x1 = square(room.left - reach_), x2 = square(room.left + room.width + reach_);
        const long long y1 = square(room.top - room.height - reach_), y2 = square(room.top + reach_);
        for (long long x = x1; x <= x2; ++x)
            for (long long y = y1; y <= y2; ++y) visit(x * 1000003LL + y);
    }
    double reach_;  // rooms this close count as touching
    std::vector<LabelRoom> rooms_;
    std::unordered_map<long long, std::vector<std::size_t>> squares_;
};

}  // namespace

namespace {

// What a moved label had better not cover either: the drawing's lines and
// symbols, by their bounding boxes.
std::vector<LabelRoom> DrawnRooms(const PrintDrawing& d) {
    std::vector<LabelRoom> rooms;
    const auto add = [&rooms](double x1, double y1, double x2, double y2) {
        rooms.push_back({std::min(x1, x2), std::max(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)});
    };
    for (const auto& l : d.lines) add(l.x1, l.y1, l.x2, l.y2);
    for (const auto& r : d.rects) add(r.x1, r.y1, r.x2, r.y2);
    for (const auto& c : d.circles) add(c.x - c.radius, c.y - c.radius, c.x + c.radius, c.y + c.radius);
    return rooms;
}

// The moves of each ring, nearest first, for steps of one size. Labels of
// one size share them: sorting a ring's moves again for every label that
// searches it made the placement of a large system's labels slow.
class RingMoves {
public:
    const std::vector<std::pair<double, double>>& Of(int ring, double stepX, double stepY) {
        auto& rings = bySteps_[{stepX, stepY}];
        while (static_cast<int>(rings.size()) < ring) {
            const int r = static_cast<int>(rings.size()) + 1;
            std::vector<std::pair<double, double>> moves;
            for (int a = -r; a <= r; ++a)
                for (int b = -r; b <= r; ++b)
                    if (std::max(std::abs(a), std::abs(b)) == r) moves.emplace_back(a * stepX, b * stepY);
            std::stable_sort(moves.begin(), moves.end(), [](const auto& m, const auto& n) {
                return std::hypot(m.first, m.second) < std::hypot(n.first, n.second);
            });
            rings.push_back(std::move(moves));
        }
        return rings[static_cast<std::size_t>(ring - 1)];
    }

private:
    std::map<std::pair<double, double>, std::vector<std::vector<std::pair<double, double>>>> bySteps_;
};

// The first place of rings around `room`, nearest first, that `free` takes:
// steps of half its width plus the gap sideways, its height plus the gap up
// and down. Searches up to maxRing rings; false when none is free.
template <class Free>
bool FindPlace(LabelRoom& room, double gap, int maxRing, RingMoves& rings, const Free& free) {
    const double stepY = room.height + gap, stepX = room.width / 2 + gap;
    for (int ring = 1; ring <= maxRing; ++ring) {
        for (const auto& [dx, dy] : rings.Of(ring, stepX, stepY)) {
            const LabelRoom moved{room.left + dx, room.top + dy, room.width, room.height};
            if (free(moved)) {
                room = moved;
                return true;
            }
        }
    }
    return false;
}

// A label that must move looks this far for a place clear of the drawing
// too, before it settles for one clear of the other labels only.
constexpr int kRingsClearOfTheDrawing = 4;

}  // namespace

void SeparatePrintLabels(PrintDrawing& d, const std::vector<std::pair<double, double>>& sizes, double gap) {
    RoomIndex drawn(0);
    for (const LabelRoom& room : DrawnRooms(d)) drawn.Add(room);
    RoomIndex placed(gap);
    RingMoves rings;
    const auto clearOfLabels = [&placed, gap](const LabelRoom& room) { return !placed.Crowded(room, gap); };
    const auto clearOfAll = [&](const LabelRoom& room) { return !drawn.Crowded(room, 0) && clearOfLabels(room); };
    for (std::size_t i = 0; i < d.texts.size(); ++i) {
        auto& text = d.texts[i];
        const auto [width, height] = i < sizes.size() ? sizes[i] : std::pair<double, double>{0, 0};
        if (width <= 0 || height <= 0) continue;  // nothing drawn, nothing in the way
        LabelRoom room{text.x, text.y, width, height};
        // Far enough up there is always room, so the last search ends.
        if (!clearOfLabels(room) && !FindPlace(room, gap, kRingsClearOfTheDrawing, rings, clearOfAll))
            FindPlace(room, gap, std::numeric_limits<int>::max(), rings, clearOfLabels);
        text.x = room.left;
        text.y = room.top;
        placed.Add(room);
    }
}

std::string FnPrintDrawingLabel(Int id, Single zoom) {
    const std::string& name = g.DuctTypeNames[g.DuctType[id]];
    const std::size_t letters = zoom >= 1 ? 5 : 4;
    return name.substr(0, std::min(letters, name.size())) + " " + std::to_string(id);
}

PrintDrawing DrawPrintSchematic(Single zoomFactor, Single horizontalPan, Single verticalPan, int windowWidthTwips) {
    RebuildIdGraph();
    for (Int id = 1; id <= 1001; ++id)
        if (g.IdInUse[id]) SetDuctType(id);
    const double z = zoomFactor == 0 ? 1.0 : zoomFactor;
    const double root = std::sqrt(z);
    const double s = kBaseScale * z * kUnit;
    const double x0 = windowWidthTwips / 2.0 - 100;

    SequenceAllIds();
    g.UPcoll[0] = 0;
    LayOutSchematic();

    // First pass: the horizontal extent, 0 always inside it.
    double smallest = 0, largest = 0;
    for (Int id = 1; id <= 1000; ++id) {
        if (!g.IdInUse[id]) continue;
        for (Int X : {g.DuctStartX[id], g.DuctEndX[id]}) {
            const double x = Coordinate(X * s + x0);
            smallest = std::min(smallest, x);
            largest = std::max(largest, x);
        }
    }
    const double x1 = kPrintDrawingPageWidth - (smallest + largest) / 2;

    PrintDrawing d;
    for (Int id = 1; id <= 1000; ++id) {
        if (!g.IdInUse[id]) continue;
        const Int xs = Coordinate(g.DuctStartX[id] * s + x1 + horizontalPan);
        const Int ys = Coordinate(kFirstY0 - g.DuctStartY[id] * s + verticalPan);
        const Int xe = Coordinate(g.DuctEndX[id] * s + x1 + horizontalPan);
        const Int ye = Coordinate(kFirstY0 - g.DuctEndY[id] * s + verticalPan);
        const bool vertical = xe == xs;
        const bool endLeft = g.DuctEndX[id] < g.DuctStartX[id];
        const bool endBelow = g.DuctEndY[id] > g.DuctStartY[id];
        const bool hood = FnIsBranchEntry(id) != 0;
        const bool device = g.AirCleanerNo[id] > 0;

        d.lines.push_back({id, double(xs), double(ys), double(xe), double(ye)});

        // The symbol.
        if (hood) {
            d.rects.push_back({id, xe - 60 * root, ye - 60 * root, xe + 60 * root, ye + 60 * root});
        } else if (id == kFanId) {
            const Int fx = Coordinate((xe + xs) / 2.0 + 4 * kUnit * z);
            const Int fy = Coordinate((ye + ys) / 2.0);
            d.rects.push_back({id, fx + 10 * root, ye + 10 * root, fx + 350 * root, ye + 110 * root});
            d.circles.push_back({id, double(fx), double(fy), 3.5 * kUnit * root});
            d.circles.push_back({id, double(fx), double(fy), 2 * kUnit * root});
        } else if (device) {
            const Int mx = FnMidpointInteger(xs, xe);
            const Int my = FnMidpointInteger(ys, ye);
            d.rects.push_back({id, mx - 100 * root, my - 100 * root, mx + 100 * root, my + 100 * root});
        } else {
            d.circles.push_back({id, double(xs), double(ys), kUnit * std::pow(z, 0.75)});
        }

        // The label.
        const double midX = FnMidpointInteger(xs, xe);
        const double midY = FnMidpointInteger(ys, ye);
        const double minX = FnMinInteger(xs, xe), maxX = FnMaxInteger(xs, xe);
        const double minY = FnMinInteger(ys, ye), maxY = FnMaxInteger(ys, ye);
        double lx = 0, ly = 0;
        if (hood && vertical) {
            lx = midX - 70 * z;
            ly = endBelow ? minY - 100 * z : maxY + 120 * z;
        } else if (hood) {
            lx = endLeft ? minX - 250 * z : maxX + 100 * z;
            ly = midY + 20 * z;
        } else if (vertical) {
            lx = midX - 50 * z;
            ly = midY;
        } else if (device) {
            lx = midX - 70 * z;
            ly = maxY - 90 * z;
        } else {
            lx = midX - 90 * z;
            ly = maxY - 30 * z;
        }
        d.texts.push_back({id, lx, ly, 100 * std::pow(z, 0.9), FnPrintDrawingLabel(id, static_cast<Single>(z))});
    }
    return d;
}

}  // namespace tml
