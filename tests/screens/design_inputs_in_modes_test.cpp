// The design inputs the modes keep besides a hood's airflow (a hood's entry
// coefficient, a duct's size fixed, a device's known point), given while
// measured values are used, on the screens a user gives them: each counts
// at once and is the design when the modes end, or, where the modes hold a
// value of their own (a coefficient the hood's measured static pressure
// formed, a known point the device's reading formed), is refused in words
// and nothing moves.
//
// Checked as a property over every kind of project in the modes: the
// project with the value given in the modes equals the same project with
// the modes ended first, the value given there and carried back into the
// modes; and the modes ended after it give the design the value made.
// "Carried back" puts each value the entry changed where the modes keep the
// design, and in the duct's own inputs where the modes had left it its
// design value; a value the modes hold of their own stays (so the
// expectation of a refusal is that nothing moved). A size given fixes it in
// the design, as it does outside the modes.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/corrections.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "model/tree.h"
#include "screens/fan/aircleaner_screen.h"
#include "screens/hoods/hood_loss_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/settings/defaults_screen.h"
#include "support/airflow_places.h"
#include "support/box_user.h"
#include "support/grid_user.h"
#include "support/project_file_text.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/schematic_fixture.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::ProjectKind;
using tml::testing::ProjectKinds;
using tml::testing::Reg;
using tml::testing::RowOfId;
using tml::testing::Settle;
using tml::testing::ShellFixture;
using tml::testing::Show;

