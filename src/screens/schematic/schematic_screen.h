#pragma once
// The schematic screen "Schematic (Show Info)": the whole duct system drawn
// as clickable duct boxes on their lines, laid out from the discharge end
// leftwards to the hoods, with the chosen value written on every box; the
// zoom and pan controls, the display menus, the jump to an ID, the
// highlight of the active duct; printing the drawing; and the band under the
// drawing for the active duct and the duct input table.
//
// The drawing is a platform::Canvas filling the window's client area; its
// items carry the names of the drawing's parts: "cmdLine" (duct boxes),
// "lineDuct" (duct lines), "aCircle" (start circles) and "aHood" (hood
// symbols), each indexed by the duct's box index k (1, 2, ... in increasing
// ID order); "ShapeFan" 0..2 (the fan symbol), "ShapeActive" (the frame
// round the active box), "ShapeBack" and "ShapeBack2" (the band's boxes),
// "Line1" and "lblShow" (what the boxes show), "shapeBackPlenum" (the strip
// behind the plenum controls).
#include <QString>
#include <array>
#include <vector>

#include "engine/tweakband.h"
#include "model/checked.h"
#include "model/layout.h"
#include "shell/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QGroupBox;
class QMenu;
class QPushButton;
class QScrollBar;

namespace tml {

namespace platform {
class Canvas;
}
class DuctInputTable;

class SchematicScreen final : public Screen {
    Q_OBJECT
public:
    // Canvas keys of the drawing's parts.
    static constexpr const char* kBox = "cmdLine";
    static constexpr const char* kLine = "lineDuct";
    static constexpr const char* kCircle = "aCircle";
    static constexpr const char* kHood = "aHood";
    static constexpr const char* kFan = "ShapeFan";
    static constexpr const char* kActiveFrame = "ShapeActive";
    static constexpr const char* kBandBox = "ShapeBack";
    static constexpr const char* kNavigatorBox = "ShapeBack2";
    static constexpr const char* kNavigatorLine = "Line1";
    static constexpr const char* kShownValueLabel = "lblShow";
    static constexpr const char* kPlenumStrip = "shapeBackPlenum";

    explicit SchematicScreen(const ScreenRow& row, QWidget* parent = nullptr);

    void Load() override;
    // The full refresh the shared commands run: RefreshForActiveId.
    void upDate() override;
    // The project now open, as the load shows it: the active ID, the zoom,
    // a plenum stored with the project, the system sequenced and computed,
    // the drawing, the band, the duct input table and the ID list.
    void ShowProject() override;
    // The plenum lists and the plenum command under way, the duct the table
    // lists and the frames opened for a duct belong to the project shown.
    void ForgetProject() override;
    // The zoom at which the whole drawing lies on the canvas, the discharge
    // end where the pan puts it: at least 50, as the load shows a project;
    // a system that would need more than 110, where a main's boxes run into
    // one another, is shown at 50 from its fan end.
    void FitZoomToDrawing();
    void DrawTheSchematic();
    // The duct input table's steps that the refresh and the shared menus run.
    void formatGridTable();
    void SetColorsOnGridForQuestionableInputs();
    void AssignItemsToList();
    void DoVSGridtableHeader();
    void SetColComboList();

    // Recomputes the system and brings the menus, the drawing, the band and
    // the duct input table up to date for the active ID.
    void RefreshForActiveId();
    // Refills the ID list and hides the boxes under the band.
    void FillIdComboList();
    // ActiveButtonIndex := the box index of anId, or of the first empty
    // entry of IdsInUseList when it is not drawn.
    void FindButtonIndexOfId(Int anId);
    // Marks the active ID's box: orange, its line blue, framed.
    void HighlightActiveButton();
    // Lays out the band under the drawing for the window's size and fills it
    // for the active duct: its type and ID, the diameter and minimum-velocity
    // boxes, the status line, the note on measured values, the plenum strip,
    // the Plenum menu's marks, the air-cleaner item and the Save caption.
    void DoOptimizeFrame();

