// The real executable: closed input at several points, Ctrl-C at a prompt,
// non-blocking pipes, signals, output that cannot be delivered, a stalled
// reader, and sessions in a real terminal (tmux).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "art/colours.h"
#include "support/tmux.h"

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

// How the game's descriptors and signals are set up. Whatever this process
// inherited, the game starts with default signal actions and none blocked,
// except SIGPIPE when asked to ignore it, and never leaves a core file.
struct Setup {
    bool nonBlockingIn = false;
    bool nonBlockingOut = false;
    bool ignoreSigpipe = false;
    const char* outFile = nullptr;  // standard output goes there, not to the pipe
    bool closeOut = false;          // standard output not open at all
    const char* errFile = nullptr;  // standard error goes there
    bool ownGroup = false;          // a process group of its own, as a shell's job
};

void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

Child spawnGame(const char* arg = nullptr, Setup setup = {}) {
    int inPipe[2], outPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        if (setup.outFile) dup2(open(setup.outFile, O_WRONLY), 1);
        if (setup.errFile) dup2(open(setup.errFile, O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        close(inPipe[1]);
        close(outPipe[0]);
        if (setup.closeOut) close(1);
        if (setup.nonBlockingIn) setNonBlocking(0);
        if (setup.nonBlockingOut) setNonBlocking(1);
        if (setup.ownGroup) setpgid(0, 0);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGCONT})
            signal(sig, SIG_DFL);
        if (setup.ignoreSigpipe) signal(SIGPIPE, SIG_IGN);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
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
    for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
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
        "",
        "B",
        "Bob",
        "Bob\n",
        "Bob\n\n",
        "Bob\n\n\n",
        "Bob\n\n\n\n",
        "Bob\n\n\n\n\ny",
        "Bob\n\n\n\n\ny\n\n",
    };
    for (const std::string& input : prefixes) {
        Ran r = runWith(input);
        EXPECT_EQ(r.status, 0) << "input: " << input;
        EXPECT_TRUE(r.out.ends_with(KOV_RESET "\n")) << "input: " << input;
    }
}

TEST(Executable, IgnoresArgumentsAndGreetsTheSameWay) {
    Ran bare = runWith("Bob\n\n");
    Ran withArgs = runWith("Bob\n\n", "--help");
    EXPECT_EQ(withArgs.status, 0);
    EXPECT_EQ(withArgs.out, bare.out);
}

// ---- A name is printed as data ------------------------------------------

// `out` with the game's own colour codes taken out.
std::string withoutColours(std::string out) {
    for (const char* code :
         {KOV_RED, KOV_GREEN, KOV_YELLOW, KOV_BLUE, KOV_MAGENTA, KOV_CYAN, KOV_RESET}) {
        for (std::size_t at; (at = out.find(code)) != std::string::npos;)
            out.erase(at, std::strlen(code));
    }
    return out;
}

// The first byte of `out` that is neither printable ASCII, TAB nor a line
// break, or npos: the game's own texts are plain ASCII.
std::size_t firstNonText(const std::string& out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (!(c == '\t' || c == '\n' || (c >= 0x20 && c < 0x7F))) return i;
    }
    return std::string::npos;
}

// To page 5, whose tenth reckless try kills, without a die drawn.
std::string toTheTombstone(const std::string& nameLine) {
    std::string input = nameLine + "\n\n\n\nn\n\nn\n\n";
    for (int i = 0; i < 10; ++i) input += "t\n\n";
    return input;
}

