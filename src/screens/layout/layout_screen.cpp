#include "screens/layout/layout_screen.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/aircleaners.h"
#include "engine/display.h"
#include "engine/entrycheck.h"
#include "engine/layoutedits.h"
#include "engine/measured.h"
#include "engine/prepare.h"
#include "engine/system.h"
#include "files/savedproject.h"
#include "screens/help/layout_help_topics.h"
#include "model/errortrap.h"
#include "model/keptdesign.h"
#include "model/removevalues.h"
#include "model/sequence.h"
#include "model/shown_model.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/ui.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/behind.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"
#include "screens/layout/schematic_fragment.h"
#include "shell/settings.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmMain";

// The client area as designed, in twips: files and the insert panel on top,
// the neighbourhood drawing across the middle, the commands, the disconnect
// panel with the second fragment, and the table of ducts underneath.
constexpr int kClientWidth = 12000;
constexpr int kClientHeight = 9300;
constexpr int kTimerInterval = 2000;

// Where the neighbourhood's cross and the second fragment stand on their
// canvases.
constexpr QPointF kFirstCross{650, 3350};
constexpr int kSecondCanvasWidth = 3300;
constexpr int kSecondCanvasHeight = 1850;
constexpr FragmentFrame kSecondFrame{520, 950, 600};
constexpr QPointF kSecondCross{2900, 420};

// An edit that links a new duct in, run under the trap: on a project that
// cannot be computed, the new duct's defaults (its air among them) can raise
// once it is linked, and the edit stands as made; the user reads the
// project's error in words, as after any edit that leaves it failing.
TopologyEdit LinkNewDuct(const char* location, Int n, const std::function<TopologyEdit()>& edit) {
    TopologyEdit made;
    if (!RunUnderErrorTrap(location, [&] { made = edit(); })) made.done = n > 0 && g.IdInUse[n] == kTrue;
    return made;
}

const char* const kListHeaders[] = {"ID", "Type", "UpLeft", "Collin", "DnRt", "Down"};
constexpr int kListColumns = 6;
constexpr int kListWidths[kListColumns] = {600, 1150, 700, 700, 700, 700};

const char* const kRemoveCaptions[] = {"All Fcorrected values", "Allow all diameters to change", "All measured values",
                                       "All miscellaneous values"};

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Number(int n) { return Q(Str(n)); }

bool IsFanChain(Int id) { return id == kFanInletId || id == kFanId || id == kFanOutletId; }

QPushButton* Button(const char* name, const char* caption, const char* tip, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    if (tip) b->setToolTip(QString::fromLatin1(tip));
    return b;
}

QGroupBox* Frame(const char* name, const char* caption, QWidget* parent) {
    auto* f = new QGroupBox(QString::fromLatin1(caption), parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

}  // namespace

LayoutScreen::LayoutScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    QFont font = client->font();
    font.setPointSize(8);
    client->setFont(font);
    setCentralWidget(client);
    BuildControls(client);
    BuildMenus();
    menus::SetHelpTopics(*this, LayoutHelpTopics());

    timer_ = new QTimer(this);
    timer_->setObjectName("Timerx");
    timer_->setInterval(kTimerInterval);
    connect(timer_, &QTimer::timeout, this, [this] { Timerx_Timer(); });

    resize(platform::TwipsToPixelsX(kClientWidth, this),
           platform::TwipsToPixelsY(kClientHeight, this) + menuBar()->sizeHint().height());
}

