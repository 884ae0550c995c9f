// The colour now on the screen, for the signal handlers: an Output that notes
// the last colour code among the bytes written through it, then passes them on
// unchanged.
#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>

#include "core/console.h"

namespace kov {

class ColourMemory final : public Output {
  public:
    explicit ColourMemory(Output& next) : next_(next) {}
    ColourMemory(const ColourMemory&) = delete;
    ColourMemory& operator=(const ColourMemory&) = delete;

    // The colour is noted before the bytes go out, so that a Ctrl-Z right
    // after they are out finds it (one that stops the write halfway puts that
    // colour back a little early).
    bool write(std::string_view bytes) override;

    // The last colour code written, empty before the first. Safe in a signal
    // handler that interrupted write(): it sees the code before or the code
    // after, never half of one.
    std::string_view colour() const;

    // The longest code noted; a longer one leaves the colour as it was.
    static constexpr std::size_t kColourMax = 16;

  private:
    void remember(std::string_view written);

    // write() fills the slot not in use and only then flips `current_`.
    struct Slot {
        char bytes[kColourMax];
        std::size_t size;
    };
    Output& next_;
    Slot slots_[2]{};
    volatile std::sig_atomic_t current_ = 0;
};

}  // namespace kov
