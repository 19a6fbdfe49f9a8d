#include "tournament/files/held_folder.h"

#include "tournament/message_box.h"
#include "tournament/message_table.h"
#include "tournament/settings.h"

namespace {

HostFolderLock TournamentFolder, ProgramFolderLock;

std::string Shown(const std::string& folder) {
    return folder.empty() ? std::string("./") : folder;
}

// TakeFolder, its box ending in wayOn.
std::optional<HostFolderLock> Take(const std::string& folder, const std::string& refused, const std::string& wayOn,
                                   const std::string& close) {
    // A second lock of this process on a folder it holds would be refused as another program's.
    if (TournamentFolder.holds(folder) || ProgramFolderLock.holds(folder)) return HostFolderLock();
    HostFolderLock lock(folder);
    if (lock.state() != HostFolderLock::State::Elsewhere) return lock;
    ShowAlert(refused + ": the folder\n" + Shown(folder) +
                  "\nis in use by another program (a tourman with a tournament of that folder open, or a uscfreport "
                  "started there).\nNothing was changed. " + wayOn,
              close);
    return std::nullopt;
}

} // namespace

std::optional<HostFolderLock> TakeFolder(const std::string& folder, const std::string& refused,
                                         const std::string& close) {
    // tourman has no command that closes a tournament: the other one is let go by another open, or at exit.
    return Take(folder, refused,
                "Open a tournament of another folder in that tourman, or exit it (a uscfreport: exit it); then try "
                "again.",
                close);
}

void HoldTournamentFolder(HostFolderLock lock, const std::string& folder) {
    // Held already (by the tournament open before, or as the program
    // folder): nothing changes hands.
    if (lock.state() == HostFolderLock::State::Held || !TournamentFolder.holds(folder))
        TournamentFolder = std::move(lock);
}

bool HoldProgramFolder(const std::string& folder, const std::string& refused, const std::string& close) {
    std::optional<HostFolderLock> lock =
        Take(folder, refused, "Exit that program (a tourman may instead open a tournament of another folder); then start "
                              "this one again.", close);
    if (!lock) return false;
    if (lock->state() == HostFolderLock::State::Held || !ProgramFolderLock.holds(folder))
        ProgramFolderLock = std::move(*lock);
    return true;
}

bool TournamentFolderReplaced(const std::string& folder) {
    return TournamentFolder.state() == HostFolderLock::State::Held && !TournamentFolder.holds(folder);
}

std::string FolderReplacedText(const std::string& folder) {
    // The settings' item and fields by the names the window shows them.
    return "The tournament \"" + std::string(Settings.BaseName) + "\" is not saved: its folder\n" + Shown(folder) +
           "\nwas moved or replaced while the tournament was open here.\nNothing was written.\nTo keep what this "
           "window holds, save it into an empty folder:\nExtras > " + MessageText(MsgTournamentMenu) + " > " +
           MessageText(MsgTournamentSettings) + ", " + MessageText(MsgDataFolder) + ": choose the empty folder, " +
           MessageText(MsgOk) + "; then File > " + MessageText(MsgSave) +
           ".\nWith nothing here to keep, open the tournament again from where its folder is now (File > " +
           MessageText(MsgOpenTournament) + ").";
}

bool TournamentFolderStillHeld() {
    const std::string folder = Settings.DataFolder;
    if (!TournamentFolderReplaced(folder)) return true;
    ShowAlert(FolderReplacedText(folder), MessageText(MsgClose));
    return false;
}

void LeaveHeldFolders() {
    TournamentFolder = HostFolderLock();
    ProgramFolderLock = HostFolderLock();
}
