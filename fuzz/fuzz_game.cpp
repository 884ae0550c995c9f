// Plays the whole game from arbitrary bytes. The input is:
//   2 bytes  how many dice follow, little-endian
//   2 bytes  which write fails, little-endian: 0 none, k the k-th (from 1),
//            and every write after it is refused too, as when the reader is
//            gone or the disk is full
//   4 bytes  per die, little-endian, taken modulo RAND_MAX + 1 (the whole
//            range rand() draws from); once they run out the draws go on 0 to 6
//   the rest what the player types, a line per read.
// A short input stops where it runs out. Every run must end, cleanly,
// whatever the bytes; once a write has failed the game may neither write nor
// read again.
//
// Built with KOV_FUZZ_WORDS (fuzz_words), it plays the game as kovquest-words
// does: with an even count of dice as on a terminal, a screen at a time, each
// pause between screens taking a typed line as the terminal's does; with an
// odd count as piped, the words going out a piece at a time. The words must
// never hold a control sequence.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/console.h"
#include "core/dice.h"
#include "core/game.h"
#include "story/sequence.h"
#ifdef KOV_FUZZ_WORDS
#include "words/words.h"
#endif

namespace {

// The input's fields, each cut at the end of the bytes.
struct Layout {
    const std::uint8_t* dice = nullptr;
    std::size_t diceCount = 0;
    unsigned failingWrite = 0;
    const std::uint8_t* typed = nullptr;
    std::size_t typedSize = 0;
};

unsigned littleEndian(const std::uint8_t* p, std::size_t n) {
    unsigned v = 0;
    for (std::size_t i = n; i-- > 0;) v = (v << 8) | p[i];
    return v;
}

Layout layoutOf(const std::uint8_t* data, std::size_t size) {
    Layout l;
    std::size_t at = 0;
    auto field = [&](std::size_t n) -> unsigned {
        if (size - at < n) {
            at = size;
            return 0;
        }
        at += n;
        return littleEndian(data + at - n, n);
    };
    std::size_t count = field(2);
    l.failingWrite = field(2);
    l.dice = data + at;
    l.diceCount = count < (size - at) / 4 ? count : (size - at) / 4;
    at += l.diceCount * 4;
    l.typed = data + at;
    l.typedSize = size - at;
    return l;
}

// Set once a write has failed: from then on the game must not touch either
// side of the console again.
bool outputFailed = false;

class BytesInput final : public kov::Input {
  public:
    BytesInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t read(char* buf, std::size_t cap) override {
        if (outputFailed) std::abort();  // reading on with nobody to see the questions
        // A line per read, as a terminal hands them over.
        std::size_t n = 0;
        while (pos_ < size_ && n < cap) {
            char c = static_cast<char>(data_[pos_++]);
            buf[n++] = c;
            if (c == '\n') break;
        }
        return n;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_, pos_ = 0;
};

class FailingOutput final : public kov::Output {
  public:
    explicit FailingOutput(unsigned failing) : failing_(failing) {}
    bool write(std::string_view bytes) override {
        if (outputFailed) std::abort();  // a write after the output is gone
#ifdef KOV_FUZZ_WORDS
        if (bytes.find('\033') != std::string_view::npos) std::abort();  // colour in the words
#else
        (void)bytes;
#endif
        if (++writes_ == failing_) outputFailed = true;
        return !outputFailed;
    }

  private:
    unsigned failing_, writes_ = 0;
};

#ifdef KOV_FUZZ_WORDS
// The pause between screens, reading its line from the same typed bytes.
class LineAtEveryPause final : public kov::words::MorePause {
  public:
    explicit LineAtEveryPause(kov::Input& in) : in_(in) {}
    bool wanted() override { return !ended_; }
    void wait() override {
        char line[256];
        ended_ = in_.read(line, sizeof line) == 0;
    }

  private:
    kov::Input& in_;
    bool ended_ = false;
};
#endif

class BytesDice final : public kov::Dice {
  public:
    BytesDice(const std::uint8_t* data, std::size_t count) : data_(data), count_(count) {}
    int roll() override {
        if (pos_ >= count_) return static_cast<int>(pos_++ % 7);
        const unsigned long range = static_cast<unsigned long>(RAND_MAX) + 1;
        return static_cast<int>(littleEndian(data_ + 4 * pos_++, 4) % range);
    }

  private:
    const std::uint8_t* data_;
    std::size_t count_, pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Layout l = layoutOf(data, size);
    outputFailed = false;
    BytesDice dice(l.dice, l.diceCount);
    BytesInput in(l.typed, l.typedSize);
    FailingOutput out(l.failingWrite);
#ifdef KOV_FUZZ_WORDS
    LineAtEveryPause more(in);
    kov::words::WordsOutput words(out, l.diceCount % 2 == 0 ? &more : nullptr);
    kov::Console con(in, words);
    con.observe(&words);
#else
    kov::Console con(in, out);
#endif
    kov::Game game(con, dice);
#ifdef KOV_FUZZ_WORDS
    words.showsName(game.name);
#endif
    kov::runGame(game);
    return 0;
}
