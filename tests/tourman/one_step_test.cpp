// The commands that change several files at once, stopped at each of their
// steps on disk, killed, with the step refused or by a power cut: the close of the
// registration, the acceptance of a round, the close of its results and the
// save of a late entry (its tournament file and round-state file), a proposal, the
// deletion of the last round or of every round, the boards of a round changed by
// the colour window or by hand, a player's game edited in the cross table,
// the tie-breaks changed in the settings, and a BYE given by hand. A fresh program opens every folder
// they leave as it was before the command or as it is after it, every report
// then as the command run whole leaves it for that state. A file-size limit
// fails a write as a full disk does. An open owing reports puts each in place
// once and takes a proposal's lists away. And an open of a tournament saved at
// any stage writes nothing.
#include "support/tourman_driver.h"
#include "tests/support/ends_within.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_steps.h"
#include "tests/support/power_cut.h"
#include "tests/support/recording_message_box.h"

#include "reports/board_cards.h"
#include "reports/fide_rating_report.h"
#include "reports/group_rankings.h"
#include "reports/national_rating_report.h"
#include "reports/pairing_lists.h"
#include "reports/report_file.h"
#include "reports/tournament_stats.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/form_pages.h"
#include "toolkit/widgets/list.h"
#include "toolkit/widgets/menu.h"
#include "toolkit/widgets/toggle.h"
#include "tourman/commands/command_reports.h"
#include "tourman/commands/extras_commands.h"
#include "tourman/commands/round_commands.h"
#include "tourman/commands/save_tournament.h"
#include "tourman/commands/tournament_commands.h"
#include "tourman/dialogs/bye_dialog.h"
#include "tourman/dialogs/color_window.h"
#include "tourman/dialogs/game_dialog.h"
#include "tourman/dialogs/manual_pairing.h"
#include "tourman/dialogs/settings_dialog.h"
#include "tourman/frame/window_frame.h"
#include "tourman/pages/pairing/pairing_widgets.h"
#include "tourman/pages/players/players_widgets.h"
#include "tourman/pages/results/results_widgets.h"
#include "tournament/files/held_folder.h"
#include "tournament/files/host_files.h"
#include "tournament/files/journal.h"
#include "tournament/files/line_reader.h"
#include "tournament/files/tournament_change.h"
#include "tournament/game_code.h"
#include "tournament/message_table.h"
#include "tournament/players.h"
#include "tournament/round_state.h"
#include "tournament/round_tables.h"
#include "tournament/scores.h"
#include "tournament/settings.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace tmt {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;
constexpr const char* RoundRobin = "2: Round Robin S";

class OneStepTest : public TourmanTest {
  protected:
    // "cup", ten players typed in and saved, the registration open.
    void Registered(const char* system = nullptr) {
        ASSERT_TRUE(Start());
        NewClubCup("cup", system);
        for (int i = 0; i < 10; ++i)
            TypedIn(i);
        ASSERT_TRUE(SaveTournament());
    }
    // "PLAYER <letter i>" typed in and added.
    void TypedIn(int i) {
        Click(PlayersPage.clearButton);
        WkEditReplaceText(PlayersPage.name, ("PLAYER " + std::string(1, char('A' + i))).c_str(), 0, 0);
        WkEditReplaceText(PlayersPage.fideRating, std::to_string(1500 + i * 7 % 10 * 50).c_str(), 0, 0);
        Click(PlayersPage.addButton);
    }
    void CloseAnswers() {
        Answer(MsgCloseRegistrationQuestion, 1);
        Answer(MsgPairingNumbersQuestion, 0);
        if (!IsRoundRobin()) Answer(MsgTopSeedWhiteQuestion, 1);
    }
    void CloseRegistrationClicked() {
        CloseAnswers();
        Click(PlayersPage.closeRegistrationButton);
    }
    // Every board of the current round given a result (the entry open), not saved.
    void Keyed() {
        if (!WkToggleGetState(ResultsPage.resultsToggle)) Click(ResultsPage.resultsToggle);
        for (int b = 1; b <= RoundBoardCount(CurrentRound); ++b)
            GameTable(b, CurrentRound) = GameTable(b, CurrentRound) / 10 * 10 + b % 2;
    }
    void CloseResults() { Click(ResultsPage.resultsToggle); }
    void Accept() {
        if (!IsRoundRobin()) AcceptPairing();
        Flush();
    }
    // A fresh program on the folder's files, its Open to choose "cup.qon".
    void ToOpen(const Files& files) {
        Restart(files);
        CopyField(Settings.DataFolder, programFolder); // a record is looked for where the tournament lies
        ChooseFile(dataFolder + "cup.qon");
    }
    // The round proposed accepted and its results closed: the folder.
    Files RoundClosed() {
        Accept();
        Keyed();
        CloseResults();
        Flush();
        return Snapshot(dataFolder);
    }
    // A fresh program opens the folder's "cup.qon" (saying so of a round
    // waiting for its results, and of nothing else); what it then holds.
    std::string Opened(const Files& files) {
        ToOpen(files);
        // A change whose record stands whole is finished, and said so; one
        // that never stood is dropped, and said so where it had made new files.
        bool whole = false, made = false;
        for (const auto& [name, bytes] : Kept(files, true)) {
            whole = whole || (name == "cup.journal" && bytes.find("\nwhole\t") != std::string::npos &&
                              bytes.find("\nwhole\t0\t") == std::string::npos);
            made = made || name.ends_with(".tmp");
        }
        if (whole) AnswerText("A change of the files that was stopped has been finished:\n", 0);
        else if (made)
            AnswerText("A change of the files that was stopped before it stood has been dropped; the files are as "
                       "they were before it.\n",
                       0);
        Answer(MsgResultsNotComplete, 0);
        OpenTournamentCommand();
        Flush();
        script.clear();
        return Held();
    }
    // The round state, the tie-breaks, name and points per win, the players (and who is available), every
    // board and every player's cells of each round (opponent, result, colour) and his result of the next (a
    // BYE given by hand), as the program holds them.
    static std::string Held() {
        std::string held = std::to_string(ClosedRegistration) + std::to_string(CurrentRound) +
                           std::to_string(IsPairingDone) + std::to_string(IsGetResultDone);
        for (int code : Settings.TieBreakOrder) held += std::to_string(code);
        held += std::string(" ") + Settings.Name + " " + std::to_string(Settings.ScoreSystem.win);
        for (int id = 1; id <= PlayerCount; ++id)
            held += " " + ShownName(id) + std::to_string(Players[id].available) +
                    std::to_string(PlayerResultTable(id, CurrentRound + 1));
        for (int round = 1; round <= CurrentRound; ++round) {
            for (int board = 0; board <= RoundBoardCount(round); ++board) held += " " + std::to_string(GameTable(board, round));
            for (int id = 1; id <= PlayerCount; ++id)
                held += " " + std::to_string(OpponentTable(id, round)) + "/" +
                        std::to_string(PlayerResultTable(id, round)) + "/" + std::to_string(ColorHistory(id, round));
        }
        return held;
    }
    // "Modify the Cross Table" for the Black of round 1's last board: against the opponent his cells hold (the
    // White once the results are closed, none before), a draw, OK.
    void GameEdited() {
        int white, black, digit;
        DecodeGameCode(GameTable(RoundBoardCount(1), 1), white, black, digit);
        EditPlayerGames(black);
        WkEditReplaceText(GameDialog.round, "1", 0, 0);
        WkEditReplaceText(GameDialog.opponent, std::to_string(OpponentTable(black, 1)).c_str(), 0, 0);
        WkEditReplaceText(GameDialog.points, "\xBD", 0, 0);
        WkEditReplaceText(GameDialog.colour, "BLACK", 0, 0);
        Click(GameDialog.okButton);
    }
    // Tournament settings: Buchholz cut 1 off, Sonneborn-Berger on (the order 1, 2 becomes 2, 4), OK.
    void TieBreaksChanged() {
        TournamentSettingsCommand();
        Click(SettingsDialog.tieBreaks[1]);
        Click(SettingsDialog.tieBreaks[4]);
        Click(SettingsDialog.okButton);
    }