namespace {

constexpr Int kHood = 40, kDevice = 630;
// The schematic pop-up menu's clone items.
const QString kClone = "mnuCloneFromAMaster";
// Columns: the hood screen's Fhood, Quick inputs' Dia and Fhood, the
// air-cleaner screen's SPknown; the defaults screen's hood entry coefficient.
constexpr int kHoodScreenFh = 6, kTableDia = 5, kTableFhood = 20, kDeviceSPknown = 7, kDefaultsFh = 4;

enum class Place {
    HoodScreenFh,
    HoodScreenFhDefault,
    QuickInputsFh,
    DefaultsOverWrite,
    QuickInputsDia,
    DeviceKnownSP,
    DeviceHasFh
};
struct PlaceRow {
    Place place;
    const char* name;
};
constexpr PlaceRow kPlaces[] = {
    {Place::HoodScreenFh, "hood screen, Fhood cell"},
    {Place::HoodScreenFhDefault, "hood screen, \"Set Fh = default\" box after the default typed 0.6"},
    {Place::QuickInputsFh, "Quick inputs, Fhood cell"},
    {Place::DefaultsOverWrite, "defaults screen, hood entry coefficient over-written"},
    {Place::QuickInputsDia, "Quick inputs, Dia cell of the main hood 40 enters"},
    {Place::DeviceKnownSP, "air-cleaner screen, SPknown cell"},
    {Place::DeviceHasFh, "air-cleaner screen, \"Has duct entry loss, Fh\" box cleared, Tab"},
};

// The value given at its place, as a user gives it.
void Give(Place place) {
    switch (place) {
    case Place::HoodScreenFh: {
        platform::Grid* grid = Show<HoodLossScreen>("frmFhood", kHood)->vsGridTable();
        testing::TypeInCell(grid, RowOfId(grid, kHood), kHoodScreenFh, "0.75");
        break;
    }
    case Place::QuickInputsFh: {
        platform::Grid* grid = Show<QuickInputScreen>("frmQuickInput", kHood)->vsGridTable();
        testing::TypeInCell(grid, RowOfId(grid, kHood), kTableFhood, "0.75");
        break;
    }
    case Place::QuickInputsDia: {
        // The main hood 40 enters: its airflow is no velocity read over its
        // section.
        const Int main = g.DownId[kHood];
        platform::Grid* grid = Show<QuickInputScreen>("frmQuickInput", main)->vsGridTable();
        testing::TypeInCell(grid, RowOfId(grid, main), kTableDia, "11.5");
        break;
    }
    case Place::DefaultsOverWrite: {
        auto* s = Show<DefaultsScreen>("frmDefaults", 0);
        auto* box = s->findChild<QLineEdit*>(QString("txtDefaultValue(%1)").arg(kDefaultsFh));
        QVERIFY(box);
        testing::EnterInBox(box, "0.75");
        QTest::mouseClick(s->chkOverRideWithDefaults(kDefaultsFh), Qt::LeftButton);
        break;
    }
    case Place::DeviceKnownSP: {
        auto* s = Show<AirCleanerScreen>("frmAirCleaner", kDevice);
        testing::TypeInCell(s->vsGridTable(), 1, kDeviceSPknown, "2.5");
        break;
    }
    case Place::HoodScreenFhDefault: {
        auto* s = Show<HoodLossScreen>("frmFhood", kHood);
        QVERIFY(!s->chkFhDefault()->isChecked());
        QTest::mouseClick(s->chkFhDefault(), Qt::LeftButton);
        break;
    }
    case Place::DeviceHasFh: {
        auto* s = Show<AirCleanerScreen>("frmAirCleaner", kDevice);
        QVERIFY(QTest::qWaitForWindowActive(s));
        QVERIFY(s->chkHasFh()->isChecked());
        QTest::mouseClick(s->chkHasFh(), Qt::LeftButton);
        QTest::keyClick(s->chkHasFh(), Qt::Key_Tab);
        break;
    }
    }
    Settle();
}

// What the user does first, before the value is given at its place: for
// the hood screen's default box, the default typed on the defaults screen
// (no over-write), one the hood's design does not hold.
void ReadyAt(Place place) {
    if (place != Place::HoodScreenFhDefault) return;
    auto* d = Show<DefaultsScreen>("frmDefaults", 0);
    auto* box = d->findChild<QLineEdit*>(QString("txtDefaultValue(%1)").arg(kDefaultsFh));
    QVERIFY(box);
    testing::EnterInBox(box, "0.6");
    Settle();
}

// A kind in the modes, hood 40's entry coefficient formed from its measured
// static pressure (as the kinds read it), or that reading emptied and the
// factors derived again, so that the hood computes with its design
// coefficient.
struct Project {
    const ProjectKind* kind;
    bool hoodReadWithoutSPh;
};

bool Make(const Project& p) {
    using namespace testing::kinds_detail;
    p.kind->build();
    ComputeSystem();
    if (!p.hoodReadWithoutSPh) return true;
    if (g.KeptDuctDesign[kHood].kept == false) return false;  // no factors: nothing the modes hold
    const bool deriving = g.ComputeFcorrNow != 0;
    TypeReading(kHood, kSPhColumn, "");
    ComputeCorrectionFactorsNow();
    if (!deriving) MeasuredModeTick();
    ComputeSystem();
    return testing::InTheModes();
}

// A store put in the model as the program holds a project.
void PutInTheModel(const Store& s) {
    Reg().UnloadAll();
    testing::FlushUnloads();
    RestoreStore(s);
    testing::ShowAsRunning("frmBegin");
}

bool Same(Single a, Single b) { return SameSingle(a, b); }

// The project in the modes (inModes) with what the value given after the
// modes ended (ended, before: typed, after) changed, carried back (see the
// head of the file).
std::unique_ptr<Store> CarriedBack(const Store& inModes, const Store& ended, const Store& typed) {
    auto c = std::make_unique<Store>(inModes);
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (inModes.IdInUse[id] == 0) continue;
        DuctDesign& kept = c->KeptDuctDesign[id];
        const DuctDesign& keptInModes = inModes.KeptDuctDesign[id];
        // Each value a user gives here, with its place in the design kept.
        const auto one = [&](auto& live, const auto& inModesLive, const auto& endedValue, const auto& typedValue,
                             auto& keptValue, const auto& keptInModesValue) {
            if (Same(endedValue, typedValue)) return;
            if (keptInModes.kept && !Same(inModesLive, keptInModesValue)) return;  // the modes' own
            live = typedValue;
            if (kept.kept) keptValue = typedValue;
        };
        one(c->Fhood[id], inModes.Fhood[id], ended.Fhood[id], typed.Fhood[id], kept.Fhood, keptInModes.Fhood);
        one(c->Vslot[id], inModes.Vslot[id], ended.Vslot[id], typed.Vslot[id], kept.Vslot, keptInModes.Vslot);
        one(c->Lslot[id], inModes.Lslot[id], ended.Lslot[id], typed.Lslot[id], kept.Lslot, keptInModes.Lslot);
        one(c->Hslot[id], inModes.Hslot[id], ended.Hslot[id], typed.Hslot[id], kept.Hslot, keptInModes.Hslot);
        // A size given: the duct's own, fixed in the design too.
        if (!Same(ended.Dia[id], typed.Dia[id]) || !Same(ended.Width[id], typed.Width[id])) {
            c->Dia[id] = typed.Dia[id];
            c->Width[id] = typed.Width[id];
            c->Area[id] = typed.Area[id];
            if (kept.kept) kept.FixedSize = typed.FixedSize[id];
            else c->FixedSize[id] = typed.FixedSize[id];
        }
    }
    for (int n = 1; n <= 10; ++n) {
        DeviceDesign& kept = c->KeptDeviceDesign[n];
        const DeviceDesign& keptInModes = inModes.KeptDeviceDesign[n];
        if (Same(ended.AirCleanerKnownSP[n], typed.AirCleanerKnownSP[n])) continue;
        if (keptInModes.kept && !Same(inModes.AirCleanerKnownSP[n], keptInModes.KnownSP)) continue;
        c->AirCleanerKnownSP[n] = typed.AirCleanerKnownSP[n];
        if (kept.kept) kept.KnownSP = typed.AirCleanerKnownSP[n];
    }
    c->Fhood[0] = typed.Fhood[0];
    return c;
}

