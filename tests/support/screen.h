// The output as a player sees it on screen: rows without colour codes, tabs
// taken to the next stop of 8, and the shape of a page's text.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kov::test {

// The rows of `out` on screen: colour codes dropped, tabs expanded to the next
// stop of 8, split at the line breaks (which are dropped).
std::vector<std::string> screenRows(std::string_view out);

// The widest row of `out` in screen columns (UTF-8 decoded).
int screenWidth(std::string_view out);

using Art = std::span<const std::string_view>;

// What a page prints after its opening banner and before `until`, as a shape:
// each run of text lines as its count, "-" for an empty line, "#" for one of
// `arts`. "5-#2-" reads: five lines, an empty line, a picture, two lines and
// an empty line. An empty `until` takes everything to the end.
std::string shapeAfterBanner(const std::string& out, std::string_view until,
                             std::initializer_list<Art> arts);

}  // namespace kov::test
