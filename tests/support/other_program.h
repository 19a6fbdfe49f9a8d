// A second program beside the test's own: a child process that runs its
// start (an open, a program's start-up: what it holds is then held by
// another process) and waits, holding it, until it is let go (it ends as a
// program exits) or killed with SIGKILL. Its output goes nowhere (its boxes
// are not the test's). Header only.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

class OtherProgram {
  public:
    // start returns whether it did what it is for: started().
    template <typename Start> explicit OtherProgram(Start&& start) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0 || (child_ = fork()) < 0) std::abort();
        if (child_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            close(toChild[1]);
            char did = start() ? 1 : 0;
            // Holds on until the test's end of the pipe is closed.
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
    ~OtherProgram() {
        if (child_ > 0) end(true);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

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
