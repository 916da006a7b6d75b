#include "files/projectfile.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/aircleaners.h"
#include "engine/airflowbasis.h"
#include "engine/density.h"
#include "engine/fanmatch.h"
#include "engine/fantables.h"
#include "engine/hoods.h"
#include "engine/lossratios.h"
#include "engine/measured.h"
#include "engine/prepare.h"
#include "engine/psychro.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "engine/transitions.h"
#include "files/diameterlist.h"
#include "files/fileoperation.h"
#include "files/recent.h"
#include "files/safewrite.h"
#include "files/savedproject.h"
#include "model/elbows.h"
#include "model/errors.h"
#include "model/keptdesign.h"
#include "model/layout.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/variables.h"

namespace tml {

namespace {

// Thresholds of the layouts of older files; a file newer than a threshold
// has the newer layout. Compared as floats, as the version item is one.
constexpr Single kRelHumInPercentBelow = 7.0f;
constexpr Single kDeviceCountGivesLines = 7.49f;
constexpr Single kNoInputAirflowBelow = 7.51f;
constexpr Single kOldSlotLineBelow = 7.52f;
constexpr Single kNoHoodEstimateLines = 7.61f;
constexpr Single kMiscCoefficientWasCorrectionBelow = 7.63f;
constexpr Single kNoMastersLines = 7.89f;
constexpr Single kRecordsOf33Lines = 7.9301f;
constexpr Single kLine34Unused = 7.9407f;
constexpr Single kOneLineProjectInfo = 7.945f;
constexpr Single kDeviceSPfixedIgnored = 8.003f;

constexpr int kMaxAirCleanerSlots = 10;
constexpr Int kRootId = 1000;  // the root at the discharge end, never in use itself

// ---- Items that index the model ----

// The leading ID of a record line. Read from a file it is checked before it
// indexes anything: a duct ID runs from 1 to 1001.
void LineId(ItemFile& file, Int& id) {
    file.Item(id);
    if (!file.saveFlag && (id < 1 || id > kMaxDuctId))
        file.reader().Damaged("a duct record names ID " + std::to_string(id) + " (duct IDs run from 1 to 1001)");
}

// The leading ID of a record line after the one that opens the record (on
// line `opened`). The program repeats the record's ID on every line: a line
// that names another duct is damage, whose values would land in that duct
// and leave the record's own duct without them.
void SameLineId(ItemFile& file, Int& id, int opened) {
    if (file.saveFlag) {
        file.Item(id);
        return;
    }
    Int named = 0;
    LineId(file, named);
    if (named != id)
        file.reader().Damaged("a line of duct " + std::to_string(named) + " stands in the record of duct " +
                              std::to_string(id) + " (line " + std::to_string(opened) + ")");
}

// An item naming another duct, 0 for none (links, clone masters, the last
// main duct): read from a file it must lie in 0..1001.
void IdItem(ItemFile& file, Int& id, const char* what) {
    file.Item(id);
    if (!file.saveFlag && (id < 0 || id > kMaxDuctId))
        file.reader().Damaged(std::string(what) + " names ID " + std::to_string(id) +
                              " (duct IDs run from 1 to 1001)");
}

void Zeros(ItemFile& file, int n) {
    for (int i = 0; i < n; ++i) file.Zero();
}

void ZeroSingles(ItemFile& file, int n) {
    for (int i = 0; i < n; ++i) file.ZeroSingle();
}

// ---- Rules of reading ----
// What a line's reading makes of a value it read. The design a derivation
// of correction factors replaced, which the lines reserved for measured data
// keep (WriteReadKeptDesignLines), stands for values of other lines and is
// read by their rules: read as it stood, a value its own line makes sound
// came back as it stood when the modes ended, and the file saved then gave
// another project at its next open (a hood's entry coefficient -1 there,
// 0 when read from "Fh=": 3,002.9 cfm against 1,040.4).

void SetNegativeToZero(Single& value) {
    if (value < 0) value = 0;
}
void SetNegativeToZero(Int& value) {
    if (value < 0) value = 0;
}
// Line "c": the dampers are used or not, whatever number says so.
void ReadUseDampers(Int& useDampers) {
    if (useDampers != 0) useDampers = kTrue;
}
// Line "Fh=": a hood entry coefficient below 0 is none.
void ReadHoodEntryCoefficient(Single& fhood) { SetNegativeToZero(fhood); }

// Items a project file keeps the design in where every writer of other
// versions writes zeros, and every reader of them drops (see
// WriteReadKeptDesignLines): carried false, they are those zeros.
class KeptDesignItems {
public:
    KeptDesignItems(ItemFile& file, bool carried) : file_(file), carried_(carried) {}

