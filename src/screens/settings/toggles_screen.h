#pragma once
// The toggles screen "Toggles_Tm": one check box per toggle in three framed
// groups. The flags are the truth: the boxes show them (at load, on the
// screen's timer, when a box is left, after a command changed the project)
// and a click by the user is the one road from a box to its flag.
#include <map>

#include "shell/screen.h"

class QCheckBox;
class QGroupBox;
class QTimer;

namespace tml {

class TogglesScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 3000;

    explicit TogglesScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // Boxes from flags, and the menus' refresh.
    void upDate() override;

    // Every box from its flag, greyed where the measured-values mode rules it
    // out; in that mode box 3 (very small diameters) shows unchecked.
    void SetChkToggles();
    // Before a Components item switches away: the boxes shown from the flags;
    // nothing is written.
    void SetTogglesForUseOfMeasuredValues() override;
    // The pass of the user's click on box: the two settings switches it
    // keeps on, the flag of the box clicked following it and the rules
    // between the toggles applied to the flags, as one command, every box
    // then showing its flag. No other flag is taken from its box (a box may
    // still show a flag that another screen or an opened project has changed
    // since); the rules clear very small diameters with the click that
    // switches the measured-values mode on, as its box shows.
    void ResetTogglesFromChkValues(int box);
    // The user's click on a box: its flag follows, then the pass.
    void chkToggles_Click(int box);
    // A box left by the user: the settings switches kept on and the boxes
    // shown; no flag of the project is written.
    void chkToggles_LostFocus(int box);
    // The timer's tick: the boxes follow the flags (other screens and an
    // opened project change them too); it writes none of them.
    void timerToggles_Timer();

    QCheckBox* chkToggles(int box) const;
    QGroupBox* frameToggles(int index) const;
    QTimer* timerToggles() const { return timer_; }

private:
    // The settings switches the screen keeps on (the program's, not the
    // project's).
    void KeepSettingsSwitchesOn();
    void FitGroups(QWidget* const (&panels)[3]);

    std::map<int, QCheckBox*> boxes_;
    QGroupBox* frames_[3] = {};
    QTimer* timer_ = nullptr;
};

}  // namespace tml
