#pragma once
// The one global model of the current duct system: per-duct arrays indexed by
// the duct ID (element 0 is the defaults row), system values, lists of IDs
// with their counts and reference tables. Everything is inch-pound inside.
//
// The store is one plain struct so that it can be reset to zero, copied as a
// whole (a project read that fails is undone by restoring the copy) and
// compared with a copy (has anything changed since?).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/checked.h"

namespace tml {

constexpr Int kFanInletId = 639;   // duct into the fan
constexpr Int kFanId = 640;
constexpr Int kFanOutletId = 641;  // duct after the fan
constexpr Int kMaxDuctId = 1001;   // loops over all ducts run 1..1001
// CurrentFileName of a new system that has not been saved yet.
inline constexpr const char* kUnsavedFileName = "tempvent.seg";

// Design inputs that deriving correction factors from measured values
// replaces, kept until measured mode ends (model/keptdesign.h).
struct DuctDesign {
    bool kept = false;
    Single Qinput = 0;
    Int Qinputbasis = 0;
    Single Qdry = 0;
    Single Fhood = 0;
    Flag FixedSize = 0;
    Int SlotComputedVariable = 0;
    Single Vslot = 0, Lslot = 0, Hslot = 0;
    // A hood's design air state, while measured mode gives it the measured one.
    bool airKept = false;
    Single Tdb = 0, H2O = 0;
    // Each float the same value as itself, NaN too (SameSingle).
    bool operator==(const DuctDesign& o) const {
        return kept == o.kept && SameSingle(Qinput, o.Qinput) && Qinputbasis == o.Qinputbasis &&
               SameSingle(Qdry, o.Qdry) && SameSingle(Fhood, o.Fhood) && FixedSize == o.FixedSize &&
               SlotComputedVariable == o.SlotComputedVariable && SameSingle(Vslot, o.Vslot) &&
               SameSingle(Lslot, o.Lslot) && SameSingle(Hslot, o.Hslot) && airKept == o.airKept &&
               SameSingle(Tdb, o.Tdb) && SameSingle(H2O, o.H2O);
    }
};
struct DeviceDesign {
    bool kept = false;
    Single KnownSP = 0, KnownAirflow = 0, KnownDensityFactor = 0, KnownHumidityRatio = 0;
    bool operator==(const DeviceDesign& o) const {
        return kept == o.kept && SameSingle(KnownSP, o.KnownSP) && SameSingle(KnownAirflow, o.KnownAirflow) &&
               SameSingle(KnownDensityFactor, o.KnownDensityFactor) &&
               SameSingle(KnownHumidityRatio, o.KnownHumidityRatio);
    }
};
// The results a duct left out of a derivation of correction factors keeps
// (engine/system.cpp), as they stood where the derivation first left it
// out: the parts of the duct's plan they belong to, and their values in the
// order the plan lists them.
struct LeftOutDuct {
    Int id = 0;
    std::uint32_t parts = 0;
    std::vector<Single> values;
    bool operator==(const LeftOutDuct& o) const {
        return id == o.id && parts == o.parts && values.size() == o.values.size() &&
               SameSingles(values.data(), o.values.data(), values.size());
    }
};
// Each member compared exactly: the same bytes are the same record.
template <>
inline constexpr bool kEqualWhereBytesAre<DuctDesign> = true;
template <>
inline constexpr bool kEqualWhereBytesAre<DeviceDesign> = true;
// The calculation switches measured mode sets, as the design had them.
struct DesignSwitches {
    bool kept = false;
    Flag AutomaticDuctSizing = 0, UseDampers = 0, SetAirflowsAtFanLevel = 0, SPAffectsDensity = 0;
    bool operator==(const DesignSwitches&) const = default;
};

// Every single float of the store (one outside an array), in the sections
// of the store it belongs to. Kept apart so that a comparison of the model
// can take them as one block of floats, each the same value as itself (NaN
// too): a float declared in Store itself would be compared by ==, and a
// result that is no number would differ from its own copy.
struct StoreSingles {
    bool operator==(const StoreSingles& o) const;

