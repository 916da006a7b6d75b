#pragma once
// The altitude screen "Altitudes at airports in selected cities": the table
// of places with the altitude of their nearest major airport. A click on a
// place, or a value typed, sets the site altitude and the barometric values
// that follow from it; the duct system is recomputed by the screens the user
// goes to next.
#include <QSize>
#include <string>

#include "model/store.h"
#include "shell/screen.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;

namespace tml {

namespace platform {
class Grid;
}

class AltitudeScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 200;

    explicit AltitudeScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // The site altitude of the project now open and the barometric values
    // that follow from it, with the table in the active unit system.
    void ShowProject() override;
    // Units title, layout and the table (each row in its shown form).
    void upDate() override;
    // Values changed elsewhere: the site altitude and its density factor
    // (the table of places changes with the unit system only, which
    // rebuilds the screen).
    void ShowValues() override;
    void SetTableSizeAndPosition();

    // A click on table row `row` (1..351) takes its place's altitude; the
    // header row is no place.
    void vsGridTable_Click(int row);
    // "Input altitude from keyboard".
    void cmdDirectEntry_Click();
    // The timer's tick: layout and the altitude label follow the window and
    // the unit system; nothing is stored. The layout is left as it stands
    // while the window keeps its size.
    void Timer1_Timer();

    platform::Grid* vsGridTable() const { return grid_; }
    QLabel* lblAltitudeValue() const { return lblAltitude_; }
    QLabel* lblDFaltitude() const { return lblDf_; }
    QPushButton* cmdDirectEntry() const { return cmdDirectEntry_; }
    QTextEdit* RTBoxHelp() const { return text_; }
    QTimer* Timer1() const { return timer_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sets the site altitude from a place or an answer (as entered, for the
    // message), unless the system cannot be computed with it.
    void StoreAltitude(Single feet, const std::string& entered);
    void ShowAltitude();
    void ShowBarometricValues();

    QTextEdit* text_;
    platform::Grid* grid_;
    QGroupBox* frame1_;
    QGroupBox* frame2_;
    QLabel* lblAltitude_;
    QLabel* lblDf_;
    QPushButton* cmdDirectEntry_;
    QTimer* timer_;
    QSize laidOutFor_;  // the client size the tick last laid the controls out for
};

}  // namespace tml
