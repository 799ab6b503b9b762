#include "texture_drawing.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace texturegen {

namespace {

// "2d_cubes.dat": the cube sprites of the cubes operator, one per 64-row band, size C = 1..8 in band C - 1,
// drawn from the band's top-left corner. A sprite fills the cell of its size without a border (D = 2C + 1,
// 2D x 2D texels): a hexagon with its points at the top and bottom, so cells 2D apart in a row, rows 2D - C
// apart and every other row shifted by D cover the plane without a gap. Its three faces are an isometric cube:
// the top brighter than 43690 (which keeps a colour), the left at 43690, the right darker. First channel 0
// outside the sprite.
void drawCubes(Pixels& pixels, int width, int height)
{
    std::fill(pixels.begin(), pixels.end(), std::uint16_t(0));
    constexpr std::uint16_t kTop = 56000, kLeft = 43690, kRight = 30000;
    for (int C = 1; C <= 8 && 64 * C <= height; ++C) {
        const int D = 2 * C + 1;
        for (int v = 0; v < 2 * D; ++v)
            for (int u = 0; u < 2 * D && u < width; ++u) {
                const double px = u + 0.5, py = v + 0.5;
                const double dx = px > D ? px - D : D - px;
                const double slope = double(C) * dx / double(D);
                // Closed edges with a little slack: a texel centre exactly on a slanted edge belongs to both
                // neighbouring sprites, whatever the last bit of the division says, so no pixel stays uncovered.
                if (py < slope - 1e-9 || py > 2.0 * D - slope + 1e-9) continue;
                const std::uint16_t shade = py < 2.0 * C - slope ? kTop : (px < D ? kLeft : kRight);
                std::uint16_t* p = &pixels[(std::size_t(64 * (C - 1) + v) * std::size_t(width) + std::size_t(u)) * 3];
                p[0] = p[1] = p[2] = shade;
            }
    }
}

}   // namespace

const std::vector<TextureRecipe>& textureList()
{
    // The operators that read system textures add theirs here.
    static const std::vector<TextureRecipe> list = {
        {"2d_cubes.dat", 512, 512, drawCubes},
    };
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