TEST(Executable, PrintsANameAsData) {
    const struct {
        const char* what;
        std::string line, shown;
    } cases[] = {
        {"title", "\x1b]0;PWNED\x07\n", "^[]0;PWNED^G"},
        {"clipboard", "\x1b]52;c;cHduZWQ=\x07\n", "^[]52;c;cHduZWQ=^G"},
        {"clear and ask", "\x1b[2J\x1b[6n\n", "^[[2J^[[6n"},
        {"C1 controls",
         "\xc2\x9b"
         "2J\xc2\x9d"
         "0;X\xc2\x9c\n",
         "M-^[2JM-^]0;XM-^\\"},
        {"raw C1 bytes",
         "\x9b"
         "2J\x9d"
         "0;X\x9c\n",
         "M-^[2JM-^]0;XM-^\\"},
        {"NUL, DEL, CR", std::string("\0\x7f\r\n", 4), "^@^?^M"},
        {"19 bytes of ESC", std::string(19, '\x1b') + "\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ran r = runWith(toTheTombstone(c.line));
        EXPECT_EQ(r.status, 0);
        ASSERT_NE(r.out.find("KILLED  BY"), std::string::npos) << r.out;
        const std::string text = withoutColours(r.out);
        const std::size_t bad = firstNonText(text);
        EXPECT_EQ(bad, std::string::npos)
            << "byte " << (bad == std::string::npos ? 0 : static_cast<unsigned char>(text[bad]))
            << " in: "
            << text.substr(bad == std::string::npos ? 0
                           : bad > 40               ? bad - 40
                                                    : 0,
                           80);
        if (!c.shown.empty()) {
            EXPECT_NE(text.find("\"" + c.shown + "! Are you STILL"), std::string::npos);
            EXPECT_NE(text.find(c.shown + ", Welcome"), std::string::npos);
        }
    }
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
    EXPECT_TRUE(out.ends_with("What's your name? " KOV_RESET KOV_RESET "\n"));
}

// ---- Non-blocking pipes, signals, stalled and vanished readers -----------

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// From the title to the Grull fight, whose prompt leaves the colour red.
const std::string kToGrull = "Bob\n\n\n\n\nn\n\nn\n\nk\n";
const std::string kRedPrompt = "PRESS ENTER TO ATTACK!" KOV_RED "\n";
const std::string kNamePrompt = "What's your name? " KOV_RESET;

// To page 5, then `replays` wrong keys: each one scolds and prints the whole
// page again, some 2 KB a time, and nothing on the way draws a die.
std::string replaysOfPage5(int replays) {
    std::string input = "Bob\n\n\n\n\nn\n\nn\n\n";
    for (int i = 0; i < replays; ++i) input += "q\n";
    return input;
}

// Writes `input` to the game's standard input from a thread of its own, so a
// game that stops reading never blocks the test; closes it at the end, or
// only when dropped if the game must be kept waiting.
class Feeder {
  public:
    Feeder(int fd, std::string input, bool closeAtEnd) : fd_(fd), input_(std::move(input)) {
        signal(SIGPIPE, SIG_IGN);  // a game that is gone fails the write instead
        thread_ = std::thread([this, closeAtEnd] {
            for (std::size_t at = 0; at < input_.size();) {
                ssize_t n = write(fd_, input_.data() + at, input_.size() - at);
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
            if (closeAtEnd) closeOnce();
        });
    }
    ~Feeder() {
        closeOnce();
        thread_.join();
    }

  private:
    void closeOnce() {
        if (!closed_.exchange(true)) close(fd_);
    }
    int fd_;
    std::string input_;
    std::atomic<bool> closed_{false};
    std::thread thread_;
};

// Reads until the output ends with `ending`; false when the output ends first
// or nothing comes for ten seconds.
bool readUntil(int fd, std::string& out, const std::string& ending) {
    char buf[4096];
    while (!out.ends_with(ending)) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) return false;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

// Bytes written to a pipe and not read yet (either end may be asked).
int queued(int fd) {
    int n = 0;
    ioctl(fd, FIONREAD, &n);
    return n;
}

// Waits until the game has written something to the pipe and then stopped
// (blocked on it, or gone), without reading any of it.
void waitUntilStill(int fd) {
    int last = -1, still = 0;
    for (auto end = Clock::now() + 10s; still < 5 && Clock::now() < end;) {
        std::this_thread::sleep_for(40ms);
        int now = queued(fd);
        still = now > 0 && now == last ? still + 1 : 0;
        last = now;
    }
}

std::string exitedWith(int code) {
    return "exit " + std::to_string(code);
}
std::string killedBy(int sig) {
    return "killed by signal " + std::to_string(sig);
}
std::string describe(int st) {
    if (WIFEXITED(st)) return exitedWith(WEXITSTATUS(st));
    if (WIFSIGNALED(st)) return killedBy(WTERMSIG(st));
    return "raw status " + std::to_string(st);
}

// Waits up to `limit` for the game to end; kills it after that. The status
// says which.
std::string reapWithin(pid_t pid, Clock::duration limit) {
    int st = 0;
    for (auto end = Clock::now() + limit; Clock::now() < end;) {
        if (waitpid(pid, &st, WNOHANG) == pid) return describe(st);
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
    return "still running";
}

struct PipeCase {
    const char* what;
    bool nonBlockingIn, nonBlockingOut;
};

void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.what;
}

class NonBlockingPipes : public testing::TestWithParam<PipeCase> {};

// The input comes only after the game has waited for it; a non-blocking
// output is read only once the game has filled it and had to wait for room.
// Either way the run is the blocking run, byte for byte.
TEST_P(NonBlockingPipes, LoseNoInputAndNoOutput) {
    const PipeCase& pc = GetParam();
    const std::string input = replaysOfPage5(150);
    Ran blocking = runWith(input);
    ASSERT_EQ(blocking.status, 0);
    ASSERT_GT(blocking.out.size(), 4 * 65536u) << "enough to fill a pipe several times";

    Child c = spawnGame(nullptr,
                        {.nonBlockingIn = pc.nonBlockingIn, .nonBlockingOut = pc.nonBlockingOut});
    ASSERT_GE(c.pid, 0);
    std::string out;
    ASSERT_TRUE(readUntil(c.out, out, kNamePrompt)) << "the game must wait for its name";
    std::this_thread::sleep_for(100ms);
    Feeder feed(c.in, input, true);
    if (pc.nonBlockingOut) waitUntilStill(c.out);
    int st = finish(c, out);
    EXPECT_EQ(describe(st), exitedWith(0));
    EXPECT_EQ(out.size(), blocking.out.size());
    EXPECT_TRUE(out == blocking.out) << "the same bytes as the blocking run";
}

INSTANTIATE_TEST_SUITE_P(Executable, NonBlockingPipes,
                         testing::Values(PipeCase{"InputLate", true, false},
                                         PipeCase{"OutputReadLate", false, true},
                                         PipeCase{"BothLate", true, true}),
                         [](const auto& info) { return info.param.what; });

struct LeaveCase {
    const char* what;
    int sig;
    std::string status;
    int shellStatus;  // the same, as a shell's $? shows it
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.what;
}

class Leaving : public testing::TestWithParam<LeaveCase> {};

TEST_P(Leaving, ResetsTheColourAtAColouredPrompt) {
    const LeaveCase& lc = GetParam();
    Child c = spawnGame();
    ASSERT_GE(c.pid, 0);
    Feeder feed(c.in, kToGrull, false);  // kept open: the game waits at the prompt
    std::string out;
    ASSERT_TRUE(readUntil(c.out, out, kRedPrompt)) << out;
    kill(c.pid, lc.sig);
    int st = finish(c, out);
    EXPECT_EQ(describe(st), lc.status);
    EXPECT_TRUE(out.ends_with(kRedPrompt + KOV_RESET "\n"))
        << "ends with: " << out.substr(out.size() - std::min<std::size_t>(out.size(), 60));
}

// Ctrl-Z at a coloured prompt: the colour goes off before the game stops,
// the same colour comes back when it continues, and the game plays on.
TEST(Executable, StopResetsTheColourAndContinuePutsItBack) {
    Child c = spawnGame(nullptr, {.ownGroup = true});
    ASSERT_GE(c.pid, 0);
    Feeder feed(c.in, kToGrull, false);
    std::string out;
    ASSERT_TRUE(readUntil(c.out, out, kRedPrompt)) << out;
    kill(c.pid, SIGTSTP);
    int st = 0;
    ASSERT_EQ(waitpid(c.pid, &st, WUNTRACED), c.pid);
    ASSERT_TRUE(WIFSTOPPED(st)) << describe(st);
    EXPECT_TRUE(readUntil(c.out, out, kRedPrompt + "\033[0m")) << out.substr(out.size() - 40);
    kill(c.pid, SIGCONT);
    EXPECT_TRUE(readUntil(c.out, out, kRedPrompt + "\033[0m\033[31m"))
        << out.substr(out.size() - 40);
    kill(c.pid, SIGTERM);
    EXPECT_EQ(describe(finish(c, out)), killedBy(SIGTERM));
}

// The game is blocked writing to a full pipe whose reader has stopped: the
// reset cannot be written, and the signal still ends the game at once.
TEST_P(Leaving, EvenWhenTheReaderHasStopped) {
    const LeaveCase& lc = GetParam();
    Child c = spawnGame();
    ASSERT_GE(c.pid, 0);
    Feeder feed(c.in, replaysOfPage5(20000), false);  // far more output than a pipe holds
    waitUntilStill(c.out);
    ASSERT_GT(queued(c.in), 0) << "blocked on its output, not waiting for input";
    kill(c.pid, lc.sig);
    EXPECT_EQ(reapWithin(c.pid, 3s), lc.status);
    close(c.out);
}

// The pid a shell wrote to `path` for the game it started (0 if none), the
// file removed.
pid_t takePid(const std::string& path) {
    pid_t pid = 0;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        if (std::fscanf(f, "%d", &pid) != 1) pid = 0;
        std::fclose(f);
    }
    std::remove(path.c_str());
    return pid;
}

std::string fileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream text;
    text << f.rdbuf();
    return text.str();
}

