/*
 * Drives the tournament manager under Google Test on an offscreen display. SetUp copies the
 * program folder and makes a data folder per test, resets the program's global state, starts the
 * window system and makes AnswerOpenBox the display's idle hook. A test queues Answer entries in
 * script before the action that opens a box. Whenever the program waits in a modal window, the
 * hook answers it from the front of the script and records a BoxSeen. TearDown fails the test for
 * answers left unused and shuts the toolkit down; Restart runs TearDown and SetUp in turn.
 */
#include "message_boxes/message_boxes.h"
#include "tourman_driver.h"

#include "support/file_bytes.h"
#include "support/nothing_left.h"
#include "support/tournament_state.h"
#include "support/widget_input.h"

#include "toolkit/core/event_loop.h"
#include "toolkit/core/inherit.h"
#include "toolkit/core/native_windows.h"
#include "toolkit/core/object_attrs.h"
#include "toolkit/core/object_draw.h"
#include "toolkit/core/shell.h"
#include "toolkit/core/window_system.h"
#include "toolkit/platform/font_test_fonts.h"
#include "toolkit/widgets/button_core.h"
#include "toolkit/widgets/dir_tree.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/file_browser.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/toggle.h"
#include "tourman/app_main.h"
#include "tourman/commands/extras_commands.h"
#include "tourman/commands/tournament_commands.h"
#include "tourman/dialogs/settings_dialog.h"
#include "tourman/main_window/main_window.h"
#include "tourman/frame/window_frame.h"
#include "tournament/files/held_folder.h"
#include "tournament/message_box.h"
#include "tournament/message_table.h"
#include "tournament/players.h"
#include "tournament/round_state.h"
#include "tournament/round_tables.h"
#include "tournament/run_options.h"
#include "tournament/scores.h"
#include "tournament/settings.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace tmt {

namespace {

// A message number stands in the script's text as "#N" until the table is loaded.
std::string ScriptText(const tmt::Answer& a) {
    // A text such as "#12" becomes MessageText(12); a lone "#" or any text not starting with '#'
    // is returned as it stands.
    if (a.text.size() > 1 && a.text[0] == '#') return MessageText(std::stoi(a.text.substr(1)));
    return a.text;
}

} // namespace

void TourmanTest::SetUp() {
    // The static makes the test fonts load once per process, while the assertion still stops every
    // test if that load failed.
    static const bool fonts = UseTestFonts();
    ASSERT_TRUE(fonts);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The data folder, and a folder a test makes in it, must fit the
    // tournament's folder field, or the files would land beside it: a long
    // test name is cut for the scratch folder, wherever the build lies.
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // room is the folder field's size less 16, and used is the data directory plus the "//data/"
    // separators; fits is what is left for the test name, but never under 12.
    const std::size_t room = sizeof Settings.DataFolder - 16, used = std::strlen(TM_TEST_DATA_DIR) + std::strlen("//data/");
    const std::size_t fits = std::max<std::size_t>(room > used ? room - used : 0, 12);
    if (name.size() > fits) { // cut, with a mark of the whole name so that no two tests share a folder
        char mark[8];
        // The mark is '~' and four hex digits of the hash's low 16 bits, five characters in all.
        // Cutting the name to fits - 5 keeps the total at fits: with fits = 12, seven name
        // characters plus the mark.
        std::snprintf(mark, sizeof mark, "~%04zx", std::hash<std::string>{}(name) & 0xFFFF);
        name = name.substr(0, fits - 5) + mark;
    }
    fs::path scratch = fs::path(TM_TEST_DATA_DIR) / name;
    // Removing first keeps files from an earlier run of the same test out of this one.
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data");
    fs::copy(TM_PROGRAM_DATA_DIR, scratch / "program", fs::copy_options::recursive);
    programFolder = (scratch / "program").string() + "/";
    dataFolder = (scratch / "data").string() + "/";
    savedFolder_ = fs::current_path().string();
    browsedFrom.clear();
    // The program runs with the program folder as its working directory; TearDown goes back to
    // savedFolder_.
    fs::current_path(programFolder);
    setenv("WOKUDIR", (programFolder + "wokusys").c_str(), 1);

    // These globals outlive a test in the same process, so each is reset before the data folder is
    // set.
    ResetSettings();
    ClearPlayers();
    ResetTournament();
    TournamentOpen = 0; // a fresh program has no tournament open
    LeaveHeldFolders();  // nor any folder held
    ClearMessageTable();
    ResetRunOptions(); // a trace or option a test before turned on would write files of its own
    // Set after ResetSettings, which would otherwise clear it; snprintf cuts the path to the
    // field's size.
    std::snprintf(Settings.DataFolder, sizeof Settings.DataFolder, "%s", dataFolder.c_str());

    plat::OffscreenOptions options;
    display = std::make_unique<plat::OffscreenDisplay>(options);
    // argv_[0] points into program_'s buffer, so program_ must stay unchanged while the window
    // system holds argv_; argv_[1] stays null.
    program_ = programFolder + "tourman";
    argv_[0] = program_.data();
    WkInitWindowSystem(display.get(), nullptr, argv_);
    WkInstallEventLoop();
    WkInitFormClass();
    // The hook lets the driver answer boxes while the program sits in a modal loop of its own.
    display->setIdleHook([this] { return AnswerOpenBox(); }, 200);
}