    // A flag that says whether the items after it hold values: items of a
    // value not kept are written as the zeros every writer writes. derived:
    // the recompute writes the item (see ItemFile::Derived).
    void Flag(bool& kept, bool derived) {
        if (!carried_) {
            file_.Zero();
            kept = false;
            return;
        }
        Int flag = kept ? kTrue : kFalse;
        file_.Derived(flag, derived);
        kept = flag != 0;
    }
    // A kept value, read by readAsItsLine, the rule of the line whose value
    // it stands for, where that line has one.
    template <class Value>
    void Item(Value& value, bool kept, bool derived, void (*readAsItsLine)(Value&) = nullptr) {
        if (carried_ && (kept || !file_.saveFlag)) {
            file_.Derived(value, derived);
            if (!file_.saveFlag && readAsItsLine != nullptr) readAsItsLine(value);
        } else if constexpr (std::is_same_v<Value, Int>) {
            file_.Zero();
        } else {
            file_.ZeroSingle();
        }
    }
    void Zeros(int n) { tml::Zeros(file_, n); }

private:
    ItemFile& file_;
    const bool carried_;
};

// Elbow counts whose sum or turning angles do not fit a 16-bit Integer: no
// entry stores them (the system cannot be computed with them), and every
// computation of the duct would overflow adding them up.
void CheckElbowCountsAddUp(ItemFile& file, Int id) {
    try {
        FnElbowCount(id);
        FnEquivalent90Elbows(id);
    } catch (const RuntimeError&) {
        file.reader().Damaged("the elbow counts of duct " + std::to_string(id) +
                              " add up to more than a whole number holds (32767 elbows or degrees)");
    }
}

// ---- What the recompute writes ----
// An item is derived where the recompute (with the tree's numbering and
// drawing, as Open runs them) writes it over whatever the item held: a
// change of it cannot last, and two projects that differ in it alone are
// one. Everything else is the user's, a value the recompute only reads (a
// reading, a device's measured end pressure, a correction factor) included.

// While correction factors are derived from measured values, only the ducts
// with a measured end pressure are computed: the others keep what they hold
// but for the airflows they carry. The factors themselves, and the devices'
// known points, are written by the derivation the user asks for, not by the
// recompute.
bool DerivingCorrections() { return g.ComputeFcorrNow != 0; }
bool Recomputed(Int id) { return !FnSkippedForCorrectionFactors(id); }
bool IsDevice(Int id) { return id > 0 && g.AirCleanerNo[id] > 0; }
// Computed as a duct (the fan and the devices have computations of their own).
bool ComputedAsDuct(Int id) { return id != kFanId && !IsDevice(id) && Recomputed(id); }
// A device's duct losses are cleared where the duct after it is computed.
bool DeviceClearedByItsOutlet(Int id) { return IsDevice(id) && ComputedAsDuct(g.DownId[id]); }
// Computed as a duct, or a device whose outlet clears its duct losses.
bool DuctLossesWritten(Int id) { return ComputedAsDuct(id) || DeviceClearedByItsOutlet(id); }
// The fan and the duct after it take the air of the duct into the fan where
// either end of the fan is computed as a duct.
bool HandedOverAtFan(Int id) {
    return (id == kFanId || id == kFanOutletId) && (ComputedAsDuct(kFanInletId) || ComputedAsDuct(kFanOutletId));
}
// After the fan the pressures are worked back from the discharge end.
bool AfterTheFan(Int id) { return id != kFanId && FnIsUpstreamOf(kFanId, id) != 0; }
// Where the static pressure acts on the density, every refresh of a duct's
// density works out its velocity pressure anew, computed or not: on a duct
// with a static pressure, after the fan one with a junction pressure too.
bool DensityRefreshWritesVelocityPressure(Int id) {
    return g.SPAffectsDensity == kTrue && g.DuctSP[id] != 0 && (!AfterTheFan(id) || g.SPJ[id] != 0);
}

// The state of the air as the user gives it: the dry bulb and the humidity
// ratio, into which a relative humidity (or a wet bulb, dew point or
// enthalpy) is turned when it is typed; the rest follows from these. A duct fed by others takes the air they mix,
// unless it is an air-cleaning device whose own temperature and humidity are
// entered; the defaults row is given as a hood end is.
struct AirGiven {
    bool tdb = true, h2o = true, relHum = false;
};
AirGiven GivenAir(Int id) {
    const Int slot = id > 0 ? g.AirCleanerNo[id] : Int{0};
    const bool fixedByDevice = slot > 0 && slot <= kMaxAirCleanerSlots && g.AirCleanerFixTandW[slot] != 0;
    if (id > 0 && !fixedByDevice && FnHasUpstream(id) != 0) return {false, false, false};
    AirGiven given{true, true, false};
    // Modelling the installed system, a hood end whose air was measured
    // computes with the measured air (UseMeasuredAirStateOfHoods).
    const bool measuredModes = g.UseMeasuredValues != 0 || DerivingCorrections();
    if (id > 0 && measuredModes && FnIsBranchEntry(id) != 0 && (g.MeasTdb[id] != 0 || g.MeasHumRat[id] != 0)) {
        if (g.MeasTdb[id] != 0) given.tdb = false;
        if (g.MeasHumRat[id] != 0) given.h2o = false;
    }
    // A hood end given no airflow takes the default airflow, and the
    // default air with it.
    if (id > 0 && FnHasUpstream(id) == 0 && !DerivingCorrections() && g.Qinput[id] == 0 &&
        g.Qinputbasis[id] != kBasisMeasuredVelocity) {
        given.tdb = false;
        given.h2o = false;
    }
    return given;
}


// Whether the file keeps the design that deriving correction factors wrote
// over, in the items of the lines every version reserves for measured data
// (see WriteReadKeptDesignLines): a file of this program's version, saved
// in measured mode or while factors are derived. A file of another version
// holds there what its writer put there, whose meaning this program cannot
// know: an older writer wrote zeros, a newer one may keep measured data
// there; every version's reader drops them, and so does this one. Outside
// both modes this program writes the zeros the other versions write (the
// design is back and nothing is kept), and a file holding values there all
// the same opens with them dropped, its design the one its own lines hold.
bool FileKeepsDesign() {
    return g.FileVersionRead == kProjectFileVersion && (g.UseMeasuredValues != 0 || DerivingCorrections());
}

// While a save writes the records of the ducts: what each duct left out of
// a derivation keeps (the store's LeftOutOfDerivation), by duct ID, found
// once for the save; nullptr where no save is under way or nothing is kept.
// A derivation leaves hundreds of ducts of a large system out.
const LeftOutDuct* const* keptByDuctOfTheSave = nullptr;

std::function<std::string()>& SavingClock() {
    static auto* clock = new std::function<std::string()>();  // lives for the whole run
    return *clock;
}

// "month-day-year  hours:minutes:seconds" of the moment of saving.
std::string CurrentDateStamp() {
    if (SavingClock()) return SavingClock()();
    std::time_t now = std::time(nullptr);
    std::tm* t = std::localtime(&now);
    if (t == nullptr) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d  %02d:%02d:%02d", t->tm_mon + 1, t->tm_mday,
                  t->tm_year + 1900, t->tm_hour, t->tm_min, t->tm_sec);
    return text;
}

// ---- Air-cleaner lines ----

// The slots whose devices the file lists, in slot order: those of the
// devices in use as the list of devices has them. A slot left to a duct no
// longer a device is no device of the project.
std::vector<int> SlotsOfDevicesListed() {
    std::vector<int> slots;
    for (int i = 1; i <= kMaxAirCleanerSlots; ++i) {
        const Int owner = g.AirCleanerIdBySlot[i];
        if (owner >= 1 && owner <= kMaxDuctId && g.IdInUse[owner] && g.AirCleanerPlace[owner] != 0) slots.push_back(i);
    }
    return slots;
}

struct AirCleanerLine {
    Int position = 0;
    Int id = 0;
    Single knownSP = 0, knownAirflow = 0;
    Int fixTandW = 0;
    Single exponent = 0, knownDensityFactor = 0, knownHumidityRatio = 0, spFixed = 0;
};

// withPosition false: the caller has taken the line's first item.
// The known point is the user's: the recompute only fills in a missing
// airflow or density (the derivation of correction factors and the
// air-cleaner screen's measured mode set it, each as a command or a fill of
// its own). A line that names no device holds no value the reader takes.
void WriteReadAirCleanerLine(ItemFile& file, AirCleanerLine& line, bool withPosition = true) {
    const auto unread = [&file, &line] {
        if (file.saveFlag && line.id == 0) file.writer().LastItemFixed();
    };
    if (withPosition) {
        file.Item(line.position);
        if (file.saveFlag) file.writer().LastItemFixed();  // the line's place, not a value
    }
    file.Item(line.id);
    file.Item(line.knownSP);
    unread();
    file.Item(line.knownAirflow);
    unread();
    file.Item(line.fixTandW);
    unread();
    file.Item(line.exponent);
    unread();
    file.Item(line.knownDensityFactor);
    unread();
    file.Item(line.knownHumidityRatio);
    unread();
    file.Item(line.spFixed);
    unread();
    file.Label("\\");
    file.Label("\\");
    file.EndLine();
}

// ---- The read ----

// The file holds no count of its records: it ends after the record of its
// highest duct. A file cut off between two records shows in what the
// records read name. Every project has the fan ducts 639, 640 and 641; and
// the ducts a duct's upstream links name have records of their own (the
// tree keeps no upstream link that its duct does not return), so a link to
// a duct above the last record read names a record cut off.
void CheckNoRecordIsCutOff(ItemFile& file, const std::vector<DuctRecordRead>& records) {
    Int last = 0;
    for (const auto& r : records) last = std::max(last, r.id);
    const std::string after =
        last == 0 ? "the file ends before its first duct record" : "the file ends after the record of duct " + std::to_string(last);
    for (Int fixed : {kFanInletId, kFanId, kFanOutletId})
        if (fixed > last) file.reader().EndsEarly(after + ", before the record of duct " + std::to_string(fixed));
    for (const auto& r : records) {
        for (Int upstream : {g.UPcoll[r.id], g.UPb1[r.id], g.UPb2[r.id]}) {
            if (upstream > last)
                file.reader().EndsEarly(after + ", before the record of duct " + std::to_string(upstream) +
                                        " that duct " + std::to_string(r.id) + " links to");
        }
    }
}

// The program writes the records of the ducts in use once each, in
// increasing ID order, and stops after the highest.
void CheckRecordOrder(ItemFile& file, const std::vector<DuctRecordRead>& records) {
    for (std::size_t k = 1; k < records.size(); ++k) {
        if (records[k].id <= records[k - 1].id)
            file.reader().DamagedOnLine(records[k].line, "the record of duct " + std::to_string(records[k].id) +
                                                             " follows that of duct " +
                                                             std::to_string(records[k - 1].id) +
                                                             " (records run in increasing ID order)");
    }
    if (!file.AtEnd()) {
        file.reader().Text();
        file.reader().Damaged("the file goes on after the record of duct " + std::to_string(records.back().id) +
                              ", the highest duct ID");
    }
}

// The links as the program writes them: a duct's downstream duct names it
// upstream, and the ducts it names upstream flow into it, each with a record
// of its own; only the root (1000) at the discharge end has none. A file
// whose links disagree would open with every duct upstream of the
// disagreement dropped, silently; it is refused with the links line of the
// first duct, in file order, that takes part in a disagreement, and the line
// of the other duct.
void CheckRecordsAgree(ItemFile& file, const std::vector<DuctRecordRead>& records) {
    // The links line of each duct with a record, 0 for none.
    std::vector<int> linksLine(std::size_t(kMaxDuctId) + 1, 0);
    for (const auto& r : records) linksLine[std::size_t(r.id)] = r.linksLine;
    const auto held = [&](Int id) { return id >= 1 && id <= kMaxDuctId && linksLine[std::size_t(id)] != 0; };
    const auto onLine = [&](Int id) { return " (line " + std::to_string(linksLine[std::size_t(id)]) + ")"; };
    const auto duct = [](Int id) { return "duct " + std::to_string(id); };
    const auto namesUpstream = [](Int down, Int up) {
        return g.UPcoll[down] == up || g.UPb1[down] == up || g.UPb2[down] == up;
    };
    const auto flowsInto = [&](Int id) {
        return g.DownId[id] == 0 ? duct(id) + " flows into no duct" : duct(id) + " flows into " + duct(g.DownId[id]);
    };

    // For each duct, the first record that names it upstream while it flows
    // elsewhere, and the first that flows into it unnamed.
    std::vector<Int> namedBy(std::size_t(kMaxDuctId) + 1, 0), flownIntoBy(std::size_t(kMaxDuctId) + 1, 0);
    for (const auto& r : records) {
        for (Int up : {g.UPcoll[r.id], g.UPb1[r.id], g.UPb2[r.id]})
            if (held(up) && g.DownId[up] != r.id && namedBy[std::size_t(up)] == 0) namedBy[std::size_t(up)] = r.id;
        const Int down = g.DownId[r.id];
        if (held(down) && !namesUpstream(down, r.id) && flownIntoBy[std::size_t(down)] == 0)
            flownIntoBy[std::size_t(down)] = r.id;
    }

    for (const auto& r : records) {
        const Int id = r.id;
        const auto refuse = [&](const std::string& what) { file.reader().DamagedOnLine(r.linksLine, what); };
        const Int ups[] = {g.UPcoll[id], g.UPb1[id], g.UPb2[id]};
        for (int k = 0; k < 3; ++k) {
            const Int up = ups[k];
            if (up == 0) continue;
            if (up == id) refuse(duct(id) + " names itself upstream");
            if ((k > 0 && ups[0] == up) || (k > 1 && ups[1] == up)) refuse(duct(id) + " names " + duct(up) + " upstream twice");
            if (!held(up)) refuse(duct(id) + " names " + duct(up) + " upstream, which has no record in the file");
            if (g.DownId[up] != id) refuse(duct(id) + " names " + duct(up) + " upstream, but " + flowsInto(up) + onLine(up));
        }
        const Int down = g.DownId[id];
        if (down == kRootId && g.UPcoll[kRootId] != id)
            refuse(duct(id) + " flows into the root (ID 1000), as " + duct(g.UPcoll[kRootId]) + " does" +
                   onLine(g.UPcoll[kRootId]));
        if (down != 0 && down != kRootId) {
            if (!held(down)) refuse(duct(id) + " flows into " + duct(down) + ", which has no record in the file");
            if (!namesUpstream(down, id))
                refuse(duct(id) + " flows into " + duct(down) + ", which does not name it upstream" + onLine(down));
        }
        if (const Int other = namedBy[std::size_t(id)]; other != 0)
            refuse(flowsInto(id) + ", but " + duct(other) + " names it upstream" + onLine(other));
        if (const Int other = flownIntoBy[std::size_t(id)]; other != 0)
            refuse(duct(id) + " does not name " + duct(other) + " upstream, which flows into it" + onLine(other));
    }
}

// What the links leave out of the tree that reaches the fan (a loop, ducts
// cut off from the fan together) the tree rebuild drops; a file the program
// writes holds no record of a duct it drops.
void CheckEveryRecordIsInUse(ItemFile& file, const std::vector<DuctRecordRead>& records) {
    for (const auto& r : records)
        if (g.IdInUse[r.id] == kFalse)
            file.reader().DamagedOnLine(r.linksLine, "the links of duct " + std::to_string(r.id) + " do not lead to the fan");
}

// The program lists a device only when its duct is in use, and so holds its
// record.
void CheckDevicesHaveRecords(ItemFile& file, const std::vector<DuctRecordRead>& records,
                             const std::vector<int>& deviceLines) {
    for (int slot = 1; slot < int(deviceLines.size()); ++slot) {
        const Int device = g.AirCleanerIdBySlot[slot];
        if (device == 0) continue;
        const bool held = std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.id == device; });
        if (!held)
            file.reader().DamagedOnLine(deviceLines[std::size_t(slot)], "an air-cleaning device names duct " +
                                                                        std::to_string(device) +
                                                                        ", which has no record in the file");
    }
}