    // ---- Fan record ----
    Single FanWheelDiameter = 0, FanInletDiameter = 0, FanOutletArea = 0;
    Single FanInterceptComputed = 0, FanSlopeComputed = 0, FanFitRsq = 0;
    Single FanInterceptUsed = 0, FanSlopeUsed = 0;
    Single FanWheelDiameterWillUse = 0, FanRpmWillUse = 0, FanRpmNeeded = 0, FanPredictedAirflow = 0;
    Single FanInletStraightLength = 0, FanOutletStraightLength = 0;
    Single FanInletElbowRD = 0, FanInletElbowSections = 0;
    Single FanBlastRatio = 0;
    Single Finlet = 0, Foutlet = 0;
    Single FanTotalPressure = 0, FanStaticPressure = 0;
    Single FanTotalPressureWithSystemEffects = 0, FanStaticPressureWithSystemEffects = 0;
    Single FanTotalPressureTable = 0, FanStaticPressureTable = 0;
    Single SystemCoefficient = 0;
    Single FanAirPower = 0, FanBrakePower = 0;  // HP, at the airflow through the fan

    // ---- Defaults for new ducts ----
    Single DefaultMinimumAirflow = 0, DefaultTargetVelocity = 0, DefaultHoodEntryCoefficient = 0,
           DefaultElbowCoefficient = 0, DefaultLateralAngle = 0, DefaultRoughness = 0;
    Single DefaultTemperature = 0, DefaultHumidityRatio = 0;

    // ---- Site and air ----
    Single Altitude = 0, BarometricRatio = 0, BarometricPressure = 0, BarometricPressureMmHg = 0,
           NegativePressureInBuilding = 0, NumberDiaOfFrictionDownstreamFromHoods = 0,
           NumberDiaOfFrictionUpstream = 0, Qexponent = 0;

    // ---- Fan scale ----
    Single AirflowScaleFactor = 0;

    // ---- Plenum size ----
    Single PlenumDiameter = 0, PlenumWidth = 0;

    // ---- Files and the current project ----
    Single FileVersionRead = 0, HeaderVersion = 0, MeasFileVersion = 0;

    // ---- Schematic ----
    Single SchematicZoom = 0, SchematicPanX = 0, SchematicPanY = 0, SchematicShift = 0;

    // ---- Project-file values kept for the file's sake ----
    Single ReservedN1 = 0, ReservedN2 = 0;
    Single ReservedK2 = 0, ReservedL4 = 0, ReservedN4 = 0, ReservedN5 = 0;

    // ---- Engine working values ----
    Single PsychEnhancementFactor = 0;  // f of the moist-air property routines, 1.0045 while solving
};

// A part of the store holding one makes its copies member by member, each
// array a block of its own: copied as one block of some hundreds of KB, the
// C library moves it with the processor's string move, which the instruction
// counts the recompute's speed is measured in take a byte at a time.
struct CopiedByMember {
    CopiedByMember() = default;
    CopiedByMember(const CopiedByMember&) noexcept {}
    CopiedByMember& operator=(const CopiedByMember&) = default;
    bool operator==(const CopiedByMember&) const = default;
};

// The values (no text) a pass of a recompute may write: its results, its
// working values and the inputs it puts right. A round of passes copies
// these at its start and compares them after its first pass and at its end
// to see whether a pass put right an input it read; the values no pass
// writes (StoreValuesNoPassWrites) are the same at both.
struct StorePassValues : StoreSingles {
    // Every value compared, each the same as itself: a model holding results
    // that are no numbers equals its own copy, so it shows as unchanged.
    bool operator==(const StorePassValues&) const = default;
    [[no_unique_address]] CopiedByMember copiedByMember;

    // Every per-duct array below is also listed in ClearPerDuctValues.
    // ---- Identity and topology ----
    Duct1002<Flag> IdInUse;
    Duct1002<Int> DownId, UPb1, UPcoll, UPb2;
    Duct1002<Int> DuctType;
    Duct1002<Int> IdIdentity;
    Duct1002<Int> AirCleanerNo, AirCleanerPlace;
    Duct1002<Int> CloneMaster;
    Duct1002<Int> SequenceNo;
    Duct1002<Int> DuctStartX, DuctStartY, DuctEndX, DuctEndY, DuctDirection;

