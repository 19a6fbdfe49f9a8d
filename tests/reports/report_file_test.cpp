#include "report_tournament.h"

#include "reports/report_file.h"
#include "support/recording_message_box.h"
#include "tournament/message_table.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <limits>

namespace {

TEST(ReportFile, WritesLineEndsAsCrLfAndBytesUnchanged) {
    const std::string folder = UseDataFolder("report_file_bytes");
    ASSERT_TRUE(WriteReportFile(folder + "a.txt", "one\n\xBD two\n\nend"));
    EXPECT_EQ(ReadBytes(folder + "a.txt"), "one\r\n\xBD two\r\n\r\nend");
    EXPECT_FALSE(FileExists(folder + "a.txt.tmp"));
}

TEST(ReportFile, ReplacesAnEarlierFileWhole) {
    const std::string folder = UseDataFolder("report_file_replace");
    ASSERT_TRUE(WriteReportFile(folder + "a.txt", std::string(1000, 'x')));
    ASSERT_TRUE(WriteReportFile(folder + "a.txt", "short\n"));
    EXPECT_EQ(ReadBytes(folder + "a.txt"), "short\r\n");
}

// A report not written leaves nothing of its own and is named in the alert
// with what stood in the way and how to go on; a file-size limit fails a
// write as a full disk does.
TEST(ReportFile, FailureIsReportedAndLeavesNothingBehind) {
    const std::string folder = UseDataFolder("report_file_fail");
    SetMessageText(MsgCannotCreateFile, "The file cannot be created.");
    std::filesystem::create_directories(folder + "busy.txt/inside");
    std::filesystem::create_directories(folder + "taken.txt.tmp/inside");
    const struct {
        const char* name;
        bool streamed, limited;
        const char* line; // of the alert, after the folder
    } cases[] = {
        {"no such folder/a.txt", false, false, "no such folder/a.txt: No such file or directory"},
        {"busy.txt", false, false, "busy.txt: Is a directory"},
        {"taken.txt", false, false, "taken.txt.tmp: File exists"},
        {"taken.txt", true, false, "taken.txt.tmp: File exists"},
        {"large.txt", false, true, "large.txt: File too large"},
        {"large.txt", true, true, "large.txt: File too large"},
    };
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    std::signal(SIGXFSZ, SIG_IGN);
    TakeReportsNotWritten();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string path = folder + c.name, text(1 << 17, 'x');
        const rlimit limit{c.limited ? 10 : was.rlim_cur, was.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        if (c.streamed) {
            ReportStream stream(path);
            stream.text() = text;
            EXPECT_FALSE(stream.commit());
        } else EXPECT_FALSE(WriteReportFile(path, text));
        setrlimit(RLIMIT_FSIZE, &was);
        RecordingMessageBox boxes;
        EXPECT_TRUE(AlertReportsNotWritten());
        EXPECT_EQ(boxes.alerts.at(0).text, "The file cannot be created.\n" + folder + c.line +
                                               "\nEach keeps the copy it had before, if any: do not hand that out "
                                               "as new. Make room, or take away what stands in the way, before the "
                                               "next step.");
        EXPECT_EQ(FileExists(path + ".tmp"), std::string(c.name) == "taken.txt"); // only the folder held there
    }
    std::signal(SIGXFSZ, SIG_DFL);
}

// A report goes with the files written with it once the round its head
// names (after a label, or at the start of a field of a line) is past the
// last kept, and once no round is left when it names none; one of round 0
// stays then. One whose round cannot be read (no file of its own, or a
// pipe, which is never read) while rounds are left stays and is named as
// one that may show a round gone, one left in place as one that does.
TEST(ReportFile, AReportOfARoundGoneGoesAndOneNotReadIsNamed) {
    const std::string folder = UseDataFolder("report_file_round_gone");
    SetMessageText(MsgCannotCreateFile, "The file cannot be created.");
    const RoundInHead label("\nElo preview at round: "), field(1, 6), line(5, 0);
    const std::string list = "ARBITER ,CUP,0,PIS,01.02.26, 0.0, ";
    const struct {
        const char* kind; // "file" with text, "none", "folder", "pipe", "link"
        std::string text;
        RoundInHead head;
        int last;
        bool roundsLeft;
        int round;
        bool goes; // the report and the file written with it
        const char* named;
    } cases[] = {
        {"none", "", label, 2, true, NoRoundNamed, false, nullptr},
        {"file", "Cup\r\nElo preview at round: 3\r\n", label, 2, true, 3, true, nullptr},
        {"file", "Cup\r\nElo preview at round: 2\r\n", label, 2, true, 2, false, nullptr},
        {"file", "no label here\r\n", label, 0, false, NoRoundNamed, true, nullptr},
        {"file", "Cup\r\nElo preview at round: 0\r\n", label, 0, false, 0, false, nullptr},
        {"file", list + " 5,0000\r\n", field, 4, true, 5, true, nullptr},
        {"file", "A,B,0\r\n,,,,,,7\r\n", field, 1, true, NoRoundNamed, false, nullptr},
        {"file", "CUP\r\nPISA\r\n01.02.26,03.02.26\r\nARBITER\r\n3\r\n10\r\n", line, 2, true, 3, true, nullptr},
        {"pipe", "", label, 2, true, RoundNotRead, false, "no file of the folder's own"},
        {"pipe", "", label, 0, false, RoundNotRead, true, nullptr},
        {"link", "", field, 1, true, RoundNotRead, false, "no file of the folder's own"},
        {"folder", "", line, 0, false, RoundNotRead, true, "Directory not empty"}, // cannot be taken away
    };
    const std::string path = folder + "report.txt", cards = folder + "cards.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.text + " past " + std::to_string(c.last));
        std::filesystem::remove_all(path);
        const std::string kind = c.kind;
        if (kind == "file") WriteReportFile(path, c.text);
        if (kind == "folder") std::filesystem::create_directories(path + "/inside");
        if (kind == "pipe") {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        if (kind == "link") std::filesystem::create_symlink(folder + "elsewhere.txt", path);
        WriteReportFile(cards, "cards\n");
        TakeReportsNotWritten();
        EXPECT_EQ(RoundNamedInReport(path, c.head), c.round);
        EXPECT_EQ(RemoveReportOfRoundGone({path, cards}, c.head, c.last, c.roundsLeft), !c.named);
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(path)),
                  kind != "none" && (!c.goes || kind == "folder"));
        EXPECT_EQ(FileExists(cards), !c.goes);
        EXPECT_EQ(TakeReportsNotWritten().size(), c.named ? 1u : 0u);
    }
    // One alert, a part a kind: not written, left (and the report a file written with it keeps), not read.
    WriteReportFile(cards, "Cup\nElo preview at round: 3\n");
    std::filesystem::create_directories(folder + "dir.txt/inside");
    EXPECT_FALSE(RemoveReportOfRoundGone({cards, path}, label, 2, true));
    EXPECT_FALSE(RemoveReportOfRoundGone({folder + "dir.txt"}, label, 2, true));
    EXPECT_FALSE(WriteReportFile(folder + "no such folder/a.txt", "a\n"));
    RecordingMessageBox boxes;
    EXPECT_TRUE(AlertReportsNotWritten());
    EXPECT_EQ(boxes.alerts.at(0).text,
              "The file cannot be created.\n" + folder + "no such folder/a.txt: No such file or directory\nEach keeps "
              "the copy it had before, if any: do not hand that out as new. Make room, or take away what stands in "
              "the way, before the next step.\nThese files show a round the tournament no longer holds, and are "
              "still in its folder:\n" + cards + ": kept until the files written with it are taken away\n" + path +
              ": Directory not empty\nThese files may show a round the tournament no longer holds: their round "
              "cannot be read, and they are kept:\n" + folder + "dir.txt: no file of the folder's own\nDo not "
              "hand them out. Take each away by hand (a folder with all it holds) before the next step.");
    for (const char* name : {"report.txt", "cards.txt", "dir.txt"}) std::filesystem::remove_all(folder + name);
}

