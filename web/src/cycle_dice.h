// Dice for the page's ?dice= hook and the Node runner's --dice: the listed
// values, drawn in order and repeated in a cycle, the way the tests' dice
// fixture (tests/support/scripted_rand.c) replays them for the native game.
// With no values the real rand() is used.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/dice.h"

namespace kov::web {

class CycleDice final : public Dice {
  public:
    explicit CycleDice(std::vector<int> values) : values_(std::move(values)) {}
    int roll() override {
        if (values_.empty()) return std::rand();
        const int v = values_[next_];
        next_ = (next_ + 1) % values_.size();
        return v;
    }

  private:
    std::vector<int> values_;
    std::size_t next_ = 0;
};

}  // namespace kov::web
