#include "core/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>

#include "art/colours.h"

namespace kov {

namespace {

constexpr int kLeaveSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr char kResetLine[] = KOV_RESET "\n";
constexpr char kReset[] = KOV_RESET;

// The colour now on: the last colour code that reached standard output. The
// game writes one slot while a handler may read the other; `current` flips
// only once the new slot is whole, so a handler never sees half a code.
constexpr std::size_t kColourMax = 16;
struct ColourSlot {
    char bytes[kColourMax];
    std::size_t size;
};
ColourSlot colourSlots[2];
volatile std::sig_atomic_t currentColour = 0;

// Set when Ctrl-Z has reset the colour and it has not been put back yet.
volatile std::sig_atomic_t colourWasReset = 0;

// Writes a few bytes to standard output only where that cannot block: a
// handler that waits on a stalled reader keeps the process alive. The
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
void writeWithoutBlocking(const char* bytes, std::size_t size) {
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
    pid_t foreground = tcgetpgrp(STDOUT_FILENO);
    if (foreground >= 0 && foreground != getpgrp()) return;
    int fd = open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ssize_t ignored = write(fd, bytes, size);
        (void)ignored;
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

// A game continued in the background must not write to the terminal: it
// would be stopped again (TOSTOP) or colour the shell's line.
bool ownsTheTerminal() {
    pid_t foreground = tcgetpgrp(STDOUT_FILENO);
    return foreground < 0 || foreground == getpgrp();
}

void putBackColour() {
    if (!colourWasReset || !ownsTheTerminal()) return;
    colourWasReset = 0;
    std::atomic_signal_fence(std::memory_order_acquire);
    const ColourSlot& slot = colourSlots[currentColour];
    if (slot.size > 0) writeWithoutBlocking(slot.bytes, slot.size);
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
    writeWithoutBlocking(kResetLine, sizeof kResetLine - 1);
    if (sig == SIGINT) _exit(130);
    // Die of the signal itself, so a parent sees what ended the game.
    actAsByDefault(sig);
    _exit(128 + sig);  // not reached
}

// Every handler here runs alone, none interrupted by another (so the game is
// never stopped halfway out, nor left halfway through its stop); and a write
// to a pipe whose reader has gone fails with EPIPE instead of killing the
// process with SIGPIPE.
struct sigaction handlerFor(void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (int sig : kLeaveSignals) sigaddset(&sa.sa_mask, sig);
    sigaddset(&sa.sa_mask, SIGPIPE);
    sigaddset(&sa.sa_mask, SIGTSTP);
    sigaddset(&sa.sa_mask, SIGCONT);
    return sa;
}

// Ctrl-Z: the colour off, then stopped right here. When the game continues,
// the handler is put back, and so is the colour if the game is in the
// foreground; continued in the background, the continue that brings it to
// the foreground puts the colour back.
extern "C" void onStopSignal(int sig) {
    const int savedErrno = errno;
    writeWithoutBlocking(kReset, sizeof kReset - 1);
    colourWasReset = 1;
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

// A colour code, KOV_CSI then digits and semicolons then 'm'; the length of the
// one that starts at `at`, 0 when none does.
std::size_t colourCodeAt(std::string_view bytes, std::size_t at) {
    constexpr std::string_view csi = KOV_CSI;
    if (bytes.substr(at, csi.size()) != csi) return 0;
    for (std::size_t i = at + csi.size(); i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == 'm') return i + 1 - at;
        if ((c < '0' || c > '9') && c != ';') return 0;
    }
    return 0;
}

}  // namespace

void rememberColour(std::string_view written) {
    for (std::size_t at = written.rfind(KOV_CSI[0]); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : written.rfind(KOV_CSI[0], at - 1)) {
        const std::size_t size = colourCodeAt(written, at);
        if (size == 0) continue;
        if (size > kColourMax) return;  // no such code in the game's texts
        const int next = 1 - currentColour;
        std::memcpy(colourSlots[next].bytes, written.data() + at, size);
        colourSlots[next].size = size;
        std::atomic_signal_fence(std::memory_order_release);
        currentColour = next;
        return;
    }
}

void leaveCleanlyOnSignals() {
    for (int sig : kLeaveSignals) installUnlessIgnored(sig, handlerFor(onLeaveSignal));
    installUnlessIgnored(SIGTSTP, handlerFor(onStopSignal));
    installUnlessIgnored(SIGCONT, handlerFor(onContinueSignal));
}

}  // namespace kov
