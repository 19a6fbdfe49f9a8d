// A second program beside the test's own: a child process that runs its start (an open, a start-up) and holds
// what it took until it is let go as a program exits, or killed with SIGKILL. Its output goes nowhere.
#pragma once

#include "tournament/files/host_files.h"
#include "tournament/files/journal.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

class OtherProgram {
  public:
    // start returns whether it did what it is for: started().
    template <typename Start> explicit OtherProgram(Start&& start) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0 || (child_ = fork()) < 0) std::abort();
        if (child_ == 0) {
            dup2(open("/dev/null", O_WRONLY), 1);
            dup2(1, 2);
            close(toChild[1]);
            char did = start() ? 1 : 0;
            if (write(fromChild[1], &did, 1) == 1) while (read(toChild[0], &did, 1) > 0) {}
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        letGo_ = toChild[1];
        char did = 0;
        started_ = read(fromChild[0], &did, 1) == 1 && did == 1;
        close(fromChild[0]);
    }
    ~OtherProgram() { if (child_ > 0) end(true); }
    OtherProgram(const OtherProgram&) = delete;
    bool started() const { return started_; }
    // Ends it as a program exits, or kills it; true when it ended so.
    bool end(bool kill) {
        if (kill) ::kill(child_, SIGKILL);
        close(letGo_);
        int status = 0;
        const bool reaped = waitpid(child_, &status, 0) == child_;
        child_ = -1;
        return reaped && (kill ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                               : WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

  private:
    pid_t child_ = -1;
    int letGo_ = -1;
    bool started_ = false;
};

// Another program holding folder, as a tourman with a tournament there open or a uscfreport started there.
inline OtherProgram HoldingFolder(const std::string& folder) {
    return OtherProgram([folder] {
        static HostFolderLock lock;
        return (lock = HostFolderLock(folder)).state() == HostFolderLock::State::Held;
    });
}

// The box of a command refused on a folder another program holds: tourman's, or uscfreport's at its start.
inline std::string HeldBox(const std::string& refused, const std::string& folder, bool uscfreport = false) {
    return refused + ": the folder\n" + folder +
           "\nis in use by another program (a tourman with a tournament of that folder open, or a uscfreport "
           "started there).\nNothing was changed. " +
           (uscfreport ? "Exit that program (a tourman may instead open a tournament of another folder); then start "
                         "this one again."
                       : "Open a tournament of another folder in that tourman, or exit it (a uscfreport: exit it); "
                         "then try again.");
}

// The record of a change under way that writes bytes to name, made whole: a program's change once its new file
// "<name>.tmp" is on disk, before anything is put in place.
inline std::string WholeRecord(const std::string& name, const std::string& bytes) {
    const auto sum = [](const std::string& of) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(JournalChecksum(of)));
        return std::string(hex);
    };
    const std::string record = "write\t" + std::to_string(bytes.size()) + "\t" + sum(bytes) + "\t" + name + "\r\n";
    return record + "whole\t1\t" + sum(record) + "\r\n";
}