void LayoutScreen::BuildControls(QWidget* client) {
    auto* files = Frame("Frame1", "", client);
    SetGeometryTwips(files, 120, 60, 6600, 1020);
    const char* fileCaptions[] = {"Tarmelo main file:", "Diameter file        :", "Measured data:"};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(fileCaptions[i]), files);
        caption->setObjectName(QString("lblFiles(%1)").arg(i));
        SetGeometryTwips(caption, 120, 180 + 260 * i, 1900, 250);
        auto* name = new platform::FileNameLabel(QString(), files);
        // A path's first letter would touch the label's edge, where it looks cut.
        name->setContentsMargins(2, 0, 2, 0);
        name->setObjectName(QString("lblFileName(%1)").arg(i));
        SetGeometryTwips(name, 2050, 180 + 260 * i, 4450, 250);
        lblFileName_[static_cast<std::size_t>(i)] = name;
    }

    fraInsertId_ = Frame("fraInsertId", "Insert New ID", client);
    SetGeometryTwips(fraInsertId_, 6840, 60, 5040, 1020);
    lblInsert_ = new QLabel("Id to put upstream of", fraInsertId_);
    lblInsert_->setObjectName("lblInsert");
    lblInsert_->setWordWrap(true);
    SetGeometryTwips(lblInsert_, 120, 260, 2100, 600);
    txtInsertId_ = new QLineEdit(fraInsertId_);
    txtInsertId_->setObjectName("txtInsertId");
    txtInsertId_->setToolTip("Select ID of duct or component ");
    SetGeometryTwips(txtInsertId_, 2280, 330, 900, 330);
    connect(txtInsertId_, &QLineEdit::textEdited, this, [this](const QString& t) { txtInsertId_Change(t); });
    txtInsertId_->installEventFilter(this);
    platform::OnFocusChange(txtInsertId_, [this](bool gained) {
        if (!gained) insertBefore_ = {};  // the edit ended as the user left it
    });
    cmdInsertNow_ = Button("cmdInsertNow", "Insert now", "click to actually insert the new duct or air-cleaner",
                           fraInsertId_);
    SetGeometryTwips(cmdInsertNow_, 3300, 270, 1620, 460);
    connect(cmdInsertNow_, &QPushButton::clicked, this, [this] { cmdInsertNow_Click(); });
    fraInsertId_->hide();

    // The neighbourhood of the active duct with its ID boxes and cross.
    auto* fraLayout = Frame("fraLayout", "Layout", client);
    SetGeometryTwips(fraLayout, 120, 1140, 11760, 4260);
    canvas_ = new platform::Canvas(fraLayout);
    canvas_->setObjectName("LayoutDrawing");
    SetGeometryTwips(canvas_, 60, 220, 11640, 3980);
    auto setup = layout::StandardSetup(FragmentHost::Layout);
    setup.crossCentre = kFirstCross;
    neighbourhood_ = new layout::SchematicFragment(canvas_, setup, [this] { AfterFragmentMove(); });
    for (int i = 0; i < kFragmentSlots; ++i) {
        QLineEdit* box = neighbourhood_->IdBox(i);
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString& t) { txtNewID_Change(i, t); });
        connect(box, &QLineEdit::editingFinished, this, [this, i] { txtNewID_LostFocus(i); });
    }
    cmdRefresh_[1] = Button("cmdRefreshSchematic(1)", "Refresh",
                            "force program to check connections and update the schematic", fraLayout);
    SetGeometryTwips(cmdRefresh_[1], 10500, 260, 1150, 400);

    fraCommands_ = Frame("fraCommands", "Change layout", client);
    SetGeometryTwips(fraCommands_, 120, 5520, 3000, 3660);
    cmdAddIDs_ = Button("cmdAddIDs", "&Add IDs", "click to attach new ducts or an air-cleaner", fraCommands_);
    cmdChangeIDs_ = Button("cmdChangeIDs", "Change ID", "change to a different ID number", fraCommands_);
    cmdInsertIDs_ = Button("cmdInsertIDs", "Insert ID", nullptr, fraCommands_);
    cmdDisconnectIDs_ = Button("cmdDisconnectIDs", "Disconnect", " disconnect from system", fraCommands_);
    int top = 280;
    for (QPushButton* b : {cmdAddIDs_, cmdChangeIDs_, cmdInsertIDs_, cmdDisconnectIDs_}) {
        SetGeometryTwips(b, 150, top, 2700, 420);
        top += 480;
    }
    chkAirCleaner_ = new QCheckBox("Is an air-cleaner", fraCommands_);
    chkAirCleaner_->setObjectName("chkAirCleaner");
    chkAirCleaner_->setToolTip("check to convert duct to an air-cleaner");
    SetGeometryTwips(chkAirCleaner_, 150, 2240, 2700, 300);
    cmdRefresh_[0] = Button("cmdRefreshSchematic(0)", "Refresh",
                            "force program to check connections and update the schematic", fraCommands_);
    SetGeometryTwips(cmdRefresh_[0], 150, 2700, 2700, 420);
    connect(cmdAddIDs_, &QPushButton::clicked, this, [this] { cmdAddIDs_Click(); });
    connect(cmdChangeIDs_, &QPushButton::clicked, this, [this] { cmdChangeIDs_Click(); });
    connect(cmdInsertIDs_, &QPushButton::clicked, this, [this] { cmdInsertIDs_Click(); });
    connect(cmdDisconnectIDs_, &QPushButton::clicked, this, [this] { cmdDisconnectIDs_Click(); });
    connect(chkAirCleaner_, &QCheckBox::clicked, this, [this](bool ticked) { chkAirCleaner_Click(ticked); });
    for (QPushButton* b : cmdRefresh_) connect(b, &QPushButton::clicked, this, [this] { cmdRefreshSchematic_Click(); });

    fraDisconnect_ = Frame("fraDisconnect", "Disconnect", client);
    SetGeometryTwips(fraDisconnect_, 3240, 5520, 3300, 1740);
    cmdChop_ = Button("cmdChop", "Chop at", "disconnect this ID and everything upstream of it", fraDisconnect_);
    cmdExcise_ = Button("cmdExcise", "Excise just",
                        "excise this duct or air-cleaner and rejoin the up and downstream ducts without it",
                        fraDisconnect_);
    cmdDoNothing_ = Button("cmdDoNothing", "Don't disconnect", "don't do anything", fraDisconnect_);
    top = 280;
    for (QPushButton* b : {cmdChop_, cmdExcise_, cmdDoNothing_}) {
        SetGeometryTwips(b, 150, top, 3000, 420);
        top += 480;
    }
    connect(cmdChop_, &QPushButton::clicked, this, [this] { cmdChop_Click(); });
    connect(cmdExcise_, &QPushButton::clicked, this, [this] { cmdExcise_Click(); });
    connect(cmdDoNothing_, &QPushButton::clicked, this, [this] { cmdDoNothing_Click(); });
    fraDisconnect_->hide();

    // The second, smaller fragment with the second cross.
    canvas2_ = new platform::Canvas(client);
    canvas2_->setObjectName("LayoutFragment2");
    SetGeometryTwips(canvas2_, 3240, 7330, kSecondCanvasWidth, kSecondCanvasHeight);
    auto second = layout::StandardSetup(FragmentHost::LayoutSecond);
    second.frame = kSecondFrame;
    second.crossCentre = kSecondCross;
    second_ = new layout::SchematicFragment(canvas2_, second, [this] { AfterFragmentMove(); });

    fraChangeIds_ = Frame("fraChangeIds", "Set ID numbers", client);
    SetGeometryTwips(fraChangeIds_, 6660, 5520, 5220, 3660);
    list_ = new platform::Grid(fraChangeIds_);
    list_->setObjectName("LstBoxBody");
    list_->SetEditable(false);
    list_->SetToolTipText("click on row to make that duct or air-cleaner the active ID");
    list_->SetSize(1, kListColumns);
    list_->SetFixedRows(1);
    for (int c = 0; c < kListColumns; ++c) {
        list_->SetText(0, c, QString::fromLatin1(kListHeaders[c]));
        list_->SetColWidthTwips(c, kListWidths[c]);
        list_->SetCellToolTip(0, c, "Dn: the downstream ID; coll: the duct upstream and inline");
        list_->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    SetGeometryTwips(list_, 120, 260, 4980, 3280);
    connect(list_, &platform::Grid::CellClicked, this, [this](int row, int) { LstBoxBody_Click(row - 1); });
    connect(list_, &platform::Grid::CellDoubleClicked, this, [this](int row, int) { LstBoxBody_DblClick(row - 1); });
    list_->View()->viewport()->installEventFilter(this);
}

