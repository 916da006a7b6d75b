/*
 * Fills two reference windows whose figures are fixed text in this code. Each constructor creates
 * every widget once and sizes the window from the measured text, and Load then uses that size to
 * place the window on the display. The elbow window has one set of ten labels that ShowElbowTable
 * rewrites from one of two line arrays. The choice comes from the shape of the active duct, read
 * from the shared store, until a radio button is picked. The hood window has no such state: its
 * picture and taper lines are complete when its constructor ends.
 */
#include "screens/settings/coefficient_tables.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>

#include "model/store.h"
#include "platform/canvas.h"
#include "platform/twips.h"
#include "platform/widgets.h"

namespace tml {

using platform::Canvas;
using platform::SetGeometryTwips;

namespace {

const QColor kPanelColour(255, 224, 192);
const QColor kMarkColour(192, 0, 0);
constexpr int kTablePoints = 9;

// The blanks line the columns up in a fixed-pitch font.
constexpr std::array<const char*, FelTablesScreen::kLines> kRoundLines = {
    "           ---- Radius/Diameter ---",
    "No.Sect.    0.5  .75  1.0  1.5  2.0  2.5",
    "________   ____ ____ ____ ____ ____ ____",
    "   3       0.90 0.54 0.42 0.34 0.33 0.33",
    "   4        --  0.50 0.37 0.27 0.24 0.23",
    "   5        --  0.46 0.33 0.24 0.19 0.17",
    "   7        --  0.42 0.30 0.21 0.16 0.14",
    " smooth    0.71 0.33 0.22 0.15 0.13 0.12",
    " [mitered= 1.20; with turning vanes= 0.6]",
    " [flatback=0.05 for R/D=2.5]",
};
// The empty last entry matters: ShowElbowTable writes all kLines labels, so it blanks the flatback
// line left there by the round table.
constexpr std::array<const char*, FelTablesScreen::kLines> kRectangularLines = {
    "           ---- Aspect Ratio, W/D ---",
    "   R/D     0.25  .50  1.0  2.0  3.0  4.0",
    "________   ____ ____ ____ ____ ____ ____",
    " mitered   1.50 1.32 1.15 1.04 0.92 0.86",
    "   0.5     1.36 1.21 1.05 0.95 0.84 0.79",
    "   1.0     0.45 0.28 0.21 0.21 0.20 0.19",
    "   1.5     0.28 0.18 0.13 0.13 0.12 0.12",
    "   2.0     0.24 0.15 0.11 0.11 0.10 0.10",
    "   3.0     0.24 0.15 0.11 0.11 0.10 0.10",
    "",
};

// Courier New where the system has it, else the system's fixed-pitch font.
QFont TableFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The present family is read before the list replaces it, so it stays as the second choice
    // when Courier New is absent.
    font.setFamilies({"Courier New", font.family()});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(kTablePoints);
    return font;
}

// Geometry of the elbow screen, in twips.
constexpr int kFrameLeft = 360, kFrameTop = 360, kFrameWidth = 5400, kFrameHeight = 3000;
// Ten lines at this pitch fit the frame: the last starts at 360 + 9 * 255 = 2655 and ends at 2910,
// inside the height of 3000.
constexpr int kLineTop = 360, kLineHeight = 255;

}  // namespace

// The reference is to a constant array that lives as long as the program, so callers may keep it.
const std::array<const char*, FelTablesScreen::kLines>& ElbowTableLines(bool round) {
    return round ? kRoundLines : kRectangularLines;
}

// ---- the elbow table ----

