#include "engine/friction.h"

#include <array>
#include <cmath>
#include <cstring>

#include "engine/geometry.h"
#include "engine/numerics.h"
#include "model/textutil.h"

namespace tml {

namespace {

// Kinematic viscosity of the duct air, ft2/s: that of standard air scaled by
// the density and by a power law in absolute temperature (528 R reference).
Single KinematicViscosity(Single densityFactor, Single temperature) {
    return Single(1.625e-4 / densityFactor * FnPower((temperature + 460.0) / 528.0, 0.67));
}

// Haaland's explicit approximation of the Colebrook-White friction factor.
double HaalandFrictionFactor(double reynolds, double relativeRoughness) {
    const double inner = 6.9 / reynolds + FnPower(relativeRoughness / 3.7, 1.11);
    const double root = -1.8 * std::log(inner) / std::log(10.0);
    return 1.0 / (root * root);
}

// The inputs the friction loss is worked out from, the diameter inside the
// wall first.
struct FrictionInputs {
    Single dInside, densityFactor, velocity, diameter, temperature, roughness;
};

bool SameBits(const FrictionInputs& a, const FrictionInputs& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

Single FrictionLoss(const FrictionInputs& in) {
    const Single dInside = in.dInside, densityFactor = in.densityFactor, velocity = in.velocity,
                 diameter = in.diameter, temperature = in.temperature, roughness = in.roughness;
    // The viscosity law has no value at or below absolute zero (-460 F).
    const bool usable = velocity >= 1.0f && diameter != 0 && dInside != 0 &&
                        densityFactor >= 0.1f && roughness >= 0 && temperature > -460;
    if (!usable) return 0.0001f;
    const Single nu = KinematicViscosity(densityFactor, temperature);
    const Single reynolds = Single((velocity / 60.0) * dInside / 12.0 / nu);
    const Single fHaaland = Single(HaalandFrictionFactor(reynolds, roughness / (dInside / 12.0)));

    Single f = 0;
    if (reynolds < 3000) {
        f = Single(64.0 / reynolds);  // laminar
    } else if (roughness < 0.0003f && reynolds <= 2000000) {
        if (reynolds > 100000) f = Single(0.0032 + 0.221 / std::pow(double(reynolds), 0.237));
        else f = Single(0.3164 / std::pow(double(reynolds), 0.25));  // Blasius
    } else {
        f = fHaaland;  // Colebrook-White, three passes, no convergence test
        for (int pass = 0; pass < 3; ++pass) {
            const Single x = Single(2.51 / reynolds / std::sqrt(double(f)) +
                                    (12 / 3.7) * roughness / dInside);
            const double root = -2 * FnLog10(x);
            f = Single(1.0 / (root * root));
        }
    }
    return Single(f * 100.0 / (dInside / 12.0));
}

// The loss of each duct with the inputs it was last worked out from: a
// recompute asks it for every duct on every pass, mostly with the inputs of
// the pass before.
struct KnownFriction {
    bool known = false;
    FrictionInputs inputs{};
    Single result = 0;
};
std::array<KnownFriction, kMaxDuctId + 2> knownFriction;

}  // namespace

void ComputeFrictionFactor(Int id, Single densityFactor, Single velocity, Single diameter,
                           Single temperature, Single roughness, Single& result) {
    const FrictionInputs in{diameter + Single(FnGaugeDiameterChange(id)), densityFactor, velocity, diameter,
                            temperature, roughness};
    KnownFriction* known = id >= 0 && id < Int(knownFriction.size()) ? &knownFriction[id] : nullptr;
    if (known != nullptr && known->known && SameBits(known->inputs, in)) {
        result = known->result;
        return;
    }
    result = FrictionLoss(in);
    if (known != nullptr) *known = {true, in, result};
}

}  // namespace tml
