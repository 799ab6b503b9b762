#include "texture_drawing.h"

#include <cstdio>
#include <memory>

namespace texturegen {

const std::vector<TextureRecipe>& textureList()
{
    // The operators that read system textures add theirs here.
    static const std::vector<TextureRecipe> list;
    return list;
}

Pixels render(const TextureRecipe& recipe)
{
    Pixels pixels(std::size_t(recipe.width > 0 ? recipe.width : 0) * std::size_t(recipe.height > 0 ? recipe.height : 0) * 3);
    if (recipe.draw && !pixels.empty()) recipe.draw(pixels, recipe.width, recipe.height);
    return pixels;
}

bool writeTexture(const std::string& path, const Pixels& pixels, int width, int height, std::string* error)
{
    auto fail = [error](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    if (width < 1 || height < 1 || pixels.size() != std::size_t(width) * std::size_t(height) * 3)
        return fail(path + ": the pixels do not match " + std::to_string(width) + " x " + std::to_string(height));
    std::vector<unsigned char> bytes(pixels.size() * 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        bytes[2 * i] = static_cast<unsigned char>(pixels[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(pixels[i] >> 8);
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return fail(path + ": cannot be opened for writing");
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return fail(path + ": could not be written completely");
    if (std::fclose(file.release()) != 0)
        return fail(path + ": could not be closed");
    return true;
}

}   // namespace texturegen
