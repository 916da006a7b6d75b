#include "model/fragment.h"

#include <algorithm>
#include <cmath>

#include "model/layout.h"
#include "model/sequence.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr Int kUnreachableId = 1001;  // never reached by the right button
// Gap between a label and the free end of its line, in twips.
constexpr double kLabelGap = 64;       // 640 / 10
constexpr double kBranchRise = 640 * 0.99;
// The fan bar and circle stand a little above the run.
constexpr double kFanRaise = 20;
constexpr double kFanBesideSegment = 140;

// A link outside the per-duct arrays names no duct.
Int InRange(int id) { return (id >= 0 && id <= 1002) ? static_cast<Int>(id) : Int{0}; }

// The links around a centre duct c, read once. ID 0 names no duct: its
// links are scratch values of the editing commands, so it has none here.
struct Links {
    Int c = 0, d = 0;                  // the centre and its downstream duct
    Int b1 = 0, coll = 0, b2 = 0;      // upstream links of c
    Int dB1 = 0, dColl = 0, dB2 = 0;   // upstream links of d
};

Links LinksAround(Int c) {
    Links k;
    k.c = c;
    if (c == 0) return k;
    k.d = InRange(g.DownId[c]);
    k.b1 = InRange(g.UPb1[c]);
    k.coll = InRange(g.UPcoll[c]);
    k.b2 = InRange(g.UPb2[c]);
    if (k.d != 0) {
        k.dB1 = InRange(g.UPb1[k.d]);
        k.dColl = InRange(g.UPcoll[k.d]);
        k.dB2 = InRange(g.UPb2[k.d]);
    }
    return k;
}

// How the centre enters its downstream duct, tested in this order.
enum class Entry { FirstBranch, SecondBranch, Collinear, Unlisted };

Entry EntryIntoDown(const Links& k) {
    if (k.d == 0) return Entry::Unlisted;
    if (k.c == k.dB1) return Entry::FirstBranch;
    if (k.c == k.dB2) return Entry::SecondBranch;
    if (k.c == k.dColl) return Entry::Collinear;
    return Entry::Unlisted;
}

// Slot IDs: the centre's links, the centre, and the other inflows of the
// downstream duct. A branch sees the downstream duct's collinear inlet in
// the upper right place (and its other branch nowhere); the collinear inlet
// sees both branches.
std::array<Int, kFragmentSlots> SlotIds(const Links& k) {
    const Entry entry = EntryIntoDown(k);
    const bool branch = entry == Entry::FirstBranch || entry == Entry::SecondBranch;
    return {k.b1, k.coll, k.b2, k.c, branch ? k.dColl : k.dB1, k.dB2, k.d};
}

bool IsDevice(Int id) { return g.AirCleanerNo[id] > 0; }

void SetIds(FragmentPicture& p, const std::array<Int, kFragmentSlots>& ids) {
    for (int i = 0; i < kFragmentSlots; ++i) p.duct[i].id = ids[i];
}

void ShowAll(FragmentPicture& p) {
    for (auto& slot : p.duct) slot.visible = true;
}

// Visibility of the larger forms and the neighbourhood after the upstream
// slots: the downstream duct and the other inflows of the downstream duct.
void HideEmptyDownstreamSlots(FragmentPicture& p, const Links& k) {
    if (k.d == 0 || k.d == g.RootId) p.duct[kSlotDown].visible = false;
    if (k.dB1 == 0) p.duct[kSlotDownBranch1].visible = false;
    if (k.dB2 == 0) p.duct[kSlotDownBranch2].visible = false;
    const Entry entry = EntryIntoDown(k);
    if (entry == Entry::FirstBranch || entry == Entry::SecondBranch) p.duct[kSlotDownBranch2].visible = false;
}

void ColourAndWidth(FragmentPicture& p) {
    for (auto& slot : p.duct) {
        slot.colour = FnFragmentLineColour(slot.id);
        slot.width = FnFragmentLineWidth(slot.id);
    }
}

FanPlace LargerFanPlace(const Links& k) {
    if (k.coll == kFanId) return FanPlace::Collinear;
    if (k.c == kFanId) return FanPlace::Centre;
    if (k.d == kFanId) return FanPlace::Down;
    return FanPlace::None;
}

