#include "reports/print_screen.h"

#include <functional>
#include <QAction>
#include <QBuffer>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "engine/system.h"
#include "files/filecommands.h"
#include "files/savedproject.h"
#include "files/paths.h"
#include "files/recent.h"
#include "files/rtfwriter.h"
#include "files/tablefile.h"
#include "files/ventreport.h"
#include "model/errortrap.h"
#include "model/printdrawing.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/tree.h"
#include "platform/canvas.h"
#include "platform/document_view.h"
#include "platform/print_job.h"
#include "platform/twips.h"
#include "platform/unnamed_output.h"
#include "platform/widgets.h"
#include "platform/window_frame.h"
#include "reports/report_sources.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmPrinting";

// Layout, in twips.
constexpr int kWindowWidth = 12600;
constexpr int kWindowHeight = 10000;
constexpr int kSurfaceLeft = 10;
constexpr int kSurfaceTop = 5;
// What the drawing surface leaves of the room below the menu bar, to its
// right and below it, so that its frame shows whole.
constexpr int kSurfaceGap = 70;
constexpr int kPreviewLeft = 660;
constexpr int kPreviewTop = 100;
constexpr int kPreviewRightGap = 200;
constexpr int kPictureMargin = 200;
// The schematic's picture in the report: sharp on paper, and never so large
// that the report file grows beyond reason.
constexpr double kPictureDotsPerInch = 200;
constexpr int kPictureLongestSide = 2000;
constexpr double kPictureLargest = 2.0;

constexpr const char* kZoomCaptions[PrintScreen::kZoomItems] = {
    "Zoom = 0.25", "Zoom = 0.4", "Zoom = 0.5", "Zoom = 0.6", "Zoom = 0.7", "Zoom = 0.8",
    "Zoom = 0.9",  "Zoom = 1",   "Zoom = 1.25", "Zoom = 1.5", "Zoom = 2"};
constexpr float kZoomFactors[PrintScreen::kZoomItems] = {0.5f, 0.6f, 0.7f,  0.8f, 0.9f, 1.0f,
                                                         1.1f, 1.25f, 1.5f, 1.75f, 2.0f};
constexpr const char* kUpDownCaptions[PrintScreen::kPanItems] = {"Up 4",   "Up 3",   "Up 2",   "Up 1",  "Up 0",
                                                                 "Down 1", "Down 2", "Down 3", "Down 4"};
constexpr const char* kLeftRightCaptions[PrintScreen::kPanItems] = {"Left 4",  "Left 3",  "Left 2",
                                                                    "Left 1",  "Pan 0",   "Right 1",
                                                                    "Right 2", "Right 3", "Right 4"};

// Drawing units (y upward from the bottom edge 0) as the canvas's twips (y downward).
double SceneY(double y) { return kPrintDrawingTop - y; }

// Checks item `index` of an item array and unchecks the others.
void CheckOnly(const Screen& screen, const char* control, int items, int index) {
    for (int i = 0; i < items; ++i)
        if (QAction* a = menus::Item(screen, control, i)) a->setChecked(i == index);
}

void AddItems(Screen& screen, const char* menu, const char* control, const char* const* captions, int n,
              void (PrintScreen::*chosen)(int)) {
    QMenu* m = menus::Menu(screen, menu);
    if (!m) return;
    auto* print = static_cast<PrintScreen*>(&screen);
    for (int i = 0; i < n; ++i) {
        QAction* item = m->addAction(captions[i]);
        item->setObjectName(QString("%1(%2)").arg(control).arg(i));
        item->setCheckable(true);
        QObject::connect(item, &QAction::triggered, print, [print, chosen, i] { (print->*chosen)(i); });
    }
}

