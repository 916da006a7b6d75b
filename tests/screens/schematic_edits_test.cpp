// The schematic screen's changes of the system, driven through its menus
// and frames as a user does: a new number for a duct, ducts connected
// upstream, a duct or air-cleaning device inserted, a duct disconnected;
// clones and clone masters; plenums; a new straight-line system; the
// screen's Save As and the import made for other screens.
#include <QComboBox>
#include "support/test_main.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <functional>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/display.h"
#include "engine/inputtable.h"
#include "engine/plenum.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/consistency.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "platform/twips.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "shell/switchforms.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/schematic_fixture.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::PopUpResult;
using tml::testing::Reg;
using tml::testing::StartUpSchematic;

namespace {

using tml::testing::ReadFile;

const QString kChangeId = "mnuDuctStuffChoice(0)";
const QString kConnect = "mnuDuctStuffChoice(1)";
const QString kDisconnect = "mnuDuctStuffChoice(3)";
const QString kInsert = "mnuDuctStuffChoice(5)";
const QString kClone = "mnuCloneFromAMaster";

// Every duct in use runs down to the root and the sequence of the tree
// lists each of them once, every duct after the duct it flows into.
void ExpectWholeTree() {
    std::set<Int> sequenced;
    for (int pos = 1; pos <= 1001 && g.SequenceList[pos] > 0; ++pos) {
        const Int id = g.SequenceList[pos];
        QVERIFY2(sequenced.insert(id).second, qPrintable(QString("%1 sequenced twice").arg(id)));
        if (id != g.RootId)
            QVERIFY2(sequenced.count(g.DownId[id]), qPrintable(QString("%1 before its downstream duct").arg(id)));
    }
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (!g.IdInUse[id] || id == g.RootId) continue;
        QVERIFY2(sequenced.count(id), qPrintable(QString("%1 in use but not sequenced").arg(id)));
        Int at = id;
        for (int steps = 0; steps < 1002 && at != g.RootId && at > 0; ++steps) at = g.DownId[at];
        QVERIFY2(at == g.RootId, qPrintable(QString("%1 does not reach the root").arg(id)));
    }
}

// The IDs the ID list offers, and those in use, in increasing order.
QStringList ListedIds(const SchematicScreen* screen) {
    QStringList ids;
    for (int i = 0; i < screen->cboIDs()->count(); ++i) ids << screen->cboIDs()->itemText(i);
    return ids;
}
QStringList IdsInUse() {
    QStringList ids;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id]) ids << QString::number(id);
    return ids;
}

// The texts of the duct boxes drawn.
QStringList DrawnBoxTexts(const tml::testing::StartUpSchematic& s) {
    QStringList texts;
    for (int k = 1; k < s.canvas->Count(SchematicScreen::kBox); ++k) {
        const auto box = s.canvas->Item(SchematicScreen::kBox, k);
        if (box.visible) texts << box.text.trimmed();
    }
    return texts;
}

// Connects n upstream of id at the frame's box `slot` (0 collinear, 1 and 2
// the branches), as the user types it and accepts.
void ConnectUpstream(const tml::testing::StartUpSchematic& s, Int id, int slot, const QString& n) {
    QVERIFY(s.Pick(id, {kConnect}).chosen);
    QLineEdit* box = s.screen->txtIDinput(slot);
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, n);
    QTest::mouseClick(s.screen->cmdAcceptIds(0), Qt::LeftButton);
}

// The lines of duct id's inputs a save writes: its airflow, size and hood
// coefficients.
std::string ReadFileLinesOf(Int id) {
    std::string lines;
    std::istringstream text(tml::testing::FileASaveWrites());
    for (std::string line; std::getline(text, line);)
        for (const char* label : {"\"QT=\"", "\"d=\"", "\"Fh=\""})
            if (line.rfind(std::to_string(id) + "," + label, 0) == 0) lines += line + "\n";
    return lines;
}

int HoodEnds() {
    int n = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (FnIsBranchEntry(id)) ++n;
    return n;
}

}  // namespace

class SchematicEditsTest : public QObject {
    Q_OBJECT
private slots:
    // ---- a new number ----

    void changeIdRenumbersAndRefusesWithItsMessages() {
        StartUpSchematic s;
        struct Case { const char* typed; const char* message; };
        const Case refused[] = {
            {"340", "ID 340 already in use. Choose another."},
            {"240", "ID 240 already in use. Choose another."},  // its own number
            {"", "ID = 0 not allowed. Choose another."},         // cancelled
            {"1000", "ID > 999 not allowed. Choose another."},
            {"-12", "ID = -12 not allowed. Choose another."},
        };
        for (const Case& c : refused) {
            s.shell.ui.clear();
            s.shell.ui.inputs = {c.typed};
            const PopUpResult r = s.Pick(240, {kChangeId});
            QVERIFY(r.chosen);
            QCOMPARE(s.shell.ui.inputPrompts.back(), std::string("Input integer number to use instead of ID= 240"));
            QCOMPARE(s.shell.ui.lastMessage(), std::string(c.message));
            QVERIFY(g.IdInUse[240]);
            QCOMPARE(g.UPcoll[340], Int{240});
        }
        // An ID is a whole number: 12.5 is neither 12 nor 13 (it had been
        // taken as 12, and 13.5 as 14).
        for (const char* typed : {"12.5", "13.5"}) {
            s.shell.ui.inputs = {typed};
            s.Pick(240, {kChangeId});
            QCOMPARE(s.shell.ui.lastMessage(),
                     "ID = " + std::string(typed) + " not allowed: an ID is a whole number. Choose another.");
            QVERIFY(g.IdInUse[240]);
        }
        s.shell.ui.inputs = {"12"};
        s.Pick(240, {kChangeId});
        QCOMPARE(g.CurrentId, Int{12});
        QCOMPARE(s.screen->SelectedId(), Int{12});
        QVERIFY(!g.IdInUse[240]);
        QCOMPARE(g.UPcoll[340], Int{12});
        QCOMPARE(g.DownId[140], Int{12});
        QCOMPARE(g.DownId[30], Int{12});
        QCOMPARE(g.UPcoll[12], Int{140});
        QCOMPARE(g.UPb2[12], Int{30});
        s.shell.ui.inputs = {"14"};
        s.Pick(12, {kChangeId});
        QCOMPARE(g.CurrentId, Int{14});
        ExpectWholeTree();
    }

    // Whatever named the old number names the new one: links, the device's
    // slot, clone masters and their lists, the plenum.
    void aNewNumberReachesEveryReference() {
        StartUpSchematic s;
        g.CloneMaster[30] = 20;
        g.BranchMasters[1] = 20;
        s.shell.ui.inputs = {"25"};
        s.Pick(20, {kChangeId});
        s.screen->cmdRefresh()->click();  // the clean-up keeps them
        QCOMPARE(g.CloneMaster[30], Int{25});
        QCOMPARE(g.BranchMasters[1], Int{25});
        QCOMPARE(g.UPb2[140], Int{25});

        s.shell.ui.inputs = {"631"};
        s.Pick(630, {kChangeId});
        QCOMPARE(g.AirCleanerIdBySlot[1], Int{631});
        QCOMPARE(g.AirCleanerNo[631], Int{1});
        QCOMPARE(g.NumberOfAirCleaners, Int{1});

        // A plenum from 140 down to 340, then 240 renumbered.
        Choose(s.screen, "mnuPlenumStuff(1)");
        QComboBox* start = s.screen->cboPlenum(0);
        start->setCurrentIndex(start->findText("140"));
        s.screen->cboPlenum_Click(0);
        Choose(s.screen, "mnuPlenumStuff(0)");
        s.shell.ui.inputs = {"245"};
        s.Pick(240, {kChangeId});
        QCOMPARE(g.PlenumTable(1, 0), Int{140});
        QCOMPARE(g.PlenumTable(1, 1), Int{245});
        QCOMPARE(g.PlenumTable(1, 2), Int{340});
        QVERIFY(s.screen->cboPlenum(1)->findText("245") >= 0);
        ExpectWholeTree();
    }