FelTablesScreen::FelTablesScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // Created before the frame so that it is stacked beneath it. It gets its place only in
    // ShowElbowTable, from the frame's final geometry.
    panel_ = platform::ColouredPanel(client, kPanelColour);
    panel_->setObjectName("cmdMessageBack(1)");
    frame_ = new QGroupBox("Message", client);
    frame_->setObjectName("fraMessage");
    frame_->setToolTip("values of Felbow");
    SetGeometryTwips(frame_, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    // The table's lines need their whole width in the fixed-pitch font.
    const int lineWidth = QFontMetrics(TableFont()).horizontalAdvance(QString(kRoundLines[8]) + "  ");
    frame_->resize(std::max(frame_->width(), lineWidth + platform::TwipsToPixelsX(480, this)), frame_->height());
    for (int i = 0; i < kLines; ++i) {
        auto* line = new QLabel(frame_);
        line->setObjectName(QString("lblHeading(%1)").arg(i));
        line->setFont(TableFont());
        line->setGeometry(platform::TwipsToPixelsX(240, this), platform::TwipsToPixelsY(kLineTop + i * kLineHeight, this),
                          lineWidth, QFontMetrics(TableFont()).height());
        lines_[static_cast<std::size_t>(i)] = line;
    }
    // A small sketch of an elbow and its radius.
    sketch_ = new Canvas(client);
    sketch_->setObjectName("elbowSketch");
    // Read after the frame has been widened, since the sketch stands to its right and the options
    // below it.
    const QRect f = frame_->geometry();
    sketch_->setGeometry(f.right() + platform::TwipsToPixelsX(240, this), f.top(), platform::TwipsToPixelsX(1500, this),
                         platform::TwipsToPixelsY(1500, this));
    // The outer wall, then the inner one, both running up and bending to the right. They are 400
    // twips apart at either end: x 100 and 500 at the bottom, y 150 and 550 at the right.
    sketch_->SetPolyline("Elbow", 0, QPolygonF({{100, 1300}, {100, 700}, {250, 350}, {600, 150}, {1200, 150}}));
    sketch_->SetPolyline("Elbow", 1, QPolygonF({{500, 1300}, {500, 800}, {650, 600}, {800, 550}, {1200, 550}}));
    sketch_->SetLine("Radius", 0, {1200, 1300}, {650, 600});
    sketch_->SetPen("Radius", 0, kMarkColour, 1);
    sketch_->SetLabel("RadiusLabel", 0, QRectF(750, 1000, 700, 250), "Radius");

    const char* captions[] = {"Round ducts", "Rectangular or flat oval ducts"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(captions[i], client);
        option->setObjectName(QString("OptRound(%1)").arg(i));
        option->setAutoExclusive(false);  // neither is picked at opening
        // The signal is clicked, not toggled, so the setChecked calls in Load, ForgetProject and
        // OptRound_Click do not come back here.
        connect(option, &QRadioButton::clicked, this, [this, i] { OptRound_Click(i); });
        options_[static_cast<std::size_t>(i)] = option;
    }
    const int optionTop = f.bottom() + platform::TwipsToPixelsY(240, this);
    options_[0]->move(f.left(), optionTop);
    // The first option has not been resized yet, so its size hint gives the width to step over.
    options_[1]->move(f.left() + options_[0]->sizeHint().width() + platform::TwipsToPixelsX(480, this), optionTop);
    for (QRadioButton* o : options_) o->resize(o->sizeHint());

    // The options must have their final size by now, because their height is read here. The menu
    // bar's height is added because the positions above are relative to the central widget, which
    // lies below it.
    resize(sketch_->geometry().right() + platform::TwipsToPixelsX(360, this),
           optionTop + options_[0]->height() + platform::TwipsToPixelsY(360, this) + menuBar()->sizeHint().height());
}

void FelTablesScreen::Load() {
    const int sw = platform::DisplayWidthTwips(), sh = platform::DisplayHeightTwips();
    // An eighth of the spare width goes to the left and a third of the spare height above. A
    // window 9600 wide on a display of 28800 starts at (28800 - 9600) / 8 = 2400.
    MoveTwips((sw - WidthTwips()) / 8, (sh - HeightTwips()) / 3);
    for (QRadioButton* o : options_) o->setChecked(false);
    ShowElbowTable(g.Shape[g.CurrentId] < 2);
}

