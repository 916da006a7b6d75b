#include "screens/schematic/schematic_screen.h"

#include <functional>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/aircleaners.h"
#include "engine/balance.h"
#include "engine/clones.h"
#include "engine/display.h"
#include "engine/ductstuff.h"
#include "engine/entrycheck.h"
#include "engine/generator.h"
#include "engine/measured.h"
#include "engine/plenum.h"
#include "engine/system.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/keptdesign.h"
#include "model/layout.h"
#include "model/removevalues.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "shell/behind.h"
#include "model/ui.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/print_job.h"
#include "platform/twips.h"
#include "platform/unnamed_output.h"
#include "platform/widgets.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_help.h"
#include "shell/switchforms.h"

namespace tml {

using platform::Canvas;
using platform::ColourFromBgr;
using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

namespace {

constexpr const char* kScreenName = "frmDrawing";

// Designed window size, in twips.
constexpr int kWindowWidth = 12000;
constexpr int kWindowHeight = 9000;

// Colours of the drawing (written as the program's BGR numbers).
constexpr std::uint32_t kDeviceColour = 0xFFC0C0;   // air-cleaning device box: light blue
constexpr std::uint32_t kDuctColour = 0xC0C0C0;     // any other duct box: grey
constexpr std::uint32_t kFanBoxColour = 0xFF0000;   // the fan's (hidden) box
constexpr std::uint32_t kCollinearLine = 0x000000;  // black
constexpr std::uint32_t kFirstBranchLine = 0x0000FF;   // red
constexpr std::uint32_t kSecondBranchLine = 0x00FF00;  // green
constexpr std::uint32_t kPlenumLine = 0xFF0000;        // blue
constexpr std::uint32_t kActiveLine = 0xFF0000;        // blue
constexpr std::uint32_t kCircleOutline = 0x004000;     // dark green
constexpr std::uint32_t kScreenBack = 0xFFFFFF;
constexpr std::uint32_t kBandColour = 0xE0E0E0;

// A duct box asks for a 4-point font; the canvas gives the readable size it
// can, and the box's width follows the size given.
constexpr double kBoxFontPoints = 4;
constexpr int kDeviceBoxSize = 800;
// The frame round the active box stands this far outside it.
constexpr int kActiveFrameMargin = 40;

// Designed top and height of the label of shown values.
constexpr int kShownValueTop = 60;
constexpr int kShownValueHeight = 300;

// Design heights the band's layout reads.
constexpr int kPercentLabelHeight = 340;
constexpr int kBandHeight = 720;
constexpr int kBandWidth = 7400;
// Design sizes of the band's controls, in twips.
constexpr QSize kIdLabel0(1215, 240), kIdLabel1(1200, 240), kDimensionLabel(570, 270), kVtLabel(570, 285),
    kTweakBox(612, 372), kFixedLabel(525, 210), kModelingLabel(3375, 255), kPercentLabel(8040, kPercentLabelHeight),
    kZoomCaption(645, 330), kRefreshButton(852, 285), kIdList(732, 288), kPlenumLabel0(1695, 255),
    kPlenumLabel1(855, 255), kPlenumList(1095, 315), kCommonDiameterLabel(1170, 270),
    kCommonDiameterButton(1995, 340);
constexpr double kZoomBarWidth = 150;
constexpr int kLargestReadableZoom = 110;  // a main's boxes still stand apart
// Room for the print beyond the farthest line ends, in scene twips: half the
// widest stroke (5 pixels) and a hood's half depth at zoom 20 (100 twips).
constexpr double kPrintMarginTwips = 150;
constexpr double kPlenumStripWidth = 9700;
constexpr double kPlenumStripHeight = 495;
constexpr std::uint32_t kPlenumStripColour = 0xC0E0FF;  // light orange

// z-order of the drawing: lines under circles and symbols, boxes over them,
// the band over the drawing.
constexpr double kLineZ = 0;
constexpr double kCircleZ = 1;
constexpr double kFanZ = 1;
constexpr double kActiveFrameZ = 2;
constexpr double kBoxZ = 3;
constexpr double kBandZ = 4;
constexpr double kLabelZ = 5;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// An ID or number typed or chosen in a list: the text's leading number,
// rounded halves to even; 0 for a text without one or beyond the Integer range.
Int IdFromText(const QString& text) {
    const double v = Val(text.toStdString());
    if (!(v > std::numeric_limits<Int>::min() - 0.5 && v < std::numeric_limits<Int>::max() + 0.5)) return 0;
    return CInt(v);
}

// A loss coefficient in a caption, with its decimals: a field of width 5
// shows a negative value without any (-0.330 would read "-0").
std::string CoefficientText(Single x) {
    return x < 0 ? "-" + FnFormatValue(-x, 5, 0, false) : FnFormatValue(x, 5, 0, false);
}

QAction* AddItem(QMenu* menu, const QString& control, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(control);
    return a;
}

QString Indexed(const char* control, int index) { return QStringLiteral("%1(%2)").arg(control).arg(index); }

QMenu* AddSubMenu(QMenu* parent, const char* control, const char* caption) {
    QMenu* m = parent->addMenu(QString::fromLatin1(caption));
    m->setObjectName(control);
    m->menuAction()->setObjectName(control);
    return m;
}

struct DisplayMenu {
    int category;
    const char* control;
    const char* caption;
    const char* itemControl;
    std::vector<const char*> items;  // by index; nullptr: no such index
    int hiddenIndex = -1;
};

const std::vector<DisplayMenu>& DisplayMenus() {
    static const std::vector<DisplayMenu> menus = {
        {1, "mnuTargetValues", "Airflow", "mnuShowQ",
         {"%Min Q", "Qt", "Q-intermediate", "Q-final", "%MinQ / %MinV", "Q input value", "Q input basis"}},
        {2, "mnushowvelocity", "Velocity", "mnushowv", {"%Vt", "Vt", "Vel-intermediate", "Vel-final"}},
        {3, "mnuDimensions", "Dimensions", "mnuShowDim",
         {"Diameter", "DiaFixed", "Length of duct", "Number of elbows", "Roughness of duct",
          "Shape of duct cross-section", "Width of duct"}},
        {4, "mnuLossCF", "LossCoeff", "mnuShowCF",
         {"Fcorr", "Fdamp", "Felbow", "Fhood", "Fmisc", "Fslot", "Fdamper", "Sum of coefficients",
          "X for this run", "X cumulative to here"},
         6},
        {5, "mnuMeasured", "Measured values", "mnuMeasuredChoices", {"SPh", "SPend", "Velocity, duct"}},
        {6, "mnuSP", "Static pressures", "mnuSPchoices",
         {"SPrequired", "SPfinal", "Measured SPhood", "Measured SPend"}},
        {7, "mnuPsych", "Psychrometrics", "mnuPsychChoices", {"Tdry bulb", "Relative humidity"}},
        {8, "mnuShowClones", "Clones", "mnuShowCloneChoices",
         {"Show masters for cloning", "Show master associated with each cloned duct"}},
    };
    return menus;
}

// Layout point of a line's ends on the screen.
struct Segment {
    double x1, y1, x2, y2;
};

}  // namespace

SchematicScreen::SchematicScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    BuildControls();
    BuildMenus();
}

// ---- controls and menus ----

void SchematicScreen::BuildControls() {
    client_ = new QWidget(this);
    setCentralWidget(client_);
    auto* layout = new QGridLayout(client_);
    layout->setContentsMargins(0, 0, 0, 0);
    canvas_ = new Canvas(client_);
    // A zoom or a pan moves every item: the whole view is repainted, so that
    // nothing of the drawing before stays beside the new one.
    canvas_->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    canvas_->SetBackColour(ColourFromBgr(kScreenBack));
    layout->addWidget(canvas_, 0, 0);
    connect(canvas_, &Canvas::ItemClicked, this, [this](const QString& key, int index, Qt::MouseButton, const QPoint&) {
        if (key == kBox) cmdLine_Click(index);
    });
    canvas_->SetKeyZ(kLine, kLineZ);
    canvas_->SetKeyZ(kCircle, kCircleZ);
    canvas_->SetKeyZ(kHood, kCircleZ);
    canvas_->SetKeyZ(kFan, kFanZ);
    canvas_->SetKeyZ(kActiveFrame, kActiveFrameZ);
    canvas_->SetKeyZ(kBox, kBoxZ);
    canvas_->SetKeyZ(kBandBox, kBandZ);
    canvas_->SetKeyZ(kNavigatorBox, kBandZ);
    canvas_->SetKeyZ(kNavigatorLine, kBandZ + 0.5);
    canvas_->SetKeyZ(kShownValueLabel, kLabelZ);

    // The band's boxes, as designed until the first layout.
    canvas_->SetRectangle(kNavigatorBox, 0, QRectF(0, 0, 1860, 960));
    canvas_->SetRectangle(kBandBox, 0, QRectF(0, 0, 7410, 960));
    for (const char* key : {kNavigatorBox, kBandBox}) {
        canvas_->SetFill(key, 0, ColourFromBgr(kBandColour));
        canvas_->SetPen(key, 0, QColor(0x80, 0x80, 0x80), 1);
    }
    canvas_->SetLine(kNavigatorLine, 0, {500, 0}, {500, 0});
    canvas_->SetPen(kNavigatorLine, 0, QColor(0x80, 0x80, 0x80), 1);
    canvas_->SetLabel(kShownValueLabel, 0, QRectF(2900, kShownValueTop, 900, kShownValueHeight), "IDs");
    canvas_->SetFont(kShownValueLabel, 0, 10, true);
    canvas_->SetAlignment(kShownValueLabel, 0, Qt::AlignCenter);
    canvas_->SetToolTip(kShownValueLabel, 0, "what is currently displayed on the buttons on the schematic below");

    // The table of the active duct's inputs fills its area of the band.
    auto* table = new QFrame(client_);
    table->setObjectName("fraInputTable");
    table->setAutoFillBackground(true);
    tableArea_ = table;
    inputTable_ = new DuctInputTable(InputTableKind::Schematic, table);
    auto* tableLayout = new QGridLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(inputTable_->grid());
    inputTable_->refreshScreen = [this] { RefreshForActiveId(); };
    inputTable_->currentCellMoved = [this](int row, int) {
        inputTable_->MakeRowDuctActive(row);
        HighlightActiveButton();
    };
    // The edit is stored at once; the whole screen then shows its effect:
    // the system recomputed, the drawing and the table renewed.
    inputTable_->afterEdit = [this](const InputTableEdit&) {
        selectedId_ = g.CurrentId;
        RefreshForActiveId();
    };

    zoomBar_ = new QScrollBar(Qt::Vertical, client_);
    zoomBar_->setObjectName("VScrollZoom");
    zoomBar_->setRange(0, 150);
    zoomBar_->setSingleStep(5);
    zoomBar_->setPageStep(20);
    // The zoom only redraws, so it follows the bar whoever moved it.
    connect(zoomBar_, &QScrollBar::valueChanged, this, &SchematicScreen::VScrollZoom_Change);

    static const char* const kPanTips[4] = {"click to move schematic upwards", "move  left on schematic",
                                            "click to move schematic down", "click to move schematic to the right"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(client_);
        b->setObjectName(Indexed("cmdDirection", i));
        b->setToolTip(kPanTips[i]);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdDirection_Click(i); });
        panButtons_[static_cast<std::size_t>(i)] = b;
    }
    zoomLabel_ = new QLabel("Zoom", client_);
    zoomLabel_->setObjectName("lblZoom");
    zoomLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    panLabel_ = new QLabel("Pan", client_);
    panLabel_->setObjectName("lblShift");
    panLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    refreshButton_ = new QPushButton("Refresh", client_);
    refreshButton_->setObjectName("cmdRefresh");
    refreshButton_->setToolTip("Recalculate %values (needed if make changes to diameter)");
    connect(refreshButton_, &QPushButton::clicked, this, &SchematicScreen::cmdRefresh_Click);

    idList_ = new QComboBox(client_);
    idList_->setObjectName("cboIDs");
    connect(idList_, &QComboBox::activated, this, [this](int index) { cboIDs_Click(idList_->itemText(index)); });

    for (int i = 0; i < 2; ++i) {
        auto* c = new QComboBox(client_);
        c->setObjectName(Indexed("cboPlenum", i));
        // Only the IDs listed can be chosen.
        c->setPlaceholderText(i == 0 ? "Starting id" : "Ending id");
        c->hide();
        plenumLists_[static_cast<std::size_t>(i)] = c;
        auto* l = new QLabel("ID", client_);
        l->setObjectName(Indexed("lblId", i));
        idLabels_[static_cast<std::size_t>(i)] = l;
    }

    BuildBand();
    // The table covers the duct frame's labels, as in the designed band.
    tableArea_->raise();

    backFrameButton_ = new QPushButton(client_);
    backFrameButton_->setObjectName("cmdBackFrame");
    backFrameButton_->hide();
    BuildEditControls();
}

