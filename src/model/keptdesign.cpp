#include "model/keptdesign.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "model/store.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

constexpr int kDeviceSlots = 10;

// Each value a calibration replaces, paired with its kept copy: one list
// serves keeping and restoring, so neither can miss a value. The standard
// airflow is one: a hood whose basis is the measured velocity (a project
// opened with factors) computes with it as it stands.
// The values besides the hood's airflow, each with the part of the design
// a user gives it in (DesignGivenInModes): the airflow, its basis and the
// standard airflow have a rule of their own (engine/airflowbasis.h).
enum class DesignPart { EntryCoefficient, Size, Slots };
template <class Visit>
void DesignInputsOfDuct(int id, Visit&& visit) {
    visit(g.Fhood[id], &DuctDesign::Fhood, DesignPart::EntryCoefficient);
    visit(g.FixedSize[id], &DuctDesign::FixedSize, DesignPart::Size);
    visit(g.SlotComputedVariable[id], &DuctDesign::SlotComputedVariable, DesignPart::Slots);
    visit(g.Vslot[id], &DuctDesign::Vslot, DesignPart::Slots);
    visit(g.Lslot[id], &DuctDesign::Lslot, DesignPart::Slots);
    visit(g.Hslot[id], &DuctDesign::Hslot, DesignPart::Slots);
}

template <class Visit>
void PairDuctValues(int id, DuctDesign& d, Visit&& visit) {
    visit(g.Qinput[id], d.Qinput);
    visit(g.Qinputbasis[id], d.Qinputbasis);
    visit(g.Qdry[id], d.Qdry);
    DesignInputsOfDuct(id, [&](auto& live, auto member, DesignPart) { visit(live, d.*member); });
}

template <class Visit>
void DeviceValues(int n, Visit&& visit) {
    visit(g.AirCleanerKnownSP[n], &DeviceDesign::KnownSP);
    visit(g.AirCleanerKnownAirflow[n], &DeviceDesign::KnownAirflow);
    visit(g.AirCleanerKnownDensityFactor[n], &DeviceDesign::KnownDensityFactor);
    visit(g.AirCleanerKnownHumidityRatio[n], &DeviceDesign::KnownHumidityRatio);
}

template <class Visit>
void PairDeviceValues(int n, DeviceDesign& d, Visit&& visit) {
    DeviceValues(n, [&](auto& live, auto member) { visit(live, d.*member); });
}

constexpr auto kKeep = [](const auto& live, auto& kept) { kept = live; };
constexpr auto kRestore = [](auto& live, const auto& kept) { live = kept; };

// Each switch measured mode sets, paired with its kept copy and with the
// value the mode gives it.
template <class Visit>
void PairSwitches(DesignSwitches& d, Visit&& visit) {
    visit(g.AutomaticDuctSizing, d.AutomaticDuctSizing, kFalse);
    visit(g.UseDampers, d.UseDampers, kFalse);
    visit(g.SetAirflowsAtFanLevel, d.SetAirflowsAtFanLevel, kFalse);
    visit(g.SPAffectsDensity, d.SPAffectsDensity, kTrue);
}

// Puts back the switches the mode set, each only while it stands as the mode
// set it: one the user changed since is the user's.
bool RestoreDesignSwitches() {
    DesignSwitches& d = g.KeptSwitches;
    if (!d.kept) return false;
    PairSwitches(d, [](Flag& live, Flag kept, Flag modes) {
        if (live == modes) live = kept;
    });
    d = {};
    return true;
}

}  // namespace

void KeepDesignSwitches() {
    DesignSwitches& d = g.KeptSwitches;
    if (d.kept) return;
    PairSwitches(d, [](Flag live, Flag& kept, Flag) { kept = live; });
    d.kept = true;
}

void KeepDesignOfDuct(Int id) {
    DuctDesign& d = g.KeptDuctDesign[id];
    if (d.kept) return;
    PairDuctValues(id, d, kKeep);
    d.kept = true;
}

