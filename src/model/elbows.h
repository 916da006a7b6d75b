#pragma once
// Elbow counts of a duct: read by the schematic layout, the engine's
// per-duct losses and the warnings alike; and the sheet-metal gauge of its
// wall as the elbows screen takes it.
#include <string>

#include "model/checked.h"

namespace tml {

// The elbow count of one turning angle: index 0..5 for 15, 30, 45, 60, 75
// and 90 degrees (NEL15 .. NEL90).
Int& ElbowCountOfAngle(int index, Int id);

// A typed elbow count: rounded to a whole number, halves to the even one
// (14.5 is 14, 2.5 is 2, 3.5 is 4). Counts are whole, never negative, and
// below the limit (15 in the count boxes; 5, or 10 for 45 and 90 degrees,
// in the elbows table), so every sum of counts fits a 16-bit Integer.
enum class ElbowCountCheck { Accepted, TooMany, Negative };
ElbowCountCheck CheckElbowCount(double typed, int limit, Int& count);
inline constexpr const char* kNegativeElbowCountMessage =
    "The number of elbows cannot be negative. Nothing was changed.";

// Sheet-metal gauges: the scroll bar and the table's list offer -24..24
// (the wall thicknesses run to gauge 24, the thinnest); 0 stands for the
// default gauge, 99 marks a missing one, and a negative gauge is one that
// reduces the inside diameter.
inline constexpr int kThinnestGauge = 24;
// A typed gauge: "" and the gauge when the text is a number, read whole as
// every typed number is and rounded to a whole gauge (halves to the even
// one), that a 16-bit Integer holds (an emptied text is 0, the default
// gauge); else why it is no gauge, naming the
// entry as `what` does ("Gauge of duct 20"). A gauge beyond the table is a
// gauge all the same: the elbows screen's refresh gives such a duct the
// default gauge, as a recompute does for the missing marker.
std::string FnGaugeEntryRefusal(const std::string& typed, const std::string& what, Int& gauge);

// The elbow geometry of a duct as the user reads it: the number of sections
// and the radius ratio R/D the user chose (sections 2 or more, R/D 0.5 or
// more), else the default for the duct as it is now: 5 sections below 7 in.
// of diameter, else 7; R/D 2.0 below 4100 fpm of minimum velocity, else
// 2.5. The project file holds no elbow geometry, so a default is never
// stored: derived from the duct's present size and velocity, it reads the
// same before a save and after the project is opened again.
Int FnElbowSectionsOf(Int id);
Single FnElbowRDOf(Int id);

// The next elbow radius ratio R/D of the radius button: 1.0, 1.5, 2.0, 2.5,
// 3.0, 5.0, then 1.0 again; any other value gives 2.0.
Single FnNextElbowRD(Single rd);
// The next number of sections of the sections button: 2, 3, 4, 5, 7, 10,
// then 2 again; any other number gives 2.
Int FnNextElbowSections(Int sections);

// Number of elbows of the duct (16-bit sum; overflow is run-time error 6).
Int FnElbowCount(Int id);

// Equivalent number of 90-degree elbows: the turning angles of all elbows
// over 90 degrees (16-bit sum; overflow is run-time error 6).
Single FnEquivalent90Elbows(Int id);

}  // namespace tml