    // The old number leaves the tree and keeps its values: nothing lists,
    // draws or saves it while it is out, and connected again it brings them
    // back.
    void aChangedNumberKeepsItsValuesForItsReturn() {
        StartUpSchematic s;
        QTemporaryDir dir;
        g.Length[20] = 15;
        g.NEL90[20] = 2;
        g.Comment[20] = "hood on saw 3";
        g.Qinput[20] = 1500;
        const auto expectValues = [](Int id) {
            QCOMPARE(g.Length[id], 15.0f);
            QCOMPARE(g.NEL90[id], Int{2});
            QCOMPARE(g.Comment[id], std::string("hood on saw 3"));
            QCOMPARE(g.Qinput[id], 1500.0f);
        };
        s.shell.ui.inputs = {"25"};
        QVERIFY(s.Pick(20, {kChangeId}).chosen);

        // 20 entered 140 as its second branch: 25 does now.
        QCOMPARE(g.UPb2[140], Int{25});
        QCOMPARE(g.DownId[25], Int{140});
        QVERIFY(g.IdInUse[25]);
        QVERIFY(!g.IdInUse[20]);
        QCOMPARE(g.DownId[20], Int{0});
        expectValues(25);
        expectValues(20);
        QCOMPARE(ListedIds(s.screen), IdsInUse());
        QVERIFY(!DrawnBoxTexts(s).contains("20"));
        QVERIFY(DrawnBoxTexts(s).contains("25"));
        const std::vector<Int> rows = InputTableIds(InputTableKind::QuickInputs, 0);
        QVERIFY(std::find(rows.begin(), rows.end(), Int{20}) == rows.end());
        QVERIFY(std::find(rows.begin(), rows.end(), Int{25}) != rows.end());
        ExpectWholeTree();

        // Saved, the project holds 25 and no record of 20.
        const std::string path = dir.filePath("renumbered.seg").toStdString();
        s.shell.ui.saveFiles = {path};
        Choose(s.screen, "mnuFileSaveAs");
        QCOMPARE(g.CurrentFileName, path);
        const std::string saved = ReadFile(path);
        QVERIFY(saved.find("\n25,\"") != std::string::npos);
        QVERIFY(saved.find("\n20,\"") == std::string::npos);
        const QStringList inUse = IdsInUse();

        // Connected again, 20 is the duct it was.
        ConnectUpstream(s, 10, 0, "20");
        QCOMPARE(g.UPcoll[10], Int{20});
        QVERIFY(g.IdInUse[20]);
        expectValues(20);
        expectValues(25);
        QVERIFY(DrawnBoxTexts(s).contains("20"));

        // The file saved after the change opens whole.
        s.shell.ui.clear();
        s.shell.ui.openFiles = {path};
        Choose(s.screen, "mnuFileOpen");
        QVERIFY(std::any_of(s.shell.ui.messages.begin(), s.shell.ui.messages.end(),
                            [](const auto& m) { return m.prompt.starts_with("File opened: "); }));
        QCOMPARE(IdsInUse(), inUse);
        expectValues(25);
        QCOMPARE(g.UPb2[140], Int{25});
        ExpectWholeTree();
    }

    // A file saved after Change ID, damaged where it names the new number,
    // so that it names the number given up (whose values the session still
    // holds): the open is refused with the damaged line, and the project
    // open stays as it was.
    void aSavedRenumberingDamagedToTheOldNumberIsRefused() {
        StartUpSchematic s;
        s.shell.ui.inputs = {"25"};
        QVERIFY(s.Pick(20, {kChangeId}).chosen);
        const std::string path = s.shell.folder().toStdString() + "/renumbered.seg";
        g.CurrentFileName = path;
        Choose(s.screen, "mnuFileSave");
        const std::string saved = ReadFile(path);
        const QStringList inUse = IdsInUse();
        const auto lineOf = [&saved](const std::string& start) {
            const auto at = saved.find("\n" + start);
            if (at == std::string::npos) return 0L;
            return 2 + std::count(saved.begin(), saved.begin() + static_cast<long>(at), '\n');
        };
        struct Case {
            std::string from, to;
        };
        const Case cases[] = {
            {"\"ID= \",25,", "\"ID= \",20,"},                  // the record's ID line
            {"140,\"CL=\",10,0,25,", "140,\"CL=\",10,0,20,"},  // the main's link upstream
            {"10,\"CL=\",0,0,0,140,", "10,\"CL=\",20,0,0,140,"}, // a hood naming it upstream
        };
        for (const Case& c : cases) {
            const auto line = lineOf(c.from);
            QVERIFY2(line > 0, c.from.c_str());
            std::string damaged = saved;
            damaged.replace(damaged.find("\n" + c.from) + 1, c.from.size(), c.to);
            const std::string bad = s.shell.folder().toStdString() + "/damaged.seg";
            std::ofstream(bad, std::ios::binary | std::ios::trunc) << damaged;
            s.shell.ui.clear();
            s.shell.ui.openFiles = {bad};
            Choose(s.screen, "mnuFileOpen");
            const std::string told = s.shell.ui.lastMessage();
            const std::string n = std::to_string(line);
            QVERIFY2(told.find("The file is damaged: ") != std::string::npos, told.c_str());
            const bool named = told.find("line " + n + ")") != std::string::npos ||
                               told.find("line " + n + ".") != std::string::npos;
            QVERIFY2(named, told.c_str());
            QCOMPARE(g.CurrentFileName, path);
            QCOMPARE(IdsInUse(), inUse);
            QVERIFY(!g.IdInUse[20]);
            ExpectWholeTree();
            QVERIFY(!FnProjectChangedSinceNoted());  // the project saved, as it was
        }
    }

    // ---- connecting ----

