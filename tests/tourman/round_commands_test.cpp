// The round commands driven through the pairing page from the close of the
// registration on.
#include "support/tourman_driver.h"
#include "tests/support/file_bytes.h"

#include "pairing/color_improvement.h"
#include "pairing/dubov_engine.h"
#include "pairing/round_dispatcher.h"
#include "toolkit/core/object_attrs.h"
#include "toolkit/widgets/focus.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/form_pages.h"
#include "toolkit/widgets/list.h"
#include "tourman/commands/extras_commands.h"
#include "tourman/commands/round_commands.h"
#include "tourman/commands/save_tournament.h"
#include "tourman/commands/tournament_commands.h"
#include "tourman/dialogs/color_window.h"
#include "tourman/dialogs/manual_pairing.h"
#include "tourman/frame/window_frame.h"
#include "tourman/main_window/show_tournament.h"
#include "tourman/pages/pairing/pairing_widgets.h"
#include "tourman/pages/players/player_list.h"
#include "tourman/pages/players/players_widgets.h"
#include "tourman/pages/results/result_entry.h"
#include "tourman/pages/results/results_widgets.h"
#include "tournament/color_history.h"
#include "tournament/files/player_list_row.h"
#include "tournament/files/round_state_file.h"
#include "tournament/game_code.h"
#include "tournament/message_table.h"
#include "tournament/players.h"
#include "tournament/round_save.h"
#include "tournament/round_state.h"
#include "tournament/round_tables.h"
#include "tournament/scores.h"
#include "tournament/settings.h"
#include "tournament/start_tournament.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tmt {
namespace {

class RoundCommandsTest : public TourmanTest {
  protected:
    // Players committed from the player list's rows, then the start with pairing numbers by
    // rating (MsgPairingNumbersQuestion) pairs round 1 through the window's hook.
    void Close(int system, int players, int rounds, int accelerated = 0) {
        ASSERT_TRUE(Start());
        Settings.PairingSystem = system;
        Settings.PlannedRounds = rounds;
        Settings.AcceleratedRounds = accelerated;
        std::snprintf(Settings.BaseName, sizeof Settings.BaseName, "open");
        for (int id = 1; id <= players; ++id) {
            Player p{};
            std::snprintf(p.name, sizeof p.name, "PLAYER %02d", id);
            p.available = 1;
            p.nationalRating = 2400 - 10 * id;
            WkListAddItem(PlayersPage.playerList, PlayerListRow(p, 0).c_str(), 0);
        }
        PlayerCount = players;
        ASSERT_TRUE(CommitPlayerList());
        ClosedRegistration = 1;
        WkObjectEnable(MainWindow.pages[1]);
        Answer(MsgPairingNumbersQuestion, 0);
        if (!IsRoundRobin()) Answer(MsgTopSeedWhiteQuestion, 1);
        ASSERT_TRUE(StartTournament(players));
    }
    // What closing the result entry does once every board has its result
    // (White wins where none was entered), then the pairing page in front.
    void CloseResults() {
        for (int board = 1; board <= RoundBoardCount(CurrentRound); ++board)
            if (GameTable(board, CurrentRound) % 10 == NotPlayed) GameTable(board, CurrentRound) += WhiteWins - NotPlayed;
        ResultsClosed(true);
        WkObjectEnable(MainWindow.pages[1]);
        ShowTournament();
        WkFormSetPage(MainWindow.notebook, 1);
    }
    void ActivateRow(int row) {
        WkListSelectItem(PairingPage.pairingList, row);
        WkObjectSetFocus(PairingPage.pairingList);
        Press(0x1C, 0x0D, 0, 0x0D); // Enter
    }
    // The proposed round accepted, won by White on every board but the last,
    // a draw there, saved and its results closed.
    void PlayRound() {
        Click(PairingPage.acceptButton);
        const int boards = RoundBoardCount(CurrentRound);
        for (int board = 1; board <= boards; ++board) // no BYE among ten players
            GameTable(board, CurrentRound) += (board < boards ? WhiteWins : Draw) - NotPlayed;
        ASSERT_TRUE(SaveRound(CurrentRound));
        CloseResults();
        ComputeScores(CurrentRound, PlayerCount);
    }
    // The pairs typed (White first, 0 the BYE) and OK: a new round, or the current one re-paired.
    void PairByHand(const std::vector<std::pair<int, int>>& pairs, bool repair = false) {
        repair ? RepairShownRound() : StartManualPairing();
        for (auto [white, black] : pairs) {
            Fill(Find("white", ManualPairingWindow()), std::to_string(white));
            Fill(Find("black", ManualPairingWindow()), std::to_string(black));
            Click(Find(MessageText(MsgAddPair), ManualPairingWindow()));
        }
        Click(Find(MessageText(MsgOk), ManualPairingWindow()));
    }
    // The result digits keyed on the current round's boards but a BYE's, closed; or, not closed, the cells
    // rebuilt as a close refused by the disk leaves them, the round still accepted.
    void Keyed(const std::string& keys, bool closed = true) {
        for (int board = 1, k = 0; board <= RoundBoardCount(CurrentRound); ++board)
            if (!IsByeCode(GameTable(board, CurrentRound))) GameTable(board, CurrentRound) += keys.at(k++) - '0' - NotPlayed;
        if (!closed) return RebuildRoundTables(CurrentRound);
        ASSERT_TRUE(SaveRound(CurrentRound));
        CloseResults();
        ComputeScores(CurrentRound, PlayerCount);
    }
    static std::string Row(WkObject* list, int row) { return WkListGetItem(list, row)->text; }
    // Pair, manual, accept, cancel, pairing page, results page: 1 usable.
    static std::string Controls() {
        std::string on;
        for (WkObject* o : {PairingPage.pairButton, PairingPage.manualPairingButton, PairingPage.acceptButton,
                            PairingPage.cancelButton, MainWindow.pages[1], MainWindow.pages[2]})
            on += WkObjectIsSensitive(o) ? '1' : '0';
        return on;
    }
};

constexpr const char *kProposed = "001110", *kWaiting = "110011", *kAccepted = "000001";

TEST_F(RoundCommandsTest, SwissRounds) {
    Close(FideDubovSystem, 10, 5);
    EXPECT_EQ(Controls(), kProposed);
    ASSERT_EQ(WkListGetCount(PairingPage.pairingList), 5);
    for (int board = 1; board <= 5; ++board) EXPECT_EQ(Row(PairingPage.pairingList, board - 1), PairingBoardLine(board));
    for (const char* file : {"pairs1.txt", "pairs1.html", "pairing1.txt", "pairs1.man"})
        EXPECT_TRUE(std::filesystem::exists(dataFolder + file)) << file;
    WkFormSetPage(MainWindow.notebook, 1);
    Flush();
    SavePng(MainWindow.window, "pairing.png");

    // Exchange on board 1: answer 0 changes nothing, answer 1 the row, the game and the list.
    const auto files = Snapshot(dataFolder);
    const int code = GameTable(1, 1);
    const std::string proposed = Row(PairingPage.pairingList, 0);
    Answer(MsgSwapColoursQuestion, 0);
    ActivateRow(0);
    EXPECT_EQ(GameTable(1, 1), code);
    EXPECT_EQ(Snapshot(dataFolder), files);
    Answer(MsgSwapColoursQuestion, 1);
    ActivateRow(0);
    EXPECT_EQ(GameTable(1, 1), EncodeGameCode(6, 1, NotPlayed));
    EXPECT_EQ(Row(PairingPage.pairingList, 0), PairingBoardLine(1));
    EXPECT_NE(Snapshot(dataFolder), files);
    // A BYE board keeps its colours: the BYE cannot play White.
    int bye = EncodeGameCode(5, 0, WhiteWinsForfeit);
    std::swap(GameTable(5, 1), bye);
    SwapPairingColours(PairingPage.pairingList, 4);
    EXPECT_EQ(std::exchange(GameTable(5, 1), bye), EncodeGameCode(5, 0, WhiteWinsForfeit));

    // Cancel: answer 0 keeps the proposal, answer 1 is back at round 0; pairing again gives the same round.
    Answer(MsgCancelLastPairingQuestion, 0);
    Click(PairingPage.cancelButton);
    Answer(MsgCancelLastPairingQuestion, 1);
    Click(PairingPage.cancelButton);
    EXPECT_EQ(CurrentRound, 0);
    EXPECT_EQ(WkListGetCount(PairingPage.pairingList), 0);
    EXPECT_EQ(Controls(), kWaiting);
    Answer(MsgTopSeedWhiteQuestion, 1);
    Click(PairingPage.pairButton);
    EXPECT_EQ(Row(PairingPage.pairingList, 0), proposed);
    EXPECT_EQ(Controls(), kProposed);

    Click(PairingPage.acceptButton);
    for (const char* file : {"boardcrd.txt", "index.html", "eloprev.txt", "open.qon", "open.rnd"})
        EXPECT_TRUE(std::filesystem::exists(dataFolder + file)) << file;
    EXPECT_EQ(Controls(), kAccepted);
    EXPECT_FALSE(WkObjectIsSensitive(ResultsPage.roundField));
    EXPECT_EQ(WkFormGetPage(MainWindow.notebook), 2);
    EXPECT_EQ(WkListGetCount(ResultsPage.resultsList), 5);
    const int board2 = GameTable(2, 1);
    SwapPairingColours(PairingPage.pairingList, 1);
    EXPECT_EQ(GameTable(2, 1), board2);

    // White wins everywhere. A failing engine leaves round 1 and the pair buttons.
    for (int board = 1; board <= 5; ++board) GameTable(board, 1) = GameTable(board, 1) / 10 * 10 + WhiteWins;
    ASSERT_TRUE(SaveRound(1));
    ComputeScores(1, PlayerCount);
    CloseResults();
    RegisterPairingEngine(FideDubovSystem, [](int, int) { return 0; });
    Click(PairingPage.pairButton);
    RegisterDubovEngine();
    EXPECT_EQ(CurrentRound, 1);
    EXPECT_EQ(Controls(), kWaiting);
    Click(PairingPage.pairButton);
    EXPECT_EQ(CurrentRound, 2);
    EXPECT_NE(Row(PairingPage.pairingList, 0).find("( 1.0)"), std::string::npos);
    int white, black, digit;
    DecodeGameCode(GameTable(1, 2), white, black, digit);
    PairingStates[white].colorFlexible = 0;
    Answer(MsgSwapColoursAgainstPreferences, 0);
    ActivateRow(0);

    // The acceptance's save holds the round's floaters and its open entry.
    Click(PairingPage.acceptButton);
    int floats = 0;
    for (int id = 1; id <= PlayerCount; ++id) floats += std::exchange(FloatHistory(id, 2), 0);
    EXPECT_GT(floats, 0);
    IsGetResultDone = 1;
    ASSERT_TRUE(ReadRoundStateFile(RoundStatePath()));
    for (int id = 1; id <= PlayerCount; ++id) floats -= FloatHistory(id, 2);
    EXPECT_EQ(floats, 0);
    EXPECT_EQ(IsGetResultDone, 0);

    // A limit lowered under the current round refuses.
    Settings.PlannedRounds = 1;
    CloseResults();
    Answer(MsgAllRoundsPaired, 0);
    Click(PairingPage.pairButton);
    EXPECT_EQ(CurrentRound, 2);
    EXPECT_EQ(Controls(), kWaiting);
}

// Accelerated rounds: round 1 pairs an upper group of the first 2q players (q half its boards without the
// BYE) and a lower one, and in round 2's pairing alone the upper group counts a win more: the standings of
// round 1 (their first row the highest score), the pairing list and the page print the points played. Ten
// players (five boards, 1-4 above): 1, 2, 5, 6 and 7 win; 5 goes into round 2 with 1.0, not against the upper
// group's winners. Fifteen in USCF (seven boards, 1-6 above, the BYE to 15): 11 beats 7, 3 and 9 draw, the
// other Whites win; the lower group's losers, 7, 12 and 14, meet nobody who scored a point. Every round
// deleted then, round 1 paired anew (by the engine, or by hand) counts no extra point, nor orders its boards
// by one: 1 - 7 typed second, without a point, is board 1.
TEST_F(RoundCommandsTest, AcceleratedRoundsCountTheirPointInThePairingAlone) {
    const struct {
        int system, players;
        std::vector<int> winners, drawn, group, apart; // in round 2 no player of group meets one of apart
        std::vector<std::string> listed;
        std::vector<std::pair<int, int>> anew; // round 1's pairs typed anew; none: paired by the engine
    } cases[] = {{FideDubovSystem, 10, {1, 2, 5, 6, 7}, {}, {5}, {1, 2},
                  {"  5 PLAYER 05            ( 1.0)", "  1 PLAYER 01            ( 1.0)"}, {}},
                 {UscfSystem, 15, {1, 2, 11, 8, 10}, {3, 9}, {7, 12, 14}, {1, 2, 8, 10, 11, 15},
                  {"  7 PLAYER 07            ( 0.0)", "  4 PLAYER 04            ( 0.0)"},
                  {{5, 6}, {1, 7}, {2, 3}, {4, 8}, {9, 10}, {11, 12}, {13, 15}, {14, 0}}}};
    const auto in = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    for (const auto& c : cases) {
        Close(c.system, c.players, 5, 2);
        Click(PairingPage.acceptButton);
        ResultEntryToggle(true);
        int white, black, digit;
        for (int board = 1; board <= RoundBoardCount(1); ++board) {
            DecodeGameCode(GameTable(board, 1), white, black, digit);
            digit = in(c.drawn, white) || in(c.drawn, black) ? Draw : in(c.winners, white) ? WhiteWins : BlackWins;
            if (black != 0) GameTable(board, 1) = EncodeGameCode(white, black, digit);
        }
        ResultEntryToggle(false);
        const std::string standings = ReadFileBytes(dataFolder + "tblscore.txt");
        EXPECT_EQ(standings.substr(standings.find("-\r\n") + 3, 8), "  1  1.0") << standings;
        PairRoundCommand();
        const std::string list = ReadFileBytes(dataFolder + "pairs2.txt");
        std::string page;
        for (int row = 0; row < WkListGetCount(PairingPage.pairingList); ++row) page += Row(PairingPage.pairingList, row);
        for (const std::string& side : c.listed)
            EXPECT_TRUE(list.find(side) != std::string::npos && page.find(side) != std::string::npos) << side;
        for (int board = 1; board <= RoundBoardCount(2); ++board) {
            DecodeGameCode(GameTable(board, 2), white, black, digit);
            EXPECT_FALSE((in(c.group, white) && in(c.apart, black)) || (in(c.group, black) && in(c.apart, white)));
        }
        Answer(MsgDeleteAllRoundsQuestion, 1), Answer(MsgAreYouSure, 1), TournamentMenuCommand(2);
        if (c.anew.empty()) Answer(MsgTopSeedWhiteQuestion, 1), Click(PairingPage.pairButton);
        else PairByHand(c.anew);
        EXPECT_TRUE(c.anew.empty() || GameTable(1, 1) == EncodeGameCode(1, 7, NotPlayed));
        for (int id = 1; id <= c.players; ++id) EXPECT_EQ(PairingScore(id), 0.0f) << id;
        TearDown();
        SetUp();
    }
}

// A round re-paired by hand (its results closed, or keyed and their close refused by the disk) gets the
// boards and floats its pairs get as a new round, and the next round is paired as after that one: the
// colours decided by the rounds before it, not by the games it replaces (the same pair met there with the
// other colours), the floats those of its new boards. Ten players, 10 left after round 1 (7 and 9 had
// White), or round 1 by hand; sixteen, 10 left after round 1 (13 and 15 had Black, Black, White). The last
// round of a USCF Swiss refuses 1 - 5 (White twice each) as it did as a new round.
TEST_F(RoundCommandsTest, ARoundRepairedIsDecidedAndRecordedAsANewOne) {
    using Pairs = std::vector<std::pair<int, int>>;
    using Rounds = std::vector<std::pair<Pairs, std::string>>; // pairs typed (none: the engine's), keys
    const Rounds ten = {{{}, "11111"}}, uscf = {{{}, "11111"}, {{{1, 3}, {5, 7}, {2, 4}, {6, 8}, {9, 0}}, "1111"}},
                 sixteen = {{{}, "10101010"},
                            {{{3, 2}, {5, 4}, {6, 8}, {7, 1}, {13, 9}, {11, 15}, {12, 16}, {14, 0}}, "0001511"},
                            {{{12, 15}, {4, 11}, {2, 0}, {1, 13}, {6, 7}, {3, 8}, {5, 14}, {9, 16}}, "0011050"}};
    const Pairs tenFirst = {{7, 9}, {1, 2}, {3, 4}, {5, 8}, {6, 0}}, tenOther = {{7, 9}, {1, 4}, {3, 6}, {2, 8}, {5, 0}};
    const Pairs fourth = {{3, 5}, {2, 6}, {4, 1}, {8, 9}, {12, 7}, {11, 14}, {13, 15}, {16, 0}};
    const struct {
        int system, rounds;
        bool closed;
        Rounds before;
        Pairs first, other; // the pairs the round is re-paired to, and those it replaces
        std::string otherKeys, keys; // keys: the first pairs' results, then the next round paired
        const char* shown;           // the first pairs' boards and floaters, the next round's boards
    } cases[] = {
        {FideDubovSystem, 7, true, ten, tenFirst, tenOther, "1111", "", " 7-9 2-1 4-3 8-5 6-0 / 2 4 8"},
        {FideDubovSystem, 7, false, ten, tenFirst, tenOther, "1111", "", " 7-9 2-1 4-3 8-5 6-0 / 2 4 8"},
        {FideBursteinSystem, 7, true, ten, tenFirst, tenOther, "1111", "", " 7-9 2-1 4-3 8-5 6-0 /"},
        {FideBursteinSystem, 7, false, ten, tenFirst, tenOther, "1111", "", " 7-9 2-1 4-3 8-5 6-0 /"},
        {FideDubovSystem, 7, true, {}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}, {{1, 10}, {2, 9}, {3, 8}, {4, 7}, {5, 6}},
         "00000", "", " 1-2 3-4 5-6 7-8 9-10 /"},
        {UscfSystem, 3, true, uscf, {{1, 5}, {1, 4}, {5, 8}, {2, 9}, {3, 6}, {7, 0}},
         {{1, 8}, {5, 4}, {2, 3}, {6, 9}, {7, 0}}, "1111", "", " 2-9 4-1 8-5 3-6 7-0 /"},
        {FideDubovSystem, 7, true, sixteen, {{3, 4}, {5, 2}, {6, 1}, {8, 9}, {12, 7}, {11, 14}, {13, 15}, {16, 0}},
         fourth, "1001011", "", " 6-1 2-5 3-4 12-7 9-8 11-14 13-15 16-0 / 1 2 4 8 12"},
        {FideDubovSystem, 7, true, sixteen, {{2, 1}, {6, 5}, {8, 9}, {11, 7}, {12, 3}, {13, 14}, {15, 4}, {16, 0}},
         fourth, "1001011", "3201111",
         " 6-5 3-12 2-1 11-7 15-4 9-8 13-14 16-0 / 8 11 12 13 15 / 1-6 3-5 4-9 7-2 11-12 16-13 14-15 8-0"},
    };
    const auto boards = [](int round) {
        std::string text;
        for (int board = 1, white, black, digit; board <= RoundBoardCount(round); ++board)
            DecodeGameCode(GameTable(board, round), white, black, digit), text += " " + std::to_string(white) + "-" + std::to_string(black);
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Close(c.system, c.before.size() == 3 ? 16 : 10, c.rounds);
        if (c.before.empty()) Answer(MsgCancelLastPairingQuestion, 1), Click(PairingPage.cancelButton);
        for (const auto& [pairs, keys] : c.before) {
            if (!pairs.empty()) PairByHand(pairs);
            Click(PairingPage.acceptButton);
            Keyed(keys);
            Players[10].available = 0;
        }
        const auto floaters = [] {
            std::string text = " /";
            for (int id = 1; id <= PlayerCount; ++id) text += FloatHistory(id, CurrentRound) ? " " + std::to_string(id) : "";
            return text;
        };
        const auto shown = [&] {
            const std::string text = boards(CurrentRound) + floaters();
            if (c.keys.empty()) return text;
            Keyed(c.keys);
            Click(PairingPage.pairButton);
            return text + " /" + boards(CurrentRound);
        };
        if (c.system == UscfSystem) Answer(MsgMayNotBePaired, 0);
        PairByHand(c.first);
        Click(PairingPage.acceptButton);
        EXPECT_EQ(shown(), c.shown);
        while (CurrentRound > int(c.before.size())) Answer(MsgDeleteLastRoundQuestion, 1), TournamentMenuCommand(3);
        PairByHand(c.other);
        Click(PairingPage.acceptButton);
        Keyed(c.otherKeys, c.closed);
        // Its save refused first: the round as it stood, its floats too.
        const std::string replaced = floaters(), inTheWay = dataFolder + "open.rnd.tmp";
        std::filesystem::create_directories(inTheWay + "/in the way");
        const std::string question = RepairTakesAwayQuestion(std::to_string(c.otherKeys.size()) + " results", CurrentRound);
        if (c.system == UscfSystem) Answer(MsgMayNotBePaired, 0);
        AnswerText(question, 1);
        AnswerText(MessageText(MsgCannotWriteRoundFile) + "\n" + inTheWay + ": File exists\nThe tournament's files are as they were.", 0);
        PairByHand(c.first, true);
        EXPECT_EQ(floaters(), replaced);
        std::filesystem::remove_all(inTheWay);
        AnswerText(question, 1);
        Click(Find(MessageText(MsgOk), ManualPairingWindow()));
        EXPECT_EQ(shown(), c.shown);
        TearDown();
        SetUp();
    }
}

