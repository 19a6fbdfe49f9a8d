#include "tournament/files/held_folder.h"

#include "tournament/message_box.h"

namespace {

HostFolderLock TournamentFolder, ProgramFolderLock;

} // namespace

std::optional<HostFolderLock> TakeFolder(const std::string& folder, const std::string& refused,
                                         const std::string& close) {
    // A second lock of this process on a folder it holds would be refused as another program's.
    if (TournamentFolder.holds(folder) || ProgramFolderLock.holds(folder)) return HostFolderLock();
    HostFolderLock lock(folder);
    if (lock.state() != HostFolderLock::State::Elsewhere) return lock;
    ShowAlert(refused + ": the folder\n" + (folder.empty() ? std::string("./") : folder) +
                  "\nis in use by another program (a tourman with a tournament of that folder open, or a uscfreport "
                  "started there).\nNothing was changed. Close the tournament or the program there first.",
              close);
    return std::nullopt;
}

void HoldTournamentFolder(HostFolderLock lock, const std::string& folder) {
    // Held already (by the tournament open before, or as the program
    // folder): nothing changes hands.
    if (lock.state() == HostFolderLock::State::Held || !TournamentFolder.holds(folder))
        TournamentFolder = std::move(lock);
}

bool HoldProgramFolder(const std::string& folder, const std::string& refused, const std::string& close) {
    std::optional<HostFolderLock> lock = TakeFolder(folder, refused, close);
    if (!lock) return false;
    if (lock->state() == HostFolderLock::State::Held || !ProgramFolderLock.holds(folder))
        ProgramFolderLock = std::move(*lock);
    return true;
}

void LeaveHeldFolders() {
    TournamentFolder = HostFolderLock();
    ProgramFolderLock = HostFolderLock();
}
