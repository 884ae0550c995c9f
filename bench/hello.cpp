// The yardstick for start-up time: print a prompt, read stdin, leave.
#include <unistd.h>

int main() {
    const char prompt[] = "What's your name? ";
    ssize_t n = write(1, prompt, sizeof prompt - 1);
    char c;
    n = read(0, &c, 1);
    return n < 0;
}
