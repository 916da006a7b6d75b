#include "screens/quickinput/quickinput_screen.h"

#include "engine/airflowbasis.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <cmath>

#include "engine/aircleaners.h"
#include "engine/entrycheck.h"
#include "engine/hoods.h"
#include "engine/prepare.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/paths.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "model/tree.h"
#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/behind.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"
#include "screens/layout/schematic_fragment.h"
#include "screens/quickinput/quickinput_help.h"
#include "screens/schematic/input_table.h"
#include "shell/switchforms.h"

namespace tml {

namespace {

using platform::SetGeometryTwips;

constexpr const char* kScreenName = "frmQuickInput";
constexpr int kDesignHeight = 6900;
constexpr int kFitWidth = 10000;  // narrower windows keep the designed table

// The upper band, in twips of the client area.
constexpr int kBandTop = 950;
constexpr int kBandHeight = 1650;
constexpr QRect kShapeBack{1100, kBandTop, 4900, kBandHeight};
constexpr QRect kShapeBack2{6620, kBandTop, 1700, kBandHeight};
constexpr int kButtonWidth = 1500;
constexpr int kButtonHeight = 375;
constexpr int kLeftColumn = 1200;
constexpr int kRightColumn = 6720;
constexpr int kFirstRow = 1056;
constexpr int kSecondRow = 1500;
constexpr int kLabelLeft = 2800;
constexpr int kLabelWidth = 3100;
constexpr int kLabelHeight = 285;

// The table, as designed; FitGridToWindow widens it on a wide window.
constexpr int kGridLeft = 120;
constexpr int kGridWidth = 9600;
constexpr int kGridHeight = 2950;
constexpr int kMessageBackLeft = 20;

constexpr std::uint32_t kWindowGrey = 0xE0E0E0;
constexpr std::uint32_t kPeach = 0xC0E0FF;       // red 255, green 224, blue 192
constexpr std::uint32_t kButtonGrey = 0xE0E0E0;
constexpr std::uint32_t kMessageOrange = 0x80C0FF;
constexpr std::uint32_t kDarkRed = 0x000080;

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* tip, std::uint32_t colour) {
    auto* b = new platform::CommandButton(caption, parent);
    b->setObjectName(name);
    if (tip) b->setToolTip(tip);
    platform::SetBackColour(b, platform::ColourFromBgr(colour));
    QFont font("Times New Roman");
    font.setPointSize(9);
    b->setFont(font);
    return b;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QRect TwipsRect(const QWidget* w) {
    return {platform::PixelsToTwipsX(w->x(), w), platform::PixelsToTwipsY(w->y(), w),
            platform::PixelsToTwipsX(w->width(), w), platform::PixelsToTwipsY(w->height(), w)};
}

}  // namespace

QuickInputScreen::QuickInputScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    client_ = new QWidget(this);
    client_->setObjectName("client");
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);
    BuildControls(client_);
    BuildMenus();
}

