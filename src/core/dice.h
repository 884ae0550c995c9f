// The game's only source of chance. The real dice are the C library's rand(),
// seeded once in main; tests script the values so every draw is checked.
#pragma once

namespace kov {

class Dice {
  public:
    virtual ~Dice() = default;
    // One draw, as rand() returns it: a value from 0 to RAND_MAX.
    virtual int roll() = 0;
};

class RandDice final : public Dice {
  public:
    int roll() override;
};

}  // namespace kov
