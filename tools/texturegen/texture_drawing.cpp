#include "texture_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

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

// Structured glass for the glass pane: a height field made of plane waves whose frequencies are whole
// numbers of periods across the texture, so it tiles seamlessly over its own size. Green holds the height;
// red and blue hold the slopes along x and y about 0.5 (flat glass), which the glass pane reads as the
// surface normal.
void drawGlassStructure(Pixels& pixels, int width, int height)
{
    struct Wave {
        int fx, fy;          // periods across the width and the height
        double amplitude, phase;
    };
    std::vector<Wave> waves;
    std::uint32_t seed = 0x2D57A11Cu;   // fixed: every build draws the same glass
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (int k = 0; k < 14; ++k) {
        Wave w;
        w.fx = 3 + int(next() * 16.0) - (k % 2 == 0 ? 0 : 22);   // both diagonals
        w.fy = 3 + int(next() * 16.0);
        w.amplitude = 1.0 / (1.0 + 0.25 * double(k));
        w.phase = next() * 6.283185307179586;
        waves.push_back(w);
    }
    const double twoPi = 6.283185307179586;
    // The largest slope the sum can reach, so the normal channels stay inside 0.05 .. 0.95.
    double slopeX = 0.0, slopeY = 0.0, peak = 0.0;
    for (const Wave& w : waves) {
        slopeX += w.amplitude * twoPi * std::fabs(double(w.fx)) / double(width);
        slopeY += w.amplitude * twoPi * std::fabs(double(w.fy)) / double(height);
        peak += w.amplitude;
    }
    const double slopeScale = 0.45 / std::fmax(slopeX, slopeY);
    auto store = [](double v) {
        const double c = v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
        return static_cast<std::uint16_t>(c * 65535.0 + 0.5);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double h = 0.0, dx = 0.0, dy = 0.0;
            for (const Wave& w : waves) {
                const double a = twoPi * (double(w.fx) * double(x) / double(width) +
                                          double(w.fy) * double(y) / double(height)) + w.phase;
                h += w.amplitude * std::sin(a);
                const double c = w.amplitude * std::cos(a) * twoPi;
                dx += c * double(w.fx) / double(width);
                dy += c * double(w.fy) / double(height);
            }
            std::uint16_t* p = pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            p[0] = store(0.5 + dx * slopeScale);
            p[1] = store(0.5 + 0.5 * h / peak);
            p[2] = store(0.5 + dy * slopeScale);
        }
}

// The bubble sprites of the air and soap bubble operators ("2d_bubble1.dat" .. "2d_bubble6.dat", 128 x 128):
// a transparent sphere seen against black, so a sprite only brightens what it is added to. Each has a soft rim
// that grows towards the edge, a small window highlight up and to the left and thin-film colour rings that
// follow the distance from the centre; the six differ in size, highlight place, ring count and tint. Black
// outside the bubble.
void drawBubbleSprite(Pixels& pixels, int width, int height, int variant)
{
    std::fill(pixels.begin(), pixels.end(), std::uint16_t(0));
    const double cx = 0.5 * width, cy = 0.5 * height;
    const double radius = 0.5 * std::min(width, height) * (0.97 - 0.025 * variant);
    const double highlightX = -0.38 + 0.04 * variant, highlightY = -0.40 + 0.03 * (variant % 3);
    const double rings = 1.5 + 0.6 * variant;            // colour rings across the radius
    const double ringStrength = 0.18 + 0.05 * variant;   // how coloured the film looks
    const double phase = 0.17 * variant;
    const double tint[3] = {0.92 + 0.015 * (variant % 3), 0.95, 1.0 - 0.02 * (variant % 2)};
    const double twoPi = 6.283185307179586;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5 - cx) / radius, v = (y + 0.5 - cy) / radius;
            const double d = std::sqrt(u * u + v * v);
            if (d >= 1.0) continue;
            // Soft edge: the last few per cent fade out, so the sprite has no hard outline when scaled down.
            const double fade = std::min(1.0, (1.0 - d) / 0.04);
            const double rim = 0.06 + 0.75 * std::pow(d, 6.0);
            const double hx = u - highlightX, hy = v - highlightY;
            const double highlight = 0.95 * std::exp(-(hx * hx + hy * hy) / (2.0 * 0.11 * 0.11));
            const double film = rings * d * d + phase;
            std::uint16_t* p = pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            for (int k = 0; k < 3; ++k) {
                const double ring = 0.5 + 0.5 * std::cos(twoPi * (film + k / 3.0));
                const double colour = (1.0 - ringStrength) + ringStrength * 2.0 * ring;
                double value = (rim * colour * tint[k] + highlight) * fade;
                value = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
                p[k] = static_cast<std::uint16_t>(value * 65535.0 + 0.5);
            }
        }
}

