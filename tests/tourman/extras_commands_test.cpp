// The Extras menu, its tournament submenu, the options and the group
// dialogs, driven through the menu items of a started tournament.
#include "support/tourman_driver.h"
#include "tests/support/other_program.h"

#include "toolkit/core/object_attrs.h"
#include "toolkit/core/shell.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/form_pages.h"
#include "toolkit/widgets/list.h"
#include "toolkit/widgets/menu.h"
#include "toolkit/widgets/menu_bar.h"
#include "toolkit/widgets/toggle.h"
#include "tourman/commands/round_commands.h"
#include "tourman/dialogs/group_dialogs.h"
#include "tourman/dialogs/settings_dialog.h"
#include "tourman/dialogs/uscf_section.h"
#include "tourman/frame/window_frame.h"
#include "tourman/main_window/show_tournament.h"
#include "tourman/pages/pairing/pairing_widgets.h"
#include "tourman/pages/players/player_list.h"
#include "tourman/pages/players/players_widgets.h"
#include "tourman/pages/results/results_widgets.h"
#include "tournament/files/held_folder.h"
#include "tournament/files/player_list_row.h"
#include "tournament/game_code.h"
#include "tournament/message_table.h"
#include "tournament/round_save.h"
#include "tournament/round_state.h"
#include "tournament/round_tables.h"
#include "tournament/run_options.h"
#include "tournament/scores.h"
#include "tournament/settings.h"
#include "tournament/start_tournament.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tmt {
namespace {

// Reads the whole file in binary mode, so CR LF pairs stay as written; a file that cannot be
// opened gives an empty string.
std::string Read(const std::string& path) {
    std::stringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
}

class ExtrasTest : public TourmanTest {
  protected:
    // Ten players started in the system (PLAYER I rated 1600), round 1 accepted.
    void Begin(int system) {
        Settings.PairingSystem = system;
        Settings.PlannedRounds = 5;
        std::snprintf(Settings.BaseName, sizeof Settings.BaseName, "open");
        const int ratings[] = {2100, 1600, 1350, 1900, 1750, 1450, 2300, 1550, 1820, 1990};
        for (int id = 1; id <= 10; ++id) {
            // Value-initialised, so each field not set below is zero.
            Player p{};
            // 'K' - id names player 1 "PLAYER J" down to player 10 "PLAYER A". "PLAYER I" is
            // player 2, rated 1600.
            std::snprintf(p.name, sizeof p.name, "PLAYER %c", 'K' - id);
            p.available = 1;
            p.nationalRating = ratings[id - 1];
            WkListAddItem(PlayersPage.playerList, PlayerListRow(p, 0).c_str(), 0);
        }
        PlayerCount = 10;
        ASSERT_TRUE(CommitPlayerList());
        TournamentOpen = ClosedRegistration = 1;
        // Answers are queued before StartTournament asks. For system 2 no top-seed answer is
        // queued and no pairing is accepted.
        Answer(MsgPairingNumbersQuestion, 0);
        if (system != 2) Answer(MsgTopSeedWhiteQuestion, 1);
        ASSERT_TRUE(StartTournament(10));
        if (system != 2) AcceptPairing();
        // Enables page 1 and shows it in the notebook.
        WkObjectEnable(MainWindow.pages[1]);
        WkFormSetPage(MainWindow.notebook, 1);
        Flush();
    }
    void Pick(const std::string& label) {
        WkMenuItem* item = nullptr;
        // Searches the items of menus 1 and 2 only, and stops at the first match.
        for (int menu = 1; menu <= 2 && !item; ++menu) item = FindMenuItem(WkMenuBarRecord(MainWindow.menuBar)->titles[menu].menu, label);
        ASSERT_NE(item, nullptr) << label;
        WkMenuActivateItem(item);
        // Flushed so that any box or dialog the item opens has run before the test goes on.
        Flush();
    }
    // A data folder under a plain file cannot be written, even by root.
    void Writable(bool on) {
        // With on false, the folder becomes "open.qon/" under the data folder, a path below a
        // plain file, so any file created there fails with "Not a directory".
        std::snprintf(Settings.DataFolder, sizeof Settings.DataFolder, "%s%s", dataFolder.c_str(), on ? "" : "open.qon/");
    }
    void SetUp() override {
        TourmanTest::SetUp();
        ASSERT_TRUE(Start());
    }
};

struct ExtrasRow {
    std::string label, file, ok, failure; // the failure's alert when the folder cannot take the file
};

TEST_F(ExtrasTest, ItemsWriteConfirmAndFail) {
    // The prefix of the failure text. notADirectory appends the file name and the system's error,
    // for example ".../open.qon/playname.txt: Not a directory".
    const std::string fide = "files FIDEELO.TXT, FIDECARD.TXT, FIDECROS.TXT",
                      cannot = "The file cannot be created.\n" + dataFolder + "open.qon/";
    const auto notADirectory = [&](const std::string& file) {
        return cannot + file + ": Not a directory" + ReportsNotWrittenWayOn;
    };
    const ExtrasRow rows[] = {
        {MessageText(MsgFideFilesByStandings), "fidecros.txt", "OK " + fide,
         "I cannot save all of the " + fide},
        {MessageText(MsgFideFilesByRating), "fideelo.txt", "OK " + fide, "I cannot save all of the " + fide},
        {"FSI (Italy)", "open.elo", "OK file report *.ELO", "I cannot save the *.ELO file"},
        {MessageText(MsgListByName), "playname.txt", "OK file PLAYNAME.TXT", notADirectory("playname.txt")},
        {MessageText(MsgListByRating), "playrat.txt", "OK file PLAYRAT.TXT", notADirectory("playrat.txt")},
        {"Backup *.qon file", "open.bak", "OK backup file *.QON (extension *.BAK)",
         MessageText(MsgCannotWriteTournamentFile) + "\n"},
        {MessageText(MsgTournamentStatistics), "tourstat.txt", "OK file TOURSTAT.TXT", notADirectory("tourstat.txt")},
    };
    Begin(1);
    for (const ExtrasRow& row : rows) {
        SCOPED_TRACE(row.label);
        // The exact alert text is queued before the pick that raises it.
        AnswerText(row.ok, 0);
        Pick(row.label);
        EXPECT_TRUE(std::filesystem::exists(dataFolder + row.file));
        // Each item is picked a second time with the folder unwritable, expecting its failure
        // text; the folder is restored before the next row.
        Writable(false);
        AnswerText(row.failure, 0);
        Pick(row.label);
        Writable(true);
    }
    // Under system 1 the round-robin table is refused with this alert.
    AnswerText("Option not available for swiss system", 0);
    Pick(MessageText(MsgRoundRobinTableItem));
    // With the registration open these do nothing.
    ClosedRegistration = 0;
    // A snapshot before and after shows that the items wrote nothing.
    const auto files = Snapshot(dataFolder);
    for (const std::string& label : {MessageText(MsgFideFilesByStandings), MessageText(MsgFideFilesByRating),
                                     MessageText(MsgRatingGroupsItem), MessageText(MsgBirthDateGroupsItem),
                                     MessageText(MsgRoundRobinTableItem), std::string("FSI (Italy)")})
        Pick(label);
    EXPECT_EQ(Snapshot(dataFolder), files);
}

// With no tournament open its items say so and write nothing (into the
// program's folder, the data folder of a program just started).
TEST_F(ExtrasTest, TournamentItemsNeedATournament) {
    TournamentOpen = 0;
    // An empty data folder points writes at the program's folder, so that is the folder snapshot.
    Settings.DataFolder[0] = '\0';
    const auto program = Snapshot(programFolder);
    // Each item gets its own queued answer.
    for (const char* label : {"By name", "By rating", "Tournament statistics", "Backup *.qon file", "USCF (USA)"}) {
        Answer(MsgNeedsStartedTournament, 0);
        Pick(label);
    }
    // The USCF item opens no section window.
    EXPECT_TRUE(Snapshot(programFolder) == program && !UscfSection.window);
}

TEST_F(ExtrasTest, RoundRobinTableAndGroupDialogs) {
    Begin(2);
    Answer(MsgRoundRobinTableWritten, 0);
    Pick(MessageText(MsgRoundRobinTableItem));
    EXPECT_TRUE(std::filesystem::exists(dataFolder + "pairsRR.txt"));
    // The same item with the folder unwritable expects the "Not a directory" alert for
    // pairsRR.txt.
    Writable(false);
    AnswerText("The file cannot be created.\n" + dataFolder + "open.qon/pairsRR.txt: Not a directory" +
               ReportsNotWrittenWayOn, 0);
    Pick(MessageText(MsgRoundRobinTableItem));
    Writable(true);
    // Five groups as lower and upper pairs. fields[i / 2][i % 2] puts i = 3, 1600, in the upper
    // field of group 1.
    const int limits[] = {0, 1400, 1400, 1600, 1600, 1800, 1800, 2000, 2000, 3000};
    Pick(MessageText(MsgRatingGroupsItem));
    ASSERT_NE(Find(MessageText(MsgRatingGroupsHeading), GroupDialog.window), nullptr);
    for (int i = 0; i < 10; ++i) WkEditReplaceText(GroupDialog.fields[i / 2][i % 2], std::to_string(limits[i]).c_str(), 0, 1);
    SavePng(GroupDialog.window, "rating_groups.png");
    AnswerText("OK file RANKGRP.TXT", 0);
    Click(Find(MessageText(MsgOk), GroupDialog.window));
    const std::string text = Read(dataFolder + "rankgrp.txt");
    const std::size_t second = text.find("1400 < rating <= 1600"), player = text.find("PLAYER I");
    // PLAYER I, rated 1600, falls in the 1400 to 1600 group, so the name lies between that group's
    // heading and the next one.
    EXPECT_TRUE(second < player && player < text.find("1600 < rating <= 1800")) << text;

    // The date dialog shows the same limits; its close button keeps them and writes nothing.
    Pick(MessageText(MsgBirthDateGroupsItem));
    ASSERT_NE(Find(MessageText(MsgBirthDateGroupsHeading), GroupDialog.window), nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(WkEditGetText(GroupDialog.fields[i / 2][i % 2]), std::to_string(limits[i]));
    // The typed 123 is thrown away at Close: group 0's lower limit stays 0, and no date report is
    // written.
    WkEditReplaceText(GroupDialog.fields[0][0], "123", 0, 1);
    Click(Find(MessageText(MsgClose), GroupDialog.window));
    EXPECT_EQ(CurrentGroupLimits.groups[0].lower, 0);
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "rankdagr.txt"));
}

