/*
 * Runs a scene against queued input and dice, and turns the exceptions that stop it into an ending
 * the test can compare. Input, dice and output live on between plays of one session, so a later
 * play first uses up what an earlier one left and reports only the output added since it began.
 * The text helpers then work on that captured output.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace kov::test {

// Hands over at most one line. If the buffer is smaller than the line, the rest comes with the
// next read, and a last line without a break is delivered as it is.
std::size_t StringInput::read(char* buf, std::size_t cap) {
    ++reads;
    const std::size_t at = printed ? printed->size() : 0;
    if (pos_ >= data_.size()) {
        ended = true;
        if (noteTo) noteTo->push_back({at, ""});
        return 0;
    }
    std::size_t end = data_.find('\n', pos_);
    end = end == std::string::npos ? data_.size() : end + 1;
    std::size_t n = std::min(cap, end - pos_);
    std::memcpy(buf, data_.data() + pos_, n);
    if (echoTo) echoTo->append(data_, pos_, n);
    if (noteTo) noteTo->push_back({at, data_.substr(pos_, n)});
    pos_ += n;
    return n;
}

// Left-over text without a line break runs into the marker, so "ab" comes back on the marker's
// line. Testing only the end of what was taken handles that, and the marker's length is cut off
// afterwards.
std::string unread(Console& con, StringInput& in) {
    // A line no player types, read back behind whatever is still waiting.
    const std::string marker = "\x01 end of the input \x01\n";
    in.feed(marker);
    std::string taken;
    try {
        while (!taken.ends_with(marker)) taken += con.readAnswer(Question::word("the rest"));
    } catch (const RunEnded&) {
        return taken;  // the input had ended: the marker is never read
    }
    taken.resize(taken.size() - marker.size());
    return taken;
}

// The failure is recorded first, and the throw then leaves the scene, as there is no value to
// return. Only delivered values count as drawn, hence the + 1 in the message.
int ScriptedDice::roll() {
    if (values_.empty()) {
        ADD_FAILURE() << "the scene drew more dice than were scripted (draw " << drawn + 1 << ")";
        throw DiceRanOut{};
    }
    int v = values_.front();
    values_.pop_front();
    ++drawn;
    return v;
}

const char* endingName(Ending e) {
    switch (e) {
        case Ending::Returned:
            return "Returned";
        case Ending::Death:
            return "Death";
        case Ending::EndOfInput:
            return "EndOfInput";
        case Ending::DiceRanOut:
            return "DiceRanOut";
    }
    return "?";
}

Result Session::play(Scene scene, std::string_view input, const std::vector<int>& rolls) {
    in.feed(input);
    dice.feed(rolls);
    std::size_t start = out.text.size();
    Result r{"", Ending::Returned, ""};
    try {
        scene(g);
    } catch (const RunEnded& end) {
        r.ending = end.why == RunEnded::Why::Death ? Ending::Death : Ending::EndOfInput;
    } catch (const DiceRanOut&) {
        r.ending = Ending::DiceRanOut;
    }
    // Text still held by the console has to reach the output before the slice below is taken, also
    // when the scene ended by an exception.
    con.flush();
    r.out = out.text.substr(start);
    // The name may be null, and a std::string must not be built from a null pointer.
    r.killer = g.monster ? g.monster : "";
    if (strictDice && dice.left() != 0)
        ADD_FAILURE() << dice.left()
                      << " scripted dice were left unused (ending: " << endingName(r.ending) << ")";
    return r;
}

// Drops only sequences of ESC, [, digits or semicolons and a final m. Others, such as ESC [2J,
// stay whole, so tests can still find them.
std::string plain(std::string_view s) {
    std::string outText;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\033' && i + 1 < s.size() && s[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == ';'))
                ++j;
            if (j < s.size() && s[j] == 'm') {
                i = j;
                continue;
            }
        }
        outText.push_back(s[i]);
    }
    return outText;
}

std::size_t count(std::string_view hay, std::string_view needle) {
    // An empty needle matches everywhere and would never move the search forward, so the loop
    // would not end.
    if (needle.empty()) return 0;
    std::size_t n = 0;
    for (std::size_t at = hay.find(needle); at != std::string_view::npos;
         at = hay.find(needle, at + needle.size()))
        ++n;
    return n;
}

}  // namespace kov::test