    // Runs the command stopped before each of its steps on disk, killed,
    // with the step refused and cut off by a power cut (the
    // folder then as the disk holds it: only what was synced, then with each
    // subset of the name steps not yet synced), in child processes (a few at
    // once, each in a copy of the folder of its own) whose output goes
    // nowhere (their boxes are not this test's); then whole here. Every
    // folder left must open as the one before or the one after, its own
    // files (the tournament file, the round-state file and the snapshots)
    // then those of that state, nothing of the change left beside them, no
    // temporary file; once opened, its reports are byte for byte those the
    // command run whole leaves for that state (one that opens as before
    // holds the reports of before), none the command run whole took away is
    // there unless it opens as before, and no list is of a round that state
    // does not hold: no report shows what the tournament's files do not hold.
    // Named: a step refused where the command named a report it could not write.
    enum class Stop { Kill, Refuse, PowerCut, Named };
    void OpensAsBeforeOrAfter(const std::function<void()>& queueAnswers, const std::function<void()>& command) {
        const Files before = Snapshot(dataFolder);
        Files reportsBefore = Kept(before, false);
        std::erase_if(reportsBefore, [](const auto& f) { return f.first.find('/') != std::string::npos; });
        std::vector<std::pair<Files, Stop>> left;
        long cuts = 0;
        for (Stop stop : {Stop::Kill, Stop::Refuse, Stop::PowerCut}) {
            const int stopped = stop == Stop::Refuse ? 78 : 77;
            bool more = true;
            for (long first = 0; more; first += 4) {
                std::vector<std::pair<pid_t, std::string>> children;
                std::vector<std::unique_ptr<power_cut::Log>> logs;
                for (long step = first; step < first + 4; ++step) {
                    const std::string folder = dataFolder.substr(0, dataFolder.size() - 5) + std::to_string(step) + "/";
                    fs::remove_all(folder);
                    fs::create_directory(folder);
                    for (const auto& [name, bytes] : before) std::ofstream(folder + name, std::ios::binary) << bytes;
                    queueAnswers();
                    logs.push_back(std::make_unique<power_cut::Log>());
                    const pid_t child = fork();
                    if (child == 0) {
                        const int null = open("/dev/null", O_WRONLY);
                        dup2(null, 1);
                        dup2(null, 2);
                        CopyField(Settings.DataFolder, folder);
                        HoldTournamentFolder(HostFolderLock(folder), folder); // a program with the copy open
                        if (stop != Stop::Refuse) {
                            if (stop == Stop::PowerCut) logs.back()->record();
                            file_steps::Counting counting(step, true); // ends the child with 77 at the step
                            command();
                            _exit(0);
                        }
                        const std::size_t seen = boxes.size();
                        if (!file_steps::FailingStep(step, command)) _exit(0);
                        // A step refused without a word leaves no record for a later change to finish.
                        if (boxes.size() == seen && fs::exists(folder + "cup.journal")) _exit(80);
                        const auto named = [](const BoxSeen& box) {
                            return box.text.starts_with(MessageText(MsgCannotCreateFile) + "\n");
                        };
                        _exit(std::any_of(boxes.begin(), boxes.end(), named) ? 79 : 78);
                    }
                    script.clear();
                    children.emplace_back(child, folder);
                }
                for (std::size_t i = 0; i < children.size(); ++i) {
                    const auto& [child, folder] = children[i];
                    int status = 0;
                    ASSERT_EQ(waitpid(child, &status, 0), child);
                    const bool named = stop == Stop::Refuse && WIFEXITED(status) && WEXITSTATUS(status) == 79;
                    EXPECT_FALSE(stop == Stop::Refuse && WIFEXITED(status) && WEXITSTATUS(status) == 80)
                        << "step " << first + long(i) << " refused left a record without a word";
                    if (!named && (!WIFEXITED(status) || WEXITSTATUS(status) != stopped)) {
                        more = false;
                    } else if (stop != Stop::PowerCut) {
                        left.emplace_back(Snapshot(folder), named ? Stop::Named : stop);
                    } else {
                        const power_cut::Cut cut(folder, power_cut::Files(before.begin(), before.end()),
                                                 logs[i]->events());
                        // Of the passes that leave the same own files, and reports as before or not, only the
                        // first is opened below: the others, mostly subsets of the reports a deletion took
                        // away, are not put on disk at all.
                        std::set<std::pair<Files, bool>> kinds;
                        for (int pass = 0; pass < cut.passes(); ++pass) {
                            const power_cut::Files leaves = cut.files(pass);
                            const Files files(leaves.begin(), leaves.end());
                            if (!kinds.insert({Kept(files, true), Kept(files, false) == reportsBefore}).second) continue;
                            cut.leave(pass);
                            left.emplace_back(Snapshot(folder), stop);
                        }
                        cuts += cut.passes() - 1;
                    }
                    fs::remove_all(folder);
                }
            }
        }
        EXPECT_GT(cuts, 0);
        EXPECT_GT(left.size(), 6u);
        queueAnswers();
        // Every new file of the tournament's is synced before it is put in place, and the folder after.
        const std::vector<power_cut::Event> steps = power_cut::Recorded([&] {
            command();
            Flush();
        });
        const std::string made = Held();
        const std::vector<std::string> unsynced = power_cut::SyncFaults(dataFolder, steps, "cup", "cup.owed");
        EXPECT_TRUE(unsynced.empty()) << unsynced.front();
        // Reports owed cost one folder sync more than the change, a proposal two in all.
        const auto synced = std::count_if(steps.begin(), steps.end(), [this](const power_cut::Event& e) {
            return e.kind == HostFileEvent::SyncFolder ||
                   (e.kind == HostFileEvent::Sync && e.path.starts_with(dataFolder + "cup"));
        });
        EXPECT_TRUE(syncs < 0 || synced == syncs) << synced << " syncs";
        EXPECT_FALSE(fs::exists(dataFolder + "cup.owed") || fs::exists(dataFolder + "cup.journal"));
        EXPECT_TRUE(script.empty());
        const Files after = Snapshot(dataFolder);
        const std::string was = Opened(before), is = Opened(after);
        ASSERT_EQ(was != is, Kept(before, true) != Kept(after, true)); // a proposal changes no file the open reads
        EXPECT_TRUE(!byeGiven || (is == made && is != was)) << made;   // the player unavailable with his BYE
        if (boardsChanged) {
            // Opened anew with no save between, the round is the one the command made, and its lists and
            // cards, written again from the boards opened, are those it left.
            EXPECT_TRUE(is == made && is != was) << made;
            WritePairingLists(CurrentRound), WriteBoardCards(CurrentRound);
            EXPECT_EQ(Snapshot(dataFolder), after);
        }
        // Each folder a kill or a refusal left is opened; of those a cut left, one of each set of own files.
        std::set<std::pair<Files, bool>> seen;
        for (const auto& [files, stop] : left) {
            const bool asBefore = Kept(files, false) == Kept(before, false);
            if (!seen.insert({stop == Stop::PowerCut ? Kept(files, true) : files, asBefore}).second) continue;
            const std::string held = Opened(files);
            const Files opened = Snapshot(dataFolder), own = Kept(opened, true);
            EXPECT_TRUE((held == was && asBefore && own == Kept(before, true)) || (held == is && own == Kept(after, true)))
                << held;
            for (const auto& [name, bytes] : opened) EXPECT_FALSE(name.ends_with(".tmp")) << name;
            // Nothing the command run whole took away is back, unless the state opened is the one before.
            const auto in = [](const Files& files, const std::string& name) {
                return std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
            };
            for (const auto& [name, bytes] : Kept(opened, false)) {
                EXPECT_FALSE(held != was && in(before, name) && !in(after, name))
                    << name << " came back, stop " << int(stop);
                EXPECT_FALSE(OfARoundNotHeld(name)) << name << " of a round not held";
            }
            // The reports, once opened, are those of the state that opens (but for the lists of a Swiss
            // round proposed, which no file holds, and where the command named a report it could not write).
            if (stop == Stop::Named) continue;
            const Files reports = Kept(opened, false);
            const Files& whole = held == was ? before : after;
            const int accepted = IsPairingDone ? CurrentRound : std::max(CurrentRound - 1, 0); // no list is of round 0
            for (const auto& [name, bytes] : Kept(whole, false)) {
                if (ListOfRound(name) > accepted) continue;
                const auto it = std::find_if(reports.begin(), reports.end(), [&](const auto& f) { return f.first == name; });
                EXPECT_TRUE(it != reports.end() && it->second == bytes) << name << (held == was ? " before" : " after");
            }
            // The lists of a proposal are all gone, or all as a run whole left them.
            const auto proposed = [accepted](Files all) {
                return std::erase_if(all, [accepted](const auto& f) { return ListOfRound(f.first) <= accepted; }), all;
            };
            const Files lists = proposed(reports);
            EXPECT_TRUE(lists.empty() || lists == proposed(Kept(before, false)) ||
                        lists == proposed(Kept(after, false)));
        }
    }
    // The accepted current round of the Swiss changed in its window: Done after the Whites of boards 1 and 2
    // exchanged, Do AUTO, or OK after a re-pairing by hand (round 1: 1-2, 3-4, 5-6, 7-8, 9-10; a later round,
    // whose players met before, over its own boards); or the next round paired so by hand (1-2, ...).
    enum class Window { Done, Auto, Repair, ByHand };
    void ChangedInWindow(Window window) {
        const auto press = [this](const std::string& caption, WkObject* in) { Click(Find(caption, in)); };
        if (window >= Window::Repair) {
            std::vector<std::pair<int, int>> pairs = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
            for (int board = 1; window == Window::Repair && CurrentRound >= 2 && board <= 5; ++board) {
                int digit;
                DecodeGameCode(GameTable(board, CurrentRound), pairs[board - 1].first, pairs[board - 1].second, digit);
            }
            window == Window::Repair ? RepairShownRound() : StartManualPairing();
            for (auto [white, black] : pairs) {
                WkEditReplaceText(Find("white", ManualPairingWindow()), std::to_string(white).c_str(), 0, 0);
                WkEditReplaceText(Find("black", ManualPairingWindow()), std::to_string(black).c_str(), 0, 0);
                press(MessageText(MsgAddPair), ManualPairingWindow());
            }
            return press(MessageText(MsgOk), ManualPairingWindow());
        }
        ColorImprovementCommand();
        if (window == Window::Auto) return press("Do AUTO", ColorImprovementDialog());
        OnPickPlayerForExchange(nullptr, nullptr, reinterpret_cast<void*>(std::intptr_t(1))); // White of board 1
        OnPickPlayerForExchange(nullptr, nullptr, reinterpret_cast<void*>(std::intptr_t(3))); // White of board 2
        press("Exchange Players", ColorImprovementDialog());
        press("Done", ColorImprovementDialog());
    }
    // Boards 1 and 2 of round 1 due White, the rest due Black: Do AUTO exchanges the two.
    static void DueForAuto() {
        for (int id = 1; id <= PlayerCount; ++id) PairingStates[id].dueColor = 0;
        for (int board = 1; board <= 2; ++board) {
            int white, black, digit;
            DecodeGameCode(GameTable(board, 1), white, black, digit);
            PairingStates[white].dueColor = PairingStates[black].dueColor = 1;
        }
    }
    // The reports written on demand, of the round the tournament stands at (every rating in one group).
    static void OnDemandWritten() {
        GroupLimits limits;
        limits.groups[0] = {0, 3000};
        WriteFideRatingList(PlayerCount), WriteFideCrossTable(PlayerCount, 1), WriteNationalRatingReport();
        WriteTournamentStatistics(PlayerCount), WriteRatingGroupStandings(limits), WriteDateGroupStandings(limits);
    }
    static constexpr const char* OnDemand[] = {"fideelo.txt", "fidecros.txt", "fidecard.txt", "cup.elo",
                                               "tourstat.txt", "rankgrp.txt",  "rankdagr.txt"};
    int syncs = -1; // of the own files and the folder by the command run whole, where checked
    bool boardsChanged = false; // the command changes the boards of the accepted current round
    bool byeGiven = false;      // the command gives a BYE by hand, which an open must give back
    // The round of a pairing list ("pairs<round>.txt", ".html", ".man", "pairing<round>.txt") or of a
    // score-group dump ("scgr<round>-<pass>.txt"), else 0.
    static int ListOfRound(const std::string& name) {
        for (const char* prefix : {"pairing", "pairs", "scgr"})
            if (name.starts_with(prefix) && name.size() > std::strlen(prefix) + 1 &&
                std::isdigit(static_cast<unsigned char>(name[std::strlen(prefix)])))
                return std::atoi(name.c_str() + std::strlen(prefix));
        return 0;
    }
    // Whether the report is a list of a round past the one opened (but for a proposal of the next), or a
    // result list of a round whose results it does not hold closed.
    static bool OfARoundNotHeld(const std::string& name) {
        int round = 0;
        return ListOfRound(name) > CurrentRound + (IsPairingDone ? 0 : 1) ||
               (std::sscanf(name.c_str(), "result%d.", &round) == 1 && round > ClosedRounds());
    }
    // The tournament's own files of a folder ("cup.qon", "cup.rnd", the snapshots "cup<n>.rnd", the record of
    // a change, the marker of reports owed and the temporary files of these), or every other file but temporary
    // ones and the colour log, a trace of Do AUTO that no open writes (the reports, and the round files aside,
    // which the open reads only as the tournament file says).
    static Files Kept(const Files& files, bool own) {
        const auto endsWith = [](const std::string& name, const std::string& end) {
            return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
        };
        Files kept;
        for (const auto& file : files) {
            const bool temporary = endsWith(file.first, ".tmp");
            const std::string name = temporary ? file.first.substr(0, file.first.size() - 4) : file.first;
            const bool tournament = name == "cup.qon" || name == "cup.journal" || name == "cup.owed" ||
                                    (name.rfind("cup", 0) == 0 && endsWith(name, ".rnd") &&
                                     std::all_of(name.begin() + 3, name.end() - 4, [](char c) { return c >= '0' && c <= '9'; }));
            if (own ? tournament : !tournament && !temporary && !name.starts_with("colorlog")) kept.push_back(file);
        }
        return kept;
    }
};