TEST(ReportFile, FormatsTextsOfAnyLength) {
    std::string out = "head ";
    const std::string longText(1000, 'n');
    AppendFormat(out, "[%s] %d", longText.c_str(), 42);
    EXPECT_EQ(out, "head [" + longText + "] 42");
    std::string rule;
    AppendRule(rule, '=', 3);
    EXPECT_EQ(rule, "===\n");
}

// The reports' own formatting must print every field as the C library
// does: the exact binary value rounded to the nearest, a tie to the even
// digit, the sign kept on a value that rounds to zero.
TEST(ReportFile, FixedPointFieldsRoundAsTheCLibraryDoes) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"%4.1f", 0.25, " 0.2"},           {"%5.2f", 0.125, " 0.12"},
        {"%4.1f", 0.35, " 0.3"},           {"%4.1f", 2.25, " 2.2"},
        {"%4.1f", 2.35, " 2.4"},           {"%.0f", 2.5, "2"},
        {"%.0f", 1.5, "2"},                {"%4.1f", -0.04, "-0.0"},
        {"%05.1f", -2.5, "-02.5"},         {"%-6.2f|", 1.005, "1.00  |"},
        {"%6.2f", double(0.675f), "  0.68"}, {"%f", 3.0, "3.000000"},
        {"%5.1f", double(9.5f), "  9.5"},  {"%.1f", 1e17, "100000000000000000.0"},
        {"%5.2f", -std::numeric_limits<double>::infinity(), " -inf"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendFormat(out, c.format, c.value);
        EXPECT_EQ(out, c.expected) << c.format << " of " << c.value;
    }
}

