/* Prints N draws of rand(), one a line: run with the dice fixture preloaded,
 * it shows what the fixture made of a KOV_DICE list.  dice_probe N */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    int n = argc > 1 ? atoi(argv[1]) : 0;
    for (int i = 0; i < n; i++) printf("%d\n", rand());
    return 0;
}
