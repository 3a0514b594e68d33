// vexlor: the game in a window, or headless for tests and scripts.
#include <cstdio>
#include <cstring>

#include "shell/mainloop.h"

int main(int argc, char** argv) {
    (void)argc; (void)argv;
    return vexlor::runGame();
}