std::string cannotWrite(int err) {
    return std::string("kovquest: cannot write the game's output: ") + std::strerror(err) + "\n";
}

// Output that nobody can receive ends the run at once, while the input stays
// open: one line on standard error naming the error and status 1, so that a
// script can tell it from a finished game. A reader that goes away from a
// pipe (kovquest | head) ends the game by SIGPIPE, like any command, unless
// the parent ignores SIGPIPE.
TEST(Executable, UndeliverableOutputEndsTheRunWithStatus1) {
    enum class Where { closed, fullDisk, readerGone };
    const struct {
        const char* what;
        Where where;
        bool ignoreSigpipe;
        std::string status;
        std::string err;
    } cases[] = {
        {"standard output closed", Where::closed, false, exitedWith(1), cannotWrite(EBADF)},
        {"a full disk", Where::fullDisk, false, exitedWith(1), cannotWrite(ENOSPC)},
        {"reader gone, SIGPIPE ignored", Where::readerGone, true, exitedWith(1),
         cannotWrite(EPIPE)},
        {"reader gone, SIGPIPE by default", Where::readerGone, false, killedBy(SIGPIPE), ""},
    };
    const std::string errFile = testing::TempDir() + "kovquest-err-" + std::to_string(getpid());
    for (const auto& dc : cases) {
        SCOPED_TRACE(dc.what);
        ::Setup setup{.ignoreSigpipe = dc.ignoreSigpipe, .errFile = errFile.c_str()};
        if (dc.where == Where::closed) setup.closeOut = true;
        if (dc.where == Where::fullDisk) setup.outFile = "/dev/full";
        Child c = spawnGame(nullptr, setup);
        ASSERT_GE(c.pid, 0);
        if (dc.where == Where::readerGone) {
            std::string out;
            ASSERT_TRUE(readUntil(c.out, out, kNamePrompt));
        }
        close(c.out);
        // Plenty more to show, and the input stays open: the game must end of
        // itself.
        Feeder feed(c.in, replaysOfPage5(150), false);
        EXPECT_EQ(reapWithin(c.pid, 10s), dc.status);
        EXPECT_EQ(fileText(errFile), dc.err);
    }
    std::remove(errFile.c_str());
}