std::array<bool, kDirections> DirectionsShown(Int active) {
    const Links k = LinksAround(active);
    return {k.b1 > 0, k.coll > 0, k.b2 > 0, k.d > 0 && k.d != kUnreachableId && k.d != g.RootId};
}

double Middle(const FragmentSlotPicture& s) { return (s.x1 + s.x2) / 2; }

// ---- Labels kept apart ----

// Least room between two labels, in twips (3 pixels on a common screen).
constexpr double kLabelSpacing = 45;

// How a label gives way to another: in a direction away from the active
// duct's label. Of two labels in each other's way the one of the higher
// rank moves (of equal ranks, the one of the lower slot).
struct Giving {
    int rank;
    double dx, dy;  // the unit direction it moves in; none for rank 0
};

// The larger forms: the active duct's label stays over its segment; the
// downstream duct's moves right, the upstream ducts' left, the other
// inflows of the downstream duct up or down.
constexpr Giving kLargerGiving[kFragmentSlots] = {
    {4, -1, 0}, {2, -1, 0}, {4, -1, 0}, {0, 0, 0}, {3, 0, -1}, {3, 0, 1}, {1, 1, 0},
};
// The compact form stands on designed places with no room above its upper
// labels: the other inflows of the downstream duct keep theirs and the
// active duct's label gives way to the left, along its long segment; the
// lower branch moves down, clear of the collinear label.
constexpr Giving kCompactGiving[kFragmentSlots] = {
    {4, -1, 0}, {3, -1, 0}, {4, 0, 1}, {1, -1, 0}, {0, 0, 0}, {0, 0, 0}, {2, 1, 0},
};

// How far a must move along (dx, dy) to stand kLabelSpacing clear of b; 0
// when the two are that far apart already.
double ClearingDistance(const FragmentRect& a, const FragmentRect& b, double dx, double dy) {
    const bool apartX = a.left >= b.left + b.width + kLabelSpacing || b.left >= a.left + a.width + kLabelSpacing;
    const bool apartY = a.top >= b.top + b.height + kLabelSpacing || b.top >= a.top + a.height + kLabelSpacing;
    if (apartX || apartY) return 0;
    if (dx > 0) return b.left + b.width + kLabelSpacing - a.left;
    if (dx < 0) return a.left + a.width + kLabelSpacing - b.left;
    if (dy > 0) return b.top + b.height + kLabelSpacing - a.top;
    return a.top + a.height + kLabelSpacing - b.top;
}

// ---- What each screen's clicks do ----

// When the left button, having landed on the fan, goes on to its inlet.
enum class FanStep { Never, Always, WhenMoved };

struct NavigationRules {
    FanStep leftFanStep = FanStep::Never;
    bool leftDeviceStep = false;  // from a device on to its inlet duct
    bool rightSteps = false;      // from the fan on to its outlet, from a device on downstream
    bool labelsIdleWithoutActive = false;
    bool labelDownFanStep = true;  // label 6 selects the fan outlet for the fan
    bool layoutRules = false;      // the layout screen's: hood ends move only in add mode
};

NavigationRules RulesOf(FragmentHost host) {
    switch (host) {
        case FragmentHost::DuctInputs: return {FanStep::Always, true, true, false, true, false};
        case FragmentHost::Airflow: return {FanStep::Always, true, true, true, true, false};
        case FragmentHost::Junction: return {FanStep::Never, false, true, true, true, false};
        case FragmentHost::Elbows: return {FanStep::WhenMoved, false, false, false, true, false};
        case FragmentHost::Layout:
        case FragmentHost::LayoutSecond: return {FanStep::Never, false, false, false, false, true};
        case FragmentHost::Hood:
        case FragmentHost::QuickInputs: break;
    }
    return {};
}

bool IsLayout(FragmentHost host) { return host == FragmentHost::Layout || host == FragmentHost::LayoutSecond; }

// A downstream duct the right button and the label of slot 6 may select:
// neither the root at the discharge end nor the unreachable 1001.
bool IsReachableDown(Int d) { return d >= 1 && d != kUnreachableId && d != g.RootId; }

}  // namespace