    // ---- Cross-section and straight duct ----
    Duct1001<Int> Shape;
    Duct1002<Single> Dia, Width;
    Duct1002<Flag> FixedSize;
    Duct1001<Single> Area;
    Duct1002<Single> EffectiveDiameter, Length, Roughness;
    Duct1001<Int> Ga;

    // ---- Fittings, junction and dampers ----
    Duct1002<Int> NEL15, NEL30, NEL45, NEL60, NEL75, NEL90;
    Duct1001<Single> ElbowRD;
    Duct1001<Int> ElbowSections;
    Duct1002<Single> Fel, TaperAngle, LateralAngle;
    Duct1001<Single> EntryAngle;
    Duct1002<Single> Fmisc;
    Duct1001<Int> DamperOrBoosterState;
    Duct1001<Flag> DamperShut;
    Duct1002<Single> DamperCoefficient;

    // ---- Hood and slot ----
    Duct1002<Single> Fhood;
    Duct1002<Flag> HasHoodFilter;
    Duct1002<Single> SPfixed;
    Duct1001<Single> ExpectedSPH;
    Duct1002<Single> Nslot, Lslot, Hslot, Vslot, Fslot;
    Duct1002<Int> SlotComputedVariable;
    Duct1002<Single> SlotArea;
    Duct1001<Single> TakeoffVelocity, TakeoffDiameter;

    // ---- Airflow and state of the air (inputs) ----
    Duct1002<Single> Qinput;
    Duct1001<Int> Qinputbasis;
    Duct1002<Single> Vt, Tdb, H2O;
    Duct1001<Single> RelHum;
    Duct1001<Int> PsychInputPair;
    Duct1001<Single> Twb, Tdew, Enthalpy;

    // ---- Computed results ----
    Duct1002<Single> Qdry;
    Duct1001<Single> Qint, Qvar303, Qscaled, Qfinal;
    Duct1002<Single> QactFinal;
    // The airflow (as Qdry) each hood end has in the model a derivation of
    // correction factors starts from: a hood read without a velocity keeps it
    // while the factors are derived.
    Duct1001<Single> QdryAtDerivationStart;
    Duct1001<Single> Vint, Vel, VP, VPactual, DenF, PressureRatio;
    Duct1001<Single> Ff, FentryJunction, Ftransition;
    Duct1002<Single> SumCF;
    Duct1001<Single> SPslot;
    Duct1002<Single> DuctSP;
    Duct1001<Single> SPJ, JunctionSP, SPrun, SPvar337, SPbr;
    Duct1002<Single> SPH, DamperSP, Fdamp;
    Duct1002<Single> Xh, Xrun;
    Duct1001<Single> Xend;
    Duct1002<Single> TPendFlow;

    // ---- Measured values ----
    Duct1002<Single> MeasSPh, MeasSPend, MeasSPmid, Vmeas, MeasTdb, MeasHumRat;
    Duct1002<Single> ObsXh, ObsXmid, ObsXrun, ObsXend;
    Duct1001<Single> Fcorr, FcorEntr;

    // ---- Lists of IDs (1-based, with counts) ----
    Arr<Int, 0, 1002> IdsInUseList;
    Int NumberOfIdsInUse = 0;
    Arr<Int, 0, 500> HoodIdList;
    Int NumberOfHoodIds = 0;
    Arr<Int, 0, 1002> HoodLossIdList;
    Int NumberOfHoodLossIds = 0;  // its own count: the hood screens build their lists independently
    Arr<Int, 0, 1006> SequenceList;
    Arr<Int, 0, 1002> ComputeOrderList;
    Arr<Int, 0, 1002> ComputeOrderPosition;
    Arr<Int, 0, 11> AirCleanerList;
    Int NumberOfAirCleaners = 0;
    Arr<Int, 0, 11> AirCleanerIdBySlot;
    Arr<Int, 0, 5> BranchMasters, SubmainMasters;
    Arr<Int, 0, 10> JunctionGeometry;
    Arr2<Int, 0, 5, 0, 250> PlenumTable;  // (field, entry)
    Arr<Int, 0, 1051> ReportIdList;
    Arr<Single, 0, 140> AvailableDiameters;
    Int NumberOfAvailableDiameters = 0;