// The three commands, each in a Swiss (FIDE Dubov) and in a round robin (a round robin's round is
// accepted as it is paired); and in a Swiss the save of a late entry, made by its add or, with the add's
// save refused, by File > Save: it writes the tournament file with one player more and the round-state
// file with one row more.
// And in a Swiss: the colours of the last board of a proposal exchanged, or two of its Whites in the colour
// window; round 2 paired by hand; round 2, its results closed, deleted as the last round and with Delete all
// rounds (down to round 0); round 1, its results closed, deleted as the last round (down to round 0); a game of
// round 1, its results closed, edited in the cross table; the tie-breaks changed in the settings with round
// 1 closed, and with round 2 waiting for its results, and the name and points with round 1 proposed; round 2,
// its results closed, re-paired (Yes: its results go); the boards of the round accepted changed in place: the
// colour window's Done after an exchange, its Do AUTO, a re-pairing; a BYE "1F" given by hand to player 3 with
// round 1 closed.
enum class Command { CloseRegistration, Accept, CloseResults, PairNextRound, LateEntry, SaveAfterLateEntry,
                     SwapColours, ColoursOfProposal, PairByHand, DeleteLastRound, DeleteRoundOne,
                     DeleteAllRounds, EditGame, TieBreaks, TieBreaksWhileRoundWaits, RenamedWhileProposed,
                     RepairClosedRound, AssignBye, ColoursDone, ColoursAuto, Repair };

