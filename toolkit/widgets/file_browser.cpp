/*
 * Runs a modal chooser for a file or a folder. WkRunFileBrowser saves the working directory,
 * starts in the caller's folder, builds a dialog with a folder tree, a file list, a filter field,
 * an optional name field, a folder entry and Ok and Close buttons, then runs the event loop until
 * a callback moves the shared result off kRunning. Every callback reads and writes the single
 * `browser` record: a folder picked in the tree refills the list, and Ok, Enter in the name field
 * or activating a row makes a choice. The caller's file and folder are written only on a choice,
 * then the working directory is restored or moved to the chosen folder, the dialog is destroyed
 * and the record reset.
 */
#include "toolkit/widgets/file_browser.h"

#include "toolkit/core/window_system.h"
#include "toolkit/core/folders.h"
#include "toolkit/core/image.h"
#include "toolkit/core/inherit.h"
#include "toolkit/core/object_config.h"
#include "toolkit/core/item_list.h"
#include "toolkit/core/event_loop.h"
#include "toolkit/core/object_attrs.h"
#include "toolkit/core/object_layout.h"
#include "toolkit/core/shell.h"
#include "toolkit/core/startup.h"
#include "toolkit/widgets/combo_box.h"
#include "toolkit/widgets/dir_tree.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/list.h"
#include "toolkit/widgets/push_button.h"
#include "toolkit/widgets/sash.h"

#include <cstring>
#include <vector>

