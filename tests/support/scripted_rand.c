/* Preloaded into the real executable by the tests and the benchmarks: rand()
 * returns the values listed in the file that KOV_DICE names, in order and then
 * again from the first, in a cycle; srand() does nothing. So a recorded
 * session replays exactly, and the native game draws what the web build's
 * --dice and ?dice= give. Without KOV_DICE, or with no value listed, rand()
 * returns 0.
 *
 * The list: whole numbers from 0 to 2147483647 (RAND_MAX) in decimal digits,
 * with commas and/or spaces, tabs or line breaks between them. Anything else
 * (a sign, a fraction, a value out of range, a file that cannot be read) stops
 * the process before its main with one line on stderr and status 2: a run on
 * dice nobody asked for would prove nothing. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define DIE_MAX 2147483647L

static int* values;
static size_t count, next;

static void refuse(const char* path, const char* what, const char* token, size_t len) {
    if (len > 40) len = 40;
    if (token)
        fprintf(stderr,
                "scripted_rand: KOV_DICE file %s: %s: \"%.*s\" (each die is a whole number from 0 "
                "to %ld)\n",
                path, what, (int)len, token, DIE_MAX);
    else
        fprintf(stderr, "scripted_rand: KOV_DICE file %s: %s\n", path, what);
    _exit(2);
}

static int separator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/* The whole file; its NUL bytes stay in and make their token no number. */
static char* slurp(const char* path, size_t* size) {
    FILE* f = fopen(path, "rb");
    if (!f) refuse(path, strerror(errno), NULL, 0);
    size_t cap = 4096, n = 0;
    char* text = malloc(cap);
    for (;;) {
        if (!text) refuse(path, "out of memory", NULL, 0);
        n += fread(text + n, 1, cap - n, f);
        if (n < cap) break;
        cap *= 2;
        text = realloc(text, cap);
    }
    if (ferror(f)) refuse(path, strerror(errno), NULL, 0);
    fclose(f);
    *size = n;
    return text;
}

static void add(const char* path, long v) {
    static size_t cap;
    if (count == cap) {
        cap = cap ? cap * 2 : 256;
        values = realloc(values, cap * sizeof *values);
        if (!values) refuse(path, "out of memory", NULL, 0);
    }
    values[count++] = (int)v;
}

__attribute__((constructor)) static void load(void) {
    const char* path = getenv("KOV_DICE");
    if (!path) return;
    size_t size;
    char* text = slurp(path, &size);
    for (size_t i = 0; i < size;) {
        if (separator(text[i])) {
            i++;
            continue;
        }
        size_t start = i;
        while (i < size && !separator(text[i])) i++;
        const char* token = text + start;
        size_t len = i - start;
        size_t digits = token[0] == '-' ? 1 : 0;
        long v = 0;
        int big = 0;
        for (; digits < len && token[digits] >= '0' && token[digits] <= '9'; digits++) {
            v = v * 10 + (token[digits] - '0');
            if (v > DIE_MAX) {
                big = 1;
                v = DIE_MAX;
            }
        }
        int number = digits == len && len > (token[0] == '-' ? 1u : 0u);
        if (!number) refuse(path, "not a dice value", token, len);
        if (big || token[0] == '-') refuse(path, "dice value out of range", token, len);
        add(path, v);
    }
    free(text);
}

int rand(void) {
    if (count == 0) return 0;
    int v = values[next];
    next = (next + 1) % count;
    return v;
}

void srand(unsigned seed) {
    (void)seed;
}