void TourmanTest::TearDown() {
    // Every answer still queued means a box the test expected never opened.
    for (const tmt::Answer& a : script) ADD_FAILURE() << "unused answer for \"" << ScriptText(a) << "\"";
    script.clear();
    // The main window goes first, so that ExpectNothingLeftBehind runs with it destroyed and
    // forgotten; the toolkit shuts down only after that.
    if (MainWindow.window) WkShellDestroy(MainWindow.window);
    ForgetMainWindow();
    tmtest::ExpectNothingLeftBehind();
    WkEndDraw();
    WkReleaseDefaultColors();
    WkShutdown();
    SetMessageBoxSink(nullptr);
    fs::current_path(savedFolder_);
}

bool TourmanTest::Start() {
    bool started = StartApplication();
    // The flush runs start-up's pending events, answering any box they open; a program that ended
    // is not flushed.
    if (started) Flush();
    return started;
}

void TourmanTest::Answer(int message, int button) {
    // The number is kept as "#N" and resolved by ScriptText only when the box opens.
    script.push_back({"#" + std::to_string(message), button});
}

void TourmanTest::AnswerText(const std::string& text, int button) {
    script.push_back({text, button});
}

void TourmanTest::ChooseFile(const std::string& path) {
    // Fields run text, button, browser, print, typed; here only browser is set.
    script.push_back({path, 0, true});
}

void TourmanTest::TypeFileName(const std::string& text) {
    // Both browser and typed are set, so AnswerBrowser puts the whole text into the File field.
    script.push_back({text, 0, true, false, true});
}

void TourmanTest::PrintTo(const std::string& path) {
    script.push_back({path, 0, false, true});
}

// Reached only from AnswerOpenBox with a queued print answer in front, which is consumed even when
// no OK button turns up and false is returned.
bool TourmanTest::AnswerPrintDialog(WkObject* dialog) {
    const std::string path = script.front().text;
    script.pop_front();
    WkObject* ok = nullptr;
    for (WkObject* o : Widgets(dialog)) {
        // An empty path turns on the toggle captioned "Default printer", any other the "PDF file"
        // toggle.
        if (o->classCode == WK_CLASS_TOGGLE && Caption(o) == (path.empty() ? "Default printer" : "PDF file"))
            WkToggleSetState(o, 1);
        if (o->classCode == WK_CLASS_EDIT && WkEditRecord(o)->maxLength == 255 && !path.empty())
            WkEditReplaceText(o, path.c_str(), 0, 0);
        if (o->classCode == WK_CLASS_PUSH_BUTTON && Caption(o) == "OK") ok = o;
    }
    if (!ok) return false;
    InjectClick(*display, ok);
    return true;
}

// The folder field is read before the answer changes the tree, so browsedFrom shows where the
// browser opened.
bool TourmanTest::AnswerBrowser() {
    const WkBrowserParts& parts = WkFileBrowserParts();
    browsedFrom.push_back(WkEditGetText(static_cast<WkObject*>(parts.folder)));
    std::string path;
    bool typed = false;
    // An unexpected browser still gets answered: with an empty path it is closed by its close
    // button.
    if (script.empty() || !script.front().browser) ADD_FAILURE() << "unexpected file browser";
    else path = script.front().text, typed = script.front().typed;
    if (!script.empty()) script.pop_front();
    void* button = parts.close;
    // A path with no '/', the empty one included, closes the browser. With "/d/a.tmt" not typed,
    // the tree goes to "/d", the name field gets "a.tmt" and OK is clicked; typed, the name field
    // gets all of "/d/a.tmt".
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
        if (!typed) WkDirTreeSetPath(static_cast<WkObject*>(parts.tree), path.substr(0, slash).c_str(), 1);
        WkEditReplaceText(static_cast<WkObject*>(parts.name), path.c_str() + (typed ? 0 : slash + 1), 0, 0);
        button = parts.ok;
    }
    InjectClick(*display, static_cast<WkObject*>(button));
    return true;
}