class StoppedCommandTest : public OneStepTest {
  protected:
    void Stopped(Command command, const char* system = nullptr) {
        Registered(system);
        const bool swiss = !IsRoundRobin();
        if (command == Command::CloseRegistration)
            return OpensAsBeforeOrAfter([this] { CloseAnswers(); }, [this] { Click(PlayersPage.closeRegistrationButton); });
        CloseRegistrationClicked();
        if (command == Command::SwapColours)
            return OpensAsBeforeOrAfter([this] { Answer(MsgSwapColoursQuestion, 1); },
                                        [] { SwapPairingColours(PairingPage.pairingList, 4); });
        if (command == Command::ColoursOfProposal)
            return OpensAsBeforeOrAfter([] {}, [this] { ChangedInWindow(Window::Done); });
        if (command == Command::RenamedWhileProposed)
            return OpensAsBeforeOrAfter([] {}, [this] {
                TournamentSettingsCommand();
                WkEditReplaceText(SettingsDialog.name, "Renamed Cup", 0, 0);
                WkEditReplaceText(SettingsDialog.scoreSystem, "0 - 1 - 3", 0, 0);
                Click(SettingsDialog.okButton);
            });
        if (!swiss) {
            Keyed();
            CloseResults();
        }
        const std::function<void()> accept = [swiss] { swiss ? (void)AcceptPairing() : PairRoundCommand(); };
        if (command == Command::Accept) return OpensAsBeforeOrAfter([] {}, accept);
        accept();
        Flush();
        ASSERT_TRUE(IsPairingDone == 1 && CurrentRound == (swiss ? 1 : 2));
        if (command >= Command::ColoursDone) return BoardsChanged(command);
        // The results keyed after the last save (a folder mixing a late entry's two files would show him beside
        // the games of before).
        Keyed();
        if (command == Command::CloseResults) return OpensAsBeforeOrAfter([] {}, [this] { CloseResults(); });
        const bool lateEntry = command == Command::LateEntry || command == Command::SaveAfterLateEntry;
        if (!lateEntry) CloseResults();
        if (command == Command::EditGame)
            return OpensAsBeforeOrAfter([this] { Answer(MsgChangePlayerGamesQuestion, 1); },
                                        [this] { GameEdited(); });
        if (command == Command::TieBreaks) return OpensAsBeforeOrAfter([] {}, [this] { TieBreaksChanged(); });
        if (command == Command::AssignBye) {
            byeGiven = true;
            WkFormSetPage(MainWindow.notebook, 0);
            return OpensAsBeforeOrAfter([] {}, [this] {
                WkListSelectItem(PlayersPage.playerList, 2);
                WkMenuActivateItem(WkMenuRecord(PlayersPage.playerListMenu)->items[1]);
                WkEditReplaceText(ByeDialog.result, "1F", 0, 0);
                Click(ByeDialog.okButton);
            });
        }
        if (command == Command::TieBreaksWhileRoundWaits) {
            PairRoundCommand();
            accept();
            Flush();
            return OpensAsBeforeOrAfter([] {}, [this] { TieBreaksChanged(); });
        }
        if (command == Command::PairNextRound) return OpensAsBeforeOrAfter([] {}, [] { PairRoundCommand(); });
        if (command == Command::PairByHand)
            return OpensAsBeforeOrAfter([] {}, [this] { ChangedInWindow(Window::ByHand); });
        if (command == Command::DeleteLastRound || command == Command::DeleteRoundOne ||
            command == Command::DeleteAllRounds || command == Command::RepairClosedRound) {
            // Round 2 closed, deleted down to round 1, or every round deleted down to round 0, or re-paired.
            if (command != Command::DeleteRoundOne) {
                PairRoundCommand();
                accept();
                Keyed();
                CloseResults();
                Flush();
            }
            OnDemandWritten(); // they go with the round, or the results, they show
            if (command == Command::RepairClosedRound) {
                boardsChanged = true;
                return OpensAsBeforeOrAfter([this] { AnswerText(RepairTakesAwayQuestion("5 results", 2), 1); },
                                            [this] { ChangedInWindow(Window::Repair); });
            }
            const bool all = command == Command::DeleteAllRounds;
            return OpensAsBeforeOrAfter(
                [this, all] {
                    if (all) Answer(MsgDeleteAllRoundsQuestion, 1), Answer(MsgAreYouSure, 1);
                    else Answer(MsgDeleteLastRoundQuestion, 1);
                },
                [all] { TournamentMenuCommand(all ? 2 : 3); });
        }
        WkFormSetPage(MainWindow.notebook, 0); // the form is typed in where it is seen
        const auto lateEntryAnswer = [this] { Answer(MsgAddLateEntryQuestion, 1); };
        if (command == Command::LateEntry) return OpensAsBeforeOrAfter(lateEntryAnswer, [this] { TypedIn(10); });
        // A non-empty folder in the place of the temporary file refuses the add's save.
        fs::create_directories(dataFolder + "cup.qon.tmp/in the way");
        lateEntryAnswer();
        AnswerText(MessageText(MsgCannotWriteTournamentFile) + "\n" + dataFolder + "cup.qon.tmp: File exists\nThe "
                   "tournament's files are as they were: the window holds what they do not.\nMake room, or take away "
                   "what stands in the way, then save with File > Save (or \"Save first\" at Exit).", 0);
        TypedIn(10);
        Flush();
        fs::remove_all(dataFolder + "cup.qon.tmp");
        ASSERT_TRUE(PlayerCount == 11 && TournamentSaved == 0);
        OpensAsBeforeOrAfter([] {}, [] { SaveTournamentCommand(); });
    }
    // Round 1, accepted, changed in its window.
    void BoardsChanged(Command command) {
        boardsChanged = true;
        const Window window = Window(int(command) - int(Command::ColoursDone)); // in the same order
        if (window == Window::Auto) DueForAuto();
        OpensAsBeforeOrAfter([] {}, [this, window] { ChangedInWindow(window); });
    }
};

TEST_F(StoppedCommandTest, CloseRegistrationOfASwiss) { syncs = 6, Stopped(Command::CloseRegistration); }
TEST_F(StoppedCommandTest, CloseRegistrationOfARoundRobin) { Stopped(Command::CloseRegistration, RoundRobin); }
TEST_F(StoppedCommandTest, AcceptInASwiss) { syncs = 5, Stopped(Command::Accept); }
TEST_F(StoppedCommandTest, PairAndAcceptInARoundRobin) { Stopped(Command::Accept, RoundRobin); }
TEST_F(StoppedCommandTest, CloseResultsInASwiss) { syncs = 6, Stopped(Command::CloseResults); }
TEST_F(StoppedCommandTest, CloseResultsInARoundRobin) { Stopped(Command::CloseResults, RoundRobin); }
TEST_F(StoppedCommandTest, PairNextRoundInASwiss) { syncs = 2, Stopped(Command::PairNextRound); }
TEST_F(StoppedCommandTest, LateEntryInASwiss) { Stopped(Command::LateEntry); }
TEST_F(StoppedCommandTest, SaveAfterALateEntryInASwiss) { Stopped(Command::SaveAfterLateEntry); }
TEST_F(StoppedCommandTest, ColoursExchangedAndDone) { syncs = 5, Stopped(Command::ColoursDone); }
TEST_F(StoppedCommandTest, ColoursImprovedByDoAuto) { syncs = 5, Stopped(Command::ColoursAuto); }
TEST_F(StoppedCommandTest, RoundRepairedByHand) { syncs = 5, Stopped(Command::Repair); }
TEST_F(StoppedCommandTest, ColoursOfAProposedBoardExchanged) { syncs = 2, Stopped(Command::SwapColours); }
TEST_F(StoppedCommandTest, ColoursOfAProposalImproved) { syncs = 2, Stopped(Command::ColoursOfProposal); }
TEST_F(StoppedCommandTest, NextRoundPairedByHand) { syncs = 2, Stopped(Command::PairByHand); }
TEST_F(StoppedCommandTest, LastRoundDeleted) { Stopped(Command::DeleteLastRound); }
TEST_F(StoppedCommandTest, RoundOneDeletedAsTheLast) { Stopped(Command::DeleteRoundOne); }
TEST_F(StoppedCommandTest, AllRoundsDeleted) { Stopped(Command::DeleteAllRounds); }
TEST_F(StoppedCommandTest, GameEditedInTheCrossTable) { syncs = 5, Stopped(Command::EditGame); }
TEST_F(StoppedCommandTest, TieBreaksChangedInTheSettings) { syncs = 6, Stopped(Command::TieBreaks); }
TEST_F(StoppedCommandTest, TieBreaksChangedWhileARoundWaits) { syncs = 6, Stopped(Command::TieBreaksWhileRoundWaits); }
TEST_F(StoppedCommandTest, RenamedAndRescoredWhileRoundOneIsProposed) { syncs = 6, Stopped(Command::RenamedWhileProposed); }
TEST_F(StoppedCommandTest, ClosedRoundRepairedOverItsResults) { syncs = 5, Stopped(Command::RepairClosedRound); }
TEST_F(StoppedCommandTest, ByeAssignedByHand) { syncs = 6, Stopped(Command::AssignBye); }