bool IsCompactFragment(FragmentHost host) {
    return host == FragmentHost::DuctInputs || host == FragmentHost::Airflow || host == FragmentHost::Junction;
}

bool FragmentLabelsTakeClicks(FragmentHost host) { return IsCompactFragment(host) || host == FragmentHost::Layout; }

int FnFragmentLineColour(Int id) {
    const char* colour = kBranchColour;
    if (FnIsOnMainPath(id)) {
        colour = kMainPathColour;
    } else if (!FnHasUpstream(id)) {
        colour = kHoodEndColour;
    }
    return static_cast<int>(Val(colour));
}

int FnFragmentLineWidth(Int id) {
    const double factor = FnSchematicSizeFactor(id);
    // A diameter beyond any real duct (or not a number) still draws a line.
    if (!std::isfinite(factor)) return 1;
    return std::min<int>(CInt(std::min(factor, 255.0)), kWidestFragmentLine);
}

int FnBranchRunIn(int baseLength) { return static_cast<int>(std::floor(baseLength / 1.42)); }

int FnNeighbourhoodScale() {
    Single longest = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id) longest = std::max(longest, g.Length[id]);
    return longest > 20 ? 1200 : 2000;
}

Int FnFragmentActiveId(FragmentHost host) {
    const Int active = InRange(g.CurrentId);
    if (active == 0 && !IsCompactFragment(host)) return kFanId;
    return active;
}

// ---- Pictures ----

FragmentPicture CompactFragment(FragmentHost host) {
    FragmentPicture p;
    p.active = FnFragmentActiveId(host);
    // The airflow and junction screens keep their picture while no duct is active.
    if (p.active == 0 && host != FragmentHost::DuctInputs) return p;
    p.drawn = true;
    p.centre = p.active;
    const Links k = LinksAround(p.centre);
    SetIds(p, SlotIds(k));
    for (auto& slot : p.duct) slot.caption = Str(int{slot.id});
    if (k.coll == kFanId) p.duct[kSlotCollinear].caption = "FAN";
    if (k.d == kFanId) p.duct[kSlotDown].caption = "FAN";

    ShowAll(p);
    p.duct[kSlotUpBranch1].visible = k.b1 != 0;
    p.duct[kSlotUpBranch2].visible = k.b2 != 0;
    p.duct[kSlotCollinear].visible = k.coll != 0;
    p.duct[kSlotDown].visible = k.d != 0;
    switch (EntryIntoDown(k)) {
        case Entry::FirstBranch:
        case Entry::SecondBranch: p.duct[kSlotDownBranch2].visible = false; break;
        case Entry::Collinear:
            p.duct[kSlotDownBranch1].visible = k.dB1 != 0;
            p.duct[kSlotDownBranch2].visible = k.dB2 != 0;
            break;
        case Entry::Unlisted:  // no downstream duct, or one that does not list the centre
            p.duct[kSlotDownBranch1].visible = false;
            p.duct[kSlotDownBranch2].visible = false;
            break;
    }

    if (k.d == kFanId) {
        p.fan = FanPlace::Down;
    } else if (k.coll == kFanId) {
        p.fan = FanPlace::Collinear;
    }
    p.directionShown = DirectionsShown(p.active);
    // The junction screen's right button is always offered: with no duct
    // downstream to go to, its click leaves the active duct and refreshes.
    // Only the root, which never becomes active, takes it away.
    if (host == FragmentHost::Junction) p.directionShown[kDirectionRight] = k.d != g.RootId;
    return p;
}

FragmentPicture LargerFragment(FragmentHost host) {
    FragmentPicture p;
    p.drawn = true;
    p.active = FnFragmentActiveId(host);
    p.centre = p.active;
    // These screens put an active hood end into an upstream place.
    if ((host == FragmentHost::LayoutSecond || host == FragmentHost::QuickInputs) && FnIsBranchEntry(p.active)) {
        p.centre = InRange(g.DownId[p.active]);
    }
    const Links k = LinksAround(p.centre);
    SetIds(p, SlotIds(k));
    const char* fanCaption = host == FragmentHost::QuickInputs ? "Fan" : "FAN";
    for (auto& slot : p.duct) slot.caption = slot.id == kFanId ? fanCaption : Str(int{slot.id});

    ShowAll(p);
    p.duct[kSlotUpBranch1].visible = k.b1 != 0;
    p.duct[kSlotUpBranch2].visible = k.b2 != 0;
    p.duct[kSlotCollinear].visible = k.coll != 0;
    HideEmptyDownstreamSlots(p, k);
    ColourAndWidth(p);
    p.fan = LargerFanPlace(k);
    p.directionShown = DirectionsShown(p.active);
    return p;
}

