// Writes the system textures into the folder given as the only argument (the build passes bin/textures).

#include "texture_drawing.h"

#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: texturegen <textures folder>\n");
        return 2;
    }
    std::string error;
    if (!texturegen::writeAllTextures(argv[1], std::thread::hardware_concurrency(), &error)) {
        std::fprintf(stderr, "texturegen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
