// The journal: a change of several files is carried out whole; stopped at
// any step, by a kill, a power cut or a refused step, recovery leaves the
// folder byte for byte as before the change or as after it; a record whose
// new files are not whole, or that is cut short, is dropped; a record that
// names anything but the tournament's own files in its folder is not obeyed;
// every new file is synced before it is put in place, and the folder after.
#include "tournament/files/journal.h"

#include "tests/support/ends_within.h"
#include "tests/support/file_steps.h"
#include "tests/support/power_cut.h"
#include "tournament/files/host_files.h"
#include "tournament/files/tournament_change.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using power_cut::Files;

// A step: 'w' writes to (the bytes) into from ('k': left out when unchanged);
// 'r' renames from to to; 'd' removes from.
struct Op {
    char kind;
    const char* from;
    const char* to;
};
struct Change {
    const char* name;
    std::vector<Op> ops;
    Files after;
};

const Files kBefore = {{"cup.qon", "qon 1\r\n"},
                       {"cup.rnd", "rnd 1\r\n"},
                       {"cup1.rnd", "snapshot 1\r\n"},
                       {"notes.txt", "kept\r\n"}};

const std::vector<Change> kChanges = {
    {"two files written together",
     {{'w', "cup.qon", "qon 2\r\n"}, {'w', "cup.rnd", "rnd 2\r\n"}},
     {{"cup.qon", "qon 2\r\n"}, {"cup.rnd", "rnd 2\r\n"}, {"cup1.rnd", "snapshot 1\r\n"}, {"notes.txt", "kept\r\n"}}},
    {"rounds set aside under other names",
     {{'w', "cup-reopened.players", "2 players\r\n"},
      {'r', "cup.rnd", "cup-reopened.rnd"},
      {'r', "cup1.rnd", "cup-reopened-round1.rnd"},
      {'w', "cup.qon", "qon 0\r\n"},
      {'d', "cup2.rnd", nullptr}},
     {{"cup-reopened-round1.rnd", "snapshot 1\r\n"},
      {"cup-reopened.players", "2 players\r\n"},
      {"cup-reopened.rnd", "rnd 1\r\n"},
      {"cup.qon", "qon 0\r\n"},
      {"notes.txt", "kept\r\n"}}},
    {"one file written again as it is, beside one changed",
     {{'k', "cup.qon", "qon 1\r\n"}, {'w', "cup.rnd", "rnd 2\r\n"}, {'d', "cup1.rnd", nullptr}},
     {{"cup.qon", "qon 1\r\n"}, {"cup.rnd", "rnd 2\r\n"}, {"notes.txt", "kept\r\n"}}},
    {"the last snapshot emptied",
     {{'w', "cup1.rnd", ""}},
     {{"cup.qon", "qon 1\r\n"}, {"cup.rnd", "rnd 1\r\n"}, {"cup1.rnd", ""}, {"notes.txt", "kept\r\n"}}},
};

class JournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = std::string(TM_TEST_DATA_DIR) + "/" + name + "/";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Put(const Files& files) {
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
        for (const auto& [name, bytes] : files) std::ofstream(folder + name, std::ios::binary) << bytes;
    }
    JournalFolder Where() const { return TournamentFiles(folder, "cup"); }
    std::string Record() const { return folder + "cup.journal"; }
    std::optional<JournalFailure> Apply(const Change& change, const std::function<void()>& beforeCommit = {}) {
        Journal journal(Where());
        for (const Op& op : change.ops) {
            const std::string from = folder + op.from, to = op.to ? folder + op.to : std::string();
            if (op.kind == 'w' || op.kind == 'k') {
                AtomicFileWriter& file = journal.write(from, op.kind == 'k');
                if (file.ok()) std::fputs(op.to, file.stream());
            }
            if (op.kind == 'r') journal.rename(from, to);
            if (op.kind == 'd') journal.remove(from);
        }
        if (beforeCommit) beforeCommit();
        return journal.commit();
    }
    std::string Recover() const { return RecoverChange(Where()).told; }
    // The folder as recovery leaves it must be the one before or the one after.
    void RecoveredAsBeforeOrAfter(const Change& change, const std::string& how) {
        Recover();
        const Files now = power_cut::FolderFiles(folder);
        EXPECT_TRUE(now == kBefore || now == change.after) << change.name << ", " << how;
    }

    std::string folder;
};

