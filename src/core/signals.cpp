#include "core/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>

namespace kov {

namespace {

constexpr int kLeaveSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr char kReset[] = "\033[0m\n";
constexpr std::size_t kResetSize = sizeof kReset - 1;

// Writes the colour reset to standard output only where that cannot block:
// a handler that waits on a stalled reader keeps the process alive. The
// descriptor's own O_NONBLOCK flag lives on an open file description shared
// with the shell or a pipeline, so it is never touched; instead:
//  - a socket takes a per-call MSG_DONTWAIT;
//  - a file or a disk never waits on a reader, so a plain write;
//  - a terminal whose foreground is another process group is left alone (with
//    TOSTOP set, the write would stop the process right here);
//  - a pipe or a terminal is opened again through /proc, which gives a
//    description of its own that can be non-blocking (a pipe nobody reads any
//    more refuses with ENXIO, and then there is no one to tell);
//  - without /proc, a write of a few bytes (well under PIPE_BUF, so all or
//    nothing) only when poll says at once that there is room. Another writer
//    could fill that room first; this last resort accepts that small race.
// Everything here is async-signal-safe.
void resetColourWithoutBlocking() {
    struct stat st;
    if (fstat(STDOUT_FILENO, &st) != 0) return;
    if (S_ISSOCK(st.st_mode)) {
        ssize_t ignored = send(STDOUT_FILENO, kReset, kResetSize, MSG_DONTWAIT | MSG_NOSIGNAL);
        (void)ignored;
        return;
    }
    if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) {
        ssize_t ignored = write(STDOUT_FILENO, kReset, kResetSize);
        (void)ignored;
        return;
    }
    pid_t foreground = tcgetpgrp(STDOUT_FILENO);
    if (foreground >= 0 && foreground != getpgrp()) return;
    int fd = open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ssize_t ignored = write(fd, kReset, kResetSize);
        (void)ignored;
        close(fd);
        return;
    }
    if (errno == ENXIO) return;
    pollfd p{STDOUT_FILENO, POLLOUT, 0};
    if (poll(&p, 1, 0) == 1 && p.revents == POLLOUT) {
        ssize_t ignored = write(STDOUT_FILENO, kReset, kResetSize);
        (void)ignored;
    }
}

extern "C" void onLeaveSignal(int sig) {
    resetColourWithoutBlocking();
    if (sig == SIGINT) _exit(130);
    // Die of the signal itself, so a parent sees what ended the game: the
    // default action back, the signal raised (pending, as it is blocked while
    // its handler runs) and then let through.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    _exit(128 + sig);  // not reached
}

}  // namespace

void leaveCleanlyOnSignals() {
    struct sigaction sa {};
    sa.sa_handler = onLeaveSignal;
    sigemptyset(&sa.sa_mask);
    // One handler at a time, and a reset written to a pipe whose reader has
    // gone fails with EPIPE instead of killing the process with SIGPIPE.
    for (int sig : kLeaveSignals) sigaddset(&sa.sa_mask, sig);
    sigaddset(&sa.sa_mask, SIGPIPE);
    for (int sig : kLeaveSignals) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

}  // namespace kov