QString Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.prompt);
    return all.join("\n");
}

// Whether the project holds a value of its own for the place's duct in the
// modes, which the place then refuses: hood 40's coefficient formed from
// its reading, the device's known point formed from its reading.
bool HeldByTheModes(Place place) {
    const auto coefficientHeld = [](Int id) {
        return g.KeptDuctDesign[id].kept && !Same(g.Fhood[id], g.KeptDuctDesign[id].Fhood);
    };
    if (place == Place::HoodScreenFh || place == Place::QuickInputsFh || place == Place::HoodScreenFhDefault)
        return coefficientHeld(kHood);
    if (place == Place::DeviceHasFh) return coefficientHeld(g.DownId[kDevice]);
    if (place == Place::DeviceKnownSP) {
        const DeviceDesign& kept = g.KeptDeviceDesign[g.AirCleanerNo[kDevice]];
        return kept.kept && !Same(g.AirCleanerKnownSP[g.AirCleanerNo[kDevice]], kept.KnownSP);
    }
    return false;
}

}  // namespace

class DesignInputsInModesTest : public QObject {
    Q_OBJECT
private slots:
    void eachDesignInputCountsInTheModesOrIsRefused_data() {
        QTest::addColumn<int>("place");
        for (std::size_t i = 0; i < std::size(kPlaces); ++i) QTest::newRow(kPlaces[i].name) << static_cast<int>(i);
    }
    void eachDesignInputCountsInTheModesOrIsRefused() {
        QFETCH(int, place);
        const Place at = kPlaces[place].place;
        int refused = 0, taken = 0;
        for (const ProjectKind& k : ProjectKinds()) {
            if (!k.measured || !k.computes) continue;
            for (const bool withoutSPh : {false, true}) {
                const QString name =
                    QString::fromStdString(k.name) + (withoutSPh ? ", hood 40 read without its SPh: " : ": ");
                ShellFixture f;
                if (!Make({&k, withoutSPh})) continue;
                // A size given where the modes keep no design (measured mode
                // ticked, no factors derived) is no value of theirs.
                if (at == Place::QuickInputsDia && !g.KeptDuctDesign[kHood].kept) continue;
                ReadyAt(at);
                if (QTest::currentTestFailed()) return;
                const auto inModes = std::make_unique<Store>(g);
                const std::string before = testing::FileASaveWrites();
                const bool held = HeldByTheModes(at);
                // The coefficient the modes hold for hood 40, as a refusal
                // quotes it.
                const double heldCoefficient = g.Fhood[kHood] - 1;

                // Given in the modes.
                f.ui.clear();
                Give(at);
                if (QTest::currentTestFailed()) return;
                QVERIFY2(testing::InTheModes(), qPrintable(name + "the modes ended"));
                const std::string inTheModes = testing::FileASaveWrites();
                if (held) {
                    ++refused;
                    QVERIFY2(Said(f.ui).contains("While measured values are used") &&
                                 Said(f.ui).contains("Nothing was stored"),
                             qPrintable(name + "not refused in words: " + Said(f.ui)));
                    if (at != Place::DeviceKnownSP && at != Place::DeviceHasFh) {
                        // The coefficient held, not the one given.
                        const QString said = Said(f.ui);
                        const qsizetype from = said.indexOf("gives (") + 7, to = said.indexOf(')', from);
                        const QString text = said.mid(from, to - from);
                        bool number = false;
                        const double quoted = text.toDouble(&number);
                        // Within the last digit it shows.
                        const qsizetype point = text.indexOf('.');
                        const double digit = std::pow(10.0, -(point < 0 ? 0 : text.size() - point - 1));
                        QVERIFY2(from >= 7 && number && std::fabs(quoted - heldCoefficient) <= digit / 2 + 1e-9,
                                 qPrintable(name + "quotes another coefficient than the one held (" +
                                            QString::number(heldCoefficient) + "): " + said));
                    }
                    const std::string moved = testing::ProjectFileDifference(before, inTheModes);
                    QVERIFY2(moved.empty(), qPrintable(name + "refused, yet: " + QString::fromStdString(moved)));
                } else {
                    ++taken;
                    const bool keptOthers = at == Place::DefaultsOverWrite && Said(f.ui).contains("keep");
                    QVERIFY2(f.ui.messages.empty() || keptOthers, qPrintable(name + Said(f.ui)));
                }
                testing::EndTheModes();
                const std::string endedAfter = testing::FileASaveWrites();

                // The modes ended first, the value given after.
                PutInTheModel(*inModes);
                testing::EndTheModes();
                const auto ended = std::make_unique<Store>(g);
                f.ui.clear();
                Give(at);
                const auto typed = std::make_unique<Store>(g);

                // Carried back into the modes: the same project, and the same
                // design when they end.
                PutInTheModel(*CarriedBack(*inModes, *ended, *typed));
                ComputeSystem();
                const std::string carried = testing::ProjectFileDifference(inTheModes, testing::FileASaveWrites());
                QVERIFY2(carried.empty(), qPrintable(name + "carried back: " + QString::fromStdString(carried)));
                testing::EndTheModes();
                const std::string design = testing::ProjectFileDifference(endedAfter, testing::FileASaveWrites());
                QVERIFY2(design.empty(),
                         qPrintable(name + "the design when the modes end: " + QString::fromStdString(design)));
            }
        }
        QVERIFY(taken > 0);
        if (at == Place::HoodScreenFh || at == Place::QuickInputsFh || at == Place::HoodScreenFhDefault ||
            at == Place::DeviceKnownSP)
            QVERIFY(refused > 0);
    }

