#pragma once
// Deriving correction factors from values measured on the installed system
// writes over design inputs: a hood's input airflow and its basis, the
// standard airflow it computes with (in a project saved with factors the
// hood's basis is the measured velocity, and nothing forms that airflow anew
// from the input airflow), its entry coefficient and slot, the frozen size
// of every computed duct, an air-cleaning device's known operating point;
// and in measured mode a hood whose air was measured takes the measured
// temperature and humidity ratio for its design ones. Each is kept here when
// it is first replaced and put back when the modes end, so that leaving
// measured mode gives the design back, and each derivation starts from it.
// What the user changes while the mode lasts (a length, a new duct) is left
// as the user made it. So are the calculation switches the mode sets:
// automatic sizing, dampers and airflows at the fan's level off, the static
// pressure's effect on density on. They are kept as the design had them when
// the mode begins and put back when it ends, each unless it no longer stands
// as the mode set it (had they stayed off, leaving the mode would have sized
// and balanced the system anew without a word: a hood's 1511 cfm became
// 1782).
//
// The project file keeps them, in the lines its records reserve for
// measured data (files/projectfile.cpp): a project saved in the modes and
// its own save reopened give back the same design when the modes end.
#include <functional>
#include <string>
#include <vector>

#include "model/checked.h"
#include "model/store.h"

namespace tml {

// Keeps the design inputs of every duct in use and of every device, each the
// first time only: called where the compute-correction-factors-now mode
// starts to write over them.
void KeepDesignOfSystem();
// Keeps the design inputs of one duct, the first time only: where the user
// gives a design value of a duct the modes have not kept yet.
void KeepDesignOfDuct(Int id);
// Keeps the calculation switches measured mode is about to set, the first
// time only: called where the mode begins, before it sets them.
void KeepDesignSwitches();
// In measured mode (factors not being derived), keeps the design of every
// hood end the mode carries on the basis of a measured velocity, the first
// time only, as the derivation keeps the whole system's: one read without a
// velocity shows another basis (model/variables.h, FnAirflowBasisOfId), as
// does one whose velocity is emptied in the modes or taken with the readings
// (File > New), and the end of the modes gives it that design
// (RestoreDesignOutOfMeasuredMode). Called at every recompute in the mode.
void KeepDesignOfHoodsCarriedOnMeasuredVelocity();
// Whether the recompute in measured mode keeps the design of duct id (the
// rule above): a project file marks the flag of its kept design derived.
bool FnMeasuredModeKeepsDesignOf(Int id);
// While measured mode or the compute-correction-factors-now mode is on, a
// hood end with a measured temperature (MeasTdb) or humidity ratio
// (MeasHumRat) computes with the air as measured: its design Tdb and H2O are
// kept the first time, and the measured values (each where there is one)
// take their place. A hood whose measurement is gone gets its design back.
void UseMeasuredAirStateOfHoods();
// Whether the hood end computes with its air as measured (the rule above).
bool FnHoodAirIsMeasured(Int id);
// While neither measured mode nor the compute-correction-factors-now mode is
// on, puts back every value kept and forgets it. Returns whether anything
// was put back. A hood end left so on the basis of a measured velocity with
// none read for it nor carried to it takes the design its label showed in
// the modes: the standard airflow it kept, of dry air at NTP.
bool RestoreDesignOutOfMeasuredMode();
// Puts back every design value kept (not the switches) and keeps it kept: a
// derivation of correction factors starts from the design, not from what an
// earlier derivation wrote over it.
void PutBackKeptDesign();
// A design value a user gives while the modes keep the design (typed in a
// cell or box, picked, ticked, a default over-written, on whatever screen; a
// clone given its master's takes its master's design, TakeDesignOfMaster):
// a hood's entry coefficient, the slots, a duct's size fixed, a device's
// known point. Where the modes have not written over the value (the duct
// computes with its design one) it counts at once, and the design they keep
// takes it too, so that it is the design when they end; where they have
// (an entry coefficient formed from the hood's measured static pressure,
// slots taken into it, the size the system was built with, a known point
// formed from the device's reading), it is refused in words: given to the
// design alone it would count nowhere until the modes end, and then move
// results without a word. A size given fixes the design's too, as it fixes
// the duct's own outside the modes. (The hood's airflow and its basis have
// a rule of their own, engine/airflowbasis.h; its air, too.)
//
// Each road notes the values before it gives one and takes after:
//     DesignGivenInModes given(id);
//     ... the value given ...
//     if (std::string refused = given.Take(what); !refused.empty()) { put the model back; tell it }
class DesignGivenInModes {
public:
    // Notes the design values of duct id (of every duct and device, id 0)
    // where the modes keep a design for them; nothing outside the modes.
    explicit DesignGivenInModes(Int id = 0);
    ~DesignGivenInModes();
    DesignGivenInModes(const DesignGivenInModes&) = delete;
    DesignGivenInModes& operator=(const DesignGivenInModes&) = delete;
    // Why what was given since is refused ("" where it is taken, `what`
    // naming the cell or box, "" for none); where it is taken, the design
    // kept follows each value given.
    std::string Take(const std::string& what);
    // Why what was given since would be refused; nothing taken.
    std::string Refusal(const std::string& what) const;
    // Puts back the values noted.
    void PutBack() const;
    // What was written since is no design value (a coefficient a duct that
    // computes with none is given, which the recompute clears): the design
    // kept stays as it is, and the note around this one (a command's, in the
    // door) takes it as standing before it.
    void LeaveOutOfDesign() const;
    // A duct's frozen flag given by GiveFixedSize while this one notes.
    void NoteFixedSizeGiven(Int id);
    // A clone whose design took its master's (TakeDesignOfMaster) while this
    // one notes: the values the design took are given as the design, not
    // written over it.
    void NoteDesignOfMasterTaken(Int clone);

private:
    // What a note within this one took (a command's own note of a duct,
    // inside the door's note of the command): the design already, as if it
    // stood before this one noted.
    void TakenWithin(const DesignGivenInModes& inner);

