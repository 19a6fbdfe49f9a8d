#include "tourman/commands/round_commands.h"

#include "pairing/color_improvement.h"
#include "pairing/round_dispatcher.h"
#include "pairing/window_services.h"
#include "reports/pairing_lists.h"
#include "toolkit/core/draw.h"
#include "toolkit/widgets/form_pages.h"
#include "tourman/commands/command_reports.h"
#include "tourman/dialogs/changed_round.h"
#include "tourman/dialogs/game_dialog.h"
#include "tourman/frame/window_frame.h"
#include "tournament/color_history.h"
#include "tournament/files/tournament_change.h"
#include "tournament/game_code.h"
#include "tournament/message_box.h"
#include "tournament/message_table.h"
#include "tournament/players.h"
#include "tournament/round_state.h"
#include "tournament/round_tables.h"
#include "tournament/settings.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kResultsPage = 2;

void Alert(MessageNumber message) {
    ShowAlert(MessageText(message), MessageText(MsgClose));
}

// Opens the current round for results and puts it on disk before anything
// shows it: a crash at any moment leaves no board card or list of a round
// that a reopened tournament does not hold, and one after the save leaves
// the marker that has the next open write them. A round that cannot be
// saved is taken back: a Swiss round stays proposed, a round robin's stays
// unpaired.
bool AcceptRound(bool roundRobinPairing) {
    const int resultsDone = IsGetResultDone;
    RoundAccepted();
    // The saved state holds the round's floaters and its open result entry:
    // a tournament reopened from this save goes on exactly where the
    // acceptance left it.
    RecordRoundFloaters(CurrentRound);
    TournamentChange change(ReportsAfter::Owed);
    if (!change.commitWithSave()) {
        AcceptanceUndone(resultsDone);
        if (roundRobinPairing) SetCurrentRound(CurrentRound - 1);
        return false;
    }
    WriteAcceptedRound();
    return true;
}

} // namespace

void WriteAcceptedRound(bool pairingLists, bool resultsTakenAway) {
    // The acceptance names the files it could not write, and only those.
    OwedReports reports;
    if (resultsTakenAway) WriteReportsOfResultsTakenAway();
    WriteAcceptedReports(pairingLists);
    reports.written([] {
        // The results page lists the round, whose results are entered next.
        if (MainWindow.notebook) WkFormSetPage(MainWindow.notebook, kResultsPage);
    });
}

bool SaveChangedRound(const RoundAsItStood& before) {
    if (CurrentRoundProposed()) {
        // No file holds a proposal: its lists go under the marker, as the
        // pair command writes them.
        if (!OweReports()) {
            PutRoundBack(before);
            return false;
        }
        OwedReports reports;
        const bool listed = ListProposedRound();
        reports.written({}, !listed);
        return true;
    }
    // An accepted round records the floats of the boards it holds, as its
    // acceptance did: those of boards moved in place (a re-pairing, players
    // exchanged in the colour window) by the scores the pairing worked with,
    // which no result of the round has changed yet.
    RecordRoundFloaters(CurrentRound);
    // The round's boards reach the disk before any list shows them.
    TournamentChange change(ReportsAfter::Owed);
    if (!change.commitWithSave()) {
        PutRoundBack(before);
        return false;
    }
    RoundBoardsChanged();
    // A round whose results were closed loses them: no report shows them
    // any more, and the standings are those of the rounds before.
    WriteAcceptedRound(true, before.resultsDone != 0 && before.pairingDone == 0);
    return true;
}

bool SaveEditedGames() {
    TournamentChange change(ReportsAfter::Owed);
    if (!change.commitWithSave()) return false;
    OwedReports reports;
    // A round waiting for its results counts in no score: the standings
    // stay those of the rounds closed, as their close printed them.
    WriteClosedRoundsStandings();
    reports.written();
    return true;
}

void PairRoundCommand() {
    if (RoundLimitReached()) return;
    if (IsRoundRobin()) {
        SetCurrentRound(CurrentRound + 1);
        AcceptRound(true);
        return;
    }
    // No file of the tournament holds the proposal: its lists, stopped half
    // written, go at the next open.
    if (!OweReports()) return;
    OwedReports reports;
    bool listed = true;
    if (PairNextRound(PlayerCount) == 0) {
        // A failed round was cancelled by the dispatcher already; a refusal
        // before any pairing was not, and must not leave the window waiting
        // for an acceptance that cannot come.
        RoundBoardsChanged();
    } else {
        listed = ListProposedRound();
    }
    // Lists not written (named by the listing) leave the marker: the next
    // open takes the proposal's lists away, as after a stop.
    reports.written({}, !listed);
}

bool AcceptPairing() {
    return AcceptRound(false);
}

void CancelPairingCommand() {
    CancelLastPairing(0, 0, 1);
}

void SwapPairingColours(WkObject*, int row) {
    if (IsPairingDone != 0) return;
    if (IsRoundRobin()) {
        Alert(MsgNotInRoundRobin);
        return;
    }
    const int board = row + 1;
    if (board < 1 || board > RoundBoardCount(ShownRound)) return;
    int white, black, digit;
    DecodeGameCode(GameTable(board, ShownRound), white, black, digit);
    // The BYE has no colour: exchanging would put it at White and leave the
    // free point unplayed.
    if (white == 0 || black == 0) {
        WkBeep();
        return;
    }
    const bool noPreference = StateRecord(white).colorFlexible != 0 && StateRecord(black).colorFlexible != 0;
    const MessageNumber question =
        noPreference || ShownRound == 1 ? MsgSwapColoursQuestion : MsgSwapColoursAgainstPreferences;
    if (AskQuestion(MessageText(question), MessageText(MsgNo), MessageText(MsgYes)) != 1) return;
    // No file holds the proposal: its lists, stopped half written, go at the
    // next open, as the pair command's.
    if (!OweReports()) return;
    GameTable(board, ShownRound) = EncodeGameCode(black, white, NotPlayed);
    RoundBoardsChanged();
    // The printed lists must show the colours that will be accepted: one
    // that could not be written is named, and leaves the marker.
    OwedReports reports;
    WritePairingLists(ShownRound);
    reports.written();
}

void InstallRoundCommandHooks() {
    PairingWindow.pairingCancelled = RoundBoardsChanged;
    PairingWindow.enableRoundNumberField = RoundBoardsChanged;
    ChangedRoundWindow.save = SaveChangedRound;
    GameEdit.save = SaveEditedGames;
}
