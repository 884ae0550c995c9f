// Plays one session file and compares its transcript with NAME.chk beside
// it, and its fuzzer seed with CORPUS/NAME.seed; KOV_REGEN=1 rewrites both.
//   kov_session_check DIR/NAME.log CORPUS
// CTest runs it once per log in the folder, as session.NAME.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/session_replay.h"

using namespace kov::test;

namespace {

// A run takes one log through parsing, replay and rendering, then either stores the results or
// compares them with the stored ones. main registers a single test whose body hands the two
// command-line paths to checkSession. There each ASSERT returns at once, because the later steps
// need the name, text or parsed log it has just checked. When regenerating, the function returns
// before the comparisons, so success then means just that the writes worked.
bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
    // The stream buffers, so a full disk may not show until the flush. A failed open also ends up
    // here as false, since the stream is already in a failed state.
    return static_cast<bool>(f.flush());
}

void checkSession(const std::string& logPath, const std::string& corpus) {
    const std::filesystem::path p(logPath);
    const std::string name = p.stem().string();
    ASSERT_TRUE(validSessionName(name))
        << logPath << ":1: a session's NAME is lower-case letters, digits and '-'";
    std::string text;
    ASSERT_TRUE(readFile(logPath, text)) << logPath << ":1: cannot be read";
    SessionLog log;
    const std::string error = parseLog(text, logPath, log);
    ASSERT_TRUE(error.empty()) << error;

    const Replay r = replaySession(log);
    const std::string got = transcript(log, r);
    const std::string chkPath = (p.parent_path() / (name + ".chk")).string();
    const std::string seedPath = corpus + "/" + name + ".seed";
    // The seed is optional: a log with 0x10000 dice gets none, for example, and then no seed file
    // is written or compared.
    const auto seed = fuzzSeed(log);
    if (regenerating()) {
        EXPECT_TRUE(writeFile(chkPath, got)) << chkPath << ": cannot be written";
        if (seed) {
            EXPECT_TRUE(writeFile(seedPath, *seed)) << seedPath << ": cannot be written";
        }
        return;
    }
    std::string want;
    if (!readFile(chkPath, want)) {
        ADD_FAILURE()
            << logPath << ":1: has no " << name
            << ".chk beside it (KOV_REGEN=1 ctest -R session writes it; read it, then commit both)";
    } else {
        // This failure does not end the function, so one run can report both a changed transcript
        // and a stale seed.
        const std::string diff = firstDifference(want, got, chkPath);
        if (!diff.empty()) ADD_FAILURE() << diff;
    }
    std::string pinnedSeed;
    if (seed && (!readFile(seedPath, pinnedSeed) || pinnedSeed != *seed))
        ADD_FAILURE() << seedPath
                      << ": the fuzzer's seed is not the session's (KOV_REGEN=1 rewrites it)";
}

}  // namespace

int main(int argc, char** argv) {
    // This strips GoogleTest's own flags from argv, so it must come before the count: with one
    // such flag argc drops from 4 to 3.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR/NAME.log FUZZ_CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const std::string logPath = argv[1], corpus = argv[2];
    struct One : testing::Test {
        std::string log, corpus;
        void TestBody() override { checkSession(log, corpus); }
    };
    testing::RegisterTest("session", std::filesystem::path(logPath).stem().string().c_str(),
                          nullptr, nullptr, __FILE__, __LINE__, [=]() -> testing::Test* {
                              auto* t = new One;
                              t->log = logPath;
                              t->corpus = corpus;
                              return t;
                          });
    return RUN_ALL_TESTS();
}
