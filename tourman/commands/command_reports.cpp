#include "tourman/commands/command_reports.h"

#include "reports/board_cards.h"
#include "reports/index_page.h"
#include "reports/pairing_lists.h"
#include "reports/report_file.h"
#include "tournament/elo_preview.h"
#include "tournament/files/line_reader.h"
#include "tournament/files/tournament_change.h"
#include "tournament/players.h"
#include "tournament/round_robin_scores.h"
#include "tournament/round_save.h"
#include "tournament/round_state.h"
#include "tournament/scores.h"
#include "tournament/settings.h"

void WriteAcceptedReports() {
    if (IsRoundRobin()) WritePairingLists(CurrentRound);
    WriteBoardCards(CurrentRound);
    WriteHtmlIndex();
    // The preview is handed to the players at once: one that could not be
    // written must not pass for the old one still in the folder.
    if (!WriteEloPreview(PlayerCount, CurrentRound)) NoteReportNotWritten(EloPreviewPath());
}

void WriteClosedRoundReports(int round) {
    WriteRoundResultLists(round);
    if (IsRoundRobin()) ComputeRoundRobinTieBreaks(CurrentRound, PlayerCount);
    else ComputeScores(CurrentRound, PlayerCount);
}

void WriteReopenedReports() {
    if (IsRoundRobin()) ComputeRoundRobinTieBreaks(0, PlayerCount);
    else ComputeScores(0, PlayerCount);
}

void WriteReportsLeft(const std::string& then) {
    RemoveReportTemporaries();
    if (then.empty()) return;
    TakeReportsNotWritten();
    int round = 0;
    if (then == kAcceptedReports) WriteAcceptedReports();
    else if (then == kReopenedReports) WriteReopenedReports();
    // The round is the record's, read like any other input.
    else if (then.rfind("closed ", 0) == 0 && ParseInt(then.substr(7), round) && round >= 1 && round <= CurrentRound)
        WriteClosedRoundReports(round);
    FinishChange(OpenTournamentFiles());
    AlertReportsNotWritten();
}