// ---- A real terminal ----------------------------------------------------

// The terminal, its screen with the colours when asked.
class Tmux : public kov::test::TmuxServer {
  public:
    Tmux() : TmuxServer("kovtest") {}
    std::string screen(bool colours = false) { return capture(colours ? "-e " : ""); }
};

TEST(Terminal, PromptsColoursAndTheTombstone) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    ASSERT_EQ(
        t.sh("new-session -d -s game -x 100 -y 60 \"" + kExe + "; echo GAME-EXIT=\\$?; sleep 30\""),
        0);
    ASSERT_TRUE(t.waitFor("What's your name?")) << t.screen();
    EXPECT_NE(t.screen(true).find(KOV_YELLOW), std::string::npos) << "the question is yellow";
    t.type("Bob Enter");
    ASSERT_TRUE(t.waitFor("Press Enter to Continue...")) << t.screen();
    t.type("Enter");
    ASSERT_TRUE(t.waitFor("Health: 20/20  Likes: 0  Weapon: Weak Little Fists  Damage: 1"))
        << t.screen();
    ASSERT_TRUE(t.waitFor("Press Enter to Continue...")) << t.screen();
    t.type("Enter");  // page 1's first pause
    t.type("Enter");  // its last
    ASSERT_TRUE(t.waitFor("Press Enter to continue...")) << t.screen();
    t.type("Enter");    // page 2
    t.type("n Enter");  // page 3: no Likes
    t.type("Enter");
    t.type("n Enter");  // page 4: no Fork
    t.type("Enter");
    // Page 5: every reckless try costs 2 health, and the tenth one kills.
    for (int i = 0; i < 10; ++i) {
        t.type("t Enter");
        t.type("Enter");
    }
    ASSERT_TRUE(t.waitFor("KILLED  BY")) << t.screen();
    std::string screen = t.screen();
    EXPECT_NE(screen.find("          |          Grull            |"), std::string::npos) << screen;
    EXPECT_NE(t.screen(true).find(KOV_BLUE), std::string::npos) << "the tombstone is blue";
    t.type("Enter");
    ASSERT_TRUE(t.waitFor("GAME-EXIT=0")) << t.screen();
}

