#include "words/words.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "art/picture_names.h"
#include "core/status.h"

namespace kov::words {

namespace {

// ASCII only, as the game's keys and texts are: no locale, no library call.
char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isLetter(char c) {
    return lowerCase(c) >= 'a' && lowerCase(c) <= 'z';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// What frames a figure's words: blanks, bars, slopes, rules and the stars of a box.
bool isFrame(char c) {
    return isBlank(c) || std::string_view("|/\\_-+*=~^").find(c) != std::string_view::npos;
}

// The characters a rule is drawn with, four or more of one in a row.
bool isRuleChar(char c) {
    return std::string_view("-=*~^_#|+").find(c) != std::string_view::npos;
}

std::vector<std::string_view> split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(by);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// A row's words as a reader should say them: `G R U L L` as GRULL and
// `R . I . P` as R.I.P (a letter spaced out is drawing too), the frame around
// them left out, a run of spaces said as one. The page's reader says the
// same (web/site/common/reader.js, held to it by a test).
std::string rowWords(std::string_view row) {
    while (!row.empty() && isBlank(row.front())) row.remove_prefix(1);
    while (!row.empty() && isBlank(row.back())) row.remove_suffix(1);
    if (row.size() >= 2 && row.front() == '|' && row.back() == '|') {
        // Between a stone's bars only its two bars are frame: a name drawn
        // with bars, slopes or rules ("_-=Bob=-_") keeps them.
        row = row.substr(1, row.size() - 2);
        while (!row.empty() && isBlank(row.front())) row.remove_prefix(1);
        while (!row.empty() && isBlank(row.back())) row.remove_suffix(1);
    } else {
        while (!row.empty() && isFrame(row.front())) row.remove_prefix(1);
        while (!row.empty() && isFrame(row.back())) row.remove_suffix(1);
    }
    std::string words;
    while (!row.empty()) {
        // One group: up to a run of two spaces or more.
        std::size_t end = row.find("  ");
        const std::string_view group = row.substr(0, end);
        const std::vector<std::string_view> tokens = split(group, ' ');
        const bool spacedOut =
            tokens.size() >= 3 && std::all_of(tokens.begin(), tokens.end(),
                                              [](std::string_view t) { return t.size() == 1; });
        if (!words.empty()) words += ' ';
        if (spacedOut) {
            for (std::string_view t : tokens) words += t;
        } else {
            words += group;
        }
        if (end == std::string_view::npos) break;
        while (end < row.size() && row[end] == ' ') ++end;
        row.remove_prefix(end);
    }
    return words;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lowerCase(s[i]) != lowerCase(prefix[i])) return false;
    return true;
}

// A status sentence is written into a buffer of its own and appended once:
// it is said for every banner and every fight turn.
class Sentence {
  public:
    Sentence& operator<<(std::string_view s) {
        const std::size_t n = std::min(s.size(), sizeof text_ - size_);
        std::memcpy(text_ + size_, s.data(), n);
        size_ += n;
        return *this;
    }
    Sentence& operator<<(int n) {
        if (sizeof text_ - size_ >= 16) {
            size_ = static_cast<std::size_t>(
                std::to_chars(text_ + size_, text_ + sizeof text_, n).ptr - text_);
        }
        return *this;
    }
    std::string_view said() const { return {text_, size_}; }

