/*
 * Maps the model's paths to the host's spelling through installed function pointers, then runs C
 * library and POSIX file calls on the result. Each write-open, sync, folder sync, rename and
 * remove that succeeds is reported to a process-wide observer, using the host spelling. Kind
 * checks look at a path without opening it, while OpenHostFileOfItsOwn judges what it opened by
 * the descriptor itself. RemoveTemporaryFiles lists a folder, keeps the ".tmp" names their owner
 * claims, and removes them in sorted order. HostFolderLock keeps an flock on an open folder
 * descriptor for as long as it lives, and a move hands that descriptor over.
 */
#include "tournament/files/host_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// The installed spelling; a null member lets names pass through unchanged in that direction.
HostNames Names;
// Atomic, so a step on any thread reads a whole pointer; null means no observer.
std::atomic<HostFileObserver> Observer{nullptr};

void Tell(HostFileEvent event, const std::string& path, const std::string& to = std::string()) {
    // Loaded once, so the pointer that is tested is the one that is called; "to" is empty except
    // for renames.
    if (const HostFileObserver observer = Observer.load()) observer(event, path, to);
}

// Opens, syncs and closes what is at a host path; a folder is opened for
// reading only, as it must be.
bool SyncHostPath(const std::string& host, int flags) {
    // O_CLOEXEC keeps the descriptor from passing into a program started by exec.
    const int descriptor = ::open(host.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    // The close runs even after a failed fsync, and true needs both to succeed.
    return ::close(descriptor) == 0 && synced;
}

} // namespace

// Returns the previous spelling so a caller, such as a test, can put it back.
HostNames SetHostNames(const HostNames& names) {
    const HostNames previous = Names;
    Names = names;
    return previous;
}

HostFileObserver SetHostFileObserver(HostFileObserver observer) { return Observer.exchange(observer); }

std::string HostFileName(const std::string& path) { return Names.toHost ? Names.toHost(path) : path; }
std::string FromHostFileName(const std::string& name) { return Names.fromHost ? Names.fromHost(name) : name; }

std::FILE* OpenHostFile(const std::string& path, const char* mode) {
    const std::string host = HostFileName(path);
    std::FILE* file = std::fopen(host.c_str(), mode);
    // strpbrk finds 'w', 'a' or '+' anywhere in mode, so "r+b" is reported as a write-open but
    // "rb" is not.
    if (file != nullptr && std::strpbrk(mode, "wa+") != nullptr) Tell(HostFileEvent::OpenForWrite, host);
    return file;
}

