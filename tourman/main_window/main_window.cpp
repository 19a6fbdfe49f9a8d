/*
 * Builds the main window and clears its records again when it goes. BuildMainWindow empties
 * MainWindow, then creates the shell, the menu bar, a four-page notebook and the status bar. Each
 * page builds its widgets into its own notebook page, and all four are built before any page is
 * connected. It then installs the step keys, shows the starting state of each page and of the
 * window, and installs the tournament show last. ForgetMainWindow takes both sets of hooks out
 * before it empties MainWindow and the four page records.
 */
#include "tourman/main_window/main_window.h"

#include "toolkit/core/object_attrs.h"
#include "toolkit/core/object_layout.h"
#include "toolkit/core/shell.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/form_pages.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/menu.h"
#include "toolkit/widgets/menu_bar.h"
#include "toolkit/widgets/progress_bar.h"
#include "tourman/commands/export_tournament.h"
#include "tourman/commands/extras_commands.h"
#include "tourman/commands/save_tournament.h"
#include "tourman/commands/tournament_commands.h"
#include "tourman/dialogs/column_filter.h"
#include "tourman/frame/window_frame.h"
#include "tourman/main_window/show_tournament.h"
#include "tourman/main_window/step_keys.h"
#include "tourman/pages/output/output_page.h"
#include "tourman/pages/output/output_widgets.h"
#include "tourman/pages/pairing/pairing_page.h"
#include "tourman/pages/pairing/pairing_widgets.h"
#include "tourman/pages/players/database_page.h"
#include "tourman/pages/players/player_database.h"
#include "tourman/pages/players/player_form.h"
#include "tourman/pages/players/players_page.h"
#include "tourman/pages/players/players_widgets.h"
#include "tourman/pages/results/results_page.h"
#include "tourman/pages/results/results_widgets.h"
#include "tournament/message_table.h"
#include "tournament/round_state.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Fonts by slot.
constexpr WkFontSlot kFontHelvSmall = 4, kFontTimesMedium = 7;

// Returns an owning string, so a c_str() taken inside a widget call stays valid until the end of
// that full expression.
std::string Text(int message) {
    return MessageText(message);
}

WkObject* Page(WkObject* parent) {
    WkObject* page = WkCreateVerticalForm(parent);
    WkObjectSetTransparent(page);
    WkObjectSetShadow(page, 0, 0, 0);
    return page;
}

// Both overloads add an item with no callback, one from a message number and one from a fixed
// label. Each such item here only serves as the parent of a submenu.
WkMenuItem* Item(WkObject* menu, int message) {
    return WkMenuAddItem(menu, Text(message).c_str(), nullptr, nullptr);
}

WkMenuItem* Item(WkObject* menu, const char* label) {
    return WkMenuAddItem(menu, label, nullptr, nullptr);
}

void OnExit(WkMenuItem*, int, void*) {
    ExitCommand();
}

// An Extras item: its id goes to ExtrasCommand.
WkMenuItem* Extra(WkObject* menu, const std::string& label, std::intptr_t id) {
    // The id travels in the callback's data pointer, cast through std::intptr_t so that a small
    // integer fits a pointer.
    return WkMenuAddItem(menu, label.c_str(), OnExtrasItem, reinterpret_cast<void*>(id));
}

// A submenu of Extras items under a new item of the menu.
WkObject* Submenu(WkObject* menu, const std::string& title,
                  std::initializer_list<std::pair<std::string, std::intptr_t>> items) {
    // The title item has no callback and only opens the submenu. An empty list, as for Tools,
    // gives a submenu that is filled afterwards.
    WkObject* submenu = WkCreateSubmenu(WkMenuAddItem(menu, title.c_str(), nullptr, nullptr));
    for (const auto& [label, id] : items) Extra(submenu, label, id);
    return submenu;
}

