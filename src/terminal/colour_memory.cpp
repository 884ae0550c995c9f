#include "terminal/colour_memory.h"

#include <atomic>
#include <cstring>

#include "art/colours.h"

namespace kov {

namespace {

// A colour code, KOV_CSI then digits and semicolons then 'm'; the length of the
// one that starts at `at`, 0 when none does.
std::size_t colourCodeAt(std::string_view bytes, std::size_t at) {
    constexpr std::string_view csi = KOV_CSI;
    if (bytes.substr(at, csi.size()) != csi) return 0;
    for (std::size_t i = at + csi.size(); i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == 'm') return i + 1 - at;
        if ((c < '0' || c > '9') && c != ';') return 0;
    }
    return 0;
}

}  // namespace

bool ColourMemory::write(std::string_view bytes) {
    remember(bytes);
    return next_.write(bytes);
}

void ColourMemory::remember(std::string_view written) {
    for (std::size_t at = written.rfind(KOV_CSI[0]); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : written.rfind(KOV_CSI[0], at - 1)) {
        const std::size_t size = colourCodeAt(written, at);
        if (size == 0) continue;
        if (size > kColourMax) return;  // no such code in the game's texts
        const int next = 1 - current_;
        std::memcpy(slots_[next].bytes, written.data() + at, size);
        slots_[next].size = size;
        std::atomic_signal_fence(std::memory_order_release);
        current_ = next;
        return;
    }
}

std::string_view ColourMemory::colour() const {
    const Slot& slot = slots_[current_];
    std::atomic_signal_fence(std::memory_order_acquire);
    return {slot.bytes, slot.size};
}

}  // namespace kov
