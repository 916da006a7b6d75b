#include "shell/menubar.h"

#include <QAction>
#include <QActionEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "files/filecommands.h"
#include "model/store.h"
#include "model/errortrap.h"
#include "model/units.h"
#include "platform/widgets.h"
#include "shell/commands.h"
#include "shell/file_commands.h"
#include "shell/help_channel.h"
#include "shell/menu_table.h"
#include "shell/screen.h"
#include "shell/switchforms.h"

namespace tml::menus {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Indexed(const std::string& control, int index) { return control + "(" + std::to_string(index) + ")"; }

QAction* Add(QMenu* menu, const std::string& control, const std::string& caption) {
    QAction* a = menu->addAction(platform::DesignedCaption(Q(caption)));
    a->setObjectName(Q(control));
    return a;
}

QAction* Separator(QMenu* menu, const std::string& control, bool visible = true) {
    QAction* a = menu->addSeparator();
    a->setObjectName(Q(control));
    a->setVisible(visible);
    return a;
}

QMenu* SubMenu(QMenu* parent, const std::string& control, const std::string& caption) {
    QMenu* m = parent->addMenu(platform::DesignedCaption(Q(caption)));
    m->setObjectName(Q(control));
    m->menuAction()->setObjectName(Q(control));
    return m;
}

// Connects an item to a shared command of the screen that carries it. What
// the user was still typing is stored first, as Enter would store it: a
// save, a switch or an open never goes on without it. An entry that is
// refused (the refusal shown) keeps the user where the entry is.
template <class Command>
void On(QAction* item, Screen& screen, Command command) {
    Screen* s = &screen;
    QObject::connect(item, &QAction::triggered, s, [s, item, command] {
        NoteUserCommandBegins();
        if (!platform::CommitEditInProgress(s)) return;
        RunUnderErrorTrap(item->objectName().toStdString() + "_Click in " + s->name(), [&] { command(*s); });
    });
}

void SetShortcut(QAction* item, const char* keys) {
    item->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    item->setShortcutContext(Qt::WindowShortcut);  // acts only in the active window
}

void BuildFileMenu(Screen& s, QMenu* m, const FileMenu& f) {
    if (f.aboutFirst) On(Add(m, "mnuAbout", "About Tarmelo"), s, mnuAbout_Click);
    if (f.splashItem) {
        QAction* splash = Add(m, "mnuSplash", "Splash screen");
        splash->setVisible(false);
        splash->setEnabled(false);
        Separator(m, "mnuFileBar1");
    }
    On(Add(m, "mnuFileNew", "&New"), s, mnuFileNew_Click);
    QAction* open = Add(m, "mnuFileOpen", "&Open");
    SetShortcut(open, "Ctrl+O");
    On(open, s, mnuFileOpen_Click);
    const char* recentCaptions[] = {"&LastFile", "old file", f.thirdRecentCaption};
    for (int i = 0; i < f.recentItems; ++i)
        On(Add(m, Indexed("mnuLastFile", i), recentCaptions[i]), s, [i](Screen& x) { mnuLastFile_Click(x, i); });
    Separator(m, "mnuFileBar2");
    if (f.close != CloseItem::Missing) {
        QAction* close = Add(m, "mnuFileClose", "&Close");
        close->setVisible(f.close == CloseItem::Visible);
        On(close, s, mnuFileClose_Click);
    }
    QAction* save = Add(m, "mnuFileSave", "&Save");
    SetShortcut(save, "Ctrl+S");
    On(save, s, mnuFileSave_Click);
    On(Add(m, "mnuFileSaveAs", "Save &As..."), s, mnuFileSaveAs_Click);
    Separator(m, "mnuFileBar3");

    auto diameterItem = [&] {
        QAction* dia = Add(m, "mnuOpenFileDiameterList", f.diameterCaption);
        dia->setVisible(!f.diameterHidden);
        dia->setEnabled(!f.diameterHidden);
        On(dia, s, mnuOpenFileDiameterList_Click);
    };
    auto exchangeItems = [&](QMenu* menu, const char* importCaption) {
        QAction* imp = Add(menu, "mnuFileImport", importCaption);
        QAction* exp = Add(menu, "mnuFileExport", f.fanTableItems ? "Export to Tm_Meas" : "&Export to Tm_Meas");
        imp->setVisible(f.exchange != ExchangeItems::HiddenByDesign);
        exp->setVisible(f.exchange != ExchangeItems::HiddenByDesign);
        On(imp, s, mnuFileImport_Click);
        On(exp, s, mnuFileExport_Click);
    };
    auto informationItems = [&] {
        On(Add(m, "mnuFileInformation", "InformationOnProject"), s, mnuFileInformation_Click);
        Add(m, "mnuSystemInfo", "SystemInfo");  // offered on every screen, with no command
    };
    if (f.fanTableItems) {
        // The fan-table screen's own table commands, then the exchange items
        // in a sub-menu of their own.
        QMenu* fan = SubMenu(m, "mnuImportOrExportFanTable", "Import or Export Fan Table");
        const char* fanItems[] = {"Import fan table", "Export fan table", "Export fan data for statistical analyses"};
        for (int i = 0; i < 3; ++i) Add(fan, Indexed("mnuImportOrExportFanTableChoice", i), fanItems[i]);
        Separator(m, "mnuFileBar4");
        diameterItem();
        exchangeItems(SubMenu(m, "mnuTmmeas", "Tm_meas: import or export data"), "Import Tm_Meas file");
        Separator(m, "mnuFileBar5");
        informationItems();
        Separator(m, "mnuFileBar6", false);
    } else {
        diameterItem();
        exchangeItems(m, "Import Tm_&Meas file");
        Separator(m, "mnuFileBar4");
        informationItems();
        Separator(m, "mnuFileBar5", false);
    }
    On(Add(m, "mnuFilePageSetup", "Page Set&up..."), s, mnuFilePageSetup_Click);
    Add(m, "mnuFilePrintPreview", "Print Pre&view")->setVisible(false);
    switch (f.print) {
        case PrintItem::Standard: {
            QAction* print = Add(m, "mnuFilePrint", "&Print...");
            SetShortcut(print, "Ctrl+P");
            On(print, s, mnuFilePrint_Click);
            break;
        }
        case PrintItem::PlainNoShortcut: On(Add(m, "mnuFilePrint", "Print"), s, mnuFilePrint_Click); break;
        case PrintItem::PrintNoShortcut: Add(m, "mnuPrint", "&Print"); break;  // no command on this screen
        case PrintItem::Missing: break;
    }
    if (f.printSchematic) Add(m, "mnuPrintSchematic", "Print schematic to paper");  // the schematic's own command
    Separator(m, "mnuFileBar7");
    On(Add(m, "mnuFileExit", "E&xit"), s, mnuFileExit_Click);
}

void BuildProjectMenu(Screen& s, QMenu* m, const ProjectMenu& p) {
    if (p.navigation) On(Add(m, "mnuBegin", "Navigation"), s, mnuBegin_Click);
    if (p.quickInputs) On(Add(m, "mnuQuickInputs", "Quick inputs"), s, mnuQuickInputs_Click);
    for (const ProjItem& item : p.items) {
        const std::string control = item.index < 0 ? item.control : Indexed(item.control, item.index);
        QAction* a = Add(m, control, item.caption);
        a->setVisible(item.visible);
        a->setEnabled(item.enabled);
        const ProjItem* it = &item;  // rows live for the whole run
        On(a, s, [it](Screen& x) { mnuProj_Click(x, *it); });
    }
}

void BuildComponentsMenu(Screen& s, QMenu* m, const ComponentsMenu& c) {
    for (int i = 0; i < static_cast<int>(c.items.size()); ++i) {
        QAction* a = Add(m, Indexed("mnuComp", i), c.items[static_cast<std::size_t>(i)]);
        if (i == 0 && c.item0Hidden) a->setVisible(false);
        On(a, s, [i](Screen& x) { mnuComp_Click(x, i); });
    }
}

void BuildUnitsMenu(Screen& s, QMenu* m, const UnitsMenu& u) {
    const char* captions[] = {u.item0, u.item1};
    for (int i = 0; i < 2; ++i) {
        // Not checkable until a refresh sets the marks: on the screens that
        // set none, choosing an item must not tick it either.
        QAction* a = Add(m, Indexed("mnuUnitChoices", i), captions[i]);
        On(a, s, [i](Screen& x) { mnuUnitChoices_Click(x, i); });
    }
}

// A tick in a menu shows what the screen's code made of the model, and only
// that: the toolkit's own flip of a checkable item at its click (which would
// untick the system in use when it is chosen again, or tick an indicator
// that has no command) is taken back before the item's command runs; the
// command, or the refresh it runs, then ticks what is now in force. The
// guard joins each item as the item joins its menu, before any command is
// connected to it, and watches every menu added below the bar.
class TicksFollowTheCode : public QObject {
public:
    explicit TicksFollowTheCode(QWidget* bar) : QObject(bar) { Watch(bar); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ActionAdded) Guard(static_cast<QActionEvent*>(event)->action());
        return QObject::eventFilter(watched, event);
    }

private:
    void Watch(QWidget* menu) {
        menu->installEventFilter(this);
        for (QAction* a : menu->actions()) Guard(a);
    }
    void Guard(QAction* item) {
        if (!item || item->property("tickGuarded").toBool()) return;
        item->setProperty("tickGuarded", true);
        QObject::connect(item, &QAction::triggered, item, [item](bool flipped) {
            if (item->isCheckable()) item->setChecked(!flipped);
        });
        if (QMenu* menu = item->menu()) Watch(menu);
    }
};

