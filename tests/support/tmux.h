// A tmux server of a test's own, with one window named "game": the real
// terminal the end-to-end tests play the executables in. Each object starts
// a new server (the last one may still be shutting down) and kills it when
// it goes.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace kov::test {

class TmuxServer {
  public:
    explicit TmuxServer(const std::string& prefix)
        : socket_(prefix + std::to_string(getpid()) + "-" + std::to_string(++servers_)) {}
    ~TmuxServer() { sh("kill-server"); }
    TmuxServer(const TmuxServer&) = delete;
    TmuxServer& operator=(const TmuxServer&) = delete;

    // Runs `tmux ARGS` against this server; its exit status.
    int sh(const std::string& args) {
        return std::system(
            ("TERM=${TERM:-xterm} tmux -L " + socket_ + " " + args + " >/dev/null 2>&1").c_str());
    }
    // The game window's text, as capture-pane gives it with `flags` ("-e "
    // for the colours, "-S - " for everything printed, scrolled off or not).
    std::string capture(const std::string& flags = "") {
        const std::string cmd =
            "TERM=${TERM:-xterm} tmux -L " + socket_ + " capture-pane -p " + flags + "-t game";
        std::string text;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
            pclose(p);
        }
        return text;
    }
    // Waits (up to 5 s) until the screen shows `text`; a game that shows its
    // question is blocked on input by then.
    bool waitFor(const std::string& text) {
        for (int i = 0; i < 100; ++i) {
            if (capture().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void type(const std::string& keys) { sh("send-keys -t game " + keys); }
    const std::string& socket() const { return socket_; }

  private:
    static inline int servers_ = 0;
    std::string socket_;
};

}  // namespace kov::test