void KeepDesignOfSystem() {
    for (int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != kFalse) KeepDesignOfDuct(static_cast<Int>(id));
    // The slots a device holds: a free slot has no design to keep.
    for (int n = 1; n <= kDeviceSlots; ++n) {
        DeviceDesign& d = g.KeptDeviceDesign[n];
        if (d.kept || g.AirCleanerIdBySlot[n] == 0) continue;
        PairDeviceValues(n, d, kKeep);
        d.kept = true;
    }
}

namespace {

constexpr Int kBasisDryAirNtp = 0, kBasisMeasuredVelocity = 3;

// A hood end on the basis of a measured velocity, which the modes carry.
bool CarriedOnMeasuredVelocity(int id) {
    return g.IdInUse[id] != kFalse && FnIsBranchEntry(static_cast<Int>(id)) != kFalse &&
           g.Qinputbasis[id] == kBasisMeasuredVelocity;
}

// Such a hood showed its design in the modes as the standard airflow it
// keeps, of dry air at NTP (FnAirflowBasisOfId), and computed with it: the
// end of the modes gives it that design. Left on the basis of a measured
// velocity it showed "measured velocity" beside the airflow in the duct with
// no velocity read, refused an airflow typed for it, and had lost the basis
// picked for it in the modes as its label showed it.
void GiveDesignShownToHoodWithoutVelocity(int id) {
    if (!CarriedOnMeasuredVelocity(id) || FnHoodVelocityRead(static_cast<Int>(id))) return;
    g.Qinputbasis[id] = kBasisDryAirNtp;
    g.Qinput[id] = g.Qdry[id];
}

void RestoreAirState(int id, DuctDesign& d) {
    g.Tdb[id] = d.Tdb;
    g.H2O[id] = d.H2O;
    d.airKept = false;
    d.Tdb = d.H2O = 0;
}

}  // namespace

bool FnHoodAirIsMeasured(Int id) {
    if (g.UseMeasuredValues == kFalse && g.ComputeFcorrNow == kFalse) return false;
    return id >= 1 && id <= kMaxDuctId && g.IdInUse[id] != kFalse && FnIsBranchEntry(id) != kFalse &&
           (g.MeasTdb[id] != 0 || g.MeasHumRat[id] != 0);
}

void UseMeasuredAirStateOfHoods() {
    if (g.UseMeasuredValues == kFalse && g.ComputeFcorrNow == kFalse) return;
    for (int id = 1; id <= kMaxDuctId; ++id) {
        DuctDesign& d = g.KeptDuctDesign[id];
        if (!FnHoodAirIsMeasured(static_cast<Int>(id))) {
            if (d.airKept) RestoreAirState(id, d);
            continue;
        }
        if (!d.airKept) {
            d.Tdb = g.Tdb[id];
            d.H2O = g.H2O[id];
            d.airKept = true;
        }
        g.Tdb[id] = g.MeasTdb[id] != 0 ? g.MeasTdb[id] : d.Tdb;
        g.H2O[id] = g.MeasHumRat[id] != 0 ? g.MeasHumRat[id] : d.H2O;
    }
}

bool RestoreDesignOutOfMeasuredMode() {
    if (g.UseMeasuredValues != kFalse || g.ComputeFcorrNow != kFalse) return false;
    bool restored = RestoreDesignSwitches();
    // Every recompute outside the modes asks: most find nothing kept, a
    // block compare.
    if (g.KeptDuctDesign.all_bytes_zero() && g.KeptDeviceDesign.all_bytes_zero()) return restored;
    for (int id = 1; id <= kMaxDuctId; ++id) {
        DuctDesign& d = g.KeptDuctDesign[id];
        if (d.airKept) {
            RestoreAirState(id, d);
            restored = true;
        }
        if (!d.kept) continue;
        PairDuctValues(id, d, kRestore);
        GiveDesignShownToHoodWithoutVelocity(id);
        d = {};
        restored = true;
    }
    for (int n = 1; n <= kDeviceSlots; ++n) {
        DeviceDesign& d = g.KeptDeviceDesign[n];
        if (!d.kept) continue;
        PairDeviceValues(n, d, kRestore);
        d = {};
        restored = true;
    }
    return restored;
}

