#include "engine/outputrows.h"

#include <cmath>
#include <cstdlib>

#include "engine/airflowbasis.h"
#include "engine/density.h"
#include "engine/geometry.h"
#include "engine/lossratios.h"
#include "model/elbows.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/temperature.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

constexpr std::array<const char*, kOutputVariables> kNames = {
    "ID",        "DuctType",   "Label",    "UPb1",     "UPcoll",   "UPb2",     "DownId",    "Shape",
    "Dia.",      "Width",      "Ga",       "H2O",      "Tdb",      "DenF",     "Qinputbasis", "Qinput",
    "Qdry",      "QactInt",    "QactFinal", "Vt",      "Vel",      "Length",   "Roughness", "NEL15",
    "NEL30",     "NEL45",      "NEL60",    "NEL75",    "NEL90",    "Nel",      "Eq90",      "J-angle",
    "Fhood",     "Fel",        "Fentry",   "FcorrEntry", "Fmisc",  "Sum CF",   "Nslot",     "Lslot",
    "Hslot",     "VTslot",     "Fslot",    "Vslot",    "SPslot",   "SPo",      "SPrun",     "VP",
    "SPH",       "SPbr",       "SPJ",      "SPmain",   "Fdamp",    "Fcorr",    "SPrat",     "Xrun",
    "Xend",      "meas V",     "meas SPH", "meas SP",  "meas Xrun", "meas Xend", "Fcorr",    "FnCorr",
    "Full note",
};

// Unit kinds of the cells (no conversion, small length, roughness, length,
// velocity, airflow, pressure).
constexpr Int kNone = 1, kInches = 2, kRoughness = 3, kFeet = 4, kVelocity = 5, kAirflow = 6, kPressure = 7;

constexpr const char* kNoSlot = "----";
constexpr int kFirstSlotCell = 38, kLastSlotCell = 44;

std::string Number(float value, int width, Int unitKind) { return FnFormatValue(value, width, unitKind); }

}  // namespace

const std::array<const char*, kOutputVariables>& OutputVariableNameList() { return kNames; }

void SetOutputVariableNamesAndHeaders(Int /*tableNumber*/) {
    for (int k = 0; k < kOutputVariables; ++k) g.OutputVariableNames[k] = kNames[static_cast<std::size_t>(k)];
}