void drawBubble1(Pixels& pixels, int width, int height) { drawBubbleSprite(pixels, width, height, 0); }
void drawBubble2(Pixels& pixels, int width, int height) { drawBubbleSprite(pixels, width, height, 1); }
void drawBubble3(Pixels& pixels, int width, int height) { drawBubbleSprite(pixels, width, height, 2); }
void drawBubble4(Pixels& pixels, int width, int height) { drawBubbleSprite(pixels, width, height, 3); }
void drawBubble5(Pixels& pixels, int width, int height) { drawBubbleSprite(pixels, width, height, 4); }
void drawBubble6(Pixels& pixels, int width, int height) { drawBubbleSprite(pixels, width, height, 5); }

}   // namespace

namespace {

// "2d_theme01.dat" .. "2d_theme04.dat": the theme mosaic's tile pictures, a 6 x 6 grid of cells (width / 6 by
// height / 6 texels each). Every cell is a small picture of its own: a background shaded from one corner, and a
// shape (disc, square, triangle, ring, diamond or stripes) in a colour of the theme's palette, its size and
// brightness changing from cell to cell, so the matcher finds tiles of many tones and outlines.
void drawTheme(Pixels& pixels, int width, int height, int theme)
{
    struct Rgb {
        double r, g, b;
    };
    // Per theme: two background colours and three shape colours (0..1), mixed by the cell's place.
    static const Rgb palettes[4][5] = {
        {{0.95, 0.75, 0.35}, {0.35, 0.10, 0.05}, {0.90, 0.20, 0.10}, {1.00, 0.90, 0.20}, {0.45, 0.25, 0.10}},   // warm
        {{0.55, 0.80, 0.95}, {0.05, 0.10, 0.30}, {0.10, 0.50, 0.90}, {0.20, 0.85, 0.60}, {0.90, 0.95, 1.00}},   // cool
        {{0.92, 0.92, 0.90}, {0.06, 0.06, 0.07}, {0.50, 0.50, 0.50}, {0.98, 0.98, 0.98}, {0.15, 0.15, 0.15}},   // greys
        {{0.98, 0.85, 0.90}, {0.55, 0.45, 0.70}, {0.60, 0.90, 0.70}, {0.95, 0.70, 0.50}, {0.70, 0.80, 1.00}},   // pastel
    };
    const Rgb* pal = palettes[theme & 3];
    const int cw = width / 6, ch = height / 6;
    auto store = [](double v) {
        const double c = v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
        return static_cast<std::uint16_t>(c * 65535.0 + 0.5);
    };
    std::fill(pixels.begin(), pixels.end(), std::uint16_t(0));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            const int cell = 6 * r + c;
            const double t = double(r) / 5.0, u = double(c) / 5.0;
            const Rgb bg0 = pal[0], bg1 = pal[1];
            const Rgb fg = pal[2 + (cell + theme) % 3];
            const int shape = (r + 2 * c + theme) % 6;
            const double size = 0.22 + 0.05 * double((cell * 7 + theme) % 5);   // shape radius, share of the cell
            const double light = 0.55 + 0.45 * double((cell * 5 + 3 * theme) % 7) / 6.0;
            for (int y = 0; y < ch && r * ch + y < height; ++y)
                for (int x = 0; x < cw && c * cw + x < width; ++x) {
                    const double px = (x + 0.5) / cw - 0.5, py = (y + 0.5) / ch - 0.5;   // -0.5 .. 0.5
                    // Background: from bg0 towards bg1 by the cell's place, shaded across the cell.
                    const double m = 0.5 * (t + u) * 0.8 + 0.2 * ((x + y) / double(cw + ch));
                    Rgb col{bg0.r + (bg1.r - bg0.r) * m, bg0.g + (bg1.g - bg0.g) * m, bg0.b + (bg1.b - bg0.b) * m};
                    bool inside = false;
                    const double ax = px < 0 ? -px : px, ay = py < 0 ? -py : py;
                    switch (shape) {
                    case 0: inside = px * px + py * py <= size * size; break;                      // disc
                    case 1: inside = ax <= size && ay <= size; break;                              // square
                    case 2: inside = py <= size && py >= -size && ax <= (py + size) * 0.5; break;  // triangle
                    case 3: {                                                                      // ring
                        const double d = px * px + py * py;
                        inside = d <= size * size && d >= 0.45 * size * size;
                        break;
                    }
                    case 4: inside = ax + ay <= size * 1.3; break;                                 // diamond
                    default: inside = int((px + 0.5) * (4.0 + 6.0 * size)) % 2 == 0; break;       // stripes
                    }
                    if (inside) col = {fg.r * light, fg.g * light, fg.b * light};
                    std::uint16_t* p = &pixels[(std::size_t(r * ch + y) * std::size_t(width) + std::size_t(c * cw + x)) * 3];
                    p[0] = store(col.r);
                    p[1] = store(col.g);
                    p[2] = store(col.b);
                }
        }
}

