#include "story/pages.h"

namespace kov {

void page16(Game&) {}
void page17(Game&) {}
void page18(Game&) {}
void page19(Game&) {}
void page20(Game&) {}
void page21(Game&) {}

}  // namespace kov
