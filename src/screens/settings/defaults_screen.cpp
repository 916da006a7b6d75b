#include "screens/settings/defaults_screen.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "engine/defaults.h"
#include "engine/entrycheck.h"
#include "files/paths.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/colour.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"
#include "screens/settings/defaults_texts.h"
#include "shell/switchforms.h"

namespace tml {

using platform::SetGeometryTwips;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

namespace {

constexpr const char* kScreenName = "frmDefaults";
constexpr int kWindowWidth = 13380;
constexpr int kWindowHeight = 10200;
const QColor kPanelColour(224, 236, 255);

// ---- groups ----

struct GroupDef {
    const char* name;
    const char* caption;
    const char* toolTip;
    int left, top, width, lines;
};
constexpr int kLeft = 240, kRight = 7740, kLeftWidth = 7200, kRightWidth = 5400;
constexpr int kLineHeight = 420, kFirstLine = 300, kGroupPadding = 120, kGroupGap = 240;
// Left column, then right column, each from the top down.
const GroupDef kGroupDefs[] = {
    {"fraAirflow", "", "", kLeft, 600, kLeftWidth, 3},
    {"fraPsychrometrics", "", "", kLeft, 0, kLeftWidth, 2},
    {"fraHoods", "", "", kLeft, 0, kLeftWidth, 2},
    {"fraElbows", "Elbows", "", kLeft, 0, kLeftWidth, 1},
    {"fraLength", "", "", kLeft, 0, kLeftWidth, 1},
    {"fraLateral", "", "", kLeft, 0, kLeftWidth, 1},
    {"fraConstruction", "Duct construction", "", kRight, 600, kRightWidth, 4},
    {"fraDiameters", "List of available diameters", "", kRight, 0, kRightWidth, 1},
    {"fraOffsets", "Measurement offset in duct dia.: ", "Don't worry about this.", kRight, 0, kRightWidth, 2},
    {"fraAltitude", "Site altitude ", "", kRight, 0, kRightWidth, 2},
    {"fraBuilding", "Site building pressure ", "SP inside building after this system is installed", kRight, 0,
     kRightWidth, 1},
    {"fraExperts", "For true experts", "", kRight, 0, kRightWidth, 1},
};
constexpr std::size_t kExpertsGroup = 11;

int GroupHeight(int lines) { return kFirstLine + lines * kLineHeight + kGroupPadding; }

// ---- input rows ----

struct RowDef {
    int index;          // txtDefaultValue(index)
    int group, line;
    const char* caption;
    const char* captionTip;
    const char* boxTip;
    int unitLabel;      // lblDefaultUnits(n), -1 none
    Int unitKind;       // -1: a single blank, -2: the empty text
    int overRide;       // chkOverRideWithDefaults(k), -1 none
};
const RowDef kRowDefs[] = {
    {0, 0, 1, "&Q hood target airflow", "Typical airflow required for a hood", "Minimum hood airflow", 0, 6, 0},
    {3, 0, 2, "&Velocity target", "Typical required minimum duct velocity", "Minimum desirable duct velocity", 3, 5,
     3},
    {1, 1, 0, "&Tdb", "Typical dry bulb temperature", "dry bulb temperature of air in ducts", 1, 20, 1},
    {6, 1, 1, "Hum ratio", "", "ratio of the mass of water vapor to the mass of the air", 2, -2, 2},
    {4, 2, 0, "Hood entry coef", "Typical hood velocity pressure coefficient", "Hood entry loss coefficient", 4, -1,
     4},
    {5, 2, 1, "&Slot entry coefficient", "Should almost always be 1.78",
     "Coefficient for sudden expansion into a plenum", 5, -1, 5},
    {11, 3, 0, "&Elbow coefficient",
     "Typical elbow velocity pressure coefficient (see Help for table of values)",
     "Loss coefficient for 90 degree turn elbow", -1, 0, 11},
    {7, 4, 0, "&Length of duct", "Best to leave at zero", "Best to leave at zero", 7, 4, 7},
    {12, 5, 0, "&Junction lateral angle", "Typical angle of entry for lateral ducts at junction fittings",
     "Usually 30 or 45 deg.", -1, 0, 12},
    {15, 8, 0, "Downstream of hoods", "", "distance will measure SP downstream of hood takeoff", -1, 0, -1},
    {16, 8, 1, "Upstream of run endings", "", "Typical distance when making measurements", -1, 0, -1},
    {13, 9, 1, "&Altitude", "", "Enter directly or click button to the left", 14, 4, -1},
    {2, 10, 0, "&Building pressure", "", "Positive or negative pressure", 9, 7, -1},
    {17, 11, 0, "Qcorrection exp.", "", "Exponent for SP2=SP1*(Q2/Q1)^x", -1, 0, -1},
};

// Columns of a row inside its group, in twips: left column, right column.
struct Columns {
    int caption, captionWidth, box, boxWidth, unit, unitWidth, check, button, buttonWidth;
};
constexpr Columns kLeftColumns{120, 2300, 2480, 1100, 3640, 700, 4440, 4860, 2200};
constexpr Columns kRightColumns{120, 2400, 2600, 1000, 3660, 800, 4560, 120, 2400};
const Columns& ColumnsOf(int group) { return kGroupDefs[group].left == kLeft ? kLeftColumns : kRightColumns; }

constexpr const char* kOverRideTip = "over-write previous inputs to all ducts (cannot \"undo\")";
constexpr const char* kRoughnessMenu = "mnuRoughness";
constexpr const char* kBasisMenu = "mnuAirflowChoice";
constexpr Int kRoughnessKind = 3;

// Rows whose box shows the verdict of its value.
bool ShowsVerdict(int index) {
    switch (index) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 12: return true;
        default: return false;
    }
}

QColor ColourOf(const std::string& bgrText) { return platform::ColourFromBgr(static_cast<std::uint32_t>(std::stol(bgrText))); }

void SetBoxColours(QLineEdit* box, const QColor& text, const QColor& back) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, back);
    box->setPalette(palette);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Caption(const std::string& s) { return platform::PlainCaption(Q(s)); }

}  // namespace

