/*
 * Tests the platform's file helpers: wildcard matching, path joining, folder listing, case-blind
 * lookup, the current folder, Windows-1252 names kept as UTF-8 on disk, and replacing a file that
 * a link stands at or next to. The program's own fsync records every sync before making it. For
 * each one it notes the synced file's inode and whether that inode already stood at the name in
 * Watched. The replace test sets Watched and clears Synced before each write. It then picks the
 * syncs of the file that ends up at the name, to show it was synced once, before it got there.
 */
#include "toolkit/platform/files.h"

#include "toolkit/platform/print_job.h"
#include "toolkit/platform/profile.h"
#include "toolkit/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

// The files this program syncs, each with whether it stood at Watched's name by then.
std::string Watched;
// For each fsync, the file's inode and whether that inode was at Watched's name at the time of the
// sync.
std::vector<std::pair<ino_t, bool>> Synced;

} // namespace

// Every fsync of the test program, seen before it is made.
extern "C" int fsync(int descriptor) {
    struct stat synced, atName;
    if (::fstat(descriptor, &synced) == 0)
        Synced.emplace_back(synced.st_ino, ::lstat(Watched.c_str(), &atName) == 0 && atName.st_ino == synced.st_ino);
    // The sync goes straight to the system call, since calling fsync here would call this function
    // again.
    return static_cast<int>(::syscall(SYS_fsync, descriptor));
}

