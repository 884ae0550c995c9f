#include "terminal/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <string_view>

#include "art/colours.h"

namespace kov {

namespace {

constexpr int kLeaveSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr char kResetLine[] = KOV_RESET "\n";
constexpr char kReset[] = KOV_RESET;
constexpr char kLineBreak[] = "\n";

// Whether the program prints colours at all: set before any handler is.
bool withColours = true;

// What standard output is written through, set before any handler is.
const ColourMemory* shownColours = nullptr;

// Set when Ctrl-Z has reset the colour and it has not been put back yet.
volatile std::sig_atomic_t colourWasReset = 0;

// False when standard output is a terminal whose foreground is another
// process group: a game continued in the background must not write to it
// (it would be stopped again, or colour the shell's line).
bool ownsTheTerminal() {
    pid_t foreground = tcgetpgrp(STDOUT_FILENO);
    return foreground < 0 || foreground == getpgrp();
}

// A terminal lets a process in the background write to it while its TOSTOP
// flag is clear; with TOSTOP set, the write would stop the process instead.
bool backgroundMayWrite() {
    termios t;
    return tcgetattr(STDOUT_FILENO, &t) == 0 && (t.c_lflag & TOSTOP) == 0;
}

// What to do with a terminal whose foreground is another process group.
enum class Background { skip, writeUnlessTostop };

// A write on a non-blocking description of its own. "Try again" comes from a
// full pipe or terminal, and also from a terminal another process is writing
// to at that moment (the shell saying the job has stopped): the write is tried
// again for some twenty milliseconds at most, then given up.
void writeOrGiveUp(int fd, const char* bytes, std::size_t size) {
    for (int tries = 0; tries < 20; ++tries) {
        if (write(fd, bytes, size) >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return;
        poll(nullptr, 0, 1);
    }
}

// Writes a few bytes to standard output only where that cannot block: a
// handler that waits on a stalled reader keeps the process alive. The
// descriptor's own O_NONBLOCK flag lives on an open file description shared
// with the shell or a pipeline, so it is never touched; instead:
//  - a socket takes a per-call MSG_DONTWAIT;
//  - a file or a disk never waits on a reader, so a plain write;
//  - a terminal whose foreground is another process group is left alone,
//    unless `background` allows the write and TOSTOP is clear (with TOSTOP
//    set, the write would stop the process right here);
//  - a pipe or a terminal is opened again through /proc, which gives a
//    description of its own that can be non-blocking (a pipe nobody reads any
//    more refuses with ENXIO, and then there is no one to tell), and written
//    with writeOrGiveUp;
//  - without /proc, a write of a few bytes (well under PIPE_BUF, so all or
//    nothing) only when poll says at once that there is room. Another writer
//    could fill that room first; this last resort accepts that small race.
// Everything here is async-signal-safe.
void writeWithoutBlocking(const char* bytes, std::size_t size,
                          Background background = Background::skip) {
    struct stat st;
    if (fstat(STDOUT_FILENO, &st) != 0) return;
    if (S_ISSOCK(st.st_mode)) {
        ssize_t ignored = send(STDOUT_FILENO, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        (void)ignored;
        return;
    }
    if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) {
        ssize_t ignored = write(STDOUT_FILENO, bytes, size);
        (void)ignored;
        return;
    }
    if (!ownsTheTerminal() &&
        !(background == Background::writeUnlessTostop && backgroundMayWrite()))
        return;
    int fd = open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        writeOrGiveUp(fd, bytes, size);
        close(fd);
        return;
    }
    if (errno == ENXIO) return;
    pollfd p{STDOUT_FILENO, POLLOUT, 0};
    if (poll(&p, 1, 0) == 1 && p.revents == POLLOUT) {
        ssize_t ignored = write(STDOUT_FILENO, bytes, size);
        (void)ignored;
    }
}

// Only in the foreground: in the background the colour would land on the
// shell's lines.
void putBackColour() {
    if (!colourWasReset || !ownsTheTerminal()) return;
    colourWasReset = 0;
    const std::string_view colour = shownColours->colour();
    if (!colour.empty()) writeWithoutBlocking(colour.data(), colour.size());
}

// Stops (or dies, or is ignored) as the default action for `sig` would: the
// default action back, the signal raised (pending, as it is blocked while its
// handler runs) and then let through.
void actAsByDefault(int sig) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

extern "C" void onLeaveSignal(int sig) {
    if (withColours) {
        writeWithoutBlocking(kResetLine, sizeof kResetLine - 1);
    } else {
        writeWithoutBlocking(kLineBreak, sizeof kLineBreak - 1);
    }
    if (sig == SIGINT) _exit(130);
    // Die of the signal itself, so a parent sees what ended the game.
    actAsByDefault(sig);
    _exit(128 + sig);  // not reached
}

// Every handler here runs alone, none interrupted by another (so the game is
// never stopped halfway out, nor left halfway through its stop); and a write
// to a pipe whose reader has gone fails with EPIPE instead of killing the
// process with SIGPIPE. SIGTTOU waits too: the terminal may pass to the shell
// between the look at its foreground and the write, and with TOSTOP set that
// write would stop the game inside its handler; a Ctrl-Z handler stopped there
// spends the continue on that stop, then stops again for good, the shell
// waiting on it in the foreground. With SIGTTOU held back, that one write goes
// through instead.
struct sigaction handlerFor(void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (int sig : kLeaveSignals) sigaddset(&sa.sa_mask, sig);
    sigaddset(&sa.sa_mask, SIGPIPE);
    sigaddset(&sa.sa_mask, SIGTSTP);
    sigaddset(&sa.sa_mask, SIGCONT);
    sigaddset(&sa.sa_mask, SIGTTOU);
    return sa;
}

// Ctrl-Z: the colour off, then stopped right here. The game may already be
// in the background: started by a launcher, it shares its process group, and
// the launcher stops first and the shell takes the terminal back; the reset
// still goes out where the terminal allows it, or the shell's next lines are
// in the game's colour. When the game continues, the handler is put back, and
// so is the colour if the game is in the foreground; continued in the
// background, the continue that brings it to the foreground puts the colour
// back.
extern "C" void onStopSignal(int sig) {
    const int savedErrno = errno;
    if (withColours) {
        writeWithoutBlocking(kReset, sizeof kReset - 1, Background::writeUnlessTostop);
        colourWasReset = 1;
    }
    actAsByDefault(sig);
    struct sigaction again = handlerFor(onStopSignal);
    sigaction(sig, &again, nullptr);
    putBackColour();
    errno = savedErrno;
}

extern "C" void onContinueSignal(int) {
    const int savedErrno = errno;
    putBackColour();
    errno = savedErrno;
}

void installUnlessIgnored(int sig, const struct sigaction& sa) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    sigaction(sig, &sa, nullptr);
}

}  // namespace

void leaveCleanlyOnSignals(const ColourMemory& shown, bool colours) {
    shownColours = &shown;
    withColours = colours;
    for (int sig : kLeaveSignals) installUnlessIgnored(sig, handlerFor(onLeaveSignal));
    installUnlessIgnored(SIGTSTP, handlerFor(onStopSignal));
    installUnlessIgnored(SIGCONT, handlerFor(onContinueSignal));
}

}  // namespace kov
