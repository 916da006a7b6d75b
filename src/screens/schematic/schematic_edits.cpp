// The schematic screen's changes of the system: clones and clone masters,
// the duct pop-up's changes of the tree (a new number, ducts connected
// upstream, a duct or air-cleaning device inserted, a duct taken out),
// plenums and a new straight-line system.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "engine/clones.h"
#include "engine/display.h"
#include "engine/entrycheck.h"
#include "files/filecommands.h"
#include "files/savedproject.h"
#include "engine/ductstuff.h"
#include "engine/layoutedits.h"
#include "engine/plenum.h"
#include "model/keptdesign.h"
#include "model/projectwriter.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/ui.h"
#include "platform/canvas.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/menubar.h"
#include "shell/project_save.h"
#include "screens/schematic/schematic_screen.h"

namespace tml {

using platform::ColourFromBgr;

namespace {

QString Indexed(const char* control, int index) { return QStringLiteral("%1(%2)").arg(control).arg(index); }

QAction* AddItem(QMenu* menu, const QString& control, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(control);
    return a;
}

QMenu* AddSubMenu(QMenu* parent, const QString& control, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(control);
    m->menuAction()->setObjectName(control);
    return m;
}

// An ID chosen in a combo box or typed into a box: its leading number,
// halves to the even neighbour; 0 without one or beyond the duct IDs.
Int IdOfText(const QString& text) {
    const double v = Val(text.toStdString());
    return v > -0.5 && v < kMaxDuctId + 0.5 ? CInt(v) : Int{0};
}

// Refills a list of IDs; the choice shown stays while it is still listed.
void FillIdList(QComboBox* list, const std::vector<Int>& ids) {
    const QSignalBlocker block(list);
    const QString chosen = list->currentText();
    list->clear();
    for (Int id : ids) list->addItem(QString::number(id));
    list->setCurrentIndex(list->findText(chosen));
}

// Design of the connect frame (twips inside the frame).
constexpr QSize kConnectFrame(2770, 2050);
constexpr QRect kIdBoxes[3] = {{120, 960, 495, 300}, {360, 360, 495, 300}, {360, 1440, 495, 300}};
constexpr int kFrameIdHeights[3] = {250, 250, 375};
constexpr int kFrameIdWidth = 615;
constexpr QRect kIdInFrameLabel(1440, 800, 1460, 260);
constexpr QRect kAcceptButtons[2] = {{1560, 1320, 1095, 550}, {1560, 240, 1095, 380}};
constexpr int kCaptionHeight = 200;  // a frame's caption stands above its controls
constexpr QLineF kConnectLines[4] = {{-120, 1080, 1440, 1080}, {0, 1920, 1440, 1080}, {0, 240, 1440, 1080},
                                     {1440, 1080, 2760, 1080}};

// Design of the new-system frame and its backdrop (twips).
constexpr QSize kFixedSystemFrame(4935, 1095);
constexpr QSize kBackFrame(5775, 1575);
constexpr std::uint32_t kLightGrey = 0xE0E0E0;

}  // namespace

// ---- controls and menus ----

void SchematicScreen::BuildEditControls() {
    const auto place = [this](QWidget* w, QRect twips) { Place(w, twips.x(), twips.y(), twips.width(), twips.height()); };

    // "Add new ducts": a junction seen with the air flowing to the right; the
    // three upstream places meet where the active duct leaves.
    connectFrame_ = new QGroupBox("Add new ducts", client_);
    connectFrame_->setObjectName("FrameConnect");
    connectFrame_->setAutoFillBackground(true);
    place(connectFrame_, QRect(QPoint(0, 0), kConnectFrame));
    // The lines on a canvas under the frame's caption.
    connectLines_ = new platform::Canvas(connectFrame_);
    connectLines_->setObjectName("LineConnect");
    place(connectLines_, QRect(0, kCaptionHeight, kConnectFrame.width(), kConnectFrame.height() - kCaptionHeight));
    connectLines_->SetBackColour(connectFrame_->palette().color(QPalette::Window));
    connectLines_->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < 4; ++i) {
        const QLineF l = kConnectLines[i].translated(0, -kCaptionHeight);
        connectLines_->SetLine("LineConnect", i, l.p1(), l.p2());
        connectLines_->SetPen("LineConnect", i, Qt::black, 2);
    }
    static const char* const kSlots[3] = {"collinear", "first branch", "second branch"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(connectFrame_);
        box->setObjectName(Indexed("txtIDinput", i));
        box->setPlaceholderText("Input ID");
        box->setToolTip("Input id for new branch duct.");
        box->setAccessibleName(QString("ID of the new %1 duct").arg(kSlots[i]));
        place(box, kIdBoxes[i]);
        box->installEventFilter(this);
        idInputs_[static_cast<std::size_t>(i)] = box;
        auto* taken = new QPushButton(connectFrame_);
        taken->setObjectName(Indexed("cmdFrameId", i));
        taken->setToolTip("Can't input because already connected.");
        place(taken, QRect(kIdBoxes[i].topLeft(), QSize(kFrameIdWidth, kFrameIdHeights[i])));
        frameIdButtons_[static_cast<std::size_t>(i)] = taken;
    }
    idInFrameLabel_ = new QLabel(connectFrame_);
    idInFrameLabel_->setObjectName("lblIdInFrame");
    place(idInFrameLabel_, kIdInFrameLabel);
    static const char* const kAccept[2] = {"Accept New Connections", "Don't Change"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new platform::CommandButton(kAccept[i], connectFrame_);
        b->setObjectName(Indexed("cmdAcceptIds", i));
        place(b, kAcceptButtons[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAcceptIds_Click(i); });
        acceptButtons_[static_cast<std::size_t>(i)] = b;
    }
    connectFrame_->hide();

