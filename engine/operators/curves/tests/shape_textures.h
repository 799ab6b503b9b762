#pragma once

// Synthetic shape textures for the bokeh tests: RGB48 (or, to show a refused layout, another byte count) in a
// registry slot for the length of a test, freed on the way out.

#include "mp_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>

namespace shapes {

enum class Shape { Disc, Square, Dim, Full };

// Value of the texel (u, v) of a tw x th shape: discs and squares full white inside, black outside; the dim
// texture's green high byte never passes 8 (every mask row is skipped).
inline unsigned short texel(Shape shape, int u, int v, int tw, int th)
{
    const float cx = 0.5f * float(tw - 1), cy = 0.5f * float(th - 1);
    const float dx = float(u) - cx, dy = float(v) - cy;
    switch (shape) {
    case Shape::Disc: {
        const float r = 0.45f * float(tw < th ? tw : th);
        return dx * dx + dy * dy <= r * r ? 65535 : 0;
    }
    case Shape::Square: {
        const float h = 0.3f * float(tw < th ? tw : th);
        return std::fabs(dx) <= h && std::fabs(dy) <= h ? 65535 : 0;
    }
    case Shape::Dim:
        return static_cast<unsigned short>(((u + v) % 9) << 8 | 0xFF);   // high byte 0..8
    case Shape::Full:
        return 65535;
    }
    return 0;
}

class Texture {
public:
    Texture(int slot, Shape shape, int tw, int th, int bytesPerPixel = 6) : m_iSlot(slot)
    {
        MP_AllocTexture(unsigned(slot), tw, th, bytesPerPixel, 0);
        auto* data = static_cast<unsigned char*>(MP_GetTextureData(unsigned(slot)));
        EXPECT_NE(data, nullptr);
        if (!data)
            return;
        if (bytesPerPixel != 6) {
            std::memset(data, 0xFF, std::size_t(tw) * std::size_t(th) * std::size_t(bytesPerPixel));
            return;
        }
        auto* px = reinterpret_cast<unsigned short*>(data);
        for (int v = 0; v < th; ++v)
            for (int u = 0; u < tw; ++u) {
                const unsigned short t = texel(shape, u, v, tw, th);
                unsigned short* p = px + (std::size_t(v) * std::size_t(tw) + std::size_t(u)) * 3;
                p[0] = p[1] = p[2] = t;
            }
    }
    ~Texture() { MP_FreeTexture(m_iSlot); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

private:
    int m_iSlot;
};

}   // namespace shapes
