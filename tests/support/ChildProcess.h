#pragma once
// A forked child for the tests that kill a process in the middle of its work: the child
// runs `body` with the write end of a pipe, then exits; the parent reads what it reports
// and decides when to kill it. A child still running when this goes is killed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

class ChildProcess {
public:
    template <typename Body>
    static ChildProcess Start(Body body) {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        pid_t pid = fork();
        if (pid < 0) std::abort();
        if (pid == 0) {
            close(fds[0]);
            body(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        return ChildProcess(pid, fds[0]);
    }
    ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), fromChild_(other.fromChild_) {
        other.pid_ = -1;
        other.fromChild_ = -1;
    }
    ~ChildProcess() {
        if (fromChild_ >= 0) close(fromChild_);
        if (pid_ > 0) {
            Kill();
            Wait();
        }
    }

    pid_t pid() const { return pid_; }
    // The read end of the child's pipe.
    int fromChild() const { return fromChild_; }
    // Reads exactly sizeof(T) bytes the child wrote; false at the end of the pipe.
    template <typename T>
    bool Read(T& value) {
        return read(fromChild_, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
    }
    void Kill() { kill(pid_, SIGKILL); }
    // Waits for the child to end and answers its wait status.
    int Wait() {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) pid_ = -1;
        return status;
    }

private:
    ChildProcess(pid_t pid, int fromChild) : pid_(pid), fromChild_(fromChild) {}
    pid_t pid_;
    int fromChild_;
};
