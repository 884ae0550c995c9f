// The names the web page's screen reader mode says instead of a picture.
#include "art/picture_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "story/sequence.h"
#include "support/harness.h"
#include "support/session_replay.h"

using namespace kov;
using namespace kov::test;

namespace {

TEST(PictureNames, EveryPictureHasItsOwnName) {
    std::set<const std::string_view*> pictures;
    std::set<std::string_view> names;
    for (const PictureName& p : pictureNames) {
        EXPECT_FALSE(p.name.empty());
        EXPECT_TRUE(pictures.insert(p.lines).second) << p.name << ": listed twice";
        EXPECT_TRUE(names.insert(p.name).second) << p.name << ": a name given twice";
    }
    const std::array<std::string_view, 1> notOne{"stray"};
    EXPECT_EQ(pictureName(notOne), "");
}

// Every picture the sessions draw is named, and every name is drawn by some
// session: a new picture without a name, or a name left for a picture that
// is gone, fails here.
struct Named final : OutputMarks {
    void picture(std::span<const std::string_view> lines, std::size_t, std::size_t) override {
        const std::string_view name = pictureName(lines);
        if (name.empty()) unnamed.insert(std::string(lines.front()));
        seen.insert(lines.data());
    }
    void status(StatusLook, const StatusValues&, std::size_t, std::size_t) override {}
    void figure(std::string_view, std::size_t, std::size_t) override {}
    void question(const Question&, std::size_t) override {}
    std::set<const std::string_view*> seen;
    std::set<std::string> unnamed;
};

void playWhole(Game& g) {
    runGame(g);
}

TEST(PictureNames, TheSessionsDrawOnlyNamedPicturesAndEveryOne) {
    Named marks;
    for (const NamedSession& ns : allSessions()) {
        Session s;
        s.strictDice = false;
        s.con.observe(&marks);
        s.play(playWhole, ns.log.input, ns.log.dice);
    }
    EXPECT_TRUE(marks.unnamed.empty())
        << "a picture without a name starts with: " << *marks.unnamed.begin();
    for (const PictureName& p : pictureNames)
        EXPECT_TRUE(marks.seen.count(p.lines)) << p.name << ": drawn by no session";
}

}  // namespace
