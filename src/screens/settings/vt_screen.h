#pragma once
// The transport-velocity screen "Recommended minimum duct velocities to
// prevent settling of particulates": the table of processes with the lower
// and higher end of their minimum duct velocity, in the active unit system,
// and a text on how far such guidelines go.
#include "shell/screen.h"

class QTextEdit;

namespace tml {

namespace platform {
class Grid;
}

class VtScreen final : public Screen {
    Q_OBJECT
public:
    explicit VtScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    // Units title, layout and the table, in the active unit system.
    void upDate() override;

    platform::Grid* vsGridTable() const { return grid_; }
    QTextEdit* RTBoxHelp() const { return text_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillTable();
    void PlaceControls();

    platform::Grid* grid_;
    QTextEdit* text_;
};

}  // namespace tml
