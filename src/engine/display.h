#pragma once
// Small services shared by the schematic, the Quick Inputs grid and the
// layout screen: the short text of one quantity of a duct chosen by a
// display code, airflows relative to the hoods feeding a duct, clone
// masters, the neighbours of a duct, and opening the screen on which a
// duct's inputs are edited.
#include <string>
#include <vector>

#include "model/checked.h"

namespace tml {

// Makes id the active duct (when it is one in use; else keeps the active
// duct, or takes 639 when none is active) and shows the screen that edits
// it: the fan screen for the fan, the air-cleaner screen for a device, the
// Quick Inputs screen for every other duct.
void GoToInputScreenForId(Int id, const std::string& fromForm);

// JunctionGeometry 0..6: the upstream links of id, the active ID, the branch
// links of id's downstream duct and that duct; their duct types refreshed.
void MakeListOfNeighborIds(Int id);

// True when id is one of the master branch or master submain ducts.
bool FnIsCloneMaster(Int id);

// Sum of the airflows (Qvar303, cfm) of the hoods upstream of id, or of id
// itself for a hood; 1000000 when there is none.
Single FnSumOfHoodAirflowsUpstream(Int id);

// Final airflow of id as a percent of the hood airflows that feed it.
Single FnAirflowPercentOfHoods(Int id);

// FnSumOfHoodAirflowsUpstream of every ID 0..1001 at once, by one walk
// downstream from each hood instead of one walk per duct and hood: a table
// of every duct shows them all.
std::vector<Single> HoodAirflowSumsUpstream();
// The text of display code 10 (the final airflow as a percent of the hood
// airflows upstream, "tilt" for a duct without area or minimum velocity)
// for a duct whose sum of hood airflows upstream is known.
std::string FnHoodPercentText(Int id, Single hoodAirflowSum);

// The text the schematic writes beside a duct box and the Quick Inputs grid
// puts into a cell for display code choice; "???" for an unknown code. The
// input airflow (code 15) is the one every screen shows beside the basis
// the hood's label reads (code 16): FnQinputOnShownBasis. A value that
// needs the air's density at the site reads "tilt" where the site's
// barometric pressure cannot be formed.
std::string FnDisplayValueText(Int id, Int choice, Flag showStandardAir);

}  // namespace tml
