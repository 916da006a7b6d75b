// The schematic screen: the whole system drawn on the canvas with the
// geometry worked out by hand, the box texts of the display choices, the
// label of shown values, zoom and pan through their controls, a click on a
// duct box, the jump to an ID, the largest generated system, printing, the
// help topics and the load's rules.
#include <QComboBox>
#include "support/test_main.h"
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QtTest>
#include <map>
#include <utility>
#include <vector>

#include "engine/display.h"
#include "engine/generator.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "platform/canvas.h"
#include "platform/twips.h"
#include "platform/grid.h"
#include "platform/print_job.h"
#include "screens/hoods/airflow_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "shell/registry.h"
#include "support/controls.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/popup_menu.h"
#include "support/project_kinds.h"
#include "support/schematic_fixture.h"

using namespace tml;
using tml::platform::Canvas;
using tml::platform::ColourFromBgr;
using tml::testing::BuildStartUpSystem;
using tml::testing::Choose;
using tml::testing::FlushUnloads;
using tml::testing::FrontName;
using tml::testing::PickFromPopUp;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::StartUpSchematic;

namespace {

using S = SchematicScreen;

const QColor kGrey = ColourFromBgr(0xC0C0C0);
const QColor kOrange = ColourFromBgr(0x80C0FF);
const QColor kDeviceBlue = ColourFromBgr(0xFFC0C0);

}  // namespace

class SchematicTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowHasItsDesignedSize() {
        ShellFixture f;
        BuildStartUpSystem();
        auto* screen = static_cast<SchematicScreen*>(ShowAsRunning("frmDrawing"));
        // As designed, or as wide as its menu bar needs where that is wider.
        QCOMPARE(screen->OuterWidthTwips(),
                 std::max(12000, tml::platform::PixelsToTwipsX(screen->MenuBarWidth(), screen)));
        QCOMPARE(screen->OuterHeightTwips(), 9000);
        QCOMPARE(screen->windowTitle(), QString("Schematic (Show Info)"));
    }


    // Every duct of the start-up system at the place its layout gives
    // (unit 200 twips, x0 11900, y0 4500): the main runs left from the
    // root, the hood branches hang down as second branches.
    void theStartUpSystemDrawsWithItsGeometry() {
        StartUpSchematic s;
        struct Line { Int id; double x1, y1, x2, y2; QColor colour; };
        const QColor black(Qt::black), green = ColourFromBgr(0x00FF00), blue = ColourFromBgr(0xFF0000);
        const Line lines[] = {
            {641, 10700, 4500, 9500, 4500, black},  // -6 .. -12 units
            {640, 9500, 4500, 8300, 4500, black},
            {639, 8300, 4500, 7100, 4500, blue},    // the active duct's line
            {630, 7100, 4500, 5900, 4500, black},
            {340, 5900, 4500, 4700, 4500, black},
            {40, 4700, 4500, 4700, 5100, green},    // down 3 units: 0.45 x 6 + 0.5
            {240, 4700, 4500, 3500, 4500, black},
            {30, 3500, 4500, 3500, 5100, green},
            {140, 3500, 4500, 2300, 4500, black},
            {20, 2300, 4500, 2300, 5100, green},
            {10, 2300, 4500, 1100, 4500, black},
        };
        for (const Line& l : lines) {
            const auto line = s.LineOf(l.id);
            QVERIFY2(line.visible, std::to_string(l.id).c_str());
            QCOMPARE(line.line, QLineF(l.x1, l.y1, l.x2, l.y2));
            QCOMPARE(line.penColour, l.colour);
            // Start circle: radius 40 at zoom 50, centred on the start point.
            QCOMPARE(s.CircleOf(l.id).rect, QRectF(l.x1 - 40, l.y1 - 40, 80, 80));
            QVERIFY(s.CircleOf(l.id).visible);
        }
        // Line widths: sqrt of the size factor at scale 1, held within 1..5.
        for (Int id : {10, 340, 641}) {
            const double factor = std::pow(g.Dia[id] / 4.0, 0.75) + 1;
            QCOMPARE(s.LineOf(id).penWidth, std::clamp(std::round(std::sqrt(factor)), 1.0, 5.0));
        }

        // Boxes 250 high centred on their line, as wide as their caption asks.
        struct Box { Int id; double cx, cy; QColor back; };
        const Box boxes[] = {
            {641, 10100, 4500, kOrange}, {639, 7700, 4500, kOrange}, {340, 5300, 4500, kOrange},
            {240, 4100, 4500, kOrange},  {140, 2900, 4500, kOrange}, {10, 1700, 4500, kGrey},
            {40, 4700, 4800, kGrey},     {30, 3500, 4800, kGrey},    {20, 2300, 4800, kGrey},
        };
        for (const Box& b : boxes) {
            const auto box = s.BoxOf(b.id);
            const double w = s.BoxWidth(b.id, static_cast<int>(QString::number(b.id).size()));
            QCOMPARE(box.rect, QRectF(b.cx - w / 2, b.cy - 125, w, 250));
            QCOMPARE(box.text, QString::number(b.id));
            QCOMPARE(box.fillColour, b.back);
            QVERIFY(box.visible);
            QVERIFY(box.clickable);
        }
        QCOMPARE(s.BoxOf(340).toolTip, QString::fromStdString(FnDuctTypeLabel(340, true)));
        // A hood at every open branch end: 1.5 d by d centred on the end.
        QCOMPARE(s.canvas->Item(S::kHood, s.Box(40)).rect, QRectF(4640, 5060, 120, 80));
        QVERIFY(!s.canvas->Item(S::kHood, s.Box(340)).exists());
        // The device: 800 by 800 whatever its caption.
        QCOMPARE(s.BoxOf(630).rect, QRectF(6100, 4100, 800, 800));
        QCOMPARE(s.BoxOf(630).fillColour, kDeviceBlue);
        // The fan: no box, a circle of 3 d with its outlet and inlet.
        QVERIFY(!s.BoxOf(640).visible);
        QCOMPARE(s.canvas->Item(S::kFan, 0).rect, QRectF(8780, 4380, 240, 240));
        QCOMPARE(s.canvas->Item(S::kFan, 1).rect, QRectF(8900, 4380, 400, 104));
        QCOMPARE(s.canvas->Item(S::kFan, 2).rect, QRectF(8500, 4448, 400, 104));
        // The active duct 639 framed 40 twips outside its box.
        const QRectF active = s.BoxOf(639).rect;
        QCOMPARE(s.canvas->Item(S::kActiveFrame, 0).rect, active.adjusted(-40, -40, 40, 40));
        QVERIFY(s.canvas->Item(S::kActiveFrame, 0).visible);

        // Boxes by increasing ID, both ways.
        const Int order[] = {10, 20, 30, 40, 140, 240, 340, 630, 639, 640, 641};
        for (int k = 1; k <= 11; ++k) {
            QCOMPARE(g.IdsInUseList[k], order[k - 1]);
            QCOMPARE(s.screen->ButtonIndexOfId(order[k - 1]), k);
        }
    }

    // The box texts of a value choice, with and without the ID.
    void boxTextsFollowTheDisplayChoice() {
        StartUpSchematic s;
        Choose(s.screen, "mnuShowDim(0)");  // Diameter
        QCOMPARE(g.SchematicDisplayCode, Int{30});
        QCOMPARE(s.screen->IdLabelMode(), 2);
        for (Int id : {10, 340, 641}) {
            const QString value = QString::fromStdString(FnDisplayValueText(id, 30, kFalse));
            QCOMPARE(s.BoxOf(id).text, value);
            QCOMPARE(s.BoxOf(id).rect.width(), s.BoxWidth(id, static_cast<int>(value.size())));
        }
        Choose(s.screen, "mnuShowQ(3)");  // Q-final
        Choose(s.screen, "mnuIDsWith(1)");
        QCOMPARE(g.SchematicDisplayCode, Int{13});
        const QString text = "340/" + QString::fromStdString(FnDisplayValueText(340, 13, kFalse));
        QCOMPARE(s.BoxOf(340).text, text);
        QCOMPARE(s.BoxOf(340).rect.width(), s.BoxWidth(340, static_cast<int>(text.size())));
        Choose(s.screen, "mnuIDsWith(0)");
        QCOMPARE(s.BoxOf(340).text, QString("340"));
        QCOMPARE(g.SchematicDisplayCode, Int{13});  // kept for the next value choice
    }

    // "Q input value" of the ShowValuesOnSchematic menu, picked from the
    // menu bar as a user picks it, shows each hood's airflow on the basis its
    // label reads ("Q input basis"). The plant saved while factors are
    // derived: hood 30 was read without a velocity and keeps 800 cfm of dry
    // air, hood 40 (not read) 1000 cfm, both labelled "dry air at NTP":
    // their boxes read 800.0 and 1,000 (6 wide), not the actual 959.0 and
    // 1,197 the derivation left in their input; in S.I. 0.378 and 0.472
    // m3/s. Hood 10, read with a velocity, shows the airflow it gives.
    void theInputAirflowIsTheOneOnTheBasisShown() {
        ShellFixture f;
        ShowAsRunning("frmDrawing");
        f.ui.openFiles = {TARMELO_TEST_PROJECTS "/calibration/derivation_plant.seg"};
        testing::ChooseFromMenuBar(Reg().Find("frmDrawing"), {"mnuFile", "mnuFileOpen"});
        QCoreApplication::sendPostedEvents();
        QVERIFY(g.ComputeFcorrNow != 0);
        auto* s = qobject_cast<SchematicScreen*>(Reg().Find("frmDrawing"));
        QVERIFY(s && s->isVisible());
        const auto box = [s](Int id) { return s->canvas()->Item(S::kBox, s->ButtonIndexOfId(id)).text.trimmed(); };
        const auto pick = [s](const char* item) {
            testing::ChooseFromMenuBar(s, {"mnuShowInfo", "mnuTargetValues", item});
        };
        pick("mnuShowQ(6)");  // Q input basis
        QCOMPARE(box(30), QString("dry air at NTP"));
        QCOMPARE(box(40), QString("dry air at NTP"));
        QCOMPARE(box(10), QString("measured velocity"));
        pick("mnuShowQ(5)");  // Q input value
        QCOMPARE(s->canvas()->Item(S::kShownValueLabel, 0).text, QString("Q input value"));
        QCOMPARE(box(30), QString("800.0"));
        QCOMPARE(box(40), QString("1,000"));
        // Hood 10's velocity read (4000 fpm over 0.349 ft2) gives 1396.3 cfm.
        QCOMPARE(box(10), QString("1,396"));
        // The other ducts are given no input airflow.
        QCOMPARE(box(140), QString("0"));

        testing::ChooseFromMenuBar(s, {"mnuUnits", "mnuUnitChoices(1)"});
        QCOMPARE(g.SIUnits, kTrue);
        QCOMPARE(box(30), QString("0.378"));
        QCOMPARE(box(40), QString("0.472"));
        // With TARMELO_SCREENSHOTS naming a folder, a picture of the
        // schematic as it shows them, to look at.
        if (const QString folder = qEnvironmentVariable("TARMELO_SCREENSHOTS"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            QCoreApplication::processEvents();
            s->grab().save(folder + "/frmDrawing-q-input-value.png");
        }
    }

    // Every kind of project, and the plants saved while deriving and in
    // S.I., each opened on the schematic (File > Open) after the one before
    // was shown: under "Q input value" and "Q input basis" a hood's box shows
    // what the airflow screen's table shows beside that hood (the same
    // width), the table reached through the schematic's Components menu.
    void theInputAirflowIsTheAirflowScreensOnEveryKind() {
        ShellFixture f;
        std::vector<std::pair<QString, std::string>> files;
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            files.emplace_back(k.name, testing::SaveProjectKind(k, f.folder().toStdString()));
        files.emplace_back("the plant saved while deriving", TARMELO_TEST_PROJECTS "/calibration/derivation_plant.seg");
        files.emplace_back("the S.I. plant", TARMELO_TEST_PROJECTS "/calibration/plant_si.seg");
        constexpr int kAirflowQinput = 2, kAirflowBasis = 3;
        std::size_t hoods = 0;
        ShowAsRunning("frmDrawing");
        for (const auto& [kind, path] : files) {
            f.ui.openFiles = {path};
            testing::ChooseFromMenuBar(Reg().Find("frmDrawing"), {"mnuFile", "mnuFileOpen"});
            QCoreApplication::sendPostedEvents();
            QVERIFY2(g.CurrentFileName == path, qPrintable(kind));
            auto* s = qobject_cast<SchematicScreen*>(Reg().Find("frmDrawing"));
            QVERIFY2(s && s->isVisible(), qPrintable(kind));
            std::map<Int, QString> value, basis;
            for (const auto& [item, shown] : {std::pair{"mnuShowQ(5)", &value}, std::pair{"mnuShowQ(6)", &basis}}) {
                testing::ChooseFromMenuBar(s, {"mnuShowInfo", "mnuTargetValues", item});
                for (Int id = 1; id <= kMaxDuctId; ++id)
                    if (g.IdInUse[id] && FnIsBranchEntry(id))
                        (*shown)[id] = s->canvas()->Item(S::kBox, s->ButtonIndexOfId(id)).text.trimmed();
            }
            QVERIFY2(!value.empty(), qPrintable(kind));
            hoods += value.size();

            testing::ChooseFromMenuBarByCaption(s, {"Components", "Airflow & psychrometrics"});
            QCOMPARE(FrontName(), std::string("frmGetAirflow"));
            const platform::Grid* table = qobject_cast<AirflowScreen*>(Reg().Find("frmGetAirflow"))->vsGridTable();
            for (const auto& [id, text] : value) {
                const int row = testing::RowOfId(table, id);
                const QString where = kind + QString(", hood %1").arg(id);
                QVERIFY2(row > 0, qPrintable(where));
                QCOMPARE(text + " / " + where, table->Text(row, kAirflowQinput).trimmed() + " / " + where);
                QCOMPARE(basis[id] + " / " + where, table->Text(row, kAirflowBasis).trimmed() + " / " + where);
            }
            testing::GoToScreen("frmDrawing");
            QCOMPARE(FrontName(), std::string("frmDrawing"));
        }
        QVERIFY(hoods > 3 * files.size());  // four hoods to most
    }

    // The Units menu switches the system (either item, each time) and the
    // drawing follows at once: the box texts in the new unit, the band's
    // boxes, the title and the check marks name the system now active. The
    // stored sizes stay as they were.
    void aUnitsSwitchDrawsTheSchematicInTheNewUnits() {
        StartUpSchematic s;
        using testing::ChooseFromMenuBar;
        ChooseFromMenuBar(s.screen, {"mnuShowInfo", "mnuDimensions", "mnuShowDim(0)"});  // Diameter
        // 7, 16 and 18 in. are 177.8, 406.4 and 457.2 mm, written whole in a
        // field of five.
        struct Case { Int id; const char* inches; const char* millimetres; };
        const Case cases[] = {{10, "7.0", "178"}, {340, "16.0", "406"}, {639, "18.0", "457"}};
        for (const Case& c : cases) QCOMPARE(s.BoxOf(c.id).text.trimmed(), QString(c.inches));
        QCOMPARE(testing::Text(s.screen, "mnuUnits"), QString("In-lb"));

        for (int pass = 0; pass < 2; ++pass) {
            // Pass 0 chooses S.I.; pass 1 chooses inch-pound again.
            const bool si = pass == 0;
            ChooseFromMenuBar(s.screen, {"mnuUnits", si ? "mnuUnitChoices(1)" : "mnuUnitChoices(0)"});
            QCOMPARE(g.SIUnits, si ? kTrue : kFalse);
            for (const Case& c : cases) {
                const QString text = s.BoxOf(c.id).text;
                QCOMPARE(text.trimmed(), QString(si ? c.millimetres : c.inches));
                QCOMPARE(s.BoxOf(c.id).rect.width(), s.BoxWidth(c.id, static_cast<int>(text.size())));
            }
            QCOMPARE(testing::Text(s.screen, "mnuUnits"), QString(si ? "S.I." : "In-lb"));
            QCOMPARE(s.Item("mnuUnitChoices(0)")->isChecked(), !si);
            QCOMPARE(s.Item("mnuUnitChoices(1)")->isChecked(), si);
            // The band shows the active duct (639) in the same unit.
            QCOMPARE(s.screen->txtinput(0)->text().trimmed(), QString(si ? "457" : "18.0"));
            QCOMPARE(g.Dia[10], Single{7});
            QCOMPARE(g.Dia[639], Single{18});
        }
    }

    // The label of shown values is 150 twips a character (at least 900),
    // centred on x = 3350.
    void theShownValueLabelIsCentred() {
        StartUpSchematic s;
        QCOMPARE(s.canvas->Item(S::kShownValueLabel, 0).text, QString("IDs"));
        QCOMPARE(s.canvas->Item(S::kShownValueLabel, 0).rect.left(), 2900.0);
        QCOMPARE(s.canvas->Item(S::kShownValueLabel, 0).rect.width(), 900.0);
        Choose(s.screen, "mnuSPchoices(0)");  // "SPrequired": 10 characters
        const auto label = s.canvas->Item(S::kShownValueLabel, 0);
        QCOMPARE(label.text, QString("SPrequired"));
        QCOMPARE(label.rect.width(), 1570.0);
        QCOMPARE(label.rect.left(), 2565.0);
        QCOMPARE(g.SchematicDisplayCode, Int{60});
    }

    // The zoom bar gives zoom 20 to 170; a layout unit is 200 x 50 / zoom twips.
    void zoomFollowsTheBar() {
        StartUpSchematic s;
        QCOMPARE(s.screen->VScrollZoom()->value(), 30);  // the load's zoom 50
        s.screen->VScrollZoom()->setValue(0);
        QCOMPARE(g.SchematicZoom, 20.0f);
        QCOMPARE(s.LineOf(340).line.length(), 6 * 500.0);
        s.screen->VScrollZoom()->setValue(150);
        QCOMPARE(g.SchematicZoom, 170.0f);
        s.screen->VScrollZoom()->setValue(80);
        QCOMPARE(g.SchematicZoom, 100.0f);
        QCOMPARE(s.LineOf(340).line.length(), 6 * 100.0);
    }

    // Every redraw replaces the scene's items: after zooms, pans and a new
    // system the scene holds one item per thing drawn, no copies of the
    // drawing before (ghost boxes and lines had piled up beside the new
    // drawing after a zoom).
    void aRedrawReplacesTheDrawing() {
        StartUpSchematic s;
        QGraphicsScene* scene = s.canvas->scene();
        const auto shown = [scene] {
            int n = 0;
            for (QGraphicsItem* item : scene->items())
                if (item->isVisible()) ++n;
            return n;
        };
        const int drawn = shown();
        const int items = static_cast<int>(scene->items().size());
        for (int value : {0, 150, 80, 30}) {
            s.screen->VScrollZoom()->setValue(value);
            QCOMPARE(static_cast<int>(scene->items().size()), items);
        }
        for (int button : {0, 1, 2, 3, 3, 2}) s.screen->cmdDirection(button)->click();
        QCOMPARE(static_cast<int>(scene->items().size()), items);
        QCOMPARE(shown(), drawn);
        // A new system of two branches: its drawing alone, as a screen
        // opened on it draws it.
        s.shell.ui.answers = {vbYes, vbYes};
        Choose(s.screen, "mnuNoWithoutFlex(2)");
        QVERIFY(!g.IdInUse[30]);
        const int newDrawn = shown();
        ScreenRegistry::instance().UnloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* fresh = static_cast<SchematicScreen*>(ShowAsRunning("frmDrawing"));
        fresh->ResizeTwips(12000, 9000);
        fresh->DrawTheSchematic();
        int freshDrawn = 0;
        for (QGraphicsItem* item : fresh->canvas()->scene()->items())
            if (item->isVisible()) ++freshDrawn;
        QCOMPARE(newDrawn, freshDrawn);
    }

    // A new straight-line system is shown whole without a pan (it had been
    // drawn at zoom 20, its branches off the canvas); one too long for the
    // window of 12000 twips at zoom 110 (beyond some 14 branches), where the
    // boxes of its main would run into one another, shows its fan end at 50.
    void aNewSystemIsShownWhole() {
        for (int branches : {10, 20, 220}) {
            StartUpSchematic s;
            s.shell.ui.answers = {vbYes, vbYes};
            if (branches <= 10) {
                Choose(s.screen, "mnuNoWithoutFlex(" + std::to_string(branches) + ")");
            } else {
                Choose(s.screen, "mnuNoWithoutFlex(11)");
                s.screen->HScrollNoBranches()->setValue(branches);
                QTest::mouseClick(s.screen->cmdDoIt(0), Qt::LeftButton);
            }
            const QRectF shown = s.canvas->ShownTwips();
            const double bandTop = s.canvas->Item(S::kBandBox, 0).rect.top();
            int outside = 0, drawn = 0;
            for (Int id = 1; id < 1000; ++id) {
                if (!g.IdInUse[id]) continue;
                const auto box = s.BoxOf(id);
                if (!box.exists() || id == 640) continue;
                ++drawn;
                if (box.rect.left() < shown.left() || box.rect.right() > shown.right() || box.rect.top() < shown.top() ||
                    box.rect.bottom() > bandTop)
                    ++outside;
            }
            QVERIFY(drawn > branches);
            if (branches <= 10) QVERIFY2(outside == 0, qPrintable(QString("%1 of %2 boxes off the canvas").arg(outside).arg(drawn)));
            // The fan end is on the canvas whatever the size.
            for (Int id : {639, 641}) QVERIFY(shown.contains(s.BoxOf(id).rect));
            QVERIFY(g.SchematicZoom >= 50 && g.SchematicZoom <= 110);
            if (branches > 10) QCOMPARE(g.SchematicZoom, 50.0f);
            QCOMPARE(s.screen->VScrollZoom()->value(), static_cast<int>(g.SchematicZoom) - 20);
        }
    }

    // A project opened, or begun anew, is shown whole without a pan, whatever
    // zoom the project before was shown at (the drawing had kept the zoom
    // and pan of the one before: after File > New its branches lay partly
    // off the canvas).
    void anOpenedOrNewProjectIsShownWhole() {
        StartUpSchematic s;
        QTemporaryDir dir;
        const std::string eight = dir.filePath("eight.seg").toStdString();
        const Store startUp = g;
        Int branches = 8;
        CreateStraightLineSystem(branches, 0, kTrue);
        QVERIFY(OpenOrSaveFile(kTrue, eight, ".SEG"));
        g = startUp;
        s.screen->DrawTheSchematic();
        const auto boxesOutside = [&s] {
            const QRectF shown = s.canvas->ShownTwips();
            const double bandTop = s.canvas->Item(S::kBandBox, 0).rect.top();
            int outside = 0;
            for (Int id = 1; id < 1000; ++id) {
                if (!g.IdInUse[id] || id == 640 || !s.BoxOf(id).exists()) continue;
                const QRectF box = s.BoxOf(id).rect;
                if (box.left() < shown.left() || box.right() > shown.right() || box.top() < shown.top() ||
                    box.bottom() > bandTop)
                    ++outside;
            }
            return outside;
        };
        for (const char* item : {"mnuFileOpen", "mnuFileNew"}) {
            // The project before at the largest zoom, panned off its fan end.
            s.screen->VScrollZoom()->setValue(0);
            for (int k = 0; k < 6; ++k) s.screen->cmdDirection(3)->click();
            s.shell.ui.openFiles = {eight};
            s.shell.ui.answers = {vbNo, vbNo, vbNo};
            Choose(s.screen, item);
            QCoreApplication::sendPostedEvents();
            if (std::string(item) == "mnuFileOpen") QCOMPARE(g.CurrentFileName, eight);
            QVERIFY2(boxesOutside() == 0, item);
            QVERIFY(g.SchematicZoom >= 50);
        }
    }

    // The pan buttons step the picture 200 twips a unit and stop at the limits.
    void panButtonsMoveThePicture() {
        StartUpSchematic s;
        const double x = s.LineOf(340).line.x1();
        s.screen->cmdDirection(3)->click();  // right: 2 units
        QCOMPARE(g.SchematicPanX, 2.0f);
        QCOMPARE(s.LineOf(340).line.x1(), x + 400);
        for (int i = 0; i < 226; ++i) s.screen->cmdDirection(0)->click();  // up
        QCOMPARE(g.SchematicPanY, -225.0f);
        QCOMPARE(s.LineOf(340).line.y1(), 4500.0 - 225 * 200);
    }

    // A click on a duct box, found by the canvas's hit-test, makes its duct
    // the active ID and refreshes: highlight and table ID follow.
    void clickingABoxMakesItsDuctActive() {
        StartUpSchematic s;
        g.DamperCoefficient[340] = 1.5f;  // a damper set by hand
        const QRectF box = s.BoxOf(340).rect;
        const auto popUp = PickFromPopUp(
            [&] {
                QTest::mouseClick(s.canvas->viewport(), Qt::LeftButton, {}, s.canvas->ViewportPointOf(box.center()));
            },
            {});  // the menu "Duct stuff" comes up; Escape closes it
        QVERIFY(popUp.shown);
        QCOMPARE(g.CurrentId, Int{340});
        QCOMPARE(s.screen->ActiveButtonIndex(), s.Box(340));
        QCOMPARE(s.screen->SelectedId(), Int{340});
        QCOMPARE(s.canvas->Item(S::kActiveFrame, 0).rect, s.BoxOf(340).rect.adjusted(-40, -40, 40, 40));
        QCOMPARE(s.LineOf(340).penColour, ColourFromBgr(0xFF0000));
        QCOMPARE(s.LineOf(639).penColour, QColor(Qt::black));  // the old active line regained its colour
        QCOMPARE(s.screen->lblId(1)->text(), QString(" 340"));
        // The refresh asks for the junction's imbalance and keeps the damper.
        QCOMPARE(g.DamperCoefficient[340], 1.5f);
    }

    // The ID list holds every ID in use once, in order; choosing one jumps to it.
    void theIdListJumpsToAnId() {
        StartUpSchematic s;
        QComboBox* ids = s.screen->cboIDs();
        s.screen->cmdRefresh()->click();
        QStringList listed;
        for (int i = 0; i < ids->count(); ++i) listed << ids->itemText(i);
        QCOMPARE(listed, QStringList({"10", "20", "30", "40", "140", "240", "340", "630", "639", "640", "641"}));
        // The device's box lies in the middle across (left 6100): no pan
        // across; in a window 9000 high every box is within 5000 of an
        // edge, and the pan down is 0.8 of its end's distance from the fan's.
        g.SchematicPanX = 3;
        emit ids->activated(static_cast<int>(listed.indexOf("630")));
        QCOMPARE(g.CurrentId, Int{630});
        QCOMPARE(g.SchematicPanX, 3.0f);
        QCOMPARE(g.SchematicPanY, 0.0f);
        emit ids->activated(static_cast<int>(listed.indexOf("640")));
        QCOMPARE(g.CurrentId, Int{630});  // the fan is not jumped to
        // Hood 10 lies near the left edge: 0.8 x (-18 + 54 + 10) = 36.8.
        emit ids->activated(static_cast<int>(listed.indexOf("10")));
        QCOMPARE(g.CurrentId, Int{10});
        QCOMPARE(g.SchematicPanX, 37.0f);
        // Hood 40 hangs 3 units down: 0.8 x -3 = -2.4.
        s.screen->cboIDs_Click("40");
        QCOMPARE(g.SchematicPanY, -2.0f);
        // Numbers outside 1..999 do nothing.
        s.screen->cboIDs_Click("1000");
        s.screen->cboIDs_Click("abc");
        QCOMPARE(g.CurrentId, Int{40});
    }

    void boxesUnderTheBandAreHidden() {
        StartUpSchematic s;
        for (int i = 0; i < 13; ++i) s.screen->cmdDirection(2)->click();  // down: y0 = 4500 + 2600
        const double bandTop = s.canvas->Item(S::kBandBox, 0).rect.top();
        QCOMPARE(bandTop, 9000.0 - 1868);
        QVERIFY(s.BoxOf(340).visible);  // top 6975
        QVERIFY(!s.BoxOf(40).visible);  // top 7275
        QVERIFY(s.LineOf(40).visible);
        QVERIFY(s.CircleOf(40).visible);
    }

    // The largest generated system draws every duct; nothing runs out.
    void theLargestSystemDrawsEveryDuct() {
        StartUpSchematic s(999);
        int drawn = 0;
        for (Int id = 1; id <= 1000; ++id) {
            if (!g.IdInUse[id]) continue;
            ++drawn;
            const auto box = s.BoxOf(id);
            QVERIFY2(box.exists(), std::to_string(id).c_str());
            QCOMPARE(box.text, QString::number(id));
            QVERIFY(s.LineOf(id).exists());
        }
        QVERIFY(drawn > 790);
        QCOMPARE(s.canvas->Count(S::kBox), drawn + 1);
    }

    void loadingMakesTheDuctIntoTheFanActiveAndSetsTheZoom() {
        struct Case { Int current; float zoom; Int active; int bar; };
        const Case cases[] = {{0, 0, 639, 30}, {-5, 80, 639, 60}, {640, 50, 639, 30}, {641, 50, 641, 30}};
        for (const Case& c : cases) {
            ShellFixture shell;
            BuildStartUpSystem();
            g.CurrentId = c.current;
            g.SchematicZoom = c.zoom;
            auto* screen = static_cast<SchematicScreen*>(ShowAsRunning("frmDrawing"));
            QCOMPARE(g.CurrentId, c.active);
            QCOMPARE(screen->VScrollZoom()->value(), c.bar);
            QCOMPARE(screen->ShownValueCaption(), QString("IDs"));
            QCOMPARE(screen->IdLabelMode(), 0);
            QVERIFY(!menus::Item(*screen, "mnuFileImport")->isVisible());
        }
    }

    // Printing: the window is fitted to the drawn lines for the print and
    // put back, whatever the answer and whether or not the print works. It
    // is the print job of every print: on a system without a printer, "Print
    // schematic to paper" offers a PDF file in the printer's place, as the
    // print screen does, where it told "The printer could not be opened".
    // On every kind of project the schematic shows, those that cannot be
    // computed too (the picture is the project as the model holds it, no
    // results of it: their error, told at the open, is not told again), with
    // scripted boxes and with boxes during which posted refreshes, ticks and
    // paints run.
    void withoutAPrinterPrintingMakesAOnePagePdf_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("boxLoop");
        for (const char* kind : {"start-up", "recompute raises", "results not numbers"}) {
            QTest::addRow("%s/scripted boxes", kind) << QString(kind) << false;
            QTest::addRow("%s/boxes running the event loop", kind) << QString(kind) << true;
        }
    }
    void withoutAPrinterPrintingMakesAOnePagePdf() {
        QFETCH(QString, kind);
        QFETCH(bool, boxLoop);
        if (platform::PrinterAvailable()) QSKIP("a printer is installed: printing goes to it, not to a PDF file");
        StartUpSchematic s;
        QTemporaryDir dir;
        std::string proposed = dir.filePath("plant_schematic.pdf").toStdString();
        if (kind == "start-up") {
            g.CurrentFileName = dir.filePath("plant.seg").toStdString();
        } else {
            const testing::ProjectKind* k = nullptr;
            for (const testing::ProjectKind& each : testing::ProjectKinds())
                if (kind == each.name) k = &each;
            QVERIFY(k && !k->computes);
            const std::string project = testing::SaveProjectKind(*k, dir.path().toStdString());
            s.shell.ui.openFiles = {project};
            tml::testing::ChooseFromMenuBar(s.screen, {"mnuFile", "mnuFileOpen"});
            QCoreApplication::processEvents();
            QCOMPARE(g.CurrentFileName, project);
            QVERIFY(s.shell.ui.lastMessage().rfind("The project cannot be computed with the values of this file", 0) ==
                    0);
            proposed = project.substr(0, project.size() - 4) + "_schematic.pdf";
        }
        s.shell.ui.clear();
        if (boxLoop) s.shell.ui.whileShown = testing::RunWhileABoxIsUp;
        const QString file = dir.filePath("schematic.pdf");
        const QSize size = s.screen->size();
        const QPoint position = s.screen->pos();
        s.shell.ui.answers = {vbYes, vbYes};
        s.shell.ui.saveFiles = {file.toStdString()};
        tml::testing::ChooseFromMenuBarByCaption(s.screen, {"File", "Print schematic to paper"});
        QCoreApplication::processEvents();
        QCOMPARE(s.shell.ui.messages.size(), std::size_t{2});
        QCOMPARE(s.shell.ui.messages[0].prompt,
                 std::string("If you want to change the image before printing, choose not to print. Do you want "
                             "to print now?"));
        QCOMPARE(s.shell.ui.messages[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
        QCOMPARE(s.shell.ui.messages[1].prompt,
                 std::string("No printer is available. Do you want to save the schematic as a PDF file instead?"));
        QCOMPARE(s.shell.ui.printerDialogs, 0);
        QCOMPARE(s.shell.ui.saveRequests.size(), std::size_t{1});
        QCOMPARE(s.shell.ui.saveRequests[0].fileName, proposed);
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.size() > 1000);
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
        QCOMPARE(s.screen->size(), size);
        QCOMPARE(s.screen->pos(), position);
        QVERIFY(!s.screen->VScrollZoom()->isHidden());
        QVERIFY(s.canvas->Item(S::kBandBox, 0).visible);
    }

    void aDeclinedCancelledOrFailedPrintPutsTheWindowBack() {
        if (platform::PrinterAvailable()) QSKIP("a printer is installed: printing goes to it, not to a PDF file");
        StartUpSchematic s;
        QTemporaryDir dir;
        const QSize size = s.screen->size();
        const QPoint position = s.screen->pos();
        s.screen->cmdDirection(1)->hide();  // hidden before: stays hidden
        const auto putBack = [&] {
            QCOMPARE(s.screen->size(), size);
            QCOMPARE(s.screen->pos(), position);
            QVERIFY(!s.screen->cmdDirection(0)->isHidden());
            QVERIFY(s.screen->cmdDirection(1)->isHidden());
            QVERIFY(s.canvas->Item(S::kNavigatorBox, 0).visible);
        };

        // No PDF file in the printer's place, or its dialog cancelled.
        for (const int pdfAnswer : {vbNo, vbYes}) {
            s.shell.ui.clear();
            s.shell.ui.answers = {vbYes, pdfAnswer};
            s.shell.ui.saveFiles = {""};
            tml::testing::ChooseFromMenuBar(s.screen, {"mnuFile", "mnuPrintSchematic"});
            QCOMPARE(s.shell.ui.messages.size(), std::size_t{2});
            QCOMPARE(s.shell.ui.saveRequests.size(), std::size_t(pdfAnswer == vbYes ? 1 : 0));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
            putBack();
        }

        // A PDF file that cannot be written: the error is told, once, each
        // time, and the window put back.
        for (int asked = 1; asked <= 2; ++asked) {
            s.shell.ui.clear();
            s.shell.ui.answers = {vbYes, vbYes, vbOK};
            s.shell.ui.saveFiles = {dir.filePath("no/such/folder/failed.pdf").toStdString()};
            tml::testing::ChooseFromMenuBar(s.screen, {"mnuFile", "mnuPrintSchematic"});
            QCOMPARE(s.shell.ui.messages.size(), std::size_t{3});
            QVERIFY(s.shell.ui.messages[2].prompt.rfind("ERROR!", 0) == 0);
            QVERIFY(s.shell.ui.messages[2].prompt.find("Do not maximize screen when printing.") != std::string::npos);
            QVERIFY(!QFile::exists(dir.filePath("no")));
            putBack();
        }
    }

    // While the question is up the window shows what would be printed: every
    // duct line drawn, with the hood at each branch end, lies inside the
    // window's client area, at the zoom a new system gets and at others the
    // zoom bar gives. Answered No, nothing is printed.
    void theFittedWindowHoldsEveryDrawnLine_data() {
        QTest::addColumn<int>("bar");
        QTest::addRow("zoom 50, as loaded") << 30;
        QTest::addRow("zoom 70") << 50;
        QTest::addRow("zoom 100") << 80;
    }
    void theFittedWindowHoldsEveryDrawnLine() {
        QFETCH(int, bar);
        StartUpSchematic s;
        s.screen->VScrollZoom()->setValue(bar);
        QCoreApplication::processEvents();  // the refresh the zoom posted, as the event loop runs it
        QCOMPARE(g.SchematicZoom, static_cast<Single>(bar + 20));
        QWidget* client = s.screen->centralWidget();
        // Twips of the scene where the user sees them in the client area, in
        // pixels (an item's stroke with it, as wide as the zoom draws it).
        const auto onClient = [&](const QRectF& twips, double penPixels) {
            const QPointF corner = s.canvas->viewport()->mapTo(client, QPoint());
            const double half = penPixels * s.canvas->Zoom() / 2;
            return s.canvas->viewportTransform().mapRect(twips).translated(corner).adjusted(-half, -half, half, half);
        };
        const auto where = [](const char* what, int k, const QRectF& r, const QRectF& area) {
            return QString("%1 %2 at %3,%4 - %5,%6 outside %7 x %8")
                .arg(what).arg(k).arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom())
                .arg(area.width()).arg(area.height());
        };
        int checkedLines = 0, checkedHoods = 0;
        s.shell.ui.whileShown = [&] {
            QCoreApplication::processEvents();
            const QRectF area = client->rect();
            for (int k = 1; k < s.canvas->Count(S::kLine); ++k) {
                const auto line = s.canvas->Item(S::kLine, k);
                if (!line.visible) continue;
                ++checkedLines;
                const QRectF shown =
                    onClient(QRectF(line.line.p1(), line.line.p2()).normalized(), line.penWidth);
                QVERIFY2(area.contains(shown), qPrintable(where("line", k, shown, area)));
            }
            for (int k = 1; k < s.canvas->Count(S::kHood); ++k) {
                const auto hood = s.canvas->Item(S::kHood, k);
                if (!hood.visible) continue;
                ++checkedHoods;
                const QRectF shown = onClient(hood.rect, hood.penWidth);
                QVERIFY2(area.contains(shown), qPrintable(where("hood", k, shown, area)));
            }
        };
        const QSize size = s.screen->size();
        s.shell.ui.answers = {vbNo};
        tml::testing::ChooseFromMenuBarByCaption(s.screen, {"File", "Print schematic to paper"});
        QCOMPARE(s.shell.ui.messages.size(), std::size_t{1});
        QCOMPARE(s.shell.ui.messages[0].prompt,
                 std::string("If you want to change the image before printing, choose not to print. Do you want "
                             "to print now?"));
        // The eleven duct lines of the start-up system, a hood at each of
        // its four branch ends.
        QCOMPARE(checkedLines, 11);
        QCOMPARE(checkedHoods, 4);
        QCOMPARE(s.shell.ui.printerDialogs, 0);
        QCOMPARE(s.screen->size(), size);
    }

    // Printing starts by storing the entry being typed in the duct input
    // table, as leaving the cell would; an entry that is refused keeps the
    // user at the table, and nothing is printed.
    void printingStoresTheEntryBeingTyped() {
        StartUpSchematic s;
        platform::Grid* grid = s.screen->InputTable()->grid();
        const Int id = s.screen->InputTable()->IdOfRow(2);
        QVERIFY(id > 0);
        QCOMPARE(grid->Text(1, 29), QString("Length"));
        const auto typeWithoutEnding = [&](const QString& text) {
            grid->EditCell(2, 29);
            QLineEdit* editor = tml::testing::OpenEditorOf<QLineEdit>(grid);
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, text);
        };
        typeWithoutEnding("23");
        s.shell.ui.answers = {vbNo};  // not printed now
        Choose(s.screen, "mnuPrintSchematic");
        QCOMPARE(g.Length[id], 23.0f);
        QCOMPARE(s.shell.ui.lastMessage(), std::string("If you want to change the image before printing, choose not "
                                                       "to print. Do you want to print now?"));

        s.shell.ui.clear();
        typeWithoutEnding("abc");
        Choose(s.screen, "mnuPrintSchematic");
        QCOMPARE(g.Length[id], 23.0f);
        QCOMPARE(s.shell.ui.messages.size(), std::size_t{1});
        QVERIFY(s.shell.ui.lastMessage().find("Do you want to print now?") == std::string::npos);
    }

    // The help topics: nine titles; the missing-inputs report built when chosen.
    void helpTopics() {
        StartUpSchematic s;
        Choose(s.screen, "mnuHelpStuff(5)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(g.HelpTopicIndex, Int{5});
        QCOMPARE(g.HelpTitle[5], std::string("Tweak duct sizes"));
        QCOMPARE(g.HelpText[5], std::string());
        QCOMPARE(g.HelpScreenNumber, Int{8});
        QCOMPARE(g.HelpTitle[8], std::string("Warnings about missing inputs"));
        QVERIFY(!g.HelpText[8].empty());
        QVERIFY(g.HelpText[1].find("%Qmin") != std::string::npos);
    }

    // A command that leaves the screen unloads it; nothing touches it after.
    void leavingTheScreenUnloadsItCleanly() {
        StartUpSchematic s;
        Reg().Get("frmFan");
        Reg().Get("frmToggles");
        g.CurrentId = 10;  // the item is offered for a hood end
        s.screen->DrawTheSchematic();
        Choose(s.screen, "mnuEstimateAirflows");
        QCOMPARE(FrontName(), std::string("frmEstimateQ"));
        QVERIFY(s.screen->isUnloading());
        s.screen->RefreshForActiveId();  // runs nothing on a window going away
        FlushUnloads();
        QVERIFY(!Reg().IsLoaded("frmDrawing"));
    }
};

TARMELO_TEST_MAIN(SchematicTest)
#include "schematic_test.moc"
