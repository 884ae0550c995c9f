// Standard input and output as the game uses them: whatever non-blocking
// descriptors the game was handed are waited out, never taken for the end,
// and output that cannot be delivered fails with the error that stopped it.
#include "terminal/fd_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

using namespace kov;

namespace {

using namespace std::chrono_literals;

struct Pipe {
    int r = -1, w = -1;
    Pipe() {
        int fds[2];
        if (pipe(fds) == 0) r = fds[0], w = fds[1];
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (r >= 0) close(r);
        r = -1;
    }
    void closeWrite() {
        if (w >= 0) close(w);
        w = -1;
    }
};

void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Far more than a pipe holds, so the writer must wait for room many times.
std::string manyBytes() {
    std::string bytes;
    for (int i = 0; bytes.size() < 1000000; ++i) bytes += std::to_string(i) + ' ';
    return bytes;
}

TEST(FdOutput, WaitsForRoomOnANonBlockingPipe) {
    Pipe p;
    setNonBlocking(p.w);
    const std::string bytes = manyBytes();
    std::string got;
    std::thread reader([&] {
        char buf[4096];
        for (ssize_t n; (n = read(p.r, buf, sizeof buf)) > 0;) {
            got.append(buf, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(20us);  // slower than the writer
        }
    });
    FdOutput out(p.w);
    EXPECT_TRUE(out.write(bytes));
    EXPECT_EQ(out.error(), 0);
    p.closeWrite();
    reader.join();
    EXPECT_EQ(got.size(), bytes.size());
    EXPECT_TRUE(got == bytes) << "every byte, in order";
}

TEST(FdOutput, FailsWithTheErrorThatStoppedIt) {
    signal(SIGPIPE, SIG_IGN);  // a vanished reader fails the write instead
    enum class Where { closed, fullDisk, readerGone, readerGoneNonBlocking };
    const struct {
        const char* what;
        Where where;
        int error;
    } cases[] = {
        {"not open", Where::closed, EBADF},
        {"a full disk", Where::fullDisk, ENOSPC},
        {"the reader gone", Where::readerGone, EPIPE},
        {"the reader gone, non-blocking", Where::readerGoneNonBlocking, EPIPE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pipe p;
        int fd = p.w;
        if (c.where == Where::closed) p.closeWrite();
        if (c.where == Where::fullDisk) fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (c.where == Where::readerGoneNonBlocking) setNonBlocking(fd);
        if (c.where != Where::closed) p.closeRead();
        FdOutput out(fd);
        EXPECT_FALSE(out.write("Press Enter to continue..."));
        EXPECT_EQ(out.error(), c.error);
        if (c.where == Where::fullDisk) close(fd);
    }
}

TEST(FdInput, WaitsForLateInputThenSeesTheEnd) {
    Pipe p;
    setNonBlocking(p.r);
    std::thread writer([&] {
        std::this_thread::sleep_for(50ms);  // the read is waiting by then
        EXPECT_EQ(write(p.w, "Bob\n", 4), 4);
        p.closeWrite();
    });
    FdInput in(p.r);
    char buf[16];
    EXPECT_EQ(std::string(buf, in.read(buf, sizeof buf)), "Bob\n");
    writer.join();
    EXPECT_EQ(in.read(buf, sizeof buf), 0u) << "the writer has gone";
}

TEST(FdInput, ADescriptorNotOpenIsTheEnd) {
    Pipe p;
    const int fd = p.r;
    p.closeRead();
    FdInput in(fd);
    char buf[16];
    EXPECT_EQ(in.read(buf, sizeof buf), 0u);
}

}  // namespace
