#pragma once
// The two coefficient reference screens, shown over the screen that opened
// them: the elbow loss coefficients "Table of Elbow Loss Coefficients" (round
// ducts, or flat-oval and rectangular ducts) and the hood entry coefficients
// "Fhood Tables". They change nothing in the model.
#include <array>

#include "shell/screen.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace tml {

namespace platform {
class Canvas;
}

class FelTablesScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kLines = 10;

    explicit FelTablesScreen(const ScreenRow& row, QWidget* parent = nullptr);
    // Shows the table of the active duct's shape; neither option is picked.
    void Load() override;
    // Until the user picks a table, the one of the active duct's shape.
    void ShowProject() override;
    // Another project: no table stays picked.
    void ForgetProject() override;
    // The round-duct table (round true) or the flat-oval and rectangular one.
    void ShowElbowTable(bool round);
    void OptRound_Click(int index);

    QRadioButton* OptRound(int index) const { return options_.at(static_cast<std::size_t>(index)); }
    QGroupBox* fraMessage() const { return frame_; }
    QLabel* lblHeading(int index) const { return lines_.at(static_cast<std::size_t>(index)); }

private:
    std::array<QRadioButton*, 2> options_{};
    std::array<QLabel*, kLines> lines_{};
    QGroupBox* frame_;
    QWidget* panel_;
    platform::Canvas* sketch_;
};

class FhoodTablesScreen final : public Screen {
    Q_OBJECT
public:
    explicit FhoodTablesScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;

    QGroupBox* FraFhoodInfo() const { return frame_; }
    platform::Canvas* picture() const { return picture_; }

private:
    QGroupBox* frame_;
    platform::Canvas* picture_;
};

// The ten lines of an elbow table as the screen shows them.
const std::array<const char*, FelTablesScreen::kLines>& ElbowTableLines(bool round);

}  // namespace tml