TEST_F(JournalTest, EveryChangeIsCarriedOutWholeAndSynced) {
    for (const Change& change : kChanges) {
        Put(kBefore);
        std::optional<JournalFailure> failure;
        const std::vector<power_cut::Event> events = power_cut::Recorded([&] { failure = Apply(change); });
        EXPECT_FALSE(failure) << change.name << ": " << failure->file << ": " << failure->error;
        EXPECT_EQ(power_cut::FolderFiles(folder), change.after) << change.name;
        // Every new file synced before it is put in place, and the folder after.
        EXPECT_EQ(power_cut::SyncFaults(folder, events), std::vector<std::string>()) << change.name;
        EXPECT_EQ(Recover(), "") << change.name;
    }
    // A single file's save syncs it before its rename.
    const std::vector<power_cut::Event> single = power_cut::Recorded([&] {
        AtomicFileWriter file(folder + "notes.txt");
        std::fputs("saved alone\r\n", file.stream());
        EXPECT_TRUE(file.commit());
    });
    for (const std::string& fault : power_cut::SyncFaults(folder, single))
        EXPECT_EQ(fault.find("before it was synced"), std::string::npos) << fault;
    // A journal dropped without its commit leaves nothing behind.
    Put(kBefore);
    {
        Journal journal(Where());
        std::fputs("never\r\n", journal.write(folder + "cup.qon").stream());
    }
    EXPECT_EQ(power_cut::FolderFiles(folder), kBefore);
}

// A change that touches one name twice, or a file that is not the
// tournament's, is refused before anything is written.
TEST_F(JournalTest, AStepListThatCannotBeJudgedIsRefused) {
    const struct {
        std::vector<Op> ops;
        const char* file;
        const char* error;
    } cases[] = {
        {{{'r', "cup.rnd", "cup-reopened.rnd"}, {'w', "cup.rnd", "rnd 3\r\n"}}, "cup.rnd", "changed by two steps of one change"},
        {{{'w', "cup.qon", "qon 2\r\n"}, {'w', "notes.txt", "notes\r\n"}}, "notes.txt", "not a file of the tournament \"cup\" in its folder"},
        {{{'w', "cup.qon", "qon 2\r\n"}, {'r', "cup.rnd", "cap.rnd"}}, "cap.rnd", "not a file of the tournament \"cup\" in its folder"},
        {{{'w', "cup.qon", "qon 2\r\n"}, {'r', "gone.rnd", "cup2.rnd"}}, "gone.rnd", "not a file of the tournament \"cup\" in its folder"},
        {{{'w', "cupboard.qon", "qon 2\r\n"}}, "cupboard.qon", "not a file of the tournament \"cup\" in its folder"},
        {{{'w', "cup.qon", "qon 2\r\n"}, {'r', "cup.rnd", "cup-final.rnd"}}, "cup-final.rnd", "not a file of the tournament \"cup\" in its folder"},
        {{{'w', "cup.qon", "qon 2\r\n"}, {'r', "cup5.rnd", "cup2.rnd"}}, "cup5.rnd", "no such file"},
    };
    for (const auto& c : cases) {
        Put(kBefore);
        const std::optional<JournalFailure> failure = Apply({"refused", c.ops, {}});
        ASSERT_TRUE(failure) << c.file;
        EXPECT_TRUE(failure->file == c.file || failure->file == folder + c.file) << failure->file;
        EXPECT_EQ(failure->error, c.error);
        EXPECT_FALSE(failure->stands);
        EXPECT_EQ(power_cut::FolderFiles(folder), kBefore) << c.file;
    }
}