// The program makes a device only of a duct that takes the air of a duct
// feeding it straight and runs straight into the duct after it, never of
// the fan or its inlet and outlet ducts, and lists each device once. A
// device line naming another duct would open as another project: the
// device named dropped silently with its known values, or the fan counted
// as a device.
void CheckDevicesAreDevices(ItemFile& file, const std::vector<int>& deviceLines) {
    for (int slot = 1; slot < int(deviceLines.size()); ++slot) {
        const Int id = g.AirCleanerIdBySlot[slot];
        const auto refuse = [&](const std::string& why) {
            file.reader().DamagedOnLine(deviceLines[std::size_t(slot)],
                                        "an air-cleaning device names duct " + std::to_string(id) + why);
        };
        if (id == kFanInletId || id == kFanId || id == kFanOutletId)
            refuse(": the fan and its inlet and outlet ducts (639, 640, 641) are never devices");
        for (int earlier = 1; earlier < slot; ++earlier)
            if (g.AirCleanerIdBySlot[earlier] == id)
                refuse(", which line " + std::to_string(deviceLines[std::size_t(earlier)]) + " names already");
        if (FnHasUpstream(id) == 0) refuse(", a hood end: no duct upstream of it feeds a device");
        if (g.UPcoll[g.DownId[id]] != id)
            refuse(", which enters duct " + std::to_string(g.DownId[id]) +
                   " as a branch: a device runs straight into the duct after it");
    }
}

// The general section counts the devices the device lines list: the
// program writes both from one list of the devices. A file of this layout
// whose count and lines disagree lost a device line's device, or holds one
// more than it counted (a line damaged from none into a duct); older
// layouts left a freed slot in its place, and are not held to it.
void CheckDeviceCount(ItemFile& file, int countLine, const std::vector<int>& deviceLines) {
    if (g.FileVersionRead < kProjectFileVersion) return;
    const int listed = int(deviceLines.size()) - 1;
    if (listed == g.NumberOfAirCleaners) return;
    const int counted = g.NumberOfAirCleaners;
    const std::string devices = counted == 0   ? "no air-cleaning device"
                                : counted == 1 ? "1 air-cleaning device"
                                               : std::to_string(counted) + " air-cleaning devices";
    file.reader().DamagedOnLine(countLine, "the file counts " + devices + ", but its device lines name " +
                                               (listed == 0 ? std::string("none") : std::to_string(listed)));
}

// A file saved while factors are derived by a version that kept no
// airflows the derivation started from: a hood the derivation gave the
// basis of a measured velocity starts, where it is read without one, from
// the standard airflow it was saved with, its design's. In a file of another
// version, which keeps none at all, so does every hood read without one:
// one given another basis while the derivation ran (800 cfm on "Qaltitude")
// opened with no airflow, which its save wrote as an airflow of 0, and the
// open of that save gave the hood the default basis.
void TakeStartAirflowsAsSaved(const std::vector<DuctRecordRead>& records) {
    if (!DerivingCorrections()) return;
    const bool startsKept = FileKeepsDesign();
    // The site's pressure of this file, for the airflows on "Qaltitude".
    if (!startsKept) ComputeUsableBarometricRatio();
    // A hood read with a velocity starts so too in a file that keeps none:
    // its velocity emptied, it has no other airflow of its design.
    for (const DuctRecordRead& r : records)
        if (FnIsBranchEntry(r.id) &&
            (!startsKept || (g.Qinputbasis[r.id] == kBasisMeasuredVelocity && !FnHoodVelocityRead(r.id))) &&
            g.QdryAtDerivationStart[r.id] == 0) {
            g.QdryAtDerivationStart[r.id] = g.Qdry[r.id];
            // Such a file's input airflow of a hood read without a velocity
            // is the airflow in the duct its standard airflow gave, whatever
            // basis it keeps; the design the derivation keeps is that
            // standard airflow on the hood's basis (800 cfm of dry air at
            // NTP shown on "Qaltitude", not the 959 in the duct read there).
            if (!startsKept && g.Qinputbasis[r.id] >= kBasisDryAirNtp && g.Qinputbasis[r.id] <= kBasisInDuct)
                g.Qinput[r.id] = FnInputAirflowOnBasis(r.id, g.Qinputbasis[r.id], g.Qdry[r.id]);
        }
}

// What ducts left out of a derivation keep (see WriteReadKeptDesignLines):
// the records of the file as read (their parts not yet known), each taken
// where the file's factors are derived and the duct, in this file's tree,
// keeps a record of as many values. Anything else is no record this
// program writes, and the file opens as it would without it.
// A record's values stand for values of its duct's lines, and are read as
// the open reads those: a save of a duct that holds what it keeps writes
// no record, its open records the duct's lines as read, and a value read
// otherwise came back, when a reading was emptied, as a value the save
// wrote and its open read otherwise (an entry coefficient of -1, which
// "Fh=" reads as none). While factors are derived, the open's slot step
// clears every duct's slot velocity and pressure.
void ReadRecordAsItsLines(LeftOutDuct& record) {
    const Int id = record.id;
    ForEachValueOfALeftOutRecord(record, [id](const Single& field, Single& value) {
        if (&field == &g.Fhood[id])
            ReadHoodEntryCoefficient(value);
        else if (&field == &g.Vslot[id] || &field == &g.SPslot[id])
            value = 0;
    });
}

void TakeWhatLeftOutDuctsKeep() {
    std::erase_if(g.LeftOutOfDerivation, [](LeftOutDuct& d) {
        const LeftOutDuctKeeps keeps = FnWhatALeftOutDuctKeeps(d.id);
        if (keeps.parts == 0 || d.values.size() != FnValuesALeftOutDuctKeeps(d.id, keeps.parts)) return true;
        d.parts = keeps.parts;
        ReadRecordAsItsLines(d);
        return false;
    });
}

void ReadProjectFile(const std::string& path) {
    ItemFile file = ItemFile::ForReading(ReadWholeFile(path));

    // Per-duct values of the system open before must not show through in
    // the one being read: a field that this file (or its older layout) does
    // not carry starts empty, as in a new system.
    ClearProjectDucts();

    Int maxId = 0;
    WriteReadFileHeader(file, g.FileVersionRead, maxId);
    if (maxId > kMaxDuctId) Beep();
    WriteReadProjectInfo(file);
    int deviceCountLine = 0;
    WriteReadGeneralSection(file, &deviceCountLine);
    std::vector<int> deviceLines;
    DeviceLineOutOfPlace outOfPlace;
    WriteReadAirCleanerSection(file, &deviceLines, &outOfPlace);

    Int id = 0, count = 0;
    std::vector<DuctRecordRead> records;
    WriteReadDuctRecords(file, id, count, &records, KeptDesignInFile::Carried);
    // The fan chain 639 -> 640 -> 641 is fixed: the tree sets its links
    // whatever the file holds, so they are set before the links are judged.
    g.UPcoll[kFanId] = kFanInletId;
    g.DownId[kFanInletId] = kFanId;
    g.UPcoll[kFanOutletId] = kFanId;
    g.DownId[kFanId] = kFanOutletId;
    // The root has no record: its upstream link is the duct that flows into
    // it, the last duct after the fan. Without it the tree would drop that
    // duct, and the project would lose a duct at every save and open.
    g.UPcoll[kRootId] = 0;
    for (const auto& r : records)
        if (g.DownId[r.id] == kRootId && g.UPcoll[kRootId] == 0) g.UPcoll[kRootId] = r.id;
    CheckNoRecordIsCutOff(file, records);
    CheckRecordOrder(file, records);
    CheckDevicesHaveRecords(file, records, deviceLines);
    CheckRecordsAgree(file, records);

    // The slot step asks whether a duct is a hood end, which needs the tree
    // of this file, not the in-use flags of the system open before.
    RebuildIdGraph();
    TakeStartAirflowsAsSaved(records);
    CheckEveryRecordIsInUse(file, records);
    CheckDevicesAreDevices(file, deviceLines);
    if (outOfPlace.line != 0) file.reader().DamagedOnLine(outOfPlace.line, outOfPlace.what);
    CheckDeviceCount(file, deviceCountLine, deviceLines);
    // The devices as the tree of this file has them; a device keeps no
    // length, roughness or elbow coefficient (an older file may hold some),
    // which the layout would otherwise draw before the recompute clears them.
    MakeListOfAirCleaners();
    if (!g.LeftOutOfDerivation.empty()) TakeWhatLeftOutDuctsKeep();
    for (const auto& r : records) ComputeSlotVelocityAndSP(r.id);
    // A pass of the recompute reads the actual airflows and velocity
    // pressures the pass before it left (a device works out its loss and
    // its air from its actual airflow; the observed ratios take both), and
    // the file keeps none of them: formed again from the final airflows and
    // the air it keeps, the recompute goes on from where the saved one
    // ended, so the project reopens with the results it was saved with. A
    // duct with no density (a file that kept none) starts without, as in a
    // program just started.
    for (const auto& r : records)
        if (g.DenF[r.id] > 0) ComputeActualFlowAtFinalAirflow(r.id);
}