void FelTablesScreen::ShowProject() {
    Screen::ShowProject();
    // A picked table survives a change of the active duct. With neither option checked, a shape
    // below 2 gives the round table and any other the rectangular one.
    if (!options_[0]->isChecked() && !options_[1]->isChecked()) ShowElbowTable(g.Shape[g.CurrentId] < 2);
}

void FelTablesScreen::ForgetProject() {
    // The lines on show stay as they are; clearing the picks lets the next ShowProject follow the
    // active duct again.
    for (QRadioButton* o : options_) o->setChecked(false);
}

void FelTablesScreen::OptRound_Click(int index) {
    // Without auto-exclusion a click on the checked option unchecks it, so it is checked again
    // here and the other one cleared by hand. The index must be 0 or 1 for 1 - index to name the
    // other.
    options_[static_cast<std::size_t>(index)]->setChecked(true);
    options_[static_cast<std::size_t>(1 - index)]->setChecked(false);
    ShowElbowTable(index == 0);
}

void FelTablesScreen::ShowElbowTable(bool round) {
    frame_->show();
    frame_->setTitle(round ? "Fel for Round" : "Fel for Flat oval or rectangular");
    const QRect f = frame_->geometry();
    const int margin = platform::TwipsToPixelsX(100, this);
    // The panel shows as a border 100 twips wide around the frame.
    panel_->setGeometry(f.adjusted(-margin, -margin, margin, margin));
    panel_->show();
    const auto& lines = ElbowTableLines(round);
    for (int i = 0; i < kLines; ++i) {
        // Only the texts change; the labels keep the width and font set in the constructor, which
        // suit either table.
        lines_[static_cast<std::size_t>(i)]->setText(lines[static_cast<std::size_t>(i)]);
        lines_[static_cast<std::size_t>(i)]->show();
    }
}

// ---- the hood table ----

namespace {

// The picture in twips: the tapered hood on the left, the three duct ends
// with their names and coefficients on the right.
void DrawHoodPicture(Canvas& c) {
    c.SetLabel("Heading", 0, QRectF(100, 40, 1700, 420), "taper angle");
    c.SetAlignment("Heading", 0, Qt::AlignHCenter | Qt::AlignTop);
    // The tapered hood: a wide mouth narrowing to the duct, the angle marked.
    c.SetPolyline("Taper", 0, QPolygonF({{200, 1400}, {700, 900}, {700, 400}}));
    // The right wall mirrors the left one about x = 900: 200 becomes 1600 and 700 becomes 1100.
    c.SetPolyline("Taper", 1, QPolygonF({{1600, 1400}, {1100, 900}, {1100, 400}}));
    c.SetLine("Angle", 0, {700, 900}, {700, 1300});
    // This line runs along the tapered wall: from (700, 900) it goes 280 left and 280 down, which
    // is 45 degrees from the vertical line before it. If the taper is moved, both lines must move
    // too.
    c.SetLine("Angle", 1, {700, 900}, {420, 1180});
    for (int i = 0; i < 2; ++i) c.SetPen("Angle", i, kMarkColour, 2);
    // Unflanged duct, flanged duct, elbow hood.
    const double x0[] = {2500, 3800, 5100};
    c.SetLine("Duct", 0, {x0[0], 400}, {x0[0], 1300});
    c.SetLine("Duct", 1, {x0[0] + 500, 400}, {x0[0] + 500, 1300});
    c.SetLine("Duct", 2, {x0[1], 400}, {x0[1], 1300});
    c.SetLine("Duct", 3, {x0[1] + 500, 400}, {x0[1] + 500, 1300});
    // The flanges stand out 300 twips on each side of the duct's open end at y = 1300.
    c.SetLine("Flange", 0, {x0[1] - 300, 1300}, {x0[1], 1300});
    c.SetLine("Flange", 1, {x0[1] + 500, 1300}, {x0[1] + 800, 1300});
    c.SetPolyline("Elbow", 0, QPolygonF({{x0[2], 400}, {x0[2], 900}, {x0[2] + 150, 1150}, {x0[2] + 600, 1300}}));
    c.SetPolyline("Elbow", 1, QPolygonF({{x0[2] + 500, 400}, {x0[2] + 500, 800}, {x0[2] + 600, 900}}));
    // Joins the ends of the two walls, at y 900 and 1300, across the elbow's opening.
    c.SetLine("Elbow", 2, {x0[2] + 600, 900}, {x0[2] + 600, 1300});
    const char* names[] = {"unflanged duct", "flanged duct", "elbow hood"};
    const char* values[] = {"0.93", "0.50", "0.40"};
    for (int i = 0; i < 3; ++i) {
        // Each label is centred under its duct: it starts 400 left of x0 and is 1300 wide, so its
        // middle is x0 + 250, half of the duct's 500. The ducts are 1300 apart, so neighbouring
        // labels meet without overlapping.
        c.SetLabel("Name", i, QRectF(x0[i] - 400, 1450, 1300, 260), names[i]);
        c.SetAlignment("Name", i, Qt::AlignHCenter | Qt::AlignTop);
        c.SetLabel("Value", i, QRectF(x0[i] - 400, 1720, 1300, 260), values[i]);
        c.SetAlignment("Value", i, Qt::AlignHCenter | Qt::AlignTop);
    }
}

// The taper table under the tapered hood, in the fixed-pitch font its
// blanks line up in.
constexpr const char* kTaperLines[] = {"Ang   30   45   60", "          __   __   __", "con.  .15  .20  .25",
                                        "rect.  .20  .25  .30"};

}  // namespace