// The tournament's folder "ev" moved away and copied back, the copy held by another program: every item that
// writes into the tournament's folder, and a group dialog or the USCF section opened before the move, is refused
// with the box of a folder replaced and writes into neither folder.
TEST_F(ExtrasTest, NothingIsWrittenIntoAFolderMovedAway) {
    namespace fs = std::filesystem;
    const std::string ev = dataFolder + "ev/";
    fs::create_directory(ev);
    std::snprintf(Settings.DataFolder, sizeof Settings.DataFolder, "%s", ev.c_str());
    // The folder is held through its host lock before the tournament starts in it.
    HoldTournamentFolder(HostFolderLock(ev), ev);
    Begin(1);
    // Round 1 closed: the USCF section takes no round still open.
    for (int board = 1; board <= 5; ++board) GameTable(board, 1) = GameTable(board, 1) / 10 * 10 + WhiteWins;
    // The round is saved, scored and closed, so the USCF section has no open round to refuse.
    ASSERT_TRUE(SaveRound(1));
    ComputeScores(1, PlayerCount);
    ResultsClosed(true);
    // The folder keeps its path but is now a different folder: the original is renamed to "away",
    // and the copy takes its place.
    fs::rename(ev, dataFolder + "away");
    fs::copy(dataFolder + "away", ev);
    OtherProgram copy = HoldingFolder(ev);
    ASSERT_TRUE(copy.started());
    std::ofstream(ev + "open.owed"); // the other program's proposal, its reports owed
    // Covers both ev and away, since both lie under the data folder.
    const auto both = Snapshot(dataFolder);
    const std::string box =
        "The tournament \"open\" is not saved: its folder\n" + ev +
        "\nwas moved or replaced while the tournament was open here.\nNothing was written.\nTo keep what this window "
        "holds, save it into an empty folder:\nExtras > Tournament > Tournament settings, Data folder: choose the "
        "empty folder, OK; then File > Save.\nWith nothing here to keep, open the tournament again from where its "
        "folder is now (File > Open tournament).";
    const std::string items[] = {MessageText(MsgFideFilesByStandings), MessageText(MsgFideFilesByRating),
                                 "FSI (Italy)", "USCF (USA)", MessageText(MsgListByName),
                                 MessageText(MsgListByRating), "Backup *.qon file", MessageText(MsgRatingGroupsItem),
                                 MessageText(MsgBirthDateGroupsItem), MessageText(MsgTournamentStatistics),
                                 MessageText(MsgRoundRobinTableItem)};
    for (const std::string& item : items) {
        AnswerText(box, 0);
        Pick(item);
        EXPECT_EQ(Snapshot(dataFolder), both) << item;
        // A refused item leaves neither a group dialog nor the USCF section open.
        EXPECT_FALSE(GroupDialog.window || UscfSection.window) << item;
    }
    // Dialogs opened before the move write at their OK.
    OpenRatingGroupsDialog();
    AnswerText(box, 0);
    Click(Find(MessageText(MsgOk), GroupDialog.window));
    EXPECT_EQ(Snapshot(dataFolder), both);
    OpenUscfSectionDialog();
    for (auto [field, text] : {std::pair{0, "Spring Open"}, {3, "G/90"}, {4, "12345678"}, {5, "7654321"},
                               {9, "20260110"}, {10, "20260112"}})
        WkEditReplaceText(UscfSection.fields[field], text, 0, 0);
    AnswerText(box, 0);
    Click(UscfSection.doneButton);
    EXPECT_EQ(Snapshot(dataFolder), both);
    ASSERT_NE(UscfSection.window, nullptr); // kept with what was typed, for a folder the tournament is put into
    EXPECT_STREQ(WkEditGetText(UscfSection.fields[3]), "G/90");
    // The section is kept after the refusal, so the test destroys it itself.
    WkShellDestroy(UscfSection.window);
    // Nor is a round paired there, whatever marker stands in the copy.
    AnswerText(box, 0);
    PairRoundCommand();
    EXPECT_EQ(Snapshot(dataFolder), both);
    // The other program must end, and end(false) must report it did.
    EXPECT_TRUE(copy.end(false));
}