// Writes the file for the model as it stands into file, with the writer's
// side effects on the model.
void WriteProjectFile(ItemFile& file) {
    // A duct's record takes about 1.5 kB.
    file.writer().Reserve(16384 + 1536 * std::size_t(std::max<Int>(g.NumberOfIdsInUse, 0)));
    // The devices as the tree has them now: the general section writes their
    // count, the device section lists them and each record writes what a
    // device keeps, so all three must agree (a device whose inlet was cut
    // off is a hood end, in the count too).
    MakeListOfAirCleaners();
    Int maxId = kMaxDuctId;
    WriteReadFileHeader(file, g.FileVersionRead, maxId);
    WriteReadProjectInfo(file);
    WriteReadGeneralSection(file);
    WriteReadAirCleanerSection(file);
    std::vector<const LeftOutDuct*> kept;
    if (!g.LeftOutOfDerivation.empty()) {
        kept.assign(std::size_t(kMaxDuctId) + 1, nullptr);
        for (const LeftOutDuct& d : g.LeftOutOfDerivation)
            if (d.id >= 1 && d.id <= kMaxDuctId && kept[std::size_t(d.id)] == nullptr) kept[std::size_t(d.id)] = &d;
    }
    struct KeptByDuct {
        explicit KeptByDuct(const std::vector<const LeftOutDuct*>& kept) {
            keptByDuctOfTheSave = kept.empty() ? nullptr : kept.data();
        }
        ~KeptByDuct() { keptByDuctOfTheSave = nullptr; }
    } keptByDuct(kept);
    Int id = 0, count = 0;
    WriteReadDuctRecords(file, id, count, nullptr, KeptDesignInFile::Carried);
}

std::string ProjectFileContents() {
    ItemFile file = ItemFile::ForWriting();
    file.writer().ListNoMarks();
    WriteProjectFile(file);
    return file.writer().TakeContents();
}

// What a save does to the model before it writes it. The points of the
// schematic as the tree now gives them (a length or elbows typed since the
// last sequencing move them), as the open lays them out again: the project
// then reopens with the points it was saved with. The devices listed first:
// a device keeps no length (a length typed on it stays until the duct after
// it is computed, which a device after it is not), and the file holds none
// to lay it out with. Out of both measured modes the design a derivation
// replaced is back in the ducts, as the recompute puts it back, before the
// file, which keeps nothing then, is written: a command that ended the
// modes without a recompute after it would have saved the derivation's
// values for the design.
void PrepareModelForSaving() {
    // Prepared as the modes' end prepares it, the project is written as the
    // open of the file completes it; a duct whose inputs cannot be completed
    // is written as it stands, as the open will find it.
    (void)EndMeasuredModesThatAreOff();
    MakeListOfAirCleaners();
    LayOutSchematic();
}

// Returns the text written, which the project is then noted as.
std::string SaveProjectFile(const std::string& path) {
    PrepareModelForSaving();
    g.LastSavedDate = CurrentDateStamp();
    std::string text = ProjectFileContents();
    WriteFileSafely(path, text);
    return text;
}

}  // namespace

void SetSavingClock(std::function<std::string()> clock) { SavingClock() = std::move(clock); }

std::string ProjectFileText() { return ProjectFileItems().text; }

std::string ProjectFileTextASaveWrites(const std::string& savedAt) {
    std::string text;
    WithModelUnchanged([&] {
        PrepareModelForSaving();
        g.LastSavedDate = savedAt;
        text = ProjectFileContents();
    });
    return text;
}

ProjectFileWritten ProjectFileItems() {
    ProjectFileWritten written;
    WithModelUnchanged([&] {
        g.FileVersionRead = kProjectFileVersion;
        ItemFile file = ItemFile::ForWriting();
        WriteProjectFile(file);
        written.text = file.writer().TakeContents();
        written.derived = file.writer().derived();
        written.fixed = file.writer().fixed();
    });
    return written;
}

// ---- Header and project information ----

void WriteReadFileHeader(ItemFile& file, Single& version, Int& maxId) {
    if (file.saveFlag) {
        version = kProjectFileVersion;
        maxId = kMaxDuctId;
    }
    // The version and the largest ID are the layout's, no value of the
    // project: a file always takes this program's.
    file.Label("TarmeloVer=");
    file.ItemWithin(version, kFileVersionLimits);
    if (file.saveFlag) file.writer().LastItemFixed();
    file.Label("MaxId=");
    file.Item(maxId);
    if (file.saveFlag) file.writer().LastItemFixed();
    file.EndLine();
    if (!file.saveFlag) g.HeaderVersion = version;
}

void WriteReadProjectInfo(ItemFile& file) {
    if (!file.saveFlag)
        for (int i = 0; i <= 20; ++i) g.ProjectInfo[i].clear();
    if (!file.saveFlag && g.HeaderVersion <= kOneLineProjectInfo) {
        // Older files: one line of the main entries in the screen's old order.
        file.Label("");
        for (int i : {0, 1, 9, 6, 11, 14, 16, 19, 20}) file.Item(g.ProjectInfo[i]);
        file.Item(g.DiameterListFileName);
    } else {
        file.Label("");
        for (int i = 0; i <= 9; ++i) file.Item(g.ProjectInfo[i]);
        file.EndLine();
        file.Label("");
        for (int i = 10; i <= 20; ++i) file.Item(g.ProjectInfo[i]);
        file.Label("");
        file.Item(g.DiameterListFileName);
        file.Label("");
        file.Label("");
        file.Label("");
        file.EndLine();
    }
    for (int i = 0; i < 4; ++i) file.Label("");
    file.Item(g.LastSavedDate);
    // The moment of saving, which a save changes and nothing else: no part
    // of the project.
    if (file.saveFlag) file.writer().LastItemFixed();
    file.EndLine();
}

// ---- General section ----

