// The model's files on the host. Paths are Windows-1252 in memory; the host
// may spell its names otherwise (UTF-8). The program installs the spelling
// its platform layer knows; without one, paths go to the host as they are.
// Every file the model opens, syncs, renames or removes goes
// through here, so that a test layer can see each step (the observer).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct HostNames {
    std::string (*toHost)(const std::string& path) = nullptr;   // memory to host
    std::string (*fromHost)(const std::string& name) = nullptr; // host to memory
};
// Installs the spelling (process-wide) and returns the one installed before.
HostNames SetHostNames(const HostNames& names);

std::string HostFileName(const std::string& path);
std::string FromHostFileName(const std::string& name);

// The C library's calls on the host's spelling of the paths.
std::FILE* OpenHostFile(const std::string& path, const char* mode);
int RenameHostFile(const std::string& from, const std::string& to);
int RemoveHostFile(const std::string& path);
// Puts the file's bytes on disk (open, fsync, close); false when any of it
// failed.
bool SyncHostFile(const std::string& path);
// Puts a folder's names on disk (its renames, removes and new
// files); folder may end in '/', and "" is the current folder.
bool SyncHostFolder(const std::string& folder);
// The folder part of path with its '/' ("" for a bare name).
std::string HostFolderOf(const std::string& path);

// Told of every open for writing, sync, rename and remove that
// succeeded, with the host's spelling of the paths (to: the new name of a
// rename, else empty). Process-wide; installed before the steps
// it is to see, from one thread, and called from whichever thread took the
// step.
enum class HostFileEvent { OpenForWrite, Sync, SyncFolder, Rename, Remove };
using HostFileObserver = void (*)(HostFileEvent event, const std::string& path, const std::string& to);
// Installs the observer (null: none) and returns the one installed before.
HostFileObserver SetHostFileObserver(HostFileObserver observer);

// What is at path, looked at without opening it: nothing, a regular file, or
// something else (a FIFO, a device, a folder), which no reader opens, since
// opening a FIFO waits for a writer for good and a device may never end. A
// path that cannot be looked at counts as regular: its open fails and says
// why. With followLinks false a symbolic link is not followed but told as
// Link (a name whose steps would reach wherever it points).
enum class HostFileKind { Missing, Regular, Other, Link };
HostFileKind HostFileKindOf(const std::string& path, bool followLinks = true);
// Opens path for reading ("rb") only when it is a regular file of the
// folder's own, told by the open itself, so that nothing put in its place
// after a look is read: a link is not followed, a FIFO not waited on, and
// anything else opened is closed again. kind says what is there: Regular
// (and the file, or null with errno where it cannot be opened), or, with
// null, Link, Other or Missing. A failed open is looked at (without
// following a link) before anything is said to be missing.
std::FILE* OpenHostFileOfItsOwn(const std::string& path, HostFileKind& kind);

// Removes the temporary files "<name>.tmp" of folder whose name its owner
// claims (owns) and that are files or links: a folder in the place of one
// is nobody's. The names of those removed, in name order.
std::vector<std::string> RemoveTemporaryFiles(const std::string& folder,
                                              const std::function<bool(const std::string& name)>& owns);

// A folder held against other programs while this one writes there: an
// exclusive lock on the folder itself (flock on the folder opened for
// reading). The system drops it with the last descriptor of that open: when
// the lock is let go, and when its program ends, killed too. No lock file is
// made, so none can outlive its program and block the next start. A second
// lock on a folder this process holds already is refused as another
// program's would be: ask holds() first.
class HostFolderLock {
  public:
    // None: nothing asked. Held: this lock holds the folder. Elsewhere:
    // another open of the folder holds it (another program). Unlockable: the
    // folder could not be opened or its file system takes no such lock;
    // nothing is held, and the folder's files say what is wrong with it.
    enum class State { None, Held, Elsewhere, Unlockable };
    HostFolderLock() = default;
    explicit HostFolderLock(const std::string& folder);
    ~HostFolderLock();
    HostFolderLock(HostFolderLock&& other) noexcept;
    HostFolderLock& operator=(HostFolderLock&& other) noexcept;
    HostFolderLock(const HostFolderLock&) = delete;
    HostFolderLock& operator=(const HostFolderLock&) = delete;

    State state() const { return state_; }
    // Whether this lock holds folder, by whatever path it is named.
    bool holds(const std::string& folder) const;

  private:
    int descriptor_ = -1;
    State state_ = State::None;
};

// A write past the process's file-size limit fails as on a full disk
// (EFBIG), rather than ending the program with SIGXFSZ in the middle of a
// change. Called once at a program's start, before any thread runs.
void TreatFileSizeLimitAsFullDisk();
