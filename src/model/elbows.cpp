/*
 * Works on the global store's per-duct arrays, indexed by duct ID, which callers must keep within
 * bounds. Sums and products pass through WithinInt after each step, so an overflow is raised at
 * the first partial result out of range, not at the end. The two checks of typed entries write
 * through their reference just when they accept, so a refused entry leaves the caller's value as
 * it was.
 */
#include "model/elbows.h"

#include <array>
#include <cmath>

#include "model/store.h"
#include "model/textutil.h"
#include "model/variables.h"

namespace tml {

namespace {

// 16-bit integer arithmetic: a result outside -32768..32767 is run-time
// error 6, as for every Integer of the store. (The sum and product of two
// 16-bit integers are exact in an int; the engine asks these for every duct
// on every pass.)
Int WithinInt(int n) {
    if (n < -32768 || n > 32767) ThrowConversionOverflow("CInt");
    return static_cast<Int>(n);
}
Int AddInt(Int a, Int b) { return WithinInt(int(a) + b); }
Int MulInt(Int a, Int b) { return WithinInt(int(a) * b); }

}  // namespace

Int& ElbowCountOfAngle(int index, Int id) {
    switch (index) {
        case 0: return g.NEL15[id];
        case 1: return g.NEL30[id];
        case 2: return g.NEL45[id];
        case 3: return g.NEL60[id];
        case 4: return g.NEL75[id];
        // The index is not checked: anything but 0..4 lands on the 90-degree count, so callers
        // must keep to 0..5.
        default: return g.NEL90[id];
    }
}

ElbowCountCheck CheckElbowCount(double typed, int limit, Int& count) {
    const double rounded = std::nearbyint(typed);
    // Rounding comes before both tests: with limit 15, 14.6 becomes 15 and is too many, while -0.4
    // becomes zero and is accepted.
    if (!(rounded < limit)) return ElbowCountCheck::TooMany;  // a NaN is no count either
    if (rounded < 0) return ElbowCountCheck::Negative;
    count = static_cast<Int>(rounded);
    return ElbowCountCheck::Accepted;
}

std::string FnGaugeEntryRefusal(const std::string& typed, const std::string& what, Int& gauge) {
    const std::optional<double> number = FnReadTypedNumber(typed, true);
    if (!number) return FnNoNumberMessage(typed, what);
    const double whole = std::nearbyint(*number);
    // Tested before the cast, because converting a double that the integer type can't hold is
    // undefined: 32767.4 rounds to 32767 and passes, 32767.5 becomes 32768 and is refused.
    if (whole < -32768 || whole > 32767) return FnNoNumberMessage(typed, what);  // no Integer holds it
    gauge = static_cast<Int>(whole);
    return {};
}

Int FnElbowSectionsOf(Int id) {
    if (g.ElbowSections[id] >= 2) return g.ElbowSections[id];
    return g.Dia[id] < 7 ? Int{5} : Int{7};
}

Single FnElbowRDOf(Int id) {
    if (g.ElbowRD[id] >= 0.5f) return g.ElbowRD[id];
    return g.Vt[id] < 4100 ? 2.0f : 2.5f;
}

Single FnNextElbowRD(Single rd) {
    constexpr std::array<Single, 6> kCycle = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 5.0f};
    // Exact comparison works because these ratios have exact binary values. The modulo wraps the
    // last entry, 5.0 at index 5, to index 0.
    for (std::size_t k = 0; k < kCycle.size(); ++k)
        if (rd == kCycle[k]) return kCycle[(k + 1) % kCycle.size()];
    return 2.0f;
}

Int FnNextElbowSections(Int sections) {
    constexpr std::array<Int, 6> kCycle = {2, 3, 4, 5, 7, 10};
    for (std::size_t k = 0; k < kCycle.size(); ++k)
        if (sections == kCycle[k]) return kCycle[(k + 1) % kCycle.size()];
    return 2;
}

Int FnElbowCount(Int id) {
    Int n = AddInt(g.NEL15[id], g.NEL30[id]);
    n = AddInt(n, g.NEL45[id]);
    n = AddInt(n, g.NEL60[id]);
    n = AddInt(n, g.NEL75[id]);
    return AddInt(n, g.NEL90[id]);
}

Single FnEquivalent90Elbows(Int id) {
    // One 45 and two 90-degree elbows give 45 + 180 = 225 degrees, so 2.5. The products can
    // overflow long before the counts do: 364 elbows of 90 degrees make 32760, 365 raise the
    // error.
    Int degrees = MulInt(15, g.NEL15[id]);
    degrees = AddInt(degrees, MulInt(30, g.NEL30[id]));
    degrees = AddInt(degrees, MulInt(45, g.NEL45[id]));
    degrees = AddInt(degrees, MulInt(60, g.NEL60[id]));
    degrees = AddInt(degrees, MulInt(75, g.NEL75[id]));
    degrees = AddInt(degrees, MulInt(90, g.NEL90[id]));
    return Single(degrees * (1.0 / 90));
}

}  // namespace tml