void BuildHelpMenu(Screen& s, QMenu* m, const HelpMenu& h) {
    if (h.about) On(Add(m, "mnuAbout", "About Tarmelo"), s, mnuAbout_Click);
    if (h.barAfterAbout) Separator(m, "mnuFileBar1");
}

}  // namespace

QAction* BuildMenuBar(Screen& screen) {
    const MenuRow& row = MenuRowOf(screen.name());
    QMenuBar* bar = screen.menuBar();
    new TicksFollowTheCode(bar);
    QAction* returnItem = nullptr;
    for (const TopMenu& top : row.bar) {
        QAction* title = nullptr;
        if (top.kind == Top::Return) {
            if (!screen.row().returnCaption) continue;
            returnItem = bar->addAction(platform::DesignedCaption(Q(screen.row().returnCaption)));
            returnItem->setObjectName("mnuReturnToPreviousForm");
            returnItem->setVisible(screen.row().returnVisible);
            On(returnItem, screen, mnuReturnToPreviousForm_Click);
            continue;
        }
        if (top.command) {
            title = bar->addAction(platform::DesignedCaption(Q(top.caption)));
            title->setObjectName(Q(top.control));
            if (top.kind == Top::Units && row.units.style == UnitsStyle::TitleToggles)
                On(title, screen, mnuUnits_Click);
        } else {
            QMenu* menu = bar->addMenu(platform::DesignedCaption(Q(top.caption)));
            menu->setObjectName(Q(top.control));
            title = menu->menuAction();
            title->setObjectName(Q(top.control));
            switch (top.kind) {
                case Top::File: BuildFileMenu(screen, menu, row.file); break;
                case Top::Project: BuildProjectMenu(screen, menu, row.project); break;
                case Top::Components: BuildComponentsMenu(screen, menu, row.components); break;
                case Top::Units: BuildUnitsMenu(screen, menu, row.units); break;
                case Top::Help: BuildHelpMenu(screen, menu, row.help); break;
                case Top::Return:
                case Top::Own: break;  // filled by the screen itself
            }
        }
        title->setVisible(top.visible);
        title->setEnabled(top.enabled);
    }
    return returnItem;
}