// The shapes of the drawing as canvas items, y turned to run downward.
void PlaceDrawing(platform::Canvas& canvas, const PrintDrawing& d) {
    int i = 0;
    for (const auto& line : d.lines) {
        canvas.SetLine("Line", i, {line.x1, SceneY(line.y1)}, {line.x2, SceneY(line.y2)});
        canvas.SetPen("Line", i++, Qt::black, 1);
    }
    i = 0;
    for (const auto& rect : d.rects) {
        canvas.SetRectangle("Rect", i,
                            QRectF(QPointF(rect.x1, SceneY(rect.y1)), QPointF(rect.x2, SceneY(rect.y2))).normalized());
        canvas.SetPen("Rect", i, Qt::black, 1);
        canvas.SetFill("Rect", i++, QColor());
    }
    i = 0;
    for (const auto& circle : d.circles) {
        canvas.SetCircle("Circle", i, {circle.x, SceneY(circle.y)}, circle.radius);
        canvas.SetPen("Circle", i, Qt::black, 1);
        canvas.SetFill("Circle", i++, QColor());
    }
    // The labels at the size this canvas draws them, none over another.
    PrintDrawing labelled;
    labelled.texts = d.texts;
    std::vector<std::pair<double, double>> sizes;
    std::vector<double> points;
    std::vector<QSizeF> captionSizes;  // the whole caption's, blanks and all
    for (const auto& text : d.texts) {
        points.push_back(std::max(text.height / 20.0, canvas.MinimumFontPoints()));
        const QString caption = QString::fromStdString(text.text);
        const QString trimmed = caption.trimmed();
        const QSizeF size = platform::Canvas::TextSize(trimmed, points.back());
        sizes.emplace_back(size.width(), size.height());
        captionSizes.push_back(trimmed.size() == caption.size() ? size
                                                                 : platform::Canvas::TextSize(caption, points.back()));
    }
    // Half an em between two labels, as a blank would part them.
    const double gap = points.empty() ? 0 : 10 * *std::max_element(points.begin(), points.end());
    SeparatePrintLabels(labelled, sizes, gap);
    i = 0;
    for (const auto& text : labelled.texts) {
        const QString caption = QString::fromStdString(text.text);
        const QSizeF size = captionSizes[static_cast<std::size_t>(i)];
        canvas.SetLabel("Label", i, QRectF(QPointF(text.x, SceneY(text.y)), size + QSizeF(40, 0)), caption);
        canvas.SetFont("Label", i, points[static_cast<std::size_t>(i)]);
        ++i;
    }
}

}  // namespace

PrintScreen::PrintScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    client->installEventFilter(this);
    preview_ = new platform::DocumentView(client);
    preview_->setObjectName("VSPrinter");
    canvas_ = new platform::Canvas(client);
    canvas_->setObjectName("VSDraw");
    canvas_->SetBackColour(Qt::white);
    canvas_->hide();
    connect(preview_, &platform::DocumentView::PrintRequested, this, [this] { PrintReport(); });

    BuildMenus();
    timer_ = new QTimer(this);
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void PrintScreen::BuildMenus() {
    if (QMenu* drawing = menus::Menu(*this, "mnuDrawing")) {
        const struct {
            const char* control;
            const char* caption;
            void (PrintScreen::*command)();
        } items[] = {
            {"mnuPrintSchematic", "Print schematic", &PrintScreen::mnuPrintSchematic_Click},
            {"mnuShowSchematic", "Show schematic on screen", &PrintScreen::mnuShowSchematic_Click},
            {"mnuHideSchematic", "Don't show (see text to print instead)", &PrintScreen::mnuHideSchematic_Click},
        };
        for (const auto& item : items) {
            QAction* a = drawing->addAction(item.caption);
            a->setObjectName(item.control);
            connect(a, &QAction::triggered, this, [this, command = item.command] { (this->*command)(); });
        }
    }
    AddItems(*this, "mnuChangeSize", "mnuZoom", kZoomCaptions, kZoomItems, &PrintScreen::mnuZoom_Click);
    AddItems(*this, "mnuPanUpDown", "mnuPanUpDownItem", kUpDownCaptions, kPanItems, &PrintScreen::mnuPanUpDown_Click);
    AddItems(*this, "mnuPanLeftRight", "mnuPanLeftRightItem", kLeftRightCaptions, kPanItems,
             &PrintScreen::mnuPanLeftRight_Click);
}

void PrintScreen::Load() {
    ResizeTwips(std::min(kWindowWidth, platform::DisplayWidthTwips() * 9 / 10),
                std::min(kWindowHeight, platform::DisplayHeightTwips() * 85 / 100));
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2,
              (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    canvas_->hide();
    BuildReport();
    // The report is what the user sees first.
    canvas_->hide();
    PlacePreview();
    timer_->start();
}

void PrintScreen::BuildReport() {
    SetPrintScreenMenus();

    // The ducts sequenced and laid out as the recompute left them.
    menus::SetFileMenuCaptions(*this);
    // A system that cannot be computed is shown as the model holds it: the
    // report of what it holds is previewed, and neither saved nor printed.
    ComputeSystemUnderTrap(std::string("Form_Load in ") + kScreenName);

    // The report draws the schematic for its last page and leaves it on the
    // surface: drawn here as well, a large system's labels were placed twice.
    WriteVentilationReport(true, false);

    menus::ApplyAirCleanerRule(*this);
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);
    reportShow_.Note();
}

