// Typed text printed as data: the form of it that no terminal acts on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// `typed` with every control a terminal would obey spelt out in visible
// characters, as `cat -v` spells them:
//   - the C0 controls but TAB and the line break, as ^@ .. ^_ (ESC is ^[);
//   - DEL as ^?;
//   - the C1 controls U+0080 .. U+009F as M-^@ .. M-^_ (the CSI U+009B is
//     M-^[, ESC with the eighth bit set); a byte 0x80 .. 0x9F that is not part
//     of well-formed UTF-8 is the same control to a terminal reading eight-bit
//     codes, and is spelt the same way;
//   - the bytes 0xC0 and 0xC1, which open only overlong forms that a lenient
//     decoder could read as DEL, as M-@ and M-A.
// Everything else is kept byte for byte: printable ASCII, TAB, the line break,
// well-formed UTF-8 ("Zoë" stays "Zoë") and the other stray bytes 0xA0 ..
// 0xFF, which no terminal takes for a control.
std::string shown(std::string_view typed);

// A typed text kept as shown, with where each typed character's shown form
// ends in it, so that a cut to a width (the tombstone's) takes whole shown
// characters: ESC's ^[ or a C1 control's M-^[ is never split, nor is a UTF-8
// character.
class ShownText {
  public:
    ShownText() = default;
    explicit ShownText(std::string_view typed);

    const std::string& str() const { return shown_; }
    const char* c_str() const { return shown_.c_str(); }
    // Read as the shown text wherever a string is wanted.
    operator const std::string&() const { return shown_; }
    // The end in str() of each typed character's shown form, in order.
    const std::vector<std::size_t>& ends() const { return ends_; }

  private:
    std::string shown_;
    std::vector<std::size_t> ends_;
};

}  // namespace kov
