#pragma once
// The fragments: the seven ducts around the active duct that the layout,
// hood, elbows, Quick Inputs, duct overview, airflow and junction screens
// draw beside their inputs, and where a click on one of their ID labels or
// direction buttons takes the active duct.
//
// Everything here only reads the model, so that a screen may redraw its
// fragment from a timer as often as it likes. A screen draws the picture it
// is given and stores nothing but the new active duct of a click.
#include <array>
#include <string>

#include "model/store.h"

namespace tml {

// Every fragment numbers its seven ducts alike.
enum FragmentSlot : int {
    kSlotUpBranch1 = 0,    // UPb1 of the centre, entering its upstream end from above
    kSlotCollinear = 1,    // UPcoll of the centre, the segment before it
    kSlotUpBranch2 = 2,    // UPb2 of the centre, entering its upstream end from below
    kSlotCentre = 3,       // the centre segment
    kSlotDownBranch1 = 4,  // another inflow of the downstream duct, from above
    kSlotDownBranch2 = 5,  // another inflow of the downstream duct, from below
    kSlotDown = 6,         // the downstream duct, the segment after the centre
};
constexpr int kFragmentSlots = 7;

// A cross of direction buttons: up to UPb1, left to UPcoll, down to UPb2,
// right to DownId of the active duct.
enum Direction : int { kDirectionUp = 0, kDirectionLeft = 1, kDirectionDown = 2, kDirectionRight = 3 };
constexpr int kDirections = 4;

// The screens that carry a fragment. They differ in the form drawn, the
// captions, the duct in the centre and where their clicks go.
enum class FragmentHost {
    DuctInputs,    // compact; labels and cross move, stepping over the fan and devices
    Airflow,       // compact; as the duct overview, but idle while no duct is active
    Junction,      // compact; the left button may land on the fan or a device
    Hood,          // larger, laid out from the model; cross without steps
    Elbows,        // larger; the left button steps from the fan to its inlet
    QuickInputs,   // larger, centred on a hood end's downstream duct; no cross
    Layout,        // the layout screen's neighbourhood with its ID boxes and crosses
    LayoutSecond,  // the layout screen's second, smaller fragment
};

bool IsCompactFragment(FragmentHost host);
// True on the screens whose ID labels take clicks.
bool FragmentLabelsTakeClicks(FragmentHost host);

// Line colours as the program keeps them: blue, green and red bytes after
// "&H00", read as a hexadecimal number.
inline constexpr const char* kMainPathColour = "&H00000000&";  // black: a straight run into the fan
inline constexpr const char* kHoodEndColour = "&H00008000&";   // green: a hood end
inline constexpr const char* kBranchColour = "&H00000080&";    // dark red: any other duct

// Colour number of a duct's line (blue, green, red bytes): black on a
// straight collinear run into the fan (ID 0 counts as one), else green at a
// hood end, else dark red.
int FnFragmentLineColour(Int id);
// Width of a duct's line in pixels, growing with its diameter: 4 in. gives
// 2, 8 and 12 in. 3, 24 in. 5, no diameter 1; at most 8 (from about 52 in.), so
// that a line stays within the 64 twips between it and its ID label (the
// 85 in. main into the fan of the largest system had drawn 11 pixels wide,
// a blot over its ID and the fan's label).
inline constexpr int kWidestFragmentLine = 8;
int FnFragmentLineWidth(Int id);
// How far a branch runs in from the left of its junction at a length factor
// of 1, in twips: the base length over 1.42, cut to an integer.
int FnBranchRunIn(int baseLength);
// Length scale of the layout screen's neighbourhood drawing: 1200 twips when
// any duct of the system is longer than 20 ft, else 2000.
int FnNeighbourhoodScale();

// The duct a host's fragment is drawn around before its hood-end rule: an
// active ID of 0 stands for the fan on every screen but the three compact
// ones. An ID outside the per-duct arrays counts as 0.
Int FnFragmentActiveId(FragmentHost host);

// ---- Pictures ----

struct FragmentRect {
    double left = 0, top = 0, width = 0, height = 0;
};

struct FragmentSlotPicture {
    Int id = 0;  // the duct the slot shows, which a click on its label selects; 0: none
    std::string caption;
    bool visible = false;
    // Larger forms only: the line's colour number and width, its end points
    // in twips (x1, y1 the free end, x2, y2 the junction end) and its label.
    int colour = 0;
    int width = 1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    FragmentRect label;
};

// Where the fan symbol stands: beside the collinear segment (the centre is
// the duct after the fan), the centre segment (the fan itself) or the
// downstream one (the duct into the fan).
enum class FanPlace { None, Collinear, Centre, Down };

struct FragmentPicture {
    bool drawn = false;  // false: the fragment keeps what it showed
    Int active = 0;      // the active duct the picture was made for
    Int centre = 0;      // the duct of slot 3
    std::array<FragmentSlotPicture, kFragmentSlots> duct;  // by slot
    // The cross: a button is shown when its link leads somewhere.
    std::array<bool, kDirections> directionShown{};
    FanPlace fan = FanPlace::None;
    // Larger forms, once laid out: the fan bar's left and top in twips (the
    // circle stands 70 twips further left at the same top).
    double fanBarLeft = 0, fanTop = 0;
    // Layout screen: slots 1, 3 and 6 framed as air-cleaning devices.
    std::array<bool, 3> cleanerFrames{};
};

// The compact fragment of the duct overview, airflow and junction screens:
// slot IDs, captions ("FAN" for the fan), visibility and the cross.
FragmentPicture CompactFragment(FragmentHost host);

// The larger fragment of the hood, elbows and Quick Inputs screens and the
// layout screen's second one: slot IDs, captions, visibility, colours and
// widths. LayOutLargerFragment then places it.
FragmentPicture LargerFragment(FragmentHost host);

// The layout screen's editing modes that its drawing follows.
struct LayoutModes {
    bool addMode = false;
    bool changeMode = false;
};

// True when new ducts may be linked upstream of the active duct: it lies
// upstream of the fan inlet.
bool UpstreamEditingAllowed(Int active);

// The layout screen's neighbourhood drawing around the active duct, as
// LargerFragment: captions "Fan " and "Coll " for the fan and air-cleaning
// devices, empty upstream places shown in add mode, device frames.
FragmentPicture Neighbourhood(const LayoutModes& modes);

// Where a larger fragment or the neighbourhood stands: the x where its
// collinear segment begins, the height of its run, the segment length at a
// length factor of 1, and the fan bar's width.
struct FragmentFrame {
    double anchorX = 0, anchorY = 0;
    int baseLength = 600;
    double fanBarWidth = 255;
    // The centre label stands this part of its width left of its segment's
    // middle (the Quick Inputs screen centres it: 2).
    double centreLabelShift = 1.2;
};

// Label sizes in twips, by slot, as the labels are shown.
using FragmentLabelSizes = std::array<std::pair<double, double>, kFragmentSlots>;

// Lays out the lines, labels and fan symbol from the ducts' length factors.
void LayOutLargerFragment(FragmentPicture& picture, const FragmentFrame& frame, const FragmentLabelSizes& labels);

// Moves the shown labels that would touch or overlap apart (by their label
// rectangles), each away from the active duct's label: on the larger forms
// that label keeps its place; on the compact form, whose upper labels have
// no room above them, it gives way to the left. LayOutLargerFragment does
// this for the larger forms.
void SeparateLabels(std::array<FragmentSlotPicture, kFragmentSlots>& slots, bool compact);

// The layout screen's ID boxes txtNewID(0..6), one per slot.
struct IdBoxPicture {
    bool visible = false;
    std::string text;  // the slot's ID; empty for an empty place in add mode
    FragmentRect rect;
};

// Which boxes are offered in the modes, with their texts, placed beside the
// laid-out labels; box 3 stands at designTop unless change mode centres it
// under the active duct's label.
std::array<IdBoxPicture, kFragmentSlots> PlaceIdBoxes(const FragmentPicture& picture, const LayoutModes& modes,
                                                      double boxWidth, double boxHeight, double designTop);

// ---- Clicks ----

// What a click makes of the active duct: acts false when the click does
// nothing at all (not even the screen's refresh); otherwise the screen makes
// target the active duct and refreshes, also when target is unchanged.
struct FragmentMove {
    bool acts = false;
    Int target = 0;
};

// A direction button (the layout screen's second cross, 4..7, acts as 0..3).
FragmentMove DirectionMove(FragmentHost host, int index);
// A click on the label of a slot; addMode is the layout screen's.
FragmentMove LabelMove(FragmentHost host, int slot, bool addMode = false);

}  // namespace tml
