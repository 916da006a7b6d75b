// The fragment engine on a canvas of its own, as each carrying screen
// configures it: what the start-up system's fragments show around the main,
// the device and the fan chain, clicks on labels and direction buttons, the
// layout screen's ID boxes, and drawing that leaves the model alone.
#include <QLineEdit>
#include "support/test_main.h"
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/generator.h"
#include "model/store.h"
#include "platform/canvas.h"
#include "screens/layout/schematic_fragment.h"
#include "shell/screen.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

using namespace tml;
using tml::layout::SchematicFragment;
using tml::layout::StandardSetup;
using tml::platform::Canvas;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kDarkRed(128, 0, 0);

// A canvas with one fragment, standing for the screen that carries it; its
// refresh counts the runs and redraws, as every carrying screen's does.
struct Host {
    explicit Host(FragmentHost host) : canvas(std::make_unique<Canvas>()) {
        canvas->resize(1200, 700);
        fragment = new SchematicFragment(canvas.get(), StandardSetup(host), [this] {
            ++refreshes;
            fragment->Draw();
        });
        fragment->Draw();
    }
    platform::CanvasItemState Label(int slot) const { return canvas->Item(fragment->LabelKey(), slot); }
    platform::CanvasItemState Line(int slot) const { return canvas->Item(fragment->LineKey(), slot); }
    void Click(const QString& key, int index) const {
        const QRectF r = canvas->Item(key, index).rect;
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, canvas->ViewportPointOf(r.center()));
    }

    std::unique_ptr<Canvas> canvas;
    SchematicFragment* fragment = nullptr;
    int refreshes = 0;
};

// The line width for a duct's diameter: (d / 4)^0.75 + 1, halves to even.
int WidthFor(Int id) { return static_cast<int>(std::nearbyint(std::pow(g.Dia[id] / 4.0, 0.75) + 1)); }

struct SlotCase {
    int slot;
    const char* caption;  // nullptr: hidden
    Int id;
    QColor colour;
};

}  // namespace

class FragmentTest : public QObject {
    Q_OBJECT
private:
    void expectSlots(const Host& h, const std::vector<SlotCase>& cases, bool compact) {
        for (const SlotCase& c : cases) {
            const auto label = h.Label(c.slot);
            const auto line = h.Line(c.slot);
            QCOMPARE(label.visible, c.caption != nullptr);
            QCOMPARE(line.visible, c.caption != nullptr);
            if (!c.caption) continue;
            QCOMPARE(label.text, QString(c.caption));
            if (compact) continue;  // the compact lines are drawn as designed
            QCOMPARE(line.penColour, c.colour);
            QCOMPARE(line.penWidth, double(WidthFor(c.id)));
        }
    }

private slots:
    void init() { testing::BuildStartUpSystem(); }

    // The start-up system: hood 10 straight into main 140, hoods 20, 30, 40
    // as branches of 140, 240, 340, the device 630, the fan chain.
    void largerFragmentAroundTheStartUpSystem() {
        g.CurrentId = 140;
        Host h(FragmentHost::Hood);
        expectSlots(h,
                    {{0, nullptr, 0, {}},
                     {1, " 10", 10, kBlack},
                     {2, " 20", 20, kGreen},
                     {3, " 140", 140, kBlack},
                     {4, nullptr, 0, {}},
                     {5, " 30", 30, kGreen},
                     {6, " 240", 240, kBlack}},
                    false);
        QVERIFY(!h.canvas->IsVisible("Rect1", 0));

        g.CurrentId = 630;
        h.fragment->Draw();
        expectSlots(h,
                    {{0, nullptr, 0, {}}, {1, " 340", 340, kBlack}, {3, " 630", 630, kBlack},
                     {4, nullptr, 0, {}}, {5, nullptr, 0, {}}, {6, " 639", 639, kBlack}},
                    false);

        g.CurrentId = 639;
        h.fragment->Draw();
        expectSlots(h, {{1, " 630", 630, kBlack}, {3, " 639", 639, kBlack}, {6, "FAN", 640, kBlack}}, false);
        const auto bar = h.canvas->Item("Rect1", 0);
        const auto circle = h.canvas->Item("Circle1", 0);
        QVERIFY(bar.visible && circle.visible);
        QCOMPARE(bar.fillColour, QColor(0, 64, 0));
        const QLineF down = h.Line(6).line;
        QVERIFY(std::abs(bar.rect.center().x() - (down.x1() + down.x2()) / 2) < 1e-6);
        QCOMPARE(circle.rect.left(), bar.rect.left() - 70);
        QCOMPARE(bar.rect.top(), 1150.0 - 20);

        g.CurrentId = 641;
        h.fragment->Draw();
        expectSlots(h, {{1, "FAN", 640, kBlack}, {3, " 641", 641, kBlack}, {6, nullptr, 0, {}}}, false);
        QCOMPARE(h.Label(6).text, QString(" 1000"));  // a hidden slot keeps its caption
        const QLineF collinear = h.Line(1).line;
        QVERIFY(std::abs(h.canvas->Item("Rect1", 0).rect.left() - ((collinear.x1() + collinear.x2()) / 2 + 140)) < 1e-6);
    }

