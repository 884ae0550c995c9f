// The real executable: closed input at several points, Ctrl-C at a prompt,
// and a short session in a real terminal (tmux).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kExe = KOVQUEST_EXE;

struct Ran {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
};

// The game started on two pipes: its standard input and its standard output.
struct Child {
    pid_t pid = -1;
    int in = -1, out = -1;
};

Child spawnGame(const char* arg = nullptr) {
    int inPipe[2], outPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        close(inPipe[1]);
        close(outPipe[0]);
        execl(kExe.c_str(), kExe.c_str(), arg, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    return {pid, inPipe[1], outPipe[0]};
}

// Reads the rest of the output, then waits; returns the raw wait status.
int finish(Child& c, std::string& out) {
    char buf[4096];
    for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(c.out);
    int st = 0;
    waitpid(c.pid, &st, 0);
    return st;
}

// Runs the game with `input` on a pipe that is then closed.
Ran runWith(const std::string& input, const char* arg = nullptr) {
    Child c = spawnGame(arg);
    if (c.pid < 0) return {};
    std::thread writer([&] {
        std::size_t at = 0;
        while (at < input.size()) {
            ssize_t n = write(c.in, input.data() + at, input.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        close(c.in);
    });
    Ran r;
    int st = finish(c, r.out);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    writer.join();
    return r;
}

TEST(Executable, ClosedInputEndsCleanlyAtAnyPoint) {
    signal(SIGPIPE, SIG_IGN);
    // Start-up, the opening pages, a fight and the healing offer, cut short.
    const std::vector<std::string> prefixes = {
        "",       "B",          "Bob",         "Bob\n",         "Bob\n\n",
        "Bob\n\n\n", "Bob\n\n\n\n", "Bob\n\n\n\n\ny", "Bob\n\n\n\n\ny\n\n",
    };
    for (const std::string& input : prefixes) {
        Ran r = runWith(input);
        EXPECT_EQ(r.status, 0) << "input: " << input;
        EXPECT_TRUE(r.out.ends_with("\033[0m\n")) << "input: " << input;
    }
}

TEST(Executable, IgnoresArgumentsAndGreetsTheSameWay) {
    Ran bare = runWith("Bob\n\n");
    Ran withArgs = runWith("Bob\n\n", "--help");
    EXPECT_EQ(withArgs.status, 0);
    EXPECT_EQ(withArgs.out, bare.out);
}

TEST(Executable, InterruptResetsTheColourAndExits130) {
    Child c = spawnGame();
    ASSERT_GE(c.pid, 0);
    std::string out;
    char buf[4096];
    while (out.find("What's your name? ") == std::string::npos) {
        ssize_t n = read(c.out, buf, sizeof buf);
        ASSERT_GT(n, 0);
        out.append(buf, static_cast<std::size_t>(n));
    }
    kill(c.pid, SIGINT);
    int st = finish(c, out);
    close(c.in);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 130);
    EXPECT_TRUE(out.ends_with("What's your name? \033[0m\033[0m\n"));
}

// ---- A real terminal ----------------------------------------------------

class Tmux {
public:
    Tmux() : socket_("kovtest" + std::to_string(getpid())) {}
    ~Tmux() { sh("kill-server"); }
    int sh(const std::string& args) {
        return std::system(("TERM=${TERM:-xterm} tmux -L " + socket_ + " " + args + " >/dev/null 2>&1").c_str());
    }
    std::string screen(bool colours = false) {
        std::string cmd = "TERM=${TERM:-xterm} tmux -L " + socket_ + " capture-pane -p " + (colours ? "-e " : "") + "-t game";
        std::string text;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
            pclose(p);
        }
        return text;
    }
    // Waits until the screen shows `text`; the game is blocked on input by then.
    bool waitFor(const std::string& text) {
        for (int i = 0; i < 100; ++i) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void type(const std::string& keys) { sh("send-keys -t game " + keys); }

private:
    std::string socket_;
};

TEST(Terminal, PromptsColoursAndTheTombstone) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    ASSERT_EQ(t.sh("new-session -d -s game -x 100 -y 60 \"" + kExe +
                   "; echo GAME-EXIT=\\$?; sleep 30\""),
              0);
    ASSERT_TRUE(t.waitFor("What's your name?")) << t.screen();
    EXPECT_NE(t.screen(true).find("\033[33m"), std::string::npos) << "the question is yellow";
    t.type("Bob Enter");
    ASSERT_TRUE(t.waitFor("Press Enter to Continue...")) << t.screen();
    t.type("Enter");
    ASSERT_TRUE(t.waitFor("Health: 20/20  Likes: 0  Weapon: Weak Little Fists  Damage: 1"))
        << t.screen();
    ASSERT_TRUE(t.waitFor("Press Enter to Continue...")) << t.screen();
    t.type("Enter");  // page 1's first pause
    t.type("Enter");  // its last
    ASSERT_TRUE(t.waitFor("Press Enter to continue...")) << t.screen();
    t.type("Enter");        // page 2
    t.type("n Enter");      // page 3: no Likes
    t.type("Enter");
    t.type("n Enter");      // page 4: no Fork
    t.type("Enter");
    // Page 5: every reckless try costs 2 health, and the tenth one kills.
    for (int i = 0; i < 10; ++i) {
        t.type("t Enter");
        t.type("Enter");
    }
    ASSERT_TRUE(t.waitFor("KILLED  BY")) << t.screen();
    std::string screen = t.screen();
    EXPECT_NE(screen.find("          |          Grull            |"), std::string::npos) << screen;
    EXPECT_NE(t.screen(true).find("\033[34m"), std::string::npos) << "the tombstone is blue";
    t.type("Enter");
    ASSERT_TRUE(t.waitFor("GAME-EXIT=0")) << t.screen();
}

}  // namespace
