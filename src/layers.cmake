# The layers of the code, each a folder (the files at the top of src/ are the
# executables' entry points, `main`), and the layers each one may use, that is
# include from and link against. They point down only:
#   story -> venues -> combat -> core -> art
# A venue may start a fight (the drinking companion's episode ends in the elf
# sentries' battle), so venues uses combat; combat never uses venues. The
# terminal and the words program stand beside the game, not in it: they use
# core and art, and nothing in the game uses them. The browser build's entry
# (web/src) plays the game like main does, without the terminal.
# The build links by this table, and check_layers.cmake holds every #include to
# it; a layer's own files may always include each other.
set(KOV_LAYERS art core combat venues story terminal words main web)
set(KOV_LAYER_USES_art "")
set(KOV_LAYER_USES_core art)
set(KOV_LAYER_USES_combat core art)
set(KOV_LAYER_USES_venues combat core art)
set(KOV_LAYER_USES_story venues combat core art)
set(KOV_LAYER_USES_terminal core art)
set(KOV_LAYER_USES_words core art)
set(KOV_LAYER_USES_main story venues combat core art terminal words)
set(KOV_LAYER_USES_web story venues combat core art words)

# The layers that are the game itself, which makes no system call: their files
# include no header but the C++ standard library's (<string>, <cstdio>, never
# <unistd.h> or <sys/...>).
set(KOV_GAME_LAYERS art core combat venues story)
