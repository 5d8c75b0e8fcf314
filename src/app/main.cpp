#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: chimera [--help]");
        return 0;
    }
    std::puts("chimera: running headless (no window yet)");
    return 0;
}
