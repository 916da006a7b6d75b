// The layout screen: its load, the table of ducts, the ID boxes read as the
// user types them, adding, renumbering, inserting, chopping and excising as a
// user does it through the screen's controls (on the start-up system and on
// a 10-branch system with flexible ducts), the refusals with their messages,
// the air-cleaner box, navigation on the drawing, a timer that never writes
// and the help topics.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include "support/project_file_text.h"
#include "support/test_main.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <set>

#include "engine/generator.h"
#include "engine/layoutedits.h"
#include "engine/plenum.h"
#include "engine/system.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/consistency.h"
#include "model/textutil.h"
#include "model/fragment.h"
#include "model/store.h"
#include "model/tree.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "screens/layout/layout_screen.h"
#include "screens/layout/schematic_fragment.h"
#include "support/box_user.h"
#include "support/file_label.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/store_findings.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::FnSameProjectText;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

LayoutScreen* Open(Int active) {
    g.CurrentId = active;
    g.UnloadScreenOnSwitch = kTrue;
    return qobject_cast<LayoutScreen*>(ShowAsRunning("frmMain"));
}

// The system the program starts with, or one of ten branches each starting
// with a flexible duct.
void StartUpSystem() { testing::BuildStartUpSystem(); }
void TenBranchSystem() {
    testing::BuildStartUpSystem();
    Int ten = 10;
    CreateStraightLineSystem(ten, kTrue, kTrue);
}

// Types into an ID box as the user does, key by key, and leaves it with Enter.
void TypeIntoBox(QLineEdit* box, const QString& text, bool finish = true) {
    if (finish)
        testing::EnterInBox(box, text);
    else
        testing::TypeInBox(box, text);
}

