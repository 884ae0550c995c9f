/* Preloaded into the game for benchmarks and tests: rand() returns the values
 * listed in the file named by KOV_DICE (whitespace or commas between them), in
 * order and then again from the first, in a cycle (0 when there are none);
 * srand() does nothing. So a recorded session replays exactly, and the native
 * game draws what the web build's --dice and ?dice= give. */
#include <stdio.h>
#include <stdlib.h>

static int values[65536];
static int count = -1, next = 0;

static void load(void) {
    count = 0;
    const char* path = getenv("KOV_DICE");
    FILE* f = path ? fopen(path, "r") : NULL;
    if (!f) return;
    int v;
    while (count < 65536) {
        int r = fscanf(f, " %d ,", &v);
        if (r != 1) break;
        values[count++] = v;
    }
    fclose(f);
}

int rand(void) {
    if (count < 0) load();
    if (count == 0) return 0;
    int v = values[next];
    next = (next + 1) % count;
    return v;
}

void srand(unsigned seed) { (void)seed; }
