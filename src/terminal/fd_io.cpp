#include "terminal/fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kov {

namespace {

// Whoever shares our standard input or output may have made it non-blocking;
// for us that only means waiting until the descriptor is ready. Returns the
// events poll reported, 0 when it cannot wait (a descriptor that is not open).
short waitUntilReady(int fd, short events) {
    pollfd p{fd, events, 0};
    for (;;) {
        int n = ::poll(&p, 1, -1);
        if (n > 0) return (p.revents & POLLNVAL) ? short{0} : p.revents;
        if (n < 0 && errno != EINTR) return 0;
    }
}

bool wouldBlock(int err) {
    return err == EAGAIN || err == EWOULDBLOCK;
}

}  // namespace

// Only a read of 0 bytes, or an error that means the input is gone (EIO after
// a hangup, EBADF...), is the end of input; "nothing yet" is waited out.
std::size_t FdInput::read(char* buf, std::size_t cap) {
    bool hungUp = false;
    for (;;) {
        ssize_t n = ::read(fd_, buf, cap);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        // A hangup with nothing to read that still reads as "try again" would
        // spin; it is the end.
        if (!wouldBlock(errno) || hungUp) return 0;
        short ready = waitUntilReady(fd_, POLLIN);
        if (ready == 0) return 0;
        hungUp = !(ready & POLLIN);
    }
}

// Every byte goes out, a partial write continuing where it stopped. Any error
// but "try again" means nobody can see the output any more (the reader is
// gone, the disk is full): the rest is dropped, the error kept for error(),
// and the run ends before its next read. A reader that goes away normally
// ends the process with SIGPIPE before write returns.
bool FdOutput::write(std::string_view bytes) {
    bool hungUp = false;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            hungUp = false;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return fail(EIO);
        if (n < 0 && !wouldBlock(errno)) return fail(errno);
        if (hungUp) return fail(EPIPE);
        short ready = waitUntilReady(fd_, POLLOUT);
        if (ready == 0) return fail(EBADF);
        hungUp = !(ready & POLLOUT);
    }
    return true;
}

bool FdOutput::fail(int err) {
    error_ = err;
    return false;
}

}  // namespace kov