void WriteReadGeneralSection(ItemFile& file, int* deviceCountLine) {
    const bool reading = !file.saveFlag;
    if (g.JunctionMethodOwn != 0) g.JunctionMethodOwn = kTrue;

    file.Label("a");
    file.Item(g.ReservedA1);
    file.EndLine();

    file.Label("b");
    file.Item(g.AutomaticDuctSizing);
    file.Item(g.ReservedB2);
    // Whether correction factors were being derived: a project saved in the
    // middle of the derivation holds the results the derivation gives, and
    // opened without it would give others (the measured-data screens' tick
    // ends it, as in the session that saved it).
    file.Item(g.ComputeFcorrNow);
    file.Item(g.UseMeasuredValues);
    file.EndLine();
    if (reading && g.ComputeFcorrNow != 0) g.ComputeFcorrNow = kTrue;

    file.Label("c");
    file.Item(g.SIUnits);
    file.Item(g.UseDampers);
    file.Item(g.UseVerySmallDiameters);
    file.Item(g.ReservedC4);
    file.EndLine();
    if (reading) ReadUseDampers(g.UseDampers);

    file.Label("d");
    file.Zero();
    file.Item(g.SPAffectsDensity);
    file.Item(g.TargetVelocityChangesWithDensity);
    file.Item(g.SPendForDensity);
    file.Zero();
    file.EndLine();

    file.Label("e");
    file.Zero();
    file.Item(g.MoreDecimalsForSmallSI);
    file.Item(g.JunctionMethodOwn);
    file.Item(g.Qexponent);
    file.EndLine();
    if (reading && g.Qexponent < 1.9f) g.Qexponent = 1.97f;

    file.Label("Gauge at 6=");
    file.Item(g.DefaultGauge);
    file.Item(g.GaugeReducesDiameter);
    Zeros(file, 2);
    file.EndLine();

    file.Label("g Fix Q=");
    file.Item(g.ReservedG1);
    {
        // The calculation switches measured mode set, as the design had them
        // (model/keptdesign.h), in the items this line leaves to zeros, each
        // read as the line of the switch reads it (lines "b", "c", "n", "d").
        KeptDesignItems items(file, FileKeepsDesign());
        DesignSwitches kept = reading ? DesignSwitches{} : g.KeptSwitches;
        items.Flag(kept.kept, false);
        items.Item(kept.AutomaticDuctSizing, kept.kept, false);
        items.Item(kept.UseDampers, kept.kept, false, ReadUseDampers);
        items.Item(kept.SetAirflowsAtFanLevel, kept.kept, false);
        items.Item(kept.SPAffectsDensity, kept.kept, false);
        items.Zeros(3);
        if (reading) g.KeptSwitches = kept.kept ? kept : DesignSwitches{};
    }
    file.EndLine();

    file.Label("h dummies=");
    file.Item(g.FanElbowHasVanes);
    file.Item(g.FanBlastRatio);
    file.Item(g.FanInletElbowTurn);
    file.Item(g.FanOutletElbowTurn);
    file.Label("...");
    file.Item(g.ImportedMeasFilePath);
    file.Label("...");
    file.Label("...");
    file.Label("...");
    file.EndLine();

    file.Label("i  Alt=");
    file.Item(g.Altitude);
    file.Item(g.NegativePressureInBuilding);
    file.Item(g.BarometricPressureMmHg);
    file.Item(g.FanInletStraightLength);
    file.Item(g.FanOutletStraightLength);
    file.Item(g.FanInletCondition);
    file.Item(g.FanOutletCondition);
    file.Item(g.FanInletElbowRD);
    file.Item(g.FanInletElbowSections);
    file.EndLine();

    if (!reading) {
        g.DefaultHumidityRatio = g.H2O[0];
        g.DefaultTemperature = g.Tdb[0];
    }
    file.Label("j");
    file.Item(g.DefaultMinimumAirflow);
    file.Item(g.Vt[0]);
    file.Item(g.Roughness[0]);
    const AirGiven defaultAir = GivenAir(0);
    file.Derived(g.Tdb[0], !defaultAir.tdb);
    file.Derived(g.H2O[0], !defaultAir.h2o);
    file.Derived(g.RelHum[0], !defaultAir.relHum);
    file.EndLine();
    // Files before 7.0 kept the relative humidity in percent.
    if (reading && g.FileVersionRead < kRelHumInPercentBelow) g.RelHum[0] = g.RelHum[0] / 100;

    file.Label("k");
    file.Item(g.Fel[0]);
    file.Item(g.ReservedK2);
    file.Item(g.Fhood[0]);
    Zeros(file, 2);
    file.EndLine();

    file.Label("L");
    file.Item(g.DefaultLateralAngle);
    file.Item(g.NumberDiaOfFrictionUpstream);
    file.Item(g.NumberDiaOfFrictionDownstreamFromHoods);
    file.Item(g.ReservedL4);
    file.EndLine();
    // The defaults row's lateral angle is the one the file keeps: new ducts
    // and the defaults screen take it.
    if (reading) g.LateralAngle[0] = g.DefaultLateralAngle;

    file.Label("m");
    file.Item(g.Finlet);
    file.Item(g.Foutlet);
    file.Zero();
    file.EndLine();

    file.Label("n");
    file.Item(g.ReservedN1);
    file.Item(g.ReservedN2);
    file.Zero();
    file.Item(g.ReservedN4);
    file.Item(g.ReservedN5);
    // The line of the vendor's table, while the user's own are not chosen:
    // the recompute copies it into the coefficients in use.
    const bool fitted = file.saveFlag && g.UseFanCoefficients == 0 && FnFanFitStatus() == FanFitStatus::fitted;
    const Single slope = std::fabs(g.FanSlopeComputed);
    file.Derived(g.FanInterceptUsed, fitted && g.FanInterceptComputed > 0 && g.FanInterceptComputed < 100);
    file.Derived(g.FanSlopeUsed, fitted && slope > 0 && slope < 100);
    // The speed the design needs, while the fan line gives it; the user's
    // at fan level.
    file.Derived(g.FanRpmWillUse, file.saveFlag && FnFanSpeedFollowsTheSystem());
    file.Item(g.SetAirflowsAtFanLevel);
    file.Item(g.UseFanCoefficients);
    file.Item(g.FanWheelDiameterWillUse);
    file.EndLine();

    file.Label("o Plenum ");
    file.Item(g.ReservedO1);
    file.Item(g.PlenumDiameter);
    file.Item(g.PlenumWidth);
    file.Item(g.PlenumShape);
    Zeros(file, 6);
    file.EndLine();

    file.Label("Fan=");
    Zeros(file, 5);
    IdItem(file, g.LastMainId, "the last main duct");
    // Found from the tree by every recompute.
    if (file.saveFlag) file.writer().LastItemDerived();
    file.EndLine();

    file.Label("No coll=");
    // Counted anew as the devices are listed. Written as the count of the
    // device lines the air-cleaner section writes, which the reader holds it
    // to.
    Int devicesCounted = file.saveFlag ? static_cast<Int>(SlotsOfDevicesListed().size()) : Int{0};
    file.Derived(devicesCounted);
    if (reading) g.NumberOfAirCleaners = devicesCounted;
    if (reading && deviceCountLine != nullptr) *deviceCountLine = file.reader().itemLine();
    if (reading && (g.NumberOfAirCleaners < 0 || g.NumberOfAirCleaners > kMaxAirCleanerSlots))
        file.reader().Damaged("the number of air-cleaning devices is " + std::to_string(g.NumberOfAirCleaners) +
                              " (at most 10)");
    Zeros(file, 5);
    file.Label("...");
    file.Label("end of this");
    file.EndLine();

    if (reading && g.FileVersionRead <= kNoMastersLines) return;

    // A master is listed while it is a duct of the tree of its list's kind:
    // every recompute lets the others go (a file of an earlier version may
    // name a master disconnected before it was saved). A slot is what was
    // chosen as far as the tree still holds it: derived.
    file.Label("BranchMasters= ");
    for (int i = 0; i <= 5; ++i) {
        IdItem(file, g.BranchMasters[i], "a master branch");
        if (file.saveFlag && i >= 1) file.writer().LastItemDerived();
    }
    Zeros(file, 5);
    file.EndLine();

    file.Label("SubmainMasters= ");
    for (int i = 0; i <= 5; ++i) {
        IdItem(file, g.SubmainMasters[i], "a master submain");
        if (file.saveFlag && i >= 1) file.writer().LastItemDerived();
    }
    Zeros(file, 5);
    file.EndLine();

    for (int line = 0; line < 3; ++line) {
        file.Label("unused ");
        Zeros(file, 5);
        file.EndLine();
    }
}

// ---- Air-cleaner section ----

void WriteReadAirCleanerSection(ItemFile& file, std::vector<int>* deviceLines, DeviceLineOutOfPlace* outOfPlace) {
    if (file.saveFlag) {
        MakeListOfAirCleaners();
        file.Label("No collectors= ");
        file.Zero();
        file.EndLine();
        // The devices in the order of their slots, from the first line on,
        // as the reader packs them: a project whose devices left a slot
        // free before theirs then reopens as the file it was read from.
        // The lines after them name no device and carry nothing: the reader
        // skips them, and what a free slot still holds belongs to a device
        // no longer in the project (or to another project). Only the devices
        // listed are written: the reader refuses a line naming a duct that
        // cannot be one.
        int written = 0;
        for (const int i : SlotsOfDevicesListed()) {
            const Int owner = g.AirCleanerIdBySlot[i];
            AirCleanerLine line;
            line.position = static_cast<Int>(++written);
            line.id = owner;
            line.knownSP = g.AirCleanerKnownSP[i];
            line.knownAirflow = g.AirCleanerKnownAirflow[i];
            line.fixTandW = g.AirCleanerFixTandW[i];
            line.exponent = g.AirCleanerExponent[i];
            line.knownDensityFactor = g.AirCleanerKnownDensityFactor[i];
            line.knownHumidityRatio = g.AirCleanerKnownHumidityRatio[i];
            line.spFixed = g.AirCleanerSPfixed[i];
            WriteReadAirCleanerLine(file, line);
        }
        while (written < kMaxAirCleanerSlots) {
            AirCleanerLine line;
            line.position = static_cast<Int>(++written);
            WriteReadAirCleanerLine(file, line);
        }
    } else {
        file.Label("No collectors= ");
        Int count = 0;
        file.Item(count);
        // Old files wrote as many device lines as the count said; newer ones
        // always write all ten slots and a count of 0.
        int lines = g.FileVersionRead <= kDeviceCountGivesLines ? count : kMaxAirCleanerSlots;
        if (lines > kMaxAirCleanerSlots + 1)
            file.reader().Damaged("the file announces " + std::to_string(lines) +
                                  " air-cleaning-device lines (at most 10)");
        for (int slot = 1; slot <= lines; ++slot) g.AirCleanerIdBySlot[slot] = 0;

        // Devices are packed into slots 1..k in the order of their lines;
        // empty slots and a line that repeats the ID before it are skipped.
        // This program writes the devices from the first line on, each once,
        // and the lines after them carrying nothing; older layouts came from
        // writers that left a slot freed in its place with the values of its
        // former device, so only this layout is held to it. A line damaged
        // into naming no device, or its neighbour's, would otherwise open
        // with the device gone with its known values, or moved with them to
        // the duct after it.
        const bool packed = g.FileVersionRead >= kProjectFileVersion;
        DeviceLineOutOfPlace found;
        int k = 0;
        Int previousId = 0;
        int previousLine = 0, firstLineOfNone = 0;
        int position = 1;
        if (deviceLines != nullptr) deviceLines->assign(1, 0);
        while (position <= lines) {
            AirCleanerLine line;
            file.Item(line.position);
            const int lineRead = file.reader().itemLine();
            // Every version numbers its device lines 1, 2, ... in order, and
            // reads as many as the numbers say: a line lost, doubled or out
            // of order would have the rest of the section read one line off
            // (a device lost with its known values, its inlet duct's
            // values with it), or the reading run on into the records.
            if (line.position != position)
                file.reader().DamagedOnLine(lineRead, "the air-cleaning-device line numbered " +
                                                          std::to_string(line.position) + " stands where number " +
                                                          std::to_string(position) + " is due (the lines are numbered 1 to " +
                                                          std::to_string(lines) + ")");
            WriteReadAirCleanerLine(file, line, false);
            position = line.position + 1;
            if (line.id < 0 || line.id > kMaxDuctId)
                file.reader().DamagedOnLine(lineRead, "an air-cleaning device names ID " + std::to_string(line.id) +
                                                          " (duct IDs run from 1 to 1001)");
            if (packed && line.id > 0 && line.id == previousId)
                file.reader().DamagedOnLine(lineRead, "an air-cleaning device names duct " + std::to_string(line.id) +
                                                          ", which line " + std::to_string(previousLine) +
                                                          " names already");
            if (packed && line.id == 0) {
                const bool carriesNothing = line.knownSP == 0 && line.knownAirflow == 0 && line.fixTandW == 0 &&
                                            line.exponent == 0 && line.knownDensityFactor == 0 &&
                                            line.knownHumidityRatio == 0 && line.spFixed == 0;
                if (!carriesNothing)
                    file.reader().DamagedOnLine(lineRead,
                                                "an air-cleaning-device line names no duct, yet carries a device's "
                                                "known values");
                if (firstLineOfNone == 0) firstLineOfNone = lineRead;
            }
            if (packed && line.id > 0 && firstLineOfNone != 0 && found.line == 0)
                found = {lineRead, "an air-cleaning device names duct " + std::to_string(line.id) + " after line " +
                                       std::to_string(firstLineOfNone) +
                                       ", which names none (the devices are listed from the first line on)"};
            if (line.id > 0 && line.id != previousId) {
                if (++k > kMaxAirCleanerSlots)
                    file.reader().Damaged("more than 10 air-cleaning devices are listed");
                g.AirCleanerIdBySlot[k] = line.id;
                if (deviceLines != nullptr) deviceLines->push_back(lineRead);
                g.AirCleanerKnownSP[k] = line.knownSP;
                g.AirCleanerKnownAirflow[k] = line.knownAirflow;
                g.AirCleanerFixTandW[k] = line.fixTandW;
                g.AirCleanerExponent[k] = line.exponent;
                g.AirCleanerKnownDensityFactor[k] = line.knownDensityFactor;
                g.AirCleanerKnownHumidityRatio[k] = line.knownHumidityRatio;
                if (g.FileVersionRead > kDeviceSPfixedIgnored) g.AirCleanerSPfixed[k] = line.spFixed;
                g.AirCleanerNo[line.id] = static_cast<Int>(k);
                g.DuctType[line.id] = 9;  // an air-cleaning device
            }
            previousId = line.id;
            previousLine = lineRead;
        }
        if (outOfPlace != nullptr)
            *outOfPlace = found;
        else if (found.line != 0)
            file.reader().DamagedOnLine(found.line, found.what);
    }
    file.Label("start run arrays");
    file.EndLine();
    for (int i = 0; i < 11; ++i) file.Label("..");
    file.Label("end of this");
    file.EndLine();
}

