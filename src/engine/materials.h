#pragma once
// The list of materials: the ducts in use grouped by construction (shape,
// diameter, width, roughness and gauge), each construction with the total
// straight length and the number of elbows of each angle that the system
// needs of it.
#include <array>
#include <vector>

#include "engine/outputrows.h"
#include "model/checked.h"

namespace tml {

constexpr int kMaterialsListColumns = 14;

// Orders the constructions: 1000 x Shape + 50 x Width + 20 x Dia + 10 x
// Roughness + Ga / 10, as a single. 0 for a duct not in use, without a
// diameter, with a negative roughness, for the fan, the last duct before the
// root and a duct that only continues its collinear upstream duct. Different
// constructions can share a key.
Single FnMaterialKey(Int id);

struct Material {
    Int representative = 0;  // the first duct of the construction in ID order
    Single length = 0;       // ft, summed as singles in ID order
    std::array<int, 6> elbows{};  // 15, 30, 45, 60, 75 and 90 degrees, as stored
    int totalElbows = 0;
};

// One entry per construction among the ducts in use (IdsInUseList) that have
// a diameter above 0 and a roughness not below 0, the fan excepted; a
// construction is listed when one of its ducts has a length above 0. Ordered
// by the key of the construction (FnMaterialKey's sum, whatever excludes
// its duct there), equal keys in ID order of their first duct.
std::vector<Material> MakeMaterialsList();

// The table the Tables screen shows: the header row ("ItemNo.", "Shape",
// "Diam.", ... "TotElb"), then one row per material with its item number
// and texts in the active unit system.
TextTable MaterialsListTable(const std::vector<Material>& materials);
// The same for the system as it stands, on the tree as RebuildIdGraph makes
// it; the model is left exactly as it was found.
TextTable MaterialsListTable();

}  // namespace tml