// Deleting rounds and reopening: stopping at either question changes nothing. Round 1 accepted and deleted,
// as the last round or with every round, takes its board cards and rating preview with it.
TEST_F(ExtrasTest, TournamentSubmenu) {
    Begin(1);
    // Each item is tried twice: answer 0 stops at the first question, and the second try passes it
    // and stops at "Are you sure". Neither try changes the round or the registration.
    for (int item : {MsgDeleteAllRounds, MsgReopenRegistration}) {
        Answer(MsgDeleteAllRoundsQuestion, 0);
        Pick(MessageText(item));
        Answer(MsgDeleteAllRoundsQuestion, 1);
        Answer(MsgAreYouSure, 0);
        Pick(MessageText(item));
        EXPECT_TRUE(CurrentRound == 1 && ClosedRegistration == 1);
    }
    // Deletes the last round, re-pairs round 1, then deletes all rounds; each deletion must take
    // the board cards and rating preview.
    for (int item : {MsgDeleteLastRound, MsgDeleteAllRounds}) {
        for (const char* name : {"boardcrd.txt", "eloprev.txt"})
            ASSERT_TRUE(std::filesystem::exists(dataFolder + name)) << name;
        if (item == MsgDeleteLastRound) Answer(MsgDeleteLastRoundQuestion, 1);
        else Answer(MsgDeleteAllRoundsQuestion, 1), Answer(MsgAreYouSure, 1);
        Pick(MessageText(item));
        EXPECT_EQ(CurrentRound, 0);
        for (const char* name : {"boardcrd.txt", "eloprev.txt"})
            EXPECT_FALSE(std::filesystem::exists(dataFolder + name)) << name << " after " << MessageText(item);
        // After Delete all rounds nothing is re-paired.
        if (item == MsgDeleteAllRounds) break;
        // Round 1 is paired and accepted again, so Delete all rounds has its files to remove.
        Answer(MsgTopSeedWhiteQuestion, 1);
        Click(PairingPage.pairButton);
        Click(PairingPage.acceptButton);
        Flush();
        ASSERT_EQ(IsPairingDone, 1);
    }
    EXPECT_EQ(WkListGetCount(PairingPage.pairingList) + WkListGetCount(ResultsPage.resultsList), 0);
    // With no round left, the item answers with the no-round box.
    Answer(MsgNoRoundPaired, 0);
    Pick(MessageText(MsgDeleteLastRound));
    // Paired but not accepted, so the current round is 1 with only a proposal.
    Answer(MsgTopSeedWhiteQuestion, 1);
    Click(PairingPage.pairButton);
    EXPECT_EQ(CurrentRound, 1);
    Answer(MsgDeleteLastRoundQuestion, 1); // the proposal goes with its round
    Pick(MessageText(MsgDeleteLastRound));
    EXPECT_EQ(CurrentRound, 0);
    // Once the proposal is deleted, Accept is insensitive.
    EXPECT_FALSE(WkObjectIsSensitive(PairingPage.acceptButton));
    // The reopened registration lists the players of the file, sorted.
    Answer(MsgDeleteAllRoundsQuestion, 1);
    Answer(MsgAreYouSure, 1);
    AnswerText("The rounds played are kept in the round file \"open-reopened.rnd\";\n"
               "opening the tournament no longer reads them.",
               0);
    Pick(MessageText(MsgReopenRegistration));
    EXPECT_EQ(ClosedRegistration, 0);
    ASSERT_EQ(WkListGetCount(PlayersPage.playerList), 10);
    // Sorting by name puts player 10, "PLAYER A", first.
    EXPECT_EQ(std::string(WkListGetItem(PlayersPage.playerList, 0)->text).substr(0, 8), "PLAYER A");
    // After the reopening, Delete all rounds asks for a started tournament.
    Answer(MsgNeedsStartedTournament, 0);
    Pick(MessageText(MsgDeleteAllRounds));
}

