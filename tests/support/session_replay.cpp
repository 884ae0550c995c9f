/*
 * Plays a recorded session in-process and turns the result into text that can be pinned and
 * compared. replaySession runs the log through a Session and copies the output, the reads and the
 * final state into a Replay, which transcript then renders with each read put back at its offset.
 * firstDifference explains how two such texts part. The remaining functions find and load the
 * session files, pack a log into a fuzzer seed and read the switch for rewriting pinned files.
 */
#include "support/session_replay.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "story/sequence.h"

#ifndef KOV_SESSIONS_DIR
#error "KOV_SESSIONS_DIR names tests/sessions/ of the source tree"
#endif

namespace kov::test {

namespace {

// Carries runGame's result out of wholeRun, which returns nothing to play. It is shared by all
// replays, so replaySession clears it first: a run cut short never assigns it, and an earlier win
// would otherwise show through.
bool lastRunFinished = false;
void wholeRun(Game& g) {
    lastRunFinished = runGame(g);
}

const char* hexDigits = "0123456789ABCDEF";

// Two digits, high half first: byte 0x1B becomes {x1B}.
void appendHex(std::string& to, unsigned char c) {
    to += "{x";
    to += hexDigits[c >> 4];
    to += hexDigits[c & 15];
    to += '}';
}

// Length of the valid UTF-8 character at `s[i]`, or 0 when it is not one
// (a stray continuation, a cut sequence, an overlong form or a surrogate).
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    // C0 and C1 could only begin overlong forms, 80 to BF are continuations, and nothing valid
    // starts above F4. ASCII gives 0 too, so renderAt asks only about bytes from 0x80 up.
    std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    // The whole sequence has to lie inside `s` before the checks below read its later bytes.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((b(k) & 0xC0) != 0x80) return 0;
    if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
    if (c == 0xED && b(1) > 0x9F) return 0;  // surrogate
    if (c == 0xF0 && b(1) < 0x90) return 0;  // overlong
    if (c == 0xF4 && b(1) > 0x8F) return 0;  // past U+10FFFF
    return n;
}

// The short mark of a colour code the game uses, or nullptr. The codes are
// spelt here, not taken from art/colours.h: the transcripts pin the bytes
// the game prints, so a changed colour fails every session that shows it.
const char* colourMark(std::string_view params) {
    static const std::pair<std::string_view, const char*> marks[] = {
        {"0", "{0}"},  {"31", "{R}"}, {"32", "{G}"}, {"33", "{Y}"},
        {"34", "{B}"}, {"35", "{M}"}, {"36", "{C}"},
    };
    // Only an exact match counts: "1;31" or an empty parameter gets no mark and is shown as an
    // {ESC...} sequence.
    for (const auto& [code, mark] : marks)
        if (params == code) return mark;
    return nullptr;
}

// Whether s[i] starts a C1 control (U+0080 .. U+009F) in UTF-8: shown in hex
// byte by byte, like the other controls, so a transcript read in a terminal
// acts on nothing.
bool isC1(std::string_view s, std::size_t i) {
    // The lower bound needs no test here, because renderAt asks only after utf8Length has accepted
    // the character. U+0085 is then shown as {xC2}, and its second byte, now a stray continuation,
    // as {x85}.
    return static_cast<unsigned char>(s[i]) == 0xC2 && i + 1 < s.size() &&
           static_cast<unsigned char>(s[i + 1]) <= 0x9F;
}

// Renders one byte (or the sequence starting there) and returns how many
// bytes it took. A line break is taken as it is.
std::size_t renderAt(std::string_view s, std::size_t i, std::string& to) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\033' && i + 1 < s.size() && s[i + 1] == '[') {
        // A control sequence: parameters, intermediates, one final byte.
        std::size_t j = i + 2;
        while (j < s.size() && s[j] >= 0x30 && s[j] <= 0x3F) ++j;
        // Remembers where the parameters stop; if intermediates follow, paramsEnd differs from j
        // and the sequence gets no colour mark.
        const std::size_t paramsEnd = j;
        while (j < s.size() && s[j] >= 0x20 && s[j] <= 0x2F) ++j;
        // A sequence cut short or broken by another byte falls through: its ESC is shown as {x1B}
        // and the rest is rendered as ordinary bytes.
        if (j < s.size() && s[j] >= 0x40 && s[j] <= 0x7E) {
            const char* mark =
                s[j] == 'm' && paramsEnd == j ? colourMark(s.substr(i + 2, j - i - 2)) : nullptr;
            if (mark) {
                to += mark;
            } else {
                to += "{ESC";
                // Copies from the '[' through the final byte: for ESC[2J at i = 0, j is 3, the
                // three bytes "[2J" are copied and the call returns 4.
                to.append(s, i + 1, j - i);
                to += '}';
            }
            return j + 1 - i;
        }
    }
    if (c == '\n') {
        to += '\n';
    } else if (c == '{') {
        // Doubled, so a printed brace cannot be taken for the start of a mark.
        to += "{{";
    } else if (c == '\t') {
        to += "{t}";
    } else if (c == '\r') {
        to += "{r}";
    } else if (c >= 0x20 && c < 0x7F) {
        to += static_cast<char>(c);
    } else if (std::size_t n = c >= 0x80 ? utf8Length(s, i) : 0; n > 0 && !isC1(s, i)) {
        to.append(s, i, n);
        return n;
    } else {
        appendHex(to, c);
    }
    return 1;
}

