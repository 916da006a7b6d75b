#pragma once
// Small services shared by the schematic, the Quick Inputs grid and the
// layout screen: the short text of one quantity of a duct chosen by a
// display code, airflows relative to the hoods feeding a duct, clone
// masters, the neighbours of a duct, and opening the screen on which a
// duct's inputs are edited.
#include <string>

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

// The text the schematic writes beside a duct box and the Quick Inputs grid
// puts into a cell for display code choice; "???" for an unknown code.
std::string FnDisplayValueText(Int id, Int choice, Flag showStandardAir);

}  // namespace tml