void PrintScreen::ShowProject() {
    const bool drawingShown = canvas_->isVisibleTo(this);
    BuildReport();
    canvas_->setVisible(drawingShown);
}

void PrintScreen::ShowValues() {
    SetPrintScreenMenus();
    // Hidden, the screen is about to be shown again.
    if (!isVisible() || isActiveWindow()) ShowReportOfTheModel();
}

void PrintScreen::ShowReportOfTheModel() {
    if (!reportShow_.Changed()) return;
    RunUnderErrorTrap(std::string("WriteVentilationReport in ") + kScreenName, [this] { ShowProject(); });
}

void PrintScreen::SwitchedTo() {
    ShowReportOfTheModel();
    // Told once in the command: not again where its load or rebuild told it.
    ProjectComputesForCommand(std::string("WriteVentilationReport in ") + kScreenName, "The report was not saved.");
}

void PrintScreen::changeEvent(QEvent* event) {
    Screen::changeEvent(event);
    // Brought to the front by a click, the screen shows the report of the
    // model as it is now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isUnloading()) ShowReportOfTheModel();
}

void PrintScreen::ForgetProject() {
    unnamedReportFile_.reset();
    zoom_ = 0;
    horizontalPan_ = 0;
    verticalPan_ = 0;
    CheckOnly(*this, "mnuZoom", kZoomItems, -1);
    CheckOnly(*this, "mnuPanUpDownItem", kPanItems, -1);
    CheckOnly(*this, "mnuPanLeftRightItem", kPanItems, -1);
    canvas_->hide();
}

void PrintScreen::Unloading() { timer_->stop(); }

// ---- the drawing ----

// The surface fills the window's room below the menu bar. Sized from the
// whole window, the bar's height with it, it stood below the window's lower
// edge and the drawing's lower border was cut.
void PrintScreen::PlaceSurface() {
    const QWidget* client = centralWidget();
    const int width = platform::PixelsToTwipsX(client->width(), this) - kSurfaceLeft - kSurfaceGap;
    const int height = platform::PixelsToTwipsY(client->height(), this) - kSurfaceTop - kSurfaceGap;
    SetGeometryTwips(canvas_, kSurfaceLeft, kSurfaceTop, std::max(width, 500), std::max(height, 500));
    FitDrawingToSurface();
}

// The whole drawing space, 9000 units each way, on the surface.
void PrintScreen::FitDrawingToSurface() {
    // The widget's own size: a hidden view has not laid its viewport out yet.
    const int frame = 2 * canvas_->frameWidth();
    const double width = platform::PixelsToTwipsX(canvas_->width() - frame, canvas_);
    const double height = platform::PixelsToTwipsY(canvas_->height() - frame, canvas_);
    canvas_->SetZoom(std::max(0.05, std::min(width, height) / kPrintDrawingWidth));
    canvas_->SetOrigin(QPointF(kPrintDrawingLeft, 0));
}

void PrintScreen::DrawIt() {
    if (zoom_ == 0) {
        zoom_ = 1.0f;
        CheckOnly(*this, "mnuZoom", kZoomItems, kZoomOneItem);
    }
    PlaceSurface();
    canvas_->show();
    canvas_->raise();
    canvas_->Clear();

    // The drawing brings the tree up to date for itself (a bare project has
    // none laid out yet): what it needs is drawn, and the project stays as it is.
    WithModelUnchanged([this] { drawing_ = DrawPrintSchematic(zoom_, horizontalPan_, verticalPan_, WidthTwips()); });
    PlaceDrawing(*canvas_, drawing_);
}