// The reports written on demand go with the round they show, at Delete the last round and Delete all rounds
// (with every list, score group, card and preview of three rounds); the list of players and the USCF file stay.
TEST_F(ExtrasTest, ReportsWrittenOnDemandGoWithTheirRound) {
    namespace fs = std::filesystem;
    // closed is the number of rounds closed, and writtenAt is the round at which the reports are
    // written. The reports outlive the deletion only when written at round 1: with {2, 1} they
    // survive deleting round 2, and with {2, 2} and {3, 3} they go.
    const struct {
        int closed, writtenAt;
        MessageNumber item;
    } rows[] = {{2, 2, MsgDeleteLastRound}, {2, 1, MsgDeleteLastRound}, {3, 3, MsgDeleteAllRounds}};
    const std::pair<std::string, const char*> items[] = {
        {MessageText(MsgFideFilesByStandings), "OK files FIDEELO.TXT, FIDECARD.TXT, FIDECROS.TXT"},
        {"FSI (Italy)", "OK file report *.ELO"}, {MessageText(MsgTournamentStatistics), "OK file TOURSTAT.TXT"},
        {MessageText(MsgListByName), "OK file PLAYNAME.TXT"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.closed) + " closed, written at " + std::to_string(row.writtenAt));
        Begin(1);
        for (int round = 1; round <= row.closed; ++round) {
            if (round > 1) PairRoundCommand(), AcceptPairing();
            WkFormSetPage(MainWindow.notebook, 2); // the results toggle of the round accepted
            if (!WkToggleGetState(ResultsPage.resultsToggle)) Click(ResultsPage.resultsToggle);
            for (int b = 1; b <= RoundBoardCount(round); ++b)
                GameTable(b, round) = GameTable(b, round) / 10 * 10 + b % 2;
            Click(ResultsPage.resultsToggle);
            ASSERT_EQ(ClosedRounds(), round);
            if (round != row.writtenAt) continue;
            for (const auto& [item, ok] : items) AnswerText(ok, 0), Pick(item);
            // Each group dialog is opened first; its alert is queued before OK, which raises it.
            for (auto [item, ok] : {std::pair{MsgRatingGroupsItem, "OK file RANKGRP.TXT"},
                                    {MsgBirthDateGroupsItem, "OK file RANKDAGR.TXT"}})
                Pick(MessageText(item)), AnswerText(ok, 0), Click(Find(MessageText(MsgOk), GroupDialog.window));
            std::ofstream(dataFolder + "uscfsctn.txt") << "typed\r\n";
        }
        if (row.item == MsgDeleteLastRound) Answer(MsgDeleteLastRoundQuestion, 1);
        else Answer(MsgDeleteAllRoundsQuestion, 1), Answer(MsgAreYouSure, 1);
        Pick(MessageText(row.item));
        // script.empty() shows every queued answer was used.
        EXPECT_TRUE(script.empty() && CurrentRound == (row.item == MsgDeleteLastRound ? row.closed - 1 : 0));
        for (const char* name : {"fideelo.txt", "fidecros.txt", "fidecard.txt", "open.elo", "tourstat.txt",
                                 "rankgrp.txt", "rankdagr.txt"})
            EXPECT_EQ(fs::exists(dataFolder + name), row.writtenAt == 1) << name;
        EXPECT_TRUE(fs::exists(dataFolder + "playname.txt") && fs::exists(dataFolder + "uscfsctn.txt"));
        for (const auto& entry : fs::directory_iterator(dataFolder))
            for (const char* list : {"pairs", "pairing", "result", "scgr", "boardcrd", "eloprev"})
                EXPECT_FALSE(CurrentRound == 0 && entry.path().filename().string().starts_with(list)) << entry.path();
        // Each row needs a fresh tournament, so the fixture is torn down and set up again.
        TearDown();
        SetUp();
    }
}

