/*
 * Turns figures already stored in the global model into plain text and changes nothing there. The
 * per-duct function tests one duct's ratios and geometry in a fixed order and strings the hints
 * together. The report instead goes through the duct IDs once for each question, through a shared
 * helper that takes the question as a predicate. Both read results as they stand, so airflows and
 * velocities must have been computed beforehand.
 */
#include "engine/warnings.h"

#include "engine/prepare.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"

namespace tml {

namespace {

const char* const kNewLine = "\r\n";

std::string P(double value) { return FnFormatValue(static_cast<float>(value), 5, 0, false); }

// A number in the general format: the shortest decimal form of the Single,
// without the blank Str puts before a positive number.
std::string General(float value) {
    std::string text = Str(value);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    return text;
}

// Appends one listed ID under a report heading, or "none detected" when the
// section listed none.
template <class Listed>
void AppendSection(std::string& text, const char* itemLabel, Listed listed) {
    // The predicate is asked for IDs 1 to kMaxDuctId in turn, so the list comes out in ascending
    // order; it must cope with IDs not in use.
    bool any = false;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (!listed(id)) continue;
        text += kNewLine;
        text += '\t';
        text += itemLabel + std::to_string(id);
        any = true;
    }
    if (!any) text += std::string(kNewLine) + kNewLine + "\tnone detected";
}

}  // namespace

std::string FnWarningsForId(Int id) {
    std::string text;
    // A minimum of 0 skips the test, which would otherwise divide by zero. Ratios from 0.98 to
    // 1.25 say nothing: 3920 against 4000 is about the lower edge.
    if (g.Vt[id] > 0) {
        float r = g.Vint[id] / g.Vt[id];
        if (r < 0.98f) {
            text = "Duct velocity is " + P(100.0f * r) + "% of min.";
        } else if (r > 1.25f) {
            text = "Duct velocity is high at " + P(100.0f * r) + "% of min.";
        }
    }
    if (g.Qdry[id] > 0) {
        // The 2.2 test must come before the 1.4 test, or it would never be reached. A final
        // airflow of 450 against 300 gives 1.5 and reads "airflow high 150% of Qmin".
        float q = g.Qfinal[id] / g.Qdry[id];
        if (q < 1) {
            text += " | airflow only " + P(100.0f * q) + "% of Qmin";
        } else if (q > 2.2f) {
            text += " | airflow excessive " + P(100.0f * q) + "% of Qmin";
        } else if (q > 1.4f) {
            text += " | airflow high " + General(100.0f * q) + "% of Qmin";
        }
    }
    if (g.Length[id] < 3) text += g.Length[id] == 0 ? " | ZERO length duct" : " | short duct";
    if (FnIsBranchEntry(id) != 0 && FnElbowCount(id) == 0 && g.Length[id] > 8) text += " | no elbows?";
    if (!FnIsListedDiameter(g.Dia[id])) text += " / Not on list of available diameters.";
    return text;
}

std::string FnMissingInputsReport(Flag withBranchChecks, Flag, Flag) {
    std::string text;
    if (withBranchChecks != 0) {
        text = "You must input airflows for each branch duct. The following have no inputted airflows: ";
        AppendSection(text, "Branch ", [](Int id) {
            // An input airflow of 999 counts as not entered, just like 0.
            return FnIsBranchEntry(id) != 0 && (g.Qinput[id] == 0 || g.Qinput[id] == 999);
        });
        text += std::string(kNewLine) + kNewLine + "Branches almost always have elbows. The following have none: ";
        AppendSection(text, "Branch ",
                      [](Int id) { return FnIsBranchEntry(id) != 0 && FnElbowCount(id) == 0; });
    }
    text += std::string(kNewLine) + kNewLine +
            "Ducts have length unless you are creating one as a mechanism to include a taper at the "
            "beginning or end of a duct. The following have zero length: ";
    AppendSection(text, "Duct ", [](Int id) {
        return g.IdInUse[id] != 0 && id != kFanId && g.DuctType[id] != 9 && g.Length[id] < 1;
    });
    // Numbers that still move between recomputes are no result to build on.
    if (FnRecomputeDidNotSettle()) {
        text += std::string(kNewLine) + kNewLine + "The last recompute did not settle after " +
                std::to_string(kMaxComputePasses) +
                " passes: its airflows and static pressures may still change. Check the sizes and airflows of "
                "the ducts.";
    }
    return text;
}

}  // namespace tml
