// Writes every scripted walkthrough to DIR as NAME.input (the keys) and
// NAME.dice (the rand() values, one per line), and as a fuzzer seed
// NAME.seed: two bytes of dice count, the dice as bytes, then the keys.
//   kov_dump_walkthroughs DIR
#include <cstdio>
#include <string>

#include "support/walkthroughs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    for (const auto& [name, walk] : kov::test::allWalks()) {
        const std::string base = dir + "/" + name;
        if (FILE* f = std::fopen((base + ".input").c_str(), "wb")) {
            std::fwrite(walk.input.data(), 1, walk.input.size(), f);
            std::fclose(f);
        }
        if (FILE* f = std::fopen((base + ".dice").c_str(), "w")) {
            for (int v : walk.dice) std::fprintf(f, "%d\n", v);
            std::fclose(f);
        }
        bool bytes = true;
        for (int v : walk.dice) bytes = bytes && v >= 0 && v < 256;
        if (!bytes || walk.dice.size() > 0xFFFF) continue;
        if (FILE* f = std::fopen((base + ".seed").c_str(), "wb")) {
            std::fputc(static_cast<int>(walk.dice.size() & 0xFF), f);
            std::fputc(static_cast<int>(walk.dice.size() >> 8), f);
            for (int v : walk.dice) std::fputc(v, f);
            std::fwrite(walk.input.data(), 1, walk.input.size(), f);
            std::fclose(f);
        }
    }
    return 0;
}
