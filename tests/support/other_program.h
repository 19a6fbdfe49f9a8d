// A second program beside the test's own: a child process that runs the
// first of its steps at once (an open, a program's start-up: whatever it
// holds is then held by another process), each further one when the test
// asks (next()), and waits between them, holding what it holds, until it is
// let go (it ends as a program exits) or killed with SIGKILL. Its output
// goes nowhere (its boxes are not the test's). Header only.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <vector>

class OtherProgram {
  public:
    // Each step returns whether it did what it is for; started() tells
    // the first's.
    explicit OtherProgram(std::vector<std::function<bool()>> steps) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) std::abort();
        child_ = fork();
        if (child_ < 0) std::abort();
        if (child_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            close(toChild[1]);
            close(fromChild[0]);
            char asked = 0;
            // Until the test lets go: its end of the pipe closed.
            for (std::size_t step = 0; step < steps.size(); ++step) {
                const char did = steps[step]() ? 1 : 0;
                if (write(fromChild[1], &did, 1) != 1 || read(toChild[0], &asked, 1) != 1) _exit(0);
            }
            while (read(toChild[0], &asked, 1) > 0) {}
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        letGo_ = toChild[1];
        told_ = fromChild[0];
        started_ = said();
    }
    ~OtherProgram() {
        if (child_ > 0) kill();
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool started() const { return started_; }
    // Runs its next step; whether it did what it is for.
    bool next() {
        const char go = 1;
        return write(letGo_, &go, 1) == 1 && said();
    }
    // Ends it as a program exits; true when it ended so.
    bool exit() {
        close(letGo_);
        close(told_);
        return reap() == 0;
    }
    // Kills it with SIGKILL; true when it died of it.
    bool kill() {
        ::kill(child_, SIGKILL);
        close(letGo_);
        close(told_);
        return reap() == -SIGKILL;
    }

  private:
    bool said() {
        char did = 0;
        return read(told_, &did, 1) == 1 && did == 1;
    }
    // The exit status, or minus the signal that ended it.
    int reap() {
        int status = 0;
        const pid_t child = child_;
        child_ = -1;
        if (waitpid(child, &status, 0) != child) return -1000;
        return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    }

    pid_t child_ = -1;
    int letGo_ = -1, told_ = -1;
    bool started_ = false;
};
