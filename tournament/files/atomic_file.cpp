#include "tournament/files/atomic_file.h"

#include "tournament/files/host_files.h"

#include <cerrno>


AtomicFileWriter::AtomicFileWriter(const std::string& path, Open open) : path_(path), temporary_(path + ".tmp") {
    if (open != Open::Now) return;
    // A temporary file left by a stop goes, and the new one is made afresh:
    // opened in place, a link there (a folder from elsewhere may hold one)
    // would have the bytes written wherever it points.
    const HostFileKind left = HostFileKindOf(temporary_, false);
    if (left == HostFileKind::Regular || left == HostFileKind::Link) RemoveHostFile(temporary_);
    errno = 0;
    file_ = OpenHostFile(temporary_, "wbx");
    if (file_ == nullptr) openError_ = errno;
}

AtomicFileWriter::~AtomicFileWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
        RemoveHostFile(temporary_);
    }
}

bool AtomicFileWriter::close() {
    if (file_ == nullptr) return false;
    bool good = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    good = std::fclose(file_) == 0 && good;
    file_ = nullptr;
    return good;
}

void AtomicFileWriter::discard() {
    // Only a temporary file this writer made is its to remove.
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
    RemoveHostFile(temporary_);
}

bool AtomicFileWriter::commit() {
    // Synced before the rename: after a power cut the name would otherwise
    // be the new file's while its bytes never reached the disk.
    bool good = close() && SyncHostFile(temporary_);
    if (good) good = RenameHostFile(temporary_, path_) == 0;
    if (!good) RemoveHostFile(temporary_);
    return good;
}
