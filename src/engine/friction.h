#pragma once
// Straight-duct friction loss.
#include "model/store.h"

namespace tml {

// Friction loss of the duct in velocity pressures per 100 ft of duct.
// densityFactor: actual density / 0.075 lb/ft3; velocity in fpm; diameter:
// hydraulic diameter in in. (reduced by the sheet-metal wall when the gauge
// toggle applies to the duct); temperature in F; roughness: absolute wall
// roughness in ft. The Darcy friction factor comes from the laminar law below
// Reynolds 3000, from smooth-pipe correlations for walls smoother than
// 0.0003 ft up to Reynolds 2 000 000, and otherwise from the Colebrook-White
// equation (three fixed-point passes from Haaland's explicit formula).
// Unusable inputs (velocity under 1 fpm, no diameter, density factor under
// 0.1, negative roughness, a temperature at or below absolute zero) give the
// token loss 0.0001.
void ComputeFrictionFactor(Int id, Single densityFactor, Single velocity, Single diameter,
                           Single temperature, Single roughness, Single& result);

}  // namespace tml