void SchematicScreen::BuildBand() {
    const auto label = [this](const char* name, const char* caption, const char* tip = nullptr) {
        auto* l = new QLabel(caption, client_);
        l->setObjectName(name);
        if (tip) l->setToolTip(tip);
        return l;
    };
    dimensionLabel_ = label("lblDimension", "Dia.=", "Diameter (or first dimension of a non-round duct)");
    vtLabel_ = label("lblVt", "Vt =", "Input minimum duct velocity (Vt)");
    for (int i : {kTweakDiameterBox, kTweakVelocityBox}) {
        auto* box = new QLineEdit(client_);
        box->setObjectName(Indexed("txtinput", i));
        box->setAutoFillBackground(true);
        // Only what the user types is stored; the band's own fill is not.
        connect(box, &QLineEdit::textEdited, this, [this, i] { txtinput_Change(i); });
        box->installEventFilter(this);
        tweakBoxes_[static_cast<std::size_t>(i)] = box;
    }
    fixedLabel_ = label("lblFixed", "Fixed");
    modelingLabel_ = label("lblModelingWithMeasured", "");
    percentLabel_ = label("lblPercent", "",
                          "Percentage of minimum possible airflow and percentage of minimum allowed velocity for the "
                          "current ID and at the fan inlet");
    for (QLabel* white : {modelingLabel_, percentLabel_}) {
        white->setAutoFillBackground(true);
        QPalette p = white->palette();
        p.setColor(QPalette::Window, Qt::white);
        white->setPalette(p);
    }
    percentLabel_->setAlignment(Qt::AlignCenter);

    // The plenum strip: its back on the canvas, its controls over it.
    canvas_->SetKeyZ(kPlenumStrip, kBandZ);
    canvas_->SetRectangle(kPlenumStrip, 0, QRectF(0, 0, kPlenumStripWidth, kPlenumStripHeight));
    canvas_->SetFill(kPlenumStrip, 0, ColourFromBgr(kPlenumStripColour));
    canvas_->SetPen(kPlenumStrip, 0, QColor(0x80, 0x80, 0x80), 1);
    canvas_->SetVisible(kPlenumStrip, 0, false);
    plenumLabels_[0] = label("lblPlenum(0)", "Plenum:     Starting Id");
    plenumLabels_[1] = label("lblPlenum(1)", "Ending Id");
    plenumLists_[0]->setToolTip("Starting id");
    plenumLists_[1]->setToolTip("Ending id");
    commonDiameterLabel_ =
        label("lblCommonDiameter", "Common Dia.=", "Diameter (or first dimension of a non-round duct)");
    commonDiameterButton_ = new QPushButton("Set to common diameter", client_);
    commonDiameterButton_->setObjectName("cmdDoSetToCommonDiameter");
    commonDiameterButton_->setToolTip("will set all diameters to common diameter");
    for (QWidget* w : std::initializer_list<QWidget*>{plenumLabels_[0], plenumLabels_[1], commonDiameterLabel_,
                                                      commonDiameterButton_})
        w->hide();
    // The band's controls were designed for small captions: the smallest
    // readable size keeps them within their places.
    QFont small = client_->font();
    small.setPointSizeF(platform::kSmallestReadablePoints);
    for (QWidget* w : std::initializer_list<QWidget*>{
             idLabels_[0], idLabels_[1], dimensionLabel_, vtLabel_, tweakBoxes_[0], tweakBoxes_[2], fixedLabel_,
             modelingLabel_, percentLabel_, plenumLabels_[0], plenumLabels_[1], plenumLists_[0], plenumLists_[1],
             commonDiameterLabel_, commonDiameterButton_})
        w->setFont(small);
}

void SchematicScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Shown wider than designed (as wide as its menu bar): the drawing and
    // the band follow the window's right edge.
    if (laidOutTwips_ != QSize(OuterWidthTwips(), OuterHeightTwips())) DrawTheSchematic();
}

bool SchematicScreen::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a tweak box for another control of the screen; the window
    // losing the focus to another window or a menu is no leave.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int i : {kTweakDiameterBox, kTweakVelocityBox})
                if (watched == tweakBoxes_[static_cast<std::size_t>(i)]) txtinput_LostFocus(i);
            for (int i = 0; i < 3; ++i)
                if (watched == idInputs_[static_cast<std::size_t>(i)]) txtIDinput_LostFocus(i);
        }
    }
    return Screen::eventFilter(watched, event);
}

void SchematicScreen::BuildMenus() {
    QMenu* show = menus::Menu(*this, "mnuShowInfo");
    QMenu* ids = AddSubMenu(show, "mnuShowID", "IDs");
    static const char* const kIdModes[4] = {"ID only", "IDs with one value below", nullptr,
                                            "Don't show ID. Show value only."};
    for (int i = 0; i < 4; ++i) {
        if (!kIdModes[i]) continue;
        QAction* a = AddItem(ids, Indexed("mnuIDsWith", i), kIdModes[i]);
        a->setVisible(i != 3);
        connect(a, &QAction::triggered, this, [this, i] { mnuIDsWith_Click(i); });
    }
    for (const DisplayMenu& m : DisplayMenus()) {
        QMenu* sub = AddSubMenu(show, m.control, m.caption);
        for (int i = 0; i < static_cast<int>(m.items.size()); ++i) {
            const QString caption = QString::fromLatin1(m.items[static_cast<std::size_t>(i)]);
            QAction* a = AddItem(sub, Indexed(m.itemControl, i), caption);
            a->setVisible(i != m.hiddenIndex);
            const int category = m.category;
            connect(a, &QAction::triggered, this, [this, category, i, caption] { ChooseDisplayValue(category, i, caption); });
        }
    }
    inputTable_->BuildHideColumnsMenu(menus::Menu(*this, "mnuHideColumns"));
    if (QMenu* remove = menus::Menu(*this, "mnuRemove")) {
        static const char* const kRemove[4] = {"All Fcorrected values", "Allow all diameters to change",
                                               "All measured values", "All Fmisc values"};
        for (int i = 0; i < 4; ++i)
            connect(AddItem(remove, Indexed("mnuRemoveValues", i), kRemove[i]), &QAction::triggered, this,
                    [this, i] { mnuRemoveValues_Click(i); });
    }

    QAction* standardAir = AddItem(show, "mnuShowStandardAir", "Show as 'standard' air");
    standardAir->setCheckable(true);
    connect(standardAir, &QAction::triggered, this, [this] { mnuShowStandardAir_Click(); });

    BuildDuctStuffMenu();
    BuildActionMenu();
    BuildCloneMenus();
    BuildNewSystemMenus();
    if (QAction* tweak = menus::Item(*this, "mnuTweak"))
        connect(tweak, &QAction::triggered, this, [this] { mnuTweak_Click(); });
    if (QMenu* plenum = menus::Menu(*this, "mnuPlenum")) {
        static const char* const kPlenumItems[3] = {"Finished with plenum", "Add plenum", "Remove plenum"};
        for (int i = 0; i < 3; ++i) {
            QAction* a = AddItem(plenum, Indexed("mnuPlenumStuff", i), kPlenumItems[i]);
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, i] { mnuPlenumStuff_Click(i); });
        }
    }

    if (QAction* print = menus::Item(*this, "mnuPrintSchematic"))
        connect(print, &QAction::triggered, this, [this] { mnuPrintSchematic_Click(); });

    std::vector<std::string> titles;
    for (int i = 0; i < kSchematicHelpTopics; ++i) titles.push_back(SchematicHelpTitle(i));
    menus::SetHelpTopics(*this, titles, [this](int topic) { WriteHelpTopics(topic); });
}