// A record made by another program between a change's start and its commit
// is left alone with its change: the commit is refused, the folder as it was.
TEST_F(JournalTest, ARecordThatAppearsBeforeTheCommitIsLeftAlone) {
    for (const Change& change : kChanges) {
        Put(kBefore);
        const auto failure = Apply(change, [&] { std::ofstream(Record(), std::ios::binary) << "remove\tcup1.rnd\r\n"; });
        EXPECT_TRUE(failure && !failure->stands && failure->file == Record() &&
                    failure->error == "another change of these files stands: its record appeared while this one was "
                                      "being made") << change.name;
        Files now = power_cut::FolderFiles(folder); // its temporary files may be the other's
        EXPECT_EQ(now["cup.journal"], "remove\tcup1.rnd\r\n") << change.name;
        for (const auto& [name, bytes] : kBefore) EXPECT_EQ(now[name], bytes) << change.name << ": " << name;
    }
}

// Killed before any step of the commit, and then killed again before any
// step of the recovery, the folder recovers as before or after.
TEST_F(JournalTest, AKillAtEveryStepRecoversBeforeOrAfter) {
    for (const Change& change : kChanges) {
        const auto apply = [&] { Apply(change); };
        Put(kBefore);
        const long steps = file_steps::CountSteps(apply);
        for (long step = 0; step < steps; ++step) {
            Put(kBefore);
            ASSERT_TRUE(file_steps::KilledAt(step, apply));
            const Files stopped = power_cut::FolderFiles(folder);
            RecoveredAsBeforeOrAfter(change, "killed at " + std::to_string(step));
            const Files recovered = power_cut::FolderFiles(folder);
            const auto recover = [&] { Recover(); };
            Put(stopped);
            const long again = file_steps::CountSteps(recover);
            for (long second = 0; second < again; ++second) {
                Put(stopped);
                ASSERT_TRUE(file_steps::KilledAt(second, recover));
                Recover();
                EXPECT_EQ(power_cut::FolderFiles(folder), recovered)
                    << change.name << ", killed at " << step << " and in its recovery at " << second;
            }
        }
    }
}

// A power cut before any step of the commit keeps only what was synced, each
// name made, renamed or removed since the folder's last sync kept or lost on
// its own; recovery gives before or after. A cut once the commit is over
// finds it on disk whole.
TEST_F(JournalTest, APowerCutAtEveryStepRecoversBeforeOrAfter) {
    for (const Change& change : kChanges) {
        const auto apply = [&] {
            Apply(change);
            HostFileName(folder + "the end"); // one step more, to be cut at
        };
        Put(kBefore);
        const long steps = file_steps::CountSteps(apply);
        int subsets = 0;
        for (long step = 0; step < steps; ++step) {
            Put(kBefore);
            std::optional<power_cut::Cut> cut;
            ASSERT_TRUE(power_cut::CutAt(folder, step, apply, cut));
            for (int pass = 0; pass < cut->passes(); ++pass) {
                cut->leave(pass);
                const std::string how = "cut at " + std::to_string(step) + ", pass " + std::to_string(pass) + " of:\n" +
                                        cut->pending();
                // A record on disk whole implies its new files on disk: it is finished, never dropped.
                const bool whole = cut->files(pass)["cup.journal"].find("\nwhole\t") != std::string::npos;
                const std::string told = Recover();
                EXPECT_TRUE(!whole || told.rfind("A change of the files that was stopped has been finished", 0) == 0)
                    << change.name << ", " << how << told;
                const Files now = power_cut::FolderFiles(folder);
                EXPECT_TRUE(now == kBefore || now == change.after) << change.name << ", " << how;
            }
            subsets += cut->passes() - 1;
            if (step == steps - 1) {
                EXPECT_EQ(cut->files(0), change.after) << change.name;
            }
        }
        EXPECT_GT(subsets, 0) << change.name;
    }
}

