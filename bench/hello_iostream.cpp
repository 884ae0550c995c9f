// The usual C++ hello-world, with iostream: print a prompt, read a line.
#include <iostream>
#include <string>

int main() {
    std::cout << "What's your name? " << std::flush;
    std::string name;
    std::getline(std::cin, name);
}