// Settings that change what the standings show (Buchholz cut 1 off, Sonneborn-Berger on), accepted with the
// registration closed, have those of round 1 written at once, with round 1 closed, round 2 proposed or round 2
// waiting for its results, the tournament saved first with the marker of reports owed; so has a game of round 1
// edited while round 2 waits, the standings still those of round 1. With the registration open nothing is
// written. A save refused puts the settings back, the dialog open; standings not written are named, and the
// marker stays.
TEST_F(OneStepTest, TheStandingsFollowTheirSettingsChanged) {
    enum Stage { Open, Closed, Proposed, Accepted, EditedWhileAccepted, Refused, Unwritten };
    for (const Stage stage : {Open, Closed, Proposed, Accepted, EditedWhileAccepted, Refused, Unwritten}) {
        SCOPED_TRACE(stage);
        Registered();
        if (stage != Open) CloseRegistrationClicked(), RoundClosed();
        if (stage == Proposed || stage == Accepted || stage == EditedWhileAccepted) PairRoundCommand();
        if (stage == Accepted || stage == EditedWhileAccepted) Accept();
        const Files folder = Snapshot(dataFolder);
        const std::string before = ReadFileBytes(dataFolder + "tblscore.txt");
        const std::string way = dataFolder + (stage == Refused ? "cup.rnd.tmp" : "tblscore.txt.tmp");
        if (stage >= Refused) fs::create_directories(way + (stage == Refused ? "/in the way" : ""));
        if (stage == Refused)
            AnswerText("The round file cannot be written.\n" + way + ": File exists\nThe tournament's files and its "
                       "settings are as they were.\nMake room, or take away what stands in the way, then OK again.", 0);
        if (stage == Unwritten) AnswerText(MessageText(MsgCannotCreateFile) + "\n" + way + ": File exists" + ReportsNotWrittenWayOn, 0);
        if (stage == EditedWhileAccepted) Answer(MsgChangePlayerGamesQuestion, 1), GameEdited();
        else TieBreaksChanged();
        Flush();
        const bool written = stage >= Closed && stage <= Accepted;
        EXPECT_EQ(SettingsDialog.window != nullptr, stage == Refused);
        EXPECT_EQ(Settings.TieBreakOrder[0], stage == Refused || stage == EditedWhileAccepted ? 1 : 2);
        EXPECT_EQ(fs::exists(dataFolder + "cup.owed"), stage == Unwritten);
        const std::string standings = ReadFileBytes(dataFolder + "tblscore.txt");
        EXPECT_EQ(standings.find("at round 1\r\n\r\nPos score ID  NAME                    | Rat  Prat Nat |   BucT     S-B  \r\n") !=
                      std::string::npos, written) << standings;
        if (stage == EditedWhileAccepted) {
            // The draw edited counts, the round waiting for its results does not.
            EXPECT_NE(standings.find("Position at round 1\r\n"), std::string::npos) << standings;
            EXPECT_NE(standings, before);
        }
        EXPECT_TRUE(written || stage >= EditedWhileAccepted || Snapshot(dataFolder) == folder);
        if (SettingsDialog.window) Click(SettingsDialog.closeButton);
        TearDown();
        SetUp();
    }
}

// Round 2, its results closed, re-paired with Yes over its own boards: the round waits for its results and no
// report shows those taken away: its result lists are gone, the standings, cross table, player cards, rating
// changes and ranking by category are byte for byte those round 1's close wrote, and the web index lists round 2
// with no results. The players' cells of round 2 hold no game: a recomputation through it counts round 1 only.
// Its save refused first (a folder at the round file's temporary name), the round stands closed with its
// results and cells, no file changed, and the window stays open. The reports written on demand go too.
TEST_F(OneStepTest, ARepairedClosedRoundLeavesNoReportOfItsResults) {
    Registered();
    CloseRegistrationClicked();
    const Files roundOne = RoundClosed();
    PairRoundCommand();
    RoundClosed();
    OnDemandWritten();
    const Files roundTwo = Snapshot(dataFolder);
    ASSERT_TRUE(fs::exists(dataFolder + "result2.txt") && CurrentRound == 2 && IsGetResultDone == 1);
    const std::string held = Held();
    fs::create_directories(dataFolder + "cup.rnd.tmp/in the way");
    AnswerText(RepairTakesAwayQuestion("5 results", 2), 1);
    AnswerText(MessageText(MsgCannotWriteRoundFile) + "\n" + dataFolder +
                   "cup.rnd.tmp: File exists\nThe tournament's files are as they were.", 0);
    ChangedInWindow(Window::Repair);
    Flush();
    EXPECT_TRUE(script.empty() && Held() == held && IsGetResultDone == 1);
    ASSERT_NE(ManualPairingWindow(), nullptr);
    Answer(MsgCloseWithoutSaving, 1);
    Click(Find(MessageText(MsgClose), ManualPairingWindow()));
    fs::remove_all(dataFolder + "cup.rnd.tmp");
    EXPECT_EQ(Snapshot(dataFolder), roundTwo);
    AnswerText(RepairTakesAwayQuestion("5 results", 2), 1);
    ChangedInWindow(Window::Repair);
    Flush();
    EXPECT_TRUE(script.empty() && CurrentStage() == TournamentStage::RoundAccepted && CurrentRound == 2);
    const Files repaired = Snapshot(dataFolder);
    std::map<std::string, std::string> one(roundOne.begin(), roundOne.end()), now(repaired.begin(), repaired.end());
    for (const char* name : {"tblscore.txt", "tblscore.html", "crosstbl.txt", "crosstbl.html", "playercard.html",
                             "playercd.txt", "elovar.txt", "rankcat.txt", "result1.txt"})
        EXPECT_EQ(now[name], one[name]) << name;
    EXPECT_NE(now["tblscore.txt"].find("Position at round 1\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(dataFolder + "result2.txt") || fs::exists(dataFolder + "result2.html"));
    for (const char* name : OnDemand) EXPECT_FALSE(fs::exists(dataFolder + name)) << name;
    EXPECT_TRUE(now["index.html"].find("pairs2.html") != std::string::npos &&
                now["index.html"].find("result2.html") == std::string::npos);
    ComputeScores(CurrentRound, PlayerCount, false);
    float total = 0;
    for (int id = 1; id <= PlayerCount; ++id) total += ScoreRecord(id).score;
    EXPECT_EQ(total, 5.0f);
}

// A record of the previous build ("then" and what it names) or the marker of reports owed (whatever it holds)
// only says that reports are owed: beside a round accepted (the first, the first re-paired over its results
// closed, whose standings are those of no round, or one after a round closed, whose standings are those of its
// close), rounds closed, every round deleted (round 0) or the registration reopened, with a report of that
// state left stale, the open leaves every byte as a clean open of that state does, and puts each file in
// place once.
TEST_F(OneStepTest, ReportsOwedAreThoseOfTheStateOpened) {
    Registered();
    CloseRegistrationClicked();
    Accept();
    const Files accepted = Snapshot(dataFolder);
    Keyed();
    CloseResults();
    const Files closed = Snapshot(dataFolder);
    AnswerText(RepairTakesAwayQuestion("5 results", 1), 1);
    ChangedInWindow(Window::Repair);
    Flush();
    const Files repaired = Snapshot(dataFolder);
    ASSERT_TRUE(script.empty() && IsPairingDone == 1 && fs::exists(dataFolder + "tblscore.txt"));
    Opened(closed);
    PairRoundCommand();
    Accept();
    const Files acceptedAfterClosed = Snapshot(dataFolder);
    Answer(MsgDeleteAllRoundsQuestion, 1);
    Answer(MsgAreYouSure, 1);
    TournamentMenuCommand(2);
    Flush();
    const Files deleted = Snapshot(dataFolder);
    ASSERT_TRUE(script.empty() && ClosedRegistration == 1 && CurrentRound == 0);
    Opened(closed); // the rounds closed again, for the reopen
    Answer(MsgDeleteAllRoundsQuestion, 1);
    Answer(MsgAreYouSure, 1);
    AnswerText("The rounds played are kept in the round file \"cup-reopened.rnd\";\n", 0);
    TournamentMenuCommand(4);
    Flush();
    const Files reopened = Snapshot(dataFolder);
    ASSERT_TRUE(script.empty() && ClosedRegistration == 0);
    // No list, card or preview of the rounds taken back stays.
    for (const char* gone : {"pairs1.txt", "pairs1.html", "pairs1.man", "result1.txt", "result1.html", "boardcrd.txt",
                             "eloprev.txt"}) {
        const auto named = [gone](const auto& f) { return f.first == gone; };
        EXPECT_TRUE(std::any_of(closed.begin(), closed.end(), named) &&
                    std::none_of(reopened.begin(), reopened.end(), named)) << gone;
    }
    const auto then = [](const std::string& names) { // a whole record of no step but its "then"
        const std::string lines = "then\t" + names + "\r\n";
        char sum[17];
        std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(JournalChecksum(lines)));
        return lines + "whole\t0\t" + sum + "\r\n";
    };
    // Each state, a report of it that only reports owed write, and a state it is not in.
    const std::tuple<const Files&, const char*, const char*> states[] = {
        {accepted, "boardcrd.txt", "closed 1"}, {repaired, "tblscore.txt", "closed 1"},
        {acceptedAfterClosed, "tblscore.txt", "deleted"},
        {closed, "result1.txt", "reopened"}, {deleted, "tblscore.txt", "closed 1"},
        {reopened, "crosstbl.html", "accepted"}, {reopened, "result1.txt", "closed 1"}};
    for (const auto& [state, stale, other] : states) {
        for (const auto& [name, bytes] :
             {std::pair<const char*, std::string>{"cup.journal", then(other)}, {"cup.owed", other}}) {
            Files planted = state;
            for (auto& [file, was] : planted)
                if (file == stale) was = "stale\r\n";
            // A report the state has none of is left over from a round gone.
            if (planted == state) planted.emplace_back(stale, "stale\r\n");
            planted.emplace_back(name, bytes);
            std::map<std::string, int> placed; // how often each file was put in place
            for (const power_cut::Event& step : power_cut::Recorded([&] { Opened(planted); }))
                if (step.kind == HostFileEvent::Rename) ++placed[step.to.substr(dataFolder.size())];
            EXPECT_TRUE(Snapshot(dataFolder) == state) << name << ": " << bytes << ", " << stale;
            for (const auto& [file, times] : placed)
                EXPECT_EQ(times, 1) << file << " after " << name << ", " << stale;
            EXPECT_EQ(placed[stale], int(std::count_if(state.begin(), state.end(),
                                                      [&](const auto& f) { return f.first == stale; })))
                << name << ", " << stale;
        }
    }
}

// The lists of a proposal that no file holds and the score-group dumps of each of the engines' passes go with
// it, and so do the result lists, the board cards (text and RTF) and the rating preview of a round gone: at an
// open owing reports (those of the round after the current one) and at Delete the last round (those of the
// round deleted, its results closed). A list that cannot be taken away (a folder in its place) is named in the
// alert as a file of a round gone still in the folder, and leaves the marker of reports owed for the next open.
TEST_F(OneStepTest, TheReportsOfARoundGoneGoOrAreNamed) {
    Registered();
    CloseRegistrationClicked();
    const Files closed = RoundClosed();
    const auto names = [](int round) {
        std::vector<std::string> all;
        for (const char* pattern : {"pairs%d.txt", "pairs%d.html", "pairing%d.txt", "pairs%d.man", "scgr%d-0.txt",
                                    "scgr%d-1.txt", "scgr%d-2.txt", "result%d.txt", "result%d.html"}) {
            char name[32];
            std::snprintf(name, sizeof name, pattern, round);
            all.push_back(name);
        }
        for (const char* name : {"boardcrd.txt", "boardcrd.rtf", "eloprev.txt"}) all.push_back(name);
        return all;
    };
    // What each holds: the cards and the preview name their round as their writers do.
    const auto bytes = [](const std::string& name, int round) {
        const std::string r = std::to_string(round);
        if (name == "boardcrd.txt") return "\r\n Table 1,  Round: " + r + ", Tournament: Club Cup\r\n";
        if (name == "boardcrd.rtf") return "{\\rtf1 \\pard {\\cf1{\\fs20\\f1  Table 1,   Round = " + r + ", Tournament:";
        if (name == "eloprev.txt") return "Club Cup - Pisa, \r\n\r\nElo preview at round: " + r + "\r\n";
        return std::string("proposed\r\n");
    };
    for (const bool open : {true, false}) {
        const std::vector<std::string> gone = names(open ? 2 : 1);
        // None blocked, then each list in turn (a folder at the cards' name holds no round to take away).
        for (int blocked = -1; blocked < int(gone.size()) - 3; ++blocked) {
            SCOPED_TRACE(std::string(open ? "open" : "delete") + (blocked < 0 ? "" : ", " + gone[blocked]));
            Files planted = closed;
            for (const std::string& name : gone) {
                std::erase_if(planted, [&](const auto& file) { return file.first == name; });
                planted.emplace_back(name, bytes(name, open ? 2 : 1));
            }
            if (open) planted.emplace_back("cup.owed", ""), ToOpen(planted);
            else Opened(planted), Answer(MsgDeleteLastRoundQuestion, 1);
            const std::string inTheWay = blocked < 0 ? "" : dataFolder + gone[blocked];
            if (blocked >= 0) {
                fs::remove(inTheWay), fs::create_directories(inTheWay + "/in the way");
                AnswerText("These files show a round the tournament no longer holds, and are still in its folder:\n" +
                               inTheWay + ": Directory not empty\nDo not hand them out. Take each away by hand (a "
                               "folder with all it holds) before the next step.", 0);
            }
            open ? OpenTournamentCommand() : TournamentMenuCommand(3);
            Flush();
            EXPECT_TRUE(script.empty() && CurrentRound == (open ? 1 : 0));
            for (int i = 0; i < int(gone.size()); ++i) EXPECT_EQ(fs::exists(dataFolder + gone[i]), i == blocked) << gone[i];
            EXPECT_EQ(fs::exists(dataFolder + "cup.owed"), blocked >= 0);
            if (blocked >= 0) fs::remove_all(inTheWay);
        }
    }
}

// A tournament saved at each of its stages, opened by a fresh program: the folder stays byte for byte as
// the saving program left it.
TEST_F(OneStepTest, AnOpenWritesNothing) {
    std::vector<std::pair<Files, int>> stages; // the folder and the round it opens at
    Registered(RoundRobin);
    CloseRegistrationClicked();
    // The rounds put in place leave no row chosen for Delete player to take.
    EXPECT_EQ(WkListRecord(PlayersPage.playerList)->current, -1);
    stages.emplace_back(Snapshot(dataFolder), 1);
    TearDown();
    SetUp();
    Registered();
    CloseRegistrationClicked();
    ASSERT_TRUE(SaveTournament());
    stages.emplace_back(Snapshot(dataFolder), 0); // round 1 proposed
    Accept();
    stages.emplace_back(Snapshot(dataFolder), 1);
    Keyed();
    ASSERT_TRUE(SaveTournament());
    stages.emplace_back(Snapshot(dataFolder), 1);
    for (int round = 1; round <= 3; ++round) {
        if (round > 1) {
            PairRoundCommand();
            Accept();
            Keyed();
        }
        CloseResults();
        if (round == 1) stages.emplace_back(Snapshot(dataFolder), 1);
    }
    stages.emplace_back(Snapshot(dataFolder), 3); // finished
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        Opened(stages[stage].first);
        EXPECT_EQ(Snapshot(dataFolder), stages[stage].first) << stage;
        EXPECT_EQ(CurrentRound, stages[stage].second) << stage;
    }
}

