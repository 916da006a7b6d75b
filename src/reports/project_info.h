#pragma once
// The project information screen "Project Information_Tm": the 21 texts that
// describe the project (company, contact, project name, design team,
// comments, instructions and dates) as a table of labels and values, edited
// in place and saved with the project. The report prints the table as shown.
#include <string>

#include "shell/screen.h"

class QLabel;
class QTimer;

namespace tml {

namespace platform {
class Grid;
}

class ProjectInfoScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kRows = 21;
    static constexpr int kTimerMs = 900;

    explicit ProjectInfoScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // The texts of the project now open.
    void ShowProject() override;
    // Texts changed elsewhere (the File menu's own too); the current cell
    // stays where the user left it.
    void ShowValues() override;
    // Brought to the front: an empty "Today's Date" gets today's date.
    void SwitchedTo() override;

    // Labels and values from ProjectInfo; an empty "Today's Date" gets the
    // date of today, which is then kept with the project, where the screen
    // is in front or coming there (kept loaded behind another, it shows the
    // project as it is: a program that never showed it gives the project
    // opened since no date).
    void updateVSGridTable();
    // The 0.9 s tick: lays out the table for the window, the Save caption and
    // the air-cleaner item, when the window, the project's name or its
    // air-cleaning devices changed since the last one. It stores nothing.
    void Timer1_Timer();

    platform::Grid* vsGridTable() const { return grid_; }
    QLabel* lblTitle() const { return title_; }
    QTimer* Timer1() const { return timer_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    bool InFrontOrComing() const;
    void FillTodaysDate();
    // The values; the labels too when asked.
    void FillTable(bool labels);
    void StoreTypedValue(int row, int col, const QString& text);

    QLabel* title_ = nullptr;
    platform::Grid* grid_ = nullptr;
    QTimer* timer_ = nullptr;
    // What the last tick laid out and captioned.
    struct TickView {
        int width = -1, height = -1;
        std::string fileName;
        int airCleaners = -1;
        bool operator==(const TickView&) const = default;
    };
    TickView tickView_;
};

}  // namespace tml