    void theConnectFrameLinksNewDucts() {
        StartUpSchematic s;
        QVERIFY(s.Pick(10, {kConnect}).chosen);
        QGroupBox* frame = s.screen->FrameConnect();
        QVERIFY(!frame->isHidden());
        QCOMPARE(s.screen->lblIdInFrame()->text(), QString::fromStdString(FnDuctTypeLabel(10, true)));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!s.screen->txtIDinput(i)->isHidden());
            QCOMPARE(s.screen->txtIDinput(i)->text(), QString("0"));
            QVERIFY(s.screen->cmdFrameId(i)->isHidden());
        }
        const auto type = [&](int i, const QString& text) {
            QLineEdit* box = s.screen->txtIDinput(i);
            box->setFocus(Qt::MouseFocusReason);
            box->selectAll();
            QTest::keyClicks(box, text);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &out);
        };
        // Only the form of the number is checked on leaving a box.
        type(1, "ab");
        QCOMPARE(s.screen->txtIDinput(1)->text(), QString("0"));
        QCOMPARE(s.shell.ui.lastMessage(), std::string("Id must be an unused Id between 1 and 999"));
        type(1, "12345");
        QCOMPARE(s.screen->txtIDinput(1)->text(), QString("0"));
        // Read as every typed number: "7x" and "12.7" name no ID (they had
        // linked 7 and 12).
        for (const char* typed : {"7x", "12.7", "-7"}) {
            s.shell.ui.clear();
            type(1, typed);
            QCOMPARE(s.screen->txtIDinput(1)->text(), QString("0"));
            QCOMPARE(s.shell.ui.lastMessage(), std::string("Id must be an unused Id between 1 and 999"));
        }
        type(1, "7");
        QCOMPARE(s.screen->txtIDinput(1)->text(), QString("7"));
        type(0, "12");
        // The 0 of a free place typed again leaves it free, without a word
        // (it had been told the range of IDs).
        s.shell.ui.clear();
        type(1, "0");
        QCOMPARE(s.screen->txtIDinput(1)->text(), QString("0"));
        QVERIFY(s.shell.ui.messages.empty());
        type(2, "14");
        QTest::mouseClick(s.screen->cmdAcceptIds(0), Qt::LeftButton);
        QVERIFY(frame->isHidden());
        QCOMPARE(g.UPcoll[10], Int{12});
        QCOMPARE(g.UPb1[10], Int{0});
        QCOMPARE(g.UPb2[10], Int{14});
        QCOMPARE(g.Qinput[12], g.DefaultMinimumAirflow);
        QVERIFY(s.BoxOf(12).visible);  // drawn
        ExpectWholeTree();

        // A taken place shows its duct on a button, with no box to type in.
        s.Pick(140, {kConnect});
        QVERIFY(s.screen->txtIDinput(0)->isHidden());
        QVERIFY(!s.screen->cmdFrameId(0)->isHidden());
        QCOMPARE(s.screen->cmdFrameId(0)->text(), QString("10"));
        QCOMPARE(s.screen->cmdFrameId(0)->toolTip(), QString("Can't input because already connected."));
        QVERIFY(!s.screen->txtIDinput(1)->isHidden());
        // The same number twice: the first place takes it.
        type(1, "40");
        QTest::mouseClick(s.screen->cmdAcceptIds(0), Qt::LeftButton);
        QCOMPARE(s.shell.ui.lastMessage(), std::string("40 already assigned to another duct"));
        QCOMPARE(g.UPb1[140], Int{0});
        // "Don't Change" only closes the frame.
        s.Pick(340, {kConnect});
        type(1, "55");
        QTest::mouseClick(s.screen->cmdAcceptIds(1), Qt::LeftButton);
        QVERIFY(frame->isHidden());
        QVERIFY(!g.IdInUse[55]);
    }

    // A box of the frame visited and left, or typed into and taken back by
    // Escape, shows the free place's 0 and says nothing; the frame then
    // connects nothing there.
    void anIdBoxLeftAsItWasSaysNothing() {
        StartUpSchematic s;
        QApplication::setActiveWindow(s.screen);
        QVERIFY(s.Pick(10, {kConnect}).chosen);
        QLineEdit* box = s.screen->txtIDinput(1);
        box->setFocus();
        box->clearFocus();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "25");
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(box->text(), QString("0"));
        box->clearFocus();
        QCOMPARE(box->text(), QString("0"));
        QVERIFY(s.shell.ui.messages.empty());
        QTest::mouseClick(s.screen->cmdAcceptIds(0), Qt::LeftButton);
        QCOMPARE(g.UPb1[10], Int{0});
        QVERIFY(!g.IdInUse[25]);
    }

    // The open frame connects to the active duct, so it names the duct made
    // active after it was opened, and links the new duct there.
    void theOpenConnectFrameNamesTheActiveDuct() {
        StartUpSchematic s;
        QVERIFY(s.Pick(10, {kConnect}).chosen);
        QCOMPARE(s.screen->lblIdInFrame()->text(), QString("Branch  10"));
        QVERIFY(s.Pick(20, {}).shown);  // the pop-up of 20 closed unused
        QVERIFY(!s.screen->FrameConnect()->isHidden());
        QCOMPARE(g.CurrentId, Int{20});
        QCOMPARE(s.screen->lblIdInFrame()->text(), QString("Branch  20"));
        QLineEdit* box = s.screen->txtIDinput(0);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, "21");
        QTest::mouseClick(s.screen->cmdAcceptIds(0), Qt::LeftButton);
        QCOMPARE(g.UPcoll[20], Int{21});
        QCOMPARE(g.UPcoll[10], Int{0});
        ExpectWholeTree();
    }

    // Near the right edge the frame stands 300 twips from it; above a duct
    // with room for it, centred 200 above the middle of that room.
    void theConnectFrameStandsBesideTheDuct() {
        StartUpSchematic s;
        g.CurrentId = 641;  // the menu bar's "Duct stuff" acts on the active duct
        s.screen->DrawTheSchematic();
        const QLineF line = s.LineOf(641).line;
        const int W = s.screen->OuterWidthTwips();
        QVERIFY(W - 2770 - 300 < std::max(line.x1(), line.x2()));
        s.screen->ShowConnectFrame();
        const QRect frame = s.screen->FrameConnect()->geometry();
        QCOMPARE(frame.x(), tml::platform::TwipsToPixelsX(W - 2770 - 300, s.screen));
        QCOMPARE(frame.y(), tml::platform::TwipsToPixelsY(4500 / 2 - 2050 / 2 - 200, s.screen));
    }

    // ---- inserting ----

    void insertingADuctKeepsTheTreeWhole() {
        for (int branches : {4, 10}) {
            StartUpSchematic s(branches);
            const Int cur = g.UPcoll[g.UPcoll[kFanInletId]];  // a main with a branch, upstream of the device
            s.shell.ui.inputs = {"777"};
            QVERIFY(s.Pick(cur, {kInsert, "mnuInsertChoice(0)"}).chosen);
            QCOMPARE(s.shell.ui.inputPrompts.back(), "Input integer number for new upstream ID collinear to " +
                                                         std::to_string(cur) + " (when looking downstream).");
            QCOMPARE(g.CurrentId, Int{777});
            QCOMPARE(g.UPcoll[cur], Int{777});
            QCOMPARE(g.UPb1[cur] + g.UPb2[cur], 0);
            QVERIFY(g.Qfinal[777] > 0);  // recomputed by the refresh after the pop-up
            ExpectWholeTree();
        }
        // On the discharge side the new duct follows the active one.
        StartUpSchematic s;
        s.shell.ui.inputs = {"700"};
        s.Pick(641, {kInsert, "mnuInsertChoice(0)"});
        QCOMPARE(s.shell.ui.inputPrompts.back(),
                 std::string("Input integer number for new downstream ID collinear to 641 (when looking downstream)."));
        QCOMPARE(g.DownId[641], Int{700});
        QCOMPARE(g.DownId[700], Int{1000});
        ExpectWholeTree();
        // An air-cleaning device between 639 and its collinear duct.
        s.shell.ui.inputs = {"650"};
        s.Pick(639, {kInsert, "mnuInsertChoice(1)"});
        QCOMPARE(g.UPcoll[639], Int{650});
        QCOMPARE(g.UPcoll[650], Int{630});
        QCOMPARE(g.DuctType[650], Int{9});
        QVERIFY(g.AirCleanerNo[650] >= 1);
        ExpectWholeTree();
        // A number in use changes nothing.
        s.shell.ui.inputs = {"10"};
        s.Pick(340, {kInsert, "mnuInsertChoice(0)"});
        QCOMPARE(s.shell.ui.lastMessage(), std::string("ID 10 already in use. Choose another."));
        QCOMPARE(g.UPcoll[340], Int{240});
    }

    // ---- disconnecting ----

    void disconnectingAsksAndHandsTheTreeOn() {
        for (int branches : {4, 10}) {
            StartUpSchematic s(branches);
            const Int hood = g.UPb2[g.UPcoll[g.UPcoll[kFanInletId]]];
            const Int down = g.DownId[hood];
            // No: nothing changes.
            s.shell.ui.answers = {vbNo};
            QVERIFY(s.Pick(hood, {kDisconnect}).chosen);
            QCOMPARE(s.shell.ui.messages.back().prompt, "Do you want to disconnect ID no. " + std::to_string(hood) + "?");
            QCOMPARE(s.shell.ui.messages.back().title, s.screen->caption());
            QVERIFY(g.IdInUse[hood]);
            // Yes: the hood end's place empties and its downstream duct is active.
            s.shell.ui.answers = {vbYes};
            s.Pick(hood, {kDisconnect});
            QVERIFY(!g.IdInUse[hood]);
            QCOMPARE(g.UPb2[down], Int{0});
            QCOMPARE(g.CurrentId, down);
            ExpectWholeTree();
        }
    }

    // An insert or a disconnect leaves the project as the recompute and every
    // screen take it: the duct that lost its branch runs straight on at 0,
    // the one that took it over carries its entry angle, and the ducts are
    // numbered and laid out anew. Quick inputs and the layout, shown after
    // it with nothing typed, change no line of the file a save writes.
    void anInsertOrADisconnectLeavesNothingForALookToChange() {
        struct Case {
            const char* what;
            Int clicked;
            QStringList path;
            std::deque<std::string> inputs;
            std::deque<int> answers;
            Int straight;  // the duct left with no branch
            Int takesOver;  // the duct the branch now enters, or 0
            Int branch;
        };
        const Case cases[] = {
            {"705 inserted upstream of 240", 240, {kInsert, "mnuInsertChoice(0)"}, {"705"}, {}, 240, 705, 30},
            {"hood 20 disconnected from 140", 20, {kDisconnect}, {}, {vbYes}, 140, 0, 20},
        };
        for (const Case& c : cases) {
            StartUpSchematic s;
            const Single entry = g.EntryAngle[c.branch];
            QCOMPARE(g.LateralAngle[c.straight], entry);  // 45 from the defaults, before
            s.shell.ui.inputs = c.inputs;
            s.shell.ui.answers = c.answers;
            QVERIFY2(s.Pick(c.clicked, c.path).chosen, c.what);
            QCoreApplication::processEvents();  // the command's end
            QVERIFY2(c.takesOver == 0 || g.UPb1[c.takesOver] == c.branch || g.UPb2[c.takesOver] == c.branch, c.what);
            QCOMPARE(g.UPb1[c.straight] + g.UPb2[c.straight], 0);
            QCOMPARE(g.LateralAngle[c.straight], 0.0f);
            if (c.takesOver) QCOMPARE(g.LateralAngle[c.takesOver], entry);
            ExpectWholeTree();

            const std::string path = (s.shell.folder() + "/edited.seg").toStdString();
            s.shell.ui.saveFiles = {path};
            Choose(s.screen, "mnuFileSave");
            const std::string afterEdit = ReadFile(path);
            QVERIFY2(!afterEdit.empty(), c.what);
            // Quick inputs for the active duct, from the same pop-up, saved.
            QVERIFY2(s.Pick(g.CurrentId, {"mnuDuctStuffChoice(8)"}).chosen, c.what);
            QCoreApplication::processEvents();
            QCOMPARE(FrontName(), std::string("frmQuickInput"));
            Screen* quick = Reg().Find("frmQuickInput");
            Choose(quick, "mnuFileSave");
            QVERIFY2(ReadFile(path) == afterEdit, c.what);
            // The layout shown from there, saved.
            SwitchForms(quick, "frmMain");
            QCoreApplication::processEvents();
            Screen* layout = Reg().Find("frmMain");
            QVERIFY2(layout && layout->isVisible(), c.what);
            Choose(layout, "mnuFileSave");
            QVERIFY2(ReadFile(path) == afterEdit, c.what);
            if (QTest::currentTestFailed()) qWarning("in the case: %s", c.what);
        }
    }

    // A junction duct whose downstream duct has no branch: its collinear
    // duct goes on with its branches, nothing upstream is dropped.
    void disconnectingAJunctionDuctKeepsItsCollinearDucts() {
        StartUpSchematic s;
        s.shell.ui.inputs = {"77"};
        s.Pick(240, {kInsert, "mnuInsertChoice(0)"});  // 77 takes 140 and 30; 240 keeps only 77
        s.shell.ui.answers = {vbYes};
        QVERIFY(s.Pick(77, {kDisconnect}).chosen);
        QVERIFY(!g.IdInUse[77]);
        QCOMPARE(g.UPcoll[240], Int{140});
        QCOMPARE(g.UPb2[240], Int{30});
        for (Int id : {10, 20, 30, 140}) QVERIFY(g.IdInUse[id]);
        QCOMPARE(g.CurrentId, Int{240});
        ExpectWholeTree();
    }

    // ---- the ID list after a change of the tree ----

    // Each change of the tree made on the screen is offered in the ID list
    // at once: the new number, the ducts connected or inserted, not the duct
    // taken out.
    void theIdListFollowsEveryChangeOfTheTree() {
        StartUpSchematic s;
        QCOMPARE(ListedIds(s.screen), IdsInUse());
        s.shell.ui.inputs = {"245"};
        QVERIFY(s.Pick(240, {kChangeId}).chosen);
        QVERIFY(ListedIds(s.screen).contains("245"));
        QVERIFY(!ListedIds(s.screen).contains("240"));
        QCOMPARE(ListedIds(s.screen), IdsInUse());

        ConnectUpstream(s, 10, 0, "12");
        QVERIFY(ListedIds(s.screen).contains("12"));
        QCOMPARE(ListedIds(s.screen), IdsInUse());

        s.shell.ui.inputs = {"777"};
        QVERIFY(s.Pick(340, {kInsert, "mnuInsertChoice(0)"}).chosen);
        QVERIFY(ListedIds(s.screen).contains("777"));
        QCOMPARE(ListedIds(s.screen), IdsInUse());

        s.shell.ui.answers = {vbYes};
        QVERIFY(s.Pick(30, {kDisconnect}).chosen);
        QVERIFY(!ListedIds(s.screen).contains("30"));
        QCOMPARE(ListedIds(s.screen), IdsInUse());
    }

    // ---- clones ----

    void clonesFollowTheirMasterUntilReleased() {
        StartUpSchematic s;
        QVERIFY(s.Pick(20, {kClone, "mnuCloneChoices(0)"}).chosen);  // 20 a master
        QVERIFY(FnIsCloneMaster(20));
        // 30 takes 20 as its master from the list.
        const PopUpResult r = s.Pick(30, {kClone, "mnuCloneFromMaster(1)"});
        QVERIFY2(r.chosen, qPrintable(r.failure));
        QCOMPARE(s.Item("mnuCloneFromMaster(1)")->text(), QString("Clone from 20"));
        QCOMPARE(g.CloneMaster[30], Int{20});
        QVERIFY(s.Item("mnuCloneFromMaster(0)")->isVisible());
        QCOMPARE(s.Item("mnuCloneFromMaster(0)")->text(), QString("Disassociate from clone master 20"));
        // The copy from the Action menu; the clone follows the master's change.
        g.Qinput[20] = 611;
        Choose(s.screen, "mnuActionCloneChoices(0)");
        QCOMPARE(g.Qinput[30], 611.0f);
        g.Qinput[20] = 733;
        Choose(s.screen, "mnuActionCloneChoices(0)");
        QCOMPARE(g.Qinput[30], 733.0f);
        // Released, it keeps what it has.
        s.Pick(30, {kClone, "mnuCloneFromMaster(0)"});
        QCOMPARE(g.CloneMaster[30], Int{0});
        g.Qinput[20] = 800;
        Choose(s.screen, "mnuActionCloneChoices(0)");
        QCOMPARE(g.Qinput[30], 733.0f);
        // Copy to all other branches.
        s.Pick(20, {});
        QCOMPARE(s.Item("mnuCloneChoices(2)")->text(), QString("Copy Branch 20 inputs to all other branches"));
        s.Pick(20, {kClone, "mnuCloneChoices(2)"});
        for (Int id : {10, 20, 30, 40}) {
            QCOMPARE(g.CloneMaster[id], Int{20});
            QCOMPARE(g.Qinput[id], 800.0f);
        }
    }

    // Hood 20 "A master for clones", hood 30 "Clone from" it; then a
    // command of the pop-up menu on 20. Clicked afterwards, 30 shows the
    // master it has (none where 20 left the system or became a submain,
    // the new number where 20 was renumbered), Action > "Clones: copy data
    // from masters to clones" copies only that, and the save names it.
    void aCloneKeepsAMasterOnlyWhileItIsABranchOfTheSystem() {
        struct Case {
            const char* command;
            std::function<void(StartUpSchematic&)> give;
            Int master;  // 30's afterwards
        };
        const Case cases[] = {
            {"Disconnect this duct, Yes",
             [](StartUpSchematic& s) {
                 s.shell.ui.answers = {vbYes};
                 QVERIFY(s.Pick(20, {kDisconnect}).chosen);
             },
             0},
            // Two branches connected upstream of 20 through "Add new ducts".
            {"made a submain",
             [](StartUpSchematic& s) {
                 ConnectUpstream(s, 20, 1, "21");
                 ConnectUpstream(s, 20, 2, "22");
                 QCOMPARE(g.DuctType[20], Int{kTypeSubmain});
             },
             0},
            {"Change ID to 25",
             [](StartUpSchematic& s) {
                 s.shell.ui.inputs = {"25"};
                 QVERIFY(s.Pick(20, {kChangeId}).chosen);
             },
             25},
        };
        for (const Case& c : cases) {
            StartUpSchematic s;
            QVERIFY(s.Pick(20, {kClone, "mnuCloneChoices(0)"}).chosen);
            QVERIFY(s.Pick(30, {kClone, "mnuCloneFromMaster(1)"}).chosen);
            QCOMPARE(g.CloneMaster[30], Int{20});
            c.give(s);
            if (QTest::currentTestFailed()) qWarning("in the case: %s", c.command);

            s.Pick(30, {});
            const Single airflowOf30 = g.Qinput[30];
            const std::string linesOf30 = ReadFileLinesOf(30);
            QAction* disassociate = s.Item("mnuCloneFromMaster(0)");
            QCOMPARE(disassociate->isVisible(), c.master != 0);
            if (c.master != 0)
                QCOMPARE(disassociate->text(), QString("Disassociate from clone master %1").arg(c.master));
            for (int k = 1; k <= 5; ++k)
                QVERIFY2(!menus::Item(*s.screen, "mnuCloneFromMaster", k)->isVisible() || c.master != 0,
                         qPrintable(QString("%1: a master listed in slot %2").arg(c.command).arg(k)));
            QCOMPARE(g.CloneMaster[30], c.master);

            Choose(s.screen, "mnuActionCloneChoices(0)");
            if (c.master == 0) {
                QCOMPARE(g.Qinput[30], airflowOf30);
                QCOMPARE(ReadFileLinesOf(30), linesOf30);
            }
            const std::string saved = tml::testing::FileASaveWrites();
            QVERIFY2(saved.find("\r\n30,\"dd\",0," + std::to_string(c.master) + ",0,0,0\r\n") != std::string::npos,
                     c.command);
            if (QTest::currentTestFailed()) qWarning("in the case: %s", c.command);
        }
    }

    // A file an earlier version saved after the master of a clone was
    // disconnected (hood 30 a clone of 20, which the file does not hold),
    // opened with File > Open: clicked, 30 offers no master to let go or to
    // take, and Action > "Clones: copy data from masters to clones" leaves
    // its inputs as the file gave them; the save names no master for it.
    void aCloneOfAMasterTheFileDoesNotHoldOpensWithNone() {
        StartUpSchematic s;
        const std::string path =
            tml::testing::CopyOfSuiteFile("reopen/clone_of_disconnected_master.seg", s.shell.folder().toStdString());
        s.shell.ui.openFiles = {path};
        Choose(s.screen, "mnuFileOpen");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(g.CurrentFileName, path);
        QVERIFY(!g.IdInUse[20]);
        QVERIFY(!FnProjectChangedSinceNoted());

        // The copy at once, from the menu bar.
        const Single airflow = g.Qdry[30];
        QVERIFY(airflow > 0);
        const std::string linesOf30 = ReadFileLinesOf(30);
        Choose(s.screen, "mnuActionCloneChoices(0)");
        QCOMPARE(g.Qdry[30], airflow);
        QCOMPARE(ReadFileLinesOf(30), linesOf30);
        QVERIFY(tml::testing::FileASaveWrites().find("\n30,\"dd\",0,0,0,0,0\r\n") != std::string::npos);

        s.Pick(30, {});
        QCOMPARE(g.CurrentId, Int{30});
        QVERIFY(!s.Item("mnuCloneFromMaster(0)")->isVisible());
        for (int k = 1; k <= 5; ++k) QVERIFY(!menus::Item(*s.screen, "mnuCloneFromMaster", k)->isVisible());
    }

    // The check marks of the clone items show the duct as the command left
    // it, also when the command is chosen from the menu bar's "Duct stuff"
    // (no refresh follows there): a click had ticked the item chosen
    // whatever the command made of it, so the menu showed a master or a
    // clone the duct was not.
    void cloneItemsChosenFromTheMenuBarShowWhatTheDuctIs() {
        StartUpSchematic s(7);
        std::vector<Int> branches;
        for (Int id = 1; id < 1000; ++id)
            if (g.IdInUse[id] && g.DuctType[id] == kTypeBranch) branches.push_back(id);
        QVERIFY(branches.size() >= 7);
        for (int k = 0; k < 5; ++k) QVERIFY(s.Pick(branches[k], {kClone, "mnuCloneChoices(0)"}).chosen);
        const Int clone = branches[5], sixth = branches[6];
        QVERIFY(s.Pick(clone, {kClone, "mnuCloneFromMaster(1)"}).chosen);
        QCOMPARE(g.CloneMaster[clone], branches[0]);
        QVERIFY(s.Item("mnuCloneFromMaster(1)")->isChecked());

        // "Clone from" a second master while it has one: the master is only
        // dropped, and no item is ticked.
        tml::testing::ChooseFromMenuBar(s.screen, {"mnuDuctStuff", kClone, "mnuCloneFromMaster(2)"});
        QCOMPARE(g.CloneMaster[clone], Int{0});
        for (int k = 1; k <= 5; ++k)
            QVERIFY2(!menus::Item(*s.screen, "mnuCloneFromMaster", k)->isChecked(), qPrintable(QString::number(k)));

        // A sixth master finds no free slot: it is no master, and not ticked.
        s.Pick(sixth, {});
        tml::testing::ChooseFromMenuBar(s.screen, {"mnuDuctStuff", kClone, "mnuCloneChoices(0)"});
        QVERIFY(!FnIsCloneMaster(sixth));
        QVERIFY(!s.Item("mnuCloneChoices(0)")->isChecked());
    }

    void theClonesDisplayShowsMastersAndTheirClones() {
        StartUpSchematic s;
        s.Pick(20, {kClone, "mnuCloneChoices(0)"});
        s.Pick(30, {kClone, "mnuCloneFromMaster(1)"});
        Choose(s.screen, "mnuShowCloneChoices(0)");
        QCOMPARE(g.SchematicDisplayCode, Int{80});
        QCOMPARE(s.screen->ShownValueCaption(), QString("Show masters for cloning"));
        QCOMPARE(s.BoxOf(20).text, QString("20"));
        QCOMPARE(s.BoxOf(30).text, QString());
        Choose(s.screen, "mnuShowCloneChoices(1)");
        QCOMPARE(g.SchematicDisplayCode, Int{81});
        QCOMPARE(s.BoxOf(30).text, QString("20"));
        QCOMPARE(s.BoxOf(40).text, QString("0"));
    }

    // ---- plenums ----

    void aPlenumIsChosenGivenOneSizeAndRemoved() {
        StartUpSchematic s;
        Choose(s.screen, "mnuPlenumStuff(1)");
        QComboBox* start = s.screen->cboPlenum(0);
        QComboBox* end = s.screen->cboPlenum(1);
        QCOMPARE(start->count(), 3);  // 140, 240, 340: before the device, not hood ends
        start->setCurrentIndex(start->findText("140"));
        s.screen->cboPlenum_Click(0);
        QCOMPARE(g.CurrentId, Int{140});
        QCOMPARE(end->itemText(0), QString("240"));
        QCOMPARE(end->itemText(1), QString("340"));
        end->setCurrentIndex(0);
        s.screen->cboPlenum_Click(1);  // the end 240: the redraw cuts the list after it
        QCOMPARE(g.PlenumTable(1, 0), Int{140});
        QCOMPARE(g.PlenumTable(1, 1), Int{240});
        QCOMPARE(g.PlenumTable(1, 2), Int{0});
        QCOMPARE(s.LineOf(240).penColour, tml::platform::ColourFromBgr(0xFF0000));
        QVERIFY(s.screen->cmdDoSetToCommonDiameter()->isEnabled());
        // The common size: 140's diameter for 240, kept by sizing.
        const Single dia = g.Dia[140];
        g.Dia[240] = dia + 4;
        QTest::mouseClick(s.screen->cmdDoSetToCommonDiameter(), Qt::LeftButton);
        QCOMPARE(g.Dia[240], dia);
        QCOMPARE(g.FixedSize[240], kTrue);
        s.screen->cmdRefresh()->click();
        QCOMPARE(g.Dia[240], dia);
        // Removed: the sizes are free again and the table is empty.
        Choose(s.screen, "mnuPlenumStuff(2)");
        QCOMPARE(s.screen->PlenumMode(), 0);
        QCOMPARE(g.FixedSize[240], kFalse);
        QVERIFY(!PlenumIsStored());
        // Removing when none is stored returns (and keeps the strip to choose).
        Choose(s.screen, "mnuPlenumStuff(2)");
        QCOMPARE(s.screen->PlenumMode(), 2);
        s.screen->cmdRefresh()->click();
        QCOMPARE(s.screen->PlenumMode(), 2);
    }

    // A plenum stored before is shown again when the screen is loaded anew:
    // the start list up to the last member, which is the end.
    void aStoredPlenumIsShownByTheNextLoad() {
        StartUpSchematic s;
        Choose(s.screen, "mnuPlenumStuff(1)");
        QComboBox* start = s.screen->cboPlenum(0);
        start->setCurrentIndex(start->findText("140"));
        s.screen->cboPlenum_Click(0);
        const QPointer<SchematicScreen> before(s.screen);
        s.screen->UnloadByProgram();
        tml::testing::FlushUnloads();
        QVERIFY(before.isNull());
        auto* again = static_cast<SchematicScreen*>(tml::testing::ShowAsRunning("frmDrawing"));
        QCOMPARE(again->cboPlenum(0)->currentText(), QString("140"));
        QCOMPARE(again->cboPlenum(1)->currentText(), QString("340"));
        QCOMPARE(g.PlenumStartId, Int{140});
        QCOMPARE(g.PlenumEndId, Int{340});
        QCOMPARE(again->PlenumMode(), 0);
        s.screen = again;
        s.canvas = again->canvas();
        QCOMPARE(s.LineOf(240).penColour, tml::platform::ColourFromBgr(0xFF0000));
    }

    // A plenum is chosen among the ducts of one project. Opened over it,
    // another project shows no plenum, draws none of its ducts blue, and
    // "Remove plenum" leaves its frozen sizes alone.
    void aPlenumGoesWithItsProject() {
        StartUpSchematic s;
        QTemporaryDir dir;
        const std::string other = dir.filePath("other.seg").toStdString();
        g.Dia[240] = 17;
        g.FixedSize[240] = kTrue;
        QVERIFY(OpenOrSaveFile(kTrue, other, ".SEG"));
        g.FixedSize[240] = kFalse;
        s.screen->cmdRefresh()->click();

        Choose(s.screen, "mnuPlenumStuff(1)");
        QComboBox* start = s.screen->cboPlenum(0);
        start->setCurrentIndex(start->findText("140"));
        s.screen->cboPlenum_Click(0);
        QComboBox* end = s.screen->cboPlenum(1);
        end->setCurrentIndex(end->findText("340"));
        s.screen->cboPlenum_Click(1);
        QCOMPARE(s.LineOf(240).penColour, tml::platform::ColourFromBgr(0xFF0000));

        s.shell.ui.openFiles = {other};
        Choose(s.screen, "mnuFileOpen");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(g.CurrentFileName, other);
        QCOMPARE(s.screen->PlenumMode(), 0);
        QCOMPARE(s.screen->cboPlenum(0)->count(), 0);
        QCOMPARE(s.screen->cboPlenum(1)->count(), 0);
        QCOMPARE(g.PlenumStartId, Int{0});
        QVERIFY(!PlenumIsStored());
        // (The active duct's line is blue as its highlight.)
        for (Int id : {140, 240, 340})
            if (id != g.CurrentId)
                QVERIFY2(s.LineOf(id).penColour != tml::platform::ColourFromBgr(0xFF0000), qPrintable(QString::number(id)));

        Choose(s.screen, "mnuPlenumStuff(2)");
        QCOMPARE(g.FixedSize[240], kTrue);
        QCOMPARE(g.Dia[240], 17.0f);
    }

    // A plenum from 140 chosen, given one size and finished with; then
    // commands of the pop-up menu. A plenum whose run from its start to its
    // end still stands is kept; one whose member or end left the system, or
    // whose run another duct now breaks, is gone: nothing is drawn blue (the
    // active duct's highlight aside), the lists offer no duct out of use,
    // "Remove plenum" and the common-size button touch no duct, and the
    // sizes it gave stay as they were.
    void aPlenumWhoseRunNoLongerStandsIsForgotten() {
        const auto disconnect = [](StartUpSchematic& s, Int id) {
            s.shell.ui.answers = {vbYes};
            QVERIFY2(s.Pick(id, {kDisconnect}).chosen, qPrintable(QString::number(id)));
            QVERIFY(!g.IdInUse[id]);
        };
        struct Case {
            const char* what;
            Int end;
            std::function<void(StartUpSchematic&)> give;
            bool kept;
        };
        const Case cases[] = {
            {"hood 30 disconnected, beside the run", 340, [&](StartUpSchematic& s) { disconnect(s, 30); }, true},
            {"hood 30 and then 240, a member, disconnected", 340,
             [&](StartUpSchematic& s) {
                 disconnect(s, 30);
                 disconnect(s, 240);
             },
             false},
            {"hood 30 and then 240, its end, disconnected", 240,
             [&](StartUpSchematic& s) {
                 disconnect(s, 30);
                 disconnect(s, 240);
             },
             false},
            {"705 inserted into the run upstream of 240", 340,
             [](StartUpSchematic& s) {
                 s.shell.ui.inputs = {"705"};
                 QVERIFY(s.Pick(240, {kInsert, "mnuInsertChoice(0)"}).chosen);
             },
             false},
        };
        const QColor blue = tml::platform::ColourFromBgr(0xFF0000);
        for (const Case& c : cases) {
            StartUpSchematic s;
            Choose(s.screen, "mnuPlenumStuff(1)");
            QComboBox* start = s.screen->cboPlenum(0);
            QComboBox* end = s.screen->cboPlenum(1);
            start->setCurrentIndex(start->findText("140"));
            s.screen->cboPlenum_Click(0);
            end->setCurrentIndex(end->findText(QString::number(c.end)));
            s.screen->cboPlenum_Click(1);
            QTest::mouseClick(s.screen->cmdDoSetToCommonDiameter(), Qt::LeftButton);
            Choose(s.screen, "mnuPlenumStuff(0)");
            const Single dia = g.Dia[140];
            QCOMPARE(g.Dia[240], dia);
            QCOMPARE(g.FixedSize[240], kTrue);

            c.give(s);
            QCoreApplication::processEvents();  // the command's end
            QVERIFY2(FnStoreInconsistencies().empty(), c.what);
            QCOMPARE(PlenumIsStored(), c.kept);
            QCOMPARE(g.PlenumStartId, c.kept ? Int{140} : Int{0});
            QCOMPARE(g.PlenumEndId, c.kept ? c.end : Int{0});
            for (Int id : {140, 240, 340}) {
                if (!g.IdInUse[id] || id == g.CurrentId || (c.kept && id > c.end)) continue;
                QVERIFY2((s.LineOf(id).penColour == blue) == c.kept,
                         qPrintable(QString("%1: %2 drawn as a member").arg(c.what).arg(id)));
            }
            QCOMPARE(start->currentText(), c.kept ? QString("140") : QString());
            QCOMPARE(end->currentText(), c.kept ? QString::number(c.end) : QString());
            for (QComboBox* list : {start, end})
                for (int i = 0; i < list->count(); ++i)
                    QVERIFY2(g.IdInUse[static_cast<Int>(list->itemText(i).toInt())],
                             qPrintable(QString("%1: %2 offered").arg(c.what, list->itemText(i))));

            // The sizes stay, however the plenum is left.
            if (!c.kept) {
                Choose(s.screen, "mnuPlenumStuff(1)");
                QTest::mouseClick(s.screen->cmdDoSetToCommonDiameter(), Qt::LeftButton);
                Choose(s.screen, "mnuPlenumStuff(2)");
                QTest::mouseClick(s.screen->cmdDoSetToCommonDiameter(), Qt::LeftButton);
                for (Int id : {Int{140}, c.end}) {
                    QCOMPARE(g.Dia[id], dia);
                    QCOMPARE(g.FixedSize[id], kTrue);
                }
            }
            if (QTest::currentTestFailed()) qWarning("in the case: %s", c.what);
        }
    }

    // The members in the order the air passes them, not by number.
    void plenumMembersAreInPathOrder() {
        StartUpSchematic s;
        s.shell.ui.inputs = {"999"};
        s.Pick(240, {kChangeId});  // 140 -> 999 -> 340
        Choose(s.screen, "mnuPlenumStuff(1)");
        QComboBox* start = s.screen->cboPlenum(0);
        start->setCurrentIndex(start->findText("140"));
        s.screen->cboPlenum_Click(0);
        QCOMPARE(s.screen->cboPlenum(1)->itemText(0), QString("999"));
        QCOMPARE(s.screen->cboPlenum(1)->itemText(1), QString("340"));
        QCOMPARE(g.PlenumTable(1, 1), Int{999});
        QCOMPARE(g.PlenumTable(1, 2), Int{340});
    }

    // ---- a new straight-line system ----

    void aNewSystemFromTheMenus() {
        StartUpSchematic s;
        // No to the first question: nothing changes.
        s.shell.ui.answers = {vbNo};
        Choose(s.screen, "mnuNoWithoutFlex(2)");
        QCOMPARE(HoodEnds(), 4);
        QCOMPARE(s.shell.ui.messages.back().prompt,
                 std::string("Creating a new system will delete the current data you may have inputed. Is that okay?"));
        // Yes, and keep the defaults in force.
        g.DefaultTargetVelocity = 4321;
        g.CurrentFileName = "/tmp/plant.seg";
        s.shell.ui.answers = {vbYes, vbNo};
        Choose(s.screen, "mnuNoWithoutFlex(2)");
        QCOMPARE(s.shell.ui.messages.back().prompt, std::string("Revert to Tarmelo's initial defaults for the new system?"));
        QCOMPARE(HoodEnds(), 2);
        QCOMPARE(g.DefaultTargetVelocity, 4321.0f);
        QCOMPARE(g.CurrentFileName, std::string("tempvent.seg"));
        QCOMPARE(g.CurrentId, kFanInletId);  // the fan, shown as its inlet
        ExpectWholeTree();
        // Yes, Yes: the initial defaults. The new system is unchanged: no
        // question about saving it.
        s.shell.ui.clear();
        s.shell.ui.answers = {vbYes, vbYes};
        Choose(s.screen, "mnuNoWithFlex(3)");
        QCOMPARE(s.shell.ui.messages.size(), size_t(2));
        QCOMPARE(HoodEnds(), 3);
        QVERIFY(g.DefaultTargetVelocity != 4321.0f);
    }

    // A new system replaces a changed project only after the question that
    // Open and File > New ask: Save writes the project first, Don't save
    // goes on to the screen's own questions, Cancel builds nothing (a frame
    // open for the count is closed, as after No).
    void aNewSystemAsksToSaveAChangedProject() {
        struct Case {
            int answer;
            bool saved, built;
        };
        const Case cases[] = {{vbYes, true, true}, {vbNo, false, true}, {vbCancel, false, false}};
        for (bool frame : {false, true})
            for (const Case& c : cases) {
                StartUpSchematic s;
                QTemporaryDir dir;
                const std::string plant = dir.filePath("plant.seg").toStdString();
                g.CurrentFileName = plant;
                QVERIFY(OpenOrSaveFile(kTrue, plant, ".SEG"));
                const std::string before = ReadFile(plant);
                s.screen->cboIDs_Click("20");
                platform::Grid* grid = s.screen->InputTable()->grid();
                testing::TypeInCell(grid, grid->FixedRows(), 29, "37");  // the length of duct 20
                QCOMPARE(g.Length[20], 37.0f);
                s.shell.ui.clear();
                // Save is told in a message of its own ("File saved: ").
                s.shell.ui.answers = {c.answer, vbYes, vbNo};
                if (c.saved) s.shell.ui.answers = {vbYes, vbOK, vbYes, vbNo};
                if (frame) {
                    Choose(s.screen, "mnuNoWithoutFlex(11)");
                    s.screen->HScrollNoBranches()->setValue(2);
                    QTest::mouseClick(s.screen->cmdDoIt(0), Qt::LeftButton);
                    QVERIFY(s.screen->fraInputFixedSystem()->isHidden());
                } else {
                    Choose(s.screen, "mnuNoWithoutFlex(2)");
                }
                const QString where = QString("frame %1, answer %2").arg(frame).arg(c.answer);
                QVERIFY2(!s.shell.ui.messages.empty(), qPrintable(where));
                QCOMPARE(s.shell.ui.messages[0].prompt, std::string("Save changes to plant.seg?"));
                QVERIFY2((ReadFile(plant) != before) == c.saved, qPrintable(where));
                QVERIFY2((HoodEnds() == 2) == c.built, qPrintable(where));
                QCOMPARE(s.shell.ui.messages.size(), size_t(c.built ? (c.saved ? 4 : 3) : 1));
                QCOMPARE(g.CurrentFileName, c.built ? std::string("tempvent.seg") : plant);
                if (!c.built) QCOMPARE(g.Length[20], 37.0f);
                if (c.saved) {
                    QVERIFY(OpenProjectFile(plant));
                    QCOMPARE(g.Length[20], 37.0f);
                }
            }
    }

    // "More than 10 branches" and at once "Create system now" builds 11
    // branch ducts, the count the scroll bar shows from the start (its first
    // position had been 1, and one branch was built).
    void moreThanTenBranchesAtOnceBuildsEleven() {
        for (const char* item : {"mnuNoWithoutFlex(11)", "mnuNoWithFlex(11)"}) {
            StartUpSchematic s;
            Choose(s.screen, item);
            QVERIFY(!s.screen->fraInputFixedSystem()->isHidden());
            QCOMPARE(s.screen->HScrollNoBranches()->value(), 11);
            QCOMPARE(s.screen->lblNoBranches()->text(), QString("No branch ducts equals"));
            s.shell.ui.answers = {vbYes, vbYes};
            QTest::mouseClick(s.screen->cmdDoIt(0), Qt::LeftButton);
            QVERIFY(s.screen->fraInputFixedSystem()->isHidden());
            QCOMPARE(HoodEnds(), 11);
            ExpectWholeTree();
        }
    }

    // More than 10: the count on the scroll bar is built, whenever it was
    // moved; with flex sections up to 200 branches.
    void moreThanTenBranchesBuildsTheCountShown() {
        StartUpSchematic s;
        Choose(s.screen, "mnuNoWithFlex(11)");
        QVERIFY(!s.screen->fraInputFixedSystem()->isHidden());
        QCOMPARE(s.screen->lblNoBranches()->text(), QString("No branch ducts equals"));
        QScrollBar* bar = s.screen->HScrollNoBranches();
        for (int i = 0; i < 14; ++i) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(s.screen->lblNoBranches()->text(), QString("25 branches"));
        s.shell.ui.answers = {vbYes, vbYes};
        QTest::mouseClick(s.screen->cmdDoIt(0), Qt::LeftButton);
        QVERIFY(s.screen->fraInputFixedSystem()->isHidden());
        QCOMPARE(HoodEnds(), 25);
        // Every branch starts with 3 ft of flexible duct of roughness 0.1 ft.
        int flex = 0;
        for (Int id = 1; id <= kMaxDuctId; ++id)
            if (FnIsBranchEntry(id) && g.Length[id] == 3.0f && g.Roughness[id] == 0.1f) ++flex;
        QCOMPARE(flex, 25);
        ExpectWholeTree();

        // The frame opened again and created at once: the bar's count (25
        // still), not 11.
        Choose(s.screen, "mnuNoWithoutFlex(11)");
        QCOMPARE(s.screen->NumberOfBranches(), 11);
        s.shell.ui.answers = {vbYes, vbYes};
        QTest::mouseClick(s.screen->cmdDoIt(0), Qt::LeftButton);
        QCOMPARE(HoodEnds(), 25);

        // "Never mind" creates nothing and closes the frame.
        Choose(s.screen, "mnuNoWithoutFlex(11)");
        QTest::mouseClick(s.screen->cmdDoIt(1), Qt::LeftButton);
        QVERIFY(s.screen->fraInputFixedSystem()->isHidden());
        QCOMPARE(HoodEnds(), 25);
    }

    // ---- the screen's file commands ----

    void saveAsWritesTheProjectAsItStands() {
        StartUpSchematic s;
        QTemporaryDir dir;
        // 12 connected as the only upstream duct of hood 10, in a branch box.
        ConnectUpstream(s, 10, 1, "12");
        QCOMPARE(g.UPb1[10], Int{12});
        QCOMPARE(g.UPcoll[10], Int{0});
        // What the connection changed is computed, as every save computes it
        // first: the text a save writes now.
        ComputeWhatTheUserChanged();
        const std::string before = ProjectFileTextASaveWrites();
        const std::string typed = dir.filePath("line").toStdString();
        s.shell.ui.saveFiles = {typed};
        Choose(s.screen, "mnuFileSaveAs");
        QVERIFY(std::filesystem::exists(typed + ".seg"));
        QCOMPARE(g.CurrentFileName, typed + ".seg");
        QCOMPARE(tml::testing::Text(s.screen, "mnuFileSave"), QString::fromStdString("Save " + typed + ".seg"));
        // The links stay as the user made them, and the file holds them.
        QCOMPARE(g.UPb1[10], Int{12});
        QCOMPARE(g.UPcoll[10], Int{0});
        QCOMPARE(QString::fromStdString(tml::testing::ProjectFileDifference(ReadFile(typed + ".seg"), before)), QString());
        // The project just saved is the file written: nothing changed since.
        QVERIFY(!tml::FnProjectChangedSinceNoted());
        s.shell.ui.clear();
        s.shell.ui.openFiles = {typed + ".seg"};
        Choose(s.screen, "mnuFileOpen");
        for (const auto& m : s.shell.ui.messages)
            QVERIFY2(m.prompt.find("Save changes") == std::string::npos, m.prompt.c_str());
        QCOMPARE(g.CurrentFileName, typed + ".seg");
        // Opened again, the file reads as saved.
        QCOMPARE(g.UPb1[10], Int{12});
        QCOMPARE(g.UPcoll[10], Int{0});
        QVERIFY(!tml::FnProjectChangedSinceNoted());
        // A save that fails says so and keeps the name.
        s.shell.ui.clear();
        s.shell.ui.saveFiles = {dir.filePath("no/such/folder/x.seg").toStdString()};
        Choose(s.screen, "mnuFileSaveAs");
        QCOMPARE(g.CurrentFileName, typed + ".seg");
        QVERIFY(!s.shell.ui.messages.empty());
        QVERIFY(s.shell.ui.lastMessage().find("File saved") == std::string::npos);
    }

    // A duct connected as the only upstream duct of another, in a branch
    // box, and the project saved by File > Save and by File > Save As:
    // both write the text a save would have written before the command,
    // the project stays that text (its results too), and it counts as
    // unchanged; so for a project with a file of its own and for the
    // unnamed one (whose Save goes through Save As).
    void saveAndSaveAsWriteWhatTheProjectHeldBeforeTheCommand() {
        struct Road {
            const char* name;
            const char* file;  // "" for the unnamed start-up project
            Int id;
            const char* connected;
        };
        const Road roads[] = {
            {"652 upstream of 30", "calibration/plant_design.seg", 30, "652"},
            {"11 upstream of 10", "calibration/plant_design.seg", 10, "11"},
            {"652 upstream of 30, unnamed", "", 30, "652"},
        };
        for (const Road& road : roads) {
            for (const char* command : {"mnuFileSave", "mnuFileSaveAs"}) {
                const QString trace = QString("%1, %2").arg(road.name, command);
                StartUpSchematic s;
                QTemporaryDir dir;
                if (*road.file != 0) {
                    const std::string copy = dir.filePath("plant.seg").toStdString();
                    std::filesystem::copy_file(std::string(TARMELO_TEST_PROJECTS "/") + road.file, copy);
                    s.shell.ui.openFiles = {copy};
                    Choose(s.screen, "mnuFileOpen");
                    QVERIFY2(g.CurrentFileName == copy, qPrintable(trace));
                }
                ConnectUpstream(s, road.id, 1, road.connected);
                const Int connected = static_cast<Int>(std::stoi(road.connected));
                QVERIFY2(g.UPb1[road.id] == connected && g.UPcoll[road.id] == 0, qPrintable(trace));
                ComputeWhatTheUserChanged();
                const std::string before = ProjectFileTextASaveWrites();
                const std::string target = dir.filePath("saved.seg").toStdString();
                s.shell.ui.clear();
                s.shell.ui.saveFiles = {target};
                Choose(s.screen, command);
                const std::string written = ReadFile(g.CurrentFileName);
                QVERIFY2(!written.empty(), qPrintable(trace));
                QCOMPARE(QString::fromStdString(tml::testing::ProjectFileDifference(written, before)), QString());
                QCOMPARE(QString::fromStdString(tml::testing::ProjectFileDifference(ProjectFileTextASaveWrites(), before)),
                         QString());
                QVERIFY2(g.UPb1[road.id] == connected && g.UPcoll[road.id] == 0, qPrintable(trace));
                QVERIFY2(!tml::FnProjectChangedSinceNoted(), qPrintable(trace));
            }
        }
    }

    // An import chosen on the airflow screen before the schematic was ever
    // opened loads the schematic, hidden, and draws it.
    void anImportForAnotherScreenLoadsTheSchematicHidden() {
        tml::testing::ShellFixture shell;
        tml::testing::BuildStartUpSystem();
        Screen* airflow = tml::testing::ShowAsRunning("frmGetAirflow");
        QVERIFY(!Reg().IsLoaded("frmDrawing"));
        shell.ui.openFiles = {"/nonexistent/measured.txs"};
        Choose(airflow, "mnuFileImport");
        QCOMPARE(shell.ui.openRequests.back().filter, std::string("Tm_Meas Files (*.txs)|*.txs"));
        QVERIFY(Reg().IsLoaded("frmDrawing"));
        auto* schematic = static_cast<SchematicScreen*>(Reg().Find("frmDrawing"));
        QVERIFY(!schematic->isVisible());
        QVERIFY(schematic->canvas()->Item(SchematicScreen::kBox, schematic->ButtonIndexOfId(340)).visible);
        QCOMPARE(FrontName(), std::string("frmGetAirflow"));
    }
};

TARMELO_TEST_MAIN(SchematicEditsTest)
#include "schematic_edits_test.moc"
