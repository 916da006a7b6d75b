/*
 * Compares two stores member by member and words each difference for a test's message.
 * TARMELO_STORE_MEMBERS applies a macro F to each name in its list, so the code that expands it
 * decides what is done: StoreDifferences makes F a call of Note, the dump makes it a write or a
 * read. The member's type picks the Note overload, which asks Same or the type's own == whether
 * the values differ and Shown how to word them. A member added to Store must be added to the list
 * too, since one left out is neither compared nor dumped.
 */
#pragma once
// The values of two models that differ, by name: every member of the store,
// and for a one-dimensional array the indexes (a per-duct array's IDs) with
// both values. For a test's message, so that a model that differs says where.
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "model/store.h"

// Every member of the store, each as F(name): the one list of the tests that
// go over the whole store (a difference named, a store written out as text).
#define TARMELO_STORE_MEMBERS(F) \
    F(FanWheelDiameter) F(FanInletDiameter) F(FanOutletArea) F(FanInterceptComputed) F(FanSlopeComputed) \
    F(FanFitRsq) F(FanInterceptUsed) F(FanSlopeUsed) F(FanWheelDiameterWillUse) F(FanRpmWillUse) F(FanRpmNeeded) \
    F(FanPredictedAirflow) F(FanInletStraightLength) F(FanOutletStraightLength) F(FanInletElbowRD) \
    F(FanInletElbowSections) F(FanBlastRatio) F(Finlet) F(Foutlet) F(FanTotalPressure) F(FanStaticPressure) \
    F(FanTotalPressureWithSystemEffects) F(FanStaticPressureWithSystemEffects) F(FanTotalPressureTable) \
    F(FanStaticPressureTable) F(SystemCoefficient) F(FanAirPower) F(FanBrakePower) F(DefaultMinimumAirflow) \
    F(DefaultTargetVelocity) F(DefaultHoodEntryCoefficient) F(DefaultElbowCoefficient) F(DefaultLateralAngle) \
    F(DefaultRoughness) F(DefaultTemperature) F(DefaultHumidityRatio) F(Altitude) F(BarometricRatio) \
    F(BarometricPressure) F(BarometricPressureMmHg) F(NegativePressureInBuilding) \
    F(NumberDiaOfFrictionDownstreamFromHoods) F(NumberDiaOfFrictionUpstream) F(Qexponent) F(AirflowScaleFactor) \
    F(PlenumDiameter) F(PlenumWidth) F(FileVersionRead) F(HeaderVersion) F(MeasFileVersion) F(SchematicZoom) \
    F(SchematicPanX) F(SchematicPanY) F(SchematicShift) F(ReservedN1) F(ReservedN2) F(ReservedK2) F(ReservedL4) \
    F(ReservedN4) F(ReservedN5) F(PsychEnhancementFactor) F(IdInUse) F(DownId) F(UPb1) F(UPcoll) F(UPb2) \
    F(DuctType) F(IdIdentity) F(AirCleanerNo) F(AirCleanerPlace) F(CloneMaster) F(SequenceNo) F(DuctStartX) \
    F(DuctStartY) F(DuctEndX) F(DuctEndY) F(DuctDirection) F(Shape) F(Dia) F(Width) F(FixedSize) F(Area) \
    F(EffectiveDiameter) F(Length) F(Roughness) F(Ga) F(NEL15) F(NEL30) F(NEL45) F(NEL60) F(NEL75) F(NEL90) \
    F(ElbowRD) F(ElbowSections) F(Fel) F(TaperAngle) F(LateralAngle) F(EntryAngle) F(Fmisc) \
    F(DamperOrBoosterState) F(DamperShut) F(DamperCoefficient) F(Fhood) F(HasHoodFilter) F(SPfixed) F(ExpectedSPH) \
    F(Nslot) F(Lslot) F(Hslot) F(Vslot) F(Fslot) F(SlotComputedVariable) F(SlotArea) F(TakeoffVelocity) \
    F(TakeoffDiameter) F(Qinput) F(Qinputbasis) F(Vt) F(Tdb) F(H2O) F(RelHum) F(PsychInputPair) F(Twb) F(Tdew) \
    F(Enthalpy) F(Qdry) F(Qint) F(Qvar303) F(Qscaled) F(Qfinal) F(QactFinal) F(QdryAtDerivationStart) F(Vint) \
    F(Vel) F(VP) F(VPactual) F(DenF) F(PressureRatio) F(Ff) F(FentryJunction) F(Ftransition) F(SumCF) F(SPslot) \
    F(DuctSP) F(SPJ) F(JunctionSP) F(SPrun) F(SPvar337) F(SPbr) F(SPH) F(DamperSP) F(Fdamp) F(Xh) F(Xrun) F(Xend) \
    F(TPendFlow) F(MeasSPh) F(MeasSPend) F(MeasSPmid) F(Vmeas) F(MeasTdb) F(MeasHumRat) F(VPTraverse) F(VPcl) \
    F(ObsXh) F(ObsXmid) F(ObsXrun) F(ObsXend) F(Fcorr) F(FcorEntr) F(ImportedIdPresent) F(ImportedDownId) \
    F(ImportedUPb1) F(ImportedUPcoll) F(ImportedUPb2) F(MeasImportExtra1) F(MeasImportExtra2) F(MeasImportExtra3) \
    F(MeasImportExtra4) F(MeasImportExtra5) F(MeasImportExtra6) F(MeasImportExtra7) F(HoodType) F(HoodFaceWidth) \
    F(HoodFaceHeight) F(HoodDepth) F(SourceWidth) F(SourceDepth) F(SourceHeight) F(SourceHeightAboveSurface) \
    F(CaptureDistanceX) F(CaptureDistanceY) F(FlangeWidth) F(ProximityLevel) F(HazardLevel) F(DisturbanceLevel) \
    F(CrossDraftLevel) F(RecommendedVelocity) F(RecommendedQ) F(Comment) F(Var327) F(ReservedBalC3) \
    F(KeptDuctDesign) F(LeftOutOfDerivation) F(IdsInUseList) F(NumberOfIdsInUse) F(HoodIdList) F(NumberOfHoodIds) \
    F(HoodLossIdList) \
    F(NumberOfHoodLossIds) F(SequenceList) F(ComputeOrderList) F(ComputeOrderPosition) F(AirCleanerList) \
    F(NumberOfAirCleaners) F(AirCleanerIdBySlot) F(BranchMasters) F(SubmainMasters) F(JunctionGeometry) \
    F(PlenumTable) F(ReportIdList) F(AvailableDiameters) F(NumberOfAvailableDiameters) F(AirCleanerExponent) \
    F(AirCleanerKnownSP) F(AirCleanerKnownDensityFactor) F(AirCleanerKnownAirflow) F(AirCleanerKnownHumidityRatio) \
    F(AirCleanerFixTandW) F(AirCleanerSPfixed) F(KeptDeviceDesign) F(KeptSwitches) F(FanManufacturer) F(FanType) \
    F(FanModel) F(FanDescription) F(FanTableQ) F(FanTableOutletVelocity) F(FanTableSP) F(FanTableRPM) \
    F(FanTableBHP) F(UseFanCoefficients) F(FanInletCondition) F(FanOutletCondition) F(FanElbowHasVanes) \
    F(FanInletElbowTurn) F(FanOutletElbowTurn) F(DuctTypeNames) F(RoughnessNames) F(RoughnessValues) F(VtProcess) \
    F(VtSubset) F(VtLow) F(VtHigh) F(AltCity) F(AltState) F(AltCountry) F(AltFeet) F(OutputVariableNames) \
    F(OutputTableRowText) F(MaterialsListText) F(MaterialKeys) F(ProjectInfo) F(RecentFiles) F(HelpText) \
    F(HelpTitle) F(HelpTopicIndex) F(HelpScreenNumber) F(HelpScreenCaption) F(InputWarningText) F(NavigationDone) \
    F(AcceptImported) F(SIUnits) F(MoreDecimalsForSmallSI) F(ShowStandardAir) F(UseMeasuredValues) \
    F(AutomaticDuctSizing) F(UseDampers) F(UseVerySmallDiameters) F(GaugeReducesDiameter) F(JunctionMethodOwn) \
    F(SPAffectsDensity) F(SPendForDensity) F(TargetVelocityChangesWithDensity) F(SetAirflowsAtFanLevel) \
    F(ComputeFcorrNow) F(MaximizeAllForms) F(StartWithSchematic) F(UnloadScreenOnSwitch) F(ReportInProgress) \
    F(HideColumns0) F(HideColumns1) F(HideColumns2) F(HideColumns3) F(HideColumns4) F(HideColumnsGroup6) \
    F(ShowGettingStarted) F(DefaultGauge) F(PlenumShape) F(CurrentId) F(RootId) F(LastMainId) F(CurrentFileName) \
    F(DiameterListFileName) F(CurrentDiameterFileText) F(LastSavedDate) F(ImportedMeasFileName) \
    F(ImportedMeasFilePath) F(ExportMeasFileName) F(TmMeasImportFileName) F(TmMeasExportFileName) \
    F(FanTableFileName) F(ProgramFolder) F(ErrorLocation) F(CurrentMainScreenName) F(MeasImportFlagA) F(FileSaved) \
    F(SchematicDisplayCode) F(PlenumStartId) F(PlenumEndId) F(DampersFrozen) F(ColourGrey) F(ColourOrange) \
    F(ReservedA1) F(ReservedG1) F(ReservedO1) F(ReservedB2) F(ReservedC4) F(CountIteration) F(ComputePasses) \
    F(ComputeSettled) F(ReservedSettingsFlag) F(OutputTableToShow) F(ResultsAreFinal)