    // ---- Air-cleaning-device slots 1..10 ----
    Arr<Single, 0, 11> AirCleanerExponent;
    Arr<Single, 0, 10> AirCleanerKnownSP, AirCleanerKnownDensityFactor, AirCleanerKnownAirflow,
        AirCleanerKnownHumidityRatio;
    Arr<Flag, 0, 10> AirCleanerFixTandW;
    Arr<Single, 0, 10> AirCleanerSPfixed;
    Arr<DeviceDesign, 0, 10> KeptDeviceDesign;  // the known point a calibration replaced
    DesignSwitches KeptSwitches;                 // the switches measured mode set

    // ---- Fan record ----
    Arr<Single, 0, 20> FanTableQ, FanTableOutletVelocity;
    Arr<Single, 0, 12> FanTableSP;
    Arr2<Single, 0, 20, 0, 12> FanTableRPM, FanTableBHP;  // (airflow row, SP column)
    Flag UseFanCoefficients = 0;
    Int FanInletCondition = 0, FanOutletCondition = 0;
    Flag FanElbowHasVanes = 0;
    Int FanInletElbowTurn = 0, FanOutletElbowTurn = 0;

    // ---- Reference and text tables ----
    Arr<Single, 0, 15> RoughnessValues;
    Arr<Single, 0, 65> VtLow, VtHigh;
    Arr<Single, 0, 360> AltFeet;
    Arr<Int, 0, 150> MaterialKeys;
    Int HelpTopicIndex = 0;    // the topic picked (help channel, with the texts of StoreTexts)
    Int HelpScreenNumber = 0;  // index of the last topic of the screen asking
    Arr<Flag, 0, 30> NavigationDone;
    Arr<Flag, 0, 4> AcceptImported;

    // ---- Display ----
    Flag SIUnits = 0, MoreDecimalsForSmallSI = 0, ShowStandardAir = 0;

    // ---- Calculation switches ----
    Flag UseMeasuredValues = 0, AutomaticDuctSizing = 0, UseDampers = 0, UseVerySmallDiameters = 0,
         GaugeReducesDiameter = 0, JunctionMethodOwn = 0, SPAffectsDensity = 0, SPendForDensity = 0,
         TargetVelocityChangesWithDensity = 0, SetAirflowsAtFanLevel = 0, ComputeFcorrNow = 0;

    // ---- Interface switches ----
    Flag MaximizeAllForms = 0, StartWithSchematic = 0, UnloadScreenOnSwitch = 0, ReportInProgress = 0;
    // The six column groups of the duct input tables (Quick Inputs and schematic screens): a group is
    // SHOWN while its switch is True (-1), hidden while False; see ColumnGroupSwitch.
    Flag HideColumns0 = 0, HideColumns1 = 0, HideColumns2 = 0, HideColumns3 = 0, HideColumns4 = 0,
         HideColumnsGroup6 = 0, ShowGettingStarted = 0;

    // ---- Defaults for new ducts ----
    Int DefaultGauge = 0;

    // ---- Site and air ----

    // ---- Fan scale ----

    // ---- Plenum size ----
    Int PlenumShape = 0;

    // ---- IDs ----
    Int CurrentId = 0, RootId = 0, LastMainId = 0;

    // ---- Files and the current project ----
    Flag MeasImportFlagA = 0;
    Flag FileSaved = 0;  // -1 once the project has been written to its file

    // ---- Schematic ----
    Int SchematicDisplayCode = 0;  // 10 x category + item of the value the schematic's boxes show
    Int PlenumStartId = 0, PlenumEndId = 0;
    Flag DampersFrozen = 0;

