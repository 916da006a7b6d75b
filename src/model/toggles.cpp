#include "model/toggles.h"

#include <stdexcept>

#include "model/keptdesign.h"
#include "model/store.h"

namespace tml {

const std::vector<Toggle>& Toggles() {
    static const std::vector<Toggle> toggles = {
        {0, &g.UseMeasuredValues, "Use &measured values to model system",
         "For installed system for which you have a complete set of pressure and duct velocity measurements"},
        {1, &g.AutomaticDuctSizing, "&Automatic duct sizing of 'unfixed' ducts",
         "If checked, will size and re-size ducts for you. Cannot use when modeling installed system"},
        {2, &g.UseDampers, "Use dampers on all branch ducts",
         "If checked will balance with dampers. Cannot use when inputing measured values on an installed system."},
        {3, &g.UseVerySmallDiameters, "Use very small duct diameters",
         "Rare case where using high pressure, very small tubes"},
        {4, &g.GaugeReducesDiameter, "Gauge can reduce internal duct dia.",
         "True only if ducts specified by external diameter instead of i.d."},
        {5, &g.JunctionMethodOwn, "Junction method -- author's method",
         "Should leave checked. Other choice is the Industrial Ventilation manual method, which has no empirical "
         "basis"},
        {6, &g.SPAffectsDensity, "Static pressure affects density correctly",
         "Should be checked unless you need to \"dummy down\" to compare to manual calculations."},
        {7, &g.SPendForDensity, "SPend used for density calculations instead of average of SPend and SPh.",
         "Useful for ventilation researchers. Others should leave unchecked."},
        {8, &g.TargetVelocityChangesWithDensity, "Target &velocity changes with density",
         "A difficult issue. Usually not true."},
        {11, &g.MaximizeAllForms, "Maximize all forms", "Make all windows fill the computer screen"},
        {13, &g.StartWithSchematic, "Start with 'Schematic' instead of  'Navigation' screen", "For experienced users"},
        {14, &g.SetAirflowsAtFanLevel, "Set airflows at level produced by fan", "Reduces automatic help"},
    };
    return toggles;
}

Flag& ToggleFlag(int box) {
    for (const Toggle& t : Toggles())
        if (t.box == box) return *t.flag;
    throw std::out_of_range("no toggle box " + std::to_string(box));
}

bool ApplyToggleExclusions() {
    if (g.UseMeasuredValues) {
        // Kept as the design had them, to come back when the mode ends.
        KeepDesignSwitches();
        g.AutomaticDuctSizing = kFalse;
        g.UseDampers = kFalse;
        g.SetAirflowsAtFanLevel = kFalse;
        g.SPAffectsDensity = kTrue;
        // The mode's box of very small diameters shows unticked: the flag
        // says so at once, and the file saves what the box shows. It steers
        // no computation and is not kept with the design's switches: the
        // box stays as the mode left it when the mode ends.
        g.UseVerySmallDiameters = kFalse;
    }
    // Out of measured mode the design inputs a calibration replaced come
    // back, and so do the switches the mode set.
    const bool restored = RestoreDesignOutOfMeasuredMode();
    if (g.SetAirflowsAtFanLevel) {
        g.UseMeasuredValues = kFalse;
        g.AutomaticDuctSizing = kFalse;
    }
    return restored;
}

}  // namespace tml