void Click(QPushButton* button) {
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void ClickRow(LayoutScreen* s, int row, bool twice = false) {
    QTableView* view = s->LstBoxBody()->View();
    const QRect cell = view->visualRect(view->model()->index(row + 1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void ClickOnDrawing(LayoutScreen* s, const QString& key, int index) {
    platform::Canvas* c = s->LayoutCanvas();
    QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, c->ViewportPointOf(c->Item(key, index).rect.center()));
}

std::vector<Int> InUse() {
    std::vector<Int> ids;
    for (Int id = 1; id <= 1000; ++id)
        if (g.IdInUse[id]) ids.push_back(id);
    return ids;
}

std::vector<Int> Listed(LayoutScreen* s) {
    std::vector<Int> ids;
    platform::Grid* grid = s->LstBoxBody();
    for (int r = 1; r < grid->Rows(); ++r) ids.push_back(static_cast<Int>(grid->Text(r, 0).toInt()));
    return ids;
}

// The tree is whole: a rebuild changes nothing, every duct reaches the fan
// and is listed by its downstream duct; the table lists exactly the ducts in
// use; the system was numbered and computed.
void ExpectWholeTree(LayoutScreen* s) {
    const auto before = SnapshotStore();
    RebuildIdGraph();
    QVERIFY(g == *before);
    for (Int id : InUse()) {
        if (id == kFanInletId || id == kFanId || id == kFanOutletId) continue;
        const Int down = g.DownId[id];
        QVERIFY2(g.UPb1[down] == id || g.UPcoll[down] == id || g.UPb2[down] == id, qPrintable(QString::number(id)));
        QVERIFY2(FnIsUpstreamOf(id, kFanId) || FnIsUpstreamOf(kFanId, id), qPrintable(QString::number(id)));
        QVERIFY2(g.SequenceNo[id] > 0, qPrintable(QString::number(id)));
    }
    QCOMPARE(Listed(s), InUse());
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void loadMakesTheFanInletActiveAndListsTheDucts() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(0);
        QCOMPARE(s->caption(), std::string("Link ducts and air-cleaners to the fan"));
        QCOMPARE(g.CurrentId, Int{639});
        QCOMPARE(Listed(s), (std::vector<Int>{10, 20, 30, 40, 140, 240, 340, 630, 639, 640, 641}));
        platform::Grid* list = s->LstBoxBody();
        const QStringList header = {"ID", "Type", "UpLeft", "Collin", "DnRt", "Down"};
        for (int c = 0; c < 6; ++c) QCOMPARE(list->Text(0, c), header[c]);
        // 640: collinear 639, down 641.
        const int fan = 10;
        QCOMPARE(list->Text(fan, 0), QString(" 640"));
        QCOMPARE(list->Text(fan, 1), QString("Fan     "));
        QCOMPARE(list->Text(fan, 3), QString(" 639"));
        QCOMPARE(list->Text(fan, 5), QString(" 641"));
        QCOMPARE(s->fraChangeIds()->title(), QString("Current ID: FanInlet  639"));
        QVERIFY(!s->cmdDisconnectIDs()->isVisible());
        QVERIFY(!s->chkAirCleaner()->isVisible());
        QVERIFY(!s->fraDisconnect()->isVisible());
        QCOMPARE(s->lblFileName(0)->text(), QString("tempvent.seg"));
        QVERIFY(QFile::exists(f.folder() + "/TempPrint.txt"));
        QVERIFY(s->Timerx()->isActive());
    }

    // The project's, the diameter list's and the measured data's paths, a
    // line each: whole where it fits, else cut in its middle, never past the
    // label's side; the whole path is the tooltip.
    void theFilesPathsShowWholeOrCutInTheirMiddle() {
        const QString longPath = "/home/plant/ventilation_projects_of_the_north_plant/2026_survey/"
                                 "derivation_plant_hood30_basis_qaltitude_deriving";
        ShellFixture f;
        StartUpSystem();
        g.CurrentFileName = (longPath + ".seg").toStdString();
        g.DiameterListFileName = "plant.dia";
        g.ImportedMeasFileName = (longPath + ".txs").toStdString();
        LayoutScreen* s = Open(639);
        const QStringList shown = {longPath + ".seg", "plant.dia", longPath + ".txs"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s->lblFileName(i)->text(), shown[i]);
            QCOMPARE(s->lblFileName(i)->toolTip(), shown[i]);
            const QString fault = testing::FileLabelFault(s->lblFileName(i), QString(), shown[i], QString());
            QVERIFY2(fault.isEmpty(), qPrintable(shown[i] + ": " + fault));
        }
        QVERIFY(s->lblFileName(0)->ShownLines().join(QString()).contains(QChar(0x2026)));
        QCOMPARE(s->lblFileName(1)->ShownLines(), QStringList{"plant.dia"});
    }

    void loadWithADeviceActiveTicksTheBox() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(630);
        QVERIFY(s->chkAirCleaner()->isChecked());
        QVERIFY(s->chkAirCleaner()->isVisible());
        QCOMPARE(s->LayoutCanvas()->Item("lblLine", kSlotCentre).text, QString("Coll  630"));
    }

    void idBoxesReadAsTheUserTypes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("message");
        // An ID is a whole number: a text that is none names no duct and
        // says so ("12abc" had added 12, "12.5" 12 and "13.5" 14).
        QTest::newRow("comma") << "1,2" << "12" << 12 << "";
        QTest::newRow("letters") << "12abc" << "12abc" << 0
                                 << "\"12abc\" is not a number. Nothing was stored: the layout stays as it was.";
        QTest::newRow("minus") << "-7" << "7" << 7 << "";
        QTest::newRow("half") << "12.5" << "12.5" << 0
                              << "\"12.5\" is no duct ID: an ID is a whole number. Nothing was changed.";
        QTest::newRow("whole") << "13.0" << "13.0" << 13 << "";
        QTest::newRow("above 1001") << "1002" << "0" << 0 << "";
    }
    void idBoxesReadAsTheUserTypes() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, added);
        QFETCH(QString, message);
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(240);
        Click(s->cmdAddIDs());
        QLineEdit* box = s->txtNewID(kSlotUpBranch1);
        QVERIFY(box->isVisibleTo(s));
        QCOMPARE(box->text(), QString());
        TypeIntoBox(box, typed, false);
        QCOMPARE(box->text(), shown);
        QVERIFY(s->EditedFlag());
        QVERIFY(!s->Timerx()->isActive());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(int{g.UPb1[240]}, added);
        if (!message.isEmpty()) QCOMPARE(QString::fromStdString(f.ui.lastMessage()), message);
        QVERIFY(!s->EditedFlag());
        QVERIFY(s->Timerx()->isActive());
        QCOMPARE(g.CurrentId, Int{240});
        ExpectWholeTree(s);
    }

    // A number pasted whole into an ID box (the paste key) is read as every
    // typed number is read, never raising (a power of ten or hundreds of
    // digits had raised error 6 in Val, told as a programmer's error, the
    // text left in the box): a number too large for any value, and text that
    // is no number, are refused in words and nothing is stored; 1E-999 is a
    // number too small for any value, read as 0, which names no duct, as a
    // 0 typed does. The same in both boxes of the add mode and the box of
    // the change mode.
    void idBoxesTakeAPastedNumberInWords_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");  // the box once pasted into
        QTest::addColumn<QString>("told");
        const QString tooLarge = " is too large a number. Nothing was stored: the layout stays as it was.";
        const QString nines40 = "\"" + QString(40, '9') + "...\"";
        QTest::newRow("1e999") << "1e999" << "1e999" << "\"1e999\"" + tooLarge;
        QTest::newRow("-1e999") << "-1e999" << "1e999" << "\"1e999\"" + tooLarge;  // no ID has a sign
        QTest::newRow("309 nines") << QString(309, '9') << QString(309, '9') << nines40 + tooLarge;
        QTest::newRow("400 nines") << QString(400, '9') << QString(400, '9') << nines40 + tooLarge;
        QTest::newRow("1e-999") << "1e-999" << "1e-999" << "";
        QTest::newRow("nan") << "nan" << "nan"
                             << "\"nan\" is not a number. Nothing was stored: the layout stays as it was.";
    }
    void idBoxesTakeAPastedNumberInWords() {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        struct Box {
            const char* mode;
            Int active;
            int slot;
        };
        // A hood end has its three upstream places free; 240 takes another number.
        for (const Box& b : {Box{"add", 10, kSlotUpBranch1}, Box{"add", 10, kSlotCollinear},
                             Box{"change", 240, kSlotCentre}}) {
            ShellFixture f;
            StartUpSystem();
            LayoutScreen* s = Open(b.active);
            Click(std::string(b.mode) == "add" ? s->cmdAddIDs() : s->cmdChangeIDs());
            QLineEdit* box = s->txtNewID(b.slot);
            QVERIFY(box->isVisibleTo(s));
            const std::vector<Int> inUse = InUse();
            const Int links[] = {g.UPb1[b.active], g.UPcoll[b.active], g.UPb2[b.active], g.DownId[b.active]};
            box->setFocus();
            box->selectAll();
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(box->text(), shown);
            QTest::keyClick(box, Qt::Key_Return);
            const QString where = QString("%1 box %2").arg(b.mode).arg(b.slot);
            for (const auto& m : f.ui.messages)
                QVERIFY2(m.prompt.find("ERROR!") == std::string::npos, qPrintable(where));
            QCOMPARE(f.ui.messages.size(), std::size_t(told.isEmpty() ? 0 : 1));
            if (!told.isEmpty()) QCOMPARE(QString::fromStdString(f.ui.lastMessage()), told);
            QCOMPARE(g.CurrentId, b.active);
            QCOMPARE(InUse(), inUse);
            const Int after[] = {g.UPb1[b.active], g.UPcoll[b.active], g.UPb2[b.active], g.DownId[b.active]};
            QVERIFY2(std::equal(std::begin(links), std::end(links), std::begin(after)), qPrintable(where));
            QVERIFY(!s->EditedFlag());
            QVERIFY(s->Timerx()->isActive());
        }
    }

    void addRefusesNumbersInUseAndBeyondTheDucts() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(240);
        Click(s->cmdAddIDs());
        for (const char* n : {"639", "640", "641", "1000", "240", "140"}) {
            TypeIntoBox(s->txtNewID(kSlotUpBranch1), n);
            QCOMPARE(g.UPb1[240], Int{0});
        }
        QVERIFY(f.ui.messages.empty());
        TypeIntoBox(s->txtNewID(kSlotUpBranch1), "1001");
        QCOMPARE(g.UPb1[240], Int{0});
        QCOMPARE(f.ui.messages.size(), std::size_t{1});
        QVERIFY(f.ui.messages[0].prompt.find("1 to 1000") != std::string::npos);
    }

    void renumberMovesTheDuct() {
        ShellFixture f;
        StartUpSystem();
        g.Length[240] = 23;
        LayoutScreen* s = Open(240);
        Click(s->cmdChangeIDs());
        for (int i = 0; i < kFragmentSlots; ++i) QCOMPARE(s->txtNewID(i)->isVisibleTo(s), i == kSlotCentre);
        QCOMPARE(s->txtNewID(kSlotCentre)->text(), QString(" 240"));
        TypeIntoBox(s->txtNewID(kSlotCentre), "17");
        QCOMPARE(g.CurrentId, Int{17});
        QCOMPARE(g.IdInUse[240], kFalse);
        QCOMPARE(g.Length[17], 23.0f);
        QCOMPARE(g.UPcoll[17], Int{140});
        QCOMPARE(g.UPcoll[340], Int{17});
        QCOMPARE(s->txtNewID(kSlotCentre)->text(), QString(" 17"));
        ExpectWholeTree(s);
    }

    void theFanChainKeepsItsNumbers() {
        ShellFixture f;
        StartUpSystem();
        for (Int fixed : {639, 641}) {
            LayoutScreen* s = Open(fixed);
            Click(s->cmdChangeIDs());
            const auto before = SnapshotStore();
            TypeIntoBox(s->txtNewID(kSlotCentre), "17");
            QCOMPARE(g.IdInUse[17], kFalse);
            QCOMPARE(g.CurrentId, fixed);
            QVERIFY(!f.ui.messages.empty());
            QCOMPARE(f.ui.messages.back().prompt, std::string("You can't change the id of the fan or its inlet and outlet ducts"));
            ExpectWholeTree(s);
        }
    }

    void insertOnBothSidesOfTheFan() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(240);
        Click(s->cmdInsertIDs());
        QVERIFY(s->fraInsertId()->isVisible());
        QCOMPARE(s->lblInsert()->text(), QString("input ID upstream of  240"));
        QVERIFY(!s->cmdInsertNow()->isVisible());
        QTest::keyClicks(s->txtInsertId(), "31");
        QCOMPARE(s->cmdInsertNow()->text(), QString("Insert new ID now"));
        Click(s->cmdInsertNow());
        QCOMPARE(g.CurrentId, Int{240});
        QCOMPARE(g.UPcoll[240], Int{31});
        QCOMPARE(g.UPcoll[31], Int{140});
        QCOMPARE(g.UPb2[31], Int{30});
        QVERIFY(!s->fraInsertId()->isVisible());
        ExpectWholeTree(s);

        g.CurrentId = 641;
        s->UpdateLayoutScreen();
        Click(s->cmdInsertIDs());
        QCOMPARE(s->lblInsert()->text(), QString("input ID downstream of  641"));
        QTest::keyClicks(s->txtInsertId(), "700");
        Click(s->cmdInsertNow());
        QCOMPARE(g.UPcoll[1000], Int{700});
        QCOMPARE(g.UPcoll[700], Int{641});
        ExpectWholeTree(s);
    }

    // New ducts take the defaults row's inputs, as generated ducts do,
    // although the edit's recomputation gives them an airflow first.
    void newDuctsTakeTheDefaults() {
        ShellFixture f;
        StartUpSystem();
        g.Length[0] = 12;
        LayoutScreen* s = Open(10);
        const auto expectDefaults = [](Int id) {
            QCOMPARE(g.Ga[id], g.DefaultGauge);
            QCOMPARE(g.Shape[id], Int{1});
            QCOMPARE(g.Length[id], 12.0f);
            QCOMPARE(g.Roughness[id], g.Roughness[0]);
            QCOMPARE(g.Fel[id], g.Fel[0]);
        };
        Click(s->cmdAddIDs());
        TypeIntoBox(s->txtNewID(kSlotCollinear), "5");
        QCOMPARE(g.UPcoll[10], Int{5});
        expectDefaults(5);
        QCOMPARE(g.Qinput[5], g.DefaultMinimumAirflow);

        const std::vector<Int> listed = Listed(s);
        ClickRow(s, static_cast<int>(std::find(listed.begin(), listed.end(), Int{40}) - listed.begin()));
        QCOMPARE(g.CurrentId, Int{40});
        Click(s->cmdInsertIDs());
        QTest::keyClicks(s->txtInsertId(), "145");
        Click(s->cmdInsertNow());
        QCOMPARE(g.UPcoll[40], Int{145});
        expectDefaults(145);
        ExpectWholeTree(s);
    }

    void insertRefusals() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(240);
        Click(s->cmdInsertIDs());
        QTest::keyClicks(s->txtInsertId(), "1001");
        Click(s->cmdInsertNow());
        QCOMPARE(g.IdInUse[1001], kFalse);
        QCOMPARE(f.ui.messages.size(), std::size_t{1});

        // Typing 640 after 64 leaves the button armed with 64.
        Click(s->cmdInsertIDs());
        QTest::keyClicks(s->txtInsertId(), "640");
        Click(s->cmdInsertNow());
        QCOMPARE(g.UPcoll[240], Int{64});
        ExpectWholeTree(s);
    }

    void chopActsOnTheDuctThePanelNames() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(240);
        Click(s->cmdDisconnectIDs());
        QVERIFY(s->fraDisconnect()->isVisible());
        QVERIFY(!s->fraCommands()->isVisible());
        QCOMPARE(s->cmdChop()->text(), QString("Chop  240 && up"));  // shown as "Chop  240 & up"
        QVERIFY(!s->cmdExcise()->isVisible());  // 340 has a branch: no straight transition
        // Another duct becomes active meanwhile; the panel still chops 240.
        ClickRow(s, 6);
        QCOMPARE(g.CurrentId, Int{340});
        Click(s->cmdChop());
        for (Int id : {240, 140, 10, 20, 30}) QCOMPARE(g.IdInUse[id], kFalse);
        QCOMPARE(g.IdInUse[340], kTrue);
        QCOMPARE(g.CurrentId, Int{340});
        QVERIFY(!s->fraDisconnect()->isVisible());
        QVERIFY(s->fraCommands()->isVisible());
        ExpectWholeTree(s);
    }

    // The plenum started at the duct chopped goes with it: neither the
    // layout's refresh after the chop nor the recompute after that finds a
    // plenum naming a duct out of use (the store's check runs around the
    // recompute), and the schematic offers none.
    void choppingThePlenumsStartLetsThePlenumGo() {
        ShellFixture f;
        StartUpSystem();
        // The plenum the schematic's lists store for a start picked at 140.
        g.PlenumStartId = 140;
        ListPlenumMembers(140);
        g.PlenumEndId = FnLastStoredPlenumMember();
        ComputeSystem();
        QVERIFY(PlenumIsStored());
        LayoutScreen* s = Open(140);
        Click(s->cmdDisconnectIDs());
        Click(s->cmdChop());
        QCOMPARE(g.IdInUse[140], kFalse);
        QCOMPARE(g.PlenumStartId, Int{0});
        QCOMPARE(g.PlenumEndId, Int{0});
        QVERIFY(!PlenumIsStored());
        const std::string found = testing::FindingsText(FnStoreInconsistencies());
        QVERIFY2(found.empty(), found.c_str());
        ExpectWholeTree(s);
    }

    // A project opened over the one shown takes none of its editing state:
    // the disconnect panel opened for a duct of the one before closes, no
    // mode stays on, and the table lists the ducts of the project opened.
    void openForgetsTheEditUnderWay() {
        ShellFixture f;
        QTemporaryDir dir;
        const std::string ten = dir.filePath("ten.seg").toStdString();
        TenBranchSystem();
        QVERIFY(OpenOrSaveFile(kTrue, ten, ".SEG"));
        StartUpSystem();
        LayoutScreen* s = Open(240);
        Click(s->cmdAddIDs());
        QVERIFY(s->AddMode());
        Click(s->cmdDisconnectIDs());
        QVERIFY(s->fraDisconnect()->isVisible());

        f.ui.openFiles = {ten};
        Choose(s, "mnuFileOpen");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(g.CurrentFileName, ten);
        QVERIFY(!s->fraDisconnect()->isVisible());
        QVERIFY(s->fraCommands()->isVisible());
        QVERIFY(!s->AddMode() && !s->ChangeMode() && !s->InsertMode());
        QVERIFY(g.IdInUse[g.CurrentId]);
        QCOMPARE(Listed(s), InUse());
        QCOMPARE(s->lblFileName(0)->text(), QString::fromStdString(ten));
    }

    void editsOnATenBranchSystem() {
        ShellFixture f;
        TenBranchSystem();
        // The flexible duct 9 at the first hood, made smaller than the
        // branch's duct 10 it continues into: a transition.
        const Int flex = 9, branch = 10;
        g.Dia[flex] = 6;
        g.FixedSize[flex] = kTrue;
        ComputeSystem();
        QVERIFY(FnCanExcise(flex));
        LayoutScreen* s = Open(flex);
        Click(s->cmdDisconnectIDs());
        QCOMPARE(s->cmdExcise()->text(), QString::fromStdString("Excise just " + Str(int{flex})));
        Click(s->cmdExcise());
        QCOMPARE(g.IdInUse[flex], kFalse);
        QCOMPARE(g.CurrentId, branch);
        QVERIFY(FnIsBranchEntry(branch));
        ExpectWholeTree(s);

        // A new hood on the branch, then a duct inserted above it, then the
        // branch chopped.
        Click(s->cmdAddIDs());
        TypeIntoBox(s->txtNewID(kSlotCollinear), "900");
        QCOMPARE(g.UPcoll[branch], Int{900});
        ExpectWholeTree(s);
        Click(s->cmdInsertIDs());
        QTest::keyClicks(s->txtInsertId(), "901");
        Click(s->cmdInsertNow());
        QCOMPARE(g.UPcoll[branch], Int{901});
        QCOMPARE(g.UPcoll[901], Int{900});
        ExpectWholeTree(s);
        const Int down = g.DownId[branch];
        Click(s->cmdDisconnectIDs());
        Click(s->cmdChop());
        for (Int id : {branch, Int{900}, Int{901}}) QCOMPARE(g.IdInUse[id], kFalse);
        QCOMPARE(g.CurrentId, down);
        ExpectWholeTree(s);
    }

    void airCleanerBox() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(340);
        QVERIFY(!s->chkAirCleaner()->isChecked());
        QTest::mouseClick(s->chkAirCleaner(), Qt::LeftButton);
        QCOMPARE(g.DuctType[340], kTypeCollector);
        QVERIFY(g.AirCleanerNo[340] >= 1);
        QCOMPARE(s->LayoutCanvas()->Item("lblLine", kSlotCentre).text, QString("Coll  340"));
        QTest::mouseClick(s->chkAirCleaner(), Qt::LeftButton);
        QCOMPARE(g.AirCleanerNo[340], Int{0});
        QVERIFY(!s->chkAirCleaner()->isChecked());
    }

    // A device shown on the layout takes no length, roughness or elbow
    // coefficient from the fill of what it lacks: a device's loss is its own
    // law, and the file would keep them until the next open took them away.
    void aDeviceShownTakesNoWallOrElbows() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(630);
        QVERIFY(s->chkAirCleaner()->isChecked());
        testing::Tick(s->Timerx());
        QCOMPARE(g.Length[630], 0.0f);
        QCOMPARE(g.Roughness[630], 0.0f);
        QCOMPARE(g.Fel[630], 0.0f);
        QVERIFY(g.Roughness[340] > 0);  // its inlet, a duct, has its own
    }

    // Chop of a device's inlet on the screen leaves the device with nothing
    // upstream: a hood end, which takes in room air, so no device any more;
    // saved and opened again through the screen's File menu, the project
    // is the one saved.
    void choppingADevicesInletLeavesAHoodEndThatReopensAsItself() {
        ShellFixture f;
        QTemporaryDir dir;
        StartUpSystem();
        LayoutScreen* s = Open(340);
        Click(s->cmdDisconnectIDs());
        Click(s->cmdChop());
        QCOMPARE(g.CurrentId, Int{630});
        QCOMPARE(g.AirCleanerNo[630], Int{0});
        QCOMPARE(g.NumberOfAirCleaners, Int{0});
        QVERIFY(!s->chkAirCleaner()->isVisible());
        QVERIFY(g.Qdry[630] > 0);  // a hood draws air; a device fed by nothing carried none
        ExpectWholeTree(s);

        const std::string path = dir.filePath("chopped.seg").toStdString();
        f.ui.saveFiles = {path};
        Choose(s, "mnuFileSaveAs");
        const ProjectFileWritten saved = ProjectFileItems();
        f.ui.openFiles = {path};
        Choose(s, "mnuFileOpen");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(g.CurrentFileName, path);
        QVERIFY(FnSameProjectText(ProjectFileItems(), saved));
        QCOMPARE(g.AirCleanerNo[630], Int{0});
        QVERIFY(!s->chkAirCleaner()->isVisible());
    }

    void navigationOnTheDrawing() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(641);
        ClickOnDrawing(s, "cmdDirection", kDirectionLeft);
        QCOMPARE(g.CurrentId, Int{640});  // the layout screen lands on the fan
        QCOMPARE(s->fraChangeIds()->title(), QString("Current ID: Fan  640"));
        g.CurrentId = 639;
        s->UpdateLayoutScreen();
        ClickOnDrawing(s, "lblLine", kSlotDown);
        QCOMPARE(g.CurrentId, Int{640});
        // The second cross moves alike.
        platform::Canvas* c2 = s->SecondCanvas();
        QTest::mouseClick(c2->viewport(), Qt::LeftButton, {},
                          c2->ViewportPointOf(c2->Item("cmdDirection", 4 + kDirectionLeft).rect.center()));
        QCOMPARE(g.CurrentId, Int{639});
        // A row of the table makes its duct active.
        ClickRow(s, 4);
        QCOMPARE(g.CurrentId, Int{140});
        QCOMPARE(s->LayoutCanvas()->Item("lblLine", kSlotCentre).text, QString(" 140"));
    }

    // A click beside the rows keeps the active duct and still brings the
    // screen up to date (here: a project file named meanwhile).
    void aClickBesideTheRowsRefreshes() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(140);
        QTableView* view = s->LstBoxBody()->View();
        s->LstBoxBody()->resize(s->LstBoxBody()->width(), 2000);
        const QRect last = view->visualRect(view->model()->index(view->model()->rowCount() - 1, 0));
        const QPoint below(last.center().x(), last.bottom() + 20);
        QVERIFY(view->viewport()->rect().contains(below));
        QVERIFY(!view->indexAt(below).isValid());
        g.CurrentFileName = "other.seg";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(g.CurrentId, Int{140});
        QCOMPARE(s->lblFileName(0)->text(), QString("other.seg"));
        // A click on a row still makes its duct active.
        ClickRow(s, 0);
        QCOMPARE(g.CurrentId, Int{10});
    }

    void doubleClickOpensTheDuctsInputScreen() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(140);
        ClickRow(s, 9, true);  // 640
        QCOMPARE(FrontName(), std::string("frmFan"));
        QCOMPARE(f.ui.beeps, 1);
    }

    void timerOnlyRedraws() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(140);
        for (Int active : {0, 640, 630, 20}) {
            g.CurrentId = active;
            g.Length[active] = 0;
            const auto before = SnapshotStore();
            testing::Tick(s->Timerx());
            QVERIFY2(g == *before, qPrintable(QString::number(active)));
        }
    }

    void removeValuesMenu() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(140);
        g.FixedSize[140] = kTrue;
        g.Fmisc[240] = 0.5f;
        Choose(s, "mnuRemoveValues(1)");
        QCOMPARE(g.FixedSize[140], Flag{0});
        QCOMPARE(g.Fmisc[240], 0.5f);
        Choose(s, "mnuRemoveValues(3)");
        QCOMPARE(g.Fmisc[240], 0.0f);
    }

    void helpTopics() {
        ShellFixture f;
        StartUpSystem();
        LayoutScreen* s = Open(140);
        const QStringList titles = {"Purpose of the layout screen",
                                    "Commands and controls",
                                    "Linking ducts together to build a system",
                                    "Adding air-cleaning devices to the system",
                                    "Disconnecting Ids",
                                    "Note: You can't change the id of the fan or its inlet and outlet ducts",
                                    "Note: inputing info on elbows, airflows, etc"};
        for (int i = 0; i < titles.size(); ++i) QCOMPARE(testing::Text(s, "mnuHelpStuff(" + std::to_string(i) + ")"), titles[i]);
        Choose(s, "mnuHelpStuff(6)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpText[6], std::string("To input information about elbows, airflows, etc., select from the 'components' menu."));
    }
};

TARMELO_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
