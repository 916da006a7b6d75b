// A number too small for any stored value ("1E-999", pasted or typed) is
// taken as the 0 it is stored as. The boxes and cells that keep a text typed
// until their next refill (the fan table grid, the elbows screen's count
// boxes, the defaults screen's length box), and the data acquisition grid,
// which shows what it stored at once, show that 0 as the screen shows it,
// not the text, which says another number; a number stored as typed shows
// that number.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "model/elbows.h"
#include "model/store.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "screens/ducts/elbows_screen.h"
#include "screens/fan/fan_tables_screen.h"
#include "screens/measured/acquisition_screen.h"
#include "screens/settings/defaults_screen.h"
#include "support/box_user.h"
#include "support/grid_user.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::EnterInBox;
using tml::testing::RowOfId;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TypeInCell;

namespace {

// Where a number is entered: the text shown there, the value stored, the
// entry itself and the screen's own refill.
struct Place {
    const char* name;
    std::function<Screen*()> show;
    std::function<void(Screen*, const QString&)> enter;
    std::function<QString(Screen*)> shown;
    std::function<float()> stored;
    std::function<void(Screen*)> refill;
};

constexpr int kSPendColumn = 9;

platform::Grid* FanTable(Screen* s) { return qobject_cast<FanTablesScreen*>(s)->vsFanTable(); }

// The first cell of the fan table's values that takes an entry (row 1
// holds the headings).
std::pair<int, int> FirstFanCell(Screen* s) {
    platform::Grid* grid = FanTable(s);
    for (int r = 2; r < grid->Rows(); ++r)
        for (int c = grid->FixedCols(); c < grid->Cols(); ++c)
            if (grid->CellEditable(r, c)) return {r, c};
    return {-1, -1};
}

std::vector<Place> Places() {
    return {
        {"data acquisition grid", [] { return ShowAsRunning("frmMeasDataAcquisition"); },
         [](Screen* s, const QString& t) {
             platform::Grid* grid = qobject_cast<DataAcquisitionScreen*>(s)->vsGridTable();
             TypeInCell(grid, RowOfId(grid, 10), kSPendColumn, t);
         },
         [](Screen* s) {
             platform::Grid* grid = qobject_cast<DataAcquisitionScreen*>(s)->vsGridTable();
             return grid->Text(RowOfId(grid, 10), kSPendColumn);
         },
         [] { return g.MeasSPend[10]; },
         [](Screen* s) { QTest::mouseClick(qobject_cast<DataAcquisitionScreen*>(s)->cmdRefresh(), Qt::LeftButton); }},
        {"fan table grid", [] { return ShowAsRunning("frmFanTables"); },
         [](Screen* s, const QString& t) {
             const auto [r, c] = FirstFanCell(s);
             TypeInCell(FanTable(s), r, c, t);
         },
         [](Screen* s) {
             const auto [r, c] = FirstFanCell(s);
             return FanTable(s)->Text(r, c);
         },
         {},  // a value outside the cell's limits is not stored: the refill tells
         [](Screen* s) { QTest::mouseClick(qobject_cast<FanTablesScreen*>(s)->cmdRefresh(), Qt::LeftButton); }},
        {"elbows count box",
         [] {
             g.CurrentId = 10;
             return ShowAsRunning("frmFelbows");
         },
         [](Screen* s, const QString& t) { EnterInBox(qobject_cast<ElbowsScreen*>(s)->txtNoElbows(0), t); },
         [](Screen* s) { return qobject_cast<ElbowsScreen*>(s)->txtNoElbows(0)->text(); },
         [] { return static_cast<float>(ElbowCountOfAngle(0, 10)); },
         [](Screen* s) { QTest::mouseClick(qobject_cast<ElbowsScreen*>(s)->cmdRefresh(), Qt::LeftButton); }},
        {"defaults length box", [] { return ShowAsRunning("frmDefaults"); },
         [](Screen* s, const QString& t) { EnterInBox(qobject_cast<DefaultsScreen*>(s)->txtDefaultValue(7), t); },
         [](Screen* s) { return qobject_cast<DefaultsScreen*>(s)->txtDefaultValue(7)->text(); },
         [] { return g.Length[0]; },
         [](Screen* s) {
             // The defaults screen shows its boxes again as it is shown.
             s->ShowValues();
         }},
    };
}

}  // namespace

class ShownAsStoredTest : public QObject {
    Q_OBJECT
private slots:
    void aNumberStoredAs0ShowsThe0() {
        for (const Place& p : Places()) {
            ShellFixture f;
            testing::RunStartUpSystem();
            g.UnloadScreenOnSwitch = kTrue;
            Screen* s = p.show();
            QVERIFY2(s, p.name);
            // A number stored as typed shows it.
            p.enter(s, "2");
            if (p.stored) QVERIFY2(p.stored() == 2.0f, p.name);
            QCOMPARE(p.shown(s).trimmed().toDouble(), 2.0);
            p.enter(s, "1e-999");
            QVERIFY2(f.ui.messages.empty(), p.name);
            if (p.stored) QVERIFY2(p.stored() == 0.0f, p.name);
            const QString shown = p.shown(s);
            QVERIFY2(shown != "1e-999", p.name);
            p.refill(s);
            QVERIFY2(p.shown(s) == shown, qPrintable(QString(p.name) + ": " + shown + " / " + p.shown(s)));
        }
    }
};

TARMELO_TEST_MAIN(ShownAsStoredTest)
#include "shown_as_stored_test.moc"