    // On every screen that carries a fragment, the texts of the labels
    // shown never touch or overlap (on the Quick Inputs screen the duct into
    // the fan and the fan's label ran together, "639Fan"): around every duct
    // of the start-up system, of the same with the shortest segments (many
    // elbows), and of systems with three-digit IDs and flexible ducts.
    void labelsNeverTouchOnAnyScreen() {
        testing::ShellFixture f;
        const std::vector<std::function<void()>> systems = {
            [] { testing::BuildStartUpSystem(); },
            [] {
                testing::BuildStartUpSystem();
                for (Int id = 1; id <= kMaxDuctId; ++id) g.NEL90[id] = 12;
            },
            [] {
                testing::BuildStartUpSystem();
                Int n = 10;
                CreateStraightLineSystem(n, kTrue, kTrue);
            },
            [] {
                testing::BuildStartUpSystem();
                Int n = 60;
                CreateStraightLineSystem(n, kFalse, kTrue);
            },
        };
        constexpr double kOnePixel = 15;  // twips
        for (std::size_t system = 0; system < systems.size(); ++system) {
            systems[system]();
            for (const char* name :
                 {"frmQuickInput", "frmFhood", "frmFelbows", "frmGetAirflow", "frmDuctInputs", "frmMain"}) {
                Screen* screen = testing::ShowAsRunning(name);
                const auto fragments = screen->findChildren<SchematicFragment*>();
                QVERIFY2(!fragments.isEmpty(), name);
                for (Int id = 1; id <= kMaxDuctId; ++id) {
                    if (!g.IdInUse[id]) continue;
                    g.CurrentId = id;
                    for (SchematicFragment* fragment : fragments) {
                        fragment->Draw();
                        const Canvas* c = fragment->canvas();
                        const QString key = fragment->LabelKey();
                        for (int i = 0; i < kFragmentSlots; ++i) {
                            for (int j = i + 1; j < kFragmentSlots; ++j) {
                                if (!c->IsVisible(key, i) || !c->IsVisible(key, j)) continue;
                                const QRectF a = c->TextBounds(key, i), b = c->TextBounds(key, j);
                                QVERIFY2(!a.adjusted(-kOnePixel, 0, kOnePixel, 0).intersects(b),
                                         qPrintable(QString("system %1 %2 %3 active %4: \"%5\" and \"%6\"")
                                                        .arg(system).arg(name, key).arg(id)
                                                        .arg(c->Item(key, i).text, c->Item(key, j).text)));
                            }
                        }
                    }
                }
            }
        }
    }

