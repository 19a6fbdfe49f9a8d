// The file browser run for real on a scratch folder: the filter field's
// kind and the listing, Ok without a name, a file chosen with Enter, the
// folder handed back, the ways out that choose nothing, the folder kept or
// restored, a second browser refused while one runs, and its picture.
#include "toolkit/widgets/file_browser.h"

#include "toolkit/core/folders.h"
#include "toolkit/core/image.h"
#include "toolkit/core/object_attrs.h"
#include "toolkit/core/startup.h"
#include "toolkit/core/timeouts.h"
#include "toolkit/widgets/combo_box.h"
#include "toolkit/widgets/list.h"
#include "toolkit/widgets/push_button.h"
#include "input_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <list>

namespace fs = std::filesystem;

namespace wt {
namespace {

// The parts record holds untyped pointers, so each one is cast to the object type before a widget
// call takes it.
WkObject* Part(void* p) { return static_cast<WkObject*>(p); }

// Reads the text of every row of the running browser's file list, in row order, so a case can
// compare the whole listing at once. It only has something to read while a browser is open.
std::vector<std::string> Listed() {
    std::vector<std::string> out;
    WkObject* list = Part(WkFileBrowserParts().list);
    for (int i = 0; i < WkListGetCount(list); ++i) out.push_back(WkListGetItem(list, i)->text);
    return out;
}

class FileBrowserTest : public InputTest {
protected:
    // Each test starts from the same tree: a folder with one subfolder and four one-byte files.
    // The files are a mixed-case .TRN, a .txt, a .doc and a dot file.
    void SetUp() override {
        InputTest::SetUp();
        TickWhenIdle();
        top = std::string(TM_TEST_OUTPUT_DIR) + "/browser";
        // Removing the folder first clears what an earlier run left, such as the long nested
        // folders ChoosingAndLeaving makes.
        fs::remove_all(top);
        fs::create_directories(top + "/sub");
        for (const char* f : {"a.TRN", "b.txt", "c.doc", ".hidden.trn"}) std::ofstream(top + "/" + f) << "x";
        // The working folder is remembered so tests can check that a browser left it unchanged,
        // and so TearDown can put it back.
        start = WkGetCurrentDir();
    }
    void TearDown() override {
        // Restored even when a browser that keeps its folder changed it, so later tests resolve
        // paths from the same place.
        WkSetCwd(start.c_str());
        InputTest::TearDown();
    }
    // The browser runs its own loop until it closes, so a test acts inside it through timeouts.
    // Each action is stored in the list, whose elements keep their address while more are added.
    // That address is the data pointer the timeout callback calls through. The timeout's id is
    // returned so a caller can clear it.
    int After(unsigned ms, std::function<void()> action) {
        return WkAddTimeout(ms, [](int, void* d) { (*static_cast<std::function<void()>*>(d))(); },
                            &actions.emplace_back(action));
    }
    // Moves the pointer to the middle of the part in screen coordinates, then presses and releases
    // the left button there.
    void Click(void* part) {
        WkObject* o = Part(part);
        int x, y;
        ScreenPoint(o, o->width / 2, o->height / 2, &x, &y);
        display->injectPointerMove(x, y);
        display->injectButton(x, y, plat::kLeftButton, true);
        display->injectButton(x, y, plat::kLeftButton, false);
    }
    // Puts the text in the name field, then presses Ok, as a user typing a name would.
    void TypeName(const std::string& text) {
        WkEditReplaceText(Part(WkFileBrowserParts().name), text.c_str(), 0, 0);
        Click(WkFileBrowserParts().ok);
    }
    std::string top, start;
    // Lives as long as the fixture, so every stored action outlives the browser call it fires in.
    std::list<std::function<void()>> actions;
};

// With two patterns the filter is a drop-down and the listing follows the first one. *.trn takes
// a.TRN whatever its case, and it takes the dot file, but not b.txt. With *.* there is no
// drop-down and all four files show.
TEST_F(FileBrowserTest, FilterKindAndListing) {
    struct Case {
        const char* patterns;
        bool dropDown;
        std::vector<std::string> listed;
    } cases[] = {{"*.trn;*.txt", true, {".hidden.trn", "a.TRN"}}, {"*.*", false, {".hidden.trn", "a.TRN", "b.txt", "c.doc"}}};
    for (const Case& c : cases) {
        // Both are preset so the case can show that closing the browser leaves them untouched.
        std::string file = "keep", folder = top;
        After(100, [&] {
            EXPECT_EQ(WkComboBoxGetList(Part(WkFileBrowserParts().filter)) != nullptr, c.dropDown) << c.patterns;
            EXPECT_EQ(Listed(), c.listed) << c.patterns;
            int percent = 0;
            EXPECT_TRUE(WkObjectInheritsBackground(Part(WkFileBrowserParts().filter), &percent));
            EXPECT_EQ(percent, 115); // fields lighter than the window
            EXPECT_EQ(WkObjectGetTransparency(Part(WkFileBrowserParts().list)), WK_TRANSPARENT);
            if (c.dropDown) {
                // Row 1 is a.TRN, selected so the saved picture shows a selected row.
                WkListSelectItem(Part(WkFileBrowserParts().list), 1);
                WkFlushEvents();
                SavePng(Part(WkFileBrowserParts().shell), "file_browser.png");
            }
            // The close button ends the browser with no choice, so the call returns 0.
            Click(WkFileBrowserParts().close);
        });
        EXPECT_EQ(WkFileBrowser("Open", c.patterns, file, folder, 0), 0);
        EXPECT_EQ(file, "keep");
        EXPECT_EQ(folder, top);
    }
}

TEST_F(FileBrowserTest, ChoosingAndLeaving) {
    // Three folder names of 120 characters and a file name of 204 check that long paths and names
    // come back whole.
    const std::string deep = top + "/" + std::string(120, 'd') + "/" + std::string(120, 'e') + "/" + std::string(120, 'f');
    fs::create_directories(deep);
    std::ofstream(deep + "/" + std::string(200, 'n') + ".txt") << "x";
    struct Case {
        const char* name;
        std::string folder;
        std::function<void()> act;
        int result;
        std::string file, returned;
    } cases[] = {
        {"Ok with nothing stays", top + "/sub",
         [&] {
             // Ok with an empty name keeps the browser open, so 200 ms later its window must still
             // exist. It is then closed through a window close request.
             Click(WkFileBrowserParts().ok);
             After(200, [&] {
                 WkObject* shell = Part(WkFileBrowserParts().shell);
                 EXPECT_NE(shell, nullptr);
                 if (shell) display->injectCloseRequest(WkObjectGetNativeWindow(shell));
             });
         },
         0, "", top + "/sub"},
        {"Enter on a file", top,
         [&] {
             // Under *.* the rows are .hidden.trn, a.TRN, b.txt and c.doc, so row 2 is b.txt.
             // Enter (character 0x0D, scan 0x1C) on the focused list chooses it.
             WkObject* list = Part(WkFileBrowserParts().list);
             WkListSelectItem(list, 2);
             WkObjectSetFocus(list);
             Key(0x0D, 0x1C);
         },
         1, "b.txt", top + "/"},
        {"a deep folder and a long name", deep,
         [&] {
             // The deep folder holds only the long-named file, so it is row 0.
             WkListSelectItem(Part(WkFileBrowserParts().list), 0);
             Click(WkFileBrowserParts().ok);
         },
         1, std::string(200, 'n') + ".txt", deep + "/"},
        // A folder typed before the name is chosen with it, if it is there.
        {"a folder typed above", top + "/sub", [&] { TypeName("../b.txt"); }, 1, "b.txt", top + "/"},
        {"a whole path typed", top, [&] { TypeName(top + "/sub/new.txt"); }, 1, "new.txt", top + "/sub/"},
        {"a typed folder not there", top, [&] { TypeName("gone/x.txt"); }, 1, "gone/x.txt", top + "/"},
        {"the root", "/", [&] { Click(WkFileBrowserParts().ok); }, 1, "x", "/"},
    };
    // A chosen folder comes back with a trailing slash. A typed folder that is not there stays in
    // the file name, as gone/x.txt does.
    for (Case& c : cases) {
        std::string file, folder = c.folder;
        // At the root the name is preset, so Ok has a file to choose. The folder comes back as a
        // single slash.
        if (c.folder == "/") file = "x";
        After(100, c.act);
        EXPECT_EQ(WkFileBrowser("Open", "*.*", file, folder, 0), c.result) << c.name;
        EXPECT_EQ(file, c.file) << c.name;
        EXPECT_EQ(folder, c.returned) << c.name;
        // None of these cases asks to keep the folder, so the working folder must be the one the
        // test started in.
        EXPECT_EQ(std::string(WkGetCurrentDir()), start) << c.name;
    }
}

TEST_F(FileBrowserTest, EscapeLeavesWhereverTheFocusIs) {
    int round = 0;
    // A pointer to a member picks, in turn, the part of the parts record that takes the focus
    // before Escape.
    for (void* WkBrowserParts::*part :
         {&WkBrowserParts::list, &WkBrowserParts::name, &WkBrowserParts::ok, &WkBrowserParts::tree}) {
        std::string file = "keep", folder = top;
        ++round;
        int guard = 0; // closes a browser that Escape left open; gone once the browser returns
        After(100, [&, part] {
            WkObjectSetFocus(Part(WkFileBrowserParts().*part));
            Key(0x1B, 0x01);
            // If Escape failed, this closes the browser 300 ms later, so the call returns instead
            // of waiting for ever.
            guard = After(300, [&] {
                if (!WkFileBrowserParts().shell) return;
                ADD_FAILURE() << "still open after Escape, case " << round;
                Click(WkFileBrowserParts().close);
            });
        });
        EXPECT_EQ(WkFileBrowser("Open", "*.*", file, folder, 0), 0) << round;
        // Cleared so a guard from this round cannot fire inside the next round's browser and close
        // it.
        WkClearTimeout(&guard);
        EXPECT_EQ(file, "keep") << round;
    }
}

TEST_F(FileBrowserTest, KeepFolderAndOneAtATime) {
    for (int keep : {0, 1}) {
        std::string folder = top + "/sub";
        int nested = -1;
        After(100, [&] {
            std::string other = top;
            // A second browser asked for while one runs must return 0 at once. Only then does the
            // click on the outer browser's Ok run.
            nested = WkFolderBrowser("Inner", nullptr, other, 0);
            Click(WkFileBrowserParts().ok);
        });
        EXPECT_EQ(WkFolderBrowser("Folder", nullptr, folder, keep), 1);
        EXPECT_EQ(nested, 0);
        EXPECT_EQ(folder, top + "/sub/");
        // Only with keep set does the chosen folder, with its trailing slash, become the working
        // folder.
        EXPECT_EQ(std::string(WkGetCurrentDir()), keep ? top + "/sub/" : start);
        // Put back so the next round checks against the starting folder again.
        WkSetCwd(start.c_str());
    }
    // Closed without a choice, by its button or by the window, a browser
    // that keeps the folder of a choice leaves the current one as it was.
    for (bool window : {false, true}) {
        std::string folder = top + "/sub";
        After(100, [&] {
            WkObject* shell = Part(WkFileBrowserParts().shell);
            if (!window) Click(WkFileBrowserParts().close);
            else if (shell) display->injectCloseRequest(WkObjectGetNativeWindow(shell));
        });
        // With nothing chosen, the folder comes back without a trailing slash and the working
        // folder is unchanged, even with keep set.
        EXPECT_EQ(WkFolderBrowser("Folder", nullptr, folder, 1), 0) << window;
        EXPECT_EQ(folder, top + "/sub") << window;
        EXPECT_EQ(std::string(WkGetCurrentDir()), start) << window;
        WkSetCwd(start.c_str());
    }
}

TEST_F(FileBrowserTest, BackgroundImageAndPlainTree) {
    // One 8×8 image serves both runs. It is freed only after both browsers have returned.
    WkImage* image = WkCreateImage(8, 8, 24);
    for (std::uint8_t plain : {0, 1}) {
        WkBrowserOptions o;
        o.plainTree = plain;
        o.background = image;
        std::string folder = top;
        After(100, [&] {
            WkObject* tree = Part(WkFileBrowserParts().tree);
            EXPECT_EQ(WkObjectGetBackgroundImage(Part(WkFileBrowserParts().shell)), image);
            // A plain tree is drawn transparent over the background, and otherwise it is opaque.
            EXPECT_EQ(WkObjectGetTransparency(tree), plain ? WK_TRANSPARENT : 0);
            Click(WkFileBrowserParts().close);
        });
        EXPECT_EQ(WkFileBrowserWithOptions("Folder", nullptr, folder, &o), 0);
    }
    WkFreeImage(image);
}

} // namespace
} // namespace wt