void TourmanTest::ReopenRegistration(const std::string& keptAs) {
    // Copied before the command runs, because the expected text is built from the base name in
    // force now.
    const std::string base = Settings.BaseName;
    Answer(MsgDeleteAllRoundsQuestion, 1);
    Answer(MsgAreYouSure, 1);
    // The sentence on round files is expected only when round 1's file exists in the data folder.
    AnswerText("The rounds played are kept in the round file \"" + base + keptAs +
                   ".rnd\";\nopening the tournament no longer reads them." +
                   (fs::exists(dataFolder + base + "1.rnd") ? "\nThe round files \"" + base + "<round>.rnd\" are kept as \"" +
                                                                  base + keptAs + "-round<round>.rnd\"."
                                                            : ""),
               0);
    // All three answers are queued before the command, since its boxes are answered during the
    // command's own modal waits.
    TournamentMenuCommand(4);
}

void TourmanTest::NewClubCup(const std::string& baseName, const char* system) {
    // The leave question is expected only when a tournament is open or players are entered.
    if (TournamentOpen != 0 || PlayerCount > 0) Answer(MsgLeaveOpenTournament, 1);
    NewTournamentCommand();
    // The fields are replaced directly, not typed.
    for (auto [field, text] : {std::pair{SettingsDialog.name, "Club Cup"}, {SettingsDialog.place, "Pisa"},
                               {SettingsDialog.beginDate, "01052026"}, {SettingsDialog.endDate, "03052026"},
                               {SettingsDialog.arbiter, "Neri"}, {SettingsDialog.rounds, "3"},
                               {SettingsDialog.baseName, baseName.c_str()},
                               {SettingsDialog.dataFolder, dataFolder.c_str()}})
        WkEditReplaceText(field, text, 0, 0);
    // With no system given the field keeps what the dialog put there.
    if (system) WkEditReplaceText(SettingsDialog.pairingSystem, system, 0, 0);
    Click(SettingsDialog.okButton);
}

void TourmanTest::TenPlayerDubov() {
    // Ratings step down by 100: player 1 has 2400, player 10 has 1500. Players and settings are
    // set in the globals, without any dialog.
    for (int i = 0; i < 10; ++i) AddTestPlayer("PLAYER " + std::to_string(i + 1), 2400 - 100 * i);
    Settings.PairingSystem = FideDubovSystem;
    Settings.PlannedRounds = 5;
    std::strcpy(Settings.BaseName, "ten");
    ClosedRegistration = 1;
}

void TourmanTest::WhiteWinsRound() {
    for (int k = 1; k <= RoundBoardCount(CurrentRound); ++k)
        if (!IsByeCode(GameTable(k, CurrentRound))) GameTable(k, CurrentRound) += WhiteWins - NotPlayed;
    RebuildRoundTables(CurrentRound);
    ComputeScores(CurrentRound, PlayerCount);
    // Clearing the flag lets the next pairing of the round run.
    IsPairingDone = 0;
}

void TourmanTest::Flush() {
    WkFlushEvents();
}