QAction* Item(const Screen& screen, const std::string& control) {
    return screen.findChild<QAction*>(Q(control), Qt::FindChildrenRecursively);
}

QAction* Item(const Screen& screen, const std::string& control, int index) {
    return Item(screen, Indexed(control, index));
}

QMenu* Menu(const Screen& screen, const std::string& control) {
    return screen.findChild<QMenu*>(Q(control), Qt::FindChildrenRecursively);
}

void LoadStandardMenus(Screen& screen) {
    const MenuRow& row = MenuRowOf(screen.name());
    if (row.file.exchange == ExchangeItems::HiddenAtLoad) {
        for (const char* control : {"mnuFileImport", "mnuFileExport"})
            if (QAction* a = Item(screen, control)) a->setVisible(false);
    }
    if (row.returnOnlyWithPrevious && screen.returnItem())
        screen.returnItem()->setVisible(!PreviousForm().name.empty());
    // The plain recent-file step first: on the screens that run both, the
    // tidied list of SetFileMenuCaptions is the one shown.
    if (row.file.recentLoadStep) SetRecentFileItems(screen);
    if (row.file.captions != Captions::None) SetFileMenuCaptions(screen);
    ApplyAirCleanerRule(screen);
    if (row.help.clearsTablesAtLoad) ClearHelpTables();
}

