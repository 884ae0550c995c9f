// Prints the picture the page's icons are drawn from (Mirrin, the kitten),
// one line each, colour codes and all. The web build runs it under Node and
// hands the lines to icons.mjs.
#include <cstdio>

#include "art/first_half.h"

int main() {
    for (std::string_view line : kov::kittenArt)
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    return 0;
}