void SchematicScreen::BuildDuctStuffMenu() {
    QMenu* duct = DuctStuffMenu();
    const auto choice = [this, duct](int i, const char* caption) {
        QAction* a = AddItem(duct, Indexed("mnuDuctStuffChoice", i), caption);
        connect(a, &QAction::triggered, this, [this, i] { mnuDuctStuffChoice_Click(i); });
        return a;
    };
    const auto sub = [duct](int i, const char* caption) {
        QMenu* m = duct->addMenu(QString::fromLatin1(caption));
        m->setObjectName(Indexed("mnuDuctStuffChoice", i));
        m->menuAction()->setObjectName(Indexed("mnuDuctStuffChoice", i));
        return m;
    };
    const auto command = [this](QMenu* m, const QString& control, const char* caption, void (SchematicScreen::*f)()) {
        QAction* a = AddItem(m, control, caption);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    choice(0, "Change ID");
    choice(1, "Connect duct upstream");
    QMenu* dampers = sub(2, "Damper/balancing settings");
    command(dampers, "mnuShutDamperCompletely", "Damper completely shut; no airflow through this duct",
            &SchematicScreen::mnuShutDamperCompletely_Click)
        ->setCheckable(true);
    command(dampers, "mnuSetDamperManually", "Set damper here manually for local balancing",
            &SchematicScreen::mnuSetDamperManually_Click);
    command(dampers, "mnuRemoveDamper", "Remove manual damper", &SchematicScreen::mnuRemoveDamper_Click);
    command(dampers, "mnuUseBoosterFan", "Use booster fan in this duct to achieve balancing",
            &SchematicScreen::mnuUseBoosterFan_Click);
    command(dampers, "mnuRemoveBoosterFan", "Remove booster fan", &SchematicScreen::mnuRemoveBoosterFan_Click);
    choice(3, "Disconnect this duct");
    QMenu* size = sub(4, "Duct size");
    static const char* const kSizeItems[3] = {"Duct size fixed", "Round down to next smaller duct diameter",
                                              "Round up to next larger round duct diameter"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = AddItem(size, Indexed("mnuDuctSizeChoice", i), kSizeItems[i]);
        a->setCheckable(i == 0);
        connect(a, &QAction::triggered, this, [this, i] { mnuDuctSizeChoice_Click(i); });
    }
    QMenu* insert = sub(5, "Insert duct or air-cleaner between two IDs");
    static const char* const kInsertItems[2] = {"Insert duct ", "Insert air-cleaning device  "};
    for (int i = 0; i < 2; ++i)
        connect(AddItem(insert, Indexed("mnuInsertChoice", i), kInsertItems[i]), &QAction::triggered, this,
                [this, i] { mnuInsertChoice_Click(i); });
    choice(6, "Convert Duct to air-cleaner");
    choice(7, "Convert air-cleaner to duct");
    choice(8, "Go to");
    connect(AddItem(duct, "mnuEstimateAirflows", "Go estimate airflows for simple hoods"), &QAction::triggered, this,
            [this] { mnuEstimateAirflows_Click(); });
    // Opened from the menu bar, the menu offers for the active duct what
    // its pop-up offers (the fan's inlet, active after an Open, is no duct
    // to make a device of).
    connect(duct, &QMenu::aboutToShow, this, [this] {
        const Int id = g.CurrentId;
        if (id >= 1 && id <= 1000) PrepareDuctStuffItems(id);
        PrepareConversionItems(id);
    });
}

void SchematicScreen::BuildActionMenu() {
    QMenu* action = menus::Menu(*this, "mnuAction");
    QMenu* diameters = AddSubMenu(action, "mnuDiameters", "Diameters");
    static const char* const kDiameterItems[3] = {"Tarmelo sets all unfixed duct sizes",
                                                  "Fix (freeze) all duct diameters",
                                                  "Unfix all fixed (frozen) duct diameters"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = AddItem(diameters, Indexed("mnuDiameterChoices", i), kDiameterItems[i]);
        a->setCheckable(i == 0);
        connect(a, &QAction::triggered, this, [this, i] { mnuDiameterChoices_Click(i); });
    }
    QMenu* dampers = AddSubMenu(action, "mnuDampers", "Dampers");
    QAction* on = AddItem(dampers, "mnuToggleDampersOn", "Toggle use of adjustable dampers");
    on->setCheckable(true);
    connect(on, &QAction::triggered, this, [this] { mnuToggleDampersOn_Click(); });
    QAction* freeze = AddItem(dampers, "mnuFreezeDampers",
                              "Freeze adjustable dampers so that current coefficients are treated as miscellaneous "
                              "values");
    freeze->setCheckable(true);
    connect(freeze, &QAction::triggered, this, [this] { mnuFreezeDampers_Click(); });
}

QMenu* SchematicScreen::DuctStuffMenu() const { return menus::Menu(*this, "mnuDuctStuff"); }

int SchematicScreen::ButtonIndexOfId(Int id) const {
    return id >= 0 && id <= kMaxDuctId ? buttonIndexOfId_[static_cast<std::size_t>(id)] : 0;
}

// The window with its menu bar; the frame the desktop draws round it (not
// known before it is shown, and none on some desktops) does not count.
int SchematicScreen::OuterWidthTwips() const { return WidthTwips(); }
int SchematicScreen::OuterHeightTwips() const { return HeightTwips(); }

void SchematicScreen::SetOuterSizeTwips(int width, int height) { ResizeTwips(width, height); }

// ---- loading and the refresh cycle ----

void SchematicScreen::Load() {
    // 1., 2.
    g.CurrentMainScreenName = kScreenName;
    SetOuterSizeTwips(kWindowWidth, kWindowHeight);
    MoveTwips((platform::DisplayWidthTwips() - kWindowWidth) / 2,
              static_cast<int>((platform::DisplayHeightTwips() - kWindowHeight) / 2.5));
    // 3. (Import and Export are hidden by the standard menus' load.)
    canvas_->SetFill(kBandBox, 0, ColourFromBgr(kBandColour));
    numberOfBranches_ = 0;
    startWithFlex_ = 0;
    connectFrame_->hide();
    fixedSystemFrame_->hide();
    canvas_->SetVisible(kActiveFrame, 0, false);
    // The new-system frame over the drawing, centred on its backdrop.
    Place(backFrameButton_, (kWindowWidth - 5775) / 2.0, 1500, 5775, 1575);
    const QRect back = backFrameButton_->geometry();
    fixedSystemFrame_->move(back.x() + (back.width() - fixedSystemFrame_->width()) / 2,
                            back.y() + (back.height() - fixedSystemFrame_->height()) / 2);
    // 5.-8.
    menus::SetFileMenuCaptions(*this);
    plenumMode_ = 0;
    ShowStoredPlenum();
    menus::ApplyAirCleanerRule(*this);
    backFrameButton_->hide();
    // 9.
    if (g.CurrentId < 1 || g.CurrentId == kFanId) g.CurrentId = kFanInletId;
    // 10. Setting the bar redraws when its value changes. A system without
    // a zoom (just built) is shown whole, at 50 where it fits.
    if (g.SchematicZoom == 0) {
        g.SchematicZoom = 50;
        fitView_ = true;
    }
    zoomBar_->setValue(static_cast<int>(g.SchematicZoom) - 20);
    // 11.
    shownValueCaption_ = "IDs";
    canvas_->SetText(kShownValueLabel, 0, shownValueCaption_);
    canvas_->SetVisible(kBandBox, 0, true);
    // 12. The ducts come numbered and laid out by the recompute.
    ComputeShowingWhatItCan("Form_Load");
    // 13.-16.
    DrawTheSchematic();
    DoOptimizeFrame();
    menus::ApplyAirCleanerRule(*this);
    if (g.CurrentId == 0 || g.CurrentId == kFanId) g.CurrentId = kFanInletId;
    HighlightActiveButton();
    // 17., 18.
    RefreshForActiveId();
    FillIdComboList();
    formatGridTable();
    SetHideColumnsMenuChecks();
}

void SchematicScreen::upDate() { RefreshForActiveId(); }

void SchematicScreen::ComputeShowingWhatItCan(const char* step) {
    // A system that cannot be computed is drawn and listed all the same, with
    // the values the model holds, so that the user can reach the one to mend:
    // the error is told (once) and the drawing goes on.
    ComputeSystemUnderTrap(std::string(step) + " in " + kScreenName);
}

void SchematicScreen::ForgetProject() {
    // A plenum is chosen among the ducts of one project: its lists, and the
    // command under way, would otherwise colour and resize the ducts of the
    // same numbers in the next.
    plenumMode_ = 0;
    for (QComboBox* list : plenumLists_) {
        const QSignalBlocker block(list);
        list->clear();
    }
    selectedId_ = 0;
    activeButtonIndex_ = 0;
    activeJunctionImbalance_ = 0;
    // The frames were opened for a duct of the project shown.
    connectFrame_->hide();
    fixedSystemFrame_->hide();
    backFrameButton_->hide();
    // An entry begun in a tweak box belonged to a duct of that project.
    tweakEdited_ = {};
    // Another project is shown whole at its first drawing.
    fitView_ = true;
}

void SchematicScreen::ShowProject() {
    if (isUnloading()) return;
    // A plenum the project holds shows as the load shows it; lists the user
    // is choosing from follow the tree.
    if (plenumLists_[0]->count() == 0 && plenumLists_[1]->count() == 0)
        ShowStoredPlenum();
    else
        FollowTreeInPlenumLists();
    // The active ID is a duct of this project, as the load makes it one;
    // behind another screen it stays that screen's.
    if (!FnShownBehindAnother(*this) &&
        (g.CurrentId < 1 || g.CurrentId > kMaxDuctId || g.CurrentId == kFanId || !g.IdInUse[g.CurrentId]))
        g.CurrentId = kFanInletId;
    // Setting the bar redraws when its value changes.
    if (g.SchematicZoom == 0) g.SchematicZoom = 50;
    zoomBar_->setValue(static_cast<int>(g.SchematicZoom) - 20);
    ComputeShowingWhatItCan("ShowProject");
    // The drawing, the band and the duct input table, then the ID list.
    RefreshForActiveId();
    FillIdComboList();
    SetHideColumnsMenuChecks();
}

// ---- the duct input table ----

void SchematicScreen::makeListOfDucts() {
    inputTable_->SetSelectedId(selectedId_);
    inputTable_->makeListOfDucts();
}

void SchematicScreen::formatGridTable() {
    inputTable_->SetSelectedId(selectedId_);
    inputTable_->formatGridTable();
}

void SchematicScreen::SetColorsOnGridForQuestionableInputs() { inputTable_->SetColorsOnGridForQuestionableInputs(); }

void SchematicScreen::AssignItemsToList() {
    inputTable_->SetSelectedId(selectedId_);
    inputTable_->AssignItemsToList();
}

void SchematicScreen::DoVSGridtableHeader() {
    inputTable_->DoVSGridtableHeader();
    // The header leaves row 0 current, so a click on the duct's row is a move.
    inputTable_->grid()->SetCurrentCell(0, inputTable_->grid()->Col());
}

void SchematicScreen::SetColComboList() { inputTable_->SetColComboList(); }
void SchematicScreen::SetHideColumnsMenuChecks() { inputTable_->SetHideColumnsMenuChecks(); }
void SchematicScreen::SetVariableNoFromTableCol() { inputTable_->SetVariableNoFromTableCol(); }

void SchematicScreen::mnuRemoveValues_Click(int index) {
    DoCommandOrTellWhyNot([index] { RemoveValuesOfAllIds(static_cast<Int>(index)); }, "");
    // Without measured values or correction factors there is no measured mode.
    KeepMeasuredModeOnlyWithFactors();
    DrawTheSchematic();
    RefreshForActiveId();
    FillIdComboList();
}

void SchematicScreen::RefreshForActiveId() {
    if (isUnloading()) return;
    menus::SetFileMenuCaptions(*this);
    FindButtonIndexOfId(g.CurrentId);
    SetHideColumnsMenuChecks();
    // The frame "Add new ducts" connects to the active duct: while it is
    // open it names the duct made active since.
    idInFrameLabel_->setText(Q(FnDuctTypeLabel(g.CurrentId, true)));
    HighlightActiveButton();
    if (QAction* a = menus::Item(*this, "mnuShowStandardAir")) a->setChecked(g.ShowStandardAir != 0);
    menus::ApplyAirCleanerRule(*this);
    // 13.-16. The clone lists and the run starts follow the tree: the
    // recompute keeps them so.
    ComputeShowingWhatItCan("RefreshForActiveId");
    // The imbalance and the items built on it are those of the system just
    // computed, so that a damper set a moment ago is no longer offered.
    activeJunctionImbalance_ = FnJunctionImbalance(g.CurrentId);
    PrepareActiveIdMenus();
    DrawTheSchematic();
    DoOptimizeFrame();
    makeListOfDucts();
    formatGridTable();
    SetColorsOnGridForQuestionableInputs();
    AssignItemsToList();
    DoVSGridtableHeader();
    SetColComboList();
    SetVariableNoFromTableCol();
}

void SchematicScreen::PrepareActiveIdMenus() {
    const Int id = g.CurrentId;
    const auto set = [this](const char* control, int index, auto&& apply) {
        if (QAction* a = index < 0 ? menus::Item(*this, control) : menus::Item(*this, control, index)) apply(a);
    };
    // Clone items, for branches (3) and submains (20).
    const Int type = g.DuctType[id];
    const Int master = g.CloneMaster[id];
    const bool cloneable = type == 3 || type == 20;
    set("mnuCloneFromMaster", 0, [&](QAction* a) {
        a->setVisible(master > 0 && cloneable);
        a->setText("Disassociate from clone master " + QString::number(master));
    });
    set("mnuCloneFromAMaster", -1, [&](QAction* a) { a->setVisible(cloneable); });
    const bool isMaster = FnIsCloneMaster(id);
    set("mnuCloneChoices", 0, [&](QAction* a) { a->setChecked(isMaster); });
    if (type == 3) {
        set("mnuCloneChoices", 2,
            [&](QAction* a) { a->setText("Copy Branch " + QString::number(id) + " inputs to all other branches"); });
    } else {
        set("mnuCloneChoices", 3,
            [&](QAction* a) { a->setText("Copy Submain " + QString::number(id) + " inputs to all other submains"); });
    }
    set("mnuCloneChoices", 2, [&](QAction* a) { a->setVisible(type == 3 && isMaster); });
    set("mnuCloneChoices", 3, [&](QAction* a) { a->setVisible(type == 20 && isMaster); });
    if (cloneable) {
        for (int i = 1; i <= 5; ++i) {
            const Int listed = type == 20 ? g.SubmainMasters[i] : g.BranchMasters[i];
            set("mnuCloneFromMaster", i, [&](QAction* a) {
                a->setVisible(listed >= 1 && listed != id);
                a->setText("Clone from " + QString::number(listed));
                a->setChecked(master == listed);
            });
        }
    }
    // Damper and booster items.
    set("mnuShutDamperCompletely", -1, [&](QAction* a) { a->setEnabled(FnIsBranchEntry(id) != 0); });
    set("mnuSetDamperManually", -1, [&](QAction* a) {
        a->setEnabled(activeJunctionImbalance_ > 0);
        a->setText(Q("Set damper manually to Fdamper = " + CoefficientText(FnJunctionImbalance(id))));
    });
    set("mnuUseBoosterFan", -1, [&](QAction* a) {
        a->setEnabled(activeJunctionImbalance_ < 0);
        a->setText(Q("Set booster fan to remove equivalent loss coefficient = " +
                     CoefficientText(FnJunctionImbalance(id))));
    });
    set("mnuRemoveDamper", -1, [&](QAction* a) { a->setEnabled(g.DamperCoefficient[id] > 0); });
    set("mnuRemoveBoosterFan", -1, [&](QAction* a) { a->setEnabled(g.DamperCoefficient[id] < 0); });
    // Diameter items.
    for (int i = 0; i < 3; ++i) set("mnuDiameterChoices", i, [&](QAction* a) { a->setEnabled(g.UseMeasuredValues == 0); });
    set("mnuDiameterChoices", 0, [&](QAction* a) { a->setChecked(g.AutomaticDuctSizing != 0); });
}

void SchematicScreen::FillIdComboList() {
    if (isUnloading()) return;
    const QSignalBlocker block(idList_);
    idList_->clear();
    const double bandTop = canvas_->Item(kBandBox, 0).rect.top();
    for (int k = 1; k < canvas_->Count(kBox); ++k)
        if (canvas_->Item(kBox, k).rect.top() > bandTop) canvas_->SetVisible(kBox, k, false);
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id]) idList_->addItem(QString::number(id));
}

