#pragma once
// The available-diameter list screen "Lists of Available Diameters": the
// round-duct diameters the automatic sizing picks from, twelve to a row, in
// either unit system; a typed diameter added in its place, a clicked one
// removed, the standard list restored, and lists opened from and saved to
// ".dia" files; its help text in a box of its own.
#include <array>
#include <string>

#include "model/checked.h"
#include "shell/screen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace tml {

namespace platform {
class Grid;
}

class DiameterListScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kColumns = 12;
    static constexpr int kMaxRows = 21;

    explicit DiameterListScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    // The Units switch's refresh.
    void upDate() override { updateList(); }
    // The list of the project now open (its own file's or the standard
    // one) and its file name; ShowProject is the refresh. What the screen
    // was about to add or remove goes with the project shown before.
    void ForgetProject() override;

    void AssignItemsToList();
    void updateList();
    // The diameter (in.) behind a data cell; 0 for a cell of no slot.
    Single DiameterAtCell(int row, int col) const;

    // Handlers, as the controls run them.
    void cmdAddNew_Click();
    void cmdDoItNow_Click();
    void cmdRemove_Click();
    void txtInput_Change(const QString& text);
    void txtInput_LostFocus();
    void vsGridTable_Click();
    void mnuDia_Click(int index);
    void mnuHelpStuff_Click(int index);

    // What a test reads.
    platform::Grid* vsGridTable() const { return grid_; }
    QLineEdit* txtInput() const { return txtInput_; }
    QPushButton* cmdAddNew() const { return cmdAddNew_; }
    QPushButton* cmdDoItNow() const { return cmdDoItNow_; }
    QPushButton* cmdRemove() const { return cmdRemove_; }
    QLabel* lblCurrentFile() const { return lblCurrentFile_; }
    QTextEdit* RTBoxHelp() const { return rtBoxHelp_; }
    bool RemoveMode() const { return removeMode_; }
    Single SelectedDiameter() const { return selectedDiameter_; }
    Single NewDiameter() const { return newDiameter_; }

private:
    void BuildControls(QWidget* client);
    void BuildDiameterMenu();
    void LayOut();
    // The typing box, "Do it", "Add new diameter" and the remove button,
    // the last under the column last clicked (removeColumn_; -1 for none).
    void PlaceButtonRow();
    // The remove button's left edge (twips) under column col, or clear of
    // the add button for col -1.
    int RemoveLeft(int col) const;
    static int TwipsWide(const QWidget* w);
    void AfterListChange();
    // Writes the list to its file, or asks for a name first when it has none.
    void SaveList(bool askForName);
    void ReadNewDiameter();

    platform::Grid* grid_ = nullptr;
    QWidget* gridFrame_ = nullptr;
    QLineEdit* txtInput_ = nullptr;
    QPushButton* cmdAddNew_ = nullptr;
    QPushButton* cmdDoItNow_ = nullptr;
    QPushButton* cmdRemove_ = nullptr;
    QLabel* lblCurrentFile_ = nullptr;
    QTextEdit* rtBoxHelp_ = nullptr;

    bool removeMode_ = false;
    int removeColumn_ = -1;
    Single selectedDiameter_ = 0;
    Single newDiameter_ = 0;
    std::string typedDiameter_;  // the text newDiameter_ was read from
    std::array<std::array<Single, kColumns>, kMaxRows> diameterAtCell_{};
};

}  // namespace tml
