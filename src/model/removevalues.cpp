/*
 * Walks the duct IDs and resets the one class of values that index selects.
 */
#include "model/removevalues.h"

#include "model/keptdesign.h"
#include "model/store.h"

namespace tml {

void RemoveValuesOfAllIds(Int index) {
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        switch (index) {
            case 0:
                g.Fcorr[id] = 0;
                g.FcorEntr[id] = 0;
                break;
            case 1: GiveFixedSize(id, kFalse); break;
            case 2:
                g.MeasSPh[id] = 0;
                g.MeasSPend[id] = 0;
                g.Vmeas[id] = 0;
                break;
            case 3: g.Fmisc[id] = 0; break;
            // Leaves the function, not just the switch: an unknown index ends at ID 1 with nothing
            // written.
            default: return;
        }
    }
}

}  // namespace tml
