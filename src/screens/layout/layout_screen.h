#pragma once
// The layout screen "Link ducts and air-cleaners to the fan": the topology
// editor. It draws the active duct with its neighbours (and a second, smaller
// fragment), lists every duct in use with its links, and adds, renumbers,
// inserts, chops and excises IDs around the active duct and turns it into an
// air-cleaning device and back.
//
// Every edit comes from the user (typing into an ID box and leaving it, a
// button, the check box); it leaves the tree whole, recomputes the system and
// refreshes the screen. The 2 s timer only redraws from the model.
#include <QString>
#include <array>

#include "engine/layoutedits.h"
#include "model/fragment.h"
#include "platform/widgets.h"
#include "shell/screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tml {

namespace platform {
class Canvas;
class Grid;
}  // namespace platform

namespace layout {
class SchematicFragment;
}

class LayoutScreen final : public Screen {
    Q_OBJECT
public:
    explicit LayoutScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // A refresh shows the model: the tidy around the active duct belongs to
    // the user's edits, which run UpdateLayoutScreen themselves.
    void upDate() override { ShowProject(); }
    // The project now open, as the load shows it: the active duct one of
    // its ducts, its devices listed, the air-cleaner box, the drawing with
    // its boxes and the table of every duct in use.
    void ShowProject() override;
    // The editing mode, the insert number, the duct the disconnect panel
    // was opened for and a box's unfinished entry belong to the project shown.
    void ForgetProject() override;
    // Rebuilds the ID graph and refills the table of ducts in use.
    void AssignItemsToList();
    // The check box shows whether the active duct is an air-cleaning device.
    void ShowAirCleanerCheck();

    // The whole screen brought into line with the model after a user's
    // action: the fragments, files, menus, panels, the tidied active duct and
    // its neighbours, the neighbourhood and its ID boxes. A tidy that
    // changed the model is followed by the system numbered and computed.
    void UpdateLayoutScreen();
    // What the timer does: the same picture, read from the model only.
    void Timerx_Timer();

    // Handlers, as the controls run them.
    void cmdAddIDs_Click();
    void cmdChangeIDs_Click();
    void cmdInsertIDs_Click();
    void cmdDisconnectIDs_Click();
    void cmdDoNothing_Click();
    void cmdChop_Click();
    void cmdExcise_Click();
    void cmdInsertNow_Click();
    void cmdRefreshSchematic_Click();
    void chkAirCleaner_Click(bool ticked);
    void txtInsertId_Change(const QString& text);
    void txtNewID_Change(int index, const QString& text);
    void txtNewID_LostFocus(int index);
    void LstBoxBody_Click(int row);
    void LstBoxBody_DblClick(int row);
    void mnuRemoveValues_Click(int index);