// The cut layer keeps or loses each name on its own: a record kept whole
// beside a new file whose name was lost is one of its folders.
TEST(PowerCutLayer, KeepsOrLosesEachNewNameOnItsOwn) {
    const std::string folder = std::string(TM_TEST_DATA_DIR) + "/layer/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::vector<power_cut::Event> events = {
        {HostFileEvent::OpenForWrite, folder + "a.tmp", "", ""},
        {HostFileEvent::Sync, folder + "a.tmp", "", "new a"},
        {HostFileEvent::OpenForWrite, folder + "record", "", ""},
        {HostFileEvent::Sync, folder + "record", "", "whole"},
        {HostFileEvent::Rename, folder + "a.tmp", folder + "a", ""},
    };
    const power_cut::Cut cut(folder, {{"a", "old a"}}, events);
    std::set<Files> left;
    for (int pass = 0; pass < cut.passes(); ++pass) left.insert(cut.files(pass));
    EXPECT_EQ(left, (std::set<Files>{{{"a", "old a"}},
                                     {{"a", "old a"}, {"a.tmp", "new a"}},
                                     {{"a", "old a"}, {"record", "whole"}},
                                     {{"a", "old a"}, {"a.tmp", "new a"}, {"record", "whole"}},
                                     {{"a", "new a"}},
                                     {{"a", "new a"}, {"record", "whole"}}}));
    fs::remove_all(folder);
}

// A step refused once the record stands leaves the record standing: the
// change is finished by the next recovery, never left half done.
TEST_F(JournalTest, ARefusedStepIsFinishedByTheNextRecovery) {
    int stood = 0;
    for (const Change& change : kChanges) {
        std::optional<JournalFailure> failure;
        const auto apply = [&] { failure = Apply(change); };
        Put(kBefore);
        const long steps = file_steps::CountSteps(apply);
        for (long step = 0; step < steps; ++step) {
            Put(kBefore);
            ASSERT_TRUE(file_steps::FailingStep(step, apply));
            const std::string trace = std::string(change.name) + ", step " + std::to_string(step) + " refused" +
                                      (failure ? ": " + failure->file + ": " + failure->error : "");
            const bool stands = failure && failure->stands;
            stood += stands;
            EXPECT_TRUE(!stands || (fs::exists(Record()) && failure->file.find(folder) != std::string::npos)) << trace;
            // What a refused step of the cleaning up leaves is recovery's.
            const std::string told = Recover();
            EXPECT_TRUE(told.empty() ? !stands : told.find("has been finished") != std::string::npos) << trace << told;
            EXPECT_EQ(power_cut::FolderFiles(folder), failure && !stands ? kBefore : change.after) << trace;
        }
    }
    EXPECT_GT(stood, 0);
}

// A change left standing is finished by a later recovery, whatever a
// change of the same files tries meanwhile: one made while the standing
// change cannot be finished (a folder in the way of its last rename) writes
// over neither its record nor its new files, changes nothing, and says why.
TEST_F(JournalTest, AChangeStillStandingIsNeverWrittenOver) {
    const Change& first = kChanges[0];
    const Change second = {"the snapshot written", {{'w', "cup1.rnd", "second\r\n"}}, {}};
    std::optional<JournalFailure> failure;
    const auto applyFirst = [&] { failure = Apply(first); };
    Put(kBefore);
    const long steps = file_steps::CountSteps(applyFirst);
    int tried = 0;
    for (long step = 0; step < steps; ++step) {
        Put(kBefore);
        ASSERT_TRUE(file_steps::FailingStep(step, applyFirst));
        Files standing = power_cut::FolderFiles(folder);
        if (!failure || !failure->stands || standing.count("cup.rnd.tmp") == 0) continue;
        ++tried;
        standing.erase("cup.rnd");
        Put(standing);
        fs::create_directories(folder + "cup.rnd/in the way");
        const std::optional<JournalFailure> refused = Apply(second);
        ASSERT_TRUE(refused) << "first stood after step " << step;
        EXPECT_FALSE(refused->stands);
        EXPECT_EQ(refused->file, Record());
        EXPECT_EQ(refused->error, "an earlier change of these files still stands: the record \"cup.journal\" was "
                                  "not carried out: \"cup.rnd\" is not a regular file.\nTo go on, set the record "
                                  "aside under a name that shows it, e.g. \"cup.journal.refused\", and try again.");
        // Its recovery may have gone on up to the folder in the way; the
        // record, the new file it waits for and the snapshot are as they were.
        Files now = power_cut::FolderFiles(folder);
        for (const char* name : {"cup.journal", "cup.rnd.tmp", "cup1.rnd"})
            EXPECT_EQ(now[name], standing[name]) << name << ", first stood after step " << step;
        fs::remove_all(folder + "cup.rnd");
        Recover();
        EXPECT_EQ(power_cut::FolderFiles(folder), first.after) << "first stood after step " << step;
    }
    EXPECT_GT(tried, 0);
}