bool LayoutScreen::eventFilter(QObject* watched, QEvent* event) {
    // The program's Escape has already put back the text the box showed
    // when the edit began (the box holds no edit then): the ID that edit
    // accepted goes with it.
    if (watched == txtInsertId_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && insertBefore_.begun && !txtInsertId_->isModified()) {
        idToInsert_ = insertBefore_.id;
        cmdInsertNow_->setText(insertBefore_.caption);
        cmdInsertNow_->setVisible(insertBefore_.buttonShown);
        insertBefore_ = {};
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == list_->View()->viewport()) {
        const auto* click = static_cast<QMouseEvent*>(event);
        // No row there: the active duct stays, the screen is brought up to date.
        if (!list_->View()->indexAt(click->position().toPoint()).isValid()) LstBoxBody_Click(-1);
    }
    return Screen::eventFilter(watched, event);
}

void LayoutScreen::BuildMenus() {
    QMenu* remove = menus::Menu(*this, "mnuRemove");
    if (!remove) return;
    for (int i = 0; i < 4; ++i) {
        QAction* item = remove->addAction(QString::fromLatin1(kRemoveCaptions[i]));
        item->setObjectName(QString("mnuRemoveValues(%1)").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { mnuRemoveValues_Click(i); });
    }
}

void LayoutScreen::Load() {
    // An empty file kept for the printing of other programs; the screen
    // loads whether or not it can be written.
    std::ofstream(std::filesystem::path(SettingsFolder()) / "TempPrint.txt", std::ios::trunc);
    g.CurrentMainScreenName = kScreenName;  // (the standard menus' load emptied the help channel)

    // A third of the free room from the top and the left, or centred on a
    // display smaller than the window.
    const int freeWidth = platform::DisplayWidthTwips() - WidthTwips();
    const int freeHeight = platform::DisplayHeightTwips() - HeightTwips();
    MoveTwips(freeWidth > 0 ? freeWidth / 3 : freeWidth / 2, freeHeight > 0 ? freeHeight / 3 : freeHeight / 2);

    if (g.CurrentId == 0) g.CurrentId = kFanInletId;
    cmdInsertNow_->hide();
    fraDisconnect_->hide();
    edited_ = false;
    ShowAirCleanerCheck();
    Refresh(false);
    AssignItemsToList();
    timer_->start();
}

