#pragma once
// The air-cleaner screen "Air-cleaning devices": the current device in a
// figure with the conditions at its inlet and outlet and its pressure drop,
// its known pressure-drop relationship with verdict colours, its two
// switches and psychrometric exit values, the grid of every device (where
// the device data are typed; also the report's air-cleaner table) and an
// advisory table of typical pressures.
#include <array>
#include <set>
#include <utility>

#include "shell/screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QTimer;

namespace tml {

namespace platform {
class Canvas;
class CommandButton;
class Grid;
}  // namespace platform

class AirCleanerScreen final : public Screen {
    Q_OBJECT
public:
    explicit AirCleanerScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // The project now open, as the load shows it: the devices listed anew,
    // the typical-pressure table in the unit system chosen, the current
    // device, its figure and the grid. The current device is chosen where
    // the user will see it: on this screen in front, or as it is brought
    // to the front.
    void ShowProject() override;
    // The device shown belonged to the project that went.
    void ForgetProject() override;
    // Brought to the front: the device the user came for (the active duct
    // when it is a device, else the one shown while it is in use) is shown
    // and made the active duct, as at the load.
    void SwitchedTo() override;
    // Labels and grid from the model, for the device shown.
    void upDate() override;
    // The values now in the model, for the device shown while it is in use
    // (another screen may have made one of its ducts the active one); the
    // model is not written.
    void ShowValues() override;
    // The typical-pressure table in the active unit system.
    void AssignItemsToList();
    // The grid of every device from the model.
    void FillAirCleanerGrid();
    // Everything but the grid and the table from the model.
    void UpdateAirCleanerLabels();
    void Timer1_Timer();
    void SetLocationsOnScreen();

    // The device the figure, the switches and the known values show.
    int DeviceShown() const { return deviceId_; }
    int CleaningDeviceNo() const { return cleaningDeviceNo_; }
    int InletDuctId() const { return inletDuctId_; }
    int OutletDuctId() const { return outletDuctId_; }

    platform::Grid* vsGridTable() const { return vsGridTable_; }
    platform::Canvas* canvas() const { return canvas_; }
    QTimer* Timer1() const { return timer_; }
    QCheckBox* chkFixTandW() const { return chkFixTandW_; }
    QCheckBox* chkHasFh() const { return chkHasFh_; }
    QLabel* lblInputs(int index) const { return lblInputs_.at(static_cast<std::size_t>(index)); }
    QLabel* lblValue(int index) const { return lblValue_.at(static_cast<std::size_t>(index)); }
    QGroupBox* fraPsych() const { return fraPsych_; }
    QLabel* lblDefaultUnits(int index) const { return lblDefaultUnits_.at(static_cast<std::size_t>(index)); }
    QListWidget* LstBoxHeader() const { return lstHeader_; }
    QListWidget* LstBoxBody() const { return lstBody_; }
    platform::CommandButton* cmdRefresh() const { return cmdRefresh_; }
    platform::CommandButton* cmdToggleAirCleaners() const { return cmdToggle_; }
    platform::CommandButton* cmdGetAirflow() const { return cmdGetAirflow_; }

private:
    void BuildFigure(QWidget* client);
    void BuildFrames(QWidget* client);
    void BuildGridAndTable(QWidget* client);
    void SelectCurrentAirCleaner();
    // The device shown stays while it is in use; `activeFirst`: the user
    // came to the screen for the active duct, when it is a device.
    void KeepDeviceShown(bool activeFirst);
    // The device shown becomes the active duct and is shown anew.
    void ShowDeviceAsActive();
    // Whether the user sees this screen now, or is about to: a screen that
    // stays behind another changes no active ID.
    bool InFrontOrComing() const;
    // The device, its labels and grid as the model holds them.
    void ShowTheModel();
    void ShowChecks();
    // "Has duct entry loss, Fh" left: the switch the user set applies to the
    // device's outlet duct.
    void chkHasFh_LostFocus(bool changed);
    void SetInputMessageAndWarningColorsFor(int index);
    void PlaceGridAndTable();
    void vsGridTable_AfterEdit(int row, int col, const QString& text);
    void FigureClicked(const QString& key, int index);

    int deviceId_ = 0;  // the device shown; 0 with none
    int cleaningDeviceNo_ = 0;
    int inletDuctId_ = 0;
    int outletDuctId_ = 0;
    // Cells whose typed text was stored nowhere (a derived column's): they
    // keep it until the grid is filled again, whatever an entry elsewhere
    // recomputes.
    std::set<std::pair<int, int>> typedNotStored_;

    platform::Canvas* canvas_ = nullptr;
    platform::Grid* vsGridTable_ = nullptr;
    QTimer* timer_ = nullptr;
    platform::CommandButton* cmdRefresh_ = nullptr;
    platform::CommandButton* cmdToggle_ = nullptr;
    platform::CommandButton* cmdGetAirflow_ = nullptr;
    QCheckBox* chkFixTandW_ = nullptr;
    QCheckBox* chkHasFh_ = nullptr;
    QGroupBox* fraPsych_ = nullptr;
    QGroupBox* fraListBox_ = nullptr;
    std::array<QLabel*, 8> lblInputs_{};
    std::array<QLabel*, 8> lblValue_{};
    std::array<QLabel*, 2> lblDefaultUnits_{};
    QListWidget* lstHeader_ = nullptr;
    QListWidget* lstBody_ = nullptr;
};

}  // namespace tml