// A writer that finds it cannot write its file whole gives it up: the
// change then fails before anything is put in place, naming the file.
TEST_F(JournalTest, AFileGivenUpFailsTheChangeBefore) {
    Put(kBefore);
    std::optional<JournalFailure> failure;
    {
        Journal journal(Where());
        std::fputs("qon 2\r\n", journal.write(folder + "cup.qon").stream());
        AtomicFileWriter& last = journal.write(folder + "cup.rnd");
        std::fputs("rnd", last.stream());
        last.discard();
        failure = journal.commit();
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, folder + "cup.rnd.tmp");
    EXPECT_FALSE(failure->stands);
    EXPECT_EQ(power_cut::FolderFiles(folder), kBefore);
}

// The record of two files written, standing with nothing done yet.
class StandingRecordTest : public JournalTest {
  protected:
    void Standing() {
        std::optional<JournalFailure> failure;
        const auto apply = [&] { failure = Apply(kChanges[0]); };
        for (long step = 0;; ++step) {
            Put(kBefore);
            ASSERT_TRUE(file_steps::FailingStep(step, apply));
            if (failure && failure->stands) break;
        }
        ASSERT_EQ(power_cut::FolderFiles(folder).count("cup.qon.tmp"), 1u);
    }
};

// A record standing beside a new file that is not whole (empty, cut short,
// a byte changed, gone) is dropped: the old files stay, and the text names the
// file. A record of the previous version cannot be checked: it is dropped.
TEST_F(StandingRecordTest, ARecordWhoseNewFilesAreNotWholeIsDropped) {
    const std::pair<const char*, const char*> damages[] = {
        {"cup.qon.tmp", ""}, {"cup.rnd.tmp", "rnd 2\r"}, {"cup.rnd.tmp", "rnd 3\r\n"}, {"cup.rnd.tmp", nullptr}};
    for (const auto& [name, bytes] : damages) {
        Standing();
        if (bytes == nullptr) fs::remove(folder + name); // neither whole nor in place
        else std::ofstream(folder + name, std::ios::binary) << bytes;
        const std::string told = Recover();
        EXPECT_NE(told.find(std::string("its new files ") + name + " were not whole"), std::string::npos) << told;
        EXPECT_NE(told.find("as they were before"), std::string::npos) << told;
        EXPECT_EQ(power_cut::FolderFiles(folder), kBefore) << name;
    }
    // A new file of 2 GiB (sparse) is read no further than the size the record gives.
    Standing();
    fs::resize_file(folder + "cup.qon.tmp", 2ull << 30);
    EXPECT_TRUE(EndsWithinMemory(1, 64 << 20, [&] {
        EXPECT_NE(Recover().find("its new files cup.qon.tmp were not whole"), std::string::npos);
    }));
    EXPECT_EQ(power_cut::FolderFiles(folder), kBefore);
    // The previous version's record and an empty ".rnd.tmp" beside it.
    Files old = kBefore;
    old["cup.qon.commit"] = folder + "cup.qon\r\n" + folder + "cup.rnd\r\n";
    old["cup.qon.tmp"] = "qon 2\r\n";
    old["cup.rnd.tmp"] = "";
    Put(old);
    EXPECT_EQ(Recover(), "A save stopped under an earlier version of the program cannot be checked, and was dropped: "
                         "the files cup.qon, cup.rnd are as they were before it.");
    EXPECT_EQ(power_cut::FolderFiles(folder), kBefore);
    EXPECT_EQ(Recover(), "");
}