bool UpstreamEditingAllowed(Int active) {
    return !(FnIsUpstreamOf(kFanInletId, active) || active == kFanId || active == g.RootId);
}

FragmentPicture Neighbourhood(const LayoutModes& modes) {
    FragmentPicture p;
    p.drawn = true;
    p.active = FnFragmentActiveId(FragmentHost::Layout);
    p.centre = p.active;
    const Links k = LinksAround(p.centre);
    // Links to ducts no longer in use are empty places here.
    auto inUse = [](Int id) -> Int { return g.IdInUse[id] != 0 ? id : Int{0}; };
    std::array<Int, kFragmentSlots> ids = SlotIds(k);
    for (int slot : {kSlotUpBranch1, kSlotCollinear, kSlotUpBranch2, kSlotDown}) ids[slot] = inUse(ids[slot]);
    SetIds(p, ids);
    for (auto& slot : p.duct) {
        if (slot.id == kFanId) {
            slot.caption = "Fan " + Str(int{slot.id});
        } else if (IsDevice(slot.id)) {
            slot.caption = "Coll " + Str(int{slot.id});
        } else {
            slot.caption = Str(int{slot.id});
        }
    }

    ShowAll(p);
    const bool upstreamAllowed = UpstreamEditingAllowed(p.active);
    if (k.b1 == 0) p.duct[kSlotUpBranch1].visible = modes.addMode && upstreamAllowed;
    if (k.b2 == 0) p.duct[kSlotUpBranch2].visible = modes.addMode && upstreamAllowed;
    if (k.coll == 0) p.duct[kSlotCollinear].visible = modes.addMode;
    HideEmptyDownstreamSlots(p, k);
    ColourAndWidth(p);
    p.fan = LargerFanPlace(k);
    const int framed[] = {kSlotCollinear, kSlotCentre, kSlotDown};
    for (int f = 0; f < 3; ++f) {
        const FragmentSlotPicture& slot = p.duct[framed[f]];
        p.cleanerFrames[f] = slot.visible && g.DuctType[slot.id] == kTypeCollector;
    }
    p.directionShown = DirectionsShown(p.active);
    return p;
}

