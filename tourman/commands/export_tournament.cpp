/*
 * Builds a new tournament file from the export dialog's settings and the registered players whose
 * rating lies in a range, and moves one player line into another tournament's file.
 * ExportTournamentCommand opens the dialog and binds OnExportOk to its OK button; OnExportOk reads
 * the fields, filters the players through InExportRange and writes the file. Both the export and
 * the move take the target folder with TakeFolder before writing and hold it until the write ends.
 * The move goes through that tournament's journal: it finishes any change left standing, then
 * commits one rewrite of the file.
 */
#include "tourman/commands/export_tournament.h"

#include "toolkit/core/shell.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/focus.h"
#include "toolkit/widgets/push_button.h"
#include "tourman/dialogs/settings_dialog.h"
#include "tournament/files/atomic_file.h"
#include "tournament/files/held_folder.h"
#include "tournament/files/host_files.h"
#include "tournament/files/journal.h"
#include "tournament/files/tournament_change.h"
#include "tournament/files/tournament_file.h"
#include "tournament/message_box.h"
#include "tournament/message_table.h"
#include "tournament/players.h"
#include "tournament/round_state.h"
#include "tournament/settings.h"
#include "tournament/tournament_window.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// A missing field, no text or non-numeric text all give 0.
int Number(WkObject* field) {
    const char* text = field ? WkEditGetText(field) : nullptr;
    return text ? std::atoi(text) : 0;
}

// Only the exact texts "National" and "FIDE" pick one list; anything else, a missing field
// included, means either rating.
ExportRatingList ChosenList() {
    const char* text = SettingsDialog.ratingList ? WkEditGetText(SettingsDialog.ratingList) : nullptr;
    const std::string list = text ? text : "";
    return list == "National" ? ExportNational : list == "FIDE" ? ExportFide : ExportEither;
}

} // namespace

// Both bounds are inclusive: with low 1500 and high 1800, FIDE 1600 and national 1900 pass for
// ExportFide and ExportEither but fail for ExportNational. When low is above high, no player
// passes.
bool InExportRange(int fideRating, int nationalRating, int low, int high, ExportRatingList list) {
    const bool fide = fideRating >= low && fideRating <= high;
    const bool national = nationalRating >= low && nationalRating <= high;
    return list == ExportFide ? fide : list == ExportNational ? national : fide || national;
}

void ExportTournamentCommand() {
    // While the registration is open the list is the register: what it shows is what gets exported.
    if (ClosedRegistration == 0 && TournamentWindow.commitPlayerList && !TournamentWindow.commitPlayerList()) return;
    // The count is checked after the commit, so it reflects the register just committed.
    if (PlayerCount < 1) {
        ShowAlert(MessageText(MsgNoPlayerRegistered), MessageText(MsgClose));
        return;
    }
    OpenSettingsDialog(ExportTournamentKind);
    if (SettingsDialog.okButton) WkButtonSetCallback(SettingsDialog.okButton, OnExportOk, nullptr);
}

void OnExportOk(WkObject*, void*, void*) {
    // The settings are read into a copy, so a refused field leaves the tournament's own Settings
    // unchanged.
    TournamentSettings s = Settings;
    if (!ReadSettingsFields(s, ExportTournamentKind)) return;
    const int low = Number(SettingsDialog.lowestRating), high = Number(SettingsDialog.highestRating);
    const ExportRatingList list = ChosenList();
    // The folder is joined without a separator, so it must carry its own trailing one.
    const std::string path = std::string(s.DataFolder) + s.BaseName + ".qon";
    if (FileExists(path)) {
        if (SettingsDialog.baseName) WkObjectSetFocusBy(SettingsDialog.baseName, WK_FOCUS_BY_KEY);
        ShowAlert(FileExistsText, MessageText(MsgClose));
        return;
    }
    std::vector<int> ids;
    // Ids are taken from 1 and stop at the first id that is not registered.
    for (int id = 1; IsRegisteredId(id); ++id)
        if (InExportRange(Players[id].fideRating, Players[id].nationalRating, low, high, list)) ids.push_back(id);
    // Held while the file is written: another program may work in that folder.
    const std::optional<HostFolderLock> lock = TakeFolder(
        s.DataFolder, "The tournament \"" + std::string(s.BaseName) + "\" is not exported", MessageText(MsgClose));
    // A refused lock or a failed write returns with the dialog still open.
    if (!lock || !WriteTournamentFileAt(path, s, ids)) return;
    ShowAlert("Exported\n" + std::to_string(ids.size()) + " players", MessageText(MsgClose));
    if (SettingsDialog.window) WkShellDestroy(SettingsDialog.window);
}

int AppendPlayerToTournamentFile(const std::string& path, const std::string& line) {
    const std::size_t n = path.size();
    // Only the last three characters are checked, so a name ending in "qon" without a dot passes.
    if (n < 3 || path.compare(n - 3, 3, "qon") != 0) {
        ShowAlert("Can't read the file 2\n" + path, MessageText(MsgClose));
        return 0;
    }
    // The other tournament's file is changed as its own program changes
    // it: its folder held against other programs until the new file is in
    // place, a change of it left standing finished first, the new file
    // synced before it replaces the old one and the folder after.
    const std::string folder = HostFolderOf(path), name = path.substr(folder.size());
    // From "open.qon" the base is "open"; from "openqon" it is also "open".
    const std::string base = name.substr(0, name.size() - (name.ends_with(".qon") ? 4 : 3));
    const std::optional<HostFolderLock> lock =
        TakeFolder(folder, "The player is not moved into the tournament \"" + base + "\"", MessageText(MsgClose));
    if (!lock) return 0;
    const JournalFolder where = TournamentFiles(folder, base);
    const Recovery recovery = RecoverChange(where);
    if (!recovery.told.empty()) ShowAlert(path + ":\n" + recovery.told, MessageText(MsgClose));
    // A change of that tournament that cannot be finished blocks the move.
    if (recovery.standing) return 0;
    // The whole target is read and checked before anything is written.
    std::string text, why;
    if (!TournamentFileWithPlayer(path, line, text, why)) {
        ShowAlert(why, MessageText(MsgClose));
        return 0;
    }
    Journal journal(where);
    AtomicFileWriter& out = journal.write(path);
    // A short write discards the output, so the commit fails instead of installing partial text.
    if (out.ok() && std::fwrite(text.data(), 1, text.size(), out.stream()) != text.size()) out.discard();
    if (const std::optional<JournalFailure> failure = journal.commit()) {
        ShowAlert("Can't write the file 3\n" + failure->file + (failure->error.empty() ? "" : ": " + failure->error) +
                      (failure->stands ? "\nThe change is finished when that tournament is opened next."
                                       : "\nThe tournament file is as it was."),
                  MessageText(MsgClose));
        return 0;
    }
    ShowAlert("The player has been moved", MessageText(MsgClose));
    return 1;
}