bool FnMeasuredModeKeepsDesignOf(Int id) {
    return g.UseMeasuredValues != kFalse && g.ComputeFcorrNow == kFalse && id >= 1 && id <= kMaxDuctId &&
           CarriedOnMeasuredVelocity(id);
}

void KeepDesignOfHoodsCarriedOnMeasuredVelocity() {
    if (g.UseMeasuredValues == kFalse || g.ComputeFcorrNow != kFalse) return;
    for (int id = 1; id <= kMaxDuctId; ++id)
        if (CarriedOnMeasuredVelocity(id)) KeepDesignOfDuct(static_cast<Int>(id));
}

void GiveBackDesignOfDuct(Int id) {
    if (id < 1 || id > kMaxDuctId) return;
    DuctDesign& d = g.KeptDuctDesign[id];
    if (d.airKept) RestoreAirState(id, d);
    if (!d.kept) return;
    PairDuctValues(id, d, kRestore);
    d = {};
}

void GiveBackDesignOfDeviceSlot(int slot) {
    if (slot < 1 || slot > kDeviceSlots) return;
    DeviceDesign& d = g.KeptDeviceDesign[slot];
    if (!d.kept) return;
    PairDeviceValues(slot, d, kRestore);
    d = {};
}

void PutBackKeptDesign() {
    for (int id = 1; id <= kMaxDuctId; ++id) {
        DuctDesign& d = g.KeptDuctDesign[id];
        if (d.kept) PairDuctValues(id, d, kRestore);
    }
    for (int n = 1; n <= kDeviceSlots; ++n) {
        DeviceDesign& d = g.KeptDeviceDesign[n];
        if (d.kept) PairDeviceValues(n, d, kRestore);
    }
}