    // "Specify duct system layout", over its light grey backdrop.
    backFrameButton_->resize(platform::TwipsToPixelsX(kBackFrame.width(), this),
                             platform::TwipsToPixelsY(kBackFrame.height(), this));
    platform::SetBackColour(backFrameButton_, ColourFromBgr(kLightGrey));
    fixedSystemFrame_ = new QGroupBox("Specify duct system layout", client_);
    fixedSystemFrame_->setObjectName("fraInputFixedSystem");
    fixedSystemFrame_->setAutoFillBackground(true);
    place(fixedSystemFrame_, QRect(QPoint(0, 0), kFixedSystemFrame));
    branchesBar_ = new QScrollBar(Qt::Horizontal, fixedSystemFrame_);
    branchesBar_->setObjectName("HScrollNoBranches");
    branchesBar_->setRange(1, 220);
    // "More than 10 branches" asks for 11 until the bar is moved: the bar
    // starts there, so that the count it shows is the count built.
    branchesBar_->setValue(11);
    branchesBar_->setSingleStep(1);
    branchesBar_->setPageStep(1);
    place(branchesBar_, QRect(120, 300, 2400, 255));
    connect(branchesBar_, &QScrollBar::valueChanged, this, &SchematicScreen::HScrollNoBranches_Change);
    branchesLabel_ = new QLabel("No branch ducts equals", fixedSystemFrame_);
    branchesLabel_->setObjectName("lblNoBranches");
    place(branchesLabel_, QRect(2640, 300, 2175, 255));
    static const char* const kDoIt[2] = {"Create system now", "Never mind"};
    static const char* const kDoItTips[2] = {
        "Will remove any duct previously connected and create the system you selected",
        "Will close these inputs and do nothing to the duct system"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(kDoIt[i], fixedSystemFrame_);
        b->setObjectName(Indexed("cmdDoIt", i));
        b->setToolTip(kDoItTips[i]);
        platform::SetBackColour(b, ColourFromBgr(kLightGrey));
        place(b, QRect(120 + i * 2400, 660, 2160, 340));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdDoIt_Click(i); });
        doItButtons_[static_cast<std::size_t>(i)] = b;
    }
    fixedSystemFrame_->hide();

    for (int i = 0; i < 2; ++i)
        connect(plenumLists_[static_cast<std::size_t>(i)], &QComboBox::activated, this, [this, i] { cboPlenum_Click(i); });
    connect(commonDiameterButton_, &QPushButton::clicked, this, &SchematicScreen::cmdDoSetToCommonDiameter_Click);
}