    // Hood 10 designed with Fh 0.77 and hood 20 with 0.33, readings typed on
    // every hood and "Compute Fcorr values now" pressed (the derivation
    // under way, or ended): on the schematic hood 10 made "A master for
    // clones", hood 20 cloned from it, and the Action menu's "Clones: copy
    // data from masters to clones". When the modes end the clone has its
    // master's design, Fh 0.77, as it has when the copy is made after they
    // end; the master keeps its own.
    void aCloneGivenItsMastersInputsInTheModesTakesItsDesign() {
        for (const bool derivationEnded : {false, true}) {
            for (const bool modesEndedFirst : {false, true}) {
                const QString name = QString(derivationEnded ? "derivation ended" : "deriving") +
                                     (modesEndedFirst ? ", the copy after the modes end: " : ", the copy in the modes: ");
                testing::StartUpSchematic s;
                g.Fhood[10] = 1.77f;
                g.Fhood[20] = 1.33f;
                ComputeSystem();
                testing::kinds_detail::TypeReadingsOnHoodsMainsAndDevice();
                testing::kinds_detail::PressComputeFcorrNow();
                if (derivationEnded) {
                    MeasuredModeTick();
                    ComputeSystem();
                }
                QVERIFY2(testing::InTheModes(), qPrintable(name));
                if (modesEndedFirst) testing::EndTheModes();
                s.screen->DrawTheSchematic();
                QVERIFY2(s.Pick(10, {kClone, "mnuCloneChoices(0)"}).chosen, qPrintable(name));
                QVERIFY2(s.Pick(20, {kClone, "mnuCloneFromMaster(1)"}).chosen, qPrintable(name));
                testing::Choose(s.screen, "mnuActionCloneChoices(0)");
                Settle();
                QCOMPARE(g.CloneMaster[20], Int{10});
                if (!modesEndedFirst) {
                    QVERIFY2(testing::InTheModes(), qPrintable(name));
                    testing::EndTheModes();
                }
                QVERIFY2(!testing::InTheModes(), qPrintable(name));
                QVERIFY2(g.Fhood[20] == 1.77f && g.Fhood[10] == 1.77f,
                         qPrintable(name + QString("clone 20 Fh %1, master 10 Fh %2")
                                               .arg(double(g.Fhood[20]) - 1)
                                               .arg(double(g.Fhood[10]) - 1)));
            }
        }
    }
};

TARMELO_TEST_MAIN(DesignInputsInModesTest)
#include "design_inputs_in_modes_test.moc"