void drawTheme01(Pixels& pixels, int width, int height) { drawTheme(pixels, width, height, 0); }
void drawTheme02(Pixels& pixels, int width, int height) { drawTheme(pixels, width, height, 1); }
void drawTheme03(Pixels& pixels, int width, int height) { drawTheme(pixels, width, height, 2); }
void drawTheme04(Pixels& pixels, int width, int height) { drawTheme(pixels, width, height, 3); }

}   // namespace

const std::vector<TextureRecipe>& textureList()
{
    // The operators that read system textures add theirs here.
    static const std::vector<TextureRecipe> list = {
        {"2d_cubes.dat", 512, 512, drawCubes},
        {"2d_structure.dat", 993, 993, drawGlassStructure},   // the glass pane's normal map (slot 2)
        // the theme mosaic's tiles (slots 540 .. 542; the fourth is listed by the loader but never read)
        {"2d_theme01.dat", 384, 384, drawTheme01},
        {"2d_theme02.dat", 384, 384, drawTheme02},
        {"2d_theme03.dat", 384, 384, drawTheme03},
        {"2d_theme04.dat", 384, 384, drawTheme04},
        // the air and soap bubbles' sprites (slots 40 .. 45)
        {"2d_bubble1.dat", 128, 128, drawBubble1},
        {"2d_bubble2.dat", 128, 128, drawBubble2},
        {"2d_bubble3.dat", 128, 128, drawBubble3},
        {"2d_bubble4.dat", 128, 128, drawBubble4},
        {"2d_bubble5.dat", 128, 128, drawBubble5},
        {"2d_bubble6.dat", 128, 128, drawBubble6},
    };
    static const std::vector<TextureRecipe> whole = [] {
        std::vector<TextureRecipe> all = list;
        appendFamilyRecipes(all);
        return all;
    }();
    return whole;
}

Pixels render(const TextureRecipe& recipe)
{
    Pixels pixels(std::size_t(recipe.width > 0 ? recipe.width : 0) * std::size_t(recipe.height > 0 ? recipe.height : 0) * 3);
    if (pixels.empty()) return pixels;
    if (recipe.draw)
        recipe.draw(pixels, recipe.width, recipe.height);
    else if (recipe.drawMember)
        recipe.drawMember(pixels, recipe.width, recipe.height, recipe.member);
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

bool writeAllTextures(const std::string& folder, unsigned threads, std::string* error)
{
    const std::vector<TextureRecipe>& list = textureList();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    std::string firstError;
    auto work = [&] {
        for (std::size_t k = next++; k < list.size() && !failed; k = next++) {
            const TextureRecipe& recipe = list[k];
            std::string text;
            if (!writeTexture(folder + "/" + recipe.fileName, render(recipe), recipe.width, recipe.height, &text)) {
                const std::lock_guard<std::mutex> hold(errorLock);
                if (!failed.exchange(true)) firstError = text;
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < (threads > 0 ? threads : 1); ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    if (failed && error) *error = firstError;
    return !failed;
}

}   // namespace texturegen