    // ---- commands ----
    void cmdRefresh_Click();
    // Zoom 20 to 170 from the zoom bar's value 0 to 150.
    void VScrollZoom_Change(int value);
    // Pan buttons: 0 up, 1 left, 2 down, 3 right.
    void cmdDirection_Click(int index);
    // Jump to the ID the text names (the ID list's choice).
    void cboIDs_Click(const QString& text);
    // A value chosen on the display menus: category 1..8, the item's index
    // and caption.
    void ChooseDisplayValue(int category, int index, const QString& caption);
    void SetSchematicDisplayCode(int index, int category);
    void mnuIDsWith_Click(int index);
    void mnuShowStandardAir_Click();
    // A click on duct box k: its duct becomes active and the menu "Duct
    // stuff", prepared for it, pops up at the box; whatever the user chose
    // there has run when it closes, and the screen is refreshed.
    void cmdLine_Click(int index);

    // ---- the tweak band ----
    // The user changed the text of box 0 (diameter) or 2 (minimum velocity):
    // stored at once for the active duct and judged.
    void txtinput_Change(int index);
    // The user left the box: the diameter box freezes the duct's size; the
    // system is recomputed.
    void txtinput_LostFocus(int index);
    // Colours and tool tips of the boxes from the stored value of box index.
    void SetInputMessageAndWarningColorsFor(int index);
    // "Tweak duct sizes": back to the normal band, any plenum strip hidden.
    void mnuTweak_Click();
    // The Plenum menu: 0 finished, 1 add a plenum, 2 remove it.
    void mnuPlenumStuff_Click(int index);

    // ---- the pop-up menu "Duct stuff" and the Action menu ----
    void mnuDuctStuffChoice_Click(int index);
    // 0 freeze or free the size; 1 and 2 step down or up the diameter list.
    void mnuDuctSizeChoice_Click(int index);
    // 0 insert a duct, 1 an air-cleaning device.
    void mnuInsertChoice_Click(int index);
    // 0 automatic sizing on or off; 1 fix every size; 2 free every size.
    void mnuDiameterChoices_Click(int index);
    void mnuShutDamperCompletely_Click();
    void mnuSetDamperManually_Click();
    void mnuRemoveDamper_Click();
    void mnuUseBoosterFan_Click();
    void mnuRemoveBoosterFan_Click();
    void mnuToggleDampersOn_Click();
    void mnuFreezeDampers_Click();

    // ---- clones (for SelectedId) ----
    // 0 a master or not; 2, 3 all other branches (submains) become its
    // clones, then every clone copies its master.
    void mnuCloneChoices_Click(int index);
    // 0 drops the duct's master; 1..5 "Clone from" the listed master.
    void mnuCloneFromMaster_Click(int index);
    // "Clones: copy data from masters to clones".
    void mnuActionCloneChoices_Click(int index);

    // ---- changing, connecting, inserting and disconnecting IDs ----
    void ChangeIdNumber();
    // The frame "Add new ducts" next to the active duct's line.
    void ShowConnectFrame();
    void txtIDinput_LostFocus(int index);
    // 0 "Accept New Connections", 1 "Don't Change".
    void cmdAcceptIds_Click(int index);
    void InsertBetweenIds(bool airCleaner);
    void DisconnectDuct();

    // ---- plenums ----
    // 0 lists the possible starts, 1 the members of the chosen start; then
    // the screen is refreshed.
    void ShowPlenumChoice(int which);
    void cboPlenum_Click(int index);
    void cmdDoSetToCommonDiameter_Click();

    // ---- a new straight-line system ----
    // Index 2..10 branches, or 11: the frame to choose more.
    void mnuNoWithoutFlex_Click(int index);
    void mnuNoWithFlex_Click(int index);
    void HScrollNoBranches_Change(int value);
    // 0 "Create system now", 1 "Never mind".
    void cmdDoIt_Click(int index);
    void mnuEstimateAirflows_Click();
    // Prints the drawing fitted to the drawn duct lines.
    void mnuPrintSchematic_Click();
    // Fills the help channel with the screen's topics and shows `topic`.
    void WriteHelpTopics(int topic);