void SchematicScreen::FindButtonIndexOfId(Int anId) {
    int k = 1;
    while (k < 810 && g.IdsInUseList[k] != anId && g.IdsInUseList[k] >= 1) ++k;
    activeButtonIndex_ = k;
}

// ---- the drawing ----

void SchematicScreen::DrawTheSchematic() {
    if (isUnloading()) return;
    // 1. The fan is shown by its inlet duct; the active duct stays as it is
    // (a screen in front may have made the fan active).
    selectedId_ = g.CurrentId == kFanId || g.CurrentId == 0 ? kFanInletId : g.CurrentId;
    // 2., 3.
    ShowBoxCaptionsAndMenus();
    // 4., 5. The hood list, the numbering and the points of the ducts are
    // the recompute's: drawn as it left them.
    // A new straight-line system comes without a zoom (it had been drawn at
    // the largest, zoom 20, its branches off the canvas); a project opened
    // or built is shown whole, or from its fan end where it is too long.
    if (g.SchematicZoom == 0 || fitView_) FitZoomToDrawing();
    const SchematicView view = PrepareSchematicView(OuterWidthTwips(), OuterHeightTwips());
    // 6., 7.
    canvas_->HideAll(kBox);
    canvas_->HideAll(kLine);
    canvas_->HideAll(kCircle);
    canvas_->HideAll(kHood);
    // 8.
    int k = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (!g.IdInUse[id] || id == kMaxDuctId) continue;
        ++k;
        buttonIndexOfId_[static_cast<std::size_t>(id)] = k;
        DrawDuct(id, k, view);
    }
    ColourPlenumMembers();
    // 9.-11.
    DoOptimizeFrame();
    // The plenum's ends are stored as the user picks them from the lists.
    if (plenumMode_ == 2) {
        // The lists only: a drawing that refreshed the screen would draw
        // again, without end.
        ListPlenumChoices();
    }
    // 12. Boxes under the band would hide its controls; their lines stay.
    const double bandTop = canvas_->Item(kBandBox, 0).rect.top();
    for (int i = 1; i <= k; ++i)
        if (canvas_->Item(kBox, i).rect.top() > bandTop) canvas_->SetVisible(kBox, i, false);
    // 13.
    HighlightActiveButton();
}