TEST_F(ExtrasTest, OptionsHelpAndLanguage) {
    TournamentOpen = 0;
    Answer(MsgNeedsStartedTournament, 0);
    // With no tournament open, the settings item is refused.
    Pick(MessageText(MsgTournamentSettings));
    AnswerText("tourman 3.51\n", 0);
    Pick("About");
    // Not a message file: the installed one stays as it was.
    const std::string installed = Read(programFolder + "messqnp.txt");
    std::ofstream(dataFolder + "bad.qnp") << "not a message file\r\n";
    ChooseFile(dataFolder + "bad.qnp");
    AnswerText(MessageText(MsgCannotReadMessageFile) + "\n", 0);
    Pick("Select Language");
    // The rejected file leaves the installed message file byte for byte.
    EXPECT_EQ(Read(programFolder + "messqnp.txt"), installed);

    // A round paired with the trace on writes it.
    Begin(1);
    for (int board = 1; board <= 5; ++board) GameTable(board, 1) = GameTable(board, 1) / 10 * 10 + WhiteWins;
    ASSERT_TRUE(SaveRound(1));
    ComputeScores(1, PlayerCount);
    ResultsClosed(true);
    // Redraws the pages for the closed round, so the pairing toggles and the pair button act on
    // it.
    ShowTournament();
    Click(PairingPage.pairingToggles[0]);
    Click(PairingPage.pairingToggles[1]);
    // Clicking the first two pairing toggles turns both options on.
    EXPECT_EQ(VerboseOption + RelaxedColorOption, 2);
    Click(PairingPage.pairButton);
    EXPECT_EQ(CurrentRound, 2);
    EXPECT_TRUE(std::filesystem::exists(dataFolder + "verbos2.txt"));
}

} // namespace
} // namespace tmt
