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

    // Labels and values from ProjectInfo. A "Today's Date" the project does
    // not hold (shorter than 2 characters) shows the date of today, greyed
    // as the program's proposal; the project keeps a date only when the
    // user types one or saves the project from this screen.
    void updateVSGridTable();
    // Saved from this screen while it shows today's date as its proposal,
    // the project keeps that date.
    bool SaveAsShown(const std::function<bool()>& save) override;
    // Whether the project holds no date of its own, so that the screen
    // shows today's in its place.
    static bool ProposesTodaysDate();
    // Today's date in the system's short form.
    static std::string FnTodaysDateText();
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
    // The "Today's Date" value: the project's, or today's as a proposal.
    void ShowTodaysDate();
    void StartEdit(int row, int col);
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