namespace {

// WkLoopWhile runs while result equals kRunning, so any other value ends the dialog; of these,
// only kChosen counts as a choice for the caller.
enum Result { kRunning = 0, kClosed = 1, kChosen = 2, kWindowClosed = 3 };

// Passed both as the list's item length and as the limit of the name field.
constexpr int kItemLength = 255;

// State of the one running dialog: result drives the loop, running refuses a second call, folder,
// filter and file hold the current folder, pattern and chosen name, and the object pointers let
// the callbacks reach the widgets.
struct Browser {
    int result = kRunning;
    bool running = false;
    std::string folder, filter, file;
    WkObject *shell = nullptr, *tree = nullptr, *list = nullptr, *filterField = nullptr, *nameField = nullptr,
             *folderField = nullptr;
    WkBrowserParts parts{};
};
// Reset to Browser{} before and after each run, so between runs every pointer in it is null.
Browser browser;

// Adapts the list's compare signature by passing the addresses of the two strings, which is the
// form WkCompareNoCase takes; it is installed as the file list's compare function.
int CompareNoCase(const char* a, const char* b) { return WkCompareNoCase(&a, &b); }

// Fields and buttons stand out a little from the window behind them.
void Lighter(WkObject* object) { WkObjectInheritBackground(object, 1, 115); }

// Rebuilds the list from the names in browser.folder that match browser.filter. The list is hidden
// while items are added and shown afterwards, so WkListShow redraws it once instead of each row
// being drawn as it arrives.
void Fill() {
    WkListClear(browser.list);
    WkListHide(browser.list);
    WkNameList names = WkGetFileNames(browser.folder.c_str(), browser.filter.c_str());
    for (char** n = names; *n; ++n) WkListAddItem(browser.list, *n, 0);
    WkFreeNameList(names);
    WkListShow(browser.list);
}

// Tree callback: the picked folder becomes the browser's folder, the list is refilled, and the
// path is copied into the folder entry so the two agree.
void FolderChosen(WkObject*, const char* path, void*, int) {
    browser.folder = path;
    Fill();
    WkEditReplaceText(browser.folderField, path, 0, 0);
}

// A null text or an unchanged pattern returns early, so the folder is read again only when the
// filter really changes.
void NewFilter(const char* text) {
    if (!text || browser.filter == text) return;
    browser.filter = text;
    Fill();
}

// A pick with no item passes null, which NewFilter ignores.
void FilterPicked(WkObject*, WkListItem* item, void*, WkObject*) { NewFilter(item ? item->text : nullptr); }
void FilterEdited(WkObject*, char* text, void*) { NewFilter(text); }
// The folder typed into the entry is handed to the tree as the path to show.
void FolderEntered(WkObject*, char* text, void*) { WkDirTreeSetPath(browser.tree, text, 1); }

// A click only copies the row's name into the name field, and only when that field exists and
// holds a different text; nothing is chosen yet.
void FileClicked(WkObject*, WkListItem* item, void*, std::intptr_t) {
    if (item && browser.nameField && std::strcmp(WkEditGetText(browser.nameField), item->text) != 0)
        WkEditReplaceText(browser.nameField, item->text, 0, 0);
}

// Activating a row chooses its name as listed, without reading the name field and without
// TakeTypedFolder.
void FileActivated(WkObject*, WkListItem* item, void*, std::intptr_t) {
    if (!item) return;
    browser.file = item->text;
    browser.result = kChosen;
}

// A name typed with a folder before it ("../ev/rr.qon", "/srv/ev/rr.qon")
// chooses that folder as a click in the tree would: the caller gets the
// folder and the bare name, and a browser that keeps the folder of a choice
// keeps that one. A folder that cannot be entered leaves the name as typed,
// under the tree's folder, for the caller to refuse by its whole path.
void TakeTypedFolder() {
    const std::size_t slash = browser.file.find_last_of("/\\");
    // With no separator, or with one at the very end (such as "ev/"), there is no name to split
    // off and the file stays as typed.
    if (slash == std::string::npos || slash + 1 == browser.file.size()) return;
    const std::string typed = browser.file.substr(0, slash + 1);
    // A leading separator makes the typed folder absolute; otherwise it is joined to the tree's
    // folder, e.g. "/home/u" and "../ev/" give "/home/u/../ev/".
    const bool whole = typed[0] == '/' || typed[0] == '\\';
    const std::string folder = whole ? typed : browser.folder + '/' + typed;
    // The folder is resolved by entering it and reading back the working directory, then returning
    // to where it was, so "/home/u/../ev/" becomes "/home/ev" with no "..". If the directory
    // cannot be read or entered, the name stays as typed.
    const std::string here = WkGetCurrentDir();
    if (here.empty() || WkSetCwd(folder.c_str()) != 0) return;
    const std::string reached = WkGetCurrentDir();
    WkSetCwd(here.c_str());
    if (reached.empty()) return;
    // For "../ev/rr.qon" typed in "/home/u": folder becomes "/home/ev" and file becomes "rr.qon".
    browser.folder = reached;
    browser.file.erase(0, slash + 1);
}

// Prefers the name field's text and falls back to the selected row; when both are empty the result
// stays kRunning and the dialog stays open.
void TakeName() {
    std::string name = WkEditGetText(browser.nameField);
    if (name.empty())
        if (WkListItem* item = WkListGetSelectedItem(browser.list)) name = item->text;
    if (name.empty()) return;
    browser.file = name;
    TakeTypedFolder();
    browser.result = kChosen;
}

void NameEntered(WkObject*, char*, void*) { TakeName(); }

// Without a name field (folder mode), Ok chooses the tree's current folder as it stands.
void Ok(WkObject*, void*, void*) {
    if (browser.nameField) TakeName();
    else browser.result = kChosen;
}

// Close and the window's close both end the loop without a choice; the caller sees 0 for either.
void Close(WkObject*, void*, void*) { browser.result = kClosed; }

int WindowClosed(WkObject*, std::intptr_t, void*, WkMessage*) {
    browser.result = kWindowClosed;
    return 0;
}

// With a ';' the patterns are split into entries, e.g. "*.c;*.h" gives "*.c" and "*.h"; empty
// pieces are kept as entries. The first entry becomes the active filter and every entry is offered
// in a combo box. A single pattern gets a plain edit field, 16 wide beside a name field and 8 wide
// without one.
WkObject* FilterField(WkObject* parent, const std::string& patterns, bool withName, int font, bool fixed) {
    WkObject* field;
    if (patterns.find(';') != std::string::npos) {
        std::vector<std::string> entries(1);
        for (char c : patterns) {
            if (c == ';') entries.emplace_back();
            else entries.back() += c;
        }
        // Build is called with browser.filter itself as patterns, so the split has to be finished
        // before this assignment replaces it with the first entry.
        browser.filter = entries.front();
        field = WkCreateComboBox(parent, browser.filter.c_str(), 32, 16, 4, font);
        WkObject* list = WkComboBoxGetList(field);
        for (const std::string& e : entries) WkListAddItem(list, e.c_str(), 0);
        WkComboBoxSetCallback(field, FilterPicked, nullptr);
        WkEditTintParts(field);
    } else {
        field = WkCreateEditWithWidth(parent, browser.filter.c_str(), 32, withName ? 16 : 8, font);
    }
    WkEditSetValueCallback(field, FilterEdited, nullptr);
    // A fixed filter can still be picked from the combo's list; only typing is refused.
    if (fixed) WkEditSetReadOnly(field);
    Lighter(field);
    return field;
}

// Lays out a row holding the tree, a sash and a column with the list and a two-column table of
// filter and name, then the folder entry and the button row under it. A font or button font of 0
// in the options means 5 and 7.
void Build(const char* title, const std::string& patterns, bool withName, const WkBrowserOptions& o) {
    const int font = o.font ? o.font : 5;
    browser.shell = WkCreateShell(title ? title : "", WK_SHELL_DIALOG);
    WkShellSetCloseCallback(browser.shell, WindowClosed, nullptr);
    // Background precedence: an explicit image first, then an image file if setting it succeeds,
    // else the configured "FileBrowser" background.
    if (o.background) WkObjectSetBackgroundImage(browser.shell, o.background, WK_IMAGE_TILED);
    else if (!o.backgroundFile || !WkObjectSetBackgroundImageFile(browser.shell, o.backgroundFile, WK_IMAGE_TILED))
        WkObjectConfigure(browser.shell, "FileBrowser", WK_CONFIG_BG_IMAGE);
    WkObject* row = WkCreateHorizontalForm(browser.shell);
    WkObjectInheritBackground(row, 1, 100);
    WkObjectSetTransparent(row);
    WkObjectSetShadow(row, 1, 1, 0);
    const int treeOptions = (o.renameFolder ? WK_DIRTREE_RENAME : 0) | (o.newFolder ? WK_DIRTREE_NEW : 0) |
                            (o.deleteFolder ? WK_DIRTREE_DELETE : 0);
    browser.tree = WkCreateDirTree(row, browser.folder.c_str(), font, 256, 256, treeOptions);
    WkDirTreeSetCallback(browser.tree, FolderChosen, nullptr);
    // Unless plainTree is set, the tree tiles whatever background image the shell ended up with.
    if (o.plainTree) WkObjectSetTransparent(browser.tree);
    else if (WkImage* image = WkObjectGetBackgroundImage(browser.shell))
        WkObjectSetBackgroundImage(browser.tree, image, WK_IMAGE_TILED);
    WkCreateSash(row);
    WkObject* column = WkCreateVerticalForm(row);
    WkObjectSetTransparent(column);
    WkFormSetSpacing(column, 0);
    browser.list = WkCreateList(column, font, kItemLength, 10, 20);
    WkObjectSetTransparent(browser.list);
    WkListSetCompareFunction(browser.list, CompareNoCase);
    WkListSetCurrentTextColor(browser.list, WkWhiteColor());
    WkListSetScrollBarShade(browser.list, 85);
    WkListSetClickCallback(browser.list, FileClicked, nullptr);
    WkListSetActivateCallback(browser.list, FileActivated, nullptr);
    WkObject* table = WkCreateTableForm(column, 2);
    WkObjectSetTransparent(table);
    WkObjectSetShadow(table, 1, 1, 0);
    WkCreateLabel(table, o.filterLabel ? o.filterLabel : "Filter", font);
    browser.filterField = FilterField(table, patterns, withName, font, o.fixedFilter);
    // The name field exists only in file mode (a file pointer was given) and starts with the
    // caller's file name.
    if (withName) {
        WkCreateLabel(table, o.fileLabel ? o.fileLabel : " File", font);
        browser.nameField = WkCreateEditWithWidth(table, browser.file.c_str(), kItemLength, 16, font);
        WkEditSetActivateCallback(browser.nameField, NameEntered, nullptr);
        Lighter(browser.nameField);
    }
    browser.folderField = WkCreateEditWithWidth(browser.shell, browser.folder.c_str(), 4096, 20, font);
    WkObjectSetResizable(browser.folderField, 1, 0);
    Lighter(browser.folderField);
    WkEditSetActivateCallback(browser.folderField, FolderEntered, nullptr);
    WkObject* buttons = WkCreateHorizontalForm(browser.shell);
    WkObjectInheritBackground(buttons, 1, 85);
    WkObjectSetShadow(buttons, 1, 1, 0);
    const int buttonFont = o.buttonFont ? o.buttonFont : 7;
    WkObject* ok = WkCreateButton(buttons, o.okCaption ? o.okCaption : "    &Ok    ", buttonFont);
    WkObject* close = WkCreateButton(buttons, o.closeCaption ? o.closeCaption : "  &Close  ", buttonFont);
    WkButtonSetCallback(ok, Ok, nullptr);
    WkButtonSetCallback(close, Close, nullptr);
    Lighter(ok);
    Lighter(close);
    // Kept so WkFileBrowserParts can hand the widgets to a caller during a run.
    browser.parts = {browser.shell, browser.tree,      browser.list, browser.filterField,
                     browser.nameField, browser.folderField, ok,           close};
}

} // namespace