void WriteOutputTableRows(Int id) {
    g.ResultsAreFinal = kTrue;
    g.DownId[0] = 0;
    // A site whose air cannot be worked out (an altitude beyond reach: the
    // system cannot be computed, and its compute says why) refreshes
    // nothing: the row shows the values as the model holds them.
    bool airKnown = true;
    try {
        if (id >= 1) ComputeModelXvalues(id);
    } catch (const RuntimeError&) {
        airKnown = false;
    }
    g.Qdry[0] = 0;
    if (id < 1) return;
    if (g.DamperShut[id] != 0) {
        g.Qint[id] = 1;  // cfm: what leaks past a shut damper
        g.Qfinal[id] = 1;
        g.Qvar303[id] = 1;
    }
    Single df = 0;
    if (airKnown) ComputeDensityFactor(id, df);
    g.DownId[0] = 0;
    g.DuctSP[0] = 0;

    const float r = g.Qdry[id] > 0 ? g.Qfinal[id] / g.Qdry[id] : 1.0f;
    const float r2 = r * r;
    const bool branchEntry = FnIsBranchEntry(id) != 0;
    const bool slotDuct = g.SlotComputedVariable[id] != 0;
    auto& t = g.OutputTableRowText;

    t[0] = Str(id);
    t[1] = FnDuctTypeLabel(id, false);
    t[2] = FnPadRight(g.Comment[id], 7);
    t[3] = Str(g.UPb1[id]);
    t[4] = Str(g.UPcoll[id]);
    t[5] = Str(g.UPb2[id]);
    t[6] = Str(g.DownId[id]);
    t[7] = FnShapeName(id);
    t[8] = Number(g.Dia[id], 6, kInches);
    // Width and the slot sizes are lengths like the diameter: they follow the
    // unit switch too.
    t[9] = Number(g.Width[id], 6, kInches);
    t[10] = Str(g.Ga[id]);
    t[11] = Number(g.H2O[id], 6, kNone);
    t[12] = Number(FnTdbForDisplay(id), 4, kNone);
    t[13] = Number(g.DenF[id], 6, kNone);
    t[14] = FnQinputBasisTextForId(id);
    t[15] = branchEntry ? Number(FnQinputOnShownBasis(id), 7, kAirflow) : "";
    t[16] = Number(g.Qdry[id], 7, kAirflow);
    t[17] = airKnown ? Number(g.Qint[id] * FnActualPerStandardVolume(id), 7, kAirflow) : "";
    t[18] = Number(g.QactFinal[id], 7, kAirflow);
    t[19] = Number(g.Vt[id], 5, kVelocity);
    t[20] = Number(g.Vel[id], 6, kVelocity);
    t[21] = Number(g.Length[id], 5, kFeet);
    t[22] = Number(g.Roughness[id], 8, kRoughness);
    const Int elbows[] = {g.NEL15[id], g.NEL30[id], g.NEL45[id], g.NEL60[id], g.NEL75[id], g.NEL90[id]};
    for (int k = 0; k < 6; ++k) t[23 + k] = Number(static_cast<float>(std::abs(elbows[k])), 5, kNone);
    t[29] = Number(FnElbowCount(id), 5, kNone);
    t[30] = Number(FnEquivalent90Elbows(id), 5, kNone);
    t[31] = Str(g.EntryAngle[id]);
    t[32] = Number(g.Fhood[id] > 1 ? g.Fhood[id] - 1 : 0.0f, 5, kNone);
    t[33] = Number(g.Fel[id], 5, kNone);
    t[34] = Number(g.FentryJunction[id] + g.Ftransition[id], 6, kNone);
    t[35] = Number(g.FcorEntr[id], 6, kNone);
    t[36] = Number(g.Fmisc[id], 6, kNone);
    t[37] = Number(g.SumCF[id], 6, kNone);
    if (slotDuct) {
        t[38] = Number(g.Nslot[id], 5, kNone);
        t[39] = Number(g.Lslot[id], 5, kInches);
        t[40] = Number(g.Hslot[id], 5, kInches);
        t[41] = "";
        t[42] = Number(g.Fslot[id], 5, kNone);
        t[43] = Number(g.Vslot[id] * r, 5, kVelocity);
        t[44] = Number(std::fabs(g.SPslot[id]) * r2, 6, kPressure);
    } else {
        for (int k = kFirstSlotCell; k <= kLastSlotCell; ++k) t[k] = kNoSlot;
    }
    // The fixed loss of a hood filter or device, at the duct's final airflow
    // like its neighbours.
    t[45] = Number(g.SPfixed[id] * r2, 7, kPressure);
    t[46] = Number(std::fabs(g.SPrun[id]) * r2, 6, kPressure);
    t[47] = Number(g.VP[id] * r2, 6, kPressure);
    t[48] = Number(std::fabs(g.SPH[id]), 6, kPressure);
    const float spbr = std::fabs(g.SPbr[id]);
    t[49] = Number(branchEntry ? spbr : 0.0f, 7, kPressure);
    t[50] = Number(std::fabs(g.SPJ[id]), 6, kPressure);
    t[51] = Number(branchEntry ? 0.0f : spbr, 7, kPressure);
    t[52] = Number(g.Fdamp[id], 6, kNone);
    t[53] = Number(g.Fcorr[id], 6, kNone);
    t[54] = Number(spbr > 0.001f ? std::fabs(g.SPH[id] / g.SPbr[id]) : 0.0f, 6, kNone);
    t[55] = Number(g.Xrun[id], 6, kNone);
    t[56] = Number(g.Xend[id], 6, kNone);
    t[57] = Number(g.Vmeas[id], 5, kVelocity);
    t[58] = Number(g.MeasSPh[id], 7, kPressure);
    t[59] = Number(g.MeasSPend[id], 7, kPressure);
    // Observed ratios only where a measured end static pressure formed them,
    // blank like any value a duct does not have: 999 marks a ratio the
    // measurements cannot give, and a run ratio formed with no reading at
    // its end is the model's pressures read as if observed.
    const bool runObserved = g.ObsXrun[id] != kCannotBeFormed && FnHasMeasuredEndSP(id);
    const bool endObserved = g.ObsXend[id] != kCannotBeFormed && g.MeasSPend[id] != 0;
    t[60] = runObserved ? Number(g.ObsXrun[id], 7, kNone) : "";
    t[61] = endObserved ? Number(g.ObsXend[id], 6, kNone) : "";
    t[62] = t[53];
    t[63] = t[35];
    t[64] = g.Comment[id];
}

TextTable DuctValuesTable() {
    // The names head the columns and stay in OutputVariableNames once
    // written; only the rows are built on a model that is put back after.
    SetOutputVariableNamesAndHeaders(g.OutputTableToShow);
    TextTable table;
    std::vector<std::string> header(kDuctTableColumns);
    for (int c = 0; c < kDuctTableShownVariables; ++c) header[static_cast<std::size_t>(c)] = g.OutputVariableNames[c];
    table.push_back(std::move(header));
    WithModelUnchanged([&] {
        RebuildIdGraph();
        for (Int id = 1; id <= 1000; ++id) {
            SetDuctType(id);
            if (g.IdInUse[id] == 0) continue;
            WriteOutputTableRows(id);
            std::vector<std::string> row(kDuctTableColumns);
            for (int c = 0; c < kDuctTableShownVariables; ++c) row[static_cast<std::size_t>(c)] = g.OutputTableRowText[c];
            table.push_back(std::move(row));
        }
    });
    if (table.size() > 1) g.ResultsAreFinal = kTrue;
    return table;
}

}  // namespace tml
