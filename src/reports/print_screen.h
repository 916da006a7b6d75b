#pragma once
// The print screen "Print": the ventilation report, built and saved as rich
// text each time the screen is loaded (and by its File > Open and recent
// files), shown in a preview that prints it; over the preview, when asked,
// the schematic of the whole system on a drawing surface with its own zoom,
// pan and print commands.
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "model/printdrawing.h"
#include "model/shown_model.h"
#include "shell/screen.h"

class QAction;
class QTimer;

namespace tml {

class Document;

namespace platform {
class Canvas;
class DocumentView;
}  // namespace platform

class PrintScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 1500;
    static constexpr int kZoomItems = 11;
    static constexpr int kPanItems = 9;
    static constexpr int kZoomOneItem = 7;  // "Zoom = 1", checked by the first drawing

    explicit PrintScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // The report and the schematic of the project now open, the system
    // computed as it stands, as the load builds them; the drawing surface
    // stays shown or hidden as the user left it.
    void ShowProject() override;
    // Another project: the zoom and pans start afresh, as at load, and the
    // report is what the user sees first.
    void ForgetProject() override;
    void upDate() override { SetPrintScreenMenus(); }
    // Values changed since the report was built: the report is built anew,
    // as the load builds it, when the screen is shown again or is the one in
    // use. Behind another screen it waits until it comes to the front (a
    // build computes the system, reads the other screens' tables and saves
    // the report's file: not for every key typed on the screen in front).
    void ShowValues() override;
    // Asked for again (by "Print results", File > Print or a return to it),
    // the screen shows the report of the model and asks for its file anew:
    // of a project that cannot be computed, the user reads why it is not
    // saved each time, whether or not the report had to be built again.
    void SwitchedTo() override;
    void UpdatePrintingMenus() { SetPrintScreenMenus(); }
    // Builds the report (the screens' tables as they show them and the
    // schematic), shows it in the preview and saves it as the project's
    // ".rtf" file; `print` also prints it.
    void WriteVentilationReport(bool preview, bool print);

    // Clears the drawing surface and draws the whole system with the zoom
    // factor and pans, showing the surface.
    void DrawIt();
    void SetPrintScreenMenus();
    // The menus' commands, by item index.
    void mnuZoom_Click(int index);
    void mnuPanUpDown_Click(int index);
    void mnuPanLeftRight_Click(int index);
    void mnuShowSchematic_Click();
    void mnuHideSchematic_Click();
    void mnuPrintSchematic_Click();
    void PrintReport();
    // The 1.5 s tick: the surface fitted to the window, the menus refreshed,
    // when the window, the printer or the model changed since the last one.
    void Timer1_Timer();

    platform::Canvas* VSDraw() const { return canvas_; }
    platform::DocumentView* VSPrinter() const { return preview_; }
    QTimer* Timer1() const { return timer_; }
    std::shared_ptr<const Document> Report() const { return report_; }
    float ZoomFactor() const { return zoom_; }
    float HorizontalPan() const { return horizontalPan_; }
    float VerticalPan() const { return verticalPan_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the tick shows besides the model: the window's size, the printer
    // named on the bar and which recent files are still there.
    struct TickView {
        int width = -1, height = -1;
        QString printer;
        std::array<bool, 3> recentFiles{};
        bool operator==(const TickView&) const = default;
    };
    TickView CurrentTickView() const;
    void BuildMenus();
    // Shows the bar's blank titles where the display has room for them.
    void FitMenuBarToDisplay();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Computes the system, draws it and builds the report, as the load does.
    void BuildReport();
    // Builds the report anew when the model changed since it was built.
    void ShowReportOfTheModel();
    // The drawing surface over the room below the menu bar, the drawing
    // fitted to it.
    void PlaceSurface();
    void FitDrawingToSurface();
    void PlacePreview();
    // The drawn schematic as a PNG picture of the report.
    std::string SchematicPng(int& pixelWidth, int& pixelHeight, QRectF& source) const;
    // Where the report is saved; empty for nowhere.
    std::string ReportFile();

    platform::Canvas* canvas_ = nullptr;
    platform::DocumentView* preview_ = nullptr;
    QTimer* timer_ = nullptr;
    std::shared_ptr<const Document> report_;
    // Where the user chose to save the report of the project open, when it
    // has no name; "" when the user cancelled; not yet asked when unset.
    std::optional<std::string> unnamedReportFile_;
    // The Return title's caption as a switch set it, and as shortened to fit.
    QString wholeReturn_, shortenedReturn_;
    bool fittingBar_ = false;
    PrintDrawing drawing_;  // what the surface shows
    float zoom_ = 0;  // not set until the first drawing
    float horizontalPan_ = 0;
    float verticalPan_ = 0;
    ShownModel tickShow_;  // the model as the last tick showed it
    ShownModel reportShow_;  // the model as the report was built from it
    TickView tickView_;
};

}  // namespace tml