// ---- Duct records ----

namespace {

// Lines 41 to 53 of a record are reserved for measured data: every reader
// of other versions reads them and drops them, and every writer fills them
// with zeros. A project file of this version keeps in them what deriving
// correction factors wrote over (model/keptdesign.h) while the derivation
// or measured mode lasts: the design it replaced, a hood's design air while
// it computes with the air measured, the standard airflow a hood read
// without a velocity keeps while factors are derived, and a device's known
// point. Kept in memory alone, a project and its own save reopened gave
// different projects once the mode ended (a hood's airflow 999 cfm against
// the 1019 the derivation had given it). Each kept value is read as the
// line it stands for reads its own ("Fh=", "QT=", "T=", the slot line, the
// device's line), and a file that keeps none (FileKeepsDesign) has the
// lines read as zeros: its design is the one its records hold.
//
// While factors are derived, the items those lines leave free after the
// design keep what a duct the derivation left out keeps (the store's
// LeftOutOfDerivation): the count of its values (the third item of
// "measured: d"), and the values, from "measured: -" on. Kept in memory
// alone, a reading typed for such a duct and emptied again gave back what
// it kept in the session that typed it, and the results of the recompute
// with the reading in a session that opened the project saved in between.
// A duct left out that holds what it keeps needs no record: the open's
// recompute records it from the duct's own results in the file.

// The values a record of the file can hold: the items of the reserved lines.
constexpr std::size_t kRoomForValuesKept = 5 + 7 + 5 + 5 + 5 + 7 + 5 + 5 + 5;

// The record of duct id a save writes: one of the parts the duct keeps
// now, where the duct has a reading or holds other values than it keeps;
// nullptr for none.
const LeftOutDuct* RecordASaveWrites(Int id) {
    if (g.LeftOutOfDerivation.empty()) return nullptr;
    const LeftOutDuct* record = nullptr;
    if (keptByDuctOfTheSave != nullptr) {
        record = keptByDuctOfTheSave[id];
    } else {
        const auto found = std::find_if(g.LeftOutOfDerivation.begin(), g.LeftOutOfDerivation.end(),
                                        [id](const LeftOutDuct& d) { return d.id == id; });
        if (found != g.LeftOutOfDerivation.end()) record = &*found;
    }
    if (record == nullptr) return nullptr;
    const LeftOutDuctKeeps keeps = FnWhatALeftOutDuctKeeps(id);
    if (keeps.parts == 0 || record->parts != keeps.parts || record->values.size() > kRoomForValuesKept)
        return nullptr;
    // A duct left out now holds what it keeps, which the open records from
    // its results in the file, unless a pass worked a value of it out again
    // (a pressure at its junction, where a duct with a reading enters it).
    if (keeps.putBack && FnDuctHoldsWhatItKeeps(*record)) return nullptr;
    return record;
}

// The lines reserved for measured data after "measured: d"; "measured: e"
// and "measured: i" hold seven items, the others five.
// Their lengths are known here: a save writes them for every duct.
constexpr std::string_view kReservedLabels[] = {"measured: -", "measured: e", "measured: f",
                                                "measured: g", "measured: h", "measured: i",
                                                "measured: j", "measured: k", "measured: l"};
bool IsLongReservedLine(std::string_view label) { return label[10] == 'e' || label[10] == 'i'; }

// The record a save writes for duct id, or reads, in a file that keeps one
// (while factors are derived): the rest of "measured: d", its count, and
// the reserved lines after it, the values. One read is judged once the tree
// of the file is known (TakeWhatLeftOutDuctsKeep).
void WriteReadLeftOutRecord(ItemFile& file, Int id, int opened) {
    const bool reading = !file.saveFlag;
    const LeftOutDuct* record = reading ? nullptr : RecordASaveWrites(id);
    Int valuesKept = record != nullptr ? static_cast<Int>(record->values.size()) : Int{0};
    KeptDesignItems items(file, true);
    items.Item(valuesKept, valuesKept != 0, false);
    items.Zeros(2);
    file.EndLine();
    std::vector<Single> values;
    std::size_t k = 0;
    for (const std::string_view label : kReservedLabels) {
        SameLineId(file, id, opened);
        file.Label(label);
        for (const std::size_t end = k + (IsLongReservedLine(label) ? 7 : 5); k < end; ++k) {
            const bool kept = record != nullptr && k < record->values.size();
            Single value = kept ? record->values[k] : Single{0};
            items.Item(value, kept, false);
            if (reading) values.push_back(value);
        }
        file.EndLine();
    }
    if (reading && valuesKept > 0 && std::size_t(valuesKept) <= values.size()) {
        values.resize(std::size_t(valuesKept));
        g.LeftOutOfDerivation.push_back({id, 0, std::move(values)});
    }
}

void WriteReadKeptDesignLines(ItemFile& file, Int id, int opened, KeptDesignInFile keptDesign) {
    const bool reading = !file.saveFlag;
    const bool carried = keptDesign == KeptDesignInFile::Carried && FileKeepsDesign();
    KeptDesignItems items(file, carried);
    const Int slot = IsDevice(id) && g.AirCleanerNo[id] <= kMaxAirCleanerSlots ? g.AirCleanerNo[id] : Int{0};
    KeptDesignItems deviceItems(file, carried && slot != 0);

    // What the recompute writes in the modes: while factors are derived it
    // keeps the design of every duct and device it has not kept yet (in
    // measured mode, of a hood end on the basis of a measured velocity), and
    // forgets the airflows hoods start from once the derivation is over; a
    // hood end computes with the air measured exactly where some was
    // measured.
    const bool deriving = DerivingCorrections();
    DuctDesign duct = reading ? DuctDesign{} : g.KeptDuctDesign[id];
    DeviceDesign device = reading || slot == 0 ? DeviceDesign{} : g.KeptDeviceDesign[slot];
    Single startAirflow = reading ? Single{0} : g.QdryAtDerivationStart[id];

    SameLineId(file, id, opened);
    file.Label("measured: a");
    items.Flag(duct.kept, deriving || FnMeasuredModeKeepsDesignOf(id));
    items.Item(duct.Qinput, duct.kept, false);
    items.Item(duct.Qinputbasis, duct.kept, false);
    items.Item(duct.Qdry, duct.kept, false);
    items.Item(duct.Fhood, duct.kept, false, ReadHoodEntryCoefficient);
    items.Item(duct.FixedSize, duct.kept, false);
    items.Item(duct.SlotComputedVariable, duct.kept, false);
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("measured: b");
    items.Item(duct.Vslot, duct.kept, false);
    items.Item(duct.Lslot, duct.kept, false);
    items.Item(duct.Hslot, duct.kept, false);
    items.Flag(duct.airKept, true);
    items.Item(duct.Tdb, duct.airKept, false);
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("measured: c");
    items.Item(duct.H2O, duct.airKept, false);
    items.Item(startAirflow, startAirflow != 0, !deriving);
    deviceItems.Flag(device.kept, deriving);
    deviceItems.Item(device.KnownSP, device.kept, false);
    deviceItems.Item(device.KnownAirflow, device.kept, false);
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("measured: d");
    deviceItems.Item(device.KnownDensityFactor, device.kept, false);
    deviceItems.Item(device.KnownHumidityRatio, device.kept, false);
    if (carried && deriving) {
        WriteReadLeftOutRecord(file, id, opened);
    } else {
        // The lines of a file that keeps no record: zeros, as ever.
        items.Zeros(3);
        file.EndLine();
        for (const std::string_view label : kReservedLabels) {
            SameLineId(file, id, opened);
            file.Label(label);
            items.Zeros(IsLongReservedLine(label) ? 7 : 5);
            file.EndLine();
        }
    }

    if (!reading || keptDesign != KeptDesignInFile::Carried) return;
    if (!duct.kept) duct = DuctDesign{.airKept = duct.airKept, .Tdb = duct.Tdb, .H2O = duct.H2O};
    if (!duct.airKept) duct.Tdb = duct.H2O = 0;
    g.KeptDuctDesign[id] = duct;
    g.QdryAtDerivationStart[id] = startAirflow;
    if (slot != 0) g.KeptDeviceDesign[slot] = device.kept ? device : DeviceDesign{};
}

}  // namespace