    // What a test reads.
    bool AddMode() const { return modes_.addMode; }
    bool ChangeMode() const { return modes_.changeMode; }
    bool InsertMode() const { return insertMode_; }
    bool EditedFlag() const { return edited_; }
    layout::SchematicFragment* Fragment() const { return neighbourhood_; }
    layout::SchematicFragment* SecondFragment() const { return second_; }
    platform::Canvas* LayoutCanvas() const { return canvas_; }
    platform::Canvas* SecondCanvas() const { return canvas2_; }
    QLineEdit* txtNewID(int index) const;
    QLineEdit* txtInsertId() const { return txtInsertId_; }
    QLabel* lblInsert() const { return lblInsert_; }
    // The project, diameter list and measured data files, each a line cut in
    // its middle where the path is longer; the path is the tooltip.
    platform::FileNameLabel* lblFileName(int index) const { return lblFileName_.at(static_cast<std::size_t>(index)); }
    QGroupBox* fraCommands() const { return fraCommands_; }
    QGroupBox* fraDisconnect() const { return fraDisconnect_; }
    QGroupBox* fraInsertId() const { return fraInsertId_; }
    QGroupBox* fraChangeIds() const { return fraChangeIds_; }
    QPushButton* cmdAddIDs() const { return cmdAddIDs_; }
    QPushButton* cmdChangeIDs() const { return cmdChangeIDs_; }
    QPushButton* cmdInsertIDs() const { return cmdInsertIDs_; }
    QPushButton* cmdDisconnectIDs() const { return cmdDisconnectIDs_; }
    QPushButton* cmdChop() const { return cmdChop_; }
    QPushButton* cmdExcise() const { return cmdExcise_; }
    QPushButton* cmdDoNothing() const { return cmdDoNothing_; }
    QPushButton* cmdInsertNow() const { return cmdInsertNow_; }
    QPushButton* cmdRefreshSchematic(int index) const { return cmdRefresh_.at(static_cast<std::size_t>(index)); }
    QCheckBox* chkAirCleaner() const { return chkAirCleaner_; }
    platform::Grid* LstBoxBody() const { return list_; }
    QTimer* Timerx() const { return timer_; }
    // The ID shown in a row of the table (row 0 is the first duct).
    Int ListRowId(int row) const;

protected:
    // A click on the table beside its rows refreshes the screen too; Escape
    // in the insert box forgets the ID its edit accepted.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls(QWidget* client);
    void BuildMenus();
    // The refresh; tidy first runs Tidy, which a timer never does. True when
    // the tidy changed the model.
    bool Refresh(bool tidy);
    // The steps that put the model in order around the active duct (duct
    // types, missing inputs of the active duct and its neighbours, the list
    // of devices, the ID graph). True when they changed the model.
    static bool Tidy();
    // An edit of the layout through the door, completed by the tidy its
    // refresh would run (the tree rebuilt, the inputs around the active
    // duct put in order), so that the edit is taken or refused whole. The
    // tidy follows where the edit was made (done says so) or always.
    TopologyEdit EditTree(const std::function<TopologyEdit()>& edit, const std::string& what);
    void EditAndTidy(const std::function<void()>& edit, const std::string& what);
    // The system numbered and computed after a tidy or an edit; a project
    // that cannot be computed is told through the error trap.
    void ComputeAfterTidy(const char* location);
    // After an edit (tidied in the door): the system computed, the screen
    // refreshed.
    void AfterEdit();
    void ShowMessage(const std::string& message);
    // The disconnect panel closed after a chop or an excise.
    void Disconnect(const TopologyEdit& edit);
    void AfterFragmentMove();

    platform::Canvas* canvas_ = nullptr;
    platform::Canvas* canvas2_ = nullptr;
    layout::SchematicFragment* neighbourhood_ = nullptr;
    layout::SchematicFragment* second_ = nullptr;
    std::array<platform::FileNameLabel*, 3> lblFileName_{};
    QGroupBox* fraCommands_ = nullptr;
    QGroupBox* fraDisconnect_ = nullptr;
    QGroupBox* fraInsertId_ = nullptr;
    QGroupBox* fraChangeIds_ = nullptr;
    QPushButton* cmdAddIDs_ = nullptr;
    QPushButton* cmdChangeIDs_ = nullptr;
    QPushButton* cmdInsertIDs_ = nullptr;
    QPushButton* cmdDisconnectIDs_ = nullptr;
    QPushButton* cmdChop_ = nullptr;
    QPushButton* cmdExcise_ = nullptr;
    QPushButton* cmdDoNothing_ = nullptr;
    QPushButton* cmdInsertNow_ = nullptr;
    std::array<QPushButton*, 2> cmdRefresh_{};
    QCheckBox* chkAirCleaner_ = nullptr;
    QLabel* lblInsert_ = nullptr;
    QLineEdit* txtInsertId_ = nullptr;
    platform::Grid* list_ = nullptr;
    QTimer* timer_ = nullptr;

    LayoutModes modes_;
    bool insertMode_ = false;
    Int idToInsert_ = 0;
    // What the insert box had accepted when the edit under way began, for
    // Escape to put back with the text: the ID and its "Insert now" button.
    struct InsertEntry {
        bool begun = false;
        Int id = 0;
        bool buttonShown = false;
        QString caption;
    } insertBefore_;
    // The user has typed into an ID box and not yet left it.
    bool edited_ = false;
    // The duct the open disconnect panel was opened for.
    Int disconnectId_ = 0;
    std::array<Int, kMaxDuctId + 1> listRowIds_{};
    int listRows_ = 0;
};

}  // namespace tml