DefaultsScreen::DefaultsScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    BuildRows(client);
    BuildMenus();

    std::vector<std::string> titles;
    for (int i = 0; i < kDefaultsHelpTopics; ++i) titles.push_back(DefaultsHelpTitle(i));
    menus::SetHelpTopics(*this, titles, [this](int topic) {
        // The table topics show their table over this screen; the others
        // fill the help channel, where the table topics have no title.
        if (const std::string table = DefaultsHelpTable(topic); !table.empty()) {
            ShowOver(table);
            return;
        }
        menus::ShowHelp(
            *this,
            [] {
                std::vector<menus::HelpTopic> topics;
                for (int i = 0; i < kDefaultsHelpTopics; ++i)
                    topics.push_back({DefaultsHelpTable(i).empty() ? DefaultsHelpTitle(i) : "", DefaultsHelpText(i)});
                return topics;
            },
            topic);
    });
}

void DefaultsScreen::BuildRows(QWidget* client) {
    // Groups, each on its coloured panel, stacked in their column.
    std::vector<QGroupBox*> groups;
    std::vector<QWidget*> panels;
    int nextTop[2] = {600, 600};
    for (const GroupDef& d : kGroupDefs) {
        const int column = d.left == kLeft ? 0 : 1;
        const int top = d.top > 0 ? d.top : nextTop[column];
        const int height = GroupHeight(d.lines);
        QWidget* panel = platform::ColouredPanel(client, kPanelColour);
        panel->setObjectName(QString("cmdBack_%1").arg(d.name));
        SetGeometryTwips(panel, d.left - 100, top - 100, d.width + 200, height + 200);
        auto* group = new QGroupBox(d.caption, client);
        group->setObjectName(d.name);
        group->setToolTip(d.toolTip);
        SetGeometryTwips(group, d.left, top, d.width, height);
        groups.push_back(group);
        panels.push_back(panel);
        nextTop[column] = top + height + kGroupGap;
    }
    auto lineTop = [](int line) { return kFirstLine + line * kLineHeight; };

    for (const RowDef& r : kRowDefs) {
        QGroupBox* group = groups[static_cast<std::size_t>(r.group)];
        const Columns& c = ColumnsOf(r.group);
        const int top = lineTop(r.line);
        auto* caption = new QLabel(r.caption, group);
        caption->setObjectName(QString("lblDefaults(%1)").arg(r.index));
        caption->setToolTip(r.captionTip);
        SetGeometryTwips(caption, c.caption, top, c.captionWidth, 300);
        auto* box = new QLineEdit(group);
        box->setObjectName(QString("txtDefaultValue(%1)").arg(r.index));
        box->setToolTip(r.boxTip);
        caption->setBuddy(box);
        SetGeometryTwips(box, c.box, top - 30, c.boxWidth, 330);
        const int index = r.index;
        // Typing is the user's: it makes the defaults row the active duct.
        // The edit is taken when it ends, while the box holds it: a box only
        // visited, or whose edit Escape took back, stores nothing (its text
        // read back would store the rounded value it shows).
        connect(box, &QLineEdit::textEdited, this, [] { g.CurrentId = 0; });
        connect(box, &QLineEdit::editingFinished, this, [this, index, box] {
            if (!box->isModified()) return;
            box->setModified(false);
            txtDefaultValue_LostFocus(index);
        });
        boxes_[r.index] = box;
        RowWidgets& widgets = rows_[r.index];
        widgets.caption = caption;
        widgets.designed = box->geometry();
        if (r.unitLabel >= 0) {
            auto* unit = new QLabel(group);
            unit->setObjectName(QString("lblDefaultUnits(%1)").arg(r.unitLabel));
            SetGeometryTwips(unit, c.unit, top, c.unitWidth, 300);
            units_[r.unitLabel] = unit;
            widgets.unit = unit;
            widgets.unitDesigned = unit->geometry();
        }
        if (r.overRide >= 0) {
            auto* check = new QCheckBox(group);
            check->setObjectName(QString("chkOverRideWithDefaults(%1)").arg(r.overRide));
            check->setToolTip(kOverRideTip);
            SetGeometryTwips(check, c.check, top, 300, 300);
            const int k = r.overRide;
            connect(check, &QCheckBox::clicked, this, [this, k] { chkOverRideWithDefaults_Click(k); });
            overRide_[r.overRide] = check;
            widgets.overRide = check;
        }
    }

    auto makeButton = [&](QWidget* parent, const char* name, const char* text, const char* tip, int left, int top,
                          int width) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(name);
        b->setToolTip(tip);
        SetGeometryTwips(b, left, top - 40, width, 360);
        return b;
    };
    auto overRideBox = [&](QWidget* parent, int k, int left, int top) {
        auto* check = new QCheckBox(parent);
        check->setObjectName(QString("chkOverRideWithDefaults(%1)").arg(k));
        check->setToolTip(kOverRideTip);
        SetGeometryTwips(check, left, top, 300, 300);
        connect(check, &QCheckBox::clicked, this, [this, k] { chkOverRideWithDefaults_Click(k); });
        overRide_[k] = check;
    };

    // Airflow basis (line 0 of the airflow group), the table buttons.
    {
        QGroupBox* g0 = groups[0];
        const Columns& c = kLeftColumns;
        auto* caption = new QLabel("Basis of airflow input", g0);
        caption->setObjectName("lblDefaults(14)");
        SetGeometryTwips(caption, c.caption, lineTop(0), c.captionWidth, 300);
        auto* basis = makeButton(g0, "cmdAirflowBasedOn", "", "Airflow inputs based on \"standard air\", room air, or duct air",
                                 c.box, lineTop(0), c.boxWidth + c.unitWidth + 60);
        connect(basis, &QPushButton::clicked, this, [this, basis] {
            if (QMenu* m = menus::Menu(*this, kBasisMenu)) m->popup(basis->mapToGlobal(basis->rect().center()));
        });
        overRideBox(g0, 14, c.check, lineTop(0));
        connect(makeButton(g0, "cmdVtTables", "Target velocity tables", "Click to go to a table of target velocities",
                           c.button, lineTop(2), c.buttonWidth),
                &QPushButton::clicked, this, [] { ShowOver("frmVt"); });
        connect(makeButton(groups[1], "cmdGetAirflow", "Psychr", "", c.button, lineTop(0), c.buttonWidth),
                &QPushButton::clicked, this, [this] {
                    g.CurrentId = 0;  // the airflow screen edits the defaults row
                    SwitchForms(this, "frmGetAirflow");
                });
        connect(makeButton(groups[2], "cmdFelbowTableValues", "Fhood table values",
                           "Click to go to a table of hood loss coefficients", c.button, lineTop(0), c.buttonWidth),
                &QPushButton::clicked, this, [] { ShowOver("frmFhoodTables"); });
        connect(makeButton(groups[3], "cmdFelbowValues", "Felbow table values", "Click to go to a table of Felbow values",
                           c.button, lineTop(0), c.buttonWidth),
                &QPushButton::clicked, this, [] { ShowOver("frmFelTables"); });
    }

    // Duct construction: gauge, roughness and the roughness classes.
    {
        QGroupBox* g6 = groups[6];
        const Columns& c = kRightColumns;
        auto* caption = new QLabel("&Gauge of duct matrl.", g6);
        caption->setObjectName("lblGaugeCaption");
        caption->setToolTip("Use slider to pick gauge of duct");
        SetGeometryTwips(caption, c.caption, lineTop(0), 2400, 300);
        gauge_ = new QScrollBar(Qt::Horizontal, g6);
        gauge_->setObjectName("HScrollGauge");
        gauge_->setRange(-24, 24);
        caption->setBuddy(gauge_);
        SetGeometryTwips(gauge_, c.box, lineTop(0), 1000, 270);
        connect(gauge_, &QScrollBar::valueChanged, this, [this](int value) {
            DoCommandOrTellWhyNot([value] { SetDefaultGauge(static_cast<Int>(value)); }, "the default gauge");
            ShowGauge();
        });
        lblGauge_ = new QLabel(g6);
        lblGauge_->setObjectName("lblGauge");
        lblGauge_->setToolTip("negative indicates reduction from nominal diameter");
        SetGeometryTwips(lblGauge_, c.unit, lineTop(0), c.unitWidth, 300);
        overRideBox(g6, 6, c.check, lineTop(0));

        auto* rough = new QLabel("&Roughness of duct", g6);
        rough->setObjectName("lblRoughnessCaption");
        rough->setToolTip("Best to leave at zero");
        SetGeometryTwips(rough, c.caption, lineTop(1), 2400, 300);
        lblRoughness_ = new QLabel(g6);
        lblRoughness_->setObjectName("lblRoughness(0)");
        lblRoughness_->setToolTip("click on left or right");
        SetGeometryTwips(lblRoughness_, c.box, lineTop(1), 1000, 300);
        auto* unit = new QLabel(g6);
        unit->setObjectName("lblDefaultUnits(13)");
        SetGeometryTwips(unit, c.unit, lineTop(1), c.unitWidth, 300);
        units_[13] = unit;
        overRideBox(g6, 13, c.check, lineTop(1));
        // The class names are long: the caption wraps onto two lines.
        auto* classes = new platform::CommandButton(QString(), g6);
        classes->setObjectName("cmdToggleRoughness");
        classes->setToolTip("click for drop-down menu");
        SetGeometryTwips(classes, c.caption, lineTop(2) - 40, 4200, 600);
        rough->setBuddy(classes);
        connect(classes, &QPushButton::clicked, this, [this, classes] {
            if (QMenu* m = menus::Menu(*this, kRoughnessMenu)) m->popup(classes->mapToGlobal(classes->rect().center()));
        });
    }

    // The list of available diameters and the site altitude.
    {
        const Columns& c = kRightColumns;
        auto* file = makeButton(groups[7], "CmdDiameterFile", "Select file for diameter list", "", c.button,
                                lineTop(0), c.buttonWidth);
        connect(file, &QPushButton::clicked, this, [this] { SwitchForms(this, "frmTailorDiameterList"); });
        auto* fileLabel = new QLabel("File name", groups[7]);
        fileLabel->setObjectName("lblFileName");
        SetGeometryTwips(fileLabel, c.button + c.buttonWidth + 120, lineTop(0), 1400, 300);
        connect(makeButton(groups[9], "cmdGetAltitude", "Altitudes for cities",
                           "click to get altitudes for different cities", c.button, lineTop(0), c.buttonWidth),
                &QPushButton::clicked, this, [this] { SwitchForms(this, "frmAltitudes"); });
    }

    // "Refresh" and "OverRide" over both columns.
    const char* overRideTips[] = {"Will overr-ride alll individual settings with items checked below",
                                  "Will overright all individual settings"};
    const char* refreshTips[] = {"", "Recalculate displayed values"};
    for (int column = 0; column < 2; ++column) {
        const int left = column == 0 ? kLeft : kRight;
        const Columns& c = column == 0 ? kLeftColumns : kRightColumns;
        auto* refresh = makeButton(client, qPrintable(QString("cmdRefresh(%1)").arg(column)), "Refresh",
                                   refreshTips[column], left, 200, 1200);
        connect(refresh, &QPushButton::clicked, this, [this] {
            SetChoicesForDefaultsMenu();
            menus::SetFileMenuCaptions(*this);
        });
        auto* label = new QLabel("OverRide", client);
        label->setObjectName(QString("lblOverRide(%1)").arg(column));
        label->setToolTip(overRideTips[column]);
        SetGeometryTwips(label, left + c.check - 300, 200, 900, 300);
    }

    // The experts' group is hidden from load on.
    groups[kExpertsGroup]->setVisible(false);
    panels[kExpertsGroup]->setVisible(false);
    ResizeTwips(kWindowWidth, kWindowHeight);
}