std::string PrintScreen::SchematicPng(int& pixelWidth, int& pixelHeight, QRectF& source) const {
    // Drawn anew on paper of its own, the labels at the height the drawing
    // gives them: the surface raises them to what a screen shows readably,
    // and the picture is enlarged on the page.
    platform::Canvas paper;
    paper.SetMinimumFontPoints(1);
    paper.SetBackColour(Qt::white);
    PlaceDrawing(paper, drawing_);
    source = paper.VisibleBounds();
    if (source.isEmpty()) return {};
    source.adjust(-kPictureMargin, -kPictureMargin, kPictureMargin, kPictureMargin);
    const double longest = std::max(source.width(), source.height());
    const double scale = std::min(kPictureDotsPerInch / 1440.0, kPictureLongestSide / longest);
    pixelWidth = std::max(1, static_cast<int>(source.width() * scale));
    pixelHeight = std::max(1, static_cast<int>(source.height() * scale));
    const QImage image = paper.RenderImage(source, QSize(pixelWidth, pixelHeight));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// ---- the report ----

void PrintScreen::WriteVentilationReport(bool /*preview*/, bool print) {
    struct InProgress {
        InProgress() { g.ReportInProgress = kTrue; }
        ~InProgress() { g.ReportInProgress = kFalse; }
    };
    std::shared_ptr<Document> report;
    {
        const InProgress inProgress;
        VentilationReportSources sources = ReadReportSources();
        DrawIt();
        QRectF source;
        sources.schematic.png = SchematicPng(sources.schematic.pixelWidth, sources.schematic.pixelHeight, source);
        // Across the page: a small system's drawing is enlarged up to twice
        // its size on the surface, a large one shrinks to the page.
        const double across = std::min(kPictureLargest, PageSetup{}.BodyWidth() / std::max(1.0, source.width()));
        sources.schematic.width = static_cast<int>(source.width() * across);
        sources.schematic.height = static_cast<int>(source.height() * across);
        report = std::make_shared<Document>(BuildVentilationReport(sources, platform::DocumentTextMetrics()));
    }
    report_ = report;
    preview_->SetDocument(report_);
    // A report of a project that does not compute would pass for its
    // results. A load and a refresh in one command save it twice: a file
    // that cannot be written is told once in the command.
    const std::string location = std::string("WriteVentilationReport in ") + kScreenName;
    if (ProjectComputesForCommand(location, "The report was not saved.")) {
        const std::string file = ReportFile();
        if (!file.empty())
            RunUnderErrorTrap(location, [&] { WriteRtfFile(file, *report_); }, {}, Telling::OncePerCommand);
    }
    if (print) PrintReport();
}

// The file the report is saved in: named after the project, or, for a
// project never named, where the user chose when the report was first built
// (asked once; the report of each later change goes there too, and nowhere
// when the user cancelled).
std::string PrintScreen::ReportFile() {
    if (FnProjectHasName(g.CurrentFileName)) return FnReportFileName(g.CurrentFileName);
    if (!unnamedReportFile_)
        unnamedReportFile_ = ChooseUnnamedOutputFile("Save the report as", "Rich Text Files (*.rtf)|*.rtf",
                                                     "tempvent.rtf", "rtf");
    return *unnamedReportFile_;
}

void PrintScreen::PrintReport() {
    if (!platform::CommitEditInProgress(this) || !report_) return;
    const std::string location = std::string("PrintReport in ") + kScreenName;
    if (!ProjectComputesForCommand(location, "The report was not printed.")) return;
    const std::shared_ptr<const Document> report = report_;
    RunUnderErrorTrap(location, [&] {
        platform::RunPrintJob({kReportHeader, "the report", FnPrintFileName(".pdf"), QPageLayout::Portrait,
                               [report](QPrinter& printer) { return platform::PrintDocument(printer, report); }});
    }, {}, Telling::EveryTime);
}

// ---- menus ----

// The blank titles only set the printer's name apart from the commands. On a
// display too narrow for the whole bar they give way, and then the Return
// title's screen name gives up its end to an ellipsis (the whole caption in
// its tip): a bar wider than the window folds its last titles, the Return
// and the printer's name among them, into a button the user has to find.
void PrintScreen::FitMenuBarToDisplay() {
    if (fittingBar_) return;
    fittingBar_ = true;
    constexpr int kSpacers = 4;
    const auto showSpacers = [this](bool shown) {
        for (int i = 0; i < kSpacers; ++i)
            if (QAction* spacer = menus::Item(*this, "mnuBlank", i)) spacer->setVisible(shown);
    };
    QAction* back = returnItem();
    // A caption other than the one shortened here was set by a switch.
    if (back && back->text() != shortenedReturn_) wholeReturn_ = back->text();
    if (back) back->setText(wholeReturn_);
    showSpacers(true);
    const QScreen* display = screen();
    // The bar spans the window less its own inset, once it is laid out; the
    // window manager's frame takes its share of the display.
    const int inset = menuBar()->isVisible() ? width() - menuBar()->width() : 0;
    const QMargins frame = platform::FrameMarginsOf(*this);
    const int room = (display ? display->availableGeometry().width() - frame.left() - frame.right() : width()) - inset;
    if (MenuBarWidth() > room) showSpacers(false);
    if (back && back->isVisible() && MenuBarWidth() > room) {
        // The caption as it reads: the name of the screen left is data, each
        // "&" in it doubled to show as itself. Cut where it reads, and
        // doubled again, no "&" is left alone before the ellipsis.
        const QString reads = QString::fromStdString(menus::ShownCaption(wholeReturn_.toStdString()));
        const QFontMetrics metrics = menuBar()->fontMetrics();
        const int textWidth = metrics.horizontalAdvance(reads);
        shortenedReturn_ = platform::PlainCaption(
            metrics.elidedText(reads, Qt::ElideRight, std::max(0, textWidth - (MenuBarWidth() - room))));
        back->setText(shortenedReturn_);
        back->setToolTip(reads);
    } else if (back) {
        back->setToolTip(QString());
    }
    fittingBar_ = false;
}

bool PrintScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuBar() && event->type() == QEvent::ActionChanged && !fittingBar_) FitMenuBarToDisplay();
    // The room below the bar changes also where the window keeps its size
    // (the bar laid out anew once shown).
    if (watched == centralWidget() && event->type() == QEvent::Resize && canvas_ && preview_) {
        PlacePreview();
        PlaceSurface();
    }
    return Screen::eventFilter(watched, event);
}