void SchematicScreen::FitZoomToDrawing() {
    fitView_ = false;
    // A project shown afresh starts from its fan end, as Open and a new
    // system place it: a pan kept from the project before (File > New keeps
    // it) would put the fitted drawing partly off the canvas.
    g.SchematicPanX = 0;
    g.SchematicPanY = 0;
    // The extent of the drawing in layout units; the discharge end is at 0.
    int left = 0, top = 0, bottom = 0;
    for (Int id = 1; id < kMaxDuctId; ++id) {
        if (!g.IdInUse[id] || id == g.RootId) continue;
        left = std::min({left, int{g.DuctStartX[id]}, int{g.DuctEndX[id]}});
        top = std::min({top, int{g.DuctStartY[id]}, int{g.DuctEndY[id]}});
        bottom = std::max({bottom, int{g.DuctStartY[id]}, int{g.DuctEndY[id]}});
    }
    // Where the view puts the discharge end, and the room around it: a
    // box's half width at the far left, the caption above, the band below.
    const double W = OuterWidthTwips();
    const double H = OuterHeightTwips();
    const double x0 = W - 100 + g.SchematicPanX * 200.0;
    const double y0 = std::floor(H / 2) + std::nearbyint(g.SchematicPanY) * 200.0;
    const auto band = canvas_->Item(kBandBox, 0);
    const double bottomEdge = band.exists() && band.rect.top() > y0 ? band.rect.top() : H - kBandHeight - 1500.0;
    constexpr double kMargin = 500, kTopRoom = 900;
    double scale = 1;  // zoom 50, as the load shows a project; never larger
    if (left < 0) scale = std::min(scale, (x0 - kMargin) / (-left * 200.0));
    if (top < 0) scale = std::min(scale, (y0 - kTopRoom) / (-top * 200.0));
    if (bottom > 0) scale = std::min(scale, (bottomEdge - kMargin - y0) / (bottom * 200.0));
    // Beyond zoom 110 the boxes of a main run into one another: a system
    // that needs more is shown at 50 from its fan end, where the pan puts it.
    const double zoom = scale > 0 ? std::max(50.0, std::ceil(50 / scale)) : kLargestReadableZoom + 1.0;
    g.SchematicZoom = static_cast<Single>(zoom <= kLargestReadableZoom ? zoom : 50.0);
    const QSignalBlocker block(zoomBar_);
    zoomBar_->setValue(static_cast<int>(g.SchematicZoom) - 20);
}

void SchematicScreen::ShowBoxCaptionsAndMenus() {
    menus::ShowUnitsMarks(*this);
    menus::SetCaption(*this, "mnuUnits", FnUnitSystemName());
    for (const char* control : {"mnuPlenum", "mnuRemove"})
        if (QAction* a = menus::Item(*this, control)) a->setEnabled(g.UseMeasuredValues == 0);
    if (QAction* a = menus::Item(*this, "mnuToggleDampersOn")) a->setChecked(g.UseDampers != 0);
    if (QAction* a = menus::Item(*this, "mnuFreezeDampers")) a->setChecked(g.DampersFrozen != 0);
    idLabels_[1]->setText(QString::number(g.CurrentId));
    menus::SetRecentFileItems(*this);
    if (QAction* a = menus::Item(*this, "mnuEstimateAirflows")) a->setVisible(FnIsBranchEntry(g.CurrentId) != 0);

    const int width = FnShownValueLabelWidth(static_cast<int>(shownValueCaption_.size()));
    canvas_->SetLabel(kShownValueLabel, 0,
                      QRectF(kShownValueLabelCentre - width / 2, kShownValueTop, width, kShownValueHeight),
                      shownValueCaption_);
}

void SchematicScreen::DrawDuct(Int id, int k, const SchematicView& view) {
    const Segment s{view.X(g.DuctStartX[id]), view.Y(g.DuctStartY[id]), view.X(g.DuctEndX[id]),
                    view.Y(g.DuctEndY[id])};
    const int r = view.radius;
    const int d = view.diameter;

    // Start circle, opaque in the screen's colour.
    canvas_->SetEllipse(kCircle, k, QRectF(s.x1 - r, s.y1 - r, d, d));
    canvas_->SetFill(kCircle, k, ColourFromBgr(kScreenBack));
    canvas_->SetPen(kCircle, k, ColourFromBgr(kCircleOutline), 1);

    // Line, coloured by how the duct enters its downstream duct.
    canvas_->SetLine(kLine, k, {s.x1, s.y1}, {s.x2, s.y2});
    const Int down = g.DownId[id];
    std::uint32_t lineColour = kCollinearLine;
    if (g.UPcoll[down] == id) lineColour = kCollinearLine;
    else if (g.UPb1[down] == id) lineColour = kFirstBranchLine;
    else if (g.UPb2[down] == id) lineColour = kSecondBranchLine;
    canvas_->SetPen(kLine, k, ColourFromBgr(lineColour), FnSchematicLineWidth(id, view.scale));

    // Caption by what the boxes show.
    QString caption = QString::number(id);
    if (idLabelMode_ != 0) {
        const QString value = Q(FnDisplayValueText(id, static_cast<Int>(g.SchematicDisplayCode), g.ShowStandardAir));
        caption = idLabelMode_ == 1 ? caption + "/" + value : value;
    }
    canvas_->SetBox(kBox, k, QRectF(), caption);
    canvas_->SetFont(kBox, k, kBoxFontPoints);
    canvas_->SetToolTip(kBox, k, Q(FnDuctTypeLabel(id, true)));
    const double points = canvas_->Item(kBox, k).fontPoints;
    double width = FnSchematicBoxWidth(static_cast<int>(caption.size()), static_cast<Single>(points));
    double height = kSchematicBoxHeight;
    if (id == g.RootId) {
        canvas_->SetVisible(kBox, k, false);
        canvas_->SetVisible(kLine, k, false);
    }

    // Role: hood end, fan, air-cleaning device, main path, other.
    std::uint32_t back = kDuctColour;
    if (FnIsBranchEntry(id)) {
        back = static_cast<std::uint32_t>(g.ColourGrey);
        canvas_->SetRectangle(kHood, k, QRectF(s.x2 - 0.75 * d, s.y2 - 0.5 * d, 1.5 * d, d));
        canvas_->SetFill(kHood, k, ColourFromBgr(kScreenBack));
        canvas_->SetPen(kHood, k, ColourFromBgr(kCircleOutline), 1);
    } else if (id == kFanId) {
        back = kFanBoxColour;
        canvas_->SetVisible(kBox, k, false);
        DrawFanSymbol((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2, d);
    } else if (g.AirCleanerNo[id] > 0) {
        back = kDeviceColour;
        width = height = kDeviceBoxSize;
    } else if (FnIsOnMainPath(id)) {
        back = static_cast<std::uint32_t>(g.ColourOrange);
    }
    canvas_->SetFill(kBox, k, ColourFromBgr(back));
    canvas_->SetRect(kBox, k,
                     QRectF((s.x1 + s.x2) / 2 - width / 2, (s.y1 + s.y2) / 2 - height / 2, width, height));
}

void SchematicScreen::DrawFanSymbol(double centreX, double centreY, int d) {
    const double radius = 1.5 * d;
    canvas_->SetEllipse(kFan, 0, QRectF(centreX - radius, centreY - radius, 3.0 * d, 3.0 * d));
    canvas_->SetRectangle(kFan, 1, QRectF(centreX, centreY - radius, 5.0 * d, 1.3 * d));
    canvas_->SetRectangle(kFan, 2, QRectF(centreX - 5.0 * d, centreY - 0.65 * d, 5.0 * d, 1.3 * d));
    // The housing over its outlet and inlet.
    canvas_->SetZ(kFan, 0, kFanZ + 0.1);
    canvas_->SetFill(kFan, 0, QColor(0x40, 0x80, 0xC0));
    for (int i = 1; i <= 2; ++i) canvas_->SetFill(kFan, i, QColor(0x80, 0x80, 0x80));
    for (int i = 0; i <= 2; ++i) canvas_->SetPen(kFan, i, Qt::black, 1);
}

void SchematicScreen::ColourPlenumMembers() {
    if (!(g.PlenumTable(1, 0) > 0 && g.PlenumTable(1, 1) > 0 && g.PlenumEndId > 0 && g.PlenumStartId > 0)) return;
    for (int j = 0; j <= 250 && g.PlenumTable(1, j) > 0; ++j) {
        const Int member = g.PlenumTable(1, j);
        const int k = ButtonIndexOfId(member);
        if (k > 0 && g.IdInUse[member] && member != kMaxDuctId)
            canvas_->SetPen(kLine, k, ColourFromBgr(kPlenumLine), canvas_->Item(kLine, k).penWidth);
        // The stored list ends with its end ID (the pick of the end cut it).
        if (member == g.PlenumEndId) break;
    }
}

void SchematicScreen::HighlightActiveButton() {
    const int k = ButtonIndexOfId(g.CurrentId);
    const auto box = canvas_->Item(kBox, k);
    if (k < 1 || !box.exists()) {
        canvas_->SetVisible(kActiveFrame, 0, false);
        return;
    }
    canvas_->SetPen(kLine, k, ColourFromBgr(kActiveLine), canvas_->Item(kLine, k).penWidth);
    canvas_->SetFill(kBox, k, ColourFromBgr(static_cast<std::uint32_t>(g.ColourOrange)));
    canvas_->SetRectangle(kActiveFrame, 0, box.rect.adjusted(-kActiveFrameMargin, -kActiveFrameMargin,
                                                             kActiveFrameMargin, kActiveFrameMargin));
    canvas_->SetPen(kActiveFrame, 0, Qt::red, 2);
}

// ---- the band under the drawing ----

void SchematicScreen::Place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(TwipsToPixelsX(static_cast<int>(std::lround(left)), this),
                   TwipsToPixelsY(static_cast<int>(std::lround(top)), this),
                   TwipsToPixelsX(static_cast<int>(std::lround(width)), this),
                   TwipsToPixelsY(static_cast<int>(std::lround(height)), this));
}

