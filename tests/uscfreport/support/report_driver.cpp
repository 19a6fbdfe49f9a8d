/*
 * Drives the report application from gtest tests on an offscreen display. SetUp makes a scratch
 * folder and switches into it, then starts the window system and the application; TearDown undoes
 * those steps in reverse and deletes the folder. An idle hook answers modal boxes from the test's
 * script: it compares each box's label text with the next scripted text and clicks the scripted
 * button. Click and Type flush events after each input, so the application has handled it before
 * the test goes on. Section and AddFolder create section folders on disk and add them through the
 * report window.
 */
#include "report_driver.h"

#include "support/file_bytes.h"
#include "support/nothing_left.h"
#include "support/widget_input.h"
#include "toolkit/core/event_loop.h"
#include "toolkit/core/inherit.h"
#include "toolkit/core/native_windows.h"
#include "toolkit/core/object_draw.h"
#include "toolkit/core/shell.h"
#include "toolkit/platform/font_test_fonts.h"
#include "toolkit/widgets/dir_tree.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/label.h"
#include "tournament/files/held_folder.h"
#include "tournament/message_box.h"
#include "uscfreport/header_form.h"
#include "uscfreport/report_window.h"
#include "uscfreport/section_list.h"
#include "uscfreport/uscf_exports.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace urt {
namespace {

std::string TestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

// The labels' texts and the push buttons of a window, depth first.
void Collect(WkObject* object, std::string& text, std::vector<WkObject*>& buttons) {
    // Label texts are joined with newlines, so labels "A" then "B" give "A\nB".
    if (object->classCode == WK_CLASS_LABEL) text += (text.empty() ? "" : "\n") + std::string(WkLabelGetText(object));
    if (object->classCode == WK_CLASS_PUSH_BUTTON) buttons.push_back(object);
    // Only the form's current page is walked, so controls on other pages are neither read nor
    // offered as buttons.
    if (WkFormData* d = WkFormRecord(object))
        for (int i = 0; i < d->pages[d->currentPage].count; ++i) Collect(d->pages[d->currentPage].children[i], text, buttons);
}

} // namespace

void ReportTest::SetUp() {
    // Being static, the fonts are set up once per test program, but every test still checks the
    // result.
    static const bool fonts = UseTestFonts();
    ASSERT_TRUE(fonts);
    // Short, so that its section folders stay well within the list's 150 characters.
    char scratch[] = "/tmp/uscfreport-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    folder = std::string(scratch) + "/";
    savedFolder_ = fs::current_path().string();
    // Relative paths the application uses now land in the scratch folder; TearDown restores the
    // saved folder before removing it.
    fs::current_path(folder);
    setenv("WOKUDIR", TM_TOOLKIT_DIR, 1);
    display = std::make_unique<plat::OffscreenDisplay>();
    program_ = folder + "uscfreport";
    argv_[0] = program_.data();
    WkInitWindowSystem(display.get(), nullptr, argv_);
    // The hook runs while the display waits for input, which is when a modal box is blocking the
    // application.
    display->setIdleHook([this] { return AnswerOpenBox(); }, 200);
    LeaveHeldFolders(); // a fresh program holds no folder
    ASSERT_TRUE(StartReportApplication());
    WkFlushEvents();
}

void ReportTest::TearDown() {
    // Each scripted answer that no box consumed fails the test.
    for (const auto& answer : script) ADD_FAILURE() << "unused answer for \"" << answer.first << "\"";
    for (WkObject* window : {HeaderForm.window, ReportWindow.window})
        if (window) WkShellDestroy(window);
    HeaderForm = HeaderFormWidgets();
    ReportWindow = ReportWindowWidgets();
    SectionList = nullptr;
    SectionCount = 0;
    tmtest::ExpectNothingLeftBehind();
    WkEndDraw();
    WkReleaseDefaultColors();
    WkShutdown();
    SetMessageBoxSink(nullptr);
    fs::current_path(savedFolder_);
    fs::remove_all(folder);
}

bool ReportTest::AnswerOpenBox() {
    WkNativeWindow modal = WkGetModalWindow();
    WkObject* box = modal ? WkListedShell(modal) : nullptr;
    // Returning false reports that nothing was clicked. The header form is a modal window that the
    // test drives itself, so it is not answered here.
    if (!box || box == HeaderForm.window) return false; // nothing can end this wait
    std::string text;
    std::vector<WkObject*> buttons;
    Collect(WkFormOf(box), text, buttons);
    if (script.empty()) {
        ADD_FAILURE() << "unexpected box \"" << text << "\"";
        return false;
    }
    EXPECT_EQ(text, script.front().first);
    char title[256];
    WkShellGetTitle(box, title);
    boxTitles.push_back(title);
    // The answer's number indexes the box's push buttons in depth-first order. An index past the
    // end still uses up the answer but clicks nothing.
    const std::size_t button = std::size_t(script.front().second);
    script.pop_front();
    if (button >= buttons.size()) return false;
    // No flush here: the hook runs inside an event wait, so the loop already running picks up the
    // click.
    Inject(buttons[button]);
    return true;
}

void ReportTest::Inject(WkObject* object) {
    tmt::InjectClick(*display, object);
}

void ReportTest::Click(WkObject* object) {
    Inject(object);
    WkFlushEvents();
}

void ReportTest::Type(const std::string& text) {
    // Characters are injected and flushed one at a time, so each keystroke is handled before the
    // next.
    for (unsigned char c : text) {
        plat::KeyInfo key;
        key.character = c;
        display->injectKey(key);
        WkFlushEvents();
    }
}

void ReportTest::SavePng(WkObject* window, const std::string& name) {
    const std::string path = std::string(TM_TEST_OUTPUT_DIR) + "/" + TestName() + "-" + name;
    EXPECT_TRUE(display->saveWindowPng(WkObjectGetNativeWindow(window), path)) << path;
}

std::string ReportTest::Section(const std::string& name, const char* text) {
    fs::create_directories(folder + name);
    // A null text creates only the folder, with no section file in it.
    if (text) WriteFileBytes(folder + name + "/" + kSectionFileName, text);
    return folder + name;
}

void ReportTest::AddFolder(const std::string& path) {
    WkDirTreeSetPath(ReportWindow.dirTree, path.c_str(), 1);
    Click(ReportWindow.addButton);
}

} // namespace urt