TEST(ReportFile, WholeNumbersTextsAndOtherConversions) {
    struct Case {
        void (*format)(std::string&);
        const char* expected;
    };
    const Case cases[] = {
        {[](std::string& o) { AppendFormat(o, "%03d|%-4d|%5d|%d", -7, 12, -345, -2147483647 - 1); },
         "-07|12  | -345|-2147483648"},
        {[](std::string& o) { AppendFormat(o, "%-20.20s|%3.3s|%5s|%-3s|", "a name longer than twenty", "abcdef", "ab", "x"); },
         "a name longer than t|abc|   ab|x  |"},
        {[](std::string& o) { AppendFormat(o, "%c%3c%-3c|%%|%4lld|%lu", 'a', 'b', 'c', -5LL, 7UL); }, "a  bc  |%|  -5|7"},
        {[](std::string& o) { AppendFormat(o, "%g|%x", 0.5, 255); }, "0.5|ff"},
        {[](std::string& o) { AppendFormat(o, "\xBD%s\xBD", "x"); }, "\xBDx\xBD"},
    };
    for (const Case& c : cases) {
        std::string out = "<";
        c.format(out);
        EXPECT_EQ(out, std::string("<") + c.expected);
    }
}

// The single fields print as their printf conversions do.
TEST(ReportFile, SingleFieldsPrintAsTheirConversions) {
    struct Case {
        void (*append)(std::string&);
        const char* expected;
    };
    const Case cases[] = {
        {[](std::string& o) { AppendInt(o, -7, 3); }, " -7"},               // %3d
        {[](std::string& o) { AppendInt(o, 42, 4, true); }, "42  "},        // %-4d
        {[](std::string& o) { AppendInt(o, -2147483648LL); }, "-2147483648"}, // %d
        {[](std::string& o) { AppendFixed(o, 0.125, 5, 2); }, " 0.12"},     // %5.2f
        {[](std::string& o) { AppendFixed(o, -0.04, 4, 1); }, "-0.0"},      // %4.1f
        {[](std::string& o) { AppendFixed(o, 1e17, 3, 1); }, "100000000000000000.0"},
        {[](std::string& o) { AppendText(o, "a name longer than twenty", 20, 20, true); }, "a name longer than t"},
        {[](std::string& o) { AppendText(o, "W ", 2); }, "W "},
        {[](std::string& o) { AppendText(o, "ab", 5); }, "   ab"},          // the last: %5s
    };
    for (const Case& c : cases) {
        std::string out = "<";
        c.append(out);
        EXPECT_EQ(out, std::string("<") + c.expected);
    }
}

