#include "story/pages.h"

namespace kov {

void page9(Game&) {}
void page10(Game&) {}
void page11(Game&) {}

}  // namespace kov