void QuickInputScreen::BuildControls(QWidget* client) {
    shapeBack_ = platform::ColouredPanel(client, palette().color(QPalette::Window));
    shapeBack_->setObjectName("ShapeBack");
    shapeBack2_ = platform::ColouredPanel(client, palette().color(QPalette::Window));
    shapeBack2_->setObjectName("ShapeBack2");
    for (QWidget* back : {shapeBack_, shapeBack2_}) {
        auto* frame = static_cast<QWidget*>(back);
        frame->setStyleSheet("#ShapeBack, #ShapeBack2 { border: 1px solid #808080; }");
        frame->setAttribute(Qt::WA_StyledBackground);
    }

    cmdDampers_ = Button(client, "cmdDampers", "Use dampers", "click to determine role of dampers in balancing the system",
                         kButtonGrey);
    connect(cmdDampers_, &QPushButton::clicked, this, &QuickInputScreen::cmdDampers_Click);
    lblDampers_ = Label(client, "lblDampers", "Select dampers");
    cmdDiaFile_ = Button(client, "cmdDiaFile", "Select diameter file",
                         "click to select or create a file of available round duct diameters", kButtonGrey);
    connect(cmdDiaFile_, &QPushButton::clicked, this, &QuickInputScreen::cmdDiaFile_Click);
    lblDiaFile_ = Label(client, "lblDiaFile", "Select diameter file");
    cmdGetAirflowEstimate_ = Button(client, "cmdGetAirflowEstimate", "Q for simple hoods", nullptr, kPeach);
    connect(cmdGetAirflowEstimate_, &QPushButton::clicked, this, &QuickInputScreen::cmdGetAirflowEstimate_Click);
    cmdSchematic_ = Button(client, "cmdSchematic", "Go to schematic",
                           "leave this screen and go to the a screen showing a schematic of the system", kPeach);
    connect(cmdSchematic_, &QPushButton::clicked, this, &QuickInputScreen::cmdSchematic_Click);
    cmdRefresh_ = Button(client, "cmdRefresh", "Refresh display",
                         "recompute all calculations and update all displays on this screen", kPeach);
    connect(cmdRefresh_, &QPushButton::clicked, this, &QuickInputScreen::cmdRefresh_Click);

    lblUsingFcorr_ = Label(client, "lblUsingFcorr", "Modeling with measured data");
    QFont verdana("Verdana");
    verdana.setPointSize(9);
    lblUsingFcorr_->setFont(verdana);
    QPalette red = lblUsingFcorr_->palette();
    red.setColor(QPalette::WindowText, platform::ColourFromBgr(kDarkRed));
    lblUsingFcorr_->setPalette(red);
    lblUsingFcorr_->hide();

    // The fragment is drawn in the band right of the button columns; its
    // canvas shows the window's own twips, so the anchors are those of the window.
    canvas_ = new platform::Canvas(client);
    canvas_->setObjectName("fragmentCanvas");
    canvas_->SetBackColour(platform::ColourFromBgr(kWindowGrey));
    layout::FragmentSetup setup = layout::StandardSetup(FragmentHost::QuickInputs);
    fragment_ = new layout::SchematicFragment(canvas_, setup, [this] { UpdateQuickInputScreen(); });

    messageBack_ = platform::ColouredPanel(client, platform::ColourFromBgr(kMessageOrange));
    messageBack_->setObjectName("cmdMessageBack(0)");
    messageBack_->setEnabled(false);

    gridFrame_ = new QWidget(client);
    gridFrame_->setObjectName("fraGrid");
    table_ = new DuctInputTable(InputTableKind::QuickInputs, gridFrame_);
    auto* layout = new QGridLayout(gridFrame_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_->grid());
    table_->grid()->SetToolTipText("Use mouse to move from cell to cell; otherwise jumps to end of row");
    table_->refreshScreen = [this] {
        formatGridTable();
        UpdateQuickInputScreen();
    };
    // The edit was stored for the row's duct; the screen shows its effect.
    // An edit that leaves a project that cannot be computed, of either kind,
    // is told (once) before the screen shows what the model holds.
    table_->afterEdit = [this](const InputTableEdit&) {
        ComputeSystemUnderTrap("vsGridTable_AfterEdit in frmQuickInput");
        CompleteInputsAfterAction();
        UpdateQuickInputScreen();
    };
    connect(table_->grid(), &platform::Grid::CellClicked, this, [this](int row, int) { vsGridTable_Click(row); });

    SetGeometryTwips(shapeBack_, kShapeBack.left(), kShapeBack.top(), kShapeBack.width(), kShapeBack.height());
    SetGeometryTwips(shapeBack2_, kShapeBack2.left(), kShapeBack2.top(), kShapeBack2.width(), kShapeBack2.height());
    SetGeometryTwips(cmdDampers_, kLeftColumn, kFirstRow, kButtonWidth, kButtonHeight);
    SetGeometryTwips(cmdDiaFile_, kLeftColumn, kSecondRow, kButtonWidth, kButtonHeight);
    SetGeometryTwips(cmdGetAirflowEstimate_, kRightColumn, kFirstRow, kButtonWidth, kButtonHeight);
    SetGeometryTwips(cmdSchematic_, kRightColumn, kSecondRow, kButtonWidth, kButtonHeight);
    SetGeometryTwips(cmdRefresh_, kRightColumn, kSecondRow + 444, kButtonWidth, kButtonHeight);
    SetGeometryTwips(lblDampers_, kLabelLeft, kFirstRow, kLabelWidth, kLabelHeight);
    SetGeometryTwips(lblDiaFile_, kLabelLeft, kSecondRow, kLabelWidth, kLabelHeight);
    const int gridTop = kBandTop + kBandHeight + 400;
    SetGeometryTwips(gridFrame_, kGridLeft, gridTop, kGridWidth, kGridHeight);
    SetGeometryTwips(messageBack_, kMessageBackLeft, gridTop - 100, kGridWidth + 200, kGridHeight + 200);
    SetGeometryTwips(lblUsingFcorr_, kGridLeft, gridTop - kLabelHeight - 60, 3000, kLabelHeight);
    for (QWidget* w : {static_cast<QWidget*>(shapeBack_), static_cast<QWidget*>(shapeBack2_)}) w->lower();
    messageBack_->lower();
}