void PrintScreen::SetPrintScreenMenus() {
    menus::ShowUnitsTitle(*this);
    menus::ShowUnitsMarks(*this);
    menus::SetCaption(*this, "mnuPrinter", platform::PrinterCaption().toStdString());
    FitMenuBarToDisplay();
    menus::ApplyAirCleanerRule(*this);
    PlacePreview();
    menus::SetFileMenuCaptions(*this);
}

void PrintScreen::mnuZoom_Click(int index) {
    if (index < 0 || index >= kZoomItems) return;
    RebuildIdGraph();
    zoom_ = kZoomFactors[index];
    CheckOnly(*this, "mnuZoom", kZoomItems, index);
    DrawIt();
}

void PrintScreen::mnuPanUpDown_Click(int index) {
    if (index < 0 || index >= kPanItems) return;
    verticalPan_ = static_cast<float>((index - 4) * -1000);
    CheckOnly(*this, "mnuPanUpDownItem", kPanItems, index);
    DrawIt();
}

void PrintScreen::mnuPanLeftRight_Click(int index) {
    if (index < 0 || index >= kPanItems) return;
    horizontalPan_ = static_cast<float>((index - 4) * 1500);
    CheckOnly(*this, "mnuPanLeftRightItem", kPanItems, index);
    DrawIt();
}

void PrintScreen::mnuShowSchematic_Click() {
    canvas_->show();
    canvas_->raise();
}

void PrintScreen::mnuHideSchematic_Click() { canvas_->hide(); }

void PrintScreen::mnuPrintSchematic_Click() {
    if (!platform::CommitEditInProgress(this)) return;
    RunUnderErrorTrap(std::string("mnuPrintSchematic_Click in ") + kScreenName, [&] {
        const QRectF shown = canvas_->ShownTwips();
        platform::RunPrintJob({"schematic_print", "the schematic", FnPrintFileName("_schematic.pdf"),
                               QPageLayout::Landscape,
                               [this, shown](QPrinter& printer) { return canvas_->Print(printer, shown); }});
    }, {}, Telling::EveryTime);
}

// ---- layout and timer ----

void PrintScreen::PlacePreview() {
    const int clientHeight = platform::PixelsToTwipsY(centralWidget()->height(), this);
    SetGeometryTwips(preview_, kPreviewLeft, kPreviewTop, std::max(WidthTwips() - kPreviewLeft - kPreviewRightGap, 2000),
                     std::max(clientHeight - kPreviewTop - 100, 2000));
}

PrintScreen::TickView PrintScreen::CurrentTickView() const {
    TickView view{WidthTwips(), HeightTwips(), platform::PrinterCaption(), {}};
    for (int i = 0; i < 3; ++i) view.recentFiles[static_cast<std::size_t>(i)] = FnFileExists(g.RecentFiles[i]) != 0;
    return view;
}

void PrintScreen::Timer1_Timer() {
    // Nothing it shows has changed: the tick would place and caption all
    // again as they stand.
    const TickView view = CurrentTickView();
    if (view == tickView_ && !tickShow_.Changed()) return;
    PlaceSurface();
    SetPrintScreenMenus();
    tickView_ = CurrentTickView();
    tickShow_.Note();
}

void PrintScreen::showEvent(QShowEvent* event) {
    // The bar fitted as it is drawn shown, before the window takes its width
    // from it: fitted to the metrics of a bar not yet shown, it took one
    // width at each showing and another at the timer's next fit, and the
    // window moved with it.
    FitMenuBarToDisplay();
    Screen::showEvent(event);
}

void PrintScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    if (!canvas_ || !preview_) return;
    PlacePreview();
    PlaceSurface();
}

}  // namespace tml