namespace tml::testing {

namespace store_difference_detail {

// Equality for a type without an overload of its own; T must have an operator==.
template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}
// A Single comes here and not to the template, since of two equally good matches the compiler
// takes the one that is no template. SameSingle then decides what counts as equal, in place of ==.
// This overload stands above the Note templates because they find a built-in type's overloads only
// among those declared before them.
inline bool Same(Single a, Single b) { return SameSingle(a, b); }

// Words one value. Only the branch that fits T is compiled, so a type that can be neither streamed
// nor joined to a string still builds.
template <class T>
std::string Shown(const T& v) {
    if constexpr (std::is_arithmetic_v<T>) {
        std::ostringstream out;
        // Nine significant digits tell any two 32-bit floats apart. With the stream's default of
        // six, 0.1f and the next float above it would both print as 0.1 and the message would show
        // two equal values; here they are 0.100000001 and 0.100000009.
        out.precision(9);
        // The unary plus promotes a char-sized integer to int, so that 65 prints as 65 and not as
        // the letter A.
        out << +v;
        return out.str();
    } else if constexpr (std::is_same_v<T, std::string>) {
        // The quotes make an empty text, or a blank at its end, visible in the message.
        return "\"" + v + "\"";
    } else {
        // Records and lists are not worded: the message reads "Name: (value) / (value)", which
        // says that the member differs but not where inside it.
        return "(value)";
    }
}

// One member: "Name: a / b", or for an array "Name(i): a / b" for the first
// few indexes that differ and how many do.
template <class T>
void Note(std::vector<std::string>& out, const char* name, const T& a, const T& b) {
    // Equal members add nothing, so a list still empty at the end means that no listed member
    // differs.
    if (Same(a, b)) return;
    out.push_back(std::string(name) + ": " + Shown(a) + " / " + Shown(b));
}
// More specialised than the Note above, so an Arr comes here whatever its element type. The bounds
// are part of the type, so a and b have the same indexes.
template <class T, int Lo, int Hi>
void Note(std::vector<std::string>& out, const char* name, const Arr<T, Lo, Hi>& a, const Arr<T, Lo, Hi>& b) {
    // Settles equal arrays before anything is counted or worded.
    if (a == b) return;
    int differing = 0;
    std::string first;
    // Both bounds are included, and the index worded is the array's own rather than an offset from
    // Lo.
    for (int i = Lo; i <= Hi; ++i)
        if (!Same(a[i], b[i])) {
            // The count goes up before the test, so the first difference sees 1 and takes no
            // separator, while the second to the fourth begin with "; ". From the fifth on only
            // the count grows, which keeps the message short when a long array differs throughout.
            if (++differing <= 4)
                first += std::string(differing > 1 ? "; " : "") + name + "(" + std::to_string(i) + "): " + Shown(a[i]) +
                         " / " + Shown(b[i]);
        }
    // The number is the total and not the remainder: with 6 indexes differing, four are worded and
    // the text ends in "; ... 6 elements". The whole array is one entry of out, and so one line of
    // StoreDifferenceText.
    out.push_back(first + (differing > 4 ? "; ... " + std::to_string(differing) + " elements" : ""));
}
// A table is compared whole and reported by name alone, with neither the place nor the values.
template <class T, int R0, int R1, int C0, int C1>
void Note(std::vector<std::string>& out, const char* name, const Arr2<T, R0, R1, C0, C1>& a,
          const Arr2<T, R0, R1, C0, C1>& b) {
    if (!(a == b)) out.push_back(std::string(name) + " (a table)");
}
// Without this overload the general Note would take the array and add "(value) / (value)" to its
// name.
template <class T, int A1, int B1, int C1>
void Note(std::vector<std::string>& out, const char* name, const Arr3<T, A1, B1, C1>& a, const Arr3<T, A1, B1, C1>& b) {
    if (!(a == b)) out.push_back(std::string(name) + " (a table)");
}

}  // namespace store_difference_detail

// Every member of the store where a and b differ (values of a / values of b).
std::vector<std::string> StoreDifferences(const Store& a, const Store& b);

// The differences on one line each, for a failure message.
std::string StoreDifferenceText(const Store& a, const Store& b);

}  // namespace tml::testing
