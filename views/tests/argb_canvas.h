#pragma once

#include <cstdint>
#include <vector>

// An ARGB32 drawing area with one canary column past its width (stride = width + 1), so a test sees a
// routine that writes beyond its area or ignores the stride.
struct ArgbCanvas {
    static constexpr std::uint32_t kCanary = 0x12345678u;
    int width, height, stride;
    std::vector<std::uint32_t> pixels;

    ArgbCanvas(int w, int h, std::uint32_t fill = kCanary)
        : width(w), height(h), stride(w + 1), pixels(std::size_t(w + 1) * h, fill)
    {
        for (int y = 0; y < h; ++y) pixels[std::size_t(y) * stride + w] = kCanary;
    }
    std::uint32_t* data() { return pixels.data(); }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * stride + x]; }
    bool canaryIntact() const
    {
        for (int y = 0; y < height; ++y)
            if (pixels[std::size_t(y) * stride + width] != kCanary) return false;
        return true;
    }
};