// A round proposed when the tournament is saved is not kept: reopened, the
// tournament waits for the round's pairing with the files of the program
// that saved it, and pairs the same round again. Without its round-state
// file (missing, cut short, unreadable) the open is refused, naming the
// file and the newest round snapshot; nothing is written, and the program
// has no tournament it could start anew.
TEST_F(RoundCommandsTest, ProposedRoundSavedAndReopened) {
    Close(FideDubovSystem, 10, 5);
    PlayRound();
    Click(PairingPage.pairButton);
    PlayRound();
    Click(PairingPage.pairButton);
    const std::string proposed = Row(PairingPage.pairingList, 4);
    ASSERT_TRUE(CurrentRound == 3 && SaveTournament());
    const auto saved = Snapshot(dataFolder);
    const std::string whole = ReadFileBytes(dataFolder + "open.rnd");
    const struct {
        std::string bytes, reason; // bytes empty: no file
    } cases[] = {{"", "open.rnd: the file is missing"},
                 {whole.substr(0, 30), "open.rnd, line 2: "},
                 {whole.substr(0, whole.find("# players floater") / 2), "open.rnd, line 14: "},
                 {whole.substr(0, whole.size() - 4), "open.rnd, line 58: "},
                 {std::string("\0\xff not a round file\r\n", 21), "open.rnd, line 1: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        auto files = saved;
        for (auto& file : files) if (file.first == "open.rnd") file.second = c.bytes;
        Restart(files, c.bytes.empty() ? "open.rnd" : "");
        std::erase_if(files, [](const auto& file) { return file.second.empty(); });
        // The snapshot of round 1 written again after that of round 2: round 2's is still the newest.
        std::filesystem::last_write_time(dataFolder + "open2.rnd", std::filesystem::file_time_type::clock::now() -
                                                                       std::chrono::hours(1));
        ChooseFile(dataFolder + "open.qon");
        AnswerText(MessageText(MsgCannotReadRoundFile) + "\n", 0);
        OpenTournamentCommand();
        const std::string& text = boxes.back().text;
        EXPECT_TRUE(text.find("\n" + dataFolder + c.reason) != std::string::npos &&
                    text.find("newest round file is \"open2.rnd\"") != std::string::npos &&
                    PlayerCount + ClosedRegistration == 0 && MainWindow.saveItem->disabled) << text;
        Click(PlayersPage.closeRegistrationButton);
        WkFormSetPage(MainWindow.notebook, 1);
        Click(PairingPage.pairButton);
        EXPECT_EQ(Snapshot(dataFolder), files);
    }

    Restart(saved);
    ChooseFile(dataFolder + "open.qon");
    OpenTournamentCommand();
    EXPECT_TRUE(CurrentRound == 2 && Controls() == kWaiting && WkListGetCount(PairingPage.pairingList) == 0);
    EXPECT_NE(Row(ResultsPage.resultsList, 4).find("[\xBD - \xBD]"), std::string::npos); // round 2's last board
    EXPECT_EQ(Snapshot(dataFolder), saved); // the standings among them
    WkFormSetPage(MainWindow.notebook, 1);
    Click(PairingPage.pairButton);
    EXPECT_TRUE(CurrentRound == 3 && Controls() == kProposed);
    EXPECT_EQ(Row(PairingPage.pairingList, 4), proposed);
}

// Each round is accepted at once, up to the schedule's last.
TEST_F(RoundCommandsTest, RoundRobins) {
    const int cases[][3] = {{SingleRoundRobinSystem, 7, 7}, {SingleRoundRobinSystem, 8, 7},
                            {DoubleRoundRobinSystem, 7, 14}, {DoubleRoundRobinSystem, 8, 14}};
    for (const auto& [system, players, rounds] : cases) {
        SCOPED_TRACE(players);
        Close(system, players, 1);
        for (int round = 1; round <= rounds; ++round) {
            ASSERT_EQ(ShownRound, round);
            EXPECT_EQ(WkListGetCount(ResultsPage.resultsList), RoundBoardCount(round));
            EXPECT_EQ(WkListGetCount(PairingPage.pairingList), 0);
            EXPECT_EQ(Controls(), kAccepted);
            CloseResults();
            if (round == rounds) Answer(MsgAllRoundsPaired, 0);
            PairRoundCommand();
        }
        EXPECT_EQ(CurrentRound, rounds);
        TearDown();
        SetUp();
    }
}

// Return to accept a round and once more by habit opens the round's result
// entry, not the re-pairing: so too when a round robin's round is accepted at
// once, when File > Save accepts the proposal, when the round is paired by
// hand (OK puts the keys on Accept pairing wherever they were as the window
// opened), and when the round accepted is re-paired by hand (OK) or its
// colours improved (Done, Do AUTO): the keys leave the button that opened
// the window for the results toggle.
// Return pressed on and on from there, or after a result key, books no
// result and opens no box: the keys stay where results are keyed.
TEST_F(RoundCommandsTest, ReturnTwiceAfterPairNextRoundOpensTheResults) {
    const auto Return = [&] { Press(0x1C, 0x0D, 0, 0x0D), display->virtualClock()->advance(300), Flush(); };
    enum Step { Accept, Save, Repair, Done, Auto, ByHand, ByHandFromList };
    const struct {
        int system;
        Step step;        // what pairs and accepts the round, or changes it once accepted
        const char* key;  // typed once the entry is open
        int keyed, digit; // the board it books, and the result
    } cases[] = {
        {FideDubovSystem, Accept, nullptr, 0, 9},        {SingleRoundRobinSystem, Accept, nullptr, 0, 9},
        {FideDubovSystem, Save, nullptr, 0, 9},          {FideDubovSystem, Repair, nullptr, 0, 9},
        {FideDubovSystem, Done, nullptr, 0, 9},          {FideDubovSystem, Auto, nullptr, 0, 9},
        {FideDubovSystem, Accept, "0", 1, 0},            {SingleRoundRobinSystem, Accept, "x", 1, 5},
        {FideDubovSystem, ByHand, nullptr, 0, 9},        {FideDubovSystem, ByHandFromList, nullptr, 0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system * 10 + c.step + (c.key ? 100 : 0));
        Close(c.system, 10, 5);
        PlayRound();
        if (c.step == ByHand || c.step == ByHandFromList) {
            // Paired by hand: Return on Manual pairing, or the window opened
            // with the keys left on the list (as a click that takes no keys
            // leaves them under the old focus policy); pairs of players who
            // have not met typed, OK.
            if (c.step == ByHand) WkObjectSetFocus(PairingPage.manualPairingButton), Return();
            else WkObjectSetFocus(PairingPage.pairingList), StartManualPairing();
            ASSERT_NE(ManualPairingWindow(), nullptr);
            for (int white = 1; white <= 9; white += 2) {
                Fill(Find("white", ManualPairingWindow()), std::to_string(white));
                Fill(Find("black", ManualPairingWindow()), std::to_string(white + 1));
                Click(Find(MessageText(MsgAddPair), ManualPairingWindow()));
            }
            Click(Find(MessageText(MsgOk), ManualPairingWindow()));
        } else {
            WkObjectSetFocus(PairingPage.pairButton);
            Return();
        }
        // A Swiss round proposed: the keys on Accept pairing, where Return accepts it.
        if (!IsRoundRobin()) {
            ASSERT_TRUE(CurrentRound == 2 && CurrentStage() == TournamentStage::RoundProposed);
            EXPECT_EQ(WkFormGetFocus(MainWindow.window), PairingPage.acceptButton);
        }
        if (c.step == Save) AnswerText(ProposedRoundQuestion, 2), WkMenuActivateItem(MainWindow.saveItem);
        else if (!IsRoundRobin()) Return();
        if (c.step == Repair) {
            WkObjectSetFocus(ResultsPage.repairButton);
            RepairShownRound();
            ChooseFile(dataFolder + "pairs2.man"); // the round's own pairs
            Click(Find(MessageText(MsgLoadPairs), ManualPairingWindow()));
            Click(Find(MessageText(MsgOk), ManualPairingWindow()));
        } else if (c.step == Done || c.step == Auto) {
            WkObjectSetFocus(ResultsPage.colorImprovementButton);
            ColorImprovementCommand();
            Click(Find(c.step == Done ? "Done" : "Do AUTO", ColorImprovementDialog()));
        }
        EXPECT_TRUE(ManualPairingWindow() == nullptr && ColorImprovementDialog() == nullptr);
        EXPECT_EQ(WkFormGetFocus(MainWindow.window), ResultsPage.resultsToggle);
        Return();
        EXPECT_TRUE(CurrentRound == 2 && CurrentStage() == TournamentStage::RoundAccepted && ResultEntryOpen());
        EXPECT_TRUE(ManualPairingWindow() == nullptr && ColorImprovementDialog() == nullptr);
        if (c.key) Type(c.key);
        for (int i = 0; i < 10; ++i) Return();
        const int boards = RoundBoardCount(2);
        ASSERT_EQ(boards, 5);
        for (int board = 1; board <= boards; ++board) // the last board too
            EXPECT_EQ(GameTable(board, 2) % 10, board == c.keyed ? c.digit : 9) << board;
        EXPECT_TRUE(ResultEntryOpen());
        EXPECT_EQ(WkFormGetFocus(MainWindow.window), ResultsPage.resultKeyField);
        EXPECT_TRUE(ManualPairingWindow() == nullptr && ColorImprovementDialog() == nullptr);
        TearDown();
        SetUp();
    }
}

// A report the arbiter hands out that cannot be written (a folder stands
// where it is written first) leaves the last one whole and is alerted by
// name: the rating preview at the acceptance, the score groups and the
// pairing lists at the pairing. The marker of reports owed stays where a
// report of the acceptance or a list of the proposal was not written, so
// that the next open writes them, or takes the proposal's away.
TEST_F(RoundCommandsTest, AReportThatCannotBeWrittenKeepsTheLastOneAndIsAlerted) {
    Close(FideDubovSystem, 10, 5);
    const struct {
        const char* file;
        std::function<void()> write;
        bool owed; // the marker stands after the command
    } cases[] = {
        {"eloprev.txt", [&] { Click(PairingPage.acceptButton); }, true},
        {"scgr2-0.txt",
         [&] {
             for (int board = 1; board <= 5; ++board) GameTable(board, 1) = GameTable(board, 1) / 10 * 10 + WhiteWins;
             ASSERT_TRUE(SaveRound(1));
             ComputeScores(1, PlayerCount);
             CloseResults();
             Click(PairingPage.pairButton);
         },
         false},
        {"pairs3.html",
         [&] {
             PlayRound();
             Click(PairingPage.pairButton);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dataFolder + c.file;
        std::ofstream(path, std::ios::binary) << "the last one\r\n";
        std::filesystem::create_directory(path + ".tmp");
        AnswerText(MessageText(MsgCannotCreateFile) + "\n" + path + ".tmp: File exists" + ReportsNotWrittenWayOn,
                   0);
        c.write();
        EXPECT_TRUE(script.empty());
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the last one\r\n");
        EXPECT_EQ(std::filesystem::exists(dataFolder + "open.owed"), c.owed);
        std::filesystem::remove(path + ".tmp");
    }
    EXPECT_EQ(CurrentRound, 3);
    EXPECT_EQ(Controls(), kProposed);
}

} // namespace
} // namespace tmt