void LayoutScreen::Unloading() { timer_->stop(); }

void LayoutScreen::ForgetProject() {
    modes_ = {};
    insertMode_ = false;
    idToInsert_ = 0;
    insertBefore_ = {};
    edited_ = false;
    disconnectId_ = 0;
    cmdInsertNow_->hide();
    fraDisconnect_->hide();
    fraCommands_->show();
    const QSignalBlocker block(txtInsertId_);
    txtInsertId_->clear();
}

void LayoutScreen::ShowProject() {
    if (isUnloading()) return;
    // A duct that left the system (or the project) is active no longer;
    // behind another screen the active duct stays that screen's.
    if (!FnShownBehindAnother(*this) &&
        (g.CurrentId <= 0 || g.CurrentId > kMaxDuctId || !g.IdInUse[g.CurrentId]))
        g.CurrentId = kFanInletId;
    // The disconnect panel names a duct no longer there: nothing to disconnect.
    if (fraDisconnect_->isVisibleTo(this) && !g.IdInUse[disconnectId_]) {
        fraDisconnect_->hide();
        fraCommands_->show();
    }
    ShowAirCleanerCheck();
    Refresh(false);
    AssignItemsToList();
}

QLineEdit* LayoutScreen::txtNewID(int index) const { return neighbourhood_->IdBox(index); }

Int LayoutScreen::ListRowId(int row) const {
    if (row < 0 || row >= listRows_) return 0;
    return listRowIds_[static_cast<std::size_t>(row)];
}