void QuickInputScreen::BuildMenus() {
    table_->BuildHideColumnsMenu(menus::Menu(*this, "mnuHideColumns"));

    if (QMenu* tables = menus::Menu(*this, "mnuTablesOfRecommendedValues")) {
        struct Item {
            const char* control;
            const char* caption;
            void (QuickInputScreen::*handler)();
        };
        const Item items[] = {{"mnuFelbow", "Elbow loss coefficients", &QuickInputScreen::mnuFelbow_Click},
                              {"mnuFhood", "Hood to duct entry coefficients", &QuickInputScreen::mnuFhood_Click},
                              {"mnuVT", "Target minimum duct velocities", &QuickInputScreen::mnuVT_Click}};
        for (const Item& item : items) {
            QAction* a = tables->addAction(item.caption);
            a->setObjectName(item.control);
            connect(a, &QAction::triggered, this, item.handler);
        }
    }
    if (QMenu* dampers = menus::Menu(*this, "mnuDamper")) {
        QAction* a = dampers->addAction("No dampers");
        a->setObjectName("mnuDamperChoice(0)");
        connect(a, &QAction::triggered, this, [this] { mnuDamperChoice_Click(0); });
    }

    std::vector<std::string> captions;
    for (int i = 0; i < kQuickInputHelpTopics; ++i) captions.push_back(QuickInputHelpCaption(i));
    menus::SetHelpTopics(*this, captions, [this](int topic) { WriteHelpTopics(topic); });
}

platform::Grid* QuickInputScreen::vsGridTable() const { return table_->grid(); }

// ---- loading and the refresh ----

void QuickInputScreen::Load() {
    // 1.-5. (Import and Export are hidden by the standard menus' load.)
    g.CurrentMainScreenName = kScreenName;
    FitGridToWindow();
    diameterFileShortName_ = FnFileNameFromPath(g.DiameterListFileName);
    // 6., 7. The table grows with the window: on a display taller than the
    // design the window takes most of its height, so that the table shows
    // a good part of the system (at the designed 6900 twips it showed 6
    // rows under the band on a 1600 x 1000 display).
    const int width = static_cast<int>(std::lround(0.7 * platform::DisplayWidthTwips()));
    const int height = std::max(kDesignHeight, static_cast<int>(std::lround(0.8 * platform::DisplayHeightTwips())));
    ResizeTwips(width, height);
    MoveTwips((platform::DisplayWidthTwips() - width) / 2,
              static_cast<int>((platform::DisplayHeightTwips() - height) / 2.5));
    FitGridToWindow();
    // 8.
    menus::ApplyAirCleanerRule(*this);
    // 9.
    ChooseActiveDuct();
    // 10., 11.
    platform::SetBackColour(client_, platform::ColourFromBgr(kWindowGrey));
    // 12.-15. (The standard menus' load emptied the help channel.)
    makeListOfDucts();
    SetVariableNoFromTableCol();
    formatGridTable();
    SetColorsOnGridForQuestionableInputs();
    // 16. (The ducts' missing inputs are filled by the user's edits and
    // Refresh, not by a look.)
    SetFixedSizeChecks();
    // 17., 18.
    UpdateQuickInputScreen();
    AssignItemsToList();
    // 19. (items 2 and 5 of the Help menu are hidden by the menu row)
    // 20.
    lblDiaFile_->setText(g.DiameterListFileName.empty() ? "Default in use"
                                                        : QString::fromStdString(diameterFileShortName_));
    // 21.
    PlaceUpperBand();
    // 22.-27.
    DoVSGridtableHeader();
    SetColComboList();
    menus::ApplyAirCleanerRule(*this);
    // The links stay as the project holds them: a sole upstream duct made
    // the straight run here gave the project another tree than the one
    // opened, its results those of the old one, and the next recompute
    // changed them unasked.
    SetFixedSizeChecks();
    SetHideColumnsMenuChecks();
    menus::SetFileMenuCaptions(*this);
}

