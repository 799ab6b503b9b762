#pragma once

// The system textures the build draws instead of shipping: each texture is one function that paints a raw
// RGB48 picture (rows top-down, three unsigned 16-bit samples per pixel, written little-endian without a
// header) at the stored size the texture loader expects. Deterministic: a texture that needs noise draws it
// from a fixed seed, so every build writes the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace texturegen {

using Pixels = std::vector<std::uint16_t>;   // width x height x 3 samples

struct TextureRecipe {
    const char* fileName;   // name inside the textures folder
    int width;
    int height;
    void (*draw)(Pixels& pixels, int width, int height);   // fills every sample
    // A family's drawing, told which member it draws (used when draw is null).
    void (*drawMember)(Pixels& pixels, int width, int height, int member) = nullptr;
    int member = 0;
};

// Every texture the generator writes, in writing order.
const std::vector<TextureRecipe>& textureList();

// The families of many members (structures, light pictures, brush tips, grain), appended to list.
void appendFamilyRecipes(std::vector<TextureRecipe>& list);

// Renders and writes every recipe into folder on `threads` workers (at least 1); each picture depends on
// its recipe alone, so the bytes do not depend on the order or the number of workers. False, with the first
// error text, when a file could not be written.
bool writeAllTextures(const std::string& folder, unsigned threads, std::string* error);

// The picture of one texture: width x height x 3 samples, drawn by its function.
Pixels render(const TextureRecipe& recipe);

// Writes pixels as a raw RGB48 file of exactly width x height x 6 bytes. False, with an error text, when the
// size does not match the pixels or the file cannot be written completely.
bool writeTexture(const std::string& path, const Pixels& pixels, int width, int height, std::string* error);

}   // namespace texturegen
