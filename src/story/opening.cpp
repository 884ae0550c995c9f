#include "story/pages.h"

namespace kov {

void page1(Game&) {}
void page2(Game&) {}
void page3(Game&) {}
void page4(Game&) {}

}  // namespace kov
