#include "engine/core/Director.h"

#include <cstdio>

int main() {
    std::printf("dawnmeadow: the engine is built; the game and its window come next.\n");
    return 0;
}