void SchematicScreen::BuildCloneMenus() {
    QMenu* clone = AddSubMenu(DuctStuffMenu(), "mnuCloneFromAMaster", "Clone");
    for (int i = 0; i <= 5; ++i) {
        QAction* a = AddItem(clone, Indexed("mnuCloneFromMaster", i), i == 0 ? "Disassociate from clone master" : "Clone from");
        a->setCheckable(i > 0);
        connect(a, &QAction::triggered, this, [this, i] { mnuCloneFromMaster_Click(i); });
    }
    static const char* const kChoices[4] = {"A master for clones", "A master for clones",
                                            "Make all other branches be a clone of Branch",
                                            "Make all other submains be a clone of Submain "};
    for (int i = 0; i < 4; ++i) {
        QAction* a = AddItem(clone, Indexed("mnuCloneChoices", i), kChoices[i]);
        a->setCheckable(i == 0);
        a->setVisible(i != 1);
        connect(a, &QAction::triggered, this, [this, i] { mnuCloneChoices_Click(i); });
    }
    QMenu* action = menus::Menu(*this, "mnuAction");
    QAction* copy = AddItem(action, Indexed("mnuActionCloneChoices", 0), "Clones: copy data from masters to clones");
    connect(copy, &QAction::triggered, this, [this] { mnuActionCloneChoices_Click(0); });
}

void SchematicScreen::BuildNewSystemMenus() {
    QMenu* action = menus::Menu(*this, "mnuAction");
    QAction* first = action->actions().isEmpty() ? nullptr : action->actions().first();
    static const char* const kLists[2] = {"Create straightline system with branches do NOT start with flex section",
                                          "Create straightline system with branches starting with flex"};
    for (int flex = 0; flex < 2; ++flex) {
        auto* list = new QMenu(kLists[flex], action);
        list->setObjectName(Indexed("mnuStartWithFlex", flex));
        list->menuAction()->setObjectName(Indexed("mnuStartWithFlex", flex));
        action->insertMenu(first, list);
        const char* control = flex ? "mnuNoWithFlex" : "mnuNoWithoutFlex";
        for (int n = 2; n <= 11; ++n) {
            const QString caption = n <= 10 ? QString("With %1 branch ducts").arg(n) : "More than 10 branches";
            QAction* a = AddItem(list, Indexed(control, n), caption);
            connect(a, &QAction::triggered, this, [this, flex, n] {
                if (flex)
                    mnuNoWithFlex_Click(n);
                else
                    mnuNoWithoutFlex_Click(n);
            });
        }
    }
}

// ---- clones ----

namespace {

void TellClonesKeptTheirAirflow(const std::string& told) {
    if (!told.empty()) MsgBox(told, vbOKOnly + vbInformation);
}

}  // namespace

void SchematicScreen::mnuCloneChoices_Click(int index) {
    const Int s = selectedId_;
    switch (index) {
        case 0:
            DoCommandOrTellWhyNot([s] { ToggleCloneMaster(s); }, "");
            ShowCloneChecks();
            break;
        case 2:
        case 3: {
            std::string told;
            if (DoCommandOrTellWhyNot(
                    [s, &told] {
                        CloneAll(s);
                        told = CopyMastersToClones();
                    },
                    ""))
                TellClonesKeptTheirAirflow(told);
            break;
        }
        default: break;
    }
}

void SchematicScreen::mnuCloneFromMaster_Click(int index) {
    const Int s = selectedId_;
    DoCommandOrTellWhyNot([s, index] { ChooseCloneMaster(s, index); }, "the clone master of duct " + std::to_string(s));
    ShowCloneChecks();
}

void SchematicScreen::ShowCloneChecks() {
    // The marks are set from the duct, as the command left it (a sixth
    // master finds no slot; "Clone from" only drops a master the duct has).
    const Int s = selectedId_;
    if (QAction* a = menus::Item(*this, "mnuCloneChoices", 0)) a->setChecked(FnIsCloneMaster(s));
    const Int type = g.DuctType[s];
    if (type != kTypeBranch && type != kTypeSubmain) return;
    for (int i = 1; i <= 5; ++i) {
        const Int listed = type == kTypeSubmain ? g.SubmainMasters[i] : g.BranchMasters[i];
        if (QAction* a = menus::Item(*this, "mnuCloneFromMaster", i)) a->setChecked(g.CloneMaster[s] == listed);
    }
}

void SchematicScreen::mnuActionCloneChoices_Click(int index) {
    if (index != 0) return;
    std::string told;
    if (DoCommandOrTellWhyNot([&told] { told = CopyMastersToClones(); }, ""))
        TellClonesKeptTheirAirflow(told);
}

// ---- a new number ----

