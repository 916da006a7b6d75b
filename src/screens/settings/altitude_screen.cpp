#include "screens/settings/altitude_screen.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/density.h"
#include "engine/entrycheck.h"
#include "model/projectwriter.h"
#include "model/reference_tables.h"
#include "model/store.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "screens/settings/table_widths.h"

namespace tml {

namespace {

// The site's pressure the altitude gives, shown at once: the recompute's
// own step, ahead of it.
void ComputeSitePressure() {
    const ProjectWriter recomputing(Writer::Recompute);
    ComputeBarometricPressure();
}

}  // namespace

using platform::SetGeometryTwips;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

namespace {

constexpr Int kLengthFtM = 4;
constexpr int kWindowWidth = 8500;
constexpr int kTextLeft = 300;
constexpr int kTextTop = 300;
constexpr int kTextHeight = 1900;
constexpr int kGridLeft = 500;
constexpr int kGridWidth = 5100;
constexpr int kSideLeft = 5900;  // the frames and the button, right of the table
constexpr int kSideWidth = 2300;

struct Column {
    const char* header;
    int width;
    Qt::Alignment alignment;
};
const Column kColumns[] = {{"Country", 1200, Qt::AlignLeft | Qt::AlignVCenter},
                           {"State", 1000, Qt::AlignLeft | Qt::AlignVCenter},
                           {"City", 1700, Qt::AlignLeft | Qt::AlignVCenter},
                           {"Altitude", 860, Qt::AlignRight | Qt::AlignVCenter}};

const char* const kExplanation =
    "The altitude at the site of the ventilation system affects the density of the air inside the plant, and so "
    "of the air entering the hoods and ducts. The altitudes listed are the elevations at the major airport nearest "
    "each city. If there are no apparent large differences in altitude between the process and that airport, the "
    "value at that airport is probably close enough. In case of doubt, a ground position device determines the "
    "altitude more exactly; an error of less than a hundred feet is insignificant.";

QGroupBox* FramedLabel(const char* caption, QLabel*& label, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    label = new QLabel(frame);
    label->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(frame))->addWidget(label);
    return frame;
}

}  // namespace

AltitudeScreen::AltitudeScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    text_ = new QTextEdit(client);
    text_->setObjectName("RTBoxHelp");
    text_->setReadOnly(true);
    grid_ = new platform::Grid(client);
    grid_->setObjectName("vsGridTable");
    grid_->SetEditable(false);
    grid_->SetToolTipText("Click row to use city's altitude");
    connect(grid_, &platform::Grid::CellClicked, this, [this](int r, int) { vsGridTable_Click(r); });

    frame1_ = FramedLabel("Chosen Altitude", lblAltitude_, client);
    frame1_->setObjectName("Frame1");
    lblAltitude_->setObjectName("lblAltitudeValue");
    frame2_ = FramedLabel("DFaltitude", lblDf_, client);
    frame2_->setObjectName("Frame2");
    lblDf_->setObjectName("lblDFaltitude");
    cmdDirectEntry_ = new QPushButton("Input altitude from keyboard", client);
    cmdDirectEntry_->setObjectName("cmdDirectEntry");
    cmdDirectEntry_->setToolTip("Click to enter altitude from keyboard");
    connect(cmdDirectEntry_, &QPushButton::clicked, this, &AltitudeScreen::cmdDirectEntry_Click);

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    connect(timer_, &QTimer::timeout, this, &AltitudeScreen::Timer1_Timer);
}

void AltitudeScreen::Load() {
    timer_->start(kTimerMs);
    const int sw = platform::DisplayWidthTwips(), sh = platform::DisplayHeightTwips();
    ResizeTwips(kWindowWidth, HeightTwips());
    MoveTwips((sw - kWindowWidth) / 15, static_cast<int>((sh - HeightTwips()) / 1.8));
    ResizeTwips(kWindowWidth, static_cast<int>(0.75 * sh));
    upDate();
    // The altitude shows also when its barometric pressure cannot be
    // computed: this is where the user mends it.
    ShowAltitude();
    text_->setPlainText(kExplanation);
    // As wide as the table and the frames beside it need, with the margin of
    // the text above: the columns and the button grow to their texts, which
    // the designed width does not always hold.
    const int needed = platform::PixelsToTwipsX(cmdDirectEntry_->geometry().right() + 1, this) + kTextLeft;
    if (needed > WidthTwips()) ResizeTwips(needed, HeightTwips());
    ShowBarometricValues();
}

void AltitudeScreen::Unloading() { timer_->stop(); }

void AltitudeScreen::ShowProject() {
    upDate();
    ShowAltitude();
    ShowBarometricValues();
}

void AltitudeScreen::ShowValues() {
    Screen::upDate();
    ShowAltitude();
    ShowBarometricValues();
}

