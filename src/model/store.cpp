#include "model/store.h"

#include <array>
#include <bit>
#include <vector>

#include "model/errors.h"
#include "model/keptdesign.h"
#include "model/projectwriter.h"
#include "model/windowchoices.h"

namespace tml {

namespace {
Store& TheStore() {
    static auto* store = new Store();  // lives for the whole run; ~1 MB, so never on the stack
    return *store;
}
}  // namespace

Store& g = TheStore();

namespace {
// Blocks of a Store given back, for the next copy; a few suffice, as copies
// nest only so deep.
constexpr std::size_t kKeptBlocks = 8;
std::vector<void*>& KeptBlocks() {
    static auto* blocks = [] {
        auto* kept = new std::vector<void*>();  // lives for the whole run, as the blocks do
        kept->reserve(kKeptBlocks);
        return kept;
    }();
    return *blocks;
}
}  // namespace

void* Store::operator new(std::size_t size) {
    std::vector<void*>& kept = KeptBlocks();
    if (size != sizeof(Store) || kept.empty()) return ::operator new(size);
    void* block = kept.back();
    kept.pop_back();
    return block;
}

void Store::operator delete(void* block, std::size_t size) noexcept {
    std::vector<void*>& kept = KeptBlocks();
    if (block == nullptr) return;
    if (size == sizeof(Store) && kept.size() < kKeptBlocks) {
        kept.push_back(block);  // reserved below, so this never allocates
        return;
    }
    // Unsized: every compiler declares it (the sized form needs a switch of
    // its own on some), and the block's size is the allocator's to know.
    ::operator delete(block);
}

WindowChoices& RunChoices() {
    static WindowChoices choices;
    return choices;
}

void ResetStore() {
    static const auto blank = std::make_unique<Store>();
    g = *blank;
    RunChoices() = WindowChoices{};
}

bool StoreSingles::operator==(const StoreSingles& o) const {
    constexpr std::size_t n = sizeof(StoreSingles) / sizeof(Single);
    static_assert(sizeof(StoreSingles) == n * sizeof(Single) && alignof(StoreSingles) == alignof(Single),
                  "StoreSingles holds floats only");
    const auto a = std::bit_cast<std::array<Single, n>>(*this);
    const auto b = std::bit_cast<std::array<Single, n>>(o);
    return SameSingles(a.data(), b.data(), n);
}

std::unique_ptr<Store> SnapshotStore() { return std::make_unique<Store>(g); }

void RestoreStore(const Store& copy) { g = copy; }

namespace {
int putBackDepth = 0;
}  // namespace

void WithModelUnchanged(const std::function<void()>& work) {
    const ProjectWriter aside(Writer::Aside);
    const std::unique_ptr<Store> copy = SnapshotStore();
    ++putBackDepth;
    try {
        work();
    } catch (...) {
        --putBackDepth;
        RestoreStore(*copy);
        throw;
    }
    --putBackDepth;
    RestoreStore(*copy);
}

bool FnModelWillBePutBack() { return putBackDepth > 0; }

namespace {
// Calls visit on every per-duct array, each once.
template <class Visit>
void ForEachPerDuctArray(Visit&& visit) {
    const auto all = [&visit](auto&... arrays) { (visit(arrays), ...); };
    all(g.IdInUse, g.DownId, g.UPb1, g.UPcoll, g.UPb2, g.DuctType, g.IdIdentity, g.AirCleanerNo,
        g.AirCleanerPlace, g.CloneMaster, g.SequenceNo, g.DuctStartX, g.DuctStartY, g.DuctEndX, g.DuctEndY,
        g.DuctDirection, g.Shape, g.Dia, g.Width, g.FixedSize, g.Area, g.EffectiveDiameter, g.Length,
        g.Roughness, g.Ga, g.NEL15, g.NEL30, g.NEL45, g.NEL60, g.NEL75, g.NEL90, g.ElbowRD, g.ElbowSections,
        g.Fel, g.TaperAngle, g.LateralAngle, g.EntryAngle, g.Fmisc, g.DamperOrBoosterState, g.DamperShut,
        g.DamperCoefficient, g.Fhood, g.HasHoodFilter, g.SPfixed, g.ExpectedSPH, g.Nslot, g.Lslot, g.Hslot,
        g.Vslot, g.Fslot, g.SlotComputedVariable, g.SlotArea, g.TakeoffVelocity, g.TakeoffDiameter, g.Qinput,
        g.Qinputbasis, g.Vt, g.Tdb, g.H2O, g.RelHum, g.PsychInputPair, g.Twb, g.Tdew, g.Enthalpy, g.Qdry,
        g.Qint, g.Qvar303, g.Qscaled, g.Qfinal, g.QactFinal, g.QdryAtDerivationStart, g.Vint, g.Vel, g.VP, g.VPactual, g.DenF,
        g.PressureRatio, g.Ff, g.FentryJunction, g.Ftransition, g.SumCF, g.SPslot, g.DuctSP, g.SPJ,
        g.JunctionSP, g.SPrun, g.SPvar337, g.SPbr, g.SPH, g.DamperSP, g.Fdamp, g.Xh, g.Xrun, g.Xend,
        g.TPendFlow, g.MeasSPh, g.MeasSPend, g.MeasSPmid, g.Vmeas, g.MeasTdb, g.MeasHumRat, g.ObsXh,
        g.ObsXmid, g.ObsXrun, g.ObsXend, g.Fcorr, g.FcorEntr, g.ImportedIdPresent, g.ImportedDownId,
        g.ImportedUPb1, g.ImportedUPcoll, g.ImportedUPb2, g.MeasImportExtra1, g.MeasImportExtra2,
        g.MeasImportExtra3, g.MeasImportExtra4, g.MeasImportExtra5, g.MeasImportExtra6, g.MeasImportExtra7,
        g.HoodType, g.HoodFaceWidth, g.HoodFaceHeight, g.HoodDepth, g.SourceWidth, g.SourceDepth,
        g.SourceHeight, g.SourceHeightAboveSurface, g.CaptureDistanceX, g.CaptureDistanceY, g.FlangeWidth,
        g.ProximityLevel, g.HazardLevel, g.DisturbanceLevel, g.CrossDraftLevel, g.RecommendedVelocity,
        g.RecommendedQ, g.Comment, g.Var327, g.ReservedBalC3, g.VPTraverse, g.VPcl, g.KeptDuctDesign);
}
}  // namespace

void ClearPerDuctValues(int first, int last) {
    ForEachPerDuctArray([first, last](auto& values) { values.fill_range(first, last, {}); });
    for (int id = first; id <= last; ++id) g.IdIdentity[id] = static_cast<Int>(id);
}

void ClearProjectDucts() {
    ClearPerDuctValues(1, kMaxDuctId);
    // The devices' data slots too: a slot left free keeps its data for a
    // device that takes it later, which must not be one of another project.
    g.AirCleanerIdBySlot.fill(0);
    g.AirCleanerExponent.fill(0);
    g.AirCleanerKnownSP.fill(0);
    g.AirCleanerKnownDensityFactor.fill(0);
    g.AirCleanerKnownAirflow.fill(0);
    g.AirCleanerKnownHumidityRatio.fill(0);
    g.AirCleanerFixTandW.fill(0);
    g.AirCleanerSPfixed.fill(0);
    g.KeptDeviceDesign.fill({});
    g.LeftOutOfDerivation.clear();
    // The masters of the project before: a new system's branch of the same
    // number is no master.
    g.BranchMasters.fill(0);
    g.SubmainMasters.fill(0);
    g.PlenumTable.fill(0);
    g.PlenumStartId = 0;
    g.PlenumEndId = 0;
    // The order the recompute last listed the ducts in: a project it cannot
    // compute (one that raises before listing them) lists none.
    g.ComputeOrderList.fill(0);
    g.ComputeOrderPosition.fill(0);
    // The verdicts the screens gave the values of the project before, as
    // their boxes' tool tips: the screens judge this project's afresh.
    g.InputWarningText.fill({});
}

void CopyPerDuctValues(Int from, Int to) {
    ForEachPerDuctArray([from, to](auto& values) { values.copy_row(from, to); });
    g.IdIdentity[to] = to;
}

Flag& ColumnGroupSwitch(int group) {
    switch (group) {
        case 0: return g.HideColumns0;
        case 1: return g.HideColumns1;
        case 2: return g.HideColumns2;
        case 3: return g.HideColumns3;
        case 4: return g.HideColumns4;
        case 5: return g.HideColumnsGroup6;
        default: throw RuntimeError(9, "ColumnGroupSwitch");
    }
}

void SetUpNameTables() {
    static const char* const kDuctTypes[28] = {
        "N/A        ", "AfterFanExh", "After_Taper", "Branch     ", "Branch_Exp ", "Branch_Cont",
        "Expansion  ", "Br_PreExpan", "Br_PreContr", "Collector  ", "CollectExit", "CollectExit",
        "Contraction", "Fan        ", "FanExhaust ", "Main       ", "MainPreExp ", "MainPreCon ",
        "Main_Expan ", "Main_Contr ", "Submain    ", "SubmPreExp ", "SubmPreCon ", "SubmExpansn",
        "SubmContrct", "Stack      ", "Transition ", "Fan Inlet  "};
    for (int code = 0; code < 28; ++code) g.DuctTypeNames[code] = kDuctTypes[code];

    struct Class { float roughness; const char* name; };
    static const Class kClasses[12] = {
        {1e-8f, "incredibly smooth"},
        {1e-7f, "glass"},
        {5e-6f, "drawn tubing"},
        {0.00015f, "uncoated clean carbon steel / PVC / Aluminum"},
        {0.0003f, "galv steel: 4' joints longit. or most spiral (e.g.,1,2, or 3 ribs (12'Joints)"},
        {0.0004f, "asphalted cast iron / used galvanized with 4' joints"},
        {0.0005f, "galvanized longitudinal steel with joints every 2.5'"},
        {0.00085f, "cast iron"},
        {0.003f, "wood stave / rigid fibrous glass / fiberglass smooth lining"},
        {0.005f, "fully extended metallic or fabric flexible"},
        {0.01f, "riveted steel / spray-coated fiberglass lining / loose wire & fabric flexible"},
        {0.1f, "fabric over wire flex duct in bad shape"},
    };
    for (int i = 0; i < 12; ++i) {
        g.RoughnessValues[i + 1] = kClasses[i].roughness;
        g.RoughnessNames[i + 1] = kClasses[i].name;
    }
}

void ResetFanArrays() {
    g.FanModel = " ";
    g.FanManufacturer = " ";
    g.FanDescription = " ";
    g.FanInletDiameter = 0;
    g.FanOutletArea = 0;
    g.FanTableQ.fill(0);
    g.FanTableOutletVelocity.fill(0);
    g.FanTableSP.fill(0);
    g.FanTableRPM.fill(0);
    g.FanTableBHP.fill(0);
    // The line fitted to the table goes with it.
    g.FanInterceptComputed = 0;
    g.FanSlopeComputed = 0;
    g.FanFitRsq = 0;
}

void SetProgramDefaults() {
    ResetFanArrays();
    // The emptied table's type and wheel go with it: a wheel kept from the
    // vendor's table of another project became this project's wheel to use
    // at the fan tables screen's next refresh.
    g.FanType.clear();
    g.FanWheelDiameter = 0;
    for (int id = 1; id <= kMaxDuctId; ++id) g.IdIdentity[id] = static_cast<Int>(id);

    g.Qexponent = 1.97f;
    g.AutomaticDuctSizing = kTrue;
    g.SPendForDensity = kFalse;
    g.PlenumDiameter = 0;
    g.PlenumWidth = 0;
    g.RootId = 1000;
    g.SIUnits = kFalse;
    g.Finlet = 0;
    g.Foutlet = 0;
    g.ReservedA1 = kFalse;
    g.ReservedG1 = kFalse;
    g.ReservedO1 = kFalse;
    g.ReservedB2 = kTrue;
    g.ReservedN1 = 0;
    g.ReservedN2 = 0;

    g.DefaultGauge = 20;
    g.Ga[0] = g.DefaultGauge;
    g.GaugeReducesDiameter = kFalse;

    g.DefaultTargetVelocity = 3000;
    g.Vt[0] = g.DefaultTargetVelocity;
    g.DefaultMinimumAirflow = 999;
    g.Qdry[0] = 0;
    g.Fel[0] = 0.19f;
    g.Fslot[0] = 1.78f;
    g.Length[0] = 0;
    g.ExpectedSPH[0] = 0;

    g.DefaultHoodEntryCoefficient = 1.25f;
    g.Fhood[0] = g.DefaultHoodEntryCoefficient;
    g.DefaultLateralAngle = 45;
    g.LateralAngle[0] = g.DefaultLateralAngle;

    g.DefaultTemperature = 70;
    g.Tdb[0] = 70;
    g.H2O[0] = 0.008f;
    g.DefaultHumidityRatio = 0.008f;
    g.RelHum[0] = 50;
    // The rest of the defaults row's air follows from these two where a
    // screen works it out (the airflow screen does): what it worked out for
    // the project before is none of the next one's.
    g.Twb[0] = 0;
    g.Tdew[0] = 0;
    g.Enthalpy[0] = 0;
    g.DefaultRoughness = 0.0004f;
    g.Roughness[0] = 0.0004f;

    g.NumberDiaOfFrictionDownstreamFromHoods = 3;
    g.NumberDiaOfFrictionUpstream = 3;
    g.NegativePressureInBuilding = 0;

    g.MoreDecimalsForSmallSI = kTrue;
    g.JunctionMethodOwn = kTrue;
    g.TargetVelocityChangesWithDensity = kFalse;
    g.SPAffectsDensity = kTrue;
    g.UseVerySmallDiameters = kFalse;
    g.UseMeasuredValues = kFalse;
    g.ComputeFcorrNow = kFalse;
    // Measured mode ends: the design a calibration replaced comes back to
    // ducts that stay (a new file keeps the system), and is forgotten. The
    // switches are the program's, not those the design had before the mode.
    g.KeptSwitches = {};
    RestoreDesignOutOfMeasuredMode();

    g.DefaultElbowCoefficient = 0.19f;
    g.Fel[0] = g.DefaultElbowCoefficient;

    g.BarometricPressureMmHg = 760;
    g.BarometricRatio = 1.0f;
    // The moist-air routines set their factor each time they solve: what the
    // psychrometrics screen left of it belongs to no project.
    g.PsychEnhancementFactor = 0;
    // Rows of the duct values table written for the project before say
    // nothing of this one's results.
    g.ResultsAreFinal = kFalse;
    // In. Hg, at sea level as the ratio: the site's until the recompute
    // forms it, never the barometer of the project before.
    g.BarometricPressure = 29.921f;
    g.FanStaticPressure = 0;
    g.FanTotalPressure = 0;
    // No other result of the fan for the system before either: the
    // recompute forms them anew, and a project it cannot compute shows
    // none of another's.
    g.FanTotalPressureWithSystemEffects = 0;
    g.FanStaticPressureWithSystemEffects = 0;
    g.FanTotalPressureTable = 0;
    g.FanStaticPressureTable = 0;
    g.SystemCoefficient = 0;
    g.FanAirPower = 0;
    g.FanBrakePower = 0;
    g.FanPredictedAirflow = 0;
    g.FanRpmNeeded = 0;
    g.AirflowScaleFactor = 1.0f;
    // Filled with the default slot velocity where a slot needs it.
    g.Vslot[0] = 0;

    g.ColourGrey = 0x00C0C0C0;    // "&H00C0C0C0&"
    g.ColourOrange = 0x0080C0FF;  // "&H0080C0FF&"
}

}  // namespace tml
