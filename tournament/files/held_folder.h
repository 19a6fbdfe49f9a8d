// One program writes a folder at a time. tourman holds the folder of its
// open tournament from the tournament's open or creation until another is
// opened or the program ends; a command that writes into another folder
// (an export into another tournament) holds that one while it writes;
// uscfreport holds its program folder from its start. Otherwise two
// programs on one tournament would each undo the other's saves without a
// word. Held through HostFolderLock, which the system drops with the
// process, so that a program killed blocks no later start. Owns the
// process's held folders.
#pragma once

#include "tournament/files/host_files.h"

#include <optional>
#include <string>

// The lock for writing into folder: an empty one where this program holds
// the folder already or the folder takes no lock (its files then say what
// is wrong with it); nothing, after a box, where another program holds it.
// refused begins the box's text, saying what is not done ("The tournament
// \"cup\" is not opened"); the box names the folder after it, says how
// the arbiter lets it go there and closes with the button close.
std::optional<HostFolderLock> TakeFolder(const std::string& folder, const std::string& refused,
                                         const std::string& close);
// The folder of the open tournament from now on is folder, with lock taken
// for it (TakeFolder): the folder held before for a tournament is let go.
void HoldTournamentFolder(HostFolderLock lock, const std::string& folder);
// The program folder, held until the program ends; false after TakeFolder's
// box when another program holds it.
bool HoldProgramFolder(const std::string& folder, const std::string& refused, const std::string& close);
// Whether the folder at folder's path is no longer the one held for the
// open tournament: moved away, or replaced (a copy put in its place) while
// the tournament was open. A change written by that path would land in a
// folder another program may hold, over its saves. One look (a stat);
// false where no folder is held for the tournament (none could be locked).
bool TournamentFolderReplaced(const std::string& folder);
// The box of a change of the open tournament refused for that, or of a
// file refused there. It names the way that keeps what the window holds
// (the settings' data folder set to an empty folder, then a save) before
// the open from where the folder is now, which drops it.
std::string FolderReplacedText(const std::string& folder);
// Whether files may be written into the open tournament's folder, named by
// its DataFolder: false, after the box of FolderReplacedText, where the
// folder there is no longer the one held. Every write there outside a
// change of the tournament's files asks first (the Extras items, the
// reports written on demand, the USCF section file).
bool TournamentFolderStillHeld();
// No folder held: a program started anew in the same process (the tests).
void LeaveHeldFolders();
