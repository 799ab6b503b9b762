// Writes the system textures into the folder given as the only argument (the build passes bin/textures).

#include "texture_drawing.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: texturegen <textures folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const texturegen::TextureRecipe& recipe : texturegen::textureList()) {
        std::string error;
        if (!texturegen::writeTexture(folder + "/" + recipe.fileName, texturegen::render(recipe), recipe.width, recipe.height,
                                      &error)) {
            std::fprintf(stderr, "texturegen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
