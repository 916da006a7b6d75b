// The data-acquisition screen: the ducts it lists, the active duct's figure
// and value labels, measured values and traverse readings typed as a user
// types them in both unit systems, the traverse graph of what was typed, the
// compute-Fcorr-now button with its 9 s tick, the shape button, row clicks,
// the way on to the comparison screen and the help topics.
#include <QPushButton>
#include "support/test_main.h"
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "engine/corrections.h"
#include "engine/entrycheck.h"
#include "engine/measuredtables.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/ui.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "shell/help_channel.h"
#include "screens/measured/acquisition_screen.h"
#include "screens/settings/toggles_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "support/screen_shows.h"
#include <QCheckBox>
#include "support/designed_system.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"
#include "support/uncomputable_when.h"

using namespace tml;
using tml::testing::ClickCell;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::PickInCell;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::StartEditIn;
using tml::testing::TypeInCell;

namespace {

constexpr int kDia = 3, kWidth = 4, kTdb = 5, kVmeas = 7, kSPh = 8, kSPend = 9;
constexpr int kVP1 = 10, kVP3 = 12, kVPcl = 15, kVP6 = 16, kRVP1 = 21, kXrun = 33, kFcorr = 38;
// The graph's frame: its height is the scale, its bottom edge the baseline.
constexpr double kGraphHeight = 1908, kBaseline = 1908;

DataAcquisitionScreen* ShowAcquisition() {
    return qobject_cast<DataAcquisitionScreen*>(ShowAsRunning("frmMeasDataAcquisition"));
}

platform::Grid* Grid(const DataAcquisitionScreen* s) { return s->vsGridTable(); }

int RowOf(const DataAcquisitionScreen* s, Int id) { return testing::RowOfId(Grid(s), id); }

QString Cell(const DataAcquisitionScreen* s, Int id, int col) { return Grid(s)->Text(RowOf(s, id), col); }

void Type(DataAcquisitionScreen* s, Int id, int col, const QString& text) {
    TypeInCell(Grid(s), RowOf(s, id), col, text);
}

QRectF DuctSection(const DataAcquisitionScreen* s) { return s->canvas()->Item("ShapeDuct", 0).rect; }

QString Label(const DataAcquisitionScreen* s, int k) { return s->canvas()->Item("lblInputValues", k).text; }

// The grid filled again, as Refresh fills it.
void Refresh(DataAcquisitionScreen* s) { QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton); }

QString Formatted(float value, int width, Int unitKind) {
    return QString::fromStdString(FnFormatValue(value, width, unitKind));
}

}  // namespace

class AcquisitionScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Right after Enter, a reading's cell shows what was stored, as the
    // grid shows it when filled again and as the other tables show it: a
    // gauge's minus read as the magnitude, a number far past its limits as
    // stored (or the reading kept, where it is refused), an emptied cell as
    // no reading. It had shown the text typed until the screen was shown
    // again. Every reading of a hood, on every kind of project.
    void aReadingCellShowsWhatWasStoredRightAfterTheEdit_data() {
        QTest::addColumn<int>("kind");
        const auto& kinds = testing::ProjectKinds();
        for (std::size_t i = 0; i < kinds.size(); ++i) QTest::newRow(kinds[i].name) << static_cast<int>(i);
    }
    void aReadingCellShowsWhatWasStoredRightAfterTheEdit() {
        QFETCH(int, kind);
        const testing::ProjectKind& k = testing::ProjectKinds()[static_cast<std::size_t>(kind)];
        ShellFixture f;
        k.build();
        g.UnloadScreenOnSwitch = kTrue;
        DataAcquisitionScreen* s = ShowAcquisition();
        Int hood = 0;
        for (int row = 1; row < Grid(s)->Rows() && hood == 0; ++row) {
            const Int id = static_cast<Int>(Grid(s)->Text(row, 0).trimmed().toInt());
            if (FnIsBranchEntry(id)) hood = id;
        }
        QVERIFY2(hood != 0, k.name);
        constexpr int kHumRat = 6, kLastReading = 31;
        const struct {
            int col;
            Single* stored;  // the pressures as their magnitudes
        } readings[] = {{kTdb, nullptr},
                        {kHumRat, nullptr},
                        {kVmeas, nullptr},
                        {kSPh, &g.MeasSPh[hood]},
                        {kSPend, &g.MeasSPend[hood]},
                        {kVP1, &g.VPTraverse(hood, 1, 1)},
                        {kVPcl, nullptr},
                        {kRVP1, nullptr},
                        {kLastReading, nullptr}};
        for (const auto& r : readings)
            for (const char* typed : {"-2.5", "1e30", ""}) {
                f.ui.clear();
                Type(s, hood, r.col, typed);
                const QString where = QString("%1, duct %2, column %3, \"%4\"").arg(k.name).arg(hood).arg(r.col).arg(typed);
                const QString rightAfter = Cell(s, hood, r.col);
                if (r.stored && !k.si && k.computes) {
                    if (*typed == '-') QVERIFY2(*r.stored == 2.5f, qPrintable(where));
                    if (*typed == '\0') QVERIFY2(*r.stored == 0, qPrintable(where));
                }
                Refresh(s);
                QVERIFY2(rightAfter == Cell(s, hood, r.col),
                         qPrintable(where + ": \"" + rightAfter + "\", filled again \"" + Cell(s, hood, r.col) + "\""));
                if (QTest::currentTestFailed()) return;
            }
    }

    // A reading far past any a duct gives (1E+30, stored as typed) shows in
    // the duct's figure whole, as the number stored: its 31 digits had run
    // past the label's edge and read, cut, "10000000(". Both screens that
    // draw the figure.
    void aHugeReadingShowsWholeInTheFigure() {
        // Each screen's columns of the velocity, the hood's and the end's
        // static pressures.
        const struct {
            const char* name;
            int velocity, hood, end;
        } screens[] = {{"frmMeasDataAcquisition", kVmeas, kSPh, kSPend}, {"frmMeas", 7, 5, 6}};
        for (const auto& screen : screens) {
            ShellFixture f;
            testing::RunStartUpSystem();
            auto* s = qobject_cast<MeasuredGridScreen*>(ShowAsRunning(screen.name));
            QVERIFY(s);
            platform::Grid* grid = s->vsGridTable();
            const int row = testing::RowOfId(grid, 20);
            ClickCell(grid, row, 0);
            const struct {
                int col, label;
                Single* stored;
            } readings[] = {{screen.velocity, 2, &g.Vmeas[20]}, {screen.hood, 3, &g.MeasSPh[20]},
                            {screen.end, 4, &g.MeasSPend[20]}};
            for (const auto& r : readings) {
                TypeInCell(grid, row, r.col, "1e30");
                QCOMPARE(*r.stored, 1e30f);
                const platform::CanvasItemState label = s->canvas()->Item("lblInputValues", r.label);
                const QString where = QString("%1 label %2: \"%3\"").arg(screen.name).arg(r.label).arg(label.text);
                QVERIFY2(platform::Canvas::TextSize(label.text, label.fontPoints, label.bold).width() <=
                             label.rect.width(),
                         qPrintable(where));
                QVERIFY2(static_cast<Single>(Val(label.text.toStdString())) == 1e30f, qPrintable(where));
            }
        }
    }

    // An end pressure read on a device is the user's as one read on a main
    // is: typed over the reading saved, by the least step the grid shows,
    // File > Open of the same file asks to save it, and the reading
    // reopens as it was saved.
    void anEndPressureTypedOnADeviceOrAMainAsksAtOpen() {
        for (const Int id : {Int{630}, Int{140}}) {
            ShellFixture f;
            testing::RunStartUpSystem();
            g.MeasSPend[630] = 2.5f;
            g.MeasSPend[140] = 2.5f;
            const std::string path = f.folder().toStdString() + "/readings.seg";
            QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
            QVERIFY(OpenProjectFile(path));
            DataAcquisitionScreen* s = ShowAcquisition();
            QVERIFY2(RowOf(s, id) > 0, qPrintable(QString::number(id)));
            const Single saved = g.MeasSPend[id];
            Type(s, id, kSPend, "2.5001");
            QVERIFY2(g.MeasSPend[id] != saved, qPrintable(QString::number(id)));
            f.ui.clear();
            f.ui.openFiles = {path};
            f.ui.answers = {vbCancel};
            Choose(s, "mnuFileOpen");
            QCoreApplication::processEvents();
            const auto asked = std::count_if(f.ui.messages.begin(), f.ui.messages.end(),
                                             [](const auto& m) { return m.prompt.rfind("Save changes", 0) == 0; });
            QVERIFY2(asked == 1, qPrintable(QString("duct %1: asked %2 times").arg(id).arg(asked)));
            // Cancelled: the reading typed stays.
            QVERIFY(g.MeasSPend[id] != saved);
        }
    }

    void listsEveryDuctButTheFanAndMakesTheFirstActive() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.CurrentId = 0;
        DataAcquisitionScreen* s = ShowAcquisition();
        QCOMPARE(s->caption(), std::string("Data Acquisition"));
        QCOMPARE(g.CurrentMainScreenName, std::string("frmMeasDataAcquisition"));

        std::vector<Int> inUse;
        for (Int id = 1; id <= kMaxDuctId; ++id)
            if (g.IdInUse[id] != 0 && id != kFanId) inUse.push_back(id);
        QCOMPARE(s->DuctIdList(), inUse);
        QVERIFY(std::find(inUse.begin(), inUse.end(), kFanId) == inUse.end());
        QCOMPARE(Grid(s)->Rows(), static_cast<int>(inUse.size()) + 1);
        QCOMPARE(Grid(s)->Cols(), 40);
        QCOMPARE(g.CurrentId, inUse.front());

        const char* headers[][2] = {{"0", "ID"},     {"1", "Type of duct"}, {"5", "Tdb"},    {"9", "SPend"},
                                    {"10", "VP1"},   {"15", "VPcl"},        {"20", "VP10"},  {"26", "rVPcl"},
                                    {"31", "rVP10"}, {"32", "Xh"},          {"37", "ObsXend"}, {"39", "FcorEntr"}};
        for (const auto& h : headers) QCOMPARE(Grid(s)->Text(0, QString(h[0]).toInt()), QString(h[1]));
        QCOMPARE(Grid(s)->Text(1, 0), QString(" %1").arg(inUse.front()));
        QCOMPARE(Grid(s)->Text(1, 2), QString("Round"));
    }

    void theFanStaysActiveWhenItWasOnArrival() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.CurrentId = kFanId;
        ShowAcquisition();
        QCOMPARE(g.CurrentId, kFanId);
    }

    // Element 0 of the per-duct arrays is the template of every new duct.
    void arrivingWithoutAnActiveDuctChangesNoTemplate() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.Shape[0] = 2;
        g.Width[0] = 0;
        g.Dia[0] = 12;
        g.FixedSize[0] = kFalse;
        g.CurrentId = 0;
        ShowAcquisition();
        QVERIFY(g.CurrentId != 0);
        QCOMPARE(g.Width[0], 0.0f);
        QCOMPARE(g.FixedSize[0], kFalse);
        QCOMPARE(g.Shape[0], Int(2));
    }

    // The cross-section is 690 twips high up to twice as wide as high; a
    // wider duct keeps the area of a 690-high drawing.
    void crossSectionIsDrawnToTheTypedSize() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.CurrentId = 10;
        DataAcquisitionScreen* s = ShowAcquisition();
        QCOMPARE(DuctSection(s).size(), QSizeF(690, 690));  // round

        Type(s, 10, kDia, "10");
        Type(s, 10, kWidth, "20");
        QCOMPARE(g.Shape[10], Int(2));  // a width makes a round duct rectangular
        QCOMPARE(g.FixedSize[10], kTrue);
        QCOMPARE(DuctSection(s).size(), QSizeF(1380, 690));

        Type(s, 10, kWidth, "40");
        QCOMPARE(DuctSection(s).width(), 1380.0);
        QCOMPARE(DuctSection(s).height(), 345.0);

        Type(s, 10, kDia, "20");
        Type(s, 10, kWidth, "10");
        QCOMPARE(DuctSection(s).size(), QSizeF(345, 690));

        // Neither size: drawn as a 6 in. square, and the refresh squares the
        // rectangular duct up to its diameter.
        Type(s, 10, kDia, "0");
        Type(s, 10, kWidth, "0");
        QCOMPARE(DuctSection(s).size(), QSizeF(690, 690));
        QCOMPARE(g.Shape[10], Int(2));

        // A diameter typed keeps the shape.
        Type(s, 20, kDia, "14");
        QCOMPARE(g.Shape[20], Int(1));
        QCOMPARE(g.Dia[20], 14.0f);
        QCOMPARE(g.FixedSize[20], kTrue);
    }

    void captionsStayWholeInFrontOfTheHoodEndCovers() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.CurrentId = 140;  // a submain: its hood end is covered
        DataAcquisitionScreen* s = ShowAcquisition();
        const platform::Canvas* c = s->canvas();
        const auto caption = c->Item("lblPoint", 5);
        QCOMPARE(caption.text, QString("Hum.ratio"));
        QVERIFY(caption.visible);
        for (int k = 0; k < 2; ++k) {
            const auto cover = c->Item("ShapeHide", k);
            QVERIFY(cover.visible);
            if (cover.rect.intersects(caption.rect)) QVERIFY2(caption.z > cover.z, "the cover hides the caption");
        }
    }

    void valueLabelsFollowTheUnitsWithTheTemperatureLetter() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.CurrentId = 10;
        g.MeasSPh[10] = -1.5f;
        g.MeasSPend[10] = -2.25f;
        DataAcquisitionScreen* s = ShowAcquisition();
        QVERIFY(Label(s, 5).endsWith("F"));
        QCOMPARE(Label(s, 3), QString::fromStdString(FnFormatValue(1.5f, 5, Int(7), true)));  // no sign
        QCOMPARE(Label(s, 4), Formatted(2.25f, 6, 7));
        QCOMPARE(Label(s, 0), Formatted(g.Dia[10], 5, 2));

        Choose(s, "mnuUnitChoices(1)");
        QCOMPARE(g.SIUnits, kTrue);
        QVERIFY(Label(s, 5).endsWith("C"));
        QCOMPARE(Label(s, 0), Formatted(g.Dia[10], 5, 2));  // in mm now
        QCOMPARE(Label(s, 4), Formatted(2.25f, 6, 7));      // in kPa now
        QCOMPARE(s->canvas()->Item("lblId", 0).text, QString::fromStdString(FnDuctTypeLabel(10, true)));
    }

    void measuredValuesAreStoredAsMagnitudesAndOnlyForHoodEndsWhereSo() {
        ShellFixture f;
        testing::RunStartUpSystem();
        DataAcquisitionScreen* s = ShowAcquisition();

        Type(s, 10, kSPend, "-0.8");
        QCOMPARE(g.MeasSPend[10], 0.8f);
        Type(s, 10, kSPh, "1.2 in.");
        QCOMPARE(g.MeasSPh[10], 1.2f);
        QCOMPARE(Cell(s, 10, kSPh), Formatted(1.2f, 5, 7));  // as stored, at once
        Refresh(s);
        QCOMPARE(Cell(s, 10, kSPh), Formatted(1.2f, 5, 7));
        Type(s, 10, kVmeas, "3800");
        QCOMPARE(g.Vmeas[10], 3800.0f);
        QCOMPARE(g.CurrentId, Int(10));

        // A main is no hood end: its velocity, hood SP and temperature are
        // not taken, and the box says why (the text typed had stayed in its
        // cell, with no word); its end SP is.
        f.ui.clear();
        Type(s, 140, kSPh, "1.5");
        QCOMPARE(g.MeasSPh[140], 0.0f);
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(f.ui.messages.back().prompt,
                 std::string("Only a hood, the open end of a branch duct, takes a value under \"SPh\": ") +
                     FnDuctTypeNameAndId(140) + " is no hood. Nothing was stored: SPh of duct 140 stays as it was.");
        QCOMPARE(Cell(s, 140, kSPh), Formatted(0, 5, 7));
        QCOMPARE(Cell(s, 10, kSPh), Formatted(1.2f, 5, 7));
        const float tdb = g.Tdb[140];
        Type(s, 140, kTdb, "150");
        QCOMPARE(g.Tdb[140], tdb);
        QCOMPARE(g.MeasTdb[140], 0.0f);
        QCOMPARE(f.ui.messages.size(), std::size_t(2));
        Type(s, 140, kSPend, "2.5");
        QCOMPARE(g.MeasSPend[140], 2.5f);
        QCOMPARE(Grid(s)->ToolTipText(), QString("Duct 140: OK"));

        // The temperature typed for a hood is its measured one; the label
        // beside the figure keeps showing the design temperature.
        const float design = g.Tdb[20];
        Type(s, 20, kTdb, "120");
        QCOMPARE(g.MeasTdb[20], 120.0f);
        QCOMPARE(g.Tdb[20], design);
        QCOMPARE(Cell(s, 20, kTdb), QString("120"));
        QVERIFY(Label(s, 5).startsWith(QString::fromStdString(FnFormatValue(design, 4, Int(1)))));
    }

    // A value outside the typical range is stored and flagged red on white;
    // one outside the absolute limits is stored all the same and flagged
    // white on red, the verdict's limit in the units shown; the verdict is
    // the same in both unit systems.
    void aValueOutsideItsLimitsIsStoredAndFlaggedInBothUnitSystems() {
        ShellFixture f;
        testing::RunStartUpSystem();
        DataAcquisitionScreen* s = ShowAcquisition();
        Type(s, 10, kDia, "40");
        QCOMPARE(g.Dia[10], 40.0f);
        QCOMPARE(Grid(s)->CellBackColour(RowOf(s, 10), kDia), QColor(Qt::white));
        QCOMPARE(Grid(s)->CellForeColour(RowOf(s, 10), kDia), QColor(Qt::red));
        QVERIFY2(Grid(s)->ToolTipText().startsWith("Duct 10: ") && Grid(s)->ToolTipText().contains("exceeds typical: "),
                 qPrintable(Grid(s)->ToolTipText()));
        Type(s, 20, kDia, "500");
        QCOMPARE(g.Dia[20], 500.0f);
        QCOMPARE(Grid(s)->CellBackColour(RowOf(s, 20), kDia), QColor(Qt::red));
        QCOMPARE(Grid(s)->CellForeColour(RowOf(s, 20), kDia), QColor(Qt::white));
        QCOMPARE(Grid(s)->ToolTipText(), QString("Duct 20: duct diameter must NOT exceed 240 in."));

        Choose(s, "mnuUnitChoices(1)");
        Type(s, 30, kDia, "12700");  // 500 in. in mm
        QCOMPARE(g.Dia[30], 500.0f);
        QCOMPARE(Grid(s)->CellBackColour(RowOf(s, 30), kDia), QColor(Qt::red));
        QCOMPARE(Grid(s)->ToolTipText(), QString("Duct 30: duct diameter must NOT exceed 6096 mm"));
        Type(s, 20, kDia, "1016");  // 40 in.
        QCOMPARE(g.Dia[20], 40.0f);
        QCOMPARE(Grid(s)->CellForeColour(RowOf(s, 20), kDia), QColor(Qt::red));
        QCOMPARE(Grid(s)->CellBackColour(RowOf(s, 20), kDia), QColor(Qt::white));

        Type(s, 30, kDia, "300");  // 11.8 in.: accepted
        QCOMPARE(Grid(s)->CellBackColour(RowOf(s, 30), kDia), QColor(Qt::white));
        QCOMPARE(Grid(s)->CellForeColour(RowOf(s, 30), kDia), QColor(Qt::black));
        QCOMPARE(Grid(s)->ToolTipText(), QString("Duct 30: OK"));
        QVERIFY(f.ui.messages.empty());
    }

    // Every column that takes an entry: a value the system cannot be
    // computed with is refused with the reason, the duct and the cell keep
    // what they had, and once the system computes again the same entry is
    // stored.
    void anEntryTheSystemCannotBeComputedWithIsRefused() {
        struct Case {
            int col;
            const char* typed;
            float* value;  // nullptr: the duct's shape
            float expected;
        };
        const Case cases[] = {
            {2, "rect", nullptr, 2},           {kDia, "0.2", &g.Dia[20], 0.2f},   {kWidth, "300", &g.Width[20], 300},
            {kTdb, "500", &g.MeasTdb[20], 475}, {6, "0.002", &g.MeasHumRat[20], 0.002f},
            {kVmeas, "5", &g.Vmeas[20], 5},     {kSPh, "150", &g.MeasSPh[20], 150},
            {kSPend, "900", &g.MeasSPend[20], 900}, {kVPcl, "4", &g.VPcl(20, 1), 4},
            {31, "4", &g.VPTraverse(20, 2, 10), 4},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            DataAcquisitionScreen* s = ShowAcquisition();
            auto stored = [&c] { return c.value ? *c.value : static_cast<float>(g.Shape[20]); };
            const float before = stored();
            const QString shown = Cell(s, 20, c.col);
            {
                const testing::UncomputableWhen cannot([&] { return stored() == c.expected; });
                Type(s, 20, c.col, c.typed);
            }
            const std::string what = std::string(AcquisitionColumn(c.col).header) + " of duct 20";
            QCOMPARE(int(f.ui.messages.size()), 1);
            QCOMPARE(f.ui.messages[0].prompt, FnUncomputableMessage(c.typed, what, kErrOverflow));
            QCOMPARE(stored(), before);
            QCOMPARE(Cell(s, 20, c.col), shown);
            Type(s, 20, c.col, c.typed);
            QCOMPARE(stored(), c.expected);
            QCOMPARE(int(f.ui.messages.size()), 1);
        }
    }

    // A reading below 5 in. w.g. is stored; 5 or more is refused with the
    // reason; 0 and an emptied cell are no reading and take the stored one
    // out without a word. The cell shows the reading kept at once, and as
    // the grid is filled again.
    void readingsAreTakenBelowFiveInchesAndZeroEmptiesOne() {
        ShellFixture f;
        testing::RunStartUpSystem();
        DataAcquisitionScreen* s = ShowAcquisition();
        Type(s, 10, kVP3, "0.6");
        QCOMPARE(g.VPTraverse(10, 1, 3), 0.6f);
        const struct {
            const char* typed;
            float stored;
            int messages;
        } cases[] = {
            {"5", 0.6f, 1},  // no velocity pressure of a duct: refused, the cell as it was
            {"4.99", 4.99f, 0},
            {"", 0, 0},
            {"0.5", 0.5f, 0},
            {"0", 0, 0},
            {"0.25", 0.25f, 0},
            {"0.0", 0, 0},
        };
        for (const auto& c : cases) {
            f.ui.clear();
            Type(s, 10, kVP3, c.typed);
            QCOMPARE(g.VPTraverse(10, 1, 3), c.stored);
            QCOMPARE(int(f.ui.messages.size()), c.messages);
            QCOMPARE(Cell(s, 10, kVP3), Formatted(c.stored, 6, 7));
            Refresh(s);
            QCOMPARE(Cell(s, 10, kVP3), Formatted(c.stored, 6, 7));
        }

        // Column by column: points 1..5, the centreline, points 6..10; then the
        // second traverse. A reading sets no measured velocity.
        Type(s, 10, kVPcl, "1.1");
        Type(s, 10, kVP6, "0.7");
        Type(s, 10, kRVP1, "0.9");
        QCOMPARE(g.VPcl(10, 1), 1.1f);
        QCOMPARE(g.VPTraverse(10, 1, 6), 0.7f);
        QCOMPARE(g.VPTraverse(10, 2, 1), 0.9f);
        QCOMPARE(g.Vmeas[10], 0.0f);
        Refresh(s);
        QCOMPARE(Cell(s, 10, kVP6), Formatted(0.7f, 6, 7));
    }

    void aReadingTypedInKilopascalsIsStoredInInchesOfWater() {
        ShellFixture f;
        testing::RunStartUpSystem();
        DataAcquisitionScreen* s = ShowAcquisition();
        Choose(s, "mnuUnitChoices(1)");
        Type(s, 10, kVP3, "0.5");
        QVERIFY2(std::fabs(g.VPTraverse(10, 1, 3) - 2.011f) < 0.0005f, qPrintable(QString::number(g.VPTraverse(10, 1, 3))));
        QCOMPARE(Cell(s, 10, kVP3).toDouble(), 0.5);
        Choose(s, "mnuUnitChoices(0)");
        QCOMPARE(Cell(s, 10, kVP3), QString("2.011"));
    }

    // Ten readings whose square roots are 0.9, 1.0, 1.1, 0.8, 0.7, 1.2, 0.6,
    // 1.0, 0.9, 0.8: their mean root is 0.9, so the traverse's mean velocity
    // pressure is 0.81 in. w.g. and its velocity 0.9 x 4004.68 fpm in
    // standard air. The centreline reads 1.0: pipe factor 0.81.
    void aTraverseTypedIsDrawnWithItsMeanAndPipeFactor() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.CurrentId = 20;
        DataAcquisitionScreen* s = ShowAcquisition();
        const char* readings[] = {"0.81", "1", "1.21", "0.64", "0.49", "1.44", "0.36", "1", "0.81", "0.64"};
        for (int p = 0; p < 10; ++p) Type(s, 10, p < 5 ? kVP1 + p : kVP6 + p - 5, readings[p]);
        Type(s, 10, kVPcl, "1");
        QCOMPARE(g.CurrentId, Int(10));

        QVERIFY(std::fabs(FnTraverseAverageVP(10, 1) - 0.81) < 1e-5);
        const double standardVelocity = 4004.68 * 0.9;
        QVERIFY(std::fabs(FnTraverseVelocity(10, 1) - standardVelocity / std::sqrt(g.DenF[10])) < 0.05);

        platform::Canvas* c = s->canvas();
        // Scaled by the largest reading, 1.44: it fills 0.9 of the frame.
        const QRectF tallest = c->Item("ShapeGraphElements", 7).rect;  // point 6
        QCOMPARE(tallest.height(), 0.9 * kGraphHeight);
        QCOMPARE(tallest.bottom(), kBaseline);
        QVERIFY(std::fabs(c->Item("ShapeGraphElements", 6).rect.height() - 0.9 * 1.0 / 1.44 * kGraphHeight) < 0.01);
        const QLineF mean = c->Item("LineVPavg", 1).line;
        QVERIFY(std::fabs(mean.y1() - (kBaseline - 0.9 * 0.81 / 1.44 * kGraphHeight)) < 0.01);
        QCOMPARE(mean.y2(), mean.y1());
        QCOMPARE(c->Item("lblPipeFactor", 1).text, QString::fromStdString("PipeF = " + FnFormatValue(0.81f, 5, Int(0))));
        QVERIFY(c->IsVisible("lblPipeFactor", 1));
        QVERIFY(!c->IsVisible("lblPipeFactor", 2));  // no second traverse

        // Another duct's row clicked: without traverses of its own nothing of
        // duct 10's graph stays, neither bars nor mean nor pipe factor.
        ClickCell(Grid(s), RowOf(s, 30), kXrun);
        QCOMPARE(g.CurrentId, Int(30));
        for (int k = 1; k <= 22; ++k) QVERIFY(!c->IsVisible("ShapeGraphElements", k));
        QVERIFY(!c->IsVisible("LineVPavg", 1));
        QVERIFY(!c->IsVisible("lblPipeFactor", 1));
        QCOMPARE(c->Item("ShapeGraphElements", 6).fillColour, QColor(255, 255, 0));
        QCOMPARE(c->Item("lblId", 0).text, QString::fromStdString(FnDuctTypeLabel(30, true)));
        ClickCell(Grid(s), RowOf(s, 10), kXrun);
        QVERIFY(c->IsVisible("ShapeGraphElements", 7));
        QVERIFY(c->IsVisible("LineVPavg", 1));
        QVERIFY(c->IsVisible("lblPipeFactor", 1));
    }

    // Measurements of the designed system typed in as a user types them (as
    // magnitudes), turned into correction factors by the button: the model
    // then gives back the typed hood static pressures, and the measured
    // values screen shows what was typed here.
    void typedMeasurementsBecomeCorrectionFactorsAndReachTheMeasuredValuesScreen() {
        ShellFixture f;
        testing::BuildDesignedSystem();
        g.UnloadScreenOnSwitch = kTrue;
        const testing::Measurements m = testing::MeasurementsOffTheModel();
        DataAcquisitionScreen* s = ShowAcquisition();
        QVERIFY(!s->cmdComputeFcorrNow()->isEnabled());  // nothing measured yet

        const auto typed = [](double v) { return QString::number(std::fabs(v), 'f', 4); };
        for (auto [h, v] : m.hoodVelocity) Type(s, h, kVmeas, QString::number(v, 'f', 1));
        for (auto [h, sp] : m.hoodSP) Type(s, h, kSPh, typed(sp));
        for (auto [id, sp] : m.endSP) Type(s, id, kSPend, typed(sp));
        QVERIFY(FnEnoughMeasuredDucts());
        testing::Tick(s->Timer());  // the tick offers the button now
        QVERIFY(s->cmdComputeFcorrNow()->isEnabled());

        QTest::mouseClick(s->cmdComputeFcorrNow(), Qt::LeftButton);  // one press: the factors settle
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(g.UseMeasuredValues, kTrue);
        QCOMPARE(g.AutomaticDuctSizing, kFalse);
        QCOMPARE(g.UseDampers, kFalse);
        QVERIFY(g.Fcorr[10] != 0);
        QCOMPARE(Cell(s, 10, kFcorr), Formatted(g.Fcorr[10], 6, 0));
        testing::Tick(s->Timer());
        ComputeSystem();
        for (auto [h, sp] : m.hoodSP) {
            const double ratio = g.SPH[h] / sp;
            QVERIFY2(std::fabs(ratio - 1) < 0.015, qPrintable(QString("hood %1: %2").arg(h).arg(ratio)));
        }

        Choose(s, "mnuComp(7)");  // Components: Measured values
        QCOMPARE(FrontName(), std::string("frmMeas"));
        auto* measured = qobject_cast<MeasuredGridScreen*>(Reg().Get("frmMeas"));
        QVERIFY(measured);
        const auto& ids = measured->DuctIdList();
        const int row = static_cast<int>(std::find(ids.begin(), ids.end(), Int(10)) - ids.begin()) + 1;
        QCOMPARE(measured->vsGridTable()->Text(row, 5), Formatted(std::fabs(static_cast<float>(m.hoodSP.at(10))), 5, 7));
        QCOMPARE(measured->vsGridTable()->Text(row, 7), Formatted(g.Vmeas[10], 5, 5));
    }

    void tooFewMeasuredDuctsOfferNoComputeAndTheTickLeavesTheMode() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.UseMeasuredValues = kTrue;
        g.MeasSPh[10] = -1;  // 1 of the system's ducts
        DataAcquisitionScreen* s = ShowAcquisition();
        QVERIFY(!s->cmdComputeFcorrNow()->isEnabled());
        // Shown and ticked, the screen leaves the mode as the project holds
        // it: the rule goes with the user's entries.
        QCOMPARE(g.UseMeasuredValues, kTrue);
        testing::Tick(s->Timer());
        QVERIFY(!s->cmdComputeFcorrNow()->isEnabled());
        QCOMPARE(g.UseMeasuredValues, kTrue);
        // The user's entry of a measured value applies it.
        platform::Grid* grid = s->vsGridTable();
        testing::TypeInCell(grid, testing::RowOfId(grid, 20), 7, "1500");
        QCOMPARE(g.Vmeas[20], 1500.0f);
        QCOMPARE(g.UseMeasuredValues, kFalse);
    }

    // The button shows the derivation while it lasts; the tick recomputes
    // nothing and ends nothing: a look at the screen keeps a derivation the
    // project was saved in. The user's Evaluate Connections ends it.
    void computeButtonShowsItsModeWhileItLastsAndTheTickChangesNothing() {
        ShellFixture f;
        testing::RunStartUpSystem();
        for (Int id : {10, 20, 30, 40, 140, 240}) g.MeasSPend[id] = -1.5f;
        DataAcquisitionScreen* s = ShowAcquisition();
        QCOMPARE(s->Timer()->interval(), 9000);
        QVERIFY(s->Timer()->isActive());
        QPushButton* button = s->cmdComputeFcorrNow();
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), QString("Compute Fcorr values using measured values now."));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QString("Just computed Fcorr values."));
        QVERIFY(button->font().bold());
        QCOMPARE(button->palette().color(QPalette::Button), QColor(255, 0, 0));
        QCOMPARE(g.ComputeFcorrNow, kTrue);

        g.Vint[10] = 12345;  // a recompute would overwrite it
        const std::unique_ptr<Store> before = SnapshotStore();
        testing::Tick(s->Timer());
        QVERIFY(g == *before);
        QCOMPARE(button->text(), QString("Just computed Fcorr values."));
        QVERIFY(button->font().bold());

        s->mnuEvaluateConnections_Click();
        QCOMPARE(g.ComputeFcorrNow, kFalse);
        QCOMPARE(g.UseMeasuredValues, kTrue);  // enough ducts: the mode stays
        QCOMPARE(FrontName(), std::string("frmMeasDataProblems"));
    }

    void shapeButtonCyclesAndTheShapeColumnTakesItsList() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.CurrentId = 10;
        g.Width[10] = 0;
        g.FixedSize[10] = kFalse;
        DataAcquisitionScreen* s = ShowAcquisition();
        QTest::mouseClick(s->cmdShape(), Qt::LeftButton);
        QCOMPARE(g.Shape[10], Int(2));
        QCOMPARE(g.Width[10], g.Dia[10]);  // squared up by the button's refresh
        QCOMPARE(g.FixedSize[10], kTrue);
        QCOMPARE(s->canvas()->Item("ShapeDuct", 0).shape, platform::CanvasShape::RoundedRectangle);
        QTest::mouseClick(s->cmdShape(), Qt::LeftButton);
        QCOMPARE(g.Shape[10], Int(3));
        QTest::mouseClick(s->cmdShape(), Qt::LeftButton);
        QCOMPARE(g.Shape[10], Int(1));
        QCOMPARE(s->canvas()->Item("ShapeDuct", 0).shape, platform::CanvasShape::Ellipse);

        PickInCell(Grid(s), RowOf(s, 20), 2, "rectangular");
        QCOMPARE(g.Shape[20], Int(2));
        QCOMPARE(Cell(s, 20, 2), QString("Rectangular"));  // the shape's name, at once
        Refresh(s);
        QCOMPARE(Cell(s, 20, 2), QString("Rectangular"));
        QCOMPARE(g.CurrentId, Int(20));
        // Typed: the first four letters in any case name the shape; a word
        // that names none leaves it.
        Type(s, 30, 2, "FLAT");
        QCOMPARE(g.Shape[30], Int(3));
        QCOMPARE(Cell(s, 30, 2), QString("Flat oval"));
        Refresh(s);
        QCOMPARE(Cell(s, 30, 2), QString("Flat oval"));
        Type(s, 30, 2, "square");
        QCOMPARE(g.Shape[30], Int(3));
        QCOMPARE(Cell(s, 30, 2), QString("Flat oval"));
        Refresh(s);
        QCOMPARE(Cell(s, 30, 2), QString("Flat oval"));
        Type(s, 30, 2, "Round");
        QCOMPARE(g.Shape[30], Int(1));
    }

    void columnsWithoutAnEntryTakeNoTyping() {
        ShellFixture f;
        testing::RunStartUpSystem();
        DataAcquisitionScreen* s = ShowAcquisition();
        const int row = RowOf(s, 10);
        for (int col : {32, 35, 38, 39}) QVERIFY2(!StartEditIn(Grid(s), row, col), qPrintable(QString::number(col)));
        for (int col : {kDia, kSPend, kVP1, 31}) QVERIFY2(StartEditIn(Grid(s), row, col), qPrintable(QString::number(col)));
    }

    void doubleClickMakesTheRowActiveWithItsLabels() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.CurrentId = 10;
        DataAcquisitionScreen* s = ShowAcquisition();
        g.Dia[140] = 17;
        QTableView* view = Grid(s)->View();
        const QRect cell = view->visualRect(view->model()->index(RowOf(s, 140), kXrun));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(g.CurrentId, Int(140));
        QCOMPARE(Label(s, 0), Formatted(17, 5, 2));
        QVERIFY(!s->canvas()->IsVisible("lblInputValues", 3));  // a main has no hood SP
    }

    void evaluateConnectionsEndsTheComputeModeAndShowsTheComparison() {
        ShellFixture f;
        testing::RunStartUpSystem();
        DataAcquisitionScreen* s = ShowAcquisition();
        g.ComputeFcorrNow = kTrue;
        QCOMPARE(testing::Text(s, "mnuEvaluateConnections"), QString("Evaluate Connections  "));
        Choose(s, "mnuEvaluateConnections");
        QCOMPARE(g.ComputeFcorrNow, kFalse);
        QCOMPARE(FrontName(), std::string("frmMeasDataProblems"));
    }

    void fileNewClearsTheMeasuredValuesShown() {
        ShellFixture f;
        testing::RunStartUpSystem();
        DataAcquisitionScreen* s = ShowAcquisition();
        Type(s, 10, kSPh, "1.5");
        Refresh(s);
        QCOMPARE(Cell(s, 10, kSPh), Formatted(1.5f, 5, 7));
        f.ui.answers = {vbNo};
        Choose(s, "mnuFileNew");
        QCOMPARE(g.MeasSPh[10], 0.0f);
        QCOMPARE(Cell(s, 10, kSPh), Formatted(0, 5, 7));
    }

    // Measured mode switched on where a user switches it, on the toggles
    // screen, while this screen stays loaded behind it: the observed X
    // values of the grid (over the velocity pressures the mode computes)
    // follow at once, behind the toggles screen, and back here
    // the screen shows what a fresh load of it shows.
    void keptScreenShowsTheMeasuredModeSwitchedOnElsewhere() {
        ShellFixture f;
        testing::BuildCalibratedDesignedSystem();
        ComputeSystem();
        g.UnloadScreenOnSwitch = kFalse;
        DataAcquisitionScreen* s = ShowAcquisition();
        constexpr int kObsXh = 35;
        const QString obsXhBefore = Cell(s, 10, kObsXh);
        SwitchForms(s, "frmToggles");
        QCOMPARE(FrontName(), std::string("frmToggles"));
        auto* toggles = qobject_cast<TogglesScreen*>(Reg().Find("frmToggles"));
        QCheckBox* box = toggles->chkToggles(0);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(g.UseMeasuredValues, kTrue);
        QVERIFY(s->isVisible());
        QCOMPARE(Cell(s, 10, kObsXh), Formatted(g.ObsXh[10], 5, 0));
        QVERIFY(Cell(s, 10, kObsXh) != obsXhBefore);  // the correction factors model the system now

        toggles->returnItem()->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(FrontName(), std::string("frmMeasDataAcquisition"));
        QVERIFY(Reg().Find("frmMeasDataAcquisition") == s);
        const QStringList kept = testing::Shows(s);
        const QString differences = testing::Differences(
            kept, testing::FreshlyShown("frmMeasDataAcquisition", [] { return ShowAcquisition(); }));
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    // Shown behind another screen, the screen follows what is done there and
    // writes nothing of the duct the user works on: a rectangular duct's
    // size unfixed on Quick Inputs stays unfixed until the user comes back
    // here, where the active duct is squared up as at the load.
    void behindAnotherScreenItSquaresUpNoDuct() {
        ShellFixture f;
        testing::RunStartUpSystem();
        g.UnloadScreenOnSwitch = kFalse;
        g.CurrentId = 20;
        g.Shape[20] = 2;
        g.Width[20] = 10;
        g.FixedSize[20] = kTrue;
        DataAcquisitionScreen* s = ShowAcquisition();
        SwitchForms(s, "frmQuickInput");
        auto* quick = qobject_cast<QuickInputScreen*>(Reg().Find("frmQuickInput"));
        QCOMPARE(g.CurrentId, Int(20));
        int row = -1;
        for (int r = quick->vsGridTable()->FixedRows(); r < quick->vsGridTable()->Rows(); ++r)
            if (quick->InputTable()->IdOfRow(r) == 20) row = r;
        ClickCell(quick->vsGridTable(), row, 4);  // "Fix Dia", unchecked by the space bar
        QTest::keyClick(quick->vsGridTable()->View(), Qt::Key_Space);
        QCoreApplication::sendPostedEvents();
        QVERIFY(s->isVisible());
        QCOMPARE(g.FixedSize[20], kFalse);

        quick->returnItem()->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(FrontName(), std::string("frmMeasDataAcquisition"));
        // Coming back stores nothing: the size stays free as the user left it.
        QCOMPARE(g.FixedSize[20], kFalse);
    }

    void helpOffersTheFiveTopicsOfTheScreen() {
        ShellFixture f;
        testing::RunStartUpSystem();
        DataAcquisitionScreen* s = ShowAcquisition();
        const char* titles[] = {"Purpose of this screen", "Information shown on this screen",
                                "Information on this screen", "Measuring velocities and pressures",
                                "Inputting duct size and shape"};
        for (int i = 0; i < 5; ++i) QCOMPARE(testing::Text(s, "mnuHelpStuff(" + std::to_string(i) + ")"), QString(titles[i]));
        QCOMPARE(menus::Item(*s, "mnuHelpStuff", 5), nullptr);
    }
};

TARMELO_TEST_MAIN(AcquisitionScreenTest)
#include "acquisition_screen_test.moc"
