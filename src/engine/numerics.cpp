#include "engine/numerics.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "model/errors.h"

namespace tml {

void ThrowDivisionByZero() { throw RuntimeError(kErrDivisionByZero); }

void ThrowInvalidCall() { throw RuntimeError(kErrInvalidCall); }

double FnPower(double base, double exponent) {
    if (base < 0 && exponent != std::trunc(exponent)) throw RuntimeError(kErrInvalidCall);
    if (base == 0 && exponent < 0) throw RuntimeError(kErrInvalidCall);
    // 1 to any power is 1, a power that is no number too: the ratio of an
    // airflow balanced to itself, asked for most ducts.
    if (base == 1) return 1;
    // A recompute asks for the same powers many times over (the balancing
    // ratio of each upstream duct, when the duct it enters mixes their
    // pressures and again when its loss ratios are formed): the last results
    // are kept, keyed by both operands exactly. A pass of the largest systems
    // asks some thousands of them: a quarter of this room left powers
    // crowded out that the same pass asked again.
    struct Entry {
        std::uint64_t base = 1, exponent = 1;  // bits of 5E-324: never asked
        double result = 0;
    };
    static std::array<Entry, 4096> recent;
    const auto b = std::bit_cast<std::uint64_t>(base), e = std::bit_cast<std::uint64_t>(exponent);
    Entry& entry = recent[(b ^ (b >> 29) ^ (e * 0x9E3779B97F4A7C15ull)) % recent.size()];
    if (entry.base != b || entry.exponent != e) entry = {b, e, std::pow(base, exponent)};
    return entry.result;
}

}  // namespace tml