  private:
    char text_[160];  // the longest: a page, a weapon of 25 letters and four numbers
    std::size_t size_ = 0;
};

void appendPictureWords(std::string& words, std::string_view name) {
    words += "Picture: ";
    words += name.empty() ? "a picture" : name;
    words += '.';
}

void appendStatusWords(std::string& words, StatusLook look, const StatusValues& v, int page) {
    using namespace std::string_view_literals;
    const bool hasMaximum = look != StatusLook::fight && look != StatusLook::elves;
    const bool hasWeapon = look != StatusLook::heal;
    // A page's banner leads with the page, and names the weapon without
    // saying "weapon": so it fits one line of kColumns with the longest.
    const bool paged = look == StatusLook::banner && page > 0;
    Sentence s;
    if (paged) {
        s << "Page "sv << page << " of "sv << kStoryPages << ": health "sv;
    } else {
        s << "Status: health "sv;
    }
    s << v.health;
    if (hasMaximum) s << " of "sv << v.maxHealth;
    s << ", "sv << v.likes << (v.likes == 1 || v.likes == -1 ? " Like"sv : " Likes"sv);
    if (hasWeapon) {
        s << (paged ? ", "sv : ", weapon "sv) << std::string_view(v.weapon) << ", damage "sv
          << v.wepDam;
    }
    s << "."sv;
    words.append(s.said());
}

}  // namespace

std::string pictureWords(std::string_view name) {
    std::string words;
    appendPictureWords(words, name);
    return words;
}

std::string statusWords(StatusLook look, const StatusValues& v, int page) {
    std::string words;
    appendStatusWords(words, look, v, page);
    return words;
}

std::string figureWords(std::string_view name, const std::string& text) {
    std::string words;
    for (std::string_view row : split(text, '\n')) {
        std::string said = rowWords(row);
        if (said.empty()) continue;
        if (std::string_view(".!?:").find(said.back()) == std::string_view::npos) said += '.';
        if (!words.empty()) words += ' ';
        words += said;
    }
    const std::string_view label = name == "tombstone" ? "Tombstone"
                                   : name == "score"   ? "Final score"
                                                       : "";
    // The score box names itself ("FINAL SCORE: 59"); the label is for a box that does not.
    if (label.empty() || startsWithNoCase(words, label)) return words;
    return std::string(label) + ": " + words;
}

std::string withoutColours(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (;;) {
        const std::size_t esc = bytes.find("\033[");
        text.append(bytes.substr(0, esc));
        if (esc == std::string_view::npos) return text;
        std::size_t j = esc + 2;
        while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x20 &&
               static_cast<unsigned char>(bytes[j]) <= 0x3F)
            ++j;
        bytes.remove_prefix(std::min(j + 1, bytes.size()));  // the final byte with the rest
    }
}

namespace {

// Whether the line is drawn, not written: nothing but blanks and runs of
// four or more of one rule character (or the *^*^*^ of a border).
bool isRuleLine(std::string_view line) {
    bool drawn = false;
    for (std::size_t i = 0; i < line.size();) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        if (line.substr(i, 2) == "*^") {
            while (line.substr(j, 2) == "*^") j += 2;
            if (j < line.size() && line[j] == '*') ++j;
            if (j - i < 6) return false;
        } else {
            while (j < line.size() && line[j] == line[i]) ++j;
            if (!isRuleChar(line[i]) || j - i < 4) return false;
        }
        drawn = true;
        i = j;
    }
    return drawn;
}

// Whether `c` is one of the one-character keys in `keys` ("G K T"), in either case.
bool isKey(Keys keys, char c) {
    const char want = lowerCase(c);
    const std::string_view offered = keys.offered;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const bool alone =
            (i == 0 || offered[i - 1] == ' ') && (i + 1 == offered.size() || offered[i + 1] == ' ');
        if (alone && lowerCase(offered[i]) == want) return true;
    }
    return false;
}

// Whether line[i] lies inside the player's name, wherever the line shows it.
bool inName(std::string_view line, std::size_t i, std::string_view name) {
    if (name.empty()) return false;
    for (std::size_t at = line.find(name); at != std::string_view::npos && at <= i;
         at = line.find(name, at + 1))
        if (i < at + name.size()) return true;
    return false;
}

// Whether a key's marker, "(G)" for a key G, starts at line[i]: one the game
// printed, not one in the player's name.
bool keyMarkAt(std::string_view line, std::size_t i, Keys keys) {
    return line[i] == '(' && i + 2 < line.size() && line[i + 2] == ')' &&
           isKey(keys, line[i + 1]) && !inName(line, i, keys.name);
}