void LayoutScreen::AssignItemsToList() {
    // The types are those the edits that made the tree gave the ducts.
    listRows_ = 0;
    for (Int id = 1; id <= 1000; ++id) {
        if (g.IdInUse[id] == 0) continue;
        listRowIds_[static_cast<std::size_t>(listRows_++)] = id;
    }
    platform::GridFill fill(*list_);
    list_->SetRows(listRows_ + 1);
    for (int r = 0; r < listRows_; ++r) {
        const Int id = listRowIds_[static_cast<std::size_t>(r)];
        const int row = r + 1;
        list_->SetText(row, 0, Number(id));
        list_->SetText(row, 1, Q(FnPaddedDuctTypeName(id, 8)));
        list_->SetText(row, 2, Number(g.UPb1[id]));
        list_->SetText(row, 3, Number(g.UPcoll[id]));
        list_->SetText(row, 4, Number(g.UPb2[id]));
        list_->SetText(row, 5, Number(g.DownId[id]));
    }
}

void LayoutScreen::ShowAirCleanerCheck() {
    const QSignalBlocker block(chkAirCleaner_);
    chkAirCleaner_->setChecked(g.DuctType[g.CurrentId] == kTypeCollector);
}

void LayoutScreen::UpdateLayoutScreen() {
    // What the tidy filled in enters the results at once: a project saved
    // after it (or after an Open shown here) holds the results of the
    // inputs it holds, and opens again as saved.
    if (Refresh(true)) {
        ComputeAfterTidy("UpdateLayoutScreen in frmMain");
        Refresh(false);
    }
}

void LayoutScreen::ComputeAfterTidy(const char* location) {
    // The recompute numbers and lays out the ducts of the tree as it stands.
    RunUnderErrorTrap(location, [] { ComputeSystemChecked(); });
}

bool LayoutScreen::Tidy() {
    const std::uint64_t before = FnModelValueVersion();
    MakeListOfAirCleaners();
    SetDuctType(g.CurrentId);
    // The missing inputs of every duct, by the preparation the open of
    // the project's file runs: no change of the user's. A hood's
    // defaults take the project's air, which raises on a project that
    // cannot be computed: that is the project's error.
    // It passes the door as every edit does; where the modes hold a value
    // it would fill, the value they hold stays.
    FnDoCommand(
        [] {
            RunUnderErrorTrap("Refresh in frmMain", [] {
                if (const std::optional<RuntimeError> unprepared = PrepareProjectInputs()) throw *unprepared;
            });
            RebuildIdGraph();
        },
        "");
    if (g.CurrentId == 0) g.CurrentId = kFanId;
    return FnModelValueVersion() != before;
}

TopologyEdit LayoutScreen::EditTree(const std::function<TopologyEdit()>& edit, const std::string& what) {
    TopologyEdit made;
    // One the door refuses (the modes) is told and not done.
    if (!DoCommandOrTellWhyNot(
            [&] {
                made = edit();
                if (made.done) {
                    RebuildIdGraph();
                    Tidy();
                }
            },
            what))
        made = {};
    return made;
}

void LayoutScreen::EditAndTidy(const std::function<void()>& edit, const std::string& what) {
    DoCommandOrTellWhyNot(
        [&] {
            edit();
            RebuildIdGraph();
            Tidy();
        },
        what);
}

void LayoutScreen::Timerx_Timer() { Refresh(false); }

bool LayoutScreen::Refresh(bool tidy) {
    const bool tidied = tidy && Tidy();
    second_->Draw();
    fraCommands_->show();
    menus::ApplyAirCleanerRule(*this);
    for (int i = 0; const std::string* file : {&g.CurrentFileName, &g.DiameterListFileName, &g.ImportedMeasFileName})
        lblFileName_[static_cast<std::size_t>(i++)]->ShowName(QString(), Q(*file), QString(), Q(*file));
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);

    const Int c = g.CurrentId;
    cmdDisconnectIDs_->setVisible(!IsFanChain(c));
    // A frame's title takes an "&" as an access key; a type name shows it as it is.
    fraChangeIds_->setTitle(platform::PlainCaption(Q("Current ID: " + FnDuctTypeName(c) + " " + Str(int{c}))));
    chkAirCleaner_->setVisible(FnHasUpstream(c) && !IsFanChain(c) && c != kMaxDuctId);
    // The box shows the active duct, however it became active.
    ShowAirCleanerCheck();

    fraInsertId_->setVisible(insertMode_);
    txtInsertId_->setVisible(insertMode_);
    lblInsert_->setVisible(insertMode_);
    if (insertMode_) {
        const char* side = FnIsUpstreamOf(c, kFanId) ? "upstream" : "downstream";
        lblInsert_->setText(Q(std::string("input ID ") + side + " of " + Str(int{c})));
    }

    neighbourhood_->SetLayoutModes(modes_, edited_);
    neighbourhood_->Draw();
    return tidied;
}

