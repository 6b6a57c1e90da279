// Stands in for the window program in the launcher's tests: writes the arguments it was
// given, argv[0] first, one per line, then the data folder it was given, and leaves with a
// status of its own, so that a test sees that the launcher became this program.

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    for (int i = 0; i < argc; ++i) {
        std::printf("%s\n", argv[i]);
    }
    const char* dataFolder = std::getenv("QUILLBOX_HOME");
    std::printf("QUILLBOX_HOME=%s\n", dataFolder ? dataFolder : "(not set)");
    return 3;
}
