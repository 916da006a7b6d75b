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
#include "model/checked.h"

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
// was put back.
bool RestoreDesignOutOfMeasuredMode();
// Puts back every design value kept (not the switches) and keeps it kept: a
// derivation of correction factors starts from the design, not from what an
// earlier derivation wrote over it.
void PutBackKeptDesign();
// Forgets every value kept, as a project stands that was opened from a file
// of a version that kept no design (a test seam: New and Open clear what
// they replace with the project's ducts).
void ForgetKeptDesign();

}  // namespace tml
