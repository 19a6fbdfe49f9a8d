#include "tourman/commands/save_tournament.h"

#include "tourman/commands/command_reports.h"
#include "tournament/files/tournament_change.h"
#include "tournament/files/tournament_file.h"
#include "tournament/message_box.h"
#include "tournament/message_table.h"
#include "tournament/players.h"
#include "tournament/round_state.h"
#include "tournament/settings.h"
#include "tournament/tournament_window.h"

bool RefuseUnnamedTournament() {
    if (Settings.BaseName[0] != '\0') return false;
    ShowAlert("The tournament has no file name yet: nothing is written.\nStart it with New tournament (File menu).",
              MessageText(MsgClose));
    return true;
}

bool WriteOpenRegistration() {
    TournamentChange change;
    WriteTournamentFileInto(change.journal().write(TournamentFilePath(0)));
    if (!change.commit(NotSavedWayOn)) return false;
    TournamentMatchesFile();
    return true;
}

namespace {

// Whether there is anything to save, and somewhere to save it; else an alert.
bool MaySave() {
    if (PlayerCount < 1) {
        ShowAlert(MessageText(MsgNoPlayerRegistered), MessageText(MsgClose));
        return false;
    }
    // Its files would be ".qon" and ".rnd", hidden, in whatever folder is current.
    return !RefuseUnnamedTournament();
}

bool Save(bool autosave) {
    if (!MaySave()) return false;
    // Every save is a change of the tournament's files: the tournament file
    // and the round-state file in one (a folder holding the one of after
    // beside the other of before, a late entry's players beside the rows of
    // before, could not be opened), either alone as safely.
    if (ClosedRegistration != 0) return TournamentChange().commitWithSave(autosave, NotSavedWayOn);
    if (TournamentSaved != 0) return true;
    if (TournamentWindow.commitPlayerList) TournamentWindow.commitPlayerList();
    return WriteOpenRegistration();
}

} // namespace

bool SaveTournament() {
    return Save(false);
}

bool AutosaveTournament() {
    return Save(true);
}

bool SaveWithLists(const std::string& asItWas) {
    TournamentChange change(ReportsAfter::Owed);
    if (!change.commitWithSave(false, asItWas)) return false;
    OwedReports reports;
    WriteReportsOfState();
    reports.written(ScoresRecomputed);
    return true;
}

bool SaveChangedPlayers() {
    if (ClosedRegistration == 0) return SaveTournament();
    return MaySave() && SaveWithLists(NotSavedWayOn);
}