std::FILE* OpenHostFileOfItsOwn(const std::string& path, HostFileKind& kind) {
    // O_NOFOLLOW makes the open of a link fail, and O_NONBLOCK keeps the open of a FIFO from
    // waiting for a writer.
    const int descriptor = ::open(HostFileName(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // errno is saved around the look because the filesystem call can change it; the look does
        // not follow links, so a link is told as Link.
        const int error = errno;
        kind = HostFileKindOf(path, false);
        errno = error;
        return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        kind = HostFileKind::Regular;
        errno = error;
        return nullptr;
    }
    // Decided from the descriptor's own status, so a file swapped in after an earlier look is
    // still judged correctly.
    kind = S_ISREG(status.st_mode) ? HostFileKind::Regular : HostFileKind::Other;
    std::FILE* file = kind == HostFileKind::Regular ? ::fdopen(descriptor, "rb") : nullptr;
    if (!file) {
        // For Other, errno is set to 0 because nothing failed, and kind says why the result is
        // null.
        const int error = kind == HostFileKind::Regular ? errno : 0;
        ::close(descriptor);
        errno = error;
    }
    return file;
}

int RenameHostFile(const std::string& from, const std::string& to) {
    const std::string hostFrom = HostFileName(from), hostTo = HostFileName(to);
    const int result = std::rename(hostFrom.c_str(), hostTo.c_str());
    if (result == 0) Tell(HostFileEvent::Rename, hostFrom, hostTo);
    return result;
}

int RemoveHostFile(const std::string& path) {
    const std::string host = HostFileName(path);
    const int result = std::remove(host.c_str());
    if (result == 0) Tell(HostFileEvent::Remove, host);
    return result;
}

bool SyncHostFile(const std::string& path) {
    const std::string host = HostFileName(path);
    if (!SyncHostPath(host, O_RDONLY)) return false;
    Tell(HostFileEvent::Sync, host);
    return true;
}

std::string HostFolderOf(const std::string& path) {
    // For example, "a/b/c.txt" gives "a/b/" and "c.txt" gives "".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool SyncHostFolder(const std::string& folder) {
    // An empty folder becomes "./" so that open gets a real path.
    const std::string host = HostFileName(folder.empty() ? std::string("./") : folder);
    if (!SyncHostPath(host, O_RDONLY | O_DIRECTORY)) return false;
    Tell(HostFileEvent::SyncFolder, host);
    return true;
}

HostFileKind HostFileKindOf(const std::string& path, bool followLinks) {
    std::error_code error;
    const std::string host = HostFileName(path);
    const std::filesystem::file_status status =
        followLinks ? std::filesystem::status(host, error) : std::filesystem::symlink_status(host, error);
    // Checked before the error, because a missing path sets the error and also reports not_found.
    if (status.type() == std::filesystem::file_type::not_found) return HostFileKind::Missing;
    // A path that cannot be looked at is left to the open, which says why.
    if (error) return HostFileKind::Regular;
    if (std::filesystem::is_symlink(status)) return HostFileKind::Link;
    return std::filesystem::is_regular_file(status) ? HostFileKind::Regular : HostFileKind::Other;
}

std::vector<std::string> RemoveTemporaryFiles(const std::string& folder,
                                              const std::function<bool(const std::string& name)>& owns) {
    std::vector<std::string> names;
    std::error_code error;
    // Listing stops at the first error; the names found up to then are still removed.
    for (std::filesystem::directory_iterator it(HostFileName(folder.empty() ? std::string(".") : folder), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = FromHostFileName(it->path().filename().string());
        // The size test skips a bare ".tmp"; the owner is asked about the name without the suffix,
        // so "x.tmp" asks about "x".
        if (name.size() > 4 && name.ends_with(".tmp") && owns(name.substr(0, name.size() - 4))) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> removed;
    for (const std::string& name : names)
        if (HostFileKindOf(folder + name, false) != HostFileKind::Other && RemoveHostFile(folder + name) == 0)
            removed.push_back(name);
    return removed;
}

HostFolderLock::HostFolderLock(const std::string& folder) {
    const std::string host = HostFileName(folder.empty() ? std::string("./") : folder);
    descriptor_ = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    state_ = State::Unlockable;
    if (descriptor_ < 0) return;
    // LOCK_NB returns at once when another open of the folder holds the lock.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // Any other flock error leaves the lock Unlockable, and the descriptor is closed so that
    // nothing is held.
    if (errno == EWOULDBLOCK) state_ = State::Elsewhere;
    ::close(descriptor_);
    descriptor_ = -1;
}

HostFolderLock::~HostFolderLock() {
    // Closing the last descriptor of the open lets the lock go.
    if (descriptor_ >= 0) ::close(descriptor_);
}

HostFolderLock::HostFolderLock(HostFolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), state_(std::exchange(other.state_, State::None)) {}

HostFolderLock& HostFolderLock::operator=(HostFolderLock&& other) noexcept {
    if (this != &other) {
        // Closing the old descriptor first lets go of any lock this object held.
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        state_ = std::exchange(other.state_, State::None);
    }
    return *this;
}

bool HostFolderLock::holds(const std::string& folder) const {
    struct stat held, asked;
    // Compares device and inode numbers, so another path to the same folder matches.
    return descriptor_ >= 0 && ::fstat(descriptor_, &held) == 0 &&
           ::stat(HostFileName(folder.empty() ? std::string("./") : folder).c_str(), &asked) == 0 &&
           held.st_dev == asked.st_dev && held.st_ino == asked.st_ino;
}

void TreatFileSizeLimitAsFullDisk() {
    // With the signal ignored, the write returns EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
}
