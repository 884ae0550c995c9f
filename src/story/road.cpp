#include "story/pages.h"

namespace kov {

void page5(Game&) {}
void page6(Game&) {}
void page7(Game&) {}
void page8(Game&) {}

}  // namespace kov