    // ---- Colours ----
    std::int32_t ColourGrey = 0, ColourOrange = 0;

    // ---- Project-file values kept for the file's sake ----
    Flag ReservedA1 = 0, ReservedG1 = 0, ReservedO1 = 0, ReservedB2 = 0;
    Int ReservedC4 = 0;

    // ---- Engine working values ----
    Int CountIteration = 0;  // shared guard of the psychrometric searches
    Int ComputePasses = 0;     // kMaxComputePasses when the last ComputeSystem ran to its bound unsettled, else 0
    Flag ComputeSettled = 0;   // 0 when it stopped at its bound of passes before settling

    // ---- Files working values ----

    // ---- Shell working values ----
    Flag ReservedSettingsFlag = 0;  // kept in the settings file only
    Int OutputTableToShow = 0;      // the table the output-table screen shows first (1: duct inputs and results)
    Flag ResultsAreFinal = 0;       // True once a row of the duct values table has been written
};

// The values (no text) no pass of a recompute writes, in the sections of the
// store they belong to: the readings of an installed system as taken and
// imported, what the hood estimates take and recommend, values a project
// file's duct record keeps for the file's sake, and the design measured mode
// replaced (kept before the passes run). A value a pass came to write
// belongs in StorePassValues. Every per-duct array here is also listed in
// ClearPerDuctValues.
struct StoreValuesNoPassWrites {
    bool operator==(const StoreValuesNoPassWrites&) const = default;
    [[no_unique_address]] CopiedByMember copiedByMember;

    // ---- Measured values ----
    Arr3<Single, 1002, 2, 11> VPTraverse;  // (ID, traverse, point)
    Arr2<Single, 0, 1002, 0, 2> VPcl;      // (ID, traverse)
    Duct1002<Int> ImportedIdPresent;
    Duct1002<Int> ImportedDownId, ImportedUPb1, ImportedUPcoll, ImportedUPb2;
    Duct1002<Single> MeasImportExtra1, MeasImportExtra2, MeasImportExtra3, MeasImportExtra4,
        MeasImportExtra5, MeasImportExtra6, MeasImportExtra7;

    // ---- Hood-estimate inputs and results ----
    Duct1001<Int> HoodType;
    Duct1001<Single> HoodFaceWidth, HoodFaceHeight, HoodDepth, SourceWidth, SourceDepth,
        SourceHeight, SourceHeightAboveSurface, CaptureDistanceX, CaptureDistanceY, FlangeWidth;
    Duct1001<Int> ProximityLevel, HazardLevel, DisturbanceLevel, CrossDraftLevel;
    Duct1001<Single> RecommendedVelocity, RecommendedQ;

    // ---- Other per-duct fields ----
    Duct1001<Single> Var327;  // a value of the project file's duct record; it only ever holds a number
    Duct1002<Int> ReservedBalC3;

    // ---- Design inputs replaced while measured mode lasts ----
    Duct1002<DuctDesign> KeptDuctDesign;
    // The ducts a derivation under way leaves out, with what each keeps:
    // none outside a derivation.
    std::vector<LeftOutDuct> LeftOutOfDerivation;
};

// Every member of the store that is no text. A recompute reads and writes
// these alone (the passes work with numbers, and none of the routines a
// recompute runs touches a text of the model), so what it keeps of the model
// to see whether a model changed is a copy of these (StoreTexts holds the
// rest). A text that a recompute came to read or write belongs among these.
struct StoreValues : StorePassValues, StoreValuesNoPassWrites {
    bool operator==(const StoreValues&) const = default;
};

// Every text of the store, in the sections of the store it belongs to: the
// names and comments the user gives, the program's reference tables, the
// rows of its reports, the names of its files. No recompute reads or writes
// one (see StoreValues); a text is also the dearest member to copy or
// compare, and the store holds thousands.
struct StoreTexts {
    bool operator==(const StoreTexts&) const = default;