// The name that once set the terminal's title and cleared its screen, piped
// in as `printf '\e[2J\e]0;PWNED\a\n...' | kovquest` would: the screen shows
// it spelt out, the title stays and the line printed before it was not
// cleared away.
TEST(Terminal, ANameSetsNoTitleAndClearsNothing) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux is not installed";
    const std::string inputFile =
        testing::TempDir() + "kovquest-name-" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream f(inputFile, std::ios::binary);
        f << "\x1b[2J\x1b]0;PWNED\x07\n\n\n\n";
    }
    Tmux t;
    ASSERT_EQ(t.sh("new-session -d -s game -x 100 -y 60 \"printf '\\033]0;KOVTITLE\\007'; " + kExe +
                   " <" + inputFile + "; echo GAME-EXIT=\\$?; sleep 30\""),
              0);
    ASSERT_TRUE(t.waitFor("GAME-EXIT=0")) << t.screen();
    std::remove(inputFile.c_str());
    const std::string screen = t.screen();
    EXPECT_NE(screen.find("You: Cool story, bro."), std::string::npos) << "cleared:\n" << screen;
    EXPECT_NE(screen.find("\"^[[2J^[]0;PWNED^G! Are you STILL"), std::string::npos) << screen;
    std::string title;
    if (FILE* p = popen(("TERM=${TERM:-xterm} tmux -L " + t.socket() +
                         " display-message -p -t game '#{pane_title}'")
                            .c_str(),
                        "r")) {
        char buf[256];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) title.append(buf, n);
        pclose(p);
    }
    EXPECT_EQ(title, "KOVTITLE\n");
}

