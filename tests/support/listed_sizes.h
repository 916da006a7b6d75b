#pragma once
// The sizes a list of available diameters gives the ducts, worked out
// independently of the sizing: the ideal diameter from a duct's results and
// the rule of the list, for the tests that check the recompute sized from
// the list in force.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/store.h"

namespace tml::testing {

// The diameters of a list file, in file order: the lines after the first,
// each "slot, diameter".
inline std::vector<Single> DiametersOfListFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Single> diameters;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
        if (const auto comma = line.find(','); comma != std::string::npos)
            diameters.push_back(std::stof(line.substr(comma + 1)));
    return diameters;
}

// The default list: 1.5 to 6 in. by 0.5, 7 to 10 by 1, 12 to 40 by 2, 44
// to 84 by 4, 90 to 240 by 6.
inline std::vector<Single> DefaultDiameters() {
    std::vector<Single> list;
    for (double d = 1.5; d <= 6; d += 0.5) list.push_back(Single(d));
    for (double d = 7; d <= 10; d += 1) list.push_back(Single(d));
    for (double d = 12; d <= 40; d += 2) list.push_back(Single(d));
    for (double d = 44; d <= 84; d += 4) list.push_back(Single(d));
    for (double d = 90; d <= 240; d += 6) list.push_back(Single(d));
    return list;
}

// The diameter that carries the duct's actual airflow at exactly its target
// velocity (in.), from its results: 24 sqrt(Q (1 + W 28.94 / 18) / (df vt
// pi)), vt the target velocity raised in thinner air where it follows the
// density (df 1 where it does not).
inline double IdealDiameterOf(Int id) {
    const double df = g.TargetVelocityChangesWithDensity != 0 ? g.DenF[id] : 1.0;
    const double vt = g.Vt[id] / std::sqrt(df);
    const double actual = g.Qdry[id] * (1 + g.H2O[id] * 28.94 / 18);
    return 24 * std::sqrt(actual / (df * vt * 3.14159265358979));
}

// The size a list gives an ideal diameter: the first two neighbouring
// slots around it (slot 0, before the first diameter, holds 999 once a list
// file is read), the smaller as a rule, the larger where it lies less than
// a tenth of the smaller one's distance above the ideal diameter. The
// default list leaves an ideal diameter up to its 2 in. as it is; a
// tailored list lists what can be bought: below its first diameter the
// first, past its last the last.
inline double SizeFromList(const std::vector<Single>& diameters, bool isDefault, double ideal) {
    std::vector<double> bySlot{isDefault ? 0.0 : 999.0};
    for (Single d : diameters) bySlot.push_back(d);
    for (std::size_t k = 1; k < bySlot.size(); ++k) {
        if (!(bySlot[k - 1] <= ideal && ideal <= bySlot[k])) continue;
        const double lower = k >= 3 || !isDefault ? bySlot[k - 1] : ideal, upper = bySlot[k];
        return (upper - ideal) / (ideal - lower + 0.001) < 0.1 ? upper : lower;
    }
    if (isDefault) return ideal;
    return ideal < bySlot[1] ? bySlot[1] : bySlot.back();
}

// A list in force, and whether it is the default one.
struct ListInForce {
    std::vector<Single> diameters;
    bool isDefault;
};

// The ducts of the start-up system the recompute sizes: the hoods, the
// mains after them and the duct into the fan.
inline const std::vector<Int>& StartUpSizedDucts() {
    static const std::vector<Int> ducts = {10, 20, 30, 40, 140, 240, 340, 639};
    return ducts;
}

// Where a sized duct of the start-up system has another size than the list
// gives its airflow, or one not on the list; "" when none has.
inline std::string SizesNotFromList(const ListInForce& list) {
    std::ostringstream faults;
    for (Int id : StartUpSizedDucts()) {
        const double ideal = IdealDiameterOf(id);
        const Single size = Single(SizeFromList(list.diameters, list.isDefault, ideal));
        bool listed = ideal < 2;  // the default list's tiny ducts keep their ideal size
        for (Single d : list.diameters) listed = listed || d == g.Dia[id];
        if (g.Dia[id] != size || !listed)
            faults << "duct " << id << " at " << g.Dia[id] << " in., ideal " << ideal << ", the list gives " << size
                   << "; ";
    }
    return faults.str();
}

// The sizes of the sized ducts of the start-up system.
inline std::vector<Single> StartUpSizes() {
    std::vector<Single> sizes;
    for (Int id : StartUpSizedDucts()) sizes.push_back(g.Dia[id]);
    return sizes;
}

}  // namespace tml::testing