bool TourmanTest::AnswerOpenBox() {
    // The modal window on top: a box or the toolkit's message dialog.
    WkNativeWindow modal = WkGetModalWindow();
    WkObject* box = modal ? WkListedShell(modal) : nullptr;
    if (!box) return false; // nothing can end this wait
    // The browser is checked before a queued print answer, so a browser where printing was
    // expected goes to AnswerBrowser, which fails the test.
    if (box == WkFileBrowserParts().shell) return AnswerBrowser();
    if (!script.empty() && script.front().print) return AnswerPrintDialog(box);
    // The file is numbered by the boxes recorded so far (box1.png, box2.png, ...) and saved before
    // the answer changes anything; browsers and print dialogs are neither saved nor recorded.
    SavePng(box, "box" + std::to_string(boxes.size() + 1) + ".png");
    BoxSeen seen{"", 0, {}, "", box->width};
    char status[256];
    // The status buffer is reused for the title once the status line is copied.
    if (MainWindow.statusLine) seen.statusLine = WkObjectGetText(MainWindow.statusLine, status, sizeof status);
    WkShellGetTitle(box, status);
    seen.title = status;
    std::vector<WkObject*> buttons;
    for (WkObject* o : Widgets(box)) {
        if (o->classCode == WK_CLASS_LABEL) {
            // A line break goes between labels only once the labels before have counted some
            // lines.
            seen.text += (seen.lines ? "\n" : "") + Caption(o);
            seen.lines += static_cast<WkLabelData*>(o->classRecord)->lines;
        }
        if (o->classCode == WK_CLASS_PUSH_BUTTON) {
            buttons.push_back(o);
            seen.buttons.push_back(Caption(o));
        }
    }
    boxes.push_back(seen);
    const std::string& text = seen.text;
    int button = 0;
    // An unexpected box still gets button 0 pressed, so the program can go on.
    if (script.empty()) {
        ADD_FAILURE() << "unexpected box \"" << text << "\"";
    } else {
        // An expected text ending in a line break gives the box's first lines only.
        std::string expected = ScriptText(script.front());
        if (script.front().browser) ADD_FAILURE() << "a box where the file browser was expected";
        // With an expected "Save?\n" only the first six characters of the box's text are compared.
        if (!expected.empty() && expected.back() == '\n') EXPECT_EQ(text.substr(0, expected.size()), expected);
        else EXPECT_EQ(text, expected);
        // The answer is used and removed even when the text did not match.
        button = script.front().button;
        script.pop_front();
    }
    if (button == EscapeKey) {
        plat::KeyInfo escape;
        escape.scanCode = 0x01;
        escape.character = 0x1B;
        return display->injectKey(escape);
    }
    if (button == CloseRequest) {
        // The box has no close box: the window system's request is Alt+F4.
        display->holdModifiers(plat::kAlt);
        plat::KeyInfo f4;
        f4.scanCode = 0x3E;
        bool typed = display->injectKey(f4);
        display->holdModifiers(0);
        return typed;
    }
    if (button == CloseBox) return display->injectHostCloseRequest(WkObjectGetNativeWindow(box));
    // A button out of range fails the test and falls back to the first button.
    if (button < 0 || button >= int(buttons.size())) {
        ADD_FAILURE() << "the box \"" << text << "\" has no button " << button;
        button = 0;
    }
    // A box with no button cannot be clicked, so false is returned.
    if (buttons.empty()) return false;
    InjectClick(*display, buttons[std::size_t(button)]);
    return true;
}

std::vector<WkObject*> TourmanTest::Widgets(WkObject* root) {
    return WidgetsUnder(root);
}

std::string TourmanTest::Caption(WkObject* object) {
    switch (object->classCode) {
    case WK_CLASS_LABEL:
        // A label or button with no text gives an empty caption; other classes always do.
        return WkLabelGetText(object) ? WkLabelGetText(object) : "";
    case WK_CLASS_PUSH_BUTTON:
    case WK_CLASS_TOGGLE:
    case WK_CLASS_TAB_TOGGLE:
        return WkButtonRecord(object)->text ? WkButtonRecord(object)->text : "";
    default:
        return "";
    }
}

WkObject* TourmanTest::Find(const std::string& text, WkObject* root) {
    std::vector<WkObject*> roots;
    // With no root, the main window is searched before an open message box, so a match in the main
    // window wins.
    if (root) roots.push_back(root);
    else
        for (WkObject* o : {MainWindow.window, OpenMessageBox()})
            if (o) roots.push_back(o);
    for (WkObject* r : roots)
        for (WkObject* o : Widgets(r)) {
            const char* name = WkObjectGetName(o);
            // A match of either the object's name or its caption is enough.
            if ((name && text == name) || Caption(o) == text) return o;
        }
    return nullptr;
}

WkMenuItem* TourmanTest::FindMenuItem(WkObject* menu, const std::string& label) {
    const WkMenuData* d = WkMenuRecord(menu);
    for (int i = 0; i < d->count; ++i) {
        WkMenuItem* item = d->items[i];
        WkMenuItem* found = item->label && label == item->label ? item : nullptr;
        // An item's own label is checked before its submenu, so a match deep in an earlier item's
        // submenu wins over a later item's label.
        if (!found && item->submenu) found = FindMenuItem(item->submenu, label);
        if (found) return found;
    }
    return nullptr;
}

void TourmanTest::Click(WkObject* object, int button) {
    InjectClick(*display, object, button);
    // The flush runs the click's handlers and answers any box they open.
    Flush();
}

