// kovquest-words run as a player runs it: a piped session prints the words
// the in-process game says; the end of input, the signals and output that
// cannot be delivered end it as they end kovquest, with no colour on the way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/cases.h"
#include "support/tmux.h"
#include "words/words_replay.h"

using namespace kov::test;

namespace {

struct Ran {
    int status = -1;  // exit status, or 128 + signal
    std::string out, err;
};

struct Setup {
    std::string dicePath;           // the scripted dice, preloaded; empty: rand()
    const char* outFile = nullptr;  // standard output goes there, not to the pipe
    bool closeReader = false;       // nobody reads the output
    int signalAfterPrompt = 0;      // sent once the first output has arrived
};

std::string slurp(int fd) {
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        s.append(buf, static_cast<std::size_t>(n));
    return s;
}

Ran run(const std::string& input, const Setup& setup = {}) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        if (setup.outFile) dup2(open(setup.outFile, O_WRONLY), 1);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) signal(sig, SIG_DFL);
        if (!setup.dicePath.empty()) {
            // The fixture only hands out numbers: loaded ahead of a
            // sanitizer's runtime, it is fine.
            const char* asan = std::getenv("ASAN_OPTIONS");
            const std::string options =
                std::string(asan ? asan : "") + (asan ? ":" : "") + "verify_asan_link_order=0";
            setenv("ASAN_OPTIONS", options.c_str(), 1);
            setenv("LD_PRELOAD", KOV_SCRIPTED_RAND, 1);
            setenv("KOV_DICE", setup.dicePath.c_str(), 1);
        }
        execl(KOVQUEST_WORDS_EXE, KOVQUEST_WORDS_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    Ran r;
    if (setup.closeReader) close(out[0]);
    if (setup.signalAfterPrompt != 0) {
        char first = 0;
        EXPECT_EQ(read(out[0], &first, 1), 1);
        r.out += first;
        kill(pid, setup.signalAfterPrompt);
    }
    std::thread writer([&] {
        for (std::size_t at = 0; at < input.size();) {
            const ssize_t n = write(in[1], input.data() + at, input.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        close(in[1]);
    });
    if (!setup.closeReader) r.out += slurp(out[0]);
    r.err = slurp(err[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    writer.join();
    if (!setup.closeReader) close(out[0]);
    close(err[0]);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

SessionLog session(const std::string& name) {
    std::string text;
    SessionLog log;
    EXPECT_TRUE(readFile(sessionsDir() + "/" + name + ".log", text)) << name;
    EXPECT_EQ(parseLog(text, name, log), "");
    return log;
}

std::string diceFile(const SessionLog& log, const std::string& name) {
    const std::string path = testing::TempDir() + "kov_words_" + name + ".dice";
    std::ofstream f(path);
    for (std::size_t i = 0; i < log.dice.size(); ++i) f << (i ? "," : "") << log.dice[i];
    return path;
}

class PipedSession : public testing::TestWithParam<const char*> {};

TEST_P(PipedSession, PrintsTheWordsOfTheGameInProcess) {
    const SessionLog log = session(GetParam());
    const Ran r = run(log.input, {diceFile(log, GetParam())});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, replayWords(log, false).run.out);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Sessions, PipedSession,
                         testing::Values("win", "death-grull", "quiz-all-wrong", "name-controls"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return testName(info.param);
                         });

TEST(WordsExecutable, EndOfInputEndsCleanlyAtAnyPoint) {
    const std::string typed = "Bob\n\n\n\n\ny\n\ny\n\nk\n\n\n\n\n\n";
    for (std::size_t cut = 0; cut <= typed.size(); cut += 3) {
        const Ran r = run(typed.substr(0, cut));
        EXPECT_EQ(r.status, 0) << "input cut after " << cut << " bytes";
        EXPECT_EQ(r.out.find('\033'), std::string::npos);
        EXPECT_TRUE(r.out.ends_with("\n")) << cut;
    }
}

TEST(WordsExecutable, UndeliverableOutputEndsWithStatus1AndOneLine) {
    const Ran r = run("Bob\n\n\n", {.dicePath = "", .outFile = "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kovquest-words: cannot write the game's output: No space left on device\n");
}

TEST(WordsExecutable, AReaderGoneEndsItBySigpipe) {
    const Ran r = run("Bob\n\n\n\n\n", {.dicePath = "", .outFile = nullptr, .closeReader = true});
    EXPECT_EQ(r.status, 128 + SIGPIPE);
}

struct Leave {
    const char* what;
    int sig;
    int status;
};

class LeavingWords : public testing::TestWithParam<Leave> {};

// The way out ends the line and sets no colour: there was none.
TEST_P(LeavingWords, EndsTheLineWithoutAColourCode) {
    const Ran r = run("", {.dicePath = "",
                           .outFile = nullptr,
                           .closeReader = false,
                           .signalAfterPrompt = GetParam().sig});
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_TRUE(r.out.ends_with("What's your name? \n")) << r.out;
    EXPECT_EQ(r.out.find('\033'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, LeavingWords,
                         testing::Values(Leave{"interrupt", SIGINT, 130},
                                         Leave{"terminate", SIGTERM, 128 + SIGTERM},
                                         Leave{"hangup", SIGHUP, 128 + SIGHUP}),
                         ByWhat());

// ---- A real terminal, 80 by 24 ------------------------------------------

class Tmux : public kov::test::TmuxServer {
  public:
    Tmux() : TmuxServer("kovwords") {}
    ~Tmux() {
        std::remove((testing::TempDir() + socket() + ".sh").c_str());
        std::remove((testing::TempDir() + socket() + ".pid").c_str());
    }
    // The screen, or with `all` everything printed, scrolled off or not.
    std::string screen(bool all = false) { return capture(all ? "-S - " : ""); }
    // Starts the game in a pane of 80 by 24; gamePid() is then its process.
    void start() {
        const std::string script = testing::TempDir() + socket() + ".sh";
        pidFile_ = testing::TempDir() + socket() + ".pid";
        std::ofstream(script) << "echo $$ >'" << pidFile_ << "'\nexec '" << KOVQUEST_WORDS_EXE
                              << "'\n";
        ASSERT_EQ(sh("new-session -d -s game -x 80 -y 24 \"sh '" + script +
                     "'; echo GAME-EXIT=\\$?; sleep 30\""),
                  0);
        ASSERT_TRUE(waitFor("What's your name?")) << screen();
    }
    pid_t gamePid() const {
        pid_t pid = -1;
        std::ifstream(pidFile_) >> pid;
        return pid;
    }

  private:
    std::string pidFile_;
};

// Whether the process is stopped, as /proc says.
bool stopped(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T';
}

// A long name's rest answers the next pauses, so the words of three pages
// come before the game waits again: more than a screen. The line typed at
// the pause between screens is the pause's ("y" is no answer of the game's),
// and the game then waits at its own pause, as kovquest would.
TEST(WordsTerminal, ALineTypedAtThePauseBetweenScreensIsThePauses) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    t.start();
    t.type("'Bartholomew Jonesey-Smyth' Enter");
    ASSERT_TRUE(t.waitFor("More to read. Press Enter.")) << t.screen();
    EXPECT_EQ(t.screen().find("You wake up"), std::string::npos) << "the second screen is not out";
    t.type("y Enter");
    ASSERT_TRUE(t.waitFor("were the only user online")) << t.screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(t.screen().find("Here in KOV"), std::string::npos)
        << "the game went past its own pause:\n"
        << t.screen();
    t.type("Enter");
    ASSERT_TRUE(t.waitFor("Do you subscribe to the stranger's newsletter? (y/n)")) << t.screen();
    t.type("C-d");
    ASSERT_TRUE(t.waitFor("GAME-EXIT=0")) << t.screen();
}

// Typed ahead, the next line is the game's: no pause between screens, and it
// answers the game's own pause.
TEST(WordsTerminal, ALineTypedAheadIsTheGamesAndTheWordsComeAtOnce) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux is not installed";
    Tmux t;
    t.start();
    // Both lines are typed while the game is stopped, so the second waits
    // in the terminal when the first is read, however busy the machine.
    const pid_t game = t.gamePid();
    ASSERT_GT(game, 0);
    ASSERT_EQ(kill(game, SIGSTOP), 0);
    for (int i = 0; i < 100 && !stopped(game); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    t.type("'Bartholomew Jonesey-Smyth' Enter Enter");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(game, SIGCONT), 0);
    ASSERT_TRUE(t.waitFor("Do you subscribe to the stranger's newsletter? (y/n)")) << t.screen();
    EXPECT_EQ(t.screen(true).find("More to read"), std::string::npos) << t.screen(true);
    t.type("C-d");
    ASSERT_TRUE(t.waitFor("GAME-EXIT=0")) << t.screen();
}

}  // namespace
