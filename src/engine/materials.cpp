/*
 * Groups the ducts in use by construction, adds up their lengths and elbows, sorts the groups by a
 * numeric key and turns them into a text table. MakeMaterialsList reads the list of IDs in use
 * from the shared model g, so that list must be current before the call. The MaterialsListTable
 * overload without arguments sees to this itself by rebuilding the ID graph first. Sums stay in
 * the model's own units; only the table texts are converted.
 */
#include "engine/materials.h"

#include <algorithm>
#include <string>

#include "engine/geometry.h"
#include "engine/transitions.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"

namespace tml {

namespace {

constexpr Int kInches = 2, kRoughness = 3, kFeet = 4;

// Must keep the order in which MaterialsListTable fills a row; the six elbow headings follow
// Material::elbows.
constexpr std::array<const char*, kMaterialsListColumns> kHeaders = {
    "ItemNo.", "Shape", "Diam.", "Width", "Roughness", "Gauge", "Length",
    "15Elb",   "30Elb", "45Elb", "60Elb", "75Elb",     "90Elb", "TotElb",
};

// The weights overlap: width 2 with diameter 10 adds 100 + 200, width 0 with diameter 15 adds 0 +
// 300. So the sum only orders constructions and may not identify one.
Single KeySum(Int id) {
    const double key = static_cast<Single>(1000 * g.Shape[id]) + 50.0 * g.Width[id] + 20.0 * g.Dia[id] +
                       10.0 * g.Roughness[id] + g.Ga[id] / 10.0;
    return static_cast<Single>(key);
}

// Two ducts of one construction are the same material; a shared key is not
// enough, since different sizes can sum to one key.
bool SameConstruction(Int a, Int b) {
    return g.Shape[a] == g.Shape[b] && g.Dia[a] == g.Dia[b] && g.Width[a] == g.Width[b] &&
           g.Roughness[a] == g.Roughness[b] && g.Ga[a] == g.Ga[b];
}

bool IsDuctMaterial(Int id) {
    return g.IdInUse[id] != 0 && id != kFanId && g.Dia[id] > 0 && g.Roughness[id] >= 0;
}

}  // namespace

// The list sorts by KeySum instead, since a 0 from here would move a construction to the front
// whenever its first duct is the last main or a continuation.
Single FnMaterialKey(Int id) {
    if (g.IdInUse[id] == 0 || g.Dia[id] == 0 || g.Roughness[id] < 0 || id == kFanId || id == g.LastMainId ||
        FnContinuesUpstreamDuct(id))
        return 0;
    return KeySum(id);
}

std::vector<Material> MakeMaterialsList() {
    struct Group {
        Material material;
        bool hasLength = false;
    };
    std::vector<Group> groups;
    for (int n = 1; n <= g.NumberOfIdsInUse; ++n) {
        const Int id = g.IdsInUseList[n];
        if (!IsDuctMaterial(id)) continue;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [id](const Group& m) { return SameConstruction(m.material.representative, id); });
        if (it == groups.end()) it = groups.insert(groups.end(), Group{.material = {.representative = id}});
        Material& m = it->material;
        m.length += g.Length[id];
        // Looks at each duct by itself: a duct with elbows but no length still adds its elbows to
        // the group, which is listed once another duct brings a length.
        it->hasLength = it->hasLength || g.Length[id] > 0;
        const Int counts[] = {g.NEL15[id], g.NEL30[id], g.NEL45[id], g.NEL60[id], g.NEL75[id], g.NEL90[id]};
        for (std::size_t k = 0; k < 6; ++k) {
            m.elbows[k] += counts[k];
            m.totalElbows += counts[k];
        }
    }
    std::vector<Material> listed;
    for (const Group& group : groups)
        if (group.hasLength) listed.push_back(group.material);
    // Stable, so constructions with equal keys keep the order in which their first ducts were met.
    std::stable_sort(listed.begin(), listed.end(), [](const Material& a, const Material& b) {
        return KeySum(a.representative) < KeySum(b.representative);
    });
    return listed;
}

TextTable MaterialsListTable(const std::vector<Material>& materials) {
    TextTable table;
    table.emplace_back(kHeaders.begin(), kHeaders.end());
    int item = 0;
    for (const Material& m : materials) {
        const Int rep = m.representative;
        std::vector<std::string> row;
        row.push_back(Str(++item));
        row.push_back(FnShapeName(rep));
        row.push_back(FnFormatValue(g.Dia[rep], 6, kInches));
        row.push_back(FnFormatValue(g.Width[rep], 6, kInches));
        row.push_back(FnFormatValue(g.Roughness[rep], 6, kRoughness));
        row.push_back(Str(g.Ga[rep]));
        row.push_back(FnFormatValue(m.length, 6, kFeet));
        for (int count : m.elbows) row.push_back(Str(count));
        row.push_back(Str(m.totalElbows));
        table.push_back(std::move(row));
    }
    return table;
}

TextTable MaterialsListTable() {
    TextTable table;
    // The rebuild writes to the model, so the table has to be finished inside this call, before
    // the model is put back.
    WithModelUnchanged([&] {
        RebuildIdGraph();
        table = MaterialsListTable(MakeMaterialsList());
    });
    return table;
}

}  // namespace tml