void SchematicScreen::DoOptimizeFrame() {
    if (isUnloading()) return;
    // Whole twips, halves to the even neighbour; held wider than 16 bits.
    const auto whole = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    const int W = OuterWidthTwips();
    const int H = OuterHeightTwips();
    laidOutTwips_ = QSize(W, H);
    const Int id = g.CurrentId;
    const int mode = plenumMode_;

    // 1. Menus.
    menus::ApplyAirCleanerRule(*this);
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);
    // 2. The status line is for the designed system, not the measured one.
    percentLabel_->setVisible(g.UseMeasuredValues == 0);

    // 3. The duct frame beside the navigator (the navigator's width as it
    // stood before this call).
    const int T = whole(H - 230 - kBandHeight - 2.7 * kPercentLabelHeight);
    const int X = whole(W / 8.0 - 170);
    const QRectF navigatorBefore = canvas_->Item(kNavigatorBox, 0).rect;
    const QRectF band(X + navigatorBefore.width() + 150, T, kBandWidth, kBandHeight);
    canvas_->SetRect(kBandBox, 0, band);
    const double id0Top = band.top() + 50;
    const double id0Left = band.left() + 90;
    Place(idLabels_[0], id0Left, id0Top, kIdLabel0.width(), kIdLabel0.height());
    Place(idLabels_[1], id0Left + kIdLabel0.width() / 2.0 - kIdLabel1.width() / 2.0,
          id0Top + kIdLabel0.height() + 40, kIdLabel1.width(), kIdLabel1.height());
    const double dimLeft = id0Left + kIdLabel0.width() + 200;
    const double dimTop = T + 60;
    Place(dimensionLabel_, dimLeft, dimTop, kDimensionLabel.width(), kDimensionLabel.height());
    const double vtTop = dimTop + kDimensionLabel.height() + 50;
    Place(vtLabel_, dimLeft, vtTop, kDimensionLabel.width(), kVtLabel.height());

    // The plenum strip's places (group 8 shows them): the diameter box
    // moves into the strip while a plenum is being added.
    const double stripTop = band.top() - 1.5 * kPlenumStripHeight;
    const double stripLeft = W / 2.0 - kPlenumStripWidth / 2;
    const double stripMiddle = stripTop + kPlenumStripHeight / 2;
    // A caption that needs more room than designed widens its label, and the
    // controls after it follow.
    const auto widthFor = [this](QWidget* w, QSize design) {
        return std::max<double>(design.width(), PixelsToTwipsX(w->sizeHint().width(), this));
    };
    const double plenum0Width = widthFor(plenumLabels_[0], kPlenumLabel0);
    const double plenum1Width = widthFor(plenumLabels_[1], kPlenumLabel1);
    const double commonWidth = widthFor(commonDiameterLabel_, kCommonDiameterLabel);
    const double plenum0Left = stripLeft + 100;
    const double list0Left = plenum0Left + plenum0Width + 30;
    const double plenum1Left = list0Left + kPlenumList.width() + 150;
    const double list1Left = plenum1Left + plenum1Width + 50;
    const double commonLeft = list1Left + kPlenumList.width() + 150;
    const double stripBoxLeft = commonLeft + commonWidth + 100;

    const double boxHeight = kDimensionLabel.height();
    const QRectF frameBox(dimLeft + kDimensionLabel.width() + 60, dimTop, kTweakBox.width(), boxHeight);
    const QRectF stripBox(stripBoxLeft, stripMiddle - boxHeight / 2, kTweakBox.width(), boxHeight);
    const QRectF box0 = mode == 1 ? stripBox : frameBox;
    Place(tweakBoxes_[0], box0.left(), box0.top(), box0.width(), box0.height());
    Place(fixedLabel_, box0.right() + 40, box0.top() + (box0.height() - kFixedLabel.height()) / 2,
          kFixedLabel.width(), kFixedLabel.height());
    fixedLabel_->setVisible(g.FixedSize[id] != 0);
    Place(tweakBoxes_[2], box0.left(), vtTop, kTweakBox.width(), boxHeight);

    // 4., 8.7 The boxes are shown while a plenum command is under way, their
    // captions in the normal band.
    for (int i : {kTweakDiameterBox, kTweakVelocityBox}) tweakBoxes_[static_cast<std::size_t>(i)]->setVisible(mode != 0);
    dimensionLabel_->setVisible(mode == 0);
    vtLabel_->setVisible(mode == 0);

    // 7.4 The duct input table beside the navigator.
    const double refreshLeft = X + 250;
    const double refreshTop = T - 50;
    const double tableLeft = refreshLeft + kRefreshButton.width() + 180;
    double tableWidth = W - tableLeft - 400;
    if (tableWidth <= 100) tableWidth = W / 2.0;
    const QRectF table(tableLeft, band.top() - 260, tableWidth, band.height() + 380);
    Place(tableArea_, table.left(), table.top(), table.width(), table.height());

    // 5. The status line, centred on the duct frame under the table (set
    // once its text is known).
    const double percentTop = table.bottom() + 40;

    // 6. Texts: the boxes show the active duct's values, judged and coloured;
    // writing them stores nothing.
    idLabels_[0]->setText(Q(FnDuctTypeLabel(id, false) + " " + std::to_string(id)));
    idLabels_[1]->setText(Q(Str(static_cast<int>(id))));
    {
        const QSignalBlocker block0(tweakBoxes_[0]);
        const QSignalBlocker block2(tweakBoxes_[2]);
        platform::ShowBoxText(tweakBoxes_[0], Q(FnFormatValue(g.Dia[id], 5, 2, false)));
        platform::ShowBoxText(tweakBoxes_[2], Q(FnFormatValue(g.Vt[id], 5, 5, false)));
    }
    SetInputMessageAndWarningColorsFor(kTweakDiameterBox);
    SetInputMessageAndWarningColorsFor(kTweakVelocityBox);
    percentLabel_->setText(Q(FnTweakStatusLine(id)));
    // As wide as its text needs, whatever the font, still centred.
    const double percentWidth =
        std::max<double>(kPercentLabel.width(), PixelsToTwipsX(percentLabel_->sizeHint().width(), this));
    Place(percentLabel_, band.left() + band.width() / 2 - percentWidth / 2, percentTop, percentWidth,
          kPercentLabel.height());

    // 7. The navigator: zoom bar, pan cross, refresh button and ID list.
    const QRectF nav(X, T, 2 * kBandHeight, kBandHeight);
    canvas_->SetRect(kNavigatorBox, 0, nav);
    const double captionTop = T + kBandHeight - 20;
    // The pan cross: four square buttons as high as the band's Refresh
    // button, the cross standing on the captions; the zoom bar as high as
    // the cross and as wide as the style draws a scroll bar. (As designed,
    // the buttons were 5 pixels across and the bar 10 pixels wide: too
    // small for a mouse.)
    const double side = kRefreshButton.height();
    const double gap = 15;
    const double crossTop = captionTop - 10 - (3 * side + 2 * gap);
    const double zoomLeft = 300;
    const double zoomWidth =
        std::max(kZoomBarWidth, double(PixelsToTwipsX(style()->pixelMetric(QStyle::PM_ScrollBarExtent), this)));
    Place(zoomBar_, zoomLeft, crossTop, zoomWidth, 3 * side + 2 * gap);

    const double leftLeft = zoomLeft + zoomWidth + 1.6 * kZoomBarWidth;
    const double upLeft = leftLeft + side + gap;
    const double rightLeft = upLeft + side + gap;
    const double upTop = crossTop;
    const double sideTop = upTop + side + gap;
    const double narrow = side;
    Place(panButtons_[0], upLeft, upTop, side, side);
    Place(panButtons_[1], leftLeft, sideTop, side, side);
    Place(panButtons_[2], upLeft, sideTop + side + gap, side, side);
    Place(panButtons_[3], rightLeft, sideTop, side, side);

    Place(zoomLabel_, zoomLeft + zoomWidth / 2 - kZoomCaption.width() / 2.0, captionTop, kZoomCaption.width(),
          kZoomCaption.height());
    Place(panLabel_, upLeft + narrow / 2 - kZoomCaption.width() / 2.0, captionTop, kZoomCaption.width(),
          kZoomCaption.height());
    Place(refreshButton_, refreshLeft, refreshTop, kRefreshButton.width(), kRefreshButton.height());
    Place(idList_, refreshLeft + kRefreshButton.width() - kIdList.width(), refreshTop + kRefreshButton.height() + 110,
          kIdList.width(), kIdList.height());
    canvas_->SetLine(kNavigatorLine, 0, {500, band.top() + 50}, {500, band.top() + band.height() - 50});

    // 8. The plenum strip, while a plenum command is under way.
    canvas_->SetRect(kPlenumStrip, 0, QRectF(stripLeft, stripTop, kPlenumStripWidth, kPlenumStripHeight));
    canvas_->SetVisible(kPlenumStrip, 0, mode > 0);
    const double labelTop = stripMiddle - kPlenumLabel0.height() / 2.0;
    const double listTop = stripMiddle - kPlenumList.height() / 2.0;
    Place(plenumLabels_[0], plenum0Left, labelTop, plenum0Width, kPlenumLabel0.height());
    Place(plenumLists_[0], list0Left, listTop, kPlenumList.width(), kPlenumList.height());
    Place(plenumLabels_[1], plenum1Left, labelTop, plenum1Width, kPlenumLabel1.height());
    Place(plenumLists_[1], list1Left, listTop, kPlenumList.width(), kPlenumList.height());
    Place(commonDiameterLabel_, commonLeft, labelTop, commonWidth, kCommonDiameterLabel.height());
    commonDiameterLabel_->setVisible(mode == 1);
    // The button stands after the strip's diameter box in both modes, so it
    // never covers the end ID's list, and within the strip.
    commonDiameterButton_->setVisible(mode > 0);
    commonDiameterButton_->setEnabled(g.PlenumStartId > 0 && g.PlenumEndId > 0);
    if (mode == 1) {
        commonDiameterButton_->setText("Apply common diameters");
        commonDiameterButton_->setToolTip("Set duct sizes to value now held by ID= " + QString::number(id));
    } else if (mode == 2) {
        commonDiameterButton_->setText("Apply recommended dia.s");
        commonDiameterButton_->setToolTip("Resize to recommended values");
    }
    for (QWidget* w : std::initializer_list<QWidget*>{plenumLabels_[0], plenumLabels_[1], plenumLists_[0],
                                                      plenumLists_[1]})
        w->setVisible(mode > 0);
    const double buttonWidth = std::max<double>(kCommonDiameterButton.width(),
                                                PixelsToTwipsX(commonDiameterButton_->sizeHint().width(), this));
    const double buttonLeft = std::min(stripBox.right() + 300, stripLeft + kPlenumStripWidth - 100 - buttonWidth);
    Place(commonDiameterButton_, buttonLeft, stripMiddle - kCommonDiameterButton.height() / 2.0, buttonWidth,
          kCommonDiameterButton.height());

    // The note on measured values over the duct frame, kept clear of the
    // table that covers the frame (and of the plenum strip while it shows).
    double noteTop = id0Top - kIdLabel0.height() / 2.0 - kModelingLabel.height();
    noteTop = std::min(noteTop, (mode > 0 ? stripTop : table.top()) - kModelingLabel.height() - 20);
    Place(modelingLabel_, id0Left, noteTop, kModelingLabel.width(), kModelingLabel.height());

    // 9. The Plenum menu's mark on the command under way.
    for (int k = 0; k < 3; ++k)
        if (QAction* a = menus::Item(*this, "mnuPlenumStuff", k)) a->setChecked(mode == k);
    // 10. The note on measured values.
    modelingLabel_->setText(Q(FnModelingNote()));
}