void LayOutLargerFragment(FragmentPicture& p, const FragmentFrame& frame, const FragmentLabelSizes& labels) {
    std::array<double, kFragmentSlots> factor{};
    for (int i = 0; i < kFragmentSlots; ++i) factor[i] = FnDrawnLengthFactor(p.duct[i].id);
    auto& s = p.duct;
    const double length = frame.baseLength;

    // The run, left to right: collinear inlet, centre, downstream duct.
    s[kSlotCollinear].x1 = frame.anchorX;
    s[kSlotCollinear].x2 = frame.anchorX + length * factor[kSlotCollinear];
    s[kSlotCentre].x1 = s[kSlotCollinear].x2;
    s[kSlotCentre].x2 = s[kSlotCentre].x1 + length * factor[kSlotCentre];
    s[kSlotDown].x1 = s[kSlotCentre].x2;
    s[kSlotDown].x2 = s[kSlotDown].x1 + length * factor[kSlotDown];
    for (auto& slot : s) slot.y1 = slot.y2 = frame.anchorY;

    // Branches come in diagonally from the left into the two junctions.
    const double runIn = FnBranchRunIn(frame.baseLength);
    for (int i : {kSlotUpBranch1, kSlotUpBranch2, kSlotDownBranch1, kSlotDownBranch2}) {
        const bool upstreamJunction = i == kSlotUpBranch1 || i == kSlotUpBranch2;
        const bool fromAbove = i == kSlotUpBranch1 || i == kSlotDownBranch1;
        s[i].x2 = upstreamJunction ? s[kSlotCollinear].x2 : s[kSlotCentre].x2;
        s[i].x1 = s[i].x2 - runIn * factor[i];
        s[i].y1 = frame.anchorY + (fromAbove ? -1 : 1) * kBranchRise * factor[i];
    }

    // Labels stand off the free end of their line; the centre and downstream
    // labels above the middle of theirs.
    for (int i = 0; i < kFragmentSlots; ++i) {
        const auto [width, height] = labels[i];
        FragmentSlotPicture& slot = s[i];
        slot.label.width = width;
        slot.label.height = height;
        if (i == kSlotCentre) {
            slot.label.left = Middle(slot) - width / frame.centreLabelShift;
        } else if (i == kSlotDown) {
            slot.label.left = Middle(slot) - width / 3;
        } else {
            slot.label.left = slot.x1 - kLabelGap - width;
        }
        if (i == kSlotUpBranch2 || i == kSlotDownBranch2) {
            slot.label.top = slot.y1 + kLabelGap;
        } else if (i == kSlotCollinear) {
            slot.label.top = slot.y1 - kLabelGap - height / 2;
        } else {
            slot.label.top = slot.y1 - kLabelGap - height;
        }
    }

    SeparateLabels(s, false);

    p.fanTop = frame.anchorY - kFanRaise;
    switch (p.fan) {
        case FanPlace::Collinear: p.fanBarLeft = Middle(s[kSlotCollinear]) + kFanBesideSegment; break;
        case FanPlace::Centre: p.fanBarLeft = Middle(s[kSlotCentre]) + kFanBesideSegment; break;
        case FanPlace::Down: p.fanBarLeft = Middle(s[kSlotDown]) - frame.fanBarWidth / 2; break;
        case FanPlace::None: break;
    }
}

void SeparateLabels(std::array<FragmentSlotPicture, kFragmentSlots>& s, bool compact) {
    const Giving* giving = compact ? kCompactGiving : kLargerGiving;
    // Every move goes outwards, so a few rounds settle seven labels.
    for (int round = 0; round < 2 * kFragmentSlots; ++round) {
        bool moved = false;
        for (int i = 0; i < kFragmentSlots; ++i) {
            const Giving gi = giving[i];
            if (gi.rank == 0 || !s[i].visible) continue;
            for (int j = 0; j < kFragmentSlots; ++j) {
                if (i == j || !s[j].visible) continue;
                const Giving gj = giving[j];
                if (gi.rank < gj.rank || (gi.rank == gj.rank && i > j)) continue;  // j gives way, not i
                const double distance = ClearingDistance(s[i].label, s[j].label, gi.dx, gi.dy);
                if (distance <= 0) continue;
                s[i].label.left += gi.dx * distance;
                s[i].label.top += gi.dy * distance;
                moved = true;
            }
        }
        if (!moved) return;
    }
}