// An empty read stands for used-up input. Only the last line break becomes {<}; it is removed
// before renderBytes, which would otherwise put a bare line break ahead of the mark.
std::string renderTyped(std::string_view bytes) {
    if (bytes.empty()) return "{end of input}";
    std::string to = "{>}";
    const bool lineBreak = bytes.back() == '\n';
    if (lineBreak) bytes.remove_suffix(1);
    to += renderBytes(bytes);
    to += lineBreak ? "{<}\n" : "{<no line break}";
    return to;
}

std::string stateLine(const Replay& r) {
    return "{state: Health " + std::to_string(r.health) + "/" + std::to_string(r.maxHealth) +
           "  Likes " + std::to_string(r.likes) + "  Weapon " + r.weapon + "  Damage " +
           std::to_string(r.wepDam) + "  Flares " + std::to_string(r.fTags) + "  Killer " +
           (r.killer.empty() ? "(none)" : r.killer) + "}\n";
}

// A line break at the end adds no empty line, and empty text gives no lines. The views point into
// `s`, which has to outlive them.
std::vector<std::string_view> splitLines(std::string_view s) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < s.size();) {
        std::size_t end = s.find('\n', at);
        if (end == std::string_view::npos) end = s.size();
        lines.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace

Replay replaySession(const SessionLog& log, bool strictDice) {
    Session s;
    s.strictDice = strictDice;
    // Has to be on before play, since the notes it leaves in s.typed are what place the input in
    // the transcript.
    s.noteTyped();
    lastRunFinished = false;
    Result r = s.play(wholeRun, log.input, log.dice);
    Replay rep;
    rep.out = r.out;
    rep.typed = s.typed;
    // The order decides: running out of dice outranks the rest, and a finished game counts as won
    // even if the input ended as well. Death is what remains when none of the three tests holds.
    rep.end = r.ending == Ending::DiceRanOut ? SessionEnd::DiceRanOut
              : lastRunFinished              ? SessionEnd::Won
              : s.in.ended                   ? SessionEnd::EndOfInput
                                             : SessionEnd::Died;
    rep.health = s.g.health;
    rep.maxHealth = s.g.maxHealth;
    rep.likes = s.g.likes;
    rep.wepDam = s.g.wepDam;
    rep.fTags = s.g.fTags;
    rep.weapon = s.g.weapon;
    rep.killer = r.killer;
    rep.name = s.g.name.str();
    rep.typedLeft = !unread(s.con, s.in).empty();  // last: it reads what is left
    return rep;
}

std::string renderBytes(std::string_view bytes) {
    std::string to;
    for (std::size_t i = 0; i < bytes.size();) i += renderAt(bytes, i, to);
    return to;
}

std::string transcript(const SessionLog& log, const Replay& r) {
    std::string to = "## " + log.summary + "\n";
    // How much of r.out is already written. With reads at 10 and 25 the loop renders bytes 0 to 9,
    // the first read, bytes 10 to 24 and the second read; the rest follows after the loop. The
    // offsets must not decrease, or t.at - i would wrap round.
    std::size_t i = 0;
    for (const TypedAt& t : r.typed) {
        // Colour codes never straddle a read: the game flushes whole texts.
        to += renderBytes(std::string_view(r.out).substr(i, t.at - i));
        i = t.at;
        to += renderTyped(t.bytes);
    }
    to += renderBytes(std::string_view(r.out).substr(i));
    // The header line keeps `to` from being empty, so back() is valid. The mark also puts the
    // {end: ...} line on a line of its own.
    if (to.back() != '\n') to += "{no line break}\n";
    switch (r.end) {
        case SessionEnd::Won:
            to += "{end: won, final score " + std::to_string(r.likes) + "}\n";
            break;
        case SessionEnd::Died:
            to += "{end: died, killed by " + r.killer + "}\n";
            break;
        case SessionEnd::EndOfInput:
            to += "{end: end of input}\n";
            break;
        case SessionEnd::DiceRanOut:
            to += "{end: the game drew more dice than the log lists}\n";
            break;
    }
    if (r.typedLeft) to += "{typed input left unread}\n";
    to += stateLine(r);
    return to;
}

std::string firstDifference(std::string_view expected, std::string_view actual,
                            const std::string& file) {
    if (expected == actual) return "";
    const auto want = splitLines(expected), got = splitLines(actual);
    // Counts the equal lines at the start, so it is also the index of the first line that differs;
    // messages add 1.
    std::size_t n = 0;
    while (n < want.size() && n < got.size() && want[n] == got[n]) ++n;
    std::string msg = file + ":" + std::to_string(n + 1) + ": the transcript differs from line " +
                      std::to_string(n + 1) + " (- pinned, + now; KOV_REGEN=1 rewrites it)\n";
    // Three lines of context, then the lines that differ (at most four).
    const std::size_t from = n >= 3 ? n - 3 : 0;
    for (std::size_t k = from; k < n; ++k)
        msg += "  " + std::to_string(k + 1) + "  " + std::string(want[k]) + "\n";
    std::size_t end = n;
    while (end < n + 4 && (end < want.size() || end < got.size()) &&
           (end >= want.size() || end >= got.size() || want[end] != got[end]))
        ++end;
    for (std::size_t k = n; k < std::min(want.size(), end); ++k)
        msg += "- " + std::to_string(k + 1) + "  " + std::string(want[k]) + "\n";
    // One text can be the beginning of the other; then that side has no line to show and says that
    // it ends.
    if (n >= want.size())
        msg += "- " + std::to_string(n + 1) + "  (the pinned transcript ends here)\n";
    for (std::size_t k = n; k < std::min(got.size(), end); ++k)
        msg += "+ " + std::to_string(k + 1) + "  " + std::string(got[k]) + "\n";
    if (n >= got.size()) msg += "+ " + std::to_string(n + 1) + "  (the transcript now ends here)\n";
    msg += "(" + std::to_string(want.size()) + " lines pinned, " + std::to_string(got.size()) +
           " now)";
    return msg;
}

std::optional<std::string> fuzzSeed(const SessionLog& log) {
    // The count is stored in two bytes, so a longer list has no seed.
    if (log.dice.size() > 0xFFFF) return std::nullopt;
    std::string seed;
    // Low byte first: 300 in two bytes is 2C 01.
    auto littleEndian = [&seed](unsigned long v, int bytes) {
        for (int i = 0; i < bytes; ++i) seed += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    littleEndian(log.dice.size(), 2);
    littleEndian(0, 2);  // no write fails
    for (int v : log.dice) {
        if (v < 0) return std::nullopt;
        littleEndian(static_cast<unsigned long>(v), 4);
    }
    // Two dice and "Bob\n" make 16 bytes: 2 for the count, 2 zeros, 8 for the dice and 4 typed.
    return seed + log.input;
}

std::string sessionsDir() {
    return KOV_SESSIONS_DIR;
}

std::vector<std::string> sessionLogs() {
    std::vector<std::string> logs;
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an empty list instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(sessionsDir(), ec))
        if (e.path().extension() == ".log") logs.push_back(e.path().string());
    // Directory order is unspecified; sorting keeps the sessions in the same order on every run.
    std::sort(logs.begin(), logs.end());
    return logs;
}

std::vector<NamedSession> allSessions() {
    std::vector<NamedSession> all;
    for (const std::string& path : sessionLogs()) {
        std::string text;
        // The name is the file name without its extension: "win.log" gives "win".
        NamedSession s{std::filesystem::path(path).stem().string(), {}};
        if (readFile(path, text) && parseLog(text, path, s.log).empty())
            all.push_back(std::move(s));
    }
    return all;
}

bool regenerating() {
    const char* v = std::getenv("KOV_REGEN");
    // An empty value counts as unset.
    return v && *v && std::string_view(v) != "0";
}

}  // namespace kov::test