// The last colour code before `text` on a screen captured with its colours.
std::string lastColourBefore(const std::string& screen, const std::string& text) {
    std::size_t esc = screen.rfind('\033', screen.find(text));
    if (esc == std::string::npos) return "";
    return screen.substr(esc, screen.find('m', esc) + 1 - esc);
}

// On a terminal the reset goes through a description of the terminal of the
// game's own: what the shell prints afterwards is no longer red.
TEST_P(Leaving, ResetsTheTerminalsColour) {
    const LeaveCase& lc = GetParam();
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    const std::string pidFile =
        testing::TempDir() + "kovquest-" + std::to_string(getpid()) + ".pid";
    ASSERT_EQ(t.sh("new-session -d -s game -x 100 -y 60 \"ulimit -c 0; sh -c 'echo \\$\\$ >" +
                   pidFile + "; exec " + kExe + "'; echo GAME-EXIT=\\$?; sleep 30\""),
              0);
    ASSERT_TRUE(t.waitFor("What's your name?")) << t.screen();
    t.type("Bob Enter Enter Enter Enter Enter n Enter Enter n Enter Enter k Enter");
    ASSERT_TRUE(t.waitFor("PRESS ENTER TO ATTACK!")) << t.screen();
    const pid_t game = takePid(pidFile);
    ASSERT_GT(game, 0);
    kill(game, lc.sig);
    ASSERT_TRUE(t.waitFor("GAME-EXIT=" + std::to_string(lc.shellStatus))) << t.screen();
    std::string screen = t.screen(true);
    EXPECT_NE(lastColourBefore(screen, "GAME-EXIT="), KOV_RED) << screen;
}