void LayoutScreen::AfterEdit() {
    // The edit's door tidied the inputs around the active duct (its type,
    // what it and its neighbours lack, a lateral angle the new links give):
    // the system is computed after that tidy, or the results saved would be
    // those of other inputs than the file's.
    Refresh(false);
    ComputeAfterTidy("AfterEdit in frmMain");
    // The drawing shows the sizes computed.
    Refresh(false);
    AssignItemsToList();
}

void LayoutScreen::ShowMessage(const std::string& message) {
    if (!message.empty()) MsgBox(message, vbOKOnly + vbExclamation, "Layout");
}

void LayoutScreen::AfterFragmentMove() {
    // Another duct made active: shown, nothing stored.
    ShowAirCleanerCheck();
    Refresh(false);
    AssignItemsToList();
}

// ---- Modes ----

void LayoutScreen::cmdAddIDs_Click() {
    modes_ = {.addMode = true, .changeMode = false};
    insertMode_ = false;
    UpdateLayoutScreen();
    AssignItemsToList();
}

void LayoutScreen::cmdChangeIDs_Click() {
    modes_ = {.addMode = false, .changeMode = true};
    insertMode_ = false;
    UpdateLayoutScreen();
}

void LayoutScreen::cmdInsertIDs_Click() {
    modes_ = {};
    insertMode_ = true;
    // A fresh insert starts with no number accepted yet.
    idToInsert_ = 0;
    insertBefore_ = {};
    cmdInsertNow_->hide();
    {
        const QSignalBlocker block(txtInsertId_);
        txtInsertId_->clear();
    }
    UpdateLayoutScreen();
    AssignItemsToList();
}

void LayoutScreen::cmdDisconnectIDs_Click() {
    modes_ = {};
    insertMode_ = false;
    UpdateLayoutScreen();
    // The panel acts on the duct it names, whatever becomes active meanwhile.
    disconnectId_ = g.CurrentId;
    fraCommands_->hide();
    fraDisconnect_->show();
    // "&&" shows one "&" on a button.
    cmdChop_->setText(Q("Chop " + Str(int{disconnectId_}) + " && up"));
    cmdExcise_->setText(Q("Excise just " + Str(int{disconnectId_})));
    cmdExcise_->setVisible(FnCanExcise(disconnectId_));
    AssignItemsToList();
}

void LayoutScreen::cmdDoNothing_Click() {
    fraCommands_->show();
    fraDisconnect_->hide();
    AssignItemsToList();
}

void LayoutScreen::cmdChop_Click() {
    const Int id = disconnectId_;
    Disconnect(EditTree([id] { return ChopId(id); }, ""));
}

void LayoutScreen::cmdExcise_Click() {
    const Int id = disconnectId_;
    Disconnect(EditTree([id] { return ExciseId(id); }, ""));
}

void LayoutScreen::Disconnect(const TopologyEdit& edit) {
    fraDisconnect_->hide();
    ShowMessage(edit.message);
    if (edit.done) {
        AfterEdit();
    } else {
        AssignItemsToList();
    }
}

// ---- ID boxes ----

void LayoutScreen::txtNewID_Change(int index, const QString& text) {
    timer_->stop();
    QLineEdit* box = txtNewID(index);
    const QString cleaned = Q(FnCleanIdBoxText(text.toStdString()));
    if (cleaned != text) {
        const QSignalBlocker block(box);
        box->setText(cleaned);
        // Still the user's edit, which Escape takes back whole.
        box->setModified(true);
    }
    edited_ = true;
}

