#include "story/pages.h"

namespace kov {

void page12(Game&) {}
void page13(Game&) {}
void page14(Game&) {}
void page15(Game&) {}

}  // namespace kov
