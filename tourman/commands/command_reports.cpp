#include "tourman/commands/command_reports.h"

#include "reports/board_cards.h"
#include "reports/fide_rating_report.h"
#include "reports/group_rankings.h"
#include "reports/index_page.h"
#include "reports/national_rating_report.h"
#include "reports/pairing_lists.h"
#include "reports/report_file.h"
#include "reports/result_lists.h"
#include "reports/tournament_stats.h"
#include "tournament/capacities.h"
#include "tournament/elo_preview.h"
#include "tournament/files/host_files.h"
#include "tournament/files/tournament_change.h"
#include "tournament/players.h"
#include "tournament/round_robin_scores.h"
#include "tournament/round_save.h"
#include "tournament/round_state.h"
#include "tournament/scores.h"
#include "tournament/settings.h"
#include "tournament/standing_reports.h"

#include <utility>

void WriteAcceptedReports(bool pairingLists) {
    if (pairingLists || IsRoundRobin()) WritePairingLists(CurrentRound);
    WriteBoardCards(CurrentRound);
    WriteHtmlIndex();
    // The preview is handed to the players at once: one that could not be
    // written must not pass for the old one still in the folder.
    if (!WriteEloPreview(PlayerCount, CurrentRound)) NoteReportNotWritten(EloPreviewPath());
}

void WriteStandings() {
    if (IsRoundRobin()) ComputeRoundRobinTieBreaks(CurrentRound, PlayerCount);
    else ComputeScores(CurrentRound, PlayerCount);
}

void WriteClosedRoundReports(int round) {
    WriteRoundResultLists(round);
    WriteStandings();
}

void WriteReopenedReports() {
    if (IsRoundRobin()) ComputeRoundRobinTieBreaks(0, PlayerCount);
    else ComputeScores(0, PlayerCount);
}

void RemoveReportsOfRoundsGone() {
    const int lastRound = IsRoundRobin() ? RoundRobinMaxRound : SwissMaxRound;
    for (int round = ClosedRounds() + 1; round <= lastRound; ++round) RemoveResultLists(round);
    for (int round = CurrentRound + 1; round <= lastRound; ++round) RemovePairingLists(round);
    // One file holds the cards, one the preview, of the round accepted last:
    // one of a round past the current one goes, the current round's stays.
    for (const bool rtf : {false, true}) RemoveBoardCardsOfRoundGone(rtf, CurrentRound);
    RemoveReportOfRoundGone({EloPreviewPath()}, EloPreviewRoundLabel, CurrentRound, CurrentRound > 0);
    // A report written on demand shows the results of the round its head
    // names: it goes once that round's results are no more closed. The
    // USCF section file holds what was typed and is kept nowhere else: it
    // stays.
    const int closed = ClosedRounds();
    RemoveFideReportOfRoundGone(closed, CurrentRound > 0);
    RemoveNationalRatingReportOfRoundGone(closed, CurrentRound > 0);
    RemoveTournamentStatisticsOfRoundGone(closed, CurrentRound > 0);
    RemoveGroupRankingsOfRoundGone(closed, CurrentRound > 0);
}

void WriteClosedRoundsStandings() {
    if (ClosedRounds() == CurrentRound) return WriteStandings();
    // Before round 1 is closed no standings stand, unless a re-pairing of
    // its results left them: those of no round are written over them.
    if (ClosedRounds() == 0 && HostFileKindOf(DataFolderFile("tblscore.txt"), false) == HostFileKind::Missing) return;
    // The web index is the acceptance's: the close's would link the results
    // of no round accepted after it.
    struct IndexAside {
        void (*index)() = std::exchange(StandingReports.writeHtmlIndex, nullptr);
        ~IndexAside() { StandingReports.writeHtmlIndex = index; }
    } aside;
    const RoundStateAsClosed asClosed(ClosedRounds());
    WriteStandings();
}

void WriteReportsOfResultsTakenAway() {
    RemoveReportsOfRoundsGone();
    WriteClosedRoundsStandings();
}

namespace {

// The reports that follow from the state the tournament's files hold, the
// reports of rounds gone taken away already.
void WriteReportsOfFiles() {
    if (ClosedRegistration == 0) return WriteReopenedReports();
    if (ClosedRounds() < CurrentRound) {
        // The result lists of the rounds closed print the settings too.
        for (int round = 1; round <= ClosedRounds(); ++round) WriteRoundResultLists(round);
        // A re-pairing of a round whose results were closed, or a change of
        // what the standings show, stopped before the standings of the
        // rounds before were written: they are written again, as their
        // close wrote them.
        WriteClosedRoundsStandings();
        // Nothing tells whether the round's boards changed after its
        // proposal wrote its lists: they are written again with the rest.
        WriteAcceptedReports(true);
        return;
    }
    // Nothing tells which round was closed last: an earlier one closed
    // again has its lists written as well as the current one. At round
    // 0 (every round deleted) the standings are those of no round, as
    // the deletion writes them, not those of the rounds it took away.
    for (int round = 1; round <= CurrentRound; ++round) WriteRoundResultLists(round);
    WriteStandings();
}

} // namespace

void WriteReportsOfState() {
    // Past the current round lie the lists of rounds a deletion or a
    // reopened registration took away (all of them, down to round 0) and
    // stopped before it removed them, and a re-pairing stopped so left the
    // result lists of the round it took the results of: no round or result
    // of the state read, so none stays. A proposal is the current round
    // here: its lists and score-group dumps stay.
    RemoveReportsOfRoundsGone();
    if (!CurrentRoundProposed()) return WriteReportsOfFiles();
    const int proposed = CurrentRound;
    {
        // The files hold the rounds before it: theirs are written as an
        // open of those files writes them (the reports read the round
        // counter, the round shown stays).
        const RoundStateAsClosed asClosed(proposed - 1);
        WriteReportsOfFiles();
    }
    // Its scores are those of the rounds before, as just computed.
    WritePairingLists(proposed);
}

OwedReports::OwedReports() {
    TakeReportsNotWritten();
}

OwedReports::~OwedReports() {
    written();
}

void OwedReports::written(const std::function<void()>& show, bool namedNotWritten) {
    if (settled_) return;
    settled_ = true;
    // A report not written leaves the marker: the next open writes it.
    if (!namedNotWritten && !ReportsNotWrittenNoted()) OwedReportsWritten();
    if (show) show();
    // Their files on disk are still those of before: the arbiter must not
    // hand them out for the new ones.
    AlertReportsNotWritten();
}

void WriteReportsOwed(bool owed, OwedReports& reports) {
    RemoveReportTemporaries();
    // A list left in place is named, and leaves the marker for the next open.
    if (owed) WriteReportsOfState();
    reports.written();
}