// The close of the registration and Accept on a disk that takes none of their files: round 1 is proposed,
// then accepted and saved, and one alert at each names every file not written, in name order; the old
// files stay. A round that cannot be saved is not accepted, and no file shows it.
TEST_F(OneStepTest, TheCloseAndAcceptNameEveryFileNotWritten) {
    Registered();
    const char* const lists[] = {"pairing1.txt", "pairs1.html", "pairs1.man", "pairs1.txt"};
    std::string unwritten = "The file cannot be created.";
    for (const char* name : lists) {
        fs::create_directory(dataFolder + name + ".tmp");
        unwritten += "\n" + dataFolder + name + ".tmp: File exists";
    }
    unwritten += ReportsNotWrittenWayOn;
    CloseAnswers();
    AnswerText(unwritten, 0);
    Click(PlayersPage.closeRegistrationButton);
    Flush();
    EXPECT_TRUE(CurrentRound == 1 && CurrentStage() == TournamentStage::RoundProposed);
    for (const char* name : lists) {
        EXPECT_FALSE(fs::exists(dataFolder + name)) << name;
        fs::remove(dataFolder + name + ".tmp");
    }
    std::string alert = MessageText(MsgCannotCreateFile);
    for (const char* name : {"boardcrd.txt", "eloprev.txt", "index.html"}) {
        std::ofstream(dataFolder + name, std::ios::binary) << "the last one\r\n";
        fs::create_directory(dataFolder + name + ".tmp");
        alert += "\n" + dataFolder + name + ".tmp: File exists";
    }
    alert += ReportsNotWrittenWayOn;
    fs::create_directory(dataFolder + "cup.rnd.tmp");
    AnswerText(MessageText(MsgCannotWriteRoundFile) + "\n" + dataFolder +
                   "cup.rnd.tmp: File exists\nThe tournament's files are as they were.", 0);
    EXPECT_FALSE(AcceptPairing());
    Flush();
    EXPECT_TRUE(IsPairingDone == 0 && CurrentStage() == TournamentStage::RoundProposed);
    fs::remove(dataFolder + "cup.rnd.tmp");
    AnswerText(alert, 0);
    ASSERT_TRUE(AcceptPairing());
    Flush();
    EXPECT_EQ(IsPairingDone, 1);
    for (const char* name : {"boardcrd.txt", "eloprev.txt", "index.html"})
        EXPECT_EQ(ReadFileBytes(dataFolder + name), "the last one\r\n") << name;
}

