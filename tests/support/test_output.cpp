#include "support/test_output.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The first folder of the program's whose lock file this run can lock. The
// lock is an flock on "<folder>/.run-lock", held open (and not inherited by
// programs the tests start) until the process ends, when the system lets go
// of it whatever way the run ended.
std::string TakeFolder(const std::string& programFolder) {
    for (int n = 1; n <= 64; ++n) {
        const std::string folder = n == 1 ? programFolder : programFolder + "." + std::to_string(n);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const int fd = open((folder + "/.run-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return folder;
        close(fd);
    }
    std::fprintf(stderr, "no output folder of %s is free: 64 runs hold one\n", programFolder.c_str());
    std::exit(1);
}

// Removes the folder whole, folders a test made unreadable or unwritable
// included (each opened up first); a link is removed, never followed.
void RemoveWhole(const std::filesystem::path& folder) {
    std::error_code error;
    ::chmod(folder.c_str(), S_IRWXU);
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error) && !it->is_symlink(error)) RemoveWhole(it->path());
    std::filesystem::remove_all(folder, error);
}

// The run's data root, removed by the process that made it when it ends (a
// child a test forks leaves it to its parent).
struct DataRoot {
    const pid_t owner = getpid();
    std::string path;
    DataRoot() {
        // A $TMPDIR of 40 characters, with "/tm-XXXXXX" and the deepest data
        // folder a test makes (some sixty characters), fits a tournament's 127.
        const char* temporary = std::getenv("TMPDIR");
        std::string folder = temporary && *temporary && std::strlen(temporary) <= 40 ? temporary : "/tmp";
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        path = folder + "/tm-XXXXXX";
        if (mkdtemp(path.data()) == nullptr) {
            std::fprintf(stderr, "no data folder can be made in %s: %s\n", folder.c_str(), std::strerror(errno));
            std::exit(1);
        }
    }
    ~DataRoot() {
        if (getpid() == owner) RemoveWhole(path);
    }
};

} // namespace

// The program's folder for this run. The cases of the x11 events take up
// the data folders the cases before them left, each case in a process of
// its own: two runs side by side, each on its own X server, keep apart by
// the server's number, so that no case finds another run's folder.
std::string RunFolder(const char* programFolder) {
    const char* display = std::getenv("DISPLAY");
    std::string number;
    for (const char* c = display ? display : ""; *c != '\0' && *c != '.'; ++c)
        if (*c >= '0' && *c <= '9') number += *c;
    return number.empty() ? std::string(programFolder) : std::string(programFolder) + "-x" + number;
}

const char* TmTestOutputDir(const char* programFolder) {
    static const std::string folder = TakeFolder(RunFolder(programFolder));
    return folder.c_str();
}

const char* TmTestDataDir() {
    static const DataRoot root;
    return root.path.c_str();
}
