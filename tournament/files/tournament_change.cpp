#include "tournament/files/tournament_change.h"

#include "tournament/files/held_folder.h"
#include "tournament/files/host_files.h"
#include "tournament/files/round_state_file.h"
#include "tournament/files/rounds_aside.h"
#include "tournament/files/tournament_file.h"
#include "tournament/message_box.h"
#include "tournament/message_table.h"
#include "tournament/round_state.h"
#include "tournament/settings.h"
#include "tournament/tournament_window.h"

#include <string>

namespace {

bool TakePrefix(std::string& text, const std::string& prefix) {
    if (text.compare(0, prefix.size(), prefix) != 0) return false;
    text.erase(0, prefix.size());
    return true;
}

// Whether name is one of the tournament's own files, which only its
// changes write.
bool IsTournamentFile(const std::string& name, const std::string& base) {
    std::string rest = name;
    if (base.empty() || !TakePrefix(rest, base)) return false;
    if (rest == ".qon" || rest == ".rnd" || rest == ".owed" || SnapshotRound(name, base) != 0) return true;
    // What a reopened registration keeps aside: "-reopened[<n>]" and then
    // ".rnd", ".players" or "-round<round>.rnd".
    if (!TakePrefix(rest, "-reopened")) return false;
    const std::size_t digits = rest.find_first_not_of("0123456789");
    if (digits == std::string::npos || (digits > 0 && rest[0] == '0')) return false;
    rest.erase(0, digits);
    return rest == ".rnd" || rest == ".players" || SnapshotRound(rest, "-round") != 0;
}

std::string OwedMarkerPath(const std::string& folder, const std::string& base) {
    return folder + base + ".owed";
}

// The alert's first line names what failed: a round file (the round-state
// file, a round's copy or one kept aside at a reopen), the players' record
// of the rounds kept aside, the record of the change (the previous
// version's too, naming one that still stands), the folder's sync, the
// marker of reports owed, else the tournament file. Something else than a
// file at the marker's own name (a link, a folder) came from elsewhere and
// fails every command that owes reports until it is taken away: the box
// says so.
std::string CannotWrite(const JournalFolder& where, const JournalFailure& failure) {
    std::string file = failure.file;
    const bool temporary = file.size() > 4 && file.ends_with(".tmp");
    if (temporary) file.erase(file.size() - 4);
    const std::string told = failure.file + (failure.error.empty() ? "" : ": " + failure.error);
    if (file == OwedMarkerPath(where.folder, Settings.BaseName))
        return "The marker of reports owed cannot be written.\n" + told +
               (temporary ? "" : "\nIt is no marker this program made: take it away, then give the command again.");
    const bool record =
        file == where.recordPath() || (!where.oldRecord.empty() && file == where.folder + where.oldRecord);
    const std::string what = record ? "The record of the change of the tournament's files cannot be written."
                             : file == (where.folder.empty() ? "./" : where.folder)
                                 ? "The tournament's folder cannot be synced to the disk."
                             : file.ends_with(".rnd") ? MessageText(MsgCannotWriteRoundFile)
                             : file.ends_with(".players")
                                 ? "The players' record of the rounds kept aside cannot be written."
                                 : MessageText(MsgCannotWriteTournamentFile);
    return what + "\n" + told;
}

} // namespace

JournalFolder TournamentFiles(const std::string& folder, const std::string& base) {
    JournalFolder where;
    where.folder = folder;
    where.record = base + ".journal";
    where.oldRecord = base + ".qon.commit";
    where.owns = [base](const std::string& name) { return IsTournamentFile(name, base); };
    where.owner = "the tournament \"" + base + "\"";
    return where;
}

JournalFolder OpenTournamentFiles() {
    return TournamentFiles(Settings.DataFolder, Settings.BaseName);
}

bool ReportsOwed(const std::string& folder, const std::string& base) {
    return HostFileKindOf(OwedMarkerPath(folder, base), false) == HostFileKind::Regular;
}

std::string OwedMarkerProblem(const std::string& folder, const std::string& base) {
    const std::string marker = OwedMarkerPath(folder, base);
    const HostFileKind kind = HostFileKindOf(marker, false);
    if (kind != HostFileKind::Link && kind != HostFileKind::Other) return "";
    return "The marker of reports owed \"" + base + ".owed\" is " +
           (kind == HostFileKind::Link ? "a link" : "not a regular file") + ", no marker this program made:\n" + marker +
           "\nNo round can be paired, accepted or closed, nor the registration closed or reopened, until it is "
           "taken away.";
}

void OwedReportsWritten() {
    const JournalFolder where = OpenTournamentFiles();
    const std::string marker = OwedMarkerPath(where.folder, Settings.BaseName);
    if (!ReportsOwed(where.folder, Settings.BaseName) || HostFileKindOf(where.recordPath(), false) != HostFileKind::Missing)
        return;
    SyncHostFolder(where.folder);
    RemoveHostFile(marker);
}

bool OweReports() {
    // A marker in a folder put at the tournament's path is another's: the
    // change is refused as any there.
    if (!TournamentFolderReplaced(Settings.DataFolder) && ReportsOwed(Settings.DataFolder, Settings.BaseName))
        return true;
    TournamentChange change(ReportsAfter::Owed);
    return change.commit();
}

TournamentChange::TournamentChange(ReportsAfter reports, ChangeOf files)
    : where_(OpenTournamentFiles()), owesReports_(reports == ReportsAfter::Owed) {
    // A folder replaced under the open tournament is not touched at all.
    replaced_ = files == ChangeOf::OpenTournament && TournamentFolderReplaced(where_.folder);
    journal_.emplace(where_, replaced_ ? std::string("the folder was moved or replaced") : std::string());
    // Empty: nothing reads it, and an empty file has no bytes to sync.
    if (owesReports_) journal_->write(OwedMarkerPath(where_.folder, Settings.BaseName));
}

bool TournamentChange::commit(const std::string& asItWas) {
    if (replaced_) {
        journal_.reset();
        ShowAlert(FolderReplacedText(where_.folder), MessageText(MsgClose));
        return false;
    }
    if (!journal_->recovered().empty()) ShowAlert(journal_->recovered(), MessageText(MsgClose));
    // The removal of the marker of reports owed syncs the folder first.
    const std::optional<JournalFailure> failure = journal_->commit(owesReports_);
    if (!failure) return true;
    // What a change given up made goes before anything is said.
    journal_.reset();
    if (!failure->stands) {
        ShowAlert(CannotWrite(where_, *failure) + "\n" + asItWas, MessageText(MsgClose));
        return false;
    }
    // A step refused once is tried again; one refused again waits for the next open.
    if (RecoverChange(where_).standing)
        ShowAlert(CannotWrite(where_, *failure) + "\nThe change is finished when the tournament is opened next.",
                  MessageText(MsgClose));
    return true;
}

bool TournamentChange::commitWithSave(bool keepUnchanged, const std::string& asItWas) {
    const bool tournamentFile = TournamentSaved == 0;
    if (tournamentFile) {
        if (TournamentWindow.commitPlayerList) TournamentWindow.commitPlayerList();
        PlayerNumbersFixed();
        WriteTournamentFileInto(journal_->write(TournamentFilePath(0), keepUnchanged));
    }
    WriteRoundStateFileInto(journal_->write(RoundStatePath()));
    if (!commit(asItWas)) return false;
    if (tournamentFile) TournamentMatchesFile();
    return true;
}