// The boards of a round accepted, changed in the colour window or re-paired, or a player's game of it
// edited in the cross table, on a disk that takes no round file: the box says so, the round and the
// players' cells are as they stood, no file changed, and the window stays open with its work.
TEST_F(OneStepTest, AChangedRoundThatCannotBeSavedIsPutBack) {
    Registered();
    CloseRegistrationClicked();
    Accept();
    DueForAuto();
    fs::create_directories(dataFolder + "cup.rnd.tmp/in the way"); // a folder that is not empty stays
    const std::string held = Held();
    const Files files = Snapshot(dataFolder);
    for (int row = 0; row <= 3; ++row) { // Done, Do AUTO, a re-pairing, then the game edited
        SCOPED_TRACE(row);
        const bool edited = row == 3;
        const Window window = Window(std::min(row, 2));
        if (edited) Answer(MsgChangePlayerGamesQuestion, 1);
        AnswerText(MessageText(MsgCannotWriteRoundFile) + "\n" + dataFolder +
                       "cup.rnd.tmp: File exists\nThe tournament's files are as they were.", 0);
        edited ? GameEdited() : ChangedInWindow(window);
        Flush();
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(Held(), held);
        EXPECT_EQ(Snapshot(dataFolder), files);
        if (edited) {
            ASSERT_NE(GameDialog.window, nullptr);
            EXPECT_EQ(std::string(WkEditGetText(GameDialog.points)), "\xBD"); // what was typed
            Click(GameDialog.closeButton);
            continue;
        }
        WkObject* open = window == Window::Repair ? ManualPairingWindow() : ColorImprovementDialog();
        ASSERT_NE(open, nullptr);
        Answer(MsgCloseWithoutSaving, 1);
        Click(Find(window == Window::Repair ? MessageText(MsgClose) : "Close", open));
        Flush();
    }
    fs::remove_all(dataFolder + "cup.rnd.tmp");
}

// A proposal whose boards the colour window's Done changed, its marker of reports owed refused, or that a
// re-pairing by hand (which accepts it) changed, its save refused at the marker or at the round file: the box
// says the files are as they were, the round is proposed again with its boards, and the window stays open.
TEST_F(OneStepTest, AChangedProposalThatCannotBeSavedStaysProposed) {
    Registered();
    CloseRegistrationClicked();
    Flush();
    const std::string held = Held();
    const std::string marker = dataFolder + "cup.owed", roundFile = dataFolder + "cup.rnd.tmp";
    const std::string markerRefused = "The marker of reports owed cannot be written.\n" + marker +
                                      ": is not a regular file\nIt is no marker this program made: take it away, "
                                      "then give the command again.\nThe tournament's files are as they were.";
    const struct {
        Window window;
        const std::string& inTheWay;
        std::string told;
    } cases[] = {
        {Window::Done, marker, markerRefused},
        {Window::Repair, marker, markerRefused},
        {Window::Repair, roundFile,
         MessageText(MsgCannotWriteRoundFile) + "\n" + roundFile + ": File exists\nThe tournament's files are as they were."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inTheWay);
        fs::create_directories(c.inTheWay + "/in the way");
        const Files files = Snapshot(dataFolder);
        AnswerText(c.told, 0);
        ChangedInWindow(c.window);
        Flush();
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(Held(), held);
        EXPECT_EQ(CurrentStage(), TournamentStage::RoundProposed);
        EXPECT_EQ(Snapshot(dataFolder), files);
        WkObject* open = c.window == Window::Repair ? ManualPairingWindow() : ColorImprovementDialog();
        ASSERT_NE(open, nullptr);
        Answer(MsgCloseWithoutSaving, 1);
        Click(Find(c.window == Window::Repair ? MessageText(MsgClose) : "Close", open));
        Flush();
        fs::remove_all(c.inTheWay);
    }
}

// A save that changes one file (the registration open; an autosave of a result, the tournament file
// unchanged) is a change like any other: the file synced before it is put in place, the folder after, and
// nothing else of the tournament's touched. Refused first (a folder in the way), it says that the window
// holds what the files do not, and how to go on.
TEST_F(OneStepTest, ASaveOfOneFileIsSyncedWithItsFolder) {
    Registered();
    const struct {
        const char* what;
        std::function<void()> before;
        bool (*save)();
        const char *file, *told;
    } cases[] = {
        {"a player added", [this] { TypedIn(10); }, SaveTournament, "cup.qon",
         "The tournament file cannot be written."},
        {"a result keyed",
         [this] {
             CloseRegistrationClicked();
             Accept();
             Keyed();
         },
         AutosaveTournament, "cup.rnd", "The round file cannot be written."},
    };
    for (const auto& c : cases) {
        c.before();
        Flush();
        const std::string inTheWay = dataFolder + c.file + ".tmp";
        fs::create_directories(inTheWay + "/in the way");
        AnswerText(std::string(c.told) + "\n" + inTheWay + ": File exists\nThe tournament's files are as they were: "
                   "the window holds what they do not.\nMake room, or take away what stands in the way, then save "
                   "with File > Save (or \"Save first\" at Exit).", 0);
        EXPECT_FALSE(c.save()) << c.what;
        Flush();
        fs::remove_all(inTheWay);
        bool saved = false;
        const std::vector<power_cut::Event> steps = power_cut::Recorded([&] { saved = c.save(); });
        EXPECT_TRUE(saved) << c.what;
        std::set<std::string> placed;
        for (const power_cut::Event& step : steps)
            if (step.kind == HostFileEvent::Rename) placed.insert(step.to.substr(dataFolder.size()));
        EXPECT_EQ(placed, std::set<std::string>{c.file}) << c.what;
        EXPECT_EQ(power_cut::SyncFaults(dataFolder, steps, "cup"), std::vector<std::string>()) << c.what;
    }
}

// An acceptance whose round file cannot be put in place once its change stands (tried again at once, in vain)
// says that the change is finished at the next open; the reports written meanwhile take nothing of it away,
// and the next open finishes it.
TEST_F(OneStepTest, AnAcceptLeftStandingIsFinishedAtTheNextOpen) {
    Registered();
    CloseRegistrationClicked();
    static std::string refused;
    refused = dataFolder + "cup.rnd";
    const HostNames spelling = SetHostNames({[](const std::string& path) {
        return path == refused ? "/nonexistent-folder-of-a-failing-step" + path : path;
    }});
    AnswerText(MessageText(MsgCannotWriteRoundFile) + "\n" + refused +
                   ": No such file or directory\nThe change is finished when the tournament is opened next.",
               0);
    const bool accepted = AcceptPairing();
    Flush();
    SetHostNames(spelling);
    EXPECT_TRUE(accepted && script.empty());
    ASSERT_TRUE(fs::exists(dataFolder + "cup.journal"));
    Opened(Snapshot(dataFolder));
    EXPECT_TRUE(IsPairingDone == 1 && CurrentRound == 1);
    EXPECT_FALSE(fs::exists(dataFolder + "cup.journal") || fs::exists(dataFolder + "cup.rnd.tmp"));
}

// An acceptance whose change fails before it stands names what failed, the marker of reports owed, the record of
// the change, the folder's sync or the round file, and is undone: the folder as it was, the round proposed.
TEST_F(OneStepTest, AnAcceptThatFailsNamesWhatFailed) {
    Registered();
    CloseRegistrationClicked();
    Flush();
    const Files before = Snapshot(dataFolder);
    static std::string refused;
    // The folder's own path is looked at first by the check that it is still the folder held: only its sync fails.
    static int folderLooks;
    const struct {
        const char* name; // in the data folder
        const char* told;
    } cases[] = {
        {"cup.owed.tmp", "The marker of reports owed cannot be written."},
        {"cup.journal", "The record of the change of the tournament's files cannot be written."},
        {"", "The tournament's folder cannot be synced to the disk."},
        {"cup.rnd.tmp", "The round file cannot be written."},
    };
    for (const auto& c : cases) {
        refused = dataFolder + c.name;
        folderLooks = 0;
        const HostNames spelling = SetHostNames({[](const std::string& path) {
            const bool failing = path == refused && (refused.back() != '/' || ++folderLooks > 1);
            return failing ? "/nonexistent-folder-of-a-failing-step" + path : path;
        }});
        AnswerText(std::string(c.told) + "\n" + refused +
                       ": No such file or directory\nThe tournament's files are as they were.",
                   0);
        EXPECT_FALSE(AcceptPairing()) << c.name;
        Flush();
        SetHostNames(spelling);
        EXPECT_TRUE(script.empty() && IsPairingDone == 0 && CurrentStage() == TournamentStage::RoundProposed) << c.name;
        EXPECT_EQ(Snapshot(dataFolder), before) << c.name;
    }
}