// The line appended to `to`, a menu's choice led by its key: "(G)ive it 5
// Likes" says "G: Give it 5 Likes", "S(e)ll a piece" says "e: Sell a piece".
// Only the keys the question offers count, so "one (1) slightly hairy Fork"
// stays as it is where 1 is no answer.
void appendChoice(std::string& to, std::string_view line, Keys keys) {
    std::size_t mark = keys.offered.empty() ? std::string_view::npos : line.find('(');
    while (mark != std::string_view::npos && !keyMarkAt(line, mark, keys))
        mark = line.find('(', mark + 1);
    if (mark == std::string_view::npos) {
        to.append(line);
        return;
    }
    to += line[mark + 1];
    to += ": ";
    std::size_t at = 0;
    while (at < line.size() && isBlank(line[at])) ++at;
    for (; mark != std::string_view::npos; mark = line.find('(', mark + 1)) {
        if (!keyMarkAt(line, mark, keys)) continue;
        to.append(line.substr(at, mark - at));
        // A letter in a word stays in it; a key of its own, "(1)First Elf",
        // leads the line alone.
        const char key = line[mark + 1];
        const bool inWord = isLetter(key) && mark + 3 < line.size() && isLetter(line[mark + 3]);
        if (inWord) to += key;
        at = mark + 3;
        mark += 2;
    }
    to.append(line.substr(at));
}

// Rows a line takes at kColumns, a tab moving to the next multiple of 8.
int rowsOf(std::string_view line) {
    int columns = 0;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\t') {
            columns = (columns / 8 + 1) * 8;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && line[j] != '\t') ++j;
        columns += screenColumns(line.substr(i, j - i));
        i = j;
    }
    return columns == 0 ? 1 : (columns + kColumns - 1) / kColumns;
}

}  // namespace

void WordsOutput::addSpan(const Span& s) {
    // A banner holds the title box's picture, marked just before it: the
    // outer span says it all.
    while (!spans_.empty() && spans_.back().start >= s.start && spans_.back().end <= s.end)
        spans_.pop_back();
    spans_.push_back(s);
}

void WordsOutput::picture(std::span<const std::string_view> lines, std::size_t start,
                          std::size_t end) {
    addSpan({start, end, Span::Kind::picture, pictureName(lines), 0, {}, {}, 0});
}

void WordsOutput::status(StatusLook look, const StatusValues& values, std::size_t start,
                         std::size_t end) {
    addSpan({start, end, Span::Kind::status, {}, 0, look, values, page_});
}

void WordsOutput::figure(std::string_view name, std::size_t start, std::size_t end) {
    figureNames_.emplace_back(name);
    addSpan({start, end, Span::Kind::figure, {}, figureNames_.size() - 1, {}, {}, 0});
}

void WordsOutput::question(const Question& q, std::size_t at) {
    asked_.push_back({at, q.want == Question::Want::keys ? std::string(q.what) : std::string()});
}

void WordsOutput::page(int number, std::size_t /*at*/) {
    // Marks come in the order the game makes them: a page's before its banners'.
    page_ = number;
}

void WordsOutput::sayLine(std::string_view words) {
    out_ += words;
    out_ += '\n';
    midLine_ = false;
    blankSaid_ = words.empty();
    promptSaid_ = false;
}

// Words of the program's own (a picture's name, a status, a figure) on lines
// of at most kColumns, broken at spaces.
void WordsOutput::sayWords(std::string_view words) {
    if (!line_.empty() || midLine_) endLine({}, {});
    while (words.size() > kColumns && screenColumns(words) > kColumns) {
        std::size_t cut = words.rfind(' ', kColumns);
        if (cut == std::string_view::npos || cut == 0) cut = words.find(' ');
        if (cut == std::string_view::npos) break;
        sayLine(words.substr(0, cut));
        words.remove_prefix(cut + 1);
    }
    sayLine(words);
}