void QuickInputScreen::PrepareInputsOfAllDucts() {
    if (const std::optional<RuntimeError> unprepared = PrepareProjectInputs()) throw *unprepared;
}

void QuickInputScreen::CompleteInputsAfterAction() {
    const Int id = g.CurrentId;
    // What the user's action completes passes the door with it; the
    // recompute between stays the recompute's.
    DoCommandOrTellWhyNot(
        [this, id] {
            // The duct into the fan carries air of some density.
            if (g.DenF[kFanInletId] < 0.2f) g.DenF[kFanInletId] = 1.0f;
            // A take-off of given diameter (in.) and velocity (fpm) sets the airflow (cfm).
            FormTakeoffAirflow(id);
            PrepareInputsOfAllDucts();
        },
        "");
    ComputeSystemUnderTrap("UpdateQuickInputScreen in frmQuickInput");
    DoCommandOrTellWhyNot(
        [id] {
            // A duct whose air cannot be worked out (a project that cannot be
            // computed, told above) is not sized. The fan and a device are no
            // ducts the recompute sizes (nor a duct it leaves as the file
            // holds it while factors are derived): sized here, the fan took a
            // diameter of its own.
            RunUnderErrorTrap("UpdateQuickInputScreen in frmQuickInput", [id] {
                if (g.Shape[id] < 2 && g.FixedSize[id] == 0 && g.AutomaticDuctSizing != 0 &&
                    FnComputedAsADuct(id))
                    SizeDuct(id);
            });
            if (g.Shape[id] > 1 && g.Width[id] == 0) g.Width[id] = g.Dia[id];
            ComputeSlotVelocityAndSP(id);
        },
        "");
    ComputeSystemUnderTrap("UpdateQuickInputScreen in frmQuickInput");
}

bool QuickInputScreen::ChooseActiveDuct() {
    // A device's inputs are its inlet duct's on this screen.
    return MakeActiveIdADuct();
}

void QuickInputScreen::SwitchedTo() {
    // Behind another screen it showed that screen's active duct as it was.
    if (isUnloading() || !ChooseActiveDuct()) return;
    UpdateQuickInputScreen();
    NoteShowsCurrentValues();
}

void QuickInputScreen::ForgetProject() {
    lblDampers_->setText("Select dampers");
    table_->grid()->SetToolTipText("Use mouse to move from cell to cell; otherwise jumps to end of row");
}

void QuickInputScreen::ShowProject() {
    if (isUnloading()) return;
    // A duct that left the system (chopped, renumbered, or of the project
    // replaced) is active no longer: the rule of the load picks another.
    // Behind another screen, that screen's active duct stays.
    if (!FnShownBehindAnother(*this)) {
        if (g.CurrentId >= 1 && g.CurrentId <= kMaxDuctId && !g.IdInUse[g.CurrentId]) g.CurrentId = 0;
        ChooseActiveDuct();
    }
    diameterFileShortName_ = FnFileNameFromPath(g.DiameterListFileName);
    menus::ApplyAirCleanerRule(*this);
    // The rows of the ducts now in use.
    makeListOfDucts();
    SetVariableNoFromTableCol();
    formatGridTable();
    SetColorsOnGridForQuestionableInputs();
    SetFixedSizeChecks();
    UpdateQuickInputScreen();
    AssignItemsToList();
    // The header, and the lists in the units now chosen.
    DoVSGridtableHeader();
    SetColComboList();
    SetFixedSizeChecks();
    SetHideColumnsMenuChecks();
    menus::SetFileMenuCaptions(*this);
}