TEST(ReportFile, FieldTextStopsAtTheFieldsEnd) {
    char field[4] = {'A', 'B', 'C', 'D'}; // no terminator
    EXPECT_EQ(FieldText(field), "ABCD");
    char shorter[4] = {'A', 0, 'C', 'D'};
    EXPECT_EQ(FieldText(shorter), "A");
}

} // namespace

// A report of megabytes goes out a piece at a time: a line end on the
// border of two pieces keeps its CR LF whole, and the end of the text,
// with or without a line end, is written.
TEST(ReportFile, LargeReportsKeepEveryLineEndAcrossTheirPieces) {
    const std::string folder = UseDataFolder("report_file_large");
    struct Case {
        std::size_t xs; // the text starts with this many 'x'
        const char* tail;
        const char* written; // the file after its 'x'
    };
    const Case cases[] = {
        {65535, "\n", "\r\n"},
        {65534, "\n\n", "\r\n\r\n"},
        {65536, "\nend", "\r\nend"},
        {131070, "\n", "\r\n"},
        {200000, "\nlast line\n", "\r\nlast line\r\n"}, // the last ends with its line end
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteReportFile(folder + "big.txt", std::string(c.xs, 'x') + c.tail));
        const std::string bytes = ReadBytes(folder + "big.txt");
        EXPECT_EQ(bytes.find_first_not_of('x'), c.xs) << c.xs;
        EXPECT_EQ(bytes.substr(std::min(c.xs, bytes.size())), c.written) << c.xs;
    }
}

// Fields are built aside when they are short; wider ones are padded in the
// report itself, alike.
TEST(ReportFile, WideFieldsPadAsShortOnes) {
    struct Case {
        void (*append)(std::string&);
        std::size_t spaces, zeros;
        const char* body;
    };
    const Case cases[] = {
        {[](std::string& o) { AppendInt(o, -5, 64); }, 62, 0, "-5"},
        {[](std::string& o) { AppendInt(o, -5, 65); }, 63, 0, "-5"},
        {[](std::string& o) { AppendFormat(o, "%070d", 7); }, 0, 69, "7"},
        {[](std::string& o) { AppendFixed(o, 2.5, 66, 1); }, 63, 0, "2.5"},
        {[](std::string& o) { AppendText(o, "ab", 100); }, 98, 0, "ab"}, // the last: %100s
    };
    for (const Case& c : cases) {
        std::string out;
        c.append(out);
        EXPECT_EQ(out, std::string(c.spaces, ' ') + std::string(c.zeros, '0') + c.body);
    }
}

// A report written while it is made is the file WriteReportFile writes, and
// only once committed: until then, and when it is dropped, the earlier file
// stands and no temporary file is left.
TEST(ReportFile, AStreamedReportReplacesTheFileOnlyWhenCommitted) {
    const std::string folder = UseDataFolder("report_file_stream");
    struct Case {
        int pieces;
        const char* piece;
        bool commit;
        std::size_t size; // of the file afterwards
        const char* end;  // its last bytes
    };
    const Case cases[] = {
        {0, "", true, 0, ""},
        {3, "one\n", true, 15, "one\r\none\r\n"},
        {2, "dropped\n", false, 5, "old\r\n"},
        {20000, "0123456789\n", true, 240000, "9\r\n0123456789\r\n"}, // written a piece at a time
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteReportFile(folder + "r.txt", "old\n"));
        {
            ReportStream stream(folder + "r.txt");
            for (int i = 0; i < c.pieces; ++i) {
                stream.text() += c.piece;
                stream.pass();
            }
            EXPECT_EQ(ReadBytes(folder + "r.txt"), "old\r\n");
            if (c.commit) {
                EXPECT_TRUE(stream.commit());
            }
        }
        const std::string bytes = ReadBytes(folder + "r.txt");
        const std::string end = c.end;
        EXPECT_EQ(bytes.size(), c.size) << c.pieces;
        EXPECT_EQ(bytes.substr(bytes.size() - std::min(bytes.size(), end.size())), end) << c.pieces;
        EXPECT_FALSE(FileExists(folder + "r.txt.tmp")) << c.pieces;
    }
    ReportStream nowhere(folder + "no such folder/r.txt");
    nowhere.text() = "x\n";
    EXPECT_FALSE(nowhere.commit());
}
