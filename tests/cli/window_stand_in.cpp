// Stands in for the window program in the launcher's tests: writes the arguments it was
// given, argv[0] first, one per line, and leaves with a status of its own, so that a test
// sees that the launcher became this program.

#include <cstdio>

int main(int argc, char* argv[]) {
    for (int i = 0; i < argc; ++i) {
        std::printf("%s\n", argv[i]);
    }
    return 3;
}