    // ---- what the screen shows and keeps ----
    platform::Canvas* canvas() const { return canvas_; }
    // The area of the band that holds the duct input table: the table's
    // class puts its widget into it (a layout of its own fills it);
    // DoOptimizeFrame places it.
    QWidget* DuctTableArea() const { return tableArea_; }
    // The duct input table of the selected duct.
    DuctInputTable* InputTable() const { return inputTable_; }
    // RemoveValues: clears one class of values of every duct (0 the
    // corrections, 1 the frozen sizes, 2 the measured values, 3 Fmisc).
    void mnuRemoveValues_Click(int index);
    QScrollBar* VScrollZoom() const { return zoomBar_; }
    QPushButton* cmdDirection(int index) const { return panButtons_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdRefresh() const { return refreshButton_; }
    QComboBox* cboIDs() const { return idList_; }
    QComboBox* cboPlenum(int index) const { return plenumLists_.at(static_cast<std::size_t>(index)); }
    QLabel* lblId(int index) const { return idLabels_.at(static_cast<std::size_t>(index)); }
    // The tweak boxes 0 (diameter) and 2 (minimum velocity); nullptr for 1.
    QLineEdit* txtinput(int index) const { return tweakBoxes_.at(static_cast<std::size_t>(index)); }
    QLabel* lblPercent() const { return percentLabel_; }
    QLabel* lblModelingWithMeasured() const { return modelingLabel_; }
    QLabel* lblFixed() const { return fixedLabel_; }
    QPushButton* cmdDoSetToCommonDiameter() const { return commonDiameterButton_; }
    QGroupBox* FrameConnect() const { return connectFrame_; }
    QLineEdit* txtIDinput(int index) const { return idInputs_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdFrameId(int index) const { return frameIdButtons_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdAcceptIds(int index) const { return acceptButtons_.at(static_cast<std::size_t>(index)); }
    QLabel* lblIdInFrame() const { return idInFrameLabel_; }
    QGroupBox* fraInputFixedSystem() const { return fixedSystemFrame_; }
    QScrollBar* HScrollNoBranches() const { return branchesBar_; }
    QLabel* lblNoBranches() const { return branchesLabel_; }
    QPushButton* cmdDoIt(int index) const { return doItButtons_.at(static_cast<std::size_t>(index)); }
    int NumberOfBranches() const { return numberOfBranches_; }
    QMenu* DuctStuffMenu() const;

    int ActiveButtonIndex() const { return activeButtonIndex_; }
    Single ActiveJunctionImbalance() const { return activeJunctionImbalance_; }
    Int SelectedId() const { return selectedId_; }
    const QString& ShownValueCaption() const { return shownValueCaption_; }
    int IdLabelMode() const { return idLabelMode_; }
    int PlenumMode() const { return plenumMode_; }
    // Box index of a drawn ID (0 for one never drawn).
    int ButtonIndexOfId(Int id) const;
    // Size of the window in twips, its menu bar included.
    int OuterWidthTwips() const;
    int OuterHeightTwips() const;

private:
    void BuildControls();
    void BuildMenus();
    void DrawDuct(Int id, int k, const SchematicView& view);
    void DrawFanSymbol(double centreX, double centreY, int d);
    void ShowBoxCaptionsAndMenus();
    void ColourPlenumMembers();
    // The refresh's menu steps for the active ID (clone, damper and diameter
    // items where the screen carries them).
    void PrepareActiveIdMenus();
    // Sequences the ducts, their links as the project holds them (filled by
    // code: no change of the user's).
    // Computes the system under the error trap of the step named ("Form_Load"):
    // whether it computes or not, the step goes on to show the model.
    void ComputeShowingWhatItCan(const char* step);
    void SetOuterSizeTwips(int width, int height);
    void BuildBand();
    void BuildDuctStuffMenu();
    void BuildActionMenu();
    // The items of "Duct stuff" for a clicked duct: topology, dampers, size
    // and insert (items 0 to 5), then conversions and "Go to" (6 to 8).
    void PrepareDuctStuffItems(Int id);
    void PrepareConversionItems(Int id);
    // Pops "Duct stuff" up, modal, centred on box index.
    void PopUpDuctStuffAt(int index);
    // Places a control of the band at a position and size in twips.
    void Place(QWidget* w, double left, double top, double width, double height);
    void ShowTweakBoxLook(int index);
    void ConvertDuctOrAirCleaner(bool toDuct);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // schematic_edits.cpp: the frames and menus of clones, tree changes,
    // plenums and new systems.
    void BuildEditControls();
    void BuildCloneMenus();
    // The check marks of the clone items for the selected duct as it is now.
    void ShowCloneChecks();
    void BuildNewSystemMenus();
    // The lists of the plenum combos; with redraw, the screen is drawn anew
    // after (not while a drawing fills them).
    void ListPlenumStartCandidates(bool redraw);
    void ListPlenumMembers(bool redraw);
    // The two lists as the model holds the plenum, nothing stored.
    void ListPlenumChoices();
    // The load's plenum lists from a plenum stored before.
    void ShowStoredPlenum();
    // The lists after the tree changed: what it offers now, the start and
    // the end the model keeps chosen (none where the plenum was let go).
    void FollowTreeInPlenumLists();
    // A renumbered duct keeps its place in the plenum lists.
    void RenameInPlenumLists(Int old, Int n);
    // A count from either new-system list: 2..10 builds it, 11 shows the
    // frame to choose more.
    void ChooseNewSystem(int index, Flag withFlex);
    void CreateNewStraightLineSystem();
    // The duct input table's steps, run by its class on the selected duct.
    void makeListOfDucts();
    void SetHideColumnsMenuChecks();
    void SetVariableNoFromTableCol();

    platform::Canvas* canvas_ = nullptr;
    QWidget* client_ = nullptr;
    QWidget* tableArea_ = nullptr;
    DuctInputTable* inputTable_ = nullptr;
    QScrollBar* zoomBar_ = nullptr;
    bool fitView_ = false;  // the next drawing shows another project whole
    std::array<QPushButton*, 4> panButtons_{};
    QLabel* zoomLabel_ = nullptr;
    QLabel* panLabel_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QComboBox* idList_ = nullptr;
    std::array<QComboBox*, 2> plenumLists_{};
    std::array<QLabel*, 2> idLabels_{};
    QPushButton* backFrameButton_ = nullptr;
    // The tweak band's duct frame, status line and plenum strip.
    std::array<QLineEdit*, 3> tweakBoxes_{};
    std::array<TweakBoxLook, 3> tweakLooks_{};
    std::array<bool, 3> tweakEdited_{};     // typed into since it was left
    std::array<Single, 3> tweakBefore_{};   // its value before that
    Single& TweakValue(int index);
    QLabel* dimensionLabel_ = nullptr;
    QLabel* vtLabel_ = nullptr;
    QLabel* fixedLabel_ = nullptr;
    QLabel* modelingLabel_ = nullptr;
    QLabel* percentLabel_ = nullptr;
    std::array<QLabel*, 2> plenumLabels_{};
    QLabel* commonDiameterLabel_ = nullptr;
    QPushButton* commonDiameterButton_ = nullptr;
    // The window size the band and the drawing were last laid out for.
    QSize laidOutTwips_;
    // The connect frame "Add new ducts".
    QGroupBox* connectFrame_ = nullptr;
    platform::Canvas* connectLines_ = nullptr;
    std::array<QLineEdit*, 3> idInputs_{};
    std::array<QPushButton*, 3> frameIdButtons_{};
    std::array<QPushButton*, 2> acceptButtons_{};
    QLabel* idInFrameLabel_ = nullptr;
    // The frame "Specify duct system layout".
    QGroupBox* fixedSystemFrame_ = nullptr;
    QScrollBar* branchesBar_ = nullptr;
    QLabel* branchesLabel_ = nullptr;
    std::array<QPushButton*, 2> doItButtons_{};

    int activeButtonIndex_ = 0;
    Single activeJunctionImbalance_ = 0;
    Int selectedId_ = 0;
    QString shownValueCaption_;
    int idLabelMode_ = 0;
    int plenumMode_ = 0;
    std::vector<int> buttonIndexOfId_ = std::vector<int>(1002, 0);
    Int numberOfBranches_ = 0;
    Int startWithFlex_ = 0;
};

}  // namespace tml