// A record cut short anywhere before the end of its last line is never
// carried out: the change is dropped, its new files removed and said so;
// whole, it is finished.
TEST_F(StandingRecordTest, ARecordCutShortIsNeverCarriedOut) {
    Standing();
    const Files standing = power_cut::FolderFiles(folder);
    const std::string record = standing.at("cup.journal");
    ASSERT_GT(record.size(), 20u);
    for (std::size_t size = 0; size <= record.size(); ++size) {
        Files cut = standing;
        cut["cup.journal"] = record.substr(0, size);
        Put(cut);
        const std::string told = Recover();
        const bool whole = size == record.size();
        EXPECT_EQ(power_cut::FolderFiles(folder), whole ? kChanges[0].after : kBefore) << "cut at " << size;
        EXPECT_EQ(told.rfind(whole ? "A change of the files that was stopped has been finished"
                                   : "A change of the files that was stopped before it stood has been dropped; the "
                                     "files are as they were before it.\nIts new files were removed: cup.qon.tmp, "
                                     "cup.rnd.tmp.",
                             0),
                  0u)
            << "cut at " << size << ": " << told;
    }
    // Cut short in a last line that makes it as long as the longest record read: dropped as well.
    Files cut = standing;
    cut["cup.journal"] = record.substr(0, record.rfind("whole\t")) + "remove\tcup";
    cut["cup.journal"].resize(1048576, 'x');
    Put(cut);
    EXPECT_EQ(Recover().rfind("A change of the files that was stopped before it stood has been dropped", 0), 0u);
    EXPECT_EQ(power_cut::FolderFiles(folder), kBefore);
}

