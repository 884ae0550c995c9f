#include "core/signals.h"

#include <unistd.h>

#include <csignal>

namespace kov {

namespace {

extern "C" void onInterrupt(int) {
    static const char reset[] = "\033[0m\n";
    ssize_t ignored = ::write(1, reset, sizeof reset - 1);
    (void)ignored;
    _exit(130);
}

}  // namespace

void leaveCleanlyOnInterrupt() {
    struct sigaction sa {};
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace kov
