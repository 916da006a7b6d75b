#include "engine/measured.h"

#include <cmath>

namespace tml {

namespace {

constexpr int kTraverses = 2;
constexpr int kTraversePoints = 10;  // point 11 is only ever cleared

struct InUseCount {
    int ducts = 0, matching = 0;
};

template <class Pred>
InUseCount CountDuctsInUse(Pred matches) {
    InUseCount count;
    for (int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0) continue;
        ++count.ducts;
        if (matches(Int(id))) ++count.matching;
    }
    return count;
}

}  // namespace

bool FnDuctHasMeasuredValues(Int id) {
    if (g.MeasSPh[id] == 0 && g.MeasSPend[id] == 0 && g.Vmeas[id] == 0) return false;
    return g.IdInUse[id] != 0;
}

bool FnEnoughMeasuredDucts() {
    const InUseCount c = CountDuctsInUse(FnDuctHasMeasuredValues);
    return c.matching > 0.2 * c.ducts && c.matching > 0;
}

Flag FnUseMeasuredSPend(Int id) { return std::fabs(g.MeasSPend[id]) > 0 ? g.UseMeasuredValues : kFalse; }

bool FnMeasuredDataUsable() {
    int readings = 0;
    for (int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0) continue;
        readings += (g.MeasSPh[id] != 0) + (g.MeasSPend[id] != 0);
        for (int t = 1; t <= kTraverses; ++t) {
            for (int k = 1; k <= kTraversePoints; ++k) readings += g.VPTraverse(id, t, k) != 0;
            readings += g.VPcl(id, t) != 0;
        }
    }
    return readings > 3;
}

bool FnFcorrValuesPresent() {
    const InUseCount c = CountDuctsInUse([](Int id) { return g.Fcorr[id] != 0; });
    if (c.ducts < 1) return false;
    return double(c.matching) / c.ducts > 0.05;
}

void ClearMeasuredValues() {
    g.MeasImportFlagA = 0;
    for (int kind = 1; kind <= 4; ++kind) g.AcceptImported[kind] = 0;
    for (int id = 0; id <= kMaxDuctId; ++id) {
        g.ImportedIdPresent[id] = 0;
        g.MeasSPh[id] = 0;
        g.MeasSPend[id] = 0;
        g.Vmeas[id] = 0;
        for (int t = 1; t <= kTraverses; ++t) {
            for (int k = 1; k <= 11; ++k) g.VPTraverse(id, t, k) = 0;
            g.VPcl(id, t) = 0;
        }
    }
}

void AcceptImportedMeasuredValues(Int kind) {
    g.AcceptImported[kind] = kTrue;
    if (kind == 4 && CountDuctsInUse([](Int) { return false; }).ducts > 0) {
        g.AcceptImported[1] = kTrue;
        g.AcceptImported[2] = kTrue;
        g.AcceptImported[3] = kTrue;
    }
    if (g.AcceptImported[1] == kTrue && g.AcceptImported[2] == kTrue && g.AcceptImported[3] == kTrue)
        g.AcceptImported[4] = kTrue;
}

}  // namespace tml