void SchematicScreen::ChangeIdNumber() {
    const Int old = g.CurrentId;
    const std::string typed = UI().InputBox("Input integer number to use instead of ID= " + std::to_string(old), "", "");
    Int n = 0;
    const std::string refusal = FnNewIdRefusal(typed, n);
    if (!refusal.empty()) MsgBox(refusal, vbOKOnly, "");
    TopologyEdit edit;
    const bool taken = DoCommandOrTellWhyNot(
        [&] {
            if (refusal.empty()) edit = RenumberId(old, n);
            ClearLinksOfIdZero();
            RebuildIdGraph();
        },
        refusal.empty() ? "the number of duct " + std::to_string(old) : "");
    if (taken && edit.done) {
        selectedId_ = n;
        RenameInPlenumLists(old, n);
    } else if (taken && !edit.message.empty()) {
        MsgBox(edit.message, vbOKOnly, "");
    }
    DrawTheSchematic();
    FillIdComboList();
}

void SchematicScreen::RenameInPlenumLists(Int old, Int n) {
    for (QComboBox* list : plenumLists_) {
        const int at = list->findText(QString::number(old));
        if (at >= 0) list->setItemText(at, QString::number(n));
    }
}

// ---- connecting new ducts upstream ----

void SchematicScreen::ShowConnectFrame() {
    const Int id = g.CurrentId;
    // The frame goes beside the duct where the user sees it once the command
    // ends, which draws it for the window as it is now: a window resized or
    // maximised since the last drawing (nothing draws then) still holds the
    // duct's line where the old window's edges put it.
    DrawTheSchematic();
    const auto line = canvas_->Item(kLine, ButtonIndexOfId(id)).line;
    // Whole twips, as large as the window is: a window on a wide screen runs
    // past the 32,767 twips of a 16-bit number (2,185 pixels).
    const double x1 = std::nearbyint(line.x1()), y1 = std::nearbyint(line.y1());
    const double x2 = std::nearbyint(line.x2()), y2 = std::nearbyint(line.y2());
    const double height = kConnectFrame.height();
    const double width = kConnectFrame.width();
    // Above the duct when the frame fits there, else just below it.
    const double top = std::min(y1, y2);
    const double frameTop = height + 600 < top ? top / 2 - height / 2 - 200 : std::max(y1, y2) + 400;
    connectFrame_->show();
    connectFrame_->raise();
    const double right = std::max(x1, x2);
    const double W = OuterWidthTwips();
    double frameLeft = right > 500 ? right + 500 : 500;
    if (W - width - 300 < right) frameLeft = W - width - 300;
    Place(connectFrame_, frameLeft, frameTop, width, height);
    idInFrameLabel_->setText(QString::fromStdString(FnDuctTypeLabel(id, true)));
    const Int links[3] = {g.UPcoll[id], g.UPb1[id], g.UPb2[id]};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = idInputs_[static_cast<std::size_t>(i)];
        box->setText(QString::number(links[i]));
        const bool free = g.IdInUse[links[i]] == 0;
        box->setVisible(free);
        QPushButton* taken = frameIdButtons_[static_cast<std::size_t>(i)];
        taken->setText(box->text());
        taken->setVisible(!free);
    }
}

void SchematicScreen::txtIDinput_LostFocus(int index) {
    QLineEdit* box = txtIDinput(index);
    // Left as the frame filled it, or as it was before Escape: nothing to check.
    if (!box->isModified()) return;
    std::string shown;
    const bool ok = FnConnectBoxText(box->text().toStdString(), shown);
    box->setText(QString::fromStdString(shown));
    if (!ok) MsgBox("Id must be an unused Id between 1 and 999", vbOKOnly, "");
}

void SchematicScreen::cmdAcceptIds_Click(int index) {
    const Int id = g.CurrentId;
    const auto typed = [this](int i) { return FnTypedId(txtIDinput(i)->text().toStdString()); };
    const Int ids[3] = {typed(0), typed(1), typed(2)};
    std::vector<std::string> refusals;
    DoCommandOrTellWhyNot(
        [&] {
            if (index == 0) refusals = ConnectUpstreamIds(id, ids[0], ids[1], ids[2]);
            RebuildIdGraph();
        },
        "");
    for (const std::string& refusal : refusals) MsgBox(refusal, vbOKOnly, "");
    connectFrame_->hide();
    DrawTheSchematic();
    FillIdComboList();
}

// ---- inserting a duct or an air-cleaning device ----