    void compactFragmentAroundTheStartUpSystem() {
        g.CurrentId = 140;
        Host h(FragmentHost::DuctInputs);
        expectSlots(h,
                    {{0, nullptr, 0, {}}, {1, " 10", 0, {}}, {2, " 20", 0, {}}, {3, " 140", 0, {}},
                     {4, nullptr, 0, {}}, {5, " 30", 0, {}}, {6, " 240", 0, {}}},
                    true);
        QCOMPARE(h.Label(3).textColour, QColor(0, 0, 255));
        QVERIFY(h.Label(3).bold);
        QCOMPARE(h.Label(3).rect.topLeft(), QPointF(2760, 240));

        g.CurrentId = 639;
        h.fragment->Draw();
        expectSlots(h, {{1, " 630", 0, {}}, {3, " 639", 0, {}}, {6, "FAN", 0, {}}}, true);
        // The bar centred under the "FAN" label, the circle 70 twips left of it.
        const QRectF fan = h.Label(6).rect;
        QCOMPARE(h.canvas->Item("Rect1", 0).rect, QRectF(fan.center().x() - 127.5, 435, 255, 90));
        QCOMPARE(h.canvas->Item("Circle1", 0).rect.left(), fan.center().x() - 127.5 - 70);

        g.CurrentId = 641;
        h.fragment->Draw();
        expectSlots(h, {{1, "FAN", 0, {}}, {3, " 641", 0, {}}, {6, " 1000", 0, {}}}, true);
        QCOMPARE(h.canvas->Item("Rect1", 0).rect.left(), h.Label(1).rect.right() + 140);
        QVERIFY(!h.canvas->IsVisible("cmdDirection", kDirectionRight));  // never to the root
        QVERIFY(h.canvas->IsVisible("cmdDirection", kDirectionLeft));
        QCOMPARE(h.canvas->Item("cmdDirection", kDirectionLeft).toolTip, QString("move  left on schematic"));
    }

    void compactPicturesStandWhereEachScreenDesignedThem() {
        g.CurrentId = 140;
        Host airflow(FragmentHost::Airflow);
        QCOMPARE(airflow.Label(3).rect.topLeft(), QPointF(3120, 240));
        Host junction(FragmentHost::Junction);
        QCOMPARE(junction.Label(3).rect.topLeft(), QPointF(3120, 360));
        QCOMPARE(junction.canvas->Item("cmdDirection", 0).rect.topLeft(), QPointF(5010 + 360, 120 + 120));

        // With no duct active these two keep what they showed.
        g.CurrentId = 0;
        junction.fragment->Draw();
        QCOMPARE(junction.Label(3).text, QString(" 140"));
    }

    void neighbourhoodOfTheLayoutScreen() {
        g.CurrentId = 639;
        Host h(FragmentHost::Layout);
        QCOMPARE(h.Label(1).text, QString("Coll  630"));
        QVERIFY(h.canvas->IsVisible("ShapeCleaner", 0));
        QVERIFY(!h.canvas->IsVisible("ShapeCleaner", 1));
        // The device's frame: 10 twips round its label, 300 twips taller than it.
        const QRectF label = h.Label(1).rect;
        QCOMPARE(h.canvas->Item("ShapeCleaner", 0).rect,
                 QRectF(label.left() - 10, label.top() - 10, label.width() + 20, label.height() + 300));
        QCOMPARE(h.Label(6).text, QString("Fan  640"));
        // 639 lies on the outlet side of its own inlet: no box is offered.
        for (int i = 0; i < kFragmentSlots; ++i) QVERIFY(!h.fragment->IdBox(i)->isVisible());

        g.CurrentId = 140;
        h.fragment->SetLayoutModes({.addMode = true}, false);
        h.fragment->Draw();
        QVERIFY(h.Label(0).visible);
        QCOMPARE(h.Label(0).text, QString(" 0"));
        QCOMPARE(h.fragment->IdBox(0)->text(), QString());  // ready for the new number
        QVERIFY(h.fragment->IdBox(0)->isVisibleTo(h.canvas.get()));
        QVERIFY(!h.fragment->IdBox(2)->isVisibleTo(h.canvas.get()));  // holds 20: change mode only

        // What the user types survives the screen's refreshes.
        h.fragment->IdBox(0)->setText("12");
        h.fragment->SetLayoutModes({.addMode = true}, true);
        h.fragment->Draw();
        QCOMPARE(h.fragment->IdBox(0)->text(), QString("12"));

        h.fragment->SetLayoutModes({.changeMode = true}, false);
        h.fragment->Draw();
        for (int i = 0; i < kFragmentSlots; ++i) QCOMPARE(h.fragment->IdBox(i)->isVisibleTo(h.canvas.get()), i == 3);
        QCOMPARE(h.fragment->IdBox(3)->text(), QString(" 140"));
    }