// Under a file-size limit a write fails as on a full disk: the program is not ended by the limit's signal, its box
// names the file, and the folder stays as it was. An open names in one alert exactly the reports whose new
// copy is not on disk: of those it writes (the standings and, with reports owed, the closed round's lists
// too), each planted stale, the ones longer than the limit; the shorter ones are written. The marker of
// reports owed stays until they are all written, and the open after room is made writes them as the close did.
// Run in a child of its own limit, the signal's default action restored before the program starts; what it saw
// is its exit code (1 the accept went wrong, 2 an open's boxes, 3 the marker, 4 the folder after an open).
TEST_F(OneStepTest, AFileSizeLimitFailsAWriteAsAFullDisk) {
    const pid_t child = fork();
    if (child == 0) {
        // Its output (the box's picture it cannot save among it) goes nowhere.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::signal(SIGXFSZ, SIG_DFL);
        Registered();
        CloseRegistrationClicked();
        Flush();
        const auto before = Snapshot(dataFolder);
        const rlimit limit{512, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string expected = MessageText(MsgCannotWriteRoundFile) + "\n" + dataFolder +
                                     "cup.rnd: File too large\nThe tournament's files are as they were.";
        AnswerText(expected, 0);
        const bool accepted = AcceptPairing();
        Flush();
        const bool told = !boxes.empty() && boxes.back().text == expected && script.empty();
        if (accepted || !told || Snapshot(dataFolder) != before) _exit(1);
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        const Files closed = RoundClosed();
        const rlimit kib{1024, RLIM_INFINITY};
        std::vector<std::string> written = {"crosstbl.txt", "elovar.txt", "rankcat.txt", "tblscore.txt"};
        std::vector<std::string> named = {"crosstbl.html", "index.html", "playercard.html", "playercd.txt",
                                          "tblscore.html"};
        const auto among = [](const std::vector<std::string>& names, const std::string& name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        const auto byName = [](const Files& files) {
            return std::map<std::string, std::string>(files.begin(), files.end());
        };
        for (const bool owed : {false, true}) {
            if (owed) {
                written.push_back("result1.txt");
                named.insert(named.begin() + 4, "result1.html"); // in name order
            }
            Files planted = closed, left = closed; // before the open under the limit, and after it
            for (auto& [name, bytes] : planted)
                if (among(written, name) || among(named, name)) bytes = "stale\r\n";
            for (auto& [name, bytes] : left)
                if (among(named, name)) bytes = "stale\r\n";
            if (owed) planted.emplace_back("cup.owed", ""), left.emplace_back("cup.owed", "");
            std::string alert = MessageText(MsgCannotCreateFile);
            for (const std::string& name : named) alert += "\n" + dataFolder + name + ": File too large";
            for (const bool limited : {true, false}) {
                ToOpen(limited ? planted : Snapshot(dataFolder));
                if (limited) AnswerText(alert + ReportsNotWrittenWayOn, 0);
                const std::size_t seen = boxes.size();
                setrlimit(RLIMIT_FSIZE, limited ? &kib : &none);
                OpenTournamentCommand();
                Flush();
                setrlimit(RLIMIT_FSIZE, &none);
                if (!script.empty() || boxes.size() != seen + limited ||
                    (limited && boxes.back().text != alert + ReportsNotWrittenWayOn))
                    _exit(2);
                if (fs::exists(dataFolder + "cup.owed") != (limited && owed)) _exit(3);
                if (byName(Snapshot(dataFolder)) != byName(limited ? left : closed)) _exit(4);
            }
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status)) : "exit " + std::to_string(WEXITSTATUS(status)));
}

// Something else under the name of the marker of reports owed (a link, a folder, a FIFO: none this program
// makes) is named as that marker with the way on, by the open and by a command that owes reports, which changes
// nothing; once it is taken away the command goes through and leaves no marker.
TEST_F(OneStepTest, SomethingElseAtTheMarkerIsNamedWithTheWayOn) {
    Registered();
    CloseRegistrationClicked();
    const Files closed = RoundClosed();
    const std::string marker = dataFolder + "cup.owed";
    const struct { const char* what; std::function<void()> plant; const char* is; } cases[] = {
        {"a link", [&] { fs::create_symlink("elsewhere", marker); }, "a link"},
        {"a folder", [&] { fs::create_directories(marker + "/inside"); }, "not a regular file"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(marker.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToOpen(closed);
        c.plant();
        AnswerText(std::string("The marker of reports owed \"cup.owed\" is ") + c.is +
                       ", no marker this program made:\n" + marker +
                       "\nNo round can be paired, accepted or closed, nor the registration closed or reopened, "
                       "until it is taken away.",
                   0);
        OpenTournamentCommand();
        Flush();
        EXPECT_TRUE(script.empty() && CurrentRound == 1);
        const Files opened = Snapshot(dataFolder);
        AnswerText("The marker of reports owed cannot be written.\n" + marker + ": is " + c.is +
                       "\nIt is no marker this program made: take it away, then give the command again.\nThe "
                       "tournament's files are as they were.",
                   0);
        PairRoundCommand();
        Flush();
        EXPECT_TRUE(script.empty() && CurrentRound == 1 && Snapshot(dataFolder) == opened);
        fs::remove_all(marker);
        PairRoundCommand();
        Flush();
        EXPECT_TRUE(CurrentRound == 2 && fs::exists(dataFolder + "pairs2.txt") && !fs::exists(marker));
    }
}

// A record of 2 GiB (sparse) is refused by an open from another folder, at once and in a memory that could not
// hold it, with the box of any record not obeyed.
// The one owner of the marker of reports owed: the notes of reports not
// written before it are not its command's; the marker goes once its reports
// are written, also when the command ends without saying so, and stays
// while one was not (named in one alert) or was named already.
TEST_F(OneStepTest, TheOwnerOfTheMarkerSettlesItOnce) {
    Registered();
    CloseRegistrationClicked();
    RoundClosed();
    const std::string marker = dataFolder + "cup.owed", report = dataFolder + "tblscore.txt";
    const struct {
        const char* what;
        std::function<void(OwedReports&)> command;
        bool stays, alerted;
    } cases[] = {
        {"ends without settling", [](OwedReports&) {}, false, false},
        {"written", [](OwedReports& reports) { reports.written(); }, false, false},
        {"written twice", [](OwedReports& reports) { reports.written(), reports.written(); }, false, false},
        {"named already", [](OwedReports& reports) { reports.written({}, true); }, true, false},
        {"a report not written, ends without settling", [&](OwedReports&) { NoteReportNotWritten(report, ENOSPC); },
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(OweReports() && fs::exists(marker));
        NoteReportNotWritten(dataFolder + "an earlier command's.txt", ENOSPC);
        RecordingMessageBox boxes;
        {
            OwedReports reports;
            c.command(reports);
        }
        EXPECT_EQ(fs::exists(marker), c.stays);
        // One alert, naming only the command's own report.
        const std::string alerts = boxes.alerts.empty() ? "" : boxes.alerts[0].text;
        EXPECT_EQ(boxes.alerts.size(), c.alerted ? 1u : 0u);
        EXPECT_EQ(alerts.find(report + ": No space left on device") != std::string::npos, c.alerted) << alerts;
        EXPECT_EQ(alerts.find("an earlier command's"), std::string::npos) << alerts;
        fs::remove(marker);
    }
}

TEST_F(OneStepTest, AHugeRecordIsRefusedAtOnce) {
    Registered();
    const Files before = Snapshot(dataFolder);
    const std::string record = dataFolder + "cup.journal";
    std::ofstream(record, std::ios::binary) << "remove\tcup1.rnd\r\n";
    fs::resize_file(record, 2ull << 30);
    EXPECT_TRUE(EndsWithinMemory(1, 256 << 20, [&] {
        CopyField(Settings.DataFolder, programFolder);
        ChooseFile(dataFolder + "cup.qon");
        AnswerText("The record \"" + record + "\" of a change of the tournament \"cup\" was not carried out: it is "
                   "longer than any record of a change (1048576 bytes at most).\n", 0);
        OpenTournamentCommand();
        Flush();
        EXPECT_TRUE(script.empty());
    }));
    fs::remove(record);
    EXPECT_EQ(Snapshot(dataFolder), before);
}

} // namespace
} // namespace tmt