void DefaultsScreen::BuildMenus() {
    if (QMenu* basis = menus::Menu(*this, kBasisMenu)) {
        basis->setTitle("Basis of airflow inputs");
        const char* initial[] = {"Dry air \"corrected\" to N.T.P.", "Density includes elevation, only",
                                 "Air entering the duct", "Based on measured duct velocity"};
        for (int k = 0; k < 4; ++k) {
            QAction* item = basis->addAction(initial[k]);
            item->setObjectName(QString("mnuQchoice(%1)").arg(k));
            connect(item, &QAction::triggered, this, [this, k] { mnuQchoice_Click(k); });
        }
        // Chosen or cancelled, the screen shows the basis in force.
        connect(basis, &QMenu::aboutToHide, this, [this] { SetChoicesForDefaultsMenu(); });
    }
    if (QMenu* roughness = menus::Menu(*this, kRoughnessMenu)) {
        roughness->setTitle("Roughness");
        for (int k = 0; k <= 15; ++k) {
            QAction* item = roughness->addAction(QString());
            item->setObjectName(QString("mnuRoughnessChoice(%1)").arg(k));
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, k] { mnuRoughnessChoice_Click(k); });
        }
    }
}

void DefaultsScreen::Load() {
    g.CurrentMainScreenName = kScreenName;
    MoveTwips(static_cast<int>((platform::DisplayWidthTwips() - WidthTwips()) / 2.5),
              (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    SetChoicesForDefaultsMenu();
    for (Int k = 0; k < 4; ++k) menus::SetCaption(*this, "mnuQchoice(" + std::to_string(k) + ")", FnQinputBasisText(k));
    for (int k = 0; k <= 15; ++k) {
        QAction* item = menus::Item(*this, "mnuRoughnessChoice", k);
        item->setVisible(g.RoughnessNames[k].size() >= 2);
        item->setChecked(false);
    }
    ShowRoughness();
}

void DefaultsScreen::ShowProject() {
    // The row is completed with the program's defaults by the recompute.
    SetChoicesForDefaultsMenu();
}

void DefaultsScreen::ForgetProject() {
    for (const auto& [k, check] : overRide_) check->setChecked(false);
    for (int k = 0; k <= 15; ++k)
        if (QAction* item = menus::Item(*this, "mnuRoughnessChoice", k)) item->setChecked(false);
}

void DefaultsScreen::upDate() {
    SetChoicesForDefaultsMenu();
}

void DefaultsScreen::ShowValues() { ShowChoices(true); }

void DefaultsScreen::SetChoicesForDefaultsMenu() { ShowChoices(false); }

void DefaultsScreen::ShowChoices(bool keepTypedTexts) {
    Screen::upDate();  // File captions, air-cleaner item, Units title and marks
    const std::string list = g.DiameterListFileName;
    // A file's name shows every "&" in it as itself.
    button("CmdDiameterFile")->setText(list.empty() ? "[default list]" : Caption(FnFileNameFromPath(list)));
    button("cmdAirflowBasedOn")->setText(Caption(FnQinputBasisTextForId(0)));

    // The units first: a box too narrow for its value widens up to its unit.
    units_[0]->setText(Q(FnUnitLabel(6)));
    units_[1]->setText(Q(FnUnitLabel(20)));
    units_[2]->setText("");
    units_[3]->setText(Q(FnUnitLabel(5)));
    units_[4]->setText(" ");
    units_[5]->setText(" ");
    units_[7]->setText(Q(FnUnitLabel(4)));
    units_[9]->setText(Q(FnUnitLabel(7)));
    units_[13]->setText(Q(FnUnitLabel(kRoughnessKind)));
    units_[14]->setText(Q(FnUnitLabel(4)));
    for (int index : DefaultInputRows()) {
        // A box the user is typing in keeps the entry until its edit ends.
        QLineEdit* box = boxes_[index];
        if (platform::BeingEdited(box)) continue;
        // The box keeps the text typed into it until the user asks for the
        // defaults shown again (Refresh, a menu, the units) or its value
        // changes otherwise: the recompute after the entry leaves "500" as
        // typed, not "500.0".
        if (keepTypedTexts && shownValueText_[index] == FnDefaultText(index)) continue;
        ShowDefaultText(index);
    }
    ShowGauge();
    ShowRoughness();
    for (int index : DefaultInputRows()) SetInputMessageAndWarningColorsFor(index);
}

void DefaultsScreen::SetInputMessageAndWarningColorsFor(int index) {
    if (!ShowsVerdict(index)) return;
    const Int varNo = FNVariableNoFromIndexNo(index);
    Int verdict = kVerdictOk;
    std::string message;
    // A default is judged as on the ducts it will reach: the defaults row
    // (ID 0), whichever duct is active, and whose hood airflow is judged as
    // a hood's.
    CheckInputValue(0, verdict, FnDefaultValueToCheck(index), varNo, message);
    g.InputWarningText[index] = message;
    std::string fore, back;
    GetWarningColors(verdict, fore, back);
    // The building pressure's verdict is shown on its own box too.
    QLineEdit* box = boxes_[index];
    SetBoxColours(box, ColourOf(fore), ColourOf(back));
    box->setToolTip(Q(message));
}

void DefaultsScreen::txtDefaultValue_LostFocus(int index) {
    QLineEdit* box = boxes_[index];
    const std::string typed = box->text().toStdString();
    const DefaultEntry entry = StoreTypedDefault(index, typed);
    shownValueText_[index] = FnDefaultText(index);
    SetInputMessageAndWarningColorsFor(index);
    menus::ShowUnitsMarks(*this);
    // A number read as the 0 stored shows the 0, not a text that says another.
    if (entry.stored && FnTypedNumberVanishes(typed)) ShowDefaultText(index);
    if (entry.stored || entry.refusal.empty()) return;
    // Said, not dropped silently; the box shows the default that stays.
    MsgBox(entry.refusal, vbOKOnly + vbExclamation, "Defaults");
    const QSignalBlocker block(box);
    box->setText(Q(FnDefaultText(index)));
    FitBoxToItsText(index);
}

void DefaultsScreen::ShowDefaultText(int index) {
    QLineEdit* box = boxes_[index];
    {
        const QSignalBlocker block(box);
        shownValueText_[index] = FnDefaultText(index);
        platform::ShowBoxText(box, Q(shownValueText_[index]));
    }
    FitBoxToItsText(index);
}

void DefaultsScreen::FitBoxToItsText(int index) {
    // A value longer than its box (an altitude of -1E+30 ft has 31 digits)
    // is shown whole, as every box and cell of the program shows its number:
    // scrolled in a box of the designed width, its last digits alone had
    // read "00000000". The box grows to the right up to what stands there
    // (the over-write box, the group's edge), its unit moving along, then to
    // the left up to the end of its caption.
    QLineEdit* box = boxes_[index];
    const RowWidgets& row = rows_[index];
    constexpr int kGap = 4;
    const int need = platform::WidthToShowWhole(box, box->text());
    QRect place = row.designed;
    if (need > place.width()) {
        // The group's frame is drawn a few pixels inside its edge.
        constexpr int kFrame = 6;
        const QWidget* group = box->parentWidget();
        const int unitWidth = row.unit ? row.unit->fontMetrics().horizontalAdvance(row.unit->text()) + kGap : 0;
        const int rightEnd =
            (row.overRide ? row.overRide->geometry().left() - kGap : group->rect().right() - kFrame) - unitWidth;
        place.setRight(std::max(place.right(), std::min(place.left() + need - 1, rightEnd)));
        if (place.width() < need) {
            const int captionEnd = row.caption->geometry().left() + row.caption->sizeHint().width() + kGap;
            place.setLeft(std::max(captionEnd, place.right() + 1 - need));
        }
    }
    box->setGeometry(place);
    if (row.unit) {
        QRect unit = row.unitDesigned;
        unit.moveLeft(std::max(row.unitDesigned.left(), place.right() + 1 + kGap));
        row.unit->setGeometry(unit);
    }
}

void DefaultsScreen::chkOverRideWithDefaults_Click(int box) {
    if (!overRide_[box]->isChecked()) return;  // unticking restores nothing
    std::string kept;
    if (DoCommandOrTellWhyNot([box, &kept] { kept = OverwriteDuctsWithDefault(box); }, "") && !kept.empty())
        MsgBox(kept, vbOKOnly + vbInformation);
    SetChoicesForDefaultsMenu();
}

void DefaultsScreen::mnuRoughnessChoice_Click(int index) {
    if (!DoCommandOrTellWhyNot([index] { g.Roughness[0] = g.RoughnessValues[index]; }, "the default roughness"))
        return;
    for (int k = 0; k <= 15; ++k)
        if (QAction* item = menus::Item(*this, "mnuRoughnessChoice", k)) item->setChecked(k == index);
    ShowRoughness();
}

void DefaultsScreen::mnuQchoice_Click(int index) {
    DoCommandOrTellWhyNot([index] { g.Qinputbasis[0] = static_cast<Int>(index); },
                          "the default basis of airflow input");
    // The menu has closed before its item runs: the button shows the choice now.
    SetChoicesForDefaultsMenu();
}

void DefaultsScreen::ShowRoughness() {
    // The class names are data: the button draws its caption as it is, and
    // an "&" in a name ("loose wire & fabric flexible") marks no access key.
    QPushButton* classes = button("cmdToggleRoughness");
    classes->setText(Q(g.RoughnessNames[FnRoughnessClassOfId(0)]));
    classes->setShortcut(QKeySequence());
    // Each class by its roughness in the unit system shown, its name in the
    // menu's right-hand column.
    const float factor = FnUnitFactor(kRoughnessKind);
    for (int k = 0; k <= 15; ++k)
        if (QAction* item = menus::Item(*this, "mnuRoughnessChoice", k))
            item->setText(Caption(CStr(g.RoughnessValues[k] * factor) + ": \t" + g.RoughnessNames[k]));
    // The unit stands in its own label beside the value (it had been shown
    // twice, "0.0004 ft  ft").
    lblRoughness_->setText(Q(FnFormatValue(g.Roughness[0], 7, kRoughnessKind, false)));
}

void DefaultsScreen::ShowGauge() {
    {
        // Set by the program: the template keeps its own gauge.
        const QSignalBlocker block(gauge_);
        gauge_->setValue(g.Ga[0]);
    }
    lblGauge_->setText(Q(FnGaugeText(g.Ga[0])));
}

QLineEdit* DefaultsScreen::txtDefaultValue(int index) const {
    const auto it = boxes_.find(index);
    return it == boxes_.end() ? nullptr : it->second;
}

QCheckBox* DefaultsScreen::chkOverRideWithDefaults(int box) const {
    const auto it = overRide_.find(box);
    return it == overRide_.end() ? nullptr : it->second;
}

QLabel* DefaultsScreen::lblDefaultUnits(int index) const {
    const auto it = units_.find(index);
    return it == units_.end() ? nullptr : it->second;
}

QPushButton* DefaultsScreen::button(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

}  // namespace tml