    struct Duct {
        Int id;
        DuctDesign live;
        Single dia, width;
    };
    struct Device {
        int slot;
        DeviceDesign live;
    };
    std::vector<Duct> ducts_;
    std::vector<Device> devices_;
    // The ducts whose frozen flag a command gave, as it stood or not.
    std::vector<Int> fixedSizeGiven_;
    // The clones whose design took their master's.
    std::vector<Int> designOfMasterTaken_;
    DesignGivenInModes* outer_ = nullptr;
};

// A duct's size frozen or freed by a command (the schematic's size items,
// "Fix (freeze) all duct diameters", "Allow all diameters to change", a
// plenum's common size): the flag written, and noted as given to the
// DesignGivenInModes under way. While factors are derived every size is
// fixed already, so a flag given as the modes hold it changes no value the
// note could see; given, it is the design's too.
void GiveFixedSize(Int id, Flag fixed);

// A command's design values given the one way an entry gives them: the
// values noted (DesignGivenInModes), give run, and what it gave taken; where
// it is refused the model is put back as it was before give (every value it
// wrote) and the refusal is returned (`what` names what was given, "" for
// nothing in particular); "" where it is taken. Outside the modes it runs
// give and takes all.
std::string FnGiveDesign(const std::function<void()>& give, const std::string& what);

// A clone given its master's inputs (CloneIdValues) in the modes: the
// design they keep for it takes the master's design of the values copied
// (its entry coefficient and slot velocity), the master's own where the
// modes keep none for the master.
void TakeDesignOfMaster(Int clone, Int master);

// A duct taken out of use keeps no design apart: the design the modes kept
// of it (and its design air) is put back into its inputs and forgotten, so
// that it has its design when it is connected again, and a number used
// again for another duct inherits nothing of it. RebuildIdGraph runs it for
// every duct it finds out of use.
void GiveBackDesignOfDuct(Int id);
// The same for a device slot let go (FreeAirCleanerSlot): the slot's known
// point is the design again, and a device given the slot later inherits
// nothing kept.
void GiveBackDesignOfDeviceSlot(int slot);

// Forgets every value kept, as a project stands that was opened from a file
// of a version that kept no design (a test seam: New and Open clear what
// they replace with the project's ducts).
void ForgetKeptDesign();

}  // namespace tml