void TourmanTest::Type(const std::string& text) {
    for (unsigned char c : text) {
        plat::KeyInfo k;
        k.character = c;
        // Lower-case letters take the upper-case letter as virtual key; digits, capitals and space
        // use their own code, and other characters keep the default.
        if (c >= 'a' && c <= 'z') k.virtualKey = std::uint16_t(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') k.virtualKey = c;
        display->injectKey(k);
        Flush();
    }
}

void TourmanTest::Fill(WkObject* field, const std::string& text) {
    // The field is emptied directly before the click gives it the focus and the typing fills it.
    WkEditReplaceText(field, "", 0, 0);
    Click(field);
    Type(text);
}

void TourmanTest::Press(std::uint8_t scan, std::uint8_t character, std::uint32_t modifiers, std::uint16_t virtualKey) {
    display->holdModifiers(modifiers);
    plat::KeyInfo k;
    k.virtualKey = virtualKey;
    k.scanCode = scan;
    k.character = character;
    display->injectKey(k);
    Flush();
    // The modifiers are held only for this one key and let go after the flush.
    display->holdModifiers(0);
}

void TourmanTest::CloseWindowBy(int way, WkObject* window, WkObject* closeButton) {
    // These ways match AnswerOpenBox's answers: Escape by scan 0x01 and character 0x1B, the close
    // request by Alt and scan 0x3E.
    if (way == EscapeKey) Press(0x01, 0x1B);
    else if (way == CloseBox) display->injectHostCloseRequest(WkObjectGetNativeWindow(window));
    else if (way == CloseRequest) Press(0x3E, 0, plat::kAlt);
    else Click(closeButton);
    display->virtualClock()->advance(300); // a button pressed by a key lets go after a while
    Flush();
}

void TourmanTest::SavePng(WkObject* window, const std::string& name) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Unlike the scratch folder, the file name carries the full suite and test name, uncut.
    std::string path = std::string(TM_TEST_OUTPUT_DIR) + "/" + info->test_suite_name() + "." + info->name() + "-" + name;
    EXPECT_TRUE(display->saveWindowPng(WkObjectGetNativeWindow(window), path)) << path;
}

std::vector<std::pair<std::string, std::string>> TourmanTest::Snapshot(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        // Only regular files count, read as binary, so links and folders are left out.
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files.emplace_back(fs::relative(e.path(), folder).string(), bytes.str());
    }
    // Sorting by relative path makes two snapshots of the same files compare equal whatever order
    // the directory gives.
    std::sort(files.begin(), files.end());
    return files;
}

void TourmanTest::PlantLinks(const std::string& name, bool hard) {
    for (const std::string& planted : {name, name + ".tmp"}) {
        // The target sits in the data folder's parent, under the link's own file name.
        const std::string target = dataFolder + "../" + fs::path(planted).filename().string(); // outside
        // The temporary stream writes and closes at the end of this statement, before the link is
        // made.
        std::ofstream(target, std::ios::binary) << "kept\r\n";
        // Any file already at the link's place goes first, since std::filesystem will not make a
        // link over an existing entry.
        fs::remove(planted);
        hard ? fs::create_hard_link(target, planted) : fs::create_symlink(target, planted);
    }
}

std::string TourmanTest::ReplacedLinks(const std::string& name) {
    SCOPED_TRACE(name);
    for (const std::string& planted : {name, name + ".tmp"}) {
        const std::string target = dataFolder + "../" + fs::path(planted).filename().string();
        // A hard link count of 1 shows the planted hard link no longer shares the outside file.
        EXPECT_TRUE(ReadFileBytes(target) == "kept\r\n" && fs::hard_link_count(target) == 1u) << target;
    }
    // symlink_status does not follow a link, so a link still in place fails this check.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(name + ".tmp")));
    return ReadFileBytes(name);
}

void TourmanTest::Restart(const std::vector<std::pair<std::string, std::string>>& files, const std::string& leftOut) {
    TearDown();
    // SetUp removes the scratch folder, so the snapshot's files are written back only after it; an
    // empty leftOut puts every file back.
    SetUp();
    for (const auto& [name, bytes] : files)
        if (name != leftOut) std::ofstream(dataFolder + name, std::ios::binary) << bytes;
    // An assertion failure here returns from Restart only; the calling test goes on unless it
    // checks for a fatal failure.
    ASSERT_TRUE(Start());
}

} // namespace tmt