std::array<IdBoxPicture, kFragmentSlots> PlaceIdBoxes(const FragmentPicture& p, const LayoutModes& modes,
                                                      double boxWidth, double boxHeight, double designTop) {
    std::array<IdBoxPicture, kFragmentSlots> boxes;
    const bool upstreamAllowed = UpstreamEditingAllowed(p.active);
    const double runY = p.duct[kSlotCollinear].y1;
    for (int i = 0; i < kFragmentSlots; ++i) {
        const FragmentSlotPicture& slot = p.duct[i];
        IdBoxPicture& box = boxes[i];
        const Int id = slot.id;
        if (i == kSlotCentre || i == kSlotDownBranch1 || i == kSlotDownBranch2) {
            box.visible = false;
        } else if (id == kFanInletId || id == kFanId || id == kFanOutletId || !upstreamAllowed) {
            box.visible = false;
        } else {
            box.visible = id == 0 ? modes.addMode : modes.changeMode;
        }
        // In add mode an empty place's box is ready for the new number.
        box.text = (id == 0 && modes.addMode) ? std::string() : Str(int{id});
        box.rect.width = boxWidth;
        box.rect.height = boxHeight;
        box.rect.left = slot.label.left + slot.label.width / 3;
        switch (i) {
            case kSlotUpBranch1:
            case kSlotDownBranch1: box.rect.top = slot.label.top - boxHeight - 32; break;
            case kSlotUpBranch2:
            case kSlotDownBranch2: box.rect.top = slot.label.top + boxHeight + 64.0 / 15; break;
            case kSlotCollinear: box.rect.top = runY - boxHeight / 2; break;
            case kSlotDown: box.rect.top = runY + 64.0 / 6; break;
            default: box.rect.top = designTop; break;
        }
    }
    // The collinear place's box stands left of its label.
    const FragmentRect& label1 = p.duct[kSlotCollinear].label;
    boxes[kSlotCollinear].rect.left = label1.left - boxWidth - 8;
    // The upper and lower pairs of boxes must not overlap.
    for (auto [near, far] : {std::pair{kSlotUpBranch1, kSlotDownBranch1}, std::pair{kSlotUpBranch2, kSlotDownBranch2}}) {
        if (boxes[near].rect.left + boxWidth + 25 > boxes[far].rect.left) {
            boxes[near].rect.left = boxes[far].rect.left - boxWidth - 40;
        }
    }
    if (modes.changeMode) {
        for (auto& box : boxes) box.visible = false;
        const FragmentRect& label3 = p.duct[kSlotCentre].label;
        IdBoxPicture& box3 = boxes[kSlotCentre];
        box3.visible = true;
        box3.rect.left = label3.left + label3.width / 2 - boxWidth / 2;
        box3.rect.top = label3.top + label3.height + 200;
    }
    return boxes;
}

// ---- Clicks ----

FragmentMove DirectionMove(FragmentHost host, int index) {
    if (IsLayout(host) && index >= 4 && index <= 7) index -= 4;
    const NavigationRules rules = RulesOf(host);
    const Int c = FnFragmentActiveId(host);
    const Links k = LinksAround(c);
    Int id = c;
    switch (index) {
        case kDirectionUp:
            if (k.b1 > 0) id = k.b1;
            break;
        case kDirectionDown:
            if (k.b2 > 0) id = k.b2;
            break;
        case kDirectionLeft: {
            const bool moved = k.coll > 0;
            if (moved) id = k.coll;
            const bool fanStep = rules.leftFanStep == FanStep::Always || (rules.leftFanStep == FanStep::WhenMoved && moved);
            if (fanStep && id == kFanId) id = kFanInletId;
            // Over a device to the duct that feeds it; a device without an
            // inlet stays active.
            if (rules.leftDeviceStep && IsDevice(id) && InRange(g.UPcoll[id]) > 0) {
                id = InRange(g.UPcoll[id]);
                if (id == kFanId) id = kFanInletId;
            }
            break;
        }
        case kDirectionRight:
            if (IsReachableDown(k.d)) id = k.d;
            if (rules.rightSteps) {
                if (id == kFanId) id = kFanOutletId;
                if (IsDevice(id) && IsReachableDown(InRange(g.DownId[id]))) {
                    id = InRange(g.DownId[id]);
                    if (id == kFanId) id = kFanOutletId;
                }
            }
            break;
        default: break;
    }
    return {true, id};
}

FragmentMove LabelMove(FragmentHost host, int slot, bool addMode) {
    if (!FragmentLabelsTakeClicks(host)) return {};
    const NavigationRules rules = RulesOf(host);
    const Int c = FnFragmentActiveId(host);
    if (c == 0 && rules.labelsIdleWithoutActive) return {};
    const Links k = LinksAround(c);
    const bool upstreamPlace = slot != kSlotCentre && slot != kSlotDown;
    if (rules.layoutRules && upstreamPlace && !FnHasUpstream(c) && !addMode) return {true, c};

    Int chosen = 0;
    if (slot >= 0 && slot < kFragmentSlots) chosen = SlotIds(k)[slot];
    if (slot == kSlotCollinear && chosen == kFanId) chosen = kFanInletId;
    if (slot == kSlotDown) {
        if (chosen == g.RootId) chosen = 0;
        if (rules.labelDownFanStep && chosen == kFanId) chosen = kFanOutletId;
    }
    return {true, chosen > 0 ? chosen : c};
}

}  // namespace tml