namespace {

using scratch::ScratchFolder;

TEST(WildcardTest, StarDotStarMatchesEveryName) {
    // "*.*" matches names with no dot, as "readme" and "x." do, and "readme.*" matches "readme"
    // but not "readmeX".
    for (const char* name : {"readme", "a.b", "a.b.c", ".hidden", "x."}) EXPECT_TRUE(plat::MatchWildcard("*.*", name)) << name;
    EXPECT_TRUE(plat::MatchWildcard("*", "anything"));
    EXPECT_TRUE(plat::MatchWildcard("readme.*", "readme"));
    EXPECT_FALSE(plat::MatchWildcard("readme.*", "readmeX"));
}

TEST(WildcardTest, StarsQuestionMarksAndCase) {
    EXPECT_TRUE(plat::MatchWildcard("*.bmp", "TILE1.BMP"));
    // Case is ignored, and '?' takes exactly one character, so "tile?.bmp" does not match
    // "tile10.bmp".
    EXPECT_TRUE(plat::MatchWildcard("TILE?.bmp", "tile6.bmp"));
    EXPECT_FALSE(plat::MatchWildcard("tile?.bmp", "tile10.bmp"));
    EXPECT_TRUE(plat::MatchWildcard("tile*.bmp", "tile10.bmp"));
    EXPECT_TRUE(plat::MatchWildcard("*a*b*c", "xxaybzzc"));
    EXPECT_FALSE(plat::MatchWildcard("*a*b*c", "xxaybzzcd"));
    EXPECT_FALSE(plat::MatchWildcard("*.txt", "a.txt.bak"));
    EXPECT_FALSE(plat::MatchWildcard("*.qnp", "qnp"));
    // An empty pattern matches only an empty name.
    EXPECT_TRUE(plat::MatchWildcard("", ""));
    EXPECT_FALSE(plat::MatchWildcard("", "a"));
}

TEST(PathTest, BackslashesAndJoining) {
    EXPECT_EQ(plat::ToSlashes("sys\\wg.bmp"), "sys/wg.bmp");
    EXPECT_EQ(plat::JoinPath("/a/b", "c"), "/a/b/c");
    // A slash at the end of the first part and one at the start of the second make one slash. An
    // empty first part gives the second part alone.
    EXPECT_EQ(plat::JoinPath("/a/b/", "/c"), "/a/b/c");
    EXPECT_EQ(plat::JoinPath("/", "woku.ini"), "/woku.ini");
    EXPECT_EQ(plat::JoinPath("", "woku.ini"), "woku.ini");
}

TEST(ListFolderTest, SortedWithoutCaseWithKinds) {
    ScratchFolder dir;
    dir.write("beta.txt", "");
    dir.write("Alpha.txt", "");
    dir.write("alpha.TXT", "");
    dir.folder("Gamma");
    dir.folder("delta");
    // "link" leads to a folder and counts as a Folder. "broken" leads nowhere and counts as Other.
    ASSERT_EQ(::symlink("Gamma", (dir / "link").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (dir / "broken").c_str()), 0);
    std::vector<plat::FolderEntry> entries;
    ASSERT_TRUE(plat::ListFolder(dir.path(), entries));
    std::vector<std::string> names;
    for (auto& e : entries) names.push_back(e.name);
    // Names sort with case ignored, so "delta" comes before "Gamma".
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha.txt", "alpha.TXT", "beta.txt", "broken", "delta", "Gamma", "link"}));
    EXPECT_EQ(entries[0].kind, plat::EntryKind::File);
    EXPECT_EQ(entries[3].kind, plat::EntryKind::Other);
    EXPECT_EQ(entries[5].kind, plat::EntryKind::Folder);
    EXPECT_EQ(entries[6].kind, plat::EntryKind::Folder);
    // A missing folder gives false and leaves entries empty.
    EXPECT_FALSE(plat::ListFolder(dir / "missing", entries));
    EXPECT_TRUE(entries.empty());
}

TEST(FindPathNoCaseTest, FindsFilesSpelledWithAnotherCase) {
    ScratchFolder dir;
    dir.write("Pics/tile1.bmp", "x");
    EXPECT_EQ(plat::FindPathNoCase(dir / "Pics/tile1.bmp"), dir / "Pics/tile1.bmp");
    EXPECT_EQ(plat::FindPathNoCase(dir / "PICS/TILE1.BMP"), dir / "Pics/tile1.bmp");
    // Backslashes are taken as separators, and each part is matched with case ignored.
    EXPECT_EQ(plat::FindPathNoCase(dir.path() + "\\pics\\Tile1.bmp"), dir / "Pics/tile1.bmp");
    EXPECT_EQ(plat::FindPathNoCase(dir / "pics/tile2.bmp"), std::nullopt);
    EXPECT_EQ(plat::FindPathNoCase(dir / "pics/tile1.bmpx"), std::nullopt);
    // A missing file, a name with a character added, and an empty path give nullopt.
    EXPECT_EQ(plat::FindPathNoCase(""), std::nullopt);
}

TEST(FolderTest, CurrentFolderDrivesAndTests) {
    ScratchFolder dir;
    std::string before;
    ASSERT_TRUE(plat::CurrentFolder(before));
    ASSERT_TRUE(plat::SetCurrentFolder(dir.path()));
    std::string now;
    ASSERT_TRUE(plat::CurrentFolder(now));
    EXPECT_TRUE(plat::IsFolder(now));
    // The current folder is given without a trailing slash.
    EXPECT_EQ(now.back() == '/', false);
    EXPECT_FALSE(plat::SetCurrentFolder(dir / "missing"));
    ASSERT_TRUE(plat::SetCurrentFolder(before));
    // There is one drive root, "/", and it is Fixed; a drive-letter path is Other.
    EXPECT_EQ(plat::DriveRoots(), std::vector<std::string>{"/"});
    EXPECT_EQ(plat::DriveKindOf("/"), plat::DriveKind::Fixed);
    EXPECT_EQ(plat::DriveKindOf("C:\\"), plat::DriveKind::Other);
    dir.write("f", "");
    EXPECT_TRUE(plat::IsFile(dir / "f"));
    EXPECT_FALSE(plat::IsFolder(dir / "f"));
    EXPECT_FALSE(plat::IsFolder(""));
    EXPECT_FALSE(plat::ExecutablePath().empty());
}

// Names are Windows-1252 here and UTF-8 on disk; a name on disk that is not
// UTF-8 comes in as its bytes.
TEST(HostNamesTest, Windows1252HereAndUtf8OnDisk) {
    ScratchFolder dir;
    dir.write("Z\xC3\xBCrich/\xC5\xA0" "ach.txt", "x"); // "Zürich/Šach.txt"
    // This name's single byte is not UTF-8, so it is kept on disk as it is.
    dir.write("\xFF", "");
    std::vector<plat::FolderEntry> entries;
    ASSERT_TRUE(plat::ListFolder(dir.path(), entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Z\xFCrich");
    EXPECT_EQ(entries[0].kind, plat::EntryKind::Folder);
    EXPECT_EQ(entries[1].name, "\xFF");
    // The lookup falls back to the name's own bytes when they are not a valid Windows-1252 name's
    // UTF-8 form.
    EXPECT_TRUE(plat::IsFile(dir / "\xFF")); // not UTF-8: found by its bytes
    ASSERT_TRUE(plat::ListFolder(dir / "Z\xFCrich", entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "\x8A" "ach.txt");
    EXPECT_EQ(entries[0].kind, plat::EntryKind::File);

    // MakeFolder returns 0 on success and makes the folder under the name's UTF-8 form.
    EXPECT_EQ(plat::MakeFolder(dir / "Z\xFC" "1"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Z\xC3\xBC" "1"));
    std::FILE* file = plat::OpenFile(dir / "Z\xFC" "1/\x8C" "uvre.qon", "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Z\xC3\xBC" "1/\xC5\x92uvre.qon"));
    EXPECT_EQ(plat::RenameFile(dir / "Z\xFC" "1/\x8C" "uvre.qon", dir / "Z\xFC" "1/\x9C" "uvre.qon"), 0);
    EXPECT_TRUE(plat::IsFile(dir / "Z\xFC" "1/\x9C" "uvre.qon"));
    // SameFile resolves ".." and compares the files, not the spellings.
    EXPECT_TRUE(plat::SameFile(dir / "Z\xFC" "1/\x9C" "uvre.qon", dir / "Z\xFC" "1/../Z\xFC" "1/\x9C" "uvre.qon"));
    EXPECT_EQ(plat::FindPathNoCase(dir / "z\xFCRICH/\x8A" "ACH.TXT"), dir / "Z\xFCrich/\x8A" "ach.txt");
    EXPECT_EQ(plat::RenameFolder(dir / "Z\xFC" "1", dir / "\xC9t\xE9"), 0); // "Été"
    EXPECT_TRUE(std::filesystem::is_directory(dir / "\xC3\x89t\xC3\xA9"));
    EXPECT_EQ(plat::RemoveFile(dir / "\xC9t\xE9/\x9C" "uvre.qon"), 0);
    EXPECT_EQ(plat::RemoveFolder(dir / "\xC9t\xE9"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "\xC3\x89t\xC3\xA9"));

    std::string before, now;
    ASSERT_TRUE(plat::CurrentFolder(before));
    ASSERT_TRUE(plat::SetCurrentFolder(dir / "Z\xFCrich"));
    ASSERT_TRUE(plat::CurrentFolder(now));
    ASSERT_TRUE(plat::SetCurrentFolder(before));
    // The current folder comes back in the Windows-1252 form of its name.
    EXPECT_EQ(now.substr(now.size() - 7), "/Z\xFCrich");
}

// The settings and a document printed to a file replace a link at their name
// or temporary name; the file it leads to outside keeps its bytes. The new
// file is synced once, before it takes the name.
TEST(ReplaceFileTest, ALinkAtTheNameOrItsTemporaryNameIsReplacedNeverWrittenThrough) {
    ScratchFolder dir;
    // Each writer has the text expected when nothing stood at the name and the text expected after
    // a link at the name was read through. The settings writer keeps the outside file's line,
    // while the print job writes its document alone.
    const struct {
        bool (*write)(const std::string& path);
        const char* fresh;   // the new file where nothing stood at its name
        const char* overOld; // where the outside file was read through the link at its name
    } writers[] = {
        {[](const std::string& path) { return plat::WriteProfileString(path, "S", "k", "v"); }, "[S]\r\nk=v\r\n",
         "; outside\r\n\r\n[S]\r\nk=v\r\n"},
        {[](const std::string& path) { return plat::SubmitPrintJob("%PDF-1.4\n", "job", true, path).ok; },
         "%PDF-1.4\n", "%PDF-1.4\n"},
    };
    // The temporary name is the target's name with "." + pid + ".tmp" added, so a link can be
    // planted exactly where the writers make their new file.
    const std::string path = dir / "file.ini", temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    // Two writers, two names and two kinds of link make 8 cases.
    for (const auto& w : writers)
        for (const std::string& planted : {path, temporary})
            for (const bool hard : {false, true}) {
                SCOPED_TRACE(w.fresh + (" at " + planted) + (hard ? ", hard" : ", symbolic"));
                const std::string outside = dir.write("outside/kept.txt", "; outside\r\n");
                // The previous round's result is removed, so each round starts with only the
                // planted link.
                std::filesystem::remove(path);
                ASSERT_EQ(hard ? ::link(outside.c_str(), planted.c_str()) : ::symlink(outside.c_str(), planted.c_str()), 0);
                Watched = path;
                Synced.clear();
                ASSERT_TRUE(w.write(path));
                struct stat now;
                ASSERT_EQ(::lstat(path.c_str(), &now), 0);
                std::vector<bool> syncsOfTheNew;
                // Only syncs of the file that now stands at the name are kept. The one expected
                // entry, false, means it was synced before it took the name.
                for (const auto& [inode, atName] : Synced)
                    if (inode == now.st_ino) syncsOfTheNew.push_back(atName);
                EXPECT_EQ(syncsOfTheNew, std::vector<bool>{false});
                EXPECT_EQ(ScratchFolder::read(outside), "; outside\r\n");
                // A link count of 1 shows that a planted hard link no longer shares the outside
                // file.
                EXPECT_EQ(std::filesystem::hard_link_count(outside), 1u);
                EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
                // A link at the name is read through before it is replaced. A link at the
                // temporary name leaves nothing at the name, so the fresh text is written.
                EXPECT_EQ(ScratchFolder::read(path), planted == path ? w.overOld : w.fresh);
                EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
            }
}

} // namespace