// A record that came with the folder from elsewhere is obeyed only where
// every name it gives is a plain name of one of the tournament's own files,
// none of them a link, and the record is no link itself: else nothing is
// touched, in the folder or outside it, the text names the record and why,
// and a change of the tournament's files is refused while it stands.
TEST_F(JournalTest, ARecordFromElsewhereIsNotObeyed) {
    const std::string outside = folder + "outside/";
    const auto whole = [](const std::string& lines, int steps) {
        return lines + "whole\t" + std::to_string(steps) + "\t" + [&] {
                   char hex[17];
                   std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(JournalChecksum(lines)));
                   return std::string(hex);
               }() + "\r\n";
    };
    const std::string sum = "7\t" + [] {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(JournalChecksum("qon 2\r\n")));
        return std::string(hex);
    }();
    const std::string notALine = " is not a line of a record of this version of the program";
    const struct {
        const char* what;
        std::string record;
        const char* link;   // a name of the folder made a link to the outside file
        std::string because;
    } cases[] = {
        {"an absolute name", whole("remove\t" + outside + "important.txt\r\n", 1), nullptr,
         "line 1 names \"/"},
        {"a name that climbs out", whole("remove\t./../outside/important.txt\r\n", 1), nullptr,
         "line 1 names \"./../outside/important.txt\", which is not a plain file name of its folder"},
        {"another tournament's file", whole("write\t" + sum + "\tcap.qon\r\n", 1), nullptr,
         "line 1 names \"cap.qon\", which is not a file of the tournament \"cup\""},
        {"a name that is a link out of the folder", whole("rename\tcup.rnd\tcup-reopened.rnd\r\nremove\tcup2.rnd\r\n", 2),
         "cup2.rnd", "\"cup2.rnd\" is a link"},
        {"a new file that is a link", whole("write\t" + sum + "\tcup.qon\r\n", 1), "cup.qon.tmp",
         "\"cup.qon.tmp\" is a link"},
        {"a record not whole naming a file elsewhere", "write\t" + sum + "\t" + outside + "important.txt\r\n", nullptr,
         "line 1 names \"/"},
        {"a whole record of the previous version", whole("tmp\t./cup.qon\r\nwrite\t" + sum + "\t./cup.qon\r\n", 1),
         nullptr, "line 1" + notALine},
        {"the previous version's names", whole("rename\t./cup.rnd\t./cup-reopened.rnd\r\n", 1), nullptr,
         "line 1 names \"./cup.rnd\", which is not a plain file name of its folder"},
        {"a step line changed after it was written",
         whole("rename\tcup.rnd\tcup-reopened.rnd\r\n", 1).replace(7, 7, "cup1.rnd"), nullptr,
         "its lines are not those its last line tells: they were changed after it was written"},
        {"a line after the last", whole("remove\tcup2.rnd\r\n", 1) + "remove\tcup1.rnd\r\n", nullptr,
         "line 3" + notALine},
        {"a line that does not end as a record's", "remove\tcup1.rnd\nremove\tcup", nullptr, "line 1" + notALine},
        {"a checksum that is none", "write\t7\tqon 2\tcup.qon\r\n", nullptr, "line 1" + notALine},
        {"a last line cut short that no record has", "remove\tcup1.rnd\r\ntmp\t./c", nullptr, "line 2" + notALine},
        {"a record one byte longer than any", "remove\tcup" + std::string(1048577 - 10, 'x'), nullptr,
         "it is longer than any record of a change (1048576 bytes at most)"},
        {"a record that is a link", "", "cup.journal", "it is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(kBefore);
        fs::create_directories(outside);
        std::ofstream(outside + "important.txt", std::ios::binary) << "important\r\n";
        std::ofstream(outside + "important.txt.tmp", std::ios::binary) << "qon 2\r\n";
        if (!c.record.empty()) std::ofstream(Record(), std::ios::binary) << c.record;
        if (c.link != nullptr) {
            if (std::string(c.link) == "cup.journal") {
                std::ofstream(outside + "cup.journal", std::ios::binary) << whole("remove\tcup.rnd\r\n", 1);
                fs::create_symlink(outside + "cup.journal", Record());
            } else {
                fs::create_symlink(outside + "important.txt", folder + c.link);
            }
        }
        const Files standing = power_cut::FolderFiles(folder), elsewhere = power_cut::FolderFiles(outside);
        const Recovery recovery = RecoverChange(Where());
        EXPECT_TRUE(recovery.standing);
        EXPECT_EQ(recovery.told.rfind("The record \"" + Record() + "\" of a change of the tournament \"cup\" was not "
                                      "carried out: ", 0), 0u)
            << recovery.told;
        EXPECT_NE(recovery.told.find(c.because), std::string::npos) << recovery.told;
        EXPECT_NE(recovery.told.find("Nothing was changed."), std::string::npos) << recovery.told;
        // A change of the files is refused while the record stands, saying why.
        const std::optional<JournalFailure> refused = Apply(kChanges[0]);
        ASSERT_TRUE(refused);
        EXPECT_NE(refused->error.find(c.because), std::string::npos) << refused->error;
        EXPECT_TRUE(refused->error.ends_with(".\nTo go on, set the record aside under a name that shows it, e.g. "
                                             "\"cup.journal.refused\", and try again.")) << refused->error;
        EXPECT_EQ(power_cut::FolderFiles(folder), standing);
        EXPECT_EQ(power_cut::FolderFiles(outside), elsewhere);
        fs::remove_all(outside);
    }
}

} // namespace
