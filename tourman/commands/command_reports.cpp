#include "tourman/commands/command_reports.h"

#include "reports/board_cards.h"
#include "reports/index_page.h"
#include "reports/pairing_lists.h"
#include "reports/report_file.h"
#include "tournament/capacities.h"
#include "tournament/elo_preview.h"
#include "tournament/files/tournament_change.h"
#include "tournament/players.h"
#include "tournament/round_robin_scores.h"
#include "tournament/round_save.h"
#include "tournament/round_state.h"
#include "tournament/scores.h"
#include "tournament/settings.h"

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

namespace {

// The reports that follow from the state read, whatever command owed them.
// False when a list of a proposal no file holds could not be taken away.
bool WriteReportsOfState() {
    if (ClosedRegistration == 0) {
        WriteReopenedReports();
    } else if (ClosedRounds() < CurrentRound) {
        // Nothing tells whether the round's boards changed after its
        // proposal wrote its lists: they are written again with the rest.
        WriteAcceptedReports(true);
    } else {
        // Nothing tells which round was closed last: an earlier one closed
        // again has its lists written as well as the current one. At round
        // 0 (every round deleted) the standings are those of no round, as
        // the deletion writes them, not those of the rounds it took away.
        for (int round = 1; round <= CurrentRound; ++round) WriteRoundResultLists(round);
        WriteStandings();
    }
    // A proposal is only ever made once the registration is closed. Past it
    // lie the lists of rounds a deletion took away (all of them, down to
    // round 0) and stopped before it removed them: no round of the state
    // read, so none stays.
    if (ClosedRegistration == 0) return true;
    const int lastRound = IsRoundRobin() ? RoundRobinMaxRound : SwissMaxRound;
    bool gone = true;
    for (int round = CurrentRound + 1; round <= lastRound; ++round) gone = RemovePairingLists(round) && gone;
    return gone;
}

} // namespace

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
    // A proposal's list left in place leaves the marker for the next open.
    const bool removed = !owed || WriteReportsOfState();
    reports.written({}, !removed);
}
