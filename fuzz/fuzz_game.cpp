// Plays the whole game from arbitrary bytes: the first two bytes say how many
// dice values follow (one byte each), the rest is what the player types.
// Every run must end, cleanly, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/console.h"
#include "core/dice.h"
#include "core/game.h"
#include "story/sequence.h"

namespace {

class BytesInput final : public kov::Input {
  public:
    BytesInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t read(char* buf, std::size_t cap) override {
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

class NullOutput final : public kov::Output {
  public:
    bool write(std::string_view) override { return true; }
};

class BytesDice final : public kov::Dice {
  public:
    BytesDice(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    int roll() override { return pos_ < size_ ? data_[pos_++] : static_cast<int>(pos_++ % 7); }

  private:
    const std::uint8_t* data_;
    std::size_t size_, pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t diceCount = 0;
    if (size >= 2) diceCount = data[0] | (static_cast<std::size_t>(data[1]) << 8);
    std::size_t head = size >= 2 ? 2 : size;
    if (diceCount > size - head) diceCount = size - head;
    BytesDice dice(data + head, diceCount);
    BytesInput in(data + head + diceCount, size - head - diceCount);
    NullOutput out;
    kov::Console con(in, out);
    kov::Game game(con, dice);
    try {
        kov::playGame(game);
    } catch (const kov::RunEnded&) {
    }
    con.flush();
    return 0;
}
