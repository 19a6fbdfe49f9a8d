/*
 * Wraps POSIX file and folder calls for code that uses paths in the Windows code page, possibly
 * with backslashes. Each call passes its path through HostPath, which gives slashes and UTF-8, or
 * the raw bytes when only that name exists on disk; names read back are converted with
 * FromHostPath. Name ordering and wildcard matching fold only ASCII letters. ReplaceFile writes to
 * a per-process temporary file and renames it over the target. FindPathNoCase resolves a path one
 * component at a time and searches the folder without regard to case when an exact name is
 * missing.
 */
#include "toolkit/platform/files.h"

#include "toolkit/platform/font_charset.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// Only ASCII A to Z are folded; other bytes, including code page letters, compare as they are.
unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// stat follows links, so a link to a folder counts as a Folder. A missing path or a broken link
// gives Other.
EntryKind KindOf(const std::string& path) {
    struct stat st;
    if (::stat(HostPath(path).c_str(), &st) != 0) return EntryKind::Other;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    return EntryKind::Other;
}

// Example: pattern "a*c" against "abbc". 'a' matches; '*' sets star=1 and mark=1. 'c' fails
// against 'b', so the matcher backtracks to pi=2 and ni=2, fails again, and retries at ni=3, where
// 'c' matches. The name ends with pi==3, so the result is true. '?' matches any single byte.
bool Match(std::string_view p, std::string_view n) {
    // Iterative matcher with one backtrack point for the last '*'.
    std::size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || Fold(p[pi]) == Fold(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

} // namespace

// Returns the difference of the first folded bytes that differ; otherwise the shorter string sorts
// first.
int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int d = int(Fold(static_cast<unsigned char>(a[i]))) - int(Fold(static_cast<unsigned char>(b[i])));
        if (d != 0) return d;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool MatchWildcard(std::string_view pattern, std::string_view name) {
    if (Match(pattern, name)) return true;
    // Lets "*.*" or "x.*" match names with no dot. For example, "*.*" fails on "README", then the
    // retry with "*" matches it.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return Match(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

std::string HostPath(std::string_view path) {
    std::string raw = ToSlashes(path), host = Cp1252ToUtf8(raw);
    // A name written in the code page's bytes (by an older version) is found
    // as it stands while no UTF-8 name takes its place.
    struct stat st;
    // host differs from raw only when conversion changed some non-ASCII byte. The raw name is used
    // only if it exists and the UTF-8 name does not.
    if (host != raw && ::lstat(host.c_str(), &st) != 0 && ::lstat(raw.c_str(), &st) == 0) return raw;
    return host;
}
// If a name cannot be converted back, it is returned unchanged.
std::string FromHostPath(const std::string& path) { return Utf8ToCp1252(path).value_or(path); }

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(HostPath(path).c_str(), mode); }
int RenameFile(const std::string& from, const std::string& to) {
    return std::rename(HostPath(from).c_str(), HostPath(to).c_str());
}
int RemoveFile(const std::string& path) { return std::remove(HostPath(path).c_str()); }

int ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::string host = HostPath(path);
    // One program's name: two programs replacing one file do not share it.
    const std::string temporary = host + "." + std::to_string(::getpid()) + ".tmp";
    struct stat st;
    // A leftover file or link at the temporary name is removed. O_EXCL then refuses to open
    // anything that still occupies the name.
    if (::lstat(temporary.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = 0;
    // Short writes continue from the bytes already written, and EINTR retries. A write of zero
    // bytes is reported as EIO so the loop cannot spin.
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += std::size_t(n);
        else if (n == 0) error = EIO;
        else if (errno != EINTR) error = errno;
    }
    // fsync runs before rename, so the new bytes are on disk before they replace the old file.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), host.c_str()) != 0) error = errno;
    // On any failure the temporary file is removed and the target is left as it was. The result is
    // 0 or an errno value.
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // If either path is missing, equivalent sets the error and the result is false.
    return std::filesystem::equivalent(HostPath(a), HostPath(b), error) && !error;
}

std::string ToSlashes(std::string_view path) {
    std::string s(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// Example: JoinPath("a", "/b") gives "a/b". An empty folder returns the name as it is.
std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string s(folder);
    if (s.back() != '/') s.push_back('/');
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    s.append(name);
    return s;
}

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& out) {
    out.clear();
    const std::string dir = folder.empty() ? std::string(".") : ToSlashes(folder);
    DIR* d = ::opendir(HostPath(dir).c_str());
    if (!d) return false;
    while (struct dirent* e = ::readdir(d)) {
        std::string name = FromHostPath(e->d_name);
        if (name == "." || name == "..") continue;
        out.push_back(FolderEntry{name, KindOf(JoinPath(dir, name))});
    }
    ::closedir(d);
    // Ordering ignores case, and ties such as "a" and "A" are broken by byte order, so the listing
    // order is fixed.
    std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) {
        int c = CompareNoCase(a.name, b.name);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return true;
}

int MakeFolder(const std::string& path) { return ::mkdir(HostPath(path).c_str(), 0777) == 0 ? 0 : errno; }

int RenameFolder(const std::string& from, const std::string& to) {
    struct stat st;
    // Checking first gives EEXIST instead of letting rename replace an existing file or empty
    // folder.
    if (::lstat(HostPath(to).c_str(), &st) == 0) return EEXIST;
    return ::rename(HostPath(from).c_str(), HostPath(to).c_str()) == 0 ? 0 : errno;
}

int RemoveFolder(const std::string& path) { return ::rmdir(HostPath(path).c_str()) == 0 ? 0 : errno; }

bool IsFolder(const std::string& path) { return !path.empty() && KindOf(ToSlashes(path)) == EntryKind::Folder; }
bool IsFile(const std::string& path) { return !path.empty() && KindOf(ToSlashes(path)) == EntryKind::File; }

bool CurrentFolder(std::string& out) {
    std::string buffer(256, '\0');
    for (;;) {
        // getcwd fails with ERANGE while the buffer is too small. The buffer doubles until it
        // passes about 1 MiB, then the call gives up.
        if (::getcwd(buffer.data(), buffer.size())) {
            // Going through c_str cuts the unused NUL padding of the buffer.
            out = FromHostPath(buffer.c_str());
            return true;
        }
        if (errno != ERANGE || buffer.size() > (1u << 20)) return false;
        buffer.resize(buffer.size() * 2);
    }
}

bool SetCurrentFolder(const std::string& path) {
    return !path.empty() && ::chdir(HostPath(path).c_str()) == 0;
}

std::vector<std::string> DriveRoots() { return {"/"}; }

DriveKind DriveKindOf(std::string_view root) { return root == "/" ? DriveKind::Fixed : DriveKind::Other; }

std::string ExecutablePath() {
    std::string buffer(PATH_MAX, '\0');
    // readlink does not add a NUL. A result that fills the whole buffer may be truncated, so an
    // empty string is returned instead.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || std::size_t(n) >= buffer.size()) return {};
    buffer.resize(std::size_t(n));
    return FromHostPath(buffer);
}

std::optional<std::string> FindPathNoCase(const std::string& path) {
    std::string p = ToSlashes(path);
    if (p.empty()) return std::nullopt;
    struct stat st;
    // A path that exists as given is returned with slashes only.
    if (::stat(HostPath(p).c_str(), &st) == 0) return p;
    std::string found = p.front() == '/' ? "/" : "";
    std::size_t start = p.front() == '/' ? 1 : 0;
    // Using <= lets the part after the last slash be read. Empty parts from doubled or trailing
    // slashes are skipped.
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        std::string exact = found.empty() ? part : JoinPath(found, part);
        // "." and ".." are kept as they are, without a lookup.
        if (part == "." || part == ".." || ::stat(HostPath(exact).c_str(), &st) == 0) {
            found = exact;
            continue;
        }
        std::vector<FolderEntry> entries;
        ListFolder(found.empty() ? "." : found, entries);
        auto it = std::find_if(entries.begin(), entries.end(), [&](const FolderEntry& e) {
            // Takes the first case-insensitive match in the listing's order. For example, with
            // both "README" and "ReadMe" present, a search for "readme" picks "README", because
            // 'E' sorts before 'e'.
            return e.name.size() == part.size() && CompareNoCase(e.name, part) == 0;
        });
        // No match in the folder means the whole path cannot be resolved.
        if (it == entries.end()) return std::nullopt;
        found = found.empty() ? it->name : JoinPath(found, it->name);
    }
    return found;
}

} // namespace plat
