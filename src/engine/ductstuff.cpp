#include "engine/ductstuff.h"

#include "engine/sizing.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"

namespace tml {

namespace {

std::string IdText(Int id) { return std::to_string(id); }

std::string DiameterText(Single d, bool withUnit) { return FnFormatValue(d, 5, 2, withUnit); }

bool IsFanChain(Int id) { return id == kFanInletId || id == kFanId || id == kFanOutletId; }

}  // namespace

DuctStuffEdits PrepareDuctStuffEdits(Int id) {
    DuctStuffEdits e;
    const Int down = g.DownId[id];
    const bool device = g.DuctType[id] == kTypeCollector;
    const bool afterFan = FnIsDownstreamOfFan(id) != 0;

    e.changeId = id != kFanInletId && id != kFanOutletId;
    e.changeIdCaption = "Change ID no. " + IdText(id) + " to another unused number";
    e.connect = !afterFan && !device;
    e.connectCaption = "Connect new duct upstream of " + IdText(id);
    e.dampers = id != kFanInletId && !afterFan;
    e.damperShut = g.DamperShut[id] != 0;
    // A device's neighbours stay joined to it, and a junction duct's
    // branches can only be handed on to a duct without branches of its own.
    const bool junctionIntoJunction = g.UPb1[id] + g.UPb2[id] >= 1 && g.UPb1[down] + g.UPb2[down] >= 1;
    e.disconnect = id != kFanInletId && id != kFanOutletId && g.DuctType[down] != kTypeCollector &&
                   g.DuctType[g.UPcoll[id]] != kTypeCollector && !junctionIntoJunction;

    e.ductSize = !device;
    e.ductSizeCaption = "For dia. of " + DiameterText(g.Dia[id], false);
    e.freezeCaption = "Freeze or fix at " + DiameterText(g.Dia[id], true);
    e.fixed = g.FixedSize[id] != 0;
    Single smaller = 0, larger = 0;
    GetDiameterSteps(g.Dia[id], smaller, larger);
    e.canDecrease = smaller > 0;
    e.decreaseCaption = e.canDecrease ? "Decrease to " + DiameterText(smaller, true) : "No smaller diameter on the list";
    e.canIncrease = larger > 0;
    e.increaseCaption = e.canIncrease ? "Increase to " + DiameterText(larger, true) : "No larger diameter on the list";

    e.insertAirCleaner = g.UPcoll[id] != 0 && g.UPb1[id] <= 0 && g.UPb2[id] <= 0;
    std::string other = g.UPcoll[id] != 0 ? IdText(g.UPcoll[id]) : " the hood";
    if (afterFan) other = IdText(down);
    if (down == g.RootId) other = " the stack";
    e.insertCaption = "Insert an ID between " + IdText(id) + " and " + other;
    return e;
}

DuctStuffConversions PrepareDuctStuffConversions(Int id) {
    DuctStuffConversions c;
    const bool device = g.DuctType[id] == kTypeCollector;
    c.toAirCleaner = !IsFanChain(id) && !device;
    c.toAirCleanerCaption = "Convert duct " + IdText(id) + " to an air-cleaner";
    c.toDuct = !IsFanChain(id) && device;
    c.toDuctCaption = "Convert air-cleaner " + IdText(id) + " to a duct";
    if (device)
        c.goToCaption = "Go to air-cleaner screen to input data";
    else if (id == kFanId)
        c.goToCaption = "Go to the Fan screen to input fan data";
    else
        c.goToCaption = "Go to QuickInputs screen to input duct data";
    return c;
}

void ChooseDuctSize(Int id, int index) {
    Single smaller = 0, larger = 0;
    GetDiameterSteps(g.Dia[id], smaller, larger);
    const Single step = index == 1 ? smaller : index == 2 ? larger : 0;
    if (index == 0) {
        ToggleBoolean(g.FixedSize[id]);
    } else if (step > 0) {
        g.Dia[id] = step;
        g.FixedSize[id] = kTrue;
    }
}

void FixAllDuctSizes() {
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0) g.FixedSize[id] = kTrue;
}

}  // namespace tml