// Ctrl-Z in an interactive shell: the shell's lines after the stop are not
// red; continued in the foreground, straight away or after a spell in the
// background, the game puts its red back, and what is typed shows red.
TEST(Terminal, CtrlZThenContinue) {
    if (std::system("command -v tmux >/dev/null 2>&1 && command -v bash >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux or bash is not installed";
    const struct {
        const char* what;
        std::vector<std::string> resume;
    } cases[] = {{"fg", {"fg"}}, {"bg then fg", {"bg", "fg"}}};
    for (const auto& cc : cases) {
        SCOPED_TRACE(cc.what);
        Tmux t;
        ASSERT_EQ(t.sh("new-session -d -s game -x 100 -y 60 "
                       "\"env HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile -i\""),
                  0);
        ASSERT_TRUE(t.waitFor("$")) << t.screen();
        t.type(kExe + " Enter");
        ASSERT_TRUE(t.waitFor("What's your name?")) << t.screen();
        t.type("Bob Enter Enter Enter Enter Enter n Enter Enter n Enter Enter k Enter");
        ASSERT_TRUE(t.waitFor("PRESS ENTER TO ATTACK!")) << t.screen();
        t.type("C-z");
        ASSERT_TRUE(t.waitFor("Stopped")) << t.screen();
        t.type("echo Space AFTER-STOP Enter");
        ASSERT_TRUE(t.waitFor("\nAFTER-STOP")) << t.screen();
        std::string screen = t.screen(true);
        EXPECT_NE(lastColourBefore(screen, "Stopped"), "\033[31m") << screen;
        EXPECT_NE(lastColourBefore(screen, "AFTER-STOP"), "\033[31m") << screen;
        for (const std::string& command : cc.resume) {
            t.type(command + " Enter");
            std::this_thread::sleep_for(300ms);
        }
        t.type("xyz");
        ASSERT_TRUE(t.waitFor("xyz")) << t.screen();
        screen = t.screen(true);
        EXPECT_EQ(lastColourBefore(screen, "xyz"), "\033[31m") << screen;
    }
}

// A process's state letter in /proc: 'T' stopped, 'S' waiting (for input,
// here), '?' when it is gone.
char stateOf(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::size_t paren = stat.rfind(')');
    return paren == std::string::npos || paren + 2 >= stat.size() ? '?' : stat[paren + 2];
}

bool waitForState(pid_t pid, char state) {
    for (auto end = Clock::now() + 5s; Clock::now() < end; std::this_thread::sleep_for(5ms))
        if (stateOf(pid) == state) return true;
    return false;
}

// Started by a launcher script, the game shares the launcher's process group:
// Ctrl-Z stops both, and when the launcher stops first the shell takes the
// terminal back before the game's handler runs. The reset must still reach
// the terminal, unless TOSTOP makes a write from the background stop the game
// (then the shell's lines may stay red, and nothing else goes wrong). Each
// round is a race, run a dozen times: fg then puts the game's red back, and
// the game waits for its key again.
TEST(Terminal, CtrlZThroughALauncher) {
    if (std::system("command -v tmux >/dev/null 2>&1 && command -v bash >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux or bash is not installed";
    const struct {
        const char* what;
        const char* stty;
        bool resetInTheBackground;
    } cases[] = {{"TOSTOP clear", "-tostop", true}, {"TOSTOP set", "tostop", false}};
    const std::string base = testing::TempDir() + "kovquest-launcher-" + std::to_string(getpid());
    const std::string launcher = base + ".sh", pidFile = base + ".pid";
    {
        std::ofstream f(launcher);
        f << "#!/bin/bash\nsh -c 'echo $$ >" << pidFile << "; exec " << kExe << "'\n:\n";
    }
    ASSERT_EQ(chmod(launcher.c_str(), 0700), 0);
    for (const auto& lc : cases) {
        SCOPED_TRACE(lc.what);
        Tmux t;
        ASSERT_EQ(t.sh("new-session -d -s game -x 100 -y 60 "
                       "\"env HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile -i\""),
                  0);
        ASSERT_TRUE(t.waitFor("$")) << t.screen();
        t.type(std::string("'stty ") + lc.stty + "; " + launcher + "' Enter");
        ASSERT_TRUE(t.waitFor("What's your name?")) << t.screen();
        const pid_t game = takePid(pidFile);
        ASSERT_GT(game, 0);
        t.type("Bob Enter Enter Enter Enter Enter n Enter Enter n Enter Enter k Enter");
        ASSERT_TRUE(t.waitFor("PRESS ENTER TO ATTACK!")) << t.screen();
        ASSERT_TRUE(waitForState(game, 'S'));
        for (int round = 1; round <= 12; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const std::string stopped = "STOPPED-" + std::to_string(round) + ".";
            const std::string back = "back-" + std::to_string(round) + ".";
            t.type("C-z");
            ASSERT_TRUE(waitForState(game, 'T')) << t.screen();
            t.type("echo Space " + stopped + " Enter");
            ASSERT_TRUE(t.waitFor("\n" + stopped)) << t.screen();
            if (lc.resetInTheBackground) {
                std::string screen = t.screen(true);
                ASSERT_NE(lastColourBefore(screen, stopped), KOV_RED) << screen;
            }
            t.type("fg Enter");
            ASSERT_TRUE(waitForState(game, 'S')) << t.screen();
            t.type(back);
            ASSERT_TRUE(t.waitFor(back)) << t.screen();
            std::string screen = t.screen(true);
            ASSERT_EQ(lastColourBefore(screen, back), KOV_RED) << screen;
        }
    }
    std::remove(launcher.c_str());
}

INSTANTIATE_TEST_SUITE_P(Executable, Leaving,
                         testing::Values(LeaveCase{"CtrlC", SIGINT, exitedWith(130), 130},
                                         LeaveCase{"Sigterm", SIGTERM, killedBy(SIGTERM), 143},
                                         LeaveCase{"Sighup", SIGHUP, killedBy(SIGHUP), 129},
                                         LeaveCase{"CtrlBackslash", SIGQUIT, killedBy(SIGQUIT),
                                                   131}),
                         [](const auto& info) { return info.param.what; });

}  // namespace