// Creates File, Extras and Help. Only the items that have a MainWindow field keep their handles;
// the others are added and not kept.
void BuildMenuBar(WkObject* window) {
    MainWindowWidgets& w = MainWindow;
    w.menuBar = WkCreateMenuBar(window, 2);
    WkMenuBarSetKey(w.menuBar, 0x4400);
    WkObject* file = w.fileMenu = WkMenuBarAddMenu(w.menuBar, "File  ");
    WkMenuAddItem(
        file, Text(MsgNewTournament).c_str(), [](WkMenuItem*, int, void*) { NewTournamentCommand(); },
        nullptr);
    WkMenuAddItem(
        file, Text(MsgOpenTournament).c_str(), [](WkMenuItem*, int, void*) { OpenTournamentCommand(); },
        nullptr);
    w.saveItem = WkMenuAddItem(
        file, Text(MsgSave).c_str(),
        [](WkMenuItem*, int, void*) {
            // A proposal the save accepts first leaves the keys as Accept pairing does.
            const bool proposed = CurrentRoundProposed();
            SaveTournamentCommand();
            // The stage is read before and after the save, and only a proposal that the save
            // turned into something else moves the keys. A save made with no proposal, or one that
            // leaves the proposal standing, leaves the focus where it was.
            if (proposed && !CurrentRoundProposed()) FocusNextStep();
        },
        nullptr);
    WkMenuAddSeparator(file);
    WkObject* exports = WkCreateSubmenu(Item(file, "Export"));
    w.exportPlayersItem = WkMenuAddItem(
        exports, Text(MsgExportPlayersItem).c_str(), [](WkMenuItem*, int, void*) { ExportPlayersCommand(); },
        nullptr);
    WkMenuAddItem(exports, "Tournament", [](WkMenuItem*, int, void*) { ExportTournamentCommand(); }, nullptr);
    WkMenuAddItem(exports, "Selected Player", [](WkMenuItem*, int, void*) { MovePlayerToFile(); }, nullptr);
    w.databaseMenu = WkCreateSubmenu(Item(file, MsgPlayerDatabaseMenu));
    // Menu order and ids differ: Quon 1, FSI 4, Fide 2, National 3. databaseItems[i] follows the
    // menu order, not the id.
    const std::pair<const char*, std::intptr_t> databases[] = {{"Quon", 1}, {"FSI (Italy)", 4}, {"Fide", 2}, {"National", 3}};
    for (int i = 0; i < 4; ++i)
        w.databaseItems[i] = WkMenuAddItem(w.databaseMenu, databases[i].first, ChoosePlayerDatabase,
                                           reinterpret_cast<void*>(databases[i].second));
    // Last, so that a filter can be set before a national list is chosen.
    w.columnFilterItem =
        WkMenuAddItem(w.databaseMenu, Text(MsgColumnFilter).c_str(), OnColumnFilterItem, nullptr);
    WkMenuAddSeparator(file);
    w.exitItem = WkMenuAddItem(file, Text(MsgExit).c_str(), OnExit, nullptr);

    WkObject* extras = WkMenuBarAddMenu(w.menuBar, "Extras  ");
    Submenu(extras, Text(MsgFideReportMenu),
            {{Text(MsgFideFilesByStandings), 0}, {Text(MsgFideFilesByRating), 2}});
    Submenu(extras, Text(MsgNationalReportsMenu), {{"FSI (Italy)", 1}, {"USCF (USA)", 15}});
    WkMenuAddSeparator(extras);
    Submenu(extras, Text(MsgPlayerListsMenu), {{Text(MsgListByName), 9}, {Text(MsgListByRating), 10}});
    Extra(extras, "Backup *.qon file", 3);
    Extra(extras, Text(MsgRatingGroupsItem), 4);
    Extra(extras, Text(MsgBirthDateGroupsItem), 12);
    Extra(extras, Text(MsgTournamentStatistics), 5);
    Extra(extras, "Select Language", 13);
    // Tools starts empty and is filled below, so that the handle of the USCF conversion item can
    // be kept.
    WkObject* uscf = Submenu(extras, Text(MsgToolsMenu), {});
    w.uscfConversionItem = Extra(uscf, Text(MsgConvertUscfDatabase), 7);
    Extra(uscf, Text(MsgRoundRobinTableItem), 14);
    WkMenuAddSeparator(extras);
    WkObject* tournament = WkCreateSubmenu(Item(extras, MsgTournamentMenu));
    w.loadRoundFileItem = WkMenuAddItem(
        tournament, Text(MsgLoadRoundFileItem).c_str(),
        [](WkMenuItem*, int, void*) { LoadRoundFileCommand(); }, nullptr);
    // Ids 1 to 4 take consecutive messages: id 1 shows MsgTournamentSettings and id 4 shows
    // MsgTournamentSettings + 3. The same id reaches OnTournamentMenuItem as the item's data.
    for (std::intptr_t id = 1; id <= 4; ++id)
        WkMenuAddItem(tournament, Text(MsgTournamentSettings + int(id) - 1).c_str(), OnTournamentMenuItem,
                      reinterpret_cast<void*>(id));

    WkObject* help = WkMenuBarAddMenu(w.menuBar, "Help");
    WkMenuAddItem(help, "Content", OnHelpItem, reinterpret_cast<void*>(std::intptr_t(0)));
    WkMenuAddSeparator(help);
    WkMenuAddItem(help, "About", OnHelpItem, reinterpret_cast<void*>(std::intptr_t(1)));
}