void RefreshStandardMenus(Screen& screen) {
    const MenuRow& row = MenuRowOf(screen.name());
    if (row.file.captionsInRefresh)
        SetFileMenuCaptions(screen);
    else
        ApplyAirCleanerRule(screen);
    if (row.units.refreshSetsTitle) ShowUnitsTitle(screen);
    if (row.units.marks == UnitsMarks::Refresh) ShowUnitsMarks(screen);
}

void ShowProjectInMenus(Screen& screen) {
    const MenuRow& row = MenuRowOf(screen.name());
    // A title only its own command writes reads as designed again, as it
    // reads on a screen loaded afresh: after a New that brought back the
    // other system it would name the wrong one.
    if (row.units.handlerSetsTitle && !row.units.refreshSetsTitle)
        for (const TopMenu& top : row.bar)
            if (top.kind == Top::Units)
                if (QAction* title = Item(screen, top.control)) title->setText(platform::DesignedCaption(Q(top.caption)));
    if (QAction* save = Item(screen, "mnuFileSave"); save && save->text().startsWith("Save "))
        save->setText(platform::PlainCaption(Q("Save " + g.CurrentFileName)));
    if (row.file.captions != Captions::None)
        SetFileMenuCaptions(screen);
    else if (row.file.recentLoadStep)
        SetRecentFileItems(screen);
    ApplyAirCleanerRule(screen);
}

namespace {

// The caption of recent-file item i names the file its click opens: both
// come from FnRecentFileOffered, on every screen.
void ShowRecentFileItem(Screen& screen, int i, std::size_t hiddenUpTo) {
    QAction* a = Item(screen, "mnuLastFile", i);
    if (!a) return;
    const std::string file = FnRecentFileOffered(i);
    a->setText(platform::PlainCaption(Q("open " + file)));
    a->setVisible(file.size() > hiddenUpTo);
}

}  // namespace

void SetFileMenuCaptions(Screen& screen) {
    const MenuRow& row = MenuRowOf(screen.name());
    if (row.file.captions == Captions::None) return;

    SetCaption(screen, "mnuFileOpen",
            g.CurrentFileName.size() > 2 ? "Open a file (will close currently open file)" : "Open a file ");
    CleanRecentFiles();
    if (row.file.captions == Captions::FitsOutputTable) screen.FitOutputTableToWindow();

    const int recentItems = row.file.captions == Captions::TwoRecentItems ? 2 : row.file.recentItems;
    for (int i = 0; i < recentItems; ++i) ShowRecentFileItem(screen, i, 2);

    SetCaption(screen, "mnuFileSave", "Save " + g.CurrentFileName);
    const std::string imported =
        g.ImportedMeasFileName.empty() ? "(none selected)" : "(currently: " + g.ImportedMeasFileName + ")";
    SetCaption(screen, "mnuFileImport", "Import Tm_meas file: " + imported);
    const std::string diameters = g.DiameterListFileName.size() > 2 ? g.DiameterListFileName : "none selected";
    SetCaption(screen, "mnuOpenFileDiameterList", "Open diameter file (currently: " + diameters + ")");
    ApplyAirCleanerRule(screen);
}

void SetCaption(const Screen& screen, const std::string& control, const std::string& caption) {
    // The captions set while the program runs name files and systems: every
    // "&" in them is the sign itself.
    if (QAction* a = Item(screen, control)) a->setText(platform::PlainCaption(Q(caption)));
}

void SetRecentFileItems(Screen& screen) {
    const MenuRow& row = MenuRowOf(screen.name());
    // A one-letter entry is hidden; item 0 already shows a two-letter one.
    for (int i = 0; i < row.file.recentItems; ++i) ShowRecentFileItem(screen, i, i == 0 ? 1 : 2);
}

void ApplyAirCleanerRule(Screen& screen) {
    const ComponentsMenu& c = MenuRowOf(screen.name()).components;
    if (!c.airCleanerRule) return;
    for (int i = 0; i < static_cast<int>(c.items.size()); ++i)
        if (DestinationOf(c.items[static_cast<std::size_t>(i)]) == "frmAirCleaner")
            if (QAction* a = Item(screen, "mnuComp", i)) a->setEnabled(g.NumberOfAirCleaners > 0);
}

void ShowUnitsTitle(Screen& screen) { SetCaption(screen, "mnuUnits", "Units: " + FnUnitSystemName()); }

void ShowUnitsMarks(Screen& screen) {
    for (int i = 0; i < 2; ++i)
        if (QAction* a = Item(screen, "mnuUnitChoices", i)) {
            a->setCheckable(true);
            a->setChecked((g.SIUnits != 0) == (i == 1));
        }
}

}  // namespace tml::menus
