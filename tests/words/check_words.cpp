// Plays one session of tests/sessions/ as kovquest-words prints it on a
// terminal and compares the transcript with NAME.chk in this folder;
// KOV_REGEN=1 rewrites it.
//   kov_words_check tests/words/NAME.chk tests/sessions
// CTest runs it once per .chk here, as words.NAME: to pin one more session,
// put an empty NAME.chk here and regenerate.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "words/words_replay.h"

using namespace kov::test;

namespace {

void checkWords(const std::string& chkPath, const std::string& sessions) {
    const std::string name = std::filesystem::path(chkPath).stem().string();
    const std::string logPath = sessions + "/" + name + ".log";
    std::string text;
    ASSERT_TRUE(readFile(logPath, text)) << chkPath << ":1: names no session " << logPath;
    SessionLog log;
    const std::string error = parseLog(text, logPath, log);
    ASSERT_TRUE(error.empty()) << error;

    const WordsReplay w = replayWords(log);
    const std::string got = transcript(log, w.run);
    if (regenerating()) {
        std::ofstream f(chkPath, std::ios::binary | std::ios::trunc);
        f << got;
        EXPECT_TRUE(f.flush()) << chkPath << ": cannot be written";
        return;
    }
    std::string want;
    ASSERT_TRUE(readFile(chkPath, want)) << chkPath << ": cannot be read";
    const std::string diff = firstDifference(want, got, chkPath);
    if (!diff.empty()) ADD_FAILURE() << diff;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s tests/words/NAME.chk SESSIONS_DIR\n", argv[0]);
        return 2;
    }
    const std::string chk = argv[1], sessions = argv[2];
    struct One : testing::Test {
        std::string chk, sessions;
        void TestBody() override { checkWords(chk, sessions); }
    };
    testing::RegisterTest("words", std::filesystem::path(chk).stem().string().c_str(), nullptr,
                          nullptr, __FILE__, __LINE__, [=]() -> testing::Test* {
                              auto* t = new One;
                              t->chk = chk;
                              t->sessions = sessions;
                              return t;
                          });
    return RUN_ALL_TESTS();
}