// Counter i starts as message MsgPlayersCounter + i followed by " 0". The player counter takes the
// first message and the available counter the next, each at a fixed width of 115.
void BuildStatusBar(WkObject* window) {
    MainWindowWidgets& w = MainWindow;
    WkObject* bar = WkCreateHorizontalForm(window);
    WkObjectSetTransparent(bar);
    const int colours[2][3] = {{224, 224, 176}, {160, 192, 144}};
    // Pointers to the two MainWindow fields let the loop store each counter in the matching field.
    WkObject** counters[2] = {&w.playerCounter, &w.availableCounter};
    for (int i = 0; i < 2; ++i) {
        std::string text = Text(MsgPlayersCounter + i) + " 0";
        WkObject* counter = WkCreateLabel(bar, text.c_str(), kFontHelvSmall);
        WkObjectSetOpaque(counter);
        WkObjectSetBackgroundRGB(counter, colours[i][0], colours[i][1], colours[i][2]);
        WkObjectSetShadow(counter, 2, 1, 0);
        WkObjectSetWidth(counter, 115);
        WkObjectSetResizable(counter, 0, 0);
        *counters[i] = counter;
    }
    w.statusLine = WkCreateProgressBar(bar, Text(MsgReady).c_str(), 100, kFontHelvSmall);
}

} // namespace

WkObject* BuildMainWindow() {
    MainWindowWidgets& w = MainWindow;
    // Every handle starts null, so nothing from an earlier window carries into this one.
    w = MainWindowWidgets();
    w.window = WkCreateShell(ProgramTitle, WK_SHELL_NO_CLOSE);
    WkObjectSetBackgroundImageFile(WkFormOf(w.window), "tile1.bmp", WK_IMAGE_TILED);
    WkFormSetSpacing(WkFormOf(w.window), 0);
    InstallPlayerFormKeys(w.window);
    BuildMenuBar(w.window);

    w.notebook = WkCreateTabbedVerticalForm(w.window, 4, kFontTimesMedium);
    WkObjectSetTransparency(w.notebook, 255);
    const int tabs[4] = {MsgPlayersTab, MsgPairingTab, MsgResultsTab, MsgOutputFilesTab};
    // For each i, the notebook is set to page i before the form is made and labelled. The form
    // then lands in that page, and pages[i] holds tab i even though the loop runs from last to
    // first.
    for (int i = 3; i >= 0; --i) {
        WkFormSetPage(w.notebook, i);
        w.pages[i] = Page(w.notebook);
        WkFormSetPageLabelText(w.notebook, Text(tabs[i]).c_str());
    }
    // All four pages and the status bar are built before any page is connected.
    BuildPlayersPage(w.pages[0]);
    BuildPairingPage(w.pages[1]);
    BuildResultsPage(w.pages[2]);
    BuildOutputPage(w.pages[3]);
    BuildStatusBar(w.window);
    ConnectPlayersPage();
    ConnectPairingPage();
    ConnectResultsPage();
    ConnectOutputPage();
    InstallStepKeys();
    // What may be used at start; the status line says "Ready" until a
    // tournament is there.
    ShowPlayersPageState();
    ShowPairingPageState();
    ShowResultsPageState();
    ShowWindowState();
    // From here on every transition of the tournament shows it whole.
    InstallTournamentShow();
    return w.window;
}

// The show and the step keys go first. After that, the window and the page records return to their
// empty state with every handle null, which SetSensitive and the hooks skip.
void ForgetMainWindow() {
    RemoveTournamentShow();
    RemoveStepKeys();
    MainWindow = MainWindowWidgets();
    PlayersPage = PlayersPageWidgets();
    PairingPage = PairingPageWidgets();
    ResultsPage = ResultsPageWidgets();
    OutputPage = OutputPageWidgets();
}
