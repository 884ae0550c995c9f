/*
 * Reads a session file into the bytes to type and the dice to draw, and stops at the first mistake
 * with a message that gives its place. parseLog splits the text into lines and takes them in a
 * fixed order: the summary, then the directives, then the typed lines. The helpers for dice and
 * escapes append to the log being filled and return an empty string for success; parseLog puts the
 * file and line in front of their errors. After an error the log may be partly filled, so callers
 * must check the returned text first.
 */
#include "support/session_log.h"

#include <climits>
#include <fstream>
#include <sstream>

namespace kov::test {

namespace {

std::string where(std::string_view file, std::size_t line, std::string_view message) {
    std::string s(file);
    s += ':';
    s += std::to_string(line);
    s += ": ";
    s += message;
    return s;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#dice: 3 0, 12": values separated by spaces, tabs and/or commas.
std::string parseDice(std::string_view values, std::vector<int>& into) {
    std::size_t i = 0;
    while (i < values.size()) {
        if (values[i] == ' ' || values[i] == '\t' || values[i] == ',') {
            ++i;
            continue;
        }
        std::size_t end = values.find_first_of(" \t,", i);
        if (end == std::string_view::npos) end = values.size();
        std::string_view token = values.substr(i, end - i);
        long long v = 0;
        for (char c : token) {
            // The size test comes before the multiplication, so v stays near ten times INT_MAX at
            // most and cannot overflow a long long. A value that grows too large on its last digit
            // is caught by the test after the loop.
            if (c < '0' || c > '9' || v > INT_MAX) {
                v = -1;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (v < 0 || v > INT_MAX)
            return "bad dice value '" + std::string(token) + "' (rand() returns 0 to " +
                   std::to_string(INT_MAX) + ")";
        into.push_back(static_cast<int>(v));
        i = end;
    }
    return "";
}

// One typed line with its escapes undone; `joined` is set when it ends in a
// lone '\' (no line break after it).
std::string unescape(std::string_view line, std::string& into, bool& joined) {
    joined = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            into.push_back(line[i]);
            continue;
        }
        // A backslash with nothing after it is a join, not an error; this test also keeps the read
        // of the next character in bounds.
        if (i + 1 == line.size()) {
            joined = true;
            return "";
        }
        switch (char e = line[++i]) {
            case '\\':
                into.push_back('\\');
                break;
            case 't':
                into.push_back('\t');
                break;
            case 'r':
                into.push_back('\r');
                break;
            case '0':
                // The NUL becomes part of the input, since std::string carries its own length.
                into.push_back('\0');
                break;
            case 'x': {
                // A missing digit counts as a bad one, so a line cut after "\x2" is refused rather
                // than read past its end. "\x23" gives 2 * 16 + 3 = 35, which is '#'.
                int hi = i + 1 < line.size() ? hexValue(line[i + 1]) : -1;
                int lo = i + 2 < line.size() ? hexValue(line[i + 2]) : -1;
                if (hi < 0 || lo < 0) return "bad escape '\\x': it takes two hex digits";
                into.push_back(static_cast<char>(hi * 16 + lo));
                // Skips both digits; the loop's own step then moves past the second.
                i += 2;
                break;
            }
            default:
                return std::string("bad escape '\\") + e +
                       "' (known: \\\\ \\t \\r \\0 \\xHH, and \\ at the end)";
        }
    }
    return "";
}

}  // namespace

std::string parseLog(std::string_view text, std::string_view file, SessionLog& into) {
    // Clears what an earlier parse left, because dice and input are only ever appended below.
    into = SessionLog{};
    std::vector<std::string_view> lines;
    // A line break at the end of the file adds no extra line, but an empty line before it is kept
    // and later types a bare line break.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (lines.empty() || !lines[0].starts_with("## ") ||
        lines[0].find_first_not_of(' ', 3) == std::string_view::npos)
        return where(file, 1,
                     "the first line must be '## ' and a sentence saying what the session shows");
    into.summary = std::string(lines[0].substr(3));

    std::size_t n = 1;
    for (; n < lines.size() && lines[n].starts_with('#'); ++n) {
        constexpr std::string_view dice = "#dice:";
        if (!lines[n].starts_with(dice))
            return where(file, n + 1,
                         "unknown directive '" + std::string(lines[n]) +
                             "' (header lines are '#dice: ...'; a typed line starting with '#' is "
                             "written \\x23)");
        std::string err = parseDice(lines[n].substr(dice.size()), into.dice);
        if (!err.empty()) return where(file, n + 1, err);
    }
    for (; n < lines.size(); ++n) {
        bool joined = false;
        std::string err = unescape(lines[n], into.input, joined);
        if (!err.empty()) return where(file, n + 1, err);
        // The last line gets its break even when the file does not end in one; only a closing
        // backslash prevents it.
        if (!joined) into.input.push_back('\n');
    }
    return "";
}

// Binary mode keeps carriage returns and other bytes unchanged on every platform. An empty file is
// a success with empty text, and a file that cannot be opened leaves `into` as it was.
bool readFile(const std::string& path, std::string& into) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream all;
    all << f.rdbuf();
    into = all.str();
    return true;
}

bool validSessionName(std::string_view name) {
    if (name.empty()) return false;
    // Dots and slashes fail as well, so a name holds neither an extension nor a folder.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

}  // namespace kov::test
