#pragma once
// Air-cleaning devices (filters, baghouses, cyclones, scrubbers...). A device
// is an ID of duct type 9 that enters its downstream duct collinearly; its
// inlet is its own collinear upstream duct. At most 10 devices exist.
//
// Two numberings: the place in AirCleanerList (ascending ID, rebuilt here)
// and the data slot 1..10 (AirCleanerNo, AirCleanerIdBySlot), which keeps a
// device's data across rebuilds of the list.
//
// Pressure across a device:
//   SPclean = SPfixed + SPknown * (Q / Qknown)^exponent,
// SPknown the loss quoted at the known airflow Qknown (both actual), SPfixed
// the part that does not depend on airflow. Exponent 2 for cyclones, settling
// and impaction chambers, precipitators and most devices, 1 for filters.
#include "model/store.h"

namespace tml {

constexpr Int kMaxAirCleaners = 10;

// Rebuilds AirCleanerList, AirCleanerPlace and NumberOfAirCleaners from the
// IDs of type 9 that are fed by a duct and enter their downstream duct
// collinearly, and gives new devices a data slot. IDs that do not qualify
// (a hood end among them), and devices beyond the tenth in ID order, lose
// their slot (which becomes free) and their type 9. A device listed keeps no
// length, roughness or elbow coefficient: its loss is its own law.
void MakeListOfAirCleaners();

// Makes the active duct CurrentId a device, or strips the device from a hood
// end, which cannot be one. The fan chain and ID 1001 never become devices.
void SetAirCleanerAtCurrentId();

// id is no device (any more): it gives up its data slot, which becomes free
// for the next device (or for id made a device again) instead of two IDs
// sharing one slot's data; a type 9 becomes 0 until the next computation
// types the duct.
void FreeAirCleanerSlot(Int id);

// The schematic's conversions: id becomes a device (type 9), or a device
// becomes a plain duct (type 0 until the next computation types it) and
// gives up its data slot; the list of devices is rebuilt. A duct that cannot
// be a device (the fan chain, a hood end, a branch inlet, an eleventh
// device) keeps no slot and the type it had.
void ConvertDuctOrAirCleaner(Int id, bool toDuct);

// Gives the device the first free data slot; nothing when all 10 are taken.
void AddAirCleanerToList(Int id);

// Clears repeated IDs from the slot table; the lowest slot of an ID wins.
void RemoveDuplicateAirCleaners();

// True when the duct lies downstream of any listed device (rebuilds the list).
bool FnIsDownstreamOfAirCleaner(Int id);

// Computes the device with ID id in the hoods-to-fan pass: size and airflow
// from its inlet, temperature and humidity (unless entered for the device),
// the airflow-dependent loss as a coefficient Fmisc (exponent 2) or as a
// fixed pressure, and the device's run and duct static pressures.
void ComputeAirCleanerSegment(Int id);

}  // namespace tml