void SchematicScreen::InsertBetweenIds(bool airCleaner) {
    const Int cur = g.CurrentId;
    const std::string side = FnIsDownstreamOfFan(cur) ? "downstream" : "upstream";
    const std::string typed = UI().InputBox("Input integer number for new " + side + " ID collinear to " +
                                                std::to_string(cur) + " (when looking downstream).",
                                            "", "");
    Int n = 0;
    const std::string refusal = FnNewIdRefusal(typed, n);
    if (!refusal.empty()) MsgBox(refusal, vbOKOnly, "");
    TopologyEdit edit;
    const bool taken = DoCommandOrTellWhyNot(
        [&] {
            if (refusal.empty()) edit = InsertNewId(cur, n, airCleaner);
            ClearLinksOfIdZero();
            RebuildIdGraph();
        },
        "");
    if (taken && edit.done)
        selectedId_ = n;
    else if (taken && !edit.message.empty())
        MsgBox(edit.message, vbOKOnly, "");
    DrawTheSchematic();
    FillIdComboList();
}

// ---- disconnecting ----

void SchematicScreen::DisconnectDuct() {
    const Int cur = g.CurrentId;
    if (MsgBox("Do you want to disconnect ID no. " + std::to_string(cur) + "?", vbYesNo + vbQuestion + vbDefaultButton2,
               caption()) != vbYes)
        return;
    TopologyEdit edit;
    const bool taken = DoCommandOrTellWhyNot(
        [&] {
            edit = DisconnectId(cur);
            RebuildIdGraph();
        },
        "");
    if (taken && edit.done)
        selectedId_ = g.CurrentId;
    else if (taken)
        MsgBox(edit.message, vbOKOnly, "");
    DrawTheSchematic();
    FillIdComboList();
}

// ---- plenums ----

void SchematicScreen::ShowPlenumChoice(int which) {
    switch (which) {
        case 0: ListPlenumStartCandidates(true); break;
        case 1: ListPlenumMembers(true); break;
        default:
            Beep();
            Beep();
            break;
    }
    RefreshForActiveId();
}

void SchematicScreen::ListPlenumStartCandidates(bool redraw) {
    FillIdList(plenumLists_[0], PlenumStartCandidates());
    if (redraw) DrawTheSchematic();
}

void SchematicScreen::ListPlenumChoices() {
    FillIdList(plenumLists_[0], PlenumStartCandidates());
    const Int start = g.PlenumStartId;
    if (start >= 1 && start <= kMaxDuctId && FnIsUpstreamOf(start, kFanInletId))
        FillIdList(plenumLists_[1], FnPlenumPathFrom(start));
}

void SchematicScreen::ListPlenumMembers(bool redraw) {
    const Int start = g.PlenumStartId;
    // The plenum's list is stored as the start picked gives it.
    std::vector<Int> members;
    DoCommandOrTellWhyNot([&members, start] { members = tml::ListPlenumMembers(start); }, "");
    // A start off the suction side lists nothing and leaves the end list.
    if (g.PlenumTable(1, 0) > 0) FillIdList(plenumLists_[1], members);
    if (redraw) DrawTheSchematic();
}

void SchematicScreen::ShowStoredPlenum() {
    // Shown as the picks that stored it left it: the start and the end are
    // the table's first and last.
    if (g.PlenumTable(1, 0) <= 0) return;
    const Int start = g.PlenumTable(1, 0);
    // The start list holds the members up to the last; the last is the end.
    std::vector<Int> starts;
    int j = 1;
    Int k = start;
    while (j < 250 && g.PlenumTable(1, j + 1) > 0 && g.IdInUse[k]) {
        starts.push_back(k);
        ++j;
        k = g.PlenumTable(1, j);
    }
    if (starts.empty()) starts.push_back(k);
    FillIdList(plenumLists_[0], starts);
    plenumLists_[0]->setCurrentIndex(plenumLists_[0]->findText(QString::number(start)));
    FillIdList(plenumLists_[1], FnPlenumPathFrom(start));
    plenumLists_[1]->setCurrentIndex(plenumLists_[1]->findText(QString::number(k)));
}

void SchematicScreen::FollowTreeInPlenumLists() {
    // A duct that left the system is offered no more; a plenum the
    // recompute let go (its run broken, a member or its end gone) shows no
    // start and no end, so that nothing on the screen names it.
    ListPlenumChoices();
    if (!PlenumIsStored()) {
        const QSignalBlocker block(plenumLists_[1]);
        plenumLists_[1]->clear();
    }
    for (const auto& [list, id] : {std::pair{plenumLists_[0], g.PlenumStartId}, {plenumLists_[1], g.PlenumEndId}}) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(id > 0 ? list->findText(QString::number(id)) : -1);
    }
}