// One whole line of the game's text, `line_` and then `rest`.
void WordsOutput::endLine(std::string_view rest, Keys keys) {
    std::string_view line = rest;
    if (!line_.empty()) {
        line_.append(rest);
        line = line_;
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (midLine_) {
        // The end of a line begun in an earlier stretch. A question's prompt
        // ended so stands for the blank line after it: at a terminal the
        // answer's echo has ended the line already.
        const bool prompt = promptSaid_;
        sayLine(line);
        blankSaid_ = prompt && line.empty();
    } else if (line.empty() || isRuleLine(line)) {
        if (!blankSaid_) sayLine("");
    } else {
        appendChoice(out_, line, keys);
        out_ += '\n';
        midLine_ = false;
        blankSaid_ = false;
        promptSaid_ = false;
    }
    line_.clear();
}

// The rest of the line before a question is its prompt, and goes out as it
// is (a menu's led by its key): the cursor waits after it. What the game
// prints after the answer starts a line of its own, whether the answer came
// typed at a terminal (which ends the line as it echoes it) or in a pipe, in
// one read or many: the words never depend on how the input arrives.
void WordsOutput::sayPrompt(Keys keys) {
    if (line_.empty()) return;
    if (midLine_) {
        out_ += line_;
    } else {
        appendChoice(out_, line_, keys);
    }
    line_.clear();
    midLine_ = true;
    blankSaid_ = false;
    promptSaid_ = true;
}

// The game's text outside the spans, its colour codes taken out: its lines.
// Lines that go out as they are, most of the game's text, are gathered to go
// out in one piece; the others go through endLine.
void WordsOutput::plainText(std::string_view text, Keys keys) {
    const char* at = text.data();
    const char* const end = at + text.size();
    const auto find = [end](const char* from, char c) {
        const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* paren = keys.offered.empty() ? end : find(at, '(');  // the next key mark, maybe
    const char* asIs = nullptr;
    const char* asIsEnd = nullptr;
    for (;;) {
        const char* const stop = find(at, '\n');
        const std::string_view piece(at, static_cast<std::size_t>(stop - at));
        if (!piece.empty() && promptSaid_) {
            out_ += '\n';  // text after a question's prompt: a line of its own
            midLine_ = false;
            promptSaid_ = false;
        }
        if (stop == end) {
            if (asIs) out_.append(asIs, asIsEnd);
            line_.append(piece);
            return;
        }
        if (paren < at) paren = find(at, '(');
        const bool whole = line_.empty() && !midLine_;
        const bool plain = whole && !piece.empty() && piece.back() != ' ' && piece.back() != '\t' &&
                           !isBlank(piece.front()) && !isRuleChar(piece.front()) && paren > stop;
        const bool firstBlank = whole && piece.empty() && !blankSaid_;
        if (plain || firstBlank) {
            if (!asIs) asIs = at;
            asIsEnd = stop + 1;
            blankSaid_ = firstBlank;
        } else {
            if (asIs) out_.append(asIs, asIsEnd);
            asIs = nullptr;
            endLine(piece, keys);
        }
        at = stop + 1;
    }
}

// `raw` without its control sequences, in a buffer kept for it.
std::string_view WordsOutput::uncoloured(std::string_view raw) {
    const char* esc = static_cast<const char*>(std::memchr(raw.data(), '\033', raw.size()));
    if (esc == nullptr) return raw;
    clean_.resize(raw.size());
    char* to = clean_.data();
    const char* at = raw.data();
    const char* const end = at + raw.size();
    while (esc != nullptr) {
        std::memcpy(to, at, static_cast<std::size_t>(esc - at));
        to += esc - at;
        at = esc + 1;  // parameters, then the final byte
        if (at < end && *at == '[') {
            ++at;
            while (at < end && static_cast<unsigned char>(*at) >= 0x20 &&
                   static_cast<unsigned char>(*at) <= 0x3F)
                ++at;
            if (at < end) ++at;
        }
        esc = static_cast<const char*>(std::memchr(at, '\033', static_cast<std::size_t>(end - at)));
    }
    std::memcpy(to, at, static_cast<std::size_t>(end - at));
    to += end - at;
    return {clean_.data(), static_cast<std::size_t>(to - clean_.data())};
}

// The bytes from offset `from` on, up to the next question (whose menu keys
// are `keys`): their spans in words, the rest as plain lines.
void WordsOutput::render(std::string_view bytes, std::size_t from, Keys keys) {
    const std::size_t to = from + bytes.size();
    std::size_t at = from;
    for (; nextSpan_ < spans_.size() && spans_[nextSpan_].start < to; ++nextSpan_) {
        const Span& s = spans_[nextSpan_];
        if (s.start < at) continue;
        plainText(uncoloured(bytes.substr(at - from, s.start - at)), keys);
        if (!line_.empty() || midLine_) endLine({}, keys);
        const std::size_t end = std::min(s.end, to);
        said_.clear();
        switch (s.kind) {
            case Span::Kind::picture:
                appendPictureWords(said_, s.pictureName);
                break;
            case Span::Kind::status:
                appendStatusWords(said_, s.look, s.values, s.page);
                break;
            case Span::Kind::figure:
                said_ = figureWords(figureNames_[s.figure],
                                    withoutColours(bytes.substr(s.start - from, end - s.start)));
                break;
        }
        sayWords(said_);
        at = end;
    }
    plainText(uncoloured(bytes.substr(at - from)), keys);
}

bool WordsOutput::write(std::string_view bytes) {
    const std::size_t from = received_;
    received_ += bytes.size();
    // The marks come in the order of their bytes but for a banner's, which
    // comes after the picture it holds and has taken its place.
    const auto byStart = [](const Span& a, const Span& b) { return a.start < b.start; };
    if (!std::is_sorted(spans_.begin(), spans_.end(), byStart))
        std::sort(spans_.begin(), spans_.end(), byStart);
    nextSpan_ = 0;
    std::size_t at = from;
    bool sent = true;
    for (const Asked& q : asked_) {
        if (q.at < at || q.at > received_) continue;
        const Keys keys{q.keys, name_ ? std::string_view(*name_) : std::string_view()};
        render(bytes.substr(at - from, q.at - at), at, keys);
        sayPrompt(keys);
        at = q.at;
        // Piped, the words of many questions come in one write: they go out
        // a piece at a time, so the memory they take stays small.
        if (more_ == nullptr && out_.size() >= kPiece) {
            sent = next_.write(out_);
            out_.clear();
            if (!sent) break;
        }
    }
    if (sent) {
        render(bytes.substr(at - from), at, {});
        sayPrompt({});
        sent = out_.empty() || sendPaged(out_);
    }
    spans_.clear();
    figureNames_.clear();
    asked_.clear();
    out_.clear();
    return sent;
}

// The words of one write, a screen at a time: every screen but the last
// ends with kMorePrompt on its last row, the last with the row the game's
// wait leaves its cursor on.
bool WordsOutput::sendPaged(std::string_view text) {
    if (more_ == nullptr) return next_.write(text);
    const std::vector<std::string_view> lines = split(text, '\n');  // the last: the cursor's row
    std::vector<int> rowsFrom(lines.size() + 1, 0);  // rows of lines[i] and all after it
    for (std::size_t i = lines.size(); i-- > 0;) rowsFrom[i] = rowsFrom[i + 1] + rowsOf(lines[i]);
    if (rowsFrom[0] <= kRows) return next_.write(text);

    std::size_t screenStart = 0;  // offset in `text` of the screen being filled
    std::size_t at = 0;
    int rows = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const int r = rowsFrom[i] - rowsFrom[i + 1];
        // The rest does not fit this screen, and this line would take the
        // prompt's row: the screen ends here.
        if (rows > 0 && rows + rowsFrom[i] > kRows && rows + r > kRows - 1) {
            if (!more_->wanted()) break;
            std::string screen(text.substr(screenStart, at - screenStart));
            screen += kMorePrompt;
            if (!next_.write(screen)) return false;
            more_->wait();
            screenStart = at;
            rows = 0;
        }
        rows += r;
        at += lines[i].size() + 1;
    }
    return next_.write(text.substr(screenStart));
}

}  // namespace kov::words