// ---- the tweak boxes ----

// The value a tweak box edits, of the active duct.
Single& SchematicScreen::TweakValue(int index) {
    const Int id = g.CurrentId;
    return index == kTweakDiameterBox ? g.Dia[id] : index == kTweakVelocityBox ? g.Vt[id] : g.Width[id];
}

void SchematicScreen::txtinput_Change(int index) {
    const auto i = static_cast<std::size_t>(index);
    // The value before the edit, for an entry refused when it ends.
    if (!tweakEdited_[i]) tweakBefore_[i] = TweakValue(index);
    tweakEdited_[i] = true;
    const std::string text = txtinput(index)->text().toStdString();
    StoreWhileTyping([index, text] { StoreTweakBoxText(index, g.CurrentId, text); });
    SetInputMessageAndWarningColorsFor(index);
}

void SchematicScreen::txtinput_LostFocus(int index) {
    const auto i = static_cast<std::size_t>(index);
    // An edit taken back by Escape (the model and the text as they were
    // when it began) leaves nothing to judge.
    if (!txtinput(index)->isModified()) tweakEdited_[i] = false;
    if (tweakEdited_[i]) {
        tweakEdited_[i] = false;
        txtinput(index)->setModified(false);
        const std::string typed = txtinput(index)->text().toStdString();
        // Nothing of an entry refused is kept: not the numbers it passed on
        // the way ("1" of "1/2"), and the size is not frozen by it. An entry
        // is kept only when the system can still be computed with it, and
        // keeps what its whole text says, whatever happened to the value
        // between the keys (a screen behind recomputing the system sizes a
        // duct not yet frozen).
        StoreWhileTyping([this, index, i] { TweakValue(index) = tweakBefore_[i]; });
        std::string refusal = FnTweakBoxRefusal(index, g.CurrentId, typed);
        if (refusal.empty())
            refusal = FnStoreUnlessUncomputable(
                [index, typed] { GiveTweakBoxText(index, g.CurrentId, typed); },
                typed, FnTweakBoxName(index, g.CurrentId));
        if (!refusal.empty()) {
            SetInputMessageAndWarningColorsFor(index);
            MsgBox(refusal, vbOKOnly + vbExclamation);
            ComputeSystem();
            DoOptimizeFrame();
            return;
        }
    }
    // A diameter the user was given the chance to set is kept by sizing.
    if (index == kTweakDiameterBox) {
        const Int id = g.CurrentId;
        DoCommandOrTellWhyNot([id] { GiveFixedSize(id, kTrue); }, "the size of duct " + std::to_string(id));
    }
    ComputeSystemChecked();
}

void SchematicScreen::SetInputMessageAndWarningColorsFor(int index) {
    JudgeTweakBoxes(index, g.CurrentId, tweakLooks_);
    ShowTweakBoxLook(index);
    if (index != kTweakDiameterBox) ShowTweakBoxLook(kTweakDiameterBox);
}

void SchematicScreen::ShowTweakBoxLook(int index) {
    QLineEdit* box = txtinput(index);
    if (!box) return;
    const TweakBoxLook& look = tweakLooks_[static_cast<std::size_t>(index)];
    QPalette p = box->palette();
    p.setColor(QPalette::Base, ColourFromBgr(static_cast<std::uint32_t>(look.back)));
    p.setColor(QPalette::Text, ColourFromBgr(static_cast<std::uint32_t>(look.fore)));
    box->setPalette(p);
    box->setToolTip(Q(look.toolTip));
}

void SchematicScreen::mnuTweak_Click() {
    plenumMode_ = 0;
    DrawTheSchematic();
}

void SchematicScreen::mnuPlenumStuff_Click(int index) {
    plenumMode_ = index;
    if (index == 1) {
        ShowPlenumChoice(0);
        ShowPlenumChoice(1);
    } else if (index == 2 && PlenumIsStored()) {
        // The stored plenum's sizes are freed and sized again; without one,
        // the strip stays to choose the ducts to give their recommended sizes.
        DoCommandOrTellWhyNot([] { ReleasePlenum(true); }, "");
        plenumMode_ = 0;
    }
    DrawTheSchematic();
}

// ---- the pop-up menu "Duct stuff" ----

void SchematicScreen::PrepareDuctStuffItems(Int id) {
    const auto item = [this](const char* control, int index) { return menus::Item(*this, control, index); };
    const auto show = [](QAction* a, bool visible, const std::string* caption = nullptr) {
        if (!a) return;
        a->setVisible(visible);
        if (caption) a->setText(Q(*caption));
    };
    const DuctStuffEdits e = PrepareDuctStuffEdits(id);
    show(item("mnuDuctStuffChoice", 0), e.changeId, &e.changeIdCaption);
    show(item("mnuDuctStuffChoice", 1), e.connect, &e.connectCaption);
    show(item("mnuDuctStuffChoice", 2), e.dampers);
    if (QAction* a = menus::Item(*this, "mnuShutDamperCompletely")) a->setChecked(e.damperShut);
    show(item("mnuDuctStuffChoice", 3), e.disconnect);
    show(item("mnuDuctStuffChoice", 4), e.ductSize, &e.ductSizeCaption);
    show(item("mnuDuctSizeChoice", 0), true, &e.freezeCaption);
    if (QAction* a = item("mnuDuctSizeChoice", 0)) a->setChecked(e.fixed);
    show(item("mnuDuctSizeChoice", 1), true, &e.decreaseCaption);
    show(item("mnuDuctSizeChoice", 2), true, &e.increaseCaption);
    if (QAction* a = item("mnuDuctSizeChoice", 1)) a->setEnabled(e.canDecrease);
    if (QAction* a = item("mnuDuctSizeChoice", 2)) a->setEnabled(e.canIncrease);
    show(item("mnuInsertChoice", 0), true);
    show(item("mnuInsertChoice", 1), e.insertAirCleaner);
    show(item("mnuDuctStuffChoice", 5), true, &e.insertCaption);
}

void SchematicScreen::PrepareConversionItems(Int id) {
    const DuctStuffConversions c = PrepareDuctStuffConversions(id);
    if (QAction* a = menus::Item(*this, "mnuDuctStuffChoice", 6)) {
        a->setVisible(c.toAirCleaner);
        a->setText(Q(c.toAirCleanerCaption));
    }
    if (QAction* a = menus::Item(*this, "mnuDuctStuffChoice", 7)) {
        a->setVisible(c.toDuct);
        a->setText(Q(c.toDuctCaption));
    }
    if (QAction* a = menus::Item(*this, "mnuDuctStuffChoice", 8)) a->setText(Q(c.goToCaption));
}

void SchematicScreen::PopUpDuctStuffAt(int index) {
    const QRectF box = canvas_->Item(kBox, index).rect;
    const QPointF centre(std::nearbyint(box.center().x()), std::nearbyint(box.center().y()));
    QMenu* menu = DuctStuffMenu();
    QPoint at = canvas_->viewport()->mapToGlobal(canvas_->ViewportPointOf(centre));
    at.rx() -= menu->sizeHint().width() / 2;
    // Modal: the command chosen runs before exec returns; a command may
    // have unloaded the screen, which then does nothing more.
    const QPointer<SchematicScreen> self(this);
    menu->exec(at);
    if (!self || isUnloading()) return;
    RefreshForActiveId();
}

void SchematicScreen::mnuDuctStuffChoice_Click(int index) {
    switch (index) {
        case 0: ChangeIdNumber(); break;
        case 1: ShowConnectFrame(); break;
        case 3: DisconnectDuct(); break;
        case 6: ConvertDuctOrAirCleaner(false); break;
        case 7: ConvertDuctOrAirCleaner(true); break;
        case 8: GoToInputScreenForId(g.CurrentId, kScreenName); break;
        default: break;  // 2, 4, 5 open their submenus
    }
    DrawTheSchematic();
}

void SchematicScreen::ConvertDuctOrAirCleaner(bool toDuct) {
    const Int id = g.CurrentId;
    // Only where the menu offers it.
    const DuctStuffConversions offered = PrepareDuctStuffConversions(id);
    if (!(toDuct ? offered.toDuct : offered.toAirCleaner)) return;
    const std::string text = toDuct ? "air-cleaner " + std::to_string(id) + " to a duct"
                                    : "duct " + std::to_string(id) + " to an air-cleaner";
    if (MsgBox("Are you certain you wish to convert " + text, vbYesNo, "Converting ID") == vbYes)
        DoCommandOrTellWhyNot([id, toDuct] { tml::ConvertDuctOrAirCleaner(id, toDuct); }, "duct " + std::to_string(id));
}

void SchematicScreen::mnuDuctSizeChoice_Click(int index) {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id, index] { ChooseDuctSize(id, index); }, "the size of duct " + std::to_string(id));
    DrawTheSchematic();
    // The menu offered from the bar shows the duct as it now is.
    PrepareDuctStuffItems(g.CurrentId);
}

void SchematicScreen::mnuInsertChoice_Click(int index) {
    InsertBetweenIds(index == 1);
    DrawTheSchematic();
}

void SchematicScreen::mnuDiameterChoices_Click(int index) {
    // The new sizes follow at the next refresh.
    switch (index) {
        case 0:
            DoCommandOrTellWhyNot([] { ToggleBoolean(g.AutomaticDuctSizing); }, "");
            if (QAction* a = menus::Item(*this, "mnuDiameterChoices", 0)) a->setChecked(g.AutomaticDuctSizing != 0);
            break;
        case 1: DoCommandOrTellWhyNot(FixAllDuctSizes, ""); break;
        case 2: DoCommandOrTellWhyNot([] { RemoveValuesOfAllIds(1); }, ""); break;
        default: break;
    }
}