    void directionButtonsMoveTheActiveDuct() {
        g.CurrentId = 641;
        Host h(FragmentHost::DuctInputs);
        h.Click("cmdDirection", kDirectionLeft);
        QCOMPARE(g.CurrentId, Int{639});  // over the fan
        QCOMPARE(h.refreshes, 1);
        QCOMPARE(h.Label(3).text, QString(" 639"));

        h.Click("cmdDirection", kDirectionLeft);
        QCOMPARE(g.CurrentId, Int{340});  // over the device
        h.Click("cmdDirection", kDirectionDown);
        QCOMPARE(g.CurrentId, Int{40});

        g.CurrentId = 641;
        Host hood(FragmentHost::Hood);
        hood.Click("cmdDirection", kDirectionLeft);
        QCOMPARE(g.CurrentId, Int{640});
        QCOMPARE(hood.Label(3).text, QString("FAN"));

        // The junction screen's right button stays with no duct downstream to
        // go to (1001): its click leaves the active duct and refreshes.
        g.DownId[40] = 1001;
        g.CurrentId = 40;
        Host junction(FragmentHost::Junction);
        QVERIFY(junction.canvas->IsVisible("cmdDirection", kDirectionRight));
        junction.Click("cmdDirection", kDirectionRight);
        QCOMPARE(g.CurrentId, Int{40});
        QCOMPARE(junction.refreshes, 1);
        Host overview(FragmentHost::DuctInputs);
        QVERIFY(!overview.canvas->IsVisible("cmdDirection", kDirectionRight));
    }

    void labelClicksMoveTheActiveDuct() {
        g.CurrentId = 140;
        Host h(FragmentHost::DuctInputs);
        h.Click(h.fragment->LabelKey(), kSlotDownBranch2);
        QCOMPARE(g.CurrentId, Int{30});
        // From a branch, the upper right label names the collinear inlet of
        // the downstream duct, and a click goes there.
        QCOMPARE(h.Label(kSlotDownBranch1).text, QString(" 140"));
        h.Click(h.fragment->LabelKey(), kSlotDownBranch1);
        QCOMPARE(g.CurrentId, Int{140});
        h.Click(h.fragment->LabelKey(), kSlotCentre);
        QCOMPARE(g.CurrentId, Int{140});
        QCOMPARE(h.refreshes, 3);

        // The hood screen's labels take no clicks.
        Host hood(FragmentHost::Hood);
        hood.Click(hood.fragment->LabelKey(), kSlotCollinear);
        QCOMPARE(g.CurrentId, Int{140});
        QCOMPARE(hood.refreshes, 0);
    }

    void drawingLeavesTheModelAlone() {
        for (Int active : {0, 20, 140, 630, 639, 640, 641}) {
            for (FragmentHost host : {FragmentHost::DuctInputs, FragmentHost::Airflow, FragmentHost::Junction,
                                      FragmentHost::Hood, FragmentHost::Elbows, FragmentHost::QuickInputs,
                                      FragmentHost::Layout, FragmentHost::LayoutSecond}) {
                g.CurrentId = active;
                g.Length[20] = -3;  // a negative length draws as 0 and stays as stored
                const auto before = std::make_unique<Store>(g);
                Host h(host);
                h.fragment->Draw();
                QVERIFY2(g == *before, qPrintable(QString("host %1 around %2").arg(int(host)).arg(active)));
            }
        }
    }
};

TARMELO_TEST_MAIN(FragmentTest)
#include "fragment_test.moc"
