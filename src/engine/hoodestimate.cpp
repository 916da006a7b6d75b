#include "engine/hoodestimate.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/numerics.h"
#include "model/textutil.h"
#include "model/units.h"

namespace tml {

namespace {

constexpr const char* kHoodTypeNames[kHoodTypeCount] = {
    "Benchtop enclosure",     "Walk-in enclosing hood", "Capturing hood- horizontal",
    "Capturing hood- tilted", "Slot/plenum hood",       "Overhead canopy hood",
};

constexpr const char* kConditionTexts[4][kConditionLevels] = {
    {"> 5 x arm's length from source", "3-5 x arm's length from source", "1.5-3 x arm's length from source",
     " <1.5 x arm's length from source"},
    {"barely hazardous, if at all", "somewhat hazardous", "hazardous", "very hazardous"},
    {"very little", "typical", "serious", "very bad"},
    {"incredibly low (<10 fpm)", "low (10-30 fpm)", "moderate (30-40 fpm)", "high (>40 fpm)"},
};
// The cross-draft levels in S.I. units: 10, 30 and 40 fpm are 0.051, 0.152
// and 0.203 m/s.
constexpr const char* kCrossDraftTextsSI[kConditionLevels] = {
    "incredibly low (<0.05 m/s)", "low (0.05-0.15 m/s)", "moderate (0.15-0.2 m/s)", "high (>0.2 m/s)"};

bool IsEnclosure(Int hoodType) { return hoodType == kBenchtopEnclosure || hoodType == kWalkInEnclosure; }
bool IsCapturing(Int hoodType) { return hoodType >= kCapturingHorizontal && hoodType <= kOverheadCanopy; }

// A length of exactly 0 in. counts as 0.001 ft, so a hood touching its
// source still has a capture distance.
double FeetOrTiny(Single inches) { return inches == 0 ? 0.001 : inches / 12.0; }

// Velocity increments (fpm) of the four condition levels and, for the
// enclosures, of a small face: a small enclosure is harder to keep in
// control against the motions in front of it. The increments of a capturing
// hood grow faster with the level than those of an enclosure.
double ConditionIncrements(Int id, bool enclosure) {
    const double s = g.DisturbanceLevel[id], z = g.HazardLevel[id], c = g.CrossDraftLevel[id];
    const double p = g.ProximityLevel[id];
    const double disturbance = enclosure ? 5 * s : 5 * FnPower(s, 2);
    const double hazard = enclosure ? 5 * z : 5 * FnPower(z, 1.5);
    const double crossDraft = enclosure ? 5 * c : 5 * FnPower(c, 1.5);
    const double distance = p > 1 ? 5 * (p - 1) : 0;
    double faceArea = 0;
    if (enclosure) faceArea = std::clamp(200 * std::exp(-FnHoodFaceArea(id) / 5.0), 0.0, 80.0);
    return faceArea + crossDraft + hazard + distance + disturbance;
}

// Flange factor of a capturing hood from the flange width F (in.) against
// the square root of the face area A (ft2): the two are compared as they
// stand, not brought to one unit. A hood without a face has no flange to
// speak of.
double FlangeFactor(Single flangeInches, Single faceAreaFt2) {
    if (faceAreaFt2 <= 0) return 1.0;
    const double r = flangeInches / std::sqrt(static_cast<double>(faceAreaFt2));
    if (r < 0.1) return 1.0;
    if (r < 0.2) return 0.95;
    if (r < 0.4) return 0.9;
    if (r < 0.6) return 0.85;
    if (r < 0.9) return 0.8;
    return 0.75;
}

// Source factor from the source height against a reference height of the
// hood; with no reference height the ratio counts as 1 (factor 0.9).
double SourceFactor(Single sourceHeight, Single referenceHeight) {
    const double r = (sourceHeight <= 0 || referenceHeight <= 0) ? 1.0 : sourceHeight / referenceHeight;
    if (r < 0.2) return 0.6;
    if (r < 0.4) return 0.7;
    if (r < 0.9) return 0.8;
    if (r < 1.2) return 0.9;
    return 1.0;
}

// Airflow of a capturing hood (types 2 to 5) before the canopy's own
// formula: the slot formula while the capture distance is short against the
// slot length, blended into the capturing-hood formula beyond it.
double CapturingAirflow(Int id) {
    const Single w = g.HoodFaceWidth[id], h = FnFaceHeightInUse(id);
    double ff = FlangeFactor(g.FlangeWidth[id], FnHoodFaceArea(id));
    const bool slotLike = h > 0 && (w / h > 5 || w / h < 0.2);
    double fs = 1, ft = 1;
    if (g.CaptureDistanceX[id] > 0 && g.CaptureDistanceY[id] > 0 && h > 0 && w > 0) {
        // No input supplies the reference height, so the ratio counts as 1.
        fs = SourceFactor(g.SourceHeight[id], 0);
        ft = g.HoodType[id] == kSlotPlenumHood ? 0.9 : 1.0;
    }
    if (ff < 0.1) ff = 1;
    if (ft < 0.1) ft = 1;

    const double slotLength = std::max(w, h);
    double q0;
    if ((slotLike || g.HoodType[id] == kSlotPlenumHood) && slotLength > 0) {
        const double k = 12 * FnCaptureDistance(id) / slotLength;  // capture distance over slot length
        if (k < 1) {
            q0 = FnQSlotHood(id);
        } else {
            const double weight = 1 / ((k + 0.0001) * (k + 0.0001));
            q0 = weight * FnQSlotHood(id) + (1 - weight) * FnQCapturingHood(id);
        }
    } else {
        q0 = FnQCapturingHood(id);
    }
    return fs * ff * ft * q0;
}

}  // namespace

std::string FnHoodTypeName(Int hoodType) {
    if (hoodType < 0 || hoodType >= kHoodTypeCount) return "";
    return kHoodTypeNames[hoodType];
}

std::string FnConditionText(Int conditionClass, Int level) {
    if (conditionClass < 0 || conditionClass > 3 || level < 0 || level >= kConditionLevels) return "?????";
    if (conditionClass == kCrossDraft) return FnUnitText(kConditionTexts[conditionClass][level], kCrossDraftTextsSI[level]);
    return kConditionTexts[conditionClass][level];
}

Int FnConditionLevel(Int id, Int conditionClass) {
    switch (conditionClass) {
    case kProximity: return g.ProximityLevel[id];
    case kHazard: return g.HazardLevel[id];
    case kDisturbance: return g.DisturbanceLevel[id];
    case kCrossDraft: return g.CrossDraftLevel[id];
    default: return 0;
    }
}

Single FnFaceHeightInUse(Int id) {
    if (g.HoodType[id] == kOverheadCanopy) return kCanopySkirtRatio * g.HoodFaceWidth[id];
    return g.HoodFaceHeight[id];
}

Single FnHoodFaceArea(Int id) { return g.HoodFaceWidth[id] * FnFaceHeightInUse(id) / 144; }

Single FnCaptureDistance(Int id) {
    const double x = FeetOrTiny(g.CaptureDistanceX[id]);
    const double y = FeetOrTiny(g.CaptureDistanceY[id]);
    switch (g.HoodType[id]) {
    case kBenchtopEnclosure:
    case kWalkInEnclosure:
    case kCapturingHorizontal:
    case kSlotPlenumHood: return static_cast<Single>(x);
    case kCapturingTilted: return static_cast<Single>(std::sqrt(x * x + y * y));
    case kOverheadCanopy: return static_cast<Single>(y);
    default: return 0;
    }
}

Single FnQCapturingHood(Int id) {
    const double xc = FnCaptureDistance(id);
    return static_cast<Single>(g.RecommendedVelocity[id] * (10 * xc * xc + FnHoodFaceArea(id)));
}

Single FnQSlotHood(Int id) {
    const double slotLength = std::max(g.HoodFaceWidth[id], FnFaceHeightInUse(id));
    return static_cast<Single>(3.7 * g.RecommendedVelocity[id] * FnCaptureDistance(id) * slotLength / 12);
}

void EstimateHoodAirflow(Int id) {
    const Int type = g.HoodType[id];
    const bool enclosure = IsEnclosure(type);

    // Velocity: a base plus the increments, held to the range of the class.
    double v = (enclosure ? 75 : 90) + ConditionIncrements(id, enclosure);
    v = enclosure ? std::clamp(v, 75.0, 200.0) : std::clamp(v, 90.0, 500.0);
    g.RecommendedVelocity[id] = static_cast<Single>(v);
    const double velocity = g.RecommendedVelocity[id];

    // Airflow by type.
    if (enclosure) {
        // Face velocity over the whole face.
        g.RecommendedQ[id] =
            static_cast<Single>(velocity * g.HoodFaceHeight[id] * g.HoodFaceWidth[id] / 144);
    } else if (type == kOverheadCanopy) {
        // 1.4 x perimeter x height above the source x V; the perimeter
        // 2 (D + W) and the height Ly are in inches.
        g.RecommendedQ[id] = static_cast<Single>(1.4 * velocity * g.CaptureDistanceY[id] * 2 *
                                                 (g.HoodDepth[id] + g.HoodFaceWidth[id]) / 144);
    } else if (IsCapturing(type)) {
        g.RecommendedQ[id] = static_cast<Single>(CapturingAirflow(id));
    }
}

void EnforceAParticleRangeOfValues(Single& value, Single defaultValue, Single minimum, Single maximum) {
    if (value == 0) {
        value = defaultValue;
    } else if (value < minimum) {
        value = minimum;
    } else if (value > maximum) {
        value = maximum;
    }
}

namespace {

// The widest flange a capturing hood is drawn and estimated with: three
// times its face's diagonal, as the horizontal hood's limit has it. The
// tilted hood and the canopy keep a flange of 0 (none) and any narrower one
// as given; a wider one would lift the capture height with it and stand
// the hood far outside any bench. A face not given yet holds nothing: the
// flange waits for the face the next call gives the hood.
void HoldFlangeOfACapturingHood(Single& flange, Single diagonal) {
    if (diagonal > 0 && !(flange <= 3 * diagonal)) flange = 3 * diagonal;
}

}  // namespace

void RestrictToMaxAndMinDimensions(Int id) {
    Single& w = g.HoodFaceWidth[id];
    Single& h = g.HoodFaceHeight[id];
    Single& d = g.HoodDepth[id];
    Single& f = g.FlangeWidth[id];
    Single& lx = g.CaptureDistanceX[id];
    Single& ly = g.CaptureDistanceY[id];
    Single& sw = g.SourceWidth[id];
    Single& sh = g.SourceHeight[id];
    Single& sd = g.SourceDepth[id];
    const Int type = g.HoodType[id];
    // The face height as each rule meets it: the canopy's follows its width.
    const auto faceHeight = [id] { return FnFaceHeightInUse(id); };

    // 1. Longer side and diagonal of the face, before anything moves.
    const Single longSide = std::max(w, faceHeight());
    const Single diagonal = FnHypotenuse(w, faceHeight());

    // 2., 3.
    if (sd < 2) sd = 2;
    if (type == kSlotPlenumHood) f = 0;

    // 4. Defaults and limits by type, each against the values as they stand.
    switch (type) {
    case kBenchtopEnclosure:
        EnforceAParticleRangeOfValues(w, 36, std::max(24.0f, 1.3f * sw), 84);
        EnforceAParticleRangeOfValues(h, 30, std::max(24.0f, 1.3f * sh), 60);
        EnforceAParticleRangeOfValues(sd, 10, 2, d);
        EnforceAParticleRangeOfValues(d, 10, std::max(0.75f * std::max(w, h), 1.5f * sd), 84);
        f = longSide / 20;
        EnforceAParticleRangeOfValues(sh, 2, 1, 40);
        EnforceAParticleRangeOfValues(sw, 12, 1, 48);
        break;
    case kWalkInEnclosure:
        EnforceAParticleRangeOfValues(w, 72, std::max(48.0f, 1.3f * sw), 180);
        EnforceAParticleRangeOfValues(h, 84, std::max(60.0f, 1.3f * sh), 120);
        EnforceAParticleRangeOfValues(d, 60, std::max(0.75f * std::max(w, h), 1.5f * sd), 84);
        EnforceAParticleRangeOfValues(sd, 2, 2, d / 1.5f);
        f = longSide / 40;
        EnforceAParticleRangeOfValues(sw, 36, 10, 84);
        EnforceAParticleRangeOfValues(sh, 36, 12, 84);
        break;
    case kCapturingHorizontal:
    case kSlotPlenumHood:
        EnforceAParticleRangeOfValues(w, 24, 12, 72);
        EnforceAParticleRangeOfValues(h, 12, 2, 60);
        EnforceAParticleRangeOfValues(sd, 10, 2, 84);
        EnforceAParticleRangeOfValues(d, 10, 2, 84);
        EnforceAParticleRangeOfValues(lx, 10, sd, 90);
        if (type == kCapturingHorizontal) EnforceAParticleRangeOfValues(f, diagonal, 0.001f, 3 * diagonal);
        EnforceAParticleRangeOfValues(ly, h / 2 + f, h / 2 + f, 1.5f * diagonal);
        break;
    case kCapturingTilted:
        EnforceAParticleRangeOfValues(w, 24, 12, 72);
        EnforceAParticleRangeOfValues(h, 12, 2, 60);
        EnforceAParticleRangeOfValues(d, diagonal, 0.001f, 5 * diagonal);
        EnforceAParticleRangeOfValues(sd, 10, 2, 90);
        EnforceAParticleRangeOfValues(lx, sd / 2, sd / 4, sd + 30);
        HoldFlangeOfACapturingHood(f, diagonal);
        EnforceAParticleRangeOfValues(ly, 0.707f * (h / 2 + f), 0.707f * (h / 2 + f), 1.5f * longSide);
        break;
    default:  // the overhead canopy and any unknown type
        EnforceAParticleRangeOfValues(w, 24, 12, 72);
        EnforceAParticleRangeOfValues(h, 12, 2, 60);
        EnforceAParticleRangeOfValues(sd, longSide / 2, 2, 1.5f * longSide);
        HoldFlangeOfACapturingHood(f, diagonal);
        EnforceAParticleRangeOfValues(ly, faceHeight() / 2 + f, faceHeight() / 2 + f, 1.5f * longSide);
        EnforceAParticleRangeOfValues(d, diagonal, 0.001f, 5 * diagonal);
        break;
    }

    // 5. to 8. The source fits under and in front of the hood. These may
    // leave a value outside the limits above; the next call clamps it and
    // raises it again, so it stays where these steps put it.
    if (w / 1.2f < sw) w = 1.2f * sw;
    if (type == kBenchtopEnclosure || type == kWalkInEnclosure || type == kOverheadCanopy) {
        if (d / 1.2f < sd) d = 1.2f * sd;
    } else if (type == kCapturingHorizontal || type == kCapturingTilted) {
        if (h / 0.8f < sd) h = 0.8f * sd;
    }
    if (IsEnclosure(type) && h / 1.5f < sh) h = 1.5f * sh;
    if (type != kCapturingTilted && lx < sd) lx = sd;
}

void SettleHoodEstimate(Int id) {
    // A limit that depends on a dimension still 0 at the first call takes
    // hold at the second; a few calls always reach the values every further
    // call leaves as they are.
    const auto dimensions = [id] {
        return std::array<Single, 9>{g.HoodFaceWidth[id],    g.HoodFaceHeight[id],   g.HoodDepth[id],
                                     g.FlangeWidth[id],      g.CaptureDistanceX[id], g.CaptureDistanceY[id],
                                     g.SourceWidth[id],      g.SourceHeight[id],     g.SourceDepth[id]};
    };
    for (int call = 0; call < 4; ++call) {
        const auto before = dimensions();
        RestrictToMaxAndMinDimensions(id);
        if (dimensions() == before) break;
    }
    if (g.RecommendedVelocity[id] > 0) EstimateHoodAirflow(id);
}

void WithSettledHoodEstimate(Int id, const std::function<void()>& look) {
    // The values SettleHoodEstimate may write, kept aside and put back also
    // when look raises.
    struct Kept {
        Int id;
        std::array<Single, 11> values;
        explicit Kept(Int d) : id(d), values(Read(d)) {}
        ~Kept() { Write(id, values); }
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        static std::array<Single*, 11> Fields(Int d) {
            return {&g.HoodFaceWidth[d],  &g.HoodFaceHeight[d],   &g.HoodDepth[d],         &g.FlangeWidth[d],
                    &g.CaptureDistanceX[d], &g.CaptureDistanceY[d], &g.SourceWidth[d],        &g.SourceHeight[d],
                    &g.SourceDepth[d],      &g.RecommendedVelocity[d], &g.RecommendedQ[d]};
        }
        static std::array<Single, 11> Read(Int d) {
            std::array<Single, 11> v{};
            const auto f = Fields(d);
            for (std::size_t k = 0; k < f.size(); ++k) v[k] = *f[k];
            return v;
        }
        static void Write(Int d, const std::array<Single, 11>& v) {
            const auto f = Fields(d);
            for (std::size_t k = 0; k < f.size(); ++k) *f[k] = v[k];
        }
    };
    const Kept kept(id);
    SettleHoodEstimate(id);
    look();
}

}  // namespace tml