void SchematicScreen::cboPlenum_Click(int index) {
    const Int id = IdOfText(plenumLists_[static_cast<std::size_t>(index)]->currentText());
    if (index == 0) {
        DoCommandOrTellWhyNot(
            [id] {
                g.PlenumStartId = id;
                if (id > 0) g.CurrentId = id;
            },
            "");
        ShowPlenumChoice(1);
        // Until an end is picked the plenum runs down to the last duct listed.
        DoCommandOrTellWhyNot([] { g.PlenumEndId = FnLastStoredPlenumMember(); }, "");
    } else {
        DoCommandOrTellWhyNot([id] { EndPlenumAt(id); }, "");
    }
    RefreshForActiveId();
}

void SchematicScreen::cmdDoSetToCommonDiameter_Click() {
    if (plenumMode_ == 1) {
        DoCommandOrTellWhyNot(ApplyCommonDiameter, "");
    } else if (plenumMode_ == 2 && PlenumIsStored()) {
        DoCommandOrTellWhyNot([] { ReleasePlenum(false); }, "");
        plenumMode_ = 0;
    }
    DrawTheSchematic();
}

// ---- a new straight-line system ----

void SchematicScreen::mnuNoWithoutFlex_Click(int index) { ChooseNewSystem(index, kFalse); }

void SchematicScreen::mnuNoWithFlex_Click(int index) { ChooseNewSystem(index, kTrue); }

void SchematicScreen::ChooseNewSystem(int index, Flag withFlex) {
    numberOfBranches_ = static_cast<Int>(index);
    startWithFlex_ = withFlex;
    if (index <= 10)
        CreateNewStraightLineSystem();
    else
        fixedSystemFrame_->show();
    DrawTheSchematic();
}

void SchematicScreen::HScrollNoBranches_Change(int value) {
    numberOfBranches_ = static_cast<Int>(value);
    branchesLabel_->setText(QString::number(value) + " branches");
}

void SchematicScreen::cmdDoIt_Click(int index) {
    if (index == 0) {
        // The count the scroll bar shows, also before it was first moved.
        numberOfBranches_ = static_cast<Int>(branchesBar_->value());
        CreateNewStraightLineSystem();
    } else {
        fixedSystemFrame_->hide();
    }
    RefreshForActiveId();
}

void SchematicScreen::CreateNewStraightLineSystem() {
    // The entry being typed belongs to the system about to be replaced.
    if (!platform::CommitEditInProgress(this)) return;
    // The new system replaces the project and takes its name: a changed
    // project is saved (or set aside) first, as before File > New. Cancel
    // creates nothing, as No to the question that follows.
    if (MayReplaceProject() &&
        MsgBox("Creating a new system will delete the current data you may have inputed. Is that okay?",
               vbYesNo + vbQuestion + vbDefaultButton2, caption()) == vbYes) {
        {
            // A new project, as File > New makes one: no edit of the project
            // shown, which it replaces.
            const ProjectWriter writing(Writer::FileCommand);
            ChangeIdValues(0, 0, -999, 0, kFalse);
            const bool revert =
                MsgBox("Revert to Tarmelo's initial defaults for the new system?", vbYesNo + vbQuestion) == vbYes;
            Int branches = numberOfBranches_;
            // Names the project "tempvent.seg", and lays out and computes it.
            NewStraightLineProject(branches, startWithFlex_, revert ? kFalse : kTrue);
            // The fan is shown, and made active, as its inlet duct.
            if (g.CurrentId == kFanId || g.CurrentId == 0) g.CurrentId = kFanInletId;
        }
        // The frame stands centred on its backdrop from now on.
        const QRect back = backFrameButton_->geometry();
        fixedSystemFrame_->move(back.x() + (back.width() - fixedSystemFrame_->width()) / 2,
                                back.y() + (back.height() - fixedSystemFrame_->height()) / 2);
        RefreshForActiveId();
        // The new system as the screen shows it holds nothing the user made
        // yet: what the refresh derived (a system that cannot be computed
        // gets further at each try) is part of it.
        NoteProjectMatchesItsFile();
    }
    fixedSystemFrame_->hide();
    backFrameButton_->hide();
    RefreshForActiveId();
}

}  // namespace tml