// ---- dampers and booster fans ----

namespace {

std::string DamperOf(Int id) { return "the damper of duct " + std::to_string(id); }

}  // namespace

void SchematicScreen::mnuShutDamperCompletely_Click() {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id] { ToggleDamperShut(id); }, DamperOf(id));
    DrawTheSchematic();
    PrepareDuctStuffItems(g.CurrentId);
}

void SchematicScreen::mnuSetDamperManually_Click() {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id] { SetDamperForImbalance(id); }, DamperOf(id));
    DrawTheSchematic();
}

void SchematicScreen::mnuUseBoosterFan_Click() {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id] { SetDamperForImbalance(id); }, "the booster fan of duct " + std::to_string(id));
    DrawTheSchematic();
}

void SchematicScreen::mnuRemoveDamper_Click() {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id] { g.DamperCoefficient[id] = 0; }, DamperOf(id));
    DrawTheSchematic();
}

void SchematicScreen::mnuRemoveBoosterFan_Click() {
    const Int id = g.CurrentId;
    DoCommandOrTellWhyNot([id] { g.DamperCoefficient[id] = 0; }, "the booster fan of duct " + std::to_string(id));
    DrawTheSchematic();
}

void SchematicScreen::mnuToggleDampersOn_Click() {
    DoCommandOrTellWhyNot([] { ToggleBoolean(g.UseDampers); }, "");
    DrawTheSchematic();
}

void SchematicScreen::mnuFreezeDampers_Click() {
    DoCommandOrTellWhyNot(ToggleDampersFrozen, "");
    DrawTheSchematic();
}

// ---- commands of the view ----

void SchematicScreen::cmdRefresh_Click() {
    RefreshForActiveId();
    FillIdComboList();
}

void SchematicScreen::VScrollZoom_Change(int value) {
    g.SchematicZoom = static_cast<Single>(value + 20);
    DrawTheSchematic();
}

void SchematicScreen::cmdDirection_Click(int index) {
    static constexpr Int kDirectionOfButton[4] = {2, 1, 3, 0};
    PanSchematic(kDirectionOfButton[index]);
    DrawTheSchematic();
}

void SchematicScreen::cboIDs_Click(const QString& text) {
    const Int n = IdFromText(text);
    if (n < 1 || n > 999) return;
    if (g.IdInUse[n] && n != kFanId) {
        // Pans only along an axis on which the box lies near an edge.
        FindButtonIndexOfId(n);
        const QRectF box = canvas_->Item(kBox, activeButtonIndex_).rect;
        const int W = OuterWidthTwips();
        const int H = OuterHeightTwips();
        PanSchematicToward(n, box.top() < 5000 || box.top() > H - 5000, box.left() < 5000 || box.left() > W - 5000);
        g.CurrentId = n;
        selectedId_ = n;
        DrawTheSchematic();
    }
    SetColComboList();
    RefreshForActiveId();
    update();
}

void SchematicScreen::SetSchematicDisplayCode(int index, int category) {
    g.SchematicDisplayCode = static_cast<Int>(10 * category + index);
    DrawTheSchematic();
}

void SchematicScreen::ChooseDisplayValue(int category, int index, const QString& caption) {
    SetSchematicDisplayCode(index, category);
    shownValueCaption_ = caption;
    idLabelMode_ = 2;
    DrawTheSchematic();
    // The measured values and the clones only redraw.
    if (category != 5 && category != 8) {
        RefreshForActiveId();
        FillIdComboList();
    }
}

void SchematicScreen::mnuIDsWith_Click(int index) {
    idLabelMode_ = index;
    DrawTheSchematic();
}

void SchematicScreen::mnuShowStandardAir_Click() {
    ToggleBoolean(g.ShowStandardAir);
    DrawTheSchematic();
    RefreshForActiveId();
    FillIdComboList();
}

void SchematicScreen::cmdLine_Click(int index) {
    if (index < 0 || index > 1002) return;
    const Int id = g.IdsInUseList[index];
    if (id >= 1 && id <= 1000) {
        g.CurrentId = id;
        activeButtonIndex_ = index;
        RefreshForActiveId();
        if (isUnloading()) return;
        fixedLabel_->setVisible(g.FixedSize[id] != 0);
        PrepareDuctStuffItems(id);
    }
    PrepareConversionItems(g.CurrentId);
    DoOptimizeFrame();
    PopUpDuctStuffAt(index);
}

void SchematicScreen::mnuEstimateAirflows_Click() { SwitchForms(this, "frmEstimateQ"); }

void SchematicScreen::WriteHelpTopics(int topic) {
    menus::ShowHelp(*this, menus::NumberedHelpTopics(kSchematicHelpTopics, SchematicHelpTitle, SchematicHelpText), topic);
}

// ---- printing ----

void SchematicScreen::mnuPrintSchematic_Click() {
    // The entry being typed is part of what is printed; a refused one keeps
    // the user here to put it right.
    if (!platform::CommitEditInProgress(this)) return;
    // The window is fitted to the drawn duct lines with the navigation
    // controls hidden, shown to the user, printed when asked; and put back
    // as it was whatever happens on the way.
    const QPoint position = pos();
    const int savedWidth = OuterWidthTwips();
    const int savedHeight = OuterHeightTwips();
    std::vector<std::pair<QWidget*, bool>> widgets;
    for (QWidget* w : std::initializer_list<QWidget*>{zoomBar_, panButtons_[0], panButtons_[1], panButtons_[2],
                                                      panButtons_[3], zoomLabel_, panLabel_, idLabels_[0],
                                                      idLabels_[1], backFrameButton_})
        widgets.emplace_back(w, !w->isHidden());
    for (const char* name : {"txtinput(0)", "txtinput(2)", "lblVt", "lblDimension", "lblModelingWithMeasured"})
        if (auto* w = client_->findChild<QWidget*>(name)) widgets.emplace_back(w, !w->isHidden());
    std::vector<std::pair<const char*, bool>> shapes;
    for (const char* key : {kBandBox, kNavigatorBox, kNavigatorLine}) shapes.emplace_back(key, canvas_->IsVisible(key, 0));

    const auto restore = [&] {
        SetOuterSizeTwips(savedWidth, savedHeight);
        move(position);
        for (auto& [w, visible] : widgets) w->setVisible(visible);
        for (auto& [key, visible] : shapes) canvas_->SetVisible(key, 0, visible);
    };

    RunUnderErrorTrap(std::string("mnuPrintSchematic_Click in ") + kScreenName + "Do not maximize screen when printing.",
                      [&] {
        MoveTwips(10, 10);
        // The extents are where the lines are seen: the scene's twips through
        // the canvas's origin and zoom, from the client area's corner.
        const QPoint viewport = canvas_->viewport()->mapTo(client_, QPoint());
        const QPointF corner(PixelsToTwipsX(viewport.x(), this), PixelsToTwipsY(viewport.y(), this));
        const auto shown = [this, corner](QPointF scene) {
            return corner + (scene - canvas_->Origin()) * canvas_->Zoom();
        };
        // The extents start from the first line's start, drawn or not.
        const auto first = canvas_->Item(kLine, 1);
        const QPointF start = first.exists() ? shown(first.line.p1()) : QPointF();
        double maxX = start.x();
        double maxY = start.y();
        for (int k = 1; k < canvas_->Count(kLine); ++k) {
            const auto line = canvas_->Item(kLine, k);
            if (!line.visible) continue;
            const QPointF p1 = shown(line.line.p1()), p2 = shown(line.line.p2());
            maxY = std::max({maxY, p1.y(), p2.y()});
            maxX = std::max({maxX, p1.x(), p2.x()});
        }
        // A line ending on the window's edge would lose half its stroke, and
        // the hood drawn round a branch end reaches below it: the margin holds
        // the widest stroke and the hood of the smallest zoom.
        const double margin = kPrintMarginTwips * canvas_->Zoom();
        const int extentX = std::max(3000, static_cast<int>(std::nearbyint(maxX + margin)));
        const int extentY = std::max(3000, static_cast<int>(std::nearbyint(maxY + margin)));
        SetOuterSizeTwips(extentX, extentY + 300);
        // The 300 twips are the menu bar's room; a bar that takes more (a
        // taller style, or wrapped over rows in a narrow window) would cut the
        // drawing's foot, so the window grows by what the bar took beyond it.
        const int shortfall = TwipsToPixelsY(extentY, this) - client_->height();
        if (shortfall > 0) {
            resize(width(), height() + shortfall);
            if (isVisible()) KeepOnDisplay();
        }
        for (auto& [w, visible] : widgets) w->hide();
        for (auto& [key, visible] : shapes) canvas_->SetVisible(key, 0, false);
        repaint();

        const int answer = MsgBox("If you want to change the image before printing, choose not to print. "
                                  "Do you want to print now?",
                                  vbYesNo + vbQuestion + vbDefaultButton2, caption());
        if (answer != vbYes) return;
        // The print job of every print: on a system without a printer, a PDF
        // file offered in its place.
        platform::RunPrintJob({"schematic_print", "the schematic", FnPrintFileName("_schematic.pdf"), std::nullopt,
                               [this](QPrinter& printer) {
                                   QPainter painter;
                                   if (!painter.begin(&printer)) return false;
                                   // The window's client area at its true size, shrunk to the
                                   // page when larger.
                                   const double toPrinter =
                                       static_cast<double>(printer.logicalDpiX()) / client_->logicalDpiX();
                                   const QSizeF trueSize = QSizeF(client_->size()) * toPrinter;
                                   const double fit = std::min({1.0, printer.width() / trueSize.width(),
                                                                printer.height() / trueSize.height()});
                                   painter.scale(toPrinter * fit, toPrinter * fit);
                                   client_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
                                   return painter.end() && printer.printerState() != QPrinter::Error;
                               }});
    }, {}, Telling::EveryTime);
    restore();
}

}  // namespace tml
