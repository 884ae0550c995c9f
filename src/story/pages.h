// The twenty-one story pages, played once each in order.
#pragma once

#include "core/game.h"

namespace kov {

void page1(Game& g);
void page2(Game& g);
void page3(Game& g);
void page4(Game& g);
void page5(Game& g);
void page6(Game& g);
void page7(Game& g);
void page8(Game& g);
void page9(Game& g);
void page10(Game& g);
void page11(Game& g);
void page12(Game& g);
void page13(Game& g);
void page14(Game& g);
void page15(Game& g);
void page16(Game& g);
void page17(Game& g);
void page18(Game& g);
void page19(Game& g);
void page20(Game& g);
void page21(Game& g);

}  // namespace kov