    // ---- Other per-duct fields ----
    Duct1001<std::string> Comment;  // also listed in ClearPerDuctValues

    // ---- Fan record ----
    std::string FanManufacturer, FanType, FanModel, FanDescription;

    // ---- Reference and text tables ----
    Arr<std::string, 0, 30> DuctTypeNames;
    Arr<std::string, 0, 15> RoughnessNames;
    Arr<std::string, 0, 65> VtProcess, VtSubset;
    Arr<std::string, 0, 360> AltCity, AltState, AltCountry;
    Arr<std::string, 0, 70> OutputVariableNames;
    Arr<std::string, 0, 1000> OutputTableRowText;
    Arr2<std::string, 0, 150, 0, 14> MaterialsListText;
    Arr<std::string, 0, 20> ProjectInfo;
    Arr<std::string, 0, 3> RecentFiles;
    Arr<std::string, 0, 18> HelpText, HelpTitle;  // the help channel: topics of the screen asking for help
    std::string HelpScreenCaption;                 // caption of the screen whose help is shown
    Arr<std::string, 0, 100> InputWarningText;

    // ---- Files and the current project ----
    std::string CurrentFileName, DiameterListFileName, CurrentDiameterFileText, LastSavedDate,
        ImportedMeasFileName, ImportedMeasFilePath, ExportMeasFileName, TmMeasImportFileName,
        TmMeasExportFileName, FanTableFileName, ProgramFolder, ErrorLocation, CurrentMainScreenName;
};

struct Store : StoreValues, StoreTexts {
    bool operator==(const Store&) const = default;

    // Copies of the store are taken all the time (to put the model back, to
    // see whether it changed); fresh memory for each of its megabyte cost
    // more than the copy itself. A block given back is kept for the next.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
};

// The store of the running program.
extern Store& g;

// Puts every field back to zero / empty, as at program start.
void ResetStore();
// A full copy, for undoing an operation that fails part-way.
std::unique_ptr<Store> SnapshotStore();
void RestoreStore(const Store& copy);
// Runs work and then puts every value of the model back as it was, also when
// work raises. Tables and reports that build on the model's own refresh
// routines (which store what they compute) use it, so that showing results
// never changes them.
void WithModelUnchanged(const std::function<void()>& work);
// True while work of WithModelUnchanged runs: what is stored then is put back.
bool FnModelWillBePutBack();

// Empties every per-duct array for the IDs first..last (the defaults row,
// element 0, is not touched when first >= 1); IdIdentity(id) becomes id.
void ClearPerDuctValues(int first, int last);
// Empties what a project holds of its ducts before another takes its place:
// every per-duct array of IDs 1..1001, the devices' slots and the design a
// calibration kept of them, the clone masters' lists, the plenum chosen and
// the compute order.
// Opening a project and building a new straight-line system start from it,
// so that nothing of the system open before (a shut damper, a slot, a
// plenum) shows through.
void ClearProjectDucts();
// Copies every per-duct value of ID from (links, flags and device number
// included) to ID to, which keeps its own IdIdentity; from keeps its values.
void CopyPerDuctValues(Int from, Int to);

// The switch of column group `group` (0..5, the index of the hide-columns menu items of the Quick
// Inputs and schematic screens): HideColumns0..HideColumns4, then HideColumnsGroup6. The group is
// shown while it holds True; the menu item is checked while the group is hidden. Both screens and the
// settings file go through these same six fields, so a group hidden at exit is hidden at the next
// start. A group outside 0..5 raises run-time error 9.
Flag& ColumnGroupSwitch(int group);
inline bool ColumnGroupShown(int group) { return ColumnGroupSwitch(group) != 0; }

// Fills DuctTypeNames and the roughness classes; called once at start-up.
void SetUpNameTables();
// Puts the program defaults into the store: system values and the defaults
// row (element 0), and clears the fan's results of the system before;
// per-duct values of real IDs are left alone.
void SetProgramDefaults();
// Empties the fan description and the vendor's performance table, with the
// line fitted to it.
void ResetFanArrays();

}  // namespace tml