// Outside a run this returns a record of null pointers, since browser is reset after each run.
const WkBrowserParts& WkFileBrowserParts() { return browser.parts; }

// Returns 1 on a choice and 0 otherwise, including when a browser is already running or the
// working directory cannot be read. A null file means folder mode; folder gives the start and, on
// a choice, receives the chosen folder.
int WkRunFileBrowser(const char* title, const char* patterns, std::string* file, std::string& folder,
                     const WkBrowserOptions* options) {
    // A second browser would overwrite the running one's state.
    if (browser.running) return 0;
    const WkBrowserOptions defaults;
    const WkBrowserOptions& o = options ? *options : defaults;
    // The directory to restore when the dialog ends.
    std::string remembered = WkGetCurrentDir();
    if (remembered.empty()) return 0;
    // If the caller's folder cannot be entered, the browser starts in the current directory.
    if (!folder.empty()) WkSetCwd(folder.c_str());
    std::string start = WkGetCurrentDir();
    if (start.empty()) return 0;
    // A trailing slash is dropped except for the root "/", which must keep it.
    if (start.size() > 1 && start.back() == '/') start.pop_back();
    browser = Browser{};
    browser.running = true;
    browser.folder = start;
    // A null or empty pattern becomes "*.*".
    browser.filter = patterns && *patterns ? patterns : "*.*";
    browser.file = file ? *file : "";
    Build(title, browser.filter, file != nullptr, o);
    WkShellRealize(browser.shell);
    // The tree is pointed at the start folder only after the shell is realized.
    WkDirTreeSetPath(browser.tree, browser.folder.c_str(), 1);
    WkLoopWhile(&browser.result, kRunning);

    if (browser.result == kChosen) {
        if (file) *file = browser.file;
        // The folder goes back with one trailing slash, e.g. "/srv/ev" becomes "/srv/ev/" while
        // "/" stays "/".
        folder = browser.folder.back() == '/' ? browser.folder : browser.folder + '/';
    }
    // Only a choice moves the program: a browser closed leaves the folder as it was.
    if (o.keepFolder && browser.result == kChosen) remembered = browser.folder;
    WkSetCwd(remembered.c_str());
    WkShellHide(browser.shell);
    WkShellDestroy(browser.shell);
    const int chosen = browser.result == kChosen;
    // Clears running, so the next call can open a browser.
    browser = Browser{};
    return chosen;
}

// File mode with default options apart from keepFolder.
int WkFileBrowser(const char* title, const char* patterns, std::string& file, std::string& folder, int keepFolder) {
    WkBrowserOptions o;
    o.keepFolder = std::uint8_t(keepFolder);
    return WkRunFileBrowser(title, patterns, &file, folder, &o);
}

// Passes no file pointer, so this runs in folder mode with no name field and the result is a
// folder.
int WkFileBrowserWithOptions(const char* title, const char* patterns, std::string& folder,
                             const WkBrowserOptions* options) {
    return WkRunFileBrowser(title, patterns, nullptr, folder, options);
}

// Folder mode with default options apart from keepFolder.
int WkFolderBrowser(const char* title, const char* patterns, std::string& folder, int keepFolder) {
    WkBrowserOptions o;
    o.keepFolder = std::uint8_t(keepFolder);
    return WkRunFileBrowser(title, patterns, nullptr, folder, &o);
}