void QuickInputScreen::UpdateQuickInputScreen() {
    if (isUnloading()) return;
    // 1., 2.
    FitGridToWindow();
    menus::SetFileMenuCaptions(*this);
    SetHideColumnsMenuChecks();
    // 2. A project that cannot be computed is told once; the table shows it
    // all the same, headings, IDs and the values the model holds. What the
    // refresh filled into the model (the fan inlet's density, a take-off's
    // airflow, every duct's missing inputs, the active duct's size and
    // width, its slot velocity) the user's edit and Refresh fill
    // (CompleteInputsAfterAction): a look stores nothing.
    ComputeSystemUnderTrap("UpdateQuickInputScreen in frmQuickInput");
    // 4.
    MakeListOfAirCleaners();
    menus::ApplyAirCleanerRule(*this);
    // 5., 6.
    diameterFileShortName_ = FnFileNameFromPath(g.DiameterListFileName);
    formatGridTable();
    // 8., 11.
    DrawSchematicFragment();
    AssignItemsToList();
    DoVSGridtableHeader();
    // 14.
    lblDiaFile_->setText(g.DiameterListFileName.empty() ? "Default in use"
                                                        : QString::fromStdString(diameterFileShortName_));
    // 16.-18.
    menus::RefreshStandardMenus(*this);
    menus::ApplyAirCleanerRule(*this);
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);
    // 19.
    const QRect grid = TwipsRect(gridFrame_);
    SetGeometryTwips(lblUsingFcorr_, kGridLeft, grid.top() - kLabelHeight - 60, 3000, kLabelHeight);
    lblUsingFcorr_->setVisible(g.UseMeasuredValues != 0);
}

void QuickInputScreen::PlaceUpperBand() {
    // The right column at equal spacing, its first two buttons level with
    // the left column's; the table below the band.
    const QRect back2 = TwipsRect(shapeBack2_);
    const QRect back = TwipsRect(shapeBack_);
    SetGeometryTwips(shapeBack_, back.left(), back.top(), back.width(), back2.height());
    const int gridTop = back.top() + back2.height() + 400;
    const QRect grid = TwipsRect(gridFrame_);
    SetGeometryTwips(gridFrame_, grid.left(), gridTop, grid.width(), grid.height());
    const QRect message = TwipsRect(messageBack_);
    SetGeometryTwips(messageBack_, message.left(), gridTop - 100, message.width(), message.height());
    for (auto [label, button] : {std::pair{lblDiaFile_, cmdDiaFile_}, std::pair{lblDampers_, cmdDampers_}}) {
        const QRect b = TwipsRect(button);
        const QRect l = TwipsRect(label);
        SetGeometryTwips(label, l.left(), b.top() + (b.height() - l.height()) / 2, l.width(), l.height());
    }
    const int firstTop = TwipsRect(cmdDampers_).top();
    const int secondTop = TwipsRect(cmdDiaFile_).top();
    const QRect est = TwipsRect(cmdGetAirflowEstimate_);
    SetGeometryTwips(cmdGetAirflowEstimate_, est.left(), firstTop, est.width(), est.height());
    const QRect sch = TwipsRect(cmdSchematic_);
    SetGeometryTwips(cmdSchematic_, sch.left(), secondTop, sch.width(), sch.height());
    const QRect ref = TwipsRect(cmdRefresh_);
    SetGeometryTwips(cmdRefresh_, ref.left(), 2 * secondTop - firstTop, ref.width(), ref.height());
    FitGridToWindow();
}