void AltitudeScreen::upDate() {
    Screen::upDate();  // the Units title names the active system
    SetTableSizeAndPosition();
    platform::GridFill fill(*grid_);
    grid_->SetSize(kAltitudeRows + 1, 4);
    grid_->SetFixedRows(1);
    for (int c = 0; c < 4; ++c) {
        grid_->SetText(0, c, kColumns[c].header);
        grid_->SetCellAlignment(0, c, kColumns[c].alignment);
        grid_->SetColWidthTwips(c, kColumns[c].width);
    }
    grid_->SetColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    for (int r = 1; r <= kAltitudeRows; ++r) {
        NormaliseAltitudeRow(r);
        grid_->SetText(r, 0, QString::fromStdString(g.AltCountry[r]));
        grid_->SetText(r, 1, QString::fromStdString(g.AltState[r]));
        grid_->SetText(r, 2, QString::fromStdString(g.AltCity[r]));
        grid_->SetText(r, 3, QString::fromStdString(FnFormatValue(g.AltFeet[r], 6, kLengthFtM)));
    }
    WidenColumnsToTexts(*grid_);
    // The columns as wide as their texts now are: the table's width follows.
    SetTableSizeAndPosition();
}

void AltitudeScreen::SetTableSizeAndPosition() {
    const QWidget* client = centralWidget();
    const int textLeft = TwipsToPixelsX(kTextLeft, this);
    const int textTop = TwipsToPixelsY(kTextTop, this);
    const int textHeight = TwipsToPixelsY(kTextHeight, this);
    text_->setGeometry(textLeft, textTop, std::max(0, client->width() - 2 * textLeft), textHeight);
    const int gridTop = textTop + textHeight + TwipsToPixelsY(300, this);
    const int gridHeight = client->height() - gridTop - TwipsToPixelsY(400, this);
    grid_->setGeometry(TwipsToPixelsX(kGridLeft, this), gridTop,
                       std::max(TwipsToPixelsX(kGridWidth, this), GridWidthForColumns(*grid_)),
                       std::max(gridHeight, TwipsToPixelsY(1000, this)));
    // The frames and the button right of the table, each as large as its
    // text needs.
    const int side = std::max(TwipsToPixelsX(kSideLeft, this), grid_->geometry().right() + TwipsToPixelsX(300, this));
    const int sideWidth = std::max(TwipsToPixelsX(kSideWidth, this), cmdDirectEntry_->sizeHint().width());
    const int frameHeight = std::max(TwipsToPixelsY(700, this), frame1_->sizeHint().height());
    frame1_->setGeometry(side, gridTop, sideWidth, frameHeight);
    frame2_->setGeometry(side, gridTop + frameHeight + TwipsToPixelsY(240, this), sideWidth, frameHeight);
    cmdDirectEntry_->setGeometry(side, frame2_->geometry().bottom() + TwipsToPixelsY(360, this), sideWidth,
                                 std::max(cmdDirectEntry_->sizeHint().height(), TwipsToPixelsY(495, this)));
}

void AltitudeScreen::vsGridTable_Click(int row) {
    // Only the rows of places: the header row and the empty elements never.
    if (row < 1 || row > kAltitudeRows) return;
    StoreAltitude(g.AltFeet[row], FnFormatValue(g.AltFeet[row], 6, kLengthFtM));
    ComputeSitePressure();
    ShowAltitude();
    ShowBarometricValues();
}

void AltitudeScreen::cmdDirectEntry_Click() {
    const std::string unit = FnUnitText("ft", "m");
    const float factor = FnUnitFactor(kLengthFtM);
    const QString answer = QString::fromStdString(UI().InputBox("Altitude, " + unit + " ?", "", "")).trimmed();
    // A cancelled box leaves the altitude; an answer that is no number, or
    // lies outside the range, is refused with the range.
    if (!answer.isEmpty()) {
        const std::optional<double> number = FnReadTypedNumber(answer.toStdString());
        const auto feet = static_cast<Single>(number.value_or(0) / factor);
        if (!number)
            MsgBox(FnNoNumberMessage(answer.toStdString(), "the altitude"), vbOKOnly);
        else if (AltitudeInAllowedRange(feet))
            StoreAltitude(feet, answer.toStdString());
        else
            MsgBox(FnAltitudeRangeMessage(), vbOKOnly);
    }
    ComputeSitePressure();
    ShowAltitude();
    ShowBarometricValues();
}

void AltitudeScreen::StoreAltitude(Single feet, const std::string& entered) {
    // The site altitude reaches every duct's density: one the system cannot
    // be computed with is refused, and the altitude stays.
    const std::string refusal = FnStoreUnlessUncomputable([feet] { g.Altitude = feet; }, entered, "the altitude");
    if (!refusal.empty()) MsgBox(refusal, vbOKOnly + vbExclamation);
}

void AltitudeScreen::Timer1_Timer() {
    if (centralWidget()->size() != laidOutFor_) {
        laidOutFor_ = centralWidget()->size();
        SetTableSizeAndPosition();
    }
    ShowAltitude();
}

void AltitudeScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    SetTableSizeAndPosition();
}

void AltitudeScreen::ShowAltitude() {
    lblAltitude_->setText(QString::fromStdString(FnFormatValue(g.Altitude, 6, kLengthFtM, true)));
}

// The site's barometric ratio is the recompute's (and the altitude picked
// or typed forms it at once): shown, never formed here.
void AltitudeScreen::ShowBarometricValues() {
    lblDf_->setText(QString::fromStdString(FnFormatValue(g.BarometricRatio, 6, 0)));
}

}  // namespace tml