void LayoutScreen::txtNewID_LostFocus(int index) {
    if (!edited_) return;  // left without typing: nothing to do
    edited_ = false;
    QLineEdit* box = txtNewID(index);
    // Escape took back what was typed: no ID to add or renumber to.
    if (!box->isModified()) {
        timer_->start();
        return;
    }
    const std::string typed = box->text().toStdString();
    const Int n = FnTypedId(typed);
    {
        const QSignalBlocker block(box);
        box->clear();
    }
    const Int c = g.CurrentId;
    TopologyEdit edit;
    if (const std::string refusal = FnIdEntryRefusal(typed); !refusal.empty()) {
        edit.message = refusal;  // "12.5" names no duct: neither 12 nor 13 is taken
    } else if (modes_.addMode) {
        edit = EditTree(
            [&] { return LinkNewDuct("txtNewID_LostFocus in frmMain", n, [&] { return AddUpstreamId(c, index, n); }); },
            "");
    } else if (modes_.changeMode) {
        edit = EditTree([c, n] { return RenumberId(c, n); }, "the number of duct " + std::to_string(c));
    }
    ShowMessage(edit.message);
    if (edit.done) {
        AfterEdit();
    } else {
        UpdateLayoutScreen();
        AssignItemsToList();
    }
    timer_->start();
}

// ---- Insert ----

void LayoutScreen::txtInsertId_Change(const QString& text) {
    if (!insertBefore_.begun)
        insertBefore_ = {true, idToInsert_, !cmdInsertNow_->isHidden(), cmdInsertNow_->text()};
    const Int n = FnTypedId(text.toStdString());
    if (!FnInsertBoxAccepts(g.CurrentId, n)) return;
    idToInsert_ = n;
    cmdInsertNow_->setText("Insert new ID now");
    cmdInsertNow_->show();
}

void LayoutScreen::cmdInsertNow_Click() {
    const Int n = idToInsert_;
    const TopologyEdit edit = EditTree(
        [n] {
            const TopologyEdit made =
                LinkNewDuct("cmdInsertNow_Click in frmMain", n, [n] { return InsertId(g.CurrentId, n); });
            ClearLinksOfIdZero();
            RebuildIdGraph();
            return made;
        },
        "");
    lblInsert_->hide();
    fraInsertId_->hide();
    cmdInsertNow_->hide();
    insertMode_ = false;
    ShowMessage(edit.message);
    if (edit.done) {
        AfterEdit();
    } else {
        UpdateLayoutScreen();
        AssignItemsToList();
    }
}

// ---- Air-cleaner, refresh, values ----

void LayoutScreen::chkAirCleaner_Click(bool ticked) {
    std::string message;
    EditAndTidy([ticked, &message] { SetAirCleanerFromCheckBox(ticked, message); },
                "duct " + std::to_string(g.CurrentId));
    ShowAirCleanerCheck();
    ShowMessage(message);
    AfterEdit();
}

void LayoutScreen::cmdRefreshSchematic_Click() {
    modes_ = {};
    insertMode_ = false;
    UpdateLayoutScreen();
    AssignItemsToList();
    ShowAirCleanerCheck();
    RunUnderErrorTrap("cmdRefreshSchematic_Click in frmMain", [] {
        SequenceAllIds();
        ComputeSystemChecked();
    });
}

void LayoutScreen::mnuRemoveValues_Click(int index) {
    DoCommandOrTellWhyNot([index] { RemoveValuesOfAllIds(static_cast<Int>(index)); }, "");
    // Without measured values or correction factors there is no measured mode.
    KeepMeasuredModeOnlyWithFactors();
}

// ---- The table of ducts ----

void LayoutScreen::LstBoxBody_Click(int row) {
    if (const Int id = ListRowId(row); id > 0) g.CurrentId = id;
    // Choosing the active duct stores nothing else.
    ShowAirCleanerCheck();
    Refresh(false);
}

void LayoutScreen::LstBoxBody_DblClick(int row) {
    const Int id = ListRowId(row);
    if (id >= 1 && id <= 1000) GoToInputScreenForId(id, kScreenName);
    Beep();
}

}  // namespace tml