void WriteReadDuctRecord(ItemFile& file, Int& id, DuctRecordRead* where, KeptDesignInFile keptDesign) {
    const bool reading = !file.saveFlag;
    const Single version = g.FileVersionRead;

    file.Label("airflow");
    file.EndLine();

    file.Label("ID= ");
    LineId(file, id);
    const int opened = reading ? file.reader().itemLine() : 0;
    if (where != nullptr) *where = DuctRecordRead{id, opened, 0};
    file.Label("  Seq= ");
    file.Dropped(id);  // the ID again
    file.EndLine();
    g.IdIdentity[id] = id;

    // What the recompute writes of this duct, by how it computes it.
    const bool hoodEnd = FnIsBranchEntry(id) != 0;
    const bool recomputed = Recomputed(id);
    const bool asDuct = ComputedAsDuct(id);

    SameLineId(file, id, opened);
    file.Label("QT=");
    // A hood end's airflow from a measured velocity is set where the
    // factors are derived, and kept by the recompute after.
    const bool measuredAirflowKept = hoodEnd && g.Qinputbasis[id] == kBasisMeasuredVelocity && !DerivingCorrections();
    file.Derived(g.Qdry[id], !measuredAirflowKept && (recomputed || !hoodEnd));
    file.Derived(g.Qint[id]);
    // While factors are derived a measured hood's input airflow is its
    // measured velocity over its area.
    file.Derived(g.Qinput[id], DerivingCorrections() && recomputed && hoodEnd);
    file.Derived(g.Qvar303[id], recomputed);
    file.Derived(g.Qfinal[id]);
    file.Item(g.Qinputbasis[id]);
    file.EndLine();
    if (reading && version < kNoInputAirflowBelow) {
        g.Qinput[id] = g.Qdry[id];
        g.Qinputbasis[id] = 0;  // dry air at NTP
    }

    if (!reading || version > kNoHoodEstimateLines) {
        SameLineId(file, id, opened);
        file.Label("Hood recom");
        file.Item(g.HoodType[id]);
        file.Item(g.RecommendedVelocity[id]);
        file.Item(g.RecommendedQ[id]);
        file.ZeroSingle();
        file.Label("/");
        file.Label("/");
        file.EndLine();

        SameLineId(file, id, opened);
        file.Label("Conditions");
        file.Item(g.ProximityLevel[id]);
        file.Item(g.HazardLevel[id]);
        file.Item(g.DisturbanceLevel[id]);
        file.Item(g.CrossDraftLevel[id]);
        file.ZeroSingle();
        file.EndLine();

        SameLineId(file, id, opened);
        file.Label("Dimension");
        file.Item(g.SourceHeightAboveSurface[id]);
        file.Item(g.FlangeWidth[id]);
        file.Item(g.HoodFaceHeight[id]);
        file.Item(g.HoodFaceWidth[id]);
        file.Item(g.HoodDepth[id]);
        file.Item(g.CaptureDistanceX[id]);
        file.Item(g.CaptureDistanceY[id]);
        ZeroSingles(file, 2);
        file.EndLine();

        SameLineId(file, id, opened);
        file.Label("Source");
        file.Item(g.SourceHeight[id]);
        file.Item(g.SourceWidth[id]);
        file.Item(g.SourceDepth[id]);
        ZeroSingles(file, 4);
        file.EndLine();

        SameLineId(file, id, opened);
        file.Label("future stuff");
        ZeroSingles(file, 5);
        file.Label("/");
        file.Label("/");
        file.EndLine();
    }
    SameLineId(file, id, opened);
    file.Label("VT=");
    file.Item(g.Vt[id]);
    file.Derived(g.Vint[id], recomputed);
    file.Derived(g.VP[id], recomputed || DensityRefreshWritesVelocityPressure(id));
    Zeros(file, 2);
    file.EndLine();

    file.Label("density and environment");
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("T=");
    const AirGiven air = GivenAir(id);
    // Every duct computed copies the fan inlet's dry bulb to the fan and the
    // duct after it.
    const bool airWritten = asDuct || IsDevice(id);
    file.Derived(g.Tdb[id], !air.tdb && (airWritten || id == kFanId || id == kFanOutletId));
    file.Derived(g.H2O[id], !air.h2o && (airWritten || HandedOverAtFan(id)));
    file.Derived(g.DenF[id]);
    file.Derived(g.PressureRatio[id]);
    file.Derived(g.RelHum[id], !air.relHum);
    file.Zero();
    file.EndLine();

    file.Label("connections");
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("CL=");
    if (where != nullptr) where->linksLine = file.reader().itemLine();
    // The links of the fan chain are the program's, whatever the file holds;
    // the direction a duct is drawn in follows from the tree.
    const auto fanChainLink = [&file](bool fixedLink) {
        if (file.saveFlag && fixedLink) file.writer().LastItemFixed();
    };
    IdItem(file, g.UPcoll[id], "a collinear link");
    fanChainLink(id == kFanId || id == kFanOutletId);
    IdItem(file, g.UPb1[id], "a branch link");
    IdItem(file, g.UPb2[id], "a branch link");
    IdItem(file, g.DownId[id], "a downstream link");
    fanChainLink(id == kFanInletId || id == kFanId);
    file.Derived(g.DuctDirection[id]);
    file.Zero();
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("DuctT=");
    file.Zero();
    // Numbered from the tree.
    file.Derived(g.SequenceList[id]);
    file.Derived(g.SequenceNo[id]);
    Zeros(file, 2);
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("BegHorPos=");
    // Laid out from the tree and the lengths.
    file.Derived(g.DuctEndX[id]);
    file.Derived(g.DuctEndY[id]);
    file.Derived(g.DuctStartX[id]);
    file.Derived(g.DuctStartY[id]);
    file.Zero();
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("aa");
    Zeros(file, 4);
    file.EndLine();

    file.Label("duct dimensions, shape and gauge");
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("d=");
    // A device takes its inlet's cross-section, the fan its inlet's
    // diameter; automatic sizing chooses the diameter of a duct not fixed,
    // but for one the installed system that measured values model has sized.
    const bool unsized = g.Dia[id] < 0.005f;
    const bool sizing = g.AutomaticDuctSizing != 0 && g.FixedSize[id] == 0 && !FnKeepsItsSize(id);
    const bool sized = asDuct && (unsized || sizing);
    file.Derived(g.Dia[id], IsDevice(id) || (id == kFanId && HandedOverAtFan(id)) || sized);
    file.Derived(g.Width[id], IsDevice(id));
    file.Derived(g.Shape[id], IsDevice(id));
    file.Item(g.Ga[id]);
    file.Derived(g.Area[id]);
    file.Derived(g.EffectiveDiameter[id], asDuct || IsDevice(id));
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("bb");
    file.Item(g.FixedSize[id]);
    Zeros(file, 3);
    file.EndLine();

    file.Label("coefficients");
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("Fh=");
    // A duct that is no hood end takes in no room air: no entry loss, but
    // after a device, whose outlet plenum it draws from.
    file.Derived(g.Fhood[id], asDuct && !hoodEnd && !IsDevice(g.UPcoll[id]));
    // A device has no wall and no length: listing the devices, as the save
    // and the open do, clears them.
    file.Derived(g.Roughness[id], IsDevice(id));
    file.Derived(g.Length[id], IsDevice(id));
    file.Superseded(g.DamperCoefficient[id]);  // the line "BalC=" holds it
    file.EndLine();
    if (reading) {
        SetNegativeToZero(g.Length[id]);
        SetNegativeToZero(g.Roughness[id]);
        ReadHoodEntryCoefficient(g.Fhood[id]);
    }

    SameLineId(file, id, opened);
    file.Label("Fel=");
    file.Derived(g.Fel[id], IsDevice(id));
    file.ZeroSingle();
    file.Item(g.NEL15[id]);
    file.Item(g.NEL30[id]);
    file.Item(g.NEL45[id]);
    file.EndLine();
    if (reading) {
        SetNegativeToZero(g.Fel[id]);
        SetNegativeToZero(g.NEL15[id]);
        SetNegativeToZero(g.NEL30[id]);
        SetNegativeToZero(g.NEL45[id]);
    }

    if (!reading || version >= kOldSlotLineBelow) {
        SameLineId(file, id, opened);
        // A hood end's slots: their area and the one dimension or velocity
        // the hood works out from its airflow. Slots belong to hood ends
        // (a duct fed by others has no slot velocity), and while correction
        // factors are derived every hood is taken without them.
        const bool slotsOwn = FnHasUpstream(id) == 0;
        const bool slotsRuledOut = slotsOwn && (!hoodEnd || DerivingCorrections());
        const Int computed = slotsRuledOut ? Int{kSlotNone} : g.SlotComputedVariable[id];
        file.Derived(g.SlotComputedVariable[id], slotsRuledOut);
        file.Derived(g.SlotArea[id], slotsOwn);
        file.Item(g.Fslot[id]);
        file.Derived(g.Vslot[id], !slotsOwn || computed == kSlotNone || computed == kSlotVelocity);
        file.Item(g.Nslot[id]);
        file.Derived(g.Lslot[id], slotsOwn && computed == kSlotLength);
        file.Derived(g.Hslot[id], slotsOwn && computed == kSlotHeight);
        file.EndLine();
    } else {
        // The older slot line: area, coefficient and velocity only; a slot
        // is in use when it has an area or a velocity.
        SameLineId(file, id, opened);
        file.reader().Text();
        file.Item(g.SlotArea[id]);
        file.Item(g.Fslot[id]);
        file.Item(g.Vslot[id]);
        g.SlotComputedVariable[id] = g.SlotArea[id] <= 0 && g.Vslot[id] <= 0 ? 0 : 1;
    }

    SameLineId(file, id, opened);
    file.Label("cc");
    file.Item(g.NEL60[id]);
    file.Item(g.NEL75[id]);
    file.Item(g.NEL90[id]);
    file.Zero();
    file.EndLine();
    if (reading) CheckElbowCountsAddUp(file, id);

    SameLineId(file, id, opened);
    file.Label("Tap=");
    file.Derived(g.Ftransition[id]);
    // A taper belongs to a duct that continues another of other size.
    file.Derived(g.TaperAngle[id], !FnContinuesUpstreamDuct(id));
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("Fm=");
    // A device's coefficient is worked out from its known loss. The
    // correction factors are the derivation's, which only the user starts.
    file.Derived(g.Fmisc[id], IsDevice(id));
    file.Derived(g.FentryJunction[id], DuctLossesWritten(id));
    file.Item(g.LateralAngle[id]);
    file.Derived(g.EntryAngle[id], DuctLossesWritten(id));
    file.Item(g.FcorEntr[id]);
    file.Item(g.Fcorr[id]);
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("fd=");
    file.Derived(g.Ff[id], DuctLossesWritten(id));
    file.Nothing();
    file.Derived(g.SumCF[id], DuctLossesWritten(id));
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("BalC=");
    file.Item(g.DamperOrBoosterState[id]);
    file.Item(g.DamperCoefficient[id]);
    file.Item(g.ReservedBalC3[id]);
    file.EndLine();

    file.Label("pressures");
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("SPvp=");
    file.Derived(g.SPvar337[id], asDuct);
    Zeros(file, 2);
    file.Derived(g.SPJ[id]);
    // A device's fixed part follows from its known loss; a fixed loss
    // (a hood's filter) belongs to hood ends only.
    file.Derived(g.SPfixed[id], IsDevice(id) || (asDuct && !hoodEnd));
    // A duct's pressures: its own computation, the balancing of the
    // junction it enters, the fan's hand-over, the walk back from the
    // discharge end.
    const bool atFan = id == kFanInletId || id == kFanId;
    file.Derived(g.DuctSP[id], asDuct || IsDevice(id) || id == kFanId || AfterTheFan(id));
    // Every duct the recompute works on starts its junction pressure from
    // nothing; the balancing of the junction a duct enters, or the walk back
    // from the discharge end, gives one to a duct left out.
    const bool junctionSP = recomputed || (AfterTheFan(id) ? g.SPJ[id] > 0 : Recomputed(g.DownId[id]));
    file.Derived(g.JunctionSP[id], junctionSP || atFan || id == g.LastMainId);
    file.Zero();
    file.Derived(g.SPslot[id]);
    file.Derived(g.SPrun[id], asDuct || IsDevice(id));
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("BG=");
    // Balancing sets the damper pressures before the fan, and the fan and
    // the duct after it have none; after the fan a duct the recompute works
    // on starts its damper pressure from nothing, and one carrying a
    // pressure has it cleared where the junction it enters is balanced.
    const bool balancedAfterTheFan = Recomputed(g.DownId[id]) && g.DuctSP[id] != 0;
    file.Derived(g.DamperSP[id], recomputed || !AfterTheFan(id) || id == kFanOutletId || balancedAfterTheFan);
    // The readings again, for older files that end with this line.
    file.Superseded(g.MeasSPh[id]);
    file.Superseded(g.MeasSPend[id]);
    file.Superseded(g.Vmeas[id]);
    file.EndLine();
    // Before 7.63 the correction of a measured duct was kept as its
    // miscellaneous coefficient.
    if (reading && version < kMiscCoefficientWasCorrectionBelow && g.Vmeas[id] > 0 && g.MeasSPend[id] != 0) {
        g.Fcorr[id] = g.Fmisc[id];
        g.Fmisc[id] = 0;
        g.DamperCoefficient[id] = 0;
    }

    SameLineId(file, id, opened);
    file.Label("Desc=");
    file.Item(g.Comment[id]);
    file.Label("/");
    file.Item(g.TakeoffDiameter[id]);
    file.Item(g.TakeoffVelocity[id]);
    file.Label("/");
    file.EndLine();

    SameLineId(file, id, opened);
    file.Label("dd");
    file.Zero();
    // Kept while both ducts are in the tree and of one kind, as the master
    // lists are: derived.
    IdItem(file, g.CloneMaster[id], "a clone master");
    if (file.saveFlag) file.writer().LastItemDerived();
    Zeros(file, 3);
    file.EndLine();

    if (reading) {
        g.HasHoodFilter[id] = std::fabs(g.SPfixed[id]) > 0.001f ? kTrue : kFalse;
        // Records of newer files have 53 lines: one that ends after line 33
        // was cut off there.
        if (version <= kRecordsOf33Lines) return;
    }

    if (!reading || version > kLine34Unused) {
        SameLineId(file, id, opened);
        file.Item(g.MeasImportExtra7[id]);
        file.Item(g.MeasHumRat[id]);
        file.ZeroSingle();
        file.Item(g.MeasTdb[id]);
        ZeroSingles(file, 4);
        file.EndLine();
    } else {
        for (int i = 0; i < 9; ++i) file.reader().Text();
    }

    SameLineId(file, id, opened);
    // A hood pressure belongs to hood ends: the loss ratios clear it on a
    // duct fed by others. Every reading is the user's, a device's too.
    file.Derived(g.MeasSPh[id], FnHasUpstream(id) != 0);
    file.ZeroSingle();
    file.Item(g.MeasSPend[id]);
    file.Item(g.Vmeas[id]);
    file.ZeroSingle();
    file.EndLine();

    for (int traverse = 1; traverse <= 2; ++traverse) {
        SameLineId(file, id, opened);
        for (int point = 1; point <= 5; ++point) file.Item(g.VPTraverse(id, traverse, point));
        file.Item(g.VPcl(id, traverse));
        file.EndLine();
        SameLineId(file, id, opened);
        for (int point = 6; point <= 10; ++point) file.Item(g.VPTraverse(id, traverse, point));
        file.EndLine();
    }

    SameLineId(file, id, opened);
    file.Label("X-values");
    file.Derived(g.ObsXh[id]);
    file.Derived(g.ObsXmid[id]);
    file.Derived(g.ObsXend[id]);
    file.Derived(g.ObsXrun[id]);
    file.Label("/");
    file.EndLine();

    WriteReadKeptDesignLines(file, id, opened, keptDesign);
}