namespace {

bool SameValue(Single a, Single b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameValue(Int a, Int b) { return a == b; }

std::string NothingStored(const std::string& what) {
    return what.empty() ? "Nothing was stored." : "Nothing was stored: " + what + " stays as it was.";
}

std::string EntryCoefficientText(Single fhood) {
    // The coefficient as the screens show it: Fhood holds 1 + it.
    std::string fh = FnFormatValue(fhood > 1 ? fhood - 1 : 0.0f, 6);
    fh.erase(0, fh.find_first_not_of(' '));
    return fh;
}

// held: the entry coefficient the modes hold for the duct.
std::string WrittenOverText(Int id, DesignPart part, Single held, const std::string& what) {
    const std::string duct = (FnIsBranchEntry(id) != 0 ? "hood " : "duct ") + std::to_string(id);
    switch (part) {
    case DesignPart::EntryCoefficient:
        return "While measured values are used, the entry coefficient of " + duct +
               " is the one its measured static pressure gives (" + EntryCoefficientText(held) + "). " +
               NothingStored(what) + " Change the static pressure of " + duct +
               " on the measured values screen, or stop using measured values to change its design coefficient.";
    case DesignPart::Size:
        return "While measured values are used, " + duct + " keeps the size it was built with, fixed. " +
               NothingStored(what) + " Stop using measured values to let the design size " + duct + " again.";
    case DesignPart::Slots:
        return "While measured values are used, the slots of " + duct +
               " are taken into the entry coefficient its measurements give. " + NothingStored(what) +
               " Stop using measured values to change the slots of " + duct + ".";
    }
    return "";
}

std::string DeviceWrittenOverText(int slot, const std::string& what) {
    const Int id = g.AirCleanerIdBySlot[slot];
    return "While measured values are used, the known operating point of device " + std::to_string(id) +
           " is the one its measured end static pressure gives. " + NothingStored(what) +
           " Change that reading on the measured values screen, or stop using measured values to change the "
           "design point of device " + std::to_string(id) + ".";
}

// The note under way, which a frozen flag given reports to.
DesignGivenInModes* gGivenUnderWay = nullptr;

bool DesignKeptInModes() {
    return (g.UseMeasuredValues != kFalse || g.ComputeFcorrNow != kFalse) &&
           !(g.KeptDuctDesign.all_bytes_zero() && g.KeptDeviceDesign.all_bytes_zero());
}

}  // namespace

DesignGivenInModes::DesignGivenInModes(Int id) : outer_(gGivenUnderWay) {
    gGivenUnderWay = this;
    if (!DesignKeptInModes()) return;
    const auto note = [this](Int duct) {
        if (!g.KeptDuctDesign[duct].kept) return;
        Duct d{duct, {}, g.Dia[duct], g.Width[duct]};
        DesignInputsOfDuct(duct, [&d](const auto& live, auto member, DesignPart) { d.live.*member = live; });
        ducts_.push_back(d);
    };
    if (id >= 1 && id <= kMaxDuctId) {
        note(id);
        return;
    }
    for (int duct = 1; duct <= kMaxDuctId; ++duct) note(static_cast<Int>(duct));
    for (int n = 1; n <= kDeviceSlots; ++n) {
        if (!g.KeptDeviceDesign[n].kept) continue;
        Device d{n, {}};
        PairDeviceValues(n, d.live, kKeep);
        devices_.push_back(d);
    }
}

DesignGivenInModes::~DesignGivenInModes() { gGivenUnderWay = outer_; }

void DesignGivenInModes::NoteFixedSizeGiven(Int id) { fixedSizeGiven_.push_back(id); }

void DesignGivenInModes::NoteDesignOfMasterTaken(Int clone) { designOfMasterTaken_.push_back(clone); }

namespace {

// The design values a clone takes from its master (TakeDesignOfMaster).
template <class Member>
bool IsDesignTakenFromMaster(Member member) {
    if constexpr (std::is_same_v<Member, Single DuctDesign::*>)
        return member == &DuctDesign::Fhood || member == &DuctDesign::Vslot;
    else
        return false;
}

}  // namespace

std::string DesignGivenInModes::Refusal(const std::string& what) const {
    // A command that ended the modes (the measured values no longer used)
    // has put their design back: that is the design, nothing was given over
    // what they held.
    if (!DesignKeptInModes()) return "";
    for (const Duct& d : ducts_) {
        const DuctDesign& kept = g.KeptDuctDesign[d.id];
        // A design given back (the duct taken out of use) is held no more.
        if (!kept.kept) continue;
        const bool fromMaster = std::find(designOfMasterTaken_.begin(), designOfMasterTaken_.end(), d.id) !=
                                designOfMasterTaken_.end();
        std::string why;
        DesignInputsOfDuct(d.id, [&](const auto& live, auto member, DesignPart part) {
            if (fromMaster && IsDesignTakenFromMaster(member)) return;
            // Given where the modes hold a value of their own, not the design's.
            if (why.empty() && !SameValue(live, d.live.*member) && !SameValue(d.live.*member, kept.*member))
                why = WrittenOverText(d.id, part, d.live.Fhood, what);
        });
        if (!why.empty()) return why;
    }
    for (const Device& d : devices_) {
        const DeviceDesign& kept = g.KeptDeviceDesign[d.slot];
        // A slot's design given back (the slot let go) is held no more.
        if (!kept.kept) continue;
        bool writtenOver = false;
        DeviceValues(d.slot, [&](const auto& live, auto member) {
            writtenOver = writtenOver || (!SameValue(live, d.live.*member) && !SameValue(d.live.*member, kept.*member));
        });
        if (writtenOver) return DeviceWrittenOverText(d.slot, what);
    }
    return "";
}

std::string DesignGivenInModes::Take(const std::string& what) {
    std::string refused = Refusal(what);
    if (!refused.empty()) return refused;
    // Nothing is kept for modes the command ended.
    if (!DesignKeptInModes()) return "";
    for (const Duct& d : ducts_) {
        DuctDesign& kept = g.KeptDuctDesign[d.id];
        if (!kept.kept) continue;
        const bool flagGiven =
            std::find(fixedSizeGiven_.begin(), fixedSizeGiven_.end(), d.id) != fixedSizeGiven_.end();
        const bool fromMaster = std::find(designOfMasterTaken_.begin(), designOfMasterTaken_.end(), d.id) !=
                                designOfMasterTaken_.end();
        DesignInputsOfDuct(d.id, [&](const auto& live, auto member, DesignPart part) {
            // The design took the master's design, not the value the modes show.
            if (fromMaster && IsDesignTakenFromMaster(member)) return;
            if (!SameValue(live, d.live.*member) || (part == DesignPart::Size && flagGiven)) kept.*member = live;
        });
        // A size given is fixed, as outside the modes.
        const bool sizeGiven = !SameValue(g.Dia[d.id], d.dia) || !SameValue(g.Width[d.id], d.width);
        if (sizeGiven && g.FixedSize[d.id] != kFalse) kept.FixedSize = g.FixedSize[d.id];
    }
    for (const Device& d : devices_) {
        DeviceDesign& kept = g.KeptDeviceDesign[d.slot];
        if (!kept.kept) continue;
        DeviceValues(d.slot, [&](const auto& live, auto member) {
            if (!SameValue(live, d.live.*member)) kept.*member = live;
        });
    }
    if (outer_) outer_->TakenWithin(*this);
    return "";
}

void DesignGivenInModes::LeaveOutOfDesign() const {
    if (outer_) outer_->TakenWithin(*this);
}

void DesignGivenInModes::TakenWithin(const DesignGivenInModes& inner) {
    for (Duct& d : ducts_)
        for (const Duct& taken : inner.ducts_)
            if (taken.id == d.id)
                DesignInputsOfDuct(d.id, [&](const auto& live, auto member, DesignPart) {
                    if (!SameValue(live, taken.live.*member)) d.live.*member = live;
                });
    for (Device& d : devices_)
        for (const Device& taken : inner.devices_)
            if (taken.slot == d.slot)
                DeviceValues(d.slot, [&](const auto& live, auto member) {
                    if (!SameValue(live, taken.live.*member)) d.live.*member = live;
                });
}

void DesignGivenInModes::PutBack() const {
    for (const Duct& d : ducts_)
        DesignInputsOfDuct(d.id, [&d](auto& live, auto member, DesignPart) { live = d.live.*member; });
    for (const Device& d : devices_)
        DeviceValues(d.slot, [&d](auto& live, auto member) { live = d.live.*member; });
}

void GiveFixedSize(Int id, Flag fixed) {
    g.FixedSize[id] = fixed;
    if (gGivenUnderWay) gGivenUnderWay->NoteFixedSizeGiven(id);
}

std::string FnGiveDesign(const std::function<void()>& give, const std::string& what) {
    // Nothing of a command refused is kept, whatever else it wrote.
    const std::unique_ptr<Store> before = DesignKeptInModes() ? SnapshotStore() : nullptr;
    DesignGivenInModes given;
    give();
    std::string refused = given.Take(what);
    if (!refused.empty() && before) RestoreStore(*before);
    return refused;
}

void TakeDesignOfMaster(Int clone, Int master) {
    DuctDesign& kept = g.KeptDuctDesign[clone];
    if (!kept.kept) return;
    const DuctDesign& masters = g.KeptDuctDesign[master];
    kept.Fhood = masters.kept ? masters.Fhood : g.Fhood[master];
    kept.Vslot = masters.kept ? masters.Vslot : g.Vslot[master];
    if (gGivenUnderWay) gGivenUnderWay->NoteDesignOfMasterTaken(clone);
}

void ForgetKeptDesign() {
    g.KeptDuctDesign.fill({});
    g.KeptDeviceDesign.fill({});
    g.KeptSwitches = {};
    g.LeftOutOfDerivation.clear();
}

}  // namespace tml