FhoodTablesScreen::FhoodTablesScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    QWidget* panel = platform::ColouredPanel(client, kPanelColour);
    panel->setObjectName("cmdBack");
    // The height here and the frame's below are provisional; both are set again once the taper
    // lines have been stacked.
    SetGeometryTwips(panel, 120, 120, 6840, 3120);
    frame_ = new QGroupBox("Fhood values", client);
    frame_->setObjectName("FraFhoodInfo");
    SetGeometryTwips(frame_, 240, 240, 6600, 2880);
    picture_ = new Canvas(frame_);
    picture_->setObjectName("picture");
    SetGeometryTwips(picture_, 60, 300, 6480, 2100);
    DrawHoodPicture(*picture_);
    int top = picture_->geometry().bottom();
    // The count must match the entries of kTaperLines. Each line is placed at the running top and
    // moves it down by its own height, so a larger font pushes the frame's bottom down instead of
    // overlapping.
    for (int i = 0; i < 4; ++i) {
        auto* line = new QLabel(kTaperLines[i], frame_);
        line->setObjectName(QString("lblTransition(%1)").arg(i));
        line->setFont(TableFont());
        line->move(picture_->x() + platform::TwipsToPixelsX(100, this), top);
        line->resize(line->sizeHint());
        top += line->height();
    }
    frame_->resize(frame_->width(), top + platform::TwipsToPixelsY(200, this));
    // The order is frame, panel, window, as each takes its height from the one before. Across, the
    // panel's 120 + 6840 and a margin of 120 make the window's 7080.
    panel->resize(panel->width(), frame_->geometry().bottom() + platform::TwipsToPixelsY(120, this) - panel->y());
    resize(platform::TwipsToPixelsX(7080, this),
           panel->geometry().bottom() + platform::TwipsToPixelsY(120, this) + menuBar()->sizeHint().height());
}

void FhoodTablesScreen::Load() {
    const int sw = platform::DisplayWidthTwips(), sh = platform::DisplayHeightTwips();
    // Low on the left: the window's bottom edge stays 1500 twips above the display's. With a
    // display height of 16200 and a window height of 6000 the top is at 8700.
    MoveTwips((sw - WidthTwips()) / 12, sh - HeightTwips() - 1500);
}

}  // namespace tml