namespace {

// A duct the recompute computes, of a file that lacks the airflow of
// variable 303, takes its dry airflow there. A device carries none (the
// recompute keeps it 0), and neither does a duct the derivation of
// correction factors leaves out, which keeps what its file holds: the
// recompute does not write it, and the airflow summed over the hoods
// upstream reads it. Asked once the record is whole: whether the
// derivation leaves the duct out follows from its reading, which comes
// after the airflows. A file of this version holds the airflow as the
// project held it: a 0 there is one the recompute has not come to (a
// device made a duct in a project that cannot be computed), and taken as
// the dry airflow it reopened as another project.
void TakeDryAirflowWhereVariable303Lacks(Int id) {
    if (g.FileVersionRead >= kProjectFileVersion) return;
    if (g.Qvar303[id] == 0 && g.AirCleanerNo[id] == 0 && Recomputed(id)) g.Qvar303[id] = g.Qdry[id];
}

}  // namespace

void WriteReadDuctRecords(ItemFile& file, Int& id, Int& count, std::vector<DuctRecordRead>* recordsRead,
                          KeptDesignInFile keptDesign) {
    if (file.saveFlag) {
        id = 0;
        for (;;) {
            if (id == kRootId) return;
            IncrementCount(id);
            while (!g.IdInUse[id] && id < kMaxDuctId) IncrementCount(id);
            // The links stay as written: a sole branch turned into the
            // collinear link after the file was complete left the project
            // in the model another than its file's (that duct enters
            // straight, with other pressures), which the open gave back.
            if (!g.IdInUse[id]) return;
            g.IdIdentity[id] = id;
            WriteReadDuctRecord(file, id, nullptr, keptDesign);
        }
    }

    ClearMeasuredValues();
    id = 0;
    count = 0;
    while (!file.AtEnd() && count < kMaxDuctId && id < kMaxDuctId) {
        IncrementCount(count);
        DuctRecordRead where;
        WriteReadDuctRecord(file, id, &where, keptDesign);
        TakeDryAirflowWhereVariable303Lacks(id);
        if (recordsRead != nullptr) {
            recordsRead->push_back(where);
        } else {
            ComputeSlotVelocityAndSP(id);
        }
    }
}

// ---- The whole file ----

std::string FnShutDampersNotKeptText() {
    std::vector<Int> shut;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && g.DamperShut[id] != 0) shut.push_back(id);
    if (shut.empty()) return "";
    std::string ducts;
    for (std::size_t k = 0; k < shut.size(); ++k) {
        if (k > 0) ducts += k + 1 == shut.size() ? " and " : ", ";
        ducts += std::to_string(shut[k]);
    }
    const bool one = shut.size() == 1;
    return std::string("The project file has no place for a damper shut completely: the ") +
           (one ? "damper of duct " : "dampers of ducts ") + ducts + (one ? " is" : " are") +
           " open again when the file is opened.";
}

bool OpenOrSaveFile(Flag saveFlag, const std::string& path, const std::string& /*ext*/,
                    const Store* restoreOnFailure, const std::function<void()>& completeRead) {
    std::string written;
    const bool done = RunFileOperation(
        "OpenOrSaveFile in modFiles",
        [&] {
            g.FileVersionRead = kProjectFileVersion;
            if (saveFlag) {
                written = SaveProjectFile(path);
            } else {
                ReadProjectFile(path);
                if (completeRead) completeRead();
            }
        },
        restoreOnFailure);
    if (!done) return false;
    // The project is now the one its file holds (read and computed, or
    // written): a question before another replaces it asks only after a
    // change. A save's own text is that file; an open's file is the one a
    // save would write now, after the open's recompute, which may differ
    // from the text read (an older version's layout, results moved).
    if (saveFlag)
        NoteProjectWrittenToItsFile(std::move(written), g.LastSavedDate);
    else
        NoteProjectMatchesItsFile();
    // The whole path, so that the user knows which folder the file is in.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    std::string told = (saveFlag ? "File saved: " : "File opened: ") + (ec ? path : full.string());
    // What the file does not keep is said where the user learns it is saved.
    if (saveFlag)
        for (const std::string& notKept : {FnShutDampersNotKeptText(), FnDiameterListNotKeptText(path)})
            if (!notKept.empty()) told += "\n\n" + notKept;
    MsgBox(told, vbOKOnly);
    UpdateRecentFiles();
    return true;
}

}  // namespace tml