void QuickInputScreen::FitGridToWindow() {
    // The canvas of the fragment takes the band right of the button columns.
    const QRect back2 = TwipsRect(shapeBack2_);
    const int canvasLeft = back2.left() + back2.width() + 100;
    const int clientWidth = platform::PixelsToTwipsX(client_->width(), client_);
    const int bandBottom = TwipsRect(gridFrame_).top() - 100;
    SetGeometryTwips(canvas_, canvasLeft, 0, std::max(clientWidth - canvasLeft, 100), std::max(bandBottom, 100));
    canvas_->SetOrigin(QPointF(canvasLeft, 0));

    const int width = WidthTwips();
    if (width < kFitWidth) return;
    const QRect grid = TwipsRect(gridFrame_);
    const QRect message = TwipsRect(messageBack_);
    const int gridWidth = width - 500 - grid.left();
    const int gridHeight = HeightTwips() - grid.top() - 1100;
    SetGeometryTwips(gridFrame_, grid.left(), grid.top(), gridWidth, std::max(gridHeight, 600));
    SetGeometryTwips(messageBack_, message.left(), message.top(), gridWidth - message.left() + 500,
                     std::max(gridHeight, 600) + 200);
}

void QuickInputScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    if (canvas_) FitGridToWindow();
}

void QuickInputScreen::DrawSchematicFragment() {
    // The fragment stands right of the right-hand box, on its middle.
    const QRect back2 = TwipsRect(shapeBack2_);
    FragmentFrame frame = fragment_->Setup().frame;
    frame.anchorX = std::nearbyint(back2.left() + back2.width() + 920.0);
    frame.anchorY = std::nearbyint(back2.top() + back2.height() / 2.0);
    fragment_->SetFrame(frame);
    fragment_->Draw();
}

// ---- the table's steps ----

void QuickInputScreen::makeListOfDucts() { table_->makeListOfDucts(); }
void QuickInputScreen::SetVariableNoFromTableCol() { table_->SetVariableNoFromTableCol(); }
void QuickInputScreen::formatGridTable() { table_->formatGridTable(); }
void QuickInputScreen::SetColorsOnGridForQuestionableInputs() { table_->SetColorsOnGridForQuestionableInputs(); }
void QuickInputScreen::AssignItemsToList() { table_->AssignItemsToList(); }
void QuickInputScreen::DoVSGridtableHeader() { table_->DoVSGridtableHeader(); }
void QuickInputScreen::SetColComboList() { table_->SetColComboList(); }

void QuickInputScreen::SetFixedSizeChecks() { table_->SetFixedSizeChecks(); }

void QuickInputScreen::SetHideColumnsMenuChecks() {
    table_->SetHideColumnsMenuChecks();
    // The slot columns stay as they are while the model follows measured values.
    if (QAction* slotItem = table_->HideColumnsItem(0)) slotItem->setEnabled(g.UseMeasuredValues == 0);
}

// ---- commands ----

void QuickInputScreen::cmdDampers_Click() {
    if (QMenu* menu = menus::Menu(*this, "mnuDamper")) platform::PopupCentredOn(menu, cmdDampers_);
}

void QuickInputScreen::mnuDamperChoice_Click(int index) {
    if (QAction* item = menus::Item(*this, "mnuDamperChoice", index)) lblDampers_->setText(item->text());
    const auto use = static_cast<Flag>(-std::abs(index));
    DoCommandOrTellWhyNot([use] { g.UseDampers = use; }, "the use of dampers");
}

void QuickInputScreen::cmdDiaFile_Click() { SwitchForms(this, "frmTailorDiameterList"); }
void QuickInputScreen::cmdGetAirflowEstimate_Click() { SwitchForms(this, "frmEstimateQ"); }
void QuickInputScreen::cmdSchematic_Click() { SwitchForms(this, "frmDrawing"); }

void QuickInputScreen::cmdRefresh_Click() {
    CompleteInputsAfterAction();
    UpdateQuickInputScreen();
    SetColComboList();
}

void QuickInputScreen::vsGridTable_Click(int row) {
    table_->MakeRowDuctActive(row);
    DrawSchematicFragment();
    FitGridToWindow();
}

void QuickInputScreen::mnuFelbow_Click() { ShowOver("frmFelTables"); }
void QuickInputScreen::mnuFhood_Click() { ShowOver("frmFhoodTables"); }
void QuickInputScreen::mnuVT_Click() { ShowOver("frmVt"); }

void QuickInputScreen::WriteHelpTopics(int topic) {
    menus::ShowHelp(*this, menus::NumberedHelpTopics(kQuickInputHelpTopics, QuickInputHelpTitle, QuickInputHelpText),
                    topic);
}

}  // namespace tml
